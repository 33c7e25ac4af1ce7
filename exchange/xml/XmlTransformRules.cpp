// The transform items' texts: the macro rule with its condition, the code transformation, the
// single layer queries, coordinates, well-known-text coordinates and the common parent in a
// dictionary tree; and the loading of the items' code lists at preparation.
#include "exchange/xml/XmlTransformRules.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ChildLookup.h"
#include "core/net/CoordinateService.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "model/tables/Record.h"
#include "model/tables/TableCatalogues.h"
#include "objects/exports/SingleLayerQuery.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// A number in the run's form: "." as separator, nothing else around it but blanks.
bool TryPointNumber(std::string_view AText, double& AValue) {
  // from_chars skips no blanks itself, hence the trim, and it ignores the locale.
  const std::string text = Trim(AText);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, AValue, std::chars_format::general);
  // The whole text must be used up: "12,5" stops at the comma and "3 m" at the blank, so both are
  // refused. AValue may already have been written then, so callers go by the result alone.
  return result.ec == std::errc{} && result.ptr == end;
}

// 12 significant digits, no exponent, the run's decimal separator.
std::string CoordinateText(double AValue, const TCallParam& ACallParam) {
  // The number is made with "." first and only that one character is swapped, so 12.5 becomes
  // "12,5" when the run's separator is a comma. A whole number without a point passes unchanged.
  std::string text = FloatToStrPoint12(AValue);
  const char32_t separator = ACallParam.NumberFormat != nullptr ? ACallParam.NumberFormat->DecimalSeparator : U'.';
  if (separator == U'.') return text;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, CharToUtf8(separator));
  return text;
}

}  // namespace

// ---- The macro rule ----

std::string TranslateMacroText(const TGClass_XML_TransformItem& AItem, std::string_view AText,
                               const TCallParam& ACallParam) {
  TGClass_VarnikObject* object = AItem.LocObj();
  if (object == nullptr) return std::string(AText);
  const std::string unitSystem = CurrentUnitSystem();
  std::string result(AText);
  // The record pass comes first and its output is the input of the general pass, so text a record
  // macro yields is still looked through for object macros. Without a record only the general pass
  // runs.
  if (ACallParam.Rec != nullptr)
    result = object->TRANSLATE_RecordData(result, 0, unitSystem, ACallParam.Rec, ACallParam.Rec->GetTableStructure(),
                                          ACallParam.CalcVars, TSVO_TransOpts{}, ACallParam.NumberFormat);
  return object->TRANSLATE_GeneralData(result, 0, unitSystem, ACallParam.CalcVars, TSVO_TransOpts{},
                                       ACallParam.NumberFormat);
}

std::string InternalTransform_Macro(const TGClass_XML_TransformItem& AItem, std::string_view AMacroText,
                                    std::string_view ACondition, const TCallParam& ACallParam) {
  // An empty condition counts as met. Otherwise its own macros are replaced before it is
  // evaluated, and when it fails the macro text is not translated at all.
  if (!ACondition.empty() && !EvaluateConditionText(TranslateMacroText(AItem, ACondition, ACallParam))) return {};
  return TranslateMacroText(AItem, AMacroText, ACallParam);
}

std::string TXmlTransformRules::TranslateMacro(TGClass_XML_TransformItem& AItem, std::string_view AText,
                                               const TCallParam& ACallParam) {
  return TranslateMacroText(AItem, AText, ACallParam);
}

std::string TXmlTransformRules::DoTransform_Macro(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) {
  const TGClass_XML_TransformItem_Macro& macro = *AItem.XML_TransformItem_Macro();
  return InternalTransform_Macro(AItem, macro.MacroText(), macro.MacroCondition(), ACallParam);
}

std::string TXmlTransformRules::DoTransform_Simple(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) {
  TGClass_XML_TransformItem_Simple& simple = *AItem.XML_TransformItem_Simple();
  // The condition decides only the text handed on: when it fails, TransformKeys still runs, with
  // an empty text.
  return simple.TransformKeys(InternalTransform_Macro(AItem, simple.MacroText(), simple.MacroCondition(), ACallParam));
}

