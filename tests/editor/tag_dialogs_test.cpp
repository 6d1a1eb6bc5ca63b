// SPDX-License-Identifier: GPL-3.0-or-later
// The tag manager, the tag selector and the description dialog: what reaches the document and when.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <sstream>

#include "editor/ui/tag_description_dialog.h"
#include "editor/ui/tag_manager_dialog.h"
#include "editor/ui/tag_selector_dialog.h"
#include "engine/model/criterion.h"
#include "engine/model/geo_query_tag.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/model_data.h"
#include "engine/model/project_tag.h"
#include "tests/editor/modal_answerer.h"

namespace quor::ui {

namespace {

// Two project tags, "Wetland" (1) and "Channel" (2); one relationship using "Wetland" with a description.
std::shared_ptr<ModelData> TaggedDocument() {
  auto document = std::make_shared<ModelData>();
  ModelData::ProjectTagList tags;
  for (const auto& [name, id] : {std::pair{"Wetland", 1}, std::pair{"Channel", 2}}) {
    auto tag = std::make_shared<ProjectTag>();
    tag->SetName(name);
    tag->SetID(static_cast<std::int16_t>(id));
    tags.push_back(tag);
  }
  document->SetProjectTags(tags);
  // The next identifier follows the two tags, so the tags that tests add receive 3 and then 4.
  document->UpdateNextProjectTagID(3);
  std::shared_ptr<Criterion> relationship = document->AddNewCriterion();
  relationship->Initialize();
  relationship->SetCriterionName("Spring");
  auto tag = std::make_shared<GeoQueryTag>();
  tag->SetName("Wetland");
  tag->SetTagDescription("flooded meadows");
  GeoQueryTags used;
  used.Add(tag);
  // The relationship's own tags are separate from the project tags; this "Wetland" carries the
  // description the tests expect to survive.
  relationship->GeoQueryTagsUpdate(used);
  // Gives the document the GeoQuor node that CancelLeavesTheDocumentAlone prints before and after
  // its edits.
  document->GeoQuorData().CreateNew();
  return document;
}

// Project tags in their stored order as "name:id", for example "Wetland:1", "Channel:2".
QStringList Tags(const ModelData& document) {
  QStringList tags;
  for (const auto& tag : document.ProjectTags())
    tags.append(QStringLiteral("%1:%2").arg(tag->Name().c_str()).arg(tag->ID()));
  return tags;
}

// Tags of the relationship at index 1 as "name=description"; an empty description gives
// "Channel=".
QStringList UsedTags(const ModelData& document) {
  QStringList tags;
  for (const auto& tag : *document.CriterionByIndex(1)->GeoQueryTags()) {
    tags.append(QStringLiteral("%1=%2").arg(tag->Name().c_str(), tag->TagDescription().c_str()));
  }
  return tags;
}

// Builds an answer for a name dialog. When `existing` is given, as for a rename, it is picked in
// cboExisting first; the answer then types the new name and clicks OK.
std::function<void(QDialog&)> Named(const QString& name, const QString& existing = {}) {
  return [name, existing](QDialog& dialog) {
    if (!existing.isEmpty()) {
      auto* list = dialog.findChild<QComboBox*>("cboExisting");
      list->setCurrentIndex(list->findText(existing));
    }
    dialog.findChild<QLineEdit*>("txtName")->setText(name);
    dialog.findChild<QPushButton*>("cmdOK")->click();
  };
}

// Item texts in row order.
QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items.append(list.item(row)->text());
  return items;
}

}  // namespace

class TagDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The limit is eight selected tags. Add moves one tag: 7 + 1 is allowed, 8 + 1 is refused. Add
  // All moves every unselected tag: 7 + 2 = 9 is refused, 6 + 2 = 8 is allowed.
  void SelectorRefusesANinthTag_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("unselected");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("refused");
    QTest::newRow("eighth by Add") << 7 << 2 << false << false;
    QTest::newRow("ninth by Add") << 8 << 1 << false << true;
    QTest::newRow("Add All beyond eight") << 7 << 2 << true << true;
    QTest::newRow("Add All up to eight") << 6 << 2 << true << false;
  }
  void SelectorRefusesANinthTag() {
    QFETCH(int, selected);
    QFETCH(int, unselected);
    QFETCH(bool, all);
    QFETCH(bool, refused);
    QStringList chosen;
    QStringList others;
    for (int i = 0; i < selected; ++i) chosen.append(QStringLiteral("S%1").arg(i));
    for (int i = 0; i < unselected; ++i) others.append(QStringLiteral("U%1").arg(i));
    TagSelectorDialog dialog(nullptr, chosen, others);
    auto* unselected_list = dialog.findChild<QListWidget*>("lstTags");
    auto* selected_list = dialog.findChild<QListWidget*>("lstSelectedTags");
    // Add stays disabled until an unselected item is selected.
    QVERIFY(!dialog.findChild<QPushButton*>("cmdAdd")->isEnabled());
    unselected_list->item(0)->setSelected(true);
    QVERIFY(dialog.findChild<QPushButton*>("cmdAdd")->isEnabled());
    // Answers the refusal box with OK and records every modal window it sees.
    ModalAnswerer answers({QStringLiteral("OK")});
    dialog.findChild<QPushButton*>(all ? "cmdAddAll" : "cmdAdd")->click();
    QCOMPARE(answers.Seen().size(), refused ? 1 : 0);
    if (refused) {
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("You may not select more than eight tags."));
      // After a refusal, no tag moves and Apply stays disabled.
      QCOMPARE(Items(*selected_list), chosen);
      QVERIFY(!dialog.findChild<QPushButton*>("cmdApply")->isEnabled());
    } else {
      QCOMPARE(Items(*selected_list).mid(0, selected), chosen);
      // The added tags follow the old ones: Add gives 7 + 1, Add All gives 6 + 2.
      QCOMPARE(selected_list->count(), selected + (all ? unselected : 1));
      QVERIFY(dialog.findChild<QPushButton*>("cmdApply")->isEnabled());
    }
  }

  void SelectedTagsKeepTheirDescriptionsAndNewOnesStartEmpty() {
    auto document = TaggedDocument();
    TagManagerDialog manager(nullptr, *document);
    ModalAnswerer answers({});
    // Runs inside the modal selector: moves the first unselected tag, Channel, to the selected
    // list and confirms.
    answers.SetAction([](QDialog& selector) {
      auto* unselected = selector.findChild<QListWidget*>("lstTags");
      unselected->item(0)->setSelected(true);
      selector.findChild<QPushButton*>("cmdAdd")->click();
      selector.findChild<QPushButton*>("cmdOK")->click();
    });
    manager.SelectTags();
    // The table shows the new choice at once, but the document changes only on Apply, where
    // Channel arrives with an empty description and Wetland keeps its own.
    QCOMPARE(manager.findChild<QTableWidget*>("fgTags")->item(0, 1)->text(), QStringLiteral("Wetland, Channel"));
    QCOMPARE(UsedTags(*document), (QStringList{"Wetland=flooded meadows"}));
    manager.Apply();
    QCOMPARE(UsedTags(*document), (QStringList{"Wetland=flooded meadows", "Channel="}));
  }

  void RenameKeepsIdentifierPlaceAndDescriptions() {
    auto document = TaggedDocument();
    TagManagerDialog manager(nullptr, *document);
    {
      ModalAnswerer answers({});
      answers.SetAction(Named(QStringLiteral("Marsh"), QStringLiteral("Wetland")));
      manager.RenameTag();
    }
    // The label shows the rename at once; the document keeps identifier 1 and its place, and
    // changes only when OK is clicked.
    QCOMPARE(manager.findChild<QLabel*>("lblProjectTags")->text(), QStringLiteral("Marsh, Channel"));
    QCOMPARE(Tags(*document), (QStringList{"Wetland:1", "Channel:2"}));
    manager.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(Tags(*document), (QStringList{"Marsh:1", "Channel:2"}));
    QCOMPARE(UsedTags(*document), (QStringList{"Marsh=flooded meadows"}));
  }

  void CancelLeavesTheDocumentAlone() {
    auto document = TaggedDocument();
    // The GeoQuor XML is printed to a string first, so that a byte-for-byte comparison can be made
    // after Cancel.
    pugi::xml_node tree = document->GeoQuorData().GeoQuorNode();
    std::ostringstream before;
    tree.print(before);
    {
      TagManagerDialog manager(nullptr, *document);
      {
        ModalAnswerer answers({});
        answers.SetAction(Named(QStringLiteral("Floodplain")));
        manager.AddTag();
      }
      {
        ModalAnswerer answers({});
        answers.SetAction(Named(QStringLiteral("Marsh"), QStringLiteral("Wetland")));
        manager.RenameTag();
      }
      {
        // Deleting opens two modal windows: the name picker, handled by the action, and the
        // "Delete tags?" confirmation, answered OK.
        ModalAnswerer answers({QStringLiteral("OK")});
        answers.SetAction([](QDialog& dialog) {
          auto* names = dialog.findChild<QComboBox*>("cboName");
          names->setCurrentIndex(names->findText(QStringLiteral("Channel")));
          dialog.findChild<QPushButton*>("cmdOK")->click();
        });
        manager.DeleteTag();
        QCOMPARE(answers.Seen().size(), 2);
        QCOMPARE(answers.Seen().at(1).title, QStringLiteral("Delete tags?"));
      }
      // After add, rename and delete, the dialog holds Marsh and Floodplain; Cancel discards all
      // three edits, including the next identifier.
      QCOMPARE(manager.findChild<QLabel*>("lblProjectTags")->text(), QStringLiteral("Marsh, Floodplain"));
      manager.findChild<QPushButton*>("cmdCancel")->click();
    }
    QCOMPARE(Tags(*document), (QStringList{"Wetland:1", "Channel:2"}));
    QCOMPARE(UsedTags(*document), (QStringList{"Wetland=flooded meadows"}));
    QCOMPARE(document->GetNextProjectTagID(), 3);
    std::ostringstream after;
    document->GeoQuorData().GeoQuorNode().print(after);
    QCOMPARE(after.str(), before.str());
  }

  void AddedTagsTakeConsecutiveIdentifiers() {
    auto document = TaggedDocument();
    TagManagerDialog manager(nullptr, *document);
    {
      ModalAnswerer first({QStringLiteral("Yes")});
      int asked = 0;
      // A taken name is asked again.
      first.SetAction([&asked](QDialog& dialog) { Named(asked++ == 0 ? "Channel" : "Pool")(dialog); });
      manager.AddTag();
      QCOMPARE(asked, 2);
      QCOMPARE(first.Seen().at(1).text,
               QStringLiteral(" A tag exists with this name.  \r\nWould you like to enter a new name?"));
    }
    // Each Apply commits the tags added before it: Pool takes 3 and Riffle takes 4, which leaves 5
    // as the next identifier.
    manager.Apply();
    {
      ModalAnswerer second({});
      second.SetAction(Named(QStringLiteral("Riffle")));
      manager.AddTag();
    }
    manager.Apply();
    QCOMPARE(Tags(*document), (QStringList{"Wetland:1", "Channel:2", "Pool:3", "Riffle:4"}));
    QCOMPARE(document->GetNextProjectTagID(), 5);
  }

  void DescriptionDialogReturnsTheTextOrNothing() {
    // A fresh dialog for each button: OK returns the edited text, while Cancel returns an empty
    // string rather than the old text.
    for (const bool ok : {true, false}) {
      TagDescriptionDialog dialog(nullptr, QStringLiteral("Wetland"), QStringLiteral("old"));
      dialog.findChild<QPlainTextEdit*>("txtTagDescription")->setPlainText(QStringLiteral("new"));
      dialog.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
      QCOMPARE(dialog.Description(), ok ? QStringLiteral("new") : QString());
    }
  }
};

}  // namespace quor::ui

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Setting these names makes settings stored by the dialogs go under the test's own names.
  application.setOrganizationName(QStringLiteral("Tolv-Quor"));
  application.setApplicationName(QStringLiteral("quor-tests"));
  quor::ui::TagDialogsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tag_dialogs_test.moc"
