// The legacy graphic elements: field widths by graphic version, the attribute sets of lines, the
// minimum sizes of ellipses and rectangles, groups and their members, the log frame with its
// project entry and location object, and the class behind each type code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/stream/LegacyFields.h"
#include "legacy/tests/support/LegacyElementStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// Elements carry no header of their own and depend on a version set from outside, so both helpers
// take the minor as an argument.
class LegacyElementsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterLegacyObjectTestClasses(); }

  // Asking for TSObject accepts any class the code leads to, and the test checks the type itself;
  // a more specific T states which class is expected.
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes, std::uint8_t minor) {
    return FLegacy.ReadInGraphic<T>(bytes, minor);
  }
  // Reads one object with a reader of its own, so a failed read leaves nothing behind in FLegacy,
  // and returns the text of the error for the caller to search.
  std::string BadBlockLines(const std::string& bytes, std::uint8_t minor) {
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(stream);
    reader.StreamStringMode = 0;
    // Needs a name, since an unnamed scope would end on this line. It is declared after the reader
    // it refers to and so is destroyed before it.
    TLegacyGraphicVersionScope version(reader, 0, minor);
    return ExpectVarnikError([&] { reader.Get(); }).Lines;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;
};

// Takes the bytes of a complete object. The damage test passes a rectangle here to put an object
// of the wrong class into the field.
TTestProfil FrameAround(std::string locationObject) {
  TTestProfil profil;
  profil.LocationObject = std::move(locationObject);
  return profil;
}

// Covers the fields shared by the elements, without sizes, so that it also serves the circle,
// which is measured by a radius.
void ExpectBasis(const TVLO_EBasis& element, const TTestElement& e) {
  EXPECT_EQ(element.Ident, e.Ident);
  EXPECT_EQ(element.XPos, e.XPos);
  EXPECT_EQ(element.YPos, e.YPos);
  EXPECT_DOUBLE_EQ(element.RXPos, e.RXPos);
  EXPECT_DOUBLE_EQ(element.RYPos, e.RYPos);
  EXPECT_EQ(element.ObjAngle, e.ObjAngle);
  EXPECT_EQ(element.GroupRect, e.GroupRect);
  EXPECT_EQ(element.Selecte, e.Selecte);
  EXPECT_EQ(element.Style, e.Style);
  EXPECT_EQ(element.Layer, e.Layer);
}

// A template, so that any element class with these six fields can be passed as itself, without
// naming a common base.
template <typename T>
void ExpectSizes(const T& element, const TTestElement& e) {
  EXPECT_EQ(element.XWide, e.XWide);
  EXPECT_EQ(element.YWide, e.YWide);
  EXPECT_DOUBLE_EQ(element.RXWide, e.RXWide);
  EXPECT_DOUBLE_EQ(element.RYWide, e.RYWide);
  EXPECT_EQ(element.MinXWide, e.MinXWide);
  EXPECT_EQ(element.MinYWide, e.MinYWide);
}

