// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's controls and the rules that tie them together; relationship_panel_fields.cpp moves the
// values between the controls and the relationship.
#include "editor/ui/relationship_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ui/star_label.h"
#include "engine/core/enumerations.h"

namespace quor::ui {

namespace {

// The keys each kind of box lets through; other keys are dropped as they are typed.
const QString kDigits = QStringLiteral("[0-9]*");
const QString kSignedDecimal = QStringLiteral("[0-9-]*\\.?[0-9-]*");
const QString kMonthDay = QStringLiteral("[0-9]*/?[0-9]*");

// Name of the dynamic property on which each option button carries its stored value; CheckedOption
// and CheckOption read it back by this same name.
constexpr const char* kOptionValue = "optionValue";

// Builds a named line edit. An empty `keys` sets no validator, so anything can be typed; a width
// of 0 or less sets no maximum width. The validator is parented to the edit, so it goes when the
// edit goes.
QLineEdit* NewEdit(const QString& name, const QString& text, const QString& keys, int width = 70) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  if (!keys.isEmpty()) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(keys), edit));
  if (width > 0) edit->setMaximumWidth(width);
  return edit;
}

QCheckBox* NewCheck(const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  return box;
}

// Option buttons in a row, each carrying its stored value (ids would not do: -1 is "no id" to a group).
QWidget* NewOptions(QButtonGroup*& group, const QString& name, const QStringList& captions, const QList<int>& values,
                    QWidget* owner, bool vertical = false) {
  // The group is parented to `owner` rather than to the row, so it lives as long as the panel.
  group = new QButtonGroup(owner);
  auto* row = new QWidget;
  // A vertical layout is used for long captions that would not fit side by side, such as the
  // hypothesis choices.
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(row)) : new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < captions.size(); ++i) {
    auto* option = new QRadioButton(captions.at(i));
    // Object names number the buttons from zero, e.g. optRateCalcType(0) to optRateCalcType(2).
    // `values` must hold at least as many entries as `captions`, because values.at(i) is read for
    // each caption.
    option->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    option->setProperty(kOptionValue, values.at(i));
    group->addButton(option);
    layout->addWidget(option);
  }
  // Only horizontal rows get a trailing stretch, which keeps the buttons packed to the left.
  if (!vertical) layout->addStretch();
  return row;
}

// Fills a compute list whose items carry duration compute types as their data. Callers read the
// selection through currentData(), so the item order can differ from the enum order.
QComboBox* NewComputeList(const QString& name, const QStringList& captions) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  // The captions must follow this order (minimum, median, maximum, user defined, mean). More than
  // five captions would make types.at() throw.
  const std::array<enuDurCompTypes, 5> types{dcMinimum, dcmedian, dcMaximum, dcUserDefined, dcMean};
  for (int i = 0; i < captions.size(); ++i) list->addItem(captions.at(i), static_cast<int>(types.at(i)));
  return list;
}

// Lays widgets out left to right with no margins. The trailing stretch keeps them at their natural
// widths against the left edge.
QWidget* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  layout->addStretch();
  return row;
}

QLabel* Caption(const QString& text) { return new QLabel(text); }

}  // namespace

// Reads the property set by NewOptions from the checked button, not the button's id. A group with
// nothing checked yields no value, and the Store methods then keep the relationship's own setting.
std::optional<int> CheckedOption(const QButtonGroup& group) {
  const QAbstractButton* option = group.checkedButton();
  if (option == nullptr) return std::nullopt;
  return option->property(kOptionValue).toInt();
}

void CheckOption(QButtonGroup& group, int value) {
  // An exclusive group will not let setChecked(false) clear its checked button. Exclusivity is
  // therefore lifted while every button is set. For example, value 7 in a group holding 0 and 1
  // leaves both unchecked, which an exclusive group would refuse.
  group.setExclusive(false);
  for (QAbstractButton* option : group.buttons()) option->setChecked(option->property(kOptionValue).toInt() == value);
  group.setExclusive(true);
}

