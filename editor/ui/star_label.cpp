// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/star_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace quor::ui {

namespace {

// A five-pointed star filling `size`, its first point upwards.
QPainterPath StarPath(const QSizeF& size) {
  // The outer radius is inset by 1.5 so the 1.2-wide pen stays inside the widget: at 22 by 22 the
  // outer radius is 9.5 and the inner one 3.8.
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  const double outer = std::min(size.width(), size.height()) / 2.0 - 1.5;
  const double inner = outer * 0.4;
  QPainterPath path;
  // Ten corners alternate outer and inner radii, 36 degrees apart, starting at -90 degrees, which
  // points up because y grows downward.
  for (int point = 0; point < 10; ++point) {
    const double radius = point % 2 == 0 ? outer : inner;
    const double angle = -std::numbers::pi / 2.0 + point * std::numbers::pi / 5.0;
    const QPointF corner = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (point == 0) {
      path.moveTo(corner);
    } else {
      path.lineTo(corner);
    }
  }
  path.closeSubpath();
  return path;
}

}  // namespace

StarLabel::StarLabel(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StarLabel::SetFilled(bool filled) {
  // An unchanged value skips the repaint.
  if (filled_ == filled) return;
  filled_ = filled;
  update();
}

void StarLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A disabled star is drawn in the palette's Mid colour; a filled star uses the same colour as
  // its outline.
  const QColor ink = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid);
  painter.setPen(QPen(ink, 1.2));
  painter.setBrush(filled_ ? QBrush(ink) : Qt::NoBrush);
  painter.drawPath(StarPath(size()));
}

void StarLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked();
}

// The second press of a fast double click comes here instead of to mousePressEvent, so both
// presses emit Clicked.
void StarLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked();
}

}  // namespace quor::ui
