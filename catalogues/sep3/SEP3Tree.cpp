// Building the SEP3 code tree from a layer text and reading what its code nodes mean.
#include "catalogues/sep3/SEP3Tree.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TVarnikTreeSEP3, TVarnik_FormelTree, "TVarnikTreeSEP3")

namespace {

// Marks of brackets, dashes and commas that are no delimiters, so the splitter passes them.
constexpr char32_t kPlainOpen = 0xC5;
constexpr char32_t kPlainClose = 0xC6;
constexpr char32_t kPlainDash = 0xC7;
constexpr char32_t kPlainComma = 0xC8;

// Cuts blanks and control characters, all bytes below 33. The cast matters where char is signed:
// bytes of UTF-8 characters from 0x80 up would otherwise be negative and be cut as well.
std::string TrimRightControls(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 33) --end;
  return std::string(text.substr(0, end));
}

// Texts that stand for structure and not for a code. An empty text counts as one, so the callers
// that go on to take a node's text apart have at least one character.
bool IsMarkerText(std::string_view text) {
  return text.empty() || text == kSEP3Enumeration || text == kSEP3Transition || text == kSEP3AttributeGroup ||
         text == kSEP3Root || text == kSEP3TransitionCheck || text == kSEP3AttributeCheck;
}

bool IsGroupText(std::string_view text) { return text == kSEP3AttributeGroup || text == kSEP3AttributeCheck; }

// A number as the key writes it: "." separates the decimals whatever the locale.
bool ReadDotNumber(std::string_view text) {
  // The character check keeps out words such as "inf" and "nan", which from_chars would accept.
  // The whole text must be used up: "1.2.3" stops at the second point and is no number. A leading
  // "+" is refused by from_chars, and a value beyond the range of double reports an error.
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Gives the node the types that the dictionary lists for a type option. They go into the node's
// own code, since the codes of the dictionary are shared. If the dictionary has no such option,
// info stays as it was.
void AssignTypesOfOption(const TGClass_Dictionary& dictionary, std::int32_t option, TSEP3_NodeCodeInfo& info) {
  const TGClass_DictionaryTypeParam* param = dictionary.TypeParams()->FindParamByTypeOption(option);
  if (param == nullptr) return;
  info.OwnDictCode().CodeTypes()->AssignClass(param->TypeTypes());
  info.CodeFound = true;
  info.TypOK = info.DictCode->CodeTypes()->Types()->Count() > 0;
}

// The children are collected first, because moving one changes the chain the loop follows. Moving
// them to the front in reverse keeps their order: [a, b] put before [x] gives [b, x] and then [a,
// b, x].
void MoveChildrenToFront(TGClass_VarnikTreeNode* from, TGClass_VarnikTreeNode* to) {
  std::vector<TGClass_VarnikTreeNode*> children;
  for (auto* child = from->GetFirstChild(); child != nullptr; child = from->GetNextChild(child))
    children.push_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->MoveTo(to, gnaAddChildFirst);
}

// One step of a restart walk: changes the node and answers true, or leaves it.
using TTreeStep = bool (*)(TGClass_VarnikTreeNode*);

// Walks from the root until a walk completes unchanged; every change starts again at the root.
void RunRestartWalks(TGClass_VarnikTreeNode* root, TTreeStep step) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (TGClass_VarnikTreeNode* node = root; node != nullptr; node = node->GetNext()) {
      if (step(node)) {
        changed = true;
        break;
      }
    }
  }
}

// Dissolves one nested list of the same kind: [[a, b], c] becomes [a, b, c]. The inner children go
// before all others, which keeps the reading order when the inner list is the first child. Deeper
// nesting is resolved by the repeated walks.
bool FlattenSame(TGClass_VarnikTreeNode* node, std::string_view marker) {
  if (node->Text() != marker) return false;
  for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child)) {
    if (child->Text() != marker) continue;
    MoveChildrenToFront(child, node);
    child->Delete();
    return true;
  }
  return false;
}

bool ChildCountIs(const TGClass_VarnikTreeNode* node, std::int32_t count, bool orMore) {
  const std::int32_t n = node->HasChildren() ? node->Items()->Count() : 0;
  return orMore ? n >= count : n == count;
}

