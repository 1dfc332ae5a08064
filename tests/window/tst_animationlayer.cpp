/*
 * Drives AnimationLayer step by step and checks what its rocket labels, elk label and off-screen
 * button show. All cases but the one on the main window build a Bench. Where places matter they
 * script the random draws first, then switch a show on and call the timer methods by hand, so that
 * one call is one step and no clock is involved. Two cases run on real timers instead: one starts
 * the bench's own QTimers, the other uses the complete main window. Several benches are never
 * shown, so pictures are mostly judged by isHidden(), which does not depend on a visible parent.
 */
#include "window/animationdraws.h"
#include "window/ui/animationlayer.h"

#include "assets/elkpictures.h"
#include "assets/fireworkpictures.h"
#include "base/twips.h"
#include "window/maintimers.h"
#include "window/ui/main.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {
// Both sides are brought to one format first because QImage equality also compares the format, and
// a pixmap may hand back another one than the picture had. A label without a pixmap gives a null
// image and so does not equal a drawn frame.
bool shows(const QLabel *label, const QImage &picture)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
           == picture.convertToFormat(QImage::Format_ARGB32);
}

// Counts the events by which a widget is repainted, moved, shown or hidden.
class TouchCounter : public QObject
{
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int touches = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            ++touches;
            break;
        default:
            break;
        }
        // False passes the event on, so counting does not change how the watched widget behaves.
        return false;
    }
};

// A window of the main window's client size: a button built before the
// layer and one built after it, under the place where the test shows the
// first rocket.
struct Bench {
    // Declared first because the constructor's initialiser list already uses it as the parent of
    // client; client and the two buttons are later deleted through that parent chain.
    QWidget window;
    QWidget *client;
    QPushButton *before;
    QTimer fireworksTick;
    QTimer elkTick;
    ScriptedDraws random;
    AnimationLayer *layer;
    QPushButton *after;

    Bench()
        : client(new QWidget(&window))
    {
        client->setFixedSize(twips(9435), twips(6750));
        window.resize(client->size());
        before = new QPushButton(QStringLiteral("Roll"), client);
        before->setGeometry(10, 10, 80, 25);
        before->setFocusPolicy(Qt::StrongFocus);
        // The place between the two buttons matters: sibling widgets are stacked and chained for
        // Tab in the order they are created. Tab goes from the first button to the layer's own,
        // and the later button would cover the rockets unless the layer raised them.
        layer = new AnimationLayer(client, fireworksTick, elkTick);
        layer->setRandomSource(&random);
        after = new QPushButton(QStringLiteral("Under"), client);
        after->setGeometry(100, 50, 100, 100);
        after->setFocusPolicy(Qt::StrongFocus);
    }

    // the first burst of every slot: left 1500, top 750 (100, 50 in pixels)
    // after one tick of waiting
    void drawPlaces()
    {
        // Three values go in for each of the six slots, 18 in all: left and top in twips, then the
        // wait. At 15 twips a pixel, 1500 gives 100 and 750 gives 50, which is the corner of the
        // button named after, and a rocket is as large as that button.
        random.fallback = ScriptedDraws::drawFor(1500, 5989);
        random.values.clear();
        for (int i = 0; i < 6; ++i)
            random.values << ScriptedDraws::drawFor(1500, 5989) << ScriptedDraws::drawFor(750, 3000)
                          << ScriptedDraws::drawFor(1, 20);
    }
};
} // namespace

// The pictures and the hidden button on the client area, as the timers and
// the double-clicks drive them.
class TestAnimationLayer : public QObject
{
    Q_OBJECT

private slots:
    void builtOnTheClientArea();
    void command1IsReachedWithTabAndSpaceStartsTheElk();
    void rocketsShowWhereTheShowPutsThem();
    void picturesLieAboveAndLetClicksThrough();
    void elkShowsItsRun();
    void quietTicksTouchNoWidget();
    void givenTimersDriveTheAnimations();
    void cellDoubleClicksStartTheElk();
    void fifthCaptionDoubleClickCallsThePeer_data();
    void fifthCaptionDoubleClickCallsThePeer();
    void onTheMainWindow();
};

