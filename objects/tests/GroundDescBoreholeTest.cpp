// Boreholes of a ground description: the standard by number or description type, the first
// standard taken on loading, one borehole per description type, depth texts, validity, the
// single-borehole XML form and the location object's answers through its layer table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescSamples.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GroundDescTestClasses.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

struct TTypeRow {
  const char* Name;
  const char* Macro;
};

// Configurations and boreholes are joined here by descriptor: Config fills the FConfigs entry,
// Ground reaches the object's table of the same name, and a borehole finds its standards only when
// both were given the same descriptor.
class GroundDescBoreholeTest : public TGroundDescObjectTest {
 protected:
  GroundDescBoreholeTest()
      : TGroundDescObjectTest("gdbore", &ProvideVersionedDataTestClasses, {"GENDAT", "GD1", "GD2"}) {}

  // Operator [] inserts an empty entry for a new descriptor, which is then filled. Later calls
  // return the same configuration, so standards added one after another gather in it.
  TGClass_UGL_Conf& Config(const std::string& descriptor) {
    auto& config = FConfigs->Configs[descriptor];
    if (config == nullptr) {
      config = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
      config->ConfDescriptor = descriptor;
    }
    return *config;
  }

  // Standards and types keep the order in which they are added. Tests that expect the first
  // standard or the first unused type depend on that order.
  TGClass_UGL_Conf_Standard& AddStandard(const std::string& descriptor, std::uint16_t id, const char* name,
                                         std::vector<TTypeRow> types = {}) {
    TGClass_UGL_Conf_Standard* standard = AddTestStandard(Config(descriptor), id, name);
    for (const TTypeRow& row : types) {
      TGClass_UGL_Conf_DescriptionType* type = standard->UGL_Conf_DescriptionTypes()->AddDescriptionType();
      type->SetDescriptionTypeName(row.Name);
      type->SetDescriptionTypeDataSourceMacro(row.Macro);
    }
    return *standard;
  }

  // Asking for the ground description is itself a step in some tests, because it makes sure that
  // the object has the table. Repeated calls work on the same class data.
  TGClass_UGL_ObjectGroundDescription& Ground(const char* descriptor = "GD1") {
    TGClass_Table* table = FObject->TABLES_TableNeeded(descriptor);
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
    EXPECT_NE(ground, nullptr);
    return *ground;
  }

  // Zero and nullptr leave what the new borehole took by itself on being added. An empty macro is
  // different: it is set, and so removes a description type taken on creation. AddBorehole(1) and
  // AddBorehole(1, "") can therefore end in different states.
  TGClass_UGL_Borehole* AddBorehole(std::uint16_t standardID = 0, const char* macro = nullptr,
                                    const char* descriptor = "GD1") {
    auto* borehole = static_cast<TGClass_UGL_Borehole*>(
        Ground(descriptor).UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
    if (standardID != 0) borehole->SetStandardID(standardID);
    if (macro != nullptr) borehole->SetDescriptionTypeMacro(macro);
    return borehole;
  }

};

// A macro that is set decides alone, even when it leads to no standard. The number counts only
// while the macro is empty.
TEST_F(GroundDescBoreholeTest, StandardByNumberUnlessAMacroIsSet) {
  AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}});
  AddStandard("GD1", 2, "EN", {{"Field", "SMP2"}});
  struct TCase {
    std::uint16_t StandardID;
    const char* Macro;
    std::uint16_t Expected;  // 0: no standard
  };
  // In {2, "SMP1", 1} the macro belongs to standard 1, so the number 2 is ignored. "smp2" finds
  // nothing because the case of the macro matters here, and 9 is a number that no standard
  // carries.
  const TCase cases[] = {
      {2, "", 2}, {2, "SMP1", 1}, {0, "SMP2", 2}, {0, "smp2", 0}, {0, "XX", 0}, {9, "", 0}, {0, "", 0},
  };
  for (const TCase& c : cases) {
    // The question to the object further down covers its boreholes, so one left over from an
    // earlier case could decide the answer for this one.
    Ground().UGL_Boreholes()->FreeAll();
    TGClass_UGL_Borehole* borehole = AddBorehole(c.StandardID, c.Macro);
    EXPECT_EQ(borehole->UGL_StandardID(), c.Expected) << c.StandardID << " " << c.Macro;
    TTG_ValidInfo info;
    EXPECT_EQ(borehole->ClassIsValid(borehole, info), c.Expected != 0) << c.StandardID << " " << c.Macro;
    // The message must stay empty for a valid borehole, which is why each case starts with its own
    // info object.
    EXPECT_EQ(info.ErrorMessage, c.Expected != 0 ? "" : GetResourceText(kMsgNoValidInputStandard));
    EXPECT_EQ(FObject->UGL_Borehole_InvalidConfigFile(), c.Expected == 0) << c.StandardID << " " << c.Macro;
  }
}

