// How engine code that must tell the user something, or ask about a store, reaches the front end.
#pragma once

#include <string_view>

namespace quor {

enum class NoticeLevel { kInformation, kWarning, kError };

enum class NotifierAnswer { kAbort, kRetry, kIgnore };

// The editor shows message boxes; the command-line tool prints to stderr and answers store questions
// itself. Engine code never decides how a message is shown.
class Notifier {
 public:
  virtual ~Notifier() = default;

  // A message the user acknowledges (a message box with OK only).
  virtual void Show(NoticeLevel level, std::string_view text, std::string_view title) = 0;

  // A question with the answers Abort, Retry and Ignore.
  virtual NotifierAnswer AskAbortRetryIgnore(std::string_view text, std::string_view title) = 0;
};

}  // namespace quor
