/*
 * Checks how the multiplayer score table reads, writes and protects its file. The file has a
 * version line and ten rows of four lines: name, check of the name, score, check of the score, 41
 * lines in all. Tests put an edited file in place or load the defaults, act through reloadFromFile
 * and insertRecord, and then compare both the bytes on disk and the rows in memory, because either
 * could go wrong alone. The helpers build the expected bytes independently of the table, except
 * for the check addend, which they take from it.
 */
#include "filetestsupport.h"
#include "modebits.h"

#include "records/multihighscoretable.h"

#include <QElapsedTimer>
#include <QTest>

using Table = MultiHighScoreTable;

class TestMultiHighScoreFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the tests through these slots. init and cleanup run around every test function
    // and again around every data row, and a slot ending in _data fills the rows for the slot of
    // the same name without that ending.
    void init();
    void cleanup();

    void firstStartWritesTheDefaultTable();
    void checks_data();
    void checks();
    void resetRebuildsASoundFile();
    void insertGoesBelowEqualScores();
    void insertWithNoLowerRowRewritesTheSameRows();
    void duplicateIsNotWritten_data();
    void duplicateIsNotWritten();
    void sameNameOtherScoreIsEntered();
    void namesTheFileCannotHold_data();
    void namesTheFileCannotHold();
    void blankStoredNameSurvivesARewrite();
    void longNamesKeepTheTable();
    void scoreWhoseCheckOverflowsIsRefused();
    void qualification_data();
    void qualification();
    void blockedFolderDoesNotLoop();
    void fullDiskKeepsTheStoredRows();
    void unreadableFileIsLeftAsItIs();

private:
    // Owned by the fixture from init to cleanup, so a test must not delete it or keep it for the
    // next one.
    ScratchFolder *m_folder = nullptr;
};

static QString fileName()
{
    return QStringLiteral("multihighscore.dat");
}

// A check is the plain value plus a fixed addend. For a name the value is the code of its first
// character, so check('T') is 84 plus the addend.
static QString check(int value)
{
    return QString::number(value + Table::checkAddend);
}

// Ends the last line with CR LF too, as the stored file does. A missing final line end would make
// the byte comparisons fail.
static QByteArray joined(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Ten rows, from 250 down to 25 in steps of 25. The defaults carry a blank on both sides of the
// checks, while rows written by an insert have only the leading one, so the two forms must not be
// mixed up in comparisons.
static QByteArray expectedDefaultBytes()
{
    QStringList lines{QStringLiteral("<version 1.0>")};
    for (int score = 250; score >= 25; score -= 25)
        lines << QStringLiteral("Tumbo Multiplayer") << ' ' + check('T') + ' ' << ' ' + QString::number(score) + ' '
              << ' ' + check(score) + ' ';
    return joined(lines);
}

// Drops the result of the load on purpose: a caller gets a table whichever way the load went, and
// has to judge it by its rows or by the file.
static Table loaded()
{
    Table table;
    table.reloadFromFile(false);
    return table;
}

void TestMultiHighScoreFile::init()
{
    m_folder = new ScratchFolder;
    QVERIFY(m_folder->isValid());
}

void TestMultiHighScoreFile::cleanup()
{
    delete m_folder;
    m_folder = nullptr;
}

void TestMultiHighScoreFile::firstStartWritesTheDefaultTable()
{
    Table table;
    // With no file in place the load counts as successful once the defaults are written, and the
    // rows come back trimmed, so "250" has no blanks here.
    QVERIFY(table.reloadFromFile(false));
    QCOMPARE(fileBytes(fileName()), expectedDefaultBytes());
    QCOMPARE(table.rows().at(0), (Table::Row{QStringLiteral("Tumbo Multiplayer"), QStringLiteral("250")}));
    QCOMPARE(table.rows().at(9), (Table::Row{QStringLiteral("Tumbo Multiplayer"), QStringLiteral("25")}));
}

// Each case edits lines of the default file (line 1 is the version) and may
// cut it short.
void TestMultiHighScoreFile::checks_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("kept");
    const QString blank;
    QTest::newRow("score raised by hand") << QList<int>{4} << QStringList{QStringLiteral(" 260 ")} << 41 << false;
    // Score and check agree again, so the file is accepted. The check only ties the two lines
    // together and does not tell who changed them.
    QTest::newRow("score and its check raised")
        << QList<int>{4, 5} << QStringList{QStringLiteral(" 260 "), ' ' + check(260)} << 41 << true;
    QTest::newRow("first letter of a name") << QList<int>{2} << QStringList{QStringLiteral("Jumbo Multiplayer")} << 41
                                            << false;
    // Only the first character enters the check, so a change further on goes unnoticed and the
    // file is kept.
    QTest::newRow("later letter of a name") << QList<int>{2} << QStringList{QStringLiteral("Tumbo Multiplayar")} << 41
                                            << true;
    QTest::newRow("first letter in the last row") << QList<int>{38} << QStringList{QStringLiteral("jumbo")} << 41
                                                  << false;
    QTest::newRow("version with a blank after") << QList<int>{1} << QStringList{QStringLiteral("<version 1.0> ")}
                                                << 41 << false;
    QTest::newRow("version in other case") << QList<int>{1} << QStringList{QStringLiteral("<Version 1.0>")} << 41
                                           << false;
    // An empty line has no first character that a check could be compared with.
    QTest::newRow("empty name line") << QList<int>{6} << QStringList{blank} << 41 << false;
    QTest::newRow("score with a fraction") << QList<int>{4} << QStringList{QStringLiteral("250.5")} << 41 << false;
    QTest::newRow("score without blanks") << QList<int>{4} << QStringList{QStringLiteral("250")} << 41 << true;
    QTest::newRow("check beyond 16 bits") << QList<int>{5} << QStringList{QStringLiteral("99999")} << 41 << false;
    // The text itself fits in 16 bits, but taking the addend off leads below -32768, so the range
    // has to be tested after decoding as well.
    QTest::newRow("check that decodes below 16 bits") << QList<int>{3} << QStringList{QStringLiteral("-32768")} << 41
                                                      << false;
    // The fraction must be cut, not rounded: rounding .7 up would decode to 'U' and no longer
    // match the 'T' of the name.
    QTest::newRow("check with a fraction") << QList<int>{3} << QStringList{' ' + check('T') + QStringLiteral(".7")}
                                           << 41 << true;
    QTest::newRow("check holding no number") << QList<int>{3} << QStringList{QStringLiteral("T")} << 41 << false;
    QTest::newRow("file cut short") << QList<int>{} << QStringList{} << 40 << false;
    QTest::newRow("lines after the last ignored") << QList<int>{} << QStringList{} << 41 << true;
}

