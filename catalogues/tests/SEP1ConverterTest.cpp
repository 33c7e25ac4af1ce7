// The SEP1-to-SEP3 layer converter: layer records, errata lines, sub-layer strings, message
// lines and the layer report, the three entries on small dictionaries, the genesis-derived main
// rock, and the SEP1 text preparation.
#include "catalogues/sep3/SEP1Converter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1TextPreparation.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/Record.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// Fixture with one SEP3 tree on the test dictionaries and, on top of it, one converter at a time.
// GoogleTest builds a new fixture for each test, so dictionaries, tree and message lists never
// pass from one test to the next. Within a test the tree is shared by the converters made one
// after another.
class SEP1ConverterTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP1ConverterTest() : TDefinitionsTest("sep1conv", &ProvideDictionaryClasses) {
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    // The runs repair by the syntax check: it needs its main components.
    AddSyntaxCheckTypes();
    // The type decides what counts as a main rock. S and Lc get type 29, h and KA type 1, and
    // MainRockFromGenesis rests on that split: a petrography "S" blocks the derivation, while "KA"
    // or "fS,h" lets it go ahead. A code added here with type 29 would change those rows.
    petro->TypeParams()->AddTypeParam(29, "PetH_", 0);
    Code(petro, "S", "sand", 29);
    Code(petro, "Lc", "loam", 29);
    Code(petro, "h", "humic", 1);
    Code(petro, "KA", "no description", 1);
    // The order in this constructor is types first, then the codes that name them, then
    // PrepareRuntimes; a new code belongs above this call.
    petro->Codes()->PrepareRuntimes();
    genes = Make("S3GENES", "(),-");
    // Type 1014 sets Lo apart from the other genesis codes. As a derived main rock Lo is moved out
    // of the genesis text, whereas bo and Abo, of type 1, stay in it.
    genes->TypeParams()->AddTypeParam(1014, "Genese_PG", 0);
    Code(genes, "bo", "topsoil", 1);
    Code(genes, "Abo", "topsoil in fill", 1);
    Code(genes, "fl", "fluvial", 1);
    Code(genes, "Lo", "loess", 1014);
    genes->Codes()->PrepareRuntimes();
    // No codes are added to these five. They have to be registered all the same, because an entry
    // called with an unknown descriptor stops with kMsgDictionaryNotFound, and the stratigraphy is
    // converted in TheThreeEntries.
    for (std::string_view descriptor : {"S3STRAT", "S3KALK", "S3BSBG", "S3BSBV", "S3BOGRP"})
      Make(descriptor, "(),-")->Codes()->PrepareRuntimes();
  }

  // Replaces the fixture's converter, so a reference from an earlier call dangles after the next
  // one. Message lists and layer start anew with it, but the tree is the same object and still
  // holds what the last conversion built. With a null statistic the converter uses one of its own,
  // reachable through StatisticObj().
  TSEP3TreeConverter& Converter(TLayerStatistic* statistic = nullptr,
                                const TGClass_SvzCodeTransformer* transformer = nullptr) {
    converter = std::make_unique<TSEP3TreeConverter>(*tree, statistic, nullptr, transformer, false);
    return *converter;
  }

  // The expected lines below are German literals, so the German table has to be active. As the
  // first member it is set up before the constructor body makes tree and dictionaries, and it is
  // the last member to be destroyed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german};
  TGClass_Dictionary* genes = nullptr;
  std::unique_ptr<TVarnikTreeSEP3> tree;
  // Declared after the tree it is built on, so it is destroyed before the tree.
  std::unique_ptr<TSEP3TreeConverter> converter;
};

