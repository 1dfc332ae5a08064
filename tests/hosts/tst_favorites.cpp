/*
 * Drives a Favorites object through loading, rebuilding and editing its list, and compares the
 * outcome returned, the entries in memory and the exact bytes on disk. A typical case writes a
 * starting file with putFile, loads it with refreshFromFile, edits it directly or through apply,
 * and then checks fileBytes. Before that, init makes a temporary folder the current one, so the
 * plain file name leads to a file of the case's own, and cleanup removes it again. The parsing
 * steps wholeNumber and splitLines are also tested by themselves. The later cases cover failures:
 * a folder in place of the file, missing permission, a file past the read limit and writes that
 * the system cuts off.
 */
#include "base/datafile.h"
#include "base/filenotices.h"
#include "hosts/favorites.h"
#include "hosts/favoritesfiles.h"
#include "modebits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace FavoritesFormat;
using Outcome = Favorites::Outcome;

enum class Edit { Add, Update, Delete, Up, Dn };
// addColumn and QFETCH carry table values by their metatype, so both enums are declared as one
// before a data table uses them.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Outcome)

// Each case runs in a fresh current folder of its own.
class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, once per row where the
    // function has a data table.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without that
    // ending; the two must agree in column names and types, or QFETCH fails at run time.
    void wholeNumber_data();
    void wholeNumber();
    void splitLines_data();
    void splitLines();

    void reading_data();
    void reading();
    void recoveryHappensOnce();
    void rebuildEmptiesTheFile();

    void edits_data();
    void edits();
    void fileChangedBehindTheList_data();
    void fileChangedBehindTheList();
    void addWithFullListKeepsEveryEntry();
    void editsBeyondWhatTheReaderTakesAreRefused();

    void folderInPlaceOfTheFile();
    void unreadableFileIsLeftAsItIs();
    void editsLeaveAnUnreadableFile_data();
    void editsLeaveAnUnreadableFile();
    void beyondTheLimitNothingIsRead_data();
    void beyondTheLimitNothingIsRead();
    void theLimitItself_data();
    void theLimitItself();
    void characterAcrossTheLimitGarblesNothing();
    void diskFullKeepsTheOldFile();

private:
    // Owns the folder of the running case: set in init, destroyed together with the folder in
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
};

using namespace FavoritesFiles;

// Builds a file of name and host pairs below a count line given as text. The count is not tied to
// the entries, so a case can make the two disagree: numbered(2, "1") announces one entry and holds
// two.
static QByteArray numbered(int entries, const QByteArray &count)
{
    QByteArray bytes = count + "\r\n";
    for (int k = 1; k <= entries; ++k)
        bytes += "Name " + QByteArray::number(k) + "\r\nhost" + QByteArray::number(k) + "\r\n";
    return bytes;
}

// The row is ignored for Add, and the texts are ignored for Delete, Up and Dn, so tables may hold
// fillers there.
static Outcome apply(Favorites &favorites, Edit edit, int row, const QString &name, const QString &host)
{
    switch (edit) {
    case Edit::Add: return favorites.add(name, host);
    case Edit::Update: return favorites.update(row, name, host);
    case Edit::Delete: return favorites.remove(row);
    case Edit::Up: return favorites.moveUp(row);
    case Edit::Dn: return favorites.moveDown(row);
    }
    return Outcome::Nothing;
}

// The list in memory must be what the file holds.
static void verifyListIsFile(const Favorites &favorites)
{
    // Reads the file back through the same parser, so this shows that list and file agree, not
    // that the format is right; the byte comparison in edits covers that. A failed check leaves
    // only this helper, but the running test still counts as failed.
    const Contents stored = read(splitLines(fileBytes()));
    QVERIFY(!stored.damaged);
    QCOMPARE(favorites.entries(), stored.entries);
}

