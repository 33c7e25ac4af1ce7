// The stored forms of the generator base and the topology classes: defaults and values written
// back byte for byte, placeholder-written streams taken over, the process file's header, the
// buffered section lines of a cross-section reference, and the names shown for processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "drawings/sections/SectionClasses.h"
#include "drawings/sections/SectionLine.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

void ProvideTopoTestClasses() {
  ProvideMapTestClasses();
  ProvideSectionClasses();
}

class TopoClassesTest : public ::testing::Test {
 protected:
  TopoClassesTest() { RegisterCoreClassesOnce(&ProvideTopoTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Each class with a setter of values other than its defaults.
struct TClassCase {
  std::uint16_t ClassID;
  std::function<void(TG_Varnik&)> SetValues;
};

const std::vector<TClassCase>& ClassCases() {
  static const std::vector<TClassCase> cases = {
      {kEGIS_GeneratorAbstractClassID, [](TG_Varnik&) {}},
      {kEGIS_TSQLinkSourceClassID, [](TG_Varnik& o) { static_cast<TGClass_EGIS_TSQLinkSource&>(o).SetLinkName("Schnitt ä"); }},
      {kEGIS_TSQLayerSourceClassID,
       [](TG_Varnik& o) {
         auto& source = static_cast<TGClass_EGIS_TSQLayerSource&>(o);
         source.SetLayerName("Felder");
         source.SetSourceType(lst_allObjects);
         source.SetCondition("NAME = 'a1'");
         source.SetMergeMode(mm_None);
       }},
      {kEGIS_TSQSourceClassID,
       [](TG_Varnik& o) {
         auto& source = static_cast<TGClass_EGIS_TSQSource&>(o);
         source.SetSourceType(st_ResultLink);
         source.LinkSource()->SetLinkName("Union 1");
       }},
      {kEGIS_TSQSourcesClassID, [](TG_Varnik& o) { o.AddClassToCollection(TGClass_EGIS_TSQSource::StaticVarnikClass()); }},
      {kEGIS_TopoOperationClassID,
       [](TG_Varnik& o) {
         auto& operation = static_cast<TGClass_EGIS_TopoOperation&>(o);
         operation.SetDisplayName("Hülle");
         operation.SetOperationType(tot_ConvexHull);
         operation.Params()->BufferOptions()->SetDistance(2.5);
       }},
      {kEGIS_TopoOperationsClassID, [](TG_Varnik& o) { static_cast<TGClass_EGIS_TopoOperations&>(o).AddOperation(); }},
      {kEGIS_TopoProcessClassID,
       [](TG_Varnik& o) {
         auto& process = static_cast<TGClass_EGIS_TopoProcess&>(o);
         process.SetDisplayName("Prozess 1");
         process.Operations()->AddOperation()->SetOperationType(tot_Compare);
       }},
      {kEGIS_TopoProcessesClassID, [](TG_Varnik& o) { o.AddClassToCollection(TGClass_EGIS_TopoProcess::StaticVarnikClass()); }},
      {kEGIS_TopoOperationParamsClassID,
       [](TG_Varnik& o) { static_cast<TGClass_EGIS_TopoOperationParams&>(o).CompareOptions()->SetCompareType(lct_NoMatch); }},
      {kEGIS_BufferedSectionPointsClassID,
       [](TG_Varnik& o) { o.AddClassToCollection(TGClass_SectionPoints::StaticVarnikClass()); }},
      {kEGIS_BufferOptionsClassID, [](TG_Varnik& o) { static_cast<TGClass_EGIS_BufferOptions&>(o).SetDistance(-3); }},
      {kEGIS_CompareOptionsClassID,
       [](TG_Varnik& o) {
         auto& options = static_cast<TGClass_EGIS_CompareOptions&>(o);
         options.SetCompareType(lct_MatchBOnly);
         options.SetUseToleranceDistance(false);
         options.SetToleranceDistance(0.25);
       }},
  };
  return cases;
}

TEST_F(TopoClassesTest, EveryClassRoundTripsWithDefaultsAndWithValues) {
  for (const TClassCase& c : ClassCases()) {
    SCOPED_TRACE(c.ClassID);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    ASSERT_EQ(dynamic_cast<TG_PassThrough*>(object.get()), nullptr) << "the real class, not the placeholder";
    EXPECT_EQ(object->GetVarnikClassRegGUID(), c.ClassID);
    const Bytes defaults = Saved(*object);
    EXPECT_EQ(Saved(*Loaded(c.ClassID, defaults)), defaults);
    c.SetValues(*object);
    const Bytes values = Saved(*object);
    std::unique_ptr<TG_Varnik> loaded = Loaded(c.ClassID, values);
    EXPECT_EQ(Saved(*loaded), values);
    EXPECT_EQ(Saved(*loaded->CreateRootClassCopy()), values);
  }
}

TEST_F(TopoClassesTest, DefaultsAreThoseOfTheStoredForm) {
  auto operation = TG_Varnik::CreateRoot<TGClass_EGIS_TopoOperation>();
  EXPECT_EQ(operation->OperationType(), tot_Intersect);
  EXPECT_DOUBLE_EQ(operation->Params()->BufferOptions()->Distance(), 10);
  const TGClass_EGIS_CompareOptions* compare = operation->Params()->CompareOptions();
  EXPECT_EQ(compare->CompareType(), lct_Match);
  EXPECT_TRUE(compare->UseToleranceDistance());
  EXPECT_DOUBLE_EQ(compare->ToleranceDistance(), 1);
  auto layer = TG_Varnik::CreateRoot<TGClass_EGIS_TSQLayerSource>();
  EXPECT_EQ(layer->SourceType(), lst_Condition);
  EXPECT_EQ(layer->MergeMode(), mm_Union);
  EXPECT_TRUE(layer->AllowMerge);
  EXPECT_FALSE(layer->Executed);
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_EGIS_TSQSource>()->SourceType(), st_Layer);
  auto processes = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcesses>();
  EXPECT_EQ(processes->Map, nullptr);
  EXPECT_EQ(processes->PreviewType, pt_Symbol);
}

TEST_F(TopoClassesTest, RealClassesNameEveryItem) {
  std::vector<std::string> names;
  for (const TClassCase& c : ClassCases()) names.push_back(RegisteredClassOf(c.ClassID).Name());
  ExpectRealClassesNameTheirItems(names, {}, true);
}

TEST_F(TopoClassesTest, APlaceholderWrittenStreamLoadsIntoTheRealClass) {
  // What the placeholder kept of a compare-options object.
  TG_PassThrough placeholder;
  placeholder.SetStoredClassID(kEGIS_CompareOptionsClassID);
  AddItem<TG_PropertyByte>(placeholder, 1).Value = lct_MatchAOnly;
  AddItem<TG_PropertyByte>(placeholder, 2).Value = 0;
  AddItem<TG_PropertyReal>(placeholder, 3).Value = 4.5;
  const Bytes written = Saved(placeholder);
  std::unique_ptr<TG_Varnik> loaded = Loaded(kEGIS_CompareOptionsClassID, written);
  auto* options = dynamic_cast<TGClass_EGIS_CompareOptions*>(loaded.get());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->CompareType(), lct_MatchAOnly);
  EXPECT_FALSE(options->UseToleranceDistance());
  EXPECT_DOUBLE_EQ(options->ToleranceDistance(), 4.5);
  EXPECT_EQ(Saved(*loaded), written);
}

// A process file with its header changed.
Bytes ProcessStream(const std::function<void(Bytes&, std::size_t)>& AChange) {
  auto process = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcess>();
  process->SetDisplayName("P");
  return StreamWithChangedHeader(*process, "Varnik-VarnikEmbeddedGISProcess", AChange);
}

TEST_F(TopoClassesTest, TheProcessFileHeaderIsChecked) {
  const Bytes current = ProcessStream([](Bytes& ABytes, std::size_t AVersion) {
    EXPECT_EQ(ABytes[AVersion], 1);
    EXPECT_EQ(ABytes[AVersion + 1], 0);
  });
  EXPECT_EQ(Saved(*Loaded(kEGIS_TopoProcessClassID, current)), current);
  struct TCase {
    const char* Name;
    Bytes Stream;
    std::uint16_t Error;
  };
  const TCase cases[] = {
      {"1.1", ProcessStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion + 1] = 1; }), kMsgFileVersionTooHigh},
      {"2.0", ProcessStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion] = 2; }), kMsgFileVersionTooHigh},
      {"another identifier", ProcessStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion - 1] = 'X'; }),
       kMsgObjectTypeIsNot},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto process = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcess>();
    TVarnikStream stream(c.Stream);
    EXPECT_EQ(RaisedError([&] { process->LoadVarnikClassFromStream(stream); }).GDError(), c.Error);
  }
}

