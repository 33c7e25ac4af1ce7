// The ground model: stored forms, the bottom variant of older units, normalised behaviours and
// ground types, the depth cascade on adding, deleting and converting units, the behaviours all
// analyses offer, the missing bottom property, display texts and the kernel elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/GroundMassXml.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

constexpr std::string_view kAnalysisA = "{A1000000-0000-0000-0000-00000000000A}";
constexpr std::string_view kAnalysisB = "{A1000000-0000-0000-0000-00000000000B}";

// Installs no configuration by itself: a test calls InstallConfig before it creates ground models.
// The helpers then add units, read their bottoms in order of depth and compare objects by their
// stored bytes.
class KorvelGroundMassTest : public TKorvelTest {
 protected:
  KorvelGroundMassTest() : TKorvelTest("KorvelGroundMassTest") {}

  // A configuration with the bottom property (one decimal), the behaviour and ground-type
  // dictionaries and two analyses whose norms offer behaviours by code and display order.
  void InstallConfig(bool withBottom = true) {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    Config = config.get();
    // Leaving out the bottom property changes nothing else, so a test can store a model with it
    // and load the same model without it.
    if (withBottom) {
      auto* bottom = static_cast<TGClass_InputProperty*>(
          config->InputProperties()->AddClassToCollection(TGClass_InputProperty::StaticVarnikClass()));
      bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
      bottom->SetMacroName("zbot");
      bottom->SetDescription("Unterkante");
      // The single decimal shows up in the expected texts, for example "2.5" for a bottom variant
      // and "1.0" in the display name.
      bottom->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
      bottom->NumericDefinitions()->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 500);
    }
    // Behaviours have a code and a text that differ, because units store the code while lists and
    // kernel elements show the text. The code y is offered by neither analysis below.
    for (const auto& [code, text] : std::vector<std::pair<const char*, const char*>>{
             {"c", "Cohesive"}, {"f", "frictional"}, {"r", "rock"}, {"x", "Extra"}, {"y", "young"}})
      config->DictionaryGroundBehaviour()->Codes()->CODE_Add(code, text, "");
    config->DictionaryGroundType()->Codes()->CODE_Add("T", "Ton", "");
    // The ground type S has no text on purpose: replacing a code by its text must not leave such a
    // unit with an empty type.
    config->DictionaryGroundType()->Codes()->CODE_Add("S", "", "");
    // A offers f (10), c (9), r (9), x (9); B offers f, r, x but not c.
    AddAnalysis(*config, kAnalysisA, {{"f", 10}, {"c", 9}, {"r", 9}, {"x", 9}});
    AddAnalysis(*config, kAnalysisB, {{"x", 1}, {"r", 2}, {"f", 3}});
    InstallKorvelConfig(std::move(config));
  }

  // Gives the analysis one model with one norm and hangs the behaviours under that norm's ground
  // model. The number is the display order by which the offered behaviours are sorted.
  static void AddAnalysis(TGClass_Korvel_Config& config, std::string_view guid,
                          const std::vector<std::pair<const char*, int>>& behaviours) {
    auto* analysis = static_cast<TGClass_Korvel_Analyse*>(
        config.Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
    analysis->SetGUID(guid);
    auto* model = static_cast<TGClass_Korvel_Analyse_Model*>(
        analysis->Models()->AddClassToCollection(TGClass_Korvel_Analyse_Model::StaticVarnikClass()));
    auto* norm = static_cast<TGClass_Korvel_Analyse_Norm*>(
        model->Korvel_Norms()->AddClassToCollection(TGClass_Korvel_Analyse_Norm::StaticVarnikClass()));
    for (const auto& [code, order] : behaviours) {
      auto* behaviour = static_cast<TGClass_Korvel_Analyse_GM_GBehaviour*>(
          norm->GroundModel()->GroundBehaviours()->AddClassToCollection(
              TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass()));
      behaviour->SetPVString(TGClass_Korvel_Analyse_GM_GBehaviour::GBehaviourCodeIdent, code);
      behaviour->SetPVInt16(TGClass_Korvel_Analyse_GM_GBehaviour::DisplayOrderIdent, static_cast<std::int16_t>(order));
    }
  }

  // Appends a unit below the existing ones and sets no depth. The collection gives it one: the
  // first unit ends at 1, the next at 2.
  static TGClass_KorvelO_GroundUnit* AddUnit(TGClass_KorvelO_GroundMass& model) {
    return static_cast<TGClass_KorvelO_GroundUnit*>(
        model.KorvelO_GroundUnits()->AddClassToCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass()));
  }

  // Collection order is depth order, so a shifted or misplaced unit shows directly in the returned
  // list.
  static std::vector<double> Bottoms(const TGClass_KorvelO_GroundMass& model) {
    std::vector<double> bottoms;
    for (std::int32_t i = 0; i < model.KorvelO_GroundUnits()->Count(); ++i)
      bottoms.push_back(model.KorvelO_GroundUnits()->Unit(i)->Bottom());
    return bottoms;
  }

  // Writes an object in its binary form so that tests can compare complete contents, including
  // fields they do not name.
  static std::vector<std::uint8_t> StreamBytes(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  TGClass_Korvel_Config* Config = nullptr;
};

