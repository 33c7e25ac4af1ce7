// The ASCII sign table: sign headers in brackets, "SymbolN:" list switches and command lines,
// read into a sign library with the coordinate rules of each sign type.
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/signs/SignLibrary.h"

namespace varnik {

namespace {

// What a sign type allows: its keyword, the highest list (1 to 3; 0 none) and its coordinate
// rule (a centred range, or the cell).
struct TSignTypeRule {
  std::string_view Keyword;
  // Compared with the current list at each definition line. As reading starts in list 1, a type
  // with 0 here accepts no definition line at all.
  std::int32_t MaxList;
  std::int32_t Range;  // |v| <= Range; 0 for the cell rule
};

// The row position is the TSgnDrawType value: SignTypeByKeyword casts the index to the type, and
// the checks index the table by SignType(). A row moved or inserted without the same change in the
// enum would give signs the wrong rules.
constexpr std::array<TSignTypeRule, 12> kSignTypeRules{{
    {"", 0, 0},         // SgnInvalid
    {"TYPNULL", 0, 0},  // SgnNull
    {"TYP1A", 1, 11},   // Sgn12a
    {"TYP1B", 2, 11},   // Sgn12b
    {"TYP1C", 3, 11},   // Sgn12c
    {"TYP2", 1, 25},    // Sgn4
    {"TYP3A", 1, 0},    // Sgn1A
    {"TYP3B", 1, 0},    // Sgn1B
    {"TYP4A", 1, 0},    // SgnWA
    {"TYP4B", 1, 0},    // SgnWB
    {"TYP5A", 1, 11},   // SgnAddA
    {"TYP5B", 2, 11},   // SgnAddB
}};

// Relies on the four cell types standing side by side in the enum; they are the usable rows with
// Range 0.
bool IsCellType(TSgnDrawType type) { return type >= Sgn1A && type <= SgnWB; }

TSgnDrawType SignTypeByKeyword(std::string_view keyword) {
  // Starts behind row 0, so that an empty keyword does not match its empty text but ends as
  // SgnInvalid like an unknown one.
  for (std::size_t type = 1; type < kSignTypeRules.size(); ++type) {
    if (SameTextAscii(keyword, kSignTypeRules[type].Keyword)) return static_cast<TSgnDrawType>(type);
  }
  return SgnInvalid;
}

// The parts of a header: split after every "]", trimmed, empty ones dropped, each reduced to
// the content of its last bracket pair.
std::vector<std::string> HeaderValues(std::string_view line) {
  std::vector<std::string> values;
  std::size_t start = 0;
  while (start < line.size()) {
    // "[A#5] [TYP2]" is cut into "[A#5]" and " [TYP2]" and gives "A#5" and "TYP2". A rest without
    // "]" counts as a last part.
    std::size_t end = line.find(']', start);
    end = end == std::string_view::npos ? line.size() : end + 1;
    const std::string part = Trim(line.substr(start, end - start));
    if (!part.empty()) values.push_back(GetLastBracketContent(part, U'[', U']'));
    start = end;
  }
  return values;
}

// Starts inverted, so the first point grown into it sets all four sides. It must not be read as a
// rectangle before a command has been added.
struct TExtent {
  std::int32_t Left = INT_MAX, Top = INT_MAX, Right = -INT_MAX, Bottom = -INT_MAX;

  void Grow(std::int32_t x, std::int32_t y) {
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
  }
  bool InsideCell(const TGClass_BasicSign& sign) const {
    return Left >= 0 && Top >= 0 && Right <= sign.SignHWide() && Bottom <= sign.SignVWide();
  }
};

class TSignTableReader {
 public:
  TSignTableReader(TGClass_SignLib& library, std::int32_t off, std::int32_t& actZeile)
      : FLibrary(library), FOff(off), FActZeile(actZeile) {}

