/*
 * Turns the options into the text of the options file and back, and reads and replaces that file.
 * Reading takes two steps, fetching the bytes and parsing them, and a failure in either leads to
 * the same repair: the defaults are written and then read again by the same two steps. format()
 * and parse() rely on the same order of lines, so they must be changed together.
 */
#include "window/configfile.h"

#include "base/datafile.h"

#include <QList>

namespace {

// Both the number of lines format() writes and the least parse() accepts. Raising it makes shorter
// files unreadable, so read() would replace them with the defaults.
constexpr int lineCount = 6;
// No options file is anywhere near this long; reading stops here.
constexpr qint64 readLimit = 64 * 1024;

// A bare LF does not end a line: a file with only LF between its lines counts as one line and is
// refused by parse().
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
const QByteArray enable = QByteArrayLiteral("enable");
const QByteArray disable = QByteArrayLiteral("disable");

struct NamedColour {
    ConfigOptions::Colour colour;
    const char *keyword;
};
// in the order the third line is compared with them
constexpr NamedColour namedColours[] = {
    {ConfigOptions::Colour::Red, "red"},
    {ConfigOptions::Colour::Blue, "blue"},
    {ConfigOptions::Colour::Yellow, "yellow"},
    {ConfigOptions::Colour::White, "white"},
    {ConfigOptions::Colour::Magenta, "magenta"},
};

QByteArray onOff(bool on)
{
    return on ? enable : disable;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Cuts the contents at CR LF. A last line without CR LF still counts; an end
// of file right after CR LF starts no further line.
QList<QByteArray> firstLines(const QByteArray &contents, int wanted)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    // The test on from drops the empty piece after a closing CR LF. "a\r\nb\r\n" has 6 bytes;
    // after b, from is 6 and the loop ends with two lines. Empty lines in between are kept.
    while (lines.size() < wanted && from < contents.size()) {
        const qsizetype end = contents.indexOf(lineEnd, from);
        if (end < 0) {
            lines.append(contents.mid(from));
            break;
        }
        lines.append(contents.mid(from, end - from));
        from = end + lineEnd.size();
    }
    return lines;
}

} // namespace

QByteArray ConfigFile::format(const ConfigOptions &options)
{
    QByteArray colourLine;
    // Custom has no entry in the table, so for it the loop leaves the line empty.
    for (const NamedColour &named : namedColours) {
        if (named.colour == options.colour)
            colourLine = named.keyword;
    }
    if (options.colour == ConfigOptions::Colour::Custom) {
        // the padded number form: a blank, the digits, a blank
        colourLine = ' ' + QByteArray::number(options.customColour) + ' ';
    }
    const QByteArray lines[lineCount] = {
        onOff(options.showPossibleCombinations),
        onOff(options.showPossibleCombinationsForOtherPlayer),
        colourLine,
        onOff(options.chatVoice),
        onOff(options.highlightHold),
        onOff(options.enableFireworks),
    };
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + lineEnd;
    return out;
}

// Strips the blanks, checks the characters, then converts: " +255 " gives 255, while "12 3" fails
// at the inner blank and "-1" only at the range check.
std::optional<ColourNumber> ConfigFile::parseColourNumber(const QByteArray &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    qsizetype digits = begin;
    if (digits < end && (line[digits] == '+' || line[digits] == '-'))
        ++digits;
    // Catches an empty line, one of blanks only, and a sign without digits.
    if (digits == end)
        return std::nullopt;
    for (qsizetype i = digits; i < end; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return std::nullopt;
    }
    bool ok = false;
    // Digits alone can still be too many for 64 bits; ok is false then.
    const qlonglong value = line.mid(begin, end - begin).toLongLong(&ok);
    // a negative number would pass for the button-face marker, and nothing
    // beyond 24 bits is a colour
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return ColourNumber(value);
}

std::optional<ConfigOptions> ConfigFile::parse(const QByteArray &contents)
{
    const QList<QByteArray> lines = firstLines(contents, lineCount);
    if (lines.size() < lineCount)
        return std::nullopt;

    ConfigOptions options;
    // Anything but the exact keyword means off, so "Enable" switches the option off without making
    // the file unreadable. Only the colour line is refused for its content.
    options.showPossibleCombinations = lines[0] == enable;
    options.showPossibleCombinationsForOtherPlayer = lines[1] == enable;
    bool named = false;
    for (const NamedColour &colour : namedColours) {
        if (!named && lines[2] == colour.keyword) {
            options.colour = colour.colour;
            named = true;
        }
    }
    // With a keyword, customColour keeps its default.
    if (!named) {
        const std::optional<ColourNumber> number = parseColourNumber(lines[2]);
        if (!number)
            return std::nullopt;
        options.colour = ConfigOptions::Colour::Custom;
        options.customColour = *number;
    }
    options.chatVoice = lines[3] == enable;
    options.highlightHold = lines[4] == enable;
    options.enableFireworks = lines[5] == enable;
    return options;
}

std::optional<QByteArray> ConfigFile::readContents(const QString &path)
{
    DataFile::Contents contents = DataFile::read(path, readLimit);
    if (contents.status != DataFile::Status::Read)
        return std::nullopt;
    return contents.bytes;
}

ConfigFile::ReadResult ConfigFile::read(const QString &path)
{
    ReadResult result;
    if (const std::optional<QByteArray> contents = readContents(path)) {
        if (const std::optional<ConfigOptions> options = parse(*contents)) {
            result.options = *options;
            return result;
        }
    }

    // Unreadable: the defaults replace the file and are read back once.
    // Should that fail too, the defaults are used as they are.
    result.rewritten = true;
    const ConfigOptions defaults;
    // Set before the write, so that both early returns below hand out usable options.
    result.options = defaults;
    const QString writeProblem = write(defaults, path);
    if (!writeProblem.isEmpty()) {
        result.problem = QStringLiteral("%1 could not be read; the default options are used. %2")
                             .arg(path, writeProblem);
        return result;
    }
    // Calls the two steps directly; calling read() here would recurse for as long as the failure
    // lasts.
    const std::optional<QByteArray> again = readContents(path);
    const std::optional<ConfigOptions> reread = again ? parse(*again) : std::nullopt;
    if (!reread) {
        result.problem = QStringLiteral("The options could not be read back from %1").arg(path);
        return result;
    }
    result.options = *reread;
    return result;
}

QString ConfigFile::write(const ConfigOptions &options, const QString &path)
{
    QString reason;
    if (DataFile::replace(path, format(options), &reason))
        return QString();
    return QStringLiteral("The options could not be saved to %1: %2").arg(path, reason);
}
