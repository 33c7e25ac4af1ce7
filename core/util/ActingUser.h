// The acting user: whose name the system records as data (edit stamps, history entries). It is
// the login of the running request, or the process user when no request runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

// The widest user column the name is written to ("MESEDITUSR", text 50).
inline constexpr std::int32_t kActingUserNameWidth = 50;

// The login of the request running on this thread when one has set it, else the process user;
// cut to maxLength characters.
std::string ActingUserName(std::int32_t maxLength = kActingUserNameWidth);

// Opened by the request worker for one request, on the thread that processes it, beside the
// command log's scope. Until SetRequestUser the request acts as the process user.
class TActingUserScope {
 public:
  TActingUserScope();
  // Gives the thread its previous state back; must end on the thread that opened it.
  ~TActingUserScope();
  TActingUserScope(const TActingUserScope&) = delete;
  TActingUserScope& operator=(const TActingUserScope&) = delete;

 private:
  std::optional<std::string> FLogin;
  std::optional<std::string>* FPrevious;
};

// The login of the running request only, never the process user: empty outside a request or
// before the request set one. Rights are checked against it.
std::string RequestUserLogin();

// The login of the request of the innermost scope on this thread; nothing without a scope, so a
// check made before or outside the request never leaks a login into the thread.
void SetRequestUser(std::string_view login);

}  // namespace varnik
