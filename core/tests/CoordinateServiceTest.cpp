// The online coordinate transformation against a service the test starts on loopback: the
// request it sends, the answers it reads and the failures that give NaN and one log line.
#include "core/net/CoordinateService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/tests/HttpTestSupport.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/net/VarnikHTTP.h"

namespace varnik {
namespace {

using httptest::HttpAnswer;
using httptest::TLoopbackHttpServer;
using httptest::TRecordedRequest;

// Stands for "no number was read" in the expected values. NaN compares unequal even to itself, so
// such values have to go through ExpectSameValue.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view kPath = "/grs/rest/geocoding/geometry/transform.json";

// Turns "%7B" into "{" and copies other characters as they are, including '+', which does not
// become a blank.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present: for "%7B" at the end of the text, i + 2 is still inside. A
    // cut-off "%7" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// NaN equals NaN here.
void ExpectSameValue(double actual, double expected, const char* what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual;
  } else {
    EXPECT_DOUBLE_EQ(actual, expected) << what;
  }
}

// Gives each test its own client and an empty log. Client, log hook and base address are
// process-wide, so what SetUp and a test install has to be undone in TearDown.
class CoordinateServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The messages have to be loaded before UnreachableMessage can build its text from them.
    LoadDataFileMessagesOnce(gstr_english);
    CreateVarnikHTTP();
    CoordinateServiceLog().Replace([this](const std::string& message) { FLog.push_back(message); });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, which is destroyed after TearDown; a later log
    // call through it would write into a dead object.
    CoordinateServiceLog().Reset();
    SetCoordinateServiceBaseAddress("");
    FreeVarnikHTTP();
  }

  std::string UnreachableMessage() const { return GetResourceText(8226) + ": " + GetResourceText(10240); }

  httptest::TPrivateSettings FSettings;
  std::vector<std::string> FLog;
};

TEST_F(CoordinateServiceTest, TheRequestCarriesThePointAndTheCodesWithPointDecimals) {
  const LocaleSettings previous = CurrentLocaleSettings();
  LocaleSettings commaDecimals = previous;
  // With these settings a number formatted by locale would turn 3.5 into "3,5" and add an element
  // to the JSON array. Reading by locale would take the point in "356000.1" for a thousand
  // separator.
  commaDecimals.DecimalSeparator = U',';
  commaDecimals.ThousandSeparator = U'.';
  InstallLocaleSettings(commaDecimals);

  TLoopbackHttpServer server([](const TRecordedRequest&) {
    return HttpAnswer(200, "OK", R"({"type":"Feature","geometry":{"type":"Point","coordinates":[356000.1 , 5678000.2]}})",
                      "application/json");
  });
  // Compared as text, so the order of the keys and the lack of blanks are fixed too. The X value
  // comes first in the pair.
  const std::string expectedData =
      R"({"type":"Feature","geometry":{"type":"Point","coordinates":[3.5,51.25]},"crs":{"type":"name",)"
      R"("properties":{"name":"EPSG:4326"}},"properties":{"targetCrs":"EPSG:25832"}})";
  // A base address with or without a final slash must lead to the same path, without a doubled
  // slash.
  for (const std::string& base : {server.BaseURL(), server.BaseURL() + "/"}) {
    SCOPED_TRACE(base);
    SetCoordinateServiceBaseAddress(base);
    double x = 0, y = 0;
    TransformCoordinatesOnline(4326, 25832, 3.5, 51.25, x, y);
    EXPECT_DOUBLE_EQ(x, 356000.1);
    EXPECT_DOUBLE_EQ(y, 5678000.2);
    const std::string target = server.Requests().back().Target();
    const std::string prefix = std::string(kPath) + "?data=";
    ASSERT_TRUE(target.starts_with(prefix)) << target;
    const std::string data = target.substr(prefix.size());
    // Looks at the text before decoding, because PercentDecode passes a bare brace or quote
    // through and the comparison below would not notice it.
    EXPECT_EQ(data.find_first_of("{}\",:[] "), std::string::npos) << "encoded as a query value";
    EXPECT_EQ(PercentDecode(data), expectedData);
  }
  EXPECT_TRUE(FLog.empty());
  InstallLocaleSettings(previous);
}

