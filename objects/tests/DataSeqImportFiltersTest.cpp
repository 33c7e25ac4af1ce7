// The data-sequence import filters: series, numbering of user filters, the Uniplot names, the
// built-in list, the definitions file and step 20 of the core start, which never fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "objects/location/DataSeqImportFilters.h"

namespace varnik {
namespace {

// The descriptors come in list order and with their stored spelling, so comparing the result
// checks position and upper or lower case too.
std::vector<std::string> Descriptors(const TGClass_DataSeqImportFiltersDefs& defs) {
  std::vector<std::string> descriptors;
  for (std::int32_t i = 0; i < defs.Filters()->Count(); ++i) descriptors.push_back(defs.Filters()->Filter(i)->Descriptor());
  return descriptors;
}

std::vector<std::string> SeriesNames(const TGClass_DataSeqImportFilter& filter) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < filter.SeriesCount(); ++i) names.push_back(filter.GetSeriesName(i));
  return names;
}

class DataSeqImportFiltersTest : public TTempFolderTest {
 protected:
  DataSeqImportFiltersTest() : TTempFolderTest("dsqfilters") {
    // The classes are registered once per process, because the constructor runs again for each
    // test.
    RegisterCoreClassesOnce(&ProvideDataSeqImportFilterClasses);
  }

  TGClass_DataSeqImportFilter* AddFilter(std::string_view descriptor) {
    return FDefs->Filters()->AddFilter(descriptor);
  }

  // Members are initialised in the order of declaration, so the English texts are active before
  // FDefs is created. Names such as "Series 1" and "User-defined format..." depend on the language
  // chosen here.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DataSeqImportFiltersDefs> FDefs = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
};

TEST_F(DataSeqImportFiltersTest, RealClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_DataSeqImportFilter", "TGClass_DataSeqImportFilters",
                                   "TGClass_DataSeqImportSerie", "TGClass_DataSeqImportSeries",
                                   "TGClass_DataSeqImportFiltersDefs"},
                                  {}, true);
}

TEST_F(DataSeqImportFiltersTest, NewFiltersAndSeriesCarryTheirDefaults) {
  TGClass_DataSeqImportFilter* filter = AddFilter("X");
  EXPECT_EQ(filter->DepthColumn(), 1);
  EXPECT_EQ(filter->DataStart(), 2);
  EXPECT_EQ(filter->DecimalDelimiter(), ".");
  EXPECT_EQ(filter->DecimalDelimiterC(), U'.');
  EXPECT_EQ(filter->Reduction(), 1);
  EXPECT_EQ(filter->Options(), 0u);
  EXPECT_FALSE(filter->IsUniPlot());
  EXPECT_EQ(filter->UsedReduction, 1);
  EXPECT_EQ(filter->ImportDataSeqMode, idsqm_ErrorWhenExisting);
  EXPECT_EQ(filter->AlternatDecChar, U' ');
  filter->SetDecimalDelimiter("");
  // DecimalDelimiterC is derived from the delimiter text: an empty text gives the zero character,
  // a longer one its first character. "ä," gives the whole "ä", not its first UTF-8 byte.
  EXPECT_EQ(filter->DecimalDelimiterC(), U'\0');
  filter->SetDecimalDelimiter("ä,");
  EXPECT_EQ(filter->DecimalDelimiterC(), U'ä');

  filter->SetSeriesCount(3);
  // Default names count from 1 while the index counts from 0, so index 2 is "Series 3".
  EXPECT_EQ(SeriesNames(*filter), (std::vector<std::string>{"Series 1", "Series 2", "Series 3"}));
  EXPECT_EQ(filter->GetSeriesDecimals(2), 2);
  filter->SetSeriesCount(-1);
  EXPECT_EQ(filter->SeriesCount(), 3) << "a negative count removes nothing";
  // Shrinking removes series from the end, which is why "Series 1" remains.
  filter->SetSeriesCount(1);
  EXPECT_EQ(SeriesNames(*filter), std::vector<std::string>{"Series 1"});

  // An index outside the series reads empty and writes nothing.
  filter->SetSeriesName(5, "lost");
  filter->SetSeriesDecimals(-1, 7);
  EXPECT_EQ(filter->GetSeriesName(5), "");
  // A read outside the range gives 0, not the default of 2 decimals, so the caller cannot take it
  // for a real series.
  EXPECT_EQ(filter->GetSeriesDecimals(-1), 0);
  filter->SetAllSeriesDecimals(4);
  EXPECT_EQ(filter->GetSeriesDecimals(0), 4);

  TGClass_DataSeqImportSerie& series = *filter->GetImportSeries()->Serie(0);
  // For a series without a name, BuildSeriesName first stores the numbered default in the series
  // and then returns it with the prefix. The prefix stays out of the stored name; otherwise
  // repeated calls would pile it up.
  series.SetSeriesName("");
  filter->SeriesNamePrefix = "CPT-";
  EXPECT_EQ(filter->BuildSeriesName(series), "CPT-Series 1");
  EXPECT_EQ(series.SeriesName(), "Series 1");
}

