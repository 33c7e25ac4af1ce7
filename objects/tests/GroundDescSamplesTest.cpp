// Samples of a ground description: matched to the object's sample records by type, kept in
// depth order, moved to a new project, found by depth, and the sample log and sample texts
// prepared for drawing (twice gives the same), the export's restriction and the conversion
// of all depths into a feet unit system.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestUnitCatalogue.h"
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

// The enumerator is a bit number, not a mask, hence the shift before it is combined with bit 8.
constexpr std::uint32_t kGroundDescriptionOptions =
    (1u << TGClass_TableDescription::tob_IsClassData) | (1u << 8);
// The unit system the feet test converts into; the borehole must report this same GUID afterwards.
constexpr std::string_view kUS = TGClass_FieldDef::BuiltInUnitSystemGUID;

// One record for the SAMPLES table. Top and Bottom are depths in the borehole, whereas the layer
// bottoms given to AddSample count from the top of the sample.
struct TSampleRow {
  const char* INVID;
  const char* Type;
  const char* Name;
  double Top;
  double Bottom;
};

// Sets up one object with general data, sample records and a ground description, plus a
// configuration under the same descriptor as the ground table. The configurations are registered
// globally, so the constructor keeps the former ones and the destructor puts them back.
class GroundDescSamplesTest : public TDefinitionsTest {
 protected:
  GroundDescSamplesTest() : TDefinitionsTest("gdsamples", &ProvideVersionedDataTestClasses) {
    auto configs = std::make_unique<TTestGroundDescriptionConfigs>();
    // The plain pointer is taken before ownership moves to the registration; it stays usable until
    // the destructor registers the former configurations again.
    FConfigs = configs.get();
    FFormerConfigs = RegisterGroundDescriptionConfigs(std::move(configs));
    FDefinitions = NewDefinitions();
    AddType(*FDefinitions, "TESTOBJ", {"GENDAT", "SAMPLES", "GD1"});
    // The numbers 1, 9 and 2 are the table kinds. The load test refers to the sample and ground
    // tables by the same 9 and 2 when it sets LoadedTableTypes.
    AddTable(*FDefinitions, "GENDAT", 1, {"PRJ_ID", "LOCID"});
    // Positions: 2 INVID, 3 top, 4 bottom, 5 name, 7 type.
    AddTable(*FDefinitions, "SAMPLES", 9,
             {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "INVNAME", "VARNIKGUID", "TESTTYPE"})
        ->GetDescription()
        ->SetTab_InvestigationType("PRB");
    // DEPTHTO is the field whose unit the feet test sets and by which the borehole's depths are
    // then converted.
    AddTable(*FDefinitions, "GD1", 2, {"PRJ_ID", "LOCID"}, kGroundDescriptionOptions)
        ->GetFieldDefs()
        ->AddField("DEPTHTO", "N", 10, 2, 3, 0, "");
    FObject = TGClass_VarnikObject::Empty_Create();
    // The definitions must be complete by now, as the object is initialised from them. Project
    // PRJ001 and location 12 explain the sample IDs in the tests: "PRJ001", "0012", then for
    // instance "PRB001".
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "TESTOBJ");
    FConfig = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
    FConfig->ConfDescriptor = "GD1";
    // The pointer is fetched before the configuration is handed over. Moving the unique_ptr does
    // not move the object, so FStandard stays valid, while FConfig is null from then on.
    FStandard = AddTestStandard(*FConfig, 1, "DIN");
    FConfigs->Configs["GD1"] = std::move(FConfig);
  }
  // The returned test configurations are discarded and thereby destroyed, so FConfigs and
  // FStandard must not be used after this.
  ~GroundDescSamplesTest() override { RegisterGroundDescriptionConfigs(std::move(FFormerConfigs)); }

  TGClass_UGL_ObjectGroundDescription& Ground() {
    return *dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(FObject->TABLES_TableNeeded("GD1")->GetTableClassData());
  }
  // Creates the borehole on the first call and returns the same one later, so all helpers work on
  // index 0 and a test need not create it explicitly.
  TGClass_UGL_Borehole& Borehole() {
    TGClass_UGL_Boreholes& boreholes = *Ground().UGL_Boreholes();
    if (boreholes.Count() == 0) boreholes.AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass());
    return *boreholes.Borehole(0);
  }
  // Goes through Borehole(), so even asking for the samples makes sure the borehole exists.
  TGClass_UGL_Samples& Samples() { return *Borehole().UGL_SampleData()->UGL_Samples(); }
  TGClass_Table& SampleTable() { return *FObject->TABLES_TableNeeded("SAMPLES"); }

  // Writes by position, so the field order of SAMPLES in the constructor and the numbers here must
  // change together. Positions 0, 1 and 6 are left as the new record has them.
  void AddSampleRecords(const std::vector<TSampleRow>& rows) {
    for (const TSampleRow& row : rows) {
      TGClass_Record* record = SampleTable().AppendObjectRecord(false);
      record->SetValue(2, row.INVID);
      record->SetValueReal(3, row.Top);
      record->SetValueReal(4, row.Bottom);
      record->SetValue(5, row.Name);
      record->SetValue(7, row.Type);
    }
  }

  // A sample of the borehole with layers of these bottoms (from the sample's top) and texts.
  TGClass_UGL_Sample& AddSample(const char* invid, double top, double bottom, std::vector<double> layerBottoms,
                                std::vector<const char*> texts = {}) {
    auto* sample = static_cast<TGClass_UGL_Sample*>(Samples().AddClassToCollection(TGClass_UGL_Sample::StaticVarnikClass()));
    sample->SetINVID(invid);
    sample->SampleTop = top;
    sample->SampleBottom = bottom;
    // A sample from 2.0 with bottoms {0.5, 1.0} has layers covering 2.0 to 2.5 and 2.5 to 3.0. The
    // text list may be shorter than the list of bottoms; the remaining layers then get no
    // description.
    for (std::size_t i = 0; i < layerBottoms.size(); ++i) {
      TGClass_UGL_Layer* layer = sample->LayerData()->AddLayer(layerBottoms[i]);
      if (i < texts.size()) layer->SetDescription(texts[i]);
    }
    return *sample;
  }

  // Lists the IDs in collection order, so comparing the result checks the depth order as well as
  // the set of samples.
  std::vector<std::string> SampleINVIDs() {
    std::vector<std::string> invids;
    for (std::int32_t i = 0; i < Samples().Count(); ++i) invids.push_back(Samples().Sample(i)->INVID());
    return invids;
  }

  TTestGroundDescriptionConfigs* FConfigs = nullptr;
  std::unique_ptr<IGroundDescriptionConfigs> FFormerConfigs;
  std::unique_ptr<TGClass_UGL_Conf> FConfig;
  TGClass_UGL_Conf_Standard* FStandard = nullptr;
  // Declared before FObject so that it is destroyed after it: the object was initialised from
  // these definitions.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(GroundDescSamplesTest, SamplesFollowTheRecordsOfTheStandardsTypesInDepthOrder) {
  // With the types BK and SP, records 002 and 001 qualify. Record 003 fails because "bk" differs
  // in case, and 004 because GP is not listed. The records are deliberately not in depth order.
  AddSampleRecords({{"PRJ0010012PRB002", "SP", "S2", 4.0, 5.0},
                    {"PRJ0010012PRB001", "BK", "S1", 2.0, 2.5},
                    {"PRJ0010012PRB003", "bk", "S3", 1.0, 1.5},
                    {"PRJ0010012PRB004", "GP", "S4", 0.5, 1.0}});
  // A sample whose record is gone, and one kept ignoring case.
  AddSample("PRJ0010012PRB009", 0, 1, {1.0});
  AddSample("prj0010012prb002", 0, 1, {1.0});
  // The standard's types, trimmed, matched exactly.
  FStandard->UGL_Conf_Samples()->SetSampleTypes("BK, SP,");
  // Setting up the records and samples may already have marked the tables as changed, so both
  // flags are cleared to make the effect of the preparation alone visible.
  SampleTable().GetTableData()->WasUpdateC = false;
  TGClass_Table& ground = *FObject->TABLES_FindTable("GD1");
  ground.GetTableData()->WasUpdateC = false;

  Borehole().UGL_PrepareSamples();
  // The lower-case sample stays (compared ignoring case) beside the appended one (found exactly).
  EXPECT_EQ(SampleINVIDs(), (std::vector<std::string>{"prj0010012prb002", "PRJ0010012PRB001", "PRJ0010012PRB002"}));
  // Sample 1 was appended for record 001, so its type, name and depths must all have been copied
  // from that record.
  const TGClass_UGL_Sample& first = *Samples().Sample(1);
  EXPECT_EQ(first.SampleType, "BK");
  EXPECT_EQ(first.SampleName, "S1");
  EXPECT_EQ(first.SampleTop, 2.0);
  EXPECT_EQ(first.SampleBottom, 2.5);
  EXPECT_TRUE(ground.GetTableData()->WasUpdateC);

  ground.GetTableData()->WasUpdateC = false;
  Borehole().UGL_PrepareSamples();
  // The upper-case ID 002 is now present exactly, so nothing more is appended, and a run without
  // changes must not mark the ground table for saving.
  EXPECT_FALSE(ground.GetTableData()->WasUpdateC) << "nothing removed or appended";
  EXPECT_EQ(Samples().Count(), 3);

  // Without a type list every record is described.
  FStandard->UGL_Conf_Samples()->SetSampleTypes("");
  Borehole().UGL_PrepareSamples();
  // Four records plus the kept lower-case sample make five. Record 004 with top 0.5 comes directly
  // after that sample and before 003 at 1.0.
  EXPECT_EQ(Samples().Count(), 5);
  // The kept lower-case sample has no record of its own and so no top.
  EXPECT_EQ(Samples().Sample(1)->INVID(), "PRJ0010012PRB004");
}

