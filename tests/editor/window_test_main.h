// SPDX-License-Identifier: GPL-3.0-or-later
// The body of an editor test program's main: the application as the editor names itself (so that the
// window finds its settings under the test's own folders), then the test object's slots.
#pragma once

#include <QApplication>
#include <QTest>

namespace quor::ui {

template <typename Test>
int RunWindowTest(int argc, char** argv) {
  // The browser pane of the main window needs contexts shared before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  application.setOrganizationName(QStringLiteral("Tolv-Quor"));
  application.setApplicationName(QStringLiteral("quor-tests"));
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace quor::ui
