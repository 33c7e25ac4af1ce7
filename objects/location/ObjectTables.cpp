// The data tables of a location object: structure look-ups in the definitions in force, creating
// tables with their class data, finding tables and records, macro table references, new INVIDs
// and the update flags the object writer consults.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kGeometryKind = 34;
// Copies between object types map field indexes up to this one only.
constexpr std::int32_t kMaxMappedFieldIndex = 1024;
// Three digits hold the running number of an INVID.
constexpr std::int32_t kMaxInvidRunningNumber = 999;

struct TClassDataRow {
  std::string_view StructureDescriptor;
  std::uint16_t ClassID;
};
// Consulted last by ClassDataClassID and compared with the whole descriptor, not with its start.
// Two descriptors may share one class, as those with 811 do.
constexpr TClassDataRow kClassDataByDescriptor[] = {
    {"G1GRGRM", 804}, {"G1GRACTN", 810}, {"G1GRANLY", 811}, {"G1GRPANL", 811}, {"G1GRDYDA", 897},
};

// 0 when the structure holds no class data or no class is known for it.
std::uint16_t ClassDataClassID(const TGClass_TableStructure& structure) {
  // The order of the tests matters: the class-data flag decides first, so a listed descriptor
  // without that flag still gives 0. A ground description is recognised by its flag before any
  // descriptor is compared.
  const TGClass_TableDescription* description = structure.GetDescription();
  if (!description->IsClassData()) return 0;
  if (description->IsObjectGroundDescription()) return kUGL_ObjectGroundDescriptionClassID;
  const std::string descriptor = structure.GetStructureDescriptor();
  // The sample log built for drawing ("%V1SMPGD", with or without ":" and a macro) needs its
  // borehole as much as a stored sample description does.
  if (descriptor.starts_with("%G1SMPGD") || descriptor.starts_with("%V1SMPGD")) return kUGL_BoreholeClassID;
  for (const TClassDataRow& row : kClassDataByDescriptor)
    if (SameTextAscii(descriptor, row.StructureDescriptor)) return row.ClassID;
  return 0;
}

// For these kinds TABLES_GetMaxTableDepth reads the depth of the last record instead of searching
// all of them.
bool IsLayerKind(std::int32_t kind) { return kind == 2 || kind == 19 || kind == 40; }

std::int32_t KindOf(const TGClass_Table& table) {
  return table.GetTableStructure()->GetDescription()->Tab_Type();
}

bool HoldsClassData(const TGClass_Table& table) {
  return table.GetTableStructure()->GetDescription()->IsClassData();
}

// Text before and after the first ":" when both are non-empty.
bool SplitAtColon(std::string_view text, std::string& before, std::string& after) {
  // "A:B:C" gives "A" and "B:C". For ":B", "A:" or a text without a colon the answer is false and
  // both output strings keep what they held.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return false;
  before = std::string(text.substr(0, colon));
  after = std::string(text.substr(colon + 1));
  return true;
}

struct TCategoryPrefix {
  std::string_view Prefix;
  TCategorieTableType Category;
};
// TABLES_FindTable compares these with the first four characters of a descriptor whose next four
// are a number, and then asks for the temporary table of that category and version.
constexpr TCategoryPrefix kCategoryPrefixes[] = {
    {"SOND", CatT_DataSequence}, {"SV_V", CatT_LayerDescription}, {"ABRT", CatT_Piezometer}, {"HNMT", CatT_Pumpingtest},
};

// A structure of exactly that name, without the ":" fallback of the look-up.
bool HasExactDataStructure(const TGClass_VarnikObject& object, std::string_view descriptor) {
  // While a lookup scope is open for the object, the answer is remembered there, misses included:
  // a kept entry with a null structure means "looked up and not there". The entry carries true for
  // an exact search, since the search with fallback can answer differently for the same
  // descriptor.
  TStructureLookupScope* scope = TStructureLookupScope::Of(object);
  if (scope != nullptr)
    if (const TStructureLookupScope::TByDescriptor* kept = scope->FindByDescriptor(descriptor, true))
      return kept->Structure != nullptr;
  TGClass_TableStructure* structure =
      object.VarnikObjectDefinitions()->FindObjectTypeDataStructure(object.ObjectDescriptor(), descriptor);
  if (scope != nullptr) scope->ByDescriptor.push_back({std::string(descriptor), true, structure});
  return structure != nullptr;
}

}  // namespace

// ---- Structure look-ups ----

TGClass_TableStructure* TGClass_VarnikObject::TABLES_FindDataStructure(std::string_view AStructureDescriptor) const {
  // The exact name is tried first, then the part before the colon. For "TAB:M" a structure called
  // "TAB:M" wins, and "TAB" is taken only when there is none. A caller that must not get the base
  // structure uses HasExactDataStructure.
  TStructureLookupScope* scope = TStructureLookupScope::Of(*this);
  if (scope != nullptr)
    if (const TStructureLookupScope::TByDescriptor* kept = scope->FindByDescriptor(AStructureDescriptor, false))
      return kept->Structure;
  const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  TGClass_TableStructure* structure =
      definitions->FindObjectTypeDataStructure(ObjectDescriptor(), AStructureDescriptor);
  std::string before, after;
  if (structure == nullptr && SplitAtColon(AStructureDescriptor, before, after))
    structure = definitions->FindObjectTypeDataStructure(ObjectDescriptor(), before);
  // Stored under the descriptor as it was asked for, not under the shortened one, so that the next
  // request for the same text finds it without repeating the fallback.
  if (scope != nullptr) scope->ByDescriptor.push_back({std::string(AStructureDescriptor), false, structure});
  return structure;
}

// Kind and visibility flag together form the key in the lookup scope, because the same kind may
// give another structure, or none, when the flag changes.
TGClass_TableStructure* TGClass_VarnikObject::TABLES_FindDataStructure(std::int32_t ATableType,
                                                                       bool AIgnoreUnvisible) const {
  TStructureLookupScope* scope = TStructureLookupScope::Of(*this);
  if (scope != nullptr)
    if (const TStructureLookupScope::TByKind* kept = scope->FindByKind(ATableType, AIgnoreUnvisible))
      return kept->Structure;
  TGClass_TableStructure* structure =
      VarnikObjectDefinitions()->FindObjectTypeDataStructure(ObjectDescriptor(), ATableType, AIgnoreUnvisible, -1);
  if (scope != nullptr) scope->ByKind.push_back({ATableType, AIgnoreUnvisible, structure});
  return structure;
}

// Returns an empty string when the object type has no structure of this kind.
std::string TGClass_VarnikObject::TABLES_FindDataStructureDesc(std::int32_t ATableType, bool AIgnoreUnvisible) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableType, AIgnoreUnvisible);
  return structure != nullptr ? structure->GetStructureDescriptor() : std::string();
}