TEST_F(KorvelGroundMassTest, ANewGroundModelHasItsDefaultsAndRoundTrips) {
  InstallConfig();
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  EXPECT_EQ(model->Name(), "GM#");
  EXPECT_EQ(model->GUID().size(), 38U);
  // Ground models have a default unit system constant of their own, apart from the built-in one
  // that foundations start with.
  EXPECT_EQ(model->UnitSystemGUID(), kGroundModelDefaultUnitSystemGUID);
  EXPECT_FALSE(model->IsGenerator());
  // The type is set as the text and the behaviour as the code, the forms that loading leaves
  // unchanged, so the bytes can match afterwards.
  AddUnit(*model)->SetGroundType("Ton");
  AddUnit(*model)->SetGroundBehaviour("f");
  model->SetName("Baugrund Ä");

  for (const bool xml : {false, true}) {
    SCOPED_TRACE(xml);
    std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(kKorvelO_GroundMassClassID);
    if (xml) {
      const std::string text = model->SaveToClassXMLString();
      loaded->LoadFromClassXMLString(text);
      EXPECT_EQ(loaded->SaveToClassXMLString(), text);
    } else {
      TVarnikStream stream(StreamBytes(*model));
      loaded->LoadVarnikClassFromStream(stream);
    }
    // Both rounds are measured against the binary form, so the XML round also has to restore
    // whatever the binary form stores.
    EXPECT_EQ(StreamBytes(*loaded), StreamBytes(*model));
    // The registry returns the base class, so the cast also confirms that the class ID produced a
    // ground model.
    auto* copy = dynamic_cast<TGClass_KorvelO_GroundMass*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Bottoms(*copy), (std::vector<double>{1.0, 2.0}));
  }
  // Classes of their own under their IDs.
  for (const std::uint16_t id : {kKorvelO_GroundUnitClassID, kKorvelO_GroundUnitsClassID, kKorvelO_GroundMassClassID,
                                 kKorvelO_CoordinatesClassID}) {
    // Units and coordinates are created here as roots without a ground model around them, and have
    // to save and load in that state too.
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(id);
    EXPECT_EQ(object->GetVarnikClassRegGUID(), id);
    TVarnikStream stream(StreamBytes(*object));
    std::unique_ptr<TG_Varnik> again = CreateRootByClassID(id);
    again->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(StreamBytes(*again), StreamBytes(*object)) << id;
  }
}

