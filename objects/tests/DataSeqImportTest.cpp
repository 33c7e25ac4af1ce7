// Data sequences read from column files written by the tests: plain and CSV files, files with a
// parameter description, and the screening tool's four files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "objects/location/DataSeqImportFilters.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Runs data sequence imports end to end: a test writes a column file, builds a filter for it, has
// FObject import it and compares the stored points as text. Filter() and Points() are the two ends
// of that path, and the fixture's object keeps its sequences between the imports of one test,
// which the tests of existing names rely on. The screening tool tests reuse the fixture, with a
// writer for four related files and a filter that names just the main one. Failures are checked by
// error number and partly by the names in the message.
class DataSeqImportTest : public TVersionedDataObjectTest {
 protected:
  DataSeqImportTest() : TVersionedDataObjectTest("data-seq-import") {
    // Depths with three decimals, so that a gap 0.001 below a depth shows.
    TGClass_FieldDef* depth = FDefinitions->FindDefinitionsCoreStructure("SNDDAT")->GetFieldDefs()->FieldDef(3);
    depth->SetField_Type("N");
    depth->SetField_Dec(3);
    // Object and temporary tables are made only after the depth field has been changed. Built
    // earlier, they could miss the three decimals that the expected depth texts depend on.
    FObject = NewObject(*FDefinitions);
    FObject->TTABS_CreateTempTableSet(CatT_DataSequence);
  }

  // Element i of ASeries gives the name and decimals of series i. With an empty list the series
  // have to come from the file itself, as in the parameter-description and screening tests.
  std::unique_ptr<TGClass_DataSeqImportFilter> Filter(const std::vector<std::pair<const char*, int>>& ASeries,
                                                      const std::string& AFile) {
    auto filter = TG_Varnik::CreateRoot<TGClass_DataSeqImportFilter>();
    filter->SetDescriptor("SFLT0001");
    filter->SetSeriesCount(static_cast<std::int32_t>(ASeries.size()));
    for (std::size_t i = 0; i < ASeries.size(); ++i) {
      filter->SetSeriesName(static_cast<std::int32_t>(i), ASeries[i].first);
      filter->SetSeriesDecimals(static_cast<std::int32_t>(i), static_cast<std::uint8_t>(ASeries[i].second));
    }
    filter->ResetRuntimeParams();
    // Set after ResetRuntimeParams(), so the reset cannot clear it. The tests likewise set
    // UsedReduction, the import mode and RostBaseLine on the returned filter.
    filter->ImportFileName = PathOf(AFile);
    return filter;
  }

  // "depth|value" per record of the named sequence.
  std::vector<std::string> Points(const std::string& AName) const {
    std::vector<std::string> points;
    const TGClass_Table* table = FObject->DATASEQ_FindTableByName(AName);
    // A sequence that does not exist gives an empty list, the same as one without records.
    // Comparing two Points() results therefore proves something only if one of them is known to
    // have points.
    if (table == nullptr) return points;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i)
      points.push_back(table->FindRecord(i)->GetValue(3) + "|" + table->FindRecord(i)->GetValue(4));
    return points;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Declared before FObject, so the object is destroyed first, while the definitions it was
  // created from still exist.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(DataSeqImportTest, ReductionKeepsTheExtremesOfEachWindow) {
  std::string text = "Depth Value\n";
  for (int i = 1; i <= 10; ++i) text += std::to_string(i) + ".0 " + std::to_string(9 + i) + "\n";
  WriteBytes("rising.txt", text);
  auto filter = Filter({{"qc", 1}}, "rising.txt");
  // The expected points fit windows of four lines for a reduction of 2: depths 1-4, 5-8 and the
  // rest, 9-10. Values rise by 1 a line, so the extremes of a window are its first and last line:
  // 10 and 13, 14 and 17, 18 and 19.
  filter->UsedReduction = 2;
  FObject->DATASEQ_Import(*filter);
  EXPECT_EQ(Points("qc"), (std::vector<std::string>{"1.000|10.0", "4.000|13.0", "5.000|14.0", "8.000|17.0",
                                                    "9.000|18.0", "10.000|19.0"}));
}

