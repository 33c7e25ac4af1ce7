// Project parameters, the project list, the project-definition items and their query objects:
// option bits, clearing, unique adding, kind predicates, look-ups and class-stream round trips.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/QueryBase.h"
#include "core/util/StreamIdentifiers.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Objects are built by small helpers, saved by StoredBytes, and loaded again by RoundTrip through
// the class registry. Round-trip tests compare single values first and the saved bytes last, so an
// item without a check of its own is covered too. The query tests start from a hand-written stream
// instead, because it has to hold an older header and an unregistered class that the program would
// not write by itself.
class ProjectDefinitionsTest : public TCoreClassesTest {};

Lines LinesOf(const TGClass_StringList& list) {
  Lines lines;
  for (std::int32_t i = 0; i < list.Count(); ++i) lines.push_back(list.GetString(i));
  return lines;
}

// Every call writes into a new stream, so the result holds this one object with its header. Two
// objects count as equal in the tests when these bytes are equal, which leaves out fields that are
// not stored.
Bytes StoredBytes(TG_Varnik& object) {
  TVarnikStream out;
  object.SaveVarnikClassToStream(out);
  return out.Bytes();
}

// Saves the object and loads the bytes into a new root object of the class registered under
// the class ID that was written.
template <class T>
std::unique_ptr<T> RoundTrip(T& object) {
  TVarnikStream in(StoredBytes(object));
  // The new object comes from the registry and not from T, so the test also fails when the class
  // ID is registered for another class.
  std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(object.GetVarnikClassRegGUID());
  loaded->LoadVarnikClassFromStream(in);
  auto* typed = dynamic_cast<T*>(loaded.get());
  EXPECT_NE(typed, nullptr) << "the class ID of " << object.ClassName() << " makes another class";
  if (typed == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. On a mismatch the function has already
  // returned null and the first pointer frees the object; callers therefore check for null before
  // they go on.
  static_cast<void>(loaded.release());
  return std::unique_ptr<T>(typed);
}

// The object has no parent and stays with the caller. The project list copies what it is given, so
// tests may pass get() of a temporary.
std::unique_ptr<TGClass_ProjectParams> ParamsOf(const std::string& id, const std::string& name) {
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  params->SetPrjID(id);
  params->SetPrjName(name);
  return params;
}

// The values are chosen to be easy to damage: non-ASCII text, an empty line between two others,
// and option bits at both ends of the 32-bit range.
std::unique_ptr<TGClass_ProjectParams> FilledParams() {
  auto params = ParamsOf("GRÜN01", "Grünwald Süd");
  params->SetPrjAlias("Grünwald");
  params->SetPrjOptions(0x80000041u);  // bits the class does not read are kept as well
  params->SetPrjAuthor("Jürgen Maß");
  // The whole part counts days and the fraction is the time of day: 0.588298611 times 86400 is
  // 50829 seconds, which is 14 hours, 7 minutes and 9 seconds.
  params->SetPrjCreateDate(45356.588298611);  // 05.03.2024 14:07:09
  params->SetPrjDatabaseName("Bohrdaten");
  params->EnhancedProjectParams()->AddString("Landkreis München");
  params->EnhancedProjectParams()->AddString("");
  params->EnhancedProjectParams()->AddString("Ödland");
  params->SetPrjGUID("{4F1C2A9E-0B7D-4E51-9C3A-2D8F6E1B7A40}");
  return params;
}

// ---- TGClass_ProjectParams ----

TEST_F(ProjectDefinitionsTest, OptionBitsAndCanDelete) {
  struct Case {
    std::uint32_t options;
    // IsReadOnly, NoObjectInsert, NoObjectDelete, NoObjectExport, QueryReadOnly,
    // ProjectIsHidden, NoProjectDelete, CanDelete
    std::vector<bool> expected;
  };
  // CanDelete is false exactly in the rows with bit 0 or bit 7 set: 1, 128, 129 (128 + 1) and all
  // bits. The row 2 to 32 sets NoObjectDelete as well and the project can still be deleted, as
  // that flag does not enter into it. 0xFFFFFF00 shows that the bits from 8 upwards change no
  // answer.
  const std::vector<Case> cases = {
      {0, {false, false, false, false, false, false, false, true}},
      {129, {true, false, false, false, false, false, true, false}},
      {64, {false, false, false, false, false, false, false, true}},  // bit 6 is not read
      {0xFFFFFF00u, {false, false, false, false, false, false, false, true}},
      {1, {true, false, false, false, false, false, false, false}},
      {128, {false, false, false, false, false, false, true, false}},
      {2 | 4 | 8 | 16 | 32, {false, true, true, true, true, true, false, true}},
      {0xFFFFFFFFu, {true, true, true, true, true, true, true, false}},
  };
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // One object serves all rows, so a bit left over from the row before would show up in the next
    // comparison.
    params->SetPrjOptions(c.options);
    EXPECT_EQ(params->PrjOptions(), c.options);
    // The order must match the column list in Case, since the two vectors are compared position by
    // position.
    const std::vector<bool> actual = {params->IsReadOnly(),      params->NoObjectInsert(),
                                      params->NoObjectDelete(),  params->NoObjectExport(),
                                      params->QueryReadOnly(),   params->ProjectIsHidden(),
                                      params->NoProjectDelete(), params->CanDelete()};
    EXPECT_EQ(actual, c.expected);
  }
}

