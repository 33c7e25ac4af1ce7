// The sign library: class declaration, stream identity and loading, the number index and
// colour tables, the look-ups, and the conversion of the older sign table.
#include "graphics/signs/SignLibrary.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/LegacyStream.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/LegacySigns.h"
#include "graphics/signs/LibraryFiles.h"

namespace varnik {

// Version 2 and above as the class stream; versions 0 and 1 through the older sign table
// (3208 while no reader of it is registered).
VARNIK_CLASS_DEFINE_STREAM(TGClass_SignLib, TG_Varnik, "TGClass_SignLib",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{std::string(kSignLibStreamID), 2, 2, 2, 2},
                               .OldStreamClassID = kSignLibOldStreamClassID,
                               .LastLegacyMajor = 1})

void TGClass_SignLib::InitProperties() {
  // The types made here have to agree with the ones RegisterSignLibraryAttributes lists under the
  // numbers 1 to 3, so a new or changed property needs an edit in both places.
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitVarnikClass<TGClass_BasicSigns>(SignsIdent);
}

void TGClass_SignLib::InitRuntime() {
  // A palette that exists already is kept. The two colour table builders make the same test, so
  // they also work before this call or after FreeRuntime.
  if (!FColors) FColors = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  if (!FUniqueColors) FUniqueColors = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
}

void TGClass_SignLib::FreeRuntime() {
  // Only derived data goes here. The signs are properties and stay, so RebuildRuntimeTables can
  // bring back the index and both palettes from them.
  FNumb2Idx.clear();
  FColors.reset();
  FUniqueColors.reset();
}

void TGClass_SignLib::AfterInitProperties() { RebuildRuntimeTables(); }

// The tables are built from this library's own signs instead of being taken from the source, so
// the two libraries share no palette.
void TGClass_SignLib::AssignRuntime(const TG_Varnik& /*source*/) { RebuildRuntimeTables(); }

void TGClass_SignLib::ConvertLegacyObject(TSObject& legacy) {
  // The cast checks at run time whether the object also offers ILegacySignTable. One that does not
  // raises the error before anything in this library has changed.
  const auto* older = dynamic_cast<const ILegacySignTable*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacySignTable(older->LegacySignTable());
}

TGClass_BasicSigns* TGClass_SignLib::Signs() const { return ChildAs<TGClass_BasicSigns>(*this, SignsIdent); }

std::int32_t TGClass_SignLib::SignCount() const {
  // A missing sign list counts as an empty one, so the loops bounded by SignCount do nothing in
  // that case.
  const TGClass_BasicSigns* signs = Signs();
  return signs != nullptr ? signs->Count() : 0;
}

TGClass_BasicSign* TGClass_SignLib::Sign(std::int32_t Index) const {
  const TGClass_BasicSigns* signs = Signs();
  return signs != nullptr ? signs->Sign(Index) : nullptr;
}

// ---- Run-time tables ----

void TGClass_SignLib::CreateNumberIdxTab(bool WithExc) {
  // The index maps a sign number to a position in the list, not to the sign itself. Adding,
  // removing or renumbering signs therefore leaves it out of date until it is rebuilt.
  FNumb2Idx.clear();
  for (std::int32_t index = 0; index < SignCount(); ++index) {
    const TGClass_BasicSign* sign = Sign(index);
    // A member of another class (a damaged file) has no number to index.
    if (sign == nullptr) continue;
    // emplace does not overwrite, so the earliest position wins. Signs numbered 5, 7, 5 give 5 at
    // position 0 and 7 at position 1; the third is left out, or raises when WithExc is set.
    const bool added = FNumb2Idx.emplace(sign->SignNumber(), index).second;
    if (!added && WithExc) throw EVarnikError::CreateResFmt(kMsgDoubleFillNumber, {int{sign->SignNumber()}});
  }
}

