// TG_Varnik's class searches up and down the object tree, structure moves, validity checks
// and the base answers of the naming services.
#include <string>

#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_VALUE_SLOT(TranslationLanguageLookupSlot, TTranslationLanguageLookup, "SetTranslationLanguageLookup",
                  "translation types (core/app)");

// Null stands for an ID without a class. The overloads that take an ID test for it and answer null
// or false, so an unknown ID counts as not found and raises no error.
const TVarnikClass* RegisteredClass(std::uint16_t varnikClassGUID) {
  return VarnikClassRegistry().GetVarnikClass(varnikClassGUID);
}

}  // namespace

// Items of a node may be plain properties as well as objects. Both a null item and one whose
// AsVarnik gives null come back as null, so tree walks skip them with a single test.
TG_Varnik* TG_Varnik::ChildVarnik(TG_Object* item) { return item ? item->AsVarnik() : nullptr; }

void TG_Varnik::RaiseInterfaceError(std::string_view interfaceID) {
  throw EVarnikError::CreateStr("iError: " + std::string(interfaceID));
}

// The object itself is tested first, and if it matches, its subtree is not searched. Being const,
// the search still hands out a modifiable object.
TG_Varnik* TG_Varnik::FindClass(const TVarnikClass& cls) const {
  if (InheritsFrom(cls)) return const_cast<TG_Varnik*>(this);
  TG_Varnik* result = nullptr;
  for (TG_Object* item : *this) {
    if (TG_Varnik* child = ChildVarnik(item)) {
      // The loop goes on after a hit, so the last child branch with a match wins. With children X
      // (matching) and Y (not matching, but holding a matching Z), the result is Z.
      if (TG_Varnik* found = child->FindClass(cls)) result = found;
    }
  }
  return result;
}

TG_Varnik* TG_Varnik::FindClass(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls ? FindClass(*cls) : nullptr;
}

// Unlike FindClass, this looks at direct children only, leaves out the object itself and returns
// the first match in item order.
TG_Varnik* TG_Varnik::FindChildClass(const TVarnikClass& cls) const {
  for (TG_Object* item : *this) {
    TG_Varnik* child = ChildVarnik(item);
    if (child && child->InheritsFrom(cls)) return child;
  }
  return nullptr;
}

TG_Varnik* TG_Varnik::FindChildClass(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls ? FindChildClass(*cls) : nullptr;
}

TG_Varnik* TG_Varnik::FindChildClassByStringMatch(const TVarnikClass& cls, std::string_view match,
                                                  TMatchTrigger matchTrigger,
                                                  bool recurse) const {
  TG_Varnik* result = nullptr;
  for (TG_Object* item : *this) {
    TG_Varnik* child = ChildVarnik(item);
    if (child == nullptr) continue;
    const std::string text =
        matchTrigger == match_byName ? child->GetUserClassName() : child->GetGUID();
    // A direct match ends the search at once, while a deeper one is only remembered. With children
    // P (holding a matching Q) and R (matching), Q is stored first, yet R is returned. Among
    // deeper matches alone, the one from the last branch wins.
    if (child->InheritsFrom(cls) && SameTextAscii(text, match)) return child;
    if (recurse) {
      if (TG_Varnik* found = child->FindChildClassByStringMatch(cls, match, matchTrigger, true))
        result = found;
    }
  }
  return result;
}

TG_Varnik* TG_Varnik::FindChildClassByUserClassName(const TVarnikClass& cls,
                                                    std::string_view name, bool recurse) const {
  return FindChildClassByStringMatch(cls, name, match_byName, recurse);
}

TG_Varnik* TG_Varnik::FindChildClassByGUIDProperty(const TVarnikClass& cls, std::string_view guid,
                                                   bool recurse) const {
  return FindChildClassByStringMatch(cls, guid, match_byGUID, recurse);
}

// The walk starts above the object, so it never returns the object itself, and the nearest
// matching ancestor wins. GetParentClassSelf is the variant that tests the object first.
TG_Varnik* TG_Varnik::GetParentClass(const TVarnikClass& cls) const {
  for (TG_Varnik* p = ParentVarnik; p != nullptr; p = p->ParentVarnik) {
    if (p->InheritsFrom(cls)) return p;
  }
  return nullptr;
}

TG_Varnik* TG_Varnik::GetParentClass(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls ? GetParentClass(*cls) : nullptr;
}

// parentClass is overwritten even on failure, when it becomes null.
bool TG_Varnik::GetParentClass(std::uint16_t varnikClassGUID, TG_Varnik*& parentClass) const {
  parentClass = GetParentClass(varnikClassGUID);
  return parentClass != nullptr;
}

TG_Varnik* TG_Varnik::GetParentClassSelf(const TVarnikClass& cls) {
  return InheritsFrom(cls) ? this : GetParentClass(cls);
}

bool TG_Varnik::HasAsParent(std::uint16_t varnikClassGUID) const {
  return GetParentClass(varnikClassGUID) != nullptr;
}

bool TG_Varnik::HasAsDirectParent(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls && ParentVarnik && ParentVarnik->InheritsFrom(*cls);
}