// Builds two equal-width columns under the header. It then wires the controls to each other and
// brings the enabled states, captions and stars into line with the defaults.
RelationshipPanel::RelationshipPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("RelationshipPanel");
  auto* left = new QVBoxLayout;
  left->addWidget(BuildStatisticalQueries());
  left->addWidget(BuildTimeSeriesSpec());
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(BuildGeographicalQueries());
  right->addWidget(BuildOptions());
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  // Installing this layout on the panel reparents every built widget to the panel.
  // ConnectStateFollowers relies on that, because its findChildren call finds only children of the
  // panel.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildHeader());
  layout->addLayout(columns, 1);
  // Must come after every control exists, since it connects to them and installs the event filter
  // on each line edit present at this point.
  ConnectStateFollowers();
  // Starts with every star empty, because nothing fills them until a relationship is shown.
  SetConfidence(0);
  UpdateEnabledStates();
  UpdateCaptions();
}

QWidget* RelationshipPanel::BuildHeader() {
  selector_ = new QComboBox;
  selector_->setObjectName("cmbCriterionSelector");
  selector_->setMinimumWidth(320);
  // No validator and no maximum width, so the description takes the whole row of the form.
  description_ = NewEdit("txtCriterionDescription", {}, {}, 0);
  auto* header = new QWidget;
  auto* form = new QFormLayout(header);
  form->setContentsMargins(0, 0, 0, 0);
  auto* name_label = Caption(QStringLiteral("&Relationship name:"));
  name_label->setBuddy(selector_);
  form->addRow(name_label, selector_);
  auto* description_label = Caption(QStringLiteral("&Description:"));
  description_label->setBuddy(description_);
  form->addRow(description_label, description_);
  return header;
}

QGroupBox* RelationshipPanel::BuildStatisticalQueries() {
  auto* group = new QGroupBox(QStringLiteral("Statistical queries"));
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(BuildSeasonRow());
  layout->addWidget(BuildDurationRows());
  layout->addWidget(BuildRateOfChangeRows());
  return group;
}

QWidget* RelationshipPanel::BuildSeasonRow() {
  season_ = NewCheck("cbSeasonWanted", QStringLiteral("&Season"));
  // The default dates show the m/d form; ShowRelationship replaces them with the relationship's
  // own limits.
  season_limit_[0] = NewEdit("txtSeasonLimit(1)", QStringLiteral("08/15"), kMonthDay, 60);
  season_limit_[0]->setToolTip(QStringLiteral("beginning (month and day) of the annual data to analyze"));
  season_limit_[1] = NewEdit("txtSeasonLimit(2)", QStringLiteral("10/15"), kMonthDay, 60);
  season_limit_[1]->setToolTip(QStringLiteral("ending (month and day) of the annual data to analyze"));
  return Row({season_, Caption(QStringLiteral("From:")), season_limit_[0], Caption(QStringLiteral("(m/d)")),
              Caption(QStringLiteral("To:")), season_limit_[1], Caption(QStringLiteral("(m/d)"))});
}

QWidget* RelationshipPanel::BuildDurationRows() {
  duration_ = NewCheck("cbStatisticalQueryWanted(1)", QStringLiteral("&Duration of"));
  duration_days_ = NewEdit("txtDuration", QStringLiteral("21"), kDigits, 50);
  duration_days_->setToolTip(QStringLiteral("number of days the region was inundated"));
  // The first list chooses how each duration is summarised; the second chooses which of those
  // computed values is selected. Each has a percent box beside it that is enabled only when "User
  // Defined" is chosen.
  duration_compute_[0] = NewComputeList("cmbDuration", {"Minimums", "Medians", "Maximums", "User Defined %s", "Means"});
  duration_compute_[1] =
      NewComputeList("cmbDurationValues", {"Minimum", "Median", "Maximum", "User Defined %", "Mean"});
  for (int i = 0; i < 2; ++i) {
    duration_user_defined_[static_cast<std::size_t>(i)] =
        NewEdit(QStringLiteral("txtDurationUserDef(%1)").arg(i), QStringLiteral("12.3456"), kSignedDecimal);
  }
  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  // The checkbox row spans the three grid columns above the two compute rows.
  grid->addWidget(Row({duration_, duration_days_, Caption(QStringLiteral("days"))}), 0, 0, 1, 3);
  grid->addWidget(Caption(QStringLiteral("For each duration, compute:")), 1, 0);
  grid->addWidget(duration_compute_[0], 1, 1);
  grid->addWidget(duration_user_defined_[0], 1, 2);
  grid->addWidget(Caption(QStringLiteral("From computed values, select the:")), 2, 0);
  grid->addWidget(duration_compute_[1], 2, 1);
  grid->addWidget(duration_user_defined_[1], 2, 2);
  // Stretching the otherwise empty fourth column keeps the three used columns at their natural
  // widths.
  grid->setColumnStretch(3, 1);
  return rows;
}

