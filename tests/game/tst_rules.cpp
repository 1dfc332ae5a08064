/*
 * Checks the scoring rules and the card helpers without a running game. Dice and card captions go
 * in, and the open rows, the points, the full-card answer or the outgoing cell message come out.
 * Captions carry the state throughout: an empty string is an unused cell, "-S-" a struck one and a
 * single space a cell that was worked out but shows nothing. Each player has 18 cells, the second
 * column starting at 19, with the grand totals after them. The last test draws from the real
 * clock-seeded random source, so it checks ranges rather than exact values.
 */
#include "game/cardrules.h"
#include "game/faces.h"
#include "game/randomsource.h"
#include "game/scorecard.h"
#include "game/scorerules.h"

#include <QSet>
#include <QTest>

using Rows = QList<int>;
// Faces must be known to the meta-type system before it can be a column type in the data tables
// and be fetched from them.
Q_DECLARE_METATYPE(Faces)

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void possibleRows_data();
    void possibleRows();
    void points_data();
    void points();
    void fullCard_data();
    void fullCard();
    void clearKeepsOpacity();
    void cellsMessage();
    void reseedDoesNotRestart();
};

void TestRules::possibleRows_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<QString>("fiveRow");
    QTest::addColumn<Rows>("filled");
    QTest::addColumn<Rows>("possible");

    // Five equal dice also count as three of a kind, four of a kind and a full house (rows 10, 11
    // and 12). Row 15 is open only while it is empty.
    QTest::newRow("five fours on an empty card") << Faces{4, 4, 4, 4, 4} << "" << Rows{}
                                                 << Rows{4, 10, 11, 12, 15, 17};
    // A caption of 50 in row 15 opens the bonus row 16 in its place. A struck row 15, as in the
    // next case, opens neither.
    QTest::newRow("five fours after fifty") << Faces{4, 4, 4, 4, 4} << "50" << Rows{}
                                            << Rows{4, 10, 11, 12, 16, 17};
    QTest::newRow("five fours after a struck five of a kind") << Faces{4, 4, 4, 4, 4} << "-S-" << Rows{}
                                                             << Rows{4, 10, 11, 12, 17};
    QTest::newRow("low large straight") << Faces{1, 2, 3, 4, 5} << "" << Rows{}
                                        << Rows{1, 2, 3, 4, 5, 13, 14, 17};
    QTest::newRow("high large straight unordered") << Faces{6, 4, 2, 5, 3} << "" << Rows{}
                                                   << Rows{2, 3, 4, 5, 6, 13, 14, 17};
    // Five different faces, but the longest run is 4-5-6, so neither straight is offered.
    QTest::newRow("no run of four") << Faces{1, 2, 4, 5, 6} << "" << Rows{} << Rows{1, 2, 4, 5, 6, 17};
    QTest::newRow("small straight high") << Faces{1, 3, 4, 5, 6} << "" << Rows{}
                                         << Rows{1, 3, 4, 5, 6, 13, 17};
    QTest::newRow("small straight low") << Faces{1, 2, 3, 4, 6} << "" << Rows{}
                                        << Rows{1, 2, 3, 4, 6, 13, 17};
    // The double 5 must not break the run 2-3-4-5, so repeated faces have to be ignored when
    // looking for a straight.
    QTest::newRow("small straight with a pair") << Faces{2, 3, 4, 5, 5} << "" << Rows{}
                                                << Rows{2, 3, 4, 5, 13, 17};
    QTest::newRow("two pairs") << Faces{1, 1, 2, 2, 3} << "" << Rows{} << Rows{1, 2, 3, 17};
    QTest::newRow("full house") << Faces{3, 3, 3, 5, 5} << "" << Rows{} << Rows{3, 5, 10, 12, 17};
    QTest::newRow("four and one") << Faces{6, 6, 6, 6, 2} << "" << Rows{} << Rows{2, 6, 10, 11, 17};
    QTest::newRow("three twos") << Faces{2, 2, 2, 5, 6} << "" << Rows{} << Rows{2, 5, 6, 10, 17};
    QTest::newRow("filled rows are closed") << Faces{3, 3, 3, 5, 5} << "" << Rows{3, 10, 12, 17}
                                            << Rows{5};
    QTest::newRow("filled bonus row is closed") << Faces{1, 1, 1, 1, 1} << "50" << Rows{16}
                                                << Rows{1, 10, 11, 12, 17};
}

void TestRules::possibleRows()
{
    QFETCH(Faces, dice);
    QFETCH(QString, fiveRow);
    QFETCH(Rows, filled);
    QFETCH(Rows, possible);

    ScoreCard card;
    // Row 15 is set before the filled rows are struck, since its caption decides whether the bonus
    // row can open at all.
    card.setCaption(ScoreRules::fiveOfAKind, fiveRow);
    for (int row : filled)
        card.setCaption(row, QStringLiteral("-S-"));
    Rows found;
    // The loop also passes the total cells 7, 8, 9 and 18. No expected list names them, so they
    // must be refused for all of these dice.
    for (int row = 1; row <= 18; ++row) {
        if (ScoreRules::canScore(row, dice, card))
            found << row;
    }
    QCOMPARE(found, possible);
}

