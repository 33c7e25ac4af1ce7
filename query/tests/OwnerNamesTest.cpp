// The owner prefix of table names in a template's SQL texts, with owner-qualified names kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query/OwnerNames.h"

namespace varnik {
namespace {

TEST(OwnerNamesTest, PrefixesEveryOccurrenceOnce) {
  struct TCase {
    std::string Owner;
    std::vector<std::string> Tables;
    std::string SQL;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      // LOCREG drops out of the list: LOC is its prefix and covers it.
      {"dbo.", {"LOC", "LOCREG"}, "SELECT LOCREG.X FROM LOCREG", "SELECT dbo.LOCREG.X FROM dbo.LOCREG"},
      {"", {"LOC", "LOCREG"}, "SELECT LOCREG.X FROM LOCREG", "SELECT LOCREG.X FROM LOCREG"},
      // The ASCII rule: the text keeps its own spelling; the whole text is searched.
      {"dbo.", {"varnik_loc_locreg"}, "SELECT VARNIK_LOC_LOCREG.LONGNAME FROM Varnik_Loc_LocReg WHERE x='VARNIK_LOC_LOCREG'",
       "SELECT dbo.VARNIK_LOC_LOCREG.LONGNAME FROM dbo.Varnik_Loc_LocReg WHERE x='dbo.VARNIK_LOC_LOCREG'"},
      // Names listed twice (in any case) are prefixed once.
      {"dbo.", {"T1", "t1"}, "T1.A = t1.B", "dbo.T1.A = dbo.t1.B"},
      // Owner-qualified names and occurrences are left as they are.
      {"dbo.", {"DBO.VARNIK_LOC_BOHR", "VARNIK_LOC_LOCREG"},
       "DBO.VARNIK_LOC_BOHR INNER JOIN dbo.VARNIK_LOC_LOCREG ON (DBO.VARNIK_LOC_BOHR.LOCID = VARNIK_LOC_LOCREG.LOCID)",
       "DBO.VARNIK_LOC_BOHR INNER JOIN dbo.VARNIK_LOC_LOCREG ON (DBO.VARNIK_LOC_BOHR.LOCID = dbo.VARNIK_LOC_LOCREG.LOCID)"},
      {"dbo.", {}, "SELECT 1", "SELECT 1"},
      // Umlauts beside a name keep their bytes.
      {"zav.", {"GRÜN_T"}, "SELECT ä FROM GRÜN_T", "SELECT ä FROM zav.GRÜN_T"},
      // Bound values' markers are no table names, whatever a table is called.
      {"o.", {"P1"}, "SELECT P1.A FROM P1 WHERE (P1.B = :P1) AND (P1.C = :P12)",
       "SELECT o.P1.A FROM o.P1 WHERE (o.P1.B = :P1) AND (o.P1.C = :P12)"},
      {"o.", {"p"}, "SELECT P.A FROM P WHERE (P.B = :p1) AND (P.C = :P12)",
       "SELECT o.P.A FROM o.P WHERE (o.P.B = :p1) AND (o.P.C = :P12)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SQL);
    EXPECT_EQ(AddDBOwnerNames(c.Owner, c.Tables, c.SQL), c.Expected);
  }
}

}  // namespace
}  // namespace varnik
