/*
 * Drives the modal history window through real shows, clicks and closes, and compares its box text
 * and the GameHistory behind it. showGameHistory comes back only after the window has closed, so
 * each test that calls it from outside registers its action with whenVisible first, and the action
 * runs while that call is still waiting. Results are carried out of the action in captured locals
 * and compared afterwards. The tests share the window and question slots, which cleanup empties
 * after each run.
 */
#include "modalsupport.h"

#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/linebox.h"
#include "records/gamehistory.h"
#include "records/ui/frmmultiplayerhistory.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

// Handed to whenVisible as a function, not as a pointer, because the form does not exist yet when
// an action is registered.
static QWidget *historyWindow() { return gameHistorySlot().form(); }

// One win, one loss and one tie, so each of the three counters in the totals has something to
// count.
static void threeGames(GameHistory &history)
{
    history.append(245, 198);
    history.append(180, 220);
    history.append(200, 200);
}

// Opens the view for history and runs action once the window is on screen;
// the window is closed afterwards if action left it open.
static void whileShown(GameHistory *history, std::function<void(frmMultiplayerHistory *)> action,
                       std::function<void()> send = {})
{
    // Must come before showGameHistory, which would otherwise wait on a window that nobody closes.
    whenVisible(historyWindow, [action] {
        frmMultiplayerHistory *form = gameHistorySlot().form();
        action(form);
        // The slot is asked again instead of reusing form, which may be closed or unloaded by now.
        if (frmMultiplayerHistory *still = gameHistorySlot().form())
            still->close();
    });
    showGameHistory(history, std::move(send));
}

// Call this before the click that raises the question: the click does not return until the
// question has been answered.
static void answerConfirmation(bool yes)
{
    whenVisible(confirmation, [yes] {
        frmResetHighScore *question = confirmationSlot().form();
        (yes ? question->cmdYes() : question->cmdNo())->click();
    });
}

// Qt Test runs the slots in the order declared, calls a slot ending in _data for the rows of its
// namesake, and runs cleanup after each row as well as after each plain test.
class TestHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void layout_data();
    void layout();
    void looks();
    void showsTheHistory();
    void noGameShowsTheTotalsOnly();
    void setTextLineRule();
    void closing_data();
    void closing();
    void reset_data();
    void reset();
    void secondRequestReturnsAtOnce();
    void historyGoneWhileOpen();
    void exitUnloads();
};

void TestHistoryWindow::cleanup()
{
    // Both slots outlive a single test, so a form left behind by a failed check would still be
    // loaded in the next one.
    unloadGameHistoryWindow();
    confirmationSlot().unload();
    // Carries out pending deleteLater calls now, since no event loop runs between tests to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Places are in twips within a form of 4815 by 2790. The box and the Reset button both end at 4695
// (120 + 4575 and 2400 + 2295), which leaves the same 120 at the right as at the left.
void TestHistoryWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("text box") << "txtBuffer" << twipRect(120, 120, 4575, 1815);
    QTest::newRow("OK") << "cmdOK" << twipRect(120, 2040, 2295, 615);
    QTest::newRow("Reset") << "cmdReset" << twipRect(2400, 2040, 2295, 615);
}

void TestHistoryWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // load() yields the form without showing it, so geometry can be read with no modal wait.
    frmMultiplayerHistory *form = gameHistorySlot().load();
    QCOMPARE(form->size(), QSize(twips(4815), twips(2790)));
    QCOMPARE(form->windowTitle(), QStringLiteral("Multiplayer History"));
    auto *control = form->findChild<QWidget *>(name);
    // Leaves the test when the name is not found, before the null pointer would be used below.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), place);
}

