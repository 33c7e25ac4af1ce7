// The steps of the core start and stop that belong to the utility library and the object
// model core; the service host runs them on its main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace varnik {

class TGClass_SystemPaperSizes;

// Offers every class built in core to the class-ID table; runs before the registration.
void ProvideCoreClasses();

// The core start: the application configuration (VARNIK.INI, folders, "-af"), the core
// objects (translation types, application object, outgoing HTTP client), then
// LoadCoreSystemFiles. Errors propagate and nothing done before them is undone: StopCore frees
// what was made.
void StartCore();
// Tests only: the program-data folder StartCore uses instead of "-af" or the application
// folder; an empty text gives the normal rule back.
void SetCoreDataFolderForTests(std::string_view ADataFolder);

// The reverse of StartCore, then the files queued for deletion at exit. Freeing what was never
// made is no error.
void StopCore();

// The process-wide core objects of the start's second step, and their freeing.
void CreateCoreObjects();
void FreeCoreObjects();
// Process-wide objects of higher layers made with the core objects (the system table
// structures, for one): created in registration order after the core's own, freed in reverse
// before them. Registered at start-up, before the core starts.
void RegisterCoreObjects(std::function<void()> ACreate, std::function<void()> AFree);

// The system-file steps of the core start, in their fixed order; each value is the step's
// number, which the start and stop orders and the tests count by.
enum class TCoreSystemFileStep : std::int32_t {
  EmptyRegistries = 1,        // the definitions, registrations and descriptions, all empty
  SystemFolderCheck,          // message 5032 when the system folder is missing
  ObjectTypeDefinitions,      // LTPDEF.SYS
  ObjectTypeUpdates,
  DictionaryRegistration,     // DICREG.SYS and the run-time dictionaries
  GroundDescriptions,
  LayerDescriptionConfigurations,
  DictionarySorting,
  InputMaskRegistration,      // MSKREG.SYS
  EditDimension,              // the per-user edit dimension
  MeasurementDescription,
  ValueExtensions,
  SignAndSymbolLibraries,
  DrawingExchangeColours,
  UserPalettes,
  UsersAndGroups,             // with the method restrictions
  SystemQueries,
  AnalysisConfiguration,
  GrainConfiguration,
  DataSequenceImportFilters,
  ImportExportFilters,        // IMEXFLTR.SYS
  LayerQueries,
  Publications,
  ReportPlugins,
  PaperSizes,
  UnitCatalogue,
  UnitSystems,
  CurrentUnitSystem,
  RegistrationEvents,         // links the registrations' events to their listeners
  SystemFilesLoaded,          // the flag the object manager's root waits for
};

// The system files, in 30 fixed steps. Subsystems built later register the loader and freer
// of their part of a step at start-up: a step takes one part per subsystem, loaded in
// registration order and freed in reverse, and a second registration by the same subsystem
// replaces its part. A step nobody registered does nothing. The system folder check, the edit
// dimension, the users and groups (with the method restrictions) and the paper sizes are built
// in; any registration for them replaces the built-in one. The errors of the value
// extensions, the data-sequence import filters, the report plugins and the unit catalogue are
// swallowed; any other error ends the load (no later step runs) and reaches the caller.
inline constexpr int kCoreSystemFileStepCount = 30;
// Raises std::out_of_range for a value outside the steps. Either function may be empty.
// ASubsystem is the number of the registering subsystem; the form without it registers the
// part of subsystem 0.
void RegisterCoreSystemFileStep(TCoreSystemFileStep AStep, std::int32_t ASubsystem, std::function<void()> ALoad,
                                std::function<void()> AFree);
void RegisterCoreSystemFileStep(TCoreSystemFileStep AStep, std::function<void()> ALoad, std::function<void()> AFree);
// Tests only: forgets every registration.
void ResetCoreSystemFileStepsForTests();
void LoadCoreSystemFiles();
// Every step's freer, in the order of the core stop; errors of a freer are ignored.
void FreeCoreSystemFiles();
// The last step: set when every step ran, cleared by FreeCoreSystemFiles.
bool CoreSystemFilesLoaded();

// The edit-dimension step: the value "EditDimension" of the per-user settings (0 when missing).
std::int32_t CoreEditDimension();

// The paper-size step: the process-wide paper sizes; null outside the core start.
TGClass_SystemPaperSizes* GlobalSystemPaperSizes();

}  // namespace varnik
