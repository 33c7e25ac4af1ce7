// The definition and operation classes of a layer query: their items and defaults, the unique
// IDs of collection members, the validity tests and the small operations of the evaluation.
#include "drawings/layerqueries/LayerQueryModel.h"

#include <array>

#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Default for the slot declared below. Its ReplaceFormulaParams leaves the formula as it is, so
// CalculateFormel works without a geothermic implementation and its placeholders then simply stay
// in the text.
class TNeutralGeothermicFormulaParams final : public IGeothermicFormulaParams {
 public:
  void ReplaceFormulaParams(const TG_Varnik& /*AOperationParams*/, std::string& /*AFormel*/) const override {}
};

// Ties the registration name and the description to the interface and to the neutral class that
// stands in for it. The two functions GeothermicFormulaParams and RegisterGeothermicFormulaParams
// below are the ways to this slot from outside the file.
VARNIK_INTERFACE_SLOT(GeothermicFormulaParamsSlot, "RegisterGeothermicFormulaParams",
                      "geothermic input parameters (analyses)", IGeothermicFormulaParams,
                      TNeutralGeothermicFormulaParams);

// Returns false in every case, so a validity test can set the message and leave in one statement:
// return Invalid(validInfo, id). The success paths of the tests below do not write IsValid
// themselves, so a caller must start with a validInfo that is already in the valid state.
bool Invalid(TTG_ValidInfo& validInfo, std::uint16_t messageID) {
  validInfo.IsValid = false;
  validInfo.ErrorMessage = GetResourceText(messageID);
  return false;
}

// Shared by the named definitions and calculations for their display name, so that a member
// without a name still shows a text in the user's language.
std::string NameOrNotDefined(const std::string& name) { return TG_Varnik::NameOrResourceText(name, kMsgNotDefined); }

// Treats a missing list and a list without entries alike. The null test comes first because
// Count() is called through the pointer. A list that holds the single ID 0 is not empty here.
bool IsEmptyList(const TGClass_IDList* AList) { return AList == nullptr || AList->Count() == 0; }

// The sign's definitions and colours take no sort position of their own.
void ClearSignSortIDs(TGClass_GraphicSign* ASign) {
  // The getters return null when the child is absent, so the sign and each of its two children are
  // tested on their own; one missing child does not keep the other from being reset.
  if (ASign == nullptr) return;
  if (TG_Varnik* defs = ASign->SignDefs()) defs->SortID = 0;
  if (TG_Varnik* colors = ASign->Colors()) colors->SortID = 0;
}

// The enclosing layer query's consistency check; valid without one.
bool QueryAccepts(TG_Varnik& AObject, TTG_ValidInfo& validInfo) {
  // The query is looked up through the parents because the tested object may lie several levels
  // below it, as a layer search does inside its layer. The object passes itself on, so the query
  // knows which of its parts is being checked.
  auto* query = AObject.GetParentClass<TGClass_SVQ_LayerQuery>();
  return query == nullptr || query->ClassIsValid(&AObject, validInfo);
}

}  // namespace

const IGeothermicFormulaParams& GeothermicFormulaParams() { return GeothermicFormulaParamsSlot().Get(); }

// Takes ownership of the new implementation and hands back what Replace returns, which the caller
// then owns. Keeping that pointer lets the caller register the earlier implementation again later.
// References obtained from GeothermicFormulaParams() should not be kept across this call.
std::unique_ptr<IGeothermicFormulaParams> RegisterGeothermicFormulaParams(
    std::unique_ptr<IGeothermicFormulaParams> AParams) {
  return GeothermicFormulaParamsSlot().Replace(std::move(AParams));
}

// ---- Members and collections ----

void TSVQ_IDMember::AfterAddCollectionItem() {
  // Asks the parent collection for a free number under IDIdent and overwrites whatever ID the
  // member had. Without a parent there is nothing to be unique against, so the ID stays as it is.
  // The result is narrowed to 16 bits because the ID items are Word16 properties.
  if (ParentVarnik != nullptr) SetMemberID(static_cast<std::uint16_t>(ParentVarnik->NeedUniqueCollectionItemID(IDIdent)));
}

TGClass_SVQ_LayerQuery* TSVQ_IDMember::LayerQuery() const { return GetParentClass<TGClass_SVQ_LayerQuery>(); }

// Unlike AfterAddCollectionItem, this keeps an ID that is already unique, since lists elsewhere in
// the query refer to members by that number. Example: with the IDs 1, 2 and 2 in the collection, a
// member with ID 1 is left alone, while one of the two with ID 2 gets a new number.
void TSVQ_IDMember::MakeIDUnique() {
  if (ParentVarnik == nullptr || ParentVarnik->IsUniqueCollectionItemID(IDIdent, MemberID())) return;
  SetMemberID(static_cast<std::uint16_t>(ParentVarnik->NeedUniqueCollectionItemID(IDIdent)));
}

// Members of this kind go through the uniqueness test when the user adds them, so an ID they
// already carry survives if no other member has it.
void TSVQ_UserIDMember::AfterUserAddCollectionItem() { MakeIDUnique(); }

// A duplicate starts with the ID of its source, so the test normally finds a clash and gives the
// copy a new number. The source keeps its ID, and with it the references to it.
void TSVQ_UserIDMember::AfterUserDuplicateCollectionItem(TG_Varnik* /*source*/) { MakeIDUnique(); }

// The member class comes from MemberClass() and not straight from the constructor argument,
// because TGClass_SVQ_Geothermics passes a null pointer there and supplies its class through its
// own MemberClass().
void TSVQ_Collection::InitProperties() { LoadClassCollection(MemberClass()); }

void TSVQ_Collection::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first; the lines below then replace single fields. Calling it last
  // could undo them.
  TG_Varnik::GetCollectionClassInfo(options);
  // Stores an address, so MemberClass() has to return a reference to a lasting class object and
  // not to a temporary.
  options.CollectionClass = &MemberClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton};
  options.HintRes = kMsgDoubleClickToEdit;
}

// The message is cleared first, so an old text cannot remain when deletion is allowed. Collections
// with FAsksQuery set leave the decision to the enclosing layer query, which can see references
// from other collections; the others follow the base rule. With FAsksQuery set but no query above,
// deletion is allowed.
bool TSVQ_Collection::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  messageText.clear();
  if (!FAsksQuery) return TG_Varnik::CanDeleteCollectionItem(member, messageText);
  auto* query = GetParentClass<TGClass_SVQ_LayerQuery>();
  return query == nullptr || query->CanDeleteCollectionItem(member, messageText);
}

std::string TSVQ_Collection::GetUserClassName() const { return GetResourceText(FNameMsg); }

// Adds one line per member in the form "Sand [12]", name first and ID in brackets. Name and ID are
// read through the common idents and not through typed getters, so this also serves members whose
// concrete class is not known here, such as the geothermic ones. Lines are appended; the list is
// not cleared.
void TSVQ_Collection::AppendOperationLines(TStringList& AList) const {
  for (TG_Object* item : *this) {
    auto* member = dynamic_cast<TG_Varnik*>(item);
    if (member == nullptr) continue;
    AList.Add(member->GetPVString(TSVQ_IDMember::NameIdent) + " [" +
              std::to_string(member->GetPVWord16(TSVQ_IDMember::IDIdent)) + "]");
  }
}

// ---- Single conditions ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_SearchDef, TG_Varnik, "TGClass_SVQ_SearchDef")

