// Piecewise cubics. All arithmetic is in double precision, and the order of its operations is
// deliberate: another order rounds differently, and can change a table that goes to a television.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace interp {

/// A curve through sample points, extended beyond them by its first and last segment. A curve that
/// was never set up yields NaN. Any number of threads may evaluate one at the same time.
class ISpline {
public:
    virtual bool CanDifferentiate() const = 0;
    virtual bool CanIntegrate() const = 0;
    virtual double Evaluate(double x) const = 0;
    /// Returns the first derivative.
    virtual double EvaluateWithDerivatives(double x, double* value,
                                           double* secondDerivative) const = 0;
    virtual double Differentiate(double x) const = 0;
    /// The integral from the first sample point to x.
    virtual double Integrate(double x) const = 0;

protected:
    ~ISpline() = default;
};

/// Evaluates given cubics. From point k on, the curve is c0 + c1·u + c2·u² + c3·u³ with
/// u = x − points[k] and c0 at coefficients[4k].
class SplineInterpolation final : public ISpline {
public:
    static constexpr std::size_t kCoefficientsPerSegment = 4;

    /// Takes at least two ascending points. Throws std::runtime_error, and changes nothing, if the
    /// sizes are wrong.
    void SetCoefficients(const std::vector<double>& points,
                         const std::vector<double>& coefficients);

    bool CanDifferentiate() const override { return m_canDifferentiate; }
    bool CanIntegrate() const override { return m_canIntegrate; }
    double Evaluate(double x) const override;
    double EvaluateWithDerivatives(double x, double* value,
                                   double* secondDerivative) const override;
    double Differentiate(double x) const override;
    double Integrate(double x) const override;

private:
    struct Segment;
    std::size_t FindSegment(double x) const;
    Segment SegmentAt(std::size_t index, double x) const;

    bool m_canDifferentiate = true;
    bool m_canIntegrate = true;
    std::vector<double> m_points;
    std::vector<double> m_coefficients;
    std::int32_t m_pointCount = 0;
};

} // namespace interp
