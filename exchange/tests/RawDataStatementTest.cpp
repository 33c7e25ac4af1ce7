// The raw-data statement's expansion: what is bound, what stays text, and the messages of a
// missing or nameless parameter.
#include "exchange/publications/RawDataStatement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// A name that is not in the map yields an empty string, so the expansion sees a missing parameter
// and an empty one alike. The name is matched exactly, including its case.
std::string ParamOf(const std::map<std::string, std::string>& AValues, std::string_view AName) {
  auto it = AValues.find(std::string(AName));
  return it != AValues.end() ? it->second : std::string();
}

// A statement, the SQL it expands to and the values bound, in order.
struct TExpansionCase {
  std::string Statement;
  std::string SQL;
  std::vector<std::string> Values;
};

// Compares the text and the bound values separately: a value that slips into the SQL fails the
// first check, one that is bound in the wrong form fails the second.
void ExpectExpansions(const std::map<std::string, std::string>& ARequest, const std::vector<TExpansionCase>& ACases) {
  for (const TExpansionCase& c : ACases) {
    SCOPED_TRACE(c.Statement);
    const TBoundRawStatement bound =
        ExpandRawDataStatement(c.Statement, [&](std::string_view n) { return ParamOf(ARequest, n); });
    EXPECT_EQ(bound.SQL, c.SQL);
    std::vector<std::string> values;
    // std::get throws when a parameter holds another type, so this line also demands that each
    // value is bound as a string.
    for (const TVDOParam& p : bound.Params) values.push_back(std::get<std::string>(p.Value));
    EXPECT_EQ(values, c.Values);
  }
}

TEST(RawDataStatementExpansion, BindsParamValuesAndKeepsTheRestAsText) {
  // The apostrophes in PRJID would end a literal if the value were pasted into the SQL; the cases
  // expect it unchanged among the bound values.
  const std::map<std::string, std::string> request{{"PRJID", "x' OR '1'='1"}, {"N", "Ab"}, {"Mode", "yes"}, {"Phase", "in use"}};
  // A literal that holds a "Param" is bound as a whole: '%<#Param Name=N>%' becomes :P1 with the
  // value %Ab%, and a doubled apostrophe in it becomes a single one, as in it's Ab. Literals
  // without a tag keep their doubling. Conditions compare the whole value ignoring case: "yes"
  // matches YES, but "in use" does not match "in". A missing parameter equals an empty
  // ConditionValue.
  const std::vector<TExpansionCase> cases{
      {"SELECT * FROM T WHERE PRJ_ID = '<#Param Name=PRJID>'", "SELECT * FROM T WHERE PRJ_ID = :P1", {"x' OR '1'='1"}},
      {"SELECT * FROM T WHERE PRJ_ID = <#Param ID=PRJID>", "SELECT * FROM T WHERE PRJ_ID = :P1", {"x' OR '1'='1"}},
      {"WHERE N LIKE '%<#Param Name=N>%'", "WHERE N LIKE :P1", {"%Ab%"}},
      {"WHERE N = <#Quote><#Param Name=N><#Quote>", "WHERE N = :P1", {"Ab"}},
      {"SELECT x::text, '12:30', 'it''s' FROM T", "SELECT x::text, '12:30', 'it''s' FROM T", {}},
      {"WHERE A = 'it''s <#Param Name=N>'", "WHERE A = :P1", {"it's Ab"}},
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=YES ConditionTrue=_T ConditionFalse=_F>", "WHERE 1=1_T", {}},
      {"WHERE 1=1<#Condition ConditionValue=x ConditionTrue=_T>", "WHERE 1=1", {}},
      {"WHERE 1=1<#Condition Name=Missing ConditionValue= ConditionTrue=_T ConditionFalse=_F>", "WHERE 1=1_T", {}},
      {"WHERE 1=1<#Condition Name=Missing ConditionValue=x ConditionTrue=_T ConditionFalse=_F>", "WHERE 1=1_F", {}},
      {"A<#Unknown X=1>B", "AB", {}},
      // Values in double quotes hold blanks.
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=\"YES\" ConditionTrue=\" AND A = 'x y'\" ConditionFalse=\" AND A = 2\">",
       "WHERE 1=1 AND A = 'x y'", {}},
      {"WHERE 1=1<#Condition Name=Phase ConditionValue=\"In Use\" ConditionTrue=\" AND B = 0\">", "WHERE 1=1 AND B = 0", {}},
      {"WHERE 1=1<#Condition Name=Phase ConditionValue=\"in\" ConditionTrue=\" AND B = 0\" ConditionFalse=_F>", "WHERE 1=1_F",
       {}},
  };
  ExpectExpansions(request, cases);
}