void TestFavorites::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // When a check in init fails, Qt Test skips the test function, so no case writes its file into
    // a folder that was not set up.
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFavorites::cleanup()
{
    // The process has to leave the folder before it is deleted: some systems refuse to remove a
    // current folder, and on others the process would be left in one that no longer exists.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestFavorites::wholeNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "3" << true << 3;
    QTest::newRow("blanks around") << " 3 " << true << 3;
    QTest::newRow("fraction rounds down") << "3.9" << true << 3;
    // Rounding goes towards minus infinity: -0.5 gives -1, where a plain cast to int would give 0.
    QTest::newRow("negative fraction rounds down") << "-0.5" << true << -1;
    QTest::newRow("negative") << "-2" << true << -2;
    QTest::newRow("plus sign") << "+4" << true << 4;
    QTest::newRow("text after the number") << "12 entries" << true << 12;
    // Text without a leading number is 0 and still fits, which differs from a number out of range.
    // The reading cases depend on this: a count line of "two" leaves the file alone, while "70000"
    // leads to recovery.
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("word") << "none" << true << 0;
    QTest::newRow("tab is not a blank") << "\t3" << true << 0;
    QTest::newRow("largest 16-bit") << "32767" << true << 32767;
    QTest::newRow("smallest 16-bit") << "-32768" << true << -32768;
    // From here on no value is returned at all; the 0 in the last column is a filler that the test
    // does not compare.
    QTest::newRow("above 16-bit") << "32768" << false << 0;
    QTest::newRow("below 16-bit") << "-32769" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
}

void TestFavorites::wholeNumber()
{
    QFETCH(QString, line);
    QFETCH(bool, fits);
    QFETCH(int, value);
    // The namespace has to be spelled out, because inside the class the plain name finds the test
    // slot itself.
    const std::optional<int> number = FavoritesFormat::wholeNumber(line);
    QCOMPARE(number.has_value(), fits);
    if (fits)
        QCOMPARE(*number, value);
}

void TestFavorites::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("1\r\nA\r\na\r\n") << QStringList{"1", "A", "a"};
    QTest::newRow("lone LF and lone CR") << QByteArray("1\nA\ra\r\n") << QStringList{"1", "A", "a"};
    // A last line without an ending still counts, while an ending at the very end opens no further
    // line: both this input and the "CR LF" one give three lines, not two or four.
    QTest::newRow("last line unended") << QByteArray("1\r\nA\r\na") << QStringList{"1", "A", "a"};
    // Names and hosts are found by their position after the count line, so dropping an empty line
    // would shift every later pair.
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    QTest::newRow("UTF-8") << QByteArray("Ren\xc3\xa9\r\n") << QStringList{QString::fromUtf8("Ren\xc3\xa9")};
    QTest::newRow("accented letter in the Western code page")
        << QByteArray("Ren\xe9\r\n") << QStringList{QString::fromUtf8("Ren\xc3\xa9")};
    QTest::newRow("euro, curly quotes and dash in the Western code page")
        << QByteArray("\x80 5\r\n\x93Hi\x94 \x96 there\r\n")
        << QStringList{QStringLiteral(u"\u20ac 5"), QStringLiteral(u"\u201cHi\u201d \u2013 there")};
    // In UTF-8 the byte 0xe9 opens a sequence of three, here cut off by the end of the data. Such
    // an unfinished sequence must also count as not being UTF-8, or the letter would be lost.
    QTest::newRow("Western letter at the very end")
        << QByteArray("1\r\nRen\xe9") << QStringList{"1", QString::fromUtf8("Ren\xc3\xa9")};
    QTest::newRow("the same signs in UTF-8")
        << QByteArray("\xe2\x82\xac 5\r\n\xe2\x80\x9cHi\xe2\x80\x9d \xe2\x80\x93 there\r\n")
        << QStringList{QStringLiteral(u"\u20ac 5"), QStringLiteral(u"\u201cHi\u201d \u2013 there")};
    // One encoding holds for the whole file. The bytes 0xc3 0xa9 alone would be a single accented
    // letter, but the lone 0x80 further down is not valid UTF-8, so they are read as two Western
    // signs.
    QTest::newRow("one stray byte: the whole file is Western")
        << QByteArray("Caf\xc3\xa9\r\n\x80\r\n") << QStringList{QStringLiteral(u"Caf\u00c3\u00a9"), QStringLiteral(u"\u20ac")};
}

void TestFavorites::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(FavoritesFormat::splitLines(bytes), lines);
}

