// The units at start-up: the core-start steps of the process-wide catalogue (with its download
// fallback), the unit systems and the current unit system, and the table model's view of the catalogue.
#include "catalogues/units/UnitServices.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "catalogues/units/UnitCatalogue.h"
#include "catalogues/units/UnitSystems.h"
#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"
#include "core/text/StringList.h"
#include "core/net/VarnikHTTP.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Connects the process-wide unit catalogue and the unit systems to the core start, and the
// catalogue to the table model. At start-up the catalogue is created, then filled from its file in
// the configuration folder or, when that file is missing, from a download that is saved for the
// next start. The interactive update uses the same download path but replaces the catalogue only
// by a higher version. The table model reaches the catalogue through an adapter that looks it up
// at each call. Registration has to happen before the core starts, since it only notes the steps
// to run.
constexpr std::int32_t kUnitSubsystem = 12;


// Loaded into a catalogue of its own first: a right header over a damaged body must not leave
// the catalogue half filled. Failures raise.
std::unique_ptr<TGClass_GUnitSystem> FetchUnitCatalogue(TGClass_GUnitSystem& catalogue, std::string_view downloadAddress,
                                                        const TUnitCatalogueFetch& fetch) {
  TVarnikStream stream;
  // A missing answer is turned into an exception, so callers have a single way of failure to
  // handle.
  if (!fetch(downloadAddress, stream)) throw EVarnikError::CreateStr("The download gave no answer.");
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  catalogue.GetStmIdf(idf, oldStreamClassID);
  // The stream is checked against the identification of the catalogue class before any of its body
  // is read.
  stream.CheckStream(idf);
  std::unique_ptr<TGClass_GUnitSystem> downloaded = TG_Varnik::CreateLocal<TGClass_GUnitSystem>();
  downloaded->LoadVarnikClassFromStream(stream);
  return downloaded;
}

void TakeUnitCatalogue(TGClass_GUnitSystem& catalogue, TGClass_GUnitSystem& downloaded) {
  // The catalogue takes no lock, so this must not run while other threads look up or convert
  // units.
  catalogue.AssignClass(&downloaded);
  // The dictionary points to units it does not own, so it has to be built again whenever the units
  // are replaced. Without this, lookups would still go by the old entries.
  catalogue.RebuildUnitDictionary();
}

void DownloadUnitCatalogue(TGClass_GUnitSystem& catalogue, const std::string& fileName,
                           std::string_view downloadAddress, const TUnitCatalogueFetch& fetch) {
  const std::unique_ptr<TGClass_GUnitSystem> downloaded = FetchUnitCatalogue(catalogue, downloadAddress, fetch);
  // Taken before it is saved, the reverse of the interactive update: at start-up a folder that
  // cannot be written must not cost the units of this run.
  TakeUnitCatalogue(catalogue, *downloaded);
  try {
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    downloaded->SaveVarnikClassToFile(fileName);
  } catch (const std::exception& error) {
    // The catalogue is loaded; the next start downloads it again.
    LogWarning("The unit catalogue could not be saved as " + fileName + ": " + error.what());
  }
}

// The configuration folder (with its trailing delimiter) and the download address; false
// without a configuration.
bool UnitCatalogueSource(std::string& folder, std::string& downloadAddress) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  // Covers a missing configuration as well as one without a system part. Both results are then
  // left as they were.
  if (system == nullptr) return false;
  folder = IncludeTrailingPathDelimiter(ResolveStoredPath(system->ConfigFolder()));
  downloadAddress = system->UnitConversionURL;
  return true;
}

