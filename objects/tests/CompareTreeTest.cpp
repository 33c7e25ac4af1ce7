// The comparison tree: states, the walks that collect and remove elements, the filtered child
// view, tree images and the stream form.
#include "objects/compare/CompareTree.h"

#include "objects/compare/CompareProcessing.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/ClassStream.h"

namespace varnik {
namespace {

// Fixture for the tests below. It holds one empty compare object per test, the helpers that fill
// it with elements in one call each, and helpers that flatten lists or the whole tree into names,
// so that an expected tree can be written as a list of strings.
class CompareTreeTest : public ::testing::Test {
 protected:
  CompareTreeTest() {
    // Class registration comes before the first CreateRoot. GoogleTest builds a new fixture for
    // each test, so this call is repeated for every test in the class.
    RegisterCoreClassesOnce(&ProvideCompareTreeClasses);
    Object = TG_Varnik::CreateRoot<TGClass_VarnikCompareObject>();
  }

  // Appends a child to any element, whether or not it sits below Object, so the stream test can
  // use it on its own list. The result is a plain pointer that the tests never delete.
  template <class C = TGClass_VarnikCompareElement>
  static C* Add(TGClass_VarnikCompareElement& AParent, TCompareElementType AType, TClassCompareState ADestination,
                TClassCompareState ASource, std::string_view AName = {}) {
    C* element = AParent.AddChildElement<C>();
    Set(*element, AType, ADestination, ASource, AName);
    return element;
  }
  // Adds directly below Object and leaves both states Unknown. Unknown on both sides does not
  // count as the same, so a test that needs another state sets it afterwards.
  template <class C = TGClass_VarnikCompareElement>
  C* AddTop(TCompareElementType AType, std::string_view AName = {}) {
    C* element = Object->AddElement<C>();
    Set(*element, AType, ccmpst_Unknown, ccmpst_Unknown, AName);
    return element;
  }
  // The destination state comes before the source state, as in SetCompareStates. Both have the
  // same type, so the compiler does not notice swapped arguments.
  static void Set(TGClass_VarnikCompareElement& AElement, TCompareElementType AType, TClassCompareState ADestination,
                  TClassCompareState ASource, std::string_view AName) {
    AElement.SetElementType(AType);
    AElement.SetCompareStates(ADestination, ASource);
    AElement.SetElementName(AName);
  }
  // Keeps the order of the list, so comparing the result also checks the order in which elements
  // were collected.
  static std::vector<std::string> Names(const TCompareElementList& AElements) {
    std::vector<std::string> names;
    for (const TGClass_VarnikCompareElement* element : AElements) names.push_back(element->ElementName());
    return names;
  }
  // Names of the whole tree, depth first.
  std::vector<std::string> TreeNames() const {
    std::vector<std::string> names;
    // The lambda takes itself as its first argument because it cannot use its own name inside its
    // initializer. The explicit void return type is needed too: the recursive call would otherwise
    // use a return type that is not deduced yet.
    const auto walk = [&](const auto& self, const TCompareElementList& elements) -> void {
      for (const TGClass_VarnikCompareElement* element : elements) {
        // The name is stored before the descent, so a parent precedes its children: group >
        // version > copied gives "group", "version", "copied".
        names.push_back(element->ElementName());
        self(self, element->ChildElements());
      }
    };
    walk(walk, Object->Elements());
    return names;
  }

