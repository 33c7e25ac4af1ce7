// Replacing a text or code in one field of every row of an object table (structured ground
// descriptions included), and the link row that ties a new object to another object's INVID.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/StringBuild.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataType = 1;
// Link rows: this object's INVID at 2 and 4, the linked INVID at 3, its investigation type at 5.
constexpr std::int32_t kLinkOwnInvid = 2;
constexpr std::int32_t kLinkInvid = 3;
constexpr std::int32_t kLinkOwnInvidCopy = 4;
constexpr std::int32_t kLinkInvType = 5;

}  // namespace

// For a search text of the form ground descriptor, colon, macro, the macro is cut off, because the
// table is stored under the bare ground descriptor. With the descriptor "GD", "GD:M" looks up
// "GD", while "GD" alone and "GDX" are looked up unchanged.
TGClass_Table* TGClass_VarnikObject::SearchAndReplaceTable(std::string_view ATab) {
  const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  const std::string ground =
      definitions != nullptr ? definitions->GroundDescription_GetObjectStructureDescriptor() : std::string();
  if (!ground.empty() && ATab.size() > ground.size() && ATab.starts_with(ground) && ATab[ground.size()] == ':')
    return TABLES_FindTable(ground);
  return TABLES_FindTable(ATab);
}

// Returns the number of changed rows. Zero has several causes: no table, no such field, no hit, or
// a write lock. WasReadOnly is true just for the last, so a caller has to look at both.
std::int32_t TGClass_VarnikObject::TABLES_SearchAndReplace(std::string_view ATab, std::string_view FieldName,
                                                          std::string_view ToSearch, std::string_view ToReplace,
                                                          bool& WasReadOnly, bool WithWildCard) {
  WasReadOnly = false;
  TGClass_Table* table = SearchAndReplaceTable(ATab);
  if (table == nullptr) return 0;
  const TGClass_TableStructure* structure = table->GetTableStructure();
  if (!structure->GetDescription()->AllowEdit()) {
    WasReadOnly = true;
    return 0;
  }
  const std::int32_t fieldIndex = table->FindFieldIndex(FieldName);
  const TGClass_FieldDef* field = fieldIndex >= 0 ? structure->GetFieldDefs()->FieldDef(fieldIndex) : nullptr;
  if (field == nullptr) return 0;
  if (field->IsReadOnly()) {
    WasReadOnly = true;
    return 0;
  }
  // Ground layers live in a class object and not in the rows, so the borehole does its own search.
  // The table flag must then be set here, because TABLES_CalculateUpdated goes by WasUpdateC for a
  // table with filled class data.
  if (auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(TABLES_FindLayerDataClass(ATab))) {
    const std::int32_t count = borehole->SearchAndReplace(FieldName, ToSearch, ToReplace);
    if (count > 0) table->GetTableData()->WasUpdateC = true;
    return count;
  }
  const bool generalData = structure->GetDescription()->Tab_Type() == kGeneralDataType;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
    TGClass_Record* record = table->GetRecord(i);
    std::string value = record->GetValue(fieldIndex);
    // TABLES_ReplaceCodes refuses empty content. Giving an empty field the mask as its value makes
    // "*" hit "*", so the new text is also written into empty fields.
    if (WithWildCard && value.empty() && (ToSearch == "*" || ToSearch == "* *")) value = std::string(ToSearch);
    if (value.empty()) continue;
    // When the mask matches, the value becomes its own search text. In a field without a
    // dictionary the whole content is then exchanged, not just a part of it.
    const std::string_view search = WithWildCard && MatchesMask(value, ToSearch, true) ? std::string_view(value) : ToSearch;
    if (std::string replaced; TABLES_ReplaceCodes(*structure, fieldIndex, value, search, ToReplace, replaced)) {
      record->SetValue(fieldIndex, replaced);
      record->SetRecordState(trst_update);
      ++count;
    }
    if (generalData) TABLES_CheckSetLocRegUpdate(FieldName);
  }
  return count;
}

// Does nothing when the object type has no structure of this kind; otherwise the table is created
// on first use.
void TGClass_VarnikObject::TABLES_InsertLink(std::int32_t LnkType, std::string_view AInv, std::string_view AInvT) {
  TGClass_Table* table = TABLES_TableNeeded(LnkType);
  if (table == nullptr) return;
  TGClass_Record* record = table->AppendObjectRecord(false);
  // Kept in a named string because the list below holds views into it.
  const std::string invid = INVID_GetLocationINVID();
  // A link table with fewer fields keeps what it has room for.
  const std::int32_t fieldCount = table->GetFieldDefs()->FieldCount();
  for (const auto& [index, value] : {std::pair<std::int32_t, std::string_view>{kLinkOwnInvid, invid},
                                     {kLinkInvid, AInv},
                                     {kLinkOwnInvidCopy, invid},
                                     {kLinkInvType, AInvT}})
    if (index < fieldCount) record->SetValue(index, value);
}

}  // namespace varnik
