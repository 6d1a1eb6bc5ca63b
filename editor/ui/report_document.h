// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a project: its XML with a time stamp and the report's background picture, as
// "quorreport.xml" in the working folder.
#pragma once

#include <filesystem>

namespace quor {
class ModelData;
}

namespace quor::ui {

// Writes the report and answers its pathname; raises the save's error.
std::filesystem::path WriteReport(ModelData& project, const std::filesystem::path& working_folder);

}  // namespace quor::ui
