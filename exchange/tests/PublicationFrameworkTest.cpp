// The publication framework on a stand-in node: ID placeholders, the ".VPC" list and its
// stream, whether a publication is offered, the methods offered on a node, and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/MethodList.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "exchange/publications/BuiltInMethods.h"
#include "exchange/publications/PublicationElement.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/publications/PublicationNode.h"
#include "exchange/publications/PublicationParameterNames.h"
#include "exchange/publications/PublicationRegistration.h"
#include "exchange/publications/Publications.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/PublicationFileHeader.h"

namespace varnik {
namespace {

// A node of the object-manager tree as the framework sees it.
class TStandInNode : public TPublicationNode {
 public:
  // The defaults describe one valid object query. Tests overwrite single fields before calling the
  // framework, so a case shows only what it changes.
  std::uint16_t FClassID = kTVOMDB_ObjectQueryClassID;
  std::string FProject = "PRJ007";
  std::int32_t FLocation = 42;
  std::string FINVID = "PRJ007-42";
  bool FOpen = true;
  // Counts calls of Expand, which is otherwise empty. Tests read it to see whether a check got as
  // far as opening up the node or refused it earlier.
  int FExpanded = 0;
  // With these all false, AddBuiltInMethods adds no rows. A test switches on just the exports it
  // wants to see, as the documents node does with FCanSHP alone.
  bool FCanSendData = false, FCanMes = false, FCanSEP = false, FCanSHP = false, FCanReport = false,
       FCanXML = false, FCanAGS = false, FCanUnzip = false, FCanGround = false;

  std::uint16_t ClassID() const override { return FClassID; }
  std::string PRJ_ID() const override { return FProject; }
  std::int32_t LOC_ID() const override { return FLocation; }
  std::string INV_ID() const override { return FINVID; }
  std::int32_t ChildCount() const override { return 0; }
  TPublicationNode* Child(std::int32_t) const override { return nullptr; }
  // The node has no database to offer, so a publication with a database condition such as
  // "Username=OTHER" is not offered on it.
  TGClass_Database* Database() const override { return nullptr; }
  bool DatabaseIsOpen() const override { return FOpen; }
  void Expand() override { ++FExpanded; }
  bool Publication_CanSendData() const override { return FCanSendData; }
  bool Publication_CanMesExport() const override { return FCanMes; }
  bool Publication_CanSEPExport() const override { return FCanSEP; }
  bool Publication_CanSHPExport() const override { return FCanSHP; }
  bool Publication_CanCreateDatabaseReport() const override { return FCanReport; }
  bool Publication_CanXMLExport() const override { return FCanXML; }
  bool Publication_CanAGSExport() const override { return FCanAGS; }
  bool Publication_CanUnzipDataSequences() const override { return FCanUnzip; }
  bool Publication_CanGroundDescriptionsExport() const override { return FCanGround; }
};

// An element that writes its name into the run's log and answers as told; "raise" raises.
std::vector<std::string>* GRunLog = nullptr;

// The name decides the outcome: "raise" throws from Execute, "stop" makes Execute answer false,
// "invalid" fails the validity check, and other names succeed. GRunLog is set only while a
// PublicationRunTest lives, so each method tests it for null; SetupMethods uses this class without
// a log.
class TRecordingElement : public TGClass_PublicationElement {
  VARNIK_CLASS_DECLARE()

 public:
  bool Execute(TGClass_Database*, TPublicationNode*) override {
    // Logged before the outcome is decided, so an element that raises or stops still appears in
    // the log. The raw name is written, which is why "two $LOCID$" stays unparsed in FLog while
    // the progress event shows "two 42".
    if (GRunLog != nullptr) GRunLog->push_back(Name());
    if (Name() == "raise") throw EVarnikError::CreateRes(kMsgCannotOpenFile);
    return Name() != "stop";
  }
  bool ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) override {
    // The prefixes "check " and "ui " keep these calls apart from Execute, which logs the bare
    // name.
    if (GRunLog != nullptr) GRunLog->push_back("check " + Name());
    if (Name() != "invalid") return true;
    validInfo.ErrorMessage = "invalid";
    return false;
  }
  void BeforeCreateUserUI() override {
    if (GRunLog != nullptr) GRunLog->push_back("ui " + Name());
  }
};

VARNIK_CLASS_DEFINE(TRecordingElement, TGClass_PublicationElement, "TRecordingElement")

class PublicationFrameworkTest : public ::testing::Test {
 protected:
  // Members are constructed before this body, so the English message table is already in place
  // when the classes are registered.
  PublicationFrameworkTest() { RegisterCoreClassesOnce(&ProvideExchangeTestClasses); }

