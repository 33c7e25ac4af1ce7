// Data sequences read from the column files of sounding and logging equipment: plain column and
// CSV files, files with a parameter description, and the four files of the optical screening
// tool, whose derived sequences can be recomputed for another base line.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Format.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/DataSeqImportFilters.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Turns instrument files into depth and value records of an object's data sequences.
// DATASEQ_Import chooses by the filter's descriptor between the four-file path,
// DATASEQ_ImportROST, and the column path, where DATASEQ_ImportASCII goes on to ImportUniplot or
// ImportPlain. Both column readers first load the lines, then let DATASEQ_PrepareImport bind
// tables to the series, and then feed split lines to a TColumnImport. The series objects carry the
// state shared by these steps: target table, next record number, window extremes and last point
// written. DATASEQ_ChangeRostBasis works later from the stored sequences and reads no file.
constexpr std::int32_t kValuesType = 11;
// Field indexes within a sequence record. A record whose value field is empty stands for a gap in
// the curve.
constexpr std::int32_t kDepthField = 3;
constexpr std::int32_t kValueField = 4;
constexpr std::int32_t kMaxUniplotSeries = 128;
// ImportUniplot gives this name to the series it adds for the test name, and ImportLine compares
// against it to store text where other series would get a gap. Both places must use the same
// spelling.
constexpr std::string_view kTestNameSeries = "TestName";
// The extremes start reversed, so the first reading of a window falls below the minimum and above
// the maximum and sets both.
constexpr double kWindowStartMin = 1.7e38;
constexpr double kWindowStartMax = -1.7e38;
constexpr double kScreeningAreaFactor = 2000;
// 0.1 in millionths: a difference of exactly 0.1 passes despite rounding.
constexpr double kScreeningAreaToleranceMillionths = 100000;
// The screening tool's column windows end at time index 300.
constexpr std::int32_t kScreeningLastTime = 300;

std::string Text(std::uint16_t AIdent) { return GetResourceText(AIdent); }

// A real read from a column: decimal delimiter and the alternative one become "."; a number
// whose text holds "E" keeps that text as the value text. Infinities and NaN are no numbers.
struct TColumnNumber {
  // Value counts only when Ok is set, because a text that converts to an infinity fails after
  // Value was already written.
  bool Ok = false;
  double Value = 0;
  // Empty for a number without exponent; WriteValue then formats Value with the series' decimals.
  std::string ExponentText;
};

// With a comma as decimal delimiter "  1,25E-3" is read as 0.00125 and keeps "1.25E-3" as its
// text. A blank or zero AAlternate means that there is no second delimiter.
TColumnNumber ReadColumnNumber(std::string_view AField, char32_t ADecimal, char32_t AAlternate) {
  std::string text = TrimLeft(AField);
  if (ADecimal != U'\0' && ADecimal != U'.') text = ReplaceChar(text, ADecimal, U'.');
  if (AAlternate != U' ' && AAlternate != U'\0') text = ReplaceChar(text, AAlternate, U'.');
  TColumnNumber number;
  if (Trim(text).empty() || !TryTextToFloat(text, number.Value) || !std::isfinite(number.Value)) return number;
  number.Ok = true;
  if (text.find_first_of("eE") != std::string::npos) number.ExponentText = Trim(text);
  return number;
}

