// The data-sequence column as log sheets and sections compute it at each calculation.
// The run-time data: the pictures of one object from 1,000 and 10,000 raw values with as many
// linked values, in a depth range that leaves records above and below it (`BM_CalcSONPic`), and
// three series of as many pictures stacked (`BM_CalcStapel`); both find records by depth through
// an index built once per table. The element: a column on an A4 page, one object with three
// sequences of n values over the same 100 m (a curve, a bar with its mini table, symbols linked to
// the curve's sequence) in a frame at 1:1000; `BM_CreateElementPictures/<n>` loads the series and
// builds their pictures, `BM_Calculation/<n>` lays the column out and pages it, `BM_RecordPages/<n>`
// records its pages into display lists beside the same recorded lists played into a new recording
// by a flat loop (`BM_FlatReplay/<n>`: the same primitives without the column's work). Targets: the
// time per value over 10,000 values at most 1.3 times that over 1,000 (linear); recording at most
// 1.5 times the flat replay. The ratios are printed after the runs, with a hash of the recorded
// pages' EMF bytes that a faster recording must leave as it was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchLogFrame.h"
#include "bench/support/BenchPageRecording.h"
#include "bench/support/BenchSupport.h"
#include "core/text/NumberText.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/tests/support/DataSequenceFrame.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int64_t kValueCounts[] = {1000, 10000};
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr double kSequenceLength = 100;  // metres
constexpr const char* kSequences[] = {"Tip", "Cone", "Friction"};

void RegisterOnce() {
  static const bool done = (RegisterLogBenchClasses(), true);
  (void)done;
}

constexpr std::int32_t kStackedSeries = 3;

void AddRaw(TGClass_Table& ATable, double ADepth, const std::string& AValue) {
  TGClass_Record* row = ATable.AppendRecord();
  row->SetValue(kRawDepthField, FloatToStrFixedPoint(ADepth, 4));
  row->SetValue(kRawValueField, AValue);
}

// Raw values every 0.1 m, every tenth depth holding a second value (linked by position), a few
// marked "<"; the linked table holds the same depths.
std::unique_ptr<TDataSequenceObjectData> RawObject(std::int64_t ACount) {
  auto data = std::make_unique<TDataSequenceObjectData>("BENCH", 0);
  std::int64_t made = 0;
  for (std::int64_t step = 1; made < ACount; ++step) {
    const double depth = static_cast<double>(step) * 0.1;
    const std::int32_t atDepth = step % 10 == 0 && made + 1 < ACount ? 2 : 1;
    for (std::int32_t k = 0; k < atDepth; ++k, ++made) {
      const std::string value = (made % 50 == 0 ? "<" : "") + std::to_string(made % 97) + ",5";
      AddRaw(*data->LoadedData, depth, value);
      AddRaw(*data->LinkedData, depth, std::to_string(made % 13));
    }
  }
  return data;
}

void BM_CalcSONPic(benchmark::State& state, std::int64_t count) {
  RegisterOnce();
  const std::unique_ptr<TDataSequenceObjectData> data = RawObject(count);
  const double bottom = data->LoadedData->GetRecord(data->LoadedData->GetRecordCount() - 1)->GetValueReal(kRawDepthField);
  // Records above and below the range note the neighbours a page continues from.
  const double von = bottom * 0.05, bis = bottom * 0.95;
  std::int32_t pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data->SONPics.FreeAll();
    state.ResumeTiming();
    benchmark::DoNotOptimize(CalcSONPic(*data, {}, von, bis, false));
    pictures = data->SONPics.Count();
  }
  CountRecordsPerSecond(state, count);
  state.counters["pictures"] = pictures;
}

// Three series of ACount pictures at the same bottoms, each its own first object.
struct TStackedSeries {
  explicit TStackedSeries(std::int64_t ACount) : FCount(ACount) {
    for (std::int32_t s = 0; s < kStackedSeries; ++s) {
      Data.push_back(std::make_unique<TDataSequenceSeriesData>());
      Data.back()->AddObjectData("BENCH", 0);
      List.Series.push_back(Data.back().get());
    }
  }
  void Refill() {
    for (std::int32_t s = 0; s < kStackedSeries; ++s) {
      TSVO_DataSeqPics& pics = Data[static_cast<size_t>(s)]->ObjectData.front()->SONPics;
      pics.FreeAll();
      for (std::int64_t i = 0; i < FCount; ++i) {
        const double bottom = static_cast<double>(i + 1) * 0.1;
        pics.Insert(std::make_unique<TSVO_DataSeqPic>(bottom - 0.1, bottom, static_cast<double>(1 + (i + s) % 7), true,
                                                      std::string(), 0));
      }
    }
  }
  std::int64_t FCount;
  std::vector<std::unique_ptr<TDataSequenceSeriesData>> Data;
  TDataSequenceSeriesList List;
};

