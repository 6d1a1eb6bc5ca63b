// The root elements of the result documents and the pieces they share with the project file.
#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/core/data_directory.h"
#include "engine/core/dates.h"
#include "engine/core/version.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// "mm/dd/yyyy hh:nn", the run date of the result documents.
std::string RunDateText() {
  // LocalNow gives a serial date whose integer part is the day number, so flooring 45000.75 keeps
  // day 45000 and drops the time of day.
  const SerialDate now = LocalNow();
  const CivilDate date = CivilFromDayNumber(static_cast<std::int32_t>(std::floor(now)));
  const std::string time = StoreTimeText(now);
  // The first two characters of the stored time text become the hours and the rest the minutes,
  // after the zero-padded month, day and year.
  return fmt::format("{:02}/{:02}/{:04} {}:{}", date.month, date.day, date.year, time.substr(0, 2), time.substr(2));
}

// Major and minor version, as "0.1".
std::string VersionID() {
  const std::string version = QuorVersion();
  // Cuts at the second dot: "1.2.3" gives first 1, second 3 and so "1.2"; with one dot or none,
  // `second` is npos and the whole text is kept.
  const std::size_t first = version.find('.');
  const std::size_t second = first == std::string::npos ? first : version.find('.', first + 1);
  return version.substr(0, second);
}

}  // namespace

std::string ModelData::StylesheetHref(std::string_view stylesheet, bool is_network_file) const {
  std::error_code error;
  // The non-throwing exists overload treats a failing check as a missing file, so errors fall
  // through to the data directory path; a network file keeps the bare name without any check.
  if (is_network_file || std::filesystem::exists(std::filesystem::path(working_folder_) / stylesheet, error)) {
    return std::string(stylesheet);
  }
  return (DataDirectory() / stylesheet).string();
}

void ModelData::AppendVersion(pugi::xml_node parent) const {
  parent.append_child("Version").append_attribute("VersionID") = VersionID().c_str();
}

pugi::xml_node ModelData::UnitsSpec(pugi::xml_node parent) const {
  pugi::xml_node units = parent.append_child("units");
  units.append_attribute("flow") = use_si_ ? "cms" : "cfs";
  units.append_attribute("stage") = use_si_ ? "m" : "ft";
  return units;
}

pugi::xml_node ModelData::NewResultOutputElt(pugi::xml_node parent, std::string_view root_name,
                                             bool IsNetworkFile) const {
  const std::string name(root_name);
  // Only an "output" root placed directly on the document gets the declaration, stylesheet and
  // schema attributes; under any other parent it is appended as a plain element below.
  if (name == "output" && parent.type() == pugi::node_document) {
    AppendXmlDeclaration(parent);
    AppendStylesheetInstruction(parent, StylesheetHref("Quorstats.xsl", IsNetworkFile));
    pugi::xml_node root = parent.append_child("output");
    AppendSchemaAttributes(root);
    return root;
  }
  pugi::xml_node element = parent.append_child(name.c_str());
  // A "rawresults" element opens with version, generated comment, run date and units, in that
  // order, with a line break between each; other names get an empty element.
  if (name == "rawresults") {
    AppendVersion(element);
    AppendLineBreak(element);
    AppendGeneratedComment(element);
    AppendLineBreak(element);
    AppendTextElement(element, "rundate", RunDateText());
    AppendLineBreak(element);
    UnitsSpec(element);
  }
  return element;
}

std::unique_ptr<pugi::xml_document> ModelData::NewSummaryDataOutputElt(std::string_view root_name,
                                                                       std::string_view project_name,
                                                                       bool IsNetworkFile) const {
  // The caller owns the new document; the project and computed attributes sit on the root
  // regardless of the children appended before them.
  auto document = std::make_unique<pugi::xml_document>();
  AppendXmlDeclaration(*document);
  AppendStylesheetInstruction(*document, StylesheetHref("datasummary.xsl", IsNetworkFile));
  pugi::xml_node root = document->append_child(std::string(root_name).c_str());
  AppendSchemaAttributes(root);
  AppendGeneratedComment(root);
  AppendLineBreak(root);
  root.append_attribute("project") = std::string(project_name).c_str();
  root.append_attribute("computed") = RunDateText().c_str();
  return document;
}

}  // namespace quor
