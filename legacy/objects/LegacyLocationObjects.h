// The older location-object stream (TSVO_LOCOBJ, "Varnik20-LOCOBJ") with its data tables, read
// only; the location object converts it through ILegacyLocationObject.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/LegacyStream.h"
#include "model/definitions/LegacyDefinitions.h"
#include "objects/location/LegacyLocationObject.h"

namespace varnik {

inline constexpr const char* kLegacyLocationObjectIdentifier = "Varnik20-LOCOBJ";

class TSVO_ListEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::int16_t Idx = 0;  // the field's position in the table structure
  std::string HDat;      // the value as text
};

// One record.
class TSVO_Liste : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> Data;  // a collection of TSVO_ListEntry
};

// One data table.
class TSVO_ListData : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t LocStrOptions = 0;
  std::int32_t LocStrTyp = 0;
  std::uint8_t LocStrTrc = 0;
  std::string LocStrInv;
  std::unique_ptr<TSObject> TabData;  // a collection of TSVO_Liste
};

class TSVO_LOCOBJ : public TSObject, public ILegacyLocationObject {
 public:
  static constexpr std::uint8_t kCyrillicLanguage = 22;

  TSVO_LOCOBJ() = default;
  // The definitions view points back at this object: never copied or moved.
  TSVO_LOCOBJ(const TSVO_LOCOBJ&) = delete;
  TSVO_LOCOBJ& operator=(const TSVO_LOCOBJ&) = delete;

  void Load(TSReader& reader) override;
  TLegacyLocationObject LegacyLocationObject() const override;

  std::uint16_t LocOptions = 0;
  std::string PrjIDCreate;
  std::int16_t LOCID = 0;
  // Held as plain stream objects: the definitions family's classes answer through
  // A TLTO_GenericDes (GenLTP) and a TLTO_LTP (SVLTP).
  std::unique_ptr<TSObject> GenLTP;
  std::unique_ptr<TSObject> SVLTP;
  std::unique_ptr<TSObject> AllTables;  // a collection of TSVO_ListData
  // Set after reading.
  std::string LoadedINVID;
  bool ImperialUnits = false;
  // GenLTP's name for the first object type of SVLTP; none when that type keeps its own.
  std::optional<std::string> FirstObjectTypeName;

 private:
  // SVLTP as it converts: its first object type renamed when GenLTP gave a name.
  class TDefinitionsView : public ILegacyObjectTypeDefinitions {
   public:
    explicit TDefinitionsView(const TSVO_LOCOBJ& owner) : FOwner(owner) {}
    std::vector<TLegacyObjectType> LegacyObjectTypes() const override;
    std::vector<TLegacyTableStructure> LegacyTableStructures() const override;

   private:
    const TSVO_LOCOBJ& FOwner;
  };

  const ILegacyObjectTypeDefinitions* Definitions() const;
  TDefinitionsView FDefinitionsView{*this};
};

// The table structure of a type as the older definitions chose it: the first of that type when
// it is a main table, else the last main table after it, else the first; null for none.
const TLegacyTableStructure* LegacyTableStructureByType(const std::vector<TLegacyTableStructure>& structures,
                                                        std::uint16_t WhatTab);

}  // namespace varnik
