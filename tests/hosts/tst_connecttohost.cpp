/*
 * Drives the dialog for choosing a host as a user would, with clicks and keys on controls found by
 * object name, and compares favorites.dat byte for byte afterwards. The form lives in
 * connectToHostSlot(), whose vars carry the answer. chooseHost does not return until the dialog is
 * closed, so a test that calls it first queues a zero timer whose code works the open dialog and
 * then closes it. init gives each case an empty current folder and cleanup unloads the forms, so
 * neither file nor form state reaches the next case.
 */
#include "base/datafile.h"
#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "hosts/favoritesfiles.h"
#include "hosts/ui/frmconnecttohost.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The ways to leave the dialog, carried out by closeLater.
enum class Close { Ok, Cancel, CloseBox, Escape, Enter };
// Test table columns are handled through Qt's meta-type system, so an enum used with addColumn has
// to be declared to it.
Q_DECLARE_METATYPE(Close)

enum class Gesture { Click, DoubleClick, ControlClick, RightClick, Drag };
Q_DECLARE_METATYPE(Gesture)

using ButtonStates = QList<bool>; // Update, Delete, Load, Up, Dn

// Each case works in a fresh current folder with the dialog unloaded.
class TestConnectToHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void noteText();
    void firstLoadCreatesTheFile();

    void answers_data();
    void answers();
    void doubleClickLoadsAndStaysOpen();
    void hideKeepsEverything();
    void closeBoxStartsAfresh();
    void menuShowsTheDialog();

    void buttonsForThree_data();
    void buttonsForThree();
    void clickOnSelectedRowRefills();
    void tabbingIntoTheListSelectsNothing();
    void tabLeavesTheNote();
    void rowClearedByControlSpaceIsNotEdited();
    void clickBelowTheRowsKeepsTheSelection_data();
    void clickBelowTheRowsKeepsTheSelection();
    void deleteSelects_data();
    void deleteSelects();
    void upAndDnFollowTheEntry_data();
    void upAndDnFollowTheEntry();
    void addAndUpdateLeaveNoSelection();
    void enterInTheEntryBoxesAdds();
    void editPastTheReadLimitSaysSo_data();
    void editPastTheReadLimitSaysSo();
    void addToAnUnreadableFileSaysSo_data();
    void addToAnUnreadableFileSaysSo();
    void reset_data();
    void reset();

private:
    frmConnectToHost *load();
    template <class T> T *control(const char *name);
    ButtonStates entryButtons();
    void select(int row);

    std::unique_ptr<QTemporaryDir> m_dir;
};

using namespace FavoritesFiles;

// Loads the form but does not show it. Cases that click or need the focus call show() on the
// result themselves.
frmConnectToHost *TestConnectToHost::load()
{
    return connectToHostSlot().load();
}

// Gives null when no form is loaded or no child has this name and type. Callers use the pointer at
// once, so T has to fit the widget: Command1 and Command2 are tool buttons, the cmd buttons are
// push buttons.
template <class T> T *TestConnectToHost::control(const char *name)
{
    frmConnectToHost *form = connectToHostSlot().form();
    return form ? form->findChild<T *>(QLatin1String(name)) : nullptr;
}

ButtonStates TestConnectToHost::entryButtons()
{
    ButtonStates states;
    // The order of the names is the order of the values in every ButtonStates of the tests.
    for (const char *name : {"cmdUpdate", "cmdDelete", "cmdLoad", "cmdUp", "cmdDown"})
        states << control<QPushButton>(name)->isEnabled();
    return states;
}

