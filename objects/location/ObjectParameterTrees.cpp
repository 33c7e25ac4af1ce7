// The lists and parameter trees from which a layout's editors pick a data sequence, a sample
// or layer field, a dynamic measurement table or a pumping-test table. The descriptors put into
// the items (">DS:", ">DYM:", value-table and structure descriptors) are what drawings resolve.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "catalogues/measurements/InvestigationTypes.h"
#include "core/app/DataseqCalculation.h"
#include "core/model/ClassIds.h"
#include "core/model/NamedTree.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kSampleKind = 9;
constexpr std::int32_t kValuesKind = 11;
constexpr std::int32_t kDynamicDataKind = 37;
constexpr std::int32_t kFirstParameterField = 2;
constexpr std::string_view kSequencePrefix = ">DS:";
constexpr std::string_view kDynamicPrefix = ">DYM:";
constexpr std::string_view kSequenceListImage = "9";
constexpr std::string_view kDynamicTableImage = "71";
constexpr std::int32_t kDynamicTableNodeImage = 71;
constexpr std::string_view kPumpingTestImage = "44";
// The table list of a list view: hidden tables left out, image indexes, UI-language names.
constexpr std::uint32_t kTableListWithImages = 19;

TGClass_VarnikTreeNode* AddStructureNode(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parent,
                                         const TGClass_TableStructure& structure) {
  const TGClass_TableDescription* description = structure.GetDescription();
  return tree.AddNameDescriptorNode(parent, description != nullptr ? description->DisplayNameCLDefault() : std::string(),
                                    structure.GetStructureDescriptor(), structure.GetImageIndex(), nullptr);
}

// Nothing for a missing structure.
void AddStructureFieldNames(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parent,
                            const TGClass_TableStructure* structure, TLTO_BuildFieldListOptions options,
                            std::string_view prefix) {
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return;
  TGClass_VarnikTreeNode* node = AddStructureNode(tree, parent, *structure);
  structure->GetFieldDefs()->AddFieldNamesToTree(tree, node, options, prefix);
}

// The structure's fields from position 2 on, sorted, under a node of their own.
void AddParameterFields(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parent,
                        const TGClass_TableStructure& structure, std::string_view prefix,
                        TLTO_BuildFieldListOptions options) {
  TGClass_VarnikTreeNode* node = AddStructureNode(tree, parent, structure);
  const TGClass_FieldDefs* fields = structure.GetFieldDefs();
  if (fields == nullptr) return;
  auto entries = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  fields->GetFieldNamesExt(*entries, options, prefix, kFirstParameterField, -1, kParameterTreeItemImage);
  entries->SortUp(true);
  entries->AddToTree(tree, node);
}

// The registered sequences as name and value-table descriptor, sorted by name.
std::vector<std::pair<std::string, std::string>> SequencesByName(const TGClass_VarnikObject& object) {
  TStringList lines;
  object.DATASEQ_AddNames(lines, true, false, false, sndlt_all);
  std::vector<std::pair<std::string, std::string>> sequences;
  for (const std::string& line : lines) {
    const std::size_t tab = line.rfind('\t');
    const std::string name = tab == std::string::npos ? line : line.substr(0, tab);
    sequences.emplace_back(name, GetLastBracketContent(line, U'[', U']'));
  }
  std::stable_sort(sequences.begin(), sequences.end(),
                   [](const auto& a, const auto& b) { return CompareTextAscii(a.first, b.first) < 0; });
  return sequences;
}

const TGClass_Tables* DynamicTables(const TGClass_VarnikObject& object) {
  const auto* data = dynamic_cast<const TGClass_DynamicMeasurementData*>(
      object.TABLES_FindTableClassData(kDynamicDataKind, kDynamicMeasurementDataClassID));
  return data != nullptr ? data->GetDynTables() : nullptr;
}

std::string DisplayNameOf(const TGClass_Table& table) {
  const TGClass_TableStructure* structure = table.GetTableStructure();
  const TGClass_TableDescription* description = structure != nullptr ? structure->GetDescription() : nullptr;
  return description != nullptr ? description->DisplayNameCLDefault() : std::string();
}

}  // namespace

void TGClass_VarnikObject::DATASEQ_AddTableNamesLV(TStringList& List) const {
  for (const auto& [name, descriptor] : SequencesByName(*this))
    List.Add(std::string(kSequenceListImage) + "\t" + AppendInBrackets(name, std::string(kSequencePrefix) + name));
}

void TGClass_VarnikObject::TABLES_AddTableNamesImages(TStringList& AList, const TLTO_TabSet& ATabs) const {
  if (const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions())
    definitions->AddTableNames(ObjectDescriptor(), AList, ATabs,
                               TLTO_BuildTableListOptions::FromUInt(kTableListWithImages));
}

void TGClass_VarnikObject::TABLES_AddFieldNames(std::string_view TableDescriptor, TGClass_VarnikTree& Tree,
                                                TGClass_VarnikTreeNode* ParentNode,
                                                TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                std::string_view Prefix) const {
  AddStructureFieldNames(Tree, ParentNode, TABLES_FindDataStructure(TableDescriptor), BuildFieldListOptions, Prefix);
}

void TGClass_VarnikObject::TABLES_AddFieldNames(std::int32_t TableType, TGClass_VarnikTree& Tree,
                                                TGClass_VarnikTreeNode* ParentNode,
                                                TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                std::string_view Prefix) const {
  AddStructureFieldNames(Tree, ParentNode, TABLES_FindDataStructure(TableType, false), BuildFieldListOptions, Prefix);
}

