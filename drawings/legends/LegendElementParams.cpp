// The legend element's options and item structure.
#include "drawings/legends/LegendElementParams.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

// ---- Options ----

VARNIK_CLASS_DEFINE(TGClass_LegendOptions, TG_Varnik, "TGClass_LegendOptions")

void TGClass_LegendOptions::InitProperties() {
  // The source name gets no default, so a new legend is linked to nothing until a name is set.
  InitProperty<TG_PropertyString>(SourceElementNameIdent);
  // The defaults in this method are set only if InitProperty returns true for the ident; otherwise
  // the value is left alone.
  if (InitProperty<TG_PropertyInt32>(ElementSpaceXIdent)) SetElementSpaceX(50);
  if (InitProperty<TG_PropertyInt32>(ElementSpaceYIdent)) SetElementSpaceY(50);
  // 1 centres the grid in the element.
  if (InitProperty<TG_PropertyByte>(AlignIdent)) SetAlign(1);
  if (InitProperty<TG_PropertyInt32>(BorderSpaceXIdent)) SetBorderSpaceX(30);
  if (InitProperty<TG_PropertyInt32>(BorderSpaceYIdent)) SetBorderSpaceY(20);
  InitProperty<TG_PropertyByte>(UseFixedWidthIdent);
  if (InitProperty<TG_PropertyWord16>(FixedWidthIdent)) SetFixedWidth(500);
}

std::string TGClass_LegendOptions::GetUserClassName() const { return GetResourceText(kMsgOptions); }

// Only the reserved name is replaced by the text from the resources. Any other source name is
// shown as stored.
std::string TGClass_LegendOptions::DisplaySourceElementName() const {
  const std::string name = SourceElementName();
  return name == kObjectFrameLegendName ? GetResourceText(kMsgObjectFrame) : name;
}

// Reverses the display: input matching the resource text is stored as the reserved name, so the
// stored value does not depend on the wording of the resource. Other input is stored as given.
void TGClass_LegendOptions::SetDisplaySourceElementName(std::string_view value) {
  SetSourceElementName(SameTextLocale(value, GetResourceText(kMsgObjectFrame)) ? kObjectFrameLegendName : value);
}

void TGClass_LegendOptions::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The function keeps this pointer and reads the name when it is called, so it must not be used
  // after the options object is gone.
  properties.Add("DisplaySourceElementName", TPublishedType::Text,
                 [this] { return TVarValue(DisplaySourceElementName()); });
}

// ---- Item structure ----

VARNIK_CLASS_DEFINE(TGClass_LegendItemStructure, TG_Varnik, "TGClass_LegendItemStructure")

void TGClass_LegendItemStructure::InitProperties() {
  // The default item has its symbol on the left in a box 100 wide and 50 high, with the text to
  // the right of it.
  if (InitProperty<TG_PropertyByte>(TextAlignIdent)) SetTextAlign(lta_SymbolLeftOfText);
  if (InitProperty<TG_PropertyInt32>(SymbolWidthIdent)) SetSymbolWidth(100);
  if (InitProperty<TG_PropertyInt32>(SymbolHeightIdent)) SetSymbolHeight(50);
  // The font is needed for measuring as well as drawing: MeasureItems stops without it.
  InitVarnikClass<TGClass_Font>(FontIdent);
  InitVarnikClass<TGClass_TextFrame>(TextFrameIdent);
}

std::string TGClass_LegendItemStructure::GetUserClassName() const { return GetResourceText(kMsgLegendElements); }

// Looks the child up on each call and gives null if there is none of this class under the ident.
TGClass_Font* TGClass_LegendItemStructure::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

TGClass_TextFrame* TGClass_LegendItemStructure::TextFrame() const {
  return ChildAs<TGClass_TextFrame>(*this, TextFrameIdent);
}

void ProvideLegendElementParamsClasses() {
  ProvideVarnikClass(kLegendItemStructureClassID, TGClass_LegendItemStructure::StaticVarnikClass(),
                     {.ImageIndex = 187});
  ProvideVarnikClass(kLegendOptionsClassID, TGClass_LegendOptions::StaticVarnikClass(), {.ImageIndex = 70});
  // The numbers are the idents of the header's enum, 1 to 8, and both lists have to be changed
  // together.
  RegisterVarnikAttributes(TGClass_LegendOptions::StaticVarnikClass(),
                           {{1, "SourceElementName", "TG_PropertyString"},
                            {2, "ElementSpaceX", "TG_PropertyInt32"},
                            {3, "ElementSpaceY", "TG_PropertyInt32"},
                            {4, "Align", "TG_PropertyByte"},
                            {5, "BorderSpaceX", "TG_PropertyInt32"},
                            {6, "BorderSpaceY", "TG_PropertyInt32"},
                            {7, "UseFixedWidth", "TG_PropertyBoolean"},
                            {8, "FixedWidth", "TG_PropertyWord16"}});
  // Here too the numbers follow the enum: 1 to 3 are plain values, 4 and 5 the child objects.
  RegisterVarnikAttributes(TGClass_LegendItemStructure::StaticVarnikClass(),
                           {{1, "TextAlign", "TG_PropertyByte"},
                            {2, "SymbolWidth", "TG_PropertyInt32"},
                            {3, "SymbolHeight", "TG_PropertyInt32"},
                            {4, "Font", "TGClass_Font"},
                            {5, "TextFrame", "TGClass_TextFrame"}});
}

}  // namespace varnik
