// Analysis runs end to end on a SQLite database with test kernels (shell scripts the tests
// write): results read into objects, the run folders gone, start failures, empty output, a cancel
// during the wait, failures while a result file's objects are made, and the debug documents.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/run/KernelInputDocument.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/run/AnalysisRun.h"
#include "analyses/run/KernelResults.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/AnalysisRunDatabase.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "core/model/ClassIds.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/records/KorvelResults.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using TSample = TAnalysisObjectsSample;

// Writes the output file named in the input document and one result file for the analysis type
// of the document; every input folder goes to the log, its content to the log's ".files".
constexpr std::string_view kKernelBody = R"SH(in="$1"
out=$(sed -n 's/.*output-filename="\([^"]*\)".*/\1/p' "$in")
guid=$(sed -n 's/.*valueGUID="\([^"]*\)".*/\1/p' "$in" | head -n 1)
dirname "$in" >> "$LOG"
ls -A "$(dirname "$in")" >> "$LOG.files"
cat > "$out" <<END
<Output><Errors><Error><type>E</type><message>bad $guid</message></Error></Errors>
<Messages><Message>done</Message></Messages></Output>
END
cat > "${out%.xml}_1.xml" <<END
<Result kernel-name="K" kernel-version="1.0" run-date="2026-01-05" run-time="10:20:30">
<Analysis name="Var 1" variation="v1"><parameter name="analysisType" value="x" valueGUID="$guid"/></Analysis>
<GroundmassModel name="GM" variation="g1"><unit><p name="zBot" value="2,5"/><p name="groundType" value="S"/></unit></GroundmassModel>
<DataSet><parameterSeries name="depth" unit="m">0,1.5</parameterSeries>
<parameterSeries name="settlement" unit="cm" independent-parameter-series="depth">1,2,3</parameterSeries></DataSet>
</Result>
END
)SH";

// Fixture for runs against a real database file. A test writes its kernel as a shell script with
// Kernel, names it in the configuration with UseKernel and calls Generator for a fresh database
// holding a generator object with the chosen analyses. It then calls ExecuteAnalyse, or ReadResult
// and KernelInputText directly, and checks what the database holds afterwards. The scripts leave
// traces in kernel.log and kernel.log.files, so a test can tell whether a kernel ran and what it
// saw.
class AnalysisRunDatabaseTest : public TKorvelTest {
 protected:
  // Ground units need the configuration's bottom property.
  AnalysisRunDatabaseTest() : TKorvelTest("AnalysisRunDatabaseTest"), FSettings(PathOf("settings.ini")) {
    // The sample result file gives its ground unit a zBot value, and the input document writes a
    // parameter with this property's GUID for a unit, so both directions use the property. The
    // indexes are built last, once GUID and macro name are set.
    auto* bottom = AddSampleMember<TGClass_InputProperty>(*S.Config->InputProperties());
    bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
    bottom->SetMacroName("zbot");
    bottom->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
    S.Config->BuildIndexes();
  }