// Checks the field table from both sides: by prefix, and by dictionary for the message prefix. A
// title does not imply a message prefix: K: and V: have dictionary and title, yet their messages
// start without one.
TEST(SEP1ConverterPrefixTest, FieldPrefixesAndMessagePrefixes) {
  const struct {
    const char* Prefix;
    const char* Dictionary;
    const char* Title;
    const char* MessagePrefix;
  } cases[] = {
      {"S:", "S3STRAT", "Stratigrafie", "Stratigrafie => "}, {"P:", "S3PETRO", "Petrografie", "Petrografie => "},
      {"G:", "S3GENES", "Genese", "Genese => "},             {"F:", "S3FARBE", "Farbe", "Farbe => "},
      {"Z:", "S3ZUSAT", "Zusatzangaben", "Zusatzangaben => "}, {"B:", "S3BSBG", "Bohrgut", "Bohrgut => "},
      {"R:", "S3BOGRP", "Bodengruppe", "Bodengruppe => "},   {"K:", "S3KALK", "Kalkgehalt", ""},
      {"V:", "S3BSBV", "Bohrverfahren", ""},                 {"E:", "", "Ergänzungen", ""},
      {"I:", "", "Interpretation", ""},
  };
  for (const auto& c : cases) {
    const TSEP1FieldPrefix* entry = FindFieldPrefix(c.Prefix);
    ASSERT_NE(entry, nullptr) << c.Prefix;
    EXPECT_EQ(entry->Dictionary, c.Dictionary) << c.Prefix;
    EXPECT_EQ(entry->Title, c.Title) << c.Prefix;
    EXPECT_EQ(entry->MessagePrefix, c.MessagePrefix) << c.Prefix;
    // E: and I: belong to no dictionary, so there is no descriptor to look up; the empty
    // descriptor is checked once after the loop.
    if (*c.Dictionary != 0) {
      EXPECT_EQ(MessagePrefixOfDictionary(c.Dictionary), c.MessagePrefix) << c.Prefix;
    }
  }
  EXPECT_EQ(FindFieldPrefix("p:"), nullptr);  // case-sensitive
  EXPECT_EQ(FindFieldPrefix("X:"), nullptr);
  EXPECT_EQ(MessagePrefixOfDictionary(""), "");
}

// AddErratum keeps one line per field prefix and puts the separator only between entries: "a" then
// "b" under "Z:" give "Z:a,b", while the single "bo" leaves no trace of its ";".
TEST(SEP1SchichtTest, ErrataLinesAndSubLayerStrings) {
  TSchicht schicht;
  schicht.AddErratum("Z:", ",", "a");
  schicht.AddErratum("Z:", ",", "b");
  schicht.AddErratum("G:", ";", "bo");
  EXPECT_EQ(schicht.GetWBLinkIndex("g:"), 2);  // case-sensitive: a new line
  EXPECT_EQ(schicht.Errata.Text(), TStringList({"Z:a,b", "G:bo", "g:"}).Text());
  EXPECT_EQ(schicht.GetWBLinkIndex("G:"), 1);
  schicht.Schicht = "fS";
  schicht.Clear();
  EXPECT_TRUE(schicht.Schicht.empty());
  EXPECT_TRUE(schicht.Errata.Empty());

  // The direction fixes where the layer type "Ko" stands relative to the text: in front with a
  // comma, behind with a comma, behind in brackets, or directly in front. The last form has no
  // separator at all, hence "KofS(u)".
  const struct {
    TDirections Direction;
    const char* Expected;
  } cases[] = {
      {Direction_Forward, "Ko,fS(u)"},
      {Direction_Backward, "fS(u),Ko"},
      {Direction_ChildUp, "fS(u)(Ko)"},
      {Direction_ChildDown, "KofS(u)"},
  };
  TSchichtList list;
  for (const auto& c : cases) {
    TSubSchicht* sub = list.AddSchicht("Ko", "fS(u)", c.Direction, "S3PETRO");
    EXPECT_EQ(sub->LayerType, ltSubLayer);
    EXPECT_EQ(sub->SrcFieldDictionary, "S3PETRO");
    EXPECT_EQ(sub->GetSubLayerString(), c.Expected);
  }
  EXPECT_EQ(list.Count(), 4);
  // Valid indexes are 0 to 3 here; one past the end gives null instead of raising.
  EXPECT_EQ(list.Items(4), nullptr);
}

