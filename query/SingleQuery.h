// The single query (class ID 413): one SELECT of an object query, frame query or system query,
// with its tables, template definition, conditions, visual, sort and result fields (IDs 417 to
// 429, 483, 484, 574, 575) and the SQL fragments the model builds itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "model/tables/TableTypes.h"
#include "query/LoadedResults.h"
#include "query/QueryTypes.h"
#include "sql/BoundSql.h"

namespace varnik {

class TGClass_GQWhere;
class TGClass_Table;

enum TGQ_VisualSort : std::uint8_t { gqvs_NoSort, gqvs_AscSort, gqvs_DescSort };
enum TGQ_OrderSort : std::uint8_t { gqvo_AscSort, gqvo_DescSort };
enum TWhatFields : std::uint8_t { templateFields_Where, templateFields_Dest };

// A table or field list entry whose item 1 is its name; collections compare items by it.
class TGClass_GQNamedItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string ItemName() const { return GetPVString(1); }
  void SetItemName(std::string_view value) { SetPVString(1, value); }
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;
};

// Class ID 417.
class TGClass_GQTable : public TGClass_GQNamedItem {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::string TableName() const { return ItemName(); }
  void SetTableName(std::string_view value) { SetItemName(value); }
};

// Class ID 418.
class TGClass_GQTables : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQTable* TableAt(std::int32_t index) const;
  TGClass_GQTable* AddTable(std::string_view ATableName);
  void AddTables(const TStringList& AList);
  void GetTableNames(TStringList& AList) const;
  bool HasTable(std::string_view ATableName) const;
  // "A.*,B.*".
  std::string TablesSelectAll() const;
  std::string GetFullMESTableName(std::string_view ATableSetPrefix, std::string_view DATTYPEDESC) const;
  // Every table name in SQL prefixed by the owner (names that are prefixes of others once); a
  // name that already begins with the owner keeps one owner.
  std::string AddDBOwnerNames(std::string_view DBOwner, std::string_view SQL) const;
};

// Class ID 419: a field of the display name.
class TGClass_GQVisual : public TGClass_GQNamedItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldNameIdent = 1, ExtendTextIdent, SortTypeIdent };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;

  std::string FieldName() const { return ItemName(); }
  void SetFieldName(std::string_view value) { SetItemName(value); }
  std::string ExtendText() const { return GetPVString(ExtendTextIdent); }
  void SetExtendText(std::string_view value) { SetPVString(ExtendTextIdent, value); }
  TGQ_VisualSort SortType() const { return static_cast<TGQ_VisualSort>(GetPVByte(SortTypeIdent)); }
  void SetSortType(TGQ_VisualSort value) { SetPVByte(SortTypeIdent, value); }
};

// Class ID 420.
class TGClass_GQVisuals : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQVisual* VisualAt(std::int32_t index) const;
  TGClass_GQVisual* AddVisual();
  TGClass_GQVisual* AddVisual(std::string_view AFieldName);
  TGClass_GQVisual* AddVisual(std::string_view AFieldName, std::string_view AExtendText);
  TGClass_GQVisual* AddVisual(std::string_view AFieldName, std::string_view AExtendText, TGQ_VisualSort ASortType);
  std::string GetFieldList() const;
  void AddToSelectList(TStringList& AList) const;
  bool HasTable(std::string_view ATableName) const;
  std::string GetOrderBy() const;
  std::string GetOrderBy(const TStringList& AFieldList) const;
};

// Class ID 483: a further sort field.
class TGClass_GQOrder : public TGClass_GQNamedItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldNameIdent = 1, SortTypeIdent, UseVOMIdent, UseDBIdent };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;

  std::string FieldName() const { return ItemName(); }
  void SetFieldName(std::string_view value) { SetItemName(value); }
  TGQ_OrderSort SortType() const { return static_cast<TGQ_OrderSort>(GetPVByte(SortTypeIdent)); }
  void SetSortType(TGQ_OrderSort value) { SetPVByte(SortTypeIdent, value); }
  bool UseVOM() const { return GetPVBoolean(UseVOMIdent); }
  void SetUseVOM(bool value) { SetPVBoolean(UseVOMIdent, value); }
  bool UseDB() const { return GetPVBoolean(UseDBIdent); }
  void SetUseDB(bool value) { SetPVBoolean(UseDBIdent, value); }
  bool UsedFor(bool AForVOM) const { return AForVOM ? UseVOM() : UseDB(); }
};

// Class ID 484.
class TGClass_GQOrders : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQOrder* OrderAt(std::int32_t index) const;
  TGClass_GQOrder* AddOrder();
  TGClass_GQOrder* AddOrder(std::string_view AFieldName);
  void AddToSelectList(bool AForVOM, TStringList& AList) const;
  bool HasTable(std::string_view ATableName) const;
  std::string GetOrderBy(bool AForVOM) const;
  std::string GetOrderBy(bool AForVOM, const TStringList& AFieldList) const;
};

