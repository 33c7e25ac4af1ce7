// The legacy object queries and layer-query classifications: the fields each version stored,
// the older plain lists moved into typed ones, the conversion of a stored layer query through
// its loader, and damaged streams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryFiles.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/queries/LegacyLayerQuery.h"
#include "legacy/queries/LegacyObjectQuery.h"
#include "legacy/tests/support/LegacyQueryStreams.h"

namespace varnik {
namespace {

// Reads legacy queries from byte streams built for a chosen version, checks the fields of the
// resulting objects, and follows a layer query through conversion, saving and reloading. Layer
// queries are compared as XML, with the read and the expected content sent through the same
// converter. Object queries stay in their legacy form here. The last tests turn to cut or altered
// streams, which must raise an error, and to the registered link between class codes and names.
class LegacyQueryTest : public TDrawingTest {
 protected:
  // Runs for each fixture, before a test body can read anything, as the reader needs the classes
  // behind the codes.
  LegacyQueryTest() : TDrawingTest("legacy-query") { RegisterLegacyStreamClasses(); }

  // The object the bytes hold, read as a loader reads it (8-bit texts); all bytes consumed.
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes) {
    // The caller owns the result. Raw pointers taken from it later with ItemsOf or Members are
    // good for as long as it lives.
    return FLegacy.Read<T>(bytes);
  }
  TLegacyTestReader FLegacy;

  // Turns a plain query into one text that can be compared in a single step. Each call starts from
  // a new query, so nothing of an earlier conversion can show in the text.
  static std::string XmlOfConverted(const TLegacyLayerQuery& legacy) {
    auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    ConvertLegacyLayerQuery(legacy, *query);
    return query->SaveToClassXMLString();
  }

  // The damage test looks up the bad block text in this table and searches the raised lines for
  // it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- layer-query classifications ----

TEST_F(LegacyQueryTest, EachClassificationVersionReadsTheListsAndFieldsItStored) {
  struct Case {
    std::uint8_t major;
    // Contents grow in steps: GUDicDesc from version 2, packets and generals from 3, the remaining
    // three lists from 5. Version 4, for example, gives one packet and one general but no member
    // in CLFolgen, CLAbfolgen or CLCalculations. A class is there in each version.
    std::size_t pakete, folgen;  // members read of the packets and of each list of version 5
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.major));
    auto classification = Read<TSVQ_Classification>(ClassificationStream(c.major));
    ASSERT_NE(classification, nullptr);
    // Every list exists, read or made empty; the classes (and the generals) of the older versions
    // came from plain collections.
    for (const TSVQ_ObjColl* list : std::initializer_list<const TSVQ_ObjColl*>{
             classification->CLClausels.get(), classification->CLLayers.get(), classification->CLKlassen.get(),
             classification->CLPakete.get(), classification->CLGenerals.get(), classification->CLFolgen.get(),
             classification->CLAbfolgen.get(), classification->CLCalculations.get()})
      ASSERT_TRUE(list != nullptr && list->Objekte != nullptr);
    EXPECT_EQ(classification->CLKlassen->Members<TSVQ_Klass>().size(), 1u);
    EXPECT_EQ(classification->CLPakete->Members<TSVQ_Paket>().size(), c.pakete);
    // Generals begin with the same version as the packets, so one expected count serves both.
    EXPECT_EQ(classification->CLGenerals->Members<TSVQ_General>().size(), c.pakete);
    EXPECT_EQ(classification->CLFolgen->Members<TSVQ_Folge>().size(), c.folgen);
    EXPECT_EQ(classification->CLAbfolgen->Members<TSVQ_Abfolge>().size(), c.folgen);
    EXPECT_EQ(classification->CLCalculations->Members<TSVQ_Calculation>().size(), c.folgen);
    EXPECT_EQ(classification->GUDicDesc, c.major >= 2 ? "GUDIC" : "");
    // The plain content, compared as the converter makes it into a query.
    EXPECT_EQ(XmlOfConverted(classification->LegacyLayerQuery()), XmlOfConverted(ExpectedClassification(c.major)));
  }
}

