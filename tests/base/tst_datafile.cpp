/*
 * Checks reading, replacing and leftover naming of data files against a real file system, with
 * real links, mode bits, size limits and folder events. The _data functions fill tables whose rows
 * the test of the same name fetches one at a time. Since init and cleanup run around each row, a
 * row must build all the files it needs itself. Limits and masks that hold for the whole process
 * are put back before results are compared, because a failed check returns from the test at once.
 */
#include "base/datafile.h"
#include "base/filenotices.h"
#include "modebits.h"
#include "records/filetestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <memory>

using DataFile::Longer;
using DataFile::Status;
// The enums travel through the test tables as QVariant values, which needs them known as
// metatypes.
Q_DECLARE_METATYPE(Longer)
Q_DECLARE_METATYPE(Status)

enum class Entry { Nothing, File, Folder, DanglingLink, LinkToDanglingLink, NoPermission, AtTheLimit, Huge };
Q_DECLARE_METATYPE(Entry)

enum class Obstacle { FullDisk, DiskFillsPartWay, FolderOfThatName, ReadOnlyFile, ReadOnlyFolder };
Q_DECLARE_METATYPE(Obstacle)

// The shared reader and writer of the data files, each case in a fresh
// current folder.
class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void read_data();
    void read();
    void replaceKeepsTheModeBits_data();
    void replaceKeepsTheModeBits();
    void replaceWritesThroughALink_data();
    void replaceWritesThroughALink();
    void failedReplaceKeepsTheOldFile_data();
    void failedReplaceKeepsTheOldFile();
    void isLeftoverOf_data();
    void isLeftoverOf();
    void savesLeaveLeftoversOfThatForm();
    void unreadableFileIsNamedOnce();

private:
    std::unique_ptr<ScratchFolder> m_folder;
};

void TestDataFile::init()
{
    // Relative names such as data.dat below lead into this folder.
    m_folder = std::make_unique<ScratchFolder>();
    QVERIFY(m_folder->isValid());
}

void TestDataFile::cleanup()
{
    m_folder.reset();
}

void TestDataFile::read_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Longer>("longer");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("errorText"); // null: whatever the system says
    const int limit = int(DataFile::readLimit);
    const QString nowhere = QStringLiteral("it is a link to a file that does not exist");
    const QString tooLarge = QStringLiteral("it is larger than 1048576 bytes");
    QTest::newRow("no file") << Entry::Nothing << Longer::Cut << Status::Missing << 0 << QString();
    // The five bytes are a, CR, LF, b, CR: line ends must come through as they are in the file.
    QTest::newRow("a file") << Entry::File << Longer::Cut << Status::Read << 5 << QString();
    QTest::newRow("a folder of that name") << Entry::Folder << Longer::Cut << Status::Unreadable << 0 << QString();
    QTest::newRow("a link to nothing") << Entry::DanglingLink << Longer::Cut << Status::Unreadable << 0 << nowhere;
    QTest::newRow("a link to a link to nothing")
        << Entry::LinkToDanglingLink << Longer::Cut << Status::Unreadable << 0 << nowhere;
    QTest::newRow("no read permission") << Entry::NoPermission << Longer::Cut << Status::Unreadable << 0
                                        << QStringLiteral("Permission denied");
    // The same oversized file gives two results: Cut returns its first readLimit bytes as a good
    // read, while Longer::Unreadable returns no bytes and an error text.
    QTest::newRow("beyond the limit, cut") << Entry::Huge << Longer::Cut << Status::Read << limit << QString();
    QTest::newRow("beyond the limit, whole files only")
        << Entry::Huge << Longer::Unreadable << Status::Unreadable << 0 << tooLarge;
    // The limit itself is still allowed, so a file of exactly readLimit bytes counts as whole.
    QTest::newRow("at the limit, whole files only")
        << Entry::AtTheLimit << Longer::Unreadable << Status::Read << limit << QString();
    QTest::newRow("a file, whole files only") << Entry::File << Longer::Unreadable << Status::Read << 5 << QString();
    QTest::newRow("no file, whole files only")
        << Entry::Nothing << Longer::Unreadable << Status::Missing << 0 << QString();
}

