// The sub-layer settings: the variants' declarations and the defaults of their new lines, the
// descriptor table that picks the variant, the dispatch and the editor tree by variant.
#include "drawings/logs/SubLayerParams.h"

#include <array>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "drawings/logs/LayerColumnParams.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

// Holds the settings of all sub-layer variants side by side and lets one stored type decide which
// of them counts. A descriptor becomes that type through SubLayerConfigTypeOf; AreaComponent and
// SymbolComponent then map the type to a part of the matching container, and the drawing queries
// go through these two. Where a variant lacks the part, the queries answer false, 0 or null.
// InitProperties builds the nested containers from the top down and gives defaults to new items
// alone. A new variant has to be added to the descriptor table, to the two mapping methods and, if
// it has its own container, to the item lists at the end.
constexpr std::uint8_t kNoLine = 0, kDottedLine = 3;

// Topics are shared between variants: the area topic, for example, goes to the area parts of ROVU,
// G1, V3, R1 and Z1 alike.
enum : std::int32_t {
  kSubLayersHelpID = 3051, kAreasHelpID = 3129, kAreaSignLevelHelpID = 3136, kAreaBordersHelpID = 3138,
  kSymbolsHelpID = 3128, kSymbolOutlineHelpID = 3130, kVUDEROHelpID = 4173, kVUDEROLinesHelpID = 4175,
  kG1InterbeddingHelpID = 5422, kG1InterbeddingLinesHelpID = 5424
};

// Several descriptors may lead to one type, as GSANHA and ABDBSEP3 both do to slcft_sep3. The
// mapping therefore runs one way: a type doesn't tell which descriptor it came from.
struct TConfigTypeEntry {
  std::string_view Descriptor;
  TSubLayerConfigType ConfigType;
  // Affects GetConfigTypeList alone. SubLayerConfigTypeOf recognises rows with false as well.
  bool Offered;  // in the editor's pick list
};

// In the order of the pick list; the two G1 aliases are recognised only.
constexpr std::array<TConfigTypeEntry, 16> kConfigTypes = {{
    {"ABDBHLUG", slcft_rovu, true},     {"ALGBRLP", slcft_rovu, true},      {"BOVUDERO", slcft_vudero, true},
    {"G1BORLOG", slcft_g1, true},       {"GTBORLOG", slcft_g1, false},      {"UGBORLOG", slcft_g1, false},
    {"V3BORLOG", slcft_v3, true},       {"MEBORLOG", slcft_me, true},       {"R1BORLOG", slcft_r1, true},
    {"Z1BORLOG", slcft_z1, true},       {"YEMENOBJ", slcft_jemen, true},    {"ENISOBOR", slcft_ENISO, true},
    {"ENISO002", slcft_ENISO002, true}, {"OENB4400", slcft_OENB4400, true}, {"GSANHA", slcft_sep3, true},
    {"ABDBSEP3", slcft_sep3, true},
}};

// These six types share the Z1 container and so the same stored settings. A new type that isn't
// listed here gets no area or symbol part unless the mapping methods handle it themselves.
bool IsZ1Type(TSubLayerConfigType AType) {
  switch (AType) {
    case slcft_z1:
    case slcft_jemen:
    case slcft_ENISO:
    case slcft_sep3:
    case slcft_OENB4400:
    case slcft_ENISO002:
      return true;
    default:
      return false;
  }
}

// Accepts null, so the result of a child accessor can be passed straight in.
void SetLineStyle(TGClass_Line* ALine, std::uint8_t AStyle) {
  if (ALine != nullptr) ALine->SetStyle(AStyle);
}

// Called with the area part of a container, which may be null. One routine serves the five
// variants because they share the TSubLayerAreaComponent base.
void SetAreaHelp(TSubLayerAreaComponent* AAreas) {
  if (AAreas == nullptr) return;
  AAreas->FHelpClassID = kAreasHelpID;
  SetHelpClassIDOf(AAreas->LayerSignLevel(), kAreaSignLevelHelpID);
  SetHelpClassIDOf(AAreas->LayerBorders(), kAreaBordersHelpID);
}

// The counterpart for the symbol parts, which ROVU and Z1 have.
void SetSymbolHelp(TSubLayerSymbolComponent* ASymbols) {
  if (ASymbols == nullptr) return;
  ASymbols->FHelpClassID = kSymbolsHelpID;
  SetHelpClassIDOf(ASymbols->SymbolSignOutLine(), kSymbolOutlineHelpID);
}

}  // namespace

// ---- Components ----

