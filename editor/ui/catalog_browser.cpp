// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/catalog_browser.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "editor/catalog/catalog_text.h"
#include "editor/catalog/catalog_tree_model.h"
#include "editor/catalog/catalog_tree_widget.h"
#include "editor/ui/flow_regime_row.h"
#include "editor/ui/message_boxes.h"
#include "engine/core/error.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::ui {

namespace {

using catalog::CatalogPathname;
using catalog::CatalogTreeModel;

// CatalogStep moves through these states with ++ after each step that returns false. kFinished and
// kCancelled both fall to the switch's default case, where the tick waits for the work and then
// finishes. A Cancel at kStart closes the window because no work has begun yet.
enum State { kStart, kCatalogue, kGroup, kSort, kBuildTree, kFinished, kCancelled = 99 };

// Opening, cataloguing, reading, sorting and building the tree run beside the window; each tick waits
// this long for them, so that the window sleeps rather than spins and still paints and answers Cancel.
constexpr auto kPollWait = std::chrono::milliseconds(5);
// The count of records found shows every hundred records at first, then every thousand.
constexpr int kReadLinesFirst = 100;
constexpr int kReadLinesLater = 1000;
// Batches hold 100 lines until this many records are found, then 1000. For example, 4900 records
// read 100 more lines, and 5000 records read 1000.
constexpr std::size_t kFirstLinesCount = 5000;

// "FLOW-REG" gives "FLOW", and a C part with no hyphen is returned whole.
QString FirstPiece(const QString& c_part) { return c_part.section(QLatin1Char('-'), 0, 0); }

// No series chosen: the parts that name one are all empty (the label reads "/////1DAY//").
bool Unchosen(const CatalogPathname& series) {
  // The E part is not checked, because SeriesOfElement always fills it.
  return series.a.isEmpty() && series.b.isEmpty() && series.c.isEmpty() && series.f.isEmpty();
}

// The engine's numbers above 0x7FFFFFFF are object errors, shown in hexadecimal as they are documented.
QString ErrorStatus(const std::exception& failure) {
  const auto* error = dynamic_cast<const Error*>(&failure);
  if (error == nullptr) return QString::fromLocal8Bit(failure.what());
  // For example, 2147483648 shows as "0x80000000", and 7101 shows as "Error 7101: …" with the
  // error's description.
  const QString number = error->number > 0x7FFFFFFF ? QStringLiteral("0x%1").arg(error->number, 8, 16, QLatin1Char('0'))
                                                    : QString::number(error->number);
  return QStringLiteral("Error %1: %2").arg(number, QString::fromStdString(error->description));
}

// Attribute names join the part letter, "part" and the kind, so "Flow" reads ApartFlow, BpartFlow,
// CpartFlow and FpartFlow. The E part is not read but set to 1DAY, and the D part stays empty.
CatalogPathname SeriesOfElement(pugi::xml_node rkv_info, const char* kind) {
  CatalogPathname series;
  const QString suffix = QString::fromLatin1(kind);
  series.a = AttributeText(rkv_info, ("Apart" + suffix).toLatin1().constData());
  series.b = AttributeText(rkv_info, ("Bpart" + suffix).toLatin1().constData());
  series.c = AttributeText(rkv_info, ("Cpart" + suffix).toLatin1().constData());
  series.e = QStringLiteral("1DAY");
  series.f = AttributeText(rkv_info, ("Fpart" + suffix).toLatin1().constData());
  return series;
}

// Writes the four attributes that SeriesOfElement reads. E is not stored, so the next opening
// reads it back as 1DAY.
void WriteSeries(pugi::xml_node rkv_info, const char* kind, const CatalogPathname& series) {
  const QString suffix = QString::fromLatin1(kind);
  SetAttributeText(rkv_info, ("Apart" + suffix).toLatin1().constData(), series.a);
  SetAttributeText(rkv_info, ("Bpart" + suffix).toLatin1().constData(), series.b);
  SetAttributeText(rkv_info, ("Cpart" + suffix).toLatin1().constData(), series.c);
  SetAttributeText(rkv_info, ("Fpart" + suffix).toLatin1().constData(), series.f);
}

// "RatingCurve" missing or true means a rating curve; empty or false means a stage series.
bool RatingCurveOf(pugi::xml_node rkv_info) {
  const pugi::xml_attribute flag = rkv_info.attribute("RatingCurve");
  if (!flag) return true;
  // The text is trimmed and lowered, so " TRUE " counts as true and so does "-1". Any other text,
  // such as "yes", means a stage series.
  const QString text = QString::fromUtf8(flag.value()).trimmed().toLower();
  return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("-1");
}

}  // namespace

