// SPDX-License-Identifier: GPL-3.0-or-later
// The Combo Relationships tab: showing and storing a combo relationship through its rows, when the panel
// is stored, and Edit > Combo Relationships with its Connected Layer commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "editor/compute/quor.h"
#include "editor/ui/combo_panel.h"
#include "editor/ui/main_window.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"
#include "tests/editor/find_child.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/shown_project.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

// Tests the Combo Relationships tab through MainWindow. Each slot builds its own ComboWindow, adds
// combo relationships whose names a ModalAnswerer types into the modal prompt, and then works the
// panel's rows, the cboCombo selector and the Edit menu commands. Edits on the rows reach the
// project's ProjComboRel only when the panel is stored: on selecting another tab, on choosing
// another combo, or on Save. For that reason each check of project state follows one of those
// steps. The helpers find a row's widgets by object names that carry the row index in parentheses.
constexpr int kRows = ComboPanel::kRows;

// Returns the connected-layer list of a panel row, named "cboConnectedLayer(n)"; row runs from 0
// to kRows - 1.
QComboBox* LayerList(MainWindow& window, int row) {
  return Child<QComboBox>(window, QStringLiteral("cboConnectedLayer(%1)").arg(row));
}
// Returns the action list of the same row, named "cboAction(n)" in the same way.
QComboBox* ActionList(MainWindow& window, int row) {
  return Child<QComboBox>(window, QStringLiteral("cboAction(%1)").arg(row));
}

// The rows in use: shown on the panel, whichever tab is selected.
int RowsShown(MainWindow& window) {
  // Counts with isHidden rather than isVisible, because isVisible is false for every widget on a
  // tab that is not current, while isHidden reflects only the row's own hide flag.
  int shown = 0;
  for (int row = 0; row < kRows; ++row) shown += LayerList(window, row)->isHidden() ? 0 : 1;
  return shown;
}

// The Edit menu's delete-connected-layer action; the tests expect it enabled exactly while at
// least one row is shown.
QAction* DeleteLayerItem(MainWindow& window) { return Child<QAction>(window, "mnuConnectedLayerDelete"); }

void AddCombo(MainWindow& window, const QString& name) {
  // NameAnswers supplies the name for the modal name prompt; holding it in this scope limits it to
  // the one AddComboRelationship call.
  const std::unique_ptr<ModalAnswerer> answers = NameAnswers({name}, {});
  window.AddComboRelationship();
}

// The compute fixture project, shown on the Combo Relationships tab.
class ComboWindow : public ShownProject {
 public:
  // Opens the compute fixture project with the combo tab selected.
  ComboWindow() : ShownProject(MainWindow::kComboTab) {}
  // Returns the name of the criterion at this index. A layer list's position p shows
  // Relationship(p + 1), so position 4 reads Relationship(5).
  QString Relationship(int index) { return QString::fromStdString(Project().CriterionByIndex(index)->CriterionName()); }
};

// A name and action pair as stored in a combo relationship; the defaulted == lets whole vectors be
// compared in one QVERIFY.
struct StoredLayer {
  std::string name;
  std::string action;
  bool operator==(const StoredLayer&) const = default;
};

// Copies each connected layer in stored order, so comparisons check the order as well as the
// contents.
std::vector<StoredLayer> LayersOf(const ProjComboRel& combo) {
  std::vector<StoredLayer> layers;
  for (const auto& layer : combo.ProjConnectedLayers()) layers.push_back({layer->Name(), layer->Action()});
  return layers;
}

}  // namespace

// Each slot creates a fresh ComboWindow, so no panel or project state carries over from one slot
// to the next.
class ComboTest : public QObject {
  Q_OBJECT

 private slots:
  // Before any combo exists, only the selector shows. After one is added, the primary list holds
  // every criterion with none chosen, and Delete stays disabled because no row is in use.
  void APanelWithoutComboShowsOnlyTheSelector() {
    ComboWindow shown;
    QVERIFY(Child<QComboBox>(shown.window, "cboCombo")->isVisible());
    QVERIFY(Child<QComboBox>(shown.window, "cboPrimaryLayer")->isHidden());
    QCOMPARE(RowsShown(shown.window), 0);
    AddCombo(shown.window, QStringLiteral("Habitat"));
    QVERIFY(Child<QComboBox>(shown.window, "cboPrimaryLayer")->isVisible());
    QCOMPARE(Child<QComboBox>(shown.window, "cboPrimaryLayer")->count(), shown.Project().CriterionCount());
    QCOMPARE(Child<QComboBox>(shown.window, "cboPrimaryLayer")->currentText(), QString());
    QCOMPARE(Child<QComboBox>(shown.window, "cboCombo")->currentText(), QStringLiteral("Habitat"));
    QVERIFY(!DeleteLayerItem(shown.window)->isEnabled());
  }

