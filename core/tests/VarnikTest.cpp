// The persistent base class: construction protocol, item list and ident look-up, copying, the
// object record, loading through the loaded tree, declarations and accessors by ident.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Test classes ----

// A class with a file kind: its class stream has a header.
class TGClass_UserPalette : public TStandInNamedColor {
  VARNIK_CLASS_DECLARE()

 public:
  // The name set here reappears in the header that the file kind test expects in front of the
  // object record.
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override {
    idf = TSTMIdf{"Varnik-USRPAL", 3, 3, 0, 0};
    oldStreamClassID = 1616;
  }
};
VARNIK_CLASS_DEFINE(TGClass_UserPalette, TStandInNamedColor, "TGClass_UserPalette")

class TAllKinds : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { InitPropertiesOfEveryKind(*this); }
};
VARNIK_CLASS_DEFINE(TAllKinds, TG_Varnik, "TAllKinds")

// Declares ident 3 as Int16 with the default 25 and ident 5 as Int32 with the default 5.
class TVersioned : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // InitProperty answers true only when it had to make the item. The default must depend on
    // that, or it would overwrite a loaded value: a stored 0 would come back as 25.
    if (InitProperty<TG_PropertyInt16>(3)) SetPVInt16(3, 25);
    if (InitProperty<TG_PropertyInt32>(5)) SetPVInt32(5, 5);
  }
};
VARNIK_CLASS_DEFINE(TVersioned, TG_Varnik, "TVersioned")

// Records the protocol's calls and what it saw.
class TRecorder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<std::string> Calls;
  TG_Varnik* ParentSeenInInitProperties = nullptr;
  // Not a property item and therefore not stored. InitRuntime counts it up, so its value after a
  // load shows whether that step ran again.
  int RuntimeMember = 0;

  void InitProperties() override {
    Calls.push_back("InitProperties");
    // Notes the parent as it is at this moment, which is what separates CreateWithParent from
    // CreateRuntime: the latter sets the parent only after the declarations have run.
    ParentSeenInInitProperties = ParentVarnik;
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, 11);
  }
  void InitRuntime() override {
    Calls.push_back("InitRuntime");
    ++RuntimeMember;
  }
  void AfterInitProperties() override { Calls.push_back("AfterInitProperties"); }
  void AfterTGLoad() override { Calls.push_back("AfterTGLoad"); }
  void InitHelp() override { Calls.push_back("InitHelp"); }
  void BeforeTGStore() override { Calls.push_back("BeforeTGStore"); }
  void AfterTGStore() override { Calls.push_back("AfterTGStore"); }
  // The cast is unchecked, so the source must be a TRecorder; the tests assign only between
  // objects of this class.
  void AssignRuntime(const TG_Varnik& source) override {
    Calls.push_back("AssignRuntime");
    RuntimeMember = static_cast<const TRecorder&>(source).RuntimeMember;
  }
  // The base class reaches the name only through this virtual pair, so AssignClass can copy it
  // without knowing the member.
  std::string GetClassFileName() const override { return FileName; }
  void SetClassFileName(const std::string& value) override { FileName = value; }
  std::string FileName;
};
VARNIK_CLASS_DEFINE(TRecorder, TG_Varnik, "TRecorder")

// Never registered: writing it raises 3208.
class TUnregistered : public TRecorder {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TUnregistered, TRecorder, "TUnregistered")

class TTracked : public TG_Varnik, public IVarnikChangeTracker {
  VARNIK_CLASS_DECLARE()

 public:
  bool IsModified = false;
  int Commits = 0;
  bool Modified() override { return IsModified; }
  // Leaves IsModified set, so every further save commits again. The test counts on one commit
  // because it saves just once after setting the flag.
  void DoCommit() override { ++Commits; }
};
VARNIK_CLASS_DEFINE(TTracked, TG_Varnik, "TTracked")

class TMember : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    if (InitProperty<TG_PropertyByte>(2)) SetPVBoolean(2, false);
  }
};
VARNIK_CLASS_DEFINE(TMember, TG_Varnik, "TMember")

class TMemberDerived : public TMember {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TMemberDerived, TMember, "TMemberDerived")

// A named child (ident 1), a collection of exactly TMember and a trailing text (ident 9).
class TOwner : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // The order of these calls becomes the order of the list: the child first, then the loaded
    // members, the text last. The 7 ends up as the SortID of the child.
    InitVarnikClass<TStandInNamedColor>(1, 7);
    LoadClassCollection(TMember::StaticVarnikClass());
    InitProperty<TG_PropertyString>(9);
  }
};
VARNIK_CLASS_DEFINE(TOwner, TG_Varnik, "TOwner")

// A collection of members of any registered class.
class TAnyCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }
};
VARNIK_CLASS_DEFINE(TAnyCollection, TG_Varnik, "TAnyCollection")

class TVariantHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The item list owns the child; this is only a shortcut to it. The declarations run after the
  // constructor, so the initialisers here do not wipe what InitProperties sets.
  TG_Varnik* Variant = nullptr;
  bool HadOptional = false;
  void InitProperties() override {
    // Takes the same ident as the variant child on purpose: the search for the stored child must
    // pass over a property item that stands in front of it under ident 4.
    InitProperty<TG_PropertyInt32>(4);
    Variant = InitVariantVarnikClass(4);
    // Asks the loaded tree, so a new object without stored data gets no child 6. The answer is
    // kept because the tests check it apart from the item list.
    HadOptional = LoaderHasClass(6);
    if (HadOptional) InitVarnikClass<TMember>(6);
    InitPropertyCollection(TPropertyKind::Real);
  }
};
VARNIK_CLASS_DEFINE(TVariantHolder, TG_Varnik, "TVariantHolder")

constexpr std::uint16_t kNamedColorID = 286;
// Must never be registered, since the tests use it for stored objects whose class is unknown to
// the program.
constexpr std::uint16_t kUnregisteredID = 2000;

void RegisterTestClasses() {
  // A function-local static is initialised once, so the classes are registered a single time
  // although SetUp calls this before each test. TUnregistered is left out because its test needs
  // the error.
  static const bool done = [] {
    RegisterVarnikClass<TStandInNamedColor>(kNamedColorID);
    RegisterVarnikClass<TGClass_UserPalette>(61616);
    RegisterVarnikClass<TAllKinds>(61001);
    RegisterVarnikClass<TVersioned>(61002);
    RegisterVarnikClass<TRecorder>(61003);
    RegisterVarnikClass<TTracked>(61004);
    RegisterVarnikClass<TMember>(61005);
    RegisterVarnikClass<TMemberDerived>(61006);
    RegisterVarnikClass<TOwner>(61007);
    RegisterVarnikClass<TAnyCollection>(61008);
    RegisterVarnikClass<TVariantHolder>(61009);
    return true;
  }();
  (void)done;
}

class VarnikTest : public ::testing::Test {
 protected:
  // Registering here and not in one particular test lets each test run alone or in any order.
  void SetUp() override { RegisterTestClasses(); }
};

// ---- Helpers ----

