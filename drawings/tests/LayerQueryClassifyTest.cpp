// The classification run of layer queries over small layer tables with components and a SEP3
// petrography dictionary of our own: clause references, record macros and their NULL tests,
// the search options, ground water and sub-layer rules, the ID filter, range runs, and the
// values that must never rewrite a condition formula.
#include "drawings/layerqueries/LayerQueryClassify.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayerQueryTestTable.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

using TRow = TLayerQueryTestRow;

// The cases fill this by position, so the order of the members matters and a later one can be set
// only by writing out those before it. Left at their defaults, the search options, the sub-layer
// rule and the ground water condition restrict nothing. SubMust and SubOEDef are lists of layer
// IDs separated by commas.
struct TLayerSetup {
  const char* Def;
  TSVQ_LayerSearch Search = qls_egal;
  TSVQ_LayerSub Sub = qsu_egal;
  const char* SubMust = "";
  TSVQ_LayerSubOnlyExcl SubOE = qsu_only;
  const char* SubOEDef = "";
  TSVQ_GrundWasser Water = qlw_egal;
  const char* Result = "";
};

void SetIDs(TGClass_IDList* AList, std::string_view AIDs) { AList->SetSeparatedIDs(AIDs, U',', false, false); }

class LayerQueryClassifyTest : public TDrawingTest {
 protected:
  // Upper-case codes are of the main type 1 and lower-case ones of the attribute type 2, so U and
  // u are two different codes. The runtimes are prepared once all codes are in, and the query
  // comes last because it is given the finished dictionaries.
  LayerQueryClassifyTest() : TDrawingTest("layerquery-classify") {
    petro = loaded.Add("S3PETRO", "(),-+");
    petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    petro->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    petro->TypeParams()->AddTypeParam(1, "Haupt", 2);
    petro->TypeParams()->AddTypeParam(2, "Attribut", 0);
    for (const char* code : {"G", "S", "U", "T", "X"})
      petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(1);
    for (const char* code : {"u", "t"}) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(2);
    petro->Codes()->PrepareRuntimes();
    NewQuery();
  }

  // IDs start at 1 again in a new query, which lets tests write "1" for the first layer they add.
  // The query's type "BORE" and the object's "bore" differ in case on purpose and still match. The
  // translator captures the fixture, which owns the query and so outlives it.
  void NewQuery() {
    query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    query->SetObjectTypeDesc("BORE");
    query->TreeDictionaries = &loaded;
    TVarnikObjectLayerQueryInfo info;
    info.ObjectDescriptor = "bore";
    info.OnTranslateRecordData = [this](std::string_view macro, std::int32_t, std::string_view,
                                        const TGClass_Record* record, const TGClass_TableStructure& structure,
                                        const TLTO_CalculatedLocTypeVars&, TVarnikFieldType& type, std::string_view,
                                        TSVO_TransOpts options) { return Translate(macro, record, structure, type, options); };
    query->SVQMain_InitLayerQueryExecute(info);
  }

  // "$NAME$" reads field NAME; a bracket behind the name ("$NUM[NULL>=5]$") gives the value
  // with " NULL" behind it, as a bracketed numeric macro renders.
  std::string Translate(std::string_view macro, const TGClass_Record* record, const TGClass_TableStructure& structure,
                        TVarnikFieldType& type, TSVO_TransOpts options) {
    // Kept so that a test can look at the options passed with the last translated macro.
    translatorOptions = options;
    std::string name(macro);
    // For "$NUM[NULL>=5]$" the signs go first, then the part from the bracket on, which leaves
    // NUM; a value of 7 is returned as "7 NULL". Without a bracket the position is npos and substr
    // keeps the whole name. An empty value stays empty even in a NULL test, and so does the value
    // of an unknown field or of a missing record.
    std::erase(name, '$');
    const std::size_t bracket = name.find('[');
    const bool nullTest = bracket != std::string::npos;
    name = name.substr(0, bracket);
    const std::int32_t field = structure.GetFieldDefs()->FindFieldIndex(name);
    type = name == "NUM" || name == "DEPTHTO" || name == "DEPTHFROM" ? varnft_Double : varnft_Text;
    std::string value = record != nullptr && field >= 0 ? record->GetValue(field) : std::string();
    if (nullTest && !value.empty()) value += " NULL";
    return value;
  }

