// Core start and stop: one place that knows the order of the process-wide objects and of the
// 30 steps that load the system files.
#include "core/app/CoreStart.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/app/CommandScripts.h"
#include "core/app/Plugins.h"
#include "core/app/Updates.h"
#include "core/app/GridViewSettings.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/PaperSizes.h"
#include "core/app/ProxyConfig.h"
#include "core/app/StringResources.h"
#include "core/app/TranslationTypes.h"
#include "core/app/TreeNodeDataGrid.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/app/VersionHistory.h"
#include "core/model/ClassCompare.h"
#include "core/model/ModelClasses.h"
#include "core/util/FileFunctions.h"
#include "core/util/RegistrySettings.h"
#include "core/net/VarnikHTTP.h"

namespace varnik {

void ProvideCoreClasses() {
  ProvideCoreModelClasses();
  ProvideMessageTableClasses();
  ProvideConfigClasses();
  ProvideTranslationClasses();
  ProvideApplicationClasses();
  ProvidePaperSizeClasses();
  ProvideUserClasses();
  ProvideRightsClasses();
  ProvideHistoryClasses();
  ProvideHttpClasses();
  ProvideGridViewClasses();
  ProvideCommandScriptClasses();
  ProvideUpdateClasses();
  ProvidePluginClasses();
  ProvideCompareClasses();
  RegisterTreeNodeDataGridReader();
}

namespace {

struct TStepHandlers {
  std::function<void()> Load;
  std::function<void()> Free;
  std::int32_t Subsystem = 0;
};
using TStepParts = std::vector<TStepHandlers>;

// The registrations are made at start-up on the main thread and read by the core start on the
// same thread; the lock only keeps a late registration from tearing a running load.
std::mutex& StepLock() {
  static std::mutex lock;
  return lock;
}

std::array<TStepParts, kCoreSystemFileStepCount>& RegisteredSteps() {
  static std::array<TStepParts, kCoreSystemFileStepCount> steps;
  return steps;
}

bool& SystemFilesLoadedFlag() {
  static bool loaded = false;
  return loaded;
}

std::int32_t& EditDimensionValue() {
  static std::int32_t value = 0;
  return value;
}

std::unique_ptr<TGClass_SystemPaperSizes>& PaperSizesInstance() {
  static std::unique_ptr<TGClass_SystemPaperSizes> instance;
  return instance;
}

// The system folder check. The folder goes after two line breaks, as the message's readers expect it.
void CheckSystemFolder() {
  const std::string folder = SystemLibraryFolder();
  if (folder.empty() || !FolderExists(folder))
    throw EVarnikError::CreateResFmt(5032, {std::string("\r\n\r\n") + folder});
}

// The edit dimension.
void ReadEditDimension() {
  EditDimensionValue() = RegReadInteger("ChildWindows\\LOCEDIT", "EditOptions", "EditDimension", 0);
}

// Users and groups: the method restrictions name the users and groups, so those come first.
void LoadUsersAndRestrictions() {
  CreateGlobalUsersAndGroups();
  TGClass_UsersAndGroups::LoadConfigFile();
  CreateGlobalMethodRestrictionConfig();
  TGClass_MethodRestrictionConfig::LoadConfigFile();
}

void FreeUsersAndRestrictions() {
  FreeGlobalMethodRestrictionConfig();
  FreeGlobalUsersAndGroups();
}

// Paper sizes: the file is optional.
void LoadPaperSizes() {
  PaperSizesInstance() = TG_Varnik::CreateGlobal<TGClass_SystemPaperSizes>();
  const std::string fileName = SystemPaperSizesFileName();
  if (!fileName.empty() && FileExists(fileName)) PaperSizesInstance()->LoadVarnikClassFromFile(fileName, true);
}

void FreePaperSizes() { PaperSizesInstance().reset(); }

std::size_t StepIndex(TCoreSystemFileStep AStep) { return static_cast<std::size_t>(AStep) - 1; }

TStepHandlers BuiltInStep(TCoreSystemFileStep step) {
  switch (step) {
    case TCoreSystemFileStep::SystemFolderCheck: return {CheckSystemFolder, nullptr};
    case TCoreSystemFileStep::EditDimension: return {ReadEditDimension, [] { EditDimensionValue() = 0; }};
    case TCoreSystemFileStep::UsersAndGroups: return {LoadUsersAndRestrictions, FreeUsersAndRestrictions};
    case TCoreSystemFileStep::PaperSizes: return {LoadPaperSizes, FreePaperSizes};
    default: return {};
  }
}

TStepParts StepAt(TCoreSystemFileStep step) {
  const std::lock_guard lock(StepLock());
  const TStepParts& registered = RegisteredSteps()[StepIndex(step)];
  if (!registered.empty()) return registered;
  TStepHandlers builtIn = BuiltInStep(step);
  if (!builtIn.Load && !builtIn.Free) return {};
  return {std::move(builtIn)};
}

// The steps whose failure leaves their objects out and the start going on.
bool StepSwallowsErrors(TCoreSystemFileStep step) {
  using enum TCoreSystemFileStep;
  return step == ValueExtensions || step == DataSequenceImportFilters || step == ReportPlugins ||
         step == UnitCatalogue;
}

// The order of the core stop: the objects as the stop lists them, then the steps that free
// nothing of their own.
constexpr std::array<TCoreSystemFileStep, kCoreSystemFileStepCount> kFreeOrder = [] {
  using enum TCoreSystemFileStep;
  return std::array{DictionaryRegistration, InputMaskRegistration, ObjectTypeDefinitions, ObjectTypeUpdates,
                    ImportExportFilters, DataSequenceImportFilters, LayerDescriptionConfigurations,
                    AnalysisConfiguration, UsersAndGroups, GrainConfiguration, SignAndSymbolLibraries,
                    DrawingExchangeColours, UserPalettes, LayerQueries, Publications, SystemQueries,
                    MeasurementDescription, ValueExtensions, ReportPlugins, PaperSizes, UnitCatalogue,
                    UnitSystems, EmptyRegistries, SystemFolderCheck, GroundDescriptions, DictionarySorting,
                    EditDimension, CurrentUnitSystem, RegistrationEvents, SystemFilesLoaded};
}();

}  // namespace

void RegisterCoreSystemFileStep(TCoreSystemFileStep AStep, std::int32_t ASubsystem, std::function<void()> ALoad,
                                std::function<void()> AFree) {
  const auto number = static_cast<std::int32_t>(AStep);
  if (number < 1 || number > kCoreSystemFileStepCount)
    throw std::out_of_range("RegisterCoreSystemFileStep: no step " + std::to_string(number));
  const std::lock_guard lock(StepLock());
  TStepParts& parts = RegisteredSteps()[StepIndex(AStep)];
  TStepHandlers part{std::move(ALoad), std::move(AFree), ASubsystem};
  // Replacing rather than appending a second part keeps a re-registration from running twice.
  for (TStepHandlers& existing : parts) {
    if (existing.Subsystem != ASubsystem) continue;
    existing = std::move(part);
    return;
  }
  parts.push_back(std::move(part));
}

void RegisterCoreSystemFileStep(TCoreSystemFileStep AStep, std::function<void()> ALoad, std::function<void()> AFree) {
  RegisterCoreSystemFileStep(AStep, 0, std::move(ALoad), std::move(AFree));
}

void ResetCoreSystemFileStepsForTests() {
  const std::lock_guard lock(StepLock());
  RegisteredSteps() = {};
}

void LoadCoreSystemFiles() {
  for (int number = 1; number <= kCoreSystemFileStepCount; ++number) {
    const auto step = static_cast<TCoreSystemFileStep>(number);
    for (const TStepHandlers& current : StepAt(step)) {
      if (!current.Load) continue;
      if (!StepSwallowsErrors(step)) {
        current.Load();
        continue;
      }
      try {
        current.Load();
      } catch (const std::exception&) {
        // Deliberately silent: these objects are optional and the start goes on without them.
        // The part's freer drops what the failed load left.
        try {
          if (current.Free) current.Free();
        } catch (const std::exception&) {
        }
      }
    }
  }
  // What the last step does itself: the object manager's root shows the databases from now on.
  SystemFilesLoadedFlag() = true;
}

void FreeCoreSystemFiles() {
  SystemFilesLoadedFlag() = false;
  for (const TCoreSystemFileStep step : kFreeOrder) {
    const TStepParts parts = StepAt(step);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      if (!part->Free) continue;
      try {
        part->Free();
      } catch (const std::exception&) {
        // Freeing goes on: the stop must reach every object.
      }
    }
  }
}

