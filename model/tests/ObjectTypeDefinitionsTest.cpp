// The object-type definitions: main-table choice, descriptor forms, the "LTPDEF.SYS" file and its
// header, the cache's identity, the index of a cached set's structures, version option sets,
// the sort-order check, languages, the fixed parameter tables and the core start's parts.
#include "model/definitions/ObjectTypeDefinitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/CompareSnapshots.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/definitions/RuntimeCalculatedParams.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// Exercises the holder of object types and table structures, from building it in memory to its
// file, its cache and the core start. An object type lists table names, while the core structures
// lie in one list on the definitions and may be shared by several types; look-ups join the two by
// name. The tests build small sets with the fixture's helpers, change them or copies of them, and
// compare what the look-ups answer. Both groups of classes are registered because a definitions
// set contains table structures.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// The tob_ constants are bit positions, so they are shifted into masks before they can be combined
// as table options.
constexpr std::uint32_t kMainTab = 1u << TGClass_TableDescription::tob_IsMainTab;
constexpr std::uint32_t kUnVisible = 1u << TGClass_TableDescription::tob_UnVisible;

// Works in a temporary folder of its own, because some tests write and read LTPDEF.SYS. The
// classes are registered in the constructor, before a test body creates objects by class.
class ObjectTypeDefinitionsTest : public TTempFolderTest {
 protected:
  ObjectTypeDefinitionsTest() : TTempFolderTest("definitions") { RegisterCoreClassesOnce(&ProvideModelClasses); }

  static std::unique_ptr<TGClass_ObjectTypeDefinitions> NewDefinitions() {
    return TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }

  // Adds the runtime variables straight away, so the variable list is not empty afterwards. Tests
  // that add their own variables must find them by descriptor or reckon with the ones in front.
  static TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                     std::initializer_list<const char*> tables) {
    TGClass_ObjectType* objectType = AddTestObjectType(definitions, descriptor, tables);
    objectType->ObjectTypeVars()->AddRuntimeObjectTypeVars();
    return objectType;
  }

  // The structure goes into the list of the definitions and is not tied to an object type. A type
  // reaches it only if the same table name is in that type's list. Without other fields given,
  // NAME is the field at position 2, which later tests rely on.
  static TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                          std::uint16_t kind, std::uint32_t options = 0,
                                          std::initializer_list<const char*> fields = {"PRJ_ID", "LOCID", "NAME"}) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    for (const char* field : fields) structure->GetFieldDefs()->AddField(field, "C", 10, 0);
    return structure;
  }

  // Gives a missing structure a text of its own, so that a look-up without result can stand in the
  // same expectation tables as a found one.
  static std::string Desc(const TGClass_TableStructure* structure) {
    return structure != nullptr ? structure->GetDescription()->Tab_Desc() : "(null)";
  }
};

// The last main table of the kind wins; without one, the first table does. With the flag set,
// invisible tables are taken out before this choice. In the case of the invisible second main
// table, T2 drops out, no main table is left and T1 is the answer.
TEST_F(ObjectTypeDefinitionsTest, MainTableChoice) {
  struct TCase {
    const char* Name;
    std::vector<std::uint32_t> Options;  // of T1, T2, T3, all of kind 2
    bool IgnoreUnvisible;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"no main table: the first", {0, 0, 0}, false, "T1"},
      {"one main table wherever it stands", {0, kMainTab, 0}, false, "T2"},
      {"several main tables: the last", {0, kMainTab, kMainTab}, false, "T3"},
      {"invisible first is passed over", {kUnVisible, 0, 0}, true, "T2"},
      {"invisible first does not hide a later main", {kUnVisible, 0, kMainTab}, true, "T3"},
      {"invisible second main table is passed over", {0, kMainTab | kUnVisible, 0}, true, "T1"},
      {"invisible tables count without the flag", {kUnVisible, kMainTab | kUnVisible, 0}, false, "T2"},
      {"all invisible", {kUnVisible, kUnVisible, kUnVisible}, true, "(null)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto definitions = NewDefinitions();
    // MISSING is listed but gets no structure. Look-ups must pass over such a name instead of
    // stopping or returning null.
    AddType(*definitions, "BOHRUNG", {"T1", "MISSING", "T2", "T3"});
    for (int i = 0; i < 3; ++i) AddTable(*definitions, "T" + std::to_string(i + 1), 2, c.Options[i]);
    // The type is asked for in lower case here and in upper case below. Both look-ups must agree
    // because this type has no derivative structures, which only the data look-up would add.
    EXPECT_EQ(Desc(definitions->FindObjectTypeCoreStructure("bohrung", 2, c.IgnoreUnvisible)), c.Expected);
    EXPECT_EQ(Desc(definitions->FindObjectTypeDataStructure("BOHRUNG", 2, c.IgnoreUnvisible)), c.Expected);
  }
  auto definitions = NewDefinitions();
  AddType(*definitions, "BOHRUNG", {"T1"});
  AddTable(*definitions, "T1", 2);
  // A kind without a table and an unknown type both end in null, not in an exception.
  EXPECT_EQ(definitions->FindObjectTypeCoreStructure("BOHRUNG", 3), nullptr);
  EXPECT_EQ(definitions->FindObjectTypeCoreStructure("UNBEKANNT", 2), nullptr);
}

TEST_F(ObjectTypeDefinitionsTest, WalksAndDescriptorForms) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BRUNNEN", {"LOCHEAD", "MISSING", "PIPES", "MESSND"});
  AddTable(*definitions, "LOCHEAD", 1, kMainTab);
  AddTable(*definitions, "PIPES", 6);
  AddTable(*definitions, "MESSND", 10);
  // A derivative structure belongs to the object type itself, not to the list of the definitions.
  // So data walks find it and core walks do not.
  auto* derived = static_cast<TGClass_TableStructure*>(
      objectType->DerivativeTablesStructures()->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  derived->GetDescription()->SetTab_Desc("PIPES_V1");
  derived->GetDescription()->SetTab_Type(6);

  std::vector<std::string> core, data;
  for (TGClass_TableStructure* s : definitions->ObjectTypeCoreStructures("BRUNNEN")) core.push_back(Desc(s));
  // The data walk is limited to kind 6 and gives the core structure first, then the derivative
  // one.
  for (TGClass_TableStructure* s : definitions->ObjectTypeDataStructures("BRUNNEN", 6)) data.push_back(Desc(s));
  EXPECT_EQ(core, (std::vector<std::string>{"LOCHEAD", "PIPES", "MESSND"}));
  EXPECT_EQ(data, (std::vector<std::string>{"PIPES", "PIPES_V1"}));

  // A data walk is a snapshot; a core walk reaches a structure appended meanwhile.
  int coreCount = 0, dataCount = 0;
  bool added = false;
  for (TGClass_TableStructure* s : definitions->DefinitionsDataStructures()) {
    (void)s;
    ++dataCount;
    if (!added) {
      added = true;
      // Appends in the middle of the running data walk, once only, to show that the walk's own
      // list does not grow.
      AddTable(*definitions, "NEU", 16);
    }
  }
  for (TGClass_TableStructure* s : definitions->DefinitionsCoreStructures()) {
    (void)s;
    ++coreCount;
  }
  // Three core structures and the derivative PIPES_V1 make 4; NEU came too late for this walk.
  EXPECT_EQ(dataCount, 4);
  // This 4 is made up differently: three core structures and NEU, without the derivative one.
  EXPECT_EQ(coreCount, 4);

  struct TForm {
    const char* Descriptor;
    const char* Expected;
  };
  // A descriptor may be a table name in whatever case, or ABRT with a four-digit number. ABRT0001
  // gives PIPES, the second structure that exists for the type. This form wants capital letters
  // and pure digits; otherwise the text matches nothing, like the one with the arrow.
  for (const TForm& form : std::vector<TForm>{{"ABRT0001", "PIPES"},
                                              {"ABRTX001", "(null)"},
                                              {"abrt0001", "(null)"},
                                              {"->MESSND", "(null)"},
                                              {"messnd", "MESSND"},
                                              {"pipes_v1", "PIPES_V1"}}) {
    SCOPED_TRACE(form.Descriptor);
    EXPECT_EQ(Desc(definitions->FindObjectTypeDataStructure("BRUNNEN", std::string_view(form.Descriptor))),
              form.Expected);
  }
}

TEST_F(ObjectTypeDefinitionsTest, RemoveObjectTypeKeepsSharedStructures) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "A", {"LOCREG", "ONLYA"});
  // The second type names the shared table in lower case, so the check for remaining users must
  // ignore case; otherwise LOCREG would go together with type A.
  AddType(*definitions, "B", {"locreg"});
  AddTable(*definitions, "ONLYA", 1);
  AddTable(*definitions, "LOCREG", 1);
  definitions->RemoveObjectType("a");
  EXPECT_FALSE(definitions->HasObjectType("A"));
  EXPECT_TRUE(definitions->HasDefinitionsCoreStructure("LOCREG"));
  // ONLYA had no other user and leaves the set with its type.
  EXPECT_FALSE(definitions->HasDefinitionsCoreStructure("ONLYA"));
}