void TSubLayerAreaComponent::InitProperties() {
  // Shared by the five area classes, so their item numbers agree. A default is set where the item
  // is reported as new; a stored "off" stays off.
  if (InitProperty<TG_PropertyByte>(DrawLayersIdent)) SetDrawLayers(true);
  InitVarnikClass<TGClass_LayerSignLevel>(LayerSignLevelIdent, 1);
  // A true result means the borders were just made, so LayerBorders() is used here without a null
  // test.
  if (InitVarnikClass<TGClass_LayerBorders>(LayerBordersIdent, 2)) {
    // The two starting styles are members of the object, which lets variants begin with different
    // borders through the same code. They have to be set before InitProperties runs; later changes
    // don't reach borders that already exist.
    SetLineStyle(LayerBorders()->Sides(), FSidesStyle);
    SetLineStyle(LayerBorders()->Boundaries(), FBoundariesStyle);
  }
  // No default is set for the offset here, unlike in the symbol component below.
  InitProperty<TG_PropertyInt16>(XOffsetIdent);
}

// Looks the child up by item number at each call. The pointer belongs to the tree, so callers use
// it without deleting it, and they test it for null.
TGClass_LayerSignLevel* TSubLayerAreaComponent::LayerSignLevel() const {
  return ChildAs<TGClass_LayerSignLevel>(*this, LayerSignLevelIdent);
}

// The caller gets the live object: a style set through it changes the settings themselves.
TGClass_LayerBorders* TSubLayerAreaComponent::LayerBorders() const {
  return ChildAs<TGClass_LayerBorders>(*this, LayerBordersIdent);
}

// The five area classes add no items in this file. They stay separate types because each is
// registered under its own class ID.
VARNIK_CLASS_DEFINE(TGClass_SubLayersROVULayers, TG_Varnik, "TGClass_SubLayersROVULayers")
VARNIK_CLASS_DEFINE(TGClass_SubLayersG1Layers, TG_Varnik, "TGClass_SubLayersG1Layers")
VARNIK_CLASS_DEFINE(TGClass_SubLayersV3Layers, TG_Varnik, "TGClass_SubLayersV3Layers")
VARNIK_CLASS_DEFINE(TGClass_SubLayersR1Layers, TG_Varnik, "TGClass_SubLayersR1Layers")
VARNIK_CLASS_DEFINE(TGClass_SubLayersZ1Layers, TG_Varnik, "TGClass_SubLayersZ1Layers")

void TSubLayerSymbolComponent::InitProperties() {
  // Shared by the ROVU and Z1 symbol classes.
  if (InitProperty<TG_PropertyByte>(DrawSymbolsIdent)) SetDrawSymbols(true);
  // Prepared just once, when the outline is new. Doing it on each pass would overwrite what the
  // user chose.
  if (InitVarnikClass<TGClass_SignOutLine>(SymbolSignOutLineIdent)) SymbolSignOutLine()->PrepareSymbolSignOutLine();
  // New symbols start at 40 by 40. The items are signed 16-bit numbers, so the type itself doesn't
  // rule out a negative size.
  if (InitProperty<TG_PropertyInt16>(XWideIdent)) SetXWide(40);
  if (InitProperty<TG_PropertyInt16>(YWideIdent)) SetYWide(40);
  // FXOffset is the starting value held by the object and has to be set before this call; once the
  // item exists, the item alone counts.
  if (InitProperty<TG_PropertyInt16>(XOffsetIdent)) SetXOffset(FXOffset);
}

// The outline is the one object of this component with a page of its own in the tree; the other
// items are plain values.
void TSubLayerSymbolComponent::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(SymbolSignOutLine()); }

TGClass_SignOutLine* TSubLayerSymbolComponent::SymbolSignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SymbolSignOutLineIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersROVUSymbols, TG_Varnik, "TGClass_SubLayersROVUSymbols")
VARNIK_CLASS_DEFINE(TGClass_SubLayersZ1Symbols, TG_Varnik, "TGClass_SubLayersZ1Symbols")

// ---- Interbedding ----

VARNIK_CLASS_DEFINE(TGClass_SubLayersVUDEROParams, TG_Varnik, "TGClass_SubLayersVUDEROParams")

void TGClass_SubLayersVUDEROParams::InitProperties() {
  // The default depends on the item being new, not on its value, so a stored 0 isn't replaced by
  // 3. Being a byte, the item holds at most 255.
  if (InitProperty<TG_PropertyByte>(MaxAnzahlIdent)) SetMaxAnzahl(3);
  if (InitProperty<TG_PropertyByte>(MinProzentIdent)) SetMinProzent(10);
  // A 16-bit item, since 200 would fit a byte but larger heights above 255 wouldn't.
  if (InitProperty<TG_PropertyWord16>(MinBlockHeightIdent)) SetMinBlockHeight(200);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersVUDEROLines, TG_Varnik, "TGClass_SubLayersVUDEROLines")