// A click on a row, as the user makes it.
void TestConnectToHost::select(int row)
{
    QListWidget *list = control<QListWidget>("lstFavorites");
    // A list that is not shown has no dependable row positions, so the form must be visible before
    // a row is clicked.
    QVERIFY(list->isVisible());
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

void TestConnectToHost::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file name is relative, so the current folder decides which favorites.dat the tests and
    // the dialog use.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestConnectToHost::cleanup()
{
    // The forms go first, while their folder still exists.
    QVERIFY(connectToHostSlot().unload());
    QVERIFY(confirmationSlot().unload());
    QTest::qWait(0); // let unloaded windows go
    // The process has to leave the folder before it is deleted: Windows does not remove a folder
    // that is in use as a current one.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestConnectToHost::layout_data()
{
    // Places are written in twips and turned into pixels by twipRect. The caption is empty for the
    // text boxes and the list, and layout() does not compare it for them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    // The leading blank belongs to the caption and is compared with it.
    QTest::newRow("Label1") << "Label1" << " Host Name  or IP Address" << twipRect(0, 0, 4215, 255);
    QTest::newRow("txtHost") << "txtHost" << "" << twipRect(120, 360, 3975, 285);
    QTest::newRow("Command1") << "Command1" << "OK" << twipRect(120, 720, 1935, 855);
    QTest::newRow("Command2") << "Command2" << "Cancel" << twipRect(2160, 720, 1935, 855);
    QTest::newRow("Label4") << "Label4" << "Add To Favorites" << twipRect(0, 1680, 4215, 255);
    QTest::newRow("Label2") << "Label2" << " Name" << twipRect(120, 2040, 3975, 255);
    QTest::newRow("txtName") << "txtName" << "" << twipRect(120, 2280, 3975, 285);
    QTest::newRow("Label3") << "Label3" << " Host Name or IP Address" << twipRect(120, 2640, 3975, 255);
    QTest::newRow("txtHostName") << "txtHostName" << "" << twipRect(120, 2880, 3975, 285);
    QTest::newRow("cmdAdd") << "cmdAdd" << "Add" << twipRect(120, 3240, 1935, 375);
    QTest::newRow("cmdUpdate") << "cmdUpdate" << "Update" << twipRect(2160, 3240, 1935, 375);
    QTest::newRow("Label5") << "Label5" << "Favorites" << twipRect(4200, 0, 2775, 255);
    QTest::newRow("lstFavorites") << "lstFavorites" << "" << twipRect(4320, 360, 2535, 2205);
    QTest::newRow("cmdLoad") << "cmdLoad" << "Load" << twipRect(4320, 2760, 1215, 375);
    QTest::newRow("cmdReset") << "cmdReset" << "Reset" << twipRect(5640, 2760, 1215, 375);
    QTest::newRow("cmdUp") << "cmdUp" << "Up" << twipRect(4320, 3240, 495, 375);
    QTest::newRow("cmdDelete") << "cmdDelete" << "Delete" << twipRect(4920, 3240, 1335, 375);
    QTest::newRow("cmdDown") << "cmdDown" << "Dn" << twipRect(6360, 3240, 495, 375);
    QTest::newRow("Text1") << "Text1" << "" << twipRect(120, 3840, 6735, 975);
}

void TestConnectToHost::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    frmConnectToHost *form = load();
    QCOMPARE(form->windowTitle(), "Connect To Host");
    QCOMPARE(form->size(), QSize(twips(6990), twips(4935)));
    QWidget *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
    // Tool buttons and push buttons both derive from QAbstractButton, so two casts cover each
    // control that has a caption. The others are checked for their place only.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), caption);
        // With the automatic format a label would show text that looks like markup as rich text.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), caption);
    }
}

void TestConnectToHost::noteText()
{
    load();
    // Compared character by character, including the double blank after a full stop, the blank
    // before the first two breaks within the paragraph and the final newline.
    QCOMPARE(control<QPlainTextEdit>("Text1")->toPlainText(),
             "Note:\n"
             "Most internet service providers use a dynamic IP address system.  This means that a persons \n"
             "address will change without notice.  If this is the case, then the address you save may \n"
             "no longer be valid the next time you try to connect to that person.\n");
}

void TestConnectToHost::firstLoadCreatesTheFile()
{
    load();
    // Loading without a file writes an empty list. This count line has no blank before the number,
    // unlike the ones written by Add, Update, Delete, Up and Dn.
    QCOMPARE(fileBytes(), QByteArray("0\r\n"));
    QCOMPARE(control<QListWidget>("lstFavorites")->count(), 0);
    QCOMPARE(entryButtons(), (ButtonStates{false, false, false, false, false}));
    QVERIFY(control<QPushButton>("cmdAdd")->isEnabled());
    QVERIFY(control<QPushButton>("cmdReset")->isEnabled());
}

static void closeLater(Close how, const QString &typed)
{
    // Call this before chooseHost: the timer fires inside the dialog's own event loop. how and
    // typed are captured by value because closeLater has returned by then.
    QTimer::singleShot(0, [how, typed] {
        frmConnectToHost *form = connectToHostSlot().form();
        QVERIFY(form && form->isVisible());
        auto *host = form->findChild<QLineEdit *>("txtHost");
        // Typed in every case, so the cancelled ones also show that the text is not handed back.
        host->setText(typed);
        switch (how) {
        case Close::Ok: form->findChild<QToolButton *>("Command1")->click(); break;
        case Close::Cancel: form->findChild<QToolButton *>("Command2")->click(); break;
        case Close::CloseBox: form->close(); break;
        // The key goes to the text box, as when the user is typing, and has to take effect on the
        // dialog from there.
        case Close::Escape: QTest::keyClick(host, Qt::Key_Escape); break;
        case Close::Enter: QTest::keyClick(host, Qt::Key_Return); break;
        }
    });
}

