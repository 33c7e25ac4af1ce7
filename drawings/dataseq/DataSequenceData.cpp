// Run-time series data: raw tables into pictures, gap cutting, legend colours, text widths,
// stacking, elevations and ranges.
#include "drawings/dataseq/DataSequenceData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

#include "core/text/NumberText.h"
#include "core/text/Utf8.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/RequestCancel.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr double kMaxValue = 1.7e38;
constexpr double kGapHeight = 0.001;
constexpr double kDepthZeroEntered = 0.0001;
constexpr std::uint32_t kWhite = 16777215;
// Field indexes of an object's data-sequence table.
constexpr std::int32_t kSndDepthField = 3;
constexpr std::int32_t kSndColourField = 4;

bool SameDepth(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }

bool DepthBelow(double a, double b) { return CompareExactNaN(a, b) < 0; }

// Entries in depth order for look-ups that mostly walk down (records and pictures come sorted
// by depth, and so do the depths asked for): a search gallops on from the last hit, so a walk
// costs about the entries it passes, not a binary search each; the sort is then only a check.
template <class T>
class TDepthOrder {
 public:
  using TEntry = std::pair<double, T>;

  void Reserve(size_t ACount) { FEntries.reserve(ACount); }
  void Add(double ADepth, T AValue) { FEntries.emplace_back(ADepth, AValue); }
  // Stable: entries of one depth keep the order they were added in.
  void Sort() {
    const auto below = [](const TEntry& a, const TEntry& b) { return DepthBelow(a.first, b.first); };
    if (!std::is_sorted(FEntries.begin(), FEntries.end(), below))
      std::stable_sort(FEntries.begin(), FEntries.end(), below);
  }
  // The position of the first entry whose depth is not below ADepth (Size() when none).
  size_t LowerBound(double ADepth) const {
    const auto below = [](const TEntry& e, double d) { return DepthBelow(e.first, d); };
    const size_t count = FEntries.size();
    size_t low = std::min(FHint, count);  // every entry before low lies below ADepth
    if (low > 0 && !below(FEntries[low - 1], ADepth)) low = 0;
    size_t high = low;
    for (size_t step = 1; high < count && below(FEntries[high], ADepth); step *= 2) {
      low = high + 1;
      high = std::min(count, low + step);
    }
    const auto first = FEntries.begin();
    FHint = static_cast<size_t>(std::lower_bound(first + static_cast<std::ptrdiff_t>(low),
                                                 first + static_cast<std::ptrdiff_t>(high), ADepth, below) -
                                first);
    return FHint;
  }
  size_t Size() const { return FEntries.size(); }
  const TEntry& operator[](size_t AIndex) const { return FEntries[AIndex]; }

 private:
  std::vector<TEntry> FEntries;
  mutable size_t FHint = 0;
};

// Raw records and pictures are heap objects, a record's values a further chain of heap blocks:
// at 10,000 values they leave the caches, and a walk that reads them one by one waits for each
// miss in turn. Asking for them a few steps ahead lets the misses overlap (bench/DataSeqBench
// under load: the pictures over 10,000 values went from 1.2-1.7 to 0.8-1.2 times those over
// 1,000 per value, the stacking from 1.2-2.1 to 1.1-1.5).
constexpr std::int32_t kPrefetchSteps = 4;

