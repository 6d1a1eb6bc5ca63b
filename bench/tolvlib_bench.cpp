// tolvlib_bench.cpp: writing and reading a 100-year daily series through the store's C interface.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tolvlib.h"

namespace {

constexpr const char* kPathname = "/RIVER/GAUGE 1/FLOW//1DAY/BENCH/";
// 36525 is 100 years of 365 days plus the 25 leap days from 1952 to 2048.
constexpr int32_t kDays = 36525;  // 01JAN1950 to 31DEC2049

// A fresh folder holding one RKV file, removed with the object.
class BenchFile {
 public:
  BenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvlib_bench_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the created folder's name;
    // it needs writable characters, hence data() of a std::string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    file_ = (folder_ / "bench.rkv").string();
    // The handle exists from construction but opens the file only through Open().
    tolv_handle_new(&handle_);
  }
  ~BenchFile() {
    tolv_handle_free(handle_);
    std::filesystem::remove_all(folder_);
  }
  // A copy would free the same handle and remove the same folder twice.
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  // Throws on any status other than TOLV_OK; the returned handle stays owned by the BenchFile.
  tolv_handle* Open() {
    if (tolv_open(handle_, file_.c_str()) != TOLV_OK) throw std::runtime_error("cannot open " + file_);
    return handle_;
  }
  const std::string& File() const { return file_; }

 private:
  std::filesystem::path folder_;
  std::string file_;
  tolv_handle* handle_ = nullptr;
};

std::vector<float> Series() {
  std::vector<float> values(kDays);
  // Values repeat every 997 days from 0 up to 498 in steps of 0.5: day 1000, for example, gives
  // 1000 % 997 = 3, so 1.5.
  for (int32_t i = 0; i < kDays; ++i) values[static_cast<std::size_t>(i)] = static_cast<float>(i % 997) * 0.5f;
  return values;
}

// One call, one transaction: 100 year blocks written into an empty file each time.
void BM_WriteHundredYearsDaily(benchmark::State& state) {
  const std::vector<float> values = Series();
  for (auto _ : state) {
    // A new folder and file each iteration makes every write land in an empty store; making and
    // opening them is not timed.
    state.PauseTiming();
    BenchFile file;
    tolv_handle* handle = file.Open();
    state.ResumeTiming();
    if (tolv_write_regular(handle, kPathname, "01JAN1950", "", kDays, values.data(), "CFS", "PER-AVER") != TOLV_OK) {
      state.SkipWithError("write failed");
    }
  }
  // Counts days written, so the report gives days per second.
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_WriteHundredYearsDaily)->Unit(benchmark::kMillisecond);

// Rewriting over stored blocks exercises the merge path.
void BM_MergeHundredYearsDaily(benchmark::State& state) {
  const std::vector<float> values = Series();
  BenchFile file;
  tolv_handle* handle = file.Open();
  // Seeds the stored blocks once, outside the loop, so every timed write lands on data already
  // stored.
  tolv_write_regular(handle, kPathname, "01JAN1950", "", kDays, values.data(), "CFS", "PER-AVER");
  for (auto _ : state) {
    // Starting a day later with kDays - 2 values, the write runs from 02JAN1950 to 30DEC2049, so
    // the first and last year blocks are only partly overwritten.
    if (tolv_write_regular(handle, kPathname, "02JAN1950", "", kDays - 2, values.data(), "CFS", "PER-AVER") !=
        TOLV_OK) {
      state.SkipWithError("write failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_MergeHundredYearsDaily)->Unit(benchmark::kMillisecond);

void BM_ReadHundredYearsDaily(benchmark::State& state) {
  const std::vector<float> written = Series();
  BenchFile file;
  tolv_handle* handle = file.Open();
  // Written once before the loop, so each timed read finds the full series.
  tolv_write_regular(handle, kPathname, "01JAN1950", "", kDays, written.data(), "CFS", "PER-AVER");
  std::vector<float> values(kDays);
  char units[TOLV_TEXT_SIZE];
  char type[TOLV_TEXT_SIZE];
  int32_t count_read = 0;
  for (auto _ : state) {
    if (tolv_read_regular(handle, kPathname, "01JAN1950", "", kDays, values.data(), units, type, &count_read) !=
        TOLV_OK) {
      state.SkipWithError("read failed");
    }
    // Keeps the read buffer observable so the read cannot be optimized away.
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ReadHundredYearsDaily)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