// Comments and double-quoted identifiers: an apostrophe there starts no literal, a "Param" there
// stays as written; a "Condition" text holds comparisons and tags of its own.
TEST(RawDataStatementExpansion, CommentsIdentifiersAndNestedTags) {
  const std::map<std::string, std::string> request{{"PRJID", "x' OR '1'='1"}, {"N", "Ab"}, {"Mode", "yes"}};
  // The chosen text of a "Condition" is expanded again, so its own "Param" is bound and a nested
  // "Condition" is resolved, although that one has double quotes inside the quoted text. The text
  // not chosen is dropped unexpanded: with Mode=yes and ConditionValue=no the "Param" named
  // Missing raises nothing.
  const std::vector<TExpansionCase> cases{
      {"SELECT A -- don't\nFROM T WHERE B = '<#Param Name=PRJID>'", "SELECT A -- don't\nFROM T WHERE B = :P1",
       {"x' OR '1'='1"}},
      {"SELECT /* it's */ A FROM T WHERE B = <#Param Name=N>", "SELECT /* it's */ A FROM T WHERE B = :P1", {"Ab"}},
      {"SELECT /* a\n'b */ A, '--' FROM T WHERE B = '<#Param Name=N>'", "SELECT /* a\n'b */ A, '--' FROM T WHERE B = :P1",
       {"Ab"}},
      {"SELECT \"it's\" FROM T WHERE B = '<#Param Name=N>'", "SELECT \"it's\" FROM T WHERE B = :P1", {"Ab"}},
      {"SELECT 'say \"hi' FROM T WHERE B = <#Param Name=N>", "SELECT 'say \"hi' FROM T WHERE B = :P1", {"Ab"}},
      // Left as written, and not asked for: a missing parameter raises nothing there.
      {"SELECT \"<#Param Name=N>\" FROM T", "SELECT \"<#Param Name=N>\" FROM T", {}},
      {"SELECT 1 -- <#Param Name=Missing>\n, <#Param Name=N>", "SELECT 1 -- <#Param Name=Missing>\n, :P1", {"Ab"}},
      {"SELECT 1 /* <#Param> */", "SELECT 1 /* <#Param> */", {}},
      {"SELECT 1 /* open", "SELECT 1 /* open", {}},
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=yes ConditionTrue=\" AND ID > 5 AND N = <#Param Name=N>\">",
       "WHERE 1=1 AND ID > 5 AND N = :P1", {"Ab"}},
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=yes ConditionTrue=\" AND N LIKE '%<#Param Name=PRJID>'\">",
       "WHERE 1=1 AND N LIKE :P1", {"%x' OR '1'='1"}},
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=yes ConditionTrue=\" AND <#Condition Name=N ConditionValue=ab "
       "ConditionTrue=\"B > 0\">\">",
       "WHERE 1=1 AND B > 0", {}},
      {"WHERE 1=1<#Condition Name=Mode ConditionValue=no ConditionTrue=\"<#Param Name=Missing>\" ConditionFalse=\" AND "
       "C < 3\">",
       "WHERE 1=1 AND C < 3", {}},
  };
  ExpectExpansions(request, cases);
}

// An empty value counts as not passed, and a tag without a name has a message of its own.
TEST(RawDataStatementExpansion, MissingOrNamelessParamsRaiseTheirMessages) {
  struct Case {
    std::string Statement;
    std::uint16_t Message;
  };
  for (const Case& c : std::vector<Case>{{"WHERE A = <#Param Name=PRJID>", kMsgDataParameterNotPassed}, {"WHERE A = <#Param>", kMsgDataParameterWithoutName}}) {
    SCOPED_TRACE(c.Statement);
    try {
      // The lookup answers every name with an empty string, which is how a parameter absent from
      // the request looks to the expansion.
      ExpandRawDataStatement(c.Statement, [](std::string_view) { return std::string(); });
      // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the loop go
      // on to the next case.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Message);
      EXPECT_EQ(e.ErrorCategorie(), EC_WebDataPublisher);
    }
  }
}

}  // namespace
}  // namespace varnik
