// The measurement import engine (class 1150): its configuration, stored as the class stream
// "VARNIK-MESIMPORTCFG", its setup from an ini-style parameter text, the takeover of an older
// configuration, the conversion of one source value and the run protocol.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "exchange/imports/ImportOptions.h"
#include "exchange/imports/ImportStateFields.h"
#include "model/tables/MesValueExtension.h"

namespace varnik {

class TAffineConstant;
class TGClass_Database;
class TGClass_DBData_Measurements;
class TGClass_MeasurementDataType;
class TGClass_Table;
class TGClass_FieldDef;
class TGClass_GMesImportDataSource;
class TGClass_GMesImportMesPointLink;
class TGClass_GMesImportParameterLink;
class TGClass_GQQuery;
class TGClass_MesImport;
class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TMEMClass_RecordValue;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TGClass_VarnikObjectsCache;

enum TGMesImportMode : std::uint8_t {
  GMesImport_Undefined,
  GMesImportMesData_MesData,
  GMesImportMesData_Samples,
  GMesImportGenData_NewObjects,
  GMesImportGenData_UpdateObjects
};

// What the caller's database answers of the data type the parameter text names. Without a probe
// the descriptor is only stored; the build steps look the data type up themselves.
enum class TMesImportDataTypeState : std::uint8_t { Usable, Unknown, ReadOnly, Hidden };

struct TMesImportParamsContext {
  // Every file the text names must lie in this folder; empty refuses every file.
  std::string ImportFolder;
  std::function<TMesImportDataTypeState(std::string_view ADescriptor)> DataTypeState;
};

// Class ID 1150.
class TGClass_GMesImport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataSourceIdent = 1, MesPointLinkIdent, ParameterLinkIdent, OptionsIdent, DestinationMesPointIdent };

  TGClass_GMesImportDataSource* DataSource() const;
  TGClass_GMesImportMesPointLink* MesPointLink() const;
  TGClass_GMesImportParameterLink* ParameterLink() const;
  TGClass_GMesImportOptions* Options() const;
  std::string DestinationMesPoint() const { return GetPVString(DestinationMesPointIdent); }
  void SetDestinationMesPoint(std::string_view value) { SetPVString(DestinationMesPointIdent, value); }

  TGMesImportMode ImportMode = GMesImport_Undefined;
  std::uint16_t MethodCaptionID() const;

  // Set by InitializeFromParams; the files are resolved and confined to the import folder.
  std::string ParamsImportFile;
  std::string ParamsImportTable;
  std::string ParamsImpRepFile;
  bool ParamsFirstLineHeader = false;
  // The database, user name and password the text names: the caller opens the database. The
  // password is kept for that only and never written anywhere.
  std::string ParamsDatabase;
  std::string ParamsUsername;
  std::string ParamsPassword;

  TStringList ImportProtocol;
  // The clock of the protocol's date and time.
  std::function<double()> Now;

  // ---- The run ----
  // The data type of a descriptor, sub data types included; by default the program's
  // measurement description answers.
  std::function<TGClass_MeasurementDataType*(std::string_view ADescriptor)> FindDataType;
  // Called with (position 1-based, count) once per source record while building.
  std::function<void(std::int32_t, std::int32_t)> OnPreviewProgress;
  // The progress indicator's running text while writing ("Data record %d of %d").
  std::function<void(const std::string&)> OnProgressText;
  // When not 0, written into "PARSMPID" of every import record.
  std::int64_t PARSMPID = 0;
  // The import records of the last build; the counts of its states.
  std::unique_ptr<TGClass_Table> ImportData;
  TGMesImportRecordCounts Counts;
  // Set by the caller for a sample import: the object table the samples go into. Its presence
  // makes every step a sample step.
  std::unique_ptr<TGClass_TableStructure> SampleTableStructure;
  // "#" + name of every sample field the caller lets the import write.
  TStringList SupportedSmpFields;
  // Fills SupportedSmpFields anew from the sample fields the object type's grid shows, read-only
  // ones left out; needs SampleTableStructure.
  void PrepareSampleDataStructure(const TGClass_Database& ADataBase, std::string_view AObjectTypeDesc);
  // The location object of an INVID, for the samples and the formulas; by default the engine's
  // own objects cache reads it from the build's database.
  std::function<TGClass_VarnikObject*(std::string_view INVID)> OnGetVarnikObject;

  // Builds ImportData from the source table (one record per source record with values); a
  // missing table, data type or link field leaves it empty. Each call starts afresh.
  void BuildDataTypeImportData(TGClass_Database& DataBase, TGClass_Table* ImportTable);
  // Writes the accepted records of the last build; false when the request was cancelled.
  bool ExecuteDataTypeImportData(TGClass_Table* ImportTable);
  // Copies the measurements of SourceObject's location, measuring points and samples (tables of
  // types 1, 8 and 9) in SourceDatabase to the same points of DestinationObject in
  // DestinationDatabase, by data type, with the options of this configuration.
  void AddDataToArchive(TGClass_Database& SourceDatabase, TGClass_Database& DestinationDatabase,
                        TGClass_VarnikObject& SourceObject, TGClass_VarnikObject& DestinationObject);
  // ---- General data ----
  // The general data of the objects a general-data import may update: one record per object,
  // with its project ID and location ID as the hidden values 4711 and 4712.
  std::unique_ptr<TGClass_Table> QueryContent;
  static constexpr std::int32_t kQueryContentProjectIndex = 4711;
  static constexpr std::int32_t kQueryContentLocationIndex = 4712;
  // The project new objects go to; empty: each new object takes a free identity of its own.
  std::string CurrentProjectID;
  // The definitions that know the parameter link's object type: the database's, in the mode
  // GMesImportGenData_NewObjects else the program's; null when neither does.
  TGClass_ObjectTypeDefinitions* GetImportObjectTypeDefinitions() const;
  // Fills QueryContent once from the query's objects of the object type whose general data may
  // be edited; nothing when it exists already.
  void CheckBuildQueryContent(TGClass_Database& ADataBase, const TGClass_GQQuery& AGQQuery);
  // Builds ImportData with the object type's general-data structure, one record per source
  // record with values: a new object each, or the update of the query object it links to.
  void BuildObjectTypeImportData(TGClass_Database& DataBase, TGClass_Table* ImportTable);
  // Writes the accepted records of the last build, new objects into AResultGroup when given;
  // false when the request was cancelled. QueryContent is freed, also after an error.
  bool ExecuteObjectTypeImportData(TGClass_Table* ImportTable, TGClass_GQQuery* AResultGroup);
  // Proposes the measuring-point links of the first 20 source records: each non-empty link value
  // goes to the first unused object whose GenDataField holds it exactly, else to no object.
  void BuildObjectTypeLinkPreview(const TGClass_Table* ImportTable);
  // Whether the source's link field holds a value more than once (case-sensitive).
  bool HasDuplicateObjectTypeLinkItems(const TGClass_Table* ImportTable) const;

 private:
  // Per source field: the import data field it reaches (-1: none) and its converter.
  struct TDestinationInfo;
  std::vector<TDestinationInfo> DestinationInfos(const TGClass_Table& SourceTable) const;
  void BuildObjectTypeImportRecords(const TGClass_ObjectTypeDefinitions& Definitions, TGClass_Table& SourceTable);
  bool ExecuteObjectTypeRecords(std::int32_t AColumnCount, TGClass_GQQuery* AResultGroup);

 public:
  // The protocol without writing anything.
  void ProtocolPreview(TGClass_Table* ImportTable);
  // The object type descriptor of an INVID's object: the one its link record caches (value 2),
  // else the database's, then cached there; empty when no link record holds the INVID.
  std::string OnGetVarnikObjectDescriptor(std::string_view INVID);
  // The loaded records of a data type (sub data types too) that a formula refers to, with those
  // of the INVID the formulas run on read once; null for a descriptor of no data type.
  TGClass_Table* OnGetDataTypeData(std::string_view ADescriptor);
  // The INVID of the record the formulas run on.
  std::string CurrentFormulaRecINVID;

  // Problems go to ErrorMessages as lines and end the setup; nothing is raised.
  void InitializeFromParams(const TMesImportParamsContext& AContext, std::string_view Params, TStringList& ErrorMessages);
  void AssignDefinitions(const TGClass_MesImport& MesImport);

  // The protocol entry of one source record: number, values, and the lines that follow.
  static std::string RecordProtocolValues(std::int32_t ARecordNumber, const TGClass_Record& ASource,
                                          std::int32_t AColumnCount);
  void AppendClosingProtocolLine(bool ACancelled);

  TGClass_GMesImport();
  ~TGClass_GMesImport() override;
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 70; }

 private:
  TGClass_MeasurementDataType* RunDataType() const;
  TGClass_MeasurementDataType* FindRunDataType(std::string_view ADescriptor) const;
  void PrepareImportStructure(const TGClass_MeasurementDataType& DataType);
  void BuildImportRecords(const TGClass_MeasurementDataType& DataType, TGClass_Table& SourceTable,
                          std::int32_t LinkFieldIndex);
  std::string RecordINVID(const TGClass_Record& ASource, std::int32_t LinkFieldIndex) const;
  bool PrepareSearchFields(const TGClass_MeasurementDataType& DataType, const TGClass_Table& SourceTable);
  std::string BuildSearchKey(const TGClass_MeasurementDataType& DataType, std::string_view INVID,
                             const TGClass_Record& SourceRecord, bool WithTime, bool WithKind) const;
  void PreloadExistingRecords(const TGClass_MeasurementDataType& DataType, const TGClass_Table& SourceTable,
                              std::int32_t LinkFieldIndex);
  bool BuildSearchIndex(const TGClass_MeasurementDataType& DataType);
  const TGClass_Record* FindExistingRecord(const TGClass_MeasurementDataType& DataType, std::string_view INVID,
                                           const TGClass_Record& SourceRecord) const;
  // Without mappings the source values' extensions stay behind.
  void TransferRecordValues(TGClass_Record& SourceRecord, const TGClass_Table& SourceTable,
                            TGClass_Record& ImportRecord, const std::vector<TDestinationInfo>& DestinationInfos,
                            const std::vector<TMesValueExtensionItem>& ExtensionMappings = {});
  void UpdateValue(TGClass_Record& ImportRecord, std::int32_t AFieldIndex, const std::string& AConverted);
  void ValidateImportValues(const TGClass_MeasurementDataType& DataType);
  void ValidateRecordConditions(const TGClass_MeasurementDataType& DataType);
  void CalculateRecordFormulas(const TGClass_MeasurementDataType& DataType);
  void WriteChangeProtocol(const TGClass_MeasurementDataType& DataType);
  // The preloaded record of the data type with the record's SMPID (exactly); null without one.
  const TGClass_Record* OnGetOriginalRecord(const TGClass_MeasurementDataType& DataType,
                                            const TGClass_Record& Record) const;
  void WriteProtocolHeader();
  void WriteRecordProtocol(std::int32_t ARecordNumber, const TGClass_Record& AImportRecord, std::int32_t AColumnCount,
                           std::int32_t AParameterStart);
  bool ExecuteMeasurementRecords(TGClass_MeasurementDataType& DataType, std::int32_t AColumnCount);
  bool ExecuteSampleRecords(TGClass_MeasurementDataType& DataType, std::int32_t AColumnCount);
  void CheckExistingSamples();
  bool IsSameSample(const TGClass_Record& ImportRecord, const TGClass_Record& SampleRecord) const;
  // The location object of an INVID, with its general data, measuring points, samples and
  // the sample table; the database's error for a missing object passes.
  TGClass_VarnikObject* VarnikObjectOf(std::string_view INVID);
  // The sample table of the record's object; null without object or table.
  TGClass_Table* SampleTableOf(std::string_view INVID, TGClass_VarnikObject** AObject);
  void EmptyObjectsCache();
  void EmptyDataTypeCaches();
  void NewMeasurementReader(const TGClass_MeasurementDataType& DataType);

  TGClass_Database* FDatabase = nullptr;
  std::unique_ptr<TGClass_DBData_Measurements> FDBData_Measurements;
  // Search key to the first loaded record that has it; keys compare exactly.
  std::unordered_map<std::string, std::int32_t> FSearchIndex;
  bool FSearchIndexBuilt = false;
  std::int32_t FSearchDate = -1, FSearchTime = -1, FSearchName = -1, FSearchSmpID = -1;
  std::unique_ptr<TGClass_VarnikObjectsCache> FObjectsCache;
  std::int32_t FINVIDMIField = -1, FINVZBEGField = -1, FINVZENDField = -1, FINVNAMEField = -1;
  std::int32_t FINVIDField = -1, FINVTYPEField = -1, FSMPIDField = -1, FPARSMPIDField = -1, FSMPNAMEField = -1,
               FSMPDATEField = -1, FSMPTIMEField = -1;
};

// One source value converted for its destination field (the caller applies the update rule).
// ASourceIsDate: the source field is itself a date or time stamp.
std::string TransferImportValue(const TGClass_FieldDef& ADestination, std::string_view AValue, bool ASourceIsDate,
                                const TAffineConstant* AConverter, std::string_view ADateFormat, bool ACutText);

// The extension columns that the extra fields of a long-format source (the source table's class
// data, a field list) are linked to: per field, its extension index and kind, and as MVExt_Index
// its position, which is its line in each value's comment. Empty for any other source.
std::vector<TMesValueExtensionItem> ImportValueExtensionMappings(const TGClass_Table& ASourceTable,
                                                                 const TGClass_GMesImportParameterLink& ALinks);
// The source value's extension carried to the destination value: with a comment, the mapped
// lines that suit their kind (AKeepExisting: an index the destination holds already stays); else
// a copy when it holds data. A destination extension without data is removed.
void TransferImportValueExtension(const TMEMClass_MesValueExtension& ASource, TMEMClass_RecordValue& ADestination,
                                  const std::vector<TMesValueExtensionItem>& AMappings, bool AKeepExisting,
                                  std::string_view ADateFormat);

void ProvideMesImportClasses();

}  // namespace varnik