// A sub-layer holds its own copy of a subtree until it is handed to a tree, which may happen once.
TEST_F(SEP1ConverterTest, SubLayerTreeCopyMovesIntoTheTreeOnce) {
  tree->CreateTreeSEP3("S3PETRO", "fS(u)", 0, 0, false);
  TSubSchicht sub;
  sub.SetTreeAndNode(tree->RootNode()->GetFirstChild());
  ASSERT_TRUE(sub.HasTree());
  // Overwrites the tree the copy was taken from. The dump below can then show fS with u only if
  // the subtree came from the sub-layer and not from remains of the first text.
  tree->CreateTreeSEP3("S3PETRO", "mS", 0, 0, false);
  TGClass_VarnikTreeNode* node = nullptr;
  sub.GetTreeAndNode(*tree, node);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[[fS[G[u]]]]");
  EXPECT_FALSE(sub.HasTree());
  TGClass_VarnikTreeNode* again = nullptr;
  sub.GetTreeAndNode(*tree, again);  // nothing held any more
  EXPECT_EQ(again, nullptr);
}

// AddConversionMessage chooses the form of the line by the placeholders in the message text and by
// a "|" in Arg, then sets the message prefix of the current dictionary in front. The rows cover
// one case each.
TEST_F(SEP1ConverterTest, ConversionMessageLines) {
  TSEP3TreeConverter& c = Converter();
  c.SetDictionary("S3PETRO");
  const std::string prefix = "Petrografie => ";
  const struct {
    std::uint16_t ID;
    const char* Arg;
    std::string Expected;
  } cases[] = {
      // No "|": the text formatted with Arg; a second placeholder takes the empty text.
      {kMsgSep3TextReplacedByCode, "a", prefix + "Der Text a wurde durch den Code '' ersetzt"},
      // One "%": the part before "|" in front.
      {kMsgSep3MainRockFromGenesis, "fS|bo",
       prefix + "fS: Das Hauptgestein 'bo' wurde aus der Genese hergeleitet und eingefügt."},
      // Two: a marker behind "|" by its name.
      {kMsgSep3TextReplacedByCode, "fS|\u00B6", prefix + "Der Text fS wurde durch den Code 'Aufzählung von' ersetzt"},
      {kMsgSep3TextReplacedByCode, "fS|-", prefix + "Der Text fS wurde durch den Code 'Übergang von' ersetzt"},
      {kMsgSep3TextReplacedByCode, "fS|mS", prefix + "Der Text fS wurde durch den Code 'mS' ersetzt"},
      // No placeholder: Arg in front, except for the root.
      {kMsgSep3RemovedPlainTexts, "fS", prefix + "fS: entfernte Klartexte"},
      {kMsgSep3RemovedPlainTexts, "\u00A5", prefix + "entfernte Klartexte"},
      // A "%" that begins no placeholder is literal.
      {kMsgSEP3PercentWhole, "5.5", prefix + "5.5: " + GetResourceText(kMsgSEP3PercentWhole)},
  };
  // The method appends, so a new list per row is what makes the count of one meaningful. The
  // percent row expects the raw resource text: its "%" must neither be taken for a placeholder nor
  // make the formatting raise.
  for (const auto& row : cases) {
    TStringList list;
    EXPECT_NO_THROW(c.AddConversionMessage(row.ID, row.Arg, list)) << row.ID;
    ASSERT_EQ(list.Count(), 1) << row.ID;
    EXPECT_EQ(list[0], row.Expected) << row.ID << " " << row.Arg;
  }
  c.SetDictionary("S3KALK");  // no message prefix
  TStringList list;
  c.AddConversionMessage(kMsgSep3RemovedPlainTexts, "x", list);
  EXPECT_EQ(list[0], "x: entfernte Klartexte");
}