void TestFavorites::reading_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("after");

    // What recovery writes: a count of 0 without blanks around it, unlike the count lines that
    // edits write.
    const QByteArray recovered = "0\r\n";
    QTest::newRow("no file") << false << QByteArray() << 0 << recovered;
    QTest::newRow("empty file") << true << QByteArray() << 0 << recovered;
    QTest::newRow("count 3") << true << numbered(3, "3") << 3 << numbered(3, "3");
    QTest::newRow("count with blanks") << true << numbered(3, " 3 ") << 3 << numbered(3, " 3 ");
    QTest::newRow("count 3.9") << true << numbered(3, "3.9") << 3 << numbered(3, "3.9");
    // The count decides how much is listed: one row is shown, and reading leaves the second pair
    // in the file untouched.
    QTest::newRow("lines after the entries") << true << numbered(2, "1") << 1 << numbered(2, "1");
    QTest::newRow("last host unended") << true << numbered(1, "1").chopped(2) << 1 << numbered(1, "1").chopped(2);
    // A count line that reads as 0 or less makes a valid empty list, so the file keeps its bytes.
    // A file with no line at all, as in "empty file", is recovered instead.
    QTest::newRow("empty count line") << true << numbered(2, "") << 0 << numbered(2, "");
    QTest::newRow("word count line") << true << numbered(2, "two") << 0 << numbered(2, "two");
    QTest::newRow("negative count") << true << numbered(2, "-2") << 0 << numbered(2, "-2");
    // Two entries are announced and one is there. The list does not show the one that was found;
    // the whole file counts as damaged and is replaced.
    QTest::newRow("short file") << true << QByteArray("2\r\nA\r\na\r\n") << 0 << recovered;
    QTest::newRow("100 entries") << true << numbered(100, " 100") << 100 << numbered(100, " 100");
    // 100 is the largest count accepted, and one more makes the file damaged even though the
    // entries are all there.
    QTest::newRow("101 entries") << true << numbered(101, " 101") << 0 << recovered;
    QTest::newRow("count beyond 16 bits") << true << numbered(1, "70000") << 0 << recovered;
}

void TestFavorites::reading()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(int, rows);
    QFETCH(QByteArray, after);
    if (exists)
        putFile(before);

    Favorites favorites;
    // Recovery counts as success: the call returns true in the damaged and missing cases too, as
    // long as the empty list could be written.
    QVERIFY(favorites.refreshFromFile(false));
    QCOMPARE(favorites.count(), rows);
    QCOMPARE(fileBytes(), after);
    // first() and last() must not be called on an empty list.
    if (rows > 0) {
        QCOMPARE(favorites.entries().first(), (Entry{"Name 1", "host1"}));
        QCOMPARE(favorites.entries().last().name, "Name " + QString::number(rows));
    }
}

// A file that cannot be read (here a folder of its name) must end in an
// empty list, not a loop.
void TestFavorites::recoveryHappensOnce()
{
    QVERIFY(QDir().mkdir(fileName));
    Favorites favorites;
    QVERIFY(!favorites.refreshFromFile(false));
    QCOMPARE(favorites.count(), 0);
}

void TestFavorites::rebuildEmptiesTheFile()
{
    putFile(three);
    Favorites favorites;
    QVERIFY(favorites.refreshFromFile(false));
    QCOMPARE(favorites.count(), 3);
    // With true the stored entries are discarded even though the file is sound and was read a
    // moment ago.
    QVERIFY(favorites.refreshFromFile(true));
    QCOMPARE(favorites.count(), 0);
    QCOMPARE(fileBytes(), QByteArray("0\r\n"));
}