// Older units hold words where codes are expected and have no bottom variant. Loading turns a
// behaviour into its code and a ground type into its text, two opposite directions, and rebuilds
// the variant from the stored depth.
TEST_F(KorvelGroundMassTest, OlderUnitsAreNormalisedOnLoad) {
  InstallConfig();
  struct TCase {
    std::string Behaviour, Type, ExpectedBehaviour, ExpectedType, BehaviourName;
  };
  // "Drained" and "Undrained" map to f and c, and dictionary texts match regardless of case.
  // "Sand" is unknown and stays, with "?" as its name. The type code T becomes "Ton", but the
  // lower-case t is no match, and S stays because its text is empty.
  const std::vector<TCase> cases = {
      {"Drained", "T", "f", "Ton", "frictional"},     {"FRICTIONAL", "t", "f", "t", "frictional"},
      {"Undrained", "Ton", "c", "Ton", "Cohesive"},   {"cohesive", "", "c", "", "Cohesive"},
      {"rock", "S", "r", "S", "rock"},                 {"Sand", "T", "Sand", "Ton", "?"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Behaviour + " " + c.Type);
    // A unit as stored before the bottom variant existed.
    auto stored = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundUnit>();
    // Written straight into the stored field. SetBottom is the route that also moves other units
    // and keeps the variant in step.
    stored->SetPVReal(TGClass_KorvelO_GroundUnit::BottomIdent, 2.5);
    stored->SetGroundBehaviour(c.Behaviour);
    stored->SetGroundType(c.Type);
    // Removing the variant before saving reproduces the older stored form. The assertion below
    // makes sure that loading really has something to rebuild.
    stored->FreeCollectionItem(stored->BottomVariant());
    ASSERT_EQ(stored->BottomVariant(), nullptr);
    TVarnikStream stream(StreamBytes(*stored));
    auto unit = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundUnit>();
    // Loading alone has to normalise the unit; GObjectClassData_AfterLoad is not called here.
    unit->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(unit->GroundBehaviour(), c.ExpectedBehaviour);
    EXPECT_EQ(unit->GroundType(), c.ExpectedType);
    EXPECT_EQ(unit->GroundBehaviourName(), c.BehaviourName);
    ASSERT_NE(unit->BottomVariant(), nullptr);
    EXPECT_EQ(unit->BottomVariant()->InputValue(), "2.5");
  }
}

// Where the older property is stored, its value is copied to whichever of the two new ones is
// absent.
TEST_F(KorvelGroundMassTest, TheOlderPropertyIsCopiedUnderBothNewOnes) {
  InstallConfig();
  struct TCase {
    std::vector<std::string> Stored;
    std::vector<std::string> Expected;
  };
  const std::string oldGUID(kGroundUnitOldPropertyGUID);
  const std::string new1(kGroundUnitNewPropertyGUID1);
  const std::string new2(kGroundUnitNewPropertyGUID2);
  // Missing copies go to the end and present ones are not doubled: with the old property and new2
  // stored, only new1 is appended. Without the old property nothing is derived, so new1 alone
  // stays alone.
  const std::vector<TCase> cases = {
      {{oldGUID}, {oldGUID, new1, new2}},
      {{oldGUID, new2}, {oldGUID, new2, new1}},
      {{new1}, {new1}},
      {{}, {}},
  };
  for (const TCase& c : cases) {
    auto stored = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundUnit>();
    for (const std::string& guid : c.Stored) {
      auto* value = static_cast<TGClass_InputPropertyValue*>(stored->InputPropertiesValues()->AddClassToCollection(
          TGClass_InputPropertyValue::StaticVarnikClass()));
      value->SetPropertyGUID(guid);
      // All stored values are equal, so the loop below can expect 7.5 for copied and original
      // entries alike.
      value->SetInputValue("7.5");
    }
    TVarnikStream stream(StreamBytes(*stored));
    auto unit = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundUnit>();
    unit->LoadVarnikClassFromStream(stream);
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < unit->InputPropertiesValues()->Count(); ++i) {
      guids.push_back(unit->InputPropertiesValues()->Value(i)->PropertyGUID());
      EXPECT_EQ(unit->InputPropertiesValues()->Value(i)->InputValue(), "7.5");
    }
    EXPECT_EQ(guids, c.Expected);
  }
}

