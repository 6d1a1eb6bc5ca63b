// Where a project's flow regime files are on this machine.
#pragma once

#include <filesystem>

namespace quor {
class ModelData;
}

namespace quor::render {

// Makes each record file name absolute: a relative name is taken from the project folder, and a name
// that does not exist as written (a project from another machine, "C:\data\flows.rkv") is looked up by
// its file name in the project folder.
void ResolveRecordFiles(ModelData& model, const std::filesystem::path& project_folder);

}  // namespace quor::render
