// SPDX-License-Identifier: GPL-3.0-or-later
// The store catalog browser on RKV files made here: the tree, the periods it finds, the stage question,
// its checks on OK, what it writes into the regime's element, Cancel while cataloguing, the files it
// cannot read, and stores it may only read (another writer's, a read-only file system).
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "editor/catalog/catalog_tree_model.h"
#include "editor/catalog/catalog_tree_widget.h"
#include "editor/ui/catalog_browser.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/read_only_folder.h"
#include "tests/editor/scratch_rkv.h"

namespace quor::ui {

namespace {

using catalog::CatalogTreeModel;

// Finds a label by its object name and returns its text.
QString Text(const CatalogBrowser& browser, const char* label) { return browser.findChild<QLabel*>(label)->text(); }

QString Status(const CatalogBrowser& browser) { return Text(browser, "lblStatus"); }

// Processes events for up to 30 s until the browser stops cataloguing. It returns false if the
// browser is still cataloguing then.
bool Catalogued(const CatalogBrowser& browser) {
  return QTest::qWaitFor([&browser] { return !browser.Cataloguing(); }, 30000);
}

// The status texts shown one after another while the browser catalogues.
QStringList CatalogueStatuses(const CatalogBrowser& browser) {
  // Each status is recorded once per change, so a status that repeats over several ticks appears
  // once. This loop has no time limit, and a browser that is not cataloguing gives an empty list.
  QStringList seen;
  while (browser.Cataloguing()) {
    QCoreApplication::processEvents();
    // The status is read after processEvents within the same pass. The last status set by the tick
    // that ends cataloguing is therefore still captured.
    if (seen.isEmpty() || seen.back() != Status(browser)) seen << Status(browser);
  }
  return seen;
}

QByteArray FileBytes(const QString& file) {
  QFile opened(file);
  // A file that cannot be opened reads as empty bytes.
  return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
}

// Nothing but the "RatingCurve" flag the element was made with.
bool Untouched(const pugi::xml_node element) {
  // True when the element has exactly one attribute and that attribute is RatingCurve. Its value
  // is not checked.
  return element.first_attribute() == element.attribute("RatingCurve") && !element.first_attribute().next_attribute();
}

// Makes the leaf of a series pathname the tree's current node and presses Select.
void SelectLeaf(CatalogBrowser& browser, const QString& series) {
  QAbstractItemModel* model = browser.Tree().Tree()->model();
  // Searches recursively from the first top-level row. It returns the first item whose series
  // pathname role equals series exactly, and takes at most one hit.
  const QModelIndexList found = model->match(model->index(0, 0), CatalogTreeModel::kSeriesPathnameRole, series, 1,
                                             Qt::MatchExactly | Qt::MatchRecursive);
  // When no leaf matches, the failure returns only from this helper, before Select is pressed.
  QVERIFY2(!found.isEmpty(), qPrintable(series));
  browser.Tree().Tree()->setCurrentIndex(found.front());
  // Select acts on the tree's current index, which is why the index is set first.
  browser.Select();
}

void ChooseOption(CatalogBrowser& browser, const char* option) {
  // Checking one radio button of the pair unchecks the other, which chooses the slot that the next
  // Select fills.
  browser.findChild<QRadioButton*>(option)->setChecked(true);
}

// An element asking for a stage series, not a rating curve.
pugi::xml_node StageElement(pugi::xml_document& document) {
  pugi::xml_node element = document.append_child("RKVinfo");
  element.append_attribute("RatingCurve").set_value("false");
  return element;
}

// Pathnames have the form /A/B/C/D/E/F/ with D empty. These two differ only in their C part.
const QString kFlow = QStringLiteral("/RIVER/GAUGE/FLOW-OBS//1DAY/OBS/");
const QString kStage = QStringLiteral("/RIVER/GAUGE/STAGE-OBS//1DAY/OBS/");

}  // namespace

// Each private slot is one test. main below runs them under a QApplication.
class CatalogBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  void RecordsDifferingOnlyInTheirDatesShareALeaf() {
    ScratchRkv store;
    // Ten series of one year each and one of two years: twelve records, eleven series.
    for (int series = 1; series <= 10; ++series)
      store.Write(QStringLiteral("/R/S%1/FLOW//1DAY/OBS/").arg(series), 1990, 1, 1, 365);
    store.Write(QStringLiteral("/R/LONG/FLOW//1DAY/OBS/"), 1990, 1, 1, 730);
    store.Close();
    pugi::xml_document document;
    CatalogBrowser browser(nullptr, StageElement(document), store.File());
    const QStringList statuses = CatalogueStatuses(browser);
    // The status counts records, not series.
    for (const char* count_shown : {"Found 12 pathnames", "Sorting 12 pathnames..."})
      QVERIFY2(statuses.contains(count_shown), qPrintable(statuses.join(" | ")));
    QCOMPARE(statuses.back(), QStringLiteral("Done"));
    const CatalogTreeModel& model = browser.Tree().Model();
    QCOMPARE(model.LeafCount(), 11);
    QCOMPARE(model.RecordCount(), std::size_t{12});
    const QStandardItem* root = model.item(0);
    // The root is named after the store file. Its first child groups by the E part "1DAY".
    QCOMPARE(root->text(), QStringLiteral("flows.rkv"));
    QCOMPARE(root->child(0)->text(), QStringLiteral("1DAY"));
    QCOMPARE(root->child(0)->data(CatalogTreeModel::kPartRole).toString(), QStringLiteral("E"));
    // The two records of the two-year series sit under one leaf.
    QCOMPARE(model.Leaf("/R/LONG/FLOW//1DAY/OBS/")->data(CatalogTreeModel::kRecordPathnamesRole).toStringList().size(),
             2);
  }

