// series_purges.cpp: pending purges of whole series, by the series' parts other than D.
#include "series_purges.h"

#include <span>
#include <utility>

#include "block_digest.h"

namespace tolv {

// The key is the pathname's text with D cleared, so every block date of one series leads to the
// same purge.
std::string SeriesPurges::KeyOf(const Pathname& series) {
  Pathname key = series;
  key.d.clear();
  return key.Text();
}

// Purging a series again replaces its stored blocks and drops the blocks written since, as purging
// first would.
void SeriesPurges::Add(const Pathname& series, std::map<Minutes, StoredBlock> stored) {
  Purge& purge = purges_[KeyOf(series)];
  purge.series = series;
  purge.series.d.clear();
  purge.stored = std::move(stored);
  purge.written.clear();
}

SeriesPurges::Purge* SeriesPurges::Find(const Pathname& series) {
  if (purges_.empty()) return nullptr;
  const auto found = purges_.find(KeyOf(series));
  return found == purges_.end() ? nullptr : &found->second;
}

void SeriesPurges::Apply(RecordStore& records) {
  for (const auto& [key, purge] : purges_) {
    std::vector<std::pair<Minutes, const SeriesBlock*>> changed;
    for (const auto& [start, block] : purge.written) {
      const auto stored = purge.stored.find(start);
      // A written block that Holds finds equal to the stored one is left out, so its pages are not
      // rewritten.
      if (stored == purge.stored.end() || !Holds(stored->second, block)) {
        changed.emplace_back(start, &block);
      }
    }
    std::vector<std::span<const float>> values;
    values.reserve(changed.size());
    for (const auto& [start, block] : changed) values.emplace_back(block->values);
    // One call digests all changed blocks; digests[i] belongs to changed[i].
    const std::vector<std::int64_t> digests = BlockDigests(values);
    for (std::size_t i = 0; i < changed.size(); ++i) {
      records.PutBlock(purge.series, changed[i].first, *changed[i].second, digests[i]);
    }
    // Stored blocks not written since the purge are deleted one start at a time.
    for (const auto& [start, stored] : purge.stored) {
      if (!purge.written.contains(start)) records.DeleteBlocks(purge.series, start);
    }
  }
  purges_.clear();
}

}  // namespace tolv
