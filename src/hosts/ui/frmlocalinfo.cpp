#include "hosts/ui/frmlocalinfo.h"

#include "assets/hostpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"
#include "link/socketcontrol.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

const QString frmLocalInfo::note = QStringLiteral(
    "Note:\r\n"
    "If you are on a LAN system, the IP address and Hostname \r\n"
    "might not accuratly reflect that seen by people outside your \r\n"
    "network.\r\n");

// Every control is drawn in the plain button colour, boxes and buttons too.
static void paintPlain(QWidget *widget, const char *name, const QRect &rect)
{
    Look::setAllColours(widget, Colours::plainButton);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(rect);
}

static void label(QWidget *parent, const char *name, const QString &caption, const QRect &rect, const QFont &font)
{
    auto *l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(font);
    paintPlain(l, name, rect);
}

static QLineEdit *valueBox(QWidget *parent, const char *name, const QRect &rect)
{
    auto *box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(true);
    box->setFont(Look::sansFont(8.25));
    paintPlain(box, name, rect);
    return box;
}

static QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &rect)
{
    auto *b = new QPushButton(caption, parent);
    // room for the frame around the caption
    b->setFont(Look::fitting(Look::sansFont(9.75, true), {caption}, rect.size() - QSize(8, 6)));
    paintPlain(b, name, rect);
    return b;
}

frmLocalInfo::Source frmLocalInfo::readFrom(const SocketControl &socket)
{
    const QPointer<const SocketControl> control(&socket);
    return {[control] { return control ? control->LocalIP() : QString(); },
            [control] { return control ? control->LocalHostName() : QString(); }};
}

frmLocalInfo::frmLocalInfo(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    setWindowTitle(QStringLiteral("Local Network Information"));
    setWindowIcon(HostPictures::localInfoIcon());
    setClientTwips(4575, 2535);
    // nothing here to cancel: Escape closes the window, as its close box does
    setEscapeCloses(true);
    buildControls();

    connect(m_cmdOK, &QPushButton::clicked, this, &frmLocalInfo::cmdOKClick);
    connect(m_cmdRefresh, &QPushButton::clicked, this, &frmLocalInfo::cmdRefreshClick);

    formLoad();
    m_cmdOK->setFocus();
}

void frmLocalInfo::buildControls()
{
    const QString ipAddress = QStringLiteral("IP Address");
    const QString hostName = QStringLiteral("Host Name");
    // both labels at one size, the one that fits the longer caption
    const QSize labelSize = twipRect(0, 0, 1095, 255).size();
    const QFont labelFont =
        Look::fitting(Look::fitting(Look::sansFont(9.75, true), {ipAddress}, labelSize), {hostName}, labelSize);
    label(this, "Label1", ipAddress, twipRect(120, 120, 1095, 255), labelFont);
    m_txtIP = valueBox(this, "txtIP", twipRect(1200, 120, 3255, 285));
    label(this, "Label2", hostName, twipRect(120, 480, 1095, 255), labelFont);
    m_txtLocalHost = valueBox(this, "txtLocalHost", twipRect(1200, 480, 3255, 285));
    m_cmdOK = button(this, "cmdOK", QStringLiteral("OK"), twipRect(240, 960, 1935, 495));
    // Enter answers OK unless the focus is on Refresh
    m_cmdOK->setDefault(true);
    m_cmdRefresh = button(this, "cmdRefresh", QStringLiteral("Refresh"), twipRect(2400, 960, 1935, 495));

    m_text1 = new QPlainTextEdit(this);
    m_text1->setPlainText(note);
    m_text1->setReadOnly(true);
    m_text1->setTabChangesFocus(true);
    paintPlain(m_text1, "Text1", twipRect(120, 1560, 4335, 855));
    // The note's lines are as wide as the box: shown whole, one to a line,
    // with the empty line after the last one below the bottom edge. A face
    // too wide even when small wraps and scrolls instead.
    m_text1->document()->setDocumentMargin(2);
    QStringList lines = note.split(QStringLiteral("\r\n"));
    lines.removeLast();
    const int frame = 2 * (m_text1->frameWidth() + 2);
    const QSize room = m_text1->size() - QSize(frame, frame);
    const QFont font = Look::fitting(Look::sansFont(8.25), lines, room);
    m_text1->setFont(font);
    if (Look::fits(font, lines, room)) {
        m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void frmLocalInfo::formLoad()
{
    const Source &winsock = m_vars.Winsock;
    m_txtIP->setText(winsock.LocalIP ? winsock.LocalIP() : QString());
    m_txtLocalHost->setText(winsock.LocalHostName ? winsock.LocalHostName() : QString());
}

void frmLocalInfo::cmdRefreshClick()
{
    formLoad();
}

void frmLocalInfo::cmdOKClick()
{
    close();
}

FormSlot<frmLocalInfo> &localInfoSlot()
{
    static FormSlot<frmLocalInfo> slot;
    return slot;
}

void showLocalInfo(QWidget *owner, const frmLocalInfo::Source &winsock)
{
    FormSlot<frmLocalInfo> &slot = localInfoSlot();
    if (slot.isShownModally())
        return;
    // a window left loaded would show what it read before
    slot.unload();
    slot.vars.Winsock = winsock;
    slot.showModal(owner);
}
