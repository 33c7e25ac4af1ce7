// Height and cadastral district of a point through the configured statements of an outside
// borehole information system ([SpecialFunctions] "RARAVGetHoehe" / "RARAVGetGemarkung").
#include "database/model/Database.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/app/VarnikConfig.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr double kNoHeightFound = -2001;

// The configured statement; message 5607 naming the key when it is empty.
std::string ConfiguredStatement(std::string TGClass_VarnikConfigSpecialFunctions::*AKey, std::string_view AKeyName) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSpecialFunctions* special = config != nullptr ? config->ConfigSpecialFunctions() : nullptr;
  std::string statement = special != nullptr ? special->*AKey : std::string();
  if (statement.empty()) throw EVarnikError::CreateResFmt(5607, {AKeyName});
  return statement;
}

// A coordinate in the point form SQL needs, whatever separator it came with; none when it is
// no finite number, so that no other text ever reaches the statement.
std::optional<std::string> CoordinateText(std::string_view ACoordinate) {
  double value = 0;
  if (!TryTextToFloat(ACoordinate, value) || !std::isfinite(value)) return std::nullopt;
  return FloatToStrPoint12(value);
}

// The first column of the first row; none without a row.
std::optional<std::string> FirstValue(TVDOBASDatabase& AConnection, std::string_view AStatement) {
  sql::TVDOTable rows;
  if (AConnection.ReadUnstructuredTableData(AStatement, rows, {}) == 0) return std::nullopt;
  return rows.Record(0).GetValue(0);
}

std::uint16_t HeightCodeMessage(double AValue) {
  if (AValue < -2006) return 2893;
  static constexpr std::uint16_t kCodeMessages[] = {9149, 9150, 9151, 9152, 9153, 9154};
  for (int i = 0; i < 6; ++i)
    if (AValue == -2001 - i) return kCodeMessages[i];
  return 0;
}

std::string HeightMessage(double AValue) {
  std::string message = GetResourceText(2787) + FloatToStrPoint(AValue) + ": ";
  if (const std::uint16_t code = HeightCodeMessage(AValue); code != 0) message += GetResourceText(code);
  return message;
}

}  // namespace

double TGClass_Database::RARAV_GetHoehe(std::string_view X, std::string_view Y, std::string& AMessage) {
  AMessage.clear();
  const std::string statement = ConfiguredStatement(&TGClass_VarnikConfigSpecialFunctions::RARAVGetHoehe, "RARAVGetHoehe");
  const std::optional<std::string> x = CoordinateText(X);
  const std::optional<std::string> y = CoordinateText(Y);
  double value = kNoHeightFound;
  if (x && y) {
    if (const std::optional<std::string> found = FirstValue(*VDODatabase, FormatText(statement, {*x, *y})))
      value = std::round(TextToFloatNaN(*found) * 100) / 100;
  }
  if (value < -2000) AMessage = HeightMessage(value);
  return value;
}

std::string TGClass_Database::RARAV_GetGemarkung(std::string_view X, std::string_view Y) {
  const std::string statement =
      ConfiguredStatement(&TGClass_VarnikConfigSpecialFunctions::RARAVGetGemarkung, "RARAVGetGemarkung");
  const std::optional<std::string> x = CoordinateText(X);
  if (!x) throw EVarnikError::CreateStr(GetResourceText(9149) + " X: '" + std::string(X) + "'");
  const std::optional<std::string> y = CoordinateText(Y);
  if (!y) throw EVarnikError::CreateStr(GetResourceText(9149) + " Y: '" + std::string(Y) + "'");
  const std::optional<std::string> found = FirstValue(*VDODatabase, FormatText(statement, {*x, *y}));
  if (!found) throw EVarnikError::CreateRes(9137);
  return *found;
}

}  // namespace varnik
