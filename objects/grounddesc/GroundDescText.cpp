// Property values of a ground type and their PROPERTY elements: free text, or the codes of the
// property's dictionary walked as a SEP3 code tree, plain texts in the translation type, with
// adjective endings made to agree for translation types 8 and 22. Log columns write one text
// per layer, thousands per page, with the same few values: each value's tree is built once per
// thread and kept, its codes read from the dictionary on every walk.
#include "objects/grounddesc/GroundDescText.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VersionHistory.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/Identifiers.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/grounddesc/GroundDescXslt.h"

namespace varnik {
namespace {

// Items of a code definition's grammar (class 918).
constexpr std::int32_t kUseGrammarIdent = 1;
// Read as a byte in CodeValue and cast straight to TCWB_GrammatikType, so the stored numbers must
// stay equal to the values of that enumeration.
constexpr std::int32_t kGrammarTypeIdent = 2;
// The delimiter state GenerateDelimiterInfo gives a node joined by "+".
constexpr std::int32_t kJoinedByPlus = 3;

// Guards the work on endings: CodeValue and UGLAgreeEnding return a text unchanged when this is
// false.
bool HasAgreement(std::int32_t translateTRC) {
  return translateTRC == kUGLGrammarTranslation1 || translateTRC == kUGLGrammarTranslation2;
}

std::string_view Ending(std::int32_t translateTRC, TCWB_GrammatikType type) {
  // Any translation type other than the first takes the second table, so callers must have settled
  // beforehand that the type has agreement at all.
  const auto& endings = translateTRC == kUGLGrammarTranslation1 ? kUGLEndings8 : kUGLEndings22;
  // A type beyond gcgrat_mehrzahl is mapped to the entry for gcgrat_unknown, which keeps the index
  // inside the table even for an unexpected stored byte.
  return endings[type <= gcgrat_mehrzahl ? type : gcgrat_unknown];
}

// What the walk of one value's code tree shares.
struct TPropertyWalk {
  TVarnikTreeSEP3& Tree;
  const TGClass_Dictionary& Dictionary;
  std::int32_t TranslateTRC;
  // The first type other than gcgrat_unknown that a code of this value brings with it. It is set
  // once, and UGLXML returns it.
  TCWB_GrammatikType Found = gcgrat_unknown;
  // The type the endings have to agree with. It starts as the caller's type; when that is unknown,
  // the first type found in the walk takes its place and then holds for the rest of the value.
  TCWB_GrammatikType Current;