  // Owns the tree that AddTop fills and TreeNames reads.
  std::unique_ptr<TGClass_VarnikCompareObject> Object;
};

// Equal states on both sides are not enough to count as the same. Two SameClass or two
// MissingClass do, while two SameClassPropsDifferent or two Unknown do not, and neither do the
// mixed pairs listed here.
TEST_F(CompareTreeTest, SameStateCountsNothingOnEitherSideAsSame) {
  struct TCase {
    TClassCompareState Destination;
    TClassCompareState Source;
    bool Same;
  };
  const TCase cases[] = {
      {ccmpst_SameClass, ccmpst_SameClass, true},
      {ccmpst_MissingClass, ccmpst_MissingClass, true},
      {ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent, false},
      {ccmpst_NewClass, ccmpst_MissingClass, false},
      {ccmpst_MissingClass, ccmpst_NewClass, false},
      {ccmpst_SameClass, ccmpst_MissingClass, false},
      {ccmpst_Unknown, ccmpst_Unknown, false},
  };
  for (const TCase& c : cases) {
    // Adds the two state numbers to a failure message, since all cases share one expectation.
    SCOPED_TRACE(testing::Message() << int(c.Destination) << "/" << int(c.Source));
    auto element = TG_Varnik::CreateRoot<TGClass_VarnikCompareElement>();
    element->SetCompareStates(c.Destination, c.Source);
    EXPECT_EQ(element->SameClassState(), c.Same);
  }
}

TEST_F(CompareTreeTest, DifferingDescendantsDecideTheState) {
  auto* group = AddTop(CmpEl_LayerDataGroup, "group");
  // The group starts as different, so the later change to SameClass must come from
  // CheckCompareState and not from its initial value.
  group->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  auto* table = Add<TGClass_VarnikCompareElementTable>(*group, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass);
  auto* record = Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass);
  // The only difference in this tree is two levels below the table: the value is missing in the
  // destination and new in the source.
  auto* value = Add<TGClass_VarnikCompareElementRecordValue>(*record, CmpEl_Undefined, ccmpst_MissingClass,
                                                             ccmpst_NewClass);
  // A differing grandchild below equal children is found.
  EXPECT_TRUE(group->HasDifferentChildElements());
  // With a differing descendant present, the check leaves the group at SameClassPropsDifferent.
  group->CheckCompareState();
  EXPECT_EQ(group->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // The value differs, but nothing has to be deleted from the destination, because it exists only
  // in the source. Swapping the two states below turns the second answer to true.
  EXPECT_TRUE(record->HasDifferentRecordValues());
  EXPECT_FALSE(record->HasDeleteDestinationRecordValues());
  value->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  EXPECT_TRUE(record->HasDeleteDestinationRecordValues());

  // The given state goes to both sides of the record, while its values become SameClass on both
  // sides. The record ends as MissingClass/MissingClass, which counts as the same, so the group no
  // longer has a differing descendant.
  record->AfterFullUpdateRecord(ccmpst_MissingClass);
  EXPECT_EQ(value->DestinationCompareState(), ccmpst_SameClass);
  EXPECT_EQ(value->SourceCompareState(), ccmpst_SameClass);
  EXPECT_EQ(record->DestinationCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(record->SourceCompareState(), ccmpst_MissingClass);
  EXPECT_FALSE(group->HasDifferentChildElements());
  group->CheckCompareState();
  EXPECT_EQ(group->DestinationCompareState(), ccmpst_SameClass);
  EXPECT_EQ(group->SourceCompareState(), ccmpst_SameClass);

  // The record is marked as different again while its one value is still SameClass on both sides
  // from the update above. The check therefore brings the record back to the same state.
  record->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  record->CheckRecordSameClassState();
  EXPECT_TRUE(record->SameClassState());
}

// Compares two collecting walks on one tree. The walk from the group skips what lies below a
// destination delete, while the walk from the object goes on into it.
TEST_F(CompareTreeTest, ActionElementsStopBelowADestinationDelete) {
  auto* group = AddTop(CmpEl_LayerDataGroup, "group");
  auto* deleted = Add<TGClass_VarnikCompareElementTable>(*group, CmpEl_DataTable, ccmpst_NewClass,
                                                         ccmpst_MissingClass, "deleted");
  // This action ends the descent of GetChildActionElements. The record below has an action of its
  // own and is still left out of that list.
  deleted->SetElementAction(CmpElAction_DeleteDest);
  Add<TGClass_VarnikCompareElementRecord>(*deleted, CmpEl_Record, ccmpst_NewClass, ccmpst_MissingClass, "below")
      ->SetElementAction(CmpElAction_Source2Dest);
  auto* version = Add<TGClass_VarnikCompareElementTable>(*group, CmpEl_LayerVersion, ccmpst_SameClassPropsDifferent,
                                                         ccmpst_SameClassPropsDifferent, "version");
  version->SetElementAction(CmpElAction_Source2Dest);
  Add<TGClass_VarnikCompareElementRecord>(*version, CmpEl_Record, ccmpst_MissingClass, ccmpst_NewClass, "copied")
      ->SetElementAction(CmpElAction_Assign);
  // No action is set here, so this record appears in neither list, yet it stays in the tree until
  // the records are removed.
  Add<TGClass_VarnikCompareElementRecord>(*version, CmpEl_Record, ccmpst_SameClassPropsDifferent,
                                          ccmpst_SameClassPropsDifferent, "untouched");

  TCompareElementList actions;
  // The version is listed and also descended into, so "copied" follows it. "below" is absent
  // because its parent is a destination delete.
  group->GetChildActionElements(actions);
  EXPECT_EQ(Names(actions), (std::vector<std::string>{"deleted", "version", "copied"}));

  // The object's update elements descend everywhere but take no version or group.
  TCompareElementList updates;
  // Here "below" is included, but "version" is not, although it has an action: its element type
  // excludes it.
  Object->GetUpdateElements(updates);
  EXPECT_EQ(Names(updates), (std::vector<std::string>{"deleted", "below", "copied"}));
  EXPECT_TRUE(TGClass_VarnikCompareObject::HasDeleteDestElements(updates));
  // Drops "deleted" and "below". Only "copied" with its Assign action remains, so the list no
  // longer holds a destination delete.
  updates.erase(updates.begin(), updates.begin() + 2);
  EXPECT_FALSE(TGClass_VarnikCompareObject::HasDeleteDestElements(updates));

  // The deleted table takes "below" with it. The lists collected above hold plain pointers, so
  // they are not read again once elements are being removed.
  group->RemoveDeletedDestChilds();
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"group", "version", "copied", "untouched"}));
  // Removes children by class: both records go, while the version itself stays even though it is
  // now empty.
  version->RemoveChildCompareElements(TGClass_VarnikCompareElementRecord::StaticVarnikClass());
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"group", "version"}));
}

