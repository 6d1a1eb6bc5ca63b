// The compute: every relationship on every active flow regime, each alternative compared with the
// reference, assembled into the result documents. An event loop drives it with one bounded Step per
// turn (a window's timer, a command-line loop), so that it stays responsive between steps:
//   0 initialize → 1 populate the data sets → 2 evaluate the relationships → 3 write the final results
//   → 4 all OK → 5 unload.  State 1 takes one Step per data set and state 2 one per relationship on one
// data set (and one for each relationship's comparison and eco-value series), so no Step blocks the
// loop for long; the next data set's evaluation runs ahead on a second thread meanwhile. Cancel sets
// state 99; the running step finishes, the advance makes it 100 and the next Step unloads with AllOK
// false. A failure outside a relationship's evaluation ends the compute at once with ErrorMessage
// "text (label in state n)"; a failing evaluation only marks its data set "ok" = "false" with a
// "diagnostic".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "editor/compute/data_set_work.h"
#include "editor/compute/evaluation_ahead.h"
#include "editor/compute/text_read_ahead.h"
#include "engine/analysis/arrays_store_writes.h"
#include "engine/analysis/qz.h"
#include "engine/analysis/qz_data.h"
#include "engine/evaluation/criterion_outcome.h"

namespace quor {

class Criterion;
class FlowRegimeRecord;
class ModelData;
class Notifier;
class QZData;

// What the compute tells its front end; any of them may be left empty.
struct ComputeEvents {
  std::function<void(const std::string& message, bool flash)> StatusMessage;
  std::function<void(float percent)> ComputeStatus;
  // The result documents are written (raised two steps before AllOK turns true).
  std::function<void()> YoImDone;
  // Lets pending window events run between data sets; a Cancel there takes effect when the step ends.
  std::function<void()> LetEventsRun;
  // LatelyDoing or ProgressValue changed: a display repaints them.
  std::function<void()> DisplayChanged;
};

class ComputeDriver {
 public:
  static constexpr int kInitializeState = 0;
  static constexpr int kAllOKState = 4;
  static constexpr int kCancelState = 99;

  // The document stays the caller's and must outlive the driver; `notifier` answers the store
  // questions of the arrays writer and of the eco-value series. The compute keeps what it finds in
  // records of its own: the only change it makes to the document is the whole-year limits of a season
  // wanted with a limit unset.
  ComputeDriver(ModelData& model, Notifier& notifier, ComputeEvents events = {});
  ~ComputeDriver();
  ComputeDriver(const ComputeDriver&) = delete;
  ComputeDriver& operator=(const ComputeDriver&) = delete;

  // Set before the first Step.
  const std::string& ProjectName() const { return project_name_; }
  void SetProjectName(std::string name) { project_name_ = std::move(name); }
  // The output store for the series and arrays ("" for none).
  const std::string& OutputRKVFile() const { return output_rkv_file_; }
  void SetOutputRKVFile(std::string file) { output_rkv_file_ = std::move(file); }

  // Runs one bounded unit of the current state's work and advances when the state's work is done;
  // false once the compute has unloaded. A Step called from within a Step (an event delivered while
  // the step lets events run) is refused: it does nothing and answers whether the compute goes on.
  bool Step();
  // Steps until the compute has unloaded.
  void Run();
  bool Unloaded() const { return unloaded_; }
  int State() const { return state_; }

  // Stops the compute at the end of the running step (as a host asks it: the label is kept).
  void Cancel();
  // The same from the user's Cancel button (or Ctrl-C): the label says so.
  void CancelByUser();

  // A cancel was asked for, whether or not the compute has unloaded since.
  bool CancelAsked() const { return state_ >= kCancelState; }
  bool AllOK() const { return all_ok_; }
  const std::string& ErrorMessage() const { return error_message_; }
  const std::string& LastOutputXMLFilename() const { return last_output_xml_filename_; }
  const std::string& LastSummaryDataXMLFilename() const { return last_summary_data_xml_filename_; }
  // The line that says what is being done, and the progress bar (0 to 100, never going back).
  const std::string& LatelyDoing() const { return lately_doing_; }
  int ProgressValue() const { return progress_; }

 private:
  // One data set's evaluation of the relationship in hand: the result documents are built from it.
  struct Evaluation {
    std::optional<QZ> result;
    CriterionOutcome outcome;
    pugi::xml_node element;
    // The whole arrays document of the evaluation, kept for the eco value, and its file saved after the
    // comparison.
    ClosedArrays arrays;
    bool HasArrays() const { return arrays.document != nullptr; }
    pugi::xml_node ArraysCriterion() const { return arrays.document->document_element().child("criterion"); }
  };
  using Results = std::vector<std::optional<QZ>>;
  // The relationship being evaluated, and how far its work has come.
  struct RelationshipInHand {
    // Declared here and defaulted in the source: clang cannot default-construct a nested class with member
    // initializers inside std::optional while the enclosing class is incomplete.
    RelationshipInHand();
    std::shared_ptr<Criterion> criterion;
    pugi::xml_node shell;
    std::vector<Evaluation> evaluations;
    std::optional<QZ> reference;
    bool compared = false;
    // The next data set whose eco-value series is written.
    std::size_t next_eco_value = 0;
    // The arrays store held in one transaction for all the relationship's records; none when it writes none.
    std::optional<ArraysStoreWrites> store_writes;
  };

