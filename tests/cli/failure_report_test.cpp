/*
 * Runs commands through RunReportingFailures, writing errors to a string stream, and checks the
 * returned status and the exact text written. Each kind of thrown value gives status 1 and a
 * single line starting with "quor-cli: ". A command that returns normally keeps its own status and
 * writes nothing.
 */
#include "cli/failure_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "cli/cli_error.h"
#include "engine/core/error.h"

namespace quor::cli {
namespace {

// Whatever a command throws ends as one line and status 1; none ends the program.
TEST(FailureReportTest, EveryExceptionBecomesOneMessageNamingTheFile) {
  const struct {
    const char* name;
    std::function<int()> command;
    std::string message;
  } cases[] = {
      {"engine error", []() -> int { Raise(CliErrorId::ImportCannotOpen, "in.csv"); },
       "quor-cli: in.csv: cannot open the file\n"},
      {"file-system error",
       []() -> int {
         // The filesystem error carries its own path. The expected message names that path rather
         // than project.quor, while the other failures fall back to the file name passed in.
         throw std::filesystem::filesystem_error("cannot create directories", "/proc/x/work",
                                                 std::make_error_code(std::errc::no_such_file_or_directory));
       },
       "quor-cli: /proc/x/work: No such file or directory (filesystem error: cannot create directories: No such file "
       "or directory [/proc/x/work])\n"},
      {"memory", []() -> int { throw std::bad_alloc(); }, "quor-cli: project.quor: out of memory\n"},
      {"standard exception", []() -> int { throw std::out_of_range("vector::at"); },
       "quor-cli: project.quor: vector::at\n"},
      {"anything else", []() -> int { throw 42; }, "quor-cli: project.quor: unexpected failure\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    // A fresh stream for each case keeps one case's message out of the next case's comparison.
    EXPECT_EQ(RunReportingFailures(c.command, "project.quor", err), 1) << c.name;
    EXPECT_EQ(err.str(), c.message) << c.name;
  }
  std::ostringstream err;
  // A nonzero status that the command itself returns passes through unchanged and is not reported
  // as a failure.
  EXPECT_EQ(RunReportingFailures([] { return 130; }, "project.quor", err), 130);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace quor::cli