  void TheCorrespondingStageIsOfferedAndYesFillsBothLabels() {
    ScratchRkv store;
    // The flow runs from 1/1/1950 to 6/30/2000 and the stage from 3/15/1970 to 12/31/2010. The
    // shared period is the later start and the earlier end.
    store.Write(kFlow, 1950, 1, 1, ScratchRkv::DaysBetween(1950, 1, 1, 2000, 6, 30));
    store.Write(kStage, 1970, 3, 15, ScratchRkv::DaysBetween(1970, 3, 15, 2010, 12, 31));
    store.Close();
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    {
      // Answers each modal box in turn with the listed button and records what it showed. Here the
      // single Yes accepts the offered stage.
      ModalAnswerer answers({"Yes"});
      SelectLeaf(browser, kFlow);
      QCOMPARE(answers.Seen().size(), 1);
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("There is a corresponding stage pathname.  Use it?"));
    }
    QCOMPARE(Text(browser, "lblPathnameFlow"), kFlow);
    QCOMPARE(Text(browser, "lblPathnameStage"), kStage);
    QVERIFY(browser.findChild<QRadioButton*>("optFlow")->isChecked());
    QCOMPARE(browser.AnalysisVariable(), QStringLiteral("flow"));
    // The stage starts in the middle of a block and the flow ends in the middle of one.
    QCOMPARE(Text(browser, "lblDateFrom"), QStringLiteral("3/15/1970"));
    QCOMPARE(Text(browser, "lblDateTo"), QStringLiteral("6/30/2000"));

