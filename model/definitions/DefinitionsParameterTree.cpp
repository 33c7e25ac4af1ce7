// The parameter tree of an object type that graphics, reports and charts choose their values
// from. Node descriptors are the macros the chosen values are later addressed by, so they are
// part of stored graphic and report definitions: texts and descriptors must not drift.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/app/DataseqCalculation.h"
#include "core/model/NamedTree.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Table kinds: GeneralDataTables compares the first with a table's type, and
// BuildInvTypeParameters chooses its branches by all three.
constexpr std::int32_t kGeneralDataKind = 1;
constexpr std::int32_t kFilterDataKind = 8;
constexpr std::int32_t kSedimentSampleKind = 9;
// Field index at which the offered parameters start, so fields 0 and 1 of a table do not appear in
// the tree.
constexpr std::int32_t kFirstParameterField = 2;
constexpr std::int32_t kSummaryNodeImage = 34;
constexpr std::int32_t kCalculatedParametersImage = 46;
// Descriptor of the summary node and, when prefixes are wanted, the prefix of the fields below it.
// It replaces the descriptor of the table a field really comes from, so all general-data tables
// share one prefix there. Stored reports contain it, so it must keep its spelling.
constexpr std::string_view kSummaryDescriptor = "LOCREGHD";
// Belongs to the displayed text only; the macro of such an entry is passed separately and does not
// contain it.
constexpr std::string_view kBegOffsetPrefix = "-}   ";

// Compares without regard to ASCII case, so "gtsample" counts as a sample table too. Only these
// tables receive the ground-description entries in AddBegOffsetItems.
bool IsSampleTable(std::string_view descriptor) {
  for (std::string_view sample : {"G1SAMPLE", "GTSAMPLE", "UGSAMPLE"})
    if (SameTextAscii(descriptor, sample)) return true;
  return false;
}

// Sheet counters, the print date and the clock are page macros, not values of an object.
bool IsPageVariable(std::string_view descriptor) {
  for (std::string_view page : {"AKTBLATT", "MAXBLATT", "PRNBLATT", "DATUM", "UHRZEIT"})
    if (SameTextAscii(descriptor, page)) return true;
  return false;
}

// Decides in layer-query mode whether a variable is offered, by the number held in its value text.
// A value of "15" is taken and "3" is not; a text that yields 0 is left out as well, since 0 is
// not among the cases.
bool IsLayerQueryVariableValue(std::int32_t value) {
  switch (value) {
    case 2: case 15: case 16: case 17: case 18: case 36: case 37: case 38:
      return true;
    default:
      return false;
  }
}

// The sorting fixes the order of the calculated parameters in the tree, and ignoring duplicates
// lets AddCalculatedParameters recognise a repeated name by the unchanged count.
TStringList SortedUniqueList() {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupIgnore);
  return list;
}

// The general-data tables of step 2: the object type's core structures of kind 1, or, for all
// object types, each data structure of kind 1 of the definitions once.
std::vector<TGClass_TableStructure*> GeneralDataTables(const TGClass_ObjectTypeDefinitions& definitions,
                                                              std::string_view AObjectTypeDescriptor) {
  std::vector<TGClass_TableStructure*> tables;
  if (!AObjectTypeDescriptor.empty()) {
    for (TGClass_TableStructure* structure : definitions.ObjectTypeCoreStructures(AObjectTypeDescriptor, kGeneralDataKind))
      tables.push_back(structure);
    return tables;
  }
  // The set compares pointers, not descriptors: a structure met again is dropped, and the result
  // keeps the order of the walk.
  std::unordered_set<const TGClass_TableStructure*> seen;
  for (TGClass_TableStructure* structure : definitions.DefinitionsDataStructures())
    if (structure->GetDescription()->Tab_Type() == kGeneralDataKind && seen.insert(structure).second)
      tables.push_back(structure);
  return tables;
}

// Bundles the arguments of one BuildObjectTypeParameters call for the helpers. It holds references
// and string views into the caller's arguments, so it must not outlive that call.
struct TParameterTreeRequest {
  const TGClass_ObjectTypeDefinitions& Definitions;
  TGClass_VarnikTree& Tree;
  TGClass_VarnikTreeNode* ParentNode;
  std::string_view ObjectTypeDescriptor;
  std::int32_t VType1;
  std::int32_t VType2;
  TLTO_BuildFieldListOptions Options;
  std::string_view SpecialPrefix;
};

