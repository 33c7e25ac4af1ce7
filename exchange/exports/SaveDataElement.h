// The save-data element of a publication (class ID 1442): writes the rows the SQL elements
// before it selected into a workbook, a delimited text file or (left out) an Access table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/ExchangeTypes.h"
#include "exchange/publications/PublicationElement.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_PublicationMethodUserConfig;

// Class ID 1442.
class TGClass_PublicationElementSaveData : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ExportFormatIdent = 6,
    ExportHeaderTypeIdent,
    ExportFileNameLocalizeStringsIdent,
    ExportFileNameEnhancementIdent,
    ExportWorksheetNameLocalizeStringsIdent,
    ExportWorksheetIndexIdent,
    ExcelAppendIdent
  };

  void InitProperties() override;
  // Name, or message 2438 when empty.
  std::string GetUserClassName() const override;

  TExportFileFormat ExportFormat() const { return static_cast<TExportFileFormat>(GetPVByte(ExportFormatIdent)); }
  void SetExportFormat(TExportFileFormat value) { SetPVByte(ExportFormatIdent, value); }
  TExportHeaderType ExportHeaderType() const {
    return static_cast<TExportHeaderType>(GetPVByte(ExportHeaderTypeIdent));
  }
  void SetExportHeaderType(TExportHeaderType value) { SetPVByte(ExportHeaderTypeIdent, value); }
  TGClass_LocalizeStrings* ExportFileNameLocalizeStrings() const;
  TExportFileNameEnhancement ExportFileNameEnhancement() const {
    return static_cast<TExportFileNameEnhancement>(GetPVByte(ExportFileNameEnhancementIdent));
  }
  void SetExportFileNameEnhancement(TExportFileNameEnhancement value) {
    SetPVByte(ExportFileNameEnhancementIdent, value);
  }
  TGClass_LocalizeStrings* ExportWorksheetNameLocalizeStrings() const;
  std::int32_t ExportWorksheetIndex() const { return GetPVInt32(ExportWorksheetIndexIdent); }
  void SetExportWorksheetIndex(std::int32_t value) { SetPVInt32(ExportWorksheetIndexIdent, value); }
  bool ExcelAppend() const { return GetPVBoolean(ExcelAppendIdent); }
  void SetExcelAppend(bool value) { SetPVBoolean(ExcelAppendIdent, value); }

  // The texts in the current language.
  std::string ExportFileName() const;
  std::string ExportWorksheetName() const;
  // ExportFormat / ExportHeaderType, or the user's choice where they leave it to the user.
  TExportFileFormat FinalFormat() const;
  TExportHeaderType FinalHeaderType() const;
  // For Access the file name holds "database|table".
  std::string AccessDatabaseName() const;
  std::string AccessTableName() const;
  // Whether the user is asked for a file: not when the element appends to the workbook of an
  // earlier save element of its running publication and names no file of its own.
  bool ShowExportFileName() const;

  // The output file for ExportFileName at the local time ANow (days since 30.12.1899):
  // without its extension, "_YYYYMMDD" or "_YYYYMMDDhhnnss" by ExportFileNameEnhancement, then
  // the extension of FinalFormat in lower case.
  std::string MakeUserFileName(double ANow) const;
  // With ExportFileName the output file of the run (at the current local time); else emptied,
  // the user choosing it.
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  // Writes the running publication's selected data and frees it; true. Nothing outside a
  // running publication or without selected data. Raises 6049 without a file to write to, and
  // 22902 for a target outside the program-data folder, before anything is written.
  bool Execute(TGClass_Database* Database, TPublicationNode* VOMClass) override;
  // Being run: a file (or an append) is needed (6049). Being edited: a file name with a folder
  // (10099 ": " 6114 "!").
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  // Run time, not stored.
  TExportFileFormat FUserFormat = meff_Excel;
  TExportHeaderType FUserHeaderType = meh_LongWithUnit;
  std::string FUserFileName;

 private:
  TGClass_PublicationMethodUserConfig* RunningPublication() const;
  void SaveToWorkbook(TGClass_PublicationMethodUserConfig& APublication) const;
};

}  // namespace varnik
