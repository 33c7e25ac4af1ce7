// The macro parser's GIS functions ("$EGIS(Method=… …)$"): a point transformed locally or by the
// online service, the value of a GIS file at the record's point, and the validations of a
// point against its system's area of use.
#include <cmath>
#include <optional>
#include <string>

#include "catalogues/evaluation/MacroObject.h"
#include "catalogues/evaluation/MacroParser.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ProgramDataPath.h"
#include "core/net/CoordinateService.h"
#include "core/text/ConvertError.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

constexpr std::string_view kTK25Field = "TK25";

// The record's point: X and Y as reals, the EPSG code as integer. A field the settings name but
// the record lacks is reported to the object; an empty or unreadable value counts as 0.
struct TRecordPoint {
  double X = 0;
  double Y = 0;
  std::int32_t EPSG = 0;
};

std::optional<TRecordPoint> ReadRecordPoint(IMacroObject& AObject, const TGClass_Record& ARecord,
                                            const TStringList& ASettings) {
  std::int32_t indexes[3] = {};
  const char* keys[3] = {"X", "Y", "EPSG"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = ASettings.Values(keys[i]);
    indexes[i] = ARecord.FindFieldIndex(name);
    if (indexes[i] < 0) {
      AObject.MacroObject_FireParserMessage(GetResourceTextFmt(kMsgFieldNotPresent, {name}));
      return std::nullopt;
    }
  }
  TRecordPoint point;
  bool ok = false;
  point.X = ARecord.GetValueReal(indexes[0], ok);
  if (!ok || !std::isfinite(point.X)) point.X = 0;
  point.Y = ARecord.GetValueReal(indexes[1], ok);
  if (!ok || !std::isfinite(point.Y)) point.Y = 0;
  if (!TryParseInt32(Trim(ARecord.GetValue(indexes[2])), point.EPSG)) point.EPSG = 0;
  return point;
}

std::string RecordValueOf(const TGClass_Record& ARecord, std::string_view AField) {
  const std::int32_t index = ARecord.FindFieldIndex(AField);
  return index >= 0 ? ARecord.GetValue(index) : std::string();
}

// The customers whose objects keep a "TK25" map-sheet field.
bool TK25RuleApplies() { return CustomerSwitch(kBorePointMapSwitch) || CustomerSwitch(kLGRBFormulasSwitch); }

