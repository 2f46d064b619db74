#pragma once

#include "interp/spline.h"

namespace interp {

/// The piecewise cubic that has a given value and slope at every point.
class CubicHermiteSplineInterpolation final : public ISpline {
public:
    /// Takes at least two ascending points. Throws std::runtime_error, and changes nothing, if the
    /// sizes are wrong.
    void SetSamples(const std::vector<double>& points, const std::vector<double>& values,
                    const std::vector<double>& slopes);

    /// The coefficients for SplineInterpolation. Returns true, or throws as SetSamples does.
    static bool BuildHermiteCoefficients(const std::vector<double>& points,
                                         const std::vector<double>& values,
                                         const std::vector<double>& slopes,
                                         std::vector<double>& coefficients);

    bool CanDifferentiate() const override { return m_canDifferentiate; }
    bool CanIntegrate() const override { return m_canIntegrate; }
    double Evaluate(double x) const override { return m_spline.Evaluate(x); }
    double EvaluateWithDerivatives(double x, double* value, double* secondDerivative) const override
    {
        return m_spline.EvaluateWithDerivatives(x, value, secondDerivative);
    }
    double Differentiate(double x) const override { return m_spline.Differentiate(x); }
    double Integrate(double x) const override { return m_spline.Integrate(x); }

private:
    bool m_canDifferentiate = true;
    bool m_canIntegrate = true;
    SplineInterpolation m_spline;
};

} // namespace interp
