// The report PDF of a layout collection: which layouts a report draws and in which order, its
// checks, the page numbers, and the multi-object run, on test frames that record which layout
// they were filled in and with which objects.
#include "drawings/layouts/LayoutReport.h"
#include "graphics/document/PortalRequest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/util/AnswerBounds.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayoutCollectionFiles.h"
#include "graphics/device/PdfDocument.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/FrameDatabaseFake.h"

namespace varnik {
namespace {

// The fixture registers the two frame classes under these IDs, so that layouts saved to files come
// back from loading with the test frames in them. They must differ from each other and from the ID
// of any other registered class.
constexpr std::uint16_t kReportSingleFrameClassID = 64190, kReportMultiFrameClassID = 64191;

using TIDs = std::vector<std::uint32_t>;
using TCalls = std::vector<std::string>;

// Per layout name: the objects its multi-object frame lists and its page count.
std::map<std::string, std::vector<std::string>> GFrameObjects;
// Keyed by the layout's name and written by SaveLayout. A frame reads its count here through
// CALC_GetPageCount.
std::map<std::string, std::int32_t> GPages;
// "layout:objects" for every frame filled, in order.
TCalls GFilled;
// The object IDs of the latest query, joined with commas. QueryFromObjectIDs writes it, DATA_Clear
// empties it and the next fill logs it, so the log shows which objects a frame was filled with.
std::string GLastObjects;
// The layout whose filling cancels the running request, as its client hanging up would.
std::string GCancelledAt;

// Climbs from the element to the graphic around it and returns its description, which SaveLayout
// sets to the layout's name. An element outside any graphic gives the empty string.
std::string LayoutNameOf(const TG_Varnik& AElement) {
  const auto* layout = dynamic_cast<const TGClass_Graphic*>(AElement.GetParentClass(TGClass_Graphic::StaticVarnikClass()));
  return layout != nullptr ? layout->Description() : std::string();
}

// Stands in for the object frames; everything it answers is keyed by its layout's name, which
// survives the working copies.
class TReportTestFrame : public TGClass_ObjectFrameBase {
  VARNIK_CLASS_DECLARE()

 public:
  // A layout without an entry in GPages counts as one page.
  std::int32_t CALC_GetPageCount() override {
    const auto pages = GPages.find(LayoutNameOf(*this));
    return pages != GPages.end() ? pages->second : 1;
  }
  // A fill that follows a clear with no query in between is logged with nothing after the colon,
  // as in "Cover:".
  void DATA_Clear(bool) override { GLastObjects.clear(); }
  void DATA_ConnectAndCalcDrawElements() override {
    // The fill is logged before the request is cancelled, so the layout that cancels still appears
    // in GFilled although none of its pages follow.
    GFilled.push_back(LayoutNameOf(*this) + ":" + GLastObjects);
    if (LayoutNameOf(*this) == GCancelledAt) CancelCurrentRequest();
  }
  void DATA_GetObjectIDList(TStringList& List) override {
    // The index operator adds an empty list for a layout that has no entry, so such a frame, like
    // the one in "Empty", lists no objects.
    for (const std::string& id : GFrameObjects[LayoutNameOf(*this)]) List.Add(id);
  }
};

const TVarnikClass& TReportTestFrame::StaticVarnikClass() {
  // A function-local static, built once on first use. It links the class to its parent class and
  // holds the factory that creates a frame when just the class is known.
  static const TVarnikClass info("TReportTestFrame", &TGClass_ObjectFrameBase::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TReportTestFrame>();
                                 });
  return info;
}
const TVarnikClass& TReportTestFrame::VarnikClass() const { return StaticVarnikClass(); }

// The frame's type by its class, as the built frames have it: it survives the layout's file.
template <TGL_OType AIdent>
class TReportFrameOfType : public TReportTestFrame {
 public:
  static const TVarnikClass& StaticVarnikClass() {
    // Each instantiation of the template has its own static, so the single and the multi-object
    // frame are two classes with two names, both children of TReportTestFrame.
    static const TVarnikClass info(AIdent == GLOT_MObjectFrame ? "TReportMultiFrame" : "TReportSingleFrame",
                                   &TReportTestFrame::StaticVarnikClass(),
                                   [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                     return std::make_unique<TReportFrameOfType>();
                                   });
    return info;
  }
  // Without this override an object would report the class of TReportTestFrame, because the static
  // function called there is bound to that class.
  const TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }
  void AfterInitProperties() override {
    TReportTestFrame::AfterInitProperties();
    // Set after the base has initialised its properties, so that nothing done there can replace
    // the frame's type.
    BasicRecord()->SetIdent(AIdent);
  }
};
using TReportSingleFrame = TReportFrameOfType<GLOT_SObjectFrame>;
using TReportMultiFrame = TReportFrameOfType<GLOT_MObjectFrame>;

