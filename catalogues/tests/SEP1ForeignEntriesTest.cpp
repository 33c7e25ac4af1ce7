// Entries of other fields: the steps per field dictionary, the errata switch, entries by prefix
// (genesis, colour and supplement codes, runs in enumerations and transitions) and by type (lime
// grades, drilled-material codes with their carrier), the "et" codes and the emptied sub-layer.
#include "catalogues/sep3/SEP1ForeignEntries.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/tests/support/SEP1ConverterTestSupport.h"
#include "core/util/MessageIds.h"

namespace varnik {
namespace {

class SEP1ForeignEntriesTest : public TSEP1ConverterTestBase {
 protected:
  SEP1ForeignEntriesTest() : TSEP1ConverterTestBase("sep1foreign") {}

  struct TResult {
    std::string Text;    // the tree written back
    std::string Errata;  // lines joined by "|"
    std::int32_t Actions = 0;
  };

  TResult Extract(std::string_view dictionary, std::string_view text, const TGClass_ObjectConvertOptions* with = nullptr) {
    TSEP3TreeConverter& c = Converter(nullptr, with);
    c.SetDictionary(dictionary);
    tree->CreateTreeSEP3(dictionary, text, 0, 1, false);
    ExtractForeignEntries(c, c.Hauptschicht());
    return Written(c);
  }

