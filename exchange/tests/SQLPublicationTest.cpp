// The SQL publication element: the choice of the statement per engine, its preparation for
// raw-data requests, display names and the class stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/SQLParams.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// Checks a lone SQL element, with no database and no running method, through the values it
// returns. Commands are added to the element's list, the engine is passed in as an argument, and
// the chosen statement comes back as text with the table owner put in. The element is made anew
// for each test, so names, commands and restrictions set in one do not reach another. The English
// message table is needed for the display names and error texts compared here.
class SQLPublicationTest : public ::testing::Test {
 protected:
  // The classes are offered before the element is made.
  SQLPublicationTest() {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    FElement = TG_Varnik::CreateRoot<TGClass_PublicationElementSQLExecute>();
  }

  TGClass_SQLCommands& Commands() { return *FElement->SQLExecute()->SQLCommands(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_PublicationElementSQLExecute> FElement;
};

TEST_F(SQLPublicationTest, FindCommandPrefersTheEnginesOwnThenTheGeneral) {
  // FindCommand() takes the first command for the engine itself, else the first one for
  // ProviderType_Unknown, else null. With "general" listed before "pg", PostgreSQL still gets
  // "pg", so the engine match outranks the list order; the order decides only among commands of
  // equal rank.
  const struct {
    const char* Name;
    std::vector<std::pair<TVDO_ProviderType, const char*>> Commands;
    TVDO_ProviderType Engine;
    const char* Expected;  // null: no statement
  } cases[] = {
      {"own", {{ProviderType_Unknown, "general"}, {ProviderType_PostGre, "pg"}}, ProviderType_PostGre, "pg"},
      {"general", {{ProviderType_Unknown, "general"}, {ProviderType_PostGre, "pg"}}, ProviderType_SQLite, "general"},
      {"only another engine", {{ProviderType_PostGre, "pg"}}, ProviderType_SQLite, nullptr},
      {"first general", {{ProviderType_Unknown, "one"}, {ProviderType_Unknown, "two"}}, ProviderType_Oracle, "one"},
      {"first own", {{ProviderType_SQLite, "a"}, {ProviderType_SQLite, "b"}}, ProviderType_SQLite, "a"},
      {"none", {}, ProviderType_SQLite, nullptr},
  };
  for (const auto& c : cases) {
    // A new list for each case, so that commands of an earlier row cannot be found by a later one.
    auto commands = TG_Varnik::CreateRoot<TGClass_SQLCommands>();
    for (const auto& [provider, sql] : c.Commands) commands->AddCommand(provider, sql);
    const TGClass_SQLCommand* found = commands->FindCommand(c.Engine);
    if (c.Expected == nullptr) {
      EXPECT_EQ(found, nullptr) << c.Name;
    } else {
      ASSERT_NE(found, nullptr) << c.Name;
      EXPECT_EQ(found->SQL(), c.Expected) << c.Name;
    }
  }
}

TEST_F(SQLPublicationTest, WebStatementGetsTheOwnerAndKeepsPlaceholders) {
  // Names the table that gets the owner prefix when the statement is prepared.
  FElement->SQLExecute()->TableNames()->AddTable("LOC_LOCREG");
  Commands().AddCommand(ProviderType_Unknown,
                        "SELECT * FROM LOC_LOCREG WHERE PRJ_ID=$PRJID$ AND SHORTNAME=%STRINGPARAM1");
  // The table occurs twice to show that each occurrence gets the prefix: owner "geo." gives
  // "geo.LOC_LOCREG, geo.LOC_LOCREG". The owner text brings its own dot, and an empty owner leaves
  // the statement as written.
  Commands().AddCommand(ProviderType_PostGre, "SELECT 1 FROM LOC_LOCREG, LOC_LOCREG");
  const struct {
    TVDO_ProviderType Engine;
    const char* Owner;
    const char* Expected;
  } cases[] = {
      {ProviderType_SQLite, "", "SELECT * FROM LOC_LOCREG WHERE PRJ_ID=$PRJID$ AND SHORTNAME=%STRINGPARAM1"},
      {ProviderType_SQLite, "dbo.", "SELECT * FROM dbo.LOC_LOCREG WHERE PRJ_ID=$PRJID$ AND SHORTNAME=%STRINGPARAM1"},
      {ProviderType_PostGre, "geo.", "SELECT 1 FROM geo.LOC_LOCREG, geo.LOC_LOCREG"},
  };
  for (const auto& c : cases) {
    // $PRJID$ and %STRINGPARAM1 come through unchanged, so whoever uses the prepared text still
    // has to fill them in.
    EXPECT_EQ(FElement->PrepareForWebExecute(c.Engine, c.Owner), c.Expected) << c.Owner;
  }
}

TEST_F(SQLPublicationTest, NoStatementForTheEngineRaises10335WithTheDisplayName) {
  Commands().AddCommand(ProviderType_PostGre, "SELECT 1");
  // An element without a name is shown by its class name, so the message ends with [Pegel] in the
  // first pass and with [SQL command] in the second.
  for (const char* name : {"Pegel", ""}) {
    FElement->SetName(name);
    try {
      FElement->PrepareForWebExecute(ProviderType_SQLite, "");
      ADD_FAILURE() << name;
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 10335);
      EXPECT_EQ(e.ErrorCategorie(), EC_Unknown);
      const std::string shown = *name != 0 ? name : "SQL command";
      EXPECT_EQ(e.Message(), "There is no statement defined in the current database system for the publication element [" +
                                 shown + "].");
    }
  }
}

TEST_F(SQLPublicationTest, DefaultsDisplayNamesAndWebUser) {
  EXPECT_TRUE(FElement->Active());
  EXPECT_FALSE(FElement->ProceedChilds());
  EXPECT_FALSE(FElement->SelectData());
  EXPECT_FALSE(FElement->SQLExecute()->IgnoreSQLError());
  ASSERT_NE(FElement->SQLExecute()->SQLParamsDef(), nullptr);
  EXPECT_EQ(FElement->SQLExecute()->SQLParamsDef()->GetVarnikClassRegGUID(), 1445);
  EXPECT_EQ(FElement->GetUserClassName(), "SQL command");
  FElement->SetName("Bohrungen");
  EXPECT_EQ(FElement->GetUserClassName(), "Bohrungen");
  EXPECT_EQ(Commands().GetUserClassName(), "SQL commands");
  // A command for ProviderType_Unknown is shown as "All databases", in line with its part as the
  // general statement.
  EXPECT_EQ(Commands().AddCommand(ProviderType_Unknown, "")->GetUserClassName(), "All databases");
  EXPECT_EQ(FElement->GetWebConfig()->GetUserClassName(), "Web style");
  // Restrictions present and switched off admit every web user.
  ASSERT_NE(FElement->UserRestrictions(), nullptr);
  EXPECT_TRUE(FElement->WebUserAllowed("jürgen"));
  // Once switched on, restrictions with no user entered refuse everyone, including the user who
  // was admitted a moment ago.
  FElement->UserRestrictions()->SetRestrictionsEnabled(true);
  EXPECT_FALSE(FElement->WebUserAllowed("jürgen"));
}

TEST_F(SQLPublicationTest, ItemsSurviveTheClassStream) {
  FElement->SetName("Bohrungen");
  FElement->SetSelectData(true);
  FElement->GetWebConfig()->SetStyleDescription("{\"farbe\":\"grün\"}");
  FElement->SQLExecute()->SetDescription("Alle");
  FElement->SQLExecute()->TableNames()->AddTable("LOC_LOCREG");
  // The double colon inside the literal has to come back from the stream as it went in.
  Commands().AddCommand(ProviderType_PostGre, "SELECT 'x::text'");
  auto loaded = StreamRoundTrip(*FElement);
  EXPECT_EQ(loaded->Name(), "Bohrungen");
  EXPECT_TRUE(loaded->SelectData());
  EXPECT_EQ(loaded->StyleDescription(), "{\"farbe\":\"grün\"}");
  EXPECT_EQ(loaded->SQLExecute()->Description(), "Alle");
  // Checks the stored provider as well as the text, since the command would not be found under
  // another engine. The owner "s." changes nothing, because LOC_LOCREG does not occur in this
  // statement.
  EXPECT_EQ(loaded->PrepareForWebExecute(ProviderType_PostGre, "s."), "SELECT 'x::text'");
  EXPECT_TRUE(loaded->SQLExecute()->TableNames()->HasTable("LOC_LOCREG"));
}

}  // namespace
}  // namespace varnik
