// Documents shown by many elements: a 64 MiB stored document expanded once and handed to 20
// items. Reports the expansion in bytes per second and the memory the 20 items add. And the
// documents of a project of 100 and of 1,000 stored documents copied into another SQLite
// database without synchronising; the larger may take at most 11 times the smaller.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/UserDesktop.h"
#include "database/DatabaseClasses.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/TableClasses.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

constexpr std::int64_t kDocumentSize = std::int64_t{64} << 20;
constexpr int kItems = 20;

// Text-like content that deflates as documents do, not as all zeros would.
std::vector<std::uint8_t> MakeDocument() {
  std::vector<std::uint8_t> bytes;
  // Reserving the full size avoids repeated copying while the text grows.
  bytes.reserve(kDocumentSize);
  std::uint32_t state = 12345;
  while (static_cast<std::int64_t>(bytes.size()) < kDocumentSize) {
    // The starting state 12345 gives "Depth 2345 m: sand, gravel 48%", as 12345 % 5000 is 2345 and
    // 12345 >> 8 is 48. The state starts the same each time, so the document is identical in every
    // run.
    const std::string line = "Depth " + std::to_string(state % 5000) + " m: sand, gravel " +
                             std::to_string((state >> 8) % 97) + "%\n";
    bytes.insert(bytes.end(), line.begin(), line.end());
    state = state * 1664525u + 1013904223u;
  }
  // The last line may run past the limit; this cuts it so that the length is exactly
  // kDocumentSize.
  bytes.resize(kDocumentSize);
  return bytes;
}

void BM_ExpandAndShare(benchmark::State& state) {
  auto stored = TG_Varnik::Create<TGClass_DocumentItem>();
  stored->SetADC_NAME("Report");
  stored->SetADC_TYPE("txt");
  stored->SetADC_DATABytes(MakeDocument());
  // Compresses the content set just before, so the bytes taken on the next line are the archive.
  // All of this happens ahead of the loop and is not timed.
  stored->ZipData();
  const TDocumentBytes archive = stored->SharedADC_DATA();

  double growth = 0;
  for (auto _ : state) {
    // Taken before the expanding item exists, so the growth includes the one expanded document as
    // well. Shared bytes give roughly 64 MiB; 20 separate copies would add 20 * 64 = 1,280 MiB
    // more.
    const std::uint64_t before = MemoryUsed();
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_DATA(archive);
    // The item receives bare archive bytes, so it has to be told they are compressed before UnZip.
    item->SetDataCompressed(true);
    item->UnZip(true);
    std::vector<std::unique_ptr<TGClass_DocumentItem>> shown;
    for (int i = 0; i < kItems; ++i) {
      shown.push_back(TG_Varnik::Create<TGClass_DocumentItem>());
      shown.back()->CopyADC_DATA(*item);
    }
    benchmark::DoNotOptimize(shown.back()->ADC_DATA());
    // Read while item and shown are still alive; at the end of the pass they are released and the
    // growth would no longer show.
    growth = static_cast<double>(MemoryUsed() - before) / (1 << 20);
  }
  state.SetBytesProcessed(state.iterations() * kDocumentSize);
  // Holds the value of the last pass, not a mean.
  state.counters["MemoryGrowthMiB"] = growth;
}
BENCHMARK(BM_ExpandAndShare)->Unit(benchmark::kMillisecond);

// Opens a database ready for documents. The order matters: classes are registered before the
// database object is made, and the document types are enabled before their tables are checked or
// created.
std::unique_ptr<TGClass_Database> OpenDocumentDatabase(const TBenchEngine& AEngine, std::string_view AName) {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideTableClasses,
                           &ProvideDatabaseClasses>();
  std::unique_ptr<TGClass_Database> database = OpenBenchDatabase(AEngine, AName);
  database->STRUCTURE_CheckSystemTables(true);
  TDocumentStore store(*database);
  store.DOCUMENTS_GetObjectTypeDefs()->SetEnabled(true);
  store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  return database;
}

