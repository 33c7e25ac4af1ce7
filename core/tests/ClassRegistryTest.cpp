// The class registry (IDs, names, former names, duplicates) and the pass-through placeholder
// that keeps the data of classes not built yet.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/PassThrough.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// RegisterTestClasses leaves this class out, so IsRegistered stays false for it.
// DuplicateRegistrations offers it under an ID that is taken and checks that the refusal leaves it
// unregistered.
class TGClass_OtherColor : public TStandInNamedColor {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_OtherColor, TStandInNamedColor, "TGClass_OtherColor")

class TGClass_KorvelO_Foundation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_KorvelO_Foundation, TG_Varnik, "TGClass_KorvelO_Foundation")

constexpr std::uint16_t kNamedColorID = 286;
// These three IDs must differ from the real class IDs used here (1, 286, 810) and from 2000, 2001
// and 2002, which the streams below use as unregistered IDs.
constexpr std::uint16_t kPlaceholderID = 62000;
constexpr std::uint16_t kNestedPlaceholderID = 62001;
constexpr std::uint16_t kPaletteID = 62002;

// The two high version bytes come first, then the two low ones, so 3, 3, 0, 0 means version 3.0.
const TSTMIdf kUserPalette{"Varnik-USRPAL", 3, 3, 0, 0};

// The registry outlives a single test and refuses a second registration, while SetUp runs before
// each test. The static initializer therefore runs the registrations once per process, and later
// calls do nothing.
void RegisterTestClasses() {
  static const bool done = [] {
    RegisterVarnikClass<TStandInNamedColor>(kNamedColorID);
    RegisterVarnikClass<TGClass_KorvelO_Foundation>(810);
    RegisterPlaceholderClass(kPlaceholderID, "TGClass_NotYetBuilt");
    RegisterPlaceholderClass(kNestedPlaceholderID, "TGClass_NotYetBuiltEither");
    // The extra arguments give this placeholder a file header: identifier, version and the old
    // class ID 1616. The two placeholders above have none, so their saved bytes start directly
    // with the object record.
    RegisterPlaceholderClass(kPaletteID, "TGClass_UserPalette", kUserPalette, 1616);
    return true;
  }();
  (void)done;
}

class ClassRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// Returns the error number of the EVarnikError that the action raises, or 0 when it raises
// nothing. Other exception types pass through and fail the test. The message is written only when
// an error was caught, so a reused string keeps its former text otherwise.
std::uint16_t ErrorID(const std::function<void()>& action, std::string* message = nullptr) {
  try {
    action();
  } catch (const EVarnikError& e) {
    if (message != nullptr) *message = e.Message();
    return e.GDError();
  }
  return 0;
}

TEST_F(ClassRegistryTest, BaseClassAndLookUps) {
  TG_ClassRegistry& registry = VarnikClassRegistry();
  EXPECT_EQ(registry.GetVarnikClassGUID("TG_Varnik"), 1);
  EXPECT_EQ(registry.GetVarnikClass(1), &TG_Varnik::StaticVarnikClass());
  // Looking up an unknown ID gives null, whereas CreateRootByClassID raises error 3208 for one.
  EXPECT_EQ(registry.GetVarnikClass(0), nullptr);
  EXPECT_EQ(registry.GetVarnikClass(kNamedColorID), &TStandInNamedColor::StaticVarnikClass());
  EXPECT_TRUE(TStandInNamedColor::StaticVarnikClass().IsRegistered());
  EXPECT_EQ(TStandInNamedColor::StaticVarnikClass().ClassID(), kNamedColorID);
  EXPECT_FALSE(TGClass_OtherColor::StaticVarnikClass().IsRegistered());

  auto root = CreateRootByClassID(1);
  EXPECT_TRUE(root->IsExactly(TG_Varnik::StaticVarnikClass()));
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(root->GetVarnikClassRegGUID(), 1);
  auto color = CreateRootByClassID(kNamedColorID);
  EXPECT_TRUE(color->IsExactly(TStandInNamedColor::StaticVarnikClass()));
  // The two declared items exist right after creation, before anything is loaded. A placeholder
  // starts with 0 items instead.
  EXPECT_EQ(color->Count(), 2);
  EXPECT_TRUE(color->InheritsFrom(TG_Varnik::StaticVarnikClass()));
  EXPECT_FALSE(color->InheritsFrom(TGClass_OtherColor::StaticVarnikClass()));
}

