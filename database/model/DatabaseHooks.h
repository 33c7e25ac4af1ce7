// What opening a product database asks of the subsystems above the SQL layer: object types,
// measurement description, registrations, documents, the built-in system table structures.
// Each registers its part at start-up; until then a hook gives the neutral answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/TableInterfaces.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_StringList;

// The main table of an object type: its structure's descriptor (the table is "LOC_" + it), its
// columns, and the dictionary of each dictionary column (column name, dictionary descriptor).
struct TObjectTypeMainTable {
  std::string Descriptor;
  std::vector<std::string> FieldNames;
  std::vector<std::pair<std::string, std::string>> FieldDictionaries;
};

// The later steps of opening a database and the questions of the model Parts about object types
// and measurements. An unset member does nothing (or answers the value named).
struct TDatabaseModelHooks {
  // Loads the database's object types (and adds the system object-type parameters), then its
  // measurement system data.
  std::function<void(TGClass_Database&)> LoadObjectTypes;
  std::function<void(TGClass_Database&)> LoadMeasurementSystemData;
  // True when version errors were collected (their text is raised by the caller).
  std::function<bool(TGClass_Database&, std::string& AErrorText)> CheckObjectTypeVersions;
  // True when a mandatory object-type update is pending.
  std::function<bool(TGClass_Database&)> CheckObjectTypeUpdates;
  // False when a data-sequence registration is faulty.
  std::function<bool(TGClass_Database&)> CheckDataSequenceRegistrations;
  // Dynamic units: whether the definitions still hold them, converting them, completing units.
  std::function<bool(TGClass_Database&)> HasDynamicUnits;
  std::function<void(TGClass_Database&)> ConvertDynamicUnits;
  std::function<void(TGClass_Database&)> CompleteFieldUnits;
  std::function<void(TGClass_Database&)> CheckLayerQueryTables;
  // True when the document tables passed their check.
  std::function<bool(TGClass_Database&)> CheckDocumentTables;
  // The object types of the database in order (descriptors); none without.
  std::function<std::vector<std::string>(TGClass_Database&)> ObjectTypeDescriptors;
  // Whether the measurement description has at least one data type; false without.
  std::function<bool(TGClass_Database&)> HasMeasurementDataTypes;
  // The update of one object type's tables and definitions to the system definitions, and its
  // estimated effort (may set bit 0 of the required actions); none and 0 without.
  std::function<void(TGClass_Database&, std::string_view ADescriptor)> DoStructureUpdate;
  std::function<std::int32_t(TGClass_Database&, std::string_view ADescriptor, bool AIncludeFormulas,
                             std::uint32_t& ARequiredActions)>
      CheckStructureEffort;
  // ---- Project manager, projects and virtual projects ----
  // The dictionary registration holds the dictionary; false without.
  std::function<bool(TGClass_Database&, std::string_view ADictionary)> HasDictionary;
  // Loads the dictionary into the dictionary registration.
  std::function<void(TGClass_Database&, std::string_view ADictionary)> LoadDictionary;
  // The text of a code of the dictionary; the code itself without.
  std::function<std::string(TGClass_Database&, std::string_view ADictionary, std::string_view ACode)>
      DictionaryCodeText;
  // The main-table structure (kind 1) of an object type of the database; none without.
  std::function<std::optional<TObjectTypeMainTable>(TGClass_Database&, std::string_view AObjectType)>
      ObjectTypeMainTable;
  // The display name of an object type that gets a default query: none when the type is unknown
  // to the database, a graphic attribute or a document description; none without.
  std::function<std::optional<std::string>(TGClass_Database&, std::string_view AObjectType)> ObjectTypeQueryName;
  // The investigation types of an object type (empty descriptor: of all object types); none without.
  std::function<std::vector<std::string>(TGClass_Database&, std::string_view AObjectType)>
      ObjectTypeInvestigationTypes;
  // The display name of an investigation type from the database's measurement description, else
  // the system's; none when neither has it.
  std::function<std::optional<std::string>(TGClass_Database&, std::string_view AInvType)>
      InvestigationTypeDisplayName;
  // Loads the project's objects into the object registry unless the registry knows the project.
  std::function<void(TGClass_Database&, std::string_view AProjectID)> LoadProjectObjects;
  // The descriptors of the object type's core table structures of one table type, in order.
  std::function<std::vector<std::string>(TGClass_Database&, std::string_view ADescriptor, std::int32_t ATableType)>
      ObjectTypeCoreStructures;
  // Whether the object-type definitions / the measurement description accept the typed
  // conditions; true without.
  std::function<bool(TGClass_Database&, const TGClass_StringList&)> CheckObjectTypeConditions;
  std::function<bool(TGClass_Database&, const TGClass_StringList&)> CheckDataTypeConditions;
  // The execute type (0 select, 1 group), result type (0 location, 1 measurement) and name of a
  // stored query; false when unknown (the placeholder query knows none of them).
  std::function<bool(const TGClass_GQQuery&, std::int32_t& AExecuteType, std::int32_t& AResultType,
                     std::string& AName)>
      QueryHeader;
};

TDatabaseModelHooks& DatabaseModelHooks();

}  // namespace varnik
