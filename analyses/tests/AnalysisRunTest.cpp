// Analysis runs: the kernel input document, the run's private folder and file names, the kernel
// started, waited for and cancelled, and the kernel's output file read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/run/AnalysisRun.h"
#include "analyses/run/KernelInputDocument.h"
#include "analyses/run/KernelResults.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/NamedTree.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using TSample = TAnalysisObjectsSample;

// Fixture for the single steps of a run, called one by one without a database: building the
// document text, choosing file names, finding and starting the program, and reading its output.
// Objects are created in memory with CreateRoot, and kernels are small shell scripts in the test's
// own folder.
class AnalysisRunTest : public TKorvelTest {
 protected:
  AnalysisRunTest() : TKorvelTest("AnalysisRunTest") {}

  // Returns a pointer to the entry inside the execution's collection, so it is valid as long as
  // that entry is. A GUID that is not configured is accepted too; the tests use one to see how an
  // unknown analysis is written.
  static TGClass_KorvelO_Analyse* AddAnalysis(TGClass_KorvelO_AnalyseExecute& execution, std::string_view guid) {
    auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
        execution.KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
    analysis->SetGUID(guid);
    analysis->PrepareModelNorms(false);
    return analysis;
  }
  std::string Kernel(std::string_view name, std::string_view body) const {
    WriteBytes(name, "#!/bin/sh\n" + std::string(body));
    ::chmod(PathOf(name).c_str(), 0700);
    return PathOf(name);
  }
  // Writes the attributes as name=value; in document order, so a comparison also checks their
  // order and that no further attribute is present.
  static std::string ParameterText(const std::vector<TGClass_KorvelO_Analyse*>& serie) {
    pugi::xml_document document;
    pugi::xml_node parameter = document.append_child("parameter");
    AppendAnalysisTypeValues(parameter, serie);
    std::string text;
    for (const pugi::xml_attribute& attribute : parameter.attributes())
      text += std::string(attribute.name()) + "=" + attribute.value() + ";";
    return text;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSample S;
};

TEST_F(AnalysisRunTest, TheAnalysisTypeParameterNamesOneAnalysisOrTheSeriesValues) {
  S.Config->Korvel_Analyses()->FindAnalysis(TSample::A)->SetPVString(TGClass_Korvel_Analyse::XMLNameIdent, "bearing");
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  TGClass_KorvelO_Analyse* a = AddAnalysis(*execution, TSample::A);
  TGClass_KorvelO_Analyse* c = AddAnalysis(*execution, TSample::C);
  TGClass_KorvelO_Analyse* unknown = AddAnalysis(*execution, "{00000000-0000-0000-0000-000000000099}");
  const std::string cGUID(TSample::C);
  const std::string aGUID(TSample::A);
  struct TCase {
    std::vector<TGClass_KorvelO_Analyse*> Serie;
    std::string Text;
  };
  // One analysis gives value and valueGUID, several give variation, values and valuesGUID with
  // comma-separated lists in series order, and an empty series gives no attributes. The value is
  // the XML name where one is set, "bearing" here, and otherwise the analysis name, such as
  // Gleiten. An analysis that is not configured keeps its own name and gets the text "unknown
  // GUID".
  for (const TCase& t : {
           TCase{{a}, "value=bearing;valueGUID=" + aGUID + ";"},
           TCase{{c}, "value=Gleiten;valueGUID=" + cGUID + ";"},
           TCase{{unknown}, "value=" + unknown->Name() + ";valueGUID=unknown GUID;"},
           TCase{{unknown, c}, "variation=values;values=" + unknown->Name() + ",Gleiten;valuesGUID=unknown GUID," +
                                   cGUID + ";"},
           TCase{{}, ""},
       }) {
    SCOPED_TRACE(t.Text);
    EXPECT_EQ(ParameterText(t.Serie), t.Text);
  }
}

TEST_F(AnalysisRunTest, ABasicDocumentWithoutChosenObjectsKeepsItsEmptyGeneratorElements) {
  // The version is the master's, the first of the series.
  S.Config->Korvel_Analyses()->FindAnalysis(TSample::B)->SetPVString(
      TGClass_Korvel_Analyse::ExecuteApplicationVersionIdent, "2.1");
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  execution->SetName("Lauf Ö");
  AddAnalysis(*execution, TSample::A);
  TGClass_KorvelO_Analyse* b = AddAnalysis(*execution, TSample::B);
  // AddAnalysis prepared model norms, which would add parameters to the document; they are removed
  // so that the generator element holds just the analysis type.
  for (std::int32_t i = 0; i < execution->KorvelO_Analyses()->Count(); ++i)
    execution->KorvelO_Analyses()->Analyse(i)->ModelNorms()->FreeAll();
  // The null database suffices because no ground models or foundations are chosen. Although A was
  // added first, the master B leads both lists: Setzung before Grundbruch.
  const std::string text = KernelInputText(*execution, nullptr, b, "/run/out.xml");
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<AnalysisInputData version=\"2.1\" output-filename=\"/run/out.xml\">\n"
            "  <AnalysisGenerator name=\"Lauf Ö\">\n"
            "    <parameter name=\"analysisType\" type=\"enum\" variation=\"values\" values=\"Setzung,Grundbruch\" "
            "valuesGUID=\"" + std::string(TSample::B) + "," + std::string(TSample::A) + "\" />\n"
            "  </AnalysisGenerator>\n"
            "  <GroundmassModelGenerators />\n"
            "  <ActionGenerators />\n"
            "</AnalysisInputData>\n");
  // Without a result file name and without a configured analysis neither attribute is written.
  auto other = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  TGClass_KorvelO_Analyse* unknown = AddAnalysis(*other, "{00000000-0000-0000-0000-000000000099}");
  const std::string bare = KernelInputText(*other, nullptr, unknown, "");
  EXPECT_NE(bare.find("<AnalysisInputData>"), std::string::npos) << bare;
  EXPECT_NE(bare.find("valueGUID=\"unknown GUID\""), std::string::npos) << bare;
}

