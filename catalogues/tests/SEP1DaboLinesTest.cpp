// The DABO conversion lines of converted SEP3 trees: quantity digits, the default quantity,
// header codes with their named lists, the collecting mode, on a small conversion table.
#include "catalogues/sep3/SEP1DaboLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/text/StringList.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// Columns: 0 code, 1 header list, 2 no default quantity, 3/7 quantity kinds, 4/8 quantities.
const TStringList kConvertList{
    "fS|||x",       // quantity kind in column 3
    "mS|||||||y",   // only in column 7
    "u|||x||||y",   // in both
    "dic||k|x",     // column 2 keeps the default away
    "lg|LAGEN",     // a header
    "ab|ZUSATZ|||", // a header below a header
    "fS|second",    // the first line of a code wins
};

// A layer text and its lines as Run joins them.
struct TDaboCase {
  const char* Text;
  const char* Expected;
};

class SEP1DaboLinesTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP1DaboLinesTest() : TDefinitionsTest("sep1dabo", &ProvideDictionaryClasses) {
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
  }

  // The layer lines joined by ";", then each named list as " NAME:lines".
  std::string Run(std::string_view text, std::uint8_t modus) {
    tree->CreateTree("S3PETRO", text, 1.0, 3.0, false, 0);
    GetDABOText(*tree, lines, subLists, kConvertList, modus);
    std::string result = Joined(lines);
    for (const TDABONamedList& list : subLists) result += " " + list.Name + ":" + Joined(*list.Lines);
    return result;
  }

  static std::string Joined(const TStringList& list) {
    std::string text;
    for (const std::string& line : list) text += (text.empty() ? "" : ";") + line;
    return text;
  }

  std::unique_ptr<TVarnikTreeSEP3> tree;
  TStringList lines;
  TDABONamedLists subLists;
};

TEST_F(SEP1DaboLinesTest, QuantityDigitsAndTheDefault) {
  const TDaboCase cases[] = {
      {"fS", "fS|||x|3"},
      {"fS2", "fS|||x|2"},
      {"fS1", "fS|||x|1"},
      {"fS5", "fS|||x|5"},
      {"fS6", ""},   // no quantity digit: the code "fS6" has no line
      {"fS0", ""},
      {"mS", "mS|||||||y|3"},
      {"mS2", "mS|||||||y|2"},
      {"u", "u|||x|3|||y|3"},
      {"u4", "u|||x|4|||y"},  // a digit goes into column 4 only
      {"dic", "dic||k|x"},
      {"dic2", "dic||k|x|2"},  // column 2 only bars the default
      {"nt,fS", "fS|||x|3"},   // codes without a line are passed over
      {"fS-mS2", "fS|||x|3;mS|||||||y|2"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Text);
    EXPECT_EQ(Run(current.Text, 0), current.Expected);
  }
}

TEST_F(SEP1DaboLinesTest, HeaderCodesFillTheirNamedLists) {
  const TDaboCase cases[] = {
      // the header's attributes to its list, its sibling to the layer
      {"lg(fS2,u),mS", "mS|||||||y|3 LAGEN:fS|||x|2;u|||x|3|||y|3"},
      {"mS,lg(fS)", "mS|||||||y|3 LAGEN:fS|||x|3"},
      // a header without a next sibling takes the rest of the range it is met in
      {"(mS,lg(fS)),u", "mS|||||||y|3 LAGEN:fS|||x|3;u|||x|3|||y|3"},
      // a header met inside a header's range opens a list of its own
      {"lg(ab(fS),u),mS", "mS|||||||y|3 LAGEN:u|||x|3|||y|3 ZUSATZ:fS|||x|3"},
      {"lg,lg(u)", " LAGEN: LAGEN:u|||x|3|||y|3"},
      // a header written with a digit is a quantity code, not a header
      {"lg2(fS)", "lg|LAGEN;fS|||x|3"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Text);
    EXPECT_EQ(Run(current.Text, 0), current.Expected);
  }
}

TEST_F(SEP1DaboLinesTest, CollectingModeCopiesLinesUnchanged) {
  EXPECT_EQ(Run("lg(fS,u2),mS,dic", 1), "lg|LAGEN;fS|||x;mS|||||||y;dic||k|x");
  EXPECT_TRUE(subLists.empty());
}

TEST_F(SEP1DaboLinesTest, ResultsAreClearedAndAnEmptyTreeGivesNothing) {
  Run("lg(fS)", 0);
  ASSERT_EQ(subLists.size(), 1u);
  const std::unique_ptr<TVarnikTreeSEP3> unbuilt = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  GetDABOText(*unbuilt, lines, subLists, kConvertList, 0);
  EXPECT_TRUE(lines.Empty());
  EXPECT_TRUE(subLists.empty());
}

}  // namespace
}  // namespace varnik
