// The object-group import (classes 1335-1338, class stream "VARNIK-IMPORTOBJECTGROUPCFG"): rows
// of an outside table are matched against the location objects of one object table by the
// linked fields, each row gets a state, and the objects found go into a group query.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "model/tables/Record.h"

namespace varnik {

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_Table;
class TGClass_TableStructure;

inline constexpr std::string_view kObjectGroupStateField = "IMPOBJECTGROUPSTATE";
enum : std::int32_t { kObjectGroupOneMatch = 1, kObjectGroupSeveralMatches = 2, kObjectGroupNoMatch = 3 };

// The filters offered for viewing the result by state: the first, without a field, shows every
// row; the caption is the message's text.
struct TObjectGroupStateFilter {
  std::string_view FieldName;
  std::int32_t Value = 0;
  std::int32_t MessageID = 0;
};
extern const std::array<TObjectGroupStateFilter, 4> kObjectGroupStateFilters;

// Class ID 1336: kept for the caller that reads the file.
class TGClass_ImportObjectGroupDataSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableNameIdent = 1, FirstLineHeaderIdent, DateFormatIdent };
  std::string TableName() const { return GetPVString(TableNameIdent); }
  bool FirstLineHeader() const { return GetPVBoolean(FirstLineHeaderIdent); }
  std::string DateFormat() const { return GetPVString(DateFormatIdent); }
  void InitProperties() override;
};

// Class ID 1337. Link columns: 0 the table field's long name, 1 the table field, 2 the
// data-source field.
class TGClass_ImportObjectGroupObjectLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableDescIdent = 1, LinkItemsIdent };

  TGClass_ImportObjectGroupObjectLink();
  ~TGClass_ImportObjectGroupObjectLink() override;

  std::string TableDesc() const { return GetPVString(TableDescIdent); }
  void SetTableDesc(std::string_view value) { SetPVString(TableDescIdent, value); }
  TGClass_Table* GetLinkItems() const;

  TStringList DataSourceItems;
  TGClass_FieldDefs& TableFields() const { return *FTableFields; }

  void SetupTableFields(const TGClass_TableStructure* AStructure);
  bool HasParameter(std::string_view ATableField) const;
  bool HasParameterDataSource(std::string_view ADataSourceField) const;
  std::string GetTableFieldName(std::string_view ADataSourceField) const;
  std::string GetDataSourceFieldName(std::string_view ATableField) const;
  void AddLink(const TGClass_FieldDef& AField, std::string_view ADataSourceField);
  void AddLink(std::string_view AValue, std::string_view ADataSourceField);
  bool IsValidLink(const TGClass_Record& ALink) const;
  bool AutoLink();
  bool DeleteInvalid();

  void InitProperties() override;
  void AfterInitProperties() override;

 private:
  std::unique_ptr<TGClass_FieldDefs> FTableFields;
};

// Class ID 1338.
class TGClass_ImportObjectGroupOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MatchCaseSensitiveIdent = 1 };
  bool MatchCaseSensitive() const { return GetPVBoolean(MatchCaseSensitiveIdent); }
  void SetMatchCaseSensitive(bool value) { SetPVBoolean(MatchCaseSensitiveIdent, value); }
  void InitProperties() override;
};

// Class ID 1335.
class TGClass_ImportObjectGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataSourceIdent = 1, ObjectLinkIdent, OptionsIdent };

  TGClass_ImportObjectGroup();
  ~TGClass_ImportObjectGroup() override;

  TGClass_ImportObjectGroupDataSource* GetDataSource() const;
  TGClass_ImportObjectGroupObjectLink* GetObjectLink() const;
  TGClass_ImportObjectGroupOptions* GetOptions() const;

  // The select that reads the candidate objects; its project ID, when given, is bound as ":P1".
  // Raises EVarnikError naming a table or field that is no SQL name, before anything is read.
  std::string BuildSelect(const TGClass_Database& ADatabase, bool AWithProject) const;
  void BuildImportData(TGClass_Database* ADatabase, const TGClass_Table* AImportTable, std::string_view AProjectID);
  // The matching alone, on object rows read already.
  void MatchRows(const TGClass_Table& AObjectRows, const TGClass_Table& AImportTable);
  void ExecuteImportData(std::string_view AImportFileName, TG_Varnik& AResultGroup);

  // Per import row while matching: "Search existing records", a line break, "Data record n of m".
  std::function<void(const std::string&)> OnProgressText;

  TRecordMatchItems RecordMatchItems;
  std::int32_t StateFieldIndex() const { return FStateFieldIndex; }
  bool ObjectsFounded() const { return FObjectsFounded; }
  TGClass_Table* ImportData() const { return FImportData.get(); }
  TStringList ImportProtocol;

  void InitProperties() override;

 private:
  TGClass_Database* FDatabase = nullptr;
  std::int32_t FQueryFieldCount = 0;
  std::int32_t FStateFieldIndex = -1;
  bool FObjectsFounded = false;
  std::unique_ptr<TGClass_Table> FImportData;
};

void ProvideImportObjectGroupClasses();

}  // namespace varnik
