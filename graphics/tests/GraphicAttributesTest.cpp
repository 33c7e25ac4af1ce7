// Graphic attributes: a new graphic's are not defined; an object type's description and its
// line and polyline structures are copied (the last match winning); an unknown descriptor keeps
// what was there.
#include "core/model/ClassIds.h"
#include "graphics/document/GraphicAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/DocumentPartsTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

// Registered under the class name of the object type description, with three properties that the
// tests read back by ident: the descriptor at 1, the display name at 2 and the options at 3.
class TStandInObjectTypeDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The idents and property types here must match the attribute table registered in
  // ProvideObjectTypeDescriptionStandIn, which gives the same three items their names.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyString>(2);
    InitProperty<TG_PropertyWord32>(3);
  }
};
VARNIK_CLASS_DEFINE(TStandInObjectTypeDescription, TG_Varnik, "TGClass_ObjectTypeDescription")

void ProvideObjectTypeDescriptionStandIn() {
  // The class ID has to lead to this class, because the attributes are expected to create their
  // description child from the class registered for ID 346. The function stands outside the
  // unnamed namespace, so other test sources can link to it.
  ProvideStandInVarnikClass(kObjectTypeDescriptionClassID, TStandInObjectTypeDescription::StaticVarnikClass());
  RegisterVarnikAttributes(TStandInObjectTypeDescription::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"}});
}

namespace {

// A table structure as the definitions would hand it over: the placeholder of 330 holding one
// text item that tells the copies apart.
std::unique_ptr<TG_Varnik> Structure(std::string_view name) {
  // The name is written under ident 1, so GetPVString(1) on the loaded structure, or on a copy of
  // it, tells which structure it came from.
  TRecordWriter record;
  record.Object(0, 330, 1).Text(1, name);
  auto structure = CreateRootByClassID(330);
  TVarnikStream in(record.Result());
  structure->LoadVarnikClassFromStream(in);
  return structure;
}

// Looks descriptors up in a plain map. A descriptor that isn't in it gives an empty optional,
// which is how the tests present an unknown object type.
class TTestObjectTypes final : public IGraphicAttributeObjectTypes {
 public:
  std::optional<TGraphicAttributeObjectType> FindObjectType(std::string_view descriptor) const override {
    const auto found = Types.find(std::string(descriptor));
    if (found == Types.end()) return {};
    return found->second;
  }
  std::map<std::string, TGraphicAttributeObjectType> Types;
};

class GraphicAttributesTest : public ::testing::Test {
 protected:
  GraphicAttributesTest() {
    // Registration comes first: Structure creates its objects by class ID and needs the class to
    // be known.
    RegisterCoreClassesOnce(&ProvideDocumentPartTestClasses);
    FLinesA = Structure("LINES_A");
    FLinesC = Structure("LINES_C");
    FPolylines = Structure("POLYLINES_B");
    FOther = Structure("OTHER");
  }

  // Each pair is a table kind and its structure. Kind 2 feeds the line attributes and kind 1 the
  // polyline attributes; kinds 3 and 0 belong to neither. Kind 2 occurs twice on purpose, LINES_A
  // before LINES_C, to show which one wins. The pointers are borrowed from the fixture, so the
  // result must not outlive it.
  TGraphicAttributeObjectType Faults() const {
    return {"FAULTS", "Faults", 0x105,
            {{2, FLinesA.get()}, {1, FPolylines.get()}, {3, FOther.get()}, {2, FLinesC.get()}, {0, FOther.get()}}};
  }

  // These own the structures that Faults hands out as raw pointers.
  std::unique_ptr<TG_Varnik> FLinesA, FLinesC, FPolylines, FOther;
};

TEST_F(GraphicAttributesTest, NewAttributesAreNotDefinedAndHoldTheDefinitionsClasses) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  EXPECT_FALSE(attributes->Defined());
  EXPECT_EQ(&attributes->ObjectTypeDescription()->VarnikClass(), &RegisteredClassOf(346));
  EXPECT_EQ(&attributes->LineAttributes()->VarnikClass(), &RegisteredClassOf(330));
  EXPECT_EQ(&attributes->PolylineAttributes()->VarnikClass(), &RegisteredClassOf(330));
}

TEST_F(GraphicAttributesTest, AnObjectTypeGivesItsDescriptionAndTheLastMatchingStructures) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  attributes->SetFromObjectType(Faults());
  EXPECT_TRUE(attributes->Defined());
  const TG_Varnik* description = attributes->ObjectTypeDescription();
  EXPECT_EQ(description->GetPVString(1), "FAULTS");
  EXPECT_EQ(description->GetPVString(2), "Faults");
  EXPECT_EQ(description->GetPVWord32(3), 0x105u);
  EXPECT_EQ(attributes->LineAttributes()->GetPVString(1), "LINES_C");
  EXPECT_EQ(attributes->PolylineAttributes()->GetPVString(1), "POLYLINES_B");
  // The idents are those of the places inside the attributes, not the table kinds: the polyline
  // structure came in as kind 1 and still sits at ident 3.
  EXPECT_EQ(attributes->LineAttributes()->Ident(), 2);
  EXPECT_EQ(attributes->PolylineAttributes()->Ident(), 3);
}