// ---- Layer queries ----

std::string TXmlTransformRules::DoTransform_SingleLayerQuery(TGClass_XML_TransformItem& AItem,
                                                             const TCallParam& ACallParam) {
  if (ACallParam.Rec == nullptr) return {};
  const TGClass_TableStructure* structure = ACallParam.Rec->GetTableStructure();
  if (structure == nullptr) return {};
  const TGClass_XML_TransformItem_SLQ& item = *AItem.XML_TransformItem_SLQ();
  const TGClass_XML_TransformItem_SingleLayerQuerys& queries = *item.SingleLayerQuerys();
  std::vector<const TGClass_XML_TransformItem_SingleLayerQuery*> entries;
  std::vector<std::string> conditions;
  // Both lists grow together, and members of another type are skipped in both. A position in
  // conditions is therefore an index into entries, not into queries: with members query A,
  // something else, query B, position 1 means B, although B is member 2 of queries.
  for (std::int32_t i = 0; i < queries.Count(); ++i)
    if (const auto* query = MemberAs<TGClass_XML_TransformItem_SingleLayerQuery>(queries, i)) {
      entries.push_back(query);
      conditions.push_back(query->SingleCondition());
    }
  const std::int32_t position =
      SingleLayerQuerySlot().Get().ExecuteSingleClausel(*ACallParam.Rec, *structure, item.SourceField(), conditions);
  // A position outside the list, such as a negative one, means no query was chosen and gives an
  // empty text.
  if (position < 0 || position >= static_cast<std::int32_t>(entries.size())) return {};
  return entries[static_cast<std::size_t>(position)]->DestKey();
}

// ---- Coordinates ----

std::string TXmlTransformRules::DoTransform_Coord(TGClass_XML_TransformItem_Coord& AItem,
                                                  const TCallParam& ACallParam) {
  const TGClass_XML_TransformItem* owner = AItem.OwnerItem();
  if (owner == nullptr) return {};
  auto translated = [&](std::int32_t ident) { return TranslateMacroText(*owner, AItem.Macro(ident), ACallParam); };
  std::string sourceEPSG = translated(TGClass_XML_TransformItem_Coord::Macro_SourceEPSGIdent);
  // Only the source system goes through the code list; the destination must translate straight to
  // a number. A source text the list doesn't hold is kept as it is, so a plain number still works
  // beside a list of names.
  if (!sourceEPSG.empty() && !AItem.KeyListDescriptor().empty() && AItem.RuntimeNodes() != nullptr)
    if (std::string code = AItem.RuntimeNodes()->FindSorted(sourceEPSG); !code.empty()) sourceEPSG = code;
  std::int32_t source = 0;
  std::int32_t dest = 0;
  // Either system failing to parse as an integer ends the item with an empty text, before a
  // coordinate is looked at.
  if (!TryParseInt32(sourceEPSG, source) ||
      !TryParseInt32(translated(TGClass_XML_TransformItem_Coord::Macro_DestEPSGIdent), dest))
    return {};
  double x = 0;
  double y = 0;
  double z = 0;
  if (!TryPointNumber(translated(TGClass_XML_TransformItem_Coord::Macro_SourceCoordXIdent), x) ||
      !TryPointNumber(translated(TGClass_XML_TransformItem_Coord::Macro_SourceCoordYIdent), y))
    return {};
  // Whether there is a height is decided by the macro as configured, not by its translation. A
  // height macro that translates to nothing for one record therefore gives an empty text, rather
  // than a coordinate pair without height.
  const bool hasZ = !AItem.Macro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordZIdent).empty();
  if (hasZ && !TryPointNumber(translated(TGClass_XML_TransformItem_Coord::Macro_SourceCoordZIdent), z)) return {};

  const TEGISFormatConverter converter;
  double outX = 0;
  double outY = 0;
  double outZ = 0;
  // In 3D the output has three numbers even without a height macro; z then enters the conversion
  // as 0.
  if (AItem.ZCoordOption() == zco_Use3D) {
    if (!converter.CoordConvert3D(source, dest, x, y, z, outX, outY, outZ)) return {};
    return CoordinateText(outX, ACallParam) + " " + CoordinateText(outY, ACallParam) + " " +
           CoordinateText(outZ, ACallParam);
  }
  if (!converter.CoordConvert2D(source, dest, x, y, outX, outY)) return {};
  std::string result = CoordinateText(outX, ACallParam) + " " + CoordinateText(outY, ACallParam);
  // 2D keeps the given height unconverted.
  if (hasZ) result += " " + CoordinateText(z, ACallParam);
  return result;
}