  // Relationships and combo relationships draw their IDs from one counter. If the added
  // relationship gets ID 7, the next combo gets 8, and the new combo becomes the holder's current
  // one.
  void RelationshipsAndCombosCountOnFromOneNumber() {
    ComboWindow shown;
    // The relationship is added from its own tab. The scoped answerer is gone before the combo's
    // prompt appears.
    shown.window.SelectTab(MainWindow::kRelationshipsTab);
    {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Added")}, {});
      shown.window.AddRelationship();
    }
    const std::int16_t relationship_id = shown.Project().Criterion("Added")->ID();
    shown.window.SelectTab(MainWindow::kComboTab);
    AddCombo(shown.window, QStringLiteral("Habitat"));
    QCOMPARE(shown.Project().ComboRel("Habitat")->ID(), relationship_id + 1);
    QCOMPARE(shown.window.Holder().CurrentComboRel(), shown.Project().ComboRel("Habitat"));
  }

  void ATakenNameIsAskedAgainOrEndsTheCommand() {
    ComboWindow shown;
    AddCombo(shown.window, QStringLiteral("Habitat"));
    {
      const std::unique_ptr<ModalAnswerer> answers =
          NameAnswers({QStringLiteral("Habitat"), QStringLiteral("Refuge")}, {QStringLiteral("Yes")});
      shown.window.AddComboRelationship();
      // Three modals appear: the first name prompt, the taken-name question answered Yes, and the
      // second prompt that takes "Refuge".
      QCOMPARE(answers->Seen().size(), 3);
      QCOMPARE(answers->Seen().at(1).title, QStringLiteral("Tolv-Quor"));
      QCOMPARE(answers->Seen().at(1).text,
               QStringLiteral("A combo relationship already exists with this name. Would you like to enter a new "
                              "name?"));
    }
    QCOMPARE(shown.Project().ComboRelNames(), (std::vector<std::string>{"Habitat", "Refuge"}));
    // In a rename to a taken name, either No or Cancel at the question ends the command after two
    // modals and leaves the names unchanged.
    for (const QString& answer : {QStringLiteral("No"), QStringLiteral("Cancel")}) {
      // Renaming Refuge to the other's name.
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Habitat")}, {answer});
      shown.window.RenameComboRelationship();
      QCOMPARE(answers->Seen().size(), 2);
    }
    QCOMPARE(shown.Project().ComboRelNames(), (std::vector<std::string>{"Habitat", "Refuge"}));
  }

  void ConnectedLayerRowsAreTakenAndGivenBackFromTheEnd() {
    ComboWindow shown;
    AddCombo(shown.window, QStringLiteral("Habitat"));
    // Adds one more row than the panel has, so the last Add must leave the count at kRows.
    for (int i = 0; i < kRows + 1; ++i) shown.window.AddConnectedLayer();
    // The sixteenth Add finds no row.
    QCOMPARE(RowsShown(shown.window), kRows);
    // A new row's action starts as "intersect".
    QCOMPARE(ActionList(shown.window, kRows - 1)->currentText(), QStringLiteral("intersect"));
    QCOMPARE(LayerList(shown.window, kRows - 1)->count(), shown.Project().CriterionCount());
    QVERIFY(DeleteLayerItem(shown.window)->isEnabled());

    // Position 1 in the last row, so the warning must name Relationship(2).
    LayerList(shown.window, kRows - 1)->setCurrentIndex(1);
    {
      // Cancel at the warning keeps the row; only that one modal appears.
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({}, {QStringLiteral("Cancel")});
      shown.window.DeleteConnectedLayer();
      QCOMPARE(answers->Seen().size(), 1);
      QCOMPARE(answers->Seen().at(0).title, QStringLiteral("Warning"));
      QCOMPARE(answers->Seen().at(0).text,
               QStringLiteral("Delete connected layer ") + shown.Relationship(2) + QStringLiteral(" ?"));
    }
    QCOMPARE(RowsShown(shown.window), kRows);
    // Each OK removes a row from the end. After the last removal no row is left and the Delete
    // item is disabled.
    for (int left = kRows - 1; left >= 0; --left) {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({}, {QStringLiteral("OK")});
      shown.window.DeleteConnectedLayer();
      QCOMPARE(RowsShown(shown.window), left);
      QCOMPARE(DeleteLayerItem(shown.window)->isEnabled(), left > 0);
    }
    // The rows went from the panel only; the combo relationship changes when the panel is stored.
    QCOMPARE(shown.Project().ComboRel("Habitat")->ConnectedLayerCount(), 0);
  }