// Compares identity, not class. An object is not its own parent here, and a null argument gives
// false because the loop ends before p is null.
bool TG_Varnik::HasClassAsParent(const TG_Varnik* parent) const {
  for (TG_Varnik* p = ParentVarnik; p != nullptr; p = p->ParentVarnik) {
    if (p == parent) return true;
  }
  return false;
}

// The search widens step by step: first the object's own subtree, then that of each ancestor,
// including the ancestor itself. A match near the object therefore beats one further up. Each step
// searches the previous subtree again, so a miss costs most in deep trees.
TG_Varnik* TG_Varnik::FindParentClassChild(const TVarnikClass& cls) const {
  for (const TG_Varnik* p = this; p != nullptr; p = p->ParentVarnik) {
    if (TG_Varnik* found = p->FindClass(cls)) return found;
  }
  return nullptr;
}

TG_Varnik* TG_Varnik::FindParentClassChild(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls ? FindParentClassChild(*cls) : nullptr;
}

bool TG_Varnik::IsClassType(std::uint16_t varnikClassGUID) const {
  const TVarnikClass* cls = RegisteredClass(varnikClassGUID);
  return cls && InheritsFrom(*cls);
}

TG_Varnik* TG_Varnik::GetParentGraphicElementar() const {
  // An enclosing element at any height takes precedence; the scene's handler is asked for only
  // when there is none.
  if (TG_Varnik* element = GetParentClass(kGraphicElementarClassID)) return element;
  if (TG_Varnik* scene = GetParentClass(kSectionSceneClassID)) return scene->GetFrameInfoHandler();
  return nullptr;
}

void TG_Varnik::MoveStructureTo(TG_Varnik* destination) {
  if (destination == nullptr || destination == this) return;
  for (auto& item : DeleteAll()) {
    TG_Object* moved = destination->Insert(std::move(item));
    // Upward searches such as GetParentClass follow ParentVarnik, so it has to name the new owner.
    // The pointer returned by Insert is used because item has been moved from.
    if (TG_Varnik* child = ChildVarnik(moved)) child->ParentVarnik = destination;
  }
}

void SetTranslationLanguageLookup(TTranslationLanguageLookup lookup) { TranslationLanguageLookupSlot().Replace(lookup); }

std::uint8_t TG_Varnik::ResourceLanguage() const {
  // Without a registered lookup the answer is 1.
  return TranslationLanguageLookupSlot().Get() != nullptr ? TranslationLanguageLookupSlot().Get()(GetLanguageID()) : 1;
}

bool TG_Varnik::CheckClassValid(TTG_ValidInfo& validInfo, bool recursive) {
  validInfo.Clear();
  // Recursion without clearing again: the info of the failing object must survive.
  struct TWalk {
    static bool Check(TG_Varnik& object, TTG_ValidInfo& info, bool recursive) {
      // Set before each check, so that on failure it names the object that failed. It is not reset
      // on success, so only the return value tells whether the tree is valid. Parents are checked
      // before their children, and the first failure stops the walk.
      info.InvalidClass = &object;
      if (!object.ClassIsValid(&object, info)) return false;
      if (!recursive) return true;
      for (TG_Object* item : object) {
        TG_Varnik* child = ChildVarnik(item);
        if (child && !Check(*child, info, true)) return false;
      }
      return true;
    }
  };
  return TWalk::Check(*this, validInfo, recursive);
}

const TVarnikClass* TG_Varnik::GetRegisteredClassInfo(std::uint16_t classID, std::string& name,
                                                      std::int32_t& imageIndex) {
  const TVarnikClass* cls = RegisteredClass(classID);
  // An abstract class cannot be instantiated to ask for its name, so it gets the same answer as an
  // unregistered ID: the "unknown" text, image index -1 and null.
  if (cls == nullptr || cls->IsAbstract()) {
    name = GetResourceText(kMsgUnknown);
    imageIndex = -1;
    return nullptr;
  }
  // Name and image index come from virtual-style queries on an instance, so a temporary object is
  // created and destroyed again on return. The class pointer returned does not depend on it.
  std::unique_ptr<TG_Varnik> object = cls->CreateRoot();
  name = object->GetUserClassName();
  imageIndex = object->GetImageIndex();
  return cls;
}

void TG_Varnik::AddImageIndexCaption(TStringList& list, std::int32_t imageIndex,
                                     std::string_view caption) {
  // The index is written as an unsigned 16-bit number before the tab: 12 gives "12", while the -1
  // of GetRegisteredClassInfo gives "65535".
  list.Add(std::to_string(static_cast<std::uint16_t>(imageIndex)) + "\t" + std::string(caption));
}

std::string TG_Varnik::NameOrResourceText(std::string_view text, std::uint16_t messageID) {
  return text.empty() ? GetResourceText(messageID) : std::string(text);
}

// The base answer is an empty set of languages, whatever value the caller passed in.
void TG_Varnik::GetEditResourceLanguages(const TG_Varnik* /*frameClass*/,
                                         std::uint16_t& editLanguages) const {
  editLanguages = 0;
}

}  // namespace varnik