bool TGClass_VarnikObject::TABLES_HasDataStructure(std::int32_t ATableType, bool AIgnoreUnvisible) const {
  return TABLES_FindDataStructure(ATableType, AIgnoreUnvisible) != nullptr;
}

// Uses the search with the colon fallback, so "TAB:M" counts as present when just "TAB" is
// defined. TABLES_FindTable is stricter and may still return null for the same descriptor.
bool TGClass_VarnikObject::TABLES_HasDataStructure(std::string_view AStructureDescriptor) const {
  return TABLES_FindDataStructure(AStructureDescriptor) != nullptr;
}

// Returns 0 for an unknown descriptor.
std::int32_t TGClass_VarnikObject::TABLES_FindDataStructureType(std::string_view AStructureDescriptor) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(AStructureDescriptor);
  return structure != nullptr ? structure->GetDescription()->Tab_Type() : 0;
}

TGClass_TableStructure* TGClass_VarnikObject::TABLES_FindGenDataStructure() const {
  return TABLES_FindDataStructure(kGeneralDataKind, false);
}

// Asks the definitions of the object type and not the tables it holds, so the answer does not
// depend on whether any data have been loaded or created.
bool TGClass_VarnikObject::TABLES_HasStructuresWithTableClassData() const {
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(TGClass_ObjectTypeDefinitions::kAnyKind))
    if (structure->GetDescription()->IsClassData()) return true;
  return false;
}

bool TGClass_VarnikObject::TABLES_TableIsClassData(std::string_view ATabDesc) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATabDesc);
  return structure != nullptr && structure->GetDescription()->IsClassData();
}

std::string TGClass_VarnikObject::TABLES_GetLongTabNameIPLocalized(std::string_view ATableDescriptor) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableDescriptor);
  return structure != nullptr ? structure->GetDescription()->DisplayNameIPLocalized() : std::string();
}

// The answer is empty when the table is unknown, the field is not found or the field names no
// dictionary; the three cases cannot be told apart here.
std::string TGClass_VarnikObject::TABLES_GetFieldDictDesc(std::string_view ATableDescriptor, std::int32_t AFldNr) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableDescriptor);
  const TGClass_FieldDef* field = structure != nullptr ? structure->GetFieldDefs()->FieldDef(AFldNr) : nullptr;
  std::string descriptor;
  if (field != nullptr) field->DICT_GetDictDesc(descriptor);
  return descriptor;
}

// ---- Tables ----

TGClass_Table* TGClass_VarnikObject::TABLES_CreateObjectTable(const TGClass_TableStructure& ATableStructure) {
  // The collection from DataTables() owns the new table, and the returned pointer is just a view
  // of it. No search for an existing table is made, so calling this twice adds two tables;
  // TABLES_TableNeeded is the way to find or create.
  auto* table = static_cast<TGClass_Table*>(DataTables()->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
  const std::string descriptor = ATableStructure.GetStructureDescriptor();
  if (FindCachedDataStructure(descriptor) != nullptr) {
    // Shared definitions: the table finds its structure through the object by descriptor.
    table->SetDataDescriptor(descriptor);
    // The descriptor is set before the table's own structure instance is dropped, since from then
    // on the descriptor is the sole link to the structure.
    table->ClearTableStructureInstance();
  } else {
    // The object has no cached structure of this name to refer to, so the table fills its own
    // instance from the one passed in.
    table->GetTableStructure()->AssignClass(&ATableStructure);
  }
  // Tables with class ID 0 get no class-data object, so GetTableClassData has to be checked for
  // null, as the search methods below do.
  if (const std::uint16_t classID = ClassDataClassID(ATableStructure); classID != 0)
    table->SetTableClassData(CreateRootByClassID(classID));
  return table;
}

// Returns null when no structure fits. Through the colon fallback a descriptor such as "TAB:M" can
// create a table from the structure "TAB".
TGClass_Table* TGClass_VarnikObject::TABLES_CreateObjectTable(std::string_view ATableDescriptor) {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableDescriptor);
  return structure != nullptr ? TABLES_CreateObjectTable(*structure) : nullptr;
}

// The table is built inside the collection, so that it gets its structure and class data in the
// usual way, and is then taken out again. Afterwards the caller is the sole owner and the object
// no longer lists the table.
std::unique_ptr<TGClass_Table> TGClass_VarnikObject::TABLES_CreateEmptyObjectTable(std::string_view ATableDescriptor) {
  TGClass_Table* table = TABLES_CreateObjectTable(ATableDescriptor);
  if (table == nullptr) return nullptr;
  std::unique_ptr<TG_Object> owned = DataTables()->Delete(table);
  // Ownership passes through a raw pointer here: release() gives it up and the new unique_ptr
  // takes it in the same expression. The downcast holds because the object removed is the table
  // created above.
  return std::unique_ptr<TGClass_Table>(static_cast<TGClass_Table*>(owned.release()->AsVarnik()));
}

TGClass_Table* TGClass_VarnikObject::TABLES_FindTable(std::string_view ATableDescriptor) const {
  // The descriptor is checked twice against the structures.
  const TStructureLookupScope lookups(*this);
  // Turns a display source such as "SV_V" plus a group code into the descriptor of the table that
  // holds the data; other descriptors come back unchanged.
  const std::string descriptor = TABLES_GetDataTableDescriptorFromDisplayDataSource(ATableDescriptor);
  // Characters 4 to 7 are the version. "SOND0003" gives the prefix "SOND" and version 3, so the
  // temporary data-sequence table of version 3 is tried first. If there is none, the search goes
  // on with the object's own tables.
  const std::string version = CharSubstr(descriptor, 4, 4);
  if (IsIntegerText(version)) {
    const std::string prefix = CharSubstr(descriptor, 0, 4);
    for (const TCategoryPrefix& row : kCategoryPrefixes)
      if (SameTextAscii(prefix, row.Prefix))
        if (TGClass_Table* detail = TTABS_FindTempTable(row.Category, TextToIntOrZero(version))) return detail;
  }
  // No colon fallback applies here. For "TAB:M" without a structure of that full name the answer
  // is null even if a table "TAB" exists; TABLES_FindLayerDataClass therefore splits the text
  // itself and asks again.
  if (!HasExactDataStructure(*this, descriptor)) return nullptr;
  return DataTables()->FindTableByDescriptor(descriptor);
}

