// The demonstration objects of the run command: a small object type of ours (general data and
// samples) and three objects of it in the first demonstration project.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_ObjectTypeDefinitions;

inline constexpr std::string_view kDemoObjectType = "VDEMO";
inline constexpr std::string_view kDemoGeneralDataTable = "VDEMOGEN";
inline constexpr std::string_view kDemoSampleTable = "VDEMOPRB";

// The type built as definitions: general data (main table) and samples with history.
std::unique_ptr<TGClass_ObjectTypeDefinitions> DemoObjectTypeDefinitions();

// Registers the type from those definitions (the system definitions stay as they are) and
// creates the three objects in AProjectID, each saved with history.
void CreateDemoObjects(TGClass_Database& ADatabase, std::string_view AProjectID);

}  // namespace varnik
