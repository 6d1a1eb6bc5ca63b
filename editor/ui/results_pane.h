// SPDX-License-Identifier: GPL-3.0-or-later
// The Tables tab's browser: shows a result, report or arrays document rendered through its stylesheet
// (the same renderer as quor-cli render), prints and previews it.
#pragma once

#include <QWidget>

#include <functional>

class QPrinter;
class QWebEngineView;

namespace quor::ui {

class ResultsPane : public QWidget {
  Q_OBJECT

 public:
  explicit ResultsPane(QWidget* parent = nullptr);

  // Renders `document`; a document that cannot be rendered shows why instead of a blank page.
  void ShowDocument(const QString& document);
  // Back to "about:blank".
  void Clear();
  // The document shown last; empty after Clear.
  const QString& Document() const { return document_; }

  // Lays the page out for `printer`'s paper and prints it; `done` follows with false when nothing printed.
  void Print(QPrinter& printer, std::function<void(bool)> done);
  // The print preview of the shown page, modal over this pane's window.
  void Preview();

  QWebEngineView* View() const { return view_; }

 signals:
  // A page other than "about:blank" finished loading.
  void DocumentShown();

 private:
  void LoadHtml(const QString& html);

  QWebEngineView* view_ = nullptr;
  QString document_;
  QString page_file_;
  int generation_ = 0;
};

}  // namespace quor::ui