  // Returns the full path of an executable script. The name may contain folders and spaces;
  // missing folders are made first. LOG is assigned ahead of the body, in single quotes so that a
  // path with spaces stays in one piece. Mode 0700 gives the owner the execute bit, without which
  // the system refuses to start the script.
  std::string Kernel(std::string_view name, std::string_view body) {
    fs::create_directories(fs::path(PathOf(name)).parent_path());
    WriteBytes(name, "#!/bin/sh\nLOG='" + PathOf("kernel.log") + "'\n" + std::string(body));
    ::chmod(PathOf(name).c_str(), 0700);
    return PathOf(name);
  }
  // Changes the shared configuration entry, so it applies to the next run; a test may switch
  // kernels between two ExecuteAnalyse calls on one generator. The GUID must belong to a
  // configured analysis, because the entry found is used directly.
  void UseKernel(std::string_view analysis, const std::string& program) {
    S.Config->Korvel_Analyses()->FindAnalysis(analysis)->SetExecuteApplication(program);
  }
  // A generator with the analyses, in a database of its own.
  TGClass_KorvelO_AnalyseExecute& Generator(std::initializer_list<std::string_view> analyses,
                                            bool withFoundations = true) {
    // The reference handed back points into FGenerator and is valid until that object is replaced
    // or the fixture ends. The tests therefore call this once and make further objects through
    // FDatabase.
    FDatabase = std::make_unique<TAnalysisRunDatabase>(PathOf("analysen.db"), withFoundations);
    FGenerator = FDatabase->NewGenerator();
    TGClass_KorvelO_AnalyseExecute* execution = TAnalysisRunDatabase::Execution(*FGenerator);
    // EXPECT and not ASSERT: the fatal form returns without a value and would not compile in a
    // function that returns a reference.
    EXPECT_NE(execution, nullptr);
    FGenerator->GENDATA_SetFieldContentInteger("OBJECTOPT", 1, true);
    for (const std::string_view guid : analyses) {
      auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
          execution->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
      analysis->SetGUID(guid);
    }
    return *execution;
  }
  std::vector<std::string> Lines(std::string_view name) const {
    std::vector<std::string> lines;
    std::istringstream text(ReadBytes(name));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSample S;
  std::unique_ptr<TAnalysisRunDatabase> FDatabase;
  // Declared after FDatabase so that it is destroyed first, while the database still exists.
  std::unique_ptr<TGClass_VarnikObject> FGenerator;
};

TEST_F(AnalysisRunDatabaseTest, TwoIndependentAnalysesRunInFoldersOfTheirOwnAndTheirResultsBecomeObjects) {
  const std::string kernel = Kernel("kernels dir/the kernel", kKernelBody);
  UseKernel(TSample::A, kernel);
  UseKernel(TSample::C, kernel);
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A, TSample::C});
  std::vector<std::string> log;
  // The sink writes into the local vector by reference, so it is taken out right after the run,
  // before the vector can go out of scope.
  SetLogSink([&](const std::string& line) { log.push_back(line); });
  // The script writes one result file per run, so two analyses that do not depend on each other
  // give 2. Elsewhere in these tests a missing kernel, a cancelled run and debug mode give 0.
  EXPECT_EQ(ExecuteAnalyse(execution, "", {}), 2);
  SetLogSink(nullptr);
  // The question counts the errors of both runs, not only the last one's.
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Analysis run: 2 errors, 0 warnings; the question was answered without a user interface."),
            log.end());

  const std::vector<std::string> folders = Lines("kernel.log");
  ASSERT_EQ(folders.size(), 2U);
  EXPECT_NE(folders[0], folders[1]);
  for (const std::string& folder : folders) EXPECT_FALSE(fs::exists(folder)) << folder;
  // Each kernel saw its two files only: the input document and the empty output file.
  EXPECT_EQ(Lines("kernel.log.files").size(), 4U);

  // One result and one ground-model result per run, the results pointing at the generator.
  EXPECT_EQ(FDatabase->ObjectTypes(),
            (std::vector<std::string>{"G1GRANLY", "G1GRANLY", "G1GRGRM", "G1GRANLY", "G1GRGRM"}));
  // Results are linked by GUID on two levels: the generator's GUID finds the result objects, and
  // further down a result's own GUID finds its ground model. A row gives the location needed to
  // load the object and the GUID by which other objects refer to it.
  const std::vector<TKorvelResultRow> results = KORVEL_ReadResults(FDatabase->Database(), execution.GUID());
  ASSERT_EQ(results.size(), 2U);
  std::vector<std::string> types;
  for (const TKorvelResultRow& row : results) {
    std::unique_ptr<TGClass_VarnikObject> object = FDatabase->Load(static_cast<std::uint32_t>(row.LocationID));
    TGClass_KorvelO_AnalyseExecute* result = TAnalysisRunDatabase::Execution(*object);
    ASSERT_NE(result, nullptr);
    types.push_back(object->GENDATA_GetFieldContent("ANTYPEGUID"));
    EXPECT_EQ(object->GENDATA_GetFieldContent("OBJECTOPT"), "2");
    EXPECT_EQ(result->Name(), "Var 1");
    EXPECT_EQ(result->VariationName(), "v1");
    EXPECT_EQ(result->GetPVString(TGClass_KorvelO_AnalyseExecute::KernelNameIdent), "K");
    // The run time is a day number with the time as its fraction. 2026-01-05 is day 46027 counted
    // from 1899-12-30, and 10:20:30 is 37230 of 86400 seconds, about 0.4309. The tolerance of 1e-6
    // days is less than a tenth of a second.
    EXPECT_NEAR(result->KernelRun(), 46027.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-6);
    // The result file has no messages of its own; the output file's went to the generator.
    EXPECT_EQ(result->GetPVString(TGClass_KorvelO_AnalyseExecute::ExecuteMessageIdent), "");
    EXPECT_TRUE(result->ActionGUIDs().empty());
    const std::vector<TKorvelResultRow> parts = KORVEL_ReadResults(FDatabase->Database(), result->GUID());
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].ObjectGUID, result->GroundMassGUIDs());
    std::unique_ptr<TGClass_VarnikObject> part = FDatabase->Load(static_cast<std::uint32_t>(parts[0].LocationID));
    auto* groundMass = dynamic_cast<TGClass_KorvelO_GroundMass*>(part->GENDATA_GetVarnikClassTable()->TableClassData());
    ASSERT_NE(groundMass, nullptr);
    EXPECT_EQ(groundMass->Name(), "GM");
    EXPECT_EQ(groundMass->TreeName(), "GM");
    EXPECT_EQ(groundMass->KorvelO_GroundUnits()->Count(), 1);
    EXPECT_TRUE(object->DATASEQ_IsRegistered("settlement [cm]"));
  }
  // The script copies the type GUID from its input document into the result, so the two types in
  // generator order show that each run got the document of its own analysis.
  EXPECT_EQ(types, (std::vector<std::string>{std::string(TSample::A), std::string(TSample::C)}));
  EXPECT_EQ(execution.GetPVString(TGClass_KorvelO_AnalyseExecute::ExecuteMessageIdent), "done");
  // The messages of both runs are kept: one error and one message each.
  TGClass_Table* messages = FGenerator->TABLES_FindTable("G1GRWAER");
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(messages->RecordCount(), 4);
}