TEST_F(GroundDescBoreholeTest, UserClassNameIsTheStandardTheTypeOrBorehole) {
  // The literal "Borehole" at the end holds only for English texts, so the language is fixed for
  // the whole test.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}});
  // Without the empty macro this borehole would keep SMP1, the first unused type, and would be
  // named "DIN Core".
  EXPECT_EQ(AddBorehole(1, "")->GetUserClassName(), "DIN");
  EXPECT_EQ(AddBorehole(0, "SMP1")->GetUserClassName(), "DIN Core");
  // No standard has the number 7, so the name falls back to the general word from the message
  // table.
  EXPECT_EQ(AddBorehole(7, "")->GetUserClassName(), GetResourceText(kMsgBorehole));
  EXPECT_EQ(GetResourceText(kMsgBorehole), "Borehole");
}

TEST_F(GroundDescBoreholeTest, BoreholeWithoutStandardTakesTheFirstOnCreationAndLoading) {
  AddStandard("GD1", 5, "First");
  AddStandard("GD1", 6, "Second");
  AddStandard("GD2", 3, "Typed", {{"Core", "SMP1"}});
  for (const char* descriptor : {"GD1", "GD2"}) {
    // With description types the standard follows from the type, so none is taken.
    const std::uint16_t taken = std::string_view(descriptor) == "GD1" ? 5 : 0;
    // GD1 has standards without types, so the new borehole takes number 5 from the first one
    // added. GD2 has a type, so the number stays 0.
    TGClass_UGL_Borehole* created = AddBorehole(0, nullptr, descriptor);
    EXPECT_EQ(created->StandardID(), taken) << descriptor;
    // Setting the number back to 0 before saving makes sure that a 5 seen after loading was taken
    // by the loading and did not come from the XML.
    created->SetStandardID(0);
    TGClass_UGL_ObjectGroundDescription& ground = Ground(descriptor);
    const std::string xml = ground.SaveToClassXMLString();
    ground.LoadFromClassXMLString(xml);
    // Loading into the same ground description replaces its boreholes. Were they appended, the
    // count would be 2.
    ASSERT_EQ(ground.UGL_Boreholes()->Count(), 1) << descriptor;
    EXPECT_EQ(ground.UGL_Boreholes()->Borehole(0)->StandardID(), taken) << descriptor;
  }
}

