// SPDX-License-Identifier: GPL-3.0-or-later
// An RKV file written in a test through the store binding, in a folder of its own.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "engine/core/dates.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::ui {

class ScratchRkv {
 public:
  explicit ScratchRkv(const QString& name = QStringLiteral("flows.rkv")) : file_(folder_.filePath(name)) {
    QCOMPARE(store_.OpenStore(file_.toStdString()), 0);
  }

  const QString& File() const { return file_; }
  QString Folder() const { return folder_.path(); }

  // `days` daily values of 1.0 from the day given; other intervals than 1DAY get one value per interval.
  void Write(const QString& pathname, int year, int month, int day, int days) {
    const std::vector<float> values(static_cast<std::size_t>(days), 1.0F);
    std::int32_t status = 0;
    store_.WriteRegularSeries(pathname.toStdString(), DayNumber(year, month, day) + 1.0 / 1440.0, values, "CFS",
                              "PER-AVER", 0, status);
    QCOMPARE(status, 0);
  }

  // Days from the first to the last date given, both included.
  static int DaysBetween(int first_year, int first_month, int first_day, int last_year, int last_month, int last_day) {
    return DayNumber(last_year, last_month, last_day) - DayNumber(first_year, first_month, first_day) + 1;
  }

  // Lets the browser read the file alone.
  void Close() { store_.CloseStore(); }

 private:
  QTemporaryDir folder_;
  QString file_;
  TolvRkvFile store_;
};

}  // namespace quor::ui
