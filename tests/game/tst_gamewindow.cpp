/*
 * Drives the game area of a shown Main by clicks and keys and checks both the widgets and the Game
 * behind them. init makes a fresh window for each test with m_random as its dice source, and
 * cleanup deletes it. A test that rolls first scripts the faces with scriptFor, since a draw
 * without a script yields a fixed 0.5. The roll button starts out disabled, so a game is begun
 * from the menu or set up by hand before it is clicked.
 */
#include "gamefakes.h"

#include "base/twips.h"
#include "game/ui/celllabel.h"
#include "game/ui/dicepanel.h"
#include "game/ui/gamearea.h"
#include "game/ui/scorecardview.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The game area on the main window, driven through its widgets.
class TestGameWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void areaIsBuilt();
    void rowCaptions();
    void rowLabelsOfAKindShareASize_data();
    void rowLabelsOfAKindShareASize();
    void singlePlayerTurnThroughWidgets();
    void holdButtonFollowsModel();
    void playKeysInsideTextBox();
    void peerTextStaysPlain();
    void doubleClickIsOneClick();
    void optionsFollowCheckMarks();
    void highlightHoldSendsEveryHold();

private:
    Main *m_main = nullptr;
    ScriptedRandom m_random;
    GameArea *area() const { return m_main->gameArea(); }
    DicePanel *dice() const { return area()->dicePanel(); }
};

void TestGameWindow::init()
{
    // the main window reads and may write its options file where it starts
    static QTemporaryDir folder;
    // The folder is made once and shared by the tests, and it must be current before Main is made.
    QVERIFY(QDir::setCurrent(folder.path()));
    m_main = new Main;
    m_main->game().setRandomSource(&m_random);
    m_main->show();
    // Clicks and focus need a window that is really on the screen, so each test waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestGameWindow::cleanup()
{
    delete m_main;
    m_main = nullptr;
}

void TestGameWindow::areaIsBuilt()
{
    for (int i = 1; i <= 38; ++i) {
        CellLabel *cell = area()->scoreCard()->cell(i);
        QVERIFY(cell);
        QCOMPARE(cell->textFormat(), Qt::PlainText);
    }
    QCOMPARE(area()->scoreCard()->cell(1)->geometry(), twipRect(2640, 600, 615, 375));
    // Only the corner is compared, so the size of 1 by 1 is a filler.
    QCOMPARE(area()->scoreCard()->cell(36)->geometry().topLeft(), twipRect(6720, 3480, 1, 1).topLeft());
    QCOMPARE(area()->scoreCard()->cell(37)->geometry(), twipRect(6120, 3840, 615, 255));
    const QPoint client = m_main->clientArea()->mapToGlobal(QPoint());
    // The dice widgets may sit inside other widgets, so their place is worked out through global
    // coordinates back to the client area, from whose corner the twip values count.
    auto at = [client](QWidget *w) { return QRect(w->mapToGlobal(QPoint()) - client, w->size()); };
    QCOMPARE(at(dice()->cmdRoll()), twipRect(7560, 4440, 1695, 615));
    QCOMPARE(at(dice()->cmdCompleteTurn()), twipRect(7560, 5160, 1695, 615));
    // The five dice are 840 twips apart: the tops run from 240 for die 1 to 240 + 840 * 4 = 3600
    // for die 5.
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(at(dice()->chkhold(n)), twipRect(8280, 240 + 840 * (n - 1), 975, 495));
        QCOMPARE(at(dice()->dieImage(n)), twipRect(7560, 240 + 840 * (n - 1), 495, 495));
        QCOMPARE(dice()->chkhold(n)->objectName(), QStringLiteral("chkhold%1").arg(n));
        QVERIFY(!dice()->chkhold(n)->isEnabled());
        QVERIFY(dice()->chkhold(n)->isCheckable());
    }
    // Before a game the caption has a space after the sign; once one starts it reads Roll #1.
    QCOMPARE(dice()->cmdRoll()->text(), QStringLiteral("Roll # 1"));
    QVERIFY(!dice()->cmdRoll()->isEnabled());
    QVERIFY(!dice()->cmdCompleteTurn()->isEnabled());
    QCOMPARE(area()->scoreCard()->lblplayer12()->text(), QStringLiteral("Player 2"));
    QVERIFY(!m_main->windowIcon().isNull());
}

