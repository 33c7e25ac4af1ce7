// Reading the older dictionary and registration objects, their lookups, and their plain form for
// the dictionary loaders.
#include "legacy/dictionaries/LegacyDictionaries.h"

#include <algorithm>
#include <utility>

#include "core/util/MessageIds.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

namespace {

// The string mode of the texts of a language.
std::uint8_t ModeOfLanguage(std::int32_t language) { return language == kCyrillicLanguage ? 1 : 0; }

// A raw 8-bit display name in the code page of its language.
std::string ConvertByLanguage(TSReader& reader, std::string_view raw, std::int32_t language) {
  // The mode matters for the conversion alone. The raw bytes were read earlier, since in the
  // stream the name comes before the number of its language.
  const TStringModeScope scope(reader, ModeOfLanguage(language));
  return reader.ConvertAnsiString(raw);
}

// Nested objects hold no version of their own; they ask for the minor version that TWBO_DIC::Load
// recorded from the dictionary's header.
std::uint8_t DicStmMinor(const TSReader& reader) { return reader.LoadedMinor(kDicStmIdentifier); }

// The items of a collection by position, a null or foreign item as the empty one: the
// dictionary's tables refer to each other by position.
template <typename TItem, typename TPlain, typename TMake>
std::vector<TPlain> PlainItems(const TColl* collection, TMake make) {
  std::vector<TPlain> plain;
  if (collection == nullptr) return plain;
  plain.reserve(static_cast<std::size_t>(collection->Count()));
  for (std::int32_t i = 0; i < collection->Count(); ++i) {
    const auto* item = dynamic_cast<const TItem*>(collection->At(i));
    // The placeholder keeps later items in place: with a null at position 1, the item at position
    // 2 still lands at 2. Dropping it would break references by position.
    plain.push_back(item != nullptr ? make(*item) : TPlain{});
  }
  return plain;
}

// Keeps an absent table (nullopt) apart from one that is present but has no items (an empty
// vector).
std::optional<std::vector<TLegacyLongItem>> PlainLongTexts(const TColl* table) {
  if (table == nullptr) return std::nullopt;
  return PlainItems<TWBO_LItem, TLegacyLongItem>(table, [](const TWBO_LItem& item) {
    // The signed index is taken over modulo 65536, so a stored -1 arrives as 65535.
    return TLegacyLongItem{item.Code_Txt, static_cast<std::uint16_t>(item.KurzIdx)};
  });
}

// The values are matched to the plain struct by position. Several neighbours share a type, so a
// swapped pair, such as Opt1 and Opt2, would still compile and mix up the data.
TLegacySignDef PlainSignDef(const TWBO_SignDef& source) {
  const TWBO_SignDefR& def = source.TheSignDef;
  return TLegacySignDef{def.TrcDrv,
                        static_cast<std::uint32_t>(def.Opt1),
                        static_cast<std::uint32_t>(def.Opt2),
                        static_cast<std::uint32_t>(def.Opt3),
                        def.DinKurz,
                        def.SignNr1,
                        def.SignNr2,
                        def.SignC,
                        def.BackC,
                        def.LineC,
                        def.RelWide,
                        def.RelFormel,
                        def.Quanti,
                        def.RelStart};
}

TLegacyCodeSigns PlainCodeSigns(const TWBO_CodeDIN& source) {
  TLegacyCodeSigns signs{source.SignCode, {}, source.S3Types.Lines(), source.S3Transitions.Lines(),
                         source.S3Attributes.Lines()};
  // Definitions are found by their TrcDrv and not by position, so foreign items can be dropped
  // here without a placeholder.
  if (source.SignDefs != nullptr)
    for (const TWBO_SignDef* def : source.SignDefs->ItemsOf<TWBO_SignDef>()) signs.SignDefs.push_back(PlainSignDef(*def));
  return signs;
}

std::vector<TLegacyDictionaryParam> PlainParams(const TWBO_DIC& dictionary, const TColl* params) {
  std::vector<TLegacyDictionaryParam> plain;
  if (params == nullptr) return plain;
  for (const TWBO_DicPar* source : params->ItemsOf<TWBO_DicPar>()) {
    TLegacyDictionaryParam param{source->ParamName, source->ParamTrc, source->ParamTxt, std::nullopt, source->IsTYP(),
                                 source->GetTypeNumber(), 0};
    if (source->ParamDIN != nullptr) param.ParamDIN = PlainCodeSigns(*source->ParamDIN);
    // A type parameter's name starts with the four characters $TYP, so substr(4) stays within the
    // text: "$TYP12" gives "12", and a bare "$TYP" gives an empty text and norm type 0. The norm
    // type comes from Din_Params, even while the parameters of Dic_Params are being converted.
    if (param.IsType) param.NormType = dictionary.GetNormTypeOfType(std::string_view(source->ParamName).substr(4));
    plain.push_back(std::move(param));
  }
  return plain;
}

}  // namespace

