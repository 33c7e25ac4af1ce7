// Translation types (the built-in list, the lookups by ID, the installed names, the stream
// form) and localized strings (entries, the fallback chains, set-up and the name clean-ups).
#include "core/app/TranslationTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// These IDs appear again as literals in kTestMessages and must change together with them. Each row
// there holds the ID, the language number and the text, separated by tabs. The numbers 1, 2, 4 and
// 9 of message 65002 come back in the SetupFromResource test as German, English, French and
// Spanish.
constexpr std::uint16_t kGermanOnlyMessage = 65001;
constexpr std::uint16_t kFourLanguageMessage = 65002;

// Two messages that exist only here, read behind the data file: one with a German text alone
// (as the messages of the original-language table have), one in four languages.
constexpr std::string_view kTestMessages =
    "65001\t1\tZeitstempel\n"
    "65002\t1\tHöhe\n65002\t2\tHeight\n65002\t4\tHauteur\n65002\t9\tAltura\n";

// Each test starts with German UI and the message texts, and leaves the languages as it found
// them.
class TranslationTest : public TCoreClassesTest {
 private:
  const TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german, kTestMessages};
};

// A list made this way already holds the 41 built-in types, so a test that needs other content
// calls FreeAll first.
std::unique_ptr<TGClass_TranslationTypes> NewTypes() {
  return TG_Varnik::CreateRoot<TGClass_TranslationTypes>();
}

// The cast is to a reference, so an entry of another class throws std::bad_cast and fails the test
// at once instead of being read as a translation type.
const TGClass_TranslationType& EntryAt(const TG_Varnik& list, std::int32_t index) {
  return dynamic_cast<const TGClass_TranslationType&>(*list.At(index)->AsVarnik());
}

struct TTypeRow {
  std::uint16_t ID;
  std::string Name;
  std::string SignTable;
  std::string SymbTable;
  TDrawBoreholeOption Option;
  TResourceLanguage Language;
};

// The name is checked twice because an entry must also report its translation name as its user
// class name. The trace adds the ID to each failure, which matters since the callers run this in
// loops.
void ExpectEntry(const TGClass_TranslationType& entry, const TTypeRow& row) {
  SCOPED_TRACE("ID " + std::to_string(row.ID));
  EXPECT_EQ(entry.TranslationID(), row.ID);
  EXPECT_EQ(entry.TranslationName(), row.Name);
  EXPECT_EQ(entry.GetUserClassName(), row.Name);
  EXPECT_EQ(entry.TranslationSignTable(), row.SignTable);
  EXPECT_EQ(entry.TranslationSymbTable(), row.SymbTable);
  EXPECT_EQ(entry.DrawBoreholeOption(), row.Option);
  EXPECT_EQ(entry.Language(), row.Language);
}

// ---- Translation types ----

TEST_F(TranslationTest, NewListHoldsTheBuiltInTypesInOrder) {
  auto types = NewTypes();
  // This stops the test on a wrong count, because the lookups below go by position. The loop then
  // proves that ID = position + 1, and the samples rely on it: the row with ID 22 is looked for at
  // index 21.
  ASSERT_EQ(types->Count(), 41);
  for (std::int32_t i = 0; i < types->Count(); ++i)
    EXPECT_EQ(EntryAt(*types, i).TranslationID(), i + 1) << "position " << i;

  const std::vector<TTypeRow> samples = {
      {1, "DIN (deutsch)", "DIN4023", "SLAYSYMB", tdbopt_Din, gstr_german},
      {2, "NEN (nederlands)", "NENNORM", "", tdbopt_Nen, gstr_dutch},
      {4, "ÖNORM (österreichisch)", "OENORM", "OENORM", tdbopt_Din, gstr_german},
      {6, "FRE (french)", "INTFRE", "", tdbopt_Din, gstr_france},
      {8, "P (português)", "PORTSGN", "", tdbopt_Din, gstr_portugese},
      {9, "Geotechnical (english)", "GEOT1ENG", "", tdbopt_Nen, gstr_english},
      {12, "ROVU (deutsch)", "ROVU_SGN", "ROVU_SYM", tdbopt_Din, gstr_german},
      {22, "RU (russisch)", "RUSIGN", "RUSYMB", tdbopt_Din, gstr_russian},
      {29, "Stadt Nürnberg (deutsch)", "NUESIGN", "", tdbopt_Din, gstr_german},
      {31, "Español", "ESPSIGN", "", tdbopt_Din, gstr_spanish},
      {33, "US Standard OSTRA", "USOSTRA", "USOSTRASYM", tdbopt_Din, gstr_english},
      {37, "Swedish Geotechnical Society (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din,
       gstr_swedish},
      {41, "Borehole ML", "BMLSIGN", "BMLSYMB", tdbopt_Din, gstr_german},
  };
  for (const TTypeRow& row : samples) ExpectEntry(EntryAt(*types, row.ID - 1), row);

  // Only the two Nen types.
  std::vector<std::uint16_t> nen;
  for (std::int32_t i = 0; i < types->Count(); ++i)
    if (EntryAt(*types, i).DrawBoreholeOption() == tdbopt_Nen)
      nen.push_back(EntryAt(*types, i).TranslationID());
  EXPECT_EQ(nen, (std::vector<std::uint16_t>{2, 9}));
}

