// The layer query's root object: its items, the look-ups by ID, the consistency rules of its
// editor (tested in a fixed order, the first violation ends the check) and the deletion rules.
#include "drawings/layerqueries/LayerQueryObject.h"

#include <algorithm>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryFiles.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

// Ties the layer query's parts together for its editor. InitProperties creates the child objects,
// and the look-ups, help IDs and checks all reach their collections through Definitions() and
// Execute(), treating a null child as having no members. ClassIsValid runs ConsistencyHolds on one
// edited object, while CanDeleteCollectionItem picks a rule by the member's class and searches the
// other collections for its ID. Both report a refusal as false plus a message. Clause references
// are not kept in ID lists but inside formula text, so the clause rule first splits the formulas
// into tokens.
enum : std::int32_t {
  kQueryHelpID = 6358, kDefinitionsHelpID = 6361, kClauselsHelpID = 6363, kLayersHelpID = 6387, kPaketeHelpID = 6580,
  kFolgenHelpID = 6615, kExecuteHelpID = 6565, kClassificationsHelpID = 6569, kGeneralisationsHelpID = 6661,
  kProfileTypesHelpID = 6669, kCalculationsHelpID = 6691, kGeothermicsHelpID = 6677
};

// Returns false in each case, so a rule can set its message and fail in a single return statement.
// AText is overwritten, not appended to.
bool Refuse(std::string& AText, std::string AMessage) {
  AText = std::move(AMessage);
  return false;
}

bool Refuse(std::string& AText, std::uint16_t AMessageID) { return Refuse(AText, GetResourceText(AMessageID)); }

// Accepts null so that InitHelp can pass child collections straight through without testing each
// one.
void SetHelp(TG_Varnik* AObject, std::int32_t AHelpID) {
  if (AObject != nullptr) AObject->FHelpClassID = AHelpID;
}

// Yields null in three cases: no collection, no member with the ID, or a member that is not a T.
// Callers therefore test one result only. The 16-bit ID is widened to a 32-bit integer before it
// is wrapped as the value to compare.
template <class T>
T* FindByID(const TG_Varnik* ACollection, std::uint16_t AnID) {
  if (ACollection == nullptr) return nullptr;
  return dynamic_cast<T*>(ACollection->CollectionClassItemByValue(TSVQ_IDMember::IDIdent, TVarValue(std::int32_t{AnID})));
}

// Every entry of the list names a member of the collection (an empty list is valid).
bool ListNamesMembers(const TGClass_IDList* AList, const TG_Varnik* ACollection) {
  if (AList == nullptr || AList->Count() == 0) return true;
  // A non-empty list without a collection fails, because its IDs cannot name anything. The IDs are
  // handed over as one comma-separated text.
  return ACollection != nullptr &&
         ACollection->CheckCollectionItemIDs(TSVQ_IDMember::IDIdent, AList->GetSeparatedIDs(U','));
}

// A missing list counts as one without the ID, so the deletion rules see no reference in it.
bool ListHas(const TGClass_IDList* AList, std::uint16_t AnID) { return AList != nullptr && AList->HasID(AnID); }

// Each member of the collection, as T.
template <class T, class F>
void ForEachMember(const TG_Varnik* ACollection, F&& AProc) {
  // A null collection is simply no members. The deletion rules rely on this when they pass nullptr
  // for a missing Definitions or Execute.
  if (ACollection == nullptr) return;
  for (TG_Object* item : *ACollection) {
    // Members of another class are skipped, not treated as an error.
    if (auto* member = dynamic_cast<T*>(item)) AProc(*member);
  }
}

template <class T, class P>
bool AnyMember(const TG_Varnik* ACollection, P&& APredicate) {
  bool found = false;
  // The walk cannot stop early, but once found is true the short-circuit keeps APredicate from
  // being called again.
  ForEachMember<T>(ACollection, [&](T& member) { found = found || APredicate(member); });
  return found;
}

}  // namespace

