// The SEP1-to-SEP3 layer converter: its layer records, the three conversion entries with their
// runs, the field prefixes and the message lines. Conversion problems never raise: they end as
// lines of ErrList and as the error code of the statistic.
#include "catalogues/sep3/SEP1Converter.h"

#include <array>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1ForeignEntries.h"
#include "catalogues/sep3/SEP1SubLayers.h"
#include "catalogues/sep3/SEP1SyntaxRepair.h"
#include "catalogues/sep3/SEP1TextPreparation.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/NamedTree.h"
#include "core/model/TableInterfaces.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The rows are read both ways: FindFieldPrefix goes from "P:" to "S3PETRO", and
// MessagePrefixOfDictionary goes from "S3PETRO" to "Petrografie => ". Both take the first match.
// "K:" and "V:" have a dictionary but no message prefix, so lines of those fields start directly
// with their text.
constexpr std::array<TSEP1FieldPrefix, 11> kFieldPrefixes{{
    {"S:", "S3STRAT", "Stratigrafie", "Stratigrafie => "},
    {"P:", "S3PETRO", "Petrografie", "Petrografie => "},
    {"G:", "S3GENES", "Genese", "Genese => "},
    {"F:", "S3FARBE", "Farbe", "Farbe => "},
    {"Z:", "S3ZUSAT", "Zusatzangaben", "Zusatzangaben => "},
    {"B:", "S3BSBG", "Bohrgut", "Bohrgut => "},
    {"R:", "S3BOGRP", "Bodengruppe", "Bodengruppe => "},
    {"K:", "S3KALK", "Kalkgehalt", ""},
    {"V:", "S3BSBV", "Bohrverfahren", ""},
    {"E:", "", "Ergänzungen", ""},
    {"I:", "", "Interpretation", ""},
}};

constexpr std::array<std::string_view, 4> kTopsoilCodes{"bo", "Abo", "Wbo", "'Mutterboden'"};

// Compares the whole text, so "bo" counts but a list such as "bo,Abo" does not.
bool IsTopsoilCode(std::string_view code) {
  for (std::string_view topsoil : kTopsoilCodes)
    if (code == topsoil) return true;
  return false;
}

bool IsPlaceholderType(char c) {
  switch (c) {
    case 's': case 'S': case 'd': case 'D': case 'u': case 'U': case 'x': case 'X':
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'n': case 'N':
      return true;
    default:
      return false;
  }
}

// The length of the placeholder "%[-][width][.precision]type" at pos, 0 when none begins there.
std::size_t PlaceholderLength(std::string_view text, std::size_t pos) {
  // Example: "%-5.2f" gives 6. In "50 % Sand" the blank after the percent sign is no type letter,
  // so the result is 0 and the sign stays literal.
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '-') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  return i < text.size() && IsPlaceholderType(text[i]) ? i + 1 - pos : 0;
}

bool HasPlaceholder(std::string_view text) {
  for (std::size_t pos = text.find('%'); pos != std::string_view::npos; pos = text.find('%', pos + 1)) {
    // "%%" stands for a literal percent sign. Stepping onto its second character keeps that one
    // from being taken as the start of a placeholder, as in "%%s".
    if (pos + 1 < text.size() && text[pos + 1] == '%') { ++pos; continue; }
    if (PlaceholderLength(text, pos) != 0) return true;
  }
  return false;
}

// Message texts of the conversion are quoted with whatever the layer held: a "%" that begins
// no placeholder stays literal and a placeholder without an argument takes the empty text, so
// a message line never raises. Every placeholder takes its argument as text.
std::string FormatLenient(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string result;
  auto next = args.begin();
  // Only the message text is scanned, not the arguments put in, so a percent sign inside a quoted
  // layer text comes out unchanged.
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] != '%') { result += text[pos++]; continue; }
    if (pos + 1 < text.size() && text[pos + 1] == '%') { result += '%'; pos += 2; continue; }
    std::size_t length = PlaceholderLength(text, pos);
    if (length == 0) { result += text[pos++]; continue; }
    // Arguments are used up in order. "%s: %s" with the single argument "fS" gives "fS: ", and
    // surplus arguments are ignored. Width and precision are skipped, not applied.
    if (next != args.end()) result += *next++;
    pos += length;
  }
  return result;
}