Bytes Save(TG_Varnik& object) {
  // The object is not const because storing calls hooks that may change it, such as BeforeTGStore
  // or the DoCommit of a change tracker.
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

void Load(TG_Varnik& object, const Bytes& bytes) {
  TVarnikStream stream(bytes);
  object.LoadVarnikClassFromStream(stream);
}

// Gives 0 when nothing is raised. Exceptions of other types pass through and fail the test, so
// read errors are checked with EXPECT_THROW instead.
std::uint16_t ErrorID(const std::function<void()>& action) {
  try {
    action();
  } catch (const EVarnikError& e) {
    return e.GDError();
  }
  return 0;
}

std::vector<int> Idents(const TG_Varnik& object) {
  std::vector<int> idents;
  for (int i = 0; i < object.Count(); ++i) idents.push_back(object.At(i)->Ident());
  return idents;
}

// ---- The stored form ----

const Bytes kNamedColorRed = {0x01, 0x00, 0x1E, 0x01, 0x02, 0x00, 0x00, 0x00, 0x02,
                              0x01, 0x06, 0x00, 0x00, 0x00, 0x52, 0x00, 0x65, 0x00,
                              0x64, 0x00, 0x05, 0x02, 0xFF, 0x00, 0x00, 0x00};

TEST_F(VarnikTest, NamedColorIsTwentySixBytes) {
  auto color = TG_Varnik::CreateRoot<TStandInNamedColor>();
  color->SetEntryName("Red");
  color->SetColor(255);
  EXPECT_EQ(Save(*color), kNamedColorRed);

  auto loaded = TG_Varnik::CreateRoot<TStandInNamedColor>();
  Load(*loaded, kNamedColorRed);
  EXPECT_EQ(loaded->EntryName(), "Red");
  EXPECT_EQ(loaded->Color(), 255);
  // Saving the loaded object again shows that loading neither added nor lost anything, which the
  // two getters alone would not prove.
  EXPECT_EQ(Save(*loaded), kNamedColorRed);
}

TEST_F(VarnikTest, HeaderFormOfAFileKind) {
  auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  palette->SetEntryName("Red");
  palette->SetColor(255);
  const Bytes saved = Save(*palette);

  Bytes expected = {0x50, 0x06, 0x0D, 0x00};
  for (const char c : std::string("Varnik-USRPAL"))
    expected.push_back(static_cast<std::uint8_t>(c));
  expected.push_back(3);
  expected.push_back(0);
  Bytes record = kNamedColorRed;
  // The class ID is stored low byte first: 61616 is 0xF0B0, so 0xB0 goes to index 2 and 0xF0 to
  // index 3. The rest of the record equals that of the parent class.
  record[2] = 61616 & 0xFF;  // this test class's ID in place of 286
  record[3] = 61616 >> 8;
  expected.insert(expected.end(), record.begin(), record.end());
  EXPECT_EQ(saved, expected);

  // The header is skipped, not checked, on loading.
  Bytes otherHeader = saved;
  // Index 4 is the first letter of the name, behind the four leading bytes, so the header no
  // longer matches what GetStmIdf gives.
  otherHeader[4] = 'X';
  auto loaded = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  Load(*loaded, otherHeader);
  EXPECT_EQ(loaded->EntryName(), "Red");
  EXPECT_EQ(loaded->Color(), 255);
}

TEST_F(VarnikTest, AllTwelveKindsRoundTrip) {
  auto object = TG_Varnik::CreateRoot<TAllKinds>();
  object->SetPVString(1, "Grüße");
  object->SetPVByte(2, 250);
  object->SetPVInt16(3, -32768);
  // Written as a difference because 2147483648 does not fit an int, so the smallest value cannot
  // be written as one negated int literal. Values at the limits would come back changed if an item
  // were stored too narrow or with the wrong sign.
  object->SetPVInt32(4, -2147483647 - 1);
  object->SetPVWord16(5, 65535);
  object->SetPVWord32(6, 4294967295u);
  object->SetPVReal(7, 3.14159);
  object->SetPVTDateTime(8, 45292.5);
  object->SetStreamProperty(9, std::make_unique<TVarnikStream>(Bytes{9, 8, 7}));
  object->SetPVString(10, "Mehrzeilig\r\nÄnderung");
  object->SetPVTTime(11, 0.75);
  object->SetPVUInt64(12, 18446744073709551615ull);

  auto loaded = TG_Varnik::CreateRoot<TAllKinds>();
  Load(*loaded, Save(*object));
  EXPECT_EQ(loaded->GetPVString(1), "Grüße");
  EXPECT_EQ(loaded->GetPVByte(2), 250);
  EXPECT_EQ(loaded->GetPVInt16(3), -32768);
  EXPECT_EQ(loaded->GetPVInt32(4), -2147483647 - 1);
  EXPECT_EQ(loaded->GetPVWord16(5), 65535);
  EXPECT_EQ(loaded->GetPVWord32(6), 4294967295u);
  EXPECT_EQ(loaded->GetPVReal(7), 3.14159);
  EXPECT_EQ(loaded->GetPVTDateTime(8), 45292.5);
  ASSERT_NE(loaded->GetStreamProperty(9), nullptr);
  EXPECT_EQ(loaded->GetStreamProperty(9)->Bytes(), (Bytes{9, 8, 7}));
  EXPECT_EQ(loaded->GetPVString(10), "Mehrzeilig\r\nÄnderung");
  EXPECT_EQ(loaded->GetPVTTime(11), 0.75);
  EXPECT_EQ(loaded->GetPVUInt64(12), 18446744073709551615ull);
  EXPECT_EQ(Save(*loaded), Save(*object));
}

TEST_F(VarnikTest, StoredDataMeetsChangedDeclarations) {
  struct Case {
    const char* name;
    Bytes stored;
    std::int16_t ident3;
    std::int32_t ident5;
  };
  // A stored item is taken over only if ident and kind both match the declaration. An Int32 7
  // under ident 3 does not fit the declared Int16, so the default 25 appears, not 7 converted.
  const std::vector<Case> cases = {
      {"stored 0 is kept, not the default",
       TRecordWriter().Object(0, 61002, 2).Int16(3, 0).Int32(5, 0).Result(), 0, 0},
      {"other kind gives the default",
       TRecordWriter().Object(0, 61002, 2).Int32(3, 7).Int16(5, 9).Result(), 25, 5},
      {"missing items get defaults", TRecordWriter().Object(0, 61002, 0).Result(), 25, 5},
      {"undeclared item 9 is dropped",
       TRecordWriter().Object(0, 61002, 2).Int16(3, 1).Text(9, "weg").Result(), 1, 5},
      {"first of two items with one ident",
       TRecordWriter().Object(0, 61002, 2).Int16(3, 1).Int16(3, 2).Result(), 1, 5},
      {"negative count means no items", TRecordWriter().Object(0, 61002, -5).Result(), 25, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = TG_Varnik::CreateRoot<TVersioned>();
    Load(*object, c.stored);
    EXPECT_EQ(object->GetPVInt16(3), c.ident3);
    EXPECT_EQ(object->GetPVInt32(5), c.ident5);
    // The declarations alone decide which items exist and in which order, whatever the stream
    // held: item 9 is gone and missing items have been added.
    EXPECT_EQ(Idents(*object), (std::vector<int>{3, 5}));
    EXPECT_EQ(object->FindProperty(3)->Kind(), TPropertyKind::Int16);
    EXPECT_EQ(object->FindProperty(5)->Kind(), TPropertyKind::Int32);
  }
}

TEST_F(VarnikTest, BadStreamsRaise) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool readError;  // else EVarnikError 1631
  };
  auto nested = [](int depth) {
    TRecordWriter w;
    // Each object but the innermost announces one child, so nested(3) writes the counts 1, 1, 0.
    // The unregistered class ID shows that the depth is counted even for objects that are never
    // built.
    for (int i = 0; i < depth; ++i) w.Object(0, kUnregisteredID, i + 1 < depth ? 1 : 0);
    return w.Result();
  };
  // Data that ends too early gives a read error, and a wrong structure gives 1631. The count
  // 0x7FFFFFFF must also end as a read error, so the number of items cannot be trusted before the
  // bytes have been read.
  const std::vector<Case> cases = {
      {"record type other than 1", TRecordWriter().Raw(2).Raw(0).Result(), false},
      {"item type 13", TRecordWriter().Object(0, 61002, 1).Raw(13).Raw(3).Raw(0).Result(), false},
      {"item type 0", TRecordWriter().Object(0, 61002, 1).Raw(0).Raw(3).Result(), false},
      {"nested too deep", nested(kMaxLoadedDepth + 1), false},
      {"empty stream", {}, true},
      {"truncated header", {1, 0, 0x4E}, true},
      {"truncated item", TRecordWriter().Object(0, 61002, 1).Raw(4).Raw(3).Raw(1).Result(), true},
      {"count beyond the bytes", TRecordWriter().Object(0, 61002, 0x7FFFFFFF).Int16(3, 1).Result(),
       true},
      {"count one too many", TRecordWriter().Object(0, 61002, 2).Int16(3, 1).Result(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = TG_Varnik::CreateRoot<TVersioned>();
    // Neither the default 25 nor any stored value is 99, so finding it after the error shows that
    // the old item survived.
    object->SetPVInt16(3, 99);
    if (c.readError) {
      EXPECT_THROW(Load(*object, c.bytes), EReadError);
    } else {
      EXPECT_EQ(ErrorID([&] { Load(*object, c.bytes); }), 1631);
    }
    // The failure came before the rebuild: the object is as it was.
    EXPECT_EQ(object->GetPVInt16(3), 99);
    EXPECT_EQ(object->LoadedVarnik(), nullptr);
  }
  // Exactly the permitted depth must still load; together with the case of one level more this
  // pins the limit from both sides.
  auto deepest = TG_Varnik::CreateRoot<TAnyCollection>();
  EXPECT_NO_THROW(Load(*deepest, nested(kMaxLoadedDepth)));
}

TEST_F(VarnikTest, WritingAnUnregisteredClassRaises3208AndStillRunsAfterTGStore) {
  auto object = TG_Varnik::CreateRoot<TUnregistered>();
  // Creating the object has already logged its own calls, which would otherwise stand in front of
  // the two expected here.
  object->Calls.clear();
  TVarnikStream stream;
  EXPECT_EQ(ErrorID([&] { object->SaveVarnikClassToStream(stream); }), 3208);
  // AfterTGStore follows even though writing raised in between, so whatever an object prepares in
  // BeforeTGStore can be undone on failure too.
  EXPECT_EQ(object->Calls, (std::vector<std::string>{"BeforeTGStore", "AfterTGStore"}));
}

TEST_F(VarnikTest, ChangeTrackerCommitsBeforeWriting) {
  auto object = TG_Varnik::CreateRoot<TTracked>();
  Save(*object);
  EXPECT_EQ(object->Commits, 0);
  // Without this flag the first save committed nothing; with it the pending change has to be
  // committed once as part of saving.
  object->IsModified = true;
  Save(*object);
  EXPECT_EQ(object->Commits, 1);
}

// ---- Construction protocol ----

TEST_F(VarnikTest, ConstructionProtocolOrder) {
  const std::vector<std::string> create = {"InitProperties", "InitRuntime", "AfterInitProperties"};
  std::vector<std::string> root = create;
  root.push_back("InitHelp");

  // Create stops after AfterInitProperties, and CreateRoot adds InitHelp as the last step. An
  // override may therefore rely on its items in InitRuntime and on both earlier steps in
  // AfterInitProperties.
  EXPECT_EQ(TG_Varnik::Create<TRecorder>()->Calls, create);
  EXPECT_EQ(TG_Varnik::CreateRoot<TRecorder>()->Calls, root);
  EXPECT_EQ(TRecorder::StaticVarnikClass().CreateRoot()->VarnikClass().Name(), "TRecorder");

  TG_Varnik parent;
  // During InitProperties the parent is still null here and is set afterwards. A class whose
  // declarations look at the parent needs CreateWithParent, checked below.
  auto runtime = TG_Varnik::CreateRuntime<TRecorder>(&parent);
  EXPECT_EQ(runtime->ParentSeenInInitProperties, nullptr);
  EXPECT_EQ(runtime->ParentVarnik, &parent);
  EXPECT_EQ(runtime->Calls, root);

  auto withParent = TG_Varnik::CreateWithParent<TRecorder>(&parent);
  EXPECT_EQ(withParent->ParentSeenInInitProperties, &parent);
  EXPECT_EQ(withParent->Calls, root);
  EXPECT_EQ(parent.Count(), 0);  // not entered in the parent's list

  // Runs none of the steps, so not even the declared item exists. This suits an object whose items
  // are supplied otherwise; SortID is 0, while the other two members start at -1.
  auto empty = TG_Varnik::CreateEmpty<TRecorder>(&parent);
  EXPECT_TRUE(empty->Calls.empty());
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(empty->FHelpClassID, -1);
  EXPECT_EQ(empty->StateIndex, -1);
  EXPECT_EQ(empty->SortID, 0);

  auto runtimeClass = parent.CreateRuntimeClass(TRecorder::StaticVarnikClass());
  EXPECT_EQ(runtimeClass->ParentVarnik, &parent);
  EXPECT_EQ(parent.Count(), 0);
}

TEST_F(VarnikTest, LoadingRebuildsItemsButKeepsRuntimeMembers) {
  auto object = TG_Varnik::CreateRoot<TRecorder>();
  object->SetPVInt32(1, 77);
  const Bytes saved = Save(*object);
  // Changes the value after saving, so that 77 can only come from the loaded bytes.
  object->SetPVInt32(1, 1);
  object->Calls.clear();
  object->RuntimeMember = 42;

  Load(*object, saved);
  EXPECT_EQ(object->GetPVInt32(1), 77);
  EXPECT_EQ(object->Count(), 1);
  EXPECT_EQ(object->RuntimeMember, 42);
  // AfterTGLoad takes the place that InitRuntime has on creation, which is why RuntimeMember stays
  // 42 and does not become 43. The loaded tree is gone afterwards.
  EXPECT_EQ(object->Calls, (std::vector<std::string>{"InitProperties", "AfterTGLoad",
                                                     "AfterInitProperties", "InitHelp"}));
  EXPECT_EQ(object->LoadedVarnik(), nullptr);
}

TEST_F(VarnikTest, ChildrenAreBuiltFromTheirNodes) {
  // Owner: named child 1 (stored under class ID 2000, built as the declared class), members
  // of TMember (kept), TMemberDerived (not exactly TMember: skipped), an unregistered class
  // (skipped), and its text.
  // One stored object per line.
  // clang-format off
  const Bytes stored = TRecordWriter()
                           .Object(0, 61007, 6)
                           .Object(1, kUnregisteredID, 2).Text(1, "Blau").Int32(2, 0xFF0000)
                           .Object(0, 61005, 1).Text(1, "Erster")
                           .Object(0, 61006, 1).Text(1, "Abgeleitet")
                           .Object(0, kUnregisteredID, 0)
                           .Object(5, 61005, 2).Text(1, "Zweiter").Byte(2, 1)
                           .Text(9, "Ende")
                           .Result();
  // clang-format on
  auto owner = TG_Varnik::CreateRoot<TOwner>();
  Load(*owner, stored);
  // Six stored items leave four: the named child, two members and the text. An ASSERT is used
  // because the code below indexes into the list and would raise if items were missing.
  ASSERT_EQ(owner->Count(), 4);
  auto* color = dynamic_cast<TStandInNamedColor*>(owner->At(0));
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->Ident(), 1);
  EXPECT_EQ(color->SortID, 7);
  EXPECT_EQ(color->ParentVarnik, owner.get());
  EXPECT_EQ(color->EntryName(), "Blau");
  EXPECT_EQ(color->Color(), 0xFF0000);

  const std::vector<std::pair<std::string, bool>> members = {{"Erster", false}, {"Zweiter", true}};
  for (int i = 0; i < 2; ++i) {
    auto* member = owner->At(i + 1)->AsVarnik();
    ASSERT_TRUE(member->IsExactly(TMember::StaticVarnikClass()));
    EXPECT_EQ(member->Ident(), 0);
    // Numbers count the members that were kept, not the stored ones: "Zweiter" is the fifth stored
    // item and still gets 2. Its stored ident 5 is replaced by 0.
    EXPECT_EQ(member->SortID, i + 1);
    EXPECT_EQ(member->ParentVarnik, owner.get());
    EXPECT_EQ(member->GetPVString(1), members[static_cast<size_t>(i)].first);
    EXPECT_EQ(member->GetPVBoolean(2), members[static_cast<size_t>(i)].second);
  }
  EXPECT_EQ(owner->GetPVString(9), "Ende");
  EXPECT_EQ(owner->GetObject(1), color);

  // A new owner gets its named child with defaults and an empty collection.
  auto fresh = TG_Varnik::CreateRoot<TOwner>();
  EXPECT_EQ(Idents(*fresh), (std::vector<int>{1, 9}));
  EXPECT_EQ(fresh->At(0)->AsVarnik()->ParentVarnik, fresh.get());
  EXPECT_EQ(fresh->At(0)->AsVarnik()->SortID, 7);
}

TEST_F(VarnikTest, CollectionOfAnyRegisteredClass) {
  const Bytes stored = TRecordWriter()
                           .Object(0, 61008, 3)
                           .Object(0, 1, 0)
                           .Object(0, kUnregisteredID, 0)
                           .Object(3, kNamedColorID, 0)
                           .Result();
  auto collection = TG_Varnik::CreateRoot<TAnyCollection>();
  Load(*collection, stored);
  // The middle object has an unregistered class and is left out without an error. The members that
  // remain are numbered 1 and 2 without a gap.
  ASSERT_EQ(collection->Count(), 2);
  auto* plain = collection->At(0)->AsVarnik();
  EXPECT_TRUE(plain->IsExactly(TG_Varnik::StaticVarnikClass()));
  EXPECT_EQ(plain->Ident(), 0);
  EXPECT_EQ(plain->SortID, 1);
  EXPECT_EQ(plain->Count(), 0);
  auto* color = collection->At(1)->AsVarnik();
  EXPECT_TRUE(color->IsExactly(TStandInNamedColor::StaticVarnikClass()));
  EXPECT_EQ(color->Ident(), 0);  // stored under 3, a member has ident 0
  EXPECT_EQ(color->SortID, 2);
}

TEST_F(VarnikTest, VariantChildOptionalChildAndPropertyCollection) {
  auto fresh = TG_Varnik::CreateRoot<TVariantHolder>();
  // Without stored data there is no class to choose, so the variant child is a plain TG_Varnik. It
  // and the Int32 under the same ident make up the two items.
  ASSERT_NE(fresh->Variant, nullptr);
  EXPECT_TRUE(fresh->Variant->IsExactly(TG_Varnik::StaticVarnikClass()));
  EXPECT_EQ(fresh->Variant->Ident(), 4);
  EXPECT_FALSE(fresh->HadOptional);
  EXPECT_EQ(fresh->Count(), 2);

  struct Case {
    const char* name;
    Bytes stored;
    const TVarnikClass* variantClass;
    bool optional;
    int reals;
  };
  const std::vector<Case> cases = {
      {"stored class behind a property of the same ident",
       TRecordWriter()
           .Object(0, 61009, 4)
           .Int32(4, 1)
           .Object(4, kNamedColorID, 1)
           .Text(1, "Grün")
           .Real(0, 1.5)
           .Object(6, 61005, 0)
           .Result(),
       &TStandInNamedColor::StaticVarnikClass(), true, 1},
      {"unregistered stored class",
       TRecordWriter()
           .Object(0, 61009, 3)
           .Object(4, kUnregisteredID, 0)
           .Real(0, 1)
           .Real(7, 2)
           .Result(),
       &TG_Varnik::StaticVarnikClass(), false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = TG_Varnik::CreateRoot<TVariantHolder>();
    Load(*holder, c.stored);
    // The pointer is taken from the child made by this load; the one from creation no longer
    // belongs to the list, since loading rebuilds the items.
    ASSERT_NE(holder->Variant, nullptr);
    EXPECT_TRUE(holder->Variant->IsExactly(*c.variantClass));
    EXPECT_EQ(holder->Variant->Ident(), 4);
    EXPECT_EQ(holder->Variant->ParentVarnik, holder.get());
    EXPECT_EQ(holder->HadOptional, c.optional);
    // The property collection takes Real items under any ident: the second case has them under 0
    // and 7 and must yield 2.
    int reals = 0;
    for (int i = 0; i < holder->Count(); ++i) {
      const TG_Property* p = holder->At(i)->AsProperty();
      if (p != nullptr && p->Kind() == TPropertyKind::Real) ++reals;
    }
    EXPECT_EQ(reals, c.reals);
  }
  auto holder = TG_Varnik::CreateRoot<TVariantHolder>();
  // The first case has to remain the one with the stored color class, because the cast in the next
  // statement is not checked.
  Load(*holder, cases[0].stored);
  EXPECT_EQ(static_cast<TStandInNamedColor*>(holder->Variant)->EntryName(), "Grün");
}

// ---- Item list ----

std::unique_ptr<TG_Object> Item(std::uint8_t ident) {
  auto item = std::make_unique<TG_PropertyInt32>();
  item->SetIdent(ident);
  return item;
}

// The index must answer exactly what a scan from the front answers, after every change.
void ExpectLookupMatchesScan(const TG_Varnik& object) {
  // Goes one beyond each end of the byte range. If an ident were cut to a byte, -1 would find item
  // 255, 256 would find item 0 and the 300 below would find item 44.
  for (int ident = -1; ident <= 256; ++ident) {
    TG_Object* expected = nullptr;
    for (int i = 0; i < object.Count(); ++i) {
      if (object.At(i)->Ident() == ident) {
        expected = object.At(i);
        break;
      }
    }
    ASSERT_EQ(object.GetObject(ident), expected) << "ident " << ident;
  }
  EXPECT_EQ(object.GetObject(300), nullptr);
}

TEST_F(VarnikTest, IdentLookupStaysRightAfterEveryChange) {
  // Items held in the list itself, idents inside the list, in its block, scanned and indexed, a
  // list past 255 items, and lists whose first items carry idents 1, 2, 3 ... as declared
  // records do (found by their position while that order lasts).
  struct Case {
    int size;
    bool declared;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{2, false}, Case{3, false}, Case{8, false}, Case{9, false},
                       Case{9, true}, Case{20, true}, Case{40, false}, Case{60, true}, Case{100, false},
                       Case{300, false}}) {
    SCOPED_TRACE(testing::Message() << c.size << (c.declared ? " declared" : ""));
    const int size = c.size;
    TG_Varnik object;
    // A declared list gets 1, 2, 3 and so on. The other pattern gives 0, 1, 2, 3, 4, 0, 6, 0, 1
    // and so on, with gaps and repeats, so the first match often stands elsewhere than its ident
    // suggests.
    for (int i = 0; i < size; ++i)
      object.Insert(Item(static_cast<std::uint8_t>(c.declared ? i + 1 : i % 5 == 0 ? 0 : i % 7)));
    // The steps build on each other: each works on the list the one before left behind, so a step
    // moved or added changes what the later ones test. The next ident is Count + 1 cut to a byte,
    // which extends a declared list of 9 by ident 10, while in a list of 300 the 301 wraps to 45.
    std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"look-up", [] {}},
        {"set the first ident anew", [&] { object.At(0)->SetIdent(2); }},
        {"give it back", [&] { object.At(0)->SetIdent(1); }},
        {"append the next ident", [&] { object.Insert(Item(static_cast<std::uint8_t>(object.Count() + 1))); }},
        {"append", [&] { object.Insert(Item(200)); }},
        {"append repeated ident", [&] { object.Insert(Item(3)); }},
        {"insert at front", [&] { object.AtInsert(0, Item(3)); }},
        {"insert in middle", [&] { object.AtInsert(object.Count() / 2, Item(201)); }},
        {"delete first", [&] { object.AtDelete(0); }},
        {"free by ident", [&] { object.FreeObject(3); }},
        {"delete child object", [&] { object.DeleteChildObject(0); }},
        {"move last to front", [&] { object.MoveItem(object.Count() - 1, 0); }},
        {"move front to last", [&] { object.MoveItem(0, object.Count() - 1); }},
        {"exchange", [&] { object.Exchange(0, object.Count() - 1); }},
        {"set ident in place", [&] { object.At(object.Count() - 1)->SetIdent(1); }},
        {"set ident in the middle", [&] { object.At(object.Count() / 2)->SetIdent(202); }},
        {"grow by many", [&] {
           for (int i = 0; i < 30; ++i) object.Insert(Item(static_cast<std::uint8_t>(100 + i)));
         }},
        {"set object", [&] { object.SetObject(1, Item(0)); }},
        {"set object on missing ident", [&] { object.SetObject(250, Item(0)); }},
        {"exchange list",
         [&] {
           // Moves the last two items in front of index 1 in one call, so several positions change
           // at once.
           std::int32_t moved = 0;
           object.ExchangeList(1, {object.Count() - 1, object.Count() - 2}, moved);
         }},
        {"delete all and refill",
         [&] {
           // DeleteAll hands the ownership over, and the refill runs backwards. The list then has
           // the same length with other first matches, so anything remembered about the former
           // order would give wrong answers.
           auto items = object.DeleteAll();
           for (auto it = items.rbegin(); it != items.rend(); ++it) object.Insert(std::move(*it));
         }},
        {"free all", [&] { object.FreeAll(); }},
    };
    for (auto& [name, step] : steps) {
      SCOPED_TRACE(name);
      step();
      ExpectLookupMatchesScan(object);
    }
  }
}

