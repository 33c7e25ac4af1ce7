// The minimal persistent query class: pass-through storage under its own class record.
#include "core/model/QueryPlaceholder.h"

#include <optional>

#include "core/model/ClassIdTable.h"
#include "core/util/StreamIdentifiers.h"

namespace varnik {

namespace {

constexpr std::string_view kQueryClassName = "TGClass_GQQuery";

// The pass-through base takes its file kind from a placeholder record; this one is never
// registered and never the object's class (VarnikClass answers the real record).
const TPlaceholderClass& QueryFileKind() {
  static const TPlaceholderClass record = [] {
    const std::string_view id = PlaceholderStreamIdentifier(kQueryClassName);
    const TSTMIdf* idf = FindStreamIdentifier(id);
    std::optional<TSTMIdf> streamIdentifier;
    if (idf != nullptr) streamIdentifier = *idf;
    return TPlaceholderClass(std::string(kQueryClassName), &TG_PassThrough::StaticVarnikClass(),
                             std::move(streamIdentifier), OldStreamClassIDOf(id));
  }();
  return record;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GQQuery, TG_PassThrough, "TGClass_GQQuery")

TGClass_GQQuery::TGClass_GQQuery() : TG_PassThrough(QueryFileKind()) {}

std::uint16_t TGClass_GQQuery::GetVarnikClassRegGUID() const {
  return TG_Varnik::GetVarnikClassRegGUID();
}

void TGClass_GQQuery::AssignRuntime(const TG_Varnik& source) {
  TG_PassThrough::AssignRuntime(source);
  if (const auto* query = dynamic_cast<const TGClass_GQQuery*>(&source))
    ObjectDescriptor = query->ObjectDescriptor;
}

}  // namespace varnik
