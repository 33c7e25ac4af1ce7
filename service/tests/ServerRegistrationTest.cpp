// The server's own registration fills every slot whose subsystem exists; the slots still neutral
// are exactly the ones listed here with the subsystem each waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analyses/config/InputPropertyUnits.h"
#include "analyses/config/KorvelConfig.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/units/AnalysisUnitSystemAssignments.h"
#include "catalogues/units/UnitSystems.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/model/SimpleValueLists.h"
#include "core/text/LocaleSettings.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/data/FrameObjectViews.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/ObjectFrameData.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/InterpolationSurfaces.h"
#include "maps/generators/KeyDateMeasurement.h"
#include "maps/generators/Polygonizer.h"
#include "maps/generators/SectionPolygonExport.h"
#include "maps/generators/TerrainGenerators.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/model/EGISBehavior.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/exports/AGSLayouts.h"
#include "objects/exports/LayerExport.h"
#include "objects/exports/SingleLayerQuery.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "service/ServerRegistration.h"
#include "sql/VirtualProjectSettings.h"

namespace varnik {
namespace {

using TSlotRows = std::vector<std::pair<std::string, std::string>>;

// The slots whose implementation comes with a later subsystem. A subsystem that lands takes its
// rows out; a registration forgotten in RegisterVarnikServer shows up as an extra row.
const TSlotRows kWaitingSlots = {};

// Filled by the core start, not by the registration: their objects are core objects.
const TSlotRows kFilledByTheCoreStart = {
    {"RegisterGroundDescriptionConfigs", "ground descriptions (drawings)"},
    {"RegisterSEPFilterList", "SEP filter lists (legacy)"},
    {"RegisterSignRegistry", "signs (graphics/signs)"},
    {"RegisterSymbolRegistry", "signs (graphics/signs)"},
    {"SetTranslationLanguageLookup", "translation types (core/app)"},
};

TSlotRows Rows(const std::vector<const TSlotEntry*>& slots) {
  TSlotRows rows;
  for (const TSlotEntry* slot : slots) rows.emplace_back(std::string(slot->Name()), std::string(slot->WaitsFor()));
  return rows;
}

TSlotRows Merged(TSlotRows a, const TSlotRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

// The registration runs once per process, as in the server: the class-ID table is not rebuilt.
class ServerRegistrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterVarnikServer("ServerRegistrationTest"); }
};

TEST_F(ServerRegistrationTest, EverySlotHoldsItsImplementationButThoseOfLaterSubsystems) {
  EXPECT_EQ(Rows(NeutralSlots()), Merged(kWaitingSlots, kFilledByTheCoreStart));
  // Every listed slot exists: a row whose slot was renamed or removed must go too.
  const TSlotRows all = Rows(ProcessSlots());
  for (const auto& row : Merged(kWaitingSlots, kFilledByTheCoreStart))
    EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row.first;
}

// The analyses of an object, the ground model, the foundations and the execution are classes of
// their own.
TEST_F(ServerRegistrationTest, TheAnalysesOfAnObjectReplaceTheirPlaceholders) {
  for (const std::uint16_t id : {kKorvelO_AnalyseClassID, kKorvelO_AnalysesClassID, kKorvelO_ModelNormClassID,
                                 kKorvelO_ModelNormsClassID, kKorvelO_GroundUnitClassID, kKorvelO_GroundUnitsClassID,
                                 kKorvelO_GroundMassClassID, kKorvelO_CoordinatesClassID, kKorvelO_FoundationClassID,
                                 kKorvelO_FoundationsClassID, kKorvelO_AnalyseExecuteClassID}) {
    SCOPED_TRACE(id);
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(id);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(dynamic_cast<const TPlaceholderClass*>(cls), nullptr);
  }
}

// The AGS export reaches the layouts and the legend classification of the drawings library.
TEST_F(ServerRegistrationTest, TheAGSLayoutsSlotIsFilled) {
  EXPECT_FALSE(AGSLayoutsSlot().IsNeutral());
  const TSlotRows neutral = Rows(NeutralSlots());
  const std::pair<std::string, std::string> row{"RegisterAGSLayouts", "AGS layouts (drawings/layouts)"};
  EXPECT_EQ(std::find(neutral.begin(), neutral.end(), row), neutral.end());
}

// The shape-file export reaches the maps' viewer, layers and GIS export.
TEST_F(ServerRegistrationTest, TheLayerExportSlotIsFilled) {
  EXPECT_FALSE(LayerExportSlot().IsNeutral());
  const TSlotRows neutral = Rows(NeutralSlots());
  const std::pair<std::string, std::string> row{"RegisterLayerExport", "layer export (maps)"};
  EXPECT_EQ(std::find(neutral.begin(), neutral.end(), row), neutral.end());
}

// The XML export reaches the layer-query clause of the drawings library.
TEST_F(ServerRegistrationTest, TheSingleLayerQuerySlotIsFilled) {
  EXPECT_FALSE(SingleLayerQuerySlot().IsNeutral());
  const TSlotRows neutral = Rows(NeutralSlots());
  const std::pair<std::string, std::string> row{"RegisterSingleLayerQuery", "single layer queries (drawings/layerqueries)"};
  EXPECT_EQ(std::find(neutral.begin(), neutral.end(), row), neutral.end());
}

// A lower layer asking through a filled slot reaches the system's own data.
TEST_F(ServerRegistrationTest, VirtualProjectSettingShowsTheSystemObjectTypesName) {
  CreateSystemObjectTypeDefinitions();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      SystemObjectTypeDefinitions()->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOHRUNG");
  objectType->SetDisplayName("Bohrung");
  auto setting = TG_Varnik::CreateRoot<TGClass_VirtualProjectSetting>();
  setting->SetOTDescriptor("BOHRUNG");
  EXPECT_EQ(setting->GetUserClassName(), "Bohrung");
  FreeSystemObjectTypeDefinitions();
  EXPECT_EQ(setting->GetUserClassName(), "BOHRUNG");
}

// The graphic attributes find an object type of the system's definitions with its core
// structures of the attribute table type, in the order the object type names them.
TEST_F(ServerRegistrationTest, GraphicAttributesReachTheSystemObjectTypesAttributeTables) {
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("FAULTS");
  objectType->SetDisplayName("Faults");
  objectType->SetOptions(5);
  struct TTable {
    std::string Descriptor;
    std::uint16_t Type;
    std::uint32_t TabOpt;
  };
  for (const TTable& table : std::vector<TTable>{{"FLINE", 25, 2}, {"FDATA", 1, 2}, {"FPOLY", 25, 1}}) {
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(table.Descriptor);
    structure->GetDescription()->SetTab_Desc(table.Descriptor);
    structure->GetDescription()->SetTab_Type(table.Type);
    structure->GetDescription()->SetTab_Opt(table.TabOpt);
    objectType->CoreTableNames()->AddString(table.Descriptor);
  }
  const std::optional<TGraphicAttributeObjectType> found = FrameDataSource().AttributeObjectTypes().FindObjectType("FAULTS");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Descriptor, "FAULTS");
  EXPECT_EQ(found->DisplayName, "Faults");
  EXPECT_EQ(found->Options, 5u);
  ASSERT_EQ(found->AttributeStructures.size(), 2u);
  EXPECT_EQ(found->AttributeStructures[0].TabOpt, 2u);
  EXPECT_EQ(found->AttributeStructures[0].Structure, definitions->FindDefinitionsCoreStructure("FLINE"));
  EXPECT_EQ(found->AttributeStructures[1].TabOpt, 1u);
  EXPECT_EQ(found->AttributeStructures[1].Structure, definitions->FindDefinitionsCoreStructure("FPOLY"));
  EXPECT_FALSE(FrameDataSource().AttributeObjectTypes().FindObjectType("UNKNOWN").has_value());
  FreeSystemObjectTypeDefinitions();
  EXPECT_FALSE(FrameDataSource().AttributeObjectTypes().FindObjectType("FAULTS").has_value());
}