TEST_F(ProjectDefinitionsTest, ParamsNameThemselvesAndClearAllButTheGUID) {
  auto params = FilledParams();
  params->DatabaseNameChanged = true;
  EXPECT_EQ(params->GetUserClassName(), "Grünwald Süd");
  EXPECT_EQ(params->GetDescriptor(), "GRÜN01");
  EXPECT_EQ(params->GetImageIndex(), 99);

  params->ClearProperties();
  EXPECT_EQ(params->PrjID(), "");
  EXPECT_EQ(params->PrjName(), "");
  EXPECT_EQ(params->PrjAlias(), "");
  EXPECT_EQ(params->PrjOptions(), 0u);
  EXPECT_EQ(params->PrjAuthor(), "");
  EXPECT_EQ(params->PrjCreateDate(), 0.0);
  EXPECT_EQ(params->PrjDatabaseName(), "");
  // Clearing empties the string list but keeps the list object, so code may go on using it without
  // a null check.
  ASSERT_NE(params->EnhancedProjectParams(), nullptr);
  EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
  EXPECT_EQ(params->PrjGUID(), "{4F1C2A9E-0B7D-4E51-9C3A-2D8F6E1B7A40}");
  // The items themselves stay: the object is still complete and writable.
  EXPECT_EQ(params->Count(), 9);
  params->SetPrjName("Neu");
  EXPECT_EQ(params->PrjName(), "Neu");
}

TEST_F(ProjectDefinitionsTest, ParamsRoundTripEveryItemButNotTheRuntimeFlag) {
  auto params = FilledParams();
  // Set before saving so that the false found after loading means something: the flag did not
  // travel in the stream, and a loaded object starts without it.
  params->DatabaseNameChanged = true;
  auto loaded = RoundTrip(*params);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetVarnikClassRegGUID(), 139);
  EXPECT_EQ(loaded->PrjID(), "GRÜN01");
  EXPECT_EQ(loaded->PrjName(), "Grünwald Süd");
  EXPECT_EQ(loaded->PrjAlias(), "Grünwald");
  EXPECT_EQ(loaded->PrjOptions(), 0x80000041u);
  EXPECT_EQ(loaded->PrjAuthor(), "Jürgen Maß");
  EXPECT_DOUBLE_EQ(loaded->PrjCreateDate(), 45356.588298611);
  EXPECT_EQ(loaded->PrjDatabaseName(), "Bohrdaten");
  ASSERT_NE(loaded->EnhancedProjectParams(), nullptr);
  EXPECT_EQ(LinesOf(*loaded->EnhancedProjectParams()), (Lines{"Landkreis München", "", "Ödland"}));
  EXPECT_EQ(loaded->PrjGUID(), "{4F1C2A9E-0B7D-4E51-9C3A-2D8F6E1B7A40}");
  EXPECT_FALSE(loaded->DatabaseNameChanged);
  EXPECT_EQ(StoredBytes(*loaded), StoredBytes(*params));
}