class TReportPortalDatabases final : public IPortalDatabases {
 public:
  std::unique_ptr<TGClass_VarnikCollection> Database = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // Built from the database above, so the order of the two members matters. It is mutable because
  // the const lookup below hands out a pointer through which the view can be changed.
  mutable TFrameDatabaseFake View{*Database};
  // The three arguments are ignored: whatever database is asked for, the answer is the same fake
  // view.
  IFrameDatabase* WebServiceDataBaseNeeded(std::string_view, std::string_view, std::string_view) const override {
    return &View;
  }
};

class TReportDataSource final : public IFrameDataSource {
 public:
  IPortalDatabases& PortalDatabases() const override { return FDatabases; }

 private:
  // Mutable because the const accessor returns a reference that is not const.
  mutable TReportPortalDatabases FDatabases;
};

class TReportFrameData final : public IObjectFrameData {
 public:
  std::unique_ptr<IFrameScratchQuery> QueryFromObjectIDs(const IFrameDatabase*, const TStringList& AObjectIDs) override {
    // Starts afresh for each query, so the IDs of an earlier object do not pile up: a query for A
    // and B leaves "A,B", and a following one for C leaves "C". The null result stands for no
    // query, since the test frames need nothing but the recorded IDs.
    GLastObjects.clear();
    for (const std::string& id : AObjectIDs) GLastObjects += (GLastObjects.empty() ? "" : ",") + id;
    return nullptr;
  }
};

// Which object frame SaveLayout puts beside the title. With None the layout has no test frame, so
// drawing it leaves no entry in GFilled.
enum class TFrame { None, Single, Multi };

class LayoutReportTest : public TDrawingTest {
 protected:
  LayoutReportTest() : TDrawingTest("layout-report") {
    // The fixture is constructed for each test, but the static runs its initialiser once per
    // process, so the classes are registered a single time. The comma expression runs both
    // registrations and then yields true.
    static const bool registered = (RegisterVarnikClass<TReportSingleFrame>(kReportSingleFrameClassID),
                                    RegisterVarnikClass<TReportMultiFrame>(kReportMultiFrameClassID), true);
    (void)registered;
    // Registering returns the data source that was in place before. The destructor puts it back,
    // so other tests in the process do not see this one.
    FOldDataSource = RegisterFrameDataSource(std::make_unique<TReportDataSource>());
    FFrameData = std::make_unique<TFrameDataFake>(std::make_unique<TReportFrameData>());
    GFrameObjects.clear();
    GPages.clear();
    GFilled.clear();
    // The cancelling test leaves a layout name here. Without the reset a later test that fills a
    // layout of that name would cancel its own request.
    GCancelledAt.clear();
  }
  ~LayoutReportTest() override {
    // Taken down in the reverse order of the constructor: the frame data fake goes first, then the
    // earlier data source returns.
    FFrameData.reset();
    RegisterFrameDataSource(std::move(FOldDataSource));
  }

  std::unique_ptr<IFrameDataSource> FOldDataSource;
  std::unique_ptr<TFrameDataFake> FFrameData;

