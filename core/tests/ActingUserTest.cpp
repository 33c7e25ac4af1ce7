// The acting user: the request's login inside its scope, the process user outside, cut to the
// column width, and never shared between threads or left behind when a scope ends.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/util/ActingUser.h"
#include "core/util/UserDesktop.h"

namespace varnik {
namespace {

TEST(ActingUserTest, RequestLoginInsideItsScopeProcessUserOutside) {
  const std::string processUser = GetWindowsUserName();
  ASSERT_FALSE(processUser.empty());
  SetRequestUser("ignored");  // no request runs: nothing is kept
  EXPECT_EQ(ActingUserName(), processUser);
  {
    TActingUserScope request;
    EXPECT_EQ(ActingUserName(), processUser);  // no login known yet
    SetRequestUser("anna.berg");
    EXPECT_EQ(ActingUserName(), "anna.berg");
    {
      TActingUserScope inner;
      EXPECT_EQ(ActingUserName(), processUser);
      SetRequestUser("jörg");
      EXPECT_EQ(ActingUserName(), "jörg");
    }
    EXPECT_EQ(ActingUserName(), "anna.berg");
  }
  EXPECT_EQ(ActingUserName(), processUser);
}

TEST(ActingUserTest, CutToTheColumnWidthInCharacters) {
  TActingUserScope request;
  const std::string longLogin = std::string(48, 'x') + "äöüß";
  SetRequestUser(longLogin);
  EXPECT_EQ(ActingUserName(), std::string(48, 'x') + "äö");
  EXPECT_EQ(ActingUserName(3), "xxx");
  EXPECT_EQ(ActingUserName(100), longLogin);
}

TEST(ActingUserTest, EachThreadSeesOnlyItsOwnRequest) {
  TActingUserScope request;
  SetRequestUser("main.user");
  std::string seenByOther;
  std::string seenInOtherRequest;
  std::thread other([&] {
    seenByOther = ActingUserName();
    TActingUserScope otherRequest;
    SetRequestUser("other.user");
    seenInOtherRequest = ActingUserName();
  });
  other.join();
  EXPECT_EQ(seenByOther, GetWindowsUserName());
  EXPECT_EQ(seenInOtherRequest, "other.user");
  EXPECT_EQ(ActingUserName(), "main.user");
}

}  // namespace
}  // namespace varnik
