// Layers, sub-layers and ground types of a ground description: depths and look-ups, texts,
// validity, the layer XML, the layer table, property alignment, the ground-type structure and
// mask, the borehole's layer operations and the round trip through the class stream.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GroundDescTestClasses.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Bit 8 is set next to the class-data bit. The ground-type structure test later expects table
// options of 1280, which is 1024 + 256, that is bits 10 and 8.
constexpr std::uint32_t kGroundDescriptionOptions =
    (1u << TGClass_TableDescription::tob_IsClassData) | (1u << 8);
// The layer table writes this ID into its property field names with four digits, so property 23 of
// standard 7 becomes UGL_0007_0023. Changing it breaks the names looked up in the table test.
constexpr std::uint16_t kStandardID = 7;
// Configured properties and ground types of the test standard.
constexpr std::uint16_t kColour = 23;
constexpr std::uint16_t kGrain = 24;
constexpr std::uint16_t kMoisture = 25;
// The three ground types share properties on purpose: sand has colour and grain, clay only colour,
// gravel only moisture. Going from sand to clay therefore puts one value at stake, going from sand
// to gravel puts both.
constexpr std::uint16_t kSand = 1;
constexpr std::uint16_t kClay = 2;
constexpr std::uint16_t kGravel = 3;

// Fixture with one object, one ground description table "GD1" and one empty borehole, tied
// together by the standard's ID. Tests add layers through the helpers, which write values straight
// into the borehole's collections, and then ask layers, borehole or ground description for
// results. The expected texts, field names and XML rest on the IDs, names and order set up in
// BuildStandard.
class GroundDescLayersTest : public TDefinitionsTest {
 protected:
  GroundDescLayersTest() : TDefinitionsTest("gdlayers", &ProvideVersionedDataTestClasses) {
    // The object's test tables are checked against the system structures when these exist.
    FreeSystemStructures();
    // The raw pointer is taken before the move because the registry owns the configs afterwards,
    // while BuildStandard still has to fill them. The registration hands back the former configs,
    // which are kept for the destructor.
    auto configs = std::make_unique<TTestGroundDescriptionConfigs>();
    FConfigs = configs.get();
    FFormerConfigs = RegisterGroundDescriptionConfigs(std::move(configs));
    FDefinitions = NewDefinitions();
    AddType(*FDefinitions, "TESTOBJ", {"GDGEN", "GD1"});
    AddTable(*FDefinitions, "GDGEN", 1, {"PRJ_ID", "LOCID"});
    AddTable(*FDefinitions, "GD1", 2, {"PRJ_ID", "LOCID"}, kGroundDescriptionOptions);
    FObject = TGClass_VarnikObject::Empty_Create();
    // The definitions must already hold the object type and both tables here, since the object is
    // initialised for "TESTOBJ" from them.
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "TESTOBJ");
    BuildStandard();
    FBorehole = static_cast<TGClass_UGL_Borehole*>(
        Ground().UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
    // The ID is the borehole's link to the configured standard. Without it the layers could not be
    // matched with the ground types and properties of BuildStandard.
    FBorehole->SetStandardID(kStandardID);
    // The layer tables copy "LOCDEPTN"; made after the object, whose test tables it would check.
    if (SystemStructures() == nullptr) CreateSystemStructures();
  }
  // Puts the former configs back so that later tests do not see this standard. The call returns
  // the test's own configs, which are destroyed with that discarded result, so FConfigs and
  // FStandard must not be used after it.
  ~GroundDescLayersTest() override { RegisterGroundDescriptionConfigs(std::move(FFormerConfigs)); }

  // Builds the configuration under the key "GD1", the same name as the ground description table.
  // The order of the calls matters: tests reach grain as Property(1) of the standard and as
  // PropertyLink(1) of sand.
  void BuildStandard() {
    auto& config = FConfigs->Configs["GD1"];
    config = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
    config->ConfDescriptor = "GD1";
    FStandard = AddTestStandard(*config, kStandardID, "DIN");
    AddProperty(kColour, "Colour");
    AddProperty(kGrain, "Grain");
    AddProperty(kMoisture, "Moisture");
    AddGroundType(kSand, "Sand", "S", {kColour, kGrain});
    AddGroundType(kClay, "Clay", "T", {kColour});
    AddGroundType(kGravel, "Gravel", "G", {kMoisture});
  }

  // The collection creates and owns the new property; the returned pointer is only borrowed. The
  // name is set twice, as plain name and as English text, so that English look-ups give the same
  // word.
  TGClass_UGL_Conf_Property* AddProperty(std::uint16_t id, const char* name) {
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        FStandard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    property->SetPropertyID(id);
    property->SetPlainName(name);
    property->Name_LocalizeStrings()->SetString(gstr_english, name);
    return property;
  }