  // Fixes the message language to English, since the tests compare whole message texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  void SaveLayout(const std::string& AName, TFrame AFrame, std::int32_t APages = 1) {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetDescription(AName);
    layout->SetIsLayout(true);
    // One name serves as description, key of GPages and file name. That is how a frame in a loaded
    // copy finds its page count again. The count takes effect through the test frame, so it says
    // nothing for a layout saved with TFrame::None.
    GPages[AName] = APages;
    TGClass_GraphicObjects* objects = layout->GraphicObjects();
    auto* title = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
    title->TextParams()->SetText("Title " + AName);
    title->SetElementPosition(200, 200, 1200, 200);
    if (AFrame != TFrame::None) {
      if (AFrame == TFrame::Multi)
        objects->InsertItem(TG_Varnik::CreateWithParent<TReportMultiFrame>(objects));
      else
        objects->InsertItem(TG_Varnik::CreateWithParent<TReportSingleFrame>(objects));
    }
    layout->SaveVarnikClassToFile((Folder() / (AName + ".VLO")).string());
  }

  // A collection of references (layout name, ID) with the reports, saved and loaded again.
  std::unique_ptr<TGClass_LayoutReferenceList> Collection(const TLayoutReferenceRows& ARefs,
                                                          const TLayoutReportRows& AReports) {
    // The file's stem is the list name that the message for an empty collection is expected to
    // show: "The layout list Reports contains no layouts."
    const std::string file = (Folder() / "Reports.VLC").string();
    TLayoutReferenceRows files;
    // A name that was never saved still gets its row, here "Missing.VLO". The tests use this to
    // get a reference whose layout cannot be loaded.
    for (const auto& [name, id] : ARefs) files.emplace_back(name + ".VLO", id);
    SaveLayoutCollectionFile(file, files, AReports);
    return LoadLayoutCollectionFile(file);
  }

  // The layouts filled and the pages appended when the entries are drawn for the request.
  struct TDrawn {
    TCalls Filled;
    std::int32_t Pages = 0;
    std::int32_t NextPage = 0;
  };
  static TDrawn Draw(TGClass_LayoutReferenceList& AList, const TIDs& AEntries, const std::string& ARequest) {
    // The working copies are made before the drawing and for the same entries. GFilled is emptied
    // after this step, so the result holds the fills of the drawing alone.
    PrepareReportWorkingCopies(AList, AEntries);
    TGO_PortalData data;
    data.InitFromRequestString(ARequest);
    TVarnikSynPDFDocument pdf;
    GFilled.clear();
    TDrawn drawn;
    // The return value is the number that the page after the report would have, which is checked
    // apart from the pages counted in the document.
    drawn.NextPage = DrawLayoutReport(AList, AEntries, data, pdf);
    drawn.Filled = GFilled;
    drawn.Pages = pdf.PageCount();
    return drawn;
  }
};

TEST_F(LayoutReportTest, EntriesNameReferencesByIDAndPagesRunOn) {
  SaveLayout("Cover", TFrame::Single, 1);
  SaveLayout("Two", TFrame::Single, 2);
  // The IDs differ from the positions: entry 3 is the second reference and entry 2 names none.
  // Taking entries for positions would draw the wrong layouts and fail the cases below.
  auto list = Collection({{"Cover", 1}, {"Two", 3}, {"Missing", 5}}, {});
  struct TCase {
    TIDs Entries;
    TCalls Filled;
    std::int32_t Pages;
  };
  const std::vector<TCase> cases = {
      {{1, 3}, {"Cover:", "Two:"}, 3},
      {{3, 5, 1}, {"Two:", "Cover:"}, 3},  // the missing file's entry skipped
      {{3, 1, 3}, {"Two:", "Cover:", "Two:"}, 5},
      {{0, 2, 9, 3}, {"Two:"}, 2},  // IDs that no reference has
      {{5}, {}, 0},
  };
  for (const TCase& c : cases) {
    const TDrawn drawn = Draw(*list, c.Entries, "");
    EXPECT_EQ(drawn.Filled, c.Filled) << ::testing::PrintToString(c.Entries);
    EXPECT_EQ(drawn.Pages, c.Pages) << ::testing::PrintToString(c.Entries);
    // Numbering starts at 1, so {3, 1, 3} with 2 + 1 + 2 = 5 pages returns 6, and a report that
    // draws nothing returns 1.
    EXPECT_EQ(drawn.NextPage, c.Pages + 1) << ::testing::PrintToString(c.Entries);
  }
}

