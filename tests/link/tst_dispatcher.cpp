/*
 * Feeds game messages to the decoder and the dispatcher and compares the actions that result with
 * the expected ones. The entry test asks the decoder alone; each other test builds a Bench of its
 * own, in which the dispatcher's calls on its target become strings in target.calls, while the
 * link's texts and state changes go to bench.lines. A message can show its effect in either list,
 * or in both. Bench::run() empties the calls before each message but leaves the lines, so a test
 * that looks at the lines more than once clears them itself.
 */
#include "link/dispatchtarget.h"
#include "link/gamedispatcher.h"
#include "link/gamemessagedecoder.h"
#include "link/matchlink.h"
#include "link/socketcontrol.h"

#include <QTest>

// The game messages as the receiver reads them: which entry each one
// matches, in the fixed order, with its payload; and which of them act when
// the peer sends them out of bounds or out of turn.
class TestDispatcher : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of their declaration. A slot ending in _data is not a
    // test: it fills the table for the slot of the same name, which then runs once for each row.
    void entries_data();
    void entries();
    void dice_data();
    void dice();
    void cellRed_data();
    void cellRed();
    void cells_data();
    void cells();
    void payloads_data();
    void payloads();
    void colour_data();
    void colour();
    void multiScore_data();
    void multiScore();

    void eachEntryActsOnce_data();
    void eachEntryActsOnce();
    void peerHasNoSayDuringTheLocalTurn_data();
    void peerHasNoSayDuringTheLocalTurn();
    void resultsOnlyInATwoPlayerGame();
    void cellRedFollowsTheOption();
    void malformedMessagesAreIgnored_data();
    void malformedMessagesAreIgnored();
    void linkEntries();
    void windowsOpenOnceAnArrival();
};

using Entry = DecodedMessage::Entry;
// Lets the enum stand in a test table: addColumn<Entry>() and QFETCH pass values through Qt's
// meta-type system. The macro has to stand outside any class or namespace and before the first
// use.
Q_DECLARE_METATYPE(Entry)

// Records which action each message ran.
class RecordingTarget : public DispatchTarget
{
public:
    // The defaults describe a two-player game outside the local turn with the peer's combinations
    // shown, the setting in which well-formed messages act. A test changes a switch to see what it
    // blocks, also halfway through on the same dispatcher.
    bool ownTurn = false;
    bool holds = false;
    bool multiPlayer = true;
    bool showOther = true;
    // One string for each action, in the order of the calls. Comparing the whole list therefore
    // checks the action, its arguments, the order and that nothing else ran.
    QStringList calls;

    bool localTurnInProgress() const override { return ownTurn; }
    bool holdsEnabled() const override { return holds; }
    bool isMultiPlayerGame() const override { return multiPlayer; }
    bool showsOtherPlayersCombinations() const override { return showOther; }
    void setText(const QString &line) override { calls << QStringLiteral("text:") + line; }
    void gameRequested() override { calls << QStringLiteral("requested"); }
    void declineGameRequest() override { calls << QStringLiteral("declined"); }
    void gameAccepted() override { calls << QStringLiteral("accepted"); }
    void gameRejected() override { calls << QStringLiteral("rejected"); }
    void yourTurn() override { calls << QStringLiteral("yourturn"); }
    // The result is written as its enum number, so the tables pin the values too: 0 for a tie, 1
    // when the peer won, 2 when the local player won.
    void gameResult(Result result) override { calls << QStringLiteral("result:%1").arg(int(result)); }
    // The bool is written as 1 or 0: "<chkhold4uncheck>" is recorded as "hold:4:0".
    void setHold(int n, bool checked) override { calls << QStringLiteral("hold:%1:%2").arg(n).arg(checked); }
    void resetHolds() override { calls << QStringLiteral("resetholds"); }
    void showPeerDice(const std::array<int, 5> &f) override
    {
        calls << QStringLiteral("dice:%1%2%3%4%5").arg(f[0]).arg(f[1]).arg(f[2]).arg(f[3]).arg(f[4]);
    }
    void lightPeerCell(int cell) override { calls << QStringLiteral("cellred:%1").arg(cell); }
    void grayPeerColumn() override { calls << QStringLiteral("allgray"); }
    // An empty caption shows as nothing between two bars, so eighteen empty captions become
    // "cells:" and seventeen bars, and a lost or added caption changes the string.
    void setPeerCells(const QStringList &c) override { calls << QStringLiteral("cells:") + c.join(u'|'); }
    void setPeerGrandTotal(const QString &c) override { calls << QStringLiteral("grandtotal:") + c; }
    void setPeerRollCaption(const QString &c) override { calls << QStringLiteral("roll:") + c; }
    void setPeerColour(ColourNumber c) override { calls << QStringLiteral("color:%1").arg(c); }
    void setRemoteAway(bool away) override { calls << QStringLiteral("away:%1").arg(away); }
    void showGameHistory() override { calls << QStringLiteral("history"); }
    void resetGameHistory() override { calls << QStringLiteral("resethistory"); }
    void insertMultiScore(const QString &name, qint16 score) override
    {
        calls << QStringLiteral("multiscore:%1:%2").arg(name).arg(score);
    }
    void reloadMultiplayerHighScores() override { calls << QStringLiteral("reload"); }
    void startElk() override { calls << QStringLiteral("elk"); }
};

