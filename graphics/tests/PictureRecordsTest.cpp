// The picture records: defaults and stored bytes of every record, the bar-code angle mapping,
// the effects' complements, and the data source's embedded picture (files, decoding once,
// failures, save filters).
#include "graphics/pictures/PictureRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/MetafileSamples.h"
#include "graphics/tests/StyleTestSupport.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

// Raised for raster files that are missing or cannot be decoded; a broken metafile has a number of
// its own, 21790.
constexpr std::uint16_t kImageFileError = 2816;

// The stream holds unsigned bytes, so the expected text is converted before the two are compared.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The tests tell their pictures apart by size, so the colour has a default.
std::string PngOfSize(std::int32_t Width, std::int32_t Height, std::uint32_t Pixel = 0xFF3060C0) {
  const TBitmap bitmap(Width, Height, TPixelFormat::Rgb24, Pixel);
  return EncodePng(bitmap, 0);
}

// A small enhanced metafile: a frame of 10 x 5 mm and nothing drawn.
std::string SmallEnhancedMetafile() { return metafile_samples::TEmfBuilder({0, 0, 1000, 500}).Finish(); }

// An item's value, whatever its integral kind.
std::int64_t IntegralItem(const TG_Varnik& Object, std::int32_t Ident) {
  const TG_Property* item = Object.FindProperty(Ident);
  // Two different impossible values, so that a failing comparison shows whether the item does not
  // exist or has a kind not handled here.
  if (item == nullptr) return -999999;
  switch (item->Kind()) {
    case TPropertyKind::Byte: return Object.GetPVByte(Ident);
    case TPropertyKind::Int16: return Object.GetPVInt16(Ident);
    case TPropertyKind::Int32: return Object.GetPVInt32(Ident);
    default: return -999998;
  }
}

// Both bases are complete before the members are initialised, so the element classes are
// registered when FDataSource is created.
class PictureRecordsTest : public TTempFolderTest, private TElementClassesRegistered {
 protected:
  PictureRecordsTest() : TTempFolderTest("picture-records") {}

  std::string WriteFile(const std::string& Name, const std::string& Bytes) {
    const std::string path = PathOf(Name);
    WriteFileAtomically(path, Bytes);
    // Returns the full path, ready to be passed to NewPictureFromFile.
    return path;
  }
  // A data source holding the PNG as its embedded raster.
  void EmbedPng(const std::string& Png) {
    // Fills the data source by hand, without the checks of NewPictureFromFile and without
    // decoding, so a test decides itself when PreparePictureClass runs. Type and format are both
    // needed: a raster of unknown format does not decode.
    FDataSource->PictureDataNeeded().Write(Png.data(), static_cast<std::int64_t>(Png.size()));
    FDataSource->SetPictureType(gpt_mcm);
    FDataSource->SetPictureSubType(gifmt_png);
  }
  std::vector<std::uint8_t> Embedded() const {
    // A data source that has no stream yet counts as one with no bytes.
    return FDataSource->PictureData() != nullptr ? FDataSource->PictureData()->Bytes() : std::vector<std::uint8_t>{};
  }

  // Pins the language, since names and file filters are compared in English. Declared above the
  // data source, so it is in effect before that is created.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_PictureDataSource> FDataSource = TG_Varnik::CreateRoot<TGClass_PictureDataSource>();
};

// ---- Records ----

struct TDefaultCase {
  // One expected default: the class, the number of the item in it and its value, widened so that
  // small flags and the colour 0xFFFFFF fit the same field.
  std::uint16_t ClassID;
  std::int32_t Ident;
  std::int64_t Value;
};

