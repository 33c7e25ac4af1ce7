// The object-detail set (class 876): INVIDs split into project, location and key, the object's own
// INVID, texts of another length, and the clean-up when the last key or object goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/ObjectDetails.h"

namespace varnik {
namespace {

std::unique_ptr<TGClass_ObjectDetails> MakeDetails() { return TG_Varnik::Create<TGClass_ObjectDetails>(); }

TEST(ObjectDetailsTest, RegisteredUnderItsClassID) {
  RegisterCoreClassesOnce(&ProvideDatabaseClasses);
  EXPECT_EQ(&RegisteredClassOf(876), &TGClass_ObjectDetails::StaticVarnikClass());
}

TEST(ObjectDetailsTest, AddedINVIDsAnswerByProjectObjectAndKey) {
  struct TCase {
    std::vector<std::string> Added;
    std::string Asked;
    bool HasINVID, HasObject, HasObjectINVID;
  };
  const std::vector<TCase> cases = {
      // A measuring point: the object is known, its own INVID is not.
      {{"PRJ0010012LOC001"}, "PRJ0010012LOC001", true, true, false},
      {{"PRJ0010012LOC001"}, "PRJ0010012LOC002", false, true, false},
      // The object's own INVID (running number 000).
      {{"PRJ0010012LOC000"}, "PRJ0010012LOC000", true, true, true},
      // 15 and 17 characters are no INVIDs: nothing is added.
      {{"PRJ0010012LOC00"}, "PRJ0010012LOC000", false, false, false},
      {{"PRJ0010012LOC0001"}, "PRJ0010012LOC000", false, false, false},
      // A location part that is no number adds no object.
      {{"PRJ001ABCDLOC000"}, "PRJ0010000LOC000", false, false, false},
      // Project IDs compare exactly.
      {{"PRJ0010012LOC000"}, "prj0010012LOC000", false, false, false},
      // Another object of the same project.
      {{"PRJ0010012LOC000"}, "PRJ0010013LOC000", false, false, false},
  };
  for (const TCase& c : cases) {
    auto details = MakeDetails();
    for (const std::string& invid : c.Added) details->AddINVID(invid);
    const std::string project = c.Asked.substr(0, 6);
    const std::int32_t object = std::stoi(c.Asked.substr(6, 4));
    EXPECT_EQ(details->HasINVID(c.Asked), c.HasINVID) << c.Added[0] << " / " << c.Asked;
    EXPECT_EQ(details->HasObject(project, object), c.HasObject) << c.Added[0] << " / " << c.Asked;
    EXPECT_EQ(details->HasObjectINVID(project, object), c.HasObjectINVID) << c.Added[0] << " / " << c.Asked;
  }
}

TEST(ObjectDetailsTest, InitializeAddsEveryLineAndMarksTheSet) {
  auto details = MakeDetails();
  EXPECT_FALSE(details->Initialized());
  TStringList list;
  for (const char* invid : {"PRJ0010012LOC000", "PRJ0010012FIL001", "PRJ0020007LOC000", "short"}) list.Add(invid);
  details->Initialize(list);
  EXPECT_TRUE(details->Initialized());
  EXPECT_TRUE(details->HasINVID("PRJ0010012FIL001"));
  EXPECT_TRUE(details->HasObjectINVID("PRJ002", 7));
  details->CheckAddINVID("PRJ0010012FIL001");  // held already: no second key
  details->DeleteINVID("PRJ0010012FIL001");
  EXPECT_FALSE(details->HasINVID("PRJ0010012FIL001"));
}

TEST(ObjectDetailsTest, DeletingTheLastEntryRemovesWhatHoldsIt) {
  auto details = MakeDetails();
  details->AddINVID("PRJ0010012LOC000");
  details->AddINVID("PRJ0010012FIL001");
  details->AddINVID("PRJ0010013LOC000");

  // Not in the set: nothing changes.
  details->DeleteINVID("PRJ0010012FIL002");
  details->DeleteINVID("XXX0010012LOC000");
  EXPECT_TRUE(details->HasINVID("PRJ0010012FIL001"));

  // The object's own INVID goes: the object stays while a measuring point is left.
  details->DeleteINVID("PRJ0010012LOC000");
  EXPECT_FALSE(details->HasObjectINVID("PRJ001", 12));
  EXPECT_TRUE(details->HasObject("PRJ001", 12));
  details->DeleteINVID("PRJ0010012FIL001");
  EXPECT_FALSE(details->HasObject("PRJ001", 12));
  EXPECT_TRUE(details->HasObject("PRJ001", 13));

  // The last object of the project goes, and with it the project; it can be filled again.
  details->DeleteObject("PRJ001", 13);
  EXPECT_FALSE(details->HasObject("PRJ001", 13));
  details->AddINVID("PRJ0010013FIL004");
  EXPECT_TRUE(details->HasINVID("PRJ0010013FIL004"));
  EXPECT_FALSE(details->HasObjectINVID("PRJ001", 13));

  details->AddINVID("PRJ0020001LOC000");
  details->DeleteProject("PRJ001");
  details->DeleteProject("NOPRJ0");  // missing: no error
  EXPECT_FALSE(details->HasINVID("PRJ0010013FIL004"));
  EXPECT_TRUE(details->HasObjectINVID("PRJ002", 1));
}

}  // namespace
}  // namespace varnik
