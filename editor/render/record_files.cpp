/*
 * Rewrites the record file name of each valid flow regime in a model so that it points to a file
 * on this machine, looked up against the project folder. ResolveRecordFiles walks the model's
 * record slots and passes each valid name through ResolvedRecordFile. That helper tries the name
 * as written and then the bare file name in the project folder, and falls back to the written form
 * joined to the folder.
 */
#include "editor/render/record_files.h"

#include <string>
#include <system_error>

#include "engine/model/model_data.h"

namespace quor::render {

namespace {

// Order of tries: a relative name under the project folder, then an absolute name as written, then
// the bare file name in the project folder. On a POSIX system, "C:\data\flows.rkv" has no root, so
// it is relative. project/"C:\data\flows.rkv" does not exist, the last backslash gives
// "flows.rkv", and project/flows.rkv is tried.
std::filesystem::path ResolvedRecordFile(const std::string& file, const std::filesystem::path& project_folder) {
  // The error_code overload of exists does not throw; a path that cannot be checked counts as
  // missing.
  std::error_code error;
  const std::filesystem::path written(file);
  const std::filesystem::path beside = project_folder / written;
  if (written.is_relative() && std::filesystem::exists(beside, error)) return beside;
  if (written.is_absolute() && std::filesystem::exists(written, error)) return written;
  const std::size_t separator = file.find_last_of("\\/");
  const std::string file_name = separator == std::string::npos ? file : file.substr(separator + 1);
  const std::filesystem::path by_name = project_folder / file_name;
  // When nothing exists, a relative name still comes back joined to the project folder, and an
  // absolute one comes back unchanged.
  return std::filesystem::exists(by_name, error) ? by_name : (written.is_relative() ? beside : written);
}

}  // namespace

void ResolveRecordFiles(ModelData& model, const std::filesystem::path& project_folder) {
  // Slots are numbered 1 through TimeSeriesRecordFileCount inclusive, and each index is narrowed
  // to int16_t for QZData. Invalid records keep their names.
  for (std::int32_t i = 1; i <= model.TimeSeriesRecordFileCount(); ++i) {
    FlowRegimeRecord& record = model.QZData(static_cast<std::int16_t>(i));
    if (record.Valid()) record.SetTSRecordFile(ResolvedRecordFile(record.TSRecordFile(), project_folder).string());
  }
}

}  // namespace quor::render
