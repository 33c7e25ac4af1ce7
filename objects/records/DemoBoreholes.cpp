// The demonstration boreholes: our own definitions of a borehole with layers, ground water,
// samples and a well, their three dictionaries (soils, well elements, sample kinds), and the
// boreholes B1 to B3 filled as a user's first save would store them.
#include "objects/records/DemoBoreholes.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoObjects.h"

namespace varnik {

namespace {

// The translation type of the layer and well tables and of the dictionaries.
constexpr std::uint16_t kDemoTranslationType = 1;
constexpr std::uint8_t kPrimarySignOption = 2;  // UseForSign(1)
constexpr std::uint16_t kLayerTableType = 2, kBoreTableType = 4, kBackfillTableType = 5, kCasingTableType = 6,
                        kFilterTableType = 8, kSampleTableType = 9, kWaterTableType = 16;

// One code: its sign number in DIN4023, colour values as the platform stores them (blue, green,
// red), and for the well whether it is a measuring point and how the well column draws it (the
// drawing kind and order; 0 and 0 draw the code as a fill of the back fill or borehole).
struct TDemoCode {
  std::string_view Code;
  std::string_view Long;
  std::uint16_t Sign;
  std::uint32_t BackColor;
  bool MeasurementPoint;
  std::uint16_t GraphicType = 0;
  std::uint8_t DrawOrder = 0;
};

const std::vector<TDemoCode>& DemoSoilCodes() {
  static const std::vector<TDemoCode> codes = {
      {"MU", "Topsoil", 2, 0x305080, false}, {"S", "Sand", 1, 0x80FFFF, false}, {"G", "Gravel", 3, 0x60B0FF, false},
      {"U", "Silt", 2, 0xA0C0C0, false},     {"T", "Clay", 4, 0x909060, false},
  };
  return codes;
}

const std::vector<TDemoCode>& DemoWellCodes() {
  static const std::vector<TDemoCode> codes = {
      {"CAS", "Casing", 0, 0xFFFFFF, false, 1, 1},
      {kDemoScreenCode, "Screen", 0, 0xFFFFFF, true, 1, 1},
      {"GRV", "Gravel pack", 3, 0x60B0FF, false},
      {"CLY", "Clay seal", 4, 0x909060, false},
  };
  return codes;
}

// The sample kinds: their long texts name the samples in a log's legend. They differ in colour
// (black, grey): a legend joins the texts of entries that look alike.
const std::vector<TDemoCode>& DemoSampleKindCodes() {
  static const std::vector<TDemoCode> codes = {
      {"GP", "Disturbed sample", 0, 0x000000, false},
      {"SP", "Undisturbed sample", 0, 0x909090, false},
  };
  return codes;
}

struct TDemoLayer {
  double Bottom;
  std::string_view Soil;
};

struct TDemoBoreholeSample {
  double From;
  double To;
  std::string_view Name;
  std::string_view Kind;
  std::string_view Soil;
};

struct TDemoBorehole {
  TDemoLocation Location;
  std::vector<TDemoLayer> Layers;
  std::vector<TDemoBoreholeSample> Samples;
  std::vector<std::pair<double, std::string_view>> WaterLevels;  // depth, dotted date
  bool HasWell;
};

// B2 reaches over one A4 page at 1:100.
const std::vector<TDemoBorehole>& DemoBoreholes() {
  static const std::vector<TDemoBorehole> boreholes = {
      {{"Borehole B1", "B1", 3512530.0, 5804180.5, 51.7, 12.0},
       {{0.3, "MU"}, {2.5, "S"}, {5.0, "G"}, {8.5, "U"}, {12.0, "T"}},
       {{1.0, 1.5, "B1-1", "GP", "Sand"}, {6.0, 6.5, "B1-2", "SP", "Silt"}},
       {{3.2, "14.03.2024"}},
       false},
      {{"Borehole B2", "B2", 3512655.25, 5804330.0, 50.2, 45.0},
       {{0.4, "MU"}, {3.0, "S"}, {7.5, "G"}, {12.0, "U"}, {18.0, "T"}, {24.5, "S"}, {31.0, "G"}, {38.0, "U"}, {45.0, "T"}},
       {},
       {},
       false},
      {{"Borehole B3", "B3", 3512440.0, 5804455.75, 54.4, 20.0},
       {{0.3, "MU"}, {6.0, "S"}, {20.0, "G"}},
       {},
       {},
       true},
  };
  return boreholes;
}

void AddCodeField(TGClass_FieldDefs& AFields, std::string_view AName, std::uint8_t ALength, std::uint16_t ACount,
                  std::string_view ADictionary) {
  AFields.AddFieldRes(AName, "C", ALength, 0, ACount, 0, kMsgCode)->SetField_Dic(ADictionary);
}

// Layer and well tables speak translation type 1, the language of the dictionaries.
TGClass_FieldDefs& AddTranslatedTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                                      std::uint16_t ATableType, std::uint16_t ACaption, const char* AInvType) {
  TGClass_FieldDefs& fields = AddDemoTable(ADefinitions, ADescriptor, ATableType, ACaption, 0, AInvType);
  ADefinitions.FindDefinitionsCoreStructure(ADescriptor)->GetDescription()->SetTab_Language(kDemoTranslationType);
  return fields;
}

// Each table begins with the fields of its kind's system template, in the template's dimensions.
void AddLayerAndWaterTables(TGClass_ObjectTypeDefinitions& ADefinitions) {
  TGClass_FieldDefs& layers =
      AddTranslatedTable(ADefinitions, kDemoBoreholeLayerTable, kLayerTableType, kMsgUGLLayers, "");
  layers.AddFieldRes("DEPTH", "N", 20, 4, 3, 0, kMsgBottom);
  // The field after the depth is the layer's petrography, its primary sign.
  layers.AddFieldRes("PETRO", "C", 40, 0, 4, 0, kMsgSoil)->SetField_Dic(kDemoSoilDictionary);
  layers.FindFieldDef("PETRO")->SetOption(kPrimarySignOption, true);

  TGClass_FieldDefs& water = AddDemoTable(ADefinitions, kDemoBoreholeWaterTable, kWaterTableType, kMsgGroundwater, 0, "");
  water.AddFieldRes("GW", "N", 8, 2, 3, 0, kMsgGroundwaterLevel);
  water.AddFieldRes("GWDATUM", "D", 10, 0, 4, 0, kMsgDate);
}

void AddWellTables(TGClass_ObjectTypeDefinitions& ADefinitions) {
  TGClass_FieldDefs& bore = AddTranslatedTable(ADefinitions, kDemoBoreholeBoreTable, kBoreTableType, kMsgBorehole, "");
  bore.AddFieldRes("BLBEG", "N", 8, 2, 3, 0, kMsgDepthFrom);
  bore.AddFieldRes("BLEND", "N", 8, 2, 4, 0, kMsgDepthTo);
  bore.AddFieldRes("BLWIDE", "N", 4, 0, 5, 0, kMsgDiameter);
  AddCodeField(bore, "BLCODE", 8, 6, kDemoWellDictionary);

  TGClass_FieldDefs& fill =
      AddTranslatedTable(ADefinitions, kDemoBoreholeBackfillTable, kBackfillTableType, kMsgBackfill, "");
  AddCodeField(fill, "VFCODE", 8, 3, kDemoWellDictionary);
  fill.AddFieldRes("VFBEG", "N", 8, 2, 4, 0, kMsgDepthFrom);
  fill.AddFieldRes("VFEND", "N", 8, 2, 5, 0, kMsgDepthTo);
  fill.AddFieldRes("VFWIDE", "N", 4, 0, 6, 0, kMsgDiameter);

  TGClass_FieldDefs& casing =
      AddTranslatedTable(ADefinitions, kDemoBoreholeCasingTable, kCasingTableType, kMsgWellDesignRecord, "");
  casing.AddFieldRes("INVID", "C", 16, 0, 3, 0, 2524);
  casing.AddFieldRes("TOURID", "N", 2, 0, 4, 0, kMsgDemoCasingString);
  AddCodeField(casing, "ELCODE", 8, 5, kDemoWellDictionary);
  casing.AddFieldRes("ELBEG", "N", 8, 2, 6, 0, kMsgDepthFrom);
  casing.AddFieldRes("ELEND", "N", 8, 2, 7, 0, kMsgDepthTo);
  casing.AddFieldRes("ELWIDE", "N", 4, 0, 8, 0, kMsgDiameter);
  casing.AddFieldRes("ELTHICKN", "N", 8, 1, 9, 0, kMsgDemoWallThickness);

  // The measuring points, laid out as the samples: the INVID fields line up.
  AddDemoINVIDFields(
      AddTranslatedTable(ADefinitions, kDemoBoreholeFilterTable, kFilterTableType, kMsgFilterInformation, "FIL"));
}

void FillLayers(TGClass_VarnikObject& AObject, const TDemoBorehole& ABorehole) {
  for (const TDemoLayer& layer : ABorehole.Layers)
    SetDemoValues(AObject, kDemoBoreholeLayerTable, AppendDemoRecord(AObject, kDemoBoreholeLayerTable),
                  {{"DEPTH", DemoNumber(layer.Bottom)}, {"PETRO", std::string(layer.Soil)}});
}

void FillSamplesAndWater(TGClass_VarnikObject& AObject, const TDemoBorehole& ABorehole) {
  for (std::size_t i = 0; i < ABorehole.Samples.size(); ++i) {
    const TDemoBoreholeSample& sample = ABorehole.Samples[i];
    SetDemoValues(AObject, kDemoBoreholeSampleTable, AppendDemoRecord(AObject, kDemoBoreholeSampleTable),
                  {{"INVID", DemoINVID(AObject, kSampleTableType, i + 1)},
                   {"INVZBEG", DemoNumber(sample.From)},
                   {"INVZEND", DemoNumber(sample.To)},
                   {"INVNAME", std::string(sample.Name)},
                   {"SOIL", std::string(sample.Soil)},
                   {"INVART", std::string(sample.Kind)}});
  }
  for (const auto& [depth, date] : ABorehole.WaterLevels)
    SetDemoValues(AObject, kDemoBoreholeWaterTable, AppendDemoRecord(AObject, kDemoBoreholeWaterTable),
                  {{"GW", DemoNumber(depth)}, {"GWDATUM", std::string(date)}});
}

// Borehole 300 mm, casing 125 mm to 14 m, the screen 14 to 19 m with its measuring point, a clay
// seal over the gravel pack. The screen's INVID and point are written here: the well
// construction's own INVID pass is not built yet.
void FillWell(TGClass_VarnikObject& AObject, double AEndDepth) {
  SetDemoValues(AObject, kDemoBoreholeBoreTable, AppendDemoRecord(AObject, kDemoBoreholeBoreTable),
                {{"BLBEG", "0"}, {"BLEND", DemoNumber(AEndDepth)}, {"BLWIDE", "300"}});
  for (const auto& [from, to, code] : {std::tuple<double, double, const char*>{0, 12, "CLY"}, {12, AEndDepth, "GRV"}})
    SetDemoValues(AObject, kDemoBoreholeBackfillTable, AppendDemoRecord(AObject, kDemoBoreholeBackfillTable),
                  {{"VFBEG", DemoNumber(from)}, {"VFEND", DemoNumber(to)}, {"VFCODE", code}});
  const std::string screenINVID = DemoINVID(AObject, kFilterTableType, 1);
  SetDemoValues(AObject, kDemoBoreholeCasingTable, AppendDemoRecord(AObject, kDemoBoreholeCasingTable),
                {{"TOURID", "1"}, {"ELBEG", "0"}, {"ELEND", "14"}, {"ELCODE", "CAS"}, {"ELWIDE", "125"},
                 {"ELTHICKN", "5"}});
  SetDemoValues(AObject, kDemoBoreholeCasingTable, AppendDemoRecord(AObject, kDemoBoreholeCasingTable),
                {{"TOURID", "1"}, {"ELBEG", "14"}, {"ELEND", "19"}, {"ELCODE", std::string(kDemoScreenCode)},
                 {"ELWIDE", "125"}, {"ELTHICKN", "5"}, {"INVID", screenINVID}});
  SetDemoValues(AObject, kDemoBoreholeFilterTable, AppendDemoRecord(AObject, kDemoBoreholeFilterTable),
                {{"INVID", screenINVID}, {"INVZBEG", "14"}, {"INVZEND", "19"}, {"INVNAME", "Screen B3"}});
}

// A dictionary of the codes, each with its definition in translation type 1: the long text
// (the legend's), the main sign and the background.
void AddDemoDictionary(TGClass_DictionaryRegistration& ARegistration, std::string_view ADescriptor,
                       std::uint16_t ADisplayName, const std::vector<TDemoCode>& ACodes) {
  TStringList items;
  for (const TDemoCode& code : ACodes) items.Add(std::string(code.Code) + "\t" + std::string(code.Long));
  TGClass_Dictionary* dictionary =
      ARegistration.CreateInMemDic(ADescriptor, GetResourceText(ADisplayName), kDemoTranslationType, &items);
  for (const TDemoCode& c : ACodes) {
    TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
    code->SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit, c.MeasurementPoint);
    TGClass_DictionaryCodeDef* definition = code->CodeDefs()->LanguageCodeDefNeeded(kDemoTranslationType);
    definition->SetLong(c.Long);
    TGClass_DictionaryCodeSign* sign = definition->Sign();
    sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Sign != 0 ? 10 : 0);
    sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign);
    sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, c.BackColor);
    definition->Graphic()->SetGraphicType(c.GraphicType);
    definition->Graphic()->SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, c.DrawOrder);
  }
  dictionary->Codes()->PrepareRuntimes();
}

}  // namespace

