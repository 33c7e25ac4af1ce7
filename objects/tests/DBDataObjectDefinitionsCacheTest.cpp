// The object-record class as the owner of a definitions cache: identical definitions share one
// entry, a GUID finds it, and dropping the unused ones empties the cache.
#include <gtest/gtest.h>

#include <string>

#include "model/definitions/DefinitionsCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class DBDataObjectDefinitionsCache : public TDefinitionsTest {
 protected:
  DBDataObjectDefinitionsCache() : TDefinitionsTest("dbdata-cache", &ProvideGeneralDataObjectClasses) {}
};

TEST_F(DBDataObjectDefinitionsCache, SharesIdenticalDefinitionsAndDropsThemAll) {
  auto owner = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  IVarnikObjectTypeDefinitionsCache& cache = *owner;
  std::string guid;
  EXPECT_EQ(cache.AddDifferentObjectTypeDefinitions(*NewDefinitions(), 0, guid), nullptr);  // no cache yet
  owner->InitVarnikObjectsCache();
  EXPECT_EQ(cache.FindObjectTypeDefinitions("none"), nullptr);

  auto first = NewDefinitions();
  AddType(*first, "TYPEA", {"GEN1"});
  auto same = NewDefinitions();
  AddType(*same, "TYPEA", {"GEN1"});
  auto other = NewDefinitions();
  AddType(*other, "TYPEB", {"GEN2"});

  std::string guidFirst, guidSame, guidOther;
  TGClass_ObjectTypeDefinitions* cachedFirst = cache.AddDifferentObjectTypeDefinitions(*first, 0, guidFirst);
  ASSERT_NE(cachedFirst, nullptr);
  EXPECT_NE(cachedFirst, first.get());  // a copy, never the source
  EXPECT_EQ(cache.AddDifferentObjectTypeDefinitions(*same, 0, guidSame), cachedFirst);
  EXPECT_EQ(guidSame, guidFirst);
  TGClass_ObjectTypeDefinitions* cachedOther = cache.AddDifferentObjectTypeDefinitions(*other, 0, guidOther);
  EXPECT_NE(cachedOther, cachedFirst);
  EXPECT_NE(guidOther, guidFirst);
  EXPECT_EQ(cache.FindObjectTypeDefinitions(guidOther), cachedOther);

  cache.RemoveUselessObjectTypeDefinitions();
  EXPECT_EQ(cache.FindObjectTypeDefinitions(guidFirst), nullptr);
  EXPECT_EQ(cache.FindObjectTypeDefinitions(guidOther), nullptr);
}

}  // namespace
}  // namespace varnik