// Members with idents of their own (some shared, some 0) and texts that sort them anew.
void AddMembers(TG_Varnik& list, int count, int identBase) {
  for (int i = 0; i < count; ++i) {
    TG_Varnik* member = list.AddClassToCollection(TMember::StaticVarnikClass());
    // Every fourth member gets ident 0 and the others repeat with a period of six: for identBase 1
    // the members 1, 2, 3 get 2, 3, 4, and member 7 shares ident 2 with member 1.
    member->SetIdent(static_cast<std::uint8_t>(i % 4 == 0 ? 0 : identBase + i % 6));
    // The texts fall from "z" downwards, so sorting up has to turn the list round. From the 27th
    // member on they repeat, which brings equal sort values into the list of 70.
    member->SetPVString(1, std::string(1, static_cast<char>('z' - i % 26)));
  }
}

TEST_F(VarnikTest, IdentLookupStaysRightThroughCollectionsSortsAndLoads) {
  for (const int size : {5, 12, 70}) {
    SCOPED_TRACE(size);
    auto list = TG_Varnik::CreateRoot<TAnyCollection>();
    AddMembers(*list, size, 1);
    auto other = TG_Varnik::CreateRoot<TAnyCollection>();
    AddMembers(*other, 3, 40);
    std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"sort up by value", [&] { list->SortUpByValue(1, false); }},
        {"sort down by value", [&] { list->SortDownByValue(1, false); }},
        {"sort up", [&] { list->SortUp(false); }},
        {"insert into the collection", [&] { list->InsertClassToCollection(1, TMember::StaticVarnikClass()); }},
        {"move a member in from another list", [&] { list->MoveCollectionItemFrom(other.get(), 0); }},
        {"remove a member", [&] { list->CollectionItemClass(2)->RemoveFromCollection(); }},
        {"copy", [&] {
           // The copy is sorted the other way and assigned back, so the list receives new items in
           // a new order while its length stays the same.
           auto copy = list->CreateCopy();
           copy->SortDownByValue(1, false);
           list->AssignClass(copy.get());
         }},
        {"take over another list", [&] {
           // The source dies at the end of this lambda. The members must belong to the list by
           // then, or the look-up below would meet freed objects.
           auto source = TG_Varnik::CreateRoot<TAnyCollection>();
           AddMembers(*source, size, 20);
           list->MoveCollectionItems(source.get());
         }},
        {"save and load", [&] {
           // Loads into the same object that was saved, so the look-up must not answer with items
           // from before the load.
           const Bytes stored = Save(*list);
           Load(*list, stored);
         }},
        {"reset", [&] { list->ResetProperties(); }},
    };
    for (auto& [name, step] : steps) {
      SCOPED_TRACE(name);
      step();
      ExpectLookupMatchesScan(*list);
    }
  }
}

