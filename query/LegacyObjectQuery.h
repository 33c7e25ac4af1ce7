// The older stored queries (versions 2 and lower) as plain content, and their conversion into
// the object query, its pre-selections and project parameters. The legacy library implements
// ILegacyObjectQuery; the legacy graphics reuse the selection and project-entry routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

class TGClass_GQQuery;
class TGClass_MeasurementDataType;
class TGClass_PreSelection;
class TGClass_PreSelections;
class TGClass_ProjectParams;

// The stored ordinals of the older query's kinds.
enum TLegacyObjectQueryType : std::uint8_t { lgqt_SinglePrjSQL, lgqt_MultiPrjSQL, lgqt_Group };
enum TLegacyObjectQuerySubType : std::uint8_t { lgqst_LOC, lgqst_MES };
enum TLegacyObjectQueryArt : std::uint8_t {
  lgqa_AllLocs, lgqa_LocTypes, lgqa_User, lgqa_InvTypes, lgqa_SysConfig, lgqa_ExtObj
};

struct TLegacyAndClause {
  std::string TabField;
  std::string Clausel;
};

struct TLegacyVisualField {
  std::string VisField;
  std::string ExtText;
  std::uint8_t SortOrder = 0;  // 0 ascending, 1 descending, 2 unsorted
};

// One partial query; Where holds the OR clauses, each with its AND clauses.
struct TLegacySubQuery {
  std::string QName;
  std::string QType;  // the tables, "-" between them; "$U" first for a user join
  std::vector<std::vector<TLegacyAndClause>> Where;
  std::vector<TLegacyVisualField> VisFields;
  bool UseAlternateSQL = false;
  std::string AlternateSQL;
};

struct TLegacyProjectEntry {
  std::string PrjId;
  std::string PrjName;
  std::string PrjAlias;
  std::int32_t PrjOpt = 0;
  std::string PrjAutor;
  double PrjDate = 0;
  std::string DBIdent;
  std::vector<std::string> ExtPrjInfo;
};

// A member of a group: a location (PrjID, LocID, Name), a measuring point (INVID, Name) or an
// object of another kind, which the conversion skips.
struct TLegacyQueryObject {
  enum TKind : std::uint8_t { Location, MesPoint, Other };
  TKind Kind = Other;
  std::string PrjID;
  std::int32_t LocID = 0;
  std::string INVID;
  std::string Name;
};

struct TLegacySelector {
  std::string IV_Desc;  // the data type's descriptor
  std::string IV_Name;
  // Odd lines (counting from 1) are conditions "field operator value", even ones connectors.
  std::vector<std::string> Filter;
  std::string FilterString;
};

struct TLegacyDatSelection {
  std::string IV_Name;
  bool ForAllDatTypes = false;
  std::vector<TLegacySelector> Selectors;
};

struct TLegacyObjectQuery {
  std::string LocQueryName;
  TLegacyObjectQueryType ObjQueryType = lgqt_SinglePrjSQL;
  TLegacyObjectQuerySubType ObjQuerySubType = lgqst_LOC;
  TLegacyObjectQueryArt ObjQueryArt = lgqa_AllLocs;
  bool ShowValues = false;
  std::vector<TLegacySubQuery> TeilAbfragen;
  // Stored for groups only.
  std::vector<TLegacyProjectEntry> QueryPrjList;
  std::vector<TLegacyQueryObject> QueryObjList;
  std::uint8_t TeilQuerySortO = 0;  // 0 none, 1 ascending, 2 descending
  std::vector<TLegacyDatSelection> Selections;
};

class ILegacyObjectQuery {
 public:
  virtual TLegacyObjectQuery LegacyObjectQuery() const = 0;

 protected:
  ~ILegacyObjectQuery() = default;
};

// Fills AQuery (a new one) from the legacy query.
void ConvertLegacyObjectQuery(const TLegacyObjectQuery& ALegacy, TGClass_GQQuery& AQuery);
// One pre-selection appended per legacy selection.
void ConvertLegacySelections(const std::vector<TLegacyDatSelection>& ALegacy, TGClass_PreSelections& APreSelections);
// The name and the selectors of one pre-selection; the data types come from the system's
// measurement description (none without one: the expressions stay empty).
void ConvertLegacyDatSelection(const TLegacyDatSelection& ALegacy, TGClass_PreSelection& APreSelection);
void AssignLegacyProjectParams(const TLegacyProjectEntry& ALegacy, TGClass_ProjectParams& AProjectParams);
// The selection expression of the selector's filter lines; empty without a data type. A
// condition on a field that neither the data type nor "DATTABS" knows is dropped with the
// connector before it (after it when it is the first), so no connector stands alone.
std::string ConvertLegacyFilterExpression(const TLegacySelector& ALegacy, const TGClass_MeasurementDataType* ADataType);

}  // namespace varnik
