// The relationship in hand evaluated on every other data set on a second thread, one after another,
// while the driver's steps evaluate the ones between: with two cores, a compute evaluates two data sets
// at a time, neither thread waits for the other between data sets, and each step still takes on one.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  // A data set to evaluate, set up for the relationship (its arrays document started), with the water
  // year of its prior relationship's result.
  struct DataSet {
    std::shared_ptr<QZData> data_set;
    std::int32_t prior_result_water_year = 0;
  };

  EvaluationAhead() = default;
  EvaluationAhead(const EvaluationAhead&) = delete;
  EvaluationAhead& operator=(const EvaluationAhead&) = delete;

  // Whether a second thread is worth starting on this machine.
  static bool Worthwhile();
  // Starts evaluating `criterion` on each data set in turn, after dropping what was started before.
  // The data sets are left alone until taken or dropped. The thread works on a copy of the
  // relationship, so the relationship may be edited meanwhile.
  void Start(const Criterion& criterion, std::vector<DataSet> data_sets);
  // Whether evaluations started are still to be taken.
  bool Pending() const { return !started_.empty(); }
  // The evaluation started for `data_set` (waited for), when `criterion` still stands as it did at the
  // start; none when none was started for it, without waiting, or when the relationship has changed
  // (the data set must then be set up and evaluated again).
  std::optional<Evaluated> Take(const Criterion& criterion, const QZData& data_set);
  // Waits for the evaluations started and forgets them.
  void Drop();

 private:
  struct Started {
    std::shared_ptr<QZData> data_set;
    std::future<Evaluated> evaluated;
  };
  std::deque<Started> started_;
  std::string criterion_text_;
  // Started with the first evaluation ahead. Declared last, so that it ends first: its destructor
  // finishes the evaluations still given.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
