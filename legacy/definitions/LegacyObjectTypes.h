// The older object type definitions ("LTPDEF.SYS", TLTO_LTP) and input-mask registration
// ("MSKREG.SYS", TLTO_MaskReg) with their object types, table structures and mask lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/masks/LegacyInputMaskRegistration.h"
#include "core/text/StringList.h"
#include "legacy/definitions/LegacyTableFields.h"
#include "model/definitions/LegacyDefinitions.h"

namespace varnik {

inline constexpr const char* kLegacyDefinitionsIdentifier = "Varnik20-LTPDEF";
inline constexpr const char* kLegacyMaskRegistrationIdentifier = "Varnik20-MSKREG";

// A descriptor with a display name and option bits (code 2073): a registered mask.
class TLTO_GenericDes : public TSObject {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t LT_Options = 0;
  void Load(TSReader& reader) override;
};

// A variable of an object type (code 2084).
class TLTO_LocTypeVar : public TSObject {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t VarOptions = 0;
  std::string VarValue;
  void Load(TSReader& reader) override;
};

// An object type (code 2076).
class TLTO_LocType : public TSObject {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t LTypeOptions = 0;
  TStringList LocTables;             // descriptors of its core tables
  std::unique_ptr<TSObject> LocVars;  // collection of TLTO_LocTypeVar
  void Load(TSReader& reader) override;
  TLegacyObjectType ObjectType() const;
};

// A table structure (code 2080).
class TLTO_LocStrs : public TSObject {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t LocStrOptions = 0;
  std::int32_t LocStrTyp = 0;
  std::uint8_t LocStrTrc = 0;  // language number of the table's texts
  std::string LocStrInv;       // investigation type
  std::unique_ptr<TSObject> LocStrDes;  // TLTO_StrEntrys
  void Load(TSReader& reader) override;
  bool IsMainTab() const { return (LocStrOptions & 1) != 0; }
  TLegacyTableStructure TableStructure() const;
};

// The object type definitions (code 2081, top-level).
class TLTO_LTP : public TSObject, public ILegacyObjectTypeDefinitions {
 public:
  std::unique_ptr<TSObject> LTP_LocTypes;  // collection of TLTO_LocType
  std::unique_ptr<TSObject> LTP_LocTabTy;  // collection of TLTO_LocStrs
  void Load(TSReader& reader) override;
  // The table structure of the type: the first of that type when it is a main table, else
  // the last main table after it, else that first one; null when none has the type.
  TLTO_LocStrs* LTPTableStrucByType(std::int32_t WhatTab) const;

  std::vector<TLegacyObjectType> LegacyObjectTypes() const override;
  std::vector<TLegacyTableStructure> LegacyTableStructures() const override;
};

// A mask list (code 2082).
class TLTO_MaskList : public TSObject {
 public:
  std::string Gen_Desc;
  TStringList Masken;  // descriptors of the masks in the list
  void Load(TSReader& reader) override;
};

// The input-mask registration (code 2083, top-level).
class TLTO_MaskReg : public TSObject, public ILegacyInputMaskRegistration {
 public:
  std::unique_ptr<TSObject> LTP_MaskTypes;  // collection of TLTO_GenericDes
  std::unique_ptr<TSObject> LTP_MaskList;   // collection of TLTO_MaskList
  void Load(TSReader& reader) override;

  const std::vector<TLegacyMaskRegistrationEntry>& LegacyMaskEntries() const override { return FMaskEntries; }
  const std::vector<TLegacyMaskList>& LegacyMaskLists() const override { return FMaskLists; }

 private:
  // The plain forms, made once the fields are read.
  std::vector<TLegacyMaskRegistrationEntry> FMaskEntries;
  std::vector<TLegacyMaskList> FMaskLists;
};

}  // namespace varnik