TEST_F(GroundDescBoreholeTest, EachNewBoreholeTakesTheFirstUnusedDescriptionType) {
  AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}, {"Field", "SMP2"}});
  AddStandard("GD1", 2, "EN", {{"Lab", "SMP3"}});
  TCollectionOptions options;
  Ground().UGL_Boreholes()->GetCollectionClassInfo(options);
  // The limit is the number of description types over all standards of the configuration, here 2 +
  // 1. GD2 has no configuration, and there a single borehole is the limit.
  EXPECT_EQ(options.MaxItemCount, 3);
  Ground("GD2").UGL_Boreholes()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MaxItemCount, 1);

  // The fourth borehole finds no free type and gets an empty macro. It is still added, so the
  // limit of 3 is information for callers and does not stop AddClassToCollection.
  const std::vector<std::string> expected = {"SMP1", "SMP2", "SMP3", ""};
  for (const std::string& macro : expected) EXPECT_EQ(AddBorehole()->DescriptionTypeMacro(), macro);
  // A used macro counts whatever its case.
  TGClass_UGL_Boreholes* boreholes = Ground().UGL_Boreholes();
  boreholes->FreeAll();
  AddBorehole(0, "smp1");
  EXPECT_EQ(AddBorehole()->DescriptionTypeMacro(), "SMP2");
  EXPECT_EQ(boreholes->FindByDescriptionTypeMacro("SMP2"), boreholes->Borehole(1));
  // The search by macro compares the case exactly, unlike the check for used types above. Code
  // that needs both must not swap one for the other.
  EXPECT_EQ(boreholes->FindByDescriptionTypeMacro("smp2"), nullptr);
  // The server offers no duplication dialog.
  EXPECT_FALSE(boreholes->BeforeUserDuplicateCollectionItem(boreholes->Borehole(1)));
}

TEST_F(GroundDescBoreholeTest, DescriptionTypeListsOfTheLocationObject) {
  AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}, {"Field", "SMP2"}});
  AddBorehole(0, "SMP1");
  AddBorehole(0, "SMP2");
  AddBorehole(0, "GONE");  // a type the configuration lacks lists nothing
  TStringList tables;
  Ground().GObjectClassData_AddDescriptionTypes("GD1", tables);
  EXPECT_EQ(tables, (TStringList{"DIN Core [GD1:SMP1]", "DIN Field [GD1:SMP2]"}));
  // The entry already in the list must survive, as the sample texts are appended. Each one joins
  // the given prefix, the standard and type names, and a target with the type's macro.
  TStringList samples{"kept"};
  FObject->UGL_AddDescriptionTypesListToSamples(samples, "PRB");
  EXPECT_EQ(samples, (TStringList{"kept", "98\tPRB DIN Core [->SMPREP:SMP1]", "98\tPRB DIN Field [->SMPREP:SMP2]"}));
  TStringList offered{"DIN Core", "DIN Field", "Other"};
  // Borehole 0 uses SMP1, so its own "DIN Core" stays on offer. "DIN Field" goes because another
  // borehole has it, and "Other" stays because no borehole uses it.
  Ground().UGL_Boreholes()->Borehole(0)->RemoveExistingDescriptionTypesFromList(offered);
  EXPECT_EQ(offered, (TStringList{"DIN Core", "Other"}));
}

TEST_F(GroundDescBoreholeTest, LayerDataClassOfTheLayerTableByMacro) {
  AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}, {"Field", "SMP2"}});
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("GD1"), nullptr);  // no borehole yet
  // No macro is passed, so the two boreholes take SMP1 and SMP2 in turn. The cases below rely on
  // this.
  TGClass_UGL_Borehole* first = AddBorehole();
  TGClass_UGL_Borehole* second = AddBorehole();
  struct TCase {
    const char* DataSource;
    const TG_Varnik* Expected;
  };
  // A bare table name, in either case, gives the first borehole. A macro picks its own borehole,
  // and an unknown one gives null with no fallback to the first. GENDAT holds no ground
  // description, so a valid macro does not help there.
  const TCase cases[] = {{"GD1", first}, {"gd1", first}, {"GD1:SMP2", second}, {"GD1:SMP1", first},
                         {"GD1:SMP9", nullptr}, {"GENDAT:SMP1", nullptr}};
  for (const TCase& c : cases) EXPECT_EQ(FObject->TABLES_FindLayerDataClass(c.DataSource), c.Expected) << c.DataSource;
}