void TestConnectToHost::answers_data()
{
    QTest::addColumn<Close>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("OK trims") << Close::Ok << "  host.example  " << false << "host.example" << true;
    // An empty host is also what Cancel gives. Only vars.cancelled tells the two apart.
    QTest::newRow("OK with nothing typed") << Close::Ok << "" << false << "" << true;
    QTest::newRow("OK with blanks only") << Close::Ok << "   " << false << "" << true;
    QTest::newRow("Enter is OK") << Close::Enter << " 10.0.0.9" << false << "10.0.0.9" << true;
    QTest::newRow("Cancel") << Close::Cancel << "host.example" << true << "" << true;
    QTest::newRow("Escape is Cancel") << Close::Escape << "host.example" << true << "" << true;
    // The close box is the one way out that unloads the form; the others only hide it.
    QTest::newRow("close box") << Close::CloseBox << "host.example" << true << "" << false;
}

void TestConnectToHost::answers()
{
    QFETCH(Close, how);
    QFETCH(QString, typed);
    QFETCH(bool, cancelled);
    QFETCH(QString, host);
    QFETCH(bool, loaded);
    closeLater(how, typed);
    // Returns only after the queued step has closed the dialog, so the slot's vars are final in
    // the lines below.
    QCOMPARE(chooseHost(nullptr), host);
    QCOMPARE(connectToHostSlot().vars.cancelled, cancelled);
    QCOMPARE(connectToHostSlot().isLoaded(), loaded);
    // The stored host is compared for an accepted answer only; after a cancel this test leaves its
    // value open.
    if (!cancelled)
        QCOMPARE(connectToHostSlot().vars.txtHost, host);
}

void TestConnectToHost::doubleClickLoadsAndStaysOpen()
{
    putFile(three);
    bool stayedOpen = false;
    QString boxAfterDoubleClick;
    QTimer::singleShot(0, [&] {
        QListWidget *list = control<QListWidget>("lstFavorites");
        // Row 1 of the three entries is Beta, with the host 10.0.0.2.
        const QPoint middle = list->visualItemRect(list->item(1)).center();
        // the first click of a double click, then the second
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, middle);
        boxAfterDoubleClick = control<QLineEdit>("txtHost")->text();
        // Lets pending events run, so that a close set off by the double click would have happened
        // before visibility is read.
        QTest::qWait(50);
        stayedOpen = connectToHostSlot().form()->isVisible();
        // Ends the modal loop; without it chooseHost would not return.
        control<QToolButton>("Command1")->click();
    });
    QCOMPARE(chooseHost(nullptr), "10.0.0.2");
    QCOMPARE(boxAfterDoubleClick, "10.0.0.2");
    QVERIFY(stayedOpen);
}

void TestConnectToHost::hideKeepsEverything()
{
    putFile(three);
    QTimer::singleShot(0, [this] {
        select(2);
        control<QLineEdit>("txtName")->setText("edited");
        control<QLineEdit>("txtHost")->setText("typed.example");
        // Cancel hides the form and keeps it loaded, which the second half of the test depends on.
        control<QToolButton>("Command2")->click();
    });
    chooseHost(nullptr);
    // A QPointer becomes null when its object is destroyed, so the comparison below cannot be met
    // by a new form that happens to get the same address.
    QPointer<frmConnectToHost> first = connectToHostSlot().form();
    QVERIFY(first);
    putFile("0\r\n"); // a hidden dialog does not read the file again

    QString host, name;
    // Start values that the final comparisons reject, so the test also fails if the timer step
    // never runs.
    int row = -1, rows = 0;
    ButtonStates buttons;
    QTimer::singleShot(0, [&] {
        host = control<QLineEdit>("txtHost")->text();
        name = control<QLineEdit>("txtName")->text();
        row = control<QListWidget>("lstFavorites")->currentRow();
        rows = control<QListWidget>("lstFavorites")->count();
        buttons = entryButtons();
        control<QToolButton>("Command2")->click();
    });
    chooseHost(nullptr);
    QCOMPARE(connectToHostSlot().form(), first.data());
    QCOMPARE(host, "typed.example");
    QCOMPARE(name, "edited");
    QCOMPARE(row, 2);
    QCOMPARE(rows, 3);
    // The states of the last row of three: it can move up but not down.
    QCOMPARE(buttons, (ButtonStates{true, true, true, true, false}));
}

