// The store library loaded at run time, with the functions the binding calls.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tolvlib/tolvlib.h"

namespace quor {

class TolvLibrary {
 public:
  // Loads libtolvlib60.so from the program's folder, its "system" subfolder, the engine library's
  // folder, then the system's library search; raises when none loads.
  TolvLibrary();
  ~TolvLibrary();
  TolvLibrary(const TolvLibrary&) = delete;
  TolvLibrary& operator=(const TolvLibrary&) = delete;

  // The library loaded once for the whole process and kept: loading it and looking up its functions
  // again for every store opened (a compute opens one per regime and relationship) costs more than many
  // small writes. Raises when it does not load, and tries again at the next call.
  static const TolvLibrary& Loaded();

  decltype(&tolv_handle_new) handle_new;
  decltype(&tolv_handle_free) handle_free;
  decltype(&tolv_last_error) last_error;
  decltype(&tolv_open) open;
  decltype(&tolv_open_read_only) open_read_only;
  decltype(&tolv_begin) begin;
  decltype(&tolv_commit) commit;
  decltype(&tolv_rollback) rollback;
  decltype(&tolv_write_pending) write_pending;
  decltype(&tolv_holds_series) holds_series;
  decltype(&tolv_reclaim) reclaim;
  decltype(&tolv_check) check;
  decltype(&tolv_close) close;
  decltype(&tolv_read_regular) read_regular;
  decltype(&tolv_write_regular) write_regular;
  decltype(&tolv_read_paired) read_paired;
  decltype(&tolv_write_paired) write_paired;
  decltype(&tolv_record_type) record_type;
  decltype(&tolv_delete_record) delete_record;
  decltype(&tolv_inquire_setting) inquire_setting;
  decltype(&tolv_set_option) set_option;
  decltype(&tolv_squeeze) squeeze;
  decltype(&tolv_make_catalog) make_catalog;
  decltype(&tolv_list_family) list_family;

 private:
  void* module_ = nullptr;
};

}  // namespace quor