TEST_F(ObjectTypeDefinitionsTest, FileRoundTripsWithThePinnedHeader) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"LOCHEAD"});
  // A non-ASCII name shows that the text survives the file's encoding in both directions.
  objectType->DisplayName_LocalizeStrings()->SetString(gstr_german, "Bohrung Ü");
  auto* var = static_cast<TGClass_ObjectTypeVar*>(
      objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  var->SetDescriptor("MAKRO");
  var->SetVarType(5);
  var->SetVarLanguage(2);
  AddTable(*definitions, "LOCHEAD", 1, kMainTab);
  // Taken after the runtime variables were added, so the loaded set must come back with the same
  // number of variables, including those.
  const std::int32_t varCount = objectType->ObjectTypeVars()->Count();
  // The folder is passed with its separator at the end; the file name LTPDEF.SYS is supplied by
  // the method.
  definitions->SaveUpdates(PathOf("") + "/");

  const std::string bytes = ReadBytes("LTPDEF.SYS");
  ASSERT_GT(bytes.size(), 40u);
  // The class number stands first, low byte before high byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8), 2081);
  // Four bytes precede the version besides the identifier text itself, two of them the class
  // number. With the 15 characters of the identifier the major version is at offset 19 and the
  // minor one right after it.
  const std::size_t versionAt = 4 + std::string("Varnik20-LTPDEF").size();
  EXPECT_EQ(bytes[versionAt], 2);
  EXPECT_EQ(bytes[versionAt + 1], 0);
  // The stored language-bearing kind carries its language in the high byte: 2 * 256 + 5.
  EXPECT_NE(bytes.find(std::string("\x05\x02\x00\x00", 4)), std::string::npos);

  auto loaded = NewDefinitions();
  loaded->LoadVarnikClassFromFile(PathOf("LTPDEF.SYS"), true);
  ASSERT_TRUE(loaded->HasObjectType("BOHRUNG"));
  TGClass_ObjectType* loadedType = loaded->FindObjectType("BOHRUNG");
  EXPECT_EQ(loadedType->ObjectTypeVars()->Count(), varCount);
  // The descriptor was stored in upper case and is looked up in lower case.
  const TGClass_ObjectTypeVar* loadedVar = loaded->FindObjectTypeVarByDescriptor("BOHRUNG", "makro");
  ASSERT_NE(loadedVar, nullptr);
  // The stored 2 * 256 + 5 must be taken apart again into kind 5 and language 2.
  EXPECT_EQ(loadedVar->VarType(), 5);
  EXPECT_EQ(loadedVar->VarLanguage(), 2);
  EXPECT_EQ(loadedType->DisplayName_LocalizeStrings()->GetString(gstr_german), "Bohrung Ü");
  // The comparison covers the whole set, so it also catches differences in parts that the checks
  // above do not name.
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(definitions.get()));
}

TEST_F(ObjectTypeDefinitionsTest, RefusedFilesNameTheirCause) {
  // Writes the same sequence as a real file: class number, identifier, major and minor version. A
  // case can so change one part and keep the others valid, and the loader gets as far as that
  // part.
  auto header = [](std::string_view id, std::uint8_t major, std::uint8_t minor) {
    TVarnikStream stream;
    TSWriter writer(stream);
    writer.WriteInt16(2081);
    writer.WriteSTM_ID(std::string(id));
    writer.WriteByte(major);
    writer.WriteByte(minor);
    writer.WriteWord16(2081);  // a legacy object of a class nobody registered
    return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  };
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::uint16_t FirstError;
    std::vector<std::string> Texts;
  };
  // GDError is the code of the first cause, while the message also holds the texts added on the
  // way out, down to the file that could not be opened. A version 1 file passes the header check
  // and fails later, at the object whose class is unknown.
  const std::vector<TCase> cases = {
      {"newer file", header("Varnik20-LTPDEF", 2, 1), 1627, {"2.0", "Upon checking the file", "Unable to open file"}},
      {"other identifier", header("Varnik20-DICREG", 2, 0), 1633, {"Varnik20-LTPDEF", "Upon checking the file", "Unable to open file"}},
      {"version-1 stream", header("Varnik20-LTPDEF", 1, 0), 3208,
       {"Class 2081 not found.", "The file has an internal error (bad block).", "Unable to open file"}},
  };
  // The expected texts are English, so the language must be fixed before the first load.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes("LTPDEF.SYS", c.Bytes);
    auto definitions = NewDefinitions();
    try {
      definitions->LoadVarnikClassFromFile(PathOf("LTPDEF.SYS"), true);
      // Without this line a load that succeeds would skip the catch block and the case would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.FirstError);
      for (const std::string& text : c.Texts) EXPECT_NE(error.Message().find(text), std::string::npos) << error.Message();
    }
  }
}

TEST_F(ObjectTypeDefinitionsTest, CacheIdentity) {
  auto base = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*base, "BOHRUNG", {"LOCHEAD"});
  auto* sets = objectType->ObjectTypeVersionOptionSets();
  // Entered newest first, so that there are two sets whose order a copy can swap below.
  for (const char* version : {"2.0.0", "1.0.0"})
    static_cast<TGClass_ObjectTypeVersionOptionSet*>(
        sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()))
        ->SetVersionStr(version);
  AddTable(*base, "LOCHEAD", 1, kMainTab);

  // The copy comes back as an owning pointer to the base class. Releasing it and casting hands the
  // ownership to a pointer of the right type, with nothing freed or owned twice.
  auto sameAgain = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
  auto runtimeOnly = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
  runtimeOnly->DeleteRuntimeObjectTypeVars();
  auto longerField = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
  // Position 2 is NAME, created with length 10; one character more is the smallest possible
  // difference here.
  longerField->FindDefinitionsCoreStructure("LOCHEAD")->GetFieldDefs()->FieldDef(2)->SetField_Len(11);
  auto otherCount = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
  otherCount->FindDefinitionsCoreStructure("LOCHEAD")->GetFieldDefs()->FieldDef(2)->SetField_Cnt(3);
  auto otherOrder = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
      static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
  otherOrder->FindObjectType("BOHRUNG")->ObjectTypeVersionOptionSets()->Exchange(0, 1);

  struct TCase {
    const char* Name;
    const TGClass_ObjectTypeDefinitions* Definitions;
    bool SameItem;
  };
  const std::vector<TCase> cases = {{"the same definitions again", sameAgain.get(), true},
                                    {"only runtime variables differ", runtimeOnly.get(), true},
                                    {"one field length differs", longerField.get(), false},
                                    {"one field count differs", otherCount.get(), false},
                                    {"version sets in another in-memory order", otherOrder.get(), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets an empty cache, so the expected count is 1 or 2 whatever ran before.
    auto cache = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsCache>();
    std::string firstGUID, secondGUID;
    // The cache returns its own stored set and writes the identifier under which it is kept. An
    // equal set gets the entry already there, with the same pointer and the same identifier.
    TGClass_ObjectTypeDefinitions* first = cache->AddDifferentObjectTypeDefinitions(*base, {}, firstGUID);
    // Counted before the call, because runtime variables do not take part in the comparison and
    // must still be in the caller's set afterwards.
    const std::int32_t runtimeVars = c.Definitions->FindObjectType("BOHRUNG")->ObjectTypeVars()->Count();
    TGClass_ObjectTypeDefinitions* second = cache->AddDifferentObjectTypeDefinitions(*c.Definitions, {}, secondGUID);
    EXPECT_NE(first, base.get());
    EXPECT_EQ(cache->Count(), c.SameItem ? 1 : 2);
    EXPECT_EQ(firstGUID == secondGUID, c.SameItem);
    EXPECT_EQ(first == second, c.SameItem);
    // The length of a GUID text with braces: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(firstGUID.size(), 38u);
    // The caller's set is only read.
    EXPECT_EQ(c.Definitions->FindObjectType("BOHRUNG")->ObjectTypeVars()->Count(), runtimeVars);
  }

  auto cache = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsCache>();
  std::string guid;
  cache->AddDifferentObjectTypeDefinitions(*base, {}, guid);
  EXPECT_NE(cache->FindObjectTypeDefinitions(guid), nullptr);
  // Identifiers are compared exactly, unlike the names of object types and tables: the same one in
  // lower case is not found.
  std::string lower = guid;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(cache->FindObjectTypeDefinitions(lower), nullptr);
  // The list names the identifiers still in use. An empty list therefore empties the cache.
  cache->RemoveUselessObjectTypeDefinitions(TStringList());
  EXPECT_EQ(cache->Count(), 0);
}