void TestFavorites::edits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");

    const QByteArray empty = "0\r\n";
    // Add and Update write the count with one leading blank. Delete, Up and Dn put a blank after
    // it as well, as in " 2 ", so the expected bytes differ between the two groups.
    QTest::newRow("add first entry") << empty << Edit::Add << -1 << "Home" << "10.0.0.1" << Outcome::Done
                                     << QByteArray(" 1\r\nHome\r\n10.0.0.1\r\n");
    QTest::newRow("add keeps blanks")
        << three << Edit::Add << -1 << "  Delta " << " delta.example " << Outcome::Done
        << three.sliced(4).prepend(" 4\r\n") + "  Delta \r\n delta.example \r\n";
    QTest::newRow("add keeps stored entries as stored")
        << QByteArray("1\r\n A \r\na\r\n") << Edit::Add << -1 << "B" << "b" << Outcome::Done
        << QByteArray(" 2\r\n A \r\na\r\nB\r\nb\r\n");
    QTest::newRow("add after a word count line")
        << QByteArray("none\r\n") << Edit::Add << -1 << "A" << "a" << Outcome::Done << QByteArray(" 1\r\nA\r\na\r\n");
    // A negative count is taken as 0 before the new entry is counted, so the result is 1 and not
    // -2.
    QTest::newRow("add after a negative count")
        << QByteArray("-3\r\n") << Edit::Add << -1 << "A" << "a" << Outcome::Done << QByteArray(" 1\r\nA\r\na\r\n");
    QTest::newRow("add blank name") << three << Edit::Add << -1 << "   " << "host" << Outcome::Nothing << three;
    QTest::newRow("add blank host") << three << Edit::Add << -1 << "Name" << "" << Outcome::Nothing << three;
    // Each control character turns into one blank, so CR LF gives two. Left as they were, line
    // breaks would split a name over several lines and shift the pairs below it. Add does not
    // trim, hence the blank after the host.
    QTest::newRow("add line breaks become blanks")
        << empty << Edit::Add << -1 << "Bob\r\nSmith" << "bob\n.example\x01" << Outcome::Done
        << QByteArray(" 1\r\nBob  Smith\r\nbob .example \r\n");
    QTest::newRow("add name of line breaks only")
        << empty << Edit::Add << -1 << "\r\n" << "host" << Outcome::Nothing << empty;
    QTest::newRow("add unicode line separator")
        << empty << Edit::Add << -1 << QString("A") + QChar::LineSeparator + "B" << "h" << Outcome::Done
        << QByteArray(" 1\r\nA B\r\nh\r\n");

    // a file written in the Western code page keeps its signs, in UTF-8 from now on
    const QByteArray western = " 2\r\n\x93" "Caf\xe9\x94 \x96 bar\r\n\x80.example\r\nB\r\nb\r\n";
    // The first entry of the Western file in UTF-8, name and host line together, so that a case
    // can place it before or after B. The Western literal is split after \x93 because the letters
    // C, a and f would otherwise be read as more hex digits.
    const QByteArray cafe = QStringLiteral(u"\u201c" "Caf\u00e9\u201d \u2013 bar\r\n\u20ac.example\r\n").toUtf8();
    QTest::newRow("add rewrites a Western file in UTF-8")
        << western << Edit::Add << -1 << "C" << "c" << Outcome::Done << " 3\r\n" + cafe + "B\r\nb\r\nC\r\nc\r\n";
    QTest::newRow("dn rewrites a Western file in UTF-8")
        << western << Edit::Dn << 0 << "" << "" << Outcome::Done << " 2 \r\nB\r\nb\r\n" + cafe;
    QTest::newRow("add keeps a UTF-8 file as it is")
        << " 2\r\n" + cafe + "B\r\nb\r\n" << Edit::Add << -1 << QStringLiteral(u"\u20ac") << "c" << Outcome::Done
        << " 3\r\n" + cafe + "B\r\nb\r\n\xe2\x82\xac\r\nc\r\n";

    QTest::newRow("update trims")
        << three << Edit::Update << 1 << "  Beta 2 " << " beta.example " << Outcome::Done
        << QByteArray(" 3\r\nAlpha\r\nalpha.example\r\nBeta 2\r\nbeta.example\r\nGamma\r\ngamma.example\r\n");
    // Update accepts empty texts, where Add refuses a blank name or host and returns Nothing.
    QTest::newRow("update to empty texts")
        << three << Edit::Update << 0 << "" << "" << Outcome::Done
        << QByteArray(" 3\r\n\r\n\r\nBeta\r\n10.0.0.2\r\nGamma\r\ngamma.example\r\n");
    // Blanks replace the control characters before the trimming: the host "g\r\n" first ends in
    // two blanks and is then stored as "g".
    QTest::newRow("update tab and line break")
        << three << Edit::Update << 2 << "G\tG" << "g\r\n" << Outcome::Done
        << QByteArray(" 3\r\nAlpha\r\nalpha.example\r\nBeta\r\n10.0.0.2\r\nG G\r\ng\r\n");
    QTest::newRow("update without row") << three << Edit::Update << -1 << "X" << "x" << Outcome::Nothing << three;

    QTest::newRow("delete only entry")
        << QByteArray(" 1\r\nA\r\na\r\n") << Edit::Delete << 0 << "" << "" << Outcome::Done << QByteArray(" 0 \r\n");
    QTest::newRow("delete middle")
        << three << Edit::Delete << 1 << "" << "" << Outcome::Done
        << QByteArray(" 2 \r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\n");
    QTest::newRow("delete without row") << three << Edit::Delete << -1 << "" << "" << Outcome::Nothing << three;

    QTest::newRow("up middle")
        << three << Edit::Up << 1 << "" << "" << Outcome::Done
        << QByteArray(" 3 \r\nBeta\r\n10.0.0.2\r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\n");
    QTest::newRow("dn first of two")
        << QByteArray(" 2\r\nA\r\na\r\nB\r\nb\r\n") << Edit::Dn << 0 << "" << "" << Outcome::Done
        << QByteArray(" 2 \r\nB\r\nb\r\nA\r\na\r\n");
    QTest::newRow("up first row") << three << Edit::Up << 0 << "" << "" << Outcome::Nothing << three;
    QTest::newRow("dn last row") << three << Edit::Dn << 2 << "" << "" << Outcome::Nothing << three;
    QTest::newRow("up without row") << three << Edit::Up << -1 << "" << "" << Outcome::Nothing << three;
}