void TGClass_SVQ_SearchDef::InitProperties() {
  // Three plain texts make up one condition. The same class serves as the main definition of a
  // clausel and as the Must and OEDef conditions of its transition and attributes; the ident under
  // which it hangs tells them apart.
  InitProperty<TG_PropertyString>(SingleDefIdent);
  InitProperty<TG_PropertyString>(SingleQuantIdent);
  InitProperty<TG_PropertyString>(SingleFZIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SVQ_ClauselTreePos, TG_Varnik, "TGClass_SVQ_ClauselTreePos")

void TGClass_SVQ_ClauselTreePos::InitProperties() { InitProperty<TG_PropertyByte>(ClauselTreePositionIdent); }

std::string TGClass_SVQ_ClauselTreePos::GetUserClassName() const { return GetResourceText(2040); }

// Holds byte settings together with two separate search definitions, Must and OEDef, which are
// child objects of their own.
VARNIK_CLASS_DEFINE(TGClass_SVQ_ClauselTransition, TG_Varnik, "TGClass_SVQ_ClauselTransition")

void TGClass_SVQ_ClauselTransition::InitProperties() {
  // The name ClauselTransition is used on two levels: here it is a byte item of this class, while
  // in TGClass_SVQ_Clausel the same name denotes the child object of this class. ClauselAttributes
  // and LayerSearch are doubled in the same way, so watch which object an ident is applied to.
  InitProperty<TG_PropertyByte>(ClauselTransitionIdent);
  InitProperty<TG_PropertyByte>(AllowTransitionIdent);
  InitProperty<TG_PropertyByte>(AllowSequenceIdent);
  InitVarnikClass<TGClass_SVQ_SearchDef>(ClauselMainMustIdent);
  InitProperty<TG_PropertyByte>(ClauselMainOEIdent);
  InitVarnikClass<TGClass_SVQ_SearchDef>(ClauselMainOEDefIdent);
}

std::string TGClass_SVQ_ClauselTransition::GetUserClassName() const { return GetResourceText(2813); }

// The child getters in this file look the child up by its ident on each call and keep no pointer
// of their own. The result can be null, and code that uses it has to test for that, as DefIsEmpty
// does.
TGClass_SVQ_SearchDef* TGClass_SVQ_ClauselTransition::ClauselMainMust() const {
  return ChildAs<TGClass_SVQ_SearchDef>(*this, ClauselMainMustIdent);
}

TGClass_SVQ_SearchDef* TGClass_SVQ_ClauselTransition::ClauselMainOEDef() const {
  return ChildAs<TGClass_SVQ_SearchDef>(*this, ClauselMainOEDefIdent);
}

// Built like the transition class but without the two Allow items: one byte setting, a Must
// condition, and an OE byte with its own definition.
VARNIK_CLASS_DEFINE(TGClass_SVQ_ClauselAttributes, TG_Varnik, "TGClass_SVQ_ClauselAttributes")

void TGClass_SVQ_ClauselAttributes::InitProperties() {
  InitProperty<TG_PropertyByte>(ClauselAttributesIdent);
  InitVarnikClass<TGClass_SVQ_SearchDef>(ClauselAttrMustIdent);
  InitProperty<TG_PropertyByte>(ClauselAttrOEIdent);
  InitVarnikClass<TGClass_SVQ_SearchDef>(ClauselAttrOEDefIdent);
}

std::string TGClass_SVQ_ClauselAttributes::GetUserClassName() const { return GetResourceText(2814); }

TGClass_SVQ_SearchDef* TGClass_SVQ_ClauselAttributes::ClauselAttrMust() const {
  return ChildAs<TGClass_SVQ_SearchDef>(*this, ClauselAttrMustIdent);
}

TGClass_SVQ_SearchDef* TGClass_SVQ_ClauselAttributes::ClauselAttrOEDef() const {
  return ChildAs<TGClass_SVQ_SearchDef>(*this, ClauselAttrOEDefIdent);
}

// One named condition. ID, name and field are plain items; the main definition and the refinements
// for tree position, transition and attributes are child objects, each reached by its own getter.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Clausel, TG_Varnik, "TGClass_SVQ_Clausel")

void TGClass_SVQ_Clausel::InitProperties() {
  InitProperty<TG_PropertyWord16>(ClauselIDIdent);
  InitProperty<TG_PropertyString>(ClauselNameIdent);
  InitProperty<TG_PropertyString>(ClauselFieldIdent);
  InitVarnikClass<TGClass_SVQ_SearchDef>(ClauselDefIdent);
  InitVarnikClass<TGClass_SVQ_ClauselTreePos>(ClauselTreePosIdent);
  InitVarnikClass<TGClass_SVQ_ClauselTransition>(ClauselTransitionIdent);
  InitVarnikClass<TGClass_SVQ_ClauselAttributes>(ClauselAttributesIdent);
}

std::string TGClass_SVQ_Clausel::GetUserClassName() const { return NameOrNotDefined(ClauselName()); }

TGClass_SVQ_SearchDef* TGClass_SVQ_Clausel::ClauselDef() const {
  return ChildAs<TGClass_SVQ_SearchDef>(*this, ClauselDefIdent);
}

TGClass_SVQ_ClauselTreePos* TGClass_SVQ_Clausel::ClauselTreePos() const {
  return ChildAs<TGClass_SVQ_ClauselTreePos>(*this, ClauselTreePosIdent);
}

TGClass_SVQ_ClauselTransition* TGClass_SVQ_Clausel::ClauselTransition() const {
  return ChildAs<TGClass_SVQ_ClauselTransition>(*this, ClauselTransitionIdent);
}

TGClass_SVQ_ClauselAttributes* TGClass_SVQ_Clausel::ClauselAttributes() const {
  return ChildAs<TGClass_SVQ_ClauselAttributes>(*this, ClauselAttributesIdent);
}

// A missing definition counts as empty, so callers need not test ClauselDef() themselves. The
// transition and attribute conditions are not looked at: a clausel that has just those still
// reports true.
bool TGClass_SVQ_Clausel::DefIsEmpty() const {
  const TGClass_SVQ_SearchDef* def = ClauselDef();
  return def == nullptr || def->DefIsEmpty();
}

// Members are TGClass_SVQ_Clausel objects. Prepare below passes the preparation on to each of
// them.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Clausels, TG_Varnik, "TGClass_SVQ_Clausels")

TGClass_SVQ_Clausels::TGClass_SVQ_Clausels() : TSVQ_Collection(&TGClass_SVQ_Clausel::StaticVarnikClass(), 4085, true) {}

TGClass_SVQ_Clausel* TGClass_SVQ_Clausels::Clausel(std::int32_t index) const {
  return MemberAs<TGClass_SVQ_Clausel>(*this, index);
}

// Calls Prepare on each clausel in collection order. The cast skips entries of another class
// instead of failing on them.
void TGClass_SVQ_Clausels::Prepare() {
  for (TG_Object* item : *this) {
    if (auto* clausel = dynamic_cast<TGClass_SVQ_Clausel*>(item)) clausel->Prepare();
  }
}

// ---- Layer classifications ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_LayerSearch, TG_Varnik, "TGClass_SVQ_LayerSearch")

void TGClass_SVQ_LayerSearch::InitProperties() {
  InitProperty<TG_PropertyByte>(LayerSearchIdent);
  InitProperty<TG_PropertyByte>(LayerSubIdent);
  // LayerSubMust and LayerSubOEDef hold the IDs of other layers. HasLinkToThisLayerID searches
  // these two lists, so a further list of layer IDs added here must be added there too, or
  // references through it go unnoticed.
  InitVarnikClass<TGClass_IDList>(LayerSubMustIdent);
  InitProperty<TG_PropertyByte>(LayerSubOEIdent);
  InitVarnikClass<TGClass_IDList>(LayerSubOEDefIdent);
}

std::string TGClass_SVQ_LayerSearch::GetUserClassName() const { return GetResourceText(2101); }

// Has no test of its own and leaves the answer to the enclosing query, because whether the listed
// layer IDs fit together cannot be judged from this object alone.
bool TGClass_SVQ_LayerSearch::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  return QueryAccepts(*this, validInfo);
}

