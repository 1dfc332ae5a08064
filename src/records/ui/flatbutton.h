#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// The flat grey buttons of the record windows.
QPushButton *makeFlatButton(QWidget *parent, const QString &caption, QRect place);
