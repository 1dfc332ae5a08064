/*
 * Checks how HighScoreTable creates, reads, changes and writes highscore.dat, down to the exact
 * bytes. Each case starts in an empty folder made current by init(), which is why the relative
 * file name is enough and no case sees another's file. A table is a list of 20 lines, name and
 * score in turn for ten rows, and passes from readFile or defaultLines through withEntry to
 * writeFile. The last cases make reading or writing fail and check that the table already on disk
 * survives.
 */
#include "filetestsupport.h"
#include "modebits.h"

#include "base/datafile.h"
#include "base/numberforms.h"
#include "records/highscoretable.h"

#include <QTest>

class TestHighScoreFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningWritesTheDefaultTable();
    void soundFilesAreKept_data();
    void soundFilesAreKept();
    void shortOrMissingFilesAreReplaced_data();
    void shortOrMissingFilesAreReplaced();
    void resetReplacesASoundFile();
    void entryRow_data();
    void entryRow();
    void entryGoesBelowEqualScores();
    void longFileIsRewrittenWithTwentyLines();
    void tableBeyondTheReadLimitIsRead();
    void keptScoresAreRewrittenPadded_data();
    void keptScoresAreRewrittenPadded();
    void namesAreStoredAsTyped_data();
    void namesAreStoredAsTyped();
    void numberForms_data();
    void numberForms();
    void blockedFolderDoesNotHang();
    void fullDiskKeepsTheOldTable();
    void unreadableFileIsLeftAsItIs();

private:
    ScratchFolder *m_folder = nullptr;
};

static const QByteArray defaultBytes = "Tumbo\r\n 250 \r\nTumbo\r\n 225 \r\nTumbo\r\n 200 \r\nTumbo\r\n 175 \r\n"
                                       "Tumbo\r\n 150 \r\nTumbo\r\n 125 \r\nTumbo\r\n 100 \r\nTumbo\r\n 75 \r\n"
                                       "Tumbo\r\n 50 \r\nTumbo\r\n 25 \r\n";

void TestHighScoreFile::init()
{
    // Runs before each test and each data row. If the folder could not be made, the check fails
    // here and the test does not run in some other folder.
    m_folder = new ScratchFolder;
    QVERIFY(m_folder->isValid());
}

void TestHighScoreFile::cleanup()
{
    // Also moves the current folder away before the temporary one is removed, since the
    // destructor's body runs ahead of its member's.
    delete m_folder;
    m_folder = nullptr;
}

void TestHighScoreFile::firstOpeningWritesTheDefaultTable()
{
    QVERIFY(!QFile::exists(QStringLiteral("highscore.dat")));
    // The argument says whether to reset: with false a usable file is kept, and a missing one, as
    // here, is written with the defaults.
    QVERIFY(HighScoreTable::ensureFile(false));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), defaultBytes);
    const QStringList lines = HighScoreTable::readOrDefault();
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.at(0), QStringLiteral("Tumbo"));
    QCOMPARE(lines.at(1), QStringLiteral(" 250 "));
    QCOMPARE(lines.at(19), QStringLiteral(" 25 "));
}

// A file is kept if it has at least 20 lines, whatever they hold. LF alone ends a line, the last
// line needs no end, and twenty empty lines will do.
void TestHighScoreFile::soundFilesAreKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "line\n";
    QTest::newRow("twenty lines with LF only") << twenty;
    QTest::newRow("last line without a line end") << defaultBytes.chopped(2);
    QTest::newRow("contents not examined") << QByteArray(20, '\n');
    QTest::newRow("twenty-five lines") << defaultBytes + "A\r\n 1 \r\nB\r\n 2 \r\nC\r\n";
}

void TestHighScoreFile::soundFilesAreKept()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(putFile(QStringLiteral("highscore.dat"), bytes));
    QVERIFY(HighScoreTable::ensureFile(false));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), bytes);
}

void TestHighScoreFile::shortOrMissingFilesAreReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Cuts the default table before its last name, which leaves 18 lines, and adds a nineteenth
    // without a line end. This is the closest a file can come to being kept.
    QTest::newRow("nineteen lines") << defaultBytes.left(defaultBytes.lastIndexOf("Tumbo")) + "Tumbo";
    QTest::newRow("one long line") << QByteArray(5000, 'x');
}

void TestHighScoreFile::shortOrMissingFilesAreReplaced()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(putFile(QStringLiteral("highscore.dat"), bytes));
    // readFile gives no table for a short file and does not repair it; the replacing is left to
    // ensureFile.
    QVERIFY(!HighScoreTable::readFile());
    QVERIFY(HighScoreTable::ensureFile(false));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), defaultBytes);
}

