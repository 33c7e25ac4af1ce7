// The virtual projects' view of the system object-type definitions: each object type's main
// table (kind 1, the one marked as main table among several), its project options and fields.
#include "model/definitions/VirtualProjectObjectTypes.h"

#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kMainTableKind = 1;

// Each step of the chain may be absent, and the answer is then null, which ObjectTypes() takes as
// a table without project options.
const TGClass_TableExtOption_MainTab* MainTableOptions(const TGClass_TableStructure& mainTable) {
  const TGClass_TableDescription* description = mainTable.GetDescription();
  const TGClass_TableExtOptions* options = description != nullptr ? description->Tab_ExtOptions() : nullptr;
  return options != nullptr ? options->TableExtOption_MainTab() : nullptr;
}

// Holds no state of its own: each call fetches the system definitions again, so no pointer into a
// set that may be replaced or freed is kept between calls.
class TSystemVirtualProjectObjectTypes final : public IVirtualProjectObjectTypes {
 public:
  std::vector<TObjectType> ObjectTypes() const override {
    std::vector<TObjectType> result;
    const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
    const TGClass_ObjectTypes* types = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
    if (types == nullptr) return result;
    for (std::int32_t i = 0; i < types->Count(); ++i) {
      const TGClass_ObjectType* objectType = types->ObjectType(i);
      if (objectType == nullptr) continue;
      TObjectType entry;
      entry.Descriptor = objectType->Descriptor();
      // Three outcomes are possible: no main table leaves HasMainTable as TObjectType sets it, a
      // table without options sets only the flag, and a table with options also fills the project
      // settings.
      if (const TGClass_TableStructure* mainTable =
              definitions->FindObjectTypeDataStructure(entry.Descriptor, kMainTableKind)) {
        entry.HasMainTable = true;
        if (const TGClass_TableExtOption_MainTab* options = MainTableOptions(*mainTable)) {
          entry.ShowProjectsInUniqueLocationIDDatabases = options->ShowProjectsInUniqueLocationIDDatabases();
          entry.ProjectNameField = options->ProjectNameField();
        }
      }
      // Added outside the main table test, so an object type without a main table is listed too.
      result.push_back(std::move(entry));
    }
    return result;
  }

  std::optional<std::string> DisplayName(std::string_view descriptor) const override {
    const TGClass_ObjectType* objectType = KnownObjectType(descriptor);
    if (objectType == nullptr) return std::nullopt;
    return objectType->DisplayNameCLDefault();
  }

  std::optional<std::vector<std::string>> MainTableCharFieldNames(std::string_view descriptor) const override {
    // An unknown object type answers nullopt, while a known one without a main table, field
    // definitions or character fields answers an empty list. Callers can tell the two apart.
    if (KnownObjectType(descriptor) == nullptr) return std::nullopt;
    std::vector<std::string> names;
    // The definitions are used without a null test because KnownObjectType has just found the type
    // in them, which it can do only when they exist.
    const TGClass_TableStructure* mainTable =
        SystemObjectTypeDefinitions()->FindObjectTypeDataStructure(descriptor, kMainTableKind);
    const TGClass_FieldDefs* fields = mainTable != nullptr ? mainTable->GetFieldDefs() : nullptr;
    if (fields == nullptr) return names;
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
      const TGClass_FieldDef* field = fields->FieldDef(i);
      if (field != nullptr && field->IsCharField()) names.push_back(field->Field_Name());
    }
    return names;
  }

 private:
  // Missing definitions and an unknown descriptor both give null, so the public methods need one
  // test for both.
  static const TGClass_ObjectType* KnownObjectType(std::string_view descriptor) {
    const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
    return definitions != nullptr ? definitions->FindObjectType(descriptor) : nullptr;
  }
};

}  // namespace

const IVirtualProjectObjectTypes& SystemVirtualProjectObjectTypes() {
  // Built at the first call and kept until the program ends, so the returned reference can be
  // held; C++ makes this initialization happen once even with several threads.
  static const TSystemVirtualProjectObjectTypes source;
  return source;
}

}  // namespace varnik