// Only a new list gets the built-in types: a loaded or copied one holds what its source held.
TEST_F(TranslationTest, LoadedAndCopiedListsKeepTheirEntries) {
  auto full = NewTypes();
  auto single = NewTypes();
  single->FreeAll();
  single->AddTranslationType(500, "Eigene", "OWNSIGN", "", tdbopt_Nen, gstr_dutch);
  auto empty = NewTypes();
  empty->FreeAll();
  // The three sources hold 41, 1 and 0 entries. The empty one is the critical case: a list that
  // filled itself whenever it was found empty would come back with 41 entries after loading or
  // copying.
  for (TGClass_TranslationTypes* source : {full.get(), single.get(), empty.get()}) {
    SCOPED_TRACE("entries " + std::to_string(source->Count()));
    TVarnikStream stream;
    source->SaveVarnikClassToStream(stream);
    stream.SetPosition(0);
    // The target starts with its own 41 entries, so the count matches the source only if loading
    // replaces them rather than appending to them.
    auto loaded = NewTypes();
    loaded->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(loaded->Count(), source->Count());
    EXPECT_EQ(source->CreateRootClassCopy()->Count(), source->Count());
    EXPECT_EQ(loaded->CreateRootClassCopy()->Count(), source->Count());
  }
  EXPECT_EQ(dynamic_cast<TGClass_TranslationTypes&>(*single->CreateRootClassCopy()).GetTypeName(500),
            "Eigene");
}

TEST_F(TranslationTest, DescribesItsCollection) {
  auto types = NewTypes();
  // Class descriptors are compared by address: each class has one static descriptor, and the
  // collection must name exactly that one as the class of its items.
  EXPECT_EQ(types->CollectionClassType(), &TGClass_TranslationType::StaticVarnikClass());
  auto strings = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  EXPECT_EQ(strings->CollectionClassType(), &TGClass_LocalizeString::StaticVarnikClass());
  EXPECT_FALSE(strings->CollectionOrderImportant());
}

// One table drives all lookups by ID. GetSignTable and GetSymbTable return the stored text, even
// when it is empty, while GetSignSymbTables puts "VARNDEF" in place of an empty name. For ID 2 the
// symbol table is therefore "" from the first and "VARNDEF" from the second. Merge type, width and
// alignment follow the borehole option: Nen gives dlogst_nen, 200 and 1, Din gives dlogst_merge,
// 100 and 3.
TEST_F(TranslationTest, LookupsByID) {
  struct Case {
    std::int32_t ID;
    std::string Name, Sign, Symb, SignDesc, SymbDesc;
    TResourceLanguage Language;
    TDrawBoreholeOption Option;
    TLayerSignType MergeType;
    std::int32_t Wide, Align;
  };
  // The last row guards against narrowing the ID: 65536 + 2 cut to 16 bits would be 2 and would
  // wrongly find "NEN (nederlands)".
  const std::vector<Case> cases = {
      {1, "DIN (deutsch)", "DIN4023", "SLAYSYMB", "DIN4023", "SLAYSYMB", gstr_german, tdbopt_Din,
       dlogst_merge, 100, 3},
      {2, "NEN (nederlands)", "NENNORM", "", "NENNORM", "VARNDEF", gstr_dutch, tdbopt_Nen,
       dlogst_nen, 200, 1},
      {9, "Geotechnical (english)", "GEOT1ENG", "", "GEOT1ENG", "VARNDEF", gstr_english,
       tdbopt_Nen, dlogst_nen, 200, 1},
      {36, "Swedish Standards (swedish)", "SESIGNTB", "SESYMBTB", "SESIGNTB", "SESYMBTB",
       gstr_swedish, tdbopt_Din, dlogst_merge, 100, 3},
      {41, "Borehole ML", "BMLSIGN", "BMLSYMB", "BMLSIGN", "BMLSYMB", gstr_german, tdbopt_Din,
       dlogst_merge, 100, 3},
      // Unknown IDs, also those outside the 16-bit range of item 1.
      {99, "", "", "VARNDEF", "VARNDEF", "VARNDEF", gstr_german, tdbopt_Din, dlogst_merge, 100, 3},
      {0, "", "", "VARNDEF", "VARNDEF", "VARNDEF", gstr_german, tdbopt_Din, dlogst_merge, 100, 3},
      {-1, "", "", "VARNDEF", "VARNDEF", "VARNDEF", gstr_german, tdbopt_Din, dlogst_merge, 100, 3},
      {65536 + 2, "", "", "VARNDEF", "VARNDEF", "VARNDEF", gstr_german, tdbopt_Din, dlogst_merge,
       100, 3},
  };
  auto types = NewTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE("ID " + std::to_string(c.ID));
    const TGClass_TranslationType* entry = types->GetTranslationType(c.ID);
    // An empty name in the table marks an unknown ID, for which the lookup returns null. A row for
    // a known type must therefore have a name.
    EXPECT_EQ(entry != nullptr, !c.Name.empty());
    if (entry != nullptr) {
      EXPECT_EQ(entry->TranslationID(), c.ID);
    }
    EXPECT_EQ(types->GetTypeName(c.ID), c.Name);
    EXPECT_EQ(types->GetSignTable(c.ID), c.Sign);
    EXPECT_EQ(types->GetSymbTable(c.ID), c.Symb);
    // Both strings start with a text that no row expects, so a lookup that left its output
    // untouched for an unknown ID would be noticed.
    std::string signDesc = "old", symbDesc = "old";
    types->GetSignSymbTables(c.ID, signDesc, symbDesc);
    EXPECT_EQ(signDesc, c.SignDesc);
    EXPECT_EQ(symbDesc, c.SymbDesc);
    EXPECT_EQ(types->GetTranslationTypeResourceLanguage(c.ID), c.Language);
    EXPECT_EQ(types->GetBoreholeOption(c.ID), c.Option);
    EXPECT_EQ(types->GetSignMergeType(c.ID), c.MergeType);
    EXPECT_EQ(types->GetBoreholeLogWide(c.ID), c.Wide);
    EXPECT_EQ(types->GetBoreholeTextAlign(c.ID), c.Align);
  }
}

