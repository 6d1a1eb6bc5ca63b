// SPDX-License-Identifier: GPL-3.0-or-later
// The store catalog browser: lists an RKV file's catalog as a tree and lets the user pick the flow series
// and the stage series (or a rating curve) of one flow regime; on OK it writes the choice and the period the
// two share into the regime's "RKVinfo" element. Cataloguing runs in timer steps so that the window paints
// and Cancel works while a large file is read.
#pragma once

#include <pugixml.hpp>

#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "editor/catalog/catalog_pathname.h"
#include "editor/catalog/catalog_tree_builder.h"
#include "editor/ui/background_work.h"
#include "editor/ui/series_period.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quor {
class TolvRkvFile;
}

namespace quor::catalog {
class CatalogTreeWidget;
}

namespace quor::ui {

class CatalogBrowser : public QDialog {
  Q_OBJECT

 public:
  // Cataloguing starts when the window is shown.
  CatalogBrowser(QWidget* parent, pugi::xml_node rkv_info, const QString& rkv_file_name);
  ~CatalogBrowser() override;

  // The first hyphen-separated piece of the chosen flow C part, in lower case.
  const QString& AnalysisVariable() const { return analysis_variable_; }
  // The timer step; 0 when no cataloguing runs, 99 after a cancel until the next tick.
  int CatalogState() const { return catalog_state_; }
  bool Cataloguing() const { return timer_.isActive(); }
  catalog::CatalogTreeWidget& Tree() const { return *tree_; }

  // The commands of the buttons.
  void Select();
  void Ok();
  void Cancel();
  void Refresh();

 protected:
  void reject() override;

 private:
  void BuildLayout();
  void ShowElement();
  void CatalogStep();
  void StartStore();
  // True while the store is still being opened and catalogued.
  bool OpenCatalog();
  bool ReadCatalog();
  bool SortCatalog();
  bool BuildTree();
  // True once the work of a cancelled cataloguing has stopped.
  bool WorkStopped();
  void FinishCataloguing();
  void ShowProgress(const QString& text, std::size_t progress);
  void SetStatus(const QString& text);
  void SelectFlow(const catalog::CatalogPathname& series, const SeriesPeriod& period);
  void SelectStage(const catalog::CatalogPathname& series, const SeriesPeriod& period);
  void OfferCorrespondingStage(const catalog::CatalogPathname& flow);
  std::optional<CommonPeriod> ShowCommonPeriod();
  void ShowPathnames();
  SeriesPeriod ProbePeriod(const catalog::CatalogPathname& series) const;
  QStringList BlocksOf(const catalog::CatalogPathname& series) const;

  pugi::xml_node rkv_info_;
  QString rkv_file_name_;
  QString analysis_variable_;
  int catalog_state_ = 0;
  QTimer timer_;
  // The store, the records and the trees are the background work's while it runs.
  std::unique_ptr<TolvRkvFile> store_;
  QString catalog_file_;
  std::vector<catalog::CatalogPathname> records_;
  std::size_t record_count_ = 0;
  std::unique_ptr<QStandardItem> old_tree_;
  catalog::CatalogTree built_;
  BackgroundWork work_;
  // The progress the status shows, so that it is repainted only when it changes.
  std::optional<std::size_t> shown_progress_;
  catalog::CatalogPathname flow_;
  catalog::CatalogPathname stage_;
  SeriesPeriod flow_period_;
  SeriesPeriod stage_period_;

  catalog::CatalogTreeWidget* tree_ = nullptr;
  QLabel* status_ = nullptr;
  QRadioButton* flow_option_ = nullptr;
  QRadioButton* stage_option_ = nullptr;
  QLabel* flow_pathname_ = nullptr;
  QLabel* stage_pathname_ = nullptr;
  QLabel* date_from_ = nullptr;
  QLabel* date_to_ = nullptr;
  QCheckBox* rating_curve_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* refresh_ = nullptr;
};

}  // namespace quor::ui
