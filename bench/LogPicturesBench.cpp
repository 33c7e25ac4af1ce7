// The layer column's preparation on its hot path: the pictures (composed signs, "BOVUDERO"
// interbedding components) and the texts (a macro with a sub-layer segment) of one borehole of
// 200 and of 2,000 main layers with three component rows each. Reports layers per second; the
// components of a layer are found through an index by layer ID, so 2,000 layers should take at
// most 12 times 200 (a scan of the table per main row made it about 100 times).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerTexts.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Times the picture and the text calculation directly on a borehole held in memory, with no frame,
// page or device involved. Each benchmark registers the classes, builds its TBenchBorehole outside
// the timed loop and then fills a new result list in each iteration, so results do not pile up.
// The dictionaries are shared by the whole process and made by the first borehole, while
// definitions, object and rows are built again for each run. The callback in main compares the
// medians of the two layer counts.
constexpr std::int64_t kLayerCounts[] = {200, 2000};
constexpr std::uint8_t kLanguage = 1;
constexpr const char* kTable = "BVSCHICHT";
// The segment is translated once per component row: three per layer.
constexpr std::string_view kMacro = "$NAME$: $PETRO$\xC2\xA7, $NAME$ ($SBESTPROZ$ %)\xC2\xA7";

// Each benchmark calls this before it builds a borehole, because the constructor already creates
// objects of these classes.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideCatalogueClasses,
                           &ProvideDrawingClasses>();
}

// Sign1 is 0 for the kind codes WL and LA; these differ in GraphicType, 1 for the main rows and 2
// for the component rows.
struct TBenchCode {
  const char* Code;
  std::uint16_t Sign1;
  std::uint16_t GraphicType;
};

// Loads the codes as lines first, then looks each one up again to set its sign and graphic type,
// and adds the registration item at the end. It dereferences the system registration, so that must
// have been created.
void AddDictionary(const char* ADescriptor, const std::vector<TBenchCode>& ACodes) {
  TStringList items;
  for (const TBenchCode& code : ACodes) items.Add(std::string(code.Code) + "\t" + code.Code + "\t" + code.Code);
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
  TGClass_Dictionary* dictionary = registration.CreateInMemDic(ADescriptor, ADescriptor, kLanguage, &items);
  dictionary->Description()->SetDelimiters(",-");
  for (const TBenchCode& c : ACodes) {
    // Takes the definition for kLanguage, the number BM_LayerPictures also sets as TextTrc, so
    // both sides refer to the same language.
    TGClass_DictionaryCodeDef* definition =
        dictionary->Codes()->SEARCH_SearchCode(c.Code, false)->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 10);
    definition->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, 100);
    definition->Graphic()->SetGraphicType(c.GraphicType);
  }
  registration.AddRegistrationItem(ADescriptor, ADescriptor, ",-", 0, 0, "");
}

