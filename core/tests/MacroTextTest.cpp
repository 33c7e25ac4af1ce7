// Macro texts: recognising, taking apart, extracting and filling the dollar-sign macros.
#include "core/text/MacroText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

using namespace varnik;

namespace {

// One row holds a macro, the expected return value and the six expected outputs of
// ParseMacroToken.
struct TokenCase {
  const char* macro;
  bool result;
  const char* name;
  const char* qualifier;
  const char* suffix;
  const char* format;
  const char* condition;
  bool isPercent;
};

}  // namespace

TEST(MacroText, IsDollarMacro) {
  // A macro needs a dollar sign at both ends and none between. A single "$" cannot serve as both
  // ends, while "$$" passes here although ParseMacroToken rejects it.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"$A$", true}, {"$A$B$", false}, {"A$", false}, {"$$", true},
      {"$", false},  {"", false},      {"$Größe$", true}, {"$A", false},
  };
  for (const auto& [s, expected] : cases) EXPECT_EQ(IsDollarMacro(s), expected) << s;
}

TEST(MacroText, ParseMacroTokenTakesTheBodyApart) {
  const std::vector<TokenCase> cases = {
      {"$%SYSDATE$", true, "SYSDATE", "", "", "", "", true},
      {"$[X]DEPTH@0.2[m]$", true, "DEPTH", "X", "m", "0.2", "", false},
      {"$%COND[#A#>1]VAL$", true, "VAL", "", "", "", "$A$>1", false},
      {"$%cond[[#A#]>1][Q]VAL$", true, "VAL", "Q", "", "", "[$A$]>1", false},  // nested
      {"$LOC:DEPTH<#0.2>$", true, "LOC:DEPTH", "", "", "<#0.2>", "", false},
      {"$T.F~0.1$", true, "T.F", "", "", "0.1", "", false},
      {"$ Tiefe [m]$", true, "Tiefe", "", "m", "", "", false},
      {"$X>DS:A[1]$", true, "X>DS:A[1]", "", "", "", "", false},  // no suffix after ">DS:"
      {"$[X$", true, "[X", "", "", "", "", false},
      {"$%COND X$", true, "COND X", "", "", "", "", true},  // no bracket pair: no condition
      {"$[Q]$", false, "", "Q", "", "", "", false},
      {"$$", false, "", "", "", "", "", false},
      {"$a", false, "", "", "", "", "", false},
      {"$Größe@0.1$", true, "Größe", "", "", "0.1", "", false},
  };
  for (const TokenCase& c : cases) {
    // The start values differ from what the failing rows expect, which shows that the outputs are
    // reset even when the result is false.
    std::string name = "-", qualifier = "-", suffix = "-", format = "-", condition = "-";
    bool isPercent = true;
    EXPECT_EQ(ParseMacroToken(c.macro, name, qualifier, suffix, format, condition, isPercent),
              c.result)
        << c.macro;
    EXPECT_EQ(name, c.name) << c.macro;
    EXPECT_EQ(qualifier, c.qualifier) << c.macro;
    EXPECT_EQ(suffix, c.suffix) << c.macro;
    EXPECT_EQ(format, c.format) << c.macro;
    EXPECT_EQ(condition, c.condition) << c.macro;
    EXPECT_EQ(isPercent, c.isPercent) << c.macro;
  }
}

TEST(MacroText, SplitMacroFormat) {
  struct SplitCase {
    const char* name;
    const char* format;
    const char* rest;
  };
  // The angle brackets belong to the format, but "@" and "~" are dropped. Blanks before the
  // separator leave the name; those behind it stay in the format.
  const std::vector<SplitCase> cases = {
      {"VALUE<#0.00>", "<#0.00>", "VALUE"},
      {"F(A~B)", "B)", "F(A"},
      {"(~x", "", "(~x"},
      {"~x", "", "~x"},
      {"A~B~C", "C", "A~B"},
      {"A~B(~C", "B(~C", "A"},  // the last "~" that does not follow "("
      {"DEPTH(-~)", "", "DEPTH(-~)"},  // first and last row offsets are no formats
      {"DEPTH(+~)", "", "DEPTH(+~)"},
      {"DEPTH(-~)~0.2", "0.2", "DEPTH(-~)"},
      {"A-~B", "B", "A-"},
      {"-~B", "B", "-"},
      {"DEPTH @ 0.2", " 0.2", "DEPTH"},
      {"A @1<#x>", "1<#x>", "A"},  // "@" comes first
      {"A <#x", "", "A"},
      {"Ä~1", "1", "Ä"},
      {"PLAIN", "", "PLAIN"},
  };
  for (const SplitCase& c : cases) {
    std::string format = "-";
    // The second argument is input and output: it comes back without its format.
    std::string name = c.name;
    SplitMacroFormat(format, name);
    EXPECT_EQ(format, c.format) << c.name;
    EXPECT_EQ(name, c.rest) << c.name;
  }
}

