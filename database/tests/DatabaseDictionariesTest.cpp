// The order in which an open database loads dictionaries: stream dictionaries first, then the
// database dictionaries detected among them; failures stop the load unless they are ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/RegisteredFake.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// What both fakes were asked, in order: "stream X" or "database X".
std::vector<std::string>& Events() {
  // One list for both fakes, so the order between stream and database loads can be compared. It
  // lives as long as the process, which is why the fixture's constructor empties it before each
  // test.
  static std::vector<std::string> events;
  return events;
}

// "DB*" names are database dictionaries; a name ending in "BAD" fails to load.
class TRecordingDictionaries : public IDefinitionsDictionaries {
 public:
  void DetectDatabaseDictionaries(TStringList& names, TStringList* detected) override {
    // Running backwards keeps the indexes still to be visited valid after a Delete. Inserting at
    // the front restores the original order: from S1, DB1, S2, DB2 it meets DB2 first, then puts
    // DB1 before it, and S1 and S2 remain in names.
    for (int i = names.Count() - 1; i >= 0; --i) {
      if (names[i].rfind("DB", 0) != 0) continue;
      if (detected != nullptr) detected->Insert(0, names[i]);
      names.Delete(i);
    }
  }
  void LoadStreamDictionary(std::string_view descriptor) override { Load("stream", descriptor); }
  bool DefinesMeasuringPoints(std::string_view) override { return false; }
  TG_Varnik* StreamDictionary(std::string_view descriptor) override {
    return descriptor == "S1" ? StreamAnswer() : nullptr;
  }

  static void Load(const std::string& kind, std::string_view descriptor) {
    // Recorded before the throw, so a load that fails still appears among the events.
    Events().push_back(kind + " " + std::string(descriptor));
    if (descriptor.ends_with("BAD")) throw EVarnikError(1745, "cannot load " + std::string(descriptor));
  }
  static TG_Varnik* StreamAnswer() {
    // Made once and kept, so a test can recognise by its address which fake supplied an answer.
    static const std::unique_ptr<TG_Varnik> answer = TG_Varnik::CreateRoot<TG_Varnik>();
    return answer.get();
  }
};

class TRecordingDictionaryService : public TNoDictionaryService {
 public:
  TG_Varnik* LoadDatabaseDictionary(TGClass_Database&, std::string_view descriptor) override {
    TRecordingDictionaries::Load("database", descriptor);
    return DatabaseAnswer();
  }
  static TG_Varnik* DatabaseAnswer() {
    static const std::unique_ptr<TG_Varnik> answer = TG_Varnik::CreateRoot<TG_Varnik>();
    return answer.get();
  }
};

class DatabaseDictionariesTest : public TModelDatabaseTest {
 protected:
  DatabaseDictionariesTest() : TModelDatabaseTest("dbdics") { Events().clear(); }

  static TStringList List(std::initializer_list<const char*> names) {
    TStringList list;
    for (const char* name : names) list.Add(name);
    return list;
  }
  static std::vector<std::string> Lines(const TStringList& list) { return {list.begin(), list.end()}; }

  // Members are built in order of declaration and destroyed in reverse, so both fakes are
  // registered before FDatabase is created and remain until it is gone. Keep them above it.
  TRegisteredFake<TRecordingDictionaries> FDictionaries{&RegisterDefinitionsDictionaries};
  TRegisteredFake<TRecordingDictionaryService> FService{&RegisterDictionaryService};
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
};

