// Basic signs and symbols: class declarations, the three command lists a sign always holds,
// and the CGM clear-text writer of a symbol.
#include "graphics/signs/BasicSigns.h"

#include <cstdlib>
#include <initializer_list>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

// ---- Rectangle ----

VARNIK_CLASS_DEFINE(TGClass_IntRectangle, TG_Varnik, "TGClass_IntRectangle")

void TGClass_IntRectangle::InitProperties() {
  for (std::int32_t ident : {LeftIdent, TopIdent, RightIdent, BottomIdent}) InitProperty<TG_PropertyInt32>(ident);
}

// The four sides are stored one by one and unchecked: a rectangle with left beyond right is kept
// as given, and Rect returns it the same way.
void TGClass_IntRectangle::SetRect(const TRect32& value) {
  SetPVInt32(LeftIdent, value.left);
  SetPVInt32(TopIdent, value.top);
  SetPVInt32(RightIdent, value.right);
  SetPVInt32(BottomIdent, value.bottom);
}

TRect32 TGClass_IntRectangle::Rect() const { return {Left(), Top(), Right(), Bottom()}; }

// ---- Sign ----

VARNIK_CLASS_DEFINE(TGClass_BasicSign, TG_Varnik, "TGClass_BasicSign")

void TGClass_BasicSign::InitProperties() {
  InitProperty<TG_PropertyWord16>(SignNumberIdent);
  InitProperty<TG_PropertyString>(SignNameIdent);
  InitProperty<TG_PropertyByte>(SignTypeIdent);
  // The defaults are written only when InitProperty returns true; otherwise the value present is
  // left alone. The same holds for the vertical width and the background colour below.
  if (InitProperty<TG_PropertyWord16>(SignHWideIdent)) SetSignHWide(100);
  if (InitProperty<TG_PropertyWord16>(SignVWideIdent)) SetSignVWide(100);
  if (InitProperty<TG_PropertyInt32>(BKColorIdent)) SetBKColor(0xFFFFFF);
  InitProperty<TG_PropertyInt32>(SYColorIdent);
  InitVarnikClass<TGClass_IntRectangle>(DrawExtIdent);
  InitVarnikClass<TGClass_BasicDrawCommandsSet>(FillDrawCommandsSetIdent);
  InitVarnikClass<TGClass_BasicDrawCommandsSet>(EmptyDrawCommandsSetIdent);
}

// The command sets are children made in InitProperties, so they can be filled up only after it has
// run.
void TGClass_BasicSign::AfterInitProperties() { PrepareCommandSets(); }

TSgnDrawType TGClass_BasicSign::SignType() const {
  const std::uint8_t value = SignTypeByte();
  // A stored byte above SgnAddB is reported as SgnInvalid, so callers never get a number outside
  // the enumeration. The stored byte itself does not change.
  return value <= SgnAddB ? static_cast<TSgnDrawType>(value) : SgnInvalid;
}

TGClass_IntRectangle* TGClass_BasicSign::DrawExt() const { return ChildAs<TGClass_IntRectangle>(*this, DrawExtIdent); }

TGClass_BasicDrawCommandsSet* TGClass_BasicSign::FillDrawCommandsSet() const {
  return ChildAs<TGClass_BasicDrawCommandsSet>(*this, FillDrawCommandsSetIdent);
}

TGClass_BasicDrawCommandsSet* TGClass_BasicSign::EmptyDrawCommandsSet() const {
  return ChildAs<TGClass_BasicDrawCommandsSet>(*this, EmptyDrawCommandsSetIdent);
}

// Tops each set up to kCommandListCount lists. A set that already holds one list gets only those
// still lacking, and a set with more keeps them all, so a second call changes nothing. The loop
// ends because AddCommands raises Count.
void TGClass_BasicSign::PrepareCommandSets() {
  for (TGClass_BasicDrawCommandsSet* set : {FillDrawCommandsSet(), EmptyDrawCommandsSet()}) {
    if (set == nullptr) continue;
    while (set->Count() < kCommandListCount) set->AddCommands();
  }
}

// Fill picks the set and Index the list within it. The result is null when the set is absent, so
// callers have to test it, as HasCommands does.
TGClass_BasicDrawCommands* TGClass_BasicSign::GetCommands(std::int32_t Index, bool Fill) const {
  const TGClass_BasicDrawCommandsSet* set = Fill ? FillDrawCommandsSet() : EmptyDrawCommandsSet();
  return set != nullptr ? set->Commands(Index) : nullptr;
}

