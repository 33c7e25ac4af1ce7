// The message table classes, the language table, the global table and its loading from the
// message table resources and from message data files.
#include "core/app/StringResources.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>
#include <utility>

#include "core/model/ClassIds.h"
#include "core/model/VarnikLoaded.h"
#include "core/util/Messages.h"
#include "core/app/SolutionDesign.h"
#include "core/app/UserLocale.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

namespace {

// One row per language, read through FindLanguage or scanned by GetVarnikResourceLanguage. A
// language can be known here without having message texts: the Dutch, Polish and Swedish rows
// carry a name, an image and a Windows ID, but EntryIdent 0.
struct LanguageInfo {
  TResourceLanguage Language;
  std::int32_t WinLanguageID;  // Windows primary language ID; 0 for none
  std::int32_t NameResourceID;
  std::int32_t ImageIndex;
  std::int32_t EntryIdent;  // item of TGClass_StringResourceEntry; 0 without message texts
};

constexpr LanguageInfo kLanguages[] = {
    {gstr_automatic, 0, 1038, 369, 0}, {gstr_german, 7, 4315, 370, 2},
    {gstr_english, 9, 4316, 371, 3},   {gstr_dutch, 19, 1702, 473, 0},
    {gstr_france, 12, 4317, 372, 5},   {gstr_russian, 25, 4318, 373, 6},
    {gstr_italian, 16, 4575, 383, 7},  {gstr_portugese, 22, 1703, 475, 10},
    {gstr_turkish, 31, 5589, 465, 8},  {gstr_spanish, 10, 5590, 466, 9},
    {gstr_polish, 21, 1738, 474, 0},   {gstr_swedish, 29, 2497, 501, 0},
};

// Null for a value outside the table. That case is real, because languages are also cast from
// numbers read from settings and data files, so each caller has its own answer for null.
const LanguageInfo* FindLanguage(TResourceLanguage language) {
  for (const LanguageInfo& info : kLanguages)
    if (info.Language == language) return &info;
  return nullptr;
}

// The ID comes before the texts, and DeclaredPosition, kTextIdents and InitProperties have to
// agree on that order.
constexpr std::int32_t kResourceIDIdent = 1;
// The text items in declaration order; ident 4 is not used.
constexpr std::int32_t kTextIdents[] = {2, 3, 5, 6, 7, 8, 9, 10};

// Where InitProperties puts an item: ident 1 first, then the texts without the gap at 4.
constexpr std::int32_t DeclaredPosition(std::int32_t ident) {
  // Idents 1 to 3 sit at positions 0 to 2. Beyond the gap one more is subtracted, so ident 5 is at
  // position 3 and ident 10 at position 8.
  return ident <= 3 ? ident - 1 : ident - 2;
}

// The settings key of the user's languages: the product root + "System\".
constexpr std::string_view kLanguageSettingsSection = "System\\";
// The highest language number SetUserLanguageFromRegistry accepts for the data input language.
constexpr std::int32_t kLastResourceLanguage = gstr_swedish;

// What the lookups read: the current solution design's own table first, then the global one.
class TCurrentMessageTable final : public IVarnikMessageTable {
 public:
  // CurrentUILanguage is read on each call, so a change of language takes effect with the next
  // lookup.
  std::string GetResource(std::uint32_t ID) const override { return GetResourceWithFallback(ID, CurrentUILanguage); }
  // The design's entry runs through its whole language fallback before the global table is asked.
  // If the design holds only a German text for an ID and French is wanted, the German text is
  // returned even when the global table has a French one.
  std::string GetResourceWithFallback(std::uint32_t ID, TResourceLanguage Language) const override {
    if (CurrentSolutionDesign != nullptr) {
      if (const TGClass_StringResources* design = CurrentSolutionDesign->StringResources()) {
        std::string text = design->GetResourceWithFallback(ID, Language);
        // An empty text means the design has no entry, or none with a usable text, and the global
        // table decides.
        if (!text.empty()) return text;
      }
    }
    return VarnikStringResources().GetResourceWithFallback(ID, Language);
  }
  std::string GetResourceInLanguage(std::uint32_t ID, TResourceLanguage Language) const override {
    return VarnikStringResources().GetResourceInLanguage(ID, Language);
  }
};

// Installed with the classes rather than at start-up: every program that links the message
// tables, also a test that never loads them, has its lookups read them.
const TCurrentMessageTable CurrentMessageTable;
// The comma expression exists for its side effect: initialising this constant installs the table.
// It has to stay below CurrentMessageTable, since objects in one source file are initialised in
// the order of their definition.
[[maybe_unused]] const bool kMessageTableInstalled = (InstallMessageTable(&CurrentMessageTable), true);

// The table is created on first use, so a lookup made during static initialisation already finds
// an empty one. The pointer itself is returned by reference so that loading and freeing can
// replace the table; it must never be left null, because VarnikStringResources dereferences it
// unchecked.
std::unique_ptr<TGClass_StringResources>& GlobalTable() {
  static std::unique_ptr<TGClass_StringResources> table =
      TG_Varnik::CreateRoot<TGClass_StringResources>();
  return table;
}

// Null when the item at that position is not a message entry, which callers use to pass over
// foreign items. The index must be a valid position.
TGClass_StringResourceEntry* EntryAt(const TG_Varnik& table, std::int32_t index) {
  TG_Varnik* member = table.At(index)->AsVarnik();
  return member != nullptr && member->InheritsFrom(TGClass_StringResourceEntry::StaticVarnikClass())
             ? static_cast<TGClass_StringResourceEntry*>(member)
             : nullptr;
}

}  // namespace

