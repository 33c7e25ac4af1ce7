// The result classes of an object query, the indexed look-ups of the result objects and the
// registration of the classes.
#include "query/QueryResults.h"

#include <algorithm>

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/Variant.h"
#include "core/text/ConvertError.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectIdRule.h"

namespace varnik {

namespace {

// These lengths cut an identifier: in "ABCDEF0012XYZ003" the project is "ABCDEF", the location
// digits are "0012", the type is "XYZ" and the running number is "003". kLocationObjectIDLength
// must stay the sum of the project length and the digits, 6 + 4, because LocationObjectID builds
// the text that SVObjectID later cuts out again.
constexpr int kProjectIDLength = 6;
constexpr int kLocationObjectIDLength = 10;
constexpr int kLocationDigits = 4;
constexpr std::string_view kLocationSuffix = "???000";
constexpr std::string_view kLocationRunningNumber = "000";

// Puts the object type in front as one character, so that a location and a measuring point with
// the same identifier get different keys in FByIdent.
std::string IdentKey(TGQResultObjectType objectType, std::string_view ident) {
  std::string key(1, static_cast<char>('0' + objectType));
  key += ident;
  return key;
}

// "ABCDEF" with 12 gives "ABCDEF0012". Padding only lengthens a number, so 12345 gives the eleven
// characters "ABCDEF12345".
std::string LocationObjectID(std::string_view prjID, std::int32_t locID) {
  return std::string(prjID) + PadLeftChar(std::to_string(locID), U'0', kLocationDigits);
}

// Project IDs of a result compare exactly, as the objects' project IDs do.
std::int32_t ProjectIndex(const TGClass_ProjectList& projects, std::string_view prjID) {
  // The first match wins and a member of another class is passed over. Both callers search here
  // before they append, so they add no project ID a second time.
  for (std::int32_t i = 0; i < projects.Count(); ++i) {
    const auto* member = dynamic_cast<const TGClass_ProjectParams*>(projects.At(i));
    if (member != nullptr && member->PrjID() == prjID) return i;
  }
  return -1;
}

void RegisterQueryResultAttributes() {
  // The numbers 1 to 3 must agree with the property enum of TGClass_GQResultObject, and those of
  // the result below with the enum of TGClass_GQResult.
  RegisterVarnikAttributes(TGClass_GQResultObject::StaticVarnikClass(),
                           {{1, "ObjectType", "TG_PropertyByte"},
                            {2, "ObjectIdent", "TG_PropertyString"},
                            {3, "VisName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GQResultObjects::StaticVarnikClass(),
                           {{0, "ResultObject", "TGClass_GQResultObject"}});
  RegisterVarnikAttributes(TGClass_GQResult::StaticVarnikClass(),
                           {{1, "Objects", "TGClass_GQResultObjects"},
                            {2, "Projects", "TGClass_ProjectList"}});
}

}  // namespace

// ---- TGClass_GQResultObject ----

VARNIK_CLASS_DEFINE(TGClass_GQResultObject, TG_Varnik, "TGClass_GQResultObject")

TGClass_GQResultObject::~TGClass_GQResultObject() { ParentIndexChanged(); }

void TGClass_GQResultObject::InitProperties() {
  // Each property type must fit the accessor that reads it: GetPVByte for the object type,
  // GetPVString for the two texts.
  InitProperty<TG_PropertyByte>(ObjectTypeIdent);
  InitProperty<TG_PropertyString>(ObjectIdentIdent);
  InitProperty<TG_PropertyString>(VisNameIdent);
}

void TGClass_GQResultObject::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  // A source of another class leaves these fields as they are. KeepSequence is not taken over, so
  // the target keeps its own mark.
  if (const auto* object = dynamic_cast<const TGClass_GQResultObject*>(&source)) {
    ExtendedInfo = object->ExtendedInfo;
    SingleQueryName = object->SingleQueryName;
    AddedBySequenceQuery = object->AddedBySequenceQuery;
  }
}

void TGClass_GQResultObject::AfterAddCollectionItem() { ParentIndexChanged(); }

std::int32_t TGClass_GQResultObject::GetImageIndex() const {
  return ObjectType() == tmofot_mespoint ? 98 : 97;
}

TVarValue TGClass_GQResultObject::GetSortValue() const {
  // Sorting changes positions but not the count, so the count test in IndexCurrent would not
  // notice it. Dropping the index here makes the next look-up read the new order.
  ParentIndexChanged();
  return TVarValue(VisName());
}

void TGClass_GQResultObject::SetObjectType(TGQResultObjectType value) {
  // Type and identifier together form the look-up key, so both setters drop the index after the
  // write. SetVisName does not, because the visible name is part of no key.
  SetPVByte(ObjectTypeIdent, value);
  ParentIndexChanged();
}

void TGClass_GQResultObject::SetObjectIdent(std::string_view value) {
  SetPVString(ObjectIdentIdent, value);
  ParentIndexChanged();
}

std::string TGClass_GQResultObject::SVObjectID() const {
  return CharSubstr(ObjectIdent(), 0, kLocationObjectIDLength);
}

std::string TGClass_GQResultObject::PRJID() const {
  return CharSubstr(ObjectIdent(), 0, kProjectIDLength);
}

std::int32_t TGClass_GQResultObject::LocationID() const {
  const std::string digits = CharSubstr(ObjectIdent(), kProjectIDLength, kLocationDigits);
  // The test comes before the conversion so that text without a number raises an error instead of
  // passing as a location number. "0012" yields 12.
  if (!IsIntegerText(digits)) throw EConvertError("'" + digits + "' is not a valid integer value");
  return TextToIntOrZero(digits);
}

std::string TGClass_GQResultObject::INVTYPE() const {
  return CharSubstr(ObjectIdent(), kLocationObjectIDLength, 3);
}

// Only a flag is cleared here, so many changes in a row cost one rebuild at the next look-up. The
// method can be const because the flag is mutable. An object without a parent, or under another
// kind of parent, does nothing.
void TGClass_GQResultObject::ParentIndexChanged() const {
  // While the collection itself is freed its dynamic type is the base: no cast succeeds.
  if (const auto* objects = dynamic_cast<const TGClass_GQResultObjects*>(ParentVarnik))
    objects->InvalidateIndex();
}

// ---- TGClass_GQResultObjects ----

VARNIK_CLASS_DEFINE(TGClass_GQResultObjects, TG_Varnik, "TGClass_GQResultObjects")

void TGClass_GQResultObjects::InitProperties() {
  LoadClassCollection(TGClass_GQResultObject::StaticVarnikClass());
}

void TGClass_GQResultObjects::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_GQResultObject::StaticVarnikClass();
  options.CollectionFrameOption.Include(tcfb_hidebuttons);
}

// The methods below use the result without a null test, so the list must hold only
// TGClass_GQResultObject members, the class named in GetCollectionClassInfo.
TGClass_GQResultObject* TGClass_GQResultObjects::ObjectAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GQResultObject*>(At(index));
}

