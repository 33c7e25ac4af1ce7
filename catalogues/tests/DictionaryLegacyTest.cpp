// Older dictionary files and registrations: a legacy object from the file's first byte (its
// header is the object's own), converted into the current classes while the file loads.
#include "catalogues/dictionaries/LegacyDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// Stands in for the legacy stream classes: reads its embedded header and answers the content
// prepared here.
constexpr std::int16_t kTestLegacyClassID = 0x2345;
// Holds the content that an older dictionary file is supposed to contain, with the registration
// entries in the list below it. The files written by the tests carry a header that leads to
// TTestLegacyObject; its Load reads just that header, and its interface methods answer from these
// two globals. The registration classes then convert the answers into current objects, which the
// tests inspect. The globals outlive a test, so the fixture sets both again each time, and a test
// changes them before it loads.
TLegacyDictionary gLegacyDictionary;
std::vector<TLegacyDicType> gLegacyDicTypes;

// Implements both legacy interfaces, so one class ID serves dictionary files as well as
// registration files.
class TTestLegacyObject final : public TSObject, public ILegacyDictionary, public ILegacyDictionaryRegistration {
 public:
  void Load(TSReader& reader) override { ReadEmbeddedHeader(reader); }
  const TLegacyDictionary& LegacyDictionary() const override { return gLegacyDictionary; }
  // Returns the first entry whose code is exactly equal, or null. The pointer leads into
  // gLegacyDictionary and is good until that is assigned again or its sign table changes.
  const TLegacyCodeSigns* CODE_GetSignDefs(const std::string& code) const override {
    for (const TLegacyCodeSigns& signs : gLegacyDictionary.Dic_DinTab)
      if (signs.SignCode == code) return &signs;
    return nullptr;
  }
  std::vector<TLegacyDicType> LegacyDicTypes() const override { return gLegacyDicTypes; }
};

void ProvideLegacyTestClasses() {
  ProvideDictionaryRegistrationClasses();
  // The ID must be the one OlderFile writes, since it connects the file's first bytes with this
  // factory.
  RegisterStreamClass(TSObjectClass{"TTestLegacyObject", [] { return std::unique_ptr<TSObject>(new TTestLegacyObject); }},
                      kTestLegacyClassID);
}

// An older file of the identifier with the given version: the test object from the first byte.
std::string OlderFile(std::string_view identifier, std::uint8_t major, std::uint8_t minor) {
  return LegacyFileBytes(kTestLegacyClassID, identifier, major, minor);
}

// Language, first option word and norm vary; all other values are fixed, so each definition built
// here carries the same graphic, signs and colours.
TLegacySignDef SignDef(std::uint8_t language, std::uint32_t opt1, std::string norm) {
  TLegacySignDef def;
  def.TrcDrv = language;
  def.Opt1 = opt1;
  // Together this is 0x041D0201. The byte 0x1D packs two values: order 5 in the low three bits and
  // alignment 3 above them, 5 + 3 * 8 = 29.
  def.Opt2 = 0x04000000u | (5u << 16) | (3u << 19) | 0x0201u;  // symbol 4, order 5, align 3, line 2, type 1
  def.Opt3 = 0x11;
  def.DinKurz = std::move(norm);
  def.SignNr1 = 12;
  // Converted to an unsigned 16-bit sign number, -1 becomes 0xFFFF.
  def.SignNr2 = -1;
  def.SignC = 0x0000FF;
  def.BackC = 0x00FF00;
  def.RelWide = 40;
  def.RelFormel = "x*2";
  return def;
}

class DictionaryLegacyTest : public TTempFolderTest {
 protected:
  DictionaryLegacyTest() : TTempFolderTest("diclegacy") {
    RegisterCoreClassesOnce(&ProvideLegacyTestClasses);
    registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    // The temporary folder serves as system folder, so a file written by a test is found by its
    // descriptor alone.
    registration->SetSystemFolder(Folder().string() + "/");
    // A new sample for each test, because DamagedOlderDictionaryIsNotCached changes the code
    // table.
    gLegacyDictionary = SampleDictionary();
    gLegacyDicTypes.clear();
  }