void BM_CalcStapel(benchmark::State& state, std::int64_t count) {
  RegisterOnce();
  TStackedSeries stacked(count);
  for (auto _ : state) {
    state.PauseTiming();
    stacked.Refill();
    state.ResumeTiming();
    stacked.List.CalcStapel(false);
  }
  CountRecordsPerSecond(state, count);
  state.counters["stacked"] = stacked.Data.front()->ObjectData.front()->SONPics.Count();
}

void AddSequenceTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                      const std::vector<std::string>& fields, std::uint32_t options = 0) {
  TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
  structure->GetDescription()->SetTab_Type(kind);
  structure->GetDescription()->SetTab_Opt(options);
  std::uint16_t number = 1;
  for (const std::string& field : fields) structure->GetFieldDefs()->AddField(field, "C", 20, 0, number++, 0, "");
}

std::unique_ptr<TGClass_ObjectTypeDefinitions> SequenceDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddSequenceTable(*definitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
  AddSequenceTable(*definitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
  AddSequenceTable(*definitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
  AddTestObjectType(*definitions, "BOHRUNG", {"GEN", "SNDREG", "SNDDAT"});
  return definitions;
}

// The object, its sequences, the frame and the column of three series.
class TBenchSequenceColumn {
 public:
  explicit TBenchSequenceColumn(std::int64_t AValues) {
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOHRUNG");
    FObject->TTABS_CreateTempTableSet(CatT_DataSequence);
    FObject->DataSeqDataLoaded = true;
    for (std::size_t s = 0; s < std::size(kSequences); ++s) {
      TGClass_Table& table = *FObject->DATASEQ_TableNeeded(kSequences[s]);
      for (std::int64_t i = 0; i < AValues; ++i) {
        TGClass_Record* record = table.AppendRecord();
        record->SetValueReal(3, kSequenceLength * static_cast<double>(i + 1) / static_cast<double>(AValues));
        record->SetValueReal(4, static_cast<double>((i * 7 + static_cast<std::int64_t>(s) * 13) % 100));
      }
    }
    FSetup = std::make_unique<TDataSequenceInFrame<>>(std::vector<TG_Varnik*>{FObject.get()});
    TTestElementFrame& frame = *FSetup->Frame;
    frame.ScaleParams->ScaleValue = 1000;
    frame.ScaleParams->AutoScaleValue = false;
    Column = FSetup->Column;
    Column->SetElementPosition(100, 100, 1800, 2700);
    Column->IsMaster = true;
    frame.Master = Column;
    AddSeries();
  }

  // The pictures anew, then the layout; false when the column did not calculate.
  bool CreatePictures() {
    Column->CreateElementPictures();
    return Column->HasPict();
  }
  bool Calculate() {
    TMeasuringContext dc;
    Column->CalcDraw(&dc);
    return Column->CalcOK;
  }
  std::int32_t PageCount() { return Column->CALC_GetPageCount(); }
  std::vector<TDisplayListPtr> RecordPages() {
    return RecordEachPage(*Column, PageCount(), kPageWidth, kPageHeight,
                          [this](TRecordingContext& dc, const TGL_DrawOptions& options) {
                            Column->DrawToDevice(&dc, nullptr, FWorld, options);
                          });
  }

  TGClass_DrawDataSequence* Column = nullptr;

 private:
  void AddSeries() {
    TGClass_DataSeqSeries& series = *Column->Series();
    series.FreeAll();
    const TDataSeqDrawType types[] = {dsqdt_Curve, dsqdt_bar, dsqdt_symbols};
    for (std::size_t s = 0; s < std::size(kSequences); ++s) {
      auto* serie =
          static_cast<TGClass_DataSeqSerie*>(series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
      serie->ParamDef()->SetParamName(kSequences[s]);
      serie->ParamDef()->SetMFrameObjIndex(1);
      serie->Graphic()->SetDrawType(types[s]);
    }
    series.Serie(1)->Graphic()->Tabelle()->SetDrawValues(true);
    TGClass_DataSeqLink& link = *series.Serie(2)->Graphic()->Link();
    link.SetPVBoolean(TGClass_DataSeqLink::UseLinkIdent, true);
    link.ParamDef()->SetParamName(kSequences[0]);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = SequenceDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject = TGClass_VarnikObject::Empty_Create();
  std::unique_ptr<TDataSequenceInFrame<>> FSetup;
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
};

std::unique_ptr<TBenchSequenceColumn> PreparedColumn(benchmark::State& state, std::int64_t values) {
  RegisterOnce();
  auto column = std::make_unique<TBenchSequenceColumn>(values);
  if (!column->CreatePictures()) {
    state.SkipWithError("the series made no pictures");
    return nullptr;
  }
  return column;
}

void BM_CreateElementPictures(benchmark::State& state, std::int64_t values) {
  std::unique_ptr<TBenchSequenceColumn> column = PreparedColumn(state, values);
  if (!column) return;
  MeasureSkippingOnError(state, values, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(column->CreatePictures());
  });
}

// The column calculated once, or the benchmark skipped with why not.
std::unique_ptr<TBenchSequenceColumn> CalculatedColumn(benchmark::State& state, std::int64_t values) {
  std::unique_ptr<TBenchSequenceColumn> column = PreparedColumn(state, values);
  if (!column) return nullptr;
  if (!column->Calculate()) {
    state.SkipWithError("the column did not calculate");
    return nullptr;
  }
  state.counters["pages"] = column->PageCount();
  return column;
}

void BM_Calculation(benchmark::State& state, std::int64_t values) {
  std::unique_ptr<TBenchSequenceColumn> column = CalculatedColumn(state, values);
  if (!column) return;
  MeasureSkippingOnError(state, values, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(column->Calculate());
  });
}

// An FNV-1a hash of the recorded pages' EMF bytes per value count, printed after the runs: a change
// that speeds up the recording must leave it as it was.
std::map<std::int64_t, std::uint64_t> GRecordedBytesHashes;

std::uint64_t RecordedBytesHash(const std::vector<TDisplayListPtr>& ALists) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const TDisplayListPtr& list : ALists)
    for (const char c : WriteEmf(*list, {0, 0, kPageWidth, kPageHeight}))
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

void BM_RecordPages(benchmark::State& state, std::int64_t values) {
  std::unique_ptr<TBenchSequenceColumn> column = CalculatedColumn(state, values);
  if (!column) return;
  MeasurePageRecording(state, values, [&] { return column->RecordPages(); });
  GRecordedBytesHashes[values] = RecordedBytesHash(column->RecordPages());
}

void BM_FlatReplay(benchmark::State& state, std::int64_t values) {
  std::unique_ptr<TBenchSequenceColumn> column = CalculatedColumn(state, values);
  if (!column) return;
  const std::vector<TDisplayListPtr> lists = column->RecordPages();
  MeasureFlatReplay(state, values, lists, kPageWidth, kPageHeight);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_CalcSONPic", BM_CalcSONPic, kValueCounts);
  RegisterForCounts("BM_CalcStapel", BM_CalcStapel, kValueCounts);
  RegisterForCounts("BM_CreateElementPictures", BM_CreateElementPictures, kValueCounts);
  RegisterForCounts("BM_Calculation", BM_Calculation, kValueCounts);
  RegisterForCounts("BM_RecordPages", BM_RecordPages, kValueCounts);
  RegisterForCounts("BM_FlatReplay", BM_FlatReplay, kValueCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    // Per value: the time over 10,000 values divided by ten, against that over 1,000.
    const auto perValueRatio = [&times](const char* name) {
      return times.MedianRealTime(std::string(name) + "/10000") / 10 /
             times.MedianRealTime(std::string(name) + "/1000");
    };
    std::printf("\n");
    PrintBenchRatio("CalcSONPic per value, 10,000 / 1,000 values", perValueRatio("BM_CalcSONPic"), 1, 1.3);
    PrintBenchRatio("CalcStapel per value, 10,000 / 1,000 values", perValueRatio("BM_CalcStapel"), 1, 1.3);
    PrintBenchRatio("CreateElementPictures per value, 10,000 / 1,000 values", perValueRatio("BM_CreateElementPictures"),
                    1, 1.3);
    PrintBenchRatio("calculation per value, 10,000 / 1,000 values", perValueRatio("BM_Calculation"), 1, 1.3);
    for (const std::int64_t count : kValueCounts) {
      const std::string suffix = "/" + std::to_string(count);
      const std::string what = "recording / flat replay, " + std::to_string(count) + " values";
      PrintBenchRatio(what.c_str(), times.MedianRealTime("BM_RecordPages" + suffix),
                      times.MedianRealTime("BM_FlatReplay" + suffix), 1.5);
    }
    for (const auto& [count, hash] : GRecordedBytesHashes)
      std::printf("recorded EMF bytes, %lld values: hash %016llx\n", static_cast<long long>(count),
                  static_cast<unsigned long long>(hash));
  });
}
