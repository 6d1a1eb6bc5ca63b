/*
 * Holds one relationship's settings and moves them to and from XML. The seasonal limits, the two
 * statistical-query switches, the duration and rate-of-change settings and the time-series spec
 * are kept in fields. The options (three flag attributes, the eco-health option, the hypothesis
 * curve, the confidence and the selected indexes) live in a private pugixml document that is
 * copied whole on load, clone and save. SetFromXML reads a "Criterion" element whose required
 * parts raise when missing or malformed, and AsXML writes the same layout back. Two-entry fields
 * are indexed from 1 for seasonal limits and query switches and from 0 for the duration's compute
 * types, all checked by PairIndex.
 */
#include "engine/model/criterion.h"

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/core/number_format.h"
#include "engine/core/text_case.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// The order is what Options and SetOptions index: 0 is WriteCompArray, 1 TrackHypotheses, 2
// TrackConfidence.
constexpr const char* kOptionAttributes[] = {"WriteCompArray", "TrackHypotheses", "TrackConfidence"};
// Created empty by the constructor, so that the const readers, which use child() rather than
// OptionsChild, find each one.
constexpr const char* kOptionChildren[] = {"EcoHealthOption", "HypoCurve", "Confidence", "IndexesSelected"};

// Index `index` of a `low`-based two-entry field; any other index is out of range.
std::size_t PairIndex(int index, int low) {
  // For a field starting at 1, index 2 gives slot 1 and index 0 raises.
  if (index != low && index != low + 1) Raise(ErrorId::SubscriptOutOfRange);
  return static_cast<std::size_t>(index - low);
}

// Line breaks of a description are CR LF; a bare LF (a file written elsewhere) becomes one.
std::string EveryLineFeedAsCrLf(std::string_view text) {
  std::string result;
  for (char c : text) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" is kept as it is, so a description that is loaded
    // and saved again does not collect extra CRs.
    if (c == '\n' && (result.empty() || result.back() != '\r')) result += '\r';
    result += c;
  }
  return result;
}

void AppendCheckedAttribute(pugi::xml_node element, bool checked) {
  element.append_attribute("Checked") = std::string(BoolText(checked)).c_str();
}

// The text of a field that may hold a number; a number outside [lowest, highest] is refused, naming the
// field and what it expects. Other texts are left to the evaluation, as they always were.
std::string BoundedNumberText(pugi::xml_node element, double lowest, double highest, std::string_view expected) {
  std::string text = ElementText(element);
  // Non-numeric text is passed on unchecked; numeric text that CheckedNumber cannot convert raises
  // like an out-of-range value, and so does "150" against the range 0 to 100.
  if (IsNumeric(text)) {
    const std::optional<double> value = CheckedNumber(text);
    if (!(value && *value >= lowest && *value <= highest)) {
      Raise(ErrorId::XmlNumberRange, text, FieldPlace(element), expected);
    }
  }
  return text;
}

std::string WaterYearText(pugi::xml_node parent, const char* name) {
  // Required child; "0" or "10000" raises, "2005" passes.
  return BoundedNumberText(RequiredChild(parent, name), 1, 9999, "a water year from 1 to 9999");
}

bool CheckedAttribute(pugi::xml_node element) {
  return BooleanFromField(RequiredAttributeText(element, "Checked"), FieldPlace(element, "Checked"));
}

// The older one-value duration statistic as the pair of compute types it stands for.
bool ComputeTypesOfCalcType(std::int32_t calc_type, std::array<enuDurCompTypes, 2>& types) {
  // The older single "Type" is split into the first and second compute types, so an average low
  // becomes mean then minimum.
  switch (calc_type) {
    case dtAverageLow:
      types = {dcMean, dcMinimum};
      return true;
    case dtAverageHigh:
      types = {dcMean, dcMaximum};
      return true;
    case dtSustainedLow:
      types = {dcMaximum, dcMinimum};
      return true;
    case dtSustainedHigh:
      types = {dcMinimum, dcMaximum};
      return true;
    // For an unknown type the pair keeps its earlier content, and ReadDuration does not look at
    // the result.
    default:
      return false;
  }
}

std::int32_t LongChildField(pugi::xml_node parent, const char* name) {
  const pugi::xml_node child = RequiredChild(parent, name);
  // The field's place goes into the error, so a bad number names the element it came from.
  return LongFromField(ElementText(child), FieldPlace(child));
}

}  // namespace

// The flag attributes are absent until Initialize or SetOptions writes them; Options reads a
// missing one as false.
Criterion::Criterion() {
  pugi::xml_node options = options_.append_child("Options");
  for (const char* child : kOptionChildren) options.append_child(child);
}

