// The parser of unit formulas: operands (brackets, unit symbols, numbers, function calls) and
// the operators "*", "/", "+" and "^", built into a tree by operator precedence.
#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/units/UnitAlgebra.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// Turns the text of a unit formula into a tree of nodes by recursive descent over byte ranges of
// one text. A range is read as a run of steps, each an operand with the operator after it, and
// every operator is hung into the tree as soon as it is read. Brackets and call arguments are
// ranges of their own and come back as finished operands, so operators outside cannot regroup what
// is inside them. Failure travels upwards as a null node, with the details left in the protocol.
constexpr std::string_view kDelimiters = "()*+,-/^";
// Brackets and calls nested deeper than this fail to parse: a stored formula must not be able
// to exhaust the stack.
constexpr int kMaxParseNesting = 64;

bool IsDelimiter(char c) { return kDelimiters.find(c) != std::string_view::npos; }

// A token that is wholly a number in point form; "+" and "-" are delimiters, so an exponent
// never has a sign.
bool ParseNumber(std::string_view token, double& value) {
  // The check of the first character keeps out words such as "inf" and "nan", which from_chars
  // would accept as numbers.
  if (token.empty() || !(token.front() == '.' || (token.front() >= '0' && token.front() <= '9'))) return false;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The token must be used up: "1.5E3" gives 1500, but "1E-3" is cut at "-" and the "E" left over
  // from "1E" makes it no number. A value out of range fails as well.
  return error == std::errc() && end == token.data() + token.size();
}

std::unique_ptr<TOperatorFunction> MakeOperator(char c) {
  switch (c) {
    case '*': return std::make_unique<TProduct>();
    case '/': return std::make_unique<TDivision>();
    case '+': return std::make_unique<TSum>();
    case '^': return std::make_unique<TPower>();
    // "-" and "," are delimiters but no operators, so "a-b" ends here with null and the step
    // fails.
    default: return nullptr;
  }
}

// Positions are byte offsets into the text; the protocol gets 1-based character positions.
class TFormulaParser {
 public:
  TFormulaParser(std::string_view text, TNodeMathEnv& env, TUnitConversionProtocol& protocol)
      : FText(text), FEnv(env), FProtocol(protocol) {}

  std::unique_ptr<TNodeBase> ParseRange(std::size_t start, std::size_t end);

 private:
  // OperandAndOperator promises that more text follows the operator. After Error both results are
  // empty.
  enum class TStep { OperandAndOperator, LastOperand, Error };

  TStep ParseStep(std::size_t& pos, std::size_t end, std::unique_ptr<TNodeBase>& operand,
                  std::unique_ptr<TOperatorFunction>& op);
  std::unique_ptr<TNodeBase> ParseOperand(std::size_t& pos, std::size_t end);
  std::unique_ptr<TNodeBase> ParseCall(const TNodeClass& cls, std::size_t open, std::size_t end, std::size_t& pos);
  bool FindClosing(std::size_t open, std::size_t end, std::size_t& close) const;
  bool LookUp(std::string_view symbol, std::string& expression);
  void SkipBlanks(std::size_t& pos, std::size_t end) const {
    while (pos < end && FText[pos] == ' ') ++pos;
  }
  void SetError(std::size_t pos);

  std::string_view FText;
  TNodeMathEnv& FEnv;
  TUnitConversionProtocol& FProtocol;
  int FNesting = 0;
};

void TFormulaParser::SetError(std::size_t pos) {
  FProtocol.Reason = "Literal oder Literal und Operator erwartet, '" + std::string(FText.substr(pos)) + "' erhalten.";
  FProtocol.Term = std::string(FText);
  // Counted in characters, not bytes: a fault at byte offset 4 of "µm*)" is reported as position
  // 4, because "µ" takes two bytes.
  FProtocol.PositionHint = CharLength(FText.substr(0, pos)) + 1;
}

bool TFormulaParser::LookUp(std::string_view symbol, std::string& expression) {
  // Counts misses too: a plain number costs two searches, one for the whole text and one for the
  // token.
  ++FProtocol.SearchLoopCount;
  return FEnv.Symbols.GetSymbolExpression(symbol, expression);
}