void TestConnectToHost::closeBoxStartsAfresh()
{
    putFile(three);
    // Leaves a selection and typed text behind, then uses the close box, so that anything carried
    // over would show in the next dialog.
    QTimer::singleShot(0, [this] {
        select(0);
        control<QLineEdit>("txtHost")->setText("typed.example");
        connectToHostSlot().form()->close();
    });
    chooseHost(nullptr);
    QVERIFY(connectToHostSlot().vars.cancelled);
    // One entry instead of three, so the row count shows that the file was read again.
    putFile(" 1\r\nOnly\r\nonly.example\r\n");

    QString host, name;
    int rows = 0;
    ButtonStates buttons;
    // Starts as true because the close box left the flag set. It has to be false again while the
    // new dialog is open, not just after OK.
    bool cancelledWhileShown = true;
    QTimer::singleShot(0, [&] {
        cancelledWhileShown = connectToHostSlot().vars.cancelled;
        host = control<QLineEdit>("txtHost")->text();
        name = control<QLineEdit>("txtName")->text();
        rows = control<QListWidget>("lstFavorites")->count();
        buttons = entryButtons();
        control<QToolButton>("Command1")->click();
    });
    QCOMPARE(chooseHost(nullptr), QString());
    QVERIFY(!cancelledWhileShown);
    QCOMPARE(host, QString());
    QCOMPARE(name, QString());
    QCOMPARE(rows, 1);
    // The file has an entry, but a fresh dialog selects none, so the five buttons are off.
    QCOMPARE(buttons, (ButtonStates{false, false, false, false, false}));
}

void TestConnectToHost::menuShowsTheDialog()
{
    Main window;
    window.show();
    QWidget *owner = nullptr;
    // Queued before the menu action is triggered, because trigger() returns only when the dialog
    // has been left.
    QTimer::singleShot(0, [&owner] {
        frmConnectToHost *form = connectToHostSlot().form();
        QVERIFY(form && form->isShownModally());
        owner = form->parentWidget();
        QTest::keyClick(form->findChild<QLineEdit *>("txtHost"), Qt::Key_Escape);
    });
    window.menus()->mnuConnectToHost->trigger();
    // The dialog opened from the menu must have the main window as its parent.
    QCOMPARE(owner, &window);
    QVERIFY(connectToHostSlot().vars.cancelled);
}

void TestConnectToHost::buttonsForThree_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<ButtonStates>("states");
    // Up is off on the first row and Dn on the last; the other three are on for any selected row.
    QTest::newRow("first") << 0 << ButtonStates{true, true, true, false, true};
    QTest::newRow("middle") << 1 << ButtonStates{true, true, true, true, true};
    QTest::newRow("last") << 2 << ButtonStates{true, true, true, true, false};
}

void TestConnectToHost::buttonsForThree()
{
    QFETCH(int, row);
    QFETCH(ButtonStates, states);
    putFile(three);
    load()->show();
    select(row);
    QCOMPARE(entryButtons(), states);
    QCOMPARE(control<QListWidget>("lstFavorites")->currentRow(), row);
}

void TestConnectToHost::clickOnSelectedRowRefills()
{
    putFile(three);
    load()->show();
    select(1);
    QCOMPARE(control<QLineEdit>("txtName")->text(), "Beta");
    control<QLineEdit>("txtName")->setText("edited");
    control<QLineEdit>("txtHostName")->setText("edited.example");
    // The selection does not change here, so Qt reports no change of it. The boxes must be filled
    // because of the click itself.
    select(1);
    QCOMPARE(control<QLineEdit>("txtName")->text(), "Beta");
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), "10.0.0.2");
    // The arrow key moves from row 1 to row 2 and has to fill the boxes just as a click does.
    QTest::keyClick(control<QListWidget>("lstFavorites"), Qt::Key_Down);
    QCOMPARE(control<QLineEdit>("txtName")->text(), "Gamma");
    QCOMPARE(entryButtons(), (ButtonStates{true, true, true, true, false}));
}

// Focus alone selects no row: what was typed into the two boxes stays, and
// the arrow keys then select as usual.
void TestConnectToHost::tabbingIntoTheListSelectsNothing()
{
    putFile(three);
    frmConnectToHost *form = load();
    form->show();
    // A widget has the focus only while its window is active, so the focus checks below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QLineEdit *name = control<QLineEdit>("txtName");
    QListWidget *list = control<QListWidget>("lstFavorites");
    name->setFocus();
    QTest::keyClicks(name, "Typed");
    // A Qt item view that gets the keyboard focus without a current row normally makes its first
    // row current. Here the row must stay at -1.
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(name->text(), "Typed");
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(entryButtons(), (ButtonStates{false, false, false, false, false}));
    // From no row at all, Down goes to row 0 and not to row 1.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(name->text(), "Alpha");
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(entryButtons(), (ButtonStates{true, true, true, false, true}));
}

