// The data set's rating table: taken from the arrays store when stored there, else computed and stored.
#include <algorithm>

#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/analysis/store_connection.h"
#include "engine/core/dates.h"
#include "engine/store/record_units.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

constexpr const char* kCurveLabel = "Rating Curve";

}  // namespace

void QZData::ComputeRatingCurve(const std::string& working_folder, const std::string& output_rkv_file) {
  if (has_rating_curve_ || !has_stage_data_) return;
  try {
    if (ReadRatingCurve(working_folder)) {
      if (!output_rkv_file.empty()) WriteRatingCurve(working_folder, output_rkv_file);
      return;
    }
    const MissingValueTest test = MissingTest();
    rating_ = ComputeRatingTable(flow_, stage_, check_missing_ ? &test : nullptr);
    if (!rating_.Empty()) WriteRatingCurve(working_folder, output_rkv_file);
  } catch (const Error&) {
    DropArraysDocument();
    throw;
  }
}

std::string QZData::RatingCurvePathname() const {
  const std::string period = StoreDateText(FirstDay()) + " TO " + StoreDateText(LastDay());
  return "/" + TSIdentifier() + "/RATING CURVE/FLOW-STAGE///" + period + "/";
}

bool QZData::ReadRatingCurve(const std::string& working_folder) {
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(ArraysStorePath(working_folder));
  PairedDataRecord curve;
  std::int32_t status = 0;
  const std::int32_t count = store->ReadPairedData(RatingCurvePathname(), curve, status);
  store->CloseStore();
  rating_ = RatingTable{};
  const auto rows = static_cast<std::size_t>(std::max(count, 0));
  if (rows == 0 || curve.values.size() < 2 * rows) return false;
  rating_.flows.assign(curve.values.begin(), curve.values.begin() + static_cast<std::ptrdiff_t>(rows));
  rating_.stages.assign(curve.values.begin() + static_cast<std::ptrdiff_t>(rows),
                        curve.values.begin() + static_cast<std::ptrdiff_t>(2 * rows));
  return true;
}

void QZData::WriteRatingCurve(const std::string& working_folder, const std::string& output_rkv_file) {
  WriteRatingCurveTo(ArraysStorePath(working_folder));
  if (!output_rkv_file.empty()) WriteRatingCurveTo(output_rkv_file);
}

void QZData::WriteRatingCurveTo(const std::string& store_file) {
  PairedDataRecord curve;
  curve.ordinates = static_cast<std::int32_t>(rating_.Rows());
  curve.curves = 1;
  curve.horizontal = 1;
  curve.unit1 = UnitsOfCPart("FLOW", use_si_);
  curve.type1 = "UNT";
  curve.unit2 = UnitsOfCPart("STAGE", use_si_);
  curve.type2 = "UNT";
  curve.values = rating_.flows;
  curve.values.insert(curve.values.end(), rating_.stages.begin(), rating_.stages.end());
  curve.labels = {kCurveLabel};
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(store_file);
  std::int32_t status = 0;
  store->WritePairedData(RatingCurvePathname(), curve, 0, status);
  store->CloseStore();
}

}  // namespace quor