std::vector<std::string> ReadTextLines(const std::string& AFileName) {
  // The stream is opened just as a test and closed again at once, so that a file that cannot be
  // opened raises the message with its name before the list loads it.
  if (!std::ifstream(AFileName, std::ios::binary))
    throw EVarnikError::CreateResFmt(kMsgCannotOpenFile, {AFileName});
  TStringList list;
  LoadListDetectEncoding(AFileName, list);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

// One import run over column files: the reduction windows and the points of every series.
class TColumnImport {
 public:
  // Construct this after DATASEQ_PrepareImport: that call may still add a series, and the pointers
  // collected here are not refreshed. Without a values structure or depth field, depths are
  // written with two decimals.
  TColumnImport(const TGClass_VarnikObject& AObject, TGClass_DataSeqImportFilter& AFilter) : FFilter(AFilter) {
    const TGClass_TableStructure* values = AObject.TABLES_FindDataStructure(kValuesType, false);
    const TGClass_FieldDef* depth =
        values != nullptr ? values->GetFieldDefs()->FieldDef(kDepthField) : nullptr;
    FDepthDecimals = depth != nullptr
                         ? depth->GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem())
                         : 2;
    // A full window yields up to two points, its minimum and its maximum, so it spans twice the
    // reduction: a reduction of 5 turns 10 readings into 2 points.
    FWindowSize = 2 * FFilter.UsedReduction;
    FValueComma = FFilter.DecimalDelimiterC() == U',';
    for (std::int32_t i = 0; i < FFilter.SeriesCount(); ++i) {
      TGClass_DataSeqImportSerie* serie = FFilter.GetImportSeries()->Serie(i);
      serie->ResetReduction();
      FSeries.push_back(serie);
    }
  }

  const std::vector<TGClass_DataSeqImportSerie*>& Series() const { return FSeries; }

  // AColumns are the fields of the line, column 1 first. False: no data line.
  bool ImportLine(const std::vector<std::string>& AColumns) {
    // The depth alone decides whether a line is data. ImportPlain passes over a line that fails
    // here, such as a heading, while ReadUniplotData ends the table at it.
    const TColumnNumber depth = Column(AColumns, FFilter.DepthColumn());
    if (!depth.Ok) return false;
    const double d = depth.Value;
    for (std::size_t i = 0; i < FSeries.size(); ++i) {
      TGClass_DataSeqImportSerie& serie = *FSeries[i];
      if (serie.SkipImport || serie.DataTable == nullptr) continue;
      // The column follows from the position in FSeries, so a skipped series still takes up its
      // column and those after it stay aligned.
      const std::int32_t column = FFilter.DataStart() + static_cast<std::int32_t>(i);
      const TColumnNumber value = Column(AColumns, column);
      // An unreadable value breaks the curve with a gap 0.01 below the last point. CloseSeries
      // adds nothing under an existing gap, so a run of unreadable values leaves one gap record.
      if (!value.Ok) {
        if (serie.SeriesName() == kTestNameSeries)
          WriteText(serie, d, Trim(ColumnText(AColumns, column)));
        else
          CloseSeries(serie, 0.01, false);
        continue;
      }
      // Without reduction each reading goes straight to the table, and FinishReduction has nothing
      // left to write.
      if (FFilter.UsedReduction <= 1) {
        WriteValue(serie, d, value.Value, value.ExponentText);
        serie.FirstWert = false;
        continue;
      }
      ++serie.CurrentReduction;
      // The comparisons are strict, so among equal extremes the first one met keeps its depth.
      if (value.Value < serie.MinS) serie.MinS = value.Value, serie.MinST = d;
      if (value.Value > serie.MaxS) serie.MaxS = value.Value, serie.MaxST = d;
      // The very first reading is written at once, so that the reduced curve starts where the
      // measured one does and not at the first window's extreme.
      if (serie.FirstWert) {
        WriteValue(serie, d, value.Value, value.ExponentText);
        serie.FirstWert = false;
      }
      // The latest reading is remembered because it need not be an extreme of its window;
      // FinishReduction writes it so that the curve also ends where the data does.
      serie.LastWert = value.Value;
      serie.LastTiefe = d;
      serie.LastIstDa = true;
      if (serie.CurrentReduction >= FWindowSize) FlushWindow(serie);
    }
    return true;
  }

  // The end of a file read to its end: unfinished windows and the last value.
  void FinishReduction() {
    if (FFilter.UsedReduction <= 1) return;
    for (TGClass_DataSeqImportSerie* serie : FSeries) {
      if (serie->SkipImport || serie->DataTable == nullptr) continue;
      // The open window goes out before the last reading to keep the points in reading order. If
      // the window already ended with that reading, WriteValue drops the second copy.
      if (serie->CurrentReduction > 0) FlushWindow(*serie);
      if (serie->LastIstDa) WriteValue(*serie, serie->LastTiefe, serie->LastWert, {});
    }
  }

  // A gap point ABelow under the series' last record when that has a value. AMoveDepth: the
  // depth of the gap, when deeper, becomes ALastDepth.
  void CloseSeries(TGClass_DataSeqImportSerie& ASerie, double ABelow, bool AMoveDepth, double* ALastDepth = nullptr) {
    const TGClass_Table* table = ASerie.DataTable;
    // Before the first point there is nothing to close, so a break ahead of the data leaves the
    // table empty.
    if (table == nullptr || table->RecordCount() == 0) return;
    const TGClass_Record* last = table->FindRecord(table->RecordCount() - 1);
    if (last->GetValueEmpty(kValueField)) return;
    // The stored depth already has the offset taken off, and AppendPoint takes it off again, so it
    // is added back here. With offset 0.5 a stored 4.50 is 5.00 in the file; the gap at 5.01 is
    // stored as 4.51.
    const double gap = last->GetValueReal(kDepthField) + ASerie.DepthOffset + ABelow;
    AppendPoint(ASerie, gap, std::string());
    if (AMoveDepth && ALastDepth != nullptr && gap > *ALastDepth) *ALastDepth = gap;
  }

  std::string ColumnText(const std::vector<std::string>& AColumns, std::int32_t AColumn) const {
    // Columns count from 1. One outside the line reads as empty text, which ReadColumnNumber
    // reports as no number, so short lines need no check of their own.
    if (AColumn < 1 || static_cast<std::size_t>(AColumn) > AColumns.size()) return {};
    return AColumns[static_cast<std::size_t>(AColumn - 1)];
  }

 private:
  TColumnNumber Column(const std::vector<std::string>& AColumns, std::int32_t AColumn) const {
    return ReadColumnNumber(ColumnText(AColumns, AColumn), FFilter.DecimalDelimiterC(), FFilter.AlternatDecChar);
  }

  // Writes the window's extremes in order of depth and starts a new window. With a reduction of 2,
  // readings 5, 3, 8, 4 at depths 1 to 4 give 5 at depth 1 from ImportLine, then 3 at 2 and 8 at 3
  // from here, and 4 at 4 from FinishReduction.
  void FlushWindow(TGClass_DataSeqImportSerie& ASerie) {
    // A window of one reading has the same point as minimum and maximum, so one write is enough.
    if (ASerie.CurrentReduction == 1) {
      WriteValue(ASerie, ASerie.MinST, ASerie.MinS, {});
    } else if (ASerie.MaxST > ASerie.MinST) {
      WriteValue(ASerie, ASerie.MinST, ASerie.MinS, {});
      WriteValue(ASerie, ASerie.MaxST, ASerie.MaxS, {});
    } else {
      WriteValue(ASerie, ASerie.MaxST, ASerie.MaxS, {});
      WriteValue(ASerie, ASerie.MinST, ASerie.MinS, {});
    }
    ASerie.CurrentReduction = 0;
    ASerie.MinS = kWindowStartMin;
    ASerie.MaxS = kWindowStartMax;
  }

  void WriteValue(TGClass_DataSeqImportSerie& ASerie, double ADepth, double AValue, const std::string& AText) {
    // Drops a point equal to the one just written. With a reduction of 2, readings 1, 2, 3, 4 at
    // depths 1 to 4 make the first reading also the minimum and the last one also the maximum;
    // both repeats end here and two records remain.
    if (!ASerie.FirstWert && ADepth == ASerie.PrevTiefe && AValue == ASerie.PrevWert) return;
    std::string text = AText;
    // A number read with an exponent keeps its own text, since fixed decimals could round a small
    // value to zero. Others follow the file's decimal delimiter: 3.14159 with two decimals becomes
    // "3,14" when that is a comma.
    if (text.empty()) {
      text = FloatToStrFixedPoint(AValue, ASerie.Decimals());
      if (FValueComma) text = ReplaceChar(text, U'.', U',');
    }
    AppendPoint(ASerie, ADepth, text);
    ASerie.PrevWert = AValue;
  }

  void WriteText(TGClass_DataSeqImportSerie& ASerie, double ADepth, const std::string& AText) {
    if (!ASerie.FirstWert && ADepth == ASerie.PrevTiefe) return;
    AppendPoint(ASerie, ADepth, AText);
  }

  // Every record of the column import is made here. RecordCount is the number of the next record
  // and starts at 1 in DATASEQ_PrepareImport; an empty AValue leaves the value field unset, which
  // makes the record a gap.
  void AppendPoint(TGClass_DataSeqImportSerie& ASerie, double ADepth, const std::string& AValue) {
    TGClass_Record* record = ASerie.DataTable->GetTableData()->AppendRecord(ASerie.RecordCount++, true);
    record->SetRecordState(trst_update);
    record->SetValue(kDepthField, FloatToStrFixedPoint(ADepth - ASerie.DepthOffset, FDepthDecimals));
    if (!AValue.empty()) record->SetValue(kValueField, AValue);
    // This is the depth as read from the file, before the offset, because the repeat checks in
    // WriteValue and WriteText compare it with depths from the file.
    ASerie.PrevTiefe = ADepth;
  }

  // The filter and its series are borrowed and must outlive the import.
  TGClass_DataSeqImportFilter& FFilter;
  std::vector<TGClass_DataSeqImportSerie*> FSeries;
  std::int32_t FDepthDecimals = 2;
  std::int32_t FWindowSize = 2;
  bool FValueComma = false;
};

