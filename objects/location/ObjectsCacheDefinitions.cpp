// The objects cache's own definitions cache (item 2). Apart from ObjectsCache.cpp because the
// model's definitions-cache header declares an interface under the location object's name.
#include "model/definitions/DefinitionsCache.h"
#include "objects/location/ObjectsCache.h"

namespace varnik {

void TGClass_VarnikObjectsCache::InitProperties() {
  InitVarnikClass<TGClass_LoadedVarnikObjects>(VarnikObjectsIdent);
  InitVarnikClass<TGClass_ObjectTypeDefinitionsCache>(ObjectTypeDefinitionsCacheIdent);
}

TGClass_ObjectTypeDefinitionsCache* TGClass_VarnikObjectsCache::ObjectTypeDefinitionsCache() const {
  return dynamic_cast<TGClass_ObjectTypeDefinitionsCache*>(GetObject(ObjectTypeDefinitionsCacheIdent));
}

void TGClass_VarnikObjectsCache::ClearOwnDefinitionsCache() {
  if (TGClass_ObjectTypeDefinitionsCache* own = ObjectTypeDefinitionsCache()) own->FreeAll();
}

}  // namespace varnik