// ---- TGClass_ProjectList ----

TEST_F(ProjectDefinitionsTest, ProjectListAddsOncePerIDIgnoringAsciiCase) {
  auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
  auto lower = ParamsOf("abc", "erstes");
  auto upper = ParamsOf("ABC", "zweites");
  // The first entry for an ID wins. "ABC" is then skipped because it equals "abc" apart from case,
  // and null is ignored, which leaves one member.
  list->CheckAddProjectParams(lower.get());
  list->CheckAddProjectParams(upper.get());
  list->CheckAddProjectParams(nullptr);
  ASSERT_EQ(list->Count(), 1);

  // A copy was added; the argument stays with the caller, untouched.
  TGClass_ProjectParams* member = list->FindProjectParams("Abc");
  ASSERT_NE(member, nullptr);
  EXPECT_NE(member, lower.get());
  EXPECT_EQ(member->PrjName(), "erstes");
  EXPECT_EQ(member->ParentVarnik, list.get());
  EXPECT_EQ(lower->ParentVarnik, nullptr);
  // Changing the argument after the call must not reach the member, which shows that the list made
  // its own copy and shares no text with the caller.
  lower->SetPrjName("geändert");
  EXPECT_EQ(member->PrjName(), "erstes");

  // The ASCII rule only: ä and Ä are different IDs.
  list->CheckAddProjectParams(ParamsOf("präfix", "klein").get());
  list->CheckAddProjectParams(ParamsOf("PRÄFIX", "groß").get());
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->FindProjectParams("PRäFIX")->PrjName(), "klein");
  EXPECT_EQ(list->FindProjectParams("nicht da"), nullptr);

  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_ProjectParams::StaticVarnikClass());
  EXPECT_TRUE(options.OrderImportant);
}

TEST_F(ProjectDefinitionsTest, ProjectListRemovesTheFoundMemberOnly) {
  auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
  for (const char* id : {"P1", "P2", "P3"}) list->CheckAddProjectParams(ParamsOf(id, id).get());
  // Added in another way, an ID may repeat; removing takes the first one.
  list->AddClassCopyToCollection(ParamsOf("p2", "zweites P2").get());

  list->RemoveProjectParams("P4");
  EXPECT_EQ(list->Count(), 4);
  // The first match in list order goes, whatever its case, and the later "p2" takes over the
  // look-up. The further removals bring the count from 3 to 2, and then to no change, because
  // removing an unknown ID does nothing.
  list->RemoveProjectParams("p2");
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->FindProjectParams("P2")->PrjName(), "zweites P2");
  list->RemoveProjectParams("P2");
  list->RemoveProjectParams("P2");
  EXPECT_EQ(list->Count(), 2);
  EXPECT_NE(list->FindProjectParams("P1"), nullptr);
  EXPECT_NE(list->FindProjectParams("P3"), nullptr);
}

TEST_F(ProjectDefinitionsTest, ProjectListRoundTripsItsMembers) {
  auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
  list->CheckAddProjectParams(FilledParams().get());
  list->CheckAddProjectParams(ParamsOf("ZWEI", "Zweiter Ölstandort").get());
  auto loaded = RoundTrip(*list);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Count(), 2);
  // The stored ID is "GRÜN01". The ASCII letters may differ in case, but Ü has to be written
  // exactly as stored for the loaded member to be found.
  TGClass_ProjectParams* first = loaded->FindProjectParams("grÜn01");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ParentVarnik, loaded.get());
  EXPECT_EQ(LinesOf(*first->EnhancedProjectParams()), (Lines{"Landkreis München", "", "Ödland"}));
  EXPECT_EQ(loaded->FindProjectParams("zwei")->PrjName(), "Zweiter Ölstandort");
  EXPECT_EQ(StoredBytes(*loaded), StoredBytes(*list));
}

