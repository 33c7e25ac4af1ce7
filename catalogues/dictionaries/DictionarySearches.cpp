// The dictionary's prepared lists: long texts for pickers, the code table of lookup links, type
// names and code lists by type, resource-language copies, and the selection tree of the class tree.
#include "catalogues/dictionaries/Dictionary.h"

#include <algorithm>

#include "core/app/LocalizeStrings.h"
#include "core/model/MemoryTable.h"
#include "core/model/NamedTree.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Derives pick lists, lookup tables, type lists and display trees from the dictionary's codes,
// type parameters and class tree. Texts come either from the default language or through search
// IDs worked out from the wanted list language. The type methods choose among a code's three ID
// lists by number. TREE_GenTree copies the class tree into a display tree whose nodes point back
// at the dictionary's own nodes, and TREE_RemoveEmptyClassNodes prunes by those pointers. The
// dictionary tree must therefore stay in place as long as the display tree's data is used.
constexpr std::int32_t kLookupFieldSize = 255;

// Type options that stand for a kind of value rather than for codes, and the text naming each.
struct TTypeOptionText {
  std::int32_t Option;
  // Number of the resource text that TYPES_GetCodesByTypeList puts into its list for a type with
  // this option.
  std::uint16_t Message;
};
constexpr TTypeOptionText kTypeOptionTexts[] = {{4, 4007}, {5, 4020}, {6, 4021}};
// The same option as the first entry of kTypeOptionTexts; a change to one needs the other changed
// too.
constexpr std::int32_t kTypeOptionNumber = 4;

// The automatic setting is resolved at the moment of the call, so a list built earlier does not
// follow a later change of CurrentUILanguage.
TResourceLanguage ListLanguageOf(TResourceLanguage language) {
  return language == gstr_automatic ? CurrentUILanguage : language;
}

// Lists 0 and 1 name Types and Transitions; any other number the Attributes.
const TGClass_IDList* ChosenTypeList(const TGClass_DictionaryCodeTypes& types, std::int32_t listNumber) {
  if (listNumber == 0) return types.Types();
  if (listNumber == 1) return types.Transitions();
  return types.Attributes();
}