// Class ID 574: a field handed on with each result.
class TGClass_GQResultField : public TGClass_GQNamedItem {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::string FieldName() const { return ItemName(); }
  void SetFieldName(std::string_view value) { SetItemName(value); }
};

// Class ID 575.
class TGClass_GQResultFields : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQResultField* ResultFieldAt(std::int32_t index) const;
  TGClass_GQResultField* AddResultField(std::string_view AFieldName);
  void AddToSelectList(TStringList& AList) const;
  bool HasTable(std::string_view ATableName) const;
};

// Class ID 426: the FROM part of a template.
class TGClass_GQTemplateJoin : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::string From() const { return GetPVString(1); }
  void SetFrom(std::string_view value) { SetPVString(1, value); }
};

// Class ID 427: the result columns of a template.
class TGClass_GQTemplateDestFields : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DestPRJIDFieldIdent = 1, DestLOCIDFieldIdent, DestINVIDFieldIdent, DestXCOORDFieldIdent, DestYCOORDFieldIdent,
    DestOIDFieldIdent, DestEPSGFieldIdent, DestWKTFieldIdent
  };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::string Field(std::int32_t AIdent) const { return GetPVString(AIdent); }
  void SetField(std::int32_t AIdent, std::string_view value) { SetPVString(AIdent, value); }
};

// Class ID 428: the columns that restrict a template to a node.
class TGClass_GQTemplateWhereFields : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { WherePRJIDFieldIdent = 1, WhereLOCIDFieldIdent, WhereINVIDFieldIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::string Field(std::int32_t AIdent) const { return GetPVString(AIdent); }
  void SetField(std::int32_t AIdent, std::string_view value) { SetPVString(AIdent, value); }
};

// Class ID 424.
class TGClass_GQTemplateDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TemplateJoinIdent = 1, TemplateDestFieldsIdent, TemplateWhereFieldsIdent, VOMDistinctIdent, IgnoreSQLErrorIdent
  };
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQTemplateJoin* TemplateJoin() const;
  TGClass_GQTemplateDestFields* TemplateDestFields() const;
  TGClass_GQTemplateWhereFields* TemplateWhereFields() const;
  bool VOMDistinct() const { return GetPVBoolean(VOMDistinctIdent); }
  void SetVOMDistinct(bool value) { SetPVBoolean(VOMDistinctIdent, value); }
  bool IgnoreSQLError() const { return GetPVBoolean(IgnoreSQLErrorIdent); }
  void SetIgnoreSQLError(bool value) { SetPVBoolean(IgnoreSQLErrorIdent, value); }
  bool Dest_PRJIDLOCID_Defined() const;
  bool Dest_INVID_Defined() const;
  bool Dest_Fields_Defined() const;
};

// Class ID 429.
class TGClass_GQUserSQL : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::string SQL() const { return GetPVString(1); }
  void SetSQL(std::string_view value) { SetPVString(1, value); }
};

