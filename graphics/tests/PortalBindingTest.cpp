// A portal request's data bound to a layout's frames: which frames take part, the database, the
// scale, the master query and the calculation, the errors the frames report, the version names,
// the quick-view settings and the selected-object test, on test frames that record each call.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/FrameDatabaseFake.h"

namespace varnik {
namespace {

// The two numbers must differ, since both classes are registered side by side in
// RegisterBindingTestClasses.
constexpr std::uint16_t kBindingTestFrameClassID = 64141, kBindingSingleFrameClassID = 64142;

// What the frames, the database list and the data road were asked, in order.
std::vector<std::string> GCalls;

// An empty list gives an empty text, which is why a call without settings is recorded as "quick
// view " with nothing after the space.
std::string Joined(const TStringList& AList) {
  std::string text;
  for (const std::string& line : AList) text += (text.empty() ? "" : ",") + line;
  return text;
}

// A frame recording its clearing, connection and calculation; a test gives it frame queries, an
// error to report while it calculates and a page count.
class TBindingTestFrame : public TGClass_ObjectFrameBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::string Name;
  // Present from the start; a frame whose optional is reset answers with a null pointer.
  std::optional<TTestScaleParams> ScaleParams{std::in_place};
  // Owned by the frame and null until WithFrameQuery fills it. A multi-object frame without it
  // takes part only if the request names objects.
  std::unique_ptr<TGClass_VarnikCollection> FrameQueries;
  std::string Error;
  // Two pages, so that a count taken from the frames differs from the 1 that remains when errors
  // stop the binding.
  std::int32_t Pages = 2;

  IElementScaleParams* INFO_GetScaleParams() override { return ScaleParams ? &*ScaleParams : nullptr; }
  TG_Varnik* GetDATA_FrameQueries() override { return FrameQueries.get(); }
  std::int32_t CALC_GetPageCount() override { return Pages; }
  void DATA_Clear(bool ClearFrameQueryParams) override {
    GCalls.push_back("clear " + Name + (ClearFrameQueryParams ? " all" : ""));
  }
  // Records the call before it reports the error, so a failing frame also counts as calculated.
  // The error goes to the graphic as lines and is not thrown, which lets the frames after it run.
  void DATA_ConnectAndCalcDrawElements() override {
    GCalls.push_back("calc " + Name);
    IVarnikGraphic* graphic = nullptr;
    if (!Error.empty() && GetGraphicInterface(graphic)) graphic->AddErrorLines(TStringList{Error});
  }
  void DATA_GetObjectIDList(TStringList& List) override { List.Add("ID of " + Name); }
  // One entry is enough to make the frame take part; its text plays no role in the recorded calls.
  void WithFrameQuery() {
    FrameQueries = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    FrameQueries->BuildStringCollection(TStringList{"Bohrungen"});
  }
};

const TVarnikClass& TBindingTestFrame::StaticVarnikClass() {
  // A local static, so the class description is built once on first use, after that of its base
  // class. The lambda is the factory that makes a frame from it.
  static const TVarnikClass info("TBindingTestFrame", &TGClass_ObjectFrameBase::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TBindingTestFrame>();
                                 });
  return info;
}
const TVarnikClass& TBindingTestFrame::VarnikClass() const { return StaticVarnikClass(); }

// A single-object frame by its class, as the built frames are: its type survives a file.
class TBindingSingleFrame : public TBindingTestFrame {
  VARNIK_CLASS_DECLARE()

 public:
  // The base runs first, so that the type set here is not overwritten by its defaults. A frame
  // made from the class alone, as when a file is loaded, is then already a single-object frame.
  void AfterInitProperties() override {
    TBindingTestFrame::AfterInitProperties();
    BasicRecord()->SetIdent(GLOT_SObjectFrame);
  }
};

const TVarnikClass& TBindingSingleFrame::StaticVarnikClass() {
  static const TVarnikClass info("TBindingSingleFrame", &TBindingTestFrame::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TBindingSingleFrame>();
                                 });
  return info;
}
const TVarnikClass& TBindingSingleFrame::VarnikClass() const { return StaticVarnikClass(); }

// The element test classes come first, then the two frame classes, each under its own number. The
// fixture passes this function on to the core registration.
void RegisterBindingTestClasses() {
  RegisterElementTestClasses();
  RegisterVarnikClass<TBindingTestFrame>(kBindingTestFrameClassID);
  RegisterVarnikClass<TBindingSingleFrame>(kBindingSingleFrameClassID);
}

