// SPDX-License-Identifier: GPL-3.0-or-later
// The Relationships tab: one relationship's statistical queries, selection of water years, geographical
// query descriptions and options, shown from the relationship, written back into it and checked before
// it is used. Each control's object name is its name in the project's documentation (txtDuration, ...).
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "editor/ui/relationship_checks.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor {
class Criterion;
class ModelData;
}  // namespace quor

namespace quor::ui {

class StarLabel;

// The value of the checked option of a group built by the panel; none when no option is checked.
std::optional<int> CheckedOption(const QButtonGroup& group);
// Checks the option standing for `value`; a value no option stands for leaves them all unchecked.
void CheckOption(QButtonGroup& group, int value);

class RelationshipPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTagRows = 8;
  static constexpr int kIndexBoxes = 5;
  static constexpr int kStars = 5;

  explicit RelationshipPanel(QWidget* parent = nullptr);

  QComboBox& Selector() { return *selector_; }

  // Fills every control from `relationship`; the prior-relationship list holds the relationships of
  // `document` before it.
  void ShowRelationship(Criterion& relationship, const ModelData& document);
  // Writes the controls into `relationship` (the geographical descriptions through a copy of its tags).
  void StoreFormFields(Criterion& relationship) const;
  // Shows the first problem of the entries, moves the focus to its control and answers false.
  bool ValidateRelationship();
  RelationshipEntries Entries() const;

  void RefreshCriterionTags(const Criterion& relationship);
  void UpdateIndexes(const std::string& indexes_selected);
  void ShowUnitLabels(bool si);
  void SetTagDescription(int row, const QString& description);
  QString TagDescription(int row) const;
  int Confidence() const;
  bool LookupChecked() const;

 signals:
  void StatusMessage(const QString& text, bool flash);
  void DescriptionRequested(int row);
  void CurveRequested();
  void IndexesRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildHeader();
  QGroupBox* BuildStatisticalQueries();
  QWidget* BuildSeasonRow();
  QWidget* BuildDurationRows();
  QWidget* BuildRateOfChangeRows();
  QGroupBox* BuildTimeSeriesSpec();
  QWidget* BuildExceedanceRow();
  QWidget* BuildWaterYearRows();
  QGroupBox* BuildOtherQueries();
  QGroupBox* BuildGeographicalQueries();
  QGroupBox* BuildOptions();
  QWidget* BuildConfidenceRows();
  void ConnectStateFollowers();

  void ShowStatisticalQueries(const Criterion& relationship);
  void ShowTimeSeriesSpec(const Criterion& relationship, const ModelData& document);
  void ShowOptions(const Criterion& relationship);
  void StoreStatisticalQueries(Criterion& relationship) const;
  void StoreTimeSeriesSpec(Criterion& relationship) const;
  void StoreOptions(Criterion& relationship) const;

  void SetConfidence(int confidence);
  void ClickStar(int star);
  void CheckOnlyWaterYearBox(int box);
  void UpdateEnabledStates();
  void UpdateCaptions();
  QWidget* FieldControl(RelationshipField field) const;
  // The validators that run as a control loses the focus; false keeps the focus there.
  bool RunFieldValidator(QObject* control);
  bool AcceptTypedListValue(QComboBox& list, const std::optional<QString>& problem);

  QComboBox* selector_ = nullptr;
  QLineEdit* description_ = nullptr;
  QCheckBox* season_ = nullptr;
  std::array<QLineEdit*, 2> season_limit_{};
  QCheckBox* duration_ = nullptr;
  QLineEdit* duration_days_ = nullptr;
  std::array<QComboBox*, 2> duration_compute_{};
  std::array<QLineEdit*, 2> duration_user_defined_{};
  QCheckBox* rate_of_change_ = nullptr;
  QLineEdit* rate_value_ = nullptr;
  QLabel* rate_units_ = nullptr;
  QComboBox* rate_days_ = nullptr;
  QButtonGroup* rate_calc_type_ = nullptr;
  QButtonGroup* rate_param_ = nullptr;
  QButtonGroup* analysis_type_ = nullptr;
  std::array<QCheckBox*, 5> time_series_spec_{};
  QLabel* exceedance_caption_ = nullptr;
  QComboBox* exceedance_ = nullptr;
  std::array<QLineEdit*, 2> water_year_range_{};
  QLineEdit* individual_year_ = nullptr;
  QComboBox* prior_relationship_ = nullptr;
  QButtonGroup* duration_calc_type_ = nullptr;
  QLineEdit* lookup_flow_ = nullptr;
  QLabel* lookup_units_ = nullptr;
  std::array<QLineEdit*, kTagRows> tag_names_{};
  std::array<QLineEdit*, kTagRows> tag_descriptions_{};
  std::array<QPushButton*, kTagRows> tag_dots_{};
  std::array<QCheckBox*, 3> options_{};
  QButtonGroup* hypothesis_ = nullptr;
  QPushButton* curve_ = nullptr;
  std::array<QCheckBox*, kIndexBoxes> indexes_{};
  QPushButton* index_descriptions_ = nullptr;
  std::array<StarLabel*, kStars> stars_{};
  QLabel* eco_health_ = nullptr;
  bool checking_ = false;
  bool si_ = false;
};

}  // namespace quor::ui
