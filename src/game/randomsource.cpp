#include "game/randomsource.h"

#include <QDateTime>

#include <random>

RandomSource::~RandomSource() = default;

static quint64 clockReading()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

ClockRandomSource::ClockRandomSource()
    : m_generator(clockReading())
{
}

double ClockRandomSource::next()
{
    return m_generator.generateDouble();
}

void ClockRandomSource::reseed()
{
    // The new seed carries the old state forward, so the same clock reading
    // twice in a row does not bring back the same numbers.
    const quint64 carried = m_generator.generate();
    const quint64 now = clockReading();
    std::seed_seq seeds{quint32(carried), quint32(carried >> 32), quint32(now), quint32(now >> 32)};
    m_generator.seed(seeds);
}