void TestAnimationLayer::builtOnTheClientArea()
{
    Bench bench;
    for (int i = 0; i < 6; ++i) {
        QLabel *slot = bench.client->findChild<QLabel *>(QStringLiteral("FireAnimation%1").arg(i));
        QCOMPARE(slot, bench.layer->FireAnimation(i));
        // Without this attribute a visible rocket would swallow clicks meant for the controls
        // beneath it.
        QVERIFY(slot->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(slot->size(), QSize(100, 100));
        QVERIFY(!slot->autoFillBackground());
    }
    QLabel *elk = bench.client->findChild<QLabel *>(QStringLiteral("imgElkAnimate"));
    QCOMPARE(elk, bench.layer->imgElkAnimate());
    QVERIFY(elk->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(elk->size(), QSize(64, 88));
    QCOMPARE(elk->pos(), QPoint(408, 0));

    QPushButton *command1 = bench.layer->Command1();
    QCOMPARE(command1->objectName(), QStringLiteral("Command1"));
    QCOMPARE(command1->text(), QStringLiteral("Command1"));
    QCOMPARE(command1->parentWidget(), bench.client);
    QCOMPARE(command1->geometry(), twipRect(11160, 3960, 975, 375));
    // Its left edge is 11160 / 15 = 744 pixels, beyond the client area's 9435 / 15 = 629, so the
    // mouse cannot reach it. Its place keeps it out of sight, not hide(), because Tab skips hidden
    // widgets.
    QVERIFY(!bench.client->rect().intersects(command1->geometry()));
    QVERIFY(command1->isEnabled());
}

void TestAnimationLayer::command1IsReachedWithTabAndSpaceStartsTheElk()
{
    Bench bench;
    bench.window.show();
    bench.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bench.window));
    bench.before->setFocus();
    QPushButton *command1 = bench.layer->Command1();
    for (int n = 0; n < 5 && QApplication::focusWidget() != command1; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), command1);
    QVERIFY(!bench.layer->elkRunning());
    QTest::keyClick(command1, Qt::Key_Space);
    QVERIFY(bench.layer->elkRunning());
}

void TestAnimationLayer::rocketsShowWhereTheShowPutsThem()
{
    Bench bench;
    bench.drawPlaces();
    QLabel *slot = bench.layer->FireAnimation(0);
    bench.layer->setFireworksRunning(true);
    QVERIFY(bench.layer->fireworksRunning());
    bench.layer->fireworksTimer(); // moved, waiting: nothing to see yet
    QVERIFY(slot->isHidden());
    bench.layer->fireworksTimer();
    QVERIFY(!slot->isHidden());
    QCOMPARE(slot->pos(), QPoint(100, 50));
    QVERIFY(shows(slot, FireworkPictures::frameImage(1)));
    // Frame 1 is already showing, so 17 ticks lead to frame 18, the last one with anything drawn
    // on it.
    for (int frame = 2; frame <= 18; ++frame)
        bench.layer->fireworksTimer();
    QVERIFY(!slot->isHidden());
    QVERIFY(shows(slot, FireworkPictures::frameImage(18)));
    bench.layer->fireworksTimer(); // the empty frame
    QCOMPARE(bench.layer->fireworks().picture(0), 19);
    QVERIFY(slot->isHidden());
    // Nothing switches the show off here: it has to end by itself, and by then each slot must be
    // hidden again.
    while (bench.layer->fireworksRunning())
        bench.layer->fireworksTimer();
    for (int i = 0; i < 6; ++i)
        QVERIFY(bench.layer->FireAnimation(i)->isHidden());
}

