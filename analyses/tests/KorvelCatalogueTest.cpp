// The analysis catalogue: the kernel program's folder placeholder, the stored process type, GUID
// items on creation, addition, copy and load, the look-ups by GUID, tag and name, and the display
// names and collection options the editors read.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/EditorTreeCaptions.h"

namespace varnik {
namespace {

// Checks the catalogue classes mostly on the small configuration FilledKorvelConfig builds,
// starting from its first analysis, that analysis's first model and that model's first norm. The
// tests change these objects in place and read the effect back through look-ups and display names,
// so the order of statements within a test matters. Message texts are loaded in the constructor
// because expected names are fetched with GetResourceText rather than written out.
class KorvelCatalogueTest : public TKorvelTest {
 protected:
  KorvelCatalogueTest() : TKorvelTest("KorvelCatalogueTest") { LoadDataFileMessagesOnce(); }

  // Adds an item the way the collection itself creates it and returns it typed. The cast is not
  // checked, so T must be the class that is created. The item belongs to the collection, and the
  // pointer ends with FreeCollectionItem or with the configuration.
  template <class T>
  static T* Add(TG_Varnik& ACollection) {
    return static_cast<T*>(ACollection.AddClassToCollection(T::StaticVarnikClass()));
  }
};

bool IsNewGUID(const std::string& AGUID) {
  // Static, so the pattern is compiled once. Braces, four hyphens and 32 upper-case hex digits
  // make 38 characters, and regex_match accepts nothing before or after them.
  static const std::regex guid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  return std::regex_match(AGUID, guid);
}

TEST_F(KorvelCatalogueTest, TheKernelProgramsFolderPlaceholderBecomesTheApplicationFolder) {
  StartConfig("");
  // The folder ends in a slash and the stored texts put none after the placeholder, so
  // "$%varnikroot$KERNEL/gb.exe" becomes "/opt/varnik/" + "KERNEL/gb.exe".
  VarnikConfig()->ConfigSystem()->SetApplicationFolder("/opt/varnik/");
  // The placeholder is found in any mix of cases and at every occurrence, as the second row with
  // two of them shows. A path without it and an empty text come back unchanged.
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"$%varnikroot$KERNEL/gb.exe", "/opt/varnik/KERNEL/gb.exe"},
      {"$%VARNIKROOT$a;$%VarnikRoot$b", "/opt/varnik/a;/opt/varnik/b"},
      {"/usr/bin/kernel", "/usr/bin/kernel"},
      {"", ""},
  };
  auto analysis = TG_Varnik::CreateRoot<TGClass_Korvel_Analyse>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // One analysis serves all rows, so the final path has to follow the text stored last and not a
    // result kept from the row before.
    analysis->SetExecuteApplication(c.stored);
    EXPECT_EQ(analysis->FinalExecuteApplication(), c.expected);
  }
}

