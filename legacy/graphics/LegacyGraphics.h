// The legacy graphic (TGL_Coll) with its layers, units and projection system, and the legacy
// layout list with its groups, reports and images: read only; the graphic conversions turn them
// into current graphics and layout lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "drawings/layouts/LayoutLists.h"
#include "legacy/definitions/LegacyObjectTypes.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TVLO_Schnitt;
class TVLO_Plan;

inline constexpr std::string_view kLegacyLayoutListIdentifier = "Varnik20-LAYLST";

// The key of a collection sorted by a real: a signed integer in the order of the reals, so the
// number-keyed collections of the older format hold them (-0 counts as 0).
std::int64_t LegacyRealSortKey(double value);

// A collection keyed by a real in descending order; the key is the item's (KeyValue).
template <typename TItem>
class TLegacyDescendingRealColl : public TSortedColl {
 public:
  int Compare(const std::int64_t& key1, const std::int64_t& key2) const override {
    return TSortedColl::Compare(key2, key1);
  }
  std::int64_t KeyOf(const TSObject& item) const override {
    const auto* typed = dynamic_cast<const TItem*>(&item);
    return typed ? LegacyRealSortKey(typed->KeyValue()) : 0;
  }
};

class TInt16Obj : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::int16_t Wert = 0;
};

class TVLO_Layer : public TSObject {
 public:
  void Load(TSReader& reader) override;
  bool IsVisible() const { return (Options & 1) != 0; }
  std::uint8_t Number = 0;
  std::string Name;
  std::int32_t Options = 0;  // bit 0: visible
  std::uint16_t ObjCount = 0;
};

// Layers by name, compared ordinally with case ("A" before "b" before "c").
class TVLO_Layers : public TSortedByStringColl {
 public:
  std::string KeyOf(const TSObject& item) const override;
};

class TVLO_Unit : public TSObject {
 public:
  void Load(TSReader& reader) override;
  double KeyValue() const { return Faktor; }
  double Faktor = 0;
  std::string ProjectionUnitName;
};

// Units by factor, the largest first.
class TVLO_Units : public TLegacyDescendingRealColl<TVLO_Unit> {};

struct TVLO_PrjParams {
  void Read(TSReader& reader);
  std::int32_t PapX = 0;
  std::int32_t PapY = 0;
  double WldX = 0;
  double WldY = 0;
  double WldXS = 0;
  double WldYS = 0;
  std::uint8_t ToRight = 0;
  std::uint8_t ToDown = 0;
  std::uint8_t IsOn = 0;
};

struct TVLO_PageParams {
  void Read(TSReader& reader);
  std::uint8_t PageFormat = 0;
  std::uint8_t PageOrient = 0;
  std::int32_t PageFX = 0;
  std::int32_t PageFY = 0;
};

class TVLO_PrjSystem : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVLO_PrjParams PrjParams;
  TVLO_PageParams PageParams;
  double DefFaktor = 0;
  std::string DefUnit;
  std::unique_ptr<TVLO_Units> PosUnits;
  std::unique_ptr<TVLO_Units> SizeUnits;
};

// A whole graphic or layout: its items are the top-level element wrappers. Its header sets the
// reader's V and H; a graphic read as a picture body is marked inserted (IsInserted).
class TGL_Coll : public TColl, public ILegacyInsertedGraphic {
 public:
  TGL_Coll();
  ~TGL_Coll() override;
  void Load(TSReader& reader) override;
  void MarkInserted() override { IsInserted = true; }

  std::uint8_t Precision = 0;
  std::int16_t LListID = 0;  // the layout list's ID
  std::uint8_t LayoutType = 0;
  std::string LongName;  // description
  std::uint8_t ActLayer = 0;
  std::unique_ptr<TVLO_Layers> GraphLayer;
  std::unique_ptr<TVLO_PrjSystem> PrjSystem;
  std::unique_ptr<TVLO_Schnitt> SchnittParams;  // never null after a load
  std::unique_ptr<TVLO_Plan> PlanParams;        // never null after a load
  std::unique_ptr<TLTO_LTP> AttributeDef;       // null below 0.14
  bool IsInserted = false;                      // not stored
};

class TGL_LayoutGroup : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string GroupName;
  std::unique_ptr<TColl> LayoutIDs;  // of TInt16Obj
};

class TGL_LayoutReport : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string ReportName;
  std::unique_ptr<TColl> LayoutIDs;  // of TInt16Obj
};

class TGL_LayoutImage : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string ImageName;
  TGLBT_PictParam Image;
};

// A ".VLL" layout list: its layouts, and from 0.13 on its groups, reports and images.
class TGL_LayoutList : public TSObject, public ILegacyLayoutList {
 public:
  void Load(TSReader& reader) override;
  // CodeWord1 and CodeWord2 carry nothing over.
  void ConvertLegacyLayoutList(TGClass_LayoutList& AList) const override;
  std::uint8_t CodeWord1 = 0;
  std::unique_ptr<TColl> LayoutList;  // of TGL_Coll
  std::uint8_t CodeWord2 = 0;
  std::unique_ptr<TColl> LayoutGroups;   // of TGL_LayoutGroup, never null after a load
  std::unique_ptr<TColl> LayoutReports;  // of TGL_LayoutReport, never null after a load
  std::unique_ptr<TColl> LayoutImages;   // of TGL_LayoutImage, never null after a load
};

}  // namespace varnik
