/*
 * Places values on a gauge linearly: angleOf maps start..end onto zeroAngle..zeroAngle+sweep, and
 * ticks samples that map at every minor step.
 */
#include "preview/scale.h"

#include <cmath>

namespace preview {

double Scale::angleOf(double value) const
{
    if (end <= start)
        return normalized(zeroAngle);
    // For 0 to 220 km/h from 240° over 240°, the value 110 lands at 360°, normalized to 0°, which
    // is 12 o'clock.
    return normalized(zeroAngle + sweep * (value - start) / (end - start));
}

std::vector<Tick> Scale::ticks() const
{
    std::vector<Tick> ticks;
    if (minorStep <= 0 || majorStep <= 0)
        return ticks;
    for (int value = start; value <= end; value += minorStep) {
        const bool major = (value - start) % majorStep == 0;
        ticks.push_back({angleOf(value), major, major ? value / figureDivisor : 0});
    }
    return ticks;
}

double normalized(double angle)
{
    const double wrapped = std::fmod(angle, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

} // namespace preview
