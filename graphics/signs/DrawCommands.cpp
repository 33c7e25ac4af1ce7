// Vector draw commands: class declarations, point access, line normalisation and the keyword
// look-up of the ASCII tables.
#include "graphics/signs/DrawCommands.h"

#include <algorithm>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {

// ---- Points ----

VARNIK_CLASS_DEFINE(TGClass_IntPoint2D, TG_Varnik, "TGClass_IntPoint2D")

void TGClass_IntPoint2D::InitProperties() {
  InitProperty<TG_PropertyInt32>(XIdent);
  InitProperty<TG_PropertyInt32>(YIdent);
}

VARNIK_CLASS_DEFINE(TGClass_IntPoints2D, TG_Varnik, "TGClass_IntPoints2D")

void TGClass_IntPoints2D::InitProperties() { LoadClassCollection(TGClass_IntPoint2D::StaticVarnikClass()); }

// The inherited options are filled in first and the member class is set afterwards, so the base
// call cannot replace it. The two list classes further down follow the same order.
void TGClass_IntPoints2D::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_IntPoint2D::StaticVarnikClass();
}

TGClass_IntPoint2D* TGClass_IntPoints2D::AddPoint(std::int32_t X, std::int32_t Y) {
  // The cast relies on the class passed in the same call: the collection is asked for a
  // TGClass_IntPoint2D, so both must change together.
  auto* point = static_cast<TGClass_IntPoint2D*>(AddClassToCollection(TGClass_IntPoint2D::StaticVarnikClass()));
  point->SetX(X);
  point->SetY(Y);
  return point;
}

// The range test comes before the member look-up, so a negative index or one equal to Count()
// gives null. The four coordinate accessors below rely on that null instead of testing the index
// again.
TGClass_IntPoint2D* TGClass_IntPoints2D::Point(std::int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_IntPoint2D>(*this, Index);
}

// A missing point and a point lying at 0 give the same result. A caller that must tell them apart
// has to ask Point() or Count().
std::int32_t TGClass_IntPoints2D::GetX(std::int32_t Index) const {
  const TGClass_IntPoint2D* point = Point(Index);
  return point != nullptr ? point->X() : 0;
}

std::int32_t TGClass_IntPoints2D::GetY(std::int32_t Index) const {
  const TGClass_IntPoint2D* point = Point(Index);
  return point != nullptr ? point->Y() : 0;
}

// Writing past the end does not extend the list; only AddPoint makes new points.
void TGClass_IntPoints2D::SetX(std::int32_t Index, std::int32_t Value) {
  if (TGClass_IntPoint2D* point = Point(Index)) point->SetX(Value);
}

void TGClass_IntPoints2D::SetY(std::int32_t Index, std::int32_t Value) {
  if (TGClass_IntPoint2D* point = Point(Index)) point->SetY(Value);
}

// ---- One command ----

VARNIK_CLASS_DEFINE(TGClass_BasicDrawCommand, TG_Varnik, "TGClass_BasicDrawCommand")

void TGClass_BasicDrawCommand::InitProperties() {
  InitProperty<TG_PropertyByte>(CommandTypeIdent);
  InitVarnikClass<TGClass_IntPoints2D>(PointsIdent);
}

// The stored byte is compared before the cast, so a value above SymCircle becomes SymNull.
// CommandTypeByte() still returns the raw number. A draw type placed after SymCircle in the
// enumeration would read as SymNull until this limit moves with it.
TSymDrawType TGClass_BasicDrawCommand::CommandType() const {
  const std::uint8_t value = CommandTypeByte();
  return value <= SymCircle ? static_cast<TSymDrawType>(value) : SymNull;
}

TGClass_IntPoints2D* TGClass_BasicDrawCommand::Points() const {
  return ChildAs<TGClass_IntPoints2D>(*this, PointsIdent);
}

std::int32_t TGClass_BasicDrawCommand::PointCount() const {
  const TGClass_IntPoints2D* points = Points();
  return points != nullptr ? points->Count() : 0;
}

// Falls back to 0 twice: here when the command has no point list, and in GetX when the list is too
// short. X3() of a two-point line is therefore 0.
std::int32_t TGClass_BasicDrawCommand::PointX(std::int32_t Index) const {
  const TGClass_IntPoints2D* points = Points();
  return points != nullptr ? points->GetX(Index) : 0;
}

