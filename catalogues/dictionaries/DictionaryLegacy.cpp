// Converting the older dictionary form (read by the legacy stream classes behind a version-1
// header) into the current dictionary classes.
#include <algorithm>
#include <array>
#include <map>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/LegacyDictionary.h"
#include "core/model/ValueLists.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// Turns an older dictionary, made of flat tables linked by position, number and code text, into
// the object tree of TGClass_Dictionary. ConvertLegacyDictionary resets the target, sets the
// description, converts codes, parameters and tree in turn, and then runs the preparing steps that
// follow the filling. Small helpers take bit fields out of packed option words, whose values go
// partly to the definition of one language and partly to the code itself. The source is only read,
// and the pointers kept into its tables last no longer than the step that collects them.
std::uint32_t Byte(std::uint32_t word, int index) { return (word >> (8 * index)) & 0xFFu; }
bool Bit(std::uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }
// Bits(0x120005, 16, 4) shifts to 0x12 and masks with 15, which gives 2. The count must stay below
// 32.
std::uint32_t Bits(std::uint32_t word, int first, int count) { return (word >> first) & ((1u << count) - 1u); }

void FillIDs(TGClass_IDList& list, const std::vector<std::string>& numbers) {
  for (const std::string& text : numbers) {
    std::int32_t number = 0;
    // Text that is no integer after trimming is passed over without an error, and the remaining
    // numbers keep their order.
    if (TryParseInt32(Trim(text), number)) list.AddID(static_cast<std::uint32_t>(number));
  }
}

// Serves both a code and a type parameter, since both own the same three lists.
void FillTypes(TGClass_DictionaryCodeTypes& types, const TLegacyCodeSigns& signs) {
  FillIDs(*types.Types(), signs.S3Types);
  FillIDs(*types.Transitions(), signs.S3Transitions);
  FillIDs(*types.Attributes(), signs.S3Attributes);
}

// The parts of a sign definition that belong to one language's definition.
void FillDefinition(TGClass_DictionaryCodeDef& def, const TLegacySignDef& source) {
  def.SetNorm(source.DinKurz);
  TGClass_DictionaryCodeSign* sign = def.Sign();
  // The low byte has two uses. Up to 15 it is the intensity; a higher value gives intensity 0
  // here, and FillCodeOptions reads 16 to 30 as a symbol log group. So 18 means intensity 0 and
  // group 3.
  const std::uint32_t level = Byte(source.Opt1, 0);
  sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, static_cast<std::uint8_t>(level <= 15 ? level : 0));
  sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, static_cast<std::uint16_t>(source.SignNr1));
  sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign2Ident, static_cast<std::uint16_t>(source.SignNr2));
  sign->SetPVWord32(TGClass_DictionaryCodeSign::SignColorIdent, source.SignC);
  sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, source.BackC);
  sign->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, source.RelWide);
  sign->SetPVString(TGClass_DictionaryCodeSign::PercentFormulaIdent, source.RelFormel);
  TGClass_DictionaryCodeGraphic* graphic = def.Graphic();
  // Mirrors the packing in the export's second option word: 0x07000002 yields graphic type 2 and
  // symbol number 7, the fields between them being 0.
  graphic->SetGraphicType(static_cast<std::uint16_t>(Byte(source.Opt2, 0)));
  graphic->SetSymbolNumber(static_cast<std::uint16_t>(Byte(source.Opt2, 3)));
  graphic->SetPVByte(TGClass_DictionaryCodeGraphic::LineStyleIdent, static_cast<std::uint8_t>(Byte(source.Opt2, 1)));
  graphic->SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, static_cast<std::uint8_t>(Bits(source.Opt2, 16, 3)));
  graphic->SetPVByte(TGClass_DictionaryCodeGraphic::TextAlignIdent, static_cast<std::uint8_t>(Bits(source.Opt2, 19, 3)));
  // Items 1 and 2 of the grammar: UseGrammar and GrammarType.
  TGClass_DictionaryCodeGrammar* grammar = def.Grammar();
  // Four bits are read but only 1 to 4 are kept; 0 and 5 to 15 become gcgrat_unknown. Bit 20 is a
  // separate switch: 0x120005 gives 2 with the grammar in use.
  const std::uint32_t gender = Bits(source.Opt1, 16, 4);
  grammar->SetPVBoolean(1, Bit(source.Opt1, 20));
  grammar->SetPVByte(2, static_cast<std::uint8_t>(gender >= 1 && gender <= 4 ? gender : std::uint32_t{gcgrat_unknown}));
}

