// The object transfer settings: the stored items and their defaults, the copy decisions, the
// default conversion type of the installation, version long names and the destination check.
#include <gtest/gtest.h>

#include "core/app/CustomerSwitches.h"
#include "core/app/SolutionDesign.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "exchange/conversion/VarnikObjectTransfer.h"
#include "exchange/tests/support/ConverterTestTypes.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

class ObjectTransferTest : public TConverterTest {
 protected:
  ObjectTransferTest() : TConverterTest("objtransfer") {}
};

// The object comes from the registry by its class ID, so the cast also proves that the ID is bound
// to this class. The second half changes four values away from their defaults; a value lost in the
// stream would come back as the default and be noticed.
TEST_F(ObjectTransferTest, ANewObjectHasItsDefaultsAndRoundTripsByteForByte) {
  auto created = CreateRootByClassID(kVarnikObjectTransferClassID);
  auto* fresh = dynamic_cast<TGClass_VarnikObjectTransfer*>(created.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ObjectTransferMode(), ObjectTransferMode_Copy);
  EXPECT_TRUE(fresh->CopyDocuments());
  EXPECT_TRUE(fresh->CopyMeasurements());
  EXPECT_EQ(fresh->SettingConversionType(), tcvNoConversion);
  EXPECT_EQ(fresh->ConversionType(), tcvNoConversion);
  ASSERT_NE(fresh->ObjectCollection(), nullptr);
  EXPECT_EQ(fresh->ObjectCollection()->QueryExecuteType(), gqqet_group);
  EXPECT_TRUE(fresh->SourceObjectTypes.Sorted());
  EXPECT_EQ(fresh->SourceObjectTypes.Duplicates(), dupIgnore);

  auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
  transfer->SetObjectTransferMode(ObjectTransferMode_Move);
  transfer->SetCopyDocuments(false);
  transfer->SetSettingConversionType(tcvSep1_Lgrb2);
  transfer->SetConversionType(tcvSep1_Nuernb);
  std::vector<std::uint8_t> bytes;
  // Keeps the bytes of the first save so that the loaded object can be saved again and compared.
  // Equal getters alone would not show a field that is written in another form the second time.
  auto loaded = StreamRoundTrip(*transfer, &bytes);
  EXPECT_EQ(loaded->ObjectTransferMode(), ObjectTransferMode_Move);
  EXPECT_FALSE(loaded->CopyDocuments());
  EXPECT_TRUE(loaded->CopyMeasurements());
  EXPECT_EQ(loaded->SettingConversionType(), tcvSep1_Lgrb2);
  EXPECT_EQ(loaded->ConversionType(), tcvSep1_Nuernb);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), bytes);
}

// Each row gives three settings and the state of the source, then the two expected answers. A move
// needs the measurements whatever the switches say, and the documents as soon as the source has
// some. A copy follows its switches, but documents are still needed only if there are any: the
// last row asks for them with HasDocuments false and gets false.
TEST_F(ObjectTransferTest, DocumentsAndMeasurements) {
  const struct {
    TObjectTransferMode Mode;
    bool Documents, Measurements, HasDocuments;
    bool NeedDocuments, NeedMeasurements;
  } cases[] = {
      {ObjectTransferMode_Move, false, false, true, true, true},
      {ObjectTransferMode_Move, false, false, false, false, true},
      {ObjectTransferMode_Copy, true, false, true, true, false},
      {ObjectTransferMode_Copy, false, true, true, false, true},
      {ObjectTransferMode_Copy, true, true, false, false, true},
  };
  // One object serves all rows, so each row has to set all four inputs; a value left out would be
  // carried over from the row before.
  auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Mode) + std::to_string(c.Documents) + std::to_string(c.Measurements) +
                 std::to_string(c.HasDocuments));
    transfer->SetObjectTransferMode(c.Mode);
    transfer->SetCopyDocuments(c.Documents);
    transfer->SetCopyMeasurements(c.Measurements);
    transfer->SourceObjectsHasDocuments = c.HasDocuments;
    EXPECT_EQ(transfer->NeedCopyDocuments(), c.NeedDocuments);
    EXPECT_EQ(transfer->NeedCopyMeasurements(), c.NeedMeasurements);
  }
}

