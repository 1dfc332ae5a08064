#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// The main window's menu bar, in its fixed order, with the items' captions,
// shortcuts and design states. Handlers are connected by the parts of the
// program that own each item.
class MainMenus : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainMenus)

public:
    explicit MainMenus(QMenuBar *bar);

    QMenu *mnuGame;
    QAction *mnuNewSinglePlayerGame;
    QAction *mnuNewMultiplayerGame;
    QAction *mnuViewMulitplayerScoreHistory;
    QAction *mnuHighScore;
    QAction *mnuViewMultiplayerHighScores;
    QAction *mnuAboutTumbo;
    QAction *mnuExit;

    QMenu *mnuConnection;
    QAction *mnuLocalInfo;
    QAction *mnuSetupHost;
    QAction *mnuConnectToHost;
    QAction *mnuCancelConnection;

    QMenu *mnuOptions;
    QAction *mnuShowPossibleCombinations;
    QAction *mnuShowPossibleCombinationsForOtherPlayer;
    QAction *mnuHighlightHold;
    QAction *mnuChatVoice;
    QAction *mnuEnableFireworks;
    QMenu *mnuHighlighColor;
    QActionGroup *colourGroup;
    QAction *mnuRed;
    QAction *mnuBlue;
    QAction *mnuYellow;
    QAction *mnuWhite;
    QAction *mnuMagenta;
    QAction *mnuCustom;

    QMenu *mnuPlay;
    QAction *mnuHold[5]; // Hold 1 .. Hold 5
    QAction *mnuRoll;
    QAction *mnuCompleteTurn;
};
