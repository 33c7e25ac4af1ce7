// The geometry editor's display options.
#include "maps/geometry_editor/GeoEditorClasses.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Builds a small tree of display options: the behaviour object creates a line, a marker and a
// virtual marker child, and each of these creates one display set. A display set first fills in
// whatever the loaded data lacks with general values and remembers whether its size was among
// them. Its parent then asks for that flag and overlays its own size and colour on a new set only,
// so stored user choices survive. Readers walk the same tree through typed child look-ups, and the
// registration function ties the class IDs and item numbers to the classes.
VARNIK_CLASS_DEFINE(TGClass_GeoEditor_DisplaySet, TG_Varnik, "TGClass_GeoEditor_DisplaySet")

void TGClass_GeoEditor_DisplaySet::InitProperties() {
  // The flag is kept because the parent element reads it after this method has run, to tell a new
  // set from a loaded one.
  FSizeIsNew = InitProperty<TG_PropertyByte>(SizeIdent);
  if (FSizeIsNew) SetSize(2);
  // Red sits in the low byte, so this value is a blue: KitColor turns it into 0xFF0000EE.
  if (InitProperty<TG_PropertyInt32>(ColorIdent)) SetColor(0x00EE0000);
  if (InitProperty<TG_PropertyByte>(VisibleIdent)) SetVisible(true);
}

std::string TGClass_GeoEditor_DisplaySet::GetUserClassName() const { return GetResourceText(kMsgUGLProperties); }

// Swaps the red and blue bytes and forces full opacity; the top byte of the stored value is
// dropped. For example 65314 is 0x00FF22, so red is 0x22, green 0xFF and blue 0, and the result is
// 0xFF22FF00.
std::uint32_t TGClass_GeoEditor_DisplaySet::KitColor() const {
  const auto value = static_cast<std::uint32_t>(Color());
  const std::uint32_t red = value & 0xFF;
  const std::uint32_t green = (value >> 8) & 0xFF;
  const std::uint32_t blue = (value >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The set must exist before its flag can be asked. Size alone decides: a set loaded with a size
// but no colour keeps the general colour and does not get the element's own.
void TGClass_GeoEditor_Element::InitProperties() {
  InitVarnikClass<TGClass_GeoEditor_DisplaySet>(GeoEditor_DisplaySetIdent);
  TGClass_GeoEditor_DisplaySet* set = DisplaySet();
  if (set != nullptr && set->SizeIsNew()) SetNewDefaults(*set);
}

// Callers test the result for null before they use it.
TGClass_GeoEditor_DisplaySet* TGClass_GeoEditor_Element::DisplaySet() const {
  return ChildAs<TGClass_GeoEditor_DisplaySet>(*this, GeoEditor_DisplaySetIdent);
}

VARNIK_CLASS_DEFINE(TGClass_GeoEditor_Line, TG_Varnik, "TGClass_GeoEditor_Line")

std::string TGClass_GeoEditor_Line::GetUserClassName() const { return GetResourceText(kMsgGeoEditorLine); }

VARNIK_CLASS_DEFINE(TGClass_GeoEditor_Marker, TG_Varnik, "TGClass_GeoEditor_Marker")

std::string TGClass_GeoEditor_Marker::GetUserClassName() const { return GetResourceText(kMsgNodalPoints); }

// Replaces the general size 2 and blue with size 8 and pure red (255 becomes 0xFFFF0000 in
// KitColor); visibility stays as the set chose it.
void TGClass_GeoEditor_Marker::SetNewDefaults(TGClass_GeoEditor_DisplaySet& ASet) {
  ASet.SetSize(8);
  ASet.SetColor(255);
}

VARNIK_CLASS_DEFINE(TGClass_GeoEditor_VirtualMarker, TG_Varnik, "TGClass_GeoEditor_VirtualMarker")

std::string TGClass_GeoEditor_VirtualMarker::GetUserClassName() const { return GetResourceText(kMsgHelpNodes); }

// Smaller than a knot point and green, so the two kinds of point can be told apart on the map.
void TGClass_GeoEditor_VirtualMarker::SetNewDefaults(TGClass_GeoEditor_DisplaySet& ASet) {
  ASet.SetSize(6);
  ASet.SetColor(65314);
}

VARNIK_CLASS_DEFINE(TGClass_GeoEditor_Behavior, TG_Varnik, "TGClass_GeoEditor_Behavior")

void TGClass_GeoEditor_Behavior::InitProperties() {
  InitVarnikClass<TGClass_GeoEditor_Line>(GeoEditor_LineIdent, 1);
  InitVarnikClass<TGClass_GeoEditor_Marker>(GeoEditor_MarkerIdent, 2);
  InitVarnikClass<TGClass_GeoEditor_VirtualMarker>(GeoEditor_VirtualMarkerIdent, 3);
}

std::string TGClass_GeoEditor_Behavior::GetUserClassName() const {
  return GetResourceText(kMsgGeoEditorDisplayOptions);
}

TGClass_GeoEditor_Line* TGClass_GeoEditor_Behavior::GetGeoEditor_Line() const {
  return ChildAs<TGClass_GeoEditor_Line>(*this, GeoEditor_LineIdent);
}
TGClass_GeoEditor_Marker* TGClass_GeoEditor_Behavior::GetGeoEditor_Marker() const {
  return ChildAs<TGClass_GeoEditor_Marker>(*this, GeoEditor_MarkerIdent);
}
TGClass_GeoEditor_VirtualMarker* TGClass_GeoEditor_Behavior::GetGeoEditor_VirtualMarker() const {
  return ChildAs<TGClass_GeoEditor_VirtualMarker>(*this, GeoEditor_VirtualMarkerIdent);
}

// The item numbers must equal the Ident enums of the classes, for example Size 1, Color 2 and
// Visible 3, because the accessors use those enums to reach the values.
void RegisterGeometryEditorClasses() {
  ProvideVarnikClass(kGeoEditor_DisplaySetClassID, TGClass_GeoEditor_DisplaySet::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GeoEditor_DisplaySet::StaticVarnikClass(),
                           {{1, "Size", "TG_PropertyByte"}, {2, "Color", "TG_PropertyInt32"}, {3, "Visible", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kGeoEditor_LineClassID, TGClass_GeoEditor_Line::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GeoEditor_Line::StaticVarnikClass(),
                           {{1, "GeoEditor_DisplaySet", "TGClass_GeoEditor_DisplaySet"}});
  ProvideVarnikClass(kGeoEditor_MarkerClassID, TGClass_GeoEditor_Marker::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GeoEditor_Marker::StaticVarnikClass(),
                           {{1, "GeoEditor_DisplaySet", "TGClass_GeoEditor_DisplaySet"}});
  ProvideVarnikClass(kGeoEditor_VirtualMarkerClassID, TGClass_GeoEditor_VirtualMarker::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GeoEditor_VirtualMarker::StaticVarnikClass(),
                           {{1, "GeoEditor_DisplaySet", "TGClass_GeoEditor_DisplaySet"}});
  ProvideVarnikClass(kGeoEditor_BehaviorClassID, TGClass_GeoEditor_Behavior::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GeoEditor_Behavior::StaticVarnikClass(),
                           {{1, "GeoEditor_Line", "TGClass_GeoEditor_Line"},
                            {2, "GeoEditor_Marker", "TGClass_GeoEditor_Marker"},
                            {3, "GeoEditor_VirtualMarker", "TGClass_GeoEditor_VirtualMarker"}});
}

}  // namespace varnik
