// The drawing, column and picture records: the version rules and repairs, the defaults, the
// picture bodies (kept bytes, failures, embedded graphics and their nesting bound).
#include <gtest/gtest.h>

#include <string>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/tests/support/LegacyDrawRecordStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// A stand-in for a legacy graphic, test only: its own version header (as a graphic sets V and
// H), a picture (so graphics nest), then a scale gated by the version, which shows whether the
// reader came back to this object's version after the picture.
constexpr std::int16_t kTestGraphicCode = 31990;

// Shares TestGraphic's layout: embedded header, picture, scale. As ILegacyInsertedGraphic it can
// be the body of a picture of kind 3, so a chain of these objects drives TGLBT_PictParam::Read
// recursively.
class TTestGraphic : public TSObject, public ILegacyInsertedGraphic {
 public:
  // Must read in the order TestGraphic writes. The header comes first because it sets the V and H
  // by which both the picture and the scale are then read.
  void Load(TSReader& reader) override {
    reader.ReadEmbeddedHeader(kLegacyGraphicIdentifier);
    // May load another TTestGraphic, whose own header overwrites V and H. They have to be back at
    // this object's values before the next line, or the scale is read by the inner graphic's
    // version.
    Picture.Read(reader);
    ExtScale.Read(reader);
  }
  // Records the call so that a test can tell an embedded graphic from one read at the outermost
  // level, which must stay unmarked.
  void MarkInserted() override { IsInserted = true; }

  TGLBT_PictParam Picture;
  // Works as a probe for the version: nothing is stored for it at minor 9, two fields at minor 10
  // and four from minor 11, so reading it under a wrong minor gives wrong values or leaves the
  // reader at the wrong place.
  TGLPG_ExtScaleP ExtScale;
  bool IsInserted = false;
};

// A test graphic of this minor: its picture, then the extended scale as its minor stores it.
std::string TestGraphic(std::uint8_t minor, std::uint8_t pictureKind, const std::string& body) {
  // The type code comes first, so the result is a whole object that can be read by its code or
  // placed as the body of a picture of kind 3. The same minor goes into the header and into the
  // scale's layout, which keeps the two in step.
  TLegacyStreamWriter w;
  w.Code(static_cast<std::uint16_t>(kTestGraphicCode)).Header(kLegacyGraphicIdentifier, 0, minor);
  WritePicture(w, pictureKind, body);
  TGLPG_ExtScaleP scale;
  scale.ScaleVon = "0 m";
  return WriteExtScale(w, scale, minor).Take();
}

// levels graphics, each the picture of the one around it.
std::string NestedTestGraphics(int levels, std::uint8_t minor) {
  // Builds from the inside out. With levels 2, the first pass makes a graphic whose picture has
  // kind 0 and no body, and the second wraps it in a graphic whose picture has kind 3. With levels
  // 0 the result is an empty string.
  std::string body;
  std::uint8_t kind = 0;
  for (int i = 0; i < levels; ++i) {
    body = TestGraphic(minor, kind, body);
    // From the second pass on, the body is a graphic, which is what kind 3 announces.
    kind = 3;
  }
  return body;
}

// Tests read either through ReadRecord, which also checks that the record used up its bytes and
// left the version alone, or through ReaderOf when the read is meant to throw and the state after
// it matters.
class LegacyDrawRecordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterLegacyStreamClasses();
    // The class registry outlives the suite, and a repeated run in one process comes here again,
    // so the lookup keeps the test class to one registration.
    if (FindStreamClass(kTestGraphicCode) == nullptr) RegisterLegacyClass<TTestGraphic>(kTestGraphicCode, "TTestGraphic");
  }

  // A reader over the bytes with V and H set as a graphic's header sets them, 8-bit texts.
  TSReader& ReaderOf(const std::string& bytes, std::uint8_t minor, std::uint8_t major = 0) {
    // Stream and reader are members, so they stay alive after the return. The next call replaces
    // the reader, which makes a reference returned earlier invalid: finish with one before asking
    // for another.
    FStream = TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    FReader = std::make_unique<TSReader>(FStream);
    FReader->StreamStringMode = 0;
    FReader->LoadVersionHi = major;
    FReader->LoadVersionLo = minor;
    return *FReader;
  }

  // The record read inline from the whole of the bytes.
  template <typename R>
  R ReadRecord(const std::string& bytes, std::uint8_t minor, std::uint8_t major = 0) {
    // The record is read inline, without a type code in front of it. The remaining count catches a
    // field that was skipped, and the two version checks catch a nested header whose V or H was
    // not put back.
    TSReader& reader = ReaderOf(bytes, minor, major);
    R record;
    record.Read(reader);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_EQ(reader.Remaining(), 0) << "bytes left unread";
    EXPECT_EQ(LegacyGraphicMinor(reader), minor) << "V changed by the record";
    EXPECT_EQ(LegacyGraphicMajor(reader), major) << "H changed by the record";
    return record;
  }

  // Declared first and therefore destroyed last, so the English messages stay in place while the
  // reader and the stream are torn down.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnikStream FStream;
  // Declared after the stream it reads, so it is destroyed before it.
  std::unique_ptr<TSReader> FReader;
};

