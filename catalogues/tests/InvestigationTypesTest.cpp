// Investigation types and the dynamic measurement data: descriptor searches, registration types,
// names from older definitions, relation clean-up, ">DYM:" field names and graphic macros.
#include "catalogues/measurements/InvestigationTypes.h"

#include <gtest/gtest.h>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "database/DatabaseClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"

namespace varnik {
namespace {

// Both fixtures of this file hand this one provider to RegisterCoreClassesOnce, so the registered
// classes are the same whichever fixture is built first. A class used by a new test has to be
// provided here before CreateRoot or AddClassToCollection can be asked for it.
void ProvideInvestigationTestClasses() {
  ProvideTableClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

std::vector<std::string> ListOf(const TGClass_StringList& list) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < list.Count(); ++i) lines.push_back(list.GetString(i));
  return lines;
}

class InvestigationTypesTest : public ::testing::Test {
 protected:
  // Registration comes before CreateRoot. GoogleTest builds a new fixture for each test, so every
  // test starts with an empty description of its own.
  InvestigationTypesTest() {
    RegisterCoreClassesOnce(&ProvideInvestigationTestClasses);
    description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  }

  // The registration type goes in through SetOptions as a plain number, and the data types are
  // appended in the given order without a look-up in the description. That lets tests list data
  // types the description does not know.
  TGClass_MeasurementInvType* AddInvType(std::string_view descriptor, TMesPointRegType regType,
                                         std::initializer_list<const char*> dataTypes) {
    TGClass_MeasurementInvType* invType = description->GetInvTypes()->AddInvType(descriptor);
    invType->SetOptions(regType);
    for (const char* dataType : dataTypes) invType->GetDataTypes()->AddString(dataType);
    return invType;
  }

  std::unique_ptr<TGClass_MeasurementDescription> description;
};

// FindInvType ignores case, the comparison of data types does not: "prb" with "SOI" is listed,
// "Prb" with "was" is found but not listed. An empty data type and an unknown investigation type
// both answer false instead of raising an error.
TEST_F(InvestigationTypesTest, DescriptorsIgnoreCaseAndDataTypeListsDoNot) {
  AddInvType("PRB", mprt_PrbReg, {"WAS", "SOI"});
  const TGClass_MeasurementInvTypes& invTypes = *description->GetInvTypes();
  const struct {
    const char* InvType;
    const char* DataType;
    bool Found, Listed;
  } cases[] = {
      {"PRB", "WAS", true, true},  {"prb", "SOI", true, true},   {"Prb", "was", true, false},
      {"PRB", "", true, false},    {"BOH", "WAS", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.InvType) + " " + c.DataType);
    EXPECT_EQ(invTypes.FindInvType(c.InvType) != nullptr, c.Found);
    EXPECT_EQ(invTypes.InvTypeHasDataType(c.InvType, c.DataType), c.Listed);
  }
  EXPECT_TRUE(invTypes.HasDataType("SOI"));
  EXPECT_FALSE(invTypes.HasDataType("soi"));
}