  void WriteNode(TGClass_VarnikTreeNode* node, TUGLXMLNode& element);
  // Writes the children in sibling order into the element given. The order matters beyond the
  // output, because an earlier code can settle the type that later endings follow.
  void WriteChildren(TGClass_VarnikTreeNode* node, TUGLXMLNode& element) {
    for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
      WriteNode(child, element);
  }
  void WriteCode(TGClass_VarnikTreeNode* node, TUGLXMLNode& element, const TSEP3_NodeCodeInfo& info);
  void WriteTransition(TGClass_VarnikTreeNode* node, TUGLXMLNode& element);
  std::string CodeValue(const TSEP3_NodeCodeInfo& info);
  // A code can come from another dictionary than the one of the property. Its type names must be
  // read there; when no such dictionary is named or found, the property's own serves.
  const TGClass_Dictionary& CodeDictionary(const TSEP3_NodeCodeInfo& info) const {
    if (info.Dictionaries != nullptr && !info.DicDesc.empty())
      if (const TGClass_Dictionary* own = info.Dictionaries->GetDictionaryByDescriptor(info.DicDesc)) return *own;
    return Dictionary;
  }
};

void TPropertyWalk::WriteNode(TGClass_VarnikTreeNode* node, TUGLXMLNode& element) {
  const std::string text = node->Text();
  // Root and enumeration only hold their children together, so they leave no element of their own
  // and the children land directly in the parent's element.
  if (text == kSEP3Root || text == kSEP3Enumeration) {
    WriteChildren(node, element);
    return;
  }
  TSEP3_NodeCodeInfo info;
  // A code the dictionary does not know is no content (numbers are, with their unit).
  if (Tree.GetNodeCodeInfo(node, TranslateTRC, Klartext, info) && (info.CodeFound || info.TheType != sct_Unknown)) {
    WriteCode(node, element, info);
    return;
  }
  if (text == kSEP3Transition) {
    WriteTransition(node, element);
    return;
  }
  // Whatever is neither a code nor a transition still has its children walked, so known codes
  // below an unknown node are kept. An UNKNOWN element carries no Code or Value, hence the
  // unrecognised text itself does not reach the output.
  TUGLXMLNode& child = element.AddChild(text == kSEP3AttributeGroup ? "ATTRIBUTES" : "UNKNOWN");
  WriteChildren(node, child);
}

void TPropertyWalk::WriteCode(TGClass_VarnikTreeNode* node, TUGLXMLNode& element, const TSEP3_NodeCodeInfo& info) {
  TUGLXMLNode& content = element.AddChild("CONTENT");
  // The Type attribute is written only when the code's type is settled and its dictionary entry is
  // at hand. Of several type names the first is used, and an empty list gives "UNKNOWN"; without
  // the entry the attribute is missing altogether.
  if (info.TypOK && info.DictCode != nullptr) {
    TStringList types;
    CodeDictionary(info).TYPES_GetTypeList(*info.DictCode->CodeTypes()->Types(), types, false);
    content.SetAttribute("Type", types.Count() > 0 ? types[0] : std::string("UNKNOWN"));
  }
  content.SetAttribute("Code", info.TheCode);
  // CodeValue also settles Found and Current, so it must run before the children are written:
  // their endings are to follow the type of the code above them, not the other way round.
  content.SetAttribute("Value", CodeValue(info));
  WriteChildren(node, content);
}

std::string TPropertyWalk::CodeValue(const TSEP3_NodeCodeInfo& info) {
  // These early returns leave Found and Current as they are. A code without a grammar entry for
  // this translation type therefore neither changes its ending nor decides the ending of others.
  if (!HasAgreement(TranslateTRC)) return info.Klar;
  if (!info.CodeFound || info.DictCode == nullptr) return info.Klar;
  const TGClass_DictionaryCodeDef* definition = info.DictCode->CodeDefs()->FindCodeDef(TranslateTRC);
  if (definition == nullptr || definition->Grammar() == nullptr) return info.Klar;
  const auto own = static_cast<TCWB_GrammatikType>(definition->Grammar()->GetPVByte(kGrammarTypeIdent));
  const bool useGrammar = definition->Grammar()->GetPVBoolean(kUseGrammarIdent);
  // With no type from the caller, a first code of type gcgrat_frau sets Found and Current to it
  // and stays unchanged, as Current equals its own type. A later code of type gcgrat_mehrzahl that
  // uses grammar then gets the gcgrat_frau ending. If the caller had given a type, Current would
  // keep that one while Found still reports gcgrat_frau.
  if (Found == gcgrat_unknown) Found = own;
  if (Current == gcgrat_unknown) Current = Found;
  if (useGrammar && Current != gcgrat_unknown && Current != own) return UGLAgreeEnding(info.Klar, TranslateTRC, Current);
  return info.Klar;
}

// Joins what stands before and after it by the dictionary's word for plus or minus. One child in
// the plus state is enough to make the whole transition a plus.
void TPropertyWalk::WriteTransition(TGClass_VarnikTreeNode* node, TUGLXMLNode& element) {
  TUGLXMLNode& transition = element.AddChild("TRANSITION");
  bool joinedByPlus = false;
  for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
    if (child->StateIndex == kJoinedByPlus) joinedByPlus = true;
  if (joinedByPlus) {
    // The joining word comes from the property's own dictionary, even if the joined codes belong
    // to another.
    std::string plus = Dictionary.PARAMS_GetPlusTranslation(TranslateTRC, true);
    // In the second agreement type the plus word holds a placeholder for its ending. It is filled
    // in when a usable type is known from the caller or from codes already walked; the
    // transition's own children are written later and cannot contribute. With an unknown type the
    // word stays as the dictionary gives it.
    if (TranslateTRC == kUGLGrammarTranslation2 && Current >= gcgrat_frau && Current <= gcgrat_mehrzahl)
      plus = ReplaceAll(plus, kUGLPlusEnding22, Ending(TranslateTRC, Current));
    transition.SetAttribute("Code", "+");
    transition.SetAttribute("Value", plus);
  } else {
    transition.SetAttribute("Code", "-");
    transition.SetAttribute("Value", Dictionary.PARAMS_GetMinusTranslation(TranslateTRC, true));
  }
  WriteChildren(node, transition);
}

// The code trees of values, kept per thread. A tree is made of the value, the dictionary's
// descriptor and its delimiters alone (its codes are looked up as it is walked, in the dictionary
// as it is then), so those three are its key; log columns write the same few values for many
// layers, and building a tree costs more than walking it. Setting a tree up costs more still, so
// the least recently used one is rebuilt for a new value once the bound is reached.
class TCodeTreeCache {
 public:
  // Returns a tree ready to be walked. The reference is good until the next call on the same
  // cache, which may rebuild that tree for another value, so the walk has to be finished before
  // another value is asked for.
  TVarnikTreeSEP3& Tree(const TGClass_Dictionary& dictionary, const std::string& value) {
    const TGClass_DictionaryDescription* description = dictionary.Description();
    const std::string descriptor = description->Descriptor();
    // A long value goes into a separate tree that is rebuilt on each such call. It neither takes a
    // place in the list nor pushes a short value out.
    if (value.size() > kMaxKeptValueBytes) return Build(FLongValueTree, descriptor, value);
    std::string key = descriptor;
    // The zero bytes keep the three parts apart. Without them the descriptor "AB" with the
    // delimiters "C" would give the same key as "A" with "BC", and a tree built for other
    // delimiters would be returned.
    key += '\0';
    key += description->Delimiters();
    key += '\0';
    key += value;
    auto found = FIndex.find(key);
    if (found != FIndex.end()) {
      // Moves the entry to the front as the one used last. Splicing relinks the list node without
      // copying it, so the iterator and the key view held in the index stay valid.
      FOrder.splice(FOrder.begin(), FOrder, found->second);
      return *found->second->Tree;
    }
    std::unique_ptr<TVarnikTreeSEP3> tree;
    if (FOrder.size() >= kMaxKeptTrees) {
      // The index entry must go first, because its key is a view of the string inside the list
      // entry. The tree is moved out before the entry is dropped, and the new value then reuses
      // it.
      FIndex.erase(FOrder.back().Key);
      tree = std::move(FOrder.back().Tree);
      FOrder.pop_back();
    }
    FOrder.push_front(TEntry{std::move(key), std::move(tree)});
    // The index has to view the string stored in the list, not the local key, which has been moved
    // from and ends with this call. List nodes keep their address, so the view stays good while
    // the entry exists.
    FIndex.emplace(FOrder.front().Key, FOrder.begin());
    return Build(FOrder.front().Tree, descriptor, value);
  }

