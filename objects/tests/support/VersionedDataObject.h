// A test fixture for the versioned data of a location object: an object type with piezometer,
// data-sequence, layer-description, pumping-test and saved well-design tables, and helpers that
// fill a table with rows.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

inline void ProvideVersionedDataTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
}

inline constexpr const char* kVersionedType = "TESTVERS";

class TVersionedDataObjectTest : public TDefinitionsTest {
 protected:
  explicit TVersionedDataObjectTest(std::string_view prefix)
      : TDefinitionsTest(prefix, &ProvideVersionedDataTestClasses) {}
  // provideClasses offers these classes and the test's own.
  TVersionedDataObjectTest(std::string_view prefix, void (*provideClasses)()) : TDefinitionsTest(prefix, provideClasses) {}

  // Positions 0 and 1 are the object's keys, as in every object table.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions(std::uint32_t registrationOptions = 0) {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME", "OBJECTOPT"}, kTestMainTab);
    AddTable(*definitions, "PIEZO", 6, {"LOCID", "RECID", "TOURID", "DEPTH", "INVID"});
    AddTable(*definitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"},
             registrationOptions);
    TGClass_TableStructure* values = AddTable(*definitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    values->GetFieldDefs()->FieldDef(4)->SetField_Long("Value");
    AddTable(*definitions, "LVMAST", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE"});
    TGClass_TableStructure* layers = AddTable(*definitions, "LVDET", 19, {"LOCID", "RECID", "INTV", "DEPTH", "SOIL"});
    layers->GetFieldDefs()->FieldDef(3)->SetField_Type("N");
    AddTable(*definitions, "PUMPM", 22, {"LOCID", "RECID", "SUBID", "NAME"});
    AddTable(*definitions, "PUMPD", 23, {"LOCID", "RECID", "SUBID", "TIME"});
    AddTable(*definitions, "SAMPLES", 9, {"LOCID", "RECID", "INVID", "DEPTHFROM", "DEPTHTO"});
    AddTable(*definitions, "FILTERS", 8, {"LOCID", "RECID", "INVID", "INVNAME"});
    AddType(*definitions, kVersionedType,
            {"GEN", "PIEZO", "SNDREG", "SNDDAT", "LVMAST", "LVDET", "PUMPM", "PUMPD", "SAMPLES", "FILTERS"});
    return definitions;
  }

  static void AddToType(TGClass_ObjectTypeDefinitions& definitions, const char* descriptor) {
    definitions.FindObjectType(kVersionedType)->AddCoreTableDescriptor(descriptor);
  }

  std::unique_ptr<TGClass_VarnikObject> NewObject(const TGClass_ObjectTypeDefinitions& definitions) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, definitions, kVersionedType);
    return object;
  }

  // A loaded object whose sequences have these names, numbered from 1.
  std::unique_ptr<TGClass_VarnikObject> WithSequences(const TGClass_ObjectTypeDefinitions& definitions,
                                                      std::initializer_list<const char*> names) {
    auto object = NewObject(definitions);
    object->TTABS_CreateTempTableSet(CatT_DataSequence);
    object->DataSeqDataLoaded = true;
    for (const char* name : names) object->DATASEQ_TableNeeded(name);
    return object;
  }

  // Appends a row with these values by field position and that record ID.
  static TGClass_Record* AddRow(TGClass_Table& table, std::int32_t recordID,
                                std::initializer_list<std::pair<std::int32_t, const char*>> values) {
    TGClass_Record* record = table.AppendRecord();
    record->RecordID = recordID;
    for (const auto& [field, value] : values) record->SetValue(field, value);
    return record;
  }

  // The values of one field over the table's rows, in order.
  static std::vector<std::string> Column(const TGClass_Table& table, std::int32_t field) {
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) values.push_back(table.FindRecord(i)->GetValue(field));
    return values;
  }

  static std::vector<std::int32_t> RecordIDs(const TGClass_Table& table) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) ids.push_back(table.FindRecord(i)->RecordID);
    return ids;
  }
};

}  // namespace varnik
