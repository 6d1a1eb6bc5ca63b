// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's values: from the relationship into the controls, back again, and the checks in between.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/ui/combo_box_list.h"
#include "editor/ui/grid_rules.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/relationship_panel.h"
#include "editor/ui/star_label.h"
#include "engine/core/conversions.h"
#include "engine/core/number_format.h"
#include "engine/model/criterion.h"
#include "engine/model/geo_query_tag.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor::ui {

namespace {

// Converts model strings to Qt strings.
QString Text(const std::string& text) { return QString::fromStdString(text); }
// Surrounding spaces are trimmed before the leading number is taken from the text.
double NumberOf(const QString& text) { return LeadingNumber(text.trimmed().toStdString()); }

// Selects the item carrying `value`; none is selected when no item does.
void SelectByData(QComboBox& list, int value) { list.setCurrentIndex(list.findData(value)); }

// Formats a stored single-precision value through the engine's number formatting, so it reads the
// same as elsewhere in the program.
QString NumberText(float value) { return QString::fromStdString(SingleText(value)); }

}  // namespace

// The order matters. The controls are filled first, then tags, and only then are enabled states
// and captions recomputed. setChecked with an unchanged value emits no toggled signal, so the
// followers would not otherwise run.
void RelationshipPanel::ShowRelationship(Criterion& relationship, const ModelData& document) {
  description_->setText(Text(relationship.Description()));
  ShowStatisticalQueries(relationship);
  ShowTimeSeriesSpec(relationship, document);
  ShowOptions(relationship);
  RefreshCriterionTags(relationship);
  UpdateEnabledStates();
  UpdateCaptions();
}

// Statistical query 1 is duration and 2 is rate of change. Season limits are numbered from 1 here,
// while the two duration compute entries are numbered from 0.
void RelationshipPanel::ShowStatisticalQueries(const Criterion& relationship) {
  season_->setChecked(relationship.SeasonalLimitWanted());
  for (int i = 0; i < 2; ++i) {
    season_limit_[static_cast<std::size_t>(i)]->setText(Text(relationship.SeasonalLimit(i + 1)));
  }
  duration_->setChecked(relationship.StatisticalQueryWanted(1));
  duration_days_->setText(QString::number(relationship.DurationOfInundation()));
  for (int i = 0; i < 2; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A compute type that no item carries leaves the list with no selection, and
    // StoreStatisticalQueries then keeps the stored type.
    SelectByData(*duration_compute_[at], relationship.DurComputeType(i));
    duration_user_defined_[at]->setText(Text(relationship.DurUserDefinedValue(i)));
  }
  rate_of_change_->setChecked(relationship.StatisticalQueryWanted(2));
  rate_value_->setText(NumberText(relationship.RateofChangeValue()));
  rate_days_->setCurrentText(Text(relationship.RateofChangeDays()));
  CheckOption(*rate_calc_type_, relationship.RateOfChangeCalcType());
  CheckOption(*rate_param_, relationship.RateOfChangeParam());
  CheckOption(*duration_calc_type_, relationship.DurCalcType());
}

void RelationshipPanel::ShowTimeSeriesSpec(const Criterion& relationship, const ModelData& document) {
  const quor::TimeSeriesSpec& spec = relationship.TimeSeriesSpec();
  // A spec for frequency checks option 0 and any other spec checks option 1, matching the values
  // given in BuildTimeSeriesSpec.
  CheckOption(*analysis_type_, spec.ExceedanceIsFrequency() ? 0 : 1);
  time_series_spec_[0]->setChecked(spec.UseExceedanceFreqPct());
  exceedance_->setCurrentText(Text(spec.ExceedanceFreqPct()));
  // Checked one after the other: the boxes of the water year uncheck each other.
  for (int box = 1; box <= 3; ++box) time_series_spec_[static_cast<std::size_t>(box)]->setChecked(false);
  // The spec type is used as the box index, so tsRange through tsCritDefined must equal 1 to 3.
  // Any other type, such as the entire record, leaves all three water-year boxes unchecked.
  if (spec.SpecType() >= tsRange && spec.SpecType() <= tsCritDefined) {
    time_series_spec_[static_cast<std::size_t>(spec.SpecType())]->setChecked(true);
  }
  water_year_range_[0]->setText(Text(spec.WaterYearFrom()));
  water_year_range_[1]->setText(Text(spec.WaterYearTo()));
  individual_year_->setText(Text(spec.WaterYearIndividual()));
  // The wrapper lets the document fill the prior-relationship list; passing this relationship lets
  // it list only the relationships before it.
  ComboBoxList prior(*prior_relationship_);
  document.PopulateCombobox(prior, &relationship);
  // A prior number that is not in the list leaves nothing selected, and Entries then reports no
  // prior relationship chosen.
  SelectByData(*prior_relationship_, spec.PriorCriterionNumber());
  time_series_spec_[4]->setChecked(spec.mblnLookup());
  lookup_flow_->setText(Text(spec.LookupValue()));
}