void TestFavorites::edits()
{
    QFETCH(QByteArray, before);
    QFETCH(Edit, edit);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, after);
    putFile(before);
    Favorites favorites;
    favorites.refreshFromFile(false);

    QCOMPARE(apply(favorites, edit, row, name, host), outcome);
    QCOMPARE(fileBytes(), after);
    // With the other outcomes in this table the file must still hold its starting bytes, which the
    // comparison above has checked.
    if (outcome == Outcome::Done)
        verifyListIsFile(favorites);
}

// Another copy of the program, or the user, changed the file while the list
// was shown: an edit must neither drop nor invent entries.
void TestFavorites::fileChangedBehindTheList_data()
{
    QTest::addColumn<QByteArray>("behind"); // null: the file was removed
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("rows");

    const QByteArray four = numbered(4, " 4");
    QTest::newRow("update after the file grew") << four << Edit::Update << Outcome::Reloaded << four << 4;
    QTest::newRow("delete after the file shrank") << numbered(1, " 1") << Edit::Delete << Outcome::Reloaded
                                                  << numbered(1, " 1") << 1;
    // With Nothing the list is not reloaded: it keeps its three rows although the file now holds
    // none. The same goes for Dn further down, where one entry is left in the file.
    QTest::newRow("delete after the file was emptied") << QByteArray("0\r\n") << Edit::Delete << Outcome::Nothing
                                                       << QByteArray("0\r\n") << 3;
    QTest::newRow("dn after the file lost an entry") << numbered(1, " 1") << Edit::Dn << Outcome::Nothing
                                                     << numbered(1, " 1") << 3;
    QTest::newRow("up after the file grew") << four << Edit::Up << Outcome::Reloaded << four << 4;
    // A reload that meets a damaged file recovers it, so the outcome is Reloaded with an empty
    // list and the requested edit is not carried out.
    QTest::newRow("update after a count above 100") << numbered(1, "500") << Edit::Update << Outcome::Reloaded
                                                    << QByteArray("0\r\n") << 0;
    QTest::newRow("delete after the file was removed") << QByteArray() << Edit::Delete << Outcome::Reloaded
                                                       << QByteArray("0\r\n") << 0;
    QTest::newRow("add to a file cut short") << QByteArray("3\r\nA\r\n") << Edit::Add << Outcome::Reloaded
                                             << QByteArray("0\r\n") << 0;
}