// Fixes the report byte for byte: heading, underline, original description, then the sections for
// errors, removed plain texts and actions, in that order and left out when empty.
TEST_F(SEP1ConverterTest, MessageTextSectionsAndClearing) {
  TSEP3TreeConverter& c = Converter();
  c.Original().Strat = "q";
  c.Original().Petro = "fS";
  const std::string head9108 = GetResourceText(kMsgSep3ConversionMessages);
  // The underline is as long as the heading in characters, not bytes, so a UTF-8 umlaut counts
  // once. The description has eleven columns joined by ten slashes; with just the first two
  // filled, "q/fS" is followed by nine slashes.
  const std::string head = head9108 + ":\r\n" + std::string(static_cast<std::size_t>(CharLength(head9108)), '=') +
                           "\r\n" + GetResourceText(kMsgSep3OriginalDescription) + ":\r\nq/fS/////////";
  EXPECT_EQ(c.GetMessageText(""), head);  // no section without content

  c.ErrList().Add("e1");
  c.KlarList().Add("k1");
  c.ActList().Add("a1");
  c.ActList().Add("a2");
  // The argument becomes the first line of the error section. List lines end in a line break of
  // their own, and the break pair before the next heading comes on top of it.
  EXPECT_EQ(c.GetMessageText("top"), head + "\r\n\r\nerstellte Fehlermeldungen:\r\ntop\r\ne1\r\n" +
                                         "\r\n\r\nentfernte Klartexte:\r\nk1\r\n" +
                                         "\r\n\r\nausgeführte Aktionen:\r\na1\r\na2\r\n");
  // Reading the report empties the plain texts and the actions but keeps the errors. A second call
  // therefore still shows "e1" and nothing of the other two sections, so a caller has to keep the
  // text it got the first time.
  EXPECT_TRUE(c.KlarList().Empty());
  EXPECT_TRUE(c.ActList().Empty());
  EXPECT_EQ(c.ErrList().Count(), 1);
  EXPECT_EQ(c.GetMessageText(""), head + "\r\n\r\nerstellte Fehlermeldungen:\r\ne1\r\n");

  TSubSchicht sub;
  sub.Original = "fS,Ko";
  sub.ActText = "a";
  // The sub-layer's report has the same heading but its own original text, so the layer's
  // "q/fS/////////" is cut off and "fS,Ko" put in its place. ActText is one string, not a list,
  // and gets no closing line break.
  const std::string subHead = head.substr(0, head.size() - std::string("q/fS/////////").size()) + "fS,Ko";
  EXPECT_EQ(sub.GetMessageText(), subHead + "\r\n\r\nausgeführte Aktionen:\r\na");
}

// The offset is where the layer starts in the record; the eleven descriptions sit at offset + 3 to
// offset + 13. With offset 20 they are read from columns 23 to 33, and with offset 0 written to 3
// to 13.
TEST_F(SEP1ConverterTest, DescriptionColumnsRelativeToTheLayerOffset) {
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  const char* values[] = {"S", "P", "G", "F", "Z", "E", "BG", "BV", "R", "K", "B"};  // offset + 3 to + 13
  for (int i = 0; i < 11; ++i) record->SetValue(20 + 3 + i, values[i]);
  TSEP3TreeConverter& c = Converter();
  // Set beforehand to show that loading a new layer resets the flag.
  c.Original().KeepPetro = true;
  c.SetOriginal(*record, 20);
  EXPECT_FALSE(c.Original().KeepPetro);
  EXPECT_EQ(c.Original().Petro, "P");
  EXPECT_EQ(c.Original().Ergbem, "E");
  EXPECT_EQ(c.Original().Bemerk, "B");
  EXPECT_EQ(c.OrgSchichtText(), "S/P/G/F/Z/E/BG/BV/R/K/B");
  // Changed after loading, so the record written below must get the current value and not the one
  // read: column 0 + 5 holds "bo", not "G". Column 2, just before the range, stays untouched.
  c.Original().Genes = "bo";
  auto written = TG_Varnik::CreateRoot<TGClass_Record>();
  c.GetOriginal(*written, 0);
  EXPECT_EQ(written->GetValue(3), "S");
  EXPECT_EQ(written->GetValue(5), "bo");
  EXPECT_EQ(written->GetValue(13), "B");
  EXPECT_EQ(written->GetValue(2), "");
}