TEST_F(KorvelGroundMassTest, DepthsCascadeOnAddInsertDeleteAndSetButNotOnConversion) {
  InstallConfig();
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  TGClass_KorvelO_GroundUnits& units = *model->KorvelO_GroundUnits();
  AddUnit(*model);
  AddUnit(*model);
  AddUnit(*model);
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{1, 2, 3}));
  // Moving the first bottom from 1 to 3 shifts the deeper units by the same 2, from 2 to 4 and
  // from 3 to 5, so they keep their thickness.
  units.Unit(0)->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, 3.0);
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{3, 4, 5}));
  // The bottom variant has to follow the shift too, since it is the value that a later conversion
  // reads back.
  EXPECT_DOUBLE_EQ(units.Unit(2)->BottomVariant()->RealValue(), 5.0);
  // Inserted under the unit with bottom 3 (the editor tells the unit at its place): one unit
  // thick, the deeper ones one lower.
  units.InsertClassToCollection(1, TGClass_KorvelO_GroundUnit::StaticVarnikClass())->AfterAddCollectionItem();
  // The new unit ends at 3 + 1 = 4, and the two units now below it move from 4 to 5 and from 5 to
  // 6.
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{3, 4, 5, 6}));
  // The shift acts downwards: moving the third bottom from 5 to 6 takes the last one from 6 to 7,
  // while 3 and 4 stay.
  units.Unit(2)->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, 6.0);
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{3, 4, 6, 7}));
  // Deleting the unit 2.0 thick moves the deeper one up by 2.0.
  bool handled = false;
  // The hook has to run before the unit is freed, because it needs the thickness 6 - 4 = 2 to move
  // the last unit from 7 to 5. It leaves handled false, so freeing the unit remains the caller's
  // task.
  units.BeforeDeleteCollectionItem(units.Unit(2), handled);
  EXPECT_FALSE(handled);
  units.FreeCollectionItem(units.Unit(2));
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{3, 4, 5}));
  // The top of a unit is the bottom of the one above it, here 3.0.
  EXPECT_DOUBLE_EQ(units.Unit(1)->Top(), 3.0);
  // Without recalculation only the unit itself moves, and a conversion never shifts.
  units.Unit(0)->FDoRecalc = false;
  units.Unit(0)->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, 3.5);
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{3.5, 4, 5}));
  // Recalculation is switched on again so that the next step proves something: the conversion
  // itself has to suppress the shift, not a flag left off by the test.
  units.Unit(0)->FDoRecalc = true;
  units.Unit(0)->BottomVariant()->SetRealValue(2.0);
  // The conversion carries the variant's 2.0 over to the bottom, which was 3.5. The units at 4 and
  // 5 stay, as they are converted in their own right and a shift on top would move them twice.
  units.Unit(0)->UNITS_GRAPHIC_UnitSystemConvert(model->UnitSystemGUID());
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{2.0, 4, 5}));
  // The suppression is temporary; the flag must be back afterwards or later edits would stop
  // moving the deeper units.
  EXPECT_TRUE(units.Unit(0)->FDoRecalc);
}

