// Input masks and input categories of the object types: preloading and binding the masks of the
// core structures, which masks are still needed, copying an object type's masks to another folder,
// and each object type's current input category.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::string_view kInputCategoriesSection = "InputCategories";

// The table kinds whose structures can have input masks.
bool IsMaskTableKind(std::int32_t kind) {
  constexpr std::array<std::int32_t, 10> kinds = {1, 2, 3, 8, 10, 18, 19, 22, 26, 31};
  for (std::int32_t maskKind : kinds)
    if (maskKind == kind) return true;
  return false;
}

std::string TableDescriptor(const TGClass_TableStructure& structure) {
  return structure.GetDescription()->Tab_Desc();
}

}  // namespace

// ---- Masks of the core structures ----

void TGClass_ObjectTypeDefinitions::PreLoadInputMasks() const {
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  TG_Varnik* registration = masks.SystemRegistration();
  if (registration == nullptr) return;
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    const std::int32_t kind = structure->GetDescription()->Tab_Type();
    if (!IsMaskTableKind(kind)) continue;
    // The masks of a general-data table are listed under its object type.
    const std::string link = kind == kGeneralDataKind
                                 ? FindObjectTypeDescriptorByGenDataStructureDesc(TableDescriptor(*structure))
                                 : TableDescriptor(*structure);
    TStringList maskList;
    if (!masks.MaskList(*registration, link, maskList)) continue;
    for (const std::string& mask : maskList) {
      // One unreadable mask must not keep the others from loading; it is loaded again on first use.
      try {
        masks.LoadMask(*registration, mask);
      } catch (const EVarnikError& error) {
        LogMsg(error.Message());
      }
    }
  }
}

void TGClass_ObjectTypeDefinitions::PrepareMaskDictionaryDisplayType(TGClass_TableStructure& ATableStructure) const {
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  const TG_Varnik* registration = masks.SystemRegistration();
  TStringList maskList;
  // Here a general-data table too is looked up under its own descriptor.
  if (registration != nullptr && IsMaskTableKind(ATableStructure.GetDescription()->Tab_Type()))
    masks.MaskList(*registration, TableDescriptor(ATableStructure), maskList);
  TGClass_FieldDefs* fields = ATableStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
    TGClass_FieldDef* field = fields->FieldDef(i);
    if (field == nullptr) continue;
    for (const std::string& mask : maskList) {
      TMaskFieldEdit edit;
      if (!masks.LoadedMaskFieldEdit(*registration, mask, field->Field_Name(), edit)) continue;
      // Only the first loaded mask with an edit for the field counts, whatever its validation.
      if (edit.ValidationType == VDictV || edit.ValidationType == VDictComboV)
        field->SetDictionaryInputType(edit.DictionaryInputType);
      break;
    }
    field->PrepareValidationOptions();
  }
}

void TGClass_ObjectTypeDefinitions::PrepareMaskEditFieldDefInfo(std::string_view LinkDescriptor,
                                                                TG_Varnik& AMask) const {
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  const TG_Varnik* registration = masks.SystemRegistration();
  TVarnikMaskType maskType{};
  if (registration == nullptr || !masks.RegisteredMaskType(*registration, AMask.GetDescriptor(), maskType)) return;
  std::vector<const TGClass_TableStructure*> tables;
  if (maskType != gmaskt_GeneralData) {
    if (const TGClass_TableStructure* table = FindDefinitionsDataStructure(LinkDescriptor)) tables.push_back(table);
  } else {
    for (const TGClass_TableStructure* table : ObjectTypeDataStructures(LinkDescriptor, kGeneralDataKind))
      tables.push_back(table);
  }
  // A field name shared by several general-data tables binds to the first table's field.
  masks.BindMaskEdits(AMask, [&tables](std::string_view fieldName) -> TGClass_FieldDef* {
    for (const TGClass_TableStructure* table : tables)
      if (TGClass_FieldDef* field = table->GetFieldDefs()->FindFieldDef(fieldName)) return field;
    return nullptr;
  });
}

// ---- Masks still needed ----