TEST(MacroText, ExtractMacrosInOrderWithTables) {
  struct ExtractCase {
    const char* text;
    bool parseParts;
    bool withDollars;
    bool keepQualified;
    std::vector<std::string> macros;
    std::vector<std::string> tables;
  };
  // By default "$T.F$" is split into macro F and table T; keepQualified leaves it whole and
  // reports no table. parseParts reduces "[Q]X@2" to X. Percent macros keep their sign and are not
  // split at the dot.
  const std::vector<ExtractCase> cases = {
      {"a $T.F$ b $G$ c", false, false, false, {"F", "G"}, {"T"}},
      {"a $T.F$ b $G$ c", false, false, true, {"T.F", "G"}, {}},
      {"a $T.F$ b $G$ c", false, true, false, {"$F$", "$G$"}, {"T"}},
      {"$T(2).F$", false, false, false, {"F"}, {"T"}},
      {"$%SYSDATE$ $[Q]X@2$", true, false, false, {"%SYSDATE", "X"}, {}},
      {"$%SYSDATE$ $[Q]X@2$", false, false, false, {"%SYSDATE", "[Q]X@2"}, {}},
      {"$%A.B$", true, false, false, {"%A.B"}, {}},
      {"$%LCVALUE.X$", false, false, false, {"%LCVALUE.X"}, {}},
      {"$$ $A$", false, false, false, {"A"}, {}},
      {"$A$ x $ y", false, false, false, {"A"}, {}},  // an unmatched "$" ends the scan
      {"Größe: $Größe$ $Öl.Menge$", false, false, false, {"Größe", "Menge"}, {"Öl"}},
      {"", false, false, false, {}, {}},
  };
  for (const ExtractCase& c : cases) {
    // The entry "old" must disappear: ExtractMacros replaces the list, unlike AddMacroNames below,
    // which appends.
    TStringList macros{"old"};
    TStringList tables;
    ExtractMacros(c.text, macros, &tables, c.parseParts, c.withDollars, c.keepQualified);
    EXPECT_EQ(LinesOf(macros), c.macros) << c.text;
    EXPECT_EQ(LinesOf(tables), c.tables) << c.text;
  }
  TStringList macros;
  // The format stays in the result, but the table name is cut off even though no table list is
  // passed.
  ExtractDollarMacros("x $A@1$ y $T.F$", macros);
  EXPECT_EQ(LinesOf(macros), (std::vector<std::string>{"$A@1$", "$F$"}));
}

TEST(MacroText, CollectNamesAndPrefixes) {
  TStringList names{"X"};
  AddMacroNames("$A@1$ $B$", names, true);
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"X", "A", "B"}));
  // The row offsets in parentheses are part of the name, while qualifier, format and suffix are
  // removed.
  AddMacroNames("$DEPTH(-~)$ $[Q]DEPTH(+~)@1[m]$ $DEPTH(~)$", names, true);
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"X", "A", "B", "DEPTH(-~)", "DEPTH(+~)", "DEPTH(~)"}));

  TStringList upper;
  // The two spellings of LOC:DEPTH fall together in one entry, and the colon becomes a dot.
  CollectMacroNamesUpper("$loc:depth$ $LOC:DEPTH$ $x$ $ä$", upper);
  EXPECT_EQ(LinesOf(upper), (std::vector<std::string>{"LOC.DEPTH", "X", "ä"}));  // ASCII rule

  TStringList prefixes{"MES"};
  // MES is already listed and is not added twice. LOCA, with four characters, is not taken, but
  // Öl1 is: it has three characters, though four bytes in UTF-8.
  CollectMacroTablePrefixes("$LOC:DEPTH$ $MES:PH$ $LOC:X$ $LOCA:X$ $%LOC:Y$ $Öl1:Z$", prefixes);
  EXPECT_EQ(LinesOf(prefixes), (std::vector<std::string>{"MES", "LOC", "Öl1"}));
}

TEST(MacroText, FillMacrosFromList) {
  TStringList values{"DEPTH=12.5", "%SYSDATE=01.02.2024", "F=x", "EMPTY=", "Größe=3"};
  values.SetCaseSensitive(true);  // the look-up ignores case all the same
  // The value goes in as it stands: "$DEPTH@2$" gives 12.5, not 12.50. A macro without an entry,
  // or with an empty value, stays in the text. Line feeds are removed while a carriage return
  // stays, so "a\n$F$\r\n" becomes "ax\r".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Depth: $DEPTH$ m", "Depth: 12.5 m"},
      {"$depth$ / $Ort$", "12.5 / $Ort$"},
      {"$DEPTH@2$ $Depth$", "12.5 12.5"},
      {"am $%SYSDATE$", "am 01.02.2024"},
      {"$T.F$ $F$", "$T.F$ x"},  // qualified: only the shortened form is replaced
      {"$EMPTY$", "$EMPTY$"},
      {"$GRÖSSE$ $GRÖßE$", "$GRÖSSE$ 3"},
      {"a\n$F$\r\n", "ax\r"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(FillMacrosFromList(text, values), expected) << text;
}
