// The sign registry: the built-in library, the library list of the system library folder, loading
// by descriptor under the registry's own lock, the look-ups drawing code uses and the default table.
#include "graphics/signs/SignRegistry.h"

#include <algorithm>
#include <utility>

#include "core/app/TranslationTypes.h"
#include "core/text/TextCase.h"
#include "graphics/signs/DefaultSignLibrary.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/LibraryFiles.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// This library is made in memory and needs no file. It is not BuiltInSignLibrary, the default
// table, which CreateSignRegistry loads by descriptor.
constexpr std::string_view kBuiltInDescriptor = "$TSISYTB";
// All three colour channels are full, so the value is white whichever order the channels are
// stored in.
constexpr std::int32_t kWhite = 0xFFFFFF;

constexpr std::string_view kDefaultTableKey = "ChildWindows\\GRFMAIN";
constexpr std::string_view kDefaultTableSection = "UserPalOpt";
constexpr std::string_view kDefaultTableName = "DefaultSignLIB";

using TSignLibPtr = std::shared_ptr<const TGClass_SignLib>;
using TPalettePtr = std::shared_ptr<const TGClass_ColorPalette>;

// The library is filled while it is still modifiable and returned as a pointer to const, because a
// listed library is only read.
TSignLibPtr BuiltInLibrary() {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  library->SetDescriptor(kBuiltInDescriptor);
  library->SetDisplayName(kBuiltInDescriptor);
  TGClass_BasicSign* sign = library->Signs()->AddSign();
  sign->SetSignNumber(0);
  sign->SetSignName(GetResourceText(kMsgEmpty));
  sign->SetSignType(SgnNull);
  sign->SetBKColor(kWhite);
  // No file load runs here to build the tables, so it is done by hand, after the sign has its
  // number, name and background. A look-up of number 0 then finds index 0.
  library->RebuildRuntimeTables();
  return library;
}

std::unique_ptr<TGClass_SignLib> ReadLibraryFile(std::string_view descriptor) {
  return LoadSystemLibrary<TGClass_SignLib>(descriptor, kSignLibExtension);
}

// The standard palette lives from the core objects' start to their stop, longer than any look-up.
TPalettePtr StandardPalette() {
  const TGClass_ColorPalette* palette = StandardColorPalette();
  if (palette == nullptr) return nullptr;
  // The empty deleter makes this a pointer that does not own the palette: releasing the last copy
  // leaves the standard palette alone. Callers can so treat it like a library's palette.
  return TPalettePtr(palette, [](const TGClass_ColorPalette*) {});
}

TPalettePtr LibraryPalette(const TSignLibPtr& library, bool unique) {
  // An unknown library gives the standard palette for the unique table as well, so in that case
  // both tables are the same one.
  if (library == nullptr) return StandardPalette();
  const TGClass_ColorPalette* palette = unique ? library->UniqueColors() : library->Colors();
  // The pointer refers to the palette but shares ownership of the library. A caller holding only
  // the palette thus keeps the whole library alive, even after it has been unloaded or replaced.
  return palette != nullptr ? TPalettePtr(library, palette) : nullptr;
}

// The three helpers below turn a missing palette into the neutral answers 0, 0 and -1, so the
// colour look-ups need no test of their own.
std::int32_t PaletteCount(const TPalettePtr& palette) { return palette != nullptr ? palette->Count() : 0; }
std::int32_t PaletteColor(const TPalettePtr& palette, std::int32_t index) {
  return palette != nullptr ? palette->GetColor(index) : 0;
}
std::int32_t PaletteIndexOfColor(const TPalettePtr& palette, std::int32_t color) {
  return palette != nullptr ? palette->GetColorIndexByColor(color) : -1;
}

TSgnDrawType SignTypeAt(const TSignLibPtr& library, std::int32_t index) {
  const TGClass_BasicSign* sign = library != nullptr ? library->Sign(index) : nullptr;
  return sign != nullptr ? sign->SignType() : SgnNull;
}

}  // namespace

// The in-memory library is in the list from the start, so it can be found before any file has been
// read.
TSGN_SgnReg::TSGN_SgnReg() : FLibraries({BuiltInLibrary()}) {}

TSGN_SgnReg::~TSGN_SgnReg() = default;

void TSGN_SgnReg::ReadSignList() { FLibraries.SetFileList(ListLibraryDescriptors(kSignLibExtension)); }

std::vector<std::string> TSGN_SgnReg::SGN_List() const { return FLibraries.FileList(); }

void TSGN_SgnReg::LoadSignLib(std::string_view Descriptor, bool IgnoreException) {
  // ReadLibraryFile is handed over as the function that makes the library, while the list decides
  // whether it is needed and what becomes of an error.
  FLibraries.Load(Descriptor, IgnoreException, kMsgSignTableSkipped, ReadLibraryFile);
}