// The note is editable, but Tab moves on instead of typing into it.
void TestConnectToHost::tabLeavesTheNote()
{
    frmConnectToHost *form = load();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QPlainTextEdit *note = control<QPlainTextEdit>("Text1");
    const QString before = note->toPlainText();
    note->setFocus();
    QTRY_VERIFY(note->hasFocus());
    // A QPlainTextEdit inserts a tab character by default, so both the focus and the unchanged
    // text are checked.
    QTest::keyClick(note, Qt::Key_Tab);
    QVERIFY(!note->hasFocus());
    QCOMPARE(note->toPlainText(), before);
}

// Control and Space clear the selection of the list; the row that was
// selected is then no longer the one the entry buttons act on.
void TestConnectToHost::rowClearedByControlSpaceIsNotEdited()
{
    putFile(three);
    load()->show();
    select(1);
    QListWidget *list = control<QListWidget>("lstFavorites");
    // Qt keeps the current row apart from the selection, so code that asked only for the current
    // row could still act on Beta.
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(list->selectedItems().isEmpty());
    // Each of the three presses must do nothing: the file stays byte for byte the same, no row
    // goes and the host box stays empty.
    control<QPushButton>("cmdDelete")->click();
    control<QPushButton>("cmdDown")->click();
    control<QPushButton>("cmdLoad")->click();
    QCOMPARE(fileBytes(), three);
    QCOMPARE(list->count(), 3);
    QCOMPARE(control<QLineEdit>("txtHost")->text(), "");
}

void TestConnectToHost::clickBelowTheRowsKeepsTheSelection_data()
{
    // after is the whole file once the button was pressed, and host is the text then in txtHost,
    // which only Load fills.
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("host");
    const QByteArray updated =
        " 3\r\nAlpha\r\nalpha.example\r\nBeta 2\r\n10.0.0.2\r\nGamma\r\ngamma.example\r\n";
    // The count line depends on the action. Update writes " 3", but Delete, Up and Dn put a blank
    // behind the number too, as in " 2 ". The bytes are compared, so these blanks count.
    const QByteArray deleted = " 2 \r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\n";
    const QByteArray movedUp = " 3 \r\nBeta\r\n10.0.0.2\r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\n";
    const QByteArray movedDown = " 3 \r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\nBeta\r\n10.0.0.2\r\n";
    QTest::newRow("click, then Update") << Gesture::Click << "cmdUpdate" << updated << "";
    QTest::newRow("click, then Delete") << Gesture::Click << "cmdDelete" << deleted << "";
    QTest::newRow("click, then Up") << Gesture::Click << "cmdUp" << movedUp << "";
    QTest::newRow("click, then Load") << Gesture::Click << "cmdLoad" << three << "10.0.0.2";
    QTest::newRow("double click, then Load") << Gesture::DoubleClick << "cmdLoad" << three << "10.0.0.2";
    QTest::newRow("Control click, then Delete") << Gesture::ControlClick << "cmdDelete" << deleted << "";
    QTest::newRow("right click, then Dn") << Gesture::RightClick << "cmdDown" << movedDown << "";
    QTest::newRow("drag below, then Update") << Gesture::Drag << "cmdUpdate" << updated << "";
}

// A click on the blank area below the last row selects nothing new: the row
// selected before stays selected and current, no Click runs, and the entry
// buttons act on that row. The list takes the focus as from any click.
void TestConnectToHost::clickBelowTheRowsKeepsTheSelection()
{
    QFETCH(Gesture, gesture);
    QFETCH(QString, button);
    QFETCH(QByteArray, after);
    QFETCH(QString, host);
    putFile(three);
    frmConnectToHost *form = load();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    select(1);
    QListWidget *list = control<QListWidget>("lstFavorites");
    QWidget *viewport = list->viewport();
    // 20 pixels under the last row. The two checks that follow make sure the point is inside the
    // viewport and on no row; otherwise the gesture would test something else.
    const QPoint below(viewport->width() / 2, list->visualItemRect(list->item(2)).bottom() + 20);
    QVERIFY(below.y() < viewport->height());
    QVERIFY(!list->indexAt(below).isValid());
    QLineEdit *name = control<QLineEdit>("txtName");
    // An edit that is not saved yet. Were the gesture to refill the boxes, the name would be
    // "Beta" again and the rows with Update would write the old name.
    name->setText("Beta 2");
    // Takes the focus away from the list, so the check further down shows that the gesture gave it
    // back.
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());

    switch (gesture) {
    case Gesture::Click: QTest::mouseClick(viewport, Qt::LeftButton, {}, below); break;
    case Gesture::DoubleClick:
        // as the system sends it: press and release, then press, double click and release
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        QTest::mousePress(viewport, Qt::LeftButton, {}, below);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        break;
    case Gesture::ControlClick: QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, below); break;
    case Gesture::RightClick: QTest::mouseClick(viewport, Qt::RightButton, {}, below); break;
    case Gesture::Drag: {
        QTest::mousePress(viewport, Qt::LeftButton, {}, below);
        // Names the left button as held, so the list sees a drag and not a plain move. sendEvent
        // delivers at once and does not take the event over, so it can live on the stack.
        QMouseEvent move(QEvent::MouseMove, below + QPoint(5, 5), viewport->mapToGlobal(below + QPoint(5, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below + QPoint(5, 5));
        break;
    }
    }
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(list->selectedItems(), (QList<QListWidgetItem *>{list->item(1)}));
    QCOMPARE(name->text(), "Beta 2");
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), "10.0.0.2");
    // Row 1 is the middle of three, so the five buttons are on.
    QCOMPARE(entryButtons(), (ButtonStates{true, true, true, true, true}));
    QTRY_VERIFY(list->hasFocus());

    control<QPushButton>(button.toLatin1().constData())->click();
    QCOMPARE(fileBytes(), after);
    QCOMPARE(control<QLineEdit>("txtHost")->text(), host);

    // a row is still chosen by a click on it as before
    if (list->count() == 3) {
        // Skipped after Delete, which leaves two rows and so no row 2.
        select(2);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->selectedItems().size(), 1);
    }
}

