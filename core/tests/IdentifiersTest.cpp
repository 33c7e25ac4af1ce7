// GUID texts, typed IDs, time-stamp IDs, versions and the small codes.
#include "core/text/Identifiers.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace varnik {
namespace {

// Pins the text helpers for IDs, versions, colours and other short codes, mostly through tables of
// inputs with their expected results. The rows don't depend on each other, and a failure prints
// the input to show which row broke. Where a function answers through a reference, the variable
// often starts with a value that the row does not expect, which proves that it was written. The
// generated IDs have no fixed result, so their form is checked and a set shows that no two are
// equal.
TEST(IdentifiersTest, NewGUIDStringIsRandomVersion4InBraces) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string guid = NewGUIDString();
    // 32 hex digits, 4 hyphens and 2 braces. ASSERT, because the fixed positions below need the
    // full length.
    ASSERT_EQ(guid.size(), 38u);
    EXPECT_TRUE(IsGUIDText(guid)) << guid;
    EXPECT_EQ(guid.find_first_of("abcdef"), std::string::npos) << guid;
    // The version digit opens the third group: one brace, 8 digits, a hyphen, 4 digits and a
    // hyphen come before it, which makes index 15.
    EXPECT_EQ(guid[15], '4') << guid;
    // The variant digit opens the fourth group at index 20. Its two top bits are 10, which leaves
    // 8, 9, A and B.
    EXPECT_NE(std::string("89AB").find(guid[20]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(IdentifiersTest, IsGUIDText) {
  struct Case {
    const char* Text;
    bool Expected;
  };
  // Braces must come as a pair or not at all, either letter case is accepted, blanks are not
  // trimmed, and a hyphen in the wrong place or a digit beyond F fails.
  const Case cases[] = {
      {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {"{0f8fad5b-d9cb-469f-a165-70867728950e}", true},
      {"{0F8FAD5B-D9CB-469F-A165-70867728950E", false},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E}", false},
      {" {0F8FAD5B-D9CB-469F-A165-70867728950E}", false},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E ", false},
      {"0F8FAD5BD-9CB-469F-A165-70867728950E", false},
      {"0F8FAD5G-D9CB-469F-A165-70867728950E", false},
      {"(0F8FAD5B-D9CB-469F-A165-70867728950E)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGUIDText(c.Text), c.Expected) << c.Text;
}

TEST(IdentifiersTest, TypedIDPartsRoundTrip) {
  const std::string id = BuildTypedID("ABC123", 7, "SMPX", 1);
  // Six characters of project ID, the number padded to four digits, the type cut to three
  // characters ("SMPX" gives "SMP") and the last number padded to three.
  EXPECT_EQ(id, "ABC1230007SMP001");
  EXPECT_EQ(GetIDTypeCode(id), "SMP");
  EXPECT_EQ(GetIDNumber(id), 7);
  std::string prefix;
  std::int32_t number = -5;
  EXPECT_TRUE(SplitPrefixAndNumber(id, prefix, number));
  EXPECT_EQ(prefix, "ABC123");
  EXPECT_EQ(number, 7);
  // Characters, not bytes: an umlaut in the project ID keeps the later parts in place.
  const std::string umlaut = BuildTypedID("ÄBÖ12Ü", 42, "Bö", 12);
  EXPECT_EQ(umlaut, "ÄBÖ12Ü0042Bö012");
  // A type of two characters is not padded, so reading three characters from the same place also
  // takes the first 0 of "012".
  EXPECT_EQ(GetIDTypeCode(umlaut), "Bö0");
  EXPECT_EQ(GetIDNumber(umlaut), 42);
}

TEST(IdentifiersTest, GetIDNumberAndTypeCodeOfShortOrBadIDs) {
  struct Case {
    const char* ID;
    std::int32_t Number;
    const char* TypeCode;
  };
  // The number is read from characters 7 to 10 and the type from the up to three that follow. -1
  // stands for no usable number, as with a text that is too short, a zero or "0.75".
  const Case cases[] = {
      {"ABC", -1, ""},
      {"ABC123", -1, ""},
      {"ABC1230000SMP001", -1, "SMP"},  // number 0 is no number
      {"ABC1230.75SMP001", -1, "SMP"},
      {"ABC1231234", 1234, ""},
      {"ABC1230012SM", 12, "SM"},
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetIDNumber(c.ID), c.Number) << c.ID;
    EXPECT_EQ(GetIDTypeCode(c.ID), c.TypeCode) << c.ID;
  }
}

TEST(IdentifiersTest, IntToBase35Reversed) {
  struct Case {
    std::int64_t N;
    const char* Expected;
  };
  // The lowest digit comes first: 35 is 0 + 1 * 35 and gives "01", and 1224 is 34 + 34 * 35 and
  // gives "YY". Zero and negative numbers give an empty text.
  const Case cases[] = {
      {0, ""}, {-5, ""}, {1, "1"}, {34, "Y"}, {35, "01"}, {36, "11"}, {35 * 35 - 1, "YY"},
      {35 * 35, "001"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToBase35Reversed(c.N), c.Expected) << c.N;
  // 35 digits are 0 to 9 and A to Y, so a Z can't occur even in the largest value.
  EXPECT_EQ(IntToBase35Reversed(INT64_MAX).find('Z'), std::string::npos);
}

TEST(IdentifiersTest, TimeStampIDsHaveTenCharactersAndDiffer) {
  const std::string id = NewTimeStampID();
  ASSERT_EQ(id.size(), 10u);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos) << id;
  std::string last;
  std::set<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    const std::string next = NewUniqueTimeStampID(last);
    // last is both input and output: the call compares against it and leaves the new ID there for
    // the next round.
    EXPECT_EQ(next, last);
    EXPECT_EQ(next.size(), 10u);
    seen.insert(next);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(IdentifiersTest, AutoCharIDsDifferAcrossThreads) {
  // Threads share one last ID: without the lock two threads could hand out the same one.
  std::vector<std::vector<std::string>> ids(4);
  std::vector<std::thread> threads;
  for (auto& list : ids)
    threads.emplace_back([&list] {
      // Each thread fills its own list, so the test needs no lock and only the generator's shared
      // state is put to the test.
      for (int i = 0; i < 5; ++i) list.push_back(NewAutoCharID());
    });
  // All threads must have ended before their lists are read.
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> seen;
  for (const auto& list : ids) seen.insert(list.begin(), list.end());
  EXPECT_EQ(seen.size(), 20u);
}

TEST(IdentifiersTest, SplitVersionNumbers) {
  struct Case {
    const char* Text;
    bool Valid;
    std::int32_t Major, Minor, Release;
  };
  // One to three parts are valid, and missing ones count as 0. An empty part, a fourth part or a
  // letter makes the whole text invalid.
  const Case cases[] = {
      {"2", true, 2, 0, 0},      {"2.1", true, 2, 1, 0},   {"2.1.7", true, 2, 1, 7},
      {"10.20.300", true, 10, 20, 300},
      {"2.", false, 0, 0, 0},    {".1", false, 0, 0, 0},   {"1.2.3.4", false, 0, 0, 0},
      {"", false, 0, 0, 0},      {"x", false, 0, 0, 0},    {"1.x", false, 0, 0, 0},
      {"1.2.", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t major = -1, minor = -1, release = -1;
    EXPECT_EQ(SplitVersionNumbers(c.Text, major, minor, release), c.Valid) << c.Text;
    // The zeros in the invalid rows are only fillers, so the parts are compared for valid texts
    // alone.
    if (c.Valid) {
      EXPECT_EQ(major, c.Major) << c.Text;
      EXPECT_EQ(minor, c.Minor) << c.Text;
      EXPECT_EQ(release, c.Release) << c.Text;
    }
  }
}

TEST(IdentifiersTest, CompareVersionText) {
  struct Case {
    const char* A;
    const char* B;
    bool AllParts;
    int Expected;
  };
  // The results are 0 for A below B, 1 for equal, 2 for above and 3 when either text is no
  // version. Without AllParts only the first part counts, so 2.1 equals 2.3. With it, a missing
  // part counts as 0, so 2.1 equals 2.1.0.
  const Case cases[] = {
      {"2.1", "2.3", false, 1}, {"2.1", "2.3", true, 0},  {"x", "1", true, 3},
      {"1", "x", false, 3},     {"3", "2.9", false, 2},   {"2.1.8", "2.1.7", true, 2},
      {"2.1", "2.1.0", true, 1}, {"1.9", "2", true, 0},   {"2.", "2", false, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareVersionText(c.A, c.B, c.AllParts), c.Expected) << c.A << " " << c.B << " " << c.AllParts;
}

TEST(IdentifiersTest, CompareDottedNumbers) {
  struct Case {
    const char* A;
    const char* B;
    int Expected;
  };
  // Unlike CompareVersionText this gives -1, 0 or 1. Parts compare as numbers (1.10 is above 1.9),
  // and empty parts and blanks are skipped. The order of the arguments matters: an extra part
  // counts in A but not in B.
  const Case cases[] = {
      {"1.2", "1.2.1", 0},  {"1.2.1", "1.2", 1},  {"1.10", "1.9", 1},  {"1.9", "1.10", -1},
      {"1..2", "1.2", 0},   {" 1 . 2 ", "1.2", 0}, {"", "5", 0},        {"1.x", "1.0", 0},
      {"2", "10", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareDottedNumbers(c.A, c.B), c.Expected) << c.A << " " << c.B;
}

TEST(IdentifiersTest, IsLocalHostAddress) {
  struct Case {
    const char* Text;
    bool Expected;
  };
  const Case cases[] = {
      {"127.0.0.1", true}, {"::1", true},  {"0:0:0:0:0:0:0:1", true}, {"127.0.0.2", false},
      {"localhost", false}, {" ::1", false}, {"", false},             {"::ffff:127.0.0.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLocalHostAddress(c.Text), c.Expected) << c.Text;
}

TEST(IdentifiersTest, MimeTypeFromFileExt) {
  struct Case {
    const char* FileName;
    const char* Expected;
  };
  // The extension is matched without regard to case but goes into the result as written, so PNG
  // gives "image/PNG", while fixed types such as "image/svg+xml" stay the same. Only the last
  // extension counts, and a dot in a folder name is none, also before a backslash.
  const Case cases[] = {
      {"logo.png", "image/png"},       {"LOGO.PNG", "image/PNG"},      {"photo.Jpg", "image/Jpg"},
      {"app.js", "text/javascript"},   {"icon.SVG", "image/svg+xml"},  {"app.js.map", "text/json"},
      {"favicon.ico", "image/x-icon"}, {"page.HTML", "text/HTML"},     {"noext", "text/"},
      {"style.css", "text/css"},       {"a.b\\Übersicht", "text/"},    {"dir/Grün.Txt", "text/Txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(MimeTypeFromFileExt(c.FileName), c.Expected) << c.FileName;
}

TEST(IdentifiersTest, ColorToHtmlHex) {
  // The lowest byte is red and comes first in the text: FF, 80 and 00 from the low end give
  // "#FF8000".
  EXPECT_EQ(ColorToHtmlHex(0x000080FF), "#FF8000");
  EXPECT_EQ(ColorToHtmlHex(0x00000000), "#000000");
  EXPECT_EQ(ColorToHtmlHex(0x00FF0000), "#0000FF");
  EXPECT_EQ(ColorToHtmlHex(0xFF0A0B0C), "#0C0B0A");  // the top byte is not a colour
}

TEST(IdentifiersTest, IsMunsellColorCode) {
  struct Case {
    const char* Text;
    bool Code;
    bool Complete;
  };
  // A text can be a code without being complete: "5YR4" lacks its last part. A closing fraction
  // must be 5, so "N7.5" is complete and "N7.4" is not.
  const Case cases[] = {
      {"10YR5.4", true, true},  {"2.5Y6.8", true, true},   {"N5", true, true},
      {"N7.5", true, true},     {"5R4.6.7", true, false},  {"5R4.6x", false, false},
      {"Sand", false, false},   {"7.5YR4.5.5", true, true}, {"5GY6.5.2", true, true},
      {"10R3.2.5", true, true}, {"5YR4", true, false},     {"N7.4", true, false},
      {"Nx", false, false},     {"N", false, false},       {"55", false, false},
      {"5Y6.8.5", true, true},  {"5Q6.8", false, false},   {"5Ü6.8", false, false},
      {"5YR46", true, false},
  };
  for (const Case& c : cases) {
    // Starts at true, so the rows that expect false show that it is cleared, also for texts that
    // are no code at all.
    bool complete = true;
    EXPECT_EQ(IsMunsellColorCode(c.Text, complete), c.Code) << c.Text;
    EXPECT_EQ(complete, c.Complete) << c.Text;
  }
}

TEST(IdentifiersTest, SplitTrailingDigit) {
  struct Case {
    const char* Text;
    int Min, Max;
    const char* Rest;
    int Digit;
  };
  // The digit is split off only when it follows a letter and lies within Min and Max, both
  // included. "Gr12", "x.3" and a lone "2" stay whole and give 0.
  const Case cases[] = {
      {"Gr2", 1, 5, "Gr", 2},   {"Gr12", 1, 5, "Gr12", 0}, {"G6", 1, 5, "G6", 0},
      {"2", 1, 5, "2", 0},      {"x.3", 1, 5, "x.3", 0},   {"x:3", 1, 5, "x:3", 0},
      {"Gü3", 1, 5, "Gü", 3},   {"Gr0", 0, 9, "Gr", 0},    {"", 1, 5, "", 0},
  };
  for (const Case& c : cases) {
    int digit = -1;
    // The rest has to be checked too, because digit 0 is also a real result: "Gr0" with 0 to 9
    // gives "Gr" and 0.
    EXPECT_EQ(SplitTrailingDigit(c.Text, c.Min, c.Max, digit), c.Rest) << c.Text;
    EXPECT_EQ(digit, c.Digit) << c.Text;
  }
}

TEST(IdentifiersTest, GroundWaterSymbolSize) {
  EXPECT_EQ(GroundWaterSymbolWidth(2), 30);
  EXPECT_EQ(GroundWaterSymbolHeight(2), 20);
  // Size 0 still has a width, 15, which is half of that for size 2.
  EXPECT_EQ(GroundWaterSymbolWidth(0), 15);
  EXPECT_EQ(GroundWaterSymbolHeight(3), 30);
}

}  // namespace
}  // namespace varnik
