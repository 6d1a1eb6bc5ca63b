/*
 * Starts text series reads on std::async threads in the order the data sets will need them. A read
 * is handed back only when the request matches the oldest read's file and missing-value settings;
 * any mismatch discards every queued read.
 */
#include "editor/compute/text_read_ahead.h"

#include <utility>

namespace quor {

void TextReadAhead::Start(const std::string& file, bool check_missing, const MissingIdentifierDictionary* identifiers) {
  // The thread reads its own copy of the identifiers: the project may edit them meanwhile.
  std::shared_ptr<const MissingIdentifierDictionary> copy =
      identifiers != nullptr ? std::make_shared<const MissingIdentifierDictionary>(*identifiers) : nullptr;
  // The file name and check flag are captured by value, and the identifiers through the shared
  // copy, so the thread needs nothing from the caller.
  std::future<TextSeries> series = std::async(std::launch::async, [file, check_missing, copy] {
    const MissingValueTest test(copy.get());
    return ReadTextSeriesFile(file, check_missing ? &test : nullptr);
  });
  reads_.push_back({file, check_missing, std::move(copy), std::move(series)});
}

std::future<TextSeries> TextReadAhead::Take(const std::string& file, bool check_missing,
                                            const MissingIdentifierDictionary* identifiers) {
  // With nothing queued, the answer is an invalid future.
  if (reads_.empty()) return {};
  Read oldest = std::move(reads_.front());
  reads_.pop_front();
  if (oldest.file == file && oldest.check_missing == check_missing &&
      SameIdentifiers(oldest.identifiers.get(), identifiers)) {
    return std::move(oldest.series);
  }
  // Clearing waits for the discarded reads' threads, because each holds a std::async future.
  reads_.clear();
  return {};
}

bool TextReadAhead::SameIdentifiers(const MissingIdentifierDictionary* copy,
                                    const MissingIdentifierDictionary* current) {
  // Two nulls match, while one null and one dictionary never do.
  if (copy == nullptr || current == nullptr) return copy == current;
  return *copy == *current;
}

}  // namespace quor