// A set that indexes its core structures by name answers every look-up as the plain list does,
// whatever was added, removed, moved or renamed since the last one.
TEST_F(ObjectTypeDefinitionsTest, IndexedCoreStructuresAreFoundAsInTheList) {
  auto plain = NewDefinitions();
  auto indexed = NewDefinitions();
  // Indexing is switched on while the set is still empty, so the tables added next must reach the
  // index too.
  indexed->IndexCoreStructuresByName();
  // LAYERS is there twice on purpose: a look-up must return the first in list order, which an
  // index by name can easily get wrong.
  for (TGClass_ObjectTypeDefinitions* definitions : {plain.get(), indexed.get()})
    for (const char* table : {"LOCHEAD", "LAYERS", "SAMPLES", "LAYERS"}) AddTable(*definitions, table, 1);

  const auto structures = [](TGClass_ObjectTypeDefinitions& definitions) {
    return definitions.GetJSONExportCoreStructures();
  };
  // Renames through the table's description, without a call to the definitions. The index must
  // notice such a change by itself.
  const auto rename = [&](TGClass_ObjectTypeDefinitions& definitions, std::int32_t position, const char* name) {
    structures(definitions)->Structure(position)->GetDescription()->SetTab_Desc(name);
  };
  struct TStep {
    const char* Name;
    std::function<void(TGClass_ObjectTypeDefinitions&)> Change;
  };
  // The steps build on each other. After WATER is added and position 1 renamed to STRATA, LAYERS
  // must be found at position 3. Then SAMPLES becomes GAUGES, and the exchange of 0 and 4 gives
  // WATER, STRATA, GAUGES, LAYERS, LOCHEAD. Removing the first leaves four structures.
  const std::vector<TStep> steps = {
      {"as built", [](TGClass_ObjectTypeDefinitions&) {}},
      {"a structure added", [&](TGClass_ObjectTypeDefinitions& d) { AddTable(d, "WATER", 1); }},
      {"the first of two names renamed", [&](TGClass_ObjectTypeDefinitions& d) { rename(d, 1, "STRATA"); }},
      {"renamed to a name nobody had", [&](TGClass_ObjectTypeDefinitions& d) { rename(d, 2, "GAUGES"); }},
      {"two structures exchanged", [&](TGClass_ObjectTypeDefinitions& d) { structures(d)->Exchange(0, 4); }},
      {"the first structure removed", [&](TGClass_ObjectTypeDefinitions& d) { structures(d)->AtFree(0); }},
      {"one removed and one added", [&](TGClass_ObjectTypeDefinitions& d) {
         // One out and one in leaves the count at four, so an index that watched only the number
         // of structures would miss this step. The list is then STRATA, LAYERS, LOCHEAD, SAMPLES.
         structures(d)->AtFree(1);
         AddTable(d, "SAMPLES", 1);
       }},
  };
  const char* const names[] = {"LOCHEAD", "lochead", "LAYERS", "Layers", "SAMPLES", "STRATA",
                               "GAUGES",  "WATER",   "MISSING", ""};
  // The two sets hold different objects, so results are compared by their position in the list,
  // with -1 for not found.
  const auto position = [&](TGClass_ObjectTypeDefinitions& definitions, const char* name) {
    const TGClass_TableStructure* found = definitions.FindDefinitionsCoreStructure(name);
    return found != nullptr ? structures(definitions)->IndexOf(found) : -1;
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Change(*plain);
    step.Change(*indexed);
    // The look-ups also bring the index into use between the steps, so the next change meets an
    // index that is already filled. Names in another case, a missing name and the empty name are
    // asked for too.
    for (const char* name : names) EXPECT_EQ(position(*indexed, name), position(*plain, name)) << name;
  }
}

// What the compare hooks take out (runtime variables, the negative-allowed option of numeric
// core fields) makes no difference; any stored difference next to them still does.
TEST_F(ObjectTypeDefinitionsTest, CacheIdentityAroundWhatTheHooksTakeOut) {
  auto base = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*base, "BOHRUNG", {"LOCHEAD"});
  // This variable is the one the set defines itself. It is added behind the runtime variables that
  // AddType created.
  auto* defined = static_cast<TGClass_ObjectTypeVar*>(
      objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  defined->SetDescriptor("OWN");
  defined->SetVarType(1);
  defined->SetObjectTypeVarValue("A");
  TGClass_TableStructure* head = AddTable(*base, "LOCHEAD", 1, kMainTab);
  head->GetFieldDefs()->AddField("DEPTH", "N", 10, 2);
  head->GetFieldDefs()->AddField("LEVEL", "N", 10, 2);
  // LEVEL carries the option so that a case below can turn the field into text while the option
  // stays set.
  head->GetFieldDefs()->FindFieldDef("LEVEL")->SetMesParamNegativeAllowed(true);
  // Takes the runtime variables out and puts them back at the end, which brings OWN to position 0.
  // The cases that change Var(0) or remove from position 1 onwards depend on this call.
  objectType->ObjectTypeVars()->AddRuntimeObjectTypeVars();

  using TChange = std::function<void(TGClass_ObjectTypeDefinitions&)>;
  // The helpers look things up in the set passed in, so a change hits the copy and not the base
  // set.
  const auto vars = [](TGClass_ObjectTypeDefinitions& d) { return d.FindObjectType("BOHRUNG")->ObjectTypeVars(); };
  const auto field = [](TGClass_ObjectTypeDefinitions& d, const char* name) {
    return d.FindDefinitionsCoreStructure("LOCHEAD")->GetFieldDefs()->FindFieldDef(name);
  };
  struct TCase {
    const char* Name;
    TChange Change;
    bool SameItem;
  };
  // The flag says whether the cache must treat the changed copy as equal to the base. Runtime
  // variables may be moved, missing or partly removed without effect, and the negative-allowed
  // option is ignored for numeric fields but counts for text fields.
  const std::vector<TCase> cases = {
      {"runtime variables in another order",
       [&](TGClass_ObjectTypeDefinitions& d) { vars(d)->Exchange(vars(d)->Count() - 1, vars(d)->Count() - 2); }, true},
      {"runtime variables taken out", [&](TGClass_ObjectTypeDefinitions& d) { d.DeleteRuntimeObjectTypeVars(); }, true},
      {"every variable but the defined one taken out",
       [&](TGClass_ObjectTypeDefinitions& d) {
         while (vars(d)->Count() > 1) vars(d)->AtFree(1);
       },
       true},
      {"a page-number variable renamed",
       [&](TGClass_ObjectTypeDefinitions& d) {
         // The renamed variable still counts as a runtime one, so the comparison does not go by
         // the descriptor alone.
         for (std::int32_t i = 0; i < vars(d)->Count(); ++i)
           if (vars(d)->Var(i)->Descriptor() == "CURRENTPAGE") vars(d)->Var(i)->SetDescriptor("PAGE");
       },
       true},
      {"a numeric field's negative-allowed option cleared",
       [&](TGClass_ObjectTypeDefinitions& d) { field(d, "DEPTH")->SetMesParamNegativeAllowed(false); }, true},
      {"a text field's negative-allowed option set",
       [&](TGClass_ObjectTypeDefinitions& d) { field(d, "NAME")->SetMesParamNegativeAllowed(true); }, false},
      // The same options on both sides, masked on one only: the type still tells them apart.
      {"a numeric field with the option made text",
       [&](TGClass_ObjectTypeDefinitions& d) { field(d, "LEVEL")->SetField_Type("C"); }, false},
      {"a numeric field's other option set",
       [&](TGClass_ObjectTypeDefinitions& d) { field(d, "DEPTH")->SetHasIndex(true); }, false},
      {"a defined variable's value", [&](TGClass_ObjectTypeDefinitions& d) { vars(d)->Var(0)->SetObjectTypeVarValue("B"); },
       false},
      {"a defined variable taken out", [&](TGClass_ObjectTypeDefinitions& d) { vars(d)->AtFree(0); }, false},
      {"a field name's case", [&](TGClass_ObjectTypeDefinitions& d) { field(d, "NAME")->SetField_Name("Name"); }, false},
      {"a field's decimals", [&](TGClass_ObjectTypeDefinitions& d) { field(d, "DEPTH")->SetField_Dec(3); }, false},
      {"one more core structure", [&](TGClass_ObjectTypeDefinitions& d) { AddTable(d, "EXTRA", 2); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto changed = std::unique_ptr<TGClass_ObjectTypeDefinitions>(
        static_cast<TGClass_ObjectTypeDefinitions*>(base->CreateRootClassCopy().release()));
    c.Change(*changed);
    // Both ways round: the cached set may be either.
    for (const bool baseFirst : {true, false}) {
      // A new cache for each direction, as the set added first is the one the other is compared
      // with.
      auto cache = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsCache>();
      std::string firstGUID, secondGUID;
      cache->AddDifferentObjectTypeDefinitions(baseFirst ? *base : *changed, {}, firstGUID);
      cache->AddDifferentObjectTypeDefinitions(baseFirst ? *changed : *base, {}, secondGUID);
      EXPECT_EQ(cache->Count(), c.SameItem ? 1 : 2);
      EXPECT_EQ(firstGUID == secondGUID, c.SameItem);
      // Found again by the cache after that, whichever came first.
      std::string againGUID;
      cache->AddDifferentObjectTypeDefinitions(*changed, {}, againGUID);
      // The changed set was added second when the base came first, and first otherwise. Where both
      // are equal the two identifiers are the same, and the check holds either way.
      EXPECT_EQ(againGUID, baseFirst ? secondGUID : firstGUID);
      // Asking a third time must find an existing entry and not add another.
      EXPECT_EQ(cache->Count(), c.SameItem ? 1 : 2);
    }
  }

  // A set that a copy repairs (the old head table split in two) is the cached repaired set.
  auto old = NewDefinitions();
  // The type lists the old head table by name, so the repair has a type as well as a structure to
  // deal with.
  AddType(*old, "BOHRUNG", {"DINT4022"});
  AddTable(*old, "DINT4022", 1, kMainTab);
  auto cache = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsCache>();
  std::string firstGUID, secondGUID;
  TGClass_ObjectTypeDefinitions* cached = cache->AddDifferentObjectTypeDefinitions(*old, {}, firstGUID);
  EXPECT_EQ(cached->FindDefinitionsCoreStructure("DINT4022"), nullptr);
  EXPECT_NE(cached->FindDefinitionsCoreStructure("D4022_02"), nullptr);
  // The set passed in is still the unrepaired one, yet it must match the repaired entry. Compared
  // as it stands it would differ, and the cache would gain an entry with each call.
  EXPECT_EQ(cache->AddDifferentObjectTypeDefinitions(*old, {}, secondGUID), cached);
  EXPECT_EQ(secondGUID, firstGUID);
  // The repair is made on the cache's copy; the caller's set keeps its old table.
  EXPECT_NE(old->FindDefinitionsCoreStructure("DINT4022"), nullptr);
  EXPECT_EQ(cache->Count(), 1);
}

TEST_F(ObjectTypeDefinitionsTest, SortOrderEntersSQLOnlyAsAListOfFields) {
  std::vector<std::string> log;
  // The sink writes into a local list, so it is taken away again at the end, before that list is
  // gone.
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  struct TCase {
    const char* Order;
    const char* Expected;
    bool Warned;
  };
  // Allowed are field names of the table, separated by commas, with at most one direction behind
  // each. Statements, subqueries, unknown fields and a doubled direction are refused as a whole
  // and not cut down to a valid rest.
  const std::vector<TCase> cases = {
      {"", "", false},
      {"NAME DESC, locid", "NAME DESC, locid", false},
      {"PRJ_ID,NAME asc", "PRJ_ID,NAME asc", false},
      {"NAME; DROP TABLE X", "", true},
      {"(SELECT MAX(LOCID) FROM VARNIK_LOC_X)", "", true},
      {"UNKNOWN", "", true},
      {"NAME DESC ASC", "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Order);
    log.clear();
    auto definitions = NewDefinitions();
    TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"DATEN"});
    TGClass_TableStructure* structure = AddTable(*definitions, "DATEN", 16);
    // Two variables apply to the same table and the later one counts. If the first were taken,
    // FIRST would show up in the result.
    for (const char* order : {"FIRST", c.Order}) {
      auto* var = static_cast<TGClass_ObjectTypeVar*>(
          objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
      var->SetVarType(27);
      // The display name ties the variable to its table, here in lower case for the table DATEN.
      var->SetDisplayName("daten");
      var->SetObjectTypeVarValue(order);
    }
    // This getter hands out the stored text unchecked, even for the refused orders; the check
    // happens in SQLOrderForStructure. SQL must therefore be built with the latter.
    EXPECT_EQ(definitions->GetObjectTypeVarsSQLOrder("BOHRUNG", "DATEN"), c.Order);
    const std::string fallback = structure->GetDatabaseReadSortFieldName();
    // An empty expectation stands for the structure's own sort field. It is used both when no
    // order is given and when one is refused; the warning tells the two apart.
    EXPECT_EQ(definitions->SQLOrderForStructure("BOHRUNG", *structure),
              std::string(c.Expected).empty() ? fallback : c.Expected);
    ASSERT_EQ(log.size(), c.Warned ? 1u : 0u);
    if (c.Warned) {
      // The warning names the object type, so the faulty definition can be found.
      EXPECT_NE(log[0].find("BOHRUNG"), std::string::npos);
    }
  }
  SetLogSink(nullptr);
}

TEST_F(ObjectTypeDefinitionsTest, ChildLanguageIsTheGeneralDataLanguage) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"HEAD"});
  TGClass_ObjectType* without = AddType(*definitions, "OHNE", {});
  // The language comes from the main table of the general data, kind 1, and does so even though
  // that table is invisible.
  AddTable(*definitions, "HEAD", 1, kMainTab | kUnVisible)->GetDescription()->SetTab_Language(7);
  EXPECT_EQ(definitions->GetChildClassLanguageID(objectType), 7);
  EXPECT_EQ(objectType->GetLanguageID(), 7);
  // Without a table to take it from, the language is -1.
  EXPECT_EQ(definitions->GetChildClassLanguageID(without), -1);
  // The list of object types is not itself an object type, so it gets the language of the whole
  // set.
  EXPECT_EQ(definitions->GetChildClassLanguageID(definitions->GetObjectTypes()), definitions->GetLanguageID());
  EXPECT_EQ(definitions->FindMaskTranslationID("HEAD"), 7);
  // A field named EPSG marks the dictionary it refers to as an EPSG dictionary. The question is
  // then put with the dictionary's name, in whatever case.
  definitions->GetJSONExportCoreStructures()->Structure(0)->GetFieldDefs()->AddField("EPSG", "C", 10, 0)->SetField_Dic(
      "KOORDSYS");
  EXPECT_TRUE(definitions->DICT_DictionaryIsEPSG("koordsys"));
  EXPECT_FALSE(definitions->DICT_DictionaryIsEPSG("ANDERS"));
}

