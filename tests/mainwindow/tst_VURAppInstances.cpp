/*
 * Tests single-instance start-up with TVURAppInstances. The first start listens on a local socket
 * in a per-user folder. A later start turns its arguments into absolute paths, sends them as one
 * encoded message and exits. Most tests drive a separate probe program. It prints "first" when it
 * became the listening instance and "handed" when it passed its arguments on. It prints each
 * command line it receives joined by '|', and a start with "-quit" ends it. The tests cover
 * argument resolution, a socket left behind by a killed instance, folder and socket permissions,
 * message encoding, an oversized announced length, a handler that runs its own event loop, and a
 * stopped instance.
 */
#include "VURAppInstances.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// Reads the next line a probe prints, waiting up to 10 s.
QString NextLine(QProcess &probe)
{
    // Up to 100 waits of 100 ms each. If nothing arrives, the result is an empty string.
    for (int i = 0; i < 100 && !probe.canReadLine(); ++i)
        probe.waitForReadyRead(100);
    return QString::fromUtf8(probe.readLine()).trimmed();
}

} // namespace

class tst_VURAppInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void absoluteArguments();
    void secondStartHandsOver();
    void staleSocketIsReplaced();
    void socketIsTheUsersOnly();
    void messagesRoundTrip_data();
    void messagesRoundTrip();
    void oversizedMessageIsRefused();
    void handlerMayAskWhileThePeerLeaves();
    void busyInstanceIsNotDoubled();
    void foreignFolderIsNotUsed();
};

void tst_VURAppInstances::absoluteArguments()
{
    // AbsoluteArguments resolves relative names against the current folder and cleans them. Only
    // "-lang:" is kept unchanged.
    const QString here = QDir::currentPath();
    // Only the language option goes as it is: "-x.miz" is a file here.
    QCOMPARE(TVURAppInstances::AbsoluteArguments({QStringLiteral("a.miz"), QStringLiteral("-lang:plk"),
                                                  QStringLiteral("../x/./b.miz"), QStringLiteral("/abs/c.miz"),
                                                  QStringLiteral("-x.miz")}),
             QStringList({here + QStringLiteral("/a.miz"), QStringLiteral("-lang:plk"),
                          QDir::cleanPath(here + QStringLiteral("/../x/b.miz")), QStringLiteral("/abs/c.miz"),
                          here + QStringLiteral("/-x.miz")}));
}

void tst_VURAppInstances::secondStartHandsOver()
{
    QProcess first;
    first.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {});
    QVERIFY(first.waitForStarted());
    QCOMPARE(NextLine(first), QStringLiteral("first"));

    QTemporaryDir folder;
    QProcess second;
    second.setWorkingDirectory(folder.path());
    // A name with a blank, and a name with a national letter in a subfolder, are given relative to
    // the second start's folder. The first start must receive both as absolute paths.
    second.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("ring_1.miz"), QStringLiteral("sub dir/ż.miz")});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("handed"));
    QCOMPARE(NextLine(first), folder.path() + QStringLiteral("/ring_1.miz|") + folder.path() + QStringLiteral("/sub dir/ż.miz"));

    // A start without files hands over an empty command line.
    QProcess third;
    third.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {});
    QVERIFY(third.waitForFinished(10000));
    QCOMPARE(third.exitCode(), 0);
    // An empty command line still reaches the first start, which prints an empty line.
    QCOMPARE(NextLine(first), QString());

    QProcess quit;
    quit.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("-quit")});
    QVERIFY(quit.waitForFinished(10000));
    // The "-quit" start makes the first probe exit with code 0.
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
}