void TestHighScoreFile::resetReplacesASoundFile()
{
    // Changes the first row, so the file is sound but differs from the defaults. Without the
    // argument true it would be kept.
    const QByteArray own = QByteArray(defaultBytes).replace("Tumbo\r\n 250 ", "Ann\r\n 300 ");
    QVERIFY(putFile(QStringLiteral("highscore.dat"), own));
    QVERIFY(HighScoreTable::ensureFile(true));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), defaultBytes);
}

// Rows count from 1, and 0 means that the total does not make the table. An equal score stays
// ahead of the new one: 200 matches the third row and so goes in as the fourth, and 25 matches the
// tenth and stays out.
void TestHighScoreFile::entryRow_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("row");
    QTest::newRow("equal to the tenth") << 25 << 0;
    QTest::newRow("one above the tenth") << 26 << 10;
    QTest::newRow("equal to the third") << 200 << 4;
    QTest::newRow("equal to the best") << 250 << 2;
    QTest::newRow("above the best") << 251 << 1;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -40 << 0;
}

void TestHighScoreFile::entryRow()
{
    QFETCH(int, total);
    QFETCH(int, row);
    QCOMPARE(HighScoreTable::entryRow(HighScoreTable::defaultLines(), qint16(total)), row);
}

void TestHighScoreFile::entryGoesBelowEqualScores()
{
    const QStringList table = HighScoreTable::withEntry(HighScoreTable::defaultLines(), 4, QStringLiteral("Zed"), 200);
    QStringList expected;
    // The new 200 stands at k == 3, below the old one, and the former last score of 25 has dropped
    // out, so there are ten rows again.
    const int scores[] = {250, 225, 200, 200, 175, 150, 125, 100, 75, 50};
    for (int k = 0; k < 10; ++k)
        expected << (k == 3 ? QStringLiteral("Zed") : QStringLiteral("Tumbo")) << NumberForms::paddedForm(scores[k]);
    QCOMPARE(table, expected);

    // a hand-edited table whose tenth row is not its lowest: the tenth decides
    QStringList unsorted = HighScoreTable::defaultLines();
    unsorted[5] = QStringLiteral(" 10 ");
    unsorted[19] = QStringLiteral(" 90 ");
    // Row 3 now holds 10 and row 10 holds 90. A total of 50 would fit above row 3 but does not
    // beat the 90, so it gets 0; 91 does, and then goes to the first lower row, the third.
    QCOMPARE(HighScoreTable::entryRow(unsorted, 50), 0);
    QCOMPARE(HighScoreTable::entryRow(unsorted, 91), 3);

    // a score line with no number counts as 0; one beyond 16 bits as the top
    QStringList odd = HighScoreTable::defaultLines();
    odd[19] = QStringLiteral("none");
    // The unreadable tenth score counts as 0, so a total of 1 beats it but none of the nine above
    // it.
    QCOMPARE(HighScoreTable::entryRow(odd, 1), 10);
    odd[19] = QStringLiteral(" 99999 ");
    odd[1] = QStringLiteral(" 99999 ");
    // 99999 is taken as 32767, the highest total there is in 16 bits. An equal score does not
    // enter, so not even the best possible total gets a row.
    QCOMPARE(HighScoreTable::entryRow(odd, 32767), 0);
}

void TestHighScoreFile::longFileIsRewrittenWithTwentyLines()
{
    QVERIFY(putFile(QStringLiteral("highscore.dat"), defaultBytes + "A\r\n 1 \r\nB\r\n 2 \r\nC\r\n"));
    const std::optional<QStringList> lines = HighScoreTable::readFile();
    QVERIFY(lines);
    QCOMPARE(lines->size(), 20);
    // 40 lies between the ninth score of 50 and the tenth of 25, so Kim takes row 10. The five
    // extra lines were dropped on reading and do not return to the file.
    QVERIFY(HighScoreTable::writeFile(HighScoreTable::withEntry(*lines, 10, QStringLiteral("Kim"), 40)));
    const QByteArray bytes = fileBytes(QStringLiteral("highscore.dat"));
    QCOMPARE(bytes.count("\r\n"), 20);
    QVERIFY(bytes.endsWith("Kim\r\n 40 \r\n"));
}