void TGClass_SignLib::CreateColorTab() {
  if (!FColors) FColors = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  // Emptying the palette instead of replacing it keeps a pointer got from Colors() valid across a
  // rebuild.
  FColors->FreeAll();
  for (std::int32_t index = 0; index < SignCount(); ++index) {
    // Colours are added in sign order, so colour n belongs to sign n as long as every member of
    // the list is a sign. TSGN_SgnReg::GetDefaultSignColors relies on this when it uses a sign
    // index as a colour index.
    if (const TGClass_BasicSign* sign = Sign(index)) FColors->AddColor(sign->SignName(), sign->BKColor());
  }
}

void TGClass_SignLib::CreateUniqueColorTab() {
  if (!FUniqueColors) FUniqueColors = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  FUniqueColors->FreeAll();
  for (std::int32_t index = 0; index < SignCount(); ++index) {
    const TGClass_BasicSign* sign = Sign(index);
    // The palette being filled is itself the record of colours seen so far. Backgrounds white,
    // red, white give two entries, and the white one carries the name of the first sign. Positions
    // here do not correspond to sign indexes.
    if (sign == nullptr || FUniqueColors->GetColorIndexByColor(sign->BKColor()) != -1) continue;
    FUniqueColors->AddColor(sign->SignName(), sign->BKColor());
  }
}

void TGClass_SignLib::RebuildRuntimeTables() {
  // Repeated numbers are tolerated here, because loading, assigning and converting all come
  // through this method and would otherwise fail on such a library.
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
  // Asking each sign for an ident it never holds completes its lazy ident index now, so that
  // look-ups under a registry's shared lock only read.
  for (std::int32_t index = 0; index < SignCount(); ++index) {
    if (const TGClass_BasicSign* sign = Sign(index)) sign->GetObject(255);
  }
}

// ---- Look-ups ----

TGClass_BasicSign* TGClass_SignLib::GetSignByNumber(std::int32_t Number) const {
  // The cast takes the number modulo 65536 to match the 16-bit keys, so 65541 finds the sign
  // numbered 5.
  const auto found = FNumb2Idx.find(static_cast<std::uint16_t>(Number));
  return found != FNumb2Idx.end() ? Sign(found->second) : nullptr;
}

std::int32_t TGClass_SignLib::GetSignIndexByNumber(std::int32_t Number) const {
  const auto found = FNumb2Idx.find(static_cast<std::uint16_t>(Number));
  // TSGN_SgnReg::GetSignTypeByNumber and GetDefaultSignColors build on this 0: for an unknown
  // number they go on with the first sign.
  return found != FNumb2Idx.end() ? found->second : 0;
}

std::int32_t TGClass_SignLib::GetSignNumberByIndex(std::int32_t Index) const {
  const TGClass_BasicSign* sign = Sign(Index);
  return sign != nullptr ? sign->SignNumber() : -1;
}

std::string TGClass_SignLib::GetSignNameByIndex(std::int32_t Index) const {
  const TGClass_BasicSign* sign = Sign(Index);
  return sign != nullptr ? sign->SignName() : std::string();
}

std::int32_t TGClass_SignLib::GetSignIndexByName(std::string_view AName) const {
  for (std::int32_t index = 0; index < SignCount(); ++index) {
    const TGClass_BasicSign* sign = Sign(index);
    if (sign != nullptr && SameTextLocale(sign->SignName(), AName)) return index;
  }
  return -1;
}

// ---- Older sign table ----

