/*
 * Reads and writes the small fields of project-file elements, raising errors that name the field.
 * Readers take a field's text, convert it and raise an error that names where the field sits,
 * using FieldPlace. Writers build and replace text, attributes, comments and instructions. The
 * save options keep the nodes exactly as held. Every save routes pugixml's output through
 * PieceWriter, either to a caller's sink piece by piece or gathered into one string.
 */
#include "engine/model/xml_fields.h"

#include "engine/core/dates.h"

#include "engine/core/data_directory.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"

namespace quor {

namespace {

// A text that is not a number and a number out of range raise distinct errors, so the message
// tells which one occurred.
double NumberFromField(std::string_view text, std::string_view place) {
  if (!IsNumeric(text)) Raise(ErrorId::XmlNumberInvalid, text, place);
  const std::optional<double> value = CheckedNumber(text);
  if (!value) Raise(ErrorId::XmlNumberOverflow, text, place);
  return *value;
}

}  // namespace

std::string FieldPlace(pugi::xml_node element) {
  const pugi::xml_node parent = element.parent();
  // When the parent is not an element, only the element's own name is given. For the root element,
  // the parent is the document node.
  if (parent.type() != pugi::node_element) return element.name();
  return fmt::format("{}/{}", parent.name(), element.name());
}

std::string FieldPlace(pugi::xml_node element, std::string_view attribute) {
  return fmt::format("{}/@{}", element.name(), attribute);
}

pugi::xml_node RequiredChild(pugi::xml_node parent, const char* name) {
  const pugi::xml_node child = parent.child(name);
  if (!child) Raise(ErrorId::XmlElementMissing, name, parent.name());
  return child;
}

std::string RequiredAttributeText(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) Raise(ErrorId::XmlAttributeMissing, name, element.name());
  return attribute.value();
}

std::string RequiredChildText(pugi::xml_node parent, const char* name) {
  return ElementText(RequiredChild(parent, name));
}

// Joins plain and CDATA text in document order and descends into child elements, skipping comments
// and instructions. For example, <a>x<b>y</b>z</a> gives "xyz".
std::string ElementText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      text += node.value();
    } else if (node.type() == pugi::node_element) {
      text += ElementText(node);
    }
  }
  return text;
}

std::int16_t IntegerFromField(std::string_view text, std::string_view place) {
  return WholeOfField<std::int16_t>(text, place);
}

std::int32_t LongFromField(std::string_view text, std::string_view place) {
  return WholeOfField<std::int32_t>(text, place);
}

float SingleFromField(std::string_view text, std::string_view place) {
  const double value = NumberFromField(text, place);
  // The negated comparison also rejects infinity and NaN. A text such as "1E39" passes the double
  // conversion but exceeds the largest float, so it raises overflow here.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Raise(ErrorId::XmlNumberOverflow, text, place);
  return static_cast<float>(value);
}

bool BooleanFromField(std::string_view text, std::string_view place) {
  const std::optional<bool> value = BoolFromText(text);
  if (!value) Raise(ErrorId::XmlBooleanInvalid, text, place);
  return *value;
}

bool BooleanAttribute(pugi::xml_node element, const char* name, bool missing) {
  const pugi::xml_attribute attribute = element.attribute(name);
  // An attribute that is present but invalid raises an error with the place "Element/@name".
  return attribute ? BooleanFromField(attribute.value(), FieldPlace(element, name)) : missing;
}

pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text) {
  pugi::xml_node element = parent.append_child(name);
  SetElementText(element, text);
  return element;
}

void SetElementText(pugi::xml_node element, std::string_view text) {
  while (element.first_child()) element.remove_child(element.first_child());
  // An empty text leaves the element with no child at all, so it is saved as an empty element.
  if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

void SetAttribute(pugi::xml_node element, const char* name, std::string_view value) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  // The length overload copies a string_view by its size, so the view needs no terminating NUL.
  attribute.set_value(value.data(), value.size());
}

// The CR LF text node puts the line breaks in itself, because format_raw adds no indentation or
// newlines.
void AppendLineBreak(pugi::xml_node parent) { parent.append_child(pugi::node_pcdata).set_value(kXmlLineBreak); }

void AppendSchemaAttributes(pugi::xml_node root) {
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  // The schema location is the installed data folder's path, so it differs from one installation
  // to another.
  root.append_attribute("xsi:noNamespaceSchemaLocation") = (DataDirectory() / "QuorModel.xsd").c_str();
}

void AppendGeneratedComment(pugi::xml_node parent) {
  // The text carries the local time, so two saves of the same model differ in this comment.
  parent.append_child(pugi::node_comment)
      .set_value(fmt::format("Generated {} by QuorEngine", FormatDateTime(LocalNow())).c_str());
}

void AppendStylesheetInstruction(pugi::xml_node document, std::string_view href) {
  pugi::xml_node instruction = document.append_child(pugi::node_pi);
  instruction.set_name("xml-stylesheet");
  instruction.set_value(fmt::format("type=\"text/xsl\" href=\"{}\"", href).c_str());
}

void AppendXmlDeclaration(pugi::xml_node document) {
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
}

namespace {

// Hands pugixml's output on as it is made.
class PieceWriter : public pugi::xml_writer {
 public:
  // Holds only a reference to the sink. The Emit functions keep both the sink and the writer alive
  // for the whole save.
  explicit PieceWriter(const PieceSink& emit) : emit_(emit) {}
  void write(const void* data, std::size_t size) override {
    emit_(std::string_view(static_cast<const char*>(data), size));
  }

 private:
  const PieceSink& emit_;
};

}  // namespace

// The empty indent string together with format_raw writes the nodes exactly as held, in UTF-8.
void EmitDocumentText(const pugi::xml_document& document, const PieceSink& emit) {
  PieceWriter writer(emit);
  document.save(writer, "", kSaveOptions, pugi::encoding_utf8);
}

void EmitNodeText(pugi::xml_node node, const PieceSink& emit) {
  PieceWriter writer(emit);
  node.print(writer, "", kSaveOptions, pugi::encoding_utf8);
}

std::string DocumentText(const pugi::xml_document& document) {
  std::string text;
  // Gathers every piece into one string.
  EmitDocumentText(document, [&text](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace quor
