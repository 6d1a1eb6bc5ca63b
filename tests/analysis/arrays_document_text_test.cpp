// Saving an arrays document whose seasons hold their days as text: every other node is written as
// saving the document writes it, and the days text stands where its elements would.
#include "engine/analysis/arrays_document_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/model/xml_fields.h"
#include "engine/store/arrays_element_reading.h"

namespace quor {
namespace {

std::string ArraysText(const pugi::xml_document& document, const AsLoaded* as_loaded = nullptr) {
  std::string text;
  EmitArraysDocumentText(
      document, [&text](std::string_view piece) { text.append(piece); }, as_loaded);
  return text;
}

// A document of every kind of node the arrays documents hold, with texts that need escaping and elements
// of the names the days sit in both empty and not; `days_as_text` puts the days of the second season in as text
// or as elements.
void Build(pugi::xml_document& document, bool days_as_text) {
  AppendXmlDeclaration(document);
  AppendStylesheetInstruction(document, "../arrays.xsl");
  pugi::xml_node arrays = document.append_child("arrays");
  arrays.append_attribute("odd") = "a&b <c> \"d\" 'e'\tf\r\ng";
  arrays.append_child(pugi::node_comment).set_value("Generated & kept");
  AppendLineBreak(arrays);
  pugi::xml_node criterion = arrays.append_child("criterion");
  criterion.append_attribute("name") = "Flow < 5 & \"low\"";
  criterion.append_child("options").append_attribute("calctype") = 4;
  criterion.append_child("season").append_attribute("wy") = 1990;
  pugi::xml_node season = criterion.append_child("season");
  season.append_attribute("wy") = 1991;
  AppendTextElement(season.append_child("result"), "val1", "");
  season.child("result").append_child("val2").text() = "";
  if (days_as_text) {
    pugi::xml_node days = season.append_child(pugi::node_pi);
    days.set_name(kSeasonTextInstruction);
    days.set_value("<value date=\"6/1/1991\">1.5</value><value2 date=\"6/1/1991\"/>\r\n");
  } else {
    pugi::xml_node value = season.append_child("value");
    value.append_attribute("date") = "6/1/1991";
    value.text() = "1.5";
    season.append_child("value2").append_attribute("date") = "6/1/1991";
    AppendLineBreak(season);
  }
  AppendLineBreak(season);
  AppendTextElement(criterion.append_child("annual"), "value", "2 > 1");
  arrays.append_child(pugi::node_comment).set_value("concluding");
}

TEST(ArraysDocumentTextTest, WritesWhatSavingWritesWithTheDaysTextInPlaceOfItsElements) {
  pugi::xml_document with_elements;
  Build(with_elements, false);
  pugi::xml_document with_text;
  Build(with_text, true);
  const std::string saved = DocumentText(with_elements);
  EXPECT_EQ(ArraysText(with_elements), saved);
  EXPECT_EQ(ArraysText(with_text), saved);
  EXPECT_NE(saved.find("<season wy=\"1990\"/>"), std::string::npos);
}

// Written as loaded, the text is what a save, a load and the attribute set give, whether the element has
// the attribute or not and wherever it stands, with blank texts beside elements, inside a season and as
// an element's only text; the document itself is left as it was.
TEST(ArraysDocumentTextTest, WrittenAsLoadedItReadsAsARoundTripWithTheAttributeSet) {
  struct Case {
    const char* element;
    const char* attribute;
  };
  for (const Case& tested : {Case{"arrays/criterion/options", "calctype"}, Case{"arrays/criterion/annual", "ecovalue"},
                             Case{"arrays/criterion/annual/value", "ecovalue"}}) {
    SCOPED_TRACE(tested.element);
    pugi::xml_document document;
    Build(document, true);
    const std::string saved = ArraysText(document);
    pugi::xml_document loaded;
    ASSERT_TRUE(loaded.load_buffer(saved.data(), saved.size(), pugi::parse_full));
    SetAttribute(loaded.first_element_by_path(tested.element), tested.attribute, "1.3");
    const AsLoaded as_loaded{document.first_element_by_path(tested.element), tested.attribute, "1.3"};
    EXPECT_EQ(ArraysText(document, &as_loaded), DocumentText(loaded));
    EXPECT_EQ(ArraysText(document), saved);
  }
}

}  // namespace
}  // namespace quor