// The result has kNumberValueCount entries however few fields the line holds, so
// DATASEQ_ImportROST can take the first one without a check.
std::vector<std::string> SplitPlainLine(std::string_view ALine, bool ACsv, char32_t ADecimal) {
  std::array<std::string, kNumberValueCount> values;
  SplitNumberValues(ALine, ADecimal, values, ACsv);
  std::vector<std::string> columns(values.begin(), values.end());
  return columns;
}

// The screening tool's file beside the main file; the upper-case extension first.
std::string SiblingFile(const std::string& AMainFile, std::string_view AExtension) {
  std::filesystem::path path(AMainFile);
  path.replace_extension(std::string(AExtension));
  if (std::filesystem::exists(path)) return path.string();
  std::filesystem::path lower(AMainFile);
  lower.replace_extension(LowerCaseAscii(AExtension));
  // If neither spelling exists, the upper-case path is returned, and ReadTextLines then raises the
  // error with that name.
  return std::filesystem::exists(lower) ? lower.string() : path.string();
}

std::string WVName(std::string_view ASign, double ABaseLine) {
  return Text(kMsgWV) + std::string(ASign) + " (" + FloatToStrFixedPoint(ABaseLine, 1) + ")";
}

std::int32_t ReadInteger(std::string_view AText) {
  std::int32_t value = 0;
  if (!TryParseInt32(Trim(AText), value)) throw EVarnikError::CreateStr("'" + std::string(AText) + "' is not a valid integer value");
  return value;
}