// The code-wide parts, taken from the default language's sign definition only.
void FillCodeOptions(TGClass_DictionaryCode& code, const TLegacySignDef& source) {
  code.SetCodeGroupOptions(source.Opt3);
  code.SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit, Bit(source.Opt1, 8));
  code.SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionWellDesignPointBit, Bit(source.Opt1, 9));
  code.SetCodeBaseOption(TGClass_DictionaryCode::TranslateOptionUseCommaSeparatorBit, Bit(source.Opt1, 10));
  code.SetCodeBaseOption(TGClass_DictionaryCode::TranslateOptionTopDepthOnlyBit, Bit(source.Opt1, 11));
  const std::uint32_t level = Byte(source.Opt1, 0);
  // Maps 16 to 30 onto groups 1 to 15. A level of 15 or less is an intensity and leaves the group
  // alone.
  if (level >= 16 && level <= 30) code.SetSymbolLogGroup(static_cast<std::uint8_t>(level - 15));
}

// A language table's texts by the code position they name, the first text of a position winning;
// built once per table, so that a large dictionary does not search a table per code.
std::vector<const TLegacyLongItem*> LongsByCode(const std::vector<TLegacyLongItem>& table) {
  // Holds pointers into the table, so the table must not change while the result is in use.
  std::vector<const TLegacyLongItem*> byCode;
  for (const TLegacyLongItem& item : table) {
    // The index is widened before 1 is added, so the largest index of a narrower type cannot wrap
    // to 0.
    if (item.KurzIdx >= byCode.size()) byCode.resize(std::size_t{item.KurzIdx} + 1, nullptr);
    // Items for the positions 2, 0, 2 give three slots: slot 0 is filled, slot 1 stays null, and
    // slot 2 keeps the first of its two items.
    if (byCode[item.KurzIdx] == nullptr) byCode[item.KurzIdx] = &item;
  }
  return byCode;
}

