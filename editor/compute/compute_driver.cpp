/*
 * Runs the compute as a numbered state machine: Step dispatches on state_, runs one unit of that
 * state's work, and advances state_ only when the unit reports the state finished, so states 1 and
 * 2 repeat over many Steps. State 1 walks the flow regime records in order, keeping a window of
 * text reads started ahead and handing each data set's rating table and store copy to background
 * work that the Finish methods later wait on. A state that throws Error or std::exception reaches
 * Fail, which records ErrorMessage and unloads at once. Each ComputeEvents callback is called only
 * when it is set.
 */
#include "editor/compute/compute_driver.h"

#include <filesystem>

#include "editor/compute/background_images.h"
#include "editor/compute/final_results.h"
#include "editor/compute/result_document_files.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/error.h"
#include "engine/core/file_writer.h"
#include "engine/core/notifier.h"
#include "engine/model/model_data.h"
#include "engine/store/store_files.h"

namespace quor {

ComputeDriver::ComputeDriver(ModelData& model, Notifier& notifier, ComputeEvents events)
    : model_(model), notifier_(notifier), events_(std::move(events)) {}

ComputeDriver::~ComputeDriver() = default;

bool ComputeDriver::Step() {
  // Once unloaded, a Step does nothing and answers false, which ends Run.
  if (unloaded_) return false;
  if (stepping_) return true;
  stepping_ = true;
  // Copied so that Fail reports the state the step began in, even when a Cancel during the step
  // changes state_.
  const int state = state_;
  bool state_done = true;
  try {
    if (state < 1) {
      Initialize();
    } else if (state == 1) {
      state_done = PopulateNextDataSet();
    } else if (state == 2) {
      state_done = EvaluateNext();
    } else if (state == 3) {
      WriteFinalResults();
    } else if (state == kAllOKState) {
      all_ok_ = true;
    } else {
      // Every state past 4 unloads here: 5 after all OK, and 99 or 100 after a cancel.
      Unload();
    }
  } catch (const Error& error) {
    Fail(error.description, state);
  } catch (const std::exception& error) {
    Fail(error.what(), state);
  }
  stepping_ = false;
  // Fail has unloaded, so the state is not advanced.
  if (unloaded_) return false;
  // A cancel during the step has set the state to 99: the advance makes it 100.
  if (state_done || Cancelled()) ++state_;
  return true;
}

void ComputeDriver::Run() {
  while (Step()) {
  }
}

// Only the state changes: a Cancel between steps makes the next Step find 99 and unload.
void ComputeDriver::Cancel() { state_ = kCancelState; }

void ComputeDriver::CancelByUser() {
  // The label is set first, so the display shows why the compute stops.
  SetLatelyDoing("User chose to cancel");
  Cancel();
}

// The result documents in the order they are renamed into place.
std::vector<std::filesystem::path> ComputeDriver::ResultDocumentFiles() const {
  const std::filesystem::path folder(model_.WorkingFolder());
  // Index 0 is the output document and index 1 the data summary; WriteFinalResults relies on this
  // order.
  return {folder / "quoroutput.xml", folder / "quordatasummary.xml"};
}

void ComputeDriver::Initialize() {
  SetLatelyDoing("Initializing");
  SettleResultDocuments(ResultDocumentFiles());
  // An arrays file being saved when a compute was killed left its temporary.
  RemoveLeftTemporaries(ArraysFolder(model_.WorkingFolder()), ".xml");
  // Clears what a previous compute left, so each compute starts from empty data sets, reads and
  // output.
  error_message_.clear();
  data_sets_.clear();
  text_reads_.Clear();
  network_folder_ = IsNetworkFolder(model_.WorkingFolder());
  output_document_.reset();
  output_ = model_.NewResultOutputElt(output_document_, "output", network_folder_);
  const pugi::xml_node image = GetBackgroundImage(output_document_, model_.WorkingFolder(), kStatsBackground);
  // The processing instruction is appended at the end of the document and then moved before the
  // output element, so it precedes the root.
  output_document_.insert_move_before(image, output_);
}

bool ComputeDriver::ActiveRecord(std::int32_t index) const {
  const FlowRegimeRecord& record = model_.QZData(static_cast<std::int16_t>(index));
  return record.Active() && record.Valid();
}

bool ComputeDriver::PopulateNextDataSet() {
  // A next_record_ of 0 marks the first Step of state 1.
  if (next_record_ == 0) {
    SetLatelyDoing("Populating datasets");
    data_set_info_ = output_.append_child("datasetinfo");
    next_record_ = next_read_record_ = 1;
  }
  const std::int32_t count = model_.TimeSeriesRecordFileCount();
  while (next_record_ <= count && !ActiveRecord(next_record_)) ++next_record_;
  if (next_record_ <= count) {
    StartTextReads();
    const FlowRegimeRecord& record = model_.QZData(static_cast<std::int16_t>(next_record_++));
    while (next_record_ <= count && !ActiveRecord(next_record_)) ++next_record_;
    PopulateDataSet(record, TakeTextRead(record));
  }
  if (next_record_ <= count) return false;
  SetLatelyDoing("Finished reading data");
  return true;
}

// The data set in hand and the two after it: a file takes longer to read than the driver takes over a
// data set, so reads side by side keep both cores busy.
constexpr std::size_t kTextReadsAhead = 3;

void ComputeDriver::StartTextReads() {
  const std::int32_t count = model_.TimeSeriesRecordFileCount();
  // Reads never start behind the record being taken.
  next_read_record_ = std::max(next_read_record_, next_record_);
  while (text_reads_.Started() < kTextReadsAhead && next_read_record_ <= count) {
    const std::int32_t index = next_read_record_++;
    const FlowRegimeRecord& record = model_.QZData(static_cast<std::int16_t>(index));
    // Skipped records do not use one of the kTextReadsAhead places, and store records are not read
    // as text.
    if (!ActiveRecord(index) || IsStoreFileName(record.TSRecordFile())) continue;
    text_reads_.Start(record.TSRecordFile(), model_.CheckMissing(), model_.MissingDataIdentifiers().get());
  }
}

std::future<TextSeries> ComputeDriver::TakeTextRead(const FlowRegimeRecord& record) {
  // A store record gets an empty future, as no text read was started for it.
  if (IsStoreFileName(record.TSRecordFile())) return {};
  return text_reads_.Take(record.TSRecordFile(), model_.CheckMissing(), model_.MissingDataIdentifiers().get());
}

void ComputeDriver::PopulateDataSet(const FlowRegimeRecord& record, std::future<TextSeries> text_read) {
  // Held through shared_ptr so the background work below keeps the data set alive.
  QZData& data_set = *data_sets_.emplace_back(std::make_shared<QZData>(record));
  data_set.SetMissingDataIdentifiers(model_.MissingDataIdentifiers());
  LetEventsRun();
  SetLatelyDoing("Populating " + data_set.TSIdentifier());
  RaiseStatusMessage("Reading from time series record \"" + data_set.TSIdentifier() + "\"", false);
  data_set.SetUseSI(model_.UseSI());
  data_set.SetCheckMissing(model_.CheckMissing());
  data_set.ReadSeries(std::move(text_read));
  for (const std::string& warning : data_set.ReadingWarnings()) {
    notifier_.Show(NoticeLevel::kWarning, warning, kApplicationTitle);
  }
  const std::shared_ptr<QZData>& shared = data_sets_.back();
  std::shared_future<void> table =
      rating_tables_.Start(data_set.TSIdentifier(), [shared] { shared->WorkOutRatingTable(); });
  store_copies_.Start(data_set.TSIdentifier(),
                      [shared, table, folder = model_.WorkingFolder(), output = output_rkv_file_] {
                        // The store copy waits for the data set's rating table, so it always
                        // follows it; the output store is the one set when the data set was
                        // populated.
                        table.get();
                        shared->CopyToStores(folder, output);
                      });
  data_set.NewOutputTSElt(data_set_info_, data_set.IsReference());
  data_set.SetPlotPostionOptions(model_.PlottingPositionMethodFF(), model_.PlottingPositionMethodFD());
  data_set.SetPPGenConst();
}

void ComputeDriver::FinishRatingTables() { FinishDataSetWork(rating_tables_); }

void ComputeDriver::FinishStoreCopies() { FinishDataSetWork(store_copies_); }

void ComputeDriver::FinishDataSetWork(DataSetWork& work) {
  std::string failed_data_set;
  try {
    work.Finish(failed_data_set);
  } catch (...) {
    // Finish names the failed data set; the label is changed before rethrowing so that Fail's
    // message names that data set's population.
    SetLatelyDoing("Populating " + failed_data_set);
    throw;
  }
}

void ComputeDriver::WriteFinalResults() {
  AssembleFinalResults(output_, model_, network_folder_);
  LetEventsRun();
  SetLatelyDoing("Writing final results");
  RaiseStatusMessage(lately_doing_, false);

  const std::vector<std::filesystem::path> files = ResultDocumentFiles();
  const std::unique_ptr<pugi::xml_document> summary =
      model_.NewSummaryDataOutputElt("Summary", project_name_ + ".quor", IsNetworkFolder(files[1]));
  // The summary built during the evaluation, when there is one, is copied under the new summary's
  // root.
  if (summary_) summary->document_element().append_copy(summary_->document_element());
  SaveResultDocuments({{output_document_, files[0], "Quorstats.xsl"}, {*summary, files[1], "datasummary.xsl"}});
  last_output_xml_filename_ = files[0].string();
  last_summary_data_xml_filename_ = files[1].string();

  RaiseComputeStatus(100.0F);
  RaiseStatusMessage("Completed", false);
  if (events_.YoImDone) events_.YoImDone();
  SetLatelyDoing("");
}

void ComputeDriver::Fail(const std::string& failure, int state) {
  // A failure "disk full" while "Writing final results" in state 3 reads "disk full (Writing final
  // results in state 3)".
  error_message_ = failure + " (" + lately_doing_ + " in state " + std::to_string(state) + ")";
  RaiseStatusMessage(error_message_, false);
  Unload();
}

void ComputeDriver::Unload() {
  unloaded_ = true;
  // The evaluation ahead works on a data set's arrays document.
  evaluation_ahead_.Drop();
  store_copies_.Drop();
  rating_tables_.Drop();
  // Each arrays document is dropped before the data sets that hold them are released.
  for (const std::shared_ptr<QZData>& data_set : data_sets_) data_set->DropArraysDocument();
  data_sets_.clear();
  criteria_.clear();
  in_hand_.reset();
  results_by_relationship_.clear();
  summary_.reset();
}

void ComputeDriver::SetLatelyDoing(std::string text) {
  lately_doing_ = std::move(text);
  if (events_.DisplayChanged) events_.DisplayChanged();
}

void ComputeDriver::AdvanceProgress(std::size_t evaluations) {
  evaluations_taken_ += evaluations;
  const std::size_t total = criteria_.size() * data_sets_.size();
  // The share is criteria times data sets: with 4 relationships and 5 data sets, 3 evaluations
  // taken give 3 × 100 / 20 = 15.
  const auto taken = static_cast<int>(evaluations_taken_ * 100 / total);
  // The display is told only when the whole percentage changes.
  if (taken == progress_) return;
  progress_ = taken;
  if (events_.DisplayChanged) events_.DisplayChanged();
}

void ComputeDriver::RaiseStatusMessage(const std::string& message, bool flash) const {
  if (events_.StatusMessage) events_.StatusMessage(message, flash);
}

void ComputeDriver::RaiseComputeStatus(float percent) const {
  if (events_.ComputeStatus) events_.ComputeStatus(percent);
}

void ComputeDriver::LetEventsRun() const {
  if (events_.LetEventsRun) events_.LetEventsRun();
}

}  // namespace quor
