// SPDX-License-Identifier: GPL-3.0-or-later
// A window's control by its object name; a missing control ends the test program at once.
#pragma once

#include <QWidget>

namespace quor::ui {

template <typename T>
T* Child(QWidget& window, const QString& name) {
  T* child = window.findChild<T*>(name);
  if (child == nullptr) qFatal("no control %s", qPrintable(name));
  return child;
}

}  // namespace quor::ui