VARNIK_CLASS_DEFINE_STREAM(TGClass_SVQ_LayerQuery, TG_Varnik, "TGClass_SVQ_LayerQuery", LayerQueryStreamMetadata())

void TGClass_SVQ_LayerQuery::InitProperties() {
  InitProperty<TG_PropertyString>(ObjectTypeDescIdent);
  InitProperty<TG_PropertyString>(SignDescIdent);
  InitProperty<TG_PropertyDateTime>(ModifyTimeStampIdent);
  InitVarnikClass<TGClass_SVQ_Definitions>(DefinitionsIdent);
  InitVarnikClass<TGClass_SVQ_Execute>(ExecuteIdent);
}

// Works on children that already exist: a missing Definitions or Execute leaves its whole group
// without help IDs, and a missing collection is skipped by SetHelp.
void TGClass_SVQ_LayerQuery::InitHelp() {
  FHelpClassID = kQueryHelpID;
  if (TGClass_SVQ_Definitions* definitions = Definitions()) {
    SetHelp(definitions, kDefinitionsHelpID);
    SetHelp(definitions->Clausels(), kClauselsHelpID);
    SetHelp(definitions->Layers(), kLayersHelpID);
    SetHelp(definitions->Pakete(), kPaketeHelpID);
    SetHelp(definitions->Folgen(), kFolgenHelpID);
  }
  if (TGClass_SVQ_Execute* execute = Execute()) {
    SetHelp(execute, kExecuteHelpID);
    SetHelp(execute->Classifications(), kClassificationsHelpID);
    SetHelp(execute->Generalisations(), kGeneralisationsHelpID);
    SetHelp(execute->ProfileTypes(), kProfileTypesHelpID);
    SetHelp(execute->Calculations(), kCalculationsHelpID);
    SetHelp(execute->Geothermics(), kGeothermicsHelpID);
  }
}

std::string TGClass_SVQ_LayerQuery::GetUserClassName() const { return GetResourceText(kMsgLayerQuery); }

TGClass_SVQ_Definitions* TGClass_SVQ_LayerQuery::Definitions() const {
  return ChildAs<TGClass_SVQ_Definitions>(*this, DefinitionsIdent);
}

TGClass_SVQ_Execute* TGClass_SVQ_LayerQuery::Execute() const { return ChildAs<TGClass_SVQ_Execute>(*this, ExecuteIdent); }

std::string TGClass_SVQ_LayerQuery::LayerTabDesc() const {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr ? definitions->GetLayerQueryTableDescriptor(ObjectTypeDesc()) : std::string();
}

bool TGClass_SVQ_LayerQuery::QueryObjectGroundDescription() const {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr && definitions->GroundDescription_HasObjectStructure();
}

// The type tests compare the object type's descriptor ignoring ASCII case. They are evaluated on
// each call, so a changed ObjectTypeDesc takes effect at once.
bool TGClass_SVQ_LayerQuery::QueryUIS() const { return SameTextAscii(ObjectTypeDesc(), "SNUISAG"); }

bool TGClass_SVQ_LayerQuery::QueryDADO() const { return SameTextAscii(ObjectTypeDesc(), "LGRBSTV2"); }

bool TGClass_SVQ_LayerQuery::QueryROVU() const {
  const std::string desc = ObjectTypeDesc();
  return SameTextAscii(desc, "ABDBHLUG") || SameTextAscii(desc, "ALGBRLP");
}

// ---- Look-ups by ID ----