void PrefetchBytes(const void* AFirst, size_t ASize) {
  constexpr std::uintptr_t kLine = 64;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(AFirst) & ~(kLine - 1);
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(AFirst) + ASize - 1;
  for (std::uintptr_t line = first; line <= last; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The records of a table ahead of a walk in index order, one link of each record's chain per
// stage: the record, then its value list, then the values.
class TRecordPrefetch {
 public:
  explicit TRecordPrefetch(const TGClass_Table& ATable)
      : FData(*ATable.GetTableData()), FCount(FData.RecordCount()) {}

  void Ahead(std::int32_t AIndex) const {
    if (const std::int32_t i = AIndex + 3 * kPrefetchSteps; i < FCount)
      PrefetchBytes(FData.At(i), sizeof(TGClass_Record));
    if (const std::int32_t i = AIndex + 2 * kPrefetchSteps; i < FCount)
      PrefetchBytes(&FData.Record(i)->MEMValues(), sizeof(TMEMClass_RecordValues));
    if (const std::int32_t i = AIndex + kPrefetchSteps; i < FCount) {
      const std::vector<TMEMClass_RecordValue>& values = FData.Record(i)->MEMValues().Items();
      if (!values.empty()) PrefetchBytes(values.data(), values.size() * sizeof(TMEMClass_RecordValue));
    }
  }

 private:
  const TGClass_TableData& FData;
  std::int32_t FCount;
};

// A value text: a leading "<" or ">" is dropped; empty is not valid.
double ValueOfText(std::string_view AText, bool& AValid) {
  if (!AText.empty() && (AText.front() == '<' || AText.front() == '>')) AText.remove_prefix(1);
  AValid = false;
  if (AText.empty()) return 0;
  const double value = TextToFloatNaNOk(AText, AValid);
  return AValid ? value : 0;
}

struct TRawValue {
  double Value = 0;
  bool Valid = false;
};

// The records of a table by depth, built once: the records at a depth (tolerant) are found
// without scanning the table. With AWithValues each record's value is read with its depth, so a
// look-up of a linked value touches no record again: at 10,000 values the records of the two
// tables no longer fit the caches, and a second visit to each cost more than reading it.
class TRawDepthIndex {
 public:
  explicit TRawDepthIndex(const TGClass_Table* ATable, std::int32_t ADepthField = kRawDepthField,
                          bool AWithValues = false)
      : FTable(ATable) {
    if (FTable == nullptr) return;
    const std::int32_t count = FTable->GetRecordCount();
    FOrder.Reserve(static_cast<size_t>(count));
    if (AWithValues) FValues.reserve(static_cast<size_t>(count));
    const TRecordPrefetch prefetch(*FTable);
    for (std::int32_t i = 0; i < count; ++i) {
      prefetch.Ahead(i);
      const TGClass_Record& record = *FTable->GetRecord(i);
      FOrder.Add(record.GetValueReal(ADepthField), i);
      if (!AWithValues) continue;
      TRawValue& value = FValues.emplace_back();
      value.Value = ValueOfText(record.GetValueView(kRawValueField), value.Valid);
    }
    FOrder.Sort();
  }

  // The indexes of the records whose depth equals ADepth, in table order; valid until the next call.
  const std::vector<std::int32_t>& Matches(double ADepth) const {
    FMatches.clear();
    if (FTable == nullptr) return FMatches;
    // Tolerant equals lie within 1e-12 relative of ADepth: start a little above it.
    const double margin = std::max(1e-12, std::fabs(ADepth) * 2e-12);
    const double to = ADepth + margin;
    bool oneDepth = true;  // records of one exact depth are in table order already
    for (size_t i = FOrder.LowerBound(ADepth - margin); i < FOrder.Size() && FOrder[i].first <= to; ++i) {
      if (!SameDepth(FOrder[i].first, ADepth)) continue;
      if (!FMatches.empty() && FOrder[i].first != FOrder[i - 1].first) oneDepth = false;
      FMatches.push_back(FOrder[i].second);
    }
    if (!oneDepth) std::sort(FMatches.begin(), FMatches.end());
    return FMatches;
  }

  // The value of the ANth (from 1) record whose depth equals ADepth, in table order; none when
  // there are fewer. Only for an index built with its values.
  std::optional<TRawValue> ValueAt(double ADepth, std::int32_t ANth) const {
    const std::vector<std::int32_t>& matches = Matches(ADepth);
    if (static_cast<std::int32_t>(matches.size()) < ANth) return std::nullopt;
    return FValues[static_cast<size_t>(matches[static_cast<size_t>(ANth - 1)])];
  }

  const TGClass_Table* Table() const { return FTable; }

 private:
  const TGClass_Table* FTable;
  TDepthOrder<std::int32_t> FOrder;
  std::vector<TRawValue> FValues;
  mutable std::vector<std::int32_t> FMatches;
};

// Where Insert puts APic (after its equals), with one comparison when it sorts last, as the
// pictures made, stacked and moved here do: a search per picture grows with the list.
void InsertPicture(TSVO_DataSeqPics& APics, TSVO_DataSeqPic* APic) {
  const int count = APics.Count();
  if (count == 0 || APics.Comparer()(APics.At(count - 1), APic) <= 0)
    APics.AtInsert(count, APic);
  else
    APics.Insert(APic);
}

// Steps 3.2 for a record outside the range: the last one above it and the first below it.
void NoteRangeNeighbours(TSVO_DataSeqRangeInfo& ARange, const TGClass_Record& ARecord, double D, double Von,
                         double Bis, const TRawDepthIndex& ALinked) {
  if (D < Von && D >= ARange.BeforeRangeDepth) {
    ARange.BeforeRangeDepth = D;
    ARange.BeforeRangeValue = ValueOfText(ARecord.GetValueView(kRawValueField), ARange.BeforeRangeFnd);
    if (const std::optional<TRawValue> linked = ALinked.ValueAt(D, 1)) {
      ARange.BeforeRangeSecValue = linked->Value;
      ARange.BeforeRangeSecFnd = linked->Valid;
    }
  }
  if (D > Bis && D < ARange.AfterRangeDepth) {
    ARange.AfterRangeDepth = D;
    ARange.AfterRangeValue = ValueOfText(ARecord.GetValueView(kRawValueField), ARange.AfterRangeFnd);
    if (const std::optional<TRawValue> linked = ALinked.ValueAt(D, 1)) {
      ARange.AfterRangeSecValue = linked->Value;
      ARange.AfterRangeSecFnd = linked->Valid;
    }
  }
}

// The interval a record at depth D covers within Von..Bis; false when none.
bool PictureInterval(double Previous, double D, double Von, double Bis, bool AAuto, double& top, double& bottom) {
  if (AAuto) {
    top = Previous;
    bottom = D;
    return true;
  }
  if (SameDepth(D, Von)) {
    top = bottom = D;
    return true;
  }
  if (Von == Bis) return false;
  const bool overlaps = (Previous >= Von && Previous < Bis) || (D > Von && D <= Bis) || (Previous <= Von && D >= Bis);
  if (!overlaps) return false;
  top = std::max(Previous, Von);
  bottom = std::min(D, Bis);
  return true;
}

}  // namespace

std::unique_ptr<TGClass_Table> CreateRawTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"DEPTH", "VALUE", "MACRO", "ANGLE"}) table->GetFieldDefs()->AddField(name, "C", 255, 0);
  return table;
}

