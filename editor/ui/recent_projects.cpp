// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/recent_projects.h"

#include <QSettings>

namespace quor::ui {

namespace {

// Keys are numbered from 1, so the list's first entry is stored under "MRUfile1" and its fifth
// under "MRUfile5".
QString Key(int number) { return QStringLiteral("MRUfile%1").arg(number); }

// Opens the user settings for organization and application "Tolv-Quor" and enters the "Settings"
// group, so each key that Load and Save touch lies inside that group for as long as the wrapper
// lives.
class SettingsGroup {
 public:
  SettingsGroup() : settings_(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor")) {
    settings_.beginGroup(QStringLiteral("Settings"));
  }
  QSettings& operator*() { return settings_; }
  QSettings* operator->() { return &settings_; }

 private:
  QSettings settings_;
};

}  // namespace

void RecentProjects::Add(const QString& pathname) {
  // Dropping every copy before prepending keeps each pathname in the list at most once, so
  // re-adding an entry only moves it to the front.
  entries_.removeAll(pathname);
  entries_.prepend(pathname);
  while (entries_.size() > kMaximum) entries_.removeLast();
}

void RecentProjects::Remove(const QString& pathname) { entries_.removeAll(pathname); }

void RecentProjects::Load() {
  SettingsGroup settings;
  entries_.clear();
  for (int number = 1; number <= kMaximum; ++number) {
    const QString pathname = settings->value(Key(number)).toString();
    // A gap ends the list: with keys 1, 2 and 4 set, only the first two entries are loaded.
    if (pathname.isEmpty()) break;
    entries_.append(pathname);
  }
}

void RecentProjects::Save() const {
  SettingsGroup settings;
  for (int number = 1; number <= kMaximum; ++number) {
    if (number <= entries_.size()) {
      settings->setValue(Key(number), entries_.at(number - 1));
    } else {
      // Without this, entries left over from a longer earlier list would come back at the next
      // Load.
      settings->remove(Key(number));
    }
  }
}

}  // namespace quor::ui
