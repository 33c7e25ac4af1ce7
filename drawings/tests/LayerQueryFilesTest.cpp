// Layer-query files and their registry: the stream versions a query file is read in, the
// conversion of an older query, the search path and file list, loading once and only inside
// the registry's folders, the syntax classes, the syntax check and the preview report.
#include "drawings/layerqueries/LayerQueryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SignRecords.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryOperations.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LegacyLayerQueryContent.h"
#include "drawings/tests/support/TestRows.h"
#include "graphics/styles/SignReferences.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The enumerator is a bit number, so it is shifted into a mask before it goes to AddTable with the
// layer table of SyntaxDefinitions.
constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

// Creates a member of class T in a collection and gives it the ID and name by which the tests find
// it later. The cast fits because the collection is asked for exactly T's class; the caller gets a
// reference to go on filling the member.
template <class T>
T& Add(TG_Varnik* collection, std::uint16_t id, const std::string& name) {
  auto* member = static_cast<T*>(collection->AddClassToCollection(T::StaticVarnikClass()));
  member->SetMemberID(id);
  member->SetMemberName(name);
  return *member;
}

// A query of the object type: clause 3, main-layer classification 1 with a value, sub-layer
// classification 2, classification 4 that never holds, and the classification "SCHKOMP" of all.
std::unique_ptr<TGClass_SVQ_LayerQuery> SampleQuery(const std::string& objectType) {
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  query->SetObjectTypeDesc(objectType);
  query->SetSignDesc("TEST.SGN");
  TGClass_SVQ_Definitions& definitions = *query->Definitions();
  Add<TGClass_SVQ_Clausel>(definitions.Clausels(), 3, "Sand").SetClauselField("PETRO");
  auto& main = Add<TGClass_SVQ_Layer>(definitions.Layers(), 1, "Main layer");
  // "1=1" holds for any record, so classification 1 is confined to main layers by its search
  // setting alone. Classification 2 does the same for sub-layers.
  main.SetLayerDef("1=1");
  main.LayerSearch()->SetLayerSearch(qls_mainonly);
  // Gives the 5.00 that the preview report shows for the main layer. The sub-layer classification
  // has no expression and is reported with "-".
  main.LayerResult()->SetResultExpression("2.5*2");
  auto& sub = Add<TGClass_SVQ_Layer>(definitions.Layers(), 2, "Sub-layer");
  sub.SetLayerDef("1=1");
  sub.LayerSearch()->SetLayerSearch(qls_subonly);
  // "1=2" never holds, so this name must not turn up in the syntax check or in the report.
  Add<TGClass_SVQ_Layer>(definitions.Layers(), 4, "Never").SetLayerDef("1=2");
  // The list holds just the ID 0, which takes in all classifications. The preview of operation 1
  // therefore reports classifications 1 and 2 although neither is listed. The name "SCHKOMP"
  // matters as well, because the syntax check looks for an operation named like the layer table.
  Add<TGClass_SVQ_Operation>(query->Execute()->Classifications(), 1, "SCHKOMP").IDs()->AddID(0);
  return query;
}

// One string with the content of the query, so that two queries can be compared without going
// through their members.
std::string XmlOf(TGClass_SVQ_LayerQuery& query) { return query.SaveToClassXMLString(); }