void TSGN_SgnReg::UnLoadSignLib(std::string_view Descriptor) { FLibraries.UnLoad(Descriptor); }

void TSGN_SgnReg::StoreSignLib(std::string_view Descriptor, const std::string& FileName) const {
  FLibraries.Store(Descriptor, FileName);
}

TSignLibPtr TSGN_SgnReg::FindSignLib(std::string_view Descriptor) const { return FLibraries.Find(Descriptor); }

void TSGN_SgnReg::RefreshSignLib(std::string_view Descriptor, std::unique_ptr<TGClass_SignLib> SignLib) {
  // A null library is ignored and does not remove the listed one; UnLoadSignLib is there for that.
  if (SignLib == nullptr) return;
  SignLib->SetDescriptor(Descriptor);
  // The tables are rebuilt before the library is handed over, because the caller may have changed
  // signs since the last rebuild and nothing may write to it once it is listed.
  SignLib->RebuildRuntimeTables();
  FLibraries.Replace(Descriptor, std::move(SignLib));
}

std::int32_t TSGN_SgnReg::GetSignCount(std::string_view Descriptor) const {
  // The local shared pointer keeps the library alive until the method returns, even if another
  // thread unloads it meanwhile. The other look-ups work in the same way.
  const TSignLibPtr library = FindSignLib(Descriptor);
  return library != nullptr ? library->SignCount() : 0;
}

std::string TSGN_SgnReg::GetSignName(std::string_view Descriptor, std::int32_t Index) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  return library != nullptr ? library->GetSignNameByIndex(Index) : std::string();
}

std::int32_t TSGN_SgnReg::GetSignIndexByName(std::string_view Descriptor, std::string_view SignName) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  return library != nullptr ? library->GetSignIndexByName(SignName) : -1;
}

std::int32_t TSGN_SgnReg::GetSignIndexByNumber(std::string_view Descriptor, std::int32_t Number) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  return library != nullptr ? library->GetSignIndexByNumber(Number) : 0;
}

std::shared_ptr<const TGClass_BasicSign> TSGN_SgnReg::GetSignByNumber(std::string_view Descriptor,
                                                                     std::int32_t Number) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  const TGClass_BasicSign* sign = library != nullptr ? library->GetSignByNumber(Number) : nullptr;
  // The pointer refers to the sign but counts as an owner of the library, since a sign lives only
  // as long as the library that holds it.
  return sign != nullptr ? std::shared_ptr<const TGClass_BasicSign>(library, sign) : nullptr;
}

std::int32_t TSGN_SgnReg::GetSignNumberByIndex(std::string_view Descriptor, std::int32_t Index) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  return library != nullptr ? library->GetSignNumberByIndex(Index) : -1;
}

TSgnDrawType TSGN_SgnReg::GetSignType(std::string_view Descriptor, std::int32_t Index) const {
  return SignTypeAt(FindSignLib(Descriptor), Index);
}

TSgnDrawType TSGN_SgnReg::GetSignTypeByNumber(std::string_view Descriptor, std::int32_t Number) const {
  const TSignLibPtr library = FindSignLib(Descriptor);
  // Both steps use the same library pointer, so the index cannot be applied to a different
  // library. An unknown number becomes index 0 and so gives the first sign's type.
  return library != nullptr ? SignTypeAt(library, library->GetSignIndexByNumber(Number)) : SgnNull;
}

TPalettePtr TSGN_SgnReg::GetColorTable(std::string_view Descriptor) const {
  return LibraryPalette(FindSignLib(Descriptor), false);
}

std::int32_t TSGN_SgnReg::GetColorCount(std::string_view Descriptor) const {
  return PaletteCount(GetColorTable(Descriptor));
}

std::string TSGN_SgnReg::GetColorName(std::string_view Descriptor, std::int32_t Index) const {
  const TPalettePtr palette = GetColorTable(Descriptor);
  return palette != nullptr ? palette->GetColorName(Index) : std::string();
}

std::int32_t TSGN_SgnReg::GetColorIndexByName(std::string_view Descriptor, std::string_view ColorName) const {
  const TPalettePtr palette = GetColorTable(Descriptor);
  return palette != nullptr ? palette->GetColorIndexByName(ColorName) : -1;
}

std::int32_t TSGN_SgnReg::GetColorIndexByColor(std::string_view Descriptor, std::int32_t AColor) const {
  return PaletteIndexOfColor(GetColorTable(Descriptor), AColor);
}