TGClass_SVQ_Clausel* TGClass_SVQ_LayerQuery::FindClausel(std::uint16_t AnID) const {
  // The look-ups in Definitions and Execute share this form: a missing parent object gives null,
  // just as an unknown ID does, so callers must test the result.
  return Definitions() ? FindByID<TGClass_SVQ_Clausel>(Definitions()->Clausels(), AnID) : nullptr;
}
TGClass_SVQ_Layer* TGClass_SVQ_LayerQuery::FindLayer(std::uint16_t AnID) const {
  return Definitions() ? FindByID<TGClass_SVQ_Layer>(Definitions()->Layers(), AnID) : nullptr;
}
TGClass_SVQ_Paket* TGClass_SVQ_LayerQuery::FindPaket(std::uint16_t AnID) const {
  return Definitions() ? FindByID<TGClass_SVQ_Paket>(Definitions()->Pakete(), AnID) : nullptr;
}
TGClass_SVQ_Folge* TGClass_SVQ_LayerQuery::FindFolge(std::uint16_t AnID) const {
  return Definitions() ? FindByID<TGClass_SVQ_Folge>(Definitions()->Folgen(), AnID) : nullptr;
}
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindClassification(std::uint16_t AnID) const {
  return Execute() ? FindByID<TGClass_SVQ_Operation>(Execute()->Classifications(), AnID) : nullptr;
}
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindGeneralisation(std::uint16_t AnID) const {
  return Execute() ? FindByID<TGClass_SVQ_Operation>(Execute()->Generalisations(), AnID) : nullptr;
}
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindProfileType(std::uint16_t AnID) const {
  return Execute() ? FindByID<TGClass_SVQ_Operation>(Execute()->ProfileTypes(), AnID) : nullptr;
}
TGClass_SVQ_Calculation* TGClass_SVQ_LayerQuery::FindCalculation(std::uint16_t AnID) const {
  return Execute() ? FindByID<TGClass_SVQ_Calculation>(Execute()->Calculations(), AnID) : nullptr;
}
TG_Varnik* TGClass_SVQ_LayerQuery::FindGeothermic(std::uint16_t AnID) const {
  // Asks for the base class TG_Varnik, so the cast does not narrow the result to one operation
  // class as the other look-ups do.
  return Execute() ? FindByID<TG_Varnik>(Execute()->Geothermics(), AnID) : nullptr;
}

// ---- Consistency ----

bool TGClass_SVQ_LayerQuery::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  // The message goes straight into validInfo. On success IsValid is left as the caller set it, so
  // an earlier failure is not reset to valid here.
  if (ConsistencyHolds(object, validInfo.ErrorMessage)) return true;
  validInfo.IsValid = false;
  return false;
}