// A location gets two entries, one under its type and full identifier and one under its first ten
// characters; a measuring point gets only the first. Callers must pass rising positions, because
// the look-ups take the front of each vector as the first match in list order.
void TGClass_GQResultObjects::IndexMember(std::int32_t position,
                                          const TGClass_GQResultObject& member) const {
  const std::string ident = member.ObjectIdent();
  FByIdent[IdentKey(member.ObjectType(), ident)].push_back(position);
  if (member.ObjectType() == tmofot_location)
    FByLocation[CharSubstr(ident, 0, kLocationObjectIDLength)].push_back(position);
}

void TGClass_GQResultObjects::RebuildIndex() const {
  FByIdent.clear();
  FByLocation.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const auto* member = dynamic_cast<const TGClass_GQResultObject*>(At(i)))
      IndexMember(i, *member);
  }
  // This is the length of the whole list, including members the cast skipped, because IndexCurrent
  // compares it with Count().
  FIndexedCount = Count();
  FIndexValid = true;
}

TGClass_GQResultObject* TGClass_GQResultObjects::FirstVerified(
    const std::vector<std::int32_t>& positions, std::string_view key, bool byLocation,
    bool& stale) const {
  // The first candidate decides: either it still holds the key and is returned, or the index
  // counts as stale. Later positions are not tried, since after a change they need not be the
  // first match in the list.
  for (const std::int32_t position : positions) {
    // The range test must come before At, because a stale position can lie beyond a list that has
    // become shorter.
    auto* member = position < Count() ? dynamic_cast<TGClass_GQResultObject*>(At(position))
                                      : nullptr;
    // The key has a different form for each map: ten characters without a type for locations, the
    // type character plus the full identifier otherwise. The caller must pair key and byLocation
    // correctly.
    const bool matches =
        member != nullptr &&
        (byLocation ? member->ObjectType() == tmofot_location && member->SVObjectID() == key
                    : IdentKey(member->ObjectType(), member->ObjectIdent()) == key);
    if (matches) return member;
    // A candidate that no longer holds its key: an earlier one may hold it now.
    stale = true;
    return nullptr;
  }
  return nullptr;
}

