// DDL type names: the built-in names of each engine, the user's own names, column types and the
// persistent settings class.
#include "sql/DdlTypeNames.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using TNames = std::array<std::string_view, 11>;

// In item order: SMALLINT, INTEGER, FLOAT, VARCHAR, BLOB, DATE, TIMESTAMP, MEMO, ADD, ALTER, DROP.
TNames EffectiveNames(const TGClass_DatabaseSettingsDDL& ddl, std::array<std::string, 11>& store) {
  store = {ddl.DDLSMALLINT(), ddl.DDLINTEGER(),   ddl.DDLFLOAT(),     ddl.DDLVARCHAR(),
           ddl.DDLBLOB(),     ddl.DDLDATE(),      ddl.DDLTIMESTAMP(), ddl.DDLMEMO(),
           ddl.DDLADDCOLUMN(), ddl.DDLALTERCOLUMN(), ddl.DDLDROPCOLUMN()};
  TNames names;
  for (size_t i = 0; i < store.size(); ++i) names[i] = store[i];
  return names;
}

class DdlTypeNamesTest : public ::testing::Test {
 protected:
  DdlTypeNamesTest() { RegisterCoreClassesOnce(&ProvideDdlTypeNameClasses); }

  std::unique_ptr<TGClass_DatabaseSettingsDDL> Attached(TVDO_DataBaseType type,
                                                         TVDO_ProviderType provider) {
    auto ddl = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
    ddl->SetDatabaseLink([type, provider] { return std::optional<TDDLDatabase>({type, provider}); });
    return ddl;
  }
};

constexpr TNames kCommon{"SMALLINT", "INTEGER",  "FLOAT",      "VARCHAR",      "BLOB",       "DATE",
                         "DATETIME", "MEMO",     "ADD COLUMN", "ALTER COLUMN", "DROP COLUMN"};

TEST_F(DdlTypeNamesTest, BuiltInNamesOfEachEngine) {
  struct Case {
    TVDO_ProviderType Provider;
    TNames Expected;
  };
  const std::vector<Case> cases{
      {ProviderType_Oracle,
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "DATE", "DATE", "CLOB", "ADD", "MODIFY",
        ""}},
      {ProviderType_MSSQLServer,
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "VARBINARY(MAX)", "DATE", "DATETIME",
        "VARCHAR(MAX)", "ADD", "ALTER COLUMN", "DROP COLUMN"}},
      {ProviderType_PostGre,
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BYTEA", "DATE", "TIMESTAMP", "TEXT",
        "ADD COLUMN", "ALTER COLUMN %s TYPE %s", "DROP COLUMN"}},
      {ProviderType_MySQL,
       {"SMALLINT", "INTEGER", "DOUBLE", "VARCHAR", "LONGBLOB", "DATE", "DATETIME", "LONGTEXT",
        "ADD COLUMN", "MODIFY COLUMN", "DROP COLUMN"}},
      {ProviderType_SQLite,
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "DATETIME", "DATETIME", "MEMO",
        "ADD COLUMN", "ALTER COLUMN", "DROP COLUMN"}},
      {ProviderType_MSAccess,
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "IMAGE", "DATE", "DATETIME", "MEMO",
        "ADD COLUMN", "ALTER COLUMN", "DROP COLUMN"}},
      {ProviderType_Firebird, kCommon},
      {ProviderType_Unknown, kCommon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Provider));
    std::array<std::string, 11> store;
    EXPECT_EQ(EffectiveNames(*Attached(FDC_DataBase, c.Provider), store), c.Expected);
    // The older connection type reports no engine: common defaults only.
    EXPECT_EQ(EffectiveNames(*Attached(ADO_DataBase, c.Provider), store), kCommon);
  }
}

TEST_F(DdlTypeNamesTest, TheTableHasTwentyOneRowsAndFindsKeysIgnoringCase) {
  EXPECT_EQ(ProviderDDLTable().size(), 21u);
  EXPECT_EQ(ProviderDDLTable().front().DDL_Type, "DDL_BLOB");
  EXPECT_EQ(ProviderDDLTable().back().ProviderType, ProviderType_MSAccess);
  EXPECT_EQ(BuiltInDDLName(FDC_DataBase, ProviderType_MySQL, "ddl_memo", "MEMO"), "LONGTEXT");
  EXPECT_EQ(BuiltInDDLName(FDC_DataBase, ProviderType_MySQL, "DDL_GEOMETRY", "GEO"), "GEO");
  // A found row gives its value even when the caller's default differs.
  EXPECT_EQ(BuiltInDDLName(FDC_DataBase, ProviderType_Oracle, "DDL_DROPCOLUMN", "DROP"), "");
}

