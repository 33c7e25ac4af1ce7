// Measurement data types in a test database on every engine: a small-model (SDM) and a
// large-model (LDM) type with value extensions, their tables made, and writers of raw registry
// and value rows, so that loads can be checked against rows no writer of ours produced.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/tests/support/DataTypeTestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "sql/BoundSql.h"
#include "sql/CommandLog.h"

namespace varnik {

// Parameters of both test types: name, field type ("N", "C", "D"), parameter ID.
struct TTestParameter {
  std::string_view Name;
  std::string_view Type;
  std::uint32_t ParamID;
};
inline constexpr TTestParameter kTestParameters[] = {
    {"PH", "N", 1}, {"TEMP", "N", 2}, {"NOTE", "C", 3}, {"SAMPLED", "D", 42}};

// Registry statements ("MES_MESREG") the body makes, counted in the command log: each command is
// logged as "QUERY:", then its text.
inline std::int32_t MesRegistryReads(const std::function<void()>& body) {
  StartVDOLogging();
  body();
  std::int32_t reads = 0;
  const std::vector<std::string> lines = ActiveVDOLogger()->LogFile().Lines();
  for (std::size_t i = 0; i + 2 < lines.size(); ++i)
    if (lines[i].ends_with("QUERY:") && lines[i + 2].find("MES_MESREG") != std::string::npos) ++reads;
  StopVDOLogging("");
  return reads;
}

// "MSD" keeps its values in MSDTAB01 (extensions in MSDTAB02); "MLD" in MLDVAL01, MLDTXT01 and
// MLDDAT01. Both carry the extended extension columns (MESLABORAT, ...).
inline constexpr std::string_view kSDMType = "MSD";
inline constexpr std::string_view kLDMType = "MLD";

struct TLoadedDataTypeClassesProvided {
  TLoadedDataTypeClassesProvided() {
    static const bool provided = [] {
      ProvideLoadedDataTypeClasses();
      return true;
    }();
    (void)provided;
  }
};

class TMeasurementDatabaseTest : private TDataTypeClassesProvided,
                                 private TLoadedDataTypeClassesProvided,
                                 public TModelDatabaseTest {
 protected:
  explicit TMeasurementDatabaseTest(std::string_view prefix) : TModelDatabaseTest(prefix) {}

  // The test type: PH and TEMP numeric, NOTE text, SAMPLED a date, in group G01.
  static std::unique_ptr<TGClass_MeasurementDataType> TestDataType(std::string_view descriptor, bool large) {
    auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    dataType->SetDescriptor(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Probe");
    for (const TTestParameter& p : kTestParameters) {
      TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", p.Name);
      def->SetField_Name(p.Name);
      def->SetField_Type(p.Type);
      def->SetField_Len(p.Type == "N" ? 20 : p.Type == "C" ? 40 : 10);
      def->SetField_Dec(p.Type == "N" ? 4 : 0);
      def->SetField_Grp("G01");
      def->SetParam_ID(p.ParamID);
    }
    dataType->SetOption(TGClass_MeasurementDataType::optExtendedParameters, true);
    if (large) dataType->TABLE_SetLDM();
    return dataType;
  }

  // A numeric parameter (20,4) of group G01.
  static TGClass_FieldDef* AddNumericParameter(TGClass_MeasurementDataType& dataType, std::string_view name,
                                               std::uint32_t paramID) {
    TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup("G01", name);
    def->SetField_Name(name);
    def->SetField_Type("N");
    def->SetField_Len(20);
    def->SetField_Dec(4);
    def->SetField_Grp("G01");
    def->SetParam_ID(paramID);
    return def;
  }

  // Per engine: the database opened and both test types' tables made.
  void OnEveryEngineWithDataTypes(
      const std::function<void(TGClass_Database&, TGClass_MeasurementDataType& sdm,
                               TGClass_MeasurementDataType& ldm)>& body) {
    OnEveryEngineClosed([&](TGClass_Database& database) {
      ASSERT_TRUE(database.VarnikOpen(true, "", true));
      database.STRUCTURE_PrepareDatabase();
      auto sdm = TestDataType(kSDMType, false);
      auto ldm = TestDataType(kLDMType, true);
      MEASUREMENTS_CheckDataTypeStructures(database, *sdm);
      MEASUREMENTS_CheckDataTypeStructures(database, *ldm);
      body(database, *sdm, *ldm);
    });
  }

  static std::string TableName(TGClass_Database& database, std::string_view suffixed) {
    return database.SQL_GetTableName("MES_" + std::string(suffixed));
  }

  // One "MES_MESREG" row; date "DD.MM.YYYY" (empty: none).
  static void AddSample(TGClass_Database& database, std::string_view dataType, std::int64_t smpid,
                        std::string_view invid, std::string_view date, std::string_view time = "",
                        std::string_view name = "", std::string_view invType = "BOR") {
    TBoundSql bound;
    std::string values = bound.AddValue({TVDOValue(smpid), varnft_Int, std::to_string(smpid)});
    values += "," + bound.AddText(invid, varnft_Text, "INVID");
    values += "," + bound.AddText(name, varnft_Text, "SMPNAME");
    values += "," + (date.empty() ? std::string(" NULL") : bound.AddText(date, varnft_Date, "SMPDATE"));
    values += "," + bound.AddText(time, varnft_Text, "SMPTIME");
    values += "," + bound.AddText(invType, varnft_Text, "INV_TYPE");
    values += "," + bound.AddText(dataType, varnft_Text, "DAT_TYPE");
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + database.SQL_GetTableName("MES_MESREG") +
                                             " (SMPID,INVID,SMPNAME,SMPDATE,SMPTIME,INV_TYPE,DAT_TYPE) VALUES (" +
                                             values + ")",
                                         bound.Params());
  }

  // One "TAB01" row of an SDM type; values by column name (numbers in point form).
  static void AddTab01Row(TGClass_Database& database, std::string_view dataType, std::int64_t smpid,
                          std::string_view invid, std::string_view date,
                          std::initializer_list<std::pair<std::string_view, std::string_view>> values,
                          std::string_view time = "") {
    TBoundSql bound;
    std::string columns = "INVID,INVTYPE,SMPID,SMPDATE,SMPTIME";
    std::string texts = bound.AddText(invid, varnft_Text, "INVID");
    texts += "," + bound.AddText("BOR", varnft_Text, "INVTYPE");
    texts += "," + bound.AddValue({TVDOValue(smpid), varnft_Int, std::to_string(smpid)});
    texts += "," + (date.empty() ? std::string(" NULL") : bound.AddText(date, varnft_Date, "SMPDATE"));
    texts += "," + bound.AddText(time, varnft_Text, "SMPTIME");
    for (const auto& [column, value] : values) {
      columns += "," + std::string(column);
      texts += "," + bound.AddText(value, TypeOf(column), column);
    }
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + TableName(database, std::string(dataType) + "TAB01") +
                                             " (" + columns + ") VALUES (" + texts + ")",
                                         bound.Params());
  }