// ADocuments small stored documents of project "P00001", each in one of ten folders.
void FillProject(TGClass_Database& ADatabase, std::int32_t ADocuments) {
  TDocumentStore store(ADatabase);
  auto owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  // This key must agree with the links set on each item below and with the source project named in
  // BM_CopyProjectDocuments.
  owner->PRJID = "P00001";
  owner->INVID = "PROJECT";
  TGClass_DocumentStructure& structure = *owner->DocumentStructure();
  const std::string content(2000, 'x');
  for (std::int32_t i = 0; i < ADocuments; ++i) {
    auto item = TG_Varnik::Create<TGClass_DocumentItem>();
    item->SetADC_NAME("Bericht " + std::to_string(i));
    item->SetADC_TYPE("txt");
    item->SetADC_DATETIME(45000.5);
    item->SetADCLink_PRJID("P00001");
    item->SetADCLink_INVID("PROJECT");
    item->SetADC_DATABytes(std::vector<std::uint8_t>(content.begin(), content.end()));
    item->SetADC_SIZE(static_cast<std::int32_t>(content.size()));
    store.DOCUMENTS_AddDocument(*item, true);
    // Document 23 goes into "Ordner 3". The first ten documents create the folders and later ones
    // find them, so 100 documents give 10 a folder and 1,000 give 100.
    const std::string folderName = "Ordner " + std::to_string(i % 10);
    TGClass_DocumentStructureNode* folder = structure.RootNode()->FindChildFolder(folderName);
    if (folder == nullptr) folder = structure.AddFolder(structure.RootNode(), folderName);
    structure.AddDocument(folder, item->ADC_ID());
  }
  // The tree is written once, after the loop has put every document into it.
  store.DOCUMENTS_HandleStructure(sql::tecmd_insert, *owner);
}

void ClearDocuments(TGClass_Database& ADatabase) {
  // Deletes all rows of the three tables, whatever project they belong to, so it must be pointed
  // at benchmark databases alone.
  for (const char* table : {"ADC_ADCDATA", "ADC_ADCLINK", "ADC_ADCSTRUC"})
    ADatabase.VDODatabase->VDO_ExecuteSQL("DELETE FROM " + ADatabase.SQL_GetTableName(table));
}

// Items are documents: the project's documents copied into the emptied destination.
void BM_CopyProjectDocuments(benchmark::State& state, const TBenchEngine* ASource, const TBenchEngine* ADestination,
                             std::int32_t ADocuments) {
  MeasureSkippingOnError(state, ADocuments, [&] {
    std::unique_ptr<TGClass_Database> source = OpenDocumentDatabase(*ASource, "DocumentBench source");
    std::unique_ptr<TGClass_Database> destination = OpenDocumentDatabase(*ADestination, "DocumentBench destination");
    // Both document counts use the same source engine, so rows of a previous run could remain and
    // enlarge the project.
    ClearDocuments(*source);
    FillProject(*source, ADocuments);
    for (auto _ : state) {
      state.PauseTiming();
      // Every pass copies into empty tables; the deletion is left out of the time.
      ClearDocuments(*destination);
      state.ResumeTiming();
      TDocumentStore(*source).DOCUMENTS_CopyADCs(*destination, "P00001", "P00002", -1, -1, {});
    }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines sources("varnik-documentbench-source", "Quelle Ä.db", {});
  // A second set of engines with its own file keeps source and destination apart as two databases.
  const TBenchEngines destinations("varnik-documentbench-destination", "Ziel Ö.db", {});
  // The benchmarks keep these pointers, so sources and destinations must live until RunBenchmarks
  // returns.
  const TBenchEngine* source = &sources.Engines().front();
  const TBenchEngine* destination = &destinations.Engines().front();
  // The count becomes the end of the name, and the medians below are looked up by exactly these
  // names.
  for (const std::int32_t documents : {100, 1000})
    RegisterInRealTime("BM_CopyProjectDocuments/SQLite/" + std::to_string(documents), BM_CopyProjectDocuments, source,
                       destination, documents);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& AReporter) {
    const double small = AReporter.MedianRealTime("BM_CopyProjectDocuments/SQLite/100");
    const double large = AReporter.MedianRealTime("BM_CopyProjectDocuments/SQLite/1000");
    // A median that is not a number, as for a benchmark without a result, prints no ratio. Ten
    // times the documents at a steady cost each would give 10, so the limit of 11 leaves a tenth
    // for other growth.
    if (!std::isnan(small) && !std::isnan(large))
      PrintBenchRatio("CopyProjectDocuments/SQLite: 1,000 documents / 100", large, small, 11);
  });
}