// The lists made by PrepareCommandSets exist even in a blank sign, so the presence of a list
// proves nothing. What counts is a command in at least one of them, filled or empty; the search
// stops at the first.
bool TGClass_BasicSign::HasCommands() const {
  for (bool fill : {true, false}) {
    for (std::int32_t index = 0; index < kCommandListCount; ++index) {
      const TGClass_BasicDrawCommands* commands = GetCommands(index, fill);
      if (commands != nullptr && commands->Count() > 0) return true;
    }
  }
  return false;
}

VARNIK_CLASS_DEFINE(TGClass_BasicSigns, TG_Varnik, "TGClass_BasicSigns")

void TGClass_BasicSigns::InitProperties() { LoadClassCollection(TGClass_BasicSign::StaticVarnikClass()); }

void TGClass_BasicSigns::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Set after the base class has filled in the options, so that the base cannot replace it. The
  // class must be the one that InitProperties loads and AddSign adds.
  options.CollectionClass = &TGClass_BasicSign::StaticVarnikClass();
}

TGClass_BasicSign* TGClass_BasicSigns::AddSign() {
  // The cast is unchecked and relies on the new member being of the class passed in the same line.
  return static_cast<TGClass_BasicSign*>(AddClassToCollection(TGClass_BasicSign::StaticVarnikClass()));
}

TGClass_BasicSign* TGClass_BasicSigns::Sign(std::int32_t Index) const {
  // A bad index gives null here and does not reach the collection. Valid ones run from 0 to
  // Count() - 1, so an empty collection gives null for every index.
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_BasicSign>(*this, Index);
}

// ---- Symbol ----

VARNIK_CLASS_DEFINE(TGClass_BasicSymbol, TG_Varnik, "TGClass_BasicSymbol")

void TGClass_BasicSymbol::InitProperties() {
  InitProperty<TG_PropertyWord16>(SymbolNumberIdent);
  InitProperty<TG_PropertyString>(SymbolNameIdent);
  // A symbol has a single list for each way of drawing, where a sign has a whole set of lists.
  // Nothing needs topping up afterwards.
  InitVarnikClass<TGClass_BasicDrawCommands>(FillDrawCommandsIdent);
  InitVarnikClass<TGClass_BasicDrawCommands>(EmptyDrawCommandsIdent);
}

TGClass_BasicDrawCommands* TGClass_BasicSymbol::FillDrawCommands() const {
  return ChildAs<TGClass_BasicDrawCommands>(*this, FillDrawCommandsIdent);
}

TGClass_BasicDrawCommands* TGClass_BasicSymbol::EmptyDrawCommands() const {
  return ChildAs<TGClass_BasicDrawCommands>(*this, EmptyDrawCommandsIdent);
}

namespace {

// The drawing runs from -10000 to 10000 on both axes. The symbol square is 100 wide, so one of its
// units becomes 200 here and whole numbers are fine enough for the output.
constexpr std::int32_t kVdcExtent = 10000;

std::string QuotedCGMString(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    result += c;
    // Clear text marks a quote inside a string by doubling it, so A"B is written as "A""B".
    // Without this a quote in a symbol's name would end the string early. An empty name gives just
    // the two outer quotes.
    if (c == '"') result += '"';
  }
  result += '"';
  return result;
}

// A record: its name, then each value after a blank, then ";".
std::string Record(std::string_view name, std::initializer_list<std::int32_t> values) {
  std::string result(name);
  for (std::int32_t value : values) result += " " + std::to_string(value);
  return result + ";";
}

void AppendLineRecord(std::vector<std::string>& lines, TPoint32 from, TPoint32 to) {
  lines.push_back(Record("LINE", {from.x, from.y, to.x, to.y}));
}