// Three groups cover the ways an element can go: emptied by the removal of an equal child, emptied
// through several nested levels, or kept because something below still differs.
TEST_F(CompareTreeTest, RemoveSameElementsRepeatsEachPhaseUntilNothingGoes) {
  // group > equal table: the table goes in phase 1, then the group in phase 2.
  auto* group = AddTop(CmpEl_LayerDataGroup, "equal group");
  Add<TGClass_VarnikCompareElementTable>(*group, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass, "equal");
  // group > version > version > equal record: phase 2 needs two walks.
  auto* nested = AddTop(CmpEl_LayerDataGroup, "nested group");
  // The versions and their group carry Unknown states, which are not the same state. They go
  // because they become empty, not because they compare as equal: first inner, then outer, then
  // the group.
  auto* outer = Add(*nested, CmpEl_LayerVersion, ccmpst_Unknown, ccmpst_Unknown, "outer");
  auto* inner = Add(*outer, CmpEl_LayerVersion, ccmpst_Unknown, ccmpst_Unknown, "inner");
  Add<TGClass_VarnikCompareElementRecord>(*inner, CmpEl_Record, ccmpst_MissingClass, ccmpst_MissingClass, "none");
  // An equal record below a differing table goes with phase 1; the table stays.
  auto* kept = AddTop(CmpEl_LayerDataGroup, "kept group");
  auto* table = Add<TGClass_VarnikCompareElementTable>(*kept, CmpEl_DataTable, ccmpst_SameClassPropsDifferent,
                                                       ccmpst_SameClassPropsDifferent, "differs");
  Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass, "same record");
  Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_MissingClass, ccmpst_NewClass, "new record");

  THeadlessTreeView view;
  Object->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  // Baseline for the node count below. Seven elements go: "equal group", "equal", "nested group",
  // "outer", "inner", "none" and "same record".
  const std::int32_t nodesBefore = view.NodeCount();

  Object->RemoveSameElements();
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"kept group", "differs", "new record"}));
  // Each removed element took its node (with its subtree) along.
  EXPECT_EQ(view.NodeCount(), nodesBefore - 7);
  // The object still holds the kept group, so it does not remove itself.
  EXPECT_FALSE(Object->CheckRemoveMySelf());
}

