// Reading and writing the small fields of project-file elements, with errors that name the field.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/file_writer.h"

namespace quor {

// How the project file is parsed: whitespace between elements is dropped, an element holding only
// blanks keeps them, instructions and comments are kept, and line ends stay as written so that texts
// with CR LF line breaks read back unchanged.
inline constexpr unsigned int kProjectParseOptions = (pugi::parse_default & ~pugi::parse_eol) |
                                                     pugi::parse_declaration | pugi::parse_pi | pugi::parse_comments |
                                                     pugi::parse_ws_pcdata_single;

// How documents are saved: exactly the nodes they hold, no indentation added.
inline constexpr unsigned int kSaveOptions = pugi::format_raw;

// "Parent/Element" or "Element/@attribute": where a faulty field sits, for error texts.
std::string FieldPlace(pugi::xml_node element);
std::string FieldPlace(pugi::xml_node element, std::string_view attribute);

pugi::xml_node RequiredChild(pugi::xml_node parent, const char* name);
std::string RequiredAttributeText(pugi::xml_node element, const char* name);
std::string RequiredChildText(pugi::xml_node parent, const char* name);

// The text of an element ("" for none).
std::string ElementText(pugi::xml_node element);

// Conversions of field texts; `place` names the field in the error raised for a bad text.
std::int16_t IntegerFromField(std::string_view text, std::string_view place);
std::int32_t LongFromField(std::string_view text, std::string_view place);
float SingleFromField(std::string_view text, std::string_view place);
bool BooleanFromField(std::string_view text, std::string_view place);

// The value of an optional Boolean attribute, `missing` when absent.
bool BooleanAttribute(pugi::xml_node element, const char* name, bool missing);

// Appends an element holding `text` (no text node for an empty text) and returns it.
pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text);

// Sets an attribute's value, appending the attribute when the element has none of that name.
void SetAttribute(pugi::xml_node element, const char* name, std::string_view value);

// Sets the whole text of an element, replacing whatever it held.
void SetElementText(pugi::xml_node element, std::string_view text);

// The text of the line breaks the written documents put between their blocks.
inline constexpr const char* kXmlLineBreak = "\r\n";

// The line break text node that separates the larger blocks of the project file.
void AppendLineBreak(pugi::xml_node parent);

// Appends an "xml-stylesheet" instruction naming `href`.
void AppendStylesheetInstruction(pugi::xml_node document, std::string_view href);

// The schema attributes of a document root ("xmlns:xsi" and the installed "QuorModel.xsd").
void AppendSchemaAttributes(pugi::xml_node root);

// The comment "Generated <date time> by QuorEngine".
void AppendGeneratedComment(pugi::xml_node parent);

// Appends the "xml" declaration with version 1.0 and UTF-8.
void AppendXmlDeclaration(pugi::xml_node document);

// A whole document as text, saved as it is held.
std::string DocumentText(const pugi::xml_document& document);
// The same text handed to `emit` piece by piece as it is made, for a large document written to a file.
void EmitDocumentText(const pugi::xml_document& document, const PieceSink& emit);
// The text of one node and all it holds, as saving its document writes it there.
void EmitNodeText(pugi::xml_node node, const PieceSink& emit);

}  // namespace quor