void TestMultiHighScoreFile::checks()
{
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, texts);
    QFETCH(int, lineCount);
    QFETCH(bool, kept);
    QStringList file = Table::defaultLines();
    for (int i = 0; i < lines.size(); ++i)
        file[lines.at(i) - 1] = texts.at(i);
    QByteArray bytes = joined(file.mid(0, lineCount));
    // Picks out the case with trailing lines. The shortened file has no edits either, but it is
    // not kept and so gets no extra line.
    if (kept && lines.isEmpty())
        bytes += "extra\r\n";
    QVERIFY(putFile(fileName(), bytes));

    const Table table = loaded();
    if (kept) {
        // The bytes must be identical, not just the rows: loading a sound file does not rewrite
        // it, even where its blanks differ from the default form.
        QCOMPARE(fileBytes(fileName()), bytes);
        QCOMPARE(table.rows().at(0), (Table::Row{file.at(1).trimmed(), file.at(3).trimmed()}));
    } else {
        // One bad line costs the whole table. No row is rescued from a rejected file.
        QCOMPARE(fileBytes(fileName()), expectedDefaultBytes());
        QCOMPARE(table.rows(), Table::defaultRows());
    }
}

void TestMultiHighScoreFile::resetRebuildsASoundFile()
{
    Table table = loaded();
    QCOMPARE(table.insertRecord(QStringLiteral("Mia"), 300), Table::Insert::Entered);
    QVERIFY(table.reloadFromFile(true));
    QCOMPARE(fileBytes(fileName()), expectedDefaultBytes());
    QCOMPARE(table.rows(), Table::defaultRows());
}

