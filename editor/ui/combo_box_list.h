// SPDX-License-Identifier: GPL-3.0-or-later
// A combo box as the engine's list of names (relationships, combo relationships).
#pragma once

#include <QComboBox>

#include "engine/model/list_control.h"

namespace quor::ui {

class ComboBoxList : public ListControl {
 public:
  explicit ComboBoxList(QComboBox& box) : box_(box) {}
  void Clear() override { box_.clear(); }
  void AddItem(std::string_view text) override {
    box_.addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  int NewIndex() const override { return box_.count() - 1; }
  void SetItemData(int index, std::int32_t data) override { box_.setItemData(index, data); }

 private:
  QComboBox& box_;
};

}  // namespace quor::ui
