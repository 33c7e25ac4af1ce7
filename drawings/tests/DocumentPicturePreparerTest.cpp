// The document store prepares the picture, metafile and graphic documents it holds through the
// server's preparer, and each item's StrBlt draws them; map documents still wait for the maps,
// a broken picture is recorded in the store's error form, and "/ShowDocument" sends the bytes
// as stored.
#include "drawings/data/DocumentPicturePreparer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/BitmapDifferences.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

using TGraphicClassesProvided = TClassesProvided<&ProvideStyleClasses, &ProvideGraphicClasses>;

// Bitmap pixels carry alpha in the top byte, then red, green and blue. The brush colour in the
// fixture is written the other way round, with red in the lowest byte, so 0x0000FF there gives
// this pixel here.
constexpr std::uint32_t kRedPixel = 0xFFFF0000;

// Copies by iterator and not as a C string, so zero bytes inside an encoded image are kept.
std::vector<std::uint8_t> BytesOf(const std::string& AText) { return {AText.begin(), AText.end()}; }

// Accepts red from 0xF1 up and green and blue up to 0x0F, and ignores alpha, because a JPEG does
// not give back the exact colour. The shift binds tighter than the mask, so each channel is moved
// down before it is cut out.
bool IsRed(std::uint32_t APixel) {
  return (APixel >> 16 & 0xFF) > 0xF0 && (APixel >> 8 & 0xFF) < 0x10 && (APixel & 0xFF) < 0x10;
}

