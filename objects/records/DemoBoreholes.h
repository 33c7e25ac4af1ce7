// The demonstration boreholes: a second object type of ours ("DEMOBORE": layers, ground water,
// samples and a well) with its three dictionaries, and three boreholes of it in the first project.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_ObjectTypeDefinitions;
class TGClass_VarnikObject;

inline constexpr std::string_view kDemoBoreholeType = "DEMOBORE";
inline constexpr std::string_view kDemoBoreholeGeneralTable = "DBOREGEN";
inline constexpr std::string_view kDemoBoreholeLayerTable = "DBORELAY";
inline constexpr std::string_view kDemoBoreholeWaterTable = "DBOREGW";
inline constexpr std::string_view kDemoBoreholeSampleTable = "DBOREPRB";
inline constexpr std::string_view kDemoBoreholeBoreTable = "DBOREBL";
inline constexpr std::string_view kDemoBoreholeBackfillTable = "DBOREVF";
inline constexpr std::string_view kDemoBoreholeCasingTable = "DBOREAS";
inline constexpr std::string_view kDemoBoreholeFilterTable = "DBOREFIL";
inline constexpr std::string_view kDemoSoilDictionary = "DEMOPETR";
inline constexpr std::string_view kDemoWellDictionary = "DEMOWELL";
inline constexpr std::string_view kDemoSampleKindDictionary = "DEMOSMPL";
// The sign and symbol libraries the soils' signs come from, written beside "VARNDEF".
inline constexpr std::string_view kDemoSignLibrary = "DIN4023";
inline constexpr std::string_view kDemoSymbolLibrary = "SLAYSYMB";
// The measuring-point code of the well dictionary: the screen.
inline constexpr std::string_view kDemoScreenCode = "SCR";

// Adds the type and its tables to the demonstration definitions.
void AddDemoBoreholeType(TGClass_ObjectTypeDefinitions& ADefinitions);

// The boreholes B1 to B3, in creation order.
std::int32_t DemoBoreholeCount();
// Fills a new object of the type, loaded with its database, as borehole AIndex (0 to count - 1).
void FillDemoBorehole(TGClass_VarnikObject& AObject, std::int32_t AIndex);

// Writes DEMOPETR, DEMOWELL and DEMOSMPL into ASystemFolder, each only where no file of that name
// exists; with ARegister each is entered into the folder's "DICREG.SYS" (a fresh one: an
// existing registration is the user's and stays as it is).
void CreateDemoDictionaryFiles(std::string_view ASystemFolder, bool ARegister);

}  // namespace varnik