void TestMultiHighScoreFile::insertGoesBelowEqualScores()
{
    Table table = loaded();
    // The default scores run 250, 225, 200, 175, so the new 200 lands in row 4, below the older
    // 200. The blanks around the name reach the file but not rows().
    QCOMPARE(table.insertRecord(QStringLiteral(" Mia "), 200), Table::Insert::Entered);
    const QStringList lines = storedLines(fileName());
    QCOMPARE(lines.size(), 41);
    // row 4: the name as passed, checks in the signed form, score padded
    QCOMPARE(lines.mid(13, 4), (QStringList{QStringLiteral(" Mia "), ' ' + check(' '), QStringLiteral(" 200 "),
                                             ' ' + check(200)}));
    QCOMPARE(lines.mid(9, 4), (QStringList{QStringLiteral("Tumbo Multiplayer"), ' ' + check('T'),
                                            QStringLiteral(" 200 "), ' ' + check(200)}));
    // Index 39 is the score of row 10 (1 + 4 * 9 + 2). It was 25 before; the insert pushed that
    // row out.
    QCOMPARE(lines.at(39), QStringLiteral(" 50 "));
    QCOMPARE(table.rows().at(3), (Table::Row{QStringLiteral("Mia"), QStringLiteral("200")}));
    QCOMPARE(table.rows().at(4).score, QStringLiteral("175"));
    QCOMPARE(table.rows().at(9).score, QStringLiteral("50"));
}

void TestMultiHighScoreFile::insertWithNoLowerRowRewritesTheSameRows()
{
    QStringList file = Table::defaultLines();
    // Row 2 gets a name with leading blanks and the check of a blank, which the reader accepts.
    file[5] = QStringLiteral("  Ann  ");
    file[6] = ' ' + check(' ') + ' ';
    QVERIFY(putFile(fileName(), joined(file)));
    Table table = loaded();
    const Table::Rows before = table.rows();
    // A score of 10 is below the tenth row, so nothing moves, yet the result is Entered and the
    // file is written. Entered therefore does not prove that the record is in the table.
    QCOMPARE(table.insertRecord(QStringLiteral("Low"), 10), Table::Insert::Entered);
    QCOMPARE(table.rows(), before);
    const QStringList lines = storedLines(fileName());
    // names trimmed, checks now in the signed form, scores still padded
    QCOMPARE(lines.mid(0, 9), (QStringList{QStringLiteral("<version 1.0>"), QStringLiteral("Tumbo Multiplayer"),
                                            ' ' + check('T'), QStringLiteral(" 250 "), ' ' + check(250),
                                            QStringLiteral("Ann"), ' ' + check('A'), QStringLiteral(" 225 "),
                                            ' ' + check(225)}));
}

void TestMultiHighScoreFile::duplicateIsNotWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("same name") << QStringLiteral("Tumbo Multiplayer");
    QTest::newRow("same name once trimmed") << QStringLiteral("  Tumbo Multiplayer ");
}

void TestMultiHighScoreFile::duplicateIsNotWritten()
{
    QFETCH(QString, name);
    Table table = loaded();
    // With the file gone, a write of any kind would bring it back, which shows more than comparing
    // bytes could.
    QVERIFY(QFile::remove(fileName()));
    QCOMPARE(table.insertRecord(name, 175), Table::Insert::Duplicate);
    QVERIFY(!QFile::exists(fileName()));
    QCOMPARE(table.rows(), Table::defaultRows());
}

void TestMultiHighScoreFile::sameNameOtherScoreIsEntered()
{
    // Records are equal only if both name and score match, and the name is compared with regard to
    // case. The lower-case 175 goes under the existing 175, and the 180 then pushes both down one
    // row.
    Table table = loaded();
    QCOMPARE(table.insertRecord(QStringLiteral("tumbo multiplayer"), 175), Table::Insert::Entered);
    QCOMPARE(table.insertRecord(QStringLiteral("Tumbo Multiplayer"), 180), Table::Insert::Entered);
    QCOMPARE(table.rows().at(3), (Table::Row{QStringLiteral("Tumbo Multiplayer"), QStringLiteral("180")}));
    QCOMPARE(table.rows().at(4), (Table::Row{QStringLiteral("Tumbo Multiplayer"), QStringLiteral("175")}));
    QCOMPARE(table.rows().at(5), (Table::Row{QStringLiteral("tumbo multiplayer"), QStringLiteral("175")}));
}

void TestMultiHighScoreFile::namesTheFileCannotHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString() << Table::placeholderName();
    QTest::newRow("blanks only") << QStringLiteral("   ") << Table::placeholderName();
    QTest::newRow("control characters only") << QStringLiteral("\r\n\t") << Table::placeholderName();
    // A line break kept in the name would add a line to the file, and the four-line grouping of
    // the rows after it would no longer hold.
    QTest::newRow("line break inside") << QStringLiteral("Bob\r\n<version 1.0>") << QStringLiteral("Bob<version 1.0>");
    // The hex escape ends at the K because K is no hex digit. A name starting with a letter from A
    // to F would be swallowed by it.
    QTest::newRow("leading control character") << QStringLiteral("\x07Kim") << QStringLiteral("Kim");
    QTest::newRow("outside the code page") << QStringLiteral("\u4e2d") << QStringLiteral("?");
}

