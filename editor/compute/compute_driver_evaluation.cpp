// The evaluation state of the compute: each relationship on each data set, the comparison with the
// reference regime and the eco-value series.
#include <string>

#include "editor/compute/background_images.h"
#include "editor/compute/compute_driver.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/core/number_format.h"
#include "engine/evaluation/criterion_evaluation.h"
#include "engine/evaluation/eco_health.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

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

void ComputeDriver::EvaluateRelationships() {
  if (data_sets_.empty()) return;
  summary_ = std::make_unique<pugi::xml_document>();
  summary_->append_child("DataSets");
  SetProgress(0);
  RaiseComputeStatus(0.0F);
  const std::vector<std::string> names = model_.CriterionNames();
  if (names.empty()) Raise(ErrorId::NoRelationshipToEvaluate);
  const std::int64_t step =
      RoundHalfEven(100.0 / static_cast<double>(names.size()) / static_cast<double>(data_sets_.size()));
  results_by_relationship_.clear();
  for (const std::string& name : names) {
    if (Cancelled()) break;
    const std::shared_ptr<Criterion> criterion = model_.Criterion(name);
    if (IsEvaluated(*criterion)) EvaluateRelationship(*criterion, step);
    RaiseComputeStatus(static_cast<float>((progress_ + step) % 100));
  }
  results_by_relationship_.clear();
}

void ComputeDriver::EvaluateRelationship(Criterion& criterion, std::int64_t step) {
  const pugi::xml_node shell = criterion.OutputShellXML(output_);
  std::vector<Evaluation> evaluations;
  std::optional<QZ> reference;
  for (std::size_t index = 0; index < data_sets_.size(); ++index) {
    if (Cancelled()) return;
    evaluations.push_back(EvaluateOnDataSet(criterion, index, shell, step));
    if (data_sets_[index]->IsReference()) reference = evaluations.back().result;
  }
  Compare(criterion, evaluations, reference);
  WriteEcoValueSeries(criterion, evaluations);
  // Every relationship's results are kept, so that a relationship-defined water year can use any
  // earlier relationship, whatever its options.
  Results& results = results_by_relationship_[&criterion];
  for (const Evaluation& evaluation : evaluations) results.push_back(evaluation.result);
}

ComputeDriver::Evaluation ComputeDriver::EvaluateOnDataSet(Criterion& criterion, std::size_t index,
                                                           pugi::xml_node shell, std::int64_t step) {
  QZData& data_set = *data_sets_[index];
  const std::string& name = criterion.CriterionName();
  const std::string& folder = model_.WorkingFolder();
  RaiseStatusMessage("Evaluating: " + name, false);
  LetEventsRun();
  SetLatelyDoing("Evaluating: " + name);
  SetProgress(static_cast<int>((progress_ + step) % 100));
  Evaluation evaluation;
  evaluation.element = data_set.NewOutputTSElt(shell, data_set.IsReference());
  data_set.SetProjectName(project_name_);
  const bool write_arrays = criterion.Options(0);
  if (write_arrays) {
    data_set.StartArrayDump(network_folder_, folder, name, BackgroundImageFilename(folder, kArraysBackground));
  }
  std::string failure;
  evaluation.result = EvaluateCaught(criterion, index, failure);
  RaiseStatusMessage("Writing computation arrays", false);
  if (write_arrays && evaluation.result) {
    evaluation.arrays_dump = std::make_unique<pugi::xml_document>();
    evaluation.arrays_dump->append_copy(data_set.XMLDump());
    data_set.CloseArrayDump(folder, criterion.AnalysisCode(), model_.ArraysFormat(), output_rkv_file_, notifier_);
  } else {
    data_set.DropArraysDocument();
  }
  if (evaluation.result) {
    summary_->document_element().append_copy(GetSummaryDataDump(criterion));
    evaluation.result->AsXML(evaluation.element);
    evaluation.element.append_attribute("ok") = "true";
  } else {
    AppendTextElement(shell, "diagnostic", failure);
    evaluation.element.append_attribute("ok") = "false";
  }
  return evaluation;
}