// ---- Object data ----

TDataSequenceObjectData::TDataSequenceObjectData(std::string_view AINVID, double AElevation)
    : INVID(AINVID), LoadedData(CreateRawTable()), LinkedData(CreateRawTable()), Elevation(AElevation) {}

TDataSequenceObjectData::~TDataSequenceObjectData() = default;

TSVO_DataSeqPic* TDataSequenceObjectData::GetLastPic() const {
  return SONPics.Count() > 0 ? SONPics.At(SONPics.Count() - 1) : nullptr;
}

void TDataSequenceObjectData::SetGeneralDataMaxDepth(double MaxDepth) {
  if (LoadedData->GetRecordCount() == 0) return;
  TGClass_Record* copy = LoadedData->AddRecord(LoadedData->GetRecord(0));
  copy->SetValueReal(kRawDepthField, MaxDepth);
}

bool TDataSequenceObjectData::GetSonYWert(std::int32_t Index, double& Y, double& Wert, double& SecWert, bool& WertOK,
                                          bool& SecWertOK, bool& YCalculated, std::string& AnTxt,
                                          std::uint32_t& PicColor) const {
  if (Index < 0 || Index >= SONPics.Count()) return false;
  const TSVO_DataSeqPic& pic = *SONPics.At(Index);
  Y = pic.LG;
  YCalculated = pic.LGCalculated;
  Wert = pic.Wert;
  SecWert = pic.SecWert;
  WertOK = pic.WertOK;
  SecWertOK = pic.SecWertOK;
  AnTxt = pic.TheText;
  PicColor = pic.PicColor;
  return true;
}

bool TDataSequenceObjectData::GetSonAngle(std::int32_t Index, double& AAngle) const {
  if (Index < 0 || Index >= SONPics.Count()) return false;
  AAngle = SONPics.At(Index)->Angle;
  return true;
}

