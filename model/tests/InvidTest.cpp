// INVID: the parts of the identifier, the number setter and the location's SQL condition.
#include "model/tables/Invid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

// Pins how an INVID text is cut into parts by character position, how its number is read and
// written back, and which SQL condition it yields. The tests work on one object held by the
// fixture: Of() puts a text into it and hands back that same object, so the getters answer for the
// text set last. gtest builds a new fixture for each test, so no text carries over between tests.
class InvidTest : public ::testing::Test {
 protected:
  InvidTest() { RegisterCoreClassesOnce(&ProvideTableDescriptionClasses); }

  // A reference kept from an earlier call shows the new text after the next one, so read the
  // results before calling again.
  TGClass_Invid& Of(const std::string& invid) {
    Invid->SetInvid(invid);
    return *Invid;
  }

  std::unique_ptr<TGClass_Invid> Invid = TG_Varnik::CreateRoot<TGClass_Invid>();
};

TEST_F(InvidTest, Parts) {
  struct TCase {
    std::string Invid;
    std::string PrjId;
    std::int32_t Locid;
    std::string InvTyp;
    std::string Clause;
  };
  // Characters 1 to 6 are the project, 7 to 10 the location, 11 to 13 the type. A location that is
  // cut short or not numeric reads -1, while 0000 is a real 0. In these rows the type is filled
  // just for texts of exactly 16 characters: 13 or 17 give an empty one.
  const std::vector<TCase> cases = {
      {"AB12CD0017BHL003", "AB12CD", 17, "BHL", "PRJ_ID = 'AB12CD' AND LOCID = 17"},
      {"", "", -1, "", "PRJ_ID = '' AND LOCID = -1"},
      {"AB12CD0017BHL", "AB12CD", 17, "", "PRJ_ID = 'AB12CD' AND LOCID = 17"},
      {"AB12CD001", "AB12CD", -1, "", "PRJ_ID = 'AB12CD' AND LOCID = -1"},
      {"AB1", "AB1", -1, "", "PRJ_ID = 'AB1' AND LOCID = -1"},
      {"AB12CD00A7BHL003", "AB12CD", -1, "BHL", "PRJ_ID = 'AB12CD' AND LOCID = -1"},
      {"AB12CD0000000000", "AB12CD", 0, "000", "PRJ_ID = 'AB12CD' AND LOCID = 0"},
      {"AB12CD9999BHL003X", "AB12CD", 9999, "", "PRJ_ID = 'AB12CD' AND LOCID = 9999"},
      // An apostrophe in the project part is doubled in the literal.
      {"O'NEIL0005BHL001", "O'NEIL", 5, "BHL", "PRJ_ID = 'O''NEIL' AND LOCID = 5"},
      // Characters, not bytes.
      {"ÄÖÜ12ß0042GWM010", "ÄÖÜ12ß", 42, "GWM", "PRJ_ID = 'ÄÖÜ12ß' AND LOCID = 42"},
  };
  for (const TCase& c : cases) {
    const TGClass_Invid& invid = Of(c.Invid);
    EXPECT_EQ(invid.PrjId(), c.PrjId) << c.Invid;
    EXPECT_EQ(invid.Locid(), c.Locid) << c.Invid;
    EXPECT_EQ(invid.InvTyp(), c.InvTyp) << c.Invid;
    EXPECT_EQ(invid.GetClauselPrjIDLocId(), c.Clause) << c.Invid;
  }
}

TEST_F(InvidTest, NumberReadsFromCharacterFourteen) {
  // The number runs from character 14 to the end, so four digits are read as well as three.
  EXPECT_EQ(Of("AB12CD0017BHL003").Nr(), 3);
  EXPECT_EQ(Of("AB12CD0017BHL1234").Nr(), 1234);
  EXPECT_EQ(Of("ÄÖÜ12ß0042GWM010").Nr(), 10);
  // Unlike the location, a missing or non-numeric number throws instead of giving a default.
  for (const char* bad : {"AB12CD0017BHL", "", "AB12CD0017BHL0A3"})
    EXPECT_THROW(Of(bad).Nr(), EConvertError) << bad;
}

TEST_F(InvidTest, NumberSetter) {
  struct TCase {
    std::string Before;
    std::int32_t Value;
    std::string After;
  };
  // The number is padded to at least three digits, so 7 becomes 007, and 1234 keeps its four. A
  // negative value leaves the text alone. An empty text has no first 13 characters to keep and
  // becomes just 005.
  const std::vector<TCase> cases = {
      {"AB12CD0017BHL003", 7, "AB12CD0017BHL007"},
      {"AB12CD0017BHL003", 0, "AB12CD0017BHL000"},
      {"AB12CD0017BHL003", 1234, "AB12CD0017BHL1234"},
      {"AB12CD0017BHL003", -1, "AB12CD0017BHL003"},
      {"AB12CD0017BHL", 12, "AB12CD0017BHL012"},
      {"", 5, "005"},
      {"ÄÖÜ12ß0042GWM010", 99, "ÄÖÜ12ß0042GWM099"},
  };
  for (const TCase& c : cases) {
    Of(c.Before).SetNr(c.Value);
    EXPECT_EQ(Invid->Invid(), c.After) << c.Before << " := " << c.Value;
  }
  Of("AB12CD0017BHL003").SetNr(1234);
  EXPECT_EQ(Invid->Nr(), 1234);
}

TEST_F(InvidTest, ComparisonsAreExact) {
  Of("AB12CD0017BHL003");
  EXPECT_TRUE(Invid->HasSameInvid("AB12CD0017BHL003"));
  EXPECT_FALSE(Invid->HasSameInvid("ab12cd0017bhl003"));
  EXPECT_TRUE(Invid->HasSameInvTyp("BHL"));
  EXPECT_FALSE(Invid->HasSameInvTyp("bhl"));
  // With 13 characters the type reads as empty, so it equals the empty text.
  Of("AB12CD0017BHL");
  EXPECT_TRUE(Invid->HasSameInvTyp(""));
}

TEST_F(InvidTest, NewInvidIsEmptyAndStreamKeepsIt) {
  EXPECT_EQ(Invid->Invid(), "");
  Of("AB12CD0017BHL003");
  auto loaded = StreamRoundTrip(*Invid);
  EXPECT_EQ(loaded->Invid(), "AB12CD0017BHL003");
}

}  // namespace
}  // namespace varnik
