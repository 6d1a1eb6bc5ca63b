// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_store.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tolvlib.h"

namespace quor::bench {

namespace {

// A benchmark without its store measures nothing: stop at once.
void Check(int status, tolv_handle* handle, const char* doing) {
  // Statuses up to 5 pass; any larger one fetches the handle's last error text, prints it with the
  // status and the step being done, and ends the process with exit status 1.
  if (status <= 5) return;
  const char* text = "";
  tolv_last_error(handle, &text);
  std::fprintf(stderr, "benchmark store: %s failed (%d): %s\n", doing, status, text);
  std::exit(1);
}

}  // namespace

BenchStore::BenchStore(const QString& name, const QStringList& pathnames, int days, const BenchValue& value)
    : file_(folder_.filePath(name)) {
  tolv_handle* handle = nullptr;
  tolv_handle_new(&handle);
  Check(tolv_open(handle, file_.toLocal8Bit().constData()), handle, "opening");
  Check(tolv_begin(handle), handle, "beginning");
  // One buffer serves every series: each pass overwrites all "days" entries before the write, so
  // no value carries over from the previous series.
  std::vector<float> values(static_cast<std::size_t>(days));
  for (int series = 0; series < pathnames.size(); ++series) {
    for (int day = 0; day < days; ++day) values[static_cast<std::size_t>(day)] = value(series, day);
    Check(tolv_write_regular(handle, pathnames[series].toLatin1().constData(), "01JAN1950", "", days, values.data(),
                             "CFS", "PER-AVER"),
          handle, "writing");
  }
  // Every series goes into the file in the single transaction begun above, and the handle is freed
  // only after that commit.
  Check(tolv_commit(handle), handle, "committing");
  tolv_handle_free(handle);
}

}  // namespace quor::bench