std::string TXmlTransformRules::DoTransform_WKTCoords(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) {
  std::string text = TranslateMacroText(AItem, AItem.XML_TransformItem_WKTCoords()->MacroText(), ACallParam);
  if (text.empty()) return {};
  // Takes what lies between the first "(" and the next ")": "POINT (10.5 50.2)" gives "10.5 50.2".
  // A text without "(" is used whole, while an opened bracket that is never closed gives an empty
  // text.
  if (const std::size_t open = text.find('('); open != std::string::npos) {
    const std::size_t close = text.find(')', open + 1);
    if (close == std::string::npos) return {};
    text = text.substr(open + 1, close - open - 1);
  }
  text = Trim(text);
  // Commas between points become blanks, so "1 2,3 4" ends as the plain number row "1 2 3 4".
  for (char& ch : text)
    if (ch == ',') ch = ' ';
  return text;
}

// ---- Tree match ----

const ILoadedDictionaries* TXmlTransformRules::Dictionaries() const {
  // The system registration is asked for on each call and not kept in the field, so a null
  // FDictionaries also tells GetTreeDictionary that the fallback is in use.
  return FDictionaries != nullptr ? FDictionaries : SystemDictionaryRegistration();
}

TGClass_Dictionary& TXmlTransformRules::GetTreeDictionary(const TGClass_XML_TransformItem_TreeMatch& AItem) const {
  const std::string descriptor = AItem.DicDescriptor();
  const ILoadedDictionaries* dictionaries = Dictionaries();
  TGClass_Dictionary* dictionary = dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(descriptor) : nullptr;
  // Loading on demand belongs to the system registration only. Dictionaries given to the
  // constructor are taken as they are, and a descriptor missing there goes straight to the error
  // below.
  if (dictionary == nullptr && FDictionaries == nullptr && !descriptor.empty())
    if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration()) {
      try {
        dictionary = registration->LoadStreamDictionary(descriptor);
      } catch (const EVarnikError&) {
        dictionary = nullptr;  // reported as not loadable below
      }
    }
  if (dictionary == nullptr) throw EVarnikError::CreateResFmt(kMsgDictionaryNotLoaded, {descriptor});
  if (!dictionary->TREE_HasTree())
    throw EVarnikError::CreateResFmt(kMsgDictionaryWithoutNodeStructure,
                                     {dictionary->Description()->DisplayName() + " [" + descriptor + "]"});
  return *dictionary;
}

std::string GetSameParent(const TGClass_Dictionary& ADictionary, const std::vector<std::string>& AInputKeyList) {
  // Only the first two keys count; a third or later one has no influence on the result.
  if (AInputKeyList.size() < 2) return {};
  TStringList ancestors[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const TGClass_DictionaryTreeNode* node = ADictionary.TREE_GetTreeNodeByCode(AInputKeyList[i]);
    // A code the tree doesn't know gives an empty text, not an exception.
    if (node == nullptr) return {};
    node->GetParentNodeNameList(ancestors[i]);
  }
  // The order of the first node's list decides: with C, B, A and D, B, A the answer is B. It is
  // the nearest common ancestor only as long as GetParentNodeNameList lists from the node towards
  // the root.
  for (const std::string& name : ancestors[0])
    if (std::find(ancestors[1].begin(), ancestors[1].end(), name) != ancestors[1].end()) return name;
  return {};
}

