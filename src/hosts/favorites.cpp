#include "hosts/favorites.h"

#include "base/blanks.h"
#include "base/datafile.h"
#include "base/filenotices.h"
#include "base/linebreaking.h"

using namespace FavoritesFormat;

namespace {
struct FileLines {
    bool unreadable = false;          // the file exists but could not be read
    std::optional<QStringList> lines; // nothing when it is missing or could not be read
    QString errorText;                // why it could not be read
};
} // namespace

static FileLines fileLines()
{
    // A longer file cut at the limit would lose its last entries, and perhaps
    // the end of a character, at the next rewrite: it is not read at all.
    const DataFile::Contents file = FileNotices::read(Favorites::fileName(), DataFile::Longer::Unreadable);
    if (file.status != DataFile::Status::Read)
        return {file.status == DataFile::Status::Unreadable, std::nullopt, file.errorText};
    return {false, splitLines(file.bytes), {}};
}

static std::optional<int> countOf(const FileLines &file)
{
    return file.lines ? readCount(*file.lines) : std::nullopt;
}

static Contents contentsOf(const FileLines &file)
{
    return file.lines ? read(*file.lines) : Contents{};
}

static bool writeFile(const QByteArray &bytes, QString *errorText = nullptr)
{
    return DataFile::replace(Favorites::fileName(), bytes, errorText);
}

QString Favorites::tooLargeText()
{
    return QStringLiteral("The favourites are left as they were: with this change %1 would be larger than %2 bytes, "
                          "and a file that large is not read")
        .arg(fileName())
        .arg(DataFile::readLimit);
}

bool Favorites::refreshFromFile(bool rebuildFile)
{
    m_entries.clear();
    Contents contents;
    if (!rebuildFile) {
        const FileLines file = fileLines();
        // its entries may well be sound: it is not recovered as the empty list
        if (file.unreadable)
            return false;
        contents = contentsOf(file);
    }
    if (contents.damaged) {
        // Recovery: the file becomes the empty list. It is read back once only,
        // so a file that cannot be written or read never loops.
        const bool written = writeFile(write({}, CountForm::Bare));
        contents = contentsOf(fileLines());
        if (contents.damaged)
            return false;
        m_entries = contents.entries;
        return written;
    }
    m_entries = contents.entries;
    return true;
}

Favorites::Outcome Favorites::rewrite(const QList<Entry> &entries, CountForm form)
{
    const QByteArray bytes = write(entries, form);
    // The reader takes in only so much; entries beyond it would be lost at
    // the next read, so such a file is never written.
    if (bytes.size() > DataFile::readLimit)
        return Outcome::TooLarge;
    QString reason;
    if (!writeFile(bytes, &reason)) {
        m_failure = QStringLiteral("The favourites are left as they were: %1 could not be written (%2)")
                        .arg(fileName(), reason);
        return Outcome::Failed;
    }
    refreshFromFile(false);
    return Outcome::Done;
}

Favorites::Outcome Favorites::unreadable(const QString &reason)
{
    m_failure = QStringLiteral("The favourites are left as they were: %1 cannot be read (%2), and it is not "
                               "written over")
                    .arg(fileName(), reason);
    return Outcome::Failed;
}

bool Favorites::stillMatches(std::optional<int> fileCount)
{
    // An empty count never equals a number, so an unreadable count line is a mismatch too.
    if (fileCount == count())
        return true;
    refreshFromFile(false);
    return false;
}

Favorites::Outcome Favorites::add(const QString &name, const QString &host)
{
    const QString oneLineName = LineBreaking::asBlanks(name);
    const QString oneLineHost = LineBreaking::asBlanks(host);
    if (Blanks::trim(oneLineName).isEmpty() || Blanks::trim(oneLineHost).isEmpty())
        return Outcome::Nothing;
    const FileLines file = fileLines();
    if (file.unreadable)
        return unreadable(file.errorText);
    const Contents stored = contentsOf(file);
    if (stored.damaged) {
        refreshFromFile(false);
        return Outcome::Reloaded;
    }
    if (stored.count >= maxEntries)
        return Outcome::Nothing;
    QList<Entry> entries = stored.entries;
    entries.append({oneLineName, oneLineHost});
    return rewrite(entries, CountForm::Signed);
}

Favorites::Outcome Favorites::update(int row, const QString &name, const QString &host)
{
    if (row < 0 || row >= count())
        return Outcome::Nothing;
    const FileLines file = fileLines();
    if (file.unreadable)
        return unreadable(file.errorText);
    if (!stillMatches(countOf(file)))
        return Outcome::Reloaded;
    QList<Entry> entries = m_entries;
    entries[row] = {Blanks::trim(LineBreaking::asBlanks(name)), Blanks::trim(LineBreaking::asBlanks(host))};
    return rewrite(entries, CountForm::Signed);
}

Favorites::Outcome Favorites::remove(int row)
{
    if (row < 0 || row >= count())
        return Outcome::Nothing;
    const FileLines file = fileLines();
    if (file.unreadable)
        return unreadable(file.errorText);
    const std::optional<int> n = countOf(file);
    if (n == 0)
        return Outcome::Nothing;
    if (!stillMatches(n))
        return Outcome::Reloaded;
    QList<Entry> entries = m_entries;
    entries.removeAt(row);
    return rewrite(entries, CountForm::Padded);
}

Favorites::Outcome Favorites::moveUp(int row)
{
    // Moving row 3 up is swapping rows 2 and 3. Row 0 becomes -1, which swapWithNext refuses.
    return swapWithNext(row - 1);
}

Favorites::Outcome Favorites::moveDown(int row)
{
    return swapWithNext(row);
}

Favorites::Outcome Favorites::swapWithNext(int row)
{
    if (row < 0 || row + 1 >= count())
        return Outcome::Nothing;
    const FileLines file = fileLines();
    if (file.unreadable)
        return unreadable(file.errorText);
    const std::optional<int> n = countOf(file);
    if (n && *n < 2)
        return Outcome::Nothing;
    if (!stillMatches(n))
        return Outcome::Reloaded;
    QList<Entry> entries = m_entries;
    entries.swapItemsAt(row, row + 1);
    return rewrite(entries, CountForm::Padded);
}