void ConvertCodes(TGClass_Dictionary& dictionary, const ILegacyDictionary& older) {
  const TLegacyDictionary& legacy = older.LegacyDictionary();
  TGClass_DictionaryCodes* codes = dictionary.Codes();
  const std::int32_t defaultLanguage = legacy.Dic_DefTrc;
  std::array<std::vector<const TLegacyLongItem*>, 32> longsByCode;
  for (std::int32_t language = 1; language <= 32; ++language) {
    const auto& table = legacy.LngTabs[static_cast<std::size_t>(language - 1)];
    // The default language is left out because its long texts come from LongTab. Skipped languages
    // keep an empty list, which the loop over the codes passes over.
    if (language != defaultLanguage && table) longsByCode[static_cast<std::size_t>(language - 1)] = LongsByCode(*table);
  }
  // The position counts as well as the entry: the language tables name a code by its index in
  // CodeTab.
  for (std::size_t i = 0; i < legacy.CodeTab.size(); ++i) {
    const TLegacyDictionaryCode& item = legacy.CodeTab[i];
    auto* code = static_cast<TGClass_DictionaryCode*>(codes->AddClassToCollection(TGClass_DictionaryCode::StaticVarnikClass()));
    code->SetCode(item.Code_Inp);
    code->SetCodeDB(item.Code_Db);
    code->SetObjectCodeOpt(item.Code_Opt);
    TGClass_DictionaryCodeDefs* defs = code->CodeDefs();
    // Done first, so a code without any long text or sign still gets a definition in the default
    // language.
    defs->LanguageCodeDefNeeded(defaultLanguage);
    if (legacy.LongTab) {
      // An index outside the table ends the reading: the file is damaged.
      if (item.LongIdx >= legacy.LongTab->size()) throw EVarnikError::CreateRes(kMsgBadBlock);
      code->SetDefaultLong((*legacy.LongTab)[item.LongIdx].Code_Txt);
    }
    for (std::int32_t language = 1; language <= 32; ++language) {
      const std::vector<const TLegacyLongItem*>& texts = longsByCode[static_cast<std::size_t>(language - 1)];
      // True for a language without a table and for a table whose highest code position lies below
      // this one.
      if (i >= texts.size()) continue;
      // An empty text creates no definition, so a language appears at a code only where it has
      // something to say.
      if (const TLegacyLongItem* text = texts[i]; text != nullptr && !text->Code_Txt.empty())
        defs->LanguageCodeDefNeeded(language)->SetLong(text->Code_Txt);
    }
    // Signs are sought by the input code and not by position. Without any, the code also keeps its
    // type lists unfilled.
    const TLegacyCodeSigns* signs = older.CODE_GetSignDefs(item.Code_Inp);
    if (signs == nullptr) continue;
    for (const TLegacySignDef& sign : signs->SignDefs) {
      if (sign.TrcDrv == defaultLanguage) FillCodeOptions(*code, sign);
      // May add a language that had no long text. With two sign definitions for one language, the
      // later one overwrites the earlier.
      FillDefinition(*defs->LanguageCodeDefNeeded(sign.TrcDrv), sign);
    }
    FillTypes(*code->CodeTypes(), *signs);
  }
}

void ConvertParams(TGClass_Dictionary& dictionary, const TLegacyDictionary& legacy) {
  const std::int32_t defaultLanguage = legacy.Dic_DefTrc;
  // The first pass reads the dictionary parameters as content, the second the norm parameters as
  // norm. The lookup by name joins both in one parameter, so a name found in only one table gets
  // only that text.
  for (const bool norm : {false, true}) {
    for (const TLegacyDictionaryParam& source : norm ? legacy.Din_Params : legacy.Dic_Params) {
      if (source.IsType) continue;
      TGClass_DictionaryParam* param = dictionary.Params()->FindParam(source.ParamName);
      if (param == nullptr) param = dictionary.Params()->AddParam(source.ParamName);
      // Language 0 stands for the default language. A repeated name and language overwrites the
      // text set before.
      TGClass_DictionaryParamDef* def =
          param->ParamDefs()->LanguageParamDefNeeded(source.ParamTrc == 0 ? defaultLanguage : source.ParamTrc);
      if (norm)
        def->SetNorm(source.ParamTxt);
      else
        def->SetContent(source.ParamTxt);
    }
  }
  for (const TLegacyDictionaryParam& source : legacy.Dic_Params) {
    // Only type entries count here, and the first with a given number wins.
    if (!source.IsType || dictionary.TypeParams()->FindParamByID(source.TypeNumber) != nullptr) continue;
    TGClass_DictionaryTypeParam* type =
        dictionary.TypeParams()->AddTypeParam(source.TypeNumber, source.ParamTxt, source.NormType);
    // The type lists live with the parameter of the same name in the norm table.
    const auto din = std::find_if(legacy.Din_Params.begin(), legacy.Din_Params.end(), [&](const TLegacyDictionaryParam& p) {
      // The name must match without regard to ASCII case, the language must be 0 or the default,
      // and the entry must carry type lists; the first such entry is taken.
      return SameTextAscii(p.ParamName, source.ParamName) && (p.ParamTrc == 0 || p.ParamTrc == defaultLanguage) &&
             p.ParamDIN.has_value();
    });
    if (din != legacy.Din_Params.end()) FillTypes(*type->TypeTypes(), *din->ParamDIN);
  }
}