TEST_F(GroundDescSamplesTest, SamplesArePreparedWhenTheClassDataIsRead) {
  AddSampleRecords({{"PRJ0010012PRB001", "BK", "S1", 2.0, 2.5}});
  AddSample("PRJ0010012PRB009", 0, 1, {1.0});
  TG_Varnik& classData = Ground();
  // Read without the sample table: the samples stay as stored.
  FObject->LoadedTableTypes = {};
  // Kind 2 is the ground description's own table. With kind 9 missing, the absence of sample
  // records says nothing about the samples, and removing them would lose stored descriptions.
  FObject->LoadedTableTypes.Include(2);
  classData.GObjectClassData_AfterLoad();
  EXPECT_EQ(SampleINVIDs(), (std::vector<std::string>{"PRJ0010012PRB009"}));

  FObject->LoadedTableTypes.Include(9);
  // Now that the sample records count as loaded, the same call drops 009, which has no record, and
  // appends 001 with its record's depths.
  classData.GObjectClassData_AfterLoad();
  ASSERT_EQ(SampleINVIDs(), (std::vector<std::string>{"PRJ0010012PRB001"}));
  EXPECT_EQ(Samples().Sample(0)->SampleTop, 2.0);

  // Outside an object nothing happens.
  auto lone = TG_Varnik::CreateRoot<TGClass_UGL_Borehole>();
  lone->UGL_PrepareSamples();
  EXPECT_EQ(lone->UGL_SampleData()->UGL_Samples()->Count(), 0);
}

