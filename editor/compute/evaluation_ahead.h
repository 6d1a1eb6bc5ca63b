// The relationship in hand evaluated on the next data set on a second thread, while the driver's step
// evaluates the current one: with two cores, a compute evaluates two data sets at a time and each step
// still takes on one of them.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/qz.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/worker_thread.h"
#include "engine/evaluation/criterion_outcome.h"
#include "engine/model/criterion.h"

namespace quor {

class EvaluationAhead {
 public:
  // What an evaluation left: its result, or none and the failure's text.
  struct Evaluated {
    std::optional<QZ> result;
    CriterionOutcome outcome;
    std::string failure;
  };

  EvaluationAhead() = default;
  EvaluationAhead(const EvaluationAhead&) = delete;
  EvaluationAhead& operator=(const EvaluationAhead&) = delete;

  // Whether a second thread is worth starting on this machine.
  static bool Worthwhile();
  // Starts evaluating `criterion` on `data_set`, which is set up for it (its arrays document started)
  // and is left alone until Take or Drop. The thread works on a copy of the relationship, so the
  // relationship may be edited meanwhile.
  void Start(const Criterion& criterion, std::shared_ptr<QZData> data_set, std::int32_t prior_result_water_year);
  // The evaluation started for `data_set`, when `criterion` still stands as it did at the start;
  // otherwise none (the data set must then be set up and evaluated again). Either way the evaluation
  // has ended and nothing is left started.
  std::optional<Evaluated> Take(const Criterion& criterion, const QZData& data_set);
  // Waits for a started evaluation and forgets it.
  void Drop();

 private:
  std::shared_ptr<QZData> data_set_;
  std::string criterion_text_;
  std::future<Evaluated> evaluated_;
  // Started with the first evaluation ahead. Declared last, so that it ends first: its destructor
  // finishes an evaluation still running.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
