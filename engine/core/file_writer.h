// Writing a whole file so that a failure or a crash part-way leaves the previous file intact.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Makes a file's content piece by piece, handing each piece to `emit` in order.
using PieceSink = std::function<void(std::string_view piece)>;
using ContentMaker = std::function<void(const PieceSink& emit)>;

// The one place where bytes reach the disk; tests put a failing writer in its stead.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Creates or truncates `path`, writes `content` and makes it durable; throws on any failure
  // (std::system_error for the system's reasons).
  virtual void WriteAll(const std::filesystem::path& path, std::string_view content) = 0;
  // As WriteAll, for content made piece by piece. This one gathers the pieces and writes them whole.
  virtual void WriteMade(const std::filesystem::path& path, const ContentMaker& make);
};

// Writes through the operating system and flushes to the device before returning. Content made piece by
// piece goes out as it comes, so that a large document is never held whole a second time.
class DiskFileWriter : public FileWriter {
 public:
  void WriteAll(const std::filesystem::path& path, std::string_view content) override;
  void WriteMade(const std::filesystem::path& path, const ContentMaker& make) override;
};

// Writes `content` to a temporary file beside `target`, then renames it over `target` (keeping the
// permissions `target` had); on failure the temporary file is removed and `target` is left as it was.
void ReplaceFile(const std::filesystem::path& target, std::string_view content, FileWriter& writer);
// The same for content made piece by piece.
void ReplaceFile(const std::filesystem::path& target, const ContentMaker& make, FileWriter& writer);

// Files that belong together, such as the documents of one run.
struct FileContent {
  std::filesystem::path target;
  std::string content;
};

// Writes every file to its temporary beside its target first, then renames them into place in their
// order, so that a failure while writing leaves every target as it was. The temporaries have fixed
// names, for SettleReplacedFiles to find after a kill.
void ReplaceFilesTogether(const std::vector<FileContent>& files, FileWriter& writer);

// Ends what a killed ReplaceFilesTogether of these targets (in the same order) left: once the renames had
// begun they are finished, so that the targets stay from one run; before that the temporaries are
// removed. Temporaries that ReplaceFile left beside the targets are removed too.
void SettleReplacedFiles(const std::vector<std::filesystem::path>& targets);

// Removes the temporaries that ReplaceFile left in `folder` when it was killed, for targets whose names
// end with `extension` (".xml"); other files stay.
void RemoveLeftTemporaries(const std::filesystem::path& folder, std::string_view extension);

}  // namespace quor
