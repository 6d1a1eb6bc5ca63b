// SPDX-License-Identifier: GPL-3.0-or-later
// One star of the confidence rating: drawn filled or hollow, and a click (or double-click) reported.
#pragma once

#include <QWidget>

namespace quor::ui {

class StarLabel : public QWidget {
  Q_OBJECT

 public:
  explicit StarLabel(QWidget* parent = nullptr);
  bool Filled() const { return filled_; }
  void SetFilled(bool filled);
  QSize sizeHint() const override { return {22, 22}; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool filled_ = false;
};

}  // namespace quor::ui