void TDataSequenceObjectData::GetBeforePageRangeInfo(double PageStart, TSVO_DataSeqRangeInfo& PageRangeInfo) const {
  std::int32_t scanned = 0;
  for (; scanned < SONPics.Count(); ++scanned) {
    const TSVO_DataSeqPic& pic = *SONPics.At(scanned);
    if (pic.LG > PageStart) break;
    if (pic.LG < PageRangeInfo.BeforeRangeDepth) continue;
    PageRangeInfo.BeforeRangeDepth = pic.LG;
    PageRangeInfo.BeforeRangeValue = pic.Wert;
    PageRangeInfo.BeforeRangeFnd = pic.WertOK;
    PageRangeInfo.BeforeRangeSecValue = pic.SecWert;
    PageRangeInfo.BeforeRangeSecFnd = pic.SecWertOK;
    PageRangeInfo.BeforeBegPicture = scanned;
  }
  if (scanned > 0 || SONPics.RangeInfo.AutoRange) return;
  const TSVO_DataSeqRangeInfo& own = SONPics.RangeInfo;
  PageRangeInfo.BeforeRangeDepth = own.BeforeRangeDepth;
  PageRangeInfo.BeforeRangeValue = own.BeforeRangeValue;
  PageRangeInfo.BeforeRangeFnd = own.BeforeRangeFnd;
  PageRangeInfo.BeforeRangeSecValue = own.BeforeRangeSecValue;
  PageRangeInfo.BeforeRangeSecFnd = own.BeforeRangeSecFnd;
  PageRangeInfo.BeforeBegPicture = -1;
}

// ---- Series data ----

TDataSequenceSeriesData::TDataSequenceSeriesData() : StapelPics(std::make_unique<TSVO_DataSeqPics>()) {}
TDataSequenceSeriesData::~TDataSequenceSeriesData() = default;

TDataSequenceObjectData& TDataSequenceSeriesData::AddObjectData(std::string_view AINVID, double ObjectElevation) {
  return *ObjectData.emplace_back(std::make_unique<TDataSequenceObjectData>(AINVID, ObjectElevation));
}

TDataSequenceObjectData* TDataSequenceSeriesData::GetMasterObjectData() const {
  return ObjectData.empty() ? nullptr : ObjectData.front().get();
}

TSVO_DataSeqPics* TDataSequenceSeriesData::GetMasterSONPics() const {
  TDataSequenceObjectData* master = GetMasterObjectData();
  return master != nullptr && master->SONPics.Count() > 0 ? &master->SONPics : nullptr;
}

TGClass_Table* TDataSequenceSeriesData::GetParamValueTab(std::int32_t Index) const {
  if (Index < 0 || Index >= static_cast<std::int32_t>(ObjectData.size())) return nullptr;
  return ObjectData[static_cast<size_t>(Index)]->LoadedData.get();
}

bool TDataSequenceSeriesData::GetMinMaxData(double& MinData, double& MaxData) {
  MinValue = std::numeric_limits<double>::infinity();
  MaxValue = -std::numeric_limits<double>::infinity();
  bool any = false;
  for (const auto& data : ObjectData) {
    if (data->SONPics.Count() == 0) continue;
    any = true;
    MinValue = std::min(MinValue, data->MinValue);
    MaxValue = std::max(MaxValue, data->MaxValue);
    MinData = std::min(MinData, MinValue);
    MaxData = std::max(MaxData, MaxValue);
  }
  return any;
}

void TDataSequenceSeriesData::StapelToSONPics() {
  if (ObjectData.empty()) return;
  TSVO_DataSeqPics& pics = ObjectData.front()->SONPics;
  pics.FreeAll();
  // The stacked list is in the same comparer's order (InsertPicture built it), so each picture
  // goes behind the last: no comparison has to read the pictures a second time.
  for (TSVO_DataSeqPic* pic : StapelPics->ToArray()) pics.AtInsert(pics.Count(), pic);
  StapelPics->DeleteAll();
  StapelPics = std::make_unique<TSVO_DataSeqPics>();
}

void TDataSequenceSeriesData::ClearPictures() {
  ObjectData.clear();
  StapelPics->FreeAll();
}

// ---- Pictures of one object ----