// Leaves the id, name, geographical tags, EcoHealthOption text, DurCalcType and the duration's
// user-defined values as they were.
void Criterion::Initialize() {
  description_.clear();
  seasonal_limit_wanted_ = false;
  seasonal_limits_ = {};
  statistical_query_wanted_ = {};
  duration_.DurationOfInundation = 0.0F;
  duration_.DurComputeType = {dcNone, dcNone};
  rate_of_change_ = {};
  time_series_spec_ = {};
  for (const char* attribute : kOptionAttributes) SetAttribute(OptionsElement(), attribute, BoolText(false));
  // Empties the curve points but keeps the HypoCurve element.
  HypoCurve().remove_children();
  SetElementText(OptionsChild("Confidence"), "1");
  SetElementText(OptionsChild("IndexesSelected"), "");
}

// Copies every setting but the id and name, which keep the new object's defaults.
std::shared_ptr<Criterion> Criterion::Clone() const {
  auto copy = std::make_shared<Criterion>();
  copy->seasonal_limit_wanted_ = seasonal_limit_wanted_;
  // The limits go through their formatted text and are parsed again by SetMonthDay.
  copy->SetSeasonalLimit(1, SeasonalLimit(1));
  copy->SetSeasonalLimit(2, SeasonalLimit(2));
  copy->statistical_query_wanted_ = statistical_query_wanted_;
  copy->time_series_spec_.SetFrom(time_series_spec_);
  copy->duration_ = duration_;
  copy->rate_of_change_ = rate_of_change_;
  copy->description_ = description_;
  // Drops the four empty children built by the constructor so that the copy holds exactly the
  // original's Options element.
  copy->options_.reset();
  copy->options_.append_copy(OptionsElement());
  copy->geo_query_tags_ = GeoQueryTagsClone();
  return copy;
}

std::string Criterion::SeasonalLimit(int index) const { return SeasonalLimitMonthDay(index).Formatted(); }

void Criterion::SetSeasonalLimit(int index, std::string_view text) {
  seasonal_limits_[PairIndex(index, 1)].SetMonthDay(text);
}

const MonthDay& Criterion::SeasonalLimitMonthDay(int index) const { return seasonal_limits_[PairIndex(index, 1)]; }

// Index 1 is the duration of inundation and 2 the rate of change; the XML writer reaches the same
// slots as 0 and 1.
bool Criterion::StatisticalQueryWanted(int index) const { return statistical_query_wanted_[PairIndex(index, 1)]; }

void Criterion::SetStatisticalQueryWanted(int index, bool wanted) {
  statistical_query_wanted_[PairIndex(index, 1)] = wanted;
}

std::int32_t Criterion::DurationOfInundation() const {
  // Rounds half to even: 2.5 days gives 2 and 3.5 gives 4.
  return static_cast<std::int32_t>(RoundHalfEven(duration_.DurationOfInundation));
}

std::string Criterion::DurUserDefinedValue(int index) const {
  return SingleText(duration_.DurUserDefine[PairIndex(index, 0)]);
}

void Criterion::SetDurUserDefinedValue(int index, std::string_view text) {
  // Only the leading number of the text is kept, as a float.
  duration_.DurUserDefine[PairIndex(index, 0)] = static_cast<float>(LeadingNumber(text));
}

enuDurCompTypes Criterion::DurComputeType(int index) const { return duration_.DurComputeType[PairIndex(index, 0)]; }

void Criterion::SetDurComputeType(int index, enuDurCompTypes type) {
  duration_.DurComputeType[PairIndex(index, 0)] = type;
}

std::string Criterion::RateofChangeDays() const { return std::to_string(rate_of_change_.days); }

void Criterion::SetRateofChangeDays(std::string_view text) {
  // The field name is passed along for the error when the text has no usable whole number.
  rate_of_change_.days = WholeOfLeadingNumber<std::int32_t>(text, "RateOfChange/Days");
}

// Creates a missing child, so that setters work even when the loaded Options element lacked it.
pugi::xml_node Criterion::OptionsChild(const char* name) {
  pugi::xml_node options = OptionsElement();
  pugi::xml_node child = options.child(name);
  return child ? child : options.append_child(name);
}

bool Criterion::Options(int index) const {
  // Only 0 to 2 are valid; an attribute that is missing or not a boolean reads as false.
  if (index < 0 || index > 2) Raise(ErrorId::ObjectInvalidArgument);
  return BoolFromText(OptionsElement().attribute(kOptionAttributes[index]).value()).value_or(false);
}