  // A publication offered on object queries, named in English.
  static TGClass_Publication* AddPublication(TGClass_Publications& list, std::string_view name,
                                             std::uint32_t classID = kTVOMDB_ObjectQueryClassID) {
    // The pointer refers to the entry inside the list, so callers can go on changing that entry,
    // for example by adding class IDs or setting LoadException.
    TGClass_Publication* publication = list.AddPublication();
    publication->VOMNameLocalizeStrings()->SetString(gstr_english, name);
    publication->Config()->VOMClassIDs()->AddID(classID);
    return publication;
  }

  // Elements loaded from their stored form: members of classes not built stay placeholders.
  static void LoadElements(TGClass_PublicationElements& elements, const std::vector<std::uint8_t>& bytes) {
    // The bytes hold the collection object itself with its members, without a file header in
    // front.
    TVarnikStream stream(bytes);
    elements.LoadVarnikClassFromStream(stream);
  }

  // Pins the message texts to English. The tests compare against literal texts such as "Transfer
  // data" and "Unable to open file", which would fail under another language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TStandInNode FNode;
};

// Each text is parsed twice. With the node, every complete placeholder is replaced, including a
// second "$INVID$"; "$PRJID" without its closing sign is left alone. Without a node the text comes
// back unchanged.
TEST_F(PublicationFrameworkTest, ParseIDsReplacesEveryPlaceholderIgnoringCase) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"SELECT * FROM T WHERE PRJ='$PRJID$' AND LOC=$LOCID$", "SELECT * FROM T WHERE PRJ='PRJ007' AND LOC=42"},
      {"$prjid$/$LocId$", "PRJ007/42"},
      {"$INVID$ and $INVID$", "PRJ007-42 and PRJ007-42"},
      {"no placeholder", "no placeholder"},
      {"$PRJID", "$PRJID"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TGClass_PublicationElement::ParseIDs(&FNode, c.Text), c.Expected) << c.Text;
    EXPECT_EQ(TGClass_PublicationElement::ParseIDs(nullptr, c.Text), c.Text) << c.Text;
  }
  // ParsedName applies the same replacement to the element's own name: FLocation is 42, so "Export
  // $LOCID$" becomes "Export 42".
  auto element = TG_Varnik::CreateRoot<TRecordingElement>();
  element->SetName("Export $LOCID$");
  EXPECT_EQ(element->ParsedName(&FNode), "Export 42");
}

TEST_F(PublicationFrameworkTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_PublicationElement", "TGClass_PublicationElements", "TGClass_PublicationConfig", "TGClass_Publication",
       "TGClass_Publications", "TGClass_PublicationMethod", "TGClass_PublicationMethods",
       "TGClass_PublicationMethodUserConfig", "TGClass_PublicationMethodSendData",
       "TGClass_PublicationMethodExportMES", "TGClass_PublicationMethodExportSEP",
       "TGClass_PublicationMethodExportSHP", "TGClass_PublicationMethodCreateDatabaseReport",
       "TGClass_PublicationMethodExportXML", "TGClass_PublicationMethodExportAGS",
       "TGClass_PublicationMethodUnzipDataSequences", "TGClass_PublicationMethodExportGroundDescriptions"},
      {}, true);
}

TEST_F(PublicationFrameworkTest, DefaultsAndDisplayNames) {
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  TGClass_Publication* untitled = list->AddPublication();
  EXPECT_EQ(untitled->GetUserClassName(), "untitled");
  EXPECT_EQ(AddPublication(*list, "Daten")->GetUserClassName(), "Daten");
  EXPECT_EQ(untitled->Config()->GetUserClassName(), "Requirements");
  EXPECT_EQ(untitled->Elements()->GetUserClassName(), "Publication Items");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_PublicationMethods>()->GetUserClassName(), "Publish and export");
  auto element = TG_Varnik::CreateRoot<TGClass_PublicationElement>();
  // A new element is active. Stored records rely on this as well: the close element in the run
  // tests is written without item 2 and still runs.
  EXPECT_TRUE(element->Active());
  EXPECT_EQ(element->Name(), "");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_PublicationMethod>()->GetExecuteCaption(), "Execute");
}

// ---- The ".VPC" files ----

class PublicationFilesTest : public PublicationFrameworkTest {
 protected:
  PublicationFilesTest() {
    // The sink captures this fixture, so the destructor has to take it out again while FWarnings
    // still exists. A sink left behind would write into a destroyed vector.
    SetLogSink([this](const std::string& AMessage) { FWarnings.push_back(AMessage); });
  }
  ~PublicationFilesTest() override { SetLogSink(nullptr); }

  // The list is only a short-lived holder. The file receives the single publication, not the list,
  // and the publication goes away with the list on return. A sub-folder in fileName has to exist
  // already.
  void SavePublication(const std::string& fileName, std::string_view name) {
    auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
    AddPublication(*list, name)->SaveVarnikClassToFile(FFolder.PathOf(fileName));
  }

