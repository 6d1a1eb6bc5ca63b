/*
 * Checks that ExpectingNotifier answers scripted questions in order and records every message. It
 * must also fail the running test on an unexpected message or question, and on an expectation
 * never met.
 */
#include "tests/support/expecting_notifier.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(ExpectingNotifierTest, AnswersTheExpectedQuestionsInOrder) {
  ExpectingNotifier notifier;
  // Expect returns the notifier, so calls chain. The same text expected twice is answered in queue
  // order.
  notifier.Expect("store?", NotifierAnswer::kRetry).Expect("store?", NotifierAnswer::kAbort).Expect("told");
  EXPECT_EQ(notifier.AskAbortRetryIgnore("store?", "title"), NotifierAnswer::kRetry);
  EXPECT_EQ(notifier.AskAbortRetryIgnore("store?", "title"), NotifierAnswer::kAbort);
  notifier.Show(NoticeLevel::kWarning, "told", "Tolv-Quor");
  ASSERT_EQ(notifier.Messages().size(), 3U);
  EXPECT_FALSE(notifier.Messages()[2].question);
  EXPECT_EQ(notifier.Messages()[2].level, NoticeLevel::kWarning);
  EXPECT_EQ(notifier.Messages()[2].title, "Tolv-Quor");
}

TEST(ExpectingNotifierTest, FailsOnAMessageNotExpectedAndOnAnExpectationLeftOver) {
  // EXPECT_NONFATAL_FAILURE runs the block, destruction included, and passes only if a failure
  // containing the quoted text was added in it.
  EXPECT_NONFATAL_FAILURE(
      {
        ExpectingNotifier notifier;
        notifier.Show(NoticeLevel::kInformation, "surprise", "");
      },
      "unexpected message \"surprise\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ExpectingNotifier notifier;
        EXPECT_EQ(notifier.AskAbortRetryIgnore("second", ""), NotifierAnswer::kIgnore);
      },
      "unexpected question \"second\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ExpectingNotifier notifier;
        notifier.Expect("never shown");
      },
      "expected message not shown: \"never shown\"");
}

}  // namespace
}  // namespace quor