TEST_F(GraphicAttributesTest, AnObjectTypeWithoutAttributeTablesLeavesBothStructuresEmpty) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  // Filled first, so that the zero counts below prove that the second call clears old structures
  // and doesn't merely leave new ones empty.
  attributes->SetFromObjectType(Faults());
  attributes->SetFromObjectType({"WELLS", "Wells", 0, {{3, FOther.get()}}});
  EXPECT_TRUE(attributes->Defined());
  EXPECT_EQ(attributes->ObjectTypeDescription()->GetPVString(1), "WELLS");
  EXPECT_EQ(attributes->LineAttributes()->Count(), 0);
  EXPECT_EQ(attributes->PolylineAttributes()->Count(), 0);
}

TEST_F(GraphicAttributesTest, NewDescriptorsAreLookedUpInTheDefinitionsAndAnUnknownOneKeepsTheAttributes) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  attributes->SetNewLTPDescriptor("FAULTS");
  // With no source of object types in place, the call must return quietly and change nothing.
  EXPECT_FALSE(attributes->Defined()) << "no definitions registered";

  auto types = std::make_unique<TTestObjectTypes>();
  types->Types.emplace("FAULTS", Faults());
  // The fake takes over the map and answers until the end of the test, so both lookups below go
  // through it.
  const TFrameDataSourceFakes fakes(TFrameDataFakes{.AttributeObjectTypes = std::move(types)});
  attributes->SetNewLTPDescriptor("FAULTS");
  const std::vector<std::uint8_t> defined = SavedBytes(*attributes);
  attributes->SetNewLTPDescriptor("UNKNOWN");
  // Comparing the whole saved form catches a partial change too, such as a cleared structure
  // beside a kept description.
  EXPECT_EQ(SavedBytes(*attributes), defined);
  EXPECT_EQ(attributes->ObjectTypeDescription()->GetPVString(1), "FAULTS");
}

TEST_F(GraphicAttributesTest, KeepsItsStoredBytesAndNamesItsItems) {
  auto attributes = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  attributes->SetFromObjectType(Faults());
  ExpectStoredBytesKept(*attributes);
  // The structures' class is a placeholder here, which names no items of its own.
  auto described = TG_Varnik::CreateRoot<TGClass_GraphicAttributes>();
  // Without any structures, both attribute parts stay empty and only the description has items to
  // name.
  described->SetFromObjectType({"WELLS", "Wells", 7, {}});
  ExpectClassFormsRoundTrip(*described);
  ExpectRealClassesNameTheirItems({"TGClass_GraphicAttributes"}, {{"TGClass_GrfExpElements", 0}});
}

}  // namespace
}  // namespace varnik