TEST_F(GroundDescSamplesTest, NewProjectAndLocationKeepTypeAndRunningNumber) {
  AddSample("PRJ0010012BKB001", 0, 1, {});
  // Project and location of this ID match neither the object nor the first sample, yet they are
  // replaced as well: the first ten characters become "ABCDEF" and "0007", and the last six,
  // "SPB012", are kept.
  AddSample("XYZ9999999SPB012", 0, 1, {});
  TG_Varnik& classData = Ground();
  classData.GObjectClassData_ChangeSampleINVIDs("ABCDEF", 7);
  EXPECT_EQ(SampleINVIDs(), (std::vector<std::string>{"ABCDEF0007BKB001", "ABCDEF0007SPB012"}));
}

TEST_F(GroundDescSamplesTest, SampleLayerByDepth) {
  AddSample("PRJ0010012PRB001", 2.0, 3.0, {0.5, 1.0});
  AddSample("PRJ0010012PRB002", 4.0, 5.0, {1.0});
  const TGClass_UGL_SampleData& data = *Borehole().UGL_SampleData();
  const TGClass_UGL_Layer* upper = Samples().Sample(0)->LayerData()->Layer(0);
  const TGClass_UGL_Layer* lower = Samples().Sample(0)->LayerData()->Layer(1);
  struct TCase {
    const char* INVID;
    double Depth;
    bool AtTopOnly;
    const TGClass_UGL_Layer* Expected;
  };
  // Sample 001 starts at 2.0, so its layers cover 2.0 to 2.5 and 2.5 to 3.0. With AtTopOnly just
  // 2.0 and 2.5 match. Without it a layer includes its top but not its bottom: 2.5 belongs to the
  // lower layer and 3.0 to none. IDs match ignoring case.
  const TCase cases[] = {
      {"PRJ0010012PRB001", 2.0, true, upper},   {"prj0010012prb001", 2.5, true, lower},
      {"PRJ0010012PRB001", 2.2, true, nullptr}, {"PRJ0010012PRB001", 2.2, false, upper},
      {"PRJ0010012PRB001", 2.5, false, lower},  {"PRJ0010012PRB001", 3.0, false, nullptr},
      {"PRJ0010012PRB002", 2.2, false, nullptr}, {"PRJ0010012PRB009", 2.0, true, nullptr},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(data.FindLayerByFromDepth(c.INVID, c.Depth, c.AtTopOnly), c.Expected) << c.INVID << " " << c.Depth;

  // upper points to a const layer, so the flag is set by way of its layer data instead of through
  // the pointer itself.
  upper->UGL_LayerData()->Layer(0)->WasAddedToReport = true;
  Samples().Sample(1)->LayerData()->Layer(0)->WasAddedToReport = true;
  // Flags are set in two samples because the reset has to reach every sample, not just the first.
  Borehole().UGL_SampleData()->ResetWasAddedToReportFlag();
  EXPECT_FALSE(upper->WasAddedToReport);
  EXPECT_FALSE(Samples().Sample(1)->LayerData()->Layer(0)->WasAddedToReport);
}

TEST_F(GroundDescSamplesTest, SummaryTablesFindMarkAndListSampleLayers) {
  AddSample("PRJ0010012PRB001", 2.0, 3.0, {0.5, 1.0}, {"Sand", "Clay"});
  AddSample("PRJ0010012PRB002", 4.0, 5.0, {1.0}, {"Silt"});
  TG_Varnik& borehole = Borehole();
  EXPECT_TRUE(borehole.GObjectClassData_IsBorehole());
  TSampleLayerInfo found;
  // Depth 2.7 falls into the second layer, from 2.5 to 3.0. The result gives depths in the
  // borehole, that is the sample's top 2.0 plus the stored 0.5 and 1.0.
  ASSERT_TRUE(borehole.GObjectClassData_FindSampleLayerByFromDepth("prj0010012prb001", 2.7, false, found));
  EXPECT_EQ(found.SampleIndex, 0);
  EXPECT_EQ(found.LayerIndex, 1);
  EXPECT_EQ(found.Top, 2.5);
  EXPECT_EQ(found.Bottom, 3.0);
  EXPECT_EQ(found.Description, "Clay");
  // No layer starts at 2.7. The failed search must leave found as it was, because the marking
  // below still uses it to address the layer "Clay".
  EXPECT_FALSE(borehole.GObjectClassData_FindSampleLayerByFromDepth("PRJ0010012PRB001", 2.7, true, found));

  // Returns the descriptions of those layers of one sample that are not yet marked as added to the
  // report, in layer order.
  const auto unmarked = [&](const char* invid) {
    std::vector<TSampleLayerInfo> layers;
    borehole.GObjectClassData_GetUnmarkedSampleLayers(invid, layers);
    std::vector<std::string> texts;
    for (const TSampleLayerInfo& layer : layers) texts.push_back(layer.Description);
    return texts;
  };
  borehole.GObjectClassData_MarkSampleLayerAddedToReport(found);
  EXPECT_EQ(unmarked("PRJ0010012PRB001"), (std::vector<std::string>{"Sand"}));
  EXPECT_EQ(unmarked("PRJ0010012PRB002"), (std::vector<std::string>{"Silt"}));
  borehole.GObjectClassData_ClearSampleLayersAddedToReport();
  EXPECT_EQ(unmarked("PRJ0010012PRB001"), (std::vector<std::string>{"Sand", "Clay"}));
  // An index outside the samples marks nothing.
  borehole.GObjectClassData_MarkSampleLayerAddedToReport(TSampleLayerInfo{5, 0, 0, 0, ""});
  EXPECT_EQ(unmarked("PRJ0010012PRB002"), (std::vector<std::string>{"Silt"}));
}

// Adds two described samples with matching records to the object of the base fixture, whose
// constructor has finished by the time this one runs.
class GroundDescSamplesDrawingTest : public GroundDescSamplesTest {
 protected:
  GroundDescSamplesDrawingTest() {
    Borehole();
    AddSample("PRJ0010012PRB001", 2.0, 2.5, {0.5}, {"Sand"});
    // The second layer of B lies above the bottom already reached and is skipped.
    AddSample("PRJ0010012PRB002", 4.0, 5.0, {0.5, 0.3, 1.0}, {"Sand", "Gravel", "Clay"});
    // Both samples need a record: the sample texts are written into these records, and a sample
    // without one would be dropped when the samples are prepared.
    AddSampleRecords({{"PRJ0010012PRB001", "BK", "A", 2.0, 2.5}, {"PRJ0010012PRB002", "BK", "B", 4.0, 5.0}});
  }

  // The database passed is a plain TG_Varnik created on the spot, so all that gets prepared has to
  // come from the object's own tables.
  void Prepare() {
    TG_Varnik& classData = Ground();
    TG_Varnik database;
    classData.GObjectClassData_PrepareForGraphic(database, "");
  }

  // One layer of the sample log in comparable form. The defaulted equality compares depths
  // exactly, which works because depths such as 2.5 and 4.5 have exact binary values.
  struct TLogLayer {
    double Bottom;
    bool Gap;
    std::string Description;
    bool operator==(const TLogLayer&) const = default;
  };
  // Looks the table up again on each call, as a preparation may have replaced it. A missing table
  // or other class data gives an empty list, so the comparison fails with a readable difference.
  std::vector<TLogLayer> SampleLog(const char* descriptor = "%V1SMPGD") {
    std::vector<TLogLayer> layers;
    TGClass_Table* table = FObject->TABLES_FindTable(descriptor);
    auto* log = table != nullptr ? dynamic_cast<TGClass_UGL_Borehole*>(table->GetTableClassData()) : nullptr;
    if (log == nullptr) return layers;
    const TGClass_UGL_LayerData* data = log->LayerData();
    for (std::int32_t i = 0; i < data->LayerCount(); ++i)
      layers.push_back({data->Layer(i)->Bottom(), data->Layer(i)->RuntimeEmptySampleLayer, data->Layer(i)->Description()});
    return layers;
  }

  // Counts instead of merely finding the field, so that a second definition of the same name is
  // noticed; each match adds 1 through the bool result.
  std::int32_t FieldCount(std::string_view descriptor, std::string_view name) {
    const TGClass_FieldDefs& fields = *FObject->TABLES_FindDataStructure(descriptor)->GetFieldDefs();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < fields.Count(); ++i) count += SameTextAscii(fields.FieldDef(i)->Field_Name(), name);
    return count;
  }
};

