#include "editor/compute/background_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace quor {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Tint {
  double red;
  double green;
  double blue;
};

// A pale wash with faint flowing lines: a quiet page under tables of numbers.
Tint TintOf(std::string_view key) {
  if (key == kReportBackground) return {0.93, 0.95, 0.98};
  if (key == kStatsBackground) return {0.94, 0.97, 0.94};
  return {0.98, 0.96, 0.92};
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFFU);
}

// The faint lines: a wave across the rows, bent along the columns, raised to its eighth power where it
// is above zero. It repeats every kWavePeriod rows, so one period is worked out (every compute in a new
// folder draws the pictures before anything else); the pictures' bytes are those of working out every row.
constexpr int kWavePeriod = 40;

std::vector<double> WaveCrests() {
  std::vector<double> crests;
  crests.reserve(static_cast<std::size_t>(kWavePeriod * kWidth));
  for (int y = 0; y < kWavePeriod; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double offset = 9.0 * std::sin(2.0 * std::numbers::pi * x / kWidth);
      const double wave = std::sin(2.0 * std::numbers::pi * (y + offset) / kWavePeriod);
      crests.push_back(wave > 0.0 ? std::pow(wave, 8.0) : 0.0);
    }
  }
  return crests;
}

std::uint8_t Channel(double base, double shade) {
  return static_cast<std::uint8_t>(std::lround(255.0 * std::clamp(base - shade, 0.0, 1.0)));
}

}  // namespace

std::string BackgroundPicture(std::string_view key) {
  if (key != kReportBackground && key != kStatsBackground && key != kArraysBackground) return {};
  const Tint tint = TintOf(key);
  const int row_size = (kWidth * 3 + 3) / 4 * 4;
  const auto image_size = static_cast<std::uint32_t>(row_size * kHeight);
  std::string bytes = "BM";
  bytes.reserve(54 + image_size);
  PutLittleEndian(bytes, 54 + image_size, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 54, 4);
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, kWidth, 4);
  PutLittleEndian(bytes, kHeight, 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 24, 2);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, image_size, 4);
  PutLittleEndian(bytes, 2835, 4);
  PutLittleEndian(bytes, 2835, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 0, 4);
  const std::vector<double> crests = WaveCrests();
  for (int y = 0; y < kHeight; ++y) {
    const double* row_crests = &crests[static_cast<std::size_t>((y % kWavePeriod) * kWidth)];
    for (int x = 0; x < kWidth; ++x) {
      const double shade = 0.02 * row_crests[x] + 0.015 * y / kHeight;
      bytes += static_cast<char>(Channel(tint.blue, shade));
      bytes += static_cast<char>(Channel(tint.green, shade));
      bytes += static_cast<char>(Channel(tint.red, shade));
    }
    bytes.append(static_cast<std::size_t>(row_size - kWidth * 3), '\0');
  }
  return bytes;
}

std::string BackgroundImageFilename(const std::filesystem::path& working_folder, std::string_view key) {
  const std::filesystem::path file = working_folder / (std::string(key) + ".bmp");
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    const std::string picture = BackgroundPicture(key);
    if (!picture.empty()) std::ofstream(file, std::ios::binary) << picture;
  }
  return file.string();
}

pugi::xml_node GetBackgroundImage(pugi::xml_document& document, const std::filesystem::path& working_folder,
                                  std::string_view key) {
  pugi::xml_node instruction = document.append_child(pugi::node_pi);
  instruction.set_name("quor-background-image");
  instruction.set_value(BackgroundImageFilename(working_folder, key).c_str());
  return instruction;
}

}  // namespace quor