// TGraphicClassesProvided stands first among the bases: bases are built in this order and before
// the members, so the style and graphic classes are provided by the time FLayout is created, and
// are given up last.
class DocumentPicturePreparerTest : private TGraphicClassesProvided, public TModelDatabaseTest {
 protected:
  // Builds the one page all tests share: 2100 by 2970 with a red box on it. The palettes are
  // created before the box gets its brush, and CalcAllDraw comes last, after page and box have
  // their final values.
  DocumentPicturePreparerTest() : TModelDatabaseTest("docpictures") {
    CreatePenStylePalette();
    CreateBrushStylePalette();
    RegisterDocumentPictureServices();
    FLayout->SetNewPage(2100, 2970);
    FLayout->SetIsLayout(true);
    TGClass_GraphicObjects* objects = FLayout->GraphicObjects();
    auto* box = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawRectangle>(objects));
    box->SetLayer(1);  // layer 1 is the visible one of a new graphic
    box->SetElementRectangle({200, 300, 1200, 1500});
    box->GetSignOutLine()->SetBrushSign(1, 0x0000FF);
    FLayout->CalcAllDraw();
  }
  // The preparer and the retargeter are registered globally, so they are taken out again here;
  // otherwise they would stay in force for the tests that follow in the same process.
  ~DocumentPicturePreparerTest() override {
    RegisterDocumentContentPreparer(nullptr);
    RegisterDocumentLinkRetargeter(nullptr);
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // Enables documents in the settings first and then has the tables created. The outcome is kept
  // in the database object, which is why the tests can use a new TDocumentStore for each step.
  // ASSERT needs a function returning void, and on failure it leaves only this helper, not the
  // calling test.
  void PrepareStore(TGClass_Database& database) const {
    TDocumentStore store(database);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    ASSERT_NE(settings, nullptr);
    settings->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(database.HasDocumentTables);
  }

  // A database document stored compressed; its item read back as the store reads it.
  static std::unique_ptr<TGClass_DocumentItem> Stored(TGClass_Database& database, std::string_view AName,
                                                      std::string_view AType, const std::vector<std::uint8_t>& ABytes) {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADCLink_PRJID(kDocumentDatabasePrjID);
    item->SetADCLink_INVID(kDocumentDatabaseINVID);
    item->SetADC_DATABytes(ABytes);
    // The size is that of the plain bytes, so it is set from ABytes before ZipData replaces the
    // content with its compressed form.
    item->SetADC_SIZE(static_cast<std::int32_t>(ABytes.size()));
    item->SetDataCompressed(true);
    item->ZipData();
    TDocumentStore store(database);
    store.DOCUMENTS_AddDocument(*item, true);
    // Returns a new item read from the database and not the one filled above, so the tests work on
    // what was really stored. The id is asked for only after the document has been added.
    return store.DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  }

  // Writes the shared page with the graphic's own stream format, the form in which VLO and VGF
  // documents are stored here.
  std::vector<std::uint8_t> LayoutBytes() const {
    TVarnikStream stream;
    FLayout->SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  // Draws the item into a raster of exactly the given size, the client area filling it. EXPECT is
  // used because ASSERT cannot stand in a function with a return value; a failed draw is reported
  // and the image still comes back. The image is returned by value and outlives the device
  // context.
  static TBitmap Drawn(TGClass_DocumentItem& AItem, std::int32_t Width, std::int32_t Height) {
    TRasterContext dc(Width, Height);
    const TDocumentRect client{0, 0, Width, Height};
    TDocumentDrawTarget target(dc, client);
    EXPECT_TRUE(AItem.StrBlt(target, client, {}, false, true, 96)) << AItem.ADC_TYPE();
    return dc.Image();
  }

  std::unique_ptr<TGClass_Graphic> FLayout = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

// A photo, the layout's page as EMF and the layout itself, each stored and prepared by the
// store, draw like the layout's own page.
TEST_F(DocumentPicturePreparerTest, StoredPicturesMetafilesAndLayoutsArePreparedAndDrawn) {
  // 420 is the height; the width follows from the page, 420 * 2100 / 2970 = 297 rounded.
  const TBitmap page = FLayout->CreateBitmap(420);
  ASSERT_EQ(page.Width(), 297);
  // Pixel (50, 60) lies at about (354, 424) on the page, as one pixel covers 2970 / 420 = 7.07
  // units, and so inside the box. Without this check an empty reference page would agree with
  // equally empty drawings.
  ASSERT_EQ(page.Pixel(50, 60), kRedPixel) << "the layout draws its box";
  const std::string emf = EncodeImageRecording(FLayout->RecordImageData(21, 0, 75, 1));
  struct TCase {
    std::string Type;
    std::vector<std::uint8_t> Bytes;
    TPreparedDocumentKind Kind;
    std::int32_t Tolerance;
  };
  // "emf" is in lower case so that the lookup of the type is also shown to ignore case. The JPG
  // gets the wider tolerance because its encoding changes colours.
  const std::vector<TCase> cases = {
      {"JPG", BytesOf(EncodeJpeg(page, 95)), TPreparedDocumentKind::Raster, 48},
      {"emf", BytesOf(emf), TPreparedDocumentKind::Metafile, 24},
      {"VLO", LayoutBytes(), TPreparedDocumentKind::Graphic, 24},
  };
  const std::unique_ptr<TGClass_Database> owned = SQLiteDatabase();
  TGClass_Database& database = *owned;
  PrepareStore(database);
  TDocumentShow show(database);
  for (const TCase& c : cases) {
    std::unique_ptr<TGClass_DocumentItem> item = Stored(database, "Seite " + c.Type, c.Type, c.Bytes);
    // With AdcPo_RaiseException a failed preparation ends the test with its reason; without it the
    // store would record an error form in place of the picture.
    show.DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException);
    ASSERT_NE(item->ADC_PRDATA(), nullptr) << c.Type;
    ASSERT_EQ(item->ADC_PRDATA()->Kind(), c.Kind) << c.Type;
    // Drawn at the size of the reference so that the pixels can be compared one to one. Up to one
    // percent may differ: 297 * 420 / 100 = 1247 of 124740 pixels.
    const TBitmap drawn = Drawn(*item, 297, 420);
    // Edges may fall a pixel apart after the scaling, and JPEG rings along them.
    EXPECT_LE(DifferentPixels(drawn, page, c.Tolerance), 297 * 420 / 100) << c.Type;
    EXPECT_TRUE(IsRed(drawn.Pixel(50, 60))) << c.Type << " " << std::hex << drawn.Pixel(50, 60);
  }
}

// Copied into another project, a compressed graphic is loaded, re-targeted, written again and
// stored compressed; a map's stream travels unchanged.
TEST_F(DocumentPicturePreparerTest, CopiedGraphicsAreWrittenAgainAndMapsTravelUnchanged) {
  const std::unique_ptr<TGClass_Database> owned = SQLiteDatabase();
  TGClass_Database& database = *owned;
  PrepareStore(database);
  // These bytes are no valid map. That they arrive unchanged shows that the copy does not try to
  // load a map.
  const std::vector<std::uint8_t> map = BytesOf("map stream");
  for (const auto& [name, type, bytes] : std::vector<std::tuple<std::string, std::string, std::vector<std::uint8_t>>>{
           {"Lageplan", "VGF", LayoutBytes()}, {"Karte", "VGM", map}}) {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(name);
    item->SetADC_TYPE(type);
    item->SetADCLink_PRJID("P00001");
    item->SetADCLink_INVID(kDocumentProjectINVID);
    item->SetADC_DATABytes(bytes);
    item->SetDataCompressed(true);
    item->ZipData();
    TDocumentStore(database).DOCUMENTS_AddDocument(*item, true);
  }
  // Source and target are the same database; only the project changes, from P00001 to P00002.
  TDocumentStore(database).DOCUMENTS_CopyADCs(database, "P00001", "P00002", -1, -1, {});
  auto links = TG_Varnik::CreateRoot<TGClass_DocumentLinks>();
  // Stops here unless both documents were copied, since with no links the loop below would pass
  // without checking anything.
  ASSERT_EQ(TDocumentStore(database).DOCUMENTS_ReadDocumentLinks("P00002", -1, *links), 2);
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    std::unique_ptr<TGClass_DocumentItem> copy = TDocumentStore(database).DOCUMENTS_ReadDocumentItem(links->Link(i)->ADC_ID());
    EXPECT_TRUE(copy->DataCompressed()) << copy->ADC_TYPE();
    // The item is read with its compressed flag still set, so that is checked first; after this
    // call ADC_DATA holds the plain bytes, ready to be compared or loaded.
    TDocumentStore(database).DOCUMENTS_ReadDocumentData(*copy, true);
    const std::vector<std::uint8_t>& content = copy->ADC_DATA()->Bytes();
    // The type decides which check applies, so the test does not depend on the order of the links.
    if (copy->IsFileType("VGM")) {
      EXPECT_EQ(content, map);
      continue;
    }
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream stream(content);
    graphic->LoadVarnikClassFromStream(stream);
    // The re-targeted graphic was written anew and its bytes need not match the original's. It is
    // enough that the stream loads and holds as many objects as before.
    EXPECT_EQ(graphic->GraphicObjects()->Count(), FLayout->GraphicObjects()->Count());
  }
}

