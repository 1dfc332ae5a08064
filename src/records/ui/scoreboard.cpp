/*
 * Lays out the score table once in the constructor, with the texts as child labels, and draws the
 * card and grid lines beneath them in paintEvent. Both use the same twip coordinates and add the
 * same shift, so a moved row or column has to be changed in both places. Names and scores start
 * empty and are filled in through setRow. The two buttons are only created here; their clicks are
 * not connected.
 */
#include "records/ui/scoreboard.h"

#include "assets/aboutpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"
#include "records/ui/flatbutton.h"

#include <QLabel>
#include <QPainter>

static QLabel *plainLabel(QWidget *parent, const QString &text, QRect place, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    // Keeps a player name that looks like HTML from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(place);
    label->setFont(Look::sansFont(8.25));
    return label;
}

static QLabel *head(QWidget *parent, const QString &text, QRect place)
{
    QLabel *label = plainLabel(parent, text, place, Qt::AlignHCenter);
    label->setFont(Look::sansFont(8.25, true));
    Look::setBackColour(label, Colours::plainButton);
    return label;
}

ScoreBoard::ScoreBoard(QWidget *form, const QString &title, int shift)
    : QWidget(form)
    , m_shift(shift)
{
    setGeometry(form->rect());
    QLabel *caption = plainLabel(this, title, twipRect(1440, 360 + shift, 3255, 375), Qt::AlignHCenter);
    caption->setFont(Look::sansFont(12, true));
    head(this, QStringLiteral("Player Name"), twipRect(1440, 720 + shift, 2415, 255));
    head(this, QStringLiteral("Score"), twipRect(3840, 720 + shift, 855, 255));
    for (int k = 1; k <= rowCount; ++k) {
        // With shift 0, row 1 begins at 1080 twips and row 10 at 4320.
        const int top = 1080 + shift + 360 * (k - 1);
        // The number 10 starts 90 twips further left to make room for its second digit.
        plainLabel(this, QString::number(k), twipRect(k == 10 ? 1230 : 1320, top, 255, 255), Qt::AlignLeft);
        m_high[k - 1] = plainLabel(this, QString(), twipRect(1560, top, 2175, 255), Qt::AlignLeft);
        m_score[k - 1] = plainLabel(this, QString(), twipRect(3960, top, 615, 255), Qt::AlignHCenter);
        m_high[k - 1]->setObjectName(QStringLiteral("high%1").arg(k));
        m_score[k - 1]->setObjectName(QStringLiteral("score%1").arg(k));
    }
    m_ok = makeFlatButton(this, QStringLiteral("OK"), twipRect(1440, 4680 + shift, 1575, 375));
    m_reset = makeFlatButton(this, QStringLiteral("Reset High Scores"), twipRect(3120, 4680 + shift, 1575, 375));
}

void ScoreBoard::setRow(int k, const QString &name, const QString &score)
{
    // Rows count from 1, the arrays from 0; a k outside 1 to 10 is ignored.
    if (k < 1 || k > rowCount)
        return;
    m_high[k - 1]->setText(name);
    m_score[k - 1]->setText(score);
}

void ScoreBoard::paintEvent(QPaintEvent *)
{
    const int s = m_shift;
    QPainter p(this);
    // the program's baize, as behind the about box
    if (m_background.size() != size())
        m_background = AboutPictures::background(size());
    p.drawPixmap(0, 0, m_background);
    const QRect frame = twipRect(1200, 120 + s, 3735, 5175);
    p.fillRect(frame, QColor(246, 241, 226));
    p.setPen(Look::toColor(Colours::ruleGrey));
    // Nine rules separate ten rows: with shift 0 the last lies at 4200, between rows 9 and 10.
    for (int j = 0; j <= 8; ++j) {
        const int y = twips(1320 + s + 360 * j);
        p.drawLine(twips(1440), y, twips(4680), y);
    }
    p.drawLine(twips(3840), twips(720 + s), twips(3840), twips(960 + s));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(twipRect(1440, 960 + s, 2415, 3615));
    p.drawRect(twipRect(3840, 960 + s, 855, 3615));
    p.drawRect(frame);
}