// A table followed by more than the reader takes in is still read from its
// first lines: the score files hold one byte a character, so a cut at the
// limit through what would be a UTF-8 character changes nothing before it.
void TestHighScoreFile::tableBeyondTheReadLimitIsRead()
{
    const QByteArray own = QByteArray(defaultBytes).replace("Tumbo\r\n 250 ", "Ren\xc3\xa9\r\n 300 ");
    // Fills up to one byte short of the limit, so that of the two-byte sequence added next the
    // first byte lies inside and the second outside.
    QByteArray bytes = own + QByteArray(DataFile::readLimit - own.size() - 1, 'x');
    bytes += "\xc3\xa9\r\n"; // its first byte is the last one within the limit
    QVERIFY(putFile(QStringLiteral("highscore.dat"), bytes));
    QVERIFY(HighScoreTable::ensureFile(false));
    const std::optional<QStringList> lines = HighScoreTable::readFile();
    QVERIFY(lines);
    // The two bytes of the accented letter come back as two characters, which shows that the file
    // is read byte by byte and not as UTF-8.
    QCOMPARE(lines->mid(0, 2), (QStringList{QStringLiteral(u"Ren\u00c3\u00a9"), QStringLiteral(" 300 ")}));
    QCOMPARE(lines->mid(2), HighScoreTable::defaultLines().mid(2));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), bytes);
}

void TestHighScoreFile::keptScoresAreRewrittenPadded_data()
{
    QTest::addColumn<QString>("scoreLine");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("no blanks") << QStringLiteral("225") << QStringLiteral(" 225 ");
    QTest::newRow("blanks on the left only") << QStringLiteral("   225") << QStringLiteral(" 225 ");
    QTest::newRow("fraction") << QStringLiteral(" 224.9 ") << QStringLiteral(" 224 ");
    QTest::newRow("no number") << QStringLiteral("lots") << QStringLiteral(" 0 ");
    // The minus sign takes the place of the leading blank, so -5 has a blank on the right alone.
    QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("-5 ");
}

// The rows that stay are written back from their numbers, in the padded form,
// not as their lines happened to read.
void TestHighScoreFile::keptScoresAreRewrittenPadded()
{
    QFETCH(QString, scoreLine);
    QFETCH(QString, rewritten);
    QStringList lines = HighScoreTable::defaultLines();
    lines[3] = scoreLine;
    const QStringList table = HighScoreTable::withEntry(lines, 1, QStringLiteral("Ann"), 300);
    QCOMPARE(table.size(), 20);
    QCOMPARE(table.at(1), QStringLiteral(" 300 "));
    QCOMPARE(table.at(2), QStringLiteral("Tumbo"));
    QCOMPARE(table.at(3), QStringLiteral(" 250 "));
    QCOMPARE(table.at(5), rewritten);
    QCOMPARE(table.at(19), QStringLiteral(" 50 "));
}

void TestHighScoreFile::namesAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("nameLine");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("blanks kept") << QStringLiteral(" Bob  ") << QByteArray(" Bob  ") << QStringLiteral(" Bob  ");
    QTest::newRow("empty") << QString() << QByteArray() << QString();
    QTest::newRow("line breaks removed") << QStringLiteral("Al\r\nice") << QByteArray("Alice") << QStringLiteral("Alice");
    // The literal is split because C is a hex digit and would otherwise join the escape before it;
    // the 5 after \x80 below is set apart for the same reason.
    QTest::newRow("tab and escape removed") << QStringLiteral("A\tB\x1b" "C") << QByteArray("ABC") << QStringLiteral("ABC");
    QTest::newRow("line separator removed") << QStringLiteral("X\u2028Y") << QByteArray("XY") << QStringLiteral("XY");
    QTest::newRow("accents in one byte") << QStringLiteral("Zo\u00eb") << QByteArray("Zo\xeb") << QStringLiteral("Zo\u00eb");
    QTest::newRow("euro sign") << QStringLiteral("\u20ac5") << QByteArray("\x80" "5") << QStringLiteral("\u20ac5");
    // The second character is a surrogate pair in UTF-16 but still gives a single question mark,
    // so two characters make two marks.
    QTest::newRow("outside the code page") << QStringLiteral("\u4e2d\U0001F3B2") << QByteArray("??") << QStringLiteral("??");
}

void TestHighScoreFile::namesAreStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, nameLine);
    QFETCH(QString, readBack);
    QVERIFY(HighScoreTable::writeFile(HighScoreTable::withEntry(HighScoreTable::defaultLines(), 1, typed, 300)));
    const QByteArray bytes = fileBytes(QStringLiteral("highscore.dat"));
    QVERIFY(bytes.startsWith(nameLine + "\r\n 300 \r\nTumbo\r\n 250 \r\n"));
    // Still 20 line ends: a line break typed into a name must not get into the file, where it
    // would shift all the lines after it.
    QCOMPARE(bytes.count("\r\n"), 20);
    const std::optional<QStringList> lines = HighScoreTable::readFile();
    QVERIFY(lines);
    QCOMPARE(lines->at(0), readBack);
}

