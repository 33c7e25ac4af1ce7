// Reading the older document folder structure and walking it by parent and sort order.
#include "legacy/objects/LegacyDocumentTree.h"

#include <algorithm>

namespace varnik {

// Reads a flat list of folder entries, linked by ParentID, and answers lookups on it. Lookup by ID
// is a binary search, so the stored list has to be in ascending EntryID order; children are
// gathered by a full scan and ordered by SortID in a separate list. That list holds plain
// pointers, so the tree must outlive it.
void TADCTreeEntry::Load(TSReader& reader) {
  EntryID = reader.ReadWord32();
  ParentID = reader.ReadWord32();
  SortID = reader.ReadWord32();
  EntryType = reader.ReadByte();
  EntryName = reader.ReadString();
}

std::int64_t TADCSortedTreeEntries::KeyOf(const TSObject& item) const {
  // An item of another class gets key 0.
  const auto* entry = dynamic_cast<const TADCTreeEntry*>(&item);
  return entry ? entry->EntryID : 0;
}

std::uint32_t TADCSortedTreeEntries::GetNextID() const {
  if (Count() == 0) return 1;
  const TSObject* last = At(Count() - 1);
  // The last item has the highest ID because the list is sorted: after 41 comes 42.
  return static_cast<std::uint32_t>((last ? KeyOf(*last) : 0) + 1);
}

bool TADCSortIDTreeEntries::Insert(const TADCTreeEntry& entry) {
  // Keys are unique without duplicates, so the first not-less position is the older search's
  // answer in both modes: an equal entry's position or the insertion point before the equals.
  const auto position = std::lower_bound(FEntries.begin(), FEntries.end(), entry.SortID,
                                         [](const TADCTreeEntry* listed, std::uint32_t key) { return listed->SortID < key; });
  if (!FDuplicates && position != FEntries.end() && (*position)->SortID == entry.SortID) return false;
  // Two entries with SortID 5, inserted A then B, end up as B, A when duplicates are allowed.
  FEntries.insert(position, &entry);
  return true;
}

void TADCDocumentTree::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader("Varnik-ADCSTRUC");
  TreeEntries = reader.Get();
}

const TADCSortedTreeEntries& TADCDocumentTree::Entries() const {
  // Static, because a reference to it is returned.
  static const TADCSortedTreeEntries kNoEntries;
  const auto* entries = dynamic_cast<const TADCSortedTreeEntries*>(TreeEntries.get());
  return entries ? *entries : kNoEntries;
}

const TADCTreeEntry* TADCDocumentTree::GetEntryByID(std::uint32_t AEntryID) const {
  const TADCSortedTreeEntries& entries = Entries();
  std::int32_t index = 0;
  if (!entries.Search(AEntryID, index)) return nullptr;
  return dynamic_cast<const TADCTreeEntry*>(entries.At(index));
}

void TADCDocumentTree::GetSortedChildEntries(std::uint32_t AParentID, TADCSortIDTreeEntries& Entries) const {
  // The parameter hides the method of the same name, hence this->. Insert's result is ignored, so
  // a list without duplicates keeps the first sibling of each SortID.
  for (const TADCTreeEntry* entry : this->Entries().ItemsOf<TADCTreeEntry>())
    if (entry->ParentID == AParentID) Entries.Insert(*entry);
}

std::vector<TLegacyDocumentTreeEntry> TADCDocumentTree::LegacyEntries() const {
  const TADCTreeEntry* root = GetRootEntry();
  if (root == nullptr) return {};
  const auto plain = [](const TADCTreeEntry& entry) {
    return TLegacyDocumentTreeEntry{static_cast<std::int32_t>(entry.EntryID), static_cast<std::int32_t>(entry.ParentID),
                                    static_cast<std::int32_t>(entry.SortID), entry.EntryType, entry.EntryName};
  };
  std::vector<TLegacyDocumentTreeEntry> entries{plain(*root)};
  // The root is recognised by address and left out here, as it already stands first.
  for (const TADCTreeEntry* entry : Entries().ItemsOf<TADCTreeEntry>())
    if (entry != root) entries.push_back(plain(*entry));
  return entries;
}

}  // namespace varnik