  // Links properties by ID only, without checking that the standard has them. The order of the
  // list becomes the order of the links, and the XML test expects sand's properties in that order:
  // colour, then grain.
  TGClass_UGL_Conf_GroundType* AddGroundType(std::uint16_t id, const char* name, const char* code,
                                             std::initializer_list<std::uint16_t> properties) {
    auto* type = static_cast<TGClass_UGL_Conf_GroundType*>(
        FStandard->UGL_Conf_GroundTypes()->AddClassToCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass()));
    type->SetGroundTypeID(id);
    type->SetPlainName(name);
    type->SetCode(code);
    for (std::uint16_t property : properties)
      static_cast<TGClass_UGL_Conf_PropertyLink*>(
          type->UGL_Conf_PropertyLinks()->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()))
          ->SetPropertyID(property);
    return type;
  }

  // Linear search by ID, with null when nothing matches. The tests dereference the result at once,
  // so they may ask only for IDs that BuildStandard has added.
  TGClass_UGL_Conf_GroundType* ConfGroundType(std::uint16_t id) const {
    auto* types = FStandard->UGL_Conf_GroundTypes();
    for (std::int32_t i = 0; i < types->Count(); ++i)
      if (types->GroundType(i)->GroundTypeID() == id) return types->GroundType(i);
    return nullptr;
  }

  // Looks the table up again on each call and casts its class data. The dereference relies on
  // "GD1" carrying a ground description; for other class data the cast would give null.
  TGClass_UGL_ObjectGroundDescription& Ground() {
    return *dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(FObject->TABLES_TableNeeded("GD1")->GetTableClassData());
  }
  // Goes through FBorehole, so that pointer must be set anew whenever the borehole collection has
  // been freed, as the stream test does after loading.
  TGClass_UGL_LayerData& Layers() const { return *FBorehole->LayerData(); }

  // A main layer with one ground type of that ID and property values.
  TGClass_UGL_Layer* AddLayer(double bottom, std::uint16_t groundType = kSand,
                              std::initializer_list<std::pair<std::uint16_t, const char*>> values = {}) {
    // A layer is given only its bottom, because its top is derived from the layer before. Tests
    // therefore add layers from the top downwards; AddLayer(2) followed by AddLayer(5) gives 0 to
    // 2 and 2 to 5.
    TGClass_UGL_Layer* layer = Layers().AddLayer(bottom);
    SetGroundType(*layer->UGL_Description()->MainGroundType(), groundType, values);
    return layer;
  }

  // Sets the ID first, then aligns the property items with it, then fills in values. The values
  // must name properties linked to that ground type, because the items looked up at the end are
  // those the alignment has just left in place.
  static void SetGroundType(TGClass_UGL_GroundType& groundType, std::uint16_t id,
                            std::initializer_list<std::pair<std::uint16_t, const char*>> values) {
    groundType.SetGroundTypeID(id);
    // With true, items that do not belong to the new ground type are removed as well, so a ground
    // type that is set a second time keeps no properties of its former ID.
    groundType.PrepareNeededProperties(id, true);
    for (const auto& [property, value] : values)
      groundType.FindPropertyItem(property)->SetPVString(kUGLPropValueIdent, value);
  }

  // The new sub-layer starts as an "at" sub-layer without a depth and with one ground type.
  // Callers switch "at" off for a range and set the depths themselves.
  static TGClass_UGL_SubLayer* AddSubLayer(TGClass_UGL_Layer& layer) {
    return static_cast<TGClass_UGL_SubLayer*>(
        layer.UGL_SubLayers()->AddClassToCollection(TGClass_UGL_SubLayer::StaticVarnikClass()));
  }

  // UGLXML appends the layer's element to the node it is given, so a throwaway root takes it and
  // its first child is the layer.
  static std::string XMLOf(TGClass_UGL_Layer& layer) {
    TUGLXMLNode root("ROOT");
    layer.UGLXML(root, 0);
    return root.Child(0).ToText();
  }

  // Expected XML of one property. An empty value gives a self-closing element without CONTENT; a
  // property is still written when it has no value.
  static std::string PropertyXML(std::uint16_t id, const char* name, const char* value) {
    std::string text = "<PROPERTY ID=\"" + std::to_string(id) + "\" Name=\"" + name + "\"";
    if (*value == 0) return text + "/>";
    return text + "><CONTENT Type=\"Property\" Code=\"\" Value=\"" + value + "\"/></PROPERTY>";
  }

  // Holds the message table at English while the fixture lives, since many tests compare complete
  // message texts. As the first member it is set up before the constructor's body runs and is
  // destroyed after the other members.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TTestGroundDescriptionConfigs* FConfigs = nullptr;
  std::unique_ptr<IGroundDescriptionConfigs> FFormerConfigs;
  // Declared before FObject, so it is destroyed after it: the object was initialised with a
  // reference to these definitions.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  TGClass_UGL_Conf_Standard* FStandard = nullptr;
  // Borrowed from the ground description's borehole collection, which owns it; freeing that
  // collection leaves this pointer dangling.
  TGClass_UGL_Borehole* FBorehole = nullptr;
};

TEST_F(GroundDescLayersTest, TopIsThePreviousBottomAndTheLayerAtADepth) {
  struct TCase {
    std::vector<double> Bottoms;
    double Depth;
    int Expected;  // layer index, -1 for none
  };
  // A layer holds the depths above its bottom's end of the range: greater than its top, up to and
  // including its bottom. With bottoms 2, 2, 5 the second layer spans 2 to 2 and holds nothing, so
  // 2.5 falls to index 2. A NaN depth fails every comparison and finds no layer.
  const TCase cases[] = {
      {{5}, 0, 0},      {{5}, 5, 0},      {{5}, 5.0001, -1}, {{2, 5}, 2, 0},
      {{2, 5}, 2.0001, 1}, {{2, 5}, -1, -1}, {{}, 0, -1},
      // Equal bottoms: the first of them holds the depth, the zero-height one none.
      {{2, 2, 5}, 2, 0}, {{2, 2, 5}, 2.5, 2}, {{2, 2, 2}, 2, 0}, {{2, 2, 2}, 2.5, -1},
      // A first layer ending at 0 still holds depth 0; the next begins after it.
      {{0, 3}, 0, 0}, {{0, 3}, 0.001, 1}, {{0, 3}, -0.5, -1},
      // The last layer's bottom, just inside and outside, and far below.
      {{1, 2, 3, 4, 5, 6, 7}, 7, 6}, {{1, 2, 3, 4, 5, 6, 7}, 6.999, 6}, {{1, 2, 3, 4, 5, 6, 7}, 7.001, -1},
      {{1, 2, 3, 4, 5, 6, 7}, 1e9, -1}, {{1, 2, 3, 4, 5, 6, 7}, 3, 2}, {{1, 2, 3, 4, 5, 6, 7}, 3.5, 3},
      {{1, 2, 3, 4, 5, 6, 7}, 0.5, 0}, {{1, 2, 3, 4, 5, 6, 7}, std::nan(""), -1},
  };
  for (const TCase& c : cases) {
    Layers().UGL_Layers()->FreeAll();
    for (double bottom : c.Bottoms) AddLayer(bottom);
    const TGClass_UGL_Layer* found = Layers().FindMainLayerByDepth(c.Depth);
    EXPECT_EQ(found, c.Expected < 0 ? nullptr : Layers().Layer(c.Expected)) << c.Depth;
    // The greatest depth is the bottom of the last layer, and 0 when there are no layers.
    EXPECT_EQ(Layers().MaxDepth(), c.Bottoms.empty() ? 0 : c.Bottoms.back());
  }
  // A long borehole with runs of equal bottoms: every depth on a fine grid finds the layer the
  // walk from the top finds.
  Layers().UGL_Layers()->FreeAll();
  // The integer remainder makes runs of equal bottoms: i = 1 and 2 give 0, i = 3 to 5 give 0.75, i
  // = 6 to 8 give 1.5, and i = 300 gives 75. Most layers thus have no height.
  for (int i = 1; i <= 300; ++i) AddLayer(0.25 * (i - i % 3));
  // The grid starts above the first layer and ends below the last bottom of 75, so both misses are
  // covered. Starting at -0.1 puts its points between the bottoms; exact hits are covered by the
  // table of cases above.
  for (double depth = -0.1; depth < 76; depth += 0.0625) {
    const TGClass_UGL_Layer* walked = nullptr;
    for (std::int32_t i = 0; i < Layers().LayerCount() && walked == nullptr; ++i) {
      const TGClass_UGL_Layer* layer = Layers().Layer(i);
      // This is the rule the look-up must reproduce. The first part leaves out the top, so depth 0
      // would belong to no layer without the second part, which gives it to the first layer
      // starting at 0.
      if ((layer->Top() < depth && depth <= layer->Bottom()) || (depth == 0 && layer->Top() == 0)) walked = layer;
    }
    EXPECT_EQ(Layers().FindMainLayerByDepth(depth), walked) << depth;
  }
  Layers().UGL_Layers()->FreeAll();
  AddLayer(2);
  AddLayer(5);
  EXPECT_EQ(Layers().Layer(0)->Top(), 0);
  EXPECT_EQ(Layers().Layer(1)->Top(), 2);
  // Neighbours come from the order in the collection, and both ends answer with null.
  EXPECT_EQ(Layers().Layer(0)->GetNextLayer(), Layers().Layer(1));
  EXPECT_EQ(Layers().Layer(1)->GetNextLayer(), nullptr);
  EXPECT_EQ(Layers().Layer(0)->GetPreviousLayer(), nullptr);
}

