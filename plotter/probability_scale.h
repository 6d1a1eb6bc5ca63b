// The normal-probability scale of exceedance plots: a probability sits at its standard normal quantile, so
// that a normally distributed sample plots as a straight line.
#pragma once

#include <array>

namespace quor::plot {

// Exceedance probabilities (percent) that carry a tick and a label.
inline constexpr std::array<double, 15> kProbabilityTicks{0.01, 0.1, 1,  5,  10, 20,   30,   50,
                                                          70,   80,  90, 95, 99, 99.9, 99.99};

// Probabilities are held inside these bounds so that 0 and 100 percent stay on the axis.
inline constexpr double kSmallestPercent = 0.001;
inline constexpr double kLargestPercent = 99.999;

// Axis position of an exceedance probability in percent (0.01 .. 99.99): the standard normal quantile.
double ProbabilityPosition(double percent);
// The exceedance probability in percent at an axis position.
double PercentAtPosition(double position);

}  // namespace quor::plot
