// What the analysis tests stand on: the classes below the analyses and their own, registered once
// per test process, and a system configuration in a temporary folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "analyses/AnalysisClasses.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/tests/support/KorvelSample.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/Property.h"
#include "database/DatabaseClasses.h"
#include "objects/ObjectClasses.h"
#include "query/QueryModel.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {

// With the database, query and object classes: the run tests read kernel results into objects.
inline void ProvideAnalysisTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
  ProvideQueryClasses();
  ProvideObjectClasses();
  ProvideAnalysisClasses();
}

class TKorvelTest : public TDefinitionsTest {
 protected:
  explicit TKorvelTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideAnalysisTestClasses) {}
  ~TKorvelTest() override { InstallKorvelConfig(nullptr); }

  // A system configuration whose VARNIK.INI holds the text; its CONFIG folder holds the file.
  void StartConfig(std::string_view AIniText) {
    std::filesystem::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", AIniText);
    StartVarnikConfig((Folder() / "Daten").string() + "/");
  }
  std::string ConfigFile() const { return VarnikConfig()->ConfigSystem()->KorvelConfFile(); }
};

}  // namespace varnik
