/*
 * Saves one compute's result documents through the shared file routines, copying a stylesheet
 * beside a document in a network folder where it is missing.
 */
#include "editor/compute/result_document_files.h"

#include <string>
#include <system_error>

#include "engine/core/file_writer.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"

namespace quor {

bool IsNetworkFolder(const std::filesystem::path& folder) { return IsNetworkPath(folder); }

void CopyStylesheet(std::string_view stylesheet, const std::filesystem::path& target_folder) {
  CopyIntoFolder(target_folder, stylesheet);
}

void SaveResultDocuments(const std::vector<ResultDocument>& documents) {
  std::vector<FileContent> files;
  for (const ResultDocument& document : documents) {
    const std::filesystem::path folder = document.target.parent_path();
    std::error_code error;
    // The error_code form of exists answers false on an error instead of throwing, so a failed
    // check leads to a copy.
    if (IsNetworkFolder(folder) && !std::filesystem::exists(folder / std::string(document.stylesheet), error)) {
      CopyStylesheet(document.stylesheet, folder);
    }
    files.push_back({document.target, DocumentText(document.document)});
  }
  DiskFileWriter writer;
  // All contents are gathered first so that ReplaceFilesTogether receives every file in one call.
  ReplaceFilesTogether(files, writer);
}

void SettleResultDocuments(const std::vector<std::filesystem::path>& targets) { SettleReplacedFiles(targets); }

}  // namespace quor
