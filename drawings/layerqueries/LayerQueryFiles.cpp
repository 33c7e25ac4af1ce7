// The layer query's class stream: its header, the versions it reads, and the conversion of an
// older query object (field by field into the current classes; GUDicDesc has no place there).
#include "drawings/layerqueries/LayerQueryFiles.h"

#include "core/model/LegacyStream.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Up to this stored major version a file holds the legacy object; below the next-but-one its
// texts are 8-bit (read in the system code page, mode 0).
constexpr std::int16_t kLastLegacyMajor = 7;
constexpr std::uint8_t kFirstUnicodeMajor = 9;
constexpr std::uint8_t kLegacyStringMode = 0;

// Creates the member inside the collection, which keeps it; the returned reference is for filling
// it in. The cast is unchecked, so T has to be a class that this collection accepts. Keeping the
// old ID matters because layers, packages, sequences and operations refer to each other by ID.
template <class T>
T& AddMember(TG_Varnik* ACollection, const TLegacyListItem& AItem) {
  auto* member = static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
  member->SetMemberID(AItem.ObjID);
  member->SetMemberName(AItem.ObjName);
  return *member;
}

// Turns a text such as "1,4,7" into three IDs. A target without a list is skipped.
void SetIDs(TGClass_IDList* AList, std::string_view AText) {
  if (AList != nullptr) AList->SetSeparatedIDs(AText, U',', false, false);
}

// Copies only the three texts. The split lists used for matching are not filled here, so the
// definition still needs Prepare before it is executed.
void ConvertSearchDef(const TLegacySearchDef& ALegacy, TGClass_SVQ_SearchDef* ADef) {
  if (ADef == nullptr) return;
  ADef->SetSingleDef(ALegacy.SingleDef);
  ADef->SetSingleQuant(ALegacy.SingleQuant);
  ADef->SetSingleFZ(ALegacy.SingleFZ);
}

// The legacy sign has no table name of its own, only an index, so the query's sign table has to be
// passed in for the index to mean anything.
void ConvertSign(std::string_view ASignTab, const TLegacyMemberSign& ALegacy, TGClass_GraphicSign* ASign) {
  if (ASign != nullptr) ASign->SetVectorSign(ASignTab, ALegacy.SignIdx, ALegacy.SignCol, ALegacy.SignBCol, 0);
}

// A null expression means that the legacy item has none, and the expression in AResult is then
// left as it is. The GUID is set in either case.
void ConvertResult(std::uint32_t AGUID, const std::string* AExpression, TGClass_SVQ_ResultParams* AResult) {
  if (AResult == nullptr) return;
  AResult->SetResultGUID(AGUID);
  if (AExpression != nullptr) AResult->SetResultExpression(*AExpression);
}

// The flat legacy record is spread over the nested parts of the new clause. A part that the clause
// does not have is skipped along with its values, without an error.
void ConvertClausel(const TLegacyClausel& ALegacy, TGClass_SVQ_Clausel& AClausel) {
  AClausel.SetClauselField(ALegacy.ClauselField);
  ConvertSearchDef(ALegacy.ClauselDef, AClausel.ClauselDef());
  if (TGClass_SVQ_ClauselTreePos* tree = AClausel.ClauselTreePos()) tree->SetClauselTreePosition(ALegacy.ClauselTree);
  if (TGClass_SVQ_ClauselTransition* transition = AClausel.ClauselTransition()) {
    transition->SetClauselTransition(ALegacy.ClauselMain);
    transition->SetAllowTransition(ALegacy.ClauselMainUeb);
    transition->SetAllowSequence(ALegacy.ClauselMainAuf);
    ConvertSearchDef(ALegacy.ClauselMainMust, transition->ClauselMainMust());
    // The mode and the definition below belong together: the mode says whether the listed codes
    // are the only ones allowed or are excluded.
    transition->SetClauselMainOE(ALegacy.ClauselMainOE);
    ConvertSearchDef(ALegacy.ClauselMainOEDef, transition->ClauselMainOEDef());
  }
  if (TGClass_SVQ_ClauselAttributes* attributes = AClausel.ClauselAttributes()) {
    attributes->SetClauselAttributes(ALegacy.ClauselAttr);
    ConvertSearchDef(ALegacy.ClauselAttrMust, attributes->ClauselAttrMust());
    attributes->SetClauselAttrOE(ALegacy.ClauselAttrOE);
    ConvertSearchDef(ALegacy.ClauselAttrOEDef, attributes->ClauselAttrOEDef());
  }
}

