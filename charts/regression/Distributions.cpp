// The distributions through GSL. GSL's default error handler aborts the process; it is switched
// off once, so an argument outside a function's domain yields NaN instead.
#include "charts/regression/Distributions.h"

#include <gsl/gsl_cdf.h>
#include <gsl/gsl_errno.h>

#include <cmath>
#include <limits>
#include <mutex>

namespace varnik {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void QuietGsl() {
  static std::once_flag once;
  std::call_once(once, [] { gsl_set_error_handler_off(); });
}

bool QuantileDefined(double q, double nu) { return q > 0 && q < 1 && nu >= 1; }

}  // namespace

double NormalDistribution(double x) {
  QuietGsl();
  return std::isnan(x) ? kNaN : gsl_cdf_ugaussian_P(x);
}

double NormalQuantile(double q) {
  QuietGsl();
  return std::isnan(q) ? kNaN : gsl_cdf_ugaussian_Pinv(q);
}

double StudentTDistribution(double t, double nu) {
  QuietGsl();
  return std::isnan(t) || !(nu > 0) ? kNaN : gsl_cdf_tdist_P(t, nu);
}

double StudentTQuantile(double q, double nu) {
  QuietGsl();
  return QuantileDefined(q, nu) ? gsl_cdf_tdist_Pinv(q, nu) : 0;
}

double FDistribution(double x, double nu1, double nu2) {
  QuietGsl();
  if (std::isnan(x) || !(nu1 > 0) || !(nu2 > 0)) return kNaN;
  return gsl_cdf_fdist_P(x, nu1, nu2);
}

double FQuantile(double q, double nu1, double nu2) {
  QuietGsl();
  if (!(q >= 0 && q <= 1) || !(nu1 > 0) || !(nu2 > 0)) return kNaN;
  return gsl_cdf_fdist_Pinv(q, nu1, nu2);
}

double ChiSquareQuantile(double q, double nu) {
  QuietGsl();
  return QuantileDefined(q, nu) ? gsl_cdf_chisq_Pinv(q, nu) : 0;
}

}  // namespace varnik
