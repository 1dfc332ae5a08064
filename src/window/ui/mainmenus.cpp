/*
 * Fills the menu bar in one pass, in the order the user sees it. Each entry goes through item, or
 * through checkItem when it carries a check mark, and its pointer is kept in a public member
 * through which other classes connect handlers and read or set state. No signal is connected here,
 * so until that is done an entry does no more than flip its own mark. The menus belong to the bar
 * and the actions to their menus, so the pointers hold as long as the bar does.
 */
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// The caption is what the user reads; name becomes the object name, by which findChild can reach
// the action. The menu owns the result.
static QAction *item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The mark is set before the action is handed out, so no handler can be connected yet to hear of
// it.
static QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked)
{
    QAction *action = item(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

MainMenus::MainMenus(QMenuBar *bar)
    : QObject(bar)
{
    mnuGame = bar->addMenu(QStringLiteral("Game"));
    mnuNewSinglePlayerGame = item(mnuGame, "mnuNewSinglePlayerGame", QStringLiteral("New Single Player"));
    mnuNewMultiplayerGame = item(mnuGame, "mnuNewMultiplayerGame", QStringLiteral("New Multiplayer Game"));
    mnuViewMulitplayerScoreHistory = item(mnuGame, "mnuViewMulitplayerScoreHistory",
                                          QStringLiteral("View Multiplayer Score History.."));
    mnuHighScore = item(mnuGame, "mnuHighScore", QStringLiteral("View Single Player High Scores.."));
    mnuViewMultiplayerHighScores = item(mnuGame, "mnuViewMultiplayerHighScores",
                                        QStringLiteral("View Multiplayer High Scores.."));
    mnuAboutTumbo = item(mnuGame, "mnuAboutTumbo", QStringLiteral("About Tumbo.."));
    mnuExit = item(mnuGame, "mnuExit", QStringLiteral("Exit"));

    mnuConnection = bar->addMenu(QStringLiteral("Connection"));
    mnuLocalInfo = item(mnuConnection, "mnuLocalInfo", QStringLiteral("Local Network Info.."));
    mnuSetupHost = item(mnuConnection, "mnuSetupHost", QStringLiteral("Setup Host"));
    mnuConnectToHost = item(mnuConnection, "mnuConnectToHost", QStringLiteral("Connect to Host.."));
    mnuCancelConnection = item(mnuConnection, "mnuCancelConnection", QStringLiteral("Cancel/Close Connection"));

    mnuOptions = bar->addMenu(QStringLiteral("Options"));
    mnuShowPossibleCombinations = checkItem(mnuOptions, "mnuShowPossibleCombinations",
                                            QStringLiteral("Show Possible Combinations"), true);
    mnuShowPossibleCombinationsForOtherPlayer = checkItem(
        mnuOptions, "mnuShowPossibleCombinationsForOtherPlayer",
        QStringLiteral("Show Possible Combinations For Other Player"), true);
    mnuHighlightHold = checkItem(mnuOptions, "mnuHighlightHold", QStringLiteral("Highlight Hold Buttons"), false);
    mnuChatVoice = checkItem(mnuOptions, "mnuChatVoice", QStringLiteral("Chat Voice"), true);
    // Hidden from the user, yet the mark still counts: OptionsMenu reads and sets it for the
    // options file.
    mnuChatVoice->setVisible(false);
    mnuEnableFireworks = checkItem(mnuOptions, "mnuEnableFireworks", QStringLiteral("Enable Fireworks"), true);
    mnuHighlighColor = mnuOptions->addMenu(QStringLiteral("Highlight Color"));
    mnuHighlighColor->setObjectName(QStringLiteral("mnuHighlighColor"));
    colourGroup = new QActionGroup(this);
    // Checking one colour clears the one before it, which OptionsMenu relies on to find the
    // current colour.
    colourGroup->setExclusive(true);
    // Red is already checked when it joins the group below, which takes it as its current action.
    mnuRed = checkItem(mnuHighlighColor, "mnuRed", QStringLiteral("Red"), true);
    mnuBlue = checkItem(mnuHighlighColor, "mnuBlue", QStringLiteral("Blue"), false);
    mnuYellow = checkItem(mnuHighlighColor, "mnuYellow", QStringLiteral("Yellow"), false);
    mnuWhite = checkItem(mnuHighlighColor, "mnuWhite", QStringLiteral("White"), false);
    mnuMagenta = checkItem(mnuHighlighColor, "mnuMagenta", QStringLiteral("Magenta"), false);
    mnuCustom = checkItem(mnuHighlighColor, "mnuCustom", QStringLiteral("Custom.."), false);
    for (QAction *a : {mnuRed, mnuBlue, mnuYellow, mnuWhite, mnuMagenta, mnuCustom})
        colourGroup->addAction(a);

    mnuPlay = bar->addMenu(QStringLiteral("Play"));
    // The index starts at 0 while captions, names and keys count from 1: i = 2 gives Hold 3,
    // mnuHold3 and F3.
    for (int i = 0; i < 5; ++i) {
        mnuHold[i] = item(mnuPlay, "mnuHold", QStringLiteral("Hold %1").arg(i + 1));
        // Replaces the shared name given by item, so that the five can be told apart.
        mnuHold[i]->setObjectName(QStringLiteral("mnuHold%1").arg(i + 1));
        mnuHold[i]->setShortcut(QKeySequence(Qt::Key_F1 + i));
    }
    mnuRoll = item(mnuPlay, "mnuRoll", QStringLiteral("Roll"));
    mnuRoll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuCompleteTurn = item(mnuPlay, "mnuCompleteTurn", QStringLiteral("Complete Turn"));
    // Ctrl+C is also the copy key of text boxes, so a box with the focus and this item compete for
    // it.
    mnuCompleteTurn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
}