void TestAnimationLayer::picturesLieAboveAndLetClicksThrough()
{
    Bench bench;
    bench.drawPlaces();
    bench.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.layer->setFireworksRunning(true);
    bench.layer->fireworksTimer();
    bench.layer->fireworksTimer();
    QLabel *slot = bench.layer->FireAnimation(0);
    QVERIFY(slot->isVisible());
    // Child widgets are listed in stacking order, the last one on top, so a higher index means
    // painted later.
    const QObjectList stack = bench.client->children();
    QVERIFY(stack.indexOf(slot) > stack.indexOf(bench.after)); // painted over the later button
    QSignalSpy clicks(bench.after, &QPushButton::clicked);
    // The click goes to the window and not to the button, so Qt itself looks up the target under
    // the point and passes over widgets that are transparent for the mouse. (150, 100) is the
    // centre of both the button and the rocket at (100, 50).
    QTest::mouseClick(bench.window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 100));
    QCOMPARE(clicks.size(), 1);
}

void TestAnimationLayer::elkShowsItsRun()
{
    Bench bench;
    bench.random.fallback = ScriptedDraws::drawFor(3000, 6120);
    QLabel *elk = bench.layer->imgElkAnimate();
    bench.layer->tmrElkAnimateTimer();
    QVERIFY(elk->isHidden());
    bench.layer->startElk();
    QVERIFY(bench.layer->elkRunning());
    // Each tick moves the elk down 100 twips and on to the next picture: tick 3 puts it at 300 /
    // 15 = 20 pixels, tick 30 at 200. The frame number wraps after ten, so tick 10 gives 10 and
    // tick 11 gives 1 again. The 30 ticks are three rounds, and the next tick hides the label.
    for (int tick = 1; tick <= 30; ++tick) {
        bench.layer->tmrElkAnimateTimer();
        QVERIFY(!elk->isHidden());
        QCOMPARE(elk->pos(), QPoint(200, twips(100 * tick)));
        QVERIFY(shows(elk, ElkPictures::frameImage((tick - 1) % 10 + 1)));
    }
    bench.layer->tmrElkAnimateTimer();
    QVERIFY(elk->isHidden());
    QVERIFY(!bench.layer->elkRunning());
}

void TestAnimationLayer::quietTicksTouchNoWidget()
{
    Bench bench;
    bench.drawPlaces();
    bench.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    // Neither show is switched on, so these ticks only settle one-time work; processEvents() then
    // delivers repaints still due from showing the window, before the counting starts.
    bench.layer->fireworksTimer();
    bench.layer->tmrElkAnimateTimer(); // the first tick gives the elk its left
    QApplication::processEvents();

    TouchCounter counter;
    counter.watch(bench.client);
    for (QWidget *child : bench.client->findChildren<QWidget *>())
        counter.watch(child);
    for (int n = 0; n < 40; ++n) {
        bench.layer->fireworksTimer();
        bench.layer->tmrElkAnimateTimer();
        QApplication::processEvents();
    }
    QCOMPARE(counter.touches, 0);

    // the same count sees a running show
    bench.layer->setFireworksRunning(true);
    for (int n = 0; n < 25; ++n) {
        bench.layer->fireworksTimer();
        QApplication::processEvents();
    }
    QVERIFY(counter.touches > 0);
}

void TestAnimationLayer::givenTimersDriveTheAnimations()
{
    Bench bench;
    bench.drawPlaces();
    // Only the timers passed to the layer's constructor drive it here; no timer method is called
    // directly. QTRY_VERIFY runs the event loop while it waits, which lets them fire.
    bench.fireworksTick.start(1);
    bench.elkTick.start(1);
    bench.layer->setFireworksRunning(true);
    QTRY_VERIFY(!bench.layer->FireAnimation(0)->isHidden());
    bench.layer->startElk();
    QTRY_VERIFY(!bench.layer->imgElkAnimate()->isHidden());
}