  TResult Written(TSEP3TreeConverter& c) {
    return {TreeToText(*tree, nullptr), Lines(c.Hauptschicht().Errata), c.ActList().Count()};
  }
};

TEST_F(SEP1ForeignEntriesTest, StepsPerFieldDictionary) {
  const struct {
    const char* Dictionary;
    const char* Text;
    const char* Expected;
    const char* Errata;
  } cases[] = {
      // Petrography: the lime grade first, then the prefixes, then the types.
      {"S3PETRO", "fS,G:bo", "fS", "G:bo"},
      {"S3PETRO", "fS,kc,F:xx,S:q,E:x,I:y,Z:wf,B:hart,hart,sp,wf", "fS",
       "K:kc|F:xx|S:q|E:x|I:y|Z:wf,wf|B:hart,hart|V:sp"},
      {"S3PETRO", "fS,F:ro", "fS,ro", ""},  // a colour code stays, without its prefix
      {"S3PETRO", "fS,G:Lc", "fS,Lc", ""},  // a petrography code written as a genesis
      // Genesis: no lime step; petrography entries by prefix only.
      {"S3GENES", "fl,P:fS,kc,fS", "fl,kc,fS", "P:fS"},
      // Stratigraphy: the genesis prefix, and the lime grade after the prefixes.
      {"S3STRAT", "q,kc,G:bo,eg", "q,eg", "G:bo|K:kc"},
      // Colour: supplements, genesis and petrography codes by type.
      {"S3FARBE", "ro,E:x,fl,eg,G:bo", "ro", "E:x|G:fl,bo|P:eg"},
      // Additions: "et" goes first; drilled material, drilling, soil group, genesis.
      {"S3ZUSAT", "wf,et,P:fS,hart,sp,SE,fl", "wf", "P:fS|B:hart|V:sp|R:SE|G:fl"},
      {"S3BSBG", "hart,Z:wf,E:x,wf", "hart", "Z:wf,wf|E:x"},
      // Any other field: nothing.
      {"S3KALK", "kc,G:bo", "kc,G:bo", ""},
  };
  for (const auto& row : cases) {
    const TResult result = Extract(row.Dictionary, row.Text);
    EXPECT_EQ(result.Text, row.Expected) << row.Dictionary << " " << row.Text;
    EXPECT_EQ(result.Errata, row.Errata) << row.Dictionary << " " << row.Text;
  }
}

TEST_F(SEP1ForeignEntriesTest, ErrataSwitchGovernsTheStepsAfterIt) {
  const struct {
    bool WithOptions;
    bool ExtractErrata;
    const char* Dictionary;
    const char* Text;
    const char* Expected;
    const char* Errata;
  } cases[] = {
      {false, false, "S3PETRO", "fS,G:bo", "fS", "G:bo"},  // without options: as if set
      {true, true, "S3PETRO", "fS,G:bo", "fS", "G:bo"},
      {true, false, "S3PETRO", "fS,G:bo", "fS,G:bo", ""},
      {true, false, "S3PETRO", "fS,kc,E:x,hart", "fS,E:x,hart", "K:kc"},  // the lime grade comes before it
      {true, false, "S3GENES", "fl,P:fS", "fl,P:fS", ""},
      {true, false, "S3FARBE", "ro,E:x", "ro", "E:x"},  // no errata part: always
  };
  for (const auto& row : cases) {
    const TGClass_ObjectConvertOptions* with = row.WithOptions ? Options(row.ExtractErrata, true) : nullptr;
    const TResult result = Extract(row.Dictionary, row.Text, with);
    EXPECT_EQ(result.Text, row.Expected) << row.Text << " " << row.ExtractErrata;
    EXPECT_EQ(result.Errata, row.Errata) << row.Text << " " << row.ExtractErrata;
  }
}

TEST_F(SEP1ForeignEntriesTest, EntriesByPrefix) {
  const struct {
    const char* Prefix;
    bool TopLevelOnly;
    const char* Text;
    const char* Expected;
    const char* Errata;
  } cases[] = {
      // Runs: "," in an enumeration, "-" in a transition (its first element starts the run).
      {"G:", true, "fS,G:bo,G:fl", "fS", "G:bo,fl"},
      {"G:", true, "fS,G:bo-G:fl", "fS", "G:bo-fl"},
      {"G:", true, "fS,G:bo,mS,G:fl", "fS,mS", "G:bo,fl"},
      // A later element of a transition takes the whole transition.
      {"E:", false, "mS,fS-E:x", "mS", "E:fS-x"},
      // A top-level code with an attribute leaves the attribute in its place.
      {"G:", true, "G:bo(fS)", "fS", "G:bo"},
      // The first element of an attribute group goes with its group.
      {"E:", false, "fS(E:x)", "fS", "E:x"},
      {"E:", false, "fS(E:x),mS", "fS,mS", "E:x"},
      // An enumeration below the top level left with one element becomes that element.
      {"E:", false, "fS(u,E:x)", "fS(u)", "E:x"},
      {"E:", false, "fS(E:x,E:y),mS", "fS,mS", "E:x,y"},
      // A prefixed node with children is written whole, the prefix kept once.
      {"E:", false, "fS,E:x(E:y)", "fS", "E:x(y)"},
      // Below the top level only when asked.
      {"G:", true, "fS(G:bo)", "fS(G:bo)", ""},
      {"G:", false, "fS(G:bo)", "fS", "G:bo"},
      // The topsoil mark goes; an allowed genesis attribute in front joins in brackets.
      {"G:", true, "Lc,G:>bo", "Lc", "G:bo"},
      {"G:", true, "Lc,fl,G:bo", "Lc", "G:bo(fl)"},
      // A colour attribute of a petrography code keeps its colour, without the prefix.
      {"F:", false, "fS(F:ro)", "fS(ro)", ""},
      {"F:", false, "fS(F:xx)", "fS", "F:xx"},
      // Prefixes are case-sensitive.
      {"G:", true, "fS,g:bo", "fS,g:bo", ""},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    c.SetDictionary("S3PETRO");
    tree->CreateTreeSEP3("S3PETRO", row.Text, 0, 1, false);
    ExtractEntriesByPrefix(c, row.Prefix, c.Hauptschicht(), row.TopLevelOnly);
    const TResult result = Written(c);
    EXPECT_EQ(result.Text, row.Expected) << row.Text;
    EXPECT_EQ(result.Errata, row.Errata) << row.Text;
  }
}

TEST_F(SEP1ForeignEntriesTest, EachEntryMovedHasItsActionLine) {
  TSEP3TreeConverter& c = Converter();
  c.SetDictionary("S3PETRO");
  tree->CreateTreeSEP3("S3PETRO", "fS,G:bo,G:fl,kc", 0, 1, false);
  ExtractForeignEntries(c, c.Hauptschicht());
  EXPECT_EQ(c.ActList().Text(),
            TStringList({"Petrografie => " + GetResourceTextFmt(kMsgSep3EntryExtracted, {"kc", "Kalkgehalt"}),
                         "Petrografie => " + GetResourceTextFmt(kMsgSep3EntryExtracted, {"bo", "Genese"}),
                         "Petrografie => " + GetResourceTextFmt(kMsgSep3EntryExtracted, {"fl", "Genese"})})
                .Text());
  EXPECT_EQ(c.ActList()[1], "Petrografie => Der Eintrag 'bo' wird extrahiert und nach 'Genese' übernommen.");
}

TEST_F(SEP1ForeignEntriesTest, EntriesByType) {
  const struct {
    const char* Target;
    const char* Dictionary;
    const char* Text;
    const char* Expected;
    const char* Errata;
  } cases[] = {
      // A lime grade goes although the petrography has a code of that name; other targets
      // leave the field's own codes.
      {"S3KALK", "S3PETRO", "fS,kc", "fS", "K:kc"},
      {"S3BSBG", "S3PETRO", "fS,mS", "fS,mS", ""},
      // Runs from a list's first element: "," in an enumeration, "-" in a transition.
      {"S3BSBG", "S3PETRO", "hart,weich,fS", "fS", "B:hart,weich"},
      {"S3BSBG", "S3PETRO", "hart-weich", "", "B:hart-weich"},
      // With an attribute group, its first element in brackets.
      {"S3BSBG", "S3PETRO", "fS,hart(u)", "fS", "B:hart(u)"},
      // A first attribute whose carrier the target has: the carrier goes with it.
      {"S3BSBG", "S3PETRO", "fS,mS(hart)", "fS", "B:mS(hart)"},
      {"S3BSBG", "S3PETRO", "fS(hart)", "fS", "B:hart"},
      // An attribute list of such a carrier: the carrier goes when the list is empty.
      {"S3BSBG", "S3PETRO", "fS,mS(hart,weich)", "fS", "B:mS(hart,weich)"},
      {"S3BSBG", "S3PETRO", "fS,mS(hart,u)", "fS,mS(u)", "B:mS(hart)"},
      // The prefix is cut from the entry; one the tree does not know is part of the code.
      {"S3ZUSAT", "S3PETRO", "fS,Z:wf", "fS", "Z:wf"},
      {"S3BSBG", "S3PETRO", "fS,B:hart", "fS,B:hart", ""},
      // A list left with one element gives way to it, an emptied one goes: neither is a
      // description of its own, and the modify entry would write them otherwise.
      {"S3BSBG", "S3PETRO", "fS,(mS,hart)", "fS,mS", "B:hart"},
      {"S3BSBG", "S3PETRO", "fS,(hart,weich)", "fS", "B:hart,weich"},
      // A target without type names does nothing.
      {"S3SART", "S3PETRO", "fS,gS", "fS,gS", ""},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    c.SetDictionary(row.Dictionary);
    tree->CreateTreeSEP3(row.Dictionary, row.Text, 0, 1, false);
    ExtractEntriesByType(c, row.Target, c.Hauptschicht());
    const TResult result = Written(c);
    EXPECT_EQ(result.Text, row.Expected) << row.Target << " " << row.Text;
    EXPECT_EQ(result.Errata, row.Errata) << row.Target << " " << row.Text;
    EXPECT_EQ(result.Actions, *row.Errata != 0 ? 1 : 0) << row.Target << " " << row.Text;
  }
}

TEST_F(SEP1ForeignEntriesTest, EtCodesAndTopLevelCodes) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"wf,et,nb", "wf,nb"},
      {"et,wf,et", "wf"},
      {"et", ""},
  };
  for (const auto& row : cases) {
    tree->CreateTreeSEP3("S3ZUSAT", row.Text, 0, 1, false);
    RemoveEtCodes(*tree);
    EXPECT_EQ(TreeToText(*tree, nullptr), row.Expected) << row.Text;
  }

  const struct {
    const char* Text;
    const char* Code;
    bool TopLevel;
  } levels[] = {
      {"fS", "fS", true},         {"fS,mS", "mS", true},        {"fS,mS-u", "u", true},
      {"fS-mS", "mS", false},     {"fS(u)", "u", false},        {"fS,mS(u,lg)", "lg", false},
      {"fS,mS(u-lg)", "lg", false},
  };
  for (const auto& row : levels) {
    tree->CreateTreeSEP3("S3PETRO", row.Text, 0, 1, false);
    TGClass_VarnikTreeNode* node = tree->RootNode();
    while (node != nullptr && node->Text() != row.Code) node = node->GetNext();
    ASSERT_NE(node, nullptr) << row.Text;
    EXPECT_EQ(IsTopLevelCode(node), row.TopLevel) << row.Text << " " << row.Code;
  }
  tree->CreateTreeSEP3("S3PETRO", "fS,mS", 0, 1, false);
  EXPECT_FALSE(IsTopLevelCode(tree->RootNode()));
  EXPECT_FALSE(IsTopLevelCode(tree->RootNode()->GetFirstChild()));  // the enumeration itself
}

