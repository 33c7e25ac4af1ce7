// Table description: option bits, kinds and their names, investigation types, display names
// with their fallbacks and the legacy name, extension options and the duplicate question.
#include "model/tables/TableDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/util/Messages.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

class TableDescriptionTest : public ::testing::Test {
 protected:
  TableDescriptionTest() { RegisterCoreClassesOnce(&ProvideTableDescriptionClasses); }

  std::unique_ptr<TGClass_TableDescription> Description =
      TG_Varnik::CreateRoot<TGClass_TableDescription>();
};

// A stand-in for the table structure that answers the duplicate question.
class TTestStructure : public TG_Varnik, public IVarnikTableStructure {
 public:
  bool Duplicate = false;
  bool DescriptorDuplicate() const override { return Duplicate; }
};

TEST_F(TableDescriptionTest, FreshDescriptionIsEmptyAndAllowsEverything) {
  EXPECT_EQ(Description->Tab_Desc(), "");
  EXPECT_EQ(Description->Tab_Opt(), 0u);
  EXPECT_EQ(Description->Tab_Type(), 0);
  EXPECT_TRUE(Description->AllowEdit());
  EXPECT_TRUE(Description->AllowInsertRecord());
  EXPECT_TRUE(Description->AllowDeleteRecord());
  EXPECT_FALSE(Description->AllwaysShowContentDecimals);
  ASSERT_NE(Description->DisplayName_LocalizeStrings(), nullptr);
  EXPECT_EQ(Description->DisplayName_LocalizeStrings()->Count(), 0);
  ASSERT_NE(Description->Tab_ExtOptions(), nullptr);
}

TEST_F(TableDescriptionTest, OptionGettersReadTheirBits) {
  using TGetter = bool (TGClass_TableDescription::*)() const;
  struct TCase {
    int Bit;
    TGetter Getter;
    bool WhenSet;
  };
  const std::vector<TCase> cases = {
      {0, &TGClass_TableDescription::IsMainTab, true},
      {1, &TGClass_TableDescription::IsSEP1Compatible, true},
      {2, &TGClass_TableDescription::NullBasedLayers, true},
      {3, &TGClass_TableDescription::CanPrintDIN4022, true},
      {4, &TGClass_TableDescription::AllowEdit, false},
      {5, &TGClass_TableDescription::UnVisible, true},
      {6, &TGClass_TableDescription::AllowDeleteRecord, false},
      {7, &TGClass_TableDescription::AllowInsertRecord, false},
      {8, &TGClass_TableDescription::LayerHasComponents, true},
      {9, &TGClass_TableDescription::HasHistory, true},
      {10, &TGClass_TableDescription::IsClassData, true},
      {10, &TGClass_TableDescription::HasClassData, true},
      {11, &TGClass_TableDescription::IsCalculated, true},
      {12, &TGClass_TableDescription::AllowNegativeLayerDepth, true},
      {13, &TGClass_TableDescription::CalcLayerFromDepth, true},
  };
  for (const TCase& c : cases) {
    Description->SetTab_Opt(1u << c.Bit);
    EXPECT_EQ((Description.get()->*c.Getter)(), c.WhenSet) << "bit " << c.Bit;
    // Every other bit set: this getter sees its bit clear.
    Description->SetTab_Opt(~(1u << c.Bit) & 0x3FFFu);
    EXPECT_EQ((Description.get()->*c.Getter)(), !c.WhenSet) << "bit " << c.Bit;
  }
}

TEST_F(TableDescriptionTest, SettersStoreTheirBits) {
  Description->SetAllowDeleteRecord(false);
  EXPECT_EQ(Description->Tab_Opt(), 1u << 6);
  Description->SetAllowDeleteRecord(true);
  EXPECT_EQ(Description->Tab_Opt(), 0u);
  Description->SetAllowInsertRecord(false);
  EXPECT_EQ(Description->Tab_Opt(), 1u << 7);
  Description->SetIsSEP1Compatible(true);
  EXPECT_EQ(Description->Tab_Opt(), (1u << 7) | (1u << 1));
  Description->SetAllowInsertRecord(true);
  Description->SetIsSEP1Compatible(false);
  EXPECT_EQ(Description->Tab_Opt(), 0u);
}

