// The web site's database password of the portal request running on this thread: it never
// travels inside a parameter text, so the graphic's database opening takes it from here.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// While it lives, RequestPasswordOr answers APassword for an empty password on this thread.
class TPortalRequestPasswordScope {
 public:
  explicit TPortalRequestPasswordScope(std::string APassword);
  ~TPortalRequestPasswordScope();
  TPortalRequestPasswordScope(const TPortalRequestPasswordScope&) = delete;
  TPortalRequestPasswordScope& operator=(const TPortalRequestPasswordScope&) = delete;

 private:
  std::string FPrevious;
};

// APassword, or the password of the request running on this thread when APassword is empty.
std::string RequestPasswordOr(std::string_view APassword);

}  // namespace varnik
