// The documents' folder tree: storing without auto-link folders, the legacy form, the default
// tree, paths, look-ups and the reconciliation with the items.
#include "model/documents/DocumentStructure.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "model/documents/DocumentItem.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Builds a folder tree beside a list of document items and checks how the two are kept in step.
// Tree() and Root() reach through the one Owner, so what a test adds to the tree or to the items
// is seen by the next call on either. A document node holds just an item's ID, so AddDocument and
// AddItem are independent, and tests leave a node without its item or an item without its node on
// purpose. CheckDocumentStructure is the step that reconciles both, and it can also build folders
// from a list of default lines. The tests on several owners make their own roots and use the
// fixture for its registration alone.
class DocumentStructureTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so no tree or item passes from one to the next. The
  // class registration comes before CreateRoot, which makes the first object.
  DocumentStructureTest() {
    RegisterCoreClassesOnce(&ProvideDocumentStructureClasses);
    LoadDataFileMessagesOnce(gstr_english);
    Owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  }
  TGClass_DocumentStructure& Tree() { return *Owner->DocumentStructure(); }
  TGClass_DocumentStructureNode& Root() { return *Tree().RootNode(); }
  // The type is the text after the last dot, so "Report.pdf" gives "pdf". Without a dot rfind
  // answers npos, npos + 1 wraps to 0 and the whole name becomes the type. An empty file stands
  // for a document that links no file.
  TGClass_DocumentItem* AddItem(std::int32_t id, std::string_view name, std::string_view file = {}) {
    TGClass_DocumentItem* item = Owner->DocumentItems()->AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME(name);
    item->SetADC_TYPE(name.substr(name.rfind('.') + 1));
    item->SetADC_FILE(file);
    return item;
  }
  static TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
  }
  // CreateFolderList fills two parallel lists, so entry i of the names belongs to folders[i]. The
  // result is one text of path, colon and NodeSourceType, each entry followed by a blank; these
  // paths start with one backslash, unlike those of GetFullFolderName.
  std::string Folders() {
    TStringList list;
    std::vector<TGClass_DocumentStructureNode*> folders;
    Tree().CreateFolderList(&Root(), list, folders);
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i)
      text += list[static_cast<int>(i)] + ":" + std::to_string(folders[i]->NodeSourceType) + " ";
    return text;
  }

  // Set in the constructor's body, after the registration; a member initializer would run before
  // it.
  std::unique_ptr<TGClass_DocumentsOfObject> Owner;
};

TEST_F(DocumentStructureTest, RootIsTheDocumentsFolder) {
  EXPECT_EQ(Root().NodeName(), "Documents");
  // A full folder name starts with two backslashes and ends with one, and the root's own name is
  // part of it.
  EXPECT_EQ(Tree().GetFullFolderName(&Root()), "\\\\Documents\\");
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  EXPECT_EQ(Tree().GetFullFolderName(reports), "\\\\Documents\\Reports\\");
  EXPECT_EQ(Tree().GetADCFinderID(Tree().AddDocument(reports, 7)), "@doc7");
}

TEST_F(DocumentStructureTest, DefaultTreeMakesUserAndAutoLinkFolders) {
  const TStringList tree = Lines({"1=0=Documents", "2=1=Reports", "3=2=Scans=D:\\Scans"});
  Owner->CheckDocumentStructure(nullptr, &tree);
  // In a tree that was empty, Reports becomes type 2, a user folder with an auto link, and Scans
  // below it type 1.
  EXPECT_EQ(Folders(), "\\Documents:0 \\Documents\\Reports:2 \\Documents\\Reports\\Scans:1 ");
  EXPECT_EQ(Tree().FindFolder("scans")->PhysicalFolder, "D:\\Scans");
  // The line of Reports names no physical folder, yet the folder carries the one given for Scans.
  EXPECT_EQ(Tree().FindFolder("Reports")->PhysicalFolder, "D:\\Scans");

  // The first tree is filled by now, so this half needs another owner. Its tree holds a folder
  // before the check, and then Reports comes out as a plain auto-link folder instead of type 2.
  auto again = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  again->DocumentStructure()->AddFolder(again->DocumentStructure()->RootNode(), "Old");
  again->CheckDocumentStructure(nullptr, &tree);
  EXPECT_EQ(again->DocumentStructure()->FindFolder("Reports")->NodeSourceType, AdcNode_AutoLink);
}