TEST_F(TableDescriptionTest, KindRules) {
  constexpr std::uint32_t kComponents = 1u << 8;
  constexpr std::uint32_t kClassData = 1u << 10;
  constexpr std::uint32_t kCalcFromDepth = 1u << 13;
  struct TCase {
    std::uint16_t Kind;
    std::uint32_t Options;
    bool Layer, WithComponents, CalcLayer, GroundDescription, Geometry;
  };
  const std::vector<TCase> cases = {
      {2, 0, true, false, false, false, false},
      {19, kComponents, true, true, false, false, false},
      {2, kComponents | kCalcFromDepth, true, true, true, false, false},
      // Bit 13 without bit 8 calculates nothing.
      {2, kCalcFromDepth, true, false, false, false, false},
      {18, kComponents | kCalcFromDepth, false, false, false, false, false},
      {2, kClassData, true, false, false, true, false},
      {1, kClassData, false, false, false, false, false},
      {34, 0, false, false, false, false, true},
  };
  for (const TCase& c : cases) {
    Description->SetTab_Type(c.Kind);
    Description->SetTab_Opt(c.Options);
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + " options " + std::to_string(c.Options));
    EXPECT_EQ(Description->IsLayerDataTable(), c.Layer);
    EXPECT_EQ(Description->IsLayerDataTableWithComponents(), c.WithComponents);
    EXPECT_EQ(Description->CalculateLayerFromDepth(), c.CalcLayer);
    EXPECT_EQ(Description->IsObjectGroundDescription(), c.GroundDescription);
    EXPECT_EQ(Description->IsEGISGeometryData(), c.Geometry);
  }
}

TEST_F(TableDescriptionTest, CanHaveUnitsAndRegistrationKindByKind) {
  const std::vector<int> withUnits = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 15, 16,
                                      19, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33};
  for (int kind = 0; kind <= 40; ++kind) {
    Description->SetTab_Type(static_cast<std::uint16_t>(kind));
    const bool expected = std::find(withUnits.begin(), withUnits.end(), kind) != withUnits.end();
    EXPECT_EQ(Description->CanHaveUnits(), expected) << "kind " << kind;
    const TMesPointRegType regType = kind == 1   ? mprt_LocReg
                                     : kind == 8 ? mprt_FilReg
                                     : kind == 9 ? mprt_PrbReg
                                                 : mprt_Unknown;
    EXPECT_EQ(Description->GetInvTypeRegType(), regType) << "kind " << kind;
  }
}

