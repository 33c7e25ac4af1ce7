// Fuzz target for what a calculation kernel writes: the bytes are read as its output file (the
// messages into the running object's table) and as one of its result files into new objects of a
// SQLite database. A file that raises leaves no new object behind; one that reads leaves at most a
// result with its ground-model and foundation results, which are deleted again.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <stdlib.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/run/KernelResults.h"
#include "analyses/tests/support/AnalysisRunTypes.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

constexpr std::string_view kAnalysisGUID = "{A0000000-0000-0000-0000-00000000000A}";
constexpr std::string_view kFoundationTypeGUID = "{F1000000-0000-0000-0000-000000000001}";

// One database and one generator for the whole process: opening a database per input would
// leave nothing of the time for the reader.
struct TRunDatabase {
  std::string Folder;
  std::unique_ptr<TGClass_Database> Database;
  std::unique_ptr<TGClass_VarnikObject> Generator;
  TGClass_KorvelO_AnalyseExecute* Execution = nullptr;
};

void InstallConfig() {
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  auto* analysis = static_cast<TGClass_Korvel_Analyse*>(
      config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
  analysis->SetGUID(kAnalysisGUID);
  analysis->SetName("Grundbruch");
  auto* bottom = static_cast<TGClass_InputProperty*>(
      config->InputProperties()->AddClassToCollection(TGClass_InputProperty::StaticVarnikClass()));
  bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
  bottom->SetMacroName("zbot");
  auto* foundationClass = static_cast<TGClass_Korvel_FoundationClass*>(
      config->Korvel_FoundationClasses()->AddClassToCollection(TGClass_Korvel_FoundationClass::StaticVarnikClass()));
  static_cast<TGClass_Korvel_FoundationType*>(
      foundationClass->FoundationTypes()->AddClassToCollection(TGClass_Korvel_FoundationType::StaticVarnikClass()))
      ->SetGUID(kFoundationTypeGUID);
  config->BuildIndexes();
  InstallKorvelConfig(std::move(config));
}

// Kept for the life of the process: freed at exit it would outlive the registry it was made from.
TRunDatabase& Run() {
  static TRunDatabase* run = [] {
    (void)RealClassIDs();  // the server's registration, once
    auto* made = new TRunDatabase;
    made->Folder = FuzzScratchFolder("kernel-result-fuzz");
    ::setenv("VARNIK_SETTINGS_FILE", (made->Folder + "settings.ini").c_str(), 1);
    InstallConfig();
    if (SystemStructures() == nullptr) CreateSystemStructures();
    const std::string file = made->Folder + "analysen.db";
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    made->Database = TG_Varnik::CreateRoot<TGClass_Database>();
    made->Database->INIT_CreatePhysicalLink(FDC_DataBase, "Analysen");
    made->Database->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" + file);
    if (!made->Database->VarnikOpen(true, "", true)) FuzzFail("the database does not open");
    made->Database->STRUCTURE_PrepareDatabase();
    const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = AnalysisRunDefinitions(true);
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    for (const char* type : {"G1GRANLY", "G1GRGRM", "G1GRPANL", "G1GRACTN"}) {
      made->Database->OBJECTTYPE_Register(type, definitions.get(), options, {}, {});
      made->Database->OBJECTTYPE_CheckObjectTypeLOCTables(type);
    }
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    if (!made->Database->PRJMAN_PrepareProjectParams(*params, kRunProject, "Projekt", "Fuzz", "", {}, error))
      FuzzFail("the project cannot be made");
    made->Database->PROJECT_Create(*params);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    const std::uint32_t id = records->OBJECT_NewToProject(*made->Database, "G1GRANLY", kRunProject);
    made->Generator = TGClass_VarnikObject::Database_Create(made->Database.get());
    records->OBJECT_LoadData(*made->Database, *made->Generator, kRunProject, id);
    TGClass_Table* table = made->Generator->GENDATA_GetVarnikClassTable();
    made->Execution =
        table != nullptr ? dynamic_cast<TGClass_KorvelO_AnalyseExecute*>(table->TableClassData()) : nullptr;
    if (made->Execution == nullptr) FuzzFail("the generator has no execution");
    made->Generator->GENDATA_SetFieldContentInteger("OBJECTOPT", 1, true);
    static_cast<TGClass_KorvelO_Analyse*>(made->Execution->KorvelO_Analyses()->AddClassToCollection(
                                              TGClass_KorvelO_Analyse::StaticVarnikClass()))
        ->SetGUID(kAnalysisGUID);
    return made;
  }();
  return *run;
}

std::string ObjectCount(TGClass_Database& ADatabase) {
  TStringList values;
  ADatabase.VDODatabase->ReadFieldValues("SELECT COUNT(*) FROM VARNIK_LOC_LOCREG", values);
  return values.Count() > 0 ? values[0] : std::string();
}

void Put(const std::string& AFileName, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(AFileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  TRunDatabase& run = Run();
  TGClass_KorvelO_AnalyseExecute& execution = *run.Execution;

  const std::string output = run.Folder + "out.xml";
  Put(output, data, size);
  try {
    TKernelMessageCounts counts;
    ReadExecuteResults(execution, output, false, counts);
    if (counts.Errors < 0 || counts.Warnings < 0) FuzzFail("negative message counts");
  } catch (const std::exception&) {
  }
  ResetExecuteMessages(execution);

  const std::string before = ObjectCount(*run.Database);
  const std::string result = run.Folder + "result.xml";
  Put(result, data, size);
  try {
    ReadResult(execution, result);
  } catch (const std::exception&) {
    if (ObjectCount(*run.Database) != before) FuzzFail("a result file that failed left objects behind");
    return;
  }
  execution.DeleteAnalysisResults();
  if (ObjectCount(*run.Database) != before) FuzzFail("the objects of a result file were not all found again");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::string type = std::string("<parameter name=\"analysisType\" value=\"x\" valueGUID=\"") +
                           std::string(kAnalysisGUID) + "\"/>";
  const std::vector<std::string> seeds = {
      // An output file.
      "<Output><Errors><Error><type>E</type><category>c</category><message>bad</message><ID>7</ID></Error>"
      "<Error/></Errors><Warnings><Warning><message>w</message></Warning></Warnings>"
      "<Messages><Message>done</Message></Messages></Output>",
      // A result with a ground model, its units and series.
      "<Result kernel-name=\"K\" kernel-version=\"1.0\" run-date=\"2026-01-05\" run-time=\"10:20:30\">"
      "<Analysis name=\"Var 1\" variation=\"v1\">" + type + "</Analysis>"
      "<GroundmassModel name=\"GM\" variation=\"g1\"><unit><p name=\"zBot\" value=\"2,5\" unit=\"m\"/>"
      "<p name=\"groundType\" value=\"S\"/><p name=\"groundBehaviour\" value=\"fest\"/></unit></GroundmassModel>"
      "<DataSet><parameterSeries name=\"depth\" unit=\"m\" seperator=\";\">0;1,5;;2</parameterSeries>"
      "<parameterSeries name=\"settlement\" unit=\"cm\" independent-parameter-series=\"depth\">1,2,3</parameterSeries>"
      "</DataSet></Result>",
      // A result with a foundation and its sections, and XY data.
      "<Result><Analysis>" + type + "</Analysis>"
      "<Action name=\"F\"><parameter guid=\"" + std::string(kFoundationTypeGUID) + "\" value=\"\"/>"
      "<Abschnitte><parameter guid=\"{0}\" value=\"1\"/></Abschnitte></Action>"
      "<DataPointContainers><DataPointContainer name=\"XY\"><DataPointHeaders>"
      "<DataPointHeader type=\"float\" name=\"X\" unit=\"mm\"/><DataPointHeader type=\"text\" name=\"L\"/>"
      "</DataPointHeaders><DataPoints><DataPoint><v name=\"X\">1.5</v><v name=\"L\">a</v></DataPoint>"
      "</DataPoints></DataPointContainer></DataPointContainers></Result>",
      // A result without the type, and one naming a data sequence twice.
      "<Result><Analysis><parameter name=\"analysisType\" valueGUID=\"{X}\"/></Analysis></Result>",
      "<Result><Analysis>" + type + "</Analysis><DataSet><parameterSeries name=\"d\">1</parameterSeries>"
      "<parameterSeries name=\"s\" independent-parameter-series=\"d\">1</parameterSeries>"
      "<parameterSeries name=\"s\" independent-parameter-series=\"d\">2</parameterSeries></DataSet></Result>",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