// Fills an existing node and then adds the children below it. The depth limit never cuts a sound
// tree: three entries in a chain reach depth 2, while the stop comes at depth 4. It takes effect
// when repeated IDs lead back to the same entry, such as entry 5 under 1 and another 5 under 5.
void ConvertTreeEntry(TGClass_DictionaryTreeNode& node, const TLegacyTreeEntry& entry, const TLegacyDictionary& legacy,
                      const std::multimap<std::int32_t, const TLegacyTreeEntry*>& children, std::int32_t depth) {
  if (entry.EntryType == DicTet_Class) {
    node.SetNodeType(dicttn_class);
    // An index outside the table leaves the node without a name but keeps it, so its children
    // still find their place.
    if (entry.EntryIdx < legacy.Dic_TCE.size()) {
      node.SetNodeName(legacy.Dic_TCE[entry.EntryIdx].TreeClassName);
      node.SetNodeData(legacy.Dic_TCE[entry.EntryIdx].TreeClassData);
    }
  } else if (entry.EntryType == DicTet_Code) {
    node.SetNodeType(dicttn_code);
    if (entry.EntryIdx < legacy.CodeTab.size()) node.SetNodeName(legacy.CodeTab[entry.EntryIdx].Code_Inp);
  }
  // An entry that is its own ancestor would never end.
  if (depth > static_cast<std::int32_t>(legacy.Dic_Tree.size())) return;
  std::vector<const TLegacyTreeEntry*> sorted;
  const auto [first, last] = children.equal_range(entry.EntryID);
  for (auto it = first; it != last; ++it) sorted.push_back(it->second);
  // Entries with the same SortID stay in the order of the source table, because the multimap keeps
  // equal keys in insertion order and the sort is stable.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->SortID < b->SortID; });
  // The new node starts as an unnamed class; the call sets the real type and name, and an entry of
  // another type stays as added.
  for (const TLegacyTreeEntry* child : sorted)
    ConvertTreeEntry(*node.AddChild(dicttn_class, {}), *child, legacy, children, depth + 1);
}

void ConvertTree(TGClass_Dictionary& dictionary, const TLegacyDictionary& legacy) {
  const auto root = std::find_if(legacy.Dic_Tree.begin(), legacy.Dic_Tree.end(),
                                 [](const TLegacyTreeEntry& entry) { return entry.EntryID == 1; });
  // Without an entry with ID 1 the tree stays as the reset left it.
  if (root == legacy.Dic_Tree.end()) return;
  std::multimap<std::int32_t, const TLegacyTreeEntry*> children;
  // Entries with ID 1 are kept out, so the root cannot turn up again below itself. An entry whose
  // parent is not reached from the root does not enter the tree.
  for (const TLegacyTreeEntry& entry : legacy.Dic_Tree)
    if (entry.EntryID != 1) children.emplace(entry.ParentID, &entry);
  ConvertTreeEntry(*dictionary.DictionaryTree()->RootNode(), *root, legacy, children, 0);
}

}  // namespace

void TGClass_Dictionary::ConvertLegacyDictionary(const ILegacyDictionary& older) {
  const TLegacyDictionary& legacy = older.LegacyDictionary();
  // Clears earlier contents before anything is added, since the steps below append to the
  // collections. An exception from a later step does not bring the former contents back.
  ResetProperties();
  TGClass_DictionaryDescription* description = Description();
  description->SetDescriptor(legacy.Descriptor);
  description->SetDisplayName(legacy.DisplayName);
  // Set before the end of the conversion, where UseExtIntCodes is read from this word.
  description->SetOptions(legacy.DicOptions);
  description->SetDefaultStandard(legacy.Dic_DefTrc);
  description->SetDelimiters(legacy.Dic_Char);
  ConvertCodes(*this, older);
  ConvertParams(*this, legacy);
  ConvertTree(*this, legacy);
  // These steps run last, once the parameters and codes they work on are filled in.
  PARAMS_PrepareAllowedNumbers();
  if (description->UseExtIntCodes()) Codes()->PrepareExtIntCodes();
  Codes()->PrepareRuntimes();
}

}  // namespace varnik
