// The frame-query executor without a database: the object condition and frame statement in
// their executed and literal forms, the portal parameters and the post-processing of a result.
#include "query/FrameQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableClasses.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

void ProvideFrameTestClasses() {
  ProvideQueryClasses();
  ProvideFrameQueryClasses();
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

const TSqlDialect kDialect{};

class FrameQueryTest : public TCoreClassesTest {
 protected:
  FrameQueryTest() : TCoreClassesTest(&ProvideFrameTestClasses) { LoadDataFileMessagesOnce(gstr_english); }

  // A user-template frame query as the worked example has it: join J, two select fields.
  static TGClass_GQSingleQuery* AddTemplateQuery(TGClass_GQSingleQueries& queries, std::string_view name) {
    TGClass_GQSingleQuery* query = queries.AddSingleQuery();
    query->SetQueryName(name);
    query->SetQueryType(gqsqt_UserTemplate);
    query->Tables()->AddTable("VARNIK_LOC_LOCREG");
    query->TemplateJoin()->SetFrom("J");
    return query;
  }

  static void SetDest(TGClass_GQSingleQuery& query, std::string_view prj, std::string_view loc, std::string_view invid) {
    TGClass_GQTemplateDestFields* dest = query.TemplateDestFields();
    dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, prj);
    dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, loc);
    dest->SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, invid);
  }

  static std::unique_ptr<TGClass_Table> MakeTable(const std::vector<std::string>& columns,
                                                  const std::vector<std::vector<std::string>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const std::string& column : columns) table->GetFieldDefs()->AddField(column, "C", 20, 0);
    for (const auto& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i) record->SetValue(static_cast<std::int32_t>(i), row[i]);
    }
    return table;
  }

  static std::string Columns(const TGClass_Table& table) {
    std::string names;
    for (std::int32_t i = 0; i < table.GetFieldDefs()->FieldCount(); ++i)
      names += (i > 0 ? "|" : "") + table.GetFieldDefs()->GetFieldName(i);
    return names;
  }

  static std::string Column(const TGClass_Table& table, std::int32_t field) {
    std::string values;
    for (std::int32_t r = 0; r < table.RecordCount(); ++r)
      values += (r > 0 ? "|" : "") + table.GetRecordFieldData(r, field);
    return values;
  }
};

TEST_F(FrameQueryTest, WorkedExampleInBothForms) {
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
  SetDest(*query, "VARNIK_LOC_LOCREG.PRJ_ID", "VARNIK_LOC_LOCREG.LOCID", "");
  auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
  const TFrameSelect select{"VARNIK_LOC_LOCREG.LONGNAME,VARNIK_LOC_LOCREG.XCOORD", ""};

  TBoundSql structureValues;
  EXPECT_EQ(executor->BuildFrameSQL(nullptr, *query, tmofot_location, "PRJ0010007???000", select, false, true,
                                    structureValues),
            "SELECT VARNIK_LOC_LOCREG.LONGNAME,VARNIK_LOC_LOCREG.XCOORD FROM J");
  EXPECT_TRUE(structureValues.Values().empty());

  TBoundSql bound;
  const std::string executed =
      executor->BuildFrameSQL(nullptr, *query, tmofot_location, "PRJ0010007???000", select, false, false, bound);
  EXPECT_EQ(executed,
            "SELECT VARNIK_LOC_LOCREG.LONGNAME,VARNIK_LOC_LOCREG.XCOORD FROM J WHERE "
            "(VARNIK_LOC_LOCREG.PRJ_ID =  :P1) AND (VARNIK_LOC_LOCREG.LOCID =  :P2)");
  ASSERT_EQ(bound.Values().size(), 2u);
  EXPECT_EQ(bound.Values()[0].Text, "PRJ001");
  EXPECT_EQ(bound.Values()[1].Text, "7");
  EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), kDialect),
            "SELECT VARNIK_LOC_LOCREG.LONGNAME,VARNIK_LOC_LOCREG.XCOORD FROM J WHERE "
            "(VARNIK_LOC_LOCREG.PRJ_ID = 'PRJ001') AND (VARNIK_LOC_LOCREG.LOCID = 7)");

  // DISTINCT and no object: no restriction at all.
  TBoundSql none;
  EXPECT_EQ(executor->BuildFrameSQL(nullptr, *query, tmofot_location, "", select, true, false, none),
            "SELECT DISTINCT VARNIK_LOC_LOCREG.LONGNAME,VARNIK_LOC_LOCREG.XCOORD FROM J");
}