// ShowElement fills the labels from the element before Refresh starts the timer. With an interval
// of 0, a tick comes each time the event loop is idle, and kPollWait sets the pace. Select stays
// disabled until a leaf is clicked.
CatalogBrowser::CatalogBrowser(QWidget* parent, pugi::xml_node rkv_info, const QString& rkv_file_name)
    : QDialog(parent), rkv_info_(rkv_info), rkv_file_name_(rkv_file_name) {
  setWindowTitle(QStringLiteral("Tolv-RKV Catalog Browser"));
  setObjectName("frmCatalog");
  BuildLayout();
  ShowElement();
  select_->setEnabled(false);
  timer_.setObjectName("tmrCatalog");
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &CatalogBrowser::CatalogStep);
  Refresh();
  resize(900, 560);
}

// Abandon waits for work that may still use store_, records_ or the trees before they are
// destroyed. The temporary catalog remains on disk if cataloguing stopped before ReadCatalog
// removed it, so it is removed here.
CatalogBrowser::~CatalogBrowser() {
  work_.Abandon();
  if (!catalog_file_.isEmpty()) QFile::remove(catalog_file_);
}

void CatalogBrowser::BuildLayout() {
  tree_ = new catalog::CatalogTreeWidget;
  tree_->setObjectName("tvCatalog");
  tree_->Tree()->setSelectionMode(QAbstractItemView::SingleSelection);
  // A valid node with no children is a leaf. Only leaves enable Select or accept a double-click.
  const auto is_leaf = [this](const QModelIndex& index) {
    return index.isValid() && tree_->Tree()->model()->rowCount(index) == 0;
  };
  connect(tree_->Tree(), &QTreeView::clicked, this,
          [this, is_leaf](const QModelIndex& index) { select_->setEnabled(is_leaf(index)); });
  connect(tree_->Tree(), &QTreeView::doubleClicked, this, [this, is_leaf](const QModelIndex& index) {
    if (is_leaf(index)) Select();
  });

  auto* information = new QGroupBox(QStringLiteral("Information"));
  information->setObjectName("fraStatus");
  status_ = new QLabel;
  status_->setObjectName("lblStatus");
  status_->setWordWrap(true);
  (new QVBoxLayout(information))->addWidget(status_);

  auto* selection = new QGroupBox(QStringLiteral("Selected pathnames"));
  selection->setObjectName("fraSelection");
  flow_option_ = new QRadioButton(QStringLiteral("&Flow"));
  flow_option_->setObjectName("optFlow");
  flow_option_->setChecked(true);
  stage_option_ = new QRadioButton(QStringLiteral("&Stage"));
  stage_option_->setObjectName("optStage");
  flow_pathname_ = new QLabel;
  flow_pathname_->setObjectName("lblPathnameFlow");
  stage_pathname_ = new QLabel;
  stage_pathname_->setObjectName("lblPathnameStage");
  for (QLabel* label : {flow_pathname_, stage_pathname_}) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  date_from_ = new QLabel;
  date_from_->setObjectName("lblDateFrom");
  date_to_ = new QLabel;
  date_to_->setObjectName("lblDateTo");
  rating_curve_ = new QCheckBox(QStringLiteral("Select rating curve as second series"));
  rating_curve_->setObjectName("chkRatingCurve");
  // Both the pathname labels and the period depend on the check box: the stage label's case
  // follows it, and ConcurrentPeriod takes it as an argument.
  connect(rating_curve_, &QCheckBox::toggled, this, [this] {
    ShowPathnames();
    ShowCommonPeriod();
  });
  auto* grid = new QGridLayout(selection);
  grid->addWidget(flow_option_, 0, 0);
  grid->addWidget(flow_pathname_, 0, 1, 1, 3);
  grid->addWidget(stage_option_, 1, 0);
  grid->addWidget(stage_pathname_, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("From:")), 2, 0);
  grid->addWidget(date_from_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("To:")), 2, 2);
  grid->addWidget(date_to_, 2, 3);
  grid->addWidget(rating_curve_, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  select_ = new QPushButton(QStringLiteral("S&elect"));
  select_->setObjectName("cmdSelect");
  ok_ = new QPushButton(QStringLiteral("&OK"));
  ok_->setObjectName("cmdOK");
  cancel_ = new QPushButton(QStringLiteral("&Cancel"));
  cancel_->setObjectName("cmdCancel");
  refresh_ = new QPushButton(QStringLiteral("&Refresh"));
  refresh_->setObjectName("cmdRefresh");
  for (QPushButton* button : {select_, ok_, cancel_, refresh_}) button->setAutoDefault(false);
  connect(select_, &QPushButton::clicked, this, &CatalogBrowser::Select);
  connect(ok_, &QPushButton::clicked, this, &CatalogBrowser::Ok);
  connect(cancel_, &QPushButton::clicked, this, &CatalogBrowser::Cancel);
  connect(refresh_, &QPushButton::clicked, this, &CatalogBrowser::Refresh);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select_);
  buttons->addStretch();
  buttons->addWidget(refresh_);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* side = new QVBoxLayout;
  side->addWidget(information);
  side->addWidget(selection);
  side->addStretch();
  side->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addLayout(side, 1);
}

