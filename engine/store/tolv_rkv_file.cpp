/*
 * Wraps one handle of the run-time-loaded store library as an RKV file. Each method converts C++
 * strings and vectors into the library's C arguments and calls through the shared TolvLibrary
 * pointers. Text buffers coming back are blank-trimmed. Regular-series calls first turn a start
 * time into the store's date and time stamp through StampOf. Reads check for a damaged record
 * before anything else. The handle is created in the constructor and freed in the destructor, and
 * file_ keeps the trimmed file name for error messages.
 */
#include "engine/store/tolv_rkv_file.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/error.h"
#include "engine/core/text_case.h"
#include "engine/store/store_intervals.h"
#include "engine/store/tolv_library.h"

namespace quor {

namespace {

// FormPathname cuts parts A, B, C and F to this length.
constexpr std::size_t kPartLimit = 80;
// FormPathname raises when the joined pathname is longer than this.
constexpr std::size_t kPathnameLimit = 478;
// In ReadRegularSeries a status above this raises the severe error with the library's text; any
// other nonzero status counts as missing data.
constexpr std::int32_t kSevereStatus = 5;

// Only parts longer than the limit change: they are cut to 80 characters and then right-trimmed,
// so the result can be shorter than 80.
void CutPart(std::string& part) {
  if (part.size() > kPartLimit) part = std::string(TrimEnd(std::string_view(part).substr(0, kPartLimit), kSpaces));
}

// The store's date and time texts of the value whose period holds `start`.
struct StoreStamp {
  std::string date;
  std::string time;
};

// The interval comes from the E part, and an E part with no known interval uses the daily grid.
// Hourly example: a start half an hour into day 100 gives 144030 minutes; 2400.5 rounds up to 2401
// hours, which is day 100 at 01:00.
StoreStamp StampOf(const std::string& path, SerialDate start) {
  typPathname parts;
  SplitPathname(path, parts);
  const std::int32_t minutes = IntervalMinutes(parts.e).value_or(kMinutesPerDay);
  // Periods end on the interval grid: the stamp is the first grid time at or after `start`.
  const double total_minutes = start * kMinutesPerDay;
  // The 1e-9 keeps an exact grid time from rounding up into the next period. Daily example: a
  // start of exactly day 101.0 gives ceil(101 − 1e-9) = 101, not 102.
  const auto grid_end = static_cast<std::int64_t>(std::ceil(total_minutes / minutes - 1e-9)) * minutes;
  // Daily values carry the previous day's date at 2400 rather than 0000 of the next day. Example:
  // grid_end 145440 minutes is day 101 × 1440, which gives the date of day 100 and the time
  // "2400".
  if (minutes == kMinutesPerDay) {
    return StoreStamp{StoreDateText(static_cast<std::int32_t>(grid_end / kMinutesPerDay - 1)), "2400"};
  }
  const SerialDate stamp = static_cast<double>(grid_end) / kMinutesPerDay;
  return StoreStamp{StoreDateText(static_cast<std::int32_t>(std::floor(stamp))), StoreTimeText(stamp)};
}

std::string FixedText(const char* buffer) { return std::string(Trim(buffer, kSpaces)); }

// The library's text of a damaged record is "damaged record: PATH: what"; the error names the record
// and the file itself, so only "what" is kept.
std::string CorruptionDetail(const std::string& text, const std::string& path) {
  const std::string prefix = "damaged record: " + path + ": ";
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// Sizes of a paired-data record as its header gives them; none when they are not positive or when the
// values could not be counted in 32 bits.
std::optional<std::int32_t> PairedValueCount(const tolv_paired_header& header) {
  // Example: 100 ordinates and 3 curves need 100 × (3 + 1) = 400 values, the ordinates followed by
  // each curve. The product is taken in 64 bits so that an overflow is caught before the value is
  // narrowed.
  if (header.ordinates < 1 || header.curves < 1) return std::nullopt;
  const std::int64_t count = std::int64_t{header.ordinates} * (std::int64_t{header.curves} + 1);
  if (count > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(count);
}

}  // namespace

// The first file created loads the library for the whole process. A failed handle creation raises,
// and the PROGRAM option is set on every new handle without checking its status.
TolvRkvFile::TolvRkvFile() : library_(&TolvLibrary::Loaded()) {
  if (library_->handle_new(&handle_) != 0) RaiseWithOffset(ErrorId::TolvConsoleLog, 0);
  library_->set_option(handle_, "PROGRAM", "Quor");
}

// Close comes before free because the library needs the handle while it closes the file.
TolvRkvFile::~TolvRkvFile() {
  library_->close(handle_);
  library_->handle_free(handle_);
}

std::int32_t TolvRkvFile::OpenStore(const std::string& file) {
  file_ = std::string(Trim(file, kSpaces));
  return library_->open(handle_, file_.c_str());
}

// Only TOLV_CORRUPT_RECORD raises here; every other status is left for the caller to judge.
void TolvRkvFile::RaiseIfCorrupt(const std::string& path, std::int32_t status) const {
  if (status == TOLV_CORRUPT_RECORD)
    Raise(ErrorId::StoreCorruptRecord, path, file_, CorruptionDetail(LastErrorText(), path));
}

std::int32_t TolvRkvFile::OpenStoreReadOnly(const std::string& file) {
  file_ = std::string(Trim(file, kSpaces));
  return library_->open_read_only(handle_, file_.c_str());
}

void TolvRkvFile::CloseStore() { library_->close(handle_); }

std::int32_t TolvRkvFile::BeginTransaction() { return library_->begin(handle_); }

std::int32_t TolvRkvFile::CommitTransaction() { return library_->commit(handle_); }

std::int32_t TolvRkvFile::RollbackTransaction() { return library_->rollback(handle_); }

std::int32_t TolvRkvFile::WritePending() { return library_->write_pending(handle_); }

// The size of `values` is the count requested from the library. The output offset is always 0.
std::int32_t TolvRkvFile::ReadRegularSeries(const std::string& path, SerialDate start, std::vector<float>& values,
                                            std::string& units, std::string& type, std::int32_t& offset,
                                            std::int32_t& status) {
  const StoreStamp stamp = StampOf(path, start);
  char units_buffer[TOLV_TEXT_SIZE] = {};
  char type_buffer[TOLV_TEXT_SIZE] = {};
  std::int32_t count_read = 0;
  status = library_->read_regular(handle_, path.c_str(), stamp.date.c_str(), stamp.time.c_str(),
                                  static_cast<std::int32_t>(values.size()), values.data(), units_buffer, type_buffer,
                                  &count_read);
  units = FixedText(units_buffer);
  type = FixedText(type_buffer);
  offset = 0;
  // A damaged record is no missing data: it is refused even when missing values are expected.
  RaiseIfCorrupt(path, status);
  // With errors suppressed, the caller gets the status and count_read as they are, and `values`
  // may be only partly filled. Otherwise the checks run in order: severe status, then any nonzero
  // status, then a short count.
  if (!suppress_errors_) {
    if (status > kSevereStatus) Raise(ErrorId::RkvSevere, status, path, file_, LastErrorText());
    if (status != 0) Raise(ErrorId::RkvDataMissing, path, file_);
    if (count_read != static_cast<std::int32_t>(values.size())) Raise(ErrorId::RkvUnexpectedCount, path, file_);
  }
  return count_read;
}

void TolvRkvFile::WriteRegularSeries(const std::string& path, SerialDate start, const std::vector<float>& values,
                                     const std::string& units, const std::string& type, std::int32_t /*plan*/,
                                     std::int32_t& status) {
  // The plan argument is ignored. The library status is passed back without raising, even for a
  // damaged record.
  const StoreStamp stamp = StampOf(path, start);
  status =
      library_->write_regular(handle_, path.c_str(), stamp.date.c_str(), stamp.time.c_str(),
                              static_cast<std::int32_t>(values.size()), values.data(), units.c_str(), type.c_str());
}

bool TolvRkvFile::HoldsRegularSeries(const std::string& path, SerialDate start, const std::vector<float>& values,
                                     const std::string& units, const std::string& type) {
  const StoreStamp stamp = StampOf(path, start);
  std::int32_t holds = 0;
  const std::int32_t status = library_->holds_series(handle_, path.c_str(), stamp.date.c_str(), stamp.time.c_str(),
                                                     static_cast<std::int32_t>(values.size()), values.data(),
                                                     units.c_str(), type.c_str(), &holds);
  // A failed call also gives false, the same answer as a series that is not held.
  return status == 0 && holds != 0;
}

std::int32_t TolvRkvFile::ReadPairedData(const std::string& path, PairedDataRecord& record, std::int32_t& status) {
  tolv_paired_header header{};
  // The first call passes no buffers, so only the header is read. TOLV_BUFFER_TOO_SMALL is the
  // expected answer for a record that exists; any other failure empties the record and returns 0
  // with the status left for the caller.
  status = library_->read_paired(handle_, path.c_str(), &header, nullptr, 0, nullptr, 0);
  RaiseIfCorrupt(path, status);
  if (status != 0 && status != TOLV_BUFFER_TOO_SMALL) {
    record = PairedDataRecord{};
    return 0;
  }
  const std::optional<std::int32_t> value_count = PairedValueCount(header);
  // The counts come from the file, so counts that are not positive or that overflow are reported
  // as a damaged record before anything is allocated.
  if (!value_count) {
    Raise(ErrorId::StoreCorruptRecord, path, file_,
          fmt::format("{} ordinates and {} curves, expected positive counts", header.ordinates, header.curves));
  }
  // Labels come back at a fixed stride of TOLV_LABEL_SIZE bytes per curve; the loop below reads
  // them from the same offsets.
  std::vector<char> labels(static_cast<std::size_t>(header.curves) * TOLV_LABEL_SIZE);
  record.values.assign(static_cast<std::size_t>(*value_count), 0.0F);
  status = library_->read_paired(handle_, path.c_str(), &header, record.values.data(), *value_count,
                                 header.has_labels != 0 ? labels.data() : nullptr, header.curves);
  RaiseIfCorrupt(path, status);
  record.ordinates = header.ordinates;
  record.curves = header.curves;
  record.horizontal = header.horizontal;
  record.unit1 = FixedText(header.units1);
  record.type1 = FixedText(header.type1);
  record.unit2 = FixedText(header.units2);
  record.type2 = FixedText(header.type2);
  record.labels.clear();
  if (header.has_labels != 0) {
    for (std::int32_t curve = 0; curve < header.curves; ++curve) {
      record.labels.push_back(FixedText(labels.data() + static_cast<std::size_t>(curve) * TOLV_LABEL_SIZE));
    }
  }
  // The record fields are filled even when the second read fails, but 0 is returned then.
  return status == 0 ? header.ordinates : 0;
}

void TolvRkvFile::WritePairedData(const std::string& path, const PairedDataRecord& record, std::int32_t /*plan*/,
                                  std::int32_t& status) {
  // The header starts zeroed and each text is copied with at most TOLV_TEXT_SIZE − 1 bytes, so
  // every field keeps a terminating zero.
  tolv_paired_header header{};
  header.ordinates = record.ordinates;
  header.curves = record.curves;
  header.horizontal = record.horizontal;
  header.has_labels = record.labels.empty() ? 0 : 1;
  const auto copy_text = [](char* field, const std::string& text) {
    std::strncpy(field, text.c_str(), TOLV_TEXT_SIZE - 1);
  };
  copy_text(header.units1, record.unit1);
  copy_text(header.type1, record.type1);
  copy_text(header.units2, record.unit2);
  copy_text(header.type2, record.type2);
  std::vector<std::string> labels;
  std::vector<const char*> label_pointers;
  labels.reserve(record.labels.size());
  label_pointers.reserve(record.labels.size());
  // Labels are cut to TOLV_LABEL_SIZE − 1 bytes. The cut copies live in `labels` until
  // write_paired returns, and the pointers point into them. With no labels, a null pointer is
  // passed.
  for (const auto& label : record.labels) labels.push_back(label.substr(0, TOLV_LABEL_SIZE - 1));
  for (const auto& label : labels) label_pointers.push_back(label.c_str());
  status = library_->write_paired(handle_, path.c_str(), &header, record.values.data(),
                                  labels.empty() ? nullptr : label_pointers.data());
}

// True when some record of any kind exists at `path`; a failed call also gives false.
bool TolvRkvFile::RecordType(const std::string& path) {
  std::int32_t kind = TOLV_KIND_NONE;
  return library_->record_type(handle_, path.c_str(), &kind) == 0 && kind != TOLV_KIND_NONE;
}

// True only when the call succeeds and the library reports that a record was deleted; a missing
// record gives false.
bool TolvRkvFile::DeleteRecord(const std::string& path) {
  std::int32_t deleted = 0;
  return library_->delete_record(handle_, path.c_str(), &deleted) == 0 && deleted != 0;
}

void TolvRkvFile::InquireSetting(const std::string& item, std::string& text, std::int32_t& number) {
  char buffer[TOLV_SETTING_SIZE] = {};
  // Zeroed first, so a failing inquiry leaves 0; the library status is not checked.
  number = 0;
  library_->inquire_setting(handle_, item.c_str(), buffer, &number);
  text = FixedText(buffer);
}

void TolvRkvFile::SetOption(const std::string& item, const std::string& value) {
  library_->set_option(handle_, item.c_str(), value.c_str());
}

std::int32_t TolvRkvFile::SqueezeStore(const std::string& file) { return library_->squeeze(handle_, file.c_str()); }

std::int32_t TolvRkvFile::ReclaimFreeSpace() { return library_->reclaim(handle_); }

std::int32_t TolvRkvFile::CheckStore(std::vector<std::string>& problems) {
  // Cleared so that only this check's problems remain. The capture-less lambda converts to the
  // plain function pointer the library calls once for each problem.
  problems.clear();
  const auto collect = [](void* context, const char* problem) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(problem);
  };
  return library_->check(handle_, collect, &problems, nullptr);
}

void TolvRkvFile::MakeCat(const std::string& catalog_file) {
  const std::int32_t status = library_->make_catalog(handle_, catalog_file.c_str());
  // The status goes in both as the error's offset and as a message argument, followed by the file
  // name and the library's text.
  if (status != 0) RaiseWithOffset(ErrorId::RkvCatalog, status, status, file_, LastErrorText());
}

std::vector<CatalogRow> TolvRkvFile::FamilyRecords(const std::string& a, const std::string& b) {
  std::vector<CatalogRow> rows;
  const auto collect = [](void* context, std::int32_t kind, const char* text) {
    auto& listed = *static_cast<std::vector<CatalogRow>*>(context);
    // Rows are numbered from the list's size before the push, so only accepted rows take numbers,
    // and those numbers run on without gaps. Any kind other than paired data is labelled RTS, and
    // texts that do not split into six parts are dropped.
    CatalogRow row{static_cast<std::int32_t>(listed.size()) + 1, kind == TOLV_KIND_PAIRED ? "PD" : "RTS", {}};
    if (SplitPathname(text, row.pathname)) listed.push_back(std::move(row));
  };
  const std::int32_t status = library_->list_family(handle_, a.c_str(), b.c_str(), collect, &rows);
  if (status != 0) RaiseWithOffset(ErrorId::RkvCatalog, status, status, file_, LastErrorText());
  return rows;
}

// Parts D and E are not cut. The cut parts are also written back into `pathname`.
std::string TolvRkvFile::FormPathname(typPathname& pathname) const {
  CutPart(pathname.a);
  CutPart(pathname.b);
  CutPart(pathname.c);
  CutPart(pathname.f);
  std::string text = JoinPathname(pathname);
  if (text.size() > kPathnameLimit) Raise(ErrorId::RkvPathname);
  return text;
}

// A null text from the library gives an empty string.
std::string TolvRkvFile::LastErrorText() const {
  const char* text = "";
  library_->last_error(handle_, &text);
  return text == nullptr ? std::string{} : std::string(text);
}

}  // namespace quor
