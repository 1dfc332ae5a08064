#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

class QFrame;
class QLabel;
class QToolButton;

// The game-offer prompt: the peer offers a game, the user accepts or not.
// Yes and No only hide it, so it stays loaded for the next offer; its close
// box unloads it and answers No.
class frmStartGame : public Form
{
    Q_OBJECT

public:
    struct Vars {
        bool accept = false;
    };

    frmStartGame(Vars &vars, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QToolButton *cmdYes() const { return m_yes; }
    QToolButton *cmdNo() const { return m_no; }
    QFrame *Shape1() const { return m_shape; }

protected:
    void unloadRequested(bool &cancel) override;

private:
    void cmdYesClick();
    void cmdNoClick();

    Vars &m_vars;
    QLabel *m_label;
    QToolButton *m_yes;
    QToolButton *m_no;
    QFrame *m_shape;
};

FormSlot<frmStartGame> &startGameSlot();

// Shows the prompt modally with no owner and gives `accept` once it has
// closed. A request while the prompt is already open returns false at once.
bool askGameOffer();

// The prompt is on screen right now, answering an earlier offer.
bool isGameOfferOpen();

// The exit: unloads the prompt if it is loaded.
void unloadGameOffer();
