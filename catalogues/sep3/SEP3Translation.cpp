// The plain-text translation of a SEP3 code tree, its readable markers, and the grain-fraction
// parts and consistency signs of its codes. Borehole logs translate and split every layer, so
// the bracket expressions are compiled once and the walks run once over the tree.
#include "catalogues/sep3/SEP3Translation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegexSearch.h"

namespace varnik {

namespace {

// A transition of two codes in brackets: "(", code, "-", code, ")"; a code starts with a letter,
// "*", "+", "^" or '"' and goes on with those or digits.
constexpr std::string_view kTransitionPair = R"((?i)\([a-z*+^"][a-z0-9*+^"]*-[a-z*+^"][a-z0-9*+^"]*\))";

// Anchored at the start of the text: "(a-b)c" matches, "c(a-b)" does not.
const TRegexPattern& LeadingTransitionPair() {
  static const TRegexPattern pattern("^" + std::string(kTransitionPair));
  return pattern;
}

const TRegexPattern& TransitionPair() {
  static const TRegexPattern pattern(kTransitionPair);
  return pattern;
}

// Returns a copy, since DropPairBrackets rewrites the very text the match positions refer to. End
// lies one past the last matched character.
std::string Matched(std::string_view text, const TRegexMatch& match) {
  return std::string(text.substr(match.Begin, match.End - match.Begin));
}

// "(a-b)" becomes "a-b" wherever it occurs.
void DropPairBrackets(std::string& text, std::string_view pair) {
  // The pattern wants at least one character on each side of the dash, so a pair has five
  // characters or more and size() - 2 cannot wrap around.
  text = ReplaceAll(text, pair, pair.substr(1, pair.size() - 2));
}

// Bracketed transitions lose their brackets: a pair that opens the text, then every pair that
// stands behind some "(". The pairs are found once, in the text the opening pair left.
std::string WithoutTransitionBrackets(std::string text) {
  if (const auto match = LeadingTransitionPair().Find(text)) DropPairBrackets(text, Matched(text, *match));
  std::vector<std::string> pairs;
  for (const TRegexMatch& match : TransitionPair().FindAll(text)) pairs.push_back(Matched(text, match));
  for (const std::string& pair : pairs) {
    // Tests the text as the earlier passes left it. In "x((a-b))" the pair starts at 2 behind a
    // "(" at 1, so the text becomes "x(a-b)"; in "x(a-b)" the first "(" is the pair's own and it
    // stays. A pair listed twice is gone after its first pass and is skipped.
    const std::size_t first = text.find(pair);
    if (first == std::string::npos || text.find('(') >= first) continue;
    DropPairBrackets(text, pair);
  }
  return text;
}

bool IsNumberType(TSEP3_CodeType type) {
  return type == sct_Zahl || type == sct_GradZahl || type == sct_ProzentZahl;
}

// The text of a number in the shown form: ".5" is "0.5", the point the locale's separator.
std::string ShownNumber(std::string_view klar) {
  // With a decimal comma ".7m" becomes "0,7m". Only a point at the very start gets the zero.
  std::string text = klar.starts_with('.') ? "0" + std::string(klar) : std::string(klar);
  return ReplaceAll(text, ".", CharToUtf8(CurrentLocaleSettings().DecimalSeparator));
}

// Walks the nodes and the source text side by side. FRest is the part of the text not yet used up;
// each code found in it moves the delimiters before it and its own translation to FResult. This
// relies on the nodes coming in the order of their codes in the text. An object serves for one
// Run.
class TTranslationWalk {
 public:
  TTranslationWalk(TVarnikTreeSEP3& ATree, std::int32_t ALanguage, TWB_WhatText AWhat, bool AAppendBlanks)
      : FTree(ATree), FLanguage(ALanguage), FWhat(AWhat), FAppendBlanks(AAppendBlanks) {}

  std::string Run() {
    FRest = WithoutTransitionBrackets(FTree.OriExpression);
    for (TGClass_VarnikTreeNode* node = FTree.RootNode(); node != nullptr; node = node->GetNext()) VisitNode(node);
    // The bracket that opened a number was not written, so its closing partner at the end of the
    // text must go too: "a(7)" ends in "7m", not "7m)".
    if (FNumberMode && FRest.starts_with(')')) FRest.erase(0, 1);
    FResult += FRest;
    if (FLayerTypeLength > 0) MoveLayerTypeToEnd();
    return FResult;
  }

 private:
  void VisitNode(TGClass_VarnikTreeNode* node) {
    TSEP3_NodeCodeInfo info;
    // Markers carry no code, but passing one ends number mode, so a bracket behind it is written
    // again.
    if (!FTree.GetNodeCodeInfo(node, FLanguage, FWhat, info)) {
      FNumberMode = false;
      return;
    }
    // Remembers the length of the first S3SART translation in characters, not bytes, because the
    // text is later cut by characters. Zero means none seen so far.
    if (FLayerTypeLength == 0 && SameTextAscii(info.DicDesc, "S3SART")) FLayerTypeLength = CharLength(info.Klar);
    // GetNodeCodeInfo reads this unit when it meets a number, so it must be set before the walk
    // reaches the attributes of the code. It holds until the next code changes it.
    if (info.TheType == sct_Code) FTree.CurrentNumberUnit = NumberUnitOf(info);
    // Set before the delimiters are written, so that the "(" in front of a number is left out. It
    // stays set after the number, so that the next node or the end of Run can swallow the ")".
    if (IsNumberType(info.TheType)) FNumberMode = true;
    const std::string text = node->Text();
    if (const std::size_t at = FRest.find(text); at != std::string::npos) {
      // Must be known before AppendDelimiters, which takes the words for "+" and "-" from it.
      // Without a dictionary the delimiters before this code are dropped.
      FDictionary = FTree.Dictionaries() != nullptr ? FTree.Dictionaries()->GetDictionaryByDescriptor(info.DicDesc)
                                                    : nullptr;
      AppendDelimiters(std::string_view(FRest).substr(0, at));
      FResult += FNumberMode ? ShownNumber(info.Klar) : info.Klar;
      FRest.erase(0, at + text.size());
    }
    if (!IsNumberType(info.TheType)) FNumberMode = false;
  }

  // Numbers in the attributes of a code take its unit: degrees for codes that take angles.
  static TCurrentNumberUnit NumberUnitOf(const TSEP3_NodeCodeInfo& info) {
    // GetNodeCodeInfo adds "°" for degrees and "m" for metres; with the empty unit the number
    // stands alone.
    if (info.Node->Text() == "kgr") return NumberUnitEmpty;
    if (info.TypOK && info.DictCode->HasAttributeID(24)) return NumberUnitGrad;
    return NumberUnitMeter;
  }

  // The characters between two codes, in the dictionary of the code that follows them.
  void AppendDelimiters(std::string_view between) {
    if (FDictionary == nullptr) return;
    const bool asText = FWhat != DIN;
    char32_t previous = 0;
    for (const char32_t c : Utf8ToU32(between)) {
      switch (c) {
        case U'(':
          // A run of opening brackets gets one blank in front: "((" becomes " ((". Before a number
          // only the blank remains.
          if (previous != U'(') FResult += ' ';
          if (!FNumberMode) FResult += '(';
          break;
        case U')':
          // Just the first ")" after a number is swallowed. In "a(b(7))" the second one closes the
          // bracket that was written before b, so it must appear.
          if (FNumberMode) {
            FNumberMode = false;
          } else {
            FResult += ')';
          }
          break;
        case U'+': {
          const std::string plus = FDictionary->PARAMS_GetPlusTranslation(FLanguage, asText);
          FResult += plus.empty() ? "+" : plus;
          break;
        }
        case U'-': {
          const std::string minus = FDictionary->PARAMS_GetMinusTranslation(FLanguage, asText);
          FResult += minus.empty() ? "-" : minus;
          break;
        }
        case U',':
          FResult += FAppendBlanks ? ", " : ",";
          break;
        default:
          AppendUtf8(FResult, c);
      }
      previous = c;
    }
  }

  // The layer type that opened the text goes behind the description; brackets go.
  void MoveLayerTypeToEnd() {
    // Relies on the layer type standing at the very start of the result. With length 3, "Xyz
    // (abc)" becomes "(abc) Xyz" and then "abc Xyz". Erasing single bytes is enough, as UTF-8
    // never uses the bytes of "(" or ")" within a longer character.
    const std::string layerType = CopyLeft(FResult, FLayerTypeLength);
    FResult = Trim(CharSubstr(FResult, FLayerTypeLength)) + " " + layerType;
    std::erase_if(FResult, [](char c) { return c == '(' || c == ')'; });
  }

  TVarnikTreeSEP3& FTree;
  const std::int32_t FLanguage;
  const TWB_WhatText FWhat;
  const bool FAppendBlanks;
  const TGClass_Dictionary* FDictionary = nullptr;
  std::string FRest;
  std::string FResult;
  bool FNumberMode = false;
  std::int32_t FLayerTypeLength = 0;
};

// ---- Grain-fraction parts ----

bool IsCodeOfGroup(const TGClass_VarnikTreeNode* node, const TGClass_VarnikTreeNode* group) {
  return node != nullptr && node->HasAsParent(group);
}

// The code nodes of an attribute group, nested groups skipped.
TSEP3_NodeCodeInfoList CodesOfGroup(TVarnikTreeSEP3& tree, const TGClass_VarnikTreeNode* group) {
  TSEP3_NodeCodeInfoList codes;
  // Starts at the first child because DoNextSkipAtt, given the group itself, would jump over
  // everything in it. A nested group yields no information and is then passed with its contents.
  // The walk ends at the first node outside the group.
  for (TGClass_VarnikTreeNode* node = group->GetFirstChild(); IsCodeOfGroup(node, group);
       node = TVarnikTreeSEP3::DoNextSkipAtt(node)) {
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (tree.GetNodeCodeInfo(node, 0, Klartext, *info)) codes.push_back(std::move(info));
  }
  return codes;
}

// A code whose attributes name the sign of another component (type option 8) draws no part.
bool IsGrainPartCandidate(TVarnikTreeSEP3& tree, const TGClass_VarnikTreeNode* node) {
  // HasAttribut also finds a group attached to the enumeration or transition around the node, so
  // one shared attribute can rule out every member of the list.
  TGClass_VarnikTreeNode* group = nullptr;
  if (!TVarnikTreeSEP3::HasAttribut(node, group)) return true;
  const TSEP3_NodeCodeInfoList attributes = CodesOfGroup(tree, group);
  return std::none_of(attributes.begin(), attributes.end(),
                      [](const auto& attribute) { return attribute->NormTypeInCodeTypeList(8); });
}

// Compares nodes, not codes: the same code written twice in a text counts as two entries.
bool ListHoldsNode(const TSEP3_NodeCodeInfoList& list, const TGClass_VarnikTreeNode* node) {
  return std::any_of(list.begin(), list.end(), [node](const auto& info) { return info->Node == node; });
}

// Members of one enumeration all lead to the same shared group, so its codes are offered once per
// member; the node check keeps them single.
void AddGroupCodes(TVarnikTreeSEP3& tree, const TGClass_VarnikTreeNode* owner, TSEP3_NodeCodeInfoList& list) {
  TGClass_VarnikTreeNode* group = nullptr;
  if (!TVarnikTreeSEP3::HasDirectAttribut(owner, group)) return;
  for (auto& info : CodesOfGroup(tree, group)) {
    if (!ListHoldsNode(list, info->Node) && IsGrainPartCandidate(tree, info->Node)) list.push_back(std::move(info));
  }
}

// Step 1: the codes outside attribute groups; step 2: one growth by the direct attribute groups
// of the codes found and of the lists they belong to.
TSEP3_NodeCodeInfoList GrainPartCodes(TVarnikTreeSEP3& tree) {
  TSEP3_NodeCodeInfoList list;
  TGClass_VarnikTreeNode* root = tree.RootNode();
  for (TGClass_VarnikTreeNode* node = root != nullptr ? root->GetFirstChild() : nullptr; node != nullptr;
       node = TVarnikTreeSEP3::DoNextSkipAtt(node)) {
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (tree.GetNodeCodeInfo(node, 0, Klartext, *info) && IsGrainPartCandidate(tree, node))
      list.push_back(std::move(info));
  }
  // Fixed before the list grows, so codes added below are not expanded themselves. For a(b(c))
  // step 1 finds a, step 2 adds b, and c stays out.
  const std::size_t found = list.size();
  for (std::size_t i = 0; i < found; ++i) {
    // The node pointer is taken out first, because AddGroupCodes appends to the list and may move
    // its storage.
    const TGClass_VarnikTreeNode* node = list[i]->Node;
    AddGroupCodes(tree, node, list);
    const TGClass_VarnikTreeNode* parent = node->ParentNode();
    if (parent != nullptr && (parent->Text() == kSEP3Enumeration || parent->Text() == kSEP3Transition))
      AddGroupCodes(tree, parent, list);
  }
  return list;
}

const TGClass_DictionaryCodeDef* DefinitionIn(const TGClass_DictionaryCode& code, std::int32_t language) {
  return language == 0 ? code.CodeDefs()->DefaultCodeDef() : code.CodeDefs()->FindCodeDef(language);
}

std::uint8_t ClampedByte(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The first free reference takes the symbol while the second one is free.
void AddConsistency(const TSEP3_NodeCodeInfo& info, const TGClass_DictionaryCodeDef& definition,
                    TConsistencyRefs& Konsistenz) {
  // A DrawType of 0 marks a free entry. Once the second is taken, further signs are ignored.
  // Entries are not cleared here, so what the caller passes in decides how many can be filled.
  if (Konsistenz[1].DrawType != 0) return;
  TConsistencyRef& ref = Konsistenz[0].DrawType == 0 ? Konsistenz[0] : Konsistenz[1];
  ref.DrawType = definition.Graphic()->GraphicType();
  ref.SymbolNr = definition.Graphic()->SymbolNumber();
  definition.Sign()->DrawSign(ref.FillSign);
  ref.LegendText = info.CodeLong;
}

// Quantities 10 to 25 are tenths of the whole; smaller ones are the dictionary's classes.
void AddGrainPart(const TSEP3_NodeCodeInfo& info, const TGClass_DictionaryCodeDef& definition,
                  std::int32_t language, TWBO_GAnteile& parts) {
  const TGClass_DictionaryCodeSign& sign = *definition.Sign();
  // Zahl is the single digit written behind the code and 0 when there is none. Values from 10 up
  // can therefore come only from the intensity of the sign.
  const std::int32_t quantity = info.Zahl != 0 ? info.Zahl : sign.Intensity();
  std::int32_t percent = 0;
  std::string normExtension;
  // A quantity of 12 gives 120 and the largest, 25, gives 250, which still fits the byte it is
  // stored in. Other quantities need the dictionary; without it the percentage stays 0 and the
  // extension empty.
  if (quantity >= 10 && quantity <= 25) {
    percent = quantity * 10;
  } else if (const TGClass_Dictionary* dictionary =
                 info.Dictionaries != nullptr ? info.Dictionaries->GetDictionaryByDescriptor(info.DicDesc) : nullptr) {
    percent = dictionary->PARAMS_GetProzent(quantity);
    normExtension = dictionary->PARAMS_GetNormExtension(quantity, language);
  }
  parts.AddAnteil(info.TheCode, definition.Norm(), normExtension, info.CodeLong, sign.Intensity(),
                  info.DictCode->CodeBaseOption(TGClass_DictionaryCode::TranslateOptionUseCommaSeparatorBit),
                  ClampedByte(quantity), ClampedByte(percent), sign.BarWide(), 0, sign.Sign1(), sign.Sign2(),
                  sign.SignColor(), sign.BackColor());
}

}  // namespace

std::string Translate(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, bool /*DictionaryKA4*/,
                      std::string_view Inhalt, std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat,
                      bool TranslateNodeChars, bool AppendBlanks) {
  Tree.CreateTree(DictionaryDesc, Inhalt, 0, 0, false, 0);
  // The walk changes the unit as it goes. It is set to metres before, for numbers that precede any
  // code, and again after, so that later look-ups on this tree do not inherit the unit of the last
  // code.
  Tree.CurrentNumberUnit = NumberUnitMeter;
  std::string result = TTranslationWalk(Tree, TranslateTRC, TranslateTXWhat, AppendBlanks).Run();
  Tree.CurrentNumberUnit = NumberUnitMeter;
  // Has to follow the walk: GetNodeCodeInfo knows the markers by their original text and would
  // look up a replaced one as a code.
  if (TranslateNodeChars) ReplaceNodeChars(Tree, false);
  return result;
}

void ReplaceNodeChars(TVarnikTreeSEP3& Tree, bool /*DictionaryKA4*/) {
  static constexpr std::pair<std::string_view, std::uint16_t> kMarkerMessages[] = {
      {kSEP3Root, kMsgSEP3Description},          {kSEP3Enumeration, kMsgSEP3Enumeration},
      {kSEP3Transition, kMsgSEP3Transition},     {kSEP3AttributeGroup, kMsgSEP3AttributedBy},
      {kSEP3Blank, kMsgSEP3Space}};
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    const std::string text = node->Text();
    for (const auto& [marker, message] : kMarkerMessages) {
      if (text == marker) {
        node->SetText(GetResourceText(message));
        break;
      }
    }
  }
}

void GAnteile(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, std::string_view Inhalt,
              std::int32_t TranslateTRC, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) {
  Tree.CreateTree(DictionaryDesc, Inhalt, 0, 0, false, 0);
  for (const auto& info : GrainPartCodes(Tree)) {
    // The list also holds nodes whose look-up failed, since GetNodeCodeInfo answers true for them
    // as well.
    if (!info->CodeFound) continue;
    const TGClass_DictionaryCodeDef* definition = DefinitionIn(*info->DictCode, TranslateTRC);
    // A code may lack a definition in the wanted language; it is then left out, with no fallback
    // to the default one.
    if (definition == nullptr) continue;
    const std::uint8_t kind = info->DictCode->SymbolLogGroup();
    if (info->DictCode->IsKonsistenz()) {
      AddConsistency(*info, *definition, Konsistenz);
    } else if (kind == 0) {
      AddGrainPart(*info, *definition, TranslateTRC, GAnteile);
    }
  }
}

std::string SEP3Translate(std::string_view DictionaryDesc, bool DictionaryKA4, std::string_view Inhalt,
                          std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat, bool TranslateNodeChars,
                          bool AppendBlanks, const ILoadedDictionaries* Dictionaries) {
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  // Must come before Translate, which already needs the dictionaries to build the tree.
  tree->SetDictionaries(Dictionaries);
  return Translate(*tree, DictionaryDesc, DictionaryKA4, Inhalt, TranslateTRC, TranslateTXWhat, TranslateNodeChars,
                   AppendBlanks);
}

void SEP3GAnteile(std::string_view DictionaryDesc, std::string_view Inhalt, std::int32_t TranslateTRC,
                  TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) {
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  // Qualified because the parameter GAnteile hides the function of the same name.
  varnik::GAnteile(*tree, DictionaryDesc, Inhalt, TranslateTRC, GAnteile, Konsistenz);
}

}  // namespace varnik