QWidget* RelationshipPanel::BuildRateOfChangeRows() {
  rate_of_change_ = NewCheck("cbStatisticalQueryWanted(2)", QStringLiteral("&Rate of change:"));
  // The rate value has no key filter; RunFieldValidator does not check it either, so only the
  // whole-entry check in ValidateRelationship looks at it.
  rate_value_ = NewEdit("txtRateOfChangeValue", QStringLiteral(".08"), {}, 60);
  rate_value_->setToolTip(QStringLiteral("rate of flood stage recession to use in the analysis"));
  rate_units_ = Caption(QStringLiteral("cfs per"));
  rate_units_->setObjectName("lblRateParm");
  rate_days_ = new QComboBox;
  rate_days_->setObjectName("cmbRateOfChangeDays");
  // Editable so that a day count not in the list can be typed; AcceptTypedListValue adds such a
  // value to the list once it passes its check.
  rate_days_->setEditable(true);
  rate_days_->addItems({"2", "3", "4", "5", "6", "7", "10", "14", "21", "30"});
  rate_days_->setToolTip(QStringLiteral("number of days for flood stage recession to use in the analysis"));
  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Row({rate_of_change_, rate_value_, rate_units_, rate_days_, Caption(QStringLiteral("days"))}));
  // Both groups are enabled and disabled together with the rate-of-change box by
  // UpdateEnabledStates.
  layout->addWidget(NewOptions(rate_calc_type_, "optRateCalcType", {"Rising", "Falling", "Absolute"},
                               {rtRising, rtFalling, rtAbsoluteValue}, this));
  layout->addWidget(NewOptions(rate_param_, "optRateParam", {"Stage", "Flow"}, {psUseStage, psUseFlow}, this));
  return rows;
}

QGroupBox* RelationshipPanel::BuildTimeSeriesSpec() {
  auto* group = new QGroupBox(QStringLiteral("Water years and frequency"));
  auto* layout = new QVBoxLayout(group);
  // Value 0 stands for frequency and 1 for duration. ShowTimeSeriesSpec and StoreTimeSeriesSpec
  // map the spec's frequency flag onto these two values.
  layout->addWidget(NewOptions(analysis_type_, "optTSanalysisType", {"Flow frequency", "Flow duration"}, {0, 1}, this));
  layout->addWidget(BuildExceedanceRow());
  layout->addWidget(BuildWaterYearRows());
  layout->addWidget(BuildOtherQueries());
  // Built last but stored at index 4: indexes 0 to 3 belong to the exceedance box and the three
  // water-year boxes, which are created in the rows added above.
  time_series_spec_[4] = NewCheck("cbTimeSeriesSpec(4)", QStringLiteral("Reverse &lookup for"));
  lookup_flow_ = NewEdit("txtLookupFlow", {}, kSignedDecimal);
  lookup_units_ = Caption(QStringLiteral("cfs"));
  lookup_units_->setObjectName("lblLookupUnits");
  layout->addWidget(Row({time_series_spec_[4], lookup_flow_, lookup_units_}));
  return group;
}

