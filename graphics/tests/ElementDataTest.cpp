// The element's data binding, documents and links: what it reads of its frame and graphic, the
// document owners and lists, the log data sources, and the recalculation of linked elements.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "core/app/StringResources.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/ui/EditorControls.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "core/tests/support/TreeLines.h"
#include "core/util/FieldListOptions.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
namespace {

// The data road as a test sets it; calls are counted.
class TTestDataServices final : public TTestObjectAnswers {
 public:
  // A frame element reads this back through the services. The elevation test also stores a NaN
  // here.
  double Elevation = 0;
  std::string Descriptor;
  std::string DisplayTable;      // what any display data source resolves to
  std::string AutomaticTable;
  std::string ChosenDatabase;    // set by ProjectNeeded when not empty
  // Answer of CheckChooseDatabaseName. It decides whether opening a connection without a project
  // id marks the graphic as bad.
  bool ChooseReplaces = false;
  // Makes ProjectNeeded throw after it has recorded its call, so a refused project still shows up
  // in Calls.
  bool Fail = false;
  // Mutable because the service methods that append to it are const. Tests compare its lines as
  // text, so the wording and spacing of each recorded line matter.
  mutable std::vector<std::string> Calls;

  double ObjectElevation(TG_Varnik&) const override { return Elevation; }
  std::string ObjectDescriptor(TG_Varnik&) const override { return Descriptor; }
  // With DisplayTable empty the source name comes back unchanged, so a test that sets nothing sees
  // the name the element passed in.
  std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view ADataSource) const override {
    return DisplayTable.empty() ? std::string(ADataSource) : DisplayTable;
  }
  std::string AutomaticLayerTable(TG_Varnik&) const override { return AutomaticTable; }
  bool AutomaticGroundwater = false;
  // The names are added out of alphabetical order on purpose for the callers' checks: the
  // drop-down test expects "Alte Schichten" before "Schichten", which a plain pass-through would
  // not give.
  void LayerTableNames(TG_Varnik&, TStringList& AList, bool AAddUGLDescriptionTypes) const override {
    AList.Add("Schichten [SCHICHT]");
    if (AAddUGLDescriptionTypes) AList.Add("Beschreibung [SEP3:1]");
    AList.Add("Alte Schichten [ALT]");
  }
  bool HasAutomaticGroundwaterCalculation(TG_Varnik&) const override { return AutomaticGroundwater; }
  void GroundwaterTableNames(TG_Varnik&, TStringList& AList) const override { AList.Add("Grundwasser [GW]"); }
  // Version 2 comes before version 1 here, while the well-version test expects "Erstausbau [1]"
  // first, so the sorting is visible.
  void WellVersionNames(TG_Varnik&, TStringList& AList) const override {
    AList.Add("Umbau [2]");
    AList.Add("Erstausbau [1]");
  }
  // The chosen name is written into the caller's parameters and stays there after the call. A
  // later call with the same parameters therefore starts from the replaced name.
  void ProjectNeeded(TGClass_ProjectParams& AProjectParams) const override {
    Calls.push_back("ProjectNeeded " + AProjectParams.PrjID());
    if (Fail) throw std::runtime_error("project refused");
    if (!ChosenDatabase.empty()) AProjectParams.SetPrjDatabaseName(ChosenDatabase);
  }
  bool CheckChooseDatabaseName(TGClass_ProjectParams&) const override { return ChooseReplaces; }
  // Packs the arguments into one line joined by single spaces, empty ones included. Type 2 with
  // point "MP0", two empty texts and AINVArtenExcl true gives "2 MP0   excluded" with three
  // spaces.
  void PrepareINVIDs(TG_Varnik&, std::int32_t AINVIDType, std::string_view AMesPointINVID, std::string_view AINVArten,
                     std::string_view AINVArtenField, bool AINVArtenExcl, TStringList& AINVIDList) const override {
    AINVIDList.Add(std::to_string(AINVIDType) + " " + std::string(AMesPointINVID) + " " + std::string(AINVArten) + " " +
                   std::string(AINVArtenField) + (AINVArtenExcl ? " excluded" : " included"));
  }
  // Answers the object itself as its own definitions, so a pointer comparison tells them apart
  // from the definitions the database view returns.
  TG_Varnik* ObjectTypeDefinitions(TG_Varnik& AObject) const override { return ObjectDefinitions ? &AObject : nullptr; }
  bool ObjectDefinitions = false;
  void DatabaseNeeded(std::string_view ADatabaseName) const override {
    Calls.push_back("DatabaseNeeded " + std::string(ADatabaseName));
  }

  // The editor trees: each call leaves its arguments in Calls, the trees one node.
  std::string InvType;  // what the definitions answer for an investigation type
  // The "UI " prefix shows that the name came from the services and not from the bracketed form
  // the element builds by itself.
  std::string ComplexParamUIName(TG_Varnik&, std::string_view AParamName) const override {
    return "UI " + std::string(AParamName);
  }
  // Appends without clearing the list, so an old entry that disappears in a test was removed by
  // the element. A call with an empty type and program would leave "/" behind, which shows whether
  // the element asked at all.
  void DataTypeFieldNames(TG_Varnik* AMeasurementDescription, std::string_view ADataType, std::string_view AProgram,
                          TStringList& List, bool NumericOnly) const override {
    List.Add(std::string(ADataType) + "/" + std::string(AProgram) + (NumericOnly ? " numeric" : "") +
             (AMeasurementDescription != nullptr ? " described" : ""));
  }
  // Records the options as their numeric set value, which the tests rebuild with ToUInt from the
  // same option names.
  std::string InvTypeParameters(TG_Varnik&, std::string_view ADescriptor, TGClass_VarnikTree& Tree,
                                std::int32_t ActINVType, TLTO_BuildFieldListOptions BuildOptions) const override {
    Calls.push_back("InvType " + std::string(ADescriptor) + " " + std::to_string(ActINVType) + " " +
                    std::to_string(BuildOptions.ToUInt()));
    Tree.AddNameNode(nullptr, "inv", 0, nullptr);
    return InvType;
  }
  // Adds no node to the tree; the recorded line with both types and the options is what the
  // overview test compares.
  void ObjectTypeParameters(TG_Varnik&, TGClass_VarnikTree&, std::int32_t AVType1, std::int32_t AVType2,
                            TLTO_BuildFieldListOptions BuildOptions) const override {
    Calls.push_back("ObjectType " + std::to_string(AVType1) + " " + std::to_string(AVType2) + " " +
                    std::to_string(BuildOptions.ToUInt()));
  }
  void ComplexParameters(TG_Varnik&, TGClass_VarnikTree& Tree, std::string_view AInvTypeDesc,
                         TLTO_BuildFieldListOptions BuildOptions) const override {
    Calls.push_back("Complex " + std::string(AInvTypeDesc) + " " + std::to_string(BuildOptions.ToUInt()));
    Tree.AddNameNode(nullptr, "complex", 0, nullptr);
  }
};

