// The older document folder structure (TADCDocumentTree, "Varnik-ADCSTRUC"): entries linked by
// their parent IDs, read only; the document structure converts it through ILegacyDocumentTree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "legacy/stream/LegacyCollections.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

inline constexpr const char* kLegacyDocumentTreeIdentifier = "Varnik-ADCSTRUC";

class TADCTreeEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::uint32_t EntryID = 0;
  std::uint32_t ParentID = 0;
  std::uint32_t SortID = 0;
  std::uint8_t EntryType = 0;  // TADC_TreeEntryType, kept as stored
  std::string EntryName;
};

// The tree's entries keyed by EntryID.
class TADCSortedTreeEntries : public TSortedColl {
 public:
  std::int64_t KeyOf(const TSObject& item) const override;
  // 1 when empty, else the last item's EntryID plus 1.
  std::uint32_t GetNextID() const;
};

// A working list of entries keyed by SortID. It never owns what it lists: the entries stay
// with their tree, also the ones refused because their SortID is already listed.
class TADCSortIDTreeEntries {
 public:
  explicit TADCSortIDTreeEntries(bool AllowDups = false) : FDuplicates(AllowDups) {}
  // Before the entries of an equal SortID; refused (false) when it is taken without duplicates.
  bool Insert(const TADCTreeEntry& entry);
  std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
  const TADCTreeEntry& At(std::int32_t index) const { return *FEntries.at(static_cast<std::size_t>(index)); }
  void DeleteAll() { FEntries.clear(); }

 private:
  bool FDuplicates = false;
  std::vector<const TADCTreeEntry*> FEntries;
};

class TADCDocumentTree : public TSObject, public ILegacyDocumentTree {
 public:
  static constexpr std::uint32_t kRootEntryID = 1;

  void Load(TSReader& reader) override;
  // The entry of the root first, then the others in stored order; none without a root.
  std::vector<TLegacyDocumentTreeEntry> LegacyEntries() const override;

  // By binary search over the stored order; null when absent.
  const TADCTreeEntry* GetEntryByID(std::uint32_t AEntryID) const;
  const TADCTreeEntry* GetRootEntry() const { return GetEntryByID(kRootEntryID); }
  // Every entry of that parent, in EntryID order, inserted into Entries by SortID.
  void GetSortedChildEntries(std::uint32_t AParentID, TADCSortIDTreeEntries& Entries) const;
  // The entries; an empty list when the stream held none.
  const TADCSortedTreeEntries& Entries() const;

  std::unique_ptr<TSObject> TreeEntries;  // a TADCSortedTreeEntries
};

}  // namespace varnik
