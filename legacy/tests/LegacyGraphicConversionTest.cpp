// Older graphics and layout lists converted into the current classes: the wrapper and member
// tables, placement, pictures (graphics embedded eight levels deep), frames, the page, layers
// and attributes, and whole files through the graphic and layout-list loaders, each saved and
// reloaded unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/tests/support/ChartTestClasses.h"
#include "catalogues/units/GraphicUnitSettings.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/MetafileSamples.h"
#include "graphics/tests/StoredBytesCheck.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyGraphicConversion.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/tests/support/LegacyDefinitionStreams.h"
#include "legacy/tests/support/LegacyElementStreams.h"
#include "legacy/tests/support/LegacyGraphicStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "objects/location/ObjectsCache.h"

namespace varnik {
namespace {

using namespace legacytest;

// Every class the converted elements need, and the converter in the graphic's slot.
class LegacyGraphicConversionTest : public TChartTest {
 protected:
  // Base class and message guard are already built when this body runs, so registration and the
  // log sink work against the test's own message table. The classes are registered first because
  // loading a graphic creates them by the class their stream names.
  LegacyGraphicConversionTest() : TChartTest("legacy-graphic-conversion") {
    RegisterLegacyObjectTestClasses();
    // Registration hands back the converter that was in the slot before, and the fixture owns it
    // until the destructor returns it. Dropping the result would leave later tests in the same
    // process without their converter.
    FOldConverter = RegisterLegacyGraphicConverter(std::make_unique<TLegacyGraphicConverter>());
    SetLogSink([this](const std::string& line) { FLog.push_back(line); });
  }
  ~LegacyGraphicConversionTest() override {
    // The sink's lambda holds this, so it has to go before the fixture does. A line logged after
    // FLog is destroyed would otherwise write into a dead vector.
    SetLogSink(nullptr);
    // Puts the earlier converter back. The call returns the test's own converter, and since nobody
    // keeps the result it is destroyed at the end of this statement.
    RegisterLegacyGraphicConverter(std::move(FOldConverter));
  }

  // The bytes loaded as a file of the graphic loader would be.
  std::unique_ptr<TGClass_Graphic> Load(const std::string& bytes) {
    // Older bytes go in through the same LoadVarnikClassFromStream call that the tests on embedded
    // graphics use for current streams, so nothing here tells the loader which form it gets. The
    // caller owns the returned graphic.
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    graphic->LoadVarnikClassFromStream(stream);
    return graphic;
  }

  // Fixes the message language to English for the life of the fixture. The report test compares a
  // log line with a literal English sentence, and the layer-one test compares a layer name with
  // the table's text, so both depend on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<ILegacyGraphicConverter> FOldConverter;
  // Collects the log lines of one test. It is not emptied between the cases of a loop, so a check
  // on it after the loop covers all of them, and a test that loads a second graphic must clear it
  // first.
  std::vector<std::string> FLog;
};

// Stream minor used wherever a helper's caller gives none. Tests that build other minors have to
// pass theirs to each nested part as well, or the parts would be written at 15.
constexpr std::uint8_t kMinor = 15;

// Sets the kind alone and leaves the other fields at the defaults of TTestElement. Tests rely on
// that: they compare a converted element with a fresh TTestElement instead of repeating its
// numbers.
TTestElement Kind(std::uint8_t ident) {
  TTestElement e;
  e.Ident = ident;
  return e;
}

// A wrapper (any of the group codes) of the kind around whole member elements.
std::string Wrapper(std::uint8_t kind, const std::vector<std::string>& members, std::uint16_t code = 3032,
                    std::uint8_t minor = kMinor) {
  // The group code and the kind are separate inputs. Many cases keep the default code 3032 and
  // change the kind, and still expect different results (members unpacked, symbol kept, wrapper
  // dropped), so the kind is what tells those apart.
  return Built([&](TLegacyStreamWriter& w) { Group(w, minor, members, code, Kind(kind)); });
}

std::string RectangleMember(std::uint8_t minor = kMinor, std::uint8_t kind = GLOT_Varnik3DrawRectangle) {
  return Built([&](TLegacyStreamWriter& w) { Rectangle(w, minor, Kind(kind)); });
}

std::string GraphicOf(std::vector<std::string> elements, std::uint8_t minor = kMinor,
                      std::string_view name = "Graphic") {
  return SmallGraphic(minor, std::move(elements), name);
}

std::vector<std::string> ClassNames(const TGClass_GraphicObjects& objects) {
  std::vector<std::string> names;
  // The list gives untyped items, and the cast is not checked, so this may be used only on lists
  // whose items derive from TG_Varnik. The names come in list order, and comparing them therefore
  // checks order and count too.
  for (std::int32_t i = 0; i < objects.Count(); ++i)
    names.push_back(static_cast<const TG_Varnik*>(objects.At(i))->VarnikClass().Name());
  return names;
}

TGClass_GraphicElementar& ElementAt(const TGClass_GraphicObjects& objects, std::int32_t index) {
  // Returns a reference without checking for null. The index must be in range and the item must be
  // a graphic element; tests with several elements compare the count or the class names before
  // they index.
  return *AsGraphicElement(static_cast<TG_Varnik*>(objects.At(index)));
}

// The bytes around a position, the one there in brackets.
std::string BytesAround(const std::vector<std::uint8_t>& b, std::ptrdiff_t at) {
  std::string out = "\n";
  char buf[8];
  // Shows up to 60 bytes before the position and 19 after it, cut to the buffer. With at = 10 it
  // starts at byte 0 and stops after byte 29. A position equal to the size prints the tail with
  // nothing in brackets, which is what the shorter of two buffers shows. Signed arithmetic
  // matters: at - 60 would wrap in an unsigned type.
  for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, at - 60); i < std::min<std::ptrdiff_t>(b.size(), at + 20); ++i) {
    std::snprintf(buf, sizeof buf, i == at ? "[%02x]" : "%02x ", b[i]);
    out += buf;
  }
  return out;
}
// Saved, loaded and saved again gives the same bytes; a failure names the first difference.
template <class T>
void ExpectSavedAndReloadedUnchanged(T& object) {
  const std::vector<std::uint8_t> saved = SavedBytes(object);
  const std::vector<std::uint8_t> again = SavedBytes(*ReloadedFromBytes<T>(object));
  // The form with both ends stops at the shorter buffer, so different sizes are no overrun. If the
  // first save has 10 bytes and the second the same 10 plus 2 more, first is at its end but second
  // is not, and the check below fails with the difference at 10.
  const auto [first, second] = std::mismatch(saved.begin(), saved.end(), again.begin(), again.end());
  EXPECT_TRUE(first == saved.end() && second == again.end())
      << "sizes " << saved.size() << " and " << again.size() << ", first difference at " << (first - saved.begin())
      << BytesAround(saved, first - saved.begin()) << "\n" << BytesAround(again, first - saved.begin());
}

