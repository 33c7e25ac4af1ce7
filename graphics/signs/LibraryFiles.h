// What the sign and symbol registries share about library files: the system library folder, the
// list of library files offered for choice, loading one, and the one warning a dropped load error
// leaves.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// The system library folder + Descriptor + Extension; a descriptor that would leave the folder
// raises what a missing file raises.
std::string LibraryFileName(std::string_view Descriptor, std::string_view Extension);
// The names without extension of the files matching "*" + Extension (ignoring case) in the system
// library folder, 1 to 8 characters long, sorted ignoring case (ASCII rule).
std::vector<std::string> ListLibraryDescriptors(std::string_view Extension);
// Logs the message (descriptor, error lines) once per message and descriptor: libraries are asked
// for again whenever a page is drawn.
void WarnDroppedLoadOnce(std::uint16_t MessageID, std::string_view Descriptor, const std::exception& Error);

// Error raised again with the line 1614 ("The signature/symbol table %s could not be loaded.")
// naming the descriptor on top, category EC_IOError: how every failed library load ends, so a
// raised error and a logged one read alike for signs and symbols.
[[noreturn]] void RaiseLibraryNotLoaded(const std::exception& Error, std::string_view Descriptor);

// A new library read from the class file (header checked, older tables converted), its
// descriptor then set to Descriptor; a failure raises RaiseLibraryNotLoaded's error.
template <class TLibrary>
std::unique_ptr<TLibrary> LoadLibraryFromFile(const std::string& FileName, std::string_view Descriptor) {
  auto library = TLibrary::template CreateRoot<TLibrary>();
  try {
    library->LoadVarnikClassFromFile(FileName, true);
  } catch (const std::exception& error) {
    RaiseLibraryNotLoaded(error, Descriptor);
  }
  library->SetDescriptor(Descriptor);
  return library;
}

// LoadLibraryFromFile of LibraryFileName(Descriptor, Extension): a refused descriptor fails as a
// missing file does, under the same line.
template <class TLibrary>
std::unique_ptr<TLibrary> LoadSystemLibrary(std::string_view Descriptor, std::string_view Extension) {
  std::string fileName;
  try {
    fileName = LibraryFileName(Descriptor, Extension);
  } catch (const std::exception& error) {
    RaiseLibraryNotLoaded(error, Descriptor);
  }
  return LoadLibraryFromFile<TLibrary>(fileName, Descriptor);
}

}  // namespace varnik
