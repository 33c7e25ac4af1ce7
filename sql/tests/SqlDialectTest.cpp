// The SQL dialect: table names, wildcards, date and value literals per engine, SELECT texts.
#include "sql/SqlDialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// Checks the functions that build SQL text, without any database connection. Most tests hold a
// table of cases and run each through one function, with the engine and its date format passed in
// as a TSqlDialect made by Dialect. The expected texts are compared character by character, so
// blanks, quotes and decimal points count as much as the words. Date input is mostly in the form
// dd.mm.yyyy, whatever the engine's own literal looks like.
constexpr std::string_view kAccessFormat = "#mm/dd/yyyy#";
constexpr std::string_view kIsoFormat = "'YYYY-MM-DD'";
constexpr std::string_view kFirebirdFormat = "'dd.mm.yyyy'";

TSqlDialect Dialect(TVDO_ProviderType provider, std::string_view format) {
  return {provider, std::string(format)};
}

TEST(SqlDialectTest, TableNamesCarryPrefixAndSchemaOwner) {
  struct Case {
    std::string_view Schema, Table, Owner, SchemaTab, SchemaPrefixTab;
  };
  // The owner ends in exactly one dot, whether the schema comes as ZAV or as ZAV. with its dot,
  // and an empty schema gives no dot at all. The prefix is added without looking at the name, so
  // VARNIK_SYS_SYSINFO becomes VARNIK_VARNIK_SYS_SYSINFO: callers of the prefix form have to pass
  // the bare name.
  const std::vector<Case> cases{
      {"DBO", "VARNIK_SYS_SYSINFO", "DBO.", "DBO.VARNIK_SYS_SYSINFO", "DBO.VARNIK_VARNIK_SYS_SYSINFO"},
      {"ZAV", "SYS_SYSINFO", "ZAV.", "ZAV.SYS_SYSINFO", "ZAV.VARNIK_SYS_SYSINFO"},
      {"ZAV.", "SYS_SYSINFO", "ZAV.", "ZAV.SYS_SYSINFO", "ZAV.VARNIK_SYS_SYSINFO"},
      {"", "SYS_SYSINFO", "", "SYS_SYSINFO", "VARNIK_SYS_SYSINFO"},
      {"Prüfung", "MESSWERTE_ÄÖÜ", "Prüfung.", "Prüfung.MESSWERTE_ÄÖÜ",
       "Prüfung.VARNIK_MESSWERTE_ÄÖÜ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Schema) + "|" + std::string(c.Table));
    EXPECT_EQ(DBOwner(c.Schema), c.Owner);
    EXPECT_EQ(VDO_GetSchemaTabName(c.Schema, c.Table), c.SchemaTab);
    EXPECT_EQ(VDO_GetSchemaPrefixTabName(c.Schema, c.Table), c.SchemaPrefixTab);
  }
  EXPECT_EQ(VDO_GetPrefixTabName("LOCPRMGR"), "VARNIK_LOCPRMGR");
}

TEST(SqlDialectTest, ObjectOwnerIsTheLoginOrTheTrimmedUpperUserName) {
  // Upper case must reach the umlaut too, so an ASCII-only conversion would fail here.
  EXPECT_EQ(VDO_GetObjOwner(false, "  müller "), "MÜLLER");
  EXPECT_EQ(VDO_GetObjOwner(false, ""), "");
  // With true the given name plays no part and the Windows login is returned.
  EXPECT_EQ(VDO_GetObjOwner(true, "müller"), GetWindowsUserNameUpper());
}

TEST(SqlDialectTest, Wildcards) {
  EXPECT_EQ(SingleJoker, "_");
  EXPECT_EQ(MultiJoker, "%");
  // The wildcard is repeated once per character wanted; zero and negative lengths give an empty
  // text instead of an error.
  const std::vector<std::pair<int, std::string>> jokers{{3, "___"}, {1, "_"}, {0, ""}, {-2, ""}};
  for (const auto& [len, expected] : jokers) EXPECT_EQ(VDO_SingleJoker(len), expected) << len;
  // Only the SQL wildcards count. The underscore in AB_C is enough for true, even where it is just
  // part of a name, while the file wildcards * and ? are not recognised.
  const std::vector<std::pair<std::string, bool>> wildcards{
      {"AB_C", true}, {"50%", true}, {"Größe", false}, {"", false}, {"*?", false}};
  for (const auto& [s, expected] : wildcards)
    EXPECT_EQ(VDO_StringContainsWildCard(s), expected) << s;
}

TEST(SqlDialectTest, ParamDateFormatFollowsTheEngineUnlessConfigured) {
  struct Case {
    TVDO_ProviderType Provider;
    std::string_view Configured, Expected;
  };
  // A configured format wins over the engine's own and is returned word for word, as is NUMERIC,
  // which is a keyword and not a pattern. The second argument of the call shows up in the result
  // only for Access with nothing configured.
  const std::vector<Case> cases{
      {ProviderType_MSSQLServer, "", "'YYYY-MM-DD'"},
      {ProviderType_PostGre, "", "'YYYY-MM-DD'"},
      {ProviderType_MySQL, "", "'YYYY-MM-DD'"},
      {ProviderType_SQLite, "", "'YYYY-MM-DD'"},
      {ProviderType_Oracle, "", "'dd-mmm-yyyy'"},
      {ProviderType_Firebird, "", "'dd.mm.yyyy'"},
      {ProviderType_MSAccess, "", "#mm/dd/yyyy#"},
      {ProviderType_MSSQLServer, "'dd.mm.yyyy'", "'dd.mm.yyyy'"},
      {ProviderType_MSAccess, "NUMERIC", "NUMERIC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParamDateFormatOfProvider(c.Provider, "#mm/dd/yyyy#", c.Configured), c.Expected)
        << static_cast<int>(c.Provider) << " " << c.Configured;
}

TEST(SqlDialectTest, DateLiteralsPerEngine) {
  struct Case {
    TVDO_ProviderType Provider;
    std::string_view Format, Date, Expected;
  };
  // NUMERIC, in either case, writes the day number counted from 30.12.1899 as day 0: 01.01.1900 is
  // two days later and gives 2, and 24.12.2020 gives 44189 without quotes. An empty date gives an
  // empty text and not an empty literal, also on Oracle, where no TO_DATE is put around it. A
  // caller therefore has to handle the empty result before placing it in a statement.
  const std::vector<Case> cases{
      {ProviderType_MSAccess, kAccessFormat, "24.12.2020", "#12/24/2020#"},
      {ProviderType_MSSQLServer, kIsoFormat, "24.12.2020", "'2020-12-24'"},
      {ProviderType_PostGre, kIsoFormat, "01.02.2003", "'2003-02-01'"},
      {ProviderType_Firebird, kFirebirdFormat, "24.12.2020", "'24.12.2020'"},
      // Oracle ignores the parameter date format.
      {ProviderType_Oracle, "'dd-mmm-yyyy'", "01.02.2003", "TO_DATE('01.02.2003','dd.mm.yyyy')"},
      {ProviderType_Oracle, "", "01.02.2003", "TO_DATE('01.02.2003','dd.mm.yyyy')"},
      {ProviderType_SQLite, "NUMERIC", "24.12.2020", "44189"},
      {ProviderType_SQLite, "numeric", "01.01.1900", "2"},
      {ProviderType_SQLite, "Y", "24.12.2020", ""},
      {ProviderType_SQLite, kIsoFormat, "", ""},
      {ProviderType_Oracle, kIsoFormat, "", ""},
      // An apostrophe the format writes is doubled inside the literal.
      {ProviderType_SQLite, "'yyyy\"''\"mm'", "24.12.2020", "'2020''12'"},
      // Not a date: day 0.
      {ProviderType_SQLite, kIsoFormat, "31.02.2020", "'1899-12-30'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VDO_ReformatVarnikDateString(Dialect(c.Provider, c.Format), c.Date), c.Expected)
        << c.Format << " " << c.Date;
}

TEST(SqlDialectTest, DateTimeLiteralsPerEngine) {
  struct Case {
    TVDO_ProviderType Provider;
    std::string_view Format, DateTime, Expected;
  };
  // The time goes inside the closing delimiter of the format, so '2020-12-24' becomes '2020-12-24
  // 13:45:07', and it simply follows a format that has no delimiter. A fourth part, the
  // milliseconds in 13:45:07:890, is dropped. A date without a time gets 00:00:00. With an empty
  // format the input is returned as it came, but Oracle builds its TO_DATE text whatever the
  // format says.
  const std::vector<Case> cases{
      {ProviderType_MSAccess, kAccessFormat, "24.12.2020 13:45:07", "#12/24/2020 13:45:07#"},
      {ProviderType_MSSQLServer, kIsoFormat, "24.12.2020 13:45:07", "'2020-12-24 13:45:07'"},
      {ProviderType_MySQL, kIsoFormat, "24.12.2020 13:45:07:890", "'2020-12-24 13:45:07'"},
      {ProviderType_Firebird, kFirebirdFormat, "24.12.2020 13:45:07", "'24.12.2020 13:45:07'"},
      {ProviderType_SQLite, kIsoFormat, "24.12.2020", "'2020-12-24 00:00:00'"},
      {ProviderType_Oracle, kIsoFormat, "01.02.2003 04:05:06:789",
       "TO_DATE('01.02.2003 04:05:06','dd.mm.yyyy hh24:mi:ss')"},
      {ProviderType_Oracle, kIsoFormat, "01.02.2003 04:05:06",
       "TO_DATE('01.02.2003 04:05:06','dd.mm.yyyy hh24:mi:ss')"},
      {ProviderType_SQLite, "", "24.12.2020 13:45:07", "24.12.2020 13:45:07"},
      {ProviderType_SQLite, "yyyy/mm/dd", "24.12.2020 13:45:07", "2020/12/24 13:45:07"},
      {ProviderType_SQLite, kIsoFormat, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VDO_ReformatVarnikDateTimeString(Dialect(c.Provider, c.Format), c.DateTime),
              c.Expected)
        << c.Format << " " << c.DateTime;
}

TEST(SqlDialectTest, LiteralsIgnoreTheSharedDateSeparators) {
  LocaleSettings settings = CommaLocale();
  // These separators differ from both the input and the expected literals. If the slash of the
  // Access format were replaced by the shared date separator, the result would be #12-24-2020#.
  settings.DateSeparator = U'-';
  settings.TimeSeparator = U'.';
  TLocaleGuard guard(settings);
  const TSqlDialect access = Dialect(ProviderType_MSAccess, kAccessFormat);
  EXPECT_EQ(VDO_ReformatVarnikDateString(access, "24.12.2020"), "#12/24/2020#");
  EXPECT_EQ(VDO_ReformatVarnikDateTimeString(access, "24.12.2020 13:45:07"),
            "#12/24/2020 13:45:07#");
  const TSqlDialect firebird = Dialect(ProviderType_Firebird, kFirebirdFormat);
  EXPECT_EQ(VDO_ReformatVarnikDateTimeString(firebird, "24.12.2020 13:45:07"),
            "'24.12.2020 13:45:07'");
  // The calls must not have changed the shared settings on their way; the separator set above is
  // still in force.
  EXPECT_EQ(CurrentLocaleSettings().DateSeparator, U'-');
}

TEST(SqlDialectTest, ValueLiteralsByFieldType) {
  struct Case {
    std::string_view Value;
    TVarnikFieldType FieldType;
    std::string_view Expected;
  };
  // Numbers lose their outer blanks, get a decimal point for the comma and stay unquoted. Each
  // apostrophe in a text is doubled: the two in the Memo case become four, and the closing quote
  // makes five. An empty text is the literal '' and not NULL, and an unknown type is quoted like
  // text.
  const std::vector<Case> cases{
      {" 1,5 ", varnft_Double, "1.5"},
      {"42", varnft_Int, "42"},
      {"-3,25", varnft_Double, "-3.25"},
      {"O'Brien", varnft_Text, "'O''Brien'"},
      {"Grüße ''", varnft_Memo, "'Grüße '''''"},
      {"", varnft_Text, "''"},
      {"x", varnft_Unknown, "'x'"},
      {"24.12.2020", varnft_Date, "'2020-12-24'"},
      {"24.12.2020 13:45:07", varnft_TimeStamp, "'2020-12-24 13:45:07'"},
  };
  const TSqlDialect dialect = Dialect(ProviderType_PostGre, kIsoFormat);
  for (const Case& c : cases)
    EXPECT_EQ(VDO_FormatSQLParameter(dialect, c.Value, c.FieldType), c.Expected) << c.Value;
}

TEST(SqlDialectTest, PortalParametersAndTheirConditionForm) {
  struct Case {
    std::string_view Value;
    TVarnikFieldType FieldType;
    std::string_view Result, FinalCondition;
  };
  // Each call yields two forms, the returned value and the condition form in the last argument.
  // They differ for Text and Memo, where the value comes back raw and only the condition is quoted
  // with doubled apostrophes. Dates are taken as dd.mm.yyyy, in ISO form or as a day number; in
  // 44189,5 the half day becomes 12:00:00. Unlike VDO_FormatSQLParameter, numbers keep their
  // leading blank.
  const std::vector<Case> cases{
      {"1,5", varnft_Double, "1.5", "1.5"},
      {" 2,5", varnft_Int, " 2.5", " 2.5"},
      {"24.12.2020", varnft_Date, "'2020-12-24'", "'2020-12-24'"},
      {"2020-12-24", varnft_Date, "'2020-12-24'", "'2020-12-24'"},
      {"44189", varnft_Date, "'2020-12-24'", "'2020-12-24'"},
      {"2020-12-24T13:45:07", varnft_TimeStamp, "'2020-12-24 13:45:07'",
       "'2020-12-24 13:45:07'"},
      {"44189,5", varnft_TimeStamp, "'2020-12-24 12:00:00'", "'2020-12-24 12:00:00'"},
      {"24.12.2020 13:45:07", varnft_TimeStamp, "'2020-12-24 13:45:07'",
       "'2020-12-24 13:45:07'"},
      {"a'b", varnft_Unknown, "a'b", "a'b"},
      {"Müller's", varnft_Text, "Müller's", "'Müller''s'"},
      {"Öl", varnft_Memo, "Öl", "'Öl'"},
  };
  const TSqlDialect dialect = Dialect(ProviderType_SQLite, kIsoFormat);
  for (const Case& c : cases) {
    // The variable starts with a value no case expects, so a call that forgets to write it is
    // noticed.
    std::string finalCondition = "stale";
    EXPECT_EQ(VDO_FormatPortalParameter(dialect, c.Value, c.FieldType, finalCondition), c.Result)
        << c.Value;
    EXPECT_EQ(finalCondition, c.FinalCondition) << c.Value;
  }
  // A value that does not read as its kind is refused, the condition form left as it was.
  struct Refused {
    std::string_view Value;
    TVarnikFieldType FieldType;
  };
  // The text 0 is refused as a date although 44189 is accepted as one, and 31.02.2020 is refused
  // here, where VDO_ReformatVarnikDateString turns it into day 0. An empty text is not read as the
  // number zero.
  for (const Refused& r : {Refused{"kein Datum", varnft_Date}, Refused{"0", varnft_Date},
                           Refused{"31.02.2020", varnft_TimeStamp}, Refused{"1; DROP TABLE T", varnft_Int},
                           Refused{"", varnft_Double}}) {
    std::string finalCondition = "stale";
    EXPECT_THROW(VDO_FormatPortalParameter(dialect, r.Value, r.FieldType, finalCondition, "F"), EVarnikError)
        << r.Value;
    EXPECT_EQ(finalCondition, "stale");
  }
}

TEST(SqlDialectTest, SimpleSelects) {
  struct Case {
    std::string_view Schema, Table;
    bool Distinct;
    std::string_view Fields, Clause, OrderBy, Expected;
  };
  // WHERE and ORDER BY are written only when their part is not empty, each after two blanks. The
  // double blanks are part of the expected text, so tidying them in the builder breaks this test.
  const std::vector<Case> cases{
      {"", "VARNIK_LOC", false, "*", "", "", "SELECT * FROM VARNIK_LOC"},
      {"DBO", "VARNIK_LOC", true, "PRJ_ID", "", "", "SELECT DISTINCT PRJ_ID FROM DBO.VARNIK_LOC"},
      {"ZAV", "VARNIK_LOC", false, "LOCID, NAME", "PRJ_ID='A'", "NAME",
       "SELECT LOCID, NAME FROM ZAV.VARNIK_LOC  WHERE PRJ_ID='A'  ORDER BY NAME"},
      {"", "LOCPRMGR", false, "*", "", "PRJ_ID", "SELECT * FROM LOCPRMGR  ORDER BY PRJ_ID"},
  };
  for (const Case& c : cases) {
    std::string paramSQL;
    EXPECT_EQ(VDO_CreateSimpleSelect(c.Schema, c.Table, c.Distinct, c.Fields, c.Clause, c.OrderBy,
                                     paramSQL),
              c.Expected);
    // The last argument receives the same statement as the return value.
    EXPECT_EQ(paramSQL, c.Expected);
  }
  // The text ends in a blank so that a table name can be appended directly.
  EXPECT_EQ(VDO_GenSelFrom("A, B"), "SELECT A, B FROM ");
}

TEST(SqlDialectTest, OrCombination) {
  // Every member gets its own brackets, even a single one, so an AND or OR within a member keeps
  // its meaning after joining. An empty list gives an empty text.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, ""},
      {{"A=1"}, "(A=1)"},
      {{"A=1", "B=2"}, "(A=1) OR (B=2)"},
      {{"A=1", "", "NAME='Bär'"}, "(A=1) OR () OR (NAME='Bär')"},
  };
  for (const auto& [clausels, expected] : cases)
    EXPECT_EQ(VDO_SQL_CombineOrClausels(clausels), expected);
}

}  // namespace
}  // namespace varnik