void TestDataFile::read()
{
    QFETCH(Entry, entry);
    QFETCH(Longer, longer);
    QFETCH(Status, status);
    QFETCH(int, size);
    QFETCH(QString, errorText);
    const QString name = QStringLiteral("data.dat");
    switch (entry) {
    case Entry::Nothing: break;
    case Entry::File: QVERIFY(putFile(name, "a\r\nb\r")); break;
    case Entry::Folder: QVERIFY(QDir().mkdir(name)); break;
    case Entry::DanglingLink: QVERIFY(QFile::link(QStringLiteral("gone.dat"), name)); break;
    case Entry::LinkToDanglingLink:
        // data.dat leads to middle.dat, which exists as a link but leads nowhere. Looking one step
        // along the chain would find something, so the expected text needs the whole chain
        // followed.
        QVERIFY(QFile::link(QStringLiteral("gone.dat"), QStringLiteral("middle.dat")));
        QVERIFY(QFile::link(QStringLiteral("middle.dat"), name));
        break;
    case Entry::NoPermission: QVERIFY(putUnreadableFile(name, "a\r\nb\r")); break;
    case Entry::AtTheLimit:
        QVERIFY(putFile(name, "a\r\n"));
        // Growing the file by resize gives it the exact length without writing a megabyte from
        // memory.
        QVERIFY(QFile::resize(name, DataFile::readLimit));
        break;
    case Entry::Huge:
        QVERIFY(putFile(name, "a\r\n"));
        QVERIFY(QFile::resize(name, 3 * DataFile::readLimit));
        break;
    }
    DataFile::Contents contents;
    {
        // The guard lives in this block alone, so it covers the read and is gone before the
        // results are compared. If it does not hold, the row fails here, since a permission case
        // would prove nothing.
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        contents = DataFile::read(name, DataFile::readLimit, longer);
    }
    QCOMPARE(contents.status, status);
    QCOMPARE(contents.bytes.size(), size);
    // Only the small file is compared byte by byte; the large ones are judged by their size.
    if (entry == Entry::File)
        QCOMPARE(contents.bytes, QByteArray("a\r\nb\r"));
    if (status == Status::Unreadable)
        QVERIFY(!contents.errorText.isEmpty());
    // A null text in the table means that the wording is left open, as for the folder row. An
    // unreadable file must still give some text, which the check above sees to.
    if (!errorText.isNull())
        QCOMPARE(contents.errorText, errorText);
}

// The mode bits of the file in the folder, as the system holds them.
static int modeOf(const QString &name)
{
    // lstat looks at the name itself, so for a link it would report the link's own bits and not
    // those of the file behind it. The -1 on failure matches no expected mode.
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
        return -1;
    // The mask drops the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    return int(st.st_mode & 07777);
}

void TestDataFile::replaceKeepsTheModeBits_data()
{
    QTest::addColumn<int>("before"); // -1: no file yet
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("after");
    QTest::newRow("owner only") << 0600 << 022 << 0600;
    QTest::newRow("the group may read") << 0640 << 022 << 0640;
    // The mask is chosen to bite: 0604 under 077 would shrink to 0600, so the row passes only if
    // the old file's bits win over the mask. The next row does the same with 0666 under 022, which
    // would become 0644.
    QTest::newRow("others may read, the group not") << 0604 << 077 << 0604;
    QTest::newRow("everybody may write") << 0666 << 022 << 0666;
    // With no old file the mask decides: 0666 without 022 is 0644, and 0666 without 077 is 0600.
    QTest::newRow("a new file, usual mask") << -1 << 022 << 0644;
    QTest::newRow("a new file, private mask") << -1 << 077 << 0600;
}