bool TGClass_ObjectTypeDefinitions::NeedMask(std::string_view AMaskDesc) const {
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  const TG_Varnik* registration = masks.SystemRegistration();
  if (registration == nullptr) return false;
  TStringList links;
  masks.MaskListsNaming(*registration, AMaskDesc, links);
  for (const std::string& link : links)
    if (HasObjectType(link) || HasDefinitionsCoreStructure(link)) return true;
  return false;
}

void TGClass_ObjectTypeDefinitions::RemoveNeededInputMasksFromList(TStringList& AInputMaskList) const {
  for (int i = AInputMaskList.Count() - 1; i >= 0; --i)
    if (NeedMask(AInputMaskList[i])) AInputMaskList.Delete(i);
}

// ---- Copying an object type's masks ----

void TGClass_ObjectTypeDefinitions::CollectObjectTypeMasks(std::string_view AObjectTypeDescriptor, TStringList& AList,
                                                           const TG_Varnik& ASourceRegistration,
                                                           TG_Varnik* ADestinationRegistration) const {
  if (!HasObjectType(AObjectTypeDescriptor)) return;
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  std::vector<std::string> links;
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    links.push_back(TableDescriptor(*structure));
  links.emplace_back(AObjectTypeDescriptor);
  for (const std::string& link : links) {
    TStringList maskList;
    if (!masks.MaskList(ASourceRegistration, link, maskList)) continue;
    if (ADestinationRegistration != nullptr) masks.AddToMaskList(*ADestinationRegistration, link, maskList);
    for (const std::string& mask : maskList) AList.Add(mask);
  }
}

void TGClass_ObjectTypeDefinitions::CopyObjectTypeMasks(std::string_view ObjectTypeDescriptor,
                                                        const TG_Varnik& SourceMaskRegistration,
                                                        TG_Varnik& DestinationMaskRegistration,
                                                        std::string_view SourceFolder,
                                                        std::string_view DestinationFolder) const {
  if (!HasObjectType(ObjectTypeDescriptor)) return;
  // The folders may come with or without their trailing delimiter.
  const std::string sourceFolder = IncludeTrailingPathDelimiter(SourceFolder);
  const std::string destinationFolder = IncludeTrailingPathDelimiter(DestinationFolder);
  TStringList maskNames;
  maskNames.SetSorted(true);
  CollectObjectTypeMasks(ObjectTypeDescriptor, maskNames, SourceMaskRegistration, nullptr);
  // Stored names become file names: every one is checked before the destination changes at all.
  for (const std::string& mask : maskNames)
    CheckPlainFileNamePart(mask, sourceFolder + mask + std::string(kInputMaskFileExtension));
  CollectObjectTypeMasks(ObjectTypeDescriptor, maskNames, SourceMaskRegistration, &DestinationMaskRegistration);

  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  for (const std::string& mask : maskNames) {
    for (std::string_view extension : {kInputMaskFileExtension, kInputMaskCompanionFileExtension}) {
      const std::string fileName = mask + std::string(extension);
      if (FileExists(sourceFolder + fileName)) UpdateFileCopy(sourceFolder + fileName, destinationFolder + fileName, 0);
    }
    masks.CopyRegistrationItem(SourceMaskRegistration, DestinationMaskRegistration, mask);
  }
  masks.SaveRegistration(DestinationMaskRegistration, destinationFolder);
}

// ---- Input categories ----

void TGClass_ObjectTypeDefinitions::InitalizeInputCategories() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigInputCategories* configured =
      config != nullptr ? config->ConfigInputCategories() : nullptr;
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    const TGClass_ObjectTypeInputCategories* categories = objectType != nullptr ? objectType->InputCategories() : nullptr;
    if (categories == nullptr || categories->Count() == 0) continue;
    const std::string descriptor = objectType->Descriptor();
    // The system configuration's choice wins over the user's.
    if (configured != nullptr) {
      const std::string code = configured->ObjectTypeInputCategory(descriptor);
      if (categories->HasCategoryCode(code)) {
        objectType->CurrentInputCategory = code;
        objectType->SystemInputCategory = true;
        continue;
      }
    }
    const std::string code = RegReadString({}, kInputCategoriesSection, descriptor, {});
    if (categories->HasCategoryCode(code)) objectType->CurrentInputCategory = code;
  }
}

}  // namespace varnik
