// Stream builders for the legacy graphic, its layers, units and projection system, its master
// section and site plan with their scenes, and the layout list, each in its stored layout for a
// graphic version (ints 16-bit up to minor 9, the section's tail only for major 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/tests/support/LegacyDrawRecordStreams.h"
#include "legacy/tests/support/LegacyElementStreams.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik::legacytest {

inline constexpr std::uint16_t kInt16ObjCode = 71;
inline constexpr std::uint16_t kGraphicCode = 3000;
inline constexpr std::uint16_t kLayerCode = 3001;
inline constexpr std::uint16_t kLayersCode = 3002;
inline constexpr std::uint16_t kPrjSystemCode = 3003;
inline constexpr std::uint16_t kUnitCode = 3004;
inline constexpr std::uint16_t kUnitsCode = 3005;
inline constexpr std::uint16_t kLayoutListCode = 3006;
inline constexpr std::uint16_t kLayoutGroupCode = 3007;
inline constexpr std::uint16_t kLayoutReportCode = 3008;
inline constexpr std::uint16_t kLayoutImageCode = 3009;
inline constexpr std::uint16_t kSectionSceneCode = 3100;
inline constexpr std::uint16_t kSectionScenesCode = 3101;
inline constexpr std::uint16_t kSectionObjectCode = 3102;
inline constexpr std::uint16_t kSectionObjectsCode = 3103;
inline constexpr std::uint16_t kSectionLinePointCode = 3104;
inline constexpr std::uint16_t kSectionCode = 3105;
inline constexpr std::uint16_t kPlanObjectCode = 3106;
inline constexpr std::uint16_t kPlanObjectsCode = 3107;
inline constexpr std::uint16_t kPlanSceneCode = 3108;
inline constexpr std::uint16_t kPlanScenesCode = 3109;
inline constexpr std::uint16_t kPlanCode = 3110;

// A plain collection (code 50) of whole objects.
inline std::string CollectionOf(const std::vector<std::string>& items) {
  TLegacyStreamWriter w;
  w.Code(kLegacyCollectionCode).Int32(static_cast<std::int32_t>(items.size()));
  for (const std::string& item : items) w.Bytes(item);
  return w.Take();
}

// A sorted collection of the code: the items, then FDuplicates.
inline std::string SortedCollectionOf(std::uint16_t code, const std::vector<std::string>& items,
                                      bool duplicates = false) {
  TLegacyStreamWriter w;
  w.Code(code).Int32(static_cast<std::int32_t>(items.size()));
  for (const std::string& item : items) w.Bytes(item);
  return w.Boolean(duplicates).Take();
}

// ---- layers, units, projection system ----

inline std::string LayerObject(std::uint8_t number, std::string_view name, std::int32_t options = 1,
                               std::uint16_t objCount = 0) {
  TLegacyStreamWriter w;
  return w.Code(kLayerCode).Byte(number).String(name).Int32(options).Word16(objCount).Take();
}

inline std::string UnitObject(double faktor, std::string_view name) {
  TLegacyStreamWriter w;
  return w.Code(kUnitCode).Real6(faktor).String(name).Take();
}

struct TTestPrjSystem {
  std::int32_t PapX = 100;
  std::int32_t PapY = -200;
  double WldX = 3500000.5;
  double WldY = 5800000.25;
  double WldXS = 0.001;
  double WldYS = 0.002;
  std::uint8_t ToRight = 1;
  std::uint8_t ToDown = 0;
  std::uint8_t IsOn = 1;
  std::uint8_t PageFormat = 4;
  std::uint8_t PageOrient = 1;
  std::int32_t PageFX = 2100;
  std::int32_t PageFY = 2970;
  double DefFaktor = 0.5;
  std::string DefUnit = "m";
  std::string PosUnits;   // a whole object; empty: none
  std::string SizeUnits;  // a whole object; empty: none
};