void TestFavorites::fileChangedBehindTheList()
{
    QFETCH(QByteArray, behind);
    QFETCH(Edit, edit);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, after);
    QFETCH(int, rows);
    putFile(three);
    Favorites favorites;
    favorites.refreshFromFile(false);
    // A null array stands for a removed file. Testing for empty instead would also catch a file
    // that exists with no bytes in it.
    if (behind.isNull())
        QVERIFY(QFile::remove(fileName));
    else
        putFile(behind);

    QCOMPARE(apply(favorites, edit, 1, "Name", "host"), outcome);
    QCOMPARE(fileBytes(), after);
    QCOMPARE(favorites.count(), rows);
}

void TestFavorites::addWithFullListKeepsEveryEntry()
{
    const QByteArray full = numbered(100, " 100");
    putFile(full);
    Favorites favorites;
    favorites.refreshFromFile(false);
    // A 101st entry would make the reader treat the whole file as damaged, so Add has to stop at
    // 100.
    QCOMPARE(favorites.add("One more", "more.example"), Outcome::Nothing);
    QCOMPARE(fileBytes(), full);
    QCOMPARE(favorites.count(), 100);

    // Row 99 is the last of the 100; with it gone there is room for exactly one entry again.
    QCOMPARE(favorites.remove(99), Outcome::Done);
    QCOMPARE(favorites.add("One more", "more.example"), Outcome::Done);
    QCOMPARE(favorites.count(), 100);
    QCOMPARE(favorites.entries().last(), (Entry{"One more", "more.example"}));
}

// A file the reader would cut short is never written: its last entries
// would be lost at the next read.
void TestFavorites::editsBeyondWhatTheReaderTakesAreRefused()
{
    putFile(three);
    Favorites favorites;
    favorites.refreshFromFile(false);
    // One such name takes 409600 bytes. Two of them make 819200 and stay below the limit of
    // 1048576, while a third would make 1228800, whether it comes through Add or Update.
    const QString longName(400 * 1024, u'n');
    QCOMPARE(favorites.add(longName, "a.example"), Outcome::Done);
    QCOMPARE(favorites.add(longName, "b.example"), Outcome::Done);
    const QByteArray stored = fileBytes();
    QCOMPARE(favorites.add(longName, "c.example"), Outcome::TooLarge);
    QCOMPARE(favorites.update(0, longName, "x.example"), Outcome::TooLarge);
    QCOMPARE(fileBytes(), stored);
    QCOMPARE(favorites.count(), 5);

    // A second object starts from the file alone, which proves that the largest list accepted for
    // writing can also be read back whole.
    Favorites again;
    QVERIFY(again.refreshFromFile(false));
    QCOMPARE(again.entries(), favorites.entries());
    QCOMPARE(again.entries().last(), (Entry{longName, "b.example"}));
}

// A folder named like the file can be neither read nor replaced.
void TestFavorites::folderInPlaceOfTheFile()
{
    QVERIFY(QDir().mkdir(fileName));
    Favorites favorites;
    favorites.refreshFromFile(false);
    // Which of the other outcomes comes back is left open; what matters is that the edit is not
    // reported as done.
    QVERIFY(favorites.add("A", "a") != Outcome::Done);
    QVERIFY(!favorites.refreshFromFile(true));
    QCOMPARE(favorites.count(), 0);
    QVERIFY(QFileInfo(fileName).isDir());
}

// A file that exists but cannot be read keeps its entries: it is not
// recovered as the empty list, and the list shows none meanwhile.
void TestFavorites::unreadableFileIsLeftAsItIs()
{
    putFile(three);
    QVERIFY(QFile::setPermissions(fileName, QFileDevice::Permissions()));
    Favorites favorites;
    // Starts as the value that fails the check, so the test passes only if the call really
    // returned false.
    bool read = true;
    {
        HeldToModeBits held;
        // Mode bits do not stop a process that runs as root, so the case insists on this before
        // the read that counts.
        QVERIFY(held.isHeld());
        read = favorites.refreshFromFile(false);
    }
    QCOMPARE(fileBytes(), three);
    QVERIFY(!read);
    QCOMPARE(favorites.count(), 0);
}

