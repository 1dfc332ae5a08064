/*
 * Tests the local network information window, which lives in the one slot that localInfoSlot()
 * returns. A test hands it a Source, a pair of callbacks for address and name, and reads the
 * results back from child widgets found by object name. Tests of static looks call load()
 * directly. Tests of the modal window queue a zero-delay timer first, because showLocalInfo()
 * returns only after the window closes; the lambda runs inside that nested loop, copies what it
 * sees into locals and closes the window, and the checks follow.
 */
#include "base/twips.h"
#include "hosts/ui/frmlocalinfo.h"
#include "link/loopbackpair.h"
#include "link/socketcontrol.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <memory>

enum class Close { Ok, CloseBox, Escape, Enter };
// addColumn and QFETCH carry values in a QVariant, which needs the enum known to the meta-type
// system.
Q_DECLARE_METATYPE(Close)

enum class Link { None, Listening, Connected };
Q_DECLARE_METATYPE(Link)

// A machine whose address and name the test changes; counts the reads.
struct FakeMachine
{
    QString ip = QStringLiteral("192.168.1.20");
    QString name = QStringLiteral("kitchen-pc");
    // One count for both callbacks, so reading address and name once adds 2.
    int reads = 0;

    // The callbacks capture this, so the machine must stay at its address for as long as a window
    // may call them. A changed ip or name is seen at the next read.
    frmLocalInfo::Source source()
    {
        return {[this] {
                    ++reads;
                    return ip;
                },
                [this] {
                    ++reads;
                    return name;
                }};
    }
};

// Copies of the two box texts, which can still be compared after the modal window has closed.
struct Shown
{
    QString ip;
    QString name;
};

class TestLocalInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void labelsShareTheLargestFittingSize();
    void note();
    void noteShownWhole();
    void loadShowsTheValues();
    void refreshReadsAgainAndStaysOpen();
    void closing_data();
    void closing();
    void secondRequestWhileOpenDoesNothing();
    void ownerGoneWhileOpen();
    void readsTheSocketWhileItExists();
    void menuOpensItModallyOverMain_data();
    void menuOpensItModallyOverMain();

private:
    // A member, not a local of a test, so callbacks left in the slot stay valid until cleanup()
    // clears them.
    FakeMachine m_machine;
    // Held by pointer so that init() makes a new folder per test and cleanup() decides when it is
    // removed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Asks the slot anew on each call, because closing and opening again gives a different window.
static frmLocalInfo *form()
{
    return localInfoSlot().form();
}

// Null when no window is loaded or no child has both this object name and type T. Callers use the
// result unchecked, so they must run while the window is loaded.
template <class T> static T *control(const char *name)
{
    return form() ? form()->findChild<T *>(QLatin1String(name)) : nullptr;
}

static Shown shown()
{
    return {control<QLineEdit>("txtIP")->text(), control<QLineEdit>("txtLocalHost")->text()};
}

// One size step up, to show that a shrunk caption could not be larger.
static QFont larger(QFont font)
{
    font.setPointSizeF(font.pointSizeF() + 0.25);
    return font;
}