TEST_F(SEP1ForeignEntriesTest, EmptiedSubLayerPetrographyBecomesKA) {
  TSEP3TreeConverter& c = Converter();
  c.SetDictionary("S3PETRO");
  tree->CreateTreeSEP3("S3PETRO", "G:bo,G:fl", 0, 1, false);
  TSubSchicht sub;
  sub.SetTreeAndNode(tree->RootNode()->GetFirstChild());
  ExtractForeignEntries(c, sub);
  EXPECT_EQ(Lines(sub.Errata), "G:bo,fl");
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[KA]");  // the emptied enumeration went first

  tree->CreateTreeSEP3("S3PETRO", "G:bo", 0, 1, false);
  ExtractForeignEntries(c, sub);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[KA]");

  // Without a subtree held, or as the main layer, the emptied tree stays empty.
  TSubSchicht without;
  tree->CreateTreeSEP3("S3PETRO", "G:bo", 0, 1, false);
  ExtractForeignEntries(c, without);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R");
  tree->CreateTreeSEP3("S3PETRO", "G:bo", 0, 1, false);
  ExtractForeignEntries(c, c.Hauptschicht());
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R");
}

TEST_F(SEP1ForeignEntriesTest, TopsoilGenesisArrivesWithoutItsMark) {
  TSEP3TreeConverter& c = Converter();
  c.CreateTreeSEP1SEP3Prepare("S3PETRO", "G:bo", 0, 1);
  EXPECT_EQ(c.Hauptschicht().Schicht, "Lc");
  EXPECT_EQ(Lines(c.Hauptschicht().Errata), "G:bo");
}

}  // namespace
}  // namespace varnik
