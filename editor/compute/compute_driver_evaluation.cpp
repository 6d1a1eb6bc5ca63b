// The evaluation state of the compute: each relationship on each data set, the comparison with the
// reference regime and the eco-value series.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/compute/background_images.h"
#include "editor/compute/compute_driver.h"
#include "editor/compute/thread_loop.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/core/number_format.h"
#include "engine/evaluation/criterion_evaluation.h"
#include "engine/evaluation/eco_health.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

constexpr std::size_t kArraysFileWriters = 4;

bool IsEvaluated(const Criterion& criterion) {
  return criterion.SeasonalLimitWanted() || criterion.StatisticalQueryWanted(1) || criterion.StatisticalQueryWanted(2);
}

bool AnyMissing(const QZ& result, const QZ& reference) {
  for (const float value : {result.Q(), reference.Q(), result.Z(), reference.Z()}) {
    if (value == kMissingValue) return true;
  }
  return false;
}

const char* HypothesisText(enuEcoHealthDelta delta_factor) {
  if (delta_factor == ecoHealthDegrade) return "Neg";
  if (delta_factor == ecoHealthEnhance) return "Pos";
  return "NC";
}

}  // namespace

bool ComputeDriver::EvaluateNext() {
  if (data_sets_.empty()) return true;
  if (!evaluation_started_) {
    FinishRatingTables();
    StartEvaluation();
  }
  if (!in_hand_ && !TakeNextRelationship()) {
    results_by_relationship_.clear();
    // The result documents then describe inputs that are all in the stores.
    FinishStoreCopies();
    return true;
  }
  WorkOnRelationshipInHand();
  return false;
}

void ComputeDriver::StartEvaluation() {
  evaluation_started_ = true;
  summary_ = std::make_unique<pugi::xml_document>();
  summary_->append_child("DataSets");
  RaiseComputeStatus(0.0F);
  for (const std::string& name : model_.CriterionNames()) criteria_.push_back(model_.Criterion(name));
  if (criteria_.empty()) Raise(ErrorId::NoRelationshipToEvaluate);
  results_by_relationship_.clear();
}

bool ComputeDriver::TakeNextRelationship() {
  while (next_criterion_ < criteria_.size()) {
    const std::shared_ptr<Criterion>& criterion = criteria_[next_criterion_++];
    if (IsEvaluated(*criterion)) {
      in_hand_.emplace();
      in_hand_->criterion = criterion;
      in_hand_->shell = criterion->OutputShellXML(output_);
      // Arrays go into the stores the copies write: the copies end first. Relationships without arrays
      // are evaluated while the copies still run.
      if (criterion->Options(0)) FinishStoreCopies();
      if (WritesArraysStore(*criterion)) {
        in_hand_->store_writes.emplace(ArraysStorePath(model_.WorkingFolder()), notifier_);
      }
      return true;
    }
    AdvanceProgress(data_sets_.size());
    RaiseComputeStatus(static_cast<float>(progress_));
  }
  return false;
}

// One unit: the relationship on the next data set, then its comparison, then the eco-value series of
// one data set at a time.
ComputeDriver::RelationshipInHand::RelationshipInHand() = default;

void ComputeDriver::WorkOnRelationshipInHand() {
  RelationshipInHand& in_hand = *in_hand_;
  const std::size_t index = in_hand.evaluations.size();
  if (index < data_sets_.size()) {
    EvaluateOnDataSet(in_hand, index);
    return;
  }
  if (!in_hand.compared) {
    Compare(in_hand);
    in_hand.compared = true;
    if (WritesEcoValueSeries(*in_hand.criterion)) return;
    in_hand.next_eco_value = data_sets_.size();
  }
  if (in_hand.next_eco_value < data_sets_.size()) {
    WriteEcoValueSeries(in_hand, in_hand.next_eco_value++);
    if (in_hand.next_eco_value < data_sets_.size()) return;
  }
  FinishRelationshipInHand();
}

void ComputeDriver::FinishRelationshipInHand() {
  // Every relationship's results are kept, so that a relationship-defined water year can use any
  // earlier relationship, whatever its options.
  if (in_hand_->store_writes) in_hand_->store_writes->Commit();
  Results& results = results_by_relationship_[in_hand_->criterion.get()];
  for (const Evaluation& evaluation : in_hand_->evaluations) results.push_back(evaluation.result);
  in_hand_.reset();
  RaiseComputeStatus(static_cast<float>(progress_));
}

