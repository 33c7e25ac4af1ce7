// The fixture database of the query execution tests: LOCREG, a FILREG-type table, the data-type
// table VARNIK_MES_ABCTAB01 and a project hidden in the user rights, on SQLite and PostgreSQL.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/app/MethodRestrictions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "query/QueryModel.h"

namespace varnik {

// The query classes are offered before the database fixture builds the class registry.
struct TQueryClassesFirst {
  TQueryClassesFirst() {
    static const bool provided = (ProvideQueryClasses(), true);
    (void)provided;
  }
};

class TQueryFixtureDatabaseTest : private TQueryClassesFirst, public TModelDatabaseTest {
 protected:
  explicit TQueryFixtureDatabaseTest(std::string_view prefix) : TModelDatabaseTest(prefix) {}

  static void Execute(TGClass_Database& ADatabase, const std::string& ASQL) { ADatabase.VDODatabase->ExecuteSQL(ASQL); }

  // Projects PRJ001 and PRJ002 and the project HIDDEN, hidden for the user; FILREG has two
  // measurement points below PRJ001/1.
  static void CreateFixture(TGClass_Database& ADatabase) {
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, LOCTYPE VARCHAR(8), INVID VARCHAR(16), "
            "LONGNAME VARCHAR(254))");
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_FILREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), DEPTH INTEGER)");
    Execute(ADatabase, "CREATE TABLE VARNIK_MES_ABCTAB01 (INVID VARCHAR(16), VAL DOUBLE PRECISION)");
    for (const char* row : {"('PRJ001', 1, 'BOHRUNG', 'PRJ0010001???000', 'Bohrung Eins')",
                            "('PRJ001', 2, 'PEGEL', 'PRJ0010002???000', 'Pegel Zwei')",
                            "('PRJ002', 1, 'BOHRUNG', 'PRJ0020001???000', 'O''Neil')",
                            "('HIDDEN', 1, 'BOHRUNG', 'HIDDEN0001???000', 'Versteckt')"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_LOC_LOCREG VALUES ") + row);
    for (const char* row : {"('PRJ001', 1, 'PRJ0010001FIL001', 10)", "('PRJ001', 1, 'PRJ0010001FIL002', 20)",
                            "('PRJ002', 1, 'PRJ0020001FIL001', 5)", "('HIDDEN', 1, 'HIDDEN0001FIL001', 1)"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_LOC_FILREG VALUES ") + row);
    for (const char* row : {"('PRJ0010001FIL001', 1.5)", "('PRJ0010001FIL001', 2.5)", "('PRJ0020001FIL001', 3)"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_MES_ABCTAB01 VALUES ") + row);
    ADatabase.UserRights = TG_Varnik::CreateRoot<TGClass_UserRights>();
    ADatabase.UserRights->CheckProjectHidden("HIDDEN", 32);
  }

  // The body on the fixture database of SQLite and of PostgreSQL (when its server runs); the
  // engine's name is the second argument.
  void OnExecutionEngines(const std::function<void(TGClass_Database&, const std::string&)>& body) {
    const std::string file = PathOf("Abfragen Ä.db");
    PutFileText(file, "");
    for (const TTestEngine& engine : TestEngines(file)) {
      if (engine.Name != "SQLite" && engine.Name != "PostgreSQL") continue;
      SCOPED_TRACE(engine.Name);
      std::unique_ptr<TGClass_Database> database = Connect(engine.ConnectionString);
      DropProductTables(*database->VDODatabase);
      try {
        CreateFixture(*database);
        body(*database, engine.Name);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << ErrorListText(e, true);
      }
      DropProductTables(*database->VDODatabase);
    }
  }
  void OnExecutionEngines(const std::function<void(TGClass_Database&)>& body) {
    OnExecutionEngines([&](TGClass_Database& database, const std::string&) { body(database); });
  }
};

}  // namespace varnik
