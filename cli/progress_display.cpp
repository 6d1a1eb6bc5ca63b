/*
 * Renders compute progress in one of two ways, chosen at construction. On a terminal, Show redraws
 * a single line in place and Finish clears it. Elsewhere, Status writes one line per message,
 * prefixed by the percentage Show last recorded. Quiet mode prints nothing, but Show still records
 * the percentage, so a later Status would use it.
 */
#include "cli/progress_display.h"

#include <algorithm>

#include <fmt/format.h>

namespace quor::cli {

namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kLabelWidth = 60;
// Said after every data set of every relationship: too often for a log.
constexpr std::string_view kArraysStatus = "Writing computation arrays";

}  // namespace

std::string ProgressBarText(int percent, int width) {
  // Only the bar length uses the clamped percentage; the printed number is the raw one. For
  // example, 50 with width 30 gives 15 '#' and 15 '-', while 150 fills all 30 but still prints
  // 150%.
  const int done = std::clamp(percent, 0, 100) * width / 100;
  return fmt::format("[{}{}] {:3}%", std::string(static_cast<std::size_t>(done), '#'),
                     std::string(static_cast<std::size_t>(width - done), '-'), percent);
}

ProgressDisplay::ProgressDisplay(std::ostream& out, bool terminal, bool quiet)
    : out_(out), terminal_(terminal), quiet_(quiet) {}

void ProgressDisplay::Show(const std::string& label, int percent) {
  percent_ = percent;
  if (quiet_ || !terminal_) return;
  // Carriage return and clear-to-end-of-line redraw the bar in place.
  out_ << "\r" << ProgressBarText(percent, kBarWidth) << " " << label.substr(0, kLabelWidth) << "\x1b[K" << std::flush;
  bar_drawn_ = true;
}

void ProgressDisplay::Status(const std::string& message) {
  // Duplicates are suppressed only against the previous printed message, so messages that
  // alternate all print. The arrays message is dropped before it can become last_status_.
  if (quiet_ || terminal_ || message == kArraysStatus || message == last_status_) return;
  last_status_ = message;
  out_ << fmt::format("[{:3}%] ", percent_) << message << "\n" << std::flush;
}

void ProgressDisplay::Finish() {
  if (!bar_drawn_) return;
  out_ << "\r\x1b[K" << std::flush;
  bar_drawn_ = false;
}

}  // namespace quor::cli
