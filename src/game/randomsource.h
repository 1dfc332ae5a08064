#pragma once

#include <QRandomGenerator64>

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
