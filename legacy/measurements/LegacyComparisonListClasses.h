// The legacy comparison lists "COMPLIST.SYS" ("Varnik20-CompListObj"): per data type its groups
// of lists of comparison values, converted by the comparison-list collection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/LegacyComparisonLists.h"
#include "core/text/StringList.h"
#include "legacy/measurements/LegacyMeasurementObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TLTO_TblFldEntry;

inline constexpr std::string_view kLegacyCompListStreamID = "Varnik20-CompListObj";

// One comparison value of a parameter.
class TBWO_CompListEntry : public TSObject {
 public:
  TBWO_CompListEntry();
  ~TBWO_CompListEntry() override;

  std::unique_ptr<TLTO_TblFldEntry> Field;
  double Value = 0;
  TStringList Faktoren;
  std::int32_t Options = 0;
  std::string Formula;

  void Load(TSReader& reader) override;
};

class TBWO_CompList : public TSObject {
 public:
  std::string ListName, Short, Stand;
  std::unique_ptr<TColl> CompListEntry;  // TBWO_CompListEntry
  TStringList Formeln;
  std::int32_t Options = 0;

  void Load(TSReader& reader) override;
};

class TBWO_CompListGroup : public TSObject {
 public:
  std::string GroupName, Short;
  std::unique_ptr<TColl> Group;  // TBWO_CompList
  TStringList Formeln;
  std::int32_t Options = 0;

  void Load(TSReader& reader) override;
};

// The lists of one data type.
class TBWO_DatTypListen : public TSObject {
 public:
  std::string DatTyp;            // short descriptor (4)
  std::unique_ptr<TColl> Listen;  // TBWO_CompListGroup
  std::int32_t Options = 0;

  void Load(TSReader& reader) override;
};

// The top-level object of an older "COMPLIST.SYS".
class TBWO_CompListObj : public TSObject, public ILegacyComparisonLists {
 public:
  std::unique_ptr<TColl> CompObj;  // TBWO_DatTypListen

  void Load(TSReader& reader) override;
  // Absent collections and fields count as empty.
  std::vector<TLegacyDataTypeCompLists> LegacyDataTypeCompLists() const override;
};

}  // namespace varnik
