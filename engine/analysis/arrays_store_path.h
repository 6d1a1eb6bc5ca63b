// Where the arrays store of a working folder lives.
#pragma once

#include <filesystem>
#include <string>

namespace quor {

// The folder "Arrays" of the working folder, which holds the arrays files and store.
std::filesystem::path ArraysFolder(const std::string& working_folder);

// The store "Arrays.rkv" in the folder "Arrays" of the working folder (the folder is created when
// missing). Its name is matched without regard to case, so that "arrays.rkv" is the same file.
std::string ArraysStorePath(const std::string& working_folder);

}  // namespace quor
