#pragma once

#include <QString>

// The program's fixed texts about itself.
namespace AppInfo {
inline const QString caption = QStringLiteral("Tumbo Version 2");
// the version exchanged with the peer
inline const QString version = QStringLiteral("Tumbo Version 2.0");
inline const QString credit = QStringLiteral("by the Tumbo team, 2026");
inline const QString welcome = QStringLiteral("Welcome to Tumbo 2");
} // namespace AppInfo