  // Results point at records of the table they were made from, so after a new table they have to
  // be made again by Run before they are read.
  void Table(const std::vector<TRow>& rows) { table = NewLayerQueryTestTable("S3PETRO", rows); }


  template <class T>
  T& Add(TG_Varnik* ACollection) {
    // The cast is unchecked: T must be a class that the collection can create from the class
    // handed to it.
    return *static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
  }
  // Clauses are numbered from 1 in the order they are added, and formulas refer to them by that
  // number as "$1:". They all share one name, so nothing in the tests rests on it.
  TGClass_SVQ_Clausel& Clause(std::string_view field, std::string_view codes) {
    auto& clause = Add<TGClass_SVQ_Clausel>(query->Definitions()->Clausels());
    clause.SetClauselName("c");
    clause.SetClauselField(field);
    clause.ClauselDef()->SetSingleDef(codes);
    return clause;
  }
  // Layers are numbered like clauses but on their own, and classifications and sub-layer rules
  // name them by that ID. A layer stays in the query until NewQuery, so those of earlier cases are
  // still there when a later case runs.
  TGClass_SVQ_Layer& Layer(const TLayerSetup& setup) {
    auto& layer = Add<TGClass_SVQ_Layer>(query->Definitions()->Layers());
    layer.SetLayerName("l");
    layer.SetLayerDef(setup.Def);
    TGClass_SVQ_LayerSearch* search = layer.LayerSearch();
    search->SetLayerSearch(setup.Search);
    search->SetLayerSub(setup.Sub);
    SetIDs(search->LayerSubMust(), setup.SubMust);
    search->SetLayerSubOE(setup.SubOE);
    SetIDs(search->LayerSubOEDef(), setup.SubOEDef);
    layer.LayerGroundWater()->SetGroundWater(setup.Water);
    layer.LayerResult()->SetResultExpression(setup.Result);
    return layer;
  }
  // Each call adds a further classification and returns its ID. The list names the layers to
  // evaluate, and "0" stands for all layers of the query.
  std::uint16_t Classification(std::string_view ids) {
    auto& operation = Add<TGClass_SVQ_Operation>(query->Execute()->Classifications());
    operation.SetOperationName("o");
    SetIDs(operation.IDs(), ids);
    return operation.OperationID();
  }

  // Runs over the whole table, without a single record and without a depth range. The results are
  // replaced first, so a refused run leaves them empty instead of showing those of the run before.
  TSVQ_ClassError Run(std::uint16_t classification) {
    results = TSVO_QSchichten();
    return query->ExecuteClassification(classification, *table, nullptr, false, 0, 0, false, results);
  }