// One command's records; P are its first four points in VDC (absent points are (0, 0) in the
// symbol square).
void AppendCommandRecords(const TWO_System& world, const TGClass_BasicDrawCommand& command, bool filled,
                          std::vector<std::string>& lines) {
  // Converts one point of the command. Polygons call it again for each of their points, since they
  // may have more than the four taken below.
  auto vdc = [&](std::int32_t index) {
    return TPoint32{world.ConWX(command.PointX(index)), world.ConWY(command.PointY(index))};
  };
  const TPoint32 p0 = vdc(0), p1 = vdc(1), p2 = vdc(2), p3 = vdc(3);
  switch (command.CommandType()) {
    case SymEllipse: {
      // For the box from (-10000, 10000) to (10000, -10000) the centre is -10000 + 20000 / 2 = 0
      // across and 10000 - 20000 / 2 = 0 down. The first two points may be any opposite corners,
      // since the differences keep their sign.
      const std::int32_t cx = p0.x + (p1.x - p0.x) / 2;
      const std::int32_t cy = p0.y + (p1.y - p0.y) / 2;
      // The centre is followed by the ends of two conjugate diameters, one at the side of the box
      // and one at its top or bottom. The example above gives "ELLIPSE 0 0 -10000 0 0 10000;".
      lines.push_back(Record("ELLIPSE", {cx, cy, p0.x, cy, cx, p0.y}));
      break;
    }
    case SymRectangle:
      lines.push_back(Record("RECT", {p0.x, p0.y, p1.x, p1.y}));
      break;
    case SymLine:
      AppendLineRecord(lines, p0, p1);
      break;
    case SymCircle:
      // The x of the second point is a radius and not a position, so it is converted as a length
      // by ConWS and p1 is not used. A radius cannot be negative, hence the absolute value.
      lines.push_back(Record("CIRCLE", {p0.x, p0.y, std::abs(world.ConWS(command.PointX(1)))}));
      break;
    case SymPoly: {
      const std::int32_t count = command.PointCount();
      // A polygon needs three points to enclose an area. With fewer, or in the unfilled list, the
      // points are joined by separate lines instead.
      if (filled && count > 2) {
        std::string record = "POLYGON";
        for (std::int32_t index = 0; index < count; ++index) {
          const TPoint32 point = vdc(index);
          record += " " + std::to_string(point.x) + " " + std::to_string(point.y);
        }
        lines.push_back(record + ";");
      } else {
        // Starts at 1 because each line needs the point before it: four points give three lines,
        // and one point or none gives nothing. The last point is not joined to the first, so an
        // unfilled outline closes only if the command repeats its first point.
        for (std::int32_t index = 1; index < count; ++index) AppendLineRecord(lines, vdc(index - 1), vdc(index));
      }
      break;
    }
    case SymArc:
    case SymChord:
    case SymPie: {
      const std::int32_t w = (p1.x - p0.x) / 2;
      const TPoint32 centre{p0.x + w, p0.y + (p1.y - p0.y) / 2};
      lines.push_back(Record("ARCCTR", {centre.x, centre.y, centre.x - p3.x, centre.y - p3.y, centre.x - p2.x,
                                       centre.y - p2.y, w}));
      // The arc record is only the curve. A chord adds the straight line between its two end
      // points, a pie the two lines from them to the centre, and a plain arc nothing.
      if (command.CommandType() == SymChord) {
        AppendLineRecord(lines, p2, p3);
      } else if (command.CommandType() == SymPie) {
        AppendLineRecord(lines, p2, centre);
        AppendLineRecord(lines, p3, centre);
      }
      break;
    }
    case SymNull:
      break;
  }
}

void AppendListRecords(const TWO_System& world, const TGClass_BasicDrawCommands& commands, bool filled,
                       std::vector<std::string>& lines) {
  // Records follow the order of the commands, and later ones are drawn over earlier ones, so the
  // order must be kept. A member that yields no command is passed over.
  for (std::int32_t index = 0; index < commands.Count(); ++index) {
    if (const TGClass_BasicDrawCommand* command = commands.Command(index)) {
      AppendCommandRecords(world, *command, filled, lines);
    }
  }
}

}  // namespace

// Lines are appended and CGMLines is not cleared, so a caller who wants only this symbol passes an
// empty vector. A symbol without commands still gives a complete metafile of seven lines: five
// that open it and two that close it.
void TGClass_BasicSymbol::CreateCGM(std::vector<std::string>& CGMLines) const {
  // The symbol square with y turned upwards, as CGM expects.
  const TWO_System world(0, 100, 100, 0, -kVdcExtent, -kVdcExtent, kVdcExtent, kVdcExtent, false, UnFit);
  CGMLines.push_back("BEGMF;");
  CGMLines.push_back("BEGPIC " + QuotedCGMString(SymbolName()) + ";");
  CGMLines.push_back(Record("vdcext", {-kVdcExtent, -kVdcExtent, kVdcExtent, kVdcExtent}));
  CGMLines.push_back("BEGPICBODY;");
  CGMLines.push_back("linewidth 2;");
  const TGClass_BasicDrawCommands* empty = EmptyDrawCommands();
  // The unfilled list must come first: the solid interior style set below stays in force for
  // everything after it and would fill these closed shapes as well.
  if (empty != nullptr && empty->Count() > 0) AppendListRecords(world, *empty, false, CGMLines);
  const TGClass_BasicDrawCommands* fill = FillDrawCommands();
  if (fill != nullptr && fill->Count() > 0) {
    // Written only when there is something to fill. The style applies to the closed shapes that
    // follow; lines are not affected.
    CGMLines.push_back("INTSTYLE SOLID;");
    AppendListRecords(world, *fill, true, CGMLines);
  }
  CGMLines.push_back("ENDPIC;");
  CGMLines.push_back("ENDMF;");
}

