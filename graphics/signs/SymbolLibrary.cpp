// The symbol library: its class, the number index, look-ups, the ASCII symbol table reader and
// the conversion of version-1 tables.
#include "graphics/signs/SymbolLibrary.h"

#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/LegacyStream.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/SignTypes.h"
#include "graphics/signs/DrawCommands.h"

namespace varnik {

namespace {

// Keeps a table of numbered, named point symbols and finds them by number, position or name. The
// symbols live in a child list, while a separate hash map turns a number into a position in that
// list. Whatever replaces the list, be it an assignment, a version-1 table or an ASCII table, has
// to end with CreateNumberIdxTab, because number look-ups go through the map alone. The ASCII path
// runs through a small line reader that adds symbols to the library as it meets section headers
// and fills their draw commands from the lines below.
constexpr std::string_view kStreamID = "Varnik20-SYMLIB";
constexpr std::string_view kAsciiDisplayName = "VARNIK-SYMTAB";

}  // namespace

// A missing list counts as an empty one. The ASCII reader relies on this to reject a section that
// ends without a single command.
bool SymbolHasCommands(const TGClass_BasicSymbol& symbol) {
  const TGClass_BasicDrawCommands* fill = symbol.FillDrawCommands();
  const TGClass_BasicDrawCommands* empty = symbol.EmptyDrawCommands();
  return (fill != nullptr && fill->Count() > 0) || (empty != nullptr && empty->Count() > 0);
}

// ---- The library ----

// Versions 0 and 1 hold a legacy table, converted in ConvertLegacyObject.
VARNIK_CLASS_DEFINE_STREAM(TGClass_SymbolLib, TG_Varnik, "TGClass_SymbolLib",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kStreamID),
                               .OldStreamClassID = OldStreamClassIDOf(kStreamID),
                               .LastLegacyMajor = 1})

void TGClass_SymbolLib::InitProperties() {
  // The idents, these property classes and the entries in RegisterSymbolLibraryAttributes describe
  // the same three slots, so a change to one has to be made in all.
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitVarnikClass<TGClass_BasicSymbols>(SymbolsIdent);
}

void TGClass_SymbolLib::AfterInitProperties() { CreateNumberIdxTab(false); }

// The number map is a plain member and not one of the properties, so it is rebuilt here from the
// symbols this object now holds.
void TGClass_SymbolLib::AssignRuntime(const TG_Varnik&) { CreateNumberIdxTab(false); }

