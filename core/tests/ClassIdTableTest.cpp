// The class-ID table and its registration: counts per list, IDs and names, provided real classes,
// duplicates, and the placeholders' stream headers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/PassThrough.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A class for the registration to turn away. Its name belongs to no table entry, and the tests
// offer it for an ID that is taken, one that is not in the table and one that the table names
// differently.
class TGClass_SecondSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_SecondSign, TG_Varnik, "TGClass_SecondSign")

class TGClass_SingleSign : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { InitProperty<TG_PropertyString>(1); }
};
VARNIK_CLASS_DEFINE(TGClass_SingleSign, TG_Varnik, "TGClass_SingleSign")

// A collection of 100 stored as 101; neither class is provided, so both IDs hold placeholders.
class TSignCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // When a stream is loaded, this declaration links stored members to TGClass_SingleSign. The
  // registry alone would build a placeholder for ID 100, which has no typed item 1 of its own to
  // offer.
  void InitProperties() override { LoadClassCollection(TGClass_SingleSign::StaticVarnikClass()); }
};
VARNIK_CLASS_DEFINE(TSignCollection, TG_Varnik, "TGClass_MergedSign")

// What the registry held between the two start-up steps.
struct TStartUpObservation {
  std::int32_t CountBeforeMessages = 0;
  bool MessageClassesBeforeMessages = false;
  bool ServiceBeforeMessages = false;
};

// The registry is process-wide: the table is registered once per process, on first use.
const TStartUpObservation& RegisterOnce() {
  // The initialiser of a local static runs once, on the first call, and later calls return the
  // same record. Both parts matter: a second run of the registration throws at its first
  // duplicate, and the state between the two steps is gone once the service classes are in.
  static const TStartUpObservation observation = [] {
    // A real class provided for its table ID, so that the table registers it instead of a
    // placeholder.
    ProvideVarnikClass(kNamedColorClassID, TStandInNamedColor::StaticVarnikClass());
    ProvideVarnikClass(kNamedColorClassID, TStandInNamedColor::StaticVarnikClass());  // same class: accepted
    // Classes have to be provided before this step. Once an ID is registered, ProvideVarnikClass
    // throws a logic_error for it even when the name is right, as the last case of
    // ProvidingAWrongClassIsRefused shows.
    RegisterVarnikClassesBeforeMessages();
    const TG_ClassRegistry& registry = VarnikClassRegistry();
    TStartUpObservation seen;
    seen.CountBeforeMessages = registry.Count();
    seen.MessageClassesBeforeMessages =
        registry.GetVarnikClass(440) != nullptr && registry.GetVarnikClass(441) != nullptr;
    seen.ServiceBeforeMessages = registry.GetVarnikClass(1226) != nullptr;
    RegisterVarnikServiceClasses();
    return seen;
  }();
  return observation;
}

class ClassIdTableTest : public ::testing::Test {
 protected:
  // Runs before each test, so a single test picked by a filter or a shuffled order still finds the
  // table registered. After the first call it costs only a look at the static.
  void SetUp() override { RegisterOnce(); }
};

std::string DuplicateMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    // Gives the text of the runtime_error, or an empty string when the action raised none, so a
    // missing error fails the comparison with the expected message. Exceptions of other types are
    // not caught here and fail the test by themselves.
    return e.what();
  }
  return {};
}

TEST_F(ClassIdTableTest, CountsPerList) {
  std::map<TVarnikRegistrationList, int> counts;
  // The map creates a missing list with the count 0, so a list without entries fails its
  // expectation below as 0 and needs no special case.
  for (const TClassIdEntry& entry : ClassIdTable()) ++counts[entry.List];
  EXPECT_EQ(counts[TVarnikRegistrationList::MultiPlatform], 262);
  EXPECT_EQ(counts[TVarnikRegistrationList::ClassRegistration], 956);
  EXPECT_EQ(counts[TVarnikRegistrationList::EGIS], 87);
  EXPECT_EQ(counts[TVarnikRegistrationList::VarnikService], 27);
  EXPECT_EQ(ClassIdTable().size(), 1332u);

  // ID 1 comes from the registry itself; the message classes before the tables are loaded,
  // the service classes after.
  const TStartUpObservation& seen = RegisterOnce();
  // 1 + 262 + 956 + 87 = 1306. The 27 service classes of the second step bring the registry to
  // 1333, one more than the 1332 table entries because ID 1 is not in the table.
  EXPECT_EQ(seen.CountBeforeMessages, 1 + 262 + 956 + 87);
  EXPECT_TRUE(seen.MessageClassesBeforeMessages);
  EXPECT_FALSE(seen.ServiceBeforeMessages);
  EXPECT_EQ(VarnikClassRegistry().Count(), 1333);
}

