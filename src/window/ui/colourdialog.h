#pragma once

#include "base/colournumber.h"

#include <QColorDialog>
#include <QObject>
#include <QPointer>

class QWidget;

// The main window's colour picker. It holds one colour, which a pick with OK
// replaces and a cancel leaves as it was. Before anything has set it, it holds
// red.
class ColourDialog : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColourDialog)

public:
    explicit ColourDialog(QObject *parent = nullptr);

    ColourNumber Color() const { return m_color; }
    void setColor(ColourNumber color) { m_color = color; }

    // Shows the picker modally over owner and returns when it closes: true
    // when a colour was picked with OK. A request while the picker is already
    // open returns false at once.
    bool ShowColor(QWidget *owner);

    // The picker while it is shown, else nullptr.
    QColorDialog *picker() const { return m_picker; }

private:
    ColourNumber m_color = Colours::red;
    QPointer<QColorDialog> m_picker;
};
