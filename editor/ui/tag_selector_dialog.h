// SPDX-License-Identifier: GPL-3.0-or-later
// "Tag Selector": moves project tags between the unselected and the selected list of one relationship;
// at most eight are selected.
#pragma once

#include <QDialog>

#include <QStringList>
#include "editor/ui/apply_buttons.h"

#include <optional>

class QListWidget;
class QPushButton;

namespace quor::ui {

class TagSelectorDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMostTags = 8;

  TagSelectorDialog(QWidget* parent, const QStringList& selected, const QStringList& unselected);
  // The selected names, in order, as last applied; none when never applied.
  const std::optional<QStringList>& Applied() const { return applied_; }

 private:
  // Moves the given entries of `from` to the end of `to`; adding is refused beyond eight tags.
  void Move(QListWidget& from, QListWidget& to, const QList<int>& rows);
  void AddTags(bool all);
  void RemoveTags(bool all);
  void Apply();
  void Changed();
  void UpdateButtons();

  QListWidget* unselected_ = nullptr;
  QListWidget* selected_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* add_all_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* remove_all_ = nullptr;
  std::optional<QStringList> applied_;
  ApplyButtons buttons_;
};

}  // namespace quor::ui