TEST_F(ClassIdTableTest, ListsFollowTheirRules) {
  std::set<std::uint16_t> serviceIDs{1342, 1343, 1378, 1523, 1524, 1529, 1554, 1555};
  for (std::uint16_t id = 1212; id <= 1215; ++id) serviceIDs.insert(id);
  for (std::uint16_t id = 1223; id <= 1230; ++id) serviceIDs.insert(id);
  for (std::uint16_t id = 1346; id <= 1349; ++id) serviceIDs.insert(id);
  for (std::uint16_t id = 1685; id <= 1687; ++id) serviceIDs.insert(id);
  // Eight single IDs plus ranges of 4, 8, 4 and 3 make 27. An ID entered twice, or one lying in
  // two ranges, would shrink the set and stop the test here, before it judges any entry by a
  // faulty list.
  ASSERT_EQ(serviceIDs.size(), 27u);

  for (const TClassIdEntry& entry : ClassIdTable()) {
    SCOPED_TRACE(entry.ClassName);
    EXPECT_GE(entry.ClassID, 100);
    EXPECT_LE(entry.ClassID, 1709);
    const bool egis = entry.ClassName.starts_with("TGClass_EGIS_") ||
                      entry.ClassName == "TGClass_CrossSectionRef" ||
                      entry.ClassName == "TGClass_CrossSectionRefs";
    const bool service = serviceIDs.contains(entry.ClassID);
    // The two rules may not overlap. The nested choice below asks for EGIS first, so a service ID
    // with an EGIS name would otherwise be expected in the EGIS list without notice.
    EXPECT_FALSE(egis && service);
    if (entry.List == TVarnikRegistrationList::MultiPlatform) {
      // For this list the test knows only what may not be in it. The split between MultiPlatform
      // and ClassRegistration is not derived from name or ID; CountsPerList holds it by the
      // numbers 262 and 956.
      EXPECT_FALSE(egis || service);
    } else {
      const TVarnikRegistrationList expected = egis ? TVarnikRegistrationList::EGIS
                                               : service
                                                   ? TVarnikRegistrationList::VarnikService
                                                   : TVarnikRegistrationList::ClassRegistration;
      EXPECT_EQ(entry.List, expected);
    }
  }
}

TEST_F(ClassIdTableTest, EveryEntryIsRegisteredUnderItsIDAndName) {
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  for (const TClassIdEntry& entry : ClassIdTable()) {
    const TG_ClassRegistryEntry* registered = registry.FindEntry(entry.ClassID);
    // Has to be an ASSERT: the next lines dereference the entry.
    ASSERT_NE(registered, nullptr) << entry.ClassID;
    EXPECT_EQ(registered->VarnikClassName, entry.ClassName);
    EXPECT_EQ(registered->VarnikClass->Name(), entry.ClassName);
    EXPECT_EQ(registry.GetVarnikClassGUID(entry.ClassName), entry.ClassID);
    // Compares addresses, not contents. If two entries shared an ID, the search could return only
    // one of them and the other would fail here, so this line also proves that the IDs are unique.
    EXPECT_EQ(FindClassIdEntry(entry.ClassID), &entry);
  }
  EXPECT_EQ(registry.GetVarnikClass(1), &TG_Varnik::StaticVarnikClass());
}

