// A notifier for tests: every message must be one the test said to expect, in order; a question is
// answered as the expectation says. Anything else, and any expectation left unmet, fails the test.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/notifier.h"

namespace quor {

struct NotifiedMessage {
  NoticeLevel level = NoticeLevel::kInformation;  // of a message shown; a question has none
  bool question = false;
  std::string title;
  std::string text;
};

class ExpectingNotifier : public Notifier {
 public:
  ExpectingNotifier() = default;
  ExpectingNotifier(const ExpectingNotifier&) = delete;
  ExpectingNotifier& operator=(const ExpectingNotifier&) = delete;
  ~ExpectingNotifier() override;

  // The next message is exactly `text`; a question is answered `answer`.
  ExpectingNotifier& Expect(std::string text, NotifierAnswer answer = NotifierAnswer::kIgnore);

  void Show(NoticeLevel level, std::string_view text, std::string_view title) override;
  // An unexpected question is answered Ignore.
  NotifierAnswer AskAbortRetryIgnore(std::string_view text, std::string_view title) override;

  // Every message so far, expected or not.
  const std::vector<NotifiedMessage>& Messages() const { return messages_; }

 private:
  struct Expectation {
    std::string text;
    NotifierAnswer answer;
  };

  NotifierAnswer Take(NotifiedMessage message);

  std::deque<Expectation> expected_;
  std::vector<NotifiedMessage> messages_;
};

}  // namespace quor
