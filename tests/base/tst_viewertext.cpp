/*
 * Checks the text functions of ViewerText through tables of input and expected output. QtTest
 * calls each slot ending in _data first to fill a table, then runs the slot of the same name once
 * per row, where QFETCH reads the columns by name and type. Rows share no state, so a new case
 * needs only a new row.
 */
#include "base/viewertext.h"

#include <QStringList>
#include <QTest>

// The message viewer's line rules, over its text alone.
class TestViewerText : public QObject
{
    Q_OBJECT

private slots:
    void appended_data();
    void appended();
    void insertionPoint_data();
    void insertionPoint();
    void forDisplay_data();
    void forDisplay();
    void pieces_data();
    void pieces();
};

void TestViewerText::appended_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("first line has nothing before it") << QStringList{"Welcome to Tumbo 2"}
                                                      << QStringLiteral("Welcome to Tumbo 2");
    QTest::newRow("later lines follow CR LF") << QStringList{"a", "b", "c"} << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("empty text on an empty viewer leaves it empty") << QStringList{""} << QString();
    // The empty first line left the text empty, which looks like a fresh viewer, so "" and then
    // "x" give "x" with no leading break.
    QTest::newRow("then the next line has no break before it") << QStringList{"", "x"} << QStringLiteral("x");
    QTest::newRow("empty text adds an empty line") << QStringList{"a", ""} << QStringLiteral("a\r\n");
    QTest::newRow("two empty lines") << QStringList{"a", "", "", "b"} << QStringLiteral("a\r\n\r\n\r\nb");
    QTest::newRow("nothing is trimmed") << QStringList{"  a  ", " "} << QStringLiteral("  a  \r\n ");
}

void TestViewerText::appended()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QString viewer;
    // Each result is the input of the next call, so a row checks the whole sequence and not just
    // one join.
    for (const QString &line : lines)
        viewer = ViewerText::appended(viewer, line);
    QCOMPARE(viewer, text);
}

void TestViewerText::insertionPoint_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("point");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one character") << 1 << 0;
    // The point lies one before the length, 24 for 25, while length 0 stays at 0 instead of
    // becoming -1.
    QTest::newRow("longer") << 25 << 24;
}

void TestViewerText::insertionPoint()
{
    QFETCH(int, length);
    QFETCH(int, point);
    QCOMPARE(ViewerText::insertionPoint(length), point);
}

void TestViewerText::forDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::newRow("CR LF is one break") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("trailing CR LF") << QStringLiteral("\r\n") << QStringLiteral("\n");
    QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>") << QStringLiteral("<b>x</b>");
}

void TestViewerText::forDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, display);
    QCOMPARE(ViewerText::forDisplay(text), display);
}

void TestViewerText::pieces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("short line whole") << QStringLiteral("abc") << QStringList{"abc"};
    QTest::newRow("empty line") << QString() << QStringList{""};
    QTest::newRow("exactly the length") << QStringLiteral("abcd") << QStringList{"abcd"};
    QTest::newRow("cut at the length") << QStringLiteral("abcdefghij") << QStringList{"abcd", "efgh", "ij"};
    // A full piece of 4 would end between CR and LF, so the first stops at "abc" and the pair
    // opens the next: "\r\nxy" is 4 long and "z" is left.
    QTest::newRow("CR LF kept together") << QStringLiteral("abc\r\nxyz") << QStringList{"abc", "\r\nxy", "z"};
}

void TestViewerText::pieces()
{
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    QCOMPARE(ViewerText::pieces(line, 4), pieces);
    // Joined again, the pieces must give the line back, so a cut neither drops nor adds a
    // character.
    QCOMPARE(ViewerText::pieces(line, 4).join(QString()), line);
}

QTEST_GUILESS_MAIN(TestViewerText)
#include "tst_viewertext.moc"