// ---- TGClass_PrjDefItem ----

std::unique_ptr<TGClass_PrjDefItem> DefItemOf(std::int32_t ident, const std::string& desc,
                                              const std::string& name) {
  // Only the three stored values that the tests vary are set. Options, owner, the runtime fields
  // and the query keep the state of a new object.
  auto item = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
  item->SetObj_Ident(ident);
  item->SetObj_Desc(desc);
  item->SetObj_Name(name);
  return item;
}

TEST_F(ProjectDefinitionsTest, KindPredicatesCompareTheDescriptionIgnoringAsciiCase) {
  struct Case {
    const char* desc;
    // IsLocQuery, IsDBLocGroup, IsLocGroup, IsDBLocQueryOrGroup,
    // IsMesQuery, IsDBMesGroup, IsMesGroup, IsDBMesQueryOrGroup
    std::vector<bool> expected;
  };
  // The DB predicates are narrower than the plain ones: LOCEXGRP and MESEXGRP count as groups but
  // not as DB groups, and so not in the query-or-group test either. The whole text has to match,
  // as the row with a trailing blank shows.
  const std::vector<Case> cases = {
      {"LOCQUERY", {true, false, false, true, false, false, false, false}},
      {"locgroup", {false, true, true, true, false, false, false, false}},
      {"locexgrp", {false, false, true, false, false, false, false, false}},
      {"MesQuery", {false, false, false, false, true, false, false, true}},
      {"MESGROUP", {false, false, false, false, false, true, true, true}},
      {"MESEXGRP", {false, false, false, false, false, false, true, false}},
      {"", {false, false, false, false, false, false, false, false}},
      {"LOCQUERY ", {false, false, false, false, false, false, false, false}},
      {"GLQEXEC", {false, false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    auto item = DefItemOf(1, c.desc, "Abfrage");
    const std::vector<bool> actual = {
        item->IsLocQuery(), item->IsDBLocGroup(), item->IsLocGroup(), item->IsDBLocQueryOrGroup(),
        item->IsMesQuery(), item->IsDBMesGroup(), item->IsMesGroup(), item->IsDBMesQueryOrGroup()};
    EXPECT_EQ(actual, c.expected);
  }

  struct EnhCase {
    const char* enhDesc;
    bool expected;
  };
  const std::vector<EnhCase> enhCases = {
      {"$LFUGPRJQUERY", true}, {"$lfugPrjQuery", true}, {"", false}, {"LFUGPRJQUERY", false}};
  auto item = DefItemOf(-1, "LOCQUERY", "Projekt");
  for (const EnhCase& c : enhCases) {
    // The answer depends on this runtime field and not on the stored description, which stays
    // "LOCQUERY" for all rows. The leading $ is part of the text and may not be missing.
    item->Obj_EnhDesc = c.enhDesc;
    EXPECT_EQ(item->IsVAVOProjektQuery(), c.expected) << c.enhDesc;
  }
}

TEST_F(ProjectDefinitionsTest, DefinitionRoundTripsItsItemsButNoRuntimeField) {
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit into an
  // int, and the minus sign would be applied only after the literal.
  auto item = DefItemOf(-2147483647 - 1, "MESGROUP", "Pegel Süd");
  item->SetObj_Opt(-1);
  item->SetObj_Owner("Müller");
  item->Obj_Modifyed = true;
  item->Obj_EnhDesc = "$LFUGPRJQUERY";
  item->Obj_System = item->Obj_Config = item->Obj_Free = true;
  // Passing null gives the definition an empty query object. The loaded definition must have none,
  // which shows that the query is not part of the definition's own stream.
  item->InitializeQuery(nullptr);

  auto loaded = RoundTrip(*item);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Obj_Ident(), -2147483647 - 1);
  EXPECT_EQ(loaded->Obj_Desc(), "MESGROUP");
  EXPECT_EQ(loaded->Obj_Name(), "Pegel Süd");
  EXPECT_EQ(loaded->Obj_Opt(), -1);
  EXPECT_EQ(loaded->Obj_Owner(), "Müller");
  EXPECT_EQ(loaded->Obj_Data(), nullptr);
  EXPECT_FALSE(loaded->Obj_Modifyed);
  EXPECT_EQ(loaded->Obj_EnhDesc, "");
  EXPECT_FALSE(loaded->Obj_System || loaded->Obj_Config || loaded->Obj_Free);
  EXPECT_EQ(StoredBytes(*loaded), StoredBytes(*item));
}

// ---- The query object ----

// A query as the definitions table stores it: the file header (here of an older version) and
// items the query model declares, with a child of a registered class and one of a class ID no
// class is registered under.
Bytes StoredQuery() {
  // The layout is a file header of 26 bytes, one object record of 8 bytes, then the items.
  // FailingLoadLeavesTheDefinitionWithoutQuery cuts and alters the stream at these offsets, so a
  // change here has to be carried over there.
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(3606);
  writer.WriteSTM_ID("Varnik30-LOCMESQUERY");
  // Version 4.2 is older than the 5.0 a new query writes. A test can thus tell whether saving a
  // loaded query keeps its header or replaces it with the current one.
  writer.WriteByte(4);
  writer.WriteByte(2);
  // An object record is a type byte, a property number, a two-byte class ID and a four-byte item
  // count, 8 bytes together. The count of 5 must match the top-level items that follow, numbered
  // 1, 2, 5, 7 and 13; items inside a child count for that child only.
  writer.WriteByte(kItemTypeObject);
  writer.WriteByte(0);
  writer.WriteWord16(416);
  writer.WriteWord32(5);
  // A plain item is its type byte, its property number and its value. Here type 2 carries a
  // string; type 3 below carries a single byte and type 5 a 32-bit number.
  writer.WriteByte(2);  // 1 QueryName
  writer.WriteByte(1);
  writer.WriteString("Bohrungen Süd");
  writer.WriteByte(3);  // a byte item
  writer.WriteByte(2);
  writer.WriteByte(3);
  writer.WriteByte(kItemTypeObject);  // an unregistered class ID: kept verbatim
  writer.WriteByte(5);
  writer.WriteWord16(2);
  writer.WriteWord32(1);
  writer.WriteByte(5);
  writer.WriteByte(1);
  writer.WriteInt32(-7);
  writer.WriteByte(kItemTypeObject);  // a string list
  writer.WriteByte(7);
  // Class 236 is registered as the string list, so this child is loaded as a real object that the
  // test can read line by line.
  writer.WriteWord16(236);
  writer.WriteWord32(1);
  writer.WriteByte(2);
  writer.WriteByte(0);
  writer.WriteString("Tiefe>5 ä");
  writer.WriteByte(5);  // 13 ReplaceDefaultVarnikQuery
  writer.WriteByte(13);
  writer.WriteInt32(1);
  return stream.Bytes();
}

TEST_F(ProjectDefinitionsTest, QueryClassIsRealWithItsFileKind) {
  // The object is requested by number, as a stored query names its class. It must turn out to be
  // the pass-through class, registered under the name TGClass_GQQuery.
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(416);
  auto* query = dynamic_cast<TGClass_QueryPassThrough*>(object.get());
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->ClassName(), "TGClass_GQQuery");
  EXPECT_TRUE(query->IsExactly(TGClass_QueryPassThrough::StaticVarnikClass()));
  EXPECT_EQ(query->Count(), 0);
  EXPECT_EQ(query->ObjectDescriptor, "");
  TSTMIdf idf;
  std::int16_t oldID = 0;
  query->GetStmIdf(idf, oldID);
  EXPECT_EQ(idf.STM_ID, "Varnik30-LOCMESQUERY");
  EXPECT_EQ(idf.STM_SVHi, 5);
  EXPECT_EQ(idf.STM_SVLo, 0);
  EXPECT_EQ(oldID, 3606);

  // A new query writes the current header and its own class ID.
  query->ObjectDescriptor = "BOREHOLE";
  TVarnikStream stream(StoredBytes(*query));
  EXPECT_EQ(stream.CheckStream(idf), 5);
  const Bytes& bytes = stream.Bytes();
  ASSERT_GE(bytes.size(), 8u);
  // The last eight bytes are the whole object record: the object type, property 0, the class ID
  // 416 as 0x01A0 with the low byte first, and an item count of zero.
  EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{1, 0, 0xA0, 0x01, 0, 0, 0, 0}));
}

