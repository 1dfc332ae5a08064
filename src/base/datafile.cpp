#include "base/datafile.h"

#include <QSaveFile>

namespace DataFile {

bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(fileName);
    // Unbuffered, so a short write shows at once: with a buffer, commit()
    // flushes, can miss the refused write and rename a cut file over the old one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace DataFile