void TWBO_CItem::Load(TSReader& reader) {
  Code_Inp = reader.ReadString();
  Code_Db = reader.ReadString();
  Code_Opt = reader.ReadInt32();
  LongIdx = reader.ReadInt16();
}

void TWBO_LItem::Load(TSReader& reader) {
  Code_Txt = reader.ReadString();
  KurzIdx = reader.ReadInt16();
}

// The key must agree with the order of the stored items, since lookups search by it. An item of
// another class counts as having an empty key.
std::string TWBO_CodeC::KeyOf(const TSObject& item) const {
  const auto* code = dynamic_cast<const TWBO_CItem*>(&item);
  return code != nullptr ? code->Code_Inp : std::string();
}

std::string TWBO_LongC::KeyOf(const TSObject& item) const {
  const auto* text = dynamic_cast<const TWBO_LItem*>(&item);
  return text != nullptr ? text->Code_Txt : std::string();
}

// Holds the same item class as TWBO_LongC but is keyed by KurzIdx instead of the text, so the same
// entries can stand in a different order.
std::int64_t TWBO_LongIdx::KeyOf(const TSObject& item) const {
  const auto* text = dynamic_cast<const TWBO_LItem*>(&item);
  return text != nullptr ? text->KurzIdx : 0;
}

// TrcDrv is read first because it selects the string mode for DinKurz. The inner block then ends
// that mode, and RelFormel is read in the surrounding one.
void TWBO_SignDef::Load(TSReader& reader) {
  TWBO_SignDefR& def = TheSignDef;
  def.TrcDrv = reader.ReadByte();
  def.Opt1 = reader.ReadInt32();
  def.Opt2 = reader.ReadInt32();
  def.Opt3 = reader.ReadInt32();
  {
    const TStringModeScope scope(reader, ModeOfLanguage(def.TrcDrv));
    def.DinKurz = reader.ReadString();
  }
  def.SignNr1 = reader.ReadInt16();
  def.SignNr2 = reader.ReadInt16();
  def.SignC = reader.ReadWord32();
  def.BackC = reader.ReadWord32();
  // Streams before minor version 2 end the definition at BackC; reading on would consume bytes of
  // the next object. Quanti and RelStart are not read in either case.
  if (DicStmMinor(reader) >= 2) {
    def.LineC = reader.ReadWord32();
    def.RelWide = reader.ReadByte();
    def.RelFormel = reader.ReadString();
  } else {
    // IsEmpty accepts 100 as well as 0, so this default does not make an otherwise blank older
    // definition count as filled.
    def.RelWide = 100;
  }
}

// The blank background is 0xFFFFFF, not 0. TrcDrv, LineC, Quanti and RelStart are not looked at,
// so a definition that differs from a blank one just in its line color still counts as empty.
bool TWBO_SignDef::IsEmpty() const {
  const TWBO_SignDefR& def = TheSignDef;
  return def.DinKurz.empty() && def.SignNr1 == 0 && def.SignNr2 == 0 && def.SignC == 0 && def.BackC == 0xFFFFFF &&
         (def.RelWide == 0 || def.RelWide == 100) && def.RelFormel.empty() && def.Opt1 == 0 && def.Opt2 == 0 &&
         def.Opt3 == 0;
}

