/*
 * Flattens the final results of a results document into one ResultRow per data set of each TS, FQ
 * or FD relationship. For each relationship it first looks up the reference data set's value, then
 * builds every row against it: the difference in units and a signed percent change, which on a
 * hypothesis curve comes from the stored delta percent and delta factor instead. Time-series rows
 * carry a flow in the document's units, while lookup rows carry a chance of exceedance in percent.
 */
#include "cli/result_rows.h"

#include <cmath>
#include <string_view>

#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"

namespace quor::cli {

namespace {

constexpr double kPercent = 100.0;

std::string HypothesisWords(std::string_view hypothesis) {
  if (hypothesis == "Pos") return "enhance";
  if (hypothesis == "Neg") return "degrade";
  if (hypothesis == "NC") return "no change";
  if (hypothesis == "n/a") return "not tracked";
  return "";
}

bool IsReference(pugi::xml_node data_set) {
  const std::string_view mark = data_set.attribute("reference").value();
  // "true" or any nonzero number marks the reference, so "1" counts and "0" does not.
  return mark == "true" || (IsNumeric(mark) && LeadingNumber(mark) != 0);
}

// A flow for a time-series relationship; the chance of exceeding the looked-up flow, in %, otherwise.
std::optional<float> ValueOf(pugi::xml_node data_set, bool lookup) {
  // A data set whose evaluation did not succeed gets no value, which also leaves its difference
  // empty.
  if (std::string_view(data_set.attribute("ok").value()) != "true") return std::nullopt;
  const pugi::xml_node result = data_set.child("qz");
  const std::string_view text = lookup ? result.attribute("freq").value() : result.child_value("q");
  if (!IsNumeric(text) || LeadingNumber(text) == kMissingValue) return std::nullopt;
  // The freq attribute is multiplied by 100 to give percent, so 0.25 becomes 25.
  return static_cast<float>(lookup ? LeadingNumber(text) * kPercent : LeadingNumber(text));
}

bool FollowsCurve(pugi::xml_node shell) {
  const pugi::xml_node options = shell.child("Options");
  return std::string_view(options.attribute("TrackHypotheses").value()) == "true" &&
         LeadingNumber(options.child_value("EcoHealthOption")) == static_cast<double>(ecoHealthUseCurve);
}

// On a hypothesis curve the comparison is of eco-health, whose sign the delta factor carries;
// otherwise it is the change of the value itself.
std::optional<double> SignedChange(pugi::xml_node shell, pugi::xml_node data_set, const std::optional<float>& value,
                                   const std::optional<float>& reference) {
  if (FollowsCurve(shell)) {
    const pugi::xml_attribute percent = data_set.attribute("deltapercent");
    if (!percent) return std::nullopt;
    const double factor = LeadingNumber(data_set.attribute("deltafactor").value());
    // A zero delta factor counts as no change, whatever the delta percent says.
    if (factor == 0) return 0.0;
    return factor < 0 ? -LeadingNumber(percent.value()) : LeadingNumber(percent.value());
  }
  // A zero reference would make the division meaningless, so no change is given.
  if (!value || !reference || *reference == 0) return std::nullopt;
  // Dividing by the reference's magnitude keeps the sign pointing the way the value moved: value 3
  // against reference -4 gives 100 * (3 + 4) / 4 = +175.
  return kPercent * (static_cast<double>(*value) - *reference) / std::fabs(static_cast<double>(*reference));
}

std::string DiagnosticOf(pugi::xml_node data_set) {
  const pugi::xml_node next = data_set.next_sibling();
  // A diagnostic, when present, is the element that directly follows its data set.
  return std::string_view(next.name()) == "diagnostic" ? next.text().get() : "";
}

void AddRows(pugi::xml_node shell, const std::string& units, std::vector<ResultRow>& rows) {
  const std::string_view name = shell.name();
  const bool lookup = name != "TSrelationship";
  std::optional<float> reference_value;
  // The reference is found before any row is built because rows that come ahead of it also need
  // its value; only the first marked data set is used.
  for (pugi::xml_node data_set : shell.children("dataset")) {
    if (IsReference(data_set)) {
      reference_value = ValueOf(data_set, lookup);
      break;
    }
  }
  for (pugi::xml_node data_set : shell.children("dataset")) {
    ResultRow row;
    row.relationship = shell.child_value("name");
    // The first two letters of the element name give the kind, so "FQrelationship" gives "FQ".
    row.kind = std::string(name.substr(0, 2));
    row.regime = data_set.attribute("id").value();
    row.reference = IsReference(data_set);
    row.value = ValueOf(data_set, lookup);
    row.units = lookup ? "%" : units;
    const pugi::xml_node result = data_set.child("qz");
    row.date = result.attribute("date").value();
    if (IsNumeric(result.attribute("wy").value())) row.water_year = result.attribute("wy").as_int();
    // The reference row itself gets no difference, no change and no hypothesis.
    if (!row.reference && row.value && reference_value) row.difference = *row.value - *reference_value;
    if (!row.reference) row.change_percent = SignedChange(shell, data_set, row.value, reference_value);
    row.hypothesis = row.reference ? "" : HypothesisWords(data_set.attribute("hypothesis").value());
    row.diagnostic = DiagnosticOf(data_set);
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<ResultRow> ResultRows(const pugi::xml_document& results) {
  // pugixml returns empty nodes for missing children, so a document without output/finalresults
  // yields no rows instead of an error.
  const pugi::xml_node final_results = results.child("output").child("finalresults");
  const std::string units = final_results.child("units").attribute("flow").value();
  std::vector<ResultRow> rows;
  for (pugi::xml_node shell : final_results.children()) {
    const std::string_view kind = shell.name();
    // Any other child, such as the units element, is skipped.
    if (kind == "TSrelationship" || kind == "FQrelationship" || kind == "FDrelationship") AddRows(shell, units, rows);
  }
  return rows;
}

}  // namespace quor::cli