TEST_F(DocumentStructureTest, CyclicDefaultTreeEnds) {
  const TStringList tree = Lines({"1=0=Documents", "2=3=A", "3=2=B", "4=9=C", "5=5=D"});
  Owner->CheckDocumentStructure(nullptr, &tree);
  // Each walk stops at the line it passed already or the number beyond the list.
  EXPECT_NE(Tree().FindFolder("C"), nullptr);
  EXPECT_NE(Tree().FindFolder("D"), nullptr);
}

TEST_F(DocumentStructureTest, StoredTreeHoldsNoAutoLinkFolders) {
  const TStringList tree = Lines({"1=0=Documents", "2=1=Reports", "3=2=Scans=D:\\Scans"});
  // No node is made for item 5 here; the check adds it, and the loaded tree is later searched for
  // it.
  AddItem(5, "Report.pdf");
  Owner->CheckDocumentStructure(nullptr, &tree);
  TVarnikStream stream;
  Tree().SaveVarnikClassToStream(stream);
  // The tree in memory is whole again after storing.
  EXPECT_NE(Tree().FindFolder("Scans"), nullptr);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DocumentStructure>();
  // Storing leaves the position behind the last byte, so loading must start again from 0.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  // The loaded tree has no owner and no default lines, so it shows exactly what was stored: Scans
  // is gone, while document 5 is found by the ID in its node without any item.
  EXPECT_EQ(loaded->FindFolder("Scans"), nullptr);
  EXPECT_NE(loaded->FindFolder("Reports"), nullptr);  // user folder with auto link survives
  EXPECT_NE(loaded->FindDocument(5), nullptr);
  EXPECT_EQ(loaded->RootNode()->NodeName(), "Documents");
}

TEST_F(DocumentStructureTest, VersionOneTreeFailsInTheLegacyChain) {
  TVarnikStream stream;
  TSWriter writer(stream);
  // The header is written by hand, with 1 as the first byte after the identifier, and nothing
  // follows the last word. Comparing the error's number keeps a failure of another kind, such as
  // reading past the end, from passing as the expected one.
  writer.WriteInt16(2094);
  writer.WriteSTM_ID("Varnik-ADCSTRUC");
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteWord16(2094);
  stream.SetPosition(0);
  const TRaisedVarnikError error = ExpectVarnikError([&] { Tree().LoadVarnikClassFromStream(stream); });
  EXPECT_EQ(error.ID, 3208);
}

TEST_F(DocumentStructureTest, FindAnswersTheLastMatchOutsideMatchingFolders) {
  auto* a = Tree().AddFolder(&Root(), "A");
  auto* inner = Tree().AddFolder(a, "a");
  Tree().AddFolder(inner, "x");
  auto* b = Tree().AddFolder(&Root(), "B");
  auto* lastA = Tree().AddFolder(b, "A");
  // Three folders match when case is ignored: A, the a inside it and the A below B. The last one
  // in tree order is answered, so with duplicate names a caller does not get the first.
  EXPECT_EQ(Tree().FindFolder("a"), lastA);
  Tree().AddDocument(a, 3);
  auto* lastDoc = Tree().AddDocument(b, 3);
  // The same ID may stand in several folders; here too the later node wins, and an unknown ID
  // gives null.
  EXPECT_EQ(Tree().FindDocument(3), lastDoc);
  EXPECT_EQ(Tree().FindDocument(4), nullptr);
}