void TWBO_CodeDIN::Load(TSReader& reader) {
  SignCode = reader.ReadString();
  SignDefs = GetLegacyObject<TColl>(reader);
  // Streams of minor version 0 hold nothing after the sign definitions, so the three lists stay
  // empty.
  if (DicStmMinor(reader) < 1) return;
  // The type lists sit in a plain collection of string lists (its code 50), or 0 for none.
  const std::uint16_t code = reader.ReadWord16();
  if (code == 0) return;
  // Another code means a layout that cannot be skipped here, so reading stops with an exception
  // and does not go on from a wrong position.
  if (code != 50) throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(code)});
  const std::int32_t count = reader.ReadInt32();
  // Each list reads at least its tag and count, so a damaged count ends at the stream's end.
  for (std::int32_t i = 0; i < count; ++i) {
    // A fourth or later list is read and dropped, because the stream must stand behind the whole
    // collection afterwards. With fewer than three lists, the remaining members stay empty.
    TStringList list = reader.ReadUSStrColl();
    if (i == 0) S3Types = std::move(list);
    if (i == 1) S3Transitions = std::move(list);
    if (i == 2) S3Attributes = std::move(list);
  }
}

// The first definition with this number wins. There is no fallback to another language; the caller
// gets null.
const TWBO_SignDef* TWBO_CodeDIN::ReturnSignDef(std::uint8_t aTrcDrv) const {
  if (SignDefs == nullptr) return nullptr;
  for (const TWBO_SignDef* def : SignDefs->ItemsOf<TWBO_SignDef>())
    if (def->TheSignDef.TrcDrv == aTrcDrv) return def;
  return nullptr;
}

std::string TWBO_DINTAB::KeyOf(const TSObject& item) const {
  const auto* signs = dynamic_cast<const TWBO_CodeDIN*>(&item);
  return signs != nullptr ? signs->SignCode : std::string();
}

// Tries the more specific code first: "AB" with intZahl 3 looks for "AB3", then for "AB". A zero
// adds no digit, so "AB0" is never tried for it. Use index after a true result, since the second
// search writes to it again.
bool TWBO_DINTAB::SearchCode(const std::string& signCode, std::int32_t& index, std::int32_t intZahl) const {
  if (signCode.empty()) return false;
  if (intZahl != 0 && Search(signCode + std::to_string(intZahl), index)) return true;
  return Search(signCode, index);
}

// The language number precedes the text, so the text can be read directly in the right mode,
// without the detour over raw bytes that the dictionary's name needs.
void TWBO_DicPar::Load(TSReader& reader) {
  ParamName = reader.ReadString();
  ParamTrc = reader.ReadByte();
  {
    const TStringModeScope scope(reader, ModeOfLanguage(ParamTrc));
    ParamTxt = reader.ReadString();
  }
  if (DicStmMinor(reader) >= 1) {
    ParamDIN = GetLegacyObject<TWBO_CodeDIN>(reader);
  } else {
    // Older parameters store no signs. They get an empty set under the parameter's own name, so
    // ParamDIN is present for them as well.
    ParamDIN = std::make_unique<TWBO_CodeDIN>();
    ParamDIN->SignCode = ParamName;
    ParamDIN->SignDefs = std::make_unique<TColl>();
  }
}

bool TWBO_DicPar::IsTYP() const { return StartsTextAscii(ParamName, "$TYP"); }

// "$TYP12" gives 12. A result of 0 can mean a name that is no type, a rest that is no number, or a
// type numbered 0; ask IsTYP to tell the first from the others.
std::int32_t TWBO_DicPar::GetTypeNumber() const {
  std::int32_t number = 0;
  if (!IsTYP() || !TryParseInt32(std::string_view(ParamName).substr(4), number)) return 0;
  return number;
}

void TWBO_TreeEntry::Load(TSReader& reader) {
  EntryID = reader.ReadWord32();
  ParentID = reader.ReadWord32();
  SortID = reader.ReadWord32();
  EntryType = static_cast<TWBO_TreeEntryType>(reader.ReadByte());
  EntryIdx = reader.ReadWord16();
  AbsoluteIdx = reader.ReadWord32();
}

std::int64_t TWBO_SortedTreeEntries::KeyOf(const TSObject& item) const {
  const auto* entry = dynamic_cast<const TWBO_TreeEntry*>(&item);
  return entry != nullptr ? entry->EntryID : 0;
}

// Keeps the list ascending and free of equal SortIDs: with 10 and 20 listed, 15 goes between them,
// while a second 20 is refused and the first stays. The pointers are borrowed, so the tree must
// outlive the list.
bool TWBO_SortIDTreeEntries::Insert(const TWBO_TreeEntry* entry) {
  const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), entry->SortID,
                                   [](const TWBO_TreeEntry* listed, std::uint32_t key) { return listed->SortID < key; });
  if (at != FEntries.end() && (*at)->SortID == entry->SortID) return false;
  FEntries.insert(at, entry);
  return true;
}

