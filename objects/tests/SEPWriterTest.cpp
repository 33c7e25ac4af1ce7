// The SEP text of an object and the full text of its layer table: the record key, the fixed head
// columns, the layer lines of 63 characters with their samples, and the objects left out because
// their archive number or layer lines do not fit the columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "objects/tests/support/LayerTestObject.h"
#include "objects/tests/support/SEPTestObject.h"

namespace varnik {
namespace {

constexpr const char* kKey = "5312HY0012";

std::vector<std::string> Lines(const TStringList& AList) { return {AList.begin(), AList.end()}; }

// A head line as the writer starts it, with texts placed at their columns (from 1).
std::string HeadLine(const std::string& AKey, int ANumber, const std::vector<std::pair<int, std::string>>& APlaced) {
  std::u32string line = Utf8ToU32(AKey + (ANumber < 10 ? "00" : "0") + std::to_string(ANumber)) + std::u32string(67, U' ');
  for (const auto& [column, text] : APlaced) {
    const std::u32string characters = Utf8ToU32(text);
    line.replace(static_cast<std::size_t>(column - 1), characters.size(), characters);
  }
  return U32ToUtf8(line);
}

class SEPWriterTest : public TLayerObjectTest {
 protected:
  SEPWriterTest() : TLayerObjectTest("sepwriter") {}

  std::unique_ptr<TGClass_VarnikObject> NewSEPObject(std::string_view AObjectType = kSEPType) {
    FSEPDefinitions = SEPTestDefinitions(AObjectType);
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FSEPDefinitions, AObjectType);
    return object;
  }

  // General data with the key fields; the filter of the type registered.
  std::unique_ptr<TGClass_VarnikObject> NewFilledObject(const std::vector<std::pair<std::string, std::string>>& AGeneral = {}) {
    auto object = NewSEPObject();
    std::vector<std::pair<std::string, std::string>> general{
        {"LONGNAME", "Kurz"}, {"TK25", "5312"}, {"ARFACH", "HY"}, {"ARNUM", "12"}, {"KOMMENTAR", "Notiz"},
        {"BOHRDAT", "05.03.2021"}, {"ZCOORDE", "12.5"}};
    for (const auto& [field, value] : AGeneral)
      for (auto& entry : general)
        if (entry.first == field) entry.second = value;
    AddTestRecord(*object, kSEPGeneral, general);
    FFilters.List().FFilters = {{std::string(kSEPType), SEPTestFilterEntries()}};
    return object;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FSEPDefinitions;
  TSEPFilterListScope FFilters;
};

TEST_F(SEPWriterTest, TheKeyTakesOnlyFieldsOfTheirWidth) {
  struct TCase {
    const char* MapSheet;
    const char* Section;
    const char* Number;
    const char* Key;
  };
  const TCase cases[] = {
      {"5312", "HY", "12", "5312HY0012"}, {"53120", "HY", "12", "0000HY0012"}, {"531", "GW", "7", "0000GW0007"},
      {"5312", "H", "1234", "5312HY1234"}, {"", "", "", "0000HY0000"},
  };
  for (const TCase& c : cases) {
    auto object = NewFilledObject({{"TK25", c.MapSheet}, {"ARFACH", c.Section}, {"ARNUM", c.Number}});
    TStringList lines;
    ASSERT_EQ(object->EXPORT_WriteSEPToStrings(lines), sepw_Done) << c.Key;
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[1].substr(0, 13), std::string(c.Key) + "001") << c.MapSheet;
  }
}

// Line 1 the comment, then lines of 80 columns: texts padded or cut, dates without their
// points (six digits in six columns), numbers right-aligned with the entry's decimals, blanks
// for a number that is none, and "U" at column 31 of line 2 only.
TEST_F(SEPWriterTest, HeadFieldsArePlacedInTheirColumns) {
  struct TCase {
    const char* Name;
    const char* Number;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"Kurz", "12.5",
       {"Notiz", HeadLine(kKey, 1, {{14, "Kurz    "}, {31, "U"}, {40, "05032021"}, {50, "  12.50"}}),
        HeadLine(kKey, 2, {{14, "050321"}, {21, " 12.5"}})}},
      {"Bohrung Nord", "", {"Notiz", HeadLine(kKey, 1, {{14, "Bohrung "}, {31, "U"}, {40, "05032021"}}),
                            HeadLine(kKey, 2, {{14, "050321"}})}},
      {"Ölberg", "tief", {"Notiz", HeadLine(kKey, 1, {{14, "Ölberg  "}, {31, "U"}, {40, "05032021"}}),
                          HeadLine(kKey, 2, {{14, "050321"}})}},
  };
  for (const TCase& c : cases) {
    auto object = NewFilledObject({{"LONGNAME", c.Name}, {"ZCOORDE", c.Number}});
    TStringList lines;
    EXPECT_EQ(object->EXPORT_WriteSEPToStrings(lines), sepw_Done);
    EXPECT_EQ(Lines(lines), c.Expected) << c.Name;
  }
}

