/*
 * Tests for tag and layer bookkeeping in the project model and for the stored map tree. The tag
 * collection is checked for string joining, lookup, removal and cloning. A project tag is read
 * from XML elements that lack an ID or a Name. A combo relationship's layers are deleted, renamed
 * and written out and read back. A GeoQuor tree loaded from one stored document copies nodes for
 * the current flow regime, builds fresh nodes for names it does not hold, and follows renames of
 * every element kind.
 */
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/geo_quor.h"
#include "engine/model/proj_combo_rel.h"
#include "engine/model/project_tag.h"
#include "engine/model/xml_fields.h"

namespace quor {
namespace {

// Fills all four fields, deriving the description from the name ("about Wetland"), and sets a
// non-empty query so the clone test can see the query dropped.
std::shared_ptr<GeoQueryTag> Tag(std::int16_t id, const char* name) {
  auto tag = std::make_shared<GeoQueryTag>();
  tag->SetID(id);
  tag->SetName(name);
  tag->SetTagDescription(std::string("about ") + name);
  tag->SetQueryESRI("query");
  return tag;
}

TEST(GeoQueryTagsTest, FormsTagsStringAndFindsByExactName) {
  GeoQueryTags tags;
  // An empty collection joins to an empty string, with no stray separator.
  EXPECT_EQ(tags.FormTagsString(), "");
  tags.Add(Tag(1, "Wetland"));
  tags.Add(Tag(2, "Riparian"));
  // Names are joined with ", " in the order the tags were added.
  EXPECT_EQ(tags.FormTagsString(), "Wetland, Riparian");
  EXPECT_EQ(tags.GetByName("Riparian"), tags.Item(2));
  // Lookup by name is case-sensitive: "riparian" finds nothing.
  EXPECT_EQ(tags.GetByName("riparian"), nullptr);
  tags.RemoveByName("Wetland");
  EXPECT_EQ(tags.FormTagsString(), "Riparian");
  // Riparian still carries ID 2, yet Item(2) now throws, so Item counts positions (one tag left),
  // not IDs.
  EXPECT_THROW(tags.Item(2), Error);
}

TEST(GeoQueryTagsTest, CloneCopiesEverythingButTheQuery) {
  GeoQueryTags tags;
  // The apostrophe and quotes check that the clone copies text unchanged.
  tags.Add(Tag(4, "O'Brien \"bay\""));
  const auto copy = tags.Clone();
  ASSERT_EQ(copy->Count(), 1);
  // Different pointers: the clone holds new tag objects, not shared ones.
  EXPECT_NE(copy->Item(1), tags.Item(1));
  EXPECT_EQ(copy->Item(1)->ID(), 4);
  EXPECT_EQ(copy->Item(1)->Name(), "O'Brien \"bay\"");
  EXPECT_EQ(copy->Item(1)->TagDescription(), "about O'Brien \"bay\"");
  EXPECT_EQ(copy->Item(1)->QueryESRI(), "");
}

TEST(ProjectTagTest, ReadsWithOrWithoutIdentifierButNeedsName) {
  pugi::xml_document document;
  // Three elements: Name only, ID and Name, and ID only, read in that order by the same tag.
  document.load_string(R"(<r><ProjectTag Name="Wetland"/><ProjectTag ID="7" Name="x"/><ProjectTag ID="3"/></r>)");
  const pugi::xml_node name_only = document.child("r").first_child();
  ProjectTag tag;
  tag.SetFromXML(name_only);
  // An element without ID reads as 0.
  EXPECT_EQ(tag.ID(), 0);
  EXPECT_EQ(tag.Name(), "Wetland");
  // The same tag object is read again, so the ID of 7 replaces the earlier 0.
  tag.SetFromXML(name_only.next_sibling());
  EXPECT_EQ(tag.ID(), 7);
  // try/catch rather than EXPECT_THROW so the error's description can be compared too.
  try {
    tag.SetFromXML(document.child("r").last_child());
    ADD_FAILURE() << "a tag without a name was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.description, ErrorText(ErrorId::XmlAttributeMissing, "Name", "ProjectTag"));
  }
}

class ComboRelTest : public ::testing::Test {
 protected:
  // "Spawning" is both the primary layer and the second of the three connected layers (Drawdown,
  // Spawning, Low), so deletes and renames must reach both places.
  void SetUp() override {
    combo_.SetName("Combo");
    combo_.SetPrimaryLayerName("Spawning");
    combo_.AddNewConnectedLayer("Drawdown", "intersect");
    combo_.AddNewConnectedLayer("Spawning", "clip");
    combo_.AddNewConnectedLayer("Low", "clip");
  }
  ProjComboRel combo_;
};

TEST_F(ComboRelTest, DeletingThePrimaryLayerEmptiesTheCombo) {
  // Deleting Drawdown in the next test returns 2, the connected layers left; deleting the primary
  // returns 0 and clears its name.
  EXPECT_EQ(combo_.DeleteLayer("Spawning"), 0);
  EXPECT_EQ(combo_.PrimaryLayerName(), "");
}

TEST_F(ComboRelTest, DeletingAConnectedLayerKeepsTheOthers) {
  EXPECT_EQ(combo_.DeleteLayer("Drawdown"), 2);
  // ConnectedLayerByIndex counts from 1: with Drawdown gone, index 1 is Spawning.
  EXPECT_EQ(combo_.ConnectedLayerByIndex(1)->Name(), "Spawning");
}

TEST_F(ComboRelTest, RenameFollowsPrimaryAndConnectedLayers) {
  // The new name holds an apostrophe and angle brackets, which XML output must escape.
  combo_.RenameLayer("Spawning", "Spawning's <new>");
  EXPECT_EQ(combo_.PrimaryLayerName(), "Spawning's <new>");
  EXPECT_EQ(combo_.ConnectedLayerByIndex(2)->Name(), "Spawning's <new>");
  EXPECT_EQ(combo_.ConnectedLayerByIndex(1)->Name(), "Drawdown");
}

TEST_F(ComboRelTest, ElementReadsBackTheSame) {
  // An ID is set so it is written too and takes part in the text comparison.
  combo_.SetID(12);
  pugi::xml_document document;
  combo_.AsXML(document);
  ProjComboRel read;
  read.SetFromXML(document.document_element());
  pugi::xml_document again;
  read.AsXML(again);
  // Writing, reading and writing again must give identical text, so nothing is lost or reordered
  // on the way.
  EXPECT_EQ(DocumentText(again), DocumentText(document));
  EXPECT_EQ(read.ConnectedLayerByIndex(3)->Action(), "clip");
}

// A stored tree for the flow regime "Existing" with filled map nodes.
class GeoQuorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pugi::xml_document stored;
    // Names in the stored text are escaped (&lt;, &amp;); the tests look them up unescaped, as
    // "Bob's <peak>" and "C & D".
    stored.load_string(R"(<GeoQuor><FlowRegimes><FlowRegime ID="1"><Identifier>Existing</Identifier>
      <Relationships><Relationship ID="1" Name="Bob's &lt;peak&gt;"><Tags>
        <Tag ID="4" Name="Wetland"><Filename>w.shp</Filename><Path>/m</Path><DisplayProperties>blue</DisplayProperties></Tag>
      </Tags><OtherMaps><Map/></OtherMaps></Relationship></Relationships>
      <ComboRelationships><ComboRelationship ID="2" Name="C &amp; D">
        <PrimaryLayer ID="0" Name="Bob's &lt;peak&gt;"><Filename>p.shp</Filename><Path/><DisplayProperties/></PrimaryLayer>
        <ConnectedLayers><ConnectedLayer ID="0" Name="Low" Action="clip"><Filename>l.shp</Filename><Path/><DisplayProperties/></ConnectedLayer></ConnectedLayers>
        <Result ID="0" Name="C &amp; D Result"><Filename>r.shp</Filename><Path/><DisplayProperties/></Result>
      </ComboRelationship></ComboRelationships></FlowRegime></FlowRegimes></GeoQuor>)");
    // stored is destroyed when SetUp returns, so the tests below rely on tree_ keeping its own
    // copy of the nodes.
    tree_.SetGeoQuorNode(stored.document_element());
    // Found or built nodes are appended under out_, which output_ owns for the life of the test.
    out_ = output_.append_child("out");
  }

