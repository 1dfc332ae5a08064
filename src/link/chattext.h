#pragma once

#include <QString>
#include <QStringList>

// The rules of a chat line, from the entry box to the wire and the viewer.
namespace ChatText {

// The entry's text with every carriage return and line feed removed.
QString cleaned(const QString &entry);
// What goes on the chat connection: the cleaned line without leading and
// trailing blanks, nothing added.
QString forSocket(const QString &cleanedLine);
// The sender's echo: "<send> " and the cleaned line, with the blanks at both
// ends of the whole text removed, so the line's leading blanks stay.
QString echo(const QString &cleanedLine);
// The viewer entries for one arrival on the chat connection: "Message: " and
// the text as it came, a very long arrival in several entries.
QStringList received(const QString &arrival);

inline const QString notSent = QStringLiteral("Not sent: the chat connection is not open");

} // namespace ChatText