TEST_F(PictureRecordsTest, EveryRecordHoldsItsDefaultsAndWritesTheBytesItReads) {
  // The defaults reappear in other tests: the 200 in class 895, the shadow, is why its GUIAlpha
  // starts at 55, and the 255 in class 1167 is why the transparency starts at 0.
  const std::vector<TDefaultCase> cases = {
      {203, 1, gpt_empty}, {203, 2, gifmt_unknown}, {203, 5, gvps_file}, {203, 6, gpadcl_location},
      {203, 8, 0}, {203, 9, 0}, {203, 11, 1},
      {204, 1, 0}, {204, 2, 0}, {204, 3, 1}, {204, 4, 0}, {204, 5, 0xFFFFFF},
      {1043, 1, CodeEAN13}, {1043, 2, 1}, {1043, 3, 0}, {1043, 4, 0},
      {742, 1, 0},
      {894, 1, 0},
      {895, 1, 0}, {895, 2, 20}, {895, 3, 20}, {895, 4, 200}, {895, 5, 0},
      {847, 1, 0}, {847, 2, 0}, {847, 3, 239}, {847, 4, 0},
      {896, 1, 0}, {896, 2, 10},
      {1167, 1, 0}, {1167, 2, 255},
  };
  for (const TDefaultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ClassID << " item " << c.Ident);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(IntegralItem(*object, c.Ident), c.Value);
  }
  // Class 147 has no row in the table above but takes part in the round trip as well.
  ExpectRecordsRoundTripByClassID({147, 203, 204, 742, 847, 894, 895, 896, 1043, 1167});
}

TEST_F(PictureRecordsTest, ThePictureHoldsItsPartsButNoEffectsAndTheDataSourceNoUrlRecord) {
  const auto picture = TG_Varnik::CreateRoot<TGClass_Picture>();
  ASSERT_NE(picture->PictureDataSource(), nullptr);
  ASSERT_NE(picture->PictureDrawOptions(), nullptr);
  ASSERT_NE(picture->PictureBarCodeOptions(), nullptr);
  ASSERT_NE(picture->GLPortalLink(), nullptr);
  EXPECT_EQ(picture->GLPortalLink()->GetVarnikClassRegGUID(), 877);
  // A new picture has neither effects nor condition links, so code that uses them must check for
  // null, whereas the four parts tested above exist from the start.
  EXPECT_EQ(picture->PictureEffects(), nullptr);
  EXPECT_EQ(picture->GLPortalConditionLinks(), nullptr);
  EXPECT_EQ(picture->PortalLinkObjectIndex(), 1);
  EXPECT_NE(picture->PictureDrawOptions()->VarnikObjectLineStyle(), nullptr);
  EXPECT_EQ(FDataSource->PictureCreateFromURL(), nullptr);
  EXPECT_EQ(FDataSource->PictureData(), nullptr);
  // On by default, so a single document appears on every page unless the option is switched off.
  EXPECT_TRUE(FDataSource->ShowSingleDocOnEveryPage());

  const auto effects = TG_Varnik::CreateRoot<TGClass_PictureEffects>();
  EXPECT_NE(effects->EffectShadow(), nullptr);
  EXPECT_NE(effects->EffectColoring(), nullptr);
  EXPECT_NE(effects->EffectVignette(), nullptr);
  EXPECT_NE(effects->EffectTransparency(), nullptr);
}

TEST_F(PictureRecordsTest, RecordsShowTheirEditorIdentity) {
  struct TCase {
    std::uint16_t ClassID;
    std::string Name;
    std::int32_t Image;
    std::uint16_t ChangeMsg;
  };
  // Three classes share the name "Presentation options", so the name alone does not identify a
  // record: 204 and 742 have the same image but different messages, 204 and 1043 the same message
  // but different images.
  const std::vector<TCase> cases = {
      {147, "Properties", 33, 202},         {203, "Data source", 25, 202},   {204, "Presentation options", 70, 201},
      {1043, "Presentation options", 531, 201}, {742, "Presentation options", 70, 202}, {894, "Effects", 85, 216},
      {895, "Shadow", 4, 217},              {847, "Coloring", 68, 218},      {896, "Vignette", 69, 219},
      {1167, "Transparency", 450, 220},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    EXPECT_EQ(object->GetUserClassName(), c.Name);
    EXPECT_EQ(object->GetImageIndex(), c.Image);
    EXPECT_EQ(object->GetClassChangeMsg(), c.ChangeMsg);
  }
}

