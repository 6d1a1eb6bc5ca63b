// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/main_menus.h"

#include <QActionGroup>

#include <utility>

namespace quor::ui {

namespace {

// The default empty shortcut leaves the action without one.
QAction* AddItem(QMenu& menu, const QString& caption, const char* name, const QKeySequence& shortcut = {}) {
  QAction* action = menu.addAction(caption);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

// One check item per caption, named `name` + its index; a click checks it and unchecks the others.
template <std::size_t N>
std::array<QAction*, N> AddChoice(QMenu& menu, const std::array<const char*, N>& captions, const char* name,
                                  std::size_t design_check) {
  // The group is owned by the menu and is exclusive, which is what unchecks the siblings on a
  // click.
  auto* group = new QActionGroup(&menu);
  std::array<QAction*, N> items{};
  for (std::size_t i = 0; i < N; ++i) {
    // Names count from 0: "mnuArrays" with three captions gives mnuArrays0, mnuArrays1 and
    // mnuArrays2.
    items[i] = AddItem(menu, captions[i], (QByteArray(name) + QByteArray::number(static_cast<int>(i))).constData());
    items[i]->setCheckable(true);
    // Only the item at design_check starts checked; an index of N or more leaves all of them
    // unchecked.
    items[i]->setChecked(i == design_check);
    group->addAction(items[i]);
  }
  return items;
}

void BuildFileMenu(QMenuBar& bar, MainMenus& menus) {
  QMenu& file = *bar.addMenu(QStringLiteral("&File"));
  menus.file = &file;
  menus.file_new = AddItem(file, "&New", "mnuFileNew", QKeySequence(Qt::CTRL | Qt::Key_N));
  menus.file_open = AddItem(file, "&Open...", "mnuFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
  menus.file_save = AddItem(file, "&Save", "mnuFileSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  menus.file_save_as = AddItem(file, "Save &As...", "mnuFileSaveAs");
  file.addSeparator();
  menus.file_report = AddItem(file, "&Report", "mnuFileReport");
  menus.file_results = AddItem(file, "Res&ults", "mnuFileResults");
  menus.file_data_summary = AddItem(file, "&Data Summary", "mnuFileDataSummary");
  menus.file_open_array = AddItem(file, "View Arra&y File...", "mnuFileOpenArray");
  file.addSeparator();
  menus.file_print_preview = AddItem(file, "Print Preview", "mnuFilePrintPreview");
  menus.file_print = AddItem(file, "&Print", "mnuFilePrint", QKeySequence(Qt::CTRL | Qt::Key_P));
  file.addSeparator();
  menus.recent_projects = file.addMenu(QStringLiteral("Recent Projects"));
  menus.recent_projects->menuAction()->setObjectName("mnuRecentProjects");
  // Recent items start with empty captions, and their names count from 1: mnuFileMRU1 to
  // mnuFileMRU5, one per slot of recent_items.
  for (std::size_t i = 0; i < menus.recent_items.size(); ++i) {
    menus.recent_items[i] = AddItem(*menus.recent_projects, QString(),
                                    ("mnuFileMRU" + QByteArray::number(static_cast<int>(i + 1))).constData());
  }
  // The separator after the list is kept in MainMenus and named mnuFileMRUSep, like the items.
  menus.recent_projects_separator = file.addSeparator();
  menus.recent_projects_separator->setObjectName("mnuFileMRUSep");
  menus.exit = AddItem(file, "E&xit", "mnuExit");
}

void BuildEditMenu(QMenuBar& bar, MainMenus& menus) {
  QMenu& edit = *bar.addMenu(QStringLiteral("&Edit"));
  menus.edit = &edit;
  menus.edit_flow_regimes = edit.addMenu(QStringLiteral("Flow Regimes"));
  menus.edit_flow_regimes->menuAction()->setObjectName("mnuEditFlowRegimes");
  std::size_t regime_item = 0;
  // Each pair gives a caption and an object name. regime_item fills flow_regime_items in the order
  // Add, Rename, Reorder, Delete.
  for (const auto& [caption, name] :
       {std::pair{"Add...", "mnuFlowRegimeAdd"}, std::pair{"Rename...", "mnuFlowRegimeRename"},
        std::pair{"Reorder...", "mnuFlowRegimeReorder"}, std::pair{"Delete...", "mnuFlowRegimeDelete"}}) {
    menus.flow_regime_items[regime_item++] = AddItem(*menus.edit_flow_regimes, caption, name);
  }
  menus.edit_flow_regimes->addSeparator();
  menus.deselect_reference = AddItem(*menus.edit_flow_regimes, "Deselect reference timeseries", "mnuDeselectReference");

  menus.edit_relationships = edit.addMenu(QStringLiteral("Relationships"));
  menus.edit_relationships->menuAction()->setObjectName("mnuEditRelationships");
  // Relationship and combo actions are added with addAction directly and get no object name.
  menus.relationship_add = menus.edit_relationships->addAction(QStringLiteral("Add..."));
  std::size_t named = 0;
  for (const char* caption : {"Rename...", "Reorder...", "Duplicate...", "Delete..."}) {
    menus.relationship_named[named++] = menus.edit_relationships->addAction(caption);
  }
  menus.edit_relationships->addSeparator();
  // After the loop, named is 4, so Clear all fields takes the last of the five slots.
  menus.relationship_named[named] = menus.edit_relationships->addAction(QStringLiteral("Clear all fields"));

  menus.edit_combo = edit.addMenu(QStringLiteral("Combo Relationships"));
  menus.edit_combo->menuAction()->setObjectName("mnuEditCombo");
  menus.combo_add = menus.edit_combo->addAction(QStringLiteral("Add..."));
  // named restarts at 0 for the three combo slots.
  named = 0;
  for (const char* caption : {"Rename...", "Reorder...", "Delete..."}) {
    menus.combo_named[named++] = menus.edit_combo->addAction(caption);
  }
  menus.edit_combo->addSeparator();
  menus.connected_layer = menus.edit_combo->addMenu(QStringLiteral("Connected Layer"));
  menus.connected_layer_add = menus.connected_layer->addAction(QStringLiteral("Add"));
  menus.connected_layer_delete = menus.connected_layer->addAction(QStringLiteral("Delete..."));
  menus.connected_layer_add->setObjectName("mnuConnectedLayerAdd");
  menus.connected_layer_delete->setObjectName("mnuConnectedLayerDelete");

  menus.manage_geo_queries = AddItem(edit, "Manage Geo Queries...", "mnuEditGeoqueryTags");
  edit.addSeparator();
  QMenu& plotting_position = *edit.addMenu(QStringLiteral("Plotting Position Type"));
  plotting_position.menuAction()->setObjectName("mnuPP");
  QMenu& flow_frequency = *plotting_position.addMenu(QStringLiteral("Flow Frequency"));
  // Flow frequency starts with Weibull checked (index 0), and flow duration below starts with
  // California (index 1).
  menus.plotting_position_ff = AddChoice<6>(
      flow_frequency, {"Weibull", "Normal", "Gumbel", "Beard", "Median (a=0.3)", "Median (Exact)"}, "mnuPPff", 0);
  QMenu& flow_duration = *plotting_position.addMenu(QStringLiteral("Flow Duration"));
  menus.plotting_position_fd = AddChoice<3>(flow_duration, {"Weibull", "California", "Discrete"}, "mnuPPfd", 1);
  // Built hidden: the user picks among Weibull and Median (a=0.3), and California and Discrete.
  for (const std::size_t hidden : {1, 2, 3, 5}) menus.plotting_position_ff[hidden]->setVisible(false);
  // plotting_position_fd[0] is Weibull, so California and Discrete remain visible.
  menus.plotting_position_fd[0]->setVisible(false);

  QMenu& arrays = *edit.addMenu(QStringLiteral("Select Arrays Format"));
  arrays.menuAction()->setObjectName("mnuArraysFormat");
  // RKV starts checked.
  menus.arrays_format = AddChoice<3>(arrays, {"RKV", "XML", "Both"}, "mnuArrays", 0);
  QMenu& units = *edit.addMenu(QStringLiteral("&Unit System"));
  units.menuAction()->setObjectName("mnuEditUnitSystem");
  // English (index 1) starts checked.
  menus.units = AddChoice<2>(units, {"SI", "English"}, "mnuUnits", 1);
  menus.handle_missing_data = AddItem(edit, "Handle Missing Data", "mnuHandleMissingData");
  // The item is checkable and starts unchecked.
  menus.handle_missing_data->setCheckable(true);
  menus.missing_data_identifiers = AddItem(edit, "Missing Data Identifiers...", "mnuEditMissingDataIdentifiers");
  edit.addSeparator();
  menus.recalculate = AddItem(edit, "&Recalculate", "mnuEditRefresh", QKeySequence(Qt::CTRL | Qt::Key_R));
}

}  // namespace

MainMenus BuildMainMenus(QMenuBar& bar) {
  MainMenus menus;
  // The order of the addMenu calls sets the order on the bar: File, Edit, Plot, Help.
  BuildFileMenu(bar, menus);
  BuildEditMenu(bar, menus);
  QMenu& plot = *bar.addMenu(QStringLiteral("&Plot"));
  menus.activate_plotter = AddItem(plot, "Activate Tolv-Quor Plotter", "mnuActivatePlotter");
  QMenu& help = *bar.addMenu(QStringLiteral("&Help"));
  menus.quick_start = AddItem(help, "&Quick Start Guide", "mnuHelpQuickStart");
  menus.install_demo = AddItem(help, "&Install Demonstration Project...", "mnuHelpInstallDemo");
  menus.view_terms = AddItem(help, "&View Terms and Conditions for Use", "mnuViewTerms");
  help.addSeparator();
  menus.about = AddItem(help, "&About Tolv-Quor", "mnuHelpAbout");
  return menus;
}

}  // namespace quor::ui
