// A producer of a section's scene list that gives each added scene the first free ID, as a
// cross-section does.
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/sections/SectionScenes.h"

namespace varnik {

class TSceneIDGiver : public TG_Varnik, public IVarnikSceneProducer {
 public:
  void CheckSceneLayer(TG_Varnik& Scene) override {
    auto& scene = static_cast<TGClass_SectionScene&>(Scene);
    scene.SetID(static_cast<std::uint8_t>(static_cast<TGClass_SectionScenes*>(scene.ParentVarnik)->GetFreeSceneID()));
  }
};

}  // namespace varnik