// A dispatcher over closed sockets and a recording target.
struct Bench {
    // Members are built in the order they are declared, and that order matters: both sockets and
    // lines must exist before the link, and the link and the target before the dispatcher that is
    // given both.
    SocketControl winsock;
    SocketControl playsock;
    QStringList lines;
    MatchLink link{winsock, playsock, hooks(lines)};
    RecordingTarget target;
    GameDispatcher dispatcher{link, target};

    // Static, because it runs in the initialiser of link, before the Bench is complete. The
    // lambdas keep a reference to the list passed in, so that list must outlive the link; as an
    // earlier member of the same Bench it does.
    static MatchLink::Hooks hooks(QStringList &lines)
    {
        MatchLink::Hooks h;
        h.setText = [&lines](const QString &line) { lines << line; };
        // The local version that linkEntries() relies on: its first message carries this same text
        // and must stay silent, its second one ends in 1.0 and must be reported.
        h.version = [] { return QStringLiteral("Tumbo Version 2.0"); };
        // The prefix keeps state changes apart from text lines in the shared list. "mode:none" is
        // how the tests see that the link went back to having no game.
        h.setGameState = [&lines](const QString &mode) { lines << QStringLiteral("mode:") + mode; };
        h.setSendEnabled = [](bool) {};
        h.reloadMultiplayerHighScores = [] {};
        h.refreshHighlightColor = [](bool) {};
        h.chooseHost = [] { return QString(); };
        return h;
    }
    // Sends one message by the entry point that takes no arrival number and returns the actions of
    // this message alone, since older ones are cleared first. What the link writes is not
    // returned; it gathers in lines.
    QStringList run(const QString &message)
    {
        target.calls.clear();
        dispatcher.handleGameMessage(message);
        return target.calls;
    }
};

