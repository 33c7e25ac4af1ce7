// The single-object frame: its answers without an object, the graphic file with frames of every
// connection type (the embedded object read back without a database, a layout storing no
// binding), the binding's options, moved objects, and the caller-owned object of a calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/GraphicDefinitionsCacheRegistered.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/elements/PositionFrames.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DemoBoreholes.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicSlots.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Tables.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// The frame queries' classes come with the query model, which the drawing classes leave out.
class SingleObjectFrameTest : private TClassesProvided<&ProvideQueryClasses>, public TDrawingTest {
 protected:
  // The members are built before this body runs, so FDefinitions already exists here. NewObject
  // names the same type, "BOHRUNG", so the type has to be registered before a test creates its
  // first object.
  SingleObjectFrameTest() : TDrawingTest("single-frame") { AddType(*FDefinitions, "BOHRUNG", {"SCHICHT"}); }

  // Gives the caller a location object of project PRJ001 that is described by the fixture's
  // definitions. With the default location ID 7 its 16-character ID begins with "PRJ0010007". No
  // database takes part.
  std::unique_ptr<TGClass_VarnikObject> NewObject(std::uint32_t ALocationID = 7) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", ALocationID, *FDefinitions, "BOHRUNG");
    return object;
  }

  // Appends a frame to the graphic, which keeps it; the returned pointer is only borrowed. The
  // location ID is 10 plus the connection type, so data, link, project and database frames carry
  // 11, 12, 13 and 14, and a mix-up between frames shows after loading. An empty frame gets
  // neither project nor location.
  TGClass_SObjectFrame* AddFrame(TGClass_Graphic& AGraphic, TGL_SFrameConType AType) {
    TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
    TGClass_SObjectFrameParams* params = frame->FrameParams();
    params->SetConnectionType(AType);
    if (AType != ZORCon_Empty) {
      params->ProjectParams()->SetPrjID("PRJ001");
      params->ProjectParams()->SetPrjDatabaseName("Demo");
      params->SetLocationID(static_cast<std::int16_t>(10 + AType));
    }
    // The embedded object has location ID 7 while its frame's parameters say 11. An answer taken
    // from the object can therefore be told from one taken from the parameters.
    if (AType == ZORCon_Data) frame->ObjectsCache()->AddObjectFrameEmbeddedVarnikObject(NewObject());
    return frame;
  }

  // Frames of the five types in order.
  std::vector<TGClass_SObjectFrame*> AddAllTypes(TGClass_Graphic& AGraphic) {
    std::vector<TGClass_SObjectFrame*> frames;
    // The order follows the enumeration's values from 0 to 4. The tests cast a frame's index back
    // to its connection type, so a type added or moved here has to keep that match.
    for (TGL_SFrameConType type : {ZORCon_Empty, ZORCon_Data, ZORCon_Link, ZORCon_Project, ZORCon_Database})
      frames.push_back(AddFrame(AGraphic, type));
    return frames;
  }

  // Sends the graphic through a memory stream into a new root graphic. The result shares no frame
  // with the source, so a test can compare the two or look at what saving did to the source.
  static std::unique_ptr<TGClass_Graphic> Reloaded(TGClass_Graphic& AGraphic) {
    TVarnikStream stream;
    AGraphic.SaveVarnikClassToStream(stream);
    // Saving leaves the position behind the last byte written; without the rewind the load would
    // begin at the end of the data.
    stream.SetPosition(0);
    auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  }

  // Collects the frames directly under the graphic, in their stored order, and skips elements of
  // other classes. Frames nested inside a group are not searched for.
  static std::vector<TGClass_SObjectFrame*> FramesOf(const TGClass_Graphic& AGraphic) {
    std::vector<TGClass_SObjectFrame*> frames;
    const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    for (std::int32_t i = 0; i < objects->Count(); ++i)
      if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(objects->ElementAt(i))) frames.push_back(frame);
    return frames;
  }

  // Size of the stored object data. A missing stream and a stream of zero length both give 0, so
  // callers can check for "no object written" without knowing which of the two the loaded frame
  // holds.
  static std::int64_t StreamSize(const TGClass_SObjectFrame& AFrame) {
    const TVarnikStream* stream =
        AFrame.FrameProperties()->GetStreamProperty(TGClass_SObjectFrameProperties::BorholeDataIdent);
    // An emptied stream is written as none.
    return stream != nullptr ? stream->Size() : 0;
  }

  // Covers both ways of having no object: no cache entry at all, and an entry whose object is not
  // loaded. "none" is shorter than the 16 characters of a real object ID and cannot be confused
  // with one.
  static std::string ObjectINVID(TGClass_SObjectFrame& AFrame) {
    TGClass_LoadedVarnikObject* entry = AFrame.FirstCachedObject();
    return entry != nullptr && entry->LoadedObject() != nullptr ? entry->ObjectINVID() : "none";
  }

  // Pins the message table to the English texts of the data file, because tests compare literal
  // answers such as "no object" and "Object frame". It is built first among these members and
  // released last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TDefinitionsCacheRegistered FDefinitionsCache;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
};

