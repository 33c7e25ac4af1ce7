// The map data-capture assistant without a database: its classes write back what they load,
// the steps' checks and captions, the settings they keep, and the transfer of the map's values
// under the drawn geometry into the replace list.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Property.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "maps/geometry_editor/GeometryEditor.h"
#include "maps/tests/support/AssistentMap.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;

// Keeps the order and any repeated lines, which matters for mappings, where a later line for the
// same field wins.
TStringList ListOf(const Lines& ALines) {
  TStringList list;
  for (const std::string& line : ALines) list.Add(line);
  return list;
}

class MapAssistentTest : public TTempFolderTest {
 protected:
  MapAssistentTest() : TTempFolderTest("map-assistent") { RegisterCoreClassesOnce(&ProvideMapTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // The settings file belongs to the test's folder and not to a single assistant. A second
  // TAssistentMap in the same test therefore reads what the first one kept, while another test
  // starts with its own folder.
  const TSettingsFileGuard FSettings{Folder() / "settings.ini"};
};

TEST_F(MapAssistentTest, EachClassWritesBackWhatItLoaded) {
  // The class IDs are written as plain numbers and not through the constants, so a changed
  // constant shows up here. Stored streams are read back by these IDs.
  const std::pair<std::uint16_t, const char*> classes[] = {
      {1546, "TGClass_AssistentStepBase"},
      {1547, "TGClass_AssistentStepElementar"},
      {1548, "TGClass_AssistentSteps"},
      {1549, "TGClass_Assistent"},
      {1550, "TGClass_EGIS_AssistentStep_SelectObjectType"},
      {1551, "TGClass_EGIS_AssistentStep_Geometrie"},
      {1552, "TGClass_EGIS_AssistentStep_MainDataMask"},
      {1553, "TGClass_EGIS_AssistentStep_FieldMapping"}};
  for (const auto& [id, name] : classes) {
    SCOPED_TRACE(name);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(id);
    EXPECT_EQ(object->ClassName(), name);
    EXPECT_EQ(object->GetVarnikClassRegGUID(), id);
    // The assistant's items are not known: a stored one is kept.
    if (id == kAssistentClassID) AddItem<TG_PropertyString>(*object, 40).Value = "fremd";
    // Comparing the bytes of two saves finds lost or altered items without naming them, and so
    // covers classes whose items are not known here.
    const std::vector<std::uint8_t> bytes = Saved(*object);
    std::unique_ptr<TG_Varnik> loaded = Loaded(id, bytes);
    EXPECT_EQ(Saved(*loaded), bytes);
  }
}

TEST_F(MapAssistentTest, AStoredAssistantKeepsItsStepsAndTheirItems) {
  TAssistentMap host(Folder());
  host.Step1->AssistentStepBase()->SetStepName("Objektart");
  host.Step1->SetDescriptor("BOHR");
  // The project ID and the map field are both set although the assignment uses just one of them.
  // The checks below show that the stored form keeps the one not in use as well.
  host.Step1->SetProjectAssignment(pa_FromMap);
  host.Step1->SetAssignedPRJID("P00001");
  host.Step1->SetPRJIDFieldInMap("Fields.PRJ");
  host.Step3->SetLastUsedGeometryType(gmPolygon);
  host.Step3->SetSnapLayer("Fields");
  const std::vector<std::uint8_t> bytes = Saved(*host.Assistent);

  std::unique_ptr<TG_Varnik> loaded = Loaded(kAssistentClassID, bytes);
  EXPECT_EQ(Saved(*loaded), bytes);
  auto* assistent = dynamic_cast<TGClass_Assistent*>(loaded.get());
  ASSERT_NE(assistent, nullptr);
  // The steps come back in the order of their use: object type, field mapping, geometry, data
  // mask. The casts rely on this, so steps[2] is step 3.
  const std::vector<TGClass_AssistentStepElementar*> steps = assistent->Steps();
  ASSERT_EQ(steps.size(), 4u);
  auto* step1 = dynamic_cast<TGClass_EGIS_AssistentStep_SelectObjectType*>(steps[0]);
  auto* step3 = dynamic_cast<TGClass_EGIS_AssistentStep_Geometrie*>(steps[2]);
  ASSERT_TRUE(step1 != nullptr && step3 != nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_AssistentStep_FieldMapping*>(steps[1]), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_EGIS_AssistentStep_MainDataMask*>(steps[3]), nullptr);
  EXPECT_EQ(step1->AssistentStepBase()->StepName(), "Objektart");
  EXPECT_EQ(step1->Descriptor(), "BOHR");
  EXPECT_EQ(step1->ProjectAssignment(), pa_FromMap);
  EXPECT_EQ(step1->AssignedPRJID(), "P00001");
  EXPECT_EQ(step1->PRJIDFieldInMap(), "Fields.PRJ");
  EXPECT_EQ(step3->LastUsedGeometryType(), gmPolygon);
  EXPECT_EQ(step3->SnapLayer(), "Fields");
  EXPECT_NE(assistent->EditorSession(), nullptr) << "made with the run-time state";
  // The steps have no session of their own after loading; they reach the one of the assistant that
  // holds them.
  EXPECT_EQ(step1->EditorSession(), assistent->EditorSession());
}

TEST_F(MapAssistentTest, NewStepsTakeTheirDefaultsAndCaptions) {
  auto step1 = TG_Varnik::CreateRoot<TGClass_EGIS_AssistentStep_SelectObjectType>();
  auto step3 = TG_Varnik::CreateRoot<TGClass_EGIS_AssistentStep_Geometrie>();
  EXPECT_EQ(step1->ProjectAssignment(), pa_Manuel);
  EXPECT_EQ(step3->LastUsedGeometryType(), gmPoint);
  // A step made alone has no assistant to take a session from, so code that uses EditorSession
  // must expect null. The same holds for the geometry editor below.
  EXPECT_EQ(step1->EditorSession(), nullptr) << "outside an assistant";
  EXPECT_EQ(step3->GeometryEditor(), nullptr);

  TAssistentMap host(Folder());
  // The number and the total in a caption come from the step's place in the assistant, so they
  // need a host with its four steps.
  const std::pair<const TGClass_AssistentStepElementar*, const char*> captions[] = {
      {host.Step1, "Step 1 of 4: Choose object type and destination project"},
      {host.Step2, "Step 2 of 4: Map contents to Varnik data fields"},
      {host.Step3, "Step 3 of 4: Create geometry in the map window"},
      {host.Step4, "Step 4 of 4: Input general data"}};
  for (const auto& [step, caption] : captions) EXPECT_EQ(step->GetFrameMainCaption(), caption);
  ASSERT_NE(host.Step3->GeometryEditor(), nullptr) << "made on the map's viewer";
  EXPECT_EQ(host.Step3->GeometryEditor()->GeometryMode(), gmPoint);
  EXPECT_NE(host.Step3->EditorBehavior(), nullptr);
  // The supported geometries depend on the geometry table of the chosen object type. This host has
  // no database, so no such table was found.
  EXPECT_TRUE(host.Session().SupportedGeometries().Empty()) << "no geometry structure yet";
}

TEST_F(MapAssistentTest, StepOneNamesWhatIsMissingInOrder) {
  struct TCase {
    TProjectAssignment Assignment;
    const char* Project;
    const char* Field;
    const char* Descriptor;
    bool Valid;
    Lines Messages;
  };
  const std::string project = "Please choose a project assignment.";
  const std::string type = "First select the type of object to be created.";
  // The assignment decides which entry counts. With pa_FromMap the field must be filled and the
  // project ID is ignored; with pa_Manuel it is the other way round. So a project ID with
  // pa_FromMap and no field is still invalid. If both parts are missing, the project message comes
  // before the one for the type.
  const TCase cases[] = {
      {pa_FromMap, "P00001", "", "BOHR", false, {project}},
      {pa_FromMap, "P00001", "", "", false, {project, type}},
      {pa_FromMap, "", "Fields.PRJ", "BOHR", true, {}},
      {pa_Manuel, "", "Fields.PRJ", "BOHR", false, {project}},
      {pa_Manuel, "P00001", "", "", false, {type}},
      {pa_Manuel, "P00001", "", "BOHR", true, {}},
  };
  // One host serves all the cases, so StepValid must clear the messages of the call before;
  // otherwise they would pile up from case to case.
  TAssistentMap host(Folder());
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Project) + "/" + c.Field + "/" + c.Descriptor);
    host.Step1->SetProjectAssignment(c.Assignment);
    host.Step1->SetAssignedPRJID(c.Project);
    host.Step1->SetPRJIDFieldInMap(c.Field);
    host.Step1->SetDescriptor(c.Descriptor);
    EXPECT_EQ(host.Step1->StepValid(), c.Valid);
    EXPECT_EQ(LinesOf(host.Step1->Messages()), c.Messages);
  }
  // An assignment value outside the two is no valid choice.
  host.Step1->SetPVByte(TGClass_EGIS_AssistentStep_SelectObjectType::ProjectAssignmentIdent, 7);
  EXPECT_FALSE(host.Step1->StepValid());
  EXPECT_EQ(LinesOf(host.Step1->Messages()), (Lines{project}));
  // The setters pass the choice on to the session.
  EXPECT_EQ(host.Session().VarnikObjectSerialize().AssignedPRJID(), "P00001");
  EXPECT_EQ(host.Session().PRJIDFieldInMap(), "");
  EXPECT_EQ(host.Session().OTDescriptor(), "BOHR");
}

