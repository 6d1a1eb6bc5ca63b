// Standard normal quantile (Acklam's rational approximation, refined by one Halley step) and its inverse.
#include "plotter/probability_scale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor::plot {

namespace {

// Standard normal distribution function through erfc; NormalCdf(0) is 0.5.
double NormalCdf(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

double RationalQuantile(double p) {
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                 1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                 6.680131188771972e+01, -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                 -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                 3.754408661907416e+00};
  constexpr double kLowTail = 0.02425;
  // Below 0.02425 or above 1 - 0.02425, the tail form in q = sqrt(-2 ln p) is used. The upper tail
  // works on 1 - p and flips the sign, since the quantile is odd about p = 0.5.
  if (p < kLowTail || p > 1 - kLowTail) {
    const double q = std::sqrt(-2 * std::log(p < kLowTail ? p : 1 - p));
    const double z = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
                     ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    return p < kLowTail ? z : -z;
  }
  // The central form is a ratio of polynomials in r = (p - 0.5)^2, times q; p = 0.5 gives q = 0
  // and so z = 0.
  const double q = p - 0.5;
  const double r = q * q;
  return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
         (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

}  // namespace

double ProbabilityPosition(double percent) {
  // Clamping to 0.001 .. 99.999 percent keeps p strictly inside (0, 1), so the tail logarithm
  // never sees zero. For example, 50 percent gives p = 0.5.
  const double p = std::clamp(percent, kSmallestPercent, kLargestPercent) / 100;
  double z = RationalQuantile(p);
  // One Halley step brings the approximation (1e-9 relative) to full double precision.
  const double error = NormalCdf(z) - p;
  // u is the error divided by the normal density at z, the Newton step that the Halley denominator
  // then corrects.
  const double u = error * std::sqrt(2 * std::numbers::pi) * std::exp(z * z / 2);
  z -= u / (1 + z * u / 2);
  return z;
}

// This inverts ProbabilityPosition inside the clamped range; position 0 gives 50 percent.
double PercentAtPosition(double position) { return 100 * NormalCdf(position); }

}  // namespace quor::plot