// The reverse of what TABLES_GetDisplayName does when it hands out "SV_V" plus a group code.
// Whenever a step fails, the descriptor is returned as it came in, so the caller can go on with
// its normal search.
std::string TGClass_VarnikObject::TABLES_GetDataTableDescriptorFromDisplayDataSource(
    std::string_view ADataSourceDescriptor) const {
  std::string answer(ADataSourceDescriptor);
  if (HasExactDataStructure(*this, ADataSourceDescriptor) || !ADataSourceDescriptor.starts_with("SV_V") ||
      !SameTextAscii(ObjectDescriptor(), "ABDBSEP3"))
    return answer;
  const std::string group = CharSubstr(ADataSourceDescriptor, 4, 4);
  // Four digits are already a version number, so there is no group to look up.
  if (IsIntegerText(group)) return answer;
  const TGClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (master == nullptr) return answer;
  // The master table links group and version: the first step finds the row whose INTGRUPPE equals
  // the group, the next builds the table descriptor from that row's INTV. With a row of group
  // "ERST" and INTV 2, "SV_VERST" becomes the descriptor of layer version 2.
  const std::int32_t index =
      master->GetTableData()->FindRecordIndexByFieldValue(master->FindFieldIndex("INTGRUPPE"), group);
  if (index >= 0)
    answer = CATTABS_GetTableDescriptor(CatT_LayerDescription, master->FindRecord(index)->GetValueInt("INTV"));
  return answer;
}

// Goes from kind to structure to descriptor and then searches by descriptor. If a type has several
// structures of one kind, just the one that the definitions return is looked at.
TGClass_Table* TGClass_VarnikObject::TABLES_FindTableByType(std::int32_t ATableType) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableType, false);
  return structure != nullptr ? TABLES_FindTable(structure->GetStructureDescriptor()) : nullptr;
}

// Kind 29, for example, is tried as itself and then as 6. Kinds outside the range get no second
// try.
TGClass_Table* TGClass_VarnikObject::TABLES_FindWellTableByType(std::int32_t ATableType) const {
  if (TGClass_Table* table = TABLES_FindTableByType(ATableType)) return table;
  // A missing saved version (27 to 31) falls back on its working table (4 to 8).
  if (ATableType >= 27 && ATableType <= 31) return TABLES_FindTableByType(ATableType - 23);
  return nullptr;
}

// Returns null only if the table is missing and no structure allows it to be created. A table
// created here is empty, so a caller that just wants to read should use TABLES_FindTable and leave
// the object unchanged.
TGClass_Table* TGClass_VarnikObject::TABLES_TableNeeded(std::string_view ATableDescriptor) {
  if (TGClass_Table* table = TABLES_FindTable(ATableDescriptor)) return table;
  return TABLES_CreateObjectTable(ATableDescriptor);
}

TGClass_Table* TGClass_VarnikObject::TABLES_TableNeeded(std::int32_t ATabType) {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATabType, false);
  return structure != nullptr ? TABLES_TableNeeded(structure->GetStructureDescriptor()) : nullptr;
}

void TGClass_VarnikObject::TABLES_DeleteTable(std::string_view ATableDescriptor) {
  DataTables()->DeleteTableByDescriptor(ATableDescriptor);
}

// Adds one table for each structure of this kind without looking for existing ones. Tables that
// must not appear twice have to be removed beforehand, for which TABLES_DeleteSpezialTabs takes
// the same kind.
void TGClass_VarnikObject::TABLES_CreateSpezialTables(std::int32_t ATableType) {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(ATableType))
    TABLES_CreateObjectTable(*structure);
}

void TGClass_VarnikObject::TABLES_DeleteSpezialTabs(std::int32_t ATableType) {
  TGClass_Tables* tables = DataTables();
  // Runs from the end because freeing an entry moves the later ones down; counting upwards would
  // skip the table after each freed one.
  for (std::int32_t i = tables->Count() - 1; i >= 0; --i)
    if (KindOf(*tables->Table(i)) == ATableType) tables->AtFree(i);
}

void TGClass_VarnikObject::TABLES_RemoveEmptyTables() {
  TGClass_Tables* tables = DataTables();
  for (std::int32_t i = tables->Count() - 1; i >= 0; --i) {
    const TGClass_Table* table = tables->Table(i);
    // Both parts have to be empty: a table whose data sit in its class object has no need of
    // records and must not be thrown away for lacking them.
    if (table->GetRecordCount() == 0 && table->EmptyTableClassData()) tables->AtFree(i);
  }
}

// Pointers to tables or records obtained earlier are invalid after this. The temporary tables are
// prepared again once the collection is empty, so the order of the two calls must stay.
void TGClass_VarnikObject::TABLES_ClearData() {
  DataTables()->FreeAll();
  RUNTIME_PrepareTempTables();
}

void TGClass_VarnikObject::TABLES_BeforeDuplicateObject() {
  for (TGClass_Table* table : ObjectDataTables()) table->BeforeDuplicateObject();
}

// ---- Records and counts ----

std::int32_t TGClass_VarnikObject::TABLES_GetRecordCount(std::string_view ATableDescriptor) const {
  // A missing table and an empty one both give 0.
  const TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  return table != nullptr ? table->GetRecordCount() : 0;
}

std::int32_t TGClass_VarnikObject::TABLES_GetRecordCountByDescriptor(std::string_view ATableDescriptor) const {
  return TABLES_GetRecordCount(ATableDescriptor);
}

// Counts the records that belong to ALayerID, where TABLES_GetRecordCount counts them all. A
// missing table gives 0 here as well.
std::int32_t TGClass_VarnikObject::TABLES_GetTypeDependedRecordCount(std::string_view ATableDescriptor,
                                                                     std::int32_t ALayerID) const {
  const TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  return table != nullptr ? table->GetTypeDependedRecordCount(ALayerID) : 0;
}

// Looks at records alone; a table that holds nothing but class data counts as having none.
bool TGClass_VarnikObject::TABLES_HasDataInSepzTable(std::uint8_t AWhatTab) const {
  const TGClass_Table* table = TABLES_FindTableByType(AWhatTab);
  return table != nullptr && table->GetRecordCount() > 0;
}

// The meaning of AIndex depends on the table. Where layers have components it counts within the
// layer ALayerID, so index 0 is that layer's first component. In other tables it counts through
// all records and ALayerID is ignored.
TGClass_Record* TGClass_VarnikObject::TABLES_GetRecord(std::string_view ATableDescriptor, std::int32_t AIndex,
                                                       std::int32_t ALayerID) const {
  const TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  if (table == nullptr) return nullptr;
  const TGClass_TableStructure* structure = table->GetTableStructure();
  if (!structure->GetDescription()->LayerHasComponents()) return table->FindRecord(AIndex);
  return table->FindRecord(AIndex, ALayerID, structure->GetDepthLayerIDFld(), structure->GetDepthLayerCntFld());
}

