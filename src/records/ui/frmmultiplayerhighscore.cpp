/*
 * Joins the stored multiplayer table to its window and to the game. One form lives in a static
 * slot; multiplayerHighScores loads it on first use and fills it from the file, and the other
 * functions go through it or the slot. Changes go to m_table first, then showRows copies its rows
 * to the board. Closing only hides the form until unloadMultiplayerHighScores lets it go.
 */
#include "records/ui/frmmultiplayerhighscore.h"

#include "base/ui/frmresethighscore.h"
#include "base/ui/warningbox.h"
#include "records/scorenotice.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/scoreboard.h"

#include <QPointer>
#include <QPushButton>

frmMultiPlayerHighScore::frmMultiPlayerHighScore(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    // The Vars belong to the slot and outlast the form, so a flag left true by an earlier unload
    // must be cleared for the new window.
    m_vars.exitOverride = false;
    setWindowTitle(QStringLiteral("Multiplayer High Score"));
    setClientTwips(4950, 5370);
    m_board = new ScoreBoard(this, QStringLiteral("Multiplayer High Score"), 0);
    cmdOK()->setObjectName(QStringLiteral("cmdOK"));
    cmdReset()->setObjectName(QStringLiteral("cmdReset"));
    connect(cmdOK(), &QPushButton::clicked, this, &frmMultiPlayerHighScore::hide);
    connect(cmdReset(), &QPushButton::clicked, this, &frmMultiPlayerHighScore::cmdResetClick);
}

QPushButton *frmMultiPlayerHighScore::cmdOK() const
{
    return m_board->okButton();
}

QPushButton *frmMultiPlayerHighScore::cmdReset() const
{
    return m_board->resetButton();
}

void frmMultiPlayerHighScore::reloadFromFile(bool rebuildFile)
{
    m_table.reloadFromFile(rebuildFile);
    showRows();
}

MultiHighScoreTable::Insert frmMultiPlayerHighScore::insertRecord(const QString &playerName, qint16 playerScore,
                                                                  TextLines::NotWritten *why)
{
    const MultiHighScoreTable::Insert result = m_table.insertRecord(playerName, playerScore, why);
    showRows();
    return result;
}

void frmMultiPlayerHighScore::showRows()
{
    for (int k = 1; k <= MultiHighScoreTable::rowCount; ++k) {
        const MultiHighScoreTable::Row &row = m_table.rows().at(k - 1);
        m_board->setRow(k, row.name, row.score);
    }
}

void frmMultiPlayerHighScore::cmdResetClick()
{
    // The window can be destroyed while the question is open; the guarded pointer is tested before
    // any member is touched.
    QPointer<frmMultiPlayerHighScore> self(this);
    if (!askConfirmation(nullptr) || !self)
        return;
    reloadFromFile(true);
}

void frmMultiPlayerHighScore::unloadRequested(bool &cancel)
{
    if (m_vars.exitOverride)
        return;
    cancel = true;
    hide();
}

FormSlot<frmMultiPlayerHighScore> &multiplayerHighScoreSlot()
{
    static FormSlot<frmMultiPlayerHighScore> slot;
    return slot;
}

frmMultiPlayerHighScore *multiplayerHighScores()
{
    FormSlot<frmMultiPlayerHighScore> &slot = multiplayerHighScoreSlot();
    // A loaded window is returned with the rows it has; a caller that needs the file's present
    // state must reload, as insertReceivedMultiplayerRecord does.
    if (slot.isLoaded())
        return slot.form();
    frmMultiPlayerHighScore *form = slot.load(nullptr);
    form->reloadFromFile(false);
    return form;
}

void showMultiplayerHighScores()
{
    // Called for its loading: the rows are filled before the slot shows the window.
    multiplayerHighScores();
    multiplayerHighScoreSlot().showModal(nullptr);
}

void reloadMultiplayerHighScores()
{
    multiplayerHighScores()->reloadFromFile(false);
}

void checkMultiplayerHighScore(qint16 grandTotal)
{
    if (!multiplayerHighScores()->table().qualifies(grandTotal))
        return;
    const std::optional<QString> name = askPlayerName();
    if (!name)
        return;
    // the window may have gone while the name was asked (the exit)
    frmMultiPlayerHighScore *form = multiplayerHighScoreSlot().form();
    TextLines::NotWritten why;
    // Only NotStored brings a warning; a duplicate or refused score ends without a message.
    if (form && form->insertRecord(*name, grandTotal, &why) == MultiHighScoreTable::Insert::NotStored)
        showWarning(nullptr, ScoreNotice::notStored(MultiHighScoreTable::fileName(), grandTotal, why));
}

void insertReceivedMultiplayerRecord(const QString &playerName, qint16 playerScore)
{
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    form->reloadFromFile(false);
    form->insertRecord(playerName, playerScore);
}

void unloadMultiplayerHighScores()
{
    FormSlot<frmMultiPlayerHighScore> &slot = multiplayerHighScoreSlot();
    // Must come before the unload, since unloadRequested cancels and merely hides the window while
    // this is false.
    slot.vars.exitOverride = true;
    slot.unload();
}