// The int and rect fields of each kind of element, 16-bit up to minor 9 and 32-bit from 10:
// the same stored values (negative ones too) give the same element either way.
TEST_F(LegacyElementsTest, MinorNineAndTenGiveTheSameElement) {
  const TTestElement e;
  // Build writes the element for a given version, and Check looks at the object that was read.
  // Both work from the same values, so one Check serves both layouts.
  struct TCase {
    const char* Kind;
    std::function<void(TLegacyStreamWriter&, std::uint8_t)> Build;
    std::function<void(const TSObject&)> Check;
  };
  // The lambdas hold e by reference, which is sound because e is declared before the table and
  // outlives it.
  const std::vector<TCase> cases = {
      {"rectangle", [&](TLegacyStreamWriter& w, std::uint8_t v) { Rectangle(w, v, e); },
       [&](const TSObject& o) {
         // A cast to a reference throws when the class is wrong, so the test stops there and does
         // not go on with a null pointer.
         const auto& r = dynamic_cast<const TVLO_ERectangle&>(o);
         ExpectBasis(r, e);
         ExpectSizes(r, e);
       }},
      {"ellipse", [&](TLegacyStreamWriter& w, std::uint8_t v) { Ellipse(w, v, e); },
       [&](const TSObject& o) {
         const auto& r = dynamic_cast<const TVLO_EEllipse&>(o);
         ExpectBasis(r, e);
         ExpectSizes(r, e);
       }},
      {"circle", [&](TLegacyStreamWriter& w, std::uint8_t v) { Circle(w, v, e, -25, 4); },
       [&](const TSObject& o) {
         const auto& c = dynamic_cast<const TVLO_ECircle&>(o);
         ExpectBasis(c, e);
         // A negative radius: read from 16 bits it has to be extended with its sign, or it would
         // come out as 65511.
         EXPECT_EQ(c.Radius, -25);
         EXPECT_DOUBLE_EQ(c.RRadius, 2.5);
         EXPECT_EQ(c.MinRadius, 4);
       }},
      {"polyline", [&](TLegacyStreamWriter& w, std::uint8_t v) { Polyline(w, v, e, {{1, -2, 0.5, 0.25}, {-3, 4, 1, 2}}); },
       [&](const TSObject& o) {
         const auto& p = dynamic_cast<const TVLO_EPolyline&>(o);
         ExpectSizes(p, e);
         const std::vector<TVLO_EPolyPoint*> points = LegacyItems<TVLO_EPolyPoint>(p.PP);
         ASSERT_EQ(points.size(), 2u);
         EXPECT_EQ(points[0]->X, 1);
         EXPECT_EQ(points[0]->Y, -2);
         EXPECT_DOUBLE_EQ(points[0]->RY, 0.25);
         EXPECT_EQ(points[1]->X, -3);
         EXPECT_DOUBLE_EQ(points[1]->RX, 1);
       }},
      {"group", [&](TLegacyStreamWriter& w, std::uint8_t v) { Group(w, v, {Built([&](auto& m) { Rectangle(m, v, e); })}, 3031, e); },
       [&](const TSObject& o) {
         const auto& g = dynamic_cast<const TVLO_EGroup&>(o);
         ExpectSizes(g, e);
         EXPECT_EQ(g.WantSel, e.WantSel);
         EXPECT_EQ(g.OriMinXWide, e.OriMinXWide);
         EXPECT_EQ(g.OriMinYWide, e.OriMinYWide);
         const std::vector<TVLO_ERectangle*> members = LegacyItems<TVLO_ERectangle>(g.TheObjects);
         ASSERT_EQ(members.size(), 1u);
         ExpectBasis(*members[0], e);
       }},
      {"log column", [&](TLegacyStreamWriter& w, std::uint8_t v) { ColumnElement(w, v, 3050, e); },
       [&](const TSObject& o) {
         const auto& c = dynamic_cast<const TVLO_PGElement&>(o);
         ExpectSizes(c, e);
         EXPECT_TRUE(c.FirstPSet);
         EXPECT_EQ(c.InnRect, (TRect32{1, 2, 99, 298}));
         EXPECT_EQ(c.GOKBeg, -15);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    // The two sides of the change: the same values once with 16-bit and once with 32-bit fields.
    const std::string narrow = Built([&](auto& w) { c.Build(w, 9); });
    const std::string wide = Built([&](auto& w) { c.Build(w, 10); });
    // Makes sure that the builder really produced two layouts. If it ignored the version, the
    // reads below would agree without testing anything.
    EXPECT_LT(narrow.size(), wide.size());
    // The minor is an int here so that the trace prints a number and not a character; it is
    // narrowed only for the call.
    for (const auto& [bytes, minor] : {std::pair{narrow, 9}, std::pair{wide, 10}}) {
      SCOPED_TRACE(minor);
      const std::unique_ptr<TSObject> element = Read<TSObject>(bytes, static_cast<std::uint8_t>(minor));
      ASSERT_NE(element, nullptr);
      c.Check(*element);
    }
  }
}

// From minor 10 an int holds what 16 bits cannot.
TEST_F(LegacyElementsTest, WideFieldsKeepValuesBeyondSixteenBits) {
  // Cut to 16 bits, 70000 would become 4464 and -65537 would become -1, so a field still read or
  // written in the narrow form cannot pass.
  TTestElement e;
  e.XPos = 70000;
  e.GroupRect = {-100000, 0, 200000, 90000};
  e.XWide = -65537;
  const auto rectangle = Read<TVLO_ERectangle>(Built([&](auto& w) { Rectangle(w, 10, e); }), 10);
  ASSERT_NE(rectangle, nullptr);
  ExpectBasis(*rectangle, e);
  EXPECT_EQ(rectangle->XWide, -65537);
}

// Lines and polylines store an attribute set from minor 14 on, which may be absent there.
TEST_F(LegacyElementsTest, AttributeSetsOfLinesFromMinorFourteen) {
  const TTestAttributes attributes = {{1, "B-1"}, {4, "12.5"}};
  struct TCase {
    std::uint8_t Minor;
    // What the builder is asked to write, which is not always what the layout has room for: the
    // row for minor 13 passes a set and still expects none to be read.
    std::optional<TTestAttributes> Stored;
    std::size_t Entries;  // of the set read; none read when Stored is empty or the minor is 13
  };
  const TCase cases[] = {{13, attributes, 0}, {14, std::nullopt, 0}, {14, attributes, 2}, {15, attributes, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "minor " << int(c.Minor) << (c.Stored ? " with a set" : " without"));
    // From minor 14 an absent set is a valid state of its own and reads as a null pointer, not as
    // an empty set.
    const bool present = c.Minor > 13 && c.Stored.has_value();
    const auto line = Read<TVLO_ELine>(Built([&](auto& w) { Line(w, c.Minor, {}, c.Stored); }), c.Minor);
    const auto polyline =
        Read<TVLO_EPolyline>(Built([&](auto& w) { Polyline(w, c.Minor, {}, {{1, 2, 0, 0}}, c.Stored); }), c.Minor);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(polyline, nullptr);
    // Line and polyline go through the same checks, so a version rule applied to only one of them
    // fails here.
    for (const TSVO_Liste* set : {line->AttrDS.get(), polyline->AttrDS.get()}) {
      ASSERT_EQ(set != nullptr, present);
      // A missing set is already confirmed by the line above, and there are no entries to look at.
      if (set == nullptr) continue;
      const std::vector<TSVO_ListEntry*> entries = LegacyItems<TSVO_ListEntry>(set->Data);
      ASSERT_EQ(entries.size(), c.Entries);
      EXPECT_EQ(entries[1]->Idx, 4);
      EXPECT_EQ(entries[1]->HDat, "12.5");
    }
    // The point must still be found whether or not a set is stored, so the set neither takes bytes
    // from the points nor leaves any for them.
    EXPECT_EQ(LegacyItems<TVLO_EPolyPoint>(polyline->PP).size(), 1u);
  }
}

// An ellipse's and a symbol's minimum sizes are ints (32-bit from minor 10), a rectangle's
// are 16-bit in every version; the element after each reads from the right place.
TEST_F(LegacyElementsTest, MinimumSizesOfEllipsesAreIntsOfRectanglesSixteenBit) {
  // Values that fit only the 32-bit form; they are used for the ellipse and the symbol at minor 10
  // and replaced by the narrow ones at minor 9.
  TTestElement wide;
  wide.MinXWide = 70000;
  wide.MinYWide = -70000;
  TTestElement narrow;
  narrow.MinXWide = -2;
  // The largest 16-bit value, which a rectangle has to be able to hold at both minors.
  narrow.MinYWide = 32767;
  for (const std::uint8_t minor : {std::uint8_t{9}, std::uint8_t{10}}) {
    SCOPED_TRACE(int(minor));
    const TTestElement& ellipseSizes = minor > 9 ? wide : narrow;
    // The four elements lie directly behind one another. If the rectangle's two minimum sizes were
    // read as 32-bit at minor 10, it would take 8 bytes instead of 4 and the text after it would
    // start 4 bytes too late.
    const std::string bytes = Built([&](auto& w) {
      Group(w, minor,
            {Built([&](auto& m) { Ellipse(m, minor, ellipseSizes); }), Built([&](auto& m) { Symbol(m, minor, ellipseSizes); }),
             Built([&](auto& m) { Rectangle(m, minor, narrow); }), Built([&](auto& m) { Text(m, minor, narrow); })});
    });
    const auto group = Read<TVLO_EGroup>(bytes, minor);
    ASSERT_NE(group, nullptr);
    // Fatal, because the indexes used below depend on there being four members.
    ASSERT_EQ(group->TheObjects->Count(), 4);
    const auto* ellipse = dynamic_cast<const TVLO_EEllipse*>(group->TheObjects->At(0));
    const auto* symbol = dynamic_cast<const TVLO_ESymbol*>(group->TheObjects->At(1));
    const auto* rectangle = dynamic_cast<const TVLO_ERectangle*>(group->TheObjects->At(2));
    const auto* text = dynamic_cast<const TVLO_EText*>(group->TheObjects->At(3));
    ASSERT_TRUE(ellipse && symbol && rectangle && text);
    ExpectSizes(*ellipse, ellipseSizes);
    ExpectSizes(*symbol, ellipseSizes);
    ExpectSizes(*rectangle, narrow);
    ExpectSizes(*text, narrow);
  }
}

// Groups nest; wrappers store only the group, their element lies among the members. A nested
// object with its own header (a location object, a chart) leaves the graphic's version for the
// members after it.
TEST_F(LegacyElementsTest, GroupsHoldTheirMembersInOrder) {
  const std::uint8_t minor = 15;
  // A complete chart object with a version header of its own, which is what could disturb the
  // members that follow it in the group.
  const std::string chart = ChartStream(3555, 1).Take();
  const std::string bytes = Built([&](auto& w) {
    Group(w, minor,
          {Built([&](auto& m) { Line(m, minor, {}, TTestAttributes{{2, "x"}}); }),
           Built([&](auto& m) { Group(m, minor, {Built([&](auto& r) { Rectangle(r, minor); })}, 3032); }),
           Built([&](auto& m) { Profil(m, minor, FrameAround(SmallLocationObject())); }),
           Built([&](auto& m) { GGLChart(m, minor, {}, chart); }), Built([&](auto& m) { Circle(m, minor); }),
           Built([&](auto& m) { Group(m, minor, {}); })});
  });
  const auto group = Read<TVLO_EGroup>(bytes, minor);
  ASSERT_NE(group, nullptr);
  const TColl& members = *group->TheObjects;
  // The members sit in a collection class of their own, not in a plain TColl.
  EXPECT_NE(dynamic_cast<const TVLO_GroupElements*>(&members), nullptr);
  ASSERT_EQ(members.Count(), 6);
  EXPECT_NE(dynamic_cast<const TVLO_ELine*>(members.At(0)), nullptr);
  // The code 3032 names the wrapper TVLO_Rectangle; the drawable rectangle is the TVLO_ERectangle
  // counted inside it.
  const auto* wrapper = dynamic_cast<const TVLO_Rectangle*>(members.At(1));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(LegacyItems<TVLO_ERectangle>(wrapper->TheObjects).size(), 1u);
  EXPECT_NE(dynamic_cast<const TVLO_Profil*>(members.At(2)), nullptr);
  const auto* ggl = dynamic_cast<const TVLO_EGGL*>(members.At(3));
  ASSERT_NE(ggl, nullptr);
  EXPECT_NE(ggl->GRFChartParam.GRFChart, nullptr);
  EXPECT_EQ(ggl->GRFChartParam.GRFChartType, grf_GGLChart);
  const auto* circle = dynamic_cast<const TVLO_ECircle*>(members.At(4));
  ASSERT_NE(circle, nullptr);
  // The circle follows two objects that bring their own headers. Its radius is right only if the
  // graphic's version was back in force after both.
  EXPECT_EQ(circle->Radius, 25);
  const auto* empty = dynamic_cast<const TVLO_EGroup*>(members.At(5));
  ASSERT_NE(empty, nullptr);
  // A group without members still owns a collection, so its count can be asked for without a null
  // check.
  EXPECT_EQ(empty->TheObjects->Count(), 0);
}

// The log frame's fields by version, with their defaults where the version stores none; the
// project entry has no type code, the location object is a whole object.
TEST_F(LegacyElementsTest, ALogFrameReadsItsProjectEntryAndLocationObject) {
  const TTestProfil stored = FrameAround(SmallLocationObject(9));
  // Each flag says whether the minor stores that part of the frame. The parts arrive step by step:
  // the extended scale at 10, its break at 11, the INVID and the frame definition at 13.
  struct TCase {
    std::uint8_t Minor;
    bool INVID, Extended, Break, Frame;
  };
  const TCase cases[] = {{9, false, false, false, false},
                         {10, false, true, false, false},
                         {11, false, true, true, false},
                         {12, false, true, true, false},
                         {13, true, true, true, true},
                         {15, true, true, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Minor));
    TTestProfil p = stored;
    // The frame definition is a whole element, built for the same minor, and is supplied only for
    // the versions expected to return one.
    if (c.Frame) p.FrameDefs = Built([&](auto& w) { Rectangle(w, c.Minor); });
    const auto profil = Read<TVLO_Profil>(Built([&](auto& w) { Profil(w, c.Minor, p); }), c.Minor);
    ASSERT_NE(profil, nullptr);
    const TGLPG_ProfilDP& dp = profil->PGParams;
    EXPECT_EQ(dp.JoinTyp, 1);
    ASSERT_NE(dp.ThePrjID, nullptr);
    EXPECT_EQ(dp.ThePrjID->PrjId, "PRJ001");
    EXPECT_EQ(dp.ThePrjID->DBIdent, "BASE.GDB");
    EXPECT_EQ(dp.ActLocID, 42);
    EXPECT_EQ(dp.ActINVID, c.INVID ? "INV-7" : "");
    EXPECT_EQ(dp.ExtScaleP.ScaleVon, c.Extended ? "1:100" : "");
    // The builder stores false and the default is true, so the expected value is the opposite of
    // the condition.
    EXPECT_EQ(dp.ExtScaleP.VertAlign, !c.Extended);
    EXPECT_EQ(dp.ExtScaleP.UserBreak, c.Break);
    EXPECT_DOUBLE_EQ(dp.ExtScaleP.UserBreakD, c.Break ? 12.5 : 0);
    EXPECT_EQ(dp.FrameDefs != nullptr, c.Frame);
    ASSERT_NE(profil->TheSV, nullptr);
    // Checked at every minor: the location object must still be found after a part of the frame
    // whose length changes with the version.
    EXPECT_EQ(profil->TheSV->LOCID, 9);
  }
  // The builder's default has no location object, and the field then reads as a null pointer.
  const auto none = Read<TVLO_Profil>(Built([&](auto& w) { Profil(w, 15, TTestProfil{}); }), 15);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->TheSV, nullptr);
}