// An item that stands in two lists tells only one of them of a new ident; both still find it.
TEST_F(VarnikTest, IdentLookupInListsThatShareItems) {
  for (const int size : {4, 30, 90}) {
    SCOPED_TRACE(size);
    TG_Varnik list;
    for (int i = 0; i < size; ++i) list.Insert(Item(static_cast<std::uint8_t>(i % 5)));
    TG_Varnik parking;
    // Enters the items of list in parking without taking them out of list, so two lists hold the
    // same pointers. Until they are taken out of one of them, both would free them.
    parking.InsertCollectionClassItems(&list);
    list.At(1)->SetIdent(99);
    ExpectLookupMatchesScan(list);
    ExpectLookupMatchesScan(parking);

    // DeleteAll wraps the pointers in owners that would free the items. Releasing them leaves list
    // as the only owner; without it each item would be freed twice.
    for (std::unique_ptr<TG_Object>& item : parking.DeleteAll()) static_cast<void>(item.release());
    list.At(2)->SetIdent(98);  // no list is told any more
    ExpectLookupMatchesScan(list);

    TG_Varnik collector;
    collector.AddToCollector(list.At(0));
    list.At(0)->SetIdent(97);
    ExpectLookupMatchesScan(list);
    ExpectLookupMatchesScan(collector);
    // The collector holds an item that list owns as well, so its pointer is released here for the
    // same reason as above.
    for (std::unique_ptr<TG_Object>& item : collector.DeleteAll()) static_cast<void>(item.release());
    list.Insert(Item(96));
    ExpectLookupMatchesScan(list);
  }
}

// Idents whose first item lies beyond position 254 need the wide index, also when the byte
// index was made (and partly or fully scanned) while the list was short.
TEST_F(VarnikTest, IdentIndexOutgrowsItsBytes) {
  // At this time the idents are 0 to 19. Looking for 1 can stop at index 1, whereas 250 does not
  // exist and forces a scan to the end.
  const std::vector<std::pair<const char*, std::function<void(const TG_Varnik&)>>> scans = {
      {"partly scanned", [](const TG_Varnik& object) { (void)object.GetObject(1); }},
      {"fully scanned", [](const TG_Varnik& object) { (void)object.GetObject(250); }},
  };
  for (const auto& [name, scan] : scans) {
    SCOPED_TRACE(name);
    TG_Varnik object;
    for (int i = 0; i < 20; ++i) object.Insert(Item(static_cast<std::uint8_t>(i)));
    scan(object);
    // Up to index 255 each item has its index as ident, so ident 255 first occurs at position 255.
    // From index 256 on the idents repeat and must not displace the first match.
    for (int i = 20; i < 600; ++i) object.Insert(Item(static_cast<std::uint8_t>(i % 256)));
    EXPECT_EQ(object.GetObject(255), object.At(255));
    ExpectLookupMatchesScan(object);
  }
}