  TTempFolder FFolder{"publications"};
  std::vector<std::string> FWarnings;
};

TEST_F(PublicationFilesTest, ReadFromFolderKeepsAFailingFileWithItsErrorAndWarns) {
  SavePublication("b.VPC", "Second");
  SavePublication("x.vpc", "Lower case");
  // This name sorts before the two good files, so the failure comes first and the test shows that
  // reading goes on after it.
  PutFileText(FFolder.PathOf("a.VPC"), "not a publication");
  PutFileText(FFolder.PathOf("notes.txt"), "");
  std::filesystem::create_directory(FFolder.Path() / "sub");
  SavePublication("sub/inner.VPC", "In a sub-folder");

  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  AddPublication(*list, "Already there");
  // One entry is there already and three files match: a.VPC, b.VPC and x.vpc, which gives 4. The
  // extension is matched without regard to case, and notes.txt is passed over.
  list->ReadFromFolder(FFolder.Path().string());

  // Appended, in name order ignoring case; the sub-folder is not searched.
  ASSERT_EQ(list->Count(), 4);
  EXPECT_EQ(list->PublicationAt(0)->GetUserClassName(), "Already there");
  const TGClass_Publication* damaged = list->PublicationAt(1);
  // The damaged file still gets an entry with its path in FileName, so a user can be told which
  // file failed.
  EXPECT_EQ(damaged->FileName, FFolder.PathOf("a.VPC"));
  EXPECT_EQ(list->PublicationAt(2)->GetUserClassName(), "Second");
  EXPECT_EQ(list->PublicationAt(3)->GetUserClassName(), "Lower case");
  EXPECT_EQ(list->PublicationAt(3)->FileName, FFolder.PathOf("x.vpc"));
  EXPECT_EQ(list->PublicationAt(2)->LoadException, "");

  // The failing file keeps its error lines, the last naming the file; the log gets them once.
  ASSERT_FALSE(damaged->LoadException.empty());
  const std::string lastLine = "Unable to open file " + FFolder.PathOf("a.VPC") + ".";
  EXPECT_NE(damaged->LoadException.find("Upon checking the file"), std::string::npos) << damaged->LoadException;
  EXPECT_NE(damaged->LoadException.rfind(lastLine), std::string::npos) << damaged->LoadException;
  ASSERT_EQ(FWarnings.size(), 1u);
  EXPECT_EQ(FWarnings[0], damaged->LoadException);
  // Never offered.
  FNode.FClassID = kTVOMDB_ObjectQueryClassID;
  EXPECT_FALSE(damaged->CheckPublicationConditions(nullptr, &FNode));

  // A folder that is not there adds nothing.
  list->ReadFromFolder(FFolder.PathOf("missing"));
  EXPECT_EQ(list->Count(), 4);
}

