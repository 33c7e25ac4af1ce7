// Generalisations and profile types over small layer tables: each layer's NAME makes one layer
// classification true ("A" 1, "B" 2, "C" 3, "X" none), so a table reads as a string of codes
// with thicknesses. Packet building with its thickness and intercalation limits, storey filters,
// packet formulas, sequence matching with wildcards and checks, and the temporary operations.
#include "drawings/layerqueries/LayerQueryPackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayerQueryTestTable.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// A numeric field behind the depths, for the packet formulas.
constexpr std::int32_t kLQValue = kLQAdd + 1;

// Limits left at -1 are off.
struct TPaketSetup {
  const char* Layers;
  bool Fest = false;
  bool IncZw = false;
  double Min = 0, Max = 0;
  // Paket() switches a limit on for values from 0 up, so 0 is a real limit here (no intercalation
  // thickness allowed) and not another way of saying off.
  double Einzel = -1, Summe = -1;
  int Anzahl = -1;
  // Comma-separated storey numbers; an empty list restricts nothing.
  const char* Storeys = "";
  std::uint16_t ID = 0;  // 0: the next free one
};

struct TFolgeSetup {
  // Packet IDs from top to bottom, with 0 as the wildcard that skips layers of other packets.
  const char* Pakete;
  // Range, Min and Max are stored in any case but matter only while this is true.
  bool Depth = false;
  TSVQ_FolgenTiefe Range = qlf_begin;
  double Min = 0, Max = 0;
  TSVQ_GrundWasser Water = qlw_egal;
  const char* Storeys = "";
};

void SetIDs(TGClass_IDList* AList, std::string_view AIDs) { AList->SetSeparatedIDs(AIDs, U',', false, false); }

class LayerQueryPacketsTest : public TDrawingTest {
 protected:
  // Tests that use a single query can start at once; the table-driven tests call NewQuery again
  // for each case.
  LayerQueryPacketsTest() : TDrawingTest("layerquery-packets") { NewQuery(); }

  // Replaces the query, and with it the packets, sequences and operations of the previous case, so
  // that automatic IDs start at 1 again. The info member survives: a value such as the ground
  // water level stays until a test sets it anew.
  void NewQuery() {
    query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    query->SetObjectTypeDesc("BORE");
    info.ObjectDescriptor = "BORE";
    // Replaces the real translation of record data: "$NAME$" loses its dollar signs and the rest
    // is looked up as a field name of the table. Capturing this works because info is a member of
    // the same fixture.
    info.OnTranslateRecordData = [this](std::string_view macro, std::int32_t, std::string_view,
                                        const TGClass_Record* record, const TGClass_TableStructure& structure,
                                        const TLTO_CalculatedLocTypeVars&, TVarnikFieldType& type, std::string_view,
                                        TSVO_TransOpts) {
      std::string name(macro);
      std::erase(name, '$');
      // The type is set before the record is looked at, so a call with a null record still learns
      // whether the macro is numeric.
      type = name == "VALUE" ? varnft_Double : varnft_Text;
      const std::string value = record != nullptr ? record->GetValue(structure.GetFieldDefs()->FindFieldIndex(name)) : "";
      // A field holding "!" makes the run raise; TemporaryOperations uses this to break a
      // classification halfway.
      if (value == "!") throw EVarnikError::CreateStr("translation failed");
      return value;
    };
    // Has to follow the assignments to info above. Tests that change info later make this call
    // again.
    query->SVQMain_InitLayerQueryExecute(info);
    // The order matters: the layers get the IDs 1, 2 and 3 by being added in turn, and the packet
    // lists in the tests refer to these numbers. No definition mentions X, so such a layer fits
    // none.
    for (const char* code : {"A", "B", "C"}) {
      auto& layer = Add<TGClass_SVQ_Layer>(query->Definitions()->Layers());
      layer.SetLayerName(code);
      layer.SetLayerDef(std::string("$NAME$ = '") + code + "'");
    }
  }

