// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus with their captions, shortcuts and design-time check marks. Each action's
// object name is its menu control's name (mnuFileNew, mnuPPff0, ...).
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace quor::ui {

struct MainMenus {
  QMenu* file = nullptr;
  QAction* file_new = nullptr;
  QAction* file_open = nullptr;
  QAction* file_save = nullptr;
  QAction* file_save_as = nullptr;
  QAction* file_report = nullptr;
  QAction* file_results = nullptr;
  QAction* file_data_summary = nullptr;
  QAction* file_open_array = nullptr;
  QAction* file_print_preview = nullptr;
  QAction* file_print = nullptr;
  QMenu* recent_projects = nullptr;
  QAction* recent_projects_separator = nullptr;
  std::array<QAction*, 5> recent_items{};
  QAction* exit = nullptr;

  QMenu* edit = nullptr;
  QMenu* edit_flow_regimes = nullptr;
  std::array<QAction*, 4> flow_regime_items{};  // Add, Rename, Reorder, Delete
  QAction* deselect_reference = nullptr;
  QMenu* edit_relationships = nullptr;
  QAction* relationship_add = nullptr;
  std::array<QAction*, 5> relationship_named{};  // Rename, Reorder, Duplicate, Delete, Clear all fields
  QMenu* edit_combo = nullptr;
  QAction* combo_add = nullptr;
  std::array<QAction*, 3> combo_named{};  // Rename, Reorder, Delete
  QMenu* connected_layer = nullptr;
  QAction* connected_layer_add = nullptr;
  QAction* connected_layer_delete = nullptr;
  QAction* manage_geo_queries = nullptr;
  std::array<QAction*, 6> plotting_position_ff{};
  std::array<QAction*, 3> plotting_position_fd{};
  std::array<QAction*, 3> arrays_format{};
  std::array<QAction*, 2> units{};  // SI, English
  QAction* handle_missing_data = nullptr;
  QAction* missing_data_identifiers = nullptr;
  QAction* recalculate = nullptr;

  QAction* activate_plotter = nullptr;
  QAction* quick_start = nullptr;
  QAction* install_demo = nullptr;
  QAction* view_terms = nullptr;
  QAction* about = nullptr;
};

MainMenus BuildMainMenus(QMenuBar& bar);

// Checks `items[checked]` and unchecks its siblings.
template <std::size_t N>
void CheckOnly(const std::array<QAction*, N>& items, std::size_t checked) {
  for (std::size_t i = 0; i < N; ++i) items[i]->setChecked(i == checked);
}

}  // namespace quor::ui
