/*
 * Checks how ConfigFile turns six option lines, each ended by CR LF, into ConfigOptions and back,
 * working on real files in a fresh temporary folder. Format rows pin down the exact bytes, read
 * rows pair file contents with the options expected, and the round trip joins both. Contents that
 * cannot be used make read() return the defaults and replace the file, while usable contents are
 * left as they are. Failures come back as text, where an empty string means success, so the tests
 * look at the problem as well as at the options.
 */
#include "window/configfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Colour = ConfigOptions::Colour;
// addColumn() and QFETCH need the type to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(ConfigOptions)

// The options file, read and written in a folder of its own.
class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test and each data row, so no row sees a file left by
    // another; it is not a test itself.
    void init();

    void defaultsAreTheFortySixBytes();
    void format_data();
    void format();

    void read_data();
    void read();
    void missingFileIsWrittenWithTheDefaults();
    void readableFileIsNeverRewritten();
    void writtenOptionsReadBack_data();
    void writtenOptionsReadBack();

    void unwritableFolderFallsBackToTheDefaults();
    void failedWriteKeepsTheOldFile();

private:
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray fileBytes(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

// In line order: possible combinations, the same for the other player, colour, chat voice,
// highlighted holds, fireworks. With the line ends, enable takes 8 bytes four times, red 5 and
// disable 9, together 46.
static const QByteArray defaultFile = QByteArrayLiteral("enable\r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n");

static ConfigOptions custom(ColourNumber colour)
{
    ConfigOptions options;
    options.colour = Colour::Custom;
    options.customColour = colour;
    return options;
}

void TestConfigFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // ConfigFile::fileName is relative, so it leads into the folder made current here.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

// A failed check in here returns from the helper only: the failure is recorded, but the calling
// test goes on.
void TestConfigFile::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestConfigFile::fileBytes(const QString &path)
{
    // Read without QIODevice::Text, so CR LF arrives byte for byte. The marker keeps a missing
    // file apart from an empty one, which would give an empty array.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return file.readAll();
}

void TestConfigFile::defaultsAreTheFortySixBytes()
{
    const QByteArray bytes = ConfigFile::format(ConfigOptions());
    QCOMPARE(bytes, defaultFile);
    QCOMPARE(bytes.size(), 46);
}

void TestConfigFile::format_data()
{
    QTest::addColumn<ConfigOptions>("options");
    QTest::addColumn<QByteArray>("bytes");

    // highlightHold is not set because it is off by default, as the fifth line of defaultFile
    // shows.
    ConfigOptions allOff;
    allOff.showPossibleCombinations = false;
    allOff.showPossibleCombinationsForOtherPlayer = false;
    allOff.colour = Colour::Magenta;
    allOff.chatVoice = false;
    allOff.enableFireworks = false;
    QTest::newRow("all off, magenta")
        << allOff << QByteArray("disable\r\ndisable\r\nmagenta\r\ndisable\r\ndisable\r\ndisable\r\n");

    ConfigOptions holds;
    holds.highlightHold = true;
    holds.colour = Colour::White;
    holds.customColour = 12345; // not written while a named colour is chosen
    QTest::newRow("white, holds highlighted")
        << holds << QByteArray("enable\r\nenable\r\nwhite\r\nenable\r\nenable\r\nenable\r\n");

    // A custom colour is written as a decimal number with one blank on either side, and 0 is
    // written like the other numbers rather than taken for no colour.
    QTest::newRow("custom 255 padded")
        << custom(255) << QByteArray("enable\r\nenable\r\n 255 \r\nenable\r\ndisable\r\nenable\r\n");
    QTest::newRow("custom 65535 padded")
        << custom(65535) << QByteArray("enable\r\nenable\r\n 65535 \r\nenable\r\ndisable\r\nenable\r\n");
    QTest::newRow("custom black padded")
        << custom(0) << QByteArray("enable\r\nenable\r\n 0 \r\nenable\r\ndisable\r\nenable\r\n");
}

void TestConfigFile::format()
{
    QFETCH(ConfigOptions, options);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ConfigFile::format(options), bytes);
}

