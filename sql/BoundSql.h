// Values from outside on their way into SQL: typed bound values read from texts, IN lists, the
// single-statement check of user SQL, and statements whose values stand as ":P1", ":P2", …
// markers, with their literal form for display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/FieldTypes.h"
#include "sql/SqlDialect.h"
#include "sql/VDODatabase.h"

namespace varnik {

// A bound value with what its literal form needs: its field type and its text (numbers in the
// point form, dates and date-times in the dotted forms, texts as they are).
struct TVDOBoundValue {
  TVDOValue Value;
  TVarnikFieldType FieldType = varnft_Text;
  std::string Text;
};

// "YYYY-MM-DD HH:NN:SS.ZZZ": the date-time text bound for dates, which every engine reads and
// which sorts as text. EConvertError for a value that is no date-time.
std::string VDO_DateTimeToBindText(double dateTime);

// text converted as the command sets convert record values: numbers as numbers (whole ones as
// integers, whatever the field type), dates and
// date-times from the dotted forms as the layer's date-time text, every other type (unknown
// included) as the whole text, never cut to a column width. A number or date text that does
// not read (the empty one too) raises 1916 naming fieldName and the kind, never the value.
TVDOBoundValue VDO_BindValueFromText(std::string_view text, TVarnikFieldType fieldType,
                                     std::string_view fieldName);
// The same for portal values, whose dates may also be serial numbers or ISO 8601.
TVDOBoundValue VDO_BindPortalValueFromText(std::string_view text, TVarnikFieldType fieldType,
                                           std::string_view fieldName);

// "('A','B',3)": the items of a parenthesised list of numbers and text literals, numbers as
// numbers and texts with their doubled apostrophes undone. Anything else raises 11182 naming
// fieldName, never the value.
std::vector<TVDOBoundValue> VDO_ParseInList(std::string_view text, std::string_view fieldName);

// Raises 11181 when sql holds a ";" outside quoted text and comments that more than blanks and
// comments follow: user SQL runs as one statement (an ODBC driver may run a second one).
void VDO_CheckSingleStatement(std::string_view sql);

// The values of one statement in marker order.
class TBoundSql {
 public:
  // " :Pn" for the next n: the blank keeps a word such as LIKE from running into it.
  std::string AddValue(TVDOBoundValue value);
  // VDO_BindValueFromText, then AddValue.
  std::string AddText(std::string_view text, TVarnikFieldType fieldType, std::string_view fieldName);
  // "( :P1, :P2)" for the items of VDO_ParseInList.
  std::string AddInList(std::string_view text, std::string_view fieldName);

  const std::vector<TVDOBoundValue>& Values() const { return FValues; }
  // The parameters for the connection's execution ("P1" binds ":P1").
  TVDOParams Params() const;

 private:
  std::vector<TVDOBoundValue> FValues;
};

// sql with each " :Pn" marker outside quoted text replaced, blank included, by the literal of
// value n (from 1): numbers and dates by VDO_FormatSQLParameter in the dialect, every other
// value as a quoted text literal. A marker without a value stays as it is.
std::string VDO_RenderBoundSql(std::string_view sql, const std::vector<TVDOBoundValue>& values,
                               const TSqlDialect& dialect);

}  // namespace varnik