void TWBO_TreeEntries::Load(TSReader& reader) { TreeEntries = GetLegacyObject<TWBO_SortedTreeEntries>(reader); }

// The inner collection is created too, so lookups and child listings find an empty tree and not a
// missing one.
std::unique_ptr<TWBO_TreeEntries> TWBO_TreeEntries::CreateEmpty() {
  auto tree = std::make_unique<TWBO_TreeEntries>();
  tree->TreeEntries = std::make_unique<TWBO_SortedTreeEntries>();
  return tree;
}

// The index is meaningful only after a successful search, hence the order of the tests. An unknown
// ID, a missing tree and a foreign item each give null.
const TWBO_TreeEntry* TWBO_TreeEntries::GetByEntryID(std::uint32_t aEntryID) const {
  std::int32_t index = 0;
  if (TreeEntries == nullptr || !TreeEntries->Search(aEntryID, index)) return nullptr;
  return dynamic_cast<const TWBO_TreeEntry*>(TreeEntries->At(index));
}

// Goes through the whole tree, because it is keyed by EntryID and not by parent. Children are
// added to what the list already holds, and one whose SortID is taken there is left out, since the
// result of Insert is ignored.
void TWBO_TreeEntries::GetSortedChildEntries(std::uint32_t aParentID, TWBO_SortIDTreeEntries& entries) const {
  if (TreeEntries == nullptr) return;
  for (const TWBO_TreeEntry* entry : TreeEntries->ItemsOf<TWBO_TreeEntry>())
    if (entry->ParentID == aParentID) entries.Insert(entry);
}

void TWBO_TreeClassEntry::Load(TSReader& reader) {
  TreeClassName = reader.ReadString();
  TreeClassOpt = reader.ReadWord16();
  TreeClassData = reader.ReadString();
}

void TWBO_TreeClassEntries::Load(TSReader& reader) { TreeClassEntries = GetLegacyObject<TColl>(reader); }

std::unique_ptr<TWBO_TreeClassEntries> TWBO_TreeClassEntries::CreateEmpty() {
  auto classes = std::make_unique<TWBO_TreeClassEntries>();
  classes->TreeClassEntries = std::make_unique<TColl>();
  return classes;
}

void TWBO_DIC::Load(TSReader& reader) {
  // Must come before the tables: the sign definitions, the parameters and the tree test below all
  // depend on the minor version recorded here.
  reader.ReadEmbeddedHeader(kDicStmIdentifier);
  Descriptor = reader.ReadDescriptor();
  // Kept as raw bytes because Dic_DefTrc, which decides the code page, is stored two fields later.
  const std::string rawName = reader.ReadAnsiString();
  DicOptions = reader.ReadInt32();
  Dic_DefTrc = reader.ReadInt16();
  DisplayName = ConvertByLanguage(reader, rawName, Dic_DefTrc);
  Dic_Char = reader.ReadString16();
  // The rest in the default language's mode, back to the caller's when the dictionary ends.
  const TStringModeScope scope(reader, ModeOfLanguage(Dic_DefTrc));
  CodeTab = GetLegacyObject<TWBO_CodeC>(reader);
  LongTab = GetLegacyObject<TWBO_LongC>(reader);
  for (std::size_t i = 0; i < LngTabs.size(); ++i) {
    // The slots count from 0 but languages from 1, so slot 0 is read in the mode of language 1.
    // The scope ends with each pass, which restores the default language's mode for the tables
    // after the loop.
    const TStringModeScope languageScope(reader, ModeOfLanguage(static_cast<std::int32_t>(i) + 1));
    LngTabs[i] = GetLegacyObject<TWBO_LongIdx>(reader);
  }
  Dic_Params = GetLegacyObject<TColl>(reader);
  Dic_DinTab = GetLegacyObject<TWBO_DINTAB>(reader);
  Din_Params = GetLegacyObject<TColl>(reader);
  ExtIntCode = reader.ReadStrColl();
  // Earlier streams end at ExtIntCode. Empty trees stand in, so later code sees a dictionary
  // without tree entries.
  if (DicStmMinor(reader) >= 2) {
    Dic_Tree = GetLegacyObject<TWBO_TreeEntries>(reader);
    Dic_TCE = GetLegacyObject<TWBO_TreeClassEntries>(reader);
  } else {
    Dic_Tree = TWBO_TreeEntries::CreateEmpty();
    Dic_TCE = TWBO_TreeClassEntries::CreateEmpty();
  }
}