TEST_F(DataSeqImportTest, PlainColumnsGapsAndTexts) {
  WriteBytes("plain.dat", "1.0;5.5;1\n\n2.0;1.5E2;1\n2.0;1.5E2;1\n3.0\n4.0;7;inf\n");
  auto filter = Filter({{"qc", 1}, {"fs", 2}}, "plain.dat");
  FObject->DATASEQ_Import(*filter);
  // The repeated line is dropped, "3.0" closes both series with a gap, an "E" text is kept.
  EXPECT_EQ(Points("qc"), (std::vector<std::string>{"1.000|5.5", "2.000|1.5E2", "2.010|", "4.000|7.0"}));
  // The gap lies 0.01 below the last accepted depth, 2.000 + 0.01 = 2.010, and not at the depth
  // 3.0 of the short line. The "inf" at 4.0 meets a series that is already closed, so no second
  // gap follows.
  EXPECT_EQ(Points("fs"), (std::vector<std::string>{"1.000|1.00", "2.000|1.00", "2.010|"}));

  auto comma = Filter({{"cm", 2}}, "comma.txt");
  comma->SetDecimalDelimiter(",");
  WriteBytes("comma.txt", "1,5 2,25\n");
  FObject->DATASEQ_Import(*comma);
  // The depth is stored with a point whatever the delimiter, while the value keeps the comma of
  // the file.
  EXPECT_EQ(Points("cm"), (std::vector<std::string>{"1.500|2,25"}));

  // "inf" is no number: the series is closed instead.
  WriteBytes("list.csv", "depth,value\n1.5,2.25\n2.5,inf\n");
  auto csv = Filter({{"cs", 2}}, "list.csv");
  FObject->DATASEQ_Import(*csv);
  EXPECT_EQ(Points("cs"), (std::vector<std::string>{"1.500|2.25", "1.510|"}));
}

TEST_F(DataSeqImportTest, ExistingSequencesByMode) {
  WriteBytes("one.txt", "1 2 3\n");
  auto filter = Filter({{"qc", 0}, {"fs", 0}}, "one.txt");
  FObject->DATASEQ_Import(*filter);
  WriteBytes("two.txt", "5 6 7\n");
  filter->ImportFileName = PathOf("two.txt");
  try {
    FObject->DATASEQ_Import(*filter);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgDataSequencesExist);
    EXPECT_NE(error.Message().find("'qc,fs'"), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find("two.txt"), std::string::npos) << error.Message();
  }
  filter->ImportDataSeqMode = idsqm_KeepExisting;
  FObject->DATASEQ_Import(*filter);
  // Still the point from one.txt: neither the refused import nor the one that keeps existing
  // sequences has touched it.
  EXPECT_EQ(Points("qc"), (std::vector<std::string>{"1.000|2"}));
  filter->ImportDataSeqMode = idsqm_OverwriteExisting;
  FObject->DATASEQ_Import(*filter);
  // Overwriting replaces the whole sequence. The old point at 1.000 is gone, not merged with the
  // new one.
  EXPECT_EQ(Points("qc"), (std::vector<std::string>{"5.000|6"}));

  std::string current;
  ASSERT_TRUE(FObject->DATASEQ_IsRegistered("qc", current));
  // In this mode the target is found by ImportCurrentDesc, not by the series name: the filter says
  // "any", yet "qc" receives the points. A descriptor that is not registered throws.
  auto update = Filter({{"any", 0}}, "one.txt");
  update->ImportDataSeqMode = idsqm_UpdateCurrent;
  update->ImportCurrentDesc = current;
  FObject->DATASEQ_Import(*update);
  EXPECT_EQ(Points("qc"), (std::vector<std::string>{"1.000|2"}));
  update->ImportCurrentDesc = "SOND0099";
  EXPECT_THROW(FObject->DATASEQ_Import(*update), std::runtime_error);

  auto missing = Filter({{"xx", 0}}, "nosuch.txt");
  try {
    FObject->DATASEQ_Import(*missing);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgCannotOpenFile);
  }
}

// A line of the parameter-description data section: record, depth, time and the series.
std::string UniplotLine(int ARecord, double ADepth, const std::vector<std::string>& AValues) {
  char head[64];
  std::snprintf(head, sizeof head, "%5d%9.2f%10s", ARecord, ADepth, "0");
  std::string line = head;
  for (const std::string& value : AValues) {
    char column[16];
    std::snprintf(column, sizeof column, "%11s", value.c_str());
    line += column;
  }
  return line + "\n";
}

