// The entry points of layer queries over a small layer table with components: result-table rows
// and their uniqueness, description rows, operation lists by name, log pictures by kind,
// calculations over layers and packets, and the single query a log column types in.
#include "drawings/layerqueries/LayerQueryOperations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "objects/location/LogPictures.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayerQueryTestTable.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Empty component depths are taken from the main layer.
using TRow = TLayerQueryTestRow;

// The ten values of a result row, "|"-joined.
std::string RowText(const TGClass_Record& ARow, std::int32_t ACount) {
  // Empty values keep their place between the separators, so a row such as
  // "P1|42|3|7|1.0000|2.0000||2||0" shows an empty seventh and ninth value. ACount must not exceed
  // the number of fields in the record's table.
  std::string text;
  for (std::int32_t i = 0; i < ACount; ++i) text += (i > 0 ? "|" : "") + ARow.GetValue(i);
  return text;
}

// The fields are text fields of width 40 named F0, F1 and so on. The tests compare values by
// position, so the names carry no meaning. The caller owns the table.
std::unique_ptr<TGClass_Table> NewResultTable(std::int32_t AFields) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (std::int32_t i = 0; i < AFields; ++i)
    table->GetTableStructure()->GetFieldDefs()->AddField("F" + std::to_string(i), "C", 40, 0);
  return table;
}

// Rows keep the record order of the table, so comparing the returned vector checks the order of
// the written rows as well as their content.
std::vector<std::string> Rows(const TGClass_Table& ATable, std::int32_t AFields) {
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < ATable.RecordCount(); ++i) rows.push_back(RowText(*ATable.GetRecord(i), AFields));
  return rows;
}

// Holds one query with an initialised object and a dictionary but no definitions. Each test adds
// the clauses, layers and operations it needs through the helpers, then builds a layer table and
// runs the query over it.
class LayerQueryOperationsTest : public TDrawingTest {
 protected:
  LayerQueryOperationsTest() : TDrawingTest("layerquery-operations") {
    // The upper-case codes get type 1 and the lower-case ones type 2. "S" and "Sg" share a prefix
    // on purpose: the wildcard test at the end relies on the exact code and the pattern giving
    // different matches.
    TGClass_Dictionary* petro = loaded.Add("S3PETRO", "(),-+");
    petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    petro->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    petro->TypeParams()->AddTypeParam(1, "Haupt", 2);
    petro->TypeParams()->AddTypeParam(2, "Attribut", 0);
    for (const char* code : {"G", "S", "Sg", "U", "T"}) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(1);
    for (const char* code : {"g", "u"}) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(2);
    // Comes after the last CODE_Add, so the prepared state covers every code added above.
    petro->Codes()->PrepareRuntimes();
    query->TreeDictionaries = &loaded;
    query->SetObjectTypeDesc("BORE");
    TVarnikObjectLayerQueryInfo info;
    // This number comes back as the second value of each result row, for example the 42 in
    // "P1|42|1|7|...".
    info.ObjectID = 42;
    info.ObjectDescriptor = "BORE";
    query->SVQMain_InitLayerQueryExecute(info);
  }

  // Replaces and frees the table of an earlier call, so a test may call this in a loop but must
  // not keep references into the old table.
  void Table(const std::vector<TRow>& rows) { table = NewLayerQueryTestTable("S3PETRO", rows); }


