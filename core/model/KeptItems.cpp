// Named items of the classes that keep what they loaded: read only from the kinds we can read,
// written into them or appended when missing, a foreign kind left as it was stored.
#include "core/model/KeptItems.h"

#include <bitset>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/model/VarnikLoaded.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

template <class P>
bool ReadAs(const TG_Property& AItem, double& AValue) {
  if (AItem.Kind() != P::StaticKind) return false;
  AValue = static_cast<double>(static_cast<const P&>(AItem).Value);
  return true;
}

template <class P>
bool WriteAs(TG_Property& AItem, double AValue) {
  if (AItem.Kind() != P::StaticKind) return false;
  using TValue = decltype(P::Value);
  auto& item = static_cast<P&>(AItem);
  if constexpr (std::is_floating_point_v<TValue>) {
    item.Value = AValue;
  } else {
    // Bounded to the kind's range, NaN as 0: another writer's item keeps a value it can hold.
    const double rounded = std::isnan(AValue) ? 0 : RoundHalfEven(AValue);
    const double low = static_cast<double>(std::numeric_limits<TValue>::min());
    const double high = static_cast<double>(std::numeric_limits<TValue>::max());
    item.Value = rounded <= low ? std::numeric_limits<TValue>::min()
                 : rounded >= high ? std::numeric_limits<TValue>::max()
                                   : static_cast<TValue>(rounded);
  }
  return true;
}

TG_Property& AppendItem(TG_Varnik& AObject, std::int32_t AIdent, TPropertyKind AKind) {
  TG_Property* item = AObject.InsertItem(CreateProperty(AKind));
  item->SetIdent(static_cast<std::uint8_t>(AIdent));
  return *item;
}

}  // namespace

void KeepUndeclaredLoadedItems(TG_Varnik& AObject) {
  TG_VarnikLoaded* node = AObject.LoadedVarnik();
  if (node == nullptr) return;
  // The declared idents before anything is kept: a foreign collection repeats its ident.
  std::bitset<256> declared;
  for (const TG_Object* item : AObject) declared.set(item->Ident());
  for (std::int32_t i = 0; i < node->Count(); ++i) {
    TG_Object* item = node->At(i);
    if (item == nullptr || declared.test(item->Ident())) continue;
    if (const TG_Property* property = item->AsProperty()) {
      AObject.InsertItem(property->Clone());
      continue;
    }
    TG_Varnik* object = item->AsVarnik();
    TG_VarnikLoaded* childNode = object != nullptr ? object->AsLoadedNode() : nullptr;
    if (childNode != nullptr) AObject.InsertItem(BuildLoadedChild(*childNode, &AObject));
  }
}

std::optional<double> ReadNumericItem(const TG_Varnik& AObject, std::int32_t AIdent) {
  const TG_Property* item = AObject.FindProperty(AIdent);
  if (item == nullptr) return std::nullopt;
  double value = 0;
  if (ReadAs<TG_PropertyByte>(*item, value) || ReadAs<TG_PropertyInt16>(*item, value) ||
      ReadAs<TG_PropertyInt32>(*item, value) || ReadAs<TG_PropertyWord16>(*item, value) ||
      ReadAs<TG_PropertyWord32>(*item, value) || ReadAs<TG_PropertyUInt64>(*item, value) ||
      ReadAs<TG_PropertyReal>(*item, value))
    return value;
  return std::nullopt;
}

std::int32_t ReadIntegerItem(const TG_Varnik& AObject, std::int32_t AIdent, std::int32_t ADefault) {
  const std::optional<double> value = ReadNumericItem(AObject, AIdent);
  return value ? RoundHalfEvenInt32(*value) : ADefault;
}

double ReadRealItem(const TG_Varnik& AObject, std::int32_t AIdent, double ADefault) {
  return ReadNumericItem(AObject, AIdent).value_or(ADefault);
}