TEST_F(KorvelCatalogueTest, TheStoredProcessTypeReadsPostProcessingOnlyForTheIntegerOne) {
  auto analysis = TG_Varnik::CreateRoot<TGClass_Korvel_Analyse>();
  // A new analysis already stores "0" and not an empty text, which is what an editor or a saved
  // file sees before anyone chooses a type.
  EXPECT_EQ(analysis->GetPVString(TGClass_Korvel_Analyse::AnalysisProcessTypeIdent), "0");
  // The text is read as an integer and compared with 1: "01" counts as 1, while "7" and "-1" are
  // integers but not 1. A leading blank, a letter or an empty text falls back to the basic type
  // and raises no error.
  struct Case {
    const char* stored;
    TKorvelAnalysisProcessType expected;
  } cases[] = {{"0", ganltp_basic}, {"1", ganltp_postprocessing}, {"01", ganltp_postprocessing},
               {"7", ganltp_basic}, {"", ganltp_basic},           {" 1", ganltp_basic},
               {"x", ganltp_basic}, {"-1", ganltp_basic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written as property text and not through the enum setter, because a text such as "01" or "x"
    // can only get in this way, as it could from a file.
    analysis->SetPVString(TGClass_Korvel_Analyse::AnalysisProcessTypeIdent, c.stored);
    EXPECT_EQ(analysis->AnalysisProcessType(), c.expected);
  }
  // The last row left "-1" in the property, so the "1" read next is what the setter wrote.
  analysis->SetAnalysisProcessType(ganltp_postprocessing);
  EXPECT_EQ(analysis->GetPVString(TGClass_Korvel_Analyse::AnalysisProcessTypeIdent), "1");
}

TEST_F(KorvelCatalogueTest, GUIDsAreNewOnCreationAndAdditionButNotOnLoadOrCopy) {
  auto config = FilledKorvelConfig();
  TGClass_Korvel_Analyses& analyses = *config->Korvel_Analyses();
  TGClass_Korvel_Analyse* first = analyses.Analyse(0);
  EXPECT_TRUE(IsNewGUID(first->GUID())) << first->GUID();
  auto freeStanding = TG_Varnik::CreateRoot<TGClass_Korvel_Analyse>();
  const std::string created = freeStanding->GUID();
  EXPECT_TRUE(IsNewGUID(created));
  TG_Varnik* added = analyses.AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass());
  // Property 1 is the GUID, read here through the base class because AddClassToCollection returns
  // a TG_Varnik.
  EXPECT_NE(added->GetPVString(1), created);
  TG_Varnik* copy = analyses.AddClassCopyToCollection(freeStanding.get());
  // A copy keeps the GUID of its source, so from here on two objects share one GUID. Code that
  // needs distinct GUIDs after copying has to set one itself.
  EXPECT_EQ(copy->GetPVString(1), created);
  // Loaded: the stored GUID, and a norm without item 4 takes its name as XML name.
  TRecordWriter writer;
  // The last argument of Object is the number of values that follow, here GUID and name. It must
  // be kept in step with the Text calls when a value is added.
  writer.Object(0, kKorvel_Analyse_NormClassID, 2).Text(1, "{stored}").Text(2, "EC 7");
  TVarnikStream stream(writer.Result());
  auto norm = TG_Varnik::CreateRoot<TGClass_Korvel_Analyse_Norm>();
  // Read before loading to show that "EC 7" below comes from the load and is no default of the
  // class.
  EXPECT_EQ(norm->XMLName(), "");
  norm->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(norm->GUID(), "{stored}");
  EXPECT_EQ(norm->XMLName(), "EC 7");
  // The record holds no value for the active flag, so this is the default a norm keeps when the
  // file is silent about it.
  EXPECT_TRUE(norm->IsActive());
}

TEST_F(KorvelCatalogueTest, AnalysesAreFoundByGUIDExactlyAndTheFirstOfEqualGUIDsWins) {
  auto config = FilledKorvelConfig();
  TGClass_Korvel_Analyses& analyses = *config->Korvel_Analyses();
  auto* second = Add<TGClass_Korvel_Analyse>(analyses);
  auto* third = Add<TGClass_Korvel_Analyse>(analyses);
  // Makes a duplicate on purpose. The second analysis stands before the third in the collection,
  // so it is the one the look-up must return.
  third->SetGUID(second->GUID());
  config->BuildIndexes();
  EXPECT_EQ(analyses.FindAnalysis(second->GUID()), second);
  std::string lower = second->GUID();
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and plain char may be signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(analyses.FindAnalysis(lower), nullptr);
  // A change of the collection is seen: the second gone, the third answers; a GUID set since.
  const std::string shared = second->GUID();
  analyses.FreeCollectionItem(second);
  EXPECT_EQ(analyses.FindAnalysis(shared), third);
  // BuildIndexes is not called again after the removal or after this change. The look-up has to
  // notice both by itself, so any index behind it must be renewed when items or GUIDs change.
  analyses.Analyse(0)->SetGUID("{NEW}");
  EXPECT_EQ(analyses.FindAnalysis("{NEW}"), analyses.Analyse(0));
  EXPECT_EQ(analyses.FindAnalysis("{unknown}"), nullptr);
}