void TestConnectToHost::deleteSelects_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ButtonStates>("states");
    // The selection keeps its index if a row is left there, else it moves to the new last row.
    // Deleting row 2 of three gives 1, deleting row 0 gives 0 with Beta moved up, and an emptied
    // list gives -1.
    QTest::newRow("last of three") << three << 2 << 1 << "Beta" << ButtonStates{true, true, true, true, false};
    QTest::newRow("first of three") << three << 0 << 0 << "Beta" << ButtonStates{true, true, true, false, true};
    QTest::newRow("middle of three") << three << 1 << 1 << "Gamma" << ButtonStates{true, true, true, true, false};
    QTest::newRow("only entry") << QByteArray(" 1\r\nA\r\na\r\n") << 0 << -1 << ""
                                << ButtonStates{false, false, false, false, false};
}

void TestConnectToHost::deleteSelects()
{
    QFETCH(QByteArray, before);
    QFETCH(int, row);
    QFETCH(int, selected);
    QFETCH(QString, name);
    QFETCH(ButtonStates, states);
    putFile(before);
    load()->show();
    select(row);
    control<QPushButton>("cmdDelete")->click();
    QCOMPARE(control<QListWidget>("lstFavorites")->currentRow(), selected);
    QCOMPARE(control<QLineEdit>("txtName")->text(), name);
    QCOMPARE(entryButtons(), states);
    // An emptied list is written as " 0 " with blanks on both sides, not as the plain "0" of a new
    // file.
    if (selected < 0)
        QCOMPARE(fileBytes(), QByteArray(" 0 \r\n"));
}

void TestConnectToHost::upAndDnFollowTheEntry_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<ButtonStates>("states");
    // A moves from index 0 to 1 and the selection goes with it. It is now the last row, so Dn
    // turns off.
    QTest::newRow("dn first of two")
        << QByteArray(" 2\r\nA\r\na\r\nB\r\nb\r\n") << 0 << "cmdDown" << QByteArray(" 2 \r\nB\r\nb\r\nA\r\na\r\n") << 1
        << ButtonStates{true, true, true, true, false};
    QTest::newRow("up middle of three")
        << three << 1 << "cmdUp"
        << QByteArray(" 3 \r\nBeta\r\n10.0.0.2\r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\n") << 0
        << ButtonStates{true, true, true, false, true};
    QTest::newRow("dn middle of three")
        << three << 1 << "cmdDown"
        << QByteArray(" 3 \r\nAlpha\r\nalpha.example\r\nGamma\r\ngamma.example\r\nBeta\r\n10.0.0.2\r\n") << 2
        << ButtonStates{true, true, true, true, false};
}

void TestConnectToHost::upAndDnFollowTheEntry()
{
    QFETCH(QByteArray, before);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QByteArray, after);
    QFETCH(int, selected);
    QFETCH(ButtonStates, states);
    putFile(before);
    load()->show();
    select(row);
    // Read before the press: afterwards the box shows the entry then selected, and this has to be
    // the same one.
    const QString moved = control<QLineEdit>("txtName")->text();
    control<QPushButton>(button.toLatin1().constData())->click();
    QCOMPARE(fileBytes(), after);
    QCOMPARE(control<QListWidget>("lstFavorites")->currentRow(), selected);
    QCOMPARE(control<QLineEdit>("txtName")->text(), moved);
    QCOMPARE(entryButtons(), states);
}