void TestMultiHighScoreFile::namesTheFileCannotHold()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    Table table = loaded();
    QCOMPARE(table.insertRecord(name, 300), Table::Insert::Entered);
    QCOMPARE(table.rows().at(0).name, stored);
    // every other row survived the rewrite and the reread
    QCOMPARE(table.rows().at(1), Table::defaultRows().at(0));
    QCOMPARE(table.rows().at(9), Table::defaultRows().at(8));
    QCOMPARE(storedLines(fileName()).size(), 41);
    // the same name again is the same record
    QCOMPARE(table.insertRecord(name, 300), Table::Insert::Duplicate);
}

void TestMultiHighScoreFile::blankStoredNameSurvivesARewrite()
{
    // a blank name line passes the reader (its first character is a blank)
    // but is empty once trimmed
    QStringList lines = Table::defaultLines();
    lines[5] = QStringLiteral("   ");
    lines[6] = ' ' + check(' ');
    QVERIFY(putFile(fileName(), joined(lines)));
    Table table = loaded();
    QCOMPARE(table.rows().at(1).name, QString());
    // A low score is enough to force a rewrite. The trimmed name would be an empty line, which the
    // reader rejects, so the placeholder takes its place and the other rows are kept.
    QCOMPARE(table.insertRecord(QStringLiteral("Mia"), 10), Table::Insert::Entered);
    QCOMPARE(table.rows().at(1), (Table::Row{Table::placeholderName(), QStringLiteral("225")}));
    QCOMPARE(table.rows().at(0), Table::defaultRows().at(0));
}

void TestMultiHighScoreFile::longNamesKeepTheTable()
{
    // A peer's message may carry a name of almost a megabyte. Two of them
    // must not grow the file past what the reader takes in, which would make
    // the reload throw every row away for the defaults.
    const QString longName(600000, u'A');
    Table table = loaded();
    QCOMPARE(table.insertRecord(longName, 300), Table::Insert::Entered);
    QCOMPARE(table.insertRecord(longName, 290), Table::Insert::Entered);
    const QString stored(Table::maxNameLength, u'A');
    QCOMPARE(table.rows().at(0), (Table::Row{stored, QStringLiteral("300")}));
    QCOMPARE(table.rows().at(1), (Table::Row{stored, QStringLiteral("290")}));
    QCOMPARE(table.rows().at(2), Table::defaultRows().at(0));
    // A second table reads the file from scratch, so this shows that the file itself is still
    // accepted.
    QCOMPARE(loaded().rows(), table.rows());
    // the name is cut the same way for the duplicate test
    QCOMPARE(table.insertRecord(longName, 300), Table::Insert::Duplicate);
}

void TestMultiHighScoreFile::scoreWhoseCheckOverflowsIsRefused()
{
    Table table = loaded();
    const QByteArray before = fileBytes(fileName());
    // 32767 plus the addend does not fit in 16 bits. The refusal has to come before the file is
    // touched, or a row would be stored that no reader accepts.
    QCOMPARE(table.insertRecord(QStringLiteral("Max"), 32767), Table::Insert::Refused);
    QCOMPARE(fileBytes(fileName()), before);
    QCOMPARE(table.rows(), Table::defaultRows());
    // the greatest score that still has a check fits
    const auto top = qint16(32767 - Table::checkAddend);
    QCOMPARE(table.insertRecord(QStringLiteral("Max"), top), Table::Insert::Entered);
    QCOMPARE(table.rows().at(0).score, QString::number(top));
    // The lowest score passes, since the addend moves its check up into the range. It stays below
    // the tenth row and changes nothing.
    QCOMPARE(table.insertRecord(QStringLiteral("Min"), -32768), Table::Insert::Entered);
    QCOMPARE(loaded().rows(), table.rows());
}

void TestMultiHighScoreFile::qualification_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("qualifies");
    // The total must be greater than the tenth score of 25; a tie does not count. insertRecord
    // does not apply this test itself.
    QTest::newRow("equal to the tenth") << 25 << false;
    QTest::newRow("one above") << 26 << true;
    QTest::newRow("below") << 3 << false;
}

void TestMultiHighScoreFile::qualification()
{
    QFETCH(int, total);
    QFETCH(bool, qualifies);
    QCOMPARE(loaded().qualifies(qint16(total)), qualifies);
}