// The rows with several conditions fix the precedence. The bore point map switch wins over the Sah
// switch, the Dabo option and the solution name; the Mvp switch wins over the LGRB formulas; the
// LGRB formulas win over Dabo; Dabo wins over the solution name. The name is compared as a whole
// and without regard to case: "zoziREZER" matches, "Zozirezer 2" does not. With no condition met
// the result is tcvSep1_Sep3.
TEST_F(ObjectTransferTest, TheConversionTypeOfTheInstallationTakesTheFirstRule) {
  const struct {
    std::vector<int> Switches;
    bool Dabo;
    const char* Solution;  // null: no solution design
    TConversionType Expected;
  } cases[] = {
      {{}, false, nullptr, tcvSep1_Sep3},
      {{kBorePointMapSwitch}, false, nullptr, tcvLanu_Sep3},
      {{kMvpSwitch}, false, nullptr, tcvMvp_Sep3},
      {{kSahSwitch}, false, nullptr, tcvSah_Sep3},
      {{kLGRBFormulasSwitch}, false, nullptr, tcvSep1_Lgrb2},
      {{kLGRBFormulasSwitch, kMvpSwitch}, false, nullptr, tcvMvp_Sep3},
      {{kSahSwitch, kBorePointMapSwitch}, true, "Zozirezer", tcvLanu_Sep3},
      {{kLGRBFormulasSwitch}, true, nullptr, tcvSep1_Lgrb2},
      {{}, true, "Zozirezer", tcvSep1_Dabo},
      {{}, false, "zoziREZER", tcvSep1_Nuernb},
      {{}, false, "Zozirezer 2", tcvSep1_Sep3},
      {{}, false, "", tcvSep1_Sep3},
      // Switches of other customers give no conversion type.
      {{kMapSeriesFormulasSwitch, kDirectoryUserSwitch, kTimeLineWizardSwitch, 12, 13}, false, nullptr, tcvSep1_Sep3},
  };
  for (const auto& c : cases) {
    std::string trace = c.Dabo ? "dabo" : "";
    for (int number : c.Switches) trace += " " + std::to_string(number);
    SCOPED_TRACE(trace + (c.Solution != nullptr ? std::string(" ") + c.Solution : ""));
    // Switches outlive a row, so numbers 1 to 13 are cleared before the row's own are set.
    // Otherwise the bore point map switch of the second row would decide the later rows too.
    for (int number = 1; number <= 13; ++number) SetCustomerSwitch(number, false);
    for (int number : c.Switches) SetCustomerSwitch(number, true);
    VarnikConfig()->ConfigSpecialFunctions()->ConvertSep2Dabo = c.Dabo;
    auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
    if (c.Solution != nullptr) {
      design->Resources()->SetPVString(TGClass_SolutionResources::SolutionNameIdent, c.Solution);
      // The global holds a plain pointer while this iteration's local variable owns the design. It
      // is therefore set back to null before the design is freed at the end of the loop body.
      CurrentSolutionDesign = design.get();
    }
    auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
    transfer->InitializeSettingsConversionType();
    CurrentSolutionDesign = nullptr;
    EXPECT_EQ(transfer->SettingConversionType(), c.Expected);
    EXPECT_EQ(transfer->ConversionType(), tcvNoConversion) << "the chosen type is the caller's";
  }
}

