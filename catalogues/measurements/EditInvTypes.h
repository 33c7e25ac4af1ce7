// The investigation types the measurement editor offers for a node of the object manager, each
// with its measuring-point register kind and an optional sample type, the editor's choice list,
// and what a node tells the data editor (its types and whether its measurements are read-only).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Database;
class TStringList;

// Class ID 1088. Items 1 InvTypeDesc, 2 InvTypeName, 3 InvTypeRegType (TMesPointRegType),
// 4 SampleTypeName, 5 SampleTypeNumber (0: none). No item has a default.
class TGClass_MESEditInvType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvTypeDescIdent = 1, InvTypeNameIdent, InvTypeRegTypeIdent, SampleTypeNameIdent, SampleTypeNumberIdent };

  std::string InvTypeDesc() const { return GetPVString(InvTypeDescIdent); }
  void SetInvTypeDesc(std::string_view value) { SetPVString(InvTypeDescIdent, value); }
  std::string InvTypeName() const { return GetPVString(InvTypeNameIdent); }
  void SetInvTypeName(std::string_view value) { SetPVString(InvTypeNameIdent, value); }
  TMesPointRegType InvTypeRegType() const;
  void SetInvTypeRegType(TMesPointRegType value);
  std::string SampleTypeName() const { return GetPVString(SampleTypeNameIdent); }
  void SetSampleTypeName(std::string_view value) { SetPVString(SampleTypeNameIdent, value); }
  std::int32_t SampleTypeNumber() const { return GetPVInt32(SampleTypeNumberIdent); }
  void SetSampleTypeNumber(std::int32_t value) { SetPVInt32(SampleTypeNumberIdent, value); }

  void InitProperties() override;
};

// Class ID 1089.
class TGClass_MESEditInvTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MESEditInvType* InvType(std::int32_t index) const;
  TGClass_MESEditInvType* AddInvType(std::string_view descriptor, std::string_view name, TMesPointRegType regType);

  // List (cleared) gets one entry per item, "name" or "name : sample type"; items[i] is the
  // item of entry i. The answer is the entry to pre-select: the user's last investigation and
  // sample type ("ChildWindows\" section "MesEdit" of the per-user settings), else 0; -1 when
  // the collection is empty.
  std::int32_t BuildList(TStringList& List, std::vector<TGClass_MESEditInvType*>* items = nullptr) const;
  // The first item of that register kind or descriptor (exact comparison); null when none.
  TGClass_MESEditInvType* FindINVType(TMesPointRegType MesPointRegType) const;
  TGClass_MESEditInvType* FindINVType(std::string_view InvTypeDescriptor) const;
  std::string FindINVTypeDesc(TMesPointRegType MesPointRegType) const;
  bool HasInvType(std::string_view AInvTypeDescriptor) const { return FindINVType(AInvTypeDescriptor) != nullptr; }

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 1090. Items 1 NodeInvTypes (child 1089), 2 NodeReadOnly, 3 ObjectTypeDesc.
class TGClass_DataEditNodeInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NodeInvTypesIdent = 1, NodeReadOnlyIdent, ObjectTypeDescIdent };

  TGClass_MESEditInvTypes* NodeInvTypes() const;
  bool NodeReadOnly() const { return GetPVBoolean(NodeReadOnlyIdent); }
  void SetNodeReadOnly(bool value) { SetPVBoolean(NodeReadOnlyIdent, value); }
  std::string ObjectTypeDesc() const { return GetPVString(ObjectTypeDescIdent); }
  void SetObjectTypeDesc(std::string_view value) { SetPVString(ObjectTypeDescIdent, value); }

  void InitProperties() override;
};

// Appends to MESEditInvTypes the investigation types of the object type that the database's
// measurement description names, sorted by descriptor; a samples register adds one more entry
// per sample type 1-20 that the dictionary of the sample table's first primary sign names.
void MEASUREMENTS_GetInvTypes(TGClass_Database& ADatabase, std::string_view ObjectTypeDescriptor,
                              TGClass_MESEditInvTypes& MESEditInvTypes);

}  // namespace varnik
