/*
 * Drives an ElkRun one tick at a time, mostly with a scripted random source, and checks what the
 * ticks leave behind: place, picture, next frame, visibility and the change flags that tick()
 * returns. Quiet ticks settle the left edge, start() arms a run, 30 ticks show the elk moving
 * down, and the 31st hides it and draws the left for the next run. Several tests count the draws
 * as well, so an extra or a missing draw fails them. ElkGestures is tested apart from the run, by
 * feeding it cell numbers and caption double-clicks and noting which calls report a start.
 */
#include "window/animationdraws.h"
#include "window/elkgestures.h"
#include "window/elkrun.h"

#include <QTest>

// The elk's run, tick by tick, with scripted draws, and the double-clicks
// that call it.
class TestElk : public QObject
{
    Q_OBJECT

private slots:
    void startUpState();
    void firstQuietTickPicksTheLeft();
    void leftDrawnAtTheDesignPlaceIsDrawnAgain();
    void runTakesThirtyOneTicks();
    void startDuringARunChangesNothing();
    void startJustAfterARunGetsAWholeRun();
    void startBeforeTheFirstTickRunsAtTheDesignPlace();
    void drawsAtTheExtremesStayInside_data();
    void drawsAtTheExtremesStayInside();
    void clockRunsStayInside();

    void elkCellDoubleClicks_data();
    void elkCellDoubleClicks();
    void captionDoubleClicks();
};

void TestElk::startUpState()
{
    ScriptedDraws random;
    ElkRun elk(&random);
    QVERIFY(!elk.elkRunning());
    // 6120 is the start-up left and also the highest left a draw can give, so a draw can land on
    // it by chance.
    QCOMPARE(elk.place(), QPoint(6120, 0));
    QCOMPARE(elk.picture(), 0);
    ElkGestures gestures;
    QCOMPARE(gestures.elkClickCount(), 0);
    QCOMPARE(gestures.captionClickCount(), 0);
}

void TestElk::firstQuietTickPicksTheLeft()
{
    ScriptedDraws random;
    // drawFor(2345, 6120) yields the draw that comes out as left 2345 on the scale from 1 to 6120.
    random.values = {ScriptedDraws::drawFor(2345, 6120)};
    ElkRun elk(&random);
    const PictureChange first = elk.tick();
    QCOMPARE(elk.place(), QPoint(2345, 0));
    QVERIFY(!elk.isShown());
    QCOMPARE(elk.elkFrame(), 1);
    // The elk counts as shown from start-up, so the quiet tick that hides it reports a visibility
    // change besides the move.
    QVERIFY(first.place && first.visibility && !first.picture);
    // With a left other than 6120 settled, further quiet ticks neither draw nor report anything.
    for (int n = 0; n < 100; ++n)
        QVERIFY(!elk.tick().any());
    QCOMPARE(random.draws, 1);
    QCOMPARE(elk.place(), QPoint(2345, 0));
}

void TestElk::leftDrawnAtTheDesignPlaceIsDrawnAgain()
{
    ScriptedDraws random;
    // justBelowOne maps to 6120, the design place itself. That left does not end the drawing: the
    // next quiet tick draws again and gets 10, which makes two draws.
    random.values = {justBelowOne, ScriptedDraws::drawFor(10, 6120)};
    ElkRun elk(&random);
    elk.tick();
    QCOMPARE(elk.place().x(), 6120);
    elk.tick();
    QCOMPARE(elk.place().x(), 10);
    QCOMPARE(random.draws, 2);
}

void TestElk::runTakesThirtyOneTicks()
{
    ScriptedDraws random;
    // The first draw places this run. The second is used by the tick that ends it, for the run
    // after.
    random.values = {ScriptedDraws::drawFor(500, 6120), ScriptedDraws::drawFor(4000, 6120)};
    ElkRun elk(&random);
    elk.tick();
    elk.start();
    for (int tick = 1; tick <= 30; ++tick) {
        const PictureChange change = elk.tick();
        QVERIFY(elk.elkRunning());
        QVERIFY(elk.isShown());
        QCOMPARE(elk.place(), QPoint(500, 100 * tick));
        // The picture is the frame shown now, elkFrame() the one to show next: tick 10 shows 10
        // with 1 to follow, and tick 11 shows 1 again.
        QCOMPARE(elk.picture(), (tick - 1) % 10 + 1);
        QCOMPARE(elk.elkFrame(), tick % 10 + 1);
        QVERIFY(change.place && change.picture);
        QCOMPARE(change.visibility, tick == 1);
    }
    const PictureChange last = elk.tick();
    QVERIFY(!elk.elkRunning());
    QVERIFY(!elk.isShown());
    QVERIFY(last.visibility && last.place);
    QCOMPARE(elk.place(), QPoint(4000, 0)); // the next run's left, back at the top
    QCOMPARE(elk.elkFrame(), 1);
    QCOMPARE(random.draws, 2);
    QVERIFY(!elk.tick().any());

    elk.start(); // the next run starts where the last one picked
    elk.tick();
    QCOMPARE(elk.place(), QPoint(4000, 100));
    QCOMPARE(elk.picture(), 1);
}

void TestElk::startDuringARunChangesNothing()
{
    ScriptedDraws random(ScriptedDraws::drawFor(77, 6120));
    ElkRun elk(&random);
    elk.tick();
    elk.start();
    int shownTicks = 0;
    for (int tick = 1; tick <= 40; ++tick) {
        // A start in mid-run must neither restart nor queue a run: y keeps to 100 * tick, and
        // ticks 32 to 40 stay quiet.
        if (tick == 10 || tick == 30)
            elk.start();
        elk.tick();
        if (elk.isShown()) {
            ++shownTicks;
            QCOMPARE(elk.place().y(), 100 * tick);
        }
    }
    QCOMPARE(shownTicks, 30);
    QVERIFY(!elk.elkRunning());
}

