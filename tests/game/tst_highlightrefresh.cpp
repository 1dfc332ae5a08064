/*
 * Checks how a highlight colour is picked, painted onto a score card and turned into a message for
 * the other player. The static helpers of HighlightRefresh are first tested one at a time from
 * data tables, then run is tested with all of them together. In a run the chosen colour goes into
 * lblRed, the highlighted cells take it, the hold buttons are repainted from it, and last the
 * player's own colour may be sent. The hooks write to a shared string list, so one comparison
 * covers both what was called and in which order.
 */
#include "game/highlightrefresh.h"
#include "game/scorecard.h"

#include <QStringList>
#include <QTest>

// Choosing the current colour, repainting the highlights and telling the peer.
class TestHighlightRefresh : public QObject
{
    Q_OBJECT

private slots:
    void currentColour_data();
    void currentColour();
    void onlyHighlightedCellsTakeTheColour();
    void holdButtonColour_data();
    void holdButtonColour();
    void colourMessage_data();
    void colourMessage();
    void runChoosesRepaintsAndSends_data();
    void runChoosesRepaintsAndSends();
    void ownColourWithoutNumberIsNotSent();
};

// The two players get different colours so that a wrong choice shows. lblRed starts as neither of
// them, so a run that fails to write it is caught as well.
static HighlightColors playerColours()
{
    HighlightColors colours;
    colours.lblPlayerOne = Colours::blue;
    colours.lblplayertwo = Colours::yellow;
    colours.lblRed = Colours::magenta; // whatever a caller left there
    return colours;
}

void TestHighlightRefresh::currentColour_data()
{
    QTest::addColumn<bool>("peerOnTurn");
    QTest::addColumn<ColourNumber>("current");
    QTest::newRow("own turn") << false << Colours::blue;
    QTest::newRow("peer's turn") << true << Colours::yellow;
}

void TestHighlightRefresh::currentColour()
{
    QFETCH(bool, peerOnTurn);
    QFETCH(ColourNumber, current);
    QCOMPARE(HighlightRefresh::currentColour(playerColours(), peerOnTurn), current);
}

void TestHighlightRefresh::onlyHighlightedCellsTakeTheColour()
{
    ScoreCard card;
    // Cells 1 to 36 start with the button-face marker, the one value that recolouring treats as
    // not highlighted. The comparison is by colour number, not by look or opacity, as the cells
    // set below show.
    for (int cell = 1; cell <= 36; ++cell)
        card.setBackColour(cell, Colours::buttonFace);
    card.setBackColour(3, Colours::red);
    card.setOpaque(3, true);
    card.setBackColour(20, Colours::white); // white still counts as a highlight
    card.setOpaque(20, true);
    // a colour number with the same look as the button face is a highlight too
    card.setBackColour(36, Colours::fromRgb(0xEF, 0xEF, 0xEF));
    card.setBackColour(1, Colours::blue); // transparent yet highlighted

    HighlightColors colours;
    colours.lblRed = Colours::magenta;
    HighlightRefresh::recolourHighlights(card, colours);

    for (int cell = 1; cell <= 36; ++cell) {
        const bool highlighted = cell == 1 || cell == 3 || cell == 20 || cell == 36;
        QCOMPARE(card.backColour(cell), highlighted ? Colours::magenta : Colours::buttonFace);
    }
    // Recolouring changes the colour and leaves the opacity alone: 3 and 20 were made opaque
    // above, 1 and 36 were not, yet all four took the new colour.
    QVERIFY(card.isOpaque(3));
    QVERIFY(card.isOpaque(20));
    QVERIFY(!card.isOpaque(1));
    QVERIFY(!card.isOpaque(36));
    QVERIFY(!card.isOpaque(2));
    // The grand totals lie outside cells 1 to 36. They end up opaque in the plain button colour
    // although nothing above set either, and they do not take the highlight colour.
    for (int cell : {ScoreCard::localGrandTotal, ScoreCard::peerGrandTotal}) {
        QCOMPARE(card.backColour(cell), Colours::plainButton);
        QVERIFY(card.isOpaque(cell));
    }
}

void TestHighlightRefresh::holdButtonColour_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("highlightHold");
    QTest::addColumn<ColourNumber>("colour");
    // The highlight colour needs both flags. With either one missing the button falls back to the
    // plain colour.
    QTest::newRow("held, option on") << true << true << Colours::magenta;
    QTest::newRow("held, option off") << true << false << Colours::plainButton;
    QTest::newRow("free, option on") << false << true << Colours::plainButton;
    QTest::newRow("free, option off") << false << false << Colours::plainButton;
}

void TestHighlightRefresh::holdButtonColour()
{
    QFETCH(bool, held);
    QFETCH(bool, highlightHold);
    QFETCH(ColourNumber, colour);
    HighlightColors colours;
    colours.lblRed = Colours::magenta;
    QCOMPARE(HighlightRefresh::holdButtonColour(colours, held, highlightHold), colour);
}

