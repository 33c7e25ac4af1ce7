// What the graphics' portal output asks of the server: the request's database, the HTML builder
// and the master template, registered at start-up; and the web site's password of the request
// running on this thread, which never travels inside a parameter text.
#pragma once

#include <string>

namespace varnik {

// Fills the portal output's slot (graphics/document/PortalServices.h); at start-up.
void RegisterPortalServerServices();

// While it lives, a database the graphic opens with an empty password takes APassword: the
// password of the web site whose request this thread runs.
class TPortalRequestPasswordScope {
 public:
  explicit TPortalRequestPasswordScope(std::string APassword);
  ~TPortalRequestPasswordScope();
  TPortalRequestPasswordScope(const TPortalRequestPasswordScope&) = delete;
  TPortalRequestPasswordScope& operator=(const TPortalRequestPasswordScope&) = delete;

 private:
  std::string FPrevious;
};

}  // namespace varnik