// The object frames reach the query model: a portal object ID that is none is refused there.
TEST_F(ServerRegistrationTest, ObjectFramesReachTheQueryModelsObjectIDCheck) {
  TStringList ids;
  ids.Add("ABC");
  try {
    FrameDataSource().ObjectFrames().QueryFromObjectIDs(nullptr, ids);
    ADD_FAILURE() << "accepted";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 5931);
  }
}

// A graphic is the definitions cache owner of what lies in it: its item 16 keeps one copy of
// identical definitions, finds them by GUID, and drops them when no object frame uses them.
TEST_F(ServerRegistrationTest, AGraphicCachesDefinitionsInItsOwnItem) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  IVarnikObjectTypeDefinitionsCache& cache = *graphic;
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOHRUNG");
  std::string first, second;
  TGClass_ObjectTypeDefinitions* cached = cache.AddDifferentObjectTypeDefinitions(*definitions, 0, first);
  ASSERT_NE(cached, nullptr);
  EXPECT_NE(cached, definitions.get());
  EXPECT_EQ(cache.AddDifferentObjectTypeDefinitions(*definitions, 0, second), cached);
  EXPECT_EQ(second, first);
  EXPECT_EQ(cache.FindObjectTypeDefinitions(first), cached);
  EXPECT_EQ(cached->GetParentClass(135), graphic.get());
  cache.RemoveUselessObjectTypeDefinitions();
  EXPECT_EQ(cache.FindObjectTypeDefinitions(first), nullptr);
}

