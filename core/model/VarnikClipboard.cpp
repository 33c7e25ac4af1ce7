// Clipboard transfer of persistent objects: copy as an object record, the answer before a
// paste, and the paste onto an object or into a collection.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Varnik.h"

namespace varnik {
namespace {

// The child objects; property items of the list are no members.
std::int32_t MemberCount(const TG_Varnik& collection) {
  // Property items do not count towards the item limits: a list with three child objects and two
  // property items gives 3.
  return collection.CountChildClasses(TG_Varnik::StaticVarnikClass());
}

// Members below maxCount, or no limit (0).
bool HasRoomFor(const TG_Varnik& collection, std::uint16_t maxCount) {
  // The test is strict: with maxCount 3 a collection of two members has room, one of three has
  // none.
  return maxCount == 0 || MemberCount(collection) < maxCount;
}

// The parent's collection options when this object is a member shown in a tree view:
// the parent is shown and collects exactly this object's class.
bool ShownParentCollectsMe(const TG_Varnik& object, TCollectionOptions& parentOptions) {
  const TG_Varnik* parent = object.ParentVarnik;
  // On this exit parentOptions has not been filled, so callers read it only after a true result.
  if (parent == nullptr || !parent->ClipboardIsShownInTree()) return false;
  parent->GetCollectionClassInfo(parentOptions);
  // Record addresses are compared, so an object whose class merely derives from the collected
  // class does not qualify.
  return parentOptions.CollectionClass == &object.VarnikClass();
}

}  // namespace

bool TG_Varnik::ClipboardIsShownInTree() const { return TreeViewUI_HasConnection(); }

void TG_Varnik::CopyToClipboard() {
  TVarnikStream stream;
  {
    // The inner block ends the writer's life before the stream is handed over, so whatever its
    // destructor still does to the stream comes before the copy.
    TSWriter writer(stream);
    TGStore(writer);
  }
  CopyToClipboardFormat(stream, VarnikObjectClipboardFormat(), true);
}

// Builds the set of allowed actions from two sides: a collection answers for its own items, any
// other object for itself and, as a member, for its place in the parent's list. The class on the
// clipboard is compared by record address, so a derived class does not count as the same.
void TG_Varnik::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                 TTG_ClipboardInfo& clipboardInfo) const {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  clipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  clipboardInfo.ClassChangeMsg = 0;
  clipboardInfo.ItemsChangeMsg = 0;
  const bool ownClass = &clipboardClass == &VarnikClass();

  if (options.CollectionClass != nullptr) {
    // Taking over a whole list is offered only without an upper limit, since the number of items
    // on the clipboard is not known here. With MaxItemCount 5 even a clipboard object of this very
    // class brings neither option from this line.
    if (options.MaxItemCount == 0 && ownClass)
      clipboardInfo.ClipboardInfo.Include(tclpo_ReplaceItems).Include(tclpo_AddItems);
    if (HasRoomFor(*this, options.MaxItemCount)) {
      if (&clipboardClass == options.CollectionClass)
        clipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
      clipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
      clipboardInfo.ItemsChangeMsg = options.PropsMsg;
      clipboardInfo.ItemClassName = CollectionClassUserClassName();
    }
    // A collection stops here, so its own place as a member of a parent is not considered.
    return;
  }

  if (ownClass) clipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  clipboardInfo.ClassChangeMsg = GetClassChangeMsg();
  TCollectionOptions parentOptions;
  if (ShownParentCollectsMe(*this, parentOptions)) {
    // Adding and inserting here mean a new sibling, so the limit and the count are the parent's,
    // not this object's.
    if (HasRoomFor(*ParentVarnik, parentOptions.MaxItemCount))
      clipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement).Include(tclpo_InsertNewElement);
    // Deleting must not take the parent below its minimum: with MinItemCount 1 it is offered at
    // two members and no longer at one.
    if (MemberCount(*ParentVarnik) > parentOptions.MinItemCount)
      clipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
    clipboardInfo.ItemsChangeMsg = parentOptions.PropsMsg;
  }
  clipboardInfo.ItemClassName = GetUserClassName();
}

// A variant of GetClipboardInfo in which the caller supplies the message for a changed class.
// ItemsChangeMsg stays 0 even for a member of a shown parent.
void TG_Varnik::CheckBasicClipboardInfo(const TVarnikClass& clipboardClass,
                                        std::uint16_t pastePropertiesMsg,
                                        TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  if (&clipboardClass == &VarnikClass()) clipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  clipboardInfo.ClassChangeMsg = pastePropertiesMsg;
  clipboardInfo.ItemsChangeMsg = 0;
  clipboardInfo.ItemClassName = GetUserClassName();

  TCollectionOptions options;
  GetCollectionClassInfo(options);
  TCollectionOptions parentOptions;
  // Only an object that is no collection itself gets the sibling actions; the first test also
  // spares a collection the question to its parent.
  if (options.CollectionClass == nullptr && ShownParentCollectsMe(*this, parentOptions)) {
    clipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement).Include(tclpo_InsertNewElement);
    if (MemberCount(*ParentVarnik) > parentOptions.MinItemCount)
      clipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
  }
}

