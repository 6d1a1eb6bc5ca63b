/*
 * Checks that MakeAsLoaded turns a document built in memory into the text it would have after
 * being saved, loaded again with pugixml's parse_full options and saved once more. The document
 * holds comments, attributes, whitespace-only and padded text, mixed content and CDATA, each with
 * line breaks or characters whose saved form could differ from the form held in memory.
 */
#include "engine/model/xml_as_loaded.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/xml_fields.h"

namespace quor {
namespace {

// Loading with the default options, as the eco value's rewrite of an arrays file once did.
constexpr unsigned int kDefaultLoad = pugi::parse_full;

std::string SavedThenLoadedThenSaved(const pugi::xml_document& document) {
  const std::string saved = DocumentText(document);
  pugi::xml_document loaded;
  // A failed load is only reported here; the text returned then fails the comparison in the test
  // as well.
  EXPECT_TRUE(loaded.load_buffer(saved.data(), saved.size(), kDefaultLoad));
  return DocumentText(loaded);
}

TEST(XmlAsLoadedTest, SavesWhatARoundTripSaves) {
  pugi::xml_document document;
  AppendXmlDeclaration(document);
  pugi::xml_node instruction = document.append_child(pugi::node_pi);
  instruction.set_name("xml-stylesheet");
  instruction.set_value("href=\"a.xsl\"");
  pugi::xml_node root = document.append_child("arrays");
  // The comment mixes CR LF, a lone CR and a lone LF, so each kind of line end is covered.
  root.append_child(pugi::node_comment).set_value("two\r\nlines\rand\nmore");
  AppendLineBreak(root);
  pugi::xml_node criterion = root.append_child("criterion");
  criterion.append_attribute("name") = "tab\there\r\nand < & \" quote";
  AppendLineBreak(criterion);
  criterion.append_child("empty").text() = "";
  criterion.append_child("blank").text() = " \t ";
  criterion.append_child("padded").text() = " 1.5\r\n";
  pugi::xml_node mixed = criterion.append_child("mixed");
  mixed.append_child(pugi::node_pcdata).set_value("a\r\n");
  mixed.append_child("b");
  AppendLineBreak(mixed);
  criterion.append_child(pugi::node_cdata).set_value("x\r\ny");
  AppendLineBreak(root);

  // The expected text is taken before MakeAsLoaded changes the document.
  const std::string expected = SavedThenLoadedThenSaved(document);
  MakeAsLoaded(document);
  EXPECT_EQ(DocumentText(document), expected);
}

}  // namespace
}  // namespace quor
