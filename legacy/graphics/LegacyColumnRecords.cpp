// The column and picture records of the legacy log-column elements, read inline by the graphic
// version; the repairs are exactly the older readers' ones.
#include "legacy/graphics/LegacyColumnRecords.h"

namespace varnik {

namespace {

// The first minors that stored each group of fields.
constexpr std::uint8_t kFirstMinorWithWellDistances = 8;
constexpr std::uint8_t kFirstMinorWithDataSeqExtras = 11;
constexpr std::uint8_t kFirstMinorWithReportExtras = 13;
constexpr std::uint8_t kFirstMinorWithSelections = 14;
constexpr std::uint8_t kFirstMinorWithQuerySign = 15;
// Before 0.9 the sign kind of a layer column had values the later ones do not know.
constexpr std::uint8_t kFirstMinorWithSignKinds = 9;
// Kinds 0 to 2 are kept; for the versions concerned, anything higher becomes 0.
constexpr std::uint8_t kLastOldSignKind = 2;

// Both sample defaults stand in for a stored 0, while the point width stands in for everything
// below 1.
constexpr std::int16_t kDefaultSampleWidth = 20;
constexpr std::uint8_t kDefaultSampleTextAlign = 3;
constexpr std::int16_t kDefaultPointWidth = 10;

// Just the minor number is compared. A rule tied to one major number has to test that as well, as
// TGLPG_EDinColDP::Read does for the sign kinds.
bool StoredSince(const TSReader& reader, std::uint8_t firstMinor) { return LegacyGraphicMinor(reader) >= firstMinor; }

// The stored selections, or new ones when the version has none; an empty collection gets one
// empty data selection, as the older readers gave it. A stored null is taken as empty.
std::unique_ptr<TIVO_Selections> ReadSelections(TSReader& reader) {
  std::unique_ptr<TIVO_Selections> selections;
  // For an older version nothing is taken from the stream here, so the fields behind the
  // selections are still read from the right position.
  if (StoredSince(reader, kFirstMinorWithSelections)) selections = GetLegacyObjectInGraphic<TIVO_Selections>(reader);
  if (selections == nullptr) selections = std::make_unique<TIVO_Selections>();
  // Callers can rely on a collection that is not null and holds at least one item.
  if (selections->Count() == 0) selections->Insert(std::make_unique<TIVO_DatSelection>());
  return selections;
}

}  // namespace

// The fields carry no names or tags in the stream, here and in the other readers below. Their
// order and widths are the format: moving, adding or leaving out one read shifts every value after
// it, including those of the next record.
void TGLPG_VarPictParam::Read(TSReader& reader) {
  TheVar = reader.ReadString();
  TrcNumb = reader.ReadByte();
  TXWhat = static_cast<TWB_WhatText>(reader.ReadByte());
  ImageSource = reader.ReadByte();
  ImageLayer = reader.ReadByte();
  PrintIcon = reader.ReadBoolean();
  reader.Skip(1);
}

TLegacyLogFont TGLPG_ESonderDP::DefaultFont() {
  TLegacyLogFont font;
  // Lighter than the usual weight of 400; the other font items keep the defaults of
  // TLegacyLogFont.
  font.lfWeight = 200;
  return font;
}

void TGLPG_ESonderDP::Read(TSReader& reader) {
  ActTabDesc = reader.ReadDescriptor();
  ActTabAuto = reader.ReadBoolean();
  SpezCode = reader.ReadInt16();
  DrawColor = reader.ReadWord32();
  DrawText = reader.ReadBoolean();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  // These bytes belong to the record although no field takes them. Without the skip, whatever
  // follows would be read 15 bytes too early.
  reader.Skip(15);
}

void TGLPG_EGrundwDP::Read(TSReader& reader) {
  ActTabDesc = reader.ReadDescriptor();
  ActTabAuto = reader.ReadBoolean();
  GWTrc = reader.ReadByte();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  GWTiefe = reader.ReadBoolean();
  GWNN = reader.ReadBoolean();
  GWText = reader.ReadBoolean();
  TXKomma = reader.ReadByte();
  GWAnstriche = reader.ReadBoolean();
  GWASColor = reader.ReadWord32();
  GWDRColor = reader.ReadWord32();
  GWCorrBreite = reader.ReadBoolean();
  TXFontOpaque = reader.ReadBoolean();
  GWText2 = reader.ReadBoolean();
  reader.Skip(13);
}

void TQuerySign::Read(TSReader& reader) {
  SignTab = reader.ReadDescriptor();
  SignNr1 = reader.ReadInt16();
  SignNr2 = reader.ReadInt16();
  // The pen colour is stored before the background colour; both are 32 bits wide, so a swap would
  // go unnoticed by the reader and show just as exchanged colours.
  PenCol = reader.ReadWord32();
  BackCol = reader.ReadWord32();
}

void TGLPG_EDinColDP::Read(TSReader& reader) {
  ActTabDesc = reader.ReadDescriptor();
  ActTabAuto = reader.ReadBoolean();
  ActQBEDesc = reader.ReadDescriptor();
  // This field is not in the stream. It is reset so that a record object that is read again does
  // not keep an earlier value.
  NullBased = false;
  ColDrawType = reader.ReadByte();
  TrcDrvBS = reader.ReadByte();
  TrcDrvBSArt = reader.ReadByte();
  // A kind of 4 read from version 0.8 becomes 0, which the conversion maps to the automatic kind.
  // The same 4 from 0.9 is kept, and so is a 2 from either.
  if (LegacyGraphicMajor(reader) == 0 && !StoredSince(reader, kFirstMinorWithSignKinds) &&
      TrcDrvBSArt > kLastOldSignKind)
    TrcDrvBSArt = 0;
  TrcDrvBSWide = reader.ReadInt16();
  BSColDraw = reader.ReadBoolean();
  TrcDrvTxArt = reader.ReadByte();
  TrcDrvTxAlign = reader.ReadByte();
  TXWhat = static_cast<TWB_WhatText>(reader.ReadByte());
  TXFormel = reader.ReadString();
  TXReducEqual = reader.ReadBoolean();
  TXTeufe = reader.ReadBoolean();
  TXTeufeNN = reader.ReadBoolean();
  TXGeologie = reader.ReadBoolean();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  TXFontOpaque = reader.ReadBoolean();
  LNRand.Read(reader);
  LNGrenze.Read(reader);
  LNAnstrich.Read(reader);
  TabUmrType = reader.ReadByte();
  TabUmrFill.Read(reader);
  KSDraw = reader.ReadBoolean();
  KSColor = reader.ReadWord32();
  BSDrawFilter = reader.ReadBoolean();
  SignLineWide = reader.ReadByte();
  WhatSignUse = reader.ReadByte();
  NoDrawCol = reader.ReadBoolean();
  DrawVertLine = reader.ReadBoolean();
  BSTransparent = reader.ReadBoolean();
  DepthRelSubs = reader.ReadBoolean();
  IgnDBBS = reader.ReadBoolean();
  // For older versions these fields keep what the record object held before the call, so such a
  // record should be read into a fresh object.
  if (StoredSince(reader, kFirstMinorWithQuerySign)) {
    SignSVQuery = reader.ReadBoolean();
    SVQueryType = reader.ReadByte();
    SVQueryField = reader.ReadString();
    SVQueryDef = reader.ReadString();
    SVQuerySign.Read(reader);
    SVQueryFile = reader.ReadString();
    SVQueryID = reader.ReadInt16();
  }
  reader.Skip(9);
}

void TGLPG_EProbenDP::Read(TSReader& reader) {
  PrbDrawType = reader.ReadByte();
  TrcDrvPB = reader.ReadByte();
  TrcDrvPBArt = reader.ReadByte();
  TrcDrvPBWide = reader.ReadInt16();
  // Just an exact 0 is replaced. The height after it has no such repair, because its 0 has a
  // meaning: ConvertLegacySamplesParams takes it as the height of the interval.
  if (TrcDrvPBWide == 0) TrcDrvPBWide = kDefaultSampleWidth;
  TrcDrvPBHigh = reader.ReadInt16();
  PBColDraw = reader.ReadBoolean();
  PBDrawInt = reader.ReadBoolean();
  PBArten = reader.ReadString();
  TrcDrvTxArt = reader.ReadByte();
  TrcDrvTxAlign = reader.ReadByte();
  if (TrcDrvTxAlign == 0) TrcDrvTxAlign = kDefaultSampleTextAlign;
  TXText = reader.ReadByte();
  TXFormel = reader.ReadString();
  TXTeufeNN = reader.ReadBoolean();
  TXAnstrich = reader.ReadBoolean();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  LNGrenze.Read(reader);
  LNAnstrich.Read(reader);
  LNRand.Read(reader);
  PBCorrBreite = reader.ReadBoolean();
  PBIgnoreLapp = reader.ReadBoolean();
  PBArtenAsExcl = reader.ReadBoolean();
  reader.Skip(13);
}

// These options are the items of the collection that TGLPG_EAusbauDP::Read fetches into
// TXTransOpt; ConvertWellTableTexts matches them to text columns by TabType.
void TWBO_DSTransOpt::Load(TSReader& reader) {
  TabType = reader.ReadByte();
  UseText = reader.ReadBoolean();
  TransKey = reader.ReadString();
  TxAlign = reader.ReadByte();
}

void TGLPG_EAusbauDP::Read(TSReader& reader) {
  ASBHorScale = reader.ReadWord16();
  ASBHorScaleKorr = reader.ReadByte();
  ASBHorAutoScale = reader.ReadBoolean();
  TrcDrvASB = reader.ReadByte();
  TrcDrvASArt = reader.ReadByte();
  ASBColDraw = reader.ReadBoolean();
  ASBDrawWand = reader.ReadBoolean();
  ASBWandColor = reader.ReadWord32();
  ASBLineWide = reader.ReadInt16();
  TrcDrvTxArt = reader.ReadByte();
  TXTeufe = reader.ReadBoolean();
  TXTeufeNN = reader.ReadBoolean();
  // The value is dropped, but the read has to stay, since it moves the stream on to the
  // collection. TXDummy is false whatever was stored.
  reader.ReadBoolean();
  TXDummy = false;
  // The collection may come back null, and ConvertWellTableTexts accepts that.
  TXTransOpt = GetLegacyObjectInGraphic<TColl>(reader);
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  ASBHorConst = reader.ReadByte();
  SignLineWide = reader.ReadByte();
  // The distances lie in the middle of the record, so the hide flags after them directly follow
  // SignLineWide in versions before minor 8.
  if (StoredSince(reader, kFirstMinorWithWellDistances)) {
    ASBAutoDist = reader.ReadBoolean();
    for (std::int16_t& distance : ASBDistanzen) distance = reader.ReadInt16();
  }
  HideBohrl = reader.ReadBoolean();
  HideSEinb = reader.ReadBoolean();
  for (bool& hide : HideRT) hide = reader.ReadBoolean();
  reader.Skip(3);
  // The version name is not stored. Clearing it keeps a name from an earlier use of the object out
  // of the conversion.
  DrawVersion.clear();
}

TGLBT_RasterFillParam TGLPG_ESondiDP::DefaultGittFill() {
  TGLBT_RasterFillParam fill;
  fill.PenInd = 0;
  return fill;
}

void TGLPG_ESondiDP::Read(TSReader& reader) {
  // The three helpers read consecutive stretches of one record and have to run in this order.
  ReadVerticalAxis(reader);
  ReadHorizontalAxis(reader);
  ReadValues(reader);
  // The caption starts with the grid's font and colour, which ReadValues has just filled. From
  // minor 11 on a caption font is stored and replaces the copy. Its colour is not stored, so
  // SOCaptFontC stays the grid's colour in every version.
  SOCaptFont = SOGittFont;
  SOCaptFontC = SOGittFontC;
  if (StoredSince(reader, kFirstMinorWithDataSeqExtras)) {
    GittFill.Read(reader);
    SymbParam.Read(reader);
    SOCaptFont.Read(reader);
    PBArten = reader.ReadString();
    SecSondiName = reader.ReadString();
    SecPBArten = reader.ReadString();
    SODiffKomma = reader.ReadByte();
  }
  PBArtenAsExcl = reader.ReadBoolean();
  SecPBArtenAsExcl = reader.ReadBoolean();
  // The selections of the series come first in the stream, those of the linked second parameter
  // after them. Swapping the two calls would exchange them without an error.
  MessSelections = ReadSelections(reader);
  SecMessSelections = ReadSelections(reader);
  reader.Skip(13);
}

void TGLPG_ESondiDP::ReadVerticalAxis(TSReader& reader) {
  SondiName = reader.ReadString();
  ActTabAuto = reader.ReadBoolean();
  SOVerStep = reader.ReadReal();
  SOVerTeil = reader.ReadByte();
  SOVerText = reader.ReadBoolean();
  SOVerNN = reader.ReadBoolean();
  SOVerKomma = reader.ReadByte();
  SOVerMainLine.Read(reader);
  SOVerHelpLine.Read(reader);
}

void TGLPG_ESondiDP::ReadHorizontalAxis(TSReader& reader) {
  SOHorStep = reader.ReadReal();
  SOHorTeil = reader.ReadByte();
  SOHorLogScale = reader.ReadBoolean();
  SOHorSpiegel = reader.ReadBoolean();
  SOHorUser = reader.ReadBoolean();
  SOHorUserVon = reader.ReadReal();
  SOHorUserBis = reader.ReadReal();
  SOHorAbstand = reader.ReadInt16();
  SOHorText = reader.ReadBoolean();
  SOHorKomma = reader.ReadByte();
  SOHorMainLine.Read(reader);
  SOHorHelpLine.Read(reader);
}

void TGLPG_ESondiDP::ReadValues(TSReader& reader) {
  SOGittVorder = reader.ReadBoolean();
  SOGittFont.Read(reader);
  SOGittFontC = reader.ReadWord32();
  SOHeaderDraw = reader.ReadBoolean();
  SOWertFont.Read(reader);
  SOWertFontC = reader.ReadWord32();
  SOWertWHor = reader.ReadBoolean();
  SOWertOverX = reader.ReadBoolean();
  SOWertCenter = reader.ReadBoolean();
  SOWertDNull = reader.ReadBoolean();
  SOWertINull = reader.ReadBoolean();
  SOWertLine.Read(reader);
  SOTypVerb = reader.ReadByte();
  SOPointWideX = reader.ReadInt16();
  // A stored 0 or -3 becomes 10, while 1 is kept. SOPointWideY below has no such repair.
  if (SOPointWideX < 1) SOPointWideX = kDefaultPointWidth;
  // The older reader replaced this value by defaults it set later; nothing keeps it.
  reader.ReadWord32();
  SOPointWideY = reader.ReadInt16();
  SOFill.Read(reader);
  SOLineToNull = reader.ReadBoolean();
  SOGittEndLen = reader.ReadByte();
}

void TGLPG_LTableCol::Load(TSReader& reader) {
  TextMakro = reader.ReadString();
  // A byte that the older reader overwrote with the language number following it.
  reader.ReadByte();
  TrcNumb = reader.ReadByte();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  HorAlign = reader.ReadByte();
  VerAlign = reader.ReadByte();
  ColWide = reader.ReadInt16();
  IgnDBBS = reader.ReadBoolean();
  RemoveDups = reader.ReadBoolean();
  ReplBS = reader.ReadBoolean();
  reader.Skip(5);
}

void TGLPG_LTableParam::Read(TSReader& reader) {
  ActTabDesc = reader.ReadDescriptor();
  ActTabAuto = reader.ReadBoolean();
  TopMargin = reader.ReadInt16();
  // Before minor 13 one margin served all four sides: a stored 15 in TopMargin is copied to the
  // other three.
  if (StoredSince(reader, kFirstMinorWithReportExtras)) {
    BottomMargin = reader.ReadInt16();
    LeftMargin = reader.ReadInt16();
    RightMargin = reader.ReadInt16();
  } else {
    BottomMargin = LeftMargin = RightMargin = TopMargin;
  }
  LNRand.Read(reader);
  LNHorLines.Read(reader);
  LNVerLines.Read(reader);
  ColDefs = GetLegacyObjectInGraphic<TColl>(reader);
  // The same version test as above, but it cannot be merged with it: in the stream, these two
  // items lie behind the lines and the column collection.
  if (StoredSince(reader, kFirstMinorWithReportExtras)) {
    PBArten = reader.ReadString();
    ReportDefs = GetLegacyObjectInGraphic<TSObject>(reader);
  }
  PBArtenAsExcl = reader.ReadBoolean();
  CheckEmptyLines = reader.ReadBoolean();
  CheckColBeg = reader.ReadBoolean();
  MessSelections = ReadSelections(reader);
  reader.Skip(13);
}

}  // namespace varnik