TEST_F(ClassIdTableTest, SampleIDsAndNames) {
  struct Case {
    std::uint16_t ClassID;
    const char* ClassName;  // null: no class
  };
  // The null cases sit at the edges: 99 and 1710 lie directly outside the table's range of 100 to
  // 1709, 317 is a gap within it, 2 follows the registry's own ID 1, and 0 and 65535 are the ends
  // of the 16-bit range.
  const std::vector<Case> cases = {
      {1, "TG_Varnik"},
      {100, "TGClass_SingleSign"},
      {135, "TGClass_Graphic"},
      {139, "TGClass_ProjectParams"},
      {286, "TGClass_NamedColor"},
      {440, "TGClass_StringResourceEntry"},
      {441, "TGClass_StringResources"},
      {810, "TGClass_KorvelO_Foundation"},
      {812, "TGClass_InputPropertiesValuesCollection"},
      {813, "TGClass_KorvelO_Foundations"},
      {1067, "TGClass_Databases"},
      {1226, "TGClass_VarnikService"},
      {1291, "TVOMSY_Dictionary"},
      {1309, "TVOM_Varnik"},
      {1709, "TGClass_Permission_WebApps"},
      {0, nullptr},
      {2, nullptr},
      {99, nullptr},
      {317, nullptr},
      {1710, nullptr},
      {65535, nullptr},
  };
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ClassID);
    const TVarnikClass* cls = registry.GetVarnikClass(c.ClassID);
    if (c.ClassName == nullptr) {
      EXPECT_EQ(cls, nullptr);
      EXPECT_EQ(FindClassIdEntry(c.ClassID), nullptr);
    } else {
      ASSERT_NE(cls, nullptr);
      EXPECT_EQ(cls->Name(), c.ClassName);
    }
  }
}

TEST_F(ClassIdTableTest, FormerNamesOfTheFoundations) {
  const TG_ClassRegistry& registry = VarnikClassRegistry();
  EXPECT_EQ(registry.GetVarnikClassGUID("TGClass_KorvelO_Actions"), 813);
  // Former names are found whatever their letter case, and the singular and plural forms must not
  // be mixed up: Actions leads to 813, Action to 810.
  EXPECT_EQ(registry.GetVarnikClassGUID("tgclass_korvelo_ACTIONS"), 813);
  EXPECT_EQ(registry.GetVarnikClassGUID("TGCLASS_KORVELO_ACTION"), 810);

  // Stream objects of 810 and 813 come back as the foundation classes and are written to XML
  // under the former names.
  auto foundation = CreateRootByClassID(810);
  auto foundations = CreateRootByClassID(813);
  EXPECT_EQ(foundation->ClassName(), "TGClass_KorvelO_Foundation");
  EXPECT_EQ(foundations->ClassName(), "TGClass_KorvelO_Foundations");
  EXPECT_EQ(GetXMLClassName(*foundation), "TGClass_KorvelO_Action");
  EXPECT_EQ(GetXMLClassName(*foundations), "TGClass_KorvelO_Actions");
}

TEST_F(ClassIdTableTest, DuplicateRegistrationsAddNothing) {
  TG_ClassRegistry& registry = VarnikClassRegistry();
  // The message names the class that was turned away, not the one that holds the ID. The three
  // checks after it show that the failed call left nothing behind: ID 100 keeps its class, the new
  // name is unknown and the class does not count itself as registered.
  EXPECT_EQ(DuplicateMessage([] { RegisterVarnikClass<TGClass_SecondSign>(100); }),
            "Duplicate Class Registration: TGClass_SecondSign");
  EXPECT_EQ(registry.GetVarnikClass(100)->Name(), "TGClass_SingleSign");
  EXPECT_EQ(registry.FindEntryByName("TGClass_SecondSign"), nullptr);
  EXPECT_FALSE(TGClass_SecondSign::StaticVarnikClass().IsRegistered());

  // Running the table a second time stops at the first class of the first list.
  EXPECT_EQ(DuplicateMessage([] { RegisterVarnikClasses(); }),
            "Duplicate Class Registration: TGClass_ProjectParams");
  EXPECT_EQ(registry.Count(), 1333);
}

TEST_F(ClassIdTableTest, ProvidedClassReplacesThePlaceholder) {
  const TVarnikClass* namedColor = VarnikClassRegistry().GetVarnikClass(286);
  EXPECT_EQ(namedColor, &TStandInNamedColor::StaticVarnikClass());
  // The object created here lives until the end of the comparison, so the raw pointer is only
  // compared with null and never kept. The neighbours 285 and 287 still give placeholders, which
  // shows that providing a class affects its own ID alone.
  EXPECT_NE(dynamic_cast<TStandInNamedColor*>(CreateRootByClassID(286).get()), nullptr);
  EXPECT_NE(dynamic_cast<TG_PassThrough*>(CreateRootByClassID(285).get()), nullptr);
  EXPECT_NE(dynamic_cast<TG_PassThrough*>(CreateRootByClassID(287).get()), nullptr);
}

