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
  // The series files are written before the project is copied beside them into the same empty
  // folder, so the copy never meets an existing file, which QFile::copy would not overwrite.
  ScratchProject() {
    WriteFixtureSeriesFiles(folder_.path().toStdString());
    QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/compute/fixture.quor"), Project());
    // The copy is made readable and writable by its owner, so that Edit can reopen it for writing.
    QFile::setPermissions(Project(), QFile::ReadOwner | QFile::WriteOwner);
  }
  QString Folder() const { return folder_.path(); }
  QString Project() const { return File(QStringLiteral("fixture.quor")); }
  QString File(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  // Replaces `from` in the project file by `to`.
  void Edit(const QString& from, const QString& to) const {
    QFile file(Project());
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the fixture project");
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // A missing `from` stops the test at once; otherwise every occurrence is replaced, not just
    // the first.
    if (!text.contains(from)) qFatal("the fixture project has no %s", qPrintable(from));
    text.replace(from, to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the fixture project");
    file.write(text.toUtf8());
  }

 private:
  // Removed with everything in it when the object is destroyed.
  QTemporaryDir folder_;
};

}  // namespace quor::ui