  // Gives null if the layer was not evaluated on this row. The pointer leads into the results and
  // is valid until the next Run.
  static const TSVQ_CalculatedSingleLayer* Calculated(const TSVO_QSSchicht& layer, std::uint16_t id) {
    for (TObject* item : layer.CalcLay.CalculatedLayers) {
      const auto* calculated = static_cast<const TSVQ_CalculatedSingleLayer*>(item);
      if (calculated->LayerID == id) return calculated;
    }
    return nullptr;
  }
  // "T" true, "F" false, "E" error, "-" not evaluated, per main layer.
  std::string MainStates(std::uint16_t id) const {
    std::string states;
    for (const auto& main : results.Schichten) states += State(*main->MSchicht, id);
    return states;
  }
  static char State(const TSVO_QSSchicht& layer, std::uint16_t id) {
    const TSVQ_CalculatedSingleLayer* calculated = Calculated(layer, id);
    if (calculated == nullptr) return '-';
    // The error is asked first, so a layer in error shows "E" whatever LayerTrue says.
    return calculated->LayerErr ? 'E' : calculated->LayerTrue ? 'T' : 'F';
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  // Declared before the query, which keeps a pointer to it: members are destroyed in reverse
  // order, so the query goes first. The pointer petro below refers to the dictionary added here.
  TTestDictionaries loaded;
  TGClass_Dictionary* petro = nullptr;
  std::unique_ptr<TGClass_SVQ_LayerQuery> query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  std::unique_ptr<TGClass_Table> table;
  TSVO_QSchichten results;
  TSVO_TransOpts translatorOptions;
};

// An entry is a name and its value with a tab between them; an entry without a tab has no
// translation. In "$A$B$" the entry "$A$" stands first and gives "x", and the "B$" left over
// matches nothing, although the later entry would have fitted the whole text.
TEST(LayerQueryReplaceParams, OnePassInListOrderIgnoringCase) {
  struct TCase {
    const char* Formula;
    TStringList Params;
    // Positions in Params, counted from 0, of entries that are replaced by nothing. UsesRefused
    // tells whether the formula really contained one, so a refused entry that the formula does not
    // use changes nothing.
    std::vector<std::int32_t> Refused;
    const char* Expected;
    bool UsesRefused;
  };
  const std::vector<TCase> cases = {
      {"$1: AND $2:", {"$1:\t(1=1)", "$2:\t(1=0)"}, {}, "(1=1) AND (1=0)", false},
      // A value holding another entry's name is never searched again.
      {"$NAME$ = '(1=0)'", {"$NAME$\t'$1:'", "$1:\t(1=0)"}, {}, "'$1:' = '(1=0)'", false},
      {"$name$ > 2", {"$NAME$\t3"}, {}, "3 > 2", false},
      // Earlier entries win at a position.
      {"$A$B$", {"$A$\tx", "$A$B$\ty"}, {}, "xB$", false},
      // Untranslated entries stay, so that the formula fails instead of losing a clause.
      {"$1: OR $2:", {"$1:\t(1=1)", "$2:"}, {}, "(1=1) OR $2:", false},
      {"$NUM$ > 2 AND $1:", {"$NUM$", "$1:\t(1=1)"}, {0}, " > 2 AND (1=1)", true},
      {"$1:", {"$NUM$", "$1:\t(1=1)"}, {0}, "(1=1)", false},
  };
  for (const TCase& c : cases) {
    bool usesRefused = false;
    EXPECT_EQ(ReplaceLayerParams(c.Formula, c.Params, c.Refused, usesRefused), c.Expected) << c.Formula;
    EXPECT_EQ(usesRefused, c.UsesRefused) << c.Formula;
  }
}

// NUM is 7, empty and 3 on the three layers, and the expected strings follow from that: "> 1"
// gives TFT, while "NULL>=5" gives TTF because the empty value now holds and 3 is too small. With
// "~" only the empty value holds, even though the third number is 3. A reference to a clause that
// does not exist is an error on each layer, and so is the broken "(1 +)", even where "$1:" is
// already false.
TEST_F(LayerQueryClassifyTest, ClauseReferencesAndRecordMacros) {
  Table({{1, 0, "", "2", "G", "7", "O'Neil"}, {2, 0, "", "5", "S", "", "abc"}, {3, 0, "", "9", "U", "3", "$1:"}});
  Clause("PETRO", "G");  // 1
  struct TCase {
    const char* Def;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"$1:", "TFF"},
      {"$0:", "TTT"},
      {"$0: AND $1:", "TFF"},
      {"$NAME$ = 'abc'", "FTF"},
      {"$NAME$ = 'O''Neil'", "TFF"},
      // An empty numeric value makes the formula false without an error.
      {"$NUM$ > 1", "TFT"},
      // A NULL test holds for the empty value and compares the number before "NULL".
      {"$NUM[NULL>=5]$", "TTF"},
      {"$NUM[NULL<5]$", "FTT"},
      {"$NUM[NULL<>3]$", "TTF"},
      {"$NUM[NULL=3]$", "FTT"},
      {"$NUM[NULL~3]$", "FTF"},
      {"$9:", "EEE"},
      {"$x:", "EEE"},
      {"$1: AND (1 +) [OnError:Result=true]", "TTT"},
      {"$1: AND (1 +)", "EEE"},
  };
  for (const TCase& c : cases) {
    TGClass_SVQ_Layer& layer = Layer({c.Def});
    const std::uint16_t id = layer.LayerID();
    // Only the case's own layer is named, so the faulty formulas of earlier cases, which are still
    // in the query, do not affect the returned code.
    const TSVQ_ClassError error = Run(Classification(std::to_string(id)));
    EXPECT_EQ(MainStates(id), c.Expected) << c.Def;
    EXPECT_EQ(error, std::string(c.Expected).find('E') == std::string::npos ? vlqce_OK : vlqce_calc) << c.Def;
  }
  EXPECT_TRUE(translatorOptions.Contains(to_WithOutReformat));
}

