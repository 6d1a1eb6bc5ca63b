/*
 * Records every message and question, and matches each one against the front of a queue of
 * expectations. A test can thus script its answers and check the order in one place. Show and
 * AskAbortRetryIgnore both go through Take, and only a question passes on the answer it returns.
 */
#include "tests/support/expecting_notifier.h"

#include <gtest/gtest.h>

#include <utility>

namespace quor {

ExpectingNotifier::~ExpectingNotifier() {
  // Anything still queued at destruction was never shown, and each such entry fails the test.
  for (const Expectation& left : expected_) ADD_FAILURE() << "expected message not shown: \"" << left.text << "\"";
}

ExpectingNotifier& ExpectingNotifier::Expect(std::string text, NotifierAnswer answer) {
  expected_.push_back({std::move(text), answer});
  return *this;
}

void ExpectingNotifier::Show(NoticeLevel level, std::string_view text, std::string_view title) {
  Take({level, false, std::string(title), std::string(text)});
}

NotifierAnswer ExpectingNotifier::AskAbortRetryIgnore(std::string_view text, std::string_view title) {
  return Take({NoticeLevel::kInformation, true, std::string(title), std::string(text)});
}

NotifierAnswer ExpectingNotifier::Take(NotifiedMessage message) {
  messages_.push_back(std::move(message));
  const NotifiedMessage& taken = messages_.back();
  // Only the text is compared. On a mismatch the queue is left as it is, so the next message is
  // still compared with the same expectation.
  if (expected_.empty() || expected_.front().text != taken.text) {
    ADD_FAILURE() << "unexpected " << (taken.question ? "question" : "message") << " \"" << taken.text << "\" (title \""
                  << taken.title << "\")"
                  << (expected_.empty() ? std::string() : "; expected \"" + expected_.front().text + "\"");
    return NotifierAnswer::kIgnore;
  }
  const NotifierAnswer answer = expected_.front().answer;
  expected_.pop_front();
  return answer;
}

}  // namespace quor