bool CalcSONPic(TDataSequenceObjectData& AObjectData, const TDataSequencePictureOptions& AOptions, double Von,
                double Bis, bool AAuto) {
  AObjectData.MinValue = kMaxValue;
  AObjectData.MaxValue = -kMaxValue;
  TSVO_DataSeqPics& pics = AObjectData.SONPics;
  pics.ResetRange();
  pics.RangeInfo.AutoRange = AAuto;
  const TGClass_Table& loaded = *AObjectData.LoadedData;
  const std::int32_t count = loaded.GetRecordCount();
  if (count == 0) return false;
  const TGClass_Table* linkedTable = AObjectData.LinkedData && AObjectData.LinkedData->GetRecordCount() > 0
                                         ? AObjectData.LinkedData.get()
                                         : nullptr;
  const TRawDepthIndex linked(linkedTable, kRawDepthField, true);
  double previous = 0;
  double lastDepth = kMaxValue;
  std::int32_t same = 1;
  bool anyValid = false;
  const TRecordPrefetch prefetch(loaded);
  for (std::int32_t i = 0; i < count; ++i) {
    prefetch.Ahead(i);
    const TGClass_Record& record = *loaded.GetRecord(i);
    const double D = record.GetValueReal(kRawDepthField);
    double top = 0, bottom = 0;
    const bool hasPicture = PictureInterval(previous, D, Von, Bis, AAuto, top, bottom);
    if (!AAuto) NoteRangeNeighbours(pics.RangeInfo, record, D, Von, Bis, linked);
    if (SameDepth(D, lastDepth)) {
      ++same;
    } else {
      same = 1;
      lastDepth = D;
    }
    if (hasPicture) {
      // The text is copied once, into the picture.
      const std::string_view text = record.GetValueView(kRawValueField);
      bool valid = false;
      const double value = ValueOfText(text, valid);
      if (valid) {
        anyValid = true;
        AObjectData.MinValue = std::min(AObjectData.MinValue, value);
        AObjectData.MaxValue = std::max(AObjectData.MaxValue, value);
      }
      auto pic = std::make_unique<TSVO_DataSeqPic>(
          top, bottom, value, valid, std::string(AOptions.UseMacro ? record.GetValueView(kRawMacroField) : text), 0);
      pic->HGCalculated = top != previous;
      pic->LGCalculated = D != bottom;
      if (AOptions.SymbolAngles) pic->Angle = record.GetValueReal(kRawAngleField);
      if (linkedTable != nullptr) {
        const TRawValue secondValue = linked.ValueAt(D, same).value_or(TRawValue{});
        pic->SecWert = secondValue.Value;
        pic->SecWertOK = secondValue.Valid;
      }
      InsertPicture(pics, pic.release());
    }
    previous = D;
  }
  if (!anyValid) AObjectData.MinValue = AObjectData.MaxValue = 0;
  return pics.Count() > 0;
}

// ---- Raw values from a data-sequence table ----

void AddValuesFromSndTable(TGClass_Table& DestTable, const TGClass_Table& SourceTable,
                           const std::function<bool(double)>& APassesDepthSelection) {
  const std::int32_t valueField = SourceTable.FindFieldIndex("SNDVALUE");
  bool gapPending = false;
  for (std::int32_t i = 0; i < SourceTable.GetRecordCount(); ++i) {
    const TGClass_Record& source = *SourceTable.GetRecord(i);
    const double depth = source.GetValueReal(kSndDepthField);
    if (APassesDepthSelection && !APassesDepthSelection(depth)) {
      gapPending = true;
      continue;
    }
    if (gapPending) {
      const std::int32_t count = DestTable.GetRecordCount();
      TGClass_Record* gap = count > 0 && DestTable.GetRecord(count - 1)->GetValue(kRawValueField).empty()
                                ? DestTable.GetRecord(count - 1)
                                : DestTable.AppendRecord();
      gap->SetValue(kRawDepthField, FloatToStrFixedPoint(depth - kGapHeight, 4));
      gapPending = false;
    }
    TGClass_Record* row = DestTable.AppendRecord();
    row->SetValueReal(kRawDepthField, depth == 0 ? kDepthZeroEntered : depth);
    row->SetValue(kRawValueField, valueField >= 0 ? source.GetValue(valueField) : std::string());
  }
}

// ---- Gaps ----

