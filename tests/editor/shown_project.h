// SPDX-License-Identifier: GPL-3.0-or-later
// The compute fixture project opened in a shown main window, on the tab a test works on.
#pragma once

#include "editor/compute/quor.h"
#include "editor/ui/main_window.h"
#include "engine/model/model_data.h"
#include "tests/editor/scratch_project.h"

namespace quor::ui {

class ShownProject {
 public:
  explicit ShownProject(MainWindow::Tab tab) {
    window.show();
    if (!window.OpenProjectFile(scratch.Project())) qFatal("the fixture project does not open");
    window.SelectTab(tab);
  }
  ModelData& Project() { return *window.Holder().Project(); }

  ScratchProject scratch;
  MainWindow window;
};

}  // namespace quor::ui