// An object without elements leaves its list and its tree view, while one that holds an element
// stays.
TEST_F(CompareTreeTest, AnEmptyCompareObjectRemovesItselfFromItsList) {
  auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCompareObjects>();
  TGClass_VarnikCompareObject* empty = objects->AddCompareObject();
  TGClass_VarnikCompareObject* full = objects->AddCompareObject();
  full->AddElement<TGClass_VarnikCompareElementTable>()->SetElementType(CmpEl_DataTable);
  THeadlessTreeView view;
  objects->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  // The four nodes are the list, its two objects and the table in the full one. Removing the empty
  // object leaves three.
  EXPECT_EQ(view.NodeCount(), 4);
  // The empty object takes itself out of the list during this call, so its pointer is not used
  // afterwards.
  EXPECT_TRUE(empty->CheckRemoveMySelf());
  // Stops the test if the count is wrong, because the next line reads index 0.
  ASSERT_EQ(objects->Count(), 1);
  EXPECT_EQ(objects->CompareObject(0), full);
  EXPECT_EQ(view.NodeCount(), 3);
}

TEST_F(CompareTreeTest, FilteredChildViewYieldsOnlyItsClass) {
  auto* table = AddTop<TGClass_VarnikCompareElementTable>(CmpEl_DataTable, "table");
  // Walks the view to its end and returns the names it met. The enumerator starts before the first
  // match, so MoveNext comes before each Current.
  const auto collect = [](TGClass_VarnikCompareElement& element, const TVarnikClass& cls) {
    std::vector<std::string> names;
    TChildClassElementEnumerator enumerator = element.ChildClassElements(cls).GetEnumerator();
    while (enumerator.MoveNext()) names.push_back(enumerator.Current()->ElementName());
    // After the last match Current gives null. This has to be an EXPECT, as the ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_EQ(enumerator.Current(), nullptr);
    return names;
  };
  // An element without children yields an empty view.
  EXPECT_TRUE(collect(*table, TGClass_VarnikCompareElement::StaticVarnikClass()).empty());

  Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass, "r1");
  Add<TGClass_VarnikCompareElementClass>(*table, CmpEl_Class, ccmpst_SameClass, ccmpst_SameClass, "c1");
  Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass, "r2");
  // Not an element at all: skipped by every view.
  table->ChildCompareElements()->AddClassToCollection(TGClass_String::StaticVarnikClass());
  EXPECT_EQ(collect(*table, TGClass_VarnikCompareElementRecord::StaticVarnikClass()),
            (std::vector<std::string>{"r1", "r2"}));
  // The base class matches its derived classes as well, so records and the class element all
  // appear, in child order. The string object is still skipped.
  EXPECT_EQ(collect(*table, TGClass_VarnikCompareElement::StaticVarnikClass()),
            (std::vector<std::string>{"r1", "c1", "r2"}));
  EXPECT_TRUE(collect(*table, TGClass_VarnikCompareElementRecordValue::StaticVarnikClass()).empty());
}