TEST_F(AnalysisRunTest, ResultSeriesShareTheirDepthListsAndFollowAllIndependentSeries) {
  pugi::xml_document document;
  pugi::xml_node dataSet = document.append_child("DataSet");
  // The fields are name, unit, depths and values. Series with the same depth text share one list:
  // settlement and stress point to depth1, tilt to depth2. The depth lists are written ahead of
  // the series that refer to them.
  AppendDataSetSeries(dataSet, {{"settlement", "cm", "0.000,1.500", "1,2"},
                                {"stress", "kPa", "0.000,1.500", "3,4"},
                                {"tilt", "", "0.500", "7"}});
  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  EXPECT_EQ(text.str(),
            "<?xml version=\"1.0\"?><DataSet>"
            "<parameterSeries name=\"depth1\" type=\"float\" separator=\",\" unit=\"m\">0.000,1.500</parameterSeries>"
            "<parameterSeries name=\"depth2\" type=\"float\" separator=\",\" unit=\"m\">0.500</parameterSeries>"
            "<parameterSeries name=\"settlement\" type=\"float\" separator=\",\" unit=\"cm\" "
            "independent-parameter-series=\"depth1\">1,2</parameterSeries>"
            "<parameterSeries name=\"stress\" type=\"float\" separator=\",\" unit=\"kPa\" "
            "independent-parameter-series=\"depth1\">3,4</parameterSeries>"
            "<parameterSeries name=\"tilt\" type=\"float\" separator=\",\" unit=\"\" "
            "independent-parameter-series=\"depth2\">7</parameterSeries>"
            "</DataSet>");
  struct TCase {
    std::string Registered, Name, Unit;
  };
  // The unit is taken from the last bracket pair, so "a [x] b [kPa]" keeps [x] in its name.
  // Trailing spaces are cut, and a bracket that is not closed gives the name before it and no
  // unit.
  for (const TCase& c : {TCase{"settlement [cm]", "settlement", "cm"}, TCase{"Setzung  ", "Setzung", ""},
                         TCase{"a [x] b [kPa]", "a [x] b", "kPa"}, TCase{"open [cm", "open", ""}}) {
    SCOPED_TRACE(c.Registered);
    std::string name;
    std::string unit;
    SplitRegisteredSeriesName(c.Registered, name, unit);
    EXPECT_EQ(name, c.Name);
    EXPECT_EQ(unit, c.Unit);
  }
}

