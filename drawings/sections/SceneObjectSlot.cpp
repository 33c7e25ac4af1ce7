// The scene object's slot in a scene: replacement in place and the paste of the same class.
#include "drawings/sections/SceneObjectSlot.h"

#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// The scene takes ownership of AObject, and the returned pointer is only a view of it. The old
// item is freed even when AObject is null, so pointers to it end here.
TG_Varnik* ReplaceSceneObject(TG_Varnik& AScene, std::int32_t AIdent, std::unique_ptr<TG_Varnik> AObject) {
  const TG_Object* old = AScene.GetObject(AIdent);
  // The index is read before the old item is freed. With three items and the old one at index 1,
  // the new one goes in at 1 again; without an old item it goes in at 3, the end.
  const std::int32_t index = old != nullptr ? AScene.IndexOf(old) : AScene.Count();
  if (old != nullptr) AScene.AtFree(index);
  if (!AObject) return nullptr;
  AObject->ParentVarnik = &AScene;
  AObject->SetIdent(static_cast<std::uint8_t>(AIdent));
  // The raw pointer is taken first because AObject is null after the move.
  TG_Varnik* object = AObject.get();
  AScene.AtInsert(index, std::move(AObject));
  return object;
}

void OfferSceneObjectPaste(const TG_Varnik* ASceneObject, const TVarnikClass& clipboardClass,
                           TTG_ClipboardInfo& clipboardInfo, std::uint16_t AItemClassMsg) {
  clipboardInfo = TTG_ClipboardInfo{};
  // Class descriptors are compared by address, so a derived or base class does not count as the
  // same class.
  if (ASceneObject == nullptr || &ASceneObject->VarnikClass() != &clipboardClass) return;
  clipboardInfo.ClipboardInfo.Include(TG_Varnik::tclpo_PasteClass);
  clipboardInfo.ClassChangeMsg = kMsgPropertiesChanged;
  clipboardInfo.ItemClassName = GetResourceText(AItemClassMsg);
}

void PasteIntoSceneObject(TG_Varnik* ASceneObject, TG_Varnik* clipClass, TG_Varnik::TClipInsertOption insertOption) {
  // Repeats the class test of the offer and also ignores pasting an object into itself; in each of
  // these cases the scene object stays unchanged.
  if (insertOption != TG_Varnik::tclpo_PasteClass || clipClass == nullptr || ASceneObject == nullptr ||
      ASceneObject == clipClass || &ASceneObject->VarnikClass() != &clipClass->VarnikClass())
    return;
  ASceneObject->AssignClass(clipClass);
}

}  // namespace varnik