std::int32_t StrictInteger(std::string_view text) {
  std::int32_t value = 0;
  if (!TryParseInt32(Trim(text), value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

std::string TransformCoordValue(TGClass_Record& ARecord, const TStringList& ASettings, bool AOnline) {
  const std::int32_t xIndex = ARecord.FindFieldIndex(ASettings.Values("X"));
  const std::int32_t yIndex = ARecord.FindFieldIndex(ASettings.Values("Y"));
  const std::int32_t epsgIndex = ARecord.FindFieldIndex(ASettings.Values("EPSG"));
  if (xIndex < 0 || yIndex < 0 || epsgIndex < 0) return {};
  const std::int32_t destEPSG = StrictInteger(ASettings.Values("DestEPSG"));
  bool xOK = false, yOK = false;
  const double x = ARecord.GetValueReal(xIndex, xOK);
  const double y = ARecord.GetValueReal(yIndex, yOK);
  std::int32_t sourceEPSG = 0;
  // Only numbers read from the record reach the converter or leave the process.
  if (!xOK || !yOK || !TryParseInt32(Trim(ARecord.GetValue(epsgIndex)), sourceEPSG)) return {};
  double newX = NAN, newY = NAN;
  if (AOnline)
    TransformCoordinatesOnline(sourceEPSG, destEPSG, x, y, newX, newY);
  else if (!CoordConvert2DByEPSG(sourceEPSG, destEPSG, x, y, newX, newY))
    return {};
  const std::string result = ASettings.Values("Result");
  const double value = SameTextAscii(result, "X") ? newX : SameTextAscii(result, "Y") ? newY : NAN;
  // A failed call must not write a 0 or "nan" coordinate.
  return std::isnan(value) ? std::string() : FloatToStrPoint12(value);
}

// The "TK25" field: with both coordinates the file's sheet ("0" is none), a change against the
// record's own sheet reported; without them the record's own sheet.
std::string TK25Value(IMacroObject& AObject, const TGClass_Record& ARecord, const TRecordPoint& APoint,
                      const std::string& AFileValue) {
  const std::string own = RecordValueOf(ARecord, kTK25Field);
  if (APoint.X == 0 || APoint.Y == 0) return own;
  const std::string found = AFileValue == "0" ? std::string() : AFileValue;
  if (!SameTextAscii(found, own))
    AObject.MacroObject_FireParserMessage(GetResourceTextFmt(kMsgFieldCorrected, {kTK25Field, own, found}));
  return found;
}

std::string GetPointValue(IMacroObject& AObject, TGClass_ObjectTypeDefinitions* ADefinitions,
                          const TGClass_Record& ARecord, const TStringList& ASettings) {
  TStringList databaseSettings;
  if (ADefinitions == nullptr || !AObject.MacroObject_GetDatabaseSettings(databaseSettings)) return {};
  const std::optional<TRecordPoint> point = ReadRecordPoint(AObject, ARecord, ASettings);
  if (!point) return {};
  const std::string source = ASettings.Values("Source");
  const std::string fileName = ExpandProgramDataFolder(source.empty() ? ASettings.Values("RequiredFile")
                                                                      : databaseSettings.Values(source));
  if (fileName.empty() || !FileExists(ResolveStoredPath(fileName))) {
    AObject.MacroObject_FireParserMessage(GetResourceTextFmt(kMsgFileDoesNotExist, {fileName}));
    return {};
  }
  std::string field = source.empty() ? std::string() : databaseSettings.Values(source + "FIELD");
  if (field.empty()) field = ASettings.Values("FIELDNAME");
  // The administrator names the file: it opens where it lies.
  const std::string value = DecimalSeparatorToDot(ADefinitions->GetFieldValueFromGISFile(
      point->X, point->Y, fileName, field, point->EPSG, TEGISFileOrigin::Configured));
  if (SameTextAscii(ASettings.Values("FIELDNAME"), kTK25Field) && TK25RuleApplies())
    return TK25Value(AObject, ARecord, *point, value);
  return value;
}

std::string ValidateEPSG(IMacroObject& AObject, const TGClass_Record& ARecord, const TStringList& ASettings,
                         bool APolygon) {
  const std::optional<TRecordPoint> point = ReadRecordPoint(AObject, ARecord, ASettings);
  if (!point) return {};
  // Systems PROJ does not know come from the ".PRJ" files of the configuration folder.
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  const TEGISFormatConverter converter(system != nullptr ? system->ConfigFolder() : std::string());
  const bool inside = APolygon ? converter.EPSGBoundings_ValidatePointInPolygon(point->X, point->Y, point->EPSG)
                               : converter.EPSGBoundings_ValidatePoint(point->X, point->Y, point->EPSG);
  return inside ? "1" : "0";
}

}  // namespace

std::string TGClass_MacroParser::EvaluateEGISFunction(IMacroObject& AObject, TGClass_Record& ARecord,
                                                      const TStringList& ASettings) {
  const std::string method = ASettings.Values("Method");
  if (SameTextAscii(method, "TransformCoord")) return TransformCoordValue(ARecord, ASettings, false);
  if (SameTextAscii(method, "TransformCoordDABO")) return TransformCoordValue(ARecord, ASettings, true);
  try {
    if (SameTextAscii(method, "GetPointValue")) return GetPointValue(AObject, ObjectTypeDefinitions, ARecord, ASettings);
    if (SameTextAscii(method, "ValidateEPSGBounding")) return ValidateEPSG(AObject, ARecord, ASettings, false);
    if (SameTextAscii(method, "ValidateEPSGPolygon")) return ValidateEPSG(AObject, ARecord, ASettings, true);
  } catch (const std::exception&) {
    // A GIS file or system that fails leaves the parameter without a value.
  }
  return {};
}

}  // namespace varnik