TGClass_GQResultObject* TGClass_GQResultObjects::Lookup(std::string_view key,
                                                        bool byLocation) const {
  // The first round may meet a stale index; the second then works on a fresh one. The limit of two
  // keeps the search from looping.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!IndexCurrent()) RebuildIndex();
    const auto& index = byLocation ? FByLocation : FByIdent;
    const auto found = index.find(std::string(key));
    // A missing key is answered at once, without checking members. Verification therefore catches
    // only outdated hits, and a change that gives a member a new key must call InvalidateIndex or
    // the member stays unfound.
    if (found == index.end()) return nullptr;
    bool stale = false;
    if (TGClass_GQResultObject* member = FirstVerified(found->second, key, byLocation, stale))
      return member;
    if (!stale) return nullptr;
    // Without this, IndexCurrent could still be true and the second round would read the same
    // outdated entry.
    FIndexValid = false;
  }
  return nullptr;
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindObject(TGQResultObjectType objectType,
                                                            std::string_view objectID) const {
  return Lookup(IdentKey(objectType, objectID), false);
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindLocationObject(std::string_view prjID,
                                                                    std::int32_t locID) const {
  const std::string objectID = LocationObjectID(prjID, locID);
  // A wider number or project ID makes a longer text, which no ten-character ID equals.
  if (CharLength(objectID) != kLocationObjectIDLength) return nullptr;
  return Lookup(objectID, true);
}

TGClass_GQResultObject* TGClass_GQResultObjects::AddResultObject(TGQResultObjectType objectType,
                                                                 std::string_view ident,
                                                                 std::string_view visName) {
  // This must be read before the append: the new member changes Count() and its setters clear the
  // flag, so afterwards the index would always look outdated.
  const bool keepIndex = IndexCurrent();
  auto* member = static_cast<TGClass_GQResultObject*>(
      AddClassToCollection(TGClass_GQResultObject::StaticVarnikClass()));
  // Type and identifier must be set before IndexMember runs, because it builds the keys from them.
  member->SetObjectType(objectType);
  member->SetObjectIdent(ident);
  member->SetVisName(visName);
  // An append keeps every earlier position: the index grows instead of being rebuilt.
  if (keepIndex) {
    // If the index was not current, this is skipped and the next look-up rebuilds it. Alternating
    // look-ups and appends thus avoid a full rebuild for each new object.
    IndexMember(Count() - 1, *member);
    FIndexedCount = Count();
    FIndexValid = true;
  }
  return member;
}

TGClass_GQResultObject* TGClass_GQResultObjects::AddLocationObject(std::string_view prjID,
                                                                   std::int32_t locID,
                                                                   std::string_view visName) {
  return AddResultObject(tmofot_location, LocationObjectID(prjID, locID) + std::string(kLocationSuffix),
                         visName);
}

TGClass_GQResultObject* TGClass_GQResultObjects::AddLocationObject(std::string_view invID,
                                                                   std::string_view visName) {
  return AddResultObject(tmofot_location, invID, visName);
}

TGClass_GQResultObject* TGClass_GQResultObjects::AddMesPointObject(std::string_view invID,
                                                                   std::string_view visName) {
  return AddResultObject(tmofot_mespoint, invID, visName);
}

bool TGClass_GQResultObjects::UseThisProject(std::string_view prjID) const {
  // An empty list gives false for each project, so DeleteUnUsedProjects then removes them all.
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (ObjectAt(i)->PRJID() == prjID) return true;
  }
  return false;
}