QWidget* RelationshipPanel::BuildExceedanceRow() {
  // The box has no caption of its own. Its text is the separate label exceedance_caption_, which
  // UpdateCaptions rewrites when the analysis type or the percent changes.
  time_series_spec_[0] = NewCheck("cbTimeSeriesSpec(0)", {});
  exceedance_ = new QComboBox;
  exceedance_->setObjectName("cmbExceedancePct");
  exceedance_->setEditable(true);
  exceedance_->addItems({"10", "25", "33.33", "50", "76.92"});
  exceedance_->setCurrentText(QStringLiteral("25"));
  exceedance_->setToolTip(QStringLiteral("exceedence probability to use"));
  // Starts empty; UpdateCaptions fills it in the constructor and again whenever its inputs change.
  exceedance_caption_ = Caption({});
  exceedance_caption_->setObjectName("lblExYear");
  exceedance_caption_->setBuddy(time_series_spec_[0]);
  // Clicking the caption checks the box, as clicking a box's own caption would.
  exceedance_caption_->installEventFilter(this);
  return Row({time_series_spec_[0], exceedance_, exceedance_caption_});
}

QWidget* RelationshipPanel::BuildWaterYearRows() {
  time_series_spec_[1] = NewCheck("cbTimeSeriesSpec(1)", QStringLiteral("&Water year range"));
  water_year_range_[0] = NewEdit("txtTsWyRange(0)", QStringLiteral("1932"), kDigits, 50);
  water_year_range_[1] = NewEdit("txtTsWyRange(1)", QStringLiteral("1954"), kDigits, 50);
  time_series_spec_[2] = NewCheck("cbTimeSeriesSpec(2)", QStringLiteral("&Individual water year"));
  individual_year_ = NewEdit("txtTsWyIndividual", QStringLiteral("1977"), kDigits, 50);
  time_series_spec_[3] = NewCheck("cbTimeSeriesSpec(3)", QStringLiteral("&Relationship-defined water year"));
  prior_relationship_ = new QComboBox;
  prior_relationship_->setObjectName("cmbPriorCrit");
  prior_relationship_->setMinimumWidth(180);
  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      Row({time_series_spec_[1], water_year_range_[0], Caption(QStringLiteral("to")), water_year_range_[1]}));
  layout->addWidget(Row({time_series_spec_[2], individual_year_}));
  layout->addWidget(Row({time_series_spec_[3], prior_relationship_}));
  return rows;
}

QGroupBox* RelationshipPanel::BuildOtherQueries() {
  auto* group = new QGroupBox(QStringLiteral("Other queries (nonstandard)"));
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(NewOptions(duration_calc_type_, "optDurType",
                               {"Average low", "Average high", "Sustained low", "Sustained high"},
                               {dtAverageLow, dtAverageHigh, dtSustainedLow, dtSustainedHigh}, this));
  return group;
}

QGroupBox* RelationshipPanel::BuildGeographicalQueries() {
  auto* group = new QGroupBox(QStringLiteral("Geographical queries"));
  auto* grid = new QGridLayout(group);
  // Creates all kTagRows rows up front; RefreshCriterionTags hides the rows beyond the
  // relationship's tag count.
  for (int row = 0; row < kTagRows; ++row) {
    const auto i = static_cast<std::size_t>(row);
    tag_names_[i] = NewEdit(QStringLiteral("txtTag(%1)").arg(row), {}, {}, 140);
    // Tag names come from the relationship and are only shown; StoreFormFields writes back the
    // descriptions alone.
    tag_names_[i]->setReadOnly(true);
    tag_descriptions_[i] = NewEdit(QStringLiteral("txtTagLabel(%1)").arg(row), {}, {}, 0);
    tag_descriptions_[i]->setPlaceholderText(QStringLiteral("Assign valid values"));
    tag_dots_[i] = new QPushButton(QStringLiteral("..."));
    tag_dots_[i]->setObjectName(QStringLiteral("cmdDots(%1)").arg(row));
    tag_dots_[i]->setMaximumWidth(30);
    // The row is captured by value, so each button reports its own row index when clicked.
    connect(tag_dots_[i], &QPushButton::clicked, this, [this, row] { emit DescriptionRequested(row); });
    grid->addWidget(tag_names_[i], row, 0);
    grid->addWidget(tag_descriptions_[i], row, 1);
    grid->addWidget(tag_dots_[i], row, 2);
  }
  return group;
}

