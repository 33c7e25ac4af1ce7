// User palettes: class 285 with its file versions and entry operations, the registry the core
// start loads from the configured folders, and the start step itself.
#include "graphics/signs/UserPalettes.h"

#include <utility>

#include "core/app/CoreStart.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SignRegistries.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Keeps a user's named styles as child palettes of one object, and the palettes of the process in
// a registry. CreateUserPalettes reads the folders and the active name from the settings,
// LoadPalettes turns the files found into objects, and only the filled registry is put into
// RegistryInstance. An object loaded from a stream then asks the sign and symbol registries for
// the libraries its entries name, so those registries must exist before the palettes are loaded.
// Operations by style go through PaletteOfStyle and EntryOf, whose null answers become 0, an empty
// text or no action.
constexpr std::string_view kStreamID = "Varnik-USRPAL";
// Version 3 is the first with UTF-16 texts.
constexpr std::uint8_t kFirstUnicodeMajor = 3;
// Also sets the end of the legacy range: the metadata takes this value minus 1, so major version 1
// is the last one that goes through ConvertLegacyObject.
constexpr std::uint8_t kFirstClassStreamMajor = 2;
// All three colour bytes are full, so the value is white whether red or blue comes first.
constexpr std::int32_t kWhite = 0xFFFFFF;
// Pickers set the selected entry; the server has none, so it stays at the first entry.
constexpr std::int32_t kSelectedEntryIndex = 0;
constexpr std::string_view kSettingsKey = "ChildWindows\\GRFMAIN";
constexpr std::string_view kSettingsSection = "UserPalOpt";
constexpr std::string_view kEmptyPaletteFile = "USER.PAL";
constexpr std::int32_t kSubsystem = 18;

}  // namespace

// Version 3 and above as stored, version 2 with 8-bit texts (code page 1252), versions 0 and
// 1 through the legacy reader.
VARNIK_CLASS_DEFINE_STREAM(TGClass_UserPalette, TG_Varnik, "TGClass_UserPalette",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kStreamID),
                               .OldStreamClassID = OldStreamClassIDOf(kStreamID),
                               .LastLegacyMajor = kFirstClassStreamMajor - 1,
                               .FirstUnicodeMajor = kFirstUnicodeMajor})

void TGClass_UserPalette::InitProperties() {
  InitProperty<TG_PropertyString>(PaletteNameIdent);
  InitVarnikClass<TGClass_GraphicSignPalette>(SignPaletteIdent);
  InitVarnikClass<TGClass_ColorPalette>(ColorPaletteIdent);
  InitVarnikClass<TGClass_LinePalette>(LinePaletteIdent);
  InitVarnikClass<TGClass_FontPalette>(FontPaletteIdent);
  InitVarnikClass<TGClass_SymbolPalette>(SymbolPaletteIdent);
  for (const std::int32_t ident : {AssignBackColorIdent, AssignSignColorIdent, AssignSymbolOutLineIdent}) {
    // The default true is set only when InitProperty reports true; otherwise the switch keeps the
    // value it has.
    if (InitProperty<TG_PropertyByte>(ident)) SetPVBoolean(ident, true);
  }
}

void TGClass_UserPalette::LoadVarnikClassFromStream(TVarnikStream& stream) {
  // The base load has to come first, because CheckLoadSgnSymTabs walks the entries it creates. If
  // it raises, no library is asked for.
  TG_Varnik::LoadVarnikClassFromStream(stream);
  CheckLoadSgnSymTabs();
}

void TGClass_UserPalette::ConvertLegacyObject(TSObject& legacy) {
  // A cast across to an interface that TSObject does not declare. An object without it raises
  // instead of leaving an empty palette behind; for a file of the registry, LoadPaletteFile turns
  // that into a warning and skips the file.
  const auto* older = dynamic_cast<const ILegacyUserPalette*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  older->ConvertIntoUserPalette(*this);
}