void tst_VURAppInstances::staleSocketIsReplaced()
{
    QProcess crashed;
    crashed.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {});
    QVERIFY(crashed.waitForStarted());
    QCOMPARE(NextLine(crashed), QStringLiteral("first"));
    ::kill(pid_t(crashed.processId()), SIGKILL);
    QVERIFY(crashed.waitForFinished(10000));
    QVERIFY(QFile::exists(TVURAppInstances::ServerName()));

    // The next start finds the old file with no server behind it and must become first anyway.
    QProcess next;
    next.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {});
    QVERIFY(next.waitForStarted());
    QCOMPARE(NextLine(next), QStringLiteral("first"));
    QProcess quit;
    quit.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("-quit")});
    QVERIFY(quit.waitForFinished(10000));
    QVERIFY(next.waitForFinished(10000));
}

void tst_VURAppInstances::socketIsTheUsersOnly()
{
    TVURAppInstances instances;
    // With no other instance running, an empty hand-over makes this object the listening one.
    QCOMPARE(instances.HandOver({}), TVURAppInstances::THandOver::First);
    QVERIFY(instances.IsListening());
    const QFileInfo socket(TVURAppInstances::ServerName());
    QVERIFY(socket.exists());
    // Neither group nor others may read or write the socket file.
    QVERIFY(!(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));
    QVERIFY(socket.absolutePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

void tst_VURAppInstances::messagesRoundTrip_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    // A list holding one empty string must not decode as an empty list.
    QTest::newRow("one empty") << QStringList({QString()});
    QTest::newRow("national letters and blanks") << QStringList({"/a b/żółw.miz", "-lang:plk", "/c\nd.miz"});
}

void tst_VURAppInstances::messagesRoundTrip()
{
    QFETCH(QStringList, arguments);
    const QByteArray message = TVURAppInstances::EncodeMessage(arguments);
    // EncodeMessage puts four bytes ahead of the payload. DecodeMessage is given only what follows
    // them.
    QCOMPARE(TVURAppInstances::DecodeMessage(message.mid(4)), arguments);
}

void tst_VURAppInstances::oversizedMessageIsRefused()
{
    TVURAppInstances instances;
    QStringList received;
    instances.SetOnCmdLineReceived([&received](const QStringList &arguments) { received = arguments; });
    QCOMPARE(instances.HandOver({}), TVURAppInstances::THandOver::First);
    // A short message that announces gigabytes: the connection is dropped
    // at once, nothing is allocated for it.
    QLocalSocket hostile;
    hostile.connectToServer(TVURAppInstances::ServerName());
    QVERIFY(hostile.waitForConnected(1000));
    // The four leading bytes announce far more than the 30 bytes that follow. The server must drop
    // the connection rather than wait for, or reserve, that much.
    QByteArray bogus("\xff\xff\xff\xf0", 4);
    bogus += QByteArray(30, 'a');
    hostile.write(bogus);
    hostile.flush();
    QTRY_COMPARE_WITH_TIMEOUT(hostile.state(), QLocalSocket::UnconnectedState, 5000);
    QVERIFY(received.isEmpty());

    // The instance still takes a proper later start.
    QProcess later;
    later.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("/x.miz")});
    QVERIFY(later.waitForStarted());
    // The handler runs only while events are processed, and QTRY processes them while it waits.
    QTRY_COMPARE_WITH_TIMEOUT(received, QStringList({"/x.miz"}), 10000);
    // Ended while the events ran: waitForFinished would find nothing to wait for.
    QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
    QCOMPARE(QString::fromUtf8(later.readAllStandardOutput()).trimmed(), QStringLiteral("handed"));
}

