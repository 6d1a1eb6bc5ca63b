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

constexpr double kOneMinute = 1.0 / 1440.0;
constexpr const char* kCopyType = "PER-AVER";
// A period end that is not given stands at this day.
constexpr std::int32_t kUnsetPeriodDay = 1;

std::string SeriesPathname(const std::string& a, const std::string& b, const std::string& c, const std::string& f) {
  return "/" + a + "/" + b + "/" + c + "//1DAY/" + f + "/";
}

}  // namespace

void QZData::Populate(const std::string& working_folder, const std::string& output_rkv_file,
                      std::future<TextSeries> text_read) {
  reading_warnings_.clear();
  totals_.reset();
  try {
    if (IsStoreFileName(record_.TSRecordFile())) {
      ReadStoreSeries(working_folder, output_rkv_file);
    } else {
      ReadTextSeries(working_folder, output_rkv_file, std::move(text_read));
    }
  } catch (const Error&) {
    DropArraysDocument();
    throw;
  }
}

std::int32_t QZData::PeriodDay(const char* name) {
  const std::string text = record_.RkvInfoAttribute(name);
  if (text.empty()) return kUnsetPeriodDay;
  const std::optional<SerialDate> date = ParseDateText(text);
  if (!date) Raise(ErrorId::PeriodDateInvalid, text);
  return DayNumberOf(*date);
}

// --- Text input ---

void QZData::ReadTextSeries(const std::string& working_folder, const std::string& output_rkv_file,
                            std::future<TextSeries> text_read) {
  const std::int32_t starting = PeriodDay("starting");
  const std::int32_t ending = PeriodDay("ending");
  const MissingValueTest test = MissingTest();
  TextSeries text = text_read.valid() ? text_read.get()
                                      : ReadTextSeriesFile(record_.TSRecordFile(), check_missing_ ? &test : nullptr);
  flow_ = std::move(text.flow);
  stage_ = std::move(text.stage);
  has_stage_data_ = text.has_stage;
  reading_warnings_ = std::move(text.warnings);
  data_label1_ = "FLOW";
  if (has_stage_data_) data_label2_ = "STAGE";
  CutToPeriod(starting, ending);
  const std::string file_name = std::filesystem::path(record_.TSRecordFile()).filename().string();
  const typPathname flow_parts{TSIdentifier(), file_name, "FLOW", "", "1DAY", "Text Input"};
  const typPathname stage_parts{TSIdentifier(), file_name, "STAGE", "", "1DAY", "Text Input"};
  CopySeriesToStores(working_folder, output_rkv_file, flow_parts, stage_parts, starting + kOneMinute);
}

void QZData::CutToPeriod(std::int32_t starting, std::int32_t ending) {
  if (starting > ending) Raise(ErrorId::PeriodReversed, FormatShortDate(starting), FormatShortDate(ending));
  if (starting < flow_.first_day || ending > flow_.LastDay()) {
    const std::int32_t first_day = flow_.first_day;
    const std::int32_t last_day = flow_.LastDay();
    flow_.values.resize(1);
    if (has_stage_data_) stage_.values.resize(1);
    Raise(ErrorId::AsciiDataMissing, record_.TSRecordFile(), FormatShortDate(first_day), FormatShortDate(last_day),
          FormatShortDate(starting), FormatShortDate(ending));
  }
  const auto cut = [starting, ending](DailySeries& series) {
    const auto begin = series.values.begin() + (starting - series.first_day);
    series.values = std::vector<float>(begin, begin + (ending - starting + 1));
    series.first_day = starting;
  };
  cut(flow_);
  if (has_stage_data_) cut(stage_);
}

// --- Store input ---

