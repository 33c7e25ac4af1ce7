// The request's password beside its parameter text, kept per thread: one request runs on one
// thread from its graphic's preparation to its recorded page.
#include "database/model/PortalRequestPassword.h"

#include <utility>

namespace varnik {

namespace {

thread_local std::string tRequestPassword;

}  // namespace

TPortalRequestPasswordScope::TPortalRequestPasswordScope(std::string APassword)
    : FPrevious(std::exchange(tRequestPassword, std::move(APassword))) {}

TPortalRequestPasswordScope::~TPortalRequestPasswordScope() { tRequestPassword = std::move(FPrevious); }

std::string RequestPasswordOr(std::string_view APassword) {
  return APassword.empty() ? tRequestPassword : std::string(APassword);
}

}  // namespace varnik
