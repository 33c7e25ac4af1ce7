// The measurement data of an object list (class 1104): one measurement set per INVID of one
// database, loaded data type by data type, once per project group; and the link model of the
// summary tables computed from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ObjectCollection.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_DBData_Measurements;
class TGClass_MeasurementDataType;
class TGClass_MeasurementDescription;
class TGClass_Table;
class TGClass_VarnikObject;

// Ordinals are stored formats.
enum TInvIDList_LoadOption : std::uint8_t { ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures };
using TInvIDList_LoadOptions = TEnumSet<TInvIDList_LoadOption, 2>;

enum TIDO_LinkType : std::uint8_t { tidolt_smpname, tidolt_smpdate };

// StateIndex of a data type that describes states or defaults: it sorts after every other part.
inline constexpr std::int32_t kLinkPartStateIndex = 999;
// Positions of SMPNAME and SMPDATE in a measurement record.
inline constexpr std::int32_t kLinkFieldSmpName = 3;
inline constexpr std::int32_t kLinkFieldSmpDate = 4;

// One data type taking part in a link.
class TIDO_LinkPart {
 public:
  TIDO_LinkPart() = default;
  ~TIDO_LinkPart();
  TIDO_LinkPart(const TIDO_LinkPart&) = delete;
  TIDO_LinkPart& operator=(const TIDO_LinkPart&) = delete;

  // Frees PartData when it is owned; a borrowed table is only let go.
  void ClearPartData();

  std::string DatTypeDesc;
  const TGClass_MeasurementDataType* RootDatType = nullptr;
  TGClass_Table* PartData = nullptr;
  bool FreePartData = true;
  std::int32_t SumStrStart = -1;
  std::int32_t PartFieldCnt = 0;
  std::int32_t OffsetField = -1;
  std::int32_t LinkField = -1;
  std::int32_t StateIndex = 0;
};

int TIDO_LinkPartComparer(const TIDO_LinkPart* a, const TIDO_LinkPart* b);

// The parts in ascending StateIndex, equal ones in insertion order; owns them.
class TIDO_Linker : public TVarnikObjectSortedCollection<TIDO_LinkPart> {
 public:
  TIDO_Linker();

  // The first part not describing states whose PartData has a record; null when none.
  TIDO_LinkPart* SearchPartWithData() const;
  void ClearPartData();

  std::int32_t INVIDType = 0;
  TIDO_LinkType LinkType = tidolt_smpname;
  bool LinkOffsets = false;
  std::int32_t MESCBEGPOFF = -1;
  std::int32_t MESCGEOLDESC = -1;
  std::int32_t SMPGEOLDESC_FROM = -1;
  std::int32_t SMPGEOLDESC_TO = -1;
  std::int32_t SMPGROUNDUNIT = -1;
  std::int32_t ZBegField = -1;
  std::int32_t GenDataStart = -1;
  std::int32_t AddSortFieldIndex = -1;
  bool AddSortFieldSortUp = true;
  TStringList DTListMain;
  std::vector<std::int32_t> DepthFields;
};

// Class ID 1104, no items: everything is run-time state.
class TGClass_MesdataInvidList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MesdataInvidList();
  ~TGClass_MesdataInvidList() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // Exact (case-sensitive) key; null when absent.
  TGClass_DBData_Measurements* GetInvidMesdataData(std::string_view AInvid) const;
  std::int32_t InvidCount() const { return static_cast<std::int32_t>(Invids.size()); }
  void UnloadData();
  TGClass_MeasurementDescription* MesDescription() const { return FMesDescription.get(); }
  void InitalizeMeasurementDescription(const TGClass_MeasurementDescription& AMeasurementDescription,
                                       std::string_view AUnitSystem);

  // Reads what is not loaded yet: one read per project group and data type. A database that is
  // not configured does nothing; a cancelled request ends the load with the rest unloaded.
  void LoadDataGraphic(std::string_view ADatabaseName, const TStringList& AInvidList, const TStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, std::string_view AUnitSystem);
  void LoadDataGraphic(std::string_view ADatabaseName, std::string_view AInvid, const TStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, std::string_view AUnitSystem);
  void LoadDataGraphic(std::string_view ADatabaseName, std::string_view AInvid, std::string_view ADatType,
                       TInvIDList_LoadOptions ALoadOptions, std::string_view AUnitSystem);

  // Lays out ResultTable and fills Linker for DATTYPESList; true when the result got a field.
  bool PrepareLinkStructure(const TGClass_VarnikObject* AVarnikObject, std::int32_t INVIDType,
                            const TStringList& DATTYPESList, TSVO_InterpretationTypes Options, TIDO_Linker& Linker,
                            TGClass_Table& ResultTable);
  void AppendObjectStructures(const TGClass_VarnikObject* AVarnikObject, std::int32_t INVIDType,
                              TGClass_Table& ResultTable) const;

 private:
  // INVID as listed to its measurement set.
  std::map<std::string, std::unique_ptr<TGClass_DBData_Measurements>, std::less<>> Invids;
  std::unique_ptr<TGClass_MeasurementDescription> FMesDescription;
};

// Adds a field named Name to ResultTable: a copy of the field at DepthColumn when that is a
// column of it, else a Double; returns the new column.
std::int32_t AddBegOffField(TGClass_Table& ResultTable, std::int32_t DepthColumn, std::string_view Name);

void ProvideMesdataInvidListClass();

}  // namespace varnik
