// The stored layouts of the legacy master section and site plan and of their scenes.
#include "legacy/graphics/LegacyScenes.h"

#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// A scene list's header. From a scene file its version becomes V and H; inside a graphic the
// header would otherwise leave it there too, so the graphic's are put back at once.
void ReadSceneHeader(TSReader& reader, std::string_view identifier) {
  // The version is taken before ReadEmbeddedHeader, because afterwards the reader holds the scene
  // list's own numbers.
  const std::uint8_t graphicMajor = LegacyGraphicMajor(reader);
  const std::uint8_t graphicMinor = LegacyGraphicMinor(reader);
  reader.ReadEmbeddedHeader(identifier);
  // In a scene file the list's version has to stay, since the scenes read next choose their fields
  // by it.
  if (reader.LegacySceneVersion) return;
  reader.LoadVersionHi = graphicMajor;
  reader.LoadVersionLo = graphicMinor;
}

// N comes from the array's declared size, so that size is also the stored length: changing it in
// the header shifts every later read.
template <std::size_t N>
void ReadBytes(TSReader& reader, std::array<std::uint8_t, N>& bytes) {
  reader.ReadBuffer(bytes.data(), static_cast<std::int64_t>(N));
}

}  // namespace

// Values are read by position alone, in stored order. XCoord uses ReadDouble and VIXCoord uses
// ReadReal although both members are double, so the call, not the member type, tells the stored
// form.
void TVLO_PSBrg::Load(TSReader& reader) {
  PrjID = reader.ReadString6();
  LocID = reader.ReadInt16();
  XCoord = reader.ReadDouble();
  YCoord = reader.ReadDouble();
  XCoordKorr = reader.ReadDouble();
  YCoordKorr = reader.ReadDouble();
  VIXCoord = reader.ReadReal();
  VIYCoord = reader.ReadReal();
  Abschnitt = reader.ReadInt16();
  ShortName = reader.ReadString();
  LongName = reader.ReadString();
  ZBeg = reader.ReadReal();
  ZEnd = reader.ReadReal();
  PosArt = reader.ReadByte();
  // All fifty bytes are read, however many scenes the section has.
  ReadBytes(reader, ScUse);
}

void TVLO_SLinePoint::Load(TSReader& reader) {
  RX = reader.ReadDouble();
  RY = reader.ReadDouble();
  PrjID = reader.ReadString6();
  LocID = reader.ReadInt16();
}

// Both scene kinds begin with this head, so each Load calls it before anything else.
void TLegacyScene::ReadHead(TSReader& reader) {
  ScName = reader.ReadString();
  ScType = reader.ReadByte();
  UsrWide = reader.ReadInt16();
  OffX = reader.ReadInt16();
  OffY = reader.ReadInt16();
}

// A section scene calls this straight after the head, a site-plan scene only after its frame,
// symbol, line and text records.
void TLegacyScene::ReadColumnRecords(TSReader& reader) {
  DinColP.Read(reader);
  AusbauP.Read(reader);
  SondiP.Read(reader);
  ProbenP.Read(reader);
  GrundwP.Read(reader);
  MSkalaP.Read(reader);
}

void TVLO_SScene::Load(TSReader& reader) {
  ReadHead(reader);
  ReadColumnRecords(reader);
  VTextP.Read(reader);
  // These sixteen bytes have no member, but they must be passed over to reach SonderP or the next
  // scene.
  reader.Skip(16);
  // Minor version 5 reads SonderP; at 4 nothing is taken from the stream and the member keeps its
  // default.
  if (reader.LoadedMinor(kLegacySectionSceneIdentifier) > 4) SonderP.Read(reader);
}

void TLegacySceneList::Load(TSReader& reader) {
  // Declared first so that it spans the header, the scale and the whole collection.
  TLegacyGraphicVersionScope enclosingVersion(reader);
  // The header has to come before the scenes, as the version it settles decides whether
  // TVLO_SScene::Load expects SonderP.
  ReadSceneHeader(reader, FIdentifier);
  SaveScaleP.Read(reader);
  SceneList = GetLegacyCollection(reader);
}