// An object whose memory has a size that no item list's buffer has (those move as lists grow).
class TOrderNode : public TG_Varnik {
  std::uint64_t FPadding = 0;
};
// A power of two has a single bit set, so n & (n - 1) is 0 for it: 64 & 63 is 0, but 72 & 71 is
// 64. The assertion stops the build if a change to the base class makes the size a power of two
// again.
static_assert((sizeof(TOrderNode) & (sizeof(TOrderNode) - 1)) != 0);

// Children with two grandchildren each, which hold two items each; everything in the order made.
std::vector<const TG_Object*> FillWithTree(TG_Varnik& object, int children) {
  // Records each object right after it is made, parents before their items. One child adds 7
  // entries: itself and two grandchildren with two items each, so 10000 children give 70000.
  std::vector<const TG_Object*> made;
  for (int i = 0; i < children; ++i) {
    auto* child = object.InsertItem(std::make_unique<TOrderNode>());
    made.push_back(child);
    for (int j = 0; j < 2; ++j) {
      auto* grandchild = child->InsertItem(std::make_unique<TOrderNode>());
      made.push_back(grandchild);
      made.push_back(grandchild->Insert(Item(1)));
      made.push_back(grandchild->Insert(std::make_unique<TG_PropertyString>()));
    }
  }
  return made;
}

// A freed tree's item memory goes out again in the order it was first handed out (each object
// before what it owns), so that a load after a free of the same kind lays its items out one after
// the other as the first did; also when the free gives back more than a thread keeps for itself.
TEST_F(VarnikTest, FreedItemsAreReusedInTheOrderTheyWereMade) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "items come from malloc under AddressSanitizer";
#endif
  for (const int children : {200, 10000}) {
    SCOPED_TRACE(children);
    TG_Varnik object;
    // After FreeAll these pointers are compared only as addresses and never dereferenced. Equal
    // vectors mean that each object got the place its counterpart had, in the same order.
    const std::vector<const TG_Object*> first = FillWithTree(object, children);
    object.FreeAll();
    EXPECT_EQ(FillWithTree(object, children), first);
  }
}

// A thread that frees a large tree another thread made keeps none of it: the next thread to
// allocate is handed that memory, in the order it was made.
TEST_F(VarnikTest, ALargeFreeOnAnotherThreadGoesToTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "items come from malloc under AddressSanitizer";
#endif
  constexpr int kItems = 20000;  // more than a thread keeps for itself
  const auto fill = [](TG_Varnik& object) {
    std::vector<const TG_Object*> made;
    for (int i = 0; i < kItems; ++i) made.push_back(object.Insert(Item(1)));
    return made;
  };
  TG_Varnik object;
  std::vector<const TG_Object*> first;
  // Each thread is joined before the next starts, so the object needs no lock. Three separate
  // threads are used so that memory kept by the filling or the freeing thread alone could not
  // satisfy the last one.
  std::thread([&] { first = fill(object); }).join();
  std::thread([&] { object.FreeAll(); }).join();
  std::vector<const TG_Object*> again;
  std::thread([&] { again = fill(object); }).join();
  EXPECT_EQ(again, first);
}

// Deeper than the free keeps places for: each refill gets the same memory back, every object
// its own.
TEST_F(VarnikTest, FreedDeepChainIsReusedWhole) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "items come from malloc under AddressSanitizer";
#endif
  const auto fill = [](TG_Varnik& root) {
    std::vector<const TG_Object*> made;
    TG_Varnik* node = &root;
    // Each level adds one item and one node, so the chain reaches a depth of 150 with 300 objects.
    for (int depth = 0; depth < 150; ++depth) {
      made.push_back(node->Insert(Item(1)));
      node = node->InsertItem(std::make_unique<TOrderNode>());
      made.push_back(node);
    }
    // Sorted because this test makes no statement about the order of reuse, only about the set of
    // addresses. Sorting also puts equal addresses next to each other for the check below.
    std::sort(made.begin(), made.end());
    return made;
  };
  TG_Varnik root;
  const std::vector<const TG_Object*> first = fill(root);
  // No address may occur twice, which would mean that two living objects share memory.
  EXPECT_EQ(std::adjacent_find(first.begin(), first.end()), first.end());
  for (int round = 0; round < 3; ++round) {
    root.FreeAll();
    EXPECT_EQ(fill(root), first) << "round " << round;
  }
}

TEST_F(VarnikTest, ItemListOperations) {
  TG_Varnik object;
  TG_Object* a = object.Insert(Item(1));
  TG_Object* b = object.Insert(Item(2));
  // An index equal to Count is allowed for inserting but not for reading: with three items At(3)
  // raises, and so does inserting at 5.
  EXPECT_EQ(object.AtInsert(2, Item(3))->Ident(), 3);  // Count appends
  EXPECT_THROW(object.At(3), std::out_of_range);
  EXPECT_THROW(object.At(-1), std::out_of_range);
  EXPECT_THROW(object.AtInsert(5, Item(4)), std::out_of_range);
  EXPECT_THROW(object.MoveItem(0, 3), std::out_of_range);
  EXPECT_EQ(object.IndexOf(b), 1);

  // The list gives the ownership back, so the pointer a stays valid through taken. The calls below
  // with the absent item must not free it, as it is inserted again afterwards.
  std::unique_ptr<TG_Object> taken = object.Delete(a);
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(object.IndexOf(a), -1);
  EXPECT_EQ(object.Delete(a), nullptr);  // absent: nothing
  object.FreeI(a);                       // absent: nothing
  EXPECT_EQ(Idents(object), (std::vector<int>{2, 3}));

  object.Insert(std::move(taken));
  // The item came back at the end, so the idents were 2, 3, 1; moving index 2 to the front shifts
  // the other two by one.
  object.MoveItem(2, 0);
  EXPECT_EQ(Idents(object), (std::vector<int>{1, 2, 3}));
  object.Exchange(0, 2);
  EXPECT_EQ(Idents(object), (std::vector<int>{3, 2, 1}));
  object.AtFree(1);
  EXPECT_EQ(Idents(object), (std::vector<int>{3, 1}));
  EXPECT_EQ(object.DeleteAll().size(), 2u);
  EXPECT_EQ(object.Count(), 0);
}

TEST_F(VarnikTest, ExchangeList) {
  struct Case {
    int count;
    std::int32_t dest;
    std::vector<std::int32_t> moveList;
    bool result;
    std::vector<int> order;  // idents 1..count stand for A, B, C...
    std::int32_t moved;
  };
  // The items are taken out first, then put in front of the target in the order of the move list.
  // For {5, 4, {0, 2}} the idents 2, 4, 5 remain, 1 and 3 go in front of 5, and the first of them
  // lands at index 2. A target past the end appends.
  const std::vector<Case> cases = {
      {4, 1, {3}, true, {1, 4, 2, 3}, 1},         {3, 9, {0}, true, {2, 3, 1}, 2},
      {3, 2, {2}, false, {1, 2, 3}, -7},          {3, 2, {}, false, {1, 2, 3}, -7},
      {3, -1, {0}, false, {1, 2, 3}, -7},         {0, 0, {0}, false, {}, -7},
      {5, 4, {0, 2}, true, {2, 4, 1, 3, 5}, 2},   {5, 0, {4, 3}, true, {5, 4, 1, 2, 3}, 0},
      {5, 9, {4, 0}, false, {1, 2, 3, 4, 5}, -7},  // holds the target (the last item)
      {4, 1, {3, 3}, false, {1, 2, 3, 4}, -7},     // repeated index
      {4, 1, {7}, false, {1, 2, 3, 4}, -7},        // index out of range
  };
  for (const Case& c : cases) {
    TG_Varnik object;
    for (int i = 1; i <= c.count; ++i) object.Insert(Item(static_cast<std::uint8_t>(i)));
    // Stays -7 in the refused cases, so a caller may use the output only after a result of true.
    std::int32_t moved = -7;
    EXPECT_EQ(object.ExchangeList(c.dest, c.moveList, moved), c.result) << c.dest;
    EXPECT_EQ(Idents(object), c.order) << c.dest;
    EXPECT_EQ(moved, c.moved) << c.dest;
  }
}

TEST_F(VarnikTest, SetSortIDsByOrderCountsPropertyItems) {
  TG_Varnik object;
  object.Insert(Item(1));
  auto* first = object.InsertItem(std::make_unique<TG_Varnik>());
  auto* second = object.InsertItem(std::make_unique<TG_Varnik>());
  // The number is the position in the whole list plus one. The property item at index 0 uses up
  // the 1, so the children get 2 and 3.
  object.SetSortIDsByOrder();
  EXPECT_EQ(first->SortID, 2);
  EXPECT_EQ(second->SortID, 3);
}

TEST_F(VarnikTest, FreeMySelf) {
  auto root = TG_Varnik::CreateRoot<TOwner>();
  root->FreeMySelf();  // no parent: nothing
  EXPECT_EQ(root->Count(), 2);
  // The child removes itself from the list of its parent and is freed by that, so no pointer to it
  // may be used afterwards.
  root->At(0)->AsVarnik()->FreeMySelf();
  EXPECT_EQ(Idents(*root), (std::vector<int>{9}));
}

