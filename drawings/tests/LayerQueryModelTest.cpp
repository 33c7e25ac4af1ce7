// The layer-query definition model and its root object: stored forms and defaults, unique IDs,
// the validity tests with their messages, formulas, operation lists, the consistency rules in
// their order and the deletion rules.
#include "drawings/layerqueries/LayerQueryModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// Class IDs that the stored-form test runs its byte check and its item-name check on. An ID left
// out here is simply not checked there: 860, which other tests create through RegisteredClassOf,
// is not in the list.
const std::vector<std::uint16_t> kModelClassIDs = {747, 748, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 763,
                                                   764, 765, 766, 767, 768, 769, 851, 852, 853, 854, 855, 856, 857,
                                                   858, 859, 861};

// Parses a comma-separated list such as "1,0,2" and replaces what the list held before: the
// consistency test sets "1,9" and then "1", and 9 is no longer reported. An empty string gives the
// empty list that several rows need.
void SetIDs(TGClass_IDList* AList, std::string_view AIDs) { AList->SetSeparatedIDs(AIDs, U',', false, false); }

// Fixture around one new query root per test. The helpers add members through the collections
// themselves, so each member has its parent and its automatic ID, and the rules that look up
// through the parents can reach the root.
class LayerQueryModelTest : public TDrawingTest {
 protected:
  // The string names this fixture to the drawing test base class.
  LayerQueryModelTest() : TDrawingTest("lqmodel") {}

  // Defs() and Exec() reach the two halves of the query: layers, packets and sequences on one
  // side, the operations and calculations that refer to them by ID on the other.
  TGClass_SVQ_Definitions& Defs() const { return *FQuery->Definitions(); }
  TGClass_SVQ_Execute& Exec() const { return *FQuery->Execute(); }

  // The cast is unchecked, so T has to be a class that ACollection accepts and creates. The member
  // stays in the collection and the caller gets a reference that it must not free. The default
  // name keeps the "A name must be entered." test from hiding the message a row is after.
  template <class T>
  T& Add(TG_Varnik* ACollection, std::string_view AName = "x") {
    auto* member = static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
    member->SetMemberName(AName);
    return *member;
  }
  TGClass_SVQ_Clausel& AddClausel(std::string_view AName = "c") { return Add<TGClass_SVQ_Clausel>(Defs().Clausels(), AName); }
  // The default condition "$1:" refers to clause 1, so a layer added without further arguments
  // passes the condition test and also counts as a user of clause 1 in the deletion rules.
  TGClass_SVQ_Layer& AddLayer(std::string_view AName = "l", std::string_view ADef = "$1:") {
    auto& layer = Add<TGClass_SVQ_Layer>(Defs().Layers(), AName);
    layer.SetLayerDef(ADef);
    return layer;
  }
  // ALayers are layer IDs. They are stored without a look-up here, so a test can name layers that
  // don't exist and let the validity rules find them.
  TGClass_SVQ_Paket& AddPaket(std::string_view ALayers, std::string_view AName = "p") {
    auto& paket = Add<TGClass_SVQ_Paket>(Defs().Pakete(), AName);
    SetIDs(paket.LayerList(), ALayers);
    return paket;
  }
  // APakete are packet IDs in sequence order. A 0 between two packets stands for an indirect step,
  // as in "1,0,2"; it is refused as first or last entry.
  TGClass_SVQ_Folge& AddFolge(std::string_view APakete, std::string_view AName = "f") {
    auto& folge = Add<TGClass_SVQ_Folge>(Defs().Folgen(), AName);
    SetIDs(folge.PaketList(), APakete);
    return folge;
  }
  // The collection decides what AIDs mean: layer IDs for classifications, packet IDs for
  // generalisations and sequence IDs for profile types.
  TGClass_SVQ_Operation& AddOperation(TG_Varnik* ACollection, std::string_view AIDs, std::string_view AName = "o") {
    auto& operation = Add<TGClass_SVQ_Operation>(ACollection, AName);
    SetIDs(operation.IDs(), AIDs);
    return operation;
  }
  // ABasisID is read by basis: a layer for qlc_layer, a packet for qlc_paket, a geothermal
  // operation for qlc_geothermic. AGeneralID names the generalisation that qlc_paket needs as
  // well. The expression "1" is a formula that passes, so a row fails on its IDs unless it clears
  // the formula.
  TGClass_SVQ_Calculation& AddCalculation(TSVQ_CalcBasis ABasis, std::uint16_t ABasisID, std::uint16_t AGeneralID = 0) {
    auto& calc = Add<TGClass_SVQ_Calculation>(Exec().Calculations(), "calc");
    calc.SetCalculationBasis(ABasis);
    calc.SetBasisID(ABasisID);
    calc.SetGeneralID(AGeneralID);
    calc.SetExpression("1");
    return calc;
  }

  // Folds the result and the message into one string, so that a table row needs a single expected
  // value. The info object is new for each call and carries no message over from an earlier one.
  static std::string Validity(TG_Varnik& AObject) {
    TTG_ValidInfo info;
    return AObject.ClassIsValid(&AObject, info) ? std::string("valid") : info.ErrorMessage;
  }
  // Asks the parent collection, as the user interface side would have to, so AMember must be a
  // collection member and not a root. The start value "stale" shows up in the comparison if a
  // refusal leaves the message unset.
  std::string CannotDelete(TG_Varnik& AMember) {
    std::string message = "stale";
    return AMember.ParentVarnik->CanDeleteCollectionItem(&AMember, message) ? std::string("deletable") : message;
  }

  // Declared before FQuery, so the English table is in place while the query is built and is still
  // there when it is destroyed. The expected texts below are compared literally and depend on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SVQ_LayerQuery> FQuery = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
};

// ---- Stored forms ----

TEST_F(LayerQueryModelTest, EveryClassIsBuiltKeepsItsBytesAndNamesItsItems) {
  ExpectEveryClassKeepsItsBytes(kModelClassIDs);
  // The names come from the class registry by ID, so kModelClassIDs stays the one list to
  // maintain.
  std::vector<std::string> names;
  for (const std::uint16_t id : kModelClassIDs) names.push_back(RegisteredClassOf(id).Name());
  ExpectRealClassesNameTheirItems(names, {}, true);
}

