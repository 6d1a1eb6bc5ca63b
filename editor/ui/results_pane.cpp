// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/results_pane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

#include "editor/render/xslt_renderer.h"
#include "editor/ui/pdf_printing.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"

namespace quor::ui {

namespace {

// The page's relative links (pictures, other documents) are the document's own: they resolve from its folder.
QString WithBase(const QString& html, const QString& document) {
  // The trailing slash makes the base a folder URL, so a relative link such as "a.png" resolves
  // inside the document's folder rather than beside it.
  const QString base = QStringLiteral("<base href=\"%1\">")
                           .arg(QUrl::fromLocalFile(QFileInfo(document).absolutePath() + '/').toString());
  // The search ignores case and puts the tag just after the six characters of "<head>". A page
  // with no "<head>" gets the tag in front of all its text.
  const qsizetype head = html.indexOf(QStringLiteral("<head>"), 0, Qt::CaseInsensitive);
  if (head < 0) return base + html;
  QString with_base = html;
  with_base.insert(head + 6, base);
  return with_base;
}

// Both texts are HTML-escaped, so a path or message containing "<" or "&" shows as plain text.
QString ErrorPage(const QString& document, const QString& reason) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Cannot show the document</title></head>"
             "<body style=\"font-family: sans-serif; margin: 2em\"><h2>The document cannot be shown</h2>"
             "<p>%1</p><p style=\"color: #733\">%2</p></body></html>")
      .arg(document.toHtmlEscaped(), reason.toHtmlEscaped());
}

}  // namespace

ResultsPane::ResultsPane(QWidget* parent) : QWidget(parent) {
  view_ = new QWebEngineView(this);
  view_->setObjectName("brwReports");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // Loading "about:blank" (as Clear does) finishes without emitting DocumentShown.
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok && view_->url() != QUrl(QStringLiteral("about:blank"))) emit DocumentShown();
  });
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(folder);
  // One file per process, named by its pid, is overwritten on every show, so two running editors
  // do not write over each other's page.
  page_file_ = QDir(folder).filePath(QStringLiteral("shown-%1.html").arg(QCoreApplication::applicationPid()));
}

void ResultsPane::ShowDocument(const QString& document) {
  // document_ is set before rendering, so the error page and Document() name it even when
  // rendering throws. Only Error is caught here; any other exception leaves this method.
  document_ = document;
  try {
    LoadHtml(WithBase(QString::fromStdString(render::RenderHtml(document.toStdString(), DataDirectory())), document));
  } catch (const Error& error) {
    LoadHtml(ErrorPage(document, QString::fromStdString(error.description)));
  }
}

// Written to a file rather than set inline: result pages of large projects pass the inline size limit.
void ResultsPane::LoadHtml(const QString& html) {
  QFile file(page_file_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    // When the file cannot be written, the error page is set inline instead, naming the file's
    // error.
    view_->setHtml(ErrorPage(document_, file.errorString()));
    return;
  }
  file.write(html.toUtf8());
  file.close();
  QUrl url = QUrl::fromLocalFile(page_file_);
  // A new query each time, so that the browser does not keep the page it showed before.
  url.setQuery(QStringLiteral("page=%1").arg(++generation_));
  view_->load(url);
}

void ResultsPane::Clear() {
  document_.clear();
  view_->load(QUrl(QStringLiteral("about:blank")));
}

// printToPdf answers later, and `printer` is captured by reference, so it must outlive that
// answer. `done` gets false for an empty PDF or when PaintPdf fails.
void ResultsPane::Print(QPrinter& printer, std::function<void(bool)> done) {
  view_->page()->printToPdf(
      [&printer, done = std::move(done)](const QByteArray& pdf) { done(!pdf.isEmpty() && PaintPdf(pdf, printer)); },
      printer.pageLayout());
}

void ResultsPane::Preview() {
  // The shared pointer keeps the printer alive until the asynchronous PDF arrives. The preview
  // runs modally inside that callback, so `pdf` stays valid for every paintRequested.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  view_->page()->printToPdf(
      [this, printer](const QByteArray& pdf) {
        QPrintPreviewDialog preview(printer.get(), window());
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                [&pdf](QPrinter* target) { PaintPdf(pdf, *target); });
        preview.exec();
      },
      printer->pageLayout());
}

}  // namespace quor::ui
