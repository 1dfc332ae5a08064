/*
 * Compares what the peer must not touch before and after a message, and inspects the window, its
 * labels and its record files after a whole input. LocalState::of takes the snapshots; the caller
 * takes one on each side of a message and hands both to checkMessage. checkInput needs no
 * snapshot, only the colours and the window count from the start. Both end in fail at the first
 * broken rule, so a report names one fault even when several hold. The step list is shared by the
 * whole process and has to be cleared by the caller between inputs.
 */
#include "invariants.h"

#include "base/colournumber.h"
#include "base/datafile.h"
#include "base/linebreaking.h"
#include "base/ui/form.h"
#include "base/westerntext.h"
#include "game/game.h"
#include "link/peertext.h"
#include "records/gamehistory.h"
#include "records/highscoretable.h"
#include "records/multihighscoretable.h"
#include "window/ui/main.h"
#include "base/ui/linebox.h"
#include "window/ui/messageviewer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace Invariants {

// The list lives inside the function, so it is built at first use and stays the same object for
// note, clearNotes and fail.
static QStringList &notes()
{
    static QStringList steps;
    return steps;
}

void note(const QString &step)
{
    QStringList &steps = notes();
    // Keeps the last 60 steps: with 60 stored, the oldest goes before the new one is added, so a
    // long input cannot grow the list.
    if (steps.size() >= 60)
        steps.removeFirst();
    steps << step;
}

void clearNotes()
{
    notes().clear();
}