// The current form builds the number index in AfterInitProperties; the converted one here.
void TGClass_SymbolLib::ConvertLegacyObject(TSObject& legacy) {
  // The legacy object is recognised by the interface it implements, so this layer needs no
  // knowledge of the concrete stream class. Any other object is refused before the library is
  // touched.
  const auto* table = dynamic_cast<const ILegacySymbolTable*>(&legacy);
  if (table == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacySymbolTable(table->LegacySymbolTable());
  CreateNumberIdxTab(false);
}

TGClass_BasicSymbols* TGClass_SymbolLib::Symbols() const { return ChildAs<TGClass_BasicSymbols>(*this, SymbolsIdent); }

std::int32_t TGClass_SymbolLib::SymbolCount() const {
  const TGClass_BasicSymbols* symbols = Symbols();
  return symbols != nullptr ? symbols->Count() : 0;
}

// The number map is not updated here: GetSymbolByNumber finds the new symbol only after the next
// CreateNumberIdxTab, whereas the look-ups by position or name see it at once.
TGClass_BasicSymbol* TGClass_SymbolLib::AddSymbol(std::uint16_t Number, std::string_view Name) {
  TGClass_BasicSymbol* symbol = Symbols()->AddSymbol();
  symbol->SetSymbolNumber(Number);
  symbol->SetSymbolName(Name);
  return symbol;
}

// The map stores positions, not pointers, so any change to the order or number of symbols calls
// for a new run. Numbers 5, 7, 5 at positions 0, 1, 2 give 5 -> 0 and 7 -> 1; with WithExc the
// third symbol raises the error naming 5.
void TGClass_SymbolLib::CreateNumberIdxTab(bool WithExc) {
  FNumb2Idx.clear();
  // Asking for an ident never held completes a lazy ident index now (a stored symbol may carry
  // more items than it declares), so that look-ups under a registry's shared lock only read.
  GetObject(255);
  const TGClass_BasicSymbols* symbols = Symbols();
  if (symbols == nullptr) return;
  symbols->GetObject(255);
  for (std::int32_t index = 0; index < symbols->Count(); ++index) {
    const TGClass_BasicSymbol* symbol = symbols->Symbol(index);
    // An empty slot is passed over but still counts, so the stored positions stay those of the
    // list.
    if (symbol == nullptr) continue;
    symbol->GetObject(255);
    // try_emplace leaves an existing entry alone, which is what lets the first symbol of a number
    // keep it.
    const bool added = FNumb2Idx.try_emplace(symbol->SymbolNumber(), index).second;
    if (!added && WithExc) {
      const std::uint16_t number = symbol->SymbolNumber();
      // The index stays usable for what was read: the first symbol of each number.
      CreateNumberIdxTab(false);
      throw EVarnikError::CreateResFmt(kMsgDoubleNumber, {static_cast<int>(number)});
    }
  }
}

TGClass_BasicSymbol* TGClass_SymbolLib::GetSymbolByNumber(std::int32_t Number) const {
  // The cast matches the 16-bit key of the map: 65541 finds symbol 5, and -1 looks for 65535.
  const auto found = FNumb2Idx.find(static_cast<std::uint16_t>(Number));
  const TGClass_BasicSymbols* symbols = Symbols();
  return found != FNumb2Idx.end() && symbols != nullptr ? symbols->Symbol(found->second) : nullptr;
}

std::int32_t TGClass_SymbolLib::GetSymbolIndexByNumber(std::int32_t Number) const {
  const auto found = FNumb2Idx.find(static_cast<std::uint16_t>(Number));
  return found != FNumb2Idx.end() ? found->second : 0;
}

std::int32_t TGClass_SymbolLib::GetSymbolNumberByIndex(std::int32_t Index) const {
  const TGClass_BasicSymbols* symbols = Symbols();
  const TGClass_BasicSymbol* symbol = symbols != nullptr ? symbols->Symbol(Index) : nullptr;
  return symbol != nullptr ? symbol->SymbolNumber() : -1;
}

std::string TGClass_SymbolLib::GetSymbolNameByIndex(std::int32_t Index) const {
  const TGClass_BasicSymbols* symbols = Symbols();
  const TGClass_BasicSymbol* symbol = symbols != nullptr ? symbols->Symbol(Index) : nullptr;
  return symbol != nullptr ? symbol->SymbolName() : std::string();
}

// Walks the list itself and not the map, so the cost grows with the number of symbols.
std::int32_t TGClass_SymbolLib::GetSymbolIndexByName(std::string_view AName) const {
  const TGClass_BasicSymbols* symbols = Symbols();
  if (symbols == nullptr) return -1;
  for (std::int32_t index = 0; index < symbols->Count(); ++index) {
    const TGClass_BasicSymbol* symbol = symbols->Symbol(index);
    if (symbol != nullptr && SameTextLocale(symbol->SymbolName(), AName)) return index;
  }
  return -1;
}

// ---- Version-1 tables ----

namespace {

// An absent legacy list and an empty one have the same result: nothing is appended.
void AppendLegacyDrawCommands(TGClass_BasicDrawCommands* list, const std::optional<TLegacyDrawCommands>& legacy) {
  if (list == nullptr || !legacy) return;
  for (const TLegacyDrawCommand& command : *legacy) AppendLegacyDrawCommand(*list, command);
}

}  // namespace

void TGClass_SymbolLib::ConvertLegacySymbolTable(const TLegacySymbolTable& legacy) {
  SetDescriptor(legacy.Descriptor);
  SetDisplayName(legacy.DisplayName);
  TGClass_BasicSymbols* symbols = Symbols();
  if (symbols != nullptr) {
    // The old symbols go first, since AddSymbol only appends and would otherwise mix both tables.
    symbols->FreeAll();
    for (const TLegacySymbol& older : legacy.Symbole) {
      // The signed legacy number keeps its 16 bits: -1 becomes 65535, the same key
      // GetSymbolByNumber forms from -1.
      TGClass_BasicSymbol* symbol = AddSymbol(static_cast<std::uint16_t>(older.SymNumb), older.SymName);
      AppendLegacyDrawCommands(symbol->FillDrawCommands(), older.FullDraw);
      AppendLegacyDrawCommands(symbol->EmptyDrawCommands(), older.EmptyDraw);
    }
  }
  CreateNumberIdxTab(false);
}

// ---- The ASCII symbol table ----

namespace {

// What a command keyword needs: its parameter count, how many are range-checked (-1: all).
struct TCommandShape {
  std::int32_t MinParameters;
  std::int32_t Checked;
};

TCommandShape ShapeOf(TSymDrawType type) {
  switch (type) {
    case SymPoly:
      // A polygon has no fixed length, so all its values are checked, with two points as the
      // minimum.
      return {4, -1};
    case SymArc:
    case SymChord:
    case SymPie:
      return {8, 8};
    case SymCircle:
      // Only the centre goes through the general range check; the radius is judged together with
      // the centre in AddCommand.
      return {3, 2};
    default:
      return {4, 4};
  }
}

// Reads the table in one pass, with FOpen as the section that receives commands. It holds
// references to the library, the lines and the caller's line counter, so it must not outlive them;
// CreateFromASCII uses it as a temporary.
class TSymbolTableReader {
 public:
  TSymbolTableReader(TGClass_SymbolLib& library, const std::vector<std::string>& lines, std::int32_t& actZeile)
      : FLibrary(library), FLines(lines), FActZeile(actZeile) {}

  void Read() {
    FActZeile = 0;
    for (const std::string& line : FLines) {
      // The counter is the caller's own variable and advances before any test, so comments and
      // blank lines count too and the position is still known after an exception.
      ++FActZeile;
      if (line.empty() || line[0] == ';') continue;
      // The bracket is tested before the equals sign, so a line holding both is a header. Lines
      // ahead of the first header are ignored, as no symbol is open yet.
      if (line.find('[') != std::string::npos) {
        OpenSection(line);
      } else if (FOpen != nullptr && line.find('=') != std::string::npos) {
        AddCommand(line);
      }
    }
    // The last section has no next header: its last line stands in the message.
    CloseSection(FLines.empty() ? std::string() : FLines.back());
  }

 private:
  [[noreturn]] void Fail(std::uint16_t ident, const std::string& line) const {
    throw EVarnikError::CreateResFmt(ident, {line, static_cast<int>(FActZeile)});
  }

  void CloseSection(const std::string& endingLine) {
    if (FOpen == nullptr || SymbolHasCommands(*FOpen)) return;
    FActZeile = FHeaderLine + 1;
    Fail(kMsgInvalidParameter, endingLine);
  }

  void OpenSection(const std::string& line) {
    // Must come before FHeaderLine and FOpen are overwritten, because it judges the previous
    // section.
    CloseSection(line);
    FHeaderLine = FActZeile;
    ++FSectionCount;
    std::string_view value(line);
    // Text from the closing bracket on is dropped; without one the value is empty, and number and
    // name both come from the section count.
    value = value.substr(0, value.find(']') == std::string_view::npos ? 0 : value.find(']'));
    const std::size_t open = value.find('[');
    value = open == std::string_view::npos ? std::string_view() : value.substr(open + 1);
    const std::size_t hash = value.find('#');
    std::string name = Trim(value.substr(0, hash));
    const std::string_view numberText = hash == std::string_view::npos ? std::string_view() : value.substr(hash + 1);
    // As third section, "[Well#12]" gives number 12 and name "Well", "[Well]" gives number 3, and
    // "[#7]" gives number 7 with the name "7".
    const std::int32_t number = numberText.empty() ? FSectionCount : TextToIntOrZero(numberText);
    if (name.empty()) name = std::to_string(number);
    FOpen = FLibrary.AddSymbol(static_cast<std::uint16_t>(number), name);
  }

  // All checks come before the command is added to a list, so a rejected line leaves no partly
  // filled command in the symbol.
  void AddCommand(const std::string& line) {
    const std::size_t equals = line.find('=');
    const std::string keyword = line.substr(0, equals);
    if (keyword.empty()) return;
    const std::int32_t keywordIndex = CommandTypeByKeyword(keyword);
    if (keywordIndex == 0) Fail(kMsgIncorrectSymbolDefinition, line);
    const TSymDrawType type = CommandTypeOfKeyword(keywordIndex);
    // An empty text gives no parameters: fewer than any command needs.
    const std::vector<std::int32_t> parameters = CommandParameters(std::string_view(line).substr(equals + 1));
    const auto parameter = [&](std::size_t i) { return i < parameters.size() ? parameters[i] : -1; };
    const TCommandShape shape = ShapeOf(type);
    // Too few values are refused, extra ones are not: a four-value command given six values checks
    // and stores the first four.
    if (static_cast<std::int32_t>(parameters.size()) < shape.MinParameters) Fail(kMsgParameterNumberInvalid, line);
    const std::size_t checked = shape.Checked < 0 ? parameters.size() : static_cast<std::size_t>(shape.Checked);
    for (std::size_t i = 0; i < checked; ++i) {
      if (parameter(i) < 0 || parameter(i) > 100) Fail(kMsgInvalidParameter, line);
    }
    if (type == SymCircle) {
      const std::int32_t x = parameter(0), y = parameter(1), r = parameter(2);
      // The whole circle has to fit the 0 to 100 square: centre 50, 50 with radius 40 spans 10 to
      // 90 and passes, with radius 60 it would reach from -10 to 110 and fails.
      if (x - r < 0 || x + r > 100 || y - r < 0 || y + r > 100) Fail(kMsgInvalidParameter, line);
    }
    // The list is chosen by the keyword, not by the draw type, which does not tell filled from
    // empty.
    TGClass_BasicDrawCommands* list = KeywordIsFilled(keywordIndex) ? FOpen->FillDrawCommands() : FOpen->EmptyDrawCommands();
    if (list == nullptr) return;
    TGClass_BasicDrawCommand* command = list->AddCommand(type);
    TGClass_IntPoints2D* points = command->Points();
    if (points == nullptr) return;
    if (type == SymCircle) {
      points->AddPoint(parameter(0), parameter(1));
      // The second point of a circle is no position: it carries the radius in both coordinates.
      points->AddPoint(parameter(2), parameter(2));
      return;
    }
    // A polygon takes as many points as it has full pairs, so seven values give three points; an
    // arc's eight values give four.
    const std::size_t pairs = type == SymPoly ? parameters.size() / 2 : static_cast<std::size_t>(shape.MinParameters) / 2;
    for (std::size_t pair = 0; pair < pairs; ++pair) points->AddPoint(parameter(2 * pair), parameter(2 * pair + 1));
    // Works on the points of the command, so it has to follow the loop that adds them.
    if (type == SymLine) command->RotateLine();
  }

  TGClass_SymbolLib& FLibrary;
  const std::vector<std::string>& FLines;
  std::int32_t& FActZeile;
  TGClass_BasicSymbol* FOpen = nullptr;
  std::int32_t FHeaderLine = 0;
  std::int32_t FSectionCount = 0;
};

}  // namespace

void TGClass_SymbolLib::CreateFromASCII(const std::vector<std::string>& Lines, std::string_view, std::int32_t& ActZeile) {
  SetDisplayName(kAsciiDisplayName);
  TGClass_BasicSymbols* symbols = Symbols();
  ActZeile = 0;
  if (symbols == nullptr) return;
  symbols->FreeAll();
  try {
    TSymbolTableReader(*this, Lines, ActZeile).Read();
  } catch (...) {
    // The index must not point at symbols that were never completed or are gone.
    CreateNumberIdxTab(false);
    throw;
  }
  // Repeated numbers are reported only here, after the whole table was read. The call stands
  // outside the try block because CreateNumberIdxTab rebuilds a usable map itself before it
  // raises.
  CreateNumberIdxTab(symbols->Count() > 0);
}

// ---- Registration ----

namespace {

void RegisterSymbolLibraryAttributes() {
  RegisterVarnikAttributes(TGClass_SymbolLib::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"},
                            {2, "DisplayName", "TG_PropertyString"},
                            {3, "Symbols", "TGClass_BasicSymbols"}});
}

}  // namespace

void ProvideSymbolLibraryClasses() {
  ProvideVarnikClass(kSymbolLibClassID, TGClass_SymbolLib::StaticVarnikClass());
  RegisterSymbolLibraryAttributes();
}

}  // namespace varnik