bool TGClass_VarnikObject::TABLES_RecordWasInserted(std::string_view ATableDesc, std::int32_t ARecordIndex) const {
  const TGClass_Table* table = TABLES_FindTable(ATableDesc);
  return table != nullptr && table->GetTableData()->RecordIDs_RecordWasInserted(table->FindRecord(ARecordIndex));
}

// Removes at most one record per call, and only if it is empty. Several empty records at the end
// therefore need several calls.
void TGClass_VarnikObject::TABLES_DeleteLastEmptyRecord(std::string_view ATableDescriptor, std::int32_t ALayerID) {
  TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  if (table == nullptr || table->GetRecordCount() == 0) return;
  const TGClass_TableStructure* structure = table->GetTableStructure();
  TGClass_Record* last = nullptr;
  if (structure->GetDescription()->LayerHasComponents()) {
    // Where layers have components, "last" means last within the given layer: with 3 components
    // the record at index 2 is taken. A layer without components leaves last null, and nothing is
    // deleted, even if other layers have empty records.
    const std::int32_t count = table->GetTypeDependedRecordCount(ALayerID);
    if (count > 0)
      last = table->FindRecord(count - 1, ALayerID, structure->GetDepthLayerIDFld(), structure->GetDepthLayerCntFld());
  } else {
    last = table->FindRecord(table->GetRecordCount() - 1);
  }
  if (last != nullptr && table->RecordEmpty(last)) table->DeleteObjectRecord(last);
}

// Returns 0 for a null table, an empty table and one without a depth-to field, so a caller cannot
// tell these from a real depth of 0. The overloads below rely on this and pass on the result of
// their search unchecked.
double TGClass_VarnikObject::TABLES_GetMaxTableDepth(const TGClass_Table* ATable) const {
  if (ATable == nullptr || ATable->GetRecordCount() == 0) return 0;
  const std::int32_t depthToFld = ATable->GetTableStructure()->GetDepthToFldNr();
  if (depthToFld == -1) return 0;
  if (IsLayerKind(KindOf(*ATable))) {
    // Relies on layers being stored from top to bottom. With depths 2.5, 7 and 4 in this order a
    // layer table answers 4, while the loop for the other kinds answers 7.
    const TGClass_Record* last = ATable->FindTypeDependedRecord(ATable->GetTypeDependedRecordCount(-1) - 1);
    return last != nullptr ? last->GetValueReal(depthToFld) : 0;
  }
  // Starting from 0, negative and missing depths give 0.
  double deepest = 0;
  for (std::int32_t i = 0; i < ATable->GetRecordCount(); ++i) {
    const double depth = ATable->FindRecord(i)->GetValueReal(depthToFld);
    if (depth > deepest) deepest = depth;
  }
  return deepest;
}

double TGClass_VarnikObject::TABLES_GetMaxTableDepth(std::string_view ATableDescriptor) const {
  return TABLES_GetMaxTableDepth(TABLES_FindTable(ATableDescriptor));
}

double TGClass_VarnikObject::TABLES_GetMaxTableDepth(std::int32_t ATableType) const {
  return TABLES_GetMaxTableDepth(TABLES_FindTableByType(ATableType));
}

// Takes the highest running number in characters 13 to 15 of the existing INVIDs and adds one.
// With 001, 007 and 003 the next is 008; gaps are not filled. Empty or unreadable numbers count as
// 0, so an empty table starts at 001.
std::string TGClass_VarnikObject::TABLES_GetNewInvID(const TGClass_Table& ATable, std::int32_t AInvFieldNr) const {
  std::int32_t largest = 0;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i)
    largest = std::max(largest, TextToIntOrZero(CharSubstr(ATable.FindRecord(i)->GetValue(AInvFieldNr), 13, 3)));
  // A fourth digit would not fit the 16-character INVID columns and would read back as a
  // smaller number, so a later INVID would repeat an existing one.
  if (largest >= kMaxInvidRunningNumber)
    throw EVarnikError(kMsgInvidRunningNumberExhausted, ATable.GetTableDescriptor());
  // The running number is read back from position 13, so project ID, four-digit location ID and
  // type text must fill 13 characters together. Location 42 is written as "0042"; with 7 as the
  // largest number the INVID ends in "008".
  return Params()->ProjectID() + PadLeftChar(std::to_string(Params()->LocationID()), U'0', 4) +
         ATable.GetTableStructure()->GetDescription()->GetInvTypeDesc() +
         PadLeftChar(std::to_string(largest + 1), U'0', 3);
}

std::string TGClass_VarnikObject::TABLES_GetNewInvID(const TGClass_Table& ATable) const {
  return TABLES_GetNewInvID(ATable, ATable.FindFieldIndex("INVID"));
}

// ---- Class data and drawing ----

TG_Varnik* TGClass_VarnikObject::TABLES_FindTableClassData(std::string_view ATabDesc, std::uint16_t AClassID) const {
  // The class is checked as well as the table, so the caller may cast a non-null result to the
  // class it asked for.
  const TGClass_Table* table = TABLES_FindTable(ATabDesc);
  TG_Varnik* classData = table != nullptr ? table->GetTableClassData() : nullptr;
  return classData != nullptr && classData->IsClassType(AClassID) ? classData : nullptr;
}

// The first table in the object's order with fitting class data wins. ATabDesc names that table
// and is empty when nothing was found, whatever it held before.
TG_Varnik* TGClass_VarnikObject::TABLES_FindTableClassData(std::uint16_t AClassID, std::string& ATabDesc) const {
  ATabDesc.clear();
  for (const TGClass_Table* table : ObjectDataTables()) {
    TG_Varnik* classData = table->GetTableClassData();
    if (classData != nullptr && classData->IsClassType(AClassID)) {
      ATabDesc = table->GetTableDescriptor();
      return classData;
    }
  }
  return nullptr;
}

TG_Varnik* TGClass_VarnikObject::TABLES_FindTableClassData(std::uint16_t AClassID) const {
  std::string descriptor;
  return TABLES_FindTableClassData(AClassID, descriptor);
}

TG_Varnik* TGClass_VarnikObject::TABLES_FindTableClassData(std::int32_t ATableType, std::uint16_t AClassID,
                                                           std::string& ATabDesc) const {
  ATabDesc.clear();
  const TGClass_Table* table = TABLES_FindTableByType(ATableType);
  TG_Varnik* classData = table != nullptr ? table->GetTableClassData() : nullptr;
  if (classData == nullptr || !classData->IsClassType(AClassID)) return nullptr;
  // This search reports the structure descriptor, whereas the search by class alone reports the
  // table's own descriptor.
  ATabDesc = table->GetStructureDescriptor();
  return classData;
}

