// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/demo_installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "engine/core/data_directory.h"

namespace quor::ui {

namespace {

// Each program run gets two minutes; a run still going after that counts as a failure.
constexpr int kStepMilliseconds = 120000;

// The demonstration's alternatives go into an RKV file, as a user would bring them.
struct Alternative {
  const char* file;
  const char* b_part;
};
// Each series file is imported twice: FLOW from column 2 and STAGE from column 3.
constexpr Alternative kAlternatives[] = {{"reservoir.csv", "RESERVOIR"}, {"diversion.csv", "DIVERSION"}};

QString ProgramBeside(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

QString DemoProjectFile() {
  const QString installed = QDir(QString::fromStdString(DataDirectory().string())).filePath("demo/demo.quor");
  // The copy under the data directory is used when present; otherwise the project folder fixed at
  // build time is used.
  return QFileInfo::exists(installed) ? installed : QStringLiteral(QUOR_DEMO_PROJECT_DIR "/demo.quor");
}

}  // namespace

DemoInstaller::DemoInstaller()
    : project_(DemoProjectFile()),
      generator_(ProgramBeside(QStringLiteral("quor-demo-flows"))),
      command_line_tool_(ProgramBeside(QStringLiteral("quor-cli"))) {}

bool DemoInstaller::Available() const {
  // QFileInfo::isExecutable is false for a missing file, so this also checks that both programs
  // exist.
  return QFileInfo::exists(project_) && QFileInfo(generator_).isExecutable() &&
         QFileInfo(command_line_tool_).isExecutable();
}

bool DemoInstaller::Run(const QString& program, const QStringList& arguments, QString& failure) const {
  QProcess process;
  process.start(program, arguments);
  // A program that fails to start, times out, crashes or exits nonzero fails; the message names
  // the program file and gives its trimmed standard error.
  if (process.waitForFinished(kStepMilliseconds) && process.exitStatus() == QProcess::NormalExit &&
      process.exitCode() == 0) {
    return true;
  }
  failure = QStringLiteral("%1 failed: %2")
                .arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
  return false;
}

QString DemoInstaller::Install(const QString& folder, QString& failure) const {
  const QDir target(folder);
  QString project = target.filePath(QStringLiteral("demo.quor"));
  const QString store = target.filePath(QStringLiteral("demo.rkv"));
  // An existing demo.quor is removed first because QFile::copy does not overwrite an existing
  // file.
  if (!QDir().mkpath(folder) || (QFile::exists(project) && !QFile::remove(project)) ||
      !QFile::copy(project_, project)) {
    failure = QStringLiteral("Unable to write the demonstration project into ") + folder;
    return {};
  }
  // The copy can keep the read-only permissions of the installed original; adding owner write lets
  // the project be saved.
  QFile::setPermissions(project, QFile::permissions(project) | QFile::WriteOwner);
  // Any earlier demo.rkv is deleted before the imports write to that pathname.
  QFile::remove(store);
  // The generator writes into the folder, and the series files it writes there are read by the
  // imports below.
  if (!Run(generator_, {folder}, failure)) return {};
  for (const Alternative& alternative : kAlternatives) {
    const QString series = target.filePath(QString::fromLatin1(alternative.file));
    const QString b_part = QString::fromLatin1(alternative.b_part);
    for (const auto& [c_part, column] : {std::pair{"FLOW", "2"}, std::pair{"STAGE", "3"}}) {
      // E.g. reservoir.csv with FLOW gives /BEAR CREEK/RESERVOIR/FLOW//1DAY/DEMO/, imported from
      // column 2.
      const QString path = QStringLiteral("/BEAR CREEK/%1/%2//1DAY/DEMO/").arg(b_part, QString::fromLatin1(c_part));
      // The first failed import stops the install; files already written stay in the folder.
      if (!Run(command_line_tool_, {"rkv", "import", store, series, "--path", path, "--column", column}, failure)) {
        return {};
      }
    }
  }
  return project;
}

}  // namespace quor::ui