TEST_F(ObjectTypeDefinitionsTest, VersionOptionSets) {
  auto sets = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
  // An empty list answers with the starting version 1.0.0 instead of an empty text.
  EXPECT_EQ(sets->GetLastVersionStr(), "1.0.0");
  EXPECT_FALSE(sets->HasError("0.1.0"));
  auto add = [&](const char* version, TErrorType error, const char* valid = "") {
    auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
        sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
    set->SetVersionStr(version);
    set->SetErrorType(error);
    set->SetValidVersion(valid);
    set->SetActionType(at_OnOpenDB);
    return set;
  };
  // Entered out of order so that the sort has work to do. Of the four, only 2.0.0 names a valid
  // version, and the message checks below turn on that number.
  add("2.0.0", et_Error, "2.0.0");
  add("3.0.0", et_Warning);
  add("2.5.0", et_Error);
  add("1.10.0", et_Warning);
  sets->SortVersionsDown();
  std::vector<std::string> order;
  for (std::int32_t i = 0; i < sets->Count(); ++i) order.push_back(sets->Set(i)->VersionStr());
  EXPECT_EQ(order, (std::vector<std::string>{"3.0.0", "2.5.0", "2.0.0", "1.10.0"}));
  EXPECT_EQ(sets->GetLastVersionStr(), "3.0.0");
  EXPECT_TRUE(sets->HasError("2.0.0"));
  EXPECT_FALSE(sets->HasError("2.5.0"));

  struct TCase {
    const char* DatabaseVersion;
    bool Applies;
  };
  // The limit is inclusive: a database at 2.0.0 still gets the message and one at 2.0.1 does not.
  // An empty version is treated like an old one.
  for (const TCase& c : std::vector<TCase>{{"1.5.0", true}, {"2.0.0", true}, {"", true}, {"2.0.1", false}}) {
    SCOPED_TRACE(c.DatabaseVersion);
    auto collected = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
    sets->GetObjectTypeValidVersionMessage(c.DatabaseVersion, "3.0.0", "Bohrung", at_OnOpenDB, *collected);
    EXPECT_EQ(collected->Count(), c.Applies ? 1 : 0);
    auto none = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
    // The sets were made for opening a database, so asking for another action collects nothing
    // even where the version would fit.
    sets->GetObjectTypeValidVersionMessage(c.DatabaseVersion, "3.0.0", "Bohrung", at_None, *none);
    EXPECT_EQ(none->Count(), 0);
  }

  // An empty version from the database is taken as 1.0.0. The first set now shows it, where 3.0.0
  // stood before.
  sets->PrepareVersionStrFromDB("");
  EXPECT_EQ(sets->Set(0)->VersionStr(), "1.0.0");

  auto objectType = TG_Varnik::CreateRoot<TGClass_ObjectType>();
  EXPECT_EQ(objectType->VersionStr(), "1.0.0");
  // The comparison is strict, so an equal version is not lower. An empty or unreadable version
  // counts as not lower, which means that it does not set off an update.
  EXPECT_FALSE(objectType->VersionIsLower("1.0.0"));
  EXPECT_TRUE(objectType->VersionIsLower("1.0.1"));
  EXPECT_FALSE(objectType->VersionIsLower(""));
  EXPECT_FALSE(objectType->VersionIsLower("x.y"));
}