// Here the caller names the member class, the item name and the message. Only the offer of a new
// element still depends on GetCollectionClassInfo, so the two sources have to agree in a class
// that uses this.
void TG_Varnik::CheckCollectionClipboardInfo(const TVarnikClass& clipboardClass,
                                             const TVarnikClass* collectionClass,
                                             const std::string& itemClassName,
                                             std::uint16_t changeItemsMsg,
                                             TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  if (&clipboardClass == &VarnikClass())
    clipboardInfo.ClipboardInfo.Include(tclpo_ReplaceItems).Include(tclpo_AddItems);
  if (&clipboardClass == collectionClass) clipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  if (options.CollectionClass != nullptr) clipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
  clipboardInfo.ClassChangeMsg = 0;
  clipboardInfo.ItemsChangeMsg = changeItemsMsg;
  clipboardInfo.ItemClassName = itemClassName;
}

namespace {

// A new last member of the member class (ident 0, SortID its position) made a copy of source,
// then the hooks of a member the user added.
void AddPastedMember(TG_Varnik& collection, const TVarnikClass& memberClass,
                     const TG_Varnik& source) {
  // The position is one-based and counts property items too: in a list of three items the new
  // member gets SortID 4 and stands at index 3, where the next line fetches it.
  collection.InitVarnikClass(memberClass, 0, collection.Count() + 1);
  auto* member = static_cast<TG_Varnik*>(collection.At(collection.Count() - 1));
  const std::int32_t sortID = member->SortID;
  member->AssignClass(&source);
  member->SortID = sortID;  // the copy takes its place here, not the source's
  // The hooks run after the copy and the restored SortID, so they see the member with its final
  // values.
  member->AfterAddCollectionItem();
  member->AfterNewUserCollectionItem();
}

}  // namespace

void TG_Varnik::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (clipClass == nullptr) return;
  switch (insertOption) {
    case tclpo_PasteClass:
      // Pasting the class runs the hook for new user items on this object and its children;
      // replacing the items below makes the same assignment without it.
      AssignClass(clipClass);
      AfterNewUserCollectionItem();
      return;
    case tclpo_ReplaceItems:
      AssignClass(clipClass);
      return;
    case tclpo_AddItems:
      break;
    // Options such as tclpo_AddNewElement carry no clipboard content and change nothing here.
    default:
      return;
  }

  // This veto is asked once for the whole paste, not once per copied member.
  if (!BeforeUserAddCollectionItem()) return;
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  // Without a member class there is nothing to add the copies as.
  if (options.CollectionClass == nullptr) return;
  // An object of exactly this class is taken as a collection of the same kind: its members are
  // copied one by one, not the object itself.
  if (clipClass->IsExactly(VarnikClass())) {
    for (std::int32_t i = 0; i < clipClass->Count(); ++i) {
      const TG_Varnik* item = clipClass->At(i)->AsVarnik();  // property items passed over
      if (item != nullptr) AddPastedMember(*this, *options.CollectionClass, *item);
    }
    return;
  }
  // Only a single object pasted as a member passes this second veto; the members of a pasted
  // collection do not.
  if (!BeforeUserDuplicateCollectionItem(clipClass)) return;
  AddPastedMember(*this, *options.CollectionClass, *clipClass);
}

std::unique_ptr<TG_Varnik> ReadVarnikObjectFromClipboard() {
  TVarnikStream stream;
  PasteFromClipboardFormat(stream, VarnikObjectClipboardFormat());
  // Record: type byte, ident byte, then the 16-bit class ID.
  if (stream.Size() < 4) return nullptr;
  // The low byte comes first: the bytes 0x34 0x12 give class ID 0x1234.
  const std::uint16_t classID =
      static_cast<std::uint16_t>(stream.Data()[2] | (stream.Data()[3] << 8));
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  // An ID the registry does not know and a class that cannot be instantiated are both answered
  // with null, like a clipboard without a record.
  if (cls == nullptr || cls->IsAbstract()) return nullptr;
  // A record that breaks off or does not fit its class must not reach the caller as an exception.
  // The half-loaded object is freed by its unique_ptr on the way out.
  try {
    auto object = cls->CreateRoot();
    TSReader reader(stream);
    object->LoadFromReader(reader);
    return object;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace varnik
