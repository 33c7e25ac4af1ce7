// Choices the measurement description offers to layouts, charts, reports and editors: flat lists
// of data types by investigation type, parameter trees, the languages of its children and the
// time-ruler reset.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Put as decimal text and a tab before a list line when images are requested, as in "111\tName".
constexpr std::int32_t kImageDataType = 111;
constexpr std::int32_t kImageInvestigationType = 98;

// Texts in sorted order, a repeated text kept once with the first object that gave it.
template <class T>
class TSortedUniqueTexts {
 public:
  TSortedUniqueTexts() {
    FOrder.SetSorted(true);
    FOrder.SetDuplicates(dupIgnore);
  }
  // The text goes into both containers or into neither, which is the invariant ForEach relies on.
  void Add(const std::string& text, T* object) {
    // FOrder alone decides whether two texts are equal. Without this test, a text it treats as a
    // repeat but the map does not would enter the map only.
    if (FOrder.IndexOf(text) >= 0) return;
    FOrder.Add(text);
    FObjects.emplace(text, object);
  }
  // Visits the objects in the order of their texts, not in the order they were added. The at call
  // would throw if a text had no object, which Add rules out.
  template <class F>
  void ForEach(F&& apply) const {
    for (const std::string& text : FOrder) apply(text, FObjects.at(text));
  }

 private:
  TStringList FOrder;
  // The pointers are borrowed; this class never deletes the objects, so they must outlive it.
  std::map<std::string, T*> FObjects;
};

}  // namespace

// Works in three passes: choose the investigation types, collect their data types under their
// display texts, then write out the sorted result. Text and pointer are appended in pairs and
// neither output is cleared, so the caller must pass both empty, and AList unsorted, if an index
// in one is to match the other.
void TGClass_MeasurementDescription::GUI_BuildDataTypesList(const TStringList& AInvTypesList, TStringList& AList,
                                                            std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                                                            TDataTypeListOptions ADataTypeListOptions) const {
  const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  if (invTypes == nullptr) return;
  std::vector<const TGClass_MeasurementInvType*> chosen;
  for (const std::string& descriptor : AInvTypesList) {
    // An empty descriptor stands for all investigation types. An empty AInvTypesList is different:
    // it chooses none and gives no lines. Descriptors that are not found are passed over.
    if (descriptor.empty()) {
      for (std::int32_t i = 0; i < invTypes->Count(); ++i)
        if (const TGClass_MeasurementInvType* invType = invTypes->InvType(i)) chosen.push_back(invType);
    } else if (const TGClass_MeasurementInvType* invType = invTypes->FindInvType(descriptor)) {
      chosen.push_back(invType);
    }
  }
  // The text includes the descriptor, so a data type listed by two chosen investigation types
  // appears once, while two data types with the same display name but different descriptors both
  // appear.
  TSortedUniqueTexts<TGClass_MeasurementDataType> collected;
  // Passed on to FindDataType, so this option affects how listed descriptors are looked up and not
  // which investigation types are chosen.
  const bool complex = ADataTypeListOptions.Contains(datatlopt_ComplexDataTypes);
  for (const TGClass_MeasurementInvType* invType : chosen) {
    const TGClass_StringList* listed = invType->GetDataTypes();
    if (listed == nullptr) continue;
    for (std::int32_t i = 0; i < listed->Count(); ++i) {
      TGClass_MeasurementDataType* dataType = FindDataType(listed->GetString(i), complex);
      // Descriptors without a data type are dropped here together with the data types that must
      // not be offered.
      if (dataType == nullptr || dataType->Option_Hidden() || dataType->Option_VarnikClass()) continue;
      collected.Add(dataType->DisplayNameUIWithDescriptor(), dataType);
    }
  }
  const bool withImage = ADataTypeListOptions.Contains(datatlopt_AddImage);
  collected.ForEach([&](const std::string& text, TGClass_MeasurementDataType* dataType) {
    // The prefix is added after sorting, so the order is the same with and without images: "Pulse"
    // is sorted as "Pulse" and written as "111\tPulse".
    AList.Add(withImage ? std::to_string(kImageDataType) + "\t" + text : text);
    ADataTypes.push_back(dataType);
  });
}

// Wraps the descriptor in a list of one, so an empty descriptor reaches the other overload as an
// empty entry and selects all investigation types, not none.
void TGClass_MeasurementDescription::GUI_BuildDataTypesList(std::string_view AInvTypeDescriptor, TStringList& AList,
                                                            std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                                                            TDataTypeListOptions ADataTypeListOptions) const {
  GUI_BuildDataTypesList(TStringList{std::string(AInvTypeDescriptor)}, AList, ADataTypes, ADataTypeListOptions);
}

// ---- Parameter trees ----