void TestGameWindow::rowCaptions()
{
    QStringList captions;
    for (QLabel *label : area()->scoreCard()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // A CellLabel is itself found as a QLabel, so the score cells are dropped here and the
        // fixed captions stay.
        if (!qobject_cast<CellLabel *>(label) && !label->text().isEmpty())
            captions << label->text();
    }
    const QStringList expected = {
        "Section One", "Section Two", "Player 1", "Player 2", "Grand Total ",
        "Count and add only ones", "Count and add only twos", "Count and add only threes",
        "Count and add only fours", "Count and add only Fives", "Count and add only Sixes", "Total",
        "Bonus (+35 if Total is >= 63)", "Total of Section One", "3 of a kind (total of all dice)",
        "4 of a kind (total of all dice)", "Full House (25 points)", "Small Straight (30 points)",
        "Large Straight (40 points)", "TUMBO! (50 points)", "Tumbo Bonus (100 points)", "Chance",
        "Total of Section Two"};
    // Looks for presence alone: order, repeats and extra captions are not checked, but the blank
    // at the end of Grand Total counts.
    for (const QString &caption : expected)
        QVERIFY2(captions.contains(caption), qPrintable(caption));
}

void TestGameWindow::rowLabelsOfAKindShareASize_data()
{
    // A row names labels of one kind, which must agree in size among themselves but not with those
    // of another row.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("bold");

    QTest::newRow("rows") << QStringList{
        "Count and add only ones", "Count and add only twos", "Count and add only threes",
        "Count and add only fours", "Count and add only Fives", "Count and add only Sixes",
        "Bonus (+35 if Total is >= 63)", "3 of a kind (total of all dice)", "4 of a kind (total of all dice)",
        "Full House (25 points)", "Small Straight (30 points)", "Large Straight (40 points)",
        "TUMBO! (50 points)", "Tumbo Bonus (100 points)", "Chance"} << false;
    QTest::newRow("totals") << QStringList{"Total", "Total of Section One", "Total of Section Two"} << true;
    QTest::newRow("bands") << QStringList{"Section One", "Section Two", "Grand Total "} << true;
    QTest::newRow("column heads") << QStringList{"Player 1", "Player 2"} << false;
}

void TestGameWindow::rowLabelsOfAKindShareASize()
{
    QFETCH(QStringList, captions);
    QFETCH(bool, bold);

    QList<QLabel *> labels;
    for (QLabel *label : area()->scoreCard()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // The match is on the whole text, so Total does not also pick up Total of Section One.
        if (!qobject_cast<CellLabel *>(label) && captions.contains(label->text()))
            labels << label;
    }
    // More labels than captions may turn up when a caption is used twice. The check also keeps
    // first() below from being called on an empty list.
    QVERIFY(labels.size() >= captions.size());
    const qreal size = labels.first()->font().pointSizeF();
    for (QLabel *label : labels) {
        // Compared with == because QCOMPARE allows floating-point values a small difference.
        QVERIFY2(label->font().pointSizeF() == size, qPrintable(label->text()));
        QCOMPARE(label->font().bold(), bold);
        // no caption is cut at its label's edge
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
    }
}

// One turn as the widgets show it: the roll opens the holds and highlights the full house, a click
// on the cell places the score, and completing clears the dice and the highlight but keeps the
// score.
void TestGameWindow::singlePlayerTurnThroughWidgets()
{
    m_main->menus()->mnuNewSinglePlayerGame->trigger();
    QVERIFY(dice()->cmdRoll()->isEnabled());
    QCOMPARE(dice()->cmdRoll()->text(), QStringLiteral("Roll #1"));

    // Three fours and two twos make a full house, worth 25 in cell 12. The script comes before the
    // click because one roll uses up all 25 values in one go.
    GameBench::scriptFor(m_main->game(), m_random, {4, 4, 4, 2, 2});
    QTest::mouseClick(dice()->cmdRoll(), Qt::LeftButton);
    QCOMPARE(dice()->cmdRoll()->text(), QStringLiteral("Roll #2"));
    QVERIFY(dice()->chkhold(1)->isEnabled());
    QVERIFY(!dice()->dieImage(1)->pixmap().isNull());
    CellLabel *fullHouse = area()->scoreCard()->cell(12);
    QVERIFY(fullHouse->autoFillBackground()); // highlighted

    QTest::mouseClick(fullHouse, Qt::LeftButton);
    QCOMPARE(fullHouse->text(), QStringLiteral("25"));
    // With a single score on the card, the total in cell 37 equals it.
    QCOMPARE(area()->scoreCard()->cell(37)->text(), QStringLiteral("25"));
    QVERIFY(dice()->cmdCompleteTurn()->isEnabled());

    QTest::mouseClick(dice()->cmdCompleteTurn(), Qt::LeftButton);
    QVERIFY(!dice()->cmdCompleteTurn()->isEnabled());
    QVERIFY(!fullHouse->autoFillBackground());
    QVERIFY(dice()->dieImage(1)->pixmap().isNull());
    QCOMPARE(fullHouse->text(), QStringLiteral("25"));
}