std::optional<double> CutDistance(bool ACurveDrawType, bool CutAll, double CutAllDistance, bool ACutCurve,
                                  double ACutCurveDistance) {
  if (!ACurveDrawType) return std::nullopt;
  if (CutAll) return CutAllDistance;
  if (!ACutCurve) return std::nullopt;
  return ACutCurveDistance;
}

void SchneideLeerStellen(TSVO_DataSeqPics* Pictures, double ADistance) {
  if (Pictures == nullptr) return;
  // Taken once: neither part of a split is looked at again.
  for (TSVO_DataSeqPic* pic : Pictures->ToArray()) {
    if (pic->LG - pic->HG < ADistance) continue;
    const double top = pic->HG;
    pic->HG = pic->LG - kGapHeight;
    Pictures->Insert(std::make_unique<TSVO_DataSeqPic>(top, pic->HG, 0, false, std::string(), 0));
  }
}

// ---- Series legend ----

namespace {

// The record DATASEQ_GetRecordByLG gives (the first at the depth with a value, else the last
// without), through the index: a scan per picture would grow with the square of the values.
const TGClass_Record* SndRecordAt(const TRawDepthIndex& AIndex, double ALG) {
  const TGClass_Record* withoutValue = nullptr;
  for (const std::int32_t i : AIndex.Matches(ALG)) {
    const TGClass_Record* record = AIndex.Table()->GetRecord(i);
    if (!record->GetValueEmpty(kSndColourField)) return record;
    withoutValue = record;
  }
  return withoutValue;
}

std::uint32_t LegendColour(const TGClass_Record* ARecord) {
  if (ARecord == nullptr || ARecord->GetValueEmpty(kSndColourField)) return kWhite;
  bool valid = false;
  const double colour = TextToFloatNaNOk(ARecord->GetValue(kSndColourField), valid);
  return valid ? static_cast<std::uint32_t>(RoundHalfEvenInt32(colour)) : kWhite;
}

}  // namespace

void CalculateSeriesLegend(TDataSequenceSeriesData& ASeriesData, std::string_view ADataSequenceParam,
                           const TGClass_VarnikObject* AVarnikObject) {
  if (AVarnikObject == nullptr) return;
  const TGClass_Table* table = AVarnikObject->DATASEQ_FindTableByName(ADataSequenceParam);
  TSVO_DataSeqPics* pics = ASeriesData.GetMasterSONPics();
  if (table == nullptr || pics == nullptr) return;
  const TRawDepthIndex index(table, kSndDepthField);
  for (TSVO_DataSeqPic* pic : *pics) {
    if (RequestCancelled()) return;
    pic->PicColor = LegendColour(SndRecordAt(index, pic->LG));
  }
}

void CalculateSeriesLegend(const TGClass_DataSeqSerie& ASerie, const TGClass_VarnikObject* AVarnikObject) {
  const TGClass_DataSeqCurve* curve = ASerie.Graphic()->Curve();
  const TGClass_DataSeqCurveLegend* legend = curve != nullptr ? curve->CurveLegend() : nullptr;
  if (legend == nullptr || ASerie.SeriesData() == nullptr) return;
  CalculateSeriesLegend(*ASerie.SeriesData(), legend->DataSequenceParam(), AVarnikObject);
}

// ---- Text widths ----

std::int32_t FontTextWidth(const TGClass_Font* AFont, const TWO_System& World, std::string_view AText) {
  std::int32_t width = 0, height = 0;
  if (AFont != nullptr) AFont->GetTextExtend(World, AText, width, height);
  return width;
}

std::int32_t FontTextHeight(const TGClass_Font* AFont, const TWO_System& World, std::string_view AText) {
  std::int32_t width = 0, height = 0;
  if (AFont != nullptr) AFont->GetTextExtend(World, AText, width, height);
  return height;
}

void GetMaxTxtLen(const TGClass_DataSeqSerie& ASerie, const TWO_System& World, std::int32_t& Einzelwerte,
                  std::int32_t& Ausreisser) {
  Einzelwerte = 0;
  Ausreisser = 0;
  const TDataSequenceSeriesData* data = ASerie.SeriesData();
  const TSVO_DataSeqPics* pics = data != nullptr ? data->GetMasterSONPics() : nullptr;
  if (pics == nullptr) return;
  int longest = 0;
  for (const TSVO_DataSeqPic* pic : *pics) longest = std::max(longest, CharLength(pic->TheText));
  if (longest == 0) return;
  // Digits are the widest characters a value text holds in the usual fonts.
  const std::string eights(static_cast<size_t>(longest), '8');
  const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
  if (const TGClass_DataSeqTable* table = graphic->Tabelle())
    Einzelwerte = FontTextWidth(table->Schriftart(), World, eights);
  if (graphic->DrawType() == dsqdt_table) return;
  if (const TGClass_DataSeqPeakValues* peaks = graphic->Ausreisser())
    Ausreisser = FontTextWidth(peaks->Schriftart(), World, eights);
}

