// The axis parts: declarations with their defaults, names by where they lie, and the tree
// nodes of a value axis inside a data-sequence column.
#include "graphics/axes/AxisParts.h"

#include <optional>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// The enclosing classes that name the parts, by class ID.
enum : std::uint16_t { kDepthAxisID = 122, kDepthScaleGraphicID = 226 };

// Ten tenths of a millimetre, so 1 mm. It is both the stored start value of TickLength and the
// run-time DefaultLength, so the two agree until an owner changes one of them.
constexpr std::uint8_t kDefaultTickLength = 10;

// Writes only the unstored DefaultLength and leaves TickLength alone. A missing side or tick is
// skipped, so callers may pass what a child lookup returned without testing it.
void SetDefaultLengths(TGClass_Axis* axis, std::uint8_t mainLength, std::uint8_t helpLength) {
  if (axis == nullptr) return;
  if (TGClass_TickLine* tick = axis->GetMainTick()) tick->DefaultLength = mainLength;
  if (TGClass_TickLine* tick = axis->GetHelpTick()) tick->DefaultLength = helpLength;
}

}  // namespace

// ---- Tick line ----

VARNIK_CLASS_DEFINE(TGClass_TickLine, TG_Varnik, "TGClass_TickLine")

void TGClass_TickLine::InitProperties() {
  InitVarnikClass<TGClass_Line>(LineIdent);
  // The default is written only when InitProperty answers true; otherwise the value already held
  // stays as it is. The other InitProperties methods here follow the same pattern.
  if (InitProperty<TG_PropertyByte>(TickLengthIdent)) SetTickLength(kDefaultTickLength);
  if (InitProperty<TG_PropertyByte>(AutoLengthIdent)) SetAutoLength(true);
  if (InitProperty<TG_PropertyByte>(TickAnchorIdent)) SetTickAnchor(6);
}

// DefaultLength is not a property, so nothing stored brings it back. An owner that wants another
// length must set it after this has run, or 10 replaces its value.
void TGClass_TickLine::InitRuntime() { DefaultLength = kDefaultTickLength; }

std::string TGClass_TickLine::GetUserClassName() const {
  // Only ident 4 gives the main name; every other ident under a depth scale gets the minor one.
  if (GetParentClass(kDepthScaleGraphicID) != nullptr) {
    return GetResourceText(Ident() == 4 ? kMsgMainHelpTags : kMsgMinorHelpTags);
  }
  return GetResourceText(kMsgTagLine);
}

TGClass_Line* TGClass_TickLine::GetLine() const { return ChildAs<TGClass_Line>(*this, LineIdent); }

// ---- Axis side ----

VARNIK_CLASS_DEFINE(TGClass_Axis, TG_Varnik, "TGClass_Axis")

void TGClass_Axis::InitProperties() {
  InitVarnikClass<TGClass_Line>(AxisLineIdent);
  InitVarnikClass<TGClass_TickLine>(MainTickIdent);
  // A tick line by itself starts with length 10, so the help tick needs this 0 on top: a new side
  // has main ticks of 1 mm and help ticks of length 0.
  if (InitVarnikClass<TGClass_TickLine>(HelpTickIdent)) GetHelpTick()->SetTickLength(0);
}

std::string TGClass_Axis::GetUserClassName() const {
  const bool first = Ident() == 1;
  // The value axis is tested before the depth axis, so its top and bottom names win if both
  // enclose the side. Every ident other than 1 counts as the second side.
  if (GetParentClass(TGClass_ValueAxis::StaticVarnikClass()) != nullptr) return GetResourceText(first ? kMsgTopAxis : kMsgBottomAxis);
  if (GetParentClass(kDepthAxisID) != nullptr) return GetResourceText(first ? kMsgLeftAxis : kMsgRightAxis);
  return GetResourceText(kMsgAxisSide);
}

TGClass_Line* TGClass_Axis::GetAxisLine() const { return ChildAs<TGClass_Line>(*this, AxisLineIdent); }

TGClass_TickLine* TGClass_Axis::GetMainTick() const { return ChildAs<TGClass_TickLine>(*this, MainTickIdent); }

TGClass_TickLine* TGClass_Axis::GetHelpTick() const { return ChildAs<TGClass_TickLine>(*this, HelpTickIdent); }

// ---- Both sides ----