TGClass_IDList* TGClass_SVQ_LayerSearch::LayerSubMust() const { return ChildAs<TGClass_IDList>(*this, LayerSubMustIdent); }

TGClass_IDList* TGClass_SVQ_LayerSearch::LayerSubOEDef() const {
  return ChildAs<TGClass_IDList>(*this, LayerSubOEDefIdent);
}

// A single byte setting wrapped in a class of its own, so that layers and packet sequences can
// both carry it as a child.
VARNIK_CLASS_DEFINE(TGClass_SVQ_GroundWater, TG_Varnik, "TGClass_SVQ_GroundWater")

void TGClass_SVQ_GroundWater::InitProperties() { InitProperty<TG_PropertyByte>(GroundWaterIdent); }

std::string TGClass_SVQ_GroundWater::GetUserClassName() const { return GetResourceText(1068); }

// Used as a child by layers, packets and sequences. ResultParams is a text with one "name=value"
// pair per line; TGClass_SVQ_Layer::CalculateFormel splits it and puts the values into the
// formula.
VARNIK_CLASS_DEFINE(TGClass_SVQ_ResultParams, TG_Varnik, "TGClass_SVQ_ResultParams")

void TGClass_SVQ_ResultParams::InitProperties() {
  InitProperty<TG_PropertyWord32>(ResultGUIDIdent);
  InitProperty<TG_PropertyString>(ResultExpressionIdent);
  InitProperty<TG_PropertyString>(ResultParamsIdent);
}

std::string TGClass_SVQ_ResultParams::GetUserClassName() const { return GetResourceText(4523); }

// One layer classification. LayerDef must be filled for the layer to be valid; search, ground
// water, sign and result hang below it as child objects. The two ExprHasDepth flags are runtime
// state and not items of the class.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Layer, TG_Varnik, "TGClass_SVQ_Layer")

void TGClass_SVQ_Layer::InitProperties() {
  InitProperty<TG_PropertyWord16>(LayerIDIdent);
  InitProperty<TG_PropertyString>(LayerNameIdent);
  InitProperty<TG_PropertyString>(LayerDefIdent);
  InitVarnikClass<TGClass_SVQ_LayerSearch>(LayerSearchIdent);
  InitVarnikClass<TGClass_SVQ_GroundWater>(LayerGroundWaterIdent);
  InitVarnikClass<TGClass_GraphicSign>(LayerSignIdent);
  InitVarnikClass<TGClass_SVQ_ResultParams>(LayerResultIdent);
}

// These flags are not created by InitProperties, so they need a defined start value here.
void TGClass_SVQ_Layer::InitRuntime() {
  ExprHasDepthF = false;
  ExprHasDepthT = false;
}

// Runs after InitProperties because the sign child must exist before its sort positions can be
// cleared. Packets and sequences do the same with their signs.
void TGClass_SVQ_Layer::AfterInitProperties() { ClearSignSortIDs(LayerSign()); }

std::string TGClass_SVQ_Layer::GetUserClassName() const { return NameOrNotDefined(LayerName()); }

// The first failing test sets the message: with both name and definition empty, the user sees the
// missing name. Unlike packets and sequences, a layer does not ask the enclosing query here.
bool TGClass_SVQ_Layer::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (LayerName().empty()) return Invalid(validInfo, kMsgNameRequired);
  if (LayerDef().empty()) return Invalid(validInfo, kMsgConditionMissing);
  return true;
}

TGClass_SVQ_LayerSearch* TGClass_SVQ_Layer::LayerSearch() const {
  return ChildAs<TGClass_SVQ_LayerSearch>(*this, LayerSearchIdent);
}

TGClass_SVQ_GroundWater* TGClass_SVQ_Layer::LayerGroundWater() const {
  return ChildAs<TGClass_SVQ_GroundWater>(*this, LayerGroundWaterIdent);
}

TGClass_GraphicSign* TGClass_SVQ_Layer::LayerSign() const { return ChildAs<TGClass_GraphicSign>(*this, LayerSignIdent); }

TGClass_SVQ_ResultParams* TGClass_SVQ_Layer::LayerResult() const {
  return ChildAs<TGClass_SVQ_ResultParams>(*this, LayerResultIdent);
}

// Tells whether this layer's search refers to another layer by ID. With Must = {3, 7} and OEDef =
// {5}, the IDs 3, 5 and 7 give true and 4 gives false. A missing search or a missing list counts
// as no reference.
bool TGClass_SVQ_Layer::HasLinkToThisLayerID(std::uint16_t AnID) const {
  const TGClass_SVQ_LayerSearch* search = LayerSearch();
  if (search == nullptr) return false;
  const TGClass_IDList* must = search->LayerSubMust();
  const TGClass_IDList* onlyExcl = search->LayerSubOEDef();
  return (must != nullptr && must->HasID(AnID)) || (onlyExcl != nullptr && onlyExcl->HasID(AnID));
}

// Fills placeholders of the form $name$ as text and then evaluates the formula. Example: Formel
// "$a$*2" with the parameter line "a=1,5" becomes "1.5*2" and gives 3. On failure the result is 0
// and CalcError is true, so a caller must read CalcError to tell this from a real 0.
double TGClass_SVQ_Layer::CalculateFormel(std::string_view Formel, const TG_Varnik* OperationParams,
                                          bool& CalcError) const {
  CalcError = true;
  // Works on a copy, since the view passed in cannot be changed and the replacements alter the
  // length of the text.
  std::string formel(Formel);
  if (const TGClass_SVQ_ResultParams* result = LayerResult()) {
    TStringList lines;
    lines.SetText(result->ResultParams());
    // The lines are applied one after another to the text so far. A value that itself contains $b$
    // is therefore resolved if the line for b comes later, but not if it came earlier. When a name
    // occurs twice, the first line wins, because it leaves no placeholder for the second.
    for (int i = 0; i < lines.Count(); ++i) {
      const std::string& line = lines[i];
      // Splits at the first equals sign, so further ones belong to the value: "a=b=c" gives the
      // name "a" and the value "b=c".
      const std::size_t equals = line.find('=');
      const std::string name = equals == std::string::npos ? std::string() : line.substr(0, equals);
      const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
      // Upper and lower case of the name do not matter, so $A$ and $a$ are the same parameter.
      // Decimal commas in the value become points before insertion, because they would otherwise
      // reach the formula; commas in Formel itself are left alone.
      formel = ReplaceAllIgnoreCase(formel, "$" + name + "$", ReplaceChar(value, U',', U'.'));
    }
  }
  // Comes after the layer's own parameters, so the geothermic replacement sees a text in which
  // those are already filled in. It must stay ahead of the evaluation, which needs the finished
  // formula. Null OperationParams skips this step.
  if (OperationParams != nullptr) GeothermicFormulaParams().ReplaceFormulaParams(*OperationParams, formel);
  double value = 0;
  // Replaces the true set at the start with the real outcome, which is the opposite of the success
  // flag returned by TryCalculateFormula.
  CalcError = !TryCalculateFormula(formel, value);
  return CalcError ? 0 : value;
}

