#pragma once

// The scale of one round gauge: the values it spans, the steps of its ticks and figures, and
// where on the dial it lies. Angles are degrees clockwise from 12 o'clock; a negative sweep runs
// anticlockwise. It knows nothing of sizes or pixels.

#include <vector>

namespace preview {

struct Tick {
    double angle = 0;
    bool major = false;
    // The figure printed at a major tick (the value divided by the scale's figure divisor).
    int figure = 0;

    friend bool operator==(const Tick&, const Tick&) = default;
};

struct Scale {
    int start = 0;
    int end = 0;
    int minorStep = 0;
    int majorStep = 0;
    int figureDivisor = 1;
    double zeroAngle = 0;
    double sweep = 0;

    double angleOf(double value) const;
    // Every tick from start to end, at the minor step; major ones carry their figure.
    std::vector<Tick> ticks() const;

    friend bool operator==(const Scale&, const Scale&) = default;
};

// The angle in [0, 360).
double normalized(double angle);

} // namespace preview