TEST_F(SingleObjectFrameTest, ClassesAndAnswersWithoutObject) {
  // Creates the frame from its class ID alone, so the class registry is tested as well; the cast
  // then proves that the registered class is the single-object frame.
  std::unique_ptr<TG_Varnik> created = CreateRootByClassID(kSObjectFrameClassID);
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(created.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Ident(), GLOT_SObjectFrame);
  EXPECT_EQ(frame->GroupObjects()->SortID, 3);
  EXPECT_EQ(frame->FrameProperties()->SortID, 2);
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
  EXPECT_NE(frame->GetDATA_QueryHelper(), nullptr);
  // The frame's helper classes must be registered under their own IDs too: each ID has to give an
  // object whose class reports that same ID.
  for (std::uint16_t id : {kSObjectFrameParamsClassID, kSObjectFramePropertiesClassID, kObjectFrameLinkOptionsClassID})
    EXPECT_EQ(CreateRootByClassID(id)->VarnikClass().ClassID(), id);

  EXPECT_EQ(frame->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(frame->GetDATA_ObjectINVID(), "");
  EXPECT_EQ(frame->DATA_GetObjectName(0), "no object");
  EXPECT_EQ(frame->DATA_GetMessPointNameHint(1, 0, 0), "Current: no object");
  EXPECT_EQ(frame->GetObjName(), "Object frame");
  EXPECT_EQ(frame->GetUserClassName(), "Object frame");
  EXPECT_EQ(frame->GetIconImageIndex(), 247);
  EXPECT_EQ(frame->GetDATA_Database(), nullptr);
  EXPECT_FALSE(frame->DATA_HasData());
  double elevation = 5;
  std::int32_t paperY = 5;
  EXPECT_FALSE(frame->DATA_GetElevationInfo(elevation, paperY));
  EXPECT_FALSE(frame->DATA_GetMFrameElevation(elevation));
  IVarnikObjectFrame* found = nullptr;
  // A group inside the frame has no object of its own. Asked for the frame interface, it must
  // reach the frame that contains it, which is how elements inside a frame find their data.
  auto* child = frame->GroupObjects()->InsertItem(TG_Varnik::CreateWithParent<TGClass_GraphicGroup>(frame->GroupObjects()));
  ASSERT_TRUE(child->GetObjectFrameInterface(found));
  EXPECT_EQ(found, static_cast<IVarnikObjectFrame*>(frame));
}

TEST_F(SingleObjectFrameTest, ThePositionIsEditedInTheGroupFrame) {
  auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
  EXPECT_EQ(frame->GetPositionFrameClass(), &TGFrame_ComplexGroupPos::StaticVarnikClass());
  ASSERT_NE(frame->GetBasic(), nullptr);
  EXPECT_EQ(&frame->GetBasic()->GetFrameClass(), &TGFrame_ComplexGroupPos::StaticVarnikClass());
  // A frame is a group only by descent: its editor shows the hint to double-click its members.
  EXPECT_EQ(&frame->GetFrameClass(), &TGHint_DblClickSelect::StaticVarnikClass());
}

// With an embedded object and no INVID in the parameters, the frame answers with the location.
// Once an INVID is set, that ID and the measuring point type take over, although the cached object
// stays the same. The icon follows: 97 for the location, 98 for the measuring point.
TEST_F(SingleObjectFrameTest, ObjectAnswersFollowTheMeasuringPoint) {
  auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
  frame->FrameParams()->SetConnectionType(ZORCon_Data);
  frame->ObjectsCache()->AddObjectFrameEmbeddedVarnikObject(NewObject());
  const std::string location = ObjectINVID(*frame);
  ASSERT_EQ(location.size(), 16u);
  // Starts with the value that is not expected, so the check below fails if the call leaves the
  // type untouched.
  TGQResultObjectType type = tmofot_mespoint;
  std::string objectID, mesPoint;
  // The index 3 lies beyond the one object, and the frame still answers with it; DATA_GetObject(5)
  // below does the same. A single-object frame does not use the index to choose.
  frame->DATA_GetObjectIdentifiers(3, type, objectID, mesPoint);
  EXPECT_EQ(type, tmofot_location);
  EXPECT_EQ(objectID, location);
  EXPECT_EQ(mesPoint, "");
  EXPECT_EQ(frame->GetDATA_ObjectINVID(), location);
  EXPECT_EQ(frame->GetIconImageIndex(), 97);
  EXPECT_EQ(frame->DATA_GetObject(5), frame->FirstCachedObject()->LoadedObject());
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 1);

  // The ID is made of six characters for the project, four digits for the location and six for the
  // point: "PRJ001", "0007", "GWM001". Project and location are those of the embedded object.
  frame->FrameParams()->SetINVID("PRJ0010007GWM001");
  frame->DATA_GetObjectIdentifiers(0, type, objectID, mesPoint);
  EXPECT_EQ(type, tmofot_mespoint);
  EXPECT_EQ(objectID, "PRJ0010007GWM001");
  EXPECT_EQ(frame->GetDATA_ObjectINVID(), "PRJ0010007GWM001");
  TStringList ids;
  frame->DATA_GetObjectIDList(ids);
  EXPECT_EQ(ids.Count(), 1);
  EXPECT_EQ(frame->GetIconImageIndex(), 98);
}