void Criterion::SetOptions(int index, bool value) {
  if (index < 0 || index > 2) Raise(ErrorId::ObjectInvalidArgument);
  SetAttribute(OptionsElement(), kOptionAttributes[index], BoolText(value));
}

enuEcoHealthDelta Criterion::EcoHealthOption() const {
  // The leading number is truncated toward zero, so this reader refuses no text as a type
  // mismatch.
  return static_cast<enuEcoHealthDelta>(WholeOfLeadingNumber<std::int32_t>(
      ElementText(OptionsElement().child("EcoHealthOption")), "Options/EcoHealthOption", Rounding::kTowardZero));
}

void Criterion::SetEcoHealthOption(enuEcoHealthDelta option) {
  // Only enhance, degrade or the curve option can be set, each stored as its integer text.
  if (option == ecoHealthNoChange) Raise(ErrorId::InvalidArgument);
  SetElementText(OptionsChild("EcoHealthOption"), std::to_string(static_cast<int>(option)));
}

std::int16_t Criterion::Confidence() const {
  const std::string text = ElementText(OptionsElement().child("Confidence"));
  if (!IsNumeric(text)) Raise(ErrorId::TypeMismatch);
  // Non-numeric text raises TypeMismatch; a number beyond the 16-bit range, such as 40000, raises
  // Overflow.
  const std::optional<std::int16_t> value = CheckedWhole<std::int16_t>(LeadingNumber(text));
  if (!value) Raise(ErrorId::Overflow);
  return *value;
}

void Criterion::SetConfidence(std::int16_t confidence) {
  SetElementText(OptionsChild("Confidence"), std::to_string(confidence));
}

std::string Criterion::IndexesSelected() const {
  // Upper-cased both when read and when set, so labels loaded in lower case still come back in
  // upper case.
  return UpperCase(ElementText(OptionsElement().child("IndexesSelected")));
}

void Criterion::SetIndexesSelected(std::string_view labels) {
  SetElementText(OptionsChild("IndexesSelected"), UpperCase(labels));
}

// Non-const because a missing HypoCurve element is created here.
pugi::xml_node Criterion::HypoCurve() { return OptionsChild("HypoCurve"); }

void Criterion::GeoQueryTagsUpdate(const quor::GeoQueryTags& tags) {
  // A new container replaces the old one, so holders of the previous pointer keep the earlier set.
  auto replacement = std::make_shared<quor::GeoQueryTags>();
  for (const auto& tag : tags) replacement->Add(tag);
  geo_query_tags_ = std::move(replacement);
}

pugi::xml_node Criterion::AsXML(pugi::xml_node parent) const {
  // The layout matches what SetFromXML reads, so a saved relationship can be loaded again.
  pugi::xml_node element = parent.append_child("Criterion");
  element.append_attribute("ID") = id_;
  element.append_attribute("Name") = name_.c_str();
  AppendTextElement(element, "Description", description_);
  WriteStatisticalQueries(element.append_child("StatisticalQueries"));
  AppendLineBreak(element);
  pugi::xml_node tags = element.append_child("GeographicalQueriesTags");
  for (const auto& tag : *geo_query_tags_) {
    pugi::xml_node tag_element = tags.append_child("GeographicalQueriesTag");
    tag_element.append_attribute("ID") = tag->ID();
    tag_element.append_attribute("Name") = tag->Name().c_str();
    AppendTextElement(tag_element, "TagDescription", tag->TagDescription());
  }
  element.append_copy(OptionsElement());
  return element;
}

