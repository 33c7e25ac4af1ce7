// The system-data helper: one table of actions, searched in order, each answering a JSON text
// about the server's configuration or definitions.
#include "service/data/SystemHelper.h"

#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeExtension.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescRegistry.h"
#include "objects/tree/VOMElementar.h"
#include "service/HttpServerObject.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"
#include "sql/VirtualProjectSettings.h"
#include "sql/BASDatabase.h"

namespace varnik {

namespace {

// One text for a missing registration, an unregistered descriptor and a file that does not load;
// the answer does not tell these cases apart.
constexpr std::string_view kUnableToLoadDictionary = "unable to load dictionary";

}  // namespace

// ---- TGClass_SystemDataActionResult ----

VARNIK_CLASS_DEFINE(TGClass_SystemDataActionResult, TG_Varnik, "TGClass_SystemDataActionResult")

void TGClass_SystemDataActionResult::InitProperties() {
  // The flag is stored as a byte, 1 or 0; Success() reads any value other than 0 as true.
  InitProperty<TG_PropertyByte>(SuccessIdent);
  InitProperty<TG_PropertyString>(ResultMessageIdent);
}

// The list is cleared first, so the export names exactly these two members whatever the caller's
// list held before.
void TGClass_SystemDataActionResult::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("Success");
  list.Add("ResultMessage");
}

// The getters capture this and read the value when they are called, so the property list must not
// be used after the object is gone.
void TGClass_SystemDataActionResult::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("Success", TPublishedType::Boolean, [this] { return TVarValue(Success()); });
  properties.Add("ResultMessage", TPublishedType::Text, [this] { return TVarValue(ResultMessage()); });
}

// Builds a temporary root object for a single answer and returns its text; nothing of the object
// outlives the call.
std::string SystemDataActionResultJSON(bool ASuccess, std::string_view AResultMessage) {
  auto result = TG_Varnik::CreateRoot<TGClass_SystemDataActionResult>();
  result->SetSuccess(ASuccess);
  result->SetResultMessage(AResultMessage);
  return result->SaveToJSONExportString();
}

// ---- THTTP_SystemHelper ----

const THTTP_SystemHelper::TSystemWebResponseFunction THTTP_SystemHelper::FSystemProcedures[10] = {
    {"ServerConfig", &THTTP_SystemHelper::ServerConfig, ep_WEB},
    {"ObjectTypeList", &THTTP_SystemHelper::ObjectTypeList, ep_WEB | ep_Plugin},
    {"ObjectTypeTables", &THTTP_SystemHelper::ObjectTypeTables, ep_WEB | ep_Plugin},
    {"Dictionary", &THTTP_SystemHelper::Dictionary, ep_WEB | ep_Plugin},
    {"Databases", &THTTP_SystemHelper::Databases, ep_WEB | ep_Plugin},
    {"DatabaseActionAddObjectType", &THTTP_SystemHelper::DatabaseActionAddObjectType, ep_Plugin},
    {"StartupInformation", &THTTP_SystemHelper::StartupInformation, ep_Plugin},
    {"UGLConfStandards", &THTTP_SystemHelper::UGLConfStandards, ep_WEB | ep_Plugin},
    {"DatabaseActionUpdateDatatype", &THTTP_SystemHelper::DatabaseActionUpdateDatatype, ep_Plugin},
    {"Database_GetDatatypes", &THTTP_SystemHelper::DatabaseGetDatatypes, ep_WEB | ep_Plugin},
};

THTTP_SystemHelper::THTTP_SystemHelper(const TGClass_HTTP_ServerConfig* AServerConfig)
    : FServerConfig(AServerConfig) {}

// The two entry points differ on a missing action name: this one raises an error, while the
// in-process one answers an empty text.
std::string THTTP_SystemHelper::WEB_ProduceSystemDataResult(std::string_view ARequestData,
                                                            const TStringList& AQueryFields) const {
  if (ARequestData.empty()) throw EVarnikError::CreateRes(kMsgNoRequestData, EC_WebService_Config_Error);
  return Produce(ARequestData, ep_WEB, AQueryFields);
}