// Databases by name; "Broken" cannot be opened.
class TRecordingPortalDatabases final : public IPortalDatabases {
 public:
  // Declared before View, which is bound to it: members are built in this order.
  std::unique_ptr<TGClass_VarnikCollection> Database = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // Mutable, because the const lookup below hands out a pointer through which the database can be
  // changed.
  mutable TFrameDatabaseFake View{*Database};
  // The third argument, the password, is neither used nor recorded.
  IFrameDatabase* WebServiceDataBaseNeeded(std::string_view DataBase, std::string_view UserName,
                                           std::string_view) const override {
    // Recorded before the throw, so a failed opening still appears among the calls.
    GCalls.push_back("database " + std::string(DataBase) + " " + std::string(UserName));
    if (DataBase == "Broken") throw EVarnikError(5000, "cannot open Broken");
    return &View;
  }
};

// The frame data source with the recording databases.
class TRecordingDataSource final : public IFrameDataSource {
 public:
  IPortalDatabases& PortalDatabases() const override { return Databases; }
  mutable TRecordingPortalDatabases Databases;
};

class TRecordingFrameData final : public IObjectFrameData {
 public:
  // The fixture sets it to the view of the recording databases. The words " of the database" then
  // prove that a frame's object query got the very database that was opened for it.
  const IFrameDatabase* Database = nullptr;
  std::unique_ptr<IFrameScratchQuery> QueryFromObjectIDs(const IFrameDatabase* ADataBase,
                                                         const TStringList& AObjectIDs) override {
    GCalls.push_back(std::string("objects ") + Joined(AObjectIDs) + (ADataBase == Database ? " of the database" : ""));
    // No query is handed back, and the frame is calculated all the same.
    return nullptr;
  }
};

class TRecordingGroupData final : public IGraphicGroupData {
 public:
  void DATA_Refresh(TG_Varnik& AGroup, bool ClearFrameQueryParams) const override {
    // The cast to a reference throws if the group is not a test frame, so a wrong object cannot be
    // recorded unnoticed.
    GCalls.push_back("refresh " + dynamic_cast<TBindingTestFrame&>(AGroup).Name + (ClearFrameQueryParams ? " all" : ""));
  }
};

// A report's lines as a test sets them; none while Available is false.
class TTestReportData final : public IPortalReportData {
 public:
  bool Available = true;
  std::vector<std::string> Lines;
  // Written by the const method below, so that a test can see which separator was asked for.
  mutable std::string Separator;
  bool ReportToSeparatedText(TG_Varnik&, std::string_view ASeparator, TStringList& ALines) const override {
    Separator = ASeparator;
    for (const std::string& line : Lines) ALines.Add(line);
    return Available;
  }
};

class TRecordingQuickView final : public IGraphicExtensionConfig {
 public:
  void SetPortalParams(TGClass_Graphic&, const TStringList& AQLConfigs) const override {
    GCalls.push_back("quick view " + Joined(AQLConfigs));
  }
};

// A base class of the fixture and not a member: bases are built before members, so the classes are
// registered before the Graphic member creates its graphic.
struct TBindingClasses {
  TBindingClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterBindingTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class PortalBindingTest : public ::testing::Test, private TBindingClasses {
 protected:
  PortalBindingTest() {
    // The record is global and would otherwise still hold the calls of the test before.
    GCalls.clear();
    auto source = std::make_unique<TRecordingDataSource>();
    auto data = std::make_unique<TRecordingFrameData>();
    // The address is taken before the source is moved away. It stays valid, since moving the
    // unique_ptr leaves the object where it is.
    data->Database = &source->Databases.View;
    // Registration hands back the source that was there before; it is kept so that the destructor
    // can restore it.
    FOldDataSource = RegisterFrameDataSource(std::move(source));
    FFrameData = std::make_unique<TFrameDataFake>(std::move(data));
    FExtensionFakes = std::make_unique<TDrawingExtensionsFakes>(TDrawingExtensionFakes{
        .ExtensionConfig = std::make_unique<TRecordingQuickView>(), .GroupData = std::make_unique<TRecordingGroupData>()});
    Graphic->SetIsLayout(true);
  }
  // Takes the fakes away in the reverse order of their setup and puts the former data source back.
  // The Graphic member is destroyed after this body, when the former source is in place again.
  ~PortalBindingTest() override {
    FExtensionFakes.reset();
    FFrameData.reset();
    RegisterFrameDataSource(std::move(FOldDataSource));
  }

  std::unique_ptr<TFrameDataFake> FFrameData;

  // The graphic owns the frame. The returned pointer is only borrowed and ends with FreeAll or
  // with the replacement of Graphic.
  TBindingTestFrame* AddFrame(std::string AName, TGL_OType AType) {
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TBindingTestFrame>(objects));
    frame->BasicRecord()->SetIdent(AType);
    frame->Name = std::move(AName);
    return frame;
  }
  bool Bind(const std::string& ARequest) {
    TGO_PortalData data;
    data.InitFromRequestString(ARequest);
    // Cleared after the request is parsed, so the record holds just the calls of the binding.
    GCalls.clear();
    return Graphic->PORTAL_DataToLayout(data);
  }
  std::int32_t PageCount() const { return Graphic->GraphicPage()->PageInformation.PageCount; }