TEST_F(GroundDescLayersTest, NewObjectsHaveTheirIdentitiesAndDefaults) {
  TGClass_UGL_Layer* layer = AddLayer(2);
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*layer);
  EXPECT_TRUE(IsGUIDText(layer->UGL_LayerGUID()));
  EXPECT_TRUE(IsGUIDText(subLayer->UGL_SubLayerGUID()));
  EXPECT_TRUE(IsGUIDText(layer->UGL_Description()->MainGroundType()->UGL_GroundTypeID()));
  // "At" is on from the start while no top is defined. A fresh sub-layer is therefore not yet
  // valid, as the sub-layer validity test shows with its first case.
  EXPECT_TRUE(subLayer->AtDefined());
  EXPECT_FALSE(subLayer->TopDefined());
  EXPECT_EQ(layer->UGL_Description()->InterbeddedCode(), "no");
  EXPECT_EQ(subLayer->UGL_Description()->UGL_GroundTypes()->Count(), 1);
}

// The code "no" means exactly one ground type, so surplus ones are removed and a missing one is
// added. With another code at least two are needed: 1 becomes 2, while 3 stay 3. An empty code
// counts as interbedded too.
TEST_F(GroundDescLayersTest, GroundTypeCountFollowsTheInterbedding) {
  struct TCase {
    const char* Code;
    int Before;
    int After;
  };
  for (const TCase& c : {TCase{"no", 3, 1}, TCase{"no", 0, 1}, TCase{"w", 1, 2}, TCase{"", 0, 2}, TCase{"w", 3, 3}}) {
    auto description = TG_Varnik::CreateRoot<TGClass_UGL_Description>();
    description->SetInterbeddedCode(c.Code);
    TGClass_UGL_GroundTypes* types = description->UGL_GroundTypes();
    types->FreeAll();
    for (int i = 0; i < c.Before; ++i) types->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
    // Marks the first ground type so that the check below can tell whether trimming from 3 to 1
    // kept it or a later one.
    if (c.Before > 0) types->GroundType(0)->SetGroundTypeID(kClay);
    description->CheckGroundTypeCount();
    EXPECT_EQ(types->Count(), c.After) << c.Code << " " << c.Before;
    if (c.Before > 0) {
      EXPECT_EQ(types->GroundType(0)->GroundTypeID(), kClay) << "the main ground type stays first";
    }
    EXPECT_EQ(description->IsInterbedded(), std::string(c.Code) != "no");
  }
}

// Each case breaks one rule, or two to show which is reported first. Bottom 2 below a layer ending
// at 3, with an empty code as well, reports the depth; the code is named only once the depth is
// right.
TEST_F(GroundDescLayersTest, LayerValidityInOrder) {
  struct TCase {
    double FirstBottom;
    double Bottom;
    const char* Code;
    bool UserChanged;
    std::string Expected;  // empty: valid
  };
  const std::string changed =
      "Layer data have been changed. Please correct the user-specified description or click the 'Generate layer "
      "description' button.\r\n\r\nTo keep the existing user-specified layer description click the 'Layer "
      "description checked' button.";
  const TCase cases[] = {
      {0, 0, "no", false, "The selected depth may not be zero."},
      {3, 3, "no", false, "Depth must be greater than in the previous layer!"},
      {3, 2, "", false, "Depth must be greater than in the previous layer!"},
      {3, 4, "", false, "The code for this kind of interbedding is invalid!"},
      {3, 4, "no", true, changed},
      {3, 4, "no", false, ""},
  };
  for (const TCase& c : cases) {
    Layers().UGL_Layers()->FreeAll();
    // The comma expression adds both layers and yields the second. With a first bottom of 0 there
    // is a single layer, which reaches the zero-depth message without a previous layer to compare
    // with.
    TGClass_UGL_Layer* layer = c.FirstBottom == 0 ? AddLayer(0) : (AddLayer(c.FirstBottom), AddLayer(c.Bottom));
    layer->UGL_Description()->SetInterbeddedCode(c.Code);
    if (c.UserChanged) {
      // A user-defined description is not overwritten when the layer data change. The check marks
      // the layer instead, and ClassIsValid then refuses it until the user has decided.
      layer->SetUserDefinedDescription(true);
      layer->CheckAutoCalcDescription();
      EXPECT_TRUE(layer->MustCalcDescription);
    }
    TTG_ValidInfo info;
    EXPECT_EQ(layer->ClassIsValid(layer, info), c.Expected.empty()) << c.Bottom;
    EXPECT_EQ(info.ErrorMessage, c.Expected) << c.Bottom;
  }
}

// The sub-layers lie in a layer from 2 to 4. The cases run through a missing "at" depth, a range
// with equal ends, and a top or bottom outside the layer. The last two show that both limits of
// the layer are still allowed.
TEST_F(GroundDescLayersTest, SubLayerValidityInOrder) {
  struct TCase {
    bool At;
    bool TopDefined;
    double Top;
    bool BottomDefined;
    double Bottom;
    const char* Expected;
  };
  const TCase cases[] = {
      {true, false, 0, false, 0, "The depth has to be entered!"},
      {false, true, 3, true, 3, "The depth in field <to> must be greater than in the previous field <from> ."},
      {false, true, 1, false, 0, "The depth is not within the defined layer."},
      {false, false, 0, true, 4.5, "The depth is not within the defined layer."},
      {true, true, 2, false, 0, ""},
      {false, true, 2, true, 4, ""},
  };
  AddLayer(2);
  TGClass_UGL_Layer* layer = AddLayer(4);
  for (const TCase& c : cases) {
    layer->UGL_SubLayers()->FreeAll();
    TGClass_UGL_SubLayer* subLayer = AddSubLayer(*layer);
    subLayer->SetAtDefined(c.At);
    subLayer->SetTopDefined(c.TopDefined);
    subLayer->SetTop(c.Top);
    subLayer->SetBottomDefined(c.BottomDefined);
    subLayer->SetBottom(c.Bottom);
    TTG_ValidInfo info;
    EXPECT_EQ(subLayer->ClassIsValid(subLayer, info), *c.Expected == 0) << c.Top << " " << c.Bottom;
    EXPECT_EQ(info.ErrorMessage, c.Expected);
  }
}