std::string THTTP_SystemHelper::PLUGIN_ProduceSystemDataResult(const TStringList& ARequestParams) const {
  std::string name = ARequestParams.Values("RequestData");
  // The parameter may hold a whole query string: "Dictionary&Dictionary=Units" is cut to
  // "Dictionary". A text that starts with "&" becomes empty and is answered like a missing one.
  if (const std::size_t amp = name.find('&'); amp != std::string::npos) name.resize(amp);
  if (name.empty()) return {};
  return Produce(name, ep_Plugin, ARequestParams);
}

// A row must match both the platform bit and the name, ignoring ASCII case. "StartupInformation"
// carries ep_Plugin (2), so a web call tests 2 & 1 = 0, passes the row over and ends with the
// empty text, just as for an unknown name. Rows open to both platforms hold 3. A new action needs
// a row in FSystemProcedures and the array's size raised in the header.
std::string THTTP_SystemHelper::Produce(std::string_view AMethodName, TExecPlatform APlatform,
                                        const TStringList& AParams) const {
  for (const TSystemWebResponseFunction& row : FSystemProcedures)
    if ((row.Platforms & APlatform) != 0 && SameTextAscii(row.MethodName, AMethodName))
      return (this->*row.ExecFunc)(AParams);
  return {};
}

// The request's parameters play no part. The cast is there because the export is called through a
// non-const pointer, while the helper holds its configuration as const.
std::string THTTP_SystemHelper::ServerConfig(const TStringList& /*AParams*/) const {
  if (FServerConfig == nullptr) return {};
  return const_cast<TGClass_HTTP_ServerConfig*>(FServerConfig)->SaveToJSONExportString();
}

// An empty text means that the system definitions or their type list are not available; it is not
// a failure object such as the dictionary and database actions return.
std::string THTTP_SystemHelper::ObjectTypeList(const TStringList& /*AParams*/) const {
  TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  TGClass_ObjectTypes* types = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
  return types != nullptr ? types->SaveToJSONExportString() : std::string();
}

// The structures are gathered in a temporary root made for this request and exported from there. A
// missing "ObjectType" or missing definitions give an empty text, but a type for which the search
// adds nothing still gives the export of the list.
std::string THTTP_SystemHelper::ObjectTypeTables(const TStringList& AParams) const {
  const std::string objectType = AParams.Values("ObjectType");
  TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (objectType.empty() || definitions == nullptr) return {};
  auto structures = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  definitions->FindObjectTypeCoreStructures(objectType, *structures, false);
  return structures->SaveToJSONExportString();
}

// Goes from the cheapest answer to the dearest: without a "Dictionary" parameter the registration
// itself is exported, a dictionary already in memory is exported as it is, and otherwise the file
// is loaded for this one answer and unloaded again.
std::string THTTP_SystemHelper::Dictionary(const TStringList& AParams) const {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return SystemDataActionResultJSON(false, kUnableToLoadDictionary);
  const std::string requested = AParams.Values("Dictionary");
  if (requested.empty()) return registration->SaveToJSONExportString();
  // Only a registered descriptor reaches the file system: a request names no file of its own.
  // The registration's spelling names the loaded dictionary, whatever case the request used.
  const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(requested);
  if (item == nullptr) return SystemDataActionResultJSON(false, kUnableToLoadDictionary);
  const std::string descriptor = item->Descriptor();
  // A dictionary found here was loaded by someone else and may be in use, so this path must not
  // unload it; the unloading below belongs to the load made below.
  if (TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(descriptor))
    return loaded->SaveToJSONExportString();
  // A registered file that does not load is answered, not raised: the caller asked for a
  // dictionary, and the registration alone cannot tell whether its file is usable.
  TGClass_Dictionary* dictionary = nullptr;
  // Only an EVarnikError is turned into the failure answer; any other exception of the load goes
  // on to the caller.
  try {
    dictionary = registration->LoadStreamDictionary(descriptor);
  } catch (const EVarnikError&) {
  }
  if (dictionary == nullptr) return SystemDataActionResultJSON(false, kUnableToLoadDictionary);
  std::string answer;
  // The text is complete in answer before the dictionary is unloaded. If the export throws, the
  // dictionary is unloaded all the same and the exception goes on, so a failed request does not
  // leave it loaded.
  try {
    answer = dictionary->SaveToJSONExportString();
  } catch (...) {
    registration->UnLoadDictionary(descriptor);
    throw;
  }
  registration->UnLoadDictionary(descriptor);
  return answer;
}

