// The point table of a data-sequence series and the value-to-paper mapping.
#include "drawings/dataseq/DataSequencePoints.h"

#include <algorithm>
#include <cmath>

#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

// Paper X stays well inside 32 bits, so that sums of positions cannot overflow.
constexpr double kPaperXLimit = 1073741823;

}  // namespace

// The record ID is ignored, since a record is known only by its position. The pointer leads into
// the vector: a later append, Reserve or delete can move the records and leave it dangling.
IVarnikRecord* TDataSequencePointTable::AppendRecord_Intf(std::int32_t) { return &FPoints.emplace_back(); }

IVarnikRecord* TDataSequencePointTable::GetRecord_Intf(std::int32_t AIndex) {
  // An index out of range gives null here, whereas At does not check its index.
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return &FPoints[static_cast<std::size_t>(AIndex)];
}

// The records behind the deleted one move up, so their indexes drop by one.
void TDataSequencePointTable::DeleteRecord(std::int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  FPoints.erase(FPoints.begin() + AIndex);
}

// Compares texts from the front and returns the first match: an X of 1 is found by "1" but not by
// "01".
IVarnikRecord* TDataSequencePointTable::FindRecordByFieldValue(std::int32_t AFieldIndex, std::string_view AValue) {
  for (TRecord& record : FPoints)
    if (record.GetValue(AFieldIndex) == AValue) return &record;
  return nullptr;
}

void TDataSequencePointTable::TRecord::SetValue(std::int32_t fieldIndex, std::string_view value) {
  if (fieldIndex == kPointTextField)
    Point.Text = value;
  else
    SetValueReal(fieldIndex, TextToFloatNaN(value));
}

void TDataSequencePointTable::TRecord::SetValueInt(std::int32_t fieldIndex, std::int32_t value) {
  switch (fieldIndex) {
    case kPointXField: Point.X = value; break;
    case kPointYField: Point.Y = value; break;
    case kPointX2Field: Point.X2 = value; break;
    case kPointBreakField: Point.Break = value; break;
    case kPointLinkField: Point.Link = value; break;
    case kPointColorField: Point.Color = value; break;
    case kPointTextField: Point.Text = std::to_string(value); break;
    default: SetValueReal(fieldIndex, value); break;
  }
}

// Values for whole-number fields are rounded half to even on their way to SetValueInt: 2.5 becomes
// 2 and 3.5 becomes 4.
void TDataSequencePointTable::TRecord::SetValueReal(std::int32_t fieldIndex, double value) {
  switch (fieldIndex) {
    case kPointDifferenceField: Point.Difference = value; break;
    case kPointAngleField: Point.Angle = value; break;
    case kPointTextField: Point.Text = FloatToStrPoint(value); break;
    default: SetValueInt(fieldIndex, RoundHalfEvenInt32(value)); break;
  }
}

std::string TDataSequencePointTable::TRecord::GetValue(std::int32_t fieldIndex) const {
  switch (fieldIndex) {
    case kPointTextField: return Point.Text;
    case kPointDifferenceField:
    case kPointAngleField: return FloatToStrPoint(GetValueReal(fieldIndex));
    default: return std::to_string(GetValueInt(fieldIndex));
  }
}

std::int32_t TDataSequencePointTable::TRecord::GetValueInt(std::int32_t fieldIndex) const {
  switch (fieldIndex) {
    case kPointXField: return Point.X;
    case kPointYField: return Point.Y;
    case kPointX2Field: return Point.X2;
    case kPointBreakField: return Point.Break;
    case kPointLinkField: return Point.Link;
    case kPointColorField: return Point.Color;
    case kPointDifferenceField: return RoundHalfEvenInt32(Point.Difference);
    case kPointAngleField: return RoundHalfEvenInt32(Point.Angle);
    default: return 0;
  }
}

double TDataSequencePointTable::TRecord::GetValueReal(std::int32_t fieldIndex, bool& valueOK) const {
  // For the text field valueOK says only that the text is not empty, not that it reads as a
  // number.
  valueOK = !GetValueEmpty(fieldIndex);
  return GetValueReal(fieldIndex);
}

double TDataSequencePointTable::TRecord::GetValueReal(std::int32_t fieldIndex) const {
  switch (fieldIndex) {
    case kPointDifferenceField: return Point.Difference;
    case kPointAngleField: return Point.Angle;
    case kPointTextField: return TextToFloatNaN(Point.Text);
    default: return GetValueInt(fieldIndex);
  }
}

// A number field of a point always counts as filled, even at 0; only an empty text or an index
// outside 0 to 8 is empty.
bool TDataSequencePointTable::TRecord::GetValueEmpty(std::int32_t fieldIndex) const {
  if (fieldIndex == kPointTextField) return Point.Text.empty();
  return fieldIndex < kPointXField || fieldIndex > kPointAngleField;
}

bool TDataSequencePointTable::TRecord::CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                                                std::int32_t endIndex) const {
  // Both ends are included and the fields are compared as text. A start behind the end compares
  // nothing and gives true.
  for (std::int32_t field = startIndex; field <= endIndex; ++field)
    if (record.GetValue(field) != GetValue(field)) return false;
  return true;
}

// With Left 100, a start of 0 and 0.5 value units per paper unit, the value 10 lands at 10 / 0.5 +
// 100 = 120.
std::int32_t TDataSequenceXMapping::ValueToX(double AValue, bool AValueOK) const {
  const double start = UserRange ? UserVon : MinValue;
  double v = AValue;
  // At 0.05 units per paper unit and a start of 0, the replaced zero lands at -0.1 / 0.05 = -2,
  // two units left of the axis. On a logarithmic scale it falls below the start and gives -1.
  if (AValueOK && v == 0 && start >= 0 && HideZero) v = -0.1;
  double x = 0;
  if (LogScale) {
    if (UserRange && v < UserVon) return -1;
    if (!UserRange && v < MinValue) return -1;
    // The scale counts decades here: from 1 to 100 with LogMulti 1 and OutHorScale 0.01 gives (2 -
    // 0) / 0.01 = 200 units right of Left.
    x = RoundHalfEven((Log10OrZero(v * LogMulti) - Log10OrZero(start * LogMulti)) / OutHorScale) + Left;
  } else {
    x = RoundHalfEven((v - start) / OutHorScale) + Left;
  }
  // A value the scale cannot place lies far off the area, never at its edge.
  if (std::isnan(x)) x = -kPaperXLimit;
  // Clamping must come before the cast, because converting a double outside the 32-bit range is
  // undefined. Two limits add up to 2147483646, which still fits. NaN needs its own test above,
  // since clamp passes it through.
  return static_cast<std::int32_t>(std::clamp(x, -kPaperXLimit, kPaperXLimit));
}

}  // namespace varnik