// Blanks around the number are trimmed before parsing, while the error message quotes the text as
// it was passed in.
std::int32_t StrictInteger(const std::string& text) {
  std::int32_t value = 0;
  if (!TryParseInt32(Trim(text), value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

// The data of a selection node: the dictionary tree node, null for a hidden node.
TGClass_DictionaryTreeNode* DictionaryNodeOf(const TGClass_VarnikTreeNode& node) {
  // The cast is unchecked, so nothing but a dictionary tree node may be stored as data in trees
  // that come here.
  return static_cast<TGClass_DictionaryTreeNode*>(node.Data());
}

}  // namespace

// ---- Languages ----

void TGClass_Dictionary::CopyResLanguage(std::int32_t AFromTRC, std::int32_t AToTRC) {
  // The slot written is that of the source's language: the target definition keeps its own stream
  // text and gains the source text as a variant in AFromTRC's language.
  const TResourceLanguage language = DictionaryResourceLanguage(AFromTRC);
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    const TGClass_DictionaryCodeDefs* defs = codes->CodeAt(i)->CodeDefs();
    const TGClass_DictionaryCodeDef* from = defs->FindCodeDef(AFromTRC);
    const TGClass_DictionaryCodeDef* to = defs->FindCodeDef(AToTRC);
    // Both definitions must exist already; a code lacking either is skipped and no definition is
    // created. A text already in this language slot is replaced.
    if (from != nullptr && to != nullptr) to->LongLocalizeStrings()->SetString(language, from->LongStream());
  }
  for (std::int32_t i = 0; i < Params()->Count(); ++i) {
    const TGClass_DictionaryParamDefs* defs = Params()->ParamAt(i)->ParamDefs();
    const TGClass_DictionaryParamDef* from = defs->FindParamDef(AFromTRC);
    const TGClass_DictionaryParamDef* to = defs->FindParamDef(AToTRC);
    if (from != nullptr && to != nullptr) to->ContentLocalizeStrings()->SetString(language, from->ContentStream());
  }
}

// ---- Lists ----

void TGClass_Dictionary::GetDefaultLongs(TStringList& List, std::vector<TG_Varnik*>& objects,
                                         TDictionaryBuildListOptions BuildOptions,
                                         const TDictionaryQueryRestriction* Restriction,
                                         TResourceLanguage ListLanguage) const {
  List.Clear();
  objects.clear();
  const TResourceLanguage language = ListLanguageOf(ListLanguage);
  // ListLanguage counts only together with dicblo_DefineListLanguage. The default texts also serve
  // when the dictionary's default standard already has the wanted language, and searchIDs then
  // stays empty.
  const bool useDefault = !BuildOptions.Contains(dicblo_DefineListLanguage) ||
                          DictionaryResourceLanguage(Description()->DefaultStandard()) == language;
  const std::vector<std::int32_t> searchIDs = useDefault ? std::vector<std::int32_t>{} : DictionarySearchIDs(language);

  TStringList work;
  std::vector<TG_Varnik*> workObjects;
  // Asking for tree order without a tree falls back to the sorted list.
  const bool byTree = BuildOptions.Contains(dicblo_OrderByTreeStructure) && TREE_HasTree();
  if (!byTree) {
    // Different codes may share a long text, so duplicates must be accepted or entries would be
    // lost. In the sorted list a text lands at its sort position, and its object has to go to the
    // same index in workObjects.
    work.SetDuplicates(dupAccept);
    work.SetSorted(true);
  }
  // Added while both lists are empty, so text and null object meet at index 0.
  if (BuildOptions.Contains(dicblo_AddEmptyEntry)) {
    work.Add("");
    workObjects.push_back(nullptr);
  }
  if (byTree) {
    // The tree's order is the list's order; restrictions do not apply here.
    DictionaryTree()->RootNode()->Walk([&](TGClass_DictionaryTreeNode* node) {
      if (TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(*node)) {
        code->AddLongToList(useDefault, searchIDs, work, workObjects);
      }
      return true;
    });
  } else {
    std::vector<TGClass_DictionaryCode*> candidates;
    // Class nodes narrow the candidates first; the prefix and category tests below then apply on
    // top. An empty ClassNodes means no restriction by class.
    if (Restriction != nullptr && !Restriction->ClassNodes.empty()) {
      TREE_GetCodesForClassData(Restriction->ClassNodes, candidates);
    } else {
      for (std::int32_t i = 0; i < Codes()->Count(); ++i) candidates.push_back(Codes()->CodeAt(i));
    }
    for (TGClass_DictionaryCode* code : candidates) {
      if (Restriction != nullptr) {
        // The prefix test is case-sensitive: "Sa" keeps "Sand" but drops "sand".
        if (!Restriction->CodeStartsWith.empty() && !code->Code().starts_with(Restriction->CodeStartsWith)) continue;
        if (!Restriction->InputCategory.empty() && !code->CodeHasInputCategory(Restriction->InputCategory)) continue;
      }
      code->AddLongToList(useDefault, searchIDs, work, workObjects);
    }
  }
  // Text and object are paired by index alone, so List itself must be unsorted and accept
  // duplicates; otherwise its entries would no longer match objects.
  for (int i = 0; i < work.Count(); ++i) {
    List.Add(work[i]);
    objects.push_back(workObjects[static_cast<std::size_t>(i)]);
  }
}

void TGClass_Dictionary::GetDictionaryAsTable(TVarnikMemTable& ATable, std::string_view AFieldName1,
                                              std::string_view AFieldName2) const {
  // The table is closed and its old fields dropped first, so it can be reused; the new fields must
  // be defined before Open and the records appended after it.
  ATable.Close();
  ATable.ClearFieldDefs();
  ATable.AddFieldDef(AFieldName1, TVarnikMemFieldType::String, kLookupFieldSize);
  ATable.AddFieldDef(AFieldName2, TVarnikMemFieldType::String, kLookupFieldSize);
  ATable.Open();
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    ATable.AppendRecord({TVarValue(codes->CodeAt(i)->Code()), TVarValue(codes->CodeAt(i)->DefaultLong())});
  }
}

// ---- Types ----