void Criterion::WriteStatisticalQueries(pugi::xml_node parent) const {
  pugi::xml_node seasonal = parent.append_child("Seasonal");
  AppendCheckedAttribute(seasonal, seasonal_limit_wanted_);
  AppendTextElement(seasonal, "From", SeasonalLimit(1));
  AppendTextElement(seasonal, "To", SeasonalLimit(2));

  pugi::xml_node duration = parent.append_child("DurationOfInundation");
  // Slot 0 is the duration switch and slot 1 the rate-of-change switch.
  AppendCheckedAttribute(duration, statistical_query_wanted_[0]);
  AppendTextElement(duration, "Days", SingleText(duration_.DurationOfInundation));
  // Always the newer pair of compute elements and never the older "Type", so a file in the older
  // form is converted when it is saved.
  const char* const compute_elements[] = {"ComputeType", "ComputeTypeValues"};
  for (int step = 0; step < 2; ++step) {
    pugi::xml_node compute = duration.append_child(compute_elements[step]);
    AppendTextElement(compute, "Type", std::to_string(static_cast<int>(DurComputeType(step))));
    AppendTextElement(compute, "UserDefinedValue", DurUserDefinedValue(step));
  }

  pugi::xml_node change = parent.append_child("RateOfChange");
  AppendCheckedAttribute(change, statistical_query_wanted_[1]);
  // Only stage gives "Z"; on reading, "Z" in either case gives stage and any other text gives
  // flow.
  AppendTextElement(change, "Param", rate_of_change_.param == psUseFlow ? "Q" : "Z");
  AppendTextElement(change, "Type", std::to_string(static_cast<int>(rate_of_change_.calc_type)));
  AppendTextElement(change, "Value", SingleText(rate_of_change_.value));
  AppendTextElement(change, "Days", RateofChangeDays());

  const quor::TimeSeriesSpec& spec = time_series_spec_;
  pugi::xml_node specs = parent.append_child("TimeSeriesSpecs");
  specs.append_attribute("Type") = static_cast<int>(spec.SpecType());
  specs.append_attribute("Lookup") = std::string(BoolText(spec.mblnLookup())).c_str();
  pugi::xml_node range = specs.append_child("WaterYearRange");
  AppendTextElement(range, "WaterYearFrom", spec.WaterYearFrom());
  AppendTextElement(range, "WaterYearTo", spec.WaterYearTo());
  AppendTextElement(specs, "WaterYearIndividual", spec.WaterYearIndividual());
  pugi::xml_node exceedance = AppendTextElement(specs, "ExceedanceFreqPct", spec.ExceedanceFreqPct());
  AppendCheckedAttribute(exceedance, spec.UseExceedanceFreqPct());
  // Written in any case, so that reading it back does not depend on its default of true.
  exceedance.append_attribute("IsFrequency") = std::string(BoolText(spec.ExceedanceIsFrequency())).c_str();
  AppendTextElement(specs, "PriorCritID", std::to_string(spec.PriorCriterionNumber()));
  AppendTextElement(specs, "LookupValue", spec.LookupValue());
}

void Criterion::SetFromXML(pugi::xml_node element) {
  // The ID is optional; without it the relationship keeps its current id.
  if (const pugi::xml_attribute id = element.attribute("ID")) {
    id_ = IntegerFromField(id.value(), FieldPlace(element, "ID"));
  }
  name_ = RequiredAttributeText(element, "Name");
  // Line breaks are made uniform as they are read.
  description_ = EveryLineFeedAsCrLf(RequiredChildText(element, "Description"));

  const pugi::xml_node queries = RequiredChild(element, "StatisticalQueries");
  const pugi::xml_node seasonal = RequiredChild(queries, "Seasonal");
  seasonal_limit_wanted_ = CheckedAttribute(seasonal);
  SetSeasonalLimit(1, RequiredChildText(seasonal, "From"));
  SetSeasonalLimit(2, RequiredChildText(seasonal, "To"));
  ReadDuration(RequiredChild(queries, "DurationOfInundation"));
  ReadRateOfChange(RequiredChild(queries, "RateOfChange"));
  ReadTimeSeriesSpec(RequiredChild(queries, "TimeSeriesSpecs"));
  // Not required: a missing element is an empty node and gives an empty set of tags.
  ReadGeoQueryTags(element.child("GeographicalQueriesTags"));

  const pugi::xml_node options = RequiredChild(element, "Options");
  // The file's Options replace the current ones as a whole; a child the file lacks stays absent
  // until a setter adds it through OptionsChild.
  options_.reset();
  options_.append_copy(options);
}

void Criterion::ReadDuration(pugi::xml_node element) {
  statistical_query_wanted_[0] = CheckedAttribute(element);
  // Cleared first, so the older form, which has no user-defined values, leaves both at 0.
  duration_.DurUserDefine = {0.0F, 0.0F};
  SetDurationOfInundation(LongChildField(element, "Days"));
  // The older form has a direct "Type" child; the newer one has two compute elements.
  if (element.child("Type")) {
    const std::int32_t calc_type = LongChildField(element, "Type");
    duration_.DurCalcType = static_cast<enuDurCalcTypes>(calc_type);
    ComputeTypesOfCalcType(calc_type, duration_.DurComputeType);
    return;
  }
  const char* const compute_elements[] = {"ComputeType", "ComputeTypeValues"};
  for (int step = 0; step < 2; ++step) {
    const pugi::xml_node compute = RequiredChild(element, compute_elements[step]);
    SetDurComputeType(step, static_cast<enuDurCompTypes>(LongChildField(compute, "Type")));
    SetDurUserDefinedValue(step, RequiredChildText(compute, "UserDefinedValue"));
  }
}