void RelationshipPanel::ShowOptions(const Criterion& relationship) {
  for (int i = 0; i < 3; ++i) options_[static_cast<std::size_t>(i)]->setChecked(relationship.Options(i));
  CheckOption(*hypothesis_, relationship.EcoHealthOption());
  // Stars are set from the stored confidence only when its element text is numeric; otherwise all
  // stars show empty. StoreOptions then leaves that stored value alone until a star is clicked.
  const std::string confidence = ElementText(relationship.OptionsElement().child("Confidence"));
  SetConfidence(IsNumeric(confidence) ? relationship.Confidence() : 0);
  UpdateIndexes(relationship.IndexesSelected());
}

// Shows at most kTagRows tags in list order. Rows past the last tag are hidden, not cleared, so
// they keep old text that is not shown.
void RelationshipPanel::RefreshCriterionTags(const Criterion& relationship) {
  int row = 0;
  for (const auto& tag : *relationship.GeoQueryTags()) {
    if (row == kTagRows) break;
    SetTagDescription(row, Text(tag->TagDescription()));
    tag_names_[static_cast<std::size_t>(row)]->setText(Text(tag->Name()));
    ++row;
  }
  // For example, three tags leave rows 0 to 2 visible and rows 3 to 7 hidden, including their
  // name, description and dots button.
  for (int i = 0; i < kTagRows; ++i) {
    const auto at = static_cast<std::size_t>(i);
    for (QWidget* control : {static_cast<QWidget*>(tag_names_[at]), static_cast<QWidget*>(tag_descriptions_[at]),
                             static_cast<QWidget*>(tag_dots_[at])}) {
      control->setVisible(i < row);
    }
  }
}

// Each box is checked when its caption appears anywhere in the string, so "AC" checks A and C and
// leaves B, D and E unchecked.
void RelationshipPanel::UpdateIndexes(const std::string& indexes_selected) {
  const QString selected = Text(indexes_selected);
  for (QCheckBox* box : indexes_) box->setChecked(selected.contains(box->text()));
}

void RelationshipPanel::SetTagDescription(int row, const QString& description) {
  tag_descriptions_[static_cast<std::size_t>(row)]->setText(description);
}

QString RelationshipPanel::TagDescription(int row) const {
  return tag_descriptions_[static_cast<std::size_t>(row)]->text();
}

// Writes every section back in the same split as ShowRelationship. The tag descriptions are edited
// on a clone, which is then handed to GeoQueryTagsUpdate rather than changed in place.
void RelationshipPanel::StoreFormFields(Criterion& relationship) const {
  relationship.SetDescription(description_->text().toStdString());
  StoreStatisticalQueries(relationship);
  StoreTimeSeriesSpec(relationship);
  StoreOptions(relationship);
  std::shared_ptr<GeoQueryTags> tags = relationship.GeoQueryTagsClone();
  // Tags are numbered from 1 in the collection and from 0 in the rows, so row r goes to item r +
  // 1. Only as many rows as both hold are copied.
  for (int row = 0; row < std::min(tags->Count(), kTagRows); ++row) {
    tags->Item(row + 1)->SetTagDescription(TagDescription(row).toStdString());
  }
  relationship.GeoQueryTagsUpdate(*tags);
}

void RelationshipPanel::StoreStatisticalQueries(Criterion& relationship) const {
  relationship.SetSeasonalLimitWanted(season_->isChecked());
  for (int i = 0; i < 2; ++i) {
    // A date that is no month-day is kept out: the check reports it before the relationship is used.
    const QString text = season_limit_[static_cast<std::size_t>(i)]->text();
    if (FormattedSeasonDate(text)) relationship.SetSeasonalLimit(i + 1, text.toStdString());
  }
  relationship.SetStatisticalQueryWanted(1, duration_->isChecked());
  // The days text is parsed and rounded to a whole number before it is stored as a 32-bit count.
  relationship.SetDurationOfInundation(static_cast<std::int32_t>(RoundHalfEven(NumberOf(duration_days_->text()))));
  for (int i = 0; i < 2; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A list with no selection has no data to store, so the relationship keeps its compute type.
    if (duration_compute_[at]->currentIndex() >= 0) {
      relationship.SetDurComputeType(i, static_cast<enuDurCompTypes>(duration_compute_[at]->currentData().toInt()));
    }
    relationship.SetDurUserDefinedValue(i, duration_user_defined_[at]->text().toStdString());
  }
  relationship.SetStatisticalQueryWanted(2, rate_of_change_->isChecked());
  // The rate is parsed from the text and narrowed to float for the relationship.
  relationship.SetRateofChangeValue(static_cast<float>(NumberOf(rate_value_->text())));
  relationship.SetRateofChangeDays(rate_days_->currentText().toStdString());
  // An option group with nothing checked keeps what the relationship holds.
  if (auto type = CheckedOption(*rate_calc_type_))
    relationship.SetRateOfChangeCalcType(static_cast<enuRecCalcTypes>(*type));
  if (auto param = CheckedOption(*rate_param_))
    relationship.SetRateOfChangeParam(static_cast<enuParmSelections>(*param));
  if (auto type = CheckedOption(*duration_calc_type_)) relationship.SetDurCalcType(static_cast<enuDurCalcTypes>(*type));
}

