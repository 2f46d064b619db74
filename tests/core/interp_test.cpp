/*
 * Checks piecewise cubic curves, set up from raw coefficients, from given slopes or from slopes
 * estimated out of the samples, and the comparison of doubles. The expected numbers can be worked
 * out by hand, and many are exact in binary, so those are compared for equality. Failed set-ups
 * are tried on curves that already work, which shows that the old curve survives.
 */
#include "interp/akima.h"
#include "interp/nearly_equal.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace interp;
using testing::DoubleEq;
using testing::ElementsAre;
using Vector = std::vector<double>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Matches the whole text, so where several arguments are wrong it also fixes which fault is
// reported first.
auto FailsWith(const char* message)
{
    return testing::ThrowsMessage<std::runtime_error>(testing::StrEq(message));
}

TEST(Spline, EvaluatesTheSegmentThatStartsAtAPointAndExtendsTheEnds)
{
    SplineInterpolation spline;
    // Each segment has four coefficients, the constant first, in the distance u from its start: 1
    // + 2u + 3u² + 4u³, then 5 + 6u + 7u² + 8u³. At x = 1 the first would give 10, so the 5 shows
    // that the second applies. At x = 3, u is 2 and the value 5 + 12 + 28 + 64 = 109.
    spline.SetCoefficients({0, 1, 2}, {1, 2, 3, 4, 5, 6, 7, 8});

    const struct {
        // The integral counts from the first point and extends to its left. At -1 it is 0 only
        // because −1 + 1 − 1 + 1 cancels out.
        double x, value, first, second, integral;
    } cases[] = {
        {-1, -2, 8, -18, 0}, {0, 1, 2, 6, 0},           {0.5, 3.25, 8, 18, 0.9375},
        {1, 5, 6, 14, 4},    {2, 26, 44, 62, 49.0 / 3}, {3, 109, 130, 110, 230.0 / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        double value = 0;
        double second = 0;
        EXPECT_EQ(spline.EvaluateWithDerivatives(c.x, &value, &second), c.first);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(spline.Evaluate(c.x), c.value);
        EXPECT_EQ(spline.Differentiate(c.x), c.first);
        EXPECT_DOUBLE_EQ(spline.Integrate(c.x), c.integral);
    }
    EXPECT_TRUE(std::isnan(spline.Evaluate(kNaN)));
}

TEST(Spline, FailedSetUpsNameTheirFaultAndChangeNothing)
{
    const Vector none, one{0}, two{0, 1}, three{0, 1, 2}, four{0, 1, 2, 3}, five{0, 1, 2, 3, 4};
    const auto noPoints = FailsWith("Points Array Empty!");
    const auto noValues = FailsWith("Values Array Empty!");
    const auto tooFew = FailsWith("Points Array Size out of range.");
    const auto sizesDiffer = FailsWith("ArgumentVectorsSameLength");

    SplineInterpolation spline;
    // These coefficients give the line y = x, as do the samples below, so the value 7 at 7 proves
    // the curve unchanged.
    spline.SetCoefficients(two, {0, 1, 0, 0});
    EXPECT_THAT([&] { spline.SetCoefficients(none, none); }, noPoints);
    EXPECT_THAT([&] { spline.SetCoefficients(one, none); }, FailsWith("Coefficients Array Empty!"));
    EXPECT_THAT([&] { spline.SetCoefficients(one, four); }, tooFew);
    EXPECT_THAT([&] { spline.SetCoefficients(three, four); },
                FailsWith("Coefficients Array size out of range."));
    EXPECT_EQ(spline.Evaluate(7), 7);

    CubicHermiteSplineInterpolation hermite;
    hermite.SetSamples(two, two, {1, 1});
    EXPECT_THAT([&] { hermite.SetSamples(two, none, none); }, noValues);
    // Missing slopes are reported with the text for missing points.
    EXPECT_THAT([&] { hermite.SetSamples(two, two, none); }, noPoints);
    EXPECT_THAT([&] { hermite.SetSamples(one, two, two); }, tooFew);
    EXPECT_THAT([&] { hermite.SetSamples(three, three, two); }, sizesDiffer);
    EXPECT_EQ(hermite.Evaluate(7), 7);

    AkimaSplineInterpolation akima;
    akima.SetSamples(five, five);
    EXPECT_THAT([&] { akima.SetSamples(none, none); }, noPoints);
    EXPECT_THAT([&] { akima.SetSamples(five, none); }, noValues);
    // Akima needs five points, where the others make do with two.
    EXPECT_THAT([&] { akima.SetSamples(four, five); }, tooFew);
    EXPECT_THAT([&] { akima.SetSamples(five, four); }, sizesDiffer);
    EXPECT_EQ(akima.Evaluate(7), 7);
}

TEST(Spline, GivesNaNUntilItIsSetUp)
{
    const AkimaSplineInterpolation akima;
    double value = 0;
    double second = 0;
    const double first = akima.EvaluateWithDerivatives(1, &value, &second);
    // Both outputs start at 0, so they pass only if they are overwritten with NaN.
    EXPECT_THAT((Vector{akima.Evaluate(1), akima.Differentiate(1), akima.Integrate(1), first, value,
                        second}),
                testing::Each(testing::IsNan()));
    EXPECT_TRUE(akima.CanDifferentiate() && akima.CanIntegrate());
}

TEST(Hermite, ReproducesACubicOnUnevenPoints)
{
    const auto f = [](double x) { return 2 - x + 3 * x * x - 0.5 * x * x * x; };
    const auto slope = [](double x) { return -1 + 6 * x - 1.5 * x * x; };
    const auto area = [](double x) { return 2 * x - x * x / 2 + x * x * x - x * x * x * x / 8; };

    CubicHermiteSplineInterpolation hermite;
    // A cubic is fixed by its values and slopes at two points, so every piece must equal f. The
    // loop runs from -2 to 4, past both ends, and so covers the extension too.
    hermite.SetSamples({-1, 0.25, 3}, {f(-1), f(0.25), f(3)}, {slope(-1), slope(0.25), slope(3)});
    for (int i = -20; i <= 40; ++i) {
        const double x = i / 10.0;
        EXPECT_NEAR(hermite.Evaluate(x), f(x), 1e-12) << x;
        EXPECT_NEAR(hermite.Differentiate(x), slope(x), 1e-12) << x;
        EXPECT_NEAR(hermite.Integrate(x), area(x) - area(-1), 1e-12) << x;
    }
}

TEST(Akima, EstimatesSlopesFromTheNearestSamples)
{
    // In the second case the secants are 0, 0, 4 and 4, and both Akima weights at x = 2 vanish.
    // The lengths 1 and 3 then weigh the opposite secants: (3·0 + 1·4) / 4 = 1. The two points at
    // each end lack neighbours and follow a parabola: in the last case (3·0 − 1) / 2 = −0.5 and (0
    // + 1) / 2 = 0.5.
    const auto slopesOf = [](const Vector& points, const Vector& values) {
        Vector slopes;
        EXPECT_TRUE(AkimaSplineInterpolation::EstimateAkimaSlopes(points, values, slopes));
        return slopes;
    };
    // A step does not ring.
    EXPECT_THAT(slopesOf({0, 1, 2, 3, 4, 5}, {0, 0, 0, 1, 1, 1}), testing::Each(0));
    // Where two straight runs meet, the shorter neighbouring segment counts for more.
    EXPECT_THAT(slopesOf({0, 1, 2, 5, 6}, {0, 0, 0, 12, 16}), ElementsAre(0, 0, 1, 4, 4));
    // The secants are 0, 1, 3 and 6, so the middle slope is (3·1 + 1·3) / 4.
    EXPECT_THAT(slopesOf({0, 1, 2, 3, 4}, {0, 0, 1, 4, 10}),
                ElementsAre(-0.5, 0.5, DoubleEq(1.5), 4.5, 7.5));
}

TEST(Akima, DifferentiatesAndIntegratesItsCurve)
{
    // The step is 3u² − 2u³ from x = 2 on, between two flat runs.
    AkimaSplineInterpolation akima;
    akima.SetSamples({0, 1, 2, 3, 4, 5}, {0, 0, 0, 1, 1, 1});

    double value = 0;
    double second = 0;
    // With u = 0.25 the slope is 6u − 6u² = 1.5 − 0.375.
    EXPECT_EQ(akima.EvaluateWithDerivatives(2.25, &value, &second), 1.125);
    EXPECT_EQ(value, 0.15625);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(akima.Differentiate(2.25), 1.125);
    EXPECT_EQ(akima.Integrate(2.5), 0.09375);
    // The step adds 1 − 1/2 = 0.5, and the flat run from 3 to 4.5 another 1.5.
    EXPECT_EQ(akima.Integrate(4.5), 2);
}

TEST(NearlyEqual, IsAbsoluteNearZeroAndRelativeElsewhere)
{
    // 1e5 is about 1e-15 of 1e20 and passes, while 2e-16 and 4e-16 lie closer together but differ
    // by half of the larger. Equal infinities need care, since their difference is NaN.
    const struct {
        double a, b;
        bool equal;
    } cases[] = {
        {0, 1e-15, true},      {0, 1.2e-15, false},          {1, 1 + 0x1p-52, true},
        {1, 1 + 2e-15, false}, {1e20, 1e20 + 1e5, true},     {2e-16, 4e-16, false},
        {-1, -1, true},        {kInfinity, kInfinity, true}, {kInfinity, -kInfinity, false},
        {0, kInfinity, false}, {kNaN, kNaN, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(NearlyEqual(c.b, c.a), c.equal) << c.b << " " << c.a;
    }
}

} // namespace
