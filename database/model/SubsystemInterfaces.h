// What opening and serving a product database asks of the subsystems above the database model:
// measurement description, dictionaries and the query model. Each registers its interface at
// start-up; until then a neutral one answers. The object-type definitions lie below and are called.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_StringList;
class TG_Varnik;
class TStringList;

// The measurement description of a database.
class IMeasurementDescription {
 public:
  virtual ~IMeasurementDescription() = default;
  virtual void LoadMeasurementSystemData(TGClass_Database& ADatabase) = 0;
  // Whether the description has at least one data type.
  virtual bool HasMeasurementDataTypes(TGClass_Database& ADatabase) = 0;
  // The investigation types of an object type (empty descriptor: of all object types).
  virtual std::vector<std::string> ObjectTypeInvestigationTypes(TGClass_Database& ADatabase,
                                                                std::string_view AObjectType) = 0;
  // The display name of an investigation type from the database's description, else the
  // system's; none when neither has it.
  virtual std::optional<std::string> InvestigationTypeDisplayName(TGClass_Database& ADatabase,
                                                                  std::string_view AInvType) = 0;
  // Whether the description accepts the typed conditions.
  virtual bool CheckDataTypeConditions(TGClass_Database& ADatabase, const TGClass_StringList& AConditions) = 0;
  // A new, empty description owned by the database (its parent); null without the catalogues.
  virtual std::unique_ptr<TG_Varnik> CreateDatabaseDescription(TGClass_Database& ADatabase);
  // The structure update offers the object type's system investigation types to the database's
  // description and rewrites the investigation-type links when it gains any.
  virtual void AddObjectTypeInvestigationTypes(TGClass_Database& ADatabase, std::string_view AObjectType);
  // A newly written object type's system data types that the database lacks are added, then
  // the description is read again from the tables.
  virtual void AddObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType);
  // The structure update brings the system data types of the object type up to the system
  // description; nothing changes without the catalogues.
  virtual void UpdateObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType);
  // The data types' half of the unit maintenance at opening: dynamic units converted, missing
  // parameter units completed from the system description; changed rows reach SYS_MESSTRS.
  virtual void ConvertDataTypeDynamicUnits(TGClass_Database& ADatabase);
  virtual void CompleteDataTypeFieldUnits(TGClass_Database& ADatabase);
  // The dictionaries the database's description uses, its sub data types' included.
  virtual std::vector<std::string> DescriptionDictionaries(TGClass_Database& /*ADatabase*/) { return {}; }
};

// The dictionary registration.
class IDictionaryService {
 public:
  virtual ~IDictionaryService() = default;
  virtual bool HasDictionary(TGClass_Database& ADatabase, std::string_view ADictionary) = 0;
  // Loads the dictionary into the registration.
  virtual void LoadDictionary(TGClass_Database& ADatabase, std::string_view ADictionary) = 0;
  // The text of a code of the dictionary.
  virtual std::string DictionaryCodeText(TGClass_Database& ADatabase, std::string_view ADictionary,
                                         std::string_view ACode) = 0;
  // The loaded dictionary of the descriptor, else one built from the database's table when it is
  // registered as a database dictionary; none otherwise (and without the catalogues).
  virtual TG_Varnik* LoadDatabaseDictionary(TGClass_Database& /*ADatabase*/, std::string_view /*ADictionary*/) {
    return nullptr;
  }
  // ---- Reloads and in-memory builds (each answers neutrally without the catalogues) ----
  // The name of the database the registered dictionary was last filled from (empty: none yet);
  // none when the descriptor has no registration item.
  virtual std::optional<std::string> DictionaryFilledFrom(std::string_view /*ADictionary*/) { return std::nullopt; }
  // Takes the loaded dictionary out of the registration; nothing when none is loaded.
  virtual void UnloadDictionary(std::string_view /*ADictionary*/) {}
  // The registered class-XML dictionaries leave ADictionaries and are appended to ADetected.
  virtual void DetectClassXMLDictionaries(TStringList& /*ADictionaries*/, TStringList& /*ADetected*/) {}
  // A dictionary filled from the database's table ATable (columns ACode, ALong and, when not
  // empty, ANorm) replaces a loaded one of ADescriptor; codes in table order. A fill that fails
  // raises and leaves the loaded one in place. None without the catalogues.
  virtual TG_Varnik* CreateInMemDatabaseDictionary(TGClass_Database& /*ADatabase*/, std::string_view /*ADescriptor*/,
                                                   std::string_view /*AName*/, std::int32_t /*ALanguage*/,
                                                   std::string_view /*ATable*/, std::string_view /*ACode*/,
                                                   std::string_view /*ALong*/, std::string_view /*ANorm*/) {
    return nullptr;
  }
};