TEST_F(FrameQueryTest, ObjectConditionByDestinationFields) {
  struct TCase {
    const char* Name;
    TGQResultObjectType Type;
    const char* PRJID;
    const char* LOCID;
    const char* INVID;
    const char* ObjectID;
    const char* Rendered;
  };
  const TCase cases[] = {
      {"location by project and number", tmofot_location, "L.PRJ_ID", "L.LOCID", "L.INVID", "PRJ0010012???000",
       "(L.PRJ_ID = 'PRJ001') AND (L.LOCID = 12)"},
      {"location by INVID without the pair", tmofot_location, "L.PRJ_ID", "", "L.INVID", "PRJ0010012???000",
       "(L.INVID = 'PRJ0010012???000')"},
      {"measurement point by INVID", tmofot_mespoint, "L.PRJ_ID", "L.LOCID", "L.INVID", "PRJ0010012ABC001",
       "(L.INVID = 'PRJ0010012ABC001')"},
      {"measurement point without INVID field", tmofot_mespoint, "L.PRJ_ID", "L.LOCID", "", "PRJ0010012ABC001", ""},
      {"no object", tmofot_location, "L.PRJ_ID", "L.LOCID", "L.INVID", "", ""},
  };
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, c.Name);
    SetDest(*query, c.PRJID, c.LOCID, c.INVID);
    TBoundSql bound;
    const std::string condition = FrameObjectCondition(*query->TemplateDef(), c.Type, c.ObjectID, bound);
    EXPECT_EQ(VDO_RenderBoundSql(condition, bound.Values(), kDialect), c.Rendered);
    EXPECT_EQ(condition.find("PRJ001"), std::string::npos) << "the ID stands as a marker";
  }
}

TEST_F(FrameQueryTest, UnsafeOrUnreadableObjectIDsAreRefusedBeforeAnyStatement) {
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
  SetDest(*query, "L.PRJ_ID", "L.LOCID", "L.INVID");
  auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
  for (const char* id : {"PRJ001'0012???000", "PRJ001' OR '1'='1", "$INVID$", "PRJ001;DROP"}) {
    SCOPED_TRACE(id);
    TBoundSql bound;
    try {
      executor->BuildFrameSQL(nullptr, *query, tmofot_mespoint, id, {}, false, false, bound);
      ADD_FAILURE() << "accepted";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 5931);
    }
    EXPECT_TRUE(bound.Values().empty());
  }
  // Characters 7 to 10 that are no integer: the conversion error passes on.
  TBoundSql bound;
  EXPECT_THROW(FrameObjectCondition(*query->TemplateDef(), tmofot_location, "PRJ001XX12???000", bound),
               EConvertError);
}

