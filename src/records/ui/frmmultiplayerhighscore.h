#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"
#include "records/multihighscoretable.h"

class QPushButton;
class ScoreBoard;

// The multiplayer table. Loaded at start-up and kept until the exit: OK and
// the close box only hide it, unless exitOverride is set.
class frmMultiPlayerHighScore : public Form
{
    Q_OBJECT

public:
    struct Vars {
        bool exitOverride = false;
    };

    frmMultiPlayerHighScore(Vars &vars, QWidget *parent = nullptr);

    void reloadFromFile(bool rebuildFile);
    MultiHighScoreTable::Insert insertRecord(const QString &playerName, qint16 playerScore,
                                             TextLines::NotWritten *why = nullptr);

    const MultiHighScoreTable &table() const { return m_table; }
    const ScoreBoard &board() const { return *m_board; }
    QPushButton *cmdOK() const;
    QPushButton *cmdReset() const;

protected:
    void unloadRequested(bool &cancel) override;

private:
    void showRows();
    void cmdResetClick();

    Vars &m_vars;
    MultiHighScoreTable m_table;
    ScoreBoard *m_board;
};

FormSlot<frmMultiPlayerHighScore> &multiplayerHighScoreSlot();

// The loaded table window; loading it reads the file, so the start-up runs
// this once to have the table ready.
frmMultiPlayerHighScore *multiplayerHighScores();

void showMultiplayerHighScores();
void reloadMultiplayerHighScores();
// After a two-player game not lost: a total above the tenth row asks for a
// name and enters it, or says why it could not be stored.
void checkMultiplayerHighScore(qint16 grandTotal);
// A record that arrived from the peer: the file is read again, then the
// record entered.
void insertReceivedMultiplayerRecord(const QString &playerName, qint16 playerScore);
// The exit: sets exitOverride and unloads the window for good.
void unloadMultiplayerHighScores();
