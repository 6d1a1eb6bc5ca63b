#include "editor/compute/evaluation_ahead.h"

#include <sstream>
#include <thread>
#include <utility>

#include <pugixml.hpp>

#include "engine/evaluation/criterion_evaluation.h"

namespace quor {

namespace {

// Everything an evaluation reads of the relationship is in its document form.
std::string CriterionText(const Criterion& criterion) {
  pugi::xml_document document;
  criterion.AsXML(document);
  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  return std::move(text).str();
}

std::shared_ptr<const Criterion> CopyOf(const Criterion& criterion) {
  const std::shared_ptr<Criterion> copy = criterion.Clone();
  copy->SetID(criterion.ID());
  copy->SetCriterionName(criterion.CriterionName());
  return copy;
}

}  // namespace

bool EvaluationAhead::Worthwhile() { return std::thread::hardware_concurrency() > 1; }

void EvaluationAhead::Start(const Criterion& criterion, std::vector<DataSet> data_sets) {
  Drop();
  if (data_sets.empty()) return;
  criterion_text_ = CriterionText(criterion);
  if (!worker_) worker_.emplace();
  // One copy serves every evaluation: the thread runs them one at a time.
  const std::shared_ptr<const Criterion> copy = CopyOf(criterion);
  for (DataSet& ahead : data_sets) {
    std::future<Evaluated> evaluated =
        worker_->Run([copy, data_set = ahead.data_set, prior = ahead.prior_result_water_year] {
          Evaluated result;
          result.result = EvaluateCaught(*copy, *data_set, result.outcome, prior, result.failure);
          return result;
        });
    started_.push_back({std::move(ahead.data_set), std::move(evaluated)});
  }
}

std::optional<EvaluationAhead::Evaluated> EvaluationAhead::Take(const Criterion& criterion, const QZData& data_set) {
  if (started_.empty() || started_.front().data_set.get() != &data_set) return std::nullopt;
  Started taken = std::move(started_.front());
  started_.pop_front();
  Evaluated evaluated = taken.evaluated.get();
  if (CriterionText(criterion) != criterion_text_) {
    // The evaluations still to come were started with the relationship as it stood too.
    Drop();
    return std::nullopt;
  }
  if (started_.empty()) criterion_text_.clear();
  return evaluated;
}

void EvaluationAhead::Drop() {
  for (Started& started : started_) started.evaluated.wait();
  started_.clear();
  criterion_text_.clear();
}

}  // namespace quor
