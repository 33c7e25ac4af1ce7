// The layer table the layer-query tests and benchmark classify: layers with components, two
// coded fields, a number kept as text (so that any value reaches the translator) and a name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// Field numbers of the table.
enum : std::int32_t {
  kLQLayerID = 2, kLQCounter, kLQDepthFrom, kLQDepthTo, kLQPetro, kLQNum, kLQName, kLQAdd
};

// PETRO and ADD are coded with ADictionary.
inline std::unique_ptr<TGClass_Table> NewLayerQueryTestTable(std::string_view ADictionary) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_TableStructure* structure = table->GetTableStructure();
  structure->GetDescription()->SetTab_Desc("LAYERS");
  structure->GetDescription()->SetTab_Type(2);
  structure->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                             TGClass_TableDescription::tob_LayerHasComponents, true);
  TGClass_FieldDefs* defs = structure->GetFieldDefs();
  defs->AddField("PRJ_ID", "C", 6, 0);
  defs->AddField("LOCID", "N", 8, 0);
  defs->AddField("LAYERID", "N", 8, 0);
  defs->AddField("LAYERCNTR", "N", 8, 0);
  defs->AddField("DEPTHFROM", "N", 8, 2);
  defs->AddField("DEPTHTO", "N", 8, 2);
  defs->AddField("PETRO", "C", 40, 0)->SetField_Dic(ADictionary);
  defs->AddField("NUM", "C", 20, 0);
  defs->AddField("NAME", "C", 40, 0);
  defs->AddField("ADD", "C", 40, 0)->SetField_Dic(ADictionary);
  return table;
}

// A layer row: main rows carry counter 0, components a counter above 0.
struct TLayerQueryTestRow {
  int LayerID, Counter;
  const char* From;
  const char* To;
  const char* Petro = "";
  const char* Num = "";
  const char* Name = "";
  const char* Add = "";
};

// The table with ARows, record IDs from 1 in row order.
inline std::unique_ptr<TGClass_Table> NewLayerQueryTestTable(std::string_view ADictionary,
                                                            const std::vector<TLayerQueryTestRow>& ARows) {
  auto table = NewLayerQueryTestTable(ADictionary);
  for (const TLayerQueryTestRow& row : ARows) {
    TGClass_Record* record = table->AppendRecord();
    record->RecordID = table->RecordCount();
    record->SetValueInt(kLQLayerID, row.LayerID);
    record->SetValueInt(kLQCounter, row.Counter);
    record->SetValue(kLQDepthFrom, row.From);
    record->SetValue(kLQDepthTo, row.To);
    record->SetValue(kLQPetro, row.Petro);
    record->SetValue(kLQNum, row.Num);
    record->SetValue(kLQName, row.Name);
    record->SetValue(kLQAdd, row.Add);
  }
  return table;
}

}  // namespace varnik
