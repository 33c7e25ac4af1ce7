// Reading the older symbol and sign libraries, and the plain tables their conversion takes.
#include "legacy/graphics/LegacySymbolsSigns.h"

#include "core/text/TextCase.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// Loads symbol and sign libraries from a stream and flattens them into plain tables. The Load of
// TAllSym or TAllSgn opens the body scope, reads the descriptor, switches the string mode if the
// descriptor asks for it, and then reads a collection whose items load their own nested lists of
// primitives. Once everything is read, it walks the loaded objects and copies them into FTable,
// where DrawCommandsOf turns primitives into plain commands through the virtual DrawCommand. The
// reads follow the stored order, so none of them can be moved or dropped without shifting what
// comes after.
constexpr std::uint8_t kCyrillicStringMode = 1;
constexpr std::string_view kCyrillicSymbolDescriptor = "RUSYMB";
constexpr std::string_view kCyrillicSignDescriptor = "RUSIGN";

// The primitives of a stored list; an absent list stays absent, an item of another class or a
// null item adds nothing.
std::optional<TLegacyDrawCommands> DrawCommandsOf(const std::unique_ptr<TColl>& list) {
  // A list that is present but holds no primitives gives an empty vector instead, so the table
  // keeps "absent" and "empty" apart.
  if (list == nullptr) return std::nullopt;
  TLegacyDrawCommands commands;
  for (const TSymBase* primitive : list->ItemsOf<TSymBase>()) commands.push_back(primitive->DrawCommand());
  return commands;
}

}  // namespace

// FBody is optional because it may only start after the header has been read, while FOuter must
// exist before that. Members are destroyed in reverse order, so FBody ends first and FOuter last,
// and FOuter also ends if reading the header throws.
TLegacyLibraryBodyScope::TLegacyLibraryBodyScope(TSReader& reader, std::string_view identifier) : FOuter(reader) {
  reader.ReadEmbeddedHeader(identifier);
  FBody.emplace(reader, kLegacyGraphicSupportedMajor, kLegacyGraphicSupportedMinor);
}

std::string LegacyNameOrNumber(std::string name, std::int16_t number) {
  return name.empty() ? std::to_string(number) : name;
}

// ---- primitives ----

void TSymBase::Load(TSReader& reader) { DrawType = reader.ReadByte(); }

TLegacyDrawCommand TSymBase::DrawCommand() const {
  TLegacyDrawCommand command;
  command.DrawType = DrawType;
  return command;
}

void TSymCiRect::Load(TSReader& reader) {
  TSymBase::Load(reader);
  X1 = reader.ReadInt16();
  Y1 = reader.ReadInt16();
  X2 = reader.ReadInt16();
  Y2 = reader.ReadInt16();
}

TLegacyDrawCommand TSymCiRect::DrawCommand() const {
  TLegacyDrawCommand command = TSymBase::DrawCommand();
  command.X1 = X1;
  command.Y1 = Y1;
  command.X2 = X2;
  command.Y2 = Y2;
  return command;
}

void TSymArc::Load(TSReader& reader) {
  TSymBase::Load(reader);
  // The list fixes the reading order: X1, Y1, X2, Y2 and so on, one point after the other.
  for (std::int16_t* field : {&X1, &Y1, &X2, &Y2, &X3, &Y3, &X4, &Y4}) *field = reader.ReadInt16();
}

TLegacyDrawCommand TSymArc::DrawCommand() const {
  TLegacyDrawCommand command = TSymBase::DrawCommand();
  command.X1 = X1;
  command.Y1 = Y1;
  command.X2 = X2;
  command.Y2 = Y2;
  command.X3 = X3;
  command.Y3 = Y3;
  command.X4 = X4;
  command.Y4 = Y4;
  return command;
}

void TSymPoly::Load(TSReader& reader) {
  TSymBase::Load(reader);
  PCount = reader.ReadInt16();
  // Leaves before the cast to size_t below, which would turn -1 into a huge size.
  if (PCount <= 0) return;
  // Four bytes a point: a corrupt count fails before anything is reserved.
  reader.Require(std::int64_t{PCount} * 4);
  PPolP.reserve(static_cast<std::size_t>(PCount));
  for (std::int16_t i = 0; i < PCount; ++i) {
    // x is read in a statement of its own because the order in which call arguments are evaluated
    // is unspecified; two reads inside the call could swap x and y.
    const std::int16_t x = reader.ReadInt16();
    PPolP.emplace_back(x, reader.ReadInt16());
  }
}

