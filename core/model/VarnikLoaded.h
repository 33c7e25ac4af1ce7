// TG_VarnikLoaded, the tree of loaded data that a class-stream load builds before the declared
// classes take their items out of it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/model/Varnik.h"

namespace varnik {

// A node of loaded data: the items read for one stored object, in stream order, with further
// nodes for its stored children.
class TG_VarnikLoaded : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::uint16_t LoadedVarnikClassID = 0;

  TG_VarnikLoaded();
  ~TG_VarnikLoaded() override;

  // Ident, class ID, item count and items (the type byte 1 has been read).
  void TGLoad(TSReader& reader) override;
  void AssignRuntime(const TG_Varnik& source) override;
  TG_VarnikLoaded* AsLoadedNode() override { return this; }
  const TG_VarnikLoaded* AsLoadedNode() const override { return this; }

  // Hands the item at the position over to the caller; a hole with the item's ident stays in
  // its place, so that look-ups by ident and positions in the node stay as they were. A hole
  // is neither property nor object.
  std::unique_ptr<TG_Object> TakeItem(std::int32_t index);
  static bool IsHole(const TG_Object* item);

 private:
  void LoadNode(TSReader& reader, int depth);
};

}  // namespace varnik
