/*
 * Tests how final results are assembled and how confidence tracking scores the alternatives. The
 * first test checks that AssembleFinalResults moves an output element's children into a single
 * finalresults element in a fixed order. The other tests cover ConfidenceIndexes and
 * IndexSelected. BuildFinalResults builds a finalresults tree with the data sets Ref, Alt1 and
 * Alt2 and the given relationship shells. TrackConfidence then writes items into that tree, and
 * ItemsOf reads them back as "index=value" text.
 */
#include "editor/compute/final_results.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/compute/confidence_tracking.h"
#include "engine/model/model_data.h"
#include "tests/support/xml_text.h"

namespace quor {
namespace {

// Element children give their names, comments give "#comment", and any other node gives "#text",
// so the tests can check where comments and whitespace fall among the elements.
std::vector<std::string> ChildNames(pugi::xml_node parent) {
  std::vector<std::string> names;
  for (pugi::xml_node child : parent.children()) {
    names.emplace_back(child.type() == pugi::node_element   ? child.name()
                       : child.type() == pugi::node_comment ? "#comment"
                                                            : "#text");
  }
  return names;
}

// The model's ConfTrackDesc holds one item, Q, and the output holds a datasetinfo plus four shells
// of mixed kinds. Assembly must wrap everything in finalresults. The shells are grouped TS, then
// FQ, then FD, and keep their order within a kind, so t1 stays before t2.
TEST(FinalResultsTest, HeadThenRegimesThenDescriptionsThenShellsGroupedByKind) {
  ModelData model;
  model.ConfTrackDesc().append_child("item").append_attribute("index") = "Q";
  pugi::xml_document document;
  pugi::xml_node output = model.NewResultOutputElt(document, "output");
  output.append_child("datasetinfo").append_child("dataset").append_attribute("id") = "Existing";
  const std::pair<const char*, const char*> shells[] = {
      {"FDrelationship", "d1"}, {"TSrelationship", "t1"}, {"FQrelationship", "q1"}, {"TSrelationship", "t2"}};
  for (const auto& [kind, name] : shells) output.append_child(kind).append_child("name").text() = name;

  const pugi::xml_node final_results = AssembleFinalResults(output, model, false);

  EXPECT_EQ(ChildNames(output), std::vector<std::string>{"finalresults"});
  EXPECT_EQ(ChildNames(final_results),
            (std::vector<std::string>{"Version", "#text", "#comment", "#text", "rundate", "#text", "units",
                                      "datasetinfo", "ConfTrackDesc", "TSrelationship", "TSrelationship",
                                      "FQrelationship", "FDrelationship"}));
  std::string shell_names;
  // Children without a name child give an empty child_value, so only the shells add to this
  // string.
  for (pugi::xml_node shell : final_results.children()) shell_names += shell.child_value("name");
  EXPECT_EQ(shell_names, "t1t2q1d1");
  // The existing data set gets one item for each description index, here Q, with the value n/a.
  EXPECT_EQ(Xml(final_results.child("datasetinfo")),
            "<datasetinfo><dataset id=\"Existing\"><item index=\"Q\" value=\"n/a\"/></dataset></datasetinfo>");
}

// Both a ConfTrackDesc without items and a null node fall back to A to E. Otherwise the index
// attributes are returned in document order.
TEST(ConfidenceTrackingTest, IndexesComeFromTheDescriptionsOrAreAToE) {
  pugi::xml_document descriptions;
  pugi::xml_node desc = descriptions.append_child("ConfTrackDesc");
  EXPECT_EQ(ConfidenceIndexes(desc), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(ConfidenceIndexes(pugi::xml_node()), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  desc.append_child("item").append_attribute("index") = "Field";
  desc.append_child("item").append_attribute("index") = "Lit";
  EXPECT_EQ(ConfidenceIndexes(desc), (std::vector<std::string>{"Field", "Lit"}));
}

// The cases cover the words form with runs of spaces, the letters form, case-insensitive matching,
// a repeated index, an empty selection, and words that only begin with the index.
TEST(ConfidenceTrackingTest, SelectionIsWordsOrLettersAndMustHoldTheIndexOnce) {
  struct Case {
    const char* selected;
    const char* index;
    bool expected;
  };
  const Case cases[] = {
      {"A B", "A", true},         {"A B", "B", true},    {"AB", "B", true},      {"ab", "A", true},
      {"AA", "A", false},         {"", "A", false},      {"A", "A", true},       {"B", "A", false},
      {"C", "c", true},           {"Ax Ay", "A", false}, {"F Lit", "lit", true}, {"Field Lit", "Lit", false},
      {"FieldLit", "Lit", false}, {"BCD", "E", false},   {"A  B", "B", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexSelected(c.selected, c.index), c.expected) << '"' << c.selected << "\" index " << c.index;
  }
}

// One alternative's comparison in a shell: no attributes at all when `delta_factor` is empty.
struct Comparison {
  const char* id;
  const char* delta_factor;
  const char* delta_percent;
};

// One relationship element. track_hypotheses and track_confidence go into Options as text, and
// confidence is the number that scales this shell's changes.
struct Shell {
  const char* kind;
  const char* track_hypotheses;
  const char* track_confidence;
  const char* indexes;
  const char* confidence;
  std::vector<Comparison> alternatives;
};

struct ConfidenceCase {
  const char* what;
  std::vector<Shell> shells;
  // "index=value" for Alt1, then for Alt2, over the indexes A to E.
  std::string alt1;
  std::string alt2;
};

// Ref is marked reference -1 and the alternatives 0, both in datasetinfo and in each shell. Each
// shell's Ref carries zero deltas.
pugi::xml_node BuildFinalResults(pugi::xml_document& document, const std::vector<Shell>& shells) {
  pugi::xml_node final_results = document.append_child("finalresults");
  pugi::xml_node info = final_results.append_child("datasetinfo");
  for (const char* id : {"Ref", "Alt1", "Alt2"}) {
    pugi::xml_node data_set = info.append_child("dataset");
    data_set.append_attribute("id") = id;
    data_set.append_attribute("reference") = std::string(id) == "Ref" ? -1 : 0;
  }
  for (const Shell& shell : shells) {
    pugi::xml_node element = final_results.append_child(shell.kind);
    pugi::xml_node options = element.append_child("Options");
    options.append_attribute("WriteCompArray") = "false";
    options.append_attribute("TrackHypotheses") = shell.track_hypotheses;
    options.append_attribute("TrackConfidence") = shell.track_confidence;
    options.append_child("Confidence").text() = shell.confidence;
    options.append_child("IndexesSelected").text() = shell.indexes;
    pugi::xml_node reference = element.append_child("dataset");
    reference.append_attribute("id") = "Ref";
    reference.append_attribute("reference") = -1;
    reference.append_attribute("deltafactor") = 0;
    reference.append_attribute("deltapercent") = 0;
    for (const Comparison& comparison : shell.alternatives) {
      pugi::xml_node data_set = element.append_child("dataset");
      data_set.append_attribute("id") = comparison.id;
      data_set.append_attribute("reference") = 0;
      // An empty delta_factor leaves the data set without delta attributes, which is how an
      // uncompared alternative is built.
      if (*comparison.delta_factor == '\0') continue;
      data_set.append_attribute("deltafactor") = comparison.delta_factor;
      data_set.append_attribute("deltapercent") = comparison.delta_percent;
    }
  }
  return final_results;
}

// Only the datasetinfo data set with this id is read. The result is empty when it has no items.
std::string ItemsOf(pugi::xml_node final_results, const char* id) {
  std::string items;
  for (pugi::xml_node data_set : final_results.child("datasetinfo").children("dataset")) {
    if (std::string(data_set.attribute("id").value()) != id) continue;
    for (pugi::xml_node item : data_set.children("item")) {
      if (!items.empty()) items += ' ';
      items += std::string(item.attribute("index").value()) + "=" + item.attribute("value").value();
    }
  }
  return items;
}

// Each value is the mean over the counted relationships of deltafactor × deltapercent ×
// Confidence. For example, Alt1 under index A in the third case gives (1×10×2 + −1×25×4)/2 =
// −40.0, and Index C, selected only by the first shell, gives 1×10×2 = 20.0. "True" and "1" count
// as true. In the fourth case, Alt2 has factor 0 in the second shell. From that shell on, nothing
// more is added to A or B for either alternative, so Alt1 keeps A=10.0 and B stays n/a.
TEST(ConfidenceTrackingTest, ConfidenceWeightedMeanOfTheTrackedChanges) {
  const char* all_na = "A=n/a B=n/a C=n/a D=n/a E=n/a";
  const ConfidenceCase cases[] = {
      {"no relationship", {}, all_na, all_na},
      {"one tracked relationship selecting two indexes",
       {{"TSrelationship", "true", "true", "A B", "3", {{"Alt1", "1", "20"}, {"Alt2", "-1", "10"}}}},
       "A=60.0 B=60.0 C=n/a D=n/a E=n/a",
       "A=-30.0 B=-30.0 C=n/a D=n/a E=n/a"},
      {"mean over relationships, letters form",
       {{"TSrelationship", "true", "true", "AC", "2", {{"Alt1", "1", "10"}, {"Alt2", "1", "2.5"}}},
        {"TSrelationship", "True", "1", "A", "4", {{"Alt1", "-1", "25"}, {"Alt2", "1", "0.5"}}}},
       "A=-40.0 B=n/a C=20.0 D=n/a E=n/a",
       "A=3.5 B=n/a C=5.0 D=n/a E=n/a"},
      {"an unchanged alternative stops the averaging for that index",
       {{"TSrelationship", "true", "true", "A", "1", {{"Alt1", "1", "10"}, {"Alt2", "-1", "20"}}},
        {"TSrelationship", "true", "true", "A B", "1", {{"Alt1", "1", "30"}, {"Alt2", "0", "0"}}},
        {"TSrelationship", "true", "true", "A B", "1", {{"Alt1", "1", "50"}, {"Alt2", "1", "50"}}}},
       "A=10.0 B=n/a C=n/a D=n/a E=n/a",
       "A=-20.0 B=n/a C=n/a D=n/a E=n/a"},
      {"untracked, unconfident, frequency and uncompared relationships do not count",
       {{"TSrelationship", "false", "true", "A", "5", {{"Alt1", "1", "10"}, {"Alt2", "1", "10"}}},
        {"TSrelationship", "true", "false", "A", "5", {{"Alt1", "1", "10"}, {"Alt2", "1", "10"}}},
        {"FQrelationship", "true", "true", "A", "5", {{"Alt1", "1", "10"}, {"Alt2", "1", "10"}}},
        {"TSrelationship", "true", "true", "A", "5", {{"Alt1", "", ""}, {"Alt2", "1", "10"}}}},
       all_na,
       "A=50.0 B=n/a C=n/a D=n/a E=n/a"},
  };
  for (const ConfidenceCase& c : cases) {
    pugi::xml_document document;
    const pugi::xml_node final_results = BuildFinalResults(document, c.shells);
    // With a null descriptions node, the items cover the indexes A to E. Ref gets none.
    TrackConfidence(final_results, pugi::xml_node());
    EXPECT_EQ(ItemsOf(final_results, "Alt1"), c.alt1) << c.what;
    EXPECT_EQ(ItemsOf(final_results, "Alt2"), c.alt2) << c.what;
    EXPECT_EQ(ItemsOf(final_results, "Ref"), "") << c.what;
  }
}

}  // namespace
}  // namespace quor