bool TGClass_GQResultObjects::OnlyLocations() const {
  // An empty list gives true here and in OnlyMesPoints, so a caller that needs at least one object
  // must also test the count.
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (ObjectAt(i)->ObjectType() == tmofot_mespoint) return false;
  }
  return true;
}

bool TGClass_GQResultObjects::OnlyMesPoints() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (ObjectAt(i)->ObjectType() == tmofot_location) return false;
  }
  return true;
}

void TGClass_GQResultObjects::GetObjectIDs(TStringList& items) const {
  for (std::int32_t i = 0; i < Count(); ++i) items.Add(ObjectAt(i)->ObjectIdent());
}

void TGClass_GQResultObjects::GetObjectIDs(TStringList& items, TStringList* dictionaryNames,
                                           std::string_view invType) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQResultObject* object = ObjectAt(i);
    // A skipped object goes into neither list, so both receive the same objects in the same order.
    // Entries are appended; what the lists held before stays.
    if (!invType.empty() && !SameTextAscii(object->INVTYPE(), invType)) continue;
    items.Add(object->ObjectIdent());
    if (dictionaryNames != nullptr)
      dictionaryNames->Add(object->ObjectIdent() + "\t" + object->VisName());
  }
}

void TGClass_GQResultObjects::GetObjectIDsDictionary(TStringList& dictionaryNames) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_GQResultObject* object = ObjectAt(i);
    dictionaryNames.Add(object->ObjectIdent() + "\t" + object->VisName());
  }
}

void TGClass_GQResultObjects::GetObjectINVTypes(TStringList& invTypesList) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const std::string invType = ObjectAt(i)->INVTYPE();
    // Each type is entered once, in the order of its first appearance. Types already in the
    // caller's list count as present.
    if (invTypesList.IndexOf(invType) < 0) invTypesList.Add(invType);
  }
}

void TGClass_GQResultObjects::ResetKeepSequence() {
  for (std::int32_t i = 0; i < Count(); ++i) ObjectAt(i)->KeepSequence = false;
}

void TGClass_GQResultObjects::RemoveUnkeepedSequenceObjects() {
  // Runs from the end because freeing a member moves the later ones down; going forward would skip
  // the member after each freed one.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (!ObjectAt(i)->KeepSequence) AtFree(i);
  }
  // The survivors lose their mark, so the next round keeps only objects that are marked anew.
  ResetKeepSequence();
}

// ---- TGClass_GQResult ----

VARNIK_CLASS_DEFINE(TGClass_GQResult, TG_Varnik, "TGClass_GQResult")

void TGClass_GQResult::InitProperties() {
  InitVarnikClass<TGClass_GQResultObjects>(ObjectsIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectsIdent);
}

TGClass_GQResultObjects* TGClass_GQResult::Objects() const {
  return dynamic_cast<TGClass_GQResultObjects*>(GetObject(ObjectsIdent));
}

TGClass_ProjectList* TGClass_GQResult::Projects() const {
  return dynamic_cast<TGClass_ProjectList*>(GetObject(ProjectsIdent));
}

std::int32_t TGClass_GQResult::CheckAddProject(const TGClass_ProjectParams& prjParams) {
  TGClass_ProjectList* projects = Projects();
  // The search compares only the project ID. A project already in the list is left as it is, even
  // if prjParams differs in other values.
  const std::int32_t index = ProjectIndex(*projects, prjParams.PrjID());
  if (index >= 0) return index;
  projects->AddClassCopyToCollection(&prjParams);
  return projects->Count() - 1;
}

void TGClass_GQResult::Clear() {
  Objects()->FreeAll();
  Projects()->FreeAll();
}

void TGClass_GQResult::DeleteUnUsedProjects() {
  TGClass_ProjectList* projects = Projects();
  const TGClass_GQResultObjects* objects = Objects();
  // Runs backwards for the same reason as RemoveUnkeepedSequenceObjects. It scans the objects once
  // per project, so it belongs after a batch of removals rather than after each one.
  for (std::int32_t i = projects->Count() - 1; i >= 0; --i) {
    const auto* member = dynamic_cast<const TGClass_ProjectParams*>(projects->At(i));
    if (member != nullptr && !objects->UseThisProject(member->PrjID())) projects->AtFree(i);
  }
}