// Tests only the rules that fit the class of object. An object of another class, or null, matches
// none of the casts and passes.
bool TGClass_SVQ_LayerQuery::ConsistencyHolds(TG_Varnik* object, std::string& message) const {
  TGClass_SVQ_Definitions* definitions = Definitions();
  // Either collection may end up null. Non-empty ID lists checked against a null collection are
  // then refused, while empty lists still pass.
  TGClass_SVQ_Layers* layers = definitions ? definitions->Layers() : nullptr;
  TGClass_SVQ_Pakete* pakete = definitions ? definitions->Pakete() : nullptr;

  if (auto* search = dynamic_cast<TGClass_SVQ_LayerSearch*>(object)) {
    const TSVQ_LayerSearch kind = search->LayerSearch();
    const TSVQ_LayerSub sub = search->LayerSub();
    // 1: sub-layer rules name existing classifications that also search sub-layers.
    if ((kind == qls_egal || kind == qls_mainonly) && (sub == qsu_can || sub == qsu_must)) {
      // Existence is checked for both lists before the loop below looks at single entries, so a
      // bad ID is reported ahead of a main-only conflict.
      if (!ListNamesMembers(search->LayerSubMust(), layers) || !ListNamesMembers(search->LayerSubOEDef(), layers))
        return Refuse(message, kMsgInvalidLayerIDs);
      // Both lists are held to the same condition. If layer 7 is named here and its own search is
      // qls_mainonly, the rule is refused with the text of layer 7, not that of the edited layer.
      for (const TGClass_IDList* list : {search->LayerSubMust(), search->LayerSubOEDef()}) {
        for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
          const TGClass_SVQ_Layer* named = FindLayer(static_cast<std::uint16_t>(list->GetID(i)));
          if (named != nullptr && named->LayerSearch() != nullptr && named->LayerSearch()->LayerSearch() == qls_mainonly)
            return Refuse(message, GetResourceTextFmt(kMsgSubLayerMainOnly, {named->LayerText()}));
        }
      }
    }
    // 2: a classification that confines sub-layers elsewhere cannot search main layers only.
    auto* owner = dynamic_cast<TGClass_SVQ_Layer*>(search->ParentVarnik);
    // The mirror image of rule 1. That one is tested when the naming search is edited, this one
    // when the named layer is switched to qls_mainonly. Without both, the conflict could be
    // brought in from the other side.
    if (kind == qls_mainonly && owner != nullptr) {
      TGClass_SVQ_Layer* user = nullptr;
      ForEachMember<TGClass_SVQ_Layer>(layers, [&](TGClass_SVQ_Layer& layer) {
        // Keeps the first layer that links to the owner, because the message names just one. The
        // user == nullptr test also spares the link check for the remaining layers.
        if (user == nullptr && layer.HasLinkToThisLayerID(owner->LayerID())) user = &layer;
      });
      if (user != nullptr) return Refuse(message, GetResourceTextFmt(kMsgUsedForSubLayers, {user->LayerText()}));
    }
  }
  // 3
  if (auto* paket = dynamic_cast<TGClass_SVQ_Paket*>(object)) {
    if (!ListNamesMembers(paket->LayerList(), layers)) return Refuse(message, kMsgInvalidLayerIDs);
  }
  // 4: entry 0 is an indirect step.
  if (auto* folge = dynamic_cast<TGClass_SVQ_Folge*>(object)) {
    const TGClass_IDList* list = folge->PaketList();
    for (std::int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
      const std::uint32_t id = list->GetID(i);
      // Zero is let through before the look-up, as it is no packet ID. For the list 3,0,5 only
      // packets 3 and 5 must exist, and the message carries the first ID that does not.
      if (id != 0 && FindPaket(static_cast<std::uint16_t>(id)) == nullptr)
        return Refuse(message, GetResourceTextFmt(kMsgInvalidFolgePaket, {id}));
    }
  }
  if (auto* operation = dynamic_cast<TGClass_SVQ_Operation*>(object)) {
    const TSVQ_Operation type = operation->OperationType();
    // 5: the single entry 0 stands for all of them.
    if (!operation->OperationID0()) {
      // The operation type decides which collection the IDs refer to: layers for vlqo_class,
      // packets for vlqo_general, sequences for vlqo_abfolge. The same number can exist in all
      // three, so checking against the wrong one could accept a dangling ID. Other types are not
      // checked here.
      if (type == vlqo_class && !ListNamesMembers(operation->IDs(), layers)) return Refuse(message, kMsgInvalidLayerIDs);
      if (type == vlqo_general && !ListNamesMembers(operation->IDs(), pakete)) return Refuse(message, kMsgInvalidPaketIDs);
      if (type == vlqo_abfolge && !ListNamesMembers(operation->IDs(), definitions ? definitions->Folgen() : nullptr))
        return Refuse(message, kMsgInvalidFolgeIDs);
    }
    // 6
    std::string paketName;
    // Stands outside the OperationID0 test, so it is called for a generalisation whatever its list
    // holds.
    if (type == vlqo_general && !CheckPaketLayersUnique(*operation, paketName))
      return Refuse(message, GetResourceTextFmt(kMsgPaketLayersShared, {paketName}));
  }
  return true;
}