bool ReadBooleanItem(const TG_Varnik& AObject, std::int32_t AIdent, bool ADefault) {
  const std::optional<double> value = ReadNumericItem(AObject, AIdent);
  return value ? *value != 0 : ADefault;
}

std::string ReadTextItem(const TG_Varnik& AObject, std::int32_t AIdent) {
  const TG_Property* item = AObject.FindProperty(AIdent);
  if (item == nullptr) return {};
  if (item->Kind() == TPropertyKind::String) return static_cast<const TG_PropertyString*>(item)->Value;
  if (item->Kind() == TPropertyKind::Memo) return static_cast<const TG_PropertyMemo*>(item)->Value;
  return {};
}

void WriteNumericItem(TG_Varnik& AObject, std::int32_t AIdent, double AValue, TPropertyKind AKindIfNew) {
  if (AObject.GetObject(AIdent) != nullptr && AObject.FindProperty(AIdent) == nullptr) return;  // a child there
  TG_Property* item = AObject.FindProperty(AIdent);
  if (item == nullptr) item = &AppendItem(AObject, AIdent, AKindIfNew);
  WriteAs<TG_PropertyByte>(*item, AValue) || WriteAs<TG_PropertyInt16>(*item, AValue) ||
      WriteAs<TG_PropertyInt32>(*item, AValue) || WriteAs<TG_PropertyWord16>(*item, AValue) ||
      WriteAs<TG_PropertyWord32>(*item, AValue) || WriteAs<TG_PropertyUInt64>(*item, AValue) ||
      WriteAs<TG_PropertyReal>(*item, AValue);
}

void WriteIntegerItem(TG_Varnik& AObject, std::int32_t AIdent, std::int32_t AValue) {
  WriteNumericItem(AObject, AIdent, AValue, TPropertyKind::Int32);
}

void WriteRealItem(TG_Varnik& AObject, std::int32_t AIdent, double AValue) {
  WriteNumericItem(AObject, AIdent, AValue, TPropertyKind::Real);
}

void WriteBooleanItem(TG_Varnik& AObject, std::int32_t AIdent, bool AValue) {
  WriteNumericItem(AObject, AIdent, AValue ? 1 : 0, TPropertyKind::Byte);
}

void WriteTextItem(TG_Varnik& AObject, std::int32_t AIdent, std::string_view AValue) {
  if (AObject.GetObject(AIdent) != nullptr && AObject.FindProperty(AIdent) == nullptr) return;
  TG_Property* item = AObject.FindProperty(AIdent);
  if (item == nullptr) item = &AppendItem(AObject, AIdent, TPropertyKind::String);
  if (item->Kind() == TPropertyKind::String) static_cast<TG_PropertyString*>(item)->Value = std::string(AValue);
  if (item->Kind() == TPropertyKind::Memo) static_cast<TG_PropertyMemo*>(item)->Value = std::string(AValue);
}

TG_Varnik* FirstChildOfClass(const TG_Varnik& AOwner, const TVarnikClass& ACls) {
  for (TG_Object* item : AOwner) {
    TG_Varnik* child = item->AsVarnik();
    if (child != nullptr && child->VarnikClass().InheritsFrom(ACls)) return child;
  }
  return nullptr;
}

TG_Varnik* ChildOfClassAt(const TG_Varnik& AOwner, std::int32_t AIdent, const TVarnikClass& ACls) {
  TG_Object* item = AOwner.GetObject(AIdent);
  TG_Varnik* child = item != nullptr ? item->AsVarnik() : nullptr;
  return child != nullptr && child->VarnikClass().InheritsFrom(ACls) ? child : nullptr;
}

TG_Varnik* AppendChild(TG_Varnik& AOwner, const TVarnikClass& ACls, std::int32_t AIdent) {
  std::unique_ptr<TG_Varnik> child = AOwner.CreateRuntimeClass(ACls);
  TG_Varnik* raw = AOwner.InsertItem(std::move(child));
  raw->SetIdent(static_cast<std::uint8_t>(AIdent));
  return raw;
}

}  // namespace varnik
