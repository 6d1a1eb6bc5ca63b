// series_purges.h: purges of whole series inside a caller's transaction, applied at its end.
//
// A recompute purges each series it writes and writes it again, mostly with the same values. Deleting
// the blocks and inserting them again would rewrite (and journal) every page they sit on, even for a
// block that ends as it was. Instead a purge is noted, the series' writes after it fill blocks in
// memory, and applying the purges writes only the blocks that differ from the stored ones and deletes
// the stored blocks not written again. Purges are applied before anything reads the series through the
// same connection and before the commit, so the file ends as purging first would have left it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calendar.h"
#include "pathname.h"
#include "record_store.h"

namespace tolv {

class SeriesPurges {
 public:
  struct Purge {
    Pathname series;
    // The blocks stored when the purge was asked for, read then in one pass over the series rather than
    // looked up one by one when it is applied.
    std::map<Minutes, StoredBlock> stored;
    std::map<Minutes, SeriesBlock> written;  // the blocks written since, by their start
  };

  // Notes a purge of the series whose blocks are `stored`; a purge again drops what was written.
  void Add(const Pathname& series, std::map<Minutes, StoredBlock> stored);
  // The series' purge not yet applied; none when there is none.
  Purge* Find(const Pathname& series);
  // Writes the written blocks that differ from the stored ones, deletes the stored blocks not written
  // again, and forgets the purges.
  void Apply(RecordStore& records);
  void Clear() { purges_.clear(); }
  bool Empty() const { return purges_.empty(); }

 private:
  static std::string KeyOf(const Pathname& series);

  std::map<std::string, Purge> purges_;
};

}  // namespace tolv