TEST_F(KorvelGroundMassTest, PossibleBehavioursAreThoseOfEveryAnalysisInDisplayOrder) {
  InstallConfig();
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  TGClass_KorvelO_GroundUnit* unit = AddUnit(*model);
  // Starts with an empty list on each call, so the results before and after adding an analysis do
  // not mix.
  const auto possible = [&] {
    TStringList list;
    unit->GetPossibleBehaviours(list);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.Count(); ++i) names.push_back(list[i]);
    return names;
  };
  // A model without analyses offers no behaviours, rather than the whole dictionary.
  EXPECT_TRUE(possible().empty());
  auto* a = static_cast<TGClass_KorvelO_Analyse*>(
      model->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  a->SetGUID(kAnalysisA);
  // "10" before "9"; equal orders by descending name ignoring case.
  EXPECT_EQ(possible(), (std::vector<std::string>{"frictional", "rock", "Extra", "Cohesive"}));
  auto* b = static_cast<TGClass_KorvelO_Analyse*>(
      model->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  b->SetGUID(kAnalysisB);
  // A behaviour must be offered by both analyses: "Cohesive" drops out because B does not list c.
  EXPECT_EQ(possible(), (std::vector<std::string>{"frictional", "rock", "Extra"}));
  unit->SetGroundBehaviour("c");
  // The code c is in the dictionary and offered by A, yet B lacks it, so the unit's behaviour does
  // not count as possible.
  EXPECT_FALSE(unit->HasPossibleBehaviour());
  unit->SetGroundBehaviour("r");
  EXPECT_TRUE(unit->HasPossibleBehaviour());
  // An analysis without configuration leaves nothing.
  auto* none = static_cast<TGClass_KorvelO_Analyse*>(
      model->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  // No configured analysis has this GUID. It contributes an empty offer, and the behaviours common
  // to all three are then none.
  none->SetGUID("{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(possible().empty());
}

TEST_F(KorvelGroundMassTest, AMissingBottomPropertyRaisesFromPreparationButNotFromLoad) {
  InstallConfig();
  auto stored = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  AddUnit(*stored);
  AddUnit(*stored)->SetGroundType("Ton");
  // The bytes are taken while the bottom property is configured. They are the reference for
  // showing that neither loading nor a failed preparation alters the model.
  const std::vector<std::uint8_t> bytes = StreamBytes(*stored);
  // Replaces the installed configuration with one that lacks the bottom property, before the
  // stored model is read.
  InstallConfig(false);
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  TVarnikStream stream(bytes);
  model->LoadVarnikClassFromStream(stream);
  // Loading has to tolerate the gap so that the model can still be opened; the depths come from
  // the stored data.
  EXPECT_NO_THROW(model->GObjectClassData_AfterLoad());
  EXPECT_EQ(Bottoms(*model), (std::vector<double>{1, 2}));
  EXPECT_EQ(StreamBytes(*model), bytes);
  // The exception is caught by hand because its text is checked as well. The search is for a part
  // of the message, which may hold more than that.
  try {
    model->PrepareProperties();
    ADD_FAILURE() << "prepared without the bottom property";
  } catch (const EVarnikError& error) {
    EXPECT_NE(std::string(error.what()).find("Property GMM_ZBOT not found!"), std::string::npos) << error.what();
  }
  // A failed preparation must not leave the model half changed: it still writes the same bytes as
  // before the call.
  EXPECT_EQ(StreamBytes(*model), bytes);
}

TEST_F(KorvelGroundMassTest, DisplayTextsAndCounts) {
  InstallConfig();
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  EXPECT_EQ(model->GetUserClassName(), "GM#");
  AddUnit(*model);
  TGClass_KorvelO_GroundUnit* unit = AddUnit(*model);
  unit->SetGroundType("Ton");
  unit->SetGroundBehaviour("f");
  // The range runs from the bottom of the unit above, 1.0, to the unit's own bottom, 2.0. The type
  // is shown as stored, the behaviour code f by its text.
  EXPECT_EQ(unit->GetUserClassName(), " 1.0  to  2.0  Ton - frictional");
  EXPECT_EQ(model->VariationCount(), 1);
  unit->BottomVariant()->SetVariationType(ipnt_list);
  // Three listed bottoms for one unit and a single value for the other give three variations. The
  // display keeps 2.0 as the bottom and adds 4.5, the far end of the list, in brackets.
  unit->BottomVariant()->SetInputValueList("2.0,3.0,4.5");
  EXPECT_EQ(model->VariationCount(), 3);
  EXPECT_EQ(unit->GetUserClassName(), " 1.0  to  2.0(4.5)  Ton - frictional");
}

TEST_F(KorvelGroundMassTest, KernelElementsWriteTheirAttributesInOrder) {
  InstallConfig();
  auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  model->SetName("GM 1");
  TGClass_KorvelO_GroundUnit* unit = AddUnit(*model);
  unit->SetGroundType("Ton");
  unit->SetGroundBehaviour("c");
  // Returns the element name followed by its attribute names in written order, so that one
  // comparison covers presence, absence and order.
  const auto written = [&](bool useInNames, bool result) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    KorvelXML(*model, root, useInNames, result);
    std::vector<std::string> attributes;
    pugi::xml_node element = root.first_child();
    attributes.push_back(element.name());
    for (pugi::xml_attribute attribute : element.attributes()) attributes.push_back(attribute.name());
    pugi::xml_node first = element.child(result ? "GroundUnit" : "GroundUnitGenerator");
    EXPECT_TRUE(first) << result;
    std::vector<std::string> parameters;
    for (pugi::xml_node parameter : first.children("parameter"))
      parameters.push_back(std::string(parameter.attribute("name").value()) + "=" + parameter.attribute("value").value());
    EXPECT_GE(parameters.size(), 2U);
    // The size is checked with EXPECT and an if, because the ASSERT macros of GoogleTest return
    // without a value and cannot be used in a lambda that returns one.
    if (parameters.size() >= 2) {
      EXPECT_EQ(parameters[0], "groundType=Ton");
      // The unit stores the code c, but the kernel element carries the dictionary text "Cohesive".
      EXPECT_EQ(parameters[1], "groundBehaviour=Cohesive");
    }
    return attributes;
  };
  EXPECT_EQ(written(false, false), (std::vector<std::string>{"GroundmassModelGenerator", "name", "guid"}));
  // The attribute use-in-object-ids belongs to generators that take part in names. The result
  // written with the same flag below has variation, tree-name and full-name in its place.
  EXPECT_EQ(written(true, false),
            (std::vector<std::string>{"GroundmassModelGenerator", "use-in-object-ids", "name", "guid"}));
  EXPECT_EQ(written(true, true),
            (std::vector<std::string>{"GroundmassModel", "variation", "tree-name", "full-name", "name", "guid"}));
}

}  // namespace
}  // namespace varnik
