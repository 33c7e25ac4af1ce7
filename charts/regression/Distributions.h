// The probability distributions of the regression statistics: normal, Student t, F and
// chi-square with their quantiles.
#pragma once

namespace varnik {

// Φ and Φ⁻¹ of the standard normal distribution.
double NormalDistribution(double x);
double NormalQuantile(double q);
// T(t; ν) and T⁻¹(q; ν); the quantile is 0 for q outside (0, 1) or ν below 1.
double StudentTDistribution(double t, double nu);
double StudentTQuantile(double q, double nu);
// F(x; ν₁, ν₂) and F⁻¹(q; ν₁, ν₂); NaN where they are not defined.
double FDistribution(double x, double nu1, double nu2);
double FQuantile(double q, double nu1, double nu2);
// χ²⁻¹(q; ν); 0 for q outside (0, 1) or ν below 1.
double ChiSquareQuantile(double q, double nu);

}  // namespace varnik
