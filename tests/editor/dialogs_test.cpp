// SPDX-License-Identifier: GPL-3.0-or-later
// The common dialogs, the command line and the recent-projects list, without a browser.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "editor/ui/about_box.h"
#include "editor/ui/command_line.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/recent_projects.h"
#include "editor/ui/reorder_dialog.h"
#include "editor/ui/splash_window.h"

namespace quor::ui {

// Exercises the dialogs and helpers that work apart from the main window: start-request parsing,
// the recent-projects list, button caption codes, the custom message box, the name, rename, delete
// and reorder dialogs, the about box and the splash window. Data-driven slots pair a _data
// function that adds rows with a test that fetches them. RecentProjects reads and writes the
// QSettings group "Settings" with keys MRUfile1, MRUfile2 and so on. For that reason the
// recent-projects tests first rewrite that group with WriteRecentKeys, so each begins from known
// keys. The dialogs are driven by clicking or typing into child widgets found by object name.
class DialogsTest : public QObject {
  Q_OBJECT

 private:
  // Clears the whole "Settings" group, then writes each map entry as MRUfile<key>; for example {3,
  // "c"} becomes MRUfile3 = "c".
  static void WriteRecentKeys(const QMap<int, QString>& keys) {
    QSettings settings(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor"));
    settings.remove(QStringLiteral("Settings"));
    settings.beginGroup(QStringLiteral("Settings"));
    for (auto it = keys.begin(); it != keys.end(); ++it)
      settings.setValue(QStringLiteral("MRUfile%1").arg(it.key()), it.value());
  }

  // Returns the key names in the group sorted, so comparisons do not depend on the order QSettings
  // lists them in.
  static QStringList StoredRecentKeys() {
    QSettings settings(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor"));
    settings.beginGroup(QStringLiteral("Settings"));
    QStringList keys = settings.childKeys();
    keys.sort();
    return keys;
  }

 private slots:
  // Arguments are joined with a space and trimmed, and one quote is removed from each end. The
  // input ""a.quor"" therefore keeps its inner quotes as "a.quor".
  void StripsOneQuoteAtEachEnd_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("project");
    QTest::newRow("quoted path with a space") << QStringList{"\"/data/my project.quor\""} << "/data/my project.quor";
    QTest::newRow("split by the shell") << QStringList{"/data/my", "project.quor"} << "/data/my project.quor";
    QTest::newRow("padded") << QStringList{"  /data/a.quor  "} << "/data/a.quor";
    QTest::newRow("only one quote at each end goes") << QStringList{"\"\"a.quor\"\""} << "\"a.quor\"";
    QTest::newRow("leading quote only") << QStringList{"\"a.quor"} << "a.quor";
    QTest::newRow("none") << QStringList{} << "";
  }
  void StripsOneQuoteAtEachEnd() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, project);
    QCOMPARE(ReadStartRequest(arguments, false).project, project);
  }

  // Adding a name already in the list moves it to the front instead of duplicating it. Once five
  // entries are held, adding "f" drops the oldest, "a".
  void KeepsRecentProjectsNewestFirstWithoutDuplicates() {
    WriteRecentKeys({});
    RecentProjects recent;
    recent.Load();
    for (const char* file : {"a", "b", "c", "d", "e"}) recent.Add(file);
    QCOMPARE(recent.Entries(), (QStringList{"e", "d", "c", "b", "a"}));
    recent.Add("e");
    QCOMPARE(recent.Entries(), (QStringList{"e", "d", "c", "b", "a"}));
    recent.Add("c");
    QCOMPARE(recent.Entries(), (QStringList{"c", "e", "d", "b", "a"}));
    recent.Add("f");
    QCOMPARE(recent.Entries(), (QStringList{"f", "c", "e", "d", "b"}));
    // A second instance loading after Save must read the same list in the same order.
    recent.Save();
    RecentProjects reread;
    reread.Load();
    QCOMPARE(reread.Entries(), recent.Entries());
  }