// Pins the image numbers for each type or state, then the lookups that search a version for its
// master record and its layer table.
TEST_F(CompareTreeTest, ImagesAndLookups) {
  auto plainElement = TG_Varnik::CreateRoot<TGClass_VarnikCompareElement>();
  TGClass_VarnikCompareElement& plain = *plainElement;
  // A data table and an undefined type share image 1; a group and a version have images of their
  // own.
  const std::pair<TCompareElementType, std::int32_t> elementImages[] = {
      {CmpEl_LayerDataGroup, 491}, {CmpEl_LayerVersion, 23}, {CmpEl_DataTable, 1}, {CmpEl_Undefined, 1}};
  for (const auto& [type, image] : elementImages) {
    plain.SetElementType(type);
    EXPECT_EQ(plain.GetImageIndex(), image);
  }
  auto valueElement = TG_Varnik::CreateRoot<TGClass_VarnikCompareElementRecordValue>();
  TGClass_VarnikCompareElementRecordValue& value = *valueElement;
  const std::pair<TClassCompareState, std::int32_t> valueImages[] = {{ccmpst_SameClass, 423},
                                                                     {ccmpst_SameClassPropsDifferent, 452},
                                                                     {ccmpst_NewClass, 256},
                                                                     {ccmpst_MissingClass, 453},
                                                                     {ccmpst_Unknown, 265}};
  for (const auto& [state, image] : valueImages) {
    // Only the destination state varies while the source stays SameClass, so the image is seen to
    // follow the destination.
    value.SetCompareStates(state, ccmpst_SameClass);
    EXPECT_EQ(value.GetImageIndex(), image);
  }
  auto recordElement = TG_Varnik::CreateRoot<TGClass_VarnikCompareElementRecord>();
  TGClass_VarnikCompareElementRecord& record = *recordElement;
  // A new record is Simple until its type is set, and the type decides its image.
  EXPECT_EQ(record.RecordType(), CmpRecType_Simple);
  EXPECT_EQ(record.GetImageIndex(), 506);
  record.SetRecordType(CmpRecType_Master);
  EXPECT_EQ(record.GetImageIndex(), 107);
  auto tableElement = TG_Varnik::CreateRoot<TGClass_VarnikCompareElementTable>();
  TGClass_VarnikCompareElementTable& table = *tableElement;
  // Types 2, 18 and 19 share image 28, while type 1 gets 106.
  for (const auto& [type, image] : {std::pair{2, 28}, std::pair{18, 28}, std::pair{19, 28}, std::pair{1, 106}}) {
    table.SetTableType(static_cast<std::int16_t>(type));
    EXPECT_EQ(table.GetImageIndex(), image);
  }
  // A descriptor that starts with "SV_V" maps to "SV_V0001", even when nothing follows the prefix.
  // Others come back unchanged, and the match is case-sensitive: "sv_v0002" stays as it is.
  for (const auto& [descriptor, structure] : {std::pair{"SV_V0007", "SV_V0001"}, std::pair{"SV_V", "SV_V0001"},
                                              std::pair{"SV_X0002", "SV_X0002"}, std::pair{"sv_v0002", "sv_v0002"}}) {
    table.SetDestinationDescriptor(descriptor);
    EXPECT_EQ(table.StructureDescriptor(), structure);
  }

  auto* version = AddTop<TGClass_VarnikCompareElementTable>(CmpEl_LayerVersion, "version");
  // Both lookups return null when the version has no children.
  EXPECT_EQ(version->GetLayerVersionMasterRecord(), nullptr);
  EXPECT_EQ(version->GetLayerVersionTable(), nullptr);
  // A simple record stands before the master, so the lookup has to test the record type and cannot
  // just take the first record.
  Add<TGClass_VarnikCompareElementRecord>(*version, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass, "simple");
  auto* master = Add<TGClass_VarnikCompareElementRecord>(*version, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass);
  master->SetRecordType(CmpRecType_Master);
  // The type 2 table comes first and has the same image as type 19, but the layer lookup passes
  // over it and returns the type 19 table.
  Add<TGClass_VarnikCompareElementTable>(*version, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass)
      ->SetTableType(2);
  auto* layers = Add<TGClass_VarnikCompareElementTable>(*version, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass);
  layers->SetTableType(19);
  EXPECT_EQ(version->GetLayerVersionMasterRecord(), master);
  EXPECT_EQ(version->GetLayerVersionTable(), layers);
  EXPECT_EQ(master->ParentElement(), version);
  // A top element has no parent element, although the compare object contains it.
  // EnclosingCompareObject still reaches that object from the nested record.
  EXPECT_EQ(version->ParentElement(), nullptr);
  EXPECT_EQ(EnclosingCompareObject(*master), Object.get());
}