TEST_F(DatabaseDictionariesTest, AListLoadsItsStreamDictionariesBeforeItsDatabaseDictionaries) {
  const struct {
    const char* Case;
    TDictionaryLoadOptions Options;
    std::vector<std::string> Events;
    bool Raises;
  } cases[] = {
      {"all load", {}, {"stream S1", "stream S2", "database DB1", "database DB2"}, false},
      {"a stream failure stops the load", {}, {"stream S1", "stream SBAD"}, true},
      {"ignored failures go on", {dilopt_IgnoreException},
       {"stream S1", "stream SBAD", "stream S2", "database DB1", "database DBBAD", "database DB2"}, false},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    Events().clear();
    const bool failing = current.Raises || current.Options.Contains(dilopt_IgnoreException);
    // Stream and database names alternate in the list, so streams coming first must be the work of
    // the load and not of the input. The case that ignores failures needs the list with the BAD
    // names as well.
    TStringList list = failing ? List({"S1", "DB1", "SBAD", "DBBAD", "S2", "DB2"}) : List({"S1", "DB1", "S2", "DB2"});
    bool raised = false;
    try {
      FDatabase->DICTIONARY_LoadDictionaries(list, current.Options);
    } catch (const EVarnikError&) {
      raised = true;
    }
    EXPECT_EQ(raised, current.Raises);
    EXPECT_EQ(Events(), current.Events);
    // The database dictionaries leave the caller's list.
    const std::vector<std::string> streams = failing ? std::vector<std::string>{"S1", "SBAD", "S2"}
                                                     : std::vector<std::string>{"S1", "S2"};
    // This holds after a failure too: the database names are taken out before the first stream is
    // loaded, so SBAD stops the load with DB1, DBBAD and DB2 already gone from the list.
    EXPECT_EQ(Lines(list), streams);
  }
}

TEST_F(DatabaseDictionariesTest, OneDictionaryHandsBackWhatTheRegistrationHolds) {
  EXPECT_EQ(FDatabase->DICTIONARY_LoadDictionary("S1", {}), TRecordingDictionaries::StreamAnswer());
  EXPECT_EQ(FDatabase->DICTIONARY_LoadDictionary("DB1", {}), TRecordingDictionaryService::DatabaseAnswer());
  // An ignored failure gives a null pointer instead of an exception, so callers using this option
  // must test the result.
  EXPECT_EQ(FDatabase->DICTIONARY_LoadDictionary("SBAD", {dilopt_IgnoreException}), nullptr);
  EXPECT_THROW(FDatabase->DICTIONARY_LoadDictionary("SBAD", {}), EVarnikError);
  // A database dictionary: the list load builds it, then the service is asked for the loaded one.
  EXPECT_EQ(Events(), (std::vector<std::string>{"stream S1", "database DB1", "database DB1", "stream SBAD",
                                                "stream SBAD"}));
}

TEST_F(DatabaseDictionariesTest, AnObjectTypeBuildsTheDatabaseDictionariesItsDefinitionsDetect) {
  TGClass_ObjectTypeDefinitions& definitions = *FDatabase->ObjectTypeDefinitions;
  TGClass_TableStructure* structure = definitions.AddCoreTableStructure("BH_GEN");
  structure->GetDescription()->SetTab_Desc("BH_GEN");
  structure->GetDescription()->SetTab_Type(1);
  // The names reach the load through the object type's core table BH_GEN and the dictionary set on
  // each of its fields. GENDIC stands between the two database names, yet is expected first, while
  // DBROCK and DBCOLOR keep their field order.
  for (const char* dictionary : {"DBROCK", "GENDIC", "DBCOLOR"})
    structure->GetFieldDefs()->AddField(std::string("F") + dictionary, "C", 10, 0)->SetField_Dic(dictionary);
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOREHOLE");
  objectType->AddCoreTableDescriptor("BH_GEN");

  FDatabase->DICTIONARY_LoadObjectTypeDictionaries("BOREHOLE", {dilopt_IgnoreSGNSYM}, {}, {});
  EXPECT_EQ(Events(), (std::vector<std::string>{"stream GENDIC", "database DBROCK", "database DBCOLOR"}));
  // Loaded once per object type.
  FDatabase->DICTIONARY_LoadObjectTypeDictionaries("BOREHOLE", {dilopt_IgnoreSGNSYM}, {}, {});
  EXPECT_EQ(Events().size(), 3u);
}

}  // namespace
}  // namespace varnik