VARNIK_CLASS_DEFINE(TGClass_AxisGraphic, TG_Varnik, "TGClass_AxisGraphic")

void TGClass_AxisGraphic::InitProperties() {
  // The idents 1 and 2 tell the sides apart later: TGClass_Axis::GetUserClassName takes ident 1 as
  // the top or left side.
  InitVarnikClass<TGClass_Axis>(TopLeftIdent, 1);
  InitVarnikClass<TGClass_Axis>(BottomRightIdent, 2);
}

TGClass_Axis* TGClass_AxisGraphic::GetTopLeft() const { return ChildAs<TGClass_Axis>(*this, TopLeftIdent); }

TGClass_Axis* TGClass_AxisGraphic::GetBottomRight() const { return ChildAs<TGClass_Axis>(*this, BottomRightIdent); }

// Changes stored lengths, so it is meant for a newly created pair of sides; on an existing one it
// would overwrite the user's lengths. BottomRight and both its ticks must exist, as they are used
// without a test. The side's axis line is not touched.
void TGClass_AxisGraphic::HideBottomRightTicks() {
  TGClass_Axis& side = *GetBottomRight();
  side.GetMainTick()->SetTickLength(0);
  side.GetHelpTick()->SetTickLength(0);
}

// The run-time counterpart of HideBottomRightTicks: it sets main and help ticks to 10 and 0 on
// TopLeft and to 0 and 0 on BottomRight, without altering a stored length.
void TGClass_AxisGraphic::SetTopLeftDefaultLengths() {
  SetDefaultLengths(GetTopLeft(), kDefaultTickLength, 0);
  SetDefaultLengths(GetBottomRight(), 0, 0);
}

// ---- Label settings ----

VARNIK_CLASS_DEFINE(TGClass_ValueAxisText, TG_Varnik, "TGClass_ValueAxisText")

void TGClass_ValueAxisText::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DrawTextIdent)) SetDrawText(true);
  if (InitProperty<TG_PropertyByte>(AnzKommaIdent)) SetAnzKomma(1);
  InitVarnikClass<TGClass_Font>(SchriftartIdent);
  // CutDec and UseExponent get no default here and keep the value InitProperty creates them with.
  InitProperty<TG_PropertyByte>(CutDecIdent);
  InitProperty<TG_PropertyByte>(UseExponentIdent);
}

std::string TGClass_ValueAxisText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

TGClass_Font* TGClass_ValueAxisText::Schriftart() const { return ChildAs<TGClass_Font>(*this, SchriftartIdent); }

bool TGClass_ValueAxisText::SeparateAxisOnSeries() const {
  const std::optional<TDataSeqAxisOptions> options = DrawingExtensions().AxisColumnOptions().ColumnOptionsOf(*this);
  if (!options) return false;
  // The direction decides which option counts. In a horizontal column only the master scale
  // matters, and ParameterAxisEachSerie is ignored; otherwise it is the reverse. With
  // ArangeHorizontal and UseMasterSkala both true the answer is false, even if
  // ParameterAxisEachSerie is set.
  if (options->ArangeHorizontal) return !options->UseMasterSkala;
  return options->ParameterAxisEachSerie;
}

// ---- Value axis ----

VARNIK_CLASS_DEFINE(TGClass_ValueAxis, TG_Varnik, "TGClass_ValueAxis")

void TGClass_ValueAxis::InitProperties() {
  if (InitProperty<TG_PropertyByte>(UseMasterSkalaIdent)) SetUseMasterSkala(true);
  InitVarnikClass<TGClass_ValueAxisParams>(SkalaIdent);
  InitVarnikClass<TGClass_ValueAxisText>(BeschriftungIdent);
  // Ticks are hidden only when the pair of sides is created in this call, so bottom ticks that a
  // user has switched on survive later initialisations.
  if (InitVarnikClass<TGClass_AxisGraphic>(DarstellungIdent)) Darstellung()->HideBottomRightTicks();
  if (InitProperty<TG_PropertyByte>(AllowQuickConfigIdent)) SetAllowQuickConfig(true);
}

void TGClass_ValueAxis::AfterInitProperties() {
  // Default lengths are not stored and have to be set again for each object. This waits until the
  // properties exist, because Darstellung is one of them.
  if (TGClass_AxisGraphic* sides = Darstellung()) sides->SetTopLeftDefaultLengths();
}

