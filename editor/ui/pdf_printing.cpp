// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/pdf_printing.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

#include <algorithm>

namespace quor::ui {

namespace {

// Pages are rendered as pictures at this resolution at most: sharp on paper, modest in memory.
constexpr double kMaximumDotsPerInch = 300.0;
constexpr double kPointsPerInch = 72.0;

// The page is scaled by the smaller ratio so all of it fits with its aspect kept, anchored at the
// area's top-left. A 595×842-point page in a 4800×6600 area scales by min(8.07, 7.84) = 7.84.
QRectF FittedRect(const QSizeF& page, const QRectF& area) {
  const double scale = std::min(area.width() / page.width(), area.height() / page.height());
  return {area.topLeft(), page * scale};
}

}  // namespace

bool PaintPdf(const QByteArray& pdf, QPrinter& printer) {
  // QBuffer needs a non-const QByteArray to point at.
  QByteArray bytes = pdf;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) return false;

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The printable rectangle is moved to the origin, because the painter's coordinates start at the
  // printable area's corner.
  const QRectF area = printer.pageLayout()
                          .paintRectPixels(printer.resolution())
                          .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
  // A 1200 dpi printer renders pages at 300 dpi, while a 150 dpi target stays at 150.
  const double dots_per_inch = std::min<double>(printer.resolution(), kMaximumDotsPerInch);
  for (int page = 0; page < document.pageCount(); ++page) {
    // A new page is started only between pages, never before the first.
    if (page > 0) printer.newPage();
    const QSizeF points = document.pagePointSize(page);
    // For example, a 612×792-point page at 300 dpi becomes 2550×3300 pixels.
    const QSize pixels = (points * dots_per_inch / kPointsPerInch).toSize();
    painter.drawImage(FittedRect(points, area), document.render(page, pixels));
  }
  painter.end();
  return true;
}

}  // namespace quor::ui
