// The chosen sign library, guarded: it is set at start-up and per configuration, read by every
// new sign reference.
#include "graphics/signs/DefaultSignLibrary.h"

#include <mutex>

namespace varnik {

namespace {

std::mutex& DefaultSignLibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& DefaultSignLibraryText() {
  static std::string library(BuiltInSignLibrary);
  return library;
}

}  // namespace

std::string DefaultSignLibrary() {
  std::lock_guard lock(DefaultSignLibraryMutex());
  return DefaultSignLibraryText();
}

void SetDefaultSignLibrary(std::string_view library) {
  std::lock_guard lock(DefaultSignLibraryMutex());
  DefaultSignLibraryText() = std::string(library);
}

}  // namespace varnik