TEST_F(KorvelCatalogueTest, LookUpsOfModelsNormsAndFoundationsAsWorded) {
  auto config = FilledKorvelConfig();
  TGClass_Korvel_Analyse& analysis = *config->Korvel_Analyses()->Analyse(0);
  TGClass_Korvel_Analyse_Models& models = *analysis.Models();
  TGClass_Korvel_Analyse_Model& model = *models.Model(0);
  // Stored in mixed case and asked for in capitals below: model tags are compared ignoring case,
  // unlike the GUIDs of analyses.
  model.SetPVString(TGClass_Korvel_Analyse_Model::ModelXMLTagNameIdent, "GrundBruch");
  TGClass_Korvel_Analyse_Norms& norms = *model.Korvel_Norms();
  TGClass_Korvel_Analyse_Norm& norm = *norms.Norm(0);
  // Taken from the foundation catalogue of the configuration, not from the model, so
  // HasFoundationType has to match the GUID the model's own entries refer to.
  const std::string typeGUID = config->Korvel_FoundationClasses()->FoundationClass(0)->FoundationTypes()->FoundationType(0)->GUID();

  EXPECT_EQ(models.ModelByXMLTagName("GRUNDBRUCH"), &model);
  EXPECT_EQ(models.ModelByXMLTagName("Gleiten"), nullptr);
  EXPECT_TRUE(models.HasFoundationType(typeGUID));
  EXPECT_EQ(models.GetFirstFoundationClassGUID(), config->Korvel_FoundationClasses()->FoundationClass(0)->GUID());
  EXPECT_TRUE(models.IsValidModelNorm(model.GUID(), norm.GUID()));
  EXPECT_FALSE(models.IsValidModelNorm(model.GUID(), "{none}"));
  // The norm name is an output with its own rule. A known norm gives its name even when the
  // foundation type does not fit and the answer is false; an unknown norm gives back the GUID that
  // was asked for.
  struct Case {
    const char* name;
    std::string normGUID;
    std::string typeGUID;
    bool valid;
    std::string normName;
  } cases[] = {
      {"known norm and type", norm.GUID(), typeGUID, true, "DIN 4017"},
      {"known norm, other type", norm.GUID(), "{other}", false, "DIN 4017"},
      {"unknown norm", "{none}", typeGUID, false, "{none}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled before each call, so a row in which the function left the output alone would show
    // "before".
    std::string normName = "before";
    EXPECT_EQ(models.IsValidForNormAndFoundation(model.GUID(), c.normGUID, c.typeGUID, normName), c.valid);
    EXPECT_EQ(normName, c.normName);
  }

  // Default norms: active and default, joined without blanks.
  auto* second = Add<TGClass_Korvel_Analyse_Norm>(norms);
  auto* inactive = Add<TGClass_Korvel_Analyse_Norm>(norms);
  norm.SetUseAsDefault(true);
  second->SetUseAsDefault(true);
  inactive->SetUseAsDefault(true);
  inactive->SetIsActive(false);
  EXPECT_EQ(norms.GetDefaultNorms(), norm.GUID() + "," + second->GUID());

  // Nobody depends on the analysis; a second analysis that does.
  std::string parentGUID = "x";
  std::string parentName = "x";
  EXPECT_FALSE(config->Korvel_Analyses()->IsDependedAnalysis(analysis.GUID(), parentGUID, parentName));
  EXPECT_EQ(parentGUID, "");
  EXPECT_EQ(parentName, "");
  auto* dependent = Add<TGClass_Korvel_Analyse>(*config->Korvel_Analyses());
  dependent->SetName("Setzung");
  // The link is stored in the analysis that depends, while IsDependedAnalysis is asked with the
  // other one. It therefore has to search the collection, and the "parent" it reports is the
  // analysis holding the link.
  dependent->SetDependOnAnalysisGUID(analysis.GUID());
  EXPECT_TRUE(config->Korvel_Analyses()->IsDependedAnalysis(analysis.GUID(), parentGUID, parentName));
  EXPECT_EQ(parentGUID, dependent->GUID());
  EXPECT_EQ(parentName, "Setzung");

  EXPECT_EQ(analysis.ParameterTranslations()->FindTranslation("phi"),
            analysis.ParameterTranslations()->CollectionItemClass(0));
}

TEST_F(KorvelCatalogueTest, DisplayNamesAndTheirFallbacks) {
  auto config = FilledKorvelConfig();
  // Done before the first behaviour name is read, because the behaviour itself holds just the code
  // "f" while the name shown is "fest".
  config->DictionaryGroundBehaviour()->Codes()->PrepareRuntimes();
  TGClass_Korvel_Analyse& analysis = *config->Korvel_Analyses()->Analyse(0);
  TGClass_Korvel_Analyse_Norm& norm = *analysis.Models()->Model(0)->Korvel_Norms()->Norm(0);
  auto* behaviour = static_cast<TGClass_Korvel_Analyse_GM_GBehaviour*>(
      norm.GroundModel()->GroundBehaviours()->CollectionItemClass(0));
  auto* entry = static_cast<TGClass_Korvel_Analyse_FD_Type*>(norm.Foundations()->CollectionItemClass(0));
  auto* resultType = static_cast<TGClass_Korvel_Analyse_ExeResultType*>(analysis.ExeResultTypes()->CollectionItemClass(0));
  // The reference list is put under the analyses of this configuration, because GetKorvelAnalyse
  // takes no argument and must still find the analysis for a GUID.
  auto* refs = static_cast<TGClass_Korvel_AnalyseRefs*>(
      config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_AnalyseRefs::StaticVarnikClass()));
  auto* reference = Add<TGClass_Korvel_AnalyseRef>(*refs);

  EXPECT_EQ(behaviour->GBehaviourCode(), "f");
  EXPECT_EQ(behaviour->GetUserClassName(), "fest");
  // A code without an entry shows "?", whereas a GUID that leads nowhere shows the "not defined"
  // message below. The two fallbacks differ.
  behaviour->SetPVString(TGClass_Korvel_Analyse_GM_GBehaviour::GBehaviourCodeIdent, "q");
  EXPECT_EQ(behaviour->GetUserClassName(), "?");
  EXPECT_EQ(entry->GetUserClassName(), "Streifen");
  entry->SetFoundationTypeGUID("{none}");
  EXPECT_EQ(entry->GetUserClassName(), GetResourceText(kMsgNotDefined));
  EXPECT_EQ(resultType->GetUserClassName(), GetResourceText(kMsgNotDefined));
  resultType->SetPVString(TGClass_Korvel_Analyse_ExeResultType::ResultAnalysisTypeGUIDIdent, analysis.GUID());
  EXPECT_EQ(resultType->GetUserClassName(), "Grundbruch");
  // The three names of a reference are checked from weakest to strongest: the "invalid" message,
  // then the temporary name, then the name of the analysis found.
  EXPECT_EQ(reference->GetUserClassName(), GetResourceText(kMsgInvalid));
  reference->SetTempDisplayName("offered");
  EXPECT_EQ(reference->GetUserClassName(), "offered");
  // The temporary name is still set at this point, so "Grundbruch" below shows that a GUID which
  // resolves wins over it.
  reference->SetGUID(analysis.GUID());
  EXPECT_EQ(reference->GetKorvelAnalyse(), &analysis);
  EXPECT_EQ(reference->GetUserClassName(), "Grundbruch");
  EXPECT_EQ(reference->ModuleExecutionType(), met_Sequential);
  struct SortCase {
    std::int32_t sortID;
    std::string expected;
  } sortCases[] = {{1, GetResourceText(kMsgDependentAssessments)},
                   {2, GetResourceText(kMsgCompatibleAssessments)},
                   {3, ""}};
  // The caption depends on SortID alone, and a value other than 1 or 2 gives an empty text, not a
  // message.
  for (const SortCase& c : sortCases) {
    refs->SortID = c.sortID;
    EXPECT_EQ(refs->GetUserClassName(), c.expected) << c.sortID;
  }
  // The vector owns the offered references; they are not yet items of refs. The one analysis is
  // offered although refs already refers to it, and its name travels as the temporary display
  // name.
  std::vector<std::unique_ptr<TG_Varnik>> offered;
  EXPECT_EQ(refs->SelectNewClasses(offered), GetResourceText(kMsgAnalysisTypes));
  ASSERT_EQ(offered.size(), 1U);
  EXPECT_EQ(static_cast<TGClass_Korvel_AnalyseRef*>(offered[0].get())->TempDisplayName(), "Grundbruch");

  // This table adds its objects while it is built, among them another analysis. It has to stay
  // below the check of the offered references, which counts on a single analysis.
  struct NameCase {
    TG_Varnik* object;
    std::uint16_t fallback;
  } nameCases[] = {
      {Add<TGClass_Korvel_Analyse>(*config->Korvel_Analyses()), kMsgNameOfAssessment},
      {Add<TGClass_Korvel_Analyse_Model>(*analysis.Models()), kMsgModelName},
      {Add<TGClass_Korvel_Analyse_Norm>(*analysis.Models()->Model(0)->Korvel_Norms()), kMsgNameOfStandard},
      {Add<TGClass_Korvel_ParameterTranslation>(*analysis.ParameterTranslations()), kMsgUntitled},
      {Add<TGClass_Korvel_FoundationClass>(*config->Korvel_FoundationClasses()), kMsgUntitled},
  };
  for (const NameCase& c : nameCases) EXPECT_EQ(c.object->GetUserClassName(), GetResourceText(c.fallback)) << c.fallback;
}