TEST_F(GroundDescSamplesDrawingTest, SampleLogHoldsGapsAndTheSampleLayersOncePerPreparation) {
  // Relative bottoms become borehole depths: A gives 2.0 + 0.5 = 2.5, B gives 4.0 + 0.5 = 4.5 and
  // 4.0 + 1.0 = 5.0. Gravel would end at 4.3, above the 4.5 already reached, and is left out. Gaps
  // fill 0 to 2.0 and 2.5 to 4.0.
  const std::vector<TLogLayer> expected = {
      {2.0, true, ""}, {2.5, false, "Sand"}, {4.0, true, ""}, {4.5, false, "Sand"}, {5.0, false, "Clay"}};
  Prepare();
  EXPECT_EQ(SampleLog(), expected);
  TGClass_Table& log = *FObject->TABLES_FindTable("%V1SMPGD");
  const TGClass_UGL_Borehole& logBorehole = *dynamic_cast<TGClass_UGL_Borehole*>(log.GetTableClassData());
  EXPECT_EQ(logBorehole.SampleGD_Config_Descriptor, "GD1");
  EXPECT_EQ(logBorehole.UGL_StandardID(), 1);
  EXPECT_EQ(log.GetTableStructure()->GetDescription()->Tab_Type(), 40);
  // The fixture defines no UNITSYMBOL field, so the preparation added it.
  EXPECT_EQ(FieldCount("GD1", "UNITSYMBOL"), 1);

  // A second preparation: one field, the same log rather than one appended to the first.
  Prepare();
  EXPECT_EQ(SampleLog(), expected);
  EXPECT_EQ(FieldCount("GD1", "UNITSYMBOL"), 1);
  EXPECT_EQ(FieldCount("%V1SMPGD", "%SMPDESC"), 1);
}

