// Reading a flow regime's series from a text file or a store, and copying them to the stores.
#include <algorithm>
#include <filesystem>
#include <future>
#include <vector>

#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/analysis/store_connection.h"
#include "engine/analysis/text_series_file.h"
#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/file_checks.h"
#include "engine/store/cls_dom2rkv.h"
#include "engine/store/record_units.h"
#include "engine/store/store_files.h"
#include "engine/store/store_transaction.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

// One minute as a fraction of a day. Text copies start at the period's first day plus this amount.
constexpr double kOneMinute = 1.0 / 1440.0;
// The type written with every series copy. HoldsSeries compares against it.
constexpr const char* kCopyType = "PER-AVER";
// A period end that is not given stands at this day.
constexpr std::int32_t kUnsetPeriodDay = 1;

// The D part is empty and the E part is 1DAY. For a="R", b="G", c="FLOW" and f="OBS" the result is
// "/R/G/FLOW//1DAY/OBS/".
std::string SeriesPathname(const std::string& a, const std::string& b, const std::string& c, const std::string& f) {
  return "/" + a + "/" + b + "/" + c + "//1DAY/" + f + "/";
}

}  // namespace

// Per-read state is cleared first, so a failed read leaves no stale warnings, totals, copy plan or
// rating result. text_read is used only on the text path. On an Error the arrays document is
// dropped before rethrowing.
void QZData::ReadSeries(std::future<TextSeries> text_read) {
  reading_warnings_.clear();
  totals_.reset();
  series_copy_.reset();
  rating_worked_out_ = false;
  try {
    if (IsStoreFileName(record_.TSRecordFile())) {
      ReadStoreSeries();
    } else {
      ReadTextSeries(std::move(text_read));
    }
  } catch (const Error&) {
    DropArraysDocument();
    throw;
  }
}

// An absent attribute gives kUnsetPeriodDay. Text that does not parse as a date raises with that
// text.
std::int32_t QZData::PeriodDay(const char* name) {
  const std::string text = record_.RkvInfoAttribute(name);
  if (text.empty()) return kUnsetPeriodDay;
  const std::optional<SerialDate> date = ParseDateText(text);
  if (!date) Raise(ErrorId::PeriodDateInvalid, text);
  return DayNumberOf(*date);
}

// --- Text input ---

void QZData::ReadTextSeries(std::future<TextSeries> text_read) {
  // The period is read before the file, so a bad date raises before the read's result is awaited.
  const std::int32_t starting = PeriodDay("starting");
  const std::int32_t ending = PeriodDay("ending");
  const MissingValueTest test = MissingTest();
  // A started read is used when given. Otherwise the file is read here, with the missing-value
  // test only when check_missing_ is set.
  TextSeries text = text_read.valid() ? text_read.get()
                                      : ReadTextSeriesFile(record_.TSRecordFile(), check_missing_ ? &test : nullptr);
  flow_ = std::move(text.flow);
  stage_ = std::move(text.stage);
  has_stage_data_ = text.has_stage;
  reading_warnings_ = std::move(text.warnings);
  data_label1_ = "FLOW";
  if (has_stage_data_) data_label2_ = "STAGE";
  // Runs after has_stage_data_ is set, because the cut uses it to decide whether to trim stage.
  CutToPeriod(starting, ending);
  const std::string file_name = std::filesystem::path(record_.TSRecordFile()).filename().string();
  const typPathname flow_parts{TSIdentifier(), file_name, "FLOW", "", "1DAY", "Text Input"};
  const typPathname stage_parts{TSIdentifier(), file_name, "STAGE", "", "1DAY", "Text Input"};
  // Text copies are named by the identifier and the file name, under an F part of "Text Input".
  series_copy_ = SeriesCopy{flow_parts, stage_parts, starting + kOneMinute};
}

// Trims both series to starting..ending in place. With first_day=100, starting=150 and ending=200,
// 50 values are erased, 51 are kept, and first_day becomes 150.
void QZData::CutToPeriod(std::int32_t starting, std::int32_t ending) {
  if (starting > ending) Raise(ErrorId::PeriodReversed, FormatShortDate(starting), FormatShortDate(ending));
  // Only flow's bounds are checked, so stage is cut on the same day numbers. Before raising, the
  // series are shrunk to one value.
  if (starting < flow_.first_day || ending > flow_.LastDay()) {
    const std::int32_t first_day = flow_.first_day;
    const std::int32_t last_day = flow_.LastDay();
    flow_.values.resize(1);
    if (has_stage_data_) stage_.values.resize(1);
    Raise(ErrorId::AsciiDataMissing, record_.TSRecordFile(), FormatShortDate(first_day), FormatShortDate(last_day),
          FormatShortDate(starting), FormatShortDate(ending));
  }
  // In place: a copy of the period would fault in and fill new memory for every day.
  const auto cut = [starting, ending](DailySeries& series) {
    series.values.erase(series.values.begin(), series.values.begin() + (starting - series.first_day));
    series.values.resize(static_cast<std::size_t>(ending - starting + 1));
    series.first_day = starting;
  };
  cut(flow_);
  if (has_stage_data_) cut(stage_);
}