// The query model: the queries the database model builds, changes and offers. Queries are
// objects of class 416 (core/model/QueryBase.h); their classes lie above this layer.
class IQueryModel {
 public:
  virtual ~IQueryModel() = default;
  // A project's default location query (empty descriptor: all objects) named AName: a copy of
  // the system query that replaces it (AName becomes its name), else the object-type query over
  // the table set "VARNIK".
  virtual std::unique_ptr<TG_Varnik> ObjectTypeQuery(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                                     std::string& AName, bool AOnlyIfResultsExists);
  // The default measuring-point query of an investigation type, likewise.
  virtual std::unique_ptr<TG_Varnik> InvTypeQuery(TGClass_Database& ADatabase, std::string_view AInvType,
                                                  std::string& AName, bool AOnlyIfResultsExists);
  virtual bool IsNodeQuery(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::int32_t ANodeType);
  virtual bool HasNodeQueries(TGClass_Database& ADatabase, std::int32_t ANodeType);
  virtual bool CanAddQueryToVOM(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::int32_t ANodeType,
                                std::uint8_t AResultTypes, std::string_view ACondition);
  virtual std::unique_ptr<TG_Varnik> FindReplaceDefaultQuery(TGClass_Database& ADatabase, std::uint8_t AResultTypes,
                                                             std::string_view AName);
  virtual bool CheckAddGroupLocationObject(TGClass_Database& ADatabase, TG_Varnik& AGroup,
                                           std::string_view AProjectID, std::int32_t ALocationID,
                                           std::string_view AName);
  // Points a copied query or group at the project ANewProjectID of ADestination.
  virtual void ChangeProjectID(TGClass_Database& ADestination, TG_Varnik& AQuery, bool AIsGroup,
                               std::string_view AOldProjectID, std::string_view ANewProjectID);
  // The name the object manager shows for a stored query named AName.
  virtual std::string VOMName(TGClass_Database& ADatabase, const TG_Varnik& AQuery, std::string_view AName);
  // The query of the virtual project AValue over the object type's main table AMainTable joined to
  // the location registry ARegistryTable (both schema-qualified and prefixed); none without the
  // query model.
  virtual std::unique_ptr<TG_Varnik> VirtualProjectQuery(std::string_view AMainTable, std::string_view ARegistryTable,
                                                         std::string_view AProjectField, std::string_view AValue,
                                                         std::string_view AName);
  // Runs AQuery (an object query) on ADatabase and fills its result; AProjectParams null runs it
  // at database level. AParamsSourceOptions and AConvertValuesOptions are the bits of the query
  // model's and the table model's option sets. Without the query model nothing runs.
  virtual void ExecuteQuery(TGClass_Database& ADatabase, TG_Varnik& AQuery, const TG_Varnik* AProjectParams,
                            std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                            std::uint8_t AConvertValuesOptions);
};

// ---- The neutral answers, in force until a subsystem registers ----
// Tests derive from them to answer only what they look at.

class TNoMeasurementDescription : public IMeasurementDescription {
 public:
  void LoadMeasurementSystemData(TGClass_Database&) override {}
  bool HasMeasurementDataTypes(TGClass_Database&) override { return false; }
  std::vector<std::string> ObjectTypeInvestigationTypes(TGClass_Database&, std::string_view) override { return {}; }
  std::optional<std::string> InvestigationTypeDisplayName(TGClass_Database&, std::string_view) override {
    return std::nullopt;
  }
  bool CheckDataTypeConditions(TGClass_Database&, const TGClass_StringList&) override { return true; }
};

class TNoDictionaryService : public IDictionaryService {
 public:
  bool HasDictionary(TGClass_Database&, std::string_view) override { return false; }
  void LoadDictionary(TGClass_Database&, std::string_view) override {}
  // The code stands for itself.
  std::string DictionaryCodeText(TGClass_Database&, std::string_view, std::string_view ACode) override {
    return std::string(ACode);
  }
};

// Without the query model: the default queries are bare stand-ins carrying their descriptor,
// no system query applies, copies keep their project references.
class TNoQueryModel : public IQueryModel {};

// ---- Registration ----
// Each takes the subsystem's implementation (null: the neutral one again) and hands back the one
// it replaces, so a test can put it back.

IMeasurementDescription& MeasurementDescription();
std::unique_ptr<IMeasurementDescription> RegisterMeasurementDescription(std::unique_ptr<IMeasurementDescription> AImpl);

IDictionaryService& DictionaryService();
std::unique_ptr<IDictionaryService> RegisterDictionaryService(std::unique_ptr<IDictionaryService> AImpl);

IQueryModel& QueryModel();
std::unique_ptr<IQueryModel> RegisterQueryModel(std::unique_ptr<IQueryModel> AImpl);

// Puts every neutral answer back (tests start and end with it).
void ResetSubsystemInterfaces();

}  // namespace varnik
