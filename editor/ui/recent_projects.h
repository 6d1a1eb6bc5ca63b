// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-projects list: at most five pathnames, newest first, kept in the user's settings under
// "Tolv-Quor" / "Settings" / "MRUfile1".."MRUfile5".
#pragma once

#include <QStringList>

namespace quor::ui {

class RecentProjects {
 public:
  static constexpr int kMaximum = 5;

  const QStringList& Entries() const { return entries_; }

  // Puts `pathname` first, drops its older copies and whatever lies beyond the fifth entry.
  void Add(const QString& pathname);
  void Remove(const QString& pathname);

  // Reads the keys from 1 upward and stops at the first empty or missing one.
  void Load();
  // Writes entry i under key i and deletes the keys above the count.
  void Save() const;

 private:
  QStringList entries_;
};

}  // namespace quor::ui