// The rewritten column also decides which bytes are expected on disk afterwards: the defaults when
// it is true, the untouched contents when it is false.
void TestConfigFile::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<ConfigOptions>("options");
    QTest::addColumn<bool>("rewritten");

    const ConfigOptions defaults;
    ConfigOptions blueNoFireworks;
    blueNoFireworks.colour = Colour::Blue;
    blueNoFireworks.enableFireworks = false;
    blueNoFireworks.highlightHold = true;
    QTest::newRow("valid file")
        << QByteArray("enable\r\nenable\r\nblue\r\nenable\r\nenable\r\ndisable\r\n") << blueNoFireworks << false;
    QTest::newRow("no line end after the sixth line")
        << QByteArray("enable\r\nenable\r\nblue\r\nenable\r\nenable\r\ndisable") << blueNoFireworks << false;
    QTest::newRow("seventh line ignored")
        << QByteArray("enable\r\nenable\r\nblue\r\nenable\r\nenable\r\ndisable\r\nextra\r\n") << blueNoFireworks
        << false;

    // five valid lines: everything goes back to the defaults, the valid ones too
    QTest::newRow("five lines")
        << QByteArray("disable\r\ndisable\r\nyellow\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("empty file") << QByteArray() << defaults << true;
    QTest::newRow("line feeds only")
        << QByteArray("disable\ndisable\nyellow\ndisable\nenable\ndisable\n") << defaults << true;
    // The refused colour rows from here on start with disable, the opposite of the default, so a
    // result equal to the defaults shows that the good lines were dropped along with the bad one.
    QTest::newRow("Red with a capital")
        << QByteArray("disable\r\nenable\r\nRed\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("empty colour line")
        << QByteArray("disable\r\nenable\r\n\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("red with a blank before it")
        << QByteArray("disable\r\nenable\r\n red\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("number with trailing text")
        << QByteArray("disable\r\nenable\r\n255x\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("negative number")
        << QByteArray("disable\r\nenable\r\n-1\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    // 16777216 is 2^24, one more than the largest number accepted, 16777215, which has its own row
    // further down.
    QTest::newRow("number beyond 24 bits")
        << QByteArray("disable\r\nenable\r\n16777216\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;
    QTest::newRow("number beyond 32 bits")
        << QByteArray("disable\r\nenable\r\n99999999999\r\nenable\r\ndisable\r\nenable\r\n") << defaults << true;

    ConfigOptions firstOff;
    firstOff.showPossibleCombinations = false;
    // Unlike a bad colour, an odd switch line does not make the file invalid: what is not exactly
    // enable, case and blanks included, reads as off, and the file keeps its bytes.
    QTest::newRow("Enable with a capital reads as off")
        << QByteArray("Enable\r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n") << firstOff << false;
    QTest::newRow("enable with a blank before it reads as off")
        << QByteArray(" enable\r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n") << firstOff << false;
    QTest::newRow("enable with a blank after it reads as off")
        << QByteArray("enable \r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n") << firstOff << false;
    QTest::newRow("anything but enable is off")
        << QByteArray("enable\r\nyes\r\nred\r\n\r\nenable\r\n1\r\n") << []() {
               ConfigOptions o;
               o.showPossibleCombinationsForOtherPlayer = false;
               o.chatVoice = false;
               o.highlightHold = true;
               o.enableFireworks = false;
               return o;
           }() << false;

    // The blanks that format() writes are optional for read(), and a plus sign is accepted as
    // well.
    QTest::newRow("padded 255 is a custom colour")
        << QByteArray("enable\r\nenable\r\n 255 \r\nenable\r\ndisable\r\nenable\r\n") << custom(255) << false;
    QTest::newRow("bare 255 is a custom colour")
        << QByteArray("enable\r\nenable\r\n255\r\nenable\r\ndisable\r\nenable\r\n") << custom(255) << false;
    QTest::newRow("signed 65280")
        << QByteArray("enable\r\nenable\r\n+65280\r\nenable\r\ndisable\r\nenable\r\n") << custom(65280) << false;
    QTest::newRow("white as a number")
        << QByteArray("enable\r\nenable\r\n 16777215 \r\nenable\r\ndisable\r\nenable\r\n") << custom(16777215)
        << false;
    ConfigOptions chatOff;
    chatOff.chatVoice = false;
    QTest::newRow("chat voice off") << QByteArray("enable\r\nenable\r\nred\r\ndisable\r\ndisable\r\nenable\r\n")
                                    << chatOff << false;
}

void TestConfigFile::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(ConfigOptions, options);
    QFETCH(bool, rewritten);

    writeFile(ConfigFile::fileName, contents);
    const ConfigFile::ReadResult result = ConfigFile::read();
    QCOMPARE(result.options, options);
    QCOMPARE(result.rewritten, rewritten);
    QCOMPARE(result.problem, QString());
    QCOMPARE(fileBytes(ConfigFile::fileName), rewritten ? defaultFile : contents);
}

void TestConfigFile::missingFileIsWrittenWithTheDefaults()
{
    QVERIFY(!QFile::exists(ConfigFile::fileName));
    const ConfigFile::ReadResult result = ConfigFile::read();
    QCOMPARE(result.options, ConfigOptions());
    QVERIFY(result.rewritten);
    QCOMPARE(result.problem, QString());
    QCOMPARE(fileBytes(ConfigFile::fileName), defaultFile);
    QCOMPARE(QFileInfo(ConfigFile::fileName).size(), 46);
}

void TestConfigFile::readableFileIsNeverRewritten()
{
    const QByteArray contents("disable\r\nenable\r\nwhite\r\ndisable\r\nenable\r\nenable\r\nseventh\r\neighth");
    writeFile(ConfigFile::fileName, contents);
    // Equal bytes alone could hide a rewrite with the same contents, so the time of the last
    // change is compared too.
    const QDateTime before = QFileInfo(ConfigFile::fileName).lastModified();
    for (int run = 0; run < 3; ++run)
        QCOMPARE(ConfigFile::read().rewritten, false);
    QCOMPARE(fileBytes(ConfigFile::fileName), contents);
    QCOMPARE(QFileInfo(ConfigFile::fileName).lastModified(), before);
}

void TestConfigFile::writtenOptionsReadBack_data()
{
    QTest::addColumn<ConfigOptions>("options");
    // The rows set customColour only together with Colour::Custom: format() leaves it out for a
    // named colour, so it could not be read back.
    ConfigOptions mixed;
    mixed.showPossibleCombinationsForOtherPlayer = false;
    mixed.colour = Colour::Yellow;
    mixed.chatVoice = false;
    mixed.highlightHold = true;
    QTest::newRow("defaults") << ConfigOptions();
    QTest::newRow("mixed") << mixed;
    QTest::newRow("custom green") << custom(65280);
    QTest::newRow("custom black") << custom(0);
}

void TestConfigFile::writtenOptionsReadBack()
{
    QFETCH(ConfigOptions, options);
    // a longer old file is replaced whole: its seventh line disappears
    writeFile(ConfigFile::fileName, defaultFile + "seventh\r\n");
    QCOMPARE(ConfigFile::write(options), QString());
    QCOMPARE(fileBytes(ConfigFile::fileName), ConfigFile::format(options));
    const ConfigFile::ReadResult result = ConfigFile::read();
    QCOMPARE(result.options, options);
    QVERIFY(!result.rewritten);
}

void TestConfigFile::unwritableFolderFallsBackToTheDefaults()
{
    // a path whose folder does not exist stands for a folder that cannot be
    // written: neither reading nor the rewrite can succeed
    const QString path = QStringLiteral("no such folder/config.dat");
    const ConfigFile::ReadResult result = ConfigFile::read(path);
    QCOMPARE(result.options, ConfigOptions());
    // The flag is true although nothing reached the disk: it tells that the defaults took over,
    // and only an empty problem tells that they were also saved.
    QVERIFY(result.rewritten);
    QVERIFY(result.problem.contains(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(ConfigFile::write(ConfigOptions(), path).contains(path));
}

void TestConfigFile::failedWriteKeepsTheOldFile()
{
    // config.dat is a folder here: the new file can be written beside it but
    // never put in its place
    QVERIFY(QDir().mkdir(ConfigFile::fileName));
    const ConfigFile::ReadResult result = ConfigFile::read();
    QCOMPARE(result.options, ConfigOptions());
    QVERIFY(!result.problem.isEmpty());
    QVERIFY(!ConfigFile::write(custom(255)).isEmpty());
    QVERIFY(QFileInfo(ConfigFile::fileName).isDir());
    // Hidden files are listed too, so a new file left behind beside config.dat would show up here;
    // config.dat itself is a folder and does not count.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
}

// No window is needed here, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
