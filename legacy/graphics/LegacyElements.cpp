// The stored layouts of the legacy graphic elements. Every class reads its parent's fields first.
#include "legacy/graphics/LegacyElements.h"

#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// Loads the legacy elements by reading their fields in stored order, a derived Load running its
// parent's first, so a read starts where the previous one ended. The stored graphic minor decides
// how wide coordinates are and which optional fields exist; this test and ReadAttrDS hold two of
// those decisions. Minor 9 gives 16-bit values, minor 10 gives 32-bit ones. Swapping two reads or
// gating a field wrongly shifts everything that follows it in the stream.
bool WideFields(const TSReader& reader) { return LegacyGraphicMinor(reader) > 9; }

std::unique_ptr<TSVO_Liste> ReadAttrDS(TSReader& reader) {
  // Up to minor 13 the stream has no such field, so nothing is consumed and the caller gets null;
  // reading here would eat the start of the next object.
  if (LegacyGraphicMinor(reader) <= 13) return nullptr;
  return GetLegacyObject<TSVO_Liste>(reader);
}

}  // namespace

std::int32_t ReadLegacyGraphicInt(TSReader& reader) {
  return WideFields(reader) ? reader.ReadInt32() : reader.IntB16To32Read();
}

TRect32 ReadLegacyGraphicRect(TSReader& reader) {
  return WideFields(reader) ? reader.Rect32Read() : reader.Rect16Read();
}

void TVLO_EBasis::Load(TSReader& reader) {
  Ident = reader.ReadByte();
  XPos = ReadLegacyGraphicInt(reader);
  YPos = ReadLegacyGraphicInt(reader);
  RXPos = reader.ReadReal();
  RYPos = reader.ReadReal();
  ObjAngle = reader.ReadInt16();
  GroupRect = ReadLegacyGraphicRect(reader);
  Selecte = reader.ReadBoolean();
  Style = reader.ReadWord16();
  Layer = reader.ReadByte();
  // Four stored bytes that no field keeps. Without the skip the derived class would start reading
  // four bytes too early.
  reader.Skip(4);  // BaseDummy
}

void TVLO_EBaseRectangle::Load(TSReader& reader) {
  TVLO_EBasis::Load(reader);
  XWide = ReadLegacyGraphicInt(reader);
  YWide = ReadLegacyGraphicInt(reader);
  RXWide = reader.ReadReal();
  RYWide = reader.ReadReal();
  // Read directly, not through ReadLegacyGraphicInt: from minor 10 on XWide takes four bytes while
  // these stay at two. The ellipse base differs here, its minimum sizes widen with the rest.
  MinXWide = reader.ReadInt16();
  MinYWide = reader.ReadInt16();
}

void TVLO_EBaseEllipse::Load(TSReader& reader) {
  TVLO_EBasis::Load(reader);
  XWide = ReadLegacyGraphicInt(reader);
  YWide = ReadLegacyGraphicInt(reader);
  RXWide = reader.ReadReal();
  RYWide = reader.ReadReal();
  MinXWide = ReadLegacyGraphicInt(reader);
  MinYWide = ReadLegacyGraphicInt(reader);
}

void TVLO_ECircle::Load(TSReader& reader) {
  TVLO_EBasis::Load(reader);
  Radius = ReadLegacyGraphicInt(reader);
  RRadius = reader.ReadReal();
  MinRadius = ReadLegacyGraphicInt(reader);
  DrawParam.Read(reader);
}

void TVLO_EEllipse::Load(TSReader& reader) {
  TVLO_EBaseEllipse::Load(reader);
  DrawParam.Read(reader);
}

void TVLO_ESymbol::Load(TSReader& reader) {
  TVLO_EBaseEllipse::Load(reader);
  DrawParam.Read(reader);
}

void TVLO_ERectangle::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  DrawParam.Read(reader);
}

void TVLO_ELine::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  DrawParam.Read(reader);
  AttrDS = ReadAttrDS(reader);
}

void TVLO_EPolyPoint::Load(TSReader& reader) {
  // No parent Load runs first: a vertex carries these four values without the TVLO_EBasis header.
  X = ReadLegacyGraphicInt(reader);
  Y = ReadLegacyGraphicInt(reader);
  RX = reader.ReadReal();
  RY = reader.ReadReal();
}

void TVLO_EPolyline::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  DrawParam.Read(reader);
  PP = GetLegacyCollection(reader);
  AttrDS = ReadAttrDS(reader);
}

void TVLO_EText::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  TextParam.Read(reader);
}

void TVLO_EPicture::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  PictParam.Read(reader);
}

void TVLO_EVarPict::Load(TSReader& reader) {
  TVLO_EPicture::Load(reader);
  VarPictParam.Read(reader);
}

void TGRFChartParam::Read(TSReader& reader) {
  GRFChart = GetLegacyObjectInGraphic<TCTO_GDChart>(reader);
  // Passes over four bytes that no field keeps. The type set next is a constant, whatever the
  // object read returned.
  reader.Skip(4);
  GRFChartType = grf_GGLChart;
}

void TVLO_EGGL::Load(TSReader& reader) {
  TVLO_EPicture::Load(reader);
  GRFChartParam.Read(reader);
}

void TVLO_EGroup::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  WantSel = reader.ReadBoolean();
  OriMinXWide = ReadLegacyGraphicInt(reader);
  OriMinYWide = ReadLegacyGraphicInt(reader);
  TheObjects = GetLegacyCollection(reader);
}

void TGLPG_ProfilDP::Read(TSReader& reader) {
  // Gates two separate fields below. At minor 12 the reads go from ActLocID straight to ScaleP and
  // end after ExtScaleP.
  const std::uint8_t minor = LegacyGraphicMinor(reader);
  JoinTyp = reader.ReadByte();
  // Created here and loaded directly because no type code precedes it in the stream, so ThePrjID
  // is set after a read.
  ThePrjID = std::make_unique<TPJO_PrjID>();
  ThePrjID->Load(reader);
  ActLocID = reader.ReadInt16();
  if (minor > 12) ActINVID = reader.ReadString16();
  ScaleP.Read(reader);
  ExtScaleP.Read(reader);
  if (minor > 12) FrameDefs = GetLegacyObjectInGraphic<TSObject>(reader);
}

void TVLO_Profil::Load(TSReader& reader) {
  TVLO_EGroup::Load(reader);
  PGParams.Read(reader);
  // Read whatever JoinTyp says, to keep the stream in step; ConvertFrameParams later uses the
  // object for JoinTyp 1 alone.
  TheSV = GetLegacyObjectInGraphic<TSVO_LOCOBJ>(reader);
}

void TVLO_PGElement::Load(TSReader& reader) {
  TVLO_EBaseRectangle::Load(reader);
  FirstPSet = reader.ReadBoolean();
  InnRect = ReadLegacyGraphicRect(reader);
  GOKBeg = ReadLegacyGraphicInt(reader);
}

void TVLO_EDinCol::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_EAusbau::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_EProben::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_EGrundW::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_EMSkala::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_ESondi::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_ESonder::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

void TVLO_ELTable::Load(TSReader& reader) {
  TVLO_PGElement::Load(reader);
  PGParams.Read(reader);
}

}  // namespace varnik