void TVLO_Schnitt::Load(TSReader& reader) {
  BrgList = GetLegacyObject<TVLO_SchnittBrg>(reader);
  PrjList = GetLegacyCollection(reader);
  SchnittL = GetLegacyCollection(reader);
  Scenen = GetLegacyObject<TVLO_SScenen>(reader);
  Meridian = reader.ReadDouble();
  ScaleP.Read(reader);
  HorScale = reader.ReadReal();
  PosX = ReadLegacyGraphicInt(reader);
  PosY = ReadLegacyGraphicInt(reader);
  KonfPage = reader.ReadByte();
  KonfPrj = reader.ReadByte();
  KonfLay = reader.ReadByte();
  // The nested scenes had a header of their own; this test still sees the graphic's version
  // because ReadSceneHeader put it back. With any other major the record ends here and the
  // remaining members keep their defaults.
  if (LegacyGraphicMajor(reader) != 0) return;
  const std::uint8_t minor = LegacyGraphicMinor(reader);
  // Minor 8 reads none of these, 9 and 10 read the three values, and 11 also reads CalcNNVar.
  if (minor > 8) {
    CutNN = reader.ReadBoolean();
    CutNNValue = reader.ReadReal();
    Sueden = reader.ReadBoolean();
  }
  if (minor > 10) CalcNNVar = reader.ReadString();
}

void TVLO_LPBrg::Load(TSReader& reader) {
  PrjID = reader.ReadString6();
  LocID = reader.ReadInt16();
  XCoord = reader.ReadDouble();
  YCoord = reader.ReadDouble();
  XCoordKorr = reader.ReadDouble();
  YCoordKorr = reader.ReadDouble();
  ShortName = reader.ReadString();
  LongName = reader.ReadString();
}

void TGLP_LPRahmDef::Read(TSReader& reader) {
  RahmLineP.Read(reader);
  ReadBytes(reader, RahmDraw);
  GittLineP.Read(reader);
  ReadBytes(reader, GittDraw);
  GittStep = reader.ReadReal();
  TextFontP.Read(reader);
  // The colour is stored beside the font record, and ConvertLegacyFont likewise takes it as a
  // separate argument.
  TextFontC = reader.ReadWord32();
  ReadBytes(reader, TextDraw);
  TextKomma = reader.ReadByte();
}

void TGLP_LPSymDef::Read(TSReader& reader) {
  SymbolP.Read(reader);
  // Each type byte is stored directly before its field name, so the pairs must be read
  // interleaved.
  SymType = reader.ReadByte();
  SymFld = reader.ReadString();
  ColType = reader.ReadByte();
  ColFld = reader.ReadString();
  WidType = reader.ReadByte();
  WidFld = reader.ReadString();
  SWide = reader.ReadInt16();
  PenType = reader.ReadByte();
}

void TVLO_PScene::Load(TSReader& reader) {
  ReadHead(reader);
  LPRahmP.Read(reader);
  LPSymP.Read(reader);
  AnstrichP.Read(reader);
  VTextP.Read(reader);
  ReadColumnRecords(reader);
  // Skipped although nothing follows in this scene: the next one in the collection starts after
  // these bytes.
  reader.Skip(16);
}

void TVLO_Plan::Load(TSReader& reader) {
  BrgList = GetLegacyObject<TVLO_LPBrgL>(reader);
  PrjList = GetLegacyCollection(reader);
  Scenen = GetLegacyObject<TVLO_PScenen>(reader);
  Meridian = reader.ReadDouble();
  ScaleP.Read(reader);
  RoundEcken = reader.ReadByte();
  StepWide = reader.ReadReal();
  MapScale = reader.ReadReal();
  PosX = ReadLegacyGraphicInt(reader);
  PosY = ReadLegacyGraphicInt(reader);
  KonfPage = reader.ReadByte();
  KonfPrj = reader.ReadByte();
  DPBZAnWide = reader.ReadInt16();
  DPBZIgnLimit = reader.ReadByte();
  DPBZOver = reader.ReadByte();
  DPBZCenter = reader.ReadByte();
  // Version 0.9 reads the flag; 0.8, or any major other than 0, leaves it false without touching
  // the stream.
  if (LegacyGraphicMajor(reader) == 0 && LegacyGraphicMinor(reader) > 8) Sueden = reader.ReadBoolean();
}

}  // namespace varnik