// --- Store input ---

void QZData::ReadStoreSeries() {
  // Pathname parts come from the record's attributes. A non-empty stage C part is what marks stage
  // as present.
  const std::string a_flow = record_.RkvInfoAttribute("ApartFlow");
  const std::string a_stage = record_.RkvInfoAttribute("ApartStage");
  const std::string b_flow = record_.RkvInfoAttribute("BpartFlow");
  const std::string b_stage = record_.RkvInfoAttribute("BpartStage");
  data_label2_ = record_.RkvInfoAttribute("CpartStage");
  has_stage_data_ = !data_label2_.empty();
  data_label1_ = record_.RkvInfoAttribute("CpartFlow");
  const std::string f_flow = record_.RkvInfoAttribute("FpartFlow");
  const std::string f_stage = record_.RkvInfoAttribute("FpartStage");
  const std::int32_t starting = PeriodDay("starting");
  const std::int32_t ending = PeriodDay("ending");
  // A reversed period raises before any store is opened.
  if (starting > ending) Raise(ErrorId::PeriodReversed, FormatShortDate(starting), FormatShortDate(ending));
  // A record without the attribute is read as the record reader reads it.
  has_rating_curve_ = BoolFromText(record_.RkvInfoAttribute("RatingCurve")).value_or(false);

  const std::unique_ptr<TolvRkvFile> store = ConnectToStoreLibrary();
  RequireExistingFile(record_.TSRecordFile());
  // The user's record is only read: opened without a write lock, and never changed.
  if (store->OpenStoreReadOnly(record_.TSRecordFile()) != 0) {
    Raise(ErrorId::StoreConnect, record_.TSRecordFile(), store->LastErrorText());
  }
  store->SetSuppressErrors(check_missing_);
  const auto read_series = [&](const std::string& pathname) {
    // Each series is a zero-filled buffer covering the whole period, read from the period's first
    // day plus a minute. The units, type, offset and status that come back are not used.
    DailySeries series{starting, std::vector<float>(static_cast<std::size_t>(ending - starting + 1), 0.0F)};
    std::string units;
    std::string type;
    std::int32_t offset = 0;
    std::int32_t status = 0;
    store->ReadRegularSeries(pathname, starting + kOneMinute, series.values, units, type, offset, status);
    if (check_missing_) MarkIdentifiers(series, series.first_day, series.LastDay());
    return series;
  };
  flow_ = read_series(SeriesPathname(a_flow, b_flow, data_label1_, f_flow));
  // Cleared so that a flow-only read keeps no stage from an earlier read.
  stage_ = DailySeries{};

  const std::string stage_series = SeriesPathname(a_stage, b_stage, data_label2_, f_stage);
  // A rating curve takes precedence over a stage series at the same parts.
  bool stage_from_series = has_stage_data_ && !has_rating_curve_;
  if (has_rating_curve_) {
    PairedDataRecord curve;
    std::int32_t status = 0;
    // The paired-data pathname has empty D and E parts.
    const std::string curve_path = "/" + a_stage + "/" + b_stage + "/" + data_label2_ + "///" + f_stage + "/";
    // A return of at least 1 counts as a curve found.
    if (store->ReadPairedData(curve_path, curve, status) >= 1) {
      ReadStageFromCurve(curve);
    } else {
      // No curve at the stage parts: a stage series there is read as one, else there is no stage.
      has_rating_curve_ = false;
      stage_from_series = has_stage_data_ && store->RecordType(stage_series);
      has_stage_data_ = stage_from_series;
    }
  }
  if (stage_from_series) stage_ = read_series(stage_series);
  // The store is closed before the copy plan is built, so nothing here writes to it.
  store->CloseStore();

  const typPathname flow_parts{a_flow, b_flow, data_label1_, "", "1DAY", f_flow};
  std::optional<typPathname> stage_parts;
  // Only a stage read as a series gets a copy. A stage worked out from a curve has no pathname
  // here.
  if (stage_from_series) stage_parts = typPathname{a_stage, b_stage, data_label2_, "", "1DAY", f_stage};
  // Store copies start one whole day after the period's first day, not one minute as text copies
  // do.
  series_copy_ = SeriesCopy{flow_parts, stage_parts, starting + 1.0};
}