TEST_F(AnalysisRunDatabaseTest, KernelsThatCannotStartOrWriteNothingAreReported) {
  WriteBytes("no program.txt", "text");
  // The file exists but is plain text without an execute bit, so it is found as a program and then
  // fails to start. That differs from the missing path at the end, which gives 0 and no error.
  UseKernel(TSample::A, PathOf("no program.txt"));
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A});
  try {
    ExecuteAnalyse(execution, "", {});
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgKernelNotStarted) << error.what();
  }
  // This kernel starts and ends normally but leaves the output file as the run made it, empty.
  // Reading that as XML fails, and the error names the file, whose name contains ZAV.
  UseKernel(TSample::A, Kernel("silent.sh", "exit 0\n"));
  try {
    ExecuteAnalyse(execution, "", {});
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_NE(std::string(error.what()).find("Unable to open file"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("ZAV"), std::string::npos) << error.what();
  }
  // A missing kernel answers 0 at once.
  UseKernel(TSample::A, PathOf("missing"));
  EXPECT_EQ(ExecuteAnalyse(execution, "", {}), 0);
  EXPECT_EQ(FDatabase->ObjectTypes(), std::vector<std::string>{"G1GRANLY"});
}

TEST_F(AnalysisRunDatabaseTest, ACancelDuringTheWaitEndsTheKernelAndReadsNothing) {
  // The sleep stands before the normal body, so the log and the result would appear only after 30
  // seconds. A missing kernel.log shows that the script did not get that far.
  UseKernel(TSample::A, Kernel("slow.sh", "sleep 30\n" + std::string(kKernelBody)));
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A});
  // The scope has to exist before the flag is fetched, since the flag belongs to the current
  // request. It is fetched on this thread, which also runs the analysis, and copied into the
  // lambda for the other thread to set.
  TVDORequestCancelScope scope;
  TRequestCancelFlag flag = CurrentRequestCancelFlag();
  // The 300 milliseconds give the run time to start the script and enter its wait. The limit of
  // ten seconds below leaves room for a slow machine yet stays well under the 30-second sleep.
  std::thread canceller([flag] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    flag->store(true);
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(ExecuteAnalyse(execution, "", {}), 0);
  canceller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_FALSE(fs::exists(PathOf("kernel.log")));
  EXPECT_EQ(FDatabase->ObjectTypes(), std::vector<std::string>{"G1GRANLY"});
}

