// The position record read by item number, and the registration of the element base.
#include "graphics/document/GraphicElementar.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "graphics/document/GraphicInterface.h"

namespace varnik {

// Asked of every element of every drawing pass.
TGClass_GraphicElementar* AsGraphicElement(TG_Varnik* AElement) {
  return CachedDynamicCast<TGClass_GraphicElementar>(AElement);
}

TG_Varnik* PositionRecordOf(const TG_Varnik& AElement) {
  return ChildOf(AElement, TGClass_GraphicElementar::BasicIdent);
}

namespace {

// A stored record written by another program version may hold a value of another kind under
// an ident: only an integer item is read, as 64 bits and then narrowed as its kind would be, so
// that look-ups never raise on a damaged record.
std::int64_t RecordInteger(const TG_Varnik& AElement, std::int32_t AIdent) {
  const TG_Varnik* record = PositionRecordOf(AElement);
  const TG_Property* property = record != nullptr ? record->FindProperty(AIdent) : nullptr;
  if (property == nullptr) return 0;
  switch (property->Kind()) {
    case TPropertyKind::Byte:
    case TPropertyKind::Int16:
    case TPropertyKind::Int32:
    case TPropertyKind::Word16:
    case TPropertyKind::Word32:
      return record->GetPVInt64(AIdent);
    default:
      return 0;
  }
}

}  // namespace

std::uint16_t ElementIdent(const TG_Varnik& AElement) {
  return static_cast<std::uint16_t>(RecordInteger(AElement, kPositionIdentIdent));
}

bool ElementSelected(const TG_Varnik& AElement) { return RecordInteger(AElement, kPositionSelectedIdent) != 0; }

std::uint8_t ElementLayer(const TG_Varnik& AElement) {
  return static_cast<std::uint8_t>(RecordInteger(AElement, kPositionLayerIdent));
}

std::int32_t ElementXPos(const TG_Varnik& AElement) {
  return static_cast<std::int32_t>(RecordInteger(AElement, kPositionXPosIdent));
}

std::string ElementName(const TG_Varnik& AElement) {
  const TG_Varnik* record = PositionRecordOf(AElement);
  const TG_Property* property = record != nullptr ? record->FindProperty(kPositionElementNameIdent) : nullptr;
  if (property == nullptr || property->Kind() != TPropertyKind::String) return {};
  return record->GetPVString(kPositionElementNameIdent);
}

TGClass_GraphicObjects* GroupObjectsOf(const TG_Varnik& AElement) {
  // Asked of every element of a graphic when a layer's elements go: the cross cast is cached.
  const auto* group = CachedDynamicCast<IVarnikGraphicGroup>(const_cast<TG_Varnik*>(&AElement));
  return group != nullptr ? group->GroupObjects() : nullptr;
}

IVarnikGraphic* GraphicOf(const TG_Varnik& AObject) {
  IVarnikGraphic* graphic = nullptr;
  return AObject.ParentSupports(graphic) ? graphic : nullptr;
}

void ProvideGraphicElementClasses() {
  // Abstract: an element stored under the base's own ID is kept as the stored record it is.
  ProvideVarnikClass(kGraphicElementarClassID, TGClass_GraphicElementar::StaticVarnikClass());
}

}  // namespace varnik