TEST_F(MapAssistentTest, StepOneKeepsItsItemsInTheUserSettings) {
  TAssistentMap host(Folder());
  host.Step1->SetDescriptor("BOHR");
  host.Step1->SetProjectAssignment(pa_FromMap);
  host.Step1->SetAssignedPRJID("P00001");
  host.Step1->SetPRJIDFieldInMap("Fields.PRJ");
  // Leaving the step is what writes its items to the settings; the setters before it do not need
  // to.
  host.Step1->Fire_AfterStep();

  TAssistentMap next(Folder());
  next.Step1->Fire_BeforeStep();
  EXPECT_EQ(next.Step1->Descriptor(), "BOHR");
  EXPECT_EQ(next.Step1->ProjectAssignment(), pa_FromMap);
  EXPECT_EQ(next.Step1->AssignedPRJID(), "P00001");
  EXPECT_EQ(next.Step1->PRJIDFieldInMap(), "Fields.PRJ");
  // Read without the setters: the session learns nothing until the step is left.
  EXPECT_EQ(next.Session().OTDescriptor(), "");
  EXPECT_EQ(next.Session().VarnikObjectSerialize().AssignedPRJID(), "");
  // Leaving the step hands the items read from the settings to the session. Code that needs the
  // descriptor in the session must therefore run after this point.
  next.Step1->Fire_AfterStep();
  EXPECT_EQ(next.Session().OTDescriptor(), "BOHR");

  // A broken value leaves the items as they were.
  TVarnikStream garbage(std::vector<std::uint8_t>{0x07, 0xFF, 0x13, 0x00, 0x42});
  // Overwrites the value the first host wrote under the same key, so the broken data stand where
  // good data were read before.
  RegWriteBinaryStream(kAssistentSettingsKey, kAssistentStepSection, kAssistentStep1Value, garbage);
  TAssistentMap broken(Folder());
  // Set before the step is entered, so that a failed read can be told from a reset: the ID must
  // survive, and the descriptor must stay empty instead of taking the older "BOHR".
  broken.Step1->SetAssignedPRJID("P00009");
  broken.Step1->Fire_BeforeStep();
  EXPECT_EQ(broken.Step1->AssignedPRJID(), "P00009");
  EXPECT_EQ(broken.Step1->Descriptor(), "");
}