TEST_F(DocumentStructureTest, AddPathWithAliasesAndDollars) {
  TADCAliasNames aliases;
  auto alias = std::make_unique<TADCAliasName>();
  alias->Alias = "$Archive$";
  alias->Param = "D:\\Archive";
  alias->RemoveFolders = "0";
  // release() empties the unique_ptr, so the alias must be filled in before this line.
  aliases.Add(alias.release());
  // The alias drops out of the folder path but is replaced by its Param in the physical one:
  // "$Archive$\2024\Jan" makes the folders 2024 and Jan, while PhysicalFolder becomes
  // "D:\Archive\2024\Jan".
  auto* folder = Tree().AddPath("$Archive$\\2024\\Jan", AdcTet_Location, &aliases, AdcNode_AutoLink, {});
  EXPECT_EQ(Tree().GetFullFolderName(folder), "\\\\Documents\\2024\\Jan\\");
  EXPECT_EQ(folder->PhysicalFolder, "D:\\Archive\\2024\\Jan");
  // With no alias list the dollars are just stripped, and "$Reports$" becomes an ordinary folder
  // Reports.
  folder = Tree().AddPath("$Reports$\\2024", AdcTet_Location, nullptr, AdcNode_User, {});
  EXPECT_EQ(Tree().GetFullFolderName(folder), "\\\\Documents\\Reports\\2024\\");
  // Blanks and separators alone name no folder, so the result is null and callers have to test for
  // it.
  EXPECT_EQ(Tree().AddPath(" \\ ", AdcTet_Location, nullptr, AdcNode_User, {}), nullptr);
}

TEST_F(DocumentStructureTest, ReconcileAndAddressDocuments) {
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  Tree().AddDocument(reports, 1);
  Tree().AddDocument(reports, 99);  // its item was deleted
  AddItem(1, "Report.pdf");
  AddItem(2, "Plan.pdf");
  AddItem(3, "Scan.jpg", "Reports\\Scan.jpg");
  // Four states meet here: item 1 has its node, node 99 has no item, item 2 has neither node nor
  // file, and item 3 has no node but a file below Reports. The check drops 99, puts 2 in the root
  // and takes the folder of 3 from its file path.
  Owner->CheckDocumentStructure(nullptr, nullptr);
  EXPECT_EQ(Tree().FindDocument(99), nullptr);
  EXPECT_EQ(Owner->GetFullDocumentPath(3), "\\\\Documents\\Reports\\");
  EXPECT_EQ(Owner->GetFullDocumentPath(2), "\\\\Documents\\");
  // Folder before the document of the same name.
  Owner->DocumentItems()->Item(1)->SetADC_NAME("Reports");
  // Item(1) counts from 0 and is the item with ID 2. Its node lies in the root beside the folder
  // Reports and now has the same name, so only the tie rule decides the order.
  Tree().SortStructure();
  EXPECT_TRUE(Root().Child(0)->IsFolder());

  struct TCase {
    const char* Path;
    bool Wildcards;
    bool Result;
    std::int32_t Copied;
  };
  // Reports holds documents 1 and 3 by now, so the folder path copies two items and "*.pdf" one.
  // The result does not tell whether something was copied: a path to a single document copies it
  // and answers false, and a folder that does not exist answers true with nothing copied.
  const std::vector<TCase> cases = {
      {"\\\\Documents\\Reports\\", false, true, 2},
      {"\\\\Documents\\Reports\\*.pdf", true, true, 1},
      {"\\\\documents\\reports\\report.PDF", false, false, 1},
      {"\\Documents\\x", false, false, 0},
      {"\\\\Documents\\Nowhere\\", false, true, 0},
  };
  for (const TCase& c : cases) {
    // A new list for each case, so that Count() shows what this call alone copied.
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    EXPECT_EQ(Tree().GetFolderDocuments(c.Path, items.get(), c.Wildcards), c.Result) << c.Path;
    EXPECT_EQ(items->Count(), c.Copied) << c.Path;
  }
  // The path may leave out the root folder. Plan.pdf fails below since its node is in the root,
  // and its item was renamed above.
  EXPECT_TRUE(Owner->HasDocumentFullPath("Reports\\Report.pdf"));
  EXPECT_FALSE(Owner->HasDocumentFullPath("Reports\\Plan.pdf"));
  EXPECT_EQ(Owner->FindFirstDokumentByName("Report.pdf | 3"), Owner->DocumentItems()->Item(0));
}

