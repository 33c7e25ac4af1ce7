// Fuzz target for the expression language and what runs on it: formulas and "%CALC" macros,
// conditions compiled once with slots, selections on a record, and the macro parser's formulas
// and plausibility rules on a record of a small table. The first byte picks the reader; the
// rest is lines: the first the expression, the others values. Every run ends (the libFuzzer
// timeout stands for the bound); a compiled condition answers as its spliced text, and a
// selection as its reduced text.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

enum TReader : std::uint8_t { Formula, CompiledCondition, SelectionOnRecord, MacroRuns, ReaderCount };

void RegisterOnce() {
  static const bool done = [] {
    ProvideCoreClasses();
    ProvideTableClasses();
    ProvideCatalogueClasses();
    ProvideMacroParserClass();
    RegisterVarnikClasses();
    RegisterCatalogueServices();
    return true;
  }();
  (void)done;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

struct TAnswer {
  TConditionResult Result = TConditionResult::Error;
  std::string ErrorText;
  bool operator==(const TAnswer&) const = default;
};

// The text route: the evaluator's own hook parses and calculates the whole text.
TAnswer AnswerOfText(std::string_view text) {
  TAnswer answer;
  answer.Result = EvaluateConditionHook(text, answer.ErrorText);
  return answer;
}

void CheckFormula(const std::vector<std::string>& lines) {
  auto tree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  tree->SetExpression(lines[0]);
  try {
    if (tree->BuildError() == 0) tree->Calculate();
  } catch (const EVarnikError&) {
    // An overflow or invalid operation raises; the free operations turn it into their error.
  }
  double value = 0;
  std::string errorText;
  TryCalculateFormulaWithError(lines[0], value, errorText);
  ExpandCalcMacros(lines[0], 2.5, lines.size() > 1);
  AnswerOfText(lines[0]);
}

// The first line is the condition with "#" for each slot; every further line is a row of
// values, split at tabs and used in turn for the slots.
void CheckCompiledCondition(const std::vector<std::string>& lines) {
  std::vector<std::string> pieces(1);
  for (const char c : lines[0]) {
    if (c == '#') pieces.emplace_back();
    else pieces.back() += c;
  }
  const std::unique_ptr<TCompiledCondition> condition = CompileFormulaCondition(pieces);
  for (std::size_t row = 1; row < lines.size(); ++row) {
    std::vector<std::string_view> cells;
    std::string_view rest = lines[row];
    for (std::size_t tab = rest.find('\t'); tab != std::string_view::npos; tab = rest.find('\t')) {
      cells.push_back(rest.substr(0, tab));
      rest.remove_prefix(tab + 1);
    }
    cells.push_back(rest);
    std::vector<std::string_view> values;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) values.push_back(cells[i % cells.size()]);
    std::string text;
    AppendExpandedConditionText(text, pieces, values, &ExpandCalcMacros);
    TAnswer compiled;
    compiled.Result = condition->Evaluate(values, compiled.ErrorText);
    if (!(compiled == AnswerOfText(text))) FuzzFail("a compiled condition answers otherwise than its text");
  }
}

// A small table of every field kind the selections and formulas read; its one record takes
// the values of the lines after the first, field by field.
struct TRecordFixture {
  std::unique_ptr<TGClass_Table> Table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Record* Record = nullptr;

  explicit TRecordFixture(const std::vector<std::string>& lines) {
    TGClass_TableStructure* structure = Table->GetTableStructure();
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    fields->AddField("INVID", "C", 20, 0);
    fields->AddField("NAME", "C", 40, 0);
    fields->AddField("A", "N", 10, 2);
    fields->AddField("B", "N", 10, 2);
    fields->AddIntFieldDef("COUNT", "");
    fields->AddDateFieldDef("SMPDATE", "");
    fields->AddField("TXT", "C", 80, 0);
    Record = Table->AppendRecord();
    Record->SetValue(0, "PRJ001000001");
    for (std::size_t line = 1; line < lines.size() && line < 7; ++line)
      Record->SetValue(static_cast<std::int32_t>(line), lines[line]);
  }
  const TGClass_FieldDefs& Fields() const { return *Table->GetFieldDefs(); }
};

