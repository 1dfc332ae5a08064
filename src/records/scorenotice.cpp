/*
 * Words the warning for an unstored score, by whether its file was unreadable or unwritable.
 */
#include "records/scorenotice.h"

namespace ScoreNotice {

QString notStored(const QString &fileName, qint16 total, const TextLines::NotWritten &why)
{
    // Carries its own leading space, so an empty reason leaves no gap or empty brackets.
    const QString reason = why.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why.reason);
    if (why.unreadable)
        return QStringLiteral("Your score of %1 cannot be stored while %2 cannot be read%3; the file is left as it is")
            .arg(total)
            .arg(fileName, reason);
    return QStringLiteral("Your score of %1 could not be stored: %2 could not be written%3")
        .arg(total)
        .arg(fileName, reason);
}

} // namespace ScoreNotice
