// TObject: the polymorphic root of the objects that the untyped collection owns and frees.
#pragma once

namespace varnik {

class TObject {
 public:
  virtual ~TObject() = default;
};

}  // namespace varnik