TG_Varnik* TGClass_VarnikObject::TABLES_FindTableClassData(std::int32_t ATableType, std::uint16_t AClassID) const {
  std::string descriptor;
  return TABLES_FindTableClassData(ATableType, AClassID, descriptor);
}

// Returns different sorts of object: the table itself if its layers are plain records, or a
// borehole if they are class data. Callers have to test the type, as TABLES_SearchAndReplace does
// with its dynamic_cast, before they use the result.
TG_Varnik* TGClass_VarnikObject::TABLES_FindLayerDataClass(std::string_view ADataSource) const {
  TGClass_Table* table = TABLES_FindTable(ADataSource);
  std::string layerMacro;
  // Stays empty when the full text names a table. It is filled only if the text had to be split,
  // so below it also tells whether a certain layer description was asked for.
  if (table == nullptr) {
    std::string before;
    if (!SplitAtColon(ADataSource, before, layerMacro)) return nullptr;
    table = TABLES_FindTable(before);
    if (table == nullptr) return nullptr;
  }
  // A macro selects a borehole inside class data. A table of plain records has nothing to select
  // from, so a request with a macro gets null rather than the wrong table.
  if (!HoldsClassData(*table)) return layerMacro.empty() ? table : nullptr;
  TG_Varnik* classData = table->GetTableClassData();
  if (auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(classData)) return borehole;
  auto* groundDescription = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(classData);
  // A ground description can hold several boreholes. Without a macro the one at index 0 is taken,
  // with a macro the one whose description type fits. For "TAB:M", with "TAB" being such a table,
  // this is the borehole for "M".
  TGClass_UGL_Boreholes* boreholes = groundDescription != nullptr ? groundDescription->UGL_Boreholes() : nullptr;
  if (boreholes == nullptr) return nullptr;
  return layerMacro.empty() ? boreholes->Borehole(0) : boreholes->FindByDescriptionTypeMacro(layerMacro);
}

// Adds pairs of display name and table descriptor to the end of AList. The list is not emptied
// first, so entries already in it stay.
void TGClass_VarnikObject::TABLES_AddVarnikDrawClasses(std::vector<std::pair<std::string, std::string>>& AList) const {
  for (const TGClass_Table* table : ObjectDataTables()) {
    const TG_Varnik* classData = table->GetTableClassData();
    if (classData != nullptr && classData->HasClassEditPreview())
      AList.emplace_back(table->GetTableStructure()->GetDescription()->DisplayNameDesc(), table->GetTableDescriptor());
  }
}

bool TGClass_VarnikObject::TABLES_DrawVarnikClass(std::string_view /*ASource*/, IDocumentDrawTarget& /*DrawDC*/,
                                                  const TDocumentRect& /*DestinationRectangle*/) const {
  // No class-data class offers an edit preview to draw in this system yet.
  return false;
}

// ---- Display names, data sources and field lists ----

std::string TGClass_VarnikObject::TABLES_GetDisplayName(const TGClass_Table& ATable, bool AProvideSEP3ERST,
                                                        std::string& ADataSource) const {
  // Name and data source are set to the table's own values first, so that every early return below
  // leaves a pair that belongs together.
  std::string answer = ATable.GetDisplayName();
  ADataSource = ATable.GetTableDescriptor();
  if (!SameTextAscii(ATable.GetStructureDescriptor(), "S3SCHDAT")) return answer;
  const TGClass_Record* master =
      CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, CATTABS_GetTableVersion(ADataSource));
  if (master == nullptr) return answer;
  const std::string group = master->GetValue("INTGRUPPE");
  // The group "ERST" is shown under its own name only on request; without AProvideSEP3ERST such a
  // table keeps its normal name and descriptor.
  if (group.empty() || (group == "ERST" && !AProvideSEP3ERST)) return answer;
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->LoadStreamDictionary("S3INTGRP") : nullptr;
  const std::string longText = dictionary != nullptr ? dictionary->SEARCH_DefaultLong(group, false) : std::string();
  if (longText.empty()) return answer;
  // Changed only once the long text is known, so the group name and the group source appear
  // together. TABLES_GetDataTableDescriptorFromDisplayDataSource leads this source back to the
  // table: "ERST" gives "SV_VERST".
  ADataSource = "SV_V" + group;
  return longText;
}

bool TGClass_VarnikObject::TABLES_GetInvIdByRecId(std::int32_t ASpezTab, std::int32_t ARecID,
                                                  std::string& AINVID) const {
  AINVID.clear();
  // General data have no INVID per record; the object's own one is returned and ARecID plays no
  // part.
  if (ASpezTab == kGeneralDataKind) {
    AINVID = INVID_GetLocationINVID();
    return true;
  }
  const TGClass_Table* table = TABLES_FindTableByType(ASpezTab);
  const TGClass_Record* record = table != nullptr ? table->FindRecordByRecordID(ARecID) : nullptr;
  if (record == nullptr) return false;
  AINVID = record->GetValue("INVID");
  // An INVID has 16 characters. If the length is wrong the answer is false, but AINVID still holds
  // the text that was read, so callers must go by the return value and not by the text.
  return CharLength(AINVID) == 16;
}

// Fills AList with field names and returns the long name of the first primary sign field. For
// general data the return value is empty although the list is filled. Kinds other than general
// data, 8 and 9 leave the list untouched.
std::string TGClass_VarnikObject::TABLES_GetINVTabFieldNames(std::int32_t AInvTabType, TStringList& AList,
                                                             TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                             std::int32_t AStartField) const {
  const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  if (AInvTabType == kGeneralDataKind) {
    definitions->GetFieldNamesExt(ObjectDescriptor(), TLTO_TabSet{kGeneralDataKind}, AList, ABuildFieldListOptions, -1);
    return {};
  }
  if (AInvTabType != 8 && AInvTabType != 9) return {};
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(AInvTabType, false);
  if (structure == nullptr) return {};
  definitions->GetFieldNamesExt(structure->GetStructureDescriptor(), AList, ABuildFieldListOptions, AStartField);
  const TGClass_FieldDefs* fields = structure->GetFieldDefs();
  const std::int32_t signField = fields->GetFirstPrimarySignField();
  return signField >= 0 ? fields->GetFieldLongName(signField) : std::string();
}