TEST_F(PictureRecordsTest, EditorTreeAndFrameFollowTheSourceAndTheEffectsSwitch) {
  // Builds the editor tree for the object and returns the objects behind the nodes directly below
  // the root, in tree order. The pointers lead to the records and not to the nodes, so they remain
  // usable after the tree is gone.
  const auto shown = [](TG_Varnik& root) {
    THeadlessTreeView tree;
    root.TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
    std::vector<const TG_Varnik*> children;
    for (const auto& node : tree.Root(0)->Children()) children.push_back(node->Data.Varnik());
    return children;
  };
  const auto picture = TG_Varnik::CreateRoot<TGClass_Picture>();
  TGClass_PictureDrawOptions* options = picture->PictureDrawOptions();
  // One picture goes through all four sources, with class data third: the line style must appear
  // for it and disappear again for the bar code.
  for (const TGraphVarPictureSource source : {gvps_file, gvps_adc, gvps_classdata, gvps_BarCode}) {
    picture->PictureDataSource()->SetVarPictureSource(source);
    const std::vector<const TG_Varnik*> expected =
        source == gvps_classdata ? std::vector<const TG_Varnik*>{options->VarnikObjectLineStyle()}
                                 : std::vector<const TG_Varnik*>{};
    EXPECT_EQ(shown(*options), expected) << int(source);
  }
  // Options without a picture above them have no data source to ask and show nothing.
  const auto loose = TG_Varnik::CreateRoot<TGClass_PictureDrawOptions>();
  EXPECT_TRUE(shown(*loose).empty());

  const auto effects = TG_Varnik::CreateRoot<TGClass_PictureEffects>();
  // The effects are hidden while the switch is off. Turning it on shows all four, and the
  // comparison checks their order too.
  EXPECT_TRUE(shown(*effects).empty());
  effects->SetUseEffects(true);
  EXPECT_EQ(shown(*effects), (std::vector<const TG_Varnik*>{effects->EffectShadow(), effects->EffectColoring(),
                                                           effects->EffectVignette(), effects->EffectTransparency()}));

  // The data source of a variable picture element has a frame of its own.
  EXPECT_EQ(&picture->PictureDataSource()->GetFrameClass(), &TGClass_PictureDataSource::StaticVarnikClass());
  // Class 212 is the variable picture element. The data source finds its frame through its parent,
  // so the same class gives another answer here. The element is declared first and therefore
  // outlives the child that points to it.
  const std::unique_ptr<TG_Varnik> element = CreateRootByClassID(212);
  const auto inElement = TG_Varnik::CreateWithParent<TGClass_PictureDataSource>(element.get());
  EXPECT_EQ(&inElement->GetFrameClass(), &TGFrame_VarPictureDataSource::StaticVarnikClass());
}

TEST_F(PictureRecordsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_Picture", "TGClass_PictureDataSource", "TGClass_PictureDrawOptions",
                                   "TGClass_PictureBarCodeOptions", "TGClass_PictureCreateFromURL",
                                   "TGClass_PictureEffects", "TGClass_PictureEffectShadow",
                                   "TGClass_PictureEffectColoring", "TGClass_PictureEffectVignette",
                                   "TGClass_PictureEffectTransparency"},
                                  // The export list holds records of any class, the element
                                  // collection the test elements, which name nothing.
                                  {{"TGClass_GrfExpElements", 0}, {"TGClass_GraphicObjects", 0}});
}

TEST_F(PictureRecordsTest, BarCodeAngleReadsAsOneOfFourTurnsAndWritesItsAngle) {
  const auto options = TG_Varnik::CreateRoot<TGClass_PictureBarCodeOptions>();
  // The angle falls into steps of 900: up to 899 no turn, from 900 to 1799 the first, from 1800 to
  // 2699 the second, from 2700 upwards the third. Negative angles count as no turn, so -900 is not
  // the same as 2700.
  const std::vector<std::pair<std::int16_t, TBarCodeRotation>> reads = {
      {450, ra0},        {900, raPlus90},   {2000, ra180},   {3000, raMinus90}, {0, ra0},
      {899, ra0},        {1799, raPlus90},  {1800, ra180},   {2699, ra180},     {2700, raMinus90},
      {-900, ra0},       {32767, raMinus90},
  };
  for (const auto& [angle, rotation] : reads) {
    options->SetRotationAngle(angle);
    EXPECT_EQ(options->CXRotationAngle(), rotation) << angle;
  }
  // A turn by minus 90 is written as 2700 and not as -900, which would read back as no turn.
  const std::vector<std::pair<TBarCodeRotation, std::int16_t>> writes = {
      {raPlus90, 900}, {raMinus90, 2700}, {ra180, 1800}, {ra0, 0}};
  for (const auto& [rotation, angle] : writes) {
    options->SetCXRotationAngle(rotation);
    EXPECT_EQ(options->RotationAngle(), angle) << int(rotation);
  }
}