TEST_F(SingleObjectFrameTest, GraphicWithEveryConnectionTypeRoundTrips) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::vector<TGClass_SObjectFrame*> frames = AddAllTypes(*graphic);
  // Taken before saving, so the loaded frame is compared with the object as it was first embedded.
  const std::string embedded = ObjectINVID(*frames[1]);
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  std::vector<TGClass_SObjectFrame*> back = FramesOf(*loaded);
  ASSERT_EQ(back.size(), 5u);
  for (std::size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    TGClass_SObjectFrameParams* params = back[i]->FrameParams();
    EXPECT_EQ(params->ConnectionType(), static_cast<TGL_SFrameConType>(i));
    // Expected are 0 for the empty frame and 11 to 14 for the others, the values AddFrame gave
    // them.
    EXPECT_EQ(params->LocationID(), i == 0 ? 0 : 10 + static_cast<std::int16_t>(i));
    EXPECT_EQ(params->ProjectParams()->PrjID(), i == 0 ? "" : "PRJ001");
    EXPECT_EQ(back[i]->Ident(), GLOT_SObjectFrame);
    // Only the embedded-data frame writes an object; the others store an empty stream.
    if (i == 1) {
      EXPECT_GT(StreamSize(*back[i]), 0);
    } else {
      EXPECT_EQ(StreamSize(*back[i]), 0);
      EXPECT_EQ(back[i]->FirstCachedObject(), nullptr);
    }
  }
  // Read back without any database.
  EXPECT_EQ(ObjectINVID(*back[1]), embedded);
  EXPECT_EQ(back[1]->GetDATA_Database(), nullptr);
  EXPECT_EQ(back[1]->GetDATA_ObjectINVID(), embedded);
  // The file's bytes come out the same again.
  TVarnikStream first, second;
  graphic->SaveVarnikClassToStream(first);
  loaded->SaveVarnikClassToStream(second);
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

