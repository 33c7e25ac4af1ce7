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

// The system files, in 30 fixed steps. Subsystems built later register the loader and freer
// of their step at start-up; a step nobody registered does nothing. Steps 2 (the system
// folder check, message 5032), 10 (the per-user edit dimension), 16 (users and groups, method
// restrictions) and 25 (paper sizes) are built in; a registration for them replaces the
// built-in one. The errors of steps 12, 20, 24 and 26 are swallowed; any other error ends the
// load (no later step runs) and reaches the caller.
inline constexpr int kCoreSystemFileStepCount = 30;
// Raises std::out_of_range for a step outside 1 to 30. Either function may be empty.
void RegisterCoreSystemFileStep(int AStep, std::function<void()> ALoad, std::function<void()> AFree);
// Tests only: forgets every registration.
void ResetCoreSystemFileStepsForTests();
void LoadCoreSystemFiles();
// Every step's freer, in the order of the core stop; errors of a freer are ignored.
void FreeCoreSystemFiles();
// Step 30: set when every step ran, cleared by FreeCoreSystemFiles.
bool CoreSystemFilesLoaded();

// Step 10: the value "EditDimension" of the per-user settings (0 when missing).
std::int32_t CoreEditDimension();

// Step 25: the process-wide paper sizes; null outside the core start.
TGClass_SystemPaperSizes* GlobalSystemPaperSizes();

}  // namespace varnik
