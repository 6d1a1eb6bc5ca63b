// One open RKV file, read and written through the store library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dates.h"
#include "engine/store/store_catalog.h"
#include "engine/store/typ_pathname.h"

struct tolv_handle;

namespace quor {

class TolvLibrary;

// A paired-data record: the ordinates, then each curve in turn, in `values`.
struct PairedDataRecord {
  std::int32_t ordinates = 0;
  std::int32_t curves = 0;
  std::int32_t horizontal = 0;
  std::string unit1;
  std::string type1;
  std::string unit2;
  std::string type2;
  std::vector<float> values;
  std::vector<std::string> labels;  // one per curve, or none

  bool operator==(const PairedDataRecord&) const = default;
};

class TolvRkvFile {
 public:
  // Loads the store library; raises when it cannot.
  TolvRkvFile();
  ~TolvRkvFile();
  TolvRkvFile(const TolvRkvFile&) = delete;
  TolvRkvFile& operator=(const TolvRkvFile&) = delete;

  bool SuppressErrors() const { return suppress_errors_; }
  void SetSuppressErrors(bool suppress) { suppress_errors_ = suppress; }

  // Opens or creates the (trimmed) file; 0 is success.
  std::int32_t OpenStore(const std::string& file);
  // Opens an existing file for reading only: never creates or changes it, takes no write lock.
  std::int32_t OpenStoreReadOnly(const std::string& file);
  void CloseStore();

  // Groups the writes between Begin and Commit into one transaction (synced once; a kill before Commit
  // leaves the file as it was). Each gives the store status.
  std::int32_t BeginTransaction();
  std::int32_t CommitTransaction();
  std::int32_t RollbackTransaction();
  // Inside a transaction, writes the blocks it holds in memory now rather than at Commit.
  std::int32_t WritePending();

  // Fills `values` (its size is the count asked) with the series' values from `start`, a time inside
  // the first value's period (daily values are stamped at the end of their day: a start at 00:01 or at
  // the next midnight both name that day). Returns the count read; raises unless errors are suppressed,
  // and for a damaged record always.
  std::int32_t ReadRegularSeries(const std::string& path, SerialDate start, std::vector<float>& values,
                                 std::string& units, std::string& type, std::int32_t& offset, std::int32_t& status);
  void WriteRegularSeries(const std::string& path, SerialDate start, const std::vector<float>& values,
                          const std::string& units, const std::string& type, std::int32_t plan, std::int32_t& status);
  // True when the store holds exactly what writing these values into a store without the series would
  // leave (compared through the digests kept with the values); false too when the store cannot tell.
  bool HoldsRegularSeries(const std::string& path, SerialDate start, const std::vector<float>& values,
                          const std::string& units, const std::string& type);

  // Gives the ordinate count (0 when the record is missing); raises for a damaged record.
  std::int32_t ReadPairedData(const std::string& path, PairedDataRecord& record, std::int32_t& status);
  void WritePairedData(const std::string& path, const PairedDataRecord& record, std::int32_t plan,
                       std::int32_t& status);

  bool RecordType(const std::string& path);
  bool DeleteRecord(const std::string& path);
  void InquireSetting(const std::string& item, std::string& text, std::int32_t& number);
  void SetOption(const std::string& item, const std::string& value);
  // Rewrites the closed file without its free space (VACUUM).
  std::int32_t SqueezeStore(const std::string& file);
  // Gives the open file's free space back only when it is a large share of the file; cheap otherwise.
  std::int32_t ReclaimFreeSpace();
  // The store's full check of the open file: each problem found goes into `problems`; the status.
  std::int32_t CheckStore(std::vector<std::string>& problems);
  void MakeCat(const std::string& catalog_file);
  // The records with these A and B parts as catalog rows (a series once, with an empty D), ordered by C,
  // E and F and numbered from 1, read without a catalog file or any block of a series.
  std::vector<CatalogRow> FamilyRecords(const std::string& a, const std::string& b);

  // Cuts parts A, B, C and F to 80 characters (right-trimmed, in `pathname` too) and joins the parts.
  std::string FormPathname(typPathname& pathname) const;

  // The text of the store library's last failure on this file.
  std::string LastErrorText() const;

 private:
  // Raises the damaged-record error for the store status of a read of `path`.
  void RaiseIfCorrupt(const std::string& path, std::int32_t status) const;

  const TolvLibrary* library_;
  std::string file_;
  tolv_handle* handle_ = nullptr;
  bool suppress_errors_ = false;
};

}  // namespace quor