// The rows cover both ways of matching: fixed tags that must agree in full, and beginnings
// followed by a payload. Near misses expect Entry::None, so a looser comparison would show here.
void TestDispatcher::entries_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<Entry>("entry");
    QTest::newRow("requestgame") << "<requestgame>" << Entry::RequestGame;
    QTest::newRow("accept") << "<accept>" << Entry::Accept;
    QTest::newRow("reject") << "<reject>" << Entry::Reject;
    QTest::newRow("yourturn") << "<yourturn>" << Entry::YourTurn;
    QTest::newRow("hold check") << "<chkhold3check>" << Entry::Hold;
    QTest::newRow("hold uncheck") << "<chkhold5uncheck>" << Entry::Hold;
    // There are five dice, so hold numbers end at 5. A 6 must match no entry at all, not a hold
    // with a wrong number.
    QTest::newRow("hold six is no hold") << "<chkhold6check>" << Entry::None;
    QTest::newRow("resetholds") << "<resetholds>" << Entry::ResetHolds;
    QTest::newRow("dice") << "<dice:12345>" << Entry::Dice;
    QTest::newRow("cellred") << "<cellred:20>" << Entry::CellRed;
    QTest::newRow("allgray") << "<allgray>" << Entry::AllGray;
    // Both spellings lead to the same entry.
    QTest::newRow("allgrey") << "<allgrey>" << Entry::AllGray;
    QTest::newRow("cells") << "<cells:1>" << Entry::Cells;
    QTest::newRow("grandtotal") << "<grandtotal:0>" << Entry::GrandTotal;
    QTest::newRow("tie") << "<tie>" << Entry::Tie;
    QTest::newRow("iwin") << "<iwin>" << Entry::IWin;
    QTest::newRow("youwin") << "<youwin>" << Entry::YouWin;
    QTest::newRow("cmdroll") << "<cmdroll:2>" << Entry::CmdRoll;
    QTest::newRow("version") << "<version:x>" << Entry::Version;
    // This tag starts with the same letters as "<version", so the two rows together check that
    // neither is taken for the other.
    QTest::newRow("versionunmatch") << "<versionunmatch:x>" << Entry::VersionUnmatch;
    QTest::newRow("disconnect") << "<disconnect>" << Entry::Disconnect;
    QTest::newRow("lostfocus") << "<lostfocus>" << Entry::LostFocus;
    QTest::newRow("gotfocus") << "<gotfocus>" << Entry::GotFocus;
    QTest::newRow("end") << "<end>" << Entry::End;
    QTest::newRow("gamehistory") << "<gamehistory>" << Entry::GameHistory;
    QTest::newRow("resetgamehistory") << "<resetgamehistory>" << Entry::ResetGameHistory;
    QTest::newRow("color") << "<color:255>" << Entry::Color;
    // Matching stops after "<color", so this text counts as a colour message although it carries
    // no number. Whether the payload is usable is decided later, as colour_data() shows with
    // "<color>".
    QTest::newRow("color by its six-letter beginning") << "<colorful>" << Entry::Color;
    QTest::newRow("multiscore") << "<multiscore:a:1>" << Entry::MultiScore;
    QTest::newRow("requestmultihighscore") << "<requestmultihighscore>" << Entry::RequestMultiHighScore;
    QTest::newRow("heremoosymoosy") << "<heremoosymoosy>" << Entry::HereMoosyMoosy;
    QTest::newRow("ping is no entry") << "<ping>" << Entry::None;
    QTest::newRow("empty message") << "" << Entry::None;
    // Matching starts at the first character. Framing can hand out such a piece, because text in
    // front of a "<" stays with the message after it, and the message is then lost.
    QTest::newRow("text before the <") << "x<yourturn>" << Entry::None;
    QTest::newRow("case matters") << "<YourTurn>" << Entry::None;
    // A fixed tag is compared with its ">" included, so one blank before it is enough to fail.
    QTest::newRow("a whole tag with more") << "<yourturn >" << Entry::None;
    // Framing hands out a lone ">" as a piece of its own, so the decoder does meet this input.
    QTest::newRow("a stray >") << ">" << Entry::None;
    QTest::newRow("a beginning too short") << "<dice" << Entry::None;
}

// Checks the classification only. An entry found here may still do nothing in the dispatcher, for
// instance when its payload is out of range or it is the local player's turn.
void TestDispatcher::entries()
{
    QFETCH(QString, message);
    QFETCH(Entry, entry);
    QCOMPARE(GameMessageDecoder::decode(message).entry, entry);
}

void TestDispatcher::dice_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("faces");
    QTest::newRow("five faces") << "<dice:31415>" << "31415";
    // A character that is no digit and a missing one both count as 0: "35a" gives 3, 5, 0, 0, 0.
    QTest::newRow("3, 5 and a letter") << "<dice:35a>" << "35000";
    QTest::newRow("nothing after the colon") << "<dice:>" << "00000";
    // Digits pass on as they are, 7, 9 and 0 included, so a target gets values from 0 to 9 and not
    // just 1 to 6.
    QTest::newRow("digits beyond six are read") << "<dice:79012>" << "79012";
    QTest::newRow("more than five") << "<dice:1234566>" << "12345";
}

void TestDispatcher::dice()
{
    QFETCH(QString, message);
    QFETCH(QString, faces);
    Bench bench;
    // Each dice row expects exactly one call, even the one without digits. Dice messages are
    // filled up with zeros where cells and cellred messages with bad payloads are dropped.
    QCOMPARE(bench.run(message), QStringList{QStringLiteral("dice:") + faces});
}