// The second layer is the one that matters: U makes the clause false, so its text is "(1=0)",
// exactly the literal the first formula compares with. A value replaced a second time would
// therefore turn "FF" into "FT".
TEST_F(LayerQueryClassifyTest, ARecordValueNamingAClauseStaysItsLiteral) {
  Table({{1, 0, "", "2", "G", "", "$1:"}, {2, 0, "", "5", "U", "", "$1:"}});
  Clause("PETRO", "G");  // 1
  // Two layer classifications put "$NAME$" before "$1:" in the parameter list: replaced entry
  // by entry, the value '$1:' would become '(1=0)' on the second layer.
  const std::uint16_t name = Layer({"$NAME$ = '(1=0)'"}).LayerID();
  const std::uint16_t clause = Layer({"$1:"}).LayerID();
  // Both layers have to be in one run, since it is the parameter list they share that brings the
  // two names together.
  ASSERT_EQ(Run(Classification(std::to_string(name) + "," + std::to_string(clause))), vlqce_OK);
  EXPECT_EQ(MainStates(name), "FF");
  EXPECT_EQ(MainStates(clause), "TF");
}

// The row holds G in PETRO and U in ADD, so clauses 1 and 2 hold and clause 3, which asks PETRO
// for S, does not and is missing from the true ones.
TEST_F(LayerQueryClassifyTest, TrueClausesInEvaluationOrder) {
  Table({{1, 0, "", "2", "G", "", "", "U"}});
  Clause("ADD", "U");   // 1
  Clause("PETRO", "G");  // 2
  Clause("PETRO", "S");  // 3
  Layer({"$0: AND $1: AND $2: OR $3:"});
  ASSERT_EQ(Run(Classification("1")), vlqce_OK);
  const TSVO_QSSchicht& layer = *results.Schichten.at(0)->MSchicht;
  // "$0:" while translating, then the clauses sorted by field: PETRO before ADD.
  EXPECT_EQ(layer.CalcLay.TrueClausels.GetAsString(U','), "0,2,1");
  EXPECT_EQ(MainStates(1), "T");
  // One code tree per field and layer.
  EXPECT_EQ(query->CodeTreesBuilt, 2);
}

TEST_F(LayerQueryClassifyTest, ValuesNeverMakeAClassificationTrue) {
  struct TCase {
    const char* Name;
    const char* Num;
    const char* Def;
    char Expected;
  };
  // The values are chosen so that pasting them into the formula unchanged would alter its meaning.
  // An error option inside a name stays text: with a sound formula the comparison is simply false,
  // and with "(1 +)" the layer is in error, whereas the same option written in the definition
  // gives true. The bad number matters only where the formula uses it, so "$0:" still holds.
  const std::vector<TCase> cases = {
      {"x' OR '1'='1", "", "$NAME$ = 'abc'", 'F'},
      {"[OnError:Result=true]", "", "$NAME$ = 'abc'", 'F'},
      {"[OnError:Result=true]", "", "$NAME$ = 'abc' AND (1 +)", 'E'},
      {"a[b", "", "$NAME$ = 'abc'", 'F'},
      {"a[b", "", "$NAME$ = 'a[b'", 'T'},
      // A numeric value that is no number leaves the formula in error.
      {"", "1) OR (1=1", "($NUM$ > 100)", 'E'},
      {"", "1) OR (1=1", "$0:", 'T'},
      {"", "150", "($NUM$ > 100)", 'T'},
  };
  for (const TCase& c : cases) {
    // With a new query the layer of each case has the ID 1 again, which the fixed "1" below relies
    // on.
    NewQuery();
    Table({{1, 0, "", "2", "G", c.Num, c.Name}});
    Layer({c.Def});
    Run(Classification("1"));
    EXPECT_EQ(MainStates(1), std::string(1, c.Expected)) << c.Name << c.Num << " in " << c.Def;
  }
}

