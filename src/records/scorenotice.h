#pragma once

#include "records/textlines.h"

#include <QString>

// What the user is told when a score that qualified, and for which a name
// was asked, could not be stored in its table's file.
namespace ScoreNotice {
QString notStored(const QString &fileName, qint16 total, const TextLines::NotWritten &why);
} // namespace ScoreNotice
