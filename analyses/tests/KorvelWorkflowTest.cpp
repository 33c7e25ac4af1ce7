// Workflows, input objects and driving systems: their defaults, their byte-exact class streams
// with the references in stored order, and the look-up of an input object's analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/config/KorvelWorkflow.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

// Covers how workflows, input objects and driving systems keep their data through a save and load,
// and how an input object finds the analysis it names. The round-trip tests build a tree of
// objects, send it through SavedAndReloaded, which itself checks that both streams agree byte for
// byte, and then read fields from the loaded copy. The remaining checks cover user-visible names,
// collection options and image indexes. Names are compared through GetResourceText, so the
// expectations follow the text resources instead of repeating wording.
class KorvelWorkflowTest : public TKorvelTest {
 protected:
  KorvelWorkflowTest() : TKorvelTest("KorvelWorkflowTest") {}
};

// Saved, loaded into a new object of the same class and saved again: the two streams.
template <class T>
std::pair<std::vector<std::uint8_t>, std::unique_ptr<T>> SavedAndReloaded(T& AObject) {
  TVarnikStream first;
  AObject.SaveVarnikClassToStream(first);
  // The target starts as a fresh root object with its defaults, so a field missing from the stream
  // shows up as a default in the second save.
  auto loaded = TG_Varnik::CreateRoot<T>();
  // Reading goes through a separate stream built from the bytes, which leaves the first stream as
  // it was for the comparison and the return.
  TVarnikStream input(first.Bytes());
  loaded->LoadVarnikClassFromStream(input);
  TVarnikStream second;
  loaded->SaveVarnikClassToStream(second);
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
  // returning a pair cannot do.
  EXPECT_EQ(second.Bytes(), first.Bytes());
  return {first.Bytes(), std::move(loaded)};
}

