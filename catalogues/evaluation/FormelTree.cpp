// The expression evaluator's class and life cycle: the operator names, the function list and
// the build errors. Building, type check, calculation, the free operations, the conditions
// compiled once and the table model's evaluator interface each have a file of their own.
#include "catalogues/evaluation/FormelTree.h"

#include <memory>
#include <string>
#include <utility>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"

namespace varnik {

using namespace formula;

// Sets up the two tables the parser works from, the operator slots and the function list, and
// pairs each build error code with its text. InitRuntime fills both tables and then sets an empty
// expression, which puts the results and error texts in their starting state. FFunctionList is the
// editable form. Each SetExpression reads it anew into FFunctions, where the parser and
// FindFunction look names up.
VARNIK_CLASS_DEFINE(TVarnik_FormelTree, TGClass_VarnikTree, "TVarnik_FormelTree")

namespace {

std::string BuildErrorTextOf(std::int32_t code) {
  switch (code) {
    case 0: return "kein Fehler";
    case kBuildArgCountOperator: return "falsche Argumentzahl bei Operator";
    case kBuildTypeOperator: return "falscher Typ bei Operator";
    case kBuildArgCountFunction: return "falsche Argumentzahl bei Funktion";
    case kBuildTypeFunction: return "falscher Typ bei Funktion";
    case kBuildSyntax: return "Syntax-Fehler";
    default: return "unbekannter Fehler";
  }
}

}  // namespace

// ---- Life cycle ----

void TVarnik_FormelTree::InitRuntime() {
  TGClass_VarnikTree::InitRuntime();
  SetOpNames();
  FFunctionList = std::make_unique<TStringList>();
  // Needs the list created just before; without it the call returns with nothing registered.
  InitSpezFunctions();
  SetExpression("");
}

void TVarnik_FormelTree::FreeRuntime() {
  // Runs ahead of the base class, so that a deep tree is already taken apart node by node by then.
  ClearItems();
  FFunctionList.reset();
  FFunctions.clear();
  TGClass_VarnikTree::FreeRuntime();
}

void TVarnik_FormelTree::SetOpNames() {
  // The position is the slot number that indexes the priority table: in "1+2*3" slot 1 binds
  // looser than slot 3, so the split falls at "+".
  OpName = {"", "+", "-", "*", "/", "=", "<", ">", "<>", "<=", ">=", "or", "and", "not", "^"};
}

bool TVarnik_FormelTree::AddFunction(std::string_view name, std::string_view types) {
  if (name.empty() || types.empty() || !FFunctionList) return false;
  // Letters alone keep blanks out of the name, so the first blank of an entry always ends it.
  for (char c : name)
    if (!IsAsciiLetter(static_cast<unsigned char>(c))) return false;
  for (char c : types)
    if (c != 'z' && c != 's' && c != 'b') return false;
  FFunctionList->Add(std::string(name) + " " + std::string(types));
  return true;
}

void TVarnik_FormelTree::InitSpezFunctions() {
  if (!FFunctionList) return;
  // Also drops functions added through AddFunction.
  FFunctionList->Clear();
  static constexpr std::pair<std::string_view, std::string_view> kFunctions[] = {
      {"max", "zzz"},    {"min", "zzz"},    {"sin", "zz"},      {"cos", "zz"},    {"tan", "zz"},
      {"arctan", "zz"},  {"arcsin", "zz"},  {"arccos", "zz"},   {"cotan", "zz"},  {"secant", "zz"},
      {"cosecant", "zz"}, {"exp", "zz"},    {"ln", "zz"},       {"log", "zz"},    {"sqr", "zz"},
      {"sqrt", "zz"},    {"abs", "zz"},     {"round", "zz"},    {"concat", "sss"}, {"reverse", "ss"}};
  for (const auto& [name, types] : kFunctions) AddFunction(name, types);
}

void TVarnik_FormelTree::ReadFunctionEntries() {
  FFunctions.clear();
  if (!FFunctionList) return;
  for (int i = 0; i < FFunctionList->Count(); ++i) {
    const std::string& entry = (*FFunctionList)[i];
    const std::size_t blank = entry.find(' ');
    if (blank == std::string::npos) continue;
    // "max zzz" gives the name "max" and the types "zzz": a number result and two number
    // arguments.
    FFunctions.push_back({Utf8ToU32(entry.substr(0, blank)), entry.substr(blank + 1)});
  }
}

const TVarnik_FormelTree::TFunctionEntry* TVarnik_FormelTree::FindFunction(std::string_view name) const {
  const std::u32string wanted = Utf8ToU32(name);
  for (const TFunctionEntry& function : FFunctions)
    if (function.Name == wanted) return &function;
  return nullptr;
}

int TVarnik_FormelTree::OperatorSlotOfText(std::string_view text) const {
  // If two slots share a text, the higher one wins; 0 means no operator.
  for (int slot = kOpSlotCount; slot >= 1; --slot)
    if (!OpName[slot].empty() && OpName[slot] == text) return slot;
  return 0;
}

void TVarnik_FormelTree::SetBuildError(std::int32_t code) {
  FBuildError = code;
  FBuildErrorText = BuildErrorTextOf(code);
}

}  // namespace varnik