// Handles an attribute operator with nothing on its left, as when a bracket opens the text. The
// node keeps its other operands; if one is left, ReplaceBySingleChild removes the operator too.
bool DropEmptyFirstOperand(TGClass_VarnikTreeNode* node) {
  if (node->Text() != kSEP3AttributeOperator || !ChildCountIs(node, 2, true)) return false;
  TGClass_VarnikTreeNode* first = node->GetFirstChild();
  if (!first->Text().empty()) return false;
  first->Delete();
  return true;
}

bool ReplaceBySingleChild(TGClass_VarnikTreeNode* node) {
  if (node->Text() != kSEP3AttributeOperator || !ChildCountIs(node, 1, false)) return false;
  // The child takes the operator's place among its siblings before the operator is deleted, so the
  // delete finds no children left.
  node->GetFirstChild()->MoveTo(node, gnaInsert);
  node->Delete();
  return true;
}

// Turns the operator into ownership: op[a, b, c] becomes a with a group holding b and c. If the
// first operand is an enumeration, the group becomes a child of that enumeration, which is where
// HasAttribut looks for attributes shared by its members.
bool GroupAttributes(TGClass_VarnikTreeNode* node) {
  if (node->Text() != kSEP3AttributeOperator || !ChildCountIs(node, 2, true)) return false;
  TGClass_VarnikTreeNode* first = node->GetFirstChild();
  TGClass_VarnikTreeNode* group = first->Items()->AddChild(first, kSEP3AttributeGroup);
  while (TGClass_VarnikTreeNode* other = node->GetNextChild(first)) other->MoveTo(group, gnaAddChild);
  first->MoveTo(node, gnaInsert);
  node->Delete();
  return true;
}

// Undoes the replacement of plain brackets, dashes and commas made before splitting. A text
// without such marks is returned as it came, not encoded anew.
std::string MapPlainMarksBack(std::string_view text) {
  std::u32string chars = Utf8ToU32(text);
  bool changed = false;
  for (char32_t& c : chars) {
    const char32_t mapped = c == kPlainOpen ? U'(' : c == kPlainClose ? U')' : c == kPlainDash ? U'-'
                          : c == kPlainComma ? U',' : c;
    changed = changed || mapped != c;
    c = mapped;
  }
  return changed ? U32ToUtf8(chars) : std::string(text);
}

}  // namespace

// ---- TSEP3_NodeCodeInfo ----

namespace {

// What a node without a code reads; never changed (OwnDictCode copies it first).
const TGClass_DictionaryCode& EmptyDictionaryCode() {
  // One shared object for all nodes. OwnDictCode recognises it by its address, so DictCode is
  // never null and readers need no check.
  static const std::unique_ptr<TGClass_DictionaryCode> empty = TG_Varnik::CreateRoot<TGClass_DictionaryCode>();
  return *empty;
}

}  // namespace

// Copying a code with its definitions cost more than the rest of a node's look-up, and only the
// nodes that make their own types need a code of their own.
TSEP3_NodeCodeInfo::TSEP3_NodeCodeInfo()
    : Restriction(std::make_unique<TDictionaryQueryRestriction>()), DictCode(&EmptyDictionaryCode()) {}

TSEP3_NodeCodeInfo::~TSEP3_NodeCodeInfo() = default;

// Keeps a pointer and no copy, so the dictionary must outlive the information. A code counts as
// typed as soon as it has one type.
void TSEP3_NodeCodeInfo::SetDictCode(const TGClass_DictionaryCode& Code) {
  DictCode = &Code;
  CodeFound = true;
  TypOK = DictCode->CodeTypes()->Types()->Count() > 0;
}

// Hands out a code that may be changed. The first call copies the dictionary's code, if one was
// set, and points DictCode at the copy; later calls return the same object without copying again,
// so earlier changes survive.
TGClass_DictionaryCode& TSEP3_NodeCodeInfo::OwnDictCode() {
  if (!FOwnCode) FOwnCode = TG_Varnik::CreateRoot<TGClass_DictionaryCode>();
  if (DictCode != FOwnCode.get() && DictCode != &EmptyDictionaryCode()) FOwnCode->AssignClass(DictCode);
  DictCode = FOwnCode.get();
  return *FOwnCode;
}

