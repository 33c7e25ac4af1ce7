// Array execution: one statement run once per row of its parameter columns, as one array
// binding where the back-end takes it and row by row on Firebird.
#include "sql/VDODatabase.h"

#include <algorithm>
#include <deque>

#include "core/util/VarnikError.h"
#include "sql/VDODatabaseInternal.h"

namespace varnik {

using vdo::TFirebirdStatement;
using vdo::ValueText;

namespace {

// One column of an array execution in the access layer's form: integers, numbers or texts, by
// the kinds of its values; a column that mixes kinds is bound as texts.
class TBoundArrayColumn {
 public:
  explicit TBoundArrayColumn(const TVDOParamColumn& column, std::size_t rowCount) {
    bool anyText = false, anyDouble = false, anyInteger = false;
    for (std::size_t r = 0; r < rowCount; ++r) {
      const TVDOValue& v = column.Values.at(r);
      anyText = anyText || std::holds_alternative<std::string>(v);
      anyDouble = anyDouble || std::holds_alternative<double>(v);
      anyInteger = anyInteger || std::holds_alternative<std::int64_t>(v);
    }
    // A column of NULLs only goes as texts: every engine takes a NULL text for any column type.
    FKind = anyText ? 2 : anyDouble ? 1 : anyInteger ? 0 : 2;
    FIndicators.resize(rowCount, soci::i_ok);
    if (FKind == 0) FIntegers.resize(rowCount);
    if (FKind == 1) FDoubles.resize(rowCount);
    if (FKind == 2) FTexts.resize(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
      const TVDOValue& v = column.Values[r];
      if (std::holds_alternative<std::monostate>(v)) {
        FIndicators[r] = soci::i_null;
      } else if (FKind == 2) {
        FTexts[r] = ValueText(v);
      } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
        if (FKind == 0) FIntegers[r] = static_cast<long long>(*i);
        else FDoubles[r] = static_cast<double>(*i);
      } else {
        FDoubles[r] = std::get<double>(v);
      }
    }
    // Firebird converts the text of a NULL row to the column's type all the same: a NULL row
    // carries the column's first value, which converts.
    if (FKind == 2) {
      auto first = std::find(FIndicators.begin(), FIndicators.end(), soci::i_ok);
      if (first != FIndicators.end()) {
        const std::string sample = FTexts[static_cast<std::size_t>(first - FIndicators.begin())];
        for (std::size_t r = 0; r < rowCount; ++r)
          if (FIndicators[r] == soci::i_null) FTexts[r] = sample;
      }
    }
  }

  void Bind(soci::statement& st, const std::string& name) {
    if (FKind == 0) st.exchange(soci::use(FIntegers, FIndicators, name));
    else if (FKind == 1) st.exchange(soci::use(FDoubles, FIndicators, name));
    else st.exchange(soci::use(FTexts, FIndicators, name));
  }

  // Row by row instead (Firebird, prepared): binds one value, which SetRow fills before each
  // execution; a text for a blob column as a long string.
  void BindSingle(soci::statement& st, const std::string& name) {
    FLong = FKind == 2 && TFirebirdStatement::BlobParam(*TFirebirdStatement::Of(st), name);
    if (FKind == 2 && !FLong) {
      std::size_t length = 0;
      for (const std::string& text : FTexts) length = std::max(length, text.size());
      TFirebirdStatement::TextToTimeParam(*TFirebirdStatement::Of(st), name, length);
    }
    if (FKind == 0) st.exchange(soci::use(FInteger, FIndicator, name));
    else if (FKind == 1) st.exchange(soci::use(FDouble, FIndicator, name));
    else if (FLong) st.exchange(soci::use(FLongText, FIndicator, name));
    else st.exchange(soci::use(FText, FIndicator, name));
  }
  void SetRow(std::size_t r) {
    FIndicator = FIndicators[r];
    if (FKind == 0) FInteger = FIntegers[r];
    else if (FKind == 1) FDouble = FDoubles[r];
    else if (FLong) FLongText.value = FTexts[r];
    else FText = FTexts[r];
  }

 private:
  int FKind = 0;
  soci::indicator FIndicator = soci::i_ok;
  bool FLong = false;
  soci::long_string FLongText;
  long long FInteger = 0;
  double FDouble = 0;
  std::string FText;
  std::vector<soci::indicator> FIndicators;
  std::vector<long long> FIntegers;
  std::vector<double> FDoubles;
  std::vector<std::string> FTexts;
};

}  // namespace

void TVDODatabase::VDO_ExecuteArraySQL(std::string_view ASQL, const std::vector<TVDOParamColumn>& AColumns,
                                       std::size_t ARowCount) {
  Session("IVDO10");
  if (ARowCount == 0) return;
  // Outside a transaction the rows go in as one, as one command does in auto-commit mode (and
  // SQLite would otherwise sync its file once per row).
  // SOCI's Firebird session is always inside a transaction: it needs only the commit (through
  // EndStatement) or the rollback.
  const bool ownTransaction = !FFDCCon->InTransaction;
  const bool startIt = ownTransaction && FFDCCon->Backend != "firebird";
  try {
    if (startIt) FFDCCon->Session.begin();
    {
      // SOCI's Firebird array binding converts the values of NULL rows and fails on them: there
      // the prepared statement runs once per row.
      const bool rowByRow = FFDCCon->Backend == "firebird";
      std::deque<TBoundArrayColumn> bound;
      soci::statement st(FFDCCon->Session);
      for (const TVDOParamColumn& column : AColumns) bound.emplace_back(column, ARowCount);
      for (std::size_t c = 0; !rowByRow && c < AColumns.size(); ++c) bound[c].Bind(st, AColumns[c].Name);
      st.alloc();
      st.prepare(std::string(ASQL));
      for (std::size_t c = 0; rowByRow && c < AColumns.size(); ++c) bound[c].BindSingle(st, AColumns[c].Name);
      st.define_and_bind();
      if (!rowByRow) st.execute(true);
      for (std::size_t r = 0; rowByRow && r < ARowCount; ++r) {
        for (TBoundArrayColumn& b : bound) b.SetRow(r);
        st.execute(true);
      }
    }
    if (startIt) FFDCCon->Session.commit();
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    if (ownTransaction) {
      try {
        FFDCCon->Session.rollback();
      } catch (const std::exception&) {  // the engine error below is the one to report
      }
    }
    if (dynamic_cast<const EVarnikError*>(&e) != nullptr) throw;
    RaiseAccessError(e);
  }
}

}  // namespace varnik
