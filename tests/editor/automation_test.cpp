// SPDX-License-Identifier: GPL-3.0-or-later
// "quor --automation" on a private session bus, driven as a host drives it: members, events and errors.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "engine/core/dates.h"
#include "tests/editor/scratch_project.h"

namespace quor::ui {

namespace {

// The bus name, object path and interface under which the started editor is reached. The proxy and
// the three signal subscriptions are all built from these same three values.
const QString kService = QStringLiteral("org.quor.Editor");
const QString kPath = QStringLiteral("/Quor");
const QString kInterface = QStringLiteral("org.quor.Editor.Quor");

}  // namespace

// Collects the events of the service.
class EventLog : public QObject {
  Q_OBJECT

 public:
  // Every StatusMessage text in arrival order. Tests compare it as a whole list, so init clears it
  // before each server starts.
  QStringList messages;
  QList<double> progress;
  // The number of ComputeComplete signals received; WaitForCompletion waits for it to leave zero.
  int completed = 0;

 public slots:
  void OnStatusMessage(const QString& message, bool /*flash*/) { messages.append(message); }
  void OnComputeStatus(double percent) { progress.append(percent); }
  void OnComputeComplete() { ++completed; }
};

// QtTest runs each private slot as a test, calling init before it and cleanup after it. Every test
// therefore talks to a freshly started server and a fresh event log.
class AutomationTest : public QObject {
  Q_OBJECT

 private:
  QProcess server_;
  EventLog events_;
  // Built only once the service name is on the bus. cleanup resets it before the server is
  // stopped.
  std::unique_ptr<QDBusInterface> quor_;

  void StartServer() {
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    // QUOR_EDITOR names the program started. ForwardedChannels (set above) sends the server's own
    // output to this test's terminal.
    server_.start(QStringLiteral(QUOR_EDITOR), {QStringLiteral("--automation")});
    QVERIFY(server_.waitForStarted());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // A started process is not yet a registered service. This polls the bus for up to 30 s so that
    // the proxy is never built before the name exists.
    QVERIFY(QTest::qWaitFor([bus] { return bus->isServiceRegistered(kService).value(); }, 30000));
    quor_ = std::make_unique<QDBusInterface>(kService, kPath, kInterface);
    // Blocking calls are allowed a minute, since the calls below open projects and start
    // computations.
    quor_->setTimeout(60000);
    QVERIFY(quor_->isValid());
  }

  // Blocks until the reply arrives. When the reply is an error, the failure carries the member
  // name and the server's error text. QVERIFY2 returns only from this helper, so the calling test
  // carries on after recording it.
  void Call(const QString& member, const QList<QVariant>& arguments = {}) {
    const QDBusMessage reply = quor_->callWithArgumentList(QDBus::Block, member, arguments);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(member + ": " + reply.errorMessage()));
  }

  // True once at least one ComputeComplete has arrived, polled for up to 120 s.
  bool WaitForCompletion() {
    return QTest::qWaitFor([this] { return events_.completed > 0; }, 120000);
  }

 private slots:
  void initTestCase() {
    // Lets the list of string lists passed to displayOutput_NIMBOPLAN be marshalled over the bus.
    qDBusRegisterMetaType<QList<QStringList>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    // The subscriptions are made once, before any server runs, on the shared session connection.
    // The servers started later for each test report into the same events_.
    QVERIFY(bus.connect(kService, kPath, kInterface, "StatusMessage", &events_, SLOT(OnStatusMessage(QString, bool))));
    QVERIFY(bus.connect(kService, kPath, kInterface, "ComputeStatus", &events_, SLOT(OnComputeStatus(double))));
    QVERIFY(bus.connect(kService, kPath, kInterface, "ComputeComplete", &events_, SLOT(OnComputeComplete())));
  }

  // The log is cleared before the server starts, so that no event from an earlier test's server is
  // counted.
  void init() {
    events_.messages.clear();
    events_.progress.clear();
    events_.completed = 0;
    StartServer();
  }

