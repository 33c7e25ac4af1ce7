// Graphic attributes: the copied description and attribute structures of an object type, and
// the slot through which the object-type definitions answer.
#include "graphics/document/GraphicAttributes.h"

#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "graphics/elements/FrameDataSource.h"

namespace varnik {

namespace {

constexpr std::uint16_t kObjectTypeDescriptionID = 346;
// Shared by two children, the line and the polyline structure, which differ only in their ident.
constexpr std::uint16_t kTableStructureID = 330;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GraphicAttributes, TG_Varnik, "TGClass_GraphicAttributes")

void TGClass_GraphicAttributes::InitProperties() {
  // These three children must exist before SetFromObjectType runs, as it uses them without a null
  // check.
  InitVarnikClass(RegisteredClassOf(kObjectTypeDescriptionID), ObjectTypeDescriptionIdent);
  InitVarnikClass(RegisteredClassOf(kTableStructureID), LineAttributesIdent);
  InitVarnikClass(RegisteredClassOf(kTableStructureID), PolylineAttributesIdent);
}

// Clears whatever the caller's record held, for any clipboard class asked about.
void TGClass_GraphicAttributes::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TG_Varnik* TGClass_GraphicAttributes::ObjectTypeDescription() const { return ChildOf(*this, ObjectTypeDescriptionIdent); }

TG_Varnik* TGClass_GraphicAttributes::LineAttributes() const { return ChildOf(*this, LineAttributesIdent); }

TG_Varnik* TGClass_GraphicAttributes::PolylineAttributes() const { return ChildOf(*this, PolylineAttributesIdent); }

// The descriptor decides: a description child that exists but has an empty descriptor still counts
// as not defined.
bool TGClass_GraphicAttributes::Defined() const {
  const TG_Varnik* description = ObjectTypeDescription();
  return description != nullptr && !description->GetPVString(DescriptionDescriptorIdent).empty();
}

void TGClass_GraphicAttributes::SetFromObjectType(const TGraphicAttributeObjectType& objectType) {
  TG_Varnik* lines = LineAttributes();
  TG_Varnik* polylines = PolylineAttributes();
  // Both tables are emptied first, so an object type that lacks one of them does not leave the
  // previous type's attributes behind.
  lines->ResetProperties();
  polylines->ResetProperties();
  TG_Varnik* description = ObjectTypeDescription();
  description->SetPVString(DescriptionDescriptorIdent, objectType.Descriptor);
  description->SetPVString(DescriptionDisplayNameIdent, objectType.DisplayName);
  description->SetPVWord32(DescriptionOptionsIdent, objectType.Options);
  const TG_Varnik* lineSource = nullptr;
  const TG_Varnik* polylineSource = nullptr;
  // Tab_Opt is compared as a whole value, not as bits: 3 matches neither table. When a value
  // occurs twice the later entry wins, so with 2, 1, 2 the lines take the third structure.
  for (const auto& [tabOpt, structure] : objectType.AttributeStructures) {
    if (tabOpt == kLineAttributesTabOpt) lineSource = structure;
    if (tabOpt == kPolylineAttributesTabOpt) polylineSource = structure;
  }
  // Assigned into the graphic's own child, since the source pointer may not be kept beyond this
  // call.
  if (lineSource != nullptr) lines->AssignClass(lineSource);
  if (polylineSource != nullptr) polylines->AssignClass(polylineSource);
}

void TGClass_GraphicAttributes::SetNewLTPDescriptor(std::string_view descriptor) {
  // The result is used at once, while the structures it points to may still be read.
  if (const std::optional<TGraphicAttributeObjectType> objectType = FrameDataSource().AttributeObjectTypes().FindObjectType(descriptor)) {
    SetFromObjectType(*objectType);
  }
}

void ProvideGraphicAttributeClasses() {
  ProvideVarnikClass(kGraphicAttributesClassID, TGClass_GraphicAttributes::StaticVarnikClass());
  // The numbers 1 to 3 must agree with the ident enum of the class, through which InitProperties
  // and the accessors reach the same children.
  RegisterVarnikAttributes(TGClass_GraphicAttributes::StaticVarnikClass(),
                           {{1, "ObjectTypeDescription", "TGClass_ObjectTypeDescription"},
                            {2, "LineAttributes", "TGClass_TableStructure"},
                            {3, "PolylineAttributes", "TGClass_TableStructure"}});
}

}  // namespace varnik