TEST_F(LayerQueryModelTest, AQueryHoldingEveryClassRoundTripsThroughItsClassStream) {
  // Fills the query across its nested objects, lists and operations, so that the round trip passes
  // through real content and not just through empty collections and defaults.
  FQuery->SetObjectTypeDesc("ABDBSEP3");
  FQuery->SetSignDesc("SEP3");
  FQuery->SetModifyTimeStamp(45000.25);
  auto& clausel = AddClausel("sand");
  clausel.SetClauselField("PETRO");
  clausel.ClauselDef()->SetSingleDef("INTREE(S),G%");
  clausel.ClauselTreePos()->SetClauselTreePosition(qcpt_attr);
  clausel.ClauselTransition()->SetAllowSequence(true);
  clausel.ClauselTransition()->ClauselMainOEDef()->SetSingleQuant("1,2");
  clausel.ClauselAttributes()->SetClauselAttrOE(qcp_excl);
  auto& layer = AddLayer("Sand", "$1: AND ($%DEPTHFROM$ > 2)");
  layer.LayerSearch()->SetLayerSub(qsu_must);
  SetIDs(layer.LayerSearch()->LayerSubMust(), "1");
  layer.LayerGroundWater()->SetGroundWater(qlw_zwischen);
  layer.LayerResult()->SetResultParams("F=1,5");
  auto& paket = AddPaket("1");
  paket.PaketThickness()->SetMaxMaecht(12.5);
  paket.PaketGeneral()->SetAnzahlEinzel(3);
  SetIDs(paket.PaketStockwerk()->StockwerkList(), "1,2");
  // Takes ID 2, because the packet before it took 1; the look-up of "q" after loading relies on
  // this order.
  AddPaket("1", "q");
  AddLayer("Nine").SetLayerID(9);  // stored IDs are kept as they are, gaps too
  auto& folge = AddFolge("1,0,2");
  folge.FolgeDepth()->SetTiefeMax(40);
  AddOperation(Exec().Classifications(), "0");
  AddOperation(Exec().Generalisations(), "1,2");
  AddOperation(Exec().ProfileTypes(), "1");
  AddCalculation(qlc_paket, 1, 1);
  // This basis works with a list of classifications in place of a single basis ID, hence the 0. It
  // is the second calculation and is read back as ID 2.
  auto& multi = AddCalculation(qlc_MultiClassification, 0);
  SetIDs(multi.MultiClassification(), "1");
  // Created through its class ID, and counted again after loading to show that the geothermal
  // collection is streamed too.
  Exec().Geothermics()->AddClassToCollection(RegisteredClassOf(860));

  std::vector<std::uint8_t> stored;
  const auto loaded = StreamRoundTrip(*FQuery, &stored);
  // Saving the loaded query must give the same bytes again. That alone would also hold if a field
  // were missing from both loading and saving, so the checks below read single values back as
  // well.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  EXPECT_EQ(loaded->ObjectTypeDesc(), "ABDBSEP3");
  EXPECT_DOUBLE_EQ(loaded->ModifyTimeStamp(), 45000.25);
  // ASSERT stops the test here if the clause is missing, before the next lines go through the
  // pointer.
  ASSERT_NE(loaded->FindClausel(1), nullptr);
  EXPECT_EQ(loaded->FindClausel(1)->ClauselDef()->SingleDef(), "INTREE(S),G%");
  EXPECT_EQ(loaded->FindClausel(1)->ClauselTreePos()->ClauselTreePosition(), qcpt_attr);
  ASSERT_NE(loaded->FindLayer(1), nullptr);
  EXPECT_EQ(loaded->FindLayer(1)->LayerGroundWater()->GroundWater(), qlw_zwischen);
  EXPECT_EQ(loaded->FindPaket(2)->PaketName(), "q");
  // Had loading numbered the layers anew, "Nine" would now be layer 2 and this look-up would find
  // nothing.
  ASSERT_NE(loaded->FindLayer(9), nullptr);
  EXPECT_EQ(loaded->FindLayer(9)->LayerName(), "Nine");
  // The order and the 0 must both survive, since they carry the meaning of a sequence.
  EXPECT_EQ(loaded->FindFolge(1)->PaketList()->GetSeparatedIDs(U','), "1,0,2");
  EXPECT_EQ(loaded->FindCalculation(2)->CalculationBasis(), qlc_MultiClassification);
  EXPECT_EQ(loaded->Execute()->Geothermics()->Count(), 1);
}

TEST_F(LayerQueryModelTest, NewObjectsHoldTheTablesDefaultsAndChildSortPositions) {
  // With LegeMaechtFest false by default, a new packet's thickness limits are not applied until a
  // user switches them on; the thickness tests below build on this.
  auto thickness = TG_Varnik::CreateRoot<TGClass_SVQ_PaketThickness>();
  EXPECT_TRUE(thickness->MaechtIncZw());
  EXPECT_FALSE(thickness->LegeMaechtFest());
  auto depth = TG_Varnik::CreateRoot<TGClass_SVQ_FolgeDepth>();
  EXPECT_EQ(depth->TiefenBereich(), qlf_full);
  // The enumeration is held as a byte property. A different kind would change the stored form.
  EXPECT_EQ(depth->FindProperty(TGClass_SVQ_FolgeDepth::TiefenBereichIdent)->Kind(), TPropertyKind::Byte);
  auto calc = TG_Varnik::CreateRoot<TGClass_SVQ_Calculation>();
  EXPECT_EQ(calc->FindProperty(TGClass_SVQ_Calculation::CalculationBasisIdent)->Kind(), TPropertyKind::Byte);

  auto paket = TG_Varnik::CreateRoot<TGClass_SVQ_Paket>();
  auto folge = TG_Varnik::CreateRoot<TGClass_SVQ_Folge>();
  struct TCase {
    const TG_Varnik* Owner;
    std::int32_t Ident;
    std::int32_t SortID;
  };
  // Sort positions count the child objects from 1, while the property idents also count what comes
  // before them. For the definitions and the execution options both agree; for a packet and a
  // sequence the first child has ident 4 and position 1, so a packet's ident 8 gives 8 - 3 = 5.
  const TCase cases[] = {
      {&Defs(), 1, 1},       {&Defs(), 4, 4},       {&Exec(), 1, 1},       {&Exec(), 5, 5},
      {paket.get(), 4, 1},   {paket.get(), 8, 5},   {folge.get(), 4, 1},   {folge.get(), 7, 4},
  };
  for (const TCase& c : cases) {
    // A missing object and one of another type both end as null, and the ASSERT reports the owner
    // and ident before the pointer is used.
    auto* child = dynamic_cast<TG_Varnik*>(c.Owner->GetObject(c.Ident));
    ASSERT_NE(child, nullptr) << c.Owner->ClassName() << " " << c.Ident;
    EXPECT_EQ(child->SortID, c.SortID) << c.Owner->ClassName() << " " << c.Ident;
  }
}