TEST_F(DataSeqImportFiltersTest, RuntimeFieldsAndReductionReset) {
  TGClass_DataSeqImportFilter* filter = AddFilter("X");
  filter->SetSeriesCount(1);
  TGClass_DataSeqImportSerie& series = *filter->GetImportSeries()->Serie(0);
  // Each field gets a value different from its default, so that a field the reset misses is seen.
  filter->ImportFileName = "a.txt";
  filter->UsedReduction = 4;
  filter->ImportDataSeqMode = idsqm_KeepExisting;
  filter->AlternatDecChar = U',';
  filter->RostBaseLine = 2.5;
  series.DepthOffset = 1;
  series.RecordCount = 9;
  series.SkipImport = true;
  series.UniplotParamDescription = "qc";
  series.MinS = 3;
  series.FirstWert = false;
  series.LastIstDa = true;
  // Two resets share the runtime state. ResetRuntimeParams clears what belongs to one import and
  // leaves the thinning values alone; ResetReduction restores those separately.
  filter->ResetRuntimeParams();
  EXPECT_EQ(filter->ImportFileName, "");
  EXPECT_EQ(filter->UsedReduction, 1);
  EXPECT_EQ(filter->ImportDataSeqMode, idsqm_ErrorWhenExisting);
  EXPECT_EQ(filter->AlternatDecChar, U' ');
  EXPECT_EQ(filter->RostBaseLine, 2.5) << "not reset";
  EXPECT_EQ(series.DepthOffset, 0);
  EXPECT_EQ(series.RecordCount, 0);
  EXPECT_FALSE(series.SkipImport);
  EXPECT_EQ(series.UniplotParamDescription, "");
  EXPECT_EQ(series.MinS, 3) << "the thinning state is ResetReduction's";
  filter->ResetReduction();
  // The start values are an inverted range, the minimum far above the maximum, so an untouched
  // series cannot look as if it held a real value.
  EXPECT_EQ(series.MinS, 1.7e38);
  EXPECT_EQ(series.MaxS, -1.7e38);
  EXPECT_TRUE(series.FirstWert);
  EXPECT_FALSE(series.LastIstDa);
}