// Every element code names its own class (no wrapper mistaken for another).
TEST_F(LegacyElementsTest, EachCodeReadsItsClass) {
  const std::uint8_t minor = 15;
  // An empty group is enough for a wrapper, as the wrappers share the group's layout and differ
  // only in the code.
  const auto wrapper = [&](std::uint16_t code) { return Built([&](auto& w) { Group(w, minor, {}, code); }); };
  const auto column = [&](std::uint16_t code) { return Built([&](auto& w) { ColumnElement(w, minor, code); }); };
  // The class is held as std::type_index because std::type_info cannot be copied into a table row.
  struct TCase {
    std::uint16_t Code;
    std::string Bytes;
    std::type_index Class;
  };
  const std::vector<TCase> cases = {
      {3010, Built([&](auto& w) { ElementBasis(w.Code(3010), minor, {}); }), typeid(TVLO_EBasis)},
      {3011, Built([&](auto& w) { BaseRectangle(w.Code(3011), minor, {}); }), typeid(TVLO_EBaseRectangle)},
      {3012, Built([&](auto& w) { Rectangle(w, minor); }), typeid(TVLO_ERectangle)},
      {3013, Built([&](auto& w) { Ellipse(w, minor); }), typeid(TVLO_EEllipse)},
      {3014, Built([&](auto& w) { Circle(w, minor); }), typeid(TVLO_ECircle)},
      {3015, Built([&](auto& w) { Line(w, minor); }), typeid(TVLO_ELine)},
      {3016, Built([&](auto& w) { PolyPoint(w, minor, {}); }), typeid(TVLO_EPolyPoint)},
      {3017, Built([&](auto& w) { Polyline(w, minor); }), typeid(TVLO_EPolyline)},
      {3018, Built([&](auto& w) { Text(w, minor); }), typeid(TVLO_EText)},
      {3019, Built([&](auto& w) { Picture(w, minor); }), typeid(TVLO_EPicture)},
      {3020, Built([&](auto& w) { Symbol(w, minor); }), typeid(TVLO_ESymbol)},
      {3030, Built([&](auto& w) { w.Code(3030).Int32(0); }), typeid(TVLO_GroupElements)},
      {3031, wrapper(3031), typeid(TVLO_EGroup)},
      {3032, wrapper(3032), typeid(TVLO_Rectangle)},
      {3033, wrapper(3033), typeid(TVLO_Ellipse)},
      {3034, wrapper(3034), typeid(TVLO_Circle)},
      {3035, wrapper(3035), typeid(TVLO_Line)},
      {3036, wrapper(3036), typeid(TVLO_PolyLine)},
      {3037, wrapper(3037), typeid(TVLO_Text)},
      {3038, wrapper(3038), typeid(TVLO_Picture)},
      {3039, wrapper(3039), typeid(TVLO_Symbol)},
      {3050, column(3050), typeid(TVLO_PGElement)},
      {3051, column(3051), typeid(TVLO_EDinCol)},
      {3052, wrapper(3052), typeid(TVLO_DinCol)},
      {3053, Built([&](auto& w) { Profil(w, minor, {}); }), typeid(TVLO_Profil)},
      {3054, column(3054), typeid(TVLO_EAusbau)},
      {3055, wrapper(3055), typeid(TVLO_Ausbau)},
      {3056, column(3056), typeid(TVLO_EProben)},
      {3057, wrapper(3057), typeid(TVLO_Proben)},
      {3058, Built([&](auto& w) { Text(w, minor, {}, "A-A'", 3058); }), typeid(TVLO_ESCText)},
      {3059, wrapper(3059), typeid(TVLO_SCText)},
      {3060, column(3060), typeid(TVLO_EMSkala)},
      {3061, wrapper(3061), typeid(TVLO_MSkala)},
      {3062, column(3062), typeid(TVLO_EGrundW)},
      {3063, wrapper(3063), typeid(TVLO_Grundw)},
      {3064, column(3064), typeid(TVLO_ESondi)},
      {3065, wrapper(3065), typeid(TVLO_Sondi)},
      {3066, column(3066), typeid(TVLO_ESonder)},
      {3067, wrapper(3067), typeid(TVLO_Sonder)},
      {3068, Built([&](auto& w) { VarPict(w, minor); }), typeid(TVLO_EVarPict)},
      {3069, wrapper(3069), typeid(TVLO_VarPict)},
      {3070, Built([&](auto& w) { GGLChart(w, minor); }), typeid(TVLO_EGGL)},
      {3071, wrapper(3071), typeid(TVLO_GGL)},
      {3073, column(3073), typeid(TVLO_ELTable)},
      {3074, wrapper(3074), typeid(TVLO_LTable)},
  };
  // Guards against a lost row: 11 codes from 3010, 10 from 3030, 22 from 3050 to 3071, then 3073
  // and 3074 give 45. A new element code needs its row here and a new total.
  EXPECT_EQ(cases.size(), 45u);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    // Read as TSObject so that the code alone decides on the class.
    const std::unique_ptr<TSObject> object = Read<TSObject>(c.Bytes, minor);
    ASSERT_NE(object, nullptr);
    // Compares the exact class. A dynamic_cast would also accept a derived class and so could miss
    // a code registered for a more special one.
    EXPECT_EQ(std::type_index(typeid(*object)), c.Class);
  }
}

