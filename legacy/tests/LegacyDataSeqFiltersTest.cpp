// The older data-sequence import filters: a "SONIFLTR.SYS" of major version 0 converted into the
// current definitions, and at the core start saved at once in the current form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "legacy/objects/LegacyImportFilters.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "objects/location/DataSeqImportFilters.h"

namespace varnik {
namespace {

using namespace legacytest;

// Writes filter lists value by value with TLegacyStreamWriter and gives them to the loader of
// TGClass_DataSeqImportFiltersDefs, in one group of tests straight from memory and in the other as
// a file that StartCore finds in a temporary data folder. A TStoredFilter holds what differs
// between the stored filters; OlderFiltersFile adds the rest as constants, which the tests expect
// back. The start tests also work on global state of the core, so their fixture sets it up before
// a test and takes it down afterwards. A cut stream must fail as a whole.
struct TStoredFilter {
  const char* Descriptor;
  const char* DisplayName;
  bool IsUniPlot;
  // May exceed the 16 stored series: 20 loads as 16 series, 2 as 2 and 0 as none.
  std::int16_t ColNumb;
  std::uint8_t DecChar;
  std::int16_t DefRedukF;
};

// The list's type code and embedded header are the file's header; 16 series are always stored.
std::string OlderFiltersFile(const std::vector<TStoredFilter>& filters) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(2008, kLegacyDataSeqFiltersIdentifier, 0, 0);
  w.Int32(static_cast<std::int32_t>(filters.size()));
  for (const TStoredFilter& f : filters) {
    // The order of these calls is the record's layout. The constants come back in the first test:
    // -2 as options 0xFFFFFFFE, 5 as the data start, 3 as the depth column.
    w.Code(2007).Descriptor(f.Descriptor).String(f.DisplayName).Int32(-2).Boolean(f.IsUniPlot).Int16(5).Int16(f.ColNumb)
        .Int16(3).Byte(f.DecChar).Int16(f.DefRedukF);
    // Decimals and names are two separate runs of 16, not pairs. Index n holds n + 1 in both, so
    // index 15 must give 16 and "Kanal 16", and a shift by one shows.
    for (std::int16_t i = 1; i <= 16; ++i) w.Int16(i);
    for (int i = 1; i <= 16; ++i) w.String("Kanal " + std::to_string(i));
  }
  return w.Take();
}

TVarnikStream StreamOf(const std::string& bytes) {
  return TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::string> Descriptors(const TGClass_DataSeqImportFiltersDefs& defs) {
  std::vector<std::string> descriptors;
  for (std::int32_t i = 0; i < defs.Filters()->Count(); ++i) descriptors.push_back(defs.Filters()->Filter(i)->Descriptor());
  return descriptors;
}

const std::vector<TStoredFilter> kStored = {
    {"SFLT0001", "Drucksonde Müller", false, 20, ',', 0},
    {"SFLT0002", "Zwei", false, 2, '.', 3},
    {"OLDUNI", "Uniplot", true, 0, '.', 1},
};

class LegacyDataSeqFiltersTest : public TTempFolderTest {
 protected:
  LegacyDataSeqFiltersTest() : TTempFolderTest("lgdsqfilters") {
    RegisterCoreClassesOnce(&ProvideDataSeqImportFilterClasses);
    RegisterLegacyObjectTestClasses();
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(LegacyDataSeqFiltersTest, AnOlderFileConvertsWithAtMostSixteenSeries) {
  TVarnikStream stream = StreamOf(OlderFiltersFile(kStored));
  auto defs = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  defs->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(Descriptors(*defs), (std::vector<std::string>{"SFLT0001", "SFLT0002", "OLDUNI"}));

  const TGClass_DataSeqImportFilter* first = defs->NeedFilter("SFLT0001");
  EXPECT_EQ(first->DisplayName(), "Drucksonde Müller") << "8-bit texts in the system code page";
  EXPECT_EQ(first->Options(), 0xFFFFFFFEu);
  EXPECT_FALSE(first->IsUniPlot());
  EXPECT_EQ(first->DepthColumn(), 3);
  EXPECT_EQ(first->DataStart(), 5);
  EXPECT_EQ(first->DecimalDelimiter(), ",");
  EXPECT_EQ(first->Reduction(), 1) << "a stored 0 is no reduction";
  ASSERT_EQ(first->SeriesCount(), 16) << "20 columns, 16 stored series";
  EXPECT_EQ(first->GetSeriesName(15), "Kanal 16");
  EXPECT_EQ(first->GetSeriesDecimals(15), 16);

  const TGClass_DataSeqImportFilter* second = defs->NeedFilter("SFLT0002");
  EXPECT_EQ(second->Reduction(), 3);
  // Two series are kept, yet the reader has to consume all 16 stored ones, or the third filter
  // would start at the wrong byte.
  ASSERT_EQ(second->SeriesCount(), 2);
  EXPECT_EQ(second->GetSeriesName(1), "Kanal 2");
  EXPECT_EQ(second->GetSeriesDecimals(0), 1);
  EXPECT_TRUE(defs->NeedFilter("OLDUNI")->IsUniPlot());
  EXPECT_EQ(defs->NeedFilter("OLDUNI")->SeriesCount(), 0);

  // Saved in the current form, it reloads as it is.
  TVarnikStream saved;
  defs->SaveVarnikClassToStream(saved);
  // Saving leaves the position behind the written bytes, and the load reads from where the stream
  // stands.
  saved.SetPosition(0);
  auto reloaded = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  reloaded->LoadVarnikClassFromStream(saved);
  EXPECT_EQ(Descriptors(*reloaded), Descriptors(*defs));
  EXPECT_EQ(reloaded->NeedFilter("SFLT0001")->GetSeriesName(15), "Kanal 16");
}

TEST_F(LegacyDataSeqFiltersTest, DamagedOlderFilesFail) {
  // This filter has 2 columns but 16 stored names, 119 characters in all. Cuts of 1 and 40 bytes
  // therefore hit only names that the conversion drops, and the load must fail all the same.
  const std::string whole = OlderFiltersFile({kStored[1]});
  // Every cut behind the header is refused by the legacy reader.
  for (const std::size_t size : {whole.size() - 1, whole.size() - 40, std::size_t{23}}) {
    SCOPED_TRACE(size);
    TVarnikStream stream = StreamOf(whole.substr(0, size));
    auto defs = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
    EXPECT_ANY_THROW(defs->LoadVarnikClassFromStream(stream));
  }
  // A count beyond the bytes left allocates nothing and fails.
  TLegacyStreamWriter huge = TLegacyStreamWriter::TopLevel(2008, kLegacyDataSeqFiltersIdentifier, 0, 0);
  huge.Int32(0x7FFFFFFF);
  TVarnikStream stream = StreamOf(huge.Take());
  auto defs = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  EXPECT_ANY_THROW(defs->LoadVarnikClassFromStream(stream));
}

class LegacyDataSeqFiltersStartTest : public LegacyDataSeqFiltersTest {
 protected:
  // FSettings and the temporary folder of the base exist before this body runs. The folder and the
  // data path must be in place before a test writes its file and calls StartCore.
  LegacyDataSeqFiltersStartTest() {
    ResetCoreSystemFileStepsForTests();
    RegisterDataSeqImportFilterServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  // Runs before FSettings and the base's folder are destroyed, so the core stops while its files
  // still exist. The global path and steps are reset last, for the next test.
  ~LegacyDataSeqFiltersStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }
  std::string FiltersFile() const { return PathOf("data/SYSLIB/SONIFLTR.SYS"); }
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(LegacyDataSeqFiltersStartTest, TheStartConvertsAnOlderFileOnceIntoTheCurrentForm) {
  WriteBytes("data/SYSLIB/SONIFLTR.SYS", OlderFiltersFile(kStored));
  ASSERT_NO_THROW(StartCore());
  const TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
  ASSERT_NE(defs, nullptr);
  // OLDUNI is gone from the running list, and the built-in DUNIPLOT and ROSTSOND follow the stored
  // filters. The file checked below still holds OLDUNI, so what is saved is the plain conversion,
  // not this list.
  EXPECT_EQ(Descriptors(*defs), (std::vector<std::string>{"SFLT0001", "SFLT0002", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(defs->NeedFilter("SFLT0001")->SeriesCount(), 16);

  // The file now holds the converted filters in the current form (major version 1).
  const std::string converted = FileText(FiltersFile());
  // 0x07D8 is 2008 and 0x000D the 13 characters of the identifier, low byte first. The explicit
  // length 4 keeps the zero byte, at which a plain literal would end.
  const std::string header = std::string("\xD8\x07\x0D\x00", 4) + "Varnik-SONFLT" + std::string("\x01\x01", 2);
  ASSERT_GE(converted.size(), header.size());
  EXPECT_EQ(converted.substr(0, header.size()), header);
  TVarnikStream stream = StreamOf(converted);
  auto stored = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  stored->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(Descriptors(*stored), (std::vector<std::string>{"SFLT0001", "SFLT0002", "OLDUNI"}));

  // A second start reads the current form and writes nothing.
  StopCore();
  ASSERT_NO_THROW(StartCore());
  // Asked for anew, because defs was obtained from the start that has since been stopped.
  EXPECT_EQ(Descriptors(*DataSeqImportFiltersDefs()),
            (std::vector<std::string>{"SFLT0001", "SFLT0002", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(FileText(FiltersFile()), converted);
}

TEST_F(LegacyDataSeqFiltersStartTest, ADamagedOlderFileGivesTheBuiltInFiltersAndStays) {
  const std::string whole = OlderFiltersFile(kStored);
  // The cut falls in the last name of the third filter, so the first two are complete in the file.
  // Neither appears below: a damaged file contributes nothing, and the full built-in list takes
  // its place.
  const std::string damaged = whole.substr(0, whole.size() - 7);
  WriteBytes("data/SYSLIB/SONIFLTR.SYS", damaged);
  ASSERT_NO_THROW(StartCore());
  EXPECT_TRUE(CoreSystemFilesLoaded());
  EXPECT_EQ(Descriptors(*DataSeqImportFiltersDefs()),
            (std::vector<std::string>{"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(FileText(FiltersFile()), damaged);
}

}  // namespace
}  // namespace varnik