// A frame's measurement list with a description of its own.
class TTestMeasurementList final : public IGroupMeasurementList {
 public:
  // Keeps a reference, so the description has to outlive this list.
  explicit TTestMeasurementList(TG_Varnik& ADescription) : FDescription(ADescription) {}
  TG_Varnik& ListObject() const override { return FDescription; }
  void InitializeMeasurementDescription(const IFrameDatabase&, std::string_view) override {}
  // Returns the address of a reference and so is never null. A test for a missing description sets
  // the frame's MesData to null instead.
  TG_Varnik* MeasurementDescription() const override { return &FDescription; }
  void Load(std::string_view, const TStringList&, const TStringList&, std::string_view) override {}

 private:
  TG_Varnik& FDescription;
};

// The frame's database: its own object as its definitions, and a failing frame query.
class TTestDatabaseView final : public TFrameDatabaseFake {
 public:
  using TFrameDatabaseFake::TFrameDatabaseFake;
  // While false, preparing the document owner stops with a problem text even though the database
  // itself is there.
  bool DocumentTables = false;
  // Counts reads from the const ReadDocumentsOfObject, hence mutable. A count that stays at 1 over
  // two requests proves the second was answered without reading again.
  mutable int DocumentReads = 0;

  TG_Varnik* ObjectTypeDefinitions() const override { return &DatabaseObject(); }
  bool HasDocumentTables() const override { return DocumentTables; }
  void ReadDocumentsOfObject(TGClass_DocumentsOfObject&) const override { ++DocumentReads; }
  // Throws on any query, so the test can see the element turn the exception into a null result and
  // a recorded error.
  TLoadedSingleQueryResult* FrameQueryResult(const IFrameQueries&, const TG_Varnik&, TGQResultObjectType,
                                             std::string_view, const TStringList*, bool,
                                             std::string_view) const override {
    throw std::runtime_error("query failed");
  }
};

// An element that names another by its link name and counts its recalculations.
class TLinkedTestElement : public TTestAreaElement {
 public:
  std::string LinkToName;
  int CalcDrawCount = 0;

  // The plain link name; an empty text means the element is linked to nothing.
  std::string GetLink_LinkToName() const override { return LinkToName; }
  // The empty check comes first: without it an unlinked element would match an empty name and
  // count as depending on an unnamed one. The comparison ignores case, so "LINKED" matches
  // "Linked".
  bool Link_IsLinkedTo(std::string_view ALinkToName) override {
    return !LinkToName.empty() && SameTextLocale(LinkToName, ALinkToName);
  }
  int LegendCalculations = 0;
  // Null sends LEGEND_CollectItems to LEGEND_AddItems; a set object makes it copy that object's
  // items through the legend items' service instead. Not owned.
  TG_Varnik* OwnLegendItems = nullptr;
  std::vector<TLegendItemTypes> AddedItemTypes;
  TG_Varnik* LEGEND_GetItems() override { return OwnLegendItems; }
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik&) override { AddedItemTypes.push_back(ItemTypes); }
  // Counts instead of drawing, which lets the refresh tests check how often an element was
  // recalculated without a device context.
  void CalcDraw(TDeviceContext*) override { ++CalcDrawCount; }
  void LEGEND_FinalCalculation() override { ++LegendCalculations; }
};

// Each test gets a fresh graphic holding one frame with one linkable element, and services that
// the test adjusts through a raw pointer. TElementClassesRegistered is the first base, so it is
// constructed before the members below create their objects. The frame starts without objects,
// database or measurement data; the tests add these step by step to reach the next branch of the
// element's code.
class ElementDataTest : public TElementClassesRegistered, public ::testing::Test {
 protected:
  ElementDataTest() {
    LoadMessageTableResources();
    // The raw pointer is taken before the services are moved into the fake, because the unique
    // pointer is empty afterwards. Services stays usable as long as FSaved holds the fake.
    auto services = std::make_unique<TTestDataServices>();
    Services = services.get();
    FSaved = std::make_unique<TFrameDataFake>(std::move(services));
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    // The frame is inserted into the graphic's object list and the element added beneath it, so
    // both belong to the graphic's tree and the fixture keeps plain pointers.
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    Element = Frame->AddChild<TLinkedTestElement>();
  }
  // Ends the services' life before the graphic and the test objects are destroyed. Services must
  // not be used after this.
  ~ElementDataTest() override { FSaved.reset(); }

  // Copies the recorded texts in index order, so tests can compare the whole history, including
  // that nothing else was recorded.
  std::vector<std::string> GraphicErrors() const {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < Graphic->ExceptionStack.Count(); ++i) lines.push_back(Graphic->ExceptionStack[i]);
    return lines;
  }

  TTestDataServices* Services = nullptr;
  // Initialised before the constructor body runs, which already needs the graphic to insert the
  // frame.
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* Frame = nullptr;
  TLinkedTestElement* Element = nullptr;
  std::unique_ptr<TTestAreaElement> Object = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TTestAreaElement> Database = TG_Varnik::CreateRoot<TTestAreaElement>();
  // Built from *Database, so it has to stay declared after it: members are initialised in order of
  // declaration.
  TTestDatabaseView DatabaseView{*Database};

 private:
  // Owns the services that the Services pointer refers to.
  std::unique_ptr<TFrameDataFake> FSaved;
};

