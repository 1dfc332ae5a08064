#pragma once

#include "base/colournumber.h"

#include <QObject>
#include <array>

// The five hold buttons as values: each one's value is the hold state itself
// (checked keeps the die). Setting a value that differs runs the button's
// Click at once, nested in the caller, whoever makes the change; setting the
// value it already has runs nothing. All five are enabled together.
class Holds : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Holds)

public:
    static constexpr int count = 5;

    explicit Holds(QObject *parent = nullptr);

    static constexpr bool isValid(int n) { return n >= 1 && n <= count; }

    bool value(int n) const;
    void setValue(int n, bool checked);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    ColourNumber backColour(int n) const;
    void setBackColour(int n, ColourNumber colour);

signals:
    // The Click of hold n: emitted synchronously on every change of its value.
    void clicked(int n);
    // Value, colour or enabled state changed; the buttons repaint.
    void changed();

private:
    struct Hold {
        bool checked = false;
        ColourNumber backColour = Colours::plainButton;
    };
    std::array<Hold, count + 1> m_holds; // [0] unused
    bool m_enabled = false;
};
