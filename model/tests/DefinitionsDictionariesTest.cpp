// The dictionaries of object types: the list an object type needs with its table filters, what
// may be deleted, loading once with the database dictionaries handed over, the usage tree, the
// system set's own lists, the check of the versioned well tables, copies to another folder, the
// dependency tree and the layer-query clause fields.
#include "model/definitions/DefinitionsDictionaries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/RegistrySettings.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Tests how a set of object types finds, loads, copies and reports the dictionaries that its
// tables and object types name. The fixture registers a recording implementation of
// IDefinitionsDictionaries, through which the definitions make their outside calls, and then
// creates an empty set. Tests fill the set with AddTable and AddType, call one service and compare
// its result or the recorded calls as joined text. The system set, translation types and
// configuration are global, so they are freed again by the fixture or by the test that creates
// them.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// Records what the definitions ask; "DB*" names are database dictionaries, "BAD" fails to load,
// "MP*" define measuring points.
class TRecordingDictionaries : public IDefinitionsDictionaries {
 public:
  // Moves the names starting with "DB" out of the list, also when no list for the detected ones is
  // given. The loop runs backwards because Delete shifts the later entries down; detected names
  // therefore arrive in reverse order. From GENDIC, DBCODES, OWNDIC it leaves GENDIC, OWNDIC.
  void DetectDatabaseDictionaries(TStringList& names, TStringList* detected) override {
    for (int i = names.Count() - 1; i >= 0; --i) {
      // Searching backwards from position 0 can match only at the start, so this is a
      // case-sensitive prefix test.
      if (names[i].rfind("DB", 0) != 0) continue;
      if (detected != nullptr) detected->Add(names[i]);
      names.Delete(i);
    }
  }
  void LoadStreamDictionary(std::string_view descriptor) override {
    // Throws before recording, so Loaded holds successful loads only.
    if (descriptor == "BAD") throw EVarnikError(1745, "cannot read BAD");
    Loaded.emplace_back(descriptor);
  }
  bool DefinesMeasuringPoints(std::string_view descriptor) override {
    // Questions answered with false are recorded too, which lets a test see where a check stopped.
    Asked.emplace_back(descriptor);
    return descriptor.rfind("MP", 0) == 0;
  }
  bool RegisteredDictionaryName(std::string_view descriptor, std::string& displayName) override {
    const auto found = Names.find(std::string(descriptor));
    // The display name is left as it was when the descriptor is not registered. The lookup is
    // case-sensitive.
    if (found == Names.end()) return false;
    displayName = found->second;
    return true;
  }
  void AppendRegistrationItemCopies(const TStringList& names, TG_Varnik&) override {
    for (const std::string& name : names) Appended.push_back(name);
  }
  void CopyDictionaries(const TStringList& names, const TG_Varnik&, TG_Varnik&, std::string_view sourceFolder,
                        std::string_view destinationFolder) override {
    for (const std::string& name : names) Copied.push_back(name);
    // Names add up over several calls, but the folder pair is that of the last call. The folders
    // are recorded exactly as received, trailing delimiter included.
    CopyFolders = std::string(sourceFolder) + ">" + std::string(destinationFolder);
  }
  TG_Varnik* StreamDictionary(std::string_view descriptor) override {
    // The request is recorded even when Dictionary is null. The pointer handed out stays owned by
    // whoever set it.
    Streamed.emplace_back(descriptor);
    return Dictionary;
  }
  std::vector<std::string> Loaded;
  std::vector<std::string> Asked;
  std::map<std::string, std::string> Names;  // registered descriptors and their display names
  std::vector<std::string> Appended;
  std::vector<std::string> Copied;
  std::string CopyFolders;
  std::vector<std::string> Streamed;
  TG_Varnik* Dictionary = nullptr;  // what StreamDictionary hands out
};