// The peer's column takes the cell numbers 19 to 36, both included. The rows sit on each side of
// both limits' range, and a number outside it leads to no call, not to the nearest cell.
void TestDispatcher::cellRed_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("two digits") << "<cellred:20>" << QStringList{"cellred:20"};
    QTest::newRow("first of the column") << "<cellred:19>" << QStringList{"cellred:19"};
    QTest::newRow("last of the column") << "<cellred:36>" << QStringList{"cellred:36"};
    // Reading stops after two characters, and the range applies to what was read: "2099" becomes
    // 20, which lies in the column.
    QTest::newRow("only two characters are read") << "<cellred:2099>" << QStringList{"cellred:20"};
    QTest::newRow("an own cell") << "<cellred:5>" << QStringList{};
    QTest::newRow("a grand total") << "<cellred:37>" << QStringList{};
    QTest::newRow("past the card") << "<cellred:99>" << QStringList{};
    QTest::newRow("no number") << "<cellred:ab>" << QStringList{};
    QTest::newRow("negative") << "<cellred:-1>" << QStringList{};
}

void TestDispatcher::cellRed()
{
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    Bench bench;
    QCOMPARE(bench.run(message), calls);
}

void TestDispatcher::cells_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    // Builds "<cells", then ":null" eighteen times, then ">": one field for each cell of the
    // column.
    QString empty = QStringLiteral("<cells");
    for (int k = 0; k < 18; ++k)
        empty += QStringLiteral(":null");
    empty += u'>';
    QTest::newRow("every caption empty") << empty << QStringList{"cells:" + QStringList(18, QString()).join(u'|')};
    // The five odd fields and the numbers 1 to 13 make eighteen. Only the lower-case "null" turns
    // into an empty caption; "NULL", "-S-" and the single blank reach the target unchanged.
    QTest::newRow("points, null, struck, blank, NULL")
        << "<cells:10:null:-S-: :NULL:1:2:3:4:5:6:7:8:9:10:11:12:13>"
        << QStringList{"cells:10||-S-| |NULL|1|2|3|4|5|6|7|8|9|10|11|12|13"};
    // Twenty fields are enough for a column, so the first eighteen are used and 19 and 20 are left
    // out.
    QTest::newRow("fields after the eighteenth")
        << "<cells:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20>"
        << QStringList{"cells:1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18"};
    // One field short drops the whole message. The column is replaced completely or not at all, so
    // no mixture of old and new captions can appear.
    QTest::newRow("seventeen fields") << "<cells:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17>" << QStringList{};
    QTest::newRow("no field") << "<cells:>" << QStringList{};
}

void TestDispatcher::cells()
{
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    Bench bench;
    QCOMPARE(bench.run(message), calls);
}

void TestDispatcher::payloads_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("grand total 0") << "<grandtotal:0>" << QStringList{"grandtotal:0"};
    // The total is handled as text, not as a number: everything between the colon and the ">"
    // arrives with its blanks and letters.
    QTest::newRow("grand total unchanged") << "<grandtotal: 12 x>" << QStringList{"grandtotal: 12 x"};
    QTest::newRow("roll number") << "<cmdroll:2>" << QStringList{"roll:Roll # 2"};
    // One character after the colon is read, so 23 shows as roll 2.
    QTest::newRow("roll number's one character") << "<cmdroll:23>" << QStringList{"roll:Roll # 2"};
    QTest::newRow("hold check") << "<chkhold1check>" << QStringList{"hold:1:1"};
    QTest::newRow("hold uncheck") << "<chkhold4uncheck>" << QStringList{"hold:4:0"};
    QTest::newRow("request") << "<requestgame>" << QStringList{"requested"};
    QTest::newRow("reject") << "<reject>" << QStringList{"rejected"};
    QTest::newRow("tie") << "<tie>" << QStringList{"result:0"};
    // The tag speaks from the sender's side: when the peer says "<iwin>", the local player has
    // lost, hence result 1 and not 2.
    QTest::newRow("peer won") << "<iwin>" << QStringList{"result:1"};
    QTest::newRow("local won") << "<youwin>" << QStringList{"result:2"};
    QTest::newRow("history") << "<gamehistory>" << QStringList{"history"};
    // One message with two calls, the reset first and the line about it after. It would not fit
    // eachEntryActsOnce(), which expects a single call.
    QTest::newRow("history reset") << "<resetgamehistory>"
                                   << QStringList{"resethistory", "text:Game History Has Been Reset"};
    QTest::newRow("elk") << "<heremoosymoosy>" << QStringList{"elk", "text:Message: Here, moosie moosie moosie!"};
    QTest::newRow("away") << "<lostfocus>" << QStringList{"away:1"};
    QTest::newRow("back") << "<gotfocus>" << QStringList{"away:0"};
    QTest::newRow("reload") << "<requestmultihighscore>" << QStringList{"reload"};
    QTest::newRow("ping") << "<ping>" << QStringList{};
}