void TGClass_VarnikObject::TABLES_SetGridFldIndexes(const TGClass_TableStructure& ATableStructure,
                                                    TGClass_IDList& AFldIndexes) const {
  // Emptied before anything else, so that a design profile object without a profile table ends
  // with an empty list and not with old indexes.
  AFldIndexes.FreeAll();
  if (!SameTextAscii(ATableStructure.GetStructureDescriptor(), "$DPSTRUC")) {
    VarnikObjectDefinitions()->PrepareGridFldIndexes(ObjectDescriptor(), ATableStructure, AFldIndexes);
    return;
  }
  // Design profiles show their value columns only: the keys and the depth come first.
  const TGClass_Table* profiles = EditDesignProfileTable();
  if (profiles == nullptr) return;
  const std::int32_t fieldCount = profiles->GetFieldDefs()->FieldCount();
  // Fields 0 to 2 are the keys and the depth. A table with 6 fields gives the indexes 3, 4 and 5;
  // one with 3 fields or fewer gives none.
  for (std::int32_t i = 3; i <= fieldCount - 1; ++i) AFldIndexes.AddID(static_cast<std::uint32_t>(i));
}

void TGClass_VarnikObject::TABLES_SetGridFldIndexes(std::string_view ATableDesc, TGClass_IDList& AFldIndexes) const {
  // Cleared here too, because the other overload is not reached when the descriptor is unknown.
  AFldIndexes.FreeAll();
  if (const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableDesc))
    TABLES_SetGridFldIndexes(*structure, AFldIndexes);
}

// ---- Table references in macros ----

TGClass_TableStructure* TGClass_VarnikObject::TABLES_FindMacroTable(std::string_view AMacro,
                                                                    std::string_view APredefinedINVID,
                                                                    std::string& ATabName, std::int32_t& ARecordNo,
                                                                    std::string& ASeparator) const {
  // ARecordNo also carries special values: -2 means that no record was selected, -3 that all
  // records are meant, and 0 or more is a record index. Callers must check for negative values
  // before they use it as an index.
  ARecordNo = -2;
  ASeparator = "\r\n";
  std::string selector;
  // "TAB(3)" is split into the table name "TAB" and the selector "3". Without a bracket the whole
  // macro is the table name and the selector stays empty, which leaves ARecordNo at -2.
  if (AMacro.find('(') != std::string_view::npos) {
    ATabName = CopyBeforeChar(AMacro, U'(', true);
    selector = GetLastBracketContent(AMacro, U'(', U')');
  } else {
    ATabName = std::string(AMacro);
  }
  // These two names stand for whatever table the object type uses for kind 9 or 8. If the type has
  // none, the name is kept and looked up like any other.
  if (SameTextAscii(ATabName, "PRBREG") && TABLES_HasDataStructure(9, false))
    ATabName = TABLES_FindDataStructureDesc(9, false);
  else if (SameTextAscii(ATabName, "FILREG") && TABLES_HasDataStructure(8, false))
    ATabName = TABLES_FindDataStructureDesc(8, false);

  // Structure and table are searched separately: the structure may exist while the object holds no
  // such table. A non-null result therefore does not mean that there are data.
  TGClass_TableStructure* structure = TABLES_FindDataStructure(ATabName);
  const TGClass_Table* table = TABLES_FindTable(ATabName);
  if (selector == "~") {
    // The last record: 5 records give index 4. An existing but empty table gives -1, a missing one
    // leaves -2.
    if (table != nullptr) ARecordNo = table->GetTypeDependedRecordCount(-1) - 1;
  } else if (SameTextAscii(selector, "%INVID")) {
    // An INVID that is missing or not found leaves ARecordNo at -2, as if nothing had been
    // selected.
    std::int32_t index = -1;
    if (!APredefinedINVID.empty() && table != nullptr && table->FindRecordByINVID(APredefinedINVID, index) != nullptr)
      ARecordNo = index;
  } else if (StartsTextAscii(selector, "%Find:")) {
    if (structure != nullptr && table != nullptr) {
      // Skips the six characters of "%Find:". "%Find:NAME=abc" leaves "NAME=abc", so the field
      // NAME is searched for the value "abc". An unknown field leaves ARecordNo at -2.
      const std::string condition = CharSubstr(selector, 6);
      const std::int32_t field = structure->GetFieldDefs()->FindFieldIndex(CopyBeforeChar(condition, U'=', true));
      if (field != -1)
        ARecordNo = table->GetTableData()->FindRecordIndexByFieldValue(field, CopyAfterChar(condition, U'=', false));
    }
  } else if (selector.starts_with('*')) {
    ARecordNo = -3;
    // Text after the star replaces the line break between the records: "*, " joins them with a
    // comma and a space, while a bare "*" keeps the line break.
    if (selector.size() > 1) ASeparator = selector.substr(1);
  } else if (!selector.empty()) {
    // Selectors count from 1.
    ARecordNo = TextToIntOrZero(selector) - 1;
  }
  return structure;
}

// ---- Update flags ----

void TGClass_VarnikObject::TABLES_ResetUpdateFlags() {
  LocRegUpdate = false;
  // Both answers concern the whole object, so they are fetched once and handed to every table.
  const bool hasWellVersions = WELL_HasVersions();
  const bool dataSeqHasBlobs = DATASEQ_HasBlobs();
  for (TGClass_Table* table : ObjectDataTables()) table->STATE_ResetUpdateFlags(hasWellVersions, dataSeqHasBlobs);
}

// Sets the flag if the changed field also exists in LOCREG, because that entry then has to be
// written too. The flag is never cleared here, so a call for another field cannot undo it;
// TABLES_ResetUpdateFlags does the clearing. Without a parent database nothing happens.
void TGClass_VarnikObject::TABLES_CheckSetLocRegUpdate(std::string_view AFieldName) {
  const TGClass_Database* database = GetParentDatabase();
  if (database == nullptr) return;
  const TDatabaseStructure* registry = database->DatabaseStructures.TableStructureByDescriptor("LOCREG");
  if (registry != nullptr && registry->FieldDefs.HasField(AFieldName)) LocRegUpdate = true;
}

void TGClass_VarnikObject::TABLES_SetAllUpdStatus() {
  LocRegUpdate = true;
  for (TGClass_Table* table : ObjectDataTables()) table->STATE_SetFullUpdateFlags();
}

// Does more than answer a question: it also sets WasUpdateC on tables with loaded duplicate record
// IDs. The loop must therefore visit all tables and not stop at the first changed one, or later
// tables would miss their flag.
bool TGClass_VarnikObject::TABLES_CalculateUpdated() {
  bool updated = false;
  for (TGClass_Table* table : ObjectDataTables()) {
    TGClass_TableData* data = table->GetTableData();
    const std::int32_t kind = KindOf(*table);
    bool changed = false;
    // Tested before the class data, so that a changed geometry table counts whatever its class
    // object looks like.
    if (kind == kGeometryKind && data->WasUpdateC) {
      changed = true;
    } else if (table->EmptyTableClassData() || table->GetTableClassData() == nullptr) {
      // Kinds 26 to 32 are judged by their flag alone; for the others the table works out its
      // state itself.
      changed = (kind >= 26 && kind <= 32) ? data->WasUpdateC : table->STATE_CalculateUpdated();
      // Loaded duplicate record IDs make the table count as changed even if its records show no
      // change, and the flag is stored so that later steps such as TABLES_RecodeInputCodes see it.
      if (data->DuplRecIDsLoaded) {
        data->WasUpdateC = true;
        changed = true;
      }
    } else {
      // The content is in the class object, so the records say nothing about changes. Whoever
      // alters class data has to set WasUpdateC, as TABLES_AssignClassData does.
      changed = data->WasUpdateC;
    }
    updated = updated || changed;
  }
  return updated;
}