// The table model asks the process-wide catalogue; without one nothing converts.
class TGlobalUnitCatalogue final : public IUnitCatalogue {
 public:
  bool UnitExist(std::string_view symbol) override {
    // Asked for at each call and not kept, because this object is registered before the catalogue
    // exists and the catalogue may be freed before it.
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    return catalogue != nullptr && catalogue->UnitExist(symbol);
  }
  bool IsConvertable(std::string_view source, std::string_view destination) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    return catalogue != nullptr && catalogue->IsConvertable(source, destination);
  }
  bool SameUnit(std::string_view a, std::string_view b) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    // Without a catalogue only identical texts count as the same unit.
    return catalogue != nullptr ? catalogue->SameUnit(a, b) : a == b;
  }
  bool NeedTransformation(std::string_view source, std::string_view destination,
                          TUnitConversion& conversion) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    std::unique_ptr<TAffineConstant> map;
    // The conversion is written only when the result is true; callers must not read it otherwise.
    if (catalogue == nullptr || !catalogue->NeedTransformation(source, destination, map)) return false;
    conversion = TUnitConversion{map->Offset, map->Factor};
    return true;
  }
  std::vector<std::string> ConvertibleUnits(std::string_view referenceUnit) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    if (catalogue == nullptr) return {};
    TStringList symbols;
    // The catalogue fills this list in step with the symbols; only the symbols are handed on.
    std::vector<TGClass_GUnitSystem_Unit*> units;
    catalogue->GetConvertibleUnits(symbols, units, referenceUnit, BuildLocalizeLanguageString, gstr_german);
    return std::vector<std::string>(symbols.begin(), symbols.end());
  }
  bool UnitNames(std::string_view symbol, TBuildLocalizeStringType stringType, TResourceLanguage language,
                 std::string& shortName, std::string& longName) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    const TGClass_GUnitSystem_Unit* unit = catalogue != nullptr ? catalogue->FindUnit(symbol) : nullptr;
    // Both names keep their former content when the symbol is unknown.
    if (unit == nullptr) return false;
    shortName = unit->UnitShortName(stringType, language);
    longName = unit->UnitLongName(stringType, language);
    return true;
  }
  bool Convert(std::string_view source, std::string_view destination, double value, double& target) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    return catalogue != nullptr && catalogue->Convert(source, destination, value, target);
  }
  std::int32_t DestinationDecimals(std::string_view source, std::string_view destination,
                                   std::int32_t sourceDecimals) override {
    const TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
    // Without a catalogue the number of decimals stays as it is: 2 remains 2.
    return catalogue != nullptr ? catalogue->GetDestinationDecimals(source, destination, sourceDecimals)
                                : sourceDecimals;
  }
};

// Step 26 of the core start: create, then load; the loader reports its own failures, so the
// start goes on with an empty catalogue.
void CreateAndLoadGlobalUnitCatalogue() {
  // Comes before the configuration is asked for, so the catalogue exists, though empty, even when
  // there is no configuration.
  CreateGlobalUnitCatalogue();
  std::string folder;
  std::string downloadAddress;
  if (UnitCatalogueSource(folder, downloadAddress))
    LoadUnitCatalogue(*GlobalUnitCatalogue(), folder, downloadAddress, UnitCatalogueFetch().Get());
}

// Step 27: the user unit systems of the system folder, then the predefined ones.
void LoadUnitSystemsOfSystemFolder() {
  LoadGlobalUnitSystems(IncludeTrailingPathDelimiter(SystemLibraryFolder()));
}

// Step 28: the current unit system is the user's choice; an empty store gives none.
void ReadCurrentUnitSystem() {
  SetCurrentUnitSystem(RegReadString("UserSettings\\", "UnitConversion\\", "UnitSystem", ""));
}

}  // namespace

bool FetchWithVarnikHTTP(std::string_view address, TVarnikStream& stream) {
  TVarnikHTTP* http = VarnikHTTP();
  // During the core start this ends as a line in the log; in the interactive update it reaches the
  // caller.
  if (http == nullptr) throw EVarnikError::CreateStr("No HTTP client is running.");
  return http->Get(kMsgObjectTypes, address, stream);
}