void TestDispatcher::payloads()
{
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    Bench bench;
    QCOMPARE(bench.run(message), calls);
}

void TestDispatcher::colour_data()
{
    QTest::addColumn<QString>("message");
    // The value -1 can serve as the mark for "no call" because a colour of -1 is itself refused,
    // as a row below shows.
    QTest::addColumn<int>("colour"); // -1: ignored
    // Colours are decimal numbers with red in the lowest byte: 65535 is 255 + 255 * 256, full red
    // and full green without blue, which is yellow.
    QTest::newRow("yellow") << "<color:65535>" << 65535;
    QTest::newRow("black") << "<color:0>" << 0;
    // The highest accepted value, 2^24 - 1. The next number, 16777216, is dropped, not cut down to
    // 24 bits, which would have made it black.
    QTest::newRow("white") << "<color:16777215>" << 16777215;
    // "<color" takes six characters and the number starts at the eighth, so whatever stands in the
    // colon's place has no effect.
    QTest::newRow("the seventh character is skipped unread") << "<colorX255>" << 255;
    QTest::newRow("beyond 24 bits") << "<color:16777216>" << -1;
    QTest::newRow("the button-face marker") << "<color:-1>" << -1;
    QTest::newRow("no number") << "<color:red>" << -1;
    QTest::newRow("empty") << "<color:>" << -1;
    QTest::newRow("too short") << "<color>" << -1;
    // The number must fill the payload exactly; blanks around it are not trimmed away but make the
    // message void.
    QTest::newRow("blanks") << "<color: 255 >" << -1;
    QTest::newRow("huge") << "<color:99999999999999999999>" << -1;
}

void TestDispatcher::colour()
{
    QFETCH(QString, message);
    QFETCH(int, colour);
    Bench bench;
    QCOMPARE(bench.run(message), colour < 0 ? QStringList() : QStringList{QStringLiteral("color:%1").arg(colour)});
}

void TestDispatcher::multiScore_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("name and score") << "<multiscore:Ada:245>" << QStringList{"multiscore:Ada:245"};
    // The score is read as far as it makes a number, so 12 is kept and "abc" ignored. This is more
    // lenient than the colour, where a stray blank already voids the message.
    QTest::newRow("score reading stops at >") << "<multiscore:Ada:12abc>" << QStringList{"multiscore:Ada:12"};
    QTest::newRow("fraction floored") << "<multiscore:Ada:3.9>" << QStringList{"multiscore:Ada:3"};
    QTest::newRow("negative fits") << "<multiscore:Ada:-5>" << QStringList{"multiscore:Ada:-5"};
    QTest::newRow("last 16-bit score") << "<multiscore:Ada:32767>" << QStringList{"multiscore:Ada:32767"};
    // The target takes a qint16. A score of 32768 is dropped instead of wrapping round to -32768.
    QTest::newRow("beyond 16 bits") << "<multiscore:Ada:32768>" << QStringList{};
    QTest::newRow("far beyond") << "<multiscore:Ada:99999999999>" << QStringList{};
    QTest::newRow("one colon") << "<multiscore:Ada>" << QStringList{};
    QTest::newRow("empty name") << "<multiscore::245>" << QStringList{};
    // A name of blanks counts as missing, the same as an empty one.
    QTest::newRow("blank name") << "<multiscore:   :245>" << QStringList{};
    // The name is handed on raw, "<" included, so code that displays it has to treat it as plain
    // text.
    QTest::newRow("markup in the name") << "<multiscore:<b:1>" << QStringList{"multiscore:<b:1"};
}

