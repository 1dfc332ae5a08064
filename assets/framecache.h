#pragma once

#include <QImage>

#include <array>

// The frames of an animation, drawn once when first asked for and kept.
// Frames count from 1; any other number gives a null image.
template <int Count>
class FrameCache
{
public:
    using Draw = QImage (*)(int frame);

    explicit FrameCache(Draw draw)
    {
        for (int n = 1; n <= Count; ++n)
            m_frames[n] = draw(n);
    }

    const QImage &frame(int n) const { return n >= 1 && n <= Count ? m_frames[n] : m_none; }

private:
    std::array<QImage, Count + 1> m_frames; // [0] stays null
    QImage m_none;
};