// The object id "PRJ0010042" starts with its project id "PRJ001". A measuring point is ignored for
// gpadcl_location but takes the place of the object id for gpadcl_invid.
TEST_F(ElementDataTest, DocumentLinkInfoByLinkType) {
  struct TCase {
    TGraphPictureADCLink LinkType;
    std::string MesINVID;
    std::string PRJID;
    std::string INVID;
  };
  const std::vector<TCase> cases = {
      {gpadcl_database, "", "DBDEF", "DATABASE"},
      {gpadcl_project, "", "PRJ001", "PROJECT"},
      {gpadcl_location, "MP7", "PRJ001", "PRJ0010042"},
      {gpadcl_invid, "", "PRJ001", "PRJ0010042"},
      {gpadcl_invid, "MP7", "PRJ001", "MP7"},
  };
  for (const TCase& c : cases) {
    // Both outputs start with a value no case expects, so an output left unwritten would fail.
    std::string prjID = "old", invID = "old";
    TGClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(c.LinkType, "PRJ0010042", c.MesINVID, prjID, invID);
    EXPECT_EQ(prjID, c.PRJID) << c.LinkType;
    EXPECT_EQ(invID, c.INVID) << c.LinkType;
  }
}

TEST_F(ElementDataTest, DocumentOwnersNeedCacheDatabaseAndDocumentTables) {
  TADCGraphicADCs pictures;
  // An element outside any graphic has no cache to put the owner in; it fails without setting a
  // problem text.
  auto alone = TG_Varnik::CreateRoot<TTestAreaElement>();
  EXPECT_FALSE(alone->DOCUMENTS_PrepareADCObjects(gpadcl_location, pictures));
  EXPECT_EQ(pictures.ActProblem, "");

  // Inside the graphic but without a database the answer is still false, this time with text 2954.
  EXPECT_FALSE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, pictures));
  EXPECT_EQ(pictures.ActProblem, GetResourceText(2954));

  // The database is now present but reports no document tables, which gives a different text,
  // 2955.
  Frame->Database = Database.get();
  Frame->FrameDatabase = &DatabaseView;
  EXPECT_FALSE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, pictures));
  EXPECT_EQ(pictures.ActProblem, GetResourceText(2955));

  // With document tables the owner is the object's; it is read once, and the last text stays.
  DatabaseView.DocumentTables = true;
  Frame->Objects = {Object.get()};
  Frame->ObjectINVID = "PRJ0010042";
  // The first call reads the documents and the second finds the owner in the graphic's cache, so
  // the read count below stays at 1.
  EXPECT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, pictures));
  EXPECT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_location, pictures));
  EXPECT_EQ(pictures.ADCObjectsPRJID, "PRJ001");
  EXPECT_EQ(pictures.ADCObjectsINVID, "PRJ0010042");
  EXPECT_EQ(pictures.ActProblem, GetResourceText(2955));
  EXPECT_EQ(DatabaseView.DocumentReads, 1);
  EXPECT_NE(Graphic->GetADCObjectsCache()->FindADCObjects("PRJ001", "PRJ0010042"), nullptr);

  // Without an object the project's documents.
  Frame->Objects.clear();
  // The project id is taken from the frame here, and "PROJECT" stands in for the object id, as in
  // the link info for gpadcl_project.
  Frame->ProjectID = "PRJ002";
  EXPECT_TRUE(Element->DOCUMENTS_PrepareADCObjects(gpadcl_project, pictures));
  EXPECT_EQ(pictures.ADCObjectsPRJID, "PRJ002");
  EXPECT_EQ(pictures.ADCObjectsINVID, "PROJECT");
}

TEST_F(ElementDataTest, DocumentListBySource) {
  // The owner is placed in the cache under its two ids beforehand. The cases carry the same ids in
  // their pictures, so the list is built from these two documents without any database.
  TGClass_DocumentsOfObject* owner = Graphic->GetADCObjectsCache()->AddDocumentsOfObject("PRJ001", "PRJ0010042");
  for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{12, "Report"}, {13, "Log"}}) {
    TGClass_DocumentItem* item = owner->DocumentItems()->AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME(name);
  }
  struct TCase {
    std::string Source;
    std::vector<std::string> Names;
    std::vector<std::string> Foreign;
  };
  // "%ADC_ID=" ignores case and selects by number. A missing, zero or non-numeric id yields
  // nothing at all, while 99, a valid number the owner lacks, is handed on as a foreign id. Any
  // other text is matched against the document names, and one without a match gives an empty list.
  const std::vector<TCase> cases = {
      {"%adc_id=12", {"Report"}, {}},
      {"%ADC_ID=x", {}, {}},
      {"%ADC_ID=0", {}, {}},
      {"%ADC_ID", {}, {}},
      {"%ADC_ID=99", {}, {"99"}},
      {"Log", {"Log"}, {}},
      {"Missing", {}, {}},
      {"../etc/passwd", {}, {}},
  };
  for (const TCase& c : cases) {
    // A new result per case, so that neither documents nor foreign ids carry over from the one
    // before.
    TADCGraphicADCs pictures;
    pictures.ADCObjectsPRJID = "PRJ001";
    pictures.ADCObjectsINVID = "PRJ0010042";
    Element->DOCUMENTS_PrepareADCList(c.Source, pictures);
    std::vector<std::string> names, foreign;
    for (std::int32_t i = 0; i < pictures.ADCList->Count(); ++i) names.push_back(pictures.ADCList->GetDocumentName(i));
    for (std::int32_t i = 0; i < pictures.ForeignADCIDs.Count(); ++i) foreign.push_back(pictures.ForeignADCIDs[i]);
    EXPECT_EQ(names, c.Names) << c.Source;
    EXPECT_EQ(foreign, c.Foreign) << c.Source;
  }
}