QGroupBox* RelationshipPanel::BuildOptions() {
  auto* group = new QGroupBox(QStringLiteral("Options"));
  auto* layout = new QVBoxLayout(group);
  options_[0] = NewCheck("cbOptions(0)", QStringLiteral("&Write computation arrays"));
  // The caption is left empty here; UpdateCaptions chooses it according to whether reverse lookup
  // is checked.
  options_[1] = NewCheck("cbOptions(1)", {});
  options_[1]->setToolTip(QStringLiteral("Enables hypothesis tracking"));
  curve_ = new QPushButton(QStringLiteral("Curve"));
  curve_->setObjectName("cmdHypoCurveEdit");
  connect(curve_, &QPushButton::clicked, this, &RelationshipPanel::CurveRequested);
  layout->addWidget(options_[0]);
  layout->addWidget(options_[1]);
  auto* hypothesis = NewOptions(hypothesis_, "optHypoTrackValue",
                                {"Added flow enhances health", "Added flow diminishes ecosystem health",
                                 "Added flow affects health according to table of values"},
                                {ecoHealthEnhance, ecoHealthDegrade, ecoHealthUseCurve}, this, true);
  // Indents the hypothesis choices under the checkbox that enables them.
  hypothesis->layout()->setContentsMargins(20, 0, 0, 0);
  layout->addWidget(hypothesis);
  // The empty caption in front of the button keeps the Row helper's left-packed layout for a
  // single button.
  layout->addWidget(Row({Caption({}), curve_}));
  layout->addWidget(BuildConfidenceRows());
  return group;
}

// The stars go on a line of their own below the index boxes, so that the caption keeps its full width
// whatever the window's width.
QWidget* RelationshipPanel::BuildConfidenceRows() {
  options_[2] = NewCheck("cbOptions(2)", QStringLiteral("&Confidence tracking:"));
  options_[2]->setToolTip(QStringLiteral("Enables confidence tracking"));
  auto* indexes = new QWidget;
  auto* index_layout = new QHBoxLayout(indexes);
  index_layout->setContentsMargins(0, 0, 0, 0);
  index_layout->addWidget(options_[2]);
  // One box per index, captioned A, B, C, ... by adding i to 'A'. UpdateIndexes matches these
  // captions against the relationship's selected-index string.
  for (int i = 0; i < kIndexBoxes; ++i) {
    auto* box = NewCheck(QStringLiteral("cbIndex(%1)").arg(i), QString(QChar('A' + i)));
    indexes_[static_cast<std::size_t>(i)] = box;
    index_layout->addWidget(box);
  }
  index_descriptions_ = new QPushButton(QStringLiteral("Index"));
  index_descriptions_->setObjectName("cmdConfDescriptions");
  connect(index_descriptions_, &QPushButton::clicked, this, &RelationshipPanel::IndexesRequested);
  index_layout->addWidget(index_descriptions_);
  index_layout->addStretch();

  auto* stars = new QWidget;
  auto* star_layout = new QHBoxLayout(stars);
  star_layout->setContentsMargins(20, 0, 0, 0);
  // Stars are numbered from 1 and stored at star - 1, so star n filled means a confidence of at
  // least n.
  for (int star = 1; star <= kStars; ++star) {
    auto* label = new StarLabel;
    label->setObjectName(QStringLiteral("lblStar(%1)").arg(star));
    // Every star routes to ClickStar with its own number, captured by value.
    connect(label, &StarLabel::Clicked, this, [this, star] { ClickStar(star); });
    stars_[static_cast<std::size_t>(star - 1)] = label;
    star_layout->addWidget(label);
  }
  eco_health_ = Caption(QStringLiteral("eco-health"));
  star_layout->addWidget(eco_health_);
  star_layout->addStretch();

  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(indexes);
  layout->addWidget(stars);
  return rows;
}

