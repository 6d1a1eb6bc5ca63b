/*
 * Checks the command-line notifier, which answers abort/retry/ignore questions without a user and
 * writes each notice to a stream. Each test builds the notifier on a string stream with a strict
 * flag, a number of retries and a zero wait. It asks through Answers, then checks the answers, the
 * text written and the count of aborts.
 */
#include "cli/stderr_notifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <vector>

namespace quor::cli {
namespace {

// Asks the same question count times, always under the same title.
std::vector<NotifierAnswer> Answers(StderrNotifier& notifier, std::string_view question, int count) {
  std::vector<NotifierAnswer> answers;
  for (int i = 0; i < count; ++i) answers.push_back(notifier.AskAbortRetryIgnore(question, "Tolv-RKV access error"));
  return answers;
}

constexpr auto kRetry = NotifierAnswer::kRetry;

TEST(StderrNotifierTest, RetriesThenIgnoresOrAbortsWhenStrict) {
  for (const bool strict : {false, true}) {
    std::ostringstream out;
    // With two retries allowed and no wait, the third ask on the same question gives up.
    StderrNotifier notifier(out, strict, 2, std::chrono::milliseconds(0));
    const NotifierAnswer last = strict ? NotifierAnswer::kAbort : NotifierAnswer::kIgnore;
    // The answers are Retry, Retry, then Ignore, or Abort when strict.
    EXPECT_EQ(Answers(notifier, "cannot be opened", 3), (std::vector<NotifierAnswer>{kRetry, kRetry, last}));
    // After giving up the next failure is tried again.
    EXPECT_EQ(Answers(notifier, "cannot be opened", 1), std::vector<NotifierAnswer>{kRetry});
    // Each retry is reported with its number out of the allowed retries.
    EXPECT_NE(out.str().find("quor-cli: Tolv-RKV access error: cannot be opened (retrying, 1 of 2)\n"),
              std::string::npos);
    EXPECT_NE(out.str().find(strict ? "(aborting)" : "(ignoring)"), std::string::npos);
    // Each Abort leaves a store unwritten, which fails a strict command at its end.
    EXPECT_EQ(notifier.Aborted(), strict ? 1 : 0);
  }
}

TEST(StderrNotifierTest, ADifferentQuestionHasItsOwnRetries) {
  std::ostringstream out;
  // With one retry, "first" uses its retry; "second" then starts its own count: Retry, then
  // Ignore.
  StderrNotifier notifier(out, false, 1, std::chrono::milliseconds(0));
  EXPECT_EQ(Answers(notifier, "first", 1), std::vector<NotifierAnswer>{kRetry});
  EXPECT_EQ(Answers(notifier, "second", 2), (std::vector<NotifierAnswer>{kRetry, NotifierAnswer::kIgnore}));
}

TEST(StderrNotifierTest, ShowsMessagesWithTheirLevel) {
  std::ostringstream out;
  StderrNotifier notifier(out, false);
  notifier.Show(NoticeLevel::kWarning, "Unable to save", "Warning");
  // The level is written in lower case before the title and the message.
  EXPECT_EQ(out.str(), "quor-cli: warning: Warning: Unable to save\n");
}

}  // namespace
}  // namespace quor::cli