// With both ends defined the remark sits in the middle: 2.5 and 3.5 give 3.0. With one end it sits
// there, and with none at the layer's top. An end defined only as the layer's bottom, 4.0, is
// drawn back to 3.999 so that it stays inside the layer.
TEST_F(GroundDescLayersTest, RemarkDepthAndCalculatedDepths) {
  struct TCase {
    bool TopDefined;
    double Top;
    bool BottomDefined;
    double Bottom;
    double Remark;
  };
  const TCase cases[] = {
      {true, 2.5, true, 3.5, 3.0}, {false, 0, false, 0, 2.0}, {true, 2.5, false, 0, 2.5},
      {false, 0, true, 4.0, 3.999}, {false, 0, true, 3.0, 3.0},
  };
  AddLayer(2);
  TGClass_UGL_Layer* layer = AddLayer(4);
  for (const TCase& c : cases) {
    layer->UGL_SubLayers()->FreeAll();
    TGClass_UGL_SubLayer* subLayer = AddSubLayer(*layer);
    subLayer->SetAtDefined(false);
    subLayer->SetTopDefined(c.TopDefined);
    subLayer->SetTop(c.Top);
    subLayer->SetBottomDefined(c.BottomDefined);
    subLayer->SetBottom(c.Bottom);
    EXPECT_DOUBLE_EQ(subLayer->RemarkDepth(), c.Remark) << c.Top << " " << c.Bottom;
    // An undefined end falls back to the limit of the enclosing layer, here 2 and 4.
    EXPECT_EQ(subLayer->TopCalculated(), c.TopDefined ? c.Top : 2.0);
    EXPECT_EQ(subLayer->BottomCalculated(), c.BottomDefined ? c.Bottom : 4.0);
  }
}

TEST_F(GroundDescLayersTest, DisplayAndPreviewTexts) {
  AddLayer(1.5, kClay);
  TGClass_UGL_Layer* layer = AddLayer(4, kSand);
  // Holds both kinds of line break, a CR LF pair and a single CR. Each must become one blank, not
  // two for the pair.
  layer->SetDescription("Sand,\r\nbrown\rdry");
  TGClass_UGL_SubLayer* at = AddSubLayer(*layer);
  at->SetTopDefined(true);
  at->SetTop(2);
  at->SetDescription("Peat\r\nlens");
  SetGroundType(*at->UGL_Description()->MainGroundType(), kSand, {});
  TGClass_UGL_SubLayer* range = AddSubLayer(*layer);
  range->SetAtDefined(false);
  range->SetTopDefined(true);
  range->SetTop(2.5);
  range->SetBottomDefined(true);
  range->SetBottom(3);
  // The code comes before the count check, since the check adds the second ground type only for an
  // interbedded description; GroundType(1) below relies on it.
  range->UGL_Description()->SetInterbeddedCode("w");
  range->UGL_Description()->CheckGroundTypeCount();
  range->UGL_Description()->UGL_GroundTypes()->GroundType(0)->SetGroundTypeID(kSand);
  range->UGL_Description()->UGL_GroundTypes()->GroundType(1)->SetGroundTypeID(kClay);

  EXPECT_EQ(layer->DescriptionWithoutLF(), "Sand, brown dry");
  EXPECT_EQ(layer->TopDisplayText(), "1.50m");
  EXPECT_EQ(layer->GetUserClassName(), "to 4.00m Sand");
  EXPECT_EQ(at->GetUserClassName(), "at 2.00 m Sand");
  EXPECT_EQ(range->GetUserClassName(), "from 2.50 to 3.00 m w Sand / Clay");
  // One line for the layer and one for each sub-layer with a description. The range sub-layer has
  // none and adds no line, whereas the preview text below still lists it with its depths.
  EXPECT_EQ(layer->FullLayerDescription(), "Sand, brown dry\r\nPeat lens\r\n");
  // The "at" sub-layer has no bottom set, and the preview prints the stored value, hence 0.00m.
  EXPECT_EQ(layer->LayerPreviewText(),
            "1.50m-4.00m Sand, brown dry\r\n2.00m-0.00m Peat lens\r\n2.50m-3.00m ");
  // The collection compares by depth: an "at" sub-layer answers with its top, a range and a main
  // layer with their bottom. The number is written without trailing decimals.
  std::string id;
  EXPECT_TRUE(at->CollectionCompareItemID(id));
  EXPECT_EQ(id, "2");
  EXPECT_TRUE(range->CollectionCompareItemID(id));
  EXPECT_EQ(id, "3");
  EXPECT_TRUE(layer->CollectionCompareItemID(id));
  EXPECT_EQ(id, "4");
  // Without an enclosing borehole no depth text.
  auto loose = TG_Varnik::CreateRoot<TGClass_UGL_SubLayer>();
  EXPECT_EQ(loose->GetUserClassName(), "");
}

// The layer runs from 2 to 5. In automatic mode it is taken whole, whatever the range says.
// Otherwise it is cut to the range, so 4 to 9 leaves 4 to 5. An empty range, or one that only
// touches the layer at 5 or 2, gives false.
TEST_F(GroundDescLayersTest, CheckInsertToGraphicClipsToTheRange) {
  struct TCase {
    bool Auto;
    double RangeTop;
    double RangeBottom;
    bool Expected;
    double Top;
    double Bottom;
  };
  const TCase cases[] = {
      {true, 0, 0, true, 2, 5},     {false, 3, 3, false, 0, 0},  {false, 0, 10, true, 2, 5},
      {false, 3, 4, true, 3, 4},    {false, 0, 3, true, 2, 3},   {false, 4, 9, true, 4, 5},
      {false, 5, 9, false, 0, 0},   {false, 0, 2, false, 0, 0},
  };
  AddLayer(2);
  const TGClass_UGL_Layer* layer = AddLayer(5);
  for (const TCase& c : cases) {
    double top = 0;
    double bottom = 0;
    EXPECT_EQ(layer->CheckInsertToGraphic(c.Auto, c.RangeTop, c.RangeBottom, top, bottom), c.Expected)
        << c.RangeTop << "-" << c.RangeBottom;
    // Without an insertion the output depths have no meaning for the caller and are not compared.
    if (!c.Expected) continue;
    EXPECT_EQ(top, c.Top);
    EXPECT_EQ(bottom, c.Bottom);
  }
}