// A frame's database view reaches the database's document state and definitions, one view per
// database; a cache entry's view without its object answers as no object.
TEST_F(ServerRegistrationTest, ElementDataServicesReachDatabasesAndRecords) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  const IFrameDatabase& databaseView = *FrameDatabaseView(database.get());
  EXPECT_EQ(&databaseView.DatabaseObject(), database.get());
  EXPECT_FALSE(databaseView.HasDocumentTables());
  database->HasDocumentTables = true;
  EXPECT_TRUE(databaseView.HasDocumentTables());
  EXPECT_EQ(databaseView.ObjectTypeDefinitions(), database->ObjectTypeDefinitions.get());
  EXPECT_EQ(FrameDatabaseView(database.get()), &databaseView);
  EXPECT_EQ(FrameDatabaseView(nullptr), nullptr);
  // A frame's cache entry without its object answers as no object, and an element sees none.
  auto entry = TG_Varnik::CreateRoot<TGClass_LoadedVarnikObject>();
  const std::unique_ptr<IFrameObjectView> view = CacheEntryView(entry.get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(std::isnan(view->Elevation()));
  EXPECT_EQ(view->ShortName(), "???");
  EXPECT_EQ(view->Descriptor(), "");
  EXPECT_EQ(LoadedObjectView(entry.get()), nullptr);
}

// The document store prepares pictures through the graphics; map documents wait for the maps.
TEST_F(ServerRegistrationTest, TheDocumentStorePreparesPicturesThroughTheGraphics) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  TDocumentShow show(*database);
  const std::string png = EncodePng(TBitmap(3, 2), 0);
  auto picture = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  picture->SetADC_TYPE("png");
  picture->SetADC_DATABytes({png.begin(), png.end()});
  show.DOCUMENTS_ADCPrepare(*picture, AdcPo_WithoutUnLoad | AdcPo_RaiseException);
  std::int32_t width = 0, height = 0;
  ASSERT_TRUE(picture->GetImageSize(width, height));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  auto map = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  map->SetADC_TYPE("VGM");
  map->SetADC_DATABytes({1, 2, 3});
  try {
    show.DOCUMENTS_ADCPrepare(*map, AdcPo_WithoutUnLoad | AdcPo_GraphicDisplay | AdcPo_RaiseException);
    ADD_FAILURE() << "a map was prepared";
  } catch (const EVarnikError& error) {
    // The store raises its collected lines: the failure first, then the document's line. The
    // maps read the bytes: no map's header.
    ASSERT_GE(error.Errors().Count(), 1);
    EXPECT_NE(error.Errors()[0], GetResourceText(1094));
    EXPECT_NE(error.Errors()[0].find("Varnik20-VarnikEmbeddedGISMap"), std::string::npos) << error.Errors()[0];
  }
}