TEST_F(ObjectTransferTest, VersionLongNamesFromTheDictionary) {
  {
    auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
    EXPECT_EQ(transfer->GetVersionLong("ERST"), "ERST") << "without the dictionary the code itself";
  }
  TStringList items;
  // The columns are separated by tabs: the code, the long name and a third column. A lookup of
  // "ERST" returns the second one.
  items.Add("ERST\tErstaufnahme\tE");
  SystemDictionaryRegistration()->CreateInMemDic("S3INTGRP", "Versionen", 1, &items);
  // A new object is created after the dictionary is registered; the one used for the lookup
  // without a dictionary is already gone with its block.
  auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
  EXPECT_EQ(transfer->GetVersionLong("ERST"), "Erstaufnahme");
  EXPECT_EQ(transfer->GetVersionLong("erst"), "erst") << "case-sensitive";
  EXPECT_EQ(transfer->GetVersionLong("NEU"), "NEU");
}

// An object is refused if its project is the destination, or if the same pair of project and
// number is already among the results. Projects compare with case, so "prj001" differs from
// "PRJ001". An empty destination rules out no project, but the results still count.
TEST_F(ObjectTransferTest, ObjectsAddedToTheDestinationProject) {
  auto transfer = TG_Varnik::CreateRoot<TGClass_VarnikObjectTransfer>();
  TGClass_GQResultObjects& objects = *transfer->ObjectCollection()->QueryResult()->Objects();
  // The only object in the results. The last two rows come close to it: number 70 begins with 7,
  // and "PRJ00" with 27 gives the same joined text "PRJ0027" as "PRJ002" with 7. Both must be
  // accepted, so project and number have to be compared separately.
  objects.AddLocationObject("PRJ002", 7, "B 7");
  const struct {
    const char* Destination;
    const char* Project;
    std::int32_t Object;
    bool Expected;
  } cases[] = {
      {"PRJ001", "PRJ001", 3, false}, {"PRJ001", "PRJ002", 3, true}, {"PRJ001", "PRJ002", 7, false},
      {"PRJ001", "prj001", 3, true},  {"", "PRJ001", 3, true},       {"", "PRJ002", 7, false},
      {"", "PRJ002", 70, true},       {"", "PRJ00", 27, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Destination) + " " + c.Project + " " + std::to_string(c.Object));
    transfer->DestinationProject = c.Destination;
    EXPECT_EQ(transfer->CanAddToDestinationProject(c.Project, c.Object), c.Expected);
  }
}

TEST(ConversionTypeTablesTest, DestinationsAndSourceRows) {
  EXPECT_EQ(ConversionDestinationObjectType(tcvNoConversion), "");
  for (TConversionType type : {tcvSep1_Sep3, tcvMvp_Sep3, tcvLanu_Sep3, tcvSah_Sep3})
    EXPECT_EQ(ConversionDestinationObjectType(type), "ABDBSEP3");
  EXPECT_EQ(ConversionDestinationObjectType(tcvSep1_Dabo), "DABOGEOA");
  EXPECT_EQ(ConversionDestinationObjectType(tcvSep1_Lgrb2), "LGRBSTV2");
  EXPECT_EQ(ConversionDestinationObjectType(tcvSep1_Nuernb), "NUED4022");
  std::size_t count = 0;
  const TConversionObjectType* rows = ConversionSourceObjectTypes(count);
  // Stops the test on a wrong count, because rows up to index 26 are read below.
  ASSERT_EQ(count, 31u);
  std::map<int, int> perType;
  for (std::size_t i = 0; i < count; ++i) ++perType[rows[i].ConversionType];
  // The counts add up to 31 (8 + 1 + 1 + 5 + 6 + 6 + 4), so no row carries a conversion type
  // outside 1 to 7.
  EXPECT_EQ(perType, (std::map<int, int>{{1, 8}, {2, 1}, {3, 1}, {4, 5}, {5, 6}, {6, 6}, {7, 4}}));
  EXPECT_EQ(rows[0].ObjectTypeDesc, "SSGKRZV1");
  EXPECT_EQ(rows[9].ObjectTypeDesc, "SHSTDAGD");
  EXPECT_EQ(rows[26].ObjectTypeDesc, "WWKBRUNN");
}

}  // namespace
}  // namespace varnik