  // Codes S (group 5 by its level 20) and T (intensity 7), default language 1, English (2) texts,
  // parameters, a type parameter and a tree.
  static TLegacyDictionary SampleDictionary() {
    TLegacyDictionary legacy;
    legacy.Descriptor = "OLDSTRAT";
    legacy.DisplayName = "Old strata";
    legacy.Dic_DefTrc = 1;
    legacy.Dic_Char = ",";
    // The last number is the index of the long text: S has 1 and so gets Sand, T has 0 and gets
    // Ton. The long texts point back with the index of their code.
    legacy.CodeTab = {{"S", "S_DB", 0, 1}, {"T", "T_DB", 0, 0}};
    legacy.LongTab = std::vector<TLegacyLongItem>{{"Ton", 1}, {"Sand", 0}};
    // Index 1 holds the texts of language 2. Here the number alone names the code: "sand" belongs
    // to code 0, which is S, and the empty text to T.
    legacy.LngTabs[1] = std::vector<TLegacyLongItem>{{"sand", 0}, {"", 1}};
    // The first option word of S packs level 20, the measurement point in bit 8, grammar type 2
    // from bit 16 and the grammar flag in bit 20. The string lists hold type numbers, and the "x"
    // among them tests an entry that is not numeric.
    legacy.Dic_DinTab = {{"S", {SignDef(1, 20 | (1u << 8) | (1u << 20) | (2u << 16), "Sa"), SignDef(2, 0, "sa")},
                          {"1", "2"}, {"3"}, {"x", "4"}},
                         {"T", {SignDef(1, 7, "T")}, {}, {}, {}}};
    TLegacyDictionaryParam content{"ZUSATZ", 0, "Zusatz", std::nullopt, false, 0, 0};
    TLegacyDictionaryParam english{"ZUSATZ", 2, "Addition", std::nullopt, false, 0, 0};
    TLegacyDictionaryParam type{"TYP1", 0, "Hauptart", std::nullopt, true, 1, 6};
    // The type parameter is listed twice to show that the second one is dropped.
    legacy.Dic_Params = {content, english, type, type};
    // Written in lower case, yet it has to join ZUSATZ from the content table.
    TLegacyDictionaryParam norm{"zusatz", 0, "Zus.", std::nullopt, false, 0, 0};
    TLegacyDictionaryParam typeNorm{"TYP1", 1, "", TLegacyCodeSigns{"", {}, {"7"}, {}, {}}, true, 1, 0};
    legacy.Din_Params = {norm, typeNorm};
    // Root 1 with class 2 (children: code T sorted before code S) and a class of a missing entry.
    legacy.Dic_Tree = {{1, 0, 0, DicTet_Class, 0, 0},
                       {2, 1, 1, DicTet_Class, 0, 0},
                       {3, 2, 9, DicTet_Code, 0, 0},
                       {4, 2, 3, DicTet_Code, 1, 0},
                       {5, 1, 2, DicTet_Class, 7, 0}};
    // The sole class entry, at index 0. Tree node 2 refers to it and is named Soils, while node 5
    // refers to index 7 and ends up without a name.
    legacy.Dic_TCE = {{"Soils", 3, "SOILS"}};
    return legacy;
  }

  std::unique_ptr<TGClass_DictionaryRegistration> registration;
};

