#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"
#include "records/textlines.h"

#include <QStringList>

class QPushButton;
class ScoreBoard;
class ScoreSource;

// The single-player table. It is loaded at every opening and unloaded by OK;
// each opening checks the file, shows it and enters the game just finished
// when it beats the tenth row.
class highScore : public Form
{
    Q_OBJECT

public:
    struct Vars {
        qint16 grandTotal = 0;
        QString gameState;
        ScoreSource *source = nullptr; // the window that owns the game
    };

    highScore(Vars &vars, QWidget *parent = nullptr);

    // Runs once, before the window is first visible: the file check, the
    // display and the entry of a qualifying total.
    void validate();

    const ScoreBoard &board() const { return *m_board; }
    QPushButton *command1() const;
    QPushButton *cmdReset() const;

private:
    // Shows the ten rows of the table lines.
    void showHighScores(const QStringList &lines);
    // Enters a qualifying total into these table lines and rewrites the file,
    // if the lines are what the file holds (stored; why says what kept them
    // from being read). A total that cannot be stored is said instead.
    void recordHighScore(const QStringList &lines, bool stored, TextLines::NotWritten why);
    void cmdResetClick();

    Vars &m_vars;
    ScoreBoard *m_board;
};

FormSlot<highScore> &highScoreSlot();

// Opens the single-player table over owner with the game's mode and grand
// total, as the menu item and the end of a single-player card do, and
// returns when it has been closed. Without a source (no game) the table is
// only shown.
void showSinglePlayerHighScores(ScoreSource *source, QWidget *owner);
