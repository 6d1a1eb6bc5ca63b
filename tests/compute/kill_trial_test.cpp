// A compute killed at every store commit in turn: the arrays store keeps, for each regime and
// relationship, either all of the previous compute's records or all of the new one's; the two result
// documents come from one compute; the next compute leaves no temporary file and the new records.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/compute/compute_driver.h"
#include "tests/compute/compute_fixture.h"
#include "tests/compute/stored_records.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/text_patterns.h"

namespace quor {
namespace {

// Counts the commits of every SQLite connection in this process and kills it at the chosen one, before
// that transaction is committed.
int commits_seen = 0;
int kill_at_commit = 0;

int CountCommit(void* /*unused*/) {
  if (++commits_seen == kill_at_commit) ::raise(SIGKILL);
  return 0;
}

int HookCommits(sqlite3* db, char** /*error*/, const sqlite3_api_routines* /*api*/) {
  sqlite3_commit_hook(db, CountCommit, nullptr);
  return SQLITE_OK;
}

void WatchCommits() {
  commits_seen = 0;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookCommits));
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Documents {
  std::string output;
  std::string summary;
  bool operator==(const Documents&) const = default;
};

// The documents name the working folder they were computed in (copies of a folder keep that name) and
// the time of the compute: both are left out, so that the documents of one compute's inputs read the same.
Documents DocumentsIn(const std::filesystem::path& folder) {
  const auto content = [&folder](const std::filesystem::path& file) {
    std::string escaped;
    for (const char c : folder.parent_path().string()) {
      if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) escaped += '\\';
      escaped += c;
    }
    return ReplaceMatches(
        ReadText(file), escaped + "/[A-Za-z0-9]+|<!--Generated [^>]*-->| computed=\"[^\"]*\"|<rundate>[^<]*</rundate>",
        "");
  };
  return {content(folder / "quoroutput.xml"), content(folder / "quordatasummary.xml")};
}

std::vector<std::string> HiddenFiles(const std::filesystem::path& folder) {
  std::vector<std::string> hidden;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") || name.ends_with("-journal")) hidden.push_back(entry.path().string());
  }
  return hidden;
}

class KillTrialTest : public ComputeFixture {
 protected:
  void SetUp() override {
    // A process kill keeps what the kernel was given, so a file system in memory shows the same states as
    // a disk, without the trials' many syncs.
    const char* temporary = std::getenv("TMPDIR");
    if (temporary != nullptr) saved_temporary_ = temporary;
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    ComputeFixture::SetUp();
    // The store library's console log goes with the test's folder.
    setenv("TMPDIR", folder_.c_str(), 1);
    // Arrays into the store for every relationship; the eco-value series where hypotheses are tracked.
    model_.SetArraysFormat(afRKV);
    for (const std::string& name : model_.CriterionNames()) model_.Criterion(name)->SetOptions(0, true);
    // The new compute's inputs: three regimes change, one stays as it was.
    WriteFixtureSeries(folder_ / "ref.next", 1.05, false);
    WriteFixtureSeries(folder_ / "wetter.next", 1.3, false);
    WriteFixtureSeries(folder_ / "drier.next", 0.5, false);
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      record_files_.push_back(std::filesystem::path(model_.QZData(i).TSRecordFile()).filename());
    }
  }

  void Compute(const std::filesystem::path& folder, bool next_inputs) {
    model_.SetWorkingFolder(folder.string());
    for (std::int16_t i = 1; i <= model_.TimeSeriesRecordFileCount(); ++i) {
      std::filesystem::path file = folder_ / record_files_[static_cast<std::size_t>(i - 1)];
      const std::filesystem::path next_file = std::filesystem::path(file).replace_extension(".next");
      model_.QZData(i).SetTSRecordFile((next_inputs && std::filesystem::exists(next_file) ? next_file : file).string());
    }
    ComputeDriver driver(model_, notifier_, ComputeEvents{});
    driver.SetProjectName("fixture");
    driver.Run();
    ASSERT_TRUE(driver.AllOK()) << driver.ErrorMessage();
  }

  // A working folder as the previous compute left it.
  std::filesystem::path CopyOfPrevious(const std::string& name) {
    const std::filesystem::path folder = folder_ / name;
    std::filesystem::copy(folder_ / "previous", folder, std::filesystem::copy_options::recursive);
    return folder;
  }

  void TearDown() override {
    ComputeFixture::TearDown();
    if (saved_temporary_) {
      setenv("TMPDIR", saved_temporary_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  std::optional<std::string> saved_temporary_;
  std::vector<std::filesystem::path> record_files_;
  ExpectingNotifier notifier_;
};

TEST_F(KillTrialTest, KilledComputeKeepsEachUnitWholeAndTheDocumentsTogether) {
  Compute(folder_ / "previous", false);
  const std::filesystem::path previous = folder_ / "previous";
  const std::filesystem::path next = CopyOfPrevious("next");
  WatchCommits();
  kill_at_commit = 0;
  Compute(next, true);
  const int commits = commits_seen;
  ASSERT_GT(commits, 5);
  const std::filesystem::path store = std::filesystem::path("Arrays") / "Arrays.rkv";
  const auto previous_groups = StoredGroups(previous / store);
  const auto next_groups = StoredGroups(next / store);
  ASSERT_NE(previous_groups, next_groups);
  const Documents previous_documents = DocumentsIn(previous);
  const Documents next_documents = DocumentsIn(next);
  ASSERT_NE(previous_documents, next_documents);

  // The input copies commit first, then each relationship once.
  for (int kill_at = 1; kill_at <= commits; ++kill_at) {
    SCOPED_TRACE("killed at commit " + std::to_string(kill_at) + " of " + std::to_string(commits));
    const std::filesystem::path trial = CopyOfPrevious("trial" + std::to_string(kill_at));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kill_at_commit = kill_at;
      commits_seen = 0;
      Compute(trial, true);
      _exit(0);
    }
    int child_status = 0;
    ASSERT_EQ(waitpid(child, &child_status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(child_status) && WTERMSIG(child_status) == SIGKILL);

    const auto groups = StoredGroups(trial / store);
    std::set<std::string> names;
    for (const auto* source : {&previous_groups, &next_groups, &groups}) {
      for (const auto& [group, records] : *source) names.insert(group);
    }
    for (const std::string& group : names) {
      const auto find = [&group](const std::map<RecordGroup, Records>& all) {
        const auto found = all.find(group);
        return found == all.end() ? Records{} : found->second;
      };
      const Records held = find(groups);
      EXPECT_TRUE(held == find(previous_groups) || held == find(next_groups)) << group;
    }
    const Documents documents = DocumentsIn(trial);
    EXPECT_TRUE(documents == previous_documents || documents == next_documents);

    kill_at_commit = 0;
    Compute(trial, true);
    EXPECT_EQ(HiddenFiles(trial), std::vector<std::string>{});
    EXPECT_EQ(StoredGroups(trial / store), next_groups);
    EXPECT_EQ(DocumentsIn(trial), next_documents);
    std::filesystem::remove_all(trial);
  }
}

}  // namespace
}  // namespace quor
