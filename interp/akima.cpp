/*
 * Estimates a slope at every sample and hands points, values and slopes to the Hermite curve,
 * which does the evaluating. Inner slopes blend the two adjacent secants. The two points at either
 * end lack the neighbours for that, and take the slope of a parabola through the three outermost
 * samples.
 */
#include "interp/akima.h"

#include "interp/checks.h"
#include "interp/nearly_equal.h"

#include <cmath>

namespace interp {

void AkimaSplineInterpolation::SetSamples(const std::vector<double>& points,
                                          const std::vector<double>& values)
{
    std::vector<double> slopes;
    // Fills a local first, so a throw here leaves the earlier curve in m_hermite.
    EstimateAkimaSlopes(points, values, slopes);
    m_hermite.SetSamples(points, values, slopes);
}

bool AkimaSplineInterpolation::EstimateAkimaSlopes(const std::vector<double>& points,
                                                   const std::vector<double>& values,
                                                   std::vector<double>& slopes)
{
    Require(!points.empty(), kNoPoints);
    Require(!values.empty(), kNoValues);
    // Five is the least that gives one point, index 2, two secants on either side.
    Require(points.size() >= 5, kTooFewPoints);
    Require(values.size() == points.size(), kSizesDiffer);

    const auto n = static_cast<std::int32_t>(points.size());
    const std::vector<double>& x = points;

    std::vector<double> secant(n - 1);
    // Points must ascend strictly, since two equal neighbours make this divisor zero.
    for (std::int32_t i = 0; i < n - 1; ++i)
        secant[i] = (values[i + 1] - values[i]) / (x[i + 1] - x[i]);

    std::vector<double> weight(n - 1);
    for (std::int32_t i = 1; i < n - 1; ++i)
        weight[i] = std::abs(secant[i] - secant[i - 1]);

    slopes.resize(n);
    for (std::int32_t i = 2; i < n - 2; ++i) {
        if (NearlyEqual(weight[i - 1], 0) && NearlyEqual(weight[i + 1], 0)) {
            // Straight on both sides: the weights say nothing, so take the parabola's slope.
            slopes[i] = ((x[i] - x[i - 1]) * secant[i] + (x[i + 1] - x[i]) * secant[i - 1]) /
                        (x[i + 1] - x[i - 1]);
        } else {
            // The bend on one side weighs the secant of the other, so the straighter side wins:
            // secants 0, 0, 2, 3 give weights 0 and 1, and the slope (2 × 0 + 0 × 1) / 1 = 0.
            slopes[i] = (secant[i] * weight[i - 1] + secant[i - 1] * weight[i + 1]) /
                        (weight[i + 1] + weight[i - 1]);
        }
    }
    for (const std::int32_t k : {0, 1})
        slopes[k] = ThreePointSlope(points, values, k, 0, 1, 2);
    for (const std::int32_t k : {n - 2, n - 1})
        slopes[k] = ThreePointSlope(points, values, k, n - 3, n - 2, n - 1);
    return true;
}

double AkimaSplineInterpolation::ThreePointSlope(const std::vector<double>& points,
                                                 const std::vector<double>& values, std::int32_t k,
                                                 std::int32_t a, std::int32_t b, std::int32_t c)
{
    const double t = points[k] - points[a];
    const double t1 = points[b] - points[a];
    const double t2 = points[c] - points[a];
    const double p = values[b] - values[a];
    const double q = values[c] - values[a];

    // With t measured from a, samples 0, 1, 4 at 0, 1, 2 give quadratic 1 and linear 0, hence
    // slope 2 at b.
    const double quadratic = (q - (t2 / t1) * p) / (t2 * t2 - t2 * t1);
    const double linear = (p - quadratic * t1 * t1) / t1;
    return t * (quadratic + quadratic) + linear;
}

} // namespace interp
