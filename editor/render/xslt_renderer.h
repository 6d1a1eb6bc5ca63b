// Renders an XML document to HTML through the XSLT stylesheet that its xml-stylesheet instruction names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor::render {

// The href of an xml-stylesheet instruction's data (type="text/xsl" href="..."), if it has one.
std::optional<std::string> StylesheetHref(std::string_view instruction_data);

// The stylesheet file an href stands for: the href itself taken from the document's folder, else its
// file name beside the document, else its file name in `data_directory`. Hrefs written on the old
// platform ("..\arrays.xsl", "C:\Program Files\...\Quorstats.xsl") are understood too.
std::optional<std::filesystem::path> FindStylesheet(const std::filesystem::path& document, const std::string& href,
                                                    const std::filesystem::path& data_directory);

// The HTML of `document`; raises the Render errors for a document or stylesheet that cannot be used.
std::string RenderHtml(const std::filesystem::path& document, const std::filesystem::path& data_directory);

// Renders `document` and writes the HTML to `html` (replacing it only once the whole text is ready).
void RenderToFile(const std::filesystem::path& document, const std::filesystem::path& html,
                  const std::filesystem::path& data_directory);

// FILE.xml → FILE.html in the same folder.
std::filesystem::path DefaultHtmlPath(const std::filesystem::path& document);

}  // namespace quor::render