// The options 1, 2 and 3 map to registration types with the table types 1, 8 and 9. The other
// numbers tried, 0, 4 and 256, read as mprt_Unknown with table type 0, so callers must expect a 0
// for values outside the known range.
TEST_F(InvestigationTypesTest, RegistrationTypesAndTheirTables) {
  const struct {
    std::uint32_t Options;
    TMesPointRegType RegType;
    std::int32_t TableType;
  } cases[] = {{0, mprt_Unknown, 0},  {1, mprt_LocReg, 1},   {2, mprt_FilReg, 8},
               {3, mprt_PrbReg, 9},   {4, mprt_Unknown, 0},  {256, mprt_Unknown, 0}};
  TGClass_MeasurementInvType* invType = AddInvType("LOC", mprt_Unknown, {"WAS"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    invType->SetOptions(c.Options);
    EXPECT_EQ(invType->GetRegTyp(), c.RegType);
    EXPECT_EQ(description->GetInvTypes()->GetRegTabType("loc"), c.TableType);
  }
  EXPECT_EQ(description->GetInvTypes()->GetRegType("XXX"), mprt_Unknown);

  // The data-type list is handed out only for a matching (or unknown) registration type.
  invType->SetOptions(mprt_LocReg);
  // The "stale" entry tells a cleared list from an untouched one: LOC is mprt_LocReg, the call
  // asks for mprt_PrbReg, and the caller must get an empty list back, not the old content.
  TStringList list{"stale"};
  description->GetInvTypes()->API_GetDataTypesForInvType("LOC", list, mprt_PrbReg);
  EXPECT_TRUE(list.Empty());
  description->GetInvTypes()->API_GetDataTypesForInvType("loc", list, mprt_Unknown);
  EXPECT_EQ(list, (TStringList{"WAS"}));
}

TEST_F(InvestigationTypesTest, PlainNameOfOlderDefinitionsBecomesTheAutomaticName) {
  TGClass_MeasurementInvType* written = AddInvType("BOH", mprt_LocReg, {});
  // Sets the plain name by its identifier, past the localized strings. The assertion below
  // confirms that those are still empty; otherwise the loaded string could come from the stream
  // and not from the conversion on loading.
  written->SetPVString(TGClass_MeasurementInvType::PlainDisplayNameIdent, "Bohrung");
  ASSERT_EQ(written->GetDisplayName_LocalizeStrings()->Count(), 0);
  TVarnikStream stream;
  description->GetInvTypes()->SaveVarnikClassToStream(stream);

  // Writing leaves the stream at its end, so it has to be rewound before loading.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementInvTypes>();
  loaded->LoadVarnikClassFromStream(stream);
  const TGClass_MeasurementInvType* invType = loaded->FindInvType("BOH");
  ASSERT_NE(invType, nullptr);
  EXPECT_EQ(invType->GetDisplayName_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(invType->GetDisplayName_LocalizeStrings()->GetUIString(gstr_automatic), "Bohrung");
  EXPECT_EQ(invType->GetDisplayNameCLDefault(), "Bohrung");
  EXPECT_EQ(loaded->GetInvTypeName("boh"), "Bohrung");
}

// Of "XXX", "WSU", "was" and "WAS" only "WSU" and "WAS" survive, in their old order. LOC loses
// both of its entries and is then removed as a whole, so the count falls from 2 to 1.
TEST_F(InvestigationTypesTest, CheckRelationsDropsUnknownDataTypesAndEmptiedTypes) {
  TGClass_MeasurementDataType* water = description->GetDataTypes()->AddDataType("WAS");
  // "WSU" is placed in a group below "WAS" and not in the description's own list, so a look-up
  // that stopped at the top level would drop it.
  water->MeasurementDataTypeGroups()->AddGroup("subs")->MeasurementDataTypes()->AddDataType("WSU");
  AddInvType("PRB", mprt_PrbReg, {"XXX", "WSU", "was", "WAS"});
  AddInvType("LOC", mprt_LocReg, {"YYY", "ZZZ"});

  // A collection without an owning description keeps every entry.
  auto standalone = TG_Varnik::CreateRoot<TGClass_MeasurementInvTypes>();
  standalone->AssignClass(description->GetInvTypes());
  standalone->CheckRelations();
  EXPECT_EQ(standalone->Count(), 2);

  description->GetInvTypes()->CheckRelations();
  ASSERT_EQ(description->GetInvTypes()->Count(), 1);
  // Sub data types count as known; the look-up of a data type is exact.
  EXPECT_EQ(ListOf(*description->GetInvTypes()->FindInvType("PRB")->GetDataTypes()),
            (std::vector<std::string>{"WSU", "WAS"}));

  // The only item listing only unknown data types: the collection ends up empty.
  auto lonely = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  lonely->GetInvTypes()->AddInvType("LOC")->GetDataTypes()->AddString("XXX");
  lonely->GetInvTypes()->CheckRelations();
  EXPECT_EQ(lonely->GetInvTypes()->Count(), 0);
}

// The source's PRB meets the existing "prb" and adds nothing, since "WAS" is listed there already.
// LOC is missing, so it is copied with its registration type, and its list is reduced to the data
// types this description knows.
TEST_F(InvestigationTypesTest, UpdateCopiesMissingTypesAndListsTheDataTypeOnce) {
  description->GetDataTypes()->AddDataType("WAS");
  // Compared with exact case, "prb" and "PRB" would count as two types, and the count below would
  // be 3.
  AddInvType("prb", mprt_PrbReg, {"WAS"});
  auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  source->GetInvTypes()->AddInvType("PRB")->GetDataTypes()->AddString("WAS");
  TGClass_MeasurementInvType* loc = source->GetInvTypes()->AddInvType("LOC");
  loc->SetOptions(mprt_LocReg);
  loc->GetDataTypes()->AddString("GONE");
  loc->GetDataTypes()->AddString("WAS");
  source->GetInvTypes()->AddInvType("FIL")->GetDataTypes()->AddString("OTHER");

  description->GetInvTypes()->UpdateInvTypes("WAS", *source->GetInvTypes(), nullptr);
  ASSERT_EQ(description->GetInvTypes()->Count(), 2);  // FIL does not list the data type
  EXPECT_EQ(ListOf(*description->GetInvTypes()->FindInvType("PRB")->GetDataTypes()),
            (std::vector<std::string>{"WAS"}));
  const TGClass_MeasurementInvType* copied = description->GetInvTypes()->FindInvType("LOC");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetRegTyp(), mprt_LocReg);
  EXPECT_EQ(ListOf(*copied->GetDataTypes()), (std::vector<std::string>{"WAS"}));  // "GONE" is unknown here
}

// ---- Dynamic measurement data ----

class DynamicMeasurementDataTest : public ::testing::Test {
 protected:
  DynamicMeasurementDataTest() {
    RegisterCoreClassesOnce(&ProvideInvestigationTestClasses);
    data = TG_Varnik::CreateRoot<TGClass_DynamicMeasurementData>();
  }

  // The static_cast holds because the collection is asked for exactly TGClass_Table. The new table
  // belongs to the collection in data, so the returned pointer is good only as long as the
  // fixture's data lives.
  TGClass_Table* AddTable(std::string_view structureDescriptor, std::initializer_list<const char*> fields) {
    auto* table = static_cast<TGClass_Table*>(data->GetDynTables()->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
    table->GetTableStructure()->GetDescription()->SetTab_Desc(structureDescriptor);
    for (const char* field : fields) table->GetTableStructure()->GetFieldDefs()->AddDoubleFieldDef(field, field);
    return table;
  }

  static std::vector<std::string> FieldNames(const TGClass_Table& table) {
    std::vector<std::string> names;
    const TGClass_FieldDefs* fields = table.GetTableStructure()->GetFieldDefs();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) names.push_back(fields->FieldDef(i)->Field_Name());
    return names;
  }

  std::unique_ptr<TGClass_DynamicMeasurementData> data;
};

// PrepareDynFieldNames puts ">DYM:", the structure's descriptor and a "." before each field name.
// ResetDynFieldNames is its inverse only for a descriptor without a dot: ">DYM:RES.V2.D50" comes
// back as "V2.D50".
TEST_F(DynamicMeasurementDataTest, DynamicFieldNamesAndBack) {
  const struct {
    const char* Structure;
    std::vector<std::string> Prepared, Reset;
  } cases[] = {
      {"RES", {">DYM:RES.D50", ">DYM:RES.D60"}, {"D50", "D60"}},
      // The name is cut after its first ".", which a dotted descriptor holds already.
      {"RES.V2", {">DYM:RES.V2.D50", ">DYM:RES.V2.D60"}, {"V2.D50", "V2.D60"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Structure);
    TGClass_Table* table = AddTable(c.Structure, {"D50", "D60"});
    TGClass_DynamicMeasurementData::PrepareDynFieldNames(*table);
    EXPECT_EQ(FieldNames(*table), c.Prepared);
    TGClass_DynamicMeasurementData::ResetDynFieldNames(*table);
    EXPECT_EQ(FieldNames(*table), c.Reset);
  }
}

// A name's part before the "." selects the table by its descriptor. Each name has to find one: a
// single missing table gives nullptr, whether it stands first or last, and otherwise the last name
// decides.
TEST_F(DynamicMeasurementDataTest, GraphicMacroFindsItsResultTable) {
  TGClass_Table* sieve = AddTable("SIEVE", {"D50", "D60"});
  TGClass_Table* proctor = AddTable("PROCTOR", {"W"});
  const struct {
    const char* Macro;
    TGClass_Table* Expected;
  } cases[] = {
      {"$>DYM:SIEVE.D50$ / $>DYM:SIEVE.D60$", sieve},
      {"$>dym:proctor.W$", proctor},             // the prefix and the table ignore case
      {"$PROCTOR.W$", proctor},                  // a name without the prefix is taken whole
      {"$>DYM:SIEVE.D50$ $>DYM:PROCTOR.W$", proctor},  // the last name's table
      {"$>DYM:SIEVE.D50$ $>DYM:MISSING.X$", nullptr},
      {"$>DYM:MISSING.X$ $>DYM:SIEVE.D50$", nullptr},
      {"$>DYM:SIEVE$", nullptr},                 // no "." names no table
      {"no macro at all", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(data->FindGraphicMacroTable(c.Macro), c.Expected) << c.Macro;
}

TEST_F(DynamicMeasurementDataTest, ResultTablesTravelAsTheirOwnFileKind) {
  AddTable("SIEVE", {"D50"});
  TVarnikStream stream;
  data->SaveVarnikClassToStream(stream);
  const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  const std::string identifier = "Varnik-DynamicMeasurementData";
  const std::size_t at = bytes.find(identifier);
  ASSERT_NE(at, std::string::npos);
  // The literal holds a zero byte; without the length 2, the string would end after the first byte
  // and the comparison would fail.
  EXPECT_EQ(bytes.substr(at + identifier.size(), 2), std::string("\x01\x00", 2));  // version 1.0

  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DynamicMeasurementData>();
  loaded->LoadVarnikClassFromStream(stream);
  TGClass_Table* table = loaded->GetDynTables()->FindTableByDescriptor("SIEVE");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(FieldNames(*table), std::vector<std::string>{"D50"});
}

}  // namespace
}  // namespace varnik