// Saving a layout writes each frame as empty, without object data, but must not change the frames
// in memory. The loaded copy is checked for the first rule and the source frames for the second.
TEST_F(SingleObjectFrameTest, LayoutStoresNoBindingAndTheFramesKeepTheirs) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  std::vector<TGClass_SObjectFrame*> frames = AddAllTypes(*graphic);
  const std::string embedded = ObjectINVID(*frames[1]);
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  for (TGClass_SObjectFrame* frame : FramesOf(*loaded)) {
    EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
    EXPECT_EQ(StreamSize(*frame), 0);
    EXPECT_EQ(frame->FirstCachedObject(), nullptr);
  }
  // If saving emptied the live frames to write them, it must have put back their types by now;
  // otherwise storing a layout would cost the open drawing its data.
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i]->FrameParams()->ConnectionType(), static_cast<TGL_SFrameConType>(i)) << i;
  EXPECT_EQ(ObjectINVID(*frames[1]), embedded);
}

TEST_F(SingleObjectFrameTest, EmbeddedDataWithoutObjectIsStoredEmpty) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_SObjectFrame* frame = AddFrame(*graphic, ZORCon_Data);
  // Leaves the type at embedded data with nothing to embed. Such a frame is written as empty,
  // while the one in memory keeps its type, as the last two checks show.
  frame->ObjectsCache()->ClearCache();
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  EXPECT_EQ(FramesOf(*loaded).at(0)->FrameParams()->ConnectionType(), ZORCon_Empty);
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Data);
}

// A stream that is no location object, or a damaged one, leaves the frame without an object and
// reports nothing; the first calculation then empties the frame.
TEST_F(SingleObjectFrameTest, ForeignOrDamagedEmbeddedStreamGivesNoObject) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  AddFrame(*graphic, ZORCon_Data);
  TVarnikStream saved;
  graphic->SaveVarnikClassToStream(saved);
  auto object = NewObject();
  TVarnikStream objectStream;
  object->SaveVarnikClassToStream(objectStream);
  std::vector<std::uint8_t> truncated = objectStream.Bytes();
  // Half of a valid stream: the beginning still looks like a location object, and the data ends in
  // the middle of reading.
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> newer = objectStream.Bytes();
  // Index 19 depends on the layout of the stream's header. If the header changes, this offset must
  // move with it, or the case damages some other byte and no longer tests the version.
  newer[4 + 15] = 9;  // the major version after the old class ID, the length and the identifier

  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  };
  for (const TCase& c : {TCase{"foreign", {1, 2, 3, 4, 5, 6, 7, 8}}, TCase{"truncated", truncated},
                         TCase{"newer version", newer}}) {
    SCOPED_TRACE(c.Name);
    // Each case needs a freshly loaded graphic, because the calculation at the end of the round
    // empties the frame.
    std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
    TGClass_SObjectFrame* frame = FramesOf(*loaded).at(0);
    frame->FrameProperties()->SetStreamProperty(TGClass_SObjectFrameProperties::BorholeDataIdent,
                                                std::make_unique<TVarnikStream>(c.Bytes));
    // The load has already read the intact stream, so the frame starts with an object. Running
    // this step again on the replaced bytes must drop that object and swallow the read error.
    EXPECT_NO_THROW(frame->AfterInitProperties());
    EXPECT_EQ(frame->FirstCachedObject(), nullptr);
    TMeasuringContext dc;
    loaded->CalcAllDraw(&dc, true);
    EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
  }
}

