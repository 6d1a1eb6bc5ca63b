/*
 * Turns an XML document into HTML text. RenderHtml sets up the libraries once, parses the
 * document, and takes the stylesheet href from its xml-stylesheet instruction. FindStylesheet
 * locates that file, and the stylesheet is parsed and applied with file writing, directory
 * creation and network access forbidden. A single ErrorCapture stays alive across every step and
 * collects the libraries' messages, so each failure is raised as a Render error that carries them.
 * The libxml2/libxslt objects are held by unique_ptr with matching free functions, so a raised
 * error frees whatever was built so far. RenderToFile adds writing the result over a file.
 */
#include "editor/render/xslt_renderer.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/file_writer.h"

namespace quor::render {

namespace {

// Frees libxml2's and libxslt's global tables once the program ends, so that leak checks stay quiet.
class LibraryLifetime {
 public:
  // The EXSLT functions (math for the charts' probability axes) are there for every stylesheet.
  LibraryLifetime() {
    xmlInitParser();
    exsltRegisterAll();
  }
  LibraryLifetime(const LibraryLifetime&) = delete;
  LibraryLifetime& operator=(const LibraryLifetime&) = delete;
  ~LibraryLifetime() {
    xsltCleanupGlobals();
    xmlCleanupParser();
  }
};

// The function-local static is built on the first call only, with initialization that the language
// makes thread-safe. Its destructor runs at program exit. RenderHtml calls this before it touches
// either library.
void InitializeLibraries() { static const LibraryLifetime lifetime; }

// Collects what libxml2 and libxslt report while it is alive, instead of letting them print it.
class ErrorCapture {
 public:
  // These handlers are library-wide settings. A second capture built while this one lives would
  // take them over. Messages count only while the capture is alive.
  ErrorCapture() {
    xmlSetStructuredErrorFunc(this, &ErrorCapture::OnStructuredError);
    xmlSetGenericErrorFunc(this, &ErrorCapture::OnGenericError);
    xsltSetGenericErrorFunc(this, &ErrorCapture::OnGenericError);
  }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  // The handlers are cleared so that no callback reaches this object after it is destroyed.
  ~ErrorCapture() {
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xsltSetGenericErrorFunc(nullptr, nullptr);
  }

  // Line and message of the first error (not warning) reported, line 0 when none was.
  std::pair<int, std::string> FirstError() const {
    if (first_error_line_ < 0) return {0, Text()};
    return {first_error_line_, first_error_message_};
  }

  // Everything reported so far, one message after another.
  std::string Text() const {
    // Generic messages arrive in printf fragments and build up in pending_. They are split into
    // lines only here, so a message that came in several calls is whole first. They follow every
    // structured message, whatever order they came in.
    std::vector<std::string> messages = messages_;
    AddLines(pending_, messages);
    std::string text;
    for (const auto& message : messages) text += (text.empty() ? "" : "; ") + message;
    return text.empty() ? "no reason given" : text;
  }

 private:
  static std::string Trimmed(std::string text) {
    const auto not_space = [](unsigned char c) { return !std::isspace(c); };
    text.erase(std::find_if(text.rbegin(), text.rend(), not_space).base(), text.end());
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), not_space));
    return text;
  }

  static void AddLines(const std::string& text, std::vector<std::string>& messages) {
    std::size_t start = 0;
    while (start < text.size()) {
      // find returns npos when no newline is left; min clamps it, so a last line without a newline
      // is still taken. The next start then goes past the end and stops the loop.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string line = Trimmed(text.substr(start, end - start));
      if (!line.empty()) messages.push_back(std::move(line));
      start = end + 1;
    }
  }

  static void OnStructuredError(void* user_data, xmlErrorPtr error) {
    auto& self = *static_cast<ErrorCapture*>(user_data);
    const std::string message = Trimmed(error->message != nullptr ? error->message : "");
    // XML_ERR_ERROR and XML_ERR_FATAL both count here, but warnings do not. Only the first such
    // report is kept, while every report, warnings included, goes into messages_.
    if (error->level >= XML_ERR_ERROR && self.first_error_line_ < 0) {
      self.first_error_line_ = error->line;
      self.first_error_message_ = message;
    }
    // The "line N: " prefix is added only when the library gave a positive line.
    self.messages_.push_back(error->line > 0 ? "line " + std::to_string(error->line) + ": " + message : message);
  }

  // Fragments are appended raw; Text splits and trims them later.
  static void OnGenericError(void* user_data, const char* format, ...) {
    auto& self = *static_cast<ErrorCapture*>(user_data);
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    // vsnprintf consumes a va_list, so a copy measures the length and the original writes the
    // text. The buffer has one extra byte for the terminating NUL, which resize then drops. A
    // length of zero or below (empty text or a formatting failure) adds nothing.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length > 0) {
      std::string piece(static_cast<std::size_t>(length) + 1, '\0');
      std::vsnprintf(piece.data(), piece.size(), format, arguments);
      piece.resize(static_cast<std::size_t>(length));
      self.pending_ += piece;
    }
    va_end(arguments);
  }

  std::vector<std::string> messages_;
  std::string pending_;
  int first_error_line_ = -1;
  std::string first_error_message_;
};

struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct StylesheetDeleter {
  void operator()(xsltStylesheet* stylesheet) const { xsltFreeStylesheet(stylesheet); }
};
struct ContextDeleter {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct SecurityDeleter {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct BufferDeleter {
  void operator()(xmlChar* buffer) const { xmlFree(buffer); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;
using StylesheetPtr = std::unique_ptr<xsltStylesheet, StylesheetDeleter>;
using ContextPtr = std::unique_ptr<xsltTransformContext, ContextDeleter>;
using SecurityPtr = std::unique_ptr<xsltSecurityPrefs, SecurityDeleter>;
using BufferPtr = std::unique_ptr<xmlChar, BufferDeleter>;

// xmlChar is unsigned char, so library strings need this cast to be used as char text.
const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

DocumentPtr ReadDocument(const std::filesystem::path& path, const ErrorCapture& capture) {
  // XML_PARSE_NONET keeps the parser from fetching DTDs or entities over the network. On failure,
  // the first captured error gives the line for the raised error.
  DocumentPtr document(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
  if (!document) {
    const auto [line, message] = capture.FirstError();
    Raise(ErrorId::RenderBadXml, path.string(), line, message);
  }
  return document;
}

// The href of the first xml-stylesheet instruction before the root element that names one.
std::string DocumentStylesheetHref(const xmlDoc& document, const std::filesystem::path& path) {
  // The walk stops at the first element, the root, so only instructions in the prolog count. An
  // instruction with no href, an empty href, or type "text/css" is skipped and the next one is
  // tried.
  for (const xmlNode* node = document.children; node != nullptr && node->type != XML_ELEMENT_NODE; node = node->next) {
    if (node->type != XML_PI_NODE || std::string_view(Text(node->name)) != "xml-stylesheet") continue;
    const auto href = StylesheetHref(node->content != nullptr ? Text(node->content) : "");
    if (href && !href->empty()) return *href;
  }
  Raise(ErrorId::RenderNoStylesheet, path.string());
}

StylesheetPtr ReadStylesheet(const std::filesystem::path& path, const ErrorCapture& capture) {
  // On POSIX, path::c_str() is char text, which this cast hands over as xmlChar. libxslt can
  // return a stylesheet that recorded compile errors, and that stylesheet is rejected too.
  StylesheetPtr stylesheet(xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(path.c_str())));
  if (!stylesheet || stylesheet->errors > 0) Raise(ErrorId::RenderBadStylesheet, path.string(), capture.Text());
  return stylesheet;
}

// A stylesheet beside a document is not necessarily ours: it may read local files, nothing more.
SecurityPtr ReadOnlySecurity() {
  // Reading local files keeps the default permission. Write file, create directory, read network
  // and write network are forbidden.
  SecurityPtr prefs(xsltNewSecurityPrefs());
  for (const auto option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
                            XSLT_SECPREF_WRITE_NETWORK}) {
    xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
  }
  return prefs;
}

std::string Transform(xsltStylesheet& stylesheet, xmlDoc& document, const std::filesystem::path& stylesheet_path,
                      const std::filesystem::path& document_path, const ErrorCapture& capture) {
  const SecurityPtr security = ReadOnlySecurity();
  // The security preferences must be attached to the context before the stylesheet is applied
  // through it; a context that cannot be built or take them is a failure.
  const ContextPtr context(xsltNewTransformContext(&stylesheet, &document));
  if (!context || xsltSetCtxtSecurityPrefs(security.get(), context.get()) != 0) {
    Raise(ErrorId::RenderTransformFailed, document_path.string(), stylesheet_path.string(), capture.Text());
  }
  // The stylesheet is applied through the prepared context so that its security preferences hold,
  // with no parameters. The context state catches errors raised during the transform even when a
  // result document was produced.
  const DocumentPtr result(xsltApplyStylesheetUser(&stylesheet, &document, nullptr, nullptr, nullptr, context.get()));
  if (!result || context->state != XSLT_STATE_OK) {
    Raise(ErrorId::RenderTransformFailed, document_path.string(), stylesheet_path.string(), capture.Text());
  }
  xmlChar* buffer = nullptr;
  int length = 0;
  // The result is serialized by the stylesheet's output settings. The buffer is owned from here
  // on. A null buffer, from an empty result, gives an empty string.
  if (xsltSaveResultToString(&buffer, &length, result.get(), &stylesheet) != 0) {
    Raise(ErrorId::RenderTransformFailed, document_path.string(), stylesheet_path.string(), capture.Text());
  }
  const BufferPtr owned(buffer);
  return owned ? std::string(Text(owned.get()), static_cast<std::size_t>(length)) : std::string();
}

// Directories and paths that cannot be checked are not regular files.
bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Reads the pseudo-attributes name="value" or name='value'; spaces are allowed around '='. Any
// malformed part makes the whole result empty. A later href replaces an earlier one. Any
// type="text/css" rejects the instruction, while other types keep it. Example: type="text/xsl"
// href="a.xsl" gives "a.xsl", and href="s.css" type="text/css" gives nothing. Values are taken
// verbatim, without entity decoding.
std::optional<std::string> StylesheetHref(std::string_view data) {
  const auto skip_spaces = [&data] {
    while (!data.empty() && std::isspace(static_cast<unsigned char>(data.front()))) data.remove_prefix(1);
  };
  std::optional<std::string> href;
  bool cascading = false;
  for (skip_spaces(); !data.empty(); skip_spaces()) {
    const std::size_t name_end = data.find_first_of("= \t\r\n");
    // A trailing name with no '=' after it is malformed.
    if (name_end == std::string_view::npos) return std::nullopt;
    const std::string_view name = data.substr(0, name_end);
    data.remove_prefix(name_end);
    skip_spaces();
    if (data.empty() || data.front() != '=') return std::nullopt;
    data.remove_prefix(1);
    skip_spaces();
    if (data.empty() || (data.front() != '"' && data.front() != '\'')) return std::nullopt;
    // The value ends at the next instance of the same quote character that opened it.
    const std::size_t value_end = data.find(data.front(), 1);
    if (value_end == std::string_view::npos) return std::nullopt;
    const std::string_view value = data.substr(1, value_end - 1);
    data.remove_prefix(value_end + 1);
    if (name == "href") href = std::string(value);
    if (name == "type" && value == "text/css") cascading = true;
  }
  return cascading ? std::nullopt : href;
}

std::optional<std::filesystem::path> FindStylesheet(const std::filesystem::path& document, const std::string& href,
                                                    const std::filesystem::path& data_directory) {
  std::string portable = href;
  std::replace(portable.begin(), portable.end(), '\\', '/');
  constexpr std::string_view kFileScheme = "file://";
  if (portable.starts_with(kFileScheme)) portable.erase(0, kFileScheme.size());

  // A document given as a bare file name is looked up from the current directory.
  const auto folder = document.has_parent_path() ? document.parent_path() : std::filesystem::path(".");
  const auto name = std::filesystem::path(portable).filename();
  std::vector<std::filesystem::path> candidates{folder / portable};
  if (!name.empty()) {
    candidates.push_back(folder / name);
    candidates.push_back(data_directory / name);
  }
  for (const auto& candidate : candidates) {
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

// A missing or non-regular document gets its own error before any parsing. The capture is created
// after the libraries are initialized and before the first library call, and lives until the
// transform ends. The stylesheet is declared after the document, so it is freed first.
std::string RenderHtml(const std::filesystem::path& document_path, const std::filesystem::path& data_directory) {
  InitializeLibraries();
  if (!IsRegularFile(document_path)) Raise(ErrorId::RenderCannotRead, document_path.string());
  ErrorCapture capture;
  const DocumentPtr document = ReadDocument(document_path, capture);
  const std::string href = DocumentStylesheetHref(*document, document_path);
  const auto stylesheet_path = FindStylesheet(document_path, href, data_directory);
  if (!stylesheet_path) {
    Raise(ErrorId::RenderStylesheetNotFound, document_path.string(), href, data_directory.string());
  }
  const StylesheetPtr stylesheet = ReadStylesheet(*stylesheet_path, capture);
  return Transform(*stylesheet, *document, *stylesheet_path, document_path, capture);
}

void RenderToFile(const std::filesystem::path& document, const std::filesystem::path& html,
                  const std::filesystem::path& data_directory) {
  DiskFileWriter writer;
  // The whole HTML is produced before ReplaceFile is called, so a render error reaches the caller
  // before html is touched.
  ReplaceFile(html, RenderHtml(document, data_directory), writer);
}

std::filesystem::path DefaultHtmlPath(const std::filesystem::path& document) {
  // The path is copied because replace_extension changes it in place: "a.b.xml" gives "a.b.html",
  // and "report" gives "report.html".
  return std::filesystem::path(document).replace_extension(".html");
}

}  // namespace quor::render