// The new number is one above the last valid user filter in list order, raised until it is free.
// With 1, 5, 4 the last is 4, 5 is taken, so 6 results; with 1, 5, 2 it is 3, although 5 is the
// highest. The prefix matches in either case, and numbers are padded to four digits but may grow
// longer. Signs, blanks, letters and numbers too large to hold do not count as user filters.
TEST_F(DataSeqImportFiltersTest, NewDescriptorFollowsTheLastUserFilterAndSkipsTakenNumbers) {
  const struct {
    std::vector<std::string> Existing;
    std::string Expected;
  } cases[] = {
      {{}, "SFLT0001"},
      {{"CPT3PARA", "SFLT", "SFLTX1"}, "SFLT0001"},
      {{"SFLT0001", "SFLT0002", "SFLT0005"}, "SFLT0006"},
      {{"SFLT0001", "SFLT0005", "SFLT0004"}, "SFLT0006"},
      {{"SFLT0001", "SFLT0005", "SFLT0002"}, "SFLT0003"},
      {{"sflt0007", "SFLT00A8"}, "SFLT0008"},
      {{"SFLT10000"}, "SFLT10001"},
      {{"SFLT9999"}, "SFLT10000"},
      {{"SFLT+3", "SFLT-3", "SFLT 3"}, "SFLT0001"},
      {{"SFLT99999999999999999999"}, "SFLT0001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    // The cases share one definitions object, so filters of the previous case must go or they
    // would take numbers.
    FDefs->Filters()->FreeAll();
    for (const std::string& descriptor : c.Existing) AddFilter(descriptor);
    EXPECT_EQ(FDefs->GetNewDescriptor(), c.Expected);
  }
}

// The text is split at the first comma and both parts are trimmed: " Öl , a, b" gives the name
// "Öl" and the description "a, b". Names are compared without regard to case, umlauts included.
// Each group of equal names has its own counter, starting at 1 with its first member, and keeps
// its spelling; a name that occurs once gets no number.
TEST_F(DataSeqImportFiltersTest, UniplotNamesAreSplitAndMadeUnique) {
  const struct {
    std::vector<std::string> Names;
    std::vector<std::string> Expected;
    std::vector<std::string> Descriptions;
  } cases[] = {
      {{"Tip, qc", "tip", "Friction"}, {"Tip (1)", "tip (2)", "Friction"}, {"qc", "", ""}},
      {{" Öl , a, b", "öl", "ÖL", "x"}, {"Öl (1)", "öl (2)", "ÖL (3)", "x"}, {"a, b", "", "", ""}},
      {{"A", "B", "a", "b"}, {"A (1)", "B (1)", "a (2)", "b (2)"}, {"", "", "", ""}},
      {{"one"}, {"one"}, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Names.front());
    TGClass_DataSeqImportFilter* filter = AddFilter("DUNIPLOT");
    // The series must exist before they are named, since a name set outside the range is dropped.
    filter->SetSeriesCount(static_cast<std::int32_t>(c.Names.size()));
    for (std::size_t i = 0; i < c.Names.size(); ++i) filter->SetSeriesName(static_cast<std::int32_t>(i), c.Names[i]);
    // One call does both jobs. The split has to come before the search for duplicates: "Tip, qc"
    // and "tip" are equal just once the description is off.
    filter->CheckUniplotParamDescription();
    EXPECT_EQ(SeriesNames(*filter), c.Expected);
    for (std::size_t i = 0; i < c.Names.size(); ++i)
      EXPECT_EQ(filter->GetImportSeries()->Serie(static_cast<std::int32_t>(i))->UniplotParamDescription,
                c.Descriptions[i]);
  }
}

TEST_F(DataSeqImportFiltersTest, TheBuiltInListEndsWithUniplotAndRost) {
  FDefs->InitDefaultFilters();
  // The order is part of the expectation, because GetFilterNames lists the filters in the same
  // order.
  EXPECT_EQ(Descriptors(*FDefs),
            (std::vector<std::string>{"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DUNIPLOT", "ROSTSOND"}));
  // The lookup ignores case. GetFilterByDescriptor leaves the check for null to its caller, while
  // NeedFilter raises an error for an unknown descriptor.
  const TGClass_DataSeqImportFilter* user = FDefs->GetFilterByDescriptor("sonduser");
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->IsFreeFilter());
  EXPECT_EQ(user->DisplayName(), "User-defined format...");
  EXPECT_EQ(SeriesNames(*user), std::vector<std::string>{"Series 1"});
  EXPECT_EQ(user->GetSeriesDecimals(0), 2);
  // These texts exist in German only.
  const TGClass_DataSeqImportFilter* cpt5 = FDefs->NeedFilter("CPT5PARA");
  EXPECT_EQ(cpt5->DisplayName(), "CPT (Con., Reib., PW-Druck, G-Kr., R-V)");
  EXPECT_EQ(SeriesNames(*cpt5), (std::vector<std::string>{"Spitzendruck in MN/m²", "Mantelreibung in MN/m²",
                                                          "Porenwasserdruck in MPa", "Gesamtkraft in KN",
                                                          "Reibungsverhältnis in %"}));
  // Index 4 is the fifth series, the ratio in percent, which has 3 decimals instead of the default
  // 2.
  EXPECT_EQ(cpt5->GetSeriesDecimals(4), 3);
  EXPECT_EQ(FDefs->NeedFilter("CPT3PARA")->SeriesCount(), 3);
  EXPECT_EQ(FDefs->NeedFilter("CPT4PARA")->GetSeriesName(2), "Porenwasserdruck in MPa");
  const TGClass_DataSeqImportFilter* uniplot = FDefs->NeedFilter("DUNIPLOT");
  EXPECT_EQ(uniplot->DisplayName(), "UNIPLOT data with parameter description");
  EXPECT_TRUE(uniplot->IsUniPlot());
  // UNIPLOT differs from a new filter in both positions: depth in column 2 instead of 1 and data
  // from 4 instead of 2.
  EXPECT_EQ(uniplot->DepthColumn(), 2);
  EXPECT_EQ(uniplot->DataStart(), 4);
  // The filter starts without series, unlike the CPT filters, whose series are fixed.
  EXPECT_EQ(uniplot->SeriesCount(), 0);
  const TGClass_DataSeqImportFilter* rost = FDefs->NeedFilter("ROSTSOND");
  EXPECT_EQ(rost->DisplayName(), "ROST ASCII-data");
  EXPECT_EQ(rost->DataStart(), 2);

  // The message must contain the requested descriptor, so that a user can tell which filter is
  // absent.
  const TRaisedVarnikError missing = ExpectVarnikError([&] { FDefs->NeedFilter("SFLT0001"); });
  EXPECT_EQ(missing.ID, 3354);
  EXPECT_NE(missing.Lines.find("The importfilter 'SFLT0001' is not installed."), std::string::npos) << missing.Lines;

  TStringList names;
  // The old entry shows that the list is emptied first and not appended to.
  names.Add("stale");
  // With false the user-defined format is left out, giving 5 of the 6 filters; with true it comes
  // first. The descriptor in brackets tells filters with equal display names apart.
  FDefs->GetFilterNames(names, false);
  ASSERT_EQ(names.Count(), 5);
  EXPECT_EQ(names[0], "CPT (Conus, Reibung, R-V) [CPT3PARA]");
  EXPECT_EQ(names[4], "ROST ASCII-data [ROSTSOND]");
  FDefs->GetFilterNames(names, true);
  ASSERT_EQ(names.Count(), 6);
  EXPECT_EQ(names[0], "User-defined format... [SONDUSER]");
}