TEST_F(TopoClassesTest, ACrossSectionReferenceHoldsTwoBufferedLines) {
  auto reference = TG_Varnik::CreateRoot<TGClass_CrossSectionRef>();
  reference->SetADCID(17);
  auto* buffered = dynamic_cast<TGClass_EGIS_BufferedSectionPoints*>(reference->GetBufferedSectionPoints());
  ASSERT_NE(buffered, nullptr) << "item 3 is the real class";
  for (int line = 0; line < 2; ++line) {
    auto* points = static_cast<TGClass_SectionPoints*>(buffered->AddClassToCollection(TGClass_SectionPoints::StaticVarnikClass()));
    points->AddPoint(3500000 + line, 5800000, 0, 0, "P1", -1);
    points->AddPoint(3500100 + line, 5800050, 0, 0, "P1", 4);
  }
  const Bytes written = Saved(*reference);
  std::unique_ptr<TG_Varnik> loaded = Loaded(kCrossSectionRefClassID, written);
  EXPECT_EQ(Saved(*loaded), written);
  const auto* again = static_cast<TGClass_CrossSectionRef*>(loaded.get());
  const TG_Varnik* lines = again->GetBufferedSectionPoints();
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->Count(), 2);
  const auto* second = MemberAs<TGClass_SectionPoints>(*lines, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->Point(1)->XCoord(), 3500101);
}