void TestHistoryWindow::looks()
{
    frmMultiplayerHistory *form = gameHistorySlot().load();
    QCOMPARE(form->cmdOK()->text(), QStringLiteral("OK"));
    QCOMPARE(form->cmdReset()->text(), QStringLiteral("Reset"));
    for (QPushButton *button : {form->cmdOK(), form->cmdReset()}) {
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pointSizeF(), 9.75);
    }
    QPlainTextEdit *box = form->txtBuffer();
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void TestHistoryWindow::showsTheHistory()
{
    GameHistory history;
    threeGames(history);
    QString shown;
    whileShown(&history, [&shown](frmMultiplayerHistory *form) {
        shown = form->text();
        // A failing check in here returns from the lambda only, so whileShown still closes the
        // window and the test cannot hang.
        QVERIFY(form->isModal());
        QCOMPARE(form->parentWidget(), nullptr);
    });
    QCOMPARE(shown, history.viewLines().join(QStringLiteral("\r\n")));
    // Three game lines and five lines of totals make eight lines, hence seven breaks.
    QCOMPARE(shown.count(QStringLiteral("\r\n")), 7);

    // a later view starts from an empty box, not below the old lines
    history.append(10, 20);
    whileShown(&history, [&shown](frmMultiplayerHistory *form) { shown = form->text(); });
    QCOMPARE(shown, history.viewLines().join(QStringLiteral("\r\n")));
}

void TestHistoryWindow::noGameShowsTheTotalsOnly()
{
    GameHistory history;
    QString shown;
    whileShown(&history, [&shown](frmMultiplayerHistory *form) { shown = form->text(); });
    // Five lines with four breaks: no break stands before the first line, because it goes into an
    // empty box.
    QCOMPARE(shown, QStringLiteral("Your Total Score: 0\r\nRemote Total Score: 0\r\nGames Won: 0\r\n"
                                   "Games Lost: 0\r\nGames Tied: 0"));
}

void TestHistoryWindow::setTextLineRule()
{
    frmMultiplayerHistory *form = gameHistorySlot().load();
    // an empty text on an empty box leaves it empty
    form->setText(QString());
    // QString compares null and empty as equal, so this holds for either.
    QCOMPARE(form->text(), QString());
    form->setText(QStringLiteral("first"));
    QCOMPARE(form->text(), QStringLiteral("first"));
    form->setText(QStringLiteral(" second "));
    // The break goes in front of the added text when the box already holds some, and the blanks
    // around the text are kept.
    QCOMPARE(form->text(), QStringLiteral("first\r\n second "));
    form->setText(QString());
    // On a filled box an empty text still adds its break.
    QCOMPARE(form->text(), QStringLiteral("first\r\n second \r\n"));
    form->setText(QStringLiteral("<b>x</b>"));
    // The text already ended in a break and another is put before the new line, hence two in a
    // row. Markup is shown as typed.
    QCOMPARE(form->text(), QStringLiteral("first\r\n second \r\n\r\n<b>x</b>"));

    const QTextCursor caret = form->txtBuffer()->textCursor();
    QVERIFY(!caret.hasSelection());
    // characterCount includes the closing paragraph separator. The box holds 24 characters here,
    // counting each break as one, so the count is 25 and the caret belongs at 23, just before the
    // last character.
    QCOMPARE(caret.position(), form->txtBuffer()->document()->characterCount() - 2);

    // many lines: the box shows its last one
    form->clearText();
    form->show();
    for (int i = 1; i <= 60; ++i)
        form->setText(QStringLiteral("line %1").arg(i));
    QScrollBar *bar = form->txtBuffer()->verticalScrollBar();
    // Without a real scroll range the next comparison would pass as 0 against 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    form->hide();
}

void TestHistoryWindow::closing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK") << false;
    QTest::newRow("close box") << true;
}

void TestHistoryWindow::closing()
{
    QFETCH(bool, closeBox);
    GameHistory history;
    threeGames(history);
    QPointer<frmMultiplayerHistory> opened;
    // opened is a QPointer, which turns null by itself when the form is destroyed; that is how the
    // checks below tell closed from deleted.
    whenVisible(historyWindow, [&opened, closeBox] {
        opened = gameHistorySlot().form();
        if (closeBox)
            opened->close();
        else
            opened->cmdOK()->click();
    });
    showGameHistory(&history, {});
    // The slot has let go of the form, yet the object still exists: its deletion is deferred until
    // the posted event is handled below.
    QVERIFY(opened);
    QVERIFY(!gameHistorySlot().isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!opened);
    QCOMPARE(history.scoreIndex(), qint16(3));
}