  std::unique_ptr<TDrawingExtensionsFakes> FExtensionFakes;
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::unique_ptr<IFrameDataSource> FOldDataSource;
  using TCalls = std::vector<std::string>;
};

constexpr std::string_view kDatabase = "[Database]\nName=Bohrungen\nUsername=anna\nPassword=geheim\n";

TEST_F(PortalBindingTest, WhichFramesTakePartAndWhetherAMultiObjectFrameReceivedData) {
  struct TCase {
    std::string Name;
    bool WithFrameQuery;
    std::string Request;
    // True in the cases where the multi-object frame received data; the single-object frame is
    // calculated in each case and does not change the result.
    bool Result;
    // With two object IDs, the single-object frame asks for B-1 alone and the multi-object frame
    // for B-1 and B-2. The database is asked for again by each frame that takes part.
    TCalls Calls;
  };
  const std::vector<TCase> cases = {
      {"multi frame without query or IDs: skipped", false, "", false,
       {"clear S all", "clear M all", "quick view ", "database Bohrungen anna", "calc S"}},
      {"object IDs make every multi frame take part", false, "[Objects]\nObjectID1=B-1\nObjectID2=B-2\n", true,
       {"clear S all", "clear M all", "quick view ", "database Bohrungen anna", "objects B-1 of the database", "calc S",
        "database Bohrungen anna", "objects B-1,B-2 of the database", "calc M"}},
      {"a frame query of its own", true, "", true,
       {"clear S all", "clear M all", "quick view ", "database Bohrungen anna", "calc S", "database Bohrungen anna",
        "calc M"}},
  };
  for (const TCase& c : cases) {
    // A fresh graphic for each case, so that the frames and queries of the case before are gone.
    Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    Graphic->SetIsLayout(true);
    AddFrame("S", GLOT_SObjectFrame);
    TBindingTestFrame* multi = AddFrame("M", GLOT_MObjectFrame);
    if (c.WithFrameQuery) multi->WithFrameQuery();
    EXPECT_EQ(Bind(std::string(kDatabase) + c.Request), c.Result) << c.Name;
    EXPECT_EQ(GCalls, c.Calls) << c.Name;
  }
}

TEST_F(PortalBindingTest, OnlySingleObjectFramesAreAllBoundAndTheResultStaysFalse) {
  AddFrame("A", GLOT_SObjectFrame);
  AddFrame("B", GLOT_SObjectFrame);
  AddFrame("Text", GLOT_DrawText);  // no frame: left alone
  EXPECT_FALSE(Bind(std::string(kDatabase)));
  EXPECT_EQ(GCalls, (TCalls{"clear A all", "clear B all", "quick view ", "database Bohrungen anna", "calc A",
                            "database Bohrungen anna", "calc B"}));
  // Two frames of two pages each give 2, so the page counts are not added up.
  EXPECT_EQ(PageCount(), 2);
}