void GetMaxTxtLen(const TGClass_DataSeqSeries& ASeries, const TWO_System& World, std::int32_t& Einzelwerte,
                  std::int32_t& Ausreisser) {
  Einzelwerte = 0;
  Ausreisser = 0;
  for (std::int32_t i = 0; i < ASeries.Count(); ++i) {
    const TGClass_DataSeqSerie* serie = ASeries.Serie(i);
    if (serie == nullptr) continue;
    std::int32_t values = 0, peaks = 0;
    GetMaxTxtLen(*serie, World, values, peaks);
    Einzelwerte = std::max(Einzelwerte, values);
    Ausreisser = std::max(Ausreisser, peaks);
  }
}

// ---- Series list ----

std::int32_t TDataSequenceSeriesList::GetMasterSerie(TSVO_DataSeqPics*& MasterPics) const {
  std::int32_t found = -1;
  double deepest = 0;
  for (size_t s = 0; s < Series.size(); ++s)
    for (const auto& data : Series[s]->ObjectData) {
      const TSVO_DataSeqPic* last = data->GetLastPic();
      if (last == nullptr || last->LG <= deepest) continue;
      deepest = last->LG;
      found = static_cast<std::int32_t>(s);
      MasterPics = &data->SONPics;
    }
  return found;
}

void TDataSequenceSeriesList::CalcMinMaxValues(double& MinSonValue, double& MaxSonValue) const {
  MinSonValue = kMaxValue;
  MaxSonValue = -kMaxValue;
  bool any = false;
  for (TDataSequenceSeriesData* series : Series) any = series->GetMinMaxData(MinSonValue, MaxSonValue) || any;
  if (!any) MinSonValue = MaxSonValue = 0;
}

double TDataSequenceSeriesList::FirstSeriesElevation() const {
  for (const TDataSequenceSeriesData* series : Series)
    if (const TDataSequenceObjectData* master = series->GetMasterObjectData()) return master->Elevation;
  return 0;
}

void TDataSequenceSeriesList::CalcElevations(double MaxElevation) const {
  for (const TDataSequenceSeriesData* series : Series)
    for (const auto& data : series->ObjectData)
      if (data->SONPics.Count() > 0) data->SONPics.RecalcElevation(MaxElevation - data->Elevation);
}

void TDataSequenceSeriesList::CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const {
  MinDepth = kMaxValue;
  MaxDepth = -kMaxValue;
  for (const TDataSequenceSeriesData* series : Series) {
    const TGClass_Table* raw = series->GetParamValueTab(0);
    if (raw == nullptr || raw->GetRecordCount() == 0) continue;
    double low = kMaxValue, high = -kMaxValue;
    raw->GetTableData()->GetMinMaxValue(kRawDepthField, low, high);
    MinDepth = std::min(MinDepth, low);
    MaxDepth = std::max(MaxDepth, high);
  }
}

namespace {

// The pictures of a series by exact bottom depth, each taken once in list order.
class TStackPartners {
 public:
  explicit TStackPartners(TDataSequenceSeriesData& ASeries) : FSeries(ASeries), FPics(ASeries.GetMasterSONPics()) {
    if (FPics == nullptr) return;
    const std::int32_t count = FPics->Count();
    FByDepth.Reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      if (i + kPrefetchSteps < count) PrefetchBytes(FPics->At(i + kPrefetchSteps), sizeof(TSVO_DataSeqPic));
      TSVO_DataSeqPic* pic = FPics->At(i);
      FByDepth.Add(pic->LG, pic);
    }
    FByDepth.Sort();
    FTaken.assign(FByDepth.Size(), 0);
  }
  // The next picture of one depth: where the depth's pictures start, and the picture (null when
  // none is left). Found once per depth and partner, for the check and the take.
  struct TSlot {
    size_t First = 0;
    TSVO_DataSeqPic* Pic = nullptr;
  };