// A log-column element reads its column fields, then its record by the graphic's version; the
// element after it reads from the right place at each version the records tell apart.
TEST_F(LegacyElementsTest, LogColumnElementsReadTheirRecordAtEachVersion) {
  // Eight minors with eight column codes give 64 reads, and the trace names the pair that failed.
  for (const std::uint8_t minor : {7, 8, 9, 10, 11, 13, 14, 15}) {
    for (const std::uint16_t code : {3051, 3054, 3056, 3060, 3062, 3064, 3066, 3073}) {
      SCOPED_TRACE(testing::Message() << "minor " << int(minor) << " code " << code);
      const auto group = Read<TVLO_EGroup>(Built([&](auto& w) {
        // The rectangle behind the column is the probe: a record read one byte too long or too
        // short shifts its fields, even where the column's own values look right.
        Group(w, minor, {Built([&](auto& m) { ColumnElement(m, minor, code); }), Built([&](auto& m) { Rectangle(m, minor); })});
      }), minor);
      ASSERT_NE(group, nullptr);
      ASSERT_EQ(group->TheObjects->Count(), 2);
      // The common base of the column elements is enough here, as only the fields in front of the
      // record are compared.
      const auto* column = dynamic_cast<const TVLO_PGElement*>(group->TheObjects->At(0));
      ASSERT_NE(column, nullptr);
      EXPECT_EQ(column->InnRect, (TRect32{1, 2, 99, 298}));
      const auto* rectangle = dynamic_cast<const TVLO_ERectangle*>(group->TheObjects->At(1));
      ASSERT_NE(rectangle, nullptr);
      // The builder was called without values and so wrote its default element, which is what the
      // comparison expects.
      ExpectBasis(*rectangle, TTestElement{});
    }
  }
}

