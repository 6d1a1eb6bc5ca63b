// SPDX-License-Identifier: GPL-3.0-or-later
// The compute fixture project with its series in a fresh temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/fixture_series.h"

namespace quor::ui {

class ScratchProject {
 public:
  ScratchProject() {
    WriteFixtureSeriesFiles(folder_.path().toStdString());
    QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/compute/fixture.quor"), Project());
    QFile::setPermissions(Project(), QFile::ReadOwner | QFile::WriteOwner);
  }
  QString Folder() const { return folder_.path(); }
  QString Project() const { return File(QStringLiteral("fixture.quor")); }
  QString File(const QString& name) const { return QDir(folder_.path()).filePath(name); }

 private:
  QTemporaryDir folder_;
};

}  // namespace quor::ui
