// The class-ID table: the stored 16-bit ID and class name of every persistent class, and the
// start-up step that enters it into the class registry, with placeholders for classes not built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/VarnikClass.h"

namespace varnik {

// The unit whose registration list enters a class.
enum class TVarnikRegistrationList : std::uint8_t {
  MultiPlatform,      // the core data model; runs first, before the message tables are read
  ClassRegistration,  // graphics, drawing, charts, reports, layouts and all others
  EGIS,               // TGClass_EGIS_*, TGClass_CrossSectionRef(s)
  VarnikService,      // web sites, the service, the HTTP server; runs after the message tables
};

struct TClassIdEntry {
  std::uint16_t ClassID;
  std::string_view ClassName;
  TVarnikRegistrationList List;
};

// The whole table by ascending class ID. ID 1 (TG_Varnik) is not in it: the registry enters
// that one itself when it is made.
std::span<const TClassIdEntry> ClassIdTable();
// Null for an ID the table does not list.
const TClassIdEntry* FindClassIdEntry(std::uint16_t classID);
// The stream identifier written by the placeholder of the class, or empty for a class without
// a file kind. TGClass_Graphic gets "Varnik20-CADGRF", its identifier when it is no layout.
std::string_view PlaceholderStreamIdentifier(std::string_view className);

// Offers the real class for a class ID; a folder's registration function calls it at start-up,
// before the lists run. The lists then register it instead of the placeholder. Raises
// std::logic_error when the ID is not in the table, the class's name differs from the table's,
// another class was provided for the ID, or the ID is registered already. metadata becomes the
// class record's stateless answers (image index, help class ID).
void ProvideVarnikClass(std::uint16_t classID, const TVarnikClass& cls, const TVarnikClassMetadata& metadata = {});
// Offers a stand-in that the lists register only when no real class is provided for the ID (a
// lower layer's class whose real form lives in a higher library). The first stand-in stays.
void ProvideStandInVarnikClass(std::uint16_t classID, const TVarnikClass& cls,
                               const TVarnikClassMetadata& metadata = {});

// The four registration lists. Each registers its classes, the provided class or else a
// placeholder; an ID registered already raises "Duplicate Class Registration: " + name.
void VE_RegistrationMultiPlatform();
void VE_ClassRegistration();
void VE_RegistrationEGIS();
void VE_RegistrationVarnikService();

// Start-up: the first three lists, then (after the message tables are loaded) the fourth.
void RegisterVarnikClassesBeforeMessages();
void RegisterVarnikServiceClasses();
// Both steps at once, for hosts that load no message tables in between.
void RegisterVarnikClasses();

}  // namespace varnik