// ---- TGClass_StringResourceEntry ----

VARNIK_CLASS_DEFINE(TGClass_StringResourceEntry, TG_Varnik, "TGClass_StringResourceEntry")

void TGClass_StringResourceEntry::InitProperties() {
  // This order is what ItemOfIdent counts on. An item added in between would shift the later ones
  // and send their lookups to the slower FindProperty.
  InitProperty<TG_PropertyWord32>(kResourceIDIdent);
  for (const std::int32_t ident : kTextIdents) InitProperty<TG_PropertyString>(ident);
}

// The sort order and the binary search in FindResourceEntry must use the same key, here the
// unsigned ID.
TVarValue TGClass_StringResourceEntry::GetSortValue() const { return TVarValue(ResourceID()); }

// Tries the computed position first and accepts the item only if its ident matches, so a wrong
// guess costs time but never yields another language's text. Callers must sort out ident 0
// beforehand, as it would compute position -1.
TG_Property* TGClass_StringResourceEntry::ItemOfIdent(std::int32_t ident) const {
  const std::int32_t position = DeclaredPosition(ident);
  if (position < Count()) {
    TG_Property* item = At(position)->AsProperty();
    if (item != nullptr && item->Ident() == ident) return item;
  }
  // An entry changed after its declaration may hold the item elsewhere.
  return FindProperty(ident);
}

// Reads the value directly from the typed item. The general GetPVWord32 is used only when the item
// is missing or of another kind.
std::uint32_t TGClass_StringResourceEntry::ResourceID() const {
  const TG_Property* item = ItemOfIdent(kResourceIDIdent);
  if (item != nullptr && item->Kind() == TPropertyKind::Word32)
    return static_cast<const TG_PropertyWord32*>(item)->Value;
  return GetPVWord32(kResourceIDIdent);
}

// Does nothing when the entry has no ID item. The table holding the entry is not told of the new
// ID, so it needs SortResources afterwards.
void TGClass_StringResourceEntry::SetResourceID(std::uint32_t value) {
  if (TG_Property* item = ItemOfIdent(kResourceIDIdent)) item->SetVariantValue(TVarValue(value));
}

// Returns a reference to spare the lookup a copy, which is why the empty result is a static string
// and not a temporary. The reference lasts only as long as the item and its value stay unchanged.
const std::string& TGClass_StringResourceEntry::TextOfIdent(std::int32_t ident) const {
  static const std::string empty;
  const TG_Property* item = ItemOfIdent(ident);
  if (item == nullptr || item->Kind() != TPropertyKind::String) return empty;
  return static_cast<const TG_PropertyString*>(item)->Value;
}