// Clause and layer numbers differ here: layer 1 uses clause 2 and layer 2 uses clause 3, and the
// rule lists name layers. "can only G" fails on main layer 1 because of its U component, while
// main layer 2 has no components and passes. The must list "99" names no existing layer and fails
// on both, even under qsu_can. With qls_subonly the rule qsu_ohne does not hold the components
// back. Without a known ground water level a water condition is false on main layers and
// sub-layers alike.
TEST_F(LayerQueryClassifyTest, SearchOptionsGroundWaterAndSubLayerRules) {
  // Layer 1 (0-2) with a G and a U component, layer 2 (2-5) without components.
  Table({{1, 0, "", "2", "S"}, {1, 1, "", "1", "G"}, {1, 2, "1", "", "U"}, {2, 0, "", "5", "S"}});
  Clause("PETRO", "S");  // 1
  Clause("PETRO", "G");  // 2
  Clause("PETRO", "U");  // 3
  Layer({"$2:"});  // 1: a G layer
  Layer({"$3:"});  // 2: a U layer
  struct TCase {
    const char* Name;
    TLayerSetup Setup;
    const char* Expected;  // main layers
    const char* SubExpected;  // the sub-layers of main layer 1
  };
  const std::vector<TCase> cases = {
      {"plain", {"$1:"}, "TT", "FF"},
      {"subonly", {"$0:", qls_subonly}, "FF", "TT"},
      {"mainonly", {"$0:", qls_mainonly}, "TT", "FF"},
      {"ohne", {"$1:", qls_egal, qsu_ohne}, "FT", "FF"},
      {"must", {"$1:", qls_egal, qsu_must}, "TF", "FF"},
      {"must G", {"$1:", qls_egal, qsu_must, "1"}, "TF", "FF"},
      {"must T", {"$1:", qls_egal, qsu_can, "99"}, "FF", "FF"},
      {"can only G", {"$1:", qls_egal, qsu_can, "", qsu_only, "1"}, "FT", "FF"},
      {"can only G,U", {"$1:", qls_egal, qsu_can, "", qsu_only, "1,2"}, "TT", "FF"},
      {"can excl U", {"$1:", qls_egal, qsu_can, "", qsu_excl, "2"}, "FT", "FF"},
      {"rule on subonly", {"$0:", qls_subonly, qsu_ohne}, "FF", "TT"},
      {"unten without level", {"$0:", qls_egal, qsu_egal, "", qsu_only, "", qlw_unten}, "FF", "FF"},
  };
  for (const TCase& c : cases) {
    const std::uint16_t id = Layer(c.Setup).LayerID();
    Run(Classification(std::to_string(id)));
    EXPECT_EQ(MainStates(id), c.Expected) << c.Name;
    std::string subs;
    // Errors and layers that were not evaluated also count as "F" here, so this string only tells
    // which sub-layers are true.
    for (const auto& sub : results.Schichten.at(0)->SubSchichten) subs += State(*sub, id) == 'T' ? 'T' : 'F';
    EXPECT_EQ(subs, c.SubExpected) << c.Name;
  }
  // The IDs the sub-layer rules name are evaluated on the sub-layers, but only the
  // classification's own IDs are results.
  const std::uint16_t id = Layer({"$1:", qls_egal, qsu_can, "", qsu_only, "1,2"}).LayerID();
  Run(Classification(std::to_string(id)));
  EXPECT_EQ(query->ClassLayers.GetAsString(U','), "1,2," + std::to_string(id));
  EXPECT_EQ(MainStates(id), "TT");
  // The G component does fit layer 1, and the "TT" above depends on it, but a layer that only a
  // rule names shows no true state of its own.
  EXPECT_EQ(State(*results.Schichten.at(0)->SubSchichten.at(0), 1), 'F');
  EXPECT_EQ(State(*results.Schichten.at(0)->SubSchichten.at(1), 2), 'F');
}