TEST_F(ProjectDefinitionsTest, LoadedQueryKeepsEveryStoredItemVerbatim) {
  const Bytes stored = StoredQuery();
  auto item = DefItemOf(12, "LOCQUERY", "Bohrungen");
  TVarnikStream stream(stored);
  item->LoadQueryStream(stream);
  auto* query = dynamic_cast<TGClass_QueryPassThrough*>(item->Obj_Data());
  ASSERT_NE(query, nullptr);
  ASSERT_EQ(query->Count(), 5);
  EXPECT_EQ(query->GetPVString(1), "Bohrungen Süd");
  EXPECT_EQ(query->GetPVInt32(13), 1);
  auto* conditions = dynamic_cast<TGClass_StringList*>(query->GetObject(7));
  ASSERT_NE(conditions, nullptr);
  EXPECT_EQ(LinesOf(*conditions), (Lines{"Tiefe>5 ä"}));
  // Equality here also covers what no accessor reads: the 4.2 header and the child of the
  // unregistered class, both of which must come out as they went in.
  EXPECT_EQ(StoredBytes(*query), stored);

  // A copy into another definition is deep and writes the same bytes, header included.
  query->ObjectDescriptor = "borehole";
  auto other = DefItemOf(-1, "LOCQUERY", "Kopie");
  other->InitializeQuery(query);
  auto* copy = dynamic_cast<TGClass_QueryPassThrough*>(other->Obj_Data());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, query);
  EXPECT_EQ(copy->ObjectDescriptor, "borehole");
  EXPECT_EQ(StoredBytes(*copy), stored);
  // Frees the source query along with its definition; the pointer to it must not be used after
  // this. Comparing the copy again shows that it holds nothing that belonged to the source.
  item.reset();
  EXPECT_EQ(StoredBytes(*copy), stored);

  // Copying again reuses the query object and replaces its items.
  auto plain = TG_Varnik::CreateRoot<TGClass_QueryPassThrough>();
  other->InitializeQuery(plain.get());
  // The address is the same as before, so a pointer taken from Obj_Data survives a second
  // InitializeQuery. Items and descriptor are both replaced, here by those of an empty query.
  EXPECT_EQ(other->Obj_Data(), copy);
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_EQ(copy->ObjectDescriptor, "");
}