// The values are the text between the first '[' and its ']', split at the comma, with blanks
// removed. Each half is read on its own: "[1.5]" gives X 1.5 and Y NaN, "[ , 7]" the reverse.
// Without a closing bracket both are NaN.
TEST_F(CoordinateServiceTest, TheFirstBracketedPairOfTheAnswerGivesTheValues) {
  struct TCase {
    int Status;
    std::string Body;
    double X;
    double Y;
    bool Logged;
  };
  // Unreadable text gives NaN without a log line, even under status 404. Only the empty body is
  // logged, although its status is 200.
  const std::vector<TCase> cases = {
      {200, "[356000.1 , 5678000.2]", 356000.1, 5678000.2, false},
      {200, R"({"coordinates":[ 1.5 ,-2 ], "bbox":[9,9]})", 1.5, -2, false},
      {200, "[-0.25,1e3]", -0.25, 1000, false},
      {200, "[1.5]", 1.5, kNaN, false},
      {200, "[ , 7]", kNaN, 7, false},
      {200, "[a,b]", kNaN, kNaN, false},
      {200, "keine Klammern, kein Punkt", kNaN, kNaN, false},
      {200, "[1,2", kNaN, kNaN, false},
      {404, "Nicht gefunden: Straße", kNaN, kNaN, false},
      {200, "", kNaN, kNaN, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Body);
    FLog.clear();
    TLoopbackHttpServer server([&](const TRecordedRequest&) { return HttpAnswer(c.Status, "Antwort", c.Body); });
    SetCoordinateServiceBaseAddress(server.BaseURL());
    double x = 0, y = 0;
    TransformCoordinatesOnline(31467, 4326, 3500000, 5600000, x, y);
    ExpectSameValue(x, c.X, "X");
    ExpectSameValue(y, c.Y, "Y");
    // Comparing the whole list checks the number of lines as well as their text.
    EXPECT_EQ(FLog, c.Logged ? std::vector<std::string>{UnreachableMessage()} : std::vector<std::string>{});
  }
}

TEST_F(CoordinateServiceTest, AFailureGivesNaNAndOneLogLineAndNeverRaises) {
  // Returning no answer leaves the client waiting, so this case ends only through the client's own
  // timeout.
  TLoopbackHttpServer silent([](const TRecordedRequest&) { return std::nullopt; });
  const std::string refused = "http://127.0.0.1:" + std::to_string(httptest::UnusedLoopbackPort());
  struct TCase {
    const char* Name;
    std::string BaseAddress;
    bool WithClient;
  };
  const std::vector<TCase> cases = {
      {"connection refused", refused, true},
      {"no answer within the timeout", silent.BaseURL(), true},
      {"no service configured", "", true},
      {"no process-wide client", refused, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FLog.clear();
    if (c.WithClient) {
      // Made anew in each pass, so the options set below start from a fresh client.
      CreateVarnikHTTP();
      THTTPClientOptions options;
      // Without a short limit the silent server would hold the test for the client's default
      // timeout.
      options.TotalTimeout = std::chrono::milliseconds(300);
      VarnikHTTP()->SetOptions(options);
    } else {
      FreeVarnikHTTP();
    }
    SetCoordinateServiceBaseAddress(c.BaseAddress);
    double x = 0, y = 0;
    EXPECT_NO_THROW(TransformCoordinatesOnline(4326, 25832, 3.5, 51.25, x, y));
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
    // All four causes give the same single line, so the log does not tell them apart.
    EXPECT_EQ(FLog, std::vector<std::string>{UnreachableMessage()});
  }
}

TEST_F(CoordinateServiceTest, WithoutALogHookOrWithAFailingOneNothingIsRaised) {
  // The empty address leads to the failure path, and so to the log hook, without any network
  // access.
  SetCoordinateServiceBaseAddress("");
  for (const TCoordinateServiceLog& log :
       {TCoordinateServiceLog(), TCoordinateServiceLog([](const std::string&) { throw std::runtime_error("voll"); })}) {
    // Replaces the recording hook from SetUp, first with a default-constructed one and then with
    // one that throws. Neither may keep the two NaN results from reaching the caller.
    CoordinateServiceLog().Replace(log);
    double x = 0, y = 0;
    EXPECT_NO_THROW(TransformCoordinatesOnline(4326, 25832, 3.5, 51.25, x, y));
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
  }
}

}  // namespace
}  // namespace varnik