inline std::string PrjSystemObject(std::uint8_t minor, const TTestPrjSystem& p = {}) {
  TLegacyStreamWriter w;
  w.Code(kPrjSystemCode);
  GraphicInt(w, minor, p.PapX);
  GraphicInt(w, minor, p.PapY).Double(p.WldX).Double(p.WldY).Double(p.WldXS).Double(p.WldYS);
  w.Byte(p.ToRight).Byte(p.ToDown).Byte(p.IsOn).Byte(p.PageFormat).Byte(p.PageOrient);
  GraphicInt(w, minor, p.PageFX);
  GraphicInt(w, minor, p.PageFY).Real6(p.DefFaktor).String(p.DefUnit);
  w.Bytes(p.PosUnits.empty() ? Built([](TLegacyStreamWriter& n) { n.Null(); }) : p.PosUnits);
  w.Bytes(p.SizeUnits.empty() ? Built([](TLegacyStreamWriter& n) { n.Null(); }) : p.SizeUnits);
  return w.Take();
}

// ---- sections and site plans ----

inline std::string SectionObjectObject(double xCoord, std::string_view shortName, std::int16_t locID = 1) {
  TLegacyStreamWriter w;
  w.Code(kSectionObjectCode).ShortString(6, "P1").Int16(locID).Double(xCoord).Double(2).Double(3).Double(4);
  w.Real6(5).Real6(6).Int16(1).String(shortName).String("Long " + std::string(shortName)).Real6(0).Real6(12.5);
  w.Byte(2);
  for (int i = 0; i < 50; ++i) w.Byte(static_cast<std::uint8_t>(i % 2));
  return w.Take();
}

inline std::string SectionLinePointObject(double rx, double ry, std::int16_t locID = 1) {
  TLegacyStreamWriter w;
  return w.Code(kSectionLinePointCode).Double(rx).Double(ry).ShortString(6, "P1").Int16(locID).Take();
}

// The column records a scene stores, in their default values: layer, well, data-sequence,
// samples, ground-water columns and the depth scale.
inline TLegacyStreamWriter& ColumnRecords(TLegacyStreamWriter& w, std::uint8_t minor) {
  WriteLayerColumn(w, {}, minor);
  WriteWellColumn(w, {}, minor);
  WriteDataSeqColumn(w, {}, minor);
  WriteSamplesColumn(w, {});
  WriteGroundWaterColumn(w, {});
  return WriteDepthScale(w, {});
}

// A section scene's stored records in the graphic version the scene is read by; SonderP only
// when the scene file's minor is above 4.
inline std::string SectionSceneObject(std::uint8_t minor, std::uint8_t sceneMinor, std::string_view name,
                                      std::uint8_t scType = 3) {
  TLegacyStreamWriter w;
  w.Code(kSectionSceneCode).String(name).Byte(scType).Int16(40).Int16(-5).Int16(6);
  ColumnRecords(w, minor);
  TGLBT_TextParam text;
  text.TheText = "Scene text";
  WriteTextParam(w, text).Bytes(std::string(16, '\0'));
  if (sceneMinor > 4) {
    TGLPG_ESonderDP stored;
    stored.TXFont.lfFaceName = "Courier";
    stored.SpezCode = 3;
    WriteSpecialColumn(w, stored);
  }
  return w.Take();
}

// A section-scene list (3101) or a site-plan-scene list (3109) with its header and scenes.
inline std::string SceneListObject(std::uint16_t code, std::string_view identifier, std::uint8_t sceneMajor,
                                   std::uint8_t sceneMinor, const std::vector<std::string>& scenes) {
  TLegacyStreamWriter w;
  w.Code(code).Header(identifier, sceneMajor, sceneMinor);
  WriteScale(w, {});
  return w.Bytes(CollectionOf(scenes)).Take();
}

