#pragma once

#include "interp/hermite.h"

namespace interp {

/// The Hermite curve whose slopes are estimated by Akima's rule. Each slope depends on the nearest
/// samples alone, so a step in the data does not make the whole curve ring.
class AkimaSplineInterpolation final : public ISpline {
public:
    /// Takes at least five ascending points. Throws std::runtime_error, and changes nothing, if the
    /// sizes are wrong.
    void SetSamples(const std::vector<double>& points, const std::vector<double>& values);

    /// One slope for each point. Returns true, or throws as SetSamples does.
    static bool EstimateAkimaSlopes(const std::vector<double>& points,
                                    const std::vector<double>& values, std::vector<double>& slopes);

    /// The slope at point k of the parabola through the samples a, b and c.
    static double ThreePointSlope(const std::vector<double>& points,
                                  const std::vector<double>& values, std::int32_t k, std::int32_t a,
                                  std::int32_t b, std::int32_t c);

    bool CanDifferentiate() const override { return m_canDifferentiate; }
    bool CanIntegrate() const override { return m_canIntegrate; }
    double Evaluate(double x) const override { return m_hermite.Evaluate(x); }
    double EvaluateWithDerivatives(double x, double* value, double* secondDerivative) const override
    {
        return m_hermite.EvaluateWithDerivatives(x, value, secondDerivative);
    }
    double Differentiate(double x) const override { return m_hermite.Differentiate(x); }
    double Integrate(double x) const override { return m_hermite.Integrate(x); }

private:
    bool m_canDifferentiate = true;
    bool m_canIntegrate = true;
    CubicHermiteSplineInterpolation m_hermite;
};

} // namespace interp