// Saves a tree with each derived element class, loads it into a new list and checks both the bytes
// and selected fields.
TEST_F(CompareTreeTest, StreamRoundTripKeepsTheTree) {
  auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCompareObjects>();
  TGClass_VarnikCompareObject* pair = objects->AddCompareObject();
  pair->SetDestObjectName("B 1");
  pair->SetSourceProjectID("P-2");
  pair->SetSourceObjectID(42);
  auto* table = pair->AddElement<TGClass_VarnikCompareElementTable>();
  // Uses Set directly because AddTop would put the table into the fixture's Object and not into
  // this list.
  Set(*table, CmpEl_DataTable, ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent, "Schichten");
  table->SetDestinationLayerVersionDesc("SV_V0002");
  auto* record = Add<TGClass_VarnikCompareElementRecord>(*table, CmpEl_Record, ccmpst_MissingClass, ccmpst_NewClass);
  record->SetSourceRecordID(7);
  record->SetElementAction(CmpElAction_UpdateDetails);
  auto* value = Add<TGClass_VarnikCompareElementRecordValue>(*record, CmpEl_Undefined, ccmpst_SameClass,
                                                             ccmpst_SameClass, "Tiefe [DEPTH]");
  value->SetSourceValue("12,5");
  auto* borehole = Add<TGClass_VarnikCompareElementClass>(*table, CmpEl_Class, ccmpst_NewClass, ccmpst_MissingClass);
  borehole->SetVarnikClassID(539);
  borehole->SetSearchID("$BH$");

  TVarnikStream stream;
  objects->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikCompareObjects>();
  // Saving leaves the position behind the written data, so it goes back to the start before
  // loading.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  // Equal bytes show that loading lost nothing that saving writes. A field left out by both saves
  // would not show up here, which is why some fields are read back below.
  EXPECT_EQ(again.Bytes(), stream.Bytes());

  TGClass_VarnikCompareObject* read = loaded->CompareObject(0);
  ASSERT_NE(read, nullptr);
  // The user class name of this pair is its destination object name.
  EXPECT_EQ(read->GetUserClassName(), "B 1");
  EXPECT_EQ(read->SourceObjectID(), 42);
  ASSERT_EQ(read->Elements().size(), 1u);
  // The cast succeeds only if loading created the derived class again and not just a plain
  // element.
  auto* readTable = dynamic_cast<TGClass_VarnikCompareElementTable*>(read->Elements()[0]);
  ASSERT_NE(readTable, nullptr);
  EXPECT_EQ(readTable->DestinationLayerVersionDesc(), "SV_V0002");
  const TCompareElementList children = readTable->ChildElements();
  ASSERT_EQ(children.size(), 2u);
  auto* readRecord = dynamic_cast<TGClass_VarnikCompareElementRecord*>(children[0]);
  ASSERT_NE(readRecord, nullptr);
  EXPECT_EQ(readRecord->SourceRecordID(), 7);
  EXPECT_EQ(readRecord->ElementAction(), CmpElAction_UpdateDetails);
  EXPECT_EQ(readRecord->DestinationCompareState(), ccmpst_MissingClass);
  auto* readValue = dynamic_cast<TGClass_VarnikCompareElementRecordValue*>(readRecord->ChildElements().at(0));
  ASSERT_NE(readValue, nullptr);
  EXPECT_EQ(readValue->SourceValue(), "12,5");
  // The class element is again the second child, after the record, so the order of children
  // survives the stream.
  auto* readClass = dynamic_cast<TGClass_VarnikCompareElementClass*>(children[1]);
  ASSERT_NE(readClass, nullptr);
  EXPECT_EQ(readClass->SearchID(), "$BH$");
  EXPECT_EQ(readClass->VarnikClassID(), 539);
}

// Covers two separate things: the compare results survive the stream, and a sync pair is dropped
// when one of its objects leaves.
TEST_F(CompareTreeTest, ProcessingStoresItsResultsAndDropsPairsOfLeavingObjects) {
  auto processing = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  // A new processing object already has its result list, so nothing has to create it before the
  // first pair is added.
  ASSERT_NE(processing->CompareObjects(), nullptr);
  processing->CompareObjects()->AddCompareObject()->SetDestObjectName("B 1");
  TVarnikStream stream;
  processing->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikCompareProcessing>();
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->CompareObjects()->Count(), 1);
  EXPECT_EQ(loaded->CompareObjects()->CompareObject(0)->DestObjectName(), "B 1");

  auto first = TG_Varnik::CreateRoot<TGClass_VarnikCompareObject>();
  auto second = TG_Varnik::CreateRoot<TGClass_VarnikCompareObject>();
  auto third = TG_Varnik::CreateRoot<TGClass_VarnikCompareObject>();
  // Each item is filled before the next Add, so no reference into the list is used after the list
  // has grown.
  TCollectionSyncItem& kept = processing->SyncObjects().Add();
  kept.FDestinationItem = first.get();
  kept.FSourceItem = second.get();
  TCollectionSyncItem& gone = processing->SyncObjects().Add();
  gone.FDestinationItem = third.get();
  // The first object is in both pairs, once as destination and once as source. Only the third one
  // leaves, so sharing the first must not cost the other pair its place.
  gone.FSourceItem = first.get();
  // The third object is the destination of the second pair, so that pair goes and the first moves
  // on as the single item at index 0.
  processing->ObjectLeavesList(third.get());
  ASSERT_EQ(processing->SyncObjects().Count(), 1);
  EXPECT_EQ(processing->SyncObjects()[0].FSourceItem, second.get());
}

}  // namespace
}  // namespace varnik
