#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The program's data files are always rewritten whole. The new contents go to
// a file of their own and replace the old file only once they are complete,
// so a failed write (a full disk, a folder that cannot be written) leaves the
// old file as it was.
namespace DataFile {
// Far more than any sound data file holds; a huge file is not read into
// memory beyond this.
inline constexpr qint64 readLimit = 1 << 20;

enum class Status {
    Read,       // the bytes are the file's first bytes, up to the limit (see Longer)
    Missing,    // there is no such file
    Unreadable, // it exists, but opening or reading it failed
};

struct Contents {
    Status status = Status::Missing;
    QByteArray bytes;
    QString errorText; // why it could not be read
};

// What read makes of a file longer than the limit.
enum class Longer {
    Cut,        // its first `limit` bytes are read
    Unreadable, // it counts as a file that cannot be read: nothing of it is used
};

// The first `limit` bytes of the file in the current folder.
Contents read(const QString &fileName, qint64 limit = readLimit, Longer longer = Longer::Cut);

// Writes bytes to a new file beside the old one and renames it over the old
// one once every byte is written and synced to the disk: the file is then
// either whole or as it was. The new file takes the old one's mode bits (a
// new file gets read and write for all, less the user's mask); a file that is
// a link is replaced where the link leads, so the link stays. A file that
// may not be written is not replaced. Returns false when the file was not
// replaced; errorText then says why.
bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr);

// The new file of a save is named after the file, this mark and six letters
// or digits. No user names a file so; the start-up sweep looks for it.
inline constexpr char saveMark[] = ".tumbo-save-";
inline constexpr int saveMarkLetters = 6;
// A marked file younger than this may be the save of another copy of the
// program, running in the same folder right now.
inline constexpr qint64 leftoverAgeSeconds = 60;

// Whether entryName is what a replace of fileName leaves behind when the
// program is killed before the new file takes the old one's place.
bool isLeftoverOf(const QString &entryName, const QString &fileName);
// Removes from the current folder the regular files left behind by
// interrupted replaces of these files, once they are a minute old.
void removeLeftovers(const QStringList &fileNames);

// The lines of a file's bytes or text, for the files whose lines may end in
// CR LF, a lone CR or a lone LF: a last line without an ending still counts,
// and an ending at the very end starts no further line. At most `most` lines
// are cut; a negative `most` cuts them all.
template <class Text>
QList<Text> splitLines(const Text &text, qsizetype most = -1)
{
    QList<Text> lines;
    qsizetype start = 0;
    while ((most < 0 || lines.size() < most) && start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != '\r' && text.at(end) != '\n')
            ++end;
        lines.append(text.mid(start, end - start));
        if (end + 1 < text.size() && text.at(end) == '\r' && text.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}
} // namespace DataFile
