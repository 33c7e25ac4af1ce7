// Named items of classes that keep every stored item and child verbatim (other writers' files
// hold items we do not know): an item is read only when its kind is one we can read, any numeric
// kind for a number, a text kind for a text. An item of a foreign kind is kept as it is and read
// as absent, never overwritten.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PassThrough.h"
#include "core/model/Property.h"
#include "core/model/Varnik.h"

namespace varnik {

// The base of a real class under its registered ID that keeps what it loaded as the
// pass-through placeholder does.
class TStoredPassThrough : public TG_PassThrough {
 public:
  TStoredPassThrough() = default;
  explicit TStoredPassThrough(const TPlaceholderClass& AFileKind) : TG_PassThrough(AFileKind) {}

  // The registered class ID, whatever the object was loaded or copied from.
  std::uint16_t GetVarnikClassRegGUID() const override { return TG_Varnik::GetVarnikClassRegGUID(); }
};

// For a class that declares some items and reads its loaded node itself (ReadsLoadedNode):
// every loaded item and child under an ident it did not declare is kept in stored order after
// the declared ones, so a foreign writer's items are written back.
void KeepUndeclaredLoadedItems(TG_Varnik& AObject);

// The value of a numeric item of any kind (the integers and the real); none when the item is
// missing or of another kind.
std::optional<double> ReadNumericItem(const TG_Varnik& AObject, std::int32_t AIdent);
// As ReadNumericItem, rounded to the nearest integer and bounded to 32 bits.
std::int32_t ReadIntegerItem(const TG_Varnik& AObject, std::int32_t AIdent, std::int32_t ADefault = 0);
double ReadRealItem(const TG_Varnik& AObject, std::int32_t AIdent, double ADefault = 0);
// Non-zero reads true.
bool ReadBooleanItem(const TG_Varnik& AObject, std::int32_t AIdent, bool ADefault = false);
// The value of a text or memo item; empty when missing or of another kind.
std::string ReadTextItem(const TG_Varnik& AObject, std::int32_t AIdent);

// Writes into an item of a readable kind (an integer item takes the rounded value, bounded to its
// range); a missing item is appended with AKindIfNew; a foreign kind is left alone.
void WriteNumericItem(TG_Varnik& AObject, std::int32_t AIdent, double AValue, TPropertyKind AKindIfNew);
void WriteIntegerItem(TG_Varnik& AObject, std::int32_t AIdent, std::int32_t AValue);  // new: 32-bit
void WriteRealItem(TG_Varnik& AObject, std::int32_t AIdent, double AValue);           // new: real
void WriteBooleanItem(TG_Varnik& AObject, std::int32_t AIdent, bool AValue);          // new: byte, 1
void WriteTextItem(TG_Varnik& AObject, std::int32_t AIdent, std::string_view AValue); // new: text

// The first direct child that is an instance of ACls (or a descendant); null when none.
TG_Varnik* FirstChildOfClass(const TG_Varnik& AOwner, const TVarnikClass& ACls);
template <class C>
C* FirstChildOf(const TG_Varnik& AOwner) {
  return static_cast<C*>(FirstChildOfClass(AOwner, C::StaticVarnikClass()));
}
// The child object under AIdent when it is an instance of ACls; null otherwise (a foreign child
// under the ident is kept and not read).
TG_Varnik* ChildOfClassAt(const TG_Varnik& AOwner, std::int32_t AIdent, const TVarnikClass& ACls);
template <class C>
C* ChildAt(const TG_Varnik& AOwner, std::int32_t AIdent) {
  return static_cast<C*>(ChildOfClassAt(AOwner, AIdent, C::StaticVarnikClass()));
}
// A new child of ACls appended under AIdent (0: a collection member), this owner its parent.
TG_Varnik* AppendChild(TG_Varnik& AOwner, const TVarnikClass& ACls, std::int32_t AIdent);
template <class C>
C* AppendChildOf(TG_Varnik& AOwner, std::int32_t AIdent) {
  return static_cast<C*>(AppendChild(AOwner, C::StaticVarnikClass(), AIdent));
}
// The first direct child of C, a new member (ident 0) appended when there is none.
template <class C>
C& NeedChildOf(TG_Varnik& AOwner) {
  if (C* child = FirstChildOf<C>(AOwner)) return *child;
  return *AppendChildOf<C>(AOwner, 0);
}
// Every direct child that is an instance of C (or a descendant), in stored order.
template <class C>
std::vector<C*> AllChildrenOf(const TG_Varnik& AOwner) {
  std::vector<C*> children;
  for (TG_Object* item : AOwner) {
    TG_Varnik* child = item->AsVarnik();
    if (child != nullptr && child->InheritsFrom(C::StaticVarnikClass())) children.push_back(static_cast<C*>(child));
  }
  return children;
}

}  // namespace varnik