TEST_F(LayerQueryModelTest, SignDefinitionsAndColoursOfTheFillSignsSortAsZero) {
  auto layer = TG_Varnik::CreateRoot<TGClass_SVQ_Layer>();
  auto paket = TG_Varnik::CreateRoot<TGClass_SVQ_Paket>();
  auto folge = TG_Varnik::CreateRoot<TGClass_SVQ_Folge>();
  // The three fill signs are checked through their common base class. Their nested objects sort as
  // 0, unlike the children in the test above, whose positions start at 1.
  for (const TGClass_GraphicSign* sign : {layer->LayerSign(), paket->PaketSign(), folge->FolgeSign()}) {
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->SignDefs()->SortID, 0);
    EXPECT_EQ(sign->Colors()->SortID, 0);
  }
}

// ---- Unique IDs ----

TEST_F(LayerQueryModelTest, AnAddedMemberTakesTheFirstFreeIDAmongItsSiblings) {
  struct TCase {
    std::vector<std::uint16_t> Present;
    std::uint16_t Expected;
  };
  // Gaps are filled before the numbering goes on: with 1, 2, 4 present the new member gets 3, with
  // 2, 3 it gets 1, and 4 comes up only when 1 to 3 are taken.
  const TCase cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}};
  for (const TCase& c : cases) {
    auto layers = TG_Varnik::CreateRoot<TGClass_SVQ_Layers>();
    // Each added layer first receives a free ID, which SetLayerID then overwrites. For {2, 3} the
    // first layer goes from 1 to 2 and the second from 1 to 3, so 1 is free again for the layer
    // under test.
    for (const std::uint16_t id : c.Present)
      static_cast<TGClass_SVQ_Layer*>(layers->AddClassToCollection(TGClass_SVQ_Layer::StaticVarnikClass()))->SetLayerID(id);
    auto* added = static_cast<TGClass_SVQ_Layer*>(layers->AddClassToCollection(TGClass_SVQ_Layer::StaticVarnikClass()));
    EXPECT_EQ(added->LayerID(), c.Expected) << c.Present.size();
  }
  // Operations and calculations number themselves the same way.
  AddOperation(Exec().Generalisations(), "0").SetOperationID(2);
  // The first operation was moved from 1 to 2, which leaves 1 free for this one.
  EXPECT_EQ(AddOperation(Exec().Generalisations(), "0").OperationID(), 1);
  // Calculations are numbered within their own collection, so the generalisations with IDs 1 and 2
  // don't matter here.
  EXPECT_EQ(AddCalculation(qlc_layer, 1).CalculationID(), 1);
}

TEST_F(LayerQueryModelTest, AUserAddedOrDuplicatedMemberWithATakenIDGetsAFreeOne) {
  AddPaket("1");
  // Moved from 2 to 4, so that 2 and 3 are free for the members that follow.
  AddPaket("1").SetPaketID(4);
  auto& taken = AddPaket("1");
  // Forces a duplicate of the first packet's ID. The hook called next notices it and gives the
  // first free number: 1 and 4 are taken, so 2.
  taken.SetPaketID(1);
  taken.AfterNewUserCollectionItem();
  EXPECT_EQ(taken.PaketID(), 2);
  auto& own = AddPaket("1");
  // No other packet has 9, so the hook leaves it alone although lower numbers are free. An ID is
  // replaced only when it clashes.
  own.SetPaketID(9);
  own.AfterNewUserCollectionItem();
  EXPECT_EQ(own.PaketID(), 9);
  auto* copy = static_cast<TGClass_SVQ_Paket*>(Defs().Pakete()->AddClassCopyToCollection(&own));
  // Gives the copy the same ID as its source. With 1, 2, 4 and 9 in use, the duplicate hook has to
  // come to 3.
  copy->SetPaketID(9);
  copy->AfterUserDuplicateCollectionItem(&own);
  EXPECT_EQ(copy->PaketID(), 3);
}

// ---- Validity of the definition classes ----