std::optional<QZ> ComputeDriver::EvaluateCaught(Criterion& criterion, std::size_t index, std::string& failure) {
  try {
    if (criterion.TimeSeriesSpec().SpecType() == tsCritDefined && criterion.PriorCriterionNumber() >= 1) {
      // A year left from another data set or an earlier compute would give a wrong result: without the
      // prior relationship's result for this data set there is no year, and the evaluation says so.
      criterion.SetPriorCritResultWaterYear(0);
      const Criterion* prior = model_.CriterionByIndex(criterion.PriorCriterionNumber()).get();
      const auto recorded = results_by_relationship_.find(prior);
      if (recorded != results_by_relationship_.end() && recorded->second[index]) {
        criterion.SetPriorCritResultWaterYear(recorded->second[index]->WY());
      }
    }
    SetLatelyDoing("Evaluating " + criterion.CriterionName());
    return Evaluate(criterion, *data_sets_[index], "");
  } catch (const Error& error) {
    failure = error.description;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  return std::nullopt;
}

void ComputeDriver::Compare(Criterion& criterion, std::vector<Evaluation>& evaluations,
                            const std::optional<QZ>& reference) {
  const bool lookup = criterion.TimeSeriesSpec().mblnLookup();
  for (std::size_t index = 0; index < evaluations.size(); ++index) {
    Evaluation& evaluation = evaluations[index];
    if (!evaluation.result || !reference) continue;
    pugi::xml_node element = evaluation.element;
    if (AnyMissing(*evaluation.result, *reference)) {
      element.append_attribute("deltafactor") = 0;
      element.append_attribute("deltapercent") = 0;
      continue;
    }
    if (!criterion.Options(1)) {
      element.append_attribute("hypothesis") = "n/a";
      continue;
    }
    QZData& data_set = *data_sets_[index];
    float delta_percent = 0.0F;
    const enuEcoHealthDelta delta_factor =
        lookup ? EcoHealthResult(criterion, evaluation.result->Freq(), reference->Freq(), data_set, delta_percent, true)
               : EcoHealthResult(criterion, evaluation.result->Q(), reference->Q(), data_set, delta_percent, false);
    element.append_attribute("deltafactor") = static_cast<int>(delta_factor);
    element.append_attribute("deltapercent") = FormatXmlNumber(delta_percent).c_str();
    element.append_attribute("hypothesis") = HypothesisText(delta_factor);
    if (!evaluation.arrays_dump) continue;
    // The eco value goes onto the kept dump whatever the arrays format, as the eco-value series of the
    // store read it from there; the arrays file exists only in the XML formats.
    evaluation.arrays_dump->document_element().child("result").append_attribute("ecovalue") =
        FormatXmlNumber(data_set.EcoValue()).c_str();
    if (model_.ArraysFormat() == afXML || model_.ArraysFormat() == afBoth) {
      data_set.PostArrayDump(model_.WorkingFolder(), criterion.CriterionName());
    }
  }
}

void ComputeDriver::WriteEcoValueSeries(Criterion& criterion, std::vector<Evaluation>& evaluations) {
  const enuArraysFormat format = model_.ArraysFormat();
  if (!criterion.Options(0) || !criterion.Options(1) || (format != afRKV && format != afBoth)) return;
  pugi::xml_node reference_dump;
  for (std::size_t index = 0; index < evaluations.size(); ++index) {
    if (data_sets_[index]->IsReference() && evaluations[index].arrays_dump) {
      reference_dump = evaluations[index].arrays_dump->document_element();
      break;
    }
  }
  // A data set whose evaluation failed has no dump and so no series.
  for (std::size_t index = 0; index < evaluations.size(); ++index) {
    if (!evaluations[index].arrays_dump) continue;
    ComputeTSEcoValue(criterion, evaluations[index].arrays_dump->document_element(), reference_dump, *data_sets_[index],
                      model_, notifier_);
  }
}

}  // namespace quor