bool LoadUnitCatalogue(TGClass_GUnitSystem& catalogue, const std::string& configFolder,
                       std::string_view downloadAddress, const TUnitCatalogueFetch& fetch) {
  // Plain joining of two texts, so the folder must end with its delimiter: "cfg/" works, while
  // "cfg" would name a file beside the folder. UnitCatalogueSource adds the delimiter.
  const std::string fileName = configFolder + std::string(kUnitCatalogueFile);
  try {
    // An existing file decides alone. When it cannot be loaded, the catalogue ends up empty and no
    // download is tried, so the damaged file stays in place until it is removed or replaced by an
    // update.
    if (FileExists(fileName)) {
      catalogue.LoadVarnikClassFromFile(fileName, true);
      // A symbol met twice does not make the load fail; the result is true all the same.
      catalogue.RebuildUnitDictionary();
      return true;
    }
    if (downloadAddress.empty()) {
      catalogue.Reset();
      LogWarning("The unit catalogue " + fileName + " is missing and no download address is set: no unit converts.");
      return false;
    }
    DownloadUnitCatalogue(catalogue, fileName, downloadAddress, fetch);
    return true;
  } catch (const std::exception& error) {
    // The file is read straight into this catalogue, so a failure halfway may leave some groups
    // behind; they are dropped here.
    catalogue.Reset();
    LogWarning("The unit catalogue could not be loaded (" + fileName + "): " + error.what());
    return false;
  }
}

bool UserUpdateFile(TGClass_GUnitSystem& catalogue, const std::string& configFolder, std::string_view downloadAddress,
                    const TUnitCatalogueFetch& fetch) {
  // Unlike LoadUnitCatalogue, nothing is caught here: failures of the download, the folder or the
  // save go to the caller, and all of them happen before the catalogue is touched.
  const std::unique_ptr<TGClass_GUnitSystem> downloaded = FetchUnitCatalogue(catalogue, downloadAddress, fetch);
  // An equal version counts as up to date: with 7 installed, a downloaded 7 changes nothing and an
  // 8 is taken.
  if (downloaded->Version() <= catalogue.Version()) {
    ShowMessageDialogByID(8781, kMsgMeasurementUnits, mtInformation);  // up to date
    return false;
  }
  // Saved before it is taken: a failed save leaves the installed catalogue as it was.
  const std::string fileName = configFolder + std::string(kUnitCatalogueFile);
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
  downloaded->SaveVarnikClassToFile(fileName);
  TakeUnitCatalogue(catalogue, *downloaded);
  ShowMessageDialogByID(5644, kMsgMeasurementUnits, mtInformation);  // update successful
  return true;
}

bool UserUpdateFile() {
  TGClass_GUnitSystem* catalogue = GlobalUnitCatalogue();
  std::string folder;
  std::string downloadAddress;
  // The catalogue is tested first because it is dereferenced below; without one the configuration
  // is not read.
  if (catalogue == nullptr || !UnitCatalogueSource(folder, downloadAddress)) return false;
  return UserUpdateFile(*catalogue, folder, downloadAddress, UnitCatalogueFetch().Get());
}

void RegisterUnitServices() {
  // Each step is registered with its counterpart for the shutdown, so what a step sets up is also
  // taken down by the core.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::UnitCatalogue, kUnitSubsystem, CreateAndLoadGlobalUnitCatalogue,
                             FreeGlobalUnitCatalogue);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::UnitSystems, kUnitSubsystem, LoadUnitSystemsOfSystemFolder,
                             FreeGlobalUnitSystems);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::CurrentUnitSystem, kUnitSubsystem, ReadCurrentUnitSystem,
                             [] { SetCurrentUnitSystem(""); });
  RegisterUnitCatalogue(std::make_unique<TGlobalUnitCatalogue>());
}

// Both the core-start step and the interactive update read their fetch from this slot, so
// replacing it redirects both.
VARNIK_VALUE_SLOT(UnitCatalogueFetch, TUnitCatalogueFetch, "UnitCatalogueFetch", kTestSeam, &FetchWithVarnikHTTP);

}  // namespace varnik