TEST_F(AnalysisRunTest, DebugNamesAndResultFileNames) {
  const TKernelDebugFiles files = KernelDebugFileNames("C:\\work\\case.xml", "Pile: A/B");
  EXPECT_EQ(files.Input, "C:\\work\\case_Pile_ A_B.xml");
  EXPECT_EQ(files.Output, "C:\\work\\case_Pile_ A_B_KorvelOut.xml");
  // A base name without an extension works as well. Each of the eleven special characters, the dot
  // and the comma among them, becomes one underscore, so the letters a to k stay apart.
  EXPECT_EQ(KernelDebugFileNames("/tmp/x", "a?b<c>d|e\"f'g*h.i,j;k").Input, "/tmp/x_a_b_c_d_e_f_g_h_i_j_k.xml");
  EXPECT_EQ(KernelResultFileName("/run/ZAV1.xml", 1), "/run/ZAV1_1.xml");
  EXPECT_EQ(KernelResultFileName("/run/ZAV1.xml", 1000000), "/run/ZAV1_1000000.xml");
}

TEST_F(AnalysisRunTest, ARunFolderIsPrivateItsFilesNewAndItGoesWithAllItHolds) {
  std::string path;
  {
    // The folder lives in this inner scope and is removed at its end; the path is copied out
    // beforehand so that it can still be checked.
    const TKernelRunFolder folder;
    path = folder.Path();
    EXPECT_EQ(FileMode(path), 0700U);
    const std::string first = folder.NewFile();
    const std::string second = folder.NewFile();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::path(first).filename().string().starts_with("ZAV"));
    EXPECT_EQ(fs::path(first).extension(), ".xml");
    EXPECT_EQ(fs::file_size(first), 0U);
    // This file did not come from NewFile, just as a kernel's result files do not, and has to go
    // with the folder all the same.
    PutFileText(fs::path(path) / "ZAV1_1.xml", "left by the kernel");
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(AnalysisRunTest, AKernelIsFoundByItsStoredPathAndOnlyInsideTheAllowedFolders) {
  const std::string kernel = Kernel("bin dir/kernel one", "exit 0\n");
  TGClass_Korvel_Analyse* a = S.Config->Korvel_Analyses()->FindAnalysis(TSample::A);
  a->SetExecuteApplication(kernel);
  const std::string folder = PathOf("bin dir");
  struct TCase {
    std::string Stored;
    std::string Folders;
    bool Found;
  };
  // An empty folder list sets no limit. Otherwise the list is split at semicolons and one matching
  // folder is enough, as in "/nowhere;" followed by the right folder. A program outside the
  // folders, a missing file or a Windows path gives an empty string and no error.
  for (const TCase& c : {TCase{kernel, "", true}, TCase{kernel, "/nowhere;" + folder, true},
                         TCase{kernel, PathOf("other"), false}, TCase{PathOf("missing"), "", false},
                         TCase{"C:\\Kernels\\kernel.exe", "", false}}) {
    SCOPED_TRACE(c.Stored + " in " + c.Folders);
    a->SetExecuteApplication(c.Stored);
    EXPECT_EQ(ResolveKernelProgram(*a, c.Folders), c.Found ? kernel : std::string());
  }
}

TEST_F(AnalysisRunTest, TheKernelGetsTheInputDocumentAndACancelEndsIt) {
  const std::string kernel = Kernel("my kernel.sh", "cp \"$1\" \"$1.seen\"\n");
  WriteBytes("in put.xml", "<AnalysisInputData/>");
  // The script copies the file named by its first argument, so the space in the path must not
  // split it. The copy is read right after the call, which therefore has to wait for the script to
  // end.
  RunKernelProcess(kernel, PathOf("in put.xml"));
  EXPECT_EQ(ReadBytes("in put.xml.seen"), "<AnalysisInputData/>");

  WriteBytes("plain.txt", "no program");
  try {
    RunKernelProcess(PathOf("plain.txt"), PathOf("in put.xml"));
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), kMsgKernelNotStarted);
    EXPECT_NE(std::string(error.what()).find(PathOf("plain.txt")), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
  }

  const std::string sleeper = Kernel("sleeper.sh", "sleep 30\ntouch \"$1.done\"\n");
  // The scope is opened after the earlier runs so that the cancel touches just the sleeper. The
  // cancel is set before the call: even then the call returns without an error, long before the
  // 30-second sleep is over.
  TVDORequestCancelScope scope;
  CancelCurrentRequest();
  const auto started = std::chrono::steady_clock::now();
  RunKernelProcess(sleeper, PathOf("in put.xml"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_FALSE(fs::exists(PathOf("in put.xml.done")));
}

TEST_F(AnalysisRunTest, TheOutputFileIsFoundByNameIgnoringCaseAndItsFirstMessageKept) {
  WriteBytes("out.xml",
             "<Root kernel-name=\"k\"><ERRORS><Error><type>E</type></Error><Error/></ERRORS>"
             "<messages><Message text=\"attribute\"/><Message>second</Message></messages></Root>");
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  tree->LoadXMLFile(PathOf("out.xml"));
  ASSERT_NE(FindFirstAnywhere(*tree, "root"), nullptr);
  const TGClass_VarnikTreeNode* errors = FindFirstAnywhere(*tree, "Errors");
  ASSERT_NE(errors, nullptr);
  const TGClass_VarnikTreeNode* type = FindDirectChild(*FindDirectChild(*errors, "error"), "TYPE");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(EntryValue(*type, "text"), "E");
  EXPECT_EQ(FindFirstAnywhere(*tree, "Warnings"), nullptr);
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  // The first message counts, and its text may stand in a "text" attribute instead of the
  // element's content.
  ReadExecuteMessage(*tree, *execution);
  EXPECT_EQ(execution->GetPVString(TGClass_KorvelO_AnalyseExecute::ExecuteMessageIdent), "attribute");
  // Without an owning object there is nowhere to record messages, and nothing is read.
  TKernelMessageCounts counts;
  EXPECT_NO_THROW(ReadExecuteResults(*execution, PathOf("missing.xml"), false, counts));
  EXPECT_EQ(ReadKernelMessages(*execution, *tree).Errors, 0);
  WriteBytes("bad.xml", "<Root><unclosed></Root>");
  EXPECT_THROW(tree->LoadXMLFile(PathOf("bad.xml")), EVarnikError);
}

TEST_F(AnalysisRunTest, TheQuestionListsOnlyTheCountsThatAreThere) {
  EXPECT_EQ(KernelMessagesQuestion({1, 0}),
            "The analysis returned the following messages:\r\n\r\nErrors:  1\r\n\r\nDo you want to view the messages?");
  EXPECT_EQ(KernelMessagesQuestion({0, 2}),
            "The analysis returned the following messages:\r\n\r\nWarnings:  2\r\n\r\nDo you want to view the messages?");
  // Without a database nothing runs and nothing is asked.
  auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  AddAnalysis(*execution, TSample::A);
  // The debug name alone is not enough: without a database the call returns 0 before any document
  // is written.
  EXPECT_EQ(ExecuteAnalyse(*execution, PathOf("debug.xml"), {}), 0);
  EXPECT_TRUE(Names().empty() || !Names().contains("debug_Grundbruch.xml"));
}

}  // namespace
}  // namespace varnik