  // "A1 B0.5 X2": code and thickness per layer, from depth 0 down; VALUE numbers the layers.
  void Table(std::string_view layers) {
    table = NewLayerQueryTestTable("");
    // Appended behind the fields of the helper's table, which must put it at index kLQValue, since
    // the loop below writes it by index.
    table->GetTableStructure()->GetFieldDefs()->AddField("VALUE", "N", 8, 2);
    std::istringstream in{std::string(layers)};
    std::string token;
    double bottom = 0;
    while (in >> token) {
      // Thicknesses are summed up because the table stores the lower depth: "A1 B0.5 X2" gives 1,
      // 1.5 and 3.5.
      bottom += std::stod(token.substr(1));
      TGClass_Record* record = table->AppendRecord();
      // The count already includes the new record, so IDs run from 1 and FindRecord(2) finds the
      // second layer.
      record->RecordID = table->RecordCount();
      record->SetValueInt(kLQLayerID, record->RecordID);
      record->SetValueInt(kLQCounter, 0);
      record->SetValue(kLQDepthTo, FloatToStrPoint(bottom));
      record->SetValue(kLQName, token.substr(0, 1));
      record->SetValueInt(kLQValue, record->RecordID);
    }
  }

  template <class T>
  T& Add(TG_Varnik* ACollection) {
    // The cast is unchecked; it holds because the collection is asked for exactly the class of T.
    return *static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
  }
  // Adds a packet to the current query, so NewQuery must not come between this call and the run.
  // The returned reference lets a test change the formula between runs.
  TGClass_SVQ_Paket& Paket(const TPaketSetup& setup, std::string_view formula = "") {
    auto& paket = Add<TGClass_SVQ_Paket>(query->Definitions()->Pakete());
    // Without this the packet keeps the ID it got on being added, which is its position in the
    // case's list.
    if (setup.ID != 0) paket.SetPaketID(setup.ID);
    SetIDs(paket.LayerList(), setup.Layers);
    TGClass_SVQ_PaketThickness* thickness = paket.PaketThickness();
    thickness->SetLegeMaechtFest(setup.Fest);
    thickness->SetMaechtIncZw(setup.IncZw);
    thickness->SetMinMaecht(setup.Min);
    thickness->SetMaxMaecht(setup.Max);
    TGClass_SVQ_PaketGeneral* general = paket.PaketGeneral();
    // The limit and its switch are separate properties. With the default -1 the number is stored
    // too, but the switch stays off.
    general->SetUseMaechtEinzel(setup.Einzel >= 0);
    general->SetMaechtEinzel(setup.Einzel);
    general->SetUseMaechtSumme(setup.Summe >= 0);
    general->SetMaechtSumme(setup.Summe);
    general->SetUseAnzahlEinzel(setup.Anzahl >= 0);
    general->SetAnzahlEinzel(static_cast<std::int16_t>(setup.Anzahl));
    SetIDs(paket.PaketStockwerk()->StockwerkList(), setup.Storeys);
    paket.PaketResult()->SetResultExpression(formula);
    return paket;
  }
  // Sequences get their IDs in the order of the calls, so the second one of a case shows up as
  // "2/..." in the expected text.
  TGClass_SVQ_Folge& Folge(const TFolgeSetup& setup) {
    auto& folge = Add<TGClass_SVQ_Folge>(query->Definitions()->Folgen());
    SetIDs(folge.PaketList(), setup.Pakete);
    TGClass_SVQ_FolgeDepth* depth = folge.FolgeDepth();
    depth->SetTiefenCheck(setup.Depth);
    depth->SetTiefenBereich(setup.Range);
    depth->SetTiefeMin(setup.Min);
    depth->SetTiefeMax(setup.Max);
    folge.FolgeGroundWater()->SetGroundWater(setup.Water);
    SetIDs(folge.FolgeStockwerk()->StockwerkList(), setup.Storeys);
    return folge;
  }
  // Works for generalisations and profile types alike and returns the ID with which Generalise or
  // Profile starts the run. The list "0" takes in all packets or sequences of the query.
  std::uint16_t Operation(TG_Varnik* ACollection, std::string_view ids) {
    auto& operation = Add<TGClass_SVQ_Operation>(ACollection);
    SetIDs(operation.IDs(), ids);
    return operation.OperationID();
  }

  TSVQ_ClassError Generalise(std::uint16_t generalisation) {
    // A fresh list for each run, so that layers of an earlier run can't satisfy a check, also when
    // the run ends with an error code.
    results = TSVO_QSchichten();
    return query->ExecuteGeneralisation(generalisation, *table, false, 0, 0, false, results);
  }
  TSVQ_ClassError Profile(std::uint16_t profileType) {
    results = TSVO_QSchichten();
    return query->ExecuteProfileType(profileType, *table, false, 0, 0, false, results);
  }

