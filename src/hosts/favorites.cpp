/*
 * Keeps the list of favourites in step with its file. Update, remove and the moves check the row,
 * compare the file's count with the list's, change a copy of the entries and hand it to rewrite.
 * The copy matters because m_entries changes only in refreshFromFile, so a failed write leaves it
 * alone. Adding differs: it extends what the file holds at that moment, not the list in memory.
 */
#include "hosts/favorites.h"

#include "base/blanks.h"
#include "base/datafile.h"
#include "base/linebreaking.h"

#include <QFile>

using namespace FavoritesFormat;

static std::optional<QStringList> fileLines()
{
    QFile file(Favorites::fileName());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself and may return only part of the file, so the error is
    // asked for afterwards.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(bytes);
}

static std::optional<int> fileCount()
{
    const std::optional<QStringList> lines = fileLines();
    return lines ? readCount(*lines) : std::nullopt;
}

static Contents readFile()
{
    const std::optional<QStringList> lines = fileLines();
    // A default Contents is marked damaged, so a file that cannot be read takes the same path as a
    // broken one.
    return lines ? read(*lines) : Contents{};
}

static bool writeFile(const QByteArray &bytes)
{
    return DataFile::replace(Favorites::fileName(), bytes);
}

bool Favorites::refreshFromFile(bool rebuildFile)
{
    m_entries.clear();
    Contents contents;
    // With rebuildFile set, contents keeps its default damaged mark, which leads straight into the
    // recovery below without reading the file.
    if (!rebuildFile)
        contents = readFile();
    if (contents.damaged) {
        // Recovery: the file becomes the empty list. It is read back once only,
        // so a file that cannot be written or read never loops.
        const bool written = writeFile(write({}, CountForm::Bare));
        contents = readFile();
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
    if (!writeFile(write(entries, form)))
        return Outcome::Failed;
    refreshFromFile(false);
    return Outcome::Done;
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
    // The file gives each text one line; a line break inside a name would shift all lines after
    // it.
    const QString oneLineName = LineBreaking::asBlanks(name);
    const QString oneLineHost = LineBreaking::asBlanks(host);
    // Trimming serves only this test; the text is stored with its outer blanks, whereas update
    // stores it trimmed.
    if (Blanks::trim(oneLineName).isEmpty() || Blanks::trim(oneLineHost).isEmpty())
        return Outcome::Nothing;
    const Contents stored = readFile();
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
    if (!stillMatches(fileCount()))
        return Outcome::Reloaded;
    QList<Entry> entries = m_entries;
    entries[row] = {Blanks::trim(LineBreaking::asBlanks(name)), Blanks::trim(LineBreaking::asBlanks(host))};
    return rewrite(entries, CountForm::Signed);
}

Favorites::Outcome Favorites::remove(int row)
{
    if (row < 0 || row >= count())
        return Outcome::Nothing;
    const std::optional<int> n = fileCount();
    // Only a count that was read as 0 ends here; an empty one goes on to stillMatches.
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
    // The last row has no next one, so moving it down does nothing.
    if (row < 0 || row + 1 >= count())
        return Outcome::Nothing;
    const std::optional<int> n = fileCount();
    if (n && *n < 2)
        return Outcome::Nothing;
    if (!stillMatches(n))
        return Outcome::Reloaded;
    QList<Entry> entries = m_entries;
    entries.swapItemsAt(row, row + 1);
    return rewrite(entries, CountForm::Padded);
}