// An empty object type descriptor stands for all object types. Their variables then go into the
// same list, which the caller creates as unique, so a variable shared by several types appears
// once.
void AddSpecialVariables(const TParameterTreeRequest& request, TStringList& names) {
  if (!request.ObjectTypeDescriptor.empty()) {
    request.Definitions.GetSpecialObjectTypeVarList(request.ObjectTypeDescriptor, request.VType1, request.VType2,
                                                    names);
    return;
  }
  const TGClass_ObjectTypes* objectTypes = request.Definitions.GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
      request.Definitions.GetSpecialObjectTypeVarList(objectType->Descriptor(), request.VType1, request.VType2, names);
}

// Every table gets the offset entry, while the ground-description entries are reserved for sample
// tables. Fixed entries go straight into entries; the translation-style names go into names, which
// the caller has to convert into entries afterwards.
void AddBegOffsetItems(const TParameterTreeRequest& request, const TGClass_TableStructure& structure,
                              TGClass_TreeNodeDatas& entries, TStringList& names) {
  const std::string begOffset = std::string(kBegOffsetPrefix) + GetResourceText(5986);
  entries.AddFieldItem(begOffset, "___:%BEG+OFF", "", kParameterTreeItemImage, nullptr);
  if (IsSampleTable(structure.GetStructureDescriptor())) {
    const std::string ground = std::string(kBegOffsetPrefix) + GetResourceText(5985);
    entries.AddFieldItem(ground, "%GEOLDESC", "", kParameterTreeItemImage, nullptr);
    entries.AddFieldItem(ground + " " + GetResourceText(1149), "%GEOLDESC_FROM", "", kParameterTreeItemImage, nullptr);
    entries.AddFieldItem(ground + " " + GetResourceText(1150), "%GEOLDESC_TO", "", kParameterTreeItemImage, nullptr);
    entries.AddFieldItem(ground + " " + GetResourceText(5984), "%GEOLDESC_GROUNDUNIT", "", kParameterTreeItemImage,
                         nullptr);
  }
  GroundDescriptionConfigs().AddSpecialTranslationStyleFieldNames(
      request.Definitions.GroundDescription_GetObjectStructureDescriptor(), names);
}

// The field items of one table, sorted, under parentNode.
void AddFieldItems(const TParameterTreeRequest& request, const TGClass_TableStructure& structure,
                          TGClass_VarnikTreeNode* parentNode, bool summary, bool forcedPrefix) {
  // Builds the text put in front of each field macro. With the special prefix "P." and the table
  // GTSAMPLE, a table node gets "P.GTSAMPLE" and the summary node "P.LOCREGHD"; without the option
  // and without forcedPrefix it stays "P.".
  std::string prefix(request.SpecialPrefix);
  if (forcedPrefix || request.Options.Contains(lbtvo_AppendTabDesc))
    prefix += summary ? std::string(kSummaryDescriptor) : structure.GetStructureDescriptor();
  auto entries = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  if (const TGClass_FieldDefs* fields = structure.GetFieldDefs())
    fields->GetFieldNamesExt(*entries, request.Options, prefix, kFirstParameterField, -1, kParameterTreeItemImage);
  TStringList names = SortedUniqueList();
  if (request.Options.Contains(lbtvo_AddTableLocvars)) AddSpecialVariables(request, names);
  if (request.Options.Contains(lbtvo_AddBegOffsetField)) AddBegOffsetItems(request, structure, *entries, names);
  // The collected names become entries before the sort, so that fields, variables and fixed
  // entries form one sorted run. Both steps must precede AddToTree, which hands the finished
  // entries to the tree.
  entries->AddNameDescList(names, kParameterTreeItemImage);
  entries->SortUp(true);
  entries->AddToTree(request.Tree, parentNode);
}