void ComputeDriver::EvaluateOnDataSet(RelationshipInHand& in_hand, std::size_t index) {
  Criterion& criterion = *in_hand.criterion;
  StartEvaluationOn(criterion);
  Evaluation evaluation;
  std::string failure;
  if (std::optional<EvaluationAhead::Evaluated> ahead = evaluation_ahead_.Take(criterion, *data_sets_[index])) {
    evaluation.result = std::move(ahead->result);
    evaluation.outcome = std::move(ahead->outcome);
    failure = std::move(ahead->failure);
  } else {
    SetUpDataSet(criterion, index);
    if (!evaluation_ahead_.Pending()) EvaluateDataSetsAhead(criterion, index + 1);
    evaluation.result = EvaluateCaught(criterion, *data_sets_[index], evaluation.outcome,
                                       PriorResultWaterYear(criterion, index), failure);
  }
  FinishEvaluationOn(criterion, index, in_hand, evaluation, failure);
  in_hand.evaluations.push_back(std::move(evaluation));
  if (data_sets_[index]->IsReference()) in_hand.reference = in_hand.evaluations.back().result;
}

// Every data set from `first` on, shared between the second thread and the driver's steps. Not when the
// evaluation before it may change the relationship (a season wanted with a limit unset takes the whole
// water year's limits): the evaluations ahead would be thrown away. Nor when the relationship writes its
// arrays into the store: its store writes take the second core already, and a third thread slows them down.
void ComputeDriver::EvaluateDataSetsAhead(const Criterion& criterion, std::size_t first) {
  if (first >= data_sets_.size() || EvaluationMayChange(criterion) || WritesArraysStore(criterion) ||
      !EvaluationAhead::Worthwhile()) {
    return;
  }
  std::vector<EvaluationAhead::DataSet> ahead;
  for (std::size_t index = first; index < data_sets_.size(); ++index) {
    SetUpDataSet(criterion, index);
    ahead.push_back({data_sets_[index], PriorResultWaterYear(criterion, index)});
  }
  evaluation_ahead_.Start(criterion, std::move(ahead));
}

void ComputeDriver::StartEvaluationOn(const Criterion& criterion) {
  const std::string& name = criterion.CriterionName();
  RaiseStatusMessage("Evaluating: " + name, false);
  LetEventsRun();
  SetLatelyDoing("Evaluating: " + name);
  AdvanceProgress(1);
  SetLatelyDoing("Evaluating " + name);
}

void ComputeDriver::SetUpDataSet(const Criterion& criterion, std::size_t index) {
  QZData& data_set = *data_sets_[index];
  const std::string& folder = model_.WorkingFolder();
  data_set.SetProjectName(project_name_);
  if (criterion.Options(0)) {
    // Arrays that go only into the store are never read as a document: their days are only recorded.
    data_set.StartArrayDump(network_folder_, folder, criterion.CriterionName(),
                            BackgroundImageFilename(folder, kArraysBackground), model_.ArraysFormat() != afRKV);
  }
}

void ComputeDriver::FinishEvaluationOn(Criterion& criterion, std::size_t index, RelationshipInHand& in_hand,
                                       Evaluation& evaluation, const std::string& failure) {
  QZData& data_set = *data_sets_[index];
  evaluation.element = data_set.NewOutputTSElt(in_hand.shell, data_set.IsReference());
  KeepWholeYearSeason(criterion, evaluation.outcome);
  RaiseStatusMessage("Writing computation arrays", false);
  if (criterion.Options(0) && evaluation.result) {
    evaluation.arrays =
        data_set.CloseArrayDump(model_.WorkingFolder(), evaluation.outcome.analysis_code, model_.ArraysFormat(),
                                output_rkv_file_, notifier_, in_hand.store_writes ? &*in_hand.store_writes : nullptr);
  } else {
    data_set.DropArraysDocument();
  }
  if (evaluation.result) {
    summary_->document_element().append_copy(evaluation.outcome.summary_data_dump.document_element());
    evaluation.result->AsXML(evaluation.element);
    evaluation.element.append_attribute("ok") = "true";
  } else {
    AppendTextElement(in_hand.shell, "diagnostic", failure);
    evaluation.element.append_attribute("ok") = "false";
  }
}

std::int32_t ComputeDriver::PriorResultWaterYear(const Criterion& criterion, std::size_t index) const {
  if (criterion.TimeSeriesSpec().SpecType() != tsCritDefined || criterion.PriorCriterionNumber() < 1) return 0;
  const Criterion* prior = model_.CriterionByIndex(criterion.PriorCriterionNumber()).get();
  const auto recorded = results_by_relationship_.find(prior);
  if (recorded == results_by_relationship_.end() || !recorded->second[index]) return 0;
  return recorded->second[index]->WY();
}

