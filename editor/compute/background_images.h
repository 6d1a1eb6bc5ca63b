// The background pictures the result documents name, drawn by the program itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace quor {

// "quor_report_background", "quor_stats_background" and "quor_arrays_background".
inline constexpr std::string_view kReportBackground = "quor_report_background";
inline constexpr std::string_view kStatsBackground = "quor_stats_background";
inline constexpr std::string_view kArraysBackground = "quor_arrays_background";

// The picture's file in the working folder (key + ".bmp"), written there first when it is missing;
// a failure to write is ignored, as the documents still read without their background.
std::string BackgroundImageFilename(const std::filesystem::path& working_folder, std::string_view key);

// A new "quor-background-image" processing instruction naming that file, appended to `document`;
// callers move it where it belongs (before the root element).
pugi::xml_node GetBackgroundImage(pugi::xml_document& document, const std::filesystem::path& working_folder,
                                  std::string_view key);

// The bytes of the picture stored under `key` (a 24-bit BMP); empty for an unknown key.
std::string BackgroundPicture(std::string_view key);

}  // namespace quor
