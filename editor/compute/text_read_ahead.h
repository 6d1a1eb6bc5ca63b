// Text inputs read on threads of their own ahead of their data sets: parsing a text file is the larger
// part of populating a data set, and it can run while the data sets before it are populated, their
// rating tables worked out and their series copied into the stores.
#pragma once

#include <deque>
#include <future>
#include <memory>
#include <string>

#include "engine/analysis/missing_value_test.h"
#include "engine/analysis/text_series_file.h"

namespace quor {

class TextReadAhead {
 public:
  TextReadAhead() = default;
  TextReadAhead(const TextReadAhead&) = delete;
  TextReadAhead& operator=(const TextReadAhead&) = delete;

  // Starts reading `file` as a data set with these missing-data settings would read it.
  void Start(const std::string& file, bool check_missing, const MissingIdentifierDictionary* identifiers);
  // The oldest read started, when it was for this file and these settings (an error of the read comes
  // out of its get()); otherwise no read (an invalid future), and reads started before are dropped, as
  // the project changed since they began.
  std::future<TextSeries> Take(const std::string& file, bool check_missing,
                               const MissingIdentifierDictionary* identifiers);
  // How many reads are started and not yet taken.
  std::size_t Started() const { return reads_.size(); }
  // Drops every read: a new compute reads the files as they are then.
  void Clear() { reads_.clear(); }

 private:
  struct Read {
    std::string file;
    bool check_missing = false;
    std::shared_ptr<const MissingIdentifierDictionary> identifiers;
    std::future<TextSeries> series;
  };
  static bool SameIdentifiers(const MissingIdentifierDictionary* copy, const MissingIdentifierDictionary* current);

  // Dropping a read waits for its thread (a future of std::async), so none outlives the driver.
  std::deque<Read> reads_;
};

}  // namespace quor