void TestRules::points_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("points");

    // An upper row counts only its own face: three twos give 6, while the single five in the next
    // case gives 5. Rows 10, 11 and 17 add up all dice, here 2 + 2 + 2 + 5 + 6 = 17.
    QTest::newRow("twos") << Faces{2, 2, 2, 5, 6} << 2 << 6;
    QTest::newRow("fives once") << Faces{2, 2, 2, 5, 6} << 5 << 5;
    QTest::newRow("three of a kind adds all") << Faces{2, 2, 2, 5, 6} << 10 << 17;
    QTest::newRow("chance adds all") << Faces{2, 2, 2, 5, 6} << 17 << 17;
    QTest::newRow("four of a kind adds all") << Faces{6, 6, 6, 6, 2} << 11 << 26;
    QTest::newRow("sixes") << Faces{6, 6, 6, 6, 2} << 6 << 24;
    QTest::newRow("full house") << Faces{3, 3, 3, 5, 5} << 12 << 25;
    QTest::newRow("small straight") << Faces{1, 2, 3, 4, 6} << 13 << 30;
    QTest::newRow("large straight") << Faces{1, 2, 3, 4, 5} << 14 << 40;
    QTest::newRow("five of a kind") << Faces{4, 4, 4, 4, 4} << 15 << 50;
    // The same five fours give 50 in row 15 and 100 here. The points depend on row and dice alone;
    // whether the bonus row is open is decided by canScore, which sees the card.
    QTest::newRow("bonus row") << Faces{4, 4, 4, 4, 4} << 16 << 100;
}

void TestRules::points()
{
    QFETCH(Faces, dice);
    QFETCH(int, row);
    QFETCH(int, points);
    QCOMPARE(ScoreRules::points(row, dice), points);
}

void TestRules::fullCard_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<Rows>("empty");
    QTest::addColumn<bool>("full");

    for (int offset : {0, 18}) {
        const QByteArray side = offset ? "peer: " : "own: ";
        QTest::newRow(side + "every row") << offset << Rows{} << true;
        // A card counts as full without rows 16 and 8, but not without the total in row 18. Rows
        // 16 and 8 may therefore stay empty to the end.
        QTest::newRow(side + "all but the bonus row") << offset << Rows{16} << true;
        QTest::newRow(side + "bonus cell empty") << offset << Rows{8} << true;
        QTest::newRow(side + "chance empty") << offset << Rows{17} << false;
        QTest::newRow(side + "ones empty") << offset << Rows{1} << false;
        QTest::newRow(side + "totals never derived") << offset << Rows{7, 9, 18} << false;
        QTest::newRow(side + "section two total empty") << offset << Rows{18} << false;
    }
}

void TestRules::fullCard()
{
    QFETCH(int, offset);
    QFETCH(Rows, empty);
    QFETCH(bool, full);

    ScoreCard card;
    // Odd cells are struck and even ones hold a single space, so both kinds of caption must count
    // as filled. The offset of 18 moves the same pattern into the peer's column.
    for (int k = 1; k <= 18; ++k)
        card.setCaption(k + offset, k % 2 ? QStringLiteral("-S-") : QStringLiteral(" "));
    for (int k : empty)
        card.setCaption(k + offset, QString());
    QCOMPARE(offset ? CardRules::player2allfilled(card) : CardRules::isAllFilled(card), full);
    // The other column is empty, so its test never passes.
    QVERIFY(!(offset ? CardRules::isAllFilled(card) : CardRules::player2allfilled(card)));
}

void TestRules::clearKeepsOpacity()
{
    ScoreCard card;
    for (int i = 1; i <= 38; ++i)
        card.setCaption(i, QStringLiteral("7"));
    card.setOpaque(5, true);
    card.setBackColour(5, 255);
    card.setBackColour(30, 65535);
    // Clearing empties all 38 captions and gives the passed colour to the cells checked in both
    // columns. Cell 37 keeps its own background, and cell 5 stays opaque.
    CardRules::clearScoreCard(card, -1);
    for (int i = 1; i <= 38; ++i)
        QCOMPARE(card.caption(i), QString());
    QCOMPARE(card.backColour(5), -1);
    QCOMPARE(card.backColour(30), -1);
    QVERIFY(card.isOpaque(5));
    QCOMPARE(card.backColour(37), 14737632);
}

void TestRules::cellsMessage()
{
    ScoreCard card;
    const QStringList column = {"3", "", "-S-", "", "", "", "3", " ", "3", "", "", "", "", "", "", "", "", " "};
    for (int k = 1; k <= 18; ++k)
        card.setCaption(k, column[k - 1]);
    // Cell 20 belongs to the peer's column, so its 9 must not appear in the message.
    card.setCaption(20, QStringLiteral("9"));
    // Empty captions are written as "null", so that each of the 18 positions keeps a value. The
    // single space in cells 8 and 18 is sent as it is and stays distinct from an empty cell.
    QCOMPARE(CardRules::cellsMessage(card),
             QStringLiteral("<cells:3:null:-S-:null:null:null:3: :3"
                            ":null:null:null:null:null:null:null:null: >"));
}

void TestRules::reseedDoesNotRestart()
{
    // Reseeds within one clock reading must still give independent draws.
    ClockRandomSource source;
    QSet<double> values;
    int faces[7] = {};
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        source.reseed();
        const double r = source.next();
        // This check must come before the array access: r = 1.0 would give index 7, one past the
        // end of faces.
        QVERIFY(r >= 0.0 && r < 1.0);
        values.insert(r);
        // Maps 0 <= r < 1 to faces 1 to 6, for example 0.5 to 4. Index 0 stays unused.
        ++faces[int(6 * r + 1)];
    }
    // Allows at most nine repeated values. A source that restarted its sequence on each reseed
    // would repeat far more often.
    QVERIFY(values.size() > n - 10);
    // Each face is expected about 1000 times in 6000 draws. The margin of 200 is wide enough that
    // chance alone will hardly fail the test.
    for (int face = 1; face <= 6; ++face)
        QVERIFY2(faces[face] > 800 && faces[face] < 1200, qPrintable(QString::number(faces[face])));
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