// Gives a text such as "ID: 12 - Sand". This differs from the "Sand [12]" form of the operation
// lists, so the two must not be parsed alike.
std::string TGClass_SVQ_Layer::LayerText() const { return "ID: " + std::to_string(LayerID()) + " - " + LayerName(); }

VARNIK_CLASS_DEFINE(TGClass_SVQ_Layers, TG_Varnik, "TGClass_SVQ_Layers")

TGClass_SVQ_Layers::TGClass_SVQ_Layers() : TSVQ_Collection(&TGClass_SVQ_Layer::StaticVarnikClass(), 4089, true) {}

TGClass_SVQ_Layer* TGClass_SVQ_Layers::Layer(std::int32_t index) const { return MemberAs<TGClass_SVQ_Layer>(*this, index); }

// Stops at the first layer that refers to the ID. The layer with that ID is not left out, so a
// layer whose search names itself counts as a reference as well.
bool TGClass_SVQ_Layers::HasLinkToThisLayerID(std::uint16_t AnID) const {
  for (TG_Object* item : *this) {
    auto* layer = dynamic_cast<TGClass_SVQ_Layer*>(item);
    if (layer != nullptr && layer->HasLinkToThisLayerID(AnID)) return true;
  }
  return false;
}

// ---- Layer packets ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_PaketThickness, TG_Varnik, "TGClass_SVQ_PaketThickness")

void TGClass_SVQ_PaketThickness::InitProperties() {
  // LegeMaechtFest switches the thickness limits on: while it is off, MinMaecht and MaxMaecht are
  // kept but neither the validity test nor the two limit checks below use them.
  InitProperty<TG_PropertyByte>(LegeMaechtFestIdent);
  // The start value true is set just when InitProperty returns true. Setting it on every call
  // would overwrite the item in the cases where InitProperty returns false.
  if (InitProperty<TG_PropertyByte>(MaechtIncZwIdent)) SetMaechtIncZw(true);
  InitProperty<TG_PropertyReal>(MinMaechtIdent);
  InitProperty<TG_PropertyReal>(MaxMaechtIdent);
}

std::string TGClass_SVQ_PaketThickness::GetUserClassName() const { return GetResourceText(2792); }

// Equal limits are valid: 0.5 to 0.5 passes, 2 to 1 is refused. With the limits switched off, the
// order of the two numbers does not matter.
bool TGClass_SVQ_PaketThickness::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (LegeMaechtFest() && MinMaecht() > MaxMaecht()) return Invalid(validInfo, kMsgThicknessRange);
  return true;
}

// The limit itself passes: with MinMaecht 0.5, a thickness of 0.5 is accepted and 0.4 is not. With
// the limits switched off, every thickness is accepted.
bool TGClass_SVQ_PaketThickness::IsPaketMinMaechtOK(double Maecht) const {
  return !LegeMaechtFest() || Maecht >= MinMaecht();
}

// Counterpart for the upper limit, also inclusive. It is a separate test, so a caller can check
// one bound without the other; a packet within range has to pass both.
bool TGClass_SVQ_PaketThickness::IsPaketMaxMaechtOK(double Maecht) const {
  return !LegeMaechtFest() || Maecht <= MaxMaecht();
}

// Three pairs of a switch and its number: single thickness, total thickness and single count. A
// number has an effect in the validity test just when its switch is on.
VARNIK_CLASS_DEFINE(TGClass_SVQ_PaketGeneral, TG_Varnik, "TGClass_SVQ_PaketGeneral")

void TGClass_SVQ_PaketGeneral::InitProperties() {
  InitProperty<TG_PropertyByte>(UseMaechtEinzelIdent);
  InitProperty<TG_PropertyReal>(MaechtEinzelIdent);
  InitProperty<TG_PropertyByte>(UseMaechtSummeIdent);
  InitProperty<TG_PropertyReal>(MaechtSummeIdent);
  InitProperty<TG_PropertyByte>(UseAnzahlEinzelIdent);
  InitProperty<TG_PropertyInt16>(AnzahlEinzelIdent);
}

std::string TGClass_SVQ_PaketGeneral::GetUserClassName() const { return GetResourceText(4524); }

bool TGClass_SVQ_PaketGeneral::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  // A zero is refused where its switch is on and ignored where it is off. Example: UseMaechtSumme
  // on with MaechtSumme 0 fails, even if the single thickness is filled in properly. The three
  // cases share one message.
  if ((UseMaechtEinzel() && MaechtEinzel() == 0) || (UseMaechtSumme() && MaechtSumme() == 0) ||
      (UseAnzahlEinzel() && AnzahlEinzel() == 0))
    return Invalid(validInfo, kMsgGeneralZero);
  return true;
}

// True as soon as one of the three switches is on; the numbers are not looked at, so a switch with
// a zero value still counts.
bool TGClass_SVQ_PaketGeneral::AllowEinSchalt() const {
  return UseMaechtEinzel() || UseMaechtSumme() || UseAnzahlEinzel();
}

// A wrapper around one ID list, used as a child by both packets and sequences.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Stockwerk, TG_Varnik, "TGClass_SVQ_Stockwerk")

void TGClass_SVQ_Stockwerk::InitProperties() { InitVarnikClass<TGClass_IDList>(StockwerkListIdent); }

std::string TGClass_SVQ_Stockwerk::GetUserClassName() const { return GetResourceText(2103); }

TGClass_IDList* TGClass_SVQ_Stockwerk::StockwerkList() const { return ChildAs<TGClass_IDList>(*this, StockwerkListIdent); }

// A named group of layers. LayerList refers to the layers by ID and does not own them, which is
// why a layer's deletion has to be checked against the packets. Besides its items the packet
// carries runtime state, ExprParams and ActStockNr, which the evaluation fills and Prepare resets.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Paket, TG_Varnik, "TGClass_SVQ_Paket")

void TGClass_SVQ_Paket::InitProperties() {
  InitProperty<TG_PropertyWord16>(PaketIDIdent);
  InitProperty<TG_PropertyString>(PaketNameIdent);
  InitVarnikClass<TGClass_IDList>(LayerListIdent);
  InitVarnikClass<TGClass_SVQ_PaketThickness>(PaketThicknessIdent, 1);
  InitVarnikClass<TGClass_SVQ_PaketGeneral>(PaketGeneralIdent, 2);
  InitVarnikClass<TGClass_SVQ_Stockwerk>(PaketStockwerkIdent, 3);
  InitVarnikClass<TGClass_GraphicSign>(PaketSignIdent, 4);
  InitVarnikClass<TGClass_SVQ_ResultParams>(PaketResultIdent, 5);
}

void TGClass_SVQ_Paket::InitRuntime() {
  ExprParams.Clear();
  ActStockNr = 0;
}

// Drops the collected expression parameters; ActStockNr is a plain number and needs no release.
void TGClass_SVQ_Paket::FreeRuntime() { ExprParams.Clear(); }

void TGClass_SVQ_Paket::AfterInitProperties() { ClearSignSortIDs(PaketSign()); }

std::string TGClass_SVQ_Paket::GetUserClassName() const { return NameOrNotDefined(PaketName()); }

// The tests run from the cheap local ones to the query: the name, then at least one entry in
// LayerList, and last the check across the whole query. The query is therefore not asked about a
// packet that has no name or no layers.
bool TGClass_SVQ_Paket::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (PaketName().empty()) return Invalid(validInfo, kMsgNameRequired);
  if (IsEmptyList(LayerList())) return Invalid(validInfo, kMsgPaketEmpty);
  return QueryAccepts(*this, validInfo);
}

TGClass_IDList* TGClass_SVQ_Paket::LayerList() const { return ChildAs<TGClass_IDList>(*this, LayerListIdent); }

