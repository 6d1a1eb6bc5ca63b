// Where the installed stylesheets, schema and pictures are found.
#pragma once

#include <filesystem>

namespace quor {

// The installed "share/quor" folder beside the engine library's "lib" folder; the source tree's
// "data" folder when the engine runs from the build tree.
std::filesystem::path DataDirectory();

// The folder that holds the engine library itself.
std::filesystem::path EngineLibraryDirectory();

}  // namespace quor
