/*
 * Drives the game offer through askGameOffer() and checks the window's design, the answer returned
 * and whether the form stays loaded afterwards. askGameOffer() waits in an event loop until the
 * form is answered, so a test first arms a whenVisible() timer, which then clicks or closes the
 * form from inside that loop. The cases share one form and one accept flag, both reached through
 * startGameSlot(), and cleanup() unloads them after each case so that no answer carries over.
 */
#include "records/modalsupport.h"

#include "base/twips.h"
#include "link/ui/frmstartgame.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>

// Looked up afresh at each timer tick, since the form may be built only after the timer is armed.
static QWidget *prompt() { return startGameSlot().form(); }

enum class Answer { Yes, No, CloseBox };
// Lets QTest carry the enum as a data column in answers_data().
Q_DECLARE_METATYPE(Answer)

static void answerLater(Answer answer)
{
    // Arm this before askGameOffer(), which does not return until the form is answered. The form
    // is fetched when the action runs, not captured here, because it may not exist yet.
    whenVisible(prompt, [answer] {
        frmStartGame *form = startGameSlot().form();
        switch (answer) {
        case Answer::Yes: form->cmdYes()->click(); break;
        case Answer::No: form->cmdNo()->click(); break;
        case Answer::CloseBox: form->close(); break;
        }
    });
}

class TestStartGame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void texts();
    void answers_data();
    void answers();
    void eachShowingIsOneAnswer();
    void hiddenKeepsTheWindowUnloadedRebuilds();
    void secondRequestWhileOpen();
    void exitUnloads();
};

void TestStartGame::cleanup()
{
    unloadGameOffer();
    // Objects released with deleteLater() wait for an event loop; sending their deletions here
    // destroys them before the next case starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestStartGame::window()
{
    frmStartGame *form = startGameSlot().load();
    QCOMPARE(form->windowTitle(), QStringLiteral("Start New Game"));
    QCOMPARE(form->size(), QSize(twips(3990), twips(1590)));
    QVERIFY(!form->windowIcon().isNull());
    // a tool window: no task-bar entry
    QCOMPARE(form->windowType(), Qt::Tool);
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Loading the form is not an answer: the flag stays false until Yes is clicked.
    QVERIFY(!startGameSlot().vars.accept);
}

void TestStartGame::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("question") << "Label1" << twipRect(360, 120, 3255, 495);
    QTest::newRow("yes") << "cmdYes" << twipRect(120, 720, 1815, 735);
    QTest::newRow("no") << "cmdNo" << twipRect(1920, 720, 1815, 735);
    QTest::newRow("frame") << "Shape1" << twipRect(0, 0, 3975, 1575);
}

void TestStartGame::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    frmStartGame *form = startGameSlot().load();
    auto *control = form->findChild<QWidget *>(name);
    // A misspelt or missing object name stops here and is reported, before geometry() would be
    // called on null.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), place);
}

void TestStartGame::texts()
{
    frmStartGame *form = startGameSlot().load();
    QLabel *question = form->Label1();
    QCOMPARE(question->text(), QStringLiteral("The other player has offered to start a game..  Do you accept?"));
    QCOMPARE(question->textFormat(), Qt::PlainText);
    QVERIFY(question->wordWrap());
    QVERIFY(question->font().bold());
    QVERIFY(question->autoFillBackground());
    QCOMPARE(question->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    // the whole question shows within the label, whatever the face
    const QRect needed = question->fontMetrics().boundingRect(question->contentsRect(), Qt::TextWordWrap,
                                                              question->text());
    // The rectangle passed in sets the wrap width, but the result grows taller when more lines are
    // needed, so its height reveals a clipped question.
    QVERIFY(needed.height() <= question->height());

    QCOMPARE(form->cmdYes()->text(), QStringLiteral("Yes"));
    QCOMPARE(form->cmdNo()->text(), QStringLiteral("No"));
    for (QToolButton *button : {form->cmdYes(), form->cmdNo()}) {
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pointSizeF(), 9.75);
        QCOMPARE(button->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    }
    QCOMPARE(form->Shape1()->frameShape(), QFrame::Box);
}

void TestStartGame::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("staysLoaded");
    // Both buttons only hide the form; the close box unloads it and must still count as a refusal.
    QTest::newRow("yes") << Answer::Yes << true << true;
    QTest::newRow("no") << Answer::No << false << true;
    QTest::newRow("close box") << Answer::CloseBox << false << false;
}