TEST_F(ProjectDefinitionsTest, FailingLoadLeavesTheDefinitionWithoutQuery) {
  const Bytes stored = StoredQuery();
  Bytes badType = stored;
  // 26 bytes of header, 8 of the object record, then the first item's type byte.
  badType[34] = 99;
  ASSERT_EQ(stored[34], 2);
  struct Case {
    const char* what;
    Bytes bytes;
    bool varnikError;  // else the read error of a truncated stream
  };
  // The first stream loses three of the four bytes of the last number, so loading fails only after
  // four items have been read. Running out of bytes raises the read error, while an unknown item
  // type is reported as the program's own error.
  const std::vector<Case> cases = {
      {"truncated", Bytes(stored.begin(), stored.end() - 3), false},
      {"header only", Bytes(stored.begin(), stored.begin() + 26), false},
      {"empty", Bytes{}, false},
      {"bad item type", badType, true},
  };
  auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The definition is created inside the collection and belongs to it, so the reset at the end
    // destroys one definition per case after each has gone through two failed loads.
    auto* item = static_cast<TGClass_PrjDefItem*>(
        items->AddClassToCollection(TGClass_PrjDefItem::StaticVarnikClass()));
    item->InitializeQuery(nullptr);  // a query object that the failure must free once
    ASSERT_NE(item->Obj_Data(), nullptr);
    TVarnikStream stream(c.bytes);
    if (c.varnikError) {
      EXPECT_THROW(item->LoadQueryStream(stream), EVarnikError);
    } else {
      EXPECT_THROW(item->LoadQueryStream(stream), EReadError);
    }
    // A failed load leaves neither the query that was there before nor a partly loaded one.
    EXPECT_EQ(item->Obj_Data(), nullptr);
    // The definition still works afterwards.
    TVarnikStream good(stored);
    item->LoadQueryStream(good);
    ASSERT_NE(item->Obj_Data(), nullptr);
    EXPECT_EQ(item->Obj_Data()->GetPVString(1), "Bohrungen Süd");
    // The same failure again, this time over a fully loaded query instead of an empty one. That
    // query has to go as well.
    TVarnikStream bad(c.bytes);
    EXPECT_ANY_THROW(item->LoadQueryStream(bad));
    EXPECT_EQ(item->Obj_Data(), nullptr);
  }
  items.reset();  // frees the definitions, none of which still holds a query
}