TEST_F(MapAssistentTest, FieldMappingsComeBackFromTheUserSettingsUpTo255) {
  TAssistentMap host(Folder());
  EXPECT_TRUE(host.Step2->StepValid()) << "valid without any mapping";
  // The message is a hint and no error. A step can be valid and still have messages, so the
  // validity must be taken from StepValid and not from an empty list.
  EXPECT_EQ(LinesOf(host.Step2->Messages()), (Lines{"Now you can assign content from the map to Varnik data fields."}));

  // Saves the lines to the session and to the user settings at once; the second host below reads
  // them without this one leaving the step. A line with nothing after its equals sign is kept too.
  host.Step2->SaveCurrentMappingToSession(ListOf({"Ort [ORT] =Fields.NAME", "Notiz [NOTE] ="}));
  EXPECT_TRUE(host.Step2->StepValid());
  EXPECT_TRUE(host.Step2->Messages().Empty());
  TAssistentMap next(Folder());
  next.Session().InitFieldMappingsFromRegistry();
  EXPECT_EQ(LinesOf(next.Session().FieldMappings()), (Lines{"Ort [ORT] =Fields.NAME", "Notiz [NOTE] ="}));

  TStringList many;
  for (int i = 0; i < 300; ++i) many.Add("F" + std::to_string(i) + " [F" + std::to_string(i) + "] =Fields.NAME");
  next.Session().SaveFieldMappings(many);
  next.Session().InitFieldMappingsFromRegistry();
  // Of the 300 lines, F0 to F254 come back and the 45 after them are dropped without an error.
  // Index 254 is the last one kept.
  ASSERT_EQ(next.Session().FieldMappings().Count(), 255);
  EXPECT_EQ(next.Session().FieldMappings()[254], many[254]);

  // An empty value ends the list.
  RegWriteString(kAssistentSettingsKey, kFieldMappingSection, "FLD2", "");
  next.Session().InitFieldMappingsFromRegistry();
  EXPECT_EQ(next.Session().FieldMappings().Count(), 2);
}