void TestMultiHighScoreFile::blockedFolderDoesNotLoop()
{
    QVERIFY(blockFile(fileName()));
    QElapsedTimer clock;
    clock.start();
    Table table;
    QVERIFY(!table.reloadFromFile(false));
    QCOMPARE(table.rows(), Table::defaultRows());
    QVERIFY(!table.reloadFromFile(true));
    TextLines::NotWritten why;
    QCOMPARE(table.insertRecord(QStringLiteral("Mia"), 300, &why), Table::Insert::NotStored);
    QCOMPARE(table.rows(), Table::defaultRows());
    // A loop without end would not get here at all; the limit catches retries that stop only after
    // a long time.
    QVERIFY(clock.elapsed() < 5000);
    // a folder of that name can be read no more than written
    QVERIFY(why.unreadable);
    QCOMPARE(why.reason, QStringLiteral("file to open is a directory"));
}

void TestMultiHighScoreFile::fullDiskKeepsTheStoredRows()
{
    Table table = loaded();
    QCOMPARE(table.insertRecord(QStringLiteral("Mia"), 300), Table::Insert::Entered);
    const QByteArray stored = fileBytes(fileName());
    const Table::Rows rows = table.rows();
    TextLines::NotWritten why;
    {
        // The simulated full disk lasts only for this block, so the reads further down run under
        // normal conditions.
        FullDisk full;
        QCOMPARE(table.insertRecord(QStringLiteral("Ned"), 280, &why), Table::Insert::NotStored);
        QVERIFY(!table.reloadFromFile(true));
    }
    QVERIFY(!why.unreadable);
    QCOMPARE(why.reason, QStringLiteral("File too large"));
    QCOMPARE(fileBytes(fileName()), stored);
    // The rows are read again because the failed reset above says nothing about what is left in
    // memory.
    QVERIFY(table.reloadFromFile(false));
    QCOMPARE(table.rows(), rows);
}

// A file that exists but cannot be read is never replaced: not by the
// defaults, and not by an insert into the rows read before it became
// unreadable or into the defaults used meanwhile.
void TestMultiHighScoreFile::unreadableFileIsLeftAsItIs()
{
    Table before = loaded();
    QCOMPARE(before.insertRecord(QStringLiteral("Mia"), 300), Table::Insert::Entered);
    const QByteArray stored = fileBytes(fileName());
    const Table::Rows rows = before.rows();
    QVERIFY(QFile::setPermissions(fileName(), QFileDevice::Permissions()));

    Table during;
    // These start with the opposite of the expected results, so a call that does not set them
    // fails the test.
    bool reloaded = true;
    Table::Insert intoDefaults = Table::Insert::Entered;
    Table::Insert intoReadRows = Table::Insert::Entered;
    TextLines::NotWritten whyDefaults;
    TextLines::NotWritten whyReadRows;
    {
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        reloaded = during.reloadFromFile(false);
        intoDefaults = during.insertRecord(QStringLiteral("Ned"), 280, &whyDefaults);
        intoReadRows = before.insertRecord(QStringLiteral("Ned"), 280, &whyReadRows);
    }
    for (const TextLines::NotWritten &why : {whyDefaults, whyReadRows}) {
        QVERIFY(why.unreadable);
        QCOMPARE(why.reason, QStringLiteral("Permission denied"));
    }
    QCOMPARE(fileBytes(fileName()), stored);
    QVERIFY(!reloaded);
    QCOMPARE(during.rows(), Table::defaultRows());
    QCOMPARE(intoDefaults, Table::Insert::NotStored);
    QCOMPARE(intoReadRows, Table::Insert::NotStored);

    // readable again: an insert goes into the stored rows, not the defaults
    // held since the failed read
    QVERIFY(QFile::setPermissions(fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(during.insertRecord(QStringLiteral("Ned"), 280), Table::Insert::Entered);
    // Had the insert used the defaults, 280 would be in the first row. Second place under the
    // stored 300 shows that the file was read again first.
    QCOMPARE(during.rows().at(0), rows.at(0));
    QCOMPARE(during.rows().at(1), (Table::Row{QStringLiteral("Ned"), QStringLiteral("280")}));
    QCOMPARE(during.rows().at(2), rows.at(1));
}

// Runs under QCoreApplication, as the table needs no windows and so no display.
QTEST_GUILESS_MAIN(TestMultiHighScoreFile)
#include "tst_multihighscorefile.moc"