// The picture elements' services: a database without a connection has no document roots, a
// class-data picture of an object that offers no preview draws nothing, and neither touches
// anything else.
TEST_F(ServerRegistrationTest, PictureElementServicesReachDatabasesAndObjects) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  EXPECT_TRUE(FrameDatabaseView(database.get())->DocumentRoots().empty());
  struct TTarget final : IDocumentDrawTarget {
    TDocumentRect ClientRect() const override { return {0, 0, 10, 10}; }
    std::int32_t PixelsPerInchX() const override { return 96; }
    void FillRectWhite(const TDocumentRect&) override { ++Calls; }
    void DrawWrappedText(const TDocumentRect&, std::string_view) override { ++Calls; }
    int Calls = 0;
  } target;
  auto entry = TG_Varnik::CreateRoot<TGClass_LoadedVarnikObject>();
  EXPECT_FALSE(CacheEntryView(entry.get())->DrawClassData("GROUND", target, {0, 0, 10, 10}));
  EXPECT_EQ(target.Calls, 0);
}

// A selector macro in a graphic's text shows the selector's parameter in the local form, or the
// expression of a selector without one.
TEST_F(ServerRegistrationTest, SelectorMacrosReachTheSelectorsOfTheTableModel) {
  const LocaleSettings saved = CurrentLocaleSettings();
  LocaleSettings local = saved;
  local.DecimalSeparator = U',';
  InstallLocaleSettings(local);
  auto depth = TG_Varnik::CreateRoot<TGClass_Selector>();
  depth->SetExpressionMacro("$DEPTH$ > %NUMERICPARAM");
  depth->SetSelectorDefaultParam("2.5");
  depth->SetSelectorDictionary("NOTREGISTERED");
  auto filter = TG_Varnik::CreateRoot<TGClass_Selector>();
  filter->SetExpressionMacro("$FILTER$ = 1");
  const TQVSelectorList selectors{{"Depth", depth.get(), depth.get()}, {"Filter", filter.get(), filter.get()}};
  bool changed = false;
  EXPECT_EQ(ExpandSelectorMacros("$%SELECTORCONTENT:Depth@R$ / $%SELECTORCONTENT:Filter$", false, selectors, changed),
            "2,5 / $FILTER$ = 1");
  EXPECT_TRUE(changed);
  InstallLocaleSettings(saved);
}

// Stands in for an input property of the analysis configuration: records each call with what the
// data types of the system's measurement description answered for that GUID at that moment.
class TRecordingInputProperty : public TG_Varnik, public IInputPropertyUnits {
 public:
  explicit TRecordingInputProperty(std::vector<std::string>& calls) : FCalls(calls) {}
  void InitializeFieldDefUnit() override { FCalls.push_back("init"); }
  void RemoveUnitSystem(std::string_view AGUID) override {
    FCalls.push_back("remove " + std::string(AGUID) + Mapped(AGUID));
  }
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) override {
    FCalls.push_back("copy " + std::string(ASourceGUID) + " " + std::string(ADestGUID) + Mapped(ADestGUID));
  }

 private:
  static std::string Mapped(std::string_view AGUID) {
    return SystemMeasurementDescription()->GetDataTypes()->HasUnitSystem(AGUID) ? " mapped" : " unmapped";
  }
  std::vector<std::string>& FCalls;
};