TEST_F(MapAssistentTest, StepThreeWantsAGeometryAndAKnownProject) {
  TAssistentMap host(Folder());
  EXPECT_FALSE(host.Step3->StepValid());
  EXPECT_EQ(LinesOf(host.Step3->Messages()), (Lines{"Now create a geometry directly in the map window."}));
  host.Step1->SetProjectAssignment(pa_FromMap);
  host.Step1->SetPRJIDFieldInMap("Fields.PRJ");
  EXPECT_FALSE(host.Step3->StepValid());
  // The two blanks in the second message are right: nothing is drawn, so no project ID was read
  // and its place in the text is empty. Both problems are reported together.
  EXPECT_EQ(LinesOf(host.Step3->Messages()),
            (Lines{"Now create a geometry directly in the map window.", "The project  could not be found."}));
}

TEST_F(MapAssistentTest, ADrawnPointReachesTheSession) {
  TAssistentMap host(Folder());
  // The edit mode comes first, as the click is to start a new geometry.
  host.Step3->SetEditMode(emNew);
  host.Click({3500500, 5800500});
  EXPECT_EQ(host.Session().WKTString(), "POINT(3500500 5800500)");
  EXPECT_TRUE(host.Step3->StepValid());
  // Clearing the layer also empties the text in the session, so step 3 cannot stay valid with a
  // geometry that is no longer drawn.
  host.Step3->ClearLayer();
  EXPECT_EQ(host.Session().WKTString(), "");
}