// The new file takes the old one's mode bits; a new one gets what the
// user's mask leaves of read and write for all.
void TestDataFile::replaceKeepsTheModeBits()
{
    QFETCH(int, before);
    QFETCH(int, mask);
    QFETCH(int, after);
    const QString name = QStringLiteral("data.dat");
    if (before >= 0) {
        QVERIFY(putFile(name, "old\r\n"));
        // chmod is not subject to the mask, so the old file has exactly the bits of the table.
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), mode_t(before)), 0);
    }
    // The mask belongs to the whole process. It is set for the one call and restored before the
    // first check that could leave the function.
    const mode_t oldMask = ::umask(mode_t(mask));
    const bool replaced = DataFile::replace(name, "new\r\n");
    ::umask(oldMask);
    QVERIFY(replaced);
    QCOMPARE(fileBytes(name), QByteArray("new\r\n"));
    QCOMPARE(modeOf(name), after);
}

void TestDataFile::replaceWritesThroughALink_data()
{
    QTest::addColumn<QStringList>("links"); // each links to the next; the last to the file
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("a link to the file") << QStringList{"data.dat"} << true;
    QTest::newRow("a link to a link to the file") << QStringList{"data.dat", "middle.dat"} << true;
    QTest::newRow("a link to a file that is not there yet") << QStringList{"data.dat"} << false;
}

// A data file that is a link stays one: the file it leads to is replaced,
// in its own folder.
void TestDataFile::replaceWritesThroughALink()
{
    QFETCH(QStringList, links);
    QFETCH(bool, fileExists);
    QVERIFY(QDir().mkdir(QStringLiteral("real")));
    const QString target = QStringLiteral("real/scores.txt");
    if (fileExists) {
        QVERIFY(putFile(target, "old\r\n"));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    }
    // For data.dat and middle.dat this makes data.dat lead to middle.dat and middle.dat to
    // real/scores.txt. Each link is made before its target need exist, which the system allows.
    for (qsizetype k = 0; k < links.size(); ++k)
        QVERIFY(QFile::link(k + 1 < links.size() ? links.at(k + 1) : target, links.at(k)));

    QVERIFY(DataFile::replace(links.first(), "new\r\n"));
    for (const QString &link : std::as_const(links))
        QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
    QCOMPARE(fileBytes(target), QByteArray("new\r\n"));
    QCOMPARE(fileBytes(links.first()), QByteArray("new\r\n"));
    if (fileExists)
        QCOMPARE(modeOf(target), 0640);
    // The target's folder holds the one file and nothing else, so no temporary file stayed beside
    // it.
    QCOMPARE(QDir(QStringLiteral("real")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("scores.txt")});
    // The current folder must hold just the links and the folder real. QDir::System lists broken
    // links as well, so a link that lost its target would still be counted.
    QStringList here = links;
    here << QStringLiteral("real");
    here.sort();
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), here);
}

void TestDataFile::failedReplaceKeepsTheOldFile_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("a full disk") << Obstacle::FullDisk;
    QTest::newRow("the disk fills part way") << Obstacle::DiskFillsPartWay;
    QTest::newRow("a folder of that name") << Obstacle::FolderOfThatName;
    QTest::newRow("a file nobody may write") << Obstacle::ReadOnlyFile;
    QTest::newRow("a folder nobody may write") << Obstacle::ReadOnlyFolder;
}

// Whatever stops a save, the old file stays as it was and no new file is
// left behind.
void TestDataFile::failedReplaceKeepsTheOldFile()
{
    QFETCH(Obstacle, obstacle);
    const QString name = QStringLiteral("data.dat");
    const QByteArray old = "old contents\r\n";
    // 14 bytes a thousand times make 14000, well above the 4096 that the part-way case lets
    // through.
    const QByteArray bytes = QByteArray("new contents\r\n").repeated(1000);
    if (obstacle == Obstacle::FolderOfThatName)
        QVERIFY(blockFile(name));
    else
        QVERIFY(putFile(name, old));
    // Renaming over a file asks for write permission on its folder, not on the file. The folder
    // stays writable here, so the refusal cannot come from a plain rename.
    if (obstacle == Obstacle::ReadOnlyFile)
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0444), 0);
    if (obstacle == Obstacle::ReadOnlyFolder)
        QCOMPARE(::chmod(".", 0555), 0);
    // Taken after the obstacle is in place and with hidden entries, so that a leftover whose name
    // starts with a dot shows up too.
    const QStringList entries = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    // Starts as true, so the check below passes only if replace really returned false.
    bool replaced = true;
    QString errorText;
    {
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        // Writing past the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that replace can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // A limit of 0 refuses the very first byte, as a full disk does. Only the soft limit is
        // lowered, so the process may raise it again afterwards.
        if (obstacle == Obstacle::FullDisk)
            limit.rlim_cur = 0;
        if (obstacle == Obstacle::DiskFillsPartWay)
            limit.rlim_cur = 4096; // a few of the bytes fit
        setrlimit(RLIMIT_FSIZE, &limit);
        replaced = DataFile::replace(name, bytes, &errorText);
        // Put back before any check, since the limit would hold for every later file this process
        // writes.
        setrlimit(RLIMIT_FSIZE, &old);
    }
    ::chmod(".", 0700);
    QVERIFY(!replaced);
    QVERIFY(!errorText.isEmpty());
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    if (obstacle == Obstacle::FolderOfThatName)
        QVERIFY(QFileInfo(name).isDir());
    else
        QCOMPARE(fileBytes(name), old);
}

