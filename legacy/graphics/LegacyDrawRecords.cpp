// The drawing parameter records, read inline by the graphic version.
#include "legacy/graphics/LegacyDrawRecords.h"

#include "core/text/StringSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"

namespace varnik {

namespace {

// Graphics before 0.3 wrote an undefined Transparent flag into their fill signs.
constexpr std::uint8_t kFirstMinorWithTransparent = 3;

// The picture bodies a stored graphic nests around the position, counted up for one body.
class TLegacyGraphicDepthScope {
 public:
  explicit TLegacyGraphicDepthScope(TSReader& reader) : FReader(reader) {
    // The limit is tested before the counter moves. A constructor that throws gets no destructor
    // call, so counting first would leave LegacyGraphicDepth one too high for the rest of the
    // reader's life.
    if (reader.LegacyGraphicDepth >= kLegacyGraphicMaxDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
    ++reader.LegacyGraphicDepth;
  }
  ~TLegacyGraphicDepthScope() { --FReader.LegacyGraphicDepth; }
  TLegacyGraphicDepthScope(const TLegacyGraphicDepthScope&) = delete;
  TLegacyGraphicDepthScope& operator=(const TLegacyGraphicDepthScope&) = delete;

 private:
  // Held by reference because the count lives in the reader: nested pictures each build their own
  // scope but share that one number.
  TSReader& FReader;
};

// A whole legacy graphic as a picture body. It sets V and H from its own header; the enclosing
// graphic's remaining bytes were written by the enclosing version, so that one comes back.
std::unique_ptr<TSObject> ReadEmbeddedGraphic(TSReader& reader) {
  // Both scopes stand before the nested read so that they unwind on every way out, including a
  // null object and an exception from deep inside. Pictures can hold graphics that hold pictures,
  // and this count is what bounds that recursion.
  TLegacyGraphicDepthScope depth(reader);
  TLegacyGraphicVersionScope keepVersion(reader);
  std::unique_ptr<TSObject> graphic = reader.Get();
  // A stored null is accepted: the picture then keeps BildType 3 with an empty AnVarnik, so users
  // of kind 3 must test the pointer.
  if (graphic == nullptr) return nullptr;
  // The stream can deliver an object of another class here, so the type is checked at run time.
  // The cast pointer only borrows; graphic stays the owner and frees the object if the throw is
  // taken.
  auto* inserted = dynamic_cast<ILegacyInsertedGraphic*>(graphic.get());
  if (inserted == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  inserted->MarkInserted();
  return graphic;
}

}  // namespace

void T3SSign::Read(TSReader& reader) {
  SIdx = reader.ReadInt16();
  SQu = reader.ReadByte();
}

void T3SDSign::Read(TSReader& reader) {
  MainSignC = reader.ReadByte();
  // All four slots are in the stream whatever MainSignC says. With a count of 1 the other three
  // are still read, otherwise NebenSign would start inside the main signs.
  for (T3SSign& sign : MainSign) sign.Read(reader);
  NebenSign.Read(reader);
  BackColor = reader.ReadWord32();
  SignColor = reader.ReadWord32();
  Transparent = reader.ReadBoolean();
  // The flag's byte is consumed first, in every version, and only then overruled. Version 0.2 ends
  // with false, while 0.3 and 1.0 keep what was stored; without the test on the major number, 1.0
  // would lose its flag too.
  if (LegacyGraphicMajor(reader) == 0 && LegacyGraphicMinor(reader) < kFirstMinorWithTransparent) Transparent = false;
}

void TGLBT_RasterFillParam::Read(TSReader& reader) {
  FillSign.Read(reader);
  PenInd = reader.ReadInt16();
  PenColor = reader.ReadWord32();
  PenWidth = reader.ReadInt16();
  reader.Skip(4);
}

void TGLBT_BaseFillParam::Read(TSReader& reader) {
  SignTab = reader.ReadDescriptor();
  FillType = static_cast<TGLBT_FillType>(reader.ReadByte());
  FillSign.Read(reader);
  // This width sits between the sign and the pen fields and has no counterpart in
  // TGLBT_RasterFillParam, so the tail of the two records looks alike but cannot be read by one
  // shared call.
  SignPenW = reader.ReadInt16();
  PenInd = reader.ReadInt16();
  PenColor = reader.ReadWord32();
  PenWidth = reader.ReadInt16();
  reader.Skip(4);
}

void TGLBT_BaseLineParam::Read(TSReader& reader) {
  PenInd = reader.ReadInt16();
  PenColor = reader.ReadWord32();
  PenWidth = reader.ReadInt16();
  // The records carry no length, so reserved bytes must be consumed exactly. In
  // TGLBT_TextParam::Read the frame line is followed directly by IgnDBBS, which would otherwise be
  // taken from this padding.
  reader.Skip(4);
}

TGLBT_RasterFillParam TGLBT_SymbolParam::DefaultSymbolDraw() {
  TGLBT_RasterFillParam fill;
  // Only the index changes; the quality of 1 that T3SDSign gives its first main sign stays, so the
  // default symbol sign is index 1 with quality 1.
  fill.FillSign.MainSign[0].SIdx = 1;
  return fill;
}

void TGLBT_SymbolParam::Read(TSReader& reader) {
  SymbTab = reader.ReadDescriptor();
  SymbNr = reader.ReadInt16();
  SymbDraw.Read(reader);
  BackMode = reader.ReadByte();
  reader.Skip(4);
}

void TLegacyLogFont::Read(TSReader& reader) {
  // Five 32-bit numbers and eight single bytes follow in LOGFONT order. The face name differs from
  // the platform structure: it comes as a stream string, not as a fixed array.
  lfHeight = reader.ReadInt32();
  lfWidth = reader.ReadInt32();
  lfEscapement = reader.ReadInt32();
  lfOrientation = reader.ReadInt32();
  lfWeight = reader.ReadInt32();
  lfItalic = reader.ReadByte();
  lfUnderline = reader.ReadByte();
  lfStrikeOut = reader.ReadByte();
  lfCharSet = reader.ReadByte();
  lfOutPrecision = reader.ReadByte();
  lfClipPrecision = reader.ReadByte();
  lfQuality = reader.ReadByte();
  lfPitchAndFamily = reader.ReadByte();
  // The platform's face-name array holds 31 characters and its terminating zero.
  lfFaceName = CopyLeft(reader.ReadString(), static_cast<int>(kFaceNameChars));
}

void TGLBT_TextParam::Read(TSReader& reader) {
  TheText = reader.ReadString();
  TheFont.Read(reader);
  TextCol = reader.ReadWord32();
  TheAlign = reader.ReadWord16();
  BackMode = reader.ReadByte();
  BackColor = reader.ReadWord32();
  TrcNumb = reader.ReadByte();
  RandLine.Read(reader);
  IgnDBBS = reader.ReadBoolean();
  ReplBS = reader.ReadBoolean();
  WordBreak = reader.ReadBoolean();
  reader.Skip(1);
}

void TGLPG_EMSkalaDP::Read(TSReader& reader) {
  MSTyp = reader.ReadByte();
  MSOrient = reader.ReadByte();
  MSColSk = reader.ReadWord32();
  MSColAn = reader.ReadWord32();
  MSMess = reader.ReadBoolean();
  MSStep = reader.ReadReal();
  MSUseO = reader.ReadBoolean();
  MSBeg = reader.ReadReal();
  MSEnd = reader.ReadReal();
  MSTeil = reader.ReadByte();
  TXFont.Read(reader);
  TXFontC = reader.ReadWord32();
  TXKomma = reader.ReadByte();
  MSFact = reader.ReadReal();
  // Corrected at once, so code that multiplies or divides by the factor never meets a stored 0 or
  // a negative one: 0 and -2 both become 1, while 0.5 stays.
  if (MSFact <= 0) MSFact = 1;
  reader.Skip(10);
}

void TSBitmap::Load(TSReader& reader) {
  const std::int32_t count = reader.ReadInt32();
  // This has to precede the resize: cast to size_t, a count of -1 would ask for the largest
  // possible size. A count of 0 passes and gives an empty bitmap.
  reader.Require(count);  // a negative count or one past the end is a damaged stream
  BitmapBytes.resize(static_cast<std::size_t>(count));
  reader.ReadBuffer(BitmapBytes.data(), count);
}

// Defaulted here and not in the header, which only forward-declares TSMetafile and TSJPGImage.
// Destroying or move-assigning their unique_ptr members needs the complete types, and this source
// includes them.
TGLBT_PictParam::TGLBT_PictParam() = default;
TGLBT_PictParam::~TGLBT_PictParam() = default;
TGLBT_PictParam::TGLBT_PictParam(TGLBT_PictParam&&) noexcept = default;
TGLBT_PictParam& TGLBT_PictParam::operator=(TGLBT_PictParam&&) noexcept = default;

void TGLBT_PictParam::Read(TSReader& reader) {
  // Set before the body is read because ReadBody switches on it.
  BildType = reader.ReadByte();
  try {
    ReadBody(reader);
  } catch (...) {
    // The kind must not promise a body that never arrived. The error still goes on to the caller,
    // and the fields behind the body stay unread, since the position is no longer known to be
    // right.
    BildType = 0;
    throw;
  }
  Transparent = reader.ReadBoolean();
  MonoColor = reader.ReadWord32();
  OriXYLen = reader.ReadBoolean();
  reader.Skip(3);
}

void TGLBT_PictParam::ReadBody(TSReader& reader) {
  switch (BildType) {
    case 1:
      AnBitmap = GetLegacyObject<TSBitmap>(reader);
      break;
    case 2: {
      // A 16-bit word precedes the metafile and is dropped; without this read the load would begin
      // two bytes early. Kind 4 does the same.
      reader.ReadWord16();
      auto metafile = std::make_unique<TSMetafile>();
      metafile->LoadFromReader(reader);
      // Handed over only after the load succeeded, so a failing one leaves AnMetafile as it was.
      AnMetafile = std::move(metafile);
      break;
    }
    case 3:
      AnVarnik = ReadEmbeddedGraphic(reader);
      break;
    case 4: {
      reader.ReadWord16();
      auto image = std::make_unique<TSJPGImage>();
      image->LoadFromReader(reader);
      AnJPG = std::move(image);
      break;
    }
    case 5:
    case 6:
      AnName = reader.ReadString();
      break;
    default:
      // Other kinds consume nothing here, and Read goes straight on to Transparent.
      break;
  }
}

void TGLBT_PictParam::Clear() {
  AnBitmap.reset();
  AnMetafile.reset();
  AnVarnik.reset();
  AnJPG.reset();
  BildType = 0;
}

void TGLPG_ScaleP::Read(TSReader& reader) {
  BSVerScale = reader.ReadWord16();
  BSOVerScale = reader.ReadWord16();
  BSDrawVon = reader.ReadReal();
  BSDrawBis = reader.ReadReal();
  BSDrawAuto = reader.ReadBoolean();
  BSAutoScale = reader.ReadBoolean();
  BSPageScale = reader.ReadBoolean();
}

void TGLPG_ExtScaleP::Read(TSReader& reader) {
  // Returning early leaves members untouched, so the defaults survive only in a freshly built
  // record. Minor version 9 reads nothing, 10 reads ScaleVon and VertAlign, and 11 reads all four
  // fields. The major version plays no part.
  if (LegacyGraphicMinor(reader) <= 9) return;
  ScaleVon = reader.ReadString();
  VertAlign = reader.ReadBoolean();
  if (LegacyGraphicMinor(reader) <= 10) return;
  UserBreak = reader.ReadBoolean();
  UserBreakD = reader.ReadReal();
}

}  // namespace varnik
