/*
 * Builds the score card out of child labels and cells placed at fixed twips, and paints the rules
 * between them. The constructor places the heads, buildRows adds the captions and buildCells fills
 * m_cells; only then is cellChanged connected, so a change finds its cell in place. From there a
 * clicked cell calls the Game, and a changed index reported by its ScoreCard renders the cell of
 * that index again. Captions, cells and painted lines share one grid of 360 twips a row, so a
 * change to it has to be made in all of them.
 */
#include "game/ui/scorecardview.h"

#include "assets/dicepictures.h"
#include "base/twips.h"
#include "base/ui/look.h"
#include "game/game.h"
#include "game/ui/celllabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
// Rows count from 1: row 1 starts at 600 and row 9 at 600 + 360 * 8 = 3480, so row 9 ends at 3840,
// where the grand total begins.
constexpr int rowTop(int row) { return 600 + 360 * (row - 1); }

// Read with row - 1. The order is tied to buildRows, which sets rows 7 and 9 in bold and puts a
// die before rows 1 to 6.
const char *const sectionOneRows[] = {
    "Count and add only ones", "Count and add only twos", "Count and add only threes",
    "Count and add only fours", "Count and add only Fives", "Count and add only Sixes",
    "Total", "Bonus (+35 if Total is >= 63)", "Total of Section One"};
// Here only row 9 is a bold total; row 7 is an ordinary scoring row.
const char *const sectionTwoRows[] = {
    "3 of a kind (total of all dice)", "4 of a kind (total of all dice)", "Full House (25 points)",
    "Small Straight (30 points)", "Large Straight (40 points)", "TUMBO! (50 points)",
    "Tumbo Bonus (100 points)", "Chance", "Total of Section Two"};
} // namespace

ScoreCardView::ScoreCardView(Game &game, QWidget *clientArea)
    : QWidget(clientArea)
    , m_game(game)
{
    setObjectName(QStringLiteral("scoreCard"));
    setGeometry(twipRect(0, 0, 7440, 4110));

    const QFont headFont = Look::sansFont(9.75, true);
    auto head = [&](const QString &caption, const QRect &place) {
        QLabel *label = addLabel(caption, place, Qt::AlignCenter);
        Look::setBackColour(label, Colours::plainButton);
        return label;
    };
    QList<QLabel *> bands = {head(QStringLiteral("Section One"), twipRect(120, 120, 3735, 255)),
                             head(QStringLiteral("Section Two"), twipRect(3840, 120, 3495, 255))};
    // These are the column lefts that buildCells uses for the cells. Heads are 615 wide on a pitch
    // of 600, so two neighbours overlap by 15 twips and share one edge.
    const int headLefts[4] = {2640, 3240, 6120, 6720};
    const char *headNames[4] = {"lblplayer11", "lblplayer12", "lblplayer21", "lblplayer22"};
    for (int i = 0; i < 4; ++i) {
        m_heads[i] = head(i % 2 ? QStringLiteral("Player 2") : QStringLiteral("Player 1"),
                          twipRect(headLefts[i], 360, 615, 255));
        m_heads[i]->setObjectName(QLatin1String(headNames[i]));
    }
    QLabel *grand = head(QStringLiteral("Grand Total "), twipRect(120, 3840, 6015, 255));
    // head() centres its caption; this one is pushed right so that it ends next to the two grand
    // total cells.
    grand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bands << grand;
    // The wide bands and the narrow player heads are fitted apart, so a tight player head does not
    // shrink the section titles.
    fitTogether(bands, headFont);
    fitTogether({m_heads.begin(), m_heads.end()}, Look::sansFont(8.25));

    buildRows();
    buildCells();
    // With this as the context object, the connection ends when the view is destroyed. An index
    // without a cell is skipped.
    connect(&m_game.card(), &ScoreCard::cellChanged, this, [this](int index) {
        if (CellLabel *label = cell(index))
            label->render(m_game.card());
    });
}

QLabel *ScoreCardView::addLabel(const QString &caption, const QRect &place, Qt::Alignment align)
{
    auto *label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setAlignment(align);
    return label;
}

void ScoreCardView::fitTogether(const QList<QLabel *> &labels, QFont font)
{
    // The platform's sans face can be wider than the one the card was drawn
    // for; when a caption would be cut, every label of its kind is set a
    // little smaller, so that neighbouring rows keep one size.
    auto cut = [&font](const QLabel *label) {
        return QFontMetrics(font).horizontalAdvance(label->text()) > label->width() - 2;
    };
    // Goes down in steps of 0.25 points and stops at 6, even if a caption is still cut there: from
    // 8.25 that is at most nine steps. The test reads each label's width, so the geometry must be
    // set before this is called.
    while (font.pointSizeF() > 6 && std::any_of(labels.begin(), labels.end(), cut))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    for (QLabel *label : labels)
        label->setFont(font);
}

