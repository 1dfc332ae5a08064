#include "records/ui/highscore.h"

#include "base/ui/frmresethighscore.h"
#include "base/ui/warningbox.h"
#include "records/highscoretable.h"
#include "records/scorenotice.h"
#include "records/scoresource.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/scoreboard.h"

#include <QPointer>
#include <QPushButton>

highScore::highScore(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientTwips(5160, 5805);
    m_board = new ScoreBoard(this, QStringLiteral("High Score"), 360);
    command1()->setObjectName(QStringLiteral("Command1"));
    cmdReset()->setObjectName(QStringLiteral("cmdReset"));
    connect(command1(), &QPushButton::clicked, this, &highScore::close);
    connect(cmdReset(), &QPushButton::clicked, this, &highScore::cmdResetClick);
}

QPushButton *highScore::command1() const
{
    return m_board->okButton();
}

QPushButton *highScore::cmdReset() const
{
    return m_board->resetButton();
}

void highScore::validate()
{
    TextLines::NotWritten problem;
    HighScoreTable::ensureFile(false, &problem);
    const std::optional<QStringList> stored = HighScoreTable::readFile();
    const QStringList lines = stored.value_or(HighScoreTable::defaultLines());
    showHighScores(lines);
    recordHighScore(lines, stored.has_value(), problem);
}

void highScore::showHighScores(const QStringList &lines)
{
    // at() needs the index to exist, so the list must hold all 20 lines; readOrDefault() gives no
    // shorter one.
    for (int k = 1; k <= HighScoreTable::rowCount; ++k)
        m_board->setRow(k, lines.at(2 * k - 2), lines.at(2 * k - 1));
}

void highScore::recordHighScore(const QStringList &lines, bool stored, TextLines::NotWritten why)
{
    ScoreSource *source = m_vars.source;
    if (!source)
        return;
    const qint16 total = m_vars.grandTotal;
    const int row = HighScoreTable::entryRow(lines, total);
    if (!source->isAllFilled() || row == 0 || source->gameState() != QLatin1String("doneHighScore"))
        return;

    QPointer<highScore> self(this);
    const std::optional<QString> name = askPlayerName();
    if (!name || !self)
        return;
    source->setGameState(QStringLiteral("done"));
    // The defaults shown for a file that could not be read are not its rows;
    // and a file that can no longer be read is not written over.
    const bool entered =
        stored && HighScoreTable::writeOverReadable(HighScoreTable::withEntry(lines, row, *name, total), &why);
    showHighScores(HighScoreTable::readOrDefault());
    // Stored or not, the game is done with: its name is asked once. One that
    // was not stored is said, last, as the window may be gone once the box
    // has been answered.
    source->setGameState(QString());
    if (!entered)
        showWarning(parentWidget(), ScoreNotice::notStored(HighScoreTable::fileName(), total, why));
}

void highScore::cmdResetClick()
{
    QPointer<highScore> self(this);
    if (!askConfirmation(this) || !self)
        return;
    // If the default table cannot be written, the old file remains and the next line shows its
    // rows again.
    HighScoreTable::ensureFile(true);
    showHighScores(HighScoreTable::readOrDefault());
}

FormSlot<highScore> &highScoreSlot()
{
    static FormSlot<highScore> slot;
    return slot;
}

void showSinglePlayerHighScores(ScoreSource *source, QWidget *owner)
{
    FormSlot<highScore> &slot = highScoreSlot();
    // it is unloaded after every showing, so a loaded one is open right now
    if (slot.isLoaded())
        return;
    // Vars must be filled before validate(), which takes the total and the source from it.
    slot.vars.gameState = source ? source->gameState() : QString();
    slot.vars.grandTotal = source ? source->grandTotal() : qint16(0);
    slot.vars.source = source;
    // validate() can wait in the name entry, and the window may be unloaded meanwhile; the pointer
    // is then null and nothing is shown.
    QPointer<highScore> form = slot.load(owner);
    form->validate();
    if (form)
        slot.showModal(owner);
}