TEST_F(SEPWriterTest, ResultsWithoutGeneralDataOrFilterAppendNothing) {
  TStringList lines{"before"};
  auto noFilter = NewFilledObject();
  FFilters.List().FFilters = {{"PEGEL", SEPTestFilterEntries()}};
  EXPECT_EQ(noFilter->EXPORT_WriteSEPToStrings(lines), sepw_NoFilter);
  FFilters.List().FFilters = {{"bohrsep", SEPTestFilterEntries()}};
  EXPECT_EQ(noFilter->EXPORT_WriteSEPToStrings(lines), sepw_Done) << "the type is found without case";
  EXPECT_EQ(lines.Count(), 4);

  // Without a SEP layer table the head lines are written all the same.
  auto definitions = SEPTestDefinitions();
  definitions->FindDefinitionsCoreStructure(kSEPLayers)->GetDescription()->SetIsSEP1Compatible(false);
  auto noLayers = TGClass_VarnikObject::Empty_Create();
  noLayers->RUNTIME_Initialisation("PRJ001", 2, *definitions, kSEPType);
  AddTestRecord(*noLayers, kSEPGeneral, {{"TK25", "5312"}, {"ARNUM", "12"}});
  TStringList headOnly;
  EXPECT_EQ(noLayers->EXPORT_WriteSEPToStrings(headOnly), sepw_NoLayerStructure);
  EXPECT_EQ(headOnly.Count(), 3);

  auto bare = NewDefinitions();
  AddType(*bare, kSEPType, {"SEPSCH"});
  auto noGeneral = TGClass_VarnikObject::Empty_Create();
  noGeneral->RUNTIME_Initialisation("PRJ001", 1, *bare, kSEPType);
  TStringList untouched{"before"};
  EXPECT_EQ(noGeneral->EXPORT_WriteSEPToStrings(untouched), sepw_NoGeneralDataStructure);
  EXPECT_EQ(Lines(untouched), std::vector<std::string>{"before"});
}

// Layers follow the head lines from record number 100, 63 characters a line; a layer with
// samples is padded to six "/" before them, the samples' further pieces keep their places.
TEST_F(SEPWriterTest, LayerTextsRunOverLinesOf63Characters) {
  auto object = NewFilledObject();
  AddSEPLayer(*object, "1.5", {{3, "G"}, {4, "fs"}});
  AddSEPLayer(*object, "4", {{3, std::string(118, 'x')}});
  AddTestRecord(*object, kSEPSamples,
                {{"INVZBEG", "0.5"}, {"INVZEND", "1"}, {"S5", "GP"}, {"S7", "a"}, {"S6", "b"}, {"S11", "z"}});
  AddTestRecord(*object, kSEPSamples, {{"INVZBEG", "1.2"}, {"INVZEND", "1.5"}});
  TStringList lines;
  ASSERT_EQ(object->EXPORT_WriteSEPToStrings(lines), sepw_Done);
  ASSERT_EQ(lines.Count(), 7);
  EXPECT_EQ(lines[3], std::string(kKey) + "100" + "1.50/G/fs////0.50-1.00(GP),a(b),,z;1.20-1.50$");
  // 130 characters: 63, 63 and 4 on the record numbers 101 to 103.
  const std::string second = "4.00/" + std::string(118, 'x') + "////et$";
  ASSERT_EQ(second.size(), 130u);
  EXPECT_EQ(lines[4], std::string(kKey) + "101" + second.substr(0, 63));
  EXPECT_EQ(lines[5], std::string(kKey) + "102" + second.substr(63, 63));
  EXPECT_EQ(lines[6], std::string(kKey) + "103" + "/et$");
}

TEST_F(SEPWriterTest, SamplesOfTheOlderStateTypesHaveTwoPiecesOnly) {
  auto object = NewSEPObject("LGRBSTV1");
  AddTestRecord(*object, kSEPGeneral, {{"TK25", "5312"}, {"ARFACH", "HY"}, {"ARNUM", "12"}});
  FFilters.List().FFilters = {{"LGRBSTV1", SEPTestFilterEntries()}};
  AddSEPLayer(*object, "2", {{3, "T"}});
  AddTestRecord(*object, kSEPSamples,
                {{"INVZBEG", "1"}, {"INVZEND", "2"}, {"S7", "a"}, {"S8", "c"}, {"S9", "l"}, {"S11", "z"}});
  TStringList lines;
  ASSERT_EQ(object->EXPORT_WriteSEPToStrings(lines), sepw_Done);
  EXPECT_EQ(lines[lines.Count() - 1].substr(13), "2.00/T////et/1.00-2.00,a$");
}