class DefinitionsDictionariesTest : public ::testing::Test {
 protected:
  DefinitionsDictionariesTest() {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    auto recording = std::make_unique<TRecordingDictionaries>();
    // The plain pointer must be taken before the move, since ownership goes to the registration
    // while the tests still read the records.
    FRecording = recording.get();
    FFormer = RegisterDefinitionsDictionaries(std::move(recording));
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }
  ~DefinitionsDictionariesTest() override {
    // Puts the former implementation back, so that later tests do not meet this recorder. Members
    // are destroyed after this body, so FDefinitions still exists here and FRecording must not be
    // used from then on.
    RegisterDefinitionsDictionaries(std::move(FFormer));
    // Runs after each test, whether or not it created the system set.
    FreeSystemObjectTypeDefinitions();
  }

  // Fields "F<i>" with the dictionaries given (empty: none).
  static TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                          std::uint16_t kind, std::vector<std::string> dictionaries,
                                          std::uint16_t language = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Name(std::string(descriptor) + " name");
    structure->GetDescription()->SetTab_Language(language);
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
      // An empty name still creates a field, so later fields keep their numbers: in {"PLAIN", "",
      // "MPONE"} the last one belongs to F2.
      TGClass_FieldDef* field = structure->GetFieldDefs()->AddField("F" + std::to_string(i), "C", 10, 0);
      field->SetField_Dic(dictionaries[i]);
    }
    return structure;
  }
  static TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                     std::initializer_list<const char*> tables,
                                     std::initializer_list<const char*> own = {}) {
    // The cast is unchecked and relies on the class passed to AddClassToCollection being the same
    // one.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetDisplayName(std::string(descriptor) + " name");
    // Tables are attached by descriptor only; their structures come from AddTable. The
    // dictionaries in the next loop belong to the object type itself, apart from those its fields
    // name.
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
    for (const char* dictionary : own) objectType->ObjectTypeDictionaries()->AddString(dictionary);
    return objectType;
  }
  static std::string Joined(const TStringList& list) {
    std::string text;
    // A separator is added only once there is text, so an empty first entry leaves no trace: ""
    // and "A" give "A". An empty list gives an empty string.
    for (const std::string& line : list) text += (text.empty() ? "" : "|") + line;
    return text;
  }
  static std::string Joined(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& line : list) text += (text.empty() ? "" : "|") + line;
    return text;
  }

  // A borehole with general data (kind 1), layers (kind 2) and samples (kind 9).
  void AddBorehole() {
    // The repeats matter to the expected lists: SHARED is used by two tables, LAYDIC by two fields
    // of one table, and GENDIC by a field as well as by the object type's own list.
    AddTable(*FDefinitions, "BH_GEN", 1, {"GENDIC", "SHARED"});
    AddTable(*FDefinitions, "BH_LAY", 2, {"LAYDIC", "SHARED", "LAYDIC"});
    AddTable(*FDefinitions, "BH_SMP", 9, {"SMPDIC"});
    AddType(*FDefinitions, "BOREHOLE", {"BH_GEN", "BH_LAY", "BH_SMP"}, {"OWNDIC", "GENDIC"});
  }

  // The expected captions and error texts are English, so the guard covers the whole test. As the
  // first member it is also destroyed last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRecordingDictionaries* FRecording = nullptr;
  std::unique_ptr<IDefinitionsDictionaries> FFormer;
  // Declared last and therefore destroyed first, after the destructor body has run.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