TEST_F(DictionaryLegacyTest, VersionOneDictionaryIsConverted) {
  // The file is named after the descriptor, which is how LoadStreamDictionary finds it in the
  // system folder.
  WriteBytes("OLDSTRAT.VSD", OlderFile("Varnik20-DICSTM", 1, 2));
  const TGClass_Dictionary* dictionary = registration->LoadStreamDictionary("OLDSTRAT");
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->Description()->DisplayName(), "Old strata");
  EXPECT_EQ(dictionary->Description()->Delimiters(), ",");

  const TGClass_DictionaryCode* s = dictionary->Codes()->SEARCH_SearchCode("S", false);
  const TGClass_DictionaryCode* t = dictionary->Codes()->SEARCH_SearchCode("T", false);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(s->CodeDB(), "S_DB");
  EXPECT_EQ(s->DefaultLong(), "Sand");
  EXPECT_EQ(t->DefaultLong(), "Ton");
  // Level 20 is symbol-log group 5 and no intensity; level 7 is an intensity.
  const struct {
    const TGClass_DictionaryCode* Code;
    std::uint8_t Group;
    std::uint8_t Intensity;
  } levels[] = {{s, 5, 0}, {t, 0, 7}};
  // The old level field served two purposes. Level 20 becomes group 20 - 15 = 5 and leaves the
  // intensity at 0; level 7 stays an intensity and leaves the group at 0.
  for (const auto& row : levels) {
    EXPECT_EQ(row.Code->SymbolLogGroup(), row.Group) << row.Code->Code();
    EXPECT_EQ(row.Code->CodeDefs()->FindCodeDef(1)->Sign()->GetPVByte(TGClass_DictionaryCodeSign::IntensityIdent),
              row.Intensity)
        << row.Code->Code();
  }
  EXPECT_TRUE(s->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit));
  EXPECT_FALSE(s->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionWellDesignPointBit));
  EXPECT_EQ(s->CodeGroupOptions(), 0x11u);

  const TGClass_DictionaryCodeDef* german = s->CodeDefs()->FindCodeDef(1);
  EXPECT_EQ(german->Norm(), "Sa");
  EXPECT_EQ(german->Sign()->Sign1(), 12);
  EXPECT_EQ(german->Sign()->Sign2(), 0xFFFF);
  EXPECT_EQ(german->Sign()->SignColor(), 0x0000FFu);
  EXPECT_EQ(german->Sign()->BackColor(), 0x00FF00u);
  // The graphic values come from the packed second option word, 0x041D0201: type 1, line style 2,
  // symbol 4, and from 0x1D order 5 and alignment 3.
  EXPECT_EQ(german->Graphic()->GraphicType(), 1);
  EXPECT_EQ(german->Graphic()->SymbolNumber(), 4);
  EXPECT_EQ(german->Graphic()->GetPVByte(TGClass_DictionaryCodeGraphic::LineStyleIdent), 2);
  EXPECT_EQ(german->Graphic()->GetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent), 5);
  EXPECT_EQ(german->Graphic()->GetPVByte(TGClass_DictionaryCodeGraphic::TextAlignIdent), 3);
  EXPECT_TRUE(german->Grammar()->GetPVBoolean(1));
  EXPECT_EQ(german->Grammar()->GetPVByte(2), 2);
  // The English definition from the language table and the English sign definition; an empty
  // text adds no definition.
  ASSERT_NE(s->CodeDefs()->FindCodeDef(2), nullptr);
  // Two sources meet in one definition: the long text comes from the language table, the norm from
  // the English sign definition.
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(2)->LongStream(), "sand");
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(2)->Norm(), "sa");
  // T has an empty English text and no English sign definition, so nothing creates a definition
  // for language 2.
  EXPECT_EQ(t->CodeDefs()->FindCodeDef(2), nullptr);
  EXPECT_EQ(s->CodeTypes()->Types()->Count(), 2);
  EXPECT_EQ(s->CodeTypes()->Attributes()->Count(), 1);  // "x" is no number
}

TEST_F(DictionaryLegacyTest, ParametersTypesAndTreeAreConverted) {
  WriteBytes("OLDSTRAT.VSD", OlderFile("Varnik20-DICSTM", 1, 2));
  const TGClass_Dictionary* dictionary = registration->LoadStreamDictionary("OLDSTRAT");
  ASSERT_NE(dictionary, nullptr);
  // Language 0 is the default language; the norm table joins the parameter of the same name.
  const TGClass_DictionaryParams* params = dictionary->Params();
  // Of the four rows in the parameter table, the two for ZUSATZ merge into this one parameter with
  // two languages; the two TYP1 rows go to the type parameters.
  ASSERT_EQ(params->Count(), 1);
  EXPECT_EQ(params->GetParamContent("ZUSATZ", 1), "Zusatz");
  EXPECT_EQ(params->GetParamContent("ZUSATZ", 2), "Addition");
  EXPECT_EQ(params->GetParamNorm("ZUSATZ", 1), "Zus.");
  // A type number present already is not added twice.
  ASSERT_EQ(dictionary->TypeParams()->Count(), 1);
  const TGClass_DictionaryTypeParam* type = dictionary->TypeParams()->FindParamByID(1);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->TypeName(), "Hauptart");
  EXPECT_EQ(type->TypeOption(), 6);
  // The number 7 comes from the norm table's entry of the same name, not from the row that created
  // the type parameter.
  EXPECT_TRUE(type->TypeTypes()->Types()->HasID(7));

  const TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
  // Legacy node 1 becomes the root itself, and its children are nodes 2 and 5, in the order of
  // their sort IDs 1 and 2.
  ASSERT_EQ(root->ChildCount(), 2);
  const TGClass_DictionaryTreeNode* soils = root->Child(0);
  EXPECT_EQ(soils->NodeName(), "Soils");
  EXPECT_EQ(soils->NodeData(), "SOILS");
  ASSERT_EQ(soils->ChildCount(), 2);
  EXPECT_EQ(soils->Child(0)->NodeName(), "T");  // sort ID 3 before 9
  EXPECT_EQ(soils->Child(0)->NodeType(), dicttn_code);
  EXPECT_EQ(soils->Child(1)->NodeName(), "S");
  EXPECT_EQ(root->Child(1)->NodeName(), "");  // its class entry is missing
  // The search by code must return the very node that hangs in the tree, so pointers are compared.
  EXPECT_EQ(dictionary->TREE_GetTreeNodeByCode("S"), soils->Child(1));
}

