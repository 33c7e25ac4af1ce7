// The graphic document's slots and their neutral answers.
#include "graphics/document/GraphicSlots.h"

#include <utility>

#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"

namespace varnik {

namespace {

// The class ID the version-2 streams of graphics and layouts were written under.
constexpr std::int16_t kLegacyGraphicStreamClassID = 3000;

VARNIK_INTERFACE_SLOT(LegacyGraphicConverterSlot, "RegisterLegacyGraphicConverter", "legacy object streams (legacy)",
                      ILegacyGraphicConverter);


VARNIK_VALUE_SLOT(EmbeddedLayoutActiveSlot, TEmbeddedLayoutActiveHook, "ReplaceEmbeddedLayoutActiveHook", kTestSeam);

}  // namespace

// Neither argument is touched, so the graphic is unchanged when this throws; a converter that
// doesn't override it fails the same way.
void ILegacyGraphicConverter::ConvertLegacyGraphic(TSObject&, TGClass_Graphic&) const {
  throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(kLegacyGraphicStreamClassID)});
}

ILegacyGraphicConverter& LegacyGraphicConverter() { return LegacyGraphicConverterSlot().Get(); }

// Ownership passes both ways: the slot keeps the new converter, and the caller must hold the
// result to register it again later.
std::unique_ptr<ILegacyGraphicConverter> RegisterLegacyGraphicConverter(std::unique_ptr<ILegacyGraphicConverter> impl) {
  return LegacyGraphicConverterSlot().Replace(std::move(impl));
}

bool EmbeddedLayoutIsActive(const TGClass_Graphic& AGraphic) {
  // The local copy keeps the function tested and the function called the same, even if the hook is
  // replaced during the call.
  const TEmbeddedLayoutActiveHook hook = EmbeddedLayoutActiveSlot().Snapshot();
  // An empty hook falls through to the graphic's own entries, where one active entry is enough
  // once embedded layouts are enabled. LAYOUTSNIPPETS_InsertLayouts asks those entries directly,
  // so a hook doesn't change what gets merged.
  return hook ? hook(AGraphic) : AGraphic.LAYOUTSNIPPETS_HasActiveLayouts();
}

TEmbeddedLayoutActiveHook ReplaceEmbeddedLayoutActiveHook(TEmbeddedLayoutActiveHook AHook) {
  return EmbeddedLayoutActiveSlot().Replace(std::move(AHook));
}

}  // namespace varnik