TEST_F(ClassIdTableTest, ProvidingAWrongClassIsRefused) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass* Class;
    const char* Why;
  };
  const std::vector<Case> cases = {
      {2, &TGClass_SecondSign::StaticVarnikClass(), "ID not in the table"},
      {101, &TGClass_SecondSign::StaticVarnikClass(), "name differs from the table's"},
      {100, &TStandInNamedColor::StaticVarnikClass(), "name of another ID"},
      {100, &TGClass_SingleSign::StaticVarnikClass(), "right name, but registered already"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_THROW(ProvideVarnikClass(c.ClassID, *c.Class), std::logic_error);
  }
  // A refused call must not change what the ID builds; 100 was offered two classes above and still
  // gives its placeholder.
  EXPECT_NE(dynamic_cast<TG_PassThrough*>(CreateRootByClassID(100).get()), nullptr);
}

TEST_F(ClassIdTableTest, PlaceholdersCarryTheirFileKind) {
  struct Case {
    std::uint16_t ClassID;
    const char* Identifier;  // empty: no header
    std::uint8_t Hi;
    std::uint8_t Lo;
    std::int16_t OldStreamClassID;
  };
  const std::vector<Case> cases = {
      {285, "Varnik-USRPAL", 3, 0, 1616},
      {135, "Varnik20-CADGRF", 0, 18, 3000},
      {202, "Varnik20-LAYLST", 0, 18, 3006},
      {569, "Varnik20-LOCOBJ", 1, 1, 2000},
      {416, "Varnik30-LOCMESQUERY", 5, 0, 3606},
      {1226, "VarnikServiceConfiguration", 5, 0, 0},
      {1563, "VarnikWMSConfiguration", 1, 0, 0},
      {1667, "Varnik Database Connection Config", 1, 0, 0},
      {100, "", 0, 0, 0},
      {441, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ClassID);
    auto object = CreateRootByClassID(c.ClassID);
    TSTMIdf idf;
    // Starts at -1, a value no case expects, so a GetStmIdf that leaves the old ID untouched fails
    // also in the cases that expect 0.
    std::int16_t oldID = -1;
    object->GetStmIdf(idf, oldID);
    EXPECT_EQ(idf.STM_ID, c.Identifier);
    EXPECT_EQ(idf.STM_SVHi, c.Hi);
    EXPECT_EQ(idf.STM_SVLo, c.Lo);
    EXPECT_EQ(oldID, c.OldStreamClassID);
  }

  // Each writing class of the identifier table is in the class table and names a known
  // identifier (TGClass_Graphic once, for its two identifiers).
  int withFileKind = 0;
  for (const TClassIdEntry& entry : ClassIdTable()) {
    const std::string_view id = PlaceholderStreamIdentifier(entry.ClassName);
    if (id.empty()) continue;
    ++withFileKind;
    EXPECT_NE(FindStreamIdentifier(id), nullptr) << id;
  }
  // The loop sees only names that the class table has, so a writing class missing from that table
  // would never be visited. The fixed count reveals it: such a name would lower the 59.
  EXPECT_EQ(withFileKind, 59);
}

