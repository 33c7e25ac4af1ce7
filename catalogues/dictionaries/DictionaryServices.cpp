// The dictionaries' start-up registrations: the parts of the core start, the dictionary service of
// the open database and the selections' INTREE look-up, all over the process-wide registration.
#include "catalogues/dictionaries/DictionaryServices.h"

#include <memory>
#include <optional>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/CoreStart.h"
#include "core/text/StringList.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/tables/Selection.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Sorts the registration items by display name and prepares the Russian endings.
void SortSystemDictionaryRegistration() {
  // A missing registration skips the sort alone; the Russian endings are prepared either way.
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    registration->GetRegistrationItems()->SortUp(true);
  PrepareRussianGrammatik();
}

// The open database asks the process-wide registration; without one it answers as if no
// dictionary existed.
class TRegistrationDictionaryService final : public IDictionaryService {
 public:
  bool HasDictionary(TGClass_Database& /*ADatabase*/, std::string_view ADictionary) override {
    // Each method asks for the registration anew instead of keeping it in a member: the service
    // object is made in RegisterDictionaryServices, before the start step that creates the
    // registration has run, and the registration can be freed while the service still exists.
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    return registration != nullptr && registration->HasRegistrationItem(ADictionary);
  }

  // Database dictionaries fill from the open database instead of a stream.
  void LoadDictionary(TGClass_Database& ADatabase, std::string_view ADictionary) override {
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) return;
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(ADictionary);
    // An unregistered descriptor gives a null item and takes the stream branch too, so
    // LoadStreamDictionary decides what becomes of it. The pointer from the database fill is
    // dropped here because the registration keeps the dictionary.
    if (item != nullptr && item->IsDatabaseDictionary())
      LoadRegisteredDatabaseDictionary(ADatabase, ADictionary);
    else
      registration->LoadStreamDictionary(ADictionary);
  }

  // Unlike LoadDictionary this hands the dictionary back and has no stream branch: a descriptor
  // that is neither loaded nor registered as a database dictionary yields null.
  TG_Varnik* LoadDatabaseDictionary(TGClass_Database& ADatabase, std::string_view ADictionary) override {
    return LoadRegisteredDatabaseDictionary(ADatabase, ADictionary);
  }

  // The long text the code is entered by; the code itself when the dictionary is not loaded or
  // does not know it.
  std::string DictionaryCodeText(TGClass_Database& /*ADatabase*/, std::string_view ADictionary,
                                 std::string_view ACode) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    const TGClass_Dictionary* dictionary =
        registration != nullptr ? registration->GetDictionaryByDescriptor(ADictionary) : nullptr;
    std::string text;
    // A missing registration, an unloaded dictionary and a failed search all fall through to the
    // code, so an unknown code "77" comes back as "77".
    if (dictionary != nullptr && dictionary->SEARCH_InputLong(ACode, text)) return text;
    return std::string(ACode);
  }

  // An empty optional means that no item is registered under the descriptor. A registered one
  // answers with its Dic_DatabaseName as it stands, so callers must tell an empty name from no
  // answer.
  std::optional<std::string> DictionaryFilledFrom(std::string_view ADictionary) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    const TGClass_DictionaryRegistrationItem* item =
        registration != nullptr ? registration->GetRegistrationItemByDescriptor(ADictionary) : nullptr;
    if (item == nullptr) return std::nullopt;
    return item->Dic_DatabaseName;
  }

  void UnloadDictionary(std::string_view ADictionary) override {
    if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->UnLoadDictionary(ADictionary);
  }

  void DetectClassXMLDictionaries(TStringList& ADictionaries, TStringList& ADetected) override {
    // Without a registration ADetected stays as the caller passed it; it is not cleared here.
    if (const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->DetectDictionaries(ADictionaries, kClassXMLSource, &ADetected);
  }

  TG_Varnik* CreateInMemDatabaseDictionary(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                           std::string_view AName, std::int32_t ALanguage, std::string_view ATable,
                                           std::string_view ACode, std::string_view ALong,
                                           std::string_view ANorm) override {
    return CreateTableDictionary(ADatabase, ADescriptor, AName, ALanguage, ATable, ACode, ALong, ANorm);
  }

 private:
  static constexpr std::int32_t kClassXMLSource = 4;
};

}  // namespace

void AppendDictionaryTreeCodes(std::string_view dictionaryDescriptor, const std::vector<std::string>& listedCodes,
                               std::vector<std::string>& treeCodes) {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor(dictionaryDescriptor) : nullptr;
  // A dictionary without a class tree ends here like one that is not loaded, and treeCodes keeps
  // what the caller had put in.
  if (dictionary == nullptr || !dictionary->TREE_HasTree()) return;
  std::vector<TGClass_DictionaryCode*> codes;
  for (const std::string& listed : listedCodes) {
    TGClass_DictionaryTreeNode* node = dictionary->TREE_GetTreeNodeByCode(listed);
    // A listed code without a node is passed over and the remaining ones still count. The codes of
    // all found nodes gather in one vector.
    if (node != nullptr) dictionary->TREE_GetTreeNodeCodes(node, codes);
  }
  // The texts are copied out, so the result holds no pointers into the dictionary and stays valid
  // after it is unloaded.
  for (const TGClass_DictionaryCode* code : codes) treeCodes.push_back(code->Code());
}

void RegisterDictionaryServices() {
  // Each step is tied to a phase of the core start: the registration must exist before its items
  // are loaded, and the items must be loaded before they can be sorted.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kDictionarySubsystem,
                             CreateSystemDictionaryRegistration, nullptr);
  // This is the one step of the three with a counterpart for the shutdown; the other two pass
  // null.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::DictionaryRegistration, kDictionarySubsystem,
                             LoadSystemDictionaryRegistration, FreeSystemDictionaryRegistration);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::DictionarySorting, kDictionarySubsystem,
                             SortSystemDictionaryRegistration, nullptr);
  // Ownership of the service passes to the receiver.
  RegisterDictionaryService(std::make_unique<TRegistrationDictionaryService>());
  RegisterSelectionTreeCodes(&AppendDictionaryTreeCodes);
  RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
  RegisterDefinitionsDictionaryServices();
}

}  // namespace varnik