// Field dictionaries come in table order, each once, followed by the object type's own list, which
// is not merged with them; hence GENDIC appears twice. With the option on, an empty load set
// admits each kind and the skip set then takes kinds away. Loading {2, 9} and skipping {2} leaves
// kind 9, so SMPDIC is followed by OWNDIC and GENDIC. The filters do not touch the own list.
TEST_F(DefinitionsDictionariesTest, ListFollowsTheTableFiltersOnlyWhenAsked) {
  AddBorehole();
  struct TCase {
    const char* Name;
    bool LoadTabs;
    TLTO_TabSet Load;
    TLTO_TabSet Skip;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"every table", false, {}, {}, "GENDIC|SHARED|LAYDIC|SMPDIC|OWNDIC|GENDIC"},
      {"sets ignored without the option", false, {9}, {2}, "GENDIC|SHARED|LAYDIC|SMPDIC|OWNDIC|GENDIC"},
      {"all but the layers", true, {}, {2}, "GENDIC|SHARED|SMPDIC|OWNDIC|GENDIC"},
      {"only the layers", true, {2}, {}, "LAYDIC|SHARED|OWNDIC|GENDIC"},
      {"skip wins over load", true, {2, 9}, {2}, "SMPDIC|OWNDIC|GENDIC"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    // The lower-case descriptor shows that the object type is found regardless of case.
    FDefinitions->BuildDictionaryList("borehole", c.LoadTabs, c.Load, c.Skip, list, nullptr, nullptr);
    EXPECT_EQ(Joined(list), c.Expected);
  }
  TStringList none;
  FDefinitions->BuildDictionaryList("MISSING", false, {}, {}, none, nullptr, nullptr);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(DefinitionsDictionariesTest, OnlyDictionariesNoObjectTypeNeedsRemain) {
  AddBorehole();
  TStringList candidates;
  // "shared" is needed by fields and "owndic" by the object type's own list. Both go despite their
  // case, and the rest keep their order.
  for (const char* name : {"A", "shared", "C", "owndic", "D"}) candidates.Add(name);
  TStringList configs;
  configs.Add("BH_LAY");
  FDefinitions->RemoveNeededDictionariesFromList(candidates, &configs);
  EXPECT_EQ(Joined(candidates), "A|C|D");
  // No table holds class data, so no layer configuration is needed.
  EXPECT_EQ(Joined(configs), "BH_LAY");
}

TEST_F(DefinitionsDictionariesTest, LoadsOnceHandsDatabaseDictionariesOverAndRetriesAfterAFailure) {
  AddTable(*FDefinitions, "BH_GEN", 1, {"GENDIC", "DBCODES"});
  TGClass_ObjectType* borehole = AddType(*FDefinitions, "BOREHOLE", {"BH_GEN"}, {"OWNDIC"});
  TStringList detected;
  // DBCODES starts with "DB", so it goes to the detected list and is not loaded.
  FDefinitions->LoadObjectTypeDictionaries("BOREHOLE", {}, {}, {}, &detected);
  EXPECT_EQ(Joined(FRecording->Loaded), "GENDIC|OWNDIC");
  EXPECT_EQ(Joined(detected), "DBCODES");
  EXPECT_TRUE(borehole->DICSIGNLoaded);
  // The flag set by the first call makes this one do nothing: the number of loads stays at 2.
  FDefinitions->LoadObjectTypeDictionaries("BOREHOLE", {}, {}, {}, nullptr);
  EXPECT_EQ(FRecording->Loaded.size(), 2u);

  AddTable(*FDefinitions, "WELL_GEN", 1, {"BAD"});
  TGClass_ObjectType* well = AddType(*FDefinitions, "WELL", {"WELL_GEN"});
  // Two attempts show that a failure does not count as loaded: the flag stays false and the second
  // call tries, and raises, again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      FDefinitions->LoadObjectTypeDictionaries("WELL", {dilopt_IgnoreSGNSYM}, {}, {}, nullptr);
      ADD_FAILURE() << "a failed load must raise";
    } catch (const EVarnikError& error) {
      // The loader's error arrives with the data-structure category. Its text keeps the original
      // message and adds the display name of the object type being loaded.
      EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
      EXPECT_NE(std::string(error.what()).find("cannot read BAD"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("object type installation: WELL name"), std::string::npos)
          << error.what();
    }
    EXPECT_FALSE(well->DICSIGNLoaded);
  }
}

