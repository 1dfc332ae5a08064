/*
 * Builds the dialog's controls in code, wires their signals to the click handlers and turns each
 * click into an edit of the favourites or an answer for the caller. An edit goes from a button
 * handler to m_favorites, whose Outcome passes through showEdit, which refills the list widget and
 * empties the boxes or shows a warning. Row numbers are shared between the widget and m_favorites,
 * so the widget has to be refilled after each change of the entries. The answer travels through
 * Vars, which the slot holds outside the window: the handlers set it before hiding, and chooseHost
 * reads it once the modal showing ends.
 */
#include "hosts/ui/frmconnecttohost.h"

#include "assets/dialogpictures.h"
#include "assets/hostpictures.h"
#include "base/blanks.h"
#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/look.h"
#include "base/ui/warningbox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using Outcome = Favorites::Outcome;

static const QString note = QStringLiteral(
    "Note:\r\n"
    "Most internet service providers use a dynamic IP address system.  This means that a persons \r\n"
    "address will change without notice.  If this is the case, then the address you save may \r\n"
    "no longer be valid the next time you try to connect to that person.\r\n");

static void paintPlain(QWidget *widget)
{
    Look::setAllColours(widget, Colours::plainButton);
}

static void place(QWidget *widget, const char *name, const QRect &rect)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(rect);
}

static QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &rect,
                     Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *l = new QLabel(caption, parent);
    // Plain text is forced because QLabel would otherwise guess the format and could render a
    // caption as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment | Qt::AlignTop);
    l->setFont(Look::sansFont(9.75, true));
    paintPlain(l);
    place(l, name, rect);
    return l;
}

static QLineEdit *textBox(QWidget *parent, const char *name, const QRect &rect, bool bold)
{
    auto *box = new QLineEdit(parent);
    box->setFont(Look::sansFont(8.25, bold));
    place(box, name, rect);
    return box;
}

static QPushButton *button(QWidget *parent, const char *name, const QString &caption,
                           const QRect &rect, qreal points = 8.25)
{
    auto *b = new QPushButton(caption, parent);
    b->setFont(Look::sansFont(points, true));
    // Enter is answered by the boxes themselves, never by a default button
    b->setAutoDefault(false);
    paintPlain(b);
    place(b, name, rect);
    return b;
}

static QToolButton *pictureButton(QWidget *parent, const char *name, const QString &caption,
                                  const QPixmap &picture, const QRect &rect)
{
    auto *b = new QToolButton(parent);
    b->setText(caption);
    b->setIcon(QIcon(picture));
    // The icon size follows the picture, since the style's default icon size would scale a larger
    // pixmap down.
    b->setIconSize(picture.size());
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFont(Look::sansFont(8.25, true));
    // A tool button takes the focus only by Tab by default; this lets a click move it there too,
    // as with a push button.
    b->setFocusPolicy(Qt::StrongFocus);
    paintPlain(b);
    place(b, name, rect);
    return b;
}

// Runs whenever the window is loaded afresh, not at each showing: after OK or Cancel the hidden
// window keeps its state. The vars reference is stored, so its owner must outlive the window.
frmConnectToHost::frmConnectToHost(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    setWindowTitle(QStringLiteral("Connect To Host"));
    setWindowIcon(HostPictures::connectIcon());
    setClientTwips(6990, 4935);
    buildControls();

    // Keeps Vars in step with the box on every change, typed or set by code. Load and the trimming
    // in Command1Click rely on this and never write m_vars.txtHost themselves.
    connect(m_txtHost, &QLineEdit::textChanged, this, [this](const QString &text) { m_vars.txtHost = text; });
    connect(m_txtHost, &QLineEdit::returnPressed, this, &frmConnectToHost::Command1Click);
    connect(m_command1, &QToolButton::clicked, this, &frmConnectToHost::Command1Click);
    connect(m_command2, &QToolButton::clicked, this, &frmConnectToHost::Command2Click);
    // Enter in either favourites box adds a new entry, even while a row is selected; changing that
    // row takes the Update button.
    connect(m_txtName, &QLineEdit::returnPressed, this, &frmConnectToHost::cmdAddClick);
    connect(m_txtHostName, &QLineEdit::returnPressed, this, &frmConnectToHost::cmdAddClick);
    connect(m_cmdAdd, &QPushButton::clicked, this, &frmConnectToHost::cmdAddClick);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &frmConnectToHost::cmdUpdateClick);
    connect(m_cmdLoad, &QPushButton::clicked, this, &frmConnectToHost::cmdLoadClick);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmConnectToHost::cmdResetClick);
    connect(m_cmdUp, &QPushButton::clicked, this, &frmConnectToHost::cmdUpClick);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmConnectToHost::cmdDeleteClick);
    connect(m_cmdDown, &QPushButton::clicked, this, &frmConnectToHost::cmdDownClick);

    // A row that becomes selected (mouse, keyboard or code) runs Click; so
    // does a click on the row already selected.
    connect(m_lstFavorites, &QListWidget::currentRowChanged, this, [this](int row) {
        // Set before the Click so that the itemClicked that follows on release of the same press
        // is skipped. The next press seen by eventFilter resets it, which lets a click on the row
        // already selected run Click once.
        m_rowChangedByPress = true;
        lstFavoritesClick(row);
    });
    connect(m_lstFavorites, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!m_rowChangedByPress)
            lstFavoritesClick(m_lstFavorites->row(item));
    });
    connect(m_lstFavorites, &QListWidget::itemDoubleClicked, this, &frmConnectToHost::cmdLoadClick);
    // Two filters are needed: mouse events of an item view arrive at its viewport, while focus
    // events arrive at the list itself.
    m_lstFavorites->viewport()->installEventFilter(this);
    m_lstFavorites->installEventFilter(this);

    // Load
    m_vars.cancelled = false;
    // The new box is empty already and sends no textChanged, so a host left in Vars by an earlier
    // window has to be cleared here.
    m_vars.txtHost.clear();
    m_lstFavorites->clear();
    refreshFromFile(false);
    m_txtHost->setFocus();
}

