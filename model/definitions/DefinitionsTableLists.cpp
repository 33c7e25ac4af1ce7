// The table and field lists of the definitions that editors, exports and queries choose from,
// the table list of a query, and the small structure operations used when objects are prepared.
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/model/ViewInterfaces.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/DefinitionsQueries.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataKind = 1;

// Kinds above 255 fall outside every set.
bool KindInSet(const TGClass_TableStructure& structure, const TLTO_TabSet& tabs) {
  const std::int32_t kind = structure.GetDescription()->Tab_Type();
  return kind >= 0 && kind <= 255 && tabs.Contains(static_cast<std::uint8_t>(kind));
}

bool IsListed(const TGClass_TableStructure& structure, const TLTO_TabSet& tabs, TLTO_BuildTableListOptions options) {
  const TGClass_TableDescription* description = structure.GetDescription();
  if (!KindInSet(structure, tabs)) return false;
  if (options.Contains(lbtlo_ExcludeUnvisible) && description->UnVisible()) return false;
  return !options.Contains(lbtlo_OnlyCalculatedTables) || description->IsCalculated();
}

std::string ImageIndexPrefix(const TGClass_TableStructure& structure, TLTO_BuildTableListOptions options) {
  return options.Contains(lbtlo_AddImageIndex) ? std::to_string(structure.GetImageIndex()) + "\t" : std::string();
}

std::string TableEntryText(const TGClass_TableStructure& structure, TLTO_BuildTableListOptions options) {
  const TGClass_TableDescription* description = structure.GetDescription();
  std::string text = ImageIndexPrefix(structure, options);
  if (options.Contains(lbtlo_Descriptor)) return text + description->Tab_Desc();
  const std::string name = options.Contains(lbtlo_LocalizeIPName) ? description->DisplayNameIPLocalized()
                                                                  : description->DisplayNameCLDefault();
  return text + name + " [" + description->Tab_Desc() + "]";
}

void AppendEntry(TStringList& list, std::vector<TG_Varnik*>* objects, std::string text, TG_Varnik* object) {
  list.Add(std::move(text));
  if (objects != nullptr) objects->push_back(object);
}

}  // namespace

void TGClass_ObjectTypeDefinitions::AddTableNames(std::string_view AObjectTypeDescriptor, TStringList& AList,
                                                  const TLTO_TabSet& ATabs, TLTO_BuildTableListOptions AOptions,
                                                  std::vector<TG_Varnik*>* AObjects) const {
  const bool coreOnly = AOptions.Contains(lbtlo_CoreTablesOnly);
  TStructureWalk walk = AObjectTypeDescriptor.empty()
                            ? (coreOnly ? DefinitionsCoreStructures() : DefinitionsDataStructures())
                            : (coreOnly ? ObjectTypeCoreStructures(AObjectTypeDescriptor)
                                        : ObjectTypeDataStructures(AObjectTypeDescriptor));
  for (TGClass_TableStructure* structure : walk) {
    if (!IsListed(*structure, ATabs, AOptions)) continue;
    AppendEntry(AList, AObjects, TableEntryText(*structure, AOptions), structure);
    if (!AOptions.Contains(lbtlo_UGL_AddDescriptionTypes) || !structure->GetDescription()->IsObjectGroundDescription())
      continue;
    const std::string descriptor = structure->GetDescription()->Tab_Desc();
    const IGroundDescriptionConfig* config = GroundDescriptionConfigs().FindUGL(descriptor);
    if (config == nullptr) continue;
    TStringList types;
    config->AddDescriptionTypesNames(types, true);
    for (const std::string& type : types)
      AppendEntry(AList, AObjects, ImageIndexPrefix(*structure, AOptions) + type, structure);
  }
}

std::int32_t TGClass_ObjectTypeDefinitions::CountTables(std::string_view AObjectTypeDescriptor,
                                                        const TLTO_TabSet& ATabs,
                                                        TLTO_BuildTableListOptions AOptions) const {
  TStringList list;
  AddTableNames(AObjectTypeDescriptor, list, ATabs, AOptions);
  return list.Count();
}

std::int32_t TGClass_ObjectTypeDefinitions::CountGeneralDataCoreTables(std::string_view AObjectTypeDescriptor) const {
  return CountTables(AObjectTypeDescriptor, TLTO_TabSet{kGeneralDataKind}, {lbtlo_CoreTablesOnly});
}

