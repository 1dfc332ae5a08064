#pragma once

#include <QtGlobal>

// The hidden gestures that call the elk: the third double-click on the
// peer's grand-total cell starts it here, and every fifth double-click on the
// caption label asks for it on the other machine. Both counts go on across
// games and connections; only their own threshold resets them.
class ElkGestures
{
public:
    static constexpr int elkCell = 38;
    static constexpr int elkClicks = 3;
    static constexpr int captionClicks = 5;

    qint16 elkClickCount() const { return m_elkClickCount; }
    qint16 captionClickCount() const { return m_captionClickCount; }

    // A double-click on a cell; true when it starts the elk.
    bool cellDoubleClicked(int index);
    // A double-click on the caption label; true on every fifth, when the
    // peer is to be asked for the elk (only over a connected game link).
    bool captionDoubleClicked();

private:
    qint16 m_elkClickCount = 0;
    qint16 m_captionClickCount = 0;
};