void TestDataFile::isLeftoverOf_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("leftover");
    // The accepted form is the whole base name, a dot, the mark and exactly six ASCII letters or
    // digits, with nothing before or after.
    QTest::newRow("the mark and six letters or digits") << "highscore.dat.tumbo-save-AbC12z" << true;
    QTest::newRow("the mark and six digits") << "highscore.dat.tumbo-save-123456" << true;
    QTest::newRow("the file itself") << "highscore.dat" << false;
    // This and the next four rows have six letters after the dot, just as a leftover has six at
    // its end. They are files a user may have made, and the missing mark alone keeps them.
    QTest::newRow("a backup") << "highscore.dat.backup" << false;
    QTest::newRow("a Backup") << "highscore.dat.Backup" << false;
    QTest::newRow("a BACKUP") << "highscore.dat.BACKUP" << false;
    QTest::newRow("a copy from before") << "highscore.dat.before" << false;
    QTest::newRow("six letters without the mark") << "highscore.dat.AbCdEf" << false;
    QTest::newRow("the mark alone") << "highscore.dat.tumbo-save-" << false;
    QTest::newRow("the mark in another case") << "highscore.dat.Tumbo-Save-AbC12z" << false;
    QTest::newRow("five after the mark") << "highscore.dat.tumbo-save-AbC12" << false;
    QTest::newRow("seven after the mark") << "highscore.dat.tumbo-save-AbC12zz" << false;
    QTest::newRow("a dash after the mark") << "highscore.dat.tumbo-save-AbC-2z" << false;
    QTest::newRow("a blank after the mark") << "highscore.dat.tumbo-save-AbC 2z" << false;
    // The two bytes are one letter in UTF-8, so the count of six is right and only the letter
    // itself is refused. The literal is split because d, E and f are hex digits and would be read
    // as part of the escape.
    QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("highscore.dat.tumbo-save-Ab\xc3\xa9" "dEf") << false;
    QTest::newRow("no dot") << "highscore.dattumbo-save-AbC12z" << false;
    QTest::newRow("something after it") << "highscore.dat.tumbo-save-AbC12z.bak" << false;
    QTest::newRow("another base name") << "lowscore.dat.tumbo-save-AbC12z" << false;
    // The name must match from its start: highscore.dat is also the end of multihighscore.dat,
    // whose leftovers belong to that other file.
    QTest::newRow("a longer base name ending in the name") << "multihighscore.dat.tumbo-save-AbC12z" << false;
    QTest::newRow("the name in another case") << "HighScore.dat.tumbo-save-AbC12z" << false;
    QTest::newRow("in a folder") << "old/highscore.dat.tumbo-save-AbC12z" << false;
}

void TestDataFile::isLeftoverOf()
{
    QFETCH(QString, entry);
    QFETCH(bool, leftover);
    QCOMPARE(DataFile::isLeftoverOf(entry, QStringLiteral("highscore.dat")), leftover);
}