const std::string& LineAt(const std::vector<std::string>& ALines, std::size_t AIndex) {
  // A line past the end is returned as a reference too, so the empty string must be static; a
  // local one would be gone when the caller reads it.
  static const std::string kEmpty;
  return AIndex < ALines.size() ? ALines[AIndex] : kEmpty;
}

// Used by the screening import in place of TColumnImport, so no depth offset or reduction applies
// and the depth text is stored as given. A NaN value still adds the record but leaves its value
// empty, which keeps row positions equal between the sequences.
void AppendRostRecord(TGClass_Table& ATable, std::string_view ADepth, double AValue) {
  TGClass_TableData* data = ATable.GetTableData();
  TGClass_Record* record = data->AppendRecord(data->RecordCount() + 1, true);
  record->SetRecordState(trst_update);
  record->SetValue(kDepthField, ADepth);
  if (std::isfinite(AValue)) record->SetValue(kValueField, FloatToStrFixedPoint(AValue, 5));
}

// -WV, where 0 stays 0 rather than "-0.00000".
double Negated(double AValue) { return AValue == 0 ? 0 : -AValue; }

// Empty sequences go; the category summary and the update flags follow the new data.
void FinishImport(TGClass_VarnikObject& AObject, bool ADeleteEmpty) {
  // The deletion comes first, so that the summary is made from the sequences that remain.
  if (ADeleteEmpty) AObject.DATASEQ_DeleteEmptySndTables();
  AObject.TTABS_UpdateSummaryTable(CatT_DataSequence);
  AObject.TABLES_CalculateUpdated();
}

void ImportPlain(TGClass_VarnikObject& AObject, TGClass_DataSeqImportFilter& ImpFilter) {
  // The file is read before the tables are prepared, so one that cannot be opened raises its error
  // while the existing records are still untouched.
  const std::vector<std::string> lines = ReadTextLines(ImpFilter.ImportFileName);
  AObject.DATASEQ_PrepareImport(ImpFilter);
  TColumnImport import(AObject, ImpFilter);
  if (lines.empty()) return;
  const bool csv = SameTextAscii(std::filesystem::path(ImpFilter.ImportFileName).extension().string(), ".CSV");
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    import.ImportLine(SplitPlainLine(line, csv, ImpFilter.DecimalDelimiterC()));
  }
  import.FinishReduction();
  // In this mode DATASEQ_PrepareImport has refused names that were already registered. In the
  // other modes this import does not ask for empty sequences to be deleted.
  FinishImport(AObject, ImpFilter.ImportDataSeqMode == idsqm_ErrorWhenExisting);
}

// Reads the fixed-width rows below the header. A row needs a number in its first five characters;
// anything else, a blank line included, counts as a break, and the next row with a depth first
// closes the open curves.
void ReadUniplotData(TColumnImport& import, TGClass_DataSeqImportFilter& AFilter,
                     const std::vector<std::string>& ALines, std::size_t AStart, std::string& ATestName) {
  // Lower than any real depth, so that the first row passes the comparison below.
  double lastDepth = -2147483647.0;
  bool afterBreak = false;
  const std::int32_t seriesCount = AFilter.SeriesCount();
  for (std::size_t i = AStart; i < ALines.size(); ++i) {
    const std::string& line = ALines[i];
    // The heading can recur between the rows; the rows after it then carry the new test name.
    if (line.find("Test Name") != std::string::npos) ATestName = CopyAfterChar(line, U':', false);
    const TColumnNumber lead = ReadColumnNumber(CharSubstr(line, 0, 5), U',', U' ');
    if (!lead.Ok) {
      afterBreak = true;
      continue;
    }
    const std::string trimmed = TrimRight(line);
    // The cuts are 5, 9 and 10 characters, then 11 for each series: series 0 starts at character
    // 24, series 2 at 46. Without a depth the rest is not cut, since the loop ends at such a row.
    std::vector<std::string> columns{CharSubstr(trimmed, 0, 5), CharSubstr(trimmed, 5, 9)};
    if (!Trim(columns[1]).empty()) {
      columns.push_back(CharSubstr(trimmed, 14, 10));
      for (std::int32_t s = 0; s < seriesCount; ++s)
        columns.push_back(s == seriesCount - 1 && !ATestName.empty() ? ATestName
                                                                      : CharSubstr(trimmed, 24 + 11 * s, 11));
    }
    const TColumnNumber depth = ReadColumnNumber(columns[1], U'.', U',');
    if (afterBreak) {
      afterBreak = false;
      if (depth.Ok)
        for (TGClass_DataSeqImportSerie* serie : import.Series())
          if (!serie->SkipImport) import.CloseSeries(*serie, 0.001, true, &lastDepth);
    }
    if (!depth.Ok) break;
    // Rows that repeat a depth or go back up are dropped, so the imported depths strictly
    // increase.
    if (depth.Value <= lastDepth) continue;
    lastDepth = depth.Value;
    if (!import.ImportLine(columns)) break;
  }
}