void TestAnimationLayer::cellDoubleClicksStartTheElk()
{
    Bench bench;
    // Double-clicks on cell 37 do not count. The elk needs three on cell 38, and it still starts
    // on the third with 200 ticks between the first and the second, so the time between them does
    // not matter.
    for (int n = 0; n < 3; ++n)
        bench.layer->cellDoubleClicked(37);
    bench.layer->cellDoubleClicked(38);
    for (int n = 0; n < 200; ++n) // far apart
        bench.layer->tmrElkAnimateTimer();
    bench.layer->cellDoubleClicked(38);
    QVERIFY(!bench.layer->elkRunning());
    bench.layer->cellDoubleClicked(38);
    QVERIFY(bench.layer->elkRunning());
    QCOMPARE(bench.layer->gestures().elkClickCount(), 0);
}

void TestAnimationLayer::fifthCaptionDoubleClickCallsThePeer_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("game connection up") << true;
    QTest::newRow("no game connection") << false;
}

void TestAnimationLayer::fifthCaptionDoubleClickCallsThePeer()
{
    QFETCH(bool, connected);
    Bench bench;
    auto *caption = new QLabel(QStringLiteral("Tumbo"), bench.client);
    caption->setGeometry(300, 400, 200, 20);
    bench.layer->watchCaption(caption);
    int calls = 0;
    bench.layer->setSendIfConnected([&] {
        ++calls;
        return connected;
    });
    for (int n = 1; n <= 4; ++n)
        QTest::mouseDClick(caption, Qt::LeftButton);
    QCOMPARE(calls, 0);
    QCOMPARE(bench.layer->gestures().captionClickCount(), 4);
    QTest::mouseDClick(caption, Qt::LeftButton);
    QCOMPARE(calls, 1);
    // The fifth double-click clears the count whether or not the peer could be reached, so five
    // more are needed for the next call.
    QCOMPARE(bench.layer->gestures().captionClickCount(), 0);
    QVERIFY(!bench.layer->elkRunning()); // the local elk stays
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(bench.layer->captionDoubleClicked(), false);
    QCOMPARE(bench.layer->captionDoubleClicked(), connected);
    QCOMPARE(calls, 2);
}

void TestAnimationLayer::onTheMainWindow()
{
    QTemporaryDir folder; // the window reads and writes its options here
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    auto main = std::make_unique<Main>();
    AnimationLayer *layer = main->animations();
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));

    // Tab goes round the window's controls and reaches the hidden button.
    QPushButton *command1 = layer->Command1();
    QVERIFY(!main->clientArea()->rect().intersects(command1->geometry()));
    for (int n = 0; n < 60 && QApplication::focusWidget() != command1; ++n)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), command1);
    QTest::keyClick(command1, Qt::Key_Space);
    QVERIFY(layer->elkRunning());
    QTRY_VERIFY(layer->imgElkAnimate()->isVisible());
    // The window's own timers move the elk here; the 5 seconds are a limit and not a delay, as the
    // macro returns once the run is over.
    QTRY_VERIFY_WITH_TIMEOUT(!layer->elkRunning(), 5000);
    QVERIFY(layer->imgElkAnimate()->isHidden());

    // While nothing runs, the real ticks leave the pictures alone.
    QTest::qWait(100);
    // The wait above lets repaints left over from the elk's last tick arrive before counting
    // starts.
    TouchCounter counter;
    for (int i = 0; i < 6; ++i)
        counter.watch(layer->FireAnimation(i));
    counter.watch(layer->imgElkAnimate());
    counter.watch(command1);
    QTest::qWait(400);
    QCOMPARE(counter.touches, 0);

    // The window goes while its folder still exists, and the current directory is moved away
    // before the temporary folder is removed, since some systems do not delete a directory in use.
    main.reset();
    QDir::setCurrent(QDir::tempPath());
}

QTEST_MAIN(TestAnimationLayer)
#include "tst_animationlayer.moc"