TEST_F(SingleObjectFrameTest, PrimaryCalculationInALayoutEmptiesTheFrame) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::vector<TGClass_SObjectFrame*> frames = AddAllTypes(*graphic);
  TMeasuringContext dc;
  // The second argument marks the primary calculation. The test steps through three states: not
  // primary, primary outside a layout, and primary in a layout. Only the last one may empty the
  // embedded frame.
  graphic->CalcAllDraw(&dc, false);
  EXPECT_EQ(frames[1]->FrameParams()->ConnectionType(), ZORCon_Data);
  graphic->CalcAllDraw(&dc, true);
  // Outside a layout the embedded object stays; the linked one has no database to come from.
  EXPECT_EQ(frames[1]->FrameParams()->ConnectionType(), ZORCon_Data);
  EXPECT_NE(frames[1]->FirstCachedObject(), nullptr);
  EXPECT_EQ(frames[2]->FrameParams()->ConnectionType(), ZORCon_Link);
  EXPECT_EQ(frames[2]->FirstCachedObject(), nullptr);
  // The link frame cleared its cache after the data frame shared its definitions: they stay.
  ASSERT_NE(frames[1]->FirstCachedObject()->LoadedObject()->VarnikObjectDefinitions(), nullptr);
  EXPECT_EQ(frames[1]->FirstCachedObject()->LoadedObject()->ObjectDescriptor(), "BOHRUNG");
  graphic->SetIsLayout(true);
  graphic->CalcAllDraw(&dc, true);
  for (TGClass_SObjectFrame* frame : frames) EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
}

TEST_F(SingleObjectFrameTest, BindingKeepsFrameQueryParametersOnlyWithBitValue2) {
  auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
  auto* queries = dynamic_cast<TGClass_GQSingleQueries*>(frame->GetDATA_FrameQueries());
  ASSERT_NE(queries, nullptr);
  TGClass_GQSingleQuery* query = queries->AddSingleQuery();
  query->SetQueryName("Q");
  // The smallest condition with a runtime parameter: one OR branch holding one AND term. Its
  // RuntimeParam is the value that the binding either keeps or clears.
  TGClass_GQAnd* condition = query->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.NAME", "=:?", false);
  frame->FrameParams()->SetLocationID(12);
  // The decision hangs on the bit of value 2 alone: options 2 and 3 contain it and keep "X", while
  // 0 and 1 do not and clear it. Bit value 1 makes no difference here.
  for (const auto& [options, kept] : std::vector<std::pair<std::uint32_t, bool>>{{2, true}, {3, true}, {0, false}, {1, false}}) {
    SCOPED_TRACE(options);
    // Set again in every round, since an earlier one may have cleared it. Without this, option 1
    // would find the parameter already empty after option 0 and prove nothing.
    condition->RuntimeParam = "X";
    frame->FrameParams()->SetConnectionType(ZORCon_Project);
    frame->FrameParams()->ProjectParams()->SetPrjID("PRJ001");
    // Nothing to bind: the frame is cleared and answers false.
    EXPECT_FALSE(frame->DATA_ConnectDataClass(nullptr, nullptr, options));
    EXPECT_EQ(condition->RuntimeParam, kept ? "X" : "");
    EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
    EXPECT_EQ(frame->FrameParams()->ProjectParams()->PrjID(), "");
    // Clearing keeps the location ID.
    EXPECT_EQ(frame->FrameParams()->LocationID(), 12);
  }
}

