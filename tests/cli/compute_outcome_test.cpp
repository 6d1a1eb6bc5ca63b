/*
 * Checks RequireFlowRegime. It must accept a project while at least one record file is active, and
 * throw the NoFlowRegimeToCompute error naming the project file once none is.
 */
#include "cli/compute_outcome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_error.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"

namespace quor::cli {
namespace {

// Computing no regime would replace the last results with empty documents: it is refused beforehand.
TEST(ComputeOutcomeTest, AProjectWithoutAnActiveRegimeIsRefused) {
  const std::filesystem::path file = std::filesystem::path(QUOR_TEST_DATA_DIR) / "compute" / "fixture.quor";
  ModelData model;
  model.ReadFrom(file);
  const std::int32_t count = model.TimeSeriesRecordFileCount();
  ASSERT_GT(count, 1);
  // Switches off every regime but the first, so regime 1 alone keeps the project computable.
  // Record files are numbered from 1, as the loop bounds and QZData(1) show.
  for (std::int32_t i = 2; i <= count; ++i) model.QZData(static_cast<std::int16_t>(i)).SetActive(false);
  EXPECT_NO_THROW(RequireFlowRegime(model, file));
  model.QZData(1).SetActive(false);
  try {
    RequireFlowRegime(model, file);
    ADD_FAILURE() << "accepted";
  } catch (const Error& error) {
    // The expected text comes from the same ErrorText call on the file's path string, so this
    // check does not depend on the message's wording.
    EXPECT_EQ(error.description, ErrorText(CliErrorId::NoFlowRegimeToCompute, file.string()));
  }
}

}  // namespace
}  // namespace quor::cli