// The last line gets its line break too, so a section that follows a list is set off by one more
// empty line than one that follows plain text.
std::string ListLines(const TStringList& list) {
  std::string text;
  for (const std::string& line : list) {
    text += line;
    text += kCrLf;
  }
  return text;
}

// The head of a layer's report: 9108 with its "=" line, then 9109 and the original text.
std::string MessageHead(std::string_view AOriginal) {
  std::string head = GetResourceText(kMsgSep3ConversionMessages);
  std::string text = head + ":" + std::string(kCrLf);
  // The underline is measured on the title before the colon is added, and by CharLength instead of
  // the byte size of the string.
  text += std::string(static_cast<std::size_t>(CharLength(head)), '=');
  text += kCrLf;
  text += GetResourceText(kMsgSep3OriginalDescription) + ":" + std::string(kCrLf);
  text += AOriginal;
  return text;
}

// The text so far may end without a line break, as MessageHead does. The first break ends that
// line and the second leaves an empty one before the section title.
void AppendSection(std::string& text, std::uint16_t ID, std::string_view body) {
  text += kCrLf;
  text += kCrLf;
  text += GetResourceText(ID) + ":";
  text += kCrLf;
  text += body;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run of the program
// and must not be freed.
const TSEP1FieldPrefix* FindFieldPrefix(std::string_view APrefix) {
  for (const TSEP1FieldPrefix& entry : kFieldPrefixes)
    if (entry.Prefix == APrefix) return &entry;
  return nullptr;
}

std::string_view MessagePrefixOfDictionary(std::string_view ADictionary) {
  // An empty descriptor would otherwise match the "E:" row, whose dictionary is empty.
  if (ADictionary.empty()) return {};
  for (const TSEP1FieldPrefix& entry : kFieldPrefixes)
    if (entry.Dictionary == ADictionary) return entry.MessagePrefix;
  return {};
}

// ---- TSchicht ----

void TSchicht::Clear() {
  // Fehler, Original and LayerType keep their values; only the text and the errata start afresh.
  Schicht.clear();
  Errata.Clear();
}

std::int32_t TSchicht::GetWBLinkIndex(std::string_view AWBLink) {
  // The search goes by the beginning of the line because AddErratum extends the line behind its
  // link. A link that is the beginning of another one therefore also finds the other's line, if
  // that comes first.
  for (int i = 0; i < Errata.Count(); ++i)
    if (Errata[i].starts_with(AWBLink)) return i;
  return Errata.Add(std::string(AWBLink));
}

void TSchicht::AddErratum(std::string_view AWBLink, std::string_view ALinker, std::string_view AText) {
  std::int32_t index = GetWBLinkIndex(AWBLink);
  std::string line = Errata[index];
  // A line that is still the bare link takes its first text without a linker. With link "A: " and
  // linker ", ", the texts "x" and "y" give "A: x" and then "A: x, y".
  if (line != AWBLink) line += ALinker;
  line += AText;
  Errata.Put(index, std::move(line));
}

// ---- TSubSchicht ----

TSubSchicht::TSubSchicht() : TSchicht(ltSubLayer) {}
// Defined here because the header only forward-declares the tree class, and destroying FTreeHolder
// needs the complete type.
TSubSchicht::~TSubSchicht() = default;

// FoundBy decides how key and text are joined. For key "k" and text "t" the results are "k,t",
// "t,k", "t(k)" and "kt", in the order of the enumeration.
std::string TSubSchicht::GetSubLayerString() const {
  switch (FoundBy) {
    case Direction_Forward: return SARTKey + "," + Schicht;
    case Direction_Backward: return Schicht + "," + SARTKey;
    case Direction_ChildUp: return Schicht + "(" + SARTKey + ")";
    case Direction_ChildDown: return SARTKey + Schicht;
  }
  return {};
}

// The held copy is freed before ANode is read, so ANode must not be a node of that copy. Null just
// drops the copy, and HasTree() is false afterwards.
void TSubSchicht::SetTreeAndNode(const TGClass_VarnikTreeNode* ANode) {
  FTreeHolder.reset();
  FTreeNode = nullptr;
  if (ANode == nullptr) return;
  // The copy lives in a tree of its own: nodes are made by their collection.
  FTreeHolder = std::make_unique<TGClass_VarnikTree>();
  FTreeHolder->DoCreate();
  FTreeNode = FTreeHolder->Items()->AddChild(nullptr, ANode->Text());
  // Attributes() can be null, so the copy asks for an attribute list only where the source node
  // has one.
  if (ANode->Attributes() != nullptr) FTreeNode->AttributesNeeded().Assign(*ANode->Attributes());
  CopyChildNodes(ANode, FTreeNode);
}

void TSubSchicht::CopyTreeTo(TVarnikTreeSEP3& ATreeView, TGClass_VarnikTreeNode*& ANode) const {
  // Without a held copy both the tree and the caller's ANode stay untouched, so callers must not
  // take ANode as set unless HasTree() was true.
  if (FTreeNode == nullptr) return;
  ATreeView.ClearItems();
  TGClass_VarnikTreeNode* root = ATreeView.Items()->AddChild(nullptr, kSEP3Root);
  ANode = root->Items()->AddChild(root, "");
  TGClass_VarnikTreeNode* copy = ANode->Items()->AddChild(ANode, FTreeNode->Text());
  if (FTreeNode->Attributes() != nullptr) copy->AttributesNeeded().Assign(*FTreeNode->Attributes());
  CopyChildNodes(FTreeNode, copy);
}

// The tree is filled first and the held copy dropped after it. A second call therefore finds no
// copy and changes nothing.
void TSubSchicht::GetTreeAndNode(TVarnikTreeSEP3& ATreeView, TGClass_VarnikTreeNode*& ANode) {
  CopyTreeTo(ATreeView, ANode);
  SetTreeAndNode(nullptr);
}

// Empty sections are left out. The texts are not used up here, so repeated calls give the same
// result, unlike TSEP3TreeConverter::GetMessageText.
std::string TSubSchicht::GetMessageText() const {
  std::string text = MessageHead(Original);
  if (!FehlerText.empty()) AppendSection(text, kMsgSep3CreatedErrors, FehlerText);
  if (!KlarText.empty()) AppendSection(text, kMsgSep3RemovedPlainTexts, KlarText);
  if (!ActText.empty()) AppendSection(text, kMsgSep3ActionsTaken, ActText);
  return text;
}

// ---- TSchichtList ----

TSubSchicht* TSchichtList::AddSchicht(std::string_view ASartKey, std::string_view ASubschicht, TDirections ADirection,
                                      std::string_view ADictionary) {
  // Each entry is allocated on its own, so the returned pointer stays valid while the list grows,
  // up to Clear(). Nothing is checked for duplicates.
  auto item = std::make_unique<TSubSchicht>();
  item->SARTKey = ASartKey;
  item->Schicht = ASubschicht;
  item->FoundBy = ADirection;
  item->SrcFieldDictionary = ADictionary;
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

TSubSchicht* TSchichtList::Items(std::int32_t index) const {
  // An index outside the list gives null instead of raising, and GetSubLayer passes that on to its
  // callers.
  if (index < 0 || index >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(index)].get();
}

// ---- TSEP3TreeConverter ----

TSEP3TreeConverter::TSEP3TreeConverter(TVarnikTreeSEP3& ATree, TLayerStatistic* ALayerStatistic,
                                       const TGClass_ObjectConvertOptions* AObjectConvertOptions,
                                       const TGClass_SvzCodeTransformer* ASvzTransformer, bool AWithInterpretation)
    : FSvzCodeTransformer(ASvzTransformer),
      FObjectConvertOptions(AObjectConvertOptions),
      FWithInterpretation(AWithInterpretation),
      FLayerStatistic(ALayerStatistic != nullptr ? ALayerStatistic : &FOwnStatistic),
      FTree(ATree) {
  if (FSvzCodeTransformer == nullptr) return;
  // The upper and lower lists are read once, here; later changes of dictionary do not reload them.
  // Without a transformer, or without this dictionary, the splitter keeps the lists it started
  // with.
  if (auto* lists = FSvzCodeTransformer->GetDictionary("UPPER", "LOWER", "S3PETRO"))
    lists->GetLists(FSplitter.m_Uppers, FSplitter.m_Lowers);
}

TSEP3TreeConverter::~TSEP3TreeConverter() = default;

// When the dictionary is not registered, FDictionary becomes null but FDictionaryDesc still takes
// the requested name, so MessagePrefix() fits the failed field. Tree and splitter are not touched;
// callers have to reset them.
TGClass_Dictionary* TSEP3TreeConverter::SetDictionary(std::string_view ADefDict) {
  const ILoadedDictionaries* dictionaries = FTree.Dictionaries();
  FDictionary = dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(ADefDict) : nullptr;
  FDictionaryDesc = FDictionary != nullptr ? FDictionary->Descriptor() : std::string(ADefDict);
  return FDictionary;
}

bool TSEP3TreeConverter::CodeIsOfType(std::string_view ACode, std::string_view TypeName,
                                      std::int32_t ATypeListNr) const {
  return FDictionary != nullptr && FDictionary->TYPES_CodeHasTypeNameInList(ACode, TypeName, ATypeListNr);
}

std::string_view TSEP3TreeConverter::MessagePrefix() const { return MessagePrefixOfDictionary(FDictionaryDesc); }

void TSEP3TreeConverter::AddConversionMessage(std::uint16_t ID, std::string_view Arg, TStringList& List) const {
  std::string text = GetResourceText(ID);
  std::string line;
  // The form of the line depends on the message text and on a "|" in Arg. Without a bar, Arg fills
  // the first placeholder. With a bar and one percent sign, "a|b" gives "a: " and the text with b.
  // With more signs, both halves go into the text.
  if (HasPlaceholder(text)) {
    std::size_t bar = Arg.find('|');
    if (bar == std::string_view::npos) {
      line = FormatLenient(text, {Arg});
    } else if (CountCharInText(text, U'%') == 1) {
      line = std::string(Arg.substr(0, bar)) + ": " + FormatLenient(text, {Arg.substr(bar + 1)});
    } else {
      std::string second = MarkerName(Arg.substr(bar + 1));
      line = FormatLenient(text, {Arg.substr(0, bar), second});
    }
  } else if (Arg != kSEP3Root) {
    // A text without a placeholder gets the code in front, as "fS: text". The root marker is no
    // code of the layer and is left out.
    line = std::string(Arg) + ": " + text;
  } else {
    line = text;
  }
  List.Add(std::string(MessagePrefix()) + line);
}

void TSEP3TreeConverter::AddAction(std::uint16_t ID, std::initializer_list<std::string_view> Args) {
  // The prefix follows the dictionary set at this moment, so an action has to be added before
  // SetDictionary moves on to another field.
  FActList.Add(std::string(MessagePrefix()) + FormatLenient(GetResourceText(ID), Args));
}

// The context points to the tree, the splitter and the lists of this converter, so it must not
// outlive it. The steps ask for a new one each time, which makes it fit the current dictionary.
TSEP1TreeContext TSEP3TreeConverter::TreeContext() {
  TSEP1TreeContext context;
  context.Tree = &FTree;
  context.Dictionary = FDictionaryDesc;
  context.Transformer = FSvzCodeTransformer;
  context.ActList = &FActList;
  context.KlarList = &FKlarList;
  context.Splitter = &FSplitter;
  context.WithInterpretation = FWithInterpretation;
  // An unknown prefix gives the same empty text as "E:" and "I:", which are known but have no
  // dictionary.
  context.PrefixDictionary = [](std::string_view prefix) {
    const TSEP1FieldPrefix* entry = FindFieldPrefix(prefix);
    return entry != nullptr ? std::string(entry->Dictionary) : std::string();
  };
  context.MessagePrefix = [](std::string_view dictionary) { return std::string(MessagePrefixOfDictionary(dictionary)); };
  return context;
}

bool TSEP3TreeConverter::CommonStart(std::string_view ADefDict, std::string_view Inhalt) {
  FInpString = Inhalt;
  if (SetDictionary(ADefDict) == nullptr) {
    // Without its dictionary no step can work: an empty tree would pass the check and the
    // field would become an empty text counted as success.
    FTree.ClearItems();
    FHauptschicht.Clear();
    FLayerStatistic->FSubSchichtError.Clear();
    FLayerStatistic->FHSErrCode = kMsgDictionaryNotFound;
    FErrList.Add(std::string(ADefDict) + ": " + GetResourceText(kMsgDictionaryNotFound));
    return false;
  }
  // The splitter is shared by all fields, so the bracket setting is renewed at each start;
  // otherwise a field converted after S3STRAT would inherit brackets switched off.
  FSplitter.m_UseBrackets = FDictionaryDesc != "S3STRAT";
  FSplitter.SetText(FInpString);
  return true;
}

void TSEP3TreeConverter::PrepareText(std::string_view ADefDict, bool AMainRockCorrection) {
  if (FDictionaryDesc == "S3PETRO") {
    // The checks work on the splitter's own text, so a change has to be fetched back into
    // FInpString. Otherwise the second check's result or the later steps would miss it.
    if (AMainRockCorrection && FSplitter.CheckMainRock(FActList)) FInpString = FSplitter.GetText();
    if (FSplitter.CheckUebergang(FActList)) FInpString = FSplitter.GetText();
  }
  FInpString = ReplacePhrases(*this, FInpString);
  // The masking is undone on the finished tree by UnmaskNodes, so a run that follows PrepareText
  // has to call it. ModifyRun does not, as its entry skips PrepareText.
  MaskQuotedText(FInpString);
  FInpString = ReplaceExactPhrase(*this, FInpString);
  NormalizeInputText(ADefDict, FInpString);
  // The steps above changed only FInpString; this brings the splitter back in line with it before
  // the tree is built.
  FSplitter.SetText(FInpString);
}

void TSEP3TreeConverter::ResetConversion(double AOK, double AUK) {
  // An empty input builds no tree, so without clearing first the nodes of the previous field would
  // be converted again as if they belonged to this one.
  FTree.ClearItems();
  FHauptschicht.Clear();
  FLayerStatistic->FHSErrCode = 0;
  FLayerStatistic->FSubSchichtError.Clear();
  FTree.CreateTreeSEP3(FDictionaryDesc, FInpString, AOK, AUK, false);
}

void TSEP3TreeConverter::CollectPetCodes() {
  // Other fields leave the codes and the main rock of the statistic as the last S3PETRO run set
  // them.
  if (FDictionaryDesc != "S3PETRO") return;
  FLayerStatistic->FPetCodes.Clear();
  TGClass_VarnikTreeNode* root = FTree.RootNode();
  for (TGClass_VarnikTreeNode* node = root; node != nullptr; node = node->GetNext()) {
    if (IsStructureNode(node)) continue;
    // Each code is listed once, in the order of its first appearance: nodes fS, u, fS give fS, u.
    if (FLayerStatistic->FPetCodes.IndexOf(node->Text()) < 0) FLayerStatistic->FPetCodes.Add(node->Text());
  }
  FLayerStatistic->FMainRock = CollectMainRocks(FTree, "S3PETRO");
}

void TSEP3TreeConverter::UnmaskNodes() {
  // UnmaskQuotedText changes a string in place while the callback receives a view, hence the copy.
  UnmaskQuotedNodes(FTree, [](std::string_view text) {
    std::string unmasked(text);
    UnmaskQuotedText(unmasked);
    return unmasked;
  });
}

void TSEP3TreeConverter::ExtractSubLayersIntoErrors() {
  // ErrList can already hold lines of earlier fields. Collecting into a list of its own lets just
  // this search's lines reach FSubSchichtError.
  TStringList errorLines;
  ExtractSubLayers(*this, errorLines);
  for (const std::string& line : errorLines) {
    FErrList.Add(line);
    FLayerStatistic->FSubSchichtError.Add(line);
  }
}

void TSEP3TreeConverter::PreparedRun() {
  if (FInpString.find("S:") != std::string::npos) MergeStratAttributes(FTree);
  RenameLegacyCodes(FTree);
  UnmaskNodes();
  if (FDictionaryDesc == "S3PETRO") {
    // The main rocks are counted before the sub-layer search works on the tree, so the count
    // refers to the whole field.
    FLayerStatistic->FPethHCount = CountMainRocks(FTree);
    ConvertTopsoilGenesis(TreeContext());
  }
  ConvertTreeCodes(TreeContext());
  if (FDictionaryDesc != "S3FARBE" && FDictionaryDesc != "S3BSBG") ExtractSubLayersIntoErrors();
  // On false the run ends here: plain texts and foreign entries are not handled, and the tree is
  // not written to the main layer's text.
  if (!SuppressSublayers(*this)) return;
  ConvertPlainTexts(TreeContext());
  ExtractForeignEntries(*this, FHauptschicht);
  FHauptschicht.Schicht = TreeToText(FTree, nullptr);
}

void TSEP3TreeConverter::ModifyRun() {
  // The error code comes from the syntax check, and the tree becomes the main layer's text only if
  // it is 0. The codes are collected after the repair, and also when errors remain.
  FLayerStatistic->FHSErrCode = RepairBySyntaxCheck(*this, FHauptschicht, false);
  CollectPetCodes();
  if (FLayerStatistic->FHSErrCode == 0) FHauptschicht.Schicht = TreeToText(FTree, nullptr);
}

void TSEP3TreeConverter::FullRun() {
  MergeStratAttributes(FTree);
  RenameLegacyCodes(FTree);
  UnmaskNodes();
  if (FDictionaryDesc == "S3PETRO") FLayerStatistic->FPethHCount = CountMainRocks(FTree);
  // This list is longer than the one in PreparedRun: S3ZUSAT is searched for sub-layers there but
  // not here.
  if (FDictionaryDesc != "S3FARBE" && FDictionaryDesc != "S3ZUSAT" && FDictionaryDesc != "S3BSBG")
    ExtractSubLayersIntoErrors();
  ConvertPlainTexts(TreeContext());
  FLayerStatistic->FHSErrCode = RepairBySyntaxCheck(*this, FHauptschicht, true);
  CollectPetCodes();
  if (FLayerStatistic->FHSErrCode == 0) FHauptschicht.Schicht = TreeToText(FTree, nullptr);
}

void TSEP3TreeConverter::CreateTreeSEP1SEP3Prepare(std::string_view ADefDict, std::string_view Inhalt, double AOK,
                                                   double AUK) {
  if (!CommonStart(ADefDict, Inhalt)) return;
  // Without options the main-rock correction counts as switched off. The text has to be prepared
  // before ResetConversion, which builds the tree from FInpString.
  PrepareText(ADefDict, FObjectConvertOptions != nullptr && FObjectConvertOptions->MainRockCorrection());
  ResetConversion(AOK, AUK);
  PreparedRun();
}

void TSEP3TreeConverter::CreateTreeSEP1SEP3Modify(std::string_view ADefDict, std::string_view Inhalt, double AOK,
                                                  double AUK) {
  if (!CommonStart(ADefDict, Inhalt)) return;
  // The text goes into the tree as given, without phrase replacement, masking or normalising.
  ResetConversion(AOK, AUK);
  ModifyRun();
}

void TSEP3TreeConverter::CreateTreeSEP1SEP3(std::string_view ADefDict, std::string_view Inhalt, double AOK,
                                            double AUK) {
  if (!CommonStart(ADefDict, Inhalt)) return;
  PrepareText(ADefDict, false);
  ResetConversion(AOK, AUK);
  FullRun();
}

// The qualifier is needed: inside the class the plain name finds this member, which hides the free
// function of the same name.
void TSEP3TreeConverter::MakeSublayers(double AOK, double AUK) { varnik::MakeSublayers(*this, AOK, AUK); }

std::string TSEP3TreeConverter::CreateTreeSEPModify(std::string_view ADefDict, std::string_view AInhalt) {
  // Unlike the three conversion entries, this one reports a missing dictionary only by the empty
  // result, with no line in ErrList and no error code.
  if (SetDictionary(ADefDict) == nullptr) return {};
  FTree.CreateTreeSEP3(FDictionaryDesc, AInhalt, 0, 0, false);
  ConvertTreeCodes(TreeContext());
  return TreeToText(FTree, nullptr);
}

bool TSEP3TreeConverter::ExtractPetroFromGenese(std::string& APetro, std::string& AGenese) {
  // A semicolon separates parts of the petrography, and the additions below are joined on with
  // one. A text that already has several parts is left alone.
  if (APetro.find(';') != std::string::npos) return false;
  if (SetDictionary("S3PETRO") == nullptr) return false;
  // An empty text builds no tree: the main-rock test must not see the previous conversion's.
  FTree.ClearItems();
  FTree.CreateTreeSEP3(FDictionaryDesc, APetro, 0, 0, false);
  // "KA" passes even if it counts as a main rock, because it is replaced as a whole further down.
  if (APetro != "KA" && TreeHasMainRock(FTree)) {
    FTree.ClearItems();
    return false;
  }
  if (!APetro.empty() && APetro.starts_with('\'') && APetro.ends_with('\'')) ExtractQuotedPhrases(*this, APetro);
  MaskQuotedText(AGenese);
  NormalizeInputText("S3GENES", AGenese);
  // This has to be asked now, while the tree still holds the petrography; the genesis is about to
  // take its place.
  bool hasH = HasCode(FTree, "h");

  bool result = false;
  if (SetDictionary("S3GENES") != nullptr) {
    FTree.ClearItems();
    FTree.CreateTreeSEP3(FDictionaryDesc, AGenese, 0, 0, false);
    UnmaskNodes();
    std::string derived = TakeGeneseMainRocks(FTree, "S3GENES");
    // When no main rock could be taken from the tree, a genesis text that is itself a topsoil code
    // serves as the source.
    if (derived.empty() && IsTopsoilCode(AGenese)) derived = AGenese;
    if (!derived.empty()) {
      // An empty petrography and "KA" are replaced completely, even by a topsoil code: "bo" gives
      // "G:bo". This case has to come before the topsoil test.
      if (APetro == "KA" || APetro.empty()) {
        APetro = "G:" + derived;
      } else if (IsTopsoilCode(derived)) {
        // The "h" is added only where the petrography lacks it: "s" becomes "Lc,h;s", while a text
        // with the code "h" just gets "Lc;" in front. The new value of derived is also the one the
        // action line names.
        derived = hasH ? "Lc" : "Lc,h";
        APetro = derived + ";" + APetro;
      } else {
        APetro = "G:" + derived + ";" + APetro;
      }
      // The current dictionary is S3GENES here, so AddAction would give the genesis prefix; the
      // line is built by hand to appear under petrography.
      FActList.Add(std::string(MessagePrefixOfDictionary("S3PETRO")) +
                   FormatLenient(GetResourceText(kMsgSep3MainRockFromGenesis), {derived}));
      AGenese = TreeToText(FTree, nullptr);
      result = true;
    }
  }
  // The tree is left empty with either result, but the dictionary stays on S3GENES, so the next
  // step has to set its own.
  FTree.ClearItems();
  return result;
}

std::string TSEP3TreeConverter::GetMessageText(std::string_view AErrorMessage) {
  std::string text = MessageHead(OrgSchichtText());
  if (!AErrorMessage.empty() || !FErrList.Empty()) {
    std::string body;
    if (!AErrorMessage.empty()) body += AErrorMessage;
    if (!FErrList.Empty()) {
      // The caller's message comes without a line break of its own, so one is put between it and
      // the first collected line.
      if (!body.empty()) body += kCrLf;
      body += ListLines(FErrList);
    }
    AppendSection(text, kMsgSep3CreatedErrors, body);
  }
  if (!FKlarList.Empty()) {
    AppendSection(text, kMsgSep3RemovedPlainTexts, ListLines(FKlarList));
    // Plain texts and actions are used up by the report, so a second call leaves out their
    // sections. ErrList is not emptied and appears again.
    FKlarList.Clear();
  }
  if (!FActList.Empty()) {
    AppendSection(text, kMsgSep3ActionsTaken, ListLines(FActList));
    FActList.Clear();
  }
  return text;
}

void TSEP3TreeConverter::SetOriginal(const IVarnikRecord& ADS, std::int32_t ALayerOffset) {
  // Columns 3 to 13 behind the offset are read: with offset 20, Strat comes from column 23 and
  // Bemerk from 33. GetOriginal must keep the same mapping, or writing a layer back would swap its
  // fields.
  FOriginal.Strat = ADS.GetValue(ALayerOffset + 3);
  FOriginal.Petro = ADS.GetValue(ALayerOffset + 4);
  FOriginal.Genes = ADS.GetValue(ALayerOffset + 5);
  FOriginal.Farb = ADS.GetValue(ALayerOffset + 6);
  FOriginal.Zusatz = ADS.GetValue(ALayerOffset + 7);
  FOriginal.Ergbem = ADS.GetValue(ALayerOffset + 8);
  FOriginal.BeschBg = ADS.GetValue(ALayerOffset + 9);
  FOriginal.BeschBv = ADS.GetValue(ALayerOffset + 10);
  FOriginal.Gruppe = ADS.GetValue(ALayerOffset + 11);
  FOriginal.Kalk = ADS.GetValue(ALayerOffset + 12);
  FOriginal.Bemerk = ADS.GetValue(ALayerOffset + 13);
  // The keep flags belong to one layer and start afresh with each record; GetOriginal does not
  // write them.
  FOriginal.KeepPetro = false;
  FOriginal.KeepGenes = false;
  FOriginal.KeepStrat = false;
}

void TSEP3TreeConverter::GetOriginal(IVarnikRecord& ADS, std::int32_t ALayerOffset) const {
  ADS.SetValue(ALayerOffset + 3, FOriginal.Strat);
  ADS.SetValue(ALayerOffset + 4, FOriginal.Petro);
  ADS.SetValue(ALayerOffset + 5, FOriginal.Genes);
  ADS.SetValue(ALayerOffset + 6, FOriginal.Farb);
  ADS.SetValue(ALayerOffset + 7, FOriginal.Zusatz);
  ADS.SetValue(ALayerOffset + 8, FOriginal.Ergbem);
  ADS.SetValue(ALayerOffset + 9, FOriginal.BeschBg);
  ADS.SetValue(ALayerOffset + 10, FOriginal.BeschBv);
  ADS.SetValue(ALayerOffset + 11, FOriginal.Gruppe);
  ADS.SetValue(ALayerOffset + 12, FOriginal.Kalk);
  ADS.SetValue(ALayerOffset + 13, FOriginal.Bemerk);
}

void TSEP3TreeConverter::GetDABOText(TStringList& ASVList, TDABONamedLists& ASubSVList, const TStringList& AConvertList,
                                     std::uint8_t AModus) const {
  varnik::GetDABOText(FTree, ASVList, ASubSVList, AConvertList, AModus);
}

std::string TSEP3TreeConverter::OrgSchichtText() const {
  const TOriginalLayer& o = FOriginal;
  // The fields follow the column order of the record. Empty ones keep their place, so a layer with
  // only the petrography "fS" begins with "/fS/" and still has all ten separators.
  return o.Strat + "/" + o.Petro + "/" + o.Genes + "/" + o.Farb + "/" + o.Zusatz + "/" + o.Ergbem + "/" + o.BeschBg +
         "/" + o.BeschBv + "/" + o.Gruppe + "/" + o.Kalk + "/" + o.Bemerk;
}

}  // namespace varnik