TGClass_SVQ_PaketThickness* TGClass_SVQ_Paket::PaketThickness() const {
  return ChildAs<TGClass_SVQ_PaketThickness>(*this, PaketThicknessIdent);
}

TGClass_SVQ_PaketGeneral* TGClass_SVQ_Paket::PaketGeneral() const {
  return ChildAs<TGClass_SVQ_PaketGeneral>(*this, PaketGeneralIdent);
}

TGClass_SVQ_Stockwerk* TGClass_SVQ_Paket::PaketStockwerk() const {
  return ChildAs<TGClass_SVQ_Stockwerk>(*this, PaketStockwerkIdent);
}

TGClass_GraphicSign* TGClass_SVQ_Paket::PaketSign() const { return ChildAs<TGClass_GraphicSign>(*this, PaketSignIdent); }

TGClass_SVQ_ResultParams* TGClass_SVQ_Paket::PaketResult() const {
  return ChildAs<TGClass_SVQ_ResultParams>(*this, PaketResultIdent);
}

// Brings back the same start state as InitRuntime. The packet object lives on between evaluations,
// so without this a new one would begin with the parameters and stock number left by the last.
void TGClass_SVQ_Paket::Prepare() {
  ExprParams.Clear();
  ActStockNr = 0;
}

VARNIK_CLASS_DEFINE(TGClass_SVQ_Pakete, TG_Varnik, "TGClass_SVQ_Pakete")

TGClass_SVQ_Pakete::TGClass_SVQ_Pakete() : TSVQ_Collection(&TGClass_SVQ_Paket::StaticVarnikClass(), 4458, true) {}

TGClass_SVQ_Paket* TGClass_SVQ_Pakete::Paket(std::int32_t index) const { return MemberAs<TGClass_SVQ_Paket>(*this, index); }

// The packet side of the reference search; TGClass_SVQ_Layers has the matching one for references
// between layers. It looks at LayerList alone, and a packet without that list counts as having no
// reference.
bool TGClass_SVQ_Pakete::HasLinkToThisLayerID(std::uint16_t AnID) const {
  for (TG_Object* item : *this) {
    auto* paket = dynamic_cast<TGClass_SVQ_Paket*>(item);
    if (paket != nullptr && paket->LayerList() != nullptr && paket->LayerList()->HasID(AnID)) return true;
  }
  return false;
}

// ---- Packet sequences ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_FolgeDepth, TG_Varnik, "TGClass_SVQ_FolgeDepth")

void TGClass_SVQ_FolgeDepth::InitProperties() {
  InitProperty<TG_PropertyByte>(TiefenCheckIdent);
  InitProperty<TG_PropertyReal>(TiefeMinIdent);
  InitProperty<TG_PropertyReal>(TiefeMaxIdent);
  // As with MaechtIncZw in the thickness class, the default is tied to the result of InitProperty,
  // so qlf_full does not replace the value when InitProperty returns false.
  if (InitProperty<TG_PropertyByte>(TiefenBereichIdent)) SetTiefenBereich(qlf_full);
}

std::string TGClass_SVQ_FolgeDepth::GetUserClassName() const { return GetResourceText(2104); }

bool TGClass_SVQ_FolgeDepth::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  // The interval is tested just while TiefenCheck is on, and equal depths are accepted: 3 to 3
  // passes, 5 to 3 is refused.
  if (TiefenCheck() && TiefeMin() > TiefeMax()) return Invalid(validInfo, kMsgDepthInterval);
  return true;
}

// An ordered list of packet IDs with optional depth, ground water and stock settings. The order in
// PaketList carries meaning, as the validity test treats the first and last entries differently
// from those between them.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Folge, TG_Varnik, "TGClass_SVQ_Folge")

void TGClass_SVQ_Folge::InitProperties() {
  InitProperty<TG_PropertyWord16>(FolgeIDIdent);
  InitProperty<TG_PropertyString>(FolgeNameIdent);
  InitVarnikClass<TGClass_IDList>(PaketListIdent);
  InitVarnikClass<TGClass_SVQ_FolgeDepth>(FolgeDepthIdent, 1);
  InitVarnikClass<TGClass_SVQ_GroundWater>(FolgeGroundWaterIdent, 2);
  InitVarnikClass<TGClass_SVQ_Stockwerk>(FolgeStockwerkIdent, 3);
  InitVarnikClass<TGClass_GraphicSign>(FolgeSignIdent, 4);
  InitVarnikClass<TGClass_SVQ_ResultParams>(FolgeResultIdent);
}

// ActStockNr is the runtime state reset here; a sequence holds no expression parameters of the
// kind a packet does.
void TGClass_SVQ_Folge::InitRuntime() { ActStockNr = 0; }

void TGClass_SVQ_Folge::AfterInitProperties() { ClearSignSortIDs(FolgeSign()); }

std::string TGClass_SVQ_Folge::GetUserClassName() const { return NameOrNotDefined(FolgeName()); }

bool TGClass_SVQ_Folge::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (FolgeName().empty()) return Invalid(validInfo, kMsgNameRequired);
  const TGClass_IDList* list = PaketList();
  // A sequence needs at least two entries. This test must stay ahead of the next one, which reads
  // the first and the last entry and would ask for index -1 on an empty list.
  if (list == nullptr || list->Count() < 2) return Invalid(validInfo, kMsgFolgeTooShort);
  // An entry 0 names no packet and is allowed between two others but not at the ends. Example: {4,
  // 0, 9} passes, while {0, 9} and {4, 0} are refused.
  if (list->GetID(0) == 0 || list->GetID(list->Count() - 1) == 0) return Invalid(validInfo, kMsgFolgeIndirectEnds);
  return QueryAccepts(*this, validInfo);
}

TGClass_IDList* TGClass_SVQ_Folge::PaketList() const { return ChildAs<TGClass_IDList>(*this, PaketListIdent); }

TGClass_SVQ_FolgeDepth* TGClass_SVQ_Folge::FolgeDepth() const {
  return ChildAs<TGClass_SVQ_FolgeDepth>(*this, FolgeDepthIdent);
}

TGClass_SVQ_GroundWater* TGClass_SVQ_Folge::FolgeGroundWater() const {
  return ChildAs<TGClass_SVQ_GroundWater>(*this, FolgeGroundWaterIdent);
}

TGClass_SVQ_Stockwerk* TGClass_SVQ_Folge::FolgeStockwerk() const {
  return ChildAs<TGClass_SVQ_Stockwerk>(*this, FolgeStockwerkIdent);
}

TGClass_GraphicSign* TGClass_SVQ_Folge::FolgeSign() const { return ChildAs<TGClass_GraphicSign>(*this, FolgeSignIdent); }