std::string TGClass_UserPalette::GetUserClassName() const {
  // The replacement text is for display only. LoadPalettes compares PaletteName itself, so a
  // palette without a name matches an empty active name, not "untitled".
  const std::string name = PaletteName();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

TGClass_GraphicSignPalette* TGClass_UserPalette::SignPalette() const {
  return ChildAs<TGClass_GraphicSignPalette>(*this, SignPaletteIdent);
}

TGClass_ColorPalette* TGClass_UserPalette::ColorPalette() const {
  return ChildAs<TGClass_ColorPalette>(*this, ColorPaletteIdent);
}

TGClass_LinePalette* TGClass_UserPalette::LinePalette() const {
  return ChildAs<TGClass_LinePalette>(*this, LinePaletteIdent);
}

TGClass_FontPalette* TGClass_UserPalette::FontPalette() const {
  return ChildAs<TGClass_FontPalette>(*this, FontPaletteIdent);
}

TGClass_SymbolPalette* TGClass_UserPalette::SymbolPalette() const {
  return ChildAs<TGClass_SymbolPalette>(*this, SymbolPaletteIdent);
}

// ---- Entries by sign style ----

namespace {

// Returns the common base class, so that counting and entry access are written once for the five
// palette types. Both an unknown style and an absent child palette can end in null, which callers
// must handle.
const TG_Varnik* PaletteOfStyle(const TGClass_UserPalette& palette, TSignStyle style) {
  switch (style) {
    case sbsUsrFill:
      return palette.SignPalette();
    case sbsUsrLine:
      return palette.LinePalette();
    case sbsUsrFont:
      return palette.FontPalette();
    case sbsUsrSymb:
      return palette.SymbolPalette();
    case sbsUsrColor:
      return palette.ColorPalette();
    default:
      return nullptr;
  }
}

const TNamedStyleEntry* EntryOf(const TG_Varnik* palette, std::int32_t index) {
  // Takes a null palette, so callers can pass the result of PaletteOfStyle unchecked. With a Count
  // of 3, indexes 0 to 2 go on to MemberAs, while -1 and 3 give null.
  if (palette == nullptr || index < 0 || index >= palette->Count()) return nullptr;
  return MemberAs<TNamedStyleEntry>(*palette, index);
}

// In an empty palette even index 0 is out of range, so the selected entry is null there.
const TNamedStyleEntry* SelectedEntry(const TG_Varnik* palette) { return EntryOf(palette, kSelectedEntryIndex); }

}  // namespace

std::int32_t TGClass_UserPalette::PaletteCount(TSignStyle ASgnStyle) const {
  const TG_Varnik* palette = PaletteOfStyle(*this, ASgnStyle);
  return palette != nullptr ? palette->Count() : 0;
}

void TGClass_UserPalette::GetPaletteEntryNames(TSignStyle ASgnStyle, TStringList& List) const {
  const TG_Varnik* palette = PaletteOfStyle(*this, ASgnStyle);
  if (palette == nullptr) return;
  // Add is called once for each index and List is not cleared first, so names already in it stay.
  // An entry that cannot be read as a named style adds an empty text.
  for (std::int32_t index = 0; index < palette->Count(); ++index) List.Add(GetEntryNameByIdx(ASgnStyle, index));
}

std::string TGClass_UserPalette::GetEntryNameByIdx(TSignStyle ASgnStyle, std::int32_t Index) const {
  const TNamedStyleEntry* entry = EntryOf(PaletteOfStyle(*this, ASgnStyle), Index);
  return entry != nullptr ? entry->GetUserClassName() : std::string();
}

std::int32_t TGClass_UserPalette::GetEntryIndexByName(TSignStyle ASgnStyle, std::string_view AName) const {
  const std::int32_t count = PaletteCount(ASgnStyle);
  for (std::int32_t index = 0; index < count; ++index) {
    // Compares display names one by one, so the first of several equal names wins. An empty AName
    // finds the first entry whose display name is empty.
    if (GetEntryNameByIdx(ASgnStyle, index) == AName) return index;
  }
  return -1;
}

void TGClass_UserPalette::SaveChanges() {
  // When the stored name resolves to nothing, it is used as it stands. FPaletteFileName is not
  // changed, so the next save resolves it anew.
  const std::string resolved = ResolveStoredPath(FPaletteFileName);
  SaveVarnikClassToFile(resolved.empty() ? FPaletteFileName : resolved);
}

// Walks the signs and then the symbols, each block on its own: an absent sign registry does not
// keep the symbol libraries from loading. Several entries may name the same library; the symbol
// registry skips a descriptor that is already loaded, so the repeated calls do no harm.
void TGClass_UserPalette::CheckLoadSgnSymTabs() const {
  if (ISignRegistry* signs = SignRegistry(); signs != nullptr && SignPalette() != nullptr) {
    for (std::int32_t index = 0; index < SignPalette()->Count(); ++index) {
      const auto* entry = MemberAs<TGClass_NamedGraphicSign>(*SignPalette(), index);
      // GraphicSign() may hold an object of another class; the cast gives null for it and the
      // entry is passed over.
      const auto* sign = entry != nullptr ? dynamic_cast<const TGClass_GraphicSign*>(entry->GraphicSign()) : nullptr;
      // true makes the registry ignore a failed load, so one absent library does not stop the
      // palette from loading.
      if (sign != nullptr && sign->SignDefs() != nullptr) signs->LoadSignLib(sign->SignDefs()->SignTab(), true);
    }
  }
  if (ISymbolRegistry* symbols = SymbolRegistry(); symbols != nullptr && SymbolPalette() != nullptr) {
    for (std::int32_t index = 0; index < SymbolPalette()->Count(); ++index) {
      const auto* entry = MemberAs<TGClass_NamedSymbol>(*SymbolPalette(), index);
      const auto* symbol = entry != nullptr ? dynamic_cast<const TGClass_GraphicSymbol*>(entry->Symbol()) : nullptr;
      if (symbol != nullptr && symbol->SymbolDefs() != nullptr) {
        symbols->LoadSymbolLib(symbol->SymbolDefs()->SymbTab(), true);
      }
    }
  }
}

// ---- The selected entry ----

const TGClass_GraphicSign* TGClass_UserPalette::SelectedGraphicSign() const {
  // A cast of null gives null, so the one check below covers an absent palette, an empty one and
  // an entry of another class. The other Selected methods rely on this too.
  const auto* entry = dynamic_cast<const TGClass_NamedGraphicSign*>(SelectedEntry(SignPalette()));
  return entry != nullptr ? dynamic_cast<const TGClass_GraphicSign*>(entry->GraphicSign()) : nullptr;
}

const TGClass_Line* TGClass_UserPalette::SelectedLine() const {
  const auto* entry = dynamic_cast<const TGClass_NamedLine*>(SelectedEntry(LinePalette()));
  return entry != nullptr ? entry->Line() : nullptr;
}

const TG_Varnik* TGClass_UserPalette::SelectedFont() const {
  const auto* entry = dynamic_cast<const TGClass_NamedFont*>(SelectedEntry(FontPalette()));
  return entry != nullptr ? entry->Font() : nullptr;
}

const TG_Varnik* TGClass_UserPalette::SelectedSymbol() const {
  const auto* entry = dynamic_cast<const TGClass_NamedSymbol*>(SelectedEntry(SymbolPalette()));
  return entry != nullptr ? entry->Symbol() : nullptr;
}

std::int32_t TGClass_UserPalette::SelectedColor() const {
  const auto* entry = dynamic_cast<const TGClass_NamedColor*>(SelectedEntry(ColorPalette()));
  // An entry that is itself white gives the same value, so the result does not tell whether there
  // was an entry.
  return entry != nullptr ? entry->Color() : kWhite;
}

// Works in two independent steps: first the sign definition with the pen width, then the colours
// by the two switches. Example: for GLOT_DrawSymbol, a selected vector fill and only
// AssignBackColor on, DestSign keeps its definition, pen width and sign colour, but takes the back
// colour with its transparency and is marked user-defined. The result tells only that a sign was
// selected; it is true even if DestSign has no colours to write to.
bool TGClass_UserPalette::SelectedGraphicSignToSign(TGClass_GraphicSign& DestSign, TGL_OType ObjType) const {
  const TGClass_GraphicSign* selected = SelectedGraphicSign();
  if (selected == nullptr) return false;
  const TGClass_SignColors* from = selected->Colors();
  TGClass_SignColors* to = DestSign.Colors();
  // A symbol draws its own figure: a vector fill would replace it, so only the colours go over.
  if (ObjType != GLOT_DrawSymbol || !selected->IsVectorFill()) {
    if (DestSign.SignDefs() != nullptr) DestSign.SignDefs()->AssignClass(selected->SignDefs());
    if (to != nullptr && from != nullptr) to->SetPenWidth(from->PenWidth());
  }
  // With both switches off, the colours and the user-defined mark of DestSign stay as they were,
  // even when the pen width was copied above.
  if ((AssignBackColor() || AssignSignColor()) && to != nullptr && from != nullptr) {
    to->SetUserDefined(true);
    if (AssignBackColor()) {
      to->SetBackColor(from->BackColor());
      // Transparency belongs to the back colour and goes over with it, not with the sign colour.
      to->SetTransparent(from->Transparent());
    }
    if (AssignSignColor()) to->SetSignColor(from->SignColor());
  }
  return true;
}

// ---- The registry ----

namespace {

std::unique_ptr<TGRF_UserPalettesREG>& RegistryInstance() {
  // A local static is made at the first call, so it does not depend on the initialisation order of
  // other files. It holds null until CreateUserPalettes, and is replaced without a lock, so no
  // reader may be active while it is set or freed.
  static std::unique_ptr<TGRF_UserPalettesREG> registry;
  return registry;
}

// Null when the file cannot be loaded: the start goes on without it, and the log says why.
std::unique_ptr<TGClass_UserPalette> LoadPaletteFile(const std::string& fileName) {
  auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  try {
    palette->LoadVarnikClassFromFile(fileName, true);
  } catch (const std::exception& error) {
    LogWarning(GetResourceTextFmt(kMsgPaletteSkipped, {fileName, ErrorListTextOneLine(error)}));
    // The partly loaded object is freed here and does not reach the registry.
    return nullptr;
  }
  return palette;
}

// Sorted ignoring case, each text once: the order a folder search lists its files in.
TStringList SortedIgnoringCase() {
  TStringList list = CreateSortedStringList();
  // Set while the list is still empty, so that each later Add sorts and compares by the same rule.
  list.SetCaseSensitive(false);
  return list;
}

// The *.PAL files of SearchPath's folders, as one search over all of them lists them, but searched
// folder by folder: a folder whose search fails costs its own files and one warning, the others
// still load. A name taken by a file fails so too; a missing folder just has no palettes.
TStringList PaletteFiles(std::string_view SearchPath) {
  TStringList folders;
  SplitAtChar(SearchPath, U';', folders, true, true);
  TStringList searched = SortedIgnoringCase();
  TStringList files = SortedIgnoringCase();
  for (const std::string& folder : folders) {
    // A negative result marks a folder that is already in the list: "Pal;pal;Own" searches two
    // folders. This also keeps a failing folder named twice from being reported twice.
    if (searched.Add(folder) < 0) continue;
    // A fresh list for each folder, merged only after the search succeeds, so a search that breaks
    // off half way leaves none of its files in the result.
    TStringList found;
    try {
      // Raised inside the try block, so that a file in the folder's place takes the same way to
      // the warning as a failed search. When neither a folder nor a file exists, nothing is
      // raised.
      if (!FolderExists(folder) && FileExists(folder)) throw EVarnikError::CreateResFmt(kMsgNoFolder, {folder});
      FindFilesInFolders(folder, "*.PAL", found, false);
    } catch (const std::exception& error) {
      LogWarning(GetResourceTextFmt(kMsgPaletteSearchFailed, {folder, ErrorListTextOneLine(error)}));
      continue;
    }
    // The target list is sorted, so the load order follows the full names and not the order of the
    // folders in SearchPath.
    files.AddStrings(found);
  }
  return files;
}

}  // namespace

void TGRF_UserPalettesREG::LoadPalettes(std::string_view SearchPath, std::string_view ActivePal) {
  // Frees the palettes of an earlier call; pointers obtained from Palette or ActivePalette must
  // not be used after this.
  FPalettes.clear();
  std::int32_t active = 0;
  const TStringList files = PaletteFiles(SearchPath);
  for (const std::string& file : files) {
    std::unique_ptr<TGClass_UserPalette> palette = LoadPaletteFile(file);
    if (palette == nullptr) continue;
    // Count() is read before the push_back and so is the index this palette is about to get.
    // Skipped files take no index: if the first file fails, the second file's palette gets 0. A
    // later match overwrites an earlier one: with the names A, B, b and ActivePal "b", active
    // becomes 1 and then 2.
    if (SameTextLocale(palette->PaletteName(), ActivePal)) active = Count();
    FPalettes.push_back(std::move(palette));
  }
  if (FPalettes.empty()) {
    auto empty = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    empty->SetClassFileName(std::string(SearchPath) + std::string(kEmptyPaletteFile));
    FPalettes.push_back(std::move(empty));
  }
  // At least one palette is in the list by now and active is 0 when no name matched, so
  // ActivePalette gives an object from here on.
  FActiveIndex = active;
}

TGClass_UserPalette* TGRF_UserPalettesREG::Palette(std::int32_t Index) const {
  // A negative index must be turned away before the cast, which would make it a huge unsigned
  // number. FActiveIndex starts at -1, which is how ActivePalette comes to give null before
  // LoadPalettes.
  if (Index < 0 || Index >= Count()) return nullptr;
  return FPalettes[static_cast<std::size_t>(Index)].get();
}

const TGRF_UserPalettesREG* UserPalettes() { return RegistryInstance().get(); }

const TGClass_UserPalette* ActiveUserPalette() {
  const TGRF_UserPalettesREG* registry = UserPalettes();
  return registry != nullptr ? registry->ActivePalette() : nullptr;
}

void CreateUserPalettes() {
  const std::string directory = RegReadString(kSettingsKey, kSettingsSection, "Directory", "");
  const std::string active = RegReadString(kSettingsKey, kSettingsSection, "Active", "");
  auto registry = std::make_unique<TGRF_UserPalettesREG>();
  // Runs on a registry that is not yet visible. If it raises, the new one is freed and
  // RegistryInstance keeps what it had.
  registry->LoadPalettes(directory, active);
  RegistryInstance() = std::move(registry);
}

// Frees all palettes with the registry, so pointers from ActiveUserPalette end here as well.
void FreeUserPalettes() { RegistryInstance().reset(); }

void RegisterUserPaletteServices() {
  // Only hands over the two functions; no settings are read and no file is loaded until the core
  // start runs the step.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::UserPalettes, kSubsystem, CreateUserPalettes, FreeUserPalettes);
}

// ---- Registration ----

namespace {

void RegisterUserPaletteAttributes() {
  // The numbers must agree with the Ident values of the class, from PaletteNameIdent = 1 to
  // AssignSymbolOutLineIdent = 9, and the type names with the types that InitProperties creates.
  RegisterVarnikAttributes(TGClass_UserPalette::StaticVarnikClass(),
                           {{1, "PaletteName", "TG_PropertyString"},
                            {2, "SignPalette", "TGClass_GraphicSignPalette"},
                            {3, "ColorPalette", "TGClass_ColorPalette"},
                            {4, "LinePalette", "TGClass_LinePalette"},
                            {5, "FontPalette", "TGClass_FontPalette"},
                            {6, "SymbolPalette", "TGClass_SymbolPalette"},
                            {7, "AssignBackColor", "TG_PropertyByte"},
                            {8, "AssignSignColor", "TG_PropertyByte"},
                            {9, "AssignSymbolOutLine", "TG_PropertyByte"}});
}

}  // namespace

void ProvideUserPaletteClasses() {
  ProvideVarnikClass(kUserPaletteClassID, TGClass_UserPalette::StaticVarnikClass(),
                     {.ImageIndex = 85, .HelpClassID = 3231});
  RegisterUserPaletteAttributes();
}

}  // namespace varnik
