// The compute fixture project (tests/data/compute/fixture.quor) in a scratch working folder, with its
// series written there (see tests/support/fixture_series.h).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/model/model_data.h"
#include "tests/support/fixture_series.h"
#include "tests/support/scratch_folder.h"

namespace quor {

class ComputeFixture : public ::testing::Test {
 protected:
  // The series files are written before the project is read. Each regime's record file name from
  // the project is then joined onto the scratch folder, so computes read the series written there.
  // Regimes are numbered from 1 to TimeSeriesRecordFileCount inclusive.
  void SetUp() override {
    WriteFixtureSeriesFiles(folder_);
    model_.ReadFrom(std::filesystem::path(QUOR_TEST_DATA_DIR) / "compute" / "fixture.quor");
    model_.SetWorkingFolder(folder_.string());
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      FlowRegimeRecord& record = model_.QZData(i);
      record.SetTSRecordFile((folder_ / record.TSRecordFile()).string());
    }
  }

  // Keeps only the relationships named.
  void KeepRelationships(std::initializer_list<std::string_view> names) {
    // Names not in the list are removed. Listed names that the model lacks are ignored.
    for (const std::string& name : model_.CriterionNames()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) model_.RemoveCriterion(model_.Criterion(name));
    }
  }

  // Unlisted regimes are deactivated rather than removed, and the listed ones are left as they
  // are.
  void KeepRegimes(std::initializer_list<std::int16_t> records) {
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      if (std::find(records.begin(), records.end(), i) == records.end()) model_.QZData(i).SetActive(false);
    }
  }

  // scratch_ must stay declared before folder_, because folder_ is initialized from scratch_.path.
  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
  ModelData model_;
};

}  // namespace quor