TEST_F(PortalBindingTest, APositiveScaleReachesEveryFrameThatTakesPartWhole) {
  struct TCase {
    std::string Scale;
    // The first frame takes part; the second has neither a query nor object IDs and keeps its 100.
    std::uint32_t Single, Skipped;
  };
  // Zero, a negative number and 4000000000, which is too large for a signed 32-bit number, leave
  // the scale alone. 100000 needs more than 16 bits and must arrive uncut.
  const std::vector<TCase> cases = {{"", 100, 100}, {"Scale=0\n", 100, 100}, {"Scale=-5\n", 100, 100},
                                    {"Scale=2500\n", 2500, 100}, {"Scale=100000\n", 100000, 100},
                                    {"Scale=4000000000\n", 100, 100}};
  for (const TCase& c : cases) {
    TBindingTestFrame* single = AddFrame("S", GLOT_SObjectFrame);
    TBindingTestFrame* skipped = AddFrame("M", GLOT_MObjectFrame);
    Bind("[Params]\n" + c.Scale);
    EXPECT_EQ(single->ScaleParams->Scale(), c.Single) << c.Scale;
    EXPECT_EQ(skipped->ScaleParams->Scale(), c.Skipped) << c.Scale;
    // Empties the graphic for the next case; the two pointers above are no longer valid after
    // this.
    Graphic->GraphicObjects()->FreeAll();
  }
  // Through the request's preparation as well.
  TBindingTestFrame* frame = AddFrame("S", GLOT_SObjectFrame);
  Graphic->PORTAL_PrepareLayout("[Params]\nScale=100000\n", false, false);
  EXPECT_EQ(frame->ScaleParams->Scale(), 100000u);
}

TEST_F(PortalBindingTest, AGraphicThatIsNoLayoutRefreshesItsFramesOnlyForQueries) {
  Graphic->SetIsLayout(false);
  AddFrame("S", GLOT_SObjectFrame);
  AddFrame("M", GLOT_MObjectFrame);
  // The setting is cut at its first equals sign, so its value "Scale=1:500" arrives whole. Without
  // query parameters no frame is refreshed.
  EXPECT_FALSE(Bind("[QLConfigs]\nQLConfig1=Scale=1:500\n"));
  EXPECT_EQ(GCalls, (TCalls{"quick view Scale=1:500"}));
  // The pages are counted even though no frame was bound.
  EXPECT_EQ(PageCount(), 2);
  EXPECT_FALSE(Bind("[QueryParams]\nQuery1=Bohrungen~Tiefe=10\n"));
  // The refresh comes before the quick-view settings and keeps the frame query parameters, hence
  // no " all". It also reaches the multi-object frame, which has no query of its own.
  EXPECT_EQ(GCalls, (TCalls{"refresh S", "refresh M", "quick view "}));
}

TEST_F(PortalBindingTest, TheVersionNameSplitsAtTheFirstTab) {
  AddFrame("S", GLOT_SObjectFrame);
  Bind("[Params]\nVersionName=Bohrung 2\tAusbau 3\tx\n");
  EXPECT_EQ(Graphic->BoreholeVersionName(), "Bohrung 2");
  // Further tabs belong to the second name.
  EXPECT_EQ(Graphic->WellVersionName(), "Ausbau 3\tx");
  Bind("[Params]\nVersionName=Nur Bohrung\n");
  // Without a tab only the borehole version is set.
  EXPECT_EQ(Graphic->BoreholeVersionName(), "Nur Bohrung");
  // Still the value of the request before, since a name without a tab leaves it untouched.
  EXPECT_EQ(Graphic->WellVersionName(), "Ausbau 3\tx");
}

TEST_F(PortalBindingTest, ErrorsOfEveryFrameBecomeOneErrorAndThePagesAreNotRecounted) {
  // An entry left from earlier work must not show up in the error raised below.
  Graphic->ExceptionStack.Add("left from before");
  for (const std::string name : {"A", "B", "C"}) AddFrame(name, GLOT_SObjectFrame)->Error = "error of " + name;
  const TRaisedVarnikError error = ExpectVarnikError([&] { Bind(std::string(kDatabase)); });
  // One line for each frame in frame order, so the first error did not keep B and C from being
  // calculated.
  EXPECT_EQ(error.Lines, "error of A\nerror of B\nerror of C\n");
  EXPECT_EQ(std::count(GCalls.begin(), GCalls.end(), "calc A") + std::count(GCalls.begin(), GCalls.end(), "calc B") +
                std::count(GCalls.begin(), GCalls.end(), "calc C"),
            3);
  EXPECT_EQ(PageCount(), 1);
  // The errors stay on the stack after the throw; the old entry is gone, otherwise there would be
  // four.
  EXPECT_EQ(Graphic->ExceptionStack.Count(), 3);
}