// ---- TGClass_PrjDefItems ----

class PrjDefItemsTest : public ProjectDefinitionsTest {
 protected:
  void SetUp() override {
    ProjectDefinitionsTest::SetUp();
    items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  }

  // A member; a descriptor (even empty) gives it a query object.
  TGClass_PrjDefItem* Add(std::int32_t ident, const std::string& desc, const std::string& name,
                          const std::string& enhDesc, const char* queryDescriptor) {
    // The collection creates and owns the member. The pointers the tests keep for comparison are
    // good as long as items lives.
    auto* item = static_cast<TGClass_PrjDefItem*>(
        items->AddClassToCollection(TGClass_PrjDefItem::StaticVarnikClass()));
    item->SetObj_Ident(ident);
    item->SetObj_Desc(desc);
    item->SetObj_Name(name);
    item->Obj_EnhDesc = enhDesc;
    // Null and an empty descriptor are different cases: null leaves the definition without a
    // query, while "" gives it one that the look-up for an empty object type can find. The local
    // query may end here because InitializeQuery takes a copy.
    if (queryDescriptor != nullptr) {
      auto query = TG_Varnik::CreateRoot<TGClass_QueryPassThrough>();
      query->ObjectDescriptor = queryDescriptor;
      item->InitializeQuery(query.get());
    }
    return item;
  }

  std::unique_ptr<TGClass_PrjDefItems> items;
};

TEST_F(PrjDefItemsTest, GetDefObjByIdentAndHasObjects) {
  // The first member has ident 7 and also an Obj_EnhDesc, which makes it reachable in both ways. A
  // second member with ident 7 follows later to show that the first match is returned.
  TGClass_PrjDefItem* stored7 = Add(7, "LOCQUERY", "Sieben", "Ä", nullptr);
  TGClass_PrjDefItem* systemNoEnh = Add(-1, "LOCGROUP", "System leer", "", nullptr);
  TGClass_PrjDefItem* systemProject = Add(-1, "LOCQUERY", "Projekt", "$LFUGPRJQUERY", nullptr);
  TGClass_PrjDefItem* typeQuery = Add(-1, "MESQUERY", "Pegel", "Pegel", nullptr);
  Add(7, "MESGROUP", "Zweite Sieben", "", nullptr);

  struct Case {
    std::int32_t ident;
    const char* enhDesc;
    TGClass_PrjDefItem* expected;
  };
  // For an ident other than -1 the ident alone decides and the text is ignored, so 7 with "egal"
  // is found. For -1 the text alone decides: "Ä" leads to the member whose ident is 7, and ""
  // passes over that member to the first one with an empty text.
  const std::vector<Case> cases = {
      {7, "egal", stored7},
      {-1, "", systemNoEnh},  // the first with an empty Obj_EnhDesc
      {-1, "Ä", stored7},     // whatever its own ident
      {-1, "$lfugprjquery", systemProject},
      {-1, "PEGEL", typeQuery},
      {-1, "ä", nullptr},  // ASCII rule: ä is not Ä
      {8, "", nullptr},
      {0, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ident) + " " + c.enhDesc);
    EXPECT_EQ(items->GetDefObjByIdent(c.ident, c.enhDesc), c.expected);
  }

  struct HasCase {
    const char* desc;
    bool expected;
  };
  const std::vector<HasCase> hasCases = {
      {"locquery", true}, {"MesGroup", true}, {"LOCEXGRP", false}, {"", false}};
  for (const HasCase& c : hasCases) EXPECT_EQ(items->HasObjects(c.desc), c.expected) << c.desc;
  // Before this member exists, an empty kind is not found. It is compared like any other text and
  // does not stand for all kinds.
  Add(3, "", "ohne Art", "", nullptr);
  EXPECT_TRUE(items->HasObjects(""));
}

