#pragma once

#include "game/randomsource.h"

#include <QList>

#include <cmath>

// Hands out the values it is given, one per draw, then its fallback; counts
// the draws.
class ScriptedDraws : public RandomSource
{
public:
    explicit ScriptedDraws(double fallback = 0.5)
        : fallback(fallback)
    {
    }

    // The draw that Int(Rnd * count + 1) turns into whole.
    static double drawFor(int whole, int count) { return (whole - 0.5) / count; }

    double next() override
    {
        ++draws;
        return values.isEmpty() ? fallback : values.takeFirst();
    }
    void reseed() override { ++reseeds; }

    QList<double> values;
    double fallback;
    int draws = 0;
    int reseeds = 0;
};

inline const double justBelowOne = std::nextafter(1.0, 0.0);