TEST_F(GroundDescSamplesDrawingTest, SampleTextsGoToTheSampleRecordsUnlessAnExportRestrictsThem) {
  const auto texts = [&] {
    std::vector<std::string> result;
    const TGClass_Table& table = SampleTable();
    // The field exists only after a preparation has added it. A negative position then yields an
    // empty list instead of a read at an invalid index.
    const std::int32_t position = table.GetTableStructure()->GetFieldDefs()->FindFieldIndex("%SMPDESC");
    for (std::int32_t i = 0; position >= 0 && i < table.RecordCount(); ++i)
      result.push_back(table.GetRecord(i)->GetValue(position));
    return result;
  };
  Prepare();
  // The text is made from all layers of the sample, each closed with a full stop, so it contains
  // Gravel although the sample log skips that layer.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Sand.", "Sand. Gravel. Clay."}));

  // An export restricted to another description type leaves the texts alone.
  SampleTable().GetRecord(0)->SetValue(SampleTable().GetTableStructure()->GetFieldDefs()->FindFieldIndex("%SMPDESC"), "");
  auto former = RegisterExportDescriptionTypeMacro([] { return std::string("SMP2"); });
  EXPECT_EQ(ExportDescriptionTypeMacro(), "SMP2");
  Prepare();
  // The macro is global, so the former one is restored before the results are checked; afterwards
  // it yields an empty string again.
  RegisterExportDescriptionTypeMacro(std::move(former));
  EXPECT_EQ(texts()[0], "");
  EXPECT_EQ(ExportDescriptionTypeMacro(), "");
}