TEST_F(LayerQueryModelTest, TheValidityTestsGiveTheFirstFailingMessage) {
  // Make builds its object when the row is run, not when the table is set up. The lambdas spell
  // out their reference return type, because a deduced one would drop the reference and return a
  // copy.
  struct TCase {
    const char* Name;
    std::function<TG_Varnik&()> Make;
    std::string Expected;
  };
  // Some rows break two rules at once to fix the order of the tests. The last operation has
  // neither a name nor an ID list and must report the name.
  const std::vector<TCase> cases = {
      {"layer without name", [&]() -> TG_Varnik& { return AddLayer(""); }, "A name must be entered."},
      {"layer without condition", [&]() -> TG_Varnik& { return AddLayer("a", ""); }, "A condition has to be entered."},
      {"paket without layers", [&]() -> TG_Varnik& { return AddPaket(""); },
       "The layer packet has to contain at least one layer classification."},
      {"paket named", [&]() -> TG_Varnik& { return AddPaket("1", ""); }, "A name must be entered."},
      {"thickness range",
       [&]() -> TG_Varnik& {
         // The range is tested only with LegeMaechtFest on: 3 as lower and 2 as upper limit then
         // fail.
         auto& t = *AddPaket("1").PaketThickness();
         t.SetLegeMaechtFest(true);
         t.SetMinMaecht(3);
         t.SetMaxMaecht(2);
         return t;
       },
       "The thickness <From> may not be higher than the thickness <To>."},
      {"thickness range unchecked",
       [&]() -> TG_Varnik& {
         // Same lower limit, but LegeMaechtFest keeps its default false, so the limits are not
         // compared and the object is valid.
         auto& t = *AddPaket("1").PaketThickness();
         t.SetMinMaecht(3);
         return t;
       },
       "valid"},
      {"general count 0",
       [&]() -> TG_Varnik& {
         // The thickness condition has a usable value of 1. The count condition is switched on
         // without a value being set, and this leftover 0 is what brings the message.
         auto& g = *AddPaket("1").PaketGeneral();
         g.SetUseMaechtEinzel(true);
         g.SetMaechtEinzel(1);
         g.SetUseAnzahlEinzel(true);
         return g;
       },
       "You cannot use a 0 as a condition for thickness or the number of enclosed layer packets, because otherwise "
       "no aggregation is possible."},
      {"sequence 0,5,6", [&]() -> TG_Varnik& { return AddFolge("0,5,6"); },
       "The first and the last entry of a layer packet sequence cannot be the definition of an indirect sequence."},
      {"sequence 5", [&]() -> TG_Varnik& { return AddFolge("5"); },
       "A layer packet sequence has to consist of minimum 2 packets."},
      {"depth interval",
       [&]() -> TG_Varnik& {
         // With the depth check on, a lower bound of 5 and an upper bound left at its default do
         // not form an interval.
         auto& d = *AddFolge("1,2").FolgeDepth();
         d.SetTiefenCheck(true);
         d.SetTiefeMin(5);
         return d;
       },
       "The definition of the depth interval is false."},
      {"classification empty", [&]() -> TG_Varnik& { return AddOperation(Exec().Classifications(), ""); },
       "The classification has to contain at least one layer classification."},
      {"generalisation empty", [&]() -> TG_Varnik& { return AddOperation(Exec().Generalisations(), ""); },
       "The definition of the layer packet generation has to contain at least one layer packet."},
      {"profile type empty", [&]() -> TG_Varnik& { return AddOperation(Exec().ProfileTypes(), ""); },
       "The definition of the layer packet sequence generation has to contain at least one layer packet sequence."},
      {"operation unnamed", [&]() -> TG_Varnik& { return AddOperation(Exec().ProfileTypes(), "", ""); },
       "A name must be entered."},
  };
  // The rows share one query, and objects made by earlier rows stay in it. That does no harm as
  // long as each row fails, or passes, on its own object.
  for (const TCase& c : cases) EXPECT_EQ(Validity(c.Make()), c.Expected) << c.Name;
}

TEST_F(LayerQueryModelTest, CalculationsAreCheckedByTheirBasis) {
  struct TCase {
    TSVQ_CalcBasis Basis;
    std::uint16_t BasisID;
    std::uint16_t GeneralID;
    const char* Expression;
    const char* Multi;
    std::string Expected;
  };
  // The basis is tested before the formula: a geothermal row without either reports the missing
  // operation. A packet calculation needs both a generalisation and a packet. The
  // multi-classification basis asks for its ID list instead, so it is valid with an empty formula,
  // and a basis ID of 3 makes no difference.
  const TCase cases[] = {
      {qlc_layer, 0, 0, "1", "", "A layer classification has to be selected."},
      {qlc_layer, 2, 0, "", "", "You must enter a calculation formula."},
      {qlc_layer, 2, 0, "1", "", "valid"},
      {qlc_paket, 3, 0, "1", "", "A generalisation has to be selected."},
      {qlc_paket, 0, 1, "1", "", "You must select a layer packet."},
      {qlc_paket, 3, 1, "", "", "You must enter a calculation formula."},
      {qlc_geothermic, 0, 0, "1", "", "A geothermal operation has to be selected."},
      {qlc_geothermic, 0, 0, "", "", "A geothermal operation has to be selected."},
      {qlc_geothermic, 1, 0, "1", "", "valid"},
      {qlc_MultiClassification, 0, 0, "", "", "Please enter a comma-separated list of required classification."},
      {qlc_MultiClassification, 0, 0, "", "1,2", "valid"},
      {qlc_MultiClassification, 3, 0, "", "1", "valid"},
  };
  for (const TCase& c : cases) {
    auto& calc = AddCalculation(c.Basis, c.BasisID, c.GeneralID);
    // Overwrites the "1" set by the helper, so that the rows with an empty formula really have
    // none.
    calc.SetExpression(c.Expression);
    SetIDs(calc.MultiClassification(), c.Multi);
    EXPECT_EQ(Validity(calc), c.Expected) << int(c.Basis) << " " << c.BasisID;
  }
  // Basis ID 0 is a fault as well, yet the missing name is reported, so the name test comes first.
  auto& unnamed = AddCalculation(qlc_geothermic, 0);
  unnamed.SetCalculationName("");
  EXPECT_EQ(Validity(unnamed), "A name must be entered.");
}

TEST_F(LayerQueryModelTest, TheGeothermicBasisMessageHasAGermanText) {
  // Lies over the fixture's English table for the length of this test. Being local, it is gone
  // before the fixture's own guard is destroyed.
  TMessageTableGuard german{TMessageSource::DataFile, gstr_german};
  EXPECT_EQ(Validity(AddCalculation(qlc_geothermic, 0)), "Es muss eine geothermische Operation ausgewählt werden.");
}

// ---- Formulas and small operations ----

class TLambdaGeothermicParams : public IGeothermicFormulaParams {
 public:
  // Ignores the operation's parameters and puts in a fixed 2, so the result shows whether it was
  // called. The match ignores case, which lets "$lambda$" in the formula meet "$LAMBDA$" here.
  void ReplaceFormulaParams(const TG_Varnik& /*AOperationParams*/, std::string& AFormel) const override {
    AFormel = ReplaceAllIgnoreCase(AFormel, "$LAMBDA$", "2");
  }
};