  // "id/storey:top-bottom" per main layer, "-:top-bottom" without packet or sequence.
  std::string Layers(bool sequences) const {
    std::string text;
    for (const auto& main : results.Schichten) {
      const TSVO_QSSchicht& layer = *main->MSchicht;
      // A main layer carries both IDs; which one counts depends on whether a profile type or a
      // generalisation was run.
      const std::uint16_t id = sequences ? layer.FolgeID : layer.PaketID;
      if (!text.empty()) text += ' ';
      // "1/2:2-3" reads as the second storey of packet 1 from depth 2 to 3. ID 0 marks a layer
      // that nothing matched, and its storey number is left out.
      text += id == 0 ? "-" : std::to_string(id) + "/" + std::to_string(layer.StockNr);
      text += ":" + FloatToStrPoint(layer.HG) + "-" + FloatToStrPoint(layer.LG);
    }
    return text;
  }

  // Storey numbers count per run: a second object starts at 1 again.
  void ExpectTwice(std::uint16_t operation, bool sequences, std::string_view expected, std::string_view name) {
    // Both passes use the same query and table, so counters or temporary operations left behind by
    // the first run would change the second result.
    for (const char* pass : {"", ", run again"}) {
      EXPECT_EQ(sequences ? Profile(operation) : Generalise(operation), vlqce_OK) << name << pass;
      EXPECT_EQ(Layers(sequences), expected) << name << pass;
    }
  }

  // Members are destroyed in reverse order: results go before the table and the query they were
  // built from.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TVarnikObjectLayerQueryInfo info;
  std::unique_ptr<TGClass_SVQ_LayerQuery> query;
  std::unique_ptr<TGClass_Table> table;
  TSVO_QSchichten results;
};

// Each case builds its own query and table and runs a generalisation over all its packets.
// Neighbouring main layers without packet appear merged in the expected text, which is why "A1 B2
// A1" shows one "-" part from 1 to 3.
TEST_F(LayerQueryPacketsTest, PaketOccurrences) {
  struct TCase {
    const char* Name;
    const char* Layers;
    std::vector<TPaketSetup> Pakete;
    const char* Expected;
  };
  // Some numbers: MaechtSumme 0.6 admits the first B (0.5) but not both (1.0), so the packet ends
  // at 2.5. MaxMaecht 2.5 is exceeded by A1 B1 A1 when the intercalation counts (3) and kept when
  // it doesn't (2); MinMaecht 2.5 turns this round. With B in packet 2 and C in none, the two
  // intercalations can't merge, so they count as two against AnzahlEinzel 1. Storey list "2" still
  // counts the first A as storey 1 and then drops it.
  const std::vector<TCase> cases = {
      {"adjacent layers of one packet", "A1 A1 B1", {{"1"}}, "1/1:0-2 -:2-3"},
      {"a foreign packet ends one without intercalations", "A1 B1 A1", {{"1"}, {"2"}}, "1/1:0-1 2/1:1-2 1/2:2-3"},
      {"a layer outside all packets likewise", "A1 X1 A1", {{"1"}}, "1/1:0-1 -:1-2 1/2:2-3"},
      {"single intercalation within MaechtEinzel", "A1 B0.5 A1", {{"1", false, false, 0, 0, 1}}, "1/1:0-2.5"},
      {"single intercalation too thick", "A1 B2 A1", {{"1", false, false, 0, 0, 1}}, "1/1:0-1 -:1-3 1/2:3-4"},
      // The second candidate exceeds the sum: the packet ends at the first.
      {"MaechtSumme", "A1 B0.5 A1 B0.5 A1", {{"1", false, false, 0, 0, -1, 0.6}}, "1/1:0-2.5 -:2.5-3 1/2:3-4"},
      // B and X merge into one layer without packet before the packets are built.
      {"AnzahlEinzel after merging", "A1 B0.5 X0.5 A1", {{"1", false, false, 0, 0, -1, -1, 1}}, "1/1:0-3"},
      {"AnzahlEinzel exceeded", "A1 B0.5 C0.5 A1", {{"1", false, false, 0, 0, -1, -1, 1}, {"2"}},
       "1/1:0-1 2/1:1-1.5 -:1.5-2 1/2:2-3"},
      {"MaxMaecht counting intercalations", "A1 B1 A1", {{"1", true, true, 0, 2.5, 5}}, "1/1:0-1 -:1-2 1/2:2-3"},
      {"MaxMaecht counting own layers only", "A1 B1 A1", {{"1", true, false, 0, 2.5, 5}}, "1/1:0-3"},
      {"MinMaecht counting intercalations", "A1 B1 A1", {{"1", true, true, 2.5, 10, 5}}, "1/1:0-3"},
      {"MinMaecht counting own layers only", "A1 B1 A1", {{"1", true, false, 2.5, 10, 5}}, "-:0-3"},
      {"too thin for its packet: merged with its neighbours", "X1 A0.5 X1", {{"1", true, false, 1, 10}}, "-:0-2.5"},
      {"too thick already alone", "A3 X1", {{"1", true, false, 0, 2}}, "-:0-4"},
      {"a storey list holding 2", "A1 X1 A1 X1 A1", {{"1", false, false, 0, 0, -1, -1, -1, "2"}},
       "-:0-2 1/2:2-3 -:3-5"},
      {"the lowest packet ID listing the layer", "A1", {{"1", false, false, 0, 0, -1, -1, -1, "", 5}, {"1,2", false, false, 0, 0, -1, -1, -1, "", 3}},
       "3/1:0-1"},
  };
  // The query comes first because Paket and Operation add to the current one. Packets are added in
  // list order, which settles the automatic IDs.
  for (const TCase& c : cases) {
    NewQuery();
    Table(c.Layers);
    for (const TPaketSetup& setup : c.Pakete) Paket(setup);
    ExpectTwice(Operation(query->Execute()->Generalisations(), "0"), false, c.Expected, c.Name);
  }
}