// A "BOVUDERO" borehole: each main layer an interbedding of three component rows.
class TBenchBorehole {
 public:
  // Sets up dictionaries, then definitions, then the object and its rows. Each step needs the one
  // before: the fields name the dictionaries, and the object is initialised from the definitions.
  explicit TBenchBorehole(std::int64_t ALayers) {
    // Only the first borehole of the process finds no registration and fills the dictionaries;
    // those of later runs and of the other layer count reuse them.
    if (SystemDictionaryRegistration() == nullptr) {
      CreateSystemDictionaryRegistration();
      RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
      AddDictionary("TPETRO", {{"G", 1, 0}, {"S", 2, 0}, {"U", 3, 0}});
      AddDictionary("TKIND", {{"WL", 0, 1}, {"LA", 0, 2}});
    }
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* type = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    type->SetDescriptor("BOVUDERO");
    type->AddCoreTableDescriptor(kTable);
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(kTable);
    structure->GetDescription()->SetTab_Type(2);
    // The constant is a bit number, so it is shifted into a mask.
    structure->GetDescription()->SetTab_Opt(1u << TGClass_TableDescription::tob_LayerHasComponents);
    std::uint16_t number = 1;
    // Fields are numbered from 1 in this order, LAYERID as 3 and NAME as 11.
    for (const char* field : {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "KIND", "PETRO",
                              "SBESTPROZ", "SBESTFOLGE", "NAME"})
      structure->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    structure->GetFieldDefs()->FindFieldDef("KIND")->SetField_Dic("TKIND");
    TGClass_FieldDef* petro = structure->GetFieldDefs()->FindFieldDef("PETRO");
    petro->SetField_Dic("TPETRO");
    petro->SetOption(2, true);
    Object = TGClass_VarnikObject::Empty_Create();
    Object->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOVUDERO");
    TGClass_Table* table = Object->TABLES_TableNeeded(kTable);
    const char* soils[] = {"G", "S", "U"};
    const char* shares[] = {"50", "30", "20"};
    // Layers are half a metre thick and only their lower depth is written. For layer = 2 the id is
    // 3, the depth is 3 * 0.5, written as 1.500000, and the soil is U; 200 layers reach 100 m and
    // 2,000 reach 1,000 m.
    for (std::int64_t layer = 0; layer < ALayers; ++layer) {
      const std::string id = std::to_string(layer + 1);
      Row(*table, {{"LAYERID", id}, {"LAYERCNTR", "0"}, {"DEPTHTO", std::to_string((layer + 1) * 0.5)},
                   {"KIND", "WL"}, {"PETRO", soils[layer % 3]}, {"NAME", "Layer " + id}});
      // The three components repeat the main row's LAYERID and count LAYERCNTR from 1, whereas the
      // main row has 0. Their shares of 50, 30 and 20 add up to 100.
      for (int component = 0; component < 3; ++component)
        Row(*table, {{"LAYERID", id}, {"LAYERCNTR", std::to_string(component + 1)}, {"KIND", "LA"},
                     {"PETRO", soils[component]}, {"SBESTPROZ", shares[component]},
                     {"SBESTFOLGE", std::to_string(component + 1)}, {"NAME", soils[component]}});
    }
  }

  std::unique_ptr<TGClass_VarnikObject> Object;

 private:
  // Looks up the field's index by name for each value, so a name has to be one of those defined in
  // the constructor. Fields that are not listed stay unwritten.
  static void Row(TGClass_Table& ATable, const std::vector<std::pair<std::string, std::string>>& AValues) {
    TGClass_Record* record = ATable.GetTableData()->AppendRecord(ATable.RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) record->SetValue(ATable.FindFieldIndex(field), value);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

void BM_LayerPictures(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  // The const covers the pointer and not the object behind it, so the calculation can still take
  // the object as non-const.
  const TBenchBorehole borehole(layers);
  std::int32_t components = 0;
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      // Declared inside the loop, so each iteration starts with an empty list; creating and
      // freeing it is part of the time.
      TSVO_LayerPics pictures;
      pictures.TextTrc = kLanguage;
      benchmark::DoNotOptimize(LAYERS_CalculateMergedTablePictures(*borehole.Object, kTable, pictures));
      // Shows whether components were really calculated: 3 is expected for the first picture. The
      // count is tested first, so an empty list gives 0 without reaching At(0), as does a picture
      // with no SubPics.
      components = pictures.Count() > 0 && pictures.At(0)->SubPics ? pictures.At(0)->SubPics->Count() : 0;
    }
  });
  // The rate counts main layers and leaves the components out: 200 layers in each of 50 iterations
  // within one second give 10,000.
  state.counters["pictures/s"] =
      benchmark::Counter(static_cast<double>(layers), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["components"] = components;
}

void BM_LayerTexts(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  const TBenchBorehole borehole(layers);
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      TSVO_LayerTexts texts;
      // Uses the same table as the pictures, with kMacro as the text pattern; the texts go into a
      // list that is new in each iteration.
      LAYERS_CalculateMacro(*borehole.Object, nullptr, kTable, 0, "", 0, 0, true, {}, kMacro, 1.0, texts, nullptr);
      benchmark::DoNotOptimize(texts.Count());
    }
  });
  state.counters["texts/s"] =
      benchmark::Counter(static_cast<double>(layers), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_LayerPictures", BM_LayerPictures, kLayerCounts);
  RegisterForCounts("BM_LayerTexts", BM_LayerTexts, kLayerCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    // Rebuilds the name of a run, such as BM_LayerTexts/2000. The names and counts used below have
    // to match those registered above.
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    // The layers grow tenfold, so even growth would give a ratio near 10, and 12 allows a fifth
    // more.
    PrintBenchRatio("pictures of 2,000 layers / 200", time("BM_LayerPictures", 2000), time("BM_LayerPictures", 200),
                    12);
    PrintBenchRatio("texts of 2,000 layers / 200", time("BM_LayerTexts", 2000), time("BM_LayerTexts", 200), 12);
  });
}