// A field that declares its class refuses an object of another as a damaged stream, and a
// stream cut anywhere fails as one.
TEST_F(LegacyElementsTest, DamagedElementsFailAsBadBlocks) {
  const std::uint8_t minor = 15;
  // A valid object of a known class, so where it stands in for another one the failure comes from
  // its class and not from an unreadable code.
  const std::string rectangle = Built([&](auto& w) { Rectangle(w, minor); });
  const std::string wrongClass[] = {
      // the location object of a log frame
      Built([&](auto& w) { Profil(w, minor, FrameAround(rectangle)); }),
      // a group's members not a collection
      Built([&](auto& w) { BaseRectangle(w.Code(3031), minor, {}).Boolean(false).Int32(0).Int32(0).Bytes(rectangle); }),
      // a line's attribute set
      Built([&](auto& w) { BaseRectangle(w.Code(3015), minor, {}); WriteBaseLine(w, {}).Bytes(rectangle); }),
      // a chart element's chart
      Built([&](auto& w) { GGLChart(w, minor, {}, rectangle); }),
  };
  // The expected text is taken from the message table and not written out, so it follows the
  // language that the fixture has set.
  for (const std::string& bytes : wrongClass)
    EXPECT_NE(BadBlockLines(bytes, minor).find(GetResourceText(kMsgBadBlock)), std::string::npos);

  // Up to minor 9 is what a reader without a graphic header reads.
  ExpectEveryCutFails(Built([&](auto& w) {
    // Puts a nested location object, a list of points and a plain line into one group, so the cuts
    // fall inside objects, inside collections and between members.
    Group(w, 9,
          {Built([&](auto& m) { Profil(m, 9, FrameAround(SmallLocationObject())); }),
           Built([&](auto& m) { Polyline(m, 9); }), Built([&](auto& m) { Line(m, 9); })});
  }));
}

}  // namespace
}  // namespace varnik