void TGClass_SubLayersVUDEROLines::InitProperties() {
  // Styles are set on new lines alone, so a style chosen by the user survives loading.
  // Wechselfolge and Mischgestein start dotted, while Abfolge starts without a line.
  if (InitVarnikClass<TGClass_Line>(WechselfolgeIdent)) SetLineStyle(Wechselfolge(), kDottedLine);
  if (InitVarnikClass<TGClass_Line>(AbfolgeIdent)) SetLineStyle(Abfolge(), kNoLine);
  if (InitVarnikClass<TGClass_Line>(MischgesteinIdent)) SetLineStyle(Mischgestein(), kDottedLine);
}

// The three accessors differ just in the item number, which has to match the attribute list at the
// end.
TGClass_Line* TGClass_SubLayersVUDEROLines::Wechselfolge() const {
  return ChildAs<TGClass_Line>(*this, WechselfolgeIdent);
}
TGClass_Line* TGClass_SubLayersVUDEROLines::Abfolge() const { return ChildAs<TGClass_Line>(*this, AbfolgeIdent); }
TGClass_Line* TGClass_SubLayersVUDEROLines::Mischgestein() const {
  return ChildAs<TGClass_Line>(*this, MischgesteinIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersVUDERO, TG_Varnik, "TGClass_SubLayersVUDERO")

void TGClass_SubLayersVUDERO::InitProperties() {
  // Creates the two parts if they are missing; their defaults come from their own InitProperties.
  InitVarnikClass<TGClass_SubLayersVUDEROParams>(SubLayersVUDEROParamsIdent);
  InitVarnikClass<TGClass_SubLayersVUDEROLines>(SubLayersVUDEROLinesIdent, 1);
}

// Null where the item holds no such object.
TGClass_SubLayersVUDEROParams* TGClass_SubLayersVUDERO::SubLayersVUDEROParams() const {
  return ChildAs<TGClass_SubLayersVUDEROParams>(*this, SubLayersVUDEROParamsIdent);
}

TGClass_SubLayersVUDEROLines* TGClass_SubLayersVUDERO::SubLayersVUDEROLines() const {
  return ChildAs<TGClass_SubLayersVUDEROLines>(*this, SubLayersVUDEROLinesIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersG1InterbeddingParams, TG_Varnik, "TGClass_SubLayersG1InterbeddingParams")

void TGClass_SubLayersG1InterbeddingParams::InitProperties() {
  // Similar to the VUDERO parameters but without a minimum percentage, so MinBlockHeight is item 2
  // here and item 3 there. The two classes can't stand in for one another.
  if (InitProperty<TG_PropertyByte>(MaxAnzahlIdent)) SetMaxAnzahl(3);
  if (InitProperty<TG_PropertyWord16>(MinBlockHeightIdent)) SetMinBlockHeight(200);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersG1InterbeddingLines, TG_Varnik, "TGClass_SubLayersG1InterbeddingLines")

void TGClass_SubLayersG1InterbeddingLines::InitProperties() {
  // One line here, against three in the VUDERO variant.
  if (InitVarnikClass<TGClass_Line>(WechselfolgeIdent)) SetLineStyle(Wechselfolge(), kDottedLine);
}

TGClass_Line* TGClass_SubLayersG1InterbeddingLines::Wechselfolge() const {
  return ChildAs<TGClass_Line>(*this, WechselfolgeIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersG1Interbedding, TG_Varnik, "TGClass_SubLayersG1Interbedding")

void TGClass_SubLayersG1Interbedding::InitProperties() {
  // The same split into parameters and lines as in VUDERO, with classes of its own.
  InitVarnikClass<TGClass_SubLayersG1InterbeddingParams>(SubLayersG1InterbeddingParamsIdent);
  InitVarnikClass<TGClass_SubLayersG1InterbeddingLines>(SubLayersG1InterbeddingLinesIdent, 1);
}

// Reached through the G1 container, which may lack the interbedding; both steps can give null.
TGClass_SubLayersG1InterbeddingParams* TGClass_SubLayersG1Interbedding::SubLayersG1InterbeddingParams() const {
  return ChildAs<TGClass_SubLayersG1InterbeddingParams>(*this, SubLayersG1InterbeddingParamsIdent);
}

TGClass_SubLayersG1InterbeddingLines* TGClass_SubLayersG1Interbedding::SubLayersG1InterbeddingLines() const {
  return ChildAs<TGClass_SubLayersG1InterbeddingLines>(*this, SubLayersG1InterbeddingLinesIdent);
}

// ---- Variant containers ----

VARNIK_CLASS_DEFINE(TGClass_SubLayersROVU, TG_Varnik, "TGClass_SubLayersROVU")

void TGClass_SubLayersROVU::InitProperties() {
  // Symbols are item 1 and areas item 2, the same order as in the Z1 container.
  InitVarnikClass<TGClass_SubLayersROVUSymbols>(SubLayersROVUSymbolsIdent, 1);
  InitVarnikClass<TGClass_SubLayersROVULayers>(SubLayersROVULayersIdent, 2);
}

TGClass_SubLayersROVUSymbols* TGClass_SubLayersROVU::SubLayersROVUSymbols() const {
  return ChildAs<TGClass_SubLayersROVUSymbols>(*this, SubLayersROVUSymbolsIdent);
}

TGClass_SubLayersROVULayers* TGClass_SubLayersROVU::SubLayersROVULayers() const {
  return ChildAs<TGClass_SubLayersROVULayers>(*this, SubLayersROVULayersIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersG1, TG_Varnik, "TGClass_SubLayersG1")

void TGClass_SubLayersG1::InitProperties() {
  // The container with areas and interbedding together. It has no symbols, so SymbolComponent
  // gives null for slcft_g1.
  InitVarnikClass<TGClass_SubLayersG1Layers>(SubLayersG1LayersIdent);
  InitVarnikClass<TGClass_SubLayersG1Interbedding>(SubLayersG1InterbeddingIdent);
}

TGClass_SubLayersG1Layers* TGClass_SubLayersG1::SubLayersG1Layers() const {
  return ChildAs<TGClass_SubLayersG1Layers>(*this, SubLayersG1LayersIdent);
}

TGClass_SubLayersG1Interbedding* TGClass_SubLayersG1::SubLayersG1Interbedding() const {
  return ChildAs<TGClass_SubLayersG1Interbedding>(*this, SubLayersG1InterbeddingIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersV3, TG_Varnik, "TGClass_SubLayersV3")

void TGClass_SubLayersV3::InitProperties() { InitVarnikClass<TGClass_SubLayersV3Layers>(SubLayersV3LayersIdent, 1); }

// Serves two types: slcft_v3 and slcft_me draw with the same area settings, so a change made under
// one shows under the other.
TGClass_SubLayersV3Layers* TGClass_SubLayersV3::SubLayersV3Layers() const {
  return ChildAs<TGClass_SubLayersV3Layers>(*this, SubLayersV3LayersIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersR1, TG_Varnik, "TGClass_SubLayersR1")

void TGClass_SubLayersR1::InitProperties() { InitVarnikClass<TGClass_SubLayersR1Layers>(SubLayersR1LayersIdent); }

// R1 has areas alone, without symbols or interbedding.
TGClass_SubLayersR1Layers* TGClass_SubLayersR1::SubLayersR1Layers() const {
  return ChildAs<TGClass_SubLayersR1Layers>(*this, SubLayersR1LayersIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SubLayersZ1, TG_Varnik, "TGClass_SubLayersZ1")

void TGClass_SubLayersZ1::InitProperties() {
  // Built like ROVU but with its own classes, so the settings of the two variants stay
  // independent.
  InitVarnikClass<TGClass_SubLayersZ1Symbols>(SubLayersZ1SymbolsIdent, 1);
  InitVarnikClass<TGClass_SubLayersZ1Layers>(SubLayersZ1LayersIdent, 2);
}

// Read for the six types of IsZ1Type, not just for slcft_z1.
TGClass_SubLayersZ1Symbols* TGClass_SubLayersZ1::SubLayersZ1Symbols() const {
  return ChildAs<TGClass_SubLayersZ1Symbols>(*this, SubLayersZ1SymbolsIdent);
}

TGClass_SubLayersZ1Layers* TGClass_SubLayersZ1::SubLayersZ1Layers() const {
  return ChildAs<TGClass_SubLayersZ1Layers>(*this, SubLayersZ1LayersIdent);
}

// ---- The sub-layer settings ----

TSubLayerConfigType SubLayerConfigTypeOf(std::string_view ADesc) {
  // The comparison ignores ASCII case, so "g1borlog" gives slcft_g1, as do "GTBORLOG" and
  // "UGBORLOG". The descriptors in the table are distinct, so the order of the rows doesn't affect
  // the result.
  for (const TConfigTypeEntry& entry : kConfigTypes)
    if (SameTextAscii(entry.Descriptor, ADesc)) return entry.ConfigType;
  // An empty or unknown descriptor ends here, and with this type neither an area nor a symbol part
  // is found.
  return slcft_empty;
}

VARNIK_CLASS_DEFINE(TGClass_SubLayers, TG_Varnik, "TGClass_SubLayers")

void TGClass_SubLayers::InitProperties() {
  // Neither the switch nor the type is given a default here.
  InitProperty<TG_PropertyByte>(DrawSubLayersIdent);
  InitProperty<TG_PropertyByte>(ConfigTypeIdent);
  // All six containers are created whatever the type is. Switching the variant therefore leaves
  // the settings of the others in place, ready for a switch back.
  InitVarnikClass<TGClass_SubLayersROVU>(SubLayersROVUIdent);
  InitVarnikClass<TGClass_SubLayersVUDERO>(SubLayersVUDEROIdent);
  InitVarnikClass<TGClass_SubLayersG1>(SubLayersG1Ident);
  InitVarnikClass<TGClass_SubLayersV3>(SubLayersV3Ident);
  InitVarnikClass<TGClass_SubLayersR1>(SubLayersR1Ident);
  InitVarnikClass<TGClass_SubLayersZ1>(SubLayersZ1Ident);
}

// Sets the topics of the whole tree from the top, since the shared part classes can't know which
// variant holds them. Each container is tested first, as an accessor may give null.
void TGClass_SubLayers::InitHelp() {
  FHelpClassID = kSubLayersHelpID;
  if (TGClass_SubLayersROVU* rovu = SubLayersROVU()) {
    rovu->FHelpClassID = kSubLayersHelpID;
    SetSymbolHelp(rovu->SubLayersROVUSymbols());
    SetAreaHelp(rovu->SubLayersROVULayers());
  }
  // VUDERO has its own topics; the other containers point to the general sub-layer topic.
  if (TGClass_SubLayersVUDERO* vudero = SubLayersVUDERO()) {
    vudero->FHelpClassID = kVUDEROHelpID;
    SetHelpClassIDOf(vudero->SubLayersVUDEROLines(), kVUDEROLinesHelpID);
  }
  if (TGClass_SubLayersG1* g1 = SubLayersG1()) {
    g1->FHelpClassID = kSubLayersHelpID;
    SetAreaHelp(g1->SubLayersG1Layers());
    // The interbedding sits one level below the G1 container and gets a topic different from its
    // parent's.
    if (TGClass_SubLayersG1Interbedding* interbedding = g1->SubLayersG1Interbedding()) {
      interbedding->FHelpClassID = kG1InterbeddingHelpID;
      SetHelpClassIDOf(interbedding->SubLayersG1InterbeddingLines(), kG1InterbeddingLinesHelpID);
    }
  }
  if (TGClass_SubLayersV3* v3 = SubLayersV3()) {
    v3->FHelpClassID = kSubLayersHelpID;
    SetAreaHelp(v3->SubLayersV3Layers());
  }
  if (TGClass_SubLayersR1* r1 = SubLayersR1()) {
    r1->FHelpClassID = kSubLayersHelpID;
    SetAreaHelp(r1->SubLayersR1Layers());
  }
  // The topics set here serve all types that share this container.
  if (TGClass_SubLayersZ1* z1 = SubLayersZ1()) {
    z1->FHelpClassID = kSubLayersHelpID;
    SetSymbolHelp(z1->SubLayersZ1Symbols());
    SetAreaHelp(z1->SubLayersZ1Layers());
  }
}

std::string TGClass_SubLayers::GetUserClassName() const {
  return GetResourceText(kMsgInterbedding) + " / " + GetResourceText(kMsgComponents);
}

void TGClass_SubLayers::TreeViewUI_CreateChildNodes() {
  const TSubLayerConfigType type = ConfigType();
  // Added before the switch is tested, so the G1 interbedding page is in the tree even while
  // sub-layers are off. Moving this below the next line would hide it.
  if (type == slcft_g1 && SubLayersG1() != nullptr) TreeViewUI_AddChildClass(SubLayersG1()->SubLayersG1Interbedding());
  if (!DrawSubLayers()) return;
  // VUDERO appears as one node with its parts beneath it. It has neither an area nor a symbol
  // part, so the general path below has nothing to add.
  if (type == slcft_vudero) {
    TreeViewUI_AddChildClass(SubLayersVUDERO());
    return;
  }
  // The symbols above the areas, where a variant has both.
  TreeViewUI_AddChildClass(SymbolComponent());
  TreeViewUI_AddChildClass(AreaComponent());
}

// This and the five accessors after it return their container whatever ConfigType says. Code that
// wants the active variant goes through AreaComponent or SymbolComponent.
TGClass_SubLayersROVU* TGClass_SubLayers::SubLayersROVU() const {
  return ChildAs<TGClass_SubLayersROVU>(*this, SubLayersROVUIdent);
}
TGClass_SubLayersVUDERO* TGClass_SubLayers::SubLayersVUDERO() const {
  return ChildAs<TGClass_SubLayersVUDERO>(*this, SubLayersVUDEROIdent);
}
TGClass_SubLayersG1* TGClass_SubLayers::SubLayersG1() const {
  return ChildAs<TGClass_SubLayersG1>(*this, SubLayersG1Ident);
}
TGClass_SubLayersV3* TGClass_SubLayers::SubLayersV3() const {
  return ChildAs<TGClass_SubLayersV3>(*this, SubLayersV3Ident);
}
TGClass_SubLayersR1* TGClass_SubLayers::SubLayersR1() const {
  return ChildAs<TGClass_SubLayersR1>(*this, SubLayersR1Ident);
}
// The container for all types that IsZ1Type accepts.
TGClass_SubLayersZ1* TGClass_SubLayers::SubLayersZ1() const {
  return ChildAs<TGClass_SubLayersZ1>(*this, SubLayersZ1Ident);
}

// An unknown descriptor isn't ignored: it stores slcft_empty and so replaces the type set before.
void TGClass_SubLayers::SetConfigTypeByDesc(std::string_view ADesc) { SetConfigType(SubLayerConfigTypeOf(ADesc)); }

// Changes the object despite its name: the type found for ADesc is stored first and then read
// back.
TSubLayerConfigType TGClass_SubLayers::GetConfigTypeByDesc(std::string_view ADesc) {
  SetConfigTypeByDesc(ADesc);
  return ConfigType();
}

// Fills AList for the pick list and returns the index to preselect. The result stays 0 if the
// current type isn't among the entries added, as with slcft_empty.
std::int32_t TGClass_SubLayers::GetConfigTypeList(TStringList& AList) const {
  std::int32_t result = 0;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // The blank entry stands for no variant. The fallback result of 0 points to it if AList came in
  // empty.
  AList.Add("");
  for (const TConfigTypeEntry& entry : kConfigTypes) {
    // Without system definitions no row is added and the list holds just the blank entry.
    if (!entry.Offered || definitions == nullptr) continue;
    const TGClass_ObjectType* objectType = definitions->FindObjectType(entry.Descriptor);
    // A descriptor that the system doesn't define is left out. Positions in the list therefore
    // don't follow kConfigTypes, and the descriptor in brackets is what identifies an entry.
    if (objectType == nullptr) continue;
    const int index = AList.Add(objectType->DisplayNameCLDefault() + " [" + objectType->Descriptor() + "]");
    // Where two offered rows share a type, the later one sets the result. With ABDBHLUG and
    // ALGBRLP both defined and slcft_rovu stored, the index is that of ALGBRLP.
    if (entry.ConfigType == ConfigType()) result = index;
  }
  return result;
}

// The one place that maps the type to its area settings; the Area methods below rely on it.
// VUDERO, the empty type and unknown values give null, and so does a container that is missing.
TSubLayerAreaComponent* TGClass_SubLayers::AreaComponent() const {
  const TSubLayerConfigType type = ConfigType();
  if (type == slcft_rovu) return SubLayersROVU() != nullptr ? SubLayersROVU()->SubLayersROVULayers() : nullptr;
  if (type == slcft_g1) return SubLayersG1() != nullptr ? SubLayersG1()->SubLayersG1Layers() : nullptr;
  // ME has no container of its own and uses that of V3.
  if (type == slcft_v3 || type == slcft_me)
    return SubLayersV3() != nullptr ? SubLayersV3()->SubLayersV3Layers() : nullptr;
  if (type == slcft_r1) return SubLayersR1() != nullptr ? SubLayersR1()->SubLayersR1Layers() : nullptr;
  if (IsZ1Type(type)) return SubLayersZ1() != nullptr ? SubLayersZ1()->SubLayersZ1Layers() : nullptr;
  return nullptr;
}

// Symbols exist in the ROVU and Z1 containers alone; G1, V3, ME, R1 and VUDERO give null.
TSubLayerSymbolComponent* TGClass_SubLayers::SymbolComponent() const {
  const TSubLayerConfigType type = ConfigType();
  if (type == slcft_rovu) return SubLayersROVU() != nullptr ? SubLayersROVU()->SubLayersROVUSymbols() : nullptr;
  if (IsZ1Type(type)) return SubLayersZ1() != nullptr ? SubLayersZ1()->SubLayersZ1Symbols() : nullptr;
  return nullptr;
}

// Asks the active part alone and doesn't look at DrawSubLayers, so a true answer doesn't say that
// sub-layers are switched on as a whole.
bool TGClass_SubLayers::DrawAreaComponents() const {
  const TSubLayerAreaComponent* areas = AreaComponent();
  return areas != nullptr && areas->DrawLayers();
}

// A result of 0 can mean a stored 0 or a variant without areas; AreaComponent tells the two apart.
std::int32_t TGClass_SubLayers::AreaXOffset() const {
  const TSubLayerAreaComponent* areas = AreaComponent();
  return areas != nullptr ? areas->XOffset() : 0;
}

// Null for two reasons, no area part or no borders in it, so callers test the result once.
TGClass_LayerBorders* TGClass_SubLayers::AreaLayerBorders() const {
  const TSubLayerAreaComponent* areas = AreaComponent();
  return areas != nullptr ? areas->LayerBorders() : nullptr;
}

// False for variants without symbols, whatever is stored in the containers not in use. As with the
// areas, DrawSubLayers isn't consulted.
bool TGClass_SubLayers::DrawSymbolComponents() const {
  const TSubLayerSymbolComponent* symbols = SymbolComponent();
  return symbols != nullptr && symbols->DrawSymbols();
}

// Returns the live outline of the active variant, so edits go to that variant's settings.
TGClass_SignOutLine* TGClass_SubLayers::SymbolSignOutLine() const {
  const TSubLayerSymbolComponent* symbols = SymbolComponent();
  return symbols != nullptr ? symbols->SymbolSignOutLine() : nullptr;
}

std::int32_t TGClass_SubLayers::SymbolXOffset() const {
  const TSubLayerSymbolComponent* symbols = SymbolComponent();
  return symbols != nullptr ? symbols->XOffset() : 0;
}

// Without a symbol part the width is 0, not the 40 that new symbols start with, so it mustn't be
// used as a divisor untested.
std::int32_t TGClass_SubLayers::SymbolXWide() const {
  const TSubLayerSymbolComponent* symbols = SymbolComponent();
  return symbols != nullptr ? symbols->XWide() : 0;
}

std::int32_t TGClass_SubLayers::SymbolYWide() const {
  const TSubLayerSymbolComponent* symbols = SymbolComponent();
  return symbols != nullptr ? symbols->YWide() : 0;
}

// Ties the stored class IDs to the classes and names their items. The numbers in each list have to
// match the Ident values used by InitProperties and the accessors, or names and values would no
// longer belong together.
void ProvideSubLayerClasses() {
  // One list serves five classes because they share TSubLayerAreaComponent::InitProperties. An
  // item added there needs a row here once, and it then holds for all five.
  const std::vector<TVarnikAttribute> areaItems = {{1, "DrawLayers", "TG_PropertyBoolean"},
                                                   {2, "LayerSignLevel", "TGClass_LayerSignLevel"},
                                                   {3, "LayerBorders", "TGClass_LayerBorders"},
                                                   {4, "XOffset", "TG_PropertyInt16"}};
  // Shared in the same way by the two symbol classes. XOffset is item 5 here but item 4 in the
  // area list.
  const std::vector<TVarnikAttribute> symbolItems = {{1, "DrawSymbols", "TG_PropertyBoolean"},
                                                     {2, "SymbolSignOutLine", "TGClass_SignOutLine"},
                                                     {3, "XWide", "TG_PropertyInt16"},
                                                     {4, "YWide", "TG_PropertyInt16"},
                                                     {5, "XOffset", "TG_PropertyInt16"}};
  // The same layout under five IDs: the ID alone tells which variant an area part belongs to.
  ProvideLogParameterClass(234, TGClass_SubLayersROVULayers::StaticVarnikClass(), areaItems);
  ProvideLogParameterClass(273, TGClass_SubLayersG1Layers::StaticVarnikClass(), areaItems);
  ProvideLogParameterClass(592, TGClass_SubLayersV3Layers::StaticVarnikClass(), areaItems);
  ProvideLogParameterClass(609, TGClass_SubLayersR1Layers::StaticVarnikClass(), areaItems);
  ProvideLogParameterClass(628, TGClass_SubLayersZ1Layers::StaticVarnikClass(), areaItems);
  ProvideLogParameterClass(235, TGClass_SubLayersROVUSymbols::StaticVarnikClass(), symbolItems);
  ProvideLogParameterClass(627, TGClass_SubLayersZ1Symbols::StaticVarnikClass(), symbolItems);
  // MinBlockHeight is item 3 here and item 2 in the G1 parameters under 606, matching their
  // InitProperties.
  ProvideLogParameterClass(237, TGClass_SubLayersVUDEROParams::StaticVarnikClass(),
                           {{1, "MaxAnzahl", "TG_PropertyByte"}, {2, "MinProzent", "TG_PropertyByte"},
                            {3, "MinBlockHeight", "TG_PropertyWord16"}});
  ProvideLogParameterClass(238, TGClass_SubLayersVUDEROLines::StaticVarnikClass(),
                           {{1, "Wechselfolge", "TGClass_Line"}, {2, "Abfolge", "TGClass_Line"},
                            {3, "Mischgestein", "TGClass_Line"}});
  ProvideLogParameterClass(239, TGClass_SubLayersVUDERO::StaticVarnikClass(),
                           {{1, "SubLayersVUDEROParams", "TGClass_SubLayersVUDEROParams"},
                            {2, "SubLayersVUDEROLines", "TGClass_SubLayersVUDEROLines"}});
  ProvideLogParameterClass(606, TGClass_SubLayersG1InterbeddingParams::StaticVarnikClass(),
                           {{1, "MaxAnzahl", "TG_PropertyByte"}, {2, "MinBlockHeight", "TG_PropertyWord16"}});
  ProvideLogParameterClass(607, TGClass_SubLayersG1InterbeddingLines::StaticVarnikClass(),
                           {{1, "Wechselfolge", "TGClass_Line"}});
  ProvideLogParameterClass(605, TGClass_SubLayersG1Interbedding::StaticVarnikClass(),
                           {{1, "SubLayersG1InterbeddingParams", "TGClass_SubLayersG1InterbeddingParams"},
                            {2, "SubLayersG1InterbeddingLines", "TGClass_SubLayersG1InterbeddingLines"}});
  // Each container names its parts by class, so the type in the list has to be the one that the
  // accessor looks for.
  ProvideLogParameterClass(233, TGClass_SubLayersROVU::StaticVarnikClass(),
                           {{1, "SubLayersROVUSymbols", "TGClass_SubLayersROVUSymbols"},
                            {2, "SubLayersROVULayers", "TGClass_SubLayersROVULayers"}});
  ProvideLogParameterClass(274, TGClass_SubLayersG1::StaticVarnikClass(),
                           {{1, "SubLayersG1Layers", "TGClass_SubLayersG1Layers"},
                            {2, "SubLayersG1Interbedding", "TGClass_SubLayersG1Interbedding"}});
  ProvideLogParameterClass(591, TGClass_SubLayersV3::StaticVarnikClass(),
                           {{1, "SubLayersV3Layers", "TGClass_SubLayersV3Layers"}});
  ProvideLogParameterClass(608, TGClass_SubLayersR1::StaticVarnikClass(),
                           {{1, "SubLayersR1Layers", "TGClass_SubLayersR1Layers"}});
  ProvideLogParameterClass(629, TGClass_SubLayersZ1::StaticVarnikClass(),
                           {{1, "SubLayersZ1Symbols", "TGClass_SubLayersZ1Symbols"},
                            {2, "SubLayersZ1Layers", "TGClass_SubLayersZ1Layers"}});
  // Items 3 to 8 are the six containers and are all listed, since all of them are stored and not
  // just the one that ConfigType selects.
  ProvideLogParameterClass(193, TGClass_SubLayers::StaticVarnikClass(),
                           {{1, "DrawSubLayers", "TG_PropertyBoolean"},
                            {2, "ConfigType", "TG_PropertyByte"},
                            {3, "SubLayersROVU", "TGClass_SubLayersROVU"},
                            {4, "SubLayersVUDERO", "TGClass_SubLayersVUDERO"},
                            {5, "SubLayersG1", "TGClass_SubLayersG1"},
                            {6, "SubLayersV3", "TGClass_SubLayersV3"},
                            {7, "SubLayersR1", "TGClass_SubLayersR1"},
                            {8, "SubLayersZ1", "TGClass_SubLayersZ1"}}, {.ImageIndex = 44});
}

}  // namespace varnik