  // One long row ("TAB02", "VAL01", "TXT01" or "DAT01") with its PARAM_DESC written as the
  // descriptor and the parameter ID in five digits; further columns (value or extensions) by name.
  static void AddLongRow(TGClass_Database& database, std::string_view table, std::string_view invid,
                         std::int64_t smpid, std::string_view paramDesc,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    TBoundSql bound;
    std::string columns = "INVID,SMPID,PARAM_DESC";
    std::string texts = bound.AddText(invid, varnft_Text, "INVID");
    texts += "," + bound.AddValue({TVDOValue(smpid), varnft_Int, std::to_string(smpid)});
    texts += "," + bound.AddText(paramDesc, varnft_Text, "PARAM_DESC");
    for (const auto& [column, value] : values) {
      columns += "," + std::string(column);
      texts += "," + bound.AddText(value, TypeOf(column), column);
    }
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + TableName(database, table) + " (" + columns +
                                             ") VALUES (" + texts + ")",
                                         bound.Params());
  }

  // "MSD00042" for descriptor "MSD" and parameter 42.
  static std::string ParamDesc(std::string_view descriptor, std::uint32_t paramID) {
    std::string digits = std::to_string(paramID);
    return std::string(descriptor) + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
  }

 private:
  // Numbers, dates and texts of the test tables' columns.
  static TVarnikFieldType TypeOf(std::string_view column) {
    for (std::string_view number : {"PH", "TEMP", "MESVALUE", "MESSENSIB", "METHODID", "MESCONFIDE", "MESEVIDENC"})
      if (column == number) return varnft_Double;
    for (std::string_view date : {"SAMPLED", "MESDATE", "MESLABDATE"})
      if (column == date) return varnft_Date;
    return varnft_Text;
  }
};

}  // namespace varnik
