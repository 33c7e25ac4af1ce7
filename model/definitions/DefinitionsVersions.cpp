// What an object type offers (editors, layer versions, ground-water calculations), whether it may
// be installed from one definitions set into another, and its version and link texts. These only
// answer: installing is done elsewhere.
#include <algorithm>
#include <initializer_list>

#include "core/model/ValueLists.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Answers questions about one object type, named by its descriptor, without changing any
// definitions. The editor query combines the kinds of table the object type has with the number of
// its ground-water calculations. The install queries take this set as the source and the argument
// as the destination, so swapping the two turns the question round. The version queries pass on
// what the object type answers, and a descriptor that is not found gives a neutral result instead
// of an error.
constexpr std::int32_t kOneToManyKind = 16;
// The same kind stands as a bare 19 in the Layer_Editor case below. There the table must be
// visible, while ObjectType_HasLayerVersions passes false and does not ask for that.
constexpr std::int32_t kLayerVersionsKind = 19;

}  // namespace

bool TGClass_ObjectTypeDefinitions::ObjectType_AllowEditor(std::string_view AObjectTypeDescriptor,
                                                           TObjectEditorType AEditorType) const {
  const auto hasVisible = [&](std::int32_t kind) {
    return FindObjectTypeDataStructure(AObjectTypeDescriptor, kind, true) != nullptr;
  };
  const auto hasAnyVisible = [&](std::initializer_list<std::int32_t> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), hasVisible);
  };
  switch (AEditorType) {
    case Layer_Editor: return hasAnyVisible({18, 2, 19});
    case Sample_Editor: return hasVisible(9);
    case Well_Editor: return hasAnyVisible({3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30});
    // Both kinds are needed here, as for the pumping test below; the editors that use
    // hasAnyVisible are content with one of their kinds.
    case DataSeq_Editor: return hasVisible(10) && hasVisible(11);
    case Pumpingtest_Editor: return hasVisible(22) && hasVisible(23);
    case One2N_Editor: {
      // Counted like the table lists without options: invisible tables count too.
      std::int32_t oneToMany = 0;
      for ([[maybe_unused]] TGClass_TableStructure* structure :
           ObjectTypeDataStructures(AObjectTypeDescriptor, kOneToManyKind))
        ++oneToMany;
      // A single one-to-many table is left out when the object type has a ground-water
      // calculation. One table with no calculation gives true, one table with one calculation
      // gives false, and two tables give true whatever the calculations are.
      return oneToMany > 1 || (oneToMany == 1 && ObjectType_CountGWCalcTables(AObjectTypeDescriptor) == 0);
    }
    case ObjectLink_Editor: return hasAnyVisible({12, 14});
    case DynMesData_Editor: return hasVisible(37);
    case GWSingle_Editor: return ObjectType_CountGWCalcTables(AObjectTypeDescriptor) == 1;
    case NoEditor:
    case GenDataGrid_Editor:
    case GenData_Editor: return false;
  }
  // Reached only by a value outside the listed enumerators, since each case returns.
  return false;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_HasLayerComponents(std::string_view AObjectTypeDescriptor,
                                                                  std::string_view ATableDescriptor) const {
  const TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDescriptor, ATableDescriptor);
  return structure != nullptr && structure->GetDescription()->LayerHasComponents();
}

bool TGClass_ObjectTypeDefinitions::ObjectType_HasLayerVersions(std::string_view AObjectTypeDescriptor) const {
  return FindObjectTypeDataStructure(AObjectTypeDescriptor, kLayerVersionsKind, false) != nullptr;
}

// Counts the runtime list of the object type, which InitRuntime and FreeRuntime empty, so the
// answer is 0 until that list is filled. An unknown descriptor also gives 0.
std::int32_t TGClass_ObjectTypeDefinitions::ObjectType_CountGWCalcTables(std::string_view AObjectTypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  return objectType != nullptr ? static_cast<std::int32_t>(objectType->FObjectTypeGWaterCalculations.Items.size()) : 0;
}

// The text is empty for an unknown object type and also when it has no calculation or several, so
// a table name comes back just where the GWSingle_Editor case above can answer true.
std::string TGClass_ObjectTypeDefinitions::ObjectType_GetGWSingleTableDesc(std::string_view AObjectTypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  return objectType != nullptr ? objectType->FObjectTypeGWaterCalculations.GetGWSingleTableDesc() : std::string();
}

