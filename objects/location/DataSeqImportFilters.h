// Data-sequence import filters: how a sounding device's text file is laid out (depth column,
// series columns, decimal character, thinning), the built-in filters and the system file
// "SONIFLTR.SYS", whose older form is converted once into the current one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Table;
class TStringList;

inline constexpr std::string_view kDataSeqImportFiltersFile = "SONIFLTR.SYS";
// The fixed descriptors; user filters are "SFLT" and a number.
inline constexpr std::string_view kFreeFilterDescriptor = "SONDUSER";
inline constexpr std::string_view kUniplotFilterDescriptor = "DUNIPLOT";
inline constexpr std::string_view kRostFilterDescriptor = "ROSTSOND";
inline constexpr std::string_view kUserFilterPrefix = "SFLT";

enum TImportDataSeqMode : std::uint8_t {
  idsqm_UpdateCurrent,       // the first series replaces the object's current sequence
  idsqm_ErrorWhenExisting,   // the run is refused when a series name is already present
  idsqm_KeepExisting,        // series already present are skipped
  idsqm_OverwriteExisting,   // series already present are emptied and filled anew
};

// One series (column) of a filter (class ID 941).
class TGClass_DataSeqImportSerie : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SeriesNameIdent = 1, DecimalsIdent };

  void InitProperties() override;
  void InitRuntime() override;

  std::string SeriesName() const { return GetPVString(SeriesNameIdent); }
  void SetSeriesName(std::string_view value) { SetPVString(SeriesNameIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
  // Counted from 1 in its collection; 0 outside one.
  std::int32_t Position() const;
  // Message 1746, " " and the position: the name a series gets when it is added.
  void SetDefaultName();

  void ResetRuntimeParams();
  void ResetReduction();

  // Run-time fields of one import run, not stored.
  double DepthOffset = 0;
  TGClass_Table* DataTable = nullptr;  // not owned
  std::int32_t RecordCount = 0;
  std::int32_t CurrentReduction = 0;
  std::string UniplotParamDescription;
  double MaxS = 0;
  double MinS = 0;
  double MinST = 0;
  double MaxST = 0;
  bool FirstWert = true;
  bool LastIstDa = false;
  double LastWert = 0;
  double LastTiefe = 0;
  double PrevWert = 0;
  double PrevTiefe = 0;
  bool SkipImport = false;
};

// The series of a filter in column order (class ID 942).
class TGClass_DataSeqImportSeries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DataSeqImportSerie* Serie(std::int32_t index) const;
  // Appended and named by its position.
  TGClass_DataSeqImportSerie* AddSerie();
};

// One filter (class ID 939).
class TGClass_DataSeqImportFilter : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1,
    DisplayNameIdent,
    OptionsIdent,
    IsUniPlotIdent,
    DepthColumnIdent,
    DataStartIdent,
    DecimalDelimiterIdent,
    ReductionIdent,
    ImportSeriesIdent,
  };

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  bool IsUniPlot() const { return GetPVBoolean(IsUniPlotIdent); }
  void SetIsUniPlot(bool value) { SetPVBoolean(IsUniPlotIdent, value); }
  std::int16_t DepthColumn() const { return GetPVInt16(DepthColumnIdent); }
  void SetDepthColumn(std::int16_t value) { SetPVInt16(DepthColumnIdent, value); }
  std::int16_t DataStart() const { return GetPVInt16(DataStartIdent); }
  void SetDataStart(std::int16_t value) { SetPVInt16(DataStartIdent, value); }
  std::string DecimalDelimiter() const { return GetPVString(DecimalDelimiterIdent); }
  void SetDecimalDelimiter(std::string_view value) { SetPVString(DecimalDelimiterIdent, value); }
  std::int16_t Reduction() const { return GetPVInt16(ReductionIdent); }
  void SetReduction(std::int16_t value) { SetPVInt16(ReductionIdent, value); }
  TGClass_DataSeqImportSeries* GetImportSeries() const;

  // The first character of DecimalDelimiter; the null character when it is empty.
  char32_t DecimalDelimiterC() const;
  std::int32_t SeriesCount() const;
  // Appends named series up to ACount; removes from the end down to ACount unless it is negative.
  void SetSeriesCount(std::int32_t ACount);

  // An index outside the series reads as empty text or 0 and writes nothing.
  std::string GetSeriesName(std::int32_t index) const;
  void SetSeriesName(std::int32_t index, std::string_view value);
  std::uint8_t GetSeriesDecimals(std::int32_t index) const;
  void SetSeriesDecimals(std::int32_t index, std::uint8_t value);
  void SetAllSeriesDecimals(std::uint8_t value);

  // Descriptor is "SONDUSER", ASCII letters without case.
  bool IsFreeFilter() const;
  void ResetRuntimeParams();
  void ResetReduction();
  void PrepareBasicUniplot();
  // A Uniplot file's series names "name, description" are split, then names made unique
  // (locale case rules) by " (1)", " (2)", ...
  void CheckUniplotParamDescription();
  // SeriesNamePrefix and the series' name, which is first set by its position when empty.
  std::string BuildSeriesName(TGClass_DataSeqImportSerie& series) const;

  // Run-time fields, set by the caller before a run; not stored.
  std::string ImportFileName;
  std::string SeriesNamePrefix;
  std::int16_t UsedReduction = 1;
  TImportDataSeqMode ImportDataSeqMode = idsqm_ErrorWhenExisting;
  std::string ImportCurrentDesc;
  char32_t AlternatDecChar = U' ';  // a space: no second decimal character
  double RostBaseLine = 0;          // kept by ResetRuntimeParams
 private:
  TGClass_DataSeqImportSerie* SerieAt(std::int32_t index) const;
};