void QZData::ReadStoreSeries(const std::string& working_folder, const std::string& output_rkv_file) {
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
  stage_ = DailySeries{};

  const std::string stage_series = SeriesPathname(a_stage, b_stage, data_label2_, f_stage);
  bool stage_from_series = has_stage_data_ && !has_rating_curve_;
  if (has_rating_curve_) {
    PairedDataRecord curve;
    std::int32_t status = 0;
    const std::string curve_path = "/" + a_stage + "/" + b_stage + "/" + data_label2_ + "///" + f_stage + "/";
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
  store->CloseStore();

  const typPathname flow_parts{a_flow, b_flow, data_label1_, "", "1DAY", f_flow};
  std::optional<typPathname> stage_parts;
  if (stage_from_series) stage_parts = typPathname{a_stage, b_stage, data_label2_, "", "1DAY", f_stage};
  CopySeriesToStores(working_folder, output_rkv_file, flow_parts, stage_parts, starting + 1.0);
}

void QZData::ReadStageFromCurve(const PairedDataRecord& curve) {
  const auto rows = static_cast<std::size_t>(curve.ordinates);
  const MissingValueTest test = MissingTest();
  rating_ = RatingTable{};
  for (std::size_t row = 0; row < rows && rows + row < curve.values.size(); ++row) {
    const float flow = curve.values[row];
    const float stage = curve.values[rows + row];
    if (check_missing_ && (test.IsMissingValue(flow) || test.IsMissingValue(stage))) continue;
    rating_.flows.push_back(flow);
    rating_.stages.push_back(stage);
  }
  has_stage_data_ = true;
  stage_ = DailySeries{flow_.first_day, {}};
  for (const float flow : flow_.values) stage_.values.push_back(StageOfFlow(flow));
}

// --- Copies in the stores ---

void QZData::CopySeriesToStores(const std::string& working_folder, const std::string& output_rkv_file,
                                const typPathname& flow_parts, const std::optional<typPathname>& stage_parts,
                                SerialDate start) {
  CopySeriesToStore(ArraysStorePath(working_folder), working_folder, flow_parts, stage_parts, start);
  // The record's own store already holds the series under these pathnames; copying would purge every
  // year of them outside the period and write missing-data identifiers over the user's values.
  if (!output_rkv_file.empty() && !SameFile(output_rkv_file, record_.TSRecordFile())) {
    CopySeriesToStore(output_rkv_file, working_folder, flow_parts, stage_parts, start);
  }
}

// Writes nothing when the store already holds both series as they are: a recompute of unchanged inputs
// leaves the store alone. Otherwise the purge of the older copies and the writes are one transaction.
void QZData::CopySeriesToStore(const std::string& store_file, const std::string& working_folder,
                               const typPathname& flow_parts, const std::optional<typPathname>& stage_parts,
                               SerialDate start) {
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(store_file);
  struct Copy {
    typPathname parts;
    const DailySeries& series;
  };
  std::vector<Copy> copies{{flow_parts, flow_}};
  if (stage_parts && !stage_.Empty()) copies.push_back({*stage_parts, stage_});
  const auto held = [&](Copy& copy) {
    return store->HoldsRegularSeries(store->FormPathname(copy.parts), start, copy.series.values,
                                     UnitsOfCPart(copy.parts.c, use_si_), kCopyType);
  };
  // A stage series without values is still purged.
  const bool every_series_copied = copies.size() == (stage_parts ? 2U : 1U);
  if (every_series_copied && std::all_of(copies.begin(), copies.end(), held)) return;

  clsDom2Rkv writer;
  writer.SetTolvRkvFile(store.get());
  writer.SetUseSI(use_si_);
  writer.SetWorkingFolder(working_folder);
  writer.SetHasStageData(has_stage_data_);
  writer.SetDataLabel1(data_label1_);
  writer.SetDataLabel2(data_label2_);
  StoreTransaction transaction(*store);
  if (transaction.Status() != 0) Raise(ErrorId::StoreWrite, flow_parts.b, store_file, transaction.Status());
  writer.FillRKVCatRS(store_file);
  writer.PurgeTSData(flow_parts, FirstDay(), LastDay());
  if (stage_parts) writer.PurgeTSData(*stage_parts, FirstDay(), LastDay());
  for (Copy& copy : copies) {
    const std::string pathname = store->FormPathname(copy.parts);
    std::int32_t status = 0;
    store->WriteRegularSeries(pathname, start, copy.series.values, UnitsOfCPart(copy.parts.c, use_si_), kCopyType, 0,
                              status);
    if (status != 0) Raise(ErrorId::StoreWrite, pathname, store_file, status);
  }
  if (const std::int32_t status = transaction.Commit(); status != 0) {
    Raise(ErrorId::StoreWrite, flow_parts.b, store_file, status);
  }
  store->CloseStore();
}

}  // namespace quor
