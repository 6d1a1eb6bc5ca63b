#include "editor/compute/evaluation_ahead.h"

#include <chrono>
#include <exception>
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
  // One copy serves every evaluation: it is only read.
  criterion_ = CopyOf(criterion);
  for (DataSet& data : data_sets) {
    auto started = std::make_shared<Started>(std::move(data));
    // The thread's own future says nothing the evaluation's does not.
    worker_->Run([started, criterion = criterion_] { Claim(*started, *criterion); });
    started_.push_back(std::move(started));
  }
}

bool EvaluationAhead::Claim(Started& started, const Criterion& criterion) {
  if (started.claimed.exchange(true)) return false;
  try {
    Evaluated result;
    result.result = EvaluateCaught(criterion, *started.data.data_set, result.outcome,
                                   started.data.prior_result_water_year, result.failure);
    started.promise.set_value(std::move(result));
  } catch (...) {
    started.promise.set_exception(std::current_exception());
  }
  return true;
}

void EvaluationAhead::EvaluateNextUnclaimed() {
  for (const std::shared_ptr<Started>& started : started_) {
    if (Claim(*started, *criterion_)) return;
  }
}

std::optional<EvaluationAhead::Evaluated> EvaluationAhead::Take(const Criterion& criterion, const QZData& data_set) {
  if (started_.empty() || started_.front()->data.data_set.get() != &data_set) return std::nullopt;
  if (CriterionText(criterion) != criterion_text_) {
    // The evaluations still to come were started with the relationship as it stood too.
    Drop();
    return std::nullopt;
  }
  const std::shared_ptr<Started> taken = std::move(started_.front());
  started_.pop_front();
  if (!Claim(*taken, *criterion_) && taken->evaluated.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    EvaluateNextUnclaimed();
  }
  Evaluated evaluated = taken->evaluated.get();
  if (started_.empty()) criterion_text_.clear();
  return evaluated;
}

void EvaluationAhead::Drop() {
  // A data set claimed here is never evaluated; one claimed before is being or has been.
  for (const std::shared_ptr<Started>& started : started_) {
    if (started->claimed.exchange(true)) started->evaluated.wait();
  }
  started_.clear();
  criterion_text_.clear();
}

}  // namespace quor
