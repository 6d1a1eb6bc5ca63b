// The relationship in hand evaluated on the data sets after the one a step took on, by a second thread
// and by the driver's own steps, whichever comes to a data set first: with two cores a compute
// evaluates two data sets at a time, and the driver's share shrinks by what it spends between
// evaluations, so neither thread waits for the other. Each step still takes on one evaluation.
#pragma once

#include <atomic>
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
  // Drops what was started, so that the thread does not go on with it.
  ~EvaluationAhead() { Drop(); }
  EvaluationAhead(const EvaluationAhead&) = delete;
  EvaluationAhead& operator=(const EvaluationAhead&) = delete;

  // Whether a second thread is worth starting on this machine.
  static bool Worthwhile();
  // Starts evaluating `criterion` on each data set in turn, after dropping what was started before.
  // The data sets are left alone until taken or dropped. The evaluations work on a copy of the
  // relationship, so the relationship may be edited meanwhile.
  void Start(const Criterion& criterion, std::vector<DataSet> data_sets);
  // Whether evaluations started are still to be taken.
  bool Pending() const { return !started_.empty(); }
  // The evaluation of `data_set` when it is the next data set started and `criterion` still stands as
  // it did at the start: made here when the second thread has not begun it, else taken from that
  // thread; while the thread is still on it, the next data set no one has begun is evaluated here
  // first. None when `data_set` is not the next started, or when the relationship has changed (the
  // data set must then be set up and evaluated again).
  std::optional<Evaluated> Take(const Criterion& criterion, const QZData& data_set);
  // Waits for the evaluations begun and forgets them all.
  void Drop();

 private:
  // One data set's evaluation, made by whichever thread claims it first.
  struct Started {
    explicit Started(DataSet given) : data(std::move(given)) {}
    DataSet data;
    std::atomic<bool> claimed = false;
    std::promise<Evaluated> promise;
    std::future<Evaluated> evaluated = promise.get_future();
  };
  // Evaluates `started` unless another thread claimed it first; says whether this one did.
  static bool Claim(Started& started, const Criterion& criterion);
  void EvaluateNextUnclaimed();

  std::deque<std::shared_ptr<Started>> started_;
  std::shared_ptr<const Criterion> criterion_;
  std::string criterion_text_;
  // Started with the first evaluation ahead. Declared last, so that it ends first: the pieces still
  // given to it run, and find their data sets claimed by Drop.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