TGClass_SVQ_ResultParams* TGClass_SVQ_Folge::FolgeResult() const {
  return ChildAs<TGClass_SVQ_ResultParams>(*this, FolgeResultIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SVQ_Folgen, TG_Varnik, "TGClass_SVQ_Folgen")

TGClass_SVQ_Folgen::TGClass_SVQ_Folgen() : TSVQ_Collection(&TGClass_SVQ_Folge::StaticVarnikClass(), 4466, true) {}

TGClass_SVQ_Folge* TGClass_SVQ_Folgen::Folge(std::int32_t index) const { return MemberAs<TGClass_SVQ_Folge>(*this, index); }

// ---- Operations ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_Operation, TG_Varnik, "TGClass_SVQ_Operation")

void TGClass_SVQ_Operation::InitProperties() {
  // The same class serves classifications, generalisations and profile types. It has no item for
  // its kind; OperationType works that out from the collection the operation lies in.
  InitProperty<TG_PropertyWord16>(OperationIDIdent);
  InitProperty<TG_PropertyString>(OperationNameIdent);
  InitVarnikClass<TGClass_IDList>(IDsIdent);
}

// Uses the selector text for an unnamed operation, where the other named classes use the "not
// defined" text.
std::string TGClass_SVQ_Operation::GetUserClassName() const { return NameOrResourceText(OperationName(), kMsgSelector); }

bool TGClass_SVQ_Operation::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (OperationName().empty()) return Invalid(validInfo, kMsgNameRequired);
  // An empty list is one error with three wordings; the kind of operation picks the one that fits.
  // A list holding the single ID 0 is not empty and passes on to the query's check.
  if (IsEmptyList(IDs())) {
    switch (OperationType()) {
      case vlqo_general:
        return Invalid(validInfo, kMsgGeneralisationEmpty);
      case vlqo_abfolge:
        return Invalid(validInfo, kMsgProfileTypeEmpty);
      default:
        return Invalid(validInfo, kMsgClassificationEmpty);
    }
  }
  return QueryAccepts(*this, validInfo);
}

TGClass_IDList* TGClass_SVQ_Operation::IDs() const { return ChildAs<TGClass_IDList>(*this, IDsIdent); }

// Derived from the parents on each call, so it follows the object if it is placed in another
// collection. An operation under neither of the two tested collections counts as a classification,
// and so does one that has no parent yet.
TSVQ_Operation TGClass_SVQ_Operation::OperationType() const {
  if (HasAsParent(TGClass_SVQ_Generalisations::StaticVarnikClass())) return vlqo_general;
  if (HasAsParent(TGClass_SVQ_ProfileTypes::StaticVarnikClass())) return vlqo_abfolge;
  return vlqo_class;
}

// True for a list with exactly one entry whose ID is 0. {0} gives true; an empty list, {5} and {0,
// 5} give false. The count is tested before the entry is read.
bool TGClass_SVQ_Operation::OperationID0() const {
  const TGClass_IDList* ids = IDs();
  return ids != nullptr && ids->Count() == 1 && ids->GetID(0) == 0;
}

// One formula applied to a basis. CalculationBasis decides which of the other items matter:
// BasisID and Expression for a single basis, GeneralID in addition for packets, and
// MultiClassification alone for the basis of that name.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Calculation, TG_Varnik, "TGClass_SVQ_Calculation")

void TGClass_SVQ_Calculation::InitProperties() {
  InitProperty<TG_PropertyWord16>(CalculationIDIdent);
  InitProperty<TG_PropertyString>(CalculationNameIdent);
  InitProperty<TG_PropertyByte>(CalculationBasisIdent);
  InitProperty<TG_PropertyWord16>(BasisIDIdent);
  InitProperty<TG_PropertyWord16>(GeneralIDIdent);
  InitProperty<TG_PropertyString>(ExpressionIdent);
  InitVarnikClass<TGClass_IDList>(MultiClassificationIdent);
}

std::string TGClass_SVQ_Calculation::GetUserClassName() const { return NameOrNotDefined(CalculationName()); }

// The order of the tests decides which message appears. For a packet basis the missing
// generalisation is reported before a missing packet: GeneralID 0 and BasisID 0 give
// kMsgGeneralMissing. The enclosing query is not asked, so references to IDs that no longer exist
// are not noticed here.
bool TGClass_SVQ_Calculation::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (CalculationName().empty()) return Invalid(validInfo, kMsgNameRequired);
  const TSVQ_CalcBasis basis = CalculationBasis();
  if (basis == qlc_paket && GeneralID() == 0) return Invalid(validInfo, kMsgGeneralMissing);
  // Leaves early because this basis uses its list in place of BasisID and Expression. Without the
  // early return, a valid calculation of this kind with BasisID 0 would fall through to the switch
  // and be refused.
  if (basis == qlc_MultiClassification) {
    return IsEmptyList(MultiClassification()) ? Invalid(validInfo, kMsgMultiClassificationEmpty) : true;
  }
  // With a basis chosen, the formula is the last thing that can be missing. It is tested for
  // presence and not for syntax; a faulty formula shows up when it is calculated.
  if (BasisID() != 0) return Expression().empty() ? Invalid(validInfo, kMsgFormulaMissing) : true;
  // Reached with BasisID 0, so each branch is an error; the basis just picks the message. The
  // multi-classification case has already returned and does not get to the default branch.
  switch (basis) {
    case qlc_layer:
      return Invalid(validInfo, kMsgLayerMissing);
    case qlc_paket:
      return Invalid(validInfo, kMsgPaketMissing);
    default:
      return Invalid(validInfo, kMsgGeothermicOperationMissing);
  }
}

TGClass_IDList* TGClass_SVQ_Calculation::MultiClassification() const {
  return ChildAs<TGClass_IDList>(*this, MultiClassificationIdent);
}

// Shares its member class with the generalisations and profile types. The collection class itself
// tells the three kinds apart, so they cannot be merged into one without changing OperationType.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Classifications, TG_Varnik, "TGClass_SVQ_Classifications")

TGClass_SVQ_Classifications::TGClass_SVQ_Classifications()
    : TSVQ_Collection(&TGClass_SVQ_Operation::StaticVarnikClass(), 4392, false) {}

TGClass_SVQ_Operation* TGClass_SVQ_Classifications::Operation(std::int32_t index) const {
  return MemberAs<TGClass_SVQ_Operation>(*this, index);
}

// OperationType recognises this class among an operation's parents and then returns vlqo_general.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Generalisations, TG_Varnik, "TGClass_SVQ_Generalisations")

TGClass_SVQ_Generalisations::TGClass_SVQ_Generalisations()
    : TSVQ_Collection(&TGClass_SVQ_Operation::StaticVarnikClass(), 4522, true) {}

TGClass_SVQ_Operation* TGClass_SVQ_Generalisations::Operation(std::int32_t index) const {
  return MemberAs<TGClass_SVQ_Operation>(*this, index);
}

// OperationType recognises this class among an operation's parents and then returns vlqo_abfolge,
// which also selects the profile-type message for an empty list.
VARNIK_CLASS_DEFINE(TGClass_SVQ_ProfileTypes, TG_Varnik, "TGClass_SVQ_ProfileTypes")

TGClass_SVQ_ProfileTypes::TGClass_SVQ_ProfileTypes()
    : TSVQ_Collection(&TGClass_SVQ_Operation::StaticVarnikClass(), 4550, false) {}

TGClass_SVQ_Operation* TGClass_SVQ_ProfileTypes::Operation(std::int32_t index) const {
  return MemberAs<TGClass_SVQ_Operation>(*this, index);
}

VARNIK_CLASS_DEFINE(TGClass_SVQ_Calculations, TG_Varnik, "TGClass_SVQ_Calculations")

TGClass_SVQ_Calculations::TGClass_SVQ_Calculations()
    : TSVQ_Collection(&TGClass_SVQ_Calculation::StaticVarnikClass(), 4523, false) {}

TGClass_SVQ_Calculation* TGClass_SVQ_Calculations::Calculation(std::int32_t index) const {
  return MemberAs<TGClass_SVQ_Calculation>(*this, index);
}