TEST_F(TableDescriptionTest, TabTypeNames) {
  struct TCase {
    int Kind;
    std::string Name;
  };
  const std::vector<TCase> cases = {
      {1, "Stammdatentabelle"},
      {5, "Ausbau Verfüllung"},
      {15, "Ausbau Spülung"},
      {16, "undifferenzierte Datentabelle 1:n zu Objekt"},
      {17, ""},
      {23, "Datentabelle 1:n zu Objekt mit SUBID zu CLTO_HNMTab"},
      {32, "Ausbau Spülung Versionen (nur VUDERO)"},
      {33, "Dokumentbeschreibung Stammdaten -  Objektart (nur Objektarttyp Dokumente)"},
      {34, "EGIS-Geometrien"},
      {36, ""},
      {37, "Varnik-Klasse an Objektart"},
      {40, ""},
      {0, ""},
      {-1, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_TableDescription::GetTabTypeAsString(c.Kind), c.Name) << c.Kind;
}

TEST_F(TableDescriptionTest, InvestigationTypes) {
  struct TCase {
    std::string Stored;
    std::string Desc;       // GetInvTypeDesc before the correction
    std::string Corrected;  // the item after CorrectInvType
  };
  const std::vector<TCase> cases = {
      {"", "???", "???"},        {"B", "???", "B??"},       {"BO", "???", "BO?"},
      {"BOH", "BOH", "BOH"},     {"BOHR", "BOH", "BOHR"},   {"Ä", "???", "Ä??"},
      {"ÄÖÜß", "ÄÖÜ", "ÄÖÜß"},
  };
  for (const TCase& c : cases) {
    Description->SetTab_InvestigationType(c.Stored);
    EXPECT_EQ(Description->GetInvTypeDesc(), c.Desc) << c.Stored;
    Description->CorrectInvType();
    EXPECT_EQ(Description->Tab_InvestigationType(), c.Corrected) << c.Stored;
  }
}

TEST_F(TableDescriptionTest, DisplayNameFallbacks) {
  TMessageTableGuard messages(TMessageSource::Embedded, gstr_france);
  TGClass_LocalizeStrings* names = Description->DisplayName_LocalizeStrings();
  Description->SetTab_Desc("LOCHEAD");
  Description->SetTab_Name("Alter Name");
  // Without localized entries the legacy name answers.
  EXPECT_EQ(Description->DisplayNameCLDefault(), "Alter Name");
  EXPECT_EQ(Description->DisplayNameDesc(), "Alter Name [LOCHEAD]");

  names->SetString(gstr_spanish, "Datos generales");
  EXPECT_EQ(Description->DisplayNameCLDefault(), "Datos generales");  // the first entry
  names->SetString(gstr_german, "Stammdaten Bohrung");
  // English is tried before German and is missing.
  EXPECT_EQ(Description->DisplayNameCLDefault(), "Stammdaten Bohrung");
  names->SetString(gstr_english, "General data");
  EXPECT_EQ(Description->DisplayNameCLDefault(), "General data");
  names->SetString(gstr_france, "Données générales");
  EXPECT_EQ(Description->DisplayNameCLDefault(), "Données générales");
  EXPECT_EQ(Description->DisplayNameDesc(), "Données générales [LOCHEAD]");
}

TEST_F(TableDescriptionTest, DisplayNameOfTheDataInputLanguage) {
  TMessageTableGuard messages(TMessageSource::Embedded, gstr_german);
  TGClass_LocalizeStrings* names = Description->DisplayName_LocalizeStrings();
  names->SetString(gstr_german, "Schichten");
  names->SetString(gstr_dutch, "Lagen");
  EXPECT_EQ(Description->DisplayNameIPLocalized(), "Schichten");
  UserDataInputLanguage = gstr_dutch;
  EXPECT_EQ(Description->DisplayNameIPLocalized(), "Lagen");
  EXPECT_EQ(Description->DisplayNameCLDefault(), "Schichten");
  // An empty localized answer falls back to the legacy name.
  names->SetString(gstr_german, "");
  names->SetString(gstr_dutch, "");
  Description->SetTab_Name("Schichtdaten");
  EXPECT_EQ(Description->DisplayNameIPLocalized(), "Schichtdaten");
}

TEST_F(TableDescriptionTest, LegacyNameBecomesTheAutomaticEntryOnLoad) {
  Description->SetTab_Desc("LOCREG");
  Description->SetTab_Name("Registrierung Öl");
  ASSERT_EQ(Description->DisplayName_LocalizeStrings()->Count(), 0);
  auto loaded = StreamRoundTrip(*Description);
  EXPECT_EQ(loaded->Tab_Desc(), "LOCREG");
  EXPECT_EQ(loaded->DisplayNameCLDefault(), "Registrierung Öl");
  const TGClass_LocalizeStrings* names = loaded->DisplayName_LocalizeStrings();
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->GetString(gstr_automatic), "Registrierung Öl");

  // Localized entries present: the legacy name is not added again.
  auto described = TG_Varnik::CreateRoot<TGClass_TableDescription>();
  described->SetTab_Name("Alt");
  described->DisplayName_LocalizeStrings()->SetString(gstr_german, "Neu");
  auto reloaded = StreamRoundTrip(*described);
  EXPECT_EQ(reloaded->DisplayName_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(reloaded->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "");
}

TEST_F(TableDescriptionTest, StreamKeepsItemsAndCopyKeepsRuntimeFlag) {
  Description->SetTab_Desc("DATTABS");
  Description->SetTab_Opt(0x2A05u);
  Description->SetTab_Type(22);
  Description->SetTab_Language(3);
  Description->SetTab_InvestigationType("BHL");
  Description->Tab_ExtOptions()->TableExtOption_MainTab()->SetProjectNameField("PROJEKT");
  auto loaded = StreamRoundTrip(*Description);
  EXPECT_EQ(loaded->Tab_Desc(), "DATTABS");
  EXPECT_EQ(loaded->Tab_Opt(), 0x2A05u);
  EXPECT_EQ(loaded->Tab_Type(), 22);
  EXPECT_EQ(loaded->Tab_Language(), 3);
  EXPECT_EQ(loaded->Tab_InvestigationType(), "BHL");
  EXPECT_EQ(loaded->Tab_ExtOptions()->TableExtOption_MainTab()->ProjectNameField(), "PROJEKT");
  EXPECT_FALSE(loaded->AllwaysShowContentDecimals);

  Description->AllwaysShowContentDecimals = true;
  auto copy = Description->CreateRootClassCopy();
  auto* copied = dynamic_cast<TGClass_TableDescription*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->AllwaysShowContentDecimals);
  EXPECT_EQ(copied->Tab_Opt(), 0x2A05u);
}