void AppendLegacyDrawCommand(TGClass_BasicDrawCommands& commands, const TLegacyDrawCommand& legacy) {
  // The command starts as SymNull and then gets the stored type as a raw byte, so a type the
  // switch does not know is kept as it was read, with no points.
  TGClass_BasicDrawCommand* command = commands.AddCommand(SymNull);
  command->SetPVByte(TGClass_BasicDrawCommand::CommandTypeIdent, legacy.DrawType);
  TGClass_IntPoints2D* points = command->Points();
  switch (legacy.DrawType) {
    case SymEllipse:
    case SymRectangle:
    case SymLine:
    case SymCircle:
      // These shapes are described by two points, whose order is kept.
      points->AddPoint(legacy.X1, legacy.Y1);
      points->AddPoint(legacy.X2, legacy.Y2);
      break;
    case SymPoly: {
      // The count is the stored one; a damaged record holding fewer points gives what it has.
      const std::size_t count = std::min<std::size_t>(legacy.PCount, legacy.PPolP.size());
      for (std::size_t index = 0; index < count; ++index) {
        points->AddPoint(legacy.PPolP[index].first, legacy.PPolP[index].second);
      }
      break;
    }
    case SymArc:
    case SymChord:
    case SymPie:
      // The curved shapes need all four points, added in the order 1 to 4, since a point's
      // position is all that tells them apart.
      points->AddPoint(legacy.X1, legacy.Y1);
      points->AddPoint(legacy.X2, legacy.Y2);
      points->AddPoint(legacy.X3, legacy.Y3);
      points->AddPoint(legacy.X4, legacy.Y4);
      break;
    default:
      break;
  }
}

namespace {

void ConvertLegacyLists(const std::array<std::optional<TLegacyDrawCommands>, 3>& lists,
                        TGClass_BasicDrawCommandsSet& set) {
  set.FreeAll();
  for (std::size_t list = 0; list < lists.size(); ++list) {
    // The list is added before the test for a missing one, so the set ends up with three lists and
    // each keeps its position. If only the third older list exists, the set holds two empty lists
    // and then the filled one.
    TGClass_BasicDrawCommands* commands = set.AddCommands();
    if (!lists[list]) continue;
    for (const TLegacyDrawCommand& command : *lists[list]) AppendLegacyDrawCommand(*commands, command);
  }
}

}  // namespace

void TGClass_SignLib::ConvertLegacySignTable(const TLegacySignTable& legacy) {
  SetDescriptor(legacy.Descriptor);
  SetDisplayName(legacy.DisplayName);
  TGClass_BasicSigns* signs = Signs();
  // The older table replaces the signs instead of adding to them, so converting twice does not
  // double the list.
  signs->FreeAll();
  for (const TLegacySign& older : legacy.Signaturen) {
    TGClass_BasicSign* sign = signs->AddSign();
    sign->SetSignNumber(older.SgnNumb);
    sign->SetSignName(older.SgnName);
    // The type is written as the stored byte, without a check against the known sign types.
    sign->SetPVByte(TGClass_BasicSign::SignTypeIdent, older.SgnType);
    sign->SetSignHWide(older.SgnHWide);
    sign->SetSignVWide(older.SgnVWide);
    sign->SetBKColor(static_cast<std::int32_t>(older.SgnBkCol));
    sign->SetSYColor(static_cast<std::int32_t>(older.SgnVwCol));
    sign->DrawExt()->SetRect(older.DrawExt);
    ConvertLegacyLists(older.FullDraw, *sign->FillDrawCommandsSet());
    ConvertLegacyLists(older.EmptyDraw, *sign->EmptyDrawCommandsSet());
  }
  // This has to come last: the index and palettes still describe the signs freed above, and the
  // new ones take part only once their numbers, names and colours are set.
  RebuildRuntimeTables();
}

std::unique_ptr<TGClass_SignLib> LoadSignLibFromFile(const std::string& FileName, std::string_view Descriptor) {
  return LoadLibraryFromFile<TGClass_SignLib>(FileName, Descriptor);
}

namespace {

void RegisterSignLibraryAttributes() {
  // The numbers are those of DescriptorIdent, DisplayNameIdent and SignsIdent and must stay in
  // step with that enum.
  RegisterVarnikAttributes(TGClass_SignLib::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Signs", "TGClass_BasicSigns"}});
}

}  // namespace

void ProvideSignLibraryClasses() {
  ProvideVarnikClass(kSignLibClassID, TGClass_SignLib::StaticVarnikClass());
  RegisterSignLibraryAttributes();
}

}  // namespace varnik