const TWBO_CodeDIN* TWBO_DIC::FindCodeDIN(const std::string& aCode) const {
  std::int32_t index = 0;
  if (Dic_DinTab == nullptr || aCode.empty() || !Dic_DinTab->Search(aCode, index)) return nullptr;
  return dynamic_cast<const TWBO_CodeDIN*>(Dic_DinTab->At(index));
}

// A nonzero trcDrv is strict: only that language is searched. Zero asks for the dictionary's
// default language first and then for a parameter stored under language 0. Names are compared
// without regard to ASCII case, and the first match in stored order wins.
const TWBO_DicPar* TWBO_DIC::FindSysVar(TWBO_VarTab varTab, std::string_view varName, std::uint8_t trcDrv) const {
  const TColl* params = varTab == DicVarTab ? Dic_Params.get() : Din_Params.get();
  if (params == nullptr) return nullptr;
  const auto find = [&](std::uint8_t language) -> const TWBO_DicPar* {
    for (const TWBO_DicPar* param : params->ItemsOf<TWBO_DicPar>())
      if (param->ParamTrc == language && SameTextAscii(param->ParamName, varName)) return param;
    return nullptr;
  };
  if (trcDrv != 0) return find(trcDrv);
  // ParamTrc is one byte, so the low byte of the 16-bit default language is compared: 0x0116 is
  // looked up as 0x16.
  const TWBO_DicPar* param = find(static_cast<std::uint8_t>(Dic_DefTrc & 0xFF));
  return param != nullptr ? param : find(0);
}

// An empty result does not tell a missing parameter from one with an empty text; FindSysVar does.
std::string TWBO_DIC::FindSysVarText(TWBO_VarTab varTab, std::string_view varName, std::uint8_t trcDrv) const {
  const TWBO_DicPar* param = FindSysVar(varTab, varName, trcDrv);
  return param != nullptr ? param->ParamTxt : std::string();
}

std::int32_t TWBO_DIC::GetNormTypeOfType(std::string_view theType) const {
  if (theType.empty()) return 0;
  // With theType "12" this looks up "$TYP12" in Din_Params, and a text of "3" gives 3. Because the
  // default language is passed explicitly, a nonzero one has no fallback to parameters under
  // language 0. A missing or non-numeric text ends as 0.
  const std::string text =
      FindSysVarText(DinVarTab, "$TYP" + std::string(theType), static_cast<std::uint8_t>(Dic_DefTrc & 0xFF));
  std::int32_t number = 0;
  return TryParseInt32(text, number) ? number : 0;
}

// The plain form is built on the first call and kept, so later calls return the same object. Call
// it once loading is complete: changes made to the fields afterwards do not show in it.
const TLegacyDictionary& TWBO_DIC::LegacyDictionary() const {
  if (!FLegacy) FLegacy = MakeLegacyDictionary();
  return *FLegacy;
}

const TLegacyCodeSigns* TWBO_DIC::CODE_GetSignDefs(const std::string& code) const {
  // The plain sign table keeps Dic_DinTab's positions, so the sorted search answers for both.
  std::int32_t index = 0;
  if (Dic_DinTab == nullptr || code.empty() || !Dic_DinTab->Search(code, index)) return nullptr;
  // Without this test a foreign item would yield the empty placeholder that PlainItems puts at its
  // position, and the caller would take it for a found code.
  if (dynamic_cast<const TWBO_CodeDIN*>(Dic_DinTab->At(index)) == nullptr) return nullptr;
  // Points into the cached plain form, so the pointer must not be used after the dictionary is
  // gone.
  return &LegacyDictionary().Dic_DinTab[static_cast<std::size_t>(index)];
}