bool TGClass_Dictionary::TYPES_CodeHasTypeNameInList(std::string_view Code, std::string_view TypeName,
                                                     std::int32_t TypeListNr) const {
  const TGClass_DictionaryCode* code = Codes()->SEARCH_SearchCode(Code, false);
  const TGClass_DictionaryTypeParam* type = TypeParams()->FindParamByTypeName(TypeName);
  // An unknown code and an unknown type name both give false, just like a type that is not in the
  // list.
  if (code == nullptr || type == nullptr) return false;
  return ChosenTypeList(*code->CodeTypes(), TypeListNr)->HasID(static_cast<std::uint32_t>(type->TypeID()));
}

// A separator goes only behind a text already written: unknown leading types leave no trace.
std::string TGClass_Dictionary::TYPES_GetTypeNames(const TGClass_IDList& Types) const {
  std::string result;
  for (std::int32_t i = 0; i < Types.Count(); ++i) {
    // The names "", "A", "B" give "A,B", whereas "A", "", "B" give "A,,B".
    if (!result.empty()) result += ',';
    result += TYPES_GetCodeTypeName(static_cast<std::int32_t>(Types.GetID(i)));
  }
  return result;
}

void TGClass_Dictionary::TYPES_GetTypeList(const TGClass_IDList& Types, TStringList& List, bool WithDescNumb) const {
  for (std::int32_t i = 0; i < Types.Count(); ++i) {
    const std::string id = std::to_string(Types.GetID(i));
    const TGClass_DictionaryTypeParam* type = TypeParams()->FindParamByID(static_cast<std::int32_t>(Types.GetID(i)));
    // A type without a parameter is shown by its number. With WithDescNumb, ID 7 named "Clay"
    // becomes "Clay", a tab and "[7]"; unnamed it becomes "7", a tab and "[7]". Lines are appended
    // to whatever List already holds.
    std::string line = type != nullptr ? type->TypeName() : id;
    if (WithDescNumb) line += "\t[" + id + "]";
    List.Add(std::move(line));
  }
}

void TGClass_Dictionary::TYPES_GetCodesByTypeList(std::int32_t CompareList, const TStringList& Types,
                                                  TStringList& List, bool OnlyCodes) const {
  std::vector<std::uint32_t> numbers;
  for (const std::string& entry : Types) {
    // An entry that is not a number throws here, before any code is listed, though texts for
    // earlier entries may already be in List.
    const std::int32_t number = StrictInteger(entry);
    numbers.push_back(static_cast<std::uint32_t>(number));
    const std::int32_t option = TYPES_GetTypeOptionOfType(number);
    for (const TTypeOptionText& optionText : kTypeOptionTexts) {
      if (optionText.Option != option) continue;
      std::string text = GetResourceText(optionText.Message);
      // Several types with the same option add their text just once.
      if (List.IndexOf(text) < 0) List.Add(std::move(text));
    }
  }
  const TGClass_DictionaryCodes* codes = Codes();
  for (std::int32_t i = 0; i < codes->Count(); ++i) {
    const TGClass_DictionaryCode* code = codes->CodeAt(i);
    const TGClass_IDList* list = ChosenTypeList(*code->CodeTypes(), CompareList);
    // One matching type is enough for a code to be listed. With no types given, none_of is true
    // for each code and none is listed.
    if (std::none_of(numbers.begin(), numbers.end(), [&](std::uint32_t n) { return list->HasID(n); })) continue;
    List.Add(OnlyCodes ? code->Code() : code->DefaultLong() + " (" + code->Code() + ")");
  }
}

// Appends without looking for duplicates, as the stored type lists always have.
void TGClass_Dictionary::TYPES_DefineNumberType(TGClass_DictionaryCodeTypes& Types) const {
  for (TG_Object* item : *TypeParams()) {
    const auto* type = dynamic_cast<const TGClass_DictionaryTypeParam*>(item->AsVarnik());
    if (type == nullptr || type->TypeOption() != kTypeOptionNumber) continue;
    const auto id = static_cast<std::uint32_t>(type->TypeID());
    // Entering the ID in all three lists means that ChosenTypeList finds it under any list number.
    Types.Types()->AddID(id);
    Types.Transitions()->AddID(id);
    Types.Attributes()->AddID(id);
  }
}

// ---- Class tree ----

void TGClass_Dictionary::TREE_ClearNodeData() {
  DictionaryTree()->RootNode()->Walk([](TGClass_DictionaryTreeNode* node) {
    node->SetNodeData("");
    return true;
  });
}

