// The class searches of the persistent base class up and down the object tree, structure
// moves, validity checks and the naming services.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "core/model/ClassSearch.h"
#include "core/util/LanguageTypes.h"
#include "core/util/VarnikError.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

constexpr std::uint16_t kMapID = 63001;
constexpr std::uint16_t kLayerID = 63002;
constexpr std::uint16_t kUnknownID = 2000;

// Item 1 name, item 2 GUID text.
class TMap : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyString>(2);
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
  void SetUserClassName(const std::string& value) override { SetPVString(1, value); }
  std::string GetGUID() const override { return GetPVString(2); }
  std::int32_t GetImageIndex() const override { return 12; }
};
VARNIK_CLASS_DEFINE(TMap, TG_Varnik, "TMap")

class TLayer : public TMap {
  VARNIK_CLASS_DECLARE()

 public:
  bool ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) override {
    if (GetUserClassName() != "kaputt") return true;
    validInfo.ErrorMessage = "ungültig";
    return false;
  }
};
VARNIK_CLASS_DEFINE(TLayer, TMap, "TLayer")

class TSubLayer : public TLayer {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TSubLayer, TLayer, "TSubLayer")

class TGraphicElement : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGraphicElement, TG_Varnik, "TGraphicElement")

class TSectionScene : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TG_Varnik* FrameInfo = nullptr;
  TG_Varnik* GetFrameInfoHandler() override { return FrameInfo; }
};
VARNIK_CLASS_DEFINE(TSectionScene, TG_Varnik, "TSectionScene")

class IPrintable {
 public:
  virtual ~IPrintable() = default;
};

class TPrintableMap : public TMap, public IPrintable {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TPrintableMap, TMap, "TPrintableMap")

// A frame whose texts are edited in German and Russian.
class TBilingualMap : public TMap {
  VARNIK_CLASS_DECLARE()

 public:
  void GetEditResourceLanguages(const TG_Varnik* /*frameClass*/, std::uint16_t& editLanguages) const override {
    editLanguages = static_cast<std::uint16_t>(TResourceLanguages{gstr_german, gstr_russian}.ToUInt());
  }
};
VARNIK_CLASS_DEFINE(TBilingualMap, TMap, "TBilingualMap")

void RegisterTestClassesOnce() {
  static const bool done = [] {
    RegisterVarnikClass<TMap>(kMapID);
    RegisterVarnikClass<TLayer>(kLayerID);
    RegisterVarnikClass<TGraphicElement>(110);
    RegisterVarnikClass<TSectionScene>(221);
    return true;
  }();
  (void)done;
}

TMap* AddNamed(TG_Varnik* parent, const TVarnikClass& cls, const std::string& name,
               const std::string& guid = {}) {
  auto* object = static_cast<TMap*>(parent->AddClassToCollection(cls));
  object->SetUserClassName(name);
  object->SetPVString(2, guid);
  return object;
}

// root (a map) holds: Layer (TLayer, GUID {A}), Inner (TMap) with Deep (TSubLayer, GUID {B}),
// and Sub (TSubLayer).
class VarnikServicesTest : public ::testing::Test {
 protected:
  VarnikServicesTest() {
    RegisterTestClassesOnce();
    Root->SetUserClassName("Karte");
    Layer = AddNamed(Root.get(), TLayer::StaticVarnikClass(), "Layer", "{A}");
    Inner = AddNamed(Root.get(), TMap::StaticVarnikClass(), "Inner");
    Deep = AddNamed(Inner, TSubLayer::StaticVarnikClass(), "Deep", "{B}");
    Sub = AddNamed(Root.get(), TSubLayer::StaticVarnikClass(), "Sub");
  }
  std::unique_ptr<TMap> Root = TG_Varnik::CreateRoot<TMap>();
  TMap* Layer;
  TMap* Inner;
  TMap* Deep;
  TMap* Sub;
};