// The names a save gives its new file before renaming it over the old one,
// as the folder sees them; they must be what the start-up removes.
void TestDataFile::savesLeaveLeftoversOfThatForm()
{
    const QString name = QStringLiteral("multihighscore.dat");
    QVERIFY(putFile(name, "old\r\n"));
    // Without blocking, the read below returns -1 once no events are left, which ends its loop.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const QByteArray folder = QFile::encodeName(QDir::currentPath());
    // A temporary file shows up when it is created and again under its old name when it is renamed
    // away. The watch must be in place before the first save, as earlier events are not reported.
    QVERIFY(inotify_add_watch(watch, folder.constData(), IN_CREATE | IN_MOVED_FROM) >= 0);
    constexpr int saves = 20;
    for (int n = 0; n < saves; ++n)
        QVERIFY(DataFile::replace(name, "new " + QByteArray::number(n) + "\r\n"));

    QStringList temporary;
    // The buffer is aligned for inotify_event because the records are read in place. One read may
    // bring many of them.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t got = 0;
    while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            const QString entry = QFile::decodeName(event->name);
            // Both events of one save carry the same name, so it is noted once; the data file's
            // own name is no temporary.
            if (entry != name && !temporary.contains(entry))
                temporary << entry;
            // Records differ in length: len counts the padded name behind the fixed part, so both
            // are needed to reach the next one.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // Twenty saves must give twenty different names. A name used twice would be noted once and
    // leave the count short, as would a save whose temporary file was not seen.
    QCOMPARE(temporary.size(), saves);
    for (const QString &entry : std::as_const(temporary))
        QVERIFY2(DataFile::isLeftoverOf(entry, name), qPrintable(entry));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{name});
}

// Walks one name through failing, failing again, recovering and failing anew, with a second name
// beside it to show that each is tracked by itself. The spy's count is cumulative, so every figure
// includes the notices before it.
void TestDataFile::unreadableFileIsNamedOnce()
{
    const QString name = QStringLiteral("highscore.dat");
    const QString other = QStringLiteral("favorites.dat");
    QSignalSpy notices(&FileNotices::instance(), &FileNotices::notice);
    QVERIFY(QDir().mkdir(name));
    QVERIFY(QDir().mkdir(other));
    // DataFile::read supplies the expected reason and raises no notice: the count is still 1 after
    // the two FileNotices reads below.
    const QString text = FileNotices::unreadableText(name, DataFile::read(name).errorText);
    QCOMPARE(text, QStringLiteral("highscore.dat could not be read (file to open is a directory); the file is left "
                                  "as it is and the defaults are used until it can be read"));

    QCOMPARE(FileNotices::read(name).status, Status::Unreadable);
    QCOMPARE(FileNotices::read(name).status, Status::Unreadable);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), text);
    FileNotices::read(other);
    QCOMPARE(notices.size(), 2);
    QVERIFY(notices.at(1).at(0).toString().startsWith(QStringLiteral("favorites.dat could not be read (")));

    // read fine in between: the next failure is named again
    QVERIFY(QDir().rmdir(name));
    QCOMPARE(FileNotices::read(name).status, Status::Missing);
    QVERIFY(putFile(name, "x"));
    QCOMPARE(FileNotices::read(name).status, Status::Read);
    // The other file has been unreadable all along, so it stays quiet: the recovery of
    // highscore.dat does not reset it.
    FileNotices::read(other);
    QCOMPARE(notices.size(), 2);
    QVERIFY(QFile::remove(name));
    QVERIFY(QDir().mkdir(name));
    // Two failing reads after the recovery add a single notice, taking the count from 2 to 3 with
    // the same text as the first.
    FileNotices::read(name);
    FileNotices::read(name);
    QCOMPARE(notices.size(), 3);
    QCOMPARE(notices.at(2).at(0).toString(), text);

    // the same name in another folder is another file
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    QVERIFY(QDir::setCurrent(QStringLiteral("sub")));
    QVERIFY(QDir().mkdir(name));
    // The relative name is unchanged and was already named as unreadable, yet a fourth notice
    // comes, so the current folder counts in telling files apart.
    FileNotices::read(name);
    QCOMPARE(notices.size(), 4);
}

// The tests open no window, so they run without a GUI application or a display.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
