/*
 * Turns points, values and slopes into one cubic for each gap between neighbouring points, and
 * hands the coefficients to m_spline, which evaluates them. Neighbouring cubics share the value
 * and slope at their common point, so the curve and its first derivative are continuous.
 */
#include "interp/hermite.h"

#include "interp/checks.h"

namespace interp {

void CubicHermiteSplineInterpolation::SetSamples(const std::vector<double>& points,
                                                 const std::vector<double>& values,
                                                 const std::vector<double>& slopes)
{
    std::vector<double> coefficients;
    BuildHermiteCoefficients(points, values, slopes, coefficients);
    // Comes last, so that a failed check above leaves the earlier curve in place.
    m_spline.SetCoefficients(points, coefficients);
}

bool CubicHermiteSplineInterpolation::BuildHermiteCoefficients(const std::vector<double>& points,
                                                               const std::vector<double>& values,
                                                               const std::vector<double>& slopes,
                                                               std::vector<double>& coefficients)
{
    Require(!points.empty(), kNoPoints);
    Require(!values.empty(), kNoValues);
    Require(!slopes.empty(), kNoPoints); // The slopes have no message of their own.
    Require(points.size() >= 2, kTooFewPoints);
    Require(values.size() == points.size() && slopes.size() == points.size(), kSizesDiffer);

    const std::size_t segments = points.size() - 1;
    coefficients.resize(SplineInterpolation::kCoefficientsPerSegment * segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const double w = points[i + 1] - points[i];
        const double y0 = values[i], y1 = values[i + 1];
        const double d0 = slopes[i], d1 = slopes[i + 1];

        // Four powers in ascending order, of the distance from the segment's left point.
        double* c = &coefficients[SplineInterpolation::kCoefficientsPerSegment * i];
        c[0] = y0;
        c[1] = d0;
        // These two make the cubic reach y1 with slope d1 at distance w: w = 2, y0 = 0, y1 = 4, d0
        // = 0, d1 = 4 give c[2] = 1 and c[3] = 0, the parabola t².
        c[2] = (3 * (y1 - y0) - 2 * d0 * w - d1 * w) / (w * w);
        c[3] = (2 * (y0 - y1) + w * d0 + d1 * w) / (w * w * w);
    }
    return true;
}

} // namespace interp
