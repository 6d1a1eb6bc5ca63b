/*
 * Sends engine notices to a stream as "quor-cli: level: title: text" lines and answers
 * abort/retry/ignore questions without a user. Asking the same question again counts up
 * retries_given_ and pauses before each Retry. Once `retries_` Retries are spent, the answer is
 * Abort when strict, counted in aborted_, or Ignore otherwise. The count then resets.
 */
#include "cli/stderr_notifier.h"

#include <thread>

namespace quor::cli {

namespace {

// An enum value outside the three cases also comes out as "note".
std::string_view LevelWord(NoticeLevel level) {
  switch (level) {
    case NoticeLevel::kInformation:
      return "note";
    case NoticeLevel::kWarning:
      return "warning";
    case NoticeLevel::kError:
      return "error";
  }
  return "note";
}

}  // namespace

StderrNotifier::StderrNotifier(std::ostream& out, bool strict, int retries, std::chrono::milliseconds pause)
    : out_(out), strict_(strict), retries_(retries), pause_(pause) {}

void StderrNotifier::Show(NoticeLevel level, std::string_view text, std::string_view title) {
  out_ << "quor-cli: " << LevelWord(level) << ": " << title << ": " << text << "\n" << std::flush;
}

NotifierAnswer StderrNotifier::AskAbortRetryIgnore(std::string_view text, std::string_view title) {
  // A different question starts its own count of retries.
  if (text != last_question_) {
    last_question_ = std::string(text);
    retries_given_ = 0;
  }
  out_ << "quor-cli: " << title << ": " << text;
  if (retries_given_ < retries_) {
    ++retries_given_;
    out_ << " (retrying, " << retries_given_ << " of " << retries_ << ")\n" << std::flush;
    std::this_thread::sleep_for(pause_);
    return NotifierAnswer::kRetry;
  }
  // After the final answer, the same text asked again starts over with its full retries.
  retries_given_ = 0;
  last_question_.clear();
  if (strict_) ++aborted_;
  out_ << (strict_ ? " (aborting)\n" : " (ignoring)\n") << std::flush;
  return strict_ ? NotifierAnswer::kAbort : NotifierAnswer::kIgnore;
}

}  // namespace quor::cli