TEST_F(ObjectTypeDefinitionsTest, ChangeLogCountsFromTheOldestSet) {
  struct TCase {
    const char* Name;
    // The position in the list matters more than the version: the walk begins at the last entry
    // and does not sort first.
    std::vector<const char*> Versions;  // in list order
    const char* Start;
    std::vector<std::string> Lines;
  };
  // The walk keeps the index of the last set it passed: on a newest-first list the newest.
  const std::vector<TCase> cases = {
      {"empty list", {}, "1.0.0", {}},
      {"oldest not newer: stops at once", {"3.0.0", "2.0.0", "1.0.0"}, "1.5.0", {"3.0.0: M3.0.0", ""}},
      {"all newer", {"3.0.0", "2.0.0", "1.0.0"}, "0.5.0", {"3.0.0: M3.0.0", ""}},
      {"start newer than all", {"3.0.0", "2.0.0"}, "4.0.0", {"3.0.0: M3.0.0", ""}},
      {"unreadable start passes every set", {"3.0.0", "2.0.0"}, "", {"3.0.0: M3.0.0", ""}},
      {"unsorted: a newer set last", {"2.0.0", "1.0.0", "4.0.0"}, "1.5.0",
       {"2.0.0: M2.0.0", "", "1.0.0: M1.0.0", "", "4.0.0: M4.0.0", ""}},
      {"unsorted: equal set ends the walk", {"2.0.0", "4.0.0", "1.5.0"}, "1.5.0", {"2.0.0: M2.0.0", ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto sets = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
    for (const char* version : c.Versions) {
      auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
          sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
      set->SetVersionStr(version);
      set->VersionMessage()->SetString(gstr_automatic, std::string("M") + version);
    }
    TStringList lines;
    // The list is filled beforehand to show that the call replaces its content rather than adding
    // to it.
    lines.Add("stale");
    // The walk goes from the end towards the front while a set is newer than the start; the output
    // then runs from the front up to the last set passed. For 2.0.0, 1.0.0, 4.0.0 and start 1.5.0
    // it passes 4.0.0 at index 2, stops at 1.0.0 and writes the sets 0 to 2. If it stops at once,
    // the index stays 0 and just the first set is written. Each set gives its line and an empty
    // one.
    sets->GetChangeLog(c.Start, lines);
    std::vector<std::string> got;
    for (std::int32_t i = 0; i < lines.Count(); ++i) got.push_back(lines[i]);
    EXPECT_EQ(got, c.Lines);
  }
}

TEST_F(ObjectTypeDefinitionsTest, EditorTreeOfAnObjectType) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  // Builds the tree from one object and returns the captions of the nodes directly below another,
  // in display order. Root and shown object are separate because some nodes exist only below a
  // certain parent.
  const auto childCaptions = [](TG_Varnik& root, const TG_Varnik& shown) {
    THeadlessTreeView tree;
    root.TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
    std::vector<std::string> captions;
    // The node's parent is matched by the object it stands for, not by its caption, so equal
    // captions cannot mix up the result.
    for (THeadlessTreeNode* node : tree.NodesInIndexOrder())
      if (node->Parent() != nullptr && node->Parent()->Data.Varnik() == &shown) captions.push_back(node->Caption);
    return captions;
  };
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"LOCHEAD"});
  // Elsewhere the empty input categories, version sets and system view tables are left out; the
  // variables show no nodes of their own.
  EXPECT_EQ(childCaptions(*objectType, *objectType), (std::vector<std::string>{"Object type parameter"}));
  EXPECT_EQ(childCaptions(*objectType, *objectType->ObjectTypeVars()), std::vector<std::string>{});
  static_cast<TGClass_ObjectTypeInputCategory*>(
      objectType->InputCategories()->AddClassToCollection(TGClass_ObjectTypeInputCategory::StaticVarnikClass()))
      ->SetCategoryCode("K1");
  // On an empty list this call creates a version set, which is enough for the version node to
  // appear.
  objectType->ObjectTypeVersionOptionSets()->PrepareVersionStrFromDB("2.0.0");
  EXPECT_EQ(childCaptions(*objectType, *objectType),
            (std::vector<std::string>{"Object type parameter", "Data collection categories", "Version options"}));

  // Below a definitions holder every part is shown, empty or not.
  std::unique_ptr<TG_Varnik> holder = VarnikClassRegistry().GetVarnikClass(1256)->CreateRoot();
  auto* held = static_cast<TGClass_ObjectType*>(holder->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  ASSERT_NE(held, nullptr);
  THeadlessTreeView tree;
  held->TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
  std::vector<TG_Varnik*> shown;
  for (THeadlessTreeNode* node : tree.NodesInIndexOrder())
    if (node->Parent() != nullptr && node->Parent()->Data.Varnik() == held) shown.push_back(node->Data.Varnik());
  // Objects are compared instead of captions: this checks the order and that each node stands for
  // the part itself.
  EXPECT_EQ(shown, (std::vector<TG_Varnik*>{held->DisplayName_LocalizeStrings(), held->ObjectTypeVars(),
                                            held->CoreTableNames(), held->InputMasksRef.get(),
                                            held->InputCategories(), held->ObjectTypeVersionOptionSets()}));

  // Directly below an object-type comparison the variables are nodes, each with its names.
  std::unique_ptr<TG_Varnik> comparison = VarnikClassRegistry().GetVarnikClass(1532)->CreateRoot();
  // The comparison object already has its variable list as a child, found by identifier; the test
  // does not add one.
  auto* vars = ChildAs<TGClass_ObjectTypeVars>(*comparison, TGClass_Compare_ObjectType::ObjectTypeVarsIdent);
  ASSERT_NE(vars, nullptr);
  auto* var = static_cast<TGClass_ObjectTypeVar*>(vars->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  var->SetDisplayName("Teufe");
  // The variable list is now shown through its parent's rule: the variable appears under its
  // display name and has one node of its own below it.
  EXPECT_EQ(childCaptions(*vars, *vars), std::vector<std::string>{"Teufe"});
  EXPECT_EQ(childCaptions(*vars, *var).size(), 1u);
}

TEST_F(ObjectTypeDefinitionsTest, ObjectTypeOptionsAndPredicates) {
  auto objectType = TG_Varnik::CreateRoot<TGClass_ObjectType>();
  struct TCase {
    std::uint32_t Options;
    bool AllowCreate, CanCreate, GeneralMask, DocumentMask;
  };
  // Bit 2 adds to what CanCreate allows. Bit 5 blocks creation and both tested masks. Bit 7
  // exchanges the general mask for the document mask and also blocks creation. With bits 7 and 5
  // together the block wins, so no mask is left.
  for (const TCase& c : std::vector<TCase>{{0, true, false, true, false},
                                           {1u << 2, true, true, true, false},
                                           {1u << 5, false, false, false, false},
                                           {1u << 7, false, false, false, true},
                                           {(1u << 7) | (1u << 5), false, false, false, false}}) {
    SCOPED_TRACE(c.Options);
    // Sets the whole option word, so nothing of the previous case remains in the object that the
    // cases share.
    objectType->SetOptions(c.Options);
    EXPECT_EQ(objectType->AllowCreateObject(), c.AllowCreate);
    EXPECT_EQ(objectType->CanCreate(), c.CanCreate);
    EXPECT_EQ(objectType->CanUseMask(gmaskt_GeneralData), c.GeneralMask);
    EXPECT_EQ(objectType->CanUseMask(gmaskt_Documents), c.DocumentMask);
    EXPECT_FALSE(objectType->CanUseMask(gmaskt_LayerData));
  }
  objectType->AddCoreTableDescriptor("LOCREG");
  objectType->AddCoreTableDescriptor("LOCREG");
  objectType->DeleteCoreTableDescriptor("locreg");
  EXPECT_EQ(objectType->CoreTableNames()->Count(), 1);

  EXPECT_FALSE(IsLayerQueryTable("GSANHA", "S3SCHDAT"));
  // The answer depends on the pair of object type and table, in whatever case: GSANHA with another
  // table is refused above. G1BORLOG is a layer query type, yet that alone does not make a table
  // one.
  EXPECT_TRUE(IsLayerQueryTable("gsanha", "gsaschs3"));
  EXPECT_FALSE(IsLayerQueryTable("G1BORLOG", "ANY"));
  EXPECT_TRUE(IsLayerQueryObjectType("G1BORLOG"));
}

TEST_F(ObjectTypeDefinitionsTest, RuntimeVariablesStayOutOfTheFile) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "ABDBSEP3", {});
  TGClass_ObjectTypeVars* vars = objectType->ObjectTypeVars();
  const std::int32_t once = vars->Count();
  vars->AddRuntimeObjectTypeVars();
  // AddType has already added them, so a second call must not create duplicates.
  EXPECT_EQ(vars->Count(), once);
  EXPECT_NE(definitions->FindObjectTypeVarByDescriptor("ABDBSEP3", "VLQ_LID"), nullptr);
  vars->DeleteRuntimeObjectTypeVars();
  // CURRENTPAGE and SYSDATE stay after the deletion while INVID goes, so an empty list must not be
  // expected after this call.
  EXPECT_NE(definitions->FindObjectTypeVarByDescriptor("ABDBSEP3", "CURRENTPAGE"), nullptr);
  EXPECT_NE(definitions->FindObjectTypeVarByDescriptor("ABDBSEP3", "SYSDATE"), nullptr);
  EXPECT_EQ(definitions->FindObjectTypeVarByDescriptor("ABDBSEP3", "INVID"), nullptr);

  TLTO_CalculatedLocTypeVars calculated;
  // With the layer from 1.5 to 4.25 and a height of 100, value 2 is the thickness 4.25 - 1.5 =
  // 2.75. Value 17 is 100 - 1.5 = 98.50 and value 18 is 100 - 4.25 = 95.75, both written with two
  // decimals.
  calculated.SetLAYERInfo(1.5, 4.25, 100, 1.0, 2);
  EXPECT_EQ(calculated.GetValue(2), "2.75");
  EXPECT_EQ(calculated.GetValue(17), "98.50");
  EXPECT_EQ(calculated.GetValue(18), "95.75");
  // A number without a calculated value gives an empty text.
  EXPECT_EQ(calculated.GetValue(19), "");
}