TEST_F(PortalBindingTest, ADatabaseThatCannotBeOpenedStopsAtTheFirstFrameThatTakesPart) {
  AddFrame("M", GLOT_MObjectFrame);  // skipped: asks for no database
  AddFrame("A", GLOT_SObjectFrame);
  AddFrame("B", GLOT_SObjectFrame);
  EXPECT_EQ(ExpectVarnikError([&] { Bind("[Database]\nName=Broken\n"); }).ID, 5000);
  // All frames are cleared before any database is opened, so B is already empty when the binding
  // stops at A. The request has no user name, hence the space at the end of the last call.
  EXPECT_EQ(GCalls, (TCalls{"clear M all", "clear A all", "clear B all", "quick view ", "database Broken "}));
}

TEST_F(PortalBindingTest, TheSelectedObjectTestLooksAtTheFirstObjectIDInAnyCase) {
  struct TCase {
    std::string Objects;
    bool Selected;
  };
  // The name counts only as the first object: in the third case it comes second and the answer is
  // false.
  const std::vector<TCase> cases = {{"ObjectID1=SelectedVOMObject", true},
                                    {"ObjectID1=selectedvomobject", true},
                                    {"ObjectID1=B-1\nObjectID2=SelectedVOMObject", false},
                                    {"", false}};
  for (const TCase& c : cases)
    EXPECT_EQ(Graphic->PORTAL_ObjectIsSelectedVOMObject("[Objects]\n" + c.Objects + "\n"), c.Selected) << c.Objects;
}

TEST_F(PortalBindingTest, TheMultiObjectFramesObjectIDs) {
  TStringList ids;
  Graphic->PORTAL_GetMFrameObjectIDs(ids);
  EXPECT_EQ(ids.Count(), 0);
  AddFrame("S", GLOT_SObjectFrame);
  AddFrame("M1", GLOT_MObjectFrame);
  AddFrame("M2", GLOT_MObjectFrame);
  Graphic->PORTAL_GetMFrameObjectIDs(ids);
  // The single-object frame is passed over, and of the two multi-object frames only the first
  // gives its IDs.
  EXPECT_EQ(Joined(ids), "ID of M1");
}

TEST_F(PortalBindingTest, TheDataAnswerIsTheReportOfTheFirstFrameAsSeparatedText) {
  TTempFolder folder("portaldata");
  TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
  TGClass_GraphicObjects* children =
      objects->InsertItem(TG_Varnik::CreateWithParent<TBindingSingleFrame>(objects))->GroupObjects();
  children->InsertItem(TG_Varnik::CreateWithParent<TTestAreaElement>(children))->BasicRecord()->SetIdent(GLOT_DrawReport);
  const std::string layout = folder.PathOf("Report.vlo");
  Graphic->SaveToFile(layout);
  const std::string request = "[Params]\nLAYOUT=" + layout + "\n";

  // Until the reports register, the answer is not available.
  EXPECT_EQ(ExpectVarnikError([&] { Graphic->PORTAL_ProduceData(PortalRequestFromIniText(request), false); }).ID, 1094);
  auto report = std::make_unique<TTestReportData>();
  // Taken before the pointer is moved into the fakes below, which own the report until the end of
  // the test.
  TTestReportData& data = *report;
  const TDrawingExtensionsFakes reportFakes(TDrawingExtensionFakes{.PortalReportData = std::move(report)});
  data.Lines = {"Bohrung;Tiefe", "B-1;12,5", "Größe;3"};
  // The answer starts with the UTF-8 byte order mark and ends each line with CR LF. The mark is a
  // literal of its own, because the B of "Bohrung" is a hex digit and would otherwise be read as
  // part of the last escape.
  EXPECT_EQ(Graphic->PORTAL_ProduceData(PortalRequestFromIniText(request), false).AsString(),
            "\xEF\xBB\xBF" "Bohrung;Tiefe\r\nB-1;12,5\r\nGröße;3\r\n");
  EXPECT_EQ(data.Separator, ",");
  // Interactive use only: no file is chosen on a server, the answer is null.
  EXPECT_TRUE(Graphic->PORTAL_ProduceData(PortalRequestFromIniText(request), true).IsEmpty());
  // The report stays available but has no lines, which is an error and not an empty answer.
  data.Lines.clear();
  // The first matching handler wins, so the one for EVarnikError stands before the general one,
  // and an error of that type fails the test.
  try {
    Graphic->PORTAL_ProduceData(PortalRequestFromIniText(request), false);
    ADD_FAILURE() << "no data answered";
  } catch (const EVarnikError&) {
    ADD_FAILURE() << "a plain error is expected";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "There were no data collected.");
  }
}

}  // namespace
}  // namespace varnik