TEST_F(LayoutReportTest, AMultiObjectLayoutRepeatsTheRunAfterItPerObject) {
  SaveLayout("Overview", TFrame::Multi);
  SaveLayout("Detail1", TFrame::Single);
  SaveLayout("Detail2", TFrame::Single, 2);
  SaveLayout("Closing", TFrame::Multi);
  SaveLayout("Empty", TFrame::Multi);
  // "Empty" is left out on purpose of the case: its frame is filled but lists no objects.
  GFrameObjects = {{"Overview", {"A", "B"}}, {"Closing", {"Z"}}};
  auto list = Collection(
      {{"Overview", 1}, {"Detail1", 2}, {"Detail2", 3}, {"Closing", 4}, {"Empty", 5}, {"Missing", 6}}, {});
  // X is the object of the request. The multi-object layouts are filled with X itself, while the
  // layouts repeated after them get the objects their frames list. After the run X applies again,
  // hence "Closing:X".
  const std::string objects = "[Objects]\nObjectID1=X\n";
  struct TCase {
    std::string Name;
    TIDs Entries;
    std::string Request;
    TCalls Filled;
    std::int32_t Pages;
  };
  // In the first case Overview draws one page, Detail1 and Detail2 draw 1 + 2 pages for A and
  // again for B, and Closing draws one, eight in all. In the last case, without objects, Overview
  // still draws its page but is not filled, so its page is counted (1 + 1 + 2 = 4) and its name is
  // absent from the list.
  const std::vector<TCase> cases = {
      {"the run up to the next multi-object layout, per object", {1, 2, 3, 4}, objects,
       {"Overview:X", "Detail1:A", "Detail2:A", "Detail1:B", "Detail2:B", "Closing:X"}, 1 + 2 * 3 + 1},
      {"a frame without objects draws its own pages and suppresses the run", {5, 2, 3}, objects, {"Empty:X"}, 1},
      {"a multi-object layout next: no run", {1, 4, 2}, objects, {"Overview:X", "Closing:X", "Detail1:Z"}, 3},
      {"entries without layout inside the run", {1, 6, 2, 6}, objects,
       {"Overview:X", "Detail1:A", "Detail1:B"}, 3},
      {"a filled multi-object layout as the last entry", {2, 1}, objects, {"Detail1:X", "Overview:X"}, 2},
      {"a layout drawn before and repeated after", {2, 1, 2}, objects,
       {"Detail1:X", "Overview:X", "Detail1:A", "Detail1:B"}, 4},
      {"not filled: every layout in its own turn", {1, 2, 3}, "", {"Detail1:", "Detail2:"}, 4},
  };
  for (const TCase& c : cases) {
    const TDrawn drawn = Draw(*list, c.Entries, c.Request);
    EXPECT_EQ(drawn.Filled, c.Filled) << c.Name;
    EXPECT_EQ(drawn.Pages, c.Pages) << c.Name;
  }
}

// The report draws what the layouts draw when each is loaded and attached in turn: the same
// document but for its creation date.
TEST_F(LayoutReportTest, TheReportPdfIsTheLayoutsAttachedInTurn) {
  SaveLayout("Cover", TFrame::None, 1);
  SaveLayout("Two", TFrame::Single, 2);
  auto list = Collection({{"Cover", 1}, {"Two", 3}}, {{"Logs", {3, 1, 3}}});
  const std::string report = PORTAL_ProduceReport(*list, PortalRequestFromIniText("[Params]\nREPORTNAME=Logs\n"));

  TVarnikSynPDFDocument flat;
  flat.BeginDoc();
  std::int32_t page = 1;
  for (const std::string name : {"Two", "Cover", "Two"}) {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    // Loaded anew for each entry, also for the second "Two", so nothing left by an earlier drawing
    // can influence the comparison.
    layout->LoadFromFileExt((Folder() / (name + ".VLO")).string());
    layout->SetGRLPagesC();
    // The returned page number feeds the next call: it runs from 1 to 3, 4 and 6.
    page = layout->AttachToPDFDocument(flat, page, false);
  }
  flat.EndDoc();
  EXPECT_EQ(page, 6);
  const auto withoutDate = [](std::string APdf) {
    const std::size_t at = APdf.find("/CreationDate");
    // Cuts from the key to the end of its line, since two documents made at different moments may
    // differ there. A document without the key is compared whole.
    return at == std::string::npos ? APdf : APdf.erase(at, APdf.find('\n', at) - at);
  };
  EXPECT_EQ(withoutDate(report), withoutDate(flat.Bytes()));
  // The page tree's count confirms the five pages, 2 + 1 + 2, in the file itself.
  EXPECT_NE(report.find("/Count 5"), std::string::npos);
}

TEST_F(LayoutReportTest, TheReportOfTheRequestAsOnePdfAndItsChecks) {
  SaveLayout("Cover", TFrame::None, 1);
  SaveLayout("Two", TFrame::Single, 2);
  auto list = Collection({{"Cover", 1}, {"Two", 3}}, {{"Logs", {3, 1}}});
  // The report is stored as "Logs" and asked for as "logs": its name is matched without regard to
  // case.
  const std::string pdf = PORTAL_ProduceReport(*list, PortalRequestFromIniText("[Params]\nREPORTNAME=logs\n"));
  EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
  // Cover has no test frame and leaves no entry, so a single fill is expected from the two
  // layouts.
  EXPECT_EQ(GFilled, (TCalls{"Two:"}));

  const TRaisedVarnikError unknown = ExpectVarnikError([&] { PORTAL_ProduceReport(*list, PortalRequestFromIniText("[Params]\nREPORTNAME=Other\n")); });
  EXPECT_EQ(unknown.ID, 3304);
  EXPECT_EQ(unknown.Lines, "The layout/the report Other is not part of the layout list.\n");
  EXPECT_EQ(unknown.Category, EC_LayoutEngine_Error);
  EXPECT_EQ(ExpectVarnikError([&] { PORTAL_ProduceReport(*list, PortalRequestFromIniText("")); }).ID, 3304) << "no name: the empty name";

  // The named report exists here, but the collection has no references. That raises an error of
  // its own, unlike an entry with an unknown ID, which is skipped.
  auto empty = Collection({}, {{"Logs", {1}}});
  const TRaisedVarnikError none = ExpectVarnikError([&] { PORTAL_ProduceReport(*empty, PortalRequestFromIniText("[Params]\nREPORTNAME=Logs\n")); });
  EXPECT_EQ(none.ID, 1590);
  EXPECT_EQ(none.Lines, "The layout list Reports contains no layouts.\n");
  EXPECT_EQ(none.Category, EC_LayoutEngine_Error);
}