bool TSEP3_NodeCodeInfo::NormTypeInCodeTypeList(std::uint8_t NormType) const {
  // Type options are defined per dictionary, so the types of the code are translated through the
  // dictionary named by DicDesc. Without types or dictionary the answer is no.
  if (!TypOK || Dictionaries == nullptr) return false;
  const TGClass_Dictionary* dictionary = Dictionaries->GetDictionaryByDescriptor(DicDesc);
  if (dictionary == nullptr) return false;
  const TGClass_IDList* types = DictCode->CodeTypes()->Types();
  for (std::int32_t i = 0; i < types->Count(); ++i)
    if (dictionary->TYPES_GetTypeOptionOfType(static_cast<std::int32_t>(types->GetID(i))) == NormType) return true;
  return false;
}

// ---- TVarnikTreeSEP3: life cycle ----

void TVarnikTreeSEP3::InitRuntime() {
  TVarnik_FormelTree::InitRuntime();
  FunctionList()->Clear();
  SetExpression("");
  VarnikType = VarnikFormulaType::Empty;
  CurrentNumberUnit = NumberUnitMeter;
}

void TVarnikTreeSEP3::SetOpNames() {
  const std::string tilde = "~";
  // The position in the list identifies the operator, so entries must not be moved or removed. "-"
  // stands at 2, the attribute operator at 3 and the enumeration at 12; the tilde fills the places
  // this syntax has no sign for.
  OpName = {"", tilde, "-", std::string(kSEP3AttributeOperator), tilde, tilde, tilde, tilde, tilde, tilde,
            tilde, tilde, std::string(kSEP3Enumeration), tilde, tilde};
}

const ILoadedDictionaries* TVarnikTreeSEP3::Dictionaries() const {
  if (FDictionaries != nullptr) return FDictionaries;
  return SystemDictionaryRegistration();
}

// CreateTree puts the marker node there. A tree that was never built may have no node, so callers
// check for null.
TGClass_VarnikTreeNode* TVarnikTreeSEP3::RootNode() const { return Items()->NodeAt(0); }

// ---- Building ----

void TVarnikTreeSEP3::CreateTree(std::string_view DictionaryDesc, std::string_view Inhalt, double AOK, double AUK,
                                 bool AIsSubLayer, std::int32_t /*TeilStringIndex*/) {
  CreateTreeSEP3(DictionaryDesc, Inhalt, AOK, AUK, AIsSubLayer);
}

