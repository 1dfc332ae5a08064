/*
 * Plays whole fireworks shows against a scripted random source and checks their length, places,
 * delays and change flags. In a first show each of the six slots draws left, top and delay when a
 * burst begins, waits, plays 19 frames and begins again; the sixth burst only moves the slot, and
 * the show ends once the last slot has reached it. firstShowDraws works out that timetable
 * beforehand and queues the draws in the order they will be asked for, so a wrong order shows up
 * as wrong places. runShow ticks a running show to its end and records what was seen. Slots keep
 * their place, delay and frame between shows, which is why later shows run to a different
 * timetable from the first.
 */
#include "window/animationdraws.h"
#include "window/fireworksshow.h"

#include <QTest>

#include <algorithm>

using Delays = std::array<int, FireworksShow::slotCount>;
// QTest's data columns carry their values through Qt's metatype system, which this registers the
// array with. The alias is needed because the comma in std::array<int, N> would split the macro's
// argument, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Delays)

namespace {
constexpr int slotCount = FireworksShow::slotCount;

// Every burst of a test show has a place of its own: burst 1 to 6 of a slot.
QPoint burstPlace(int slot, int burst)
{
    // The places stay inside the drawable range: slot 5, burst 6 gives (5406, 2406), below the
    // limits of 5989 and 3000.
    return QPoint(900 * burst + slot + 1, 400 * burst + slot + 1);
}

// The draws of a first show in which each slot always waits the same: left,
// top and delay for each burst, in the order the slotCount begin them.
QList<double> firstShowDraws(const Delays &delays)
{
    struct Begin {
        int tick, slot, burst;
    };
    QList<Begin> begins;
    for (int slot = 0; slot < slotCount; ++slot) {
        // A burst takes its delay plus 19 frames, and the next begins on the tick after. With a
        // delay of 1 the bursts begin at ticks 1, 21, 41, 61, 81 and 101.
        for (int burst = 1; burst <= 6; ++burst)
            begins.append({1 + (burst - 1) * (delays[slot] + 19), slot, burst});
    }
    // Draws are consumed tick by tick and, within a tick, from slot 0 upwards, so the list must be
    // sorted by both. With delays 1 and 2, slot 0 begins its second burst at tick 21 and slot 1 at
    // tick 22.
    std::sort(begins.begin(), begins.end(),
              [](const Begin &a, const Begin &b) { return std::pair(a.tick, a.slot) < std::pair(b.tick, b.slot); });
    QList<double> draws;
    for (const Begin &begin : begins) {
        const QPoint place = burstPlace(begin.slot, begin.burst);
        draws << ScriptedDraws::drawFor(place.x(), FireworksShow::lastLeft)
              << ScriptedDraws::drawFor(place.y(), FireworksShow::lastTop)
              << ScriptedDraws::drawFor(delays[begin.slot], FireworksShow::longestDelay);
    }
    return draws;
}

// What one show did, tick by tick.
struct ShowLog {
    int ticks = 0;
    std::array<int, slotCount> played{}; // bursts whose first frame showed
    std::array<QList<QPoint>, slotCount> playedAt;
    bool framesInOrder = true;       // each shown frame follows the one before
    bool pictureOutside = false;     // a frame shown outside the window's range
};

ShowLog runShow(FireworksShow &show, int limit = 1000)
{
    ShowLog log;
    // Starting from 0 makes frame 1 the expected first frame of each slot.
    std::array<int, slotCount> last{};
    // The tick that ends the show is counted too. The limit keeps a show that never ends from
    // hanging the test.
    while (show.fireworksRunning() && log.ticks < limit) {
        const FireworksShow::Changes changes = show.tick();
        ++log.ticks;
        for (int i = 0; i < slotCount; ++i) {
            // Without a picture change the slot is waiting or only moving, and its old picture
            // must not count as a frame.
            if (!changes[i].picture)
                continue;
            const int frame = show.picture(i);
            // The modulo wraps the expected frame: after 19 comes 1, after 7 comes 8.
            if (frame != last[i] % FireworksShow::frameCount + 1)
                log.framesInOrder = false;
            last[i] = frame;
            const QPoint at = show.place(i);
            if (at.x() < 1 || at.x() > 5989 || at.y() < 1 || at.y() > 3000)
                log.pictureOutside = true;
            if (frame == 1) {
                ++log.played[i];
                log.playedAt[i] << at;
            }
        }
    }
    return log;
}
} // namespace