void TestLocalInfo::init()
{
    // Sets reads back to 0 as well; the tests compare absolute counts.
    m_machine = FakeMachine();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Relative paths used during a test then resolve inside its own folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestLocalInfo::cleanup()
{
    // Qt Test calls cleanup() after a failed test too, so this also removes a window that an early
    // return left loaded.
    QVERIFY(localInfoSlot().unload());
    localInfoSlot().vars = {};
    QTest::qWait(0); // let unloaded windows go
    // Leaves the folder before it is deleted, since Windows does not remove a current directory.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestLocalInfo::window()
{
    // load() reads the values at once, so the source has to be in place first.
    localInfoSlot().vars.Winsock = m_machine.source();
    frmLocalInfo *f = localInfoSlot().load();
    QCOMPARE(f->windowTitle(), "Local Network Information");
    QCOMPARE(f->size(), QSize(twips(4575), twips(2535)));
    QVERIFY(f->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!f->windowIcon().isNull());
}

// Places are left, top, width and height in twips. Text1 ends at 120 + 4335 = 4455 across and 1560
// + 855 = 2415 down, which leaves a margin of 120 in the 4575 by 2535 window.
void TestLocalInfo::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Label1") << "Label1" << "IP Address" << twipRect(120, 120, 1095, 255);
    QTest::newRow("txtIP") << "txtIP" << "192.168.1.20" << twipRect(1200, 120, 3255, 285);
    QTest::newRow("Label2") << "Label2" << "Host Name" << twipRect(120, 480, 1095, 255);
    QTest::newRow("txtLocalHost") << "txtLocalHost" << "kitchen-pc" << twipRect(1200, 480, 3255, 285);
    QTest::newRow("cmdOK") << "cmdOK" << "OK" << twipRect(240, 960, 1935, 495);
    QTest::newRow("cmdRefresh") << "cmdRefresh" << "Refresh" << twipRect(2400, 960, 1935, 495);
    // The caption goes unused in this row: layout() compares no text for the note, note() does.
    QTest::newRow("Text1") << "Text1" << QString() << twipRect(120, 1560, 4335, 855);
}

void TestLocalInfo::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    localInfoSlot().vars.Winsock = m_machine.source();
    QWidget *widget = localInfoSlot().load()->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);

    const QColor plain(0xE0, 0xE0, 0xE0);
    QCOMPARE(widget->palette().color(QPalette::Window), plain);
    // A child widget paints its Window colour only with this flag on, so the palette alone would
    // prove little.
    QVERIFY(widget->autoFillBackground());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The mask drops the vertical flags; only centring across is checked.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->palette().color(QPalette::Button), plain);
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(box->text(), caption);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(box->palette().color(QPalette::Base), plain);
    } else {
        auto *note = qobject_cast<QPlainTextEdit *>(widget);
        QVERIFY(note);
        QVERIFY(note->isReadOnly());
        QCOMPARE(note->palette().color(QPalette::Base), plain);
    }
    if (qobject_cast<QLabel *>(widget) || qobject_cast<QPushButton *>(widget)) {
        // bold 9.75 point, or the largest size below it at which a wide face fits
        const QFont font = widget->font();
        QVERIFY(font.bold());
        QVERIFY2(font.pointSizeF() <= 9.75 && font.pointSizeF() >= 6.5, qPrintable(QString::number(font.pointSizeF())));
        QVERIFY(QFontMetricsF(font).horizontalAdvance(caption) <= place.width());
        // A shrunk button must not fit one step larger. It may keep 8 pixels free, so in a place
        // 129 pixels wide the larger caption has to exceed 121. Labels are left out because one
        // may be small only for the other's sake.
        if (qobject_cast<QPushButton *>(widget) && font.pointSizeF() < 9.75)
            QVERIFY(QFontMetricsF(larger(font)).horizontalAdvance(caption) > place.width() - 8);
    }
}

void TestLocalInfo::labelsShareTheLargestFittingSize()
{
    localInfoSlot().load();
    const QFont font = control<QLabel>("Label1")->font();
    QCOMPARE(control<QLabel>("Label2")->font(), font);
    // At the full 9.75 there is nothing to prove. Below it, one step up must overflow for at least
    // one of the two captions, as both share a size.
    if (font.pointSizeF() < 9.75) {
        const QFontMetricsF metrics(larger(font));
        QVERIFY(metrics.horizontalAdvance("IP Address") > twips(1095)
                || metrics.horizontalAdvance("Host Name") > twips(1095));
    }
}

void TestLocalInfo::note()
{
    // Compared as bytes, so wording, line ends and the spaces before them are all pinned.
    QCOMPARE(frmLocalInfo::note.toLatin1(),
             QByteArray("Note:\r\n"
                        "If you are on a LAN system, the IP address and Hostname \r\n"
                        "might not accuratly reflect that seen by people outside your \r\n"
                        "network.\r\n"));
    localInfoSlot().load();
    QString showing = frmLocalInfo::note;
    // The edit box hands its text back with plain \n, so the expected text is converted to match.
    showing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), showing);
}

void TestLocalInfo::noteShownWhole()
{
    QList<int> linesPerRow;
    // The starting values fail the checks below, so a lambda that never ran cannot pass.
    int lastBottom = -1, lastRight = -1, viewHeight = 0, viewWidth = 0;
    bool scrollBars = true;
    QTimer::singleShot(0, [&] {
        auto *box = control<QPlainTextEdit>("Text1");
        // The text ends in a line break, which makes a fifth, empty block; only the four with text
        // are measured.
        for (int row = 0; row < 4; ++row) {
            const QTextBlock block = box->document()->findBlockByNumber(row);
            box->document()->documentLayout()->blockBoundingRect(block); // lays the block out
            linesPerRow << block.layout()->lineCount();
        }
        QTextCursor last(box->document()->findBlockByNumber(3));
        last.movePosition(QTextCursor::EndOfBlock);
        // cursorRect() is in viewport coordinates, hence the comparison with the viewport's size
        // and not the widget's.
        lastBottom = box->cursorRect(last).bottom();
        // Row 2 has the most characters, so its end shows whether the text fits across.
        QTextCursor widest(box->document()->findBlockByNumber(2));
        widest.movePosition(QTextCursor::EndOfBlock);
        lastRight = box->cursorRect(widest).right();
        viewHeight = box->viewport()->height();
        viewWidth = box->viewport()->width();
        scrollBars = box->verticalScrollBar()->isVisible() || box->horizontalScrollBar()->isVisible();
        form()->close();
    });
    showLocalInfo(nullptr, m_machine.source());
    QCOMPARE(linesPerRow, (QList<int>{1, 1, 1, 1}));
    QVERIFY2(lastBottom >= 0 && lastBottom < viewHeight, qPrintable(QString::number(lastBottom)));
    QVERIFY2(lastRight >= 0 && lastRight < viewWidth, qPrintable(QString::number(lastRight)));
    QVERIFY(!scrollBars);
}

