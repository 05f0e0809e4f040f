/*
 * Checks the recovery store, which keeps editor texts as files. Format and Parse turn a record
 * into bytes and back, Write, List and Remove work on a folder of such files, and Folder names the
 * default place. Parse takes the id from its caller, and every test expects the parsed id to be
 * that argument.
 */
#include "VURRecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace VURRecoveryStore;

// Lets QTest carry a whole record in a data column.
Q_DECLARE_METATYPE(VURRecoveryStore::TVURRecord)

class tst_VURRecoveryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void notARecord_data();
    void notARecord();
    void folderIsPrivate();
    void listsOldestFirstAndRemoves();
};

void tst_VURRecoveryStore::roundTrip_data()
{
    QTest::addColumn<TVURRecord>("record");
    TVURRecord named;
    named.fileName = QStringLiteral("/home/a/ring_1.miz");
    named.text = "environ\r\nbegin\r\n";
    named.saved = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    QTest::newRow("named, CR LF") << named;
    TVURRecord untitled = named;
    untitled.fileName = QStringLiteral("BezNazwy 3");
    untitled.untitled = true;
    // The length is given so that the NUL byte stays in the text; the last line has no line end,
    // and that must survive too.
    untitled.text = QByteArray("a\0b\nline without end", 21);
    QTest::newRow("untitled, NUL bytes") << untitled;
    TVURRecord latin1 = named;
    latin1.fileName = QStringLiteral("/x/żółw \"quoted\".miz");
    latin1.encoding = QStringLiteral("latin1");
    latin1.byteOrderMark = true;
    latin1.text = QStringLiteral(":: Zażółć\n").toUtf8();
    QTest::newRow("latin1 with a mark, national letters") << latin1;
}

void tst_VURRecoveryStore::roundTrip()
{
    QFETCH(TVURRecord, record);
    // The record's id is left empty, so the expected id can only come from the argument to Parse.
    const std::optional<TVURRecord> parsed = Parse(Format(record), QStringLiteral("id"));
    QVERIFY(parsed);
    QCOMPARE(parsed->id, QStringLiteral("id"));
    QCOMPARE(parsed->fileName, record.fileName);
    QCOMPARE(parsed->untitled, record.untitled);
    QCOMPARE(parsed->encoding, record.encoding);
    QCOMPARE(parsed->byteOrderMark, record.byteOrderMark);
    QCOMPARE(parsed->saved, record.saved);
    QCOMPARE(parsed->text, record.text);
}

void tst_VURRecoveryStore::notARecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row must make Parse return no record: an empty or foreign file, a cut-off header, no
    // file name, or a body that is not JSON.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another file") << QByteArray("environ\nbegin\n");
    QTest::newRow("header cut off") << QByteArray("QUILL-MIZ RECOVERY 1\n{\"file\":");
    QTest::newRow("no file name") << QByteArray("QUILL-MIZ RECOVERY 1\n{}\ntext");
    QTest::newRow("not JSON") << QByteArray("QUILL-MIZ RECOVERY 1\n{{{\ntext");
}

void tst_VURRecoveryStore::notARecord()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!Parse(bytes, QStringLiteral("id")));
}

void tst_VURRecoveryStore::folderIsPrivate()
{
    // The default folder lies under XDG_STATE_HOME, which the test environment must set.
    QCOMPARE(Folder(), qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/quill-miz/recovery"));
    QTemporaryDir dir;
    // Nested folders that do not exist yet, so Write has to create them.
    const QString folder = dir.filePath(QStringLiteral("state/quill-miz/recovery"));
    TVURRecord record;
    record.id = QStringLiteral("one");
    record.fileName = QStringLiteral("/a.miz");
    Write(folder, record);
    // The User flags repeat the owner's for the current user and are masked out; what remains must
    // be exactly owner read, write and execute, with nothing for group or others.
    QCOMPARE(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_VURRecoveryStore::listsOldestFirstAndRemoves()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    for (int i = 0; i < 3; ++i) {
        TVURRecord record;
        record.id = QStringLiteral("r%1").arg(i);
        record.fileName = QStringLiteral("/a%1.miz").arg(i);
        // Each later record is saved one second earlier, so r2 is the oldest and must be listed
        // first.
        record.saved = QDateTime::fromMSecsSinceEpoch(1700000000000 - i * 1000, Qt::UTC);
        // Sizes of 1000, 2000 and 3000 bytes tell the records apart and show that List reads the
        // text as well.
        record.text = QByteArray(1000 * (i + 1), 'x');
        Write(folder, record);
    }
    // A file with the store's suffix that does not parse must be skipped, not listed.
    QFile stray(folder + QStringLiteral("/stray.recovery"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("not ours");
    stray.close();
    QList<TVURRecord> records = List(folder);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).id, QStringLiteral("r2"));
    QCOMPARE(records.at(2).id, QStringLiteral("r0"));
    QCOMPARE(records.at(0).text.size(), 3000);
    Remove(folder, QStringLiteral("r1"));
    records = List(folder);
    QCOMPARE(records.size(), 2);
    // A missing folder lists as empty rather than failing.
    QCOMPARE(List(dir.filePath(QStringLiteral("missing"))).size(), 0);
}

QTEST_GUILESS_MAIN(tst_VURRecoveryStore)
#include "tst_VURRecoveryStore.moc"
