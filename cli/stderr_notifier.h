// The command line's Notifier: messages go to standard error, store questions are answered without a user.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/notifier.h"

namespace quor::cli {

class StderrNotifier : public Notifier {
 public:
  // A question is answered Retry `retries` times in a row (pausing `pause` before each), then Ignore,
  // or Abort when `strict`.
  StderrNotifier(std::ostream& out, bool strict, int retries = 3,
                 std::chrono::milliseconds pause = std::chrono::milliseconds(500));

  void Show(NoticeLevel level, std::string_view text, std::string_view title) override;
  NotifierAnswer AskAbortRetryIgnore(std::string_view text, std::string_view title) override;

  // How many questions were answered Abort: each left a store unwritten.
  int Aborted() const { return aborted_; }

 private:
  std::ostream& out_;
  bool strict_;
  int retries_;
  std::chrono::milliseconds pause_;
  std::string last_question_;
  int retries_given_ = 0;
  int aborted_ = 0;
};

}  // namespace quor::cli
