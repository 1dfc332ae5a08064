#pragma once

class QString;
class QWidget;

// The program's word that something the user asked for did not happen: a
// message box titled "Tumbo" with a warning sign, the text shown as written
// (never as markup) and an OK button. Shown modally over owner, or over no
// window; returns once it has been answered or its owner has gone.
void showWarning(QWidget *owner, const QString &text);