// Never returns, and callers rely on that: they go on after a failed check without a return of
// their own, as if the condition held.
void fail(const QString &what)
{
    std::fprintf(stderr, "the input's latest steps:\n");
    for (const QString &step : notes())
        std::fprintf(stderr, "  %s\n", qPrintable(step));
    std::fprintf(stderr, "INVARIANT BROKEN: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

LocalState LocalState::of(const Game &game)
{
    LocalState state;
    const ScoreCard &card = game.card();
    state.captions[0] = card.caption(ScoreCard::localGrandTotal);
    // Index 0 is free because cells count from 1, so the grand total sits there. The arrays have
    // 19 entries, so peerOffset must not exceed 18.
    for (int cell = 1; cell <= ScoreCard::peerOffset; ++cell) {
        state.captions[cell] = card.caption(cell);
        state.opaque[cell] = card.isOpaque(cell);
    }
    // Any one of the three controls being enabled counts as an own turn. checkMessage reads this
    // flag from the snapshot before the message, so a message that ends the turn is still caught.
    state.turnInProgress = game.cmdRollEnabled() || game.cmdCompleteTurnEnabled() || game.holds().isEnabled();
    state.dice = game.dice();
    state.diceShown = game.dicePicturesShown();
    for (int n = 1; n <= Holds::count; ++n)
        state.held[n] = game.holds().value(n);
    state.holdsEnabled = game.holds().isEnabled();
    state.rollEnabled = game.cmdRollEnabled();
    state.rollCaption = game.cmdRollCaption();
    state.completeEnabled = game.cmdCompleteTurnEnabled();
    state.rolls = game.rolls();
    state.myTurn = game.isMyTurn();
    state.placementPending = game.placementPending();
    return state;
}

// Includes the grand total in entry 0, so one caption left anywhere means that no new game has
// cleared the column.
static bool columnCleared(const LocalState &state)
{
    for (const QString &caption : state.captions) {
        if (!caption.isEmpty())
            return false;
    }
    return true;
}

static bool allTransparent(const LocalState &state)
{
    for (int cell = 1; cell <= ScoreCard::peerOffset; ++cell) {
        if (state.opaque[cell])
            return false;
    }
    return true;
}

// Cuts to 120 characters before the conversion, which keeps a report short however long the
// message was.
static QString shown(const QString &message)
{
    return PeerText::forLine(message.left(120));
}

void checkMessage(const LocalState &before, const LocalState &after, const QString &message, bool mayStartGame)
{
    for (int i = 0; i <= ScoreCard::peerOffset; ++i) {
        // A possible game start excuses a change only if the whole column is now empty. Going from
        // "12" to "" passes when every other caption is empty too, but fails if one cell still
        // shows "25".
        if (after.captions[i] != before.captions[i] && !(mayStartGame && columnCleared(after))) {
            // The three texts go into one arg call, which fills them in a single pass; with
            // chained calls a "%4" inside a caption would be taken for a placeholder.
            fail(QStringLiteral("own cell %1 changed from \"%2\" to \"%3\" by the peer's message \"%4\"")
                     .arg(i == 0 ? ScoreCard::localGrandTotal : i)
                     .arg(before.captions[i], after.captions[i], shown(message)));
        }
    }
    if (after.opaque != before.opaque && !(mayStartGame && allTransparent(after)))
        fail(QStringLiteral("own cells' highlights changed by the peer's message \"%1\"").arg(shown(message)));
    // Outside an own turn the dice, holds and buttons may change. A game start also ends the
    // comparison here, after the column and its highlights have been checked.
    if (!before.turnInProgress || mayStartGame)
        return;
    const bool same = after.dice == before.dice && after.diceShown == before.diceShown && after.held == before.held
                      && after.holdsEnabled == before.holdsEnabled && after.rollEnabled == before.rollEnabled
                      && after.rollCaption == before.rollCaption && after.completeEnabled == before.completeEnabled
                      && after.rolls == before.rolls && after.myTurn == before.myTurn
                      && after.placementPending == before.placementPending;
    if (!same)
        fail(QStringLiteral("the own turn in progress was changed by the peer's message \"%1\"").arg(shown(message)));
}

// A data file: lines ended by CR LF only, none with a control character.
static QStringList checkedLines(const QString &fileName, qint64 maxSize)
{
    QFile file(fileName);
    // A file that cannot be opened gives an empty list, just as an empty file does, so a missing
    // file is no failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte beyond the limit is enough to show that the file is too large, without reading all
    // of it.
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize)
        fail(QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(maxSize));
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        fail(QStringLiteral("%1 does not end with CR LF").arg(fileName));
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Always finds an end, since the check above made sure that the bytes close with CR LF.
        // For "ab\r\ncd\r\n" the ends are 2 and 6, and start moves from 0 to 4 to 8, the size,
        // which stops the loop.
        const qsizetype end = bytes.indexOf("\r\n", start);
        const QByteArray line = bytes.mid(start, end - start);
        // The search stops at the first CR LF pair, so a CR or LF still inside the line is a stray
        // one: "a\r\r\n" leaves "a\r".
        if (line.contains('\r') || line.contains('\n'))
            fail(QStringLiteral("%1 has a line end other than CR LF in line %2").arg(fileName).arg(lines.size() + 1));
        const QString text = WesternText::decode(line);
        for (QChar c : text) {
            if (LineBreaking::breaksLine(c))
                fail(QStringLiteral("%1 line %2 holds the control character U+%3")
                         .arg(fileName)
                         .arg(lines.size() + 1)
                         .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        }
        lines << text;
        start = end + 2;
    }
    return lines;
}

static void checkFiles()
{
    // ten names of at most maxNameLength and four short lines each
    const qint64 multiLimit = 64 + MultiHighScoreTable::rowCount * (MultiHighScoreTable::maxNameLength + 40);
    const QStringList multi = checkedLines(MultiHighScoreTable::fileName(), multiLimit);
    if (!multi.isEmpty()) {
        if (multi.size() != MultiHighScoreTable::lineCount)
            fail(QStringLiteral("multihighscore.dat has %1 lines").arg(multi.size()));
        // a table the program wrote must read back, or its records are lost
        if (!MultiHighScoreTable::parse(multi))
            fail(QStringLiteral("multihighscore.dat as written fails its own checks"));
    }
    // Only the size, at most 1048576 bytes, and the form of the lines are checked here; the
    // contents are not parsed.
    checkedLines(HighScoreTable::fileName(), 1 << 20);
}

static void checkViewer(const Main &main)
{
    const QTextDocument *document = main.viewer()->txtChatBuffer()->document();
    if (document->blockCount() > MessageViewer::maximumLines)
        fail(QStringLiteral("the viewer holds %1 lines").arg(document->blockCount()));
    // the latest lines: the peer's text never forges a line or makes one huge
    QTextBlock block = document->lastBlock();
    // Walks back from the newest line and stops after 200 or at the start of the document, so the
    // cost per input stays bounded.
    for (int looked = 0; block.isValid() && looked < 200; block = block.previous(), ++looked) {
        const QString line = block.text();
        if (line.size() > 2 * PeerText::maxLine)
            fail(QStringLiteral("a viewer line of %1 characters").arg(line.size()));
        for (QChar c : line) {
            if (LineBreaking::breaksLine(c))
                fail(QStringLiteral("a viewer line holds the control character U+%1: \"%2\"")
                         .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                         .arg(shown(line)));
        }
    }
}

static void checkWindows(const Main &main, int startTopLevels)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        fail(QStringLiteral("the modal window \"%1\" is still open").arg(modal->windowTitle()));
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Allows 16 windows beyond the starting count: from 3 at the start, 19 pass and 20 fail. This
    // catches windows piling up over many inputs.
    if (windows.size() > startTopLevels + 16)
        fail(QStringLiteral("%1 top-level windows, %2 at the start").arg(windows.size()).arg(startTopLevels));
    for (QWidget *window : windows) {
        if (window != &main && !qobject_cast<Form *>(window))
            continue;
        // A QLabel left at its default format guesses whether its text is markup, so text from the
        // peer could be rendered as rich text. The format is checked even when the present text is
        // harmless.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // picture labels hold no text
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                fail(QStringLiteral("the label %1 (under %2, text \"%3\") in \"%4\" does not show plain text")
                         .arg(label->objectName(), QString::fromLatin1(label->parent()->metaObject()->className()),
                              shown(label->text()), window->windowTitle()));
        }
    }
    const QString title = main.windowTitle();
    if (title != main.title && title != main.title + QStringLiteral(" <Remote user is away>"))
        fail(QStringLiteral("the window caption is \"%1\"").arg(shown(title)));
}

// Expects the input to be finished, with its modal windows closed. The cheap value checks run
// first, then the viewer, the files and the windows.
void checkInput(Main &main, const HighlightColors &startColours, int startTopLevels)
{
    Game &game = main.game();
    for (int n = 1; n <= 5; ++n) {
        if (game.die(n) < 0 || game.die(n) > 9)
            fail(QStringLiteral("die %1 holds %2").arg(n).arg(game.die(n)));
    }
    // "Roll #" and a digit, or "Roll # " and the peer's one character
    if (game.cmdRollCaption().size() > 8)
        fail(QStringLiteral("the Roll caption is \"%1\"").arg(shown(game.cmdRollCaption())));
    const ColourNumber peer = game.colours().lblplayertwo;
    // The starting colour is accepted as well, because it need not be a numbered one.
    if (!Colours::isNumbered(peer) && peer != startColours.lblplayertwo)
        fail(QStringLiteral("the peer's colour is %1").arg(peer));
    const int games = main.gameHistory().scoreIndex();
    if (games < 0 || games > GameHistory::capacity)
        fail(QStringLiteral("the game history counts %1 games").arg(games));
    checkViewer(main);
    checkFiles();
    checkWindows(main, startTopLevels);
}

} // namespace Invariants
