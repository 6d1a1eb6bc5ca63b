// Shows a compute's progress: a redrawn bar with the percentage and the current activity on a
// terminal, plain status lines elsewhere (logs, pipes).
#pragma once

#include <ostream>
#include <string>

namespace quor::cli {

class ProgressDisplay {
 public:
  ProgressDisplay(std::ostream& out, bool terminal, bool quiet);
  // A compute that ended by an error still leaves the terminal on a fresh line.
  ~ProgressDisplay() { Finish(); }
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  // The activity label or the progress value changed.
  void Show(const std::string& label, int percent);
  // A status message of the compute.
  void Status(const std::string& message);
  // Ends the bar's line so that later output starts on a line of its own.
  void Finish();

 private:
  std::ostream& out_;
  bool terminal_;
  bool quiet_;
  bool bar_drawn_ = false;
  int percent_ = 0;
  std::string last_status_;
};

// "[#####-----]  50%" for the terminal bar.
std::string ProgressBarText(int percent, int width);

}  // namespace quor::cli
