// make_fuzz_seeds OUT: writes OUT/fuzz_rkv_file/seed.rkv (a daily and an hourly series and a labelled
// rating curve) and OUT/fuzz_catalog_reader/seed.rkc, its catalog, through the store library.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tolvlib.h"

namespace {

// Reports a failing library call and its status on stderr, and returns whether the call succeeded,
// so the steps can be chained with && and stop at the first failure.
bool Check(int status, const char* call) {
  if (status != TOLV_OK) std::fprintf(stderr, "make_fuzz_seeds: %s failed with status %d\n", call, status);
  return status == TOLV_OK;
}

// Writes three records: 400 daily values of 12.5 from 30DEC1999, four hourly values from 31JAN2000
// at 2200 with the third one missing, and a paired table.
bool WriteRecords(tolv_handle* handle) {
  const std::vector<float> days(400, 12.5F);
  const std::vector<float> hours{1.0F, 2.0F, TOLV_MISSING, 4.0F};
  tolv_paired_header header{};
  header.ordinates = 3;
  header.curves = 2;
  std::strcpy(header.units1, "FEET");
  std::strcpy(header.units2, "CFS");
  // Nine values fill the table's three ordinates and its two curves of three values each; the
  // labels name the two curves.
  const std::vector<float> curve{1, 2, 3, 10, 20, 30, 11, 21, 31};
  const char* labels[] = {"LOW", "HIGH"};
  return Check(tolv_write_regular(handle, "/RIVER/GAUGE/FLOW//1DAY/OBS/", "30DEC1999", "", 400, days.data(), "CFS",
                                  "PER-AVER"),
               "writing the daily series") &&
         Check(tolv_write_regular(handle, "/RIVER/GAUGE/STAGE//1HOUR/OBS/", "31JAN2000", "2200", 4, hours.data(),
                                  "FEET", "INST-VAL"),
               "writing the hourly series") &&
         Check(tolv_write_paired(handle, "/RIVER/GAUGE/STAGE-FLOW///RATING/", &header, curve.data(), labels),
               "writing the rating curve");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out / "fuzz_rkv_file");
  std::filesystem::create_directories(out / "fuzz_catalog_reader");
  const std::string rkv = (out / "fuzz_rkv_file" / "seed.rkv").string();
  const std::string catalog = (out / "fuzz_catalog_reader" / "seed.rkc").string();
  // Any earlier seed file is removed first, so the records go into a new store.
  std::filesystem::remove(rkv);
  tolv_handle* handle = nullptr;
  if (!Check(tolv_handle_new(&handle), "making a handle")) return 1;
  // The steps run in order and stop at the first failure. The handle is freed either way, and the
  // exit status is 1 for any failure and 2 for a usage error.
  const bool written = Check(tolv_open(handle, rkv.c_str()), "opening the seed file") && WriteRecords(handle) &&
                       Check(tolv_make_catalog(handle, catalog.c_str()), "writing the catalog");
  tolv_handle_free(handle);
  return written ? 0 : 1;
}
