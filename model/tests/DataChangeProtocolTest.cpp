// Data-change protocol: the lists and counts per kind of change and their reset.
#include "model/tables/DataChangeProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

// Exercises a protocol that keeps, for each of five kinds of change, a semicolon-separated list of
// parameters and a count. Each test starts with a new protocol from the fixture, adds entries
// through AddParameter and reads them by kind, by named getter or by item ident. List and count
// are separate items, so the tests check both after adding, resetting, saving and loading.
class DataChangeProtocolTest : public ::testing::Test {
 protected:
  DataChangeProtocolTest() { RegisterCoreClassesOnce(&ProvideTableDescriptionClasses); }

  std::unique_ptr<TGClass_DataChangeProtocol> Protocol =
      TG_Varnik::CreateRoot<TGClass_DataChangeProtocol>();
};

constexpr dcpType kKinds[] = {dcpAdd, dcpChange, dcpIgnore, dcpDelete, dcpError};

TEST_F(DataChangeProtocolTest, KindsUseTheirOwnItems) {
  struct TCase {
    dcpType Kind;
    // The count stands at the ident after its list: dcpDelete has its list at 7 and its count at
    // 8.
    std::int32_t ListIdent;
  };
  const std::vector<TCase> cases = {
      {dcpAdd, 1}, {dcpChange, 3}, {dcpIgnore, 5}, {dcpDelete, 7}, {dcpError, 9}};
  for (const TCase& c : cases) {
    // Without the reset, entries of the kind before would fail the check that the other kinds are
    // empty.
    Protocol->Reset();
    Protocol->AddParameter(c.Kind, "Wasserstand");
    EXPECT_EQ(Protocol->GetPVString(c.ListIdent), "Wasserstand");
    EXPECT_EQ(Protocol->GetPVInt16(c.ListIdent + 1), 1);
    for (dcpType other : kKinds) {
      if (other == c.Kind) continue;
      EXPECT_EQ(Protocol->Parameters(other), "");
      EXPECT_EQ(Protocol->ParameterCount(other), 0);
    }
  }
}

TEST_F(DataChangeProtocolTest, AddingJoinsWithSemicolons) {
  Protocol->AddParameter(dcpChange, "PH");
  Protocol->AddParameter(dcpChange, "EC");
  EXPECT_EQ(Protocol->ParameterChange(), "PH;EC");
  EXPECT_EQ(Protocol->ParameterChangeCount(), 2);
  EXPECT_EQ(Protocol->ParameterAdd(), "");
  EXPECT_EQ(Protocol->ParameterAddCount(), 0);

  // An empty parameter still counts and adds its separator.
  Protocol->AddParameter(dcpChange, "");
  EXPECT_EQ(Protocol->ParameterChange(), "PH;EC;");
  EXPECT_EQ(Protocol->ParameterChangeCount(), 3);
  // On an empty list it leaves the list empty and counts 1; the next entry then starts the
  // list afresh.
  Protocol->AddParameter(dcpError, "");
  EXPECT_EQ(Protocol->ParameterError(), "");
  EXPECT_EQ(Protocol->ParameterErrorCount(), 1);
  // The list now shows one entry while the count is 2, so the count cannot be worked out from the
  // separators.
  Protocol->AddParameter(dcpError, "Sulfat Ü");
  EXPECT_EQ(Protocol->ParameterError(), "Sulfat Ü");
  EXPECT_EQ(Protocol->ParameterErrorCount(), 2);
}

TEST_F(DataChangeProtocolTest, ResetEmptiesEverything) {
  for (dcpType kind : kKinds) {
    Protocol->AddParameter(kind, "A");
    Protocol->AddParameter(kind, "B");
  }
  Protocol->Reset();
  for (dcpType kind : kKinds) {
    EXPECT_EQ(Protocol->Parameters(kind), "");
    EXPECT_EQ(Protocol->ParameterCount(kind), 0);
  }
  // Reset empties the values but keeps the items: five lists and five counts make 10.
  EXPECT_EQ(Protocol->Count(), 10);
}

TEST_F(DataChangeProtocolTest, CountStopsAtItsLargestValue) {
  // Setting the count directly leaves the list empty. "X" then raises 32766 to 32767, the largest
  // 16-bit signed value, and "Y" leaves it there while the list still grows to "X;Y".
  Protocol->SetPVInt16(TGClass_DataChangeProtocol::ParameterDeleteCountIdent, 32766);
  Protocol->AddParameter(dcpDelete, "X");
  EXPECT_EQ(Protocol->ParameterDeleteCount(), 32767);
  Protocol->AddParameter(dcpDelete, "Y");
  EXPECT_EQ(Protocol->ParameterDeleteCount(), 32767);
  EXPECT_EQ(Protocol->ParameterDelete(), "X;Y");
}

TEST_F(DataChangeProtocolTest, StreamAndJsonKeepTheItems) {
  Protocol->AddParameter(dcpAdd, "Tiefe");
  Protocol->AddParameter(dcpIgnore, "Bemerkung");
  Protocol->AddParameter(dcpIgnore, "Größe");
  auto loaded = StreamRoundTrip(*Protocol);
  EXPECT_EQ(loaded->ParameterAdd(), "Tiefe");
  EXPECT_EQ(loaded->ParameterIgnore(), "Bemerkung;Größe");
  EXPECT_EQ(loaded->ParameterIgnoreCount(), 2);

  // The JSON text is loaded into a new object, so the values can come from the text alone.
  auto fromJson = TG_Varnik::CreateRoot<TGClass_DataChangeProtocol>();
  fromJson->LoadFromClassJSONString(Protocol->SaveToClassJSONString());
  EXPECT_EQ(fromJson->ParameterIgnore(), "Bemerkung;Größe");
  EXPECT_EQ(fromJson->ParameterIgnoreCount(), 2);
  EXPECT_EQ(fromJson->ParameterAddCount(), 1);
}

}  // namespace
}  // namespace varnik