void ComputeDriver::Compare(RelationshipInHand& in_hand) {
  const Criterion& criterion = *in_hand.criterion;
  std::vector<Evaluation>& evaluations = in_hand.evaluations;
  const std::optional<QZ>& reference = in_hand.reference;
  std::vector<bool> has_eco_value(evaluations.size());
  std::vector<std::size_t> with_arrays;
  for (std::size_t index = 0; index < evaluations.size(); ++index) {
    Evaluation& evaluation = evaluations[index];
    has_eco_value[index] =
        evaluation.result && reference && CompareWithReference(criterion, evaluation, *reference, *data_sets_[index]);
    if (evaluation.HasArrays()) with_arrays.push_back(index);
  }
  // Each arrays file is a document of its own, and writing them is much of a compute with arrays. Each
  // waits for the disk before it is renamed into place, so more are written at a time than there are
  // cores. Saving only reads the documents, so the last regime's records may meanwhile still be going
  // into the store from its document; the documents change only once they are in.
  ForEachOnThreads(with_arrays.size(), kArraysFileWriters, [&](std::size_t position) {
    const std::size_t index = with_arrays[position];
    data_sets_[index]->SaveArraysFile(evaluations[index].arrays, model_.WorkingFolder(), has_eco_value[index]);
  });
  if (in_hand.store_writes) in_hand.store_writes->WaitForBackground();
  // The arrays file, in the XML formats, shows the eco value rounded; the kept dump then holds it in
  // full whatever the format, as the eco-value series of the store read it from there.
  for (const std::size_t index : with_arrays) {
    if (!has_eco_value[index]) continue;
    SetAttribute(evaluations[index].ArraysCriterion().child("result"), "ecovalue",
                 FormatXmlNumber(data_sets_[index]->EcoValue()));
  }
}

bool ComputeDriver::CompareWithReference(const Criterion& criterion, Evaluation& evaluation, const QZ& reference,
                                         QZData& data_set) {
  pugi::xml_node element = evaluation.element;
  if (AnyMissing(*evaluation.result, reference)) {
    element.append_attribute("deltafactor") = 0;
    element.append_attribute("deltapercent") = 0;
    return false;
  }
  if (!criterion.Options(1)) {
    element.append_attribute("hypothesis") = "n/a";
    return false;
  }
  float delta_percent = 0.0F;
  const enuEcoHealthDelta delta_factor =
      criterion.TimeSeriesSpec().mblnLookup()
          ? EcoHealthResult(criterion, evaluation.result->Freq(), reference.Freq(), data_set, delta_percent, true)
          : EcoHealthResult(criterion, evaluation.result->Q(), reference.Q(), data_set, delta_percent, false);
  element.append_attribute("deltafactor") = static_cast<int>(delta_factor);
  element.append_attribute("deltapercent") = FormatXmlNumber(delta_percent).c_str();
  element.append_attribute("hypothesis") = HypothesisText(delta_factor);
  return true;
}

bool ComputeDriver::WritesArraysStore(const Criterion& criterion) const {
  const enuArraysFormat format = model_.ArraysFormat();
  return criterion.Options(0) && (format == afRKV || format == afBoth);
}

bool ComputeDriver::WritesEcoValueSeries(const Criterion& criterion) const {
  return WritesArraysStore(criterion) && criterion.Options(1);
}

void ComputeDriver::WriteEcoValueSeries(RelationshipInHand& in_hand, std::size_t index) {
  // A data set whose evaluation failed has no dump and so no series.
  const Evaluation& evaluation = in_hand.evaluations[index];
  if (!evaluation.HasArrays()) return;
  pugi::xml_node reference_dump;
  for (std::size_t position = 0; position < in_hand.evaluations.size(); ++position) {
    if (data_sets_[position]->IsReference() && in_hand.evaluations[position].HasArrays()) {
      reference_dump = in_hand.evaluations[position].ArraysCriterion();
      break;
    }
  }
  ComputeTSEcoValue(*in_hand.criterion, evaluation.ArraysCriterion(), reference_dump, *data_sets_[index], model_,
                    notifier_, in_hand.store_writes ? &*in_hand.store_writes : nullptr,
                    evaluation.arrays.seasons.get());
}

}  // namespace quor
