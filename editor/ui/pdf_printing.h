// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through a PDF: the browser lays the page out for the paper, and the PDF's pages are painted on
// the printer (or the preview), each scaled to fit the printable area.
#pragma once

#include <QByteArray>

class QPrinter;

namespace quor::ui {

// Paints every page of `pdf`; answers false when the bytes are no readable PDF.
bool PaintPdf(const QByteArray& pdf, QPrinter& printer);

}  // namespace quor::ui