// A hand-made stream: the header, then the root with the object type and sign table as strings
// of 16-bit length and code-page bytes, as version 8 stores them.
std::string EightBitFile(std::uint8_t major) {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(3627);
  writer.WriteSTM_ID("Varnik-VLQOBJECT");
  // Only this byte depends on the argument. The same content can thus be offered once as version 8
  // and once as version 9.
  writer.WriteByte(major);
  writer.WriteByte(0);
  writer.WriteByte(1);  // object record
  writer.WriteByte(0);
  writer.WriteWord16(857);
  writer.WriteWord32(2);
  // "\xC4" is the single code-page byte for "Ä"; the escape ends at R, which is no hexadecimal
  // digit. The length written before the text counts bytes, so it is 3 for "BÄR" here, where UTF-8
  // would need 4.
  for (const auto& [ident, text] : std::vector<std::pair<std::uint8_t, std::string>>{{1, "B\xC4R"}, {2, "TEST"}}) {
    writer.WriteByte(2);
    writer.WriteByte(ident);
    writer.WriteWord16(static_cast<std::uint16_t>(text.size()));
    writer.WriteBuffer(text.data(), text.size());
  }
  // Copies the bytes with their explicit size, because the content has zero bytes in it and the
  // stream ends with this function.
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

// Gives each test the folders a registry works with: the system folder for queries, SYSLIB for
// syntax classes, "User" as an additional search folder and "Outside", which is on no search path
// unless a test adds it.
class LayerQueryFilesTest : public TDrawingTest {
 protected:
  LayerQueryFilesTest() : TDrawingTest("layerquery-files"), FSettings(Folder() / "settings.ini") {
    SetCustomerSwitch(1, false);  // the configuration, program data in "Daten"
    fs::create_directories(SystemFolder());
    fs::create_directories(Folder() / "Daten" / "SYSLIB");
    fs::create_directories(Folder() / "User");
    fs::create_directories(Folder() / "Outside");
  }
  // Some tests install a registry for the whole program. Taking it away here keeps it from
  // reaching the next test.
  ~LayerQueryFilesTest() override { ReplaceLayerQueriesForTests(nullptr); }

  static fs::path SystemFolder() { return fs::path(TSVQ_LayerQueries::GetSystemFolder()); }
  fs::path SyslibFolder() const { return Folder() / "Daten" / "SYSLIB"; }

  // Writes a new sample query and returns the path as text, the form in which the registry takes
  // it. The extension is left to the caller, so the same content serves as ".VLQ" query and as
  // ".VLS" syntax class.
  std::string Save(const fs::path& file, const std::string& objectType = "BOHRUNG") {
    SampleQuery(objectType)->SaveVarnikClassToFile(file.string());
    return file.string();
  }

  // A registry stores its search path in the settings and the next one reads it back. With this
  // guard that happens in a file of the test folder.
  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- Stream versions ----

TEST_F(LayerQueryFilesTest, QueryFilesOfOurCodeRoundTripAsVersionNine) {
  const std::string file = Save(SystemFolder() / "A.VLQ");
  const std::string bytes = FileText(file);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader header(stream);
  EXPECT_EQ(header.ReadInt16(), 3627);

  TSVQ_LayerQueries registry;
  TGClass_SVQ_LayerQuery* loaded = registry.LoadLayerQuery(file);
  ASSERT_NE(loaded, nullptr);
  auto original = SampleQuery("BOHRUNG");
  // The loaded query is compared with a newly built sample and not with the object that was saved,
  // which no longer exists.
  EXPECT_EQ(XmlOf(*loaded), XmlOf(*original));
  const std::string again = (Folder() / "again.VLQ").string();
  loaded->SaveVarnikClassToFile(again);
  // Saving the loaded query again must give the same bytes, so neither reading nor writing may
  // add, drop or reorder anything.
  EXPECT_EQ(FileText(again), bytes);
}

TEST_F(LayerQueryFilesTest, VersionEightReadsEightBitTextsAndIsWrittenAsNine) {
  struct Case {
    const char* name;
    std::uint8_t major;
    // The two files differ in the version byte only. What is a valid text for version 8 must
    // therefore fail for version 9, which shows that the version decides how strings are read.
    bool reads;
  } cases[] = {{"version 8 in the code page", 8, true}, {"the same bytes as version 9", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = SystemFolder() / ("V" + std::to_string(c.major) + ".VLQ");
    PutFileText(file, EightBitFile(c.major));
    TSVQ_LayerQueries registry;
    if (!c.reads) {
      EXPECT_THROW(registry.LoadLayerQuery(file.string()), EVarnikError);
      // After a failed load the registry must not know the file, or a later call would be handed a
      // half-read query.
      EXPECT_EQ(registry.GetLayerQuery(file.string()), nullptr);
      continue;
    }
    TGClass_SVQ_LayerQuery* query = registry.LoadLayerQuery(file.string());
    ASSERT_NE(query, nullptr);
    // The one code-page byte 0xC4 has become the two UTF-8 bytes of "Ä" in memory.
    EXPECT_EQ(query->ObjectTypeDesc(), "BÄR");
    EXPECT_EQ(query->SignDesc(), "TEST");
    const fs::path saved = Folder() / "saved.VLQ";
    query->SaveVarnikClassToFile(saved.string());
    const std::string bytes = FileText(saved);
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(stream);
    reader.ReadInt16();
    // Walks over the header to the major version: first the 16-bit class ID, then the identifier
    // by the length word in front of it. The next byte is the version.
    reader.Skip(reader.ReadWord16());
    EXPECT_EQ(reader.ReadByte(), 9);
    auto reread = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    // Reading the saved file once more shows that the converted "Ä" also survives in the form of
    // version 9.
    reread->LoadVarnikClassFromFile(saved.string(), true);
    EXPECT_EQ(reread->ObjectTypeDesc(), "BÄR");
  }
}

// Each kind of damaged file must raise an EVarnikError and leave the registry without an entry.
// The files are made from one whole file, so each differs from a readable one in a single respect.
TEST_F(LayerQueryFilesTest, DamagedAndOlderFilesRaiseAndAddNothing) {
  std::string current = FileText(Save(Folder() / "whole.VLQ"));
  std::string older = current;
  older[2 + 2 + 16] = 7;  // major version behind the old class ID and the identifier
  std::string foreign = current;
  // Offset 4 is the first letter of the identifier, behind the 16-bit class ID and the 16-bit
  // length.
  foreign[2 + 2] = 'X';
  struct Case {
    const char* name;
    // The cut after 22 bytes for "header only" is 2 for the class ID, 2 for the length, 16 for the
    // identifier and 2 for the version bytes, so nothing of the root object is left.
    std::string bytes;
    std::uint16_t error;  // 0: any error
  } cases[] = {
      {"version 7 without the legacy reader", older, 3208},
      {"foreign identifier", foreign, 0},
      {"truncated", current.substr(0, current.size() / 2), 0},
      {"header only", current.substr(0, 22), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = SystemFolder() / "BAD.VLQ";
    PutFileText(file, c.bytes);
    // All cases use the same file name, and a registry does not reload a file it has loaded. A new
    // registry per case makes sure the file is really read.
    TSVQ_LayerQueries registry;
    try {
      registry.LoadLayerQuery(file.string());
      ADD_FAILURE() << "loaded";
    } catch (const EVarnikError& error) {
      if (c.error != 0) {
        EXPECT_EQ(error.GDError(), c.error);
      }
    }
    EXPECT_EQ(registry.GetLayerQuery(file.string()), nullptr);
  }
}

// The legacy stream object as the legacy reader will hand it over.
class TTestLegacyQuery : public TSObject, public ILegacyLayerQuery {
 public:
  // ConvertLegacyObject takes a TSObject, so the class has to be one and offer the legacy
  // interface besides. A plain TSObject without that interface is refused in
  // AnotherLegacyObjectIsABadBlock.
  TLegacyLayerQuery LegacyLayerQuery() const override { return Content; }
  TLegacyLayerQuery Content;
};

// Converts one legacy query in which the compared targets have values of their own and then
// compares them in a table of strings. A value that lands in the wrong member shows up under the
// name of its row.
TEST_F(LayerQueryFilesTest, LegacyConversionFillsEveryTarget) {
  TTestLegacyQuery legacy;
  legacy.Content = FullLegacyQuery();
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  query->ConvertLegacyObject(legacy);

  EXPECT_EQ(query->ObjectTypeDesc(), "BOHRUNG");
  EXPECT_EQ(query->SignDesc(), "OLD.SGN");
  EXPECT_DOUBLE_EQ(query->ModifyTimeStamp(), 45000.5);
  EXPECT_EQ(XmlOf(*query).find("GUDIC"), std::string::npos);

  const TGClass_SVQ_Clausel* clausel = query->FindClausel(5);
  // The pointers are asserted before the table is built, because the initialisers of the table
  // dereference all of them.
  ASSERT_NE(clausel, nullptr);
  const TGClass_SVQ_ClauselTransition& transition = *clausel->ClauselTransition();
  const TGClass_SVQ_ClauselAttributes& attributes = *clausel->ClauselAttributes();
  const TGClass_SVQ_Layer* layer = query->FindLayer(7);
  ASSERT_NE(layer, nullptr);
  const TGClass_SVQ_Paket* paket = query->FindPaket(3);
  ASSERT_NE(paket, nullptr);
  const TGClass_SVQ_Folge* folge = query->FindFolge(4);
  ASSERT_NE(folge, nullptr);
  const TGClass_SVQ_Calculation* calculation = query->FindCalculation(8);
  ASSERT_NE(calculation, nullptr);
  ASSERT_NE(query->FindClassification(1), nullptr);
  ASSERT_NE(query->FindGeneralisation(2), nullptr);
  ASSERT_NE(query->FindProfileType(6), nullptr);
  const TDrawSign layerSign = layer->LayerSign()->GetDrawSign();
  const TDrawSign paketSign = paket->PaketSign()->GetDrawSign();
  const TDrawSign folgeSign = folge->FolgeSign()->GetDrawSign();

  // Numbers are joined without a separator in several rows. "231" for the layer search is
  // LayerSearch 2, LayerSub 3 and LayerSubOE 1. In "10.500000 12.500000 14" each group is a flag
  // and its value: 1 and 0.5, 1 and 2.5, 1 and 4. std::to_string writes doubles with six decimals.
  struct Target {
    const char* name;
    std::string actual;
    // The ID lists keep order, zeros and repeats: the sequence expects "3,0,3" and not a sorted or
    // reduced list. The calculation row builds its text from the enumerator qlc_paket, so it does
    // not depend on the number behind it.
    std::string expected;
  } targets[] = {
      {"clause name", clausel->ClauselName(), "Gravel"},
      {"clause field", clausel->ClauselField(), "PETRO"},
      {"clause definition", clausel->ClauselDef()->SingleDef() + "|" + clausel->ClauselDef()->SingleQuant() + "|" +
                                clausel->ClauselDef()->SingleFZ(), "G|h|fz"},
      {"tree position", std::to_string(clausel->ClauselTreePos()->ClauselTreePosition()), "1"},
      {"transition", std::to_string(transition.ClauselTransition()), "3"},
      {"allow transition, sequence", std::to_string(transition.AllowTransition()) + std::to_string(transition.AllowSequence()), "11"},
      {"main must", transition.ClauselMainMust()->SingleDef(), "S"},
      {"main only/excl", std::to_string(transition.ClauselMainOE()), "1"},
      {"main only/excl definition", transition.ClauselMainOEDef()->SingleDef(), "U"},
      {"attributes", std::to_string(attributes.ClauselAttributes()), "3"},
      {"attribute must", attributes.ClauselAttrMust()->SingleDef(), "fS"},
      {"attribute only/excl", std::to_string(attributes.ClauselAttrOE()), "1"},
      {"attribute only/excl definition", attributes.ClauselAttrOEDef()->SingleDef(), "gS"},
      {"layer name", layer->LayerName(), "Gravels"},
      {"layer definition", layer->LayerDef(), "$5:"},
      {"layer search", std::to_string(layer->LayerSearch()->LayerSearch()) + std::to_string(layer->LayerSearch()->LayerSub()) +
                           std::to_string(layer->LayerSearch()->LayerSubOE()), "231"},
      {"sub-layer lists", layer->LayerSearch()->LayerSubMust()->GetSeparatedIDs(U',') + "|" +
                              layer->LayerSearch()->LayerSubOEDef()->GetSeparatedIDs(U','), "8,9|10"},
      {"layer ground water", std::to_string(layer->LayerGroundWater()->GroundWater()), "2"},
      {"layer sign", layer->LayerSign()->SignDefs()->SignTab() + " " + std::to_string(layerSign.MainSign[0].Index) + " " +
                         std::to_string(layerSign.SignColor) + " " + std::to_string(layerSign.BackColor),
       "OLD.SGN 12 255 16777215"},
      {"layer result", std::to_string(layer->LayerResult()->ResultGUID()) + " " + layer->LayerResult()->ResultExpression(),
       "77 $DEPTHTO$"},
      {"classification IDs", query->FindClassification(1)->IDs()->GetSeparatedIDs(U','), "7,8"},
      {"packet name, layers", paket->PaketName() + " " + paket->LayerList()->GetSeparatedIDs(U','), "Pack 7"},
      {"packet thickness", std::to_string(paket->PaketThickness()->LegeMaechtFest()) + std::to_string(paket->PaketThickness()->MaechtIncZw()) +
                               " " + std::to_string(paket->PaketThickness()->MinMaecht()) + " " + std::to_string(paket->PaketThickness()->MaxMaecht()),
       "11 1.500000 9.500000"},
      {"packet general", std::to_string(paket->PaketGeneral()->UseMaechtEinzel()) + std::to_string(paket->PaketGeneral()->MaechtEinzel()) + " " +
                             std::to_string(paket->PaketGeneral()->UseMaechtSumme()) + std::to_string(paket->PaketGeneral()->MaechtSumme()) + " " +
                             std::to_string(paket->PaketGeneral()->UseAnzahlEinzel()) + std::to_string(paket->PaketGeneral()->AnzahlEinzel()),
       "10.500000 12.500000 14"},
      {"packet storeys", paket->PaketStockwerk()->StockwerkList()->GetSeparatedIDs(U','), "1,2"},
      {"packet sign", std::to_string(paketSign.MainSign[0].Index) + " " + std::to_string(paketSign.SignColor) + " " +
                          std::to_string(paketSign.BackColor), "13 1 2"},
      {"packet result", std::to_string(paket->PaketResult()->ResultGUID()) + " " + paket->PaketResult()->ResultExpression(), "88 $COUNT$"},
      {"generalisation IDs", query->FindGeneralisation(2)->IDs()->GetSeparatedIDs(U','), "3"},
      {"sequence name, packets", folge->FolgeName() + " " + folge->PaketList()->GetSeparatedIDs(U','), "Series 3,0,3"},
      {"sequence depth", std::to_string(folge->FolgeDepth()->TiefenCheck()) + " " + std::to_string(folge->FolgeDepth()->TiefeMin()) + " " +
                             std::to_string(folge->FolgeDepth()->TiefeMax()) + " " + std::to_string(folge->FolgeDepth()->TiefenBereich()),
       "1 1.000000 20.000000 2"},
      {"sequence ground water", std::to_string(folge->FolgeGroundWater()->GroundWater()), "1"},
      {"sequence storeys", folge->FolgeStockwerk()->StockwerkList()->GetSeparatedIDs(U','), "2"},
      {"sequence sign", std::to_string(folgeSign.MainSign[0].Index) + " " + std::to_string(folgeSign.SignColor) + " " +
                            std::to_string(folgeSign.BackColor), "14 3 4"},
      {"sequence result", std::to_string(folge->FolgeResult()->ResultGUID()), "99"},
      {"profile type IDs", query->FindProfileType(6)->IDs()->GetSeparatedIDs(U','), "4"},
      {"calculation", calculation->CalculationName() + " " + std::to_string(calculation->CalculationBasis()) + " " +
                          std::to_string(calculation->BasisID()) + " " + std::to_string(calculation->GeneralID()) + " " +
                          calculation->Expression(),
       "Calc " + std::to_string(qlc_paket) + " 3 2 $1$*2"},
  };
  for (const Target& t : targets) EXPECT_EQ(t.actual, t.expected) << t.name;
}

// An object that does not offer the legacy interface must raise error 1631 and may not be taken
// for an empty query.
TEST_F(LayerQueryFilesTest, AnotherLegacyObjectIsABadBlock) {
  TSObject other;
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  try {
    query->ConvertLegacyObject(other);
    ADD_FAILURE() << "converted";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 1631);
  }
}

// ---- Loading once, inside the folders ----

TEST_F(LayerQueryFilesTest, NamesDifferingInCaseGiveOneLoadedQuery) {
  const std::string file = Save(SystemFolder() / "Mixed.VLQ");
  TSVQ_LayerQueries registry;
  TGClass_SVQ_LayerQuery* first = registry.LoadLayerQuery(file);
  ASSERT_NE(first, nullptr);
  const std::string upper = (SystemFolder() / "MIXED.vlq").string();
  // Where the file system tells letter case apart, no file has this name. The query is then found
  // among the loaded ones, and the same pointer shows that no second copy was made.
  EXPECT_EQ(registry.LoadLayerQuery(upper), first);
  EXPECT_EQ(registry.GetLayerQuery(upper), first);
  // Never reloaded, even when the file changed.
  first->SetSignDesc("CHANGED");
  // The file now holds no readable query, so a second reading would raise. The changed sign table
  // proves that the answer comes from the object in memory.
  PutFileText(file, "broken");
  EXPECT_EQ(registry.LoadLayerQuery(file)->SignDesc(), "CHANGED");
  // Only unloading removes the entry; from here on the pointer first must not be used.
  registry.UnLoadLayerQuery(first);
  EXPECT_EQ(registry.GetLayerQuery(file), nullptr);
}

TEST_F(LayerQueryFilesTest, FilesOutsideTheSearchFoldersAreNeverOpened) {
  // A damaged file raises when opened: null proves it was not.
  PutFileText(Folder() / "Outside" / "Evil.VLQ", "broken");
  // Two links inside the system folder, one to a folder and one to a file. Their paths begin with
  // an allowed folder although the target lies outside, so comparing the text of the paths would
  // not be enough.
  fs::create_directory_symlink(Folder() / "Outside", SystemFolder() / "link");
  fs::create_symlink(Folder() / "Outside" / "Evil.VLQ", SystemFolder() / "Evil.VLQ");
  TSVQ_LayerQueries registry;
  const std::string system = SystemFolder().string();
  // The names try the outside file directly, by "..", through the linked folder and through the
  // linked file. The last one does not exist at all and must give null as well, not an exception.
  for (const std::string& name :
       {(Folder() / "Outside" / "Evil.VLQ").string(), system + "/../../Outside/Evil.VLQ", system + "/link/Evil.VLQ",
        system + "/Evil.VLQ", system + "/Missing.VLQ"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(registry.LoadLayerQuery(name), nullptr);
  }
  // A folder on the search path is a root of its own.
  registry.AddSearchPath((Folder() / "Outside").string());
  // The same file now raises, which shows that it is really damaged and that the null results
  // above came from the folder check.
  EXPECT_THROW(registry.LoadLayerQuery((Folder() / "Outside" / "Evil.VLQ").string()), EVarnikError);
}

// ---- The layer column's sign table ----

// The sign table a column over a layer query draws with: its query sign's, or that of the
// stored query its operation names; empty (the translation type's stays) when none loads.
TEST_F(LayerQueryFilesTest, LayerColumnSignTableOfItsQuery) {
  // The sample query names "TEST.SGN" as its sign table, so this value in a row means the stored
  // file was read.
  const std::string stored = Save(SystemFolder() / "Signs.VLQ");
  PutFileText(SystemFolder() / "Damaged.VLQ", "broken");
  const std::string outside = Save(Folder() / "Outside" / "Signs.VLQ");
  // Empties the registration and keeps what was there, so that the functions under test are the
  // registered ones. The last line of the test puts the former ones back.
  auto former = RegisterLayerColumnQueries(nullptr);
  RegisterLayerColumnQueryOperations();
  const struct {
    const char* Name;
    TLayerQueryType Type;
    std::string SignTable;  // of the single query's sign
    std::string File;       // of the operation
    bool Registry;
    // The type alone decides the source. A single query answers "QUERY.SGN" although a stored file
    // is set too, and an operation answers "TEST.SGN" although its column has a sign table of its
    // own. A damaged file gives an empty text here, where loading it directly raises.
    std::string Expected;
  } cases[] = {
      {"single query", dloglqt_singlequery, "QUERY.SGN", stored, true, "QUERY.SGN"},
      {"single query without sign table", dloglqt_singlequery, "", stored, true, ""},
      {"stored query", dloglqt_operation, "QUERY.SGN", stored, true, "TEST.SGN"},
      {"stored query by the root macro", dloglqt_operation, "", "$%VARNIKROOT$QUERYDEF/Signs.VLQ", true, "TEST.SGN"},
      {"missing file", dloglqt_operation, "", (SystemFolder() / "None.VLQ").string(), true, ""},
      {"damaged file", dloglqt_operation, "", (SystemFolder() / "Damaged.VLQ").string(), true, ""},
      {"outside the search folders", dloglqt_operation, "", outside, true, ""},
      {"no registry", dloglqt_operation, "", stored, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row starts with a new registry, or with none, so no query loaded by an earlier row can
    // answer.
    ReplaceLayerQueriesForTests(c.Registry ? std::make_unique<TSVQ_LayerQueries>() : nullptr);
    auto column = TG_Varnik::CreateRoot<TGClass_DrawLog>();
    TGClass_LogDataSource* source = column->LogParams()->LogDataSource();
    source->SetSignSourceType(dlogsst_query);
    TGClass_LogLayerQuery* settings = source->LayerQuery();
    settings->SetLayerQueryType(c.Type);
    settings->LayerSingleQuery()->QuerySign()->SetVectorSign(c.SignTable, 4, 0xFF, 0xFF, 0);
    settings->LayerQueryOperation()->SetOperationFile(c.File);
    EXPECT_EQ(LayerColumnQueries().QuerySignTable(*column), c.Expected);
  }
  RegisterLayerColumnQueries(std::move(former));
}

// ---- Search path and file list ----

TEST_F(LayerQueryFilesTest, SearchPathKeepsTheSystemFolderFirstAndUnsaved) {
  Save(SystemFolder() / "B.VLQ");
  Save(SystemFolder() / "a.VLQ");
  Save(Folder() / "User" / "C.VLQ");
  // A file with another extension, which must not appear in the list.
  PutFileText(SystemFolder() / "notes.txt", "");
  // The system folder as configured and once more without its delimiter, in other letter case.
  const std::string system = TSVQ_LayerQueries::GetSystemFolder();
  // Cuts off the closing delimiter. The replacement below then overwrites the last eight
  // characters, the folder name, with the lower-case spelling, so the result names the system
  // folder in a different way.
  std::string systemAgain = system.substr(0, system.size() - 1);
  systemAgain.replace(systemAgain.size() - 8, 8, "querydef");
  const std::string user = (Folder() / "User").string();
  {
    // The block ends this registry before the settings are read, so what follows sees only what
    // was saved.
    TSVQ_LayerQueries registry;
    EXPECT_EQ(registry.SearchFolders(), TSVQ_LayerQueries::GetSystemFolder());
    TStringList paths;
    for (const std::string& line : {system, std::string(), systemAgain, user}) paths.Add(line);
    registry.SetSearchPath(paths);
    // The empty line is dropped, and the system folder in its own spelling is not repeated. The
    // variant without delimiter stays in this text, but it adds no files: the list below has three
    // entries.
    EXPECT_EQ(registry.SearchFolders(), system + ";" + systemAgain + ";" + user);
    const TStringList& files = registry.GetFileNames();
    ASSERT_EQ(files.Count(), 3);
    // "a" before "B" is the order without regard to letter case; by byte values the capital would
    // come first.
    EXPECT_EQ(fs::path(files[0]).filename(), "a.VLQ");
    EXPECT_EQ(fs::path(files[1]).filename(), "B.VLQ");
    EXPECT_EQ(fs::path(files[2]).filename(), "C.VLQ");
  }
  TStringList saved;
  RegReadStringList(kLayerQuerySettingsKey, kLayerQuerySearchPathSection, "P", saved, 100);
  // Four lines were set and one is saved. Neither the system folder, in either spelling, nor the
  // empty line goes into the settings, so a system folder configured differently later leaves no
  // old path behind.
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved[0], user);
  TSVQ_LayerQueries restarted;
  EXPECT_EQ(restarted.SearchFolders(), TSVQ_LayerQueries::GetSystemFolder() + ";" + user);

  // Cleared by hand, so that the check below can tell whether adding a path has asked for a new
  // search.
  restarted.DoNewSearch = false;
  std::string upper = user;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can have for letters outside ASCII.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The folder is on the path already, in other letter case. Adding it must change neither the
  // list nor the search flag.
  restarted.AddSearchPath(upper);
  EXPECT_FALSE(restarted.DoNewSearch);
  EXPECT_EQ(restarted.SearchFolders(), TSVQ_LayerQueries::GetSystemFolder() + ";" + user);
}

TEST_F(LayerQueryFilesTest, ListAppendsAndSelectionsNameTheirFile) {
  // Five files, so that valid positions run from 0 to 4.
  for (const char* name : {"Q0", "Q1", "Q2", "Q3", "Q4"}) Save(SystemFolder() / (std::string(name) + ".VLQ"));
  TSVQ_LayerQueries registry;
  TStringList list;
  list.Add("kept");
  registry.GetLayerQueriesList(list);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_EQ(list[0], "kept");
  EXPECT_EQ(list[1], "Q0 [0]");
  EXPECT_EQ(list[5], "Q4 [4]");
  struct Case {
    const char* selection;
    std::string file;
  } cases[] = {
      {"Q3 [3]", "Q3.VLQ"}, {"[9] Q4 [4]", "Q4.VLQ"}, {"Q4 [7]", ""}, {"Q4 [-1]", ""}, {"Q4", ""}, {"Q4 [x]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    const std::string file = registry.GetIndexFileName(c.selection);
    EXPECT_EQ(file.empty() ? std::string() : fs::path(file).filename().string(), c.file);
  }
  // The empty name of an index out of range loads nothing, so no operation is listed.
  EXPECT_EQ(registry.LoadLayerQuery(registry.GetIndexFileName("Q4 [7]")), nullptr);
}

TEST_F(LayerQueryFilesTest, UnreadableSearchFolderRaisesWithThePath) {
  TSVQ_LayerQueries registry;
  TStringList paths;
  paths.Add((Folder() / "User").string());
  registry.SetSearchPath(paths);
  fs::permissions(Folder() / "User", fs::perms::none);
  std::error_code denied;
  // Tries the folder independently of the registry, since some accounts can read it in spite of
  // the permissions. The form with an error code does not throw; the check below runs only if
  // access was really denied.
  fs::directory_iterator probe(Folder() / "User", denied);
  const bool readable = !denied;
  if (!readable) {
    try {
      registry.GetFileNames();
      // Running as root reads every folder.
    } catch (const EVarnikError& error) {
      // The message has to name the folder, as a search path may hold several.
      EXPECT_NE(error.Message().find((Folder() / "User").string()), std::string::npos);
      EXPECT_EQ(registry.FileNames().Count(), 0);
    }
  }
  // Gives the permissions back, so that the folder can be removed after the test.
  fs::permissions(Folder() / "User", fs::perms::owner_all);
}

// ---- Syntax classes ----

class LayerQuerySyntaxTest : public LayerQueryFilesTest {
 protected:
  // Builds a borehole object with one main layer from 0 to 4 and its two sub-layers, 0 to 1.5 and
  // 1.5 to 4. All three rows share LAYERID 1; LAYERCNTR 0 marks the main layer, 1 and 2 the
  // sub-layers.
  LayerQuerySyntaxTest() {
    FDefinitions = SyntaxDefinitions();
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, "BOHRUNG");
    FMain = AppendTestRow(*FObject, "SCHKOMP", {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "4"}});
    AppendTestRow(*FObject, "SCHKOMP", {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "0"}, {"DEPTHTO", "1.5"}});
    AppendTestRow(*FObject, "SCHKOMP", {{"LAYERID", "1"}, {"LAYERCNTR", "2"}, {"DEPTHFROM", "1.5"}, {"DEPTHTO", "4"}});
    FInfo.ObjectDescriptor = "BOHRUNG";
  }
  TGClass_Table& Table() { return *FObject->TABLES_TableNeeded("SCHKOMP"); }

  // Makes a new set of definitions with each call, because the fixture keeps one and the core
  // start is given another. Both object types use the same layer table, so they differ only in
  // whether a syntax file exists.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> SyntaxDefinitions() {
    auto definitions = NewDefinitions();
    AddType(*definitions, "BOHRUNG", {"SCHKOMP"});
    AddType(*definitions, "PEGEL", {"SCHKOMP"});
    AddTable(*definitions, "SCHKOMP", 2, {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO"},
             kComponents);
    return definitions;
  }

  // Declared before FObject, which was initialised with these definitions, and therefore destroyed
  // after it.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  // Points to the main-layer row inside FObject and does not own it.
  TGClass_Record* FMain = nullptr;
  TVarnikObjectLayerQueryInfo FInfo;
};

TEST_F(LayerQuerySyntaxTest, SyntaxClassesOfTheObjectTypes) {
  Save(SyslibFolder() / "BOHRUNG.VLS");
  // Lies in the folder for queries, not in SYSLIB. The content is unreadable, so LoadSyntaxClasses
  // would raise if it looked here.
  PutFileText(SystemFolder() / "PEGEL.VLS", "outside the system library");
  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(*FDefinitions);
  struct Case {
    const char* objectType;
    const char* table;
    bool hasClass;
    std::int32_t operationID;
  } cases[] = {
      {"BOHRUNG", "SCHKOMP", true, 1}, {"bohrung", "SCHKOMP", true, 1}, {"BOHRUNG", "schkomp", true, -1},
      {"BOHRUNG", "OTHER", true, -1},  {"PEGEL", "SCHKOMP", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.objectType) + " " + c.table);
    TGClass_SVQ_LayerQuery* syntax = registry.GetSyntaxClass(c.objectType);
    EXPECT_EQ(syntax != nullptr, c.hasClass);
    if (syntax != nullptr) {
      EXPECT_TRUE(syntax->IsSyntax);
    }
    EXPECT_EQ(registry.GetSyntaxOperationID(c.objectType, c.table), c.operationID);
  }
  // A query loaded from a search folder is no syntax class.
  const std::string plain = Save(SystemFolder() / "PLAIN.VLQ", "PEGEL");
  ASSERT_NE(registry.LoadLayerQuery(plain), nullptr);
  EXPECT_EQ(registry.GetSyntaxClass("PEGEL"), nullptr);
}

// Step 22 of the core start alone, after the object-type definitions.
TEST_F(LayerQuerySyntaxTest, CoreStartMakesTheRegistryAndADamagedSyntaxClassStopsIt) {
  struct Case {
    const char* name;
    bool damaged;
  } cases[] = {{"whole syntax class", false}, {"damaged syntax class", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pass overwrites the whole file of the first one under the same name.
    if (c.damaged) {
      PutFileText(SyslibFolder() / "BOHRUNG.VLS", "damaged");
    } else {
      Save(SyslibFolder() / "BOHRUNG.VLS");
    }
    ResetCoreSystemFileStepsForTests();
    // The other steps are registered without functions, so the start runs through them and only
    // the object-type definitions and the registry do any work.
    for (TCoreSystemFileStep step : {TCoreSystemFileStep::SystemFolderCheck, TCoreSystemFileStep::EditDimension,
                                     TCoreSystemFileStep::UsersAndGroups, TCoreSystemFileStep::PaperSizes})
      RegisterCoreSystemFileStep(step, nullptr, nullptr);
    // The registry step needs the definitions, since it looks for a syntax class for the object
    // types in them. They are handed over to the system here and freed by the second function.
    RegisterCoreSystemFileStep(
        TCoreSystemFileStep::ObjectTypeDefinitions, 6, [] { ReplaceSystemObjectTypeDefinitions(SyntaxDefinitions()); },
        [] { FreeSystemObjectTypeDefinitions(); });
    RegisterLayerQueryRegistry();
    if (c.damaged) {
      // The exception must leave LoadCoreSystemFiles, and the start must not count as done.
      EXPECT_THROW(LoadCoreSystemFiles(), EVarnikError);
      EXPECT_FALSE(CoreSystemFilesLoaded());
    } else {
      LoadCoreSystemFiles();
      ASSERT_NE(LayerQueries(), nullptr);
      EXPECT_NE(LayerQueries()->GetSyntaxClass("BOHRUNG"), nullptr);
    }
    // Called after the failed start as well; in both cases no registry may remain.
    FreeCoreSystemFiles();
    EXPECT_EQ(LayerQueries(), nullptr);
    // Takes the registered steps away again, so that neither the next pass nor another test finds
    // them.
    ResetCoreSystemFileStepsForTests();
  }
}

TEST_F(LayerQuerySyntaxTest, DamagedSyntaxClassRaisesOutOfTheLoad) {
  PutFileText(SyslibFolder() / "BOHRUNG.VLS", "damaged");
  TSVQ_LayerQueries registry;
  // A damaged syntax class is an error for the caller. It is not treated like a missing file,
  // which merely leaves the object type without a class.
  EXPECT_THROW(registry.LoadSyntaxClasses(*FDefinitions), EVarnikError);
  EXPECT_EQ(registry.GetSyntaxClass("BOHRUNG"), nullptr);
}

TEST_F(LayerQuerySyntaxTest, DescriptorThatIsNoPlainNameHasNoSyntaxClass) {
  // From SYSLIB the descriptor "../EVIL" would lead to exactly this file. It is a whole query, so
  // it would load and be found if the descriptor were simply put into a path.
  Save(Folder() / "Daten" / "EVIL.VLS");
  FDefinitions->GetObjectTypes()->ObjectType(1)->SetDescriptor("../EVIL");
  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(*FDefinitions);
  EXPECT_EQ(registry.GetSyntaxClass("BOHRUNG"), nullptr);
  EXPECT_EQ(registry.GetSyntaxClass("../EVIL"), nullptr);
}

TEST_F(LayerQuerySyntaxTest, SyntaxCheckNamesTheFirstHoldingClassification) {
  TSVQ_LayerQueries registry;
  // Before any syntax class is loaded there is nothing to check against, and the answer is empty.
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(FInfo, Table(), *FMain), "");
  Save(SyslibFolder() / "BOHRUNG.VLS");
  registry.LoadSyntaxClasses(*FDefinitions);
  // The record is a main layer, so classification 1 holds by "1=1" and its name is the answer.
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(FInfo, Table(), *FMain), "Main layer");
  // An object type without ".VLS" file: no syntax error for any of its records.
  TVarnikObjectLayerQueryInfo other = FInfo;
  other.ObjectDescriptor = "PEGEL";
  // Makes sure the loop below really has the three rows to go through.
  ASSERT_EQ(Table().RecordCount(), 3);
  for (std::int32_t i = 0; i < Table().RecordCount(); ++i)
    EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(other, Table(), *Table().GetRecord(i)), "") << i;
  // A syntax class without a classification named like the layer table.
  registry.GetSyntaxClass("BOHRUNG")->FindClassification(1)->SetOperationName("OTHER");
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(FInfo, Table(), *FMain), "");
}

