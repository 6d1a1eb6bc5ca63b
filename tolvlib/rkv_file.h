// rkv_file.h: one open RKV file: regular series in blocks, paired data, record lookup and the catalog.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pathname.h"
#include "record_store.h"
#include "sqlite_db.h"
#include "status.h"

namespace tolv {

struct SeriesRead {
  Status status = Status::kOk;  // Ok or one of the missing kinds
  std::int32_t count_read = 0;
  std::string units;
  std::string type;
};

class RkvFile {
 public:
  // Opens the file, creating an empty RKV file where there is none (or where the file is empty).
  explicit RkvFile(const std::string& file);

  bool ReadOnly() const { return read_only_; }
  const std::string& File() const { return file_; }

  SeriesRead ReadRegular(const Pathname& series, std::string_view date, std::string_view time, std::span<float> values);
  void WriteRegular(const Pathname& series, std::string_view date, std::string_view time, std::span<const float> values,
                    const std::string& units, const std::string& type);

  std::optional<PairedRecord> ReadPaired(const Pathname& pathname);
  void WritePaired(const Pathname& pathname, const PairedRecord& record);

  std::optional<RecordKind> RecordType(const Pathname& pathname);
  bool DeleteRecord(const Pathname& pathname);

  void WriteCatalog(const std::string& catalog_file, std::string_view program);

  static void Squeeze(const std::string& file);

 private:
  void CheckWritable() const;
  void CreateOrCheckFormat();

  std::string file_;
  bool read_only_;
  Database db_;
  RecordStore records_;
};

}  // namespace tolv