TEST_F(TranslationTest, FirstEntryWithAnIDWins) {
  auto types = NewTypes();
  // AddTranslationType accepts an ID that is already there and adds a second entry behind the
  // first. The new entry has the Din option, which would give a width of 100, so the 200 below
  // shows that the built-in entry still answers.
  types->AddTranslationType(2, "Zweites NEN", "ZWEITNEN", "ZSYM", tdbopt_Din, gstr_german);
  EXPECT_EQ(types->GetTypeName(2), "NEN (nederlands)");
  EXPECT_EQ(types->GetBoreholeLogWide(2), 200);
  types->AddTranslationType(500, "Eigener Typ", "", "", tdbopt_Nen, gstr_turkish);
  std::string sign, symb;
  types->GetSignSymbTables(500, sign, symb);
  EXPECT_EQ(sign, "VARNDEF");
  EXPECT_EQ(symb, "VARNDEF");
  EXPECT_EQ(types->GetTranslationTypeResourceLanguage(500), gstr_turkish);
  EXPECT_EQ(types->GetSignMergeType(500), dlogst_nen);
}

// Two lookups are checked side by side. The first maps the language asked for to one fixed type
// ID, or to 0 if there is none. The second uses the current UI language alone, which is why the
// row asking for language 200 expects ID 0 but still "DIN4023" under a German UI. Where the ID is
// 0, the sign table falls back to "VARNDEF".
TEST_F(TranslationTest, TranslationTypeOfUILanguage) {
  struct Case {
    TResourceLanguage UILanguage;
    TResourceLanguage Asked;
    std::int32_t Expected;
    std::string CurrentSignTable;  // GetCurrentUILanguageSignTable under UILanguage
  };
  const std::vector<Case> cases = {
      {gstr_german, gstr_german, 1, "DIN4023"},
      {gstr_english, gstr_english, 5, "INTENG"},
      {gstr_dutch, gstr_dutch, 2, "NENNORM"},
      {gstr_france, gstr_france, 6, "INTFRE"},
      {gstr_russian, gstr_russian, 22, "RUSIGN"},
      {gstr_portugese, gstr_portugese, 8, "PORTSGN"},
      {gstr_spanish, gstr_spanish, 31, "ESPSIGN"},
      {gstr_polish, gstr_polish, 7, "POLISH"},
      {gstr_swedish, gstr_swedish, 36, "SESIGNTB"},
      {gstr_italian, gstr_italian, 0, "VARNDEF"},
      {gstr_turkish, gstr_turkish, 0, "VARNDEF"},
      {gstr_german, static_cast<TResourceLanguage>(200), 0, "DIN4023"},
      // Automatic asks for the current UI language.
      {gstr_russian, gstr_automatic, 22, "RUSIGN"},
      {gstr_italian, gstr_automatic, 0, "VARNDEF"},
      {gstr_automatic, gstr_automatic, 0, "VARNDEF"},
  };
  auto types = NewTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE("UI " + std::to_string(c.UILanguage) + ", asked " + std::to_string(c.Asked));
    CurrentUILanguage = c.UILanguage;
    EXPECT_EQ(TGClass_TranslationTypes::GetResourceLanguageTranslationType(c.Asked), c.Expected);
    EXPECT_EQ(types->GetCurrentUILanguageSignTable(), c.CurrentSignTable);
  }
}

// The IDs come in list order and only for entries with exactly the language asked for. Automatic
// is not replaced by the UI language here: it finds nothing although the UI is German, unlike in
// GetResourceLanguageTranslationType.
TEST_F(TranslationTest, PrepareSearchIDsAppendsTheTypesOfALanguage) {
  struct Case {
    TResourceLanguage Language;
    std::vector<std::int32_t> Expected;
  };
  const std::vector<Case> cases = {
      {gstr_swedish, {36, 37, 38}},
      {gstr_dutch, {2}},
      {gstr_russian, {22}},
      {gstr_italian, {}},
      {gstr_automatic, {}},
      {gstr_english, {5, 9, 10, 11, 15, 16, 23, 27, 28, 30, 32, 33, 34, 35, 39, 40}},
  };
  auto types = NewTypes();
  for (const Case& c : cases) {
    std::vector<std::int32_t> ids;
    types->PrepareSearchIDs(c.Language, ids);
    EXPECT_EQ(ids, c.Expected) << "language " << int{c.Language};
  }
  // The vector is not cleared by the call: 7 stays in front and the French type 6 is added behind
  // it.
  std::vector<std::int32_t> ids = {7};
  types->PrepareSearchIDs(gstr_france, ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 6}));
}

// A system-library folder with some sign tables installed.
class InstalledTypesTest : public TranslationTest {
 protected:
  void SetUp() override {
    // The files cover the special cases of the search. The lower-case nennorm.sgn must be found
    // for the table NENNORM. SESIGNTB.SGN serves several types, among them 36 and 37. RUSYMB.SGN
    // is only the symbol table of type 22, whose sign table RUSIGN is not there, so that type must
    // stay out of the list.
    for (const char* name : {"DIN4023.SGN", "nennorm.sgn", "SESIGNTB.SGN", "RUSYMB.SGN"})
      std::ofstream(FFolder / name) << "x";
    fs::create_directory(FFolder / "KAB.SGN");  // a folder, not a sign table
  }
  // The folder as the configuration stores it: backslashes, with a closing one.
  std::string StoredFolder() const {
    std::string folder = FFolder.string() + "/";
    for (char& c : folder)
      if (c == '/') c = '\\';
    return folder;
  }

  // FFolder refers to the path held by FTempFolder. Members are initialised in the order of their
  // declaration, so FTempFolder has to stay above it.
  const TTempFolder FTempFolder{"translation"};
  const fs::path& FFolder = FTempFolder.Path();
};

