#include "interp/spline.h"

#include "interp/checks.h"

#include <limits>
#include <utility>

namespace interp {

/// One cubic, and a position u measured from its start.
struct SplineInterpolation::Segment {
    double c0, c1, c2, c3, u;

    double Value() const { return ((c3 * u + c2) * u + c1) * u + c0; }
    double FirstDerivative() const { return (2 * u * c2 + c1) + (3 * u * u) * c3; }
    double SecondDerivative() const { return 6 * u * c3 + 2 * c2; }
    double Integral() const
    {
        return c0 * u + c1 * (u * u) / 2 + c2 * (u * u * u) / 3 + c3 * (u * u * u * u) / 4;
    }
};

void SplineInterpolation::SetCoefficients(const std::vector<double>& points,
                                          const std::vector<double>& coefficients)
{
    Require(!points.empty(), kNoPoints);
    Require(!coefficients.empty(), "Coefficients Array Empty!");
    Require(points.size() >= 2, kTooFewPoints);
    Require(coefficients.size() == kCoefficientsPerSegment * (points.size() - 1),
            "Coefficients Array size out of range.");

    // Both copies come first, so that a lack of memory changes nothing either.
    std::vector<double> newPoints = points;
    std::vector<double> newCoefficients = coefficients;
    m_points = std::move(newPoints);
    m_coefficients = std::move(newCoefficients);
    m_pointCount = static_cast<std::int32_t>(m_points.size());
}

double SplineInterpolation::Evaluate(double x) const
{
    return SegmentAt(FindSegment(x), x).Value();
}

double SplineInterpolation::EvaluateWithDerivatives(double x, double* value,
                                                    double* secondDerivative) const
{
    const Segment segment = SegmentAt(FindSegment(x), x);
    *value = segment.Value();
    *secondDerivative = segment.SecondDerivative();
    return segment.FirstDerivative();
}

double SplineInterpolation::Differentiate(double x) const
{
    return SegmentAt(FindSegment(x), x).FirstDerivative();
}

double SplineInterpolation::Integrate(double x) const
{
    const std::size_t last = FindSegment(x);
    double sum = 0;
    for (std::size_t i = 0; i < last; ++i)
        sum += SegmentAt(i, m_points[i + 1]).Integral();
    return sum + SegmentAt(last, x).Integral();
}

// Not std::upper_bound: nothing guarantees that the points are sorted.
std::size_t SplineInterpolation::FindSegment(double x) const
{
    std::int32_t low = 0;
    std::int32_t high = m_pointCount - 1;
    while (low < high - 1) {
        const std::int32_t middle = (low + high) / 2;
        (m_points[middle] > x ? high : low) = middle;
    }
    return low;
}

SplineInterpolation::Segment SplineInterpolation::SegmentAt(std::size_t index, double x) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (m_pointCount == 0)
        return {kNaN, kNaN, kNaN, kNaN, kNaN};
    const double* c = &m_coefficients[kCoefficientsPerSegment * index];
    return {c[0], c[1], c[2], c[3], x - m_points[index]};
}

} // namespace interp
