// The compute fixture project (tests/data/compute/fixture.quor) in a scratch working folder, with its
// series written there (see tests/support/fixture_series.h).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/model/model_data.h"
#include "tests/support/fixture_series.h"

namespace quor {

class ComputeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("quor-compute-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    WriteFixtureSeriesFiles(folder_);
    model_.ReadFrom(std::filesystem::path(QUOR_TEST_DATA_DIR) / "compute" / "fixture.quor");
    model_.SetWorkingFolder(folder_.string());
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      QZData& record = model_.QZData(i);
      record.SetTSRecordFile((folder_ / record.TSRecordFile()).string());
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Keeps only the relationships named.
  void KeepRelationships(std::initializer_list<std::string_view> names) {
    for (const std::string& name : model_.CriterionNames()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) model_.RemoveCriterion(model_.Criterion(name));
    }
  }

  void KeepRegimes(std::initializer_list<std::int16_t> records) {
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      if (std::find(records.begin(), records.end(), i) == records.end()) model_.QZData(i).SetActive(false);
    }
  }

  std::filesystem::path folder_;
  ModelData model_;
};

}  // namespace quor
