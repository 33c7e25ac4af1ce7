// Portal requests on a graphic: the request keys, the image answers, the link map over the
// page picture, the page body and both page forms, the element blocks and texts, with web
// settings and the server's builder as a test sets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Variant.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/text/TextLists.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/document/PortalServices.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Drives a graphic's portal functions from request text to picture and page. The fixture puts one
// red area named "Probe" on a page, and Prepare turns a request into the state of the graphic's
// link map, which the page functions then read together with the web settings. Those settings come
// from a fake configuration that tests change between calls, and the fake builder records its
// inputs instead of making HTML. Pictures go to a temporary folder that belongs to the running
// test.
constexpr std::uint16_t kPortalTestAreaClassID = 64140;
constexpr TColorRef kRed = 0x0000FF;
// The map written when no link is published: a single area one pixel wide and high. Page bodies
// are compared with it byte for byte, line ends included.
constexpr std::string_view kNullMap =
    "<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n";

// An area that publishes its rectangle as a link, a positioned block and a text.
class TPortalTestArea : public TPagedArea {
  VARNIK_CLASS_DECLARE()

 public:
  std::string Target = "http://example.org/";
  // The corners go through World, so the same area yields pixels or paper units depending on the
  // caller's transform: its left edge of 200 is 54 in a picture 566 by 800 and stays 200 in the
  // full-page map.
  void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) override {
    TGClass_LinkMapItem* item = LinkMapItems.AddItem();
    item->SetRectangle(World.ConWX(ExtR.left), World.ConWY(ExtR.top), World.ConWX(ExtR.right), World.ConWY(ExtR.bottom));
    item->SetURLParams(Target);
  }
  std::string PORTAL_RenderDiv(const TWO_System& World) override {
    // The block prints its transformed left and top corner, which lets a test read position and
    // order from the text alone.
    return "<DIV>" + std::to_string(World.ConWX(ExtR.left)) + "," + std::to_string(World.ConWY(ExtR.top)) + "</DIV>\r\n";
  }
  std::string PORTAL_RenderText() override { return "text of " + ElementName(); }
};

// The class record is a function-local static, built at the first call and shared by later ones.
// It links to the record of TPagedArea and carries the factory for a new area.
const TVarnikClass& TPortalTestArea::StaticVarnikClass() {
  static const TVarnikClass info("TPortalTestArea", &TPagedArea::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TPortalTestArea>();
                                 });
  return info;
}
const TVarnikClass& TPortalTestArea::VarnikClass() const { return StaticVarnikClass(); }

// Handed to RegisterCoreClassesOnce by TPortalPagesClasses, so the class ID is registered along
// with the rendering test classes.
void RegisterPortalPagesTestClasses() {
  RegisterRenderingTestClasses();
  RegisterVarnikClass<TPortalTestArea>(kPortalTestAreaClassID);
}

// The web settings and quick-view answers a test sets.
class TTestExtensionConfig final : public IGraphicExtensionConfig {
 public:
  TGraphicWebSettings Web;
  std::vector<std::string> QLConfigsSeen;
  // Settings are returned by value at the time of the call, so a change a test makes to Web counts
  // from the next call on.
  TGraphicWebSettings WebSettings(const TGClass_Graphic&) const override { return Web; }
  void SetPortalParams(TGClass_Graphic&, const TStringList& AQLConfigs) const override {
    // The interface method is const, yet the lines must be kept. Casting const away is defined
    // here because the fixture creates the object as non-const.
    for (const std::string& line : AQLConfigs) const_cast<TTestExtensionConfig*>(this)->QLConfigsSeen.push_back(line);
  }
};

// The builder's inputs kept; its answer is what a test says.
class TTestPortalPageBuilder final : public IPortalPageBuilder {
 public:
  // Mutable because the builder's method is const but must add its inputs to the record.
  mutable std::vector<TPortalPageHTMLInputs> Pages;
  // Tests clear this text to reach the error raised for an empty page.
  std::string Answer = "<page>";
  std::string MasterTemplate;
  std::string HTMLMasterTemplate() const override { return MasterTemplate; }
  std::string GeneratePortalPageHTML(const TPortalPageHTMLInputs& AInputs) const override {
    Pages.push_back(AInputs);
    return Answer;
  }
};