TEST_F(PictureRecordsTest, EffectOpacitiesAreTheComplementOfTheStoredValues) {
  const auto shadow = TG_Varnik::CreateRoot<TGClass_PictureEffectShadow>();
  const auto transparency = TG_Varnik::CreateRoot<TGClass_PictureEffectTransparency>();
  // The stored default is 200, and 255 - 200 = 55.
  EXPECT_EQ(shadow->GUIAlpha(), 55);
  EXPECT_EQ(transparency->GUITransparency(), 0);
  // Covers both ends of the range and the values next to them: 1 is stored as 254 and reads back
  // as 1, so the conversion loses nothing.
  for (const std::uint8_t value : {0, 1, 128, 255}) {
    shadow->SetGUIAlpha(value);
    transparency->SetGUITransparency(value);
    EXPECT_EQ(shadow->Alpha(), 255 - value);
    EXPECT_EQ(transparency->Transparency(), 255 - value);
    EXPECT_EQ(shadow->GUIAlpha(), value);
    EXPECT_EQ(transparency->GUITransparency(), value);
  }
}

// ---- Pictures from files ----

TEST_F(PictureRecordsTest, FilesAreEmbeddedByTheirExtensionInUpperCase) {
  const std::string png = PngOfSize(3, 2);
  const std::string emf = SmallEnhancedMetafile();
  const std::string wmf = metafile_samples::SamplePlaceableMetafile();
  struct TCase {
    std::string Name;
    std::string Bytes;
    TGraphPictureType Type;
    TVarnikImageFormat SubType;
  };
  // The last extension decides, so logo.emf.PNG is a raster. Metafiles keep the format unknown, as
  // the format describes rasters.
  const std::vector<TCase> cases = {
      {"plan.emf", emf, gpt_wmf, gifmt_unknown}, {"plan.Wmf", wmf, gpt_wmf, gifmt_unknown},
      {"logo.png", png, gpt_mcm, gifmt_png},     {"logo.emf.PNG", png, gpt_mcm, gifmt_png},
      // The bytes decide the raster format, not the extension.
      {"logo.bin", png, gpt_mcm, gifmt_png},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Emptied first, so that the type and bytes of the previous case cannot make this one pass.
    FDataSource->ClearPicture();
    FDataSource->NewPictureFromFile(WriteFile(c.Name, c.Bytes));
    EXPECT_EQ(FDataSource->PictureType(), c.Type);
    EXPECT_EQ(FDataSource->PictureSubType(), c.SubType);
    // The file is embedded byte for byte, not encoded again.
    EXPECT_EQ(Embedded(), BytesOf(c.Bytes));
    // Loading a file leaves no decoded picture behind; that is made later by PreparePictureClass.
    EXPECT_FALSE(FDataSource->HasPRDATA());
  }
  // A stored name finds the file in any letter case.
  WriteFile("Grundriss.EMF", emf);
  // The file is called Grundriss.EMF, so a plain lookup of this name fails on a file system that
  // tells letter cases apart.
  FDataSource->NewPictureFromFile(PathOf("grundriss.emf"));
  EXPECT_EQ(FDataSource->PictureType(), gpt_wmf);
  EXPECT_EQ(Embedded(), BytesOf(emf));
}

TEST_F(PictureRecordsTest, AGraphicFileIsEmbeddedAsItsClassStream) {
  const auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // An unusual page size, so that the graphic read back can be recognised as this one.
  graphic->SetNewPage(1000, 700);
  const std::string path = PathOf("Plan.vgf");
  graphic->SaveToFile(path);

  FDataSource->NewPictureFromFile(path);
  EXPECT_EQ(FDataSource->PictureType(), gpt_varnik);
  EXPECT_EQ(FDataSource->PictureSubType(), gifmt_unknown);
  FDataSource->PreparePictureClass();
  // Asserted because the next lines use the graphic, which is null if the decoding gave anything
  // else.
  ASSERT_TRUE(FDataSource->IsVarnikGraphic());
  EXPECT_EQ(FDataSource->CurrentGraphic()->GetPageSizeX(), 1000);
  EXPECT_EQ(FDataSource->CurrentGraphic()->GetPageSizeY(), 700);
}

