// The dictionaries the demonstration database's well reads: the files the system-file step
// writes into a test folder, registered and loaded with the well dictionary.
#pragma once

#include <string>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/FileFunctions.h"
#include "objects/records/DemoBoreholes.h"

namespace varnik {

inline void LoadDemoWellDictionaries(const std::string& AFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(AFolder);
  CreateEmptyDictionaryRegistrationFile(folder);
  CreateDemoDictionaryFiles(folder, true);
  CreateSystemDictionaryRegistration();
  SystemDictionaryRegistration()->SetSystemFolder(folder);
  LoadSystemDictionaryRegistration();
  SystemDictionaryRegistration()->LoadStreamDictionary(kDemoWellDictionary);
}

}  // namespace varnik
