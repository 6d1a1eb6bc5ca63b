// tolvlib.cpp: the C interface: argument checks, exception fencing, last-error text and console log.
#include "tolvlib.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "console_log.h"
#include "pathname.h"
#include "rkv_file.h"
#include "status.h"
#include "text_field.h"

// file_ is empty while no file is open; last_error_ is the text tolv_last_error hands out;
// program_ is the PROGRAM option, used in log lines and the catalog.
struct tolv_handle {
  std::unique_ptr<tolv::RkvFile> file_;
  std::string last_error_;
  std::string program_;
};

namespace {

using tolv::Raise;
using tolv::Status;

// noexcept because it runs inside Guarded's error path: a failure while copying or logging is
// swallowed so that Guarded still returns its status.
void Remember(tolv_handle* handle, const char* call, int status, const std::string& message) noexcept {
  try {
    handle->last_error_ = message;
    // Log lines always start with a program name, "-" until tolv_set_option has set one.
    const std::string program = handle->program_.empty() ? std::string("-") : handle->program_;
    tolv::AppendConsoleLog(program + " " + call + ": status " + std::to_string(status) + ": " + message);
  } catch (...) {
    // Only reachable when memory runs out; the status still reaches the caller.
  }
}

// Runs body, which gives a status; any exception becomes a status with its text, and nothing crosses
// into C. A nonzero status (a missing kind included) is kept as the last error and logged.
template <typename Body>
int Guarded(tolv_handle* handle, const char* call, Body&& body) noexcept {
  // With no handle there is nowhere to keep the error text, so this status is returned without
  // being logged.
  if (handle == nullptr) return TOLV_BAD_ARGUMENT;
  int status = TOLV_INTERNAL;
  std::string message;
  try {
    // A body may return a nonzero status without throwing; its message is then just the status
    // text.
    status = static_cast<int>(body());
    if (status != TOLV_OK) message = std::string(tolv::StatusText(status));
  } catch (const tolv::StoreError& error) {
    status = static_cast<int>(error.status());
    message = error.what();
  } catch (const std::bad_alloc&) {
    status = TOLV_INTERNAL;
    message = "out of memory";
  } catch (...) {
    status = TOLV_INTERNAL;
    message = "unexpected exception";
  }
  // A success clears the last error, so tolv_last_error reports only the most recent call.
  if (status == TOLV_OK) {
    handle->last_error_.clear();
  } else {
    Remember(handle, call, status, message);
  }
  return status;
}

tolv::RkvFile& OpenFile(tolv_handle* handle) {
  // Every call that works on a file goes through here, so it fails with NO_FILE_OPEN before
  // touching its other arguments' contents.
  if (!handle->file_) Raise(Status::kNoFileOpen, "open an RKV file first");
  return *handle->file_;
}

void Require(bool condition, const char* what) {
  if (!condition) Raise(Status::kBadArgument, what);
}

void CheckCount(std::int32_t count, const void* values) {
  Require(count > 0, "count must be positive");
  Require(values != nullptr, "no values buffer given");
}

Status Open(tolv_handle* handle, const char* file, tolv::OpenMode mode) {
  Require(file != nullptr && *file != '\0', "no file name given");
  // The old file is closed before the new one is opened, so a failed open leaves the handle with
  // no file open.
  handle->file_.reset();
  // Surrounding blanks in the name are dropped, since callers may pass fixed-width fields.
  handle->file_ = std::make_unique<tolv::RkvFile>(std::string(tolv::Trim(file)), mode);
  return Status::kOk;
}

}  // namespace

