// Fuzz target for layer-query files (".VLQ"): the first byte picks the stored version (8, whose
// texts are 8-bit, or 9) put into the pinned header, the rest is the query's tree. The file is
// loaded by the registry from its search folder: it loads or raises the reader's error and is
// then not kept; what loads writes a version-9 file that loads again to the same bytes.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"

namespace varnik {
namespace {

constexpr std::uint8_t kVersions[] = {8, 9};

// "Varnik-VLQOBJECT" under the old class ID 3627, without its version bytes.
const std::string kHeaderStart = std::string("\x2B\x0E\x10\0", 4) + "Varnik-VLQOBJECT";

std::string ScratchFolder() {
  static const std::string folder = [] {
    const std::string name = FuzzScratchFolder("vlq-fuzz");
    // The registry reads and writes its search path in the per-user settings: a scratch file.
    ::setenv("VARNIK_SETTINGS_FILE", (name + "settings.ini").c_str(), 1);
    return name;
  }();
  return folder;
}

std::string Saved(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// A registry whose only search folder is the scratch folder, holding the bytes as a file.
std::unique_ptr<TSVQ_LayerQueries> RegistryWithFile(const std::string& bytes, std::string& fileName) {
  fileName = ScratchFolder() + "FUZZ.VLQ";
  {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  auto registry = std::make_unique<TSVQ_LayerQueries>();
  TStringList folders;
  folders.Add(ScratchFolder());
  registry->SetSearchPath(folders);
  return registry;
}

TGClass_SVQ_LayerQuery* Load(TSVQ_LayerQueries& registry, const std::string& fileName) {
  try {
    return registry.LoadLayerQuery(fileName);
  } catch (const EVarnikError&) {
    if (registry.GetLayerQuery(fileName) != nullptr) FuzzFail("a damaged query file was kept");
    return nullptr;
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  (void)RealClassIDs();  // the server's registration, once
  const std::uint8_t version = kVersions[data[0] % std::size(kVersions)];
  const std::string bytes = kHeaderStart + std::string{static_cast<char>(version), '\0'} +
                            std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string fileName;
  auto registry = RegistryWithFile(bytes, fileName);
  TGClass_SVQ_LayerQuery* query = Load(*registry, fileName);
  if (query == nullptr) return;
  if (Load(*registry, fileName) != query) FuzzFail("a loaded query file was loaded again");

  const std::string written = Saved(*query);
  if (written.size() < kHeaderStart.size() + 2 || written[kHeaderStart.size()] != 9)
    FuzzFail("a loaded query writes no version-9 header");
  auto again = RegistryWithFile(written, fileName);
  TGClass_SVQ_LayerQuery* reloaded = Load(*again, fileName);
  if (reloaded == nullptr) FuzzFail("a written query file does not load");
  if (Saved(*reloaded) != written) FuzzFail("a written query file writes other bytes");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  (void)RealClassIDs();
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  query->SetObjectTypeDesc("BOHRUNG");
  query->SetSignDesc("SEP3");
  auto* clausel = static_cast<TGClass_SVQ_Clausel*>(
      query->Definitions()->Clausels()->AddClassToCollection(TGClass_SVQ_Clausel::StaticVarnikClass()));
  clausel->SetClauselName("Sand");
  clausel->SetClauselField("PETRO");
  clausel->ClauselDef()->SetSingleDef("S%");
  auto* layer = static_cast<TGClass_SVQ_Layer*>(
      query->Definitions()->Layers()->AddClassToCollection(TGClass_SVQ_Layer::StaticVarnikClass()));
  layer->SetLayerName("Sands");
  layer->SetLayerDef("$1:");
  auto* classification = static_cast<TGClass_SVQ_Operation*>(
      query->Execute()->Classifications()->AddClassToCollection(TGClass_SVQ_Operation::StaticVarnikClass()));
  classification->SetOperationName("SCHICHT");
  classification->IDs()->AddID(0);
  const std::string tree = Saved(*query).substr(kHeaderStart.size() + 2);
  // An empty query: no texts, so the same tree reads as version 8.
  const std::string empty = Saved(*TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>()).substr(kHeaderStart.size() + 2);
  const std::vector<std::string> seeds = {
      std::string(1, '\1') + tree,
      std::string(1, '\0') + tree,
      std::string(1, '\0') + empty,
      std::string(1, '\1'),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