void TVarnikTreeSEP3::CreateTreeSEP3(std::string_view ADefDict, std::string_view Inhalt, double AOK, double AUK,
                                     bool AIsSubLayer) {
  const std::string text = TrimRightControls(Inhalt);
  const ILoadedDictionaries* dictionaries = Dictionaries();
  const TGClass_Dictionary* dictionary =
      dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(ADefDict) : nullptr;
  // Nothing has been changed up to here: with a blank text or an unknown dictionary the tree keeps
  // its former state.
  if (text.empty() || dictionary == nullptr) return;

  DefDict = std::string(ADefDict);
  VarnikType = VarnikFormulaType::SEP3Syntax;
  // Keeps the text as written. Translation and GenerateDelimiterInfo read the delimiters from it,
  // because the copy used for splitting no longer tells "+" from "-".
  OriExpression = text;
  OK = AOK;
  UK = AUK;
  IsSubLayer = AIsSubLayer;
  SetExpression("");
  // The limit counts characters, not bytes. A longer text gets only the root, so Translate finds
  // no codes and returns the text untranslated, less the brackets of transitions.
  if (static_cast<std::size_t>(CharLength(text)) > kMaxSEP3TextLength) {
    Items()->AddChild(nullptr, kSEP3Root);
    return;
  }

  // Which characters separate codes is up to the dictionary. One that is not in its list belongs
  // to the codes and is masked below.
  const std::u32string delimiters = Utf8ToU32(dictionary->Description()->Delimiters());
  const auto isDelimiter = [&delimiters](char32_t c) { return delimiters.find(c) != std::u32string::npos; };
  std::u32string working = Utf8ToU32(text);
  // Both signs split the text in the same way, so the tree holds one kind of transition for them.
  if (isDelimiter(U'+'))
    for (char32_t& c : working)
      if (c == U'+') c = U'-';

  // Rewrites the text for the splitter. With all delimiters active "a(b,c)" becomes "a®(b¶c)": the
  // "®" joins the bracket to the code before it as its attributes, and "¶" stands for the comma.
  std::u32string mapped;
  mapped.reserve(working.size() + 8);
  for (std::size_t i = 0; i < working.size(); ++i) {
    const char32_t c = working[i];
    switch (c) {
      case U' ': mapped += U'\u009F'; break;
      case U'(':
        if (isDelimiter(c)) {
          mapped += U"\u00AE(";
          // An empty bracket gets a placeholder, so there is always something between "(" and ")".
          if (i + 1 < working.size() && working[i + 1] == U')') mapped += U'\u009F';
        } else {
          mapped += kPlainOpen;
        }
        break;
      case U')': mapped += isDelimiter(c) ? c : kPlainClose; break;
      case U',': mapped += isDelimiter(c) ? U'\u00B6' : kPlainComma; break;
      case U'-': mapped += isDelimiter(c) ? c : kPlainDash; break;
      default: mapped += c;
    }
  }
  // Only the splitting steps count: the type check that follows fails at the first code leaf.
  SetExpression(TrimRightControls(U32ToUtf8(mapped)));

  // Fetched before the root is added, while the first node is still the result of the splitter. It
  // then moves below the root, which becomes the first node.
  TGClass_VarnikTreeNode* split = Items()->NodeAt(0);
  TGClass_VarnikTreeNode* root = Items()->AddChild(nullptr, kSEP3Root);
  if (split != nullptr) split->MoveTo(root, gnaAddChild);

  RunRestartWalks(root, [](TGClass_VarnikTreeNode* node) { return FlattenSame(node, kSEP3Enumeration); });
  RunRestartWalks(root, [](TGClass_VarnikTreeNode* node) { return FlattenSame(node, kSEP3Transition); });
  // The order counts. An empty first operand must go before GroupAttributes runs, or it would
  // become the owner of the group; dropping it can leave an operator with one child, which the
  // next pass then removes.
  RunRestartWalks(root, &DropEmptyFirstOperand);
  RunRestartWalks(root, &ReplaceBySingleChild);
  RunRestartWalks(root, &GroupAttributes);

  // Comes last, when splitting and regrouping no longer look at the texts. Afterwards brackets,
  // dashes and commas inside codes read as in the layer text again, as the searches for node texts
  // in OriExpression need.
  for (TGClass_VarnikTreeNode* node = root; node != nullptr; node = node->GetNext()) {
    const std::string nodeText = node->Text();
    std::string back = MapPlainMarksBack(nodeText);
    if (back != nodeText) node->SetText(back);
  }
}

// ---- Node information ----

std::string TVarnikTreeSEP3::GetDicDesc(std::string_view TheCode, bool& HasSZ) const {
  static constexpr std::pair<std::string_view, std::string_view> kPrefixes[] = {
      {"S:", "S3STRAT"}, {"P:", "S3PETRO"}, {"G:", "S3GENES"},
      {"F:", "S3FARBE"}, {"Z:", "S3ZUSAT"}, {"R:", "S3BOGRP"}};
  for (const auto& [prefix, dictionary] : kPrefixes) {
    if (TheCode.starts_with(prefix)) {
      HasSZ = true;
      return std::string(dictionary);
    }
  }
  HasSZ = false;
  return DefDict;
}

bool TVarnikTreeSEP3::GetNodeCodeInfo(TGClass_VarnikTreeNode* ANode, TSEP3_NodeCodeInfo& NodeCodeInfo) {
  return GetNodeCodeInfo(ANode, 0, SEP, NodeCodeInfo);
}