TEST_F(ElementDataTest, FinalLogDataSources) {
  EXPECT_EQ(Element->GetFinalLogDataSourceDesc(""), "");  // no object
  Frame->Objects = {Object.get()};
  struct TCase {
    std::string Descriptor;
    std::string DisplayTable;
    std::string Name;
    std::string Source;
    std::string Table;
  };
  // Without a name, an object with the descriptor "ABDBSEP3", in any case, uses "SV_VERST". If the
  // display source resolves to another table, such as "SV_V0002", or the descriptor differs, the
  // automatic table is used. A given name wins over both. The table is the part before the colon:
  // "LAYERS:2" gives "LAYERS".
  const std::vector<TCase> cases = {
      {"ABDBSEP3", "", "", "SV_VERST", "SV_VERST"},
      {"abdbsep3", "", "", "SV_VERST", "SV_VERST"},
      {"ABDBSEP3", "SV_V0002", "", "LAYERS:2", "LAYERS"},
      {"OTHER", "", "", "LAYERS:2", "LAYERS"},
      {"OTHER", "", "SCHICHT", "SCHICHT", "SCHICHT"},
  };
  // Fixed for all cases, so a result of "LAYERS:2" always means that the automatic table was
  // chosen.
  Services->AutomaticTable = "LAYERS:2";
  for (const TCase& c : cases) {
    Services->Descriptor = c.Descriptor;
    Services->DisplayTable = c.DisplayTable;
    EXPECT_EQ(Element->GetFinalLogDataSourceDesc(c.Name), c.Source) << c.Descriptor << " " << c.Name;
    EXPECT_EQ(Element->GetFinalLogDataTableDesc(c.Name), c.Table) << c.Descriptor << " " << c.Name;
  }
}

TEST_F(ElementDataTest, ObjectsAndIdentifiersOfTheFrame) {
  TStringList invids;
  // An old entry shows that the list is emptied even when there is no object to fill it from.
  invids.Add("stale");
  Element->DATA_GetINVIDList(0, 2, invids);
  EXPECT_EQ(invids.Count(), 0);  // no object
  EXPECT_EQ(Element->DATA_NeedObject(0), nullptr);
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), nullptr);

  Frame->Database = Database.get();
  Frame->FrameDatabase = &DatabaseView;
  // With no object in the frame, the database's object takes its place in the lookups below.
  Frame->DBVarnikObject = Database.get();
  EXPECT_EQ(Element->DATA_NeedObject(0), Database.get());
  EXPECT_EQ(Element->DATA_GetElementOrDBVarnikObject(), Database.get());
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), Database.get());

  Frame->Objects = {Object.get()};
  EXPECT_EQ(Element->DATA_NeedObject(0), Object.get());
  // Index 1 is past the single object of the frame, so the lookup falls back to the database's
  // object.
  EXPECT_EQ(Element->DATA_NeedObject(1), Database.get());
  // The services answer null for the object's definitions at this point, so the database's are
  // used. Once ObjectDefinitions is set, the object's own take precedence.
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), Database.get());
  Services->ObjectDefinitions = true;
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), Object.get());

  // Starts with a type other than the expected one, so the check shows that the call really sets
  // it.
  TGQResultObjectType type = tmofot_location;
  std::string id;
  Element->DATA_GetObjectIdentifier(0, type, id);
  EXPECT_EQ(type, tmofot_mespoint);
  EXPECT_EQ(id, "OBJ0");
  EXPECT_EQ(Element->DATA_GetMesPointINVID(), "MP0");
  // Without further arguments the two text filters are empty and the exclusion flag is true. The
  // list is replaced and not extended, as the single line after the next call shows.
  Element->DATA_GetINVIDList(0, 2, invids);
  EXPECT_EQ(invids.Text(), "2 MP0   excluded\r\n");
  Element->DATA_GetINVIDList(0, 3, invids, "BK", "ART", false);
  EXPECT_EQ(invids.Text(), "3 MP0 BK ART included\r\n");
}

TEST_F(ElementDataTest, ElevationsAndNames) {
  EXPECT_EQ(Element->DATA_GetElevation(), 0);
  Frame->Objects = {Object.get()};
  // A stored NaN reads as 0, while a negative elevation is kept: -4 stays -4.
  const std::vector<std::pair<double, double>> cases = {{std::nan(""), 0}, {312.5, 312.5}, {-4, -4}};
  for (const auto& [stored, expected] : cases) {
    Services->Elevation = stored;
    EXPECT_EQ(Element->DATA_GetElevation(), expected);
    EXPECT_EQ(Element->DATA_GetOverAllElevation(), expected);
  }
  EXPECT_EQ(Element->DATA_GetFrameObjectNameHint(1), GetResourceTextCapitalized(3134) + ": Object 1");
  // There is no measurement description here, so the name is only put in brackets; an empty name
  // stays empty rather than becoming "[]".
  EXPECT_EQ(Element->GetComplexParamUIName("NO3"), "[NO3]");
  EXPECT_EQ(Element->GetComplexParamUIName(""), "");
  EXPECT_FALSE(Element->AssignPropsFromPalette());
  EXPECT_FALSE(Element->INFO_IsPartOfSFrame());
  EXPECT_FALSE(Element->INFO_IsPartOfMFrame());
  // Outside a frame there is no location to name, and the element answers with this placeholder.
  EXPECT_EQ(TG_Varnik::CreateRoot<TTestAreaElement>()->GetLocationShortName(), "???");
}

TEST_F(ElementDataTest, PartOfASingleOrMultiObjectFrameByClassID) {
  for (const auto& [classID, single, multi] : std::vector<std::tuple<std::uint16_t, bool, bool>>{
           {137, true, false}, {321, false, true}, {117, false, false}}) {
    std::unique_ptr<TG_Varnik> frame = CreateRootByClassID(classID);
    // Created with the frame as parent but owned by the test. Being declared after the frame, it
    // is destroyed first, while its parent still exists.
    std::unique_ptr<TG_Varnik> element = frame->CreateRuntimeClass(TTestAreaElement::StaticVarnikClass());
    const auto& child = static_cast<const TGClass_GraphicElementar&>(*element);
    EXPECT_EQ(child.INFO_IsPartOfSFrame(), single) << classID;
    EXPECT_EQ(child.INFO_IsPartOfMFrame(), multi) << classID;
  }
}