void TestConnectToHost::addAndUpdateLeaveNoSelection()
{
    putFile(three);
    load()->show();
    select(0);
    // The states that belong to row 0. Add clears the selection but leaves the buttons as they
    // were, so they are expected again after it.
    const ButtonStates firstRow{true, true, true, false, true};
    control<QLineEdit>("txtName")->setText(" Delta ");
    control<QLineEdit>("txtHostName")->setText("delta.example");
    control<QPushButton>("cmdAdd")->click();
    QListWidget *list = control<QListWidget>("lstFavorites");
    QCOMPARE(list->count(), 4);
    // Add keeps the blanks around a name, while Update further down trims "  Delta 2  " to "Delta
    // 2".
    QCOMPARE(list->item(3)->text(), " Delta ");
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(control<QLineEdit>("txtName")->text(), QString());
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), QString());
    QCOMPARE(entryButtons(), firstRow);

    // pressed without a selection, the entry buttons do nothing
    const QByteArray added = fileBytes();
    // These four are still enabled although no row is selected, so the click does reach them.
    // cmdUp is left out because it is disabled, and click() on a disabled button has no effect.
    for (const char *name : {"cmdUpdate", "cmdDelete", "cmdDown", "cmdLoad"})
        control<QPushButton>(name)->click();
    QCOMPARE(fileBytes(), added);
    QCOMPARE(control<QLineEdit>("txtHost")->text(), QString());

    select(3);
    control<QLineEdit>("txtName")->setText("  Delta 2  ");
    control<QPushButton>("cmdUpdate")->click();
    QCOMPARE(list->item(3)->text(), "Delta 2");
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(control<QLineEdit>("txtName")->text(), QString());
    // Row 3 was the last of four, and its button states remain after Update has cleared the
    // selection.
    QCOMPARE(entryButtons(), (ButtonStates{true, true, true, true, false}));
}

void TestConnectToHost::enterInTheEntryBoxesAdds()
{
    load()->show();
    control<QLineEdit>("txtName")->setText("Home");
    control<QLineEdit>("txtHostName")->setText("10.0.0.1");
    // In the entry boxes Enter means Add. In txtHost it means OK, so the check that the form is
    // still visible tells the two apart.
    QTest::keyClick(control<QLineEdit>("txtHostName"), Qt::Key_Return);
    QCOMPARE(fileBytes(), QByteArray(" 1\r\nHome\r\n10.0.0.1\r\n"));
    QVERIFY(connectToHostSlot().form()->isVisible());
    QCOMPARE(control<QLineEdit>("txtName")->text(), QString());
}

// Answers the next message box with OK and gives its text; an empty text
// when none comes up.
static std::shared_ptr<QString> answerMessageBox()
{
    // Shared with the timer, because this function returns before a box exists. Read the text only
    // after the action that opens the box.
    auto text = std::make_shared<QString>();
    auto *poll = new QTimer;
    // Limits the wait: after 2 seconds without a box the timer stops polling and the text stays
    // empty.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text, started] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The timer is the sender of the signal being handled, so it is not deleted on the
            // spot but once control is back in the event loop.
            poll->deleteLater();
            *text = box->text();
            // Comes after the text is copied, since the click closes the box.
            box->button(QMessageBox::Ok)->click();
        } else if (started->elapsed() > 2000) {
            poll->deleteLater();
        }
    });
    // An interval of 0 fires whenever the event loop is idle, and that includes the loop of the
    // message box itself.
    poll->start(0);
    return text;
}

void TestConnectToHost::editPastTheReadLimitSaysSo_data()
{
    QTest::addColumn<bool>("update"); // else Add
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    // Only 8 bytes are free below the limit. Adding takes 5 + 2 + 13 + 2 = 22 bytes, and the
    // update lengthens name and host from 1 to 13 characters each, 24 bytes more.
    QTest::newRow("add") << false << "Delta" << "delta.example";
    QTest::newRow("update") << true << "Bravo Charlie" << "bravo.example";
}

