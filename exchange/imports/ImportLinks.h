// The data source of a measurement import and its two links (classes 1155, 1156, 1157, 1166):
// which source value stands for which measuring point, and which source field feeds which
// database field with its factor or unit conversion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TAffineConstant;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_MeasurementDataType;
class TGClass_Record;
class TGClass_StringList;
class TGClass_Table;

// Stored as one byte with these numbers; octoware is a stored value only.
enum TGMesImportFormat : std::uint8_t { gmipfo_sdm = 0, gmipfo_ldm = 1, gmipfo_octoware = 2 };

// The descriptor of the in-memory dictionary of the measuring points a link offers.
inline constexpr std::string_view kImportMesPointDictionary = "%IMDIMD";

// The locale's order of day, month and year as "DD", "MM", "YYYY" joined by its date separator.
std::string LocaleImportDateFormat();

// Class ID 1166: the options of the long format.
class TGClass_GMesImportDataSourceLDM : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GroupFieldsIdent = 1, ParameterFieldIdent, ValueFieldIdent };

  TGClass_StringList* GroupFields() const;
  std::string ParameterField() const { return GetPVString(ParameterFieldIdent); }
  void SetParameterField(std::string_view value) { SetPVString(ParameterFieldIdent, value); }
  std::string ValueField() const { return GetPVString(ValueFieldIdent); }
  void SetValueField(std::string_view value) { SetPVString(ValueFieldIdent, value); }

  void InitProperties() override;
};

// Class ID 1155.
class TGClass_GMesImportDataSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableNameIdent = 1, FirstLineHeaderIdent, DateFormatIdent, ImportFormatIdent, OptionsLDMIdent };

  std::string TableName() const { return GetPVString(TableNameIdent); }
  void SetTableName(std::string_view value) { SetPVString(TableNameIdent, value); }
  bool FirstLineHeader() const { return GetPVBoolean(FirstLineHeaderIdent); }
  void SetFirstLineHeader(bool value) { SetPVBoolean(FirstLineHeaderIdent, value); }
  std::string DateFormat() const { return GetPVString(DateFormatIdent); }
  void SetDateFormat(std::string_view value) { SetPVString(DateFormatIdent, value); }
  TGMesImportFormat ImportFormat() const { return static_cast<TGMesImportFormat>(GetPVByte(ImportFormatIdent)); }
  void SetImportFormat(TGMesImportFormat value) { SetPVByte(ImportFormatIdent, value); }
  TGClass_GMesImportDataSourceLDM* OptionsLDM() const;

  void InitProperties() override;
};

// Class ID 1156. Column 0 the INVID, column 1 the source value, value index 2 the cached object
// type descriptor of the INVID.
class TGClass_GMesImportMesPointLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LinkFieldIdent = 1, LinkItemsIdent, GenDataFieldIdent };
  static constexpr std::int32_t kDescriptorValueIndex = 2;

  std::string LinkField() const { return GetPVString(LinkFieldIdent); }
  void SetLinkField(std::string_view value) { SetPVString(LinkFieldIdent, value); }
  std::string GenDataField() const { return GetPVString(GenDataFieldIdent); }
  void SetGenDataField(std::string_view value) { SetPVString(GenDataFieldIdent, value); }
  TGClass_Table* LinkItems() const;

  // The values the source offers (sorted, duplicates ignored) and the INVIDs offered.
  TStringList DataSourceItems;
  TStringList INVIDs;

  void AddLink(std::string_view MesPoint, std::string_view MesPointDataSource);
  std::string ImportLinks(const TStringList& Links, bool VarnikLeft);
  void PrepareAddedLinks(std::string_view ALinkField);
  void SetupMesPoints(const TStringList& MesPointNames);
  void SetupColumnWidths();
  void SetupDataSourceItems(const TGClass_Table* ImportData);
  bool HasMesPointVarnik(std::string_view INVID) const;
  bool HasMesPointDataSource(std::string_view Value) const;
  std::string GetINVID(std::string_view MesPointDataSource) const;
  bool IsValidLink(const TGClass_Record& Record) const;
  bool DeleteInvalid();
  bool AutoLink();

  // The measuring points this link gave the dictionary, as it kept them (code, long text): the
  // answers above come from here, so another import in the process cannot change them.
  bool MesPointsLoaded() const { return !FMesPoints.empty(); }
  const std::vector<std::pair<std::string, std::string>>& MesPoints() const { return FMesPoints; }

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 250; }

 private:
  bool IsMesPointCode(std::string_view code) const;
  std::vector<std::pair<std::string, std::string>> FMesPoints;
};