std::int32_t TSGN_SgnReg::GetColorByIndex(std::string_view Descriptor, std::int32_t Index) const {
  return PaletteColor(GetColorTable(Descriptor), Index);
}

TPalettePtr TSGN_SgnReg::GetUniqueColorTable(std::string_view Descriptor) const {
  return LibraryPalette(FindSignLib(Descriptor), true);
}

std::int32_t TSGN_SgnReg::GetUniqueColorCount(std::string_view Descriptor) const {
  return PaletteCount(GetUniqueColorTable(Descriptor));
}

std::int32_t TSGN_SgnReg::GetUniqueColorIndexByColor(std::string_view Descriptor, std::int32_t AColor) const {
  return PaletteIndexOfColor(GetUniqueColorTable(Descriptor), AColor);
}

std::int32_t TSGN_SgnReg::GetUniqueColorByIndex(std::string_view Descriptor, std::int32_t Index) const {
  return PaletteColor(GetUniqueColorTable(Descriptor), Index);
}

void TSGN_SgnReg::GetDefaultSignColors(const TGClass_GraphicSign& AGraphicSign, std::int32_t& BackColor,
                                       std::int32_t& SignColor) const {
  // The sign colour is set before the early return, so both outputs are filled on every path.
  SignColor = 0;
  const TGClass_MergedSign* defs = AGraphicSign.SignDefs();
  // Without definitions, or with a brush, there is no sign table to ask, and white is the answer.
  if (defs == nullptr || defs->SignType() == FTGL_Brush) {
    BackColor = kWhite;
    return;
  }
  const std::string table = defs->SignTab();
  // Despite its name, Index() supplies a sign number here, which is first turned into a position.
  // If number 7 is the third sign, the position is 2 and colour 2 is its background. An unknown
  // number gives position 0, the first sign's background; an unloaded table gives colour 0 of the
  // standard palette.
  BackColor = GetColorByIndex(table, GetSignIndexByNumber(table, defs->MainSign(1)->Index()));
}

std::string TSGN_SgnReg::InitializeDefaultSignTable() {
  // An empty answer stands for no choice made yet and leads on to the table of the UI language.
  std::string name = RegReadString(kDefaultTableKey, kDefaultTableSection, kDefaultTableName, "");
  if (name.empty()) {
    const TGClass_TranslationTypes* types = VarnikTranslationTypes();
    name = types != nullptr ? types->GetCurrentUILanguageSignTable() : std::string(BuiltInSignLibrary);
  }
  const std::vector<std::string> listed = SGN_List();
  // The name is checked against the file list, so ReadSignList must have run first. With an empty
  // list every name falls back to BuiltInSignLibrary, without a warning.
  if (std::ranges::none_of(listed, [&](const std::string& entry) { return SameTextAscii(entry, name); })) {
    name = std::string(BuiltInSignLibrary);
  } else {
    try {
      // Passing false lets a load error reach the handler below. With true it would be swallowed,
      // and a table that is not loaded would become the default.
      LoadSignLib(name, false);
    } catch (const std::exception& error) {
      WarnDroppedLoadOnce(kMsgSignTableSkipped, name, error);
      // The fallback is not loaded here; CreateSignRegistry has done that before calling this
      // method.
      name = std::string(BuiltInSignLibrary);
    }
  }
  // The default is set before the write, so it holds for this run even if the settings store
  // refuses the name.
  SetDefaultSignLibrary(name);
  try {
    // The name written is the one decided on, so after a fallback it replaces the earlier choice.
    RegWriteString(kDefaultTableKey, kDefaultTableSection, kDefaultTableName, name);
  } catch (const std::exception& error) {
    // The name is decided either way; a read-only settings store must not stop the core start.
    LogWarning(GetResourceTextFmt(kMsgDefaultNotSaved, {name, ErrorListTextOneLine(error)}));
  }
  return name;
}

// The result is also null when the registered object is of another class.
TSGN_SgnReg* SignLibraries() { return dynamic_cast<TSGN_SgnReg*>(SignRegistry()); }

void CreateSignRegistry() {
  auto registry = std::make_unique<TSGN_SgnReg>();
  // The order matters: the default table is checked against this list, and its fallback must be
  // loaded before the choice is made.
  registry->ReadSignList();
  registry->LoadSignLib(BuiltInSignLibrary, false);
  registry->InitializeDefaultSignTable();
  // Registration comes last, so other code never sees a half-filled registry. If loading
  // BuiltInSignLibrary raises, the new registry is destroyed and nothing is registered.
  RegisterSignRegistry(std::move(registry));
}

void FreeSignRegistry() {
  RegisterSignRegistry(nullptr);
  SetDefaultSignLibrary(BuiltInSignLibrary);
}

}  // namespace varnik