TEST_F(ClassRegistryTest, DuplicateRegistrations) {
  TG_ClassRegistry& registry = VarnikClassRegistry();
  // Taken before the refused calls and compared at the end, so that an entry left behind by one of
  // them would show.
  const std::int32_t count = registry.Count();
  try {
    // A taken ID raises std::runtime_error, and a known name under a free ID raises
    // std::invalid_argument. Neither standard type derives from the other, so the checks below
    // tell the two refusals apart. The EVarnikError handler stands first because a handler for a
    // base type would otherwise take that exception.
    RegisterVarnikClass<TGClass_OtherColor>(kNamedColorID);
    FAIL() << "no error";
  } catch (const EVarnikError&) {
    FAIL() << "a plain exception is expected";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate Class Registration: TGClass_OtherColor");
  }
  EXPECT_EQ(registry.GetVarnikClass(kNamedColorID), &TStandInNamedColor::StaticVarnikClass());
  EXPECT_FALSE(TGClass_OtherColor::StaticVarnikClass().IsRegistered());

  EXPECT_THROW(RegisterPlaceholderClass(kNamedColorID, "TGClass_Other"), std::runtime_error);
  // A known name under a new ID: the name dictionary refuses it, nothing is added.
  EXPECT_THROW(RegisterVarnikClass<TStandInNamedColor>(287), std::invalid_argument);
  EXPECT_THROW(RegisterPlaceholderClass(288, "TGClass_NamedColor"), std::invalid_argument);
  EXPECT_EQ(registry.GetVarnikClass(287), nullptr);
  EXPECT_EQ(registry.GetVarnikClass(288), nullptr);
  EXPECT_EQ(TStandInNamedColor::StaticVarnikClass().ClassID(), kNamedColorID);
  EXPECT_EQ(registry.Count(), count);
}

TEST_F(ClassRegistryTest, ClassIDsByName) {
  struct Case {
    const char* name;
    std::uint16_t id;  // 0: EVarnikError 3208
  };
  // Former names match in any of the letter cases tried here, registered names only as written.
  // 813 is found although this file registers no class under it, so a former name gives its ID
  // without needing the class.
  const std::vector<Case> cases = {
      {"TGClass_NamedColor", kNamedColorID},
      {"tgclass_namedcolor", 0},  // registered names are case-sensitive
      {"TGClass_KorvelO_Action", 810},
      {"tgclass_korvelo_action", 810},
      {"TGCLASS_KORVELO_ACTIONS", 813},
      {"TGClass_KorvelO_Foundation", 810},
      {"TGClass_Unbekannt", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    if (c.id != 0) {
      EXPECT_EQ(VarnikClassRegistry().GetVarnikClassGUID(c.name), c.id) << c.name;
    } else {
      EXPECT_EQ(ErrorID([&] { VarnikClassRegistry().GetVarnikClassGUID(c.name); }), 3208) << c.name;
    }
  }
}

TEST_F(ClassRegistryTest, ClassNotFoundTexts) {
  const TMessageTableGuard messages(TMessageSource::Embedded, gstr_english);
  std::string message;
  EXPECT_EQ(ErrorID([] { CreateRootByClassID(2000); }, &message), 3208);
  EXPECT_EQ(message, "Class 2000 not found.");
  EXPECT_EQ(ErrorID([] { VarnikClassRegistry().GetVarnikClassGUID("TGClass_Größe"); }, &message),
            3208);
  EXPECT_EQ(message, "Class TGClass_Größe not found.");
}

TEST_F(ClassRegistryTest, XMLClassNamesOfFormerClasses) {
  TGClass_KorvelO_Foundation foundation;
  // The XML name is the former one, not the registered one. The look-up must lead from it back to
  // 810, or a written name could not be matched to its class again.
  EXPECT_EQ(GetXMLClassName(foundation), "TGClass_KorvelO_Action");
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClassGUID(GetXMLClassName(foundation)),
            foundation.GetVarnikClassRegGUID());
  TStandInNamedColor color;
  EXPECT_EQ(GetXMLClassName(color), "TGClass_NamedColor");
  EXPECT_EQ(GetXMLClassName(TG_Varnik()), "TG_Varnik");
}

// ---- Pass-through placeholder ----

Bytes UnknownClassStream() {
  TRecordWriter w;
  // Object takes ident, class ID and the number of items directly inside. The 19 here are 12 from
  // AllKinds plus the 7 written below at this level, and the nested 13 are 12 plus one child.
  // Adding or removing an item means changing the count of its parent, or the following items
  // would land in the wrong object.
  w.Object(0, kPlaceholderID, 19).AllKinds(1);
  // A child of another placeholder ID, with its own nested unknown child.
  w.Object(20, kNestedPlaceholderID, 13).AllKinds(0);
  w.Object(0, 2001, 2).Head(3, 1).W.WriteByte(1);
  w.Head(2, 1).W.WriteString("");
  // A child of an unregistered ID holding a grandchild of another unregistered ID.
  w.Object(0, 2000, 2).Object(3, 2002, 0).Head(5, 0).W.WriteInt32(7);
  // A child of a real registered class whose items match its declaration.
  w.Object(30, kNamedColorID, 2).Head(2, 1).W.WriteString("Red");
  w.Head(5, 2).W.WriteInt32(255);
  // Items behind the children, idents repeated and out of order.
  w.Head(3, 1).W.WriteByte(9);
  w.Head(3, 0).W.WriteByte(8);
  w.Object(0, 1, 0);
  w.Head(2, 200).W.WriteString("Ende");
  return w.Result();
}

