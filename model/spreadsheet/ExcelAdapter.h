// TExcelAdapter: the program's tables written into workbook sheets and sheets read back into
// tables, on our own workbook model (Workbook.h): XLSX files only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableText.h"

namespace varnik {

class TGClass_Table;
class TStringList;
class TWorkbook;
class TWorksheet;

enum TColType : std::uint8_t { ct_Time, ct_Date, ct_DateTime, ct_Text };

// A worksheet column that SheetToTable takes over.
struct TColumn {
  std::int32_t FColIndex = 0;
  TColType FColType = ct_Text;
};

class TExcelAdapter {
 public:
  // Create: one sheet named after message 8368 with 1; RowIndex 0.
  TExcelAdapter();
  ~TExcelAdapter();
  TExcelAdapter(const TExcelAdapter&) = delete;
  TExcelAdapter& operator=(const TExcelAdapter&) = delete;

  // The row where ConnectTable writes the next record.
  std::int32_t RowIndex() const { return FRowIndex; }
  void SetRowIndex(std::int32_t AValue) { FRowIndex = AValue; }

  // Makes the sheet at that position (from 0) active, adding sheets named after message 8368
  // with their position from 1 until it exists.
  void SetActiveWorksheet(std::int32_t AWorkSheetIndex);
  // The first 31 characters, "/\[]*?:" as blanks; a name the format refuses (empty, an
  // apostrophe at either end, another sheet's name ignoring case) leaves the old name.
  void SetActiveWorkSheetCaption(std::string_view ACaption);
  // Writes the table from RowIndex on, with a header row (by AHeaderType, units in AUnitSystem)
  // only at RowIndex 0. EVarnikError 22906 when the rows or fields pass the format's limits.
  void ConnectTable(const TGClass_Table& ATable, TTableTextHeader AHeaderType, std::string_view AUnitSystem);
  // Every column of the active sheet as wide as its widest shown text in characters (wide
  // characters count twice) + 1, at most 255.
  void ApplyBestFit();
  // The server shows no file to anyone: it opens nothing and answers false.
  static bool CheckShowExcelFile(std::string_view AFileName);
  // Adds the sheet names, sorted and without duplicates; the last sheet becomes active.
  void GetSheets(TStringList& AList);
  // EVarnikError 22905 naming the file when it is no readable workbook.
  void LoadFromFile(const std::string& AFileName);
  // The same for a workbook's bytes; AFileName names them in errors.
  void LoadFromBytes(std::string_view ABytes, std::string_view AFileName);
  // Reads the sheet named ASheet (ignoring case; else the active one) into an empty table.
  void SheetToTable(std::string_view ASheet, bool AFirstLineHeader, TGClass_Table& ATable);
  // ".xlsx" in any case, else EVarnikError 1094; replaces the file in one step.
  void SaveToFile(const std::string& FileName) const;

  TWorkbook& Workbook() { return *FWorkbook; }
  const TWorkbook& Workbook() const { return *FWorkbook; }
  TWorksheet& ActiveWorksheet();
  std::int32_t ActiveWorksheetIndex() const { return FActiveSheet; }

 private:
  void AddSheet();
  void Loaded(std::unique_ptr<TWorkbook> AWorkbook);

  std::unique_ptr<TWorkbook> FWorkbook;
  std::int32_t FActiveSheet = 0;
  std::int32_t FRowIndex = 0;
};

}  // namespace varnik