TEST_F(ServerRegistrationTest, DuplicatingAndDeletingAProductUnitSystemReachTheAnalysisConfigurationLast) {
  const TSlotRows all = Rows(ProcessSlots());
  const std::pair<std::string, std::string> slot{"RegisterAnalysisUnitSystemAssignments",
                                                 "analysis configuration (analyses)"};
  ASSERT_NE(std::find(all.begin(), all.end(), slot), all.end());
  const TSlotRows neutral = Rows(NeutralSlots());
  EXPECT_EQ(std::find(neutral.begin(), neutral.end(), slot), neutral.end());

  constexpr std::string_view kSurvey = "{0A1B2C3D-0000-4000-8000-000000000001}";
  CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* dataType = SystemMeasurementDescription()->GetDataTypes()->AddDataType("BOR");
  TGClass_FieldDef* depth =
      DataTypeParameterGroups(*dataType)->AddGroup("G", "G")->GetParamDefs()->AddDoubleFieldDef("DEPTH", "Depth");
  depth->Field_ParameterViews()->AddView("ft", "20.2", "")->UnitSystems()->AddString(kSurvey);

  std::vector<std::string> calls;
  InstallKorvelConfig(TG_Varnik::CreateRoot<TGClass_Korvel_Config>());
  KorvelConfig()->InputProperties()->Insert(std::make_unique<TRecordingInputProperty>(calls));
  auto holder = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  holder->InitPreDefinedUnitSystems();
  TGClass_UnitSystems& systems = *holder->UnitSystems();
  TGClass_UnitSystem* source = systems.AddUnitSystem();
  source->SetGUID(kSurvey);
  auto* copy = static_cast<TGClass_UnitSystem*>(systems.AddClassCopyToCollection(source));
  copy->AfterUserDuplicateCollectionItem(source);
  bool handled = false;
  systems.BeforeDeleteCollectionItem(source, handled);
  // The data types had copied the views to the new GUID, and had removed the deleted one's.
  EXPECT_EQ(calls, (std::vector<std::string>{"copy " + std::string(kSurvey) + " " + copy->GUID() + " mapped",
                                             "remove " + std::string(kSurvey) + " unmapped"}));
  InstallKorvelConfig(nullptr);
  FreeSystemMeasurementDescription();
}

// The map's user settings and the tile-service configuration are real classes, no placeholders.
TEST_F(ServerRegistrationTest, TheMapsBehaviourAndTileServiceClassesAreRegistered) {
  EXPECT_NE(dynamic_cast<TGClass_EGIS_Behavior*>(CreateRootByClassID(kEGIS_BehaviorClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_TMSConfig*>(CreateRootByClassID(kEGIS_TMSConfigClassID).get()), nullptr);
}

TEST_F(ServerRegistrationTest, TheGeneratorAndTopologyClassesReplaceTheirPlaceholders) {
  EXPECT_NE(dynamic_cast<TGClass_EGIS_GeneratorAbstract*>(CreateRootByClassID(kEGIS_GeneratorAbstractClassID).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_TopoProcess*>(CreateRootByClassID(kEGIS_TopoProcessClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_TSQLayerSource*>(CreateRootByClassID(kEGIS_TSQLayerSourceClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_BufferedSectionPoints*>(
                CreateRootByClassID(kEGIS_BufferedSectionPointsClassID).get()),
            nullptr);
  // The terrain and section generators; none of them fetches anything until a host runs it.
  EXPECT_NE(dynamic_cast<TGClass_EGIS_Elevation*>(CreateRootByClassID(kEGIS_ElevationClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_OSMImage*>(CreateRootByClassID(kEGIS_OSMImageClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_Triangulation*>(CreateRootByClassID(kEGIS_TriangulationClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_ExportCrossSection3d*>(
                CreateRootByClassID(kEGIS_ExportCrossSection3dClassID).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_ExportOption2D3D*>(CreateRootByClassID(kEGIS_ExportOption2D3DClassID).get()),
            nullptr);
  // The surface generators and the monitoring configuration; no request starts them.
  EXPECT_NE(dynamic_cast<TGClass_EGIS_Polygonizer*>(CreateRootByClassID(kEGIS_PolygonizerClassID).get()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_KeyDateMeasurement*>(
                CreateRootByClassID(kEGIS_KeyDateMeasurementClassID).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TGClass_InterpolSrfMonitoring*>(CreateRootByClassID(kInterpolSrfMonitoringClassID).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TGClass_InterpolSrfSubProcDifference*>(
                CreateRootByClassID(kInterpolSrfSubProcDifferenceClassID).get()),
            nullptr);
}

}  // namespace
}  // namespace varnik