// The legend items' service records the copies asked of it.
class TTestLegendItems final : public IGroupLegendItems {
 public:
  // Holds the address of each source, not its content, so a test can check that exactly the
  // element's own items were passed.
  std::vector<std::pair<const TG_Varnik*, TLegendItemTypes>> Copies;
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik&) override { return nullptr; }
  void AddItemCopies(TG_Varnik&, const TG_Varnik& ASource, const TLegendItemTypes& ATypes) override {
    Copies.emplace_back(&ASource, ATypes);
  }
  void Compact(TG_Varnik&) override {}
  void Append(TG_Varnik&, TG_Varnik&) override {}
  void FreeItems(TG_Varnik&) override {}
};

TEST_F(ElementDataTest, LegendItemsFromTheElementsOwnItemsElseAddedByIt) {
  auto legendItems = std::make_unique<TTestLegendItems>();
  // The reference is taken before the recorder is moved into the fakes, and stays valid while they
  // are in scope.
  TTestLegendItems& recorded = *legendItems;
  const TDrawingExtensionsFakes fakes(TDrawingExtensionFakes{.GroupLegendItems = std::move(legendItems)});
  const TLegendItemTypes types{legit_Samples, legit_Groundwater};
  auto destination = TG_Varnik::CreateRoot<TTestAreaElement>();

  // The element has no items of its own yet, so it is asked to add them, and the service receives
  // nothing.
  Element->LEGEND_CollectItems(types, *destination);
  EXPECT_EQ(Element->AddedItemTypes, std::vector<TLegendItemTypes>{types});
  EXPECT_TRUE(recorded.Copies.empty());

  // With items of its own the path switches: the count of added types stays at 1 and the service
  // gets one copy request with the same types.
  Element->OwnLegendItems = Object.get();
  Element->LEGEND_CollectItems(types, *destination);
  EXPECT_EQ(Element->AddedItemTypes.size(), 1u);
  ASSERT_EQ(recorded.Copies.size(), 1u);
  EXPECT_EQ(recorded.Copies[0].first, Object.get());
  EXPECT_EQ(recorded.Copies[0].second, types);
}

TEST_F(ElementDataTest, APictureOfTheLayoutListByName) {
  EXPECT_EQ(Element->GetLayoutListPictureByName("Core photo"), nullptr);  // no layout list
  std::unique_ptr<TG_Varnik> list = CreateRootByClassID(202);
  // Builds three levels: the list, its pictures, and named entries that each hold the element to
  // be shown.
  TG_Varnik* pictures = list->InsertItem(list->CreateRuntimeClass(RegisteredClassOf(206)));
  std::vector<TG_Varnik*> shown;
  for (const std::string name : {"Map", "Core photo"}) {
    // Any class whose item 1 is a text stands for a picture entry.
    auto* entry = pictures->InsertItem(TG_Varnik::CreateWithParent<TGClass_ProjectParams>(pictures));
    entry->SetPrjID(name);
    // The lookup returns this inner element, not the entry carrying the name, so it is what the
    // test remembers.
    shown.push_back(entry->InsertItem(entry->CreateRuntimeClass(RegisteredClassOf(147))));
  }
  // The graphic gets a plain pointer while the test keeps ownership of the list.
  Graphic->QVLayoutList = list.get();
  EXPECT_EQ(Element->GetLayoutListPictureByName("Core photo"), shown[1]);
  EXPECT_EQ(Element->GetLayoutListPictureByName("Map"), shown[0]);
  // Picture names are compared with case, unlike link names.
  EXPECT_EQ(Element->GetLayoutListPictureByName("core photo"), nullptr);
  // The list is destroyed at the end of this test but the graphic lives on in the fixture, so the
  // pointer has to be cleared first.
  Graphic->QVLayoutList = nullptr;
}

TEST_F(ElementDataTest, QueryAndConnectionErrorsAreRecordedWithTheGraphic) {
  Frame->Database = Database.get();
  Frame->FrameDatabase = &DatabaseView;
  Frame->QueryHelper = Object.get();
  // The exception thrown by the database view does not reach the caller: the result is null and
  // the message goes onto the graphic's exception stack.
  EXPECT_EQ(Element->DATA_FrameQueryResultNeeded(*Object, tmofot_location, "PRJ0010042", nullptr, false), nullptr);
  EXPECT_EQ(GraphicErrors(), (std::vector<std::string>{"query failed"}));

  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  params->SetPrjID("PRJ001");
  params->SetPrjDatabaseName("Demo");
  // A refused project is recorded after the earlier error, yet does not mark the graphic as bad.
  Services->Fail = true;
  Element->DATA_TryOpenDataConnection(*params);
  EXPECT_EQ(GraphicErrors(), (std::vector<std::string>{"query failed", "project refused"}));
  EXPECT_FALSE(Graphic->IsBadGraph);

  // A database chosen in place of the named one marks the graphic.
  Services->Fail = false;
  // The database name is still "Demo" after the call, so nothing was replaced and the graphic
  // stays unmarked.
  Element->DATA_TryOpenDataConnection(*params);
  EXPECT_FALSE(Graphic->IsBadGraph);
  Services->ChosenDatabase = "Other";
  // ProjectNeeded now changes "Demo" to "Other" in the parameters, and that difference sets
  // IsBadGraph.
  Element->DATA_TryOpenDataConnection(*params);
  EXPECT_TRUE(Graphic->IsBadGraph);

  // Cleared by hand so that the next expectation proves the flag was set again.
  Graphic->IsBadGraph = false;
  // Without a project id the connection goes through the database name instead. The parameters
  // still hold "Other" from the call before, hence the recorded "DatabaseNeeded Other".
  params->SetPrjID("");
  Services->ChooseReplaces = true;
  Element->DATA_TryOpenDataConnection(*params);
  EXPECT_TRUE(Graphic->IsBadGraph);
  EXPECT_EQ(Services->Calls.back(), "DatabaseNeeded Other");
}

