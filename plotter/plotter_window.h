// The plotter's window: the store's records as a tree with a filter on the left, the plot on the right,
// and the controls that choose how the selected records are drawn.
#pragma once

#include <QMainWindow>

#include "plotter/figure.h"
#include "plotter/figure_loader.h"
#include "plotter/store_catalog.h"

class QAction;
class QComboBox;
class QCustomPlot;
class QLabel;

namespace quor::catalog {
class CatalogTreeWidget;
}

namespace quor::plot {

class StoreWatcher;

class PlotterWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Opens the store; the request's records are selected once it is read.
  PlotterWindow(const QString& store_file, const PlotRequest& request, QWidget* parent = nullptr);

  // The window title the editor looks for: "arrays.plt - Tolv-Quor Plotter".
  static QString TitleFor(const QString& store_file);

  // Restores a minimised window and raises it (a second start for the same file asks for this).
  void BringForward();
  // Reads the catalog again and plots the selection again, keeping what still exists.
  void Reload();

  const Figure& CurrentFigure() const { return figure_; }
  QString MessageText() const;
  catalog::CatalogTreeWidget& Tree() const { return *tree_; }
  QCustomPlot& Plot() const { return *plot_; }
  void SetCompareRegimes(bool on);

 private:
  void BuildControls();
  void BuildMenus();
  void PlotSelection();
  void ShowMessages(const QStringList& messages);
  void ExportPlot();
  void ExportValues();
  void CopyPlot();
  void ResetView();

  QString store_file_;
  PlotRequest request_;
  StoreCatalog catalog_;
  QString reference_;
  Figure figure_;
  catalog::CatalogTreeWidget* tree_;
  QCustomPlot* plot_;
  QLabel* message_;
  QComboBox* kind_box_;
  QComboBox* exceedance_box_;
  QComboBox* value_box_;
  QAction* compare_action_;
  QAction* legend_action_;
  StoreWatcher* watcher_;
};

}  // namespace quor::plot