// Class ID 1157. Columns: 0 long name, 1 database field, 2 source field, 3 unit, 4 factor,
// 5 source unit.
class TGClass_GMesImportParameterLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataObjectTypeDescIdent = 1, LinkItemsIdent };
  enum : std::int32_t { ColLong = 0, ColShort, ColSource, ColUnit, ColFactor, ColSourceUnit };

  TGClass_GMesImportParameterLink();
  ~TGClass_GMesImportParameterLink() override;

  std::string DataObjectTypeDesc() const { return GetPVString(DataObjectTypeDescIdent); }
  void SetDataObjectTypeDesc(std::string_view value) { SetPVString(DataObjectTypeDescIdent, value); }
  TGClass_Table* LinkItems() const;

  // The source field names; DataSourceFields[i] (not owned, may be null) belongs to line i.
  TStringList DataSourceItems;
  std::vector<const TGClass_FieldDef*> DataSourceFields;
  // The fields that may be linked (owned).
  TGClass_FieldDefs& DataObjectTypeFields() const { return *FDataObjectTypeFields; }
  void AddDataSourceItem(std::string_view name, const TGClass_FieldDef* definition);

  void AddLink(const TGClass_FieldDef& DataTypeField, std::string_view ParameterDataSource, std::string_view Factor);
  void AddLink(std::string_view AValue, std::string_view ParameterDataSource, std::string_view Factor);
  void UpdateLinkSourceUnit(TGClass_Record& Record) const;
  void CheckDataSourceUnits();
  bool ParameterUCSConvertable(const TGClass_Record& Record, std::unique_ptr<TAffineConstant>& AffineConstant) const;
  bool ParameterUCSConvertable(const TGClass_Record& Record) const;
  void CheckLinks();
  void ImportLinks(const TStringList& Links);
  bool HasDatabaseParameter(std::string_view AParameter) const;
  bool HasParameterDataSource(std::string_view Source) const;
  std::string GetDatabaseFieldName(std::string_view Source) const;
  std::string GetDataSourceFieldName(std::string_view Parameter) const;
  // Empty (converter untouched) when no link has that source.
  std::string GetDatabaseFieldInfo(std::string_view Source, std::unique_ptr<TAffineConstant>& AConverter) const;
  bool IsValidLink(const TGClass_Record& Record) const;
  bool DeleteInvalid();
  bool AutoLink();
  // The data type's user parameter fields (null: none); with AddExtMesParamFields also the
  // columns of its value table that are no keys.
  void SetupDataTypeFields(const TGClass_MeasurementDataType* DataType, bool AddExtMesParamFields);
  // The data type's fields each linked to the source field of its own name with factor 1: the
  // copy of measurements from one database into another.
  void PrepareDataTypeLinks(const TGClass_MeasurementDataType& DataType);
  // The fields that may be linked become AFields (copies), except those named in AExcept.
  void SetDataObjectTypeFields(const TGClass_FieldDefs& AFields, const std::vector<std::string_view>& AExcept = {});

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 132; }

 private:
  TGClass_Record* FirstRecordWhere(std::int32_t column, std::string_view value) const;
  std::unique_ptr<TGClass_FieldDefs> FDataObjectTypeFields;
};

// Offers the classes of the data source and the links and registers their item names (once).
void ProvideImportLinkClasses();

}  // namespace varnik
