// SPDX-License-Identifier: GPL-3.0-or-later
// The missing-data identifiers dialog against a project's list, and the file selector's reading of text
// record files' first and last dates.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/ui/file_selector.h"
#include "editor/ui/missing_data_dialog.h"
#include "engine/core/dates.h"
#include "engine/model/model_data.h"
#include "tests/editor/modal_answerer.h"

namespace quor::ui {

namespace {

// Types `text` into the next name dialog and presses OK; message boxes are answered OK.
ModalAnswerer* Typing(const QString& text) {
  // Checks two things: the missing-data identifiers dialog on a ModelData, and the file selector
  // with ReadTextFileDates on small files written to temporary folders. The identifiers list
  // changes only on Apply or Ok. Typing builds a heap ModalAnswerer that each caller owns through
  // a unique_ptr. Its action fills the name dialog's txtName and posts a click on cmdOK, and its
  // two OK answers cover a message box that may follow. Keys, Shown and Enabled read back the
  // document's identifier names, the dialog's label and its button states.
  auto* answers = new ModalAnswerer({"OK", "OK"});
  // The click is posted with a queued connection, so it is delivered from the event loop after
  // this action returns, not during it.
  answers->SetAction([text](QDialog& dialog) {
    if (auto* name = dialog.findChild<QLineEdit*>("txtName")) name->setText(text);
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("cmdOK"), &QAbstractButton::click, Qt::QueuedConnection);
  });
  return answers;
}

QStringList Keys(const ModelData& document) {
  QStringList keys;
  // Names come out in the order the identifiers list iterates them.
  for (const auto& entry : *document.MissingDataIdentifiers()) keys.append(QString::fromStdString(entry.first));
  return keys;
}

QString Shown(const MissingDataDialog& dialog) { return dialog.findChild<QLabel*>("lblMissingData")->text(); }

bool Enabled(const MissingDataDialog& dialog, const char* button) {
  return dialog.findChild<QPushButton*>(button)->isEnabled();
}

void WriteFile(const QString& pathname, const QByteArray& content) {
  QFile file(pathname);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}  // namespace

class MissingDataAndFileSelectorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the typed text, the expected message ("" when none) and the label afterwards,
  // whose entries are joined with ", ". For example, -901.0 is taken as a second entry and shown
  // as -901.
  void AddTakesNewNumbersOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-901 twice") << "-901"
                                << "A missing data identifier exists with this value."
                                << "-901";
    QTest::newRow("not a number") << "none"
                                  << "Missing data identifiers must be numeric. The value none will not be added."
                                  << "-901";
    QTest::newRow("the same number written otherwise") << "-901.0"
                                                       << ""
                                                       << "-901, -901";
    QTest::newRow("a new number") << "-999.5"
                                  << ""
                                  << "-901, -999.5";
  }

  void AddTakesNewNumbersOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ModelData document;
    document.MissingDataIdentifiers()->Add("-901", -901.0);
    MissingDataDialog dialog(nullptr, document);
    // With nothing changed yet, Apply and OK start disabled.
    QVERIFY(!Enabled(dialog, "cmdApply") && !Enabled(dialog, "cmdOK"));
    std::unique_ptr<ModalAnswerer> answers(Typing(typed));
    dialog.Add();
    // One modal is seen when the value is taken, the name dialog only. Two are seen when a message
    // box refuses it, and that message is the second one.
    QCOMPARE(answers->Seen().size(), message.isEmpty() ? 1 : 2);
    if (!message.isEmpty()) QCOMPARE(answers->Seen().at(1).text, message);
    QCOMPARE(Shown(dialog), shown);
    // Apply turns on only when something was added.
    QCOMPARE(Enabled(dialog, "cmdApply"), message.isEmpty());
    // Nothing reaches the project before Apply.
    QCOMPARE(Keys(document), QStringList({"-901"}));
  }

  void ApplyGivesTheProjectTheListAndCancelDropsIt() {
    ModelData document;
    document.MissingDataIdentifiers()->Add("-901", -901.0);
    {
      MissingDataDialog dialog(nullptr, document);
      std::unique_ptr<ModalAnswerer> answers(Typing("-999"));
      dialog.Add();
      // Rejecting the dialog drops the added -999, so the project keeps only -901.
      dialog.reject();
    }
    QCOMPARE(Keys(document), QStringList({"-901"}));

    MissingDataDialog dialog(nullptr, document);
    {
      // Delete is answered OK. Afterwards the label is empty and Delete and Rename are off, with
      // nothing left to act on.
      ModalAnswerer answers({"OK"});
      dialog.Delete();
    }
    QCOMPARE(Shown(dialog), QString());
    QVERIFY(!Enabled(dialog, "cmdDelete") && !Enabled(dialog, "cmdRename"));
    // Apply empties the project's list and turns itself off again.
    dialog.Apply();
    QVERIFY(document.MissingDataIdentifiers()->Empty());
    QVERIFY(!Enabled(dialog, "cmdApply"));
  }

  void ChangeReplacesAnIdentifierWithANewNumber() {
    ModelData document;
    document.MissingDataIdentifiers()->Add("-901", -901.0);
    document.MissingDataIdentifiers()->Add("-999", -999.0);
    MissingDataDialog dialog(nullptr, document);
    {
      std::unique_ptr<ModalAnswerer> answers(Typing("-999"));
      // Changing the selected identifier to a value already present is refused with the duplicate
      // message, the second modal seen.
      dialog.Change();
      QCOMPARE(answers->Seen().at(1).text, QStringLiteral("A missing data identifier exists with this value."));
    }
    {
      std::unique_ptr<ModalAnswerer> answers(Typing("9999"));
      // A fresh value replaces -901; Ok then writes the list, so the project holds -999 and 9999.
      dialog.Change();
    }
    dialog.Ok();
    QCOMPARE(Keys(document), QStringList({"-999", "9999"}));
  }

  void TheFirstFieldsOfTheFirstAndLastLinesAreTheDates_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("first");  // "" when the file has none: then `failure` is the message's end
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("failure");
    QTest::newRow("commas") << QByteArray("10/1/1990,5\n10/2/1990,6\n9/30/2000,7\n") << "10/1/1990"
                            << "9/30/2000"
                            << "";
    // With a tab in the line the tab separates fields, so 5,5 stays one value and 10/1/1990 is the
    // date.
    QTest::newRow("tabs win over commas") << QByteArray("10/1/1990\t5,5\n9/30/2000\t7\n") << "10/1/1990"
                                          << "9/30/2000"
                                          << "";
    // Leading blanks are skipped, an ISO date is read and trailing empty lines are ignored. The
    // date is compared in M/D/YYYY form, so 1990-10-01 becomes 10/1/1990.
    QTest::newRow("blanks and trailing empty lines")
        << QByteArray("  1990-10-01  5.0 1.2\n2000-09-30 7 1\n\n\n") << "10/1/1990"
        << "9/30/2000"
        << "";
    QTest::newRow("empty") << QByteArray() << ""
                           << ""
                           << "\"flows.txt\" is blank.  Select a different time series record file.";
    QTest::newRow("only blank lines") << QByteArray("\n \n") << ""
                                      << ""
                                      << "\"flows.txt\" is blank.  Select a different time series record file.";
    QTest::newRow("binary") << QByteArray("\x01\x00\x02\x7f", 4) << ""
                            << ""
                            << "\"flows.txt\" has no date at the start of its first or last line.  Select a "
                               "different time series record file.";
    // A header on the first line fails the file even though the last line starts with a date.
    QTest::newRow("header line") << QByteArray("date,flow\n9/30/2000,7\n") << ""
                                 << ""
                                 << "\"flows.txt\" has no date at the start of its first or last line.  Select a "
                                    "different time series record file.";
  }

  void TheFirstFieldsOfTheFirstAndLastLinesAreTheDates() {
    QFETCH(QByteArray, content);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    WriteFile(folder.filePath("flows.txt"), content);
    QString message;
    // Success must match an empty `failure`. On failure, the message is the fixed prefix followed
    // by the row's text, which quotes the file's base name.
    const std::optional<TextFileDates> dates = ReadTextFileDates(folder.filePath("flows.txt"), message);
    QCOMPARE(dates.has_value(), failure.isEmpty());
    if (dates) {
      QCOMPARE(QString::fromStdString(FormatShortDate(dates->first)), first);
      QCOMPARE(QString::fromStdString(FormatShortDate(dates->last)), last);
    } else {
      QCOMPARE(message, QStringLiteral("Time series record file ") + failure);
    }
  }

  void AnEmptyFileKeepsTheSelectorOpenUntilAnotherIsChosen() {
    QTemporaryDir folder;
    WriteFile(folder.filePath("empty.txt"), {});
    WriteFile(folder.filePath("flows.csv"), "10/1/1990,5\n9/30/2000,7\n");
    WriteFile(folder.filePath("other.rkv"), "x");
    pugi::xml_document document;
    const pugi::xml_node element = document.append_child("RKVinfo");
    // The filter lists empty.txt and flows.csv but not other.rkv, and OK stays off until a file is
    // chosen.
    FileSelector selector(nullptr, folder.path(), "*.txt *.csv", element);
    selector.show();
    auto* files = selector.findChild<QListWidget*>("File1");
    QCOMPARE(files->count(), 2);
    auto* ok = selector.findChild<QPushButton*>("OKButton");
    QVERIFY(!ok->isEnabled());
    // The name is given in capitals, yet the message names the listed empty.txt.
    selector.SetFileName("EMPTY.TXT");
    {
      ModalAnswerer answers({"OK"});
      selector.Ok();
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("Time series record file \"empty.txt\" is blank.  Select a "
                                                         "different time series record file."));
    }
    // The blank file is refused: OK goes off, the dialog is not accepted, and no name is kept.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(selector.result(), int{QDialog::Rejected});
    QCOMPARE(selector.FileName(), QString());
    // Clicking item 1, flows.csv, enables OK. Accepting then writes its first and last dates into
    // the RKVinfo element as starting and ending.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    QVERIFY(ok->isEnabled());
    selector.Ok();
    QCOMPARE(selector.result(), int{QDialog::Accepted});
    QCOMPARE(selector.FileName(), QStringLiteral("flows.csv"));
    QCOMPARE(QString(element.attribute("starting").value()), QStringLiteral("10/1/1990"));
    QCOMPARE(QString(element.attribute("ending").value()), QStringLiteral("9/30/2000"));
  }
};

}  // namespace quor::ui

int main(int argc, char** argv) {
  // The selector and dialog are widgets, so the slots run under a QApplication.
  QApplication application(argc, argv);
  quor::ui::MissingDataAndFileSelectorTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "missing_data_and_file_selector_test.moc"