void ImportUniplot(TGClass_VarnikObject& AObject, TGClass_DataSeqImportFilter& ImpFilter) {
  const std::string fileName = ImpFilter.ImportFileName;
  try {
    // The series come from the file's own description, so a fresh filter is built. Of the caller's
    // filter it takes over the file name, the name prefix, the import mode and the current
    // sequence.
    auto filter = TG_Varnik::CreateRoot<TGClass_DataSeqImportFilter>();
    filter->SetDescriptor(kUniplotFilterDescriptor);
    filter->SetDisplayName(Text(kMsgUniplotWithParameterDescription));
    filter->PrepareBasicUniplot();
    filter->AlternatDecChar = U',';
    filter->ImportFileName = fileName;
    filter->SetSeriesCount(0);

    const std::vector<std::string> lines = ReadTextLines(fileName);
    bool recognised = false;
    bool inDescription = false;
    bool headerEnded = false;
    std::string testName;
    std::size_t dataStart = lines.size();
    for (std::size_t i = 0; i < lines.size() && !headerEnded; ++i) {
      const std::string& line = lines[i];
      if (line.empty()) continue;
      if (ContainsTextIgnoreCase("UNIPLOT", line) || ContainsTextIgnoreCase("GEOVISUAL", line)) recognised = true;
      if (line.find("Test Name") != std::string::npos) testName = CopyAfterChar(line, U':', false);
      if (line.find("DATA TABLE") != std::string::npos) {
        headerEnded = true;
        dataStart = i + 1;
        continue;
      }
      if (line.find("TABLE DESCRIPTION") != std::string::npos) {
        inDescription = true;
        continue;
      }
      // Parameter lines count once both the keyword and the "TABLE DESCRIPTION" line have been
      // met, and each needs a colon between key and name.
      if (!inDescription || !recognised || line.find(':') == std::string::npos) continue;
      const std::string key = Trim(CopyBeforeChar(line, U':', true));
      if (key.empty()) continue;
      bool ignored = false;
      // These keys make no series: ReadUniplotData cuts the leading 24 characters of a row into
      // columns of their own.
      for (std::string_view fixed : {"COLUMN ID", "REC", "DEPTH", "TIME"}) ignored = ignored || SameTextAscii(key, fixed);
      if (ignored) continue;
      // Tested before adding, so parameter 128 is accepted and number 129 raises the error.
      if (filter->SeriesCount() >= kMaxUniplotSeries)
        throw EVarnikError::CreateResFmt(kMsgTooManyParameters, {fileName, kMaxUniplotSeries});
      TGClass_DataSeqImportSerie* serie = filter->GetImportSeries()->AddSerie();
      serie->SetSeriesName(Trim(CopyAfterChar(line, U':', false)));
      serie->SetDecimals(4);
    }
    if (headerEnded) {
      // Must be added after all parameters, because ReadUniplotData puts the test name into the
      // last series.
      if (!testName.empty()) filter->GetImportSeries()->AddSerie()->SetSeriesName(kTestNameSeries);
      filter->CheckUniplotParamDescription();
      // These settings must be in place before DATASEQ_PrepareImport, which builds the sequence
      // names and treats existing data by them.
      filter->SeriesNamePrefix = ImpFilter.SeriesNamePrefix;
      filter->ImportDataSeqMode = ImpFilter.ImportDataSeqMode;
      filter->ImportCurrentDesc = ImpFilter.ImportCurrentDesc;
      AObject.DATASEQ_PrepareImport(*filter);
      TColumnImport import(AObject, *filter);
      ReadUniplotData(import, *filter, lines, dataStart, testName);
      for (TGClass_DataSeqImportSerie* serie : import.Series()) {
        if (serie->SkipImport || serie->DataTable == nullptr || serie->DataTable->RecordCount() == 0) continue;
        TGClass_TableData* data = serie->DataTable->GetTableData();
        // A gap with no value below it separates nothing, so it is taken off the end of the
        // sequence.
        if (data->Record(data->RecordCount() - 1)->GetValueEmpty(kValueField)) data->DeleteRecord(data->RecordCount() - 1);
      }
      FinishImport(AObject, true);
    }
    if (!recognised) throw EVarnikError::CreateResFmt(kMsgKeyWordNotFound, {std::string("UNIPLOT/GEOVISUAL")});
  } catch (const EVarnikError& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgCannotOpenFile, {fileName}, EC_DataStructureError);
  }
}

}  // namespace