TEST_F(LayerQueryPacketsTest, OccurrencesKeepTheDetailsOfTheirLayers) {
  Table("A1 B1 A2 X1");
  // The limit of 5 for a single intercalation lets the packet run across the B layer, so A1, B1
  // and A2 become one occurrence from 0 to 4.
  Paket({"1", false, false, 0, 0, 5});
  Paket({"2"});
  ASSERT_EQ(Generalise(Operation(query->Execute()->Generalisations(), "0")), vlqce_OK);
  // Fatal on failure, because the first main layer is read below.
  ASSERT_EQ(Layers(false), "1/1:0-4 -:4-5");
  // Refers into results and must not be used after the next Generalise, which replaces the list.
  const TSVO_QSSchicht& occurrence = *results.Schichten[0]->MSchicht;
  std::string details;
  for (const auto& detail : occurrence.GenDetails)
    details += std::to_string(detail->VLQExecuteResult.MainID) + ":" + FloatToStrPoint(detail->VLQExecuteResult.SHG) + " ";
  // Each detail gives the layer classification and the depth at which its layer starts. The
  // intercalated B keeps its own ID 2 and doesn't take over that of the packet's layers.
  EXPECT_EQ(details, "1:0 2:1 1:2 ");
  // A generalisation naming packet 2 only leaves the A layers without packet.
  ASSERT_EQ(Generalise(Operation(query->Execute()->Generalisations(), "2")), vlqce_OK);
  // With packet 1 left out, A2 and X1 are both without packet and merge to 2-5.
  EXPECT_EQ(Layers(false), "-:0-1 2/1:1-2 -:2-5");
}