TEST_F(GroundDescLayersTest, LayerXMLOfPlainAndInterbeddedLayers) {
  AddLayer(1.5, kClay, {{kColour, "grey"}});
  TGClass_UGL_Layer* layer = AddLayer(4, kSand, {{kGrain, "fine"}});
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*layer);
  subLayer->SetAtDefined(false);
  // Only the bottom is defined, so the element must carry To without From; the fallback to the
  // layer's top is not written out.
  subLayer->SetBottomDefined(true);
  subLayer->SetBottom(3);
  TGClass_UGL_Description& interbedded = *subLayer->UGL_Description();
  interbedded.SetInterbeddedCode("w");
  interbedded.CheckGroundTypeCount();
  SetGroundType(*interbedded.UGL_GroundTypes()->GroundType(0), kGravel, {{kMoisture, "wet"}});
  interbedded.UGL_GroundTypes()->GroundType(1)->SetGroundTypeID(0);  // not chosen: no element
  TGClass_UGL_SubLayer* at = AddSubLayer(*layer);
  at->SetTopDefined(true);
  at->SetTop(2);

  // From="1.50" is taken from the bottom of the layer before. Depths have two decimals, a range
  // writes the ends it has, and an "at" sub-layer writes At alone. The interbedded sub-layer shows
  // one ground type although it holds two, since the second has ID 0.
  const std::string expected =
      "<MAINLAYER From=\"1.50\" To=\"4.00\" Unit=\"m\"><INTERBEDDING Code=\"no\" Value=\"no\">"
      "<GROUNDTYPE ID=\"1\" Code=\"S\" Name=\"Sand\">" + PropertyXML(kColour, "Colour", "") +
      PropertyXML(kGrain, "Grain", "fine") + "</GROUNDTYPE></INTERBEDDING>"
      "<SUBLAYER To=\"3.00\" Unit=\"m\"><INTERBEDDING Code=\"w\" Value=\"w\">"
      "<GROUNDTYPE ID=\"3\" Code=\"G\" Name=\"Gravel\">" + PropertyXML(kMoisture, "Moisture", "wet") +
      "</GROUNDTYPE></INTERBEDDING></SUBLAYER>"
      "<SUBLAYER At=\"2.00\" Unit=\"m\"><INTERBEDDING Code=\"no\" Value=\"no\">"
      "<GROUNDTYPE ID=\"1\" Code=\"S\" Name=\"Sand\">" + PropertyXML(kColour, "Colour", "") +
      PropertyXML(kGrain, "Grain", "") + "</GROUNDTYPE></INTERBEDDING></SUBLAYER></MAINLAYER>";
  // The "at" sub-layer gets its ground type only here, but before the XML is made; the expected
  // text above already counts on it.
  SetGroundType(*at->UGL_Description()->MainGroundType(), kSand, {});
  EXPECT_EQ(XMLOf(*layer), expected);

  // Outside a borehole the element stays empty.
  auto loose = TG_Varnik::CreateRoot<TGClass_UGL_Layer>();
  EXPECT_EQ(XMLOf(*loose), "<MAINLAYER/>");
}

TEST_F(GroundDescLayersTest, LayerTableRowsAndPropertyFields) {
  // Grain is set to an empty text here and exists in no other layer, yet the table must still have
  // a column for it.
  TGClass_UGL_Layer* plain = AddLayer(2, kSand, {{kColour, "brown"}, {kGrain, ""}});
  TGClass_UGL_Layer* interbedded = AddLayer(5, kClay, {{kColour, "grey"}});
  interbedded->UGL_Description()->SetInterbeddedCode("w");
  interbedded->UGL_Description()->CheckGroundTypeCount();
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*interbedded);
  subLayer->SetTopDefined(true);
  subLayer->SetTop(3);
  subLayer->UGL_Description()->SetInterbeddedCode("w");
  subLayer->UGL_Description()->CheckGroundTypeCount();
  SetGroundType(*subLayer->UGL_Description()->MainGroundType(), kClay, {{kColour, "black"}});

  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  Layers().CreateVarnikLayerTable(*table);
  ASSERT_EQ(table->RecordCount(), 3);
  // The column name is made of the standard's ID and the property's ID, each with four digits: 7
  // and 23 give UGL_0007_0023.
  const std::int32_t colour = table->FindFieldIndex("UGL_0007_0023");
  const std::int32_t grain = table->FindFieldIndex("UGL_0007_0024");
  ASSERT_GE(colour, 0);
  ASSERT_GE(grain, 0);
  struct TRow {
    const char* LayerID;
    const char* Counter;
    const char* From;
    const char* To;
    const char* Colour;
  };
  // A main layer has counter 0 and leaves DEPTHFROM empty; sub-layers count from 1 under the same
  // layer ID. The interbedded main layer leaves its colour column empty although its first ground
  // type is grey, while the interbedded sub-layer shows "black".
  const TRow rows[] = {{"0", "0", "", "2.00", "brown"}, {"1", "0", "", "5.00", ""}, {"1", "1", "3.00", "", "black"}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_Record* record = table->GetRecord(i);
    EXPECT_EQ(record->GetValue("LAYERID"), rows[i].LayerID) << i;
    EXPECT_EQ(record->GetValue("LAYERCNTR"), rows[i].Counter) << i;
    EXPECT_EQ(record->GetValue("DEPTHFROM"), rows[i].From) << i;
    EXPECT_EQ(record->GetValue("DEPTHTO"), rows[i].To) << i;
    EXPECT_EQ(record->GetValue(colour), rows[i].Colour) << i;
    EXPECT_EQ(record->GetValue(grain), "") << i;
    EXPECT_EQ(record->GetValue("GEOLDESC"), "") << i;
  }
  // Each row points back to the description it was made from, main layer or sub-layer alike. The
  // cast to the common base makes both sides the same pointer type.
  EXPECT_EQ(table->GetRecord(0)->VarnikTag, static_cast<TG_Varnik*>(plain->UGL_Description()));
  EXPECT_EQ(table->GetRecord(2)->VarnikTag, static_cast<TG_Varnik*>(subLayer->UGL_Description()));
}

