// Fuzz target for the document import standards: a pattern from the configuration taken to a
// list of delivered file names under the search limits. The first byte picks the standard's
// type, the first line is its pattern and every other line a file name. A pattern that does not
// compile raises EVarnikError; otherwise each result is a given file, in the given order, whose
// object name and parameters (exactly the type's) are texts of its name.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "model/documents/DocumentImportStandards.h"

namespace varnik {
namespace {

void RegisterOnce() {
  static const bool done = [] {
    ProvideCoreClasses();
    ProvideDocumentImportClasses();
    RegisterVarnikClasses();
    // A search stopped by a limit is logged; the fuzzer's output needs no such lines.
    SetLogSink([](const std::string&) {});
    return true;
  }();
  (void)done;
}

void CheckResult(const TGClass_DocImportDepth& depth, const std::string& file, TDIRSType type) {
  const std::string name = ExtractFileNameNoExt(file);
  const auto isPartOfName = [&](const std::string& text) { return name.find(text) != std::string::npos; };
  if (!isPartOfName(depth.ObjectName())) FuzzFail("an object name is no text of its file's name");
  const std::vector<std::string> keys =
      type == dirs_standard ? std::vector<std::string>{"SUFFIX"} : std::vector<std::string>{"DEPTHTO", "DEPTHFROM"};
  if (depth.Params().size() != keys.size()) FuzzFail("a result has other parameters than its type");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (depth.Params()[i].first != keys[i]) FuzzFail("a result has other parameters than its type");
    if (!isPartOfName(depth.Params()[i].second)) FuzzFail("a parameter is no text of its file's name");
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  RegisterOnce();
  const TDIRSType type = data[0] % 2 == 0 ? dirs_Depth : dirs_standard;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t lineEnd = rest.find('\n');
  TStringList files;
  if (lineEnd != std::string_view::npos) {
    std::string_view names = rest.substr(lineEnd + 1);
    for (std::size_t next = names.find('\n'); !names.empty(); next = names.find('\n')) {
      files.Add(std::string(names.substr(0, next)));
      names = next == std::string_view::npos ? std::string_view() : names.substr(next + 1);
    }
  }
  auto standard = TG_Varnik::CreateRoot<TGClass_DocumentImportRegExStandard>();
  standard->SetRegEx(rest.substr(0, lineEnd));
  standard->SetDIRSType(type);
  auto depths = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
  try {
    depths->ProcessExpression(files, standard.get());
  } catch (const EVarnikError&) {
    if (depths->Count() != 0) FuzzFail("a refused pattern left results");
    return;
  }
  std::int32_t file = 0;
  for (std::int32_t i = 0; i < depths->Count(); ++i) {
    const TGClass_DocImportDepth* depth = depths->Depth(i);
    while (file < files.Count() && files[file] != depth->FileName()) ++file;
    if (file == files.Count()) FuzzFail("a result is no given file, or out of order");
    CheckResult(*depth, files[file++], type);
    depth->GetDocumentName("Bohrkern");
  }
  if (depths->Count() > 0) {
    auto found = TG_Varnik::CreateRoot<TGClass_DocImportDepths>();
    depths->GetCollectionByObjectName(depths->Depth(0)->ObjectName(), *found);
    if (found->Count() == 0) FuzzFail("a result is not found by its own object name");
  }
}

std::string Seed(TDIRSType type, std::string_view text) { return std::string(1, static_cast<char>(type)) + std::string(text); }

}  // namespace

int WriteSeeds(const std::string& folder) {
  RegisterOnce();
  const std::vector<std::string> seeds = {
      Seed(dirs_Depth,
           "(?<OBJECTNAME>[a-z0-9]+)_(?<DEPTHFROM>\\d+(\\.\\d+)?)-(?<DEPTHTO>\\d+(\\.\\d+)?)\n"
           "/daten/Kern/B12_3.5-4.0.jpg\nB13_10-12.5.png\nohne Tiefe.pdf\nB12_0-1.tif"),
      Seed(dirs_standard, "^(?<objectname>.+?)\\s*\\((?<suffix>[^)]*)\\)$\nP\xC3\xBC" "tz 7 (Ansicht).jpg\nP7 ().png\nP8.png"),
      Seed(dirs_Depth, "(a+)+$\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!\n"),
      Seed(dirs_standard, "(?<objectname>[\n"),
      Seed(dirs_Depth, "(?<OBJECTNAME>\\w+)|(?<DEPTHTO>x)\n\xFF\xFE.doc\nC:\\Ablage\\Brunnen.DOC"),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