// Fits the writers that take just a writer and a record. Those whose layout depends on the minor
// need more arguments and are called directly in the tests.
template <typename R, typename F>
std::string Written(const R& record, F write) {
  TLegacyStreamWriter w;
  write(w, record);
  return w.Take();
}

// The bytes of an inline picture: the kind, its body, then a tail of transparency, mono colour and
// length flag. The defaults leave the tail at false and zero for tests that look only at the body.
std::string PictureBytes(std::uint8_t kind, const std::string& body, bool transparent = false,
                         std::uint32_t monoColor = 0, bool oriXYLen = false) {
  TLegacyStreamWriter w;
  return WritePicture(w, kind, body, transparent, monoColor, oriXYLen).Take();
}

// ---- drawing parameter records ----

TEST_F(LegacyDrawRecordsTest, AFillSignKeepsItsTransparentFlagFromVersion03On) {
  // The major number counts as well as the minor: 1.2 keeps the flag although its minor is below
  // 3, while 0.2 drops it. A comparison of the minor alone would fail the row {1, 2, true, true}.
  struct Case {
    std::uint8_t major, minor;
    bool stored, expected;
  } cases[] = {
      {0, 2, true, false}, {0, 0, true, false}, {0, 3, true, true}, {0, 15, true, true},
      {1, 2, true, true},  {0, 2, false, false}, {0, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << " stored " << c.stored);
    TGLBT_RasterFillParam stored;
    stored.FillSign.Transparent = c.stored;
    stored.FillSign.SignColor = 0x123456;
    // The writer gets no version, so the flag is in the bytes in every case. Since ReadRecord
    // wants nothing left over, an old version has to read the flag and then discard it, not skip
    // reading it.
    const auto fill = ReadRecord<TGLBT_RasterFillParam>(Written(stored, WriteRasterFill), c.minor, c.major);
    EXPECT_EQ(fill.FillSign.Transparent, c.expected);
    EXPECT_EQ(fill.FillSign.SignColor, 0x123456u);
    // Base fills hold the same fill sign.
    TGLBT_BaseFillParam base;
    base.FillSign.Transparent = c.stored;
    EXPECT_EQ(ReadRecord<TGLBT_BaseFillParam>(Written(base, WriteBaseFill), c.minor, c.major).FillSign.Transparent,
              c.expected);
  }
}

TEST_F(LegacyDrawRecordsTest, TheDefaultsAreTheOlderEditorsOnes) {
  // These values are more than initial settings: a field that a version does not store keeps its
  // default after the read, so changing one here changes how older files come out.
  const TGLBT_RasterFillParam raster;
  EXPECT_EQ(raster.FillSign.MainSignC, 1);
  EXPECT_EQ(raster.FillSign.MainSign[0].SIdx, 0);
  EXPECT_EQ(raster.FillSign.MainSign[0].SQu, 1);
  EXPECT_EQ(raster.FillSign.NebenSign.SIdx, 0);
  EXPECT_EQ(raster.FillSign.BackColor, 16777215u);
  EXPECT_EQ(raster.FillSign.SignColor, 0u);
  EXPECT_EQ(raster.PenInd, 1);
  EXPECT_EQ(raster.PenColor, 0u);
  EXPECT_EQ(raster.PenWidth, 0);

  const TGLBT_SymbolParam symbol;
  EXPECT_EQ(symbol.SymbTab, "VARNDEF");
  EXPECT_EQ(symbol.SymbNr, 1);
  // A symbol's draw record starts with sign index 1, where a plain raster fill starts with 0, so
  // the symbol record has to set its own value over the fill's default.
  EXPECT_EQ(symbol.SymbDraw.FillSign.MainSign[0].SIdx, 1);
  EXPECT_EQ(symbol.SymbDraw.FillSign.MainSign[0].SQu, 1);
  EXPECT_EQ(symbol.SymbDraw.PenInd, 1);
  EXPECT_EQ(symbol.BackMode, 0);

  const TLegacyLogFont font;
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, 1);
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(font.lfPitchAndFamily, 2);
  EXPECT_EQ(font.lfFaceName, "Arial");
  EXPECT_EQ(font.lfWidth + font.lfEscapement + font.lfOrientation, 0);
  EXPECT_EQ(font.lfItalic + font.lfUnderline + font.lfStrikeOut + font.lfOutPrecision + font.lfClipPrecision, 0);

  const TGLPG_ESonderDP special;
  EXPECT_EQ(special.ActTabDesc, "");
  EXPECT_TRUE(special.ActTabAuto);
  EXPECT_EQ(special.SpezCode, 16);
  EXPECT_FALSE(special.DrawText);
  // The special column's font is the default font in everything but its weight, 200 instead of
  // 400, so the comparison covers the remaining fields too.
  TLegacyLogFont light;
  light.lfWeight = 200;
  EXPECT_EQ(special.TXFont, light);

  const TGLPG_ScaleP scale;
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  // The values follow the declaration order of the fields, so reordering the struct would change
  // what is compared here.
  EXPECT_EQ(scale, (TGLPG_ScaleP{0, 0, 0, 0, true, true, false}));
  const TGLPG_ExtScaleP extScale;
  EXPECT_EQ(extScale, (TGLPG_ExtScaleP{"", true, false, 0}));

  const TGLPG_ESondiDP dataSeq;
  // The grid fill of a data sequence starts with pen index 0 where a raster fill starts with 1;
  // the fill sign compared next is the same in both.
  EXPECT_EQ(dataSeq.GittFill.PenInd, 0);
  EXPECT_EQ(dataSeq.GittFill.FillSign, raster.FillSign);
  EXPECT_EQ(dataSeq.SymbParam, symbol);
  EXPECT_EQ(TQuerySign{}.BackCol, 0xFFFFFFu);
}

