#include "editor/compute/result_document_files.h"

#include <string>
#include <system_error>

#include "engine/model/file_writer.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"

namespace quor {

bool IsNetworkFolder(const std::filesystem::path& folder) { return IsNetworkPath(folder); }

void CopyStylesheet(std::string_view stylesheet, const std::filesystem::path& target_folder) {
  CopyIntoFolder(target_folder, stylesheet);
}

void SaveResultDocument(const pugi::xml_document& document, const std::filesystem::path& target,
                        std::string_view stylesheet) {
  const std::filesystem::path folder = target.parent_path();
  std::error_code error;
  if (IsNetworkFolder(folder) && !std::filesystem::exists(folder / std::string(stylesheet), error)) {
    CopyStylesheet(stylesheet, folder);
  }
  DiskFileWriter writer;
  ReplaceFile(target, DocumentText(document), writer);
}

}  // namespace quor
