#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

#include <QPixmap>

class QPushButton;
class QTextEdit;

// The about box: the program's name, version and credits. It is the one
// window besides the main one that is not modal; it exists only while shown.
// A tool window without owner: no task-bar entry, centred on the screen.
class frmAbout : public Form
{
    Q_OBJECT

public:
    struct Vars {};

    frmAbout(Vars &vars, QWidget *parent = nullptr);

    static QString aboutText();

    QTextEdit *Text1() const { return m_text; }
    QPushButton *Command1() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    QTextEdit *m_text;
    QPushButton *m_ok;
};

FormSlot<frmAbout> &aboutSlot();

// Shows the about box, or brings the one already open to the front.
frmAbout *showAbout();