TEST_F(VarnikTest, SetObjectResetAndReinsert) {
  TG_Varnik object;
  for (const std::uint8_t ident : {1, 2, 3}) object.Insert(Item(ident));
  auto child = std::make_unique<TRecorder>();
  // Kept because the unique pointer is empty after the move; the object stays alive in the list.
  TRecorder* raw = child.get();
  object.SetObject(2, std::move(child));
  // The old item under ident 2 is freed and the new one appended, so the place in the list
  // changes. The child takes over the ident given in the call.
  EXPECT_EQ(Idents(object), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(raw->ParentVarnik, &object);
  // The child was made by make_unique, which runs no construction steps, so InitHelp is the only
  // entry and comes from SetObject.
  EXPECT_EQ(raw->Calls, (std::vector<std::string>{"InitHelp"}));
  EXPECT_EQ(object.GetObject(2), raw);

  // Replaces even an item of another sort: ident 1 was an Int32 item before. The new child is
  // fully declared, as its two items show, and also goes to the end.
  TG_Varnik* reset = object.ResetVarnikClass(TStandInNamedColor::StaticVarnikClass(), 1);
  EXPECT_EQ(Idents(object), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(object.GetObject(1), reset);
  EXPECT_EQ(reset->ParentVarnik, &object);
  EXPECT_EQ(reset->Count(), 2);

  // Detaching passes the ownership to the caller but keeps the ident 3, so the item comes back
  // under the same ident, now in last place.
  std::unique_ptr<TG_Object> detached = object.DeleteChildObject(3);
  ASSERT_NE(detached, nullptr);
  object.ReInsertObject(std::move(detached));
  EXPECT_EQ(Idents(object), (std::vector<int>{2, 1, 3}));
}

TEST_F(VarnikTest, ResetPropertiesBringsBackDefaults) {
  auto object = TG_Varnik::CreateRoot<TVersioned>();
  object->SetPVInt16(3, 1);
  object->Insert(Item(77));
  object->ResetProperties();
  EXPECT_EQ(Idents(*object), (std::vector<int>{3, 5}));
  EXPECT_EQ(object->GetPVInt16(3), 25);
}

// ---- Copying ----

TEST_F(VarnikTest, AssignClassMakesADeepCopy) {
  // One stored object per line.
  // clang-format off
  const Bytes stored = TRecordWriter()
                           .Object(0, 61007, 4)
                           .Object(1, kNamedColorID, 2).Text(1, "Blau").Int32(2, 3)
                           .Object(0, 61005, 1).Text(1, "Eins")
                           .Object(0, 61005, 1).Text(1, "Zwei")
                           .Text(9, "Ende")
                           .Result();
  // clang-format on
  auto source = TG_Varnik::CreateRoot<TOwner>();
  Load(*source, stored);
  // Loading gave this member the SortID 2, so 17 in the copy can only have been carried over by
  // AssignClass.
  source->At(2)->AsVarnik()->SortID = 17;

  auto copy = TG_Varnik::CreateRoot<TOwner>();
  copy->FreeAll();
  // An item the source does not have; it has to disappear, since the copy takes over the items of
  // the source and does not merge them.
  copy->Insert(Item(99));
  copy->AssignClass(source.get());
  EXPECT_EQ(Save(*copy), Save(*source));
  ASSERT_EQ(copy->Count(), 4);
  for (int i = 0; i < 3; ++i) {
    TG_Varnik* child = copy->At(i)->AsVarnik();
    EXPECT_EQ(child->ParentVarnik, copy.get());
    EXPECT_NE(child, source->At(i));
    EXPECT_TRUE(child->IsExactly(source->At(i)->AsVarnik()->VarnikClass()));
  }
  EXPECT_EQ(copy->At(2)->AsVarnik()->SortID, 17);
  copy->AssignClass(copy.get());  // itself: nothing
  copy->AssignClass(nullptr);
  EXPECT_EQ(copy->Count(), 4);

  // No declaration runs: the copy has exactly the source's items.
  TG_Varnik bare;
  bare.Insert(Item(5));
  auto named = TG_Varnik::CreateRoot<TStandInNamedColor>();
  // The target had its two declared items before. It is left with the single item 5, so code that
  // uses the copy cannot count on the declared idents being there.
  named->AssignClass(&bare);
  EXPECT_EQ(Idents(*named), (std::vector<int>{5}));
}

TEST_F(VarnikTest, AssignClassCopiesRuntimeAndFileName) {
  auto source = TG_Varnik::CreateRoot<TRecorder>();
  source->RuntimeMember = 5;
  source->FileName = "/daten/quelle.vcl";
  source->SetPVInt32(1, 3);
  auto copy = TG_Varnik::CreateRoot<TRecorder>();
  copy->Calls.clear();
  copy->AssignClass(source.get());
  EXPECT_EQ(copy->RuntimeMember, 5);
  EXPECT_EQ(copy->FileName, "/daten/quelle.vcl");
  EXPECT_EQ(copy->GetPVInt32(1), 3);
  // InitProperties and InitRuntime are missing from the list: the items and the runtime members
  // come from the source. They are in place before AfterInitProperties runs.
  EXPECT_EQ(copy->Calls,
            (std::vector<std::string>{"AssignRuntime", "AfterInitProperties", "InitHelp"}));

  std::unique_ptr<TRecorder> runtime;
  TG_Varnik holder;
  // An empty pointer gets a new object with holder as parent. The later calls show the other two
  // cases: an existing object is kept and filled again, and a null source frees it.
  holder.CheckAssignRuntimeClass<TRecorder>(source.get(), runtime);
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(runtime->ParentVarnik, &holder);
  EXPECT_EQ(runtime->GetPVInt32(1), 3);
  TRecorder* kept = runtime.get();
  source->SetPVInt32(1, 4);
  holder.CheckAssignRuntimeClass<TRecorder>(source.get(), runtime);
  EXPECT_EQ(runtime.get(), kept);
  EXPECT_EQ(runtime->GetPVInt32(1), 4);
  holder.CheckAssignRuntimeClass<TRecorder>(nullptr, runtime);
  EXPECT_EQ(runtime, nullptr);
}

TEST_F(VarnikTest, AssignPropertiesKeepsTheStructure) {
  auto source = TG_Varnik::CreateRoot<TOwner>();
  auto target = TG_Varnik::CreateRoot<TOwner>();
  static_cast<TStandInNamedColor*>(source->At(0))->SetColor(12);
  source->SetPVString(9, "neu");
  target->Insert(Item(50));  // beyond the shorter list: untouched
  // Walks both lists in parallel up to the end of the shorter one and copies values only. The
  // source has two items and the target three, so the last one stays.
  target->AssignProperties(source.get());
  EXPECT_EQ(static_cast<TStandInNamedColor*>(target->At(0))->Color(), 12);
  EXPECT_EQ(target->GetPVString(9), "neu");
  EXPECT_EQ(target->Count(), 3);

  // Items of another kind at the same position are passed over.
  TG_Varnik a;
  a.Insert(Item(1));
  TG_Varnik b;
  auto text = std::make_unique<TG_PropertyString>();
  text->Value = "bleibt";
  b.Insert(std::move(text));
  b.AssignProperties(&a);
  EXPECT_EQ(static_cast<TG_PropertyString*>(b.At(0))->Value, "bleibt");
}

// ---- Accessors ----

TEST_F(VarnikTest, MissingIdentsReadAsZeroAndIgnoreWrites) {
  auto object = TG_Varnik::CreateRoot<TOwner>();  // ident 1 is a child object
  // Covers an ident without an item, one held by a child object and two outside the byte range.
  for (const int ident : {50, 1, 300, -1}) {
    SCOPED_TRACE(ident);
    // The missing item reads as the integer 0 converted to text, hence "0" and not an empty
    // string.
    EXPECT_EQ(object->GetPVString(ident), "0");
    EXPECT_FALSE(object->GetPVBoolean(ident));
    EXPECT_EQ(object->GetPVInt32(ident), 0);
    EXPECT_EQ(object->GetPVReal(ident), 0.0);
    // The two variant getters differ here: this one answers Null and the Enum form the Int32 0.
    // Only the first lets a caller recognise that the item is missing.
    EXPECT_TRUE(object->GetPropertyValueVariant(ident).IsNull());
    EXPECT_EQ(object->GetPropertyValueEnum(ident), TVarValue(std::int32_t{0}));
    object->SetPVInt32(ident, 5);
    EXPECT_EQ(object->GetStreamProperty(ident), nullptr);
  }
  EXPECT_EQ(Idents(*object), (std::vector<int>{1, 9}));
}

TEST_F(VarnikTest, TypedAccessorsConvert) {
  TG_Varnik object;
  object.Insert(Item(1));
  object.InsertItem(std::make_unique<TG_PropertyByte>())->SetIdent(2);
  object.InsertItem(std::make_unique<TG_PropertyReal>())->SetIdent(3);

  object.SetPVBoolean(2, true);
  EXPECT_EQ(static_cast<TG_PropertyByte*>(object.GetObject(2))->Value, 1);
  EXPECT_EQ(object.GetPVByte(2), 1);
  EXPECT_TRUE(object.GetPVBoolean(2));

  object.SetPVInt32(1, 300);
  // Narrow reads keep the low bits instead of raising: 300 - 256 = 44, and below 70000 - 65536 =
  // 4464. The Int32 -1 read as Word32 becomes 4294967295.
  EXPECT_EQ(object.GetPVByte(1), 44);
  EXPECT_EQ(object.GetPVInt16(1), 300);
  object.SetPVInt32(1, 70000);
  EXPECT_EQ(object.GetPVWord16(1), 4464);
  object.SetPVInt32(1, -1);
  EXPECT_EQ(object.GetPVWord32(1), 4294967295u);
  EXPECT_EQ(object.GetPVInt64(1), -1);

  object.SetPVString(1, "42");
  EXPECT_EQ(object.GetPVInt32(1), 42);
  EXPECT_THROW(object.SetPVString(1, "abc"), EVariantTypeCastError);
  // The text could not be converted and the error came before anything was stored, so the former
  // value is still there.
  EXPECT_EQ(object.GetPVInt32(1), 42);

  object.SetPVReal(3, 1.5);
  EXPECT_EQ(object.GetPVString(3), TVarValue(1.5).AsString());
  object.SetPVBoolean(3, true);  // a Boolean travels as the byte 1
  EXPECT_EQ(object.GetPVReal(3), 1.0);
  object.SetPropertyValueEnum(2, TVarValue(std::uint8_t{7}));
  EXPECT_EQ(object.GetPropertyValueEnum(2), TVarValue(std::uint8_t{7}));
}

// ---- Typed reads against the variant ----

template <class P, class V>
std::function<std::unique_ptr<TG_Property>()> Stored(V value) {
  // Gives a function that makes the item instead of the item itself, because the table below is
  // filled from an initializer list, which copies its elements, and a unique pointer cannot be
  // copied. The value is captured by copy and outlives this call.
  return [value] {
    auto item = std::make_unique<P>();
    item->Value = value;
    return std::unique_ptr<TG_Property>(std::move(item));
  };
}

template <class T>
std::string Shown(T value) {
  // The prefix keeps results of different types apart, so the text "1" does not pass for the
  // integer 1. NaN gets a word of its own because as a number it would not even equal itself.
  if constexpr (std::is_same_v<T, std::string>) {
    return "text '" + value + "'";
  } else if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return "NaN";
    char digits[32];
    // Without a precision to_chars writes the shortest form that reads back to the same value, so
    // two different doubles never show the same text. At most 24 characters are needed, and 32 are
    // there.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return "real " + std::string(digits, written.ptr);
  } else {
    return "integer " + std::to_string(value);
  }
}

// The result of a read, or the kind of error it raised.
template <class F>
std::string Outcome(F&& read) {
  // Turns an error into text so that a failed read can be compared like a value: both ways must
  // fail in the same manner. Any other exception passes through and fails the test.
  try {
    return Shown(read());
  } catch (const EVariantOverflowError&) {
    return "overflow";
  } catch (const EVariantTypeCastError&) {
    return "cast error";
  }
}

TEST_F(VarnikTest, TypedReadsGiveWhatTheVariantGives) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The numbers stand on both sides of a limit: 2^31 - 1 and 2^31 for Int32, 2^40 and 2^63 for
  // Int64. A read that takes a short cut past the variant is most likely to differ there.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<TG_Property>()>>> items = {
      {"byte 0", Stored<TG_PropertyByte>(std::uint8_t{0})},
      {"byte 255", Stored<TG_PropertyByte>(std::uint8_t{255})},
      {"int16 -1", Stored<TG_PropertyInt16>(std::int16_t{-1})},
      {"int16 -32768", Stored<TG_PropertyInt16>(std::int16_t{-32768})},
      {"int32 300", Stored<TG_PropertyInt32>(300)},
      {"int32 min", Stored<TG_PropertyInt32>(std::numeric_limits<std::int32_t>::min())},
      {"int32 max", Stored<TG_PropertyInt32>(std::numeric_limits<std::int32_t>::max())},
      {"word16 65535", Stored<TG_PropertyWord16>(std::uint16_t{65535})},
      {"word32 2^31 - 1", Stored<TG_PropertyWord32>(std::uint32_t{2147483647})},
      {"word32 2^31", Stored<TG_PropertyWord32>(std::uint32_t{2147483648u})},
      {"word32 max", Stored<TG_PropertyWord32>(std::numeric_limits<std::uint32_t>::max())},
      {"uint64 2^40", Stored<TG_PropertyUInt64>(std::uint64_t{1} << 40)},
      {"uint64 2^63", Stored<TG_PropertyUInt64>(std::uint64_t{1} << 63)},
      {"uint64 max", Stored<TG_PropertyUInt64>(std::numeric_limits<std::uint64_t>::max())},
      {"real 2.5", Stored<TG_PropertyReal>(2.5)},
      {"real -0.5", Stored<TG_PropertyReal>(-0.5)},
      {"real 1e300", Stored<TG_PropertyReal>(1e300)},
      {"real NaN", Stored<TG_PropertyReal>(kNaN)},
      {"real infinity", Stored<TG_PropertyReal>(-kInfinity)},
      {"date-time", Stored<TG_PropertyDateTime>(45000.75)},
      {"time", Stored<TG_PropertyTime>(0.5)},
      {"text empty", Stored<TG_PropertyString>(std::string())},
      {"text number", Stored<TG_PropertyString>(std::string(" 42 "))},
      {"text true", Stored<TG_PropertyString>(std::string("True"))},
      {"text real", Stored<TG_PropertyString>(std::string("1.5"))},
      {"text big", Stored<TG_PropertyString>(std::string("99999999999"))},
      {"text word", Stored<TG_PropertyString>(std::string("abc"))},
      {"memo", Stored<TG_PropertyMemo>(std::string("12"))},
      {"stream", [] { return std::unique_ptr<TG_Property>(std::make_unique<TG_PropertyStream>()); }},
  };
  using TRead = std::function<std::string(const TG_Varnik&)>;
  using TConvert = std::function<std::string(const TVarValue&)>;
  // Each entry pairs an accessor with the conversion that defines its result. Byte, Word16 and
  // Int16 go through AsInt32 and are then cut, so an Int32 300 reads as the byte 44, while a value
  // beyond Int32 meets the range check first.
  const std::vector<std::tuple<const char*, TRead, TConvert>> reads = {
      {"Byte", [](const TG_Varnik& o) { return Outcome([&] { return int{o.GetPVByte(1)}; }); },
       [](const TVarValue& v) { return Outcome([&] { return int{static_cast<std::uint8_t>(v.AsInt32())}; }); }},
      {"Boolean", [](const TG_Varnik& o) { return Outcome([&] { return int{o.GetPVBoolean(1)}; }); },
       [](const TVarValue& v) { return Outcome([&] { return int{v.AsBoolean()}; }); }},
      {"Word16", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVWord16(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return static_cast<std::uint16_t>(v.AsInt32()); }); }},
      {"Word32", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVWord32(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return static_cast<std::uint32_t>(v.AsInt64()); }); }},
      {"UInt64", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVUInt64(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsUInt64(); }); }},
      {"Int16", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVInt16(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return static_cast<std::int16_t>(v.AsInt32()); }); }},
      {"Int32", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVInt32(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsInt32(); }); }},
      {"Int64", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVInt64(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsInt64(); }); }},
      {"Real", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVReal(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsDouble(); }); }},
      {"TDateTime", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVTDateTime(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsDouble(); }); }},
      {"TTime", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVTTime(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsDouble(); }); }},
      {"String", [](const TG_Varnik& o) { return Outcome([&] { return o.GetPVString(1); }); },
       [](const TVarValue& v) { return Outcome([&] { return v.AsString(); }); }},
  };
  for (const auto& [itemName, make] : items) {
    TG_Varnik object;
    // The accessors in the table all read ident 1, so the item has to stand under it.
    object.InsertItem(make())->SetIdent(1);
    const TVarValue variant = object.GetPropertyValueVariant(1);
    EXPECT_EQ(object.GetPropertyValueEnum(1), variant) << itemName;
    for (const auto& [readName, read, convert] : reads)
      EXPECT_EQ(read(object), convert(variant)) << itemName << " read as " << readName;
  }
  // A missing item and a child object under the ident read as the integer 0.
  for (const bool child : {false, true}) {
    TG_Varnik object;
    if (child) object.InsertItem(std::make_unique<TG_Varnik>())->SetIdent(1);
    for (const auto& [readName, read, convert] : reads)
      EXPECT_EQ(read(object), convert(TVarValue(std::int32_t{0}))) << readName << (child ? " of a child" : "");
  }
}

