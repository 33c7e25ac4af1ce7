// What a location object tells those that find it by its identity (the objects cache's entries):
// that its project or location ID changed, and that it goes.
#pragma once

namespace varnik {

class IVarnikObjectIdentityObserver {
 public:
  // After Params item 1 or 2 changed, or the object was read anew from a stream.
  virtual void ObjectIdentityChanged() = 0;
  // From the object's destructor: the observer forgets the object and must not call it.
  virtual void ObjectFreed() = 0;

 protected:
  ~IVarnikObjectIdentityObserver() = default;
};

}  // namespace varnik