  // Every line counts, blank ones and comments too, so FActZeile is the 1-based line in the input.
  // A "[" anywhere makes a line a header, tested before "=" and ":". Definition lines ahead of the
  // first header are skipped.
  void Read(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      ++FActZeile;
      FLine = line;
      if (line.empty() || line.front() == ';') continue;
      if (line.find('[') != std::string::npos) {
        CloseSign();
        OpenSign(line);
      } else if (FSign != nullptr && line.find_first_of("=:") != std::string::npos) {
        ReadDefinition(line);
      }
    }
    // No header follows the last sign, so it gets its checks and its extent here.
    CloseSign();
  }

 private:
  [[noreturn]] void Fail(std::uint16_t message, std::int32_t lineNumber) const {
    throw EVarnikError::CreateResFmt(message, {FLine, lineNumber});
  }

  // The bracket values go by position: name and number, type, background colour, "width,height",
  // symbol colour. Only the type is required. The sign joins the library before its values are
  // checked, so a header that fails leaves it there.
  void OpenSign(std::string_view line) {
    FHeaderLine = FActZeile;
    ++FRunningCount;
    FSign = FLibrary.Signs()->AddSign();
    // The running number is only the default and must be set before ReadNameAndNumber, which
    // replaces it when the header has a "#number".
    FSign->SetSignNumber(static_cast<std::uint16_t>(FRunningCount));
    const std::vector<std::string> values = HeaderValues(line);
    auto value = [&](std::size_t index) -> std::optional<std::string> {
      return index < values.size() ? std::optional<std::string>(values[index]) : std::nullopt;
    };
    ReadNameAndNumber(value(0).value_or(std::string()));
    const TSgnDrawType type = value(1) ? SignTypeByKeyword(*value(1)) : SgnInvalid;
    if (type == SgnInvalid) Fail(kMsgIncorrectFillDefinition, FActZeile);
    FSign->SetSignType(type);
    // With an Off of 100, "A#5" becomes 105 and a third sign without a number 103; a TYPNULL sign
    // keeps its number. The sum is cut to 16 bits.
    if (type != SgnNull) FSign->SetSignNumber(static_cast<std::uint16_t>(FSign->SignNumber() + FOff));
    if (value(2)) FSign->SetBKColor(static_cast<std::int32_t>(HexTextToInt(*value(2))));
    std::int32_t width = FSign->SignHWide();
    std::int32_t height = FSign->SignVWide();
    if (value(3)) ReadCellSize(*value(3), width, height);
    if (value(4)) FSign->SetSYColor(static_cast<std::int32_t>(HexTextToInt(*value(4))));
    // Checked while still 32 bits wide: after the cast below a width of -1 would be 65535.
    if (width < 10 || width > 500 || height < 10 || height > 500) Fail(kMsgIncorrectFillDefinition, FActZeile);
    FSign->SetSignHWide(static_cast<std::uint16_t>(width));
    FSign->SetSignVWide(static_cast<std::uint16_t>(height));
    // Nothing carries over from the sign before: the extent is empty again, and commands without a
    // "SymbolN:" line go to list 1.
    FExtent = TExtent{};
    FCurrentList = 1;
  }

  void ReadNameAndNumber(std::string_view text) {
    const std::size_t hash = text.find('#');
    std::string name = Trim(text.substr(0, hash));
    if (name.empty()) name = std::to_string(FRunningCount);
    FSign->SetSignName(name);
    // A "#" at the very end has no number behind it and leaves the running number in place.
    if (hash != std::string_view::npos && hash + 1 < text.size()) {
      FSign->SetSignNumber(static_cast<std::uint16_t>(TextToIntOrZero(Trim(text.substr(hash + 1)))));
    }
  }

  // "width,height"; an empty side, or a text without a comma, keeps the default.
  static void ReadCellSize(std::string_view text, std::int32_t& width, std::int32_t& height) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return;
    const std::string widthText = Trim(text.substr(0, comma));
    const std::string heightText = Trim(text.substr(comma + 1));
    if (!widthText.empty()) width = TextToIntOrZero(widthText);
    if (!heightText.empty()) height = TextToIntOrZero(heightText);
  }