// A layer query on a structured ground description reads the borehole of the column's data
// source as a layer table; any other source leaves the table as it was.
TEST_F(GroundDescLayersTest, LayerQueryTableOfTheDataSourcesBorehole) {
  AddLayer(2, kSand, {{kColour, "brown"}});
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*AddLayer(5, kClay));
  subLayer->SetTopDefined(true);
  subLayer->SetTop(3);
  // The fields are joined with slashes: "1/1/3.00/" is the first sub-layer of the second layer, at
  // 3.00 and without a bottom.
  const std::vector<std::string> borehole = {"0/0//2.00", "1/0//5.00", "1/1/3.00/"};
  const struct {
    const char* DataSource;
    std::vector<std::string> Rows;  // LAYERID/LAYERCNTR/DEPTHFROM/DEPTHTO; none: left alone
  } cases[] = {
      {"GD1", borehole},
      {"gd1", borehole},
      {"GDGEN", {}},     // a table without ground description
      {"GD1:SMP9", {}},  // a description type the object lacks
      {"NONE", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    // A marker field: it disappears when the table is rebuilt as a layer table and survives when
    // the table is left alone, so the two outcomes can be told apart even without rows.
    table->GetTableStructure()->GetFieldDefs()->AddField("MARK", "C", 10, 0);
    FObject->SVQ_GroundDescriptionPrepareTable(c.DataSource, *table);
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      const TGClass_Record& record = *table->GetRecord(i);
      rows.push_back(record.GetValue("LAYERID") + "/" + record.GetValue("LAYERCNTR") + "/" +
                     record.GetValue("DEPTHFROM") + "/" + record.GetValue("DEPTHTO"));
    }
    EXPECT_EQ(rows, c.Rows) << c.DataSource;
    // The marker must be there exactly when no rows were expected.
    EXPECT_EQ(table->FindFieldIndex("MARK") >= 0, c.Rows.empty()) << c.DataSource;
  }
}

TEST_F(GroundDescLayersTest, PropertyItemsFollowTheConfiguredGroundType) {
  TGClass_UGL_Layer* layer = AddLayer(2, kSand, {{kColour, "brown"}, {kGrain, "fine"}});
  TGClass_UGL_GroundType& groundType = *layer->UGL_Description()->MainGroundType();
  const auto ids = [&] {
    std::vector<std::uint16_t> result;
    for (std::int32_t i = 0; i < groundType.PropertyCount(); ++i)
      result.push_back(groundType.Property(i)->GetPVWord16(kUGLPropertyGUIDIdent));
    return result;
  };
  std::string lost;
  // Asks what a change to another ground type would lose, without making the change. Sand's colour
  // and grain both have values and gravel has neither property, so both names are listed, each
  // ending in CR LF. Clay keeps colour, which leaves grain.
  EXPECT_TRUE(groundType.CheckLooseProperties(kGravel, lost));
  EXPECT_EQ(lost, "Colour\r\nGrain\r\n");
  EXPECT_TRUE(groundType.CheckLooseProperties(kClay, lost));
  EXPECT_EQ(lost, "Grain\r\n");
  // An empty value is no loss: after this the change to clay reports nothing, and the list is
  // cleared of the names from the call before.
  groundType.FindPropertyItem(kGrain)->SetPVString(kUGLPropValueIdent, "");
  EXPECT_FALSE(groundType.CheckLooseProperties(kClay, lost));
  EXPECT_EQ(lost, "");

  // With false, missing properties are added and the others stay, so moisture joins colour and
  // grain. With true, those foreign to gravel go. An unknown ground type such as 99 needs none,
  // which leaves the list empty.
  groundType.PrepareNeededProperties(kGravel, false);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{kColour, kGrain, kMoisture}));
  groundType.PrepareNeededProperties(kGravel, true);
  EXPECT_EQ(ids(), (std::vector<std::uint16_t>{kMoisture}));
  EXPECT_EQ(groundType.FindPropertyItem(kMoisture)->GetPVString(kUGLPropValueIdent), "");
  groundType.PrepareNeededProperties(99, true);
  EXPECT_TRUE(ids().empty());
  groundType.SetGroundTypeID(99);
  EXPECT_FALSE(groundType.CheckLooseProperties(kSand, lost));
  EXPECT_EQ(lost, "");
}

TEST_F(GroundDescLayersTest, GroundTypeStructureRecordAndMask) {
  // Link 1 of sand is grain. Hiding it for sub-layers affects the mask made for a sub-layer, while
  // the main layer's mask keeps both properties.
  ConfGroundType(kSand)->UGL_Conf_PropertyLinks()->PropertyLink(1)->SetPVBoolean(
      TGClass_UGL_Conf_PropertyLink::SubVisibleIdent, false);
  FStandard->UGL_Conf_Properties()->Property(1)->SetDictionary("S3GRAIN");
  TGClass_UGL_Layer* layer = AddLayer(2.5, kSand, {{kColour, "brown"}});
  const TGClass_UGL_GroundType& groundType = *layer->UGL_Description()->MainGroundType();

  std::unique_ptr<TGClass_TableStructure> structure;
  std::unique_ptr<TGClass_Record> record;
  ASSERT_TRUE(groundType.CreateStructureAndRuntimeRecord(structure, record));
  EXPECT_EQ(structure->GetDescription()->Tab_Opt(), 1280u);
  EXPECT_EQ(structure->GetDescription()->Tab_Type(), 2);
  EXPECT_EQ(structure->GetDescription()->Tab_Desc(), "GD1");
  // The fields are named by the property ID as plain decimal text, unlike the padded names of the
  // layer table.
  const TGClass_FieldDef* colour = structure->GetFieldDefs()->FindFieldDef("23");
  const TGClass_FieldDef* grain = structure->GetFieldDefs()->FindFieldDef("24");
  ASSERT_NE(colour, nullptr);
  ASSERT_NE(grain, nullptr);
  EXPECT_EQ(colour->Field_Dic(), "");
  EXPECT_EQ(grain->Field_Dic(), "S3GRAIN");
  EXPECT_EQ(grain->Field_Len(), 254);
  EXPECT_EQ(record->GetValue(structure->GetFieldDefs()->FindFieldIndex("23")), "brown");
  // The record also carries the depth of the enclosing layer, with two decimals, next to the
  // property values.
  EXPECT_EQ(record->GetValue(structure->GetFieldDefs()->FindFieldIndex("DEPTHTO")), "2.50");

  struct TMaskCase {
    bool ForSubLayer;
    bool Header;
    std::int16_t Height;
    std::int32_t Items;
  };
  // Each shown property takes 25 of height and two items: two properties give 90 and 4, one gives
  // 65 and 2. A header adds one item and another 25, so 115 and 5. The header case must come last,
  // because the header stays in the configuration.
  for (const TMaskCase& c : {TMaskCase{false, false, 90, 4}, TMaskCase{true, false, 65, 2},
                             TMaskCase{false, true, 115, 5}}) {
    if (c.Header)
      static_cast<TGClass_UGL_Conf_MaskHeader*>(ConfGroundType(kSand)->MaskHeaders()->AddClassToCollection(
                                                    TGClass_UGL_Conf_MaskHeader::StaticVarnikClass()))
          ->SetGUIDValue(kGrain);
    std::unique_ptr<TGClass_Mask> mask = groundType.InputMaskNeeded(c.ForSubLayer, 100);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Descriptor(), "$_UGLRT");
    EXPECT_EQ(mask->Width(), 340);
    EXPECT_EQ(mask->Height(), c.Height);
    TGClass_MaskPage* page = static_cast<TGClass_MaskPage*>(mask->MaskPages()->At(0));
    EXPECT_EQ(page->MaskItems()->Count(), c.Items);
  }
  // The header is still configured here, and the edit item is found by the property ID used as
  // field name.
  EXPECT_NE(groundType.InputMaskNeeded(false, 100)->FindItem_Edit("24"), nullptr);
}