TEST_F(DocumentStructureTest, HasDocumentMatchesNameTypeAndFolder) {
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  // Dates are day numbers with the time as fraction, so 45000.5 is noon and one second is 1/86400.
  AddItem(1, "Report.pdf")->SetADC_DATETIME(45000.5);
  AddItem(2, "Plan.pdf")->SetADC_DATETIME(45000.5);
  Tree().AddDocument(reports, 1);
  Tree().AddDocument(&Root(), 2);

  struct TCase {
    const char* Name;
    const char* Type;
    double Date;
    const char* Path;
    bool AddRootPath;
    bool Found;
    std::int32_t DestinationID;
    bool Updated;
  };
  // With AddRootPath the root is put before the path: "Reports\" is searched as
  // "\\Documents\Reports\", and an empty path means the root itself, where Plan.pdf lies. Name,
  // type and folder are compared ignoring case, and all three must match. Updated is set only if
  // the source's date is later than the found item's; an equal date is not enough.
  const std::vector<TCase> cases = {
      {"Report.pdf", "pdf", 45001.0, "Reports\\", true, true, 1, true},
      {"Report.pdf", "pdf", 45000.5, "Reports\\", true, true, 1, false},  // same date: not newer
      {"Report.pdf", "pdf", 45000.0, "Reports\\", true, true, 1, false},
      {"Report.pdf", "pdf", 45000.5 + 1.0 / 86400, "Reports\\", true, true, 1, true},  // one second later
      {"REPORT.PDF", "PDF", 45001.0, "\\reports\\", true, true, 1, true},
      {"Report.pdf", "doc", 45001.0, "Reports\\", true, false, 0, false},
      {"Report.pdf", "pdf", 45001.0, "Other\\", true, false, 0, false},
      {"Report.pdf", "pdf", 45001.0, "\\\\documents\\REPORTS\\", false, true, 1, true},
      {"Report.pdf", "pdf", 45001.0, "Reports\\", false, false, 0, false},  // the path is taken as given
      {"Plan.pdf", "pdf", 45001.0, "", true, true, 2, true},
      {"Plan.pdf", "pdf", 45001.0, "Reports\\", true, false, 0, false},
  };
  for (const TCase& c : cases) {
    auto source = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    source->SetADC_NAME(c.Name);
    source->SetADC_TYPE(c.Type);
    source->SetADC_DATETIME(c.Date);
    // Reset for each case, so an ID left by the case before cannot pass for a result.
    std::int32_t destinationID = 0;
    bool updated = false;
    EXPECT_EQ(Owner->HasDocument(c.Path, *source, destinationID, updated, c.AddRootPath), c.Found)
        << c.Name << " " << c.Path;
    // The outputs count only after a match; the 0 and false in the rows that find nothing are not
    // compared.
    if (!c.Found) continue;
    EXPECT_EQ(destinationID, c.DestinationID) << c.Name << " " << c.Path;
    EXPECT_EQ(updated, c.Updated) << c.Name << " " << c.Path << " " << c.Date;
  }
}

TEST_F(DocumentStructureTest, RemoveExistingFileLinksLooksAtDirectChildrenOnly) {
  auto* scans = Tree().AddFolder(&Root(), "Scans");
  auto* older = Tree().AddFolder(scans, "Older");
  AddItem(3, "a.jpg", "D:\\Scans\\A.JPG");
  AddItem(4, "Ärger.jpg", "D:\\Scans\\Ärger.jpg");
  AddItem(5, "c.jpg", "D:\\Scans\\Older\\c.jpg");  // below a sub-folder: not a direct child
  AddItem(6, "d.pdf");                               // kept in the database: links no file
  Tree().AddDocument(scans, 3);
  Tree().AddDocument(scans, 4);
  Tree().AddDocument(scans, 6);
  Tree().AddDocument(scans, 99);  // its item is gone
  Tree().AddDocument(older, 5);

  // Files are matched by name alone, ignoring folder, slash style and case, umlauts included. So
  // a.jpg meets node 3 and ärger.JPG node 4, while b.jpg has no node, c.jpg belongs to the
  // sub-folder, d.pdf's item links no file and "99" is merely the ID of a node without item.
  TStringList files = Lines({"/data/in/a.jpg", "/data/in/b.jpg", "/data/in/c.jpg", "E:\\x\\ärger.JPG",
                             "/data/in/d.pdf", "/data/in/99"});
  std::string removed = "stale";
  // The list is changed in place, and the old text in removed is replaced, not appended to.
  EXPECT_TRUE(scans->RemoveExistingFileLinks(files, removed));
  EXPECT_EQ(files.Text(), "/data/in/b.jpg\r\n/data/in/c.jpg\r\n/data/in/d.pdf\r\n/data/in/99\r\n");
  // Names without folder, in list order, each followed by a line break.
  EXPECT_EQ(removed, "a.jpg\r\närger.JPG\r\n");

  // Nothing left to remove: false, an empty text and the list unchanged.
  removed = "stale";
  EXPECT_FALSE(scans->RemoveExistingFileLinks(files, removed));
  EXPECT_EQ(removed, "");
  EXPECT_EQ(files.Count(), 4);
  // The same list against the sub-folder: c.jpg, which its parent left alone, is a direct child
  // here.
  EXPECT_TRUE(older->RemoveExistingFileLinks(files, removed));
  EXPECT_EQ(removed, "c.jpg\r\n");
}