 private:
  // Coded values are short; a longer one is built afresh each time, so what a thread keeps stays
  // at a few hundred small trees.
  static constexpr std::size_t kMaxKeptTrees = 256;
  // Measured in bytes and inclusive: a value of 256 bytes is kept, one of 257 is built afresh.
  // Letters that take several bytes reach the bound sooner.
  static constexpr std::size_t kMaxKeptValueBytes = 256;
  struct TEntry {
    std::string Key;
    std::unique_ptr<TVarnikTreeSEP3> Tree;
  };

  static TVarnikTreeSEP3& Build(std::unique_ptr<TVarnikTreeSEP3>& tree, const std::string& descriptor,
                                const std::string& value) {
    // A null pointer means there was no old tree to take over, as while the cache is still filling
    // up or on the first long value.
    if (tree == nullptr) tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    // A value of blanks builds nothing: emptied first, the tree keeps nothing of its last value.
    tree->SetExpression("");
    // GenerateDelimiterInfo works on the nodes CreateTree has made and sets the state that
    // WriteTransition reads, so it has to come second. Without it a plus could not be told from a
    // minus.
    tree->CreateTree(descriptor, value, 0.0, 0.0, false, 0);
    tree->GenerateDelimiterInfo();
    return *tree;
  }

  // The front is the entry used last, the back the one to give up next.
  std::list<TEntry> FOrder;
  // Both the keys and the iterators point into FOrder, so an entry has to leave this map before it
  // leaves the list.
  std::unordered_map<std::string_view, std::list<TEntry>::iterator> FIndex;
  std::unique_ptr<TVarnikTreeSEP3> FLongValueTree;
};

}  // namespace

std::string UGLAgreeEnding(std::string_view AText, std::int32_t ATranslateTRC, TCWB_GrammatikType AType) {
  // Also covers types beyond the table, so Ending is reached from here with a valid type and a
  // translation type that has agreement.
  if (!HasAgreement(ATranslateTRC) || AType == gcgrat_unknown || AType > gcgrat_mehrzahl) return std::string(AText);
  // The first agreement type replaces the last character, the second the last two. A text of ten
  // characters thus keeps nine or eight of them before the new ending is added.
  const int replaced = ATranslateTRC == kUGLGrammarTranslation1 ? 1 : 2;
  // Counts characters, not bytes, so a letter of several bytes is not cut in half. The lower bound
  // of 0 serves short texts: one character with two to replace would give -1, and the result is
  // then the ending alone.
  const int kept = std::max(0, CharLength(AText) - replaced);
  return CharSubstr(AText, 0, kept) + std::string(Ending(ATranslateTRC, AType));
}

// ---- TGClass_UGL_Property ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Property, TG_Varnik, "TGClass_UGL_Property")

void TGClass_UGL_Property::InitProperties() {
  InitProperty<TG_PropertyWord16>(PropertyGUIDIdent);
  InitProperty<TG_PropertyString>(PropValueIdent);
  // A value made new gets its identity; a loaded one keeps the stored text.
  if (InitProperty<TG_PropertyString>(UGL_PropertyGUIDIdent)) SetUGL_PropertyGUID(NewGUIDString());
}

// Climbs from the value over its collection to the ground type. A value that has no parent, or
// stands elsewhere, gets null, and the look-ups below pass that on as not configured.
const TGClass_UGL_Conf_GroundType* TGClass_UGL_Property::UGL_Conf_GroundType() const {
  const TG_Varnik* properties = ParentVarnik;
  const auto* groundType =
      properties != nullptr ? dynamic_cast<const TGClass_UGL_GroundType*>(properties->ParentVarnik) : nullptr;
  return groundType != nullptr ? groundType->UGL_Conf_GroundType() : nullptr;
}

// The link between ground type and property is found by number: the value's PropertyGUID must
// equal the link's PropertyID. It is searched anew on each call, so a changed configuration takes
// effect at once.
const TGClass_UGL_Conf_PropertyLink* TGClass_UGL_Property::UGL_Conf_PropertyLink() const {
  const TGClass_UGL_Conf_GroundType* groundType = UGL_Conf_GroundType();
  const TGClass_UGL_Conf_PropertyLinks* links = groundType != nullptr ? groundType->UGL_Conf_PropertyLinks() : nullptr;
  if (links == nullptr) return nullptr;
  return dynamic_cast<const TGClass_UGL_Conf_PropertyLink*>(
      links->CollectionClassItemByValue(TGClass_UGL_Conf_PropertyLink::PropertyIDIdent, TVarValue(PropertyGUID())));
}

const TGClass_UGL_Conf_Property* TGClass_UGL_Property::UGL_Conf_Property() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr ? link->UGL_Conf_Property() : nullptr;
}

