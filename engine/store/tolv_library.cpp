/*
 * Finds and opens the shared store library at run time, then binds each exported function it needs
 * to the matching pointer member. The constructor tries candidate paths in order and keeps the
 * first dlopen that succeeds. A missing symbol closes the module and rethrows the load error.
 * Loaded creates one process-wide instance on first use and never destroys it, so its function
 * pointers stay valid until the process ends.
 */
#include "engine/store/tolv_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <vector>

#include "engine/core/data_directory.h"
#include "engine/core/error.h"

namespace quor {

namespace {

constexpr const char* kLibraryFile = "libtolvlib60.so";

// Reads the running executable's path through /proc/self/exe; on any error it gives an empty path,
// so the caller skips the program-folder candidates instead of failing.
std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : program.parent_path();
}

// Earlier entries win. The last entry is the bare file name, which has no slash, so dlopen looks
// for it on the system's library search path.
std::vector<std::string> CandidatePaths() {
  const auto program_dir = ProgramDirectory();
  std::vector<std::string> paths;
  if (!program_dir.empty()) {
    paths.push_back((program_dir / kLibraryFile).string());
    paths.push_back((program_dir / "system" / kLibraryFile).string());
  }
  if (const auto engine_dir = EngineLibraryDirectory(); !engine_dir.empty()) {
    paths.push_back((engine_dir / kLibraryFile).string());
  }
  paths.emplace_back(kLibraryFile);
  return paths;
}

// Casts the dlsym result to the member's pointer type; a missing symbol raises with both the
// library file and the symbol name.
template <typename Function>
void Resolve(void* module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(module, name));
  if (function == nullptr) RaiseWithOffset(ErrorId::TolvLibraryLoad, 0, std::string(kLibraryFile) + " (" + name + ")");
}

}  // namespace

TolvLibrary::TolvLibrary() {
  int system_error = 0;
  for (const auto& path : CandidatePaths()) {
    // Paths with a slash are checked for existence first, so a file that simply is not there does
    // not overwrite the status of a real load failure; the bare name cannot be checked this way
    // and goes straight to dlopen.
    if (path.find('/') != std::string::npos && !std::filesystem::exists(path)) continue;
    // Cleared so that the saved value belongs to this attempt; the error reports the last failed
    // attempt's value, or 0 when every path was skipped.
    errno = 0;
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module_ != nullptr) break;
    system_error = errno;
  }
  if (module_ == nullptr) RaiseWithOffset(ErrorId::TolvLibraryLoad, system_error, kLibraryFile);
  // The destructor does not run when a constructor throws, so the module is closed here before the
  // error is rethrown.
  try {
    Resolve(module_, "tolv_handle_new", handle_new);
    Resolve(module_, "tolv_handle_free", handle_free);
    Resolve(module_, "tolv_last_error", last_error);
    Resolve(module_, "tolv_open", open);
    Resolve(module_, "tolv_open_read_only", open_read_only);
    Resolve(module_, "tolv_begin", begin);
    Resolve(module_, "tolv_commit", commit);
    Resolve(module_, "tolv_rollback", rollback);
    Resolve(module_, "tolv_write_pending", write_pending);
    Resolve(module_, "tolv_holds_series", holds_series);
    Resolve(module_, "tolv_reclaim", reclaim);
    Resolve(module_, "tolv_check", check);
    Resolve(module_, "tolv_close", close);
    Resolve(module_, "tolv_read_regular", read_regular);
    Resolve(module_, "tolv_write_regular", write_regular);
    Resolve(module_, "tolv_read_paired", read_paired);
    Resolve(module_, "tolv_write_paired", write_paired);
    Resolve(module_, "tolv_record_type", record_type);
    Resolve(module_, "tolv_delete_record", delete_record);
    Resolve(module_, "tolv_inquire_setting", inquire_setting);
    Resolve(module_, "tolv_set_option", set_option);
    Resolve(module_, "tolv_squeeze", squeeze);
    Resolve(module_, "tolv_make_catalog", make_catalog);
    Resolve(module_, "tolv_list_family", list_family);
  } catch (...) {
    dlclose(module_);
    throw;
  }
}

TolvLibrary::~TolvLibrary() { dlclose(module_); }

// A function-local static is initialised once; if the constructor throws, it stays uninitialised
// and the next call tries the load again.
const TolvLibrary& TolvLibrary::Loaded() {
  // Never unloaded: stores may still be closed while the process ends.
  static const TolvLibrary* const library = new TolvLibrary();
  return *library;
}

}  // namespace quor
