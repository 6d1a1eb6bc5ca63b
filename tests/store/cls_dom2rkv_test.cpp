/*
 * Checks that clsDom2Rkv lists an RKV store as one catalog row per yearly block, purges only
 * records that match a base pathname, and trims and cuts its labels. It also checks how
 * ReadCatalogFile parses catalog text. In each store test, records are written through a
 * ScratchStore's TolvRkvFile. That file is handed over with SetTolvRkvFile, and FillRKVCatRS must
 * run before CatalogRows is read or PurgeTSData can find anything.
 */
#include "engine/store/cls_dom2rkv.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/error.h"
#include "tests/store/scratch_store.h"

namespace quor {
namespace {

// Writes one value of 5 on 1 June of `year`; the +1.0 makes the start name that day. An ASSERT
// inside a void helper only leaves the helper, so the calling test carries on.
void WriteOneDay(TolvRkvFile& file, const std::string& path, int year) {
  std::int32_t status = -1;
  file.WriteRegularSeries(path, DayNumber(year, 6, 1) + 1.0, {5.0F}, "CFS", "PER-AVER", 0, status);
  ASSERT_EQ(status, 0) << file.LastErrorText();
}

TEST(ClsDom2RkvTest, CatalogListsEachYearlyBlockWithItsDPart) {
  ScratchStore scratch;
  WriteOneDay(scratch.file, "/EXISTING/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/", 1990);
  WriteOneDay(scratch.file, "/EXISTING/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/", 1991);
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&scratch.file);
  writer.FillRKVCatRS(scratch.path);
  ASSERT_EQ(writer.CatalogRows().size(), 2U);
  // Each row's D part is the first of January of its block's year, not the day written.
  EXPECT_EQ(writer.CatalogRows()[0].pathname.d, "01JAN1990");
  EXPECT_EQ(writer.CatalogRows()[1].pathname.d, "01JAN1991");
  EXPECT_EQ(writer.CatalogRows()[0].pathname.a, "EXISTING");
  EXPECT_EQ(writer.CatalogRows()[0].pathname.f, "T1 - SEASONAL EXTRACTS");
  EXPECT_EQ(writer.CatalogRows()[0].rec_num, 1);
  EXPECT_FALSE(writer.CatalogRows()[0].tag.empty());
  // Filling the catalog also writes a catalog file beside the store, with the .rkv name changed to
  // .rkc.
  EXPECT_TRUE(std::filesystem::exists(scratch.folder / "test.rkc"));
}

TEST(ClsDom2RkvTest, PurgeDeletesOnlyTheRegimeAndRelationshipOfTheBase) {
  ScratchStore scratch;
  const std::string kept = "/ALT 1/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/";
  WriteOneDay(scratch.file, "/EXISTING/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/", 1990);
  WriteOneDay(scratch.file, "/EXISTING/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/", 1991);
  WriteOneDay(scratch.file, kept, 1990);
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&scratch.file);
  writer.FillRKVCatRS(scratch.path);
  // The base has an empty D part. The second FillRKVCatRS rereads the store, so the rows show that
  // only the ALT 1 record is left.
  writer.PurgeTSData(typPathname{"EXISTING", "REL 1", "FLOW", "", "1DAY", "T1 - SEASONAL EXTRACTS"}, 0, 0);
  writer.FillRKVCatRS(scratch.path);
  ASSERT_EQ(writer.CatalogRows().size(), 1U);
  EXPECT_EQ(writer.CatalogRows()[0].pathname.a, "ALT 1");
}

TEST(ClsDom2RkvTest, PurgeWithoutACatalogDeletesNothing) {
  ScratchStore scratch;
  WriteOneDay(scratch.file, "/EXISTING/REL 1/FLOW//1DAY/T1/", 1990);
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&scratch.file);
  // No FillRKVCatRS came first, so there are no rows to match and the record stays.
  writer.PurgeTSData(typPathname{"EXISTING", "REL 1", "FLOW", "", "1DAY", "T1"}, 0, 0);
  EXPECT_TRUE(scratch.file.RecordType("/EXISTING/REL 1/FLOW/01JAN1990/1DAY/T1/"));
}

TEST(ClsDom2RkvTest, LabelsAreTrimmedAndCut) {
  clsDom2Rkv writer;
  // The surrounding spaces go first, then the 70 Q's are cut to 64.
  writer.SetDataLabel1("  " + std::string(70, 'Q') + " ");
  EXPECT_EQ(writer.DataLabel1(), std::string(64, 'Q'));
  writer.SetDataLabel2(" Stage ");
  EXPECT_EQ(writer.DataLabel2(), "Stage");
}

TEST(StoreCatalogTest, ReadsRowsAfterTheHeaderAndRefusesBrokenLines) {
  const ScratchFolder scratch;
  const auto catalog = scratch.path / "sample.rkc";
  {
    std::ofstream out(catalog);
    for (int i = 0; i < 10; ++i) out << "header line " << i << "\n";
    // The ten header lines are skipped. Each row holds a record number, a tag and a pathname.
    out << "      1 RTS /A/B/FLOW/01JAN1990/1DAY/F/\n";
    out << "     12 PD  /A/B/FLOW-STAGE///F/\n";
  }
  const auto rows = ReadCatalogFile(catalog);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[1].rec_num, 12);
  EXPECT_EQ(rows[1].tag, "PD");
  EXPECT_EQ(rows[1].pathname.c, "FLOW-STAGE");
  EXPECT_EQ(rows[1].pathname.d, "");

  {
    std::ofstream out(catalog, std::ios::app);
    // A pathname of three parts is refused, and the line is counted from one, header included.
    out << "      3 RTS /A/B/C/\n";
  }
  try {
    ReadCatalogFile(catalog);
    FAIL() << "a broken catalog line was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 0x80040000);
    EXPECT_NE(error.description.find("line 13"), std::string::npos) << error.description;
  }
  // A missing catalog file gives no rows rather than an error.
  EXPECT_TRUE(ReadCatalogFile(scratch.path / "absent.rkc").empty());
}

}  // namespace
}  // namespace quor
