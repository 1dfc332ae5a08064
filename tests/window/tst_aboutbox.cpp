#include "base/twips.h"
#include "window/ui/frmabout.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The about box on its own, without the main window.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void toolWindowWithoutOwner();
    void centredOnTheScreen();
    void singleAndUnloadedByOk();
};

void TestAboutBox::cleanup()
{
    QVERIFY(aboutSlot().unload());
    QTest::qWait(0); // let the unloaded window go
}

// No owner and no task-bar entry: a tool window with a title and a close box
// only, of a fixed size, not modal.
void TestAboutBox::toolWindowWithoutOwner()
{
    frmAbout *about = showAbout();
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), nullptr);
    QCOMPARE(about->windowType(), Qt::Tool);
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!about->windowHandle()->transientParent());
    QCOMPARE(about->size(), QSize(twips(4320), twips(5580)));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestAboutBox::centredOnTheScreen()
{
    frmAbout *about = showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QRect screen = about->screen()->availableGeometry();
    QVERIFY(screen.contains(about->frameGeometry()));
    const int offset = (about->frameGeometry().center() - screen.center()).manhattanLength();
    QVERIFY2(offset <= 2, qPrintable(QString::number(offset)));
}

// Asked for again, the one about box comes to the front; OK unloads it and
// the next one is again a tool window of its own.
void TestAboutBox::singleAndUnloadedByOk()
{
    QPointer<frmAbout> first = showAbout();
    QCOMPARE(showAbout(), first.data());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += qobject_cast<frmAbout *>(w) && w->isVisible();
    QCOMPARE(shown, 1);

    first->Command1()->click();
    QVERIFY(!aboutSlot().isLoaded());
    QTRY_VERIFY(first.isNull());

    frmAbout *second = showAbout();
    QCOMPARE(second->windowType(), Qt::Tool);
    QCOMPARE(second->parentWidget(), nullptr);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