// Answers false just for null and for markers. For every other node it answers true, even if the
// look-up fails; failures are told by Err, CodeFound and TypOK. Pass a fresh info, because the
// first error is kept and fields not set on the path taken hold their old values. AlterDict and
// Restriction are inputs. The unit of numbers comes from CurrentNumberUnit, which the caller sets.
bool TVarnikTreeSEP3::GetNodeCodeInfo(TGClass_VarnikTreeNode* ANode, std::int32_t TranslateTRC,
                                      TWB_WhatText TranslateTXWhat, TSEP3_NodeCodeInfo& NodeCodeInfo) {
  if (ANode == nullptr || IsMarkerText(ANode->Text())) return false;
  TSEP3_NodeCodeInfo& info = NodeCodeInfo;
  info.Node = ANode;
  info.Dictionaries = Dictionaries();
  const auto setErr = [&info](std::int32_t message) {
    if (info.Err == 0) info.Err = message;
  };

  // 1. The prefix names the dictionary.
  info.TheCode = ANode->Text();
  info.DicDesc = GetDicDesc(info.TheCode, info.HasSZ);
  if (info.HasSZ) {
    info.TheCode.erase(0, 2);
    if (info.TheCode.empty()) {
      setErr(kMsgSEP3CodeAfterPrefix);
      return true;
    }
  }
  // 2.
  const std::string searched = info.AlterDict.empty() ? info.DicDesc : info.AlterDict;
  const TGClass_Dictionary* dictionary =
      info.Dictionaries != nullptr ? info.Dictionaries->GetDictionaryByDescriptor(searched) : nullptr;
  if (dictionary == nullptr) {
    setErr(kMsgDictionaryNotFound);
    return true;
  }
  const bool inGroup = IsAttribut(ANode);

  // 3. Munsell colours.
  bool munsellLike = false;
  bool found = false;
  bool number = false;
  if (info.DicDesc == "S3FARBE") {
    bool complete = false;
    // An incomplete colour is remembered in munsellLike and goes on as an ordinary code. If that
    // search fails as well, the message speaks of the colour syntax and not of an unknown code.
    munsellLike = IsMunsellColorCode(info.TheCode, complete);
    if (munsellLike && complete) {
      if (!inGroup) {
        setErr(kMsgSEP3MunsellOutsideAttribute);
        return true;
      }
      AssignTypesOfOption(*dictionary, 6, info);
      info.Klar = info.TheCode;
      info.TheType = sct_Munsell;
      found = true;
    }
  }

  // A complete colour has its text and types already, so it goes straight to the final checks.
  if (info.TheType != sct_Munsell) {
    // 4. Sign suffix and quantity.
    info.FZ = ' ';
    info.Zahl = 0;
    // The sign is taken off before the digit because it stands behind it: "x2?" gives the sign
    // "?", then the quantity 2 and the code "x".
    if (!info.TheCode.empty()) {
      const char last = info.TheCode.back();
      if (last == '?' || last == '!' || last == '%') {
        info.FZ = last;
        info.TheCode.pop_back();
      }
    }
    // Codes listed as such by the dictionary keep their final digit, as it is part of the code and
    // no quantity.
    if (!(dictionary->Description()->UseExtIntCodes() && dictionary->Codes()->InExtIntCodes(info.TheCode))) {
      int digit = 0;
      info.TheCode = SplitTrailingDigit(info.TheCode, 1, 5, digit);
      info.Zahl = digit;
    }

    // 5. The lookup.
    std::string translation;
    // A composed code is split into entries. An entry "=" without a code asks for the adjective
    // form of the part before it. Another entry without a code is an unknown piece: it is copied
    // as it stands and the whole code counts as not found.
    if (dictionary->Description()->AllowConcatCode()) {
      info.TypOK = false;
      std::vector<std::pair<std::string, TGClass_DictionaryCode*>> entries;
      dictionary->SEARCH_ConcatCodes(info.TheCode, info.Restriction.get(), entries);
      bool failed = entries.empty();
      bool any = false;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [entry, code] = entries[i];
        if (code == nullptr) {
          if (entry != "=") {
            translation += entry;
            failed = true;
          }
          continue;
        }
        // The first part decides the types and definitions of the whole; later parts add only
        // their text.
        if (!any) info.SetDictCode(*code);
        any = true;
        const std::string text = code->TranslationLong(TranslateTRC, false, false);
        if (i + 1 < entries.size() && entries[i + 1].first == "=" && entries[i + 1].second == nullptr) {
          translation += TGClass_Dictionary::SEARCH_ReplaceLich(text, TranslateTRC);
        } else {
          if (TranslateTRC == 5 && !translation.empty()) translation += '-';
          translation += text;
        }
      }
      found = any && !failed;
    } else {
      // The look-up may change the sign, so it is read back afterwards.
      char32_t fz = static_cast<unsigned char>(info.FZ);
      const TGClass_DictionaryCode* code = dictionary->SEARCH_CODEExt(info.TheCode, fz, info.Restriction.get());
      info.FZ = static_cast<char>(fz);
      if (code != nullptr) {
        info.SetDictCode(*code);
        found = true;
        translation = TranslateTXWhat == DIN
                          ? code->TranslationNorm(TranslateTRC) +
                                dictionary->PARAMS_GetNormExtension(info.Zahl, TranslateTRC)
                          : code->TranslationLong(TranslateTRC, false, false);
      }
    }
    // An unknown code stands for itself, so callers always have something to show. CodeLong is the
    // text without quantity and sign, Klar the one with both.
    if (translation.empty()) translation = info.TheCode;
    info.CodeLong = translation;
    std::string klar = translation;
    // In the DIN form the quantity already came in as the norm extension, so it is not put in
    // front a second time.
    if (found && TranslateTXWhat != DIN) {
      const std::string numberText =
          dictionary->PARAMS_GetNumberTranslation(info.Zahl, TranslateTRC, info.DictCode->TranslateNumberType());
      if (!numberText.empty()) klar = numberText + " " + klar;
    }
    // Puts an unknown code together again: "x2?" was split into "x", 2 and "?" and is shown as
    // "x2?".
    if (!found && info.Zahl != 0) klar += std::to_string(info.Zahl);
    if (info.FZ != ' ') klar += info.FZ;
    info.Klar = klar;
    if (found) info.TheType = sct_Code;

    // 6. A quantity the code cannot take.
    if (found && info.Zahl != 0 && info.DictCode->TranslateNumberType() == dctnu_Empty) {
      setErr(kMsgSEP3NoQuantity);
      info.TheCode += std::to_string(info.Zahl);
      return true;
    }

    // 7. Numbers.
    if (!found) {
      std::string digits = info.TheCode;
      info.GGZ = ' ';
      if (!digits.empty() && (digits.front() == '<' || digits.front() == '>')) {
        info.GGZ = digits.front();
        digits.erase(0, 1);
      }
      number = ReadDotNumber(digits);
      if (number) {
        // Reported but not fatal: the number is still read and gets its text and type.
        if (!inGroup) setErr(kMsgSEP3NumberOnlyAttribute);
        info.Klar = info.GGZ != ' ' ? std::string(1, info.GGZ) : std::string();
        const std::size_t point = digits.find('.');
        if (info.FZ == '%') {
          if (point != std::string::npos) {
            setErr(kMsgSEP3PercentWhole);
          } else {
            AssignTypesOfOption(*dictionary, 5, info);
            info.Klar += digits + "%";
            info.TheType = sct_ProzentZahl;
          }
        } else {
          // "1.234567" has eight characters with the point at index 1, which leaves six decimals
          // and is reported; five are accepted.
          if (point != std::string::npos && digits.size() - point - 1 > 5) setErr(kMsgSEP3MaxDecimals);
          info.Klar += digits;
          if (CurrentNumberUnit == NumberUnitGrad) {
            info.Klar += "\u00B0";
            info.TheType = sct_GradZahl;
          } else {
            info.TheType = sct_Zahl;
            if (CurrentNumberUnit == NumberUnitMeter) info.Klar += "m";
          }
          // The number types are written into a code of the node's own, as no code of the
          // dictionary stands behind a number. CodeFound and TypOK then hold for it like for any
          // code.
          dictionary->TYPES_DefineNumberType(*info.OwnDictCode().CodeTypes());
          info.CodeFound = true;
          info.TypOK = true;
        }
        return true;
      }
    }
  }

  // 8. What is left to report.
  if (!found && !number) setErr(munsellLike ? kMsgSEP3MunsellSyntax : kMsgCodeNotFound);
  // These checks run from the weightiest to the least: since the first message is kept, an unknown
  // code is not reported as one without a type.
  if (!info.TypOK) setErr(kMsgSEP3CodeWithoutType);
  if (info.CodeFound && info.DictCode->CodeTypes()->Types()->HasID(89) && !inGroup) setErr(kMsgSEP3OnlyAttribute);
  return true;
}