TEST_F(InstalledTypesTest, ListsTheTypesWhoseSignTableExists) {
  auto types = NewTypes();
  const std::vector<std::string> expected = {
      "DIN (deutsch) [1]", "NEN (nederlands) [2]", "Swedish Standards (swedish) [36]",
      "Swedish Geotechnical Society (swedish) [37]", "Geological Survey of Sweden (swedish) [38]"};
  const std::vector<std::int32_t> expectedIDs = {1, 2, 36, 37, 38};

  TStringList list;
  std::vector<TG_Varnik*> objects;
  // Each type found adds a line of the form "name [ID]" and, at the same index, a pointer to its
  // entry. The pointers lead to the entries of the list itself, not to copies, so they are valid
  // only as long as that list keeps them.
  types->GetInstalledTypeNames(list, objects, StoredFolder());
  EXPECT_EQ(list.Lines(), expected);
  ASSERT_EQ(objects.size(), expectedIDs.size());
  for (std::size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i], types->GetTranslationType(expectedIDs[i]));

  // GetTypeNames appends in the same way.
  TStringList again{"vorher"};
  // The null pointer stands beside "vorher" to keep both containers equally long before the call.
  // With the five installed types each then holds 1 + 5 = 6 items.
  std::vector<TG_Varnik*> againObjects{nullptr};
  types->GetTypeNames(again, againObjects, StoredFolder());
  EXPECT_EQ(again.Count(), 6);
  EXPECT_EQ(again[0], "vorher");
  EXPECT_EQ(againObjects.size(), 6u);

  TStringList none;
  std::vector<TG_Varnik*> noObjects;
  // The stored folder ends with a backslash, so a subfolder can be appended directly. A folder
  // that does not exist gives empty results and no exception.
  types->GetTypeNames(none, noObjects, StoredFolder() + "fehlt\\");
  EXPECT_TRUE(none.Empty());
  EXPECT_TRUE(noObjects.empty());
}

TEST_F(InstalledTypesTest, SortedListKeepsObjectsBesideTheirLines) {
  auto types = NewTypes();
  TStringList list;
  // A sorted list puts each new line at its sorted place rather than at the end, so the object has
  // to be inserted at that same index. Simply appending the objects would pair lines with the
  // wrong types.
  list.SetSorted(true);
  std::vector<TG_Varnik*> objects;
  types->GetTypeNames(list, objects, StoredFolder());
  ASSERT_EQ(list.Count(), 5);
  ASSERT_EQ(objects.size(), 5u);
  // The line is rebuilt from the object beside it, with item 2 as the name and item 1 as the ID.
  // This checks the pairing without fixing the sort order itself.
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list[i], objects[i]->GetPVString(2) + " [" +
                           std::to_string(objects[i]->GetPVWord16(1)) + "]");
}

// The automatic entry has no translation type behind it, so its object is null and code reading
// the objects must expect that. It comes on top of the five installed types, giving six, and its
// text follows the UI language while the names of the types stay as stored.
TEST_F(InstalledTypesTest, AutoEntryComesFirstInTheUILanguage) {
  auto types = NewTypes();
  struct Case {
    TResourceLanguage UILanguage;
    std::string First;
  };
  for (const Case& c : std::vector<Case>{{gstr_german, "(Automatisch)"},
                                         {gstr_english, "(Automatic)"}}) {
    CurrentUILanguage = c.UILanguage;
    TStringList list;
    std::vector<TG_Varnik*> objects;
    types->GetTypeNamesAuto(list, objects, StoredFolder());
    ASSERT_EQ(list.Count(), 6);
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(list[0], c.First);
    EXPECT_EQ(objects[0], nullptr);
    EXPECT_EQ(list[1], "DIN (deutsch) [1]");
    EXPECT_EQ(objects[1], types->GetTranslationType(1));
  }
}

TEST_F(InstalledTypesTest, WithoutAFolderTheConfigurationsSystemLibraryIsAsked) {
  auto types = NewTypes();
  // A configuration that is still running would supply a folder of its own, so it is stopped
  // before the first lookup.
  StopVarnikConfig();
  TStringList list;
  std::vector<TG_Varnik*> objects;
  types->GetTypeNames(list, objects);
  EXPECT_TRUE(list.Empty());  // no configuration, no folder

  fs::create_directory(FFolder / "SYSLIB");
  std::ofstream(FFolder / "SYSLIB" / "RUSIGN.SGN") << "x";
  // The configuration gets the parent folder, and the lookup has to find the SYSLIB folder below
  // it by itself. The list is still empty from the first call, so the result holds just the
  // automatic entry and type 22.
  StartVarnikConfig(FFolder.string() + "/");
  ASSERT_NE(VarnikConfig(), nullptr);
  types->GetTypeNamesAuto(list, objects);
  // The configuration is stopped before the results are compared, so it does not outlive the
  // temporary folder it was started with.
  StopVarnikConfig();
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"(Automatisch)", "RU (russisch) [22]"}));
  EXPECT_EQ(objects, (std::vector<TG_Varnik*>{nullptr, types->GetTranslationType(22)}));
}

TEST_F(TranslationTest, StreamRoundTripKeepsExactlyTheStoredEntries) {
  auto types = NewTypes();
  // One built-in entry is renamed and one is added, 41 + 1 = 42, so a loaded list that had merely
  // built its standard entries again would fail. The umlauts also test that names survive the
  // stream unchanged.
  types->GetTranslationType(5)->SetTranslationName("INT (änglisch)");
  types->AddTranslationType(600, "Eigene Norm (Überprüfung)", "EIGEN", "EIGSYM", tdbopt_Nen,
                            gstr_turkish);
  auto loaded = StreamRoundTrip(*types);
  ASSERT_EQ(loaded->Count(), 42);
  for (std::int32_t i = 0; i < types->Count(); ++i) {
    const TGClass_TranslationType& e = EntryAt(*types, i);
    // The expected row is taken from the source entry at the same index, so the order of the
    // entries is checked along with their fields.
    ExpectEntry(EntryAt(*loaded, i), {e.TranslationID(), e.TranslationName(),
                                      e.TranslationSignTable(), e.TranslationSymbTable(),
                                      e.DrawBoreholeOption(), e.Language()});
  }
  EXPECT_EQ(loaded->GetTypeName(5), "INT (änglisch)");
  EXPECT_EQ(loaded->GetBoreholeLogWide(600), 200);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(types.get()));

  // A stored list is not topped up with the built-in types.
  types->FreeAll();
  types->AddTranslationType(7, "PL", "POLISH", "", tdbopt_Din, gstr_polish);
  auto small = StreamRoundTrip(*types);
  ASSERT_EQ(small->Count(), 1);
  EXPECT_EQ(small->GetTypeName(7), "PL");
  EXPECT_EQ(small->GetTypeName(1), "");
}