TEST_F(DefinitionsDictionariesTest, UsageTreeNamesTablesOrTheObjectTypeAlone) {
  AddBorehole();
  AddTable(*FDefinitions, "WELL_GEN", 1, {});
  AddType(*FDefinitions, "WELL", {"WELL_GEN"}, {"layDic"});
  struct TCase {
    TDictionaryUsageItem Item;
    const char* Expected;
  };
  // In the first row BOREHOLE uses LAYDIC through fields of BH_LAY, so the table stands below it,
  // once for two fields. WELL has it in its own list only and therefore stands alone. GENDIC is in
  // a field and in the own list of BOREHOLE, which still gives one object type node.
  const std::vector<TCase> cases = {
      {{"laydic", ""},
       "BOREHOLE name   [BOREHOLE]\n  BH_LAY name   [BH_LAY]\nWELL name   [WELL]\n"},
      {{"GENDIC", ""}, "BOREHOLE name   [BOREHOLE]\n  BH_GEN name   [BH_GEN]\n"},
      {{"OWNDIC", ""}, "BOREHOLE name   [BOREHOLE]\n"},
      {{"UNUSED", ""}, ""},
      // A layer-description dictionary: the object type of the configuration's table only.
      {{"SHARED", "bh_lay"}, "BOREHOLE name   [BOREHOLE]\n  Ground description   [bh_lay]\n"},
      {{"SHARED", "NOTABLE"}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item.Descriptor + "/" + c.Item.UGLConfigDescriptor);
    // Each case gets a new tree, so nodes of the case before cannot mix in.
    auto tree = TG_Varnik::CreateRuntime<TGClass_VarnikTree>();
    FDefinitions->DICT_DictionaryUsageTree(c.Item, *tree);
    EXPECT_EQ(TreeText(*tree), c.Expected);
  }
  EXPECT_TRUE(FDefinitions->DICT_IsObjectTypeDictionary("owndic"));
  EXPECT_FALSE(FDefinitions->DICT_IsObjectTypeDictionary("SMPDIC"));  // a field's only
}

TEST_F(DefinitionsDictionariesTest, OwnListsAreKeptOnTheSystemSet) {
  AddBorehole();
  // FDefinitions does hold OWNDIC for BOREHOLE, but the static call looks in the system set, which
  // does not exist yet.
  EXPECT_FALSE(TGClass_ObjectTypeDefinitions::DoObjectTypeDictionary("BOREHOLE", "OWNDIC", 2));  // no system set
  CreateSystemObjectTypeDefinitions();
  AddType(*SystemObjectTypeDefinitions(), "WELL", {});
  struct TCase {
    const char* ObjectType;
    const char* Dictionary;
    std::int32_t Action;
    bool Result;
    const char* ListAfter;
  };
  // The rows build on each other and must keep their order. Action 0 appends, even a name already
  // there, and answers false. Action 2 asks whether the name is listed, ignoring case. Action 1
  // removes each match, so "x" turns X|Y|X into Y, and answers false as well. The unknown action 7
  // changes nothing.
  const std::vector<TCase> cases = {
      {"WELL", "X", 0, false, "X"},
      {"WELL", "Y", 0, false, "X|Y"},
      {"WELL", "X", 0, false, "X|Y|X"},
      {"well", "x", 2, true, "X|Y|X"},
      {"WELL", "x", 1, false, "Y"},
      {"WELL", "X", 2, false, "Y"},
      {"WELL", "Y", 7, false, "Y"},
      {"BOREHOLE", "OWNDIC", 2, false, "Y"},  // held here, not by the system set
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Dictionary) + " " + std::to_string(c.Action));
    EXPECT_EQ(TGClass_ObjectTypeDefinitions::DoObjectTypeDictionary(c.ObjectType, c.Dictionary, c.Action), c.Result);
    TStringList after;
    SystemObjectTypeDefinitions()->FindObjectType("WELL")->ObjectTypeDictionaries()->GetItems(after, false);
    EXPECT_EQ(Joined(after), c.ListAfter);
  }
}