void TGClass_ObjectTypeDefinitions::AddQueryObjectTypeTables(std::string_view AObjectTypeDescriptor,
                                                             TStringList& AList, const TLTO_TabSet& ATabs,
                                                             std::string_view AOneTableSetPrefix,
                                                             std::vector<TG_Varnik*>* AObjects) const {
  AList.Clear();
  if (AObjects != nullptr) AObjects->clear();
  if (!HasObjectType(AObjectTypeDescriptor)) return;
  const std::string prefix = std::string(AOneTableSetPrefix) + "_LOC_";
  auto appendTables = [&](bool mainTables) {
    for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
      if (structure->GetDescription()->IsMainTab() != mainTables) continue;
      if (!KindInSet(*structure, ATabs) || !KindInSet(*structure, QueryTabSet())) continue;
      AppendEntry(AList, AObjects, prefix + structure->GetDescription()->Tab_Desc(), structure);
    }
  };
  appendTables(true);
  AppendEntry(AList, AObjects, prefix + "LOCREG", nullptr);
  appendTables(false);
}

std::string TGClass_ObjectTypeDefinitions::GetTableDisplayName(std::string_view AStructureDescriptor) const {
  const TGClass_TableStructure* structure = nullptr;
  if (SameTextAscii(AStructureDescriptor, "LOCREG") || SameTextAscii(AStructureDescriptor, "FILREG") ||
      SameTextAscii(AStructureDescriptor, "PRBREG") || SameTextAscii(AStructureDescriptor, "VLQLAYER"))
    structure = GetSystemStructure(AStructureDescriptor);
  else
    structure = FindDefinitionsDataStructure(AStructureDescriptor);
  return structure != nullptr ? structure->GetDescription()->DisplayNameCLDefault() : std::string();
}

void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                                                     TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                     std::string_view ATabDescPrefix, std::int32_t AStartField,
                                                     std::int32_t AEndField) const {
  if (const TGClass_TableStructure* structure = FindDefinitionsDataStructure(ATableDescriptor))
    structure->GetFieldDefs()->GetFieldNamesExt(AList, ABuildFieldListOptions, ATabDescPrefix, AStartField, AEndField);
}

void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                                                     TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                     std::int32_t AStartField) const {
  GetFieldNamesExt(ATableDescriptor, AList, ABuildFieldListOptions, "", AStartField, -1);
}

void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                                                     TLTO_BuildFieldListOptions ABuildFieldListOptions) const {
  GetFieldNamesExt(ATableDescriptor, AList, ABuildFieldListOptions, "", -1, -1);
}

void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(std::string_view AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                                                     TStringList& AList,
                                                     TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                     std::int32_t AStartField) const {
  TStringList tables;
  AddTableNames(AObjectTypeDescriptor, tables, ATabs, {});
  if (tables.Empty()) return;
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(dupIgnore);
  for (const std::string& table : tables)
    GetFieldNamesExt(GetLastBracketContent(table, U'[', U']'), names, ABuildFieldListOptions, AStartField);
  AList.AddStrings(names);
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetFieldNamesExt(TVE_CustomListViewHandler* AListViewHandler,
                                                                std::string_view AObjectTypeDescriptor,
                                                                const TLTO_TabSet& ATabs,
                                                                TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                                std::int32_t AStartField) const {
  if (AListViewHandler == nullptr) return;
  WithinUpdate(*AListViewHandler, [&] {
    AListViewHandler->Clear();
    TStringList names;
    GetFieldNamesExt(AObjectTypeDescriptor, ATabs, names, ABuildFieldListOptions, AStartField);
    AListViewHandler->AddDescItems(names, {});
  });
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::FindGeneralDataField(std::string_view AObjectTypeDescriptor,
                                                                      std::string_view AFieldName) const {
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(AObjectTypeDescriptor, kGeneralDataKind))
    if (TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef(AFieldName)) return field;
  return nullptr;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::AddStructure_PrepareForGraphic(
    std::string_view AObjectTypeDescriptor, std::string_view ATableDescriptor, std::string_view ATableDisplayName,
    std::uint16_t ATableType, std::uint16_t ATableLanguage, std::uint32_t ATableOptions) {
  TGClass_TableStructure* structure = AddCoreTableStructure(ATableDescriptor);
  TGClass_TableDescription* description = structure->GetDescription();
  description->DisplayName_LocalizeStrings()->SetupNew(ATableDisplayName);
  description->SetTab_Opt(ATableOptions);
  description->SetTab_Type(ATableType);
  description->SetTab_Language(ATableLanguage);
  structure->GetFieldDefs()->AddIntFieldDef("LOCID", "");
  structure->GetFieldDefs()->AddIntFieldDef("RECID", "");
  if (TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor))
    objectType->AddCoreTableDescriptor(ATableDescriptor);
  return structure;
}

}  // namespace varnik