TEST_F(DocumentStructureTest, ChangeInternalDocumentLinksMapsEveryDocumentNodeOnce) {
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  // The inner call makes 2024 and the outer one a folder "1" in it. A document node's name is its
  // ID as text, so the name alone cannot tell this folder from document 1.
  auto* deep = Tree().AddFolder(Tree().AddFolder(reports, "2024"), "1");  // a folder named like an ID
  Tree().AddDocument(&Root(), 1);
  Tree().AddDocument(reports, 2);
  Tree().AddDocument(deep, 10);
  Tree().AddDocument(deep, 20);
  Tree().AddDocument(reports, 1);

  auto info = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  // 2 maps to 102 and 102 on to 202: a node is renamed once, never along a chain.
  for (const char* line : {"1=101", "2=102", "10=110", "102=202"}) info->ADCIDMap()->AddString(line);
  Tree().ChangeInternalDocumentLinks(*info);

  std::string names;
  // A std::function, since the lambda calls itself by name; it lists a node before its children.
  std::function<void(const TGClass_DocumentStructureNode&)> collect = [&](const TGClass_DocumentStructureNode& node) {
    names += (node.IsFolder() ? "f:" : "d:") + node.NodeName() + " ";
    for (std::int32_t i = 0; i < node.ChildCount(); ++i) collect(*node.Child(i));
  };
  collect(Root());
  // Both nodes of document 1 become 101, 2 stops at 102, 20 has no entry and stays, and the folder
  // "1" keeps its name.
  EXPECT_EQ(names, "f:Documents f:Reports f:2024 f:1 d:110 d:20 d:102 d:101 d:101 ");
}