// The filters (class ID 940).
class TGClass_DataSeqImportFilters : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DataSeqImportFilter* Filter(std::int32_t index) const;
  TGClass_DataSeqImportFilter* AddFilter(std::string_view descriptor);
};

// The older file's content, which the legacy reader offers without the definitions knowing its
// classes: each filter with at most 16 series, in stored order.
struct TLegacyDataSeqImportSerie {
  std::string SeriesName;
  std::int16_t Decimals = 0;
};

struct TLegacyDataSeqImportFilter {
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t Options = 0;
  bool IsUniPlot = false;
  std::int16_t DepthNumb = 0;
  std::int16_t ColOffset = 0;
  char32_t DecChar = 0;
  std::int16_t DefRedukF = 1;
  std::vector<TLegacyDataSeqImportSerie> Series;
};

class ILegacyDataSeqImportFilters {
 public:
  virtual std::vector<TLegacyDataSeqImportFilter> LegacyFilters() const = 0;

 protected:
  ~ILegacyDataSeqImportFilters() = default;
};

// The definitions (class ID 943), stored as "Varnik-SONFLT"; major version 0 is the older
// form, read by the legacy reader and converted.
class TGClass_DataSeqImportFiltersDefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FiltersIdent = 1 };

  void InitProperties() override;
  TGClass_DataSeqImportFilters* Filters() const;

  // The first filter whose Descriptor equals ADescriptor, ASCII letters without case; null when none.
  TGClass_DataSeqImportFilter* GetFilterByDescriptor(std::string_view ADescriptor) const;
  // As GetFilterByDescriptor; EVarnikError 3354 naming the descriptor when none.
  TGClass_DataSeqImportFilter* NeedFilter(std::string_view ADescriptor) const;
  // "SFLT" and a number of at least four digits, never one a filter already has.
  std::string GetNewDescriptor() const;
  // "DisplayName [Descriptor]" per filter in order; "SONDUSER" only with AWithUser.
  void GetFilterNames(TStringList& AList, bool AWithUser) const;

  // A fresh list of the built-in filters, then ReplaceSpezialFilters.
  void InitDefaultFilters();
  // The free filter's fixed settings; "DUNIPLOT" and "ROSTSOND" built anew at the end.
  void ReplaceSpezialFilters();
  void SaveImportFilterDefs(const std::string& FileName);

  // The older file: its filters appended, then saved at once as the system folder's
  // "SONIFLTR.SYS" in the current form.
  void ConvertLegacyObject(TSObject& legacy) override;
  void ConvertLegacyFilters(const ILegacyDataSeqImportFilters& ALegacy);
};

// Step 20 of the core start: SYS + "SONIFLTR.SYS", then ReplaceSpezialFilters; any failure gives
// the built-in filters, and nothing is written then.
void LoadSystemDataSeqImportFilters();
void FreeSystemDataSeqImportFilters();
// The definitions of the core start; null outside it. Read only once the start is done.
const TGClass_DataSeqImportFiltersDefs* DataSeqImportFiltersDefs();

// Offers the five classes to the class-ID table and names their items.
void ProvideDataSeqImportFilterClasses();
// Registers step 20 of the core start.
void RegisterDataSeqImportFilterServices();

}  // namespace varnik