// ---- Attribute navigation ----

bool TVarnikTreeSEP3::NodeIsAttributChar(const TGClass_VarnikTreeNode* ANode) {
  if (ANode == nullptr) return false;
  const std::string text = ANode->Text();
  if (IsGroupText(text)) return true;
  // Without message tables the text is empty, and an empty node is no group.
  const std::string attributedBy = GetResourceText(kMsgSEP3AttributedBy);
  return !attributedBy.empty() && text == attributedBy;
}

bool TVarnikTreeSEP3::IsAttribut(const TGClass_VarnikTreeNode* ANode) { return CountParentAtt(ANode) > 0; }

// Gives the depth of nesting: in a(b(c)) a has 0, b has 1 and c has 2. The node itself is not
// counted, so an outermost group has 0.
std::int32_t TVarnikTreeSEP3::CountParentAtt(const TGClass_VarnikTreeNode* ANode) {
  std::int32_t count = 0;
  if (ANode == nullptr) return 0;
  // A group the attribute check has marked is still a group for the codes in it.
  for (const auto* parent = ANode->ParentNode(); parent != nullptr; parent = parent->ParentNode())
    if (IsGroupText(parent->Text())) ++count;
  return count;
}

// Looks at the children only and returns the first group. AttNode is null whenever the answer is
// false.
bool TVarnikTreeSEP3::HasDirectAttribut(const TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode*& AttNode) {
  AttNode = nullptr;
  if (ANode == nullptr) return false;
  for (auto* child = ANode->GetFirstChild(); child != nullptr; child = ANode->GetNextChild(child)) {
    if (child->Text() == kSEP3AttributeGroup) {
      AttNode = child;
      return true;
    }
  }
  return false;
}