TEST_F(VarnikServicesTest, SearchingDown) {
  const TVarnikClass& layer = TLayer::StaticVarnikClass();
  const TVarnikClass& sub = TSubLayer::StaticVarnikClass();
  EXPECT_EQ(Root->FindClass(TMap::StaticVarnikClass()), Root.get());
  EXPECT_EQ(Root->FindClass(sub), Sub);  // the last instance met
  EXPECT_EQ(Inner->FindClass(layer), Deep);
  EXPECT_EQ(Root->FindClass(kLayerID), Sub);
  EXPECT_EQ(Root->FindClass(kUnknownID), nullptr);
  EXPECT_EQ(Root->FindChildClass(layer), Layer);
  EXPECT_EQ(Root->FindChildClass(sub), Sub);  // a descendant class counts
  EXPECT_EQ(Inner->FindChildClass(kLayerID), Deep);
  EXPECT_EQ(Deep->FindChildClass(layer), nullptr);

  struct Case {
    const char* Match;
    TG_Varnik::TMatchTrigger Trigger;
    bool Recurse;
    TG_Varnik* Expected;
  };
  const std::vector<Case> cases = {
      {"layer", TG_Varnik::match_byName, false, Layer},
      {"DEEP", TG_Varnik::match_byName, false, nullptr},
      {"deep", TG_Varnik::match_byName, true, Deep},
      {"Inner", TG_Varnik::match_byName, true, nullptr},  // no TLayer
      {"{b}", TG_Varnik::match_byGUID, true, Deep},
      {"{A}", TG_Varnik::match_byGUID, false, Layer},
      {"Layer", TG_Varnik::match_byGUID, true, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Root->FindChildClassByStringMatch(layer, c.Match, c.Trigger, c.Recurse), c.Expected)
        << c.Match;
  EXPECT_EQ(Root->FindChildClassByUserClassName(layer, "layer", false), Layer);
  EXPECT_EQ(Root->FindChildClassByGUIDProperty(layer, "{B}", true), Deep);
}

TEST_F(VarnikServicesTest, LaterMatchAboveReplacesMatchBelow) {
  AddNamed(Inner, TLayer::StaticVarnikClass(), "Twin");
  TMap* upper = AddNamed(Root.get(), TLayer::StaticVarnikClass(), "Twin");
  EXPECT_EQ(Root->FindChildClassByUserClassName(TLayer::StaticVarnikClass(), "twin", true), upper);
}

TEST_F(VarnikServicesTest, ProcessClassVisitsInstancesDepthFirst) {
  std::vector<std::string> names;
  Root->ProcessClass(TLayer::StaticVarnikClass(),
                     [&](TG_Varnik* object) { names.push_back(object->UserClassName()); });
  EXPECT_EQ(names, (std::vector<std::string>{"Layer", "Deep", "Sub"}));
  names.clear();
  Root->ProcessClass(TMap::StaticVarnikClass(),
                     [&](TG_Varnik* object) { names.push_back(object->UserClassName()); });
  EXPECT_EQ(names, (std::vector<std::string>{"Karte", "Layer", "Inner", "Deep", "Sub"}));
}

TEST_F(VarnikServicesTest, SearchingUp) {
  const TVarnikClass& map = TMap::StaticVarnikClass();
  EXPECT_EQ(Root->GetParentClass(map), nullptr);
  EXPECT_EQ(Deep->GetParentClass(map), Inner);
  EXPECT_EQ(Deep->GetParentClass(TLayer::StaticVarnikClass()), nullptr);
  EXPECT_EQ(Deep->GetParentClassSelf(TLayer::StaticVarnikClass()), Deep);
  EXPECT_EQ(Deep->GetParentClass<TMap>(), Inner);
  TG_Varnik* found = nullptr;
  EXPECT_TRUE(Deep->GetParentClass(kMapID, found));
  EXPECT_EQ(found, Inner);
  EXPECT_FALSE(Deep->GetParentClass(kUnknownID, found));
  EXPECT_EQ(found, nullptr);

  EXPECT_FALSE(Root->HasParent());
  EXPECT_TRUE(Deep->HasAsParent(map));
  EXPECT_TRUE(Deep->HasAsDirectParent(kMapID));
  EXPECT_FALSE(Deep->HasAsDirectParent(kLayerID));
  EXPECT_TRUE(Deep->HasClassAsParent(Root.get()));
  EXPECT_FALSE(Deep->HasClassAsParent(Deep));
  EXPECT_FALSE(Deep->HasClassAsParent(Layer));
  EXPECT_TRUE(Deep->IsClassType(kLayerID));
  EXPECT_FALSE(Inner->IsClassType(kLayerID));
  EXPECT_FALSE(Inner->IsClassType(kUnknownID));

  EXPECT_EQ(Deep->FindParentClassChild(TSubLayer::StaticVarnikClass()), Deep);
  EXPECT_EQ(Layer->FindParentClassChild(TSubLayer::StaticVarnikClass()), Sub);
  EXPECT_EQ(Layer->FindParentClassChild(kUnknownID), nullptr);
}

TEST_F(VarnikServicesTest, GraphicElementAndFrameInfoHandler) {
  EXPECT_EQ(Deep->GetParentGraphicElementar(), nullptr);
  auto* scene = static_cast<TSectionScene*>(Root->AddClassToCollection(221));
  scene->FrameInfo = Layer;
  auto* element = scene->AddClassToCollection(110);
  auto* inScene = scene->AddClassToCollection(kMapID);
  auto* inElement = element->AddClassToCollection(kMapID);
  EXPECT_EQ(inScene->GetParentGraphicElementar(), Layer);
  EXPECT_EQ(inElement->GetParentGraphicElementar(), element);
}

TEST_F(VarnikServicesTest, Interfaces) {
  auto printable = TG_Varnik::CreateRoot<TPrintableMap>();
  auto* child = printable->AddClassToCollection(kMapID);
  IPrintable* intf = nullptr;
  EXPECT_TRUE(child->ParentSupports(intf));
  EXPECT_EQ(intf, static_cast<IPrintable*>(printable.get()));
  EXPECT_FALSE(printable->ParentSupports(intf));  // the object itself does not count

  printable->NeedSupports(intf, "{1}");
  EXPECT_EQ(intf, static_cast<IPrintable*>(printable.get()));
  try {
    child->NeedSupports(intf, "{5A3B-01}");
    ADD_FAILURE();
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.Message(), "iError: {5A3B-01}");
  }
  EXPECT_EQ(child->_AddRef(), 0);
  EXPECT_EQ(child->_Release(), 0);
}