void CatalogBrowser::ShowElement() {
  flow_ = SeriesOfElement(rkv_info_, "Flow");
  stage_ = SeriesOfElement(rkv_info_, "Stage");
  date_from_->setText(AttributeText(rkv_info_, "starting"));
  date_to_->setText(AttributeText(rkv_info_, "ending"));
  {
    // Opening shows the element's period as it is, not a period worked out from it.
    const QSignalBlocker quiet(rating_curve_);
    rating_curve_->setChecked(RatingCurveOf(rkv_info_));
  }
  // With a rating curve, the 1DAY E part that SeriesOfElement filled in is dropped from the stage
  // series.
  if (rating_curve_->isChecked()) stage_.e.clear();
  const QString flow_c = AttributeText(rkv_info_, "CpartFlow");
  const QString stage_c = AttributeText(rkv_info_, "CpartStage");
  // A non-empty C part that does not begin with FLOW renames the option Data1, and one that does
  // not begin with STAGE renames the other Data2. An empty C part keeps the default labels.
  flow_option_->setText(!flow_c.isEmpty() && !flow_c.startsWith(QLatin1String("FLOW")) ? QStringLiteral("&Data1")
                                                                                       : QStringLiteral("&Flow"));
  stage_option_->setText(!stage_c.isEmpty() && !stage_c.startsWith(QLatin1String("STAGE")) ? QStringLiteral("&Data2")
                                                                                           : QStringLiteral("&Stage"));
  ShowPathnames();
}

void CatalogBrowser::ShowPathnames() {
  flow_pathname_->setText(flow_.Pathname());
  const QString stage = stage_.Pathname();
  // A rating curve's pathname shows in upper case. Only the label changes, not stage_.
  stage_pathname_->setText(rating_curve_->isChecked() ? stage.toUpper() : stage);
}

void CatalogBrowser::SetStatus(const QString& text) {
  status_->setText(text);
  // Each step shows its status before it works.
  status_->repaint();
}

// --- Cataloguing, one step per tick

void CatalogBrowser::Refresh() {
  // StartStore disables Refresh, so this can only restart cataloguing that has already finished.
  catalog_state_ = kStart;
  timer_.start();
}

// Each tick runs the step of the current state. A true return leaves the state unchanged so that
// the next tick polls again, and a false return advances it. An exception from a step, or one that
// Ended rethrows from the work, shows in the status and ends cataloguing with the tree shown
// again.
void CatalogBrowser::CatalogStep() {
  try {
    switch (catalog_state_) {
      case kStart:
        StartStore();
        break;
      case kCatalogue:
        if (OpenCatalog()) return;
        break;
      case kGroup:
        if (ReadCatalog()) return;
        break;
      case kSort:
        if (SortCatalog()) return;
        break;
      case kBuildTree:
        if (BuildTree()) return;
        break;
      default:
        // Once the work has ended, FinishCataloguing stops the timer. Until then each tick waits
        // kPollWait again.
        if (WorkStopped()) FinishCataloguing();
        return;
    }
    ++catalog_state_;
  } catch (const std::exception& error) {
    SetStatus(ErrorStatus(error));
    FinishCataloguing();
  }
}

