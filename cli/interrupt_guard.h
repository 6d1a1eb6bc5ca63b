// Ctrl-C during a compute asks the compute to stop instead of killing the program, so that it unloads
// cleanly and nothing half-written is left behind.
#pragma once

namespace quor::cli {

// While it lives, Ctrl-C is recorded instead of ending the program.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  void (*previous_)(int) = nullptr;
};

// True once for each Ctrl-C since the last call.
bool TakeInterrupt();

}  // namespace quor::cli