// A layer column that is not user-defined takes the object's default macro: for a table whose
// class data is the ground description, the macro of the borehole its data source names, not
// the field macro of the table's structure.
TEST_F(GroundDescBoreholeTest, DefaultMacroOfTheLayerTableIsTheBoreholes) {
  TGClass_UGL_Conf_DescriptionTypes* types =
      AddStandard("GD1", 1, "DIN", {{"Core", "SMP1"}, {"Field", "SMP2"}}).UGL_Conf_DescriptionTypes();
  types->DescriptionType(0)->SetBoreholeFullTextMacro("$CORE$");
  types->DescriptionType(1)->SetBoreholeFullTextMacro("$FIELD$");
  AddStandard("GD2", 1, "EN");
  AddBorehole(0, "SMP1");
  AddBorehole(0, "SMP2");
  AddBorehole(1, "", "GD2");  // a standard without macros
  const struct {
    const char* DataSource;
    TWB_WhatText Kind;
    const char* Expected;
  } cases[] = {
      {"GD1", Klartext, "$CORE$"}, {"GD1:SMP2", Klartext, "$FIELD$"}, {"gd1:SMP2", DIN, "$FIELD$"},
      {"GD2", SEP, "$GEOLDESC$\\\u00A7\\$GEOLDESC$\u00A7"},
  };
  for (const auto& c : cases) {
    // The table name is the first three characters of the data source, so "GD1:SMP2" gives "GD1".
    // This works because the descriptors used here are three characters long.
    const std::string table = std::string(c.DataSource).substr(0, 3);
    EXPECT_EQ(FObject->LAYERS_GetDefaultMacro(table, c.DataSource, 0, c.Kind), c.Expected) << c.DataSource;
  }
}

TEST_F(GroundDescBoreholeTest, MissingConfigurationMakesTheObjectsConfigurationInvalid) {
  EXPECT_FALSE(FObject->UGL_Borehole_InvalidConfigFile());  // no ground description
  Ground();
  EXPECT_FALSE(FObject->UGL_Borehole_InvalidConfigFile());  // no borehole
  // From here on there is a borehole whose standard cannot be found. Having no boreholes at all
  // did not count as an invalid configuration.
  TGClass_UGL_Borehole* borehole = AddBorehole(1, "");
  EXPECT_TRUE(FObject->UGL_Borehole_InvalidConfigFile());
  EXPECT_EQ(borehole->CreateLayerTableStructure(), nullptr);
  EXPECT_EQ(borehole->FindSpecialTranslationStyle("EXTRA"), nullptr);
  AddStandard("GD1", 1, "DIN");
  // The borehole was not touched after the standard was added. It keeps its number 1 and looks the
  // standard up again when asked, so a configuration that arrives later takes effect.
  EXPECT_FALSE(FObject->UGL_Borehole_InvalidConfigFile());
}

TEST_F(GroundDescBoreholeTest, DepthTextsInTheLocaleAndInXML) {
  TGClass_UGL_Borehole* borehole = AddBorehole();
  // Without "DEPTHTO": metres, two decimals, values unchanged.
  EXPECT_EQ(borehole->FindCoreFieldDef("DEPTHTO"), nullptr);
  EXPECT_EQ(borehole->UnitSystemSymbol(false, -1), "m");
  EXPECT_EQ(borehole->DepthValueDisplayDecimals(false), 2);
  EXPECT_EQ(borehole->DepthValueToView(12.5, false), 12.5);
  EXPECT_EQ(borehole->DepthValueFromView(12.5, true), 12.5);
  EXPECT_TRUE(borehole->UIUnitSystemSI());

  // The field goes into the core structure of the object's definitions, and the existing borehole
  // sees it at once, as the lookup below shows with a name in lower case.
  TGClass_FieldDef* depth = FObject->VarnikObjectDefinitions()->FindDefinitionsCoreStructure("GD1")->GetFieldDefs()->AddField(
      "DEPTHTO", "N", 10, 2, 3, 0, "");
  ASSERT_EQ(borehole->FindCoreFieldDef("depthto"), depth);
  struct TUnitCase {
    const char* Unit;
    bool SI;
  };
  for (const TUnitCase& c : {TUnitCase{"m", true}, TUnitCase{"ft", false}}) {
    depth->SetField_Unit(c.Unit);
    EXPECT_EQ(borehole->UIUnitSystemSI(), c.SI) << c.Unit;
    EXPECT_EQ(borehole->UnitSystemSymbol(true, -1), c.Unit);  // no "SMPLENGTH": the depth's unit
  }
  // The settings outlive this test, so they are put back at the end. The checks in between use
  // EXPECT, which lets a failed one still reach the restoring line.
  const LocaleSettings saved = CurrentLocaleSettings();
  LocaleSettings local = saved;
  local.DecimalSeparator = U',';
  InstallLocaleSettings(local);
  EXPECT_EQ(borehole->DepthValueDisplayDecimals(false), 2);
  // The value 12.5 is filled up to two decimals in both texts. The view text follows the installed
  // comma, while the XML text keeps the point so that files do not depend on the locale.
  EXPECT_EQ(borehole->DepthValueToViewString(12.5, false), "12,50");
  EXPECT_EQ(borehole->DepthValueToXML(12.5, false), "12.50");
  InstallLocaleSettings(saved);
}