  GeoQuor tree_;
  pugi::xml_document output_;
  pugi::xml_node out_;
};

TEST_F(GeoQuorTest, StoredNodesAreCopiedForTheCurrentFlowRegime) {
  tree_.SetCurrentFlowRegime("Existing");
  // The tag is looked up by relationship name, tag name and ID, and the copy keeps its child
  // elements.
  EXPECT_STREQ(tree_.TagNode(out_, "Bob's <peak>", "Wetland", 4).child_value("Filename"), "w.shp");
  EXPECT_TRUE(tree_.RelOtherMapsNode(out_, "Bob's <peak>").child("Map"));
  EXPECT_STREQ(tree_.PrimaryLayerNode(out_, "C & D", "Bob's <peak>").child_value("Filename"), "p.shp");
  EXPECT_STREQ(tree_.ConnectedLayerNode(out_, "C & D", "Low").child_value("Filename"), "l.shp");
  EXPECT_STREQ(tree_.ComboRelResultNode(out_, "C & D").child_value("Filename"), "r.shp");
  // The stored tree is copied, not moved.
  EXPECT_STREQ(tree_.TagNode(out_, "Bob's <peak>", "Wetland", 4).child_value("Filename"), "w.shp");
}

TEST_F(GeoQuorTest, UnknownNodesAreNew) {
  tree_.SetCurrentFlowRegime("Existing");
  pugi::xml_document expected;
  // A fresh tag carries the ID passed in and empty Filename, Path and DisplayProperties children.
  expected.load_string(R"(<Tag ID="5" Name="Wetland"><Filename/><Path/><DisplayProperties/></Tag>)");
  pugi::xml_document actual;
  // Built into its own document so the text comparison covers only this node.
  tree_.TagNode(actual, "Bob's <peak>", "Wetland", 5);
  EXPECT_EQ(DocumentText(actual), DocumentText(expected));
  const pugi::xml_node result = tree_.ComboRelResultNode(out_, "Other");
  // An unknown combo's result is named after the combo plus " Result", with ID 0.
  EXPECT_STREQ(result.attribute("Name").value(), "Other Result");
  EXPECT_STREQ(result.attribute("ID").value(), "0");
  // "Bob's" is only a prefix of the stored name, so nothing matches and the OtherMaps node comes
  // back empty.
  EXPECT_FALSE(tree_.RelOtherMapsNode(out_, "Bob's").first_child());
}

