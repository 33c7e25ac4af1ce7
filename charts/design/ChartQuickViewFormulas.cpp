// The formulas a request may give a time-line axis through its axis-parameter selector: the
// entries the parameter tree offers for it, the numeric measurement parameters of the data types
// that the frame object's measurement type holds, as "$" data type ":" name "$", or for a frame
// query the numeric fields of its result. A request's
// text never reaches the formula evaluator otherwise: its macros read layouts, files, the network
// and every data type of the object.
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"
#include "objects/location/VarnikObject.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

const TGClass_GDTimeLineDataSource* FirstSourceOnAxis(const TGClass_GDTimeLineSeries& ASeries, Ttlca_axis AAxis) {
  for (std::int32_t i = 0; i < ASeries.SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = ASeries.Serie(i);
    const TGClass_GDTimeLineCalculation* calculation = serie != nullptr ? serie->GetCalculation() : nullptr;
    if (calculation != nullptr && calculation->GetAxisType() == AAxis) return serie->GetDataSource();
  }
  return nullptr;
}

void AddNumericParameters(const TGClass_MeasurementDescription& ADescription, std::string_view AInvType,
                          TStringList& AList) {
  const TGClass_MeasurementInvTypes* invTypes = ADescription.GetInvTypes();
  if (invTypes == nullptr) return;
  TStringList dataTypes;
  invTypes->API_GetDataTypesForInvType(AInvType, dataTypes, mprt_Unknown);
  for (const std::string& descriptor : dataTypes) {
    const TGClass_MeasurementDataType* dataType = ADescription.DATATYPE_COMPLEX_FindDataType(descriptor);
    if (dataType == nullptr) continue;
    TStringList names;
    dataType->FIELDDEFS_GetFieldNames(names, {lbtvo_NumberFieldsOnly, lbtvo_FieldNames});
    for (const std::string& name : names) AList.Add("$" + descriptor + ":" + name + "$");
  }
}

// The numeric fields of the query's result for the object, as "$" field "$" (the field names of a
// measurement query carry their data type, "WAS:CA").
void AddNumericQueryFields(const TGClass_Table& AStructure, TStringList& AList) {
  const TGClass_FieldDefs& fields = *AStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i)
    if (const TGClass_FieldDef* def = fields.FieldDef(i); def != nullptr && def->Field_Type() == "N")
      AList.Add("$" + def->Field_Name() + "$");
}

}  // namespace

bool TGClass_DrawGDChart::QView_AxisFormulaChoicesKnown(Ttlca_axis AAxis) {
  const TGClass_GDTimeLineSeries* series = TimeLineSeries();
  const TGClass_GDTimeLineDataSource* source = series != nullptr ? FirstSourceOnAxis(*series, AAxis) : nullptr;
  return source == nullptr || DATA_GetObject(source->MFrameObjIndex() - 1) != nullptr;
}

void TGClass_DrawGDChart::QView_AxisFormulaChoices(Ttlca_axis AAxis, TStringList& AList) {
  AList.Clear();
  const TGClass_GDTimeLineSeries* series = TimeLineSeries();
  const TGClass_GDTimeLineDataSource* source = series != nullptr ? FirstSourceOnAxis(*series, AAxis) : nullptr;
  if (source == nullptr) return;
  const std::int32_t objectIndex = source->MFrameObjIndex() - 1;
  if (source->DataSourceType() == 0) {
    TG_Varnik* query = DATA_GetSourceQuery(source->QueryName());
    const auto* singleQuery = dynamic_cast<const TGClass_GQSingleQuery*>(query);
    if (singleQuery == nullptr) return;
    TGQResultObjectType objectType{};
    std::string objectID;
    DATA_GetObjectIdentifier(objectIndex, objectType, objectID);
    DATA_FrameQueryResultNeeded(*query, objectType, objectID, nullptr, false);
    auto structure = TG_Varnik::CreateRoot<TGClass_Table>();
    singleQuery->AddActResultStructure(objectType, objectID, *structure);
    AddNumericQueryFields(*structure, AList);
    return;
  }
  const auto* object = dynamic_cast<const TGClass_VarnikObject*>(DATA_GetObject(objectIndex));
  if (object == nullptr) return;
  const std::string invType = object->INVID_GetTableInvType(source->DataSourceType());
  if (invType.empty()) return;
  // The frame's measurement list holds only the data types it loads; the database's description
  // knows which data types the measurement type holds.
  const auto* database = dynamic_cast<const TGClass_Database*>(GetDATA_Database());
  const TGClass_MeasurementDescription* descriptions[] = {
      dynamic_cast<const TGClass_MeasurementDescription*>(DATA_GetMeasurementDescription()),
      database != nullptr ? DatabaseMeasurementDescription(*database) : nullptr};
  for (const TGClass_MeasurementDescription* description : descriptions) {
    const TGClass_MeasurementInvTypes* invTypes = description != nullptr ? description->GetInvTypes() : nullptr;
    if (invTypes == nullptr || invTypes->FindInvType(invType) == nullptr) continue;
    AddNumericParameters(*description, invType, AList);
    return;
  }
}

}  // namespace varnik