// A file that cannot be loaded raises before anything changes: the old picture stays.
TEST_F(PictureRecordsTest, AFileThatDoesNotLoadLeavesTheDataSourceAsItWas) {
  const std::string png = PngOfSize(4, 4);
  EmbedPng(png);
  FDataSource->PreparePictureClass();
  // Kept as an address: the loop below compares it after each failure to see that the decoded
  // picture was not dropped and made again.
  const TSJPGImage* decoded = FDataSource->CurrentImage();
  ASSERT_NE(decoded, nullptr);

  struct TCase {
    std::string Name;
    std::string Bytes;
    std::uint16_t Error;
  };
  // The cut PNG still begins with a valid signature, so it fails during decoding and not at the
  // first bytes. Error 0 leaves the number open for the broken graphic; what counts there is that
  // the data source stays the same.
  const std::vector<TCase> cases = {
      {"broken.emf", "no metafile at all", 21790},
      {"broken.png", png.substr(0, png.size() / 2), kImageFileError},
      {"picture.gif", "GIF89a\x01\x00\x01\x00", kImageFileError},
      {"broken.vgf", "not a graphic", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = WriteFile(c.Name, c.Bytes);
    const EVarnikError error = RaisedError([&] { FDataSource->NewPictureFromFile(path); });
    if (c.Error != 0) {
      EXPECT_EQ(error.GDError(), c.Error);
    }
    EXPECT_EQ(FDataSource->PictureType(), gpt_mcm);
    EXPECT_EQ(FDataSource->PictureSubType(), gifmt_png);
    EXPECT_EQ(Embedded(), BytesOf(png));
    EXPECT_EQ(FDataSource->CurrentImage(), decoded);
  }
  // A missing file raises the same number as one that cannot be decoded, so the number does not
  // tell the two apart.
  const EVarnikError missing = RaisedError([&] { FDataSource->NewPictureFromFile(PathOf("missing.jpg")); });
  EXPECT_EQ(missing.GDError(), kImageFileError);
  EXPECT_EQ(Embedded(), BytesOf(png));
}

// ---- Decoding ----

// The decoded picture is kept: the bytes are not read again until ClearPRDATA.
TEST_F(PictureRecordsTest, ARasterIsDecodedOnceUntilItsDecodedPictureIsCleared) {
  EmbedPng(PngOfSize(5, 3));
  FDataSource->PreparePictureClass();
  const TSJPGImage* decoded = FDataSource->CurrentImage();
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 5);

  // Ten bytes cannot be decoded as a PNG, so the next preparation succeeds only if it does not
  // touch them.
  FDataSource->PictureData()->SetSize(10);  // the bytes are broken now
  FDataSource->PreparePictureClass();
  EXPECT_EQ(FDataSource->CurrentImage(), decoded);
  EXPECT_EQ(FDataSource->PictureType(), gpt_mcm);

  // Drops the decoded picture and leaves the bytes, so the preparation after it has to read the
  // broken stream.
  FDataSource->ClearPRDATA();
  const EVarnikError error = RaisedError([&] { FDataSource->PreparePictureClass(); });
  EXPECT_EQ(error.GDError(), kImageFileError);
  // A failed preparation empties the type, so a further call has nothing to decode. This differs
  // from a failed NewPictureFromFile, which leaves the type alone.
  EXPECT_EQ(FDataSource->PictureType(), gpt_empty);
  EXPECT_FALSE(FDataSource->HasPRDATA());
}

