// Shared pieces of the axis-class tests (which register ProvideAxisTestClasses: every holder
// above the axes a placeholder): the checks of the class forms, the editor tree, and objects
// hung below placeholder charts and columns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/ui/ViewHandlers.h"
#include "graphics/tests/AxisTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

// Every real class registered with the axes names its items; mustBeReal among them.
inline void ExpectAxisClassesNameTheirItems(const std::vector<std::string>& mustBeReal) {
  // The export model's element list holds records of any class, which no one member name
  // can describe.
  ExpectRealClassesNameTheirItems(mustBeReal, {{"TGClass_GrfExpElements", 0}});
}

// Written as class JSON and as class XML and read back, the object writes the same class stream.
inline void ExpectClassFormsRoundTrip(TG_Varnik& object) {
  const std::vector<std::uint8_t> stored = SavedBytes(object);
  const std::string json = object.SaveToClassJSONString();
  auto fromJson = CreateRootByClassID(object.GetVarnikClassRegGUID());
  fromJson->LoadFromClassJSONString(json);
  EXPECT_EQ(SavedBytes(*fromJson), stored) << json;
  const std::string xml = object.SaveToClassXMLString();
  auto fromXml = CreateRootByClassID(object.GetVarnikClassRegGUID());
  fromXml->LoadFromClassXMLString(xml);
  EXPECT_EQ(SavedBytes(*fromXml), stored) << xml;
}

// The objects whose nodes the editor tree shows directly below the object's own, in order.
inline std::vector<const TG_Varnik*> ShownChildren(TG_Varnik& root) {
  THeadlessTreeView tree;
  root.TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
  std::vector<const TG_Varnik*> shown;
  for (const auto& node : tree.Root(0)->Children()) shown.push_back(node->Data.Varnik());
  return shown;
}

// Objects linked by their parent pointers alone, outermost first: what the class tests and
// names read when they walk up. The chain owns its links; none owns another.
class TParentChain {
 public:
  // The object of the class ID (a placeholder for a holder not built) as the next link.
  TG_Varnik* Add(std::uint16_t classID, std::uint8_t ident = 1) { return Hang(CreateRootByClassID(classID), ident); }
  template <class T>
  T* Add(std::unique_ptr<T> object, std::uint8_t ident) {
    T* raw = object.get();
    Hang(std::move(object), ident);
    return raw;
  }

 private:
  TG_Varnik* Hang(std::unique_ptr<TG_Varnik> object, std::uint8_t ident) {
    object->SetIdent(ident);
    if (!FLinks.empty()) object->ParentVarnik = FLinks.back().get();
    FLinks.push_back(std::move(object));
    return FLinks.back().get();
  }

  std::vector<std::unique_ptr<TG_Varnik>> FLinks;
};

}  // namespace varnik
