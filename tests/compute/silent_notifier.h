// A notifier for computes under test: it records what it is shown and answers every store question Ignore.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/notifier.h"

namespace quor {

class SilentNotifier : public Notifier {
 public:
  void Show(NoticeLevel /*level*/, std::string_view text, std::string_view /*title*/) override {
    shown.emplace_back(text);
  }
  NotifierAnswer AskAbortRetryIgnore(std::string_view text, std::string_view /*title*/) override {
    shown.emplace_back(text);
    return NotifierAnswer::kIgnore;
  }
  std::vector<std::string> shown;
};

}  // namespace quor