// Tables whose flag is not set are passed over, so the flags must be settled before this runs.
void TGClass_VarnikObject::TABLES_RecodeInputCodes() {
  for (TGClass_Table* table : ObjectDataTables())
    if (table->GetTableData()->WasUpdateC) table->RecodeInputCodes();
}

// ---- Codes and copying ----

bool TGClass_VarnikObject::TABLES_ReplaceCodes(const TGClass_TableStructure& ATabDef, std::int32_t AFieldNr,
                                               std::string_view AOldContent, std::string_view AOldCode,
                                               std::string_view ANewCode, std::string& ANewContent) const {
  // ANewContent is to be used only if the result is true. After a false it may be empty, a copy of
  // the old text or the text put together again, depending on where the search ended.
  ANewContent.clear();
  // An empty search text has to be refused: find would report it at position 0, and the new code
  // would be put in front of the content.
  if (AOldContent.empty() || AOldCode.empty()) return false;
  const bool oldQuoted = AOldCode.starts_with('\'');
  std::string dictionaryDesc;
  const TGClass_FieldDef* field = ATabDef.GetFieldDefs()->FieldDef(AFieldNr);
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // The field counts as coded only if its dictionary is named, registered and can be loaded. If
  // one of these fails, the content is treated as plain text.
  const bool coded = field != nullptr && field->DICT_GetDictDesc(dictionaryDesc) && registration != nullptr &&
                     registration->HasRegistrationItem(dictionaryDesc) &&
                     registration->LoadStreamDictionary(dictionaryDesc) != nullptr;
  if (!coded) {
    // In plain text just the first occurrence is replaced, also in the middle of a word: "b" to
    // "X" turns "abcabc" into "aXcabc".
    const std::size_t at = AOldContent.find(AOldCode);
    ANewContent = std::string(AOldContent);
    if (at == std::string_view::npos) return false;
    ANewContent.replace(at, AOldCode.size(), ANewCode);
    return true;
  }
  // Indexed by SatzCode less 4: 4 gives "S:" and 8 gives "Z:". The range check at the point of use
  // keeps the index inside the five entries.
  static constexpr std::string_view kRecordKinds[] = {"S:", "P:", "G:", "F:", "Z:"};
  // Cuts the content into parts by the rules of the field's dictionary. The loop puts each part
  // back together as it was written, so that everything but the replaced codes survives.
  TDictionaryParseHelper cutter(*registration, AOldContent, dictionaryDesc, ATabDef.IsSEPCompatible(AFieldNr),
                                ATabDef.GetSEPDefWB(AFieldNr));
  bool replaced = false;
  // A plain code matches a plain code's text, a quoted one the quoted text with its apostrophes.
  const auto appendPart = [&](const std::string& text, bool quoted) {
    // The whole part has to be equal, so the code "S" does not hit inside "fS". Each equal part is
    // replaced, unlike in plain text, where one hit ends the work.
    if (quoted == oldQuoted && text == AOldCode) {
      ANewContent += ANewCode;
      replaced = true;
    } else {
      ANewContent += text;
    }
    // The separator follows the part in both cases, so the replaced content keeps its structure.
    if (cutter.CutChar != 0) AppendUtf8(ANewContent, cutter.CutChar);
  };
  while (true) {
    cutter.NextCut();
    if (cutter.CutCode == 0) break;
    if (cutter.CutCode == 1) {
      // The unfinished quote, apostrophe included, as it was written.
      ANewContent += cutter.CutTeil;
      break;
    }
    // The cutter delivers quoted text without its apostrophes. They are added again both for the
    // comparison with a quoted AOldCode and for the output.
    if (cutter.CutCode == 2) {
      appendPart("'" + cutter.CutTeil + "'", true);
    } else if (cutter.CutCode == 13) {
      // This cut carries no code, just a separator, which is copied.
      if (cutter.CutChar != 0) AppendUtf8(ANewContent, cutter.CutChar);
    } else {
      std::string text;
      // Prefix, number and closing sign come from the cutter as separate values and are joined
      // before the comparison. SatzCode 5 with "fS" and Zahl 2 gives "P:fS2", so AOldCode must be
      // written in this full form to match.
      if (cutter.SatzCode >= 4 && cutter.SatzCode <= 8) text += kRecordKinds[cutter.SatzCode - 4];
      text += cutter.CutTeil;
      if (cutter.Zahl > 0) text += std::to_string(cutter.Zahl);
      if (cutter.FZ != U' ' && cutter.FZ != 0) AppendUtf8(text, cutter.FZ);
      appendPart(text, false);
    }
  }
  return replaced;
}

void TGClass_VarnikObject::TABLES_AssignGENDATA(TGClass_VarnikObject& ASourceObject) {
  // The field names come from the source's structures and each value is set by name, so the field
  // order may differ between the two object types.
  for (const TGClass_TableStructure* structure : ASourceObject.ObjectTypeDataStructures(kGeneralDataKind)) {
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
      const std::string name = fields->GetFieldName(i);
      GENDATA_SetFieldContent(name, ASourceObject.GENDATA_GetFieldContent(name), true, false);
    }
  }
  // The record GUIDs of the general-data tables follow table by table.
  for (const TGClass_Table* source : ASourceObject.ObjectDataTables()) {
    // Only existing tables are used here: nothing is created, and a GUID is passed on only if both
    // sides have the field and at least one record.
    if (KindOf(*source) != kGeneralDataKind) continue;
    const std::int32_t sourceField = source->FindFieldIndex("VARNIKGUID");
    if (sourceField < 0) continue;
    TGClass_Table* destination = TABLES_FindTable(source->GetTableDescriptor());
    if (destination == nullptr) continue;
    const std::int32_t destinationField = destination->FindFieldIndex("VARNIKGUID");
    if (destinationField < 0 || source->GetRecordCount() == 0 || destination->GetRecordCount() == 0) continue;
    TGClass_Record* record = destination->FindRecord(0);
    record->SetValue(destinationField, source->FindRecord(0)->GetValue(sourceField));
    // The value was written straight into the record, so the record state and the table flag have
    // to be set by hand for the change to be noticed.
    record->SetRecordState(trst_update);
    destination->GetTableData()->WasUpdateC = true;
  }
}