bool CoreSystemFilesLoaded() { return SystemFilesLoadedFlag(); }

std::int32_t CoreEditDimension() { return EditDimensionValue(); }

TGClass_SystemPaperSizes* GlobalSystemPaperSizes() { return PaperSizesInstance().get(); }

namespace {
struct TCoreObjectsEntry {
  std::function<void()> Create;
  std::function<void()> Free;
};
std::vector<TCoreObjectsEntry>& RegisteredCoreObjects() {
  static std::vector<TCoreObjectsEntry> entries;
  return entries;
}
}  // namespace

void RegisterCoreObjects(std::function<void()> ACreate, std::function<void()> AFree) {
  RegisteredCoreObjects().push_back({std::move(ACreate), std::move(AFree)});
}

void CreateCoreObjects() {
  CreateVarnikTranslationTypes();
  CreateVarnikApplication();
  CreateVarnikHTTP();
  for (const TCoreObjectsEntry& entry : RegisteredCoreObjects()) {
    if (entry.Create) entry.Create();
  }
}

void FreeCoreObjects() {
  for (auto entry = RegisteredCoreObjects().rbegin(); entry != RegisteredCoreObjects().rend(); ++entry) {
    if (entry->Free) entry->Free();
  }
  FreeVarnikApplication();
  DeleteFilesAtExit();
  FreeVarnikHTTP();
  FreeVarnikTranslationTypes();
}

namespace {
std::string& TestDataFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetCoreDataFolderForTests(std::string_view ADataFolder) { TestDataFolder() = std::string(ADataFolder); }

void StartCore() {
  StartVarnikConfig(TestDataFolder());  // empty: the folder from "-af", else the application folder
  CreateCoreObjects();
  LoadCoreSystemFiles();
}

void StopCore() {
  FreeCoreSystemFiles();
  FreeCoreObjects();
  StopVarnikConfig();
}

}  // namespace varnik