TEST_F(DocumentStructureTest, OwnersCacheSharesTheLoadedBytes) {
  enum TWho { Nobody, Source, Cached };
  struct TCase {
    const char* What;
    bool Cache;  // CacheADCData, else FindCachedADCDATA
    bool ObjectLoaded;
    bool CachedLoaded;
    std::int32_t ObjectID;
    TWho ObjectEnds;
    TWho CachedEnds;
  };
  // Caching hands the object's bytes to the cached item, finding hands the cached bytes to the
  // object. Either way the IDs must agree and the receiver must be empty: content that is already
  // there is never replaced.
  const std::vector<TCase> cases = {
      {"cache into an empty item", true, true, false, 7, Source, Source},
      {"cache keeps loaded content", true, true, true, 7, Source, Cached},
      {"cache without content", true, false, false, 7, Nobody, Nobody},
      {"cache of another ID", true, true, false, 8, Source, Nobody},
      {"find from the cache", false, false, true, 7, Cached, Cached},
      {"find keeps own content", false, true, true, 7, Source, Cached},
      {"find in an empty cache", false, false, false, 7, Nobody, Nobody},
      {"find of another ID", false, false, true, 8, Nobody, Cached},
  };
  for (const TCase& c : cases) {
    auto owners = TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
    // This owner has no items, so the look-up must get past it to the one that holds the cached
    // item.
    owners->AddDocumentsOfObject("ABC123", "PROJECT");
    TGClass_DocumentItem* cached = owners->AddDocumentsOfObject("ABC123", "ABC1230007BOH001")->DocumentItems()->AddItem();
    cached->SetADC_ID(7);
    auto object = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    object->SetADC_ID(c.ObjectID);
    if (c.ObjectLoaded) object->SetADC_DATABytes({'s', 'o', 'u', 'r', 'c', 'e'});
    if (c.CachedLoaded) cached->SetADC_DATABytes({'c', 'a', 'c', 'h', 'e'});
    // Taken before the call, these pointers tell afterwards whose buffer an item holds. An item
    // without content answers null, which is what Nobody stands for.
    const TVarnikStream* sourceBytes = object->ADC_DATA();
    const TVarnikStream* cachedBytes = cached->ADC_DATA();
    auto bytesOf = [&](TWho who) {
      return who == Source ? sourceBytes : who == Cached ? cachedBytes : nullptr;
    };

    if (c.Cache)
      owners->CacheADCData(*object);
    else
      owners->FindCachedADCDATA(*object);
    EXPECT_EQ(object->ADC_DATA(), bytesOf(c.ObjectEnds)) << c.What;
    EXPECT_EQ(cached->ADC_DATA(), bytesOf(c.CachedEnds)) << c.What;
    // Shared, not copied: both items hold the one buffer.
    if (c.ObjectEnds != Nobody && c.ObjectEnds == c.CachedEnds) {
      // Two counts the object and the cached item; the raw pointers taken above add nothing.
      EXPECT_EQ(object->SharedADC_DATA().use_count(), 2) << c.What;
    }
  }
}

TEST_F(DocumentStructureTest, OwnerChangeADCLinkCountsCharacters) {
  struct TCase {
    const char* PRJID;
    const char* INVID;
    const char* NewPrjID;
    std::int32_t NewLocID;
    const char* ChangedINVID;
    std::int32_t OldLOCID;
  };
  // An INVID is read by position: six characters of project, four digits, then the rest.
  // "XYZ7890042BOH001" with ABC123 and 7 becomes "ABC123" + "0007" + "BOH001", while -1 keeps the
  // old 0042. Ä takes two bytes in UTF-8, so counting bytes would cut in the wrong place. PROJECT
  // and DATABASE stay as they are, and digits that form no number give a LOCID of -1.
  const std::vector<TCase> cases = {
      {"XYZ789", "XYZ7890042BOH001", "ABC123", 7, "ABC1230007BOH001", 42},
      {"XYZ789", "XYZ7890042BOH001", "ABC123", -1, "ABC1230042BOH001", 42},
      {"XYZ789", "XYZ7890042BOH001", "ABC123", 1234, "ABC1231234BOH001", 42},
      {"XYZ78Ä", "XYZ78Ä0042BÖH001", "ÄBC123", 7, "ÄBC1230007BÖH001", 42},
      {"XYZ78Ä", "XYZ78Ä0042BÖH001", "ABC123", -1, "ABC1230042BÖH001", 42},
      {"XYZ789", "PROJECT", "ABC123", 7, "PROJECT", -1},
      {"DBDEF", "DATABASE", "ABC123", 7, "DATABASE", -1},
      {"XYZ789", "project", "ABC123", -1, "ABC123t", -1},  // the markers are compared exactly
      {"XYZ789", "XYZ789ab42BOH001", "ABC123", -1, "ABC123ab42BOH001", -1},
  };
  for (const TCase& c : cases) {
    auto owners = TG_Varnik::CreateRoot<TGClass_DocumentsOfObjects>();
    TGClass_DocumentsOfObject* owner = owners->AddDocumentsOfObject(c.PRJID, c.INVID);
    EXPECT_EQ(owner->GetLOCID(), c.OldLOCID) << c.INVID;
    auto* destination = owners->AddDocumentsOfObject(c.NewPrjID, c.ChangedINVID);
    // Asked before the owner is changed: afterwards both owners would have the same PRJID and
    // INVID, and the search could not tell them apart.
    EXPECT_EQ(owners->FindDestinationADCObjects(c.PRJID, c.INVID, c.NewPrjID, c.NewLocID), destination) << c.INVID;

    owner->ChangeADCLink(c.NewPrjID, c.NewLocID);
    EXPECT_EQ(owner->PRJID, c.NewPrjID) << c.INVID;
    EXPECT_EQ(owner->INVID, c.ChangedINVID) << c.INVID;
  }
}