TEST_F(VarnikTest, ItemOptions) {
  TG_Varnik object;
  object.Insert(Item(1));
  object.SetPVInt32(1, 1);
  // Option n is bit n of the number: 1 | (1 << 3) = 9. Only the low five bits of n count, so
  // option 35 is option 3 again, as checked below.
  object.SetItemOption(1, 3, true);
  EXPECT_EQ(object.GetPVInt32(1), 9);
  EXPECT_TRUE(object.GetItemOption(1, 3));
  EXPECT_TRUE(object.GetItemOption(1, 35));
  EXPECT_FALSE(object.GetItemOption(1, 2));
  object.SetItemOption(1, 3, true);
  EXPECT_EQ(object.GetPVInt32(1), 9);
  object.SetItemOption(1, 0, false);
  // Clearing touches only its own bit: 9 without bit 0 is 8. Setting bit 31 next gives 0x80000008,
  // which is negative as an Int32.
  EXPECT_EQ(object.GetPVInt32(1), 8);
  object.SetItemOption(1, 31, true);
  EXPECT_EQ(object.GetPVInt32(1), static_cast<std::int32_t>(0x80000008u));

  // An unsigned option set reads and writes bit 31 like any other bit.
  TG_Varnik unsignedSet;
  unsignedSet.InsertItem(std::make_unique<TG_PropertyWord32>())->SetIdent(1);
  unsignedSet.SetItemOption(1, 31, true);
  unsignedSet.SetItemOption(1, 1, true);
  EXPECT_EQ(unsignedSet.GetPVWord32(1), 0x80000002u);
  EXPECT_TRUE(unsignedSet.GetItemOption(1, 31));
  unsignedSet.SetItemOption(1, 31, false);
  EXPECT_EQ(unsignedSet.GetPVWord32(1), 2u);
}