void Criterion::ReadRateOfChange(pugi::xml_node element) {
  statistical_query_wanted_[1] = CheckedAttribute(element);
  const std::string param = RequiredChildText(element, "Param");
  // Lower-case "z" is accepted as stage as well.
  rate_of_change_.param = UpperCase(param) == "Z" ? psUseStage : psUseFlow;
  rate_of_change_.calc_type = static_cast<enuRecCalcTypes>(LongChildField(element, "Type"));
  const pugi::xml_node value = RequiredChild(element, "Value");
  rate_of_change_.value = SingleFromField(ElementText(value), FieldPlace(value));
  SetRateofChangeDays(RequiredChildText(element, "Days"));
}

void Criterion::ReadTimeSeriesSpec(pugi::xml_node element) {
  quor::TimeSeriesSpec& spec = time_series_spec_;
  spec.SetSpecType(
      static_cast<enuTsSpecType>(LongFromField(RequiredAttributeText(element, "Type"), FieldPlace(element, "Type"))));
  // The Lookup attribute is optional and defaults to false.
  spec.SetmblnLookup(BooleanAttribute(element, "Lookup", false));
  const pugi::xml_node range = RequiredChild(element, "WaterYearRange");
  spec.SetWaterYearFrom(WaterYearText(range, "WaterYearFrom"));
  spec.SetWaterYearTo(WaterYearText(range, "WaterYearTo"));
  spec.SetWaterYearIndividual(WaterYearText(element, "WaterYearIndividual"));
  const pugi::xml_node exceedance = RequiredChild(element, "ExceedanceFreqPct");
  spec.SetUseExceedanceFreqPct(CheckedAttribute(exceedance));
  // IsFrequency is optional and defaults to true, so an element without it is a frequency request.
  spec.SetExceedanceIsFrequency(BooleanAttribute(exceedance, "IsFrequency", true));
  spec.SetExceedanceFreqPct(BoundedNumberText(exceedance, 0, 100, "a percentage from 0 to 100"));
  // A lookup is a kind of frequency request: without one it cannot stand.
  if (!spec.UseExceedanceFreqPct()) spec.SetmblnLookup(false);
  spec.SetPriorCriterionNumber(
      WholeOfLeadingNumber<std::int32_t>(RequiredChildText(element, "PriorCritID"), "TimeSeriesSpecs/PriorCritID"));
  const pugi::xml_node lookup = element.child("LookupValue");
  // A missing LookupValue is stored as "0".
  spec.SetLookupValue(lookup ? ElementText(lookup) : "0");
}

void Criterion::ReadGeoQueryTags(pugi::xml_node element) {
  auto tags = std::make_shared<quor::GeoQueryTags>();
  for (pugi::xml_node tag_element : element.children("GeographicalQueriesTag")) {
    auto tag = std::make_shared<GeoQueryTag>();
    // An element with a name only is a tag whose project identifier was never known.
    const bool has_id = std::distance(tag_element.attributes_begin(), tag_element.attributes_end()) > 1;
    if (has_id) {
      // Only then is the ID read; a tag written with its name alone keeps the new tag's default
      // ID.
      tag->SetID(IntegerFromField(tag_element.attribute("ID").value(), FieldPlace(tag_element, "ID")));
    }
    tag->SetName(tag_element.attribute("Name").value());
    tag->SetTagDescription(ElementText(tag_element.child("TagDescription")));
    // A tag with an empty name is dropped.
    if (!tag->Name().empty()) tags->Add(std::move(tag));
  }
  geo_query_tags_ = std::move(tags);
}

pugi::xml_node Criterion::OutputShellXML(pugi::xml_node parent) const {
  const quor::TimeSeriesSpec& spec = time_series_spec_;
  // Without a lookup the element is "TSrelationship"; a lookup gives "FQrelationship" when it is a
  // frequency, else "FDrelationship".
  const char* name = !spec.mblnLookup()             ? "TSrelationship"
                     : spec.ExceedanceIsFrequency() ? "FQrelationship"
                                                    : "FDrelationship";
  pugi::xml_node shell = parent.append_child(name);
  AppendTextElement(shell, "name", name_);
  AppendTextElement(shell, "description", description_);
  // The options go out with the shell so that the result carries the eco-health settings used.
  shell.append_copy(OptionsElement());
  AppendLineBreak(shell);
  return shell;
}

}  // namespace quor
