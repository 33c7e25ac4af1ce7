// An object type for the tests that write objects to a product database: general data, samples
// mirrored into LOC_PRBREG with history, data sequences stored as blobs and the class data of a
// placeholder class in both stored forms; helpers that register it and fill an object of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"

namespace varnik {

inline constexpr std::string_view kStoredType = "BOHRW";
inline constexpr std::string_view kStoredGeneral = "BOHRWGEN";
inline constexpr std::string_view kStoredSamples = "BOHRWPRB";
inline constexpr std::string_view kStoredSequences = "BOHRWSND";
inline constexpr std::string_view kStoredSequenceValues = "BOHRWSNV";
// The descriptors name the placeholder class 811 as their class data.
inline constexpr std::string_view kStoredBinaryClassData = "G1GRANLY";
inline constexpr std::string_view kStoredXMLClassData = "G1GRPANL";

namespace stored_object_detail {

constexpr std::uint32_t kMainTable = 1U;
constexpr std::uint32_t kHasHistory = 1U << 9;
constexpr std::uint32_t kIsClassData = 1U << 10;

inline void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                     std::initializer_list<const char*> fields, std::uint32_t options = 0) {
  TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
  structure->GetDescription()->SetTab_Type(kind);
  structure->GetDescription()->SetTab_Opt(options);
  std::uint16_t count = 1;
  for (const std::string field : fields) {
    // The data-sequence depth has the stored dimension the registration checks: 20,4.
    const bool depth = field == "DEPTH";
    const bool real = depth || field == "INVZBEG" || field == "INVZEND" ||
                      field == "XCOORD" || field == "YCOORD" || field == "ZCOORDB" || field == "ZCOORDE";
    const bool number = field == "LOCID" || field == "RECID" || field == "SNDID" || field == "GCLASSID" ||
                        field == "EPSG" || field == "OBJECTOPT";
    const bool blob = field == "SNDDATA" || field == "GCLASSDATA";
    const std::uint16_t size = depth ? 20 : real ? 12 : field == "INVID" ? 16 : field == "VARNIKGUID" ? 38 : number ? 10 : blob ? 0 : 40;
    structure->GetFieldDefs()->AddField(field, blob ? "B" : (number || real) ? "N" : "C", size, depth ? 4 : real ? 2 : 0, count++,
                                        0, "");
  }
}

}  // namespace stored_object_detail