// Zero covers two cases: a language listed without texts, such as gstr_dutch, and a value not in
// the language table.
std::int32_t TGClass_StringResourceEntry::ResourceStringIdent(TResourceLanguage Language) {
  const LanguageInfo* info = FindLanguage(Language);
  return info != nullptr ? info->EntryIdent : 0;
}

std::string TGClass_StringResourceEntry::GetResourceString(TResourceLanguage Language) const {
  const std::int32_t ident = ResourceStringIdent(Language);
  return ident != 0 ? TextOfIdent(ident) : std::string();
}

std::string TGClass_StringResourceEntry::GetResourceString() const {
  return GetResourceStringWithFallback(CurrentUILanguage);
}

// An empty text counts as missing. For gstr_dutch the first round is skipped because its ident is
// 0, then English and German are tried. If Language is English, its text is merely looked at
// twice.
std::string TGClass_StringResourceEntry::GetResourceStringWithFallback(TResourceLanguage Language) const {
  for (const TResourceLanguage language : {Language, gstr_english, gstr_german}) {
    const std::int32_t ident = ResourceStringIdent(language);
    if (ident == 0) continue;
    const std::string& text = TextOfIdent(ident);
    if (!text.empty()) return text;
  }
  return {};
}

// An empty text is stored like any other and clears the old one; the rule that empty texts do not
// overwrite belongs to AddMessages.
void TGClass_StringResourceEntry::SetResourceString(TResourceLanguage Language,
                                                    std::string_view text) {
  const std::int32_t ident = ResourceStringIdent(Language);
  if (ident == 0) return;
  if (TG_Property* item = ItemOfIdent(ident)) item->SetVariantValue(TVarValue(text));
}

// ---- TGClass_StringResources ----

VARNIK_CLASS_DEFINE(TGClass_StringResources, TG_Varnik, "TGClass_StringResources")

void TGClass_StringResources::InitProperties() {
  // The members are recognised by their stored class ID rather than through the registry: the
  // tables are read by hosts that register no classes (the table compiler, tests).
  TG_VarnikLoaded* loaded = LoadedVarnik();
  // Without a loaded node there are no stored members to take over, and the table starts empty.
  if (loaded == nullptr) return;
  const TVarnikClass& entryClass = TGClass_StringResourceEntry::StaticVarnikClass();
  std::int32_t taken = 0;
  for (TG_Object* item : *loaded) {
    TG_Varnik* child = item->AsVarnik();
    TG_VarnikLoaded* node = child != nullptr ? child->AsLoadedNode() : nullptr;
    // Stored members of any other class ID are left out of the table without an error.
    if (node == nullptr || node->LoadedVarnikClassID != kStringResourceEntryClassID) continue;
    TG_Varnik* member = InsertItem(entryClass.CreateLoaded(*node, this));
    // Ident 0 is the number under which RegisterMessageTableAttributes names the members of this
    // collection.
    member->SetIdent(0);
    // Counts only the entries taken, so the SortIDs run 1, 2, 3 without gaps even where a stored
    // member was passed over.
    member->SortID = ++taken;
  }
}

void TGClass_StringResources::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_StringResourceEntry::StaticVarnikClass();
}

// The members were taken in stored order. Sorting them here also builds the index, so a loaded
// table is ready for lookups.
void TGClass_StringResources::AfterInitProperties() { SortResources(); }

// The order of the two calls matters: the index copies the IDs in item order, and its binary
// search is valid only if they ascend.
void TGClass_StringResources::SortResources() {
  SortUp(false);
  RebuildIndex();
}

// Fills two parallel lists, where slot n of one belongs to slot n of the other. Items that are not
// entries get no slot, so slots and item positions can differ: with a foreign item at position 1,
// the positions read 0, 2, 3.
void TGClass_StringResources::RebuildIndex() {
  FIndexIDs.clear();
  FIndexPositions.clear();
  FIndexIDs.reserve(static_cast<std::size_t>(Count()));
  FIndexPositions.reserve(static_cast<std::size_t>(Count()));
  // The items have just been sorted, so the index comes out ascending.
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_StringResourceEntry* entry = EntryAt(*this, i)) {
      FIndexIDs.push_back(entry->ResourceID());
      FIndexPositions.push_back(i);
    }
  }
  // The count of all items, not of index slots, because FindResourceEntry compares it with
  // Count().
  FIndexedCount = Count();
}

