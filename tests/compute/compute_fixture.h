// The compute fixture project (tests/data/compute/fixture.quor) in a scratch working folder, with its
// series written there: flows constant within each water year, so that every result can be worked by
// hand. Reference: 100, 200 and 600 cfs in water years 2001-2003, stage = flow / 100. "Wetter" is
// 1.1 times the reference, "Drier" 0.75 times, "Gauge lost in 2003" 1.2 times with its stage missing
// (-99, a missing-data identifier) through water year 2003, so that its rating table ends at 240 cfs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/dates.h"
#include "engine/model/model_data.h"
#include "tests/support/scratch_folder.h"

namespace quor {

class ComputeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSeries("ref.txt", 1.0, false);
    WriteSeries("wetter.txt", 1.1, false);
    WriteSeries("drier.txt", 0.75, false);
    WriteSeries("gauge.txt", 1.2, true);
    model_.ReadFrom(std::filesystem::path(QUOR_TEST_DATA_DIR) / "compute" / "fixture.quor");
    model_.SetWorkingFolder(folder_.string());
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      FlowRegimeRecord& record = model_.QZData(i);
      record.SetTSRecordFile((folder_ / record.TSRecordFile()).string());
    }
  }

  void WriteSeries(const std::string& name, double factor, bool stage_lost_in_2003) const {
    std::ofstream out(folder_ / name);
    for (std::int32_t day = DayNumber(2000, 10, 1); day <= DayNumber(2003, 9, 30); ++day) {
      const CivilDate date = CivilFromDayNumber(day);
      const int water_year = date.month >= 10 ? date.year + 1 : date.year;
      const double flow = (water_year == 2003 ? 600.0 : 100.0 * (water_year - 2000)) * factor;
      const bool stage_missing = stage_lost_in_2003 && water_year == 2003;
      out << FormatShortDate(day) << '\t' << fmt::format("{:g}", flow) << '\t'
          << (stage_missing ? std::string("-99") : fmt::format("{:g}", flow / 100.0)) << '\n';
    }
  }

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

  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
  ModelData model_;
};

}  // namespace quor