// Stores the time-series choices. The analysis type is written only when an option is checked, and
// the prior relationship only when one is selected.
void RelationshipPanel::StoreTimeSeriesSpec(Criterion& relationship) const {
  quor::TimeSeriesSpec& spec = relationship.TimeSeriesSpec();
  if (auto type = CheckedOption(*analysis_type_)) spec.SetExceedanceIsFrequency(*type == 0);
  spec.SetUseExceedanceFreqPct(time_series_spec_[0]->isChecked());
  spec.SetExceedanceFreqPct(exceedance_->currentText().toStdString());
  // Set to the entire record first, so that no checked water-year box means the entire record. A
  // checked box then replaces it with its own index as the type.
  spec.SetSpecType(tsEntireRecord);
  for (int box = 1; box <= 3; ++box) {
    if (time_series_spec_[static_cast<std::size_t>(box)]->isChecked())
      spec.SetSpecType(static_cast<enuTsSpecType>(box));
  }
  spec.SetWaterYearFrom(water_year_range_[0]->text().toStdString());
  spec.SetWaterYearTo(water_year_range_[1]->text().toStdString());
  spec.SetWaterYearIndividual(individual_year_->text().toStdString());
  // Without a selection the list's data is empty, so the stored prior number is left unchanged.
  if (prior_relationship_->currentIndex() >= 0)
    spec.SetPriorCriterionNumber(prior_relationship_->currentData().toInt());
  spec.SetmblnLookup(time_series_spec_[4]->isChecked());
  spec.SetLookupValue(lookup_flow_->text().toStdString());
}

// Stores the three option boxes, the hypothesis choice, the confidence and the selected indexes.
void RelationshipPanel::StoreOptions(Criterion& relationship) const {
  for (int i = 0; i < 3; ++i) relationship.SetOptions(i, options_[static_cast<std::size_t>(i)]->isChecked());
  if (auto option = CheckedOption(*hypothesis_))
    relationship.SetEcoHealthOption(static_cast<enuEcoHealthDelta>(*option));
  // A confidence the stars could not show stays until a star is clicked.
  if (IsNumeric(ElementText(relationship.OptionsElement().child("Confidence"))) || Confidence() != 0) {
    relationship.SetConfidence(static_cast<std::int16_t>(Confidence()));
  }
  // Every box caption goes into `captions` and only the checked ones into `checked`; the existing
  // string is merged with these rather than replaced by the checked letters.
  QStringList captions;
  QStringList checked;
  for (const QCheckBox* box : indexes_) {
    captions.append(box->text());
    if (box->isChecked()) checked.append(box->text());
  }
  const QString existing = Text(relationship.IndexesSelected());
  relationship.SetIndexesSelected(MergedIndexesSelected(existing, captions, checked).toStdString());
}

// Takes a copy of the controls' current values as plain data for CheckRelationshipEntries. It
// reads and changes nothing else.
RelationshipEntries RelationshipPanel::Entries() const {
  RelationshipEntries e;
  e.name = selector_->currentText();
  e.season = season_->isChecked();
  e.season_from = season_limit_[0]->text();
  e.season_to = season_limit_[1]->text();
  e.duration = duration_->isChecked();
  e.duration_days = duration_days_->text();
  // The user-defined flags come from the item data, so they follow the chosen compute type and not
  // its caption.
  e.duration_user_defined = duration_compute_[0]->currentData().toInt() == dcUserDefined;
  e.duration_percent = duration_user_defined_[0]->text();
  e.values_user_defined = duration_compute_[1]->currentData().toInt() == dcUserDefined;
  e.values_percent = duration_user_defined_[1]->text();
  e.rate_of_change = rate_of_change_->isChecked();
  e.rate_value = rate_value_->text();
  e.rate_days = rate_days_->currentText();
  // Exceedance counts only when its box is checked and the list is enabled.
  e.exceedance = time_series_spec_[0]->isChecked() && exceedance_->isEnabled();
  e.exceedance_percent = exceedance_->currentText();
  e.water_year_range = time_series_spec_[1]->isChecked();
  e.water_year_from = water_year_range_[0]->text();
  e.water_year_to = water_year_range_[1]->text();
  e.individual_year = time_series_spec_[2]->isChecked();
  e.individual_year_text = individual_year_->text();
  e.prior_relationship = time_series_spec_[3]->isChecked();
  e.prior_relationship_chosen = prior_relationship_->currentIndex() >= 0;
  e.lookup = time_series_spec_[4]->isChecked();
  e.lookup_flow = lookup_flow_->text();
  return e;
}