TGQ_QueryResultType TGClass_GQResult::AddObjectFromID(std::string_view databaseName,
                                                      std::string_view objectID) {
  // The fixed offsets below rely on this check. With "ABCDEF0012XYZ000" the text from offset 13 is
  // "000" and a location is added; with "ABCDEF0012XYZ003" it is "003" and a measuring point is
  // added.
  CheckSafeObjectID(objectID);
  // The rule admits ASCII only: byte positions are character positions.
  const bool isLocation = objectID.substr(13) == kLocationRunningNumber;
  // The ID also serves as the visible name. There is no test for duplicates: an ID given twice
  // makes two objects, and the look-ups answer the first.
  TGClass_GQResultObjects* objects = Objects();
  if (isLocation)
    objects->AddLocationObject(objectID, objectID);
  else
    objects->AddMesPointObject(objectID, objectID);
  const std::string_view prjID = objectID.substr(0, kProjectIDLength);
  TGClass_ProjectList* projects = Projects();
  // databaseName is used only for a new project; one already in the result keeps the database name
  // it has.
  if (ProjectIndex(*projects, prjID) < 0) {
    auto* project = static_cast<TGClass_ProjectParams*>(
        projects->AddClassToCollection(TGClass_ProjectParams::StaticVarnikClass()));
    project->SetPrjID(prjID);
    project->SetPrjDatabaseName(databaseName);
  }
  return isLocation ? gqqrt_loc : gqqrt_mes;
}

std::optional<TGQ_QueryResultType> TGClass_GQResult::SetObjectsFromIDs(
    std::string_view databaseName, const TStringList& objectIDs) {
  // This needs a loop of its own: AddObjectFromID checks each ID again, but only after Clear has
  // removed the old result.
  for (const std::string& objectID : objectIDs) CheckSafeObjectID(objectID);
  Clear();
  std::optional<TGQ_QueryResultType> resultType;
  // Each pass overwrites the type, so a location followed by a measuring point yields gqqrt_mes,
  // although the result holds both.
  for (const std::string& objectID : objectIDs) resultType = AddObjectFromID(databaseName, objectID);
  return resultType;
}

void FillActFrameResult(const TGClass_Table* loadedTable, const TStringList* preSelectionSelectors,
                        std::string_view tableSelectionString, TSVO_InterpretationTypes options,
                        TGClass_Table& resultTable) {
  // Emptying comes before the null test, so without a loaded table the caller gets a table with no
  // records and no fields rather than the previous content.
  resultTable.ClearRecords();
  resultTable.GetFieldDefs()->ClearFields();
  if (loadedTable == nullptr) return;
  // The structure is taken over before the records are appended, because the field definitions
  // were just cleared.
  resultTable.GetTableStructure()->AssignClass(loadedTable->GetTableStructure());
  resultTable.AppendTable(loadedTable, false);
  // The column is built before the selections, so they run on a table that already has it.
  if (options.Contains(tsvo_BuildSMPDATTIM)) resultTable.BuildSMPDATTIM();
  if (preSelectionSelectors != nullptr) {
    for (const std::string& selector : *preSelectionSelectors)
      resultTable.TryMakeSelection(selector, U'%', U'_');
  }
  resultTable.TryMakeSelection(tableSelectionString, U'%', U'_');
  // Interpretation comes last, so it works on the table as the selections have left it.
  if (options.Contains(tsvo_DoInterpret)) resultTable.MakeInterpretation(options);
}

bool CheckQueryUserRestrictions(const TGClass_UserRestrictions* restrictions) {
  return restrictions == nullptr || restrictions->GetWebUserAllowed(RequestUserLogin());
}

void ProvideQueryResultClasses() {
  ProvideVarnikClass(kGQResultObjectClassID, TGClass_GQResultObject::StaticVarnikClass());
  ProvideVarnikClass(kGQResultObjectsClassID, TGClass_GQResultObjects::StaticVarnikClass());
  ProvideVarnikClass(kGQResultClassID, TGClass_GQResult::StaticVarnikClass());
  RegisterQueryResultAttributes();
}

}  // namespace varnik