TEST_F(LayerQueryModelTest, CalculateFormelPutsInTheResultParameters) {
  struct TCase {
    const char* Params;
    const char* Formel;
    bool Error;
    double Value;
  };
  // Parameters are one name=value per line, and names match without regard to case. A decimal
  // comma is accepted: "F=1,5" with "$f$*2" gives 1.5 * 2 = 3. A name without a value, like "$x$",
  // and an incomplete formula both set the error and return 0, while a line without "=" is passed
  // over.
  const TCase cases[] = {
      {"F=1,5", "$f$*2", false, 3},           {"A=2\r\nb=3", "$A$+$B$", false, 5},
      {"A=2", "$a$*$a$", false, 4},           {"A=2", "$x$+1", true, 0},
      {"noequals", "1+1", false, 2},          {"", "1+", true, 0},
  };
  for (const TCase& c : cases) {
    auto layer = TG_Varnik::CreateRoot<TGClass_SVQ_Layer>();
    layer->LayerResult()->SetResultParams(c.Params);
    bool error = false;
    EXPECT_DOUBLE_EQ(layer->CalculateFormel(c.Formel, nullptr, error), c.Value) << c.Formel;
    EXPECT_EQ(error, c.Error) << c.Formel;
  }
}

TEST_F(LayerQueryModelTest, GeothermicInputParametersFailUntilTheAnalysesRegister) {
  auto layer = TG_Varnik::CreateRoot<TGClass_SVQ_Layer>();
  auto operationParams = TG_Varnik::CreateRoot<TG_Varnik>();
  bool error = false;
  EXPECT_DOUBLE_EQ(layer->CalculateFormel("$lambda$*3", operationParams.get(), error), 0);
  EXPECT_TRUE(error);
  // The registration is shared beyond this test, so it has to be taken back at the end. The checks
  // in between are EXPECTs, which let the test run on to that line after a failure.
  RegisterGeothermicFormulaParams(std::make_unique<TLambdaGeothermicParams>());
  // "$lambda$" becomes 2, and 2 * 3 = 6. The error flag is still true from the first call, so the
  // check after this one also shows that a successful call clears it.
  EXPECT_DOUBLE_EQ(layer->CalculateFormel("$lambda$*3", operationParams.get(), error), 6);
  EXPECT_FALSE(error);
  // Without operation parameters the slot is not asked.
  layer->CalculateFormel("$lambda$*3", nullptr, error);
  EXPECT_TRUE(error);
  // Empties the slot again. Otherwise a later test in the same process would find the lambda value
  // registered.
  RegisterGeothermicFormulaParams(nullptr);
}

TEST_F(LayerQueryModelTest, OperationListsShowNameAndIDAndCalculationsByBasis) {
  // Moved to ID 7, so "Berg" gets 1. The expected list keeps the order of adding, which here is
  // neither the order of the IDs nor that of the names.
  AddOperation(Exec().ProfileTypes(), "1", "Tal").SetOperationID(7);
  AddOperation(Exec().ProfileTypes(), "1", "Berg");
  TStringList lines;
  Exec().ProfileTypes()->GetOperationList(lines);
  EXPECT_EQ(lines.Text(), "Tal [7]\r\nBerg [1]\r\n");
  AddCalculation(qlc_layer, 1).SetCalculationName("L");
  AddCalculation(qlc_MultiClassification, 0).SetCalculationName("M");
  AddCalculation(qlc_geothermic, 1).SetCalculationName("G");
  struct TCase {
    TSVQ_CalculationBasis Basis;
    const char* Expected;
  };
  // qlcb_normal covers whatever is not a multi-classification, so the geothermal calculation is
  // listed there too. The IDs in brackets are the members' own and are not renumbered when the
  // list is filtered.
  const TCase cases[] = {{qlcb_all, "L [1]\r\nM [2]\r\nG [3]\r\n"},
                         {qlcb_normal, "L [1]\r\nG [3]\r\n"},
                         {qlcb_MultiClassifications, "M [2]\r\n"}};
  for (const TCase& c : cases) {
    TStringList list;
    Exec().Calculations()->GetOperationList(list, c.Basis);
    EXPECT_EQ(list.Text(), c.Expected) << int(c.Basis);
  }
}

TEST_F(LayerQueryModelTest, OperationTypesAndTheAllEntry) {
  struct TCase {
    const char* IDs;
    bool All;
  };
  // Just a lone 0 means "all". A 0 beside another ID does not count, and neither does an empty
  // list.
  for (const TCase& c : {TCase{"0", true}, TCase{"0,3", false}, TCase{"3", false}, TCase{"", false}})
    EXPECT_EQ(AddOperation(Exec().Classifications(), c.IDs).OperationID0(), c.All) << c.IDs;
  // The three operations are made alike and differ only in their collection, so the type follows
  // from where an operation is created.
  EXPECT_EQ(AddOperation(Exec().Classifications(), "1").OperationType(), vlqo_class);
  EXPECT_EQ(AddOperation(Exec().Generalisations(), "1").OperationType(), vlqo_general);
  EXPECT_EQ(AddOperation(Exec().ProfileTypes(), "1").OperationType(), vlqo_abfolge);
}