void TGClass_VarnikObject::DATASEQ_Import(TGClass_DataSeqImportFilter& ImportFilter) {
  if (SameTextAscii(ImportFilter.Descriptor(), kRostFilterDescriptor))
    DATASEQ_ImportROST(ImportFilter);
  else
    DATASEQ_ImportASCII(ImportFilter);
}

void TGClass_VarnikObject::DATASEQ_ImportASCII(TGClass_DataSeqImportFilter& ImpFilter) {
  try {
    if (ImpFilter.IsUniPlot())
      ImportUniplot(*this, ImpFilter);
    else
      ImportPlain(*this, ImpFilter);
  } catch (const EVarnikError& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgFileNotImported, {ImpFilter.ImportFileName}, EC_DataStructureError);
  }
}

// Gives the series their tables before the first line is imported. When the current sequence is
// updated, the first series alone is bound, and ImportLine passes over any series without a table.
void TGClass_VarnikObject::DATASEQ_PrepareImport(TGClass_DataSeqImportFilter& ImportFilter) {
  if (ImportFilter.ImportDataSeqMode == idsqm_UpdateCurrent) {
    if (ImportFilter.SeriesCount() == 0) ImportFilter.SetSeriesCount(1);
    TGClass_DataSeqImportSerie* first = ImportFilter.GetImportSeries()->Serie(0);
    first->DataTable = DATASEQ_GetTable(ImportFilter.ImportCurrentDesc);
    // This is a std::runtime_error, so the handlers for EVarnikError let it through without adding
    // the file name.
    if (first->DataTable == nullptr) throw std::runtime_error("IERR:191109");
    first->DataTable->GetTableData()->ClearRecords();
    first->RecordCount = 1;
    return;
  }
  // All conflicts are collected before anything is created or cleared, so a refused import leaves
  // the data as it was and the message names every sequence concerned.
  TStringList existing;
  for (std::int32_t i = 0; i < ImportFilter.SeriesCount(); ++i) {
    const std::string name = ImportFilter.BuildSeriesName(*ImportFilter.GetImportSeries()->Serie(i));
    if (DATASEQ_IsRegistered(name)) existing.Add(name);
  }
  if (existing.Count() > 0 && ImportFilter.ImportDataSeqMode == idsqm_ErrorWhenExisting) {
    std::string names;
    for (int i = 0; i < existing.Count(); ++i) names += (i > 0 ? "," : "") + existing[i];
    throw EVarnikError::CreateResFmt(kMsgDataSequencesExist, {names});
  }
  for (std::int32_t i = 0; i < ImportFilter.SeriesCount(); ++i) {
    TGClass_DataSeqImportSerie& serie = *ImportFilter.GetImportSeries()->Serie(i);
    serie.SkipImport = false;
    const std::string name = ImportFilter.BuildSeriesName(serie);
    std::string descriptor;
    if (DATASEQ_IsRegistered(name, descriptor)) {
      serie.DataTable = DATASEQ_GetTable(descriptor);
      // A registered sequence may lack its table; it then gets one under the descriptor it already
      // has.
      if (serie.DataTable == nullptr) serie.DataTable = DATASEQ_CreateDataTable(descriptor, name);
      if (ImportFilter.ImportDataSeqMode == idsqm_OverwriteExisting && serie.DataTable != nullptr) {
        serie.DataTable->GetTableData()->ClearRecords();
        if (TGClass_Record* registered = DATASEQ_ReturnSndRegRecord(descriptor))
          registered->SetRecordState(trst_update);
      }
      // The series keeps its place in the list but receives no points, so the stored records stay
      // as they are.
      if (ImportFilter.ImportDataSeqMode == idsqm_KeepExisting) serie.SkipImport = true;
    } else {
      descriptor = CATTABS_GetNewVersionDescriptor(CatT_DataSequence);
      serie.DataTable = DATASEQ_CreateDataTable(descriptor, name);
    }
    serie.RecordCount = 1;
    if (ImportFilter.IsUniPlot()) {
      if (TGClass_Record* registered = DATASEQ_ReturnSndRegRecord(descriptor)) {
        // The field is looked up by name, and a register without it takes no parameter
        // description.
        const std::int32_t field = registered->FindFieldIndex("PARDESC");
        if (field >= 0) registered->SetValue(field, serie.UniplotParamDescription);
      }
    }
  }
}