// Version 3 serves here because it holds a general as well as a class, both still stored as plain
// lists.
TEST_F(LegacyQueryTest, AnOlderPlainListMovesItsMembersIntoTheTypedList) {
  auto classification = Read<TSVQ_Classification>(ClassificationStream(3));
  ASSERT_NE(classification, nullptr);
  // The members belong to the typed lists, which hold them in a collection of their own.
  for (const TSVQ_ObjColl* list : {static_cast<const TSVQ_ObjColl*>(classification->CLKlassen.get()),
                                   static_cast<const TSVQ_ObjColl*>(classification->CLGenerals.get())}) {
    // The one element is the inner collection and not the member itself; Members looks through it,
    // so code that walks Objekte directly meets the collection first.
    ASSERT_EQ(list->Objekte->Count(), 1);
    EXPECT_NE(dynamic_cast<const TSVQ_IDSammlung*>(list->Objekte->At(0)), nullptr);
  }
  EXPECT_EQ(classification->CLGenerals->Members<TSVQ_General>().at(0)->IDList, "3");
}

// The loader reads a stored version 7 as the legacy object and converts it; the query it saves
// reads back unchanged.
TEST_F(LegacyQueryTest, AVersionSevenQueryFileConvertsAndSavesAsTheCurrentForm) {
  const std::string file = PathOf("OLD.VLQ");
  WriteBytes("OLD.VLQ", ClassificationStream(7));
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  query->LoadVarnikClassFromFile(file, true);
  const std::string converted = query->SaveToClassXMLString();
  // The right side is converted without any file, so the loader may neither add nor lose content
  // on the way.
  EXPECT_EQ(converted, XmlOfConverted(ExpectedClassification(7)));
  // Both sides of the XML comparison pass through the same converter, so an error in it would
  // cancel out. These values are therefore checked on their own.
  EXPECT_EQ(query->ObjectTypeDesc(), "BOHRUNG");
  ASSERT_NE(query->FindLayer(7), nullptr);
  EXPECT_EQ(query->FindLayer(7)->LayerResult()->ResultExpression(), "$DEPTHTO$");

  const std::string saved = PathOf("NEW.VLQ");
  query->SaveVarnikClassToFile(saved);
  auto reread = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  // The same call as for the old file has to recognise that it now meets the current form.
  reread->LoadVarnikClassFromFile(saved, true);
  EXPECT_EQ(reread->SaveToClassXMLString(), converted);
}

// ---- object queries ----

TEST_F(LegacyQueryTest, ObjectQueriesReadTheirListsByTypeAndVersion) {
  // The object list depends on the type and the sort order on the version: a group gives three
  // objects in either version and the other two types none, while the order is 1 in version 2 and
  // stays 0 in version 1.
  struct Case {
    const char* name;
    std::uint8_t major;
    std::uint8_t queryType;
    int objects;  // members of the object list
    std::uint8_t sortOrder;
  } cases[] = {
      {"version 1, single project", 1, lqt_SinglePrjSQL, 0, 0},
      {"version 1, group", 1, lqt_Group, 3, 0},
      {"version 2, several projects", 2, lqt_MultiPrjSQL, 0, 1},
      {"version 2, group", 2, lqt_Group, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto query = Read<TGQ_ObjQuery>(ObjQueryStream(c.major, c.queryType));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->LocQueryName, "Wells");
    EXPECT_EQ(query->ObjQuerySubType, lqst_MES);
    EXPECT_EQ(query->ObjQueryType, c.queryType);
    EXPECT_EQ(query->ObjQueryArt, lqa_InvTypes);
    EXPECT_TRUE(query->ShowValues);
    // Both lists exist even where nothing was stored for them, so they can be counted without a
    // null test. Selections, by contrast, stays null in these cases.
    ASSERT_TRUE(query->QueryPrjList && query->QueryObjList);
    EXPECT_EQ(query->QueryPrjList->Count(), 0);
    EXPECT_EQ(query->QueryObjList->Count(), c.objects);
    EXPECT_EQ(query->TeilQuerySortO, c.sortOrder);
    EXPECT_EQ(query->Selections, nullptr);

    ASSERT_TRUE(query->TeilAbfragen);
    const std::vector<TGQ_Abfrage*> parts = query->TeilAbfragen->ItemsOf<TGQ_Abfrage>();
    ASSERT_EQ(parts.size(), 1u);
    // Joined so that one comparison shows three fields at once; the bar keeps text that slipped
    // from one field into the next from going unnoticed.
    EXPECT_EQ(parts[0]->QName + "|" + parts[0]->QType + "|" + parts[0]->AlternateSQL, "Part|LOC|SELECT 1");
    EXPECT_TRUE(parts[0]->UseAlternateSQL);
    const std::vector<TGQ_OrClausel*> branches = parts[0]->Where->ItemsOf<TGQ_OrClausel>();
    ASSERT_EQ(branches.size(), 1u);
    const std::vector<TGQ_AndClausel*> clauses = branches[0]->AndClausels->ItemsOf<TGQ_AndClausel>();
    ASSERT_EQ(clauses.size(), 2u);
    EXPECT_EQ(clauses[1]->TabField + " " + clauses[1]->Clausel, "LOC.NAME LIKE 'B%'");
  }
}