void CatalogBrowser::ShowProgress(const QString& text, std::size_t progress) {
  // After shown_progress_ is reset, the first value always differs from the empty optional, so
  // even a count of 0 is shown.
  if (shown_progress_ == progress) return;
  shown_progress_ = progress;
  SetStatus(text);
}

void CatalogBrowser::StartStore() {
  tree_->hide();
  SetStatus(QString());
  // FinishCataloguing enables only OK and Refresh again. Select waits for a leaf click.
  for (QPushButton* button : {ok_, refresh_, select_}) button->setEnabled(false);
  store_ = std::make_unique<TolvRkvFile>();
}

bool CatalogBrowser::OpenCatalog() {
  if (!work_.Running()) {
    SetStatus(QStringLiteral("Cataloging..."));
    // A fresh UUID per run keeps separate browsers or runs from writing to the same temporary
    // catalog.
    catalog_file_ = QDir(QDir::tempPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".rkc");
    // Read-only: the browser never creates, upgrades or locks the store, and reads it on read-only media.
    // Opening verifies the file and the catalog is written in one call each: on a large store they take
    // seconds.
    work_.Start([store = store_.get(), rkv = rkv_file_name_.toStdString(),
                 catalog = catalog_file_.toStdString()](BackgroundWork&) {
      if (store->OpenStoreReadOnly(rkv) != 0) RaiseError(7101, "Unable to open RKV file " + rkv);
      store->MakeCat(catalog);
    });
  }
  // When the open fails, Ended rethrows error 7101 into CatalogStep's handler.
  if (!work_.Ended(kPollWait)) return true;
  // Reading then starts from an empty list, so a Refresh never adds to an earlier run's records.
  records_.clear();
  SetStatus(QStringLiteral("Grouping..."));
  return false;
}

// The worker fills records_ while the window reads only the atomic progress. records_ is not
// touched here until Ended reports the end.
bool CatalogBrowser::ReadCatalog() {
  if (!work_.Running()) {
    shown_progress_.reset();
    work_.Start([records = &records_, catalog = catalog_file_, rkv = rkv_file_name_](BackgroundWork& work) {
      catalog::CatalogTextReader reader;
      if (!reader.Open(catalog)) RaiseError(7101, "Unable to open RKV file " + rkv.toStdString());
      bool more = true;
      while (more && !work.StopAsked()) {
        // The batch size follows kFirstLinesCount: 100 lines while fewer than 5000 records are
        // found, 1000 after that.
        more = reader.ReadLines(records->size() < kFirstLinesCount ? kReadLinesFirst : kReadLinesLater, *records);
        work.SetProgress(records->size());
      }
    });
  }
  const bool ended = work_.Ended(kPollWait);
  // The count is shown before the ended check, so that the final total appears as well.
  ShowProgress(QStringLiteral("Found %1 pathnames").arg(work_.Progress()), work_.Progress());
  if (!ended) return true;
  // The temporary catalog and the open store are no longer needed once every record is in memory.
  // store_ itself is kept until FinishCataloguing.
  QFile::remove(catalog_file_);
  catalog_file_.clear();
  store_->CloseStore();
  // An empty catalog still goes through sorting and building and ends as an empty tree.
  if (records_.empty()) SetStatus(QStringLiteral("Catalog is empty"));
  return false;
}

bool CatalogBrowser::SortCatalog() {
  if (!work_.Running()) {
    SetStatus(QStringLiteral("Clearing tree..."));
    // TakeTree detaches the old tree on the window's thread, so the view no longer shows items
    // that the worker then deletes.
    old_tree_ = tree_->TakeTree();
    // The count is kept because BuildTree's work empties records_, yet the percentage still needs
    // the total.
    record_count_ = records_.size();
    SetStatus(QStringLiteral("Sorting %1 pathnames...").arg(record_count_));
    // The old tree is let go of here too: a large one takes a while to delete.
    work_.Start([this](BackgroundWork&) {
      old_tree_.reset();
      catalog::SortCatalogRecords(records_);
    });
  }
  return !work_.Ended(kPollWait);
}