TEST_F(GroundDescLayersTest, GroundTypeValidityAndLegendNumber) {
  TGClass_UGL_Layer* layer = AddLayer(2, kSand);
  TGClass_UGL_GroundType& groundType = *layer->UGL_Description()->MainGroundType();
  ConfGroundType(kSand)->UGL_Conf_PropertyLinks()->PropertyLink(0)->SetPVBoolean(
      TGClass_UGL_Conf_PropertyLink::MainRequiredIdent, true);
  TTG_ValidInfo info;
  // Required but empty: only fields with a dictionary take part.
  EXPECT_TRUE(groundType.ClassIsValid(&groundType, info));
  // The class data are the letter U, a tab and the ground type's ID.
  EXPECT_EQ(groundType.UGLClassData(), "U\t1");
  // ID 0 stands for a ground type not yet chosen. It is invalid, and it writes no XML element, so
  // the root stays without children.
  groundType.SetGroundTypeID(0);
  EXPECT_FALSE(groundType.ClassIsValid(&groundType, info));
  EXPECT_EQ(info.ErrorMessage, "Choose a ground type.");
  TUGLXMLNode root("ROOT");
  groundType.UGLXML(root, 0);
  EXPECT_EQ(root.ChildCount(), 0u);

  TGClass_UGL_Description& description = *layer->UGL_Description();
  // The legend number is the text before the decimal point, and both parts count: "12.0000" gives
  // "12", while "12" has no point and ".5" has nothing before it, so both give an empty text.
  for (const auto& [result, legend] : {std::pair{"12.0000", "12"}, {"12", ""}, {"", ""}, {".5", ""}}) {
    description.VLQ_RESULT = result;
    EXPECT_EQ(description.AGSLegendNumber(), legend) << result;
  }
}

// A property of a SEP3 dictionary answers as the registration's own check does.
TEST_F(GroundDescLayersTest, ASEP3PropertyIsCheckedBySyntax) {
  CreateSystemDictionaryRegistration();
  // Frees the global registration on leaving the test, however it ends. It is declared before the
  // dictionaries, so it runs after they have been destroyed.
  struct TFree {
    ~TFree() { FreeSystemDictionaryRegistration(); }
  } freeRegistration;
  TSEP3TestDictionaries sep3;
  sep3.AddSyntaxCheckTypes();
  sep3.MoveInto(*SystemDictionaryRegistration());
  // Property 1 is grain, which the loop below fills with the texts to check. It needs a
  // dictionary, since a property without one takes no part in the check.
  FStandard->UGL_Conf_Properties()->Property(1)->SetDictionary("S3PETRO");
  TGClass_UGL_Layer* layer = AddLayer(2, kSand);
  TGClass_UGL_GroundType& groundType = *layer->UGL_Description()->MainGroundType();
  for (const TSEP3ValidationCase& current : SEP3ValidationCases()) {
    SCOPED_TRACE(current.Text);
    groundType.FindPropertyItem(kGrain)->SetPVString(kUGLPropValueIdent, current.Text);
    TTG_ValidInfo info;
    EXPECT_EQ(groundType.CheckProperties(info), current.Valid);
    EXPECT_EQ(info.ErrorMessage, current.Message);
    // The placeholder of the message must have been replaced by its text.
    EXPECT_EQ(info.ErrorMessage.find("%s"), std::string::npos);
    EXPECT_EQ(info.ErrorRelNode, nullptr);
  }
}

TEST_F(GroundDescLayersTest, DisplayNameUnderGermanLeavesTheEnglishNameAlone) {
  TGClass_UGL_Conf_GroundType* conf = ConfGroundType(kSand);
  conf->Name_LocalizeStrings()->SetString(gstr_english, "Sand (en)");
  conf->Name_LocalizeStrings()->SetString(gstr_german, "Sand (de)");
  TGClass_UGL_Layer* layer = AddLayer(2, kSand);
  // The layer is made under English first and the language changed afterwards, so the name has to
  // follow the language current at the time of the question.
  TMessageTableGuard german{TMessageSource::DataFile, gstr_german};
  // Clears the stored display name, so that a text formed under English cannot be the answer.
  layer->UGL_Description()->MainGroundType()->FRuntimeClassNameDescription.clear();
  EXPECT_EQ(layer->UGL_Description()->MainGroundType()->GetUserClassName(), "Sand (de)");
  // Asking for the German name must not write it into the configuration, which all layers with
  // this ground type share.
  EXPECT_EQ(conf->Name_LocalizeStrings()->GetString(gstr_english), "Sand (en)");
}

TEST_F(GroundDescLayersTest, SearchAndReplaceCountsChangedValues) {
  TGClass_UGL_Layer* first = AddLayer(2);
  first->SetDescription("sand and sand");
  first->SetGroundUnit("sandstone");
  TGClass_UGL_Layer* second = AddLayer(4);
  second->SetDescription("Sand");
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*second);
  subLayer->SetDescription("silty sand");
  // The result counts changed values, not hits. "sand and sand" counts once and has only its first
  // hit replaced; "Sand" is no hit, as the text search minds case; the sub-layer is the second.
  // The field name is accepted in lower case.
  EXPECT_EQ(FBorehole->SearchAndReplace("geoldesc", "sand", "Sand"), 2);
  EXPECT_EQ(first->Description(), "Sand and sand");
  EXPECT_EQ(second->Description(), "Sand");
  EXPECT_EQ(subLayer->Description(), "silty Sand");
  EXPECT_EQ(FBorehole->SearchAndReplace("GROUNDUNIT", "sand", "Sand"), 1);
  EXPECT_EQ(first->GroundUnit(), "Sandstone");
  // No layer has a unit symbol, so nothing changes and the count is 0.
  EXPECT_EQ(FBorehole->SearchAndReplace("UNITSYMBOL", "S", "s"), 0);
}