void TestFavorites::editsLeaveAnUnreadableFile_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("grown"); // past the read limit, else no longer permitted
    // Crosses both reasons for a failed read with the five edits. Row 1 is the middle entry and
    // valid for each edit that takes a row, so a result of Nothing for want of a row cannot be
    // mistaken for the expected failure.
    for (const bool grown : {false, true}) {
        const char *how = grown ? "grown past the limit: " : "no permission: ";
        QTest::addRow("%sadd", how) << Edit::Add << -1 << grown;
        QTest::addRow("%supdate", how) << Edit::Update << 1 << grown;
        QTest::addRow("%sdelete", how) << Edit::Delete << 1 << grown;
        QTest::addRow("%sup", how) << Edit::Up << 1 << grown;
        QTest::addRow("%sdn", how) << Edit::Dn << 1 << grown;
    }
}

// The list was read while the file could be read; then it could not.
void TestFavorites::editsLeaveAnUnreadableFile()
{
    QFETCH(Edit, edit);
    QFETCH(int, row);
    QFETCH(bool, grown);
    putFile(three);
    Favorites favorites;
    QVERIFY(favorites.refreshFromFile(false));
    const QList<Entry> shown = favorites.entries();
    // The three entries stay intact at the front. An edit that worked on the first part only would
    // find a valid list and write it back without the rest.
    const QByteArray stored = grown ? three + QByteArray(DataFile::readLimit, 'x') : three;
    if (grown)
        putFile(stored);
    else
        QVERIFY(QFile::setPermissions(fileName, QFileDevice::Permissions()));
    Outcome outcome = Outcome::Done;
    {
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        outcome = apply(favorites, edit, row, "Delta", "delta.example");
    }
    QCOMPARE(fileBytes(), stored);
    QCOMPARE(outcome, Outcome::Failed);
    // A failed edit keeps the rows on show, while a failed refreshFromFile leaves the list empty.
    QCOMPARE(favorites.entries(), shown);
}

// The peak resident size so far, which Linux gives in kilobytes. It does not fall when memory is
// freed, so a difference between two calls shows only growth beyond the earlier peak.
static long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void TestFavorites::beyondTheLimitNothingIsRead_data()
{
    QTest::addColumn<QByteArray>("start"); // zero bytes follow, up to 64 MiB
    QTest::newRow("a list, then one huge line") << three + "x";
    QTest::newRow("a count line of megabytes") << QByteArray("2");
}

// A file longer than the reader takes in counts as one that cannot be read:
// it is left as it is, the list is empty, the user is told once, and it
// costs no more than its first mebibyte.
void TestFavorites::beyondTheLimitNothingIsRead()
{
    QFETCH(QByteArray, start);
    constexpr qint64 size = 64 << 20;
    putFile(start);
    // Growing the file this way fills it with zero bytes, which contain no line ending, so the
    // last line of the start runs on to the end of the file.
    QVERIFY(QFile::resize(fileName, size));
    QSignalSpy notices(&FileNotices::instance(), &FileNotices::notice);
    const long peakBefore = peakKilobytes();
    QElapsedTimer clock;
    clock.start();
    Favorites favorites;
    const bool read = favorites.refreshFromFile(false);
    const qint64 took = clock.elapsed();
    const long grown = peakKilobytes() - peakBefore;
    // A second failed read, made after time and memory were taken, so that the single notice
    // expected below covers two attempts.
    favorites.refreshFromFile(false);

    QVERIFY(!read);
    QCOMPARE(favorites.count(), 0);
    QCOMPARE(QFileInfo(fileName).size(), size);
    QCOMPARE(fileBytes().first(start.size()), start);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(),
             QStringLiteral("favorites.dat could not be read (it is larger than 1048576 bytes); the file is left as "
                            "it is and the defaults are used until it can be read"));
    // Half the size of the file: holding all 64 MiB in memory would go past this bound.
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
    QVERIFY2(took < 500, qPrintable(QStringLiteral("took %1 ms").arg(took)));
}