TEST_F(ClassIdTableTest, PlaceholderWritesItsHeader) {
  auto palette = CreateRootByClassID(285);
  TVarnikStream stream;
  palette->SaveVarnikClassToStream(stream);
  // Low byte first: 0x0650 is 1616, the old stream class ID that the test above expects for 285,
  // and 0x000D is 13, the length of the identifier that follows.
  Bytes expected{0x50, 0x06, 0x0D, 0x00};
  for (const char ch : std::string("Varnik-USRPAL"))
    expected.push_back(static_cast<std::uint8_t>(ch));
  expected.insert(expected.end(), {0x03, 0x00});
  // The empty object: type, ident, class ID 285, no items.
  expected.insert(expected.end(), {0x01, 0x00, 0x1D, 0x01, 0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(stream.Bytes(), expected);
}

// A root of classID with items, a placeholder child, a child of an ID no class has, and a child
// of the provided real class.
Bytes SampleStream(std::uint16_t classID, std::string_view id, std::uint8_t hi, std::uint8_t lo) {
  TRecordWriter w;
  // The last argument is 3000 for every class, though 285 has 1616 as its own old ID. A palette
  // rewritten with its own header would therefore differ from the stored bytes.
  if (!id.empty()) w.Header(id, hi, lo, 3000);
  // Object takes the ident, the class ID and the number of items that follow, Head a kind and an
  // ident. The 6 counts the direct items: idents 1, 2, the objects 3, 4 and 5, and 9. Adding one
  // means raising it.
  w.Object(0, classID, 6).Head(2, 1).W.WriteString("Übersichtsplan Süd");
  w.Head(5, 2).W.WriteInt32(-42);
  w.Object(3, 101, 1).Head(11, 1).W.WriteMemo("Zeile 1\r\nZeile 2 – ß");
  w.Object(4, 2, 1).Head(8, 7).W.WriteDouble(45000.5);
  w.Object(5, 286, 2).Head(2, 1).W.WriteString("Grün");
  w.Head(5, 2).W.WriteInt32(0x00FF00);
  // Comes after the nested objects, so a reader that loses its place inside one of them cannot
  // deliver this byte correctly.
  w.Head(3, 9).W.WriteByte(0xFE);
  return w.Stream.Bytes();
}

TEST_F(ClassIdTableTest, PlaceholderStreamsComeBackByteForByte) {
  struct Case {
    const char* What;
    std::uint16_t ClassID;
    const char* Identifier;
    std::uint8_t Hi;
    std::uint8_t Lo;
  };
  // The first two headers differ from the one the placeholder of 135 gives by itself,
  // Varnik20-CADGRF 0.18. They come back unchanged only if the object keeps the header it was
  // loaded with.
  const std::vector<Case> cases = {
      {"graphic stored as a layout", 135, "Varnik20-CADSHB", 0, 18},
      {"graphic of an older version", 135, "Varnik20-CADGRF", 0, 12},
      {"palette", 285, "Varnik-USRPAL", 3, 0},
      {"class without a file kind", 1067, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const Bytes stored = SampleStream(c.ClassID, c.Identifier, c.Hi, c.Lo);
    auto object = CreateRootByClassID(c.ClassID);
    TVarnikStream input(stored);
    object->LoadVarnikClassFromStream(input);
    EXPECT_EQ(object->GetPVString(1), "Übersichtsplan Süd");
    EXPECT_NE(dynamic_cast<TStandInNamedColor*>(object->GetObject(5)), nullptr);

    TVarnikStream output;
    object->SaveVarnikClassToStream(output);
    EXPECT_EQ(output.Bytes(), stored);
    // A copy keeps the header it came with.
    TVarnikStream copied;
    object->CreateRootClassCopy()->SaveVarnikClassToStream(copied);
    EXPECT_EQ(copied.Bytes(), stored);
  }
}

// A collection that declares its member class keeps members whose ID holds only the placeholder
// of that class: they are built as the declared class, not dropped with their data.
TEST_F(ClassIdTableTest, CollectionMembersOfAnUnprovidedClassAreKept) {
  // States the condition the test depends on. With a real class behind ID 100 the members would
  // load anyway and the test would prove nothing.
  ASSERT_NE(dynamic_cast<TG_PassThrough*>(CreateRootByClassID(100).get()), nullptr);
  auto written = TG_Varnik::CreateRoot<TSignCollection>();
  for (const char* name : {"Kreuz", "Stern"})
    written->AddClassToCollection(TGClass_SingleSign::StaticVarnikClass())->SetPVString(1, name);
  TVarnikStream stream;
  written->SaveVarnikClassToStream(stream);

  // Writing leaves the position behind the last byte; without this step the loader would find no
  // data.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TSignCollection>();
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    // The cast tells the declared class from a placeholder, which could carry the same item 1 and
    // would pass the text comparison alone.
    auto* member = dynamic_cast<TGClass_SingleSign*>(loaded->At(i));
    ASSERT_NE(member, nullptr) << i;
    EXPECT_EQ(member->GetPVString(1), written->At(i)->AsVarnik()->GetPVString(1));
  }
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), stream.Bytes());
}

}  // namespace
}  // namespace varnik