// The entries agree on an unknown dictionary: error code in the statistic, empty layer text and
// exactly one error line, which starts with the descriptor because there is no field title to use.
TEST_F(SEP1ConverterTest, UnregisteredDictionaryBuildsNothing) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  for (int entry = 0; entry < 3; ++entry) {
    // The error list outlives an entry, so without this the count of one would fail from the
    // second pass on.
    c.ErrList().Clear();
    if (entry == 0) c.CreateTreeSEP1SEP3Prepare("S3NONE", "fS", 0, 1);
    if (entry == 1) c.CreateTreeSEP1SEP3Modify("S3NONE", "fS", 0, 1);
    if (entry == 2) c.CreateTreeSEP1SEP3("S3NONE", "fS", 0, 1);
    EXPECT_EQ(statistic.FHSErrCode, kMsgDictionaryNotFound) << entry;
    EXPECT_TRUE(c.Hauptschicht().Schicht.empty()) << entry;
    ASSERT_EQ(c.ErrList().Count(), 1) << entry;
    EXPECT_EQ(c.ErrList()[0], "S3NONE: " + GetResourceText(kMsgDictionaryNotFound));
  }
}

TEST_F(SEP1ConverterTest, ConverterWithoutStatisticKeepsItsOwn) {
  TSEP3TreeConverter& c = Converter();
  // A leftover code from before; a successful conversion has to set it back to 0.
  c.StatisticObj().FHSErrCode = 5;
  c.CreateTreeSEP1SEP3Modify("S3PETRO", "mS,gS", 0, 1);
  EXPECT_EQ(c.StatisticObj().FHSErrCode, 0);
  EXPECT_EQ(c.Hauptschicht().Schicht, "mS,gS");
  // A petrography conversion records its codes here in text order. A later genesis conversion
  // drops the codes found in this list, so its content matters beyond the layer that filled it.
  EXPECT_EQ(c.StatisticObj().FPetCodes.Text(), TStringList({"mS", "gS"}).Text());
}

// An entry resets what belongs to the layer, such as errata and sub-layer errors, but leaves the
// error list alone, since that collects over a whole run. Clearing the list is up to the caller.
TEST_F(SEP1ConverterTest, EntriesKeepMessageListsAndResetTheLayer) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.ErrList().Add("first layer");
  c.Hauptschicht().AddErratum("G:", ",", "bo");
  statistic.FSubSchichtError.Add("old");
  c.CreateTreeSEP1SEP3Prepare("S3PETRO", "gS;  mS", 0, 1);
  EXPECT_EQ(c.Hauptschicht().Schicht, "gS,mS");
  EXPECT_TRUE(c.Hauptschicht().Errata.Empty());
  EXPECT_TRUE(statistic.FSubSchichtError.Empty());
  EXPECT_EQ(c.ErrList().Count(), 1);
  EXPECT_EQ(c.DictionaryDescriptor(), "S3PETRO");
  // Text already prepared: the modify run parses it as it is.
  c.CreateTreeSEP1SEP3Modify("S3PETRO", "gS,mS", 0, 1);
  EXPECT_EQ(c.Hauptschicht().Schicht, "gS,mS");
}

