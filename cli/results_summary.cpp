#include "cli/results_summary.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/conversions.h"
#include "engine/core/number_format.h"

namespace quor::cli {

namespace {

using Row = std::array<std::string, 5>;

std::string HypothesisWords(std::string_view hypothesis) {
  if (hypothesis == "Pos") return "enhance";
  if (hypothesis == "Neg") return "degrade";
  if (hypothesis == "NC") return "no change";
  return std::string(hypothesis);
}

// The flow for a time-series relationship; the chance of exceeding the looked-up flow otherwise.
std::string ValueText(pugi::xml_node data_set, bool lookup) {
  if (std::string_view(data_set.attribute("ok").value()) != "true") {
    const pugi::xml_node diagnostic = data_set.next_sibling();
    return std::string("failed: ") +
           (std::string_view(diagnostic.name()) == "diagnostic" ? diagnostic.text().get() : "");
  }
  const pugi::xml_node result = data_set.child("qz");
  if (lookup)
    return SingleText(static_cast<float>(100.0 * LeadingNumber(result.attribute("freq").value()))) + " % chance";
  return SingleText(static_cast<float>(LeadingNumber(result.child_value("q"))));
}

std::string ChangeText(pugi::xml_node data_set) {
  const pugi::xml_attribute percent = data_set.attribute("deltapercent");
  return percent ? FormatPattern(LeadingNumber(percent.value()), "0.0") + " %" : "";
}

std::vector<Row> Rows(pugi::xml_node final_results) {
  std::vector<Row> rows = {Row{"Relationship", "Regime", "Value", "Change", "Hypothesis"}};
  for (pugi::xml_node shell : final_results.children()) {
    const std::string_view kind = shell.name();
    if (kind != "TSrelationship" && kind != "FQrelationship" && kind != "FDrelationship") continue;
    for (pugi::xml_node data_set : shell.children("dataset")) {
      std::string regime = data_set.attribute("id").value();
      if (LeadingNumber(data_set.attribute("reference").value()) == -1) regime += " (reference)";
      rows.push_back(Row{shell.child_value("name"), regime, ValueText(data_set, kind != "TSrelationship"),
                         ChangeText(data_set), HypothesisWords(data_set.attribute("hypothesis").value())});
    }
  }
  return rows;
}

}  // namespace

std::string ResultsSummaryTable(const pugi::xml_document& results) {
  const std::vector<Row> rows = Rows(results.child("output").child("finalresults"));
  std::array<std::size_t, 5> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  std::string table;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += fmt::format("{:<{}}  ", row[column], widths[column]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    table += line + "\n";
  }
  return table;
}

}  // namespace quor::cli
