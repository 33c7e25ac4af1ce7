// What the dictionaries lend to the layers below them: their core-start steps, the open
// database's dictionary service and the INTREE codes of the selections.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class IDictionaryCatalogue;

// The subsystem number the dictionaries register their core-start parts under.
inline constexpr int kDictionarySubsystem = 12;

// Registers the core-start steps (create, load "DICREG.SYS", sort), the database model's
// dictionary service, the selections' tree codes, the table model's dictionary catalogue and the
// definitions' dictionaries.
// Start-up only, before the core starts.
void RegisterDictionaryServices();

// The table model's door to the process-wide registration (FieldDictionaryCatalogue.cpp); it
// answers as if nothing were registered while no registration exists.
std::unique_ptr<IDictionaryCatalogue> CreateFieldDictionaryCatalogue();

// Lends the registration to the object-type definitions (DefinitionsDictionaryServices.cpp):
// database dictionaries, stream loads and the measuring-point question of their checks.
void RegisterDefinitionsDictionaryServices();

// The INTREE codes: for each listed code the codes below its first node of the loaded
// dictionary's class tree, appended to treeCodes. Never loads: a dictionary not loaded adds none.
void AppendDictionaryTreeCodes(std::string_view dictionaryDescriptor, const std::vector<std::string>& listedCodes,
                               std::vector<std::string>& treeCodes);

class TGClass_Database;
class TG_Varnik;

// The loaded dictionary of the descriptor, else one filled from the database's table when the
// registration names it a database dictionary (DatabaseDictionaryFill.cpp); none otherwise.
TG_Varnik* LoadRegisteredDatabaseDictionary(TGClass_Database& database, std::string_view descriptor);
// A dictionary filled from the database's table (DatabaseDictionaryFill.cpp), codes in table
// order, in place of a loaded one of the descriptor; a failed fill raises its load error and
// leaves the loaded one. None without a registration.
TG_Varnik* CreateTableDictionary(TGClass_Database& database, std::string_view descriptor, std::string_view name,
                                 std::int32_t language, std::string_view table, std::string_view codeColumn,
                                 std::string_view longColumn, std::string_view normColumn);

}  // namespace varnik