  // The proxy goes first. Then the server is asked to terminate and is killed if it is still
  // running after 10 s. A server that already quit, as in QuitsWhenItsCallerLeavesTheBus, is left
  // alone.
  void cleanup() {
    quor_.reset();
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(10000)) server_.kill();
      server_.waitForFinished();
    }
  }

  // Each member is called with no project open; Compute takes its single bool argument.
  void MembersThatNeedAProjectSayThereIsNone_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("SaveProject") << "SaveProject" << QVariantList{};
    QTest::newRow("Compute") << "Compute" << QVariantList{true};
    QTest::newRow("cancelCompute") << "cancelCompute" << QVariantList{};
    QTest::newRow("displayApplication") << "displayApplication" << QVariantList{};
    QTest::newRow("editAlternative") << "editAlternative" << QVariantList{};
  }
  void MembersThatNeedAProjectSayThereIsNone() {
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    Call(member, arguments);
    // The message comes as a signal after the call's reply, so QTRY_COMPARE polls. The list must
    // hold exactly this one message.
    QTRY_COMPARE(events_.messages, QStringList{QStringLiteral("Error: No project loaded.")});
  }

  void WrongArgumentsAndUnreadableProjectsAreDBusErrors() {
    // An int where a path string is expected is refused as a bus error. A missing project file
    // must come back as the service's own named error.
    const QDBusMessage wrong_type = quor_->call(QStringLiteral("openProject"), 42);
    QCOMPARE(wrong_type.type(), QDBusMessage::ErrorMessage);
    const QDBusMessage missing = quor_->call(QStringLiteral("openProject"), QStringLiteral("/no/such/project.quor"));
    QCOMPARE(missing.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(missing.errorName(), QStringLiteral("org.quor.Editor.Error"));
    // The server is still there and answers.
    const QDBusReply<QString> version = quor_->call(QStringLiteral("QuorVersion"));
    QVERIFY(version.isValid());
    QVERIFY(!version.value().isEmpty());
  }

  void ComputeReportsRisingProgressThenCompletes() {
    ScratchProject scratch;
    Call("openProject", {scratch.Project()});
    const QDBusReply<QString> name = quor_->call(QStringLiteral("GetProjectName"));
    QCOMPARE(name.value(), QStringLiteral("fixture"));
    Call("Compute", {true});
    QVERIFY(WaitForCompletion());
    QCOMPARE(events_.completed, 1);
    QVERIFY(!events_.progress.isEmpty());
    // Only the last value is pinned to 100. The loop below checks that each value from the second
    // up to the one before the last is no lower than its predecessor.
    QCOMPARE(events_.progress.last(), 100.0);
    for (qsizetype i = 1; i + 1 < events_.progress.size(); ++i) {
      QVERIFY(events_.progress.at(i) >= events_.progress.at(i - 1));
    }
    QVERIFY(events_.messages.contains(QStringLiteral("Completed")));
    // The results file is written into the scratch project's folder.
    QVERIFY(QFile::exists(scratch.File("quoroutput.xml")));
  }

  void PlanWithTwoRegimesComputesExactlyThose() {
    ScratchProject scratch;
    // Each regime row is a name, its file and two empty fields, as one QStringList.
    const QList<QStringList> regimes{{"Plan reference", scratch.File("ref.txt"), "", ""},
                                     {"Plan wetter", scratch.File("wetter.txt"), "", ""}};
    // The start goes over the bus as a day number, while the end goes as month/day/year text.
    const double start = DayNumber(2000, 10, 1);
    Call("displayOutput_NIMBOPLAN", {scratch.Folder(), QStringLiteral("fixture.quor"), start,
                                     QStringLiteral("9/30/2003"), QVariant::fromValue(regimes), true});
    QVERIFY(WaitForCompletion());
    QFile output(scratch.File("quoroutput.xml"));
    QVERIFY(output.open(QIODevice::ReadOnly));
    const QString results = QString::fromUtf8(output.readAll());
    QVERIFY(results.contains("Plan reference"));
    QVERIFY(results.contains("Plan wetter"));
    // A regime that was not listed, here "Drier", must be absent from the results.
    QVERIFY(!results.contains("Drier"));
    // The editor came up on its results: a second display asks whether to close it.
    QTRY_VERIFY(events_.messages.contains(QStringLiteral("QuorEditor Started")));
  }

  void CancelStopsTheComputeBeforeItCompletes() {
    ScratchProject scratch;
    Call("openProject", {scratch.Project()});
    Call("Compute", {true});
    // Cancel as soon as the evaluation reports its start; the server serves the call between steps.
    QVERIFY(QTest::qWaitFor([this] { return !events_.progress.isEmpty() || events_.completed > 0; }, 60000));
    // A compute that finished before the first progress event was seen leaves nothing to cancel,
    // so the test stops here.
    QVERIFY2(events_.completed == 0, "the compute completed before the cancel could be sent");
    Call("cancelCompute");
    QTRY_VERIFY(events_.messages.contains(QStringLiteral("Canceling Compute")));
    // After the cancel is acknowledged, one more second is given so that a late ComputeComplete
    // would still be counted.
    QTest::qWait(1000);
    QCOMPARE(events_.completed, 0);
    QVERIFY(!QFile::exists(scratch.File("quoroutput.xml")));
  }

  void QuitsWhenItsCallerLeavesTheBus() {
    QProcess host;
    // A separate gdbus process plays the host. It calls QuorVersion and exits, which takes its
    // connection off the bus.
    host.start(QStringLiteral("gdbus"), {"call", "--session", "--dest", kService, "--object-path", kPath, "--method",
                                         kInterface + QStringLiteral(".QuorVersion")});
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);
    // This test's own connection called nothing in this run of the server.
    QVERIFY(server_.waitForFinished(30000));
    // The server has to exit on its own, with code 0, within 30 s. cleanup then finds it not
    // running.
    QCOMPARE(server_.exitCode(), 0);
  }
};

}  // namespace quor::ui

// QTEST_GUILESS_MAIN gives an event loop without widgets. qWaitFor and QTRY_* spin that loop, and
// the D-Bus signals are delivered through it.
QTEST_GUILESS_MAIN(quor::ui::AutomationTest)
#include "automation_test.moc"
