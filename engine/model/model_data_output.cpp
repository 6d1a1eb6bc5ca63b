// The root elements of the result documents and the pieces they share with the project file.
#include <fmt/format.h>

#include <ctime>
#include <filesystem>

#include "engine/core/data_directory.h"
#include "engine/core/dates.h"
#include "engine/core/version.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kProductName = "QuorEngine";

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// "mm/dd/yyyy hh:nn", the run date of the result documents.
std::string RunDateText() {
  const std::tm now = LocalNow();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900, now.tm_hour,
                     now.tm_min);
}

// Major and minor version, as "0.1".
std::string VersionID() {
  const std::string version = QuorVersion();
  const std::size_t first = version.find('.');
  const std::size_t second = first == std::string::npos ? first : version.find('.', first + 1);
  return version.substr(0, second);
}

}  // namespace

std::string ModelData::StylesheetHref(std::string_view stylesheet, bool is_network_file) const {
  std::error_code error;
  if (is_network_file || std::filesystem::exists(std::filesystem::path(working_folder_) / stylesheet, error)) {
    return std::string(stylesheet);
  }
  return (DataDirectory() / stylesheet).string();
}

void ModelData::AppendSchemaAttributes(pugi::xml_node root) const {
  root.append_attribute("xmlns:xsi") = kSchemaInstanceNamespace;
  root.append_attribute("xsi:noNamespaceSchemaLocation") = (DataDirectory() / "QuorModel.xsd").c_str();
}

void ModelData::AppendTimeStampComment(pugi::xml_node parent) const {
  const std::tm now = LocalNow();
  const SerialDate serial =
      SerialDateTime(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  parent.append_child(pugi::node_comment)
      .set_value(fmt::format("Generated {} by {}", FormatDateTime(serial), kProductName).c_str());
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
  if (name == "output" && parent.type() == pugi::node_document) {
    AppendXmlDeclaration(parent);
    AppendStylesheetInstruction(parent, StylesheetHref("Quorstats.xsl", IsNetworkFile));
    pugi::xml_node root = parent.append_child("output");
    AppendSchemaAttributes(root);
    return root;
  }
  pugi::xml_node element = parent.append_child(name.c_str());
  if (name == "rawresults") {
    AppendVersion(element);
    AppendLineBreak(element);
    AppendTimeStampComment(element);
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
  auto document = std::make_unique<pugi::xml_document>();
  AppendXmlDeclaration(*document);
  AppendStylesheetInstruction(*document, StylesheetHref("datasummary.xsl", IsNetworkFile));
  pugi::xml_node root = document->append_child(std::string(root_name).c_str());
  AppendSchemaAttributes(root);
  AppendTimeStampComment(root);
  AppendLineBreak(root);
  root.append_attribute("project") = std::string(project_name).c_str();
  root.append_attribute("computed") = RunDateText().c_str();
  return document;
}

}  // namespace quor