// The global list exists only between the two calls, and VarnikTranslationTypes() returns null
// outside them. Freeing comes first so that the test starts without a list, whatever was set up
// before it.
TEST_F(TranslationTest, ProcessWideListLivesFromCreateToFree) {
  FreeVarnikTranslationTypes();
  EXPECT_EQ(VarnikTranslationTypes(), nullptr);
  CreateVarnikTranslationTypes();
  ASSERT_NE(VarnikTranslationTypes(), nullptr);
  EXPECT_EQ(VarnikTranslationTypes()->Count(), 41);
  EXPECT_EQ(VarnikTranslationTypes()->GetSignTable(25), "DINENISO");
  FreeVarnikTranslationTypes();
  EXPECT_EQ(VarnikTranslationTypes(), nullptr);
}

// An object's resource language is that of its translation type in the process-wide list;
// 1 while there is no list.
TEST_F(TranslationTest, ObjectsTakeTheirResourceLanguageFromTheProcessWideList) {
  // Overriding GetLanguageID is all an object has to do: ResourceLanguage takes this ID and looks
  // it up in the process-wide list. The field lets the test change the ID on one and the same
  // object.
  class TWithLanguage : public TG_Varnik {
   public:
    std::int32_t ID = 0;
    std::int32_t GetLanguageID() const override { return ID; }
  };
  struct Case {
    std::int32_t ID;
    TResourceLanguage Language;
  };
  const std::vector<Case> cases = {
      {2, gstr_dutch}, {9, gstr_english}, {36, gstr_swedish}, {1, gstr_german}, {99, gstr_german},
  };
  TWithLanguage object;
  object.ID = 9;
  FreeVarnikTranslationTypes();
  EXPECT_EQ(object.ResourceLanguage(), 1);
  CreateVarnikTranslationTypes();
  for (const Case& c : cases) {
    object.ID = c.ID;
    EXPECT_EQ(object.ResourceLanguage(), static_cast<std::uint8_t>(c.Language)) << c.ID;
  }
  FreeVarnikTranslationTypes();
  // ID 9 gives 1 without a list, English while the list exists, and 1 again after it is freed. The
  // language is therefore looked up on each call and not kept in the object.
  object.ID = 9;
  EXPECT_EQ(object.ResourceLanguage(), 1);
}

TEST_F(TranslationTest, ClassesAreRegisteredUnderTheirIDs) {
  // The registry must return the very descriptor of each class, so these expectations compare
  // addresses as well.
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  EXPECT_EQ(registry.GetVarnikClass(932), &TGClass_TranslationType::StaticVarnikClass());
  EXPECT_EQ(registry.GetVarnikClass(933), &TGClass_TranslationTypes::StaticVarnikClass());
  EXPECT_EQ(registry.GetVarnikClass(1171), &TGClass_LocalizeString::StaticVarnikClass());
  EXPECT_EQ(registry.GetVarnikClass(1172), &TGClass_LocalizeStrings::StaticVarnikClass());
}

// ---- Localized strings ----

using Entries = std::vector<std::pair<TResourceLanguage, std::string>>;

// Uses AddString and not SetString, because the tests need lists that SetString would not build,
// with empty texts or several entries for one language.
std::unique_ptr<TGClass_LocalizeStrings> StringsOf(const Entries& entries) {
  auto strings = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  for (const auto& [language, text] : entries) strings->AddString(language, text);
  return strings;
}

Entries EntriesOf(const TGClass_LocalizeStrings& strings) {
  Entries entries;
  for (const TG_Object* item : strings) {
    const auto& entry = dynamic_cast<const TGClass_LocalizeString&>(*item->AsVarnik());
    entries.emplace_back(entry.Language(), entry.Content());
  }
  return entries;
}

// SetString replaces the text where the entry stands, so German stays first after its second call.
// An empty text removes the entry instead. The event runs once for each SetString call, five up to
// the first count, while AddString does not raise it.
TEST_F(TranslationTest, SetStringKeepsOneEntryPerLanguage) {
  auto strings = StringsOf({});
  std::vector<const TGClass_LocalizeStrings*> senders;
  strings->OnSetString_Event = [&](TGClass_LocalizeStrings& sender) { senders.push_back(&sender); };

  strings->SetString(gstr_german, "Höhe");
  strings->SetString(gstr_english, "Height");
  strings->SetString(gstr_german, "Höhe über NN");
  EXPECT_EQ(EntriesOf(*strings), (Entries{{gstr_german, "Höhe über NN"}, {gstr_english, "Height"}}));

  strings->SetString(gstr_german, "");
  strings->SetString(gstr_france, "");  // nothing to remove; the event runs all the same
  EXPECT_EQ(EntriesOf(*strings), (Entries{{gstr_english, "Height"}}));
  EXPECT_EQ(strings->GetString(gstr_german), "");
  EXPECT_EQ(senders.size(), 5u);
  EXPECT_EQ(senders.front(), strings.get());

  // AddString appends without looking; GetString and SetString take the first entry.
  strings->AddString(gstr_english, "Second");
  strings->AddString(gstr_automatic, "ohne Sprache");
  EXPECT_EQ(strings->Count(), 3);
  EXPECT_EQ(strings->GetString(gstr_english), "Height");
  EXPECT_EQ(strings->GetString(gstr_automatic), "ohne Sprache");
  // Two English entries exist here, and only the first is removed, so "Second" takes its place as
  // the English text. This is the sixth event; the two AddString calls above added none.
  strings->SetString(gstr_english, "");
  EXPECT_EQ(EntriesOf(*strings),
            (Entries{{gstr_english, "Second"}, {gstr_automatic, "ohne Sprache"}}));
  EXPECT_EQ(senders.size(), 6u);

  CurrentUILanguage = gstr_russian;
  strings->SetUIString("Высота");
  EXPECT_EQ(strings->GetString(gstr_russian), "Высота");
}