TEST_F(LegacyQueryTest, AGroupsMembersReadTheirIndexesInStoredOrder) {
  auto query = Read<TGQ_ObjQuery>(ObjQueryStream(2, lqt_Group));
  ASSERT_NE(query, nullptr);
  // ItemsOf picks by class, so each of the three calls returns one of the three members.
  const auto locations = query->QueryObjList->ItemsOf<TGQ_Location>();
  const auto points = query->QueryObjList->ItemsOf<TGQ_InvID>();
  const auto objects = query->QueryObjList->ItemsOf<TGQ_Object>();
  ASSERT_EQ(locations.size(), 1u);
  ASSERT_EQ(points.size(), 1u);
  ASSERT_EQ(objects.size(), 1u);
  // The two indexes differ within each member, 4 and 9 here and 5 and 8 for the point, so reading
  // them in the wrong order would fail.
  EXPECT_EQ(locations[0]->QuIdx, 4);
  EXPECT_EQ(locations[0]->FPrjIdx, 9);
  EXPECT_EQ(locations[0]->FPrjID, "PRJ01");
  EXPECT_EQ(locations[0]->FLocID, 17);
  EXPECT_EQ(locations[0]->LocName, "B 17");
  EXPECT_EQ(points[0]->QuIdx, 5);
  EXPECT_EQ(points[0]->FPrjIdx, 8);
  EXPECT_EQ(points[0]->InvIDAsString(), "INV-0001");
  EXPECT_EQ(points[0]->MesName, "GW 1");
  EXPECT_EQ(objects[0]->ObjType, lqot_Mespoint);
  EXPECT_EQ(objects[0]->FPrjIdx, 7);
  EXPECT_EQ(objects[0]->InvIDAsString(), "INV-0002");
  EXPECT_EQ(objects[0]->VisName, "GW 2");
}

// The stored byte is capped at 2: 0, 1 and 2 stay as they are, 3 becomes 2, and so does 255, the
// largest a byte can hold.
TEST_F(LegacyQueryTest, AVisibleFieldsSortOrderAboveDescendingReadsAsDescending) {
  const struct {
    std::uint8_t stored, read;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {255, 2}};
  for (const auto& c : cases) {
    // The cast makes the trace show a number and not the character with that code.
    SCOPED_TRACE(int(c.stored));
    auto query = Read<TGQ_ObjQuery>(ObjQueryStream(1, lqt_SinglePrjSQL, c.stored));
    ASSERT_NE(query, nullptr);
    // The vectors from ItemsOf are temporary, but the fields they point to belong to query and
    // outlast them.
    const auto fields = query->TeilAbfragen->ItemsOf<TGQ_Abfrage>().at(0)->VisFields->ItemsOf<TGQ_VisualField>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->SortOrder, c.read);
  }
}

// Unlike the layer query above, this file is not converted: the loader for legacy streams hands
// back the legacy object itself.
TEST_F(LegacyQueryTest, AVersionTwoQueryFileReadsIntoTheLegacyObjects) {
  WriteBytes("OLD.VQY", ObjQueryStream(2, lqt_Group));
  const TSTMIdf* identifier = FindStreamIdentifier(kLegacyObjectQueryIdentifier);
  ASSERT_NE(identifier, nullptr);
  std::unique_ptr<TSObject> object =
      LoadLegacyStreamObjectFromFile(*identifier, PathOf("OLD.VQY"), kMsgBadBlockReplaceFile);
  // A view into object, which keeps the ownership; the cast also shows that the right class was
  // built.
  const auto* query = dynamic_cast<const TGQ_ObjQuery*>(object.get());
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->ObjQueryType, lqt_Group);
  EXPECT_EQ(query->QueryObjList->Count(), 3);
  EXPECT_EQ(query->TeilQuerySortO, 1);
}

// ---- damaged streams ----