TEST_F(SEP1ConverterTest, TheThreeEntries) {
  auto transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
  TGClass_SvzCodeTransformDictionary* phrases = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
  phrases->SetInputFieldName("PHRASE");
  phrases->SetOutputFieldName("CODE");
  phrases->SetDictionaryName("S3PETRO");
  // Not "fS": that one is a layer-type code of the test dictionaries, extracted as a sub-layer.
  phrases->GetSvzCodeTransformItems()->AddItem("feiner Sand", "gS");
  enum Entry { Prepare, Modify, Full };
  const struct {
    Entry Which;
    const char* Text;
    const char* Schicht;
    std::int32_t Actions;
  } cases[] = {
      {Prepare, "feiner Sand; mS", "gS,mS", 1},
      {Full, "feiner Sand; mS", "gS,mS", 1},
      {Modify, "feiner Sand", "", 0},  // not prepared: the phrase stays a text of no code
      {Modify, "gS,mS", "gS,mS", 0},
      {Prepare, "(gS,mS)", "gS,mS", 0},
  };
  // The action count tells the entries apart. Prepare and Full replace the phrase and log one
  // action, while Modify never looks for phrases. Taking off the outer brackets of "(gS,mS)"
  // changes the text without an action line.
  for (const auto& row : cases) {
    TLayerStatistic statistic;
    TSEP3TreeConverter& c = Converter(&statistic, transformer.get());
    if (row.Which == Prepare) c.CreateTreeSEP1SEP3Prepare("S3PETRO", row.Text, 0, 1);
    if (row.Which == Modify) c.CreateTreeSEP1SEP3Modify("S3PETRO", row.Text, 0, 1);
    if (row.Which == Full) c.CreateTreeSEP1SEP3("S3PETRO", row.Text, 0, 1);
    // For a row with an empty Schicht neither layer text nor result is checked, just the number of
    // actions and the bracket setting.
    if (*row.Schicht != 0) {
      EXPECT_EQ(c.Hauptschicht().Schicht, row.Schicht) << row.Text;
      EXPECT_EQ(statistic.FHSErrCode, 0) << row.Text;
    }
    EXPECT_EQ(c.ActList().Count(), row.Actions) << row.Text;
    EXPECT_TRUE(c.Splitter().m_UseBrackets);
  }
  TSEP3TreeConverter& c = Converter();
  c.CreateTreeSEP1SEP3Modify("S3STRAT", "q", 0, 1);
  EXPECT_FALSE(c.Splitter().m_UseBrackets);  // the stratigraphy splits without brackets
}

TEST_F(SEP1ConverterTest, MainRockFromGenesis) {
  // Without a usable petrography ("KA" or empty) the genesis code itself stands in, as "G:bo".
  // Beside other codes bo is turned into its rock "Lc,h", set in front with ";". A part already
  // present is not repeated: "fS,h" gets just "Lc", giving "Lc;fS,h".
  const struct {
    const char* Petro;
    const char* Genese;
    bool Result;
    const char* PetroAfter;
    const char* GeneseAfter;
    const char* Derived;  // in the action line
  } cases[] = {
      {"KA", "bo", true, "G:bo", "bo", "bo"},
      {"", "Abo", true, "G:Abo", "Abo", "Abo"},
      {"fS", "bo", true, "Lc,h;fS", "bo", "Lc,h"},
      {"fS,h", "bo", true, "Lc;fS,h", "bo", "Lc"},
      {"fS", "Lo,bo", true, "G:Lo;fS", "bo", "Lo"},  // the genesis main rock leaves the genesis
      {"KA", "Lo", true, "G:Lo", "", "Lo"},
      {"fS", "fl;  'a b'", false, "fS", "fl,'a\u00CAb'", ""},
      {"S", "bo", false, "S", "bo", ""},        // a main rock already
      {"fS;u", "bo", false, "fS;u", "bo", ""},  // ";": nothing changes
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    std::string petro = row.Petro;
    std::string genese = row.Genese;
    EXPECT_EQ(c.ExtractPetroFromGenese(petro, genese), row.Result) << row.Petro << "/" << row.Genese;
    EXPECT_EQ(petro, row.PetroAfter) << row.Petro << "/" << row.Genese;
    EXPECT_EQ(genese, row.GeneseAfter) << row.Petro << "/" << row.Genese;
    if (row.Result) {
      ASSERT_EQ(c.ActList().Count(), 1);
      EXPECT_EQ(c.ActList()[0], "Petrografie => " + GetResourceTextFmt(kMsgSep3MainRockFromGenesis, {row.Derived}));
    } else {
      EXPECT_TRUE(c.ActList().Empty());
    }
  }
}