void TestHighScoreFile::numberForms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("whole");
    QTest::newRow("padded") << QStringLiteral(" 250 ") << 250;
    QTest::newRow("negative") << QStringLiteral("-12") << -12;
    QTest::newRow("fraction floored") << QStringLiteral(" 7.9") << 7;
    // Floored means towards minus infinity, not towards zero: -7.1 becomes -8, while 7.9 becomes
    // 7.
    QTest::newRow("negative fraction floored") << QStringLiteral("-7.1") << -8;
    QTest::newRow("trailing text") << QStringLiteral("42abc") << 42;
    QTest::newRow("no number") << QStringLiteral("abc") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("beyond the top") << QStringLiteral("40000") << 32767;
    QTest::newRow("beyond the bottom") << QStringLiteral("-40000") << -32768;
}

void TestHighScoreFile::numberForms()
{
    QFETCH(QString, line);
    QFETCH(int, whole);
    QCOMPARE(int(NumberForms::wholeNumber(line)), whole);
    // These fixed checks do not depend on the row and are repeated with each. signedForm leaves
    // out the blank on the right that paddedForm adds.
    QCOMPARE(NumberForms::paddedForm(250), QStringLiteral(" 250 "));
    QCOMPARE(NumberForms::paddedForm(-3), QStringLiteral("-3 "));
    QCOMPARE(NumberForms::signedForm(0), QStringLiteral(" 0"));
}

void TestHighScoreFile::blockedFolderDoesNotHang()
{
    // A folder with a file in it stands under the table's name, so it can be neither opened as a
    // file nor replaced by one. Reading must then fall back to the defaults, and the calls must
    // return.
    QVERIFY(blockFile(QStringLiteral("highscore.dat")));
    TextLines::NotWritten why;
    QVERIFY(!HighScoreTable::ensureFile(false, &why));
    QVERIFY(why.unreadable);
    QCOMPARE(why.reason, QStringLiteral("file to open is a directory"));
    QVERIFY(!HighScoreTable::writeFile(HighScoreTable::defaultLines()));
    QCOMPARE(HighScoreTable::readOrDefault(), HighScoreTable::defaultLines());
}

void TestHighScoreFile::fullDiskKeepsTheOldTable()
{
    const QByteArray own = QByteArray(defaultBytes).replace("Tumbo\r\n 250 ", "Ann\r\n 300 ");
    QVERIFY(putFile(QStringLiteral("highscore.dat"), own));
    TextLines::NotWritten why;
    {
        // The limit holds until the block ends, also when a QVERIFY returns early. The checks that
        // follow need no writing.
        FullDisk full;
        QVERIFY(!HighScoreTable::writeFile(HighScoreTable::defaultLines()));
        QVERIFY(!HighScoreTable::ensureFile(true, &why));
    }
    // The old file could be read, so the failure is one of writing and why must say so; the text
    // is the system's message for exceeding the file size limit.
    QVERIFY(!why.unreadable);
    QCOMPARE(why.reason, QStringLiteral("File too large"));
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), own);
    // No half-written helper file may stay behind in the folder either.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("highscore.dat")});
}

// A file that exists but cannot be read holds a table all the same: it is
// neither replaced by the defaults nor written over with them.
void TestHighScoreFile::unreadableFileIsLeftAsItIs()
{
    const QByteArray own = QByteArray(defaultBytes).replace("Tumbo\r\n 250 ", "Ann\r\n 300 ");
    QVERIFY(putUnreadableFile(QStringLiteral("highscore.dat"), own));
    bool kept = false;
    QStringList used;
    {
        // Root could read the file in spite of mode 000, so its overrides are put aside for these
        // calls. The results are stored and checked after the block, because reading the bytes
        // back needs the overrides again.
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        kept = !HighScoreTable::ensureFile(false);
        used = HighScoreTable::readOrDefault();
    }
    QCOMPARE(fileBytes(QStringLiteral("highscore.dat")), own);
    QVERIFY(kept);
    // The defaults serve as the table in memory while the file keeps its own contents.
    QCOMPARE(used, HighScoreTable::defaultLines());
}

QTEST_GUILESS_MAIN(TestHighScoreFile)
#include "tst_highscorefile.moc"