TEST_F(GroundDescBoreholeTest, XMLOfASingleBoreholeBecomesTheFirstBorehole) {
  AddStandard("GD1", 4, "DIN");
  auto single = TG_Varnik::CreateRoot<TGClass_UGL_Borehole>();
  single->SetStandardID(4);
  // No description type has this macro. It must come back unchanged, which shows that loading does
  // not replace an unknown macro.
  single->SetDescriptionTypeMacro("OLD");
  TVarnikStream stream;
  single->SaveToClassXMLStream(stream);
  // Writing leaves the position at the end of the data, so the stream is rewound before it is
  // read.
  stream.SetPosition(0);
  TGClass_UGL_ObjectGroundDescription& ground = Ground();
  // The object records read class data as a TG_Varnik.
  TG_Varnik& classData = ground;
  classData.LoadFromClassXMLStream(stream);
  ASSERT_EQ(ground.UGL_Boreholes()->Count(), 1);
  EXPECT_EQ(ground.UGL_Boreholes()->Borehole(0)->StandardID(), 4);
  EXPECT_EQ(ground.UGL_Boreholes()->Borehole(0)->DescriptionTypeMacro(), "OLD");

  TVarnikStream broken(std::vector<std::uint8_t>{'<', 'x'});
  EXPECT_THROW(ground.LoadFromClassXMLStream(broken), std::exception);
  // The failed load leaves the earlier borehole in place.
  EXPECT_EQ(ground.UGL_Boreholes()->Count(), 1);
}

TEST_F(GroundDescBoreholeTest, ClipboardAnswersAndTheBoreholesTreeChildren) {
  AddStandard("GD1", 1, "DIN");
  TGClass_UGL_Borehole* borehole = AddBorehole(1);
  const TGClass_UGL_Boreholes* boreholes = Ground().UGL_Boreholes();
  const auto answer = [](const TG_Varnik& object) {
    TTG_ClipboardInfo info;
    object.GetClipboardInfo(object.VarnikClass(), info);
    return info.ClipboardInfo;
  };
  // The class data answers as its boreholes: only a new element; a borehole takes nothing.
  EXPECT_EQ(answer(*boreholes), TClipInsertOptions{TG_Varnik::tclpo_AddNewElement});
  EXPECT_EQ(answer(Ground()), answer(*boreholes));
  EXPECT_TRUE(answer(*borehole).Empty());

  THeadlessTreeView view;
  borehole->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  ASSERT_EQ(view.RootCount(), 1);
  std::vector<const TG_Varnik*> children;
  for (const auto& child : view.Root(0)->Children()) children.push_back(child->Data.Varnik());
  // Both parts must exist before the lists are compared, since a null pointer on each side would
  // also count as equal.
  ASSERT_NE(borehole->LayerData(), nullptr);
  ASSERT_NE(borehole->UGL_SampleData(), nullptr);
  // Pointers are compared, so the tree must show the borehole's own parts, the layer data before
  // the samples, and not copies of them.
  EXPECT_EQ(children, (std::vector<const TG_Varnik*>{borehole->LayerData(), borehole->UGL_SampleData()}));
}

}  // namespace
}  // namespace varnik