    // Ok splits both pathnames into part attributes. Of the stage's parts only the C part is
    // checked below, and the dates written are the shared period.
    browser.Ok();
    QCOMPARE(browser.result(), int{QDialog::Accepted});
    for (const auto& [name, value] :
         {std::pair{"ApartFlow", "RIVER"}, std::pair{"BpartFlow", "GAUGE"}, std::pair{"CpartFlow", "FLOW-OBS"},
          std::pair{"FpartFlow", "OBS"}, std::pair{"CpartStage", "STAGE-OBS"}, std::pair{"starting", "3/15/1970"},
          std::pair{"ending", "6/30/2000"}, std::pair{"RatingCurve", "false"}}) {
      QCOMPARE(QString(element.attribute(name).value()), QString(value));
    }
  }

  void NoAnswerLeavesTheStageOptionForAManualChoice() {
    ScratchRkv store;
    store.Write(kFlow, 1990, 1, 1, 365);
    store.Write(kStage, 1990, 1, 1, 365);
    store.Write(QStringLiteral("/RIVER/GAUGE/ELEV-OBS//1DAY/OBS/"), 1990, 1, 1, 365);
    store.Close();
    pugi::xml_document document;
    CatalogBrowser browser(nullptr, StageElement(document), store.File());
    QVERIFY(Catalogued(browser));
    {
      // With No, the stage slot keeps only the flow's E part and its option is checked for a
      // manual pick.
      ModalAnswerer answers({"No"});
      SelectLeaf(browser, kFlow);
    }
    QVERIFY(browser.findChild<QRadioButton*>("optStage")->isChecked());
    QCOMPARE(Text(browser, "lblPathnameStage"), QStringLiteral("/////1DAY//"));
    // The stage slot now takes ELEV-OBS. A C part other than STAGE-OBS turns the caption into
    // &Data2, and the flow option is checked again.
    SelectLeaf(browser, QStringLiteral("/RIVER/GAUGE/ELEV-OBS//1DAY/OBS/"));
    QCOMPARE(browser.findChild<QRadioButton*>("optStage")->text(), QStringLiteral("&Data2"));
    QVERIFY(browser.findChild<QRadioButton*>("optFlow")->isChecked());
  }

  void OkRefusesWhatCannotMakeAFlowRegime() {
    ScratchRkv store;
    store.Write(kFlow, 1950, 1, 1, ScratchRkv::DaysBetween(1950, 1, 1, 1960, 12, 31));
    // The flow ends in 1960 and the stage covers only 1970, so there is no overlap.
    store.Write(kStage, 1970, 1, 1, 365);
    store.Close();
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    {
      ModalAnswerer answers({"OK"});
      // Ok with nothing chosen shows a box and leaves the dialog open.
      browser.Ok();
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("Two pathnames must be selected.  Click OK to continue."));
    }
    {
      // Yes takes the offered stage. OK dismisses the warning that Ok shows next.
      ModalAnswerer answers({"Yes", "OK"});
      SelectLeaf(browser, kFlow);
      QCOMPARE(Text(browser, "lblDateFrom"), QStringLiteral("?"));
      browser.Ok();
      QCOMPARE(answers.Seen().at(1).title, QStringLiteral("Warning, No Concurrent Data"));
      QCOMPARE(answers.Seen().at(1).text,
               QStringLiteral("There are no concurrent data.  An Quor Flow Regime requires two time series with "
                              "some overlapping data.  Please revise your selections."));
    }
    // Both refused Oks leave the dialog's result rejected and the element without any part
    // written.
    QCOMPARE(browser.result(), int{QDialog::Rejected});
    QCOMPARE(QString(element.attribute("ApartFlow").value()), QString());
  }

  void AnHourlyFlowAsksBeforeItIsWritten() {
    const QString hourly = QStringLiteral("/RIVER/GAUGE/FLOW-OBS//1HOUR/OBS/");
    ScratchRkv store;
    // A month of hourly values, 24 × 31.
    store.Write(hourly, 1990, 1, 1, 24 * 31);
    store.Write(kStage, 1990, 1, 1, 365);
    store.Close();
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    SelectLeaf(browser, hourly);
    // No box is answered during these two selections: the stage is placed by choosing its slot
    // first.
    ChooseOption(browser, "optStage");
    SelectLeaf(browser, kStage);
    {
      // Cancel on the E part warning stops Ok before anything is written.
      ModalAnswerer answers({"Cancel"});
      browser.Ok();
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("Warning: you selected an E part other than 1DAY."));
    }
    QCOMPARE(QString(element.attribute("ApartFlow").value()), QString());
    // OK on the same warning goes on, writes the element and accepts.
    ModalAnswerer answers({"OK"});
    browser.Ok();
    QCOMPARE(browser.result(), int{QDialog::Accepted});
    QCOMPARE(QString(element.attribute("CpartFlow").value()), QStringLiteral("FLOW-OBS"));
  }

  void OpeningShowsTheElementsChoice_data() {
    QTest::addColumn<QString>("flow_c");
    QTest::addColumn<QString>("stage_c");
    QTest::addColumn<QString>("rating_curve");  // "-" for none
    QTest::addColumn<QString>("flow_caption");
    QTest::addColumn<QString>("stage_caption");
    QTest::addColumn<QString>("stage_label");
    QTest::newRow("flow and stage") << "FLOW-OBS"
                                    << "STAGE-OBS"
                                    << "false"
                                    << "&Flow"
                                    << "&Stage"
                                    << "/R/G/STAGE-OBS//1DAY/O/";
    QTest::newRow("other data") << "ELEV"
                                << "temp"
                                << "false"
                                << "&Data1"
                                << "&Data2"
                                << "/R/G/temp//1DAY/O/";
    // With no RatingCurve attribute, the rating curve box is checked. The stage label then has an
    // empty E part and an upper-cased C part.
    QTest::newRow("rating curve missing means one") << "FLOW"
                                                    << "rating"
                                                    << "-"
                                                    << "&Flow"
                                                    << "&Data2"
                                                    << "/R/G/RATING///O/";
    // An empty flag counts as a stage request. Empty C parts leave the label's C field empty while
    // E is still 1DAY.
    QTest::newRow("empty flag means stage") << ""
                                            << ""
                                            << ""
                                            << "&Flow"
                                            << "&Stage"
                                            << "/R/G///1DAY/O/";
  }

  void OpeningShowsTheElementsChoice() {
    QFETCH(QString, flow_c);
    QFETCH(QString, stage_c);
    QFETCH(QString, rating_curve);
    QFETCH(QString, flow_caption);
    QFETCH(QString, stage_caption);
    QFETCH(QString, stage_label);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("RKVinfo");
    // Only the A, B and F parts are set for both kinds, and no E part attribute is given. The 1DAY
    // in the labels is therefore supplied by the browser.
    for (const char* kind : {"Flow", "Stage"}) {
      element.append_attribute((std::string("Apart") + kind).c_str()).set_value("R");
      element.append_attribute((std::string("Bpart") + kind).c_str()).set_value("G");
      element.append_attribute((std::string("Fpart") + kind).c_str()).set_value("O");
    }
    if (!flow_c.isEmpty()) element.append_attribute("CpartFlow").set_value(flow_c.toUtf8().constData());
    if (!stage_c.isEmpty()) element.append_attribute("CpartStage").set_value(stage_c.toUtf8().constData());
    if (rating_curve != "-") element.append_attribute("RatingCurve").set_value(rating_curve.toUtf8().constData());
    element.append_attribute("starting").set_value("1/1/1990");
    // The store does not exist, so every shown value below comes from the element alone.
    CatalogBrowser browser(nullptr, element, QStringLiteral("/nonexistent/flows.rkv"));
    QCOMPARE(browser.findChild<QRadioButton*>("optFlow")->text(), flow_caption);
    QCOMPARE(browser.findChild<QRadioButton*>("optStage")->text(), stage_caption);
    QCOMPARE(Text(browser, "lblPathnameStage"), stage_label);
    QCOMPARE(browser.findChild<QCheckBox*>("chkRatingCurve")->isChecked(), rating_curve == "-");
    // The from date is taken from the element's "starting" attribute.
    QCOMPARE(Text(browser, "lblDateFrom"), QStringLiteral("1/1/1990"));
  }

  void CancelWhileCataloguingEndsAtTheNextTick() {
    ScratchRkv store;
    // One record per year: enough lines for the catalogue to be read over several ticks.
    store.Write(kFlow, 1900, 1, 1, ScratchRkv::DaysBetween(1900, 1, 1, 2199, 12, 31));
    store.Close();
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    browser.show();
    // One tick at a time, to stop inside the reading of the catalogue.
    for (int tick = 0; tick < 1000 && browser.CatalogState() != 2; ++tick) QCoreApplication::processEvents();
    QCOMPARE(browser.CatalogState(), 2);
    // Cancel during cataloguing does not close the dialog. It marks the state 99, and the next
    // tick ends cataloguing with state 0, no leaves kept and Refresh enabled.
    browser.Cancel();
    QCOMPARE(Status(browser), QStringLiteral("Cancelled"));
    QCOMPARE(browser.CatalogState(), 99);
    QVERIFY(browser.isVisible());
    QVERIFY(Catalogued(browser));
    QCOMPARE(browser.CatalogState(), 0);
    QCOMPARE(Status(browser), QStringLiteral("Cancelled"));
    QVERIFY(browser.Tree().Model().LeafCount() == 0);
    QVERIFY(browser.findChild<QPushButton*>("cmdRefresh")->isEnabled());

    // Refresh catalogues again; Cancel then closes without writing.
    browser.Refresh();
    QVERIFY(Catalogued(browser));
    QCOMPARE(browser.Tree().Model().LeafCount(), 1);
    // A second Refresh replaces the tree it built.
    browser.Refresh();
    QVERIFY(Catalogued(browser));
    QCOMPARE(browser.Tree().Model().rowCount(), 1);
    QCOMPARE(browser.Tree().Model().LeafCount(), 1);
    // Cancel with no cataloguing under way closes the dialog rejected, with the element left as it
    // was made.
    browser.Cancel();
    QVERIFY(!browser.isVisible());
    QCOMPARE(browser.result(), int{QDialog::Rejected});
    QVERIFY(Untouched(element));
  }

  void FilesThatCannotBeCataloguedAreReportedInTheStatus_data() {
    QTest::addColumn<QByteArray>("content");  // "-" for no file at all
    QTest::addColumn<QString>("status");      // followed by the file's name
    const QString cannot_open = QStringLiteral("Error 7101: Unable to open RKV file ");
    QTest::newRow("missing") << QByteArray("-") << cannot_open;
    // A text file and an empty file fail the same way as a missing one, at opening.
    QTest::newRow("not a store") << QByteArray("01/01/1990,5\n01/02/1990,6\n") << cannot_open;
    QTest::newRow("empty") << QByteArray() << cannot_open;
    // Opening checks the store's identity only; its pages fail when the catalog reads them.
    QTest::newRow("damaged store") << QByteArray("damaged")
                                   << QStringLiteral("Error 16404: RKV: unable to write the catalog, status 20 -- ");
  }

  void FilesThatCannotBeCataloguedAreReportedInTheStatus() {
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    ScratchRkv store;
    store.Write(kFlow, 1990, 1, 1, 365);
    store.Close();
    // Three ways to spoil the store: remove it, overwrite every byte after the first 100, or
    // replace its content.
    if (content == "-") {
      QVERIFY(QFile::remove(store.File()));
    } else if (content == "damaged") {
      // The store's header survives, its pages do not.
      QFile file(store.File());
      QVERIFY(file.open(QIODevice::ReadWrite));
      file.seek(100);
      // The header's first 100 bytes are kept and the rest is filled with one repeated byte.
      file.write(QByteArray(static_cast<int>(file.size()) - 100, '\x5a'));
    } else {
      QFile file(store.File());
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(content);
    }
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    // Only the start of the status is fixed: the message followed by the file's path.
    QVERIFY2(Status(browser).startsWith(status + store.File()), qPrintable(Status(browser)));
    // The browser neither creates a missing store nor removes a spoiled one.
    QCOMPARE(QFileInfo::exists(store.File()), content != "-");
    QCOMPARE(browser.Tree().Model().LeafCount(), 0);
    QCOMPARE(browser.CatalogState(), 0);
  }

  void AStoreGoneBeforeSelectIsReportedInTheStatus() {
    ScratchRkv store;
    store.Write(kFlow, 1990, 1, 1, 365);
    store.Close();
    pugi::xml_document document;
    CatalogBrowser browser(nullptr, StageElement(document), store.File());
    QVERIFY(Catalogued(browser));
    // The store is removed after cataloguing, so the failure shows only at Select.
    QVERIFY(QFile::remove(store.File()));
    SelectLeaf(browser, kFlow);
    QCOMPARE(Status(browser), QStringLiteral("Error 700: Unable to connect to ") + store.File() + " -- no such file");
    // The failed connect does not recreate the file.
    QVERIFY(!QFileInfo::exists(store.File()));
  }

  // Reading takes no write lock: a writer's open transaction neither stops the browser nor is disturbed
  // by it, and the browser sees what was committed.
  void AStoreAnotherWriterHoldsIsCataloguedAsCommitted() {
    ScratchRkv store;
    store.Write(kFlow, 1990, 1, 1, 365);
    store.Close();
    // The second writer opens the same store and holds a transaction open for the whole test.
    TolvRkvFile writer;
    QCOMPARE(writer.OpenStore(store.File().toStdString()), 0);
    QCOMPARE(writer.BeginTransaction(), 0);
    std::int32_t status = 0;
    // A stage series starting one minute, 1/1440 of a day, into 1/1/1990. It is written inside the
    // open transaction and not committed.
    writer.WriteRegularSeries(kStage.toStdString(), DayNumber(1990, 1, 1) + 1.0 / 1440.0, std::vector<float>(365, 2.0F),
                              "FEET", "INST-VAL", 0, status);
    QCOMPARE(status, 0);
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    QCOMPARE(Status(browser), QStringLiteral("Done"));
    // Only the committed flow is catalogued; the pending stage does not show.
    QCOMPARE(browser.Tree().Model().LeafCount(), 1);
    SelectLeaf(browser, kFlow);
    QCOMPARE(Status(browser), QStringLiteral("Done"));
    QCOMPARE(Text(browser, "lblPathnameFlow"), kFlow);
    browser.Cancel();
    QVERIFY(Untouched(element));
    // The commit still succeeds after the browser has read the store and closed.
    QCOMPARE(writer.CommitTransaction(), 0);
  }

  void AStoreOnAReadOnlyFileSystemIsReadAndLeftAsItWas() {
    ScratchRkv store;
    store.Write(kFlow, 1990, 1, 1, 365);
    store.Write(kStage, 1990, 1, 1, 365);
    store.Close();
    const QByteArray before = FileBytes(store.File());
    // When no read-only mount of the folder can be made, the test skips itself.
    ReadOnlyFolder read_only(store.Folder());
    if (!read_only.Mounted()) QSKIP("this system gives the test no mounts of its own");
    // Confirms that the folder really refuses writes before the browser opens the store.
    QVERIFY(!QFile(store.Folder() + "/written").open(QIODevice::WriteOnly));
    pugi::xml_document document;
    const pugi::xml_node element = StageElement(document);
    CatalogBrowser browser(nullptr, element, store.File());
    QVERIFY(Catalogued(browser));
    QCOMPARE(Status(browser), QStringLiteral("Done"));
    QCOMPARE(browser.Tree().Model().LeafCount(), 2);
    {
      ModalAnswerer answers({"Yes"});
      SelectLeaf(browser, kFlow);
    }
    QCOMPARE(Text(browser, "lblPathnameStage"), kStage);
    QCOMPARE(Text(browser, "lblDateFrom"), QStringLiteral("1/1/1990"));
    QCOMPARE(Text(browser, "lblDateTo"), QStringLiteral("12/31/1990"));
    browser.Cancel();
    QVERIFY(Untouched(element));
    // No extra file is left beside the store.
    QCOMPARE(QDir(store.Folder()).entryList(QDir::Files), QStringList(QStringLiteral("flows.rkv")));
    // The store's bytes are identical to the copy taken before the mount.
    QCOMPARE(FileBytes(store.File()), before);
  }
};

}  // namespace quor::ui

int main(int argc, char** argv) {
  // This runs before the application and the tests are made. The read-only test skips itself when
  // ReadOnlyFolder reports no mount.
  quor::ui::TakePrivateMounts();
  // A widget application, since the browser is a dialog that is shown and hidden.
  QApplication application(argc, argv);
  quor::ui::CatalogBrowserTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "catalog_browser_test.moc"