TEST_F(FrameQueryTest, TableNamePartsAreRefusedWithTheQueriesUnchanged) {
  auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
  struct TCase {
    const char* Line;
    const char* Refused;  // the parameter the error names, or empty when accepted
  };
  const TCase cases[] = {
      {"BuildMesdataQuery=AB'", "BuildMesdataQuery"},
      {"BuildMesdataQuery=X;DROP", "BuildMesdataQuery"},
      {"QueryExt=X;DROP", "QueryExt"},
      {"QueryExt=_2 ", "QueryExt"},
      {"BuildMesdataQuery=AB", ""},
      {"BuildMesdataQuery=ABCD", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
    query->PortalObjectType = "EARLIER";
    std::vector<TFramePortalQuery> portal{{"q", TStringList{c.Line, "Fld1=VARNIK_LOC_LOCREG.LONGNAME"}}};
    if (*c.Refused != '\0') {
      try {
        executor->SetFrameQueriesParams(nullptr, *queries, &portal);
        ADD_FAILURE() << "accepted";
      } catch (const EVarnikError& error) {
        EXPECT_EQ(error.GDError(), 11171);
        EXPECT_NE(error.Message().find(c.Refused), std::string::npos) << error.Message();
      }
      EXPECT_EQ(query->PortalObjectType, "EARLIER") << "nothing changed";
      EXPECT_FALSE(query->PortalFieldList.has_value());
    } else {
      executor->SetFrameQueriesParams(nullptr, *queries, &portal);
      EXPECT_TRUE(query->PortalFieldList.has_value());
    }
    ASSERT_EQ(query->Tables()->Count(), 1);
    EXPECT_EQ(query->Tables()->TableAt(0)->TableName(), "VARNIK_LOC_LOCREG");
    EXPECT_EQ(query->TemplateJoin()->From(), "J");
  }
}

TEST_F(FrameQueryTest, MesdataQueryReadsTheDataTypeTable) {
  auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
  std::vector<TFramePortalQuery> portal{{"Q", TStringList{"BuildMesdataQuery=ABC", "QueryExt=", "Param1=X"}}};
  executor->SetFrameQueriesParams(nullptr, *queries, &portal);
  ASSERT_EQ(query->Tables()->Count(), 1);
  EXPECT_EQ(query->Tables()->TableAt(0)->TableName(), "VARNIK_MES_ABCTAB01");
  EXPECT_EQ(query->TemplateJoin()->From(), "VARNIK_MES_ABCTAB01");
  ASSERT_EQ(query->Where()->OrCount(), 1);
  const TGClass_GQOr* group = query->Where()->OrAt(0);
  ASSERT_EQ(group->AndCount(), 3);
  EXPECT_EQ(group->AndAt(0)->FieldName(), "VARNIK_MES_ABCTAB01.INVID");
  EXPECT_TRUE(group->AndAt(0)->ParamRequired());
  EXPECT_EQ(group->AndAt(1)->Condition(), ">=:?");
  EXPECT_FALSE(group->AndAt(2)->ParamRequired());
  // Without a measurement description the data type is unknown: no SMPTIME.
  ASSERT_EQ(query->Orders()->Count(), 1);
  EXPECT_EQ(query->Orders()->OrderAt(0)->FieldName(), "VARNIK_MES_ABCTAB01.SMPDATE");
  // Param1 filled the INVID condition (text without a structure).
  EXPECT_EQ(group->AndAt(0)->RuntimeParam, "X");
}

TEST_F(FrameQueryTest, PortalParamsCountPerGroupAndRefuseUnreadableValues) {
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
  TGClass_GQOr* first = query->Where()->AddOr();
  first->AddAnd("T.A", "=:?", true);
  first->AddAnd("T.B", "= 3", false);
  first->AddAnd("T.N", ">:?", true);
  TGClass_GQOr* second = query->Where()->AddOr();
  second->AddAnd("T.C", "LIKE:?", true);
  const auto fieldType = [](const std::string& name) { return name == "T.N" ? varnft_Double : varnft_Text; };

  SetPortalParams(*query, TStringList{"Param1=O'Neil", "Param2=5"}, kDialect, fieldType);
  EXPECT_EQ(first->AndAt(0)->RuntimeParam, "O'Neil");
  EXPECT_EQ(first->AndAt(0)->FinalCondition, "='O''Neil'");
  EXPECT_EQ(first->AndAt(1)->FinalCondition, "= 3");
  EXPECT_EQ(first->AndAt(2)->FinalCondition, ">5");
  // The second group's first parameter condition reads Param1 too.
  EXPECT_EQ(second->AndAt(0)->RuntimeParam, "O'Neil");

  // A number that does not read: refused naming the field, the earlier values stay.
  try {
    SetPortalParams(*query, TStringList{"Param1=B", "Param2=1; DROP TABLE T"}, kDialect, fieldType);
    ADD_FAILURE() << "accepted";
  } catch (const EVarnikError& error) {
    EXPECT_NE(error.Message().find("T.N"), std::string::npos) << error.Message();
    EXPECT_EQ(error.Message().find("DROP"), std::string::npos);
  }
  EXPECT_EQ(first->AndAt(0)->RuntimeParam, "O'Neil");
  EXPECT_EQ(first->AndAt(2)->FinalCondition, ">5");

  // Without values the conditions are open again.
  SetPortalParams(*query, TStringList{}, kDialect, fieldType);
  EXPECT_EQ(first->AndAt(0)->RuntimeParam, "");
  EXPECT_EQ(second->AndAt(0)->RuntimeParam, "");
}

TEST_F(FrameQueryTest, FieldLinesBecomeThePortalFieldList) {
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
  TGClass_GQSingleQuery* query = AddTemplateQuery(*queries, "Q");
  SetPortalFieldList(*query, TStringList{"fld1=VARNIK_LOC_LOCREG.LONGNAME", "FldX=", "Param1=A", "Fld2=XCOORD"});
  ASSERT_TRUE(query->PortalFieldList.has_value());
  EXPECT_EQ(query->PortalFieldList->Text(), "VARNIK_LOC_LOCREG.LONGNAME\r\nXCOORD\r\n");
  SetPortalFieldList(*query, TStringList{"Param1=A"});
  EXPECT_FALSE(query->PortalFieldList.has_value());
}

TEST_F(FrameQueryTest, HiddenProjectRowsAreRemoved) {
  TStringList hidden{"PRJ002"};
  hidden.SetSorted(true);
  struct TCase {
    const char* Name;
    const char* PRJIDField;
    const char* INVIDField;
    const char* Kept;
  };
  const TCase cases[] = {
      {"by project column", "L.PRJ_ID", "L.INVID", "PRJ001|PRJ003"},
      {"by INVID column", "", "L.INVID", "PRJ001|PRJ003"},
      {"column not in the result", "X.PRJ_ID", "", "PRJ001|PRJ002|PRJ003"},
      {"no destination fields", "", "", "PRJ001|PRJ002|PRJ003"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto table = MakeTable({"L:PRJ_ID", "L:INVID"}, {{"PRJ001", "PRJ0010001???000"},
                                                     {"PRJ002", "PRJ0020001???000"},
                                                     {"PRJ003", "PRJ0030001???000"}});
    RemoveHiddenProjectRows(*table, c.PRJIDField, c.INVIDField, hidden);
    EXPECT_EQ(Column(*table, 0), c.Kept);
  }
}

TEST_F(FrameQueryTest, RegistrationColumnsAndUnrequestedFields) {
  auto table = MakeTable({"VARNIK_LOC_BRFILE:INVID", "VARNIK_LOC_BRFILE:INVNAME", "VARNIK_LOC_LOCREG:LONGNAME"},
                         {{"PRJ0010001BRF001", "Core 1", "Well A"}});
  AddRegistrationFields(*table, 8, "VARNIK_LOC_BRFILE", TStringList{});
  EXPECT_EQ(Columns(*table),
            "VARNIK_LOC_BRFILE:INVID|VARNIK_LOC_BRFILE:INVNAME|VARNIK_LOC_LOCREG:LONGNAME|"
            "VARNIK_LOC_FILREG:INVID|VARNIK_LOC_FILREG:INVNAME");
  EXPECT_EQ(Column(*table, 4), "Core 1");

  // Only the requested generic fields; other table types add nothing.
  auto requested = MakeTable({"VARNIK_LOC_BRFILE:INVID", "VARNIK_LOC_BRFILE:INVNAME"}, {{"I", "N"}});
  AddRegistrationFields(*requested, 8, "VARNIK_LOC_BRFILE", TStringList{"VARNIK_LOC_FILREG.INVNAME"});
  AddRegistrationFields(*requested, 11, "VARNIK_LOC_BRFILE", TStringList{});
  EXPECT_EQ(Columns(*requested), "VARNIK_LOC_BRFILE:INVID|VARNIK_LOC_BRFILE:INVNAME|VARNIK_LOC_FILREG:INVNAME");

  RemoveUnrequestedFields(*table, TStringList{"VARNIK_LOC_LOCREG.LONGNAME"});
  EXPECT_EQ(Columns(*table), "VARNIK_LOC_LOCREG:LONGNAME");
  EXPECT_EQ(Column(*table, 0), "Well A");
  RemoveUnrequestedFields(*table, TStringList{});
  EXPECT_EQ(Columns(*table), "VARNIK_LOC_LOCREG:LONGNAME");
}

}  // namespace
}  // namespace varnik