TEST_F(ObjectTypeDefinitionsTest, VariableLookups) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"LOCHEAD", "LAYERS"});
  AddTable(*definitions, "LOCHEAD", 1, kMainTab);
  AddTable(*definitions, "LAYERS", 2);
  struct TVar {
    const char* Descriptor;
    std::int32_t Kind;
    const char* Value;
    const char* Name;
  };
  // One list serves the look-ups below. They select by kind, descriptor, display name or value, so
  // a row added here can change the counts expected further down.
  for (const TVar& v : std::vector<TVar>{{"ORDER1", 27, "NAME", "LOCHEAD"},
                                         {"ORDER2", 27, "LOCID DESC", "lochead"},
                                         {"MESNAME", 19, "x", "Anders"},
                                         {"bohrung", 19, "y", "Anders"},
                                         {"LEER", 30, "", "L"},
                                         {"TEXT", 30, "abc", "T"},
                                         {"NULL", 30, "0", "N"},
                                         {"FUENF", 5, "5", "F"},
                                         {"TABS", 31, "$LOCHEAD.NAME$ $LAYERS.DEPTH$ $FEHLT.X$", "S"}}) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(v.Descriptor);
    var->SetVarType(v.Kind);
    var->SetObjectTypeVarValue(v.Value);
    var->SetDisplayName(v.Name);
  }
  // The last kind-27 variable of the table counts.
  EXPECT_EQ(definitions->GetObjectTypeVarsSQLOrder("BOHRUNG", "LOCHEAD"), "LOCID DESC");
  struct TRegister {
    TMesPointRegType Kind;
    const char* Expected;
  };
  // Both kind-19 variables have the same display name; the one whose descriptor equals the object
  // type is found, without regard to case. The other two register kinds do not take it as a
  // substitute and give null.
  for (const TRegister& r : std::vector<TRegister>{{mprt_LocReg, "bohrung"}, {mprt_Unknown, "bohrung"},
                                                   {mprt_FilReg, "(null)"}, {mprt_PrbReg, "(null)"}}) {
    const TGClass_ObjectTypeVar* found = definitions->FindMesEditObjectNameVar("BOHRUNG", r.Kind);
    EXPECT_EQ(found != nullptr ? found->Descriptor() : "(null)", r.Expected) << static_cast<int>(r.Kind);
  }
  TStringList zeros;
  definitions->AddObjectTypeVarsToList("BOHRUNG", 30, 0, zeros);
  EXPECT_EQ(zeros.Count(), 3);  // empty, text and "0" all read 0
  TStringList special;
  // Of the variables added here only FUENF has kind 5. Its descriptor appears in the list in the
  // bracketed form used as a placeholder.
  definitions->GetSpecialObjectTypeVarList("BOHRUNG", -1, 5, special);
  ASSERT_EQ(special.Count(), 1);
  // Searched for as a part of the entry, since the entry may hold more than the placeholder.
  EXPECT_NE(special[0].find("[%FUENF]"), std::string::npos);
  // The value is searched for $TABLE.FIELD$ and the kinds of the tables are collected: LOCHEAD
  // gives 1 and LAYERS 2. FEHLT has no structure and adds nothing. LAYERS has no field DEPTH and
  // still counts, so the table name decides.
  const TLTO_TabSet tabs = definitions->GetTabSetForObjectTypeVar(
      "BOHRUNG", definitions->FindObjectTypeVarByDescriptor("BOHRUNG", "tabs")->ObjectTypeVarValue());
  EXPECT_EQ(tabs.Count(), 2u);
  EXPECT_TRUE(tabs.Contains(1));
  EXPECT_TRUE(tabs.Contains(2));
  EXPECT_EQ(definitions->FindObjectTypeVars("UNBEKANNT"), nullptr);
}

TEST_F(ObjectTypeDefinitionsTest, DefaultMacrosAndDefinedVariablesNamedLikeRuntimeOnes) {
  // The list stands on its own, without an object type or definitions around it.
  auto vars = TG_Varnik::CreateRoot<TGClass_ObjectTypeVars>();
  const auto add = [&](const char* descriptor, std::int32_t kind, const char* value) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(vars->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(descriptor);
    var->SetVarType(kind);
    var->SetObjectTypeVarValue(value);
    // The language must equal the one asked for below, which is 1 for these cases.
    var->SetVarLanguage(1);
    return var;
  };
  add("A", 5, "erster");
  add("B", 5, "zweiter");
  add("LAYERS", 6, "passend");
  struct TCase {
    const char* Table;
    bool Main;
    std::int32_t Kind;
    bool Found;
    const char* Value;
  };
  // A variable whose descriptor equals the table name comes first, whatever the case of the
  // letters. Failing that, a main table takes the last variable of the kind, here B with its value
  // zweiter, and another table gets nothing.
  for (const TCase& c : std::vector<TCase>{{"HEAD", true, 5, true, "zweiter"},
                                           {"b", true, 5, true, "zweiter"},
                                           {"a", true, 5, true, "erster"},
                                           {"HEAD", false, 5, false, ""},
                                           {"layers", false, 6, true, "passend"}}) {
    SCOPED_TRACE(c.Table);
    std::string value;
    EXPECT_EQ(vars->FindDefaultMacro(c.Table, c.Main, c.Kind, 1, value), c.Found);
    // Without a match the output stays empty, so it holds no value of another variable.
    EXPECT_EQ(value, c.Value);
  }

  // A defined "INVID" of another kind keeps its own content and the runtime one is not added.
  TGClass_ObjectTypeVar* own = add("INVID", 5, "eigener");
  // The runtime INVID is left out because the descriptor is taken, although the kinds differ.
  vars->AddRuntimeObjectTypeVars();
  std::int32_t invids = 0;
  for (std::int32_t i = 0; i < vars->Count(); ++i) invids += vars->Var(i)->Descriptor() == "INVID" ? 1 : 0;
  EXPECT_EQ(invids, 1);
  EXPECT_EQ(own->VarType(), 5);
  EXPECT_EQ(own->ObjectTypeVarValue(), "eigener");
  // With the runtime kind and value it is taken out and put back as the runtime variable.
  own->SetVarType(3);
  own->SetObjectTypeVarValue("54");
  own->SetDisplayName("eigen");
  // After this call the pointer to the own variable must not be used: the object behind it was
  // taken out of the list.
  vars->AddRuntimeObjectTypeVars();
  for (std::int32_t i = 0; i < vars->Count(); ++i) {
    if (vars->Var(i)->Descriptor() == "INVID") {
      // The display name serves as a mark: a runtime variable that is put back does not carry it.
      EXPECT_NE(vars->Var(i)->DisplayName(), "eigen");
    }
  }
}

