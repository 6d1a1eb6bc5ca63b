#include "engine/analysis/text_series_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/core/file_checks.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

// Room for the first read of a file of unknown size and the step by which the arrays grow when a date
// lies beyond them.
constexpr std::size_t kInitialDays = 30000;
constexpr std::size_t kGrowthDays = 10000;

std::string_view TrimBlanks(std::string_view text) { return Trim(text, kSpaces); }

std::string_view TrimWhitespace(std::string_view text) { return Trim(text, kSpacesAndTabs); }

// A blank-separated line as a comma-separated one: the text before the first blank, the trimmed text
// between the first and the last blank, and the text after the last blank. With two fields the middle
// is empty, and replacing the first ",," by "," leaves two fields.
std::string SplitBlankLine(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  const auto first_blank = trimmed.find(' ');
  if (first_blank == std::string_view::npos) return std::string(trimmed);
  const auto last_blank = trimmed.rfind(' ');
  std::string joined = std::string(trimmed.substr(0, first_blank)) + "," +
                       std::string(TrimBlanks(trimmed.substr(first_blank, last_blank - first_blank))) + "," +
                       std::string(trimmed.substr(last_blank + 1));
  if (const auto doubled = joined.find(",,"); doubled != std::string::npos) joined.erase(doubled, 1);
  return joined;
}

// A line's date and values: at most three fields, kept in place so that a line costs no allocation.
struct LineFields {
  std::array<std::string_view, 3> field;
  std::size_t count = 0;

  std::string_view FieldOrEmpty(std::size_t index) const { return index < count ? field[index] : std::string_view{}; }
};

// Splits into at most `limit` (2 or 3) fields; the last field holds the rest of the line.
LineFields SplitFields(std::string_view line, char delimiter, std::size_t limit) {
  LineFields fields;
  while (fields.count + 1 < limit) {
    const auto at = line.find(delimiter);
    if (at == std::string_view::npos) break;
    fields.field[fields.count++] = line.substr(0, at);
    line.remove_prefix(at + 1);
  }
  fields.field[fields.count++] = line;
  return fields;
}

std::size_t FieldCount(std::string_view line, char delimiter) {
  return static_cast<std::size_t>(std::ranges::count(line, delimiter)) + 1;
}

enum class Delimiter { kTab, kComma, kBlanks };

Delimiter DelimiterOf(std::string_view first_line) {
  if (first_line.find('\t') != std::string_view::npos) return Delimiter::kTab;
  if (first_line.find(',') != std::string_view::npos) return Delimiter::kComma;
  return Delimiter::kBlanks;
}

class TextSeriesReader {
 public:
  // `file_bytes`, the file's size when known (else 0), makes room for all its days at the first line,
  // as growing the arrays later copies them into memory faulted in anew.
  TextSeriesReader(const std::string& file, const MissingValueTest* missing, std::uintmax_t file_bytes = 0)
      : file_(file), missing_(missing), file_bytes_(file_bytes) {}

  void ReadLine(std::string_view line, int line_number) {
    const bool first_line = !started_;
    if (first_line) delimiter_ = DelimiterOf(line);
    // Only a blank-separated line is rewritten; the others are split where they lie.
    std::string blank_line;
    std::string_view normalised = line;
    if (delimiter_ == Delimiter::kBlanks) normalised = blank_line = SplitBlankLine(line);
    const char separator = delimiter_ == Delimiter::kTab ? '\t' : ',';
    if (first_line) series_.has_stage = FieldCount(normalised, separator) == 3;
    const LineFields fields = SplitFields(normalised, separator, series_.has_stage ? 3 : 2);
    const std::int32_t day = ParseDay(fields.field[0], line_number);
    if (first_line) StartAt(day, line.size());
    if (day < series_.flow.first_day)
      Raise(ErrorId::TextDateBeforeFirst, file_, line_number, TrimWhitespace(fields.field[0]));
    if (!first_line) NoteOrder(day, line_number);
    const auto offset = static_cast<std::size_t>(day - series_.flow.first_day);
    if (offset >= series_.flow.values.size()) GrowTo(offset);
    series_.flow.values[offset] = ValueOf(fields.FieldOrEmpty(1), line_number);
    if (series_.has_stage) series_.stage.values[offset] = ValueOf(fields.FieldOrEmpty(2), line_number);
    last_day_ = day;
    last_line_ = line_number;
    latest_day_ = std::max(latest_day_, day);
  }

  void Warn(std::string text) { series_.warnings.push_back(std::move(text)); }

