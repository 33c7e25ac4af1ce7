// Fuzz target for the ground-description configuration files (".UGL"): the first byte picks the
// form (the input as it is, the tree under the pinned header, or an older file without header),
// the rest is the file, loaded by the registry as the core start loads it. A file loads or stays
// unloaded without an error leaving the registry; what loads writes a file that loads again and,
// once settled, writes back the same bytes, and its dictionaries register without harm.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescRegistry.h"

namespace varnik {
namespace {

enum TForm : std::uint8_t { AsItIs, WithHeader, WithoutHeader, FormCount };

constexpr std::string_view kDescriptor = "FUZZ";
// "VARNIK-UGLCONFIG" 1.0 under the old class ID 0.
const std::string kHeader = std::string("\0\0\x10\0", 4) + "VARNIK-UGLCONFIG" + std::string("\x01\0", 2);

std::string ScratchFolder() {
  static const std::string folder = FuzzScratchFolder("ugl-fuzz");
  return folder;
}

std::string Saved(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Loaded again through the registry; null when it stays unloaded.
TGClass_UGL_Conf* LoadThroughRegistry(TUGLConfigs& configs, const std::string& bytes) {
  {
    std::ofstream out(ScratchFolder() + std::string(kDescriptor) + ".UGL", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  configs.FreeAll();
  try {
    configs.CheckLoadUGL(ScratchFolder(), kDescriptor);
  } catch (...) {
    FuzzFail("a configuration file's error left the registry");
  }
  return configs.FindUGLConf(kDescriptor);
}

void CheckLoaded(TGClass_UGL_Conf& conf) {
  TStringList dictionaries;
  std::vector<std::int32_t> languages;
  conf.GetDictionaryList(dictionaries, &languages);
  (void)conf.ExportStandardsJSON();
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  (void)RealClassIDs();  // the server's registration, once
  const auto form = static_cast<TForm>(data[0] % FormCount);
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (form == WithHeader) bytes = kHeader + bytes;
  if (form == WithoutHeader && bytes.starts_with(kHeader)) bytes.erase(0, kHeader.size());

  TUGLConfigs configs;
  TGClass_UGL_Conf* conf = LoadThroughRegistry(configs, bytes);
  if (conf == nullptr) return;
  CheckLoaded(*conf);
  auto registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(ScratchFolder());
  configs.AddDictionariesToRegistration(*registration);
  configs.RemoveDictionariesFromRegistration(*registration);
  if (registration->GetRegistrationItems()->Count() != 0) FuzzFail("a registered dictionary was not removed");

  // An older file is written with the header; after one load the bytes settle.
  const std::string written = Saved(*conf);
  if (!written.starts_with(kHeader)) FuzzFail("a loaded configuration writes no header");
  TGClass_UGL_Conf* again = LoadThroughRegistry(configs, written);
  if (again == nullptr) FuzzFail("a written configuration does not load");
  const std::string settled = Saved(*again);
  TGClass_UGL_Conf* third = LoadThroughRegistry(configs, settled);
  if (third == nullptr || Saved(*third) != settled) FuzzFail("a settled configuration writes other bytes");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  (void)RealClassIDs();
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  for (std::uint16_t id = 1; id <= 2; ++id) {
    auto* standard = static_cast<TGClass_UGL_Conf_Standard*>(
        conf->UGL_Conf_Standards()->AddClassToCollection(TGClass_UGL_Conf_Standard::StaticVarnikClass()));
    standard->SetStandardID(id);
    standard->SetName("Standard " + std::to_string(id));
    standard->SetInterbeddedDictionary("INTERB");
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        standard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    property->SetPropertyID(static_cast<std::uint16_t>(10 + id));
    property->SetDictionary("SOIL");
  }
  const std::string stored = Saved(*conf);
  conf->WithOutStreamVersion = true;
  const std::string tree = Saved(*conf);  // the tree alone, as an older file begins
  const std::vector<std::string> seeds = {
      std::string(1, AsItIs) + stored,
      std::string(1, WithHeader) + stored.substr(kHeader.size()),
      std::string(1, WithoutHeader) + tree,
      std::string(1, AsItIs),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
