// The measurement description a product database owns: made for the database model through its
// interface, and read back here with its own class.
#pragma once

#include <memory>

namespace varnik {

class TG_Varnik;
class TGClass_Database;
class TGClass_MeasurementDescription;

// A new, empty description whose parent is the database (so it counts as a database's own).
std::unique_ptr<TG_Varnik> CreateDatabaseMeasurementDescription(TGClass_Database& ADatabase);
// The database's description; null before its runtime state exists.
TGClass_MeasurementDescription* DatabaseMeasurementDescription(const TGClass_Database& ADatabase);

}  // namespace varnik