TEST_F(SingleObjectFrameTest, QueryResultWithoutConfiguredDatabaseDoesNotBind) {
  auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
  auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID("PRJ001");
  project->SetPrjDatabaseName("Nowhere");
  // The result knows the project and the name of its database, but no such database is configured.
  // Binding must then answer false, both for the whole result and for its single object, and leave
  // the frame empty.
  result->CheckAddProject(*project);
  result->Objects()->AddLocationObject("PRJ001", 7, "B7");
  EXPECT_FALSE(frame->DATA_ConnectDataClass(result.get(), nullptr, 0));
  EXPECT_FALSE(frame->DATA_ConnectDataClass(result->Objects()->ObjectAt(0), nullptr, 0));
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Empty);
  // An empty result binds nothing either.
  EXPECT_FALSE(frame->DATA_ConnectDataClass(TG_Varnik::CreateRoot<TGClass_GQResult>().get(), nullptr, 0));
}

TEST_F(SingleObjectFrameTest, ConnectedObjectOnlyForALinkWithExactProject) {
  struct TCase {
    TGL_SFrameConType Type;
    const char* ProjectID;
    std::int32_t ObjectID;
    bool Connected;
  };
  // The first case matches in everything. Each of the others differs from it in one point: the
  // case of the project ID's letters, the object ID, or the connection type. The comparison is
  // therefore exact and case-sensitive, and holds for links only.
  for (const TCase& c : {TCase{ZORCon_Link, "ABC123", 12, true}, TCase{ZORCon_Link, "abc123", 12, false},
                         TCase{ZORCon_Link, "ABC123", 13, false}, TCase{ZORCon_Data, "ABC123", 12, false},
                         TCase{ZORCon_Project, "ABC123", 12, false}}) {
    auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
    frame->FrameParams()->SetConnectionType(c.Type);
    frame->FrameParams()->ProjectParams()->SetPrjID("ABC123");
    frame->FrameParams()->SetLocationID(12);
    EXPECT_EQ(frame->DATA_HasConnectedObject(c.ProjectID, c.ObjectID), c.Connected)
        << c.Type << " " << c.ProjectID << " " << c.ObjectID;
  }
}

// The destination is the same in each case: project XYZ789, object 40, database "Target". Which
// parts reach the frame depends on its type and on the source project and object, as the table's
// expected columns show.
TEST_F(SingleObjectFrameTest, MovedObjectsChangeLinkedFrames) {
  struct TCase {
    const char* Name;
    TGL_SFrameConType Type;
    const char* PrjID;
    std::int16_t LocationID;
    const char* INVID;
    const char* SrcProjectID;
    std::int32_t SrcObjectID;
    // Expected.
    const char* NewPrjID;
    std::int16_t NewLocationID;
    const char* NewINVID;
    const char* NewDatabase;
  };
  // For the moved object, "ABC1230012BOH001" becomes "XYZ7890040BOH001": project and location are
  // replaced and the last six characters stay. Object 13 is not the one moved, so it takes the new
  // project but keeps its number. A source object of -1 stands for the whole project, so 40 is
  // ignored and 12 remains. An empty INVID stays empty.
  const TCase cases[] = {
      {"moved object", ZORCon_Link, "ABC123", 12, "ABC1230012BOH001", "ABC123", 12, "XYZ789", 40, "XYZ7890040BOH001",
       "Target"},
      {"other object of the project", ZORCon_Link, "ABC123", 13, "ABC1230013BOH001", "ABC123", 12, "XYZ789", 13,
       "XYZ7890013BOH001", "Target"},
      {"whole project moved", ZORCon_Link, "ABC123", 12, "", "ABC123", -1, "XYZ789", 12, "", "Target"},
      {"other project", ZORCon_Link, "DEF456", 12, "DEF4560012BOH001", "ABC123", 12, "DEF456", 12, "DEF4560012BOH001",
       "Source"},
      {"no project ID: only the database", ZORCon_Project, "ABC123", 12, "", "", 12, "ABC123", 12, "", "Target"},
      {"embedded data stays", ZORCon_Data, "ABC123", 12, "ABC1230012BOH001", "ABC123", 12, "ABC123", 12,
       "ABC1230012BOH001", "Source"},
  };
  // One info object serves all cases, so each round must set its five values anew; a value left
  // over would change the next case.
  auto info = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
    TGClass_SObjectFrameParams* params = frame->FrameParams();
    params->SetConnectionType(c.Type);
    params->ProjectParams()->SetPrjID(c.PrjID);
    params->ProjectParams()->SetPrjDatabaseName("Source");
    params->SetLocationID(c.LocationID);
    params->SetINVID(c.INVID);
    info->SetDstDatabasename("Target");
    info->SetSrcProjectID(c.SrcProjectID);
    info->SetDstProjectID("XYZ789");
    info->SetSrcObjectID(c.SrcObjectID);
    info->SetDstObjectID(40);
    frame->ChangeInternalDocumentLinks(*info);
    EXPECT_EQ(params->LocationID(), c.NewLocationID);
    EXPECT_EQ(params->INVID(), c.NewINVID);
    EXPECT_EQ(params->ProjectParams()->PrjID(), c.NewPrjID);
    EXPECT_EQ(params->ProjectParams()->PrjDatabaseName(), c.NewDatabase);
  }
}

