// Grid column, filter and view settings: the persistent classes a data grid saves per user and
// per table (columns, filters, named views), stored as "Varnik-VarnikCxUserView" class files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TStringList;

// Stored as one byte holding the ordinal.
enum TVarnikCxSortOrder : std::uint8_t { gcx_soNone = 0, gcx_soAscending = 1, gcx_soDescending = 2 };
enum TVarnikCxSummaryKind : std::uint8_t {
  gcx_skNone = 0,
  gcx_skSum = 1,
  gcx_skMin = 2,
  gcx_skMax = 3,
  gcx_skCount = 4,
  gcx_skAverage = 5
};

// One column of a grid view (class ID 1081).
class TGClass_VarnikCxColumn : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FieldNameIdent = 1,
    ColIndexIdent,
    VisibleIdent,
    WidthIdent,
    GroupIndexIdent,
    SortOrderIdent,
    SortIndexIdent,
    FooterSummaryKindIdent,
    UserEditUnitSymbolIdent,
    UserEditUnitDecimalsIdent
  };

  void InitProperties() override;

  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
  std::int32_t ColIndex() const { return GetPVInt32(ColIndexIdent); }
  void SetColIndex(std::int32_t value) { SetPVInt32(ColIndexIdent, value); }
  bool Visible() const { return GetPVBoolean(VisibleIdent); }
  void SetVisible(bool value) { SetPVBoolean(VisibleIdent, value); }
  // -1 leaves the grid's width.
  std::int32_t Width() const { return GetPVInt32(WidthIdent); }
  void SetWidth(std::int32_t value) { SetPVInt32(WidthIdent, value); }
  // -1: not grouped.
  std::int32_t GroupIndex() const { return GetPVInt32(GroupIndexIdent); }
  void SetGroupIndex(std::int32_t value) { SetPVInt32(GroupIndexIdent, value); }
  TVarnikCxSortOrder SortOrder() const;
  void SetSortOrder(TVarnikCxSortOrder value);
  // -1: not sorted.
  std::int32_t SortIndex() const { return GetPVInt32(SortIndexIdent); }
  void SetSortIndex(std::int32_t value) { SetPVInt32(SortIndexIdent, value); }
  TVarnikCxSummaryKind FooterSummaryKind() const;
  void SetFooterSummaryKind(TVarnikCxSummaryKind value);
  std::string UserEditUnitSymbol() const { return GetPVString(UserEditUnitSymbolIdent); }
  void SetUserEditUnitSymbol(std::string_view value) { SetPVString(UserEditUnitSymbolIdent, value); }
  std::uint8_t UserEditUnitDecimals() const { return GetPVByte(UserEditUnitDecimalsIdent); }
  void SetUserEditUnitDecimals(std::uint8_t value) { SetPVByte(UserEditUnitDecimalsIdent, value); }

  // ColIndex as a signed 32-bit integer.
  TVarValue GetSortValue() const override;
};

// The columns of a view (class ID 1082), always in ColIndex order after creation and load.
class TGClass_VarnikCxColumns : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Sorts the members by ColIndex and numbers their SortID 1 to n.
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Null outside 0 to Count - 1.
  TGClass_VarnikCxColumn* Column(std::int32_t index) const;
  TGClass_VarnikCxColumn* AddColumn();
};

// One row filter (class ID 1084). FilterHex holds the grid's own saved form as hexadecimal text.
class TGClass_VarnikCxFilter : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FilterHexIdent = 1, FilterTextIdent };

  void InitProperties() override;

  std::string FilterHex() const { return GetPVString(FilterHexIdent); }
  void SetFilterHex(std::string_view value) { SetPVString(FilterHexIdent, value); }
  std::string FilterText() const { return GetPVString(FilterTextIdent); }
  void SetFilterText(std::string_view value) { SetPVString(FilterTextIdent, value); }
};

// Recently used filters (class ID 1085).
class TGClass_VarnikCxFilters : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_VarnikCxFilter* Filter(std::int32_t index) const;
  TGClass_VarnikCxFilter* AddFilter();
};