TEST_F(KorvelCatalogueTest, CollectionOptionsAsTheEditorsReadThem) {
  struct Case {
    std::unique_ptr<TG_Varnik> collection;
    const TVarnikClass* member;
    TCollectionFrameOptions frame;
    std::uint8_t unique;
  };
  const TCollectionFrameOptions hidden{tcfb_allbuttons, tcfb_hideworkbutton};
  // The collections are free-standing roots, so their options may not depend on a configuration
  // around them. The table owns them through unique_ptr and cannot be copied, which is why the
  // loop takes each row by reference.
  Case cases[] = {
      {TG_Varnik::CreateRoot<TGClass_Korvel_Analyses>(), &TGClass_Korvel_Analyse::StaticVarnikClass(),
       TCollectionFrameOptions{tcfb_allbuttons}, 2},
      {TG_Varnik::CreateRoot<TGClass_Korvel_Analyse_GM_GBehaviours>(),
       &TGClass_Korvel_Analyse_GM_GBehaviour::StaticVarnikClass(), hidden, 0},
      {TG_Varnik::CreateRoot<TGClass_Korvel_ParameterTranslations>(),
       &TGClass_Korvel_ParameterTranslation::StaticVarnikClass(), TCollectionFrameOptions{tcfb_allbuttons}, 0},
      {TG_Varnik::CreateRoot<TGClass_Korvel_AnalyseRefs>(), &TGClass_Korvel_AnalyseRef::StaticVarnikClass(),
       TCollectionFrameOptions{tcfb_addnewclassinstance, tcfb_SpecialButtonSet}, 0},
      {TG_Varnik::CreateRoot<TGClass_Korvel_FoundationTypes>(), &TGClass_Korvel_FoundationType::StaticVarnikClass(),
       hidden, 2},
      {TG_Varnik::CreateRoot<TGClass_Korvel_UnitSystems>(), &TGClass_Korvel_UnitSystem::StaticVarnikClass(), hidden, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collection->ClassName());
    // Made anew for each collection, so a field that GetCollectionClassInfo does not fill cannot
    // carry a value over from the row before.
    TCollectionOptions options;
    c.collection->GetCollectionClassInfo(options);
    // Compares addresses: each class has one description object, and the collection must name that
    // very object.
    EXPECT_EQ(options.CollectionClass, c.member);
    EXPECT_TRUE(options.CollectionFrameOption == c.frame);
    EXPECT_EQ(options.CheckUniqueProperty, c.unique);
    EXPECT_EQ(options.MinItemCount, 0);
    EXPECT_EQ(options.HintRes, 0);
  }
}

