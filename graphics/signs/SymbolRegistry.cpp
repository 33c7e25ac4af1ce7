// The symbol registry: built-in libraries, the library list of the system library folder,
// loading by descriptor under the registry's own lock, and the look-ups drawing code uses.
#include "graphics/signs/SymbolRegistry.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/LibraryFiles.h"
#include "graphics/signs/SymbolLibrary.h"

namespace varnik {

namespace {

// 1614 "The signature/symbol table %s could not be loaded.", 1617 "Empty",
// 11142 "The symbol table %s was not loaded: %s"
constexpr std::uint16_t kMsgTableNotLoaded = 1614;
constexpr std::uint16_t kMsgEmpty = 1617;
constexpr std::uint16_t kMsgTableSkipped = 11142;
constexpr std::string_view kDefaultDescriptor = "VARNDEF";
constexpr std::string_view kFileExtension = ".SYM";

using TSymbolLibPtr = std::shared_ptr<const TGClass_SymbolLib>;

// Every symbol named by its number and without commands: drawn by special code.
std::unique_ptr<TGClass_SymbolLib> BuiltInLibrary(std::string_view descriptor, const std::vector<std::uint16_t>& numbers) {
  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  library->SetDescriptor(descriptor);
  library->SetDisplayName(descriptor);
  for (const std::uint16_t number : numbers) library->AddSymbol(number, std::to_string(number));
  library->CreateNumberIdxTab(false);
  return library;
}

std::vector<std::uint16_t> NumberRange(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> numbers;
  for (std::uint16_t number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

std::vector<TSymbolLibPtr> BuiltInLibraries() {
  std::vector<TSymbolLibPtr> libraries;
  auto empty = BuiltInLibrary("$TSISYTB", {0});
  empty->Symbols()->Symbol(0)->SetSymbolName(GetResourceText(kMsgEmpty));
  libraries.push_back(std::move(empty));
  std::vector<std::uint16_t> consistency = NumberRange(1, 44);
  std::erase(consistency, std::uint16_t{42});
  libraries.push_back(BuiltInLibrary("$Consistency", consistency));
  libraries.push_back(BuiltInLibrary("$Sampletypes", NumberRange(0, 21)));
  libraries.push_back(BuiltInLibrary("$Groundwater", NumberRange(0, 21)));
  return libraries;
}

std::unique_ptr<TGClass_SymbolLib> LoadLibraryFile(std::string_view descriptor) {
  const std::string fileName = LibraryFileName(descriptor, kFileExtension);
  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  library->LoadVarnikClassFromFile(fileName, true);
  library->SetDescriptor(descriptor);
  return library;
}

}  // namespace

TSGN_SymReg::TSGN_SymReg() : FLoadedSymbolLibs(BuiltInLibraries()) {}

TSGN_SymReg::~TSGN_SymReg() = default;

void TSGN_SymReg::ReadSymbList() {
  std::vector<std::string> names = ListLibraryDescriptors(kFileExtension);
  for (std::string_view special : {"$Consistency", "$Sampletypes", "$Groundwater"}) names.emplace_back(special);
  const std::unique_lock guard(FLock);
  FSymList = std::move(names);
}

std::vector<std::string> TSGN_SymReg::SYM_List() const {
  const std::shared_lock guard(FLock);
  return FSymList;
}

void TSGN_SymReg::LoadSymbolLib(std::string_view Descriptor, bool IgnoreException) {
  if (Descriptor.empty() || FindSymbolLib(Descriptor) != nullptr) return;
  // Read outside the lock: look-ups go on meanwhile, and a failure touches nothing listed.
  std::unique_ptr<TGClass_SymbolLib> library;
  try {
    library = LoadLibraryFile(Descriptor);
  } catch (const std::exception& error) {
    if (IgnoreException) {
      WarnDroppedLoadOnce(kMsgTableSkipped, Descriptor, error);
      return;
    }
    RaiseErrorWithResourceContext(error, 2, kMsgTableNotLoaded, {std::string(Descriptor)}, EC_IOError);
  }
  const std::unique_lock guard(FLock);
  // Another caller may have loaded it meanwhile: the first stays.
  if (FindLocked(Descriptor) != nullptr) return;
  FLoadedSymbolLibs.push_back(std::move(library));
}

void TSGN_SymReg::UnLoadSymbolLib(std::string_view Descriptor) {
  const std::unique_lock guard(FLock);
  const auto found = std::ranges::find_if(
      FLoadedSymbolLibs, [&](const TSymbolLibPtr& library) { return SameTextAscii(library->Descriptor(), Descriptor); });
  if (found != FLoadedSymbolLibs.end()) FLoadedSymbolLibs.erase(found);
}

void TSGN_SymReg::StoreSymbolLib(std::string_view Descriptor, const std::string& FileName) const {
  const TSymbolLibPtr library = FindSymbolLib(Descriptor);
  if (library == nullptr) return;
  // A listed library never changes, and writing may touch the object: a copy is written.
  const std::unique_ptr<TG_Varnik> copy = library->CreateRootClassCopy();
  copy->SaveVarnikClassToFile(FileName);
}

TSymbolLibPtr TSGN_SymReg::FindSymbolLib(std::string_view Descriptor) const {
  const std::shared_lock guard(FLock);
  return FindLocked(Descriptor);
}

TSymbolLibPtr TSGN_SymReg::FindLocked(std::string_view Descriptor) const {
  for (const TSymbolLibPtr& library : FLoadedSymbolLibs) {
    if (SameTextAscii(library->Descriptor(), Descriptor)) return library;
  }
  return nullptr;
}

void TSGN_SymReg::RefreshSymbolLib(std::string_view Descriptor, std::unique_ptr<TGClass_SymbolLib> SymbolLib) {
  if (SymbolLib == nullptr) return;
  SymbolLib->SetDescriptor(Descriptor);
  SymbolLib->CreateNumberIdxTab(false);
  TSymbolLibPtr library(std::move(SymbolLib));
  const std::unique_lock guard(FLock);
  std::erase_if(FLoadedSymbolLibs,
                [&](const TSymbolLibPtr& loaded) { return SameTextAscii(loaded->Descriptor(), Descriptor); });
  FLoadedSymbolLibs.push_back(std::move(library));
}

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

TSGN_SymReg* SymbolLibraries() { return dynamic_cast<TSGN_SymReg*>(SymbolRegistry()); }

void CreateSymbolRegistry() {
  auto registry = std::make_unique<TSGN_SymReg>();
  registry->ReadSymbList();
  registry->LoadSymbolLib(kDefaultDescriptor, false);
  RegisterSymbolRegistry(std::move(registry));
}

void FreeSymbolRegistry() { RegisterSymbolRegistry(nullptr); }

}  // namespace varnik
