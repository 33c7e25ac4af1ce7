// A collection of persistent objects shown and edited as a table: one record per item, one
// column per chosen property. What no column shows survives through the record's tag, the item
// it came from.
#include <cmath>
#include <string>
#include <vector>

#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/util/VarnikError.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

[[noreturn]] void RaisePropertyTypeUndefined() { throw EVarnikError::CreateStr("TG_Table: PropertyType undefined"); }

// The item's property of that ident; null when the item has no item of that ident at all.
// An ident that names a child object has no column form.
const TG_Property* ColumnProperty(const TG_Varnik& item, std::int32_t ident) {
  if (item.GetObject(ident) == nullptr) return nullptr;
  const TG_Property* property = item.FindProperty(ident);
  if (property == nullptr) RaisePropertyTypeUndefined();
  return property;
}

void WriteColumn(TGClass_Record& record, std::int32_t column, const TG_Property& property) {
  const TVarValue value = property.GetVariantValue();
  switch (property.Kind()) {
    case TPropertyKind::String:
    case TPropertyKind::Memo: record.SetValue(column, value.AsString()); break;
    case TPropertyKind::DateTime:
    case TPropertyKind::Real: record.SetValueReal(column, value.AsDouble()); break;
    case TPropertyKind::Int16:
    case TPropertyKind::Int32:
    case TPropertyKind::Byte:
    case TPropertyKind::Word16: record.SetValueInt(column, value.AsInt32()); break;
    // Beyond the signed range: a whole real number, never a negative integer.
    case TPropertyKind::Word32: record.SetValueReal(column, value.AsDouble(), 0); break;
    default: RaisePropertyTypeUndefined();
  }
}

TVarValue ReadColumn(const TGClass_Record& record, std::int32_t column, TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::String:
    case TPropertyKind::Memo: return TVarValue(record.GetValue(column));
    case TPropertyKind::DateTime: return TVarValue::FromDate(record.GetValueReal(column));
    case TPropertyKind::Real: return TVarValue(record.GetValueReal(column));
    // An empty value (NaN) has no unsigned form: 0, as the integer kinds read it.
    case TPropertyKind::Word32: {
      const double value = record.GetValueReal(column);
      return TVarValue(std::isnan(value) ? 0.0 : value);
    }
    case TPropertyKind::Int16:
    case TPropertyKind::Int32:
    case TPropertyKind::Byte:
    case TPropertyKind::Word16: return TVarValue(record.GetValueInt(column));
    default: RaisePropertyTypeUndefined();
  }
}

}  // namespace

void TGClass_Table::CollectionClassToTable(const TG_Varnik* AVarnikCollectionClass,
                                           const std::vector<std::int32_t>& AProperties) {
  if (AVarnikCollectionClass == nullptr) return;
  for (std::int32_t i = 0; i < AVarnikCollectionClass->Count(); ++i) {
    const TG_Varnik* item = AVarnikCollectionClass->CollectionItemClass(i);
    if (item == nullptr) break;
    TGClass_Record& record = *AppendRecord();
    for (std::size_t j = 0; j < AProperties.size(); ++j)
      if (const TG_Property* property = ColumnProperty(*item, AProperties[j]))
        WriteColumn(record, static_cast<std::int32_t>(j), *property);
    item->CollectionItemToRecord(&record);
    record.VarnikTag = const_cast<TG_Varnik*>(item);
  }
}

void TGClass_Table::CollectionTableToClass(TG_Varnik* AVarnikCollectionClass,
                                           const std::vector<std::int32_t>& AProperties) {
  if (AVarnikCollectionClass == nullptr) return;
  const TVarnikClass* itemClass = AVarnikCollectionClass->CollectionClassType();
  if (itemClass == nullptr) return;
  // Built aside first: an error leaves the collection as it was.
  auto rebuilt = CreateRoot<TGClass_VarnikCollection>();
  for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
    const TGClass_Record& record = *GetRecord(i);
    TG_Varnik* item = rebuilt->AddClassToCollection(*itemClass);
    if (item == nullptr) return;
    const auto* source = static_cast<const TG_Varnik*>(record.VarnikTag);
    if (source != nullptr && source->InheritsFrom(*itemClass)) item->AssignClass(source);
    for (std::size_t j = 0; j < AProperties.size(); ++j) {
      const std::int32_t ident = AProperties[j];
      if (const TG_Property* property = ColumnProperty(*item, ident))
        item->SetPropertyValue(ident, ReadColumn(record, static_cast<std::int32_t>(j), property->Kind()));
    }
    item->CollectionItemFromRecord(&record);
  }
  // The rebuilt items move over rather than being copied a second time.
  AVarnikCollectionClass->MoveCollectionItems(rebuilt.get());
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    GetRecord(i)->VarnikTag = AVarnikCollectionClass->CollectionItemClass(i);
}

}  // namespace varnik