// The converter parses the petrography into the shared tree. Were an empty text skipped there, the
// S of the previous conversion would be taken for a main rock of this layer and nothing derived.
TEST_F(SEP1ConverterTest, EmptyPetrographyAfterAConversionIsNotTheOldTree) {
  TSEP3TreeConverter& c = Converter();
  c.CreateTreeSEP1SEP3Modify("S3PETRO", "S", 0, 1);  // leaves a main rock in the tree
  std::string petro;
  std::string genese = "bo";
  EXPECT_TRUE(c.ExtractPetroFromGenese(petro, genese));
  EXPECT_EQ(petro, "G:bo");
}

// ---- Text preparation ----

TEST(SEP1TextPreparationTest, NormalizeInputText) {
  // Outer brackets go only when one pair encloses the whole text, so "(fS),(mS)" keeps its own.
  // Separators and open brackets at the ends are dropped, and blanks too, but a masked blank
  // (U+00CA) inside quotes survives. A run of three commas shrinks to two, not to one.
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"fS;mS", "fS,mS"},
      {"(fS,mS)", "fS,mS"},
      {"(fS),(mS)", "(fS),(mS)"},
      {"fS,mS-", "fS,mS"},
      {"fS,(", "fS"},
      {",-fS", "fS"},
      {"fS,,,mS", "fS,,mS"},
      {"fS--mS", "fS-mS"},
      {"((fS)", "(fS)"},
      {"fS, m S", "fS,mS"},
      {"'a\u00CAb'", "'a\u00CAb'"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.Text;
    NormalizeInputText("S3PETRO", text);
    EXPECT_EQ(text, c.Expected) << c.Text;
  }
}

// Blank, comma, hyphen and the two brackets become U+00CA to U+00CE, but only between quotes; the
// commas around the quoted text remain separators. Masking has to come before the normalising,
// which would otherwise drop the blank in 'a b', and unmasking restores the text exactly.
TEST(SEP1TextPreparationTest, MaskingInsideQuotes) {
  std::string text = "fS,'a b,c-d(e)',u";
  MaskQuotedText(text);
  EXPECT_EQ(text, "fS,'a\u00CAb\u00CBc\u00CCd\u00CDe\u00CE',u");
  UnmaskQuotedText(text);
  EXPECT_EQ(text, "fS,'a b,c-d(e)',u");
  std::string plain = "fS, mS-u";
  MaskQuotedText(plain);
  EXPECT_EQ(plain, "fS, mS-u");
}

// A quoted phrase leaves with the whole entry it belongs to: "u'x'(1)" goes including its code and
// brackets, and so do the separator or the brackets left empty around it. A quote that is never
// closed runs to the end of the text and is logged with the closing quote added.
TEST_F(SEP1ConverterTest, ExtractQuotedPhrases) {
  const struct {
    const char* Text;
    bool Result;
    const char* After;
    const char* Klar;  // lines joined by "|"
  } cases[] = {
      {"'Mutterboden'", true, "", "'Mutterboden'"},
      {"fS,'abc", true, "fS", "'abc'"},
      {"fS,'a b',mS", true, "fS,mS", "'a b'"},
      {"'x',fS", true, "fS", "'x'"},
      {"fS('x')", true, "fS", "'x'"},
      {"fS,u'x'(1),mS", true, "fS,mS", "u'x'(1)"},
      {"fS,mS", false, "fS,mS", ""},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    // Needed before the call: it gives the logged lines their "Petrografie => ", which is cut off
    // again below by its length.
    c.SetDictionary("S3PETRO");
    std::string text = row.Text;
    EXPECT_EQ(ExtractQuotedPhrases(c, text), row.Result) << row.Text;
    EXPECT_EQ(text, row.After) << row.Text;
    std::string klar;
    for (const std::string& line : c.KlarList()) klar += (klar.empty() ? "" : "|") + line.substr(std::string("Petrografie => ").size());
    EXPECT_EQ(klar, row.Klar) << row.Text;
  }
}