// Saves a publication with every kind of content, loads it into a fresh object, compares the parts
// and saves again. The placeholder matters most: data of a class that cannot be built must survive
// a load and save unchanged.
TEST_F(PublicationFilesTest, RoundTripKeepsHeaderItemsIconAndPlaceholderElements) {
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  TGClass_Publication* publication = AddPublication(*list, "Bohrungen");
  publication->VOMNameLocalizeStrings()->SetString(gstr_german, "Bohrungen DE");
  publication->MethodHintLocalizeStrings()->SetString(gstr_english, "Exports boreholes");
  publication->Config()->SetDatabaseConditions("Username=ADMIN\r\nADOConnectionHas=sqlite");
  // AddPublication has already entered the object query class, so the publication now lists two
  // classes. They are read back below as "1112,1114".
  publication->Config()->VOMClassIDs()->AddID(kTVOMDB_MesQueryClassID);
  // These bytes carry the letters PNG near the front and come back from GetMethodIconImage as a
  // picture. The bytes that begin with GIF89a in IconFallsBackToImage150 lead to the stock image
  // instead.
  const std::vector<std::uint8_t> icon{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
  publication->SetMethodIconBytes(icon);
  // A member of a class not built (a placeholder) with an item of its own, and a close element.
  TRecordWriter placeholder;
  // The last argument of Object is the number of entries that follow, here 3 for the text, the
  // byte and the integer. It has to be changed together with them. This lone record serves as the
  // search pattern for the stored file.
  placeholder.Object(0, kKorvelO_AnalyseExecuteClassID, 3).Text(1, "Save $LOCID$").Byte(2, 0).Int32(7, 1234);
  TRecordWriter elements;
  elements.Object(0, kPublicationElementsClassID, 2);
  // Has to stay identical to the record written into placeholder above, because the test looks for
  // exactly those bytes in the saved file.
  elements.Object(0, kKorvelO_AnalyseExecuteClassID, 3).Text(1, "Save $LOCID$").Byte(2, 0).Int32(7, 1234);
  elements.Object(0, kPublicationElementCloseDatabaseClassID, 1).Text(1, "Close");
  LoadElements(*publication->Elements(), elements.Result());
  ASSERT_EQ(publication->Elements()->Count(), 2);

  const std::string file = FFolder.PathOf("round.VPC");
  publication->SaveVarnikClassToFile(file);
  const std::vector<std::uint8_t> stored = FileBytes(file);
  EXPECT_TRUE(StartsWithPublicationHeader(stored));
  // The placeholder member is written back as it was read.
  const std::vector<std::uint8_t> member = placeholder.Result();
  // Looks for the member as one unbroken run of bytes anywhere in the file. A lost item, a changed
  // order or a different encoding of any of its three items would make the search reach the end.
  EXPECT_NE(std::search(stored.begin(), stored.end(), member.begin(), member.end()), stored.end());

  auto loaded = TG_Varnik::CreateRoot<TGClass_Publication>();
  loaded->LoadVarnikClassFromFile(file, true);
  // The English table is in force, so the display name is the English one. The German name is
  // asked for by language on the next line.
  EXPECT_EQ(loaded->GetUserClassName(), "Bohrungen");
  EXPECT_EQ(loaded->VOMNameLocalizeStrings()->GetString(gstr_german), "Bohrungen DE");
  EXPECT_EQ(loaded->MethodHint(), "Exports boreholes");
  EXPECT_EQ(loaded->Config()->DatabaseConditions(), "Username=ADMIN\r\nADOConnectionHas=sqlite");
  EXPECT_EQ(loaded->Config()->VOMClassIDs()->GetSeparatedIDs(U','), "1112,1114");
  EXPECT_EQ(loaded->MethodIconBytes(), icon);
  EXPECT_EQ(loaded->GetMethodIconImage().Png, icon);
  EXPECT_TRUE(loaded->CloseDatabaseAfterExecute());
  const std::string again = FFolder.PathOf("again.VPC");
  loaded->SaveVarnikClassToFile(again);
  // The second save must equal the first byte for byte. This also catches losses the single
  // comparisons above do not look at, and any content that would differ from one save to the next.
  EXPECT_EQ(FileBytes(again), stored);

  // Another file kind's header is refused with 1629.
  TRecordWriter other;
  // The name differs from the right one only by a final "s", so a comparison of just the leading
  // characters would wrongly accept it.
  other.Header("Varnik-Publications", 1, 0, 0).Object(0, kPublicationClassID, 0);
  PutFileBytes(FFolder.PathOf("other.VPC"), other.Result());
  const TRaisedVarnikError raised = ExpectVarnikError([&] { loaded->LoadVarnikClassFromFile(FFolder.PathOf("other.VPC"), true); });
  EXPECT_NE(raised.Lines.find("Upon checking the file"), std::string::npos) << raised.Lines;
}

// ---- Offered on a node ----

TEST_F(PublicationFrameworkTest, CheckPublicationConditionsCases) {
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  TGClass_Publication* publication = AddPublication(*list, "P");
  // The publication now accepts object queries and database nodes, but not measuring-point
  // queries, which the "class not listed" case depends on.
  publication->Config()->VOMClassIDs()->AddID(kTVOMDB_DatabaseClassID);
  const struct {
    const char* Name;
    std::uint16_t NodeClass;
    bool Open;
    const char* LoadException;
    const char* Conditions;
    bool Offered;
    // Refused nodes are not expanded, and neither is a database node that is offered. Only the
    // accepted object query is, once.
    int Expanded;
  } cases[] = {
      {"object query", kTVOMDB_ObjectQueryClassID, true, "", "", true, 1},
      {"failed load", kTVOMDB_ObjectQueryClassID, true, "bad block", "", false, 0},
      {"class not listed", kTVOMDB_MesQueryClassID, true, "", "", false, 0},
      {"open database node", kTVOMDB_DatabaseClassID, true, "", "", true, 0},
      {"closed database node", kTVOMDB_DatabaseClassID, false, "", "", false, 0},
      {"conditions without a database", kTVOMDB_ObjectQueryClassID, true, "", "Username=OTHER", false, 0},
  };
  for (const auto& c : cases) {
    // A new node for each case starts the expansion count at 0. The publication is shared, so both
    // its load error and its conditions are set every time; otherwise "bad block" would carry over
    // into the next case.
    TStandInNode node;
    node.FClassID = c.NodeClass;
    node.FOpen = c.Open;
    publication->LoadException = c.LoadException;
    publication->Config()->SetDatabaseConditions(c.Conditions);
    EXPECT_EQ(publication->CheckPublicationConditions(nullptr, &node), c.Offered) << c.Name;
    EXPECT_EQ(node.FExpanded, c.Expanded) << c.Name;
  }
  EXPECT_FALSE(publication->CheckPublicationConditions(nullptr, nullptr));
}

TEST_F(PublicationFrameworkTest, IconFallsBackToImage150) {
  auto publication = TG_Varnik::CreateRoot<TGClass_Publication>();
  // Without icon bytes the result is image index 150 and an empty picture.
  EXPECT_EQ(publication->GetMethodIconImage(), (TPublicationMethodImage{150, {}}));
  const std::vector<std::uint8_t> noPicture{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0};
  // Setting bytes that are not accepted as a picture raises nothing; the fallback is chosen when
  // the image is asked for.
  publication->SetMethodIconBytes(noPicture);
  EXPECT_EQ(publication->GetMethodIconImage(), (TPublicationMethodImage{150, {}}));
  publication->MethodIconImageClear();
  EXPECT_TRUE(publication->MethodIconBytes().empty());
}

TEST_F(PublicationFrameworkTest, SetupMethodsBuiltInRowsThenPublicationsByName) {
  FNode.FClassID = kTVOMDB_MesQueryClassID;
  FNode.FCanSendData = FNode.FCanMes = FNode.FCanSEP = FNode.FCanSHP = FNode.FCanReport = FNode.FCanXML =
      FNode.FCanAGS = FNode.FCanUnzip = FNode.FCanGround = true;
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  // The names are added out of order on purpose. "Alpha" and "alpha" are equal when case is
  // ignored and come out in the order they were added, ahead of "beta".
  AddPublication(*list, "beta", kTVOMDB_MesQueryClassID);
  AddPublication(*list, "Alpha", kTVOMDB_MesQueryClassID)->Elements()->AddClassToCollection(
      TRecordingElement::StaticVarnikClass());
  AddPublication(*list, "elsewhere", kTVOMDB_ObjectQueryClassID);
  AddPublication(*list, "alpha", kTVOMDB_MesQueryClassID);
  AddPublication(*list, "broken", kTVOMDB_MesQueryClassID)->LoadException = "bad block";

  auto methods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
  methods->AddBuiltInMethods(nullptr, &FNode);
  // Called after the built-in rows, so the publications follow them. Of the five, "elsewhere" is
  // left out for its class and "broken" for its load error, both before any expansion. The other
  // three each expand the node once, and with nine built-in rows they make twelve.
  methods->AddUserConfiguredMethods(nullptr, &FNode, list.get());

  const struct {
    std::uint16_t ClassID;
    const char* Name;
    std::int32_t VUID;
    std::int32_t Image;
  } expected[] = {
      {kPublicationMethodSendDataClassID, "Transfer data", -1, 163},
      {kPublicationMethodExportMESClassID, "Export measurement data", 26, 51},
      {kPublicationMethodExportSEPClassID, "SEP1 export", 65, 17},
      {kPublicationMethodExportSHPClassID, "Export shape files", 64, 80},
      {kPublicationMethodCreateDatabaseReportClassID, "Create report", 54, 138},
      {kPublicationMethodExportXMLClassID, "XML export", 43, 102},
      {kPublicationMethodExportAGSClassID, "Export to AGS-format", 73, 42},
      {kPublicationMethodUnzipDataSequencesClassID, "Unpack data sequences", -1, 152},
      {kPublicationMethodExportGroundDescriptionsClassID, "Export ground descriptions", -1, 152},
      {kPublicationMethodUserConfigClassID, "Alpha", -1, 150},
      {kPublicationMethodUserConfigClassID, "alpha", -1, 150},
      {kPublicationMethodUserConfigClassID, "beta", -1, 150},
  };
  // Asserted rather than expected, because the loop below indexes the rows and images up to the
  // expected size.
  ASSERT_EQ(methods->Count(), static_cast<std::int32_t>(std::size(expected)));
  ASSERT_EQ(methods->Images().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TGClass_PublicationMethod* method = methods->MethodAt(static_cast<std::int32_t>(i));
    ASSERT_NE(method, nullptr) << i;
    EXPECT_EQ(method->GetVarnikClassRegGUID(), expected[i].ClassID) << i;
    EXPECT_EQ(method->VOMName(), expected[i].Name) << i;
    EXPECT_EQ(method->MethodVUID(), expected[i].VUID) << i;
    // Images runs parallel to the methods: entry i is the picture of row i.
    EXPECT_EQ(methods->Images()[i].ImageIndex, expected[i].Image) << i;
    // The row refers to the very node it was set up for, not to a copy, so the node has to outlive
    // the use of the method.
    EXPECT_EQ(method->VOMClass, &FNode) << i;
  }
  EXPECT_EQ(methods->MethodAt(0)->MethodHint(), "This method allows you to share your Varnik data.");
  const auto* shape = dynamic_cast<const TGClass_PublicationMethodExportSHP*>(methods->MethodAt(3));
  ASSERT_NE(shape, nullptr);
  // The same method class produces points for this measuring-point query and lines for the
  // documents node further down, where its image also changes from 80 to 103.
  EXPECT_EQ(shape->ProduceMode(), prod_Points);
  // The method holds a full copy: its element is its own and runs in execute mode.
  const auto* alpha = dynamic_cast<const TGClass_PublicationMethodUserConfig*>(methods->MethodAt(9));
  ASSERT_NE(alpha, nullptr);
  ASSERT_EQ(alpha->PublicationConfig()->Elements()->Count(), 1);
  const auto* copied = dynamic_cast<const TGClass_PublicationElement*>(
      alpha->PublicationConfig()->Elements()->CollectionItemClass(0));
  ASSERT_NE(copied, nullptr);
  // Running must not touch the publication in the list. The copy has its own element object, and
  // only that one is switched to execute mode.
  EXPECT_NE(copied, list->PublicationAt(1)->Elements()->CollectionItemClass(0));
  EXPECT_TRUE(copied->InExecuteMode());
  EXPECT_FALSE(dynamic_cast<const TGClass_PublicationElement*>(list->PublicationAt(1)->Elements()->CollectionItemClass(0))
                   ->InExecuteMode());
  // Five checks passed on a measuring-point query: the node was expanded for each offered one.
  EXPECT_EQ(FNode.FExpanded, 3);

  // A document node gets the shape export of lines; a node that offers nothing gets no rows.
  TStandInNode documents;
  documents.FClassID = kTVOMDB_DocumentsClassID;
  documents.FCanSHP = true;
  // Empties the rows and their images together. If the images stayed, the comparison with a single
  // entry below would find the earlier twelve as well.
  methods->Clear();
  methods->AddBuiltInMethods(nullptr, &documents);
  ASSERT_EQ(methods->Count(), 1);
  EXPECT_EQ(dynamic_cast<const TGClass_PublicationMethodExportSHP*>(methods->MethodAt(0))->ProduceMode(), prod_Lines);
  // Compares only the first 23 characters, enough to tell this hint from others without fixing the
  // whole text.
  EXPECT_EQ(methods->MethodAt(0)->MethodHint().substr(0, 23), "With this method you ca");
  EXPECT_EQ(methods->Images(), (std::vector<TPublicationMethodImage>{{103, {}}}));
  TStandInNode plain;
  methods->Clear();
  methods->AddBuiltInMethods(nullptr, &plain);
  EXPECT_EQ(methods->Count(), 0);
  EXPECT_TRUE(methods->Images().empty());
}

// ---- Runs ----

class PublicationRunTest : public PublicationFrameworkTest {
 protected:
  PublicationRunTest() {
    GRunLog = &FLog;
    FMethods->FAutomationParams = "";
    // The collection creates the object and FMethods holds it; FMethod is only a typed pointer to
    // it. The cast is valid because the class passed in is the same one.
    FMethod = static_cast<TGClass_PublicationMethodUserConfig*>(
        FMethods->AddClassToCollection(TGClass_PublicationMethodUserConfig::StaticVarnikClass()));
    FMethod->VOMClass = &FNode;
    // The three callbacks turn progress into plain strings in one list, so a test can compare the
    // whole sequence, order included, in a single step.
    FMethod->OnExportProgressBegin = [this](std::int32_t count) { FEvents.push_back("begin " + std::to_string(count)); };
    FMethod->OnExportProgress = [this](std::int32_t done, std::int32_t count, const std::string& text) {
      FEvents.push_back(std::to_string(done) + "/" + std::to_string(count) + " " + text);
    };
    FMethod->OnExportProgressEnd = [this](TGClass_PublicationMethod&) { FEvents.push_back("end"); };
  }
  // FLog goes away with the fixture, so the global pointer is cleared first and elements in later
  // tests do not write to it.
  ~PublicationRunTest() override { GRunLog = nullptr; }

  void AddElement(std::string_view name, bool active = true) {
    auto* element = static_cast<TRecordingElement*>(
        FMethod->PublicationConfig()->Elements()->AddClassToCollection(TRecordingElement::StaticVarnikClass()));
    element->SetName(name);
    element->SetActive(active);
  }

  std::unique_ptr<TGClass_PublicationMethods> FMethods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
  TGClass_PublicationMethodUserConfig* FMethod = nullptr;
  std::vector<std::string> FLog;
  std::vector<std::string> FEvents;
};

// The count at the beginning is one more than the number of elements: "begin 3" for two, "begin 1"
// for none. Each step is reported before its element runs, so an inactive element still gets its
// "1/2 off". When "stop" answers false, "three" is neither reported nor run, and the method is
// left cancelled.
TEST_F(PublicationRunTest, ElementsRunInOrderUntilOneAnswersFalse) {
  const struct {
    const char* Name;
    std::vector<std::pair<const char*, bool>> Elements;  // name, active
    std::vector<std::string> Ran;
    std::vector<std::string> Events;
    bool Cancel;
  } cases[] = {
      {"all run", {{"one", true}, {"two $LOCID$", true}}, {"one", "two $LOCID$"},
       {"begin 3", "1/2 one", "2/2 two 42", "end"}, false},
      {"second stops", {{"one", true}, {"stop", true}, {"three", true}}, {"one", "stop"},
       {"begin 4", "1/3 one", "2/3 stop", "end"}, true},
      {"inactive first", {{"off", false}, {"two", true}}, {"two"}, {"begin 3", "1/2 off", "2/2 two", "end"}, false},
      {"empty", {}, {}, {"begin 1", "end"}, false},
  };
  for (const auto& c : cases) {
    FMethod->PublicationConfig()->Elements()->Clear();
    // Needed because the "second stops" case leaves the method cancelled, and a run that starts
    // cancelled executes no element.
    FMethod->SetCancel(false);
    FLog.clear();
    FEvents.clear();
    for (const auto& [name, active] : c.Elements) AddElement(name, active);
    FMethod->Execute();
    EXPECT_EQ(FLog, c.Ran) << c.Name;
    EXPECT_EQ(FEvents, c.Events) << c.Name;
    EXPECT_EQ(FMethod->Cancel(), c.Cancel) << c.Name;
  }
}

TEST_F(PublicationRunTest, CancelAndErrorsEndTheRunWithTheEndEvent) {
  AddElement("one");
  AddElement("raise");
  AddElement("three");
  // The error leaves Execute unchanged, but the end event is still sent first, so a progress
  // display can be closed after a failure too.
  const TRaisedVarnikError raised = ExpectVarnikError([&] { FMethod->Execute(); });
  EXPECT_EQ(raised.ID, kMsgCannotOpenFile);
  EXPECT_EQ(FLog, (std::vector<std::string>{"one", "raise"}));
  EXPECT_EQ(FEvents.back(), "end");

  // Cancelled from outside: the first progress report, then nothing runs.
  FLog.clear();
  FEvents.clear();
  // The flag is looked at after the first progress report and before the element, which is why
  // "1/3 one" appears although nothing ran.
  FMethod->SetCancel(true);
  FMethod->Execute();
  EXPECT_TRUE(FLog.empty());
  EXPECT_EQ(FEvents, (std::vector<std::string>{"begin 4", "1/3 one", "end"}));

  // The request that runs it has gone.
  FEvents.clear();
  // Takes back the cancel set above, so that the only reason left for stopping is the cancelled
  // request.
  FMethod->SetCancel(false);
  {
    // The cancel has to be requested and the run made inside this block, where the scope is alive.
    // Afterwards the method's own flag is set, so the run has taken over the request's cancel.
    TVDORequestCancelScope scope;
    CancelCurrentRequest();
    FMethod->Execute();
  }
  EXPECT_TRUE(FLog.empty());
  EXPECT_TRUE(FMethod->Cancel());
  EXPECT_EQ(FEvents, (std::vector<std::string>{"begin 4", "1/3 one", "end"}));
}

TEST_F(PublicationRunTest, ElementsNotBuiltYetRaiseFunctionNotAvailableWhenActive) {
  TRecordWriter elements;
  elements.Object(0, kPublicationElementsClassID, 3);
  // Item 2 is the active flag, 0 here and 1 in the last record. The count of 2 covers the name and
  // this flag.
  elements.Object(0, kKorvelO_AnalyseExecuteClassID, 2).Text(1, "Later").Byte(2, 0);
  // The stored name "Close" does not reach the progress text: the event below reads "2/3 Close
  // database".
  elements.Object(0, kPublicationElementCloseDatabaseClassID, 1).Text(1, "Close");
  elements.Object(0, kKorvelO_AnalyseExecuteClassID, 2).Text(1, "Later $PRJID$").Byte(2, 1);
  LoadElements(*FMethod->PublicationConfig()->Elements(), elements.Result());
  ASSERT_EQ(FMethod->PublicationConfig()->Elements()->Count(), 3);
  // The inactive placeholder is passed by, the close element runs, the active placeholder raises.
  const TRaisedVarnikError raised = ExpectVarnikError([&] { FMethod->Execute(); });
  EXPECT_EQ(raised.ID, kMsgFunctionNotAvailable);
  EXPECT_NE(raised.Lines.find("Function not available"), std::string::npos);
  EXPECT_EQ(FEvents, (std::vector<std::string>{"begin 4", "1/3 Later", "2/3 Close database", "3/3 Later PRJ007", "end"}));
  EXPECT_TRUE(FMethod->CloseMethodAfterExecute());
  ClearStartupMethods();
}

TEST_F(PublicationRunTest, RunWithItsEventsAndTheBuiltInShells) {
  std::vector<std::string> events;
  auto sendData = TG_Varnik::CreateRoot<TGClass_PublicationMethodSendData>();
  bool allow = true;
  // canExecute arrives as true, and the handler can set it to false to prevent the run.
  sendData->OnBeforeExecute = [&](TGClass_PublicationMethod&, bool& canExecute) {
    events.push_back(canExecute ? "before true" : "before false");
    canExecute = allow;
  };
  sendData->OnAfterExecute = [&](TGClass_PublicationMethod&) { events.push_back("after"); };
  // The shell has no run yet: 1094, and no after event.
  EXPECT_EQ(ExpectVarnikError([&] { sendData->Run(); }).ID, kMsgFunctionNotAvailable);
  EXPECT_EQ(events, (std::vector<std::string>{"before true"}));
  allow = false;
  // A refusal is not an error: Run returns quietly, although this same method raised a moment ago,
  // and the after event is not sent.
  sendData->Run();
  EXPECT_EQ(events, (std::vector<std::string>{"before true", "before true"}));

  FMethod->OnBeforeExecute = [&](TGClass_PublicationMethod&, bool&) { events.push_back("user before"); };
  FMethod->OnAfterExecute = [&](TGClass_PublicationMethod&) { events.push_back("user after"); };
  AddElement("one");
  FMethod->Run();
  EXPECT_EQ(events.back(), "user after");
  EXPECT_EQ(FLog, (std::vector<std::string>{"one"}));
}

TEST_F(PublicationRunTest, ChecksAndUserInterfaceHooksAskActiveElementsInOrder) {
  AddElement("one");
  AddElement("off", false);
  AddElement("invalid");
  AddElement("four");
  // The user interface hook goes through all active elements, even the one whose check will fail.
  // The validity check below ends at "invalid", so "four" is not asked. "off" is skipped by both.
  FMethod->BeforeCreateUserUI();
  EXPECT_EQ(FLog, (std::vector<std::string>{"ui one", "ui invalid", "ui four"}));
  FLog.clear();
  TTG_ValidInfo validInfo;
  EXPECT_FALSE(FMethod->ClassIsValid(FMethod, validInfo));
  EXPECT_EQ(validInfo.ErrorMessage, "invalid");
  EXPECT_EQ(FLog, (std::vector<std::string>{"check one", "check invalid"}));
  // Without parameters of its own nothing repeats in the publication.
  EXPECT_TRUE(FMethod->PublicationConfig()->ClassIsValid(nullptr, validInfo));
}

TEST_F(PublicationRunTest, AutomationParamsComeFromTheEnclosingMethods) {
  EXPECT_FALSE(FMethod->InAutomationMode());
  // The parameters are set on the collection and read through the method inside it. A method
  // created on its own, as in the last line, has no such source and is not in automation mode.
  FMethods->FAutomationParams = "FileName=/tmp/out.shp";
  EXPECT_TRUE(FMethod->InAutomationMode());
  EXPECT_EQ(FMethod->GetAutomationParams(), "FileName=/tmp/out.shp");
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_PublicationMethodExportAGS>()->InAutomationMode());
}

// The lists are gone through in order, and the search ends with the first list that has a repeat.
// Within that list the last repeat wins: A, A, B, B gives "%B", and the repeated "%C" of the next
// list is not reported. The spelling returned is that of the later occurrence, so "%A" followed by
// "%a" gives "%a". Without a repeat the result is empty.
TEST(PublicationParameterNames, RepeatedNameIgnoresCaseAndEndsAtItsDefinition) {
  using TLists = std::vector<std::vector<std::string>>;
  const struct {
    TLists Lists;
    const char* Expected;
  } cases[] = {
      {{{"%STRINGPARAM1", "%NUMERICPARAM1"}, {"%DATEPARAM1"}}, ""},
      {{{"%STRINGPARAM1"}, {"%stringparam1"}}, "%stringparam1"},
      {{{"%A", "%A", "%B", "%B"}, {"%C", "%C"}}, "%B"},
      {{{"%A"}, {"%B"}, {"%B", "%a"}}, "%a"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RepeatedParameterName(c.Lists), c.Expected);
}

}  // namespace
}  // namespace varnik