std::string TGClass_ValueAxis::GetUserClassName() const { return GetResourceText(kMsgParameterAxis); }

void TGClass_ValueAxis::TreeViewUI_CreateChildNodes() {
  const std::optional<TDataSeqAxisOptions> options = DrawingExtensions().AxisColumnOptions().ColumnOptionsOf(*this);
  // Outside a column the base builds the nodes, and it is called before the connection test below,
  // which guards only the nodes added here.
  if (!options) {
    TG_Varnik::TreeViewUI_CreateChildNodes();
    return;
  }
  if (!TreeViewUI_HasConnection()) return;
  // The negated rule of SeparateAxisOnSeries, with this axis's own UseMasterSkala in place of the
  // column's option: a common scale is offered only where the series share one. The two methods
  // have to change together.
  const bool showsScale = options->ArangeHorizontal ? UseMasterSkala() : !options->ParameterAxisEachSerie;
  if (showsScale) TreeViewUI_AddChildClass(Skala());
  TreeViewUI_AddChildClass(Beschriftung());
  // The pair itself gets no node; its two sides hang directly under the value axis.
  if (const TGClass_AxisGraphic* sides = Darstellung()) {
    TreeViewUI_AddChildClass(sides->GetTopLeft());
    TreeViewUI_AddChildClass(sides->GetBottomRight());
  }
}

TGClass_ValueAxisParams* TGClass_ValueAxis::Skala() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, SkalaIdent);
}

TGClass_ValueAxisText* TGClass_ValueAxis::Beschriftung() const {
  return ChildAs<TGClass_ValueAxisText>(*this, BeschriftungIdent);
}

TGClass_AxisGraphic* TGClass_ValueAxis::Darstellung() const {
  return ChildAs<TGClass_AxisGraphic>(*this, DarstellungIdent);
}

void ProvideAxisPartClasses() {
  ProvideVarnikClass(kTickLineClassID, TGClass_TickLine::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideVarnikClass(kAxisClassID, TGClass_Axis::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideVarnikClass(kAxisGraphicClassID, TGClass_AxisGraphic::StaticVarnikClass());
  ProvideVarnikClass(kValueAxisTextClassID, TGClass_ValueAxisText::StaticVarnikClass(), {.ImageIndex = 21});
  ProvideVarnikClass(kValueAxisClassID, TGClass_ValueAxis::StaticVarnikClass(), {.ImageIndex = 6});
  // The numbers are the idents of the class's enum, so TickAnchor is 4 here and TickAnchorIdent is
  // 4 there. A new property needs an entry in both places with the same number.
  RegisterVarnikAttributes(TGClass_TickLine::StaticVarnikClass(),
                           {{1, "Line", "TGClass_Line"},
                            {2, "TickLength", "TG_PropertyByte"},
                            {3, "AutoLength", "TG_PropertyBoolean"},
                            {4, "TickAnchor", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_Axis::StaticVarnikClass(),
                           {{1, "AxisLine", "TGClass_Line"},
                            {2, "MainTick", "TGClass_TickLine"},
                            {3, "HelpTick", "TGClass_TickLine"}});
  RegisterVarnikAttributes(TGClass_AxisGraphic::StaticVarnikClass(),
                           {{1, "TopLeft", "TGClass_Axis"}, {2, "BottomRight", "TGClass_Axis"}});
  // On/off options are created as TG_PropertyByte but registered as TG_PropertyBoolean, while a
  // true number such as AnzKomma is registered as a byte.
  RegisterVarnikAttributes(TGClass_ValueAxisText::StaticVarnikClass(),
                           {{1, "DrawText", "TG_PropertyBoolean"},
                            {2, "AnzKomma", "TG_PropertyByte"},
                            {3, "Schriftart", "TGClass_Font"},
                            {4, "CutDec", "TG_PropertyBoolean"},
                            {5, "UseExponent", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_ValueAxis::StaticVarnikClass(),
                           {{1, "UseMasterSkala", "TG_PropertyBoolean"},
                            {2, "Skala", "TGClass_ValueAxisParams"},
                            {3, "Beschriftung", "TGClass_ValueAxisText"},
                            {4, "Darstellung", "TGClass_AxisGraphic"},
                            {5, "AllowQuickConfig", "TG_PropertyBoolean"}});
}

}  // namespace varnik