TEST_F(PrjDefItemsTest, QueryLookupsBySelectedType) {
  // The first three members each miss one condition for "BOREHOLE": the ident is not -1, there is
  // no query, or the kind is a group. They stand before the right member, so a look-up that
  // dropped a condition would return one of them or fail on the missing query.
  Add(5, "LOCQUERY", "gespeichert", "", "BOREHOLE");  // not made by the system
  Add(-1, "LOCQUERY", "ohne Abfrage", "", nullptr);   // holds no query
  Add(-1, "LOCGROUP", "Gruppe", "", "BOREHOLE");      // no query
  TGClass_PrjDefItem* borehole = Add(-1, "locquery", "Bohrung", "", "borehole");
  Add(-1, "LOCQUERY", "Bohrung zwei", "", "BOREHOLE");
  TGClass_PrjDefItem* emptyType = Add(-1, "LOCQUERY", "alle", "", "");
  TGClass_PrjDefItem* level = Add(-1, "MESQUERY", "Pegel", "", "GWPegel");
  TGClass_PrjDefItem* umlaut = Add(-1, "MESQUERY", "Größe", "", "Größe");

  struct Case {
    bool objectType;  // else the investigation type
    const char* desc;
    TGClass_PrjDefItem* expected;
  };
  // The object type ignores ASCII case, so "BOREHOLE" finds the member stored as "borehole", and
  // the later duplicate is never reached. The investigation type needs the exact spelling. An
  // empty text finds a member only among the LOCQUERY entries, since no MESQUERY entry has an
  // empty descriptor.
  const std::vector<Case> cases = {
      {true, "BOREHOLE", borehole}, {true, "Borehole", borehole}, {true, "", emptyType},
      {true, "GWPegel", nullptr},  // a measuring-point query is no object-type query
      {false, "GWPegel", level},    {false, "GWPEGEL", nullptr},  // case-sensitive
      {false, "Größe", umlaut},     {false, "GRÖßE", nullptr},    {false, "borehole", nullptr},
      {false, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.objectType ? "object type " : "investigation type ") + c.desc);
    EXPECT_EQ(c.objectType ? items->QUERREL_HasObjectTypeQuery(c.desc)
                           : items->QUERREL_HasInvTypeQuery(c.desc),
              c.expected);
  }
}

TEST_F(PrjDefItemsTest, DefinitionsRoundTripInTableOrder) {
  // Ident 3 is added before ident 1, so the position checked below shows that the order of adding
  // is kept and not sorted by ident. This member also has a query, which the loaded one must lack
  // although the saved bytes are equal.
  Add(3, "LOCQUERY", "Erste", "", "BOREHOLE");
  Add(1, "MESGROUP", "Zweite Überwachung", "", nullptr);
  auto loaded = RoundTrip(*items);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->GetDefObjByIdent(3, "")->Obj_Name(), "Erste");
  EXPECT_EQ(loaded->GetDefObjByIdent(1, "")->Obj_Name(), "Zweite Überwachung");
  EXPECT_EQ(loaded->IndexOf(loaded->GetDefObjByIdent(1, "")), 1);
  EXPECT_EQ(loaded->GetDefObjByIdent(3, "")->Obj_Data(), nullptr);
  EXPECT_EQ(StoredBytes(*loaded), StoredBytes(*items));
}

}  // namespace
}  // namespace varnik