void TestGameWindow::holdButtonFollowsModel()
{
    m_main->menus()->mnuNewSinglePlayerGame->trigger();
    GameBench::scriptFor(m_main->game(), m_random, {1, 2, 3, 4, 5});
    QTest::mouseClick(dice()->cmdRoll(), Qt::LeftButton);
    QTest::mouseClick(dice()->chkhold(2), Qt::LeftButton);
    QVERIFY(m_main->game().holds().value(2));
    QVERIFY(dice()->chkhold(2)->isChecked());
    // The change now starts in the model, and the button has to follow.
    m_main->game().resetHolds();
    QVERIFY(!dice()->chkhold(2)->isChecked());
    m_main->game().disableHolds();
    // A disabled button ignores the click, so the hold stays off as resetHolds left it.
    QTest::mouseClick(dice()->chkhold(2), Qt::LeftButton);
    QVERIFY(!m_main->game().holds().value(2));
}

// The play shortcuts must work while a text box has the focus, without typing into it. Ctrl+C has
// two meanings: with no turn to complete it copies, and once a score is placed it completes the
// turn.
void TestGameWindow::playKeysInsideTextBox()
{
    auto *box = new QPlainTextEdit(QStringLiteral("some text"), m_main->clientArea());
    box->setGeometry(twipRect(120, 4440, 7215, 1215));
    box->show();
    box->selectAll();
    box->setFocus();
    // Focus may arrive only after events are handled, so this waits instead of checking once.
    QTRY_VERIFY(box->hasFocus());

    // Emptied first, so that text left there earlier cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier); // nothing to complete: stays a copy
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("some text"));
    m_main->menus()->mnuNewSinglePlayerGame->trigger();
    box->setFocus();
    GameBench::scriptFor(m_main->game(), m_random, {6, 6, 6, 6, 6});
    QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(dice()->cmdRoll()->text(), QStringLiteral("Roll #2"));
    QTest::keyClick(box, Qt::Key_F3);
    QVERIFY(dice()->chkhold(3)->isChecked());
    // Placing the five sixes in row 15 gives the turn something to complete, so the next Ctrl+C
    // ends it instead of copying.
    QTest::mouseClick(area()->scoreCard()->cell(15), Qt::LeftButton);
    // The click may have moved the focus, so it is put back before the key.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!dice()->cmdCompleteTurn()->isEnabled());
    QCOMPARE(dice()->cmdRoll()->text(), QStringLiteral("Roll #1"));
    // Completing the turn also released the hold that F3 had set.
    QVERIFY(!dice()->chkhold(3)->isChecked());
    // The keys reached the game without changing the text in the box.
    QCOMPARE(box->toPlainText(), QStringLiteral("some text"));
}

void TestGameWindow::peerTextStaysPlain()
{
    // The caption goes in at the card, behind the widgets, and must come out with its markup as
    // visible text.
    m_main->game().card().setCaption(20, QStringLiteral("<b>7</b>"));
    QCOMPARE(area()->scoreCard()->cell(20)->text(), QStringLiteral("<b>7</b>"));
    QCOMPARE(area()->scoreCard()->cell(20)->textFormat(), Qt::PlainText);
}