std::string TGClass_Dictionary::TREE_BuildValidKeysTree(const TStringList& AList) {
  // Replaces the dictionary's current tree, so the root is fetched only after the reset. The valid
  // keys then hang directly below it, without classes.
  TREE_Reset();
  TGClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  root->SetNodeData("%ValidKeys");
  std::string result;
  for (const std::string& key : AList) {
    if (SEARCH_CODEExists(key)) {
      root->AddChild(dicttn_code, key);
    } else {
      // An empty result means that every key exists; otherwise it carries the message for the last
      // unknown key.
      result = GetResourceTextFmt(kMsgInvalidKey, {key});
    }
  }
  return result;
}

void TGClass_Dictionary::TREE_GenTree(TGClass_VarnikTree& ATree, const TDictionaryQueryRestriction* ARestriction,
                                      TResourceLanguage AListLanguage) {
  FMaxCodeLen = 0;
  const std::vector<std::int32_t> searchIDs = DictionarySearchIDs(ListLanguageOf(AListLanguage));
  const std::string startsWith = ARestriction != nullptr ? ARestriction->CodeStartsWith : std::string();
  const std::string category = ARestriction != nullptr ? ARestriction->InputCategory : std::string();

  // A lambda cannot call itself by name, so it receives itself as the first argument. Parents are
  // added before their children because each added node is the parent passed down.
  auto visit = [&](auto& self, TGClass_DictionaryTreeNode* node, TGClass_VarnikTreeNode* parent) -> void {
    const TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(*node);
    std::string caption;
    if (node->NodeType() == dicttn_class) {
      caption = node->NodeName();
    } else if (code != nullptr) {
      // Returning here leaves out the whole branch below the code, not just the node.
      if (!startsWith.empty() && !code->Code().starts_with(startsWith)) return;
      caption = code->Code() + "\t" + code->FindLong(false, searchIDs);
      // Counted in characters rather than UTF-8 bytes: "Ä1" has length 2, although it takes three
      // bytes.
      FMaxCodeLen = std::max(FMaxCodeLen, static_cast<std::int32_t>(Utf8ToU32(code->Code()).size()));
    }
    // A node outside the category stays as a hidden step towards codes inside it.
    bool hidden = false;
    if (!category.empty() && !node->NodeHasInputCategory(category)) {
      // The walk breaks off with false at the first code inside the category, so the negated
      // result tells whether the branch leads to one. If it does not, the branch is dropped.
      const bool leadsToCategory = !node->Walk([&](TGClass_DictionaryTreeNode* below) {
        return below->NodeType() != dicttn_code || !below->NodeHasInputCategory(category);
      });
      if (!leadsToCategory) return;
      hidden = true;
      if (code != nullptr) caption = code->DefaultLong();
    }
    TGClass_VarnikTreeNode* added = ATree.Items()->AddChild(parent, caption);
    // Hidden nodes keep null data, and the pruning passes over them for that reason.
    if (!hidden) added->SetData(node);
    for (std::int32_t i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i), added);
  };
  visit(visit, DictionaryTree()->RootNode(), nullptr);

  // Without a prefix or category nothing was filtered out, and classes that are empty in the
  // dictionary stay visible.
  if (!startsWith.empty() || !category.empty()) TREE_RemoveEmptyClassNodes(ATree);
}

// One deletion per walk: deleting changes the nodes the walk would step to.
void TGClass_Dictionary::TREE_RemoveEmptyClassNodes(TGClass_VarnikTree& Tree) {
  for (;;) {
    TGClass_VarnikTreeNode* first = Tree.Items()->GetFirstNode();
    // The first node is kept even when everything below it has gone, which also ends the loop.
    if (first == nullptr || !first->HasChildren()) return;
    TGClass_VarnikTreeNode* empty = first;
    while (empty != nullptr) {
      const TGClass_DictionaryTreeNode* data = DictionaryNodeOf(*empty);
      if (data != nullptr && data->NodeType() == dicttn_class && !empty->HasChildren()) break;
      empty = empty->GetNext();
    }
    if (empty == nullptr) return;
    // Deleting a class can leave its parent empty, and the next pass finds that one. With root > A
    // > B and no codes, B goes first, then A, and the root remains.
    empty->Delete();
  }
}

}  // namespace varnik
