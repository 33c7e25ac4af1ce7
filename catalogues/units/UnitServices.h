// What the unit catalogue lends to the layers below it: its core-start step and the table
// model's unit catalogue; also the loading of the catalogue file with its download fallback.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TGClass_GUnitSystem;
class TVarnikStream;

// Fetches the address into the stream: true when an answer arrived (whatever it holds).
// Failures may raise.
using TUnitCatalogueFetch = std::function<bool(std::string_view address, TVarnikStream& stream)>;

// The process-wide HTTP client's Get.
bool FetchWithVarnikHTTP(std::string_view address, TVarnikStream& stream);

// Loads "VARNIKUNITCONVERSION.SYS" from the folder; when it is missing and an address is given,
// fetches the catalogue, takes it only when it loaded whole and then saves it as that file.
// Never raises: on any failure the catalogue is left empty and one line goes to the log.
// True when the catalogue was loaded.
bool LoadUnitCatalogue(TGClass_GUnitSystem& catalogue, const std::string& configFolder,
                       std::string_view downloadAddress, const TUnitCatalogueFetch& fetch);

// The interactive update: fetches the catalogue (failures raise) and takes it only when its
// Version is higher than the installed one's: saved as the catalogue file first, then assigned.
// Message 5644 or 8781 (caption 4583) goes to the message dialog, which a server never shows.
// True when the catalogue was replaced.
bool UserUpdateFile(TGClass_GUnitSystem& catalogue, const std::string& configFolder, std::string_view downloadAddress,
                    const TUnitCatalogueFetch& fetch);
// The same for the process-wide catalogue, its configuration folder and download address; false
// without a catalogue or configuration.
bool UserUpdateFile();

// Registers the core-start steps (create and load the catalogue; the unit systems; the current
// unit system) and the table model's unit catalogue over the process-wide one. Start-up only,
// before the core starts.
void RegisterUnitServices();

// The fetch the core-start step uses: FetchWithVarnikHTTP, or a test's (empty: that again).
TRegisteredValue<TUnitCatalogueFetch>& UnitCatalogueFetch();

}  // namespace varnik
