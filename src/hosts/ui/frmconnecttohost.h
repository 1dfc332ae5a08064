#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"
#include "hosts/favorites.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The modal dialog that asks which host to connect to. The host is typed into
// txtHost or taken from the favourites list (favorites.dat), which the dialog
// also edits. OK and Cancel only hide it, so its next showing continues where
// this one ended; the close box unloads it.
class frmConnectToHost : public Form
{
    Q_OBJECT

public:
    // The dialog's answer, kept while the window comes and goes.
    struct Vars {
        bool cancelled = false; // false after OK, true after Cancel or the close box
        QString txtHost;        // the host box's text; OK leaves it trimmed
    };

    frmConnectToHost(Vars &vars, QWidget *parent = nullptr);

    // Fills the list from favorites.dat, recovering a missing or damaged
    // file; rebuildFile first rewrites the file as the empty list.
    void refreshFromFile(bool rebuildFile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void unloadRequested(bool &cancel) override;

private:
    void buildControls();
    void fillList();
    int selectedRow() const;
    void updateFavoriteButtons();

    void Command1Click();
    void Command2Click();
    void cmdLoadClick();
    void lstFavoritesClick(int row);
    void cmdAddClick();
    void cmdUpdateClick();
    void cmdDeleteClick();
    void cmdUpClick();
    void cmdDownClick();
    void cmdResetClick();
    // After an edit: refill the list; a finished edit also empties the two
    // boxes, one that stored nothing (too large, a file that cannot be read
    // or written) says why.
    bool showEdit(Favorites::Outcome outcome);

    Vars &m_vars;
    Favorites m_favorites;
    // a press that made a row current has run Click already; its release must not again
    bool m_rowChangedByPress = false;
    // a press on the blank area below the rows is held back until its release
    bool m_pressBelowRows = false;

    QLineEdit *m_txtHost;
    QToolButton *m_command1;
    QToolButton *m_command2;
    QLineEdit *m_txtName;
    QLineEdit *m_txtHostName;
    QPushButton *m_cmdAdd;
    QPushButton *m_cmdUpdate;
    QListWidget *m_lstFavorites;
    QPushButton *m_cmdLoad;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdUp;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdDown;
    QPlainTextEdit *m_text1;
};

// The program's one Connect To Host dialog.
FormSlot<frmConnectToHost> &connectToHostSlot();

// Shows the dialog modally over owner. Returns the host to connect to, or an
// empty text when the dialog was cancelled, closed, left with an empty host,
// or is already open.
QString chooseHost(QWidget *owner);