TEST_F(AnalysisRunDatabaseTest, AResultFileWhoseObjectsCannotAllBeMadeLeavesNone) {
  // No kernel is involved here: ReadResult is called on hand-written files. The false sets the
  // database up without foundations, which the first case relies on.
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A}, false);
  const std::string guid(TSample::A);
  const std::string type = "<Analysis><parameter name=\"analysisType\" valueGUID=\"" + guid + "\"/></Analysis>";
  struct TCase {
    std::string Name;
    std::string Text;
    std::string Error;  // a part of the error text; empty: any error
  };
  // The cases share one generator and one database, so an object left behind by one would also
  // show in the checks of the next. Their reasons differ: an object that cannot be made, a missing
  // type GUID, a repeated series, month 13 in the run date, and an element that is not closed.
  for (const TCase& c : {
           // The foundation type is not in the database: its object fails after two were made.
           TCase{"second object", "<R>" + type + "<GroundmassModel/><Action/></R>", ""},
           TCase{"no type", "<R><Analysis><parameter name=\"analysisType\" valueGUID=\"{X}\"/></Analysis></R>",
                 "does not contain the information (GUID) of the analysis type"},
           TCase{"same sequence twice",
                 "<R>" + type +
                     "<DataSet><parameterSeries name=\"d\">1</parameterSeries>"
                     "<parameterSeries name=\"s\" independent-parameter-series=\"d\">1</parameterSeries>"
                     "<parameterSeries name=\"s\" independent-parameter-series=\"d\">2</parameterSeries></DataSet></R>",
                 "The data sequence 's' already exists."},
           TCase{"bad run date", "<R run-date=\"2026-13-45\">" + type + "</R>", ""},
           TCase{"no XML", "<R><Analysis></R>", "Unable to open file"},
       }) {
    SCOPED_TRACE(c.Name);
    WriteBytes("result.xml", c.Text);
    try {
      ReadResult(execution, PathOf("result.xml"));
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
    }
    // Reading is all or nothing. In the first case the result and its ground model already exist
    // when the Action fails, and neither may remain.
    EXPECT_EQ(FDatabase->ObjectTypes(), std::vector<std::string>{"G1GRANLY"});
  }
}

