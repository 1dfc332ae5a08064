/*
 * Builds the about box at fixed twip positions and opens it through one shared form slot. The
 * constructor makes the pictures once, fills the text field and ties OK to close(). Painting then
 * needs only the stored background and a frame drawn around the text and the button.
 */
#include "window/ui/frmabout.h"

#include "assets/aboutpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"
#include "window/appinfo.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

frmAbout::frmAbout(Vars &, QWidget *parent)
    : Form(parent)
{
    setWindowTitle(QStringLiteral("About"));
    // It has no owner, and a window without one would get a task-bar entry
    // of its own; a tool window gets none. With no owner it opens centred on
    // the screen.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setClientTwips(4320, 5580);
    // The picture is made for size(), so this has to follow setClientTwips().
    m_background = AboutPictures::background(size());
    setWindowIcon(QIcon(AboutPictures::banner(QSize(32, 16))));

    auto *banner = new QLabel(this);
    const QRect bannerPlace = twipRect(1440, 120, 2475, 420);
    banner->setGeometry(bannerPlace);
    banner->setPixmap(AboutPictures::banner(bannerPlace.size()));

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(twipRect(1320, 600, 2775, 4215));
    m_text->setAcceptRichText(false);
    m_text->setFont(Look::sansFont(8.25));
    m_text->setPlainText(aboutText());
    // Alignment belongs to the text blocks, so it is merged over the whole document once the text
    // is in. That counts as an edit, hence the modified flag is cleared afterwards.
    QTextCursor all(m_text->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    m_text->document()->setModified(false);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, Look::toColor(Colours::plainButton));
    m_text->setPalette(palette);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(twipRect(1320, 4920, 2775, 375));
    m_ok->setFont(Look::sansFont(8.25, true));
    m_ok->setAutoDefault(false);
    QPalette buttonPalette = m_ok->palette();
    buttonPalette.setColor(QPalette::Button, Look::toColor(Colours::plainButton));
    m_ok->setPalette(buttonPalette);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
}

QString frmAbout::aboutText()
{
    // Both values go in through a single arg() call, so a percent sign with a digit inside the
    // version would not be taken for the place of the credit.
    return QStringLiteral("Tumbo\n\n%1\n\n"
                          "Five dice, thirteen rows and three rolls a turn: "
                          "play alone, or against a friend over the network "
                          "and chat while you play.\n\n"
                          "Written %2.\n\n"
                          "Thanks to everyone who rolled the dice while it was being made.")
        .arg(AppInfo::version, AppInfo::credit);
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
    p.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the rectangle's width and height. At 15 twips
    // to a pixel the area is 201 by 361, so a 200 by 360 rectangle fills it exactly.
    p.drawRect(twipRect(1200, 0, 3015, 5415).adjusted(0, 0, -1, -1));
    Form::paintEvent(event);
}

FormSlot<frmAbout> &aboutSlot()
{
    // Made on the first call and shared by every later one.
    static FormSlot<frmAbout> slot;
    return slot;
}

frmAbout *showAbout()
{
    frmAbout *about = aboutSlot().load(nullptr);
    about->show();
    // show() does nothing to a window that is already visible, so raising and activating are
    // separate steps.
    about->raise();
    about->activateWindow();
    return about;
}