TEST_F(DataSeqImportTest, ParameterDescriptionFileInBlocks) {
  std::string text =
      "GEOVISUAL export\n\nTest Name: CPT1\nTABLE DESCRIPTION\nCOLUMN ID: id\nDEPTH: m\n"
      "qc: CONE RESISTANCE, MPa\nfs: SLEEVE, kPa\nu2: SLEEVE\nDATA TABLE\n  REC    DEPTH\n";
  text += UniplotLine(1, 1.0, {"1.5", "10", "3", "-"});
  text += UniplotLine(2, 2.0, {"2.5", "11", "4", "-"});
  text += "Test Name: CPT2\n";
  text += UniplotLine(3, 1.5, {"9.9", "99", "9", "-"});  // not beyond the last accepted depth
  text += UniplotLine(4, 3.0, {"3,5", "12", "5", "-"});
  WriteBytes("cpt.dat", text);
  auto filter = Filter({}, "cpt.dat");
  filter->SetIsUniPlot(true);
  FObject->DATASEQ_Import(*filter);

  // The second block starts with a gap 0.001 below the last depth, 2.000, where plain files use
  // 0.01. Record 3 at 1.50 is skipped since 2.00 was already accepted, and "3,5" is read as 3.5.
  EXPECT_EQ(Points("CONE RESISTANCE"),
            (std::vector<std::string>{"1.000|1.5000", "2.000|2.5000", "2.001|", "3.000|3.5000"}));
  // The two parameters named SLEEVE are told apart by a number. Four records each: two points, the
  // gap and one point of the second block.
  EXPECT_EQ(Points("SLEEVE (1)").size(), 4u);
  EXPECT_EQ(Points("SLEEVE (2)").size(), 4u);
  EXPECT_EQ(Points("TestName"), (std::vector<std::string>{"1.000|CPT1", "2.000|CPT1", "2.001|", "3.000|CPT2"}));
  std::string descriptor;
  ASSERT_TRUE(FObject->DATASEQ_IsRegistered("CONE RESISTANCE", descriptor));
  EXPECT_EQ(FObject->DATASEQ_ReturnSndRegRecord(descriptor)->GetValue(5), "MPa");
}

TEST_F(DataSeqImportTest, ParameterDescriptionErrors) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::uint16_t Expected;
  };
  std::string many = "UNIPLOT\nTABLE DESCRIPTION\n";
  // The bound is inclusive, which makes 129 parameters, P0 to P128. The text ends without a data
  // section, so the error has to come from reading the description.
  for (int i = 0; i <= 128; ++i) many += "p" + std::to_string(i) + ": P" + std::to_string(i) + "\n";
  const TCase cases[] = {
      {"no key word", "TABLE DESCRIPTION\nqc: CONE\nDATA TABLE\n" + UniplotLine(1, 1.0, {"1"}), kMsgKeyWordNotFound},
      {"too many series", many, kMsgTooManyParameters},
  };
  for (const TCase& c : cases) {
    WriteBytes("bad.dat", c.Text);
    auto filter = Filter({}, "bad.dat");
    filter->SetIsUniPlot(true);
    try {
      FObject->DATASEQ_Import(*filter);
      // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.Name;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.Expected) << c.Name;
      // The reader's context (1686) and the import's (2082) both name the file.
      ASSERT_GE(error.Errors().Count(), 3) << c.Name;
      EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
    }
  }
}

class ScreeningToolImportTest : public DataSeqImportTest {
 protected:
  // The main file's area (line 9) and time limits (line 14); ".PST" values at the times 5, 15,
  // 25 and 35; one ".AVD" and one ".FVD" line at depth 1.00 with twenty numbers.
  void WriteScreeningFiles(const std::string& AArea, const std::vector<double>& APst, double AAvd, double AFvd) {
    std::string main;
    // Lines count from 0 here, so the area stands on the tenth line and the time limits on the
    // fifteenth.
    for (int i = 0; i < 15; ++i)
      main += i == 9 ? AArea + ",area\n" : i == 14 ? std::string("10,20,30\n") : "line " + std::to_string(i) + "\n";
    WriteBytes("rost.txt", main);
    std::string pst;
    // The limits 10, 20 and 30 put the times 5, 15, 25 and 35 into four separate intervals, one
    // value in each. std::to_string writes six decimals, so values below 0.0000005 would reach the
    // file as zero.
    for (std::size_t i = 0; i < APst.size(); ++i) pst += std::to_string(5 + 10 * i) + " " + std::to_string(APst[i]) + "\n";
    WriteBytes("rost.PST", pst);
    WriteBytes("rost.AVD", "depth total\n1.00 " + std::to_string(AAvd) + "\n");
    std::string fvd = "header\n1.00";
    // With the depth as number 1, these twenty are numbers 2 to 21, which leaves four for the last
    // window, 18 on.
    for (int i = 0; i < 20; ++i) fvd += " " + std::to_string(AFvd);
    WriteBytes("rost.FVD", fvd + "\n");
  }

  // Names only the main file; the import finds ".PST", ".AVD" and ".FVD" beside it under the same
  // base name.
  std::unique_ptr<TGClass_DataSeqImportFilter> RostFilter(double ABaseLine) {
    auto filter = Filter({}, "rost.txt");
    filter->SetDescriptor("rostsond");
    filter->RostBaseLine = ABaseLine;
    return filter;
  }
};