// Wires each enabling checkbox to UpdateEnabledStates. Checking a water-year box also clears the
// other two, and edits and editable lists get the focus filter that selects text on entry and
// checks values on exit.
void RelationshipPanel::ConnectStateFollowers() {
  // The exceedance and water-year boxes are not in this list, because the loop below gives them
  // their own handler.
  for (QCheckBox* box : {season_, duration_, rate_of_change_, options_[1], options_[2]}) {
    connect(box, &QCheckBox::toggled, this, &RelationshipPanel::UpdateEnabledStates);
  }
  for (int box = 0; box < 5; ++box) {
    connect(time_series_spec_[static_cast<std::size_t>(box)], &QCheckBox::toggled, this, [this, box](bool on) {
      // Boxes 1 to 3 act like options that may all be off. Checking one unchecks the others, which
      // fire toggled(false) and only refresh states. Unchecking a box clears nothing.
      if (on && box >= 1 && box <= 3) CheckOnlyWaterYearBox(box);
      UpdateEnabledStates();
      UpdateCaptions();
    });
  }
  // Changing a compute list enables or disables its user-defined percent box.
  for (QComboBox* list : duration_compute_) {
    connect(list, &QComboBox::currentIndexChanged, this, &RelationshipPanel::UpdateEnabledStates);
  }
  connect(analysis_type_, &QButtonGroup::buttonToggled, this, &RelationshipPanel::UpdateCaptions);
  // The unit captions depend on both stage/flow and SI, so the SI choice last given to
  // ShowUnitLabels is reused.
  connect(rate_param_, &QButtonGroup::buttonToggled, this, [this] { ShowUnitLabels(si_); });
  connect(exceedance_, &QComboBox::currentTextChanged, this, &RelationshipPanel::UpdateCaptions);
  // Catches the line edits inside the two editable lists as well, which is why RunFieldValidator
  // maps those inner edits back to their lists.
  for (QWidget* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
  // The lists themselves are filtered as well, so a focus change on the list widget also reaches
  // the same validator.
  for (QComboBox* list : {rate_days_, exceedance_}) list->installEventFilter(this);
}

// Unchecks every water-year box except `box`, so that at most one of boxes 1 to 3 stays checked.
void RelationshipPanel::CheckOnlyWaterYearBox(int box) {
  for (int other = 1; other <= 3; ++other) {
    if (other != box) time_series_spec_[static_cast<std::size_t>(other)]->setChecked(false);
  }
}

// Recomputes every dependent control from the checkboxes and lists; it reads the controls only, so
// it can run at any time.
void RelationshipPanel::UpdateEnabledStates() {
  for (QLineEdit* edit : season_limit_) edit->setEnabled(season_->isChecked());
  const bool duration = duration_->isChecked();
  duration_days_->setEnabled(duration);
  for (std::size_t i = 0; i < 2; ++i) {
    duration_compute_[i]->setEnabled(duration);
    // The percent box needs both conditions, e.g. duration checked with "Medians" chosen leaves it
    // disabled, and "User Defined %s" enables it.
    duration_user_defined_[i]->setEnabled(duration && duration_compute_[i]->currentData().toInt() == dcUserDefined);
  }
  const bool rate = rate_of_change_->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(rate_value_), static_cast<QWidget*>(rate_days_)}) {
    control->setEnabled(rate);
  }
  // The radio buttons are disabled one by one because a QButtonGroup is not a widget and cannot be
  // disabled as a whole.
  for (QAbstractButton* option : rate_calc_type_->buttons() + rate_param_->buttons()) option->setEnabled(rate);
  exceedance_->setEnabled(time_series_spec_[0]->isChecked());
  for (QLineEdit* edit : water_year_range_) edit->setEnabled(time_series_spec_[1]->isChecked());
  individual_year_->setEnabled(time_series_spec_[2]->isChecked());
  prior_relationship_->setEnabled(time_series_spec_[3]->isChecked());
  lookup_flow_->setEnabled(time_series_spec_[4]->isChecked());
  const bool hypothesis = options_[1]->isChecked();
  for (QAbstractButton* option : hypothesis_->buttons()) option->setEnabled(hypothesis);
  curve_->setEnabled(hypothesis);
  const bool confidence = options_[2]->isChecked();
  for (QCheckBox* box : indexes_) box->setEnabled(confidence);
  for (StarLabel* star : stars_) star->setEnabled(confidence);
  index_descriptions_->setEnabled(confidence);
}