TEST_F(KorvelWorkflowTest, AWorkflowReadsBackItsReferencesInOrderWithTheirExecutionTypes) {
  auto workflow = TG_Varnik::CreateRoot<TGClass_Korvel_Workflow>();
  // {b} stands before {a}, so a load that sorted by GUID would fail at index 0. The two types
  // differ as well, so a type attached to the wrong reference is noticed.
  const std::pair<const char*, TModuleExecutionType> dependent[] = {{"{b}", met_Simultan}, {"{a}", met_Sequential}};
  for (const auto& [guid, type] : dependent) {
    auto* ref = AddSampleMember<TGClass_Korvel_AnalyseRef>(*workflow->DependentAnalyses());
    ref->SetGUID(guid);
    ref->SetModuleExecutionType(type);
  }
  // No execution type is set here; the check for met_Sequential below therefore proves that the
  // default survives the round trip.
  AddSampleMember<TGClass_Korvel_AnalyseRef>(*workflow->CompatibleAnalyses())->SetGUID("{c}");
  auto [bytes, loaded] = SavedAndReloaded(*workflow);
  const TGClass_Korvel_AnalyseRefs& refs = *loaded->DependentAnalyses();
  ASSERT_EQ(refs.Count(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    const auto* ref = static_cast<const TGClass_Korvel_AnalyseRef*>(refs.CollectionItemClass(i));
    EXPECT_EQ(ref->GUID(), dependent[i].first);
    EXPECT_EQ(ref->ModuleExecutionType(), dependent[i].second);
  }
  ASSERT_EQ(loaded->CompatibleAnalyses()->Count(), 1);
  const auto* compatible = static_cast<const TGClass_Korvel_AnalyseRef*>(loaded->CompatibleAnalyses()->CollectionItemClass(0));
  EXPECT_EQ(compatible->ModuleExecutionType(), met_Sequential);
  // The two collections hold the same member class, yet each must show its own title after
  // loading.
  EXPECT_EQ(loaded->DependentAnalyses()->GetUserClassName(), GetResourceText(kMsgDependentAssessments));
  EXPECT_EQ(loaded->CompatibleAnalyses()->GetUserClassName(), GetResourceText(kMsgCompatibleAssessments));
  EXPECT_EQ(loaded->GetUserClassName(), GetResourceText(kMsgDependencies));
}

TEST_F(KorvelWorkflowTest, InputObjectsNameTheirAnalysisOnlyBelowAnAnalysesCollection) {
  auto input = TG_Varnik::CreateRoot<TGClass_Korvel_InputObject>();
  EXPECT_EQ(input->SelectedFrom(), tsf_project);
  EXPECT_EQ(input->GetUserClassName(), GetResourceText(kMsgInvalid));

  // A driving system embeds a whole analysis; placed in an analyses collection, an input object
  // below it finds the analyses of that collection.
  auto analyses = TG_Varnik::CreateRoot<TGClass_Korvel_Analyses>();
  auto* named = AddSampleMember<TGClass_Korvel_Analyse>(*analyses);
  named->SetName("Grundbruch");
  auto systems = TG_Varnik::CreateRoot<TGClass_Korvel_DrivingSystems>();
  auto* system = AddSampleMember<TGClass_Korvel_DrivingSystem>(*systems);
  // The embedded analysis is named directly, with no member added first: the driving system brings
  // it along.
  system->Korvel_Analyse()->SetName("Setzung");
  auto objects = TG_Varnik::CreateRoot<TGClass_Korvel_InputObjects>();
  auto* first = AddSampleMember<TGClass_Korvel_InputObject>(*objects);
  // The GUID matches an existing analysis, but the parent chain leads to the input objects
  // collection alone, so the look-up must still give null.
  first->SetAnalyseGUID(named->GUID());
  first->SetSelectedFrom(tsf_database);
  EXPECT_EQ(first->GetKorvelAnalyse(), nullptr);
  EXPECT_EQ(first->GetUserClassName(), GetResourceText(kMsgInvalid));
  // Hung below the analysis in the collection through a foreign parent link, as a class stream
  // read below an analyses collection would place it.
  first->ParentVarnik = named;
  // With the parent link changed, the same GUID resolves to the very object in the collection, not
  // to a copy.
  EXPECT_EQ(first->GetKorvelAnalyse(), named);
  EXPECT_EQ(first->GetUserClassName(), "Grundbruch");
  // Being below an analyses collection is not enough: a GUID that matches none of its members
  // gives the invalid text again.
  first->SetAnalyseGUID("{unknown}");
  EXPECT_EQ(first->GetUserClassName(), GetResourceText(kMsgInvalid));
  // The parent link returns to the collection that holds the object, and the known GUID is
  // restored, before the collection is saved and compared.
  first->ParentVarnik = objects.get();
  first->SetAnalyseGUID(named->GUID());

  auto [objectBytes, loadedObjects] = SavedAndReloaded(*objects);
  const auto* loaded = static_cast<const TGClass_Korvel_InputObject*>(loadedObjects->CollectionItemClass(0));
  EXPECT_EQ(loaded->SelectedFrom(), tsf_database);
  EXPECT_EQ(loaded->AnalyseGUID(), named->GUID());
  auto [systemBytes, loadedSystems] = SavedAndReloaded(*systems);
  const auto* loadedSystem = static_cast<const TGClass_Korvel_DrivingSystem*>(loadedSystems->CollectionItemClass(0));
  EXPECT_EQ(loadedSystem->Korvel_Analyse()->Name(), "Setzung");
  // The GUID of the embedded analysis must be read back too, not newly made for the loaded object.
  EXPECT_EQ(loadedSystem->Korvel_Analyse()->GUID(), system->Korvel_Analyse()->GUID());
}

TEST_F(KorvelWorkflowTest, CollectionsOfferWhatTheEditorShows) {
  auto objects = TG_Varnik::CreateRoot<TGClass_Korvel_InputObjects>();
  TCollectionOptions options;
  objects->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_Korvel_InputObject::StaticVarnikClass());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
  // the one-element set further down needs none.
  EXPECT_EQ(options.CollectionFrameOption, (TCollectionFrameOptions{tcfb_addnewclassinstance, tcfb_SpecialButtonSet}));
  EXPECT_EQ(options.CollectionFrameButton, (TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete}));
  EXPECT_EQ(options.HintRes, 0);
  EXPECT_EQ(objects->ListViewUI_SelectNewClass(), "");
  EXPECT_EQ(objects->GetUserClassName(), GetResourceText(kMsgInputObjects));
  auto systems = TG_Varnik::CreateRoot<TGClass_Korvel_DrivingSystems>();
  TCollectionOptions systemOptions;
  systems->GetCollectionClassInfo(systemOptions);
  EXPECT_EQ(systemOptions.CollectionClass, &TGClass_Korvel_DrivingSystem::StaticVarnikClass());
  EXPECT_EQ(systemOptions.CollectionFrameOption, TCollectionFrameOptions{tcfb_allbuttons});
  EXPECT_EQ(systems->GetUserClassName(), GetResourceText(kMsgDrivingSystems));
  const std::pair<std::uint16_t, std::int32_t> images[] = {{kKorvel_WorkflowClassID, 12},
                                                           {kKorvel_InputObjectClassID, 97},
                                                           {kKorvel_InputObjectsClassID, 126},
                                                           {kKorvel_DrivingSystemClassID, 472},
                                                           {kKorvel_DrivingSystemsClassID, 471}};
  for (const auto& [id, image] : images) {
    // Objects are made by class ID through the registry, so this also checks that each ID leads to
    // a class that can be created.
    const std::unique_ptr<TG_Varnik> object = VarnikClassRegistry().GetVarnikClass(id)->CreateRoot();
    // The ID is added to the message because the failures of this loop share one source line.
    EXPECT_EQ(object->GetImageIndex(), image) << id;
  }
}

}  // namespace
}  // namespace varnik