TEST_F(LayerQueryPacketsTest, PaketFormulas) {
  // These definitions are shared by the whole process and not part of the fixture, hence the
  // matching call that frees them at the end of the test.
  CreateSystemObjectTypeDefinitions();
  // The descriptor must equal the one set in NewQuery, as the "$%...$" macros are looked up among
  // the variables of the query's object type.
  TGClass_ObjectType* type = AddType(*SystemObjectTypeDefinitions(), "BORE", {});
  // The code decides which value of a layer a variable yields: 2 thickness, 15 top, 16 bottom, 17
  // top as elevation, 38 the classification's result value. OTHER has a code without a layer
  // value, and KIND2 repeats the code of THICK with another kind; both must fail.
  for (const auto& [name, kind, code] : std::vector<std::tuple<const char*, int, const char*>>{
           {"THICK", 1, "2"}, {"TOP", 1, "15"}, {"BOT", 1, "16"}, {"TOPNN", 1, "17"}, {"VAL", 1, "38"},
           {"OTHER", 1, "3"}, {"KIND2", 2, "2"}}) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        type->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(name);
    var->SetVarType(kind);
    var->SetObjectTypeVarValue(code);
  }
  // Elevations are counted down from here: the deeper A layer starts at depth 2, so TOPNN@MIN is
  // 100 - 2 = 98.
  info.BoreholeElevation = 100;
  query->SVQMain_InitLayerQueryExecute(info);
  // Layers 1 and 3 belong to the packet; layer 2 (B, packet 2) is intercalated.
  Table("A1 B1 A2 X1");
  TGClass_SVQ_Paket& paket = Paket({"1", false, false, 0, 0, 5});
  Paket({"2"});
  const std::uint16_t generalisation = Operation(query->Execute()->Generalisations(), "0");
  struct TCase {
    const char* Formula;
    double Value;  // NaN: the formula fails
  };
  // NaN compares unequal to everything, itself included, so the checks below ask isnan.
  const double failed = std::nan("");
  // The packet's own layers are 0-1 and 2-4; the B between them is not counted. So COUNT is 2,
  // THICK@SUM 1 + 2 = 3 and the mean 1.5, while VALUE numbers the layers 1 and 3 and sums to 4.
  // Without a format the first layer's value is taken, hence 1 for THICK. Upper and lower case are
  // the same.
  const std::vector<TCase> cases = {
      {"$%COUNT$", 2},
      {"$%count$ * 10", 20},
      {"$%THICK@SUM$", 3},
      {"$%thick@sum$ + $%THICK@SUM$", 6},
      {"$%THICK@MEAN$", 1.5},
      {"$%THICK$", 1},
      {"$%TOP@MAX$", 2},
      {"$%BOT@MAX$", 4},
      {"$%TOPNN@MIN$", 98},
      {"$VALUE@SUM$", 4},
      {"$value@max$", 3},
      // Not numeric, or not behind the depths.
      {"$NAME$", failed},
      {"$LAYERID@SUM$", failed},
      {"$DEPTHTO@SUM$", failed},
      {"$%OTHER@SUM$", failed},
      {"$%KIND2@SUM$", failed},
      {"$%NOPE$", failed},
      {"1 +", failed},
  };
  for (const TCase& c : cases) {
    // The value is calculated during the run, so every formula needs a new Generalise.
    paket.PaketResult()->SetResultExpression(c.Formula);
    ASSERT_EQ(Generalise(generalisation), vlqce_OK) << c.Formula;
    const TSVO_QSSchicht& occurrence = *results.Schichten.at(0)->MSchicht;
    EXPECT_EQ(occurrence.PaketExprError, std::isnan(c.Value)) << c.Formula;
    // A failed formula must leave 0 and no partial result.
    EXPECT_DOUBLE_EQ(occurrence.PaketExprValue, std::isnan(c.Value) ? 0 : c.Value) << c.Formula;
  }
  // The layer classifications' result values, a layer without details, and a macro without
  // values staying in the formula.
  query->Definitions()->Layers()->Layer(0)->LayerResult()->SetResultExpression("$VALUE$ * 10");
  paket.PaketResult()->SetResultExpression("$%VAL@SUM$");
  ASSERT_EQ(Generalise(generalisation), vlqce_OK);
  // The layer formula gives 1 * 10 and 3 * 10 for the two A layers, together 40.
  EXPECT_DOUBLE_EQ(results.Schichten.at(0)->MSchicht->PaketExprValue, 40);
  // Has no details, so a count is 0 while an aggregate has no values to work on.
  TSVO_QSSchicht empty;
  struct TEmptyCase {
    const char* Formula;
    bool Error;
    double Value;
  };
  // COUNT becomes 0, and 0 + 1 is 1. The second formula can't be evaluated and must also reset the
  // 1 that the first case left in the same layer.
  for (const TEmptyCase& c : std::vector<TEmptyCase>{{"$%COUNT$ + 1", false, 1}, {"$%THICK@SUM$ + 1", true, 0}}) {
    paket.PaketResult()->SetResultExpression(c.Formula);
    // Called with the new formula in place and before the calculation, as it prepares the packets
    // of the generalisation. The operation it returns isn't needed and goes at once.
    query->AddGeneralisationClassification(generalisation)->RemoveFromCollection();
    query->CalcPaketExpression(empty, *table->GetTableStructure(), &paket);
    EXPECT_EQ(empty.PaketExprError, c.Error) << c.Formula;
    EXPECT_DOUBLE_EQ(empty.PaketExprValue, c.Value) << c.Formula;
  }
  query->CalcPaketExpression(empty, *table->GetTableStructure(), nullptr);
  EXPECT_TRUE(empty.PaketExprError);
  FreeSystemObjectTypeDefinitions();
}

