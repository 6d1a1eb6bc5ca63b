// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the modal dialogs a command shows, in order, by pressing the button with the given caption, and
// records what each one said.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace quor::ui {

struct SeenDialog {
  QString title;
  QString text;
};

class ModalAnswerer : public QObject {
 public:
  // One answer per expected dialog: the caption of the button to press (without "&").
  explicit ModalAnswerer(QStringList captions) : captions_(std::move(captions)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(10);
  }
  // A dialog that is not a message box: `act` does what the user would, then closes it.
  void SetAction(std::function<void(QDialog&)> act) { act_ = std::move(act); }

  const QList<SeenDialog>& Seen() const { return seen_; }
  int Unanswered() const { return static_cast<int>(captions_.size()); }

 private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == last_ || !dialog->isVisible()) return;
    last_ = dialog;
    SeenDialog seen{dialog->windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      seen.text = box->text();
    } else if (auto* label = dialog->findChild<QLabel*>("lblMsg")) {
      seen.text = label->text();
    }
    seen_.append(seen);
    if (act_ && qobject_cast<QMessageBox*>(dialog) == nullptr && dialog->findChild<QLabel*>("lblMsg") == nullptr) {
      act_(*dialog);
      return;
    }
    if (captions_.isEmpty()) {
      dialog->reject();
      return;
    }
    const QString caption = captions_.takeFirst();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (button->text().remove('&') == caption) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        return;
      }
    }
    dialog->reject();
  }

  QStringList captions_;
  std::function<void(QDialog&)> act_;
  QList<SeenDialog> seen_;
  QPointer<QDialog> last_;
  QTimer timer_;
};

// Types `names` into the name dialogs in turn (choosing the first existing name where there is a list of
// them) and presses OK; message boxes get `captions`.
inline std::unique_ptr<ModalAnswerer> NameAnswers(QStringList names, QStringList captions) {
  auto answers = std::make_unique<ModalAnswerer>(std::move(captions));
  answers->SetAction([names](QDialog& dialog) mutable {
    if (auto* existing = dialog.findChild<QComboBox*>("cboExisting")) existing->setCurrentIndex(0);
    if (auto* name = dialog.findChild<QLineEdit*>("txtName"); name != nullptr && !names.isEmpty()) {
      name->setText(names.takeFirst());
    }
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("cmdOK"), &QAbstractButton::click, Qt::QueuedConnection);
  });
  return answers;
}

}  // namespace quor::ui