// Replaces the records of the destination with those of the source, matching fields by name.
// AChangeList may rename fields on the way and may be null. A missing or empty source ends the
// call before the destination is created or cleared, so existing data stay.
void TGClass_VarnikObject::TABLES_AssignDataByFieldName(const TGClass_VarnikObject& ASourceObject,
                                                        std::string_view ASTabDesc, std::string_view ADTabDesc,
                                                        const TStringList* AChangeList) {
  const TGClass_Table* source = ASourceObject.TABLES_FindTable(ASTabDesc);
  if (source == nullptr || source->GetRecordCount() == 0) return;
  TGClass_Table* destination = TABLES_TableNeeded(ADTabDesc);
  if (destination == nullptr) return;
  destination->ClearRecords();
  const TGClass_FieldDefs* sourceFields = source->GetFieldDefs();
  const TGClass_FieldDefs* destinationFields = destination->GetFieldDefs();
  // Destination field index by source field index; -1 for fields not copied.
  std::vector<std::int32_t> mapping(static_cast<std::size_t>(sourceFields->FieldCount()), -1);
  // Starts at 2, so the first two fields are never copied from the source object.
  for (std::int32_t i = 2; i < sourceFields->FieldCount() && i <= kMaxMappedFieldIndex; ++i) {
    const std::string sourceName = sourceFields->GetFieldName(i);
    std::string destinationName = sourceName;
    if (AChangeList != nullptr)
      for (int line = 0; line < AChangeList->Count(); ++line) {
        const std::string& entry = (*AChangeList)[line];
        const std::size_t bar = entry.find('|');
        // An entry has the form "OLD|NEW": with "TIEFE|BIS" the source field TIEFE goes to BIS.
        // The first entry that fits wins, the comparison is exact, and entries without a bar are
        // ignored.
        if (bar != std::string::npos && std::string_view(entry).substr(0, bar) == sourceName) {
          destinationName = entry.substr(bar + 1);
          break;
        }
      }
    const std::int32_t target = destinationFields->FindFieldIndex(destinationName);
    if (target < 0 || target > kMaxMappedFieldIndex) continue;
    // A field with a matching name is still left out if its definition cannot take the source's
    // data.
    if (destinationFields->FieldDef(target)->CanAssignData(*sourceFields->FieldDef(i))) mapping[i] = target;
  }
  for (std::int32_t r = 0; r < source->GetRecordCount(); ++r) {
    const TGClass_Record* sourceRecord = source->FindRecord(r);
    if (sourceRecord->IsEmpty()) continue;
    TGClass_Record* record = destination->AppendRecord();
    // The record ID is carried over, so records in other tables that refer to it by this ID still
    // find their counterpart in the copy.
    record->RecordID = sourceRecord->RecordID;
    record->SetRecordState(trst_update);
    // Walks through the values a record actually holds, not through all fields. FieldIndex says
    // which field a value belongs to, and the mapping turns it into the destination's index or
    // drops it at -1.
    for (std::int32_t v = 0; v < sourceRecord->ValueCount(); ++v) {
      const TMEMClass_RecordValue* value = sourceRecord->GetRecordValueAt(v);
      if (value->FieldIndex < mapping.size() && mapping[value->FieldIndex] >= 0)
        record->AddValue(mapping[value->FieldIndex], value->Value, value->MesValExt.get());
    }
  }
  destination->GetTableData()->WasUpdateC = true;
}

// Copies the class objects only; the records of the same tables are left to
// TABLES_AssignDataByFieldName.
void TGClass_VarnikObject::TABLES_AssignClassData(const TGClass_VarnikObject& ASourceObject) {
  for (const TGClass_Table* source : ASourceObject.ObjectDataTables()) {
    if (!HoldsClassData(*source)) continue;
    TGClass_Table* destination = TABLES_TableNeeded(source->GetTableDescriptor());
    // The first class-data table this type cannot hold ends the copy.
    if (destination == nullptr) return;
    // A table of the same name may hold plain records in this object type; it is skipped and the
    // copy goes on.
    if (!HoldsClassData(*destination)) continue;
    destination->GetTableData()->WasUpdateC = true;
    const TG_Varnik* classData = source->GetTableClassData();
    // The destination gets its own copy, so the two objects never share a class object. If the
    // source has none, a bare TG_Varnik takes the place of whatever the destination held.
    destination->SetTableClassData(classData != nullptr ? classData->CreateRootClassCopy()
                                                        : std::make_unique<TG_Varnik>());
  }
}

// General data and class data are transferred first by their own methods, then the records of the
// remaining tables under the same descriptor on both sides. Tables unknown to this object type are
// left out.
void TGClass_VarnikObject::TABLES_AssignMapObjectType(TGClass_VarnikObject& ASourceObject,
                                                      bool AClearSourceTableData) {
  TABLES_AssignGENDATA(ASourceObject);
  TABLES_AssignClassData(ASourceObject);
  for (TGClass_Table* source : ASourceObject.ObjectDataTables()) {
    if (KindOf(*source) == kGeneralDataKind) continue;
    const std::string descriptor = source->GetTableDescriptor();
    TABLES_AssignDataByFieldName(ASourceObject, descriptor, descriptor, nullptr);
    // Clears the records only after they were copied. The source table itself stays in its
    // collection, as does its class data, and general-data tables are not reached because of the
    // check above.
    if (AClearSourceTableData) source->ClearRecords();
  }
}

// ---- Dummy data ----

void TGClass_VarnikObject::TABLES_CreateDummyRecordWithData() {
  // All existing data are lost. Emptying the collection first is needed because
  // TABLES_CreateObjectTable always adds, and old tables would otherwise stand beside the new
  // ones.
  DataTables()->FreeAll();
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(TGClass_ObjectTypeDefinitions::kAnyKind)) {
    TGClass_Table* table = TABLES_CreateObjectTable(*structure);
    TGClass_Record* record = table->AppendObjectRecord(false);
    const TGClass_FieldDefs* defs = table->GetFieldDefs();
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i) {
      // Each value is chosen to suit its field type, so that a "D" field gets a date and an "N"
      // field a number. Fields of other types are not filled here.
      const std::string type = defs->FieldDef(i)->Field_Type();
      if (type == "C") record->SetValue(i, "A");
      else if (type == "D") record->SetValue(i, "03.01.1964");
      else if (type == "M") record->SetValue(i, "B");
      else if (type == "N") record->SetValue(i, "1");
    }
  }
}

}  // namespace varnik