  TextSeries Finish() {
    if (!started_) Raise(ErrorId::AsciiNoLines, file_);
    if (latest_day_ > last_day_) {
      Warn(ErrorText(ErrorId::TextLastLineCuts, file_, last_line_, FormatShortDate(last_day_),
                     FormatShortDate(latest_day_)));
    }
    const auto days = static_cast<std::size_t>(last_day_ - series_.flow.first_day + 1);
    series_.flow.values.resize(days);
    if (series_.has_stage) series_.stage.values.resize(days);
    return std::move(series_);
  }

 private:
  void StartAt(std::int32_t first_day, std::size_t line_bytes) {
    started_ = true;
    series_.flow.first_day = first_day;
    series_.flow.values.assign(RoomFor(line_bytes), 0.0F);
    if (series_.has_stage) series_.stage = series_.flow;
  }

  // Days of as many lines as the first line's length fits into the file, and a quarter more for
  // shorter lines.
  std::size_t RoomFor(std::size_t line_bytes) const {
    if (file_bytes_ == 0) return kInitialDays;
    const auto lines = static_cast<std::size_t>(file_bytes_ / (line_bytes + 1));
    return lines + lines / 4 + 1;
  }

  std::int32_t ParseDay(std::string_view field, int line_number) const {
    const std::string_view text = TrimWhitespace(field);
    if (std::int32_t day = 0; ParseShortDateDay(text, day)) return day;
    const std::optional<SerialDate> date = ParseDateText(text);
    if (!date) Raise(ErrorId::TextDateInvalid, file_, line_number, text);
    return DayNumberOf(*date);
  }

  // Dates should increase by one day from line to line: anything else is read as it always was, but
  // said.
  void NoteOrder(std::int32_t day, int line_number) {
    if (day == last_day_) {
      Warn(ErrorText(ErrorId::TextDateRepeated, file_, line_number, FormatShortDate(day), last_line_));
    } else if (day < last_day_) {
      Warn(ErrorText(ErrorId::TextDateOutOfOrder, file_, line_number, FormatShortDate(day), FormatShortDate(last_day_),
                     last_line_));
    } else if (day > last_day_ + 1) {
      Warn(ErrorText(ErrorId::TextDaysWithoutLine, file_, last_line_, line_number, day - last_day_ - 1,
                     FormatShortDate(last_day_ + 1), FormatShortDate(day - 1)));
    }
  }

  float ValueOf(std::string_view field, int line_number) const {
    const std::string_view text = TrimWhitespace(field);
    if (missing_ != nullptr) {
      return missing_->ValueOrMissing(text);
    }
    const std::optional<double> number = NumericValue(text);
    if (!number) Raise(ErrorId::TextValueInvalid, file_, line_number, text);
    return static_cast<float>(*number);
  }

  // Grows in steps, and by as much as needed when a date lies more than a step beyond the end.
  void GrowTo(std::size_t offset) {
    const std::size_t size = std::max(series_.flow.values.size() + kGrowthDays, offset + 1);
    series_.flow.values.resize(size, 0.0F);
    if (series_.has_stage) series_.stage.values.resize(size, 0.0F);
  }

  const std::string& file_;
  const MissingValueTest* missing_;
  std::uintmax_t file_bytes_;
  TextSeries series_;
  Delimiter delimiter_ = Delimiter::kBlanks;
  bool started_ = false;
  std::int32_t last_day_ = 0;
  std::int32_t latest_day_ = 0;
  int last_line_ = 0;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Numbers the lines of a text as they come, drops their CR and the first line's byte order mark, and
// calls read(line, number) for every line that is not blank (blank lines, a trailing one above all,
// carry no day).
template <typename Read>
class FilledLines {
 public:
  FilledLines(TextSeriesReader& reader, const std::string& file, Read read)
      : reader_(reader), file_(file), read_(std::move(read)) {}

  void Take(std::string_view line) {
    ++line_number_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line_number_ == 1 && line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
      reader_.Warn(ErrorText(ErrorId::TextByteOrderMark, file_));
    }
    if (!TrimWhitespace(line).empty()) read_(line, line_number_);
  }