TEST_F(AnalysisRunDatabaseTest, AResultFileGivesItsSeriesAndXYTablesToTheResultObject) {
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A});
  // The names r and ANALYSIS check that case does not matter. With a semicolon as separator, the
  // comma in 1,5 is a decimal sign and does not split the list.
  WriteBytes("result.xml",
             "<r run-date='2026-01-05'><ANALYSIS><parameter name='analysisType' valueGUID='" + std::string(TSample::A) +
                 "'/></ANALYSIS><DataSet>"
                 "<parameterSeries name='depth' unit='m' seperator=';'>0;1,5;;2</parameterSeries>"
                 "<parameterSeries name='settlement' unit='cm' independent-parameter-series='depth' "
                 "seperator=';'>1;2;3;4;5</parameterSeries>"
                 "<parameterSeries name='alone'>9</parameterSeries></DataSet>"
                 "<DataPointContainers><DataPointContainer><DataPointHeaders>"
                 "<DataPointHeader type='FLOAT' name='X' full-name='Weg' unit='mm'/>"
                 "<DataPointHeader type='text' name='L'/></DataPointHeaders>"
                 "<DataPoints><DataPoint><v name='X'>1.5</v><v name='L'>a</v><v name='none'>z</v></DataPoint>"
                 "<DataPoint><v name='X'>2</v></DataPoint></DataPoints></DataPointContainer>"
                 "<DataPointContainer name='XY2' full-name='Zweite'/></DataPointContainers></r>");
  ReadResult(execution, PathOf("result.xml"));
  const std::vector<TKorvelResultRow> results = KORVEL_ReadResults(FDatabase->Database(), execution.GUID());
  ASSERT_EQ(results.size(), 1U);
  std::unique_ptr<TGClass_VarnikObject> object = FDatabase->Load(static_cast<std::uint32_t>(results[0].LocationID));
  // A run date without a run time is that day at midnight.
  EXPECT_EQ(TAnalysisRunDatabase::Execution(*object)->KernelRun(), 46027.0);
  // The sequence data is loaded in a step of its own, which has to come before the records are
  // read below.
  TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_CheckLoadDataSeqData(FDatabase->Database(), *object);
  // Parts split at the first character of "seperator", the empty one kept (its line has no depth,
  // and the stored lines read back skip it, so 4 keeps its depth 2); depths with three decimals
  // and "."; values beyond the depths stay bare.
  TGClass_Table* sequence = object->DATASEQ_FindTableByName("settlement [cm]");
  ASSERT_NE(sequence, nullptr);
  std::vector<std::string> lines;
  // Fields 3 and 4 hold depth and value. The depths 0;1,5;;2 split into four parts and the values
  // into five, paired by position: 0 with 1, 1.5 with 2, nothing with 3, 2 with 4, and 5 left
  // over. Dropping the empty part while splitting would wrongly pair depth 2 with value 3.
  for (std::int32_t i = 0; i < sequence->RecordCount(); ++i)
    lines.push_back(sequence->GetRecord(i)->GetValue(3) + "|" + sequence->GetRecord(i)->GetValue(4));
  EXPECT_EQ(lines, (std::vector<std::string>{"0.000|1", "1.500|2", "2.000|4", "5|"}));
  EXPECT_EQ(object->DATASEQ_GetUniplotParamDescription(sequence->TableDescriptor()), "KorvelDepthName:depth [m]");
  // This series names no independent series, so there are no depths to pair its 9 with, and it is
  // not registered.
  EXPECT_FALSE(object->DATASEQ_IsRegistered("alone"));

  auto* dynamic = dynamic_cast<TGClass_DynamicMeasurementData*>(object->TABLES_FindTableClassData(37, kDynamicMeasurementDataClassID));
  ASSERT_NE(dynamic, nullptr);
  // The file has two containers but one table comes out: XY2 has neither headers nor points.
  ASSERT_EQ(dynamic->GetDynTables()->Count(), 1);
  TGClass_Table* xy = dynamic->GetDynTables()->Table(0);
  EXPECT_EQ(xy->TableStructure()->GetDescription()->Tab_Desc(), "KORVELXY");
  EXPECT_EQ(xy->TableStructure()->GetDescription()->Tab_Type(), 38);
  const TGClass_FieldDefs* fields = xy->TableStructure()->GetFieldDefs();
  ASSERT_EQ(fields->Count(), 2);
  // Type, length and unit are joined for one comparison: the FLOAT header becomes N, 20 and mm.
  // The text header becomes C with length 254.
  EXPECT_EQ(fields->FieldDef(0)->Field_Type() + std::to_string(fields->FieldDef(0)->Field_Len()) +
                fields->FieldDef(0)->Field_Unit(),
            "N20mm");
  EXPECT_EQ(fields->FieldDef(1)->Field_Type() + std::to_string(fields->FieldDef(1)->Field_Len()), "C254");
  // Both points become records, though the second has no value for L. The value named "none"
  // matches no header and adds no field. Fields count from 0, so field 1 is the column L.
  ASSERT_EQ(xy->RecordCount(), 2);
  EXPECT_EQ(xy->GetRecord(0)->GetValue(1), "a");
}