// One named arrangement of a grid (class ID 1083); the empty name is the automatically saved
// view.
class TGClass_VarnikCxView : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ViewNameIdent = 1,
    ColumnsIdent,
    FilterIdent,
    FilterActiveIdent,
    MRUFiltersIdent,
    FooterVisibleIdent,
    GroupByBoxVisibleIdent,
    ShortNamesInHeaderIdent,
    FieldUnitsInHeaderIdent
  };

  void InitProperties() override;

  std::string ViewName() const { return GetPVString(ViewNameIdent); }
  void SetViewName(std::string_view value) { SetPVString(ViewNameIdent, value); }
  TGClass_VarnikCxColumns* Columns() const;
  TGClass_VarnikCxFilter* Filter() const;
  TGClass_VarnikCxFilters* MRUFilters() const;
  bool FilterActive() const { return GetPVBoolean(FilterActiveIdent); }
  void SetFilterActive(bool value) { SetPVBoolean(FilterActiveIdent, value); }
  bool FooterVisible() const { return GetPVBoolean(FooterVisibleIdent); }
  void SetFooterVisible(bool value) { SetPVBoolean(FooterVisibleIdent, value); }
  bool GroupByBoxVisible() const { return GetPVBoolean(GroupByBoxVisibleIdent); }
  void SetGroupByBoxVisible(bool value) { SetPVBoolean(GroupByBoxVisibleIdent, value); }
  bool ShortNamesInHeader() const { return GetPVBoolean(ShortNamesInHeaderIdent); }
  void SetShortNamesInHeader(bool value) { SetPVBoolean(ShortNamesInHeaderIdent, value); }
  bool FieldUnitsInHeader() const { return GetPVBoolean(FieldUnitsInHeaderIdent); }
  void SetFieldUnitsInHeader(bool value) { SetPVBoolean(FieldUnitsInHeaderIdent, value); }

  bool IsAutoSaveUserView() const { return ViewName().empty(); }
  // "<" + text of 8808 + ">" for the automatically saved view, else ViewName.
  std::string GUIViewName() const;
  // 6301 while short names are shown, else 6312; first letter upper-cased.
  std::string HeaderNamesMenuCaption() const;
  // 5291 while units are shown, else 5290; first letter upper-cased.
  std::string HeaderUnitsMenuCaption() const;
  // Every item back to its default; ViewName, ShortNamesInHeader and FieldUnitsInHeader stay.
  void Reset();
};

// The views of one table (class ID 1086).
class TGClass_VarnikCxViews : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_VarnikCxView* View(std::int32_t index) const;
  // Clears the lists, then GUIViewName of each view in collection order with the view as
  // objects[i]; the automatically saved view only when AddAutoSaveUserView.
  void GetViewNames(TStringList& List, std::vector<TGClass_VarnikCxView*>& objects,
                    bool AddAutoSaveUserView) const;
};

// The views of one table for one user (class ID 1087), "Varnik-VarnikCxUserView" 1.0. View
// names compare ignoring the case of A to Z.
class TGClass_VarnikCxUserView : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RelationNameIdent = 1, ViewsIdent, LastViewIdent };

  void InitProperties() override;

  std::string RelationName() const { return GetPVString(RelationNameIdent); }
  void SetRelationName(std::string_view value) { SetPVString(RelationNameIdent, value); }
  std::string LastView() const { return GetPVString(LastViewIdent); }
  void SetLastView(std::string_view value) { SetPVString(LastViewIdent, value); }
  TGClass_VarnikCxViews* Views() const;

  // The view with the empty name, appended when there is none.
  TGClass_VarnikCxView* DefaultViewNeeded();
  // The view named LastView, else the default view (which always exists afterwards).
  TGClass_VarnikCxView* ViewNeeded();
  // The default view for an empty name; else the view of that name, appended when missing.
  TGClass_VarnikCxView* ViewNeeded(std::string_view ViewName);
  TGClass_VarnikCxView* FindView(std::string_view ViewName) const;
  void DeleteView(std::string_view ViewName);
};

// Offers the grid view classes for their class IDs (ProvideVarnikClass). Called once at
// start-up before the class-ID table registers its lists.
void ProvideGridViewClasses();

}  // namespace varnik