void ScoreCardView::buildRows()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<QLabel *> plainRows;
    QList<QLabel *> totalRows;
    for (int row = 1; row <= 9; ++row) {
        const int top = rowTop(row) + 75;
        const bool total = row == 7 || row == 9;
        // Rows 1 to 6 leave room for the die at 240, yet both forms end at the same right edge:
        // 480 + 2085 = 240 + 2325 = 2565.
        const QRect place = row <= 6 ? twipRect(480, top, 2085, 195) : twipRect(240, top, 2325, 195);
        (total ? totalRows : plainRows) << addLabel(QLatin1String(sectionOneRows[row - 1]), place, right);
        if (row <= 6) {
            auto *die = new QLabel(this);
            die->setGeometry(twipRect(240, top, 225, 225));
            // The row number doubles as the die face, 1 to 6.
            die->setPixmap(DicePictures::smallFace(row));
        }
        (row == 9 ? totalRows : plainRows)
            << addLabel(QLatin1String(sectionTwoRows[row - 1]), twipRect(3960, top, 2100, 195), right);
    }
    // Each group spans both sections, so the left and right captions keep one size.
    fitTogether(plainRows, Look::sansFont(8.25));
    fitTogether(totalRows, Look::sansFont(8.25, true));
}

void ScoreCardView::buildCells()
{
    const QFont cellFont = Look::sansFont(13.5, true);
    for (int index = 1; index <= 36; ++index) {
        const bool peer = index > ScoreCard::peerOffset;
        // Folds the peer's indices onto the local ones, so both players share one layout. For k =
        // 12 the row is 3 in section two: left 6120, or 6720 for the peer, and top 1320.
        const int k = peer ? index - ScoreCard::peerOffset : index;
        const int left = (k <= 9 ? 2640 : 6120) + (peer ? 600 : 0);
        const int row = k <= 9 ? k : k - 9;
        auto *cell = new CellLabel(index, this);
        cell->setGeometry(twipRect(left, rowTop(row), 615, 375));
        cell->setFont(cellFont);
        m_cells[index] = cell;
    }
    // The grand totals lie below the row grid, under the columns of section two, and carry a frame
    // of their own.
    for (int index : {ScoreCard::localGrandTotal, ScoreCard::peerGrandTotal}) {
        auto *cell = new CellLabel(index, this);
        cell->setGeometry(twipRect(index == ScoreCard::localGrandTotal ? 6120 : 6720, 3840, 615, 255));
        cell->setFont(Look::sansFont(9.75, true));
        cell->setFrameShape(QFrame::Box);
        cell->setLineWidth(1);
        m_cells[index] = cell;
    }
    // Needs both loops above to have run: the pointers are used here without a null test, so each
    // index up to cellCount must have its cell.
    for (int index = 1; index <= ScoreCard::cellCount; ++index) {
        m_cells[index]->render(m_game.card());
        connect(m_cells[index], &CellLabel::clicked, &m_game, &Game::cellClick);
    }
}

CellLabel *ScoreCardView::cell(int index) const
{
    // An index that ScoreCard rejects gives null instead of reading past the array, so callers
    // must test the result.
    return ScoreCard::isValid(index) ? m_cells[index] : nullptr;
}

void ScoreCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    auto line = [&p](int x1, int y1, int x2, int y2) { p.drawLine(twips(x1), twips(y1), twips(x2), twips(y2)); };
    p.setPen(Look::toColor(Colours::ruleGrey));
    // Eight lines, at the tops of rows 2 to 9.
    for (int y = 960; y <= 3480; y += 360)
        line(120, y, 7335, y);
    // The column rules start at 360 rather than 600, so that they also part the player heads.
    for (int x : {2640, 3240, 6120, 6720})
        line(x, 360, x, 3840);
    // Black comes after grey so that it wins where the lines cross. Qt paints child widgets after
    // their parent, so labels and cells lie over all these rules.
    p.setPen(Look::toColor(Colours::black));
    line(120, 600, 7335, 600);
    line(120, 3840, 7335, 3840);
    for (int x : {120, 3840, 7320})
        line(x, 600, x, 3840);
}