// A member of an enumeration or transition also has the attributes of its list: for a list [a, b,
// group] both a and b answer with that group. A group of the node's own comes first.
bool TVarnikTreeSEP3::HasAttribut(const TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode*& AttNode) {
  if (HasDirectAttribut(ANode, AttNode)) return true;
  const TGClass_VarnikTreeNode* parent = ANode != nullptr ? ANode->ParentNode() : nullptr;
  if (parent == nullptr) return false;
  const std::string text = parent->Text();
  if (text != kSEP3Enumeration && text != kSEP3Transition) return false;
  return HasDirectAttribut(parent, AttNode);
}

// Jumps only when it is called on a group. From any other node it takes the plain next one, which
// may be a group, so a walk visits the group node but not its contents. It can leave the subtree
// where a walk began; callers must check for that themselves.
TGClass_VarnikTreeNode* TVarnikTreeSEP3::DoNextSkipAtt(const TGClass_VarnikTreeNode* ANode) {
  if (ANode == nullptr) return nullptr;
  if (!IsGroupText(ANode->Text())) return ANode->GetNext();
  if (!ANode->HasChildren()) return nullptr;
  // The first node after the group's subtree: the next sibling of it or of an ancestor.
  for (const TGClass_VarnikTreeNode* node = ANode; node != nullptr; node = node->ParentNode())
    if (TGClass_VarnikTreeNode* sibling = node->GetNextSibling()) return sibling;
  return nullptr;
}

// Adds to CodeList without clearing it. ParentNode itself is included if it holds a code.
// Excluding a node leaves out that node only; the nodes below it are still visited.
void TVarnikTreeSEP3::GetSubCodeList(TGClass_VarnikTreeNode* ParentNode,
                                     const TGClass_VarnikTreeNode* ExcludeThisNode,
                                     TSEP3_NodeCodeInfoList& CodeList) {
  if (ParentNode == nullptr) return;
  for (TGClass_VarnikTreeNode* node = ParentNode; node != nullptr && (node == ParentNode || node->HasAsParent(ParentNode));
       node = DoNextSkipAtt(node)) {
    if (node == ExcludeThisNode) continue;
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (GetNodeCodeInfo(node, 0, Klartext, *info)) CodeList.push_back(std::move(info));
  }
}

