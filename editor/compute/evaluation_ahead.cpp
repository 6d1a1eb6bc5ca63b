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

void EvaluationAhead::Start(const Criterion& criterion, std::shared_ptr<QZData> data_set,
                            std::int32_t prior_result_water_year) {
  Drop();
  data_set_ = std::move(data_set);
  criterion_text_ = CriterionText(criterion);
  if (!worker_) worker_.emplace();
  evaluated_ = worker_->Run([copy = CopyOf(criterion), data_set = data_set_, prior_result_water_year] {
    Evaluated evaluated;
    evaluated.result = EvaluateCaught(*copy, *data_set, evaluated.outcome, prior_result_water_year, evaluated.failure);
    return evaluated;
  });
}

std::optional<EvaluationAhead::Evaluated> EvaluationAhead::Take(const Criterion& criterion, const QZData& data_set) {
  if (!evaluated_.valid()) return std::nullopt;
  const bool same_data_set = data_set_.get() == &data_set;
  const std::string started_with = std::move(criterion_text_);
  std::future<Evaluated> evaluated = std::move(evaluated_);
  data_set_.reset();
  Evaluated taken = evaluated.get();
  if (!same_data_set || CriterionText(criterion) != started_with) return std::nullopt;
  return taken;
}

void EvaluationAhead::Drop() {
  if (evaluated_.valid()) evaluated_.wait();
  evaluated_ = {};
  data_set_.reset();
  criterion_text_.clear();
}

}  // namespace quor