// An archive number of five characters would shift every column; more than 900 layer lines
// would need a fourth digit. Both objects are left out whole.
TEST_F(SEPWriterTest, ObjectsThatDoNotFitTheColumnsAreLeftOut) {
  TStringList lines{"before"};
  auto longNumber = NewFilledObject({{"ARNUM", "12345"}});
  EXPECT_EQ(longNumber->EXPORT_WriteSEPToStrings(lines), sepw_ColumnsOverflow);
  EXPECT_EQ(Lines(lines), std::vector<std::string>{"before"});

  auto manyLayers = NewFilledObject();
  for (int i = 1; i <= 900; ++i) AddSEPLayer(*manyLayers, std::to_string(i), {{3, "G"}});
  TStringList fits;
  ASSERT_EQ(manyLayers->EXPORT_WriteSEPToStrings(fits), sepw_Done);
  EXPECT_EQ(fits[fits.Count() - 1].substr(10, 3), "999");
  AddSEPLayer(*manyLayers, "901", {{3, "G"}});
  EXPECT_EQ(manyLayers->EXPORT_WriteSEPToStrings(lines), sepw_ColumnsOverflow);
  EXPECT_EQ(Lines(lines), std::vector<std::string>{"before"});
}

// The values the SEP form folds in: after field 4 fields 12 and 8 (quoted), after field 7 fields
// 9, 10, 13 (quoted) and 11, each after "," when the value before it is not empty; "et" on the
// last layer unless field 7 holds it.
TEST_F(SEPWriterTest, TheSEPFullTextFoldsInTheCodeGroupsAndEndsTheLastLayer) {
  struct TCase {
    std::map<int, std::string> Values;
    bool Last;
    const char* Expected;
  };
  const TCase cases[] = {
      {{{3, "G"}, {4, "fs"}, {12, "q"}, {8, "frei"}}, false, "1.50/G/fs,q,'frei'$"},
      {{{3, "G"}, {12, "q"}}, false, "1.50/G/q$"},
      {{{3, "G"}, {4, "fs"}, {8, "frei"}}, false, "1.50/G/fs,'frei'$"},
      {{{3, "U"}, {7, "gr"}}, true, "1.50/U////gr,et$"},
      {{{3, "U"}, {7, "gr"}, {9, "x"}, {11, "kies"}, {13, "bem"}}, true, "1.50/U////gr,x,'bem',kies,et$"},
      {{{3, "U"}, {7, "grau, et"}}, true, "1.50/U////grau, et$"},
      {{{3, "U"}}, true, "1.50/U////et$"},
      {{{3, "U"}, {10, "y"}}, false, "1.50/U////y$"},
  };
  for (const TCase& c : cases) {
    auto object = NewSEPObject();
    AddSEPLayer(*object, "1.5", c.Values);
    if (!c.Last) AddSEPLayer(*object, "2");
    TStringList text;
    std::vector<TGClass_Record*> rows;
    object->LAYERS_CreateFullTextSEPExport(kSEPLayers, text, &rows);
    ASSERT_EQ(text.Count(), c.Last ? 1 : 2);
    EXPECT_EQ(text[0], c.Expected);
    EXPECT_EQ(rows.front(), object->TABLES_FindTable(kSEPLayers)->FindRecord(0));
  }
}

TEST_F(SEPWriterTest, ComponentsFollowTheirLayerIndented) {
  auto object = NewLayerObject();
  AddTestRecord(*object, kComponentTable, {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "3"}, {"PETRO", "G"}});
  AddTestRecord(*object, kComponentTable,
                {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "1"}, {"PETRO", "S"}});
  AddTestRecord(*object, kComponentTable, {{"LAYERID", "1"}, {"LAYERCNTR", "2"}, {"DEPTHFROM", "1"}, {"DEPTHTO", "2"}});
  AddTestRecord(*object, kComponentTable, {{"LAYERID", "2"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "5"}, {"PETRO", "T"}});
  TStringList text;
  bool hasComponents = false;
  object->LAYERS_CreateFullText(kComponentTable, text, -1, false, U'.', hasComponents);
  EXPECT_TRUE(hasComponents);
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"3/G", "  >0-1/S", "  >1-2", "5/T"}));

  TStringList none;
  object->LAYERS_CreateFullText("NOSUCH", none, -1, false, U'.', hasComponents);
  EXPECT_FALSE(hasComponents);
  EXPECT_TRUE(none.Empty());
}

}  // namespace
}  // namespace varnik