bool TVarnikTreeSEP3::IsSubLayerNode(TGClass_VarnikTreeNode* ANode) {
  const ILoadedDictionaries* dictionaries = Dictionaries();
  const TGClass_Dictionary* sart = dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor("S3SART") : nullptr;
  if (sart == nullptr || ANode == nullptr || IsMarkerText(ANode->Text())) return false;
  std::string code = ANode->Text();
  bool hasSZ = false;
  const std::string own = GetDicDesc(code, hasSZ);
  // A prefix other than "P:" rules the node out at once; "P:" is cut off, so that the same code
  // can be sought in both dictionaries.
  if (hasSZ) {
    if (!code.starts_with("P:")) return false;
    code.erase(0, 2);
  }
  if (code.empty()) return false;
  // Takes off one quantity digit, since the dictionaries are searched for the bare code.
  if (code.back() >= '1' && code.back() <= '5') code.pop_back();
  if (!sart->TYPES_CodeHasType(code, 86)) return false;
  const TGClass_Dictionary* ownDictionary = dictionaries->GetDictionaryByDescriptor(own);
  // A code that only S3SART knows is a sub-layer. If the node's own dictionary has it as well, it
  // must carry one of the two attribute types there.
  if (ownDictionary == nullptr || !ownDictionary->SEARCH_CODEExists(code)) return true;
  return ownDictionary->TYPES_CodeHasTypeNameInList(code, "Attri_A", 0) ||
         ownDictionary->TYPES_CodeHasTypeNameInList(code, "Attri_B", 0);
}

// Nodetyp is either a marker, compared with the text of the node, or the decimal number of a type.
// Anything else, such as "12a" or an empty text, answers false.
bool TVarnikTreeSEP3::CheckTyp(TGClass_VarnikTreeNode* ANode, std::string_view Nodetyp) {
  if (ANode == nullptr) return false;
  if (Nodetyp == kSEP3Enumeration || Nodetyp == kSEP3Transition || Nodetyp == kSEP3AttributeGroup ||
      Nodetyp == kSEP3Root)
    return ANode->Text() == Nodetyp;
  std::uint32_t typeID = 0;
  const auto [end, error] = std::from_chars(Nodetyp.data(), Nodetyp.data() + Nodetyp.size(), typeID);
  if (error != std::errc() || end != Nodetyp.data() + Nodetyp.size()) return false;
  TSEP3_NodeCodeInfo info;
  return GetNodeCodeInfo(ANode, info) && info.TypOK && info.DictCode->CodeTypes()->Types()->HasID(typeID);
}

// Notes for each code which delimiter stood before it: 1 for ",", 2 for "-", 3 for "+" and 4 for
// anything else, the start of the text included. In "a,b+c(d)" a gets 4, b 1, c 3 and d 4.
void TVarnikTreeSEP3::GenerateDelimiterInfo() {
  std::string remaining = OriExpression;
  for (TGClass_VarnikTreeNode* node = RootNode(); node != nullptr; node = node->GetNext()) {
    // Every node but a marker has code information; only that matters here, not the look-up.
    const std::string code = node->Text();
    if (IsMarkerText(code)) continue;
    const std::size_t at = remaining.find(code);
    if (at == std::string::npos) continue;
    // A view into remaining, so it has to be read before the erase below.
    const std::string_view before = std::string_view(remaining).substr(0, at);
    node->StateIndex = before == "," ? 1 : before == "-" ? 2 : before == "+" ? 3 : 4;
    remaining.erase(0, at + code.size());
  }
}

// ---- Depths ----

double TVarnikTreeSEP3::GetDepthFromObThickness(double AThickness) const {
  // A value smaller than the thickness of the layer is measured down from its top; any other is
  // taken as a depth already. For a layer from 2 to 5, 1 gives 3 and 4 stays 4.
  return AThickness < UK - OK ? OK + AThickness : AThickness;
}

double TVarnikTreeSEP3::GetDepthFromUnThickness(double AThickness) const {
  // The same rule measured up from the base: for a layer from 2 to 5, 1 gives 4, while 3 equals
  // the full thickness and stays 3.
  return AThickness < UK - OK ? UK - AThickness : AThickness;
}

}  // namespace varnik
