/*
 * Gives the code a name's first character has in the score files, and strips the characters that
 * would break a line.
 */
#include "records/storedtext.h"

#include "base/linebreaking.h"
#include "base/westerntext.h"

namespace StoredText {

int firstCode(const QString &text)
{
    if (text.isEmpty())
        return -1;
    // Two units are taken so that a surrogate pair reaches the encoder whole.
    return static_cast<unsigned char>(WesternText::encode(text.left(2)).at(0));
}

QString withoutControls(const QString &text)
{
    QString clean = text;
    clean.removeIf(LineBreaking::breaksLine);
    return clean;
}

} // namespace StoredText
