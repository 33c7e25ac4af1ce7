// The small SEP3 dictionaries of the code tree's tests, shared by the tests of the syntax check
// and the converter: "S3PETRO", "S3ZUSAT" (brackets are no delimiters), "S3FARBE" and the layer
// types "S3SART"; the tree in one line; and what every caller of the registration's check answers
// for a SEP3 field. Make them after the dictionary classes are registered.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// The tree in one line: "R" root, "E" enumeration, "G" attribute group, "_" blank.
inline std::string DumpSEP3Tree(const TGClass_VarnikTreeNode* node) {
  if (node == nullptr) return "null";
  std::string text = node->Text();
  if (text == kSEP3Root) text = "R";
  else if (text == kSEP3Enumeration) text = "E";
  else if (text == kSEP3AttributeGroup) text = "G";
  else if (text == kSEP3Blank) text = "_";
  if (!node->HasChildren()) return text;
  text += "[";
  for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child)) {
    if (child != node->GetFirstChild()) text += " ";
    text += DumpSEP3Tree(child);
  }
  return text + "]";
}

class TSEP3TestDictionaries {
 public:
  TSEP3TestDictionaries() {
    petro = Make("S3PETRO", "(),-+");
    petro->TypeParams()->AddTypeParam(1, "Main", 0);
    petro->TypeParams()->AddTypeParam(2, "Attri_A", 0);
    petro->TypeParams()->AddTypeParam(5, "Percent", 5)->TypeTypes()->Types()->AddID(5);
    petro->TypeParams()->AddTypeParam(8, "Excluding", 8);
    petro->TypeParams()->AddTypeParam(89, "OnlyAttribute", 0);
    TGClass_DictionaryCode* fineSand = Code(petro, "fS", "fine sand", 1);
    fineSand->SetTranslateNumberType(dctnu_Menge1);
    fineSand->CodeTypes()->Types()->AddID(2);
    Code(petro, "mS", "medium sand", 1);
    Code(petro, "u", "silty", 1);
    Code(petro, "lg", "layered", 1);
    Code(petro, "dic", "thick", 1);
    Code(petro, "nt", "no types", 0);
    Code(petro, "ab", "attribute only", 89);
    petro->Params()->AddParam("$TRCODE2A")->SetDefaultContent("some");
    petro->Codes()->PrepareRuntimes();

    plain = Make("S3ZUSAT", ",-");
    Code(plain, "x(1)", "x one", 1);
    plain->Codes()->PrepareRuntimes();

    farbe = Make("S3FARBE", "(),-");
    farbe->TypeParams()->AddTypeParam(6, "Munsell", 6)->TypeTypes()->Types()->AddID(6);
    Code(farbe, "ro", "red", 1);
    farbe->Codes()->PrepareRuntimes();

    sart = Make("S3SART", "(),-");
    Code(sart, "fS", "sub-layer sand", 86);
    Code(sart, "gS", "sub-layer gravel", 86);
    Code(sart, "mS", "no sub-layer", 1);
    sart->Codes()->PrepareRuntimes();
  }

  // What the syntax check reads beyond the tree: main (10, option 2) and second components (11,
  // option 7), depth numbers 72 and counts 73 (both option 4, so a number has both), transition
  // lists (30 to 32), attribute lists with 72 and the post-fall "nf", and the layer type "Ko".
  // gS, nf and Ko are new codes; the tree's codes keep their types and gain these.
  void AddSyntaxCheckTypes() {
    petro->TypeParams()->AddTypeParam(10, "Haupt", 2);
    petro->TypeParams()->AddTypeParam(11, "Neben", 7);
    petro->TypeParams()->AddTypeParam(40, "Nachfall", 0);
    petro->TypeParams()->AddTypeParam(72, "Tiefe", 4);
    petro->TypeParams()->AddTypeParam(73, "Anzahl", 4);
    Code(petro, "gS", "gravel", 1);
    Code(petro, "nf", "post-fall", 40);
    Code(petro, "Ko", "layer type in petro", 1);
    petro->Codes()->PrepareRuntimes();
    Lists("fS", {10}, {30, 31, 32}, {1, 40, 72, 89});
    Lists("mS", {10}, {30, 32}, {1, 40});
    Lists("lg", {10}, {30}, {1});
    Lists("u", {11}, {}, {1});
    Lists("dic", {}, {}, {73});
    Lists("gS", {10}, {31}, {1});
    Code(sart, "Ko", "layer type", 86);
    sart->Codes()->PrepareRuntimes();
  }