TEST_F(PictureRecordsTest, PreparationMakesThePictureOfTheTypeAndFailuresEmptyIt) {
  struct TCase {
    const char* Label;
    TGraphPictureType Type;
    TVarnikImageFormat SubType;
    std::string Bytes;
    bool Metafile, Graphic, Image;
    std::uint16_t Error;  // 0: none
  };
  // The raster without format has good bytes and fails because its format is unknown. Layout lists
  // and bar codes hold nothing to decode in the data source, so preparing them succeeds, keeps the
  // type and leaves all three pictures null.
  const std::vector<TCase> cases = {
      {"metafile", gpt_wmf, gifmt_unknown, SmallEnhancedMetafile(), true, false, false, 0},
      {"raster", gpt_mcm, gifmt_png, PngOfSize(2, 2), false, false, true, 0},
      {"raster without format", gpt_mcm, gifmt_unknown, PngOfSize(2, 2), false, false, false, kImageFileError},
      {"no metafile", gpt_wmf, gifmt_unknown, "xyz", false, false, false, 21790},
      {"empty raster", gpt_mcm, gifmt_png, "", false, false, false, kImageFileError},
      {"layout list", gpt_Layoutlist, gifmt_unknown, "", false, false, false, 0},
      {"bar code", gpt_BarCode, gifmt_unknown, "", false, false, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    auto source = TG_Varnik::CreateRoot<TGClass_PictureDataSource>();
    // For the empty cases this writes zero bytes, so they test a stream that exists but is empty,
    // not a null one.
    source->PictureDataNeeded().Write(c.Bytes.data(), static_cast<std::int64_t>(c.Bytes.size()));
    source->SetPictureType(c.Type);
    source->SetPictureSubType(c.SubType);
    if (c.Error == 0) {
      source->PreparePictureClass();
      EXPECT_EQ(source->PictureType(), c.Type);
    } else {
      EXPECT_EQ(RaisedError([&] { source->PreparePictureClass(); }).GDError(), c.Error);
      EXPECT_EQ(source->PictureType(), gpt_empty);
    }
    // In every row at most one of the three pictures exists, the one that fits the type.
    EXPECT_EQ(source->CurrentMetafile() != nullptr, c.Metafile);
    EXPECT_EQ(source->CurrentGraphic() != nullptr, c.Graphic);
    EXPECT_EQ(source->CurrentImage() != nullptr, c.Image);
  }
}

// A decoded picture of another kind is dropped when the type changes.
TEST_F(PictureRecordsTest, ATypeChangeDecodesThePictureOfTheNewType) {
  EmbedPng(PngOfSize(2, 2));
  FDataSource->PreparePictureClass();
  ASSERT_NE(FDataSource->CurrentImage(), nullptr);
  const std::string emf = SmallEnhancedMetafile();
  // Emptied before writing, so that no byte of the PNG remains around the metafile. The decoded
  // picture is deliberately left in place: changing the type has to be enough to replace it.
  FDataSource->PictureData()->Clear();
  FDataSource->PictureData()->Write(emf.data(), static_cast<std::int64_t>(emf.size()));
  FDataSource->SetPictureType(gpt_wmf);
  FDataSource->PreparePictureClass();
  EXPECT_EQ(FDataSource->CurrentImage(), nullptr);
  EXPECT_NE(FDataSource->CurrentMetafile(), nullptr);

  // The metafile's bytes are still there, but with the empty type the preparation drops the
  // decoded picture.
  FDataSource->SetPictureType(gpt_empty);
  FDataSource->PreparePictureClass();
  EXPECT_FALSE(FDataSource->HasPRDATA());
}

// The stream's bytes replace the picture, and so does the picture drawn: the one decoded from
// the old bytes is not kept.
TEST_F(PictureRecordsTest, AStreamEmbeddedAsBitmapReplacesTheDecodedPicture) {
  EmbedPng(PngOfSize(2, 2));
  FDataSource->PreparePictureClass();
  ASSERT_NE(FDataSource->CurrentImage(), nullptr);

  TVarnikStream bmp;
  const TBitmap bitmap(7, 3);
  const std::string png = EncodePng(bitmap, 0);
  bmp.Write(png.data(), static_cast<std::int64_t>(png.size()));
  // The stream is passed as it stands after writing, without setting it back to its start, and
  // still all of its bytes must arrive.
  FDataSource->PictureFromStream(bmp);
  EXPECT_EQ(FDataSource->PictureType(), gpt_mcm);
  // The format is BMP although the bytes are a PNG: this method sets it without looking at the
  // content, unlike NewPictureFromFile.
  EXPECT_EQ(FDataSource->PictureSubType(), gifmt_bmp);
  EXPECT_EQ(Embedded(), BytesOf(png));
  EXPECT_FALSE(FDataSource->HasPRDATA());
}

TEST_F(PictureRecordsTest, ClearingFreesEverythingAndCopiesTakeOnlyTheDocument) {
  // Lives on the stack, so the data sources may point to it but must not free it.
  TGClass_DocumentItem document;
  EmbedPng(PngOfSize(2, 2));
  FDataSource->PreparePictureClass();
  FDataSource->SetCurrentADCObject(&document);

  auto copy = TG_Varnik::CreateRoot<TGClass_PictureDataSource>();
  // The copy takes over the pointer to the document but not the decoded picture; it has to decode
  // its own bytes.
  copy->AssignRuntime(*FDataSource);
  EXPECT_EQ(copy->CurrentADCObject(), &document);
  EXPECT_FALSE(copy->HasPRDATA());

  // Clears more than ClearPRDATA, which keeps the bytes: here the type, the document, the decoded
  // picture and the bytes all go.
  FDataSource->ClearPicture();
  EXPECT_EQ(FDataSource->PictureType(), gpt_empty);
  EXPECT_EQ(FDataSource->CurrentADCObject(), nullptr);
  EXPECT_FALSE(FDataSource->HasPRDATA());
  EXPECT_TRUE(Embedded().empty());
}

TEST_F(PictureRecordsTest, SaveFilterAndExtensionFollowThePictureType) {
  struct TCase {
    TGraphPictureType Type;
    std::string Filter;
    std::string Extension;
  };
  const std::vector<TCase> cases = {
      {gpt_bmp, "Windows-Bitmap (*.bmp)|*.BMP", ".BMP"},
      {gpt_wmf, "Windows-Metafile (*.wmf)|*.WMF", ".WMF"},
      {gpt_varnik, "Graphic (*.vgf)|*.VGF", ".VGF"},
      {gpt_mcm, "JPG-File (*.jpg)|*.JPG", ".JPG"},
      {gpt_empty, "", ""}, {gpt_adc, "", ""}, {gpt_BarCode, "", ""},
  };
  // No picture is decoded in this loop, so the answer comes from the type alone, and a raster is
  // offered as JPG.
  for (const TCase& c : cases) {
    FDataSource->SetPictureType(c.Type);
    EXPECT_EQ(FDataSource->GetSaveFileFilter(), c.Filter) << int(c.Type);
    EXPECT_EQ(FDataSource->GetSaveFileExtention(), c.Extension) << int(c.Type);
  }
  EmbedPng(PngOfSize(2, 2));
  FDataSource->PreparePictureClass();
  // Once a raster is decoded the image itself names its filter and extension, so the general
  // answer for rasters no longer applies.
  EXPECT_EQ(FDataSource->GetSaveFileFilter(), FDataSource->CurrentImage()->GetSaveFileFilter());
  EXPECT_EQ(FDataSource->GetSaveFileExtention(), FDataSource->CurrentImage()->GetSaveFileExt());
}

TEST_F(PictureRecordsTest, ImageSizeIsThatOfTheDecodedRaster) {
  // Started at -1 to show that a call that fails still writes 0 to both sides.
  std::int32_t w = -1, h = -1;
  EXPECT_FALSE(FDataSource->GetImageSize(w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EmbedPng(PngOfSize(6, 4));
  EXPECT_FALSE(FDataSource->GetImageSize(w, h));  // not decoded yet
  FDataSource->PreparePictureClass();
  EXPECT_TRUE(FDataSource->GetImageSize(w, h));
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(FDataSource->GetMCMImage(), FDataSource->CurrentImage());
  EXPECT_EQ(FDataSource->GetMCMPictureData(), FDataSource->PictureData());
  // The type alone decides: without another preparation the size, the image and the data are no
  // longer given out, although the stream still holds its bytes.
  FDataSource->SetPictureType(gpt_wmf);
  EXPECT_FALSE(FDataSource->GetImageSize(w, h));
  EXPECT_EQ(FDataSource->GetMCMImage(), nullptr);
  EXPECT_EQ(FDataSource->GetMCMPictureData(), nullptr);
}

}  // namespace
}  // namespace varnik
