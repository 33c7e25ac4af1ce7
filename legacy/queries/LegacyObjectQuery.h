// The older object and measurement-point queries ("Varnik30-LOCMESQUERY", top-level TGQ_ObjQuery):
// partial queries with their clauses and visible fields, and a group's project and object lists,
// handed to the object query's conversion as plain content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/LegacyStream.h"
#include "legacy/measurements/LegacySelections.h"
#include "query/LegacyObjectQuery.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kLegacyObjectQueryIdentifier = "Varnik30-LOCMESQUERY";

// Ordinals are the stored bytes.
enum TGQ_ObjQuerySubType : std::uint8_t { lqst_LOC, lqst_MES };
enum TGQ_ObjQueryType : std::uint8_t { lqt_SinglePrjSQL, lqt_MultiPrjSQL, lqt_Group };
enum TGQ_ObjQueryArt : std::uint8_t { lqa_AllLocs, lqa_LocTypes, lqa_User, lqa_InvTypes, lqa_SysConfig, lqa_ExtObj };
enum TGQ_ObjectType : std::uint8_t { lqot_Unknown, lqot_Location, lqot_Mespoint, lqot_Project, lqot_DataBase };

class TGQ_AndClausel : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string TabField;
  std::string Clausel;
};

// The AND clauses of one OR branch.
class TGQ_OrClausel : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> AndClausels;  // TGQ_AndClausel
};

class TGQ_VisualField : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string VisField;
  std::string ExtText;
  std::uint8_t SortOrder = 0;  // 0 ascending, 1 descending, 2 unsorted
};

// One partial query.
class TGQ_Abfrage : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string QName;
  std::string QType;
  std::unique_ptr<TColl> Where;      // TGQ_OrClausel
  std::unique_ptr<TColl> VisFields;  // TGQ_VisualField
  bool UseAlternateSQL = false;
  std::string AlternateSQL;
};

// The empty base of a group's members.
class TGQ_BasicObj : public TSObject {};

class TGQ_Location : public TGQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  std::int16_t QuIdx = 0;
  std::int16_t FPrjIdx = 0;
  std::string FPrjID;
  std::int16_t FLocID = 0;
  std::string LocName;
};

// A measurement point of a group. Its INVID is stored as String[16]; the older releases held it
// in a TSVO_InvID of the measurement family, whose only field it is: kept here as its text.
class TGQ_InvID : public TGQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  const std::string& InvIDAsString() const { return InvID; }
  std::int16_t QuIdx = 0;
  std::int16_t FPrjIdx = 0;
  std::string InvID;
  std::string MesName;
};

class TGQ_Object : public TGQ_BasicObj {
 public:
  void Load(TSReader& reader) override;
  const std::string& InvIDAsString() const { return InvID; }
  TGQ_ObjectType ObjType = lqot_Unknown;
  std::int16_t FPrjIdx = 0;
  std::string InvID;
  std::string VisName;
};

class TPJO_BasicPrjParam;

class TGQ_ObjQuery : public TSObject, public ILegacyObjectQuery {
 public:
  void Load(TSReader& reader) override;
  TLegacyObjectQuery LegacyObjectQuery() const override;
  std::string LocQueryName;
  TGQ_ObjQuerySubType ObjQuerySubType = lqst_LOC;
  TGQ_ObjQueryType ObjQueryType = lqt_SinglePrjSQL;
  TGQ_ObjQueryArt ObjQueryArt = lqa_AllLocs;
  bool ShowValues = false;
  std::unique_ptr<TColl> TeilAbfragen;  // TGQ_Abfrage
  // Stored for group queries only; the others hold empty lists.
  std::unique_ptr<TColl> QueryPrjList;  // TPJO_BasicPrjParam, TPJO_PrjID
  std::unique_ptr<TColl> QueryObjList;  // TGQ_Location, TGQ_InvID, TGQ_Object
  std::uint8_t TeilQuerySortO = 0;       // 0 none, 1 ascending, 2 descending
  // Null (no selections) before version 2.
  std::unique_ptr<TIVO_Selections> Selections;
};

// The content the conversion takes from the legacy selections (none for null) and from a
// project entry; the legacy graphics hand theirs over the same way.
std::vector<TLegacyDatSelection> LegacyDatSelections(const TIVO_Selections* ASelections);
TLegacyProjectEntry LegacyProjectEntry(const TPJO_BasicPrjParam& AEntry);

}  // namespace varnik
