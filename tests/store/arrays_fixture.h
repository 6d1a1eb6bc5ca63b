// Small hand-built computation-arrays documents laid out as the data set writes them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <pugixml.hpp>

namespace quor {

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

inline pugi::xml_node AddElement(pugi::xml_node parent, const char* name, Attributes attributes = {},
                                 const std::string& text = "") {
  pugi::xml_node element = parent.append_child(name);
  for (const auto& [attribute, value] : attributes) element.append_attribute(attribute) = value.c_str();
  if (!text.empty()) element.text() = text.c_str();
  return element;
}

inline pugi::xml_node AddRecord(pugi::xml_node parent, const char* name, const std::string& q, const std::string& z,
                                bool stage, Attributes attributes = {}) {
  pugi::xml_node element = AddElement(parent, name, attributes);
  AddElement(element, "q", {}, q);
  if (stage) AddElement(element, "z", {}, z);
  return element;
}

// What one evaluation leaves in the document, for the two water years 1990 and 1991; each season
// shows 1 to 3 June (flow 10, 12 and a missing day).
struct ArraysFixture {
  std::string regime = "ALT 1";
  std::string relationship = "REL 1";
  std::string code = "QPEN";
  bool stage = false;

  // The criterion holds what every query and analysis writes, so that a writer reading content
  // that its analysis code does not call for would show up as an extra record.
  pugi::xml_node Build(pugi::xml_document& document) const {
    pugi::xml_node arrays = document.append_child("arrays");
    pugi::xml_node criterion =
        AddElement(arrays, "criterion", {{"name", relationship}, {"qzdata", regime}, {"project", "P.quor"}});
    const bool change = code[1] == 'C' || code[1] == 'B';
    if (code[1] == 'D') AddElement(criterion, "options", {{"calctype", "0"}});
    if (change)
      AddElement(criterion, "options", {{"calctype", "0"}, {"parmselection", code.ends_with("PZ") ? "Z" : "Q"}});
    AddRecord(criterion, "result", "11", "1.1", stage, {{"wy", "1991"}, {"date", "6/2/1991"}, {"rank", "2"}});
    pugi::xml_node table = criterion.append_child(code[3] == 'D' ? "duranalysis" : "freqanalysis");
    table.append_attribute("pp") = "0";
    AddRecord(table, "value", "12", "1.2", stage, {{"wy", "1991"}, {"rank", "1"}, {"freq", ".33333"}});
    AddRecord(table, "value", "11", "1.1", stage, {{"wy", "1990"}, {"rank", "2"}, {"freq", ".66667"}, {"sel", "-1"}});
    for (int year : {1990, 1991}) AddSeason(criterion, year);
    pugi::xml_node annual = criterion.append_child("annual");
    for (int year : {1990, 1991}) {
      const std::string date = "6/2/" + std::to_string(year);
      AddElement(annual, "value", {{"date", date}, {"wy", std::to_string(year)}}, "12");
      if (stage) AddElement(annual, "value2", {{"date", date}, {"wy", std::to_string(year)}}, "1.2");
    }
    return arrays;
  }

  void AddSeason(pugi::xml_node criterion, int year) const {
    const auto date = [year](int day) { return "6/" + std::to_string(day) + "/" + std::to_string(year); };
    pugi::xml_node season = AddElement(criterion, "season", {{"wy", std::to_string(year)}});
    pugi::xml_node result = AddElement(season, "result");
    AddElement(result, "val1", {{"date", date(2)}}, "12");
    if (stage) AddElement(result, "val2", {{"date", date(2)}}, "1.2");
    AddRecord(season, "peak", "12", "1.2", stage, {{"date", date(2)}});
    for (int day : {3, 2, 1}) AddElement(season, "trial", {{"end", date(day)}}, std::to_string(day));
    AddElement(season, "delta", {{"end", date(2)}}, "0.5");
    AddElement(season, "delta", {{"end", date(1)}}, "-0.25");
    // A change measured on stage shows the stage first.
    const bool stage_first = code.ends_with("PZ");
    const char* flows[] = {"10", "12", ""};
    const char* stages[] = {"1", "1.2", ""};
    for (int day = 1; day <= 3; ++day) {
      AddElement(season, "value", {{"date", date(day)}}, stage_first ? stages[day - 1] : flows[day - 1]);
      if (stage) AddElement(season, "value2", {{"date", date(day)}}, stage_first ? flows[day - 1] : stages[day - 1]);
    }
  }
};

}  // namespace quor
