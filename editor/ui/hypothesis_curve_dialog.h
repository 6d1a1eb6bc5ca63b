// SPDX-License-Identifier: GPL-3.0-or-later
// "Hypothesis Curve": one relationship's curve of eco-health values over flow (or over the exceedance of a
// reverse lookup) in a table of 100 rows, written back into the relationship's curve element on OK.
#pragma once

#include <QDialog>

#include <pugixml.hpp>

class QTableWidget;

namespace quor::ui {

class HypothesisCurveDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 100;

  HypothesisCurveDialog(QWidget* parent, pugi::xml_node curve, bool lookup);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill();
  // Writes the kept rows into the curve and closes; stays open when the user cancels the warning.
  void Accept();

  pugi::xml_node curve_;
  QTableWidget* table_ = nullptr;
};

}  // namespace quor::ui
