/*
 * Installs a SIGINT handler that only sets a flag, which TakeInterrupt reads and clears.
 */
#include "cli/interrupt_guard.h"

#include <csignal>

namespace quor::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int /*signal*/) { interrupted = 1; }

}  // namespace

InterruptGuard::InterruptGuard() {
  // A Ctrl-C left from an earlier guard is cleared.
  interrupted = 0;
  previous_ = std::signal(SIGINT, OnInterrupt);
}

// The handler that was in place before is restored.
InterruptGuard::~InterruptGuard() { std::signal(SIGINT, previous_); }

bool TakeInterrupt() {
  if (interrupted == 0) return false;
  interrupted = 0;
  return true;
}

}  // namespace quor::cli