  // A line is either a list switch or a command. The switch must be the whole line, upper or lower
  // case.
  void ReadDefinition(std::string_view line) {
    for (std::int32_t list = 1; list <= TGClass_BasicSign::kCommandListCount; ++list) {
      if (SameTextAscii(line, "Symbol" + std::to_string(list) + ":")) FCurrentList = list;
    }
    const TSgnDrawType type = FSign->SignType();
    // Tested after the switch, so "Symbol2:" under TYP2 already fails on its own line and not at
    // the first command behind it.
    if (FCurrentList > kSignTypeRules[type].MaxList) Fail(kMsgIncorrectFillDefinition, FActZeile);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::int32_t keyword = CommandTypeByKeyword(line.substr(0, equals));
    if (keyword == 0) Fail(kMsgIncorrectSymbolDefinition, FActZeile);
    const std::vector<std::int32_t> parameters = CommandParameters(line.substr(equals + 1));
    AddCommand(keyword, parameters);
  }

  // A missing parameter reads as -1, which lies inside the centred ranges; only the minimum count
  // in CheckParameters rules it out.
  std::int32_t Parameter(const std::vector<std::int32_t>& parameters, std::size_t index) const {
    return index < parameters.size() ? parameters[index] : -1;
  }

  // The first "checked" values must lie in the type's range, ends included: with Range 11, 11
  // passes and 12 fails. The cell rule uses the longer side for x and y alike: in a cell of 10 by
  // 30 an x of 25 passes here and is caught by the extent check against the width.
  void CheckParameters(const std::vector<std::int32_t>& parameters, std::size_t minimum, std::size_t checked) const {
    if (parameters.size() < minimum) Fail(kMsgParameterNumberInvalid, FActZeile);
    const TSignTypeRule& rule = kSignTypeRules[FSign->SignType()];
    const std::int32_t cell = std::max<std::int32_t>(FSign->SignHWide(), FSign->SignVWide());
    for (std::size_t index = 0; index < checked; ++index) {
      const std::int64_t value = Parameter(parameters, index);
      const bool inside =
          rule.Range > 0 ? (value >= -rule.Range && value <= rule.Range) : (value >= 0 && value <= cell);
      if (!inside) Fail(kMsgInvalidParameter, FActZeile);
    }
  }

  // Checks the parameters before it touches the sign, so a bad command is not added.
  void AddCommand(std::int32_t keyword, const std::vector<std::int32_t>& parameters) {
    const TSymDrawType commandType = CommandTypeOfKeyword(keyword);
    auto p = [&](std::size_t index) { return Parameter(parameters, index); };
    switch (commandType) {
      case SymEllipse:
      case SymRectangle:
      case SymLine:
        CheckParameters(parameters, 4, 4);
        break;
      case SymPoly:
        // All values are checked, but points are stored in pairs: of five numbers the last is
        // checked and then dropped.
        CheckParameters(parameters, 4, parameters.size());
        break;
      case SymArc:
      case SymChord:
      case SymPie:
        CheckParameters(parameters, 8, 8);
        break;
      case SymCircle:
        CheckParameters(parameters, 3, 2);
        break;
      case SymNull:
        return;
    }
    TGClass_BasicDrawCommandsSet* set =
        KeywordIsFilled(keyword) ? FSign->FillDrawCommandsSet() : FSign->EmptyDrawCommandsSet();
    // Lists count from 1 in the text and from 0 in the set.
    TGClass_BasicDrawCommand* command = set->Commands(FCurrentList - 1)->AddCommand(commandType);
    TGClass_IntPoints2D* points = command->Points();
    switch (commandType) {
      case SymEllipse:
      case SymRectangle:
        points->AddPoint(p(0), p(1));
        points->AddPoint(p(2), p(3));
        FExtent.Left = std::min(FExtent.Left, p(0));
        FExtent.Top = std::min(FExtent.Top, p(1));
        FExtent.Right = std::max(FExtent.Right, p(2));
        FExtent.Bottom = std::max(FExtent.Bottom, p(3));
        break;
      case SymLine:
        points->AddPoint(p(0), p(1));
        points->AddPoint(p(2), p(3));
        command->RotateLine();
        FExtent.Grow(p(0), p(1));
        FExtent.Grow(p(2), p(3));
        break;
      case SymPoly:
        for (std::size_t index = 0; index + 1 < parameters.size(); index += 2) {
          points->AddPoint(p(index), p(index + 1));
          FExtent.Grow(p(index), p(index + 1));
        }
        break;
      case SymArc:
      case SymChord:
      case SymPie:
        // The first two points are the corners of the box, the last two give the start and end of
        // the arc. Only the box counts for the extent.
        for (std::size_t index = 0; index < 8; index += 2) points->AddPoint(p(index), p(index + 1));
        FExtent.Grow(p(0), p(1));
        FExtent.Grow(p(2), p(3));
        break;
      case SymCircle:
        points->AddPoint(p(0), p(1));
        points->AddPoint(p(2), p(2));
        // The radius is not range-checked: the sums stay in 64 bits until they are known to fit.
        GrowByCircle(p(0), p(1), p(2));
        // Tests the extent of all commands so far. Failing here names the circle's line; the other
        // commands wait for CloseSign, which names the header.
        if (IsCellType(FSign->SignType()) && !FExtent.InsideCell(*FSign))
          Fail(kMsgIncorrectSymbolDefinition, FActZeile);
        break;
      case SymNull:
        break;
    }
  }

