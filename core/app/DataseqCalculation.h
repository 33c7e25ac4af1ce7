// The data-sequence calculations of the configuration (a layout file or a formula each) and the
// node data that a named-tree node may carry, with the lists from which parameter trees are built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class IVarnikFieldDef;
class TStringList;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;

// Stored as a byte: the ordinals must not change.
enum TDataseqCalculationType : std::uint8_t { tdsct_layout = 0, tdsct_formula = 1 };

// Item 1 Name (the layout file name of a layout calculation, the formula text of a formula
// calculation), item 2 CalculationType (byte, default tdsct_layout).
class TGClass_DataseqCalculation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // A formula without its "$" and ">DS:" marks; a layout by its file name without extension.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;

  std::string Name() const { return GetPVString(1); }
  void SetName(std::string_view value) { SetPVString(1, value); }
  TDataseqCalculationType CalculationType() const {
    return static_cast<TDataseqCalculationType>(GetPVByte(2));
  }
  void SetCalculationType(TDataseqCalculationType value) { SetPVByte(2, value); }
};

// Members of TGClass_DataseqCalculation.
class TGClass_DataseqCalculations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DataseqCalculation* AddCalculation(std::string_view name, TDataseqCalculationType type);
  // Null outside 0 to Count - 1.
  TGClass_DataseqCalculation* Calculation(std::int32_t index) const;
};

// Items 1 Name, 2 Descriptor, 3 MesUnit (measurement unit), 4 SymbolCAS (chemical symbol or
// CAS number), all texts, and 5 ImageIndex (32-bit integer). The run-time FieldDef is the field
// the entry stands for, referenced, never owned (may be null).
class TGClass_TreeNodeData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // A copy references the same field.
  void AssignRuntime(const TG_Varnik& source) override;
  // Name followed directly by Descriptor.
  TVarValue GetSortValue() const override;

  // One node under parentNode (null: the top level) with Name and Descriptor as its texts and
  // ImageIndex; its data is the FieldDef pointer (IVarnikFieldDef*), its extended data a copy
  // of this entry.
  TGClass_VarnikTreeNode* AddToTree(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode) const;

  IVarnikFieldDef* FieldDef() const { return FFieldDef; }
  void SetFieldDef(IVarnikFieldDef* value) { FFieldDef = value; }

  std::string Name() const { return GetPVString(1); }
  void SetName(std::string_view value) { SetPVString(1, value); }
  std::string Descriptor() const { return GetPVString(2); }
  void SetDescriptor(std::string_view value) { SetPVString(2, value); }
  std::string MesUnit() const { return GetPVString(3); }
  void SetMesUnit(std::string_view value) { SetPVString(3, value); }
  std::string SymbolCAS() const { return GetPVString(4); }
  void SetSymbolCAS(std::string_view value) { SetPVString(4, value); }
  std::int32_t ImageIndex() const { return GetPVInt32(5); }
  void SetImageIndex(std::int32_t value) { SetPVInt32(5, value); }

 private:
  IVarnikFieldDef* FFieldDef = nullptr;
};

// The host's image of a field entry in a parameter tree.
inline constexpr std::int32_t kParameterTreeItemImage = 110;

// Class ID 1143: members of TGClass_TreeNodeData. Callers make a list, fill it, sort it when
// they want (SortUp) and add it to a tree.
class TGClass_TreeNodeDatas : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Items 1, 2, 3 and 5 set; the CAS number (item 4) stays empty.
  TGClass_TreeNodeData& AddFieldItem(std::string_view AName, std::string_view ADescriptor, std::string_view AMesUnit,
                                     std::int32_t AImageIndex, IVarnikFieldDef* AFieldDef);
  // One entry per line "Name [Descriptor]": the name before the last "[" (without one, before
  // the last tab, else the whole line), right-trimmed; the descriptor in the last brackets.
  void AddNameDescList(const TStringList& AList, std::int32_t AImageIndex);
  // Every entry in collection order.
  void AddToTree(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode) const;

  std::int32_t EntryCount() const { return Count(); }
  // Null outside 0 to Count - 1.
  TGClass_TreeNodeData* Entry(std::int32_t index) const;
};

}  // namespace varnik