// Checks the whole entry. The first problem is shown either in the status bar or in a warning box,
// and the focus then moves to the control that holds it.
bool RelationshipPanel::ValidateRelationship() {
  const std::optional<EntryProblem> problem = CheckRelationshipEntries(Entries());
  if (!problem) return true;
  // Set while the message is up, so that the focus leaving a control for the message does not run
  // that control's own validator as well.
  checking_ = true;
  if (problem->status_bar) {
    emit StatusMessage(problem->message, true);
  } else {
    ShowWarning(this, problem->message);
  }
  checking_ = false;
  // The focus is moved after checking_ is cleared, so leaving this control later is checked again
  // as usual.
  FieldControl(problem->field)->setFocus();
  return false;
}

// Maps each field of a problem to the control that shows it.
QWidget* RelationshipPanel::FieldControl(RelationshipField field) const {
  switch (field) {
    case RelationshipField::kDuration:
      return duration_days_;
    case RelationshipField::kSeasonFrom:
      return season_limit_[0];
    case RelationshipField::kSeasonTo:
      return season_limit_[1];
    case RelationshipField::kDurationUserDefined:
      return duration_user_defined_[0];
    case RelationshipField::kValuesUserDefined:
      return duration_user_defined_[1];
    case RelationshipField::kRateValue:
      return rate_value_;
    case RelationshipField::kRateDays:
      return rate_days_;
    case RelationshipField::kExceedance:
      return exceedance_;
    case RelationshipField::kWaterYearFrom:
      return water_year_range_[0];
    case RelationshipField::kWaterYearTo:
      return water_year_range_[1];
    case RelationshipField::kIndividualYear:
      return individual_year_;
    case RelationshipField::kPriorRelationship:
      return prior_relationship_;
    case RelationshipField::kLookupFlow:
      return lookup_flow_;
  }
  // A field with no case above falls back to the relationship selector.
  return selector_;
}

// Checks the control that is losing focus. True lets the focus go, and false makes eventFilter
// bring it back. Controls without a check always answer true.
bool RelationshipPanel::RunFieldValidator(QObject* control) {
  // An editable list takes the focus in its own text box.
  for (QComboBox* list : {rate_days_, exceedance_}) {
    // The inner line edit of an editable list stands for the list itself in the checks below.
    if (control == list->lineEdit()) control = list;
  }
  // A bad day count is only reported in the status bar; the focus is let go either way.
  if (control == duration_days_) {
    if (auto message = CheckDurationDays(duration_days_->text())) emit StatusMessage(*message, true);
    return true;
  }
  for (QLineEdit* limit : season_limit_) {
    if (control != limit) continue;
    // A date that can be formatted is rewritten in its formatted form, and any other text is left
    // as typed. The focus is let go in both cases.
    if (auto formatted = FormattedSeasonDate(limit->text())) limit->setText(*formatted);
    return true;
  }
  // The typed value is checked and, if accepted, added to the list when it is new.
  if (control == rate_days_) return AcceptTypedListValue(*rate_days_, CheckRateOfChangeDays(rate_days_->currentText()));
  if (control == exceedance_)
    return AcceptTypedListValue(*exceedance_, CheckExceedancePercent(exceedance_->currentText()));
  for (QLineEdit* year : water_year_range_) {
    if (control != year) continue;
    // Both ends of the range and the relationship name are passed, so whichever box is left is
    // checked against the other.
    const auto message = CheckWaterYearRangeBox(year->text(), water_year_range_[0]->text(),
                                                water_year_range_[1]->text(), selector_->currentText());
    if (!message) return true;
    checking_ = true;
    ShowWarning(this, *message);
    checking_ = false;
    return false;
  }
  return true;
}

// Shows `problem` and keeps the focus when there is one. Otherwise it selects the typed text in
// the list, adding it first when no item matches it.
bool RelationshipPanel::AcceptTypedListValue(QComboBox& list, const std::optional<QString>& problem) {
  if (problem) {
    checking_ = true;
    ShowWarning(this, *problem);
    checking_ = false;
    return false;
  }
  const QString typed = list.currentText();
  int index = list.findText(typed);
  // For example, typing "45" into the rate-of-change days appends "45" after "30" and selects it,
  // while typing "14" selects the existing item.
  if (index < 0) {
    list.addItem(typed);
    index = list.count() - 1;
  }
  list.setCurrentIndex(index);
  return true;
}

}  // namespace quor::ui