TEST_F(LayerQueryModelTest, LinksThicknessEnclosedPacketsAndPreparationAnswerByTheirItems) {
  auto& layer = AddLayer();
  SetIDs(layer.LayerSearch()->LayerSubMust(), "4");
  SetIDs(layer.LayerSearch()->LayerSubOEDef(), "5");
  AddPaket("6,7");
  // Both sub-layer lists count as links: 4 is in the must list, 5 in the other one.
  for (const std::uint16_t id : {4, 5}) EXPECT_TRUE(Defs().Layers()->HasLinkToThisLayerID(id)) << id;
  // Layer 6 is named by a packet alone. Each collection answers for its own references, so a full
  // usage check has to ask both.
  EXPECT_FALSE(Defs().Layers()->HasLinkToThisLayerID(6));
  EXPECT_TRUE(Defs().Pakete()->HasLinkToThisLayerID(7));
  EXPECT_FALSE(Defs().Pakete()->HasLinkToThisLayerID(4));

  auto& thickness = *AddPaket("1").PaketThickness();
  thickness.SetMinMaecht(2);
  thickness.SetMaxMaecht(5);
  // The limits 2 and 5 are set but not yet switched on, so 1 and 9 both pass.
  EXPECT_TRUE(thickness.IsPaketMinMaechtOK(1));
  EXPECT_TRUE(thickness.IsPaketMaxMaechtOK(9));
  thickness.SetLegeMaechtFest(true);
  struct TCase {
    double Maecht;
    bool MinOK;
    bool MaxOK;
  };
  // Both limits are inclusive: 2 and 5 pass on either side. The two questions are separate, so 1
  // fails the lower limit alone and 6 the upper one alone.
  for (const TCase& c : {TCase{1, false, true}, TCase{2, true, true}, TCase{5, true, true}, TCase{6, true, false}}) {
    EXPECT_EQ(thickness.IsPaketMinMaechtOK(c.Maecht), c.MinOK) << c.Maecht;
    EXPECT_EQ(thickness.IsPaketMaxMaechtOK(c.Maecht), c.MaxOK) << c.Maecht;
  }

  // With none of its conditions in use a new object allows no enclosed packets; switching on the
  // thickness sum is enough to allow them.
  auto general = TG_Varnik::CreateRoot<TGClass_SVQ_PaketGeneral>();
  EXPECT_FALSE(general->AllowEinSchalt());
  general->SetUseMaechtSumme(true);
  EXPECT_TRUE(general->AllowEinSchalt());

  AddClausel().ClauselDef()->SetSingleDef("G,S");
  AddClausel().ClauselAttributes()->ClauselAttrMust()->SetSingleDef("u");
  // Splits the comma-separated definitions into their lists, down to the nested attribute
  // conditions: "G,S" gives two entries, "u" gives one. The collection passes the call on to its
  // members.
  Defs().Clausels()->Prepare();
  EXPECT_EQ(Defs().Clausels()->Clausel(0)->ClauselDef()->ListDef.Count(), 2);
  EXPECT_EQ(Defs().Clausels()->Clausel(1)->ClauselAttributes()->ClauselAttrMust()->ListDef.Count(), 1);

  auto& paket = AddPaket("1");
  // Leftovers of an earlier run. Prepare must clear both, or the next evaluation would start with
  // old parameters and an old storey number.
  paket.ExprParams.Add("x=1");
  paket.ActStockNr = 3;
  paket.Prepare();
  EXPECT_EQ(paket.ExprParams.Count(), 0);
  EXPECT_EQ(paket.ActStockNr, 0);
}

TEST_F(LayerQueryModelTest, DisplayNamesFallBackToTheirMessages) {
  EXPECT_EQ(AddLayer("").GetUserClassName(), "not defined");
  EXPECT_EQ(AddLayer("Kies").GetUserClassName(), "Kies");
  EXPECT_EQ(AddOperation(Exec().Classifications(), "0", "").GetUserClassName(), "Selector");
  const TClassNameCase names[] = {{855, "Definitions", -1, 0},          {856, "Execution options", -1, 0},
                                  {756, "Single conditions", -1, 0},    {769, "Layer packet sequence", -1, 0},
                                  {861, "Geothermal energy", -1, 0},    {767, "Depth interval", -1, 0},
                                  {857, "Layer query definition", 22, 0}};
  ExpectClassNames(names);
}

// ---- The query object ----

TEST_F(LayerQueryModelTest, ObjectTypeQuestionsIgnoreCase) {
  struct TCase {
    const char* Desc;
    bool UIS;
    bool DADO;
    bool ROVU;
  };
  // Mixed case in the names shows that the comparison ignores it. A description that belongs to no
  // group, and an empty one, answer no to all three questions.
  const TCase cases[] = {{"snuisag", true, false, false}, {"LGRBStv2", false, true, false},
                         {"ABDBHLUG", false, false, true}, {"algbrlp", false, false, true},
                         {"ABDBSEP3", false, false, false}, {"", false, false, false}};
  for (const TCase& c : cases) {
    FQuery->SetObjectTypeDesc(c.Desc);
    EXPECT_EQ(FQuery->QueryUIS(), c.UIS) << c.Desc;
    EXPECT_EQ(FQuery->QueryDADO(), c.DADO) << c.Desc;
    EXPECT_EQ(FQuery->QueryROVU(), c.ROVU) << c.Desc;
    // The transition is offered only when none of the three groups applies. The layer search below
    // is stricter with just two of them and stays available for QueryROVU, and the groundwater
    // child is offered in each row.
    EXPECT_EQ(FQuery->TreeViewUI_CanAddChildClass(TGClass_SVQ_ClauselTransition::StaticVarnikClass()),
              !c.UIS && !c.DADO && !c.ROVU)
        << c.Desc;
    EXPECT_EQ(FQuery->TreeViewUI_CanAddChildClass(TGClass_SVQ_LayerSearch::StaticVarnikClass()), !c.UIS && !c.DADO)
        << c.Desc;
    EXPECT_TRUE(FQuery->TreeViewUI_CanAddChildClass(TGClass_SVQ_GroundWater::StaticVarnikClass())) << c.Desc;
  }
}

TEST_F(LayerQueryModelTest, LookUpsFindTheFirstMemberWithTheID) {
  AddClausel();
  AddLayer();
  AddPaket("1");
  AddFolge("1,1");
  AddOperation(Exec().Classifications(), "0", "k");
  AddOperation(Exec().Generalisations(), "1", "g");
  AddOperation(Exec().ProfileTypes(), "1", "t");
  AddCalculation(qlc_layer, 1);
  static_cast<TG_Varnik*>(Exec().Geothermics()->AddClassToCollection(RegisteredClassOf(860)));
  // Starts as ID 2 and is then set to 1, so two generalisations share the ID. The look-up below
  // must return "g", which was added first.
  auto* twin = &AddOperation(Exec().Generalisations(), "1", "twin");
  twin->SetOperationID(1);
  EXPECT_NE(FQuery->FindClausel(1), nullptr);
  EXPECT_NE(FQuery->FindLayer(1), nullptr);
  EXPECT_NE(FQuery->FindPaket(1), nullptr);
  EXPECT_NE(FQuery->FindFolge(1), nullptr);
  // The three operation collections each hold an ID 1, so the names are compared to show that a
  // look-up searches the right one.
  EXPECT_EQ(FQuery->FindClassification(1)->OperationName(), "k");
  EXPECT_EQ(FQuery->FindGeneralisation(1)->OperationName(), "g");
  EXPECT_EQ(FQuery->FindProfileType(1)->OperationName(), "t");
  EXPECT_NE(FQuery->FindCalculation(1), nullptr);
  EXPECT_EQ(FQuery->FindLayer(2), nullptr);
  EXPECT_NE(FQuery->FindGeothermic(1), nullptr);  // the added operation takes the first free ID
}