TEST_F(DocumentStructureTest, DocumentLinkReadsTheObjectPartByCharacters) {
  struct TCase {
    const char* INVID;
    std::int32_t ObjectID;
    const char* INVType;
  };
  // Characters 7 to 10 give the object's number and 11 to 13 its type. A part that is no number
  // gives 0 here, where GetLOCID gives -1, and the type is still read.
  const std::vector<TCase> cases = {
      {"XYZ7890042BOH001", 42, "BOH"},
      {"XYZ78Ä0042BÖH001", 42, "BÖH"},
      {"PROJECT", 0, ""},
      {"XYZ789ab42BOH001", 0, "BOH"},
  };
  for (const TCase& c : cases) {
    auto link = TG_Varnik::CreateRoot<TGClass_DocumentLink>();
    link->SetADC_INVID(c.INVID);
    EXPECT_EQ(link->ObjectID(), c.ObjectID) << c.INVID;
    EXPECT_EQ(link->INVType(), c.INVType) << c.INVID;
  }
}

// ---- The tree view ----

// Indented captions with their images, parents before children.
void DumpTree(const THeadlessTreeNode& node, int depth, std::vector<std::string>& lines) {
  // Two blanks for each level, and the image number after the caption; a node with no image set
  // shows -1.
  lines.push_back(std::string(2 * depth, ' ') + node.Caption + " #" + std::to_string(node.ImageIndex));
  for (std::int32_t i = 0; i < node.Count(); ++i) DumpTree(*node.Child(i), depth + 1, lines);
}

TEST_F(DocumentStructureTest, TheTreeViewShowsFoldersAndDocumentsWithAnItem) {
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  TGClass_DocumentItem* item = AddItem(7, "Report.pdf");
  auto* document = Tree().AddDocument(reports, 7);
  Tree().AddDocument(reports, 8);  // no item: left out
  Tree().AddFolder(&Root(), "Photos");

  THeadlessTreeView view;
  THeadlessTreeNode* parent = view.AddNode(nullptr, nullptr);
  parent->Caption = "Object";
  Owner->GenTree(view, parent);
  // Zero means that each update GenTree began on the view was also ended.
  EXPECT_EQ(view.UpdateCount(), 0);
  std::vector<std::string> lines;
  DumpTree(*parent, 0, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Object #-1", "  " + Root().NodeName() + " #157", "    Reports #129",
                                             "      Report.pdf #" + std::to_string(item->GetTreeViewImageIndex()),
                                             "    Photos #129"}));
  // An ASSERT, since the lines below go through Child(0).
  ASSERT_EQ(Owner->TreeNode, parent->Child(0));
  // The view's node refers to the structure's node, not to the document item.
  EXPECT_EQ(parent->Child(0)->Child(0)->Child(0)->Data.Varnik(), document);

  const struct {
    TADC_TreeEntryType LinkType;
    bool WithDocuments;
    std::int32_t Image;
  } cases[] = {{AdcTet_Database, true, 25},  {AdcTet_Project, false, 99}, {AdcTet_Location, false, 232},
               {AdcTet_Location, true, 231}, {AdcTet_InvId, false, 245},  {AdcTet_InvId, true, 244},
               {AdcTet_Folder, true, 0}};
  // The item list carries over from case to case, so it is emptied or refilled to suit each row.
  // After the first FreeAll the item pointer from above must not be used again.
  for (const auto& c : cases) {
    Owner->LinkType = c.LinkType;
    if (!c.WithDocuments) Owner->DocumentItems()->FreeAll();
    if (c.WithDocuments && Owner->DocumentItems()->Count() == 0) AddItem(9, "Other.txt");
    // Changes just the image of the node that GenTree left in TreeNode; the tree is not built
    // anew.
    Owner->SetRootImageIndex();
    EXPECT_EQ(parent->Child(0)->ImageIndex, c.Image) << c.LinkType << "/" << c.WithDocuments;
  }
}

}  // namespace
}  // namespace varnik