void TestGameWindow::doubleClickIsOneClick()
{
    CellLabel *cell = area()->scoreCard()->cell(3);
    int clicks = 0;
    int doubles = 0;
    connect(cell, &CellLabel::clicked, this, [&clicks] { ++clicks; });
    connect(cell, &CellLabel::doubleClicked, this, [&doubles] { ++doubles; });
    // The events of a double-click as the window system delivers them.
    auto send = [cell](QEvent::Type type) {
        const QPointF at(5, 5);
        // buttons() tells what is still down after the event, so it is empty on a release while
        // button() stays the left one.
        QMouseEvent event(type, at, cell->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell, &event);
    };
    // A double-click comes as press, release, double-click, release. It must give one click and
    // one double, with no second click from the last release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        send(type);
    QCOMPARE(doubles, 1);
    QCOMPARE(clicks, 1);
    // An ordinary press and release afterwards counts again, taking clicks from 1 to 2.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    QCOMPARE(clicks, 2);
}

void TestGameWindow::optionsFollowCheckMarks()
{
    MainMenus *menus = m_main->menus();
    Game &game = m_main->game();
    QVERIFY(game.options().showPossibleCombinations);
    QVERIFY(game.options().showPossibleCombinationsForOtherPlayer);
    QVERIFY(!game.options().highlightHold);
    // setChecked does not emit triggered, so no Click handler runs, yet the game's options have to
    // change with the marks.
    menus->mnuHighlightHold->setChecked(true);
    menus->mnuShowPossibleCombinationsForOtherPlayer->setChecked(false);
    QVERIFY(game.options().highlightHold);
    QVERIFY(!game.options().showPossibleCombinationsForOtherPlayer);

    menus->mnuNewSinglePlayerGame->trigger();
    // Three twos and two fives make a full house, so cell 12 is highlighted after the roll.
    GameBench::scriptFor(game, m_random, {2, 2, 2, 5, 5});
    game.cmdRollClick();
    CellLabel *fullHouse = area()->scoreCard()->cell(12);
    QVERIFY(fullHouse->autoFillBackground());
    menus->mnuShowPossibleCombinations->trigger(); // the check mark goes off
    QVERIFY(!game.options().showPossibleCombinations);
    // The highlight goes, and below comes back, at the click itself with no new roll.
    QVERIFY(!fullHouse->autoFillBackground());
    menus->mnuShowPossibleCombinations->trigger();
    QVERIFY(fullHouse->autoFillBackground());
}

// While the holds are enabled, a click on Highlight Hold must send the state of all five in order,
// held or not. The item starts unmarked, so the three triggers turn it on, off and on again.
void TestGameWindow::highlightHoldSendsEveryHold()
{
    RecordingSender sender;
    Game &game = m_main->game();
    // Takes the messages in place of the window's own sender, so that they can be read back.
    game.setSender(&sender);
    game.setGameState(Game::multiPlayerMode);
    game.setMyTurn(true);
    game.setCmdRollEnabled(true);
    // Both colours get the same number, so the check on backColour does not depend on which of
    // them is used.
    game.colours().lblRed = game.colours().lblPlayerOne = 16711680;

    // Outside the own turn's rolls the holds are disabled and stay quiet.
    m_main->menus()->mnuHighlightHold->trigger();
    QVERIFY(sender.sent.isEmpty());

    GameBench::scriptFor(game, m_random, {1, 2, 3, 4, 6});
    QTest::mouseClick(dice()->cmdRoll(), Qt::LeftButton);
    QTest::mouseClick(dice()->chkhold(2), Qt::LeftButton);
    QTest::mouseClick(dice()->chkhold(4), Qt::LeftButton);
    // Drops what the roll and the two hold clicks sent, leaving the messages of the next trigger
    // alone in the list.
    sender.sent.clear();
    m_main->menus()->mnuHighlightHold->trigger();
    QCOMPARE(sender.sent, (QStringList{"<chkhold1uncheck>", "<chkhold2check>", "<chkhold3uncheck>",
                                       "<chkhold4check>", "<chkhold5uncheck>"}));
    QCOMPARE(game.holds().backColour(2), Colours::plainButton); // the option is off again
    m_main->menus()->mnuHighlightHold->trigger();
    // With the option on again, die 4 is held and takes the colour, while die 3 is not and stays
    // plain.
    QCOMPARE(game.holds().backColour(4), 16711680);
    QCOMPARE(game.holds().backColour(3), Colours::plainButton);
    // The sender is a local that ends here while the game lives on until cleanup, so the pointer
    // is taken back first.
    game.setSender(nullptr);
}

// Widgets, focus and the clipboard need a full application object, which this macro creates.
QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