  // Takes every line of `text` that a line end closes; returns what follows the last line end.
  std::string_view TakeWholeLines(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      Take(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    return text;
  }

 private:
  TextSeriesReader& reader_;
  const std::string& file_;
  Read read_;
  int line_number_ = 0;
};

template <typename Read>
void ForEachFilledLine(std::string_view text, TextSeriesReader& reader, const std::string& file, Read read) {
  FilledLines lines(reader, file, std::move(read));
  const std::string_view last = lines.TakeWholeLines(text);
  if (!last.empty()) lines.Take(last);
}

// Pieces of a file read at a time: a buffer this size stays in the cache and is reused, where one of
// the file's size would be cleared and faulted in page by page before a byte of it was read.
constexpr std::size_t kPieceBytes = 64 * 1024;

// ForEachFilledLine over a file read piece by piece; a line cut by a piece's end waits at the buffer's
// start for the rest, and the buffer grows for a line longer than itself.
template <typename Read>
void ForEachFilledFileLine(const std::string& file, TextSeriesReader& reader, Read read) {
  std::ifstream input(file, std::ios::binary);
  if (!input) RaiseUnreadableFile(file);
  FilledLines lines(reader, file, std::move(read));
  std::vector<char> buffer(kPieceBytes);
  std::size_t waiting = 0;
  while (input) {
    if (waiting == buffer.size()) buffer.resize(2 * buffer.size());
    input.read(buffer.data() + waiting, static_cast<std::streamsize>(buffer.size() - waiting));
    const std::string_view filled(buffer.data(), waiting + static_cast<std::size_t>(input.gcount()));
    const std::string_view rest = lines.TakeWholeLines(filled);
    std::memmove(buffer.data(), rest.data(), rest.size());
    waiting = rest.size();
  }
  if (waiting > 0) lines.Take({buffer.data(), waiting});
}

// The file's size; 0 when it cannot be known.
std::uintmax_t FileSizeOrZero(const std::string& file) {
  std::error_code unknown_size;
  const std::uintmax_t size = std::filesystem::file_size(file, unknown_size);
  return unknown_size ? 0 : size;
}

// A copy, as the piece of the file it came from is soon read over.
struct NumberedLine {
  std::string text;
  int number = 0;
};

// Between its two lines the reading saw no day, so what it would say of them means nothing.
TextSeries FinishEnds(TextSeriesReader& reader) {
  TextSeries series = reader.Finish();
  series.warnings.clear();
  return series;
}

// A long file's ends are read alone, as a check of many inputs would otherwise read them all whole.
constexpr std::uintmax_t kEndBytes = 64 * 1024;

std::string TextAt(std::ifstream& input, std::uintmax_t offset, std::uintmax_t size) {
  std::string text(static_cast<std::size_t>(size), '\0');
  input.seekg(static_cast<std::streamoff>(offset));
  input.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(input.gcount()));
  return text;
}

// The first and last line of a file longer than twice kEndBytes, read from its first and last
// kEndBytes. None when either end holds no whole line with a day, or when a line fails to read: the
// whole file is read then, and a failure names its line, which the end alone cannot number.
std::optional<TextSeries> ReadEndsOfLongFile(const std::string& file, const MissingValueTest* missing) {
  const std::uintmax_t size = FileSizeOrZero(file);
  if (size <= 2 * kEndBytes) return std::nullopt;
  std::ifstream input(file, std::ios::binary);
  if (!input) return std::nullopt;
  std::string head = TextAt(input, 0, kEndBytes);
  const std::string tail = TextAt(input, size - kEndBytes, kEndBytes);
  // Only whole lines: the head up to its last line end, the tail after its first (its first line,
  // numbered 1, is cut and never taken, so no byte order mark is looked for in the tail).
  head.resize(head.rfind('\n') == std::string::npos ? 0 : head.rfind('\n') + 1);
  TextSeriesReader reader(file, missing);
  std::optional<NumberedLine> first;
  std::optional<NumberedLine> last;
  ForEachFilledLine(head, reader, file, [&](std::string_view line, int number) {
    if (!first) first = NumberedLine{std::string(line), number};
  });
  ForEachFilledLine(tail, reader, file, [&](std::string_view line, int number) {
    if (number > 1) last = NumberedLine{std::string(line), number};
  });
  if (!first || !last) return std::nullopt;
  try {
    reader.ReadLine(first->text, first->number);
    reader.ReadLine(last->text, first->number + 1);
    return FinishEnds(reader);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

TextSeries ReadTextSeriesFile(const std::string& file, const MissingValueTest* missing) {
  TextSeriesReader reader(file, missing, FileSizeOrZero(file));
  ForEachFilledFileLine(file, reader, [&reader](std::string_view line, int number) { reader.ReadLine(line, number); });
  return reader.Finish();
}

TextSeries ReadTextSeriesEnds(const std::string& file, const MissingValueTest* missing) {
  if (std::optional<TextSeries> series = ReadEndsOfLongFile(file, missing)) return std::move(*series);
  TextSeriesReader reader(file, missing);
  std::optional<NumberedLine> first;
  std::optional<NumberedLine> last;
  ForEachFilledFileLine(file, reader, [&](std::string_view line, int number) {
    (first ? last : first) = NumberedLine{std::string(line), number};
  });
  if (first) reader.ReadLine(first->text, first->number);
  if (last) reader.ReadLine(last->text, last->number);
  return FinishEnds(reader);
}

}  // namespace quor