void TestFavorites::theLimitItself_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("rows");
    QTest::newRow("exactly the limit") << DataFile::readLimit << 3;
    QTest::newRow("one byte more") << DataFile::readLimit + 1 << 0;
}

// The entries, then a last line that takes the file to the size.
void TestFavorites::theLimitItself()
{
    QFETCH(qint64, size);
    QFETCH(int, rows);
    // The filler forms one unended line after the entries, so the size is the only thing that
    // differs between the two rows.
    const QByteArray bytes = three + QByteArray(size - three.size(), 'x');
    putFile(bytes);
    Favorites favorites;
    QCOMPARE(favorites.refreshFromFile(false), rows > 0);
    QCOMPARE(favorites.count(), rows);
    QCOMPARE(fileBytes(), bytes);
}

// A UTF-8 file with a character across the limit: cut there it would no
// longer be UTF-8, read in the Western code page and rewritten with its
// names garbled at the next Add.
void TestFavorites::characterAcrossTheLimitGarblesNothing()
{
    const QByteArray start = " 1\r\nRen\xc3\xa9\r\nren.example\r\n";
    // The filler ends one byte short of the limit, at byte 1048575. The next byte, 0xc3, is number
    // 1048576 and its partner 0xa9 falls outside.
    QByteArray bytes = start + QByteArray(DataFile::readLimit - start.size() - 1, 'x');
    bytes += "\xc3\xa9\r\n"; // its first byte is the last one within the limit
    putFile(bytes);
    Favorites favorites;
    favorites.refreshFromFile(false);
    QCOMPARE(favorites.count(), 0);
    // Add must not start from an empty list here, as writing that list would replace the stored
    // entry.
    QCOMPARE(favorites.add("Max", "max.example"), Outcome::Failed);
    QCOMPARE(fileBytes(), bytes);
}

void TestFavorites::diskFullKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    putFile(three);
    Favorites favorites;
    favorites.refreshFromFile(false);

    // Files may grow to a few bytes only, so every rewrite fails part way.
    // Results are gathered first: the limit must be lifted before any check.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    // Only the soft limit is lowered; the hard one stays, because a process without special rights
    // could not raise it again afterwards.
    tiny.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const Outcome added = favorites.add("Delta", "delta.example");
    const Outcome updated = favorites.update(0, "A", "a");
    const Outcome moved = favorites.moveDown(0);
    const QByteArray afterEdits = fileBytes();
    const QList<Entry> listAfterEdits = favorites.entries();

    // Two entries are announced and only one name follows, so reading must try to recover. At six
    // bytes the text still fits under the limit of eight that is in force while it is written.
    const QByteArray damaged = "2\r\nA\r\n";
    putFile(damaged);
    // The recovered file would be "0" with CR LF, three bytes, so this time the recovery itself
    // fails.
    tiny.rlim_cur = 2; // not even "0" fits
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool recovered = favorites.refreshFromFile(false);
    const QByteArray afterRecovery = fileBytes();
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);

    QCOMPARE(added, Outcome::Failed);
    QCOMPARE(updated, Outcome::Failed);
    QCOMPARE(moved, Outcome::Failed);
    QCOMPARE(favorites.failureText(),
             QStringLiteral("The favourites are left as they were: favorites.dat could not be written (File too large)"));
    QCOMPARE(afterEdits, three);
    // The failed edits must leave no trace in memory either: the list still equals what the
    // starting bytes give.
    QCOMPARE(listAfterEdits, FavoritesFormat::read(FavoritesFormat::splitLines(three)).entries);
    QVERIFY(!recovered);
    QCOMPARE(favorites.count(), 0);
    // A failed recovery leaves the damaged bytes in place, although the list in memory is empty.
    QCOMPARE(afterRecovery, damaged);
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{fileName}); // no half-written leftovers
#else
    QSKIP("needs a file size limit");
#endif
}

// The class with Q_OBJECT is declared in a .cpp file, so the code that moc generates for it is
// included below; without it the program would not link.
QTEST_MAIN(TestFavorites)
#include "tst_favorites.moc"