TEST_F(AnalysisRunDatabaseTest, ABasicDocumentNamesTheChosenGroundModelsAndFoundations) {
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::C});
  execution.SetName("Lauf");
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  std::vector<std::string> groundMasses;
  // Each ground model is created in the project, loaded, changed, marked as updated and saved, so
  // that KernelInputText can find it again by its GUID. The GUID is kept as a string because the
  // object is gone at the end of the pass.
  for (const char* name : {"Sand", "Ton"}) {
    std::unique_ptr<TGClass_VarnikObject> object =
        FDatabase->Load(records->OBJECT_NewToProject(FDatabase->Database(), "G1GRGRM", kRunProject));
    auto* groundMass = dynamic_cast<TGClass_KorvelO_GroundMass*>(object->GENDATA_GetVarnikClassTable()->TableClassData());
    ASSERT_NE(groundMass, nullptr);
    groundMass->SetName(name);
    groundMass->KorvelO_GroundUnits()->AddClassToCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass());
    object->GENDATA_SetVarnikClassTableUpdated();
    records->OBJECT_SaveData(FDatabase->Database(), *object, TPJO_SaveLOCOptions::FromUInt(3));
    groundMasses.push_back(groundMass->GUID());
  }
  std::unique_ptr<TGClass_VarnikObject> object =
      FDatabase->Load(records->OBJECT_NewToProject(FDatabase->Database(), "G1GRACTN", kRunProject));
  auto* foundation = dynamic_cast<TGClass_KorvelO_Foundation*>(object->GENDATA_GetVarnikClassTable()->TableClassData());
  ASSERT_NE(foundation, nullptr);
  foundation->SetName("Streifen 1");
  foundation->SetFoundationTypeGUID(TSample::T1);
  foundation->SubInputPropertyValues()->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass());
  object->GENDATA_SetVarnikClassTableUpdated();
  records->OBJECT_SaveData(FDatabase->Database(), *object, TPJO_SaveLOCOptions::FromUInt(3));
  // A GUID that names nothing is passed over.
  execution.SetGroundMassGUIDs(groundMasses[0] + ",{nothing}, " + groundMasses[1]);
  execution.SetActionGUIDs(foundation->GUID());
  // The database is needed to load the objects that the two GUID lists name; with nothing chosen,
  // the call also works with a null pointer. The generator has a single analysis, so that one is
  // the master whose type the document names.
  const std::string text = KernelInputText(execution, &FDatabase->Database(), execution.KorvelO_Analyses()->Analyse(0),
                                           "/run/out.xml");
  const std::string unit =
      "      <GroundUnitGenerator>\n"
      "        <parameter name=\"groundType\" type=\"enum\" value=\"\" />\n"
      "        <parameter name=\"groundBehaviour\" type=\"enum\" value=\"?\" />\n"
      "        <parameter guid=\"" + std::string(kGroundUnitBottomPropertyGUID) +
      "\" name=\"\" auto=\"false\" value=\"1\" type=\"float\" unit=\"\" />\n"
      "      </GroundUnitGenerator>\n";
  // The whole text is compared, so attribute order, indentation and line ends count too. The
  // models follow the order of the GUID list, Sand before Ton, and the space in front of the
  // second model's GUID does not keep it from being found.
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<AnalysisInputData version=\"\" output-filename=\"/run/out.xml\">\n"
                  "  <AnalysisGenerator name=\"Lauf\">\n"
                  "    <parameter name=\"analysisType\" type=\"enum\" value=\"Gleiten\" valueGUID=\"" +
                      std::string(TSample::C) +
                      "\" />\n"
                      "  </AnalysisGenerator>\n"
                      "  <GroundmassModelGenerators>\n"
                      "    <GroundmassModelGenerator use-in-object-ids=\"yes\" name=\"Sand\" guid=\"" +
                      groundMasses[0] + "\">\n" + unit +
                      "    </GroundmassModelGenerator>\n"
                      "    <GroundmassModelGenerator use-in-object-ids=\"yes\" name=\"Ton\" guid=\"" +
                      groundMasses[1] + "\">\n" + unit +
                      "    </GroundmassModelGenerator>\n"
                      "  </GroundmassModelGenerators>\n"
                      "  <ActionGenerators>\n"
                      "    <ActionGenerator use-in-object-ids=\"yes\" name=\"Streifen 1\" guid=\"" +
                      foundation->GUID() +
                      "\">\n"
                      "      <parameter guid=\"" + std::string(TSample::T1) +
                      "\" name=\"\" type=\"enum\" value=\"\" />\n"
                      "      <Abschnitte />\n"
                      "    </ActionGenerator>\n"
                      "  </ActionGenerators>\n"
                      "</AnalysisInputData>\n");
}