TEST_F(LayerQueryModelTest, ConsistencyRulesInTheirOrder) {
  // The IDs in the trailing comments come from the order of adding. The rows below name them as
  // numbers, so a member put in between shifts them all.
  auto& sand = AddLayer("Sand");           // 1
  auto& main = AddLayer("Main");           // 2
  main.LayerSearch()->SetLayerSearch(qls_mainonly);
  auto& user = AddLayer("User");           // 3
  user.LayerSearch()->SetLayerSub(qsu_can);
  AddPaket("1,2", "P1");                   // 1
  AddPaket("2,3", "P2");                   // 2
  AddPaket("3", "P3");                     // 3
  AddFolge("1,2", "F1");                   // 1
  const std::string invalidLayers =
      "Input fields contain invalid Layer classification ID's\r\n(ID does not exist or wrong separator setting)";
  // Also the text for a profile type that names a missing sequence, although it speaks of packets.
  const std::string invalidPakete =
      "Input fields contain invalid layer packet ID's\r\n(non existing ID's or wrong separator setting)";
  // The number at the start of each name is the rule under test.
  struct TCase {
    const char* Name;
    std::function<TG_Varnik&()> Make;
    std::string Expected;
  };
  // The rows build on each other. They change the lists of "User" step by step, and the objects
  // they add stay: the packet of rule 3 takes ID 4, so the generalisation "1,5" still names a
  // missing packet. Another packet row before it would make 5 exist.
  const std::vector<TCase> cases = {
      {"1: unknown layer in the must list",
       [&]() -> TG_Varnik& {
         SetIDs(user.LayerSearch()->LayerSubMust(), "1,9");
         return *user.LayerSearch();
       },
       invalidLayers},
      {"1: a main-only layer confines sub-layers",
       [&]() -> TG_Varnik& {
         // Layer 1 exists and may confine. Layer 2 exists too, but searches main layers only, so
         // the second list fails.
         SetIDs(user.LayerSearch()->LayerSubMust(), "1");
         SetIDs(user.LayerSearch()->LayerSubOEDef(), "2");
         return *user.LayerSearch();
       },
       "You cannot use the layer classification:\r\nID: 2 - Main\r\n to confine sub-layers,\r\n because it was created "
       "using the option <Search only in main layers>."},
      {"1: sub-layer lists unchecked without a sub-layer rule",
       [&]() -> TG_Varnik& {
         // The lists still name layer 2, yet with qsu_ohne they are not used and not checked.
         user.LayerSearch()->SetLayerSub(qsu_ohne);
         return *user.LayerSearch();
       },
       "valid"},
      {"2: main only while used to confine",
       [&]() -> TG_Varnik& { return *main.LayerSearch(); },
       "This layer classification is used to confine sublayers in the layer classification:\r\nID: 3 - User\r\n. You "
       "cannot use the option <Search only in main layers>."},
      {"2: unused main-only layer",
       [&]() -> TG_Varnik& {
         // Up to here "User" still listed layer 2, and the row before was refused although its
         // sub-layer rule was off: this check goes by the lists alone. Emptying the list frees
         // "Main".
         SetIDs(user.LayerSearch()->LayerSubOEDef(), "");
         return *main.LayerSearch();
       },
       "valid"},
      {"3: packet names a missing layer", [&]() -> TG_Varnik& { return AddPaket("1,7"); }, invalidLayers},
      {"4: sequence names a missing packet", [&]() -> TG_Varnik& { return AddFolge("1,0,8,2"); },
       "The layer packet ID: 8 in the sequence is invalid."},
      {"4: the indirect step passes", [&]() -> TG_Varnik& { return AddFolge("1,0,2"); }, "valid"},
      {"5: classification of a missing layer",
       [&]() -> TG_Varnik& { return AddOperation(Exec().Classifications(), "1,4"); }, invalidLayers},
      {"5: classification of all", [&]() -> TG_Varnik& { return AddOperation(Exec().Classifications(), "0"); },
       "valid"},
      {"5: generalisation of a missing packet",
       [&]() -> TG_Varnik& { return AddOperation(Exec().Generalisations(), "1,5"); }, invalidPakete},
      {"5: profile type of a missing sequence",
       [&]() -> TG_Varnik& { return AddOperation(Exec().ProfileTypes(), "9"); }, invalidPakete},
      {"6: packets sharing a layer",
       [&]() -> TG_Varnik& { return AddOperation(Exec().Generalisations(), "3,2"); },
       "The layer packet 'P2' contains layer classifications, that are used in other layer packets of the current "
       "layer packet query."},
      {"6: generalisation of all lists no packets",
       [&]() -> TG_Varnik& { return AddOperation(Exec().Generalisations(), "0"); }, "valid"},
      {"6: disjoint packets", [&]() -> TG_Varnik& { return AddOperation(Exec().Generalisations(), "1,3"); }, "valid"},
  };
  // Has to run in table order. In the sharing case P3 holds layer 3 and P2 holds 2 and 3, so P2 is
  // named; P1 with 1, 2 and P3 have nothing in common.
  for (const TCase& c : cases) EXPECT_EQ(Validity(c.Make()), c.Expected) << c.Name;
  EXPECT_EQ(Validity(sand), "valid");
}

TEST_F(LayerQueryModelTest, TheRecursiveCheckReachesTheRootsRulesFromAnyChild) {
  // Builds a small query that is valid as a whole, so that the later failure can come only from
  // the one operation added after the first check.
  AddClausel().SetClauselField("PETRO");
  AddLayer();
  AddPaket("1");
  TTG_ValidInfo info;
  EXPECT_TRUE(FQuery->CheckClassValid(info, true)) << info.ErrorMessage;
  // Packet 1 exists and packet 4 does not. The operation can't see this from its own fields; it
  // takes the root, which knows the packets.
  auto& general = AddOperation(Exec().Generalisations(), "1,4");
  EXPECT_FALSE(FQuery->CheckClassValid(info, true));
  // The fault is reported on the operation itself and not on the root whose rule found it, so a
  // caller can lead the user to it.
  EXPECT_EQ(info.InvalidClass, &general);
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage,
            "Input fields contain invalid layer packet ID's\r\n(non existing ID's or wrong separator setting)");
}