// The new entry raises Count() above the indexed count, so lookups leave the index aside until
// SortResources runs. Code that adds many entries should sort once at the end, as the loaders do.
TGClass_StringResourceEntry* TGClass_StringResources::AddResourceEntry(std::uint32_t ResourceID) {
  TG_Varnik* member = AddClassToCollection(TGClass_StringResourceEntry::StaticVarnikClass());
  auto* entry = static_cast<TGClass_StringResourceEntry*>(member);
  entry->SetResourceID(ResourceID);
  return entry;
}

TGClass_StringResourceEntry* TGClass_StringResources::FindResourceEntry(
    std::uint32_t ResourceID) const {
  // The indexed count starts at -1, which no item count equals, so a table that was never sorted
  // goes straight to the search over the items.
  if (FIndexedCount == Count()) {
    // lower_bound stops at the first ID not below the wanted one. With the IDs 10, 20, 20, 30, a
    // lookup of 20 gives slot 1, the first duplicate; 25 gives slot 3, which holds 30, and so
    // counts as not found.
    const auto found = std::lower_bound(FIndexIDs.begin(), FIndexIDs.end(), ResourceID);
    if (found == FIndexIDs.end() || *found != ResourceID) return nullptr;
    // The index holds positions, not objects, and each hit is checked: an entry freed since
    // the sort is never reached through it.
    const auto slot = static_cast<std::size_t>(found - FIndexIDs.begin());
    TGClass_StringResourceEntry* entry = EntryAt(*this, FIndexPositions[slot]);
    // If the item no longer carries the indexed ID, control falls through to the search instead of
    // reporting the message as missing.
    if (entry != nullptr && entry->ResourceID() == ResourceID) return entry;
  }
  // Entries changed since the sort: the search over the items themselves.
  std::int32_t index = 0;
  if (!Search(TVarValue(ResourceID), index, false)) return nullptr;
  return EntryAt(*this, index);
}

std::string TGClass_StringResources::GetResource(std::uint32_t ResourceID) const {
  return GetResourceWithFallback(ResourceID, CurrentUILanguage);
}

// The fallback goes over the languages of the one entry found. A second entry with the same ID is
// not consulted, even if the first has no text at all.
std::string TGClass_StringResources::GetResourceWithFallback(std::uint32_t ResourceID,
                                                             TResourceLanguage Language) const {
  const TGClass_StringResourceEntry* entry = FindResourceEntry(ResourceID);
  return entry != nullptr ? entry->GetResourceStringWithFallback(Language) : std::string();
}

std::string TGClass_StringResources::GetResourceInLanguage(std::uint32_t ResourceID,
                                                           TResourceLanguage Language) const {
  const TGClass_StringResourceEntry* entry = FindResourceEntry(ResourceID);
  return entry != nullptr ? entry->GetResourceString(Language) : std::string();
}

std::int32_t TGClass_StringResources::GetLanguageNameResourceID(TResourceLanguage UILanguage) {
  const LanguageInfo* info = FindLanguage(UILanguage);
  return info != nullptr ? info->NameResourceID : 0;
}

// 369 is also the image of the gstr_automatic row, so an unknown language is shown like the
// automatic one.
std::int32_t TGClass_StringResources::GetLanguageImageIndex(TResourceLanguage UILanguage) {
  const LanguageInfo* info = FindLanguage(UILanguage);
  return info != nullptr ? info->ImageIndex : 369;
}

// Expects the primary language ID alone: 7 gives gstr_german, while the full Windows ID for German
// (Germany), 1031 or 0x0407, matches no row and gives gstr_automatic.
TResourceLanguage TGClass_StringResources::GetVarnikResourceLanguage(std::int32_t AWinLanguageID) {
  for (const LanguageInfo& info : kLanguages)
    if (info.WinLanguageID != 0 && info.WinLanguageID == AWinLanguageID) return info.Language;
  return gstr_automatic;
}