void AddDemoBoreholeType(TGClass_ObjectTypeDefinitions& ADefinitions) {
  auto* objectType = static_cast<TGClass_ObjectType*>(
      ADefinitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kDemoBoreholeType);
  objectType->SetDisplayName(GetResourceText(kMsgDemoBoreholeType));
  for (const std::string_view table :
       {kDemoBoreholeGeneralTable, kDemoBoreholeLayerTable, kDemoBoreholeWaterTable, kDemoBoreholeSampleTable,
        kDemoBoreholeBoreTable, kDemoBoreholeBackfillTable, kDemoBoreholeCasingTable, kDemoBoreholeFilterTable})
    objectType->AddCoreTableDescriptor(table);
  AddDemoGeneralDataTable(ADefinitions, kDemoBoreholeGeneralTable);
  AddLayerAndWaterTables(ADefinitions);
  TGClass_FieldDefs& samples = AddDemoSampleTable(ADefinitions, kDemoBoreholeSampleTable);
  samples.AddFieldRes("INVART", "C", 10, 0, 8, 0, kMsgDemoSampleKind)->SetField_Dic(kDemoSampleKindDictionary);
  // The kinds' dictionary speaks the translation type of the others.
  ADefinitions.FindDefinitionsCoreStructure(kDemoBoreholeSampleTable)->GetDescription()->SetTab_Language(kDemoTranslationType);
  samples.AddField("VARNIKGUID", "C", 40, 0, 9, 0, "GUID");
  AddWellTables(ADefinitions);
}