TEST_F(DefinitionsDictionariesTest, VersionedWellCheckReportsTheFirstMeasuringPointDictionaryOnly) {
  AddTable(*FDefinitions, "WELL_OLD", 3, {"MPOLD"});
  AddTable(*FDefinitions, "WELL_V1", 29, {"PLAIN", "", "MPONE", "MPTWO"});
  AddTable(*FDefinitions, "WELL_V2", 29, {"MPTHREE"});
  std::vector<std::string> reports;
  FDefinitions->CheckDictionaries("");  // no receiver: nothing happens
  // The receiver holds a reference to the local list, so no check may run on FDefinitions once
  // this test body has ended.
  FDefinitions->OnWellVersionFilterError = [&reports](const std::string& error) { reports.push_back(error); };
  FRecording->Asked.clear();
  FDefinitions->CheckDictionaries("");
  // WELL_OLD has kind 3 and is not asked about; WELL_V1 has kind 29. PLAIN is no measuring point,
  // the empty name is skipped without a question, and MPONE is reported. The check stops there, so
  // neither MPTWO nor MPTHREE is asked about.
  EXPECT_EQ(Joined(FRecording->Asked), "PLAIN|MPONE");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "The dictionary MPONE of the table WELL_V1 must not define a groundwater monitoring well due to being a "
            "versioned well.");
  // A non-empty argument picks the field by its name.
  reports.clear();
  // "f3" finds F3, whose dictionary is MPTWO, so field names are compared without regard to case.
  // MPONE in F2 is now passed over.
  FDefinitions->CheckDictionaries("f3");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("MPTWO"), std::string::npos);
  // "F0" of the first table is a plain dictionary; the next table's "F0" is reported.
  reports.clear();
  FDefinitions->CheckDictionaries("F0");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("MPTHREE of the table WELL_V2"), std::string::npos) << reports[0];
  reports.clear();
  // F1 of WELL_V1 has no dictionary and WELL_V2 has no F1, so nothing is reported.
  FDefinitions->CheckDictionaries("F1");
  EXPECT_TRUE(reports.empty());
}

TEST_F(DefinitionsDictionariesTest, CopiesAndRegistrationItemsTakeEveryTableOfTheObjectType) {
  AddBorehole();
  AddTable(*FDefinitions, "BH_DB", 3, {"DBCODES", "SMPDIC"});
  // Adds a fourth table with a database dictionary and a second use of SMPDIC.
  FDefinitions->FindObjectType("BOREHOLE")->AddCoreTableDescriptor("BH_DB");
  // The copy gets each name once, sorted; the folders go on as given.
  FDefinitions->CopyObjectTypeDictionaries("borehole", *FDefinitions, *FDefinitions, "/src", "/dst/");
  // DBCODES is included: the copy does not leave out database dictionaries, unlike the
  // registration items below.
  EXPECT_EQ(Joined(FRecording->Copied), "DBCODES|GENDIC|LAYDIC|OWNDIC|SHARED|SMPDIC");
  EXPECT_EQ(FRecording->CopyFolders, "/src>/dst/");
  FRecording->Copied.clear();
  // An unknown object type leads to no recorded names.
  FDefinitions->CopyObjectTypeDictionaries("MISSING", *FDefinitions, *FDefinitions, "/src", "/dst");
  EXPECT_TRUE(FRecording->Copied.empty());

  // Registration items: database dictionaries left out; a field's dictionary repeated by the
  // object type's own list comes twice, one used by two fields once.
  FDefinitions->GetObjectTypeDictionaries("BOREHOLE", *FDefinitions);
  EXPECT_EQ(Joined(FRecording->Appended), "GENDIC|SHARED|LAYDIC|SMPDIC|OWNDIC|GENDIC");
}