// A base class rather than a member, because bases are constructed before members: the classes and
// messages are registered before FPage builds its graphic.
struct TPortalPagesClasses {
  TPortalPagesClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterPortalPagesTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class PortalPagesTest : public ::testing::Test, private TPortalPagesClasses {
 protected:
  PortalPagesTest() {
    auto config = std::make_unique<TTestExtensionConfig>();
    // The plain pointer is taken before the move, since config is null afterwards. The fakes take
    // over ownership, and Config serves to change settings.
    Config = config.get();
    FConfigFakes = std::make_unique<TDrawingExtensionsFakes>(TDrawingExtensionFakes{.ExtensionConfig = std::move(config)});
    Area = FPage.Add<TPortalTestArea>(200, 200, 800, 800);
    Area->Fill(kRed);
    Area->SetElementName("Probe");
  }
  // Ends the fakes while the graphic and the other members still exist. Config must not be used
  // after this.
  ~PortalPagesTest() override { FConfigFakes.reset(); }

  // Looks the graphic up at every call, so the accessors follow when a test puts a new graphic
  // into FPage.
  TGClass_Graphic& Graphic() { return *FPage.Graphic; }
  TGClass_LinkMapItems& LinkMap() { return *Graphic().LinkMapItems; }
  // Sets the flag by loading the configuration object from a hand-made record, where it is the
  // byte 1 or 0, and then replaces the graphic's own object. Calling it again with another value
  // is therefore possible.
  void SetPortalEnabled(bool enabled) {
    auto config = CreateRootByClassID(kGraphicExtConfigClassID);
    TVarnikStream in(TRecordWriter().Object(0, kGraphicExtConfigClassID, 1).Byte(1, enabled ? 1 : 0).Result());
    config->LoadVarnikClassFromStream(in);
    Graphic().SetObject(TGClass_Graphic::GraphicExtConfigIdent, std::move(config));
  }
  // Must run before a test relies on link map fields such as ImageURL or TmpImageFileName, which
  // come from the request text.
  void Prepare(const std::string& AParams) { Graphic().PORTAL_PrepareLayout(AParams, false, false); }
  std::string ImageFile() const { return (FFolder / "VARNIK_1.png").string(); }

  // Declared before FFolder, which is initialised from it, and before the graphic, so the folder
  // object is destroyed after them.
  TTempFolder FTemp{"portalpages"};
  const fs::path FFolder = FTemp.Path();
  TRenderingPalettes FPalettes;
  TRenderingGraphic FPage;
  TPortalTestArea* Area = nullptr;
  TTestExtensionConfig* Config = nullptr;
  std::unique_ptr<TDrawingExtensionsFakes> FConfigFakes;
  TTestPortalPageBuilder FBuilder;
  TTestPortalPageBuilder* Services = &FBuilder;
};

// ---- Request keys ----

TEST_F(PortalPagesTest, RequestKeysOfParamsWithTheirDefaultsAndFallbacks) {
  struct TCase {
    std::string Lines;
    bool EncodeURL;
    std::int32_t Portal;
    bool ImageOnly;
    std::int32_t PageNumber;
    std::int32_t Resolution;
  };
  // Differs from the other resolutions in the table, so 640 in a result means that the request's
  // value was missing or refused.
  Config->Web.Resolution = 640;
  // In these rows the switches react to digits alone: "0" turns EncodeURL off and "1" turns
  // IMAGEONLY on, while "false", "no" and "true" leave the defaults. A page number below 1 or
  // unreadable becomes 1. The resolution is accepted from 50 to 5000, both ends included, so 40
  // and 6000 fall back to 640.
  const std::vector<TCase> cases = {
      {"", true, 0, false, 1, 640},
      {"EncodeURL=false\nIMAGEONLY=true", true, 0, false, 1, 640},
      {"EncodeURL=no\nIMAGEONLY=0", true, 0, false, 1, 640},
      {"EncodeURL=0\nIMAGEONLY=1", false, 0, true, 1, 640},
      {"PORTAL=abc\nPageNumber=0", true, 0, false, 1, 640},
      {"PORTAL=7\nPageNumber=-3", true, 7, false, 1, 640},
      {"PageNumber=x\nResolution=40", true, 0, false, 1, 640},
      {"PageNumber=2\nResolution=6000", true, 0, false, 2, 640},
      {"Resolution=50", true, 0, false, 1, 50},
      {"Resolution=5000", true, 0, false, 1, 5000},
      {"Resolution=abc", true, 0, false, 1, 640},
  };
  for (const TCase& c : cases) {
    // A new graphic for each row keeps values of the row before from passing as defaults. Area
    // belongs to the graphic replaced here, so the loop must not touch it.
    FPage.Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    Prepare("[Params]\n" + c.Lines + "\n");
    EXPECT_EQ(LinkMap().EncodeURL, c.EncodeURL) << c.Lines;
    EXPECT_EQ(LinkMap().Portal, c.Portal) << c.Lines;
    EXPECT_EQ(LinkMap().CreateImageOnly, c.ImageOnly) << c.Lines;
    EXPECT_EQ(LinkMap().PageNumber, c.PageNumber) << c.Lines;
    EXPECT_EQ(LinkMap().Resolution, c.Resolution) << c.Lines;
  }
}

TEST_F(PortalPagesTest, TheImageURLIsAlwaysEncodedAndNamesTheFileWithoutItsFolder) {
  // The value of ServiceQuery contains "=" itself, so a line must be split at its first one.
  Prepare("[Params]\nService=http://host:8080\nServiceQuery=LAYOUT=Probe\nTempFileName=" + ImageFile() +
          "\nPORTAL=3\nEncodeURL=0\n");
  EXPECT_EQ(LinkMap().Service, "http://host:8080");
  EXPECT_EQ(LinkMap().ServiceQuery, "LAYOUT=Probe");
  EXPECT_EQ(LinkMap().TmpImageFileName, ImageFile());
  // The query part is scrambled although the request says EncodeURL=0, and the folder of the
  // temporary file does not appear in it.
  EXPECT_EQ(LinkMap().ImageURL, "http://host:8080/getportalfile?" + ScrambleLinkParams("PORTAL=3&FILE=VARNIK_1.png"));
}

TEST_F(PortalPagesTest, APortalEnabledGraphicTakesItsWebResolutionAndFormatAtEveryMapRebuild) {
  SetPortalEnabled(true);
  Config->Web.Resolution = 600;
  Config->Web.PortalImageType = gpimt_jpg;
  // 5000 would be accepted from the request on its own, but for a portal-enabled graphic the web
  // settings win with 600.
  Prepare("[Params]\nResolution=5000\n");
  EXPECT_EQ(LinkMap().Resolution, 600);
  EXPECT_EQ(LinkMap().ImageType, gpimt_jpg);
}

TEST_F(PortalPagesTest, AStoredWebResolutionOfZeroOrLessCountsAs800) {
  for (const std::int32_t stored : {0, -5}) {
    Config->Web.Resolution = stored;
    EXPECT_EQ(Graphic().PORTAL_WebSettings().Resolution, 800) << stored;
    std::int32_t w = 0, h = 0;
    Graphic().PORTAL_GetPageSizeForPortalResolution(w, h);
    // The resolution becomes the height, and the width follows the page's proportions: 800 gives
    // 566, just as 600 gives 424 and 1000 gives 707 in other tests.
    EXPECT_EQ(w, 566);
    EXPECT_EQ(h, 800);
    SetPortalEnabled(true);
    Prepare("[Params]\nTempFileName=" + ImageFile() + "\n");
    EXPECT_EQ(LinkMap().Resolution, 800);
    Graphic().PORTAL_GetPortalPage(nullptr, FBuilder);
    ASSERT_EQ(Services->Pages.size(), 1u);
    EXPECT_EQ(Services->Pages.back().W, 566);
    EXPECT_EQ(Services->Pages.back().H, 800);
    // Emptied so that the expectation of exactly one recorded page holds in the second pass too.
    Services->Pages.clear();
  }
}

// ---- Image answers ----

TEST_F(PortalPagesTest, ImageKindsSizesAndQualityOfTheImageAnswer) {
  struct TCase {
    std::string Image;
    TImageOutput Output;
    std::int32_t W, H, Compression;
  };
  // The resolution is the picture's height, and 0 falls back to 1000. For JPEG a compression of 0
  // is kept, while 120 and -1 become 75. The empty and PDF answers report no size, and -1 in a row
  // means that its size is not compared.
  const std::vector<TCase> cases = {
      {"", TImageOutput::Png, 707, 1000, 70},
      {"ImageType=12\nResolution=200", TImageOutput::Png, 141, 200, 70},
      {"ImageType=5\nCompression=120", TImageOutput::Jpeg, 707, 1000, 75},
      {"ImageType=2\nCompression=-1\nResolution=0", TImageOutput::Jpeg, 707, 1000, 75},
      {"ImageType=1\nCompression=0", TImageOutput::Jpeg, 707, 1000, 0},
      {"ImageType=31", TImageOutput::Empty, 0, 0, 75},
      {"ImageType=22", TImageOutput::Emf, -1, -1, 75},
      {"ImageType=41", TImageOutput::Pdf, 0, 0, 75},
  };
  for (const TCase& c : cases) {
    const TPortalImageRecording recording = Graphic().PORTAL_RecordImage(PortalRequestFromIniText("[Image]\n" + c.Image + "\n"));
    EXPECT_FALSE(recording.IsPageCount);
    EXPECT_EQ(recording.Image.Output, c.Output) << c.Image;
    if (c.W >= 0) {
      EXPECT_EQ(recording.Image.Width, c.W) << c.Image;
      EXPECT_EQ(recording.Image.Height, c.H) << c.Image;
    }
    // Compression is compared for JPEG rows and the row without entries, so the numbers in the
    // other rows have no effect.
    if (c.Output == TImageOutput::Jpeg || c.Image.empty()) {
      EXPECT_EQ(recording.Image.Compression, c.Compression) << c.Image;
    }
  }
  EXPECT_EQ(Graphic().PORTAL_ProduceImage("[Image]\nImageType=31\n").AsString(), "");
  // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of 1.
  EXPECT_EQ(Graphic().PORTAL_ProduceImage("[Image]\nImageType=11\n").AsString().substr(1, 3), "PNG");
}

TEST_F(PortalPagesTest, APageCountRequestInAnyCaseAnswersAnInteger) {
  Area->Pages = 3;
  Graphic().CalcAllDraw();
  for (const std::string type : {"PageCount", "pagecount", "PAGECOUNT"}) {
    // The answer is a number and not picture bytes, so a caller has to look at the variant's type
    // before using it.
    const TVarValue answer = Graphic().PORTAL_ProduceImage("[Params]\nRESULTTYPE=" + type + "\n");
    EXPECT_EQ(answer.VarType(), TVarType::Integer) << type;
    EXPECT_EQ(answer.AsInt32(), 3) << type;
  }
}

TEST_F(PortalPagesTest, ACopyOutsideTheImageCopyFoldersIsRefused) {
  const std::string target = (FFolder / "copy.png").string();
  ExpectVarnikError([&] { Graphic().PORTAL_ProduceImage("[Params]\nOutFileName=" + target + "\n"); });
  // The error alone would not show the order of steps. The missing file shows that the refusal
  // comes before anything is left at the target.
  EXPECT_FALSE(fs::exists(target));
}

// ---- Pages ----

TEST_F(PortalPagesTest, ThePageHandsTheBuilderItsInputs) {
  Config->Web.BKColor = 0x0080FF;  // red 255, green 128, blue 0
  Services->MasterTemplate = "/srv/master.html";
  Graphic().SetIsLayout(true);
  // The quotation mark in the service address reaches ImageURL. It makes the encoded reference
  // differ from the plain one, which the two ImageRef expectations rely on.
  Prepare("[Params]\nService=http://h\"x\nTempFileName=" + ImageFile() + "\nPORTAL=2\n");
  EXPECT_EQ(Graphic().PORTAL_GetPortalPage(nullptr, FBuilder), "<page>");
  ASSERT_EQ(Services->Pages.size(), 1u);
  const TPortalPageHTMLInputs& page = Services->Pages.front();
  // Without a description the page is named after the kind of graphic, "Layout" or "Graphic". A
  // description takes precedence and is escaped for HTML, as the later steps show.
  EXPECT_EQ(page.PageName, "Layout");
  EXPECT_EQ(page.LinkMap, kNullMap);  // no portal functions: the empty map
  EXPECT_EQ(page.ImageRef, EncodeLinkTarget(LinkMap().ImageURL));
  EXPECT_NE(page.ImageRef, LinkMap().ImageURL);
  EXPECT_EQ(page.BKColor, "#FF8000");
  EXPECT_EQ(page.W, 566);
  EXPECT_EQ(page.H, 800);
  EXPECT_TRUE(page.QVClasses.empty());  // the quick-view configuration is still a placeholder
  // No template file is set in the web settings, so the builder's master template is used.
  EXPECT_EQ(page.TemplateName, "/srv/master.html");
  // Asking for the page also writes the picture the page refers to. A PNG signature alone is 8
  // bytes, so a larger file holds more than that.
  EXPECT_EQ(FileBytes(ImageFile()).size() > 8, true);

  Graphic().SetDescription("Bohrung <A&B>");
  Graphic().PORTAL_GetPortalPage(nullptr, FBuilder);
  EXPECT_EQ(Services->Pages.back().PageName, HtmlEscape("Bohrung <A&B>"));
  Graphic().SetDescription("");
  Graphic().SetIsLayout(false);
  Graphic().PORTAL_GetPortalPage(nullptr, FBuilder);
  EXPECT_EQ(Services->Pages.back().PageName, "Graphic");
}

TEST_F(PortalPagesTest, AnEmptyBuilderAnswerRaises10366) {
  // The other inputs are left at their defaults, so the empty answer is what raises the error.
  Services->Answer.clear();
  const TRaisedVarnikError error = ExpectVarnikError([&] { Graphic().PORTAL_GetPortalPage(nullptr, FBuilder); });
  EXPECT_EQ(error.ID, 10366);
  EXPECT_EQ(error.Category, EC_WebService_Config_Error);
}

TEST_F(PortalPagesTest, ATemplateNameResolvesInTheSourceFolderAndNoWhereElse) {
  const fs::path layouts = FFolder / "layouts";
  PutFileText(layouts / "page.html", "<#LinkMap>");
  // This file really exists, so refusing it below depends on where it lies and not on its absence.
  PutFileText(FFolder / "outside.html", "<#LinkMap>");
  Graphic().SetClassFileName((layouts / "Probe.vlo").string());
  Config->Web.HTMLTemplateFile = "page.html";
  Graphic().PORTAL_GetPortalPage(nullptr, FBuilder);
  EXPECT_EQ(Services->Pages.back().TemplateName, (layouts / "page.html").string());
  // Climbing out with "..", an absolute path, climbing out through a subfolder and a missing file
  // all end in the same error, for both page forms.
  for (const std::string& name : std::vector<std::string>{"../outside.html", (FFolder / "outside.html").string(),
                                                         "sub/../../outside.html", "missing.html"}) {
    Config->Web.HTMLTemplateFile = name;
    const TRaisedVarnikError error = ExpectVarnikError([&] { Graphic().PORTAL_GetPortalPage(nullptr, FBuilder); });
    EXPECT_EQ(error.ID, 10367) << name;
    EXPECT_EQ(ExpectVarnikError([&] { Graphic().PORTAL_GetPortalPageClassic(nullptr); }).ID, 10367) << name;
  }
  // The count is still 1 from the successful call, so a refused name never reaches the builder.
  EXPECT_EQ(Services->Pages.size(), 1u);
}

TEST_F(PortalPagesTest, ImageOnlyWritesThePictureAndAnswersNoText) {
  Prepare("[Params]\nIMAGEONLY=1\nTempFileName=" + ImageFile() + "\n");
  EXPECT_EQ(Graphic().PORTAL_GetPortalPage(nullptr, FBuilder), "");
  // In image-only mode the builder is not asked at all, which is why the answer is empty without
  // raising the error for an empty page.
  EXPECT_TRUE(Services->Pages.empty());
  const std::vector<std::uint8_t> png = FileBytes(ImageFile());
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  // Removed so that the file found below can only come from the classic form.
  fs::remove(ImageFile());
  EXPECT_EQ(Graphic().PORTAL_GetPortalPageClassic(nullptr), "");
  EXPECT_TRUE(fs::exists(ImageFile()));
}

TEST_F(PortalPagesTest, TheRecordingKnowsItsSizeAndWritesNothingUntilAskedTo) {
  SetPortalEnabled(true);
  Config->Web.Resolution = 600;
  Config->Web.PortalImageType = gpimt_jpg;
  Prepare("[Params]\nTempFileName=" + ImageFile() + "\n");
  // Recording and writing are separate steps: the recording already carries size and image kind,
  // and WritePortalImage creates the file from it.
  const TPortalPageRecording recording = Graphic().PORTAL_RecordPortalPage(nullptr, FBuilder);
  EXPECT_EQ(recording.Width, 424);
  EXPECT_EQ(recording.Height, 600);
  EXPECT_EQ(recording.Image.Output, TImageOutput::Jpeg);
  EXPECT_FALSE(fs::exists(ImageFile()));
  WritePortalImage(recording);
  const std::vector<std::uint8_t> jpeg = FileBytes(ImageFile());
  ASSERT_GT(jpeg.size(), 2u);
  // JPEG data begins with the bytes FF D8, so the format set in the web settings decides over the
  // file name's ending, ".png".
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
}

TEST_F(PortalPagesTest, APageNumberBeyondThePageCountOutputsPageOne) {
  Prepare("[Params]\nPageNumber=9\n");
  // Preparing keeps the number as requested. It is set to 1 when the page is put out, because the
  // graphic has fewer than 9 pages.
  EXPECT_EQ(LinkMap().PageNumber, 9);
  Graphic().PORTAL_GetPortalPage(nullptr, FBuilder);
  EXPECT_EQ(LinkMap().PageNumber, 1);
}

TEST_F(PortalPagesTest, TheClassicPageByteForByte) {
  Prepare("[Params]\nService=http://h\nTempFileName=" + ImageFile() + "\n");
  const std::string url = LinkMap().ImageURL;
  // The area offers a link, but the graphic is not portal-enabled, so the empty map is expected.
  // The area's block still appears, with its corner at 54,54.
  const std::string expected =
      "<HTML><HEAD><TITLE>Varnik-Portal</TITLE></HEAD>\r\n"
      "<BODY BGCOLOR=#FFFFFF>\r\n" +
      std::string(kNullMap) +
      "<DIV ALIGN=CENTER>\r\n"
      "  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:566px;HEIGHT:800px;\">\r\n"
      "  <IMG SRC=\"" + url + "\" ALT=\"\" WIDTH=\"566\" HEIGHT=\"800\" BORDER=\"0\" USEMAP=\"#LinkMap\">\r\n"
      "<DIV>54,54</DIV>\r\n"
      "  </DIV>\r\n</DIV>\r\n</BODY>\r\n</HTML>\r\n";
  EXPECT_EQ(Graphic().PORTAL_GetPortalPageClassic(nullptr), expected);

  const fs::path layouts = FFolder / "layouts";
  // The marker occurs twice in different case, and both places must receive the whole body.
  PutFileText(layouts / "classic.html", "<html>#VarnikPortalPageContent|#VARNIKPORTALPAGECONTENT</html>");
  Graphic().SetClassFileName((layouts / "Probe.vlo").string());
  Config->Web.HTMLTemplateFile = "classic.html";
  // The size must be the one the classic page works out for itself, 566 by 800, or the two bodies
  // would differ.
  const std::string body = Graphic().PORTAL_GetPortalPageBody(566, 800, nullptr);
  // The template is read as a text of lines.
  EXPECT_EQ(Graphic().PORTAL_GetPortalPageClassic(nullptr), "<html>" + body + "|" + body + "</html>\r\n");
}

TEST_F(PortalPagesTest, BodyLinesForRefreshAlignmentAndColour) {
  struct TCase {
    std::int32_t Refresh;
    std::uint8_t Align;
    std::uint32_t Color;
    std::string FirstLines;
    std::string AlignLine;
  };
  // A refresh line appears for intervals above zero, so 0 and -1 give none. Alignment 1 is left, 3
  // is right, and 0 and 2 are centred. The colour's lowest byte is red, so its bytes are written
  // in reverse: 0x123456 becomes #563412.
  const std::vector<TCase> cases = {
      {0, 0, 0xFFFFFF, "<BODY BGCOLOR=#FFFFFF>\r\n", "<DIV ALIGN=CENTER>\r\n"},
      {30, 1, 0x0080FF, "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"30\">\r\n<BODY BGCOLOR=#FF8000>\r\n", "<DIV ALIGN=LEFT>\r\n"},
      {-1, 2, 0x000000, "<BODY BGCOLOR=#000000>\r\n", "<DIV ALIGN=CENTER>\r\n"},
      {1, 3, 0x123456, "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"1\">\r\n<BODY BGCOLOR=#563412>\r\n", "<DIV ALIGN=RIGHT>\r\n"},
  };
  for (const TCase& c : cases) {
    Config->Web.RefreshIntervall = c.Refresh;
    Config->Web.ImageAlign = c.Align;
    Config->Web.BKColor = c.Color;
    const std::string body = Graphic().PORTAL_GetPortalPageBody(100, 200, nullptr);
    EXPECT_EQ(body.substr(0, c.FirstLines.size()), c.FirstLines) << c.Refresh;
    // Map and alignment line are searched as one string, which also proves that nothing stands
    // between them.
    EXPECT_NE(body.find(std::string(kNullMap) + c.AlignLine), std::string::npos) << c.Align;
  }
}

// ---- Link map and element blocks ----

TEST_F(PortalPagesTest, TheLinkMapIsInPixelsOfThePictureForAPortalEnabledGraphic) {
  // Without the portal functions the map stays empty although the area would publish a link. The
  // same call gives one item once they are enabled.
  Graphic().PORTAL_GetLinkMap(566, 800);
  EXPECT_EQ(LinkMap().Count(), 0);
  SetPortalEnabled(true);
  Graphic().PORTAL_GetLinkMap(566, 800);
  ASSERT_EQ(LinkMap().Count(), 1);
  const TRect32 rect = LinkMap().ItemAt(0)->GetRectangle();
  // The area spans 200 to 1000 in paper units. At 800 pixels for the page height this becomes 54
  // to 269.
  EXPECT_EQ(rect.left, 54);
  EXPECT_EQ(rect.top, 54);
  EXPECT_EQ(rect.right, 269);
  EXPECT_EQ(rect.bottom, 269);
  // The full-page map, rebuilt by every change of the active page, is in paper units.
  Graphic().SetActiveGraphPage(1);
  ASSERT_EQ(LinkMap().Count(), 1);
  EXPECT_EQ(LinkMap().ItemAt(0)->GetRectangle().left, 200);

  Prepare("[Params]\nTempFileName=" + ImageFile() + "\n");
  // The map was last seen in paper units, so pixel coordinates in the body show that it is rebuilt
  // for the size passed in.
  const std::string body = Graphic().PORTAL_GetPortalPageBody(566, 800, nullptr);
  EXPECT_NE(body.find("<AREA SHAPE=RECT COORDS=\"54,54,269,269\" HREF=\"http://example.org/\">"), std::string::npos);
  EXPECT_NE(body.find("USEMAP=\"#LinkMap\""), std::string::npos);
}

TEST_F(PortalPagesTest, ElementBlocksFollowTheCollectionOrderInThePicturesPixels) {
  // Placed at the middle of the page, so its corner lands at half the picture, 283,400. It is
  // added after "Probe" and therefore comes second.
  TPortalTestArea* second = FPage.Add<TPortalTestArea>(1050, 1485, 100, 100);
  second->Fill(kRed);
  EXPECT_EQ(Graphic().PORTAL_RenderDivs(566, 800), "<DIV>54,54</DIV>\r\n<DIV>283,400</DIV>\r\n");
}

TEST_F(PortalPagesTest, ElementTextByName) {
  struct TCase {
    std::string Name;
    bool Found;
    std::string Text;
  };
  // When no element has the name, or the name is empty, the call returns false and leaves the
  // caller's text as it was.
  const std::vector<TCase> cases = {
      {"Probe", true, "text of Probe"}, {"Nobody", false, "kept"}, {"", false, "kept"}};
  for (const TCase& c : cases) {
    std::string text = "kept";
    EXPECT_EQ(Graphic().PORTAL_ProduceText(PortalRequestFromIniText("[Params]\nElementName=" + c.Name + "\n"), text), c.Found) << c.Name;
    EXPECT_EQ(text, c.Text) << c.Name;
  }
}

TEST_F(PortalPagesTest, DataAnswersWaitForTheReportsAndNeedALayout) {
  // No layout file: the load's error reaches the caller.
  EXPECT_THROW(Graphic().PORTAL_ProduceData(PortalRequestFromIniText("[Params]\nLAYOUT=" + (FFolder / "none.vlo").string() + "\n"), false),
               EVarnikError);
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

// The page editor's link hits: a device point through the view's transform in paper units.
TEST_F(PortalPagesTest, TheEditorFindsTheFirstLinkRectangleUnderADevicePointAndDrawsThemAll) {
  // Clears the map first, so that the positions 0 and 1 used below are the two rectangles added
  // here.
  LinkMap().FreeAll();
  LinkMap().AddItem()->SetRectangle(100, 100, 300, 200);
  LinkMap().AddItem()->SetRectangle(150, 150, 400, 400);
  const TWO_System world = TWO_System::CreatePage(1000, 1000);
  // Where both hold the point the first one wins.
  EXPECT_EQ(Graphic().PORTAL_FindLinkItem(world, {120, 160}), LinkMap().ItemAt(0));
  // At y 300 the point lies below the first rectangle, which ends at 200, so the search goes on to
  // the second.
  EXPECT_EQ(Graphic().PORTAL_FindLinkItem(world, {200, 300}), LinkMap().ItemAt(1));
  EXPECT_EQ(Graphic().PORTAL_FindLinkItem(world, {10, 10}), nullptr);

  TRasterContext dc(500, 500);
  Graphic().PORTAL_DrawLinkRectangles(dc, world);
  // The probes lie on the left edge of the first rectangle and on the last column of the second,
  // 399, since its right edge is 400. The mask leaves the pixel's top byte out of the comparison
  // with white.
  EXPECT_NE(dc.Image().Pixel(100, 150) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(dc.Image().Pixel(399, 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(dc.Image().Pixel(90, 150) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace varnik