TEST_F(ElementDataTest, LinksFindTheirTargetIgnoringCase) {
  auto* log = Frame->AddChild<TLinkedTestElement>();
  log->SetElementName("log1");
  Element->LinkToName = "Log1";
  EXPECT_EQ(Element->Link_GetLinkTo(), log);
  EXPECT_EQ(Element->Link_GetLinkToElementar(), log);

  // The frame itself is named by "%ObjectFrameLegend" whatever its name.
  Frame->SetElementName("Frame A");
  EXPECT_EQ(Frame->GetLink_CompareName(), "%ObjectFrameLegend");
  Element->LinkToName = "%objectframelegend";
  EXPECT_EQ(Element->Link_GetLinkTo(), Frame);
  // Neither an unknown name nor an empty one finds a target; both give null.
  Element->LinkToName = "nothing";
  EXPECT_EQ(Element->Link_GetLinkTo(), nullptr);
  Element->LinkToName = "";
  EXPECT_EQ(Element->Link_GetLinkTo(), nullptr);

  TGClass_GraphicObjects::TCollector depending;
  // The log's link names something else, so the element has no dependants and the collector is
  // left for the later call.
  log->LinkToName = "other";
  EXPECT_FALSE(Element->Link_HasDependingElements(&depending));
  log->LinkToName = "LINKED";
  Element->SetElementName("Linked");
  // A null collector is allowed when just the yes or no answer is wanted.
  EXPECT_TRUE(Element->Link_HasDependingElements(nullptr));
  EXPECT_TRUE(Element->Link_HasDependingElements(&depending));
  EXPECT_EQ(depending, (TGClass_GraphicObjects::TCollector{log}));
}

// A log depending on another brings the group's legends of logs and of the frame along, and the
// logs recalculate their legends.
TEST_F(ElementDataTest, LogsDependingOnAnElementBringTheirLegends) {
  // Adds an element of the given type, name and link to the frame. An empty name or link leaves
  // the element unnamed or unlinked.
  auto add = [this](TGL_OType AType, std::string_view AName, std::string_view ALinkTo) {
    auto* element = Frame->AddChild<TLinkedTestElement>();
    element->GetBasic()->SetIdent(AType);
    element->SetElementName(AName);
    element->LinkToName = std::string(ALinkTo);
    return element;
  };
  Element->GetBasic()->SetIdent(GLOT_DrawDataSequence);
  Element->SetElementName("Source");
  // The chain runs from "Source" to the log and from "Log1" to its legend. The legend of the frame
  // comes along because a log depends on the source, and the link names differ in case from the
  // names they refer to.
  auto* log = add(GLOT_DrawLog, "Log1", "source");
  auto* legendOfLog = add(GLOT_DrawGraphicLegend, "", "LOG1");
  auto* legendOfFrame = add(GLOT_DrawGraphicLegend, "", "%ObjectFrameLegend");
  // Its target, the text element added next, exists but does not depend on the source, so this
  // legend has to stay out of the result.
  auto* legendOfText = add(GLOT_DrawGraphicLegend, "", "Text");
  add(GLOT_DrawText, "Text", "");

  TGClass_GraphicObjects::TCollector depending;
  EXPECT_TRUE(Element->Link_HasDependingElements(&depending));
  // The collector keeps the order in which the elements were added to the frame, and the
  // comparison depends on it.
  EXPECT_EQ(depending, (TGClass_GraphicObjects::TCollector{log, legendOfLog, legendOfFrame}));
  // Collecting is not a pure query: the log's legend is recalculated during the call.
  EXPECT_EQ(log->LegendCalculations, 1);
  EXPECT_EQ(legendOfText->LegendCalculations, 0);

  // Only data sequences and legends are recalculated.
  Element->Link_RefreshDependingElements();
  // The log is of type GLOT_DrawLog and is skipped, but the two legends that follow it are still
  // reached.
  EXPECT_EQ(log->CalcDrawCount, 0);
  EXPECT_EQ(legendOfLog->CalcDrawCount, 1);
  EXPECT_EQ(legendOfFrame->CalcDrawCount, 1);
  EXPECT_EQ(legendOfText->CalcDrawCount, 0);
}

TEST_F(ElementDataTest, ElementsLinkedToEachOtherAreRefreshedOnceEach) {
  auto* other = Frame->AddChild<TLinkedTestElement>();
  for (TLinkedTestElement* element : {Element, other}) element->GetBasic()->SetIdent(GLOT_DrawDataSequence);
  Element->SetElementName("A");
  other->SetElementName("B");
  // A and B link to each other, so following the links without remembering the visited elements
  // would not end.
  Element->LinkToName = "B";
  other->LinkToName = "A";

  // The changed element recalculates itself and then its dependants. In the cycle A, B, A the way
  // back to A adds no second recalculation.
  Element->PropertyChangeCalcDrawPictDC();
  EXPECT_EQ(Element->CalcDrawCount, 1);
  EXPECT_EQ(other->CalcDrawCount, 1);

  // Without a cycle a chain of three each recalculates once: C follows B, B follows A.
  auto* third = Frame->AddChild<TLinkedTestElement>();
  third->GetBasic()->SetIdent(GLOT_DrawDataSequence);
  third->LinkToName = "B";
  // Removing this link breaks the cycle, leaving A without a target of its own.
  Element->LinkToName = "";
  // The counts of the first part have to be cleared, or each would show 2 below.
  Element->CalcDrawCount = other->CalcDrawCount = 0;
  Element->PropertyChangeCalcDrawPictDC();
  EXPECT_EQ(Element->CalcDrawCount, 1);
  EXPECT_EQ(other->CalcDrawCount, 1);
  EXPECT_EQ(third->CalcDrawCount, 1);
}

// ---- Editor trees and lists ----