  void RowsWithALayerOrAnActionAreStored() {
    struct Row {
      // Position in the action list, -1 for none.
      int layer;  // position in the list, -1 none
      int action;
    };
    struct Case {
      const char* name;
      std::vector<Row> rows;
      std::vector<int> stored;  // the rows that reach the combo relationship
    };
    // A row with neither a layer nor an action is dropped and later rows close up, so rows 0 and 2
    // are stored as the first two. A row with only one of the two is stored with an empty text for
    // the other.
    const std::vector<Case> cases{
        {"layer and action", {{0, 0}, {2, 1}}, {0, 1}},
        {"neither is left out", {{0, 0}, {-1, -1}, {3, 1}}, {0, 2}},
        {"an action alone keeps an empty layer", {{-1, 1}}, {0}},
        {"a layer without an action", {{4, -1}}, {0}},
    };
    for (const Case& c : cases) {
      ComboWindow shown;
      AddCombo(shown.window, QStringLiteral("Habitat"));
      // Primary position 0, so the stored primary layer is Relationship(1).
      Child<QComboBox>(shown.window, "cboPrimaryLayer")->setCurrentIndex(0);
      std::vector<StoredLayer> expected;
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        shown.window.AddConnectedLayer();
        const int row = static_cast<int>(i);
        LayerList(shown.window, row)->setCurrentIndex(c.rows[i].layer);
        ActionList(shown.window, row)->setCurrentIndex(c.rows[i].action);
        // The expected pair is read back from the panel, so a -1 position contributes an empty
        // string.
        if (std::find(c.stored.begin(), c.stored.end(), row) != c.stored.end()) {
          expected.push_back({LayerList(shown.window, row)->currentText().toStdString(),
                              ActionList(shown.window, row)->currentText().toStdString()});
        }
      }
      // Leaving the combo tab stores the panel into the combo relationship.
      shown.window.SelectTab(MainWindow::kPropertiesTab);
      const ProjComboRel& combo = *shown.Project().ComboRel("Habitat");
      QVERIFY2(LayersOf(combo) == expected, c.name);
      QCOMPARE(QString::fromStdString(combo.PrimaryLayerName()), shown.Relationship(1));
    }
  }

  void TheFileKeepsWhatThePanelShowed() {
    ComboWindow shown;
    AddCombo(shown.window, QStringLiteral("Habitat"));
    Child<QComboBox>(shown.window, "cboPrimaryLayer")->setCurrentIndex(2);
    shown.window.AddConnectedLayer();
    shown.window.AddConnectedLayer();
    // Row 0 keeps the default "intersect". Row 1 takes action position 1, which reads "clip" after
    // reopening.
    LayerList(shown.window, 0)->setCurrentIndex(0);
    LayerList(shown.window, 1)->setCurrentIndex(4);
    ActionList(shown.window, 1)->setCurrentIndex(1);
    // Save stores the panel while its tab is shown.
    QVERIFY(shown.window.Save());

    // A second window reads the saved file, so every check below comes from the file rather than
    // from the first window's memory.
    MainWindow reopened;
    QVERIFY(reopened.OpenProjectFile(shown.scratch.Project()));
    const ProjComboRel& combo = *reopened.Holder().Project()->ComboRel("Habitat");
    QCOMPARE(QString::fromStdString(combo.PrimaryLayerName()), shown.Relationship(3));
    QVERIFY(LayersOf(combo) == (std::vector<StoredLayer>{{shown.Relationship(1).toStdString(), "intersect"},
                                                         {shown.Relationship(5).toStdString(), "clip"}}));
    QCOMPARE(Child<QComboBox>(reopened, "cboPrimaryLayer")->currentText(), shown.Relationship(3));
    QCOMPARE(RowsShown(reopened), 2);
    QCOMPARE(LayerList(reopened, 1)->currentText(), shown.Relationship(5));
    QCOMPARE(ActionList(reopened, 1)->currentText(), QStringLiteral("clip"));
    QVERIFY(Child<QAction>(reopened, "mnuConnectedLayerDelete")->isEnabled());
  }

  // Refuge, the last one added, is current. Its new row must be stored before Habitat is shown;
  // showing Habitat then clears the rows, and selecting Refuge again shows the stored layer.
  void ChoosingAnotherComboStoresThePanelFirst() {
    ComboWindow shown;
    AddCombo(shown.window, QStringLiteral("Habitat"));
    AddCombo(shown.window, QStringLiteral("Refuge"));
    shown.window.AddConnectedLayer();
    LayerList(shown.window, 0)->setCurrentIndex(1);
    auto* selector = Child<QComboBox>(shown.window, "cboCombo");
    // Position 0 is Habitat, the first one added.
    selector->setCurrentIndex(0);
    QCOMPARE(shown.window.Holder().CurrentComboRel()->Name(), std::string("Habitat"));
    QCOMPARE(RowsShown(shown.window), 0);
    QCOMPARE(shown.Project().ComboRel("Refuge")->ConnectedLayerCount(), 1);
    selector->setCurrentIndex(1);
    QCOMPARE(LayerList(shown.window, 0)->currentText(), shown.Relationship(2));
  }

  void RenamesReordersAndDeletesCombos() {
    ComboWindow shown;
    for (const char* name : {"Habitat", "Refuge", "Spawning"}) AddCombo(shown.window, name);
    auto* selector = Child<QComboBox>(shown.window, "cboCombo");
    {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Nursery")}, {});
      QString preset;
      // Replaces the default answering. It records the name the dialog preset, which is the
      // current combo Spawning, then types Nursery and clicks OK.
      answers->SetAction([&preset](QDialog& dialog) {
        preset = dialog.findChild<QLineEdit*>("txtName")->text();
        dialog.findChild<QLineEdit*>("txtName")->setText(QStringLiteral("Nursery"));
        dialog.findChild<QPushButton*>("cmdOK")->click();
      });
      shown.window.RenameComboRelationship();
      QCOMPARE(answers->Seen().at(0).title, QStringLiteral("Rename Combo Relationship"));
      QCOMPARE(preset, QStringLiteral("Spawning"));
    }
    QCOMPARE(selector->currentText(), QStringLiteral("Nursery"));

    {
      ModalAnswerer answers({});
      // The list is Habitat, Refuge, Nursery. Moving row 0 down gives Refuge, Habitat, Nursery,
      // while the selector keeps Nursery current.
      answers.SetAction([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("lstItems");
        list->setCurrentRow(0);
        dialog.findChild<QPushButton*>("cmdDown")->click();
        dialog.findChild<QPushButton*>("OKButton")->click();
      });
      shown.window.ReorderComboRelationships();
      QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Reorder Combo Relationships"));
    }
    QCOMPARE(shown.Project().ComboRelNames(), (std::vector<std::string>{"Refuge", "Habitat", "Nursery"}));
    QCOMPARE(selector->itemText(0), QStringLiteral("Refuge"));
    QCOMPARE(selector->currentText(), QStringLiteral("Nursery"));

    {
      // OK at the delete dialog and Cancel at the following warning, so Nursery must survive.
      ModalAnswerer answers({QStringLiteral("OK"), QStringLiteral("Cancel")});
      shown.window.DeleteComboRelationship();
      QCOMPARE(answers.Seen().size(), 2);
      QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Delete Combo Relationship"));
      QCOMPARE(answers.Seen().at(1).title, QStringLiteral("Warning"));
      QCOMPARE(answers.Seen().at(1).text,
               QStringLiteral("Deleting a combo relationship will also remove any spatial layers\r\nand layer "
                              "properties associated with this combo relationship.\r\nContinue with delete?"));
    }
    QVERIFY(shown.Project().ComboRelExists("Nursery"));
    {
      // OK to both modals deletes Nursery. Refuge, now first in the list, becomes current in both
      // the selector and the holder.
      ModalAnswerer answers({QStringLiteral("OK"), QStringLiteral("OK")});
      shown.window.DeleteComboRelationship();
    }
    QVERIFY(!shown.Project().ComboRelExists("Nursery"));
    QCOMPARE(selector->currentText(), QStringLiteral("Refuge"));
    QCOMPARE(shown.window.Holder().CurrentComboRel()->Name(), std::string("Refuge"));
  }

  void LayersBeyondTheRowsAreKept() {
    ComboWindow shown;
    AddCombo(shown.window, QStringLiteral("Habitat"));
    AddCombo(shown.window, QStringLiteral("Other"));
    // Habitat, not shown now, gets one layer more than the panel has rows.
    ProjComboRel& combo = *shown.Project().ComboRel("Habitat");
    // Adds kRows + 1 layers directly to the model, cycling names through Relationship(1) to
    // Relationship(8); i = 9 gives Relationship(2).
    for (int i = 0; i <= kRows; ++i) combo.AddNewConnectedLayer(shown.Relationship(1 + i % 8).toStdString(), "clip");
    const std::vector<StoredLayer> before = LayersOf(combo);
    // Showing Habitat fills every row. Storing on the tab change must then keep the layer that had
    // no row, since the comparison covers all kRows + 1.
    Child<QComboBox>(shown.window, "cboCombo")->setCurrentIndex(0);
    QCOMPARE(RowsShown(shown.window), kRows);
    shown.window.SelectTab(MainWindow::kPropertiesTab);
    QVERIFY(LayersOf(combo) == before);
  }
};

}  // namespace quor::ui

// Runs the ComboTest slots through the shared window-test entry point.
int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::ComboTest>(argc, argv); }
#include "combo_test.moc"
