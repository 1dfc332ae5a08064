/*
 * Keeps ten names and scores in memory in step with a file whose lines carry check numbers.
 * reloadFromFile fills m_rows through parse, or with the defaults when the file gives no rows, and
 * m_fromFile remembers which. insertRecord works only on rows that came from the file: it builds
 * all the lines anew, writes them and then reloads, so m_rows is never filled straight from the
 * table it built.
 */
#include "records/multihighscoretable.h"

#include "base/numberforms.h"
#include "base/westerntext.h"
#include "records/storedtext.h"

#include <limits>

QString MultiHighScoreTable::fileName()
{
    return QStringLiteral("multihighscore.dat");
}

QString MultiHighScoreTable::versionLine()
{
    return QStringLiteral("<version 1.0>");
}

QString MultiHighScoreTable::placeholderName()
{
    return QStringLiteral("Anonymous");
}

QString MultiHighScoreTable::storableName(const QString &name)
{
    // as the file will hold it, so the duplicate test sees what is stored
    const QString clean =
        WesternText::decode(WesternText::encode(StoredText::withoutControls(name))).left(maxNameLength);
    return clean.trimmed().isEmpty() ? placeholderName() : clean;
}

std::optional<qint16> MultiHighScoreTable::encodeCheck(qint16 value)
{
    // The sum is taken in int, where it cannot overflow, and only then held against 16 bits. The
    // largest value that has a check is 32036, as 32036 + 731 = 32767.
    const int sum = value + checkAddend;
    if (sum > std::numeric_limits<qint16>::max() || sum < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return static_cast<qint16>(sum);
}

std::optional<qint16> MultiHighScoreTable::decodeCheck(qint16 check)
{
    const int difference = check - checkAddend;
    if (difference > std::numeric_limits<qint16>::max() || difference < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return static_cast<qint16>(difference);
}

QStringList MultiHighScoreTable::defaultLines()
{
    const QString name = QStringLiteral("Tumbo Multiplayer");
    QStringList lines{versionLine()};
    for (int k = 0; k < rowCount; ++k) {
        // The scores run from 250 down to 25. The first row's score check is 250 + 731 = 981, and
        // each name check is 84, the code of T, plus 731, so 815.
        const auto score = static_cast<qint16>(250 - 25 * k);
        lines << name << NumberForms::paddedForm(*encodeCheck(StoredText::firstCode(name)))
              << NumberForms::paddedForm(score) << NumberForms::paddedForm(*encodeCheck(score));
    }
    return lines;
}

MultiHighScoreTable::Rows MultiHighScoreTable::defaultRows()
{
    return *parse(defaultLines());
}

// A check line as a number, decoded; nothing when either step overflows.
static std::optional<qint16> checked(const QString &line)
{
    const auto check = NumberForms::whole16(NumberForms::leadingNumber(line));
    return check ? MultiHighScoreTable::decodeCheck(*check) : std::nullopt;
}

std::optional<MultiHighScoreTable::Rows> MultiHighScoreTable::parse(const QStringList &lines)
{
    if (lines.size() < lineCount || lines.at(0) != versionLine())
        return std::nullopt;
    Rows rows;
    for (int k = 0; k < rowCount; ++k) {
        const QString &name = lines.at(1 + 4 * k);
        const QString &score = lines.at(3 + 4 * k);
        const auto nameCheck = checked(lines.at(2 + 4 * k));
        if (name.isEmpty() || !nameCheck || StoredText::firstCode(name) != *nameCheck)
            return std::nullopt;
        const double value = NumberForms::leadingNumber(score);
        const auto scoreCheck = checked(lines.at(4 + 4 * k));
        // The score is compared as the double it was read as, so 250.5 cannot match a decoded
        // check of 250.
        if (!NumberForms::whole16(value) || !scoreCheck || value != *scoreCheck)
            return std::nullopt;
        rows[k] = Row{name.trimmed(), score.trimmed()};
    }
    return rows;
}

namespace {
struct FileRows {
    TextLines::NotWritten problem; // why it gave no rows
    std::optional<MultiHighScoreTable::Rows> rows; // nothing when not read or a check fails
};
} // namespace

static FileRows fileRows()
{
    const TextLines::Reading reading = TextLines::read(MultiHighScoreTable::fileName(), MultiHighScoreTable::lineCount);
    return {reading.problem, reading.lines ? MultiHighScoreTable::parse(*reading.lines) : std::nullopt};
}

bool MultiHighScoreTable::reloadFromFile(bool rebuildFile, TextLines::NotWritten *why)
{
    // With rebuildFile this stays without rows and not marked unreadable, which leads straight to
    // the write below.
    FileRows file;
    if (!rebuildFile)
        file = fileRows();
    // The defaults are read back once; a folder that cannot take them must
    // not send this round again and again.
    if (!file.rows && !file.problem.unreadable && TextLines::write(fileName(), defaultLines(), &file.problem.reason))
        file = fileRows();
    m_rows = file.rows ? *file.rows : defaultRows();
    m_fromFile = file.rows.has_value();
    if (!m_fromFile && why)
        *why = file.problem;
    return m_fromFile;
}

qint16 MultiHighScoreTable::scoreOf(const Row &row)
{
    return NumberForms::wholeNumber(row.score);
}

MultiHighScoreTable::Insert MultiHighScoreTable::insertRecord(const QString &playerName, qint16 playerScore,
                                                              TextLines::NotWritten *why)
{
    // Rows that are not the file's would replace the table it holds.
    if (!m_fromFile && !reloadFromFile(false, why))
        return Insert::NotStored;
    const QString name = storableName(playerName);
    for (const Row &row : m_rows) {
        if (row.name == name.trimmed() && scoreOf(row) == playerScore)
            return Insert::Duplicate;
    }
    if (!encodeCheck(playerScore))
        return Insert::Refused;

    std::array<std::pair<QString, qint16>, rowCount> table;
    // Rows are trimmed on reading, so a name line of spaces is empty here; storableName makes it
    // the placeholder, as an empty name line would fail the next parse.
    for (int k = 0; k < rowCount; ++k)
        table[k] = {storableName(m_rows[k].name), scoreOf(m_rows[k])};
    // The first lower score marks the place, so a tie goes below: 225 entered in the default table
    // takes index 2, and the old 25 drops out.
    for (int p = 0; p < rowCount; ++p) {
        if (table[p].second < playerScore) {
            // Moves from the bottom up, so each row is copied before it is overwritten.
            for (int k = rowCount - 1; k > p; --k)
                table[k] = table[k - 1];
            table[p] = {name, playerScore};
            break;
        }
    }

    QStringList lines{versionLine()};
    for (const auto &[rowName, score] : table) {
        // a score read from a row always fits; one that does not is kept out
        const qint16 stored = encodeCheck(score) ? score : 0;
        lines << rowName << NumberForms::signedForm(*encodeCheck(StoredText::firstCode(rowName)))
              << NumberForms::paddedForm(stored) << NumberForms::signedForm(*encodeCheck(stored));
    }
    TextLines::NotWritten problem;
    const bool written = TextLines::writeOverReadable(fileName(), lines, &problem);
    // Runs after a failed write too, so the rows follow the file again. The write's error stays in
    // problem, where this second reading cannot replace it.
    reloadFromFile(false);
    if (!written && why)
        *why = problem;
    return written ? Insert::Entered : Insert::NotStored;
}

bool MultiHighScoreTable::qualifies(qint16 total) const
{
    return scoreOf(m_rows[rowCount - 1]) < total;
}
