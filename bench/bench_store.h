// SPDX-License-Identifier: GPL-3.0-or-later
// Large RKV files for the benchmarks: daily series written once per run into a temporary folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace quor::bench {

// The value of one series (its index among the pathnames) on one day (counted from 01JAN1950).
using BenchValue = std::function<float(int series, int day)>;

class BenchStore {
 public:
  // One daily series of `days` values from 01JAN1950 per pathname, written in one transaction.
  BenchStore(const QString& name, const QStringList& pathnames, int days, const BenchValue& value);
  const QString& File() const { return file_; }

 private:
  QTemporaryDir folder_;
  QString file_;
};

}  // namespace quor::bench