void TGClass_VarnikObject::DATASEQ_ImportROST(TGClass_DataSeqImportFilter& ImpFilter) {
  const std::string mainFile = ImpFilter.ImportFileName;
  // Names the file being worked on, so that the handler at the end reports the one that failed and
  // not simply the main file.
  std::string current = mainFile;
  try {
    const std::vector<std::string> main = ReadTextLines(mainFile);
    double standardArea = 0;
    // The tenth line of the main file starts with the standard area, and the fifteenth holds the
    // three window limits, separated by commas.
    const std::string areaText = CopyBeforeChar(LineAt(main, 9), U',', true);
    if (!TryTextToFloat(areaText, standardArea))
      throw EVarnikError::CreateStr("'" + areaText + "' is not a valid floating point value");
    std::int32_t limits[3] = {0, 0, 0};
    TStringList parts;
    SplitAtChar(LineAt(main, 14), U',', parts, false, true);
    for (int p = 0; p < 3 && p < parts.Count(); ++p) limits[p] = ReadInteger(parts[p]);

    current = SiblingFile(mainFile, ".PST");
    ImpFilter.ImportFileName = current;
    double sums[4] = {0, 0, 0, 0};
    for (const std::string& raw : ReadTextLines(current)) {
      const std::string line = Trim(raw);
      if (line.empty()) continue;
      // An unreadable time raises an error and ends the import, while an unreadable value merely
      // drops its line from the sums.
      const std::int32_t time = ReadInteger(CopyBeforeChar(line, U' ', true));
      double value = 0;
      if (!TryTextToFloat(Trim(CopyAfterChar(line, U' ', false)), value) || !std::isfinite(value)) continue;
      for (int s = 0; s < 3; ++s)
        if (time <= limits[s]) sums[s] += value;
      sums[3] += value;
    }
    // The window sums A to D add up to the total S4.
    const double total = sums[3];
    // The signal must match the area stated in the main file before any sequence is created. A
    // total of 5 gives 10000: a stated 10000.1 passes, 10000.2 raises the error.
    const double computedArea = kScreeningAreaFactor * total;
    if (std::round(std::fabs(computedArea - standardArea) * 1e6) > kScreeningAreaToleranceMillionths)
      throw EVarnikError::CreateResFmt(kMsgStandardAreaDiffers,
                                       {FloatToStrPoint(computedArea), FloatToStrPoint(standardArea)});

    current = SiblingFile(mainFile, ".AVD");
    ImpFilter.ImportFileName = current;
    const std::vector<std::string> avd = ReadTextLines(current);
    TGClass_Table* totalTable = DATASEQ_CreateNew(Text(kMsgTotal));
    // The first line is a heading. Depth and value stand in the first 20 characters of the others,
    // and the value is stored as a percentage of the computed area: 250 of 10000 becomes 2.5.
    for (std::size_t i = 1; i < avd.size(); ++i) {
      const std::string head = Trim(CharSubstr(avd[i], 0, 20));
      if (head.empty() || totalTable == nullptr) continue;
      double value = 0;
      const bool read = TryTextToFloat(TrimLeft(CopyAfterChar(head, U' ', false)), value);
      // A computed area of 0 leaves a gap rather than an infinite value.
      AppendRostRecord(*totalTable, CopyBeforeChar(head, U' ', true),
                       read && computedArea != 0 ? value / computedArea * 100 : NAN);
    }

    current = SiblingFile(mainFile, ".FVD");
    ImpFilter.ImportFileName = current;
    const std::vector<std::string> fvd = ReadTextLines(current);
    TGClass_Table* wavelengths[4];
    // The four message IDs follow one another. DATASEQ_ChangeRostBasis finds the sequences again
    // by these same texts.
    for (int w = 0; w < 4; ++w) wavelengths[w] = DATASEQ_CreateNew(Text(static_cast<std::uint16_t>(kMsg340nm + w)));
    TGClass_Table* wvPlus = DATASEQ_CreateNew(WVName("+", ImpFilter.RostBaseLine));
    TGClass_Table* wvMinus = DATASEQ_CreateNew(WVName("-", ImpFilter.RostBaseLine));
    std::int32_t windowEnd[4];
    // Last column of each window, where column 1 is the depth and the times run from column 2 in
    // steps of 2. Limits 60, 120 and 200 give 32, 62, 102 and 152, so the windows are columns
    // 2-32, 33-62, 63-102 and 103-152.
    windowEnd[0] = limits[0] / 2 + 2;
    windowEnd[1] = windowEnd[0] + (limits[1] - limits[0]) / 2;
    windowEnd[2] = windowEnd[1] + (limits[2] - limits[1]) / 2;
    windowEnd[3] = windowEnd[2] + (kScreeningLastTime - limits[2]) / 2;
    std::int32_t k = 0;
    for (std::size_t i = 1; i < fvd.size(); ++i) {
      if (Trim(fvd[i]).empty()) continue;
      const std::vector<std::string> numbers = SplitPlainLine(fvd[i], false, U'.');
      const std::string depthText = numbers[0];
      double windowSum[4] = {0, 0, 0, 0};
      std::int32_t from = 2;
      for (int w = 0; w < 4; ++w) {
        for (std::int32_t c = from; c <= windowEnd[w] && c <= static_cast<std::int32_t>(numbers.size()); ++c) {
          double value = 0;
          if (TryTextToFloat(numbers[static_cast<std::size_t>(c - 1)], value) && std::isfinite(value))
            windowSum[w] += value;
        }
        from = windowEnd[w] + 1;
        // A total of 0 leaves a gap rather than an infinite value.
        windowSum[w] = total != 0 ? windowSum[w] / total * 100 : NAN;
        if (wavelengths[w] != nullptr) AppendRostRecord(*wavelengths[w], depthText, windowSum[w]);
      }
      // Rows are paired with the totals by position, not by depth, so a row without a total at its
      // position stops the import.
      if (totalTable == nullptr || k >= totalTable->RecordCount())
        throw EVarnikError::CreateRes(kMsgRecordCountWrong);
      const TGClass_Record* totalRecord = totalTable->FindRecord(k);
      const double t = totalRecord->GetValueReal(kValueField);
      // From the wavelength values, as a later change of the base line computes it.
      double wv = 0;
      // Below the base line the ratio stays 0. Windows of 10, 20, 40 and 30 with a total of 50
      // give (40 + 30 - 20 - 10) / 50 = 0.8 for a base line of 2, and 0 for one of 60.
      if (std::isfinite(t) && t != 0 && t >= ImpFilter.RostBaseLine)
        wv = (windowSum[2] + windowSum[3] - windowSum[1] - windowSum[0]) / t;
      if (!std::isfinite(wv)) wv = 0;
      if (wvPlus != nullptr) AppendRostRecord(*wvPlus, depthText, wv);
      if (wvMinus != nullptr) AppendRostRecord(*wvMinus, depthText, Negated(wv));
      ++k;
    }
    ImpFilter.ImportFileName = mainFile;
    FinishImport(*this, true);
  } catch (const EVarnikError& error) {
    // The import changed the caller's file name to each companion file in turn, so it is put back
    // on failure as well as on success.
    ImpFilter.ImportFileName = mainFile;
    RaiseErrorWithResourceContext(error, 2, kMsgErrorCheckingFile, {current}, EC_DataStructureError);
  }
}