VARNIK_CLASS_DEFINE(TGClass_BasicSymbols, TG_Varnik, "TGClass_BasicSymbols")

void TGClass_BasicSymbols::InitProperties() { LoadClassCollection(TGClass_BasicSymbol::StaticVarnikClass()); }

void TGClass_BasicSymbols::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // As with the signs, this follows the base call and names the same class that InitProperties
  // loads and AddSymbol adds.
  options.CollectionClass = &TGClass_BasicSymbol::StaticVarnikClass();
}

TGClass_BasicSymbol* TGClass_BasicSymbols::AddSymbol() {
  return static_cast<TGClass_BasicSymbol*>(AddClassToCollection(TGClass_BasicSymbol::StaticVarnikClass()));
}

TGClass_BasicSymbol* TGClass_BasicSymbols::Symbol(std::int32_t Index) const {
  // As in Sign, an index outside the collection gives null, so callers can probe without asking
  // for Count() first.
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_BasicSymbol>(*this, Index);
}

namespace {

// Each entry gives an attribute's number, its name and the class of its value. The classes must
// agree with those each InitProperties creates, so a property added or changed there needs its
// entry changed here.
void RegisterBasicSignAttributes() {
  RegisterVarnikAttributes(TGClass_IntRectangle::StaticVarnikClass(),
                           {{1, "Left", "TG_PropertyInt32"},
                            {2, "Top", "TG_PropertyInt32"},
                            {3, "Right", "TG_PropertyInt32"},
                            {4, "Bottom", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_BasicSign::StaticVarnikClass(),
                           {{1, "SignNumber", "TG_PropertyWord16"},
                            {2, "SignName", "TG_PropertyString"},
                            {3, "SignType", "TG_PropertyByte"},
                            {4, "SignHWide", "TG_PropertyWord16"},
                            {5, "SignVWide", "TG_PropertyWord16"},
                            {6, "BKColor", "TG_PropertyInt32"},
                            {7, "SYColor", "TG_PropertyInt32"},
                            {8, "DrawExt", "TGClass_IntRectangle"},
                            {9, "FillDrawCommandsSet", "TGClass_BasicDrawCommandsSet"},
                            {10, "EmptyDrawCommandsSet", "TGClass_BasicDrawCommandsSet"}});
  // A collection has no numbered properties of its own: its one entry, number 0, describes the
  // members.
  RegisterVarnikAttributes(TGClass_BasicSigns::StaticVarnikClass(), {{0, "BasicSign", "TGClass_BasicSign"}});
  RegisterVarnikAttributes(TGClass_BasicSymbol::StaticVarnikClass(),
                           {{1, "SymbolNumber", "TG_PropertyWord16"},
                            {2, "SymbolName", "TG_PropertyString"},
                            {3, "FillDrawCommands", "TGClass_BasicDrawCommands"},
                            {4, "EmptyDrawCommands", "TGClass_BasicDrawCommands"}});
  RegisterVarnikAttributes(TGClass_BasicSymbols::StaticVarnikClass(), {{0, "BasicSymbol", "TGClass_BasicSymbol"}});
}

}  // namespace

// Ties each class identifier to its class and then registers the attributes of the same five
// classes. A new class in this group needs both, its identifier here and its attributes above.
void ProvideBasicSignClasses() {
  ProvideVarnikClass(kBasicSymbolClassID, TGClass_BasicSymbol::StaticVarnikClass());
  ProvideVarnikClass(kBasicSymbolsClassID, TGClass_BasicSymbols::StaticVarnikClass());
  ProvideVarnikClass(kBasicSignClassID, TGClass_BasicSign::StaticVarnikClass());
  ProvideVarnikClass(kIntRectangleClassID, TGClass_IntRectangle::StaticVarnikClass());
  ProvideVarnikClass(kBasicSignsClassID, TGClass_BasicSigns::StaticVarnikClass());
  RegisterBasicSignAttributes();
}

}  // namespace varnik