bool CatalogBrowser::BuildTree() {
  if (!work_.Running()) {
    SetStatus(QStringLiteral("Setting up tree..."));
    shown_progress_.reset();
    work_.Start([this, root = QFileInfo(rkv_file_name_).fileName()](BackgroundWork& work) {
      // The callback reports how many records are done and returns false to stop when Cancel has
      // asked.
      built_ = catalog::BuildCatalogTree(root, records_, [&work](std::size_t done) {
        work.SetProgress(done);
        return !work.StopAsked();
      });
      // Once the tree has been built from them, the records are released on the worker as well.
      records_ = {};
    });
  }
  if (!work_.Ended(kPollWait)) {
    // For example, 2500 of 10000 records done shows 25%. The max with 1 prevents division by zero
    // on an empty catalog, where 0 is shown.
    const std::size_t percent = work_.Progress() * 100 / std::max<std::size_t>(record_count_, 1);
    ShowProgress(QStringLiteral("%1%").arg(percent), percent);
    return true;
  }
  // Whole subtrees go into the model in one insertion: the view follows one new row, not one per node.
  tree_->SetTree(std::move(built_));
  // Resetting the moved-from tree leaves it in a known empty state.
  built_ = {};
  SetStatus(QStringLiteral("Done"));
  return false;
}

bool CatalogBrowser::WorkStopped() {
  try {
    return work_.Ended(kPollWait);
  } catch (const std::exception&) {
    // What the work met after the cancel no longer matters.
    return true;
  }
}

void CatalogBrowser::FinishCataloguing() {
  timer_.stop();
  // Abandon comes before any member is released, so no worker is still using the store, the
  // records or the trees. Returning to kStart makes the next Cancel close the window.
  work_.Abandon();
  store_.reset();
  if (!catalog_file_.isEmpty()) QFile::remove(catalog_file_);
  catalog_file_.clear();
  records_.clear();
  old_tree_.reset();
  built_ = {};
  tree_->show();
  catalog_state_ = kStart;
  ok_->setEnabled(true);
  refresh_->setEnabled(true);
}

void CatalogBrowser::Cancel() {
  // While cataloguing, including after a first cancel, Cancel only asks the work to stop and the
  // window stays open. At kStart no work has begun, so the dialog closes.
  if (catalog_state_ >= kCatalogue && timer_.isActive()) {
    SetStatus(QStringLiteral("Cancelled"));
    catalog_state_ = kCancelled;
    // The work stops at its next record; a store call under way (opening, cataloguing) is waited for
    // tick by tick.
    work_.AskStop();
    return;
  }
  QDialog::reject();
}

// Escape and the window's close button also go through Cancel, so they cannot close the dialog
// while work still runs.
void CatalogBrowser::reject() { Cancel(); }

// --- Choosing the series

QStringList CatalogBrowser::BlocksOf(const CatalogPathname& series) const {
  const QStandardItem* leaf = tree_->Model().Leaf(series.SeriesPathname());
  // The result is an empty list when the series has no leaf in the tree, for example a pathname
  // taken from the element when the catalog is empty.
  return leaf == nullptr ? QStringList() : leaf->data(CatalogTreeModel::kRecordPathnamesRole).toStringList();
}

SeriesPeriod CatalogBrowser::ProbePeriod(const CatalogPathname& series) const {
  return ProbeSeriesPeriod(rkv_file_name_, series, BlocksOf(series));
}

void CatalogBrowser::Select() {
  const QModelIndex node = tree_->Tree()->currentIndex();
  // Only F-part nodes count. Walking up through the parents fills each part from its node's text,
  // and parts with no level in the tree stay empty.
  if (node.data(CatalogTreeModel::kPartRole).toString() != QLatin1String("F")) return;
  CatalogPathname series;
  for (QModelIndex level = node; level.isValid(); level = level.parent()) {
    const QString part = level.data(CatalogTreeModel::kPartRole).toString();
    const QString text = level.data().toString();
    if (part == QLatin1String("A")) series.a = text;
    if (part == QLatin1String("B")) series.b = text;
    if (part == QLatin1String("C")) series.c = text;
    if (part == QLatin1String("E")) series.e = text;
    if (part == QLatin1String("F")) series.f = text;
  }
  // When the probe fails, the error shows in the status. The labels and the period are still
  // refreshed from the unchanged series.
  try {
    const SeriesPeriod period = ProbePeriod(series);
    if (flow_option_->isChecked()) {
      SelectFlow(series, period);
    } else {
      SelectStage(series, period);
    }
  } catch (const std::exception& error) {
    SetStatus(ErrorStatus(error));
  }
  ShowPathnames();
  ShowCommonPeriod();
}