std::int32_t TGClass_BasicDrawCommand::PointY(std::int32_t Index) const {
  const TGClass_IntPoints2D* points = Points();
  return points != nullptr ? points->GetY(Index) : 0;
}

// Orders the first two points in place; further points stay as they are. Y grows downwards, so the
// smaller Y is the upper end. The line covers the same pixels' path afterwards, only its direction
// may change.
void TGClass_BasicDrawCommand::RotateLine() {
  TGClass_IntPoints2D* points = Points();
  // A line with fewer than two points has nothing to order.
  if (points == nullptr || points->Count() < 2) return;
  TGClass_IntPoint2D* first = points->Point(0);
  TGClass_IntPoint2D* second = points->Point(1);
  if (first == nullptr || second == nullptr) return;
  // All four coordinates are copied before the first write, because the branches below store them
  // crosswise into the same two points.
  const std::int32_t x0 = first->X(), y0 = first->Y(), x1 = second->X(), y1 = second->Y();
  // Horizontal lines are ordered by X alone: 10,5 to -10,5 becomes -10,5 to 10,5. Two identical
  // points also land here and keep their values.
  if (y0 == y1) {
    first->SetX(std::min(x0, x1));
    second->SetX(std::max(x0, x1));
  } else if (x0 == x1) {
    first->SetY(std::min(y0, y1));
    second->SetY(std::max(y0, y1));
  } else if (y0 > y1) {
    // For a slanted line X and Y must move together, otherwise the slope would flip: 0,20 to 10,0
    // becomes 10,0 to 0,20. Sorting each axis on its own would give 0,0 to 10,20, a different
    // line.
    first->SetX(x1);
    first->SetY(y1);
    second->SetX(x0);
    second->SetY(y0);
  }
}

// ---- Lists ----

VARNIK_CLASS_DEFINE(TGClass_BasicDrawCommands, TG_Varnik, "TGClass_BasicDrawCommands")

void TGClass_BasicDrawCommands::InitProperties() { LoadClassCollection(TGClass_BasicDrawCommand::StaticVarnikClass()); }

void TGClass_BasicDrawCommands::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_BasicDrawCommand::StaticVarnikClass();
}

// Only the type is set here. The caller adds the coordinates afterwards through the command's
// Points().
TGClass_BasicDrawCommand* TGClass_BasicDrawCommands::AddCommand(TSymDrawType CommandType) {
  auto* command =
      static_cast<TGClass_BasicDrawCommand*>(AddClassToCollection(TGClass_BasicDrawCommand::StaticVarnikClass()));
  command->SetCommandType(CommandType);
  return command;
}

TGClass_BasicDrawCommand* TGClass_BasicDrawCommands::Command(std::int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_BasicDrawCommand>(*this, Index);
}

VARNIK_CLASS_DEFINE(TGClass_BasicDrawCommandsSet, TG_Varnik, "TGClass_BasicDrawCommandsSet")

void TGClass_BasicDrawCommandsSet::InitProperties() {
  LoadClassCollection(TGClass_BasicDrawCommands::StaticVarnikClass());
}

void TGClass_BasicDrawCommandsSet::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_BasicDrawCommands::StaticVarnikClass();
}

TGClass_BasicDrawCommands* TGClass_BasicDrawCommandsSet::AddCommands() {
  return static_cast<TGClass_BasicDrawCommands*>(AddClassToCollection(TGClass_BasicDrawCommands::StaticVarnikClass()));
}

// The index picks the variant of a sign. A set that was not filled up yet gives null for the
// missing variants, so callers have to test the result.
TGClass_BasicDrawCommands* TGClass_BasicDrawCommandsSet::Commands(std::int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return MemberAs<TGClass_BasicDrawCommands>(*this, Index);
}

// ---- Keywords ----

std::int32_t CommandTypeByKeyword(std::string_view Keyword) {
  // The search starts at the empty entry, so an empty keyword returns 0 just as an unknown one
  // does. Since the whole text is compared, "FullCircle" does not match "Circle".
  for (std::size_t index = 0; index < SymDrawCommandKeywords.size(); ++index) {
    if (SameTextAscii(Keyword, SymDrawCommandKeywords[index])) return static_cast<std::int32_t>(index);
  }
  return 0;
}

