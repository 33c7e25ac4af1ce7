// The data-sequence calculations and the tree node data.
#include "core/app/DataseqCalculation.h"

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/model/TableInterfaces.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/StringBuild.h"
#include "core/util/FileFunctions.h"

namespace varnik {

// ---- TGClass_DataseqCalculation ----

VARNIK_CLASS_DEFINE(TGClass_DataseqCalculation, TG_Varnik, "TGClass_DataseqCalculation")

void TGClass_DataseqCalculation::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  // The default is written only when InitProperty reports true; setting it unconditionally would
  // overwrite a type the item already holds.
  if (InitProperty<TG_PropertyByte>(2)) SetCalculationType(tdsct_layout);
}

std::string TGClass_DataseqCalculation::GetUserClassName() const {
  // The "$" marks go first and ">DS:" second, so a mark split by "$" is removed too: "$A>DS:B$"
  // and "$A>$DS:B$" both give "AB".
  if (CalculationType() == tdsct_formula) return ReplaceAll(ReplaceAll(Name(), "$", ""), ">DS:", "");
  return ExtractFileNameNoExt(Name());
}

std::int32_t TGClass_DataseqCalculation::GetImageIndex() const {
  // A type byte other than tdsct_formula gets the layout image, in line with GetUserClassName,
  // which treats it as a file name.
  return CalculationType() == tdsct_formula ? 46 : 123;
}

// ---- TGClass_DataseqCalculations ----

VARNIK_CLASS_DEFINE(TGClass_DataseqCalculations, TG_Varnik, "TGClass_DataseqCalculations")

void TGClass_DataseqCalculations::InitProperties() {
  LoadClassCollection(TGClass_DataseqCalculation::StaticVarnikClass());
}

void TGClass_DataseqCalculations::GetCollectionClassInfo(TCollectionOptions& options) const {
  // Sets the member class alone, without the base call that TGClass_TreeNodeDatas makes; the other
  // options stay as the caller passed them.
  options.CollectionClass = &TGClass_DataseqCalculation::StaticVarnikClass();
}

TGClass_DataseqCalculation* TGClass_DataseqCalculations::AddCalculation(std::string_view name,
                                                                        TDataseqCalculationType type) {
  // Names are not compared with those already there, so adding the same name twice gives two
  // members.
  auto* calculation = static_cast<TGClass_DataseqCalculation*>(
      AddClassToCollection(TGClass_DataseqCalculation::StaticVarnikClass()));
  calculation->SetName(name);
  calculation->SetCalculationType(type);
  return calculation;
}

TGClass_DataseqCalculation* TGClass_DataseqCalculations::Calculation(std::int32_t index) const {
  // The range test must come before At. Null can also come back for an index in range, because the
  // exact class test below turns down a member of a derived class.
  if (index < 0 || index >= Count()) return nullptr;
  TG_Varnik* member = At(index)->AsVarnik();
  return member != nullptr && member->IsExactly(TGClass_DataseqCalculation::StaticVarnikClass())
             ? static_cast<TGClass_DataseqCalculation*>(member)
             : nullptr;
}

// ---- TGClass_TreeNodeData ----

VARNIK_CLASS_DEFINE(TGClass_TreeNodeData, TG_Varnik, "TGClass_TreeNodeData")

void TGClass_TreeNodeData::InitProperties() {
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyInt32>(5);
}

void TGClass_TreeNodeData::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  // A source of another class leaves the present field reference as it was. The pointer alone is
  // copied, so the field must outlive both entries.
  if (const auto* entry = dynamic_cast<const TGClass_TreeNodeData*>(&source)) FFieldDef = entry->FFieldDef;
}

// With no separator between the two texts, "ab" with "c" and "a" with "bc" give the same sort key
// "abc".
TVarValue TGClass_TreeNodeData::GetSortValue() const { return TVarValue(Name() + Descriptor()); }

TGClass_VarnikTreeNode* TGClass_TreeNodeData::AddToTree(TGClass_VarnikTree& ATree,
                                                        TGClass_VarnikTreeNode* AParentNode) const {
  // The node keeps the raw field pointer, so the field must live as long as the node's data is
  // used. This entry may go earlier, since the tree holds its own copy.
  return ATree.AddNameDescriptorNodeExt(AParentNode, Name(), Descriptor(), ImageIndex(), FFieldDef, this);
}

// ---- TGClass_TreeNodeDatas ----

VARNIK_CLASS_DEFINE(TGClass_TreeNodeDatas, TG_Varnik, "TGClass_TreeNodeDatas")

void TGClass_TreeNodeDatas::InitProperties() { LoadClassCollection(TGClass_TreeNodeData::StaticVarnikClass()); }

void TGClass_TreeNodeDatas::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base call comes first so that it cannot overwrite the values set below.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_TreeNodeData::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.MinItemCount = 0;
}

TGClass_TreeNodeData& TGClass_TreeNodeDatas::AddFieldItem(std::string_view AName, std::string_view ADescriptor,
                                                          std::string_view AMesUnit, std::int32_t AImageIndex,
                                                          IVarnikFieldDef* AFieldDef) {
  auto& entry = static_cast<TGClass_TreeNodeData&>(*AddClassToCollection(TGClass_TreeNodeData::StaticVarnikClass()));
  entry.SetName(AName);
  entry.SetDescriptor(ADescriptor);
  entry.SetMesUnit(AMesUnit);
  entry.SetImageIndex(AImageIndex);
  entry.SetFieldDef(AFieldDef);
  return entry;
}

// Appends to the entries already present; the list is not cleared first. The line "Depth [m]
// [DEPTH]" gives the name "Depth [m]" and the descriptor "DEPTH", because the last bracket counts.
// The entries have no field, so their tree nodes later carry null as data.
void TGClass_TreeNodeDatas::AddNameDescList(const TStringList& AList, std::int32_t AImageIndex) {
  for (std::int32_t i = 0; i < AList.Count(); ++i) {
    const std::string& line = AList[i];
    AddFieldItem(GetTextBeforeCharOrTab(line, U'[', false), GetLastBracketContent(line, U'[', U']'), {},
                 AImageIndex, nullptr);
  }
}

void TGClass_TreeNodeDatas::AddToTree(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode) const {
  // The entries become siblings under the same parent, because the node returned by the entry's
  // AddToTree is not used as the next parent.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_TreeNodeData* entry = Entry(i)) entry->AddToTree(ATree, AParentNode);
}

TGClass_TreeNodeData* TGClass_TreeNodeDatas::Entry(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_TreeNodeData>(*this, index);
}

}  // namespace varnik