// A value whose link is not found counts as not required; the same holds for SubRequired.
bool TGClass_UGL_Property::MainRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr && link->MainRequired();
}

bool TGClass_UGL_Property::SubRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr && link->SubRequired();
}

std::string TGClass_UGL_Property::PropertyName() const {
  const TGClass_UGL_Conf_Property* property = UGL_Conf_Property();
  // Without a configured property the name of the structure field has to do, so a value left
  // behind by a configuration change can still be named.
  return property != nullptr ? property->Name() : StructureFieldName();
}

TCWB_GrammatikType TGClass_UGL_Property::UGLXML(const TGClass_UGL_Conf_Property* ConfProperty,
                                                TUGLXMLNode& ParentNode, std::int32_t TranslateTRC,
                                                TCWB_GrammatikType CurrentGrammatikType) const {
  const TGClass_UGL_Conf_Property* property = ConfProperty;
  // Nothing is written for a missing property. From the next line on the element exists, so a
  // property with an empty value still appears with its ID and Name, but without CONTENT.
  if (property == nullptr) return gcgrat_unknown;
  TUGLXMLNode& element = ParentNode.AddChild("PROPERTY");
  element.SetAttribute("ID", std::to_string(property->PropertyID()));
  // The English entry; a configuration that holds only a neutral name gives that one.
  const TGClass_LocalizeStrings* names = property->Name_LocalizeStrings();
  element.SetAttribute("Name", names != nullptr ? names->GetUIString(gstr_english) : property->PlainName());
  const std::string value = PropValue();
  if (value.empty()) return gcgrat_unknown;

  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor(property->Dictionary()) : nullptr;
  // Without a dictionary the value is free text. It goes out whole as one CONTENT with an empty
  // Code and tells nothing about agreement.
  if (dictionary == nullptr) {
    TUGLXMLNode& content = element.AddChild("CONTENT");
    content.SetAttribute("Type", "Property");
    content.SetAttribute("Code", "");
    content.SetAttribute("Value", value);
    return gcgrat_unknown;
  }
  // Zero stands for the dictionary's own default: a call with 0 on a dictionary whose default is 8
  // is walked as 8, including its endings. The number is settled before the walk, since the walk
  // compares it directly.
  const std::int32_t translateTRC = TranslateTRC != 0 ? TranslateTRC : dictionary->Description()->DefaultStandard();
  // One cache per thread, shared by all the values written on it. Threads thus need no lock, and a
  // tree being walked cannot be rebuilt by another thread.
  thread_local TCodeTreeCache tTrees;
  TVarnikTreeSEP3& tree = tTrees.Tree(*dictionary, value);
  // The initialisers follow the order of the members: Found starts unknown and Current takes the
  // caller's type. The last two have the same enumeration type, so swapping them would compile and
  // give wrong endings.
  TPropertyWalk walk{tree, *dictionary, translateTRC, gcgrat_unknown, CurrentGrammatikType};
  if (TGClass_VarnikTreeNode* root = tree.RootNode()) walk.WriteNode(root, element);
  // Found, not Current, is returned: the type this value itself contributes, which may differ from
  // the one its endings were made to follow.
  return walk.Found;
}