// The language asked for is tried first, with automatic replaced by the UI language, and then the
// chain in the test's name. The first entry is taken as it is, even if empty: the list with an
// empty Spanish and a filled Turkish text gives "" for Italian and not "Yükseklik".
TEST_F(TranslationTest, GetUIStringFallsBackToEnglishGermanDutchThenFirst) {
  struct Case {
    Entries Strings;
    TResourceLanguage UILanguage;
    TResourceLanguage Asked;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {{{gstr_german, "Höhe"}, {gstr_english, "Height"}}, gstr_german, gstr_german, "Höhe"},
      {{{gstr_german, "Höhe"}, {gstr_france, "Hauteur"}}, gstr_france, gstr_automatic, "Hauteur"},
      {{{gstr_german, "Höhe"}, {gstr_english, "Height"}}, gstr_german, gstr_italian, "Height"},
      {{{gstr_russian, "Высота"}, {gstr_german, "Höhe"}}, gstr_german, gstr_turkish, "Höhe"},
      // Dutch before the first entry.
      {{{gstr_russian, "Высота"}, {gstr_dutch, "Hoogte"}}, gstr_german, gstr_turkish, "Hoogte"},
      {{{gstr_russian, "Высота"}, {gstr_polish, "Wysokość"}}, gstr_german, gstr_swedish, "Высота"},
      // An empty entry counts as missing.
      {{{gstr_spanish, ""}, {gstr_english, "Height"}}, gstr_german, gstr_spanish, "Height"},
      {{{gstr_spanish, ""}, {gstr_turkish, "Yükseklik"}}, gstr_german, gstr_italian, ""},
      // Language 0 is reached as the first entry.
      {{{gstr_automatic, "Vorgabe"}}, gstr_german, gstr_automatic, "Vorgabe"},
      {{}, gstr_german, gstr_german, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    CurrentUILanguage = c.UILanguage;
    EXPECT_EQ(StringsOf(c.Strings)->GetUIString(c.Asked), c.Expected);
  }
}

// The kind decides which setting counts. A UI string ignores the language asked for and uses the
// UI language, or German if that is automatic. A data input string uses the input language and a
// language string the one asked for, and both go on to the UI language when theirs is automatic.
TEST_F(TranslationTest, GetLocalizeStringChoosesItsLanguageByKind) {
  struct Case {
    Entries Strings;
    TResourceLanguage UILanguage;
    TResourceLanguage InputLanguage;
    TBuildLocalizeStringType Kind;
    TResourceLanguage Asked;
    std::string Expected;
  };
  // The entry of language 0 stands last on purpose. When a case expects "Vorgabe", it must have
  // been found by its language, since taking the first entry would give "Höhe".
  const Entries all = {{gstr_german, "Höhe"},      {gstr_english, "Height"},
                       {gstr_france, "Hauteur"},   {gstr_russian, "Высота"},
                       {gstr_spanish, "Altura"},   {gstr_automatic, "Vorgabe"}};
  const std::vector<Case> cases = {
      {all, gstr_france, gstr_spanish, BuildLocalizeUIString, gstr_russian, "Hauteur"},
      {all, gstr_automatic, gstr_automatic, BuildLocalizeUIString, gstr_russian, "Höhe"},
      {all, gstr_france, gstr_spanish, BuildLocalizeDataInputString, gstr_russian, "Altura"},
      {all, gstr_france, gstr_automatic, BuildLocalizeDataInputString, gstr_russian, "Hauteur"},
      {all, gstr_france, gstr_spanish, BuildLocalizeLanguageString, gstr_russian, "Высота"},
      {all, gstr_france, gstr_spanish, BuildLocalizeLanguageString, gstr_automatic, "Hauteur"},
      // Data input and explicit language keep an automatic UI language: entry 0 first.
      {all, gstr_automatic, gstr_automatic, BuildLocalizeDataInputString, gstr_automatic,
       "Vorgabe"},
      {all, gstr_automatic, gstr_automatic, BuildLocalizeLanguageString, gstr_automatic,
       "Vorgabe"},
      // Fallbacks: English, German, then the first entry; Dutch is not in this chain.
      {{{gstr_german, "Höhe"}, {gstr_english, "Height"}}, gstr_italian, gstr_automatic,
       BuildLocalizeUIString, gstr_automatic, "Height"},
      {{{gstr_dutch, "Hoogte"}, {gstr_german, "Höhe"}}, gstr_italian, gstr_automatic,
       BuildLocalizeUIString, gstr_automatic, "Höhe"},
      {{{gstr_russian, "Высота"}, {gstr_dutch, "Hoogte"}}, gstr_german, gstr_automatic,
       BuildLocalizeLanguageString, gstr_turkish, "Высота"},
      {{}, gstr_german, gstr_automatic, BuildLocalizeUIString, gstr_automatic, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    CurrentUILanguage = c.UILanguage;
    UserDataInputLanguage = c.InputLanguage;
    EXPECT_EQ(StringsOf(c.Strings)->GetLocalizeString(c.Kind, c.Asked), c.Expected);
  }
}

// BuildUIString starts from the UI language and BuildIPString from the input language, so the
// first row gives "Hauteur" and "Высота" from the same list. The default text is used when the
// text found is empty, not only when the list is: a single empty German entry also gives
// "Standard".
TEST_F(TranslationTest, BuildStringsUseTheDefaultWhenNothingIsFound) {
  struct Case {
    Entries Strings;
    TResourceLanguage UILanguage;
    TResourceLanguage InputLanguage;
    std::string ExpectedUI;
    std::string ExpectedIP;
  };
  const Entries some = {{gstr_russian, "Высота"}, {gstr_france, "Hauteur"}};
  const std::vector<Case> cases = {
      {some, gstr_france, gstr_russian, "Hauteur", "Высота"},
      {some, gstr_russian, gstr_automatic, "Высота", "Высота"},
      {some, gstr_italian, gstr_automatic, "Высота", "Высота"},  // first entry
      {{}, gstr_german, gstr_russian, "Standard", "Standard"},
      {{{gstr_german, ""}}, gstr_german, gstr_automatic, "Standard", "Standard"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    CurrentUILanguage = c.UILanguage;
    UserDataInputLanguage = c.InputLanguage;
    auto strings = StringsOf(c.Strings);
    // The default language plays no part.
    EXPECT_EQ(strings->BuildUIString(gstr_german, "Standard"), c.ExpectedUI);
    EXPECT_EQ(strings->BuildIPString(gstr_france, "Standard"), c.ExpectedIP);
  }
}

// Works like one SetString call for each language that has a text in the message: German "alt" is
// replaced in its place, the other three languages are appended, and Dutch, which the message
// lacks, is left alone. That makes four events.
TEST_F(TranslationTest, SetupFromResourceTakesTheLanguagesWithTexts) {
  auto strings = StringsOf({{gstr_dutch, "Hoogte"}, {gstr_german, "alt"}});
  int events = 0;
  strings->OnSetString_Event = [&](TGClass_LocalizeStrings&) { ++events; };
  strings->SetupFromResource(kFourLanguageMessage);
  EXPECT_EQ(EntriesOf(*strings), (Entries{{gstr_dutch, "Hoogte"},
                                          {gstr_german, "Höhe"},
                                          {gstr_english, "Height"},
                                          {gstr_france, "Hauteur"},
                                          {gstr_spanish, "Altura"}}));
  EXPECT_EQ(events, 4);

  auto germanOnly = StringsOf({});
  // Only the German entry may appear. Filling the other languages with a substitute text would
  // hide that no translation exists and would defeat the fallback chains.
  germanOnly->SetupFromResource(kGermanOnlyMessage);
  EXPECT_EQ(EntriesOf(*germanOnly), (Entries{{gstr_german, "Zeitstempel"}}));

  auto unknown = StringsOf({{gstr_german, "bleibt"}});
  // An ID without any text leaves the list as it was, so the existing entries are not cleared
  // beforehand.
  unknown->SetupFromResource(65500);
  EXPECT_EQ(EntriesOf(*unknown), (Entries{{gstr_german, "bleibt"}}));
}

TEST_F(TranslationTest, SetupNewLeavesOneEntryOfLanguageZero) {
  // German is entered twice to show that SetupNew removes every old entry, not just the first of
  // each language. An empty text leaves the list without entries, as the second call shows.
  auto strings = StringsOf({{gstr_german, "Höhe"}, {gstr_english, "Height"}, {gstr_german, "x"}});
  strings->SetupNew("Neuer Text");
  EXPECT_EQ(EntriesOf(*strings), (Entries{{gstr_automatic, "Neuer Text"}}));
  strings->SetupNew("");
  EXPECT_EQ(strings->Count(), 0);
}

// The macro runs from "$%" to the next "$". Unless the brackets are kept, the characters around it
// go too, and then the ends are trimmed: "Tiefe [$%dum$]" becomes "Tiefe " and finally "Tiefe".
// Spaces inside stay, which leaves two in "Länge  gemessen". A second macro in the text is not
// touched.
TEST_F(TranslationTest, RemoveDynamicUnitsTakesOutTheFirstMacro) {
  struct Case {
    std::string Text;
    bool KeepBrackets;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"Tiefe [$%dum$]", false, "Tiefe"},
      {"Tiefe [$%dum$]", true, "Tiefe []"},
      {"Länge ($%dukm$) gemessen", false, "Länge  gemessen"},
      {"Höhe «$%dum$»", false, "Höhe"},  // the brackets are characters, not bytes
      {"A [$%dum$] B [$%dus$]", false, "A  B [$%dus$]"},
      {"$%dum$ Tiefe", false, "Tiefe"},
      {"Tiefe $%dum$", true, "Tiefe"},
      {"Tiefe [$%dum]", false, "Tiefe [$%dum]"},  // no closing "$": unchanged
      {"Tiefe [m]", false, "Tiefe [m]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text + (c.KeepBrackets ? " keep" : ""));
    // The same text is entered under language 0, German and Swedish. The entry of language 0 must
    // keep its macro, while the first and the last real language are both cleaned.
    auto strings = StringsOf({{gstr_automatic, c.Text}, {gstr_german, c.Text}, {gstr_swedish, c.Text}});
    strings->RemoveDynamicUnits(c.KeepBrackets);
    EXPECT_EQ(EntriesOf(*strings), (Entries{{gstr_automatic, c.Text},
                                            {gstr_german, c.Expected},
                                            {gstr_swedish, c.Expected}}));
  }
}

TEST_F(TranslationTest, RemoveBracketsKeepsTheTextBeforeTheFirstBracket) {
  Entries entries = {{gstr_automatic, "Tiefe [m]"}};
  // Runs through the enumeration by number, from German to Swedish, so each language in between is
  // covered. Language 0 is entered separately because RemoveBrackets leaves it as it is.
  for (int language = gstr_german; language <= gstr_swedish; ++language)
    entries.emplace_back(static_cast<TResourceLanguage>(language), "Tiefe [m]");
  auto strings = StringsOf(entries);
  strings->RemoveBrackets();
  Entries expected = {{gstr_automatic, "Tiefe [m]"}};
  for (int language = gstr_german; language <= gstr_swedish; ++language)
    expected.emplace_back(static_cast<TResourceLanguage>(language), "Tiefe");
  EXPECT_EQ(EntriesOf(*strings), expected);

  // Three edge cases: a text without a bracket is still trimmed at both ends, "[m]" has nothing
  // before its bracket and so loses its entry, and "Hauteur [m] [x]" is cut at the first bracket,
  // not the last.
  auto mixed = StringsOf({{gstr_german, " Höhe über NN "}, {gstr_english, "[m]"},
                          {gstr_france, "Hauteur [m] [x]"}});
  mixed->RemoveBrackets();
  EXPECT_EQ(EntriesOf(*mixed), (Entries{{gstr_german, "Höhe über NN"}, {gstr_france, "Hauteur"}}));
}

// The compare key is the language number as decimal text, for example "3" for Dutch, so two
// entries match by language whatever their content is.
TEST_F(TranslationTest, LocalizeStringNamesAndKeys) {
  struct Case {
    TResourceLanguage Language;
    std::string Name;  // German UI
    std::string ID;
  };
  const std::vector<Case> cases = {
      {gstr_german, "Deutsch", "1"},
      {gstr_dutch, "Niederländisch", "3"},
      {gstr_swedish, GetResourceText(2497), "11"},
      {gstr_automatic, "Automatisch", "0"},
  };
  for (const Case& c : cases) {
    auto entry = TG_Varnik::CreateRoot<TGClass_LocalizeString>();
    entry->SetLanguage(c.Language);
    EXPECT_EQ(entry->GetUserClassName(), c.Name);
    std::string id;
    EXPECT_TRUE(entry->CollectionCompareItemID(id));
    EXPECT_EQ(id, c.ID);
  }
  // The list starts with an old line to show that the export names replace what was there and are
  // not appended to it.
  TStringList names{"alt"};
  TG_Varnik::CreateRoot<TGClass_LocalizeString>()->GetJSONExportPropertyNames(names);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Language", "Content"}));
}

// The names and memo state of a list placed under a parent of class parentID (through a plain
// intermediate object when deep) with the ident.
struct TPlacement {
  std::uint16_t ParentID;  // 0: no parent
  bool Deep;
  std::uint8_t Ident;
  std::string Name;  // English UI
  bool Memo;
};

TEST_F(TranslationTest, NamesAndMemoStateDependOnWhereTheListLies) {
  // The cases come in pairs that differ in one point. Under 637, ident 15 is a help text with memo
  // state at either depth, while ident 14 is not a memo. Under 1542, ident 30 has no name of its
  // own and falls back to "Translations". Under 1184 the name stays general and only the memo
  // state changes.
  const std::vector<TPlacement> cases = {
      {0, false, 0, "Translations", false},
      {1542, true, 7, "Display name", false},
      {1542, false, 11, "Description", false},
      {1542, false, 30, "Translations", false},
      {637, true, 14, "Property description", false},
      {637, false, 15, "Help", true},
      {637, true, 15, "Help", true},
      {818, false, 6, "Display name", false},
      {818, true, 6, "Translations", false},  // only a direct object-type parent
      {1184, true, 3, "Translations", true},
      {1184, false, 4, "Translations", false},
  };
  CurrentUILanguage = gstr_english;
  for (const TPlacement& c : cases) {
    SCOPED_TRACE("parent " + std::to_string(c.ParentID) + (c.Deep ? " deep" : "") + ", ident " +
                 std::to_string(c.Ident));
    // Exactly one of the two owners is filled: root holds the whole tree of a placed list, alone
    // holds a list without a parent. The raw pointers only refer into them, so both owners must
    // live until the last expectation of the round.
    std::unique_ptr<TG_Varnik> root;
    TG_Varnik* holder = nullptr;
    std::unique_ptr<TGClass_LocalizeStrings> alone;
    TGClass_LocalizeStrings* strings = nullptr;
    if (c.ParentID == 0) {
      alone = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
      strings = alone.get();
    } else {
      root = CreateRootByClassID(c.ParentID);
      holder = root.get();
      if (c.Deep) {
        // Puts a plain object at ident 40 and goes on from there, so the list's direct parent is
        // no longer the class under test. Names that still appear then were found by looking
        // further up than the direct parent.
        holder->InitVarnikClass(TG_Varnik::StaticVarnikClass(), 40);
        holder = holder->GetObject(40)->AsVarnik();
      }
      holder->InitVarnikClass<TGClass_LocalizeStrings>(c.Ident);
      strings = dynamic_cast<TGClass_LocalizeStrings*>(holder->GetObject(c.Ident)->AsVarnik());
    }
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->GetUserClassName(), c.Name);
    EXPECT_EQ(strings->MemoContent(), c.Memo);
    // The image index and the change message must be the same for each placement, so they are
    // fixed values here and not columns of the table.
    EXPECT_EQ(strings->GetImageIndex(), 369);
    EXPECT_EQ(strings->GetClassChangeMsg(), 201);
  }
}

TEST_F(TranslationTest, LocalizeStringsStreamRoundTrip) {
  // The list contains an entry of language 0 and one with an empty text. Loading must keep both,
  // and in this order, although SetString with an empty text would have removed the English entry.
  auto strings = StringsOf({{gstr_german, "Höhe über NN"},
                            {gstr_automatic, "Vorgabe"},
                            {gstr_russian, "Высота"},
                            {gstr_english, ""}});
  auto loaded = StreamRoundTrip(*strings);
  EXPECT_EQ(EntriesOf(*loaded), EntriesOf(*strings));
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(strings.get()));
}

}  // namespace
}  // namespace varnik