TEST_F(DefinitionsDictionariesTest, SignAndSymbolLibrariesOfEveryLanguageAreCopiedAfterTheNameCheck) {
  CreateVarnikTranslationTypes();
  TGClass_TranslationTypes* types = VarnikTranslationTypes();
  // Type 901 names both libraries, 902 has no sign library, and 903 has a sign name that points
  // outside its folder.
  types->AddTranslationType(901, "first", "SGNA", "SYMA", tdbopt_Din, gstr_english);
  types->AddTranslationType(902, "second", "", "SYMB", tdbopt_Din, gstr_english);
  types->AddTranslationType(903, "refused", "../EVIL", "SYMA", tdbopt_Din, gstr_english);
  TTempFolder source("signsrc");
  TTempFolder destination("signdst");
  // Each file contains its own name, so the content check below can tell which file was copied.
  // OTHER.SGN is used by no translation type and must stay behind.
  for (const char* name : {"SGNA.SGN", "SYMA.SYM", "SYMB.SYM", "OTHER.SGN"}) PutFileText(source.Path() / name, name);

  AddTable(*FDefinitions, "BH_GEN", 1, {}, 901);
  TGClass_ObjectType* borehole = AddType(*FDefinitions, "BOREHOLE", {"BH_GEN"});
  borehole->TRCList()->AddID(902);
  // 901 is now given both by the table's language and by this list; the result must be the same as
  // if it came once.
  borehole->TRCList()->AddID(901);
  // Folders without their trailing delimiter still name the files inside them.
  FDefinitions->CopyObjectTypeSign("BOREHOLE", source.Path().string(), destination.Path().string());
  EXPECT_EQ(FolderContent(destination.Path()), (std::set<std::string>{"SGNA.SGN", "SYMA.SYM", "SYMB.SYM"}));
  EXPECT_EQ(FileText(destination.Path() / "SYMB.SYM"), "SYMB.SYM");

  // A stored name that leaves its folder stops the copy before any file is copied.
  TTempFolder untouched("signnone");
  AddTable(*FDefinitions, "WELL_GEN", 1, {}, 901);
  // The table's language 901 has valid names, so SGNA could be copied. The destination must stay
  // empty all the same, which shows that the names are checked before the first copy.
  AddType(*FDefinitions, "WELL", {"WELL_GEN"})->TRCList()->AddID(903);
  try {
    FDefinitions->CopyObjectTypeSign("WELL", source.Path().string(), untouched.Path().string());
    ADD_FAILURE() << "a refused name must raise";
  } catch (const EVarnikError& error) {
    // The message gives the file name with its extension already attached.
    EXPECT_NE(std::string(error.what()).find("EVIL.SGN"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(FolderContent(untouched.Path()).empty());
  // The fixture does not free the translation types, so the test that creates them has to.
  FreeVarnikTranslationTypes();
}

TEST_F(DefinitionsDictionariesTest, DependencyTreeListsRegisteredDictionariesByNameAndTheLibraries) {
  CreateVarnikTranslationTypes();
  VarnikTranslationTypes()->AddTranslationType(901, "first", "SGNA", "SYMA", tdbopt_Din, gstr_english);
  AddTable(*FDefinitions, "BH_GEN", 1, {"GENDIC", "SHARED"}, 901);
  AddTable(*FDefinitions, "BH_LAY", 2, {"LAYDIC"});
  AddType(*FDefinitions, "BOREHOLE", {"BH_GEN", "BH_LAY"}, {"OWNDIC"});
  // LAYDIC is not registered; OWNDIC shares its display name with GENDIC, which comes first.
  FRecording->Names = {{"GENDIC", "General"}, {"SHARED", "Alpha"}, {"OWNDIC", "General"}};
  auto tree = TG_Varnik::CreateRuntime<TGClass_VarnikTree>();
  // An unknown object type adds nothing, so the same tree can serve the next call.
  FDefinitions->DisplayDependencies("MISSING", *tree);
  EXPECT_EQ(TreeText(*tree), "");
  FDefinitions->DisplayDependencies("borehole", *tree);
  // Dictionaries are sorted by display name, so SHARED as "Alpha" stands before GENDIC as
  // "General", although the field order is the reverse. The heading for input forms appears even
  // without entries. The libraries come from language 901 of BH_GEN.
  EXPECT_EQ(TreeText(*tree),
            "BOREHOLE name\n"
            "  Dictionaries\n"
            "    Alpha   [SHARED]\n"
            "    General   [GENDIC]\n"
            "  Input forms\n"
            "  Fill patterns/Symbols\n"
            "    SGNA\n"
            "    SYMA\n");
  FreeVarnikTranslationTypes();
}

TEST_F(DefinitionsDictionariesTest, LayerQueryClauseUsesTheDictionaryFieldsFromTheThirdOn) {
  AddTable(*FDefinitions, "LAYERS", 2, {"D0", "D1", "", "D3"});
  TStringList names;
  // F0 and F1 are left out by position although they have dictionaries, and F2 because its
  // dictionary is empty. That leaves F3.
  FDefinitions->SetupSVQClauselFieldNames("LAYERS", names);
  EXPECT_EQ(Joined(names), "F3[F3]");  // the field list's name-and-descriptor form

  // Any object will do as the answer, since the cases check only whether the result is null.
  FRecording->Dictionary = FDefinitions.get();
  struct TCase {
    const char* Table;
    const char* Field;
    bool Found;
    const char* Streamed;
  };
  // The lookup by field is not bound to the third field onwards: F0 is found here, though the
  // clause list omits it. In the three failing cases no dictionary is requested at all, so the
  // record stays empty.
  const std::vector<TCase> cases = {
      {"LAYERS", "f3", true, "D3"},
      {"LAYERS", "F0", true, "D0"},
      {"LAYERS", "F2", false, ""},  // no dictionary
      {"LAYERS", "NONE", false, ""},
      {"MISSING", "F0", false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + "." + c.Field);
    // Cleared so that the record shows the requests of this case alone.
    FRecording->Streamed.clear();
    TG_Varnik* dictionary = FDefinitions->GetSVQClauselFieldDictionary(c.Table, c.Field);
    EXPECT_EQ(dictionary != nullptr, c.Found);
    EXPECT_EQ(Joined(FRecording->Streamed), c.Streamed);
  }
}

TEST_F(DefinitionsDictionariesTest, GeotechnicalProjectManagerNeedsTheSwitchAndTheZoneDictionary) {
  EXPECT_FALSE(FDefinitions->HasOSTRAEProjectManager());  // no configuration
  TTempFolder data("ostrae");
  // The data folder is a global setting, so its former value is kept here and put back at the end.
  const std::string formerDataFolder = ProgramDataFolder();
  StartVarnikConfig(data.Path().string());
  struct TCase {
    bool Switch;
    bool Registered;
    bool Expected;
  };
  // Either condition alone gives false; the switch and the registered dictionary are needed
  // together.
  for (const TCase& c : std::vector<TCase>{{false, true, false}, {true, false, false}, {true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.Switch) + "/" + std::to_string(c.Registered));
    VarnikConfig()->ConfigDatabase()->GeotechnicalProjectDialog = c.Switch;
    // A name left from the case before would make the dictionary count as registered.
    FRecording->Names.clear();
    if (c.Registered) FRecording->Names["G1GEOZON"] = "Zones";
    EXPECT_EQ(FDefinitions->HasOSTRAEProjectManager(), c.Expected);
  }
  // The configuration is stopped while its temporary folder still exists; the folder object ends
  // with the test body.
  StopVarnikConfig();
  SetProgramDataFolder(formerDataFolder);
}

}  // namespace
}  // namespace varnik