TEST_F(DataSeqImportFiltersTest, SpecialFiltersAreRebuiltWhateverTheFileHeld) {
  // The filters are given in lower case, with altered values and in a mixed order, to show what
  // the rebuild recognises, resets and moves.
  TGClass_DataSeqImportFilter* user = AddFilter("sonduser");
  user->SetReduction(5);
  user->SetDisplayName("Mine");
  user->SetSeriesCount(3);
  user->SetSeriesName(0, "Depth");
  AddFilter("SFLT0001")->SetSeriesCount(2);
  TGClass_DataSeqImportFilter* oldUniplot = AddFilter("DUNIPLOT");
  oldUniplot->SetIsUniPlot(true);
  oldUniplot->SetDepthColumn(7);
  oldUniplot->SetDataStart(9);
  // This filter has a descriptor of its own but the UNIPLOT flag. It is missing from the rebuilt
  // list, so the flag alone is enough for removal.
  AddFilter("MYUNI")->SetIsUniPlot(true);
  AddFilter("rostsond")->SetDataStart(6);
  AddFilter("SFLT0002");

  TVarnikStream stream;
  FDefs->SaveVarnikClassToStream(stream);
  // Saving leaves the position at the end of the stream; without going back to 0 the load would
  // find nothing to read.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DataSeqImportFiltersDefs>();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(Descriptors(*loaded), Descriptors(*FDefs)) << "the file round-trips";
  // Loading alone changes nothing: the old depth column 7 is still there until
  // ReplaceSpezialFilters runs.
  EXPECT_EQ(loaded->NeedFilter("DUNIPLOT")->DepthColumn(), 7);

  // The user-defined format is reset in its place and keeps its spelling "sonduser". UNIPLOT and
  // ROST are removed and added anew at the end, so SFLT0002 moves in front of them. The filters
  // with user descriptors keep their settings.
  loaded->ReplaceSpezialFilters();
  EXPECT_EQ(Descriptors(*loaded),
            (std::vector<std::string>{"sonduser", "SFLT0001", "SFLT0002", "DUNIPLOT", "ROSTSOND"}));
  const TGClass_DataSeqImportFilter* free = loaded->NeedFilter("SONDUSER");
  EXPECT_EQ(free->Reduction(), 1);
  EXPECT_EQ(free->DisplayName(), "User-defined format...");
  EXPECT_EQ(SeriesNames(*free), std::vector<std::string>{"Series 1"});
  EXPECT_EQ(loaded->NeedFilter("SFLT0001")->SeriesCount(), 2);
  EXPECT_EQ(loaded->NeedFilter("DUNIPLOT")->DepthColumn(), 2);
  EXPECT_EQ(loaded->NeedFilter("DUNIPLOT")->DataStart(), 4);
  EXPECT_EQ(loaded->NeedFilter("ROSTSOND")->DataStart(), 2);
}