TEST_F(GroundDescLayersTest, LocationObjectQuestionsAnswerFromTheLayers) {
  // Selection expressions are evaluated by the formula evaluator.
  RegisterFormelTreeEvaluator();
  EXPECT_FALSE(Ground().GObjectClassData_HasLayerData());
  // The same unit lies above and below another one, which shows that the depths are listed per
  // layer and not merged into one range from 0 to 7.
  AddLayer(2)->SetGroundUnit("Quaternary");
  AddLayer(5)->SetGroundUnit("Tertiary");
  AddLayer(7)->SetGroundUnit("Quaternary");
  EXPECT_TRUE(Ground().GObjectClassData_HasLayerData());
  double top = -1;
  double bottom = -1;
  ASSERT_TRUE(Ground().GObjectClassData_GetLayerDepthRange(top, bottom));
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 7);
  std::string unit;
  EXPECT_TRUE(FBorehole->GObjectClassData_FindGroundUnitByDepth(3, unit));
  EXPECT_EQ(unit, "Tertiary");
  EXPECT_FALSE(FBorehole->GObjectClassData_FindGroundUnitByDepth(8, unit));

  auto depths = TG_Varnik::CreateRoot<TGClass_Table>();
  FBorehole->GObjectClassData_AddGroundUnitDepths("Quaternary", *depths);
  ASSERT_EQ(depths->RecordCount(), 2);
  // The second record is the third layer: top 5, bottom 7 and its unit.
  EXPECT_EQ(depths->GetRecord(1)->GetValue(0), "5");
  EXPECT_EQ(depths->GetRecord(1)->GetValue(1), "7");
  EXPECT_EQ(depths->GetRecord(1)->GetValue(2), "Quaternary");

  bool holds = false;
  // The return value tells whether the question could be answered at that depth, and the output
  // parameter holds the outcome. At depth 1 the layer exists but is Quaternary, so the call
  // succeeds with false.
  EXPECT_TRUE(FBorehole->GObjectClassData_CalculateLayerSelection(3, "$GROUNDUNIT$ = 'Tertiary'", holds));
  EXPECT_TRUE(holds);
  EXPECT_TRUE(FBorehole->GObjectClassData_CalculateLayerSelection(1, "$GROUNDUNIT$ = 'Tertiary'", holds));
  EXPECT_FALSE(holds);
  // This variant returns the outcome itself, so a depth below the last layer simply gives false.
  EXPECT_FALSE(FBorehole->CalulateLayerSelection(9, "$GROUNDUNIT$ = 'Tertiary'"));

  TGroundLayerInfo info;
  ASSERT_TRUE(FBorehole->GObjectClassData_GetLayer(1, info));
  EXPECT_EQ(info.Top, 2);
  EXPECT_EQ(info.Bottom, 5);
  EXPECT_EQ(info.GroundTypeCount, 1);
  EXPECT_EQ(FBorehole->GObjectClassData_GetLayerCount(), 3);
  // The evaluator is registered globally, so it is taken out again for the tests that follow.
  UnregisterExpressionEvaluator();
}

TEST_F(GroundDescLayersTest, RoundTripThroughTheStreamKeepsIdentities) {
  TGClass_UGL_Layer* plain = AddLayer(2, kSand, {{kColour, "brown"}, {kGrain, "fine"}});
  plain->SetDescription("Sand, brown");
  plain->SetUserDefinedDescription(true);
  TGClass_UGL_Layer* interbedded = AddLayer(5, kClay, {{kColour, "grey"}});
  interbedded->UGL_Description()->SetInterbeddedCode("w");
  interbedded->UGL_Description()->CheckGroundTypeCount();
  SetGroundType(*interbedded->UGL_Description()->UGL_GroundTypes()->GroundType(1), kGravel, {{kMoisture, "wet"}});
  TGClass_UGL_SubLayer* subLayer = AddSubLayer(*interbedded);
  subLayer->SetTopDefined(true);
  subLayer->SetTop(3);
  subLayer->SetUGL_SubLayerStreamGUID("{stream}");
  SetGroundType(*subLayer->UGL_Description()->MainGroundType(), kClay, {{kColour, "black"}});

  // Walks the whole tree below the ground description and collects the identities in the order
  // met. Comparing two such lists shows lost, new and reordered objects alike.
  const auto identities = [this] {
    std::vector<std::string> result;
    Ground().ProcessClass(TG_Varnik::StaticVarnikClass(), [&](TG_Varnik* object) {
      if (object->IsExactly(TGClass_UGL_Layer::StaticVarnikClass()))
        result.push_back(object->GetPVString(TGClass_UGL_Layer::UGL_LayerGUIDIdent));
      if (object->IsExactly(TGClass_UGL_SubLayer::StaticVarnikClass()))
        result.push_back(object->GetPVString(TGClass_UGL_SubLayer::UGL_SubLayerGUIDIdent));
      if (object->IsExactly(TGClass_UGL_GroundType::StaticVarnikClass()))
        result.push_back(object->GetPVString(TGClass_UGL_GroundType::UGL_GroundTypeIDIdent));
      if (object->GetVarnikClassRegGUID() == kUGL_PropertyClassID)
        result.push_back(object->GetPVString(kUGLPropertyIdentityIdent));
    });
    return result;
  };
  const std::vector<std::string> identitiesBefore = identities();
  // Two layers, one sub-layer, four ground types (one, two and one) and five properties: two of
  // sand, one each of clay and gravel in the interbedded layer, and one of the sub-layer's clay.
  // The sum of 12 proves that the walk reaches all levels.
  EXPECT_EQ(identitiesBefore.size(), 2u + 1u + 4u + 5u);
  const std::string xmlBefore = XMLOf(*interbedded);
  const std::string before = Ground().SaveToClassXMLString();
  TVarnikStream stream;
  Ground().SaveVarnikClassToStream(stream);
  // Emptied so that what is found later can come only from the stream. FBorehole and the layer
  // pointers above dangle from here on and must not be used.
  Ground().UGL_Boreholes()->FreeAll();
  // Saving leaves the position at the end of the written data, so reading has to start again from
  // the beginning.
  stream.SetPosition(0);
  Ground().LoadVarnikClassFromStream(stream);
  EXPECT_EQ(Ground().SaveToClassXMLString(), before);

  // Layers() works through this pointer, so it has to be set to the loaded borehole before the
  // checks below.
  FBorehole = Ground().UGL_Boreholes()->Borehole(0);
  ASSERT_NE(FBorehole, nullptr);
  ASSERT_EQ(Layers().LayerCount(), 2);
  EXPECT_EQ(identities(), identitiesBefore);
  EXPECT_EQ(Layers().Layer(0)->Description(), "Sand, brown");
  EXPECT_TRUE(Layers().Layer(0)->UserDefinedDescription());
  // The loaded layer is fetched by index, because the former pointer belongs to a freed object.
  // Equal XML covers depths, codes, ground types and property values in one comparison.
  EXPECT_EQ(XMLOf(*Layers().Layer(1)), xmlBefore);
  EXPECT_EQ(Layers().Layer(1)->UGL_Description()->UGL_GroundTypes()->Count(), 2);
  EXPECT_EQ(Layers().Layer(1)->UGL_SubLayers()->SubLayer(0)->UGL_SubLayerStreamGUID(), "{stream}");
}

}  // namespace
}  // namespace varnik