bool TGClass_ObjectTypeDefinitions::OBJECTTYPES_HasSystemDataType(std::string_view ADataTypeDesc) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  // The null test sits in the loop condition, so a missing collection ends the loop at once and
  // gives false.
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    const TGClass_StringList* dataTypes = objectType != nullptr ? objectType->SystemDataTypes() : nullptr;
    if (dataTypes != nullptr && dataTypes->HasString(ADataTypeDesc, true)) return true;
  }
  return false;
}

// Walks the core structures of this side and looks each one up by its structure descriptor in the
// whole other set, not in one object type there. The first difference ends the search, and an
// empty list of core structures counts as identical.
bool TGClass_ObjectTypeDefinitions::ObjectType_Identical(
    std::string_view AObjectTypeDescriptor, const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions) const {
  for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    const TGClass_TableStructure* other =
        AObjectTypeDefinitions.FindDefinitionsCoreStructure(structure->GetStructureDescriptor());
    if (other == nullptr) return false;
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    TGClass_FieldDefs* otherFields = other->GetFieldDefs();
    if (fields == nullptr || otherFields == nullptr) {
      // At least one pointer is null here, so unequal pointers mean that just one side has field
      // definitions. When both are null the pair counts as equal and the loop goes on.
      if (fields != otherFields) return false;
      continue;
    }
    if (!fields->Compare_ClassIdenticalWith(otherFields)) return false;
  }
  return true;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_CanInstall(
    std::string_view AObjectTypeDesc, const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const {
  const TGClass_ObjectType* source = FindObjectType(AObjectTypeDesc);
  if (source == nullptr) return false;
  // An object type already in the destination is judged by version alone: it must be strictly
  // lower, so an equal version is refused. The source's own CanInstall flag counts only when the
  // destination does not have the type yet.
  if (const TGClass_ObjectType* destination = ADestObjectTypeDefinistions.FindObjectType(AObjectTypeDesc))
    return destination->VersionIsLower(source->VersionStr());
  return source->CanInstall();
}

// Wider than ObjectType_CanInstall: a type the destination already has is shown even when its
// version is too high to be replaced. The last test also lets through a source without version
// option sets, because VersionStr answers the first version for it.
bool TGClass_ObjectTypeDefinitions::ObjectType_ShowInstall(
    std::string_view AObjectTypeDesc, const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const {
  const TGClass_ObjectType* source = FindObjectType(AObjectTypeDesc);
  if (source == nullptr) return false;
  return ADestObjectTypeDefinistions.HasObjectType(AObjectTypeDesc) || source->CanInstall() ||
         source->VersionStr() == kFirstObjectTypeVersion;
}

void TGClass_ObjectTypeDefinitions::GetObjectTypeValidVersionMessage(
    std::string_view AObjectTypeDesc, std::string_view AVersionStr, TActionType AActionType,
    TGClass_ObjectTypeVersionOptionSets& AVersionSets) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  const TGClass_ObjectTypeVersionOptionSets* sets =
      objectType != nullptr ? objectType->ObjectTypeVersionOptionSets() : nullptr;
  // Leaves AVersionSets as the caller passed it when there is nothing to ask. Past this line
  // objectType is not null, since sets could only come from a found object type.
  if (sets == nullptr) return;
  sets->GetObjectTypeValidVersionMessage(AVersionStr, objectType->VersionStr(), objectType->DisplayNameCLDefault(),
                                         AActionType, AVersionSets);
}

std::string TGClass_ObjectTypeDefinitions::OBJECTTYPE_VersionStr(std::string_view AObjectTypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  return objectType != nullptr ? objectType->VersionStr() : std::string(kFirstObjectTypeVersion);
}

std::string TGClass_ObjectTypeDefinitions::OBJECTTYPE_LinkInfo(std::string_view AObjectTypeDesc) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDesc);
  // A missing object type answers the default version text here as well, as the version does.
  return objectType != nullptr ? objectType->LinkInfo() : std::string(kFirstObjectTypeVersion);
}

}  // namespace varnik
