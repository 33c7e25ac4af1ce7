// What a scene asks of the section or site plan it was added to, found through its owner chain.
#pragma once

namespace varnik {

class TG_Varnik;

class IVarnikSceneProducer {
 public:
  // The scene gets a free ID, and every object of the owner the scene's ID.
  virtual void CheckSceneLayer(TG_Varnik& Scene) = 0;

 protected:
  ~IVarnikSceneProducer() = default;
};

}  // namespace varnik