void TGClass_StringResources::SetWindowsLanguage(std::int32_t AWinLanguageID) {
  CurrentUILanguage = GetVarnikResourceLanguage(AWinLanguageID);
  // A language known by its Windows ID may still be absent from the available ones. The check
  // comes before the date names are loaded, so that CurrentUILanguage is final by then.
  if (!AvailableResourceLanguages.Contains(CurrentUILanguage)) CurrentUILanguage = gstr_english;
  LoadLocalizedDateNames();
}

// The three settings use two numberings: "UserLId" holds a Windows primary language ID, the other
// two hold TResourceLanguage values. The preview value is only cut to its low byte, so 300 becomes
// 44, a language FindLanguage does not know.
void TGClass_StringResources::SetUserLanguageFromRegistry() {
  SetWindowsLanguage(
      RegReadInteger("", kLanguageSettingsSection, "UserLId", UserPrimaryLanguageID()));
  std::int32_t input = RegReadInteger("", kLanguageSettingsSection, "UserDataInputLId", 0);
  // Tested before the cast, so -1 and 12 both become 0 and no value outside the enumeration's
  // range is stored.
  if (input < 0 || input > kLastResourceLanguage) input = 0;
  UserDataInputLanguage = static_cast<TResourceLanguage>(input);
  // Not checked, as stored: the language keeps the value's low byte.
  UserDataPreviewLanguage = static_cast<TResourceLanguage>(
      RegReadInteger("", kLanguageSettingsSection, "UserDataPreviewLId", 0) & 0xFF);
}

// ---- Message data files ----

namespace {

// One line of a message data file: a message's text in one language.
struct TMessageLine {
  std::uint32_t ID = 0;
  TResourceLanguage Language = gstr_automatic;
  std::string Text;
};

// Resolves \t \n \r \\ in the text column; false on any other escape or a trailing "\".
bool Unescape(std::string_view text, std::string& result) {
  result.clear();
  // The result never outgrows the input, since each escape turns two characters into one.
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result.push_back(text[i]);
      continue;
    }
    // Steps from the backslash to the character it escapes; reaching the end here means that the
    // backslash was the last character.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 't': result.push_back('\t'); break;
      case 'n': result.push_back('\n'); break;
      case 'r': result.push_back('\r'); break;
      case '\\': result.push_back('\\'); break;
      default: return false;
    }
  }
  return true;
}

// One data line; false when the line is malformed.
bool ParseMessageLine(std::string_view line, TMessageLine& message) {
  const size_t firstTab = line.find('\t');
  if (firstTab == std::string_view::npos) return false;
  const size_t secondTab = line.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) return false;
  std::uint32_t id = 0;
  std::uint32_t language = 0;
  if (!TryParseUInt32(line.substr(0, firstTab), id) || id == 0) return false;
  // The limit is checked ahead of the cast, so a large number cannot lose its high bits and pass
  // as some other language.
  if (!TryParseUInt32(line.substr(firstTab + 1, secondTab - firstTab - 1), language) || language > 255)
    return false;
  const auto resourceLanguage = static_cast<TResourceLanguage>(language);
  if (TGClass_StringResourceEntry::ResourceStringIdent(resourceLanguage) == 0) return false;
  // The text is checked after the escapes are resolved, in the form in which it will be stored.
  if (!Unescape(line.substr(secondTab + 1), message.Text) || !IsValidUtf8(message.Text)) return false;
  message.ID = id;
  message.Language = resourceLanguage;
  return true;
}