// The reduced text is what the record made of the selection; without "%CALC" in it (whose
// expansion belongs to the condition's own pieces only) it must answer as the selection did.
void CheckSelection(const std::vector<std::string>& lines) {
  const TRecordFixture fixture(lines);
  TSelectionParams params;
  std::string prepared;
  try {
    prepared = BuildSelectionParameters(&fixture.Fields(), varnft_Text, lines[0], params);
  } catch (const EVarnikError&) {
    return;
  }
  std::string reduced;
  bool valueMissing = false;
  try {
    const bool selected = EvaluateSelectionParameters(prepared, params, fixture.Record, {}, reduced, false, false,
                                                      valueMissing, U'%', U'_');
    if (!HoldsCalcMacro(reduced)) {
      const TAnswer text = AnswerOfText(reduced);
      if (text.Result != (selected ? TConditionResult::True : TConditionResult::False))
        FuzzFail("a selection answers otherwise than its reduced text");
    }
  } catch (const EVarnikError&) {
  }
  RecordMatchesSelection(lines[0], fixture.Record, &fixture.Fields());
  EvaluateSelectionOnValue(lines.size() > 1 ? lines[1] : "1", lines[0], varnft_Double, true, U'*', U'?');
}

void CheckMacroRuns(const std::vector<std::string>& lines) {
  TRecordFixture fixture(lines);
  bool ok = false;
  TGClass_MacroParser::CalculateFormulaOnRecord(lines[0], *fixture.Record, fixture.Fields(), ok, {});
  try {
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    TGClass_CalcFormula* formula = parser->InitializeSingleFormula(lines[0], false);
    parser->CalculateSingleFormula(*formula, *fixture.Record);
  } catch (const EVarnikError&) {
  }
  try {
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->InitializeSinglePlausibility(lines[0]);
    parser->CalculateRecordPlausibilities(*fixture.Record, {});
  } catch (const EVarnikError&) {
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  RegisterOnce();
  const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  switch (data[0] % ReaderCount) {
    case Formula: CheckFormula(lines); break;
    case CompiledCondition: CheckCompiledCondition(lines); break;
    case SelectionOnRecord: CheckSelection(lines); break;
    case MacroRuns: CheckMacroRuns(lines); break;
  }
}

std::string Seed(TReader reader, std::string_view text) { return std::string(1, static_cast<char>(reader)) + std::string(text); }

}  // namespace

int WriteSeeds(const std::string& folder) {
  RegisterOnce();
  const std::vector<std::string> seeds = {
      Seed(Formula, "max(2 * (3 + 4)|sqrt(16)) ^ 2 - round(2.5)"),
      Seed(Formula, "concat('O''Neil'|reverse('ab')) = 'O''Neilba' and not (1 > 2 or 3 <= 2)"),
      Seed(Formula, "Tiefe: %CALC[%VALUE% * 2|0.00] m, %calc[ln(exp(1))]\nlocal"),
      Seed(Formula, "((((1)))) + -(-2) / 0 [OnError:Result=false]"),
      Seed(CompiledCondition, "# > 5 and # = 'Sand'\n7\tSand\n4\tKies\n\tSand"),
      Seed(CompiledCondition, "%CALC[# + 1] = 3 or # <> 'x'\n2\tx\n'a'\t1 or 1 = 1"),
      Seed(SelectionOnRecord, "$A$ > 1 and $NAME$ LIKE 'S%' or $TXT$ HAS ('K1%')\nSand\n2,5\n3\n4\n01.02.2003\nA7, K12"),
      Seed(SelectionOnRecord, "not $B$ = NULL and $SMPDATE$ >= '20200101' and $NOSUCH$ = 1\nO'Neil\n1\n\n7\n15.03.2021"),
      Seed(MacroRuns, "$A$ * $B$ - $COUNT$\nx\n1,5\n2\n1"),
      Seed(MacroRuns, "$NAME$ = 'Sand' and %CALC[$A$ + 1] > 2\nSand\n4"),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
