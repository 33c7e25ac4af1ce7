// The acting user kept per request on the processing thread, the process user outside requests.
#include "core/util/ActingUser.h"

#include "core/text/Utf8.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// The login slot of the innermost request scope on this thread; null outside requests.
thread_local std::optional<std::string>* tCurrentLogin = nullptr;

}  // namespace

TActingUserScope::TActingUserScope() : FPrevious(tCurrentLogin) { tCurrentLogin = &FLogin; }

TActingUserScope::~TActingUserScope() { tCurrentLogin = FPrevious; }

void SetRequestUser(std::string_view login) {
  if (tCurrentLogin != nullptr) *tCurrentLogin = std::string(login);
}

std::string RequestUserLogin() {
  return tCurrentLogin != nullptr && tCurrentLogin->has_value() ? **tCurrentLogin : std::string();
}

std::string ActingUserName(std::int32_t maxLength) {
  // A request without a login (authentication off, open pages) acts as the service account.
  const bool hasLogin = tCurrentLogin != nullptr && tCurrentLogin->has_value() && !(*tCurrentLogin)->empty();
  const std::string name = hasLogin ? **tCurrentLogin : GetWindowsUserName();
  if (maxLength < 0 || CharLength(name) <= maxLength) return name;
  return CharSubstr(name, 0, maxLength);
}

}  // namespace varnik