std::int32_t DemoBoreholeCount() { return static_cast<std::int32_t>(DemoBoreholes().size()); }

void FillDemoBorehole(TGClass_VarnikObject& AObject, std::int32_t AIndex) {
  const TDemoBorehole& borehole = DemoBoreholes().at(static_cast<std::size_t>(AIndex));
  FillDemoLocation(AObject, borehole.Location);
  FillLayers(AObject, borehole);
  FillSamplesAndWater(AObject, borehole);
  if (borehole.HasWell) FillWell(AObject, borehole.Location.EndDepth);
  // New records get their GUIDs as a user's would.
  AObject.TABLES_CalculateObjectFormulas();
}

void CreateDemoDictionaryFiles(std::string_view ASystemFolder, bool ARegister) {
  const std::string folder = IncludeTrailingPathDelimiter(ASystemFolder);
  auto registration = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(folder);
  const std::string registrationFile = folder + std::string(kDictionaryRegistrationFile);
  if (ARegister) registration->LoadVarnikClassFromFile(registrationFile, true);
  const struct {
    std::string_view Descriptor;
    std::uint16_t DisplayName;
    const std::vector<TDemoCode>& Codes;
  } dictionaries[] = {{kDemoSoilDictionary, kMsgDemoSoilDictionary, DemoSoilCodes()},
                      {kDemoWellDictionary, kMsgDemoWellDictionary, DemoWellCodes()},
                     {kDemoSampleKindDictionary, kMsgDemoSampleKindDictionary, DemoSampleKindCodes()}};
  for (const auto& d : dictionaries) {
    if (!FileExists(folder + std::string(d.Descriptor) + std::string(kDictionaryFileExtension))) {
      AddDemoDictionary(*registration, d.Descriptor, d.DisplayName, d.Codes);
      registration->SaveDictionary(d.Descriptor, folder);
    }
    if (ARegister && !registration->HasRegistrationItem(d.Descriptor))
      registration->AddRegistrationItem(d.Descriptor, GetResourceText(d.DisplayName), ",", 0, kDemoTranslationType, "");
  }
  if (ARegister) registration->SaveDictionaryRegistration(folder);
}

}  // namespace varnik