namespace {

struct TKeywordMeaning {
  TSymDrawType CommandType;
  bool Filled;
};

// Entry n gives the meaning of entry n in SymDrawCommandKeywords, so both tables must keep the
// same order and length. "FullPolyLine" is entry 7 there and {SymPoly, true} here; an entry
// inserted in one table alone would shift the meaning of those after it.
constexpr std::array<TKeywordMeaning, 15> kKeywordMeanings{{
    {SymNull, false},
    {SymEllipse, false},
    {SymEllipse, true},
    {SymRectangle, false},
    {SymRectangle, true},
    {SymLine, false},
    {SymPoly, false},
    {SymPoly, true},
    {SymArc, false},
    {SymChord, false},
    {SymChord, true},
    {SymPie, false},
    {SymPie, true},
    {SymCircle, false},
    {SymCircle, true},
}};

}  // namespace

// Takes the result of CommandTypeByKeyword. Index 0, the answer for an unknown keyword, leads to
// SymNull, as does an index outside the table.
TSymDrawType CommandTypeOfKeyword(std::int32_t KeywordIndex) {
  if (KeywordIndex < 0 || KeywordIndex >= static_cast<std::int32_t>(kKeywordMeanings.size())) return SymNull;
  return kKeywordMeanings[static_cast<std::size_t>(KeywordIndex)].CommandType;
}

// The outline and filled forms of a shape share one command type, so this flag is the only thing
// that separates "Circle" from "FullCircle" once the keyword is gone.
bool KeywordIsFilled(std::int32_t KeywordIndex) {
  if (KeywordIndex < 0 || KeywordIndex >= static_cast<std::int32_t>(kKeywordMeanings.size())) return false;
  return kKeywordMeanings[static_cast<std::size_t>(KeywordIndex)].Filled;
}

// The result has one entry more than the text has commas: "25,25,10" gives three numbers, "10,,5"
// gives 10, 0, 5 and "1,2," gives 1, 2, 0. Empty fields keep their place, so later parameters do
// not slide forward.
std::vector<std::int32_t> CommandParameters(std::string_view Text) {
  std::vector<std::int32_t> parameters;
  if (Text.empty()) return parameters;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = Text.find(',', start);
    const std::string part = Trim(Text.substr(start, comma == std::string_view::npos ? Text.npos : comma - start));
    parameters.push_back(TextToIntOrZero(part));
    if (comma == std::string_view::npos) break;
    // After a trailing comma this equals the text length. The next pass then finds no comma, takes
    // an empty part, adds its 0 and ends the loop.
    start = comma + 1;
  }
  return parameters;
}

namespace {

// The numbers repeat the Ident values of the properties, such as 1 for XIdent and 2 for YIdent,
// and have to follow them when an enumeration changes. Number 0 describes the member class of a
// collection.
void RegisterDrawCommandAttributes() {
  RegisterVarnikAttributes(TGClass_IntPoint2D::StaticVarnikClass(),
                           {{1, "X", "TG_PropertyInt32"}, {2, "Y", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_IntPoints2D::StaticVarnikClass(), {{0, "IntPoint2D", "TGClass_IntPoint2D"}});
  RegisterVarnikAttributes(TGClass_BasicDrawCommand::StaticVarnikClass(),
                           {{1, "CommandType", "TG_PropertyByte"}, {2, "Points", "TGClass_IntPoints2D"}});
  RegisterVarnikAttributes(TGClass_BasicDrawCommands::StaticVarnikClass(),
                           {{0, "BasicDrawCommand", "TGClass_BasicDrawCommand"}});
  RegisterVarnikAttributes(TGClass_BasicDrawCommandsSet::StaticVarnikClass(),
                           {{0, "BasicDrawCommands", "TGClass_BasicDrawCommands"}});
}

}  // namespace

void ProvideDrawCommandClasses() {
  ProvideVarnikClass(kIntPoint2DClassID, TGClass_IntPoint2D::StaticVarnikClass());
  ProvideVarnikClass(kIntPoints2DClassID, TGClass_IntPoints2D::StaticVarnikClass());
  ProvideVarnikClass(kBasicDrawCommandClassID, TGClass_BasicDrawCommand::StaticVarnikClass());
  ProvideVarnikClass(kBasicDrawCommandsClassID, TGClass_BasicDrawCommands::StaticVarnikClass());
  ProvideVarnikClass(kBasicDrawCommandsSetClassID, TGClass_BasicDrawCommandsSet::StaticVarnikClass());
  RegisterDrawCommandAttributes();
}

}  // namespace varnik