// The settings' own export masks the values of "Password" and "PWD" in the connection string.
std::string THTTP_SystemHelper::Databases(const TStringList& /*AParams*/) const {
  // The list is a temporary root with items of its own, filled from the settings of the databases;
  // without configured databases its export is still returned, not an empty text.
  auto list = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsList>();
  if (TGClass_Databases* databases = ConfiguredDatabases()) {
    // Every configured database, also those no request has opened yet.
    databases->InitConfigDataBases();
    for (std::int32_t index = 0; index < databases->DatabaseCount(); ++index) {
      const TGClass_Database* database = databases->Database(index);
      // A database without a VDODatabase has no settings to show and is passed over, so positions
      // in the answer need not equal the indexes of the configured databases.
      if (database == nullptr || database->VDODatabase == nullptr) continue;
      TG_Varnik* copy = list->AddClassToCollection(TGClass_DatabaseSettings::StaticVarnikClass());
      if (copy != nullptr) copy->AssignClass(&database->VDODatabase->DatabaseSettings());
    }
  }
  return list->SaveToJSONExportString();
}

// Empty without a tree node: no request of the server sets one.
std::string THTTP_SystemHelper::StartupInformation(const TStringList& /*AParams*/) const {
  return VOMClass != nullptr ? VOMClass->CollectPluginNodeInfo() : std::string();
}

// The ground description must be a core table of the definitions that describes layers and
// whose configuration is loaded; the request names a descriptor, never a file.
std::string THTTP_SystemHelper::UGLConfStandards(const TStringList& AParams) const {
  const std::string descriptor = AParams.Values("GroundDesc");
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // The lookup runs only with a descriptor and with definitions at hand. A null structure then
  // short-circuits the condition below before GetDescription is called on it.
  const TGClass_TableStructure* structure =
      descriptor.empty() || definitions == nullptr ? nullptr : definitions->FindDefinitionsCoreStructure(descriptor);
  const TUGLConfigs* configs = UGLConfigs();
  const TGClass_UGL_Conf* conf =
      structure != nullptr && structure->GetDescription()->IsObjectGroundDescription() && configs != nullptr
          ? configs->FindUGLConf(descriptor)
          : nullptr;
  // An empty or unknown descriptor, a table that describes no layers and a configuration that is
  // not loaded all arrive here as null and share one message, which repeats the descriptor as
  // requested.
  if (conf == nullptr)
    return SystemDataActionResultJSON(false, GetResourceTextFmt(kMsgGroundDescriptionNotFound, {descriptor}));
  const std::string standardID = AParams.Values("StandardID");
  // The standard is looked up by the export, whose empty result is taken as "not found" and
  // answered with the requested ID; an empty text therefore never leaves this action.
  std::string answer = UGLConfStandardsExport(*conf, standardID);
  if (answer.empty())
    return SystemDataActionResultJSON(false, GetResourceTextFmt(kMsgStandardNotFound, {standardID}));
  return answer;
}