inline std::string SitePlanSceneObject(std::uint8_t minor, std::string_view name, std::uint8_t scType = 1) {
  TLegacyStreamWriter w;
  w.Code(kPlanSceneCode).String(name).Byte(scType).Int16(30).Int16(2).Int16(-3);
  WriteBaseLine(w, {}).Bytes(std::string("\1\0\1\0", 4));  // frame: line, borders
  WriteBaseLine(w, {}).Byte(1).Byte(1).Real6(100);           // grid: line, directions, step
  WriteFont(w, {}).Word32(0x00FF00).Byte(1).Byte(0).Byte(2);  // grid text: font, colour, sides, decimals
  WriteSymbolParam(w, {}).Byte(1).String("SYM").Byte(2).String("COL").Byte(0).String("").Int16(12).Byte(1);
  WriteBaseLine(w, {});
  TGLBT_TextParam text;
  text.TheText = "Plan text";
  WriteTextParam(w, text);
  ColumnRecords(w, minor);
  return w.Bytes(std::string(16, '\0')).Take();
}

// A section's tail fields by version; the tail exists only for major 0.
struct TTestSection {
  std::string BrgList;   // whole objects; empty: none
  std::string PrjList;
  std::string SchnittL;
  std::string Scenen;
  double Meridian = 9;
  double HorScale = 2.5;
  std::int32_t PosX = 300;
  std::int32_t PosY = -400;
  bool CutNN = true;
  double CutNNValue = 120.25;
  bool Sueden = true;
  std::string CalcNNVar = "NN+1";
};

inline TLegacyStreamWriter& ObjectOrNull(TLegacyStreamWriter& w, const std::string& object) {
  return object.empty() ? w.Null() : w.Bytes(object);
}

inline std::string SectionObject(std::uint8_t major, std::uint8_t minor, const TTestSection& s = {}) {
  TLegacyStreamWriter w;
  w.Code(kSectionCode);
  ObjectOrNull(w, s.BrgList);
  ObjectOrNull(w, s.PrjList);
  ObjectOrNull(w, s.SchnittL);
  ObjectOrNull(w, s.Scenen).Double(s.Meridian);
  WriteScale(w, {}).Real6(s.HorScale);
  GraphicInt(w, minor, s.PosX);
  GraphicInt(w, minor, s.PosY).Byte(1).Byte(2).Byte(3);
  if (major != 0) return w.Take();
  if (minor > 8) w.Boolean(s.CutNN).Real6(s.CutNNValue).Boolean(s.Sueden);
  if (minor > 10) w.String(s.CalcNNVar);
  return w.Take();
}

inline std::string PlanObjectObject(double xCoord, std::string_view shortName, std::int16_t locID = 1) {
  TLegacyStreamWriter w;
  w.Code(kPlanObjectCode).ShortString(6, "P1").Int16(locID).Double(xCoord).Double(2).Double(3).Double(4);
  return w.String(shortName).String("Long " + std::string(shortName)).Take();
}

struct TTestPlan {
  std::string BrgList;  // whole objects; empty: none
  std::string PrjList;
  std::string Scenen;
  double Meridian = 6;
  double StepWide = 50;
  double MapScale = 25000;
  std::int32_t PosX = 10;
  std::int32_t PosY = 20;
  bool Sueden = true;
};

inline std::string PlanObject(std::uint8_t major, std::uint8_t minor, const TTestPlan& p = {}) {
  TLegacyStreamWriter w;
  w.Code(kPlanCode);
  ObjectOrNull(w, p.BrgList);
  ObjectOrNull(w, p.PrjList);
  ObjectOrNull(w, p.Scenen).Double(p.Meridian);
  WriteScale(w, {}).Byte(1).Real6(p.StepWide).Real6(p.MapScale);
  GraphicInt(w, minor, p.PosX);
  GraphicInt(w, minor, p.PosY).Byte(1).Byte(0).Int16(8).Byte(1).Byte(0).Byte(1);
  if (major == 0 && minor > 8) w.Boolean(p.Sueden);
  return w.Take();
}

// ---- the graphic ----