// Class ID 413.
class TGClass_GQSingleQuery : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    QueryNameIdent = 1, QueryTypeIdent, TablesIdent, TemplateDefIdent, WhereIdent, VisualsIdent, UserSQLIdent,
    PreviewTableValuesIdent, QueryDescriptionIdent, OrdersIdent, ResultFieldsIdent, AndTreeIdent, VisualMacroIdent,
    VisualUpdateMacroIdent, DetectDateTimeFieldsIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;
  std::string GetUniqueCollectionItemName() const override { return QueryName(); }
  void SetUniqueCollectionItemName(const std::string& value) override { SetQueryName(value); }

  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  TGQ_SingleQueryType QueryType() const { return static_cast<TGQ_SingleQueryType>(GetPVByte(QueryTypeIdent)); }
  void SetQueryType(TGQ_SingleQueryType value) { SetPVByte(QueryTypeIdent, value); }
  TGClass_GQTables* Tables() const;
  TGClass_GQTemplateDef* TemplateDef() const;
  TGClass_GQWhere* Where() const;
  TGClass_GQVisuals* Visuals() const;
  TGClass_GQUserSQL* UserSQL() const;
  bool PreviewTableValues() const { return GetPVBoolean(PreviewTableValuesIdent); }
  void SetPreviewTableValues(bool value) { SetPVBoolean(PreviewTableValuesIdent, value); }
  std::string QueryDescription() const { return GetPVString(QueryDescriptionIdent); }
  void SetQueryDescription(std::string_view value) { SetPVString(QueryDescriptionIdent, value); }
  TGClass_GQOrders* Orders() const;
  TGClass_GQResultFields* ResultFields() const;
  bool AndTree() const { return GetPVBoolean(AndTreeIdent); }
  void SetAndTree(bool value) { SetPVBoolean(AndTreeIdent, value); }
  std::string VisualMacro() const { return GetPVString(VisualMacroIdent); }
  void SetVisualMacro(std::string_view value) { SetPVString(VisualMacroIdent, value); }
  std::string VisualUpdateMacro() const { return GetPVString(VisualUpdateMacroIdent); }
  void SetVisualUpdateMacro(std::string_view value) { SetPVString(VisualUpdateMacroIdent, value); }
  bool DetectDateTimeFields() const { return GetPVBoolean(DetectDateTimeFieldsIdent); }
  void SetDetectDateTimeFields(bool value) { SetPVBoolean(DetectDateTimeFieldsIdent, value); }

  // Template-definition shortcuts.
  TGClass_GQTemplateJoin* TemplateJoin() const;
  TGClass_GQTemplateDestFields* TemplateDestFields() const;
  TGClass_GQTemplateWhereFields* TemplateWhereFields() const;
  bool VOMDistinct() const;
  bool IgnoreSQLError() const;

  bool IsInEmbeddedLayout() const { return EmbeddedLayoutLayer != -1; }
  TGQ_DetectTableStructureOptions DetectTableStructureOptions() const;
  // A frame-query collection (520) is above it.
  bool IsInGraphic() const;

  void GetVisualSelectList(TStringList& AList) const;
  std::string AppendWhere(std::string_view AExistWhere, TGQ_QueryBuildSQLOptions AOptions) const;
  // The executed form: the conditions' values as markers whose values ABound receives.
  std::string AppendWhere(std::string_view AExistWhere, TGQ_QueryBuildSQLOptions AOptions, TBoundSql& ABound) const;
  std::string GetVisualAndOrderOrderBy(bool AForVOM) const;
  std::string GetVisualAndOrderOrderBy(bool AForVOM, const TStringList& AFieldList) const;
  // " ORDER BY " + the sort text, else the first table + ".INVID" / ".LOCID".
  std::string GetOrderBy(TGQ_QueryResultType AResultType, const TStringList& ATabList) const;
  std::string GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType ANodeType, std::string_view ATemplateObjID,
                                        bool AsPreview) const;
  // The executed form: project ID and INVID as markers (the location number, a parsed integer,
  // stays text). The preview form holds no values.
  std::string GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType ANodeType, std::string_view ATemplateObjID,
                                        bool AsPreview, TBoundSql& ABound) const;
  static std::string GetProjectJoinedWhere(std::string_view AProjectID, const TStringList& ATabList);
  // The executed form: the project ID as a marker per table.
  static std::string GetProjectJoinedWhere(std::string_view AProjectID, const TStringList& ATabList,
                                           TBoundSql& ABound);
  static std::string GetDatabaseJoinedWhere(const TStringList& ATabList);
  // User templates only: the SELECT, FROM, WHERE and ORDER BY lines.
  void GetTemplateSQLParams(std::string_view ADBUserName, TStringList& AItems);
  std::string CheckFieldFunction(std::string_view ATabFieldName, bool& AFieldFunctionDetected) const;
  // The user SQL, or EVarnikError 2566 when it does not begin with SELECT, EXEC or TRANSFORM.
  std::string CheckAlternateSQL() const;
  void ChangeQueryPrjID(std::string_view AOldPrjID, std::string_view ANewPrjID);
  // Asks the nearest single-query collection above to make its names unique.
  void CheckUniqueNames();

  // AResultTable becomes the loaded result of the object (empty without one): built, selected
  // by the pre-selection's selectors (may be null) and ATableSelectionString, interpreted as
  // AOptions ask.
  void GetActFrameResult(TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                         const TStringList* APreSelectionSelectors, std::string_view ATableSelectionString,
                         TSVO_InterpretationTypes AOptions, TGClass_Table& AResultTable) const;
  // Appends copies of the loaded result's field definitions to AResultTable's structure.
  void AddActResultStructure(TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                             TGClass_Table& AResultTable) const;
  void ClearLoadedResults() { LoadedResults.Clear(); }

  // Run-time members, not stored.
  std::string TempTemplateName;
  std::string TempTemplateTabs;
  std::string TempTemplateLocType;
  std::string TempTemplateTabDesc;
  std::int32_t TempTemplateTabType = 0;
  std::int32_t Inserted = 0;
  std::int32_t RecCnt = 0;
  std::string LastExecuteSQL;
  bool VOMBuildMethod = false;
  std::string ParentTemplateObjID;
  TGQ_QueryParentNodeType ParentNodeType = gqqn_Database;
  std::int32_t EmbeddedLayoutLayer = -1;
  // The result tables loaded per frame object, until the frame clears them.
  TLoadedSingleQueryResults LoadedResults;
  std::string PortalObjectType;
  std::int32_t PortalObjectQueryType = -1;
};

}  // namespace varnik