TEST_F(GroundDescSamplesTest, FeetUnitSystemConvertsLayerSubLayerAndSampleDepths) {
  // Must stay alive until the conversion below has run, which takes its factors from the unit
  // catalogue.
  TUnitCatalogueGuard catalogue;
  // The unit is set on the core definition and not on a table of the object, because that is where
  // the borehole finds the depth field it converts by.
  TGClass_FieldDef* depth = FObject->VarnikObjectDefinitions()->FindDefinitionsCoreStructure("GD1")->GetFieldDefs()->FindFieldDef("DEPTHTO");
  depth->SetField_Unit("m");
  depth->SetField_FmtText("20.2");
  depth->Internal_AddDisplayUnitsToMeter();
  TGClass_UGL_LayerData& layers = *Borehole().LayerData();
  // The depths are multiples of 0.3048 m, one foot, so the results are whole numbers: 3.048 gives
  // 10, 0.3048 gives 1, 0.6096 gives 2 and 1.524 gives 5.
  TGClass_UGL_Layer* layer = layers.AddLayer(3.048);
  auto* subLayer = static_cast<TGClass_UGL_SubLayer*>(
      layer->UGL_SubLayers()->AddClassToCollection(TGClass_UGL_SubLayer::StaticVarnikClass()));
  subLayer->SetTop(0.3048);
  subLayer->SetBottom(0.6096);
  TGClass_UGL_Sample& sample = AddSample("PRJ0010012PRB001", 1.524, 3.048, {1.524});

  // Started on the object, the conversion has to reach the borehole's layers, their sub-layers,
  // the samples and the samples' layers. The checks allow a small tolerance because the factor has
  // no exact binary value.
  FObject->UNITSYSTEM_ConvertValues(kUS);
  EXPECT_EQ(Borehole().CurrentUnitSystem, kUS);
  EXPECT_NEAR(layer->Bottom(), 10.0, 1e-9);
  EXPECT_NEAR(subLayer->Top(), 1.0, 1e-9);
  EXPECT_NEAR(subLayer->Bottom(), 2.0, 1e-9);
  EXPECT_NEAR(sample.SampleTop, 5.0, 1e-9);
  EXPECT_NEAR(sample.SampleBottom, 10.0, 1e-9);
  EXPECT_NEAR(sample.LayerData()->Layer(0)->Bottom(), 5.0, 1e-9);
}

}  // namespace
}  // namespace varnik
