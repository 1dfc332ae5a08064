/*
 * Checks that the GameMessages builders and fixed tags give exactly the expected text, one message
 * per call. Test rows hold a callable and the text it should give; the callable runs in the test
 * function, not while the table is filled. One table covers ordinary and out-of-range arguments,
 * the other feeds in text full of breaking characters and also counts the brackets in the result.
 * The tags without a payload are compared in a plain loop.
 */
#include "link/gamemessages.h"

#include <QTest>

#include <functional>

namespace {

using Builder = std::function<QString()>;

// A count of zero or less gives an empty list.
QStringList repeated(const QString &caption, int count)
{
    QStringList list;
    for (int k = 0; k < count; ++k)
        list << caption;
    return list;
}

// Every character that could end, start or break a message.
QString breakingCharacters()
{
    // Gives 69 characters: 2 brackets, 32 controls below 0x20, 33 from 0x7F to 0x9F and the two
    // Unicode separators. The first control is U+0000, which a QString holds like any other
    // character because it stores its length.
    QString text = QStringLiteral("<>");
    for (char16_t c = 0; c < 0x20; ++c)
        text += QChar(c);
    for (char16_t c = 0x7F; c < 0xA0; ++c)
        text += QChar(c);
    text += QChar(QChar::LineSeparator);
    text += QChar(QChar::ParagraphSeparator);
    return text;
}

} // namespace

// Test data columns are stored by meta type, so the alias is registered here, at global scope and
// ahead of the addColumn and QFETCH calls that name it.
Q_DECLARE_METATYPE(Builder)

class TestGameMessages : public QObject
{
    Q_OBJECT

private slots:
    void builtText_data();
    void builtText();
    void payloadFreeTags();
    void freeTextNeverBreaksMessage_data();
    void freeTextNeverBreaksMessage();
};

void TestGameMessages::builtText_data()
{
    using namespace GameMessages;
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QString>("expected");

    QTest::newRow("dice") << Builder([] { return dice({1, 2, 3, 4, 5}); }) << "<dice:12345>";
    QTest::newRow("dice, all sixes") << Builder([] { return dice({6, 6, 6, 6, 6}); }) << "<dice:66666>";
    // 0, 10 and -1 each come out as "0", so five faces still fill five digits. 9 passes through:
    // the limit is one digit, not what a die can show.
    QTest::newRow("dice, a face that is no single digit")
        << Builder([] { return dice({0, 10, -1, 6, 9}); }) << "<dice:00069>";
    QTest::newRow("roll 2") << Builder([] { return cmdroll(2); }) << "<cmdroll:2>";
    QTest::newRow("roll 1 after the third") << Builder([] { return cmdroll(1); }) << "<cmdroll:1>";
    QTest::newRow("hold 1 checked") << Builder([] { return chkhold(1, true); }) << "<chkhold1check>";
    QTest::newRow("hold 5 unchecked") << Builder([] { return chkhold(5, false); }) << "<chkhold5uncheck>";
    QTest::newRow("lowest peer cell") << Builder([] { return cellred(19); }) << "<cellred:19>";
    QTest::newRow("highest peer cell") << Builder([] { return cellred(36); }) << "<cellred:36>";
    QTest::newRow("grand total") << Builder([] { return grandtotal(QStringLiteral("245")); }) << "<grandtotal:245>";
    QTest::newRow("grand total 0") << Builder([] { return grandtotal(QStringLiteral("0")); }) << "<grandtotal:0>";
    QTest::newRow("grand total, empty caption") << Builder([] { return grandtotal(QString()); }) << "<grandtotal:>";
    QTest::newRow("colour red") << Builder([] { return color(255); }) << "<color:255>";
    QTest::newRow("colour black") << Builder([] { return color(0); }) << "<color:0>";
    // 16777215 is 0xFFFFFF, the top of the 24-bit range. Red is 255, so red sits in the low byte.
    QTest::newRow("colour white") << Builder([] { return color(16777215); }) << "<color:16777215>";
    QTest::newRow("negative number has no sign") << Builder([] { return color(-1); }) << "<color:0>";
    QTest::newRow("version") << Builder([] { return version(QStringLiteral("Tumbo Version 2.0")); })
                             << "<version:Tumbo Version 2.0>";
    QTest::newRow("version unmatch") << Builder([] { return versionunmatch(QStringLiteral("Tumbo Version 2.0")); })
                                     << "<versionunmatch:Tumbo Version 2.0>";
    // An empty caption is sent as the word "null", and the message has 18 fields whatever the list
    // holds.
    QTest::newRow("cells, all empty") << Builder([] { return cells(repeated(QString(), 18)); })
                                      << "<cells" + QStringLiteral(":null").repeated(18) + ">";
    // A caption of one blank is not empty: it stays a blank field, while "" becomes "null".
    QTest::newRow("cells, mixed captions")
        << Builder([] {
               return cells({"3", "", "12", "-S-", "", "", " ", " ", " ", "30", "", "", "", "", "50", "", "", "83"});
           })
        << "<cells:3:null:12:-S-:null:null: : : :30:null:null:null:null:50:null:null:83>";
    // One caption is followed by 17 "null" fields to reach 18.
    QTest::newRow("cells, too few captions") << Builder([] { return cells({"5"}); })
                                             << "<cells:5" + QStringLiteral(":null").repeated(17) + ">";
    // Of 20 captions the last two are dropped.
    QTest::newRow("cells, too many captions") << Builder([] { return cells(repeated("1", 20)); })
                                              << "<cells" + QStringLiteral(":1").repeated(18) + ">";
    // A colon separates fields, so it is taken out of the caption: "1:2" gives "12". The caption
    // ":" has nothing left and turns into "null", which shows that the removal comes before the
    // test for empty.
    QTest::newRow("cells, colon in a caption") << Builder([] { return cells({"1:2", ":"}); })
                                               << "<cells:12" + QStringLiteral(":null").repeated(17) + ">";
    QTest::newRow("multiscore") << Builder([] { return multiscore(QStringLiteral("Ann Lee"), 312); })
                                << "<multiscore:Ann Lee:312>";
    QTest::newRow("multiscore, colon in the name") << Builder([] { return multiscore(QStringLiteral("a:b"), 7); })
                                                   << "<multiscore:ab:7>";
    // The score is held to 0..32767, the positive range of a signed 16-bit number: 40000 gives
    // 32767, and -5 in the next row gives 0.
    QTest::newRow("multiscore, score beyond 16 bits") << Builder([] { return multiscore(QStringLiteral("x"), 40000); })
                                                      << "<multiscore:x:32767>";
    QTest::newRow("multiscore, negative score") << Builder([] { return multiscore(QStringLiteral("x"), -5); })
                                                << "<multiscore:x:0>";
    // Both characters of the name are removed. With no name left there is no message at all, not
    // one with an empty field.
    QTest::newRow("multiscore, nothing left of the name") << Builder([] { return multiscore(QStringLiteral(":>"), 9); })
                                                          << QString();
}