// The fireworks show, tick by tick, with scripted draws.
class TestFireworks : public QObject
{
    Q_OBJECT

private slots:
    void startUpState();
    void quietTicksChangeNothing();
    void firstShowLength_data();
    void firstShowLength();
    void burstWaitsThenPlaysItsFrames();
    void sixthBurstOnlyMovesTheSlot();
    void waitingSlotsDelayKeepsFalling();
    void laterShowStartsWhereTheSlotsWereLeft();
    void showStartedAtOnceAfterTheLastStillPlays();
    void drawsAtTheExtremesStayInside_data();
    void drawsAtTheExtremesStayInside();
    void clockShowsStayInside();
    void stoppedShowHidesItsSlots();
    void changesNameOnlyWhatChanged();
};

void TestFireworks::startUpState()
{
    ScriptedDraws random;
    FireworksShow show(&random);
    QVERIFY(!show.fireworksRunning());
    for (int i = 0; i < slotCount; ++i) {
        QVERIFY(show.fireworkReady(i));
        QCOMPARE(show.fireworkFrame(i), 1);
        QCOMPARE(show.fireworkDelay(i), 0);
        QCOMPARE(show.fireworkBursts(i), 0);
        // The start-up left of 9600 lies beyond 5989, the furthest a draw can put a slot.
        QCOMPARE(show.place(i), QPoint(9600, FireworksShow::designTops[i]));
        QCOMPARE(show.picture(i), 0);
    }
    QVERIFY((FireworksShow::designTops == std::array<int, slotCount>{4440, 840, 1560, 2280, 3000, 3720}));
}

void TestFireworks::quietTicksChangeNothing()
{
    ScriptedDraws random;
    FireworksShow show(&random);
    for (int n = 0; n < 50; ++n) {
        for (const PictureChange &change : show.tick())
            QVERIFY(!change.any());
    }
    QCOMPARE(random.draws, 0);
    QCOMPARE(show.place(0), QPoint(9600, 4440));
    QVERIFY(show.fireworkReady(0));
}

void TestFireworks::firstShowLength_data()
{
    QTest::addColumn<Delays>("delays");
    QTest::addColumn<int>("ticks");
    // The length is 1 + 5 * (wait + 19), because the show ends on the tick its sixth burst begins:
    // a wait of 1 gives 101, a wait of 20 gives 196.
    QTest::newRow("every wait one tick") << Delays{1, 1, 1, 1, 1, 1} << 101;
    QTest::newRow("every wait twenty ticks") << Delays{20, 20, 20, 20, 20, 20} << 196;
    QTest::newRow("every wait ten ticks") << Delays{10, 10, 10, 10, 10, 10} << 146;
    QTest::newRow("one slow slot holds up the end") << Delays{1, 1, 1, 1, 1, 20} << 196;
    // The slowest slot decides the length: a wait of 6 gives 1 + 5 * 25 = 126.
    QTest::newRow("each slot its own wait") << Delays{1, 2, 3, 4, 5, 6} << 126;
}

void TestFireworks::firstShowLength()
{
    QFETCH(Delays, delays);
    QFETCH(int, ticks);
    ScriptedDraws random;
    random.values = firstShowDraws(delays);
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    const ShowLog log = runShow(show);
    QCOMPARE(log.ticks, ticks);
    QCOMPARE(random.values.size(), 0); // every burst drew its place and delay
    // Three draws for each of six bursts in six slots make 108. The sixth burst draws its place
    // and delay although it never plays.
    QCOMPARE(random.draws, 3 * 6 * slotCount);
    QVERIFY(log.framesInOrder);
    for (int i = 0; i < slotCount; ++i) {
        QCOMPARE(log.played[i], 5);
        QCOMPARE(log.playedAt[i], (QList<QPoint>{burstPlace(i, 1), burstPlace(i, 2), burstPlace(i, 3),
                                                 burstPlace(i, 4), burstPlace(i, 5)}));
        QCOMPARE(show.fireworkBursts(i), 6);
        QVERIFY(!show.isShown(i));
    }
}

void TestFireworks::burstWaitsThenPlaysItsFrames()
{
    ScriptedDraws random;
    random.values = firstShowDraws({3, 3, 3, 3, 3, 3});
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    // three ticks of waiting, counting down in the tick the burst began
    for (int expected : {2, 1, 0}) {
        show.tick();
        // The delay of 3 already falls to 2 in the tick that draws it, so frame 1 appears on the
        // fourth tick.
        QCOMPARE(show.fireworkDelay(0), expected);
        QCOMPARE(show.picture(0), 0);
        QVERIFY(!show.fireworkReady(0));
    }
    QCOMPARE(show.place(0), burstPlace(0, 1));
    for (int frame = 1; frame <= 19; ++frame) {
        show.tick();
        QCOMPARE(show.picture(0), frame);
        // fireworkFrame() is the frame to show next, so it is back at 1 while picture() still
        // holds 19. Only then is the slot ready for another burst.
        QCOMPARE(show.fireworkFrame(0), frame == 19 ? 1 : frame + 1);
        QCOMPARE(show.fireworkReady(0), frame == 19);
        QCOMPARE(show.place(0), burstPlace(0, 1));
    }
    show.tick(); // the next burst begins on the tick after frame 19
    QCOMPARE(show.fireworkBursts(0), 2);
    QCOMPARE(show.place(0), burstPlace(0, 2));
    QCOMPARE(show.fireworkDelay(0), 2);
}

