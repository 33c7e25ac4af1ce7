// The picture element: the document of the page, picture files found only inside the graphic's
// folder and the database's document roots (never opened elsewhere), problems and their hint,
// the placeholder colours, renamed frame queries, the scalings, and large pictures reduced while
// they are decoded, each source decoded once across calculation, recount and drawing.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/StringResources.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "graphics/tests/RasterSampleFiles.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A one-colour RGB PNG of that size.
std::string ColourPng(std::int32_t Width, std::int32_t Height, std::uint32_t Rgb) {
  // Every row gets the same pixels, so the row number goes unused. The bytes are stored as red,
  // green, blue, and the assignment to a byte keeps the low eight bits: for 0x102030 the shift by
  // 8 gives 0x1020, stored as 0x20.
  return PngFile(Width, Height, PNG_COLOR_TYPE_RGB, 8, [&](std::int32_t, std::vector<std::uint8_t>& Row) {
    for (std::int32_t x = 0; x < Width; ++x) Row[3 * x] = Rgb >> 16, Row[3 * x + 1] = Rgb >> 8, Row[3 * x + 2] = Rgb;
  });
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on. An existing file is replaced, which the reload test uses to spoil a picture
// already read.
void WriteFile(const fs::path& Path, const std::string& Bytes) { std::ofstream(Path, std::ios::binary) << Bytes; }

// A source without a stream gives an empty string, the same as one with an empty stream, so
// "nothing loaded" can be compared without a null check.
std::string StoredBytes(const TGClass_PictureDataSource& D) {
  const TVarnikStream* data = D.PictureData();
  return data != nullptr ? std::string(data->Bytes().begin(), data->Bytes().end()) : std::string();
}

// Every open or read of the watched files, through inotify: a file the gate refuses must never
// be opened.
class TOpenWatch {
 public:
  // Non-blocking, because Events reads until the queue is empty; a blocking descriptor would hang
  // the test when nothing was opened.
  TOpenWatch() : FDescriptor(inotify_init1(IN_NONBLOCK)) {}
  ~TOpenWatch() { close(FDescriptor); }
  // Call this after the file is written and before the code under test runs, or the writing counts
  // too. The watch follows links and sits on the file itself, so an open through a link elsewhere
  // is counted. Looking up the file's attributes raises neither of the two events.
  void Watch(const fs::path& Path) { inotify_add_watch(FDescriptor, Path.c_str(), IN_OPEN | IN_ACCESS); }
  // Reading takes the events out of the queue, so a call counts what happened since the previous
  // call. A test can therefore expect some events first and zero later from the same watch.
  std::int32_t Events() const {
    // The kernel writes inotify_event records into this buffer and the loop reads them in place,
    // so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    std::int32_t count = 0;
    // One read can return several records, each a header followed by len bytes of name, so the
    // step is computed per record. An empty queue makes read return -1, which ends the outer loop.
    for (ssize_t n; (n = read(FDescriptor, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
        ++count;
    return count;
  }

 private:
  int FDescriptor;
};

// Records what the element asks of its frame's database: the roots handed out, the documents prepared.
class TTestPictureDatabase final : public TFrameDatabaseFake {
 public:
  using TFrameDatabaseFake::TFrameDatabaseFake;
  std::vector<std::string> Roots;
  std::string InfoText;  // empty: documents are left unprepared
  // Mutable because the database is asked through const methods.
  mutable std::int32_t Prepared = 0;

  std::vector<std::string> DocumentRoots() const override { return Roots; }
  void PrepareDocumentForDisplay(TGClass_DocumentItem& AItem) const override {
    // Counted before the text is looked at, so a request that leaves the document unprepared still
    // shows up in Prepared.
    ++Prepared;
    if (InfoText.empty()) return;
    auto info = std::make_unique<TADCInfo>();
    info->ADC_Info = InfoText;
    // The number and the text travel together: the element reports them as ActProblemMsgID 1094
    // and ActProblem.
    info->ADC_MsgID = 1094;
    AItem.SetPrepared(std::move(info));
  }
};

// The class data the frame's objects drew.
struct TTestPictureServices {
  mutable std::vector<std::string> DrawnSources;
  // Filled in the same call as DrawnSources, so equal indexes in the two lists belong to the same
  // drawing.
  mutable std::vector<TDocumentRect> DrawnRectangles;
};

// The frame's objects draw their class data into the picture services' record.
class TTestPictureObjects final : public TTestObjectAnswers {
 public:
  // Keeps a reference, so the record must outlive the frame data fake that holds this object.
  explicit TTestPictureObjects(const TTestPictureServices& AServices) : FServices(AServices) {}
  bool DrawObjectClassData(TG_Varnik&, std::string_view ASource, IDocumentDrawTarget&,
                           const TDocumentRect& DestinationRectangle) const override {
    FServices.DrawnSources.emplace_back(ASource);
    FServices.DrawnRectangles.push_back(DestinationRectangle);
    // Answers that nothing was drawn, so the element falls back to its placeholder for class data
    // even though the object was asked.
    return false;
  }

 private:
  const TTestPictureServices& FServices;
};

// The colour of the last dotted figure recorded (the placeholder is drawn last); none when none
// was drawn.
std::optional<TColorRef> PlaceholderDrawn(TRecordingContext& DC) {
  const TDisplayListPtr list = DC.Finish();
  // Optional, because black is colour 0 and a legitimate answer: the frame of a stored document is
  // dotted black, which must differ from no dotted figure.
  std::optional<TColorRef> colour;
  for (const TPrimitive& primitive : list->Primitives()) {
    const TDrawState& state = list->StateOf(primitive);
    // A later dotted figure overwrites an earlier one, so the last in drawing order wins. Solid
    // figures and primitives without a pen are passed over.
    if (state.Pen != nullptr && state.Pen->Style == PS_DOT) colour = state.Pen->Color;
  }
  return colour;
}

// The registration is a base class, so it is in place before the members are initialised and stays
// until they are gone; the member initialisers already create graphics and elements.
class PictureElementTest : public TElementClassesRegistered, public ::testing::Test {
 protected:
  PictureElementTest() {
    // The tests compare problem texts and class names word for word, so the message table is
    // loaded first.
    LoadMessageTableResources();
    FAnswers = std::make_unique<TFrameDataFake>(std::make_unique<TTestPictureObjects>(*Services));
    // The graphic's file name fixes its folder, and that is where relative names such as first.png
    // are looked up. Without it the document lists would find nothing in Folder.
    Graphic->SetClassFileName(Folder.PathOf("layout.vlo"));
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    // Frame and Element are plain pointers into the object tree of Graphic; the fixture frees
    // neither, and both are valid as long as Graphic lives.
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    Frame->Database = Database.get();
    Frame->FrameDatabase = &Documents;
    Element = Frame->AddChild<TGClass_DrawPicture>();
    Element->SetElementPosition(100, 100, 400, 300);
  }
  ~PictureElementTest() override {
    // Drops the answers while Drawn, which they refer to, still exists.
    FAnswers.reset();
  }

  TGClass_PictureDataSource& D() const { return *Element->DataSource(); }
  TADCGraphicADCs& ADCs() const { return *Element->GraphicADCs; }
  // Pages count from 1 while the document list counts from 0. The element notices the new page at
  // its next preparation or drawing.
  void SetPage(std::int32_t Page) { Graphic->GraphicPage()->PageInformation.CurrentPage = Page; }
  void SetDocuments(const std::vector<std::string>& Names) {
    // Emptied first so that a table case does not inherit names from the one before. The order of
    // the names is the order of the pages.
    ADCs().ADCList->FreeAll();
    for (const std::string& name : Names) ADCs().ADCList->AddDocumentName(name);
  }
  std::string WriteDocument(const std::string& Name, const std::string& Bytes) {
    WriteFile(Folder.Path() / Name, Bytes);
    // Handed back so that a test can compare the file's content with what the element stored.
    return Bytes;
  }
  // Drawing prepares the element itself, so no PreparePictureElement call is needed before it. The
  // result is the colour of the placeholder, or none if no dotted figure was recorded.
  std::optional<TColorRef> Draw(const TGL_DrawOptions& Options, TG_Varnik* Parent = nullptr) {
    TRecordingContext dc(2100, 2970);
    Element->DrawToDevice(&dc, Parent, World, Options);
    return PlaceholderDrawn(dc);
  }

  TTempFolder Folder{"picture-element"};
  TTempFolder Outside{"picture-outside"};
  TTestPictureServices Drawn;
  TTestPictureServices* Services = &Drawn;
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Must stay above Documents, whose initialiser dereferences it; members are initialised in the
  // order they are declared.
  std::unique_ptr<TTestAreaElement> Database = TG_Varnik::CreateRoot<TTestAreaElement>();
  TTestPictureDatabase Documents{*Database};
  TTestElementFrame* Frame = nullptr;
  TGClass_DrawPicture* Element = nullptr;
  TWO_System World = TWO_System::CreatePage(2100, 2970);
  // The default options show placeholders on the screen, and most cases rely on that; the
  // placeholder test switches NoDataScreen off to see the difference.
  TGL_DrawOptions Screen{};

 private:
  std::unique_ptr<TFrameDataFake> FAnswers;
};

TEST_F(PictureElementTest, IsClass148WithIdent27AndAPicture) {
  EXPECT_EQ(Element->Ident(), GLOT_DrawPicture);
  // Pins the number itself, because the line above would still hold if the constant were changed.
  EXPECT_EQ(GLOT_DrawPicture, 27);
  ASSERT_NE(Element->Picture(), nullptr);
  EXPECT_EQ(Element->TreeViewUI_DefaultClass(), Element->DataSource());
  EXPECT_EQ(Element->GetUserClassName(), "Image");
  Element->SetElementName("Core photo");
  EXPECT_EQ(Element->GetUserClassName(), "Core photo");
  // The given name replaces the class name shown to the user, but not the object name, which stays
  // "Image".
  EXPECT_EQ(Element->GetObjName(), "Image");
  EXPECT_EQ(Element->GetImageIndex(), 47);
  auto made = CreateRootByClassID(148);
  EXPECT_NE(dynamic_cast<TGClass_DrawPicture*>(made.get()), nullptr);
}

// The page's document: index page - 1, or the single one on every page when the option says so.
TEST_F(PictureElementTest, ThePageChoosesTheDocumentOrReports1029) {
  // The three pictures differ in size and colour, so the stored bytes tell which file was taken.
  const std::string first = WriteDocument("first.png", ColourPng(3, 2, 0x102030));
  const std::string second = WriteDocument("second.png", ColourPng(2, 3, 0x405060));
  const std::string third = WriteDocument("third.png", ColourPng(4, 4, 0x708090));
  // Loaded points to the bytes expected in the data source, null where nothing may be loaded. With
  // one document and the option off, page 2 asks for index 1 of a list of one and reports 1029.
  // The option helps a list of one only: three documents on page 4 ask for index 3 and fail
  // although it is on.
  const struct {
    const char* Case;
    std::vector<std::string> Documents;
    bool SingleOnEveryPage;
    std::int32_t Page;
    std::uint16_t Problem;  // 0: none
    const std::string* Loaded;
  } cases[] = {
      {"one document on every page", {"first.png"}, true, 3, 0, &first},
      {"one document, page 1", {"first.png"}, false, 1, 0, &first},
      {"one document only on page 1", {"first.png"}, false, 2, 1029, nullptr},
      {"three documents, page 2", {"first.png", "second.png", "third.png"}, true, 2, 0, &second},
      {"three documents, page 4", {"first.png", "second.png", "third.png"}, true, 4, 1029, nullptr},
      {"the same name with .PNG", {"third"}, true, 1, 0, &third},
      {"no such file", {"missing.png"}, true, 1, 2951, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Starts the case without the state of the last one. The first two cases both name first.png,
    // and a name equal to the last one loaded is not read again.
    Element->FreeRuntime();
    Element->InitRuntime();
    D().ClearPicture();
    D().SetShowSingleDocOnEveryPage(c.SingleOnEveryPage);
    SetDocuments(c.Documents);
    SetPage(c.Page);
    Element->PreparePictureElement();
    EXPECT_EQ(ADCs().ActProblemMsgID, c.Problem);
    if (c.Loaded != nullptr) {
      EXPECT_EQ(ADCs().ActProblem, "");
      EXPECT_EQ(D().PictureType(), gpt_mcm);
      EXPECT_EQ(StoredBytes(D()), *c.Loaded);
    }
    if (c.Problem == 1029) {
      EXPECT_EQ(ADCs().ActProblem, GetResourceText(1029));
      // A page without a document also forgets the last file name, so a later page that names the
      // same file has to load it anew.
      EXPECT_EQ(ADCs().LastLoadedFile, "");
      // Where placeholders show, the missing document is red.
      EXPECT_EQ(Draw(Screen), kMissingPictureColor);
    }
    if (c.Problem == 2951) {
      EXPECT_EQ(ADCs().ActProblem, "No image file with the name 'missing.png' could be found.");
    }
  }
}

TEST_F(PictureElementTest, AFileIsLoadedAgainOnlyWhenThePageNamesAnother) {
  const std::string first = WriteDocument("first.png", ColourPng(3, 2, 0x102030));
  const std::string second = WriteDocument("second.png", ColourPng(2, 3, 0x405060));
  SetDocuments({"first.png", "second.png"});
  SetPage(1);
  Element->PreparePictureElement();
  ASSERT_EQ(StoredBytes(D()), first);
  // The file turns unreadable: the same page does not read it again.
  WriteFile(Folder.Path() / "first.png", "not a picture");
  // The file on disk can no longer be decoded, so an empty problem and the old bytes together show
  // that it was not read.
  Element->PreparePictureElement();
  EXPECT_EQ(ADCs().ActProblem, "");
  EXPECT_EQ(StoredBytes(D()), first);
  SetPage(2);
  Element->PreparePictureElement();
  EXPECT_EQ(StoredBytes(D()), second);
  // Back on page 1 the name differs from the last one loaded: read again, now failing with the
  // file's own name and no folder.
  SetPage(1);
  Element->PreparePictureElement();
  EXPECT_EQ(ADCs().ActProblemMsgID, 2816);
  EXPECT_EQ(ADCs().ActProblem,
            "The image file 'first.png' could not be opened. Either the format is not supported or the file is corrupt.");
  TGL_ProblemInfo info;
  Element->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1);
  // The hint takes its text from the current problem, so the two strings must agree.
  EXPECT_EQ(info.TheProblemStr, ADCs().ActProblem);
  EXPECT_EQ(info.TheLoesung, 3164);
}

// Names of the document list come from object data: only the graphic's folder and the
// database's document roots are searched, links followed; anything else is never opened.
TEST_F(PictureElementTest, PictureFilesOutsideTheFolderAndTheRootsAreNeverOpened) {
  // The file outside is a valid picture. If it were opened it would load, so a refusal shows as
  // 2951, file not found, and cannot be confused with 2816 for a file that does not decode.
  const std::string picture = ColourPng(3, 3, 0x203040);
  WriteFile(Outside.Path() / "secret.png", picture);
  fs::create_directory(Outside.Path() / "root");
  WriteFile(Outside.Path() / "root" / "rooted.png", picture);
  // The name lies inside the folder and only the target lies outside, so a check of the name alone
  // would let it through.
  fs::create_symlink(Outside.Path() / "secret.png", Folder.Path() / "linked.png");
  // Reaches the file because both temporary folders share one parent directory.
  const std::string outsideRelative = "../" + Outside.Path().filename().string() + "/secret.png";
  // The Windows form leaves out the extension, so the search that appends extensions has to refuse
  // it as well. The last two cases use the same name and differ only in whether its folder is a
  // root.
  const struct {
    const char* Case;
    std::string Name;
    bool WithRoot;
    bool Found;
  } cases[] = {
      {"an absolute name outside", (Outside.Path() / "secret.png").string(), false, false},
      {"a relative name climbing out", outsideRelative, false, false},
      {"a link inside pointing outside", "linked.png", false, false},
      {"a Windows form of the outside name", "C:" + (Outside.Path() / "secret").string(), false, false},
      {"inside a document root", (Outside.Path() / "root" / "rooted.png").string(), true, true},
      {"the root, but not configured", (Outside.Path() / "root" / "rooted.png").string(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Documents.Roots =
        c.WithRoot ? std::vector<std::string>{(Outside.Path() / "root").string()} : std::vector<std::string>{};
    // A new watch per case starts at zero events and is in place before the element prepares its
    // picture.
    TOpenWatch watch;
    watch.Watch(Outside.Path() / "secret.png");
    Element->FreeRuntime();
    Element->InitRuntime();
    D().ClearPicture();
    SetDocuments({c.Name});
    Element->PreparePictureElement();
    EXPECT_EQ(ADCs().ActProblemMsgID, c.Found ? 0 : 2951);
    EXPECT_EQ(StoredBytes(D()), c.Found ? picture : std::string());
    // Zero is expected in the found case too, since the watch is on secret.png and not on
    // rooted.png.
    EXPECT_EQ(watch.Events(), 0) << "the file outside was opened";
  }
}

TEST_F(PictureElementTest, FindPictureDisplayFileTriesTheExtensionsInOrder) {
  // The content does not matter here, because the search goes by name and decodes nothing.
  for (const char* name : {"log.TIF", "log.emf", "log.png"}) WriteFile(Folder.Path() / name, "x");
  // The gate is the folder with its closing slash and an empty list of further roots.
  const TPictureFileGate gate{Folder.Path().string() + "/", {}};
  const struct {
    const char* Name;
    const char* Found;  // empty: none
  } cases[] = {
      {"log.png", "log.png"},  // the name itself first
      {"log.bmp", "log.emf"},  // then .WMF, .EMF, .VGF before the picture extensions
      {"log", "log.emf"},
      {"LOG.JPG", "log.emf"},  // any letter case
      {"other.png", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string expected = *c.Found != 0 ? (Folder.Path() / c.Found).string() : std::string();
    // For log.bmp there is no such file and no log.wmf, so log.emf is the first hit, although
    // log.png and log.TIF exist too. An empty name finds nothing.
    EXPECT_EQ(FindPictureDisplayFile(c.Name, gate), expected) << c.Name;
  }
  // Without the EMF the search moves on to the picture extensions, where both log.png and log.TIF
  // would match.
  fs::remove(Folder.Path() / "log.emf");
  EXPECT_EQ(FindPictureDisplayFile("log.bmp", gate), (Folder.Path() / "log.png").string()) << "PNG before TIF";
}

// The placeholder colours as TColor: blue for an empty picture without a problem, magenta for
// class data and bar codes, red for everything else that failed.
TEST_F(PictureElementTest, PlaceholdersTellWhyNothingWasDrawn) {
  // On a printer placeholders are off by default and NoDataOther turns them on; on the screen they
  // are on and NoDataScreen turns them off. The table keeps references to these options, so they
  // must stay alive while it is used.
  TGL_DrawOptions printer{};
  printer.OutDest = GLDT_Printer;
  TGL_DrawOptions printerWithPlaceholders = printer;
  printerWithPlaceholders.NoDataOther = true;
  TGL_DrawOptions screenWithout{};
  screenWithout.NoDataScreen = false;
  auto object = TG_Varnik::CreateRoot<TTestAreaElement>();
  const struct {
    const char* Case;
    TGraphPictureType Type;
    const char* Text;
    const TGL_DrawOptions& Options;
    std::optional<TColorRef> Placeholder;
  } cases[] = {
      {"empty on the screen", gpt_empty, "", Screen, kEmptyPictureColor},
      {"empty on a printer without placeholders", gpt_empty, "", printer, std::nullopt},
      {"empty on a printer with placeholders", gpt_empty, "", printerWithPlaceholders, kEmptyPictureColor},
      {"empty, placeholders off on the screen", gpt_empty, "", screenWithout, std::nullopt},
      {"bar code without text", gpt_BarCode, "", Screen, kDataPictureColor},
      {"bar code with text", gpt_BarCode, "4006381333931", Screen, std::nullopt},
      {"class data the object does not draw", gpt_classdata, "", Screen, kDataPictureColor},
      {"layout-list picture not in the list", gpt_Layoutlist, "Logo", Screen, kMissingPictureColor},
      {"raster picture without data", gpt_mcm, "", Screen, kMissingPictureColor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Element->FreeRuntime();
    Element->InitRuntime();
    D().SetPictureType(c.Type);
    D().SetDataSourceName(c.Text);
    // Set for the whole table, though it matters to the class data case, where an object has to be
    // there to be asked.
    Frame->Objects = {object.get()};
    EXPECT_EQ(Draw(c.Options), c.Placeholder);
  }
  // A raster picture without data failed to decode; the layout list has no pictures yet: 2953
  // names the picture.
  EXPECT_EQ(ADCs().ActProblemMsgID, 2816);
  D().SetPictureType(gpt_Layoutlist);
  D().SetDataSourceName("Logo");
  Element->PreparePictureElement();
  EXPECT_EQ(ADCs().ActProblemMsgID, 2953);
  EXPECT_EQ(ADCs().ActProblem, "No image file with the name 'Logo' could be found in the layout list.");
}

// A stored document of the page is prepared through the database; one that cannot be shown
// reports its information text, draws its placeholder and counts as drawn.
TEST_F(PictureElementTest, StoredDocumentsArePreparedAndReportTheirInformationText) {
  D().SetPictureType(gpt_adc);
  D().SetPrintIcon(true);
  // Page 2 takes index 1, which is "Core box 2".
  SetDocuments({"Core box 1", "Core box 2"});
  Documents.InfoText = "This document type cannot be shown.";
  SetPage(2);
  // Without a database the document is still chosen and gets its print icon flag, but it is not
  // prepared.
  Frame->Database = nullptr;
  Frame->FrameDatabase = nullptr;
  Element->PreparePictureElement();
  EXPECT_EQ(D().CurrentADCObject(), ADCs().ADCList->Item(1));
  EXPECT_TRUE(D().CurrentADCObject()->ADC_PRINTICON);
  EXPECT_EQ(Documents.Prepared, 0) << "no database: nothing to prepare with";
  Frame->Database = Database.get();
  Frame->FrameDatabase = &Documents;
  // The same page is prepared again now that there is a database: a document left unprepared
  // before must be caught up on, although the page has not changed.
  Element->PreparePictureElement();
  EXPECT_EQ(Documents.Prepared, 1);
  EXPECT_EQ(ADCs().ActProblemMsgID, 1094);
  EXPECT_EQ(ADCs().ActProblem, "This document type cannot be shown.");
  // The document's own dotted black frame (its print icon set), not the element's placeholder.
  EXPECT_EQ(Draw(Screen), TColorRef{0});
  EXPECT_TRUE(Element->LastDrawOK);
  SetPage(3);
  Element->PreparePictureElement();
  // Page 3 of two documents must let go of the second one, or the element would go on showing the
  // document of the page before.
  EXPECT_EQ(D().CurrentADCObject(), nullptr);
  EXPECT_EQ(ADCs().ActProblemMsgID, 1029);
}

TEST_F(PictureElementTest, ClassDataIsDrawnByTheObjectIntoTheDeviceRectangle) {
  auto object = TG_Varnik::CreateRoot<TTestAreaElement>();
  D().SetPictureType(gpt_classdata);
  D().SetMacroDataSource("GROUND");
  // Without an object the object is not asked.
  EXPECT_EQ(Draw(Screen), kDataPictureColor);
  EXPECT_TRUE(Services->DrawnSources.empty());
  Frame->Objects = {object.get()};
  EXPECT_EQ(Draw(Screen), kDataPictureColor);
  // One entry, because the drawing without an object added none. The assertion also guards the
  // access to the first rectangle below.
  ASSERT_EQ(Services->DrawnSources, std::vector<std::string>{"GROUND"});
  // The object receives the rectangle in device units, after the world transform, not in the units
  // of the page.
  const TRect32 device = World.ConWRect(Element->ExtR);
  EXPECT_EQ(Services->DrawnRectangles[0], (TDocumentRect{device.left, device.top, device.right, device.bottom}));
}

TEST_F(PictureElementTest, NothingIsDrawnAsPartOfAParent) {
  auto parent = TG_Varnik::CreateRoot<TTestAreaElement>();
  D().SetPictureType(gpt_BarCode);
  D().SetDataSourceName("");
  TRecordingContext dc(2100, 2970);
  // Drawn directly rather than through Draw, because the whole list has to be empty, not just free
  // of dotted figures. A bar code without text would leave its placeholder if the parent were
  // null.
  Element->DrawToDevice(&dc, parent.get(), World, Screen);
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
}

TEST_F(PictureElementTest, RenamingAFrameQueryChangesOnlyTheExactReference) {
  // Listed says whether the source counts as a reference to a frame query, which takes the arrow
  // with one space after it: "->A" does not count. The name must match whole and in letter case,
  // so "-> AB" and "-> a" are listed but keep their names, and an empty old name renames nothing.
  const struct {
    const char* Source;
    const char* OldName;
    const char* Renamed;
    bool Listed;
  } cases[] = {
      {"-> A", "A", "-> B", true},
      {"-> AB", "A", "-> AB", true},
      {"->A", "A", "->A", false},
      {"A", "A", "A", false},
      {"-> A", "", "-> A", true},
      {"-> a", "A", "-> a", true},
  };
  for (const auto& c : cases) {
    D().SetMacroDataSource(c.Source);
    // A new list per case, so the count is that of this one call.
    TStringList list;
    Element->DATA_HandleFrameQueryNames(c.OldName, "B", list);
    EXPECT_EQ(D().MacroDataSource(), c.Renamed) << c.Source;
    EXPECT_EQ(list.Count(), c.Listed ? 1 : 0) << c.Source;
    if (c.Listed) {
      EXPECT_EQ(list[0], c.Renamed) << c.Source;
    }
  }
}

TEST_F(PictureElementTest, ScalingToThePageAndToThePortalResolution) {
  Element->ScaleToPage();
  EXPECT_EQ(Element->GetElementRectangle(), (TRect32{0, 0, 2100, 2970}));
  // A 3 x 5 picture on a page rendered 200 x 4 pixels: 31.5 and 3712.5 round to even.
  WriteDocument("small.png", ColourPng(3, 5, 0x808080));
  D().NewPictureFromFile(Folder.PathOf("small.png"));
  // The scaling needs the picture's size in pixels, which the data source has once the picture is
  // decoded.
  D().PreparePictureClass();
  const struct {
    // The width is 3 * 2100 / 200 = 31.5, rounded to 32, and the height 5 * 2970 / 4 = 3712.5,
    // rounded to 3712. With 600 the width is 10.5, rounded to 10. The cases build on each other: a
    // zero on either side changes nothing, so {200, 0} keeps the 10 of before instead of giving
    // 32.
    std::int32_t PortalW, PortalH, XWide, YWide;
  } cases[] = {{200, 4, 32, 3712}, {600, 4, 10, 3712}, {0, 4, 10, 3712}, {200, 0, 10, 3712}, {420, 594, 15, 25}};
  for (const auto& c : cases) {
    Element->ScaleToPortalResolution(c.PortalW, c.PortalH);
    EXPECT_EQ(Element->XWide(), c.XWide) << c.PortalW << " x " << c.PortalH;
    EXPECT_EQ(Element->YWide(), c.YWide) << c.PortalW << " x " << c.PortalH;
  }
}

class TTestOverlayManager final : public TTestAreaElement, public IVarnikEGISOverlayManager {
 public:
  void RemovePictureElement(TGClass_DrawPicture& AElement) override { Removed.push_back(&AElement); }
  std::vector<TGClass_DrawPicture*> Removed;
};

TEST_F(PictureElementTest, TheOverlayManagerHearsOfTheDeletion) {
  TTestOverlayManager manager;
  EXPECT_TRUE(Element->BeforeUserDelete());
  Element->ConnectOvlManager(&manager);
  EXPECT_TRUE(Element->BeforeUserDelete());
  Element->DisconnectOvlManager();
  EXPECT_TRUE(Element->BeforeUserDelete());
  // One entry for three announced deletions: the manager hears of the one made while it was
  // connected. The answer is true each time, so telling the manager does not hold up the deletion.
  EXPECT_EQ(manager.Removed, std::vector<TGClass_DrawPicture*>{Element});
}

// ---- Large pictures and decoding once ----

struct TLargePictureResult {
  // Width and Height are the size the picture claims, PixelWidth and PixelHeight that of the
  // bitmap held in memory. All stay zero if no image was loaded.
  std::int32_t Width = 0, Height = 0, PixelWidth = 0, PixelHeight = 0;
  std::uint32_t Drawn = 0;
  bool Loaded = false;
};

TEST_F(PictureElementTest, LargePicturesAreReducedWhileDecodedAndDrawnIntoTheElement) {
  const std::uint32_t grey = 0x808080;
  // 54 million pixels, or 162 million bytes at three bytes each. A single grey comes out of any
  // averaging unchanged, so one drawn pixel is enough to check the reduced picture.
  WriteFile(Folder.Path() / "photo.jpg", JpegFile(9000, 6000, [&](std::int32_t, std::uint8_t* Row) {
    for (std::int32_t x = 0; x < 9000 * 3; ++x) Row[x] = 0x80;
  }, false, 80));
  // 90 million pixels in a narrow, very tall shape, so that the reduction is tested on a second
  // format and on other proportions.
  WriteFile(Folder.Path() / "scan.png", PngFile(3000, 30000, PNG_COLOR_TYPE_RGB, 8, [&](std::int32_t, std::vector<std::uint8_t>& Row) {
    for (std::int32_t x = 0; x < 3000 * 3; ++x) Row[x] = 0x80;
  }, {}, false, 1));
  const struct {
    const char* Name;
    std::int32_t Width, Height;
  } cases[] = {{"photo.jpg", 9000, 6000}, {"scan.png", 3000, 30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto measured = MeasureInChild<TLargePictureResult>([&] {
      TLargePictureResult result;
      SetDocuments({c.Name});
      TRasterContext page(300, 300);
      const TWO_System world = TWO_System::CreatePage(300, 300);
      Element->SetElementPosition(0, 0, 300, 300);
      Element->DrawToDevice(&page, nullptr, world, Screen);
      const TSJPGImage* image = D().CurrentImage();
      result.Loaded = Element->LastDrawOK && image != nullptr;
      if (image != nullptr) {
        // The image goes on reporting its full size after the reduction, so code that scales by
        // Width and Height is not affected by it.
        result.Width = image->Width();
        result.Height = image->Height();
        result.PixelWidth = image->Pixels()->Width();
        result.PixelHeight = image->Pixels()->Height();
      }
      // The middle of the page is covered even if the proportions are kept: scan.png would then be
      // 30 pixels wide on this page, from 135 to 165.
      result.Drawn = page.Pixel(150, 150) & 0xFFFFFF;
      return result;
    });
    ASSERT_FALSE(measured.Failed);
    EXPECT_TRUE(measured.Result.Loaded);
    EXPECT_EQ(measured.Result.Width, c.Width);
    EXPECT_EQ(measured.Result.Height, c.Height);
    // Widened before the multiplication, so that the product of the two sides cannot overflow 32
    // bits.
    EXPECT_LE(std::int64_t(measured.Result.PixelWidth) * measured.Result.PixelHeight, kMaxRasterPixels);
    // A small tolerance, since JPEG compression does not return exact values.
    EXPECT_NEAR(double(measured.Result.Drawn & 0xFF), double(grey & 0xFF), 3);
    // The growth is in kilobytes, so the limit is 400 MB.
    EXPECT_LT(measured.GrowthKilobytes, 400 * 1024);
    std::printf("%s drawn into a picture element: peak growth %lld MB\n", c.Name,
                static_cast<long long>(measured.GrowthKilobytes / 1024));
  }
}

// A page element that makes the layout three pages long.
class TThreePageElement final : public TTestAreaElement {
 public:
  std::int32_t CALC_GetPageCount() override { return 3; }
};

TEST_F(PictureElementTest, EachSourceIsDecodedOnceAcrossCalculationRecountAndDrawing) {
  TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
  objects->InsertItem(TG_Varnik::CreateWithParent<TThreePageElement>(objects));
  // An embedded picture, and a file of a document list shown on every page.
  auto* embedded = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPicture>(objects));
  embedded->SetElementPosition(600, 100, 300, 300);
  WriteDocument("embedded.png", ColourPng(40, 30, 0x336699));
  // The bytes are taken into the data source here, so this element does not depend on its file
  // afterwards.
  embedded->DataSource()->NewPictureFromFile(Folder.PathOf("embedded.png"));
  auto* listed = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPicture>(objects));
  listed->SetElementPosition(100, 600, 300, 300);
  WriteDocument("every-page.png", ColourPng(30, 40, 0x996633));
  listed->GraphicADCs->ADCList->AddDocumentName("every-page.png");
  TOpenWatch watch;
  // Set after the file is written, so that writing it is not counted.
  watch.Watch(Folder.Path() / "every-page.png");

  Graphic->CalcAllDraw();
  ASSERT_EQ(Graphic->GraphicPage()->PageInformation.PageCount, 3);
  ASSERT_NE(embedded->DataSource()->CurrentImage(), nullptr);
  ASSERT_NE(listed->DataSource()->CurrentImage(), nullptr);
  // Holding the first pixels: a second decode could not give the same ones.
  const std::shared_ptr<const TBitmap> embeddedPixels = embedded->DataSource()->CurrentImage()->Pixels();
  const std::shared_ptr<const TBitmap> listedPixels = listed->DataSource()->CurrentImage()->Pixels();
  // Shows that the watch works and that the file was read at all. It also empties the queue, so
  // the zero at the end covers just the steps from here on.
  EXPECT_GT(watch.Events(), 0);

  // Each round changes the page, calculates, recounts the pages and draws, the steps in which an
  // element could decode its source a second time.
  for (std::int32_t page = 1; page <= 3; ++page) {
    Graphic->SetActiveGraphPage(page);
    Graphic->CalcAllDraw();
    Graphic->SetGRLPagesC();
    TRecordingContext dc(2100, 2970);
    for (TGClass_DrawPicture* element : {embedded, listed}) {
      element->DrawToDevice(&dc, nullptr, World, Screen);
      EXPECT_TRUE(element->LastDrawOK) << page;
    }
  }
  // Compares the bitmaps by address, not by content: equal pixels in a new bitmap would mean a
  // second decoding.
  EXPECT_EQ(embedded->DataSource()->CurrentImage()->Pixels(), embeddedPixels);
  EXPECT_EQ(listed->DataSource()->CurrentImage()->Pixels(), listedPixels);
  EXPECT_EQ(watch.Events(), 0) << "the file was read again";
}

}  // namespace
}  // namespace varnik
