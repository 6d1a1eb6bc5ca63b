// The boundary of quor-cli: whatever a command throws ends as one message on standard error and exit
// status 1, never as an abort.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace quor::cli {

// Runs `command` and gives its status; an exception that escapes it is reported on `err` ("quor-cli: "
// and the text): the engine's errors as they are, a file-system error with its path, and any other
// with `subject`, the file the command works on.
int RunReportingFailures(const std::function<int()>& command, const std::string& subject, std::ostream& err);

}  // namespace quor::cli