// The transfer of step 3 and the replace list of step 4, from the mapping lines and a geometry.
TEST_F(MapAssistentTest, MapValuesUnderTheGeometryBecomeTheReplaceList) {
  // Values are the mapping lines after the transfer of step 3, Replaces is the list built from
  // them for step 4, and Project is the project ID that the session ends with.
  struct TCase {
    const char* Name;
    std::string WKT;
    Lines Mappings;
    TProjectAssignment Assignment;
    Lines Values;
    Lines Replaces;
    std::string Project;
  };
  const std::string west = "POINT(3500500 5800500)";
  // A transferred line has two blanks before its equals sign, an untouched one keeps its single
  // blank. Values of several features are joined, as in "West;Ost", and such a line gives no
  // replacement; neither does an empty value. A missing layer stops the run, so the lines after it
  // stay untouched and the project is not read. In these cases EPSG=31467 closes the replace list,
  // even when nothing was drawn.
  const TCase cases[] = {
      {"one feature", west, {"Ort [ORT] =Fields.NAME"}, pa_Manuel, {"Ort [ORT]  =West"}, {"ORT=West", "EPSG=31467"},
       "VORHER"},
      {"two features", "LINESTRING(3500500 5800500,3501500 5800500)", {"Ort [ORT] =Fields.NAME"}, pa_Manuel,
       {"Ort [ORT]  =West;Ost"}, {"EPSG=31467"}, "VORHER"},
      {"no feature", "POINT(3600000 5800500)", {"Ort [ORT] =Fields.NAME"}, pa_Manuel, {"Ort [ORT]  ="},
       {"EPSG=31467"}, "VORHER"},
      {"missing layer ends the transfer", west,
       {"Ort [ORT] =Fields.NAME", "X [X] =Missing.NAME", "Y [Y] =Fields.PRJ"}, pa_FromMap,
       {"Ort [ORT]  =West", "X [X] =Missing.NAME", "Y [Y] =Fields.PRJ"}, {"ORT=West", "EPSG=31467"}, "VORHER"},
      {"an empty field name is passed over", west, {"N [NOTE] =Fields.", "Y [Y] =Fields.PRJ", "Z [Z] ="},
       pa_FromMap, {"N [NOTE] =Fields.", "Y [Y]  =P00001", "Z [Z] ="}, {"Y=P00001", "EPSG=31467"}, "P00001"},
      {"a later line wins", west, {"Ort [ORT] =Fields.NAME", "Projekt [ORT] =Fields.PRJ"}, pa_Manuel,
       {"Ort [ORT]  =West", "Projekt [ORT]  =P00001"}, {"ORT=P00001", "EPSG=31467"}, "VORHER"},
      {"nothing drawn", "", {"Ort [ORT] =Fields.NAME"}, pa_FromMap, {}, {"EPSG=31467"}, "VORHER"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new host for each case gives an empty session, so values transferred in one case cannot
    // show up in the next.
    TAssistentMap host(Folder());
    host.Step1->SetProjectAssignment(c.Assignment);
    host.Step1->SetPRJIDFieldInMap("Fields.PRJ");
    // A marker set beforehand. It stays when the project is chosen by hand or the transfer ends
    // early, and gives way to "P00001" when the project is read from the map.
    host.Step1->SetAssignedPRJID("VORHER");
    host.Step2->SaveCurrentMappingToSession(ListOf(c.Mappings));
    host.Session().SetWKTString(c.WKT);
    // Leaving step 3 runs the transfer. The mappings and the geometry text must be in the session
    // by now, since both are read here.
    host.Step3->Fire_AfterStep();
    EXPECT_EQ(LinesOf(host.Session().FieldValues()), c.Values);
    EXPECT_EQ(host.Session().VarnikObjectSerialize().AssignedPRJID(), c.Project);
    TStringList replaces;
    // Built from the transferred values. With two lines for ORT the list holds one entry,
    // "ORT=P00001", from the later line.
    host.Session().GetReplaceList(replaces);
    EXPECT_EQ(LinesOf(replaces), c.Replaces);
  }
}

TEST_F(MapAssistentTest, TheAssistantMovesOnOnlyPastAValidStep) {
  TAssistentMap host(Folder());
  bool finished = false;
  host.Assistent->OnFinish = [&finished](TGClass_Assistent&) { finished = true; };
  // DoStep(true) moves forward and checks the current step first. Step 1 is still empty, so the
  // call fails and the index stays at 0.
  EXPECT_FALSE(host.Assistent->DoStep(true));
  EXPECT_EQ(host.Assistent->CurrentStepIndex(), 0);
  host.Step1->SetDescriptor("BOHR");
  // The assignment is left at its default pa_Manuel, so a project ID and a descriptor are enough
  // for step 1.
  host.Step1->SetAssignedPRJID("P00001");
  EXPECT_TRUE(host.Assistent->DoStep(true));
  EXPECT_TRUE(host.Assistent->DoStep(true)) << "step 2 holds without mappings";
  EXPECT_EQ(host.Assistent->CurrentStep(), host.Step3);
  EXPECT_FALSE(host.Assistent->DoStep(true));
  // Going back is possible from a step that is not valid; otherwise the user could not leave step
  // 3 to correct a mapping before drawing.
  EXPECT_TRUE(host.Assistent->DoStep(false));
  EXPECT_EQ(host.Assistent->CurrentStep(), host.Step2);
  // Stands in for a drawn point. The next two calls then lead from step 2 to step 3 and on to step
  // 4, and neither of them finishes the assistant.
  host.Session().SetWKTString("POINT(3500500 5800500)");
  EXPECT_TRUE(host.Assistent->DoStep(true));
  EXPECT_TRUE(host.Assistent->DoStep(true));
  EXPECT_FALSE(finished);
  // On the last step DoStep(true) finishes instead of moving on, and OnFinish is called. No
  // database is attached, so there is no object and DataSaved stays false; a finished assistant
  // does not by itself mean that data were stored.
  EXPECT_TRUE(host.Assistent->DoStep(true)) << "step 4 without an object saves nothing";
  EXPECT_TRUE(finished);
  EXPECT_FALSE(host.Session().VarnikObjectSerialize().DataSaved());
}

}  // namespace
}  // namespace varnik
