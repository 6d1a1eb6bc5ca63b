/*
 * Checks how result rows are drawn from a saved result document and how they are written out.
 * FixtureRows loads the shared output document and turns it into rows through ResultRows, and Row
 * picks one row by relationship and regime. The tests then check change, units, dates and
 * diagnostics against that document, and last write one hand-built row as CSV and as JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/result_rows.h"
#include "cli/results_export.h"

namespace quor::cli {
namespace {

using ::testing::HasSubstr;

// Each test reloads the document, so no test sees rows another test has changed.
std::vector<ResultRow> FixtureRows() {
  pugi::xml_document results;
  EXPECT_TRUE(results.load_file(QUOR_TEST_DATA_DIR "/render/quoroutput.xml"));
  return ResultRows(results);
}

const ResultRow& Row(const std::vector<ResultRow>& rows, const std::string& relationship, const std::string& regime) {
  for (const auto& row : rows) {
    if (row.relationship == relationship && row.regime == regime) return row;
  }
  // When nothing matches, the failure is recorded and the first row is given back, so the calling
  // test can go on.
  ADD_FAILURE() << relationship << " / " << regime << " not found";
  return rows.front();
}

TEST(ResultRowsTest, ChangeCarriesTheSignOfTheValueOrOfEcoHealthOnACurve) {
  const auto rows = FixtureRows();
  struct Case {
    const char* relationship;
    const char* regime;
    double change;
  };
  // The change is (value minus reference) / reference * 100; for example, (1337.6 - 2025) / 2025 *
  // 100 = -33.9457.
  const Case cases[] = {
      {"Spring pulse flow", "Alt A - spring release", 3.209877},  // 2090 against 2025
      {"Spring pulse flow", "Alt B - diversion", -33.945679},     // 1337.6 against 2025
      {"Summer low flow", "Alt A - spring release", -6.382477},   // untracked: still compared
      {"Bankfull flow frequency", "Alt B - diversion", -100.0},   // on the curve: the delta factor's sign
  };
  for (const Case& one : cases) {
    const ResultRow& row = Row(rows, one.relationship, one.regime);
    ASSERT_TRUE(row.change_percent.has_value()) << one.relationship << " / " << one.regime;
    EXPECT_NEAR(*row.change_percent, one.change, 1e-3) << one.relationship << " / " << one.regime;
  }
  // The reference regime is compared with nothing, so it has no change.
  EXPECT_FALSE(Row(rows, "Spring pulse flow", "Existing conditions").change_percent.has_value());
  // A missing value gives no change rather than a percentage of the placeholder.
  EXPECT_FALSE(Row(rows, "Summer low flow", "Alt B - diversion").change_percent.has_value()) << "-901 is no value";
}

TEST(ResultRowsTest, ValuesKeepTheirUnitsDatesAndDiagnostics) {
  const auto rows = FixtureRows();
  const ResultRow& peak = Row(rows, "Spring pulse flow", "Alt B - diversion");
  EXPECT_EQ(peak.units, "cfs");
  // The difference is the regime's value minus the reference's: 1337.6 - 2025.
  EXPECT_FLOAT_EQ(*peak.difference, 1337.6F - 2025.0F);
  EXPECT_EQ(peak.date, "4/4/1988");
  EXPECT_EQ(peak.water_year, 1988);
  EXPECT_EQ(peak.hypothesis, "degrade");
  const ResultRow& lookup = Row(rows, "Bankfull flow frequency", "Alt A - spring release");
  EXPECT_EQ(lookup.units, "%");
  EXPECT_FLOAT_EQ(*lookup.value, 18.75F);
  const ResultRow& failed = Row(rows, "Fall recession rate", "Alt A - spring release");
  EXPECT_FALSE(failed.value.has_value());
  EXPECT_EQ(failed.diagnostic, "No data satisfying analysis criteria found");
  // The reference flag is set even on a relationship whose evaluation failed.
  EXPECT_TRUE(Row(rows, "Fall recession rate", "Existing conditions").reference);
}

TEST(ResultsExportTest, CsvQuotesWhatNeedsItAndJsonWritesNull) {
  ResultRow row;
  row.relationship = "Peak, \"spring\"";
  row.kind = "TS";
  row.regime = "Alt";
  row.units = "cfs";
  row.value = 12.5F;
  row.change_percent = -4.25;
  std::ostringstream csv;
  WriteResultsCsv(csv, {row});
  // The field holding a comma and quotes is quoted, and its inner quotes are doubled; empty
  // optional fields stay empty, and the flag is written as false.
  EXPECT_EQ(csv.str(),
            "relationship,kind,regime,reference,value,units,date,water_year,difference,change_percent,hypothesis,"
            "diagnostic\n\"Peak, \"\"spring\"\"\",TS,Alt,false,12.5,cfs,,,,-4.25,,\n");
  std::ostringstream json;
  WriteResultsJson(json, {row});
  EXPECT_THAT(json.str(), HasSubstr(R"("relationship": "Peak, \"spring\"")"));
  // In JSON the quotes are escaped with backslashes instead, and an absent date is written as
  // null.
  EXPECT_THAT(json.str(), HasSubstr(R"("reference": false, "value": 12.5, "units": "cfs", "date": null)"));
  EXPECT_THAT(json.str(), HasSubstr(R"("change_percent": -4.25)"));
}

}  // namespace
}  // namespace quor::cli
