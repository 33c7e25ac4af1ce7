// Field definitions as rows of the field-definition tables, and the comparisons with the system's
// definition when a database is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "sql/CommandSets.h"

namespace varnik {
namespace {

// Writes field definitions into data-file rows, reads them back, and compares pairs of definitions
// to see whether values fit and whether a database column can or must change. The fixture supplies
// registered classes, English messages and a small builder, so the tests share no definition. Row
// tests set columns by index and check what the reader cuts, trims or refuses. In the comparison
// tests the left definition is the target or the database column, the right one the source or the
// system definition.
class FieldRowsTest : public ::testing::Test {
 protected:
  FieldRowsTest() { RegisterCoreClassesOnce(&ProvideFieldClasses); }

  // Name and long name are the same in each result, so two of these differ only in type, length
  // and decimals. The format is left to the caller: SetField_Fmt() then derives "20.4" from length
  // 20 and 4 decimals.
  static std::unique_ptr<TGClass_FieldDef> Def(std::string_view type, std::uint8_t len, std::uint8_t dec) {
    auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    def->SetField_Name("VALUE");
    def->SetField_Long("Value");
    def->SetField_Type(type);
    def->SetField_Len(len);
    def->SetField_Dec(dec);
    return def;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(FieldRowsTest, RowsCarryTheColumnsInOrder) {
  auto def = Def("N", 20, 4);
  def->SetField_Cnt(3);
  def->SetField_Opt(4096);
  def->SetField_Dic("DIC");
  def->SetField_Unit("mg/l");
  def->SetField_Fmt();
  def->SetParam_ID(7);
  def->SetField_Lab("LAB1");
  def->SetField_Prp("A=1");

  sql::TVDO_DF_DataRecord objectRow;
  // Old text in a column past the expected ones shows that filling the row also clears what an
  // earlier use left there.
  objectRow.SetStringValue(15, "stale");
  def->GetDFRecordLocStrs("LOCHEAD", objectRow);
  // Column 5 holds 4 although the count was set to 3; the measurement row below carries the 3
  // itself.
  const std::vector<std::string> objectColumns{"LOCHEAD", "VALUE", "N", "20", "4", "4", "4096", "Value",
                                               "DIC", "", "mg/l", "20.4", ""};
  for (std::size_t i = 0; i < objectColumns.size(); ++i)
    EXPECT_EQ(objectRow.GetStringValue(static_cast<std::int32_t>(i)), objectColumns[i]) << i;
  EXPECT_EQ(objectRow.GetStringValue(15), "");

  sql::TVDO_DF_DataRecord measurementRow;
  def->GetDFRecord("MES", measurementRow);
  // The key is the prefix followed by the parameter ID padded to five digits: 7 gives 00007.
  EXPECT_EQ(measurementRow.GetStringValue(0), "MES00007");
  EXPECT_EQ(measurementRow.GetStringValue(5), "3");
  EXPECT_EQ(measurementRow.GetStringValue(15), "LAB1");
  EXPECT_EQ(measurementRow.GetStringValue(17), "A=1");

  auto read = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  read->SetFromDFRecord(measurementRow);
  EXPECT_EQ(read->Field_Cnt(), 3);
  EXPECT_EQ(read->Field_Opt(), 4096u);
  EXPECT_EQ(read->Field_Fmt(), "20.4");
  EXPECT_EQ(read->Field_Lab(), "LAB1");
}

TEST_F(FieldRowsTest, ReadingARowCutsNamesAndChecksTheDefinition) {
  sql::TVDO_DF_DataRecord row;
  // The texts are longer than their fields: the name is cut to 10 characters, the type to 1, the
  // dictionary to 8 and the group to 3, while the unit loses its blanks. Column 11 stays empty, so
  // the format "10.2" comes from length and decimals.
  for (auto [column, text] : std::vector<std::pair<int, const char*>>{
           {1, "ABCDEFGHIJKL"}, {2, "NUMBER"}, {3, "10"}, {4, "2"}, {7, "Long"},
           {8, "DICTIONARY"}, {9, "GROUP"}, {10, " m "}}) row.SetStringValue(column, text);
  auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  def->SetFromDFRecord(row);
  EXPECT_EQ(def->Field_Name(), "ABCDEFGHIJ");
  EXPECT_EQ(def->Field_Type(), "N");
  EXPECT_EQ(def->Field_Dic(), "DICTIONA");
  EXPECT_EQ(def->Field_Grp(), "GRO");
  EXPECT_EQ(def->Field_Unit(), "m");
  EXPECT_EQ(def->Field_Fmt(), "10.2");

  row.SetStringValue(2, "C");
  // One more than the longest text field, which is 254.
  row.SetStringValue(3, "255");
  row.SetStringValue(4, "0");
  try {
    def->SetFromDFRecord(row);
    FAIL() << "a text of length 255 must be refused";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 1899);
    ASSERT_EQ(error.Errors().Count(), 2);
    EXPECT_EQ(error.Errors()[1], "The structure definition is incorrect.");
  }
  // The exception does not bring back the former length of 10, so a caller that catches it holds a
  // changed definition.
  EXPECT_EQ(def->Field_Len(), 255);  // read before the check
}

TEST_F(FieldRowsTest, WhetherValuesFitAndColumnsCanChange) {
  struct Case {
    const char* TargetType;
    std::uint8_t TargetLen, TargetDec;
    const char* SourceType;
    std::uint8_t SourceLen, SourceDec;
    bool CanAssign;
  };
  // A source one digit longer than an integer target still passes (5 into 4), 8 into 4 does not.
  // Decimals that the target lacks also refuse the assignment.
  for (const Case& c : std::vector<Case>{{"N", 4, 0, "N", 8, 0, false},
                                         {"N", 4, 0, "N", 5, 0, true},
                                         {"N", 10, 0, "N", 10, 2, false},
                                         {"C", 20, 0, "C", 30, 0, false},
                                         {"C", 30, 0, "C", 20, 0, true},
                                         {"D", 10, 0, "S", 20, 10, false}}) {
    EXPECT_EQ(Def(c.TargetType, c.TargetLen, c.TargetDec)->CanAssignData(*Def(c.SourceType, c.SourceLen, c.SourceDec)),
              c.CanAssign)
        << c.TargetType << int(c.TargetLen) << " <- " << c.SourceType << int(c.SourceLen);
  }

  struct Update {
    const char* DbType;
    std::uint8_t DbLen, DbDec;
    const char* SysType;
    std::uint8_t SysLen, SysDec;
    bool CanUpdate, NeedsUpdate;
  };
  // The two answers are independent: shortening C50 to C40 is needed but impossible. Going from 4
  // to 2 decimals at the same length counts as no difference at all.
  for (const Update& u : std::vector<Update>{{"C", 50, 0, "C", 80, 0, true, true},
                                             {"C", 50, 0, "C", 40, 0, false, true},
                                             {"N", 10, 0, "N", 20, 4, true, true},
                                             {"D", 10, 0, "S", 20, 10, true, true},
                                             {"N", 20, 4, "C", 5, 0, true, true},
                                             {"N", 20, 4, "N", 20, 2, false, false},
                                             {"C", 50, 0, "M", 0, 0, true, true}}) {
    auto db = Def(u.DbType, u.DbLen, u.DbDec);
    auto sys = Def(u.SysType, u.SysLen, u.SysDec);
    EXPECT_EQ(db->DB_CanUpdateField(*sys), u.CanUpdate) << u.DbType << int(u.DbLen) << " -> " << u.SysType;
    EXPECT_EQ(db->DB_FieldNeedsUpdate(*sys), u.NeedsUpdate) << u.DbType << int(u.DbLen) << " -> " << u.SysType;
  }
}

TEST_F(FieldRowsTest, DifferencesFromTheSystemDefinition) {
  auto db = Def("N", 20, 4);
  auto sys = Def("N", 20, 4);
  EXPECT_FALSE(db->DB_FieldNeedsStructureUpdate(*sys));
  EXPECT_FALSE(db->MES_DiffSysConfig(*sys));
  sys->SetField_Lab("LAB");  // laboratory defaults count only for the laboratory solution
  EXPECT_FALSE(db->MES_DiffSysConfig(*sys));
  // The differences in sys add up from here on, so the laboratory check has to come before the
  // group is set.
  sys->SetField_Grp("G");
  EXPECT_TRUE(db->DB_FieldNeedsStructureUpdate(*sys));
  sys->SetMesParamNegativeAllowed(true);
  EXPECT_TRUE(db->MES_DiffSysConfig(*sys));

  auto date = Def("D", 10, 0);
  // The conversion replaces the long name "Value" as well as the type and length.
  date->MES_SMPDateToTimeStamp();
  EXPECT_EQ(date->FieldTypeType(), varnft_TimeStamp);
  EXPECT_EQ(date->Field_Len(), 20);
  EXPECT_EQ(date->Field_Long(), "Timestamp");
}

}  // namespace
}  // namespace varnik
