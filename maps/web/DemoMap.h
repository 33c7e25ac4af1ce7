// The demonstration map "DemoMap": the boreholes of the first demonstration project over two
// fields of a shape file, published to the portal and cached. Made only while the demonstration
// database is made new.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/device/DeviceContext.h"

namespace varnik {

class TGClass_Database;

inline constexpr std::string_view kDemoMapName = "DemoMap";
inline constexpr std::int32_t kDemoMapEPSG = 31467;
inline constexpr std::string_view kDemoMapQueryLayer = "Boreholes";
inline constexpr std::string_view kDemoMapFieldsLayer = "Fields";
// The fields' shape file in the demonstration documents' folder of the program-data folder.
inline constexpr std::string_view kDemoMapShapeFile = "DemoNorth.shp";
inline constexpr std::uint32_t kDemoMapCacheMinutes = 5;

// The boreholes red, the fields a pale green (the same in either byte order).
inline constexpr TColorRef kDemoMapPointColor = 0x0000FF;
inline constexpr TColorRef kDemoMapFieldFillColor = 0xC8F0C8;
// A point of the western field away from its boreholes and their names.
inline constexpr double kDemoMapFieldProbeX = 3512340;
inline constexpr double kDemoMapFieldProbeY = 5804250;

// The shape file of the two fields in AFolder, written (through the GIS library) only when it is
// absent; true when written.
bool WriteDemoMapFields(const std::string& AFolder);

// The map document kDemoMapName of the database level, its query layer over the project
// AProjectID first, the fields' layer below; the shape file written where absent. The
// demonstration database's filler of the maps.
void AddDemoMap(TGClass_Database& ADatabase, std::string_view AProjectID);

}  // namespace varnik
