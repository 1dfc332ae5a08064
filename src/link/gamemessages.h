#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>

// The form of every message on the game connection: "<", a tag word, for the
// tags with data ":" and the payload, then ">". No payload holds ">", "<", a
// line end or any other control character, so every message built here is
// cut back out whole by the receiver's framing; free text is cleaned of them
// (the characters are dropped). Numbers are written as bare decimal digits;
// a negative number, which no caller has, is written as 0 so that the
// message keeps its form.
namespace GameMessages {

inline constexpr QLatin1String requestGame("<requestgame>");
inline constexpr QLatin1String accept("<accept>");
inline constexpr QLatin1String reject("<reject>");
inline constexpr QLatin1String yourTurn("<yourturn>");
inline constexpr QLatin1String tie("<tie>");
inline constexpr QLatin1String iWin("<iwin>");
inline constexpr QLatin1String youWin("<youwin>");
inline constexpr QLatin1String resetHolds("<resetholds>");
inline constexpr QLatin1String allGray("<allgray>");
inline constexpr QLatin1String allGrey("<allgrey>");
inline constexpr QLatin1String end("<end>");
// Not "disconnect", which would hide QObject::disconnect where it is used.
inline constexpr QLatin1String remoteDisconnect("<disconnect>");
inline constexpr QLatin1String ping("<ping>");
inline constexpr QLatin1String lostFocus("<lostfocus>");
inline constexpr QLatin1String gotFocus("<gotfocus>");
inline constexpr QLatin1String hereMoosyMoosy("<heremoosymoosy>");
inline constexpr QLatin1String gameHistory("<gamehistory>");
inline constexpr QLatin1String resetGameHistory("<resetgamehistory>");
inline constexpr QLatin1String requestMultiHighScore("<requestmultihighscore>");

// The fields of "<cells": the captions of the sender's cells 1 to 18.
inline constexpr int cellFieldCount = 18;
// The field that stands for an empty caption.
inline constexpr QLatin1String nullField("null");
// The highest score "<multiscore" carries: it fits a 16-bit signed integer.
inline constexpr int maxMultiScore = 32767;

// A number as bare decimal digits.
QString digits(qint64 number);
// Free text with every character dropped that could end a message early,
// start another one or break a line: "<", ">" and control characters.
QString cleanText(const QString &text);

// "<dice:" and the five faces, one digit each; a face that is not a single
// digit is written as 0, which the receiver takes as no face.
QString dice(const std::array<int, 5> &faces);
QString cmdroll(int roll);
// "<chkhold" N "check>" or "<chkhold" N "uncheck>".
QString chkhold(int n, bool checked);
// "<cellred:" and a cell number on the receiver's card.
QString cellred(int cell);
// "<cells" and 18 fields, each ":" and a caption, "null" for an empty one; a
// ":" inside a caption would shift the fields that follow and is dropped.
// Missing captions are sent as "null"; captions beyond the eighteenth are
// left out.
QString cells(const QStringList &captions);
// "<grandtotal:" and the caption of the sender's grand total, unchanged.
QString grandtotal(const QString &caption);
QString color(qint64 colour);
QString version(const QString &text);
QString versionunmatch(const QString &text);
// "<multiscore:" name ":" score ">"; the name without ":" as well, the score
// held to 0..32767. Empty when the cleaned name is empty: the receiver needs
// a name, so there is nothing to send.
QString multiscore(const QString &name, int score);

} // namespace GameMessages
