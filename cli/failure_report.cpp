/*
 * Runs a command so that any exception it throws ends as a single line on `err` starting with
 * "quor-cli: ", and the status becomes 1.
 */
#include "cli/failure_report.h"

#include <filesystem>
#include <new>

#include "engine/core/error.h"

namespace quor::cli {

namespace {

// With an empty subject the text stands alone, without a leading ": ".
std::string Prefixed(const std::string& subject, const std::string& text) {
  return subject.empty() ? text : subject + ": " + text;
}

}  // namespace

int RunReportingFailures(const std::function<int()>& command, const std::string& subject, std::ostream& err) {
  try {
    return command();
  } catch (const Error& error) {
    err << "quor-cli: " << error.description << "\n";
  } catch (const std::filesystem::filesystem_error& error) {
    // The subject stands in when the error carries no path.
    const std::string path = error.path1().empty() ? subject : error.path1().string();
    err << "quor-cli: " << Prefixed(path, error.code().message()) << " (" << error.what() << ")\n";
  } catch (const std::bad_alloc&) {
    err << "quor-cli: " << Prefixed(subject, "out of memory") << "\n";
  } catch (const std::exception& error) {
    err << "quor-cli: " << Prefixed(subject, error.what()) << "\n";
  } catch (...) {
    err << "quor-cli: " << Prefixed(subject, "unexpected failure") << "\n";
  }
  return 1;
}

}  // namespace quor::cli