// Creates the node of the table first, because its field items need it as their parent. A table
// without a description still gets a node, only with an empty caption.
void AddTableNode(const TParameterTreeRequest& request, const TGClass_TableStructure& structure,
                         bool forcedPrefix) {
  const TGClass_TableDescription* description = structure.GetDescription();
  TGClass_VarnikTreeNode* node = request.Tree.AddNameDescriptorNode(
      request.ParentNode, description != nullptr ? description->DisplayNameCLDefault() : std::string(),
      structure.GetStructureDescriptor(), structure.GetImageIndex(), nullptr);
  AddFieldItems(request, structure, node, false, forcedPrefix);
}

// Works in two passes: the first selects variables and sorts them by their list name, the second
// creates the nodes in that order. An object type without variables adds nothing.
void AddCalculatedParameters(const TParameterTreeRequest& request, TGClass_VarnikTreeNode* node) {
  const TGClass_ObjectTypeVars* vars = request.Definitions.FindObjectTypeVars(request.ObjectTypeDescriptor);
  if (vars == nullptr) return;
  const bool layerQuery = request.Options.Contains(lbtvo_vlqlocvars);
  TStringList names = SortedUniqueList();
  std::unordered_map<std::string, const TGClass_ObjectTypeVar*> byName;
  for (std::int32_t i = 0; i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var == nullptr) continue;
    const std::int32_t type = var->VarType();
    // Layer-query mode goes by the value text alone and ignores both requested types. Otherwise
    // the type must equal one of the two, where -1 switches that one off: with 4 and -1 only
    // variables of type 4 are taken, and with -1 twice none are.
    const bool taken = layerQuery ? IsLayerQueryVariableValue(TextToIntOrZero(var->ObjectTypeVarValue()))
                                  : (request.VType1 != -1 && type == request.VType1) ||
                                        (request.VType2 != -1 && type == request.VType2);
    if (!taken) continue;
    const std::string name = var->ParameterListName();
    const int before = names.Count();
    names.Add(name);
    // The list ignores a second variable of the same name: the first one stays.
    if (names.Count() > before) byName.emplace(name, var);
  }
  // Iterates the sorted list instead of the map, because an unordered map has no dependable order
  // and the nodes would change places.
  for (const std::string& name : names) {
    const auto found = byName.find(name);
    if (found == byName.end() || IsPageVariable(found->second->Descriptor())) continue;
    // The percent sign makes the descriptor a macro: a variable "ABC" is addressed as "%ABC". The
    // caption is the localized name, while the order follows the list name, so the two need not
    // agree alphabetically.
    request.Tree.AddNameDescriptorNode(node, found->second->DisplayNameUILocalized(), "%" + found->second->Descriptor(),
                                       kParameterTreeItemImage, nullptr);
  }
}

}  // namespace