// ---- wrappers and members ----

TEST_F(LegacyGraphicConversionTest, WrappersBecomeGroupsFramesOrTheirMembersAndOthersAreDropped) {
  using TNames = std::vector<std::string>;
  // Each wrapper is loaded alone in a graphic. An empty topLevel means that the wrapper and its
  // members vanish; an empty firstChildren on a group means that the group itself stays.
  const struct {
    const char* name;
    std::string wrapper;
    TNames topLevel;
    TNames firstChildren;
  } cases[] = {
      {"a rectangle wrapper: its member straight in the graphic",
       Wrapper(GLOT_DrawRectangle, {RectangleMember()}), {"TGClass_DrawRectangle"}, {}},
      {"a group holding its member", Wrapper(GLOT_GraphicGroup, {RectangleMember()}, 3031),
       {"TGClass_GraphicGroup"}, {"TGClass_DrawRectangle"}},
      {"a group of wrappers stays empty: wrappers unpack at the top only",
       Wrapper(GLOT_GraphicGroup, {Wrapper(GLOT_DrawRectangle, {RectangleMember()})}, 3031), {"TGClass_GraphicGroup"},
       {}},
      {"a frame holding its member",
       Built([](TLegacyStreamWriter& w) { Profil(w, kMinor, {}, {RectangleMember()}, Kind(GLOT_SObjectFrame)); }),
       {"TGClass_SObjectFrame"}, {"TGClass_DrawRectangle"}},
      {"a symbol wrapper: the symbol stays, the poly-edit and kind-36 members go",
       Wrapper(GLOT_DrawSymbol,
               {Built([](TLegacyStreamWriter& w) { Symbol(w, kMinor, Kind(GLOT_Varnik3Symbol)); }),
                RectangleMember(kMinor, GLOT_PolyEdit), RectangleMember(kMinor, GLOT_Varnik3DrawDataSequence)}),
       {"TGClass_DrawSymbol"}, {}},
      {"a wrapper of another kind goes with its members", Wrapper(GLOT_ZoomIn, {RectangleMember()}), {}, {}},
      {"a section tool wrapper goes too", Wrapper(GLOT_SectionTool, {RectangleMember()}), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto graphic = Load(GraphicOf({c.wrapper}));
    const TGClass_GraphicObjects& objects = *graphic->GraphicObjects();
    // The assertion guards the indexing below: past it, topLevel describes what is really in the
    // graphic. A failure ends the whole test, not just this case.
    ASSERT_EQ(ClassNames(objects), c.topLevel);
    // Leaves the cases with no children to look at. The empty check must stand first because
    // topLevel[0] does not exist for a dropped wrapper. The skipped cases also miss the save and
    // reload check at the end of the loop.
    if (c.topLevel.empty() || c.topLevel[0] == "TGClass_DrawRectangle" || c.topLevel[0] == "TGClass_DrawSymbol") continue;
    const TGClass_GraphicObjects* children = GroupObjectsOf(ElementAt(objects, 0));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(ClassNames(*children), c.firstChildren);
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
}

TEST_F(LegacyGraphicConversionTest, EveryMemberKindBecomesItsCurrentClass) {
  // The column elements share one writer and differ just in stream code and kind, so the pair is
  // all a case has to state. The inner lambda captures by value.
  const auto column = [](std::uint16_t code, std::uint8_t kind) {
    return Built([=](TLegacyStreamWriter& w) { ColumnElement(w, kMinor, code, Kind(kind)); });
  };
  const struct {
    std::string member;
    const char* className;
  } cases[] = {
      {RectangleMember(), "TGClass_DrawRectangle"},
      {Built([](TLegacyStreamWriter& w) { Ellipse(w, kMinor, Kind(GLOT_Varnik3DrawEllipse)); }), "TGClass_DrawEllipse"},
      {Built([](TLegacyStreamWriter& w) { Circle(w, kMinor, Kind(GLOT_Varnik3DrawCircle)); }), "TGClass_DrawCircle"},
      {Built([](TLegacyStreamWriter& w) { Text(w, kMinor, Kind(GLOT_Varnik3DrawText)); }), "TGClass_DrawText"},
      {Built([](TLegacyStreamWriter& w) { Text(w, kMinor, Kind(GLOT_DrawVarText), "$LONGNAME$", 3058); }),
       "TGClass_DrawVarText"},
      {Built([](TLegacyStreamWriter& w) { Line(w, kMinor, Kind(GLOT_Varnik3DrawLine)); }), "TGClass_DrawLine"},
      {Built([](TLegacyStreamWriter& w) { Polyline(w, kMinor, Kind(GLOT_Varnik3DrawPolyLine)); }),
       "TGClass_DrawPolyLine"},
      {Built([](TLegacyStreamWriter& w) { Picture(w, kMinor, Kind(GLOT_Varnik3DrawPicture)); }),
       "TGClass_DrawPicture"},
      {Built([](TLegacyStreamWriter& w) { Symbol(w, kMinor, Kind(GLOT_Varnik3Symbol)); }), "TGClass_DrawSymbol"},
      {Built([](TLegacyStreamWriter& w) { VarPict(w, kMinor, Kind(GLOT_DrawVarPicture)); }),
       "TGClass_DrawVarPicture"},
      {Built([](TLegacyStreamWriter& w) { GGLChart(w, kMinor, Kind(GLOT_DrawGDChart)); }), "TGClass_DrawGDChart"},
      {column(3051, GLOT_DrawLog), "TGClass_DrawLog"},
      {column(3054, GLOT_DrawWell), "TGClass_DrawWell"},
      {column(3060, GLOT_DrawDepthScale), "TGClass_DrawDepthScale"},
      {column(3062, GLOT_DrawGWater), "TGClass_DrawGWater"},
      {column(3056, GLOT_DrawSamples), "TGClass_DrawSamples"},
      {column(3064, GLOT_DrawDataSequence), "TGClass_DrawDataSequence"},
      {column(3066, GLOT_DrawSymbolLog), "TGClass_DrawSymbolLog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    // The members are put in a group and not each in a wrapper of its own kind, so one path serves
    // the whole table: columns are not unpacked at the top level, but a group takes them like any
    // other member.
    const auto graphic = Load(GraphicOf({Wrapper(GLOT_GraphicGroup, {c.member}, 3031)}));
    const TGClass_GraphicObjects* children = GroupObjectsOf(ElementAt(*graphic->GraphicObjects(), 0));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(ClassNames(*children), std::vector<std::string>{c.className});
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
  // Checked once after the loop, as the log gathers over all cases: none of these kinds may be
  // reported as left out. The note for a time series chart does not show up here, because it goes
  // to the graphic's ExceptionStack.
  EXPECT_TRUE(FLog.empty());
}

TEST_F(LegacyGraphicConversionTest, PlacementAddsTheGroupRectangleWithoutScaling) {
  // Columns stand in groups (or frames): a column wrapper is no wrapper kind of the top level.
  const auto graphic = Load(GraphicOf({Wrapper(
      GLOT_GraphicGroup,
      {RectangleMember(), Built([](TLegacyStreamWriter& w) { Circle(w, kMinor, Kind(GLOT_Varnik3DrawCircle), 25, 4); }),
       Built([](TLegacyStreamWriter& w) {
         TTestElement e = Kind(GLOT_Varnik3DrawEllipse);
         // 70000 is above 65535, so a 16-bit read would not return it: it would give 70000 - 65536
         // = 4464.
         e.MinXWide = 70000;  // an ellipse's minimum sizes are 32-bit
         Ellipse(w, kMinor, e);
       }),
       Built([](TLegacyStreamWriter& w) { ColumnElement(w, kMinor, 3051, Kind(GLOT_DrawLog)); }),
       Built([](TLegacyStreamWriter& w) { ColumnElement(w, kMinor, 3054, Kind(GLOT_DrawWell)); })},
      3031)}));
  // The five members stay inside one group, so the graphic has a single object and the elements
  // are reached through the group's own list, in the order they were written.
  ASSERT_EQ(graphic->GraphicObjects()->Count(), 1);
  const TGClass_GraphicObjects& objects = *GroupObjectsOf(ElementAt(*graphic->GraphicObjects(), 0));
  ASSERT_EQ(objects.Count(), 5);
  // The same defaults that Kind used when the members were written, so the expected values below
  // are worked out from the input and follow it if the defaults change.
  const TTestElement e;
  const TGClass_GraphicElementar& rectangle = ElementAt(objects, 0);
  // Just the whole-number position is shifted by the group's corner. The real-number position and
  // all the sizes are expected exactly as stored, which is how a stray scaling by the group
  // rectangle would show.
  EXPECT_EQ(rectangle.XPos(), e.XPos + e.GroupRect.left);
  EXPECT_EQ(rectangle.YPos(), e.YPos + e.GroupRect.top);
  EXPECT_DOUBLE_EQ(rectangle.RXPos(), e.RXPos);
  EXPECT_DOUBLE_EQ(rectangle.RYPos(), e.RYPos);
  EXPECT_EQ(rectangle.XWide(), e.XWide);
  EXPECT_EQ(rectangle.YWide(), e.YWide);
  EXPECT_EQ(rectangle.MinXWide(), e.MinXWide);
  EXPECT_EQ(rectangle.MinYWide(), e.MinYWide);
  EXPECT_DOUBLE_EQ(rectangle.RXWide(), e.RXWide);
  EXPECT_EQ(rectangle.Layer(), e.Layer);
  EXPECT_EQ(rectangle.Style(), e.Style);
  EXPECT_TRUE(rectangle.Selected());
  const TGClass_GraphicElementar& circle = ElementAt(objects, 1);
  EXPECT_EQ(circle.XWide(), 25);
  // The real width is a tenth of the whole-number one: 25 gives 2.5. The minimum of 4 is
  // independent of both.
  EXPECT_DOUBLE_EQ(circle.RXWide(), 2.5);
  EXPECT_EQ(circle.MinXWide(), 4);
  EXPECT_EQ(ElementAt(objects, 2).MinXWide(), 70000);
  // The columns' origin: the inner rectangle's corner, the well's at the ground surface.
  EXPECT_EQ(ElementAt(objects, 3).BasePX(), 1);
  EXPECT_EQ(ElementAt(objects, 3).BasePY(), 2);
  // The log's base is at 2, and the well's is 15 less, at -13. A negative base is a valid result
  // here.
  EXPECT_EQ(ElementAt(objects, 4).BasePY(), 2 - 15);
  // Sort IDs follow the order.
  for (std::int32_t i = 0; i < objects.Count(); ++i)
    EXPECT_EQ(static_cast<const TG_Varnik*>(objects.At(i))->SortID, i + 1);
}

TEST_F(LegacyGraphicConversionTest, LinesAndPolylinesKeepTheirVerticesAndAttributeValues) {
  const TTestAttributes attributes{{2, "F-12"}, {5, "steil"}};
  const auto graphic = Load(GraphicOf(
      {Wrapper(GLOT_DrawPolyLine, {Built([&](TLegacyStreamWriter& w) {
                 // The second vertex has a negative X and four different numbers, so a lost sign
                 // or swapped fields cannot pass: PointAt(1) must give X = -3 and RY = 2.
                 Polyline(w, kMinor, Kind(GLOT_Varnik3DrawPolyLine), {{1, 2, 0.5, 0.25}, {-3, 4, 1, 2}, {7, 8, 0, 0}},
                          attributes);
               })}),
       Wrapper(GLOT_DrawLine, {Built([&](TLegacyStreamWriter& w) { Line(w, kMinor, Kind(GLOT_Varnik3DrawLine), attributes); })})}));
  const TGClass_GraphicObjects& objects = *graphic->GraphicObjects();
  ASSERT_EQ(objects.Count(), 2);
  auto* polyline = dynamic_cast<TGClass_DrawPolyLine*>(&ElementAt(objects, 0));
  ASSERT_NE(polyline, nullptr);
  const TGClass_PolyPoints& points = *polyline->PolyPoints();
  ASSERT_EQ(points.Count(), 3);
  EXPECT_EQ(points.PointAt(1)->X(), -3);
  EXPECT_DOUBLE_EQ(points.PointAt(1)->RY(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    TGClass_GraphicElementar& element = ElementAt(objects, i);
    // Checked with an assertion because the next lines read through the pointer. The loop covers
    // the polyline at 0 and the line at 1, which were written with the same attribute values.
    ASSERT_NE(element.GetAttributes(), nullptr);
    EXPECT_FALSE(element.GetAttributes()->IsEmpty()) << i;
    // The attribute set must carry the type its own element reports. The polyline and the line are
    // each asked for theirs, so a set built for the wrong kind of element would fail.
    EXPECT_EQ(element.GetAttributes()->AttributeType, element.ATTRIBUTES_GetType());
  }
  ExpectSavedAndReloadedUnchanged(*graphic);
}

// ---- pictures ----

TEST_F(LegacyGraphicConversionTest, PicturesTakeTheirBytesTypeAndDrawOptionsByKind) {
  const std::string bmp = "BM\x10\x00\x00\x00 pixels";
  const std::string jpeg = "\xFF\xD8 jpeg bytes";
  const std::string metafile = metafile_samples::SamplePlaceableMetafile();
  // Kind 3, an embedded graphic, has tests of its own below. In the case of kind 4 the bytes begin
  // as a JPEG and the expected subtype is still gifmt_png, so the subtype is not worked out from
  // the bytes. Kinds 5 and 6 bring a name and no data, and kind 0 brings neither.
  const struct {
    std::uint8_t kind;
    std::string body;
    TGraphPictureType type;
    TVarnikImageFormat subType;
    std::string data;
    std::string name;
  } cases[] = {
      {1, BitmapPictureBody(bmp), gpt_mcm, gifmt_bmp, bmp, ""},
      {2, MetafilePictureBody(metafile), gpt_wmf, gifmt_unknown, metafile, ""},
      {4, JpegPictureBody(jpeg, kMinor, 4), gpt_mcm, gifmt_png, jpeg, ""},
      {5, NamePictureBody("LAYOUTS.VLL"), gpt_Layoutlist, gifmt_unknown, "", "LAYOUTS.VLL"},
      {6, NamePictureBody("DOC-1"), gpt_adc, gifmt_unknown, "", "DOC-1"},
      {0, "", gpt_empty, gifmt_unknown, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::string member = Built([&](TLegacyStreamWriter& w) {
      // The member is put together by hand so that the picture's kind and body can change from
      // case to case. The base rectangle has to be written before the picture, since the stream is
      // read in that order.
      BaseRectangle(w.Code(3019), kMinor, Kind(GLOT_Varnik3DrawPicture));
      // The last three arguments are the draw options checked below: transparent, the monochrome
      // colour 0x4080C0 and keep aspect. They are the same for each kind, the empty picture
      // included, so the options must not depend on there being a picture.
      WritePicture(w, c.kind, c.body, true, 0x4080C0, true);
    });
    const auto graphic = Load(GraphicOf({Wrapper(GLOT_DrawPicture, {member})}));
    auto* element = dynamic_cast<TGClass_DrawPicture*>(&ElementAt(*graphic->GraphicObjects(), 0));
    ASSERT_NE(element, nullptr);
    const TGClass_PictureDataSource& source = *element->Picture()->PictureDataSource();
    EXPECT_EQ(source.PictureType(), c.type);
    EXPECT_EQ(source.PictureSubType(), c.subType);
    const TVarnikStream* data = source.PictureData();
    // A source without data may give a null stream, and that counts as an empty string here. The
    // name and empty cases thus pass with either a null or an empty stream.
    EXPECT_EQ(data != nullptr ? std::string(data->Bytes().begin(), data->Bytes().end()) : std::string(), c.data);
    EXPECT_EQ(source.DataSourceName(), c.name);
    const TGClass_PictureDrawOptions& options = *element->Picture()->PictureDrawOptions();
    EXPECT_TRUE(options.Transparent());
    EXPECT_EQ(options.MonochromeColor(), 0x4080C0);
    EXPECT_TRUE(options.KeepAspect());
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
}

TEST_F(LegacyGraphicConversionTest, AVariablePictureTakesItsSourceAndLinkButNoBody) {
  // Source 1 is the layout list and 2 the adc; 0 and the unknown 7 both end as an empty picture
  // with gvps_file. The layer picks the link on its own: 0 location, 1 project, 2 database, 3
  // invid. So {7, 0} still gets a proper link although its source is not known.
  const struct {
    std::uint8_t ImageSource, ImageLayer;
    TGraphPictureType type;
    TGraphVarPictureSource source;
    TGraphPictureADCLink link;
  } cases[] = {
      {1, 1, gpt_Layoutlist, gvps_layoutlist, gpadcl_project},
      {2, 2, gpt_adc, gvps_adc, gpadcl_database},
      {0, 3, gpt_empty, gvps_file, gpadcl_invid},
      {7, 0, gpt_empty, gvps_file, gpadcl_location},
  };
  for (const auto& c : cases) {
    TGLPG_VarPictParam params;
    params.TheVar = "$PICTURE$";
    params.TrcNumb = 2;
    params.ImageSource = c.ImageSource;
    params.ImageLayer = c.ImageLayer;
    params.PrintIcon = true;
    // The wrapper is of the plain picture kind, and the member inside says GLOT_DrawVarPicture.
    // The class of the result follows the member, which the cast below checks.
    const auto graphic = Load(GraphicOf({Wrapper(GLOT_DrawPicture, {Built([&](TLegacyStreamWriter& w) {
                                                   VarPict(w, kMinor, Kind(GLOT_DrawVarPicture), params);
                                                 })})}));
    auto* element = dynamic_cast<TGClass_DrawVarPicture*>(&ElementAt(*graphic->GraphicObjects(), 0));
    ASSERT_NE(element, nullptr);
    const TGClass_PictureDataSource& source = *element->Picture()->PictureDataSource();
    EXPECT_EQ(source.PictureType(), c.type);
    EXPECT_EQ(source.VarPictureSource(), c.source);
    EXPECT_EQ(source.PictureADCLink(), c.link);
    // The macro is kept as text; loading does not replace it with a value.
    EXPECT_EQ(source.PictureSourceMacro(), "$PICTURE$");
    EXPECT_EQ(source.MacroTRC(), 2);
    EXPECT_TRUE(source.PrintIcon());
  }
}

// A graphic of the minor whose first element is a picture of a graphic embedded depth levels
// deep; every level holds a rectangle too.
std::string NestedGraphic(int depth) {
  std::vector<std::string> elements;
  // Recursion stops at depth 0, which holds nothing but the rectangle. The picture is added before
  // the rectangle so that the test finds it at index 0 on each level.
  if (depth > 0)
    elements.push_back(Wrapper(GLOT_DrawPicture, {Built([&](TLegacyStreamWriter& w) {
                                 BaseRectangle(w.Code(3019), kMinor, Kind(GLOT_Varnik3DrawPicture));
                                 // Kind 3 takes a complete graphic stream as its body, so each
                                 // level contains the full bytes of all the levels below it.
                                 WritePicture(w, 3, NestedGraphic(depth - 1));
                               })}));
  elements.push_back(Wrapper(GLOT_DrawRectangle, {RectangleMember()}));
  // The depth in the name identifies the level after conversion: NestedGraphic(2) is "Level 2"
  // around "Level 1" around "Level 0".
  return GraphicOf(elements, kMinor, "Level " + std::to_string(depth));
}

TEST_F(LegacyGraphicConversionTest, EmbeddedGraphicsConvertEveryLevelIntoAStoredGraphic) {
  // One ordinary depth and the limit itself, which must still convert in full.
  for (const int depth : {2, static_cast<int>(kLegacyGraphicMaxDepth)}) {
    SCOPED_TRACE(depth);
    auto graphic = Load(NestedGraphic(depth));
    std::unique_ptr<TGClass_Graphic> level;
    // A plain pointer to the level being looked at: first the loaded graphic, later the one that
    // level owns.
    TGClass_Graphic* current = graphic.get();
    for (int i = depth; i > 0; --i) {
      // Picture and rectangle. The innermost graphic, with its single rectangle, is not reached in
      // this loop but checked after it.
      ASSERT_EQ(current->GraphicObjects()->Count(), 2) << i;
      auto* element = dynamic_cast<TGClass_DrawPicture*>(&ElementAt(*current->GraphicObjects(), 0));
      ASSERT_NE(element, nullptr);
      const TGClass_PictureDataSource& source = *element->Picture()->PictureDataSource();
      ASSERT_EQ(source.PictureType(), gpt_varnik);
      ASSERT_NE(source.PictureData(), nullptr);
      // The stored picture is a current graphic stream.
      auto next = TG_Varnik::CreateRoot<TGClass_Graphic>();
      TVarnikStream stream(source.PictureData()->Bytes());
      next->LoadVarnikClassFromStream(stream);
      // With depth 2 the rounds are i = 2, which opens "Level 1", and i = 1, which opens "Level
      // 0".
      EXPECT_EQ(next->Description(), "Level " + std::to_string(i - 1));
      // This destroys the previous level, and source refers into it. The next graphic must
      // therefore be fully loaded before this line, source must not be used after it, and current
      // has to be moved on at once.
      level = std::move(next);
      current = level.get();
    }
    EXPECT_EQ(ClassNames(*current->GraphicObjects()), std::vector<std::string>{"TGClass_DrawRectangle"});
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
}

// ---- report elements ----

TEST_F(LegacyGraphicConversionTest, ReportElementsAreLeftOutWithOneWarningPerGraphic) {
  const auto report = [] {
    return Built([](TLegacyStreamWriter& w) { ColumnElement(w, kMinor, 3073, Kind(GLOT_DrawReport)); });
  };
  // Two in the graphic, one in a graphic embedded in it: one line for the file.
  const std::string embedded = GraphicOf({Wrapper(GLOT_GraphicGroup, {report()}, 3031)});
  const auto graphic = Load(GraphicOf(
      {Wrapper(GLOT_GraphicGroup, {report(), RectangleMember(), report()}, 3031),
       Wrapper(GLOT_DrawPicture, {Built([&](TLegacyStreamWriter& w) {
                 BaseRectangle(w.Code(3019), kMinor, Kind(GLOT_Varnik3DrawPicture));
                 WritePicture(w, 3, embedded);
               })})}));
  EXPECT_EQ(ClassNames(*GroupObjectsOf(ElementAt(*graphic->GraphicObjects(), 0))),
            std::vector<std::string>{"TGClass_DrawRectangle"});
  ASSERT_EQ(FLog.size(), 1u);
  // The graphic came from bytes and not from a file, so the message uses its description, the
  // default name that GraphicOf gives. The count is 2 from the outer group plus 1 from the
  // embedded graphic.
  EXPECT_EQ(FLog[0], "3 report elements of Graphic were not converted.");

  // The sink is still collecting, and the comparison at the end wants exactly one line.
  FLog.clear();
  const std::string file = PathOf("REPORT.VLO");
  TVarnikStream(std::vector<std::uint8_t>{}).SaveToFile(file);
  // Two reports are written but one is counted. The first sits in a wrapper of the report kind,
  // which is dropped together with its members before they are looked at; the second is a group
  // member and is the 1 in the message.
  const std::string bytes = GraphicOf({Wrapper(GLOT_DrawReport, {report()}), Wrapper(GLOT_GraphicGroup, {report()}, 3031)});
  WriteBytes("REPORT.VLO", bytes);
  auto fromFile = TG_Varnik::CreateRoot<TGClass_Graphic>();
  fromFile->LoadFromFileExt(file, nullptr);
  // Loaded from a file, the message names the file's path where the earlier one had the graphic's
  // description.
  EXPECT_EQ(FLog, std::vector<std::string>{GetResourceTextFmt(kMsgReportElementsNotConverted, {1, file})});
}

// ---- the graphic's own parts ----

TEST_F(LegacyGraphicConversionTest, HeaderLayersPageAndUnitsComeFromTheGraphic) {
  for (const std::uint8_t LayoutType : {0, 1}) {
    TTestGraphic g;
    g.Minor = kMinor;
    g.LListID = 12;
    g.LayoutType = LayoutType;
    g.LongName = "Übersicht";
    g.ActLayer = 2;
    // The layer numbers 1, 2 and 7 leave a gap, so number and index cannot be confused: LayerAt
    // takes an index, LayerVisible a number. The third arguments 1, 0 and 3 must come out as
    // visible, hidden and visible.
    g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "A", 1), LayerObject(2, "b", 0), LayerObject(7, "c", 3)});
    TTestPrjSystem system;
    // Two position units and one size unit, so that lists swapped by mistake give the wrong
    // counts.
    system.PosUnits = SortedCollectionOf(kUnitsCode, {UnitObject(1000, "km"), UnitObject(1, "m")});
    system.SizeUnits = SortedCollectionOf(kUnitsCode, {UnitObject(0.01, "cm")});
    g.PrjSystem = PrjSystemObject(kMinor, system);
    g.SchnittParams = SectionObject(0, kMinor);
    g.PlanParams = PlanObject(0, kMinor);
    g.AttributeDef = legacydefs::LTPFile(1, {legacydefs::LocType("FAULTS", "Faults", 0, {}, {})}, {});
    const auto graphic = Load(GraphicObject(g));
    SCOPED_TRACE(static_cast<int>(LayoutType));
    EXPECT_EQ(graphic->LListID(), 12);
    EXPECT_EQ(graphic->Description(), "Übersicht");
    // The layout type becomes the bit of value 2 in the options: set for type 1, clear for type 0.
    EXPECT_EQ((graphic->GraphicOptions() & 2) != 0, LayoutType == 1);
    // Conversion does not raise this number; the graphic still reports the minor it was read from.
    EXPECT_EQ(graphic->LoadedStreamVersion(), kMinor);
    const TGClass_Layers& layers = *graphic->GraphicLayers()->Layers();
    ASSERT_EQ(layers.Count(), 3);
    EXPECT_EQ(layers.LayerAt(0)->Name(), "A");
    EXPECT_TRUE(layers.LayerVisible(1));
    EXPECT_FALSE(layers.LayerVisible(2));
    EXPECT_TRUE(layers.LayerVisible(7));
    // Layer 2 is the hidden one, and it stays the active layer all the same.
    EXPECT_EQ(graphic->ActLayer(), 2);
    const TGClass_GraphicPage& page = *graphic->GraphicPage();
    EXPECT_EQ(graphic->GetPageSizeX(), system.PageFX);
    EXPECT_EQ(graphic->GetPageSizeY(), system.PageFY);
    EXPECT_DOUBLE_EQ(page.DefaultUnitFactor(), system.DefFaktor);
    EXPECT_EQ(page.DefaultUnitName(), system.DefUnit);
    const auto* projection = dynamic_cast<const TGClass_ProjectionParams*>(page.ProjectionParams());
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->PaperPosY(), system.PapY);
    EXPECT_DOUBLE_EQ(projection->WorldPosX(), system.WldX);
    EXPECT_DOUBLE_EQ(projection->ScaleY(), system.WldYS);
    EXPECT_TRUE(projection->XDirectionRight());
    EXPECT_FALSE(projection->YDirectionDown());
    EXPECT_TRUE(projection->UseProjection());
    const auto* positionUnits = dynamic_cast<const TGClass_ProjectionUnits*>(page.PositionUnits());
    ASSERT_NE(positionUnits, nullptr);
    ASSERT_EQ(positionUnits->Count(), 2);
    const auto* sizeUnits = dynamic_cast<const TGClass_ProjectionUnits*>(page.SizeUnits());
    ASSERT_NE(sizeUnits, nullptr);
    ASSERT_EQ(sizeUnits->Count(), 1);
    EXPECT_EQ(static_cast<const TGClass_ProjectionUnit*>(sizeUnits->At(0))->ProjectionUnitName(), "cm");
    EXPECT_TRUE(graphic->GraphicAttributes()->Defined());
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
}

TEST_F(LegacyGraphicConversionTest, AGraphicWithoutLayersKeepsLayerOne) {
  // No layer list, and an empty one.
  for (const std::string& layerList : {std::string(), SortedCollectionOf(kLayersCode, {})}) {
    TTestGraphic g;
    g.Minor = kMinor;
    g.GraphLayer = layerList;
    const auto graphic = Load(GraphicObject(g));
    // The size tells the two cases apart in a failure: 0 is the missing list, anything larger is
    // the empty one.
    SCOPED_TRACE(layerList.size());
    const TGClass_Layers& layers = *graphic->GraphicLayers()->Layers();
    ASSERT_EQ(layers.Count(), 1);
    EXPECT_EQ(layers.LayerAt(0)->Name(), GetResourceText(kMsgLayerOne));
    // Without a layer the saved graphic gained one on its next load.
    ExpectSavedAndReloadedUnchanged(*graphic);
  }
}

TEST_F(LegacyGraphicConversionTest, AFrameTakesItsConnectionProjectScaleAndEmbeddedObject) {
  // Join type 1 gives a data connection and 2 a link; 0 and the unknown 5 both give an empty one.
  // Type 1 without an object is a valid frame that simply has nothing cached.
  const struct {
    std::uint8_t JoinTyp;
    bool withObject;
    TGL_SFrameConType type;
    std::int32_t cached;
  } cases[] = {
      {1, true, ZORCon_Data, 1},
      {1, false, ZORCon_Data, 0},
      {2, true, ZORCon_Link, 0},  // only an embedded connection keeps its object
      {0, false, ZORCon_Empty, 0},
      {5, false, ZORCon_Empty, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.JoinTyp));
    TTestProfil p;
    p.JoinTyp = c.JoinTyp;
    if (c.withObject) p.LocationObject = SmallLocationObject(9);
    // The frame is written straight into the graphic with no wrapper around it, since it holds its
    // members itself.
    const auto graphic = Load(GraphicOf({Built([&](TLegacyStreamWriter& w) {
      Profil(w, kMinor, p, {RectangleMember()}, Kind(GLOT_SObjectFrame));
    })}));
    auto* frame = dynamic_cast<TGClass_SObjectFrame*>(&ElementAt(*graphic->GraphicObjects(), 0));
    ASSERT_NE(frame, nullptr);
    const TGClass_SObjectFrameParams& params = *frame->FrameParams();
    EXPECT_EQ(params.ConnectionType(), c.type);
    // The IDs are expected for each connection type, the empty ones included, so they do not
    // depend on how the join type was read.
    EXPECT_EQ(params.LocationID(), p.ActLocID);
    EXPECT_EQ(params.INVID(), p.ActINVID);
    EXPECT_EQ(params.ScaleParams()->ScaleField(), p.ScaleVon);
    EXPECT_TRUE(params.ScaleParams()->UserBreak());
    EXPECT_DOUBLE_EQ(params.ScaleParams()->UserBreakBy(), p.UserBreakD);
    const TGClass_LoadedVarnikObject* cached = frame->FirstCachedObject();
    // A cache entry may exist without a loaded object, so both are tested, and either one missing
    // counts as 0.
    EXPECT_EQ(cached != nullptr && cached->LoadedObject() != nullptr ? 1 : 0, c.cached);
  }
}

TEST_F(LegacyGraphicConversionTest, ATimeSeriesChartLeavesItsNoteInTheGraphic) {
  const auto graphic = Load(GraphicOf({Wrapper(GLOT_GraphicGroup,
                                               {Built([](TLegacyStreamWriter& w) { GGLChart(w, kMinor, Kind(GLOT_DrawGDChart)); })},
                                               3031)}));
  // The chart sits inside a group, but its note must arrive at the graphic. IndexOf gives -1 when
  // the text is not there.
  EXPECT_NE(graphic->ExceptionStack.IndexOf(GetResourceText(kMsgConvertedTimeSeries)), -1);
  // The counter-check: a graphic without a chart has an empty stack, so the note above does come
  // from the chart.
  EXPECT_EQ(Load(GraphicOf({Wrapper(GLOT_DrawRectangle, {RectangleMember()})}))->ExceptionStack.Count(), 0);
}

// ---- whole files through the loaders ----

// A layout of the minor: a rectangle, a line and a text, each in its wrapper.
std::string LayoutFile(std::uint8_t minor, std::string_view name, std::int16_t LListID = 7) {
  TTestGraphic g;
  g.LListID = LListID;
  g.Identifier = "Varnik20-CADSHB";
  g.Minor = minor;
  g.LongName = std::string(name);
  TTestElement wide = Kind(GLOT_Varnik3DrawRectangle);
  // 70000 does not fit in 16 bits, so it is used just for minors above 9; a file of minor 9 gets
  // 7000, which fits either way.
  wide.XPos = minor > 9 ? 70000 : 7000;
  // The minor is handed to each wrapper and each member. Leaving it out of one call would fall
  // back to 15 and mix two versions in one file.
  g.Elements = {Wrapper(GLOT_DrawRectangle, {Built([&](TLegacyStreamWriter& w) { Rectangle(w, minor, wide); })}, 3032, minor),
                Wrapper(GLOT_DrawLine, {Built([&](TLegacyStreamWriter& w) { Line(w, minor, Kind(GLOT_Varnik3DrawLine)); })},
                        3035, minor),
                Wrapper(GLOT_DrawText,
                        {Built([&](TLegacyStreamWriter& w) { Text(w, minor, Kind(GLOT_Varnik3DrawText), "Legend"); })}, 3037,
                        minor)};
  g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "A"), LayerObject(2, "b")});
  g.PrjSystem = PrjSystemObject(minor);
  g.SchnittParams = SectionObject(0, minor);
  g.PlanParams = PlanObject(0, minor);
  return GraphicObject(g);
}

TEST_F(LegacyGraphicConversionTest, LayoutFilesOfOlderVersionsLoadConvertedAndSaveUnchanged) {
  // Minor 9 has the small position, 12 and 15 the large one, so both sides of that change are
  // loaded.
  for (const std::uint8_t minor : {9, 12, 15}) {
    SCOPED_TRACE(static_cast<int>(minor));
    const auto layout = Load(LayoutFile(minor, "Page"));
    EXPECT_TRUE(layout->IsLayout());
    EXPECT_EQ(layout->LoadedStreamVersion(), minor);
    EXPECT_EQ(ClassNames(*layout->GraphicObjects()),
              (std::vector<std::string>{"TGClass_DrawRectangle", "TGClass_DrawLine", "TGClass_DrawText"}));
    // The rectangle's position is its own value plus the left edge of the group rectangle: 7000 +
    // left for minor 9, 70000 + left for 12 and 15.
    EXPECT_EQ(ElementAt(*layout->GraphicObjects(), 0).XPos(), (minor > 9 ? 70000 : 7000) + TTestElement{}.GroupRect.left);
    ExpectSavedAndReloadedUnchanged(*layout);
  }
}

TEST_F(LegacyGraphicConversionTest, LayoutListFilesConvertEveryLayoutWithGroupsReportsAndPictures) {
  // The two minors lie on either side of the point where groups, reports and pictures appear in
  // the list.
  for (const std::uint8_t minor : {12, 13}) {
    SCOPED_TRACE(static_cast<int>(minor));
    // The layouts have their own minors, 9 and 15, whatever the list's is. Each must be read by
    // its own, which the positions 7000 and 70000 show below. The numbers 1 and 2 are the IDs that
    // the group and the report refer to.
    const std::string bytes =
        LayoutListObject(minor, {LayoutFile(9, "Old page", 1), LayoutFile(15, "New page", 2)},
                         {LayoutGroupObject(kLayoutGroupCode, "All", {1, 2})},
                         {LayoutGroupObject(kLayoutReportCode, "Report", {2})}, {LayoutImageObject("Logo")});
    auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    list->LoadVarnikClassFromStream(stream);
    ASSERT_EQ(list->LayoutCount(), 2);
    EXPECT_EQ(list->LayoutAt(0)->Description(), "Old page");
    EXPECT_EQ(ElementAt(*list->LayoutAt(0)->GraphicObjects(), 0).XPos(), 7000 + TTestElement{}.GroupRect.left);
    EXPECT_EQ(ElementAt(*list->LayoutAt(1)->GraphicObjects(), 0).XPos(), 70000 + TTestElement{}.GroupRect.left);
    // The same group, report and picture are passed to the writer for both minors, but they are
    // expected back for 13 alone; for 12 the three lists must exist and be empty.
    const bool stored = minor > 12;
    // The counts are asserted because the block below reads entry 0 of each list.
    ASSERT_EQ(list->GetLayoutGroups()->Count(), stored ? 1 : 0);
    ASSERT_EQ(list->GetReports()->Count(), stored ? 1 : 0);
    ASSERT_EQ(list->GetLayoutListPictures()->Count(), stored ? 1 : 0);
    if (stored) {
      EXPECT_EQ(list->GetLayoutGroups()->GroupAt(0)->Name(), "All");
      EXPECT_EQ(list->GetLayoutGroups()->GroupAt(0)->IDs(), (std::vector<std::uint32_t>{1, 2}));
      EXPECT_EQ(list->GetReports()->ReportAt(0)->IDs(), (std::vector<std::uint32_t>{2}));
      const auto* picture = static_cast<const TGClass_LayoutListPicture*>(list->GetLayoutListPictures()->At(0));
      EXPECT_EQ(picture->PictureName(), "Logo");
      // The picture holds a reference by name into the layout list and not the image itself.
      // "Logo" is the entry's own name, and LOGO.BMP is the name its data source points to.
      EXPECT_EQ(picture->Picture()->PictureDataSource()->PictureType(), gpt_Layoutlist);
      EXPECT_EQ(picture->Picture()->PictureDataSource()->DataSourceName(), "LOGO.BMP");
    }
    ExpectSavedAndReloadedUnchanged(*list);
  }
}

}  // namespace
}  // namespace varnik
