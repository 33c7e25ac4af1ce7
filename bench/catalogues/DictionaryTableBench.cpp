// The fill of a database dictionary, which every opening of a database whose object types use
// one waits on: a SQLite dictionary table of 2,000 and of 20,000 rows (codes, long texts, norms,
// one row in ten with a category) read and filled through the table fill by the database road.
// The larger at most 11 times the smaller in the same run: nothing the fill looks up may grow
// with the codes taken before (the duplicate tests are hash sets, not scans).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

constexpr std::int64_t kRowCounts[] = {2000, 20000};

std::string Descriptor(std::int64_t ARows) { return "BENCHDIC" + std::to_string(ARows); }

// The dictionary tables of both counts in one SQLite file, registered as database dictionaries.
class TBenchDictionaryDatabase {
 public:
  explicit TBenchDictionaryDatabase(const TBenchEngine& AEngine) {
    RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCatalogueClasses>();
    RegisterDictionaryServices();
    CreateSystemDictionaryRegistration();
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "DictionaryTableBench");
    FDatabase->VDODatabase->VDO_OpenConnection(AEngine.ConnectionString, "", true);
    for (const std::int64_t rows : kRowCounts) Fill(rows);
  }
  ~TBenchDictionaryDatabase() { FreeSystemDictionaryRegistration(); }

  TGClass_Database& Database() const { return *FDatabase; }

 private:
  void Fill(std::int64_t ARows) {
    const std::string table = "DIC_" + std::to_string(ARows);
    FDatabase->VDODatabase->ExecuteSQL("CREATE TABLE " + table +
                                       " (CODE VARCHAR(20), LONGTXT VARCHAR(80), NORMTXT VARCHAR(20), CATEG VARCHAR(20))");
    sql::TVDOTable rows;
    sql::TVDOFieldDefs& fields = rows.FieldDefs();
    for (const char* name : {"CODE", "LONGTXT", "NORMTXT", "CATEG"}) fields.AddTextFieldDef(name, 80);
    for (std::int64_t i = 0; i < ARows; ++i) {
      sql::TVDORecord& record = *rows.AppendRecord_Intf(static_cast<std::int32_t>(i + 1));
      record.SetValue(0, "C" + std::to_string(i * 7919 % ARows));
      record.SetValue(1, "Bodenart Nr. " + std::to_string(i) + " (grob)");
      record.SetValue(2, "N" + std::to_string(i));
      if (i % 10 == 0) record.SetValue(3, "BW,GW");
    }
    FDatabase->VDODatabase->InsertTableData(table, rows, true);
    TGClass_DictionaryRegistrationItem* item =
        SystemDictionaryRegistration()->AddRegistrationItem(Descriptor(ARows), "Bodenarten", ";", 0, 1, {});
    item->SetIsDatabaseDictionary(true);
    item->SetDatabaseSource(table);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTXT");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, "NORMTXT");
  }

  std::unique_ptr<TGClass_Database> FDatabase;
};

TBenchDictionaryDatabase& BenchDatabase() {
  static TBenchEngines engines("varnik-dictionarytablebench", "Wörterbuch.db", {});
  static TBenchDictionaryDatabase database(engines.Engines().front());
  return database;
}

void BM_FillDatabaseDictionary(benchmark::State& state, std::int64_t rows) {
  TGClass_Database& database = BenchDatabase().Database();
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
  const std::string descriptor = Descriptor(rows);
  for (auto _ : state) {
    // Freeing the last iteration's dictionary is no part of a fill.
    state.PauseTiming();
    registration.UnLoadDictionary(descriptor);
    state.ResumeTiming();
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(database.DICTIONARY_LoadDatabaseDictionary(descriptor));
    if (dictionary == nullptr || dictionary->Codes()->CodeCount() != rows ||
        !registration.GetRegistrationItemByDescriptor(descriptor)->Dic_DatabaseSuccLoad) {
      state.SkipWithError("the dictionary was not filled completely");
      break;
    }
  }
  CountRecordsPerSecond(state, rows);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_FillDatabaseDictionary", BM_FillDatabaseDictionary, kRowCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& AReporter) {
    const auto time = [&](std::int64_t rows) {
      return AReporter.MedianRealTime("BM_FillDatabaseDictionary/" + std::to_string(rows));
    };
    PrintBenchRatio("database dictionary fill: 20,000 rows / 2,000 rows", time(20000), time(2000), 11);
  });
}