void ConvertLayer(std::string_view ASignTab, const TLegacyLayer& ALegacy, TGClass_SVQ_Layer& ALayer) {
  // LayerDef is carried over as text, unlike the two sub-layer fields below, which are ID lists
  // and are split.
  ALayer.SetLayerDef(ALegacy.LayerDef);
  if (TGClass_SVQ_LayerSearch* search = ALayer.LayerSearch()) {
    search->SetLayerSearch(ALegacy.LayerSearch);
    search->SetLayerSub(ALegacy.LayerSub);
    SetIDs(search->LayerSubMust(), ALegacy.LayerSubMust);
    search->SetLayerSubOE(ALegacy.LayerSubOE);
    SetIDs(search->LayerSubOEDef(), ALegacy.LayerSubOEDef);
  }
  if (TGClass_SVQ_GroundWater* water = ALayer.LayerGroundWater()) water->SetGroundWater(ALegacy.LayerWasser);
  ConvertSign(ASignTab, ALegacy.LayerSign, ALayer.LayerSign());
  // The expression is passed by address because ConvertResult treats it as optional; layers and
  // packages have one.
  ConvertResult(ALegacy.LayerGUID, &ALegacy.LayerExpr, ALayer.LayerResult());
}

void ConvertPaket(std::string_view ASignTab, const TLegacyPaket& ALegacy, TGClass_SVQ_Paket& APaket) {
  // The layer IDs can be taken over unchanged because the layers were created with their legacy
  // IDs.
  SetIDs(APaket.LayerList(), ALegacy.LayerList);
  if (TGClass_SVQ_PaketThickness* thickness = APaket.PaketThickness()) {
    thickness->SetLegeMaechtFest(ALegacy.LegeMaechtFest);
    thickness->SetMaechtIncZw(ALegacy.MaechtIncZw);
    thickness->SetMinMaecht(ALegacy.MinMaecht);
    thickness->SetMaxMaecht(ALegacy.MaxMaecht);
  }
  // Each limit is copied together with its switch, even when the switch is off, so the stored
  // number is not lost.
  if (TGClass_SVQ_PaketGeneral* general = APaket.PaketGeneral()) {
    general->SetUseMaechtEinzel(ALegacy.UseMaechtEinzel);
    general->SetMaechtEinzel(ALegacy.MaechtEinzel);
    general->SetUseMaechtSumme(ALegacy.UseMaechtSumme);
    general->SetMaechtSumme(ALegacy.MaechtSumme);
    general->SetUseAnzahlEinzel(ALegacy.UseAnzahlEinzel);
    general->SetAnzahlEinzel(ALegacy.AnzahlEinzel);
  }
  // The storey numbers pass through the same comma splitting as the member IDs.
  if (TGClass_SVQ_Stockwerk* storeys = APaket.PaketStockwerk()) SetIDs(storeys->StockwerkList(), ALegacy.StockNrList);
  ConvertSign(ASignTab, ALegacy.PaketSign, APaket.PaketSign());
  ConvertResult(ALegacy.PaketGUID, &ALegacy.PaketExpr, APaket.PaketResult());
}

void ConvertFolge(std::string_view ASignTab, const TLegacyFolge& ALegacy, TGClass_SVQ_Folge& AFolge) {
  // FolgeDef holds package IDs here and, unlike LayerDef of a layer, is split into a list.
  SetIDs(AFolge.PaketList(), ALegacy.FolgeDef);
  if (TGClass_SVQ_FolgeDepth* depth = AFolge.FolgeDepth()) {
    depth->SetTiefenCheck(ALegacy.TiefenCheck);
    depth->SetTiefeMin(ALegacy.TiefeMin);
    depth->SetTiefeMax(ALegacy.TiefeMax);
    depth->SetTiefenBereich(ALegacy.TiefenBereich);
  }
  if (TGClass_SVQ_GroundWater* water = AFolge.FolgeGroundWater()) water->SetGroundWater(ALegacy.FolgeWasser);
  if (TGClass_SVQ_Stockwerk* storeys = AFolge.FolgeStockwerk()) SetIDs(storeys->StockwerkList(), ALegacy.StockNrList);
  ConvertSign(ASignTab, ALegacy.FolgeSign, AFolge.FolgeSign());
  // TLegacyFolge has no expression field, so null is passed and only the GUID is set.
  ConvertResult(ALegacy.FolgeGUID, nullptr, AFolge.FolgeResult());
}

// Serves classifications, generalisations and profile types alike, because each of these legacy
// items is just an ID, a name and an ID list.
void ConvertOperations(const std::vector<TLegacyOperation>& ALegacy, TG_Varnik* ACollection) {
  if (ACollection == nullptr) return;
  // The member is added before its list is set, so an operation with an empty ID list is still
  // kept under its ID and name.
  for (const TLegacyOperation& item : ALegacy) SetIDs(AddMember<TGClass_SVQ_Operation>(ACollection, item).IDs(), item.IDList);
}