void TGClass_MeasurementDescription::GUI_BuildSelectorParameters(TGClass_VarnikTree& ATree,
                                                                 TGClass_VarnikTreeNode* AParentNode,
                                                                 std::string_view ASelectionObject) const {
  std::vector<TGClass_MeasurementDataType*> dataTypes;
  // Without a selection the data types come from the offered list, so hidden ones are left out and
  // the tree follows the sorted texts. The texts themselves are just a by-product of that call. A
  // selection that is not found leaves dataTypes empty, and the tree stays unchanged.
  if (ASelectionObject.empty()) {
    TStringList lines;
    GUI_BuildDataTypesList(std::string_view(), lines, dataTypes,
                           TDataTypeListOptions{datatlopt_ComplexDataTypes, datatlopt_AddImage});
  } else if (TGClass_MeasurementDataType* dataType = DATATYPE_COMPLEX_FindDataType(ASelectionObject)) {
    dataTypes.push_back(dataType);
  }
  for (TGClass_MeasurementDataType* dataType : dataTypes)
    dataType->BuildParameters(ATree, AParentNode, "", {lbtvo_AddMesswerteHeader});
}

// Builds one node per matching investigation type and hangs the parameters of its data types below
// it. An empty AInvTypeDesc matches all of them. The node is added before the data types are
// looked up, so it appears even when none follow.
void TGClass_MeasurementDescription::GUI_COMPLEX_BuildParameters(TGClass_VarnikTree& ATree,
                                                                 TGClass_VarnikTreeNode* AParentNode,
                                                                 std::string_view AInvTypeDesc, std::string_view APrefix,
                                                                 TLTO_BuildFieldListOptions ABuildFieldListOptions) const {
  const TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
    const TGClass_MeasurementInvType* invType = invTypes->InvType(i);
    if (invType == nullptr || (!AInvTypeDesc.empty() && !SameTextAscii(invType->Descriptor(), AInvTypeDesc))) continue;
    // The node takes a non-const object while this method is const, hence the cast.
    TGClass_VarnikTreeNode* node =
        ATree.AddNameDescriptorNode(AParentNode, invType->GetDisplayNameCLDefault(), invType->Descriptor(),
                                    kImageInvestigationType, const_cast<TGClass_MeasurementDescription*>(this));
    // Of data types sharing a display name only the first is offered.
    TSortedUniqueTexts<TGClass_MeasurementDataType> byName;
    // A missing list is caught in the loop condition and counts as empty. Listed descriptors that
    // have no root data type are skipped.
    const TGClass_StringList* listed = invType->GetDataTypes();
    for (std::int32_t j = 0; listed != nullptr && j < listed->Count(); ++j)
      if (TGClass_MeasurementDataType* dataType = DATATYPE_ROOT_FindDataType(listed->GetString(j)))
        byName.Add(dataType->DisplayNameCLDefault(), dataType);
    byName.ForEach([&](const std::string&, TGClass_MeasurementDataType* dataType) {
      dataType->BuildParameters(ATree, node, APrefix, ABuildFieldListOptions);
    });
  }
}

// Chooses the parameters by the class of the object being edited. The result is true in all cases,
// also for null or a class not handled here, so it does not tell whether anything was added to
// Tree.
bool TGClass_MeasurementDescription::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID,
                                                        TGClass_VarnikTree& Tree, std::string& InfoHint) {
  // Cleared before the null test, so no hint from an earlier call remains on any path.
  InfoHint.clear();
  if (PropVarnik == nullptr) return true;
  if (dynamic_cast<TGClass_CalcFormula*>(PropVarnik) != nullptr) {
    // A formula of a sub data type may refer to every parameter of its complex data type.
    if (auto* owner = PropVarnik->GetParentClass<TGClass_MeasurementDataType>())
      BuildFormulaParameters(*owner->INFO_GetRootDataType(), Tree, nullptr);
  } else if (dynamic_cast<TGClass_Plausibility*>(PropVarnik) != nullptr) {
    // A plausibility starts from the data type that owns it, without climbing to the root. For a
    // sub data type S of complex type C, a formula in S is built from C, but a plausibility in S
    // from S itself.
    if (const auto* owner = PropVarnik->GetParentClass<TGClass_MeasurementDataType>())
      BuildFormulaParameters(*owner, Tree, nullptr);
  } else if (auto* dataType = dynamic_cast<TGClass_MeasurementDataType*>(PropVarnik)) {
    dataType->BuildParameterTree(PropVarnik, PropID, Tree, InfoHint);
  } else if (auto* description = dynamic_cast<TGClass_MeasurementDescription*>(PropVarnik)) {
    // All root data types write into the same tree, one after the other, and share the one
    // InfoHint.
    for (TGClass_MeasurementDataType* root : description->RootDataTypesInOrder())
      root->BuildParameterTree(PropVarnik, PropID, Tree, InfoHint);
  }
  return true;
}

