#include "base/datafile.h"
#include "base/filenotices.h"
#include "hosts/favorites.h"
#include "hosts/ui/frmconnecttohost.h"
#include "modebits.h"
#include "records/filetestsupport.h"
#include "records/highscoretable.h"
#include "records/modalsupport.h"
#include "records/multihighscoretable.h"
#include "records/textlines.h"
#include "records/ui/scoreboard.h"
#include "window/ui/main.h"
#include "window/ui/messageviewer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

enum class Kind { File, Folder, Link, Pipe };
Q_DECLARE_METATYPE(Kind)

// The data files as the main window finds them at start-up and reads them
// later: what interrupted saves left behind, and files that exist but cannot
// be read. Every case starts the window afresh in an empty folder of its own.
class TestStartUpFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leftoversAreRemoved_data();
    void leftoversAreRemoved();
    void unreadableFileIsNamedOnce_data();
    void unreadableFileIsNamedOnce();
    void linkToNothingIsNamedAsSuch();

private:
    void startMain();
    QStringList viewerLines() const;

    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<Main> m_main;
};

static void unloadWindows()
{
    highScoreSlot().unload();
    connectToHostSlot().unload();
    unloadMultiplayerHighScores();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestStartUpFiles::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestStartUpFiles::init()
{
    m_folder = std::make_unique<ScratchFolder>();
    QVERIFY(m_folder->isValid());
    // the start-up reads the multiplayer table only when it loads its window
    unloadWindows();
}

void TestStartUpFiles::cleanup()
{
    m_main.reset();
    unloadWindows();
    m_folder.reset();
}

void TestStartUpFiles::startMain()
{
    m_main = std::make_unique<Main>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

QStringList TestStartUpFiles::viewerLines() const
{
    return m_main->viewer()->text().split(u'\n');
}

void TestStartUpFiles::leftoversAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("old"); // else made just now
    QTest::addColumn<bool>("removed");
    QTest::newRow("an interrupted save of config.dat") << "config.dat.tumbo-save-AbC123" << Kind::File << true << true;
    QTest::newRow("an interrupted save of highscore.dat")
        << "highscore.dat.tumbo-save-qwerty" << Kind::File << true << true;
    QTest::newRow("an interrupted save of multihighscore.dat")
        << "multihighscore.dat.tumbo-save-XYZ789" << Kind::File << true << true;
    QTest::newRow("an interrupted save of favorites.dat")
        << "favorites.dat.tumbo-save-0a1B2c" << Kind::File << true << true;
    QTest::newRow("a save in progress") << "highscore.dat.tumbo-save-qwerty" << Kind::File << false << false;
    QTest::newRow("a user's backup") << "highscore.dat.backup" << Kind::File << true << false;
    QTest::newRow("a user's Backup") << "favorites.dat.Backup" << Kind::File << true << false;
    QTest::newRow("a user's BACKUP") << "multihighscore.dat.BACKUP" << Kind::File << true << false;
    QTest::newRow("a user's copy from before") << "config.dat.before" << Kind::File << true << false;
    QTest::newRow("six letters without the mark") << "config.dat.AbCdEf" << Kind::File << true << false;
    QTest::newRow("the mark in another case") << "config.dat.TUMBO-SAVE-AbC123" << Kind::File << true << false;
    QTest::newRow("other length") << "multihighscore.dat.tumbo-save-AbC12" << Kind::File << true << false;
    QTest::newRow("another base name") << "scores.dat.tumbo-save-AbC123" << Kind::File << true << false;
    QTest::newRow("a base name ending in a data file's")
        << "mymultihighscore.dat.tumbo-save-AbC123" << Kind::File << true << false;
    QTest::newRow("a folder with the mark") << "multihighscore.dat.tumbo-save-AbC123" << Kind::Folder << true << false;
    QTest::newRow("a link with the mark") << "highscore.dat.tumbo-save-AbC123" << Kind::Link << true << false;
    QTest::newRow("a pipe with the mark") << "config.dat.tumbo-save-AbC123" << Kind::Pipe << true << false;
    QTest::newRow("a data file itself") << "highscore.dat" << Kind::File << true << false;
}

// Two minutes back, on the entry itself (a link is not followed).
static bool makeOld(const QString &name, Kind kind)
{
    const QDateTime then = QDateTime::currentDateTime().addSecs(-120);
    if (kind == Kind::File) {
        QFile file(name);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(then, QFileDevice::FileModificationTime);
    }
    const timespec times[2] = {{then.toSecsSinceEpoch(), 0}, {then.toSecsSinceEpoch(), 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A start removes only what a save of its own left behind: no file of the
// user's, nothing that is not a regular file, and no save another copy in the
// same folder may still be making.
void TestStartUpFiles::leftoversAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(bool, old);
    QFETCH(bool, removed);
    // sound data files, so that the start-up has no reason to touch them
    QVERIFY(HighScoreTable::writeFile(HighScoreTable::defaultLines()));
    QVERIFY(TextLines::write(MultiHighScoreTable::fileName(), MultiHighScoreTable::defaultLines()));
    QVERIFY(putFile(Favorites::fileName(), " 1\r\nHome\r\n10.0.0.1\r\n"));
    QVERIFY(putFile(QStringLiteral("config.dat"), "enable\r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n"));
    const QStringList dataFiles{HighScoreTable::fileName(), MultiHighScoreTable::fileName(), Favorites::fileName(),
                                QStringLiteral("config.dat")};
    QList<QByteArray> dataBytes;
    for (const QString &dataFile : dataFiles)
        dataBytes << fileBytes(dataFile);
    const QByteArray bytes = dataFiles.contains(name) ? fileBytes(name) : QByteArray("half a save\r\n");
    switch (kind) {
    case Kind::File: QVERIFY(putFile(name, bytes)); break;
    case Kind::Folder: QVERIFY(QDir().mkdir(name)); break;
    case Kind::Link: QVERIFY(QFile::link(HighScoreTable::fileName(), name)); break;
    case Kind::Pipe: QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0); break;
    }
    if (old)
        QVERIFY(makeOld(name, kind));
    startMain();
    const QFileInfo after(name);
    QCOMPARE(after.exists(), !removed);
    for (qsizetype k = 0; k < dataFiles.size(); ++k)
        QCOMPARE(fileBytes(dataFiles.at(k)), dataBytes.at(k));
    if (removed)
        return;
    QCOMPARE(after.isDir(), kind == Kind::Folder);
    QCOMPARE(after.isSymLink(), kind == Kind::Link);
    QCOMPARE(after.isFile(), kind == Kind::File || kind == Kind::Link);
    if (kind == Kind::File)
        QCOMPARE(fileBytes(name), bytes);
}

enum class DataFileOf { HighScores, MultiplayerHighScores, Favorites };
Q_DECLARE_METATYPE(DataFileOf)

// Has the window in question read its file once more.
static void readAgain(DataFileOf which)
{
    switch (which) {
    case DataFileOf::HighScores:
        whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
        showSinglePlayerHighScores(nullptr, nullptr);
        break;
    case DataFileOf::MultiplayerHighScores:
        reloadMultiplayerHighScores();
        break;
    case DataFileOf::Favorites:
        // the dialog reads the file when it is loaded
        connectToHostSlot().load();
        connectToHostSlot().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    }
}

void TestStartUpFiles::unreadableFileIsNamedOnce_data()
{
    QTest::addColumn<DataFileOf>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tooLarge"); // unreadable for its size, else for its mode bits
    QStringList multi = MultiHighScoreTable::defaultLines();
    multi[1] = QStringLiteral("Tumbo Multiplayers");
    QByteArray multiBytes;
    for (const QString &line : std::as_const(multi))
        multiBytes += line.toLatin1() + "\r\n";
    const QByteArray favorites = " 1\r\nHome\r\n10.0.0.1\r\n";
    QTest::newRow("highscore.dat") << DataFileOf::HighScores << HighScoreTable::fileName()
                                   << QByteArray("Ann\r\n 300 \r\n").repeated(10) << false;
    QTest::newRow("multihighscore.dat") << DataFileOf::MultiplayerHighScores << MultiHighScoreTable::fileName()
                                        << multiBytes << false;
    QTest::newRow("favorites.dat") << DataFileOf::Favorites << Favorites::fileName() << favorites << false;
    QTest::newRow("favorites.dat beyond the read limit")
        << DataFileOf::Favorites << Favorites::fileName() << favorites << true;
}

// Said in the viewer the first time the file is read, not at every later
// read; again only once it has been read fine in between.
void TestStartUpFiles::unreadableFileIsNamedOnce()
{
    QFETCH(DataFileOf, which);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tooLarge);
    const QByteArray large = bytes + QByteArray(DataFile::readLimit, 'x');
    const auto makeUnreadable = [&] {
        return tooLarge ? putFile(name, large) : QFile::setPermissions(name, QFileDevice::Permissions());
    };
    const auto makeReadable = [&] {
        return tooLarge ? putFile(name, bytes)
                        : QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    QVERIFY(putFile(name, bytes));
    QVERIFY(makeUnreadable());
    const QString notice = FileNotices::unreadableText(
        name, tooLarge ? QStringLiteral("it is larger than 1048576 bytes") : QStringLiteral("Permission denied"));
    QStringList atStartUp;
    QStringList afterRereads;
    QStringList afterReadFine;
    QStringList afterUnreadableAgain;
    {
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        startMain();
        if (which != DataFileOf::MultiplayerHighScores)
            readAgain(which);
        atStartUp = viewerLines();
        readAgain(which);
        readAgain(which);
        afterRereads = viewerLines();

        QVERIFY(makeReadable());
        readAgain(which);
        afterReadFine = viewerLines();
        QVERIFY(makeUnreadable());
        readAgain(which);
        readAgain(which);
        afterUnreadableAgain = viewerLines();
    }
    QCOMPARE(fileBytes(name), tooLarge ? large : bytes);
    QCOMPARE(atStartUp, (QStringList{QStringLiteral("Welcome to Tumbo 2"), notice}));
    QCOMPARE(afterRereads, atStartUp);
    QCOMPARE(afterReadFine, atStartUp);
    QCOMPARE(afterUnreadableAgain, atStartUp + QStringList{notice});
}

// The viewer says what is wrong with the link, and the file it leads to is
// not made in its place.
void TestStartUpFiles::linkToNothingIsNamedAsSuch()
{
    const QString name = MultiHighScoreTable::fileName();
    QVERIFY(QFile::link(QStringLiteral("saved/scores.dat"), name));
    startMain();
    QCOMPARE(viewerLines(),
             (QStringList{QStringLiteral("Welcome to Tumbo 2"),
                          QStringLiteral("multihighscore.dat could not be read (it is a link to a file that does not "
                                         "exist); the file is left as it is and the defaults are used until it can "
                                         "be read")}));
    QVERIFY(QFileInfo(name).isSymLink());
    QVERIFY(!QFileInfo::exists(QStringLiteral("saved")));
}

QTEST_MAIN(TestStartUpFiles)
#include "tst_startupfiles.moc"