// Collects layer IDs across the packets in list order and stops at the first repetition. With
// packet A holding 1,2 and packet B holding 2,3, seen is 1,2 when B starts, its 2 is found and B's
// name is returned. An ID listed twice within one packet ends the check in the same way.
// APaketName is written only on failure.
bool TGClass_SVQ_LayerQuery::CheckPaketLayersUnique(const TGClass_SVQ_Operation& AGeneralisation,
                                                    std::string& APaketName) const {
  const TGClass_IDList* ids = AGeneralisation.IDs();
  std::vector<std::uint32_t> seen;
  for (std::int32_t i = 0; ids != nullptr && i < ids->Count(); ++i) {
    const TGClass_SVQ_Paket* paket = FindPaket(static_cast<std::uint16_t>(ids->GetID(i)));
    // Unknown packets and packets without a list add nothing to seen. This function judges
    // repetition only; whether the IDs exist is the concern of rule 5.
    if (paket == nullptr || paket->LayerList() == nullptr) continue;
    const TGClass_IDList& layerList = *paket->LayerList();
    for (std::int32_t j = 0; j < layerList.Count(); ++j) {
      const std::uint32_t layerID = layerList.GetID(j);
      if (std::find(seen.begin(), seen.end(), layerID) != seen.end()) {
        APaketName = paket->PaketName();
        return false;
      }
      seen.push_back(layerID);
    }
  }
  return true;
}

bool TGClass_SVQ_LayerQuery::TreeViewUI_CanAddChildClass(const TVarnikClass& ChildClass) const {
  // Compares the addresses of the class objects, so only these exact classes are meant; a class
  // derived from one of them would fall through to true.
  if (&ChildClass == &TGClass_SVQ_ClauselTreePos::StaticVarnikClass() ||
      &ChildClass == &TGClass_SVQ_ClauselTransition::StaticVarnikClass() ||
      &ChildClass == &TGClass_SVQ_ClauselAttributes::StaticVarnikClass())
    return !QueryUIS() && !QueryROVU() && !QueryDADO();
  // QueryROVU is absent here on purpose of the rule: for that type the clause positions are hidden
  // but the layer search is still offered.
  if (&ChildClass == &TGClass_SVQ_LayerSearch::StaticVarnikClass()) return !QueryUIS() && !QueryDADO();
  return true;
}

// ---- Deletion ----

bool TGClass_SVQ_LayerQuery::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  // Cleared first, so a permitted deletion leaves no message from an earlier refusal.
  messageText.clear();
  if (auto* folge = dynamic_cast<TGClass_SVQ_Folge*>(member)) return CanDeleteFolge(*folge, messageText);
  if (auto* clausel = dynamic_cast<TGClass_SVQ_Clausel*>(member)) return CanDeleteClausel(*clausel, messageText);
  if (auto* paket = dynamic_cast<TGClass_SVQ_Paket*>(member)) return CanDeletePaket(*paket, messageText);
  if (auto* operation = dynamic_cast<TGClass_SVQ_Operation*>(member)) {
    // Among the operations only generalisations are tested for use, as calculations can refer to
    // them through GeneralID. Other operation types can be deleted at once.
    if (operation->OperationType() == vlqo_general) return CanDeleteGeneralisation(*operation, messageText);
    return true;
  }
  if (auto* layer = dynamic_cast<TGClass_SVQ_Layer*>(member)) return CanDeleteLayer(*layer, messageText);
  return true;
}

bool TGClass_SVQ_LayerQuery::CanDeleteFolge(const TGClass_SVQ_Folge& AFolge, std::string& MessageText) const {
  const std::uint16_t id = AFolge.FolgeID();
  // A sequence is referred to by ID from the profile types' lists, which is the one place
  // searched.
  if (AnyMember<TGClass_SVQ_Operation>(Execute() ? Execute()->ProfileTypes() : nullptr,
                                       [&](TGClass_SVQ_Operation& type) { return ListHas(type.IDs(), id); }))
    return Refuse(MessageText, kMsgFolgeInProfileType);
  return true;
}

bool TGClass_SVQ_LayerQuery::CanDeleteClausel(const TGClass_SVQ_Clausel& AClausel, std::string& MessageText) const {
  // Needs a scan of the formulas rather than an ID list; see IsClauselUsed.
  if (IsClauselUsed(AClausel.ClauselID())) return Refuse(MessageText, kMsgClauselUsed);
  return true;
}