// ---- TGClass_UGL_Properties ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Properties, TG_Varnik, "TGClass_UGL_Properties")

void TGClass_UGL_Properties::InitProperties() { LoadClassCollection(TGClass_UGL_Property::StaticVarnikClass()); }

TGClass_UGL_Property* TGClass_UGL_Properties::Property(std::int32_t index) const {
  // The range is tested before At is called, so an index outside the collection gives null.
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_UGL_Property*>(At(index));
}

// Does not look for a value with the same number, so a caller that wants one per property has to
// ask FindProperty first.
TGClass_UGL_Property* TGClass_UGL_Properties::AddProperty(std::uint16_t APropertyGUID, std::string_view APropValue) {
  auto* property = static_cast<TGClass_UGL_Property*>(AddClassToCollection(TGClass_UGL_Property::StaticVarnikClass()));
  property->SetPropertyGUID(APropertyGUID);
  property->SetPropValue(APropValue);
  return property;
}

TGClass_UGL_Property* TGClass_UGL_Properties::FindProperty(std::uint16_t APropertyGUID) const {
  return dynamic_cast<TGClass_UGL_Property*>(
      CollectionClassItemByValue(TGClass_UGL_Property::PropertyGUIDIdent, TVarValue(APropertyGUID)));
}

// Gives each value a new identity, replacing one it already has, or empties them all when AClear
// is set.
void TGClass_UGL_Properties::BuildGUIDS(bool AClear) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_Property* property = Property(i)) property->SetUGL_PropertyGUID(AClear ? "" : NewGUIDString());
}

