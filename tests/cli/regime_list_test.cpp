// The regimes file of a several-regime plan: quoting, header, comments and relative record files.
#include "cli/regime_list.h"

#include <gtest/gtest.h>

#include "cli/cli_error.h"
#include "engine/core/error.h"
#include "tests/support/scratch_folder.h"

namespace quor::cli {
namespace {

// Of the lines after the header, the comment line and the blank line are skipped, so two regimes
// come back; CRLF and bare LF line ends are both read.
TEST(RegimeListTest, ReadsRegimesInOrderWithQuotesHeaderAndRelativeFiles) {
  ScratchFolder folder;
  const std::string file = folder.Write("regimes.csv",
                                        "Identifier,Record file,Flow pathname,Stage pathname\r\n"
                                        "# the reference first\r\n"
                                        "Existing, existing.txt ,,\r\n"
                                        "\r\n"
                                        "\"Plan 2, \"\"dry\"\" year\",/data/plans.rkv,/R/G/FLOW//1HOUR/P2/,"
                                        "/R/G/FLOW-STAGE///P2/\n");
  // The result keeps the order of the lines in the file.
  const std::vector<HostRegime> regimes = ReadRegimeList(file);
  ASSERT_EQ(regimes.size(), 2U);
  // The spaces around the record file are trimmed, and the relative name is joined to the regimes
  // file's folder; empty pathnames stay empty.
  EXPECT_EQ(regimes[0], (HostRegime{"Existing", (folder.path / "existing.txt").string(), "", ""}));
  // The quoted identifier keeps its comma, and its doubled quotes become single ones; an absolute
  // record file is kept as written.
  EXPECT_EQ(regimes[1],
            (HostRegime{"Plan 2, \"dry\" year", "/data/plans.rkv", "/R/G/FLOW//1HOUR/P2/", "/R/G/FLOW-STAGE///P2/"}));
}

TEST(RegimeListTest, NamesTheLineWithoutFourFields) {
  ScratchFolder folder;
  const std::string file = folder.Write("regimes.csv", "A,a.rkv,/R/G/FLOW//1DAY/A/,\nB,b.rkv,/R/G/FLOW//1DAY/B/\n");
  try {
    ReadRegimeList(file);
    FAIL() << "a three-field line was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 5);
    // The message names the file, the line (2), the count of fields found (3) and the line's own
    // text.
    EXPECT_EQ(error.description, ErrorText(CliErrorId::PlanRegimeLine, file, 2, 3, "B,b.rkv,/R/G/FLOW//1DAY/B/"));
  }
}

}  // namespace
}  // namespace quor::cli
