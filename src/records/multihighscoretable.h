#pragma once

#include "records/textlines.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The multiplayer table in multihighscore.dat: "<version 1.0>", then for each
// of the ten rows the name, the check of its first character's code, the
// score and the check of the score. A line changed by hand without its check
// line makes the reader throw the whole table away for the default one.
class MultiHighScoreTable
{
public:
    static constexpr int rowCount = 10;
    static constexpr int lineCount = 1 + 4 * rowCount;
    static constexpr qint16 checkAddend = 731;
    // A stored name is cut to this many characters: far beyond a typed name,
    // and small enough that ten of them never take the file past what the
    // reader takes in (a peer's name can be almost a megabyte long).
    static constexpr int maxNameLength = 200;

    // The rows as last read: names and scores trimmed.
    struct Row {
        QString name;
        QString score;
        bool operator==(const Row &) const = default;
    };
    using Rows = std::array<Row, rowCount>;

    enum class Insert {
        Entered,   // written and read back
        Duplicate, // the same trimmed name with the same score: nothing written
        Refused,   // a score whose check does not fit in 16 bits: nothing written
        NotStored, // the file could not be read or replaced; the rows are the ones read again
    };

    static QString fileName();
    static QString versionLine();
    // The name a row is stored under: in the code page, no control
    // characters, at most maxNameLength long, and a name that is empty once
    // trimmed becomes this, since the reader needs a first character and
    // rejects an empty name line.
    static QString placeholderName();
    static QString storableName(const QString &name);

    // v plus the addend, in 16 bits; nothing on an overflow.
    static std::optional<qint16> encodeCheck(qint16 value);
    static std::optional<qint16> decodeCheck(qint16 check);

    static QStringList defaultLines();
    static Rows defaultRows();
    // The rows of a sound file's lines, or nothing when any check fails.
    static std::optional<Rows> parse(const QStringList &lines);

    const Rows &rows() const { return m_rows; }

    // Fills the rows from the file; with rebuildFile, or when the file is
    // missing or fails its checks, first writes the default table. A file
    // that exists but cannot be read is left as it is. When the rows are not
    // what the file holds (it cannot be read, or the defaults cannot be
    // written or read back), they hold the default table and false is
    // returned; why then says why.
    bool reloadFromFile(bool rebuildFile, TextLines::NotWritten *why = nullptr);

    // NotStored also says why.
    Insert insertRecord(const QString &playerName, qint16 playerScore, TextLines::NotWritten *why = nullptr);

    // The tenth row's score is below the total.
    bool qualifies(qint16 total) const;

private:
    static qint16 scoreOf(const Row &row);

    Rows m_rows{};
    bool m_fromFile = false; // the rows are what the file held when last read
};