TEST_F(AnalysisRunDatabaseTest, APostProcessingDocumentCarriesTheChosenResultWithItsSeries) {
  TGClass_KorvelO_AnalyseExecute& basic = Generator({TSample::A});
  // Reading a result first gives the database an object that the post-processing run can choose.
  // The five series are two depth lists, "depth" with two values and "other" with one, and three
  // series that depend on them.
  WriteBytes("result.xml",
             "<r kernel-name='K' kernel-version='2' run-date='2026-01-05' run-time='10:20:30'>"
             "<Analysis name='R1' variation='v' tree-name='T' full-name='F'><parameter name='analysisType' valueGUID='" +
                 std::string(TSample::A) +
                 "'/></Analysis><DataSet>"
                 "<parameterSeries name='depth'>0,1</parameterSeries>"
                 "<parameterSeries name='other' unit='m'>0.5</parameterSeries>"
                 "<parameterSeries name='s1' unit='cm' independent-parameter-series='depth'>1,2</parameterSeries>"
                 "<parameterSeries name='s2' independent-parameter-series='other'>7</parameterSeries>"
                 "<parameterSeries name='s3' unit='kPa' independent-parameter-series='depth'>3,4</parameterSeries>"
                 "</DataSet></r>");
  ReadResult(basic, PathOf("result.xml"));
  const std::vector<TKorvelResultRow> results = KORVEL_ReadResults(FDatabase->Database(), basic.GUID());
  ASSERT_EQ(results.size(), 1U);

  std::unique_ptr<TGClass_VarnikObject> object = FDatabase->NewGenerator("G1GRPANL");
  TGClass_KorvelO_AnalyseExecute* post = TAnalysisRunDatabase::Execution(*object);
  ASSERT_NE(post, nullptr);
  post->SetName("Auswertung 1");
  auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
      post->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  analysis->SetGUID(TSample::P);
  // The new entry holds just the GUID of the chosen result; the result itself is read from the
  // database when the document is built.
  post->PostProcExeResults()
      ->AddClassToCollection(TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass())
      ->SetPVString(TGClass_KorvelO_Analyse_ExeResult::ResultAnalysisGUIDIdent, results[0].ObjectGUID);
  // A chosen result that no longer exists is left out.
  post->PostProcExeResults()
      ->AddClassToCollection(TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass())
      ->SetPVString(TGClass_KorvelO_Analyse_ExeResult::ResultAnalysisGUIDIdent, "{gone}");
  // Depth lists are written under new names, one per distinct list: s1 and s3 share 0.000,1.000 as
  // depth1, s2 gets 0.500 as depth2, and the names "depth" and "other" are gone. Their unit is m
  // even for "depth", which was read without one. Date and time come back from the stored run time
  // exactly as the result file gave them.
  EXPECT_EQ(KernelInputText(*post, &FDatabase->Database(), analysis, "/run/out.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<PostProcessingInputData output-filename=\"/run/out.xml\">\n"
            "  <PostProcessingGenerator name=\"Auswertung 1\">\n"
            "    <parameter name=\"postProcessingType\" type=\"enum\" value=\"Auswertung\" valueGUID=\"" +
                std::string(TSample::P) +
                "\" />\n"
                "  </PostProcessingGenerator>\n"
                "  <AnalysisResults>\n"
                "    <AnalysisResult run-date=\"2026-01-05\" run-time=\"10:20:30\" kernel-version=\"2\" "
                "kernel-name=\"K\">\n"
                "      <AnalysisInputData>\n"
                "        <Analysis name=\"R1\" variation=\"v\" tree-name=\"T\" full-name=\"F\">\n"
                "          <parameter name=\"analysisType\" type=\"enum\" value=\"Grundbruch\" valueGUID=\"" +
                std::string(TSample::A) +
                "\" />\n"
                // The result's analysis carries a norm per configured model, the defaults here.
                "          <parameter guid=\"" + std::string(TSample::M1) +
                "\" name=\"safety\" value=\"EC7\" type=\"enum\" />\n"
                "          <parameter guid=\"" + std::string(TSample::M2) +
                "\" name=\"soil\" value=\"mohr\" type=\"enum\" />\n"
                "        </Analysis>\n"
                "      </AnalysisInputData>\n"
                "      <DataSet>\n"
                "        <parameterSeries name=\"depth1\" type=\"float\" separator=\",\" unit=\"m\">0.000,1.000"
                "</parameterSeries>\n"
                "        <parameterSeries name=\"depth2\" type=\"float\" separator=\",\" unit=\"m\">0.500"
                "</parameterSeries>\n"
                "        <parameterSeries name=\"s1\" type=\"float\" separator=\",\" unit=\"cm\" "
                "independent-parameter-series=\"depth1\">1,2</parameterSeries>\n"
                "        <parameterSeries name=\"s2\" type=\"float\" separator=\",\" unit=\"\" "
                "independent-parameter-series=\"depth2\">7</parameterSeries>\n"
                "        <parameterSeries name=\"s3\" type=\"float\" separator=\",\" unit=\"kPa\" "
                "independent-parameter-series=\"depth1\">3,4</parameterSeries>\n"
                "      </DataSet>\n"
                "    </AnalysisResult>\n"
                "  </AnalysisResults>\n"
                "</PostProcessingInputData>\n");
}

TEST_F(AnalysisRunDatabaseTest, TheDebugModeWritesTheDocumentsAndStartsNoKernel) {
  // A kernel that could run is configured on purpose: the missing kernel.log then shows that debug
  // mode did not start it.
  UseKernel(TSample::A, Kernel("kernel.sh", kKernelBody));
  // The colon and the slash become underscores in file names while the space stays, so "Pile: A/B"
  // gives "Pile_ A_B". Inside the document the name is written unchanged.
  S.Config->Korvel_Analyses()->FindAnalysis(TSample::A)->SetName("Pile: A/B");
  // B depends on A: A is no master of its own, it is written in B's series.
  TGClass_KorvelO_AnalyseExecute& execution = Generator({TSample::A, TSample::B});
  // A file name as second argument turns debug mode on and serves as the pattern: case.xml with
  // the master's name Setzung gives case_Setzung.xml and case_Setzung_KorvelOut.xml.
  EXPECT_EQ(ExecuteAnalyse(execution, PathOf("case.xml"), {}), 0);
  EXPECT_FALSE(fs::exists(PathOf("kernel.log")));
  EXPECT_FALSE(fs::exists(PathOf("case_Pile_ A_B.xml")));
  const std::string series = ReadBytes("case_Setzung.xml");
  EXPECT_NE(series.find("values=\"Setzung,Pile: A/B\""), std::string::npos) << series;
  EXPECT_TRUE(fs::exists(PathOf("case_Setzung_KorvelOut.xml")));
  // With B gone from the list, A is a master of its own, so the file that was absent before is
  // expected now.
  execution.KorvelO_Analyses()->FreeAll();
  static_cast<TGClass_KorvelO_Analyse*>(
      execution.KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()))
      ->SetGUID(TSample::A);
  EXPECT_EQ(ExecuteAnalyse(execution, PathOf("case.xml"), {}), 0);
  const std::string input = ReadBytes("case_Pile_ A_B.xml");
  EXPECT_TRUE(input.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << input;
  EXPECT_NE(input.find("output-filename=\"" + PathOf("case_Pile_ A_B_KorvelOut.xml") + "\""), std::string::npos)
      << input;
  EXPECT_TRUE(fs::exists(PathOf("case_Pile_ A_B_KorvelOut.xml")));
  // The run makes the output file itself, and it stays empty because no kernel writes to it.
  EXPECT_EQ(fs::file_size(PathOf("case_Pile_ A_B_KorvelOut.xml")), 0U);
}

}  // namespace
}  // namespace varnik