TEST_F(ScreeningToolImportTest, SequencesFromTheFourFiles) {
  WriteScreeningFiles("10.1", {0.001, 0.001, 0.001, 0.002}, 0.5, 0.001);
  FObject->DATASEQ_Import(*RostFilter(0.2));
  EXPECT_EQ(Points("Total"), (std::vector<std::string>{"1.00|5.00000"}));
  // Windows 2-7, 8-12, 13-17 and 18 on, each sum over the total 0.005.
  EXPECT_EQ(Points("340 nm"), (std::vector<std::string>{"1.00|120.00000"}));
  EXPECT_EQ(Points("390 nm"), (std::vector<std::string>{"1.00|100.00000"}));
  EXPECT_EQ(Points("490 nm"), (std::vector<std::string>{"1.00|80.00000"}));
  // (440 + 490 - 390 - 340) / Total.
  EXPECT_EQ(Points("WV+ (0.2)"), (std::vector<std::string>{"1.00|-8.00000"}));
  EXPECT_EQ(Points("WV- (0.2)"), (std::vector<std::string>{"1.00|8.00000"}));

  EXPECT_TRUE(FObject->DATASEQ_CanChangeRostBasis());
  // The filter of the import no longer exists here, so the change works from the stored sequences.
  // It adds a pair named after the new basis and leaves the old pair in place, which is why
  // repeating the same basis fails.
  FObject->DATASEQ_ChangeRostBasis(0.5);
  EXPECT_EQ(Points("WV+ (0.5)"), Points("WV+ (0.2)"));
  EXPECT_EQ(Points("WV- (0.5)"), Points("WV- (0.2)"));
  try {
    FObject->DATASEQ_ChangeRostBasis(0.5);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 2081);
  }
  // The basis is compared with the stored "Total" of 5: 0.2 and 0.5 lie below it and leave WV
  // unchanged, 6 lies above it.
  FObject->DATASEQ_ChangeRostBasis(6);  // above the total: WV 0
  EXPECT_EQ(Points("WV+ (6.0)"), (std::vector<std::string>{"1.00|0.00000"}));
  EXPECT_EQ(Points("WV- (6.0)"), (std::vector<std::string>{"1.00|0.00000"}));
  // A second import meets the existing "Total".
  try {
    FObject->DATASEQ_Import(*RostFilter(0.5));
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 2081);
  }
}

TEST_F(ScreeningToolImportTest, TheStandardAreaMayDifferByATenth) {
  WriteScreeningFiles("10.11", {0.001, 0.001, 0.001, 0.002}, 0.5, 0.001);
  try {
    FObject->DATASEQ_Import(*RostFilter(0.5));
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgStandardAreaDiffers);
    EXPECT_NE(error.Message().find("rost.PST"), std::string::npos) << error.Message();
  }
  // The refused import has registered no "Total"; otherwise the next import would stop at the
  // existing name.
  EXPECT_FALSE(FObject->DATASEQ_IsRegistered("Total"));
  WriteScreeningFiles("9.9", {0.001, 0.001, 0.001, 0.002}, 0.5, 0.001);
  FObject->DATASEQ_Import(*RostFilter(0.5));
  EXPECT_TRUE(FObject->DATASEQ_IsRegistered("Total"));
}

TEST_F(ScreeningToolImportTest, ZeroSumsGiveGapsAndNoInfinity) {
  // An area of 0 passes here together with all-zero ".PST" values, so the area is not held against
  // a fixed 10.
  WriteScreeningFiles("0", {0, 0, 0, 0}, 0.5, 0);
  FObject->DATASEQ_Import(*RostFilter(0.5));
  EXPECT_EQ(Points("Total"), (std::vector<std::string>{"1.00|"}));
  EXPECT_EQ(Points("340 nm"), (std::vector<std::string>{"1.00|"}));
  // WV is 0 and not a gap even though "Total" has no value to divide by. A basis of 0 gives the
  // same result.
  EXPECT_EQ(Points("WV+ (0.5)"), (std::vector<std::string>{"1.00|0.00000"}));
  EXPECT_EQ(Points("WV- (0.5)"), (std::vector<std::string>{"1.00|0.00000"}));
  FObject->DATASEQ_ChangeRostBasis(0);
  EXPECT_EQ(Points("WV+ (0.0)"), (std::vector<std::string>{"1.00|0.00000"}));
}

TEST_F(ScreeningToolImportTest, ChangingTheBasisNeedsTheWavelengths) {
  // Nothing has been imported into this test's object, so the wavelength sequences are missing.
  // The error names "340 nm".
  EXPECT_FALSE(FObject->DATASEQ_CanChangeRostBasis());
  try {
    FObject->DATASEQ_ChangeRostBasis(0.5);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgDataSequenceMissing);
    EXPECT_NE(error.Message().find("340 nm"), std::string::npos);
  }
}

}  // namespace
}  // namespace varnik
