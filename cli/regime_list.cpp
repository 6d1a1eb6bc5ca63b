/*
 * Reads a CSV of flow regimes line by line. Blank and "#" lines are skipped. Every other line is
 * split into fields by CsvFields, and an initial header line is skipped. Each remaining line must
 * have exactly four fields and becomes a HostRegime, with its record file resolved against the CSV
 * file's folder and normalized.
 */
#include "cli/regime_list.h"

#include <fstream>
#include <string>

#include "cli/cli_error.h"
#include "engine/core/text_case.h"

namespace quor::cli {

namespace {

constexpr std::size_t kRegimeFields = 4;

std::string Trimmed(const std::string& text) { return std::string(Trim(text, kLineBlanks)); }

// Comma-separated fields; a field that opens with a double quote runs to its closing quote.
std::vector<std::string> CsvFields(const std::string& line) {
  // Starts with one empty field so that a line without commas yields one field and each unquoted
  // comma adds one. For example, `a, "b,c" ,d` gives a, b,c and d.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Inside quotes, a doubled quote emits one quote and the index skips the second.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"' && (quoted || Trimmed(fields.back()).empty())) {
      if (!quoted) fields.back().clear();
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields) field = Trimmed(field);
  return fields;
}

bool IsHeader(const std::vector<std::string>& fields) { return LowerCase(fields.front()) == "identifier"; }

}  // namespace

std::vector<HostRegime> ReadRegimeList(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Raise(CliErrorId::ImportCannotOpen, file.string());
  std::vector<HostRegime> regimes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    const std::vector<std::string> fields = CsvFields(text);
    // The header is recognized only while no regime has been read. A later "identifier" line with
    // four fields would be read as a regime.
    if (regimes.empty() && IsHeader(fields)) continue;
    if (fields.size() != kRegimeFields) Raise(CliErrorId::PlanRegimeLine, file.string(), number, fields.size(), text);
    std::filesystem::path record_file = fields[1];
    if (record_file.is_relative()) record_file = file.parent_path() / record_file;
    regimes.push_back({fields[0], record_file.lexically_normal().string(), fields[2], fields[3]});
  }
  return regimes;
}

}  // namespace quor::cli
