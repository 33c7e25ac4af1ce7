// The scene object of a scene, a cross-section's or a site plan's: replaced in its item's place,
// and pasted into only from an object of exactly its class.
#pragma once

#include <cstdint>
#include <memory>

#include "core/model/Varnik.h"

namespace varnik {

struct TTG_ClipboardInfo;

// AObject takes the place of AScene's item AIdent (appended when there is none), so that a
// prepared scene writes the same bytes as the scene read back from them; null only removes.
TG_Varnik* ReplaceSceneObject(TG_Varnik& AScene, std::int32_t AIdent, std::unique_ptr<TG_Varnik> AObject);
// Offers the paste (change message 203, AItemClassMsg naming the item class) only for the
// scene object's own class; otherwise the information stays empty.
void OfferSceneObjectPaste(const TG_Varnik* ASceneObject, const TVarnikClass& clipboardClass,
                           TTG_ClipboardInfo& clipboardInfo, std::uint16_t AItemClassMsg);
// Copies clipClass into the scene object for tclpo_PasteClass of the same class.
void PasteIntoSceneObject(TG_Varnik* ASceneObject, TG_Varnik* clipClass, TG_Varnik::TClipInsertOption insertOption);

}  // namespace varnik