Bytes SaveToBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

TEST_F(ClassRegistryTest, PlaceholderKeepsEverythingVerbatim) {
  const Bytes stored = UnknownClassStream();
  // The registry creates placeholders by ID in the same way as built classes. Before loading they
  // hold no items, since they declare none.
  auto object = CreateRootByClassID(kPlaceholderID);
  ASSERT_NE(dynamic_cast<TG_PassThrough*>(object.get()), nullptr);
  EXPECT_EQ(object->ClassName(), "TGClass_NotYetBuilt");
  EXPECT_EQ(object->Count(), 0);
  TVarnikStream stream(stored);
  object->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(object->Count(), 19);
  EXPECT_EQ(SaveToBytes(*object), stored);

  // The tree: placeholders for placeholder IDs and unregistered IDs, real classes for the rest.
  auto* nested = object->GetObject(20)->AsVarnik();
  EXPECT_TRUE(nested->IsExactly(*VarnikClassRegistry().GetVarnikClass(kNestedPlaceholderID)));
  EXPECT_TRUE(nested->InheritsFrom(TG_PassThrough::StaticVarnikClass()));
  EXPECT_EQ(nested->ParentVarnik, object.get());
  // Indexes start at 0, so 12 is the child behind the twelve items of AllKinds.
  auto* unknown = dynamic_cast<TG_PassThrough*>(nested->At(12));
  ASSERT_NE(unknown, nullptr);
  // An ID without a registration has no class of its own, so the object is a bare TG_PassThrough.
  // StoredClassID keeps 2001 for it, and saving needs that number to write the same record again.
  EXPECT_TRUE(unknown->IsExactly(TG_PassThrough::StaticVarnikClass()));
  EXPECT_EQ(unknown->StoredClassID(), 2001);
  EXPECT_TRUE(
      object->GetObject(30)->AsVarnik()->IsExactly(TStandInNamedColor::StaticVarnikClass()));
  EXPECT_EQ(object->GetPVInt32(4), -100000);

  // A copy writes the same bytes: the stored class IDs travel with it.
  auto copy = object->CreateRootClassCopy();
  EXPECT_EQ(SaveToBytes(*copy), stored);
  auto assigned = CreateRootByClassID(kPlaceholderID);
  assigned->AssignClass(object.get());
  EXPECT_EQ(SaveToBytes(*assigned), stored);
}

TEST_F(ClassRegistryTest, PlaceholderWithAFileKindKeepsItsHeader) {
  TRecordWriter w;
  w.Header(kUserPalette, 1616).Object(0, kPaletteID, 2).Head(2, 1).W.WriteString("Red");
  w.Head(5, 2).W.WriteInt32(255);
  const Bytes stored = w.Result();
  // 0x0650 is 1616, the old class ID, and 0x000D is 13, the length of the identifier. Both are
  // stored low byte first.
  ASSERT_EQ((Bytes(stored.begin(), stored.begin() + 4)), (Bytes{0x50, 0x06, 0x0D, 0x00}));

  auto palette = CreateRootByClassID(kPaletteID);
  TSTMIdf idf;
  std::int16_t oldID = 0;
  palette->GetStmIdf(idf, oldID);
  EXPECT_EQ(idf, kUserPalette);
  EXPECT_EQ(oldID, 1616);
  TVarnikStream stream(stored);
  palette->LoadVarnikClassFromStream(stream);
  // Items kept by a placeholder can still be read by their ident, here the text with ident 1.
  EXPECT_EQ(palette->GetPVString(1), "Red");
  EXPECT_EQ(SaveToBytes(*palette), stored);
}

TEST_F(ClassRegistryTest, PlaceholderInsideARealCollection) {
  class TCollection : public TG_Varnik {
   public:
    void InitProperties() override { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }
  };
  TRecordWriter w;
  // Three children are announced and two remain after loading. A placeholder as parent would keep
  // the unregistered one too, as the test with the nested records shows.
  w.Object(0, 1, 3).Object(0, kPlaceholderID, 1).Head(3, 4).W.WriteByte(1);
  w.Object(0, 2000, 0);  // unregistered: a collection skips it
  w.Object(0, kNamedColorID, 0);
  TCollection collection;
  // The collection is built directly and not through CreateRootByClassID, so the test calls
  // DoCreate itself before loading.
  collection.DoCreate();
  TVarnikStream stream(w.Result());
  collection.LoadVarnikClassFromStream(stream);
  ASSERT_EQ(collection.Count(), 2);
  auto* member = collection.At(0)->AsVarnik();
  EXPECT_EQ(member->ClassName(), "TGClass_NotYetBuilt");
  EXPECT_EQ(member->SortID, 1);
  EXPECT_EQ(member->GetPVByte(4), 1);
}

}  // namespace
}  // namespace varnik