// ---- Description texts of a borehole ----

namespace {

// The element tree of a layer's text is written into the thread's holder, emptied, whose nodes the
// tree before leaves for reuse: every layer writes a tree of much the same shape. While it is lent
// (no text asks for another today) a holder of its own is used.
struct TThreadHolder {
  TUGLXMLNode Tree{""};
  bool Lent = false;
};
thread_local TThreadHolder tHolder;

class THolderLoan {
 public:
  // The loan gets the thread's holder when it is free. Otherwise FLent is false and the loan works
  // on its own tree, so a text built inside another cannot clear the outer one's elements.
  THolderLoan() : FOwn(""), FLent(!tHolder.Lent) {
    if (!FLent) return;
    tHolder.Lent = true;
    // Emptied when it is taken, not when it is given back, so the nodes of the last text remain in
    // the holder until the next text needs them.
    tHolder.Tree.Clear();
  }
  ~THolderLoan() {
    // The loan that set the mark is the one to remove it; an inner loan with its own tree leaves
    // it alone. As this is a destructor, the holder is also released when a transformation throws.
    if (FLent) tHolder.Lent = false;
  }
  // A copy would clear the mark a second time, possibly while another loan is using the holder.
  THolderLoan(const THolderLoan&) = delete;
  THolderLoan& operator=(const THolderLoan&) = delete;
  TUGLXMLNode& Tree() { return FLent ? tHolder.Tree : FOwn; }

 private:
  TUGLXMLNode FOwn;
  bool FLent;
};

constexpr std::string_view kDefaultMacroFallback = "$GEOLDESC$\\\u00A7\\$GEOLDESC$\u00A7";
constexpr std::string_view kTwoLineBreaks = "\r\n\r\n";

// Adapts the hook's general object to the value class. An object of another class writes nothing
// and reports an unknown type.
TCWB_GrammatikType PropertyXMLHook(const TG_Varnik& AProperty, const TGClass_UGL_Conf_Property* ConfProperty,
                                   TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC,
                                   TCWB_GrammatikType CurrentGrammatikType) {
  const auto* property = dynamic_cast<const TGClass_UGL_Property*>(&AProperty);
  return property != nullptr ? property->UGLXML(ConfProperty, ParentNode, TranslateTRC, CurrentGrammatikType)
                             : gcgrat_unknown;
}

void GenerateDescriptionHook(TGClass_UGL_Borehole& ABorehole, TG_Varnik& UGLLayer) {
  ABorehole.GenerateDescription(UGLLayer);
}

// A user text stays unless AOverwriteUser; the layer's own upkeep clears its flags.
void GenerateLayerData(TGClass_UGL_LayerData* layerData, bool AOverwriteUser) {
  if (layerData == nullptr) return;
  for (std::int32_t i = 0; i < layerData->LayerCount(); ++i) {
    TGClass_UGL_Layer* layer = layerData->Layer(i);
    if (layer == nullptr) continue;
    if (!layer->UserDefinedDescription() || AOverwriteUser) layer->GenerateDescription();
    // The sublayers are visited even if the layer kept a user text: the mark is tested for each of
    // them separately and does not pass down from the layer.
    TGClass_UGL_SubLayers* subLayers = layer->UGL_SubLayers();
    if (subLayers == nullptr) continue;
    for (std::int32_t j = 0; j < subLayers->Count(); ++j) {
      TGClass_UGL_SubLayer* subLayer = subLayers->SubLayer(j);
      if (subLayer != nullptr && (!subLayer->UserDefinedDescription() || AOverwriteUser))
        subLayer->GenerateDescription();
    }
  }
}

// The standard's default macro for a translation type; 0 means the standard's own language.
std::string StandardDefaultMacro(const TGClass_UGL_Conf_Standard* standard, std::int32_t ATranslateTRC) {
  // Empty when the standard or its macro collection is missing, the same answer as for a type
  // without an entry, so GetDefaultMacro needs one test for all of these.
  if (standard == nullptr || standard->UGL_Conf_DefaultMacros() == nullptr) return {};
  return standard->UGL_Conf_DefaultMacros()->FindMacro(ATranslateTRC != 0 ? ATranslateTRC : standard->ClassLanguage());
}

}  // namespace