// Each of the four sections depends on its own option, and they are added in a fixed order: single
// table, general-data tables with the project manager, summary, calculated parameters. Several
// options may be combined in one call; with none of them the tree stays as it is.
void TGClass_ObjectTypeDefinitions::BuildObjectTypeParameters(TGClass_VarnikTree& ATree,
                                                              TGClass_VarnikTreeNode* AParentNode,
                                                              std::string_view AObjectTypeDescriptor,
                                                              std::string_view ATabDesc, std::int32_t AVType1,
                                                              std::int32_t AVType2,
                                                              TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                              std::string_view ASpecialPrefix) const {
  const TParameterTreeRequest request{*this,   ATree,   AParentNode,           AObjectTypeDescriptor,
                                      AVType1, AVType2, ABuildFieldListOptions, ASpecialPrefix};
  // The option alone is not enough, a table descriptor is needed too. A descriptor that leads to
  // no structure adds no node.
  if (ABuildFieldListOptions.Contains(lbtvo_addsingletable) && !ATabDesc.empty()) {
    // Without an object type the definitions' own structure of that descriptor is meant.
    const TGClass_TableStructure* structure = AObjectTypeDescriptor.empty()
                                                  ? FindDefinitionsDataStructure(ATabDesc)
                                                  : FindObjectTypeDataStructure(AObjectTypeDescriptor, ATabDesc);
    if (structure != nullptr) AddTableNode(request, *structure, false);
  }
  if (ABuildFieldListOptions.Contains(lbtvo_addallheadtables)) {
    for (const TGClass_TableStructure* structure : GeneralDataTables(*this, AObjectTypeDescriptor))
      AddTableNode(request, *structure, false);
    // The project manager's fields carry their table prefix even without lbtvo_AppendTabDesc,
    // which is what the true passed below forces. If the system has no such structure, the node is
    // left out.
    if (const TGClass_TableStructure* projectManager =
            GetSystemStructure(HasOSTRAEProjectManager() ? "PRJMGR_OstraE" : "PRJMGR"))
      AddTableNode(request, *projectManager, true);
  }
  if (ABuildFieldListOptions.Contains(lbtvo_addsummaryheadtable)) {
    TGClass_VarnikTreeNode* summary =
        ATree.AddNameDescriptorNode(AParentNode, GetResourceText(3318), kSummaryDescriptor, kSummaryNodeImage, nullptr);
    // All general-data tables are placed under the one summary node. Each call sorts only the
    // items of its own table, so the order holds within a table and not across the whole node.
    for (const TGClass_TableStructure* structure : GeneralDataTables(*this, AObjectTypeDescriptor))
      AddFieldItems(request, *structure, summary, true, false);
  }
  if (ABuildFieldListOptions.Contains(lbtvo_locvars)) {
    // The node is created before the variables are looked up, so it appears even when the object
    // type has none to show.
    TGClass_VarnikTreeNode* calculated =
        ATree.AddNameDescriptorNode(AParentNode, GetResourceText(3308), "CALCPARS", kCalculatedParametersImage, nullptr);
    AddCalculatedParameters(request, calculated);
  }
}

// Returns the investigation type of the object type's table of the given kind, or an empty text if
// there is no such table. The tree is filled as a side effect, and only when lbtvo_AddInvTables is
// set.
std::string TGClass_ObjectTypeDefinitions::BuildInvTypeParameters(TGClass_VarnikTree& ATree,
                                                                  std::string_view AObjectTypeDesc,
                                                                  std::int32_t AActINVType,
                                                                  TLTO_BuildFieldListOptions ABuildFieldListOptions) const {
  const TGClass_TableStructure* structure = FindObjectTypeDataStructure(AObjectTypeDesc, AActINVType);
  if (structure == nullptr) return {};
  const std::string investigationType = structure->GetDescription()->Tab_InvestigationType();
  if (!ABuildFieldListOptions.Contains(lbtvo_AddInvTables)) return investigationType;
  if (AActINVType == kGeneralDataKind) {
    // Two calls keep the macros apart: the fields under the table nodes stay without a table
    // prefix, while those under the summary node get theirs through lbtvo_AppendTabDesc. Joined
    // into one call, the option would put prefixes on the table nodes as well and change their
    // macros.
    BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, {}, -1, -1, {lbtvo_addallheadtables}, {});
    BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, {}, -1, -1,
                              {lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc}, {});
    return investigationType;
  }
  // For kinds other than general data, filter data and samples the caller gets just the
  // investigation type and an unchanged tree.
  if (AActINVType != kFilterDataKind && AActINVType != kSedimentSampleKind) return investigationType;
  TLTO_BuildFieldListOptions options{lbtvo_addsingletable};
  if (ABuildFieldListOptions.Contains(lbtvo_AddTableLocvars)) options.Include(lbtvo_AddTableLocvars);
  if (AActINVType == kSedimentSampleKind) options.Include(lbtvo_AddBegOffsetField);
  // The variable type, 4 for samples and 12 for filter data, matters only if lbtvo_AddTableLocvars
  // was passed on, because only then does AddFieldItems ask for special variables.
  BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, structure->GetStructureDescriptor(),
                            AActINVType == kSedimentSampleKind ? 4 : 12, -1, options, {});
  // Here one call is enough, since table nodes and summary both carry prefixes. That keeps the
  // general-data fields distinct from those of the single table added above, whose macros have no
  // prefix.
  if (ABuildFieldListOptions.Contains(lbtvo_AddHeadTablesForPRBAndFil))
    BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, {}, -1, -1,
                              {lbtvo_addallheadtables, lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc}, {});
  return investigationType;
}

}  // namespace varnik