TEST_F(KorvelCatalogueTest, TreeChildrenStandInTheirOrder) {
  auto config = FilledKorvelConfig();
  const std::vector<std::string> top = ChildCaptions(*config);
  // ASSERT and not EXPECT, because the lines below index up to top[5] and would read past the end
  // of a shorter list.
  ASSERT_EQ(top.size(), 6U);
  EXPECT_EQ(top[0], GetResourceText(kMsgMeasurementUnitConfiguration));
  EXPECT_EQ(top[4], GetResourceText(kMsgFoundationClasses));
  EXPECT_EQ(top[5], GetResourceText(kMsgAssessments));
  TGClass_Korvel_Analyse& analysis = *config->Korvel_Analyses()->Analyse(0);
  std::vector<std::string> basic = ChildCaptions(analysis);
  ASSERT_EQ(basic.size(), 3U);
  EXPECT_EQ(basic[1], GetResourceText(kMsgModels));
  EXPECT_EQ(basic[2], GetResourceText(kMsgParameterTranslations));
  // Both process types show three children, so the count alone tells nothing. The difference is at
  // index 1, where the result analysis types take the place of the models.
  analysis.SetAnalysisProcessType(ganltp_postprocessing);
  std::vector<std::string> post = ChildCaptions(analysis);
  ASSERT_EQ(post.size(), 3U);
  EXPECT_EQ(post[1], GetResourceText(kMsgResultAnalysisTypes));
  EXPECT_EQ(post[2], GetResourceText(kMsgParameterTranslations));
}

}  // namespace
}  // namespace varnik