void TestFireworks::sixthBurstOnlyMovesTheSlot()
{
    ScriptedDraws random;
    random.values = firstShowDraws({1, 1, 1, 1, 1, 1});
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    // After 100 ticks the fifth burst, begun at tick 81, has just shown its last frame. Tick 101
    // begins the sixth and ends the show.
    for (int n = 1; n < 101; ++n)
        show.tick();
    QVERIFY(show.fireworksRunning());
    QCOMPARE(show.picture(0), 19);
    QVERIFY(show.fireworkReady(0));
    const FireworksShow::Changes last = show.tick();
    QVERIFY(!show.fireworksRunning());
    for (int i = 0; i < slotCount; ++i) {
        QVERIFY(last[i].place);
        QVERIFY(!last[i].picture);
        QVERIFY(last[i].visibility);
        QCOMPARE(show.place(i), burstPlace(i, 6));
        QCOMPARE(show.picture(i), 19); // the empty frame
        QCOMPARE(show.fireworkBursts(i), 6);
        QVERIFY(!show.fireworkReady(i));
        QCOMPARE(show.fireworkFrame(i), 1);
        QCOMPARE(show.fireworkDelay(i), 0);
        QVERIFY(!show.isShown(i));
    }
}

void TestFireworks::waitingSlotsDelayKeepsFalling()
{
    ScriptedDraws random;
    // Slot 0 is done at tick 101, while the other five hold the show open until tick 196.
    random.values = firstShowDraws({1, 20, 20, 20, 20, 20});
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    const ShowLog log = runShow(show);
    QCOMPARE(log.ticks, 196);
    // Slot 0 began its sixth at tick 101 and has counted down ever since.
    QCOMPARE(show.fireworkDelay(0), 1 - 1 - (196 - 101));
    // Slot 1 drew its 20 in the very last tick, which took one off.
    QCOMPARE(show.fireworkDelay(1), 19);
    QCOMPARE(show.picture(0), 19);
    QCOMPARE(show.place(0), burstPlace(0, 6));
}

void TestFireworks::laterShowStartsWhereTheSlotsWereLeft()
{
    ScriptedDraws random;
    random.values = firstShowDraws({1, 1, 1, 1, 1, 20});
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    runShow(show);
    for (int n = 0; n < 30; ++n) // between shows only the burst counts go back
        show.tick();
    QCOMPARE(show.fireworkBursts(0), 0);
    QCOMPARE(show.fireworkDelay(5), 19);
    // The value reached at the end of the show is unchanged after 30 quiet ticks: delays fall only
    // while a show runs.
    QCOMPARE(show.fireworkDelay(0), -95);

    const int drawsBefore = random.draws;
    random.values.clear();
    // From here every draw yields the lowest place and a delay of 1, so the second show's
    // timetable is fixed.
    random.fallback = ScriptedDraws::drawFor(1, 20);
    show.setFireworksRunning(true);
    const FireworksShow::Changes first = show.tick();
    // A slot draws only when it is ready, and the sixth burst left each one waiting. The show
    // therefore opens by playing that pending burst at its old place.
    QCOMPARE(random.draws, drawsBefore); // no slot is ready: nothing moves
    for (int i = 0; i < slotCount; ++i) {
        QVERIFY(first[i].visibility);
        QVERIFY(!first[i].place);
        QVERIFY(show.isShown(i));
        QCOMPARE(show.place(i), burstPlace(i, 6));
    }
    // the slotCount left waiting long since play at once, the last one waits on
    QCOMPARE(show.picture(0), 1);
    QCOMPARE(show.picture(5), 19);
    QCOMPARE(show.fireworkDelay(5), 18);
    // Slot 5 came in with a delay of 19 and reaches 0 on tick 19, so its first frame falls on tick
    // 20.
    for (int n = 2; n <= 19; ++n)
        show.tick();
    QCOMPARE(show.picture(5), 19);
    show.tick();
    QCOMPARE(show.picture(5), 1);
    QCOMPARE(show.place(5), burstPlace(5, 6));

    const ShowLog log = runShow(show);
    for (int i = 0; i < slotCount; ++i) {
        // The log starts after tick 20, by when each slot has already shown one first frame. That
        // one is added to the five logged.
        QCOMPARE(log.played[i] + 1, 6); // six bursts played, the first at the old place
        QCOMPARE(show.fireworkBursts(i), 6);
    }
}