void TestHighlightRefresh::colourMessage_data()
{
    QTest::addColumn<ColourNumber>("colour");
    QTest::addColumn<QString>("message");
    // The number holds red in the lowest byte, then green, then blue. Full red is 255, full green
    // 255 * 256 = 65280 and full blue 255 * 65536 = 16711680.
    QTest::newRow("red") << Colours::red << QStringLiteral("<color:255>");
    QTest::newRow("blue") << Colours::blue << QStringLiteral("<color:16711680>");
    QTest::newRow("pure green") << Colours::fromRgb(0, 255, 0) << QStringLiteral("<color:65280>");
    QTest::newRow("black") << Colours::black << QStringLiteral("<color:0>");
    QTest::newRow("white") << Colours::white << QStringLiteral("<color:16777215>");
    // The marker is not a real colour number, so the result is an empty string, which stands for
    // nothing to send.
    QTest::newRow("button-face marker") << Colours::buttonFace << QString();
    // 16777216 is 2 to the power of 24, one more than white, and so the first number that no
    // longer fits three colour bytes.
    QTest::newRow("beyond 24 bits") << ColourNumber(16777216) << QString();
}

void TestHighlightRefresh::colourMessage()
{
    QFETCH(ColourNumber, colour);
    QFETCH(QString, message);
    QCOMPARE(HighlightRefresh::colourMessage(colour), message);
}

void TestHighlightRefresh::runChoosesRepaintsAndSends_data()
{
    QTest::addColumn<bool>("peerOnTurn");
    QTest::addColumn<bool>("suppressSend");
    QTest::addColumn<ColourNumber>("current");
    QTest::addColumn<QStringList>("log");
    // the own colour is what is sent, even while the peer's is current
    QTest::newRow("own turn") << false << false << Colours::blue
                              << QStringList{"holds 16711680", "send <color:16711680>"};
    QTest::newRow("peer's turn") << true << false << Colours::yellow
                                 << QStringList{"holds 65535", "send <color:16711680>"};
    // With suppressSend set, the repainting is the same as in the rows above and only the message
    // is left out.
    QTest::newRow("received colour, own turn") << false << true << Colours::blue << QStringList{"holds 16711680"};
    QTest::newRow("received colour, peer's turn") << true << true << Colours::yellow << QStringList{"holds 65535"};
}

void TestHighlightRefresh::runChoosesRepaintsAndSends()
{
    QFETCH(bool, peerOnTurn);
    QFETCH(bool, suppressSend);
    QFETCH(ColourNumber, current);
    QFETCH(QStringList, log);

    ScoreCard card;
    for (int cell = 1; cell <= 36; ++cell)
        card.setBackColour(cell, Colours::buttonFace);
    // One highlighted cell in each player's column, so that a repaint reaching only one side is
    // noticed.
    card.setBackColour(12, Colours::red);
    card.setBackColour(30, Colours::red);
    HighlightColors colours = playerColours();

    QStringList seen;
    HighlightRefresh::Hooks hooks;
    hooks.peerOnTurn = [peerOnTurn] { return peerOnTurn; };
    // the holds are repainted after the cells, from the colour just chosen
    hooks.repaintHoldButtons = [&] {
        // A failed compare leaves only this lambda, not the test function. The failure is still
        // recorded, and the missing "holds" entry then breaks the log comparison too.
        QCOMPARE(card.backColour(12), colours.lblRed);
        seen << QStringLiteral("holds %1").arg(colours.lblRed);
    };
    hooks.sendIfConnected = [&](const QString &message) { seen << QStringLiteral("send ") + message; };
    HighlightRefresh::run(colours, card, hooks, suppressSend);

    QCOMPARE(colours.lblRed, current);
    QCOMPARE(card.backColour(12), current);
    QCOMPARE(card.backColour(30), current);
    QCOMPARE(card.backColour(13), Colours::buttonFace);
    // Only lblRed is written by a run. The players' own colours must survive it, because the next
    // run chooses from them again.
    QCOMPARE(colours.lblPlayerOne, Colours::blue);
    QCOMPARE(colours.lblplayertwo, Colours::yellow);
    QCOMPARE(seen, log);
}

void TestHighlightRefresh::ownColourWithoutNumberIsNotSent()
{
    ScoreCard card;
    HighlightColors colours; // as before the options have set the own colour
    QCOMPARE(colours.lblPlayerOne, Colours::buttonFace);
    QStringList sent;
    // The other two hooks keep their defaults, so run has to manage without a caller-supplied turn
    // check or hold repaint.
    HighlightRefresh::Hooks hooks;
    hooks.sendIfConnected = [&](const QString &message) { sent << message; };
    HighlightRefresh::run(colours, card, hooks, false);
    QCOMPARE(sent, QStringList());
    QCOMPARE(colours.lblRed, Colours::buttonFace);

    // The same card and hooks now produce exactly one message, which shows that the marker colour
    // alone kept the first run silent.
    colours.lblPlayerOne = Colours::red;
    HighlightRefresh::run(colours, card, hooks, false);
    QCOMPARE(sent, QStringList{QStringLiteral("<color:255>")});
}

QTEST_GUILESS_MAIN(TestHighlightRefresh)
#include "tst_highlightrefresh.moc"
