// The SEP filter list of the core start: step 21 reads "IMEXFLTR.SYS" and stops the start without
// it, the empty list new system folders get, the filters asked by object type, the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "legacy/LegacyServices.h"
#include "legacy/objects/LegacyImportFilters.h"
#include "legacy/objects/SystemSEPFilterList.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "query/ObjectQuery.h"

namespace varnik {
namespace {

using namespace legacytest;

class SystemSEPFilterListTest : public TTempFolderTest {
 protected:
  SystemSEPFilterListTest() : TTempFolderTest("lgsepfilters") {
    RegisterCoreClassesOnce();
    RegisterLegacyObjectTestClasses();
    ResetCoreSystemFileStepsForTests();
    RegisterLegacyServices();
    // The neighbours of step 21 show where the start stopped.
    using enum TCoreSystemFileStep;
    for (const TCoreSystemFileStep step : {DataSequenceImportFilters, LayerQueries})
      RegisterCoreSystemFileStep(step, [this, step] { FLoadedSteps.push_back(static_cast<int>(step)); }, nullptr);
    std::filesystem::create_directories(SystemFolder());
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  ~SystemSEPFilterListTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }

  std::string SystemFolder() const { return PathOf("data/SYSLIB") + "/"; }
  std::string FiltersFile() const { return SystemFolder() + std::string(kSEPFiltersFile); }

  static bool ListIsNeutral() {
    const std::vector<const TSlotEntry*> neutral = NeutralSlots();
    return std::any_of(neutral.begin(), neutral.end(),
                       [](const TSlotEntry* slot) { return slot->Name() == "RegisterSEPFilterList"; });
  }

  std::vector<int> FLoadedSteps;
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// A missing file, and every file the reader refuses, stops the start at step 21 with the cause
// and then the file; the list stays "no filter".
TEST_F(SystemSEPFilterListTest, AFileThatCannotBeReadStopsTheStartAtItsStep) {
  const std::string whole = SEPFiltersStream({{"BOHR", 1}});
  // The data-sequence filters read their header as the list does: a whole object of another class.
  constexpr std::uint16_t kDataSeqFiltersCode = 2008;
  const std::string emptyBody(4, '\0');
  struct TCase {
    const char* Name;
    bool WithFile;
    std::string Stored;
    const char* Cause;
  };
  const TCase cases[] = {
      {"missing", false, {}, "The file does not exist."},
      {"cut", true, whole.substr(0, whole.size() - 3), "The file has an internal error (bad block)."},
      {"newer version", true, SEPFiltersStream({{"BOHR", 1}}, 1, 0), "The file version number is higher than 0.1"},
      {"another object", true, LegacyFileBytes(kDataSeqFiltersCode, kLegacySEPFiltersIdentifier, 0, 1, emptyBody),
       "The file has an internal error (bad block)."},
      {"no object", true, LegacyFileBytes(0, kLegacySEPFiltersIdentifier, 0, 1),
       "The file has an internal error (bad block)."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(FiltersFile());
    if (c.WithFile) WriteBytes("data/SYSLIB/IMEXFLTR.SYS", c.Stored);
    FLoadedSteps.clear();
    const TRaisedVarnikError caught = ExpectVarnikError([] { StartCore(); });
    EXPECT_EQ(FLoadedSteps, std::vector<int>{20});
    const std::size_t cause = caught.Lines.find(c.Cause);
    const std::size_t file = caught.Lines.find("Unable to open file " + FiltersFile() + ".");
    EXPECT_NE(cause, std::string::npos) << caught.Lines;
    EXPECT_NE(file, std::string::npos) << caught.Lines;
    EXPECT_LT(cause, file) << caught.Lines;
    EXPECT_FALSE(CoreSystemFilesLoaded());
    EXPECT_TRUE(ListIsNeutral());
    EXPECT_FALSE(SEPFilterList().HasFilter("BOHR"));
    StopCore();
  }
}

// The file written for new system folders: the exact bytes, never over a file, an empty list.
TEST_F(SystemSEPFilterListTest, TheEmptyFileGivesAnEmptyListAndIsNeverWrittenOverAFile) {
  ASSERT_TRUE(CreateEmptySEPFiltersFile(SystemFolder()));
  const std::string expected =
      std::string("\xD6\x07\x0F\x00", 4) + "Varnik20-IXFLTS" + std::string("\x00\x01\x00\x00\x00\x00", 6);
  EXPECT_EQ(FileText(FiltersFile()), expected);
  EXPECT_EQ(LoadSEPFilters(FiltersFile())->Count(), 0);

  WriteBytes("data/SYSLIB/IMEXFLTR.SYS", SEPFiltersStream({{"BOHR", 1}}));
  EXPECT_FALSE(CreateEmptySEPFiltersFile(SystemFolder()));
  EXPECT_EQ(FileText(FiltersFile()), SEPFiltersStream({{"BOHR", 1}}));
  std::filesystem::remove(FiltersFile());
  WriteBytes("data/SYSLIB/imexfltr.sys", SEPFiltersStream({{"BOHR", 1}}));
  EXPECT_FALSE(CreateEmptySEPFiltersFile(SystemFolder())) << "the file in another letter case is the same file";

  std::filesystem::remove(SystemFolder() + "imexfltr.sys");
  ASSERT_TRUE(CreateEmptySEPFiltersFile(SystemFolder()));
  ASSERT_NO_THROW(StartCore());
  EXPECT_EQ(FLoadedSteps, (std::vector<int>{20, 22}));
  EXPECT_FALSE(ListIsNeutral());
  EXPECT_FALSE(SEPFilterList().HasFilter("BOHR"));
  EXPECT_FALSE(SEPFilterList().HasFilter(""));
}

// The list of the start answers by the filters' headers, ASCII letters without case; the stop
// puts "no filter" back.
TEST_F(SystemSEPFilterListTest, TwoFiltersAnswerWithoutAsciiCaseUntilTheStop) {
  WriteBytes("data/SYSLIB/IMEXFLTR.SYS", SEPFiltersStream({{"BOHR", 1}, {"Pegel", 2}}));
  ASSERT_NO_THROW(StartCore());
  EXPECT_TRUE(CoreSystemFilesLoaded());
  const struct {
    const char* Descriptor;
    bool HasFilter;
  } cases[] = {{"BOHR", true}, {"bohr", true}, {"PEGEL", true}, {"pEgEl", true},
               {"BOH", false}, {"BOHRX", false}, {"GWM", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(SEPFilterList().HasFilter(c.Descriptor), c.HasFilter) << c.Descriptor;
  // The entries of the filter found the same way: line, first column, width, decimals, field.
  std::vector<TSEPFilterEntry> entries{{9, 9, 9, 9, 9}};
  EXPECT_TRUE(SEPFilterList().FilterEntries("pegel", entries));
  EXPECT_EQ(entries, (std::vector<TSEPFilterEntry>{{2, 1, 8, 2, 5}}));
  EXPECT_FALSE(SEPFilterList().FilterEntries("GWM", entries));
  EXPECT_TRUE(entries.empty());
  StopCore();
  EXPECT_TRUE(ListIsNeutral());
  EXPECT_FALSE(SEPFilterList().HasFilter("BOHR"));
  entries = {{9, 9, 9, 9, 9}};
  EXPECT_FALSE(SEPFilterList().FilterEntries("BOHR", entries));
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace varnik
