#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

class QToolButton;

// The yes/no confirmation asked before leaving the program and before every
// reset. Its answer, `confirm`, is true exactly when Yes was pressed in the
// showing that just returned.
class frmResetHighScore : public Form
{
    Q_OBJECT

public:
    struct Vars {
        bool confirm = false;
    };

    frmResetHighScore(Vars &vars, QWidget *parent = nullptr);

    QToolButton *cmdYes() const { return m_yes; }
    QToolButton *cmdNo() const { return m_no; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void unloadRequested(bool &cancel) override;

private:
    void cmdYesClick();
    void cmdNoClick();

    Vars &m_vars;
    QToolButton *m_yes;
    QToolButton *m_no;
};

// The program's one confirmation window, loaded at start-up.
FormSlot<frmResetHighScore> &confirmationSlot();

// Shows the confirmation modally over owner and returns its answer.
bool askConfirmation(QWidget *owner);
