// The loaded libraries of one registry, signs or symbols alike: found by descriptor, loaded, stored,
// replaced and taken off under the list's own lock, beside the library files offered for choice.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/TextCase.h"
#include "graphics/signs/LibraryFiles.h"

namespace varnik {

// Look-ups take the lock shared, changes take it exclusively. A listed library never changes; one
// taken off lives while a caller holds it.
template <class TLibrary>
class TLoadedLibraries {
 public:
  using TLibraryPtr = std::shared_ptr<const TLibrary>;

  explicit TLoadedLibraries(std::vector<TLibraryPtr> BuiltIn) : FLibraries(std::move(BuiltIn)) {}

  void SetFileList(std::vector<std::string> Names) {
    const std::unique_lock guard(FLock);
    FFileList = std::move(Names);
  }
  std::vector<std::string> FileList() const {
    const std::shared_lock guard(FLock);
    return FFileList;
  }

  // The first library whose descriptor equals the text (ASCII rule); null when none.
  TLibraryPtr Find(std::string_view Descriptor) const {
    const std::shared_lock guard(FLock);
    return FindLocked(Descriptor);
  }

  // Read(Descriptor) gives the new library, unless Descriptor is empty or loaded already. A failure
  // lists nothing; it is raised unless IgnoreException, which logs SkippedMessage once instead.
  template <class TRead>
  void Load(std::string_view Descriptor, bool IgnoreException, std::uint16_t SkippedMessage, TRead&& Read) {
    if (Descriptor.empty() || Find(Descriptor) != nullptr) return;
    // Read outside the lock: look-ups go on meanwhile, and a failure touches nothing listed.
    TLibraryPtr library;
    try {
      library = Read(Descriptor);
    } catch (const std::exception& error) {
      if (!IgnoreException) throw;
      WarnDroppedLoadOnce(SkippedMessage, Descriptor, error);
      return;
    }
    const std::unique_lock guard(FLock);
    // Another caller may have loaded it meanwhile: the first stays.
    if (FindLocked(Descriptor) != nullptr) return;
    FLibraries.push_back(std::move(library));
  }

  void UnLoad(std::string_view Descriptor) {
    const std::unique_lock guard(FLock);
    const auto found = std::ranges::find_if(
        FLibraries, [&](const TLibraryPtr& library) { return SameTextAscii(library->Descriptor(), Descriptor); });
    if (found != FLibraries.end()) FLibraries.erase(found);
  }

  // The loaded library as a class file, through a temporary file; nothing when not loaded.
  void Store(std::string_view Descriptor, const std::string& FileName) const {
    const TLibraryPtr library = Find(Descriptor);
    if (library == nullptr) return;
    // A listed library never changes, and writing may touch the object: a copy is written.
    const auto copy = library->CreateRootClassCopy();
    copy->SaveVarnikClassToFile(FileName);
  }

  // Takes off every library of the descriptor and lists Library, complete already: shared
  // look-ups only read.
  void Replace(std::string_view Descriptor, TLibraryPtr Library) {
    const std::unique_lock guard(FLock);
    std::erase_if(FLibraries, [&](const TLibraryPtr& loaded) { return SameTextAscii(loaded->Descriptor(), Descriptor); });
    FLibraries.push_back(std::move(Library));
  }

 private:
  TLibraryPtr FindLocked(std::string_view Descriptor) const {
    for (const TLibraryPtr& library : FLibraries) {
      if (SameTextAscii(library->Descriptor(), Descriptor)) return library;
    }
    return nullptr;
  }

  mutable std::shared_mutex FLock;
  std::vector<std::string> FFileList;
  std::vector<TLibraryPtr> FLibraries;
};

}  // namespace varnik
