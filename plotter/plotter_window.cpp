// The plotter window: loading, plotting the selection, the view's controls and the export commands.
#include "plotter/plotter_window.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/catalog/catalog_tree_widget.h"
#include "plotter/figure_export.h"
#include "plotter/figure_painter.h"
#include "plotter/plot_error.h"
#include "plotter/reference_regime.h"
#include "plotter/store_reader.h"
#include "plotter/store_watcher.h"

namespace quor::plot {

namespace {

// The order of the choices must match the enum values: the box opens at static_cast<int>(value),
// and its index is later cast back to the enum.
QComboBox* ChoiceBox(QWidget* parent, std::initializer_list<QString> choices, int current) {
  auto* box = new QComboBox(parent);
  for (const QString& choice : choices) box->addItem(choice);
  box->setCurrentIndex(current);
  return box;
}

}  // namespace

// store_file_ is made absolute before watcher_ is built from it. This relies on the member order
// in the class, where watcher_ comes last.
PlotterWindow::PlotterWindow(const QString& store_file, const PlotRequest& request, QWidget* parent)
    : QMainWindow(parent),
      store_file_(QFileInfo(store_file).absoluteFilePath()),
      request_(request),
      tree_(new catalog::CatalogTreeWidget(this)),
      plot_(new QCustomPlot(this)),
      message_(new QLabel(this)),
      watcher_(new StoreWatcher(store_file_, this)) {
  setWindowTitle(TitleFor(store_file_));
  SetUpPlot(*plot_);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  message_->setStyleSheet(QStringLiteral("QLabel { background: #FFF4D6; border: 1px solid #E0C070; padding: 6px; }"));

  auto* right = new QWidget(this);
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  right_layout->addWidget(message_);
  right_layout->addWidget(plot_, 1);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(tree_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  // These are the starting widths of the tree and the plot side; the stretch factor gives any
  // extra width to the plot.
  splitter->setSizes({330, 870});
  setCentralWidget(splitter);
  // BuildControls must run before BuildMenus, which adds the compare and legend actions that
  // BuildControls creates to the View menu.
  BuildControls();
  BuildMenus();
  resize(1280, 760);

  // A new selection in the tree replaces the request's records and plots them at once.
  connect(tree_, &catalog::CatalogTreeWidget::LeavesSelected, this, [this](const QStringList& leaves) {
    request_.pathnames = leaves;
    PlotSelection();
  });
  connect(watcher_, &StoreWatcher::Changed, this, &PlotterWindow::Reload);
  // The store is first read here, after every widget and connection exists.
  Reload();
}

QString PlotterWindow::TitleFor(const QString& store_file) {
  // completeBaseName drops only the last suffix, so run.v2.store gives "run.v2.plt - Tolv-Quor
  // Plotter".
  return QFileInfo(store_file).completeBaseName() + QStringLiteral(".plt - Tolv-Quor Plotter");
}

void PlotterWindow::BuildControls() {
  QToolBar* bar = addToolBar(tr("Plot"));
  bar->setMovable(false);
  const FigureOptions& options = request_.options;
  // Each control opens at the value the request came with, so options given on the command line
  // show in the toolbar.
  kind_box_ = ChoiceBox(bar, {tr("Automatic"), tr("Series over time"), tr("Exceedance curve"), tr("Rating curve")},
                        static_cast<int>(options.kind));
  exceedance_box_ = ChoiceBox(bar, {tr("Probability"), tr("Linear")}, static_cast<int>(options.exceedance));
  value_box_ = ChoiceBox(bar, {tr("Linear"), tr("Log")}, static_cast<int>(options.values));
  bar->addWidget(new QLabel(tr(" Plot as "), bar));
  bar->addWidget(kind_box_);
  bar->addWidget(new QLabel(tr("  Exceedance axis "), bar));
  bar->addWidget(exceedance_box_);
  bar->addWidget(new QLabel(tr("  Value axis "), bar));
  bar->addWidget(value_box_);
  bar->addSeparator();
  compare_action_ = bar->addAction(tr("Compare regimes"));
  compare_action_->setCheckable(true);
  compare_action_->setChecked(request_.compare_regimes);
  compare_action_->setToolTip(tr("The selected record of every regime in one plot, the reference first"));
  legend_action_ = bar->addAction(tr("Legend"));
  legend_action_->setCheckable(true);
  legend_action_->setChecked(true);
  bar->addAction(tr("Reset view"), this, &PlotterWindow::ResetView);

  for (QComboBox* box : {kind_box_, exceedance_box_, value_box_}) {
    // A change in any box rereads all three, keeping the request's options equal to what the
    // toolbar shows, and then replots.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      request_.options.kind = static_cast<PlotKind>(kind_box_->currentIndex());
      request_.options.exceedance = static_cast<ExceedanceScale>(exceedance_box_->currentIndex());
      request_.options.values = static_cast<ValueScale>(value_box_->currentIndex());
      PlotSelection();
    });
  }
  connect(compare_action_, &QAction::toggled, this, &PlotterWindow::SetCompareRegimes);
  // The legend toggle only shows or hides the legend and replots; the store is not read again.
  connect(legend_action_, &QAction::toggled, this, [this](bool on) {
    plot_->legend->setVisible(on && !figure_.series.empty());
    plot_->replot();
  });
}

void PlotterWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Export Plot..."), QKeySequence(tr("Ctrl+E")), this, &PlotterWindow::ExportPlot);
  file->addAction(tr("Export &Values (CSV)..."), this, &PlotterWindow::ExportValues);
  file->addAction(tr("&Copy Plot"), QKeySequence::Copy, this, &PlotterWindow::CopyPlot);
  file->addAction(tr("&Reload"), QKeySequence::Refresh, this, &PlotterWindow::Reload);
  file->addSeparator();
  file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);
  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(tr("&Reset View"), QKeySequence(tr("Ctrl+0")), this, &PlotterWindow::ResetView);
  view->addAction(compare_action_);
  view->addAction(legend_action_);
}

void PlotterWindow::BringForward() {
  // Clears only the minimised flag and keeps any other state, such as maximised.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void PlotterWindow::Reload() {
  // The selection survives the reload where its records still exist.
  const QStringList selection = request_.pathnames;
  // NoteLoaded is called before the read, even when the read then fails.
  watcher_->NoteLoaded();
  try {
    StoreReader reader(store_file_);
    const auto records = reader.Catalog();
    catalog_ = StoreCatalog(records);
    // The reference regime is looked up again on every reload, from the results document near the
    // store file.
    reference_ = ReferenceRegime(store_file_);
    tree_->SetCatalog(QFileInfo(store_file_).fileName(), records);
    statusBar()->showMessage(tr("%1 records in %2").arg(catalog_.Size()).arg(store_file_));
  } catch (const PlotError& error) {
    // On failure the window shows an empty tree and an empty plot with the error text, and the
    // saved selection is not applied.
    catalog_ = StoreCatalog();
    tree_->SetCatalog(QFileInfo(store_file_).fileName(), {});
    figure_ = Figure();
    DrawFigure(*plot_, figure_);
    plot_->replot();
    ShowMessages({error.Text()});
    return;
  }
  // The saved selection is written back after the tree is rebuilt, so whatever happens to request_
  // while the tree's catalog changes does not alter what is restored.
  request_.pathnames = selection;
  tree_->SelectLeaves(selection);
}

void PlotterWindow::SetCompareRegimes(bool on) {
  // setChecked emits toggled, which calls this method again. The comparison stops that second call
  // from checking again, and it lets outside callers keep the action in step.
  if (compare_action_->isChecked() != on) compare_action_->setChecked(on);
  request_.compare_regimes = on;
  PlotSelection();
}

void PlotterWindow::PlotSelection() {
  // The figure is cleared first, so a failed read leaves no old curves, only the error in
  // problems.
  figure_ = Figure();
  if (!request_.pathnames.isEmpty()) {
    try {
      // Each plot opens its own reader on the store file; no reader is kept between plots.
      StoreReader reader(store_file_);
      figure_ = LoadFigure(reader, catalog_, request_, reference_);
    } catch (const PlotError& error) {
      figure_.problems << error.Text();
    }
  }
  DrawFigure(*plot_, figure_);
  // DrawFigure shows the legend whenever there are series; this applies the Legend toggle over
  // that.
  plot_->legend->setVisible(legend_action_->isChecked() && !figure_.series.empty());
  plot_->replot();
  QStringList messages = figure_.problems;
  // With nothing selected, a hint is shown in place of a plot.
  if (request_.pathnames.isEmpty()) {
    messages << tr("Select records in the tree to plot them; Ctrl+click adds records to the plot.");
  }
  ShowMessages(messages);
}

void PlotterWindow::ShowMessages(const QStringList& messages) {
  message_->setText(messages.join(QLatin1Char('\n')));
  // An empty list hides the message bar, and MessageText then returns an empty string.
  message_->setVisible(!messages.isEmpty());
}

QString PlotterWindow::MessageText() const { return message_->isHidden() ? QString() : message_->text(); }

void PlotterWindow::ResetView() {
  // Refits the axes to the current figure without reading the store again.
  FitAxes(*plot_, figure_);
  plot_->replot();
}

void PlotterWindow::ExportPlot() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Export Plot"), QString(),
                                                    tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  try {
    ExportFigure(*plot_, figure_, file);
  } catch (const PlotError& error) {
    // Export failures are shown as a warning; the window and its figure stay as they were.
    QMessageBox::warning(this, tr("Warning"), error.Text());
  }
}

void PlotterWindow::ExportValues() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Export Values"), QString(), tr("CSV file (*.csv)"));
  if (file.isEmpty()) return;
  try {
    WriteFigureCsv(figure_, file);
  } catch (const PlotError& error) {
    QMessageBox::warning(this, tr("Warning"), error.Text());
  }
}

// The picture is taken at the plot's current size on screen.
void PlotterWindow::CopyPlot() { QApplication::clipboard()->setPixmap(plot_->toPixmap()); }

}  // namespace quor::plot