void TGClass_VarnikObject::DATASEQ_BuildParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                                                   TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                   std::string_view AUnitSystem) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(kValuesKind, false);
  if (structure == nullptr) return;
  TGClass_VarnikTreeNode* node = AddStructureNode(ATree, AParentNode, *structure);

  auto fixed = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  if (ABuildFieldListOptions.Contains(lbtvo_AddAuto))
    fixed->AddFieldItem("(" + GetResourceText(kMsgAutomatic) + ") " + DATASEQ_GetFirstName(), {}, {},
                        kParameterTreeItemImage, nullptr);
  if (ABuildFieldListOptions.Contains(lbtvo_AddKein))
    fixed->AddFieldItem(GetResourceText(kMsgNoneChoice), {}, {}, kParameterTreeItemImage, nullptr);
  if (ABuildFieldListOptions.Contains(lbtvo_SndAddDepth) && structure->GetFieldDefs() != nullptr)
    if (TGClass_FieldDef* depth = structure->GetFieldDefs()->FindDepthField())
      fixed->AddFieldItem(depth->Field_Long(), std::string(kSequencePrefix) + depth->Field_Name(), depth->Field_Unit(),
                          kParameterTreeItemImage, depth);
  fixed->AddToTree(ATree, node);

  auto sequences = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  const bool forXY = ABuildFieldListOptions.Contains(lbtvo_SndForXY);
  for (const auto& [name, valueTable] : SequencesByName(*this))
    sequences->AddFieldItem(name, forXY ? std::string(kSequencePrefix) + name : valueTable,
                            DATASEQ_GetSystemValueFieldUnit(valueTable, AUnitSystem), kParameterTreeItemImage,
                            nullptr);
  sequences->SortUp(true);
  sequences->AddToTree(ATree, node);
}

void TGClass_VarnikObject::DATASEQ_BuildSampleParameters(TGClass_VarnikTree& ATree,
                                                         TGClass_VarnikTreeNode* AParentNode,
                                                         std::string& APrbInvTypeDesc) const {
  APrbInvTypeDesc.clear();
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(kSampleKind, false);
  if (structure == nullptr) return;
  if (const TGClass_TableDescription* description = structure->GetDescription())
    APrbInvTypeDesc = description->GetInvTypeDesc();
  AddParameterFields(ATree, AParentNode, *structure, "-> ", {lbtvo_PrefixDelCharNone});
}

void TGClass_VarnikObject::DATASEQ_BuildLayerParameters(TGClass_VarnikTree& ATree,
                                                        TGClass_VarnikTreeNode* AParentNode) const {
  TStringList layerTables;
  LAYERS_AddTableNames(layerTables, false);
  for (const std::string& entry : layerTables) {
    const std::string descriptor = GetLastBracketContent(entry, U'[', U']');
    if (const TGClass_TableStructure* structure = TABLES_FindDataStructure(descriptor))
      AddParameterFields(ATree, AParentNode, *structure, "-|  " + descriptor, {lbtvo_PrefixDelCharDD});
  }
}

TGClass_Table* TGClass_VarnikObject::DYNMESDATA_FindTable(std::string_view DataTableDesc) const {
  const TGClass_Tables* tables = DynamicTables(*this);
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i) {
    TGClass_Table* table = tables->Table(i);
    if (table != nullptr && SameTextAscii(std::string(kDynamicPrefix) + table->TableDescriptor(), DataTableDesc))
      return table;
  }
  return nullptr;
}

void TGClass_VarnikObject::DYNMESDATA_AddTableNames(TStringList& List) const {
  const TGClass_Tables* tables = DynamicTables(*this);
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i)
    if (const TGClass_Table* table = tables->Table(i))
      List.Add(std::string(kDynamicTableImage) + "\t" +
               AppendInBrackets(DisplayNameOf(*table), std::string(kDynamicPrefix) + table->TableDescriptor()));
}

void TGClass_VarnikObject::DYNMESDATA_BuildParameters(TGClass_VarnikTree& Tree, TGClass_VarnikTreeNode* ParentNode,
                                                      TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                      std::string_view DataTableDesc) const {
  const TGClass_Tables* tables = DynamicTables(*this);
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i) {
    const TGClass_Table* table = tables->Table(i);
    if (table == nullptr) continue;
    const std::string structureDesc = table->StructureDescriptor();
    const std::string addressed = std::string(kDynamicPrefix) + structureDesc;
    if (!DataTableDesc.empty() && !SameTextAscii(addressed, DataTableDesc)) continue;
    TGClass_VarnikTreeNode* node =
        Tree.AddNameDescriptorNode(ParentNode, DisplayNameOf(*table), structureDesc, kDynamicTableNodeImage, nullptr);
    if (const TGClass_FieldDefs* fields = table->GetFieldDefs())
      fields->AddFieldNamesToTree(Tree, node, BuildFieldListOptions,
                                  BuildFieldListOptions.Contains(lbtvo_DynForXY) ? addressed : std::string());
  }
}

void TGClass_VarnikObject::HNM_AddTableNames(TStringList& List) const {
  const TGClass_Tables* tables = CategoryTables(CatT_Pumpingtest);
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i) {
    const TGClass_Table* table = tables->Table(i);
    const TGClass_TableStructure* structure = table != nullptr ? table->GetTableStructure() : nullptr;
    if (structure != nullptr && structure->GetDescription() != nullptr)
      List.Add(structure->GetDescription()->DisplayNameDesc());
  }
}

void TGClass_VarnikObject::HNM_AddTableNamesLV(TStringList& List) const {
  TStringList sorted;
  sorted.SetSorted(true);
  HNM_AddTableNames(sorted);
  for (const std::string& name : sorted) List.Add(std::string(kPumpingTestImage) + "\t" + name);
}

}  // namespace varnik