extern "C" {

int tolv_handle_new(tolv_handle** handle) {
  if (handle == nullptr) return TOLV_BAD_ARGUMENT;
  *handle = new (std::nothrow) tolv_handle;
  return *handle != nullptr ? TOLV_OK : TOLV_INTERNAL;
}

int tolv_handle_free(tolv_handle* handle) {
  // Deleting the handle also closes any file it still holds, through file_'s destructor; a NULL
  // handle is accepted.
  delete handle;
  return TOLV_OK;
}

int tolv_last_error(const tolv_handle* handle, const char** text) {
  if (handle == nullptr || text == nullptr) return TOLV_BAD_ARGUMENT;
  *text = handle->last_error_.c_str();
  return TOLV_OK;
}

int tolv_status_text(int status, const char** text) {
  if (text == nullptr) return TOLV_BAD_ARGUMENT;
  *text = tolv::StatusText(status).data();
  return TOLV_OK;
}

int tolv_open(tolv_handle* handle, const char* file) {
  return Guarded(handle, "tolv_open", [&] { return Open(handle, file, tolv::OpenMode::kReadWrite); });
}

int tolv_open_read_only(tolv_handle* handle, const char* file) {
  return Guarded(handle, "tolv_open_read_only", [&] { return Open(handle, file, tolv::OpenMode::kReadOnly); });
}

int tolv_close(tolv_handle* handle) {
  return Guarded(handle, "tolv_close", [&] {
    handle->file_.reset();
    return Status::kOk;
  });
}

int tolv_read_regular(tolv_handle* handle, const char* pathname, const char* start_date, const char* start_time,
                      int32_t count, float* values, char* units, char* type, int32_t* count_read) {
  return Guarded(handle, "tolv_read_regular", [&] {
    // count_read is zeroed first so that a call failing before the read reports 0.
    if (count_read != nullptr) *count_read = 0;
    CheckCount(count, values);
    Require(start_date != nullptr, "no start date given");
    const tolv::Pathname series = tolv::ParsePathname(pathname);
    const tolv::SeriesRead read = OpenFile(handle).ReadRegular(
        series, start_date, start_time != nullptr ? start_time : "", {values, static_cast<std::size_t>(count)});
    tolv::CopyField(read.units, units);
    tolv::CopyField(read.type, type);
    if (count_read != nullptr) *count_read = read.count_read;
    // Missing-data statuses are raised only after values, units, type and count_read are filled,
    // so the caller receives both the data and a nonzero status that is logged.
    if (read.status != Status::kOk) {
      Raise(read.status, series.Text() + " from " + start_date);
    }
    return Status::kOk;
  });
}

int tolv_write_regular(tolv_handle* handle, const char* pathname, const char* start_date, const char* start_time,
                       int32_t count, const float* values, const char* units, const char* type) {
  return Guarded(handle, "tolv_write_regular", [&] {
    CheckCount(count, values);
    Require(start_date != nullptr, "no start date given");
    const tolv::Pathname series = tolv::ParsePathname(pathname);
    OpenFile(handle).WriteRegular(
        series, start_date, start_time != nullptr ? start_time : "", {values, static_cast<std::size_t>(count)},
        tolv::TrimmedField(units, tolv::kUnitsMax, "units"), tolv::TrimmedField(type, tolv::kUnitsMax, "type"));
    return Status::kOk;
  });
}

int tolv_holds_series(tolv_handle* handle, const char* pathname, const char* start_date, const char* start_time,
                      int32_t count, const float* values, const char* units, const char* type, int32_t* holds) {
  return Guarded(handle, "tolv_holds_series", [&] {
    Require(holds != nullptr, "no holds flag given");
    *holds = 0;
    CheckCount(count, values);
    Require(start_date != nullptr, "no start date given");
    const tolv::Pathname series = tolv::ParsePathname(pathname);
    *holds = OpenFile(handle).HoldsSeries(
                 series, start_date, start_time != nullptr ? start_time : "", {values, static_cast<std::size_t>(count)},
                 tolv::TrimmedField(units, tolv::kUnitsMax, "units"), tolv::TrimmedField(type, tolv::kUnitsMax, "type"))
                 ? 1
                 : 0;
    return Status::kOk;
  });
}

int tolv_write_paired(tolv_handle* handle, const char* pathname, const tolv_paired_header* header, const float* values,
                      const char* const* labels) {
  return Guarded(handle, "tolv_write_paired", [&] {
    Require(header != nullptr, "no paired-data header given");
    Require(header->ordinates > 0 && header->curves > 0, "ordinates and curves must be positive");
    Require(values != nullptr, "no values buffer given");
    const tolv::Pathname target = tolv::ParsePathname(pathname);
    tolv::PairedRecord record;
    record.ordinates = header->ordinates;
    record.curves = header->curves;
    record.horizontal = header->horizontal != 0;
    record.units1 = tolv::TrimmedField(header->units1, tolv::kUnitsMax, "units 1");
    record.type1 = tolv::TrimmedField(header->type1, tolv::kUnitsMax, "type 1");
    record.units2 = tolv::TrimmedField(header->units2, tolv::kUnitsMax, "units 2");
    record.type2 = tolv::TrimmedField(header->type2, tolv::kUnitsMax, "type 2");
    // With labels given, exactly header->curves of them are read; each is trimmed and held to 12
    // characters.
    if (labels != nullptr) {
      record.labels.emplace();
      for (std::int32_t curve = 0; curve < header->curves; ++curve) {
        record.labels->push_back(tolv::TrimmedField(labels[curve], tolv::kLabelMax, "label"));
      }
    }
    // The product is taken in size_t after the counts were checked positive: 3 ordinates and 2
    // curves give 9 values.
    const auto value_count =
        static_cast<std::size_t>(header->ordinates) * (static_cast<std::size_t>(header->curves) + 1);
    record.values.assign(values, values + value_count);
    OpenFile(handle).WritePaired(target, record);
    return Status::kOk;
  });
}

int tolv_read_paired(tolv_handle* handle, const char* pathname, tolv_paired_header* header, float* values,
                     int32_t value_capacity, char* labels, int32_t label_capacity) {
  return Guarded(handle, "tolv_read_paired", [&] {
    Require(header != nullptr, "no paired-data header given");
    *header = tolv_paired_header{};
    const tolv::Pathname target = tolv::ParsePathname(pathname);
    const auto record = OpenFile(handle).ReadPaired(target);
    if (!record) Raise(Status::kRecordNotFound, target.Text());
    header->ordinates = record->ordinates;
    header->curves = record->curves;
    header->horizontal = record->horizontal ? 1 : 0;
    header->has_labels = record->labels ? 1 : 0;
    tolv::CopyField(record->units1, header->units1);
    tolv::CopyField(record->type1, header->type1);
    tolv::CopyField(record->units2, header->units2);
    tolv::CopyField(record->type2, header->type2);
    // The header is filled before this test, so a call with capacity 0 fails with BUFFER_TOO_SMALL
    // yet reports ordinates and curves for sizing the buffers.
    if (value_capacity < 0 || static_cast<std::size_t>(value_capacity) < record->values.size() || values == nullptr) {
      Raise(Status::kBufferTooSmall, std::to_string(record->values.size()) + " values in " + target.Text());
    }
    std::copy(record->values.begin(), record->values.end(), values);
    // Labels are copied only when the record has them and a buffer is given; a NULL labels buffer
    // skips them without an error.
    if (record->labels && labels != nullptr) {
      if (label_capacity < record->curves) {
        Raise(Status::kBufferTooSmall, std::to_string(record->curves) + " labels in " + target.Text());
      }
      for (std::size_t curve = 0; curve < record->labels->size(); ++curve) {
        // Each label takes a TOLV_LABEL_SIZE slot: curve 2 starts at offset 26.
        tolv::CopyField((*record->labels)[curve], labels + curve * TOLV_LABEL_SIZE);
      }
    }
    return Status::kOk;
  });
}

int tolv_record_type(tolv_handle* handle, const char* pathname, int32_t* kind) {
  return Guarded(handle, "tolv_record_type", [&] {
    Require(kind != nullptr, "no kind given");
    *kind = TOLV_KIND_NONE;
    const auto found = OpenFile(handle).RecordType(tolv::ParsePathname(pathname));
    if (found) *kind = *found == tolv::RecordKind::kRegular ? TOLV_KIND_REGULAR : TOLV_KIND_PAIRED;
    return Status::kOk;
  });
}

int tolv_delete_record(tolv_handle* handle, const char* pathname, int32_t* deleted) {
  return Guarded(handle, "tolv_delete_record", [&] {
    Require(deleted != nullptr, "no deleted flag given");
    *deleted = OpenFile(handle).DeleteRecord(tolv::ParsePathname(pathname)) ? 1 : 0;
    return Status::kOk;
  });
}

int tolv_inquire_setting(tolv_handle* handle, const char* item, char* text, int32_t* number) {
  return Guarded(handle, "tolv_inquire_setting", [&] {
    Require(item != nullptr && text != nullptr && number != nullptr, "item, text and number are needed");
    // READ is the only item inquired here; the item is matched after trimming, and the text buffer
    // must hold "OFF" with its NUL.
    if (tolv::Trim(item) != "READ") Raise(Status::kUnknownSetting, item);
    const bool read_only = OpenFile(handle).ReadOnly();
    tolv::CopyField(read_only ? "ON" : "OFF", text);
    *number = read_only ? 1 : 0;
    return Status::kOk;
  });
}

int tolv_set_option(tolv_handle* handle, const char* item, const char* value) {
  return Guarded(handle, "tolv_set_option", [&] {
    Require(item != nullptr && value != nullptr, "item and value are needed");
    // PROGRAM is the only option; its trimmed value is kept on the handle even while no file is
    // open.
    if (tolv::Trim(item) != "PROGRAM") Raise(Status::kUnknownSetting, item);
    handle->program_ = std::string(tolv::Trim(value));
    return Status::kOk;
  });
}

int tolv_squeeze(tolv_handle* handle, const char* file) {
  return Guarded(handle, "tolv_squeeze", [&] {
    Require(file != nullptr && *file != '\0', "no file name given");
    // Works on a file name rather than the open file, so no file needs to be open on the handle.
    tolv::RkvFile::Squeeze(std::string(tolv::Trim(file)));
    return Status::kOk;
  });
}

int tolv_begin(tolv_handle* handle) {
  return Guarded(handle, "tolv_begin", [&] {
    OpenFile(handle).BeginTransaction();
    return Status::kOk;
  });
}

int tolv_commit(tolv_handle* handle) {
  return Guarded(handle, "tolv_commit", [&] {
    OpenFile(handle).CommitTransaction();
    return Status::kOk;
  });
}

int tolv_write_pending(tolv_handle* handle) {
  return Guarded(handle, "tolv_write_pending", [&] {
    OpenFile(handle).WritePending();
    return Status::kOk;
  });
}

int tolv_rollback(tolv_handle* handle) {
  return Guarded(handle, "tolv_rollback", [&] {
    OpenFile(handle).RollbackTransaction();
    return Status::kOk;
  });
}

int tolv_reclaim(tolv_handle* handle) {
  return Guarded(handle, "tolv_reclaim", [&] {
    OpenFile(handle).ReclaimFreeSpace();
    return Status::kOk;
  });
}

int tolv_check(tolv_handle* handle, tolv_problem_report report, void* context, int32_t* problems) {
  return Guarded(handle, "tolv_check", [&] {
    // problems starts at 0 and is set to the count before CORRUPT_FILE is raised, so the caller
    // gets the count together with that status.
    if (problems != nullptr) *problems = 0;
    const std::vector<std::string> found = OpenFile(handle).Check();
    for (const std::string& problem : found) {
      // Problems are reported one by one before the status is decided; a NULL report just skips
      // them.
      if (report != nullptr) report(context, problem.c_str());
    }
    if (problems != nullptr) *problems = static_cast<std::int32_t>(found.size());
    // A nonempty list fails the call, so the count also ends up in the last-error text and the
    // log.
    if (!found.empty()) Raise(Status::kCorruptFile, std::to_string(found.size()) + " problems found");
    return Status::kOk;
  });
}

int tolv_make_catalog(tolv_handle* handle, const char* catalog_file) {
  return Guarded(handle, "tolv_make_catalog", [&] {
    Require(catalog_file != nullptr && *catalog_file != '\0', "no catalog file name given");
    // The handle's program name is passed on for the catalog header.
    OpenFile(handle).WriteCatalog(catalog_file, handle->program_);
    return Status::kOk;
  });
}

int tolv_list_family(tolv_handle* handle, const char* a_part, const char* b_part, tolv_record_visitor visit,
                     void* context) {
  return Guarded(handle, "tolv_list_family", [&] {
    Require(a_part != nullptr && b_part != nullptr, "no A or B part given");
    Require(visit != nullptr, "no visitor given");
    for (const tolv::CatalogEntry& entry : OpenFile(handle).FamilyRecords({a_part, b_part})) {
      // The pathname string lives only for the callback, so a visitor must copy it to keep it.
      visit(context, entry.kind == tolv::RecordKind::kRegular ? TOLV_KIND_REGULAR : TOLV_KIND_PAIRED,
            entry.pathname.Text().c_str());
    }
    return Status::kOk;
  });
}

}  // extern "C"