// The file would grow past what is read back: nothing is written, the boxes
// keep what was typed, and a box says why.
void TestConnectToHost::editPastTheReadLimitSaysSo()
{
    QFETCH(bool, update);
    QFETCH(QString, name);
    QFETCH(QString, host);
    const QByteArray end = "\r\na.example\r\nB\r\nb\r\n";
    // The 4 is the length of " 2\r\n". The first name is padded with the rest, so the file ends up
    // exactly 8 bytes short of the limit and can still be read.
    const QByteArray bytes = " 2\r\n" + QByteArray(DataFile::readLimit - 8 - 4 - end.size(), 'a') + end;
    QCOMPARE(bytes.size(), DataFile::readLimit - 8);
    putFile(bytes);
    load()->show();
    if (update)
        select(1);
    control<QLineEdit>("txtName")->setText(name);
    control<QLineEdit>("txtHostName")->setText(host);
    // Started before the click, because click() does not return while the message box is open.
    const std::shared_ptr<QString> said = answerMessageBox();
    control<QPushButton>(update ? "cmdUpdate" : "cmdAdd")->click();

    QCOMPARE(*said, QStringLiteral("The favourites are left as they were: with this change favorites.dat would be "
                                   "larger than 1048576 bytes, and a file that large is not read"));
    QCOMPARE(fileBytes(), bytes);
    // The list on screen must not get ahead of the file either: two rows, the second still named
    // B.
    QCOMPARE(control<QListWidget>("lstFavorites")->count(), 2);
    QCOMPARE(control<QListWidget>("lstFavorites")->item(1)->text(), "B");
    QCOMPARE(control<QLineEdit>("txtName")->text(), name);
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), host);
    QVERIFY(connectToHostSlot().form()->isVisible());
}

void TestConnectToHost::addToAnUnreadableFileSaysSo_data()
{
    QTest::addColumn<bool>("link"); // else a file too large to be read
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to nothing") << true << "it is a link to a file that does not exist";
    QTest::newRow("too large") << false << "it is larger than 1048576 bytes";
}

// A file that cannot be read takes no entry: it is left as it is, the boxes
// keep what was typed, and a box says why.
void TestConnectToHost::addToAnUnreadableFileSaysSo()
{
    QFETCH(bool, link);
    QFETCH(QString, reason);
    // Begins with three good entries and is then longer than the limit. The list must stay empty,
    // so a file that is too large is not read in part.
    const QByteArray big = three + QByteArray(DataFile::readLimit, 'z');
    // gone.dat is never created, so favorites.dat exists as a link but cannot be opened for
    // reading.
    if (link)
        QVERIFY(QFile::link(QStringLiteral("gone.dat"), fileName));
    else
        putFile(big);
    load()->show();
    control<QLineEdit>("txtName")->setText("Delta");
    control<QLineEdit>("txtHostName")->setText("delta.example");
    const std::shared_ptr<QString> said = answerMessageBox();
    control<QPushButton>("cmdAdd")->click();

    QCOMPARE(*said, QStringLiteral("The favourites are left as they were: favorites.dat cannot be read (%1), and "
                                   "it is not written over")
                        .arg(reason));
    if (link) {
        QCOMPARE(QFileInfo(fileName).symLinkTarget(), QFileInfo(QStringLiteral("gone.dat")).absoluteFilePath());
        // Writing through the link would have created its target, so the missing file shows that
        // nothing was written.
        QVERIFY(!QFileInfo::exists(QStringLiteral("gone.dat")));
    } else {
        QCOMPARE(fileBytes(), big);
    }
    QCOMPARE(control<QListWidget>("lstFavorites")->count(), 0);
    QCOMPARE(control<QLineEdit>("txtName")->text(), "Delta");
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), "delta.example");
}

void TestConnectToHost::reset_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("rows");
    // After No the file keeps its bytes and the list its rows; after Yes the file is the same "0"
    // line that a first load writes.
    QTest::newRow("answered No") << false << three << 3;
    QTest::newRow("answered Yes") << true << QByteArray("0\r\n") << 0;
}

void TestConnectToHost::reset()
{
    QFETCH(bool, yes);
    QFETCH(QByteArray, after);
    QFETCH(int, rows);
    putFile(three);
    load()->show();
    select(1);
    control<QLineEdit>("txtHost")->setText("kept.example");
    // Queued before the click on Reset, since the question it brings up has to be answered from
    // inside that click.
    QTimer::singleShot(0, [yes] {
        frmResetHighScore *question = confirmationSlot().form();
        QVERIFY(question && question->isVisible());
        (yes ? question->cmdYes() : question->cmdNo())->click();
    });
    control<QPushButton>("cmdReset")->click();
    QCOMPARE(fileBytes(), after);
    QCOMPARE(control<QListWidget>("lstFavorites")->count(), rows);
    // These checks hold for both answers: Yes empties the file and the list, but the text boxes
    // keep what they had.
    QCOMPARE(control<QLineEdit>("txtName")->text(), "Beta");
    QCOMPARE(control<QLineEdit>("txtHostName")->text(), "10.0.0.2");
    QCOMPARE(control<QLineEdit>("txtHost")->text(), "kept.example");
    // Also expected after Yes, when the list has no rows left: the buttons stay as the click on
    // the middle row had set them.
    QCOMPARE(entryButtons(), (ButtonStates{true, true, true, true, true}));
}

// Creates a full QApplication, which the widgets in these cases need.
QTEST_MAIN(TestConnectToHost)
#include "tst_connecttohost.moc"