bool TGClass_SVQ_LayerQuery::CanDeletePaket(const TGClass_SVQ_Paket& APaket, std::string& MessageText) const {
  const std::uint16_t id = APaket.PaketID();
  const TGClass_SVQ_Execute* execute = Execute();
  // Three kinds of reference are tried in turn: generalisations, sequences, calculations. A packet
  // used in several places is reported for the first of them only, so after that use is removed
  // the next attempt may show another message.
  if (AnyMember<TGClass_SVQ_Operation>(execute ? execute->Generalisations() : nullptr,
                                       [&](TGClass_SVQ_Operation& general) { return ListHas(general.IDs(), id); }))
    return Refuse(MessageText, kMsgPaketInGeneralisation);
  if (AnyMember<TGClass_SVQ_Folge>(Definitions() ? Definitions()->Folgen() : nullptr,
                                   [&](TGClass_SVQ_Folge& folge) { return ListHas(folge.PaketList(), id); }))
    return Refuse(MessageText, kMsgPaketInFolge);
  if (AnyMember<TGClass_SVQ_Calculation>(execute ? execute->Calculations() : nullptr, [&](TGClass_SVQ_Calculation& calc) {
        // BasisID is a packet ID only when the basis is qlc_paket. Without that test, a
        // calculation based on layer 4 would block the deletion of packet 4.
        return calc.CalculationBasis() == qlc_paket && calc.BasisID() == id;
      }))
    return Refuse(MessageText, kMsgPaketInCalculation);
  return true;
}

bool TGClass_SVQ_LayerQuery::CanDeleteGeneralisation(const TGClass_SVQ_Operation& AOperation,
                                                     std::string& MessageText) const {
  const std::uint16_t id = AOperation.OperationID();
  if (AnyMember<TGClass_SVQ_Calculation>(Execute() ? Execute()->Calculations() : nullptr,
                                         [&](TGClass_SVQ_Calculation& calc) {
                                           // GeneralID is compared only for calculations based on
                                           // packets; for another basis it does not count as a
                                           // use.
                                           return calc.CalculationBasis() == qlc_paket && calc.GeneralID() == id;
                                         }))
    return Refuse(MessageText, kMsgGeneralisationInCalculation);
  return true;
}

bool TGClass_SVQ_LayerQuery::CanDeleteLayer(const TGClass_SVQ_Layer& ALayer, std::string& MessageText) const {
  const std::uint16_t id = ALayer.LayerID();
  const TGClass_SVQ_Definitions* definitions = Definitions();
  const TGClass_SVQ_Execute* execute = Execute();
  // The first of four uses, in order: sub-layer rules, classifications, packets, calculations. The
  // first hit decides the message.
  if (definitions != nullptr && definitions->Layers() != nullptr && definitions->Layers()->HasLinkToThisLayerID(id))
    return Refuse(MessageText, kMsgLayerForSubLayers);
  if (AnyMember<TGClass_SVQ_Operation>(execute ? execute->Classifications() : nullptr,
                                       [&](TGClass_SVQ_Operation& classification) {
                                         return ListHas(classification.IDs(), id);
                                       }))
    return Refuse(MessageText, kMsgLayerInClassification);
  if (definitions != nullptr && definitions->Pakete() != nullptr && definitions->Pakete()->HasLinkToThisLayerID(id))
    return Refuse(MessageText, kMsgLayerInPaket);
  if (AnyMember<TGClass_SVQ_Calculation>(execute ? execute->Calculations() : nullptr, [&](TGClass_SVQ_Calculation& calc) {
        // The counterpart of the test in CanDeletePaket: here BasisID counts only when the basis
        // is qlc_layer.
        return calc.CalculationBasis() == qlc_layer && calc.BasisID() == id;
      }))
    return Refuse(MessageText, kMsgLayerInCalculation);
  return true;
}

