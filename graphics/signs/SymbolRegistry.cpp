// The symbol registry: built-in libraries, the library list of the system library folder,
// loading by descriptor under the registry's own lock, and the look-ups drawing code uses.
#include "graphics/signs/SymbolRegistry.h"

#include <algorithm>
#include <utility>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/signs/LibraryFiles.h"
#include "graphics/signs/SymbolLibrary.h"

namespace varnik {

namespace {

// Keeps the symbol libraries in FLibraries and answers questions about them by descriptor. The
// constructor fills it with libraries made in code, ReadSymbList sets the names offered for
// choice, and LoadSymbolLib brings in a file through ReadLibraryFile. Each look-up first gets a
// shared pointer from FindSymbolLib and then asks the library itself, so a library replaced
// meanwhile lives until the call ends. CreateSymbolRegistry lists and loads before it registers
// the object, so other code gets it only with the default library in place.
constexpr std::string_view kDefaultDescriptor = "VARNDEF";
constexpr std::string_view kFileExtension = ".SYM";

using TSymbolLibPtr = std::shared_ptr<const TGClass_SymbolLib>;

// Every symbol named by its number and without commands: drawn by special code.
std::unique_ptr<TGClass_SymbolLib> BuiltInLibrary(std::string_view descriptor, const std::vector<std::uint16_t>& numbers) {
  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  library->SetDescriptor(descriptor);
  library->SetDisplayName(descriptor);
  // The name is the number as decimal text: number 7 becomes "7".
  for (const std::uint16_t number : numbers) library->AddSymbol(number, std::to_string(number));
  library->CreateNumberIdxTab(false);
  return library;
}

// Both ends are included: (0, 21) gives 22 numbers, and a first above last gives none. last must
// stay below 65535, since the 16-bit counter has to pass it for the loop to end.
std::vector<std::uint16_t> NumberRange(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> numbers;
  for (std::uint16_t number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

std::vector<TSymbolLibPtr> BuiltInLibraries() {
  std::vector<TSymbolLibPtr> libraries;
  auto empty = BuiltInLibrary("$TSISYTB", {0});
  // The symbol got the name "0" from BuiltInLibrary. It is renamed here, before the library goes
  // into the list, because the list holds pointers to const.
  empty->Symbols()->Symbol(0)->SetSymbolName(GetResourceText(kMsgEmpty));
  libraries.push_back(std::move(empty));
  std::vector<std::uint16_t> consistency = NumberRange(1, 44);
  // Leaves 43 numbers with a gap, so position and number have no fixed distance: 41 stands at
  // position 40, 43 at position 41.
  std::erase(consistency, std::uint16_t{42});
  libraries.push_back(BuiltInLibrary("$Consistency", consistency));
  libraries.push_back(BuiltInLibrary("$Sampletypes", NumberRange(0, 21)));
  libraries.push_back(BuiltInLibrary("$Groundwater", NumberRange(0, 21)));
  return libraries;
}

std::unique_ptr<TGClass_SymbolLib> ReadLibraryFile(std::string_view descriptor) {
  return LoadSystemLibrary<TGClass_SymbolLib>(descriptor, kFileExtension);
}

}  // namespace

TSGN_SymReg::TSGN_SymReg() : FLibraries(BuiltInLibraries()) {}

TSGN_SymReg::~TSGN_SymReg() = default;

void TSGN_SymReg::ReadSymbList() {
  std::vector<std::string> names = ListLibraryDescriptors(kFileExtension);
  // "$TSISYTB" is not added: it is loaded and can be found, but is not offered for choice.
  for (std::string_view special : {"$Consistency", "$Sampletypes", "$Groundwater"}) names.emplace_back(special);
  FLibraries.SetFileList(std::move(names));
}

std::vector<std::string> TSGN_SymReg::SYM_List() const { return FLibraries.FileList(); }

void TSGN_SymReg::LoadSymbolLib(std::string_view Descriptor, bool IgnoreException) {
  FLibraries.Load(Descriptor, IgnoreException, kMsgSymbolTableSkipped, ReadLibraryFile);
}

void TSGN_SymReg::UnLoadSymbolLib(std::string_view Descriptor) { FLibraries.UnLoad(Descriptor); }

void TSGN_SymReg::StoreSymbolLib(std::string_view Descriptor, const std::string& FileName) const {
  FLibraries.Store(Descriptor, FileName);
}

TSymbolLibPtr TSGN_SymReg::FindSymbolLib(std::string_view Descriptor) const { return FLibraries.Find(Descriptor); }

void TSGN_SymReg::RefreshSymbolLib(std::string_view Descriptor, std::unique_ptr<TGClass_SymbolLib> SymbolLib) {
  if (SymbolLib == nullptr) return;
  // Descriptor and number index are set while this call is still the sole owner. After Replace,
  // other threads may read the library, and it must not change any more. A null SymbolLib leaves
  // the listed library in place.
  SymbolLib->SetDescriptor(Descriptor);
  SymbolLib->CreateNumberIdxTab(false);
  FLibraries.Replace(Descriptor, std::move(SymbolLib));
}

// A library without symbols and one that is not loaded both give 0; FindSymbolLib tells them
// apart.
std::int32_t TSGN_SymReg::GetSymbolCount(std::string_view Descriptor) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  return library != nullptr ? library->SymbolCount() : 0;
}

std::string TSGN_SymReg::GetSymbolName(std::string_view Descriptor, std::int32_t Index) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  return library != nullptr ? library->GetSymbolNameByIndex(Index) : std::string();
}

std::int32_t TSGN_SymReg::GetSymbolIndexByName(std::string_view Descriptor, std::string_view AName) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  return library != nullptr ? library->GetSymbolIndexByName(AName) : -1;
}

std::int32_t TSGN_SymReg::GetSymbolIndexByNumber(std::string_view Descriptor, std::int32_t Number) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  return library != nullptr ? library->GetSymbolIndexByNumber(Number) : -1;
}

std::int32_t TSGN_SymReg::GetSymbolNumberByIndex(std::string_view Descriptor, std::int32_t Index) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  return library != nullptr ? library->GetSymbolNumberByIndex(Index) : -1;
}

// The cast gives null both when nothing is registered and when the registered object is of another
// class.
TSGN_SymReg* SymbolLibraries() { return dynamic_cast<TSGN_SymReg*>(SymbolRegistry()); }

void CreateSymbolRegistry() {
  auto registry = std::make_unique<TSGN_SymReg>();
  registry->ReadSymbList();
  // With false a failed load raises here, before the registration, so the half-made registry is
  // freed and never becomes visible.
  registry->LoadSymbolLib(kDefaultDescriptor, false);
  RegisterSymbolRegistry(std::move(registry));
}

void FreeSymbolRegistry() { RegisterSymbolRegistry(nullptr); }

}  // namespace varnik
