// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/file_selector.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/flow_regime_row.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/series_period.h"

namespace quor::ui {

namespace {

// Only the first 4096 bytes are checked; a NUL byte there marks the file binary, which yields no
// lines and so the no-date message.
constexpr qint64 kBinaryProbeBytes = 4096;

QString Quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The first field of a line: the delimiter is a tab when the first line holds one, else a comma when it
// holds one, else blanks.
QString FirstField(const QString& line, QChar delimiter) {
  // For a tab or comma, the field runs up to the first delimiter and is then trimmed, e.g. " a ,
  // b" gives "a".
  if (delimiter != QLatin1Char(' ')) return line.section(delimiter, 0, 0).trimmed();
  // For blanks, the line is trimmed first so indentation is skipped, e.g. "  a  b" gives "a".
  return line.trimmed().section(QLatin1Char(' '), 0, 0);
}

QChar DelimiterOf(const QString& first_line) {
  // A tab wins over a comma, and the delimiter of the first line is also used to read the last
  // line.
  if (first_line.contains(QLatin1Char('\t'))) return QLatin1Char('\t');
  if (first_line.contains(QLatin1Char(','))) return QLatin1Char(',');
  return QLatin1Char(' ');
}

}  // namespace

std::optional<TextFileDates> ReadTextFileDates(const QString& pathname, QString& failure) {
  const QString name = QFileInfo(pathname).fileName();
  const QString other = QStringLiteral("  Select a different time series record file.");
  QFile file(pathname);
  if (!file.open(QIODevice::ReadOnly)) {
    failure = QStringLiteral("Time series record file ") + Quoted(name) + QStringLiteral(" cannot be read.") + other;
    return std::nullopt;
  }
  const QByteArray content = file.readAll();
  // A file of only whitespace counts as blank.
  if (content.trimmed().isEmpty()) {
    failure = QStringLiteral("Time series record file ") + Quoted(name) + QStringLiteral(" is blank.") + other;
    return std::nullopt;
  }
  QStringList lines;
  if (!content.left(kBinaryProbeBytes).contains('\0')) {
    // Splitting on '\n' leaves a trailing '\r' on each line; trimming in FirstField removes it.
    lines = QString::fromLatin1(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
  TextFileDates dates;
  if (!lines.isEmpty()) {
    const QChar delimiter = DelimiterOf(lines.front());
    dates.first = DayOfShortDate(FirstField(lines.front(), delimiter));
    dates.last = DayOfShortDate(FirstField(lines.back(), delimiter));
  }
  // A day of 0 counts as no date; this is also the case when no lines were read and both days are
  // still 0.
  if (dates.first == 0 || dates.last == 0) {
    failure = QStringLiteral("Time series record file ") + Quoted(name) +
              QStringLiteral(" has no date at the start of its first or last line.") + other;
    return std::nullopt;
  }
  return dates;
}

FileSelector::FileSelector(QWidget* parent, const QString& folder, const QString& pattern, pugi::xml_node rkv_info)
    : QDialog(parent), folder_(folder), rkv_info_(rkv_info) {
  setObjectName("frmFileSelector");
  setWindowTitle(QStringLiteral("Select time series record file"));
  files_ = new QListWidget;
  files_->setObjectName("File1");
  // The pattern is split on blanks into name filters; only files are listed, sorted by name
  // ignoring case.
  files_->addItems(QDir(folder).entryList(pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts), QDir::Files,
                                          QDir::Name | QDir::IgnoreCase));
  auto* buttons = new QDialogButtonBox;
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName("OKButton");
  // OK stays disabled until an item is clicked; a double click goes straight to Ok.
  ok_->setEnabled(false);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &FileSelector::Ok);
  connect(files_, &QListWidget::itemClicked, this, [this] { ok_->setEnabled(true); });
  connect(files_, &QListWidget::itemDoubleClicked, this, &FileSelector::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(files_);
  layout->addWidget(buttons);
}

void FileSelector::SetFileName(const QString& name) {
  for (int row = 0; row < files_->count(); ++row) {
    // The loop does not stop at a match, so when several names match ignoring case, the last one
    // stays selected.
    if (files_->item(row)->text().toLower() == name.toLower()) files_->setCurrentRow(row);
  }
}

void FileSelector::Ok() {
  const QListWidgetItem* chosen = files_->currentItem();
  if (chosen == nullptr) {
    // With nothing chosen, the dialog accepts with the file name still empty, so callers see no
    // choice.
    accept();
    return;
  }
  const QString name = chosen->text();
  // Store files are accepted without reading their dates.
  if (!NamesStoreFile(name)) {
    QString failure;
    const std::optional<TextFileDates> dates = ReadTextFileDates(QDir(folder_).filePath(name), failure);
    if (!dates) {
      ShowMessage(this, failure, kApplicationTitle, QMessageBox::Warning);
      // The dialog stays open, and OK is disabled until another item is clicked.
      ok_->setEnabled(false);
      return;
    }
    if (rkv_info_) {
      // Dates are written only when the regime has an RKVinfo node; the file name is taken either
      // way.
      for (const auto& [attribute, day] : {std::pair{"starting", dates->first}, std::pair{"ending", dates->last}}) {
        SetAttributeText(rkv_info_, attribute, ShortDateText(day));
      }
    }
  }
  file_name_ = name;
  accept();
}

}  // namespace quor::ui