TLegacyDictionary TWBO_DIC::MakeLegacyDictionary() const {
  TLegacyDictionary plain;
  plain.Descriptor = Descriptor;
  plain.DisplayName = DisplayName;
  plain.DicOptions = static_cast<std::uint32_t>(DicOptions);
  plain.Dic_DefTrc = static_cast<std::uint16_t>(Dic_DefTrc);
  plain.Dic_Char = Dic_Char;
  plain.CodeTab = PlainItems<TWBO_CItem, TLegacyDictionaryCode>(CodeTab.get(), [](const TWBO_CItem& item) {
    return TLegacyDictionaryCode{item.Code_Inp, item.Code_Db, static_cast<std::uint32_t>(item.Code_Opt),
                                 static_cast<std::uint16_t>(item.LongIdx)};
  });
  plain.LongTab = PlainLongTexts(LongTab.get());
  for (std::size_t i = 0; i < LngTabs.size(); ++i) plain.LngTabs[i] = PlainLongTexts(LngTabs[i].get());
  // Must go through PlainItems and not a filtering loop, because CODE_GetSignDefs applies an index
  // of the source table to this vector.
  plain.Dic_DinTab = PlainItems<TWBO_CodeDIN, TLegacyCodeSigns>(Dic_DinTab.get(), PlainCodeSigns);
  // The norm types are looked up in the loaded fields and not in the half-built plain form, so it
  // does not matter that Din_Params is converted after this.
  plain.Dic_Params = PlainParams(*this, Dic_Params.get());
  plain.Din_Params = PlainParams(*this, Din_Params.get());
  if (Dic_Tree != nullptr)
    plain.Dic_Tree = PlainItems<TWBO_TreeEntry, TLegacyTreeEntry>(Dic_Tree->TreeEntries.get(), [](const TWBO_TreeEntry& entry) {
      return TLegacyTreeEntry{static_cast<std::int32_t>(entry.EntryID), static_cast<std::int32_t>(entry.ParentID),
                              static_cast<std::int32_t>(entry.SortID), static_cast<TLegacyTreeEntryType>(entry.EntryType),
                              entry.EntryIdx, static_cast<std::int32_t>(entry.AbsoluteIdx)};
    });
  if (Dic_TCE != nullptr && Dic_TCE->TreeClassEntries != nullptr)
    plain.Dic_TCE = PlainItems<TWBO_TreeClassEntry, TLegacyTreeClassEntry>(
        Dic_TCE->TreeClassEntries.get(), [](const TWBO_TreeClassEntry& entry) {
          return TLegacyTreeClassEntry{entry.TreeClassName, entry.TreeClassOpt, entry.TreeClassData};
        });
  return plain;
}

// Follows the version of the registration, not that of a dictionary stream, so its minor numbers
// are separate from those tested by DicStmMinor.
void TWBO_DicType::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  const std::string rawName = reader.ReadAnsiString();
  DicOptions = reader.ReadInt32();
  Dic_DefLng = reader.ReadByte();
  DisplayName = ConvertByLanguage(reader, rawName, Dic_DefLng);
  Dic_Char = reader.ReadString16();
  const std::uint8_t minor = reader.LoadedMinor(kDicRegIdentifier);
  // Minor version 0 ends the entry at Dic_Char and leaves the Dic_Ext fields at their defaults.
  // Version 1 adds the flag and three names, and version 2 adds Dic_ExtTabNorm.
  if (minor < 1) return;
  Dic_ExtWB = reader.ReadBoolean();
  Dic_ExtTab = reader.ReadString();
  Dic_ExtTabCode = reader.ReadString();
  Dic_ExtTabLong = reader.ReadString();
  if (minor >= 2) Dic_ExtTabNorm = reader.ReadString();
}

void TWBO_DicReg::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kDicRegIdentifier);
  WBO_DicTypes = GetLegacyObject<TColl>(reader);
}

// Builds a new list on each call, unlike the cached dictionary form. Items of another class are
// left out, and a registration without a collection gives an empty list.
std::vector<TLegacyDicType> TWBO_DicReg::LegacyDicTypes() const {
  std::vector<TLegacyDicType> types;
  if (WBO_DicTypes == nullptr) return types;
  for (const TWBO_DicType* type : WBO_DicTypes->ItemsOf<TWBO_DicType>())
    types.push_back(TLegacyDicType{type->Descriptor, type->DisplayName, static_cast<std::uint32_t>(type->DicOptions),
                                   type->Dic_DefLng, type->Dic_Char, type->Dic_ExtWB, type->Dic_ExtTab,
                                   type->Dic_ExtTabCode, type->Dic_ExtTabLong, type->Dic_ExtTabNorm});
  return types;
}

}  // namespace varnik
