#pragma once

#include <QString>

// Blanks are spaces only: tabs and other white space are not trimmed.
namespace Blanks {
// Leading and trailing blanks removed.
inline QString trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}
} // namespace Blanks
