/*
 * Builds the text of the outgoing messages that carry data. Most builders pass a payload to
 * tagged, which adds the brackets and the colon but checks nothing, so the payload has to be
 * cleaned or limited before it gets there. cells and chkhold assemble their text themselves.
 */
#include "link/gamemessages.h"

#include "base/linebreaking.h"

#include <algorithm>

namespace GameMessages {

namespace {

bool breaksMessage(QChar c)
{
    return c == u'<' || c == u'>' || LineBreaking::breaksLine(c);
}

QString withoutColons(const QString &text)
{
    QString clean = cleanText(text);
    clean.remove(u':');
    return clean;
}

QString tagged(QLatin1String tag, const QString &payload)
{
    return QString(u'<') + tag + u':' + payload + u'>';
}

} // namespace

QString digits(qint64 number)
{
    return QString::number(std::max<qint64>(number, 0));
}

QString cleanText(const QString &text)
{
    QString clean = text;
    clean.removeIf(breaksMessage);
    return clean;
}

QString dice(const std::array<int, 5> &faces)
{
    QString payload;
    // One character per face keeps the positions fixed: the faces 3, 12, -1, 6, 0 give
    // "<dice:30060>".
    for (int face : faces)
        payload += QChar(u'0' + (face >= 0 && face <= 9 ? face : 0));
    return tagged(QLatin1String("dice"), payload);
}

QString cmdroll(int roll)
{
    return tagged(QLatin1String("cmdroll"), digits(roll));
}

QString chkhold(int n, bool checked)
{
    // The number follows the tag word without a colon, so tagged does not fit: 3 and true give
    // "<chkhold3check>".
    return QString(QLatin1String("<chkhold")) + digits(n)
        + (checked ? QLatin1String("check>") : QLatin1String("uncheck>"));
}

QString cellred(int cell)
{
    return tagged(QLatin1String("cellred"), digits(cell));
}

QString cells(const QStringList &captions)
{
    QString text = QStringLiteral("<cells");
    for (int k = 0; k < cellFieldCount; ++k) {
        // Emptiness is tested after cleaning, so a caption of just ":" also goes out as "null" and
        // no field is left blank.
        const QString field = k < captions.size() ? withoutColons(captions.at(k)) : QString();
        text += u':' + (field.isEmpty() ? QString(nullField) : field);
    }
    return text + u'>';
}

QString grandtotal(const QString &caption)
{
    return tagged(QLatin1String("grandtotal"), cleanText(caption));
}

QString color(qint64 colour)
{
    return tagged(QLatin1String("color"), digits(colour));
}

QString version(const QString &text)
{
    return tagged(QLatin1String("version"), cleanText(text));
}

QString versionunmatch(const QString &text)
{
    return tagged(QLatin1String("versionunmatch"), cleanText(text));
}

QString multiscore(const QString &name, int score)
{
    const QString clean = withoutColons(name);
    if (clean.isEmpty())
        return QString();
    // min holds the top and digits the bottom: 40000 is sent as 32767 and -5 as 0.
    return tagged(QLatin1String("multiscore"), clean + u':' + digits(std::min(score, maxMultiScore)));
}

} // namespace GameMessages