  // What the repair by syntax check meets, after AddSyntaxCheckTypes: "ka" and "kb" may only be
  // attributes and each accepts the other; "wx" is a second component that no code accepts; "hx"
  // a main component accepting the medium sand; "ob"/"un" take a thickness, "tb"/"tv" a depth; "gr" an
  // attribute word ("gr:u"); "mS" accepts percentages; "gS" is a main rock. Only attributes as
  // well: "lz" a layer type, "km" of a layer's kind ("Art_M", as "am"). "hl" is a colour shade
  // that "ro" accepts. "xs" is a second component that accepts itself, "ls" a layer type of
  // kind A ("Sart_A"). "S3STRAT" has "q" and "t" without a common transition, "S3GENES" and
  // "S3BSBG" no codes.
  void AddRepairCodes() {
    petro->TypeParams()->AddTypeParam(29, "PetH_", 0);
    petro->TypeParams()->AddTypeParam(60, "Attri_W", 0);
    petro->TypeParams()->AddTypeParam(62, "Art_M", 0);
    Code(petro, "lz", "layer type only attribute", 89)->CodeTypes()->Types()->AddID(2);
    Code(petro, "km", "kind only attribute", 89)->CodeTypes()->Types()->AddID(62);
    Code(petro, "am", "kind", 62);
    Code(sart, "lz", "layer type", 86);
    sart->TypeParams()->AddTypeParam(87, "Sart_A", 0);
    Code(sart, "ls", "layer type of kind A", 86)->CodeTypes()->Types()->AddID(87);
    sart->Codes()->PrepareRuntimes();
    Code(petro, "xs", "second accepting itself", 11);
    farbe->TypeParams()->AddTypeParam(63, "Art_", 0);
    farbe->TypeParams()->AddTypeParam(64, "Farbe_", 0);
    Code(farbe, "hl", "light", 89)->CodeTypes()->Types()->AddID(63);
    farbe->Codes()->PrepareRuntimes();
    TGClass_DictionaryCodeTypes* red = farbe->Codes()->SEARCH_SearchCode("ro", false)->CodeTypes();
    red->Types()->AddID(64);
    red->Attributes()->AddID(63);
    Code(petro, "ka", "only attribute a", 89);
    Code(petro, "kb", "only attribute b", 89);
    Code(petro, "wx", "second only", 11);
    Code(petro, "hx", "main taking sand", 10);
    for (std::string_view thickness : {"ob", "un", "tb", "tv"}) Code(petro, thickness, thickness, 1);
    Code(petro, "gr", "attribute word", 60);
    petro->Codes()->PrepareRuntimes();
    for (std::string_view code : {"ka", "kb"}) Lists(code, {}, {}, {89});
    for (std::string_view code : {"ob", "un"}) Lists(code, {}, {}, {1, 72});
    for (std::string_view code : {"tb", "tv"}) Lists(code, {}, {}, {72});
    Lists("hx", {}, {}, {1});
    Lists("xs", {}, {}, {11});
    Lists("mS", {}, {}, {5});
    Lists("gS", {29}, {}, {});
    strat = Make("S3STRAT", "(),-");
    Code(strat, "q", "quaternary", 1)->CodeTypes()->Transitions()->AddID(1);
    Code(strat, "t", "tertiary", 1)->CodeTypes()->Transitions()->AddID(2);
    strat->Codes()->PrepareRuntimes();
    for (std::string_view descriptor : {"S3GENES", "S3BSBG"}) Make(descriptor, "(),-")->Codes()->PrepareRuntimes();
  }

  // Hands the dictionaries to a registration, "S3PETRO" as a SEP3 dictionary; the pointers stay
  // valid, `loaded` is left empty.
  void MoveInto(TGClass_DictionaryRegistration& registration) {
    petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    for (auto& dictionary : loaded.Items) registration.AddLoadedDictionary(std::move(dictionary));
    loaded.Items.clear();
  }

  TGClass_Dictionary* Make(std::string_view descriptor, std::string_view delimiters) {
    return loaded.Add(descriptor, delimiters);
  }
  static TGClass_DictionaryCode* Code(TGClass_Dictionary* dictionary, std::string_view code, std::string_view text,
                                      std::uint32_t type) {
    TGClass_DictionaryCode* added = dictionary->Codes()->CODE_Add(code, text, "");
    if (type != 0) added->CodeTypes()->Types()->AddID(type);
    return added;
  }

  TTestDictionaries loaded;
  TGClass_Dictionary* petro = nullptr;
  TGClass_Dictionary* plain = nullptr;
  TGClass_Dictionary* farbe = nullptr;
  TGClass_Dictionary* sart = nullptr;
  TGClass_Dictionary* strat = nullptr;

 private:
  void Lists(std::string_view code, std::initializer_list<std::uint32_t> types,
             std::initializer_list<std::uint32_t> transitions, std::initializer_list<std::uint32_t> attributes) {
    TGClass_DictionaryCodeTypes* lists = petro->Codes()->SEARCH_SearchCode(code, false)->CodeTypes();
    for (const std::uint32_t id : types) lists->Types()->AddID(id);
    for (const std::uint32_t id : transitions) lists->Transitions()->AddID(id);
    for (const std::uint32_t id : attributes) lists->Attributes()->AddID(id);
  }
};

// A SEP3 field of "S3PETRO" (with the syntax check's types) as the registration validates it,
// with the message shown: the related code formatted in, never a bare "%s". Needs the messages.
struct TSEP3ValidationCase {
  const char* Text;
  bool Valid;
  std::string Message;
};
inline std::vector<TSEP3ValidationCase> SEP3ValidationCases() {
  return {
      {"fS,u", false, GetResourceText(kMsgSEP3NoMainComponent)},
      {"mS-gS", false, GetResourceTextFmt(kMsgSEP3NoTransitionTo, {"mS"})},
      {"fS(u)", true, ""},
      {"", true, ""},
  };
}

}  // namespace varnik
