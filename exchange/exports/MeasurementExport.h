// The measurement export (class ID 1249) with its option classes (1250, 1341, 1344): the records
// of one measurement data type for the objects of a measuring-point node, extended by their
// registry data, written to a workbook or a delimited text file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ExchangeTypes.h"
#include "exchange/publications/PublicationMethods.h"
#include "objects/measurements/LoadedDataTypes.h"

namespace varnik {

class TGClass_GQResultObject;
class TGClass_MeasurementDataType;
class TGClass_Table;

// Class ID 1250.
class TGClass_ExportOptions_Excel : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OutFileNameIdent = 1, HeaderTypeIdent, MesPointWorkSheetsIdent, StartExcelIdent };

  void InitProperties() override;

  std::string OutFileName() const { return GetPVString(OutFileNameIdent); }
  void SetOutFileName(std::string_view value) { SetPVString(OutFileNameIdent, value); }
  TExportHeaderType HeaderType() const { return static_cast<TExportHeaderType>(GetPVByte(HeaderTypeIdent)); }
  void SetHeaderType(TExportHeaderType value) { SetPVByte(HeaderTypeIdent, value); }
  bool MesPointWorkSheets() const { return GetPVBoolean(MesPointWorkSheetsIdent); }
  void SetMesPointWorkSheets(bool value) { SetPVBoolean(MesPointWorkSheetsIdent, value); }
  bool StartExcel() const { return GetPVBoolean(StartExcelIdent); }
  void SetStartExcel(bool value) { SetPVBoolean(StartExcelIdent, value); }
};

// Class ID 1341.
class TGClass_ExportOptions_Access : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OutFileNameIdent = 1, TablenameIdent };

  void InitProperties() override;

  std::string OutFileName() const { return GetPVString(OutFileNameIdent); }
  void SetOutFileName(std::string_view value) { SetPVString(OutFileNameIdent, value); }
  std::string Tablename() const { return GetPVString(TablenameIdent); }
  void SetTablename(std::string_view value) { SetPVString(TablenameIdent, value); }
};

// Class ID 1344.
class TGClass_ExportOptions_CSV : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OutFileNameIdent = 1, HeaderTypeIdent };

  void InitProperties() override;

  std::string OutFileName() const { return GetPVString(OutFileNameIdent); }
  void SetOutFileName(std::string_view value) { SetPVString(OutFileNameIdent, value); }
  TExportHeaderType HeaderType() const { return static_cast<TExportHeaderType>(GetPVByte(HeaderTypeIdent)); }
  void SetHeaderType(TExportHeaderType value) { SetPVByte(HeaderTypeIdent, value); }
};

// Class ID 1249. Methods are made per node and run once; the last run's choices are kept in the
// per-user settings "ChildWindows\MesExport".
class TGClass_PublicationMethodExportMES : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DataTypeDescriptorIdent = 6, OutputFormatIdent, ExportIdFieldsIdent, ExportOptions_ExcelIdent,
    ExportOptions_AccessIdent, ExportOptions_CSVIdent, UnitSystemIdent = 14, ExportObjectFieldsIdent,
    ExportVisNameIdent
  };

  TGClass_PublicationMethodExportMES();
  ~TGClass_PublicationMethodExportMES() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Loads the settings once the items have their defaults.
  void AfterInitProperties() override;

  void Execute() override;
  bool GetExecuteEnabled() const override;
  std::int32_t MethodVUID() const override { return 26; }

  std::string DataTypeDescriptor() const { return GetPVString(DataTypeDescriptorIdent); }
  void SetDataTypeDescriptor(std::string_view value) { SetPVString(DataTypeDescriptorIdent, value); }
  TExportFileFormat GetOutputFormat() const { return static_cast<TExportFileFormat>(GetPVByte(OutputFormatIdent)); }
  void SetOutputFormat(TExportFileFormat value) { SetPVByte(OutputFormatIdent, value); }
  bool ExportIdFields() const { return GetPVBoolean(ExportIdFieldsIdent); }
  void SetExportIdFields(bool value) { SetPVBoolean(ExportIdFieldsIdent, value); }
  TGClass_ExportOptions_Excel* GetExportOptions_Excel() const;
  TGClass_ExportOptions_Access* GetExportOptions_Access() const;
  TGClass_ExportOptions_CSV* GetExportOptions_CSV() const;
  std::string UnitSystem() const { return GetPVString(UnitSystemIdent); }
  void SetUnitSystem(std::string_view value) { SetPVString(UnitSystemIdent, value); }
  bool ExportObjectFields() const { return GetPVBoolean(ExportObjectFieldsIdent); }
  void SetExportObjectFields(bool value) { SetPVBoolean(ExportObjectFieldsIdent, value); }
  bool ExportVisName() const { return GetPVBoolean(ExportVisNameIdent); }
  void SetExportVisName(bool value) { SetPVBoolean(ExportVisNameIdent, value); }

  // The per-user settings: read with each item's value as default (the header type with
  // meh_None), errors ignored; written from the items.
  void LoadSettings();
  void SaveSettings() const;

  // The records written by the last run.
  std::int32_t ExportCount() const { return FExportCount; }
  // When its Descriptor is not empty, only its parameters are exported.
  TGClass_MeasurementDataType* ParameterSelection() const { return FParameterSelection.get(); }

  // One object's records with its registry columns, ready to write; null when it has none.
  // AFilterOrProbe adds the investigation's name and depths.
  std::unique_ptr<TGClass_Table> LoadExportTable(const TGClass_MeasurementDataType& ADataType,
                                                 const TGClass_GQResultObject& AObject, bool AFilterOrProbe,
                                                 const TMesLoadSelectors* ASelectors) const;

 private:
  // The objects of the run in result order, the selectors of a selection node and one
  // filter-or-probe flag (per object for a single measuring point, for all in a query).
  struct TRunObjects {
    std::vector<TGClass_GQResultObject*> Objects;
    bool SingleMesPoint = false;
    bool FilterOrProbe = false;
    TMesLoadSelectors Selectors;
  };
  TRunObjects CollectRunObjects() const;
  // The next object's table, or null when it has none; tables are loaded one at a time.
  std::unique_ptr<TGClass_Table> LoadObjectTable(const TGClass_MeasurementDataType& ADataType,
                                                 const TRunObjects& ARun, std::size_t AIndex) const;
  void ExportToExcel(const TGClass_MeasurementDataType& ADataType);
  void ExportToAccess(const TGClass_MeasurementDataType& ADataType);
  void ExportToCSV(const TGClass_MeasurementDataType& ADataType);

  std::int32_t FExportCount = 0;
  std::unique_ptr<TGClass_MeasurementDataType> FParameterSelection;
};

}  // namespace varnik