void TestLocalInfo::loadShowsTheValues()
{
    localInfoSlot().vars.Winsock = m_machine.source();
    localInfoSlot().load();
    QCOMPARE(m_machine.reads, 2);
    QCOMPARE(shown().ip, "192.168.1.20");
    QCOMPARE(shown().name, "kitchen-pc");
}

void TestLocalInfo::refreshReadsAgainAndStaysOpen()
{
    Shown beforeRefresh, afterRefresh;
    QPointer<frmLocalInfo> first;
    bool openAfterRefresh = false;
    QTimer::singleShot(0, [&] {
        first = form();
        m_machine.ip = QStringLiteral("10.0.0.77");
        m_machine.name = QStringLiteral("renamed-pc");
        // A read during this wait would also push the final count above 4.
        QTest::qWait(20); // nothing changes on its own while the window is open
        beforeRefresh = shown();
        control<QPushButton>("cmdRefresh")->click();
        afterRefresh = shown();
        openAfterRefresh = form() == first && first->isVisible() && first->isShownModally();
        control<QPushButton>("cmdOK")->click();
    });
    showLocalInfo(nullptr, m_machine.source());
    QCOMPARE(beforeRefresh.ip, "192.168.1.20");
    QCOMPARE(beforeRefresh.name, "kitchen-pc");
    QCOMPARE(afterRefresh.ip, "10.0.0.77");
    QCOMPARE(afterRefresh.name, "renamed-pc");
    QVERIFY(openAfterRefresh);
    // Two reads on opening and two for Refresh.
    QCOMPARE(m_machine.reads, 4);
}

void TestLocalInfo::closing_data()
{
    QTest::addColumn<Close>("how");
    QTest::newRow("OK") << Close::Ok;
    QTest::newRow("close box") << Close::CloseBox;
    QTest::newRow("Escape") << Close::Escape;
    QTest::newRow("Enter is OK") << Close::Enter;
}

void TestLocalInfo::closing()
{
    QFETCH(Close, how);
    bool leftOpen = true;
    QTimer::singleShot(0, [how, &leftOpen] {
        QVERIFY(form() && form()->isVisible());
        switch (how) {
        case Close::Ok: control<QPushButton>("cmdOK")->click(); break;
        case Close::CloseBox: form()->close(); break;
        case Close::Escape: QTest::keyClick(form(), Qt::Key_Escape); break;
        case Close::Enter: {
            // typed in a value box, away from both buttons
            auto *box = control<QLineEdit>("txtLocalHost");
            form()->activateWindow();
            box->setFocus();
            // Activation and focus may arrive late, so the key waits until the box really has the
            // focus.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
            QTest::keyClick(box, Qt::Key_Return);
            break;
        }
        }
        // Asked inside the nested loop, so the window must be unloaded by the closing action
        // itself, not merely after showLocalInfo() returns.
        leftOpen = localInfoSlot().isLoaded();
        if (leftOpen)
            form()->close(); // so a failing case cannot hang
    });
    showLocalInfo(nullptr, m_machine.source());
    QVERIFY(!leftOpen);
    QVERIFY(!localInfoSlot().isLoaded());

    // the next opening is a new window that reads the values again
    m_machine.ip = QStringLiteral("172.16.0.5");
    Shown second;
    QTimer::singleShot(0, [&second] {
        second = shown();
        form()->close();
    });
    showLocalInfo(nullptr, m_machine.source());
    QCOMPARE(second.ip, "172.16.0.5");
    QCOMPARE(second.name, "kitchen-pc");
    // Two windows with two reads each; closing adds none.
    QCOMPARE(m_machine.reads, 4);
}