void frmConnectToHost::buildControls()
{
    label(this, "Label1", QStringLiteral(" Host Name  or IP Address"), twipRect(0, 0, 4215, 255), Qt::AlignHCenter);
    m_txtHost = textBox(this, "txtHost", twipRect(120, 360, 3975, 285), true);
    m_command1 = pictureButton(this, "Command1", QStringLiteral("OK"), DialogPictures::tick(28),
                               twipRect(120, 720, 1935, 855));
    m_command2 = pictureButton(this, "Command2", QStringLiteral("Cancel"), DialogPictures::noEntry(28),
                               twipRect(2160, 720, 1935, 855));

    label(this, "Label4", QStringLiteral("Add To Favorites"), twipRect(0, 1680, 4215, 255), Qt::AlignHCenter);
    label(this, "Label2", QStringLiteral(" Name"), twipRect(120, 2040, 3975, 255));
    m_txtName = textBox(this, "txtName", twipRect(120, 2280, 3975, 285), false);
    label(this, "Label3", QStringLiteral(" Host Name or IP Address"), twipRect(120, 2640, 3975, 255));
    m_txtHostName = textBox(this, "txtHostName", twipRect(120, 2880, 3975, 285), false);
    m_cmdAdd = button(this, "cmdAdd", QStringLiteral("Add"), twipRect(120, 3240, 1935, 375), 9.75);
    m_cmdUpdate = button(this, "cmdUpdate", QStringLiteral("Update"), twipRect(2160, 3240, 1935, 375));

    label(this, "Label5", QStringLiteral("Favorites"), twipRect(4200, 0, 2775, 255), Qt::AlignHCenter);
    m_lstFavorites = new QListWidget(this);
    m_lstFavorites->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows must stay in file order, because a widget row is used directly as an index into
    // m_favorites.entries().
    m_lstFavorites->setSortingEnabled(false);
    m_lstFavorites->setFont(Look::sansFont(8.25));
    place(m_lstFavorites, "lstFavorites", twipRect(4320, 360, 2535, 2205));
    m_cmdLoad = button(this, "cmdLoad", QStringLiteral("Load"), twipRect(4320, 2760, 1215, 375));
    m_cmdReset = button(this, "cmdReset", QStringLiteral("Reset"), twipRect(5640, 2760, 1215, 375));
    m_cmdUp = button(this, "cmdUp", QStringLiteral("Up"), twipRect(4320, 3240, 495, 375));
    m_cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete"), twipRect(4920, 3240, 1335, 375));
    m_cmdDown = button(this, "cmdDown", QStringLiteral("Dn"), twipRect(6360, 3240, 495, 375));
    // These wait for a row to be clicked, as filling the list does not touch the buttons; Add and
    // Reset work from the start.
    for (QPushButton *entryButton : {m_cmdUpdate, m_cmdLoad, m_cmdUp, m_cmdDelete, m_cmdDown})
        entryButton->setEnabled(false);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setPlainText(note);
    // Tab moves on to the next control, as it does from every other box
    m_text1->setTabChangesFocus(true);
    m_text1->setFont(Look::sansFont(8.25));
    paintPlain(m_text1);
    place(m_text1, "Text1", twipRect(120, 3840, 6735, 975));
}