  void Initialize();
  std::vector<std::filesystem::path> ResultDocumentFiles() const;
  // Each answers whether its state's work is done.
  bool PopulateNextDataSet();
  bool EvaluateNext();
  // Whether record `index` (1-based) takes part: active and valid.
  bool ActiveRecord(std::int32_t index) const;
  // Starts the reads of the text records from next_read_record_ on, up to kTextReadsAhead at a time.
  void StartTextReads();
  std::future<TextSeries> TakeTextRead(const FlowRegimeRecord& record);
  // Reads the series of the record's data set, and starts working out its rating table and, after it,
  // copying both into the stores.
  void PopulateDataSet(const FlowRegimeRecord& record, std::future<TextSeries> text_read);
  // Waits for the data sets' rating tables, before the first relationship.
  void FinishRatingTables();
  // Waits for the data sets' copies into the stores: before the first relationship that writes arrays,
  // and at the latest when the evaluation ends.
  void FinishStoreCopies();
  // A failed piece of work is reported as its data set's population.
  void FinishDataSetWork(DataSetWork& work);
  void StartEvaluation();
  // Takes the next relationship to evaluate, raising the progress of those skipped on the way; false
  // when none is left.
  bool TakeNextRelationship();
  void WorkOnRelationshipInHand();
  void FinishRelationshipInHand();
  // Evaluates the relationship in hand on data set `index`, or takes its evaluation ahead; the first it
  // evaluates itself starts the evaluations ahead of the data sets after it.
  void EvaluateOnDataSet(RelationshipInHand& in_hand, std::size_t index);
  void EvaluateDataSetsAhead(const Criterion& criterion, std::size_t first);
  // The status, progress and activity line of an evaluation.
  void StartEvaluationOn(const Criterion& criterion);
  // Readies the data set for an evaluation: its project name, and its arrays document when wanted.
  void SetUpDataSet(const Criterion& criterion, std::size_t index);
  // Builds the result elements of an evaluation and hands its arrays on.
  void FinishEvaluationOn(Criterion& criterion, std::size_t index, RelationshipInHand& in_hand, Evaluation& evaluation,
                          const std::string& failure);
  // The water year of the prior relationship's result on data set `index`, for a relationship-defined
  // selection of water years; 0 when there is none.
  std::int32_t PriorResultWaterYear(const Criterion& criterion, std::size_t index) const;
  // Compares each of the relationship's evaluations with the reference's and saves its arrays file.
  void Compare(RelationshipInHand& in_hand);
  // Writes the comparison onto the evaluation's result element; whether the eco value was worked out.
  static bool CompareWithReference(const Criterion& criterion, Evaluation& evaluation, const QZ& reference,
                                   QZData& data_set);
  // Whether the relationship writes computation arrays into the arrays store, and eco-value series too.
  bool WritesArraysStore(const Criterion& criterion) const;
  bool WritesEcoValueSeries(const Criterion& criterion) const;
  void WriteEcoValueSeries(RelationshipInHand& in_hand, std::size_t index);
  void WriteFinalResults();
  void Fail(const std::string& failure, int state);
  void Unload();
  // One more relationship × data set has been taken on: the bar shows the share taken on so far.
  void AdvanceProgress(std::size_t evaluations);

  bool Cancelled() const { return state_ == kCancelState; }
  void SetLatelyDoing(std::string text);
  void RaiseStatusMessage(const std::string& message, bool flash) const;
  void RaiseComputeStatus(float percent) const;
  void LetEventsRun() const;

  ModelData& model_;
  Notifier& notifier_;
  ComputeEvents events_;
  std::string project_name_;
  std::string output_rkv_file_;

  int state_ = kInitializeState;
  bool unloaded_ = false;
  bool all_ok_ = false;
  std::string error_message_;
  std::string last_output_xml_filename_;
  std::string last_summary_data_xml_filename_;
  std::string lately_doing_;
  int progress_ = 0;

  bool stepping_ = false;
  bool network_folder_ = false;
  pugi::xml_document output_document_;
  pugi::xml_node output_;
  pugi::xml_node data_set_info_;
  // The next flow regime record to look at in state 1 (1-based); 0 before the state began.
  std::int32_t next_record_ = 0;
  // The next record whose text read is not started yet.
  std::int32_t next_read_record_ = 0;
  // The data sets of the active records are built from copies of them, so the compute owns them and an
  // edit of a record between steps leaves them alone. The relationships are shared with the document, so
  // that an edit of the document between steps cannot pull them away from under the compute.
  std::vector<std::shared_ptr<QZData>> data_sets_;
  TextReadAhead text_reads_;
  EvaluationAhead evaluation_ahead_;
  // The copies wait for their data set's table, so the tables are declared first and end last.
  DataSetWork rating_tables_;
  DataSetWork store_copies_;
  bool evaluation_started_ = false;
  std::vector<std::shared_ptr<Criterion>> criteria_;
  std::size_t next_criterion_ = 0;
  std::optional<RelationshipInHand> in_hand_;
  std::size_t evaluations_taken_ = 0;
  // The results of the relationships evaluated so far, by data set position, for relationship-defined
  // water years.
  std::unordered_map<const Criterion*, Results> results_by_relationship_;
  std::unique_ptr<pugi::xml_document> summary_;
};

}  // namespace quor