void TestLocalInfo::secondRequestWhileOpenDoesNothing()
{
    FakeMachine other;
    other.ip = QStringLiteral("10.9.9.9");
    bool returnedAtOnce = false;
    Shown afterSecond;
    QTimer::singleShot(0, [&] {
        // Called from inside the first window's loop. A second modal loop here would keep the next
        // line from running while the first window is up.
        showLocalInfo(nullptr, other.source());
        returnedAtOnce = form() && form()->isVisible();
        // Refresh shows which source the window holds: the second request must not have replaced
        // the first.
        control<QPushButton>("cmdRefresh")->click();
        afterSecond = shown();
        form()->close();
    });
    showLocalInfo(nullptr, m_machine.source());
    QVERIFY(returnedAtOnce);
    QCOMPARE(other.reads, 0);
    QCOMPARE(afterSecond.ip, "192.168.1.20");
}

void TestLocalInfo::ownerGoneWhileOpen()
{
    // On the heap because the lambda deletes it. The window goes with its parent, and
    // showLocalInfo() must still return and leave the slot empty.
    auto *owner = new QWidget;
    owner->show();
    QTimer::singleShot(0, [owner] {
        QVERIFY(form() && form()->parentWidget() == owner);
        delete owner;
    });
    showLocalInfo(owner, m_machine.source());
    QVERIFY(!localInfoSlot().isLoaded());
}

void TestLocalInfo::readsTheSocketWhileItExists()
{
    auto socket = std::make_unique<SocketControl>();
    const frmLocalInfo::Source source = frmLocalInfo::readFrom(*socket);
    QCOMPARE(source.LocalIP(), socket->LocalIP());
    QCOMPARE(source.LocalHostName(), QHostInfo::localHostName());
    // The source outlives the socket here; both callbacks must then give empty strings instead of
    // reaching into the deleted object.
    socket.reset();
    QCOMPARE(source.LocalIP(), QString());
    QCOMPARE(source.LocalHostName(), QString());
}

void TestLocalInfo::menuOpensItModallyOverMain_data()
{
    QTest::addColumn<Link>("link");
    QTest::newRow("no connection") << Link::None;
    QTest::newRow("listening host") << Link::Listening;
    QTest::newRow("connected") << Link::Connected;
}

void TestLocalInfo::menuOpensItModallyOverMain()
{
    QFETCH(Link, link);
    Main main;
    main.show();
    QTcpServer peer;
    if (link == Link::Listening) {
        // Port 0 lets the system pick a free port, so no fixed number can clash.
        main.Winsock.setLocalPort(0);
        main.Winsock.Listen();
        QCOMPARE(main.Winsock.State(), 2);
    } else if (link == Link::Connected) {
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        main.Winsock.setRemoteHost(QStringLiteral("127.0.0.1"));
        main.Winsock.setRemotePort(peer.serverPort());
        main.Winsock.Connect();
        // Connecting finishes in the event loop, so the state is polled, unlike the listening
        // state above.
        QTRY_COMPARE(main.Winsock.State(), 7);
    }
    QVERIFY(main.menus()->mnuLocalInfo->isEnabled());

    bool ran = false;
    bool modalOverMain = false;
    bool ownedByMain = false;
    // A distance is never negative, so -1 shows that the lambda stopped before measuring.
    int centreOffset = -1;
    Shown values;
    QTimer::singleShot(0, [&] {
        ran = true;
        frmLocalInfo *f = form();
        QVERIFY(f);
        modalOverMain = f->isShownModally() && f->parentWidget() == &main
                        && QApplication::activeModalWidget() == f;
        // a dialog owned by the main window gets no task-bar entry of its own
        ownedByMain = f->windowType() == Qt::Dialog && f->windowHandle()
                      && f->windowHandle()->transientParent() == main.windowHandle();
        // Sum of the offsets across and down. The limit of 2 allows one pixel of rounding each
        // way: (1, 1) gives 2.
        centreOffset = (f->frameGeometry().center() - main.frameGeometry().center()).manhattanLength();
        values = shown();
        control<QPushButton>("cmdOK")->click();
    });
    main.menus()->mnuLocalInfo->trigger();
    QVERIFY(ran); // the menu returned only after the window closed
    QVERIFY(modalOverMain);
    QVERIFY(ownedByMain);
    QVERIFY(centreOffset >= 0 && centreOffset <= 2);
    QVERIFY(!values.ip.isEmpty());
    QCOMPARE(values.ip, main.Winsock.LocalIP());
    QCOMPARE(values.name, QHostInfo::localHostName());
    QVERIFY(!localInfoSlot().isLoaded());
    // Ends the connection while peer still exists; peer is declared after main and so destroyed
    // before it.
    main.Winsock.Close();
}

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLocalInfo)
#include "tst_localinfo.moc"