// Map documents wait for the maps (1094), pictures that do not decode are recorded with the
// document's line on top, and neither raises without AdcPo_RaiseException.
TEST_F(DocumentPicturePreparerTest, MapsAndBrokenPicturesGiveTheStoresErrorForm) {
  // The expected reasons are English texts, so the message table is fixed to English for the
  // length of this test.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  const std::unique_ptr<TGClass_Database> owned = SQLiteDatabase();
  TGClass_Database& database = *owned;
  PrepareStore(database);
  TDocumentShow show(database);
  const std::string png = EncodePng(TBitmap(8, 8), 0);
  struct TCase {
    std::string Type;
    std::vector<std::uint8_t> Bytes;
    std::string Reason;
  };
  // The PNG is cut in half, so it begins like a real image and fails only while being decoded; the
  // EMF and the VGF are not of their format from the first byte.
  const std::vector<TCase> cases = {
      {"VGM", BytesOf("Karte"), "Function not available"},
      {"PNG", BytesOf(png.substr(0, png.size() / 2)), "The image file 'PNG' could not be opened"},
      {"EMF", BytesOf(std::string(300, 'x')), "Invalid Metafile"},
      {"VGF", BytesOf("keine Grafik"), ""},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TGClass_DocumentItem> item = Stored(database, "Kaputt " + c.Type, c.Type, c.Bytes);
    EXPECT_NO_THROW(show.DOCUMENTS_ADCPrepare(*item, AdcPo_GraphicDisplay)) << c.Type;
    // A failure is held in the same place as a prepared picture, and the cast tells them apart: it
    // gives null for a picture and also when nothing was prepared.
    const auto* info = dynamic_cast<const TADCInfo*>(item->ADC_PRDATA());
    ASSERT_NE(info, nullptr) << c.Type;
    const std::string first = GetResourceTextFmt(2859, {item->ADC_NAME(), item->ADC_ID()});
    EXPECT_TRUE(info->ADC_Info.starts_with(first)) << c.Type << ": " << info->ADC_Info;
    EXPECT_NE(info->ADC_Info.find(c.Reason), std::string::npos) << c.Type << ": " << info->ADC_Info;
    // A second document is stored for the raising call because the first item already holds its
    // error form; this one starts without prepared data.
    std::unique_ptr<TGClass_DocumentItem> again = Stored(database, "Nochmals " + c.Type, c.Type, c.Bytes);
    EXPECT_THROW(show.DOCUMENTS_ADCPrepare(*again, AdcPo_GraphicDisplay | AdcPo_RaiseException), EVarnikError);
  }
  // Without AdcPo_GraphicDisplay a map is not prepared at all.
  std::unique_ptr<TGClass_DocumentItem> map = Stored(database, "Karte", "VGM", BytesOf("Karte"));
  show.DOCUMENTS_ADCPrepare(*map, 0);
  EXPECT_EQ(map->ADC_PRDATA(), nullptr);
}

// "/ShowDocument" answers the stored bytes, never a prepared form.
TEST_F(DocumentPicturePreparerTest, ShowDocumentSendsTheStoredBytes) {
  const std::unique_ptr<TGClass_Database> owned = SQLiteDatabase();
  TGClass_Database& database = *owned;
  PrepareStore(database);
  const std::vector<std::uint8_t> layout = LayoutBytes();
  // The returned item is not needed; the call is made for the row it leaves in the database, which
  // is then found by its name "Plan".
  Stored(database, "Plan", "VLO", layout);
  const std::string answer = TDocumentShow(database).DOCUMENTS_ShowDocument("", "Plan", true);
  const std::size_t at = answer.find("FileName=");
  ASSERT_NE(at, std::string::npos);
  // The answer is text with one entry per line. The name starts 9 characters after the hit, the
  // length of "FileName=", and runs to the line break: in "FileName=/tmp/a" the break is at 15, so
  // 15 - 0 - 9 = 6 characters are taken.
  const std::string fileName = answer.substr(at + 9, answer.find("\r\n", at) - at - 9);
  // The document was stored compressed, yet the file equals the plain layout bytes, so the content
  // is unpacked on the way out.
  EXPECT_EQ(FileToByteVariant(fileName), layout);
  // The answer leaves its file behind, and the test removes it once it has been compared.
  std::filesystem::remove(fileName);
}

}  // namespace
}  // namespace varnik