TEST_F(SingleObjectFrameTest, CalculatedObjectStaysTheCallers) {
  auto frame = TG_Varnik::CreateRoot<TGClass_SObjectFrame>();
  auto object = NewObject(9);
  // The frame takes its project and location from the object and becomes a link, but caches the
  // caller's instance itself, not a copy. The caller must keep the object alive until the frame is
  // cleared.
  frame->DATA_ConnectDSCalcObject("Demo", *object);
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Link);
  EXPECT_EQ(frame->FrameParams()->LocationID(), 9);
  EXPECT_EQ(frame->FrameParams()->ProjectParams()->PrjID(), "PRJ001");
  EXPECT_EQ(frame->FrameParams()->ProjectParams()->PrjDatabaseName(), "Demo");
  ASSERT_NE(frame->FirstCachedObject(), nullptr);
  EXPECT_EQ(frame->FirstCachedObject()->LoadedObject(), object.get());
  // The entry does not own the object. If it did, clearing the cache would delete an object that
  // the test's unique_ptr deletes again.
  EXPECT_FALSE(frame->FirstCachedObject()->HoldVarnikObjectInstance());
  EXPECT_TRUE(frame->DATA_HasConnectedObject("PRJ001", 9));
  frame->DATA_Clear(true);
  EXPECT_EQ(frame->FirstCachedObject(), nullptr);
  // Still the caller's, whole.
  EXPECT_EQ(object->ObjectID(), 9u);
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A frame linked to a borehole of the demonstration database on SQLite, served from the
// configured databases as the server serves it; its layer column counts the object's layers.
class SingleObjectFrameDemoTest : private TClassesProvided<&ProvideQueryClasses>, public TLayerColumnTest {
 protected:
  // The order matters: the folders and the empty settings file exist before the configuration
  // starts, the application follows the configuration, and the demo objects are registered before
  // the database is created.
  SingleObjectFrameDemoTest() : TLayerColumnTest("single-frame-demo") {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    fs::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    CreateVarnikApplication();
    RegisterDemoObjects();
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor, so
    // a failure here is recorded and the test body still runs.
    EXPECT_TRUE(CreateDemoDatabase());
    // Registering hands back the queries used before. They are kept because the registration
    // outlives this fixture and the destructor has to restore it.
    FSavedQueries = RegisterLayerColumnQueries(std::make_unique<TCountingQueries>());
  }
  // Undoes the constructor in reverse: first the queries, then the application, then the
  // configuration it was started on, and last the program data folder remembered before the
  // constructor's body ran.
  ~SingleObjectFrameDemoTest() override {
    RegisterLayerColumnQueries(std::move(FSavedQueries));
    FreeVarnikApplication();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  static TGClass_Database& Demo() {
    return *ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  }

  // The object ID of the demonstration object of that short name.
  static std::string ObjectIDOf(std::string_view AShortName) {
    std::string projectID = "000000";
    std::int32_t locationID = 0;
    EXPECT_TRUE(FindDemoObject(Demo(), AShortName, projectID, locationID)) << AShortName;
    std::string location = std::to_string(locationID);
    // Pads the location to four digits: "7" has one character, so three zeros go in front and give
    // "0007". The min keeps the unsigned subtraction from wrapping for numbers longer than four
    // digits, which then get no padding.
    location.insert(0, 4 - std::min<std::size_t>(4, location.size()), '0');
    return projectID + location + "LOC000";
  }

  std::string FOldProgramDataFolder = ProgramDataFolder();
  std::unique_ptr<ILayerColumnQueries> FSavedQueries;
  TDefinitionsCacheRegistered FDefinitionsCache;
};

TEST_F(SingleObjectFrameDemoTest, LinkedFrameLoadsItsObjectAndCalculatesItsLayerColumn) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  TGClass_GraphicObjects* children = frame->GroupObjects();
  // The column is placed inside the frame's own group, not beside it on the page, because it takes
  // its object from the frame that encloses it.
  auto* column = children->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawLog>(children));
  column->SetElementPosition(100, 0, 1200, 2500);
  column->LogParams()->LogDataSource()->SetDataSource(kDemoBoreholeLayerTable);

  auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  TStringList ids;
  ids.Add(ObjectIDOf("B1"));
  result->SetObjectsFromIDs(kDemoDatabaseName, ids);
  ASSERT_TRUE(frame->DATA_ConnectDataClass(result.get(), nullptr, 0));
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Link);
  ASSERT_NE(frame->FirstCachedObject(), nullptr);
  EXPECT_EQ(frame->GetDATA_Database(), static_cast<TG_Varnik*>(&Demo()));
  // Only project and location, the first ten characters, are compared; the last six may differ
  // from the "LOC000" the test put there.
  EXPECT_EQ(frame->GetDATA_ObjectINVID().substr(0, 10), ids[0].substr(0, 10));
  EXPECT_TRUE(frame->DATA_HasConnectedObject(ids[0].substr(0, 6), std::stoi(ids[0].substr(6, 4))));

  TMeasuringContext dc;
  graphic->CalcAllDraw(&dc, true);
  TGClass_VarnikObject* object = frame->FirstCachedObject()->LoadedObject();
  ASSERT_NE(object, nullptr);
  const TGClass_Table* layers = object->DataTables()->FindTableByDescriptor(kDemoBoreholeLayerTable);
  ASSERT_NE(layers, nullptr);
  // A borehole without layers would make the count comparison below true for an empty column, so
  // at least one record is required first.
  ASSERT_GT(layers->GetRecordCount(), 0);
  // The column must use the very instance the frame has cached, and then hold one layer picture
  // for each record of that object's table.
  EXPECT_EQ(column->DATA_GetObject(), object);
  ASSERT_NE(column->FLayerPics, nullptr);
  EXPECT_EQ(column->FLayerPics->Count(), layers->GetRecordCount());

  // The object changed in the database: the frame loads it again.
  frame->DATA_ObjectsChanged();
  ASSERT_NE(frame->FirstCachedObject(), nullptr);
  EXPECT_NE(frame->FirstCachedObject()->LoadedObject(), nullptr);

  // A database no longer configured: the frame is calculated without its object, then the
  // error reaches the caller.
  frame->FrameParams()->ProjectParams()->SetPrjDatabaseName("Nowhere");
  // Written out instead of EXPECT_THROW because the error's number is checked too. Without an
  // exception, ADD_FAILURE records the failure and the checks below still run.
  try {
    frame->DATA_ObjectsChanged();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 2354);
  }
  // The error must not leave the old object behind: frame and column have both let go of it,
  // although the exception passed through the reload.
  EXPECT_EQ(frame->FirstCachedObject(), nullptr);
  EXPECT_EQ(column->DATA_GetObject(), nullptr);
  EXPECT_EQ(frame->GetDATA_Database(), nullptr);
}

}  // namespace
}  // namespace varnik