TEST_F(TableDescriptionTest, SupportedGeometries) {
  TGClass_TableExtOptions* options = Description->Tab_ExtOptions();
  EXPECT_EQ(options->GetSupportedGeometries(), TSupportedGeometries({gmPolygon}));
  TGClass_TableExtOption_Geometry* geometry = options->TableExtOption_Geometry();
  geometry->SetSupportsPolygon(false);
  EXPECT_EQ(options->GetSupportedGeometries(), TSupportedGeometries());
  geometry->SetSupportsPoint(true);
  geometry->SetSupportsLine(true);
  EXPECT_EQ(options->GetSupportedGeometries(), TSupportedGeometries({gmPoint, gmLine}));
  geometry->SetSupportsMultiPoint(true);
  EXPECT_EQ(options->GetSupportedGeometries(),
            TSupportedGeometries({gmPoint, gmMultipoint, gmLine}));
}

TEST_F(TableDescriptionTest, MainTabOptions) {
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TGClass_TableExtOption_MainTab* mainTab = Description->Tab_ExtOptions()->TableExtOption_MainTab();
  ASSERT_NE(mainTab, nullptr);
  EXPECT_FALSE(mainTab->ShowProjectsInUniqueLocationIDDatabases());
  EXPECT_EQ(mainTab->ProjectNameField(), "");
  EXPECT_EQ(mainTab->GetUserClassName(), "Project options");
  EXPECT_EQ(mainTab->GetImageIndex(), 99);
}

TEST_F(TableDescriptionTest, DescriptorDuplicateAsksTheEnclosingStructure) {
  EXPECT_FALSE(Description->DescriptorDuplicate());
  TTestStructure structure;
  auto inside = TG_Varnik::CreateWithParent<TGClass_TableDescription>(&structure);
  EXPECT_FALSE(inside->DescriptorDuplicate());
  structure.Duplicate = true;
  EXPECT_TRUE(inside->DescriptorDuplicate());
}

TEST_F(TableDescriptionTest, JsonExportNamesItsProperties) {
  Description->SetTab_Desc("LOCHEAD");
  Description->SetTab_Name("Stammdaten");
  Description->SetTab_Type(1);
  const std::string json = Description->SaveToJSONExportString();
  const std::vector<std::string> inOrder = {"\"DisplayNameCLDefault\"", "\"Tab_Opt\"",
                                            "\"Tab_Type\"", "\"Tab_Language\"",
                                            "\"Tab_InvestigationType\"",
                                            "\"DisplayName_LocalizeStrings\"",
                                            "\"Tab_ExtOptions\""};
  std::size_t last = 0;
  for (const std::string& name : inOrder) {
    const std::size_t at = json.find(name);
    ASSERT_NE(at, std::string::npos) << name << " in " << json;
    EXPECT_GT(at, last) << name;
    last = at;
  }
  EXPECT_EQ(json.find("\"Tab_Desc\""), std::string::npos);
  EXPECT_EQ(json.find("TableExtOption_MainTab"), std::string::npos);
  EXPECT_NE(json.find("SupportsPolygon"), std::string::npos);
}

TEST_F(TableDescriptionTest, ClassJsonRoundTrip) {
  Description->SetTab_Desc("LOCLAY");
  Description->SetTab_Opt(1u << 8);
  Description->SetTab_Type(2);
  Description->DisplayName_LocalizeStrings()->SetString(gstr_german, "Schichtdaten Bohrgut");
  const std::string json = Description->SaveToClassJSONString();
  auto loaded = TG_Varnik::CreateRoot<TGClass_TableDescription>();
  loaded->LoadFromClassJSONString(json);
  EXPECT_EQ(loaded->Tab_Desc(), "LOCLAY");
  EXPECT_TRUE(loaded->LayerHasComponents());
  EXPECT_EQ(loaded->Tab_Type(), 2);
  EXPECT_EQ(loaded->DisplayName_LocalizeStrings()->GetString(gstr_german),
            "Schichtdaten Bohrgut");
}

TEST_F(TableDescriptionTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_TableDescription", "TGClass_TableExtOptions", "TGClass_TableExtOption_Geometry",
       "TGClass_TableExtOption_MainTab", "TGClass_FieldDependency", "TGClass_FieldDependencies",
       "TGClass_FieldDependencyDef", "TGClass_FieldDependencyDefs", "TGClass_TableRelation",
       "TGClass_TableRelations", "TGClass_Invid", "TGClass_DataChangeProtocol"});
}

}  // namespace
}  // namespace varnik