  // For x 5 and radius 2147483647 the right side would be 2147483652 and is clamped to 2147483647.
  // Both sides go through Grow, so the sign of the radius makes no difference.
  void GrowByCircle(std::int64_t x, std::int64_t y, std::int64_t radius) {
    auto clamp = [](std::int64_t value) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -INT_MAX, INT_MAX));
    };
    FExtent.Grow(clamp(x - radius), clamp(y - radius));
    FExtent.Grow(clamp(x + radius), clamp(y + radius));
  }

  void CloseSign() {
    if (FSign == nullptr) return;
    TGClass_BasicSign* sign = FSign;
    FSign = nullptr;
    if (sign->SignType() == SgnNull) return;
    // Gives a flat extent a width or height of one: a line from (2,5) to (8,5) gets Bottom 6. The
    // added unit counts in the cell check below.
    if (FExtent.Left == FExtent.Right) FExtent.Right = FExtent.Left + 1;
    if (FExtent.Top == FExtent.Bottom) FExtent.Bottom = FExtent.Top + 1;
    // HasCommands comes first because the inverted extent of a sign without commands would pass
    // InsideCell.
    if (!sign->HasCommands() || (IsCellType(sign->SignType()) && !FExtent.InsideCell(*sign))) {
      // The reader is already past the sign, so the caller's line number is set back to its
      // header.
      FActZeile = FHeaderLine;
      Fail(kMsgInvalidParameter, FHeaderLine);
    }
    sign->DrawExt()->SetRect({FExtent.Left, FExtent.Top, FExtent.Right, FExtent.Bottom});
  }

  TGClass_SignLib& FLibrary;
  std::int32_t FOff;
  std::int32_t& FActZeile;
  std::string FLine;
  // Counts headers, TYPNULL included; serves as default number and default name.
  std::int32_t FRunningCount = 0;
  std::int32_t FHeaderLine = 0;
  // The sign being read, null between signs. The library's sign list holds it, so it is not freed
  // here.
  TGClass_BasicSign* FSign = nullptr;
  TExtent FExtent;
  std::int32_t FCurrentList = 1;
};

}  // namespace

void TGClass_SignLib::CreateFromASCII(const std::vector<std::string>& Lines, std::string_view /*ADescriptor*/,
                                      std::int32_t Off, std::int32_t& ActZeile) {
  SetDisplayName(kSignTableDisplayName);
  // The old signs go before reading starts, so a failed read does not bring them back: what was
  // read up to the error stays.
  Signs()->FreeAll();
  ActZeile = 0;
  try {
    TSignTableReader(*this, Off, ActZeile).Read(Lines);
    if (SignCount() > 0) CreateNumberIdxTab(true);
  } catch (...) {
    // The tables must not keep pointing at removed signs: rebuild them from what was read.
    RebuildRuntimeTables();
    throw;
  }
  RebuildRuntimeTables();
}

}  // namespace varnik
