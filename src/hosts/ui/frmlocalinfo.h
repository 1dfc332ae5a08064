#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SocketControl;

// The window that shows the machine's IP address and host name as the chat
// socket reports them. It reads them when it is loaded and again on Refresh;
// OK and the close box unload it, so every opening reads them anew.
class frmLocalInfo : public Form
{
    Q_OBJECT

public:
    static const QString note; // the text of Text1, lines ending in CR LF

    // Where the window reads the two values.
    struct Source {
        std::function<QString()> LocalIP;
        std::function<QString()> LocalHostName;
    };
    // The values as a socket control reports them; empty once it is gone.
    static Source readFrom(const SocketControl &socket);

    struct Vars {
        Source Winsock;
    };

    frmLocalInfo(Vars &vars, QWidget *parent = nullptr);

private:
    void buildControls();
    void formLoad();
    void cmdRefreshClick();
    void cmdOKClick();

    Vars &m_vars;
    QLineEdit *m_txtIP;
    QLineEdit *m_txtLocalHost;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdRefresh;
    QPlainTextEdit *m_text1;
};

// The program's one local information window.
FormSlot<frmLocalInfo> &localInfoSlot();

// Shows the window modally over owner, reading winsock, and returns once it
// is closed. A request while it is already open does nothing.
void showLocalInfo(QWidget *owner, const frmLocalInfo::Source &winsock);