// Gathers the clause references of all layers into one list and then compares their numbers.
// Nothing is cached, so each call reads the current formulas.
bool TGClass_SVQ_LayerQuery::IsClauselUsed(std::uint16_t AClauselID) const {
  TStringList tokens;
  ForEachMember<TGClass_SVQ_Layer>(Definitions() ? Definitions()->Layers() : nullptr, [&](TGClass_SVQ_Layer& layer) {
    // The same list is passed for each formula, so references build up across layers and a
    // repeated one is stored once.
    AddLayerParamsToList(layer.LayerDef(), tokens, true);
    if (layer.LayerResult() != nullptr) AddLayerParamsToList(layer.LayerResult()->ResultExpression(), tokens, true);
  });
  for (int i = 0; i < tokens.Count(); ++i) {
    // A token without a number yields -1, which no 16-bit unsigned ID can equal, so it cannot be
    // taken for a use.
    if (GetClauselID(tokens[i]) == AClauselID) return true;
  }
  return false;
}

// ---- Formula tokens ----

void TGClass_SVQ_LayerQuery::AddLayerParamsToList(std::string_view Inhalt, TStringList& ParamList, bool IDsOnly) {
  // A working copy, because the loop below overwrites each token it has taken.
  std::string text(Inhalt);
  std::size_t position = 0;
  while ((position = text.find('$', position)) != std::string::npos) {
    std::size_t end = text.find(':', position + 1);
    // Only when no colon follows is the next dollar sign taken as the end. In "$Name$ > 5" the
    // token is "$Name$", both signs included.
    if (end == std::string::npos) end = text.find('$', position + 1);
    // An opening sign without an end stops the scan; the tokens found before it stay in the list.
    if (end == std::string::npos) break;
    const std::string token = text.substr(position, end - position + 1);
    bool known = false;
    // Compares with the whole list, including entries from earlier calls, so the first spelling
    // met is the one kept.
    for (int i = 0; i < ParamList.Count() && !known; ++i) known = SameTextAscii(ParamList[i], token);
    if (!known && (!IDsOnly || IsClauselID(token))) ParamList.Add(token);
    // The token shrinks to one "#", so its closing sign cannot be read as the start of another.
    // From "$3: > 5" the token "$3:" is taken and the text becomes "# > 5"; the search goes on at
    // position 1, just behind the mark.
    text = text.substr(0, position) + "#" + text.substr(end + 1);
    ++position;
  }
}

bool TGClass_SVQ_LayerQuery::IsClauselID(std::string_view S) {
  // The length is tested first because front() and back() on an empty view are undefined. What
  // lies between the two signs is not looked at, so a true result does not promise a number.
  return S.size() >= 2 && S.front() == '$' && S.back() == ':';
}

std::int32_t TGClass_SVQ_LayerQuery::GetClauselID(std::string_view S) {
  std::int32_t value = -1;
  // Cuts off the first and last character without checking what they are: "$12:" gives "12" and so
  // 12, while "$Name$" gives -1. To accept clause references only, filter with IsClauselID first,
  // as the IDsOnly scan does. The length test must come before substr, since size() - 2 would wrap
  // around for a shorter text.
  if (S.size() < 2 || !TryParseInt32(S.substr(1, S.size() - 2), value)) return -1;
  return value;
}

void ProvideLayerQueryObjectClass() {
  ProvideVarnikClass(kSVQ_LayerQueryClassID, TGClass_SVQ_LayerQuery::StaticVarnikClass(), {.ImageIndex = 22});
  // The numbers 1 to 5 are the values of ObjectTypeDescIdent to ExecuteIdent, and the type names
  // match what InitProperties creates. A new item has to be added in all three places with the
  // same number.
  RegisterVarnikAttributes(TGClass_SVQ_LayerQuery::StaticVarnikClass(),
                           {{1, "ObjectTypeDesc", "TG_PropertyString"},
                            {2, "SignDesc", "TG_PropertyString"},
                            {3, "ModifyTimeStamp", "TG_PropertyDateTime"},
                            {4, "Definitions", "TGClass_SVQ_Definitions"},
                            {5, "Execute", "TGClass_SVQ_Execute"}});
}

}  // namespace varnik
