#pragma once

#include "window/configoptions.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The options file: six lines, each ending in CR LF. Keywords are compared
// exactly; the highlight colour is a colour keyword or a colour number.
class ConfigFile
{
public:
    static inline const QString fileName = QStringLiteral("config.dat");

    // The six lines of the given options, as written to the file.
    static QByteArray format(const ConfigOptions &options);
    // The options held in a file's contents, or nothing when the contents
    // are unreadable (fewer than six lines, or a third line that is neither
    // a colour keyword nor a colour number). Lines after the sixth are ignored.
    static std::optional<ConfigOptions> parse(const QByteArray &contents);
    // A colour number as the third line may hold it: optionally signed
    // decimal digits with blanks around them, within 0..16777215.
    static std::optional<ColourNumber> parseColourNumber(const QByteArray &line);

    struct ReadResult {
        ConfigOptions options;
        bool rewritten = false; // the file was unreadable and the defaults were written
        QString problem;        // what failed while doing so; empty when all went well
    };
    // Reads the file. An unreadable file is replaced by the defaults and read
    // again; when the defaults cannot be written or read back, the defaults
    // are used as they are and the problem is reported.
    static ReadResult read(const QString &path = fileName);

    // Replaces the file with the given options. A failed write keeps the old
    // file and returns the reason; success returns an empty text.
    static QString write(const ConfigOptions &options, const QString &path = fileName);

private:
    static std::optional<QByteArray> readContents(const QString &path);
};