// Adds lines such as "Depth [3]", in the same form as AppendOperationLines, but filtered by kind.
// qlcb_normal leaves out the multi-classifications, qlcb_MultiClassifications keeps nothing else,
// and another value of the parameter lets both kinds through. Existing lines in List stay.
void TGClass_SVQ_Calculations::GetOperationList(TStringList& List, TSVQ_CalculationBasis CalculationBasis) const {
  for (TG_Object* item : *this) {
    auto* calculation = dynamic_cast<TGClass_SVQ_Calculation*>(item);
    if (calculation == nullptr) continue;
    const bool multi = calculation->CalculationBasis() == qlc_MultiClassification;
    if ((CalculationBasis == qlcb_normal && multi) || (CalculationBasis == qlcb_MultiClassifications && !multi)) continue;
    List.Add(calculation->CalculationName() + " [" + std::to_string(calculation->CalculationID()) + "]");
  }
}

// Passes no member class to the base, because the class of its members is found by its class ID at
// run time. MemberClass() is therefore the one source for it.
VARNIK_CLASS_DEFINE(TGClass_SVQ_Geothermics, TG_Varnik, "TGClass_SVQ_Geothermics")

TGClass_SVQ_Geothermics::TGClass_SVQ_Geothermics() : TSVQ_Collection(nullptr, 2153, false) {}

// Looks the class up by ID and so avoids a dependency on its declaration. The table at the end of
// this file has no entry for 860, so that class must be registered elsewhere before the collection
// first needs it.
const TVarnikClass& TGClass_SVQ_Geothermics::MemberClass() const { return RegisteredClassOf(860); }

// Returns the general base type, as the concrete member class is not known here. Callers reach its
// items through the property idents.
TG_Varnik* TGClass_SVQ_Geothermics::Geothermic(std::int32_t index) const { return MemberAs<TG_Varnik>(*this, index); }

// ---- The two trees ----

VARNIK_CLASS_DEFINE(TGClass_SVQ_Definitions, TG_Varnik, "TGClass_SVQ_Definitions")

void TGClass_SVQ_Definitions::InitProperties() {
  // The collections build on one another by ID: packets list layers and sequences list packets.
  // Layers can also refer to other layers through their search lists. An ID means something just
  // within its own collection, so layer 3 and packet 3 are unrelated.
  InitVarnikClass<TGClass_SVQ_Clausels>(ClauselsIdent, 1);
  InitVarnikClass<TGClass_SVQ_Layers>(LayersIdent, 2);
  InitVarnikClass<TGClass_SVQ_Pakete>(PaketeIdent, 3);
  InitVarnikClass<TGClass_SVQ_Folgen>(FolgenIdent, 4);
}

std::string TGClass_SVQ_Definitions::GetUserClassName() const { return GetResourceText(2100); }

TGClass_SVQ_Clausels* TGClass_SVQ_Definitions::Clausels() const { return ChildAs<TGClass_SVQ_Clausels>(*this, ClauselsIdent); }
TGClass_SVQ_Layers* TGClass_SVQ_Definitions::Layers() const { return ChildAs<TGClass_SVQ_Layers>(*this, LayersIdent); }
TGClass_SVQ_Pakete* TGClass_SVQ_Definitions::Pakete() const { return ChildAs<TGClass_SVQ_Pakete>(*this, PaketeIdent); }
TGClass_SVQ_Folgen* TGClass_SVQ_Definitions::Folgen() const { return ChildAs<TGClass_SVQ_Folgen>(*this, FolgenIdent); }

VARNIK_CLASS_DEFINE(TGClass_SVQ_Execute, TG_Varnik, "TGClass_SVQ_Execute")

void TGClass_SVQ_Execute::InitProperties() {
  // The operations lie in five collections beside the definitions they use. The first three have
  // the same member class, so each needs its own collection class to keep the kinds distinct.
  InitVarnikClass<TGClass_SVQ_Classifications>(ClassificationsIdent, 1);
  InitVarnikClass<TGClass_SVQ_Generalisations>(GeneralisationsIdent, 2);
  InitVarnikClass<TGClass_SVQ_ProfileTypes>(ProfileTypesIdent, 3);
  InitVarnikClass<TGClass_SVQ_Calculations>(CalculationsIdent, 4);
  InitVarnikClass<TGClass_SVQ_Geothermics>(GeothermicsIdent, 5);
}

std::string TGClass_SVQ_Execute::GetUserClassName() const { return GetResourceText(4468); }

TGClass_SVQ_Classifications* TGClass_SVQ_Execute::Classifications() const {
  return ChildAs<TGClass_SVQ_Classifications>(*this, ClassificationsIdent);
}
TGClass_SVQ_Generalisations* TGClass_SVQ_Execute::Generalisations() const {
  return ChildAs<TGClass_SVQ_Generalisations>(*this, GeneralisationsIdent);
}
TGClass_SVQ_ProfileTypes* TGClass_SVQ_Execute::ProfileTypes() const {
  return ChildAs<TGClass_SVQ_ProfileTypes>(*this, ProfileTypesIdent);
}
TGClass_SVQ_Calculations* TGClass_SVQ_Execute::Calculations() const {
  return ChildAs<TGClass_SVQ_Calculations>(*this, CalculationsIdent);
}
TGClass_SVQ_Geothermics* TGClass_SVQ_Execute::Geothermics() const {
  return ChildAs<TGClass_SVQ_Geothermics>(*this, GeothermicsIdent);
}

// ---- Registration ----