TEST_F(ObjectTypeDefinitionsTest, GeneralDataAndGridColumns) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "BOHRUNG", {"HEAD1", "HEAD2", "T6", "T6E", "T1"});
  // The field lists are chosen for the two parts of the test. HEAD1 and HEAD2 overlap in A and B
  // for merging; T6E has ELCODE and T1 has VARNIKGUID for the default columns.
  AddTable(*definitions, "HEAD1", 1, kMainTab, {"A", "B", "C"});
  AddTable(*definitions, "HEAD2", 1, 0, {"A", "B", "D"});
  AddTable(*definitions, "T6", 6, 0, {"P", "L", "X", "Y"});
  AddTable(*definitions, "T6E", 6, 0, {"P", "L", "X", "Y", "Z", "ELCODE", "W"});
  AddTable(*definitions, "T1", 1, 0, {"PRJ_ID", "LOCID", "NAME", "VARNIKGUID", "DEPTH"});
  auto combined = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // Joins the fields of the type's kind-1 tables in list order and takes a repeated name once: A,
  // B, C from HEAD1, then D from HEAD2, then the five of T1. The two kind-6 tables contribute
  // nothing.
  definitions->GeneralDataBuildTableStructure("BOHRUNG", *combined);
  std::vector<std::string> fields;
  for (std::int32_t i = 0; i < combined->GetFieldDefs()->FieldCount(); ++i)
    fields.push_back(combined->GetFieldDefs()->FieldDef(i)->Field_Name());
  EXPECT_EQ(fields, (std::vector<std::string>{"A", "B", "C", "D", "PRJ_ID", "LOCID", "NAME", "VARNIKGUID", "DEPTH"}));
  // The combined structure is named after the object type, not after one of its tables.
  EXPECT_EQ(combined->GetDescription()->Tab_Desc(), "BOHRUNG");

  auto* grid = static_cast<TGClass_ObjectTypeVar*>(definitions->FindObjectType("BOHRUNG")->ObjectTypeVars()->AddClassToCollection(
      TGClass_ObjectTypeVar::StaticVarnikClass()));
  grid->SetVarType(16);
  // The variable applies to HEAD1 only, so the other tables fall back on their default columns
  // whatever its value is.
  grid->SetDisplayName("head1");
  struct TCase {
    const char* Table;
    const char* Value;
    std::vector<std::uint32_t> Before;
    std::vector<std::uint32_t> Expected;
  };
  // The value counts columns from 1 and the result from 0, so 3 becomes index 2. The first two
  // columns, the text x and the 99 beyond the last field are dropped. By default T6 shows X and Y
  // at 2 and 3, T6E starts at ELCODE and gives 5 and 6, and T1 leaves out VARNIKGUID at 3.
  const std::vector<TCase> cases = {
      {"HEAD1", "1,2,3, x ,99", {}, {2}},
      {"HEAD1", "1,2,x", {}, {2}},  // nothing valid: the default from position 2
      {"T6", "", {}, {2, 3}},
      {"T6E", "", {}, {5, 6}},
      {"T1", "", {}, {2, 4}},
      {"HEAD1", "", {7}, {7}},  // no variable applies: the caller's list stays
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + " " + c.Value);
    // The same variable is rewritten for each case, so adding one per case would change which of
    // them applies.
    grid->SetObjectTypeVarValue(c.Value);
    auto indexes = TG_Varnik::CreateRoot<TGClass_IDList>();
    // The list is filled before the call, since a list that already has entries is treated
    // differently from an empty one.
    for (std::uint32_t id : c.Before) indexes->AddID(id);
    definitions->PrepareGridFldIndexes("BOHRUNG", *definitions->FindDefinitionsCoreStructure(c.Table), *indexes);
    std::vector<std::uint32_t> got;
    for (std::int32_t i = 0; i < indexes->Count(); ++i) got.push_back(indexes->GetID(i));
    EXPECT_EQ(got, c.Expected);
  }
}

TEST_F(ObjectTypeDefinitionsTest, TableNamesAndFields) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "BOHRUNG", {"LOCHEAD"});
  AddTable(*definitions, "LOCHEAD", 1, kMainTab, {"LOCID", "NAME"});
  AddTable(*definitions, "PROBEN", 9, 0, {"LOCID"});

  struct TPool {
    const char* Var;
    const char* Pool;
    const char* Result;
  };
  // The three letters in front choose the pool and are cut off. A name without such a prefix
  // belongs to the pool LOC_ and is kept whole, and lower-case input comes back in capitals.
  for (const TPool& c : std::vector<TPool>{{"VLQLAYER.DEPTH", "VLQ_", "LAYER.DEPTH"},
                                           {"vlqlayer", "VLQ_", "LAYER"},
                                           {"LOCHEAD.NAME", "LOC_", "LOCHEAD.NAME"}}) {
    std::string pool, result;
    TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(c.Var, pool, result);
    EXPECT_EQ(pool, c.Pool) << c.Var;
    EXPECT_EQ(result, c.Result) << c.Var;
  }
  auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  // The text needs both table and field; a table name alone is refused even though the table
  // exists.
  EXPECT_FALSE(definitions->FindTableField("LOCHEAD", *field));
  EXPECT_TRUE(definitions->FindTableField("LOCHEAD.name", *field));
  EXPECT_EQ(field->Field_Name(), "NAME");

  auto copy = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  ASSERT_TRUE(definitions->FindVarnikLOCTab("LOCHEAD", *copy));
  // The copy gets PRJ_ID put in front, while the structure in the definitions keeps LOCID as its
  // first field. Positions in the copy are therefore shifted by one.
  EXPECT_EQ(copy->GetFieldDefs()->FieldDef(0)->Field_Name(), "PRJ_ID");
  EXPECT_EQ(definitions->FindDefinitionsCoreStructure("LOCHEAD")->GetFieldDefs()->FieldDef(0)->Field_Name(), "LOCID");
  EXPECT_FALSE(definitions->FindVarnikLOCTab("locreg", *copy));
  EXPECT_FALSE(definitions->FindVarnikHISTab("LOCHEAD", *copy));
  // Both have an empty investigation type: the first data structure is the answer.
  EXPECT_EQ(Desc(definitions->FindInvTypeStructure("")), "LOCHEAD");
}

TEST_F(ObjectTypeDefinitionsTest, StructureChecksThatReportByResult) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "A", {"LOCHEAD"});
  AddType(*definitions, "C", {});
  // The field name select is given in lower case so that the search for reserved words has to
  // ignore case. DATE_1 contains a reserved word but is not one.
  AddTable(*definitions, "LOCHEAD", 1, 0, {"select", "DATE_1"})->GetDescription()->SetTab_InvestigationType("");
  TGClass_TableDescription* pipes = AddTable(*definitions, "PIPES", 6, 0, {"ROHR"})->GetDescription();
  pipes->SetTab_InvestigationType("FI");
  pipes->SetTab_Name("Rohre");

  // A non-main table of kind 1 is skipped even without investigation type; kind 6 with "FI" is reported.
  EXPECT_EQ(definitions->CheckInvTypes(), "Rohre");
  TStringList found;
  EXPECT_TRUE(definitions->SearchReservedWords(found));
  ASSERT_EQ(found.Count(), 1);
  // The entry holds the table, a colon, two spaces and the word in capitals, whatever the spelling
  // of the field.
  EXPECT_EQ(found[0], "LOCHEAD:  SELECT");

  struct TCase {
    std::vector<const char*> Conditions;
    bool Met;
  };
  // The object types here are A and C. Within one condition a single listed type is enough, so A,B
  // is met by A; between conditions each must hold, so D fails the second case. A condition with
  // another key does not count against the set.
  for (const TCase& c : std::vector<TCase>{{{"LOCTYPE=A,B", "LOCTYPE=C"}, true},
                                           {{"LOCTYPE=A,B", "LOCTYPE=D"}, false},
                                           {{"OTHER=X"}, true}}) {
    auto conditions = TG_Varnik::CreateRoot<TGClass_StringList>();
    for (const char* condition : c.Conditions) conditions->AddString(condition);
    EXPECT_EQ(definitions->CheckObjectTypeConditions(*conditions), c.Met) << c.Conditions[0];
  }
  // An unknown object type has no structure that could be unchecked, so it counts as checked; A
  // has one that was not checked yet.
  EXPECT_TRUE(definitions->ObjectTypeStructuresPhysicalChecked("UNBEKANNT"));
  EXPECT_FALSE(definitions->ObjectTypeStructuresPhysicalChecked("A"));
}

TEST_F(ObjectTypeDefinitionsTest, VersionErrorTextsAndNames) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto sets = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
  // The warning stands between two errors to show that it is passed over without breaking the
  // order of the others.
  for (TErrorType error : {et_Error, et_Warning, et_Error}) {
    auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
        sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
    set->SetErrorType(error);
    set->OTLongName = error == et_Error ? "Bohrung" : "Warnung";
    set->ValidVersionMessage()->SetString(gstr_english, "zu alt");
  }
  // The first line names the database. Each error set follows on a line of its own with name and
  // message, and equal ones are repeated, not merged.
  EXPECT_EQ(sets->GetErrorTexts("Projekt"),
            "Unable to open the database 'Projekt' without accepting the needed updates.\r\nBohrung: zu alt; "
            "\r\nBohrung: zu alt; ");

  // A legacy object type shows its single name, which becomes the automatic entry.
  auto legacy = TG_Varnik::CreateRoot<TGClass_ObjectType>();
  legacy->SetDisplayName("Alte Bohrung");
  // This step runs after the stored properties were read and carries the single name over into the
  // localized names.
  legacy->AfterInitProperties();
  EXPECT_EQ(legacy->DisplayNameCLDefault(), "Alte Bohrung");
  EXPECT_EQ(legacy->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Alte Bohrung");
  auto unnamed = TG_Varnik::CreateRoot<TGClass_ObjectType>();
  unnamed->AfterInitProperties();
  // Without an old name, the name shown stays empty.
  EXPECT_EQ(unnamed->DisplayNameCLDefault(), "");

  auto* category = static_cast<TGClass_ObjectTypeInputCategory*>(
      legacy->InputCategories()->AddClassToCollection(TGClass_ObjectTypeInputCategory::StaticVarnikClass()));
  category->SetCategoryCode("Feld");
  category->SetCategoryName("Feldaufnahme");
  // The category code is compared exactly, unlike many other names here, so another spelling
  // yields no name.
  legacy->CurrentInputCategory = "FELD";
  EXPECT_EQ(legacy->CurrentInputCategoryName(), "");
  legacy->CurrentInputCategory = "Feld";
  EXPECT_EQ(legacy->CurrentInputCategoryName(), "Feldaufnahme");
}

