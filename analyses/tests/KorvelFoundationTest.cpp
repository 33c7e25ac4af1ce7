// Foundations: stored forms under the former XML name, generators inside a type, the values the
// norms offer, old spudcans, the kernel action element and the spudcan preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/FoundationXml.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/tests/support/AnalysisObjectsSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/DisplayList.h"

namespace varnik {
namespace {

using TSample = TAnalysisObjectsSample;

// Extends the shared sample configuration with what the preview needs: a spudcan type in the
// second foundation class and four input properties for width, height, ratio and shape. Most tests
// build a foundation with the helpers below and look at its stored form, its kernel element or its
// preview lines.
class KorvelFoundationTest : public TKorvelTest {
 protected:
  KorvelFoundationTest() : TKorvelTest("KorvelFoundationTest") {
    auto* fc2 = S.Config->Korvel_FoundationClasses()->FoundationClass(1);
    Spudcan = TSample::Member<TGClass_Korvel_FoundationType>(*fc2->FoundationTypes(), kSpudcanFoundationGUID);
    Spudcan->SetName("Spudcan");
    Spudcan->SetDrawType(korvfddt_spudcan);
    // Spudcans are described by sections, each a value set of its own, which AddSection fills.
    Spudcan->SetPVBoolean(TGClass_Korvel_FoundationType::HasSectionsIdent, true);
    for (const std::string_view guid : {kPreviewWidthPropertyGUID, kPreviewHeightPropertyGUID, kPreviewRatioPropertyGUID,
                                        kPreviewShapePropertyGUID}) {
      auto* property = AddSampleMember<TGClass_InputProperty>(*S.Config->InputProperties());
      property->SetPropertyGUID(guid);
      property->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 2);
      property->NumericDefinitions()->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 1000);
      // The shape holds a word such as "Square", so this property becomes text. The other three
      // keep the numeric form with two decimals and a maximum of 1000, which all numbers used
      // below respect.
      if (guid == kPreviewShapePropertyGUID) property->SetPropertyType(iptp_text);
    }
    // The indexes are built after the last property has been added, because Property looks the new
    // ones up by GUID.
    S.Config->BuildIndexes();
  }

  // Dereferences the lookup result unchecked, so the GUID must belong to a property that was
  // configured before the indexes were built.
  const TGClass_InputProperty& Property(std::string_view guid) const {
    return *S.Config->Properties()->FindProperty(guid);
  }
  void Put(TGClass_InputPropertiesValues& values, std::string_view guid, std::string_view text) const {
    values.AddProperty(Property(guid), kBuiltInDefaultUnitSystemGUID, false)->SetInputValue(text);
  }
  // A section with width and, when given, height, in that order.
  void AddSection(TGClass_KorvelO_Foundation& foundation, std::string_view width, std::string_view height = {}) const {
    auto* section = static_cast<TGClass_InputPropertiesValues*>(
        foundation.SubInputPropertyValues()->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass()));
    Put(*section, kPreviewWidthPropertyGUID, width);
    // An omitted height adds no value at all, not an empty one. The preview test uses this for a
    // section that lacks its second value.
    if (!height.empty()) Put(*section, kPreviewHeightPropertyGUID, height);
  }
  // Sets the type and nothing else. The template is not applied here, since that happens in
  // GObjectClassData_AfterCreate, which this helper does not call.
  std::unique_ptr<TGClass_KorvelO_Foundation> SpudcanFoundation() const {
    auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    foundation->SetFoundationTypeGUID(kSpudcanFoundationGUID);
    return foundation;
  }

  // Serves as the equality check for whole objects: two objects count as equal when they write the
  // same bytes, so a newly stored field is compared without touching the tests.
  static std::vector<std::uint8_t> StreamBytes(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  // Spudcan points into this sample's configuration. Changes a test makes to the type reach its
  // foundations through the type GUID, without touching the foundations.
  TSample S;
  TGClass_Korvel_FoundationType* Spudcan = nullptr;
};