void TestStartGame::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, accept);
    QFETCH(bool, staysLoaded);
    bool openMeanwhile = false;
    // Armed before answerLater() so that its timer falls due first. Once the form is answered it
    // is no longer visible, and this action would never run.
    whenVisible(prompt, [&openMeanwhile] { openMeanwhile = isGameOfferOpen(); });
    answerLater(answer);
    QCOMPARE(askGameOffer(), accept);
    QVERIFY(openMeanwhile);
    QVERIFY(!isGameOfferOpen());
    // The slot's flag can be read in the close box row too, where the form itself is gone.
    QCOMPARE(startGameSlot().vars.accept, accept);
    QCOMPARE(startGameSlot().isLoaded(), staysLoaded);
    if (staysLoaded)
        QVERIFY(!startGameSlot().form()->isVisible());
}

void TestStartGame::eachShowingIsOneAnswer()
{
    answerLater(Answer::Yes);
    QVERIFY(askGameOffer());
    // a Yes of an earlier offer is no answer to this one
    whenVisible(prompt, [] { unloadGameOffer(); });
    // Unloading the open form ends the wait with false, although the first offer left accept true.
    QVERIFY(!askGameOffer());
    answerLater(Answer::Yes);
    QVERIFY(askGameOffer());
    answerLater(Answer::No);
    QVERIFY(!askGameOffer());
}

void TestStartGame::hiddenKeepsTheWindowUnloadedRebuilds()
{
    answerLater(Answer::No);
    askGameOffer();
    QPointer<frmStartGame> first = startGameSlot().form();
    QVERIFY(first);
    // Marks this very window: a rebuilt one would read "No" again.
    first->cmdNo()->setText(QStringLiteral("changed"));

    // No only hid it: the next offer shows the same window
    QPointer<frmStartGame> second;
    whenVisible(prompt, [&second] {
        second = startGameSlot().form();
        second->close();
    });
    QVERIFY(!askGameOffer());
    // Compared before the deletions are sent, because both pointers turn null with the window and
    // two nulls would compare equal.
    QCOMPARE(second.data(), first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    // unloaded by the close box: the next use builds it from its design
    frmStartGame *rebuilt = startGameSlot().load();
    QCOMPARE(rebuilt->cmdNo()->text(), QStringLiteral("No"));
}

void TestStartGame::secondRequestWhileOpen()
{
    // Starts as true so that the false checked below can only come from the inner call.
    bool innerAnswer = true;
    bool innerReturned = false;
    whenVisible(prompt, [&] {
        // This call runs inside the outer one's event loop and must return false at once. If it
        // waited for an answer, the click below would not be reached; the outer offer still gets
        // its own Yes.
        innerAnswer = askGameOffer();
        innerReturned = true;
        startGameSlot().form()->cmdYes()->click();
    });
    QVERIFY(askGameOffer());
    QVERIFY(innerReturned);
    QVERIFY(!innerAnswer);
}

void TestStartGame::exitUnloads()
{
    answerLater(Answer::Yes);
    askGameOffer();
    QVERIFY(startGameSlot().isLoaded());
    unloadGameOffer();
    QVERIFY(!startGameSlot().isLoaded());
    QVERIFY(!startGameSlot().vars.accept);
    // Unloading with nothing loaded must be harmless, since cleanup() does it again after this
    // case.
    unloadGameOffer();
    QVERIFY(!startGameSlot().isLoaded());
}

QTEST_MAIN(TestStartGame)
#include "tst_startgame.moc"