TEST_F(ObjectTypeDefinitionsTest, AddObjectTypeKeepsOrReplacesStructures) {
  auto source = NewDefinitions();
  AddType(*source, "BOHRUNG", {"SHARED", "REG"});
  // The source version of SHARED has one field more than the target's, so the field count shows
  // which of the two is in the target afterwards.
  AddTable(*source, "SHARED", 16, 0, {"A", "B", "NEU"});
  AddTable(*source, "REG", 10, 0);
  struct TCase {
    const char* Name;
    bool Update;
    std::vector<std::string> Order;
    std::int32_t SharedFields;
  };
  // Without update the target's three tables stay as they are. With update SHARED is taken out and
  // added again behind OTHER, now with three fields. REG stays in place because the target's table
  // is a main table of kind 10.
  for (const TCase& c : std::vector<TCase>{{"kept", false, {"SHARED", "REG", "OTHER"}, 2},
                                           {"replaced at the end; a main register stays", true, {"REG", "OTHER", "SHARED"}, 3}}) {
    SCOPED_TRACE(c.Name);
    auto target = NewDefinitions();
    AddType(*target, "ANDERE", {"SHARED"});
    AddTable(*target, "SHARED", 16, 0, {"A", "B"});
    AddTable(*target, "REG", 10, kMainTab);
    AddTable(*target, "OTHER", 16);
    // The type is requested in lower case and must arrive under its own spelling.
    target->AddObjectType(*source, "bohrung", c.Update, false);
    ASSERT_TRUE(target->HasObjectType("BOHRUNG"));
    std::vector<std::string> order;
    for (TGClass_TableStructure* s : target->DefinitionsCoreStructures()) order.push_back(Desc(s));
    EXPECT_EQ(order, c.Order);
    EXPECT_EQ(target->FindDefinitionsCoreStructure("SHARED")->GetFieldDefs()->FieldCount(), c.SharedFields);
    // The source's REG is no main table, so a true answer proves that the target's own table is
    // still there, with or without update.
    EXPECT_TRUE(target->FindDefinitionsCoreStructure("REG")->GetDescription()->IsMainTab());
  }
}

TEST(RuntimeCalculatedParamsTest, SixTablesWithTheirFieldFormsAndNames) {
  struct TGroup {
    std::uint16_t Heading;
    std::size_t Rows;
    std::string_view Prefix;
  };
  // The groups are expected in exactly this order, with the number of rows that each has. The
  // sieve and presieve groups both have seven.
  const std::vector<TGroup> groups = {{3722, 24, "%MESPARAM"}, {5413, 7, "%GRAIN"}, {5695, 7, "%GRAIN"},
                                      {5427, 11, "%GRAIN"},    {3308, 21, "%GRAIN"}, {5674, 5, "%GRAIN"}};
  ASSERT_EQ(LTO_RuntimeCalculatedParamGroups.size(), groups.size());
  // Collects the macros across the groups, while the set inside the loop checks a single group.
  // Two sets are needed because one group may repeat another's macros but not its own.
  std::set<std::string_view> macros;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const TLTO_RuntimeCalculatedParamGroup& group = LTO_RuntimeCalculatedParamGroups[g];
    SCOPED_TRACE(group.HeadingRes);
    EXPECT_EQ(group.HeadingRes, groups[g].Heading);
    EXPECT_EQ(group.Params.size(), groups[g].Rows);
    std::set<std::string_view> inGroup;
    for (const TLTO_RuntimeCalculatedParam& param : group.Params) {
      SCOPED_TRACE(param.MacroVarName);
      EXPECT_TRUE(param.MacroVarName.starts_with(groups[g].Prefix));
      // Inserting reports false when the name is already present, so a duplicate fails here with
      // its own name in the trace.
      EXPECT_TRUE(inGroup.insert(param.MacroVarName).second);
      // The presieve repeats the sieve's rows; no other table shares a macro.
      if (group.HeadingRes != 5695) {
        EXPECT_TRUE(macros.insert(param.MacroVarName).second);
      }
      EXPECT_NE(param.LongnameRes, 0);
      // The grain parameters share one form: text of 50 characters without decimals, even where
      // the content is a number.
      if (groups[g].Prefix == "%GRAIN") {
        EXPECT_EQ(param.VarType, 'C');
        EXPECT_EQ(param.VarUnit1, 50);
        EXPECT_EQ(param.VarUnit2, 0);
      }
    }
  }
  // Statistics: text 80, counts whole numbers, values with 4 decimals, dates of 10 characters.
  struct TRow {
    std::size_t Index;
    std::string_view Macro;
    char Type;
    std::uint8_t Length, Decimals;
    std::uint16_t Name;
  };
  for (const TRow& row : std::vector<TRow>{{0, "%MESPARAMLONG", 'C', 80, 0, 3712},
                                           {3, "%MESPARAMCOUNT", 'N', 20, 0, 4843},
                                           {4, "%MESPARAMMID", 'N', 20, 4, 6149},
                                           {17, "%MESPARAMFIRSTDATE", 'D', 10, 0, 3529},
                                           {23, "%MESPARAMWEIGHTEDAVERAGE", 'N', 20, 4, 4849}}) {
    // Rows are addressed by position, so a row inserted in the middle of the table makes the later
    // samples fail.
    const TLTO_RuntimeCalculatedParam& param = LTO_MesParamStatistics[row.Index];
    EXPECT_EQ(param.MacroVarName, row.Macro);
    EXPECT_EQ(param.VarType, row.Type);
    EXPECT_EQ(param.VarUnit1, row.Length);
    EXPECT_EQ(param.VarUnit2, row.Decimals);
    EXPECT_EQ(param.LongnameRes, row.Name);
  }
  for (const TLTO_RuntimeCalculatedParam& param : LTO_MesParamStatistics) {
    if (param.VarType == 'D') {
      EXPECT_EQ(param.VarUnit1, 10) << param.MacroVarName;
    }
  }
  // The last macro has a small d, so its spelling is checked with case.
  EXPECT_EQ(LTO_GrainCalculatedParams.back().MacroVarName, "%GRAINd90");
  EXPECT_EQ(LTO_GrainAdditionalParams.back().LongnameRes, 9245);

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  for (const TLTO_RuntimeCalculatedParam& param : LTO_MesParamStatistics)
    EXPECT_FALSE(GetResourceTextInLanguage(param.LongnameRes, gstr_english).empty()) << param.MacroVarName;
  // This text exists in German and is empty in English. That is why the check for a non-empty
  // English text covers the statistics table and not the grain tables.
  EXPECT_EQ(GetResourceTextInLanguage(9245, gstr_english), "");
  EXPECT_EQ(GetResourceTextInLanguage(9245, gstr_german), "DIN18196");
}

TEST(DefinitionsCoreStartTest, TwoPartsOfStepOneRunInOrderAndTheSetIsFreedInStepThree) {
  RegisterCoreClassesOnce(&ProvideModelClasses);
  // The registered steps are shared by the whole process, so leftovers of other tests must go
  // before this one registers its own.
  ResetCoreSystemFileStepsForTests();
  std::vector<std::string> calls;
  RegisterDefinitionsServices();
  // Registered for the same step as the definitions set, as a later part. Its load function runs
  // when the set already exists, which the recorded text proves.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, 12, [&] {
    calls.push_back(SystemObjectTypeDefinitions() != nullptr ? "second after the set" : "second before the set");
  }, nullptr);
  // Has just a release function. It belongs to a later step and is therefore released earlier,
  // while the set is still there.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::DictionaryRegistration, 12, nullptr, [&] {
    calls.push_back(SystemObjectTypeDefinitions() != nullptr ? "step 5 freed first" : "set gone too early");
  });
  // Released in step 3, by which time the set must be gone.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ObjectTypeUpdates, 6, nullptr, [&] {
    calls.push_back(SystemObjectTypeDefinitions() == nullptr ? "set gone in step 3" : "set still there");
  });
  // Only the system-file steps, without the folder check and the other built-in steps.
  for (TCoreSystemFileStep step : {TCoreSystemFileStep::SystemFolderCheck, TCoreSystemFileStep::EditDimension,
                                   TCoreSystemFileStep::UsersAndGroups, TCoreSystemFileStep::PaperSizes})
    RegisterCoreSystemFileStep(step, nullptr, nullptr);
  LoadCoreSystemFiles();
  // Fatal, because the next line uses the pointer.
  ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
  EXPECT_FALSE(SystemObjectTypeDefinitions()->HasObjectTypes());
  FreeCoreSystemFiles();
  EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);
  // Loading adds the first entry; releasing runs the steps backwards and adds the other two. A
  // changed order would show both in the sequence and in the texts, as each function looks at the
  // set when it runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"second after the set", "step 5 freed first", "set gone in step 3"}));
  // The registered functions refer to the local list of calls, so they are dropped before the test
  // ends.
  ResetCoreSystemFileStepsForTests();
}

}  // namespace
}  // namespace varnik