TEST_F(ElementDataTest, MeasurementParameterMacrosUnderTheSeriesParameterNode) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  Element->AddMesParam(*tree);
  // Two leading spaces in a line mark a child of the node above, so the three macros are checked
  // to be under the series node and in this order.
  EXPECT_EQ(TreeLines(*tree), (std::vector<std::string>{
                                  "Series parameter   [CALCPARS] #125",
                                  "  Parameter name (long)   [%MESPARAMLONG] #110",
                                  "  Parameter name (short)   [%MESPARAMSHORT] #110",
                                  "  Unit of measurement   [%MESPARAMUNIT] #110",
                              }));
}

TEST_F(ElementDataTest, ComplexParameterNamesAndFieldNamesNeedTheDescription) {
  EXPECT_EQ(Element->GetComplexParamUIName(""), "");
  EXPECT_EQ(Element->GetComplexParamUIName("ABC:PH"), "[ABC:PH]");  // no description
  TStringList fields;
  fields.Add("stale");
  // An empty data type clears the list and does not ask the services, which would have added a "/"
  // entry.
  Element->GetDataTypeFieldNames("", "", fields, false);
  EXPECT_EQ(fields.Count(), 0);
  // Field names are asked for even without a description; the missing " described" shows that null
  // was passed on.
  Element->GetDataTypeFieldNames("ABC", "Prog", fields, true);
  EXPECT_EQ(fields.Text(), "ABC/Prog numeric\r\n");

  auto description = TG_Varnik::CreateRoot<TTestAreaElement>();
  TTestMeasurementList list(*description);
  Frame->MesData = &list;
  // Once the frame has a measurement list with a description, the services supply the name in
  // place of the brackets.
  EXPECT_EQ(Element->GetComplexParamUIName("ABC:PH"), "UI ABC:PH");
  Element->GetDataTypeFieldNames("ABC", "", fields, false);
  EXPECT_EQ(fields.Text(), "ABC/ described\r\n");
}

// The definitions give the investigation type; its measurement values follow only when asked
// for and when there is one, with the data-type prefix and the header when asked for.
TEST_F(ElementDataTest, InvestigationTypeParametersWithTheirMeasurementValues) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  auto description = TG_Varnik::CreateRoot<TTestAreaElement>();
  TTestMeasurementList list(*description);
  Frame->MesData = &list;
  // The conditions are met one at a time: first an object, then its definitions. Until both are
  // there the answer is an empty type.
  EXPECT_EQ(Element->BuildInvTypeParameters(*tree, 9, {lbtvo_AddMesswerte}), "");  // no object
  Frame->Objects = {Object.get()};
  EXPECT_EQ(Element->BuildInvTypeParameters(*tree, 9, {lbtvo_AddMesswerte}), "");  // no definitions
  Services->ObjectDefinitions = true;
  Services->Descriptor = "BOREHOLE";
  // The option for the data-type prefix is added by the element itself; no case asks for it. The
  // request for measurement values is not passed on, while the header option is.
  const std::uint32_t datTypeDesc = TLTO_BuildFieldListOptions{lbtvo_AppendDatTypeDesc}.ToUInt();
  const std::uint32_t withHeader =
      TLTO_BuildFieldListOptions{lbtvo_AppendDatTypeDesc, lbtvo_AddMesswerteHeader}.ToUInt();
  struct TCase {
    std::string InvType;
    TLTO_BuildFieldListOptions Options;
    std::vector<std::string> Complex;
  };
  // The first case does not ask for measurement values and the second has no investigation type,
  // so neither leads to a call for complex parameters.
  const std::vector<TCase> cases{
      {"SAMPLES", {lbtvo_AddInvTables}, {}},
      {"", {lbtvo_AddMesswerte}, {}},
      {"SAMPLES", {lbtvo_AddMesswerte}, {"Complex SAMPLES " + std::to_string(datTypeDesc)}},
      {"SAMPLES", {lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader}, {"Complex SAMPLES " + std::to_string(withHeader)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.InvType + " " + std::to_string(c.Options.ToUInt()));
    Services->InvType = c.InvType;
    Services->Calls.clear();
    EXPECT_EQ(Element->BuildInvTypeParameters(*tree, 9, c.Options), c.InvType);
    // The definitions receive the case's options unchanged, together with the descriptor and the
    // type number 9. The complex call, if there is one, has to follow it.
    std::vector<std::string> expected{"InvType BOREHOLE 9 " + std::to_string(c.Options.ToUInt())};
    expected.insert(expected.end(), c.Complex.begin(), c.Complex.end());
    EXPECT_EQ(Services->Calls, expected);
  }
  // Without measurement data the method returns before asking the services at all, even though the
  // object and its definitions are present.
  Frame->MesData = nullptr;
  Services->Calls.clear();
  EXPECT_EQ(Element->BuildInvTypeParameters(*tree, 9, {lbtvo_AddMesswerte}), "");  // no description
  EXPECT_TRUE(Services->Calls.empty());
}

// The object frame when the frame's type is asked for, the named members of the asked types by
// their compare names; sorted and appended.
TEST_F(ElementDataTest, LinkTargetsOfTheAskedTypesSorted) {
  Frame->BasicRecord()->SetIdent(GLOT_SObjectFrame);
  Element->BasicRecord()->SetIdent(GLOT_DrawLog);
  Element->SetElementName("Zeta");
  auto* log = Frame->AddChild<TLinkedTestElement>();
  log->BasicRecord()->SetIdent(GLOT_DrawLog);
  log->SetElementName("alpha");
  // Of an asked type but without a name, so it cannot be linked to and must not appear.
  auto* unnamed = Frame->AddChild<TLinkedTestElement>();
  unnamed->BasicRecord()->SetIdent(GLOT_DrawLog);
  // Named, but its type is missing from the first request; the second request asks for it alone.
  auto* text = Frame->AddChild<TLinkedTestElement>();
  text->BasicRecord()->SetIdent(GLOT_Varnik3DrawText);
  text->SetElementName("Text");

  TStringList items;
  items.Add("kept");
  Element->Link_GetLinkToList(items, {GLOT_DrawLog, GLOT_SObjectFrame, GLOT_SitePlan});
  // "kept" stays in front although it sorts after "alpha", so just the new entries are sorted.
  // Case is ignored, or "alpha" would come last. The frame appears under a display text, and
  // GLOT_SitePlan, which no member has, adds nothing.
  EXPECT_EQ(items.Text(), "kept\r\nalpha\r\nObject frame\r\nZeta\r\n");
  items.Clear();
  Element->Link_GetLinkToList(items, {GLOT_Varnik3DrawText});
  EXPECT_EQ(items.Text(), "Text\r\n");
}

