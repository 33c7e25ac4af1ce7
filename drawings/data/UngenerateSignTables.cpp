// The polyline import's sign table: the rows of the table named after the line file, read from
// the Access file beside it. The table name enters SQL only when it is a plain identifier; the
// file is only read.
#include "drawings/data/UngenerateSignTables.h"

#include <memory>
#include <variant>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/document/GraphicImport.h"
#include "sql/DdlCommands.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

std::int32_t IntegerOf(const TVDOValue& AValue) {
  if (const auto* integer = std::get_if<std::int64_t>(&AValue)) return static_cast<std::int32_t>(*integer);
  if (const auto* real = std::get_if<double>(&AValue)) return static_cast<std::int32_t>(*real);
  return 0;
}

std::string TextOf(const TVDOValue& AValue) {
  const auto* text = std::get_if<std::string>(&AValue);
  return text != nullptr ? *text : std::string();
}

TUngenerateSignRow RowOf(const std::vector<TVDOValue>& AValues) {
  TUngenerateSignRow row;
  row.POLYID = IntegerOf(AValues[0]);
  row.SIGNTAB = TextOf(AValues[1]);
  row.SIGNID = IntegerOf(AValues[2]);
  row.SIGNCOL = IntegerOf(AValues[3]);
  row.BKCOL = IntegerOf(AValues[4]);
  row.TRANSP = IntegerOf(AValues[5]);
  row.SIGNPENW = IntegerOf(AValues[6]);
  row.OUTLPENID = IntegerOf(AValues[7]);
  row.OUTLPENCOL = IntegerOf(AValues[8]);
  row.OUTLPENW = IntegerOf(AValues[9]);
  return row;
}

class TAccessSignTableReader final : public IUngenerateSignTableReader {
 public:
  std::vector<TUngenerateSignRow> ReadSignTable(const std::string& AMDBFileName,
                                                std::string_view ATableName) const override {
    if (!IsDDLIdentifierFor(ProviderType_MSAccess, ATableName)) return {};
    TVDODatabase database(FDC_DataBase, ATableName);
    try {
      database.VDO_OpenMSAccessDataBase(AMDBFileName);
    } catch (const EVarnikError&) {
      throw EVarnikError::CreateResFmt(kMsgFileNotOpened, {AMDBFileName});
    }
    // A missing table or field, or any other reading failure: the import goes on without.
    TVDOReadResult result;
    try {
      result = database.VDO_ReadSQL("SELECT POLYID, SIGNTAB, SIGNID, SIGNCOL, BKCOL, TRANSP, SIGNPENW, OUTLPENID, "
                                    "OUTLPENCOL, OUTLPENW FROM " + std::string(ATableName) + " ORDER BY POLYID");
    } catch (const EVarnikError&) {
      return {};
    }
    std::vector<TUngenerateSignRow> rows;
    for (const std::vector<TVDOValue>& values : result.Rows)
      if (values.size() >= 10) rows.push_back(RowOf(values));
    return rows;
  }
};

}  // namespace

IUngenerateSignTableReader& AccessSignTableReader() {
  static TAccessSignTableReader answer;
  return answer;
}

}  // namespace varnik
