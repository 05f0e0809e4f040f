/*
 * Tests the VURTextFile read and write functions on files in a temporary directory. Raw bytes are
 * written with WriteBytes, then read back with ReadTextFile, Decode or ReadTextFileInPieces. The
 * result is compared with the original bytes or with the whole-file decoding. Detection between
 * UTF-8 and Latin-1, byte order marks and malformed UTF-8 are covered, and EncodeUtf8 and
 * FitsLatin1 must agree with Encode and Fits. The piece reader reports through a sink whose start
 * call announces the UTF-8 size and whose piece calls can stop the reading. Error messages are
 * checked in English after the language is set to "enu".
 */
#include "FileHelpers.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURTextFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace VURTextFile;

class tst_VURTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void latin1WithWiderText();
    void encodedFromUtf8_data();
    void encodedFromUtf8();
    void readInPieces_data();
    void readInPieces();
    void stoppedReading();
    void readErrorsInWords();
};

void tst_VURTextFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::newRow("UTF-8, LF") << QByteArray("begin\n  x in A;\n") << int(TVUREncoding::Utf8);
    QTest::newRow("CR LF") << QByteArray("begin\r\n  x in A;\r\n") << int(TVUREncoding::Utf8);
    // CR LF, LF and a lone CR in one file must come back byte for byte, so no line end is
    // rewritten on the way.
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << int(TVUREncoding::Utf8);
    QTest::newRow("national letters") << QByteArray(":: Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n") << int(TVUREncoding::Utf8);
    // These bytes are not valid UTF-8, so the file must be read as Latin1 and written back
    // unchanged.
    QTest::newRow("invalid UTF-8") << QByteArray(":: Za\xbf\xf3\xb3\xe6\n") << int(TVUREncoding::Latin1);
    // The length is given because the literal's NUL would otherwise end the array at one byte.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\n", 4) << int(TVUREncoding::Utf8);
    // An empty file counts as UTF-8.
    QTest::newRow("empty") << QByteArray() << int(TVUREncoding::Utf8);
}

void tst_VURTextFile::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.miz"));
    WriteBytes(name, bytes);
    const TVURTextContent content = ReadTextFile(name);
    QCOMPARE(int(content.encoding), encoding);
    // Writes with the encoding detected on reading. Equal bytes show that encoding and text
    // together keep everything.
    WriteTextFile(name, content.text, content.encoding);
    QCOMPARE(ReadBytes(name), bytes);
}

void tst_VURTextFile::latin1WithWiderText()
{
    // A letter Latin-1 cannot hold is not lost: the file becomes UTF-8.
    QCOMPARE(Encode(QStringLiteral("\u00e9\u0142"), TVUREncoding::Latin1), QByteArray("\xc3\xa9\xc5\x82"));
    // When every letter fits, Latin1 gives one byte per letter.
    QCOMPARE(Encode(QStringLiteral("\u00e9"), TVUREncoding::Latin1), QByteArray("\xe9"));
}

void tst_VURTextFile::encodedFromUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("begin\r\n  x in A;\n");
    // Takes in U+0000 and U+0080, the lowest code points of their ranges that Latin-1 still holds.
    QTest::newRow("Latin-1 letters") << QStringLiteral("Za\u00bf\u00f3\u00b3\u00e6 \u00ff\u0080\u0000.");
    // Letters past Latin-1, one of them outside the basic plane.
    QTest::newRow("wider letters") << QStringLiteral("\u00e9\u0142\u0100 \U0001F600");
}

void tst_VURTextFile::encodedFromUtf8()
{
    // A text saved from the control's UTF-8 bytes gets the bytes its
    // decoded form would.
    QFETCH(QString, text);
    for (const TVUREncoding encoding : {TVUREncoding::Utf8, TVUREncoding::Latin1}) {
        for (const bool mark : {false, true}) {
            // Each encoding is checked with and without a byte order mark.
            QCOMPARE(EncodeUtf8(text.toUtf8(), encoding, mark), Encode(text, encoding, mark));
            QCOMPARE(FitsLatin1(text.toUtf8()), Fits(text, TVUREncoding::Latin1));
        }
    }
}