// No table is needed: building the parameter list already sets the two flags on each layer. The
// first seven entries are fixed in order, TOP, TOPNN, DEPTHFROM, BOT, BOTNN, DEPTHTO and THICK,
// and names are found in any case. THICK sets both flags because a thickness needs top and bottom.
// The variable OTHER is not among the seven.
TEST_F(LayerQueryClassifyTest, ResultFormulasTellWhetherTheyUseTheDepths) {
  CreateSystemObjectTypeDefinitions();
  // The type has to carry the name the query was given, "BORE", for its variables to be found.
  TGClass_ObjectType* type = AddType(*SystemObjectTypeDefinitions(), "BORE", {});
  // Defined out of the list's order: the list takes them by value code.
  for (const auto& [name, code] : std::vector<std::pair<const char*, const char*>>{
           {"THICK", "2"}, {"BOT", "16"}, {"TOP", "15"}, {"BOTNN", "18"}, {"TOPNN", "17"}, {"OTHER", "3"}}) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        type->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(name);
    var->SetVarType(1);
    var->SetObjectTypeVarValue(code);
  }
  struct TCase {
    const char* Result;
    bool UsesTop, UsesBottom;
  };
  const std::vector<TCase> cases = {
      {"%top + 1", true, false}, {"%TOPNN", true, false}, {"DEPTHFROM", true, false}, {"%BOT", false, true},
      {"%botnn", false, true},   {"DEPTHTO", false, true}, {"%THICK * 2", true, true},  {"$NUM$", false, false},
  };
  for (const TCase& c : cases) {
    TGClass_SVQ_Layer& layer = Layer({"$0:", qls_egal, qsu_egal, "", qsu_only, "", qlw_egal, c.Result});
    TStringList params;
    query->BuildLayerParamList(Classification(std::to_string(layer.LayerID())), params, false);
    // Stops the test before the seven entries are read by index.
    ASSERT_GE(params.Count(), 7);
    EXPECT_EQ(params[0] + params[1] + params[2] + params[3] + params[4] + params[5] + params[6],
              "%TOP%TOPNNDEPTHFROM%BOT%BOTNNDEPTHTO%THICK");
    EXPECT_EQ(layer.ExprHasDepthF, c.UsesTop) << c.Result;
    EXPECT_EQ(layer.ExprHasDepthT, c.UsesBottom) << c.Result;
  }
  FreeSystemObjectTypeDefinitions();
}

// With the level at 4 the layer 0-2 lies wholly above it, 2-5 contains it and 5-9 lies wholly
// below, so each of the three conditions fits exactly one layer.
TEST_F(LayerQueryClassifyTest, GroundWaterConditions) {
  Table({{1, 0, "", "2"}, {2, 0, "", "5"}, {3, 0, "", "9"}});
  // Taken from the query so that the descriptor and the translator stay as they were and only the
  // water level is new.
  TVarnikObjectLayerQueryInfo info = query->VarnikObjectInfo;
  info.HasGroundWaterLevel = true;
  info.GroundWaterLevel = 4;
  query->SVQMain_InitLayerQueryExecute(info);
  struct TCase {
    TSVQ_GrundWasser Water;
    const char* Expected;
  };
  for (const TCase& c : std::vector<TCase>{{qlw_egal, "TTT"}, {qlw_oben, "TFF"}, {qlw_unten, "FFT"}, {qlw_zwischen, "FTF"}}) {
    const std::uint16_t id = Layer({"$0:", qls_egal, qsu_egal, "", qsu_only, "", c.Water}).LayerID();
    Run(Classification(std::to_string(id)));
    EXPECT_EQ(MainStates(id), c.Expected) << int(c.Water);
  }
}

// The classification names 3 and 1, and the rules of layer 3 add 5, 4 and 2. The list comes out
// sorted and without duplicates, and it keeps 4 and 5 although the query has only three layers.
TEST_F(LayerQueryClassifyTest, PreparedIDsAndFailures) {
  Table({{1, 0, "", "2", "G"}});
  Layer({"$0:"});
  Layer({"$0:"});
  Layer({"$0:", qls_egal, qsu_can, "5", qsu_excl, "4,2"});
  query->PrepareClassLayers(Classification("3,1"));
  EXPECT_EQ(query->ClassLayers.GetAsString(U','), "1,2,3,4,5");
  query->PrepareClassLayers(Classification("0"));
  EXPECT_EQ(query->ClassLayers.GetAsString(U','), "1,2,3,4,5");
  // An unknown classification empties the list instead of leaving the IDs prepared before.
  query->PrepareClassLayers(99);
  EXPECT_EQ(query->ClassLayers.Count(), 0);

  EXPECT_EQ(Run(99), vlqce_opid);
  TVarnikObjectLayerQueryInfo other = query->VarnikObjectInfo;
  other.ObjectDescriptor = "WELL";
  query->SVQMain_InitLayerQueryExecute(other);
  // Classification 1 exists, so it is the object's type WELL alone that refuses the run, and no
  // layer reaches the results.
  EXPECT_EQ(Run(1), vlqce_loctype);
  EXPECT_TRUE(results.Schichten.empty());
}