TEST_F(KorvelFoundationTest, AFoundationRoundTripsAsBinaryAndAsXMLUnderTheFormerName) {
  auto foundation = SpudcanFoundation();
  // 38 characters are 32 hexadecimal digits, 4 hyphens and 2 braces, so a new foundation already
  // has a full GUID.
  EXPECT_EQ(foundation->GUID().size(), 38U);
  EXPECT_EQ(foundation->UnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
  EXPECT_TRUE(foundation->AnalysesAdded);
  // The umlaut takes a character outside ASCII through both stored forms.
  foundation->SetName("Bein Ö");
  AddSection(*foundation, "4.5", "2");
  Put(*foundation->InputPropertiesValues(), kPreviewShapePropertyGUID, "Square");

  auto foundations = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundations>();
  // The collection receives a copy, so the loop covers the foundation as a root and also nested in
  // its collection.
  foundations->AddClassCopyToCollection(foundation.get());
  for (TG_Varnik* object : {static_cast<TG_Varnik*>(foundation.get()), static_cast<TG_Varnik*>(foundations.get())}) {
    SCOPED_TRACE(object->GetVarnikClassRegGUID());
    const std::vector<std::uint8_t> bytes = StreamBytes(*object);
    std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(object->GetVarnikClassRegGUID());
    TVarnikStream stream(bytes);
    loaded->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(StreamBytes(*loaded), bytes);

    const std::string text = object->SaveToClassXMLString();
    // Both classes are written under the former name. The second search would also hit longer
    // names that contain KorvelO_Foundation, such as that of the collection, so neither may appear
    // anywhere in the text.
    EXPECT_NE(text.find("KorvelO_Action"), std::string::npos);
    EXPECT_EQ(text.find("KorvelO_Foundation"), std::string::npos);
    std::unique_ptr<TG_Varnik> fromXML = CreateRootByClassID(object->GetVarnikClassRegGUID());
    fromXML->LoadFromClassXMLString(text);
    EXPECT_EQ(fromXML->SaveToClassXMLString(), text);
    // Comparing the object read from XML with the binary form of the original shows that the XML
    // form loses nothing the binary form keeps.
    EXPECT_EQ(StreamBytes(*fromXML), bytes);
  }
  // Read items are not made new: a loaded foundation's analyses were read.
  TVarnikStream stream(StreamBytes(*foundation));
  auto loaded = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_FALSE(loaded->AnalysesAdded);
}

TEST_F(KorvelFoundationTest, InsideATypeAFoundationIsAGeneratorWithTheTypeAndTheValuesItsNormsOffer) {
  // T1's norm EC 7 (default of A) offers the width for the foundation and the height per section.
  TGClass_Korvel_Analyse_Norm* ec7 = S.Config->Korvel_Analyses()->FindAnalysis(TSample::A)->Models()->Model(0)
                                         ->Korvel_Norms()->Norm(0);
  // The foundation and its sections have separate reference lists. Giving the width to one and the
  // height to the other lets the checks below tell which list filled which value set.
  auto* entry = MemberAs<TGClass_Korvel_Analyse_FD_Type>(*ec7->Foundations(), 0);
  AddSampleMember<TGClass_InputPropertyRef>(*entry->FoundationPropertyRefs())->SetGUID(kPreviewWidthPropertyGUID);
  AddSampleMember<TGClass_InputPropertyRef>(*entry->FoundationSectionPropertyRefs())
      ->SetGUID(kPreviewHeightPropertyGUID);
  S.Config->BuildIndexes();

  auto* t1 = S.Config->Korvel_FoundationClasses()->FoundFoundationType(TSample::T1);
  // No type GUID is set here. The foundation takes it from the type it is added under, and its
  // title "Streifen" follows from there.
  auto* foundation = static_cast<TGClass_KorvelO_Foundation*>(
      t1->PreDefinedFoundations()->AddClassToCollection(TGClass_KorvelO_Foundation::StaticVarnikClass()));
  EXPECT_TRUE(foundation->IsGenerator());
  EXPECT_EQ(foundation->FoundationTypeGUID(), TSample::T1);
  EXPECT_EQ(foundation->ClassBaseEditTitle(), "Streifen");
  EXPECT_EQ(foundation->GetUserClassName(), GetResourceText(kMsgUntitled));
  // The section is added empty and before the preparation, which fills the value sets that exist
  // at that moment.
  foundation->SubInputPropertyValues()->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass());
  auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
      foundation->KorvelO_Analyses()->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  // The GUID links the foundation to analysis A, whose norm holds the two references added above.
  // Without it the preparation would have no offer to take values from.
  analysis->SetGUID(TSample::A);
  // What the configuration runs after its initialisation.
  t1->PreparePreDefinedFoundations(*S.Config->Korvel_Analyses());
  // Nothing was put into the set by hand, so the single value comes from the preparation. The
  // count of 1 also rules out that the height ended up here.
  ASSERT_EQ(foundation->InputPropertiesValues()->Count(), 1);
  EXPECT_EQ(foundation->InputPropertiesValues()->Value(0)->PropertyGUID(), kPreviewWidthPropertyGUID);
  const TGClass_InputPropertiesValues* section = foundation->SubInputPropertyValues()->Values(0);
  ASSERT_EQ(section->Count(), 1);
  EXPECT_EQ(section->Value(0)->PropertyGUID(), kPreviewHeightPropertyGUID);

  // A free-standing one is no generator; one of an unknown type has no title and writes nothing.
  auto free = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  EXPECT_FALSE(free->IsGenerator());
  free->SetFoundationTypeGUID("{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(free->ClassBaseEditTitle(), "");
  pugi::xml_document document;
  KorvelXML(*free, document.append_child("root"), true, true);
  // With an unknown type the writer must leave the parent untouched, without even an empty
  // element.
  EXPECT_FALSE(document.child("root").first_child());
}

// An absent analysis collection and an empty one mean different things. The spudcan gains its
// analysis when the collection is missing from the stored data; an empty one is kept as a
// deliberate choice, and other types gain nothing either way.
TEST_F(KorvelFoundationTest, OnlyASpudcanStoredWithoutAnalysesGainsTheSpudcanAnalysis) {
  struct TCase {
    std::string_view Type;
    bool DropAnalyses;
    int Expected;
  };
  for (const TCase& c : {TCase{kSpudcanFoundationGUID, true, 1}, TCase{kSpudcanFoundationGUID, false, 0},
                         TCase{TSample::T1, true, 0}}) {
    SCOPED_TRACE(std::string(c.Type) + (c.DropAnalyses ? " without analyses" : " with empty analyses"));
    auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    foundation->SetFoundationTypeGUID(c.Type);
    // Freeing the collection before saving produces stored data without it. A new foundation would
    // otherwise write an empty collection, which is the second case.
    if (c.DropAnalyses) foundation->FreeObject(TGClass_KorvelO_Foundation::KorvelO_AnalysesIdent);
    TVarnikStream stream(StreamBytes(*foundation));
    auto loaded = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    loaded->LoadVarnikClassFromStream(stream);
    loaded->GObjectClassData_AfterLoad();
    // The accessor is dereferenced even where no collection was stored, so loading has to leave a
    // collection in place, if only an empty one.
    ASSERT_EQ(loaded->KorvelO_Analyses()->Count(), c.Expected);
    if (c.Expected == 1) {
      // The added analysis carries the same GUID as the spudcan foundation type.
      EXPECT_EQ(loaded->KorvelO_Analyses()->Analyse(0)->GUID(), kSpudcanFoundationGUID);
    }
  }
}

TEST_F(KorvelFoundationTest, TheActionElementWritesTheTypeFirstAndNamesItsSections) {
  // The first two strings become the name and value of the leading parameter. The sections name
  // yields the element names: "Section Generator" gives SectionGenerator for a generator and
  // Section for a result.
  Spudcan->SetPVString(TGClass_Korvel_FoundationType::XMLParameterNameIdent, "foundationType");
  Spudcan->SetPVString(TGClass_Korvel_FoundationType::XMLNameIdent, "spudcan");
  Spudcan->SetPVString(TGClass_Korvel_FoundationType::SectionsNameIdent, "Section Generator");
  auto foundation = SpudcanFoundation();
  foundation->SetName("F");
  AddSection(*foundation, "4", "1");
  AddSection(*foundation, "5", "2");
  // Result comes before UseInNames here, while KorvelXML takes them the other way round. Both are
  // bool, so swapping them would compile unnoticed.
  struct TCase {
    bool Result;
    bool UseInNames;
    const char* Element;
    const char* Section;
    const char* FirstAttribute;
  };
  // The first attribute tells the variants apart: a result starts with variation, a generator used
  // in names with use-in-object-ids, and one not used in names goes straight to name.
  for (const TCase& c : {TCase{true, true, "Action", "Section", "variation"},
                         TCase{false, true, "ActionGenerator", "SectionGenerator", "use-in-object-ids"},
                         TCase{false, false, "ActionGenerator", "SectionGenerator", "name"}}) {
    SCOPED_TRACE(c.Element);
    pugi::xml_document document;
    KorvelXML(*foundation, document.append_child("root"), c.UseInNames, c.Result);
    const pugi::xml_node action = document.child("root").first_child();
    EXPECT_STREQ(action.name(), c.Element);
    EXPECT_STREQ(action.first_attribute().name(), c.FirstAttribute);
    EXPECT_STREQ(action.attribute("guid").value(), foundation->GUID().c_str());
    const pugi::xml_node type = action.first_child();
    EXPECT_STREQ(type.name(), "parameter");
    EXPECT_STREQ(type.attribute("guid").value(), kSpudcanFoundationGUID.data());
    EXPECT_STREQ(type.attribute("name").value(), "foundationType");
    EXPECT_STREQ(type.attribute("value").value(), "spudcan");
    int sections = 0;
    // Steps through siblings of the section's name, so the type parameter and other children do
    // not enter the count.
    for (pugi::xml_node node = action.child(c.Section); node; node = node.next_sibling(c.Section)) ++sections;
    EXPECT_EQ(sections, 2);
    // Written also when empty.
    if (c.Result) {
      // A pugixml attribute converts to true when it exists, whatever its value, so an empty
      // tree-name passes here as well.
      EXPECT_TRUE(action.attribute("tree-name"));
    }
  }
  // Dropping the suffix for a result is case-sensitive: the capitalised "Generator" goes together
  // with the blank, the lower-case "generator" stays.
  EXPECT_EQ(FoundationSectionElementName("generator Generator", true), "generator");
}

using TLines = std::vector<TFoundationPreview::TLine>;

TEST_F(KorvelFoundationTest, ThePreviewShapesFollowTheSectionsAndTheFootprint) {
  // Without sections: W 3, H 1; the footprint starts at H + W/10 = 1.3.
  auto bare = SpudcanFoundation();
  const TFoundationPreview plain = FoundationPreviewShapes(*bare, 0);
  // The margin on both sides is a fifth of the width, 3 / 5 = 0.6, and the slope runs in by a
  // third, 3 / 3 = 1.0. The base therefore reaches from x = 1.6 to 2.6 and the world is 3 + 2 *
  // 0.6 = 4.2 wide.
  const double w5 = 0.6;
  const double w3 = 1.0;
  EXPECT_EQ(plain.Lines, (TLines{{w5 + w3, 0, 3 + w5 - w3, 0},
                                 {w5 + w3, 0, w5, 0.7},
                                 {w5, 0.7, w5, 1.0},
                                 {3 + w5 - w3, 0, 3 + w5, 0.7},
                                 {3 + w5, 0.7, 3 + w5, 1.0},
                                 {0, 1.0, 3 + 2 * w5, 1.0}}));
  EXPECT_DOUBLE_EQ(plain.WorldWidth, 4.2);
  EXPECT_DOUBLE_EQ(plain.WorldHeight, 1.0);
  // Options of 0 leave out the footprint, so the world ends at H = 1.0 and no shape is set.
  EXPECT_EQ(plain.Shape, TFoundationPreview::None);

  struct TCase {
    std::string_view Shape;
    std::string_view Ratio;
    TFoundationPreview::TShapeKind Kind;
    TFoundationPreview::TLine Box;
    std::size_t Lines;
  };
  // The centre of the footprint is the middle of the world: 1.5 + 0.6 = 2.1, half of 4.2.
  const double cx = 1.5 + w5;
  // Shape names match regardless of case. The ratio divides the width to give the depth: 3 / 2 =
  // 1.5 makes the box end at 1.3 + 1.5 = 2.8, and a ratio of 0 acts like 1. For a circle the box
  // holds the centre (2.1, 2.8) and the radius 1.5 instead of corners. A triangle adds three lines
  // to the six, an unknown name adds nothing.
  for (const TCase& c : {TCase{"sQuArE", "", TFoundationPreview::Rectangle, {cx - 1.5, 1.3, cx + 1.5, 4.3}, 6},
                         TCase{"Rectangular", "0", TFoundationPreview::Rectangle, {cx - 1.5, 1.3, cx + 1.5, 4.3}, 6},
                         TCase{"Rectangular", "2", TFoundationPreview::Rectangle, {cx - 1.5, 1.3, cx + 1.5, 2.8}, 6},
                         TCase{"circular", "", TFoundationPreview::Circle, {cx, 2.8, 1.5, 0}, 6},
                         TCase{"Triangular", "3", TFoundationPreview::None, {0, 0, 0, 0}, 9},
                         TCase{"Hexagon", "", TFoundationPreview::None, {0, 0, 0, 0}, 6}}) {
    SCOPED_TRACE(std::string(c.Shape) + " " + std::string(c.Ratio));
    auto foundation = SpudcanFoundation();
    Put(*foundation->InputPropertiesValues(), kPreviewShapePropertyGUID, c.Shape);
    if (!c.Ratio.empty()) Put(*foundation->InputPropertiesValues(), kPreviewRatioPropertyGUID, c.Ratio);
    const TFoundationPreview preview =
        FoundationPreviewShapes(*foundation, TGClass_KorvelO_Foundation::kPreviewFootprint);
    // The height reserves a full width of 3 below the gap of W / 10, whatever the shape: the
    // flatter rectangle and the unknown name get 4.3 as well.
    EXPECT_DOUBLE_EQ(preview.WorldHeight, 1.0 + 0.3 + 3.0);
    EXPECT_EQ(preview.Shape, c.Kind);
    EXPECT_EQ(preview.Lines.size(), c.Lines);
    if (c.Kind != TFoundationPreview::None) {
      EXPECT_DOUBLE_EQ(preview.ShapeBox.X1, c.Box.X1);
      EXPECT_DOUBLE_EQ(preview.ShapeBox.Y1, c.Box.Y1);
      EXPECT_DOUBLE_EQ(preview.ShapeBox.X2, c.Box.X2);
      EXPECT_DOUBLE_EQ(preview.ShapeBox.Y2, c.Box.Y2);
    }
    if (c.Shape == "Triangular") {
      // The triangle starts at 1.3 and is 3 / 3 = 1.0 deep for ratio 3, so its last line runs from
      // (3.6, 2.3) back to (0.6, 1.3).
      const double b = 1.0 + 3.0 / 10;
      EXPECT_EQ(preview.Lines.back(), (TFoundationPreview::TLine{cx + 1.5, b + 1.0, cx - 1.5, b}));
    }
  }

  // Sections: a set without its second value still widens W but draws no outline.
  auto sections = SpudcanFoundation();
  AddSection(*sections, "4", "2");
  AddSection(*sections, "10");
  AddSection(*sections, "2", "1");
  const TFoundationPreview outlined = FoundationPreviewShapes(*sections, 0);
  // The widest section counts, even though it has no height: 10 + 2 * 10 / 5 = 14.
  EXPECT_DOUBLE_EQ(outlined.WorldWidth, 14.0);
  const double axis = 5.0 + 2.0;
  // The heights present, 2 and 1, are added to the 1.0 that a foundation without sections has as
  // well.
  const double H = 2 + 1 + 1.0;
  // Six lines of the body plus two for each of the two complete sections. The count is asserted
  // because the checks below index up to 9.
  ASSERT_EQ(outlined.Lines.size(), 10U);
  EXPECT_EQ(outlined.Lines[6], (TFoundationPreview::TLine{axis, H, axis - 2, H - 2}));
  EXPECT_EQ(outlined.Lines[7], (TFoundationPreview::TLine{axis, H, axis + 2, H - 2}));
  // The incomplete section is skipped without breaking the outline: the third section starts at
  // half width 2, where the first ended, and narrows to half width 1.
  EXPECT_EQ(outlined.Lines[8], (TFoundationPreview::TLine{axis - 2, H - 2, axis - 1, H - 3}));
  EXPECT_EQ(outlined.Lines[9], (TFoundationPreview::TLine{axis + 2, H - 2, axis + 1, H - 3}));
}

TEST_F(KorvelFoundationTest, ThePreviewIsDrawnThroughTheWorldTransformForSpudcansOnly) {
  auto foundation = SpudcanFoundation();
  Put(*foundation->InputPropertiesValues(), kPreviewShapePropertyGUID, "Circular");
  TRecordingContext device(200, 200);
  foundation->DrawClassEditPreview(device, TRect32{0, 0, 420, 430}, TGClass_KorvelO_Foundation::kPreviewFootprint);
  const std::vector<TFigure> figures = device.Figures();
  // Six body lines and then the circle, which is drawn last. The figures are recorded at their
  // full coordinates although the device is just 200 wide.
  ASSERT_EQ(figures.size(), 7U);
  // World 4.2 x 4.3 fitted into 420 x 430: 100 device units a metre, y downwards from the top.
  EXPECT_EQ(figures[5].Points, (std::vector<TPoint32>{{0, 100}, {420, 100}}));
  EXPECT_EQ(figures[6].Kind, TFigureKind::Ellipse);

  // The draw type belongs to the foundation type, so the same foundation, unchanged, no longer
  // draws anything.
  Spudcan->SetDrawType(korvfddt_none);
  TRecordingContext none(200, 200);
  foundation->DrawClassEditPreview(none, TRect32{0, 0, 420, 430}, 1);
  EXPECT_TRUE(none.Figures().empty());
}

TEST_F(KorvelFoundationTest, ANewFoundationCopiesTheTemplateAndACopyKeepsItsItems) {
  auto* foundationTemplate = static_cast<TGClass_KorvelO_Foundation*>(S.Config->FoundationTemplate());
  ASSERT_NE(foundationTemplate, nullptr);
  foundationTemplate->SetName("Vorlage");
  foundationTemplate->SetFoundationTypeGUID(TSample::T2);
  foundationTemplate->SetUnitSystemGUID("{00000000-0000-0000-0000-0000000000AA}");

  auto created = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  // The argument says whether the object is a copy. With false the template's items are taken
  // over, apart from the GUID, which must differ between foundations.
  created->GObjectClassData_AfterCreate(false);
  EXPECT_EQ(created->Name(), "Vorlage");
  EXPECT_EQ(created->FoundationTypeGUID(), TSample::T2);
  EXPECT_NE(created->GUID(), foundationTemplate->GUID());
  // Without IsConfigCustom the template's unit system stays.
  EXPECT_EQ(created->UnitSystemGUID(), "{00000000-0000-0000-0000-0000000000AA}");

  // With this flag on the template, the new foundation takes the configuration's default unit
  // system in place of the one stored in the template.
  foundationTemplate->SetPVBoolean(TGClass_KorvelO_Foundation::IsConfigCustomIdent, true);
  auto custom = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  custom->GObjectClassData_AfterCreate(false);
  EXPECT_EQ(custom->UnitSystemGUID(), S.Config->DefaultUnitSystemGUID());

  auto copy = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  copy->SetName("Kopie");
  const std::string before = copy->GUID();
  copy->GObjectClassData_AfterCreate(true);
  // The template is still named "Vorlage", so the kept name shows that it was not applied to a
  // copy. The copy does receive a new GUID.
  EXPECT_EQ(copy->Name(), "Kopie");
  EXPECT_NE(copy->GUID(), before);
}

}  // namespace
}  // namespace varnik
