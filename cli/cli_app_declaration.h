// CLI11's command class, declared for the headers that take one: only the files that build commands
// include CLI11 itself, which costs seconds of compile time in each.
#pragma once

namespace CLI {
class App;
}  // namespace CLI
