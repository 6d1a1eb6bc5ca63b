// Notices given on a second thread, kept to be shown by the thread that may show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/notifier.h"

namespace quor {

class RecordedNotices : public Notifier {
 public:
  void Show(NoticeLevel level, std::string_view text, std::string_view title) override {
    notices_.push_back({level, std::string(text), std::string(title)});
  }
  // Nothing run on a second thread asks the user: a question needs the answer at once. Ignore is what
  // a caller that cannot ask chooses.
  NotifierAnswer AskAbortRetryIgnore(std::string_view /*text*/, std::string_view /*title*/) override {
    return NotifierAnswer::kIgnore;
  }

  // Shows the notices kept, in the order given, and forgets them.
  void ShowTo(Notifier& notifier) {
    for (const Notice& notice : notices_) notifier.Show(notice.level, notice.text, notice.title);
    notices_.clear();
  }

 private:
  struct Notice {
    NoticeLevel level;
    std::string text;
    std::string title;
  };
  std::vector<Notice> notices_;
};

}  // namespace quor