TEST_F(DdlTypeNamesTest, WithoutDatabaseEveryNameIsTheCommonDefault) {
  std::array<std::string, 11> store;
  auto detached = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
  EXPECT_EQ(EffectiveNames(*detached, store), kCommon);
  auto unanswered = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
  unanswered->SetDatabaseLink([] { return std::optional<TDDLDatabase>(); });
  EXPECT_EQ(EffectiveNames(*unanswered, store), kCommon);
  EXPECT_TRUE(detached->HasDDLSetting());
}

TEST_F(DdlTypeNamesTest, UserDefinedNamesWinAlsoWhenEmpty) {
  auto ddl = Attached(FDC_DataBase, ProviderType_PostGre);
  ddl->SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLBLOBIdent, "BYTEA_ÄÖ");
  EXPECT_EQ(ddl->DDLBLOB(), "BYTEA");  // not in force yet
  ddl->SetUserDefined(true);
  std::array<std::string, 11> store;
  const TNames names = EffectiveNames(*ddl, store);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(names[i], i == 4 ? "BYTEA_ÄÖ" : "") << i;
  EXPECT_TRUE(ddl->HasDDLSetting());
  ddl->SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLBLOBIdent, "");
  EXPECT_FALSE(ddl->HasDDLSetting());
}

TEST_F(DdlTypeNamesTest, AConfigurationSectionReadUnderBuiltInNamesSwitchesToUserNames) {
  auto ddl = Attached(FDC_DataBase, ProviderType_MSSQLServer);
  const std::map<std::string_view, std::string_view> section{{"DDL_BLOB", "IMAGE"},
                                                             {"DDL_MEMO", "NTEXT"}};
  for (const TDDLNameKey& key : DDLNameKeys()) {
    const auto it = section.find(key.Key);
    if (it != section.end()) ddl->SetUserDDL(key.Item, it->second);
  }
  ddl->SetUserDefined(ddl->HasDDLSetting());
  EXPECT_TRUE(ddl->UserDefined());
  EXPECT_EQ(ddl->DDLBLOB(), "IMAGE");
  EXPECT_EQ(ddl->DDLMEMO(), "NTEXT");
  EXPECT_EQ(ddl->DDLVARCHAR(), "");
  EXPECT_EQ(ddl->DDLADDCOLUMN(), "");
}

TEST_F(DdlTypeNamesTest, ColumnTypesOfFieldEntries) {
  struct Case {
    TVDO_ProviderType Provider;
    TVarnikFieldType FieldType;
    std::int32_t Length;
    std::string_view Expected;
  };
  const std::vector<Case> cases{
      {ProviderType_MySQL, varnft_Text, 40, "VARCHAR(40)"},
      {ProviderType_MySQL, varnft_Int, 0, "INTEGER"},
      {ProviderType_MySQL, varnft_Double, 0, "DOUBLE"},
      {ProviderType_MySQL, varnft_Blob, 0, "LONGBLOB"},
      {ProviderType_MySQL, varnft_Memo, 0, "LONGTEXT"},
      {ProviderType_PostGre, varnft_TimeStamp, 0, "TIMESTAMP"},
      {ProviderType_SQLite, varnft_Date, 0, "DATETIME"},
      {ProviderType_Oracle, varnft_Date, 0, "DATE"},
      {ProviderType_Oracle, varnft_Unknown, 10, "UNKNOWN FIELDTYPE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Attached(FDC_DataBase, c.Provider)->DDLColumnType(c.FieldType, c.Length), c.Expected)
        << static_cast<int>(c.Provider) << " " << static_cast<int>(c.FieldType);
}

TEST_F(DdlTypeNamesTest, PersistentClassKeepsItsItems) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(1671);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, &TGClass_DatabaseSettingsDDL::StaticVarnikClass());
  auto ddl = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
  EXPECT_FALSE(ddl->UserDefined());
  EXPECT_EQ(ddl->GetImageIndex(), 423);
  ddl->SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLALTERCOLUMNIdent, "ÄNDERE");
  ddl->SetUserDefined(true);
  const auto loaded = StreamRoundTrip(*ddl);
  EXPECT_TRUE(loaded->UserDefined());
  EXPECT_EQ(loaded->DDLALTERCOLUMN(), "ÄNDERE");
  auto fromJson = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
  fromJson->LoadFromClassJSONString(ddl->SaveToClassJSONString());
  EXPECT_TRUE(fromJson->UserDefined());
  EXPECT_EQ(fromJson->UserDDL(TGClass_DatabaseSettingsDDL::UserDDLALTERCOLUMNIdent), "ÄNDERE");
  ExpectRealClassesNameTheirItems({"TGClass_DatabaseSettingsDDL"});
}

TEST_F(DdlTypeNamesTest, UserClassNameFromTheMessageTable) {
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>()->GetUserClassName(),
            "DDL options");
}

}  // namespace
}  // namespace varnik