void tst_VURTextFile::readInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ASCII") << QByteArray("begin\n  x in A;\n");
    QTest::newRow("national letters across pieces") << QByteArray(":: Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85\n");
    // Four-byte characters make pieces of 1, 4, 5 or 6 bytes fall inside a character.
    QTest::newRow("four-byte characters") << QByteArray("a\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "b\xf0\x9f\x98\x80");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf" "environ\n");
    QTest::newRow("byte order mark alone") << QByteArray("\xef\xbb\xbf");
    // Only the first two bytes of a UTF-8 mark, so the reader cannot treat them as a whole mark.
    QTest::newRow("two bytes of a mark") << QByteArray("\xef\xbb");
    QTest::newRow("Latin-1 at once") << QByteArray("\xbf\xf3\xb3\xe6 ok");
    // The bytes that break UTF-8 come late, after valid text that may already have been delivered
    // in pieces.
    QTest::newRow("Latin-1 after many pieces") << QByteArray("begin\n  x in A; \xc5\xbc y in B;\n:: Za\xbf\xf3\xb3\xe6\n");
    QTest::newRow("unfinished character at the end") << QByteArray("abcdef\xc5");
    QTest::newRow("lone continuation byte") << QByteArray("abc\x80" "def");
    QTest::newRow("overlong") << QByteArray("ab\xc0\x80");
    QTest::newRow("surrogate") << QByteArray("ab\xed\xa0\x80" "cd");
    QTest::newRow("Latin-1 mark bytes") << QByteArray("\xef\xbb\xbf\xff");
}

void tst_VURTextFile::readInPieces()
{
    // Whatever the size of the pieces, they make up the text the whole
    // file's reading gives, with its encoding and mark.
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.miz"));
    WriteBytes(name, bytes);
    const TVURTextContent whole = Decode(bytes);
    // Sizes of 1 to 11 split characters and the mark at many offsets, and kPieceBytes is the size
    // the reader uses itself.
    for (const qint64 pieceBytes : {1, 4, 5, 6, 7, 11, int(kPieceBytes)}) {
        QByteArray pieces;
        // Starting at -1 makes the final check fail unless start is called, even for an empty
        // file.
        qint64 announced = -1;
        qint64 lastRead = 0;
        TVURPieceSink sink;
        sink.start = [&](qint64 utf8Bytes) {
            // Everything gathered is cleared, so if start is called again the earlier pieces do
            // not count.
            pieces.clear();
            announced = utf8Bytes;
            lastRead = 0;
        };
        sink.piece = [&](QByteArrayView utf8, qint64 read, qint64 size) {
            // The bytes read must rise with each piece and never pass the size, which must be the
            // file's byte count. The lambda is needed because QVERIFY returns from the function
            // and piece must return bool.
            [&] { QVERIFY(read > lastRead && read <= size && size == bytes.size()); }();
            lastRead = read;
            // Each piece ends between characters.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)decoder.decode(utf8);
            // A piece that decodes with errors on its own would mean a character was split between
            // pieces.
            [&] { QVERIFY(!decoder.hasError()); }();
            pieces += utf8;
            return true;
        };
        const TVURPiecesRead read = ReadTextFileInPieces(name, sink, pieceBytes);
        QVERIFY(read.complete);
        QCOMPARE(int(read.encoding), int(whole.encoding));
        QCOMPARE(read.byteOrderMark, whole.byteOrderMark);
        // The joined pieces must be the UTF-8 of the decoded text. So the mark is not passed on,
        // and Latin-1 files arrive converted.
        QCOMPARE(pieces, whole.text.toUtf8());
        // start must announce the exact number of UTF-8 bytes the pieces add up to.
        QCOMPARE(announced, pieces.size());
    }
}

void tst_VURTextFile::stoppedReading()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.miz"));
    // Done once with ASCII and once with bytes that are not valid UTF-8.
    for (const QByteArray &bytes : {QByteArray(100, 'x'), QByteArray(100, '\xe9')}) {
        WriteBytes(name, bytes);
        int pieces = 0;
        const TVURPiecesRead read = ReadTextFileInPieces(
            name, {[](qint64) {}, [&pieces](QByteArrayView, qint64, qint64) { return ++pieces < 3; }}, 10);
        QVERIFY(!read.complete);
        // Exactly three pieces: after a false answer, no further piece is delivered.
        QCOMPARE(pieces, 3);
    }
}

void tst_VURTextFile::readErrorsInWords()
{
    // Sets an empty override list, then "enu", so the messages come in the wording compared below.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QTemporaryDir dir;
    try {
        ReadTextFile(dir.filePath(QStringLiteral("missing.miz")));
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("File not found."));
    }
    // A named pipe in an article's place is refused, not waited on.
    const QString pipe = dir.filePath(QStringLiteral("pipe.miz"));
    // mkfifo returns 0 once the named pipe is made.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const bool inPieces : {false, true}) {
        try {
            if (inPieces)
                ReadTextFileInPieces(pipe, {});
            else
                ReadTextFile(pipe);
            QFAIL("a pipe was read");
        } catch (const EVURException &error) {
            QCOMPARE(error.Message(), QStringLiteral("It is not a regular file."));
        }
    }
    try {
        ReadTextFileInPieces(dir.filePath(QStringLiteral("missing.miz")), {});
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("File not found."));
    }
    try {
        // A write into a directory that does not exist reports the same message as reading a
        // missing file.
        WriteTextFile(dir.filePath(QStringLiteral("no/such/dir/a.miz")), QStringLiteral("x"), TVUREncoding::Utf8);
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("File not found."));
    }
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_VURTextFile)
#include "tst_VURTextFile.moc"
