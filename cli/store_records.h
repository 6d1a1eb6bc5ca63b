// What the store tools need to know of an RKV file's records: catalog, spans and whole series.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/store/store_catalog.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::cli {

struct SeriesPath {
  std::string text;
  typPathname parts;
  std::int32_t interval_minutes = 0;
};

// A regular-series pathname with a known interval in its E part; raises otherwise.
SeriesPath ParseSeriesPath(const std::string& text);

void OpenStoreOrRaise(TolvRkvFile& store, const std::string& file);
// For commands that only read: never creates or changes the file, and reads while another process writes.
void OpenStoreReadOnlyOrRaise(TolvRkvFile& store, const std::string& file);

// The catalog of the open store, written to a temporary file and read back.
std::vector<CatalogRow> ReadStoreCatalog(TolvRkvFile& store);

// The pathnames of the store's records, each series once (its block dates left out).
std::set<std::string> StorePathnames(TolvRkvFile& store);

// The pathnames nearest to `wanted` by edits (at most `count`, nearest first, ties in name order).
std::vector<std::string> NearestPathnames(const std::string& wanted, const std::set<std::string>& pathnames,
                                          std::size_t count);

struct RecordSummary {
  std::string kind;    // "series" or "paired"
  std::string period;  // first and last stored date, or the ordinate and curve counts
  std::string units;
  std::size_t value_count = 0;
};

RecordSummary SummarizeRecord(TolvRkvFile& store, const CatalogRow& row);

struct StoredSeries {
  SerialDate first_date = 0;
  std::int32_t interval_minutes = 0;
  std::vector<float> values;
};

// The whole stored span of a series, without the missing values before the first and after the last
// stored value; empty when no block exists.
StoredSeries ReadStoredSeries(TolvRkvFile& store, const SeriesPath& path);

// The values from `from` to `to` (dates of values on the series' grid).
StoredSeries ReadSeriesPeriod(TolvRkvFile& store, const SeriesPath& path, SerialDate from, SerialDate to);

// Paired data as columns: the ordinates, then one column per curve.
void WritePairedCsv(std::ostream& out, const PairedDataRecord& record);

}  // namespace quor::cli