TEST_F(VarnikServicesTest, MoveStructureTo) {
  auto destination = TG_Varnik::CreateRoot<TMap>();
  destination->SetUserClassName("Ziel");
  Inner->MoveStructureTo(destination.get());
  EXPECT_EQ(Inner->Count(), 0);
  ASSERT_EQ(destination->Count(), 5);  // two own items, then Inner's three
  EXPECT_EQ(destination->GetPVString(1), "Ziel");
  EXPECT_EQ(destination->At(3)->AsVarnik(), nullptr);  // Inner's name item
  EXPECT_EQ(destination->At(4), Deep);
  EXPECT_EQ(Deep->ParentVarnik, destination.get());
  EXPECT_EQ(Deep->GetParentClass(TMap::StaticVarnikClass()), destination.get());
}

TEST_F(VarnikServicesTest, CheckClassValid) {
  TTG_ValidInfo info;
  EXPECT_TRUE(Root->CheckClassValid(info, true));
  Deep->SetUserClassName("kaputt");
  EXPECT_TRUE(Root->CheckClassValid(info, false));
  EXPECT_FALSE(Root->CheckClassValid(info, true));
  EXPECT_EQ(info.InvalidClass, Deep);
  EXPECT_EQ(info.ErrorMessage, "ungültig");
  EXPECT_TRUE(Root->CheckClassValid(info, false));  // cleared again
  EXPECT_TRUE(info.ErrorMessage.empty());
}

TEST_F(VarnikServicesTest, ResourceLanguageWithoutTranslationTypes) {
  ASSERT_EQ(VarnikTranslationTypes(), nullptr);
  EXPECT_EQ(Deep->ResourceLanguage(), 1);
}

// The base edits in no language, at the root and below it; the answer replaces what was there.
TEST_F(VarnikServicesTest, EditResourceLanguagesOfTheBaseAreEmpty) {
  for (const TG_Varnik* object : {static_cast<const TG_Varnik*>(Root.get()),
                                  static_cast<const TG_Varnik*>(Deep)}) {
    std::uint16_t languages =
        static_cast<std::uint16_t>(TResourceLanguages{gstr_german, gstr_russian}.ToUInt());
    object->GetEditResourceLanguages(object, languages);
    EXPECT_TRUE(TResourceLanguages::FromUInt(languages).Empty());
  }
}

// Localized texts are edited in the languages of the object that holds them.
TEST(VarnikServicesLanguagesTest, LocalizedStringsAskTheirOwner) {
  auto owner = TG_Varnik::CreateRoot<TBilingualMap>();
  const auto held = TG_Varnik::CreateWithParent<TGClass_LocalizeStrings>(owner.get());
  const auto alone = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  std::uint16_t languages = 0xFFFF;
  held->GetEditResourceLanguages(held.get(), languages);
  EXPECT_EQ(TResourceLanguages::FromUInt(languages), (TResourceLanguages{gstr_german, gstr_russian}));
  alone->GetEditResourceLanguages(alone.get(), languages);
  EXPECT_TRUE(TResourceLanguages::FromUInt(languages).Empty());
}

TEST(VarnikServicesNamesTest, RegisteredClassInfoAndNames) {
  RegisterTestClassesOnce();
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  std::string name;
  std::int32_t imageIndex = 0;
  EXPECT_EQ(TG_Varnik::GetRegisteredClassInfo(kUnknownID, name, imageIndex), nullptr);
  EXPECT_EQ(name, "unknown");
  EXPECT_EQ(imageIndex, -1);
  EXPECT_EQ(TG_Varnik::GetRegisteredClassInfo(kMapID, name, imageIndex),
            &TMap::StaticVarnikClass());
  EXPECT_EQ(name, "");
  EXPECT_EQ(imageIndex, 12);

  TStringList list;
  TG_Varnik::AddImageIndexCaption(list, -1, "Höhe");
  EXPECT_EQ(list[0], "65535\tHöhe");
  EXPECT_EQ(TG_Varnik::NameOrResourceText("Bohrung", 2893), "Bohrung");
  EXPECT_EQ(TG_Varnik::NameOrResourceText("", 2893), "unknown");
}

}  // namespace
}  // namespace varnik