bool TFormulaParser::FindClosing(std::size_t open, std::size_t end, std::size_t& close) const {
  int depth = 0;
  for (std::size_t pos = open; pos < end; ++pos) {
    if (FText[pos] == '(') ++depth;
    // The depth falls only at a ")", so for "(a*(b+c))" the inner bracket brings it from 2 to 1
    // and the last one to 0.
    if (FText[pos] == ')' && --depth == 0) {
      close = pos;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TNodeBase> TFormulaParser::ParseOperand(std::size_t& pos, std::size_t end) {
  if (pos < end && FText[pos] == '(') {
    std::size_t close = 0;
    if (!FindClosing(pos, end, close)) return nullptr;
    std::unique_ptr<TNodeBase> inner = ParseRange(pos + 1, close);
    if (inner) pos = close + 1;
    return inner;
  }
  std::string expression;
  // The whole text first: a symbol may hold delimiters ("N/m2").
  if (LookUp(FText, expression) && !SameTextLocale(expression, FText)) {
    pos = end;
    return std::make_unique<TUnit>(std::string(FText), expression);
  }
  // A symbol whose expression is its own text falls through to here, so that a compound one is
  // split at its delimiters and a simple one is found as a token.
  std::size_t tokenEnd = pos;
  while (tokenEnd < end && !IsDelimiter(FText[tokenEnd])) ++tokenEnd;
  const std::string token = Trim(FText.substr(pos, tokenEnd - pos));
  // Symbols go before numbers and function names, so a catalogue entry wins over both.
  if (!token.empty() && LookUp(token, expression)) {
    pos = tokenEnd;
    return std::make_unique<TUnit>(token, expression);
  }
  if (double value = 0.0; ParseNumber(token, value)) {
    pos = tokenEnd;
    return std::make_unique<TConstant>(value);
  }
  const TNodeClass* function = token.empty() ? nullptr : FEnv.Functions().FindFunction(token);
  if (function != nullptr && function->Create != nullptr && tokenEnd < end && FText[tokenEnd] == '(')
    return ParseCall(*function, tokenEnd, end, pos);
  return nullptr;
}

// The arguments are the pieces between "," up to the matching ")"; nesting is not considered.
std::unique_ptr<TNodeBase> TFormulaParser::ParseCall(const TNodeClass& cls, std::size_t open, std::size_t end,
                                                     std::size_t& pos) {
  std::size_t close = 0;
  if (!FindClosing(open, end, close)) return nullptr;
  std::unique_ptr<TNodeBase> call = cls.Create();
  // A call without arguments stays a call node, which blocks the conversion.
  if (!Trim(FText.substr(open + 1, close - open - 1)).empty()) {
    std::size_t pieceStart = open + 1;
    // The closing bracket ends the last piece like a comma. In "f(2,3)" the bracket opens at 1 and
    // closes at 5, which gives the ranges 2 to 3 and 4 to 5, ends excluded. An empty piece, as in
    // "f(2,)", fails the whole call.
    for (std::size_t at = open + 1; at <= close; ++at) {
      if (at < close && FText[at] != ',') continue;
      std::unique_ptr<TNodeBase> argument = ParseRange(pieceStart, at);
      if (!argument) return nullptr;
      call->Append(std::move(argument));
      pieceStart = at + 1;
    }
  }
  pos = close + 1;
  return call;
}

TFormulaParser::TStep TFormulaParser::ParseStep(std::size_t& pos, std::size_t end, std::unique_ptr<TNodeBase>& operand,
                                                std::unique_ptr<TOperatorFunction>& op) {
  const std::size_t start = pos;
  operand = ParseOperand(pos, end);
  if (operand) {
    SkipBlanks(pos, end);
    if (pos < end) op = MakeOperator(FText[pos]);
    if (op) {
      ++pos;
      SkipBlanks(pos, end);
      // An operator with nothing but blanks behind it, as in "a* ", is an error. ParseRange relies
      // on this: its loop cannot end with an operator that lacks its right operand.
      if (pos != end) return TStep::OperandAndOperator;
    } else if (pos == end) {
      return TStep::LastOperand;
    }
  }
  operand.reset();
  op.reset();
  // Replaces the report of a step nested inside this operand, so the protocol names the outermost
  // operand that failed.
  SetError(start);
  return TStep::Error;
}

std::unique_ptr<TNodeBase> TFormulaParser::ParseRange(std::size_t start, std::size_t end) {
  // Leaves the protocol untouched. For an empty bracket or argument the step around it reports the
  // error; an empty formula gives null without a report.
  if (start >= end) return nullptr;
  // The whole formula is the first level, which leaves room for 63 levels of brackets or calls
  // inside it.
  if (FNesting >= kMaxParseNesting) {
    SetError(start);
    return nullptr;
  }
  ++FNesting;
  std::unique_ptr<TNodeBase> root;
  TOperatorFunction* current = nullptr;
  std::size_t pos = start;
  while (pos < end) {
    std::unique_ptr<TNodeBase> operand;
    std::unique_ptr<TOperatorFunction> op;
    const TStep step = ParseStep(pos, end, operand, op);
    if (step == TStep::Error) {
      --FNesting;
      return nullptr;
    }
    if (step == TStep::LastOperand) {
      if (current != nullptr)
        current->Append(std::move(operand));
      else if (!root)
        root = std::move(operand);
      break;
    }
    // Kept as a plain pointer because op gives up its ownership below, while the node is still
    // needed.
    TOperatorFunction* added = op.get();
    if (current != nullptr && current->GetPrecedence() >= added->GetPrecedence()) {
      // Equal precedence groups from the left: climb while the parent binds at least as tight.
      current->Append(std::move(operand));
      TNodeBase* node = current;
      // With "*" binding tighter than "+", the second "*" of "a+b*c*d" stops below "+" and takes
      // over b*c as its left side. Equal operators group from the left too: "2^3^2" is (2^3)^2 =
      // 64.
      while (auto* parent = dynamic_cast<TOperatorFunction*>(node->Parent())) {
        if (parent->GetPrecedence() < added->GetPrecedence()) break;
        node = parent;
      }
      if (node->Parent() != nullptr) {
        added->Append(node->ReplaceInParent(std::move(op)));
      } else {
        op->Append(std::move(root));
        root = std::move(op);
      }
    } else {
      // The new operator binds tighter, so it becomes the right side of the current one and takes
      // the operand: "a+b*c" gives a+(b*c).
      if (current != nullptr)
        current->Append(std::move(op));
      else
        root = std::move(op);
      added->Append(std::move(operand));
    }
    current = added;
  }
  --FNesting;
  return root;
}

}  // namespace

std::unique_ptr<TNodeBase> TNodeBase::Parse(std::string_view Text, TNodeMathEnv& Env,
                                            TUnitConversionProtocol& Protocol) {
  return TFormulaParser(Text, Env, Protocol).ParseRange(0, Text.size());
}

}  // namespace varnik
