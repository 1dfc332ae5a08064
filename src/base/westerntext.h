#pragma once

#include <QByteArray>
#include <QString>

// The Western single-byte code page (Windows-1252): one byte a character.
// The score files and both connections carry their text in it. Every byte
// decodes to one character and back, the five bytes the code page leaves
// undefined included; a character the code page lacks is encoded as "?".
namespace WesternText {
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
} // namespace WesternText