// A graphic's fields; the objects are whole objects (empty: none stored). Sections and plans
// are stored from minor 2 and 4 on, the attribute definition from 14 on.
struct TTestGraphic {
  std::uint8_t Major = 0;
  std::uint8_t Minor = 18;
  std::string Identifier = "Varnik20-CADGRF";
  std::uint8_t Precision = 2;
  std::int16_t LListID = 7;
  std::uint8_t LayoutType = 1;
  std::vector<std::string> Elements;
  std::string LongName = "Graphic";
  std::uint8_t ActLayer = 0;
  std::string GraphLayer;
  std::string PrjSystem;
  std::string SchnittParams;
  std::string PlanParams;
  std::string AttributeDef;
};

inline std::string GraphicObject(const TTestGraphic& g) {
  TLegacyStreamWriter w;
  w.Code(kGraphicCode).Header(g.Identifier, g.Major, g.Minor).Byte(g.Precision).Int16(g.LListID).Byte(g.LayoutType);
  w.Bytes(std::string(17, '\x55')).Int32(static_cast<std::int32_t>(g.Elements.size()));
  for (const std::string& element : g.Elements) w.Bytes(element);
  w.String(g.LongName).Byte(g.ActLayer);
  ObjectOrNull(w, g.GraphLayer);
  ObjectOrNull(w, g.PrjSystem);
  if (g.Minor > 1) ObjectOrNull(w, g.SchnittParams);
  if (g.Minor > 3) ObjectOrNull(w, g.PlanParams);
  if (g.Minor > 13) ObjectOrNull(w, g.AttributeDef);
  return w.Take();
}

// A graphic of the version with layers, a projection system, an empty section and plan.
inline TTestGraphic SmallTestGraphic(std::uint8_t minor, std::vector<std::string> elements = {},
                                     std::string_view name = "Graphic") {
  TTestGraphic g;
  g.Minor = minor;
  g.Elements = std::move(elements);
  g.LongName = std::string(name);
  g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "Base")});
  g.PrjSystem = PrjSystemObject(minor);
  g.SchnittParams = SectionObject(0, minor);
  g.PlanParams = PlanObject(0, minor);
  return g;
}

inline std::string SmallGraphic(std::uint8_t minor, std::vector<std::string> elements = {},
                                std::string_view name = "Graphic") {
  return GraphicObject(SmallTestGraphic(minor, std::move(elements), name));
}

// ---- the layout list ----

inline std::string Int16Objects(const std::vector<std::int16_t>& values) {
  std::vector<std::string> items;
  for (std::int16_t value : values) items.push_back(Built([&](TLegacyStreamWriter& w) { w.Code(kInt16ObjCode).Int16(value); }));
  return CollectionOf(items);
}

inline std::string LayoutGroupObject(std::uint16_t code, std::string_view name, const std::vector<std::int16_t>& ids) {
  TLegacyStreamWriter w;
  return w.Code(code).String(name).Bytes(Int16Objects(ids)).Take();
}

inline std::string LayoutImageObject(std::string_view name) {
  TLegacyStreamWriter w;
  w.Code(kLayoutImageCode).String(name);
  return WritePicture(w, 5, NamePictureBody("LOGO.BMP")).Take();
}

// A ".VLL" layout list of the minor; groups, reports and images are stored from minor 13 on.
inline std::string LayoutListObject(std::uint8_t minor, const std::vector<std::string>& layouts,
                                    const std::vector<std::string>& groups = {},
                                    const std::vector<std::string>& reports = {},
                                    const std::vector<std::string>& images = {}) {
  TLegacyStreamWriter w;
  w.Code(kLayoutListCode).Header("Varnik20-LAYLST", 0, minor).Byte(0x5A).Bytes(CollectionOf(layouts)).Byte(0xA5);
  if (minor > 12) w.Bytes(CollectionOf(groups)).Bytes(CollectionOf(reports)).Bytes(CollectionOf(images));
  return w.Take();
}

}  // namespace varnik::legacytest