void frmConnectToHost::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    // The frames overlap by 15 twips where they meet: the first ends at 1695 and the one below
    // starts at 1680. With a thin pen drawRect covers one pixel more than the rectangle's width
    // and height, hence the adjustment by -1.
    for (const QRect &shape : {twipRect(0, 0, 4215, 1695), twipRect(0, 1680, 4215, 2055),
                               twipRect(4200, 0, 2775, 3735), twipRect(0, 3720, 6975, 1215)})
        p.drawRect(shape.adjusted(0, 0, -1, -1));
}

void frmConnectToHost::keyPressEvent(QKeyEvent *event)
{
    // Escape does what Cancel does, so the window is hidden and keeps its contents instead of
    // being unloaded. With a modifier held the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2Click();
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

bool frmConnectToHost::eventFilter(QObject *watched, QEvent *event)
{
    // The list would make its first row current on taking the focus, which
    // runs Click and overwrites the two boxes; focus alone selects nothing,
    // the arrow keys then select as usual.
    if (watched == m_lstFavorites && event->type() == QEvent::FocusIn && m_lstFavorites->currentRow() < 0) {
        // Swallowing the event also skips the list's own focus handling, so the repaint is asked
        // for here.
        m_lstFavorites->viewport()->update();
        return true;
    }
    if (watched == m_lstFavorites->viewport()) {
        // A press on the blank area below the last row selects nothing new:
        // the list would clear its selection and leave the two boxes showing
        // an entry that the buttons no longer act on. That press, and what
        // follows it up to the release of the last button, never reach the
        // list; the focus still moves to it.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_pressBelowRows = !m_lstFavorites->indexAt(mouse->position().toPoint()).isValid();
            if (m_pressBelowRows)
                return true;
            // The second press of a double click counts as having run Click.
            m_rowChangedByPress = event->type() == QEvent::MouseButtonDblClick;
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (m_pressBelowRows) {
                // On a release, buttons() no longer holds the button just let go. With two buttons
                // down on the blank area, the first release still reports the other one and the
                // hold goes on; the second reports none and ends it. This closing release is
                // swallowed as well.
                if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                    m_pressBelowRows = false;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

// Sets the answer for the close box, so that it reads as a cancel even when an earlier OK left the
// flag false. The argument is left untouched.
void frmConnectToHost::unloadRequested(bool &)
{
    m_vars.cancelled = true;
}

void frmConnectToHost::refreshFromFile(bool rebuildFile)
{
    m_favorites.refreshFromFile(rebuildFile);
    fillList();
}

// Adds the names in entry order, which keeps widget rows and entry indexes equal. Clearing drops
// the selection, so a caller that wants a row selected must set it afterwards.
void frmConnectToHost::fillList()
{
    m_lstFavorites->clear();
    for (const Favorites::Entry &entry : m_favorites.entries())
        m_lstFavorites->addItem(entry.name);
}

int frmConnectToHost::selectedRow() const
{
    // the current row counts only while it is selected: Control and Space
    // clear the selection and leave the row current
    const int row = m_lstFavorites->currentRow();
    // With no current row, currentRow() is -1 and item() gives null, so the result is -1; the
    // edits take that as no such row.
    const QListWidgetItem *item = m_lstFavorites->item(row);
    return item && item->isSelected() ? row : -1;
}

// With three rows, row 0 turns Up off and row 2 turns Down off. In an empty list selectedRow() is
// -1 and rows - 1 is -1 too, so Down goes off without a test of its own. With rows but no
// selection both stay on, and a press then changes nothing.
void frmConnectToHost::updateFavoriteButtons()
{
    const int rows = m_lstFavorites->count();
    const int selected = selectedRow();
    m_cmdUpdate->setEnabled(rows != 0);
    m_cmdDelete->setEnabled(rows != 0);
    m_cmdLoad->setEnabled(rows != 0);
    m_cmdUp->setEnabled(rows != 0 && selected != 0);
    m_cmdDown->setEnabled(selected != rows - 1);
}

void frmConnectToHost::Command1Click()
{
    // Setting the trimmed text fires textChanged, which brings it into Vars before the window
    // hides; text without outer blanks is there already.
    m_txtHost->setText(Blanks::trim(m_txtHost->text()));
    m_vars.cancelled = false;
    hide();
}

void frmConnectToHost::Command2Click()
{
    m_vars.cancelled = true;
    hide();
}

void frmConnectToHost::cmdLoadClick()
{
    const int row = selectedRow();
    if (row >= 0)
        m_txtHost->setText(m_favorites.entries().at(row).host);
}

// Copies the row into the two favourites boxes, ready for Update; the host box at the top changes
// only through Load. The range check also covers the -1 that currentRowChanged reports when no row
// is current.
void frmConnectToHost::lstFavoritesClick(int row)
{
    if (row < 0 || row >= m_favorites.count())
        return;
    // a row made current by the keyboard focus alone is selected too
    m_lstFavorites->item(row)->setSelected(true);
    m_txtName->setText(m_favorites.entries().at(row).name);
    m_txtHostName->setText(m_favorites.entries().at(row).host);
    updateFavoriteButtons();
}

// Returns true only for Done, which tells the caller that the list was refilled and has no
// selection. Reloaded refills the list too but returns false, so the typed text stays in the boxes
// for another try. Nothing leaves both list and boxes alone.
bool frmConnectToHost::showEdit(Outcome outcome)
{
    if (outcome == Outcome::TooLarge) {
        // the boxes keep the text; said last, since the dialog may be gone
        // once the box has been answered (the exit)
        showWarning(this, Favorites::tooLargeText());
        return false;
    }
    if (outcome == Outcome::Failed) {
        showWarning(this, m_favorites.failureText());
        return false;
    }
    if (outcome == Outcome::Done || outcome == Outcome::Reloaded)
        fillList();
    if (outcome != Outcome::Done)
        return false;
    m_txtName->clear();
    m_txtHostName->clear();
    return true;
}

void frmConnectToHost::cmdAddClick()
{
    showEdit(m_favorites.add(m_txtName->text(), m_txtHostName->text()));
}

void frmConnectToHost::cmdUpdateClick()
{
    showEdit(m_favorites.update(selectedRow(), m_txtName->text(), m_txtHostName->text()));
}

void frmConnectToHost::cmdDeleteClick()
{
    // Taken before the edit, since the refill in showEdit loses the selection.
    const int row = selectedRow();
    if (!showEdit(m_favorites.remove(row)))
        return;
    // Needed before the early return: once the last entry is gone no row can be clicked, and this
    // call is what turns the buttons off.
    updateFavoriteButtons();
    const int rows = m_lstFavorites->count();
    if (rows == 0)
        return;
    // Selects the entry that moved into the gap, or the new last one. Deleting row 1 of 3 selects
    // row 1 again; deleting row 2 leaves two rows and selects row 1. The selection runs Click,
    // which fills the boxes showEdit has just emptied.
    m_lstFavorites->setCurrentRow(row < rows ? row : rows - 1);
    updateFavoriteButtons();
}

void frmConnectToHost::cmdUpClick()
{
    const int row = selectedRow();
    // The selection follows the moved entry, so repeated presses carry it further up: from row 2
    // it goes to row 1, then to row 0. Selecting it also puts its name and host back into the
    // boxes.
    if (showEdit(m_favorites.moveUp(row)))
        m_lstFavorites->setCurrentRow(row - 1);
}

void frmConnectToHost::cmdDownClick()
{
    const int row = selectedRow();
    // Moves from row to row + 1, which exists whenever the edit is Done, since the last row has
    // nothing below it to swap with.
    if (showEdit(m_favorites.moveDown(row)))
        m_lstFavorites->setCurrentRow(row + 1);
}

void frmConnectToHost::cmdResetClick()
{
    if (!askConfirmation(this))
        return;
    // Passing true rewrites the file as the empty list before reading it, so all entries are lost;
    // hence the question first.
    refreshFromFile(true);
}

FormSlot<frmConnectToHost> &connectToHostSlot()
{
    // Created on the first call and shared by all later ones, which is how the answer and a hidden
    // window last between showings.
    static FormSlot<frmConnectToHost> slot;
    return slot;
}

QString chooseHost(QWidget *owner)
{
    FormSlot<frmConnectToHost> &slot = connectToHostSlot();
    // Checked first, so a second request while the dialog is up neither shows it again nor takes
    // its half-typed host as an answer.
    if (slot.isShownModally())
        return QString();
    slot.showModal(owner);
    // The flag decides before the text is looked at, because a cancelled dialog can still have a
    // host in Vars.
    if (slot.vars.cancelled)
        return QString();
    return slot.vars.txtHost;
}