// The layout overview's condition offers the object type of the first single-object frame's
// object; nothing without one.
TEST_F(ElementDataTest, TheOverviewConditionOffersTheCurrentObjectsType) {
  auto config = TG_Varnik::CreateWithParent<TGClass_GraphicLayoutOverviewConfig>(Graphic.get());
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  std::string hint;
  // Without a single-object frame the call still succeeds; it simply asks the services for
  // nothing.
  EXPECT_TRUE(config->BuildParameterTree(nullptr, 0, *tree, hint));
  EXPECT_TRUE(Services->Calls.empty());
  // The frame's type alone is not enough for the lookup, so it gets an object as well.
  Frame->BasicRecord()->SetIdent(GLOT_SObjectFrame);
  Frame->Objects = {Object.get()};
  EXPECT_TRUE(config->BuildParameterTree(nullptr, 0, *tree, hint));
  // Both type arguments are passed as -1, with the options for all head tables and location
  // variables.
  EXPECT_EQ(Services->Calls, (std::vector<std::string>{
                                 "ObjectType -1 -1 " +
                                 std::to_string(TLTO_BuildFieldListOptions{lbtvo_addallheadtables, lbtvo_locvars}.ToUInt())}));
}

// ---- Log data-source drop-downs ----

TEST_F(ElementDataTest, LogDataSourcesListTheObjectsTablesAndSelectByTheirBracketName) {
  TVarnikCBDropDown cb;
  // The requested name has no entry to match, so it is appended in brackets and can still be
  // shown.
  Element->SetLogDataTabName(cb, "SCHICHT", true, false);  // no object: the automatic entry alone
  EXPECT_EQ(cb.Items, (std::vector<std::string>{"(Automatic)", "[SCHICHT]"}));
  // Without an object there is no final data source to look up, and a text saying so is returned.
  EXPECT_EQ(Element->GetLogDataTabName(cb, ""), "no linked object");

  Frame->Objects = {Object.get()};
  struct TCase {
    std::string Name;
    bool UGL, GWater, AutomaticGW;
    std::vector<std::string> Items;
    std::int32_t Selected;
  };
  // "(Automatic)" stays first, followed by the tables in sorted order. The name is looked up by
  // its bracket part: "SCHICHT" selects "Schichten [SCHICHT]" at index 3. An unknown name such as
  // "NOSUCH" is appended after the sorted entries and selected.
  const std::vector<TCase> cases{
      {"", false, false, false, {"(Automatic)", "Alte Schichten [ALT]", "Schichten [SCHICHT]"}, 0},
      {"SCHICHT", true, false, false,
       {"(Automatic)", "Alte Schichten [ALT]", "Beschreibung [SEP3:1]", "Schichten [SCHICHT]"}, 3},
      {"GW", false, true, false,
       {"(Automatic)", "Alte Schichten [ALT]", "Grundwasser [GW]", "Schichten [SCHICHT]"}, 2},
      // An automatic ground-water calculation leaves the layer tables out.
      {"GW", false, true, true, {"(Automatic)", "Grundwasser [GW]"}, 1},
      {"NOSUCH", false, false, false, {"(Automatic)", "Alte Schichten [ALT]", "Schichten [SCHICHT]", "[NOSUCH]"}, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Services->AutomaticGroundwater = c.AutomaticGW;
    // The same drop-down is reused, so a list that was not rebuilt would show leftovers from the
    // case before.
    Element->SetLogDataTabName(cb, c.Name, c.UGL, c.GWater);
    EXPECT_EQ(cb.Items, c.Items);
    EXPECT_EQ(cb.ItemIndex, c.Selected);
    // The text has to follow the selected index, because GetLogDataTabName later reads it.
    EXPECT_EQ(cb.Text, c.Items[static_cast<std::size_t>(c.Selected)]);
  }

  // The entry of the final data source: the automatic layer table, or "SV_VERST" for a
  // separate-layer object; the drop-down's text when a name is given.
  Services->AutomaticGroundwater = false;
  // Refills the list and selects "(Automatic)", which the lookups below rely on.
  Element->SetLogDataTabName(cb, "", false, false);
  Services->AutomaticTable = "ALT";
  EXPECT_EQ(Element->GetLogDataTabName(cb, ""), "Alte Schichten [ALT]");
  // The name itself is not looked up here: the drop-down still shows "(Automatic)" and that text
  // is returned.
  EXPECT_EQ(Element->GetLogDataTabName(cb, "SCHICHT"), "(Automatic)");
  Services->Descriptor = "ABDBSEP3";
  // The source is now "SV_VERST", which has no entry in the list, so the result is empty.
  EXPECT_EQ(Element->GetLogDataTabName(cb, ""), "");
}

TEST_F(ElementDataTest, WellVersionsSelectByTheirNumberElseTheAutomaticEntry) {
  Frame->Objects = {Object.get()};
  TVarnikCBDropDown cb;
  // The numbers equal the indexes because "Erstausbau [1]" sorts before "Umbau [2]". Version 7 is
  // not in the list and -1 is no version of it, so both select the automatic entry at index 0.
  for (const auto& [version, selected] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{7, 0}, std::pair{-1, 0}}) {
    Element->SetWellDataTabName(cb, version);
    EXPECT_EQ(cb.Items, (std::vector<std::string>{"(Automatic)", "Erstausbau [1]", "Umbau [2]"}));
    EXPECT_EQ(cb.ItemIndex, selected) << version;
  }
}

}  // namespace
}  // namespace varnik