void TestDispatcher::multiScore()
{
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    Bench bench;
    QCOMPARE(bench.run(message), calls);
}

// "<requestgame>" and "<accept>" act and the later tests find nothing;
// "<reject>" writes its line and stops: one action a message.
void TestDispatcher::eachEntryActsOnce_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("requestgame") << "<requestgame>";
    QTest::newRow("accept") << "<accept>";
    QTest::newRow("reject") << "<reject>";
    QTest::newRow("iwin") << "<iwin>";
    QTest::newRow("dice") << "<dice:11111>";
}

// Counts the calls and leaves their content to the other tables. A second call would mean that a
// later entry also took the same message.
void TestDispatcher::eachEntryActsOnce()
{
    QFETCH(QString, message);
    Bench bench;
    QCOMPARE(bench.run(message).size(), 1);
}

// The acts column tells what is expected while the local player is at turn. Messages about the
// local dice, holds, roll and result are blocked then; those about the peer's own column, total
// and colour, an offer and the close go through.
void TestDispatcher::peerHasNoSayDuringTheLocalTurn_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("holdsEnabled");
    QTest::addColumn<bool>("acts");
    QTest::newRow("dice") << "<dice:66666>" << true << false;
    QTest::newRow("hold") << "<chkhold1check>" << true << false;
    QTest::newRow("roll number") << "<cmdroll:3>" << false << false;
    QTest::newRow("yourturn") << "<yourturn>" << false << false;
    QTest::newRow("result") << "<youwin>" << false << false;
    // The one tag here whose outcome depends on holdsEnabled: it acts while holds are still off
    // and is blocked once they are on, when it would wipe what the player has chosen to keep.
    QTest::newRow("resetholds before the first roll") << "<resetholds>" << false << true;
    QTest::newRow("resetholds after a roll") << "<resetholds>" << true << false;
    QTest::newRow("colour") << "<color:65535>" << true << true;
    QTest::newRow("the peer's own column") << "<allgray>" << true << true;
    QTest::newRow("the peer's own total") << "<grandtotal:40>" << true << true;
    QTest::newRow("an offer") << "<requestgame>" << true << true;
    QTest::newRow("the close") << "<end>" << true << true;
}

void TestDispatcher::peerHasNoSayDuringTheLocalTurn()
{
    QFETCH(QString, message);
    QFETCH(bool, holdsEnabled);
    QFETCH(bool, acts);
    Bench bench;
    bench.target.ownTurn = true;
    bench.target.holds = holdsEnabled;
    const QStringList calls = bench.run(message);
    // "<end>" shows no action at the target but sets the link's state, so both lists have to be
    // looked at.
    const bool acted = !calls.isEmpty() || bench.lines.contains(QStringLiteral("mode:none"));
    QCOMPARE(acted, acts);
    // the same message out of the local turn always acts
    bench.target.ownTurn = false;
    // Without this, a "mode:none" left by the first run would satisfy the check below on its own.
    bench.lines.clear();
    // Shows that the turn was what blocked the message, not a faulty payload.
    QVERIFY(!bench.run(message).isEmpty() || bench.lines.contains(QStringLiteral("mode:none")));
}

void TestDispatcher::resultsOnlyInATwoPlayerGame()
{
    Bench bench;
    bench.target.multiPlayer = false;
    for (const char *result : {"<tie>", "<iwin>", "<youwin>"})
        QCOMPARE(bench.run(QLatin1String(result)), QStringList());
    // The same dispatcher now lets a result through, so it has to ask the target again for each
    // message and must not remember the answer.
    bench.target.multiPlayer = true;
    QCOMPARE(bench.run(QStringLiteral("<tie>")), QStringList{QStringLiteral("result:0")});
}

void TestDispatcher::cellRedFollowsTheOption()
{
    Bench bench;
    bench.target.showOther = false;
    QCOMPARE(bench.run(QStringLiteral("<cellred:20>")), QStringList());
    // As with the game type, the option takes effect for the next message, without a new
    // dispatcher.
    bench.target.showOther = true;
    QCOMPARE(bench.run(QStringLiteral("<cellred:20>")), QStringList{QStringLiteral("cellred:20")});
}