// Emptying depends on the answer alone, while sending needs both a yes and a connection.
void TestHistoryWindow::reset_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("sent");
    QTest::newRow("yes, connected") << true << true << true << true;
    QTest::newRow("yes, not connected") << true << false << true << false;
    QTest::newRow("no, connected") << false << true << false << false;
}

void TestHistoryWindow::reset()
{
    QFETCH(bool, yes);
    QFETCH(bool, connected);
    QFETCH(bool, emptied);
    QFETCH(bool, sent);
    GameHistory history;
    threeGames(history);
    QStringList socket;
    // the owner's hook: sends only while the game connection is connected
    auto send = [&socket, connected] {
        if (connected)
            socket << QStringLiteral("<resetgamehistory>");
    };
    QString before;
    QString after;
    bool stillOpen = false;
    whileShown(
        &history,
        [&, yes](frmMultiplayerHistory *form) {
            before = form->text();
            // Registered ahead of the click; once click() returns the question is over, so after
            // holds the final text.
            answerConfirmation(yes);
            form->cmdReset()->click();
            after = form->text();
            stillOpen = form->isVisible();
        },
        send);
    QCOMPARE(after, emptied ? QStringLiteral("Data not available") : before);
    QVERIFY(stillOpen);
    QCOMPARE(history.scoreIndex(), qint16(emptied ? 0 : 3));
    QCOMPARE(socket, sent ? QStringList{QStringLiteral("<resetgamehistory>")} : QStringList());

    // after a reset the next game is game 1 again
    history.append(50, 60);
    // After a no, the fourth game is appended behind the three old ones and the first line stays
    // as it was.
    QCOMPARE(history.viewLines().at(0), emptied ? QStringLiteral("Game: 1, Your Score: 50, Remote Score: 60")
                                                : QStringLiteral("Game: 1, Your Score: 245, Remote Score: 198"));
}

void TestHistoryWindow::secondRequestReturnsAtOnce()
{
    GameHistory history;
    threeGames(history);
    GameHistory other;
    bool innerReturned = false;
    QString afterInner;
    QPointer<frmMultiplayerHistory> outer;
    whileShown(&history, [&](frmMultiplayerHistory *form) {
        outer = form;
        // If this call waited for the window to close, it would never return, as the close comes
        // only after this action ends.
        showGameHistory(&other, {});
        innerReturned = true;
        afterInner = form->text();
    });
    QVERIFY(innerReturned);
    QVERIFY(outer);
    // the open window kept its own snapshot
    QCOMPARE(afterInner, history.viewLines().join(QStringLiteral("\r\n")));
}

void TestHistoryWindow::historyGoneWhileOpen()
{
    auto history = std::make_unique<GameHistory>();
    threeGames(*history);
    int sends = 0;
    QString after;
    whileShown(
        history.get(),
        [&](frmMultiplayerHistory *form) {
            // Destroys the history under the open window. A confirmed reset must then still change
            // the box, but neither touch the dead object nor call the send hook.
            history.reset();
            answerConfirmation(true);
            form->cmdReset()->click();
            after = form->text();
        },
        [&sends] { ++sends; });
    QCOMPARE(after, QStringLiteral("Data not available"));
    QCOMPARE(sends, 0);
}

void TestHistoryWindow::exitUnloads()
{
    GameHistory history;
    bool wasOpen = false;
    whenVisible(historyWindow, [&wasOpen] {
        wasOpen = gameHistorySlot().isShownModally();
        // Unloading from inside the action also has to end the modal wait, or showGameHistory
        // below would not return.
        unloadGameHistoryWindow();
    });
    showGameHistory(&history, {});
    QVERIFY(wasOpen);
    QVERIFY(!gameHistorySlot().isLoaded());
    // unloading a window that is not loaded does nothing
    unloadGameHistoryWindow();
    QVERIFY(!gameHistorySlot().isLoaded());
}

// The widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
