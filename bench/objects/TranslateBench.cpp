// Translation of object data on its hot path: a ten-macro layer template filled from each of
// 10,000 layer records of one location object. Reports records per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "database/DatabaseClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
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

constexpr std::int32_t kRecords = 10000;
constexpr std::string_view kTemplate =
    "$DEPTH$ m: $NAME$$[, ]COLOUR$$[, ]GRAIN$$[ (]CONSIST[)]$ {$REMARK$|$CODE$|-} $TOP@0.00$-$BOTTOM$ "
    "$NAME@Copy(1,4)$ $CODE@PadLeft(6,0)$";

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideObjectClasses>();
}

std::unique_ptr<TGClass_ObjectTypeDefinitions> LayerDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* type = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  type->SetDescriptor("BOHRUNG");
  type->AddCoreTableDescriptor("LAYERS");
  TGClass_TableStructure* layers = definitions->AddCoreTableStructure("LAYERS");
  layers->GetDescription()->SetTab_Type(2);
  std::uint16_t number = 1;
  for (const char* field : {"DEPTH", "NAME", "COLOUR", "GRAIN", "CONSIST", "REMARK", "CODE", "TOP", "BOTTOM"})
    layers->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
  return definitions;
}

void BM_TranslateLayerRecords(benchmark::State& state) {
  RegisterOnce();
  const auto definitions = LayerDefinitions();
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 1, *definitions, "BOHRUNG");
  TGClass_Table* table = object->TABLES_TableNeeded("LAYERS");
  TGClass_TableStructure* structure = table->GetTableStructure();
  for (std::int32_t i = 0; i < kRecords; ++i) {
    TGClass_Record* record = table->GetTableData()->AppendRecord(i + 1, false);
    const std::string depth = std::to_string(i + 1);
    const char* values[] = {depth.c_str(), "Sand", i % 2 ? "grau" : "", "fein", "locker", i % 3 ? "" : "nass",
                            "S1", depth.c_str(), depth.c_str()};
    for (std::int32_t f = 0; f < 9; ++f) record->SetValue(f, values[f]);
  }
  for (auto _ : state) {
    for (std::int32_t i = 0; i < kRecords; ++i)
      benchmark::DoNotOptimize(object->TRANSLATE_RecordData(kTemplate, 0, "", table->GetRecord(i), structure, {}));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  CountRecordsPerSecond(state, kRecords);
}
BENCHMARK(BM_TranslateLayerRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