TLegacyDrawCommand TSymPoly::DrawCommand() const {
  TLegacyDrawCommand command = TSymBase::DrawCommand();
  // Counts the points held, not the stored PCount: a stored -1 gives 0 here, where casting it
  // would give 65535.
  command.PCount = static_cast<std::uint16_t>(PPolP.size());
  command.PPolP = PPolP;
  return command;
}

// ---- symbols ----

void TSymDraw::Load(TSReader& reader) {
  SymNumb = reader.ReadInt16();
  // The number has to be read first, since it stands in for an empty name: number 12 without a
  // name becomes "12".
  SymName = LegacyNameOrNumber(reader.ReadString(), SymNumb);
  EmptyDraw = GetLegacyCollection(reader);
  FullDraw = GetLegacyCollection(reader);
}

void TAllSym::Load(TSReader& reader) {
  TLegacyLibraryBodyScope body(reader, kLegacySymbolLibIdentifier);
  Descriptor = reader.ReadDescriptor();
  std::optional<TStringModeScope> cyrillic;
  // The optional keeps the mode in force until Load returns, so it also covers the names of the
  // nested symbols; a plain scope inside the if would end at once.
  if (SameTextAscii(Descriptor, kCyrillicSymbolDescriptor)) cyrillic.emplace(reader, kCyrillicStringMode);
  DisplayName = reader.ReadString();
  SymOptions = reader.ReadInt32();
  Symbole = GetLegacyCollection(reader);

  FTable = TLegacySymbolTable{Descriptor, DisplayName, static_cast<std::uint32_t>(SymOptions), {}};
  for (const TSymDraw* symbol : LegacyItems<TSymDraw>(Symbole))
    FTable.Symbole.push_back(TLegacySymbol{symbol->SymNumb, symbol->SymName, DrawCommandsOf(symbol->EmptyDraw),
                                           DrawCommandsOf(symbol->FullDraw)});
}

// ---- signs ----

void TSgnDraw::Load(TSReader& reader) {
  SgnNumb = reader.ReadInt16();
  SgnName = LegacyNameOrNumber(reader.ReadString(), SgnNumb);
  SgnType = reader.ReadByte();
  SgnBkCol = reader.ReadWord32();
  // Stored in pairs, EmptyDraw[0], FullDraw[0], EmptyDraw[1] and so on, so the two arrays cannot
  // be read one after the other.
  for (std::size_t i = 0; i < EmptyDraw.size(); ++i) {
    EmptyDraw[i] = GetLegacyCollection(reader);
    FullDraw[i] = GetLegacyCollection(reader);
  }
  DrawExt = reader.Rect16Read();
  // Set before the version check, so a record of minor version 0 leaves with 100 for both, as do
  // kinds that store no widths.
  SgnHWide = 100;
  SgnVWide = 100;
  if (reader.LoadedMinor(kLegacySignLibIdentifier) == 0) return;
  SgnVwCol = reader.ReadWord32();
  if (SgnType == SgnWA || SgnType == SgnWB) {
    SgnHWide = reader.ReadInt16();
    SgnVWide = reader.ReadInt16();
  }
}

void TAllSgn::Load(TSReader& reader) {
  TLegacyLibraryBodyScope body(reader, kLegacySignLibIdentifier);
  Descriptor = reader.ReadDescriptor();
  std::optional<TStringModeScope> cyrillic;
  if (SameTextAscii(Descriptor, kCyrillicSignDescriptor)) cyrillic.emplace(reader, kCyrillicStringMode);
  DisplayName = reader.ReadString();
  SgnOptions = reader.ReadInt32();
  Signaturen = GetLegacyCollection(reader);

  FTable = TLegacySignTable{Descriptor, DisplayName, static_cast<std::uint32_t>(SgnOptions), {}};
  for (const TSgnDraw* sign : LegacyItems<TSgnDraw>(Signaturen)) {
    // The reference is valid only within this pass, as the next emplace_back may move the
    // elements.
    TLegacySign& older = FTable.Signaturen.emplace_back();
    older.SgnNumb = static_cast<std::uint16_t>(sign->SgnNumb);
    older.SgnName = sign->SgnName;
    older.SgnType = sign->SgnType;
    older.SgnBkCol = sign->SgnBkCol;
    for (std::size_t i = 0; i < older.EmptyDraw.size(); ++i) {
      older.EmptyDraw[i] = DrawCommandsOf(sign->EmptyDraw[i]);
      older.FullDraw[i] = DrawCommandsOf(sign->FullDraw[i]);
    }
    older.DrawExt = sign->DrawExt;
    older.SgnHWide = static_cast<std::uint16_t>(sign->SgnHWide);
    older.SgnVWide = static_cast<std::uint16_t>(sign->SgnVWide);
    older.SgnVwCol = sign->SgnVwCol;
  }
}

}  // namespace varnik