std::string TXmlTransformRules::DoTreeMatch(TGClass_XML_TransformItem_TreeMatch& AItem, const TCallParam& ACallParam) {
  const std::string macro = AItem.MacroText();
  const TGClass_XML_TransformItem* owner = AItem.OwnerItem();
  if (macro.empty() || owner == nullptr) return {};
  const std::string text = TranslateMacroText(*owner, macro, ACallParam);
  if (text.empty()) return {};
  TStringList parts;
  const std::string separator = AItem.Separator();
  // Without a separator the whole trimmed text is one key. Otherwise only the separator's first
  // character splits, taken as a code point so that a non-ASCII one works too.
  if (separator.empty())
    parts.Add(Trim(text));
  else
    SplitAtChar(text, Utf8ToU32(CharSubstr(separator, 0, 1)).front(), parts, true, true);
  std::vector<std::string> translations;
  const TGClass_XML_TransformNodes* nodes = AItem.RuntimeNodes();
  for (const std::string& part : parts) {
    if (part.empty() || nodes == nullptr) continue;
    // Parts without a translation are dropped silently and don't count towards the two that the
    // tree search needs.
    if (std::string translation = nodes->TryTransform(part); !translation.empty()) translations.push_back(translation);
  }
  if (translations.empty()) return {};
  // A single translation is the answer itself and needs no dictionary. If "a;b" is split at ";"
  // and only "a" translates, its translation is returned and GetTreeDictionary, which may throw,
  // is never reached.
  if (translations.size() == 1) return translations.front();
  return GetSameParent(GetTreeDictionary(AItem), translations);
}

// ---- Preparation ----

namespace {

// The code list a sub-item names; the simple item always loads, the others only when named.
bool CodeListDescriptor(const TGClass_XML_CodeListSubItem& AItem, std::string& ADescriptor) {
  if (const auto* simple = dynamic_cast<const TGClass_XML_TransformItem_Simple*>(&AItem)) {
    ADescriptor = simple->KeyListDescriptor();
    // True even for an empty descriptor, so a simple item's nodes are initialised in any case.
    return true;
  }
  if (const auto* coord = dynamic_cast<const TGClass_XML_TransformItem_Coord*>(&AItem))
    ADescriptor = coord->KeyListDescriptor();
  else if (const auto* color = dynamic_cast<const TGClass_XML_TransformItem_ColorSEP3*>(&AItem))
    ADescriptor = color->KeyListDescriptor();
  else if (const auto* genese = dynamic_cast<const TGClass_XML_TransformItem_GeneseSEP3*>(&AItem))
    ADescriptor = genese->KeyListDescriptor();
  else if (const auto* treeMatch = dynamic_cast<const TGClass_XML_TransformItem_TreeMatch*>(&AItem))
    ADescriptor = treeMatch->KeyListDescriptor();
  // A sub-item of none of these types leaves ADescriptor as the caller passed it;
  // InitRuntimeTransformNodes passes it empty, so nothing is loaded for such an item.
  return !ADescriptor.empty();
}

}  // namespace

void TXmlTransformRules::InitRuntimeTransformNodes(TGClass_XML_CodeListSubItem& AItem, bool DoRaiseExceptions) {
  std::string descriptor;
  if (!CodeListDescriptor(AItem, descriptor) || AItem.RuntimeNodes() == nullptr) return;
  AItem.RuntimeNodes()->InitNodesFromDB(descriptor, DoRaiseExceptions);
}

void TXmlTransformRules::PrepareTreeMatch(TGClass_XML_TransformItem_TreeMatch& AItem, bool DoRaiseExceptions) {
  InitRuntimeTransformNodes(AItem, DoRaiseExceptions);
  // Called only for its exceptions; the dictionary itself is dropped. This reports a missing or
  // treeless dictionary during preparation. Without DoRaiseExceptions the same error shows up only
  // in DoTreeMatch, once a text yields two translations.
  if (DoRaiseExceptions) GetTreeDictionary(AItem);
}

// Built without dictionaries of its own, so the registered rules look them up in the system
// registration.
void RegisterXmlTransformItemRules() { RegisterXmlTransformRules(std::make_unique<TXmlTransformRules>()); }

}  // namespace varnik