void ProvideLayerQueryModelClasses() {
  // One table row: the class ID, the class object and its items. Class is a reference, so it must
  // refer to a static class object that outlives the table.
  struct TModelClass {
    std::uint16_t ClassID;
    const TVarnikClass& Class;
    std::vector<TVarnikAttribute> Items;
  };
  // Kept apart from the table since the three collections 854, 858 and 859 have this one member
  // class. It is registered once, under 853.
  const std::vector<TVarnikAttribute> operationItems = {
      {1, "OperationID", "TG_PropertyWord16"}, {2, "OperationName", "TG_PropertyString"}, {3, "IDs", "TGClass_IDList"}};
  // Item numbers start at 1 and follow the order in the class's InitProperties; a new item has to
  // be added in both places. Collections have a single row numbered 0, which names the member and
  // its class. The class IDs have gaps, so a row's position says nothing about its ID.
  const std::vector<TModelClass> classes = {
      {747, TGClass_SVQ_SearchDef::StaticVarnikClass(),
       {{1, "SingleDef", "TG_PropertyString"}, {2, "SingleQuant", "TG_PropertyString"}, {3, "SingleFZ", "TG_PropertyString"}}},
      {748, TGClass_SVQ_Clausel::StaticVarnikClass(),
       {{1, "ClauselID", "TG_PropertyWord16"},
        {2, "ClauselName", "TG_PropertyString"},
        {3, "ClauselField", "TG_PropertyString"},
        {4, "ClauselDef", "TGClass_SVQ_SearchDef"},
        {5, "ClauselTreePos", "TGClass_SVQ_ClauselTreePos"},
        {6, "ClauselTransition", "TGClass_SVQ_ClauselTransition"},
        {7, "ClauselAttributes", "TGClass_SVQ_ClauselAttributes"}}},
      {753, TGClass_SVQ_ClauselTreePos::StaticVarnikClass(), {{1, "ClauselTreePosition", "TG_PropertyByte"}}},
      {754, TGClass_SVQ_ClauselTransition::StaticVarnikClass(),
       {{1, "ClauselTransition", "TG_PropertyByte"},
        {2, "AllowTransition", "TG_PropertyBoolean"},
        {3, "AllowSequence", "TG_PropertyBoolean"},
        {4, "ClauselMainMust", "TGClass_SVQ_SearchDef"},
        {5, "ClauselMainOE", "TG_PropertyByte"},
        {6, "ClauselMainOEDef", "TGClass_SVQ_SearchDef"}}},
      {755, TGClass_SVQ_ClauselAttributes::StaticVarnikClass(),
       {{1, "ClauselAttributes", "TG_PropertyByte"},
        {2, "ClauselAttrMust", "TGClass_SVQ_SearchDef"},
        {3, "ClauselAttrOE", "TG_PropertyByte"},
        {4, "ClauselAttrOEDef", "TGClass_SVQ_SearchDef"}}},
      {756, TGClass_SVQ_Clausels::StaticVarnikClass(), {{0, "Clausel", "TGClass_SVQ_Clausel"}}},
      {757, TGClass_SVQ_Layer::StaticVarnikClass(),
       {{1, "LayerID", "TG_PropertyWord16"},
        {2, "LayerName", "TG_PropertyString"},
        {3, "LayerDef", "TG_PropertyString"},
        {4, "LayerSearch", "TGClass_SVQ_LayerSearch"},
        {5, "LayerGroundWater", "TGClass_SVQ_GroundWater"},
        {6, "LayerSign", "TGClass_GraphicSign"},
        {7, "LayerResult", "TGClass_SVQ_ResultParams"}}},
      {758, TGClass_SVQ_LayerSearch::StaticVarnikClass(),
       {{1, "LayerSearch", "TG_PropertyByte"},
        {2, "LayerSub", "TG_PropertyByte"},
        {3, "LayerSubMust", "TGClass_IDList"},
        {4, "LayerSubOE", "TG_PropertyByte"},
        {5, "LayerSubOEDef", "TGClass_IDList"}}},
      {759, TGClass_SVQ_GroundWater::StaticVarnikClass(), {{1, "GroundWater", "TG_PropertyByte"}}},
      {760, TGClass_SVQ_ResultParams::StaticVarnikClass(),
       {{1, "ResultGUID", "TG_PropertyWord32"},
        {2, "ResultExpression", "TG_PropertyString"},
        {3, "ResultParams", "TG_PropertyString"}}},
      {761, TGClass_SVQ_Layers::StaticVarnikClass(), {{0, "Layer", "TGClass_SVQ_Layer"}}},
      {762, TGClass_SVQ_Paket::StaticVarnikClass(),
       {{1, "PaketID", "TG_PropertyWord16"},
        {2, "PaketName", "TG_PropertyString"},
        {3, "LayerList", "TGClass_IDList"},
        {4, "PaketThickness", "TGClass_SVQ_PaketThickness"},
        {5, "PaketGeneral", "TGClass_SVQ_PaketGeneral"},
        {6, "PaketStockwerk", "TGClass_SVQ_Stockwerk"},
        {7, "PaketSign", "TGClass_GraphicSign"},
        {8, "PaketResult", "TGClass_SVQ_ResultParams"}}},
      {763, TGClass_SVQ_PaketThickness::StaticVarnikClass(),
       {{1, "LegeMaechtFest", "TG_PropertyBoolean"},
        {2, "MaechtIncZw", "TG_PropertyBoolean"},
        {3, "MinMaecht", "TG_PropertyReal"},
        {4, "MaxMaecht", "TG_PropertyReal"}}},
      {764, TGClass_SVQ_PaketGeneral::StaticVarnikClass(),
       {{1, "UseMaechtEinzel", "TG_PropertyBoolean"},
        {2, "MaechtEinzel", "TG_PropertyReal"},
        {3, "UseMaechtSumme", "TG_PropertyBoolean"},
        {4, "MaechtSumme", "TG_PropertyReal"},
        {5, "UseAnzahlEinzel", "TG_PropertyBoolean"},
        {6, "AnzahlEinzel", "TG_PropertyInt16"}}},
      {765, TGClass_SVQ_Stockwerk::StaticVarnikClass(), {{1, "StockwerkList", "TGClass_IDList"}}},
      {766, TGClass_SVQ_Pakete::StaticVarnikClass(), {{0, "Paket", "TGClass_SVQ_Paket"}}},
      {767, TGClass_SVQ_FolgeDepth::StaticVarnikClass(),
       {{1, "TiefenCheck", "TG_PropertyBoolean"},
        {2, "TiefeMin", "TG_PropertyReal"},
        {3, "TiefeMax", "TG_PropertyReal"},
        {4, "TiefenBereich", "TG_PropertyByte"}}},
      {768, TGClass_SVQ_Folge::StaticVarnikClass(),
       {{1, "FolgeID", "TG_PropertyWord16"},
        {2, "FolgeName", "TG_PropertyString"},
        {3, "PaketList", "TGClass_IDList"},
        {4, "FolgeDepth", "TGClass_SVQ_FolgeDepth"},
        {5, "FolgeGroundWater", "TGClass_SVQ_GroundWater"},
        {6, "FolgeStockwerk", "TGClass_SVQ_Stockwerk"},
        {7, "FolgeSign", "TGClass_GraphicSign"},
        {8, "FolgeResult", "TGClass_SVQ_ResultParams"}}},
      {769, TGClass_SVQ_Folgen::StaticVarnikClass(), {{0, "Folge", "TGClass_SVQ_Folge"}}},
      {851, TGClass_SVQ_Calculation::StaticVarnikClass(),
       {{1, "CalculationID", "TG_PropertyWord16"},
        {2, "CalculationName", "TG_PropertyString"},
        {3, "CalculationBasis", "TG_PropertyByte"},
        {4, "BasisID", "TG_PropertyWord16"},
        {5, "GeneralID", "TG_PropertyWord16"},
        {6, "Expression", "TG_PropertyString"},
        {7, "MultiClassification", "TGClass_IDList"}}},
      {852, TGClass_SVQ_Calculations::StaticVarnikClass(), {{0, "Calculation", "TGClass_SVQ_Calculation"}}},
      {853, TGClass_SVQ_Operation::StaticVarnikClass(), operationItems},
      {854, TGClass_SVQ_Classifications::StaticVarnikClass(), {{0, "Classification", "TGClass_SVQ_Operation"}}},
      {855, TGClass_SVQ_Definitions::StaticVarnikClass(),
       {{1, "Clausels", "TGClass_SVQ_Clausels"},
        {2, "Layers", "TGClass_SVQ_Layers"},
        {3, "Pakete", "TGClass_SVQ_Pakete"},
        {4, "Folgen", "TGClass_SVQ_Folgen"}}},
      {856, TGClass_SVQ_Execute::StaticVarnikClass(),
       {{1, "Classifications", "TGClass_SVQ_Classifications"},
        {2, "Generalisations", "TGClass_SVQ_Generalisations"},
        {3, "ProfileTypes", "TGClass_SVQ_ProfileTypes"},
        {4, "Calculations", "TGClass_SVQ_Calculations"},
        {5, "Geothermics", "TGClass_SVQ_Geothermics"}}},
      {858, TGClass_SVQ_Generalisations::StaticVarnikClass(), {{0, "Generalisation", "TGClass_SVQ_Operation"}}},
      {859, TGClass_SVQ_ProfileTypes::StaticVarnikClass(), {{0, "ProfileType", "TGClass_SVQ_Operation"}}},
      {861, TGClass_SVQ_Geothermics::StaticVarnikClass(), {{0, "Geothermic", "TGClass_SVQ_Geothermic"}}},
  };
  // Each class is first provided under its ID and then given its item list. Both steps sit in one
  // loop, so a class in the table cannot get an ID without its items being registered as well.
  for (const TModelClass& entry : classes) {
    ProvideVarnikClass(entry.ClassID, entry.Class);
    RegisterVarnikAttributes(entry.Class, entry.Items);
  }
}

}  // namespace varnik