TEST_F(LegacyDrawRecordsTest, ADepthScaleFactorOfZeroOrBelowReadsOne) {
  // The rows sit on both sides of zero: -0.001 is already replaced, while 0.25 stays, so the rule
  // is a test for zero or below and not a lower limit of one.
  const struct {
    double stored, expected;
  } cases[] = {{0, 1}, {-2, 1}, {-0.001, 1}, {2.5, 2.5}, {0.25, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TGLPG_EMSkalaDP stored;
    stored.MSFact = c.stored;
    // The end depth and the decimals are set to check that the repair touches the factor alone and
    // that the fields around it still read from the right place.
    stored.MSEnd = 120.5;
    stored.TXKomma = 2;
    const auto scale = ReadRecord<TGLPG_EMSkalaDP>(Written(stored, WriteDepthScale), 15);
    EXPECT_EQ(scale.MSFact, c.expected);
    EXPECT_EQ(scale.MSEnd, 120.5);
    EXPECT_EQ(scale.TXKomma, 2);
  }
}

TEST_F(LegacyDrawRecordsTest, AFaceNameKeepsItsFirst31CharactersAndTheFieldsAfterItRead) {
  // The 40 digits are cut to three full runs of ten and one more 0, which is 31. In the last row
  // the text before the x's has 18 characters, so 13 of the 22 x's remain; a cut at 31 bytes would
  // keep fewer, since the four umlauts take two bytes each.
  const struct {
    std::string stored, kept;
  } cases[] = {
      {"Arial", "Arial"},
      {std::string(31, 'F'), std::string(31, 'F')},
      {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
      // characters, not bytes: umlauts take two bytes in the text
      {"Überschrift Ä Ö Ü " + std::string(22, 'x'), "Überschrift Ä Ö Ü " + std::string(13, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TGLBT_TextParam stored;
    stored.TheText = "Kopf";
    stored.TheFont.lfFaceName = c.stored;
    // The weight and the fields set below it hold distinct values, so a reader that stopped at the
    // 31st character without reading the rest of the name would take name bytes for them.
    stored.TheFont.lfWeight = 700;
    stored.TextCol = 0xFF;
    stored.TheAlign = 6;
    stored.RandLine.PenColor = 0xABCDEF;
    stored.WordBreak = true;
    const auto text = ReadRecord<TGLBT_TextParam>(Written(stored, WriteTextParam), 15);
    EXPECT_EQ(text.TheFont.lfFaceName, c.kept);
    // Only the name may differ from what was written, so the expected record is the stored one
    // with the shortened name, and the comparison covers everything else at once.
    stored.TheFont.lfFaceName = c.kept;
    EXPECT_EQ(text, stored);
  }
}

// Every record read back from its stored layout, with a value in each field group, to the last
// reserved byte (ReadRecord checks that nothing is left).
TEST_F(LegacyDrawRecordsTest, EveryRecordReadsItsStoredLayout) {
  TGLBT_BaseFillParam base;
  base.SignTab = "GEOSIGN";
  base.FillType = FTGL_Vector;
  base.FillSign.MainSignC = 3;
  // The last of the three signs announced by MainSignC, with a negative index, checks that the
  // whole array is read and that the index is signed.
  base.FillSign.MainSign[2] = {-7, 4};
  base.FillSign.NebenSign = {12, 9};
  base.SignPenW = 2;
  base.PenInd = 5;
  base.PenWidth = 3;
  EXPECT_EQ(ReadRecord<TGLBT_BaseFillParam>(Written(base, WriteBaseFill), 15), base);

  TGLBT_SymbolParam symbol;
  symbol.SymbTab = "MYSYM";
  symbol.SymbNr = 42;
  symbol.SymbDraw.PenColor = 0x0000FF;
  symbol.BackMode = 1;
  EXPECT_EQ(ReadRecord<TGLBT_SymbolParam>(Written(symbol, WriteSymbolParam), 15), symbol);

  // The three flags are the opposite of the defaults, so a flag that was never read would show up
  // in the comparison.
  TGLPG_ScaleP scale{1000, 500, 1.5, 99.25, false, false, true};
  EXPECT_EQ(ReadRecord<TGLPG_ScaleP>(Written(scale, WriteScale), 15), scale);

  TGLPG_VarPictParam picture{"LOC.PICT", 2, Klartext, 1, 3, true};
  EXPECT_EQ(ReadRecord<TGLPG_VarPictParam>(Written(picture, WriteVarPict), 15), picture);

  TGLPG_ESonderDP special;
  special.ActTabDesc = "SPEZ";
  special.ActTabAuto = false;
  // Negative on purpose: the code has to come back signed.
  special.SpezCode = -3;
  special.TXFont.lfFaceName = "Courier New";
  special.TXFontC = 77;
  EXPECT_EQ(ReadRecord<TGLPG_ESonderDP>(Written(special, WriteSpecialColumn), 15), special);

  TGLPG_EGrundwDP water;
  water.ActTabDesc = "GW";
  water.GWTrc = 4;
  water.TXKomma = 3;
  water.GWASColor = 1;
  water.GWDRColor = 2;
  water.GWText2 = true;
  EXPECT_EQ(ReadRecord<TGLPG_EGrundwDP>(Written(water, WriteGroundWaterColumn), 15), water);
}

TEST_F(LegacyDrawRecordsTest, AnExtendedScaleReadsTheFieldsItsVersionStored) {
  // All four fields differ from the defaults, so each row shows exactly what its minor stores:
  // nothing at 9, the text and the first flag at 10, and the second flag with its number from 11.
  const TGLPG_ExtScaleP stored{"NN", false, true, 12.5};
  const struct {
    std::uint8_t minor;
    TGLPG_ExtScaleP expected;
  } cases[] = {
      {9, {"", true, false, 0}}, {10, {"NN", false, false, 0}}, {11, {"NN", false, true, 12.5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.minor));
    TLegacyStreamWriter w;
    // Writer and reader get the same minor. ReadRecord's check for leftover bytes then shows that
    // the reader consumed no less than that version's layout.
    EXPECT_EQ(ReadRecord<TGLPG_ExtScaleP>(WriteExtScale(w, stored, c.minor).Take(), c.minor), c.expected);
  }
}

// ---- pictures ----

TEST_F(LegacyDrawRecordsTest, APictureReadsTheBodyOfItsKind) {
  // The explicit length is needed because the literal holds zero bytes, at which a plain C string
  // would end. The total is 6 + 52 = 58 bytes, which is 0x3A.
  const std::string bmp = std::string("BM\x3A\0\0\0", 6) + std::string(52, '\x7F');
  const std::string emf = std::string("\x01\0\0\0\x6C\0\0\0", 8) + "records";
  const std::string jpeg = "\xFF\xD8\xFF\xE0 jpeg bytes \xFF\xD9";

  // The three values of the tail are all set, so they come out right only if the reader stops
  // exactly at the end of the bitmap's body.
  auto picture = ReadRecord<TGLBT_PictParam>(PictureBytes(1, BitmapPictureBody(bmp), true, 0x00FF00, true), 15);
  EXPECT_EQ(picture.BildType, 1);
  ASSERT_NE(picture.AnBitmap, nullptr);
  EXPECT_EQ(std::string(picture.AnBitmap->BitmapBytes.begin(), picture.AnBitmap->BitmapBytes.end()), bmp);
  EXPECT_EQ(picture.AnBitmap->ImageType(), gifmt_bmp);
  EXPECT_TRUE(picture.Transparent);
  EXPECT_EQ(picture.MonoColor, 0x00FF00u);
  EXPECT_TRUE(picture.OriXYLen);

  picture = ReadRecord<TGLBT_PictParam>(PictureBytes(2, MetafilePictureBody(emf)), 15);
  ASSERT_NE(picture.AnMetafile, nullptr);
  // The text after the first eight bytes is no real metafile content, so the body has to be kept
  // by its stored size and not by interpreting it.
  EXPECT_EQ(picture.AnMetafile->Size(), static_cast<std::int32_t>(emf.size()));

  // The raster form's type byte exists from minor 15 on; 4 is PNG there.
  for (std::uint8_t minor : {std::uint8_t{14}, std::uint8_t{15}}) {
    SCOPED_TRACE(int(minor));
    // The type 4 is passed for both minors but has a place in the layout only from 15. At 14 the
    // picture therefore reads as JPEG, and the stream size shows that no type byte was taken from
    // the image data.
    picture = ReadRecord<TGLBT_PictParam>(PictureBytes(4, JpegPictureBody(jpeg, minor, 4)), minor);
    ASSERT_NE(picture.AnJPG, nullptr);
    ASSERT_NE(picture.AnJPG->V4Stream(), nullptr);
    EXPECT_EQ(picture.AnJPG->V4Stream()->Size(), static_cast<std::int64_t>(jpeg.size()));
    EXPECT_EQ(picture.AnJPG->ImageType(), minor > 14 ? gifmt_png : gifmt_jpeg);
  }

  // Both kinds carry a file name as their body and read it the same way.
  for (std::uint8_t kind : {std::uint8_t{5}, std::uint8_t{6}}) {
    picture = ReadRecord<TGLBT_PictParam>(PictureBytes(kind, NamePictureBody("C:\\Bilder\\Bohrung 1.bmp")), 15);
    EXPECT_EQ(picture.AnName, "C:\\Bilder\\Bohrung 1.bmp");
  }

  // Other kinds store no body: only the tail follows the kind byte.
  for (std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{7}, std::uint8_t{255}}) {
    SCOPED_TRACE(int(kind));
    picture = ReadRecord<TGLBT_PictParam>(PictureBytes(kind, "", false, 0xFEDCBA, true), 15);
    // An unknown kind is kept as stored, 255 included, and is not turned into 0; only a failed
    // body resets it.
    EXPECT_EQ(picture.BildType, kind);
    EXPECT_EQ(picture.MonoColor, 0xFEDCBAu);
    EXPECT_TRUE(picture.OriXYLen);
    EXPECT_EQ(picture.AnBitmap, nullptr);
    EXPECT_EQ(picture.AnName, "");
  }
}

TEST_F(LegacyDrawRecordsTest, APictureWhoseBodyFailsLeavesKindZero) {
  // Each body fails at a different point: a count that is negative or larger than the bytes left,
  // or an object whose code belongs to another class. The collection is a registered class, so
  // those rows fail on its type and not on an unknown code.
  const struct {
    const char* what;
    std::uint8_t kind;
    std::string body;
  } cases[] = {
      {"negative bitmap count", 1, TLegacyStreamWriter().Code(draw_codes::kBitmap).Int32(-1).Text()},
      {"bitmap count past the end", 1, TLegacyStreamWriter().Code(draw_codes::kBitmap).Int32(1000).Bytes("BM").Text()},
      {"bitmap of another class", 1, TLegacyStreamWriter().Code(kLegacyCollectionCode).Int32(0).Text()},
      {"metafile count past the end", 2, TLegacyStreamWriter().Word16(0).Int32(64).Text()},
      {"raster count past the end", 4, TLegacyStreamWriter().Word16(0).Byte(1).Int32(64).Text()},
      {"embedded object that is no graphic", 3, TLegacyStreamWriter().Code(kLegacyCollectionCode).Int32(0).Text()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // ReadRecord does not fit here: the exception would leave it before the picture and the reader
    // could be looked at.
    TSReader& reader = ReaderOf(PictureBytes(c.kind, c.body), 15);
    TGLBT_PictParam picture;
    EXPECT_ANY_THROW(picture.Read(reader));
    // The kind byte is read before the body, so the failure has to set it back. Otherwise the
    // picture would announce a body it does not hold.
    EXPECT_EQ(picture.BildType, 0);
    // Matters most for the embedded object: the nesting count has to come down again when the read
    // ends in an exception, or later pictures on this reader would reach the bound too early.
    EXPECT_EQ(reader.LegacyGraphicDepth, 0);
  }
}

TEST_F(LegacyDrawRecordsTest, ClearingAPictureFreesItsBodiesAndKeepsTheName) {
  auto picture = ReadRecord<TGLBT_PictParam>(PictureBytes(1, BitmapPictureBody("BM")), 15);
  picture.AnName = "kept.bmp";
  // Set by hand beside the bitmap, a state no read produces, to show that clearing frees the
  // bodies it finds and does not go by the kind, which is 1 here.
  picture.AnJPG = std::make_unique<TSJPGImage>();
  picture.Clear();
  EXPECT_EQ(picture.BildType, 0);
  EXPECT_EQ(picture.AnBitmap, nullptr);
  EXPECT_EQ(picture.AnJPG, nullptr);
  EXPECT_EQ(picture.AnName, "kept.bmp");
}

TEST_F(LegacyDrawRecordsTest, AnEmbeddedGraphicIsMarkedInsertedAndTheEnclosingVersionReadsOn) {
  // An enclosing graphic of minor 9 (no extended scale) around one of minor 15 (all of it).
  TLegacyStreamWriter w;
  // The outer graphic at minor 9 has no bytes for its scale. If V stayed at the inner 15, the
  // outer scale would be read beyond the end of the stream.
  w.Bytes(TestGraphic(9, 3, TestGraphic(15, 0, "")));
  TLegacyTestReader legacy;
  const auto outer = legacy.Read<TTestGraphic>(w.Take());
  ASSERT_NE(outer, nullptr);
  // The mark belongs to graphics found inside a picture; this one was read as the outermost
  // object.
  EXPECT_FALSE(outer->IsInserted);
  EXPECT_EQ(outer->ExtScale, TGLPG_ExtScaleP{});
  const auto* inner = dynamic_cast<const TTestGraphic*>(outer->Picture.AnVarnik.get());
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->IsInserted);
  EXPECT_EQ(inner->ExtScale.ScaleVon, "0 m");
  // The version left in the reader is the one the outer header set: the picture puts back what the
  // inner header changed.
  EXPECT_EQ(LegacyGraphicMinor(legacy.Reader()), 9);
  EXPECT_EQ(legacy.Reader().LegacyGraphicDepth, 0);
}

TEST_F(LegacyDrawRecordsTest, EightEmbeddedGraphicsReadAndANinthFailsAsABadBlock) {
  // The two ends of the permitted range. The picture that starts the chain is not a graphic
  // itself, so 8 means eight graphics below it.
  for (int embedded : {1, 8}) {
    SCOPED_TRACE(embedded);
    // The graphics are of minor 12 and the record around them of minor 4, so ReadRecord's version
    // check fails if any level does not restore V.
    auto picture = ReadRecord<TGLBT_PictParam>(PictureBytes(3, NestedTestGraphics(embedded, 12)), 4);
    int depth = 0;
    // Follows the chain from picture to picture and ends at the innermost graphic, whose picture
    // has kind 0 and so holds none.
    for (const TSObject* graphic = picture.AnVarnik.get(); graphic != nullptr;
         graphic = dynamic_cast<const TTestGraphic*>(graphic)->Picture.AnVarnik.get())
      ++depth;
    EXPECT_EQ(depth, embedded);
    EXPECT_EQ(FReader->LegacyGraphicDepth, 0);
  }

  // The major is 1 here while the embedded headers store 0, so the checks at the end show that
  // both V and H are restored when the error passes up through the nested reads.
  TSReader& reader = ReaderOf(PictureBytes(3, NestedTestGraphics(9, 12)), 4, 1);
  TGLBT_PictParam picture;
  const TRaisedVarnikError error = ExpectVarnikError([&] { picture.Read(reader); });
  EXPECT_EQ(error.ID, kMsgBadBlock);
  EXPECT_EQ(picture.BildType, 0);
  EXPECT_EQ(reader.LegacyGraphicDepth, 0);
  EXPECT_EQ(LegacyGraphicMinor(reader), 4);
  EXPECT_EQ(LegacyGraphicMajor(reader), 1);
}

// ---- column records ----

TEST_F(LegacyDrawRecordsTest, TheColumnRecordsRepairOnlyTheOlderReadersValues) {
  // Only an exact 0 is replaced, by 20; the negative width stays as stored. The point widths
  // further down differ in this.
  const struct {
    std::int16_t stored, expected;
  } widths[] = {{0, 20}, {1, 1}, {-5, -5}, {35, 35}};
  for (const auto& c : widths) {
    SCOPED_TRACE(c.stored);
    TGLPG_EProbenDP samples;
    samples.TrcDrvPBWide = c.stored;
    // A value the alignment repair leaves alone, so the comparison of the whole record has only
    // the width to account for.
    samples.TrcDrvTxAlign = 1;
    samples.PBArten = "BK";
    const auto read = ReadRecord<TGLPG_EProbenDP>(Written(samples, WriteSamplesColumn), 15);
    EXPECT_EQ(read.TrcDrvPBWide, c.expected);
    samples.TrcDrvPBWide = c.expected;
    EXPECT_EQ(read, samples);
  }
  const struct {
    std::uint8_t stored, expected;
  } aligns[] = {{0, 3}, {1, 1}, {3, 3}, {9, 9}};
  for (const auto& c : aligns) {
    SCOPED_TRACE(int(c.stored));
    TGLPG_EProbenDP samples;
    samples.TrcDrvTxAlign = c.stored;
    EXPECT_EQ(ReadRecord<TGLPG_EProbenDP>(Written(samples, WriteSamplesColumn), 15).TrcDrvTxAlign, c.expected);
  }
  // Here zero and negative values both become 10, unlike the sample width above, so the two
  // repairs cannot share one rule.
  const struct {
    std::int16_t stored, expected;
  } points[] = {{0, 10}, {-3, 10}, {1, 1}, {25, 25}};
  for (const auto& c : points) {
    SCOPED_TRACE(c.stored);
    TGLPG_ESondiDP dataSeq;
    dataSeq.SOPointWideX = c.stored;
    dataSeq.SOPointWideY = 7;
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_ESondiDP>(WriteDataSeqColumn(w, dataSeq, 15, {}, {}, 0xDEADBEEF).Take(), 15);
    EXPECT_EQ(read.SOPointWideX, c.expected);
    EXPECT_EQ(read.SOPointWideY, 7);
  }
  // A kind above 2 becomes 0 as long as the version is below 0.9. The row 1.8 keeps its 3, so the
  // major takes part in the comparison, and 0.15 keeps 7, so newer values pass without a check.
  const struct {
    std::uint8_t major, minor, stored, expected;
  } signKinds[] = {{0, 8, 3, 0}, {0, 8, 2, 2}, {0, 0, 200, 0}, {0, 9, 3, 3}, {1, 8, 3, 3}, {0, 15, 7, 7}};
  for (const auto& c : signKinds) {
    SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << " kind " << int(c.stored));
    TGLPG_EDinColDP layer;
    layer.TrcDrvBSArt = c.stored;
    layer.TrcDrvTxAlign = 0;  // no repair here
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_EDinColDP>(WriteLayerColumn(w, layer, c.minor).Take(), c.minor, c.major);
    EXPECT_EQ(read.TrcDrvBSArt, c.expected);
    EXPECT_EQ(read.TrcDrvTxAlign, 0);
  }
}

TEST_F(LegacyDrawRecordsTest, ALayerColumnReadsItsQueryFieldsFromMinor15) {
  // Fields from before and from within the query group are both filled, so a shift at the start of
  // the group would show.
  TGLPG_EDinColDP stored;
  stored.ActTabDesc = "SCHICHT";
  stored.ActQBEDesc = "QBE1";
  stored.TXFormel = "[PETRO]";
  stored.TabUmrFill.PenColor = 0x808080;
  stored.IgnDBBS = true;
  stored.SignSVQuery = true;
  stored.SVQueryType = 2;
  stored.SVQueryField = "LOC.TYPE";
  stored.SVQueryDef = "= 'GW'";
  stored.SVQuerySign = {"SIGNS", 4, 5, 6, 7};
  stored.SVQueryFile = "query.vqf";
  stored.SVQueryID = 12;
  for (std::uint8_t minor : {std::uint8_t{14}, std::uint8_t{15}}) {
    SCOPED_TRACE(int(minor));
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_EDinColDP>(WriteLayerColumn(w, stored, minor).Take(), minor);
    // Starts from the stored record and takes back only the query group, so the fields outside it,
    // IgnDBBS among them, must survive at minor 14 too.
    TGLPG_EDinColDP expected = stored;
    if (minor == 14) {
      // The flag and the type are taken from a fresh record and not written out as numbers, so
      // this test follows the class if its defaults change.
      const TGLPG_EDinColDP defaults;
      expected.SignSVQuery = defaults.SignSVQuery;
      expected.SVQueryType = defaults.SVQueryType;
      expected.SVQueryField = expected.SVQueryDef = expected.SVQueryFile = "";
      expected.SVQuerySign = TQuerySign{};
      expected.SVQueryID = 0;
    }
    EXPECT_EQ(read, expected);
  }
}

TEST_F(LegacyDrawRecordsTest, AWellColumnReadsItsDistancesFromMinor8) {
  TGLPG_EAusbauDP stored;
  stored.ASBHorScale = 50;
  stored.ASBLineWide = 3;
  stored.TXDummy = true;
  stored.ASBAutoDist = false;
  // Nine distances with a negative last one, so the check of index 8 proves that the whole array
  // was read, with its sign.
  stored.ASBDistanzen = {1, 2, 3, 4, 5, 6, 7, 8, -9};
  stored.HideSEinb = true;
  stored.HideRT[8] = true;
  stored.TXFont.lfFaceName = "Times";
  TLegacyStreamWriter options;
  // The count has to match the number of options written after it. The first is a default one, so
  // the second reads correctly only if the first was consumed in full.
  options.Code(kLegacyCollectionCode).Int32(2);
  WriteTransOpt(options, TWBO_DSTransOpt{});
  TWBO_DSTransOpt option;
  option.TabType = 3;
  option.UseText = true;
  option.TransKey = "WASSER";
  option.TxAlign = 2;
  WriteTransOpt(options, option);
  for (std::uint8_t minor : {std::uint8_t{7}, std::uint8_t{8}}) {
    SCOPED_TRACE(int(minor));
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_EAusbauDP>(WriteWellColumn(w, stored, minor, options.Text()).Take(), minor);
    // Set to true above and yet false at both minors: its stored value does not reach the record.
    EXPECT_FALSE(read.TXDummy);
    // Stored as false; at minor 7 the field is absent and keeps its default of true.
    EXPECT_EQ(read.ASBAutoDist, minor == 7);
    EXPECT_EQ(read.ASBDistanzen[8], minor == 7 ? 0 : -9);
    EXPECT_EQ(read.ASBDistanzen[0], minor == 7 ? 0 : 1);
    EXPECT_TRUE(read.HideSEinb);
    // Never set, and checked between two neighbours that are, so flags shifted by one place would
    // be noticed.
    EXPECT_FALSE(read.HideBohrl);
    EXPECT_TRUE(read.HideRT[8]);
    EXPECT_EQ(read.TXFont.lfFaceName, "Times");
    EXPECT_EQ(read.ASBLineWide, 3);
    const auto transfers = LegacyItems<TWBO_DSTransOpt>(read.TXTransOpt);
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfers[1]->TransKey, "WASSER");
    EXPECT_EQ(transfers[1]->TxAlign, 2);
    EXPECT_TRUE(transfers[1]->UseText);
  }
}

TEST_F(LegacyDrawRecordsTest, ADataSequenceColumnReadsItsExtrasAndSelectionsByVersion) {
  TGLPG_ESondiDP stored;
  stored.SondiName = "CPT";
  stored.SOGittFont.lfFaceName = "Grid";
  stored.SOGittFontC = 0x111111;
  stored.SOCaptFont.lfFaceName = "Caption";
  stored.SOCaptFontC = 0x222222;  // never stored: a copy of the grid colour
  stored.GittFill.PenInd = 9;
  stored.SymbParam.SymbNr = 33;
  stored.PBArten = "A;B";
  stored.SecSondiName = "CPT2";
  stored.SODiffKomma = 4;
  stored.PBArtenAsExcl = true;
  stored.SecPBArtenAsExcl = true;
  // Two named selections for the first collection and an empty one for the second tell a
  // collection that was read from one that was newly made.
  const std::string two = SelectionsObject({"first", "second"});
  const std::string none = SelectionsObject({});
  // Two separate thresholds: the extras appear between minors 10 and 11, the stored selections
  // between 13 and 14. At 13 the count is still 1 although two were given to the writer.
  const struct {
    std::uint8_t minor;
    bool extras;
    std::size_t selections;
  } cases[] = {{10, false, 1}, {11, true, 1}, {13, true, 1}, {14, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.minor));
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_ESondiDP>(WriteDataSeqColumn(w, stored, c.minor, two, none).Take(), c.minor);
    EXPECT_EQ(read.SondiName, "CPT");
    // Without the extras the caption takes over the grid's font, so an old column shows "Grid"
    // here and not the default face name.
    EXPECT_EQ(read.SOCaptFont.lfFaceName, c.extras ? "Caption" : "Grid");
    EXPECT_EQ(read.SOCaptFontC, 0x111111u);
    EXPECT_EQ(read.GittFill.PenInd, c.extras ? 9 : 0);
    EXPECT_EQ(read.SymbParam.SymbNr, c.extras ? 33 : 1);
    EXPECT_EQ(read.SecSondiName, c.extras ? "CPT2" : "");
    EXPECT_EQ(read.SODiffKomma, c.extras ? 4 : 0);
    // Read at minor 10 as well, so this flag lies outside the extras although it concerns the
    // second sequence.
    EXPECT_TRUE(read.SecPBArtenAsExcl);
    ASSERT_NE(read.MessSelections, nullptr);
    ASSERT_NE(read.SecMessSelections, nullptr);
    const auto first = read.MessSelections->ItemsOf<TIVO_DatSelection>();
    ASSERT_EQ(first.size(), c.selections);
    if (c.selections == 2) {
      EXPECT_EQ(first[1]->IV_Name, "second");
    }
    // An empty collection, stored or new, holds one empty data selection.
    const auto second = read.SecMessSelections->ItemsOf<TIVO_DatSelection>();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->IV_Name, "");
  }
}