// Streams that are not the definitions, and the older form without the legacy readers.
TEST_F(DataSeqImportFiltersTest, RefusedStreamsNameTheirCause) {
  // The helper writes a header that is well formed except for the identifier or version under
  // test, so each case fails for one reason. The position is set back to 0 because the loader
  // reads from the current one.
  const auto header = [](std::string_view identifier, std::uint8_t major) {
    TVarnikStream stream;
    TSWriter writer(stream);
    writer.WriteInt16(2008);
    writer.WriteSTM_ID(identifier);
    writer.WriteByte(major);
    writer.WriteByte(0);
    writer.WriteInt32(0);  // the older form's empty filter list
    stream.SetPosition(0);
    return stream;
  };
  struct TCase {
    const char* Name;
    TVarnikStream Stream;
    std::uint16_t Error;
  };
  // The array is not const, and the loop takes references, because loading moves the position of
  // the stream.
  TCase cases[] = {
      {"no header", TVarnikStream(std::vector<std::uint8_t>{1, 0, 0, 0}), 1633},
      {"other identifier", header("Varnik-ADCSTRUC", 1), 1633},
      {"newer version", header("Varnik-SONFLT", 2), 1627},
      // The older form's classes come with the legacy subsystem.
      {"older form", header("Varnik-SONFLT", 0), 3208},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The version is judged after the identifier: a foreign identifier gives 1633 even with a
    // valid major version, while 1627 and 3208 need the right identifier first.
    const TRaisedVarnikError error = ExpectVarnikError([&] { FDefs->LoadVarnikClassFromStream(c.Stream); });
    EXPECT_EQ(error.ID, c.Error) << error.Lines;
  }
}