TEST_F(TopoClassesTest, NamesOfOperationsAndSources) {
  TStringList names;
  GetOperationNames(names);
  EXPECT_EQ(LinesOf(names),
            (std::vector<std::string>{"Union", "Intersect", "Difference", "Sym. Difference", "Convex hull", "Buffer"}));
  EXPECT_EQ(OpTypeByName("convex HULL"), tot_ConvexHull);
  EXPECT_EQ(OpTypeByName("Unbekannt"), tot_Intersect);
  EXPECT_EQ(OpNameByType(tot_Compare), "Intersect");
  EXPECT_EQ(GetSourceTypeByName("result REFERENCE"), st_ResultLink);
  EXPECT_EQ(GetSourceTypeByName("?"), st_Layer);
  EXPECT_EQ(GetSourceTypeNameByType(st_ResultLink), "Result reference");

  auto process = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcess>();
  EXPECT_EQ(process->GetUserClassName(), "Process");
  TGClass_EGIS_TopoOperations& operations = *process->Operations();
  operations.AddOperation();
  TGClass_EGIS_TopoOperation* second = operations.AddOperation();
  EXPECT_EQ(second->GetUserClassName(), "Intersect (2)") << "a new operation intersects";
  ASSERT_EQ(second->Sources()->Count(), 2) << "and gets sources A and B";
  second->SourceA()->LayerSource()->SetLayerName("Felder");
  EXPECT_EQ(second->SourceA()->GetUserClassName(), "A: Felder");
  second->SourceB()->SetSourceType(st_ResultLink);
  EXPECT_EQ(second->SourceB()->GetUserClassName(), "B: Result reference");
  second->SetUserClassName("Schnitt");
  EXPECT_EQ(second->DisplayName(), "Schnitt");
  TStringList links;
  second->SourceB()->LinkSource()->GetPossibleLinkSources(links);
  EXPECT_EQ(LinesOf(links), (std::vector<std::string>{"Intersect (1)"})) << "every operation but its own";

  struct TCase {
    TTSQLayerSourceType Type;
    const char* Condition;
    const char* Name;
  };
  const TCase cases[] = {
      {lst_activeSelection, "X = 1", "Selection"},
      {lst_allObjects, "X = 1", "All objects"},
      {lst_Condition, "", "No condition"},
      {lst_Condition, "X = 1", "X = 1"},
      {lst_Condition, "X = 1\nOR Y = 2", "X = 1..."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto source = TG_Varnik::CreateRoot<TGClass_EGIS_TSQLayerSource>();
    source->SetSourceType(c.Type);
    source->SetCondition(c.Condition);
    EXPECT_EQ(source->GetUserClassName(), c.Name);
  }
}

}  // namespace
}  // namespace varnik
