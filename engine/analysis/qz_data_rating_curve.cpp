// The data set's rating table, worked out from its series and kept in the arrays store for the plotter.
#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"
#include "engine/store/record_units.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

constexpr const char* kCurveLabel = "Rating Curve";

}  // namespace

// The table is worked out from this compute's own series every time and the stored record follows it.
// Taking a stored table instead would keep one worked out from other values over the same period (an
// input corrected since, other missing-data settings) and give stages that do not belong to the series.
void QZData::WorkOutRatingTable() {
  if (has_rating_curve_ || !has_stage_data_) return;
  const MissingValueTest test = MissingTest();
  rating_ = ComputeRatingTable(flow_, stage_, check_missing_ ? &test : nullptr);
  rating_worked_out_ = true;
}

std::string QZData::RatingCurvePathname() const {
  const std::string period = StoreDateText(FirstDay()) + " TO " + StoreDateText(LastDay());
  return "/" + TSIdentifier() + "/RATING CURVE/FLOW-STAGE///" + period + "/";
}

PairedDataRecord QZData::RatingCurveRecord() const {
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
  return curve;
}

// Written unless the store holds the table already, removed when there is no table.
QZData::CurveChange QZData::RatingCurveChange(TolvRkvFile& store) const {
  PairedDataRecord stored;
  std::int32_t status = 0;
  const bool found = store.ReadPairedData(RatingCurvePathname(), stored, status) > 0;
  if (rating_.Empty()) return found ? CurveChange::kDelete : CurveChange::kNone;
  return found && stored == RatingCurveRecord() ? CurveChange::kNone : CurveChange::kWrite;
}

void QZData::ChangeRatingCurve(TolvRkvFile& store, const std::string& store_file, CurveChange change) const {
  const std::string path = RatingCurvePathname();
  if (change == CurveChange::kDelete) store.DeleteRecord(path);
  if (change != CurveChange::kWrite) return;
  std::int32_t status = 0;
  store.WritePairedData(path, RatingCurveRecord(), 0, status);
  if (status != 0) Raise(ErrorId::StoreWrite, path, store_file, status);
}

}  // namespace quor
