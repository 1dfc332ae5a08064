/*
 * Answers the yes/no confirmation automatically and checks what askConfirmation() returns and
 * whether its window stays loaded. The call blocks in the dialog's event loop, so each answer has
 * to be queued before the call; a zero timer then fires once that loop runs. confirmationSlot() is
 * shared by all cases and holds the window and the last answer, so a case may find the window
 * still loaded from the one before.
 */
#include "base/ui/frmresethighscore.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>

// The confirmation is shown modally; each case answers it from a timer that
// runs inside the dialog's own event loop.
class TestConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void spaceAtOnceAnswersNo();
    void eachShowingIsOneQuestion();
    void yesAndNoKeepTheWindowLoaded();
    void closeBoxUnloads();
    void secondRequestDoesNotNest();
    void ownerGoneMidQuestionIsNoYes();
    void shortLivedOwnerDoesNotTakeTheWindow();
};

enum class Answer { Yes, No, CloseBox };
Q_DECLARE_METATYPE(Answer)

static void answerLater(Answer answer, int *ticks = nullptr)
{
    // The form is looked up when the timer fires, because it may not exist yet when the answer is
    // queued.
    QTimer::singleShot(0, [answer, ticks] {
        frmResetHighScore *form = confirmationSlot().form();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        if (ticks)
            ++*ticks;
        switch (answer) {
        case Answer::Yes: form->cmdYes()->click(); break;
        case Answer::No: form->cmdNo()->click(); break;
        case Answer::CloseBox: form->close(); break;
        }
    });
}

void TestConfirmation::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("yes") << Answer::Yes << true;
    QTest::newRow("no") << Answer::No << false;
    QTest::newRow("close box") << Answer::CloseBox << false;
}

void TestConfirmation::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, confirm);
    answerLater(answer);
    QCOMPARE(askConfirmation(nullptr), confirm);
    QCOMPARE(confirmationSlot().vars.confirm, confirm);
}

void TestConfirmation::spaceAtOnceAnswersNo()
{
    // Starts from a newly built window, since one kept from an earlier case could have the focus
    // on another button.
    confirmationSlot().unload();
    QTimer::singleShot(0, [] {
        frmResetHighScore *form = confirmationSlot().form();
        QVERIFY(form);
        form->activateWindow();
        // QApplication knows no focus widget while no window is active, so the form's own one is
        // used then.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : form->focusWidget(),
                 static_cast<QWidget *>(form->cmdNo()));
        QTest::keyClick(form->focusWidget(), Qt::Key_Space);
    });
    QCOMPARE(askConfirmation(nullptr), false);
}

void TestConfirmation::eachShowingIsOneQuestion()
{
    answerLater(Answer::Yes);
    QVERIFY(askConfirmation(nullptr));
    answerLater(Answer::No);
    QVERIFY(!askConfirmation(nullptr));
}

void TestConfirmation::yesAndNoKeepTheWindowLoaded()
{
    answerLater(Answer::Yes);
    askConfirmation(nullptr);
    // QPointer turns null when the window is deleted, so the checks can tell a kept window from a
    // new one.
    QPointer<frmResetHighScore> first = confirmationSlot().form();
    QVERIFY(first);
    answerLater(Answer::No);
    askConfirmation(nullptr);
    QCOMPARE(confirmationSlot().form(), first.data());
}

void TestConfirmation::closeBoxUnloads()
{
    answerLater(Answer::No);
    askConfirmation(nullptr);
    QPointer<frmResetHighScore> before = confirmationSlot().form();
    answerLater(Answer::CloseBox);
    askConfirmation(nullptr);
    QVERIFY(!confirmationSlot().isLoaded());
    // The slot counts as empty at once, but the object itself may be deleted a little later from
    // the event loop.
    QTRY_VERIFY(before.isNull());
    answerLater(Answer::Yes);
    QVERIFY(askConfirmation(nullptr));
}

void TestConfirmation::secondRequestDoesNotNest()
{
    // Starts as true, so the false seen at the end must come from the inner call, which returns
    // without a second dialog.
    bool innerAnswer = true;
    QTimer::singleShot(0, [&innerAnswer] {
        innerAnswer = askConfirmation(nullptr); // returns at once
        confirmationSlot().form()->cmdYes()->click();
    });
    QVERIFY(askConfirmation(nullptr));
    QVERIFY(!innerAnswer);
}

// The question goes with the window that asked it; a Yes from an earlier
// showing must not answer it.
void TestConfirmation::ownerGoneMidQuestionIsNoYes()
{
    answerLater(Answer::Yes);
    QVERIFY(askConfirmation(nullptr));
    auto *owner = new QWidget;
    owner->show();
    // The owner is on the heap because it is deleted while askConfirmation(owner) is still
    // running.
    QTimer::singleShot(0, owner, [owner] {
        QVERIFY(confirmationSlot().form());
        QVERIFY(confirmationSlot().form()->isVisible());
        delete owner;
    });
    QVERIFY(!askConfirmation(owner));
    QVERIFY(!confirmationSlot().vars.confirm);
    answerLater(Answer::Yes);
    QVERIFY(askConfirmation(nullptr));
}

// Asked over a window that is unloaded afterwards (a high-score table), the
// confirmation stays loaded, with its place and focus, for the next question.
void TestConfirmation::shortLivedOwnerDoesNotTakeTheWindow()
{
    answerLater(Answer::No);
    askConfirmation(nullptr);
    QPointer<frmResetHighScore> loaded = confirmationSlot().form();
    QVERIFY(loaded);
    auto *owner = new QWidget;
    owner->show();
    answerLater(Answer::Yes);
    QVERIFY(askConfirmation(owner));
    // A parent deletes its child widgets, so the window must no longer belong to owner by now.
    delete owner;
    QVERIFY(loaded);
    QCOMPARE(confirmationSlot().form(), loaded.data());
}

QTEST_MAIN(TestConfirmation)
#include "tst_confirmation.moc"
