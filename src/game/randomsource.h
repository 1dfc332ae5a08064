#pragma once

#include <QRandomGenerator64>

#include <cmath>

// A uniform source of numbers in [0, 1) that the roll reseeds many times.
class RandomSource
{
public:
    virtual ~RandomSource();
    virtual double next() = 0;
    // Mixes the clock into the state. A reseed never restarts the sequence,
    // so reseeds within one clock reading still give independent draws.
    virtual void reseed() = 0;
};

class ClockRandomSource : public RandomSource
{
public:
    ClockRandomSource();
    double next() override;
    void reseed() override;

private:
    QRandomGenerator64 m_generator;
};

// Int(Rnd * count + 1): a whole number from 1 to count from one draw. The
// result is held to that range even for a source that strays out of [0, 1).
inline int drawWhole(RandomSource &random, int count)
{
    const double scaled = std::floor(random.next() * count + 1);
    if (!(scaled >= 1)) // also catches NaN
        return 1;
    return scaled >= count ? count : int(scaled);
}