// Widens the choice from one data type to its neighbours: first the investigation types that list
// it, then the data types of those investigation types. If I1 lists D1 and D2, a formula of D1 is
// offered the parameters of both. The investigation types found also select the registration
// tables.
void TGClass_MeasurementDescription::BuildFormulaParameters(const TGClass_MeasurementDataType& ADataType,
                                                            TGClass_VarnikTree& Tree,
                                                            TGClass_VarnikTreeNode* ParentNode) const {
  TStringList invTypeDescriptors;
  GetInvTypes()->INVTYPES_GetDescListForDatTyp(ADataType.Descriptor(), invTypeDescriptors);
  TStringList dataTypeDescriptors;
  GetInvTypes()->INVTYPES_GetDatTypesForInvTypes(invTypeDescriptors, dataTypeDescriptors);
  std::vector<TGClass_MeasurementDataType*> roots;
  for (const std::string& descriptor : dataTypeDescriptors)
    if (TGClass_MeasurementDataType* root = DATATYPE_ROOT_FindDataType(descriptor)) roots.push_back(root);
  // The stable sort keeps descriptors that compare as equal in the order in which the
  // investigation types gave them.
  std::stable_sort(roots.begin(), roots.end(), [](const auto* a, const auto* b) {
    return CompareTextLocale(a->Descriptor(), b->Descriptor()) < 0;
  });
  for (TGClass_MeasurementDataType* root : roots) root->BuildParameters(Tree, nullptr, "", {lbtvo_AppendDatTypeDesc});
  BuildRegistrationTableParameters(invTypeDescriptors, Tree, ParentNode);
}

// The registration tables of the object types that have one of the investigation types, each
// structure once, ordered by table name and structure descriptor.
void TGClass_MeasurementDescription::BuildRegistrationTableParameters(const TStringList& AInvTypeDescriptors,
                                                                      TGClass_VarnikTree& Tree,
                                                                      TGClass_VarnikTreeNode* ParentNode) const {
  // Either object may be absent, and then no registration tables are added; the data type
  // parameters already in the tree stay.
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  const TGClass_ObjectTypes* objectTypes = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
  if (objectTypes == nullptr) return;
  TSortedUniqueTexts<TGClass_TableStructure> structures;
  for (const std::string& invTypeDescriptor : AInvTypeDescriptors) {
    // The table type depends on the investigation type alone, so it is fetched once before the
    // object types are searched.
    const std::int32_t tableType = GetInvTypes()->GetRegTabType(invTypeDescriptor);
    for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
      const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
      if (objectType == nullptr || !definitions->ObjectTypeHasInvType(objectType->Descriptor(), invTypeDescriptor))
        continue;
      if (TGClass_TableStructure* structure = definitions->FindObjectTypeDataStructure(objectType->Descriptor(), tableType)) {
        const TGClass_TableDescription* table = structure->GetDescription();
        // The key puts the table name first to sort by it and adds the structure descriptor to
        // keep tables of the same name apart. "Visits" with structures "A1" and "B2" gives
        // "VisitsA1" and "VisitsB2", while A1 reached through two object types gives the same key
        // and is kept once.
        structures.Add(table->DisplayNameCLDefault() + structure->GetStructureDescriptor(), structure);
      }
    }
  }
  structures.ForEach([&](const std::string&, TGClass_TableStructure* structure) {
    definitions->BuildObjectTypeParameters(Tree, ParentNode, {}, structure->GetStructureDescriptor(), -1, -1,
                                           {lbtvo_addsingletable, lbtvo_AppendTabDesc}, {});
  });
}

// A data type answers with its own language. An investigation type borrows that of the first data
// type it lists: with D3 and D1 listed, D3 decides, so the order of the list matters here.
std::int32_t TGClass_MeasurementDescription::GetChildClassLanguageID(const TG_Varnik* AChild) const {
  if (const auto* dataType = dynamic_cast<const TGClass_MeasurementDataType*>(AChild))
    return DATATYPE_COMPLEX_Language(dataType->Descriptor(), nullptr);
  if (const auto* invType = dynamic_cast<const TGClass_MeasurementInvType*>(AChild)) {
    const TGClass_StringList* listed = invType->GetDataTypes();
    // With no data types listed there is nothing to borrow from, and the base class decides, as
    // for other kinds of children.
    if (listed != nullptr && listed->Count() > 0) return DATATYPE_COMPLEX_Language(listed->GetString(0), nullptr);
  }
  return TG_Varnik::GetChildClassLanguageID(AChild);
}

// Sets both bounds to -1.0 on the data type and on the description together, so neither level
// keeps an old range. Other data types of the description are not touched.
void TGClass_MeasurementDescription::GUI_FullTimeRulerReset(TGClass_MeasurementDataType& ADataType) {
  ADataType.LastUserRulerMinDate = -1.0;
  ADataType.LastUserRulerMaxDate = -1.0;
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
}

}  // namespace varnik