TEST_F(GeoQuorTest, AFlowRegimeNotStoredGetsNewNodes) {
  // "Plan B" is not stored, so even names held under Existing get empty nodes.
  tree_.SetCurrentFlowRegime("Plan B");
  EXPECT_STREQ(tree_.TagNode(out_, "Bob's <peak>", "Wetland", 4).child_value("Filename"), "");
  EXPECT_STREQ(tree_.PrimaryLayerNode(out_, "C & D", "Bob's <peak>").child_value("Filename"), "");
}

TEST_F(GeoQuorTest, RenamesFollowEveryKind) {
  // Relationship and PrimaryLayer share the old name but are renamed separately, by element kind.
  tree_.RenameElements("Relationship", "Bob's <peak>", "Bob's \"peak\"");
  tree_.RenameElements("PrimaryLayer", "Bob's <peak>", "Bob's \"peak\"");
  tree_.RenameElements("ComboRelationship", "C & D", "C&D");
  tree_.RenameElements("ConnectedLayer", "Low", "Lower");
  tree_.RenameElements("Tag", "Wetland", "Marsh");
  tree_.RenameElements("FlowRegime", "Existing", "Existing é");
  // After renaming the flow regime it must be selected by its new name.
  tree_.SetCurrentFlowRegime("Existing é");
  // With ID 4 the stored tag is found although the name passed is "ignored"; earlier, ID 5 with
  // name Wetland gave a new node, so tags are matched by ID.
  const pugi::xml_node tag = tree_.TagNode(out_, "Bob's \"peak\"", "ignored", 4);
  EXPECT_STREQ(tag.child_value("Filename"), "w.shp");
  EXPECT_STREQ(tag.attribute("Name").value(), "Marsh");
  EXPECT_STREQ(tree_.PrimaryLayerNode(out_, "C&D", "Bob's \"peak\"").child_value("Filename"), "p.shp");
  EXPECT_STREQ(tree_.ConnectedLayerNode(out_, "C&D", "Lower").child_value("Filename"), "l.shp");
}

TEST_F(GeoQuorTest, RenameLeavesTheFirstFlowRegimeCurrent) {
  // The current flow regime is set to one that is not stored, and after the rename the lookup
  // finds Existing's nodes again.
  tree_.SetCurrentFlowRegime("Plan B");
  tree_.RenameElements("Tag", "nothing", "else");
  EXPECT_STREQ(tree_.TagNode(out_, "Bob's <peak>", "Wetland", 4).child_value("Filename"), "w.shp");
}

}  // namespace
}  // namespace quor