// On layer 2 the NUM of 8 gives 8 * 2 = 16 and the top of 2 gives 2 + 1 = 3. The component has no
// DEPTHFROM, so its top is a calculated one and the depth formula ends in an error, while 6 * 2 =
// 12 still works because it uses no depth.
TEST_F(LayerQueryClassifyTest, ResultValuesAndRanges) {
  // Layer 1 (0-2) with a component of its own top; layer 2 (2-5); layer 3 (5-9).
  Table({{1, 0, "0", "2", "", "4"}, {1, 1, "", "1", "", "6"}, {2, 0, "2", "5", "", "8"}, {3, 0, "5", "9", "", "1"}});
  const std::uint16_t id = Layer({"$0:", qls_egal, qsu_egal, "", qsu_only, "", qlw_egal, "$NUM$ * 2"}).LayerID();
  const std::uint16_t depth = Layer({"$0:", qls_egal, qsu_egal, "", qsu_only, "", qlw_egal, "DEPTHFROM + 1"}).LayerID();
  const std::uint16_t classification = Classification("0");
  ASSERT_EQ(Run(classification), vlqce_OK);
  ASSERT_EQ(results.Schichten.size(), 3u);
  const TSVQ_CalculatedSingleLayer* value = Calculated(*results.Schichten[1]->MSchicht, id);
  ASSERT_NE(value, nullptr);
  EXPECT_FALSE(value->ExprErr);
  EXPECT_DOUBLE_EQ(value->ExprValue, 16);
  EXPECT_DOUBLE_EQ(Calculated(*results.Schichten[1]->MSchicht, depth)->ExprValue, 3);
  // The sub-layer's top came from its main layer: no depth-based value for it.
  const TSVO_QSSchicht& sub = *results.Schichten[0]->SubSchichten.at(0);
  EXPECT_TRUE(sub.HGTCalc);
  EXPECT_FALSE(sub.LGTCalc);
  EXPECT_TRUE(Calculated(sub, depth)->ExprErr);
  EXPECT_DOUBLE_EQ(Calculated(sub, id)->ExprValue, 12);

  struct TCase {
    bool Auto;
    double Top, Bottom;
    const char* Ranges;
  };
  // The range 1 to 6 cuts 0-2 to 1-2 and 5-9 to 5-6, and 3 to 4 leaves only a part of layer 2. In
  // the automatic case the given 3 and 4 are ignored and the layers keep their full depths.
  const std::vector<TCase> cases = {
      {false, 1, 6, "1-2 2-5 5-6 "},
      {false, 3, 4, "3-4 "},
      {true, 3, 4, "0-2 2-5 5-9 "},
  };
  for (const TCase& c : cases) {
    // The pointers taken from the results above are no longer valid from here on.
    results = TSVO_QSchichten();
    ASSERT_EQ(query->ExecuteClassification(classification, *table, nullptr, true, c.Top, c.Bottom, c.Auto, results),
              vlqce_OK);
    std::string ranges;
    for (const auto& main : results.Schichten)
      ranges += std::to_string(int(main->MSchicht->RangeHG)) + "-" + std::to_string(int(main->MSchicht->RangeLG)) + " ";
    EXPECT_EQ(ranges, c.Ranges) << c.Top << ".." << c.Bottom << (c.Auto ? " auto" : "");
  }
  // A single record only.
  results = TSVO_QSchichten();
  // Records are counted from 0, so this is the main row of layer 2. The result refers to the
  // table's own record and not to a copy.
  query->ExecuteClassification(classification, *table, table->FindRecord(2), false, 0, 0, false, results);
  ASSERT_EQ(results.Schichten.size(), 1u);
  EXPECT_EQ(results.Schichten[0]->MSchicht->PLayerRecord, table->FindRecord(2));
}

}  // namespace
}  // namespace varnik