  // Loading stops at the first missing key number. With keys 1 and 3 only "one.quor" loads, and
  // with no key 1 nothing loads.
  void LoadsRecentProjectsUpToTheFirstGap_data() {
    QTest::addColumn<QStringList>("keys");  // key number = position + 1; an empty text is an empty key
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("keys 1 and 3") << QStringList{"one.quor", "", "three.quor"} << QStringList{"one.quor"};
    QTest::newRow("no key 1") << QStringList{"", "two.quor"} << QStringList{};
    QTest::newRow("all five") << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1", "2", "3", "4", "5"};
  }
  void LoadsRecentProjectsUpToTheFirstGap() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, loaded);
    QMap<int, QString> written;
    for (int i = 0; i < keys.size(); ++i) {
      // An empty text writes no key, which leaves the gap.
      if (!keys.at(i).isEmpty()) written.insert(i + 1, keys.at(i));
    }
    WriteRecentKeys(written);
    RecentProjects recent;
    recent.Load();
    QCOMPARE(recent.Entries(), loaded);
  }

  // Keys 1, 2, 3 and 5 load as a, b, c because key 4 is missing. With b removed, two entries
  // remain, so Save must write MRUfile1 and MRUfile2 and delete MRUfile3 and MRUfile5.
  void SavingDeletesTheKeysAboveTheCount() {
    WriteRecentKeys({{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}});
    RecentProjects recent;
    recent.Load();
    recent.Remove("b");
    recent.Save();
    QCOMPARE(StoredRecentKeys(), (QStringList{"MRUfile1", "MRUfile2"}));
  }

  // Codes 0 to 5 each have their own captions; code 6 gives the same single "Ok" as code 0.
  void GivesEachButtonsCodeItsCaptions_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("0") << 0 << QStringList{"Ok"};
    QTest::newRow("1") << 1 << QStringList{"Ok", "Cancel"};
    QTest::newRow("2") << 2 << QStringList{"Abort", "Retry", "Ignore"};
    QTest::newRow("3") << 3 << QStringList{"Yes", "No", "Cancel"};
    QTest::newRow("4") << 4 << QStringList{"Yes", "No"};
    QTest::newRow("5") << 5 << QStringList{"Retry", "Cancel"};
    QTest::newRow("6") << 6 << QStringList{"Ok"};
  }
  void GivesEachButtonsCodeItsCaptions() {
    QFETCH(int, code);
    QFETCH(QStringList, captions);
    QCOMPARE(ButtonCaptions(code), captions);
  }

  // Result is the position of the pressed button counting from 1, so "Later" on btnAction3 gives
  // 3. Closing the box without a button gives 0, and an empty fourth argument leaves the title
  // "Tolv-Quor".
  void MessageBoxAnswersThePressedButtonOrZero() {
    CustomMessageBox pressed(nullptr, "Go on?", {"Save", "Cancel", "Later"}, "", MessageIcon::Question);
    QCOMPARE(pressed.windowTitle(), QStringLiteral("Tolv-Quor"));
    QCOMPARE(pressed.findChild<QLabel*>("lblMsg")->text(), QStringLiteral("Go on?"));
    pressed.findChild<QCheckBox*>("chkDontAsk")->setChecked(true);
    pressed.findChild<QPushButton*>("btnAction3")->click();
    QCOMPARE(pressed.Result(), 3);
    QVERIFY(pressed.DontAskAgain());

    CustomMessageBox closed(nullptr, "Go on?", ButtonCaptions(4), "Question", MessageIcon::Question);
    closed.show();
    closed.close();
    QCOMPARE(closed.Result(), 0);
  }

  // The "all ten" row places the ten dropped characters between x and y. Non-ASCII letters and & <
  // > ; stay.
  void NameBoxesDropTheTenCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("slash between two letters") << "a/b"
                                               << "ab";
    QTest::newRow("all ten") << "x\"#%',/?@\\`y"
                             << "xy";
    QTest::newRow("others stay") << "Spring pulse (ÅÄ) & <low> ; 1.5"
                                 << "Spring pulse (ÅÄ) & <low> ; 1.5";
  }
  void NameBoxesDropTheTenCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    AddNameDialog add(nullptr, "Add Relationship", "");
    auto* name = add.findChild<QLineEdit*>("txtName");
    // Typed with key clicks rather than setText, so the filtering that applies while typing is
    // what gets checked.
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), kept);
    RenameDialog rename(nullptr, "", {"old"});
    auto* new_name = rename.findChild<QLineEdit*>("txtName");
    new_name->setFocus();
    QTest::keyClicks(new_name, typed);
    QCOMPARE(new_name->text(), kept);
  }

  // The preset text starts selected and OK returns it. Cancel leaves NewName empty even when a
  // preset was given.
  void AddPresetsAndSelectsTheNameAndCancelLeavesItEmpty() {
    AddNameDialog add(nullptr, "Add", "New relationship");
    auto* name = add.findChild<QLineEdit*>("txtName");
    QCOMPARE(name->selectedText(), QStringLiteral("New relationship"));
    add.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(add.NewName(), QStringLiteral("New relationship"));
    AddNameDialog cancelled(nullptr, "Add", "x");
    cancelled.findChild<QPushButton*>("cmdCancel")->click();
    QVERIFY(cancelled.NewName().isEmpty());
  }

  // Choosing an existing name copies it into the text field. Index is that name's position in the
  // list, here 1 for "beta".
  void RenameCopiesTheChosenNameAndReportsItsPosition() {
    RenameDialog rename(nullptr, "Rename Relationship", {"alpha", "beta", "gamma"});
    QCOMPARE(rename.windowTitle(), QStringLiteral("Rename Relationship"));
    rename.findChild<QComboBox*>("cboExisting")->setCurrentIndex(1);
    auto* name = rename.findChild<QLineEdit*>("txtName");
    QCOMPARE(name->text(), QStringLiteral("beta"));
    name->setText("delta");
    rename.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(rename.NewName(), QStringLiteral("delta"));
    QCOMPARE(rename.OldName(), QStringLiteral("beta"));
    QCOMPARE(rename.Index(), 1);
  }

  // An empty title falls back to "Delete". The question dialog reports "Cancel" until OK is
  // clicked.
  void DeleteDialogsAnswerTheirChoice() {
    DeleteDialog remove(nullptr, "", {"one", "two"});
    QCOMPARE(remove.windowTitle(), QStringLiteral("Delete"));
    remove.findChild<QComboBox*>("cboName")->setCurrentIndex(1);
    remove.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(remove.DeleteName(), QStringLiteral("two"));

    DeleteRelationshipDialog question(nullptr, "Delete Combo Relationship 'x'?", "");
    QCOMPARE(question.Button(), QStringLiteral("Cancel"));
    question.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(question.Button(), QStringLiteral("OK"));
  }

  // Up on the first row and Down on the last leave the order unchanged, and the selection follows
  // the moved item.
  void ReorderMovesWithinTheEnds_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("still_selected");
    QTest::newRow("first up") << 0 << "cmdUp" << QStringList{"a", "b", "c"} << 0;
    QTest::newRow("last down") << 2 << "cmdDown" << QStringList{"a", "b", "c"} << 2;
    QTest::newRow("middle up") << 1 << "cmdUp" << QStringList{"b", "a", "c"} << 0;
    QTest::newRow("first down") << 0 << "cmdDown" << QStringList{"b", "a", "c"} << 1;
  }
  void ReorderMovesWithinTheEnds() {
    QFETCH(int, selected);
    QFETCH(QString, button);
    QFETCH(QStringList, order);
    QFETCH(int, still_selected);
    ReorderDialog reorder(nullptr, "", {"a", "b", "c"});
    // An empty title gives "Reorder Flow Regimes".
    QCOMPARE(reorder.windowTitle(), QStringLiteral("Reorder Flow Regimes"));
    auto* list = reorder.findChild<QListWidget*>("lstItems");
    list->setCurrentRow(selected);
    reorder.findChild<QPushButton*>(button)->click();
    QCOMPARE(list->currentRow(), still_selected);
    reorder.findChild<QPushButton*>("OKButton")->click();
    QVERIFY(reorder.Items().has_value());
    QCOMPARE(*reorder.Items(), order);

    // Cancel yields no list at all, which differs from an empty list.
    ReorderDialog cancelled(nullptr, "", {"a", "b"});
    cancelled.findChild<QPushButton*>("CancelButton")->click();
    QVERIFY(!cancelled.Items().has_value());
  }

  // The revision is zero-padded to three digits, and a longer revision such as 1234 is not cut.
  void AboutShowsTheRevisionInThreeDigits_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Version 2.5.000";
    QTest::newRow("7") << 7 << "Version 2.5.007";
    QTest::newRow("1234") << 1234 << "Version 2.5.1234";
  }
  void AboutShowsTheRevisionInThreeDigits() {
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(VersionLabelText(2, 5, revision), text);
    AboutBox about(nullptr);
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tolv-Quor"));
  }

  // The splash is created with new and never deleted here. The QPointer turning null shows that
  // the window destroyed itself after CloseSoon shortened its timer, or after a key press.
  void SplashClosesSoonOrAtAnyKey() {
    auto* splash = new SplashWindow;
    QPointer<SplashWindow> watched(splash);
    splash->show();
    QCOMPARE(splash->RemainingInterval(), SplashWindow::kShowMilliseconds);
    QVERIFY(!splash->findChild<QLabel*>("lblExplain")->text().contains('/'));
    splash->CloseSoon();
    QCOMPARE(splash->RemainingInterval(), SplashWindow::kCloseSoonMilliseconds);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 3000);

    auto* keyed = new SplashWindow;
    QPointer<SplashWindow> watched_keyed(keyed);
    keyed->show();
    QTest::keyClick(keyed, Qt::Key_Space);
    QTRY_VERIFY(watched_keyed.isNull());
  }
};

}  // namespace quor::ui

// Creates the application and runs every DialogsTest slot.
QTEST_MAIN(quor::ui::DialogsTest)
#include "dialogs_test.moc"