// Under an answer's bounds the report counts its pages across all its layouts and objects and
// stops before the page that passes "MaxAnswerPages"; a cancelled request stops at the next
// layout or page. What was drawn up to there is all that was drawn.
TEST_F(LayoutReportTest, TheReportStopsAtItsPageBoundAndWhenCancelled) {
  SaveLayout("Overview", TFrame::Multi);
  SaveLayout("One", TFrame::Single, 1);
  SaveLayout("Two", TFrame::Single, 2);
  GFrameObjects = {{"Overview", {"A", "B", "C", "D", "E"}}};
  auto list = Collection({{"Overview", 1}, {"One", 2}, {"Two", 3}}, {});
  const std::string objects = "[Objects]\nObjectID1=X\n";
  enum class TEnd { Complete, PageBound, Cancelled };
  struct TCase {
    std::string Name;
    TIDs Entries;
    std::string Request;
    std::int32_t MaxPages;
    std::string CancelledAt;
    TEnd End;
    TCalls Filled;
    std::int32_t Pages;
  };
  // Filling comes before the page check, so a layout can be logged without adding pages. In the
  // objects' run, Overview, One for A and One for B make three pages; One is still filled for C,
  // but its page would be the fourth. When "Two" cancels during its fill, the single page of "One"
  // remains and the third entry is not reached.
  const std::vector<TCase> cases = {
      {"at the bound", {2, 3, 3}, "", 5, "", TEnd::Complete, {"One:", "Two:", "Two:"}, 5},
      // The last layout's two pages would make six: none of them is drawn.
      {"over the bound", {2, 3, 3}, "", 4, "", TEnd::PageBound, {"One:", "Two:", "Two:"}, 3},
      {"the objects' run over the bound", {1, 2}, objects, 3, "", TEnd::PageBound,
       {"Overview:X", "One:A", "One:B", "One:C"}, 3},
      {"cancelled while a layout is filled", {2, 3, 2}, "", 2000, "Two", TEnd::Cancelled, {"One:", "Two:"}, 1},
      {"cancelled inside the objects' run", {1, 2}, objects, 2000, "One", TEnd::Cancelled, {"Overview:X", "One:A"}, 1},
  };
  for (const TCase& c : cases) {
    // A new scope for each case, so that a cancelled request does not stop the cases after it. The
    // bounds below also last for one turn of the loop.
    TVDORequestCancelScope cancel;
    TAnswerLimits limits;
    limits.MaxPages = c.MaxPages;
    const TAnswerBoundsScope bounds(limits);
    // Assigned in every case, also when empty, so the name from the previous case does not linger.
    GCancelledAt = c.CancelledAt;
    PrepareReportWorkingCopies(*list, c.Entries);
    TGO_PortalData data;
    data.InitFromRequestString(c.Request);
    TVarnikSynPDFDocument pdf;
    GFilled.clear();
    TEnd end = TEnd::Complete;
    try {
      DrawLayoutReport(*list, c.Entries, data, pdf);
    } catch (const EAnswerAborted&) {
      // The two ways of stopping differ by exception: a cancelled request raises EAnswerAborted,
      // while a passed page bound raises an EVarnikError whose text names the setting and its
      // value.
      end = TEnd::Cancelled;
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), kMsgAnswerExceedsLimit) << c.Name;
      EXPECT_NE(ErrorListText(e, false).find("MaxAnswerPages = " + std::to_string(c.MaxPages)), std::string::npos)
          << c.Name << ": " << ErrorListText(e, false);
      end = TEnd::PageBound;
    }
    EXPECT_EQ(end, c.End) << c.Name;
    EXPECT_EQ(GFilled, c.Filled) << c.Name;
    // The document is read after the exception as well, which shows that the pages drawn before
    // the stop stay in it.
    EXPECT_EQ(pdf.PageCount(), c.Pages) << c.Name;
  }
}

}  // namespace
}  // namespace varnik