void TGClass_UGL_Borehole::GenerateDescription(TG_Varnik& UGLLayer) {
  const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  auto* layer = dynamic_cast<TGClass_UGL_Layer*>(&UGLLayer);
  auto* subLayer = dynamic_cast<TGClass_UGL_SubLayer*>(&UGLLayer);
  if (standard == nullptr || (layer == nullptr && subLayer == nullptr)) return;

  const TGClass_UGL_Conf* config = UGL_Config();
  std::string reference;
  // The user's choice is kept per standard under its number as text: for standard 12 the value of
  // "12" is read. It is the first candidate and may be replaced below.
  if (config != nullptr && config->UserTranslationStyles() != nullptr)
    reference = config->UserTranslationStyles()->Values(std::to_string(standard->StandardID()));
  // A borehole with a description type takes that type's style sheet, overriding the user's
  // choice. If the type is not found, the earlier choice stands.
  if (!DescriptionTypeMacro().empty() && config != nullptr)
    if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType())
      reference = type->DescriptionTypeStylesheetRef();
  const TGClass_UGL_Conf_TransStyleSheets* pair = FindSpecialTranslationStyle(reference);
  // The standard's own pair serves when the reference names no extended pair. If that is missing
  // too, the method ends without touching the existing description.
  if (pair == nullptr) pair = standard->UGL_Conf_TransStyleSheets();
  if (pair == nullptr) return;

  const TGClass_UGL_Conf_TransStyleSheet* sheet = layer != nullptr ? pair->MainLayerXSL() : pair->SubLayerXSL();
  // The text is complete before anything is stored, so an error in the transformation leaves the
  // old description and its stamp in place.
  const std::string text = XSLGenerateDescription(UGLLayer, sheet, pair->TranslateTRC());
  const TGClass_VersionHistory* history = config != nullptr ? config->VersionHistory() : nullptr;
  const std::string streamGUID = history != nullptr ? history->StreamGUID() : std::string();
  if (layer != nullptr) {
    // Text and stream GUID are stored together, which records the state of the configuration's
    // history the text was made under. Without a history the stamp is empty.
    layer->SetDescription(text);
    layer->SetUGL_LayerStreamGUID(streamGUID);
  } else {
    subLayer->SetDescription(text);
    subLayer->SetUGL_SubLayerStreamGUID(streamGUID);
  }
}

std::string TGClass_UGL_Borehole::XSLGenerateDescription(TG_Varnik& UGLLayer,
                                                         const TGClass_UGL_Conf_TransStyleSheet* StyleSheet,
                                                         std::int32_t TranslateTRC) const {
  auto* layer = dynamic_cast<TGClass_UGL_Layer*>(&UGLLayer);
  auto* subLayer = dynamic_cast<TGClass_UGL_SubLayer*>(&UGLLayer);
  if (layer == nullptr && subLayer == nullptr) return {};
  try {
    // The loan lasts to the end of the try block, and the document below is made from a node of
    // its tree, so the transformation has to be done within this scope.
    THolderLoan loan;
    TUGLXMLNode& holder = loan.Tree();
    // Narrowed to the byte the layers expect. Zero passes through and lets UGLXML choose the
    // default of each dictionary.
    const auto trc = static_cast<std::uint8_t>(TranslateTRC);
    if (layer != nullptr) layer->UGLXML(holder, trc);
    else subLayer->UGLXML(holder, trc);
    // A layer that wrote no element has nothing to describe, so the result is empty and no
    // transformation is run.
    if (holder.ChildCount() == 0) return {};
    const TUGLXMLDocument document(holder.Child(0));
    return XsltTransform(document, StyleSheet != nullptr ? StyleSheet->Content() : std::string());
  } catch (const std::exception& error) {
    // The context names the standard, the sheet pair and which of its sheets failed.
    const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
    const std::string description =
        (standard != nullptr ? standard->GetStyleSheetErrorDescription(StyleSheet) : std::string()) +
        GetResourceText(layer != nullptr ? kMsgMainLayer : kMsgSubLayer) + std::string(kTwoLineBreaks);
    // An error that already carries a help entry keeps it under the new context; other exceptions
    // get -1.
    const auto* previous = dynamic_cast<const EVarnikError*>(&error);
    RaiseErrorWithContext(error, 2, GetResourceText(kMsgStyleSheetError) + ":", {description}, EC_Unknown,
                          previous != nullptr ? previous->ErrorHelpClassID() : -1);
  }
}