  bool HasPictures() const { return FPics != nullptr; }
  TSlot Peek(double L) const {
    const size_t first = FByDepth.LowerBound(L);
    const size_t next = first + (first < FTaken.size() ? FTaken[first] : 0);
    // The stacking walks down the depths: the pictures a few depths on are asked for now.
    if (next + kPrefetchSteps < FByDepth.Size())
      PrefetchBytes(FByDepth[next + kPrefetchSteps].second, sizeof(TSVO_DataSeqPic));
    return {first, next < FByDepth.Size() && FByDepth[next].first == L ? FByDepth[next].second : nullptr};
  }
  void Take(const TSlot& ASlot) {
    ++FTaken[ASlot.First];
    InsertPicture(*FSeries.StapelPics, ASlot.Pic);
  }
  // Taken pictures now belong to StapelPics (the first ones of each depth); the rest are
  // dropped with the first object's list.
  void DetachMoved() {
    if (FPics == nullptr) return;
    TSVO_DataSeqPics dropped;
    for (size_t first = 0; first < FByDepth.Size();) {
      size_t end = first + 1;
      while (end < FByDepth.Size() && FByDepth[end].first == FByDepth[first].first) ++end;
      for (size_t i = first + FTaken[first]; i < end; ++i) dropped.AtInsert(dropped.Count(), FByDepth[i].second);
      first = end;
    }
    FPics->DeleteAll();
  }

 private:
  TDataSequenceSeriesData& FSeries;
  TSVO_DataSeqPics* FPics;
  TDepthOrder<TSVO_DataSeqPic*> FByDepth;
  // By the position of a depth's first picture: how many of that depth were taken.
  std::vector<std::uint32_t> FTaken;
};

}  // namespace

void TDataSequenceSeriesList::CalcStapel(bool Stapel100) const {
  if (Series.size() < 2) return;
  for (TDataSequenceSeriesData* series : Series) series->StapelPics->FreeAll();
  size_t masterIndex = Series.size();
  for (size_t s = 0; s < Series.size() && masterIndex == Series.size(); ++s)
    if (Series[s]->GetMasterSONPics() != nullptr) masterIndex = s;
  if (masterIndex == Series.size()) return;
  std::vector<TStackPartners> partners;
  partners.reserve(Series.size());
  for (TDataSequenceSeriesData* series : Series) partners.emplace_back(*series);
  TStackPartners& master = partners[masterIndex];
  std::vector<TStackPartners::TSlot> slots(partners.size());
  for (TSVO_DataSeqPic* P : Series[masterIndex]->GetMasterSONPics()->ToArray()) {
    const double L = P->LG;
    double total = P->WertOK ? P->Wert : 0;
    bool complete = true;
    for (size_t s = 0; s < partners.size() && complete; ++s) {
      if (s == masterIndex || !partners[s].HasPictures()) continue;
      slots[s] = partners[s].Peek(L);
      const TSVO_DataSeqPic* Q = slots[s].Pic;
      if (Q == nullptr)
        complete = false;
      else if (Q->Wert > 0)
        total += Q->Wert;
    }
    if (!complete) continue;
    const double full = Stapel100 ? 100 : total;
    double sum = 0;
    if (P->WertOK) {
      if (total != 0) {
        sum = full * P->Wert / total;
        P->Wert = full;
      } else {
        P->Wert = 0;
      }
    }
    master.Take(master.Peek(L));
    for (size_t s = 0; s < partners.size(); ++s) {
      if (s == masterIndex || !partners[s].HasPictures()) continue;
      TSVO_DataSeqPic* Q = slots[s].Pic;
      if (Q->WertOK) {
        if (total == 0) {
          Q->Wert = 0;
        } else if (Q->Wert > 0) {
          const double old = Q->Wert;
          Q->Wert = full - sum;
          sum += full * old / total;
        }
      }
      partners[s].Take(slots[s]);
    }
  }
  for (TStackPartners& partner : partners) partner.DetachMoved();
  for (TDataSequenceSeriesData* series : Series) series->StapelToSONPics();
}

}  // namespace varnik