TEST_F(LayerQuerySyntaxTest, PreviewReportOfARecordWithTwoSubLayers) {
  const std::string file = Save(SystemFolder() / "Preview.VLQ");
  TSVQ_LayerQueries registry;
  std::string signDesc;
  TLayerSign sign;
  TStringList text;
  // The file exists but has no operation 9. This and the missing file below are answered with
  // false, not with an exception, and leave the text list empty.
  EXPECT_FALSE(registry.SVQMain_LayerQueryPreview(file, 9, FInfo, Table(), *FMain, signDesc, sign, text));
  EXPECT_FALSE(registry.SVQMain_LayerQueryPreview(SystemFolder().string() + "/none.VLQ", 1, FInfo, Table(), *FMain,
                                                  signDesc, sign, text));
  EXPECT_EQ(text.Count(), 0);
  // The call starts from the main layer's record and reports its sub-layers too. Operation 1 takes
  // in all classifications, and each layer lists only those that hold for it.
  ASSERT_TRUE(registry.SVQMain_LayerQueryPreview(file, 1, FInfo, Table(), *FMain, signDesc, sign, text));
  EXPECT_EQ(signDesc, "TEST.SGN");
  const std::string rule(120, '-');
  // Each of the three layers has two blocks: the classifications with title, blank line, name,
  // value, rule and blank line, then the single conditions with four lines. That makes 10 lines a
  // layer and 30 in all. "5.00" comes from "2.5*2", and classification 4 is missing because it
  // never holds.
  const std::vector<std::string> expected = {
      "Main-layer (0.00 - 4.00) Layer classification:", "", "0001: Main layer", "Calculation value: 5.00", rule, "",
      "Main-layer (0.00 - 4.00) Single conditions:", "", rule, "",
      "Sub-layer 1 (0.00 - 1.50) Layer classification:", "", "0002: Sub-layer", "Calculation value: -", rule, "",
      "Sub-layer 1 (0.00 - 1.50) Single conditions:", "", rule, "",
      "Sub-layer 2 (1.50 - 4.00) Layer classification:", "", "0002: Sub-layer", "Calculation value: -", rule, "",
      "Sub-layer 2 (1.50 - 4.00) Single conditions:", "", rule, "",
  };
  // Has to stop the test if the count differs, since the loop uses the same index for both lists.
  ASSERT_EQ(text.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < text.Count(); ++i) EXPECT_EQ(text[i], expected[static_cast<std::size_t>(i)]) << "line " << i;
}

}  // namespace
}  // namespace varnik