TEST_F(LayerQueryPacketsTest, PaketSequences) {
  struct TCase {
    const char* Name;
    const char* Layers;
    std::vector<TFolgeSetup> Folgen;
    const char* Expected;
    // Copied into info for every case, also when it is 0, because info outlives NewQuery and would
    // otherwise keep the level of the case before.
    double Level = 0;
  };
  // A layers form packet 5, C packet 6 and B packet 7. The wildcard passes over C but not over X,
  // which has no packet, and a second 5 ends the attempt, so "A1 C1 A1 B1" matches from 2 on.
  // Depth limits are inclusive: top 1 fits 1 to 5 and bottom 2 fits 1.5 to 2, whereas the full
  // range 0.5 to 2 fails on top 0. With the water at 4, layers 0-2 lie above it and 0-6 lie around
  // it.
  const std::vector<TCase> cases = {
      // Packet 6 takes part through a sequence that never matches.
      {"5, other packets, 7", "A1 C1 C1 B1", {{"5,0,7"}, {"6,6"}}, "1/1:0-4"},
      {"5 and 7 adjacent", "A1 B1", {{"5,0,7"}}, "1/1:0-2"},
      {"a layer outside all packets between them", "A1 X1 B1", {{"5,0,7"}}, "-:0-3"},
      {"5 again ends the skip", "A1 C1 A1 B1", {{"5,0,7"}, {"6,6"}}, "-:0-2 1/1:2-4"},
      {"a trailing wildcard", "A1 C1 C1 X1", {{"5,0"}, {"6,6"}}, "1/1:0-3 -:3-4"},
      {"beyond the last layer", "A1", {{"5,7"}}, "-:0-1"},
      {"the first sequence that matches", "A1 X1", {{"5,7"}, {"5"}}, "2/1:0-1 -:1-2"},
      {"storeys per sequence", "A1 B1 X1 A1 B1", {{"5,7", false, qlf_begin, 0, 0, qlw_egal, "2"}}, "-:0-3 1/2:3-5"},
      {"top within the depth range", "X1 A1 B1", {{"5,7", true, qlf_begin, 1, 5}}, "-:0-1 1/1:1-3"},
      {"top outside the depth range", "X1 A1 B1", {{"5,7", true, qlf_begin, 1.5, 5}}, "-:0-3"},
      {"bottom within the depth range", "A1 B1", {{"5,7", true, qlf_end, 1.5, 2}}, "1/1:0-2"},
      {"full range needs both", "A1 B1", {{"5,7", true, qlf_full, 0.5, 2}}, "-:0-2"},
      {"above the ground water", "A1 B1 X3", {{"5,7", false, qlf_begin, 0, 0, qlw_oben}}, "1/1:0-2 -:2-5", 4},
      {"below the ground water", "A1 B1 X3", {{"5,7", false, qlf_begin, 0, 0, qlw_unten}}, "-:0-5", 4},
      {"around the ground water", "A3 B3", {{"5,7", false, qlf_begin, 0, 0, qlw_zwischen}}, "1/1:0-6", 4},
      // Without a level the object's level 0 is compared all the same.
      {"below a level never given", "A1 B1", {{"5,7", false, qlf_begin, 0, 0, qlw_unten}}, "1/1:0-2"},
      {"above a level never given", "A1 B1", {{"5,7", false, qlf_begin, 0, 0, qlw_oben}}, "-:0-2"},
      {"without entries nothing matches", "A1", {{""}}, "-:0-1"},
  };
  for (const TCase& c : cases) {
    NewQuery();
    info.GroundWaterLevel = c.Level;
    // Passes the changed ground water level on to the query that NewQuery has just set up.
    query->SVQMain_InitLayerQueryExecute(info);
    Table(c.Layers);
    // Explicit IDs that differ from the layer codes 1 to 3 and the sequence IDs, so that a mix-up
    // of the three shows in the result.
    Paket({"1", false, false, 0, 0, -1, -1, -1, "", 5});
    Paket({"3", false, false, 0, 0, -1, -1, -1, "", 6});
    Paket({"2", false, false, 0, 0, -1, -1, -1, "", 7});
    for (const TFolgeSetup& setup : c.Folgen) Folge(setup);
    ExpectTwice(Operation(query->Execute()->ProfileTypes(), "0"), true, c.Expected, c.Name);
  }
}