// Needs pos to lie within the text and moves it past the line break. For "a\r\nb" the first call
// returns "a" and sets pos to 3; the second returns "b" and sets pos to 5, one past the size of 4,
// which ends the caller's loop.
std::string_view NextLine(std::string_view text, size_t& pos) {
  // Without a further line break find returns npos, and the minimum turns that into the end of the
  // text.
  const size_t end = std::min(text.find('\n', pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Adds the messages as entries: by ID, for each language the later non-empty text wins.
void AddMessages(std::vector<TMessageLine> messages, TGClass_StringResources& table) {
  // The sort must be stable: lines with equal IDs keep their file order, and the rule that the
  // later text wins rests on that.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const TMessageLine& a, const TMessageLine& b) { return a.ID < b.ID; });
  TGClass_StringResourceEntry* entry = nullptr;
  for (TMessageLine& message : messages) {
    // After the sort all lines of one ID are neighbours, so comparing with the last entry is
    // enough to get a single entry per ID.
    if (entry == nullptr || entry->ResourceID() != message.ID)
      entry = table.AddResourceEntry(message.ID);
    // German lines "Ja" and then an empty one leave "Ja"; a third line "Jawohl" would replace it.
    // An ID with nothing but empty texts still gets its entry.
    if (!message.Text.empty()) entry->SetResourceString(message.Language, message.Text);
  }
}

}  // namespace

// ---- The global table ----

TGClass_StringResources& VarnikStringResources() { return *GlobalTable(); }

// Puts an empty table in place of the old one, so lookups go on working. References and entry
// pointers taken from the old table are invalid from here on.
void FreeMessageTables() { GlobalTable() = TG_Varnik::CreateRoot<TGClass_StringResources>(); }

EResNotFound::EResNotFound(std::string_view name)
    : std::runtime_error("Resource " + std::string(name) + " not found") {}

// Everything is gathered in a local table and handed over in the last step, so an exception on the
// way leaves the global table as it was.
void LoadMessageTablesFromResources(const TMessageTableResourceFinder& findResource) {
  auto table = TG_Varnik::CreateRoot<TGClass_StringResources>();
  for (const std::string_view name : kMessageTableResourceNames) {
    const std::optional<std::span<const std::uint8_t>> bytes = findResource(name);
    if (!bytes) throw EResNotFound(name);
    TVarnikStream stream(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    // Each resource is read into a table of its own that lives for one round of the loop, which is
    // why its entries are copied and not merely referenced. Equal IDs from different resources are
    // not merged; each copy stays an entry.
    auto resourceTable = TG_Varnik::CreateRoot<TGClass_StringResources>();
    resourceTable->LoadVarnikClassFromStream(stream);
    for (std::int32_t i = 0; i < resourceTable->Count(); ++i) {
      if (const TGClass_StringResourceEntry* entry = EntryAt(*resourceTable, i))
        table->AddClassCopyToCollection(entry);
    }
  }
  // Sorted before the handover, so the global table is never visible without its index.
  table->SortResources();
  GlobalTable() = std::move(table);
}

TMessageTableLoadResult ReadMessageTableText(std::string_view tsvText, TGClass_StringResources& table) {
  TMessageTableLoadResult result;
  std::vector<TMessageLine> messages;
  std::set<std::pair<std::uint32_t, TResourceLanguage>> ownKeys;
  size_t pos = tsvText.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // an editor's byte-order mark
  int lineNumber = 0;
  while (pos < tsvText.size()) {
    const std::string_view line = NextLine(tsvText, pos);
    // Comment lines and empty lines count too, so the reported numbers match those an editor
    // shows.
    ++lineNumber;
    // Only a "#" in the first column makes a comment; anywhere else it is part of the data.
    if (line.empty() || line.front() == '#') continue;
    TMessageLine message;
    if (ParseMessageLine(line, message)) {
      const bool own = message.ID >= kFirstOwnMessageID && message.ID <= kLastOwnMessageID;
      // emplace reports false if the pair of ID and language was seen before. The line is still
      // taken below, so the count is a warning and does not change which text wins.
      if (own && !ownKeys.emplace(message.ID, message.Language).second) {
        // The counter is compared before it is raised, so only the first repeated line records its
        // number.
        if (result.RepeatedOwnLines++ == 0) result.FirstRepeatedOwnLine = lineNumber;
      }
      messages.push_back(std::move(message));
      ++result.TextLines;
    } else {
      if (result.SkippedLines++ == 0) result.FirstSkippedLine = lineNumber;
    }
  }
  // The old entries go only after the whole text has been parsed, but they go even if no line was
  // usable.
  table.FreeAll();
  AddMessages(std::move(messages), table);
  // The entries were added in ascending order already, but the index still describes the old ones.
  // If three entries were replaced by three others, the count alone would not reveal that.
  table.SortResources();
  return result;
}

// The global table has to be fetched after the call that frees the old one, as that call puts a
// new object in its place.
TMessageTableLoadResult LoadMessageTable(std::string_view tsvText) {
  FreeMessageTables();
  return ReadMessageTableText(tsvText, VarnikStringResources());
}

// ---- Registration ----

namespace {

// Ties JSON names to item idents. The idents must be those the classes use for their items; a
// shifted number would put one language's text under another's name.
void RegisterMessageTableAttributes() {
  RegisterVarnikAttributes(TGClass_StringResourceEntry::StaticVarnikClass(),
                           {{1, "ResourceID", "TG_PropertyWord32"},
                            {2, "ResourceStringDEU", "TG_PropertyString"},
                            {3, "ResourceStringENG", "TG_PropertyString"},
                            {5, "ResourceStringFRA", "TG_PropertyString"},
                            {6, "ResourceStringRUS", "TG_PropertyString"},
                            {7, "ResourceStringITA", "TG_PropertyString"},
                            {8, "ResourceStringTUR", "TG_PropertyString"},
                            {9, "ResourceStringSPA", "TG_PropertyString"},
                            {10, "ResourceStringPRT", "TG_PropertyString"}});
  // Ident 0 stands for the members of the collection, matching the ident InitProperties gives each
  // entry.
  RegisterVarnikAttributes(TGClass_StringResources::StaticVarnikClass(),
                           {{0, "StringResourceEntry", "TGClass_StringResourceEntry"}});
  RegisterVarnikAttributes(TGClass_SolutionDesign::StaticVarnikClass(),
                           {{1, "InfoImage", "TGClass_SolutionData"},
                            {2, "Icon", "TGClass_SolutionData"},
                            {3, "Resources", "TGClass_SolutionResources"},
                            {4, "StringResources", "TGClass_StringResources"},
                            {5, "SolutionMethods", "TGClass_SolutionMethods"}});
  RegisterVarnikAttributes(TGClass_SolutionData::StaticVarnikClass(),
                           {{1, "Data", "TG_PropertyStream"}});
  using R = TGClass_SolutionResources;
  RegisterVarnikAttributes(R::StaticVarnikClass(),
                           {{R::VarnikCaptionIdent, "VarnikCaption", "TG_PropertyString"},
                            {R::ShuttleCaptionIdent, "ShuttleCaption", "TG_PropertyString"},
                            {R::CopyRightIdent, "CopyRight", "TG_PropertyString"},
                            {R::EditionIdent, "Edition", "TG_PropertyString"},
                            {R::AuthorsIdent, "Authors", "TG_PropertyString"},
                            {R::WebSiteIdent, "WebSite", "TG_PropertyString"},
                            {R::HelpFileIdent, "HelpFile", "TG_PropertyString"},
                            {R::SolutionNameIdent, "SolutionName", "TG_PropertyString"},
                            {R::SolutionVersionIdent, "SolutionVersion", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_SolutionMethods::StaticVarnikClass(),
                           {{1, "HiddenMethods", "TGClass_IDList"}});
}

}  // namespace

// The entry class is offered under the same kStringResourceEntryClassID that
// TGClass_StringResources::InitProperties compares stored members with, so both places must keep
// using one constant.
void ProvideMessageTableClasses() {
  ProvideVarnikClass(kStringResourceEntryClassID, TGClass_StringResourceEntry::StaticVarnikClass());
  ProvideVarnikClass(kStringResourcesClassID, TGClass_StringResources::StaticVarnikClass());
  ProvideVarnikClass(kSolutionDataClassID, TGClass_SolutionData::StaticVarnikClass());
  ProvideVarnikClass(kSolutionDesignClassID, TGClass_SolutionDesign::StaticVarnikClass());
  ProvideVarnikClass(kSolutionResourcesClassID, TGClass_SolutionResources::StaticVarnikClass());
  ProvideVarnikClass(kSolutionMethodsClassID, TGClass_SolutionMethods::StaticVarnikClass());
  RegisterMessageTableAttributes();
}

}  // namespace varnik
