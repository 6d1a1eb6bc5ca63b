// rkv_fixture.h: a fresh folder (also the temporary folder, so the console log lands there) and an open
// RKV file in it, reached through the C interface only.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tolvlib.h"

// "01JAN1990" for a day, as the library takes start dates.
inline std::string DateText(std::chrono::sys_days day) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%02u%s%04d", static_cast<unsigned>(date.day()),
                kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()));
  return text;
}

class OpenRkvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvlib_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_EQ(setenv("TMPDIR", folder_.c_str(), 1), 0);
    ASSERT_EQ(tolv_handle_new(&handle_), TOLV_OK);
    file_ = (folder_ / "test.rkv").string();
    ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK) << LastError();
  }

  void TearDown() override {
    tolv_handle_free(handle_);
    // Tests make files and folders read-only; give the write bits back so the folder can go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      chmod(entry.path().c_str(), 0755);
    }
    chmod(folder_.c_str(), 0755);
    std::filesystem::remove_all(folder_);
  }

  std::string LastError() const {
    const char* text = nullptr;
    tolv_last_error(handle_, &text);
    return text;
  }

  std::string ConsoleLog() const { return ReadText(folder_ / "tolvlib_console.txt"); }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<std::string> CatalogLines() const {
    const std::string catalog = (folder_ / "test.rkc").string();
    EXPECT_EQ(tolv_make_catalog(handle_, catalog.c_str()), TOLV_OK);
    std::vector<std::string> lines;
    std::istringstream in(ReadText(catalog));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  int WriteDaily(const char* pathname, const char* date, const std::vector<float>& values) {
    return tolv_write_regular(handle_, pathname, date, "", static_cast<int32_t>(values.size()), values.data(), "CFS",
                              "PER-AVER");
  }

  // Reads count values; status is the call's status.
  std::vector<float> ReadSeries(const char* pathname, const char* date, const char* time, int32_t count, int* status) {
    std::vector<float> values(static_cast<std::size_t>(count));
    char units[TOLV_TEXT_SIZE];
    char type[TOLV_TEXT_SIZE];
    int32_t count_read = 0;
    *status = tolv_read_regular(handle_, pathname, date, time, count, values.data(), units, type, &count_read);
    return values;
  }

  std::filesystem::path folder_;
  std::string file_;
  tolv_handle* handle_ = nullptr;
};