TEST_F(SEP1ConverterTest, PhrasesAndExactPhrasesWithTheTransformer) {
  auto transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
  // Builds one transformation dictionary for the petrography. The pair of field names decides its
  // use: PHRASE to CODE serves ReplacePhrases, EXACT to CODE serves ReplaceExactPhrase, and UPPER
  // to LOWER fills the splitter's two letter lists.
  auto add = [&](std::string_view in, std::string_view out, std::initializer_list<std::pair<const char*, const char*>> items) {
    TGClass_SvzCodeTransformDictionary* d = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
    d->SetInputFieldName(in);
    d->SetOutputFieldName(out);
    d->SetDictionaryName("S3PETRO");
    for (const auto& [input, output] : items) d->GetSvzCodeTransformItems()->AddItem(input, output);
  };
  add("PHRASE", "CODE", {{"feiner Sand", "fS"}, {"Mist", "->"}});
  add("EXACT", "CODE", {{"Sand", "S"}});
  add("UPPER", "LOWER", {{"S", "s"}, {"G", "g"}});
  TSEP3TreeConverter& c = Converter(nullptr, transformer.get());
  // The letter lists are already filled before a dictionary is set, so an UPPER/LOWER dictionary
  // has to be in the transformer when the converter is made.
  EXPECT_EQ(c.Splitter().m_Uppers.Text(), TStringList({"S", "G"}).Text());
  EXPECT_EQ(c.Splitter().m_Lowers.Text(), TStringList({"s", "g"}).Text());
  c.SetDictionary("S3PETRO");
  // The output "->" means delete. "Mist" vanishes but its comma stays, giving "fS,", because this
  // step does not tidy separators.
  EXPECT_EQ(ReplacePhrases(c, "feiner Sand,Mist"), "fS,");
  EXPECT_EQ(ReplaceExactPhrase(c, "Sand"), "S");
  // The exact phrase must be the entire text; as part of "Sand,u" it is left alone and logs no
  // action, so the list below has three lines.
  EXPECT_EQ(ReplaceExactPhrase(c, "Sand,u"), "Sand,u");
  EXPECT_EQ(c.ActList().Text(),
            TStringList({"Petrografie => Der Text feiner Sand wurde durch den Code 'fS' ersetzt",
                         "Petrografie => Der Begriff 'Mist' wurde gelöscht",
                         "Petrografie => Der Text Sand wurde durch den Code 'S' ersetzt"})
                .Text());
  c.SetDictionary("S3GENES");  // no transformation dictionary for it
  EXPECT_EQ(ReplacePhrases(c, "feiner Sand"), "feiner Sand");
  // A pattern that does not compile: the text stays, the report has the line, nothing raises.
  TGClass_SvzCodeTransformDictionary* broken = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
  // Added after the converter was made and still found, so phrase dictionaries are looked up at
  // the latest when the field is set or its phrases are replaced.
  broken->SetInputFieldName("PHRASE");
  broken->SetOutputFieldName("CODE");
  broken->SetDictionaryName("S3FARBE");
  // "RE:" marks the item as a regular expression; this one opens a group and never closes it.
  broken->GetSvzCodeTransformItems()->AddItem("RE:([0-9]", "x");
  c.SetDictionary("S3FARBE");
  EXPECT_EQ(ReplacePhrases(c, "ro 1"), "ro 1");
  ASSERT_EQ(c.ErrList().Count(), 1);
  EXPECT_TRUE(c.ErrList()[0].starts_with("Farbe => ")) << c.ErrList()[0];
}

}  // namespace
}  // namespace varnik
