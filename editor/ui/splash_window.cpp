// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/splash_window.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/core/version.h"

namespace quor::ui {

namespace {

// Slashes in the explanation mark its line breaks.
const QString kExplanation =
    QStringLiteral("Ecological flow analysis/Compare flow regimes with a reference through user-defined relationships");

}  // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
  // The window deletes itself when closed, whether by the timer, a key or CloseSoon, so no pointer
  // to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("frmSplash");
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(QStringLiteral(":/quor/quor.svg")).pixmap(96, 96));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("<h1>Tolv-Quor</h1>"));
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QString::fromStdString(QuorVersion())));
  version->setAlignment(Qt::AlignCenter);
  // Each slash becomes a line break, giving two centred lines.
  auto* explain = new QLabel(QString(kExplanation).replace('/', '\n'));
  explain->setObjectName("lblExplain");
  explain->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 24);
  for (QWidget* widget : {static_cast<QWidget*>(icon), static_cast<QWidget*>(title), static_cast<QWidget*>(version),
                          static_cast<QWidget*>(explain)}) {
    layout->addWidget(widget);
  }
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  adjustSize();
  // Centring follows adjustSize, so rect() is already the final size; it is centred on its
  // screen's available area.
  move(screen()->availableGeometry().center() - rect().center());
  timer_.setSingleShot(true);
  timer_.setInterval(kShowMilliseconds);
  // The single-shot timer's timeout closes, and so deletes, the window.
  connect(&timer_, &QTimer::timeout, this, &QWidget::close);
  timer_.start();
}

void SplashWindow::CloseSoon() {
  // start() on a running timer restarts it, so the window closes 800 ms from now even if less time
  // was left: 300 ms remaining becomes 800.
  timer_.setInterval(kCloseSoonMilliseconds);
  timer_.start();
}

void SplashWindow::keyPressEvent(QKeyEvent* /*event*/) { close(); }

void SplashWindow::changeEvent(QEvent* event) {
  // The first time the window loses activation it raises itself once; raised_once_ stops it from
  // raising again on later changes.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !raised_once_) {
    raised_once_ = true;
    raise();
  }
  // The base handler still runs for every change event.
  QWidget::changeEvent(event);
}

}  // namespace quor::ui
