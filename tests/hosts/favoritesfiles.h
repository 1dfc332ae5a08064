#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// favorites.dat in the current folder, for the tests of the list and the dialog.
namespace FavoritesFiles {

inline const QString fileName = QStringLiteral("favorites.dat");
inline const QByteArray three =
    " 3\r\nAlpha\r\nalpha.example\r\nBeta\r\n10.0.0.2\r\nGamma\r\ngamma.example\r\n";

inline void putFile(const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray fileBytes()
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FavoritesFiles