void TestFireworks::showStartedAtOnceAfterTheLastStillPlays()
{
    ScriptedDraws random(0.0);
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    QCOMPARE(runShow(show).ticks, 101);
    // no quiet tick in between
    show.setFireworksRunning(true);
    const ShowLog log = runShow(show);
    // The pending burst plays its 19 frames in ticks 1 to 19, the first new burst begins at tick
    // 20, and the sixth comes 100 ticks later, at 120.
    QCOMPARE(log.ticks, 1 + 19 + 101 - 1);
    // One burst left from the first show and five new ones.
    QCOMPARE(log.played[0], 6);
}

void TestFireworks::drawsAtTheExtremesStayInside_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("delay");
    QTest::newRow("lowest draw") << 0.0 << QPoint(1, 1) << 1;
    QTest::newRow("highest draw") << justBelowOne << QPoint(5989, 3000) << 20;
    QTest::newRow("source that strays up to one") << 1.0 << QPoint(5989, 3000) << 20;
    QTest::newRow("source that strays below zero") << -0.25 << QPoint(1, 1) << 1;
}

void TestFireworks::drawsAtTheExtremesStayInside()
{
    QFETCH(double, draw);
    QFETCH(QPoint, place);
    QFETCH(int, delay);
    ScriptedDraws random(draw);
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    show.tick();
    for (int i = 0; i < slotCount; ++i) {
        QCOMPARE(show.place(i), place);
        QCOMPARE(show.fireworkDelay(i), delay - 1);
    }
    // One tick has already gone by for the checks above, hence the + 1 on the logged length.
    const ShowLog log = runShow(show);
    QVERIFY(!log.pictureOutside);
    QCOMPARE(log.ticks + 1, 1 + 5 * (delay + 19));
}

void TestFireworks::clockShowsStayInside()
{
    ClockRandomSource random;
    FireworksShow show(&random);
    for (int round = 0; round < 5; ++round) {
        show.setFireworksRunning(true);
        const ShowLog log = runShow(show);
        QVERIFY(!show.fireworksRunning());
        QVERIFY(!log.pictureOutside);
        QVERIFY(log.framesInOrder);
        // The upper bound allows up to 19 ticks of delay left over, 19 frames of the pending burst
        // and six bursts of at most 20 + 19 ticks, 272 in all. The lower one is loose: a first
        // show takes at least 101.
        QVERIFY2(log.ticks >= 101 - 20 && log.ticks <= 19 + 19 + 6 * 39, qPrintable(QString::number(log.ticks)));
        // A quiet tick between the rounds puts the burst counts back to 0.
        show.tick();
    }
}

void TestFireworks::stoppedShowHidesItsSlots()
{
    ScriptedDraws random(0.0);
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    // With every delay at 1 the slots are in mid-burst here, showing frame 9.
    for (int n = 0; n < 10; ++n)
        show.tick();
    const FireworksShow::Changes changes = show.setFireworksRunning(false);
    for (int i = 0; i < slotCount; ++i) {
        QVERIFY(changes[i].visibility);
        QVERIFY(!show.isShown(i));
    }
    for (const PictureChange &change : show.tick())
        QVERIFY(!change.any());
    // Stopping a show that is already stopped reports no changes.
    for (const PictureChange &change : show.setFireworksRunning(false))
        QVERIFY(!change.any());
}

void TestFireworks::changesNameOnlyWhatChanged()
{
    ScriptedDraws random;
    // With a delay of 2 the first three ticks each show a different case: begin and move, wait,
    // first frame.
    random.values = firstShowDraws({2, 2, 2, 2, 2, 2});
    FireworksShow show(&random);
    show.setFireworksRunning(true);
    FireworksShow::Changes changes = show.tick(); // bursts begin: moved, still waiting
    for (const PictureChange &change : changes) {
        QVERIFY(change.place);
        QVERIFY(!change.picture);
        QVERIFY(!change.visibility); // shown since start-up, with no picture
    }
    changes = show.tick(); // waiting
    for (const PictureChange &change : changes)
        QVERIFY(!change.any());
    changes = show.tick(); // the first frame
    for (int i = 0; i < slotCount; ++i) {
        QVERIFY(changes[i].picture && !changes[i].place && !changes[i].visibility);
        QCOMPARE(show.picture(i), 1);
    }
}

QTEST_MAIN(TestFireworks)
#include "tst_fireworks.moc"
