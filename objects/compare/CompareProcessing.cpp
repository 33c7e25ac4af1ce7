// The comparison's processing object: item 1 holds the compare objects; the pair list and the
// messages live only at run time.
#include "objects/compare/CompareProcessing.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/model/ChildLookup.h"
#include "objects/location/VarnikObject.h"
#include "objects/compare/CompareTree.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareProcessing, TG_Varnik, "TGClass_VarnikCompareProcessing")

void TGClass_VarnikCompareProcessing::InitProperties() {
  InitVarnikClass<TGClass_VarnikCompareObjects>(CompareObjectsIdent);
}

void TGClass_VarnikCompareProcessing::InitRuntime() {
  FLoadObjectsMessages = std::make_unique<TStringList>();
  FSyncObjects = std::make_unique<TCollectionSyncItems>();
}

void TGClass_VarnikCompareProcessing::FreeRuntime() {
  FSyncObjects.reset();
  FLoadObjectsMessages.reset();
}

TGClass_VarnikCompareObjects* TGClass_VarnikCompareProcessing::CompareObjects() const {
  return ChildAs<TGClass_VarnikCompareObjects>(*this, CompareObjectsIdent);
}

bool TGClass_VarnikCompareProcessing::ConnectByIdentifyingFields(const std::vector<TGClass_VarnikObject*>& ADestination,
                                                                 const std::vector<TGClass_VarnikObject*>& ASource,
                                                                 bool ATwoDatabases) {
  // Objects paired before (by hand or in an earlier call) stay with their pairs.
  std::unordered_set<const TG_Varnik*> linked;
  for (std::int32_t i = 0; i < FSyncObjects->Count(); ++i) {
    linked.insert((*FSyncObjects)[i].FDestinationItem);
    linked.insert((*FSyncObjects)[i].FSourceItem);
  }
  const auto linkIdent = [](TGClass_VarnikObject& object, std::string_view field) {
    const std::string value = object.GENDATA_GetFieldContent(field);
    return value.empty() ? std::string() : object.ObjectDescriptor() + ":" + value;
  };
  bool connected = false;
  for (const std::string_view field : {"VARNIKGUID", "BID", "LONGNAME", "SHORTNAME"}) {
    // A GUID is the same within one database only by being the same object.
    if (field == "VARNIKGUID" && !ATwoDatabases) continue;
    std::unordered_map<std::string, TGClass_VarnikObject*> destinations;
    for (TGClass_VarnikObject* object : ADestination) {
      if (linked.contains(object)) continue;
      const std::string ident = linkIdent(*object, field);
      if (!ident.empty()) destinations.try_emplace(ident, object);
    }
    for (TGClass_VarnikObject* object : ASource) {
      if (linked.contains(object)) continue;
      const std::string ident = linkIdent(*object, field);
      const auto found = ident.empty() ? destinations.end() : destinations.find(ident);
      // A destination takes one source: a second one would be synchronised into it again.
      if (found == destinations.end() || linked.contains(found->second)) continue;
      TCollectionSyncItem& item = FSyncObjects->Add();
      item.FCompareIdent = ident;
      item.FDisplayName = field;
      item.FDestinationItem = found->second;
      item.FSourceItem = object;
      linked.insert(found->second);
      linked.insert(object);
      connected = true;
    }
  }
  return connected;
}

}  // namespace varnik