void RelationshipPanel::UpdateCaptions() {
  // The second argument is true unless "Flow duration" is checked, so a group with no option
  // checked is captioned as frequency.
  exceedance_caption_->setText(ExceedanceCaption(exceedance_->currentText(), CheckedOption(*analysis_type_) != 1));
  // The caption follows the reverse-lookup box, which is why the time-series toggle handler also
  // calls this method.
  options_[1]->setText(time_series_spec_[4]->isChecked()
                           ? QStringLiteral("&Hypothesis tracking - increased %X will")
                           : QStringLiteral("&Hypothesis tracking - increased flow will"));
}

void RelationshipPanel::ShowUnitLabels(bool si) {
  // Kept so that a later stage/flow toggle can rebuild the captions without the caller passing the
  // SI choice again.
  si_ = si;
  // The four cases: SI stage gives "m per", SI flow "cms per", otherwise "feet per" or "cfs per".
  // An unchecked group counts as flow.
  const bool stage = CheckedOption(*rate_param_) == psUseStage;
  if (si) {
    rate_units_->setText(stage ? QStringLiteral("m per") : QStringLiteral("cms per"));
  } else {
    rate_units_->setText(stage ? QStringLiteral("feet per") : QStringLiteral("cfs per"));
  }
  lookup_units_->setText(si ? QStringLiteral("cms") : QStringLiteral("cfs"));
}

// Fills stars 1 through `confidence` and empties the rest, e.g. 3 fills stars 1 to 3 and leaves 4
// and 5 empty. A value of 0 or less empties all of them, and one above kStars fills all of them.
void RelationshipPanel::SetConfidence(int confidence) {
  for (int star = 1; star <= kStars; ++star) stars_[static_cast<std::size_t>(star - 1)]->SetFilled(star <= confidence);
}

// Returns the number of the highest filled star, scanning down from the top, or 0 when none is
// filled.
int RelationshipPanel::Confidence() const {
  for (int star = kStars; star >= 1; --star) {
    if (stars_[static_cast<std::size_t>(star - 1)]->Filled()) return star;
  }
  return 0;
}

bool RelationshipPanel::LookupChecked() const { return time_series_spec_[4]->isChecked(); }

// Clicking a star sets the confidence to that star, and clicking the current top star again lowers
// it by one. For example, at confidence 3, clicking star 3 gives 2 and clicking star 4 gives 4.
void RelationshipPanel::ClickStar(int star) { SetConfidence(Confidence() == star ? star - 1 : star); }

// Handles three things: clicks on the exceedance caption, text selection when an edit gains focus,
// and value checks when a control loses focus.
bool RelationshipPanel::eventFilter(QObject* watched, QEvent* event) {
  // The press is consumed so the label does nothing further with it; checking the box then enables
  // the exceedance list through toggled.
  if (watched == exceedance_caption_ && event->type() == QEvent::MouseButtonPress) {
    time_series_spec_[0]->setChecked(true);
    return true;
  }
  if (event->type() == QEvent::FocusIn) {
    // Deferred to the next event-loop pass, so the selection is made after the edit has finished
    // handling the focus change and any click that caused it.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  }
  if (event->type() == QEvent::FocusOut) {
    // The cast is valid because the type was tested as FocusOut just above.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus taken by another window (a message box among them) is no leaving of the control.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !checking_ &&
        !RunFieldValidator(watched)) {
      // The focus is returned later rather than at once, because this runs during a focus change
      // that would override an immediate setFocus.
      if (auto* widget = qobject_cast<QWidget*>(watched))
        QTimer::singleShot(0, widget, [widget] { widget->setFocus(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quor::ui