void TGClass_UGL_Borehole::TranslateSpecialStyles(TG_Varnik& UGLLayer, const TGClass_TableStructure& Structure,
                                                  TGClass_Record& DestRecord) const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  const TGClass_UGL_Conf_ExtendedTransStyleSheets* pairs =
      standard != nullptr ? standard->UGL_Conf_ExtendedTransStyleSheets() : nullptr;
  const TGClass_FieldDefs* fields = Structure.GetFieldDefs();
  if (pairs == nullptr || fields == nullptr) return;
  for (std::int32_t i = 0; i < pairs->Count(); ++i) {
    const TGClass_UGL_Conf_TransStyleSheets* pair = pairs->Pair(i);
    std::int32_t fieldIndex = -1;
    // A pair is translated only if the table has a field named after its macro, so no
    // transformation is spent on texts that could not be stored.
    if (pair == nullptr || !fields->FindFieldIndex(pair->MacroName(), fieldIndex)) continue;
    // The main-layer sheet is used whatever kind of layer is given, with the translation type of
    // the pair itself.
    DestRecord.SetValue(fieldIndex, XSLGenerateDescription(UGLLayer, pair->MainLayerXSL(), pair->TranslateTRC()));
  }
}

void TGClass_UGL_Borehole::GenerateDescriptionComplete(bool AOverwriteUser) {
  GenerateLayerData(dynamic_cast<TGClass_UGL_LayerData*>(GetObject(LayerDataIdent)), AOverwriteUser);
  // The samples' layers, samples in order.
  if (auto* samples = dynamic_cast<TG_Varnik*>(GetObject(SampleDataIdent)))
    samples->ProcessClass(TGClass_UGL_LayerData::StaticVarnikClass(), [AOverwriteUser](TG_Varnik* data) {
      GenerateLayerData(static_cast<TGClass_UGL_LayerData*>(data), AOverwriteUser);
    });
}

std::string TGClass_UGL_Borehole::GetDefaultMacro(std::int32_t ATranslateTRC) const {
  const TGClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  const std::string standardMacro = StandardDefaultMacro(standard, ATranslateTRC);
  std::string result = standardMacro;
  if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType()) {
    result = type->BoreholeFullTextMacro();
    // The description type's macro yields to the standard's when it was made for another
    // translation type. With "A" for type 9 and the standard's "B" for type 8, a request for 9
    // gives "A" and one for 8 gives "B"; one for 22 without an entry gives "A". The request is
    // compared as given, so 0 is not taken as the standard's language here.
    if (type->TranslateTRC() != ATranslateTRC && !standardMacro.empty()) result = standardMacro;
  }
  return result.empty() ? std::string(kDefaultMacroFallback) : result;
}

void TGClass_UGL_Boreholes::GenerateDescriptionComplete(bool AOverwriteUser) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_Borehole* borehole = Borehole(i)) borehole->GenerateDescriptionComplete(AOverwriteUser);
}

void ProvideGroundDescTextClasses() {
  ProvideVarnikClass(kUGL_PropertyClassID, TGClass_UGL_Property::StaticVarnikClass());
  ProvideVarnikClass(kUGL_PropertiesClassID, TGClass_UGL_Properties::StaticVarnikClass());
  // Both hooks are filled in before the structure is handed over. They let code that knows only
  // the general object types reach the property writer and the text generation here.
  TUGLDescriptionTextHooks hooks;
  hooks.PropertyXML = &PropertyXMLHook;
  hooks.GenerateDescription = &GenerateDescriptionHook;
  SetUGLDescriptionTextHooks(hooks);
}

}  // namespace varnik
