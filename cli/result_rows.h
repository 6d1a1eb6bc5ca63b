// The rows of a results document ("quoroutput.xml"), one per relationship and flow regime, with the
// value in its units, the difference and the signed change against the reference regime.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace quor::cli {

struct ResultRow {
  std::string relationship;
  std::string kind;  // "TS" a flow, "FQ"/"FD" a chance of exceedance of a looked-up flow
  std::string regime;
  bool reference = false;
  std::optional<float> value;  // none when the evaluation failed or the value is missing
  std::string units;           // the flow units, or "%" for lookups
  std::string date;            // M/D/YYYY, "" when the result has none
  std::optional<int> water_year;
  std::optional<float> difference;       // value - the reference's value, in units
  std::optional<double> change_percent;  // signed: + when the value (or, on a curve, eco-health) is higher
  std::string hypothesis;                // "enhance", "degrade", "no change", "not tracked" or ""
  std::string diagnostic;                // why the evaluation failed
};

std::vector<ResultRow> ResultRows(const pugi::xml_document& results);

}  // namespace quor::cli
