/*
 * Turns the text of one message into a DecodedMessage. decode tries the tags in a fixed order,
 * exact comparisons for messages without a payload and prefix tests for those with one, and the
 * first match decides the entry. The read helpers fill in the payload at fixed offsets equal to
 * the length of the prefix, and clear valid when a limit is broken. Such a message still carries
 * its entry, so callers must look at valid before acting.
 */
#include "link/gamemessagedecoder.h"

#include "base/numberforms.h"
#include "link/gamemessages.h"

#include <QLatin1String>

#include <cmath>
#include <optional>

namespace GameMessageDecoder {

namespace {

using Entry = DecodedMessage::Entry;

// Pairs a complete message with its entry. The comparison is exact and case-sensitive, so a tag
// with anything added does not match.
struct Whole {
    QLatin1String tag;
    Entry entry;
};

// The whole-message tags that stand before "<dice:" in the order of tests.
const Whole leadingTags[] = {
    {GameMessages::requestGame, Entry::RequestGame},
    {GameMessages::accept, Entry::Accept},
    {GameMessages::reject, Entry::Reject},
    {GameMessages::yourTurn, Entry::YourTurn},
};

// The whole-message tags between "<version..." and "<color".
const Whole closingTags[] = {
    {GameMessages::remoteDisconnect, Entry::Disconnect},
    {GameMessages::lostFocus, Entry::LostFocus},
    {GameMessages::gotFocus, Entry::GotFocus},
    {GameMessages::end, Entry::End},
    {GameMessages::gameHistory, Entry::GameHistory},
    {GameMessages::resetGameHistory, Entry::ResetGameHistory},
};

// A decimal digit's value; any other character, or none, is 0.
int digitAt(const QString &text, qsizetype index)
{
    if (index >= text.size())
        return 0;
    const QChar c = text.at(index);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The characters from `from` up to, not including, the message's last one
// (its closing ">").
QString bodyFrom(const QString &message, qsizetype from)
{
    // The last character is dropped without checking that it is ">". "<version:1.2>" has 13
    // characters, so from 9 the body is the 3 characters "1.2". A message that ends at or before
    // the offset gives an empty body.
    return message.size() > from ? message.mid(from, message.size() - 1 - from) : QString();
}

bool holdMessage(const QString &message, DecodedMessage &decoded)
{
    // Compares against the ten texts that chkhold builds, five buttons each checked and unchecked,
    // so a button number outside 1 to 5 can never get through.
    for (int n = 1; n <= 5; ++n) {
        for (bool checked : {true, false}) {
            if (message == GameMessages::chkhold(n, checked)) {
                decoded.hold = n;
                decoded.checked = checked;
                return true;
            }
        }
    }
    return false;
}

void readCellRed(const QString &message, DecodedMessage &decoded)
{
    // "<cellred:" is 9 characters long and at most two more are read: "<cellred:25>" gives "25".
    // With a single digit the slice also holds the closing ">", which leadingNumber has to stop
    // at.
    const double number = NumberForms::leadingNumber(message.mid(9, 2));
    decoded.cell = int(std::floor(number));
    decoded.valid = decoded.cell >= firstPeerCell && decoded.cell <= lastPeerCell;
}

void readCells(const QString &message, DecodedMessage &decoded)
{
    // The offset is the length of "<cells:". Either ":" or ">" ends a field, and each round
    // resumes just past that delimiter, so "<cells:5:null:" starts the list with "5" and "".
    // Anything after the last field needed is ignored.
    qsizetype at = 7;
    for (int k = 0; k < GameMessages::cellFieldCount; ++k) {
        qsizetype end = at;
        while (end < message.size() && message.at(end) != u':' && message.at(end) != u'>')
            ++end;
        if (end >= message.size()) {
            // fewer than eighteen fields
            decoded.valid = false;
            // Fields already read are thrown away, so an invalid message never carries a partial
            // list.
            decoded.fields.clear();
            return;
        }
        const QString field = message.mid(at, end - at);
        decoded.fields << (field == GameMessages::nullField ? QString() : field);
        at = end + 1;
    }
}

void readGrandTotal(const QString &message, DecodedMessage &decoded)
{
    const qsizetype close = message.lastIndexOf(u'>');
    // The last ">" ends the caption: in "<grandtotal:250>" it is at 15, which leaves 3 characters
    // from 12. Without one at or past 12, all the text after the tag is taken.
    decoded.text = close >= 12 ? message.mid(12, close - 12) : message.mid(12);
}

void readColour(const QString &message, DecodedMessage &decoded)
{
    const QString number = bodyFrom(message, 7);
    // Position 6, between "<color" and the number, may hold any character. Eight digits at most
    // keep the value below 100,000,000, so toInt cannot overflow. The loop also refuses signs and
    // blanks, which toInt alone would accept.
    bool ok = message.size() >= 8 && !number.isEmpty() && number.size() <= 8;
    for (QChar c : number)
        ok = ok && c >= u'0' && c <= u'9';
    const int value = ok ? number.toInt() : -1;
    decoded.valid = Colours::isNumbered(value);
    decoded.colour = decoded.valid ? value : 0;
}

void readMultiScore(const QString &message, DecodedMessage &decoded)
{
    const qsizetype first = message.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : message.indexOf(u':', first + 1);
    if (second < 0) {
        decoded.valid = false;
        return;
    }
    // In "<multiscore:Ann:250>" the colons are at 11 and 15, giving the name "Ann" and the score
    // text "250". The second colon ends the name, so a name cannot contain one.
    decoded.text = message.mid(first + 1, second - first - 1);
    QString scoreText = message.mid(second + 1);
    const qsizetype close = scoreText.indexOf(u'>');
    if (close >= 0)
        scoreText.truncate(close);
    const std::optional<qint16> score = NumberForms::whole16(NumberForms::leadingNumber(scoreText));
    // Blanks alone do not count as a name, but a name that passes is kept with its outer blanks.
    decoded.valid = score.has_value() && !decoded.text.trimmed().isEmpty();
    decoded.score = score.value_or(0);
}

} // namespace

DecodedMessage decode(const QString &message)
{
    DecodedMessage decoded;
    // Returns a copy of decoded as it stands, so the payload has to be read before this is called.
    auto is = [&](Entry entry) {
        decoded.entry = entry;
        return decoded;
    };

    for (const Whole &whole : leadingTags) {
        if (message == whole.tag)
            return is(whole.entry);
    }
    if (holdMessage(message, decoded))
        return is(Entry::Hold);
    if (message == GameMessages::resetHolds)
        return is(Entry::ResetHolds);
    if (message.startsWith(QLatin1String("<dice:"))) {
        // Short or odd messages still decode: "<dice:35x>" gives 3, 5, 0, 0, 0.
        for (int i = 0; i < 5; ++i)
            decoded.faces[i] = digitAt(message, 6 + i);
        return is(Entry::Dice);
    }
    if (message.startsWith(QLatin1String("<cellred:"))) {
        readCellRed(message, decoded);
        return is(Entry::CellRed);
    }
    if (message == GameMessages::allGrey || message == GameMessages::allGray)
        return is(Entry::AllGray);
    if (message.startsWith(QLatin1String("<cells:"))) {
        readCells(message, decoded);
        return is(Entry::Cells);
    }
    if (message.startsWith(QLatin1String("<grandtotal:"))) {
        readGrandTotal(message, decoded);
        return is(Entry::GrandTotal);
    }
    if (message == GameMessages::tie)
        return is(Entry::Tie);
    if (message == GameMessages::iWin)
        return is(Entry::IWin);
    if (message == GameMessages::youWin)
        return is(Entry::YouWin);
    if (message.startsWith(QLatin1String("<cmdroll:"))) {
        decoded.text = message.mid(9, 1);
        return is(Entry::CmdRoll);
    }
    // The colon in the prefix keeps "<versionunmatch:" from being taken for a version message.
    if (message.startsWith(QLatin1String("<version:"))) {
        decoded.text = bodyFrom(message, 9);
        return is(Entry::Version);
    }
    if (message.startsWith(QLatin1String("<versionunmatch:"))) {
        decoded.text = bodyFrom(message, 16);
        return is(Entry::VersionUnmatch);
    }
    for (const Whole &whole : closingTags) {
        if (message == whole.tag)
            return is(whole.entry);
    }
    if (message.startsWith(QLatin1String("<color"))) {
        readColour(message, decoded);
        return is(Entry::Color);
    }
    if (message.startsWith(QLatin1String("<multiscore"))) {
        readMultiScore(message, decoded);
        return is(Entry::MultiScore);
    }
    if (message == GameMessages::requestMultiHighScore)
        return is(Entry::RequestMultiHighScore);
    if (message == GameMessages::hereMoosyMoosy)
        return is(Entry::HereMoosyMoosy);
    // Nothing matched: entry is still None and valid still true, which the dispatcher passes over
    // silently.
    return decoded;
}

} // namespace GameMessageDecoder