  // Lets the collection create the element and returns it by its real type. The cast is unchecked,
  // so T must be the class the collection really creates for T::StaticVarnikClass(). The callers
  // free nothing.
  template <class T>
  T& Add(TG_Varnik* ACollection) {
    return *static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
  }
  // A layer definition refers to a clause by this ID: "$1:" means clause 1. The field is fixed to
  // PETRO, the dictionary field of the test table.
  void Clause(std::uint16_t id, const char* codes) {
    auto& clause = Add<TGClass_SVQ_Clausel>(query->Definitions()->Clausels());
    clause.SetClauselID(id);
    clause.SetClauselName("c");
    clause.SetClauselField("PETRO");
    clause.ClauselDef()->SetSingleDef(codes);
  }
  TGClass_SVQ_Layer& Layer(std::uint16_t id, const char* name, const char* def) {
    auto& layer = Add<TGClass_SVQ_Layer>(query->Definitions()->Layers());
    layer.SetLayerID(id);
    layer.SetLayerName(name);
    layer.SetLayerDef(def);
    // The sign index is derived from the layer ID, so a picture tells which layer it came from:
    // layer 1 gives 11 and layer 2 gives 12.
    layer.LayerSign()->SetVectorSign("TEST.SGN", 10 + id, 0xFF, 0xEE, 0);
    return layer;
  }
  // The IDs are a comma-separated list of members, layers for a classification and packets for a
  // generalisation. The list "0" selects all defined layers, as the expected rows for "Sand and
  // clay" show, including layers added after the operation.
  TGClass_SVQ_Operation& Operation(TG_Varnik* ACollection, std::uint16_t id, const char* name, const char* ids) {
    auto& operation = Add<TGClass_SVQ_Operation>(ACollection);
    operation.SetOperationID(id);
    operation.SetOperationName(name);
    operation.IDs()->SetSeparatedIDs(ids, U',', false, false);
    return operation;
  }
  // What basisID refers to depends on the basis: a layer ID for qlc_layer, a packet ID for
  // qlc_paket. The reference is returned so that a packet calculation can still be given its
  // generalisation with SetGeneralID.
  TGClass_SVQ_Calculation& Calculation(std::uint16_t id, TSVQ_CalcBasis basis, std::uint16_t basisID,
                                       const char* expression) {
    auto& calculation = Add<TGClass_SVQ_Calculation>(query->Execute()->Calculations());
    calculation.SetCalculationID(id);
    calculation.SetCalculationName("calc");
    calculation.SetCalculationBasis(basis);
    calculation.SetBasisID(basisID);
    calculation.SetExpression(expression);
    return calculation;
  }
  // Sand (1) and clay (2) classified by classification 1.
  void SandAndClay() {
    Clause(1, "S");
    Clause(2, "T");
    Layer(1, "Sand", "$1:");
    Layer(2, "Clay", "$2:");
    Operation(query->Execute()->Classifications(), 1, "Sand and clay", "0");
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  // Declared before the query because the query keeps its address. Members are destroyed in
  // reverse order, so the query goes first and the pointer stays valid for its whole life.
  TTestDictionaries loaded;
  std::unique_ptr<TGClass_SVQ_LayerQuery> query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  std::unique_ptr<TGClass_Table> table;
};

// A row holds the passed name, object ID, record number, passed number 7, top, bottom, thickness,
// matched layer ID, result and not-unique mark. The third value counts records of the layer table,
// not written rows: without sub-layers the rows are numbered 1 and 4. The component with the empty
// bottom shows 2.0000 from its main layer, while its thickness stays empty.
TEST_F(LayerQueryOperationsTest, ResultRowsOfAClassificationWithSubLayers) {
  SandAndClay();
  // Layer 1 has a component with its own depths and one taking the main layer's bottom.
  Table({{1, 0, "0", "2", "S"}, {1, 1, "0", "1", "S"}, {1, 2, "1", "", "T"}, {2, 0, "2", "4", "T"}});
  const struct {
    TSVQ_CalculationOptions Options;
    std::vector<std::string> Rows;
  } cases[] = {
      {{},
       {"P1|42|1|7|0.0000|2.0000|2.0000|1||0", "P1|42|2|7|0.0000|1.0000|1.0000|1||0",
        "P1|42|3|7|1.0000|2.0000||2||0", "P1|42|4|7|2.0000|4.0000|2.0000|2||0"}},
      {{qlcop_WithoutSubLayers}, {"P1|42|1|7|0.0000|2.0000|2.0000|1||0", "P1|42|4|7|2.0000|4.0000|2.0000|2||0"}},
  };
  for (const auto& c : cases) {
    auto result = NewResultTable(10);
    // Starts as true so that the check below proves the call itself clears the flag.
    bool notUnique = true;
    EXPECT_TRUE(query->SVQMain_CalcOperationLayer(vlqo_class, *table, 1, "P1", 7, *result, c.Options, notUnique));
    EXPECT_FALSE(notUnique);
    EXPECT_EQ(Rows(*result, 10), c.Rows);
  }
}

TEST_F(LayerQueryOperationsTest, RowsMarkNotUniqueResultsAndAFailedRunStillWritesThem) {
  SandAndClay();
  // Has the same definition as layer 1, so the record from 0 to 2 fits both. The row still names
  // layer 1, and only its last value turns to 1; the clay row keeps 0.
  Layer(3, "Sand again", "$1:");
  Table({{1, 0, "0", "2", "S"}, {2, 0, "2", "4", "T"}});
  auto result = NewResultTable(10);
  bool notUnique = false;
  EXPECT_TRUE(query->SVQMain_CalcOperationLayer(vlqo_class, *table, 1, "P1", 7, *result, {}, notUnique));
  EXPECT_TRUE(notUnique);
  EXPECT_EQ(Rows(*result, 10),
            (std::vector<std::string>{"P1|42|1|7|0.0000|2.0000|2.0000|1||1", "P1|42|2|7|2.0000|4.0000|2.0000|2||0"}));

  // A layer classification naming a clause that does not exist: rows, but the run is false.
  Layer(4, "Broken", "$9:");
  result = NewResultTable(10);
  EXPECT_FALSE(query->SVQMain_CalcOperationLayer(vlqo_class, *table, 1, "P1", 7, *result, {}, notUnique));
  EXPECT_EQ(result->RecordCount(), 2);
  // No such classification: nothing at all.
  result = NewResultTable(10);
  EXPECT_FALSE(query->SVQMain_CalcOperationLayer(vlqo_class, *table, 5, "P1", 7, *result, {}, notUnique));
  EXPECT_EQ(result->RecordCount(), 0);
}

// Layer 3 holds "G", which no layer definition accepts. It still gets a picture, but one without
// signs, so the list has one entry for each table row in the range.
TEST_F(LayerQueryOperationsTest, LogPicturesByKind) {
  SandAndClay();
  Table({{1, 0, "0", "2", "S"}, {2, 0, "2", "4", "T"}, {3, 0, "4", "6", "G"}});
  TSVO_LayerPics pictures;
  // The range 1 to 5 cuts the outer layers: 0 to 2 becomes 1 to 2, and 4 to 6 becomes 4 to 5. The
  // 1 after the flag is the classification ID.
  ASSERT_EQ(query->SVQMain_CalcClassificationSign(vlqo_class, *table, 1, 5, false, 1, nullptr, nullptr, &pictures),
            vlqce_OK);
  ASSERT_EQ(pictures.Count(), 3);
  const struct {
    double HG, LG;
    std::int32_t Signs;
    std::int32_t Index;
  } expected[] = {{1, 2, 1, 11}, {2, 4, 1, 12}, {4, 5, 0, 0}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TSVO_LayerPic& picture = *pictures.At(i);
    const auto& e = expected[i];
    EXPECT_EQ(picture.HG, e.HG) << i;
    EXPECT_EQ(picture.LG, e.LG) << i;
    EXPECT_EQ(picture.FillSign.MainSignsC, e.Signs) << i;
    // The first sign is read only when there is one; a picture with no signs has nothing to
    // compare.
    if (e.Signs > 0) {
      EXPECT_EQ(picture.FillSign.MainSigns[0].Index, e.Index) << i;
    }
  }

  // Kinds that draw nothing, and failures, leave the list as it was.
  Layer(4, "Broken", "$9:");
  // The calculation kind is refused with vlqce_opid, whereas the classification fails on layer 4,
  // which it includes through its "0" list. The count stays 3, so neither call clears the old
  // pictures nor leaves some of its own behind.
  for (const auto& [kind, error] : {std::pair{vlqo_calculation, vlqce_opid}, std::pair{vlqo_class, vlqce_calc}}) {
    EXPECT_EQ(query->SVQMain_CalcClassificationSign(kind, *table, 0, 6, true, 1, nullptr, nullptr, &pictures), error);
    EXPECT_EQ(pictures.Count(), 3);
  }
}

// ID 12 is used in both the classifications and the generalisations, so a lookup that mixed the
// kinds would return the wrong name. A name not found in the list of the given kind gives -1, an
// unknown ID an empty name.
TEST_F(LayerQueryOperationsTest, OperationListsByNameIgnoringCase) {
  Operation(query->Execute()->Classifications(), 12, "Sand", "0");
  Operation(query->Execute()->Classifications(), 3, "Clay", "0");
  Operation(query->Execute()->Generalisations(), 12, "Packets", "0");
  Calculation(4, qlc_layer, 1, "");
  // Shares the name "calc" with calculation 4. Looking up that name gives 4, the first of the two,
  // while the lists below tell them apart by basis.
  Calculation(5, qlc_MultiClassification, 1, "");
  const struct {
    TSVQ_Operation Kind;
    const char* Name;
    std::int32_t ID;
  } cases[] = {
      {vlqo_class, "sand", 12}, {vlqo_class, "CLAY", 3}, {vlqo_class, "Packets", -1},
      {vlqo_general, "packets", 12}, {vlqo_calculation, "calc", 4}, {vlqo_geothermic, "sand", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(query->GetOperationID(c.Kind, c.Name), c.ID) << c.Name;
  EXPECT_EQ(query->GetOperationName(vlqo_class, 12), "Sand");
  EXPECT_EQ(query->GetOperationName(vlqo_general, 12), "Packets");
  EXPECT_EQ(query->GetOperationName(vlqo_class, 7), "");
  EXPECT_EQ(query->GetOperationName(static_cast<TSVQ_Operation>(9), 12), "");

  TStringList list;
  // Proves that GetOperations replaces the content of the list rather than appending to it.
  list.Add("stale");
  query->GetOperations(vlqo_calculation, list, qlcb_normal);
  EXPECT_EQ(list.Text(), "calc [4]\r\n");
  query->GetOperations(vlqo_calculation, list, qlcb_MultiClassifications);
  EXPECT_EQ(list.Text(), "calc [5]\r\n");
}

// A row holds the passed number 5, the member's ID, its name, its result expression and its result
// GUID. "2,9,1" gives layer 2 before layer 1: the order follows the list, and the undefined 9 is
// skipped. The calculation's row carries 1, equal to its basis ID, rather than its own ID 4, and
// its last value is empty where a layer without a GUID has 0.
TEST_F(LayerQueryOperationsTest, DescriptionRowsOfTheUsedMembers) {
  SandAndClay();
  query->FindLayer(2)->LayerResult()->SetResultExpression("$1:*2");
  query->FindLayer(2)->LayerResult()->SetResultGUID(77);
  Operation(query->Execute()->Classifications(), 2, "Chosen", "2,9,1");
  Calculation(4, qlc_layer, 1, "$%COUNT$");
  const struct {
    TSVQ_Operation Kind;
    std::uint16_t ID;
    std::vector<std::string> Rows;
  } cases[] = {
      {vlqo_class, 1, {"5|1|Sand||0", "5|2|Clay|$1:*2|77"}},
      {vlqo_class, 2, {"5|2|Clay|$1:*2|77", "5|1|Sand||0"}},
      {vlqo_class, 8, {}},
      {vlqo_calculation, 4, {"5|1|calc|$%COUNT$|"}},
      {vlqo_geothermic, 1, {}},
  };
  for (const auto& c : cases) {
    auto descriptions = NewResultTable(5);
    query->GetResultDescriptions(c.Kind, c.ID, 5, *descriptions);
    EXPECT_EQ(Rows(*descriptions, 5), c.Rows) << c.ID;
  }
}

TEST_F(LayerQueryOperationsTest, CalculationsOverLayersAndPackets) {
  SandAndClay();
  auto& paket = Add<TGClass_SVQ_Paket>(query->Definitions()->Pakete());
  paket.SetPaketID(7);
  paket.SetPaketName("Sands");
  paket.LayerList()->AddID(1);
  Operation(query->Execute()->Generalisations(), 1, "General", "7");
  Calculation(1, qlc_layer, 1, "$%COUNT$");
  // Counts packet 7 within generalisation 1. Sand at 0 to 1 and 1 to 2 merges into one occurrence
  // and 3 to 4 is the second, hence 2.0000, where the layer calculation counts 3.0000.
  Calculation(2, qlc_paket, 7, "$%COUNT$").SetGeneralID(1);
  Calculation(3, qlc_MultiClassification, 1, "$%COUNT$");
  // An empty expression is no failure: the run is true and writes a row with an empty result. Its
  // third value is 3, the record of the first clay layer.
  Calculation(4, qlc_layer, 2, "");
  // Three sand layers, two of them adjacent: three layers, two packet occurrences.
  Table({{1, 0, "0", "1", "S"}, {2, 0, "1", "2", "S"}, {3, 0, "2", "3", "T"}, {4, 0, "3", "4", "S"}});
  // Taken after the setup and before the runs, so it counts only the classification made by
  // SandAndClay.
  const std::int32_t classifications = query->Execute()->Classifications()->Count();
  const struct {
    std::uint16_t ID;
    bool Result;
    std::vector<std::string> Rows;
  } cases[] = {
      {1, true, {"P|42|1|9||||1|3.0000|0"}},
      {2, true, {"P|42|1|9||||7|2.0000|0"}},
      {3, false, {}},
      {4, true, {"P|42|3|9||||2||0"}},
  };
  for (const auto& c : cases) {
    auto result = NewResultTable(10);
    bool notUnique = false;
    EXPECT_EQ(query->SVQMain_CalcOperationLayer(vlqo_calculation, *table, c.ID, "P", 9, *result, {}, notUnique),
              c.Result)
        << c.ID;
    EXPECT_EQ(Rows(*result, 10), c.Rows) << c.ID;
  }
  // The temporary classification of the layer basis is gone again.
  EXPECT_EQ(query->Execute()->Classifications()->Count(), classifications);
}

// The temporary classification of a run is removed also when the run raises.
TEST_F(LayerQueryOperationsTest, ARaisingCalculationLeavesNoTemporaryOperation) {
  TVarnikObjectLayerQueryInfo info;
  info.ObjectDescriptor = "BORE";
  info.OnTranslateRecordData = [](std::string_view, std::int32_t, std::string_view, const TGClass_Record* record,
                                  const TGClass_TableStructure&, const TLTO_CalculatedLocTypeVars&,
                                  TVarnikFieldType& type, std::string_view, TSVO_TransOpts) {
    type = varnft_Text;
    // The callback may get no record, and then the name is empty. The name "!" is the signal to
    // raise from within the translation.
    const std::string name = record != nullptr ? record->GetValue(kLQName) : std::string();
    if (name == "!") throw EVarnikError::CreateStr("translation failed");
    return name;
  };
  // Repeats the initialisation done in the fixture's constructor, because that one had no
  // translation callback.
  query->SVQMain_InitLayerQueryExecute(info);
  Layer(1, "Named", "$NAME$ = 'a'");
  auto& paket = Add<TGClass_SVQ_Paket>(query->Definitions()->Pakete());
  paket.SetPaketID(7);
  paket.LayerList()->AddID(1);
  Operation(query->Execute()->Generalisations(), 1, "General", "7");
  Calculation(1, qlc_layer, 1, "$%COUNT$");
  Calculation(2, qlc_paket, 7, "$%COUNT$").SetGeneralID(1);
  const auto counts = [&] {
    return std::to_string(query->Execute()->Classifications()->Count()) + "," +
           std::to_string(query->Execute()->Generalisations()->Count());
  };
  // With no classification defined, a single leftover one would already change the text. The 1 is
  // the generalisation that calculation 2 needs.
  const std::string before = counts();
  ASSERT_EQ(before, "0,1");
  // The second layer's name raises in its translation.
  const struct {
    const char* Second;
    bool Raises;
  } cases[] = {{"a", false}, {"!", true}};
  // The first row's name is valid in both cases, so the raising case differs only in its second
  // row. The "a" case shows that the same setup succeeds without the error.
  for (const auto& c : cases) {
    Table({{1, 0, "0", "1", "S", "", "a"}, {2, 0, "1", "2", "S", "", c.Second}});
    for (std::uint16_t calculation : {1, 2}) {
      TSVO_QSchichten results;
      if (c.Raises) {
        EXPECT_THROW(query->ExecuteCalculation(calculation, *table, results), EVarnikError) << calculation;
      } else {
        EXPECT_EQ(query->ExecuteCalculation(calculation, *table, results), vlqce_OK) << calculation;
      }
      // Checked after normal and raising runs alike. Both calculations share one query, so a
      // leftover of the first would also show up after the second.
      EXPECT_EQ(counts(), before) << c.Second << " " << calculation;
    }
  }
}

// IDs 1 and 2 are taken, so the new classification gets 3. The argument 5 becomes its only member,
// although this query defines no layer 5.
TEST_F(LayerQueryOperationsTest, AddedLayerClassificationTakesTheNextFreeID) {
  Operation(query->Execute()->Classifications(), 1, "One", "0");
  Operation(query->Execute()->Classifications(), 2, "Two", "0");
  TGClass_SVQ_Operation* added = query->AddLayerClassification(5);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->OperationID(), 3);
  ASSERT_EQ(added->IDs()->Count(), 1);
  EXPECT_EQ(added->IDs()->GetID(0), 5u);
}

// The field loses everything up to its first dot: "a.b.c" becomes "b.c", and "PETRO" stays as it
// is. The name built from field and definition is shared by clause, layer and classification, and
// each of them gets ID 1, so "$1:" and the member list refer to each other correctly.
TEST_F(LayerQueryOperationsTest, SingleQueryOfALogColumn) {
  const struct {
    const char* Field;
    const char* Definition;
    const char* ClauseField;
    const char* Name;
  } cases[] = {
      {"table.PETRO", "G", "PETRO", "PETRO contains 'G'"},
      {"PETRO", "S%", "PETRO", "PETRO contains 'S%'"},
      {"a.b.c", "T", "b.c", "b.c contains 'T'"},
  };
  for (const auto& c : cases) {
    auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerSingleQuery>();
    settings->SetQueryField(c.Field);
    settings->SetQueryDefinition(c.Definition);
    // The two colours differ so that a swap of sign and background colour would be noticed.
    settings->QuerySign()->SetVectorSign("QUERY.SGN", 4, 0x0000FF, 0x00FF00, 0);
    auto single = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    BuildSingleQuery(*settings, "BORE", *single);
    EXPECT_EQ(single->ObjectTypeDesc(), "BORE");
    EXPECT_EQ(single->SignDesc(), "QUERY.SGN");
    const TGClass_SVQ_Clausel* clause = single->FindClausel(1);
    ASSERT_NE(clause, nullptr) << c.Field;
    EXPECT_EQ(clause->ClauselField(), c.ClauseField);
    EXPECT_EQ(clause->ClauselName(), c.Name);
    EXPECT_EQ(clause->ClauselDef()->SingleDef(), c.Definition);
    const TGClass_SVQ_Layer* layer = single->FindLayer(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->LayerName(), c.Name);
    EXPECT_EQ(layer->LayerDef(), "$1:");
    EXPECT_EQ(layer->LayerSign()->SignDefs()->SignTab(), "QUERY.SGN");
    EXPECT_EQ(layer->LayerSign()->MainSignIndex(), 4);
    EXPECT_EQ(layer->LayerSign()->Colors()->SignColor(), 0x0000FF);
    EXPECT_EQ(layer->LayerSign()->Colors()->BackColor(), 0x00FF00);
    const TGClass_SVQ_Operation* classification = single->FindClassification(1);
    ASSERT_NE(classification, nullptr);
    EXPECT_EQ(classification->OperationName(), c.Name);
    ASSERT_EQ(classification->IDs()->Count(), 1);
    EXPECT_EQ(classification->IDs()->GetID(0), 1u);
  }
}

// "S" finds only the exact code, "S%" also finds "Sg", and "T,G" finds either code. Rows that do
// not match still appear, with 0 signs.
TEST_F(LayerQueryOperationsTest, SingleQueryFindsItsLayers) {
  Table({{1, 0, "0", "1", "S"}, {2, 0, "1", "2", "T"}, {3, 0, "2", "3", "Sg"}, {4, 0, "3", "4", "G"}});
  const struct {
    const char* Definition;
    std::vector<std::int32_t> Signs;
  } cases[] = {{"S", {1, 0, 0, 0}}, {"S%", {1, 0, 1, 0}}, {"T,G", {0, 1, 0, 1}}};
  for (const auto& c : cases) {
    auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerSingleQuery>();
    settings->SetQueryField("LAYERS.PETRO");
    settings->SetQueryDefinition(c.Definition);
    settings->QuerySign()->SetVectorSign("QUERY.SGN", 4, 0x0000FF, 0x0000FF, 0);
    auto single = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    // This query is separate from the fixture's, so it needs its own dictionaries and its own
    // initialisation below.
    single->TreeDictionaries = &loaded;
    BuildSingleQuery(*settings, "BORE", *single);
    TVarnikObjectLayerQueryInfo info;
    info.ObjectDescriptor = "BORE";
    single->SVQMain_InitLayerQueryExecute(info);
    TSVO_LayerPics pictures;
    // Runs classification 1, the one BuildSingleQuery creates. The range 0 to 4 covers the whole
    // table, so there is one picture for each of the four rows.
    ASSERT_EQ(single->SVQMain_CalcClassificationSign(vlqo_class, *table, 0, 4, true, 1, nullptr, nullptr, &pictures),
              vlqce_OK);
    std::vector<std::int32_t> signs;
    for (const TSVO_LayerPic* picture : pictures) signs.push_back(picture->FillSign.MainSignsC);
    EXPECT_EQ(signs, c.Signs) << c.Definition;
  }
}

}  // namespace
}  // namespace varnik