TEST_F(LegacyDrawRecordsTest, AReportColumnReadsMarginsColumnsAndSelectionsByVersion) {
  TGLPG_LTableParam stored;
  stored.ActTabDesc = "REPORT";
  stored.TopMargin = 5;
  stored.BottomMargin = 6;
  stored.LeftMargin = 7;
  stored.RightMargin = 8;
  stored.LNVerLines.PenWidth = 2;
  stored.PBArten = "GW";
  stored.CheckColBeg = true;
  // A whole collection object: code, count, then the columns. One column object is written twice
  // with only its text changed, so index 1 is told apart by "[LOC.DEPTH]".
  TLegacyStreamWriter columns;
  columns.Code(kLegacyCollectionCode).Int32(2);
  TGLPG_LTableCol column;
  column.TextMakro = "[LOC.NAME]";
  column.TrcNumb = 2;
  column.ColWide = 40;
  column.ReplBS = true;
  WriteTableCol(columns, column, 0xEE);
  column.TextMakro = "[LOC.DEPTH]";
  WriteTableCol(columns, column, 0xEE);
  // At minor 12 the top margin of 5 is used for the other three sides; from 13 they read their own
  // 6, 7 and 8. The selections follow one minor later, at 14.
  const struct {
    std::uint8_t minor;
    std::int16_t bottom, left, right;
    std::string arten;
    std::size_t selections;
  } cases[] = {{12, 5, 5, 5, "", 1}, {13, 6, 7, 8, "GW", 1}, {14, 6, 7, 8, "GW", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.minor));
    TLegacyStreamWriter w;
    const auto read = ReadRecord<TGLPG_LTableParam>(
        WriteReportColumn(w, stored, c.minor, columns.Text(), SelectionsObject({"pre"})).Take(), c.minor);
    EXPECT_EQ(read.TopMargin, 5);
    EXPECT_EQ(read.BottomMargin, c.bottom);
    EXPECT_EQ(read.LeftMargin, c.left);
    EXPECT_EQ(read.RightMargin, c.right);
    EXPECT_EQ(read.LNVerLines.PenWidth, 2);
    EXPECT_EQ(read.PBArten, c.arten);
    EXPECT_TRUE(read.CheckColBeg);
    const auto cols = LegacyItems<TGLPG_LTableCol>(read.ColDefs);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1]->TextMakro, "[LOC.DEPTH]");
    EXPECT_EQ(cols[1]->TrcNumb, 2);  // the byte before it is dropped
    EXPECT_EQ(cols[1]->ColWide, 40);
    EXPECT_TRUE(cols[1]->ReplBS);
    const auto selections = read.MessSelections->ItemsOf<TIVO_DatSelection>();
    ASSERT_EQ(selections.size(), c.selections);
    // The count is 1 in every row, so only the name shows whether the selection came from the
    // stream or is the empty one that a new collection holds.
    EXPECT_EQ(selections[0]->IV_Name, c.minor > 13 ? "pre" : "");
  }
}

}  // namespace
}  // namespace varnik