TEST_F(LayerQueryModelTest, DeletionRulesNameTheFirstUse) {
  auto& clausel = AddClausel();               // 1
  // The formulas below contain a plain 2, as in "> 2" and "*2". Without the "$2:" form this is no
  // reference, so clause 2 stays deletable.
  auto& unused = AddClausel();                // 2
  auto& twelve = AddClausel();
  // ID 12 is used solely in a result formula, which shows that result expressions are searched as
  // well as layer conditions.
  twelve.SetClauselID(12);
  auto& layer = AddLayer("a", "$1: OR $%DEPTHFROM$ > 2");  // 1
  layer.LayerResult()->SetResultExpression("$12:*2");
  auto& confined = AddLayer("b");             // 2
  // Layer 1 confines by layer 2. This protects the layer that is named, not the one that names it,
  // so layer 1 itself can go.
  SetIDs(layer.LayerSearch()->LayerSubOEDef(), "2");
  auto& classified = AddLayer("c");           // 3
  AddOperation(Exec().Classifications(), "3");
  auto& packed = AddLayer("d");               // 4
  auto& calculated = AddLayer("e");           // 5
  AddCalculation(qlc_layer, 5);
  AddCalculation(qlc_paket, 4, 1);            // a packet-based calculation naming layer ID 4 as packet
  auto& shared = AddPaket("4");               // 1: generalisation, sequence and calculation
  auto& sequenced = AddPaket("4");            // 2: sequence and calculation
  auto& free = AddPaket("4");                 // 3
  AddOperation(Exec().Generalisations(), "1");
  auto& calcOnly = AddPaket("4");             // 4: the calculation only
  auto& folge = AddFolge("1,2");
  auto& unusedFolge = AddFolge("2,1");
  AddOperation(Exec().ProfileTypes(), "1");
  auto& generalisation = *Exec().Generalisations()->Operation(0);
  auto& freeGeneralisation = AddOperation(Exec().Generalisations(), "0");
  auto& classification = *Exec().Classifications()->Operation(0);
  // Basis IDs count by their basis: these two name packets 2 and 1, and must not keep layer 1 from
  // being deleted. For packets that have several uses they show that a generalisation is reported
  // first, then a sequence, then a calculation.
  AddCalculation(qlc_paket, 2, 1);            // packets 1 and 2 are also used by calculations
  AddCalculation(qlc_paket, 1, 1);

  struct TCase {
    const char* Name;
    TG_Varnik* Member;
    std::string Expected;
  };
  const TCase cases[] = {
      {"used clause", &clausel, "This single condition is used in a layer classification abd cannot be deleted."},
      {"clause of a result formula", &twelve,
       "This single condition is used in a layer classification abd cannot be deleted."},
      {"unused clause", &unused, "deletable"},
      {"confining layer", &confined,
       "This layer classification is used in this or another layer classification to confine the sub-layers and "
       "cannot be deleted."},
      {"classified layer", &classified, "This layer classification is used in a classification and cannot be deleted."},
      {"packed layer", &packed, "This layer classification is used in a layer packet and cannot be deleted."},
      {"calculated layer", &calculated, "This layer classification is used in a calculation and cannot be deleted."},
      {"free layer", &layer, "deletable"},
      {"packet of a generalisation first", &shared, "This layer packet is used in a generalisation and cannot be deleted."},
      {"packet of a sequence before the calculation", &sequenced,
       "This layer packet is used in a layer packet sequence and cannot be deleted."},
      {"packet of a calculation", &calcOnly, "This layer packet is used in a calculation and cannot be deleted."},
      {"free packet", &free, "deletable"},
      {"sequence of a profile type", &folge,
       "This layer packet sequence is used in a layer packet sequence query and cannot be deleted."},
      {"free sequence", &unusedFolge, "deletable"},
      {"generalisation of a calculation", &generalisation,
       "This generalisation is used in a calculation and cannot be deleted."},
      {"free generalisation", &freeGeneralisation, "deletable"},
      {"classification", &classification, "deletable"},
  };
  // The question changes nothing in the query, so the rows do not depend on each other.
  for (const TCase& c : cases) EXPECT_EQ(CannotDelete(*c.Member), c.Expected) << c.Name;
  // Without an enclosing query everything can go.
  auto layers = TG_Varnik::CreateRoot<TGClass_SVQ_Layers>();
  EXPECT_EQ(CannotDelete(*layers->AddClassToCollection(TGClass_SVQ_Layer::StaticVarnikClass())), "deletable");
}

TEST_F(LayerQueryModelTest, FormulaTokensEndAtTheColonOrTheNextDollar) {
  struct TCase {
    const char* Inhalt;
    bool IDsOnly;
    const char* Expected;
  };
  // A token starts at a dollar and runs to the next colon if one follows, even past other dollars,
  // which makes the second row one long token. With no colon ahead it ends at the next dollar.
  // Repeats are dropped without regard to case, keeping the first spelling, and IDsOnly leaves out
  // the tokens that end in a dollar.
  const TCase cases[] = {
      {"$1: AND $2:", false, "$1:\r\n$2:\r\n"},
      {"$%DEPTHFROM$ > 1 AND $1:", false, "$%DEPTHFROM$ > 1 AND $1:\r\n"},
      {"$%a$ + $%A$", false, "$%a$\r\n"},
      {"$%a$ + $%A$", true, ""},
      {"$3: + $%a$", true, "$3:\r\n"},
      {"$1: OR $1:", false, "$1:\r\n"},
      {"no tokens $", false, ""},
  };
  for (const TCase& c : cases) {
    TStringList tokens;
    TGClass_SVQ_LayerQuery::AddLayerParamsToList(c.Inhalt, tokens, c.IDsOnly);
    EXPECT_EQ(tokens.Text(), c.Expected) << c.Inhalt;
  }
  EXPECT_EQ(TGClass_SVQ_LayerQuery::GetClauselID("$12:"), 12);
  // -1 marks a token without a number; 0 could not, since "$0:" passes as a clause ID below.
  EXPECT_EQ(TGClass_SVQ_LayerQuery::GetClauselID("$x:"), -1);
  EXPECT_TRUE(TGClass_SVQ_LayerQuery::IsClauselID("$0:"));
  // The closing dollar makes this a parameter and not a clause reference.
  EXPECT_FALSE(TGClass_SVQ_LayerQuery::IsClauselID("$a$"));
}

}  // namespace
}  // namespace varnik