// Step 20 of the core start.
class DataSeqImportFiltersStartTest : public DataSeqImportFiltersTest {
 protected:
  // The registered steps are global, so they are cleared before this one is added; the start then
  // runs this step without leftovers from other tests. The folder must exist before a test writes
  // the filter file into it.
  DataSeqImportFiltersStartTest() {
    ResetCoreSystemFileStepsForTests();
    RegisterDataSeqImportFilterServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  ~DataSeqImportFiltersStartTest() override {
    // The core stops first, while its data folder and steps are still in place. This also covers a
    // test that an ASSERT ended before its own StopCore. The settings guard is a member and is
    // released after this body.
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }

  std::string FiltersFile() const { return PathOf("data/SYSLIB/SONIFLTR.SYS"); }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(DataSeqImportFiltersStartTest, TheStartLoadsTheFileAndRebuildsTheSpecialFilters) {
  AddFilter("SFLT0001")->SetDisplayName("Mine");
  TGClass_DataSeqImportFilter* oldUniplot = AddFilter("DUNIPLOT");
  oldUniplot->SetIsUniPlot(true);
  oldUniplot->SetDepthColumn(7);
  FDefs->SaveImportFilterDefs(FiltersFile());
  // The text is taken before the start, so the later comparison shows that rebuilding the special
  // filters happens in memory and is not written back.
  const std::string stored = FileText(FiltersFile());

  ASSERT_NO_THROW(StartCore());
  const TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
  ASSERT_NE(defs, nullptr);
  // ROSTSOND is added although the file did not hold it, but SONDUSER is not: the rebuild resets
  // that one just when it is present.
  EXPECT_EQ(Descriptors(*defs), (std::vector<std::string>{"SFLT0001", "DUNIPLOT", "ROSTSOND"}));
  EXPECT_EQ(defs->NeedFilter("DUNIPLOT")->DepthColumn(), 2);
  EXPECT_EQ(defs->NeedFilter("SFLT0001")->DisplayName(), "Mine");
  EXPECT_EQ(FileText(FiltersFile()), stored);
  StopCore();
  // After the stop the accessor returns null. The pointer fetched above must not be used from here
  // on.
  EXPECT_EQ(DataSeqImportFiltersDefs(), nullptr);
}

TEST_F(DataSeqImportFiltersStartTest, AMissingOrDamagedFileGivesTheBuiltInFiltersAndWritesNothing) {
  TVarnikStream older;
  {
    // The block ends the life of the writer before the bytes of the stream are read below.
    TSWriter writer(older);
    writer.WriteInt16(2008);
    writer.WriteSTM_ID("Varnik-SONFLT");
    writer.WriteByte(0);
    writer.WriteByte(0);
    writer.WriteInt32(0);
  }
  FDefs->InitDefaultFilters();
  TVarnikStream whole;
  FDefs->SaveVarnikClassToStream(whole);
  // The bytes of a complete file serve as the base for the damaged one. Cutting 5 bytes off the
  // end keeps the header valid, so the failure comes in the middle of loading, and filters already
  // read must not remain in the list.
  const std::string wholeBytes(whole.Bytes().begin(), whole.Bytes().end());
  const struct {
    const char* Name;
    bool WithFile;
    std::string Stored;
  } cases[] = {
      {"missing", false, {}},
      {"garbage", true, "not a filter file"},
      {"empty", true, {}},
      {"cut", true, wholeBytes.substr(0, wholeBytes.size() - 5)},
      {"older form without the legacy readers", true, std::string(older.Bytes().begin(), older.Bytes().end())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The file of the previous case is removed first, as is one left by an earlier run. Removing a
    // file that does not exist is no error, so the first case needs no check.
    std::filesystem::remove(FiltersFile());
    if (c.WithFile) WriteBytes("data/SYSLIB/SONIFLTR.SYS", c.Stored);
    ASSERT_NO_THROW(StartCore());
    // A file that cannot be used must not stop the start: the step counts as done and the built-in
    // filters take its place.
    EXPECT_TRUE(CoreSystemFilesLoaded());
    const TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(Descriptors(*defs),
              (std::vector<std::string>{"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DUNIPLOT", "ROSTSOND"}));
    // A missing file is not created, and a damaged one keeps its bytes, so its contents stay
    // available to whoever wants to recover them.
    EXPECT_EQ(std::filesystem::exists(FiltersFile()), c.WithFile);
    if (c.WithFile) {
      EXPECT_EQ(FileText(FiltersFile()), c.Stored);
    }
    // The core is stopped within the loop so that the next case runs a full start and reads its
    // own file.
    StopCore();
  }
}

}  // namespace
}  // namespace varnik
