// What a link turned into a request asks of the database model above graphics: the login of
// the connection the layout is bound to. The server registers it at start-up; until then a
// request carries empty login values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;

class ILinkRequestLogin {
 public:
  virtual ~ILinkRequestLogin() = default;
  // The user name and password of the database's connection settings. They go into the request
  // text alone: never into a log, an error text or an answer.
  virtual void DatabaseLogin(const TG_Varnik& /*ADatabase*/, std::string& AUserName, std::string& APassword) const {
    AUserName.clear();
    APassword.clear();
  }
};

// A plain name (no folder, drive or "..") in AFolder with AExtension: the file path, else empty.
std::string PlainTargetInFolder(const std::string& AFolder, std::string_view AName, std::string_view AExtension);

}  // namespace varnik
