// Start-up of the object-type definitions: the classes of each file, and the system set made in
// the core start's first step and freed in the place of the step that loads "LTPDEF.SYS".
#include "model/definitions/DefinitionsClasses.h"

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "model/definitions/CompareSnapshots.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/definitions/DefinitionsCoreStart.h"
#include "model/definitions/DefinitionsFolderFiles.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/definitions/VirtualProjectObjectTypes.h"

namespace varnik {

namespace {

// Each row ties a property's number to its name and the name of its value class. Rows go by
// number, not by position: here 7 and 11 do not occur, and the rows after them keep their own
// numbers. Renumbering to close such a gap would give later properties a different number from the
// one the class knows them by.
void RegisterObjectTypeAttributes() {
  RegisterVarnikAttributes(TGClass_ObjectType::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"},
                            {4, "CoreTableNames", "TGClass_StringList"},
                            {5, "ObjectTypeVars", "TGClass_ObjectTypeVars"},
                            {6, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {8, "InputCategories", "TGClass_ObjectTypeInputCategories"},
                            {9, "ObjectTypeDictionaries", "TGClass_StringList"},
                            {10, "LinkedObjectTypes", "TGClass_StringList"},
                            {12, "ObjectTypeVersionOptionSets", "TGClass_ObjectTypeVersionOptionSets"},
                            {13, "CanInstall", "TG_PropertyByte"},
                            {14, "LinkInfo", "TG_PropertyString"},
                            {15, "SystemDataTypes", "TGClass_StringList"},
                            {16, "TRCList", "TGClass_IDList"}});
  // A list class gets a single row with number 0, which names the class of its elements. The other
  // list classes registered here follow the same pattern.
  RegisterVarnikAttributes(TGClass_ObjectTypes::StaticVarnikClass(),
                           {{0, "ObjectType", "TGClass_ObjectType"}});
  // These three rows equal the first three of TGClass_ObjectType in number, name and value class,
  // so a change to one table has to be weighed against the other.
  RegisterVarnikAttributes(TGClass_ObjectTypeDescription::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeInputCategory::StaticVarnikClass(),
                           {{1, "CategoryCode", "TG_PropertyString"},
                            {2, "CategoryName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeInputCategories::StaticVarnikClass(),
                           {{0, "ObjectTypeInputCategory", "TGClass_ObjectTypeInputCategory"}});
}

// The value of a variable is registered as a string whatever number its VarType holds, so a reader
// has to look at both properties together.
void RegisterVariableAndVersionAttributes() {
  RegisterVarnikAttributes(TGClass_ObjectTypeVar::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "VarType", "TG_PropertyInt32"},
                            {4, "ObjectTypeVarValue", "TG_PropertyString"},
                            {5, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {6, "VarLanguage", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeVars::StaticVarnikClass(),
                           {{0, "ObjectTypeVar", "TGClass_ObjectTypeVar"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass(),
                           {{1, "ActionType", "TG_PropertyByte"},
                            {2, "ErrorType", "TG_PropertyByte"},
                            {3, "ValidVersionMessage", "TGClass_LocalizeStrings"},
                            {4, "ValidVersion", "TG_PropertyString"},
                            {5, "VersionStr", "TG_PropertyString"},
                            {6, "VersionMessage", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeVersionOptionSets::StaticVarnikClass(),
                           {{0, "ObjectTypeVersionOptionSet", "TGClass_ObjectTypeVersionOptionSet"}});
}

// Runs the two helpers above, then adds the rows of the set and its cache. Read together, the rows
// give the nesting: a cache holds items, an item holds a GUID and a definitions set, the set holds
// object types, and an object type holds its variables, input categories and version option sets.
void RegisterDefinitionsAttributes() {
  RegisterObjectTypeAttributes();
  RegisterVariableAndVersionAttributes();
  RegisterVarnikAttributes(TGClass_ObjectTypeDefinitions::StaticVarnikClass(),
                           {{1, "ObjectTypes", "TGClass_ObjectTypes"},
                            {2, "JSONExportCoreStructures", "TGClass_TableStructures"}});
  // The numbers 1 and 2 are GUIDIdent and DefinitionsIdent of the item class, whose enum starts at
  // 1 and counts on. GUID() reads its property through that enum, so the enum and these rows must
  // change together.
  RegisterVarnikAttributes(TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyString"},
                            {2, "Definitions", "TGClass_ObjectTypeDefinitions"}});
  RegisterVarnikAttributes(TGClass_ObjectTypeDefinitionsCache::StaticVarnikClass(),
                           {{0, "ObjectTypeDefinitionsCacheItem", "TGClass_ObjectTypeDefinitionsCacheItem"}});
}

}  // namespace

// Pairs each class ID with the static class object that stands for it. A class with an attribute
// table above also needs its entry here, so a new persistent class means a change in both places.
void ProvideDefinitionsClasses() {
  ProvideVarnikClass(kObjectTypeDescriptionClassID, TGClass_ObjectTypeDescription::StaticVarnikClass());
  ProvideVarnikClass(kObjectTypeVarClassID, TGClass_ObjectTypeVar::StaticVarnikClass());
  ProvideVarnikClass(kObjectTypeVarsClassID, TGClass_ObjectTypeVars::StaticVarnikClass(), {.ImageIndex = 64});
  // The braces set just the fields they name; a call without them, or with one field, leaves the
  // rest at their defaults. Image 171 is also the number the dictionary usage tree gives its
  // object-type nodes (kImageObjectType), so the two are kept equal by hand.
  ProvideVarnikClass(kObjectTypeClassID, TGClass_ObjectType::StaticVarnikClass(),
                     {.ImageIndex = 171, .HelpClassID = 2199});
  ProvideVarnikClass(kObjectTypesClassID, TGClass_ObjectTypes::StaticVarnikClass(), {.ImageIndex = 170});
  ProvideVarnikClass(kObjectTypeDefinitionsClassID, TGClass_ObjectTypeDefinitions::StaticVarnikClass());
  ProvideVarnikClass(kObjectTypeDefinitionsCacheClassID, TGClass_ObjectTypeDefinitionsCache::StaticVarnikClass());
  // The holder class, and further down the update and snapshot classes, are provided by functions
  // of their own; their IDs do not appear in this list.
  ProvideDefinitionsHolderClass();
  ProvideVarnikClass(kObjectTypeInputCategoryClassID, TGClass_ObjectTypeInputCategory::StaticVarnikClass(),
                     {.ImageIndex = 334});
  ProvideVarnikClass(kObjectTypeInputCategoriesClassID, TGClass_ObjectTypeInputCategories::StaticVarnikClass(),
                     {.ImageIndex = 310});
  ProvideVarnikClass(kObjectTypeVersionOptionSetClassID, TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass(),
                     {.ImageIndex = 529, .HelpClassID = 10949});
  ProvideVarnikClass(kObjectTypeVersionOptionSetsClassID, TGClass_ObjectTypeVersionOptionSets::StaticVarnikClass(),
                     {.ImageIndex = 528});
  ProvideVarnikClass(kObjectTypeDefinitionsCacheItemClassID, TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass());
  ProvideObjectTypeUpdateClasses();
  ProvideCompareSnapshotClasses();
  // The attribute tables follow once the classes they describe have been provided.
  RegisterDefinitionsAttributes();
}

namespace {

// DefinitionsCoreStart.cpp defines the same number for the steps it registers. The two constants
// have to agree for the steps of both files to count as one subsystem.
constexpr std::int32_t kDefinitionsSubsystem = 6;

}  // namespace

// Registers work for the core start; the set itself is not made here but when the step runs.
void RegisterDefinitionsServices() {
  // No freer is given because FreeSystemObjectTypeDefinitions is registered with the later
  // ObjectTypeDefinitions step. The empty set has to exist before that step:
  // LoadSystemObjectTypeDefinitions returns without reading the file when there is no present set,
  // and it takes the log handler from it.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kDefinitionsSubsystem,
                             CreateSystemObjectTypeDefinitions, nullptr);
  RegisterDefinitionsCoreStart();
  // A bare address is handed over, so the object behind the reference has to outlive its use by
  // the receiver.
  SetVirtualProjectObjectTypes(&SystemVirtualProjectObjectTypes());
}

}  // namespace varnik
