/*
 * Reads a store catalog text file into rows. ReadCatalogFile skips the first ten lines and any
 * blank line, and ParseCatalogLine splits each remaining line at slashes into a leading
 * number-and-tag piece and six pathname parts. A line of the wrong shape, or one whose first eight
 * characters hold no whole number, raises with the file name, line number and text.
 */
#include "engine/store/store_catalog.h"

#include <fstream>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

constexpr int kHeaderLines = 10;
// Number, tag, six parts and the empty piece after the closing "/".
constexpr std::size_t kPiecesPerLine = 8;
constexpr std::size_t kNumberWidth = 8;

// A line with k slashes gives k+1 pieces, empty ones kept; "n/A/B/C/D/E/F/" gives eight, the last
// one empty.
std::vector<std::string> SplitAtSlashes(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  while (true) {
    const std::size_t slash = line.find('/', begin);
    pieces.push_back(line.substr(begin, slash - begin));
    if (slash == std::string::npos) return pieces;
    begin = slash + 1;
  }
}

CatalogRow ParseCatalogLine(const std::filesystem::path& catalog_file, int line_number, std::string line) {
  // A carriage return left by CRLF line endings is dropped before splitting.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> pieces = SplitAtSlashes(line);
  if (pieces.size() != kPiecesPerLine || pieces[0].size() < kNumberWidth) {
    Raise(ErrorId::CatalogLine, catalog_file.string(), line_number, line);
  }
  const std::optional<std::int32_t> number =
      CheckedWhole<std::int32_t>(LeadingNumber(pieces[0].substr(0, kNumberWidth)), Rounding::kTowardZero);
  if (!number) Raise(ErrorId::CatalogLine, catalog_file.string(), line_number, line);
  CatalogRow row;
  row.rec_num = *number;
  // The tag is the rest of the first piece from its eighth character, trimmed of blanks.
  row.tag = std::string(Trim(std::string_view(pieces[0]).substr(kNumberWidth - 1), kLineBlanks));
  row.pathname = typPathname{pieces[1], pieces[2], pieces[3], pieces[4], pieces[5], pieces[6]};
  return row;
}

}  // namespace

std::vector<CatalogRow> ReadCatalogFile(const std::filesystem::path& catalog_file) {
  std::vector<CatalogRow> rows;
  std::ifstream input(catalog_file);
  if (!input) return rows;
  std::string line;
  int line_number = 0;
  while (std::getline(input, line)) {
    ++line_number;
    if (line_number <= kHeaderLines || line.empty() || line == "\r") continue;
    rows.push_back(ParseCatalogLine(catalog_file, line_number, line));
  }
  return rows;
}

}  // namespace quor