void TestElk::startJustAfterARunGetsAWholeRun()
{
    ScriptedDraws random(ScriptedDraws::drawFor(300, 6120));
    ElkRun elk(&random);
    // Started without a quiet tick, so this first run uses the design place. Only the second run
    // is examined.
    elk.start();
    for (int tick = 1; tick <= 31; ++tick)
        elk.tick();
    QVERIFY(!elk.elkRunning());
    elk.start(); // before any quiet tick
    for (int tick = 1; tick <= 30; ++tick) {
        elk.tick();
        QVERIFY(elk.isShown());
        QCOMPARE(elk.place().y(), 100 * tick);
        QCOMPARE(elk.picture(), (tick - 1) % 10 + 1);
    }
    elk.tick();
    QVERIFY(!elk.isShown());
}

void TestElk::startBeforeTheFirstTickRunsAtTheDesignPlace()
{
    ScriptedDraws random;
    ElkRun elk(&random);
    elk.start();
    const PictureChange first = elk.tick();
    QCOMPARE(elk.place(), QPoint(6120, 100));
    QVERIFY(first.visibility == false); // shown since start-up, now with a picture
    QVERIFY(first.picture && first.place);
    QCOMPARE(random.draws, 0);
}

void TestElk::drawsAtTheExtremesStayInside_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("left");
    QTest::newRow("lowest draw") << 0.0 << 1;
    QTest::newRow("just below the highest") << ScriptedDraws::drawFor(6119, 6120) << 6119;
    // Draws outside the range are held to its ends: 1.0 gives 6120 and -1.0 gives 1.
    QTest::newRow("source that strays up to one") << 1.0 << 6120;
    QTest::newRow("source that strays below zero") << -1.0 << 1;
}

void TestElk::drawsAtTheExtremesStayInside()
{
    QFETCH(double, draw);
    QFETCH(int, left);
    ScriptedDraws random(draw);
    ElkRun elk(&random);
    elk.tick();
    QCOMPARE(elk.place().x(), left);
    elk.start();
    for (int tick = 1; tick <= 31; ++tick) {
        elk.tick();
        QCOMPARE(elk.place().x(), left);
    }
    QCOMPARE(elk.place().x(), left); // the next run's left
}

void TestElk::clockRunsStayInside()
{
    ClockRandomSource random;
    ElkRun elk(&random);
    for (int run = 0; run < 50; ++run) {
        elk.tick();
        elk.start();
        for (int tick = 1; tick <= 31; ++tick) {
            elk.tick();
            if (!elk.isShown())
                continue;
            // Real draws cannot be predicted, so only the bounds are checked. The top runs from
            // 100 on tick 1 to 3000 on tick 30.
            QVERIFY(elk.place().x() >= 1 && elk.place().x() <= 6120);
            QVERIFY(elk.place().y() >= 100 && elk.place().y() <= 3000);
            QVERIFY(elk.picture() >= 1 && elk.picture() <= 10);
        }
        QVERIFY(!elk.elkRunning());
    }
}

void TestElk::elkCellDoubleClicks_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QList<int>>("starts"); // positions in cells that start the elk
    QTest::addColumn<int>("left");          // the count afterwards
    QTest::newRow("three on the peer's grand total") << QList<int>{38, 38, 38} << QList<int>{2} << 0;
    QTest::newRow("two are not enough") << QList<int>{38, 38} << QList<int>{} << 2;
    // Cell 37 leaves the count at 0 however often it is clicked; cell 38 is the one that counts.
    QTest::newRow("the own grand total does not count") << QList<int>{37, 37, 37, 37} << QList<int>{} << 0;
    QTest::newRow("rows between do not reset the count")
        << QList<int>{38, 1, 37, 38, 18, 36, 38} << QList<int>{6} << 0;
    QTest::newRow("six make two starts") << QList<int>{38, 38, 38, 38, 38, 38} << QList<int>{2, 5} << 0;
    // The third click starts the elk and sets the count back to 0, so the fourth leaves 1.
    QTest::newRow("the count goes on after a start") << QList<int>{38, 38, 38, 38} << QList<int>{2} << 1;
}

void TestElk::elkCellDoubleClicks()
{
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, starts);
    QFETCH(int, left);
    ElkGestures gestures;
    QList<int> started;
    for (int i = 0; i < cells.size(); ++i) {
        if (gestures.cellDoubleClicked(cells[i]))
            started << i;
    }
    QCOMPARE(started, starts);
    QCOMPARE(gestures.elkClickCount(), left);
    QCOMPARE(gestures.captionClickCount(), 0);
}

void TestElk::captionDoubleClicks()
{
    ElkGestures gestures;
    QList<int> calls;
    // Every fifth caption double-click reports true and clears the count: 12 clicks give calls at
    // 5 and 10, with 2 left over.
    for (int n = 1; n <= 12; ++n) {
        if (gestures.captionDoubleClicked())
            calls << n;
    }
    QCOMPARE(calls, (QList<int>{5, 10}));
    QCOMPARE(gestures.captionClickCount(), 2);
    QCOMPARE(gestures.elkClickCount(), 0);
}

QTEST_MAIN(TestElk)
#include "tst_elk.moc"