// A generalisation run adds a temporary classification, and a profile type run a temporary
// generalisation as well. The test first looks at these operations directly and then checks that
// complete runs leave none behind.
TEST_F(LayerQueryPacketsTest, TemporaryOperations) {
  Table("A1 B1 C1");
  // COUNT appears twice in the formula, which matters for the number of ExprParams below.
  Paket({"3,1"}, "$%COUNT$ + $VALUE@SUM$ * $%COUNT$");
  Paket({"1,2"});
  Folge({"2,0"});
  Folge({"1"});
  Folge({"2"});
  const std::uint16_t generalisation = Operation(query->Execute()->Generalisations(), "2,1");
  // There is no sequence 9; it must drop out without making the profile type fail.
  const std::uint16_t profileType = Operation(query->Execute()->ProfileTypes(), "3,1,9");

  TGClass_SVQ_Operation* classification = query->AddGeneralisationClassification(generalisation);
  ASSERT_NE(classification, nullptr);
  // The lists "3,1" and "1,2" of the two packets are joined: layer 1 appears once and the IDs come
  // in ascending order.
  EXPECT_EQ(classification->IDs()->GetSeparatedIDs(U','), "1,2,3");
  const TGClass_SVQ_Paket& paket = *query->FindPaket(1);
  // Macros are kept in order of appearance and repeats are not merged: COUNT, VALUE@SUM and COUNT
  // again make three.
  EXPECT_EQ(paket.ExprParams.Count(), 3);
  EXPECT_EQ(paket.ExprParams[0] + paket.ExprParams[1], "$%COUNT$$VALUE@SUM$");
  // Whoever calls the Add method directly must remove the operation, or it would show up in the
  // counts further down.
  classification->RemoveFromCollection();

  TVarnikIntegerCollection folgeIDs;
  TGClass_SVQ_Operation* temporary = query->AddProfileTypeGeneralisation(profileType, folgeIDs);
  ASSERT_NE(temporary, nullptr);
  // Filled by the call in the order of the profile type, not sorted, as this order decides which
  // sequence is tried first.
  EXPECT_EQ(folgeIDs.GetAsString(U','), "3,1");
  // Collected from sequences 3 ("2") and 1 ("2,0"), with the wildcard's 0 kept. Packet 1 is absent
  // because only sequence 2 names it, and the profile type doesn't.
  EXPECT_EQ(temporary->IDs()->GetSeparatedIDs(U','), "0,2");
  temporary->RemoveFromCollection();

  query->PrepareGeneralPakete(generalisation);
  // Sorted, although the generalisation lists "2,1".
  EXPECT_EQ(query->GeneralPakete.GetAsString(U','), "1,2");
  EXPECT_EQ(query->AddGeneralisationClassification(99), nullptr);
  // An unknown operation ends in an error code, not in an exception, and leaves the result list
  // empty.
  EXPECT_EQ(Generalise(99), vlqce_opid);
  EXPECT_EQ(Profile(99), vlqce_opid);
  EXPECT_TRUE(results.Schichten.empty());

  // Removed after every run, also when the classification raised.
  const auto counts = [&] {
    // These are the two collections that receive temporary operations; the profile types are not
    // counted.
    return std::to_string(query->Execute()->Classifications()->Count()) + "," +
           std::to_string(query->Execute()->Generalisations()->Count());
  };
  const std::string before = counts();
  EXPECT_EQ(before, "0,1");
  EXPECT_EQ(Generalise(generalisation), vlqce_OK);
  EXPECT_EQ(Profile(profileType), vlqce_OK);
  EXPECT_EQ(counts(), before);
  // Changes the second layer's name, so the error arises in the middle of the classification, when
  // the temporary operations already exist.
  table->FindRecord(2)->SetValue(kLQName, "!");
  // The exception must reach the caller unchanged, and the clean-up has to happen on its way out.
  EXPECT_THROW(Generalise(generalisation), EVarnikError);
  EXPECT_EQ(counts(), before);
  EXPECT_THROW(Profile(profileType), EVarnikError);
  EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace varnik