void TestGameMessages::builtText()
{
    QFETCH(Builder, build);
    QFETCH(QString, expected);
    // Null and empty QStrings compare equal, so the row expecting QString() accepts either.
    QCOMPARE(build(), expected);
}

void TestGameMessages::payloadFreeTags()
{
    using namespace GameMessages;
    // The expected forms are spelled out again here so that a changed constant shows up. allGray
    // and allGrey are two separate tags.
    const QList<QPair<QString, QString>> tags = {
        {requestGame, "<requestgame>"},
        {accept, "<accept>"},
        {reject, "<reject>"},
        {yourTurn, "<yourturn>"},
        {tie, "<tie>"},
        {iWin, "<iwin>"},
        {youWin, "<youwin>"},
        {resetHolds, "<resetholds>"},
        {allGray, "<allgray>"},
        {allGrey, "<allgrey>"},
        {end, "<end>"},
        {remoteDisconnect, "<disconnect>"},
        {ping, "<ping>"},
        {lostFocus, "<lostfocus>"},
        {gotFocus, "<gotfocus>"},
        {hereMoosyMoosy, "<heremoosymoosy>"},
        {gameHistory, "<gamehistory>"},
        {resetGameHistory, "<resetgamehistory>"},
        {requestMultiHighScore, "<requestmultihighscore>"},
    };
    // QCOMPARE leaves the function at the first mismatch, so the tags after it go unchecked in
    // that run.
    for (const auto &[built, expected] : tags)
        QCOMPARE(built, expected);
}

// Free text never brings a second "<" or ">", a line end or another control
// character into a message, so the message is cut back out whole.
void TestGameMessages::freeTextNeverBreaksMessage_data()
{
    using namespace GameMessages;
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QString>("expected");

    // Breaking characters are removed, not replaced by blanks: "Version\r\n2.0>" becomes
    // "Version2.0", while the real blank before "Version" stays. The lambdas capture this text by
    // value because they run after this function has returned.
    const QString dirty = "Tumbo" + breakingCharacters() + " Version\r\n2.0>";
    QTest::newRow("version") << Builder([dirty] { return version(dirty); }) << "<version:Tumbo Version2.0>";
    QTest::newRow("version unmatch") << Builder([dirty] { return versionunmatch(dirty); })
                                     << "<versionunmatch:Tumbo Version2.0>";
    QTest::newRow("grand total") << Builder([] { return grandtotal(QStringLiteral("1>2\n3")); }) << "<grandtotal:123>";
    QTest::newRow("cells field")
        << Builder([dirty] { return cells(QStringList{dirty} + repeated(QStringLiteral("5"), 17)); })
        << "<cells:Tumbo Version2.0" + QStringLiteral(":5").repeated(17) + ">";
    // The field is empty once its controls are gone, so it becomes "null" like the 17 missing
    // ones.
    QTest::newRow("cells field of nothing but control characters")
        << Builder([] { return cells(QStringList{breakingCharacters()}); })
        << "<cells" + QStringLiteral(":null").repeated(18) + ">";
    QTest::newRow("multiscore name") << Builder([dirty] { return multiscore(dirty, 10); })
                                     << "<multiscore:Tumbo Version2.0:10>";
    // These letters lie above 0x9F, just past the last control that is removed.
    QTest::newRow("Latin-1 letters are kept") << Builder([] { return version(QStringLiteral("Jürgen ß é")); })
                                              << QStringLiteral("<version:Jürgen ß é>");
}

void TestGameMessages::freeTextNeverBreaksMessage()
{
    QFETCH(Builder, build);
    QFETCH(QString, expected);
    const QString message = build();
    QCOMPARE(message, expected);
    // After the exact comparison these counts guard the table itself: a row whose expected text
    // held a second bracket would fail here.
    QCOMPARE(message.count(u'<'), 1);
    QCOMPARE(message.count(u'>'), 1);
    QVERIFY(message.endsWith(u'>'));
}

// Building strings needs no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestGameMessages)
#include "tst_gamemessages.moc"
