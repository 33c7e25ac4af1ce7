// The scale-bar settings: items, defaults of newly made bar styles, help and names.
#include "drawings/siteplans/ScaleBarParams.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {
// Declares the items of the scale-bar settings, gives newly made ones their first values and
// registers the three classes with their attributes. A default is written only where the
// declaration reports a new item, so values already present stay. The container does not colour
// its bars at once: it keeps the two results in InitFirstBar and InitSecondBar, and
// AfterInitProperties, which has to run later, reads and clears them. Children are looked up by
// item number and tested for null before use.
constexpr std::int32_t kFirstBarHelpID = 10560,
                       kSecondBarHelpID = 10561;
constexpr std::int32_t kBlack = 0, kWhite = 16777215;

// Both bars get a black outline and differ only in their fill, so the white one still shows on
// white paper. A missing bar or a missing outline is passed over.
void SetBarColors(TGClass_SignOutLine* ABar, std::int32_t AFillColor) {
  if (ABar == nullptr) return;
  ABar->SetSolidSingleColor(AFillColor);
  if (TGClass_Line* outline = ABar->OutLine()) outline->SetColor(kBlack);
}
}  // namespace

VARNIK_CLASS_DEFINE(TGClass_ScaleBar, TG_Varnik, "TGClass_ScaleBar")

void TGClass_ScaleBar::InitProperties() {
  // Four dividers cut the bar into 4 + 1 = 5 segments; with the first style at positions 0, 2 and
  // 4 a new bar begins and ends black.
  if (InitProperty<TG_PropertyByte>(DividersIdent)) SetDividers(4);
  if (InitProperty<TG_PropertyString>(MapUnitsIdent)) SetMapUnits("m");
  if (InitProperty<TG_PropertyByte>(AlignmentIdent)) SetAlignment(taLeftJustify);
}

std::string TGClass_ScaleBar::GetUserClassName() const { return GetResourceText(kMsgView); }

VARNIK_CLASS_DEFINE(TGClass_ScaleBarText, TG_Varnik, "TGClass_ScaleBarText")

void TGClass_ScaleBarText::InitProperties() { InitVarnikClass<TGClass_Font>(FontIdent); }

std::string TGClass_ScaleBarText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

TGClass_Font* TGClass_ScaleBarText::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

VARNIK_CLASS_DEFINE(TGClass_ScaleBarParams, TG_Varnik, "TGClass_ScaleBarParams")

void TGClass_ScaleBarParams::InitProperties() {
  InitVarnikClass<TGClass_ScaleBar>(ScaleBarIdent, 1);
  InitVarnikClass<TGClass_ScaleBarText>(ScaleBarTextIdent, 2);
  InitFirstBar = InitVarnikClass<TGClass_SignOutLine>(FirstBarIdent, 3);
  InitSecondBar = InitVarnikClass<TGClass_SignOutLine>(SecondBarIdent, 4);
}

void TGClass_ScaleBarParams::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (InitFirstBar) SetBarColors(FirstBar(), kBlack);
  if (InitSecondBar) SetBarColors(SecondBar(), kWhite);
  // Cleared so that a repeated call does not paint over colours changed since the bars were made.
  InitFirstBar = InitSecondBar = false;
}

void TGClass_ScaleBarParams::InitHelp() {
  // Both bars are of one class, so the help ID goes on the object; an ID of the class could not
  // tell the first bar from the second.
  if (TGClass_SignOutLine* bar = FirstBar()) bar->FHelpClassID = kFirstBarHelpID;
  if (TGClass_SignOutLine* bar = SecondBar()) bar->FHelpClassID = kSecondBarHelpID;
}

std::string TGClass_ScaleBarParams::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_ScaleBar* TGClass_ScaleBarParams::ScaleBar() const { return ChildAs<TGClass_ScaleBar>(*this, ScaleBarIdent); }

TGClass_ScaleBarText* TGClass_ScaleBarParams::ScaleBarText() const {
  return ChildAs<TGClass_ScaleBarText>(*this, ScaleBarTextIdent);
}

TGClass_SignOutLine* TGClass_ScaleBarParams::FirstBar() const {
  return ChildAs<TGClass_SignOutLine>(*this, FirstBarIdent);
}

TGClass_SignOutLine* TGClass_ScaleBarParams::SecondBar() const {
  return ChildAs<TGClass_SignOutLine>(*this, SecondBarIdent);
}

void ProvideScaleBarClasses() {
  ProvideVarnikClass(kScaleBarClassID, TGClass_ScaleBar::StaticVarnikClass(), {.ImageIndex = 55, .HelpClassID = 10572});
  // Numbers, names and types repeat what the class declares: 3 is AlignmentIdent, a byte as in
  // InitProperties. A change on one side needs the same change on the other.
  RegisterVarnikAttributes(TGClass_ScaleBar::StaticVarnikClass(), {{1, "Dividers", "TG_PropertyByte"},
                                                                   {2, "MapUnits", "TG_PropertyString"},
                                                                   {3, "Alignment", "TG_PropertyByte"}});
  ProvideVarnikClass(kScaleBarTextClassID, TGClass_ScaleBarText::StaticVarnikClass(),
                     {.ImageIndex = 21, .HelpClassID = 10573});
  RegisterVarnikAttributes(TGClass_ScaleBarText::StaticVarnikClass(), {{1, "Font", "TGClass_Font"}});
  ProvideVarnikClass(kScaleBarParamsClassID, TGClass_ScaleBarParams::StaticVarnikClass(), {.ImageIndex = 33});
  RegisterVarnikAttributes(TGClass_ScaleBarParams::StaticVarnikClass(),
                           {{1, "ScaleBar", "TGClass_ScaleBar"},
                            {2, "ScaleBarText", "TGClass_ScaleBarText"},
                            {3, "FirstBar", "TGClass_SignOutLine"},
                            {4, "SecondBar", "TGClass_SignOutLine"}});
}

}  // namespace varnik