void tst_VURAppInstances::handlerMayAskWhileThePeerLeaves()
{
    // The running program asks a question; meanwhile the later start that
    // brought the files has ended and its connection is gone, and another
    // later start arrives. The question is never interrupted by a second one.
    TVURAppInstances instances;
    QList<QStringList> received;
    QProcess second;
    int depth = 0;
    int deepest = 0;
    // The handler keeps its own event loop running for 1.5 s, as a question dialog would. During
    // the first call it starts the second probe. depth counts how many handler calls are running
    // at once.
    instances.SetOnCmdLineReceived([&](const QStringList &arguments) {
        received.append(arguments);
        ++depth;
        deepest = qMax(deepest, depth);
        if (received.size() == 1)
            second.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("/b.miz")});
        QEventLoop question;
        QTimer::singleShot(1500, &question, &QEventLoop::quit);
        question.exec();
        --depth;
    });
    QCOMPARE(instances.HandOver({}), TVURAppInstances::THandOver::First);
    QProcess first;
    first.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("/a.miz")});
    QVERIFY(first.waitForStarted());
    // 15 s covers two 1.5 s waits plus the start of both probes.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(received, QList<QStringList>({{"/a.miz"}, {"/b.miz"}}));
    // The second command line waited for the first question to end.
    QCOMPARE(deepest, 1);
}

void tst_VURAppInstances::busyInstanceIsNotDoubled()
{
    QProcess running;
    running.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {});
    QVERIFY(running.waitForStarted());
    QCOMPARE(NextLine(running), QStringLiteral("first"));
    // Stopped, as a program waiting for a hung child is busy: a later start
    // waits for it, then gives up without becoming a second instance.
    ::kill(pid_t(running.processId()), SIGSTOP);
    TVURAppInstances later;
    QElapsedTimer clock;
    clock.start();
    // The later start waits its full 1500 ms timeout, less a 100 ms margin in the check, then
    // reports NoAnswer and must not start listening itself.
    QCOMPARE(later.HandOver({QStringLiteral("/a.miz")}, 1500), TVURAppInstances::THandOver::NoAnswer);
    QVERIFY(clock.elapsed() >= 1400);
    QVERIFY(!later.IsListening());
    ::kill(pid_t(running.processId()), SIGCONT);
    // Awake again, it takes what the next start brings.
    QProcess next;
    next.start(QStringLiteral(QUILL_INSTANCE_PROBE_PATH), {QStringLiteral("/b.miz")});
    QVERIFY(next.waitForFinished(15000));
    QCOMPARE(QString::fromUtf8(next.readAllStandardOutput()).trimmed(), QStringLiteral("handed"));
    QString line;
    // Once resumed, the probe may first print what it had queued while stopped, so up to three
    // lines are read looking for "/b.miz".
    for (int i = 0; i < 3 && line != QStringLiteral("/b.miz"); ++i)
        line = NextLine(running);
    QCOMPARE(line, QStringLiteral("/b.miz"));
    ::kill(pid_t(running.processId()), SIGKILL);
    running.waitForFinished(5000);
}

void tst_VURAppInstances::foreignFolderIsNotUsed()
{
    // Without a runtime folder the program makes its own; a folder others
    // may write to is not trusted.
    QTemporaryDir tmp;
    // Both variables are saved so that they can be put back at the end. Unsetting XDG_RUNTIME_DIR
    // makes the folder be taken from TMPDIR.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // The folder name the program would use in TMPDIR for this effective user id.
    const QString own = tmp.path() + QStringLiteral("/quill-miz-") + QString::number(::geteuid());
    QVERIFY(QDir().mkdir(own));
    // The pre-made folder is opened up to other users, so it must not be chosen.
    QVERIFY(QFile::setPermissions(own, QFile::Permissions(0x7777)));
    const QString folder = TVURAppInstances::InstanceFolder();
    QVERIFY2(folder != own, qPrintable(folder));
    // With the expected folder rejected, the result must be a different private folder that
    // exists, and not one directly under the temp path with this prefix.
    QVERIFY(!folder.startsWith(QDir::tempPath() + QStringLiteral("/quill-miz.")));
    QVERIFY(!folder.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
    // A private one of the user's own is used.
    QVERIFY(QDir(own).removeRecursively());
    // Once the foreign folder is gone, the program creates the folder at that path itself, and the
    // next check confirms it is private.
    QCOMPARE(TVURAppInstances::InstanceFolder(), own);
    QCOMPARE(QFileInfo(own).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
}

QTEST_MAIN(tst_VURAppInstances)
#include "tst_VURAppInstances.moc"