TEST_F(LegacyQueryTest, DamagedStreamsFailWithTheBadBlockLine) {
  using namespace query_codes;
  const std::string classification = ClassificationStream(7);
  std::string badEnum = ObjQueryStream(1, lqt_SinglePrjSQL);
  // The sum is offset 34. The 5 is the length of the name Wells, so another name in the builder
  // moves the byte to be changed.
  badEnum[2 + 2 + 20 + 2 + 2 + 5 + 1] = 3;  // ObjQueryType behind the header, the name and the sub-type
  std::string badObjectType = ObjQueryStream(1, lqt_Group);
  const std::size_t objectAt = badObjectType.rfind(std::string("\x1E\x0E\x02", 3));  // TGQ_Object, lqot_Mespoint
  // The position serves as an index next, so a pattern that is not found has to stop the test
  // here.
  ASSERT_NE(objectAt, std::string::npos);
  // The class code in the two bytes before stays intact, so the object is recognised and then
  // fails on its type.
  badObjectType[objectAt + 2] = 9;
  // A search definition where the clause holds its list: a class the field does not declare.
  TLegacyStreamWriter wrongClass = TLegacyStreamWriter::TopLevel(kClassification, "Varnik-VLQOBJECT", 1, 0);
  // The two descriptors come in their regular place, so reading gets past them and fails at the
  // list.
  wrongClass.Descriptor("A").Descriptor("B");
  SearchDefObject(wrongClass, "x");
  // The cuts fall in the middle, one byte before the end and after 60 bytes. The member count case
  // asks for 1073741824 members with no byte behind the count.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"classification cut in its packets", classification.substr(0, classification.size() / 2)},
      {"classification cut in its last byte", classification.substr(0, classification.size() - 1)},
      {"object query cut", ObjQueryStream(2, lqt_Group).substr(0, 60)},
      {"query type beyond the group", badEnum},
      {"object type beyond the database", badObjectType},
      {"a list of the wrong class", wrongClass.Take()},
      {"member count beyond the bytes", TLegacyStreamWriter().Code(kClausels).Code(kLegacyCollectionCode).Int32(1 << 30).Take()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRaisedVarnikError error = ExpectVarnikError([&] {
      // A bare reader with Get is used because the streams begin with different classes, so no
      // single expected type would fit.
      TVarnikStream stream(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      reader.Get();
    });
    // Lines is printed on failure, as it shows which other error was raised instead.
    EXPECT_NE(error.Lines.find(GetResourceText(kMsgBadBlock)), std::string::npos) << error.Lines;
  }
}

// The codes stand in stored files, so a changed code would leave existing files unreadable or bind
// them to another class.
TEST_F(LegacyQueryTest, EveryClassOfTheFamilyIsRegisteredUnderItsCode) {
  using namespace query_codes;
  const struct {
    std::uint16_t code;
    const char* name;
  } classes[] = {
      {kLocation, "TGQ_Location"},       {kInvID, "TGQ_InvID"},
      {kAndClausel, "TGQ_AndClausel"},   {kOrClausel, "TGQ_OrClausel"},
      {kVisualField, "TGQ_VisualField"}, {kAbfrage, "TGQ_Abfrage"},
      {kObjQuery, "TGQ_ObjQuery"},       {kSearchDef, "TSVQ_SearchDef"},
      {kClausel, "TSVQ_Clausel"},        {kClausels, "TSVQ_Clausels"},
      {kLayer, "TSVQ_Layer"},            {kLayers, "TSVQ_Layers"},
      {kKlass, "TSVQ_Klass"},            {kClassification, "TSVQ_Classification"},
      {kObject, "TGQ_Object"},           {kPaket, "TSVQ_Paket"},
      {kPakete, "TSVQ_Pakete"},          {kGeneral, "TSVQ_General"},
      {kFolge, "TSVQ_Folge"},            {kFolgen, "TSVQ_Folgen"},
      {kKlassen, "TSVQ_Klassen"},        {kGenerals, "TSVQ_Generals"},
      {kAbfolgen, "TSVQ_Abfolgen"},      {kAbfolge, "TSVQ_Abfolge"},
      {kCalculation, "TSVQ_Calculation"}, {kCalculations, "TSVQ_Calculations"},
  };
  for (const auto& c : classes) {
    // The codes are held unsigned and cast for the lookup; one above 32767 would turn negative on
    // the way.
    const TSObjectClass* found = FindStreamClass(static_cast<std::int16_t>(c.code));
    // The name is read through this pointer next, so a missing class ends the test, with its code
    // printed to identify it.
    ASSERT_NE(found, nullptr) << c.code;
    EXPECT_EQ(found->Name, c.name);
  }
  // The two codes between the successions and the calculations were never used.
  EXPECT_EQ(FindStreamClass(3624), nullptr);
  // Null is the lookup's answer for a free code, so a class registered under either number would
  // show up here.
  EXPECT_EQ(FindStreamClass(3625), nullptr);
}

}  // namespace
}  // namespace varnik