TEST_F(DictionaryLegacyTest, DamagedOlderDictionaryIsNotCached) {
  const struct {
    const char* Case;
    std::uint8_t Major;
    std::uint16_t Innermost;  // a line of the error; 1745 always follows
  } cases[] = {{"a long-text index outside the table", 1, 1631}, {"a newer version", 3, 1627}};
  // The table has two long texts, so 1 is the last valid index. The wrong index stays for both
  // cases, and the second still reports the version error: the version is checked before the
  // content is converted.
  gLegacyDictionary.CodeTab[0].LongIdx = 2;
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    WriteBytes("OLDSTRAT.VSD", OlderFile("Varnik20-DICSTM", current.Major, 0));
    try {
      registration->LoadStreamDictionary("OLDSTRAT");
      ADD_FAILURE() << "loaded";
    } catch (const EVarnikError& error) {
      std::string lines;
      for (int i = 0; i < error.Errors().Count(); ++i) lines += error.Errors()[i] + "\n";
      // Just the first 12 bytes of the inner message are compared, so the rest of that line is not
      // checked. The outer message is compared in full, with the descriptor filled in.
      EXPECT_NE(lines.find(GetResourceText(current.Innermost).substr(0, 12)), std::string::npos) << lines;
      EXPECT_NE(lines.find(GetResourceTextFmt(1745, {"OLDSTRAT"})), std::string::npos) << lines;
    }
    // A failed load must leave nothing to be found by the descriptor, or the next case would not
    // start from the file.
    EXPECT_EQ(registration->GetDictionaryByDescriptor("OLDSTRAT"), nullptr);
  }
}

// One entry is a plain dictionary and the other reads from a database table. Bit 4 of the first
// entry's options has to arrive as the SEP3 property.
TEST_F(DictionaryLegacyTest, VersionOneRegistrationIsConverted) {
  gLegacyDicTypes = {{"SOIL", "Soil types", 1u << 4, 2, ";", false, "", "", "", ""},
                     {"DBDIC", "Database codes", 0, 1, ",", true, "CODES", "CODE", "LONGTEXT", "NORM"}};
  WriteBytes("DICREG.SYS", OlderFile("Varnik20-DICREG", 1, 0));
  registration->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  ASSERT_EQ(registration->GetRegistrationItems()->Count(), 2);
  const TGClass_DictionaryRegistrationItem* soil = registration->GetRegistrationItemByDescriptor("SOIL");
  ASSERT_NE(soil, nullptr);
  EXPECT_EQ(soil->DisplayNameCLDefault(), "Soil types");
  EXPECT_TRUE(soil->IsSEP3());
  EXPECT_EQ(soil->DefaultStandard(), 2);
  EXPECT_EQ(soil->Delimiters(), ";");
  EXPECT_FALSE(soil->IsDatabaseDictionary());
  const TGClass_DictionaryRegistrationItem* database = registration->GetRegistrationItemByDescriptor("DBDIC");
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(database->IsDatabaseDictionary());
  EXPECT_EQ(database->DatabaseSource(), "CODES");
  const struct {
    std::int32_t Ident;
    const char* Value;
  } fields[] = {{TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE"},
                {TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTEXT"},
                {TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, "NORM"}};
  // The three column names are stored as property strings, so they are read by their identifiers.
  for (const auto& field : fields) EXPECT_EQ(database->GetPVString(field.Ident), field.Value) << field.Ident;

  // Written again, the registration is of the current form.
  registration->SaveDictionaryRegistration(registration->SystemFolder());
  auto reread = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  reread->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  EXPECT_EQ(reread->GetDictionaryName("DBDIC"), "Database codes");
}

}  // namespace
}  // namespace varnik