void TestDispatcher::malformedMessagesAreIgnored_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("cells short of fields") << "<cells:1:2:3>";
    QTest::newRow("cellred outside the peer's column") << "<cellred:38>";
    QTest::newRow("colour beyond 24 bits") << "<color:20000000>";
    QTest::newRow("multiscore without a score") << "<multiscore:Ada>";
    QTest::newRow("unknown tag") << "<bogus:1>";
    // A long text without any tag: it has to fall through all the entries and leave no trace.
    QTest::newRow("a megabyte of nothing") << QString(1024 * 1024, u'z');
}

void TestDispatcher::malformedMessagesAreIgnored()
{
    QFETCH(QString, message);
    Bench bench;
    QCOMPARE(bench.run(message), QStringList());
    // The link must stay quiet as well: a bad message is dropped without a line to the user.
    QCOMPARE(bench.lines, QStringList());
}

void TestDispatcher::linkEntries()
{
    Bench bench;
    // the same version: nothing; another: one line (the answer needs a link)
    bench.run(QStringLiteral("<version:Tumbo Version 2.0>"));
    QCOMPARE(bench.lines, QStringList());
    bench.run(QStringLiteral("<version:Tumbo Version 1.0>"));
    QCOMPARE(bench.lines, QStringList{QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: Tumbo Version 1.0")});
    bench.lines.clear();
    bench.run(QStringLiteral("<versionunmatch:Other>"));
    QCOMPARE(bench.lines, QStringList{QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: Other")});
    bench.lines.clear();
    // This one message shows in both lists: the text goes through the target, the change of state
    // through the link's hook.
    QCOMPARE(bench.run(QStringLiteral("<disconnect>")), QStringList{QStringLiteral("text:Remote player disconnected")});
    QCOMPARE(bench.lines, QStringList{QStringLiteral("mode:none")});
    QVERIFY(bench.link.userClosedConnection());
    bench.lines.clear();
    bench.run(QStringLiteral("<end>"));
    // Here both lines come from the link, the text before the state. The parentheses around the
    // braces are needed, as the macro would otherwise split its arguments at the comma.
    QCOMPARE(bench.lines, QStringList({QStringLiteral("Connection terminated by remote user"),
                                       QStringLiteral("mode:none")}));
    // After the close the menu is back to its unconnected state: hosting is possible again and
    // there is nothing to cancel.
    QVERIFY(bench.link.mnuSetupHostEnabled());
    QVERIFY(!bench.link.mnuCancelConnectionEnabled());
}

void TestDispatcher::windowsOpenOnceAnArrival()
{
    Bench bench;
    // Works like run() but goes through the entry point for peer messages, which also takes the
    // number of the arrival the message came in.
    auto peer = [&](const char *message, quint64 arrival) {
        bench.target.calls.clear();
        bench.dispatcher.handlePeerMessage(QLatin1String(message), arrival);
        return bench.target.calls;
    };
    QCOMPARE(peer("<gamehistory>", 1), QStringList{QStringLiteral("history")});
    QCOMPARE(peer("<gamehistory>", 1), QStringList());
    QCOMPARE(peer("<requestgame>", 1), QStringList{QStringLiteral("requested")});
    // A second offer in one arrival is declined, so the peer still gets an answer, while a second
    // history message is just ignored.
    QCOMPARE(peer("<requestgame>", 1), QStringList{QStringLiteral("declined")});
    // other messages repeat freely, and the next arrival opens again
    QCOMPARE(peer("<dice:12345>", 1), QStringList{QStringLiteral("dice:12345")});
    QCOMPARE(peer("<dice:12345>", 1), QStringList{QStringLiteral("dice:12345")});
    // A new arrival number is what lifts the limit; the dispatcher is still the same one.
    QCOMPARE(peer("<gamehistory>", 2), QStringList{QStringLiteral("history")});
    QCOMPARE(peer("<requestgame>", 2), QStringList{QStringLiteral("requested")});
    // the history menu item is no arrival
    QCOMPARE(bench.run(QStringLiteral("<gamehistory>")), QStringList{QStringLiteral("history")});
}

// Starts a QCoreApplication without any window system, so the test also runs where there is no
// display. The include below brings in the meta-object code for the Q_OBJECT class defined in this
// source file.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