// Looks for the first wavelength sequence alone; DATASEQ_ChangeRostBasis itself checks all five
// and raises an error for a missing one.
bool TGClass_VarnikObject::DATASEQ_CanChangeRostBasis() const { return DATASEQ_IsRegistered(Text(kMsg340nm)); }

// Computes a new pair of sequences from the stored wavelengths and totals. The five sources are
// looked up first, so a missing one raises its error before the new pair is created.
void TGClass_VarnikObject::DATASEQ_ChangeRostBasis(double NewBasis) {
  TGClass_Table* tables[5];
  const std::uint16_t names[5] = {kMsg340nm, kMsg340nm + 1, kMsg340nm + 2, kMsg340nm + 3, kMsgTotal};
  for (int i = 0; i < 5; ++i) {
    const std::string name = Text(names[i]);
    tables[i] = DATASEQ_FindTableByName(name);
    if (tables[i] == nullptr) throw EVarnikError::CreateResFmt(kMsgDataSequenceMissing, {name});
  }
  TGClass_Table* wvPlus = DATASEQ_CreateNew(WVName("+", NewBasis));
  TGClass_Table* wvMinus = DATASEQ_CreateNew(WVName("-", NewBasis));
  const TGClass_Table& total = *tables[4];
  for (std::int32_t k = 0; k < total.RecordCount(); ++k) {
    const TGClass_Record* record = total.FindRecord(k);
    const double t = record->GetValueReal(kValueField);
    double values[4];
    for (int w = 0; w < 4; ++w) {
      // The total sets the number of rows, and each wavelength must have a record at the same
      // position.
      if (k >= tables[w]->RecordCount()) throw EVarnikError::CreateRes(kMsgRecordCountWrong);
      values[w] = tables[w]->FindRecord(k)->GetValueReal(kValueField);
    }
    double wv = 0;
    // The same formula and threshold as in DATASEQ_ImportROST: a total equal to the base line
    // still counts, and a total of 0 gives 0 instead of a division by zero.
    if (!(NewBasis > t) && std::isfinite(t) && t != 0) wv = (values[2] + values[3] - values[1] - values[0]) / t;
    if (!std::isfinite(wv)) wv = 0;
    const std::string depth = record->GetValue(kDepthField);
    if (wvPlus != nullptr) AppendRostRecord(*wvPlus, depth, wv);
    if (wvMinus != nullptr) AppendRostRecord(*wvMinus, depth, Negated(wv));
  }
}

}  // namespace varnik