// AAnswer is written only together with a null result. As VOMClass starts as null, a helper whose
// node was never set answers "no database chosen" to every action that asks here. Having no
// database and having one that is not connected give different messages, and the first test must
// come first because the second reads the database.
TGClass_Database* THTTP_SystemHelper::CheckedDatabase(std::string& AAnswer) const {
  TGClass_Database* database = VOMClass != nullptr ? VOMClass->GetDatabase() : nullptr;
  if (database == nullptr) {
    AAnswer = SystemDataActionResultJSON(false, GetResourceText(kMsgNoDatabaseChosen));
    return nullptr;
  }
  if (!database->VDODatabase || !database->VDODatabase->Connected()) {
    AAnswer = SystemDataActionResultJSON(false, GetResourceText(kMsgOpenDatabaseRequired));
    return nullptr;
  }
  return database;
}

namespace {

// An EVarnikError answers its lines, one a line; any other failure its message.
std::string FailedActionJSON(const std::exception& AError) {
  // The test on the dynamic type is needed because callers catch std::exception, which covers both
  // kinds; only the EVarnikError goes through ErrorListToStrings.
  if (dynamic_cast<const EVarnikError*>(&AError) == nullptr) return SystemDataActionResultJSON(false, AError.what());
  TStringList lines;
  ErrorListToStrings(AError, lines);
  return SystemDataActionResultJSON(false, lines.Text());
}

}  // namespace

// A failure inside the try is answered as JSON with Success false, not raised. The completed
// message is reached only when both steps have returned without an exception.
std::string THTTP_SystemHelper::DatabaseActionAddObjectType(const TStringList& AParams) const {
  std::string answer;
  TGClass_Database* database = CheckedDatabase(answer);
  if (database == nullptr) return answer;
  try {
    // The database's structure is prepared before the object type is registered in it; if this
    // step fails, the registration is not tried.
    database->STRUCTURE_PrepareDatabase();
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    database->OBJECT_PrepareLinkedObjectTypes(AParams.Values("ObjectTypeDesc"), nullptr, "", options, {}, {});
  } catch (const std::exception& error) {
    return FailedActionJSON(error);
  }
  return SystemDataActionResultJSON(true, GetResourceText(kMsgActionCompleted));
}

// Same pattern as DatabaseActionAddObjectType: the database check, one action under the try, then
// the common completed message. A missing "DatatypeDesc" is handed on as it is, without a check
// here.
std::string THTTP_SystemHelper::DatabaseActionUpdateDatatype(const TStringList& AParams) const {
  std::string answer;
  TGClass_Database* database = CheckedDatabase(answer);
  if (database == nullptr) return answer;
  try {
    MEASUREMENTS_ExtendDataTypeCOMPLEX(*database, AParams.Values("DatatypeDesc"));
  } catch (const std::exception& error) {
    return FailedActionJSON(error);
  }
  return SystemDataActionResultJSON(true, GetResourceText(kMsgActionCompleted));
}

std::string THTTP_SystemHelper::DatabaseGetDatatypes(const TStringList& /*AParams*/) const {
  std::string answer;
  TGClass_Database* database = CheckedDatabase(answer);
  if (database == nullptr) return answer;
  // The stored description may be absent or of another class; the cast makes both null, and
  // together with a missing type list they give the "function not available" answer.
  auto* description = dynamic_cast<TGClass_MeasurementDescription*>(database->MeasurementDescription.get());
  TGClass_MeasurementDataTypes* dataTypes = description != nullptr ? description->GetDataTypes() : nullptr;
  if (dataTypes == nullptr) return SystemDataActionResultJSON(false, GetResourceText(kMsgFunctionNotAvailable));
  // Unlike the two changing actions, this one has no try block, so an exception of the export
  // reaches the caller of Produce.
  return dataTypes->SaveToJSONExportString();
}

// The item numbers 1 and 2 repeat SuccessIdent and ResultMessageIdent and must change together
// with them.
void ProvideSystemHelperClasses() {
  ProvideVarnikClass(kSystemDataActionResultClassID, TGClass_SystemDataActionResult::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SystemDataActionResult::StaticVarnikClass(),
                           {{1, "Success", "TG_PropertyByte"}, {2, "ResultMessage", "TG_PropertyString"}});
}

}  // namespace varnik