void CatalogBrowser::SelectFlow(const CatalogPathname& series, const SeriesPeriod& period) {
  flow_ = series;
  flow_period_ = period;
  const QString piece = FirstPiece(series.c);
  // For example, a C part of "FLOW-REG" makes "flow" the analysis variable.
  analysis_variable_ = piece.toLower();
  // A series that is not a flow is labelled Data1, and Stage is checked so that the next Select
  // fills the second series.
  if (piece != QLatin1String("FLOW")) {
    flow_option_->setText(QStringLiteral("&Data1"));
    stage_option_->setChecked(true);
    return;
  }
  flow_option_->setText(QStringLiteral("&Flow"));
  if (!rating_curve_->isChecked()) OfferCorrespondingStage(series);
}

void CatalogBrowser::OfferCorrespondingStage(const CatalogPathname& flow) {
  CatalogPathname candidate = flow;
  // Every "FLOW" in the C part is replaced, so "FLOW-REG" becomes "STAGE-REG". The offer is made
  // only when that leaf exists.
  candidate.c.replace(QLatin1String("FLOW"), QLatin1String("STAGE"));
  if (tree_->Model().Leaf(candidate.SeriesPathname()) == nullptr) return;
  // Stage is checked before the question, so a No leaves the next Select to choose the stage. A
  // Yes takes the candidate and checks Flow again.
  stage_option_->setChecked(true);
  ShowPathnames();
  if (ShowMessage(this, QStringLiteral("There is a corresponding stage pathname.  Use it?"), kApplicationTitle,
                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  stage_ = candidate;
  stage_period_ = ProbePeriod(candidate);
  stage_option_->setText(QStringLiteral("&Stage"));
  flow_option_->setChecked(true);
}

void CatalogBrowser::SelectStage(const CatalogPathname& series, const SeriesPeriod& period) {
  stage_ = series;
  stage_period_ = period;
  stage_option_->setText(FirstPiece(series.c) == QLatin1String("STAGE") ? QStringLiteral("&Stage")
                                                                        : QStringLiteral("&Data2"));
  // Checking Flow again means the next Select replaces the flow series.
  flow_option_->setChecked(true);
}

std::optional<CommonPeriod> CatalogBrowser::ShowCommonPeriod() {
  SeriesPeriod flow = flow_period_;
  // Nothing chosen in this window yet: the period the element had.
  if (flow_period_.first == 0 && stage_period_.first == 0) {
    flow = {DayOfShortDate(date_from_->text()), DayOfShortDate(date_to_->text())};
  }
  const std::optional<CommonPeriod> common = ConcurrentPeriod(flow, stage_period_, rating_curve_->isChecked());
  // The result goes back into the labels ("?" when there is no overlap), and Ok writes those
  // labels into the element.
  date_from_->setText(common ? ShortDateText(common->start) : QStringLiteral("?"));
  date_to_->setText(common ? ShortDateText(common->end) : QStringLiteral("?"));
  return common;
}

void CatalogBrowser::Ok() {
  // The checks run in order: both series chosen, an overlapping period, then an E part of 1DAY,
  // which the user can override. The element changes only once all of them pass.
  if (Unchosen(flow_) || Unchosen(stage_)) {
    ShowMessage(this, QStringLiteral("Two pathnames must be selected.  Click OK to continue."), kApplicationTitle,
                QMessageBox::Information);
    return;
  }
  if (!ShowCommonPeriod()) {
    ShowMessage(this,
                QStringLiteral("There are no concurrent data.  An Quor Flow Regime requires two time series with some "
                               "overlapping data.  Please revise your selections."),
                QStringLiteral("Warning, No Concurrent Data"), QMessageBox::Warning);
    return;
  }
  if (flow_.e.toUpper() != QLatin1String("1DAY") &&
      ShowMessage(this, QStringLiteral("Warning: you selected an E part other than 1DAY."), kApplicationTitle,
                  QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  WriteSeries(rkv_info_, "Flow", flow_);
  WriteSeries(rkv_info_, "Stage", stage_);
  SetAttributeText(rkv_info_, "starting", date_from_->text());
  SetAttributeText(rkv_info_, "ending", date_to_->text());
  // Both "true" and "false" are texts that RatingCurveOf reads back correctly.
  SetAttributeText(rkv_info_, "RatingCurve",
                   rating_curve_->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
  accept();
}

}  // namespace quor::ui