void QZData::ReadStageFromCurve(const PairedDataRecord& curve) {
  // The paired values hold flows in the first `ordinates` entries, then stages. Rows whose stage
  // would fall past the end are not read.
  const auto rows = static_cast<std::size_t>(curve.ordinates);
  const MissingValueTest test = MissingTest();
  rating_ = RatingTable{};
  for (std::size_t row = 0; row < rows && rows + row < curve.values.size(); ++row) {
    const float flow = curve.values[row];
    const float stage = curve.values[rows + row];
    // With check_missing_ set, a row with either value missing is left out of the table.
    if (check_missing_ && (test.IsMissingValue(flow) || test.IsMissingValue(stage))) continue;
    rating_.flows.push_back(flow);
    rating_.stages.push_back(stage);
  }
  has_stage_data_ = true;
  // The table is filled before this stage series is built. Each day's flow is then converted, so
  // stage has flow's first day and length.
  stage_ = DailySeries{flow_.first_day, {}};
  for (const float flow : flow_.values) stage_.values.push_back(StageOfFlow(flow));
}

// --- Copies in the stores ---

void QZData::CopyToStores(const std::string& working_folder, const std::string& output_rkv_file) {
  // Nothing to keep makes no arrays folder either.
  if (!series_copy_ && !rating_worked_out_) return;
  // The arrays store in the working folder always gets the series copy and the rating.
  const SeriesCopy* series = series_copy_ ? &*series_copy_ : nullptr;
  CopyToStore(ArraysStorePath(working_folder), working_folder, series);
  // With no output file named, only the arrays store is written.
  if (output_rkv_file.empty()) return;
  // The record's own store already holds the series under these pathnames; copying would purge every
  // year of them outside the period and write missing-data identifiers over the user's values.
  CopyToStore(output_rkv_file, working_folder, SameFile(output_rkv_file, record_.TSRecordFile()) ? nullptr : series);
}

// Writes nothing when the store already holds the series and the table as they are: a recompute of
// unchanged inputs leaves the store alone. Otherwise the purge of the older copies, the writes and the
// table are one transaction.
void QZData::CopyToStore(const std::string& store_file, const std::string& working_folder, const SeriesCopy* series) {
  // Returns before opening the store when there is neither a series nor a worked-out rating to
  // write.
  if (series == nullptr && !rating_worked_out_) return;
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(store_file);
  // With no series to copy, the series counts as held.
  const bool series_held = series == nullptr || HoldsSeries(*store, *series);
  const CurveChange curve_change = rating_worked_out_ ? RatingCurveChange(*store) : CurveChange::kNone;
  if (!series_held || curve_change != CurveChange::kNone) {
    // Names the series' B part, or the curve pathname, in any write error.
    const std::string unit = series != nullptr ? series->flow.b : RatingCurvePathname();
    StoreTransaction transaction(*store);
    if (transaction.Status() != 0) Raise(ErrorId::StoreWrite, unit, store_file, transaction.Status());
    if (!series_held) ReplaceSeries(*store, store_file, working_folder, *series);
    // Runs whenever the transaction is open, including when only the series changed and
    // curve_change is kNone.
    ChangeRatingCurve(*store, store_file, curve_change);
    if (const std::int32_t status = transaction.Commit(); status != 0) {
      Raise(ErrorId::StoreWrite, unit, store_file, status);
    }
  }
  // Closed on the path where no write was needed as well.
  store->CloseStore();
}

bool QZData::HoldsSeries(TolvRkvFile& store, const SeriesCopy& series) const {
  // A stage series without values is still purged, so it is never held.
  if (series.stage && stage_.Empty()) return false;
  const auto held = [&](typPathname parts, const DailySeries& values) {
    // Held means same start, values, units for the current unit system, and kCopyType.
    return store.HoldsRegularSeries(store.FormPathname(parts), series.start, values.values,
                                    UnitsOfCPart(parts.c, use_si_), kCopyType);
  };
  return held(series.flow, flow_) && (!series.stage || held(*series.stage, stage_));
}

// Older data under each copy's pathname is purged over the record's whole span, FirstDay to
// LastDay, before the period's values are written.
void QZData::ReplaceSeries(TolvRkvFile& store, const std::string& store_file, const std::string& working_folder,
                           const SeriesCopy& series) const {
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&store);
  writer.SetUseSI(use_si_);
  writer.SetWorkingFolder(working_folder);
  writer.SetHasStageData(has_stage_data_);
  writer.SetDataLabel1(data_label1_);
  writer.SetDataLabel2(data_label2_);
  writer.FillRKVCatRS(store_file);
  writer.PurgeTSData(series.flow, FirstDay(), LastDay());
  if (series.stage) writer.PurgeTSData(*series.stage, FirstDay(), LastDay());
  const auto write = [&](typPathname parts, const DailySeries& values) {
    const std::string pathname = store.FormPathname(parts);
    std::int32_t status = 0;
    store.WriteRegularSeries(pathname, series.start, values.values, UnitsOfCPart(parts.c, use_si_), kCopyType, 0,
                             status);
    if (status != 0) Raise(ErrorId::StoreWrite, pathname, store_file, status);
  };
  write(series.flow, flow_);
  // An empty stage is purged above but not written.
  if (series.stage && !stage_.Empty()) write(*series.stage, stage_);
}

}  // namespace quor