// The source definitions of the type, to register into a database.
inline std::unique_ptr<TGClass_ObjectTypeDefinitions> StoredObjectTypeDefinitions() {
  using namespace stored_object_detail;
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kStoredType);
  objectType->SetOptions(3);
  for (std::string_view table : {kStoredGeneral, kStoredSamples, kStoredSequences, kStoredSequenceValues,
                                 kStoredBinaryClassData, kStoredXMLClassData})
    objectType->AddCoreTableDescriptor(table);
  AddTable(*definitions, kStoredGeneral, 1,
           {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "EPSG", "VARNIKGUID"});
  // The first six fields as the sample registry has them: the mirror binds by position.
  AddTable(*definitions, kStoredSamples, 9,
           {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND", "INVNAME", "KIND", "VARNIKGUID"}, kHasHistory);
  AddTable(*definitions, kStoredSequences, 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "SNDDATA"}, kMainTable);
  AddTable(*definitions, kStoredSequenceValues, 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
  AddTable(*definitions, kStoredBinaryClassData, 37, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"}, kIsClassData);
  AddTable(*definitions, kStoredXMLClassData, 36, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"}, kIsClassData);
  return definitions;
}

// Opens the closed database, prepares its system tables and registers the type with its tables.
inline void OpenWithStoredObjectType(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
  OpenWithObjectType(database, kStoredType, source);
}

// The class stream of the placeholder as a store holds it (loaded once and written again): a
// binary class stream, or with AXML its class XML.
inline std::string StoredPlaceholderClassBytes(bool AXML) {
  TVarnikStream fresh;
  std::unique_ptr<TG_Varnik> created = CreateRootByClassID(kKorvelO_AnalyseExecuteClassID);
  if (AXML)
    created->SaveToClassXMLStream(fresh);
  else
    created->SaveVarnikClassToStream(fresh);
  fresh.SetPosition(0);
  std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(kKorvelO_AnalyseExecuteClassID);
  if (AXML)
    loaded->LoadFromClassXMLStream(fresh);
  else
    loaded->LoadVarnikClassFromStream(fresh);
  TVarnikStream stream;
  if (AXML)
    loaded->SaveToClassXMLStream(stream);
  else
    loaded->SaveVarnikClassToStream(stream);
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

// A new object of the type in the database's definitions, not yet stored: INVID project + number
// in four digits, creation date 2026-01-05.
inline std::unique_ptr<TGClass_VarnikObject> NewStoredObject(TGClass_Database& database, std::string_view project,
                                                             std::uint32_t id) {
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_InitialisationNewInProject(project, id, *database.ObjectTypeDefinitions, kStoredType);
  std::string number = std::to_string(id);
  number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
  object->Params()->SetINVID(std::string(project) + number);
  object->CreateDate = "20260105";
  return object;
}

// A record with the values by field name and the record ID, marked for writing.
inline TGClass_Record* AddStoredRecord(TGClass_VarnikObject& object, std::string_view descriptor, std::int32_t recordID,
                                       const std::vector<std::pair<std::string, std::string>>& values) {
  TGClass_Table* table = object.TABLES_TableNeeded(descriptor);
  TGClass_Record* record = table->GetTableData()->AppendRecord(recordID, true);
  for (const auto& [field, value] : values) record->SetValue(table->FindFieldIndex(field), value);
  return record;
}

// Object contents that depend on id: general data, two samples, sequence 4 with two values and
// both class-data tables holding the placeholder; every table marked for writing.
inline void FillStoredObject(TGClass_VarnikObject& object, std::uint32_t id) {
  const std::string n = std::to_string(id);
  const std::string invid = object.Params()->INVID();
  AddStoredRecord(object, kStoredGeneral, 1,
                  {{"SHORTNAME", "B" + n}, {"LONGNAME", "Bohrung " + n + " Nord"}, {"XCOORD", "3500" + n + ".25"},
                   {"YCOORD", "5800" + n + ".5"}, {"ZCOORDB", "12" + n + ".75"}, {"ZCOORDE", "8.5"}, {"EPSG", "25832"},
                   {"VARNIKGUID", "{00000000-0000-0000-0000-00000000000" + n + "}"}});
  AddStoredRecord(object, kStoredSamples, 1,
                  {{"INVID", invid + "S001"}, {"INVZBEG", "1.5"}, {"INVZEND", "2.5"}, {"INVNAME", "P1"}, {"KIND", "G"},
                   {"VARNIKGUID", "{10000000-0000-0000-0000-00000000000" + n + "}"}});
  AddStoredRecord(object, kStoredSamples, 2,
                  {{"INVID", invid + "S002"}, {"INVZBEG", "3"}, {"INVZEND", "4.25"}, {"INVNAME", "P2"}, {"KIND", "K"},
                   {"VARNIKGUID", "{20000000-0000-0000-0000-00000000000" + n + "}"}});
  AddStoredRecord(object, kStoredSequences, 1, {{"SNDID", "4"}, {"SNDNAME", "DPH Ä" + n}});
  AddStoredRecord(object, kStoredSequenceValues, 1, {{"SNDID", "4"}, {"DEPTH", "0.1"}, {"SNDVALUE", "12"}});
  AddStoredRecord(object, kStoredSequenceValues, 2, {{"SNDID", "4"}, {"DEPTH", "0.2"}, {"SNDVALUE", "1" + n}});
  for (const bool xml : {false, true}) {
    TGClass_Table* table = object.TABLES_TableNeeded(xml ? kStoredXMLClassData : kStoredBinaryClassData);
    const std::string bytes = StoredPlaceholderClassBytes(xml);
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (xml)
      table->TableClassData()->LoadFromClassXMLStream(stream);
    else
      table->TableClassData()->LoadVarnikClassFromStream(stream);
  }
  object.TABLES_SetAllUpdStatus();
}

}  // namespace varnik