TEST_F(VarnikTest, PathStringsFoldTheProgramDataFolder) {
  struct Restore {
    // The folder is a setting of the whole process. It is read when this object is made and put
    // back by the destructor, also when an exception ends the test early, so other tests do not
    // see the changed folder.
    std::string folder = ProgramDataFolder();
    ~Restore() { SetProgramDataFolder(folder); }
  } restore;
  TG_Varnik object;
  object.InsertItem(std::make_unique<TG_PropertyString>())->SetIdent(1);

  SetProgramDataFolder("C:\\PD\\");
  // The folder is recognised regardless of case and replaced by the marker; the rest keeps its
  // spelling. Reading puts the folder back as it is set, so "c:\pd" returns as "C:\PD".
  object.SetPVPathString(1, "c:\\pd\\LAYOUTS\\A.VLO");
  EXPECT_EQ(object.GetPVString(1), "$%VARNIKROOT$\\LAYOUTS\\A.VLO");
  EXPECT_EQ(object.GetPVPathString(1), "C:\\PD\\LAYOUTS\\A.VLO");

  struct Case {
    const char* folder;
    const char* stored;
    const char* read;
  };
  // The folder may be set with or without a closing separator, and joining must not double it:
  // "/var/lib/varnik/" with "/a.vlo" behind the marker gives one slash. The marker alone gives the
  // folder unchanged, and a path without it is returned as stored.
  const std::vector<Case> cases = {
      {"C:\\PD\\", "$%varnikroot$\\Bilder\\Ö.png", "C:\\PD\\Bilder\\Ö.png"},
      {"C:\\PD\\", "$%VARNIKROOT$", "C:\\PD\\"},
      {"/var/lib/varnik/", "$%VARNIKROOT$/a.vlo", "/var/lib/varnik/a.vlo"},
      {"/var/lib/varnik", "$%VARNIKROOT$\\a.vlo", "/var/lib/varnik\\a.vlo"},
      {"", "$%VARNIKROOT$\\a.vlo", "\\a.vlo"},
      {"C:\\PD\\", "D:\\andere\\a.vlo", "D:\\andere\\a.vlo"},
  };
  for (const Case& c : cases) {
    SetProgramDataFolder(c.folder);
    object.SetPVString(1, c.stored);
    EXPECT_EQ(object.GetPVPathString(1), c.read) << c.folder << " " << c.stored;
  }

  SetProgramDataFolder("/var/lib/varnik");
  object.SetPVPathString(1, "/VAR/lib/varnik/x/y.vlo");
  EXPECT_EQ(object.GetPVString(1), "$%VARNIKROOT$/x/y.vlo");
  // Without a folder a path is stored as it is.
  SetProgramDataFolder("");
  // An empty text is a prefix of each path, so without an exception for it the marker would be put
  // in front of everything.
  object.SetPVPathString(1, "\\a\\b.vlo");
  EXPECT_EQ(object.GetPVString(1), "\\a\\b.vlo");
}

TEST_F(VarnikTest, ExclusiveBooleanInCollection) {
  TG_Varnik parent;
  parent.Insert(Item(2));  // a property item of the parent is passed over
  std::vector<TMember*> members;
  for (int i = 0; i < 3; ++i) {
    members.push_back(parent.InsertItem(TG_Varnik::CreateWithParent<TMember>(&parent)));
  }
  members[0]->SetPVBoolean(2, true);
  // Sets the flag here and clears it in the siblings, which are found through the parent. The item
  // of the parent with the same ident 2 is not a member and has to stay 0.
  members[1]->SetPVBoolean_ExclusiveInCollection(2, true);
  EXPECT_FALSE(members[0]->GetPVBoolean(2));
  EXPECT_TRUE(members[1]->GetPVBoolean(2));
  EXPECT_FALSE(members[2]->GetPVBoolean(2));
  EXPECT_EQ(parent.GetPVInt32(2), 0);
  members[1]->SetPVBoolean_ExclusiveInCollection(2, false);
  EXPECT_FALSE(members[1]->GetPVBoolean(2));

  auto orphan = TG_Varnik::CreateRoot<TMember>();
  // Without a parent there is no collection to be exclusive in, and the call does not even set the
  // flag of the object itself.
  orphan->SetPVBoolean_ExclusiveInCollection(2, true);
  EXPECT_FALSE(orphan->GetPVBoolean(2));
}

TEST_F(VarnikTest, StreamProperties) {
  auto object = TG_Varnik::CreateRoot<TAllKinds>();
  EXPECT_EQ(object->GetStreamProperty(9), nullptr);
  object->PrepareStreamProperty(9);
  ASSERT_NE(object->GetStreamProperty(9), nullptr);
  EXPECT_EQ(object->GetStreamProperty(9)->Size(), 0);
  object->SetStreamProperty(9, std::make_unique<TVarnikStream>(Bytes{1, 2}));
  EXPECT_EQ(object->GetStreamProperty(9)->Size(), 2);
  // Preparing again replaces the two bytes by an empty stream, so it must not be called on content
  // that is still needed.
  object->PrepareStreamProperty(9);
  EXPECT_EQ(object->GetStreamProperty(9)->Size(), 0);
  object->SetStreamProperty(1, std::make_unique<TVarnikStream>(Bytes{1}));  // a text item
  EXPECT_EQ(object->GetStreamProperty(1), nullptr);
}

TEST_F(VarnikTest, PropertyValue2CyrillicDecodesTheRawText) {
  // "При" in code page 1251, read from an 8-bit stream (mode 0 decodes it as 1252 first).
  Bytes stored = TRecordWriter()
                     .Object(0, 61001, 1)
                     .Raw(2)
                     .Raw(1)
                     .Raw(3)
                     .Raw(0)
                     .Raw(0xCF)
                     .Raw(0xF0)
                     .Raw(0xE8)
                     .Result();
  auto object = TG_Varnik::CreateRoot<TAllKinds>();
  TVarnikStream stream(stored);
  TSReader reader(stream);
  // Has to be set before loading, because the reader decodes the text while it reads the items.
  reader.StreamStringMode = 0;
  object->LoadFromReader(reader);
  // The text looks wrong at this point by intention: the bytes were decoded with the other code
  // page. The repair needs the raw bytes kept beside the text, since it decodes those anew.
  EXPECT_EQ(object->GetPVString(1), "Ïðè");
  object->PropertyValue2Cyrillic(1);
  EXPECT_EQ(object->GetPVString(1), "При");

  auto copy = TG_Varnik::CreateRoot<TAllKinds>();
  // The raw bytes travel with the copy, otherwise the conversion below would leave an empty text,
  // as it does for the object at the end of this test.
  copy->AssignClass(object.get());
  copy->PropertyValue2Cyrillic(1);
  EXPECT_EQ(copy->GetPVString(1), "При");

  // Not read from a legacy stream: no raw text, the text becomes empty; other kinds untouched.
  object->SetPVString(10, "Memo");
  object->PropertyValue2Cyrillic(10);
  EXPECT_EQ(object->GetPVString(10), "Memo");
  auto fresh = TG_Varnik::CreateRoot<TAllKinds>();
  fresh->SetPVString(1, "Text");
  fresh->PropertyValue2Cyrillic(1);
  EXPECT_EQ(fresh->GetPVString(1), "");
}

// ---- Base answers of the virtual operations ----

class TLanguage : public TG_Varnik {
 public:
  std::int32_t Language = -1;
  std::int32_t GetLanguageID() const override {
    // A value of -1 means that no language is set here, and the question goes on to the base
    // class, which asks the parent.
    return Language != -1 ? Language : TG_Varnik::GetLanguageID();
  }
};

TEST_F(VarnikTest, BaseAnswers) {
  TLanguage top;
  top.Language = 7;
  TG_Varnik middle;
  // Only the parent pointers are set and no list holds these objects. The declaration order
  // ensures that each parent outlives its child.
  middle.ParentVarnik = &top;
  TG_Varnik leaf;
  leaf.ParentVarnik = &middle;
  // Neither leaf nor middle has a language of its own, so the answer climbs two levels to 7. A
  // chain that ends without one gives -1.
  EXPECT_EQ(leaf.GetLanguageID(), 7);
  EXPECT_EQ(leaf.GetChildClassLanguageID(nullptr), 7);
  EXPECT_EQ(TG_Varnik().GetLanguageID(), -1);

  TG_Varnik object;
  object.Insert(Item(2));
  EXPECT_EQ(object.NamedCollectionItems(), nullptr);  // ident 2 is no child
  object.FreeAll();
  auto* child = object.InsertItem(std::make_unique<TG_Varnik>());
  child->SetIdent(2);
  EXPECT_EQ(object.NamedCollectionItems(), child);

  object.SortID = 4;
  EXPECT_EQ(object.GetSortValue(), TVarValue(std::int32_t{4}));
  EXPECT_EQ(object.GetHelpClassID(), -1);
  EXPECT_EQ(object.GetImageIndex(), -1);
  // Filled beforehand to show that the call empties the output even though it answers false. The
  // message and the name list below are checked in the same way.
  std::string id = "x";
  EXPECT_FALSE(object.CollectionCompareItemID(id));
  EXPECT_EQ(id, "");
  std::string message = "x";
  EXPECT_TRUE(object.CanDeleteCollectionItem(child, message));
  EXPECT_EQ(message, "");
  TStringList names;
  names.Add("a");
  object.GetJSONExportPropertyNames(names);
  EXPECT_EQ(names.Count(), 0);
}

}  // namespace
}  // namespace varnik
