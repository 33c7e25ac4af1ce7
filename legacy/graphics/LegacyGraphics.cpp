// The stored layouts of the legacy graphic, its layers, units and projection system, and of the
// legacy layout list.
#include "legacy/graphics/LegacyGraphics.h"

#include <bit>
#include <limits>

#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

std::int64_t LegacyRealSortKey(double value) {
  if (value == 0) value = 0;  // -0 and 0 are one key
  const auto bits = std::bit_cast<std::int64_t>(value);
  // Negative reals grow in their bits as they fall: flipping all but the sign restores the order.
  return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
}

void TInt16Obj::Load(TSReader& reader) { Wert = reader.ReadInt16(); }

void TVLO_Layer::Load(TSReader& reader) {
  Number = reader.ReadByte();
  Name = reader.ReadString();
  Options = reader.ReadInt32();
  ObjCount = reader.ReadWord16();
}

std::string TVLO_Layers::KeyOf(const TSObject& item) const {
  const auto* layer = dynamic_cast<const TVLO_Layer*>(&item);
  return layer ? layer->Name : std::string();
}

void TVLO_Unit::Load(TSReader& reader) {
  Faktor = reader.ReadReal();
  ProjectionUnitName = reader.ReadString();
}

void TVLO_PrjParams::Read(TSReader& reader) {
  PapX = ReadLegacyGraphicInt(reader);
  PapY = ReadLegacyGraphicInt(reader);
  WldX = reader.ReadDouble();
  WldY = reader.ReadDouble();
  WldXS = reader.ReadDouble();
  WldYS = reader.ReadDouble();
  ToRight = reader.ReadByte();
  ToDown = reader.ReadByte();
  IsOn = reader.ReadByte();
}

void TVLO_PageParams::Read(TSReader& reader) {
  PageFormat = reader.ReadByte();
  PageOrient = reader.ReadByte();
  PageFX = ReadLegacyGraphicInt(reader);
  PageFY = ReadLegacyGraphicInt(reader);
}

void TVLO_PrjSystem::Load(TSReader& reader) {
  PrjParams.Read(reader);
  PageParams.Read(reader);
  DefFaktor = reader.ReadReal();
  DefUnit = reader.ReadString();
  PosUnits = GetLegacyObject<TVLO_Units>(reader);
  SizeUnits = GetLegacyObject<TVLO_Units>(reader);
}

TGL_Coll::TGL_Coll() = default;
TGL_Coll::~TGL_Coll() = default;

void TGL_Coll::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyGraphicIdentifier);
  Precision = reader.ReadByte();
  LListID = reader.ReadInt16();
  LayoutType = reader.ReadByte();
  reader.Skip(17);
  FreeAll();
  const std::int32_t count = ReadItemCount(reader);
  for (std::int32_t i = 0; i < count; ++i) Insert(GetItem(reader));
  LongName = reader.ReadString();
  ActLayer = reader.ReadByte();
  GraphLayer = GetLegacyObject<TVLO_Layers>(reader);
  PrjSystem = GetLegacyObject<TVLO_PrjSystem>(reader);
  const std::uint8_t minor = LegacyGraphicMinor(reader);
  SchnittParams = minor > 1 ? GetLegacyObject<TVLO_Schnitt>(reader) : nullptr;
  if (SchnittParams == nullptr) SchnittParams = std::make_unique<TVLO_Schnitt>();
  PlanParams = minor > 3 ? GetLegacyObject<TVLO_Plan>(reader) : nullptr;
  if (PlanParams == nullptr) PlanParams = std::make_unique<TVLO_Plan>();
  if (minor > 13) {
    // The definition's own header would leave its version in V and H; the graphic keeps its own.
    TLegacyGraphicVersionScope graphicVersion(reader);
    AttributeDef = GetLegacyObject<TLTO_LTP>(reader);
  }
}

void TGL_LayoutGroup::Load(TSReader& reader) {
  GroupName = reader.ReadString();
  LayoutIDs = GetLegacyCollection(reader);
}

void TGL_LayoutReport::Load(TSReader& reader) {
  ReportName = reader.ReadString();
  LayoutIDs = GetLegacyCollection(reader);
}

void TGL_LayoutImage::Load(TSReader& reader) {
  ImageName = reader.ReadString();
  Image.Read(reader);
}

void TGL_LayoutList::Load(TSReader& reader) {
  const std::uint8_t listMajor = reader.ReadEmbeddedHeader(kLegacyLayoutListIdentifier);
  // The layouts' own headers follow; the list's version is taken before them.
  const std::uint8_t listMinor = reader.LoadedMinor(kLegacyLayoutListIdentifier);
  CodeWord1 = reader.ReadByte();
  LayoutList = GetLegacyCollection(reader);
  CodeWord2 = reader.ReadByte();
  if (listMinor > 12) {
    // The images' pictures were written by the list, not by the last layout read before them.
    TLegacyGraphicVersionScope listVersion(reader, listMajor, listMinor);
    LayoutGroups = GetLegacyCollection(reader);
    LayoutReports = GetLegacyCollection(reader);
    LayoutImages = GetLegacyCollection(reader);
  }
  if (LayoutGroups == nullptr) LayoutGroups = std::make_unique<TColl>();
  if (LayoutReports == nullptr) LayoutReports = std::make_unique<TColl>();
  if (LayoutImages == nullptr) LayoutImages = std::make_unique<TColl>();
}

}  // namespace varnik