// BasisID and GeneralID are copied as plain numbers; whether members with these IDs exist is not
// checked here.
void ConvertCalculation(const TLegacyCalculation& ALegacy, TGClass_SVQ_Calculation& ACalculation) {
  ACalculation.SetCalculationBasis(ALegacy.CalcBasis);
  ACalculation.SetBasisID(ALegacy.BasisID);
  ACalculation.SetGeneralID(ALegacy.GeneralID);
  ACalculation.SetExpression(ALegacy.Formel);
}

// T is named by the caller, while L and F follow from the arguments. Each L has to derive from
// TLegacyListItem, since AddMember reads the ID and name from it. The ID and name are set before
// AConvert sees the new member.
template <class T, class L, class F>
void ConvertMembers(const std::vector<L>& ALegacy, TG_Varnik* ACollection, F&& AConvert) {
  if (ACollection == nullptr) return;
  for (const L& item : ALegacy) AConvert(item, AddMember<T>(ACollection, item));
}

}  // namespace

// Works in one pass without rollback: if a later step throws, the header values and the members
// converted so far remain in AQuery.
void ConvertLegacyLayerQuery(const TLegacyLayerQuery& ALegacy, TGClass_SVQ_LayerQuery& AQuery) {
  AQuery.SetObjectTypeDesc(ALegacy.Descriptor);
  AQuery.SetSignDesc(ALegacy.SignDesc);
  AQuery.SetModifyTimeStamp(ALegacy.ModiTimeStamp);
  const std::string signTab = ALegacy.SignDesc;
  TGClass_SVQ_Definitions* definitions = AQuery.Definitions();
  TGClass_SVQ_Execute* execute = AQuery.Execute();
  // Both halves are needed, definitions for the items and execute for the operations on them, so a
  // query without either is refused before any member is added.
  if (definitions == nullptr || execute == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);

  ConvertMembers<TGClass_SVQ_Clausel>(ALegacy.CLClausels, definitions->Clausels(), ConvertClausel);
  // Layers, packages and sequences go through a lambda because their converters also need the sign
  // table, while ConvertMembers passes on just the old and the new item.
  ConvertMembers<TGClass_SVQ_Layer>(ALegacy.CLLayers, definitions->Layers(),
                                    [&](const TLegacyLayer& l, TGClass_SVQ_Layer& n) { ConvertLayer(signTab, l, n); });
  ConvertOperations(ALegacy.CLKlassen, execute->Classifications());
  ConvertMembers<TGClass_SVQ_Paket>(ALegacy.CLPakete, definitions->Pakete(),
                                    [&](const TLegacyPaket& l, TGClass_SVQ_Paket& n) { ConvertPaket(signTab, l, n); });
  ConvertOperations(ALegacy.CLGenerals, execute->Generalisations());
  ConvertMembers<TGClass_SVQ_Folge>(ALegacy.CLFolgen, definitions->Folgen(),
                                    [&](const TLegacyFolge& l, TGClass_SVQ_Folge& n) { ConvertFolge(signTab, l, n); });
  ConvertOperations(ALegacy.CLAbfolgen, execute->ProfileTypes());
  ConvertMembers<TGClass_SVQ_Calculation>(ALegacy.CLCalculations, execute->Calculations(), ConvertCalculation);
}

TVarnikStreamMetadata LayerQueryStreamMetadata() {
  // The registered identifier takes precedence. If none is found, one is built under the same
  // name, so the metadata always carries an identifier.
  const TSTMIdf* known = FindStreamIdentifier(kLayerQueryStreamIdentifier);
  return {.StreamIdentifier =
              known != nullptr ? *known : TSTMIdf{std::string(kLayerQueryStreamIdentifier), 9, 9, 0, 0},
          .OldStreamClassID = OldStreamClassIDOf(kLayerQueryStreamIdentifier),
          .LastLegacyMajor = kLastLegacyMajor,
          .FirstUnicodeMajor = kFirstUnicodeMajor,
          .LegacyStringMode = kLegacyStringMode};
}

void TGClass_SVQ_LayerQuery::ConvertLegacyObject(TSObject& legacy) {
  // The stream reader supplies a general object, and the cast finds out whether it also offers the
  // legacy query interface. An object of another kind is refused before the query is changed.
  const auto* source = dynamic_cast<const ILegacyLayerQuery*>(&legacy);
  if (source == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  // The content is returned by value and lives until the conversion has finished. The legacy
  // object itself is only read and stays with the caller.
  ConvertLegacyLayerQuery(source->LegacyLayerQuery(), *this);
}

}  // namespace varnik
