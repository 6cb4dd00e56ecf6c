#pragma once
// π, for every formula that needs it, written once.

namespace eng {

constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2 * pi;
// The rounded π and 2π that the load calculator, the linear selector's slew-rate limit and the
// stability page's corner formulas have always used: users compare those figures with earlier
// releases', so they keep these values.
constexpr double piFiveDecimals = 3.14159;
constexpr double twoPiFiveDecimals = 2 * piFiveDecimals;

} // namespace eng
