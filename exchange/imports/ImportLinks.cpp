// The data source and the two links of a measurement import.
#include "exchange/imports/ImportLinks.h"

#include <algorithm>
#include <functional>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/units/UnitAlgebra.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectIdRule.h"

namespace varnik {

namespace {

constexpr std::int32_t kLinkColumnsWidth = 75;
constexpr std::int32_t kLinkColumnMinWidth = 37;

std::string Value(const TGClass_Record& record, std::int32_t column) { return record.GetValue(column); }

// One apostrophe off each end where present.
std::string StripApostrophes(std::string_view text) {
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  return std::string(text);
}

void EmptyRecords(TGClass_Table* table) {
  if (table != nullptr) table->ClearRecords();
}

bool DeleteRecordsWhere(TGClass_Table* table, const std::function<bool(const TGClass_Record&)>& invalid) {
  if (table == nullptr) return false;
  bool removed = false;
  for (std::int32_t i = table->RecordCount() - 1; i >= 0; --i)
    if (invalid(*table->GetRecord(i))) {
      table->DeleteRecord(i);
      removed = true;
    }
  return removed;
}

bool AnyRecord(const TGClass_Table* table, const std::function<bool(const TGClass_Record&)>& test) {
  if (table == nullptr) return false;
  for (std::int32_t i = 0; i < table->RecordCount(); ++i)
    if (test(*table->GetRecord(i))) return true;
  return false;
}

}  // namespace

std::string LocaleImportDateFormat() {
  const std::string separator = CharToUtf8(CurrentLocaleSettings().DateSeparator);
  std::string format;
  for (const TDatePart part : DateOrderOfFormat(CurrentLocaleSettings().ShortDateFormat, ProgramDateOrder())) {
    if (!format.empty()) format += separator;
    format += part == TDatePart::Day ? "DD" : part == TDatePart::Month ? "MM" : "YYYY";
  }
  return format;
}

// ---- TGClass_GMesImportDataSourceLDM ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportDataSourceLDM, TG_Varnik, "TGClass_GMesImportDataSourceLDM")

void TGClass_GMesImportDataSourceLDM::InitProperties() {
  InitVarnikClass<TGClass_StringList>(GroupFieldsIdent);
  InitProperty<TG_PropertyString>(ParameterFieldIdent);
  InitProperty<TG_PropertyString>(ValueFieldIdent);
}

TGClass_StringList* TGClass_GMesImportDataSourceLDM::GroupFields() const {
  return ChildAs<TGClass_StringList>(*this, GroupFieldsIdent);
}

// ---- TGClass_GMesImportDataSource ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportDataSource, TG_Varnik, "TGClass_GMesImportDataSource")

void TGClass_GMesImportDataSource::InitProperties() {
  InitProperty<TG_PropertyString>(TableNameIdent);
  if (InitProperty<TG_PropertyByte>(FirstLineHeaderIdent)) SetFirstLineHeader(true);
  if (InitProperty<TG_PropertyString>(DateFormatIdent)) SetDateFormat(LocaleImportDateFormat());
  InitProperty<TG_PropertyByte>(ImportFormatIdent);
  InitVarnikClass<TGClass_GMesImportDataSourceLDM>(OptionsLDMIdent);
}

TGClass_GMesImportDataSourceLDM* TGClass_GMesImportDataSource::OptionsLDM() const {
  return ChildAs<TGClass_GMesImportDataSourceLDM>(*this, OptionsLDMIdent);
}

// ---- TGClass_GMesImportMesPointLink ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportMesPointLink, TG_Varnik, "TGClass_GMesImportMesPointLink")

void TGClass_GMesImportMesPointLink::InitProperties() {
  InitProperty<TG_PropertyString>(LinkFieldIdent);
  InitVarnikClass<TGClass_Table>(LinkItemsIdent);
  if (InitProperty<TG_PropertyString>(GenDataFieldIdent)) SetGenDataField("LONGNAME");
  DataSourceItems.SetSorted(true);
  DataSourceItems.SetDuplicates(dupIgnore);
}

void TGClass_GMesImportMesPointLink::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  TGClass_Table* items = LinkItems();
  if (items == nullptr || items->GetFieldDefs() == nullptr) return;
  TGClass_FieldDefs& fields = *items->GetFieldDefs();
  fields.ClearFields();
  TGClass_FieldDef* point = fields.AddTextFieldDef("$%MESPOINTLINK", 50, GetResourceText(kMsgMeasurementPoint));
  point->SetField_Dic(kImportMesPointDictionary);
  point->SetDictionaryCodeToDB(true);
  TGClass_FieldDef* source = fields.AddTextFieldDef("$%MESPOINTLINKSOURCE", 250, GetResourceText(kMsgDataSource));
  source->SetField_FmtText("50");
}

void TGClass_GMesImportMesPointLink::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  if (const auto* link = dynamic_cast<const TGClass_GMesImportMesPointLink*>(&source)) {
    DataSourceItems = link->DataSourceItems;
    INVIDs = link->INVIDs;
    FMesPoints = link->FMesPoints;
  }
}

std::string TGClass_GMesImportMesPointLink::GetUserClassName() const {
  return GetResourceText(kMsgMeasurementPointAssignment);
}

TGClass_Table* TGClass_GMesImportMesPointLink::LinkItems() const { return ChildAs<TGClass_Table>(*this, LinkItemsIdent); }

void TGClass_GMesImportMesPointLink::AddLink(std::string_view MesPoint, std::string_view MesPointDataSource) {
  TGClass_Record* record = LinkItems()->AppendRecord();
  record->SetValue(0, MesPoint);
  record->SetValue(1, MesPointDataSource);
}

std::string TGClass_GMesImportMesPointLink::ImportLinks(const TStringList& Links, bool VarnikLeft) {
  EmptyRecords(LinkItems());
  for (const std::string& line : Links) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    if (VarnikLeft)
      value = StripApostrophes(value);
    else
      key = StripApostrophes(key);
    if (key.empty() || value.empty()) continue;
    if (VarnikLeft)
      AddLink(key, value);
    else
      AddLink(value, key);
  }
  if (Links.Empty()) return {};
  return Links[0].substr(0, std::min(Links[0].find('='), Links[0].size()));
}

void TGClass_GMesImportMesPointLink::PrepareAddedLinks(std::string_view ALinkField) {
  SetLinkField(ALinkField);
  TStringList names;
  const TGClass_Table* items = LinkItems();
  for (std::int32_t i = 0; i < items->RecordCount(); ++i) {
    const TGClass_Record& record = *items->GetRecord(i);
    const std::string invid = Value(record, 0);
    names.Add(invid + "\t" + invid);
    DataSourceItems.Add(Value(record, 1));
  }
  SetupMesPoints(names);
}

void TGClass_GMesImportMesPointLink::SetupMesPoints(const TStringList& MesPointNames) {
  if (MesPointNames.Empty()) return;
  INVIDs.Clear();
  for (const std::string& entry : MesPointNames) INVIDs.Add(entry.substr(0, std::min(entry.find('\t'), entry.size())));
  // The dictionary's own rules, kept here as well: the link answers from this copy.
  FMesPoints.clear();
  TStringList usedLongs;
  usedLongs.SetCaseSensitive(true);
  for (const std::string& entry : MesPointNames) {
    const std::size_t tab = entry.find('\t');
    if (tab == std::string::npos) continue;
    const std::string code = entry.substr(0, tab);
    const std::size_t secondTab = entry.find('\t', tab + 1);
    std::string longText = entry.substr(tab + 1, secondTab == std::string::npos ? std::string::npos : secondTab - tab - 1);
    if (code.empty() || longText.empty() || IsMesPointCode(code)) continue;
    if (usedLongs.IndexOf(longText) >= 0) longText += " [" + code + "]";
    usedLongs.Add(longText);
    FMesPoints.emplace_back(code, longText);
  }
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    registration->CreateInMemDic(kImportMesPointDictionary, GetResourceText(kMsgMeasurementPoint), 0, &MesPointNames);
  SetupColumnWidths();
}

void TGClass_GMesImportMesPointLink::SetupColumnWidths() {
  std::int32_t longest = 0;
  for (const auto& point : FMesPoints) longest = std::max(longest, static_cast<std::int32_t>(CharLength(point.second)));
  TGClass_Table* items = LinkItems();
  if (longest <= 0 || items == nullptr || items->GetFieldDefs() == nullptr || items->GetFieldDefs()->FieldCount() < 2)
    return;
  std::int32_t first = longest;
  std::int32_t second = kLinkColumnsWidth - longest;
  if (second < kLinkColumnMinWidth) first = second = kLinkColumnMinWidth;
  items->GetFieldDefs()->FieldDef(0)->SetDefaultTextColWidth(first);
  items->GetFieldDefs()->FieldDef(1)->SetDefaultTextColWidth(second);
}

void TGClass_GMesImportMesPointLink::SetupDataSourceItems(const TGClass_Table* ImportData) {
  DataSourceItems.Clear();
  if (ImportData == nullptr) return;
  const std::int32_t field = ImportData->FindFieldIndex(LinkField());
  if (field < 0) return;
  for (std::int32_t i = 0; i < ImportData->RecordCount(); ++i) {
    const std::string value = ImportData->GetRecord(i)->GetValue(field);
    if (!value.empty()) DataSourceItems.Add(value);
  }
}

bool TGClass_GMesImportMesPointLink::HasMesPointVarnik(std::string_view INVID) const {
  return AnyRecord(LinkItems(), [&](const TGClass_Record& r) { return Value(r, 0) == INVID; });
}

bool TGClass_GMesImportMesPointLink::HasMesPointDataSource(std::string_view AValue) const {
  return AnyRecord(LinkItems(), [&](const TGClass_Record& r) { return SameTextLocale(Value(r, 1), AValue); });
}

bool TGClass_GMesImportMesPointLink::IsMesPointCode(std::string_view code) const {
  return std::any_of(FMesPoints.begin(), FMesPoints.end(), [&](const auto& point) { return point.first == code; });
}

std::string TGClass_GMesImportMesPointLink::GetINVID(std::string_view MesPointDataSource) const {
  if (!MesPointsLoaded()) return {};
  const std::string value = Trim(MesPointDataSource);
  const TGClass_Table* items = LinkItems();
  for (std::int32_t i = 0; i < items->RecordCount(); ++i) {
    const TGClass_Record& record = *items->GetRecord(i);
    if (!SameTextLocale(Value(record, 1), value)) continue;
    // An INVID no object can have counts as no link: rows under it would belong to no object.
    std::string invid = Value(record, 0);
    return IsMesPointCode(invid) && IsSafeObjectID(invid) ? invid : std::string();
  }
  return {};
}

bool TGClass_GMesImportMesPointLink::IsValidLink(const TGClass_Record& Record) const {
  if (!MesPointsLoaded() || !IsMesPointCode(Value(Record, 0))) return false;
  const std::string source = Value(Record, 1);
  return std::any_of(DataSourceItems.begin(), DataSourceItems.end(),
                     [&](const std::string& item) { return SameTextLocale(item, source); });
}

bool TGClass_GMesImportMesPointLink::DeleteInvalid() {
  return DeleteRecordsWhere(LinkItems(), [&](const TGClass_Record& r) { return !IsValidLink(r); });
}

bool TGClass_GMesImportMesPointLink::AutoLink() {
  if (!MesPointsLoaded()) return false;
  std::vector<std::string> remaining(DataSourceItems.begin(), DataSourceItems.end());
  bool added = false;
  for (const auto& [code, longText] : FMesPoints) {
    if (HasMesPointVarnik(code)) continue;
    for (auto it = remaining.begin(); it != remaining.end(); ++it) {
      if (HasMesPointDataSource(*it)) continue;
      if (SameTextLocale(*it, code) || SameTextLocale(*it, longText)) {
        AddLink(code, *it);
        remaining.erase(it);
        added = true;
        break;
      }
    }
  }
  return added;
}

// ---- TGClass_GMesImportParameterLink ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportParameterLink, TG_Varnik, "TGClass_GMesImportParameterLink")

TGClass_GMesImportParameterLink::TGClass_GMesImportParameterLink()
    : FDataObjectTypeFields(TG_Varnik::CreateRoot<TGClass_FieldDefs>()) {}

TGClass_GMesImportParameterLink::~TGClass_GMesImportParameterLink() = default;

void TGClass_GMesImportParameterLink::InitProperties() {
  InitProperty<TG_PropertyString>(DataObjectTypeDescIdent);
  InitVarnikClass<TGClass_Table>(LinkItemsIdent);
}

void TGClass_GMesImportParameterLink::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  TGClass_Table* items = LinkItems();
  const TGClass_TableStructure* system = GetSystemStructure("MESIMPORTPARAMETERLINK");
  if (items != nullptr && system != nullptr && items->OwnTableStructure() != nullptr)
    items->OwnTableStructure()->AssignClass(system);
}

std::string TGClass_GMesImportParameterLink::GetUserClassName() const { return GetResourceText(kMsgParameterLinks); }

TGClass_Table* TGClass_GMesImportParameterLink::LinkItems() const { return ChildAs<TGClass_Table>(*this, LinkItemsIdent); }

void TGClass_GMesImportParameterLink::AddDataSourceItem(std::string_view name, const TGClass_FieldDef* definition) {
  DataSourceItems.Add(std::string(name));
  DataSourceFields.push_back(definition);
}

void TGClass_GMesImportParameterLink::SetDataObjectTypeFields(const TGClass_FieldDefs& AFields,
                                                              const std::vector<std::string_view>& AExcept) {
  FDataObjectTypeFields->ClearFields();
  for (std::int32_t i = 0; i < AFields.FieldCount(); ++i) {
    const TGClass_FieldDef& field = *AFields.FieldDef(i);
    if (std::any_of(AExcept.begin(), AExcept.end(), [&](std::string_view n) { return SameTextAscii(n, field.Field_Name()); }))
      continue;
    FDataObjectTypeFields->InsertFieldDefCopy(FDataObjectTypeFields->FieldCount(), field);
  }
}

void TGClass_GMesImportParameterLink::SetupDataTypeFields(const TGClass_MeasurementDataType* DataType,
                                                          bool AddExtMesParamFields) {
  FDataObjectTypeFields->ClearFields();
  if (DataType == nullptr) return;
  DataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*FDataObjectTypeFields, dtfltp_UserParameters);
  if (!AddExtMesParamFields) return;
  auto valueTable = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  DataType->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, *valueTable);
  constexpr std::string_view keys[] = {"INVID", "SMPID", "PARAM_DESC", "MESVALUE", "PARSMPID", "VARNIKGUID"};
  for (std::int32_t i = 0; i < valueTable->FieldCount(); ++i) {
    const TGClass_FieldDef& field = *valueTable->FieldDef(i);
    if (std::none_of(std::begin(keys), std::end(keys), [&](std::string_view k) { return SameTextAscii(k, field.Field_Name()); }))
      FDataObjectTypeFields->InsertFieldDefCopy(FDataObjectTypeFields->FieldCount(), field);
  }
}

void TGClass_GMesImportParameterLink::PrepareDataTypeLinks(const TGClass_MeasurementDataType& DataType) {
  // The links of the copy are these alone: a link left from another data type would route a
  // source field into a field of the wrong name.
  EmptyRecords(LinkItems());
  SetDataObjectTypeDesc(DataType.Descriptor());
  SetupDataTypeFields(&DataType, false);
  for (std::int32_t i = 0; i < FDataObjectTypeFields->FieldCount(); ++i) {
    const TGClass_FieldDef& field = *FDataObjectTypeFields->FieldDef(i);
    AddLink(field, field.Field_Name(), "1");
  }
}

void TGClass_GMesImportParameterLink::AddLink(const TGClass_FieldDef& DataTypeField, std::string_view ParameterDataSource,
                                              std::string_view Factor) {
  TGClass_Record* record = LinkItems()->AppendRecord();
  record->SetValue(ColLong, DataTypeField.Field_Long());
  record->SetValue(ColShort, DataTypeField.Field_Name());
  record->SetValue(ColSource, ParameterDataSource);
  record->SetValue(ColUnit, DataTypeField.Field_Unit());
  if (DataTypeField.IsNumeric()) record->SetValue(ColFactor, Factor.empty() ? std::string_view("1") : Factor);
  UpdateLinkSourceUnit(*record);
}

void TGClass_GMesImportParameterLink::AddLink(std::string_view AValue, std::string_view ParameterDataSource,
                                              std::string_view Factor) {
  TGClass_Record* record = LinkItems()->AppendRecord();
  record->SetValue(ColLong, AValue);
  record->SetValue(ColShort, AValue);
  record->SetValue(ColSource, ParameterDataSource);
  record->SetValue(ColFactor, Factor);
  UpdateLinkSourceUnit(*record);
}

void TGClass_GMesImportParameterLink::UpdateLinkSourceUnit(TGClass_Record& Record) const {
  const std::string source = Value(Record, ColSource);
  std::string sourceUnit;
  for (std::int32_t i = 0; i < DataSourceItems.Count(); ++i)
    if (DataSourceItems[i] == source) {
      if (i < static_cast<std::int32_t>(DataSourceFields.size()) && DataSourceFields[i] != nullptr)
        sourceUnit = DataSourceFields[i]->Field_Unit();
      break;
    }
  Record.SetValue(ColSourceUnit, sourceUnit);
  const std::string unit = Value(Record, ColUnit);
  if (sourceUnit.empty() || unit.empty() || !UnitCatalogue().IsConvertable(sourceUnit, unit)) return;
  TUnitConversion conversion;
  UnitCatalogue().NeedTransformation(sourceUnit, unit, conversion);
  Record.SetValue(ColFactor, FloatToStrPoint12(conversion.Offset != 0.0 ? conversion.Offset : conversion.Factor));
}

void TGClass_GMesImportParameterLink::CheckDataSourceUnits() {
  TGClass_Table* items = LinkItems();
  for (std::int32_t i = 0; i < items->RecordCount(); ++i) UpdateLinkSourceUnit(*items->GetRecord(i));
}

bool TGClass_GMesImportParameterLink::ParameterUCSConvertable(const TGClass_Record& Record,
                                                              std::unique_ptr<TAffineConstant>& AffineConstant) const {
  const std::string sourceUnit = Value(Record, ColSourceUnit);
  const std::string unit = Value(Record, ColUnit);
  AffineConstant.reset();
  if (sourceUnit.empty() || unit.empty() || !UnitCatalogue().IsConvertable(sourceUnit, unit)) return false;
  TUnitConversion conversion;
  UnitCatalogue().NeedTransformation(sourceUnit, unit, conversion);
  AffineConstant = std::make_unique<TAffineConstant>(conversion.Offset, conversion.Factor);
  return true;
}

bool TGClass_GMesImportParameterLink::ParameterUCSConvertable(const TGClass_Record& Record) const {
  std::unique_ptr<TAffineConstant> converter;
  return ParameterUCSConvertable(Record, converter);
}

void TGClass_GMesImportParameterLink::CheckLinks() {
  TGClass_Table* items = LinkItems();
  for (std::int32_t i = 0; i < items->RecordCount(); ++i) {
    TGClass_Record& record = *items->GetRecord(i);
    if (const TGClass_FieldDef* field = FDataObjectTypeFields->FindFieldDef(Value(record, ColShort))) {
      record.SetValue(ColLong, field->Field_Long());
      record.SetValue(ColUnit, field->Field_Unit());
    }
  }
}

void TGClass_GMesImportParameterLink::ImportLinks(const TStringList& Links) {
  EmptyRecords(LinkItems());
  for (const std::string& line : Links) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string field = line.substr(0, equals);
    const std::string rest = line.substr(equals + 1);
    const std::size_t star = rest.find('*');
    std::string factor = star == std::string::npos ? std::string() : rest.substr(0, star);
    const std::string source = star == std::string::npos ? rest : rest.substr(star + 1);
    if (!IsFloatText(factor)) factor.clear();
    if (const TGClass_FieldDef* definition = FDataObjectTypeFields->FindFieldDef(field))
      AddLink(*definition, source, factor);
    else
      AddLink(std::string_view(field), source, factor);
  }
}

TGClass_Record* TGClass_GMesImportParameterLink::FirstRecordWhere(std::int32_t column, std::string_view value) const {
  const TGClass_Table* items = LinkItems();
  for (std::int32_t i = 0; i < items->RecordCount(); ++i)
    if (SameTextLocale(Value(*items->GetRecord(i), column), value)) return items->GetRecord(i);
  return nullptr;
}

bool TGClass_GMesImportParameterLink::HasDatabaseParameter(std::string_view AParameter) const {
  return FirstRecordWhere(ColShort, AParameter) != nullptr;
}

bool TGClass_GMesImportParameterLink::HasParameterDataSource(std::string_view Source) const {
  return FirstRecordWhere(ColSource, Source) != nullptr;
}

std::string TGClass_GMesImportParameterLink::GetDatabaseFieldName(std::string_view Source) const {
  const TGClass_Record* record = FirstRecordWhere(ColSource, Source);
  return record != nullptr ? Value(*record, ColShort) : std::string();
}

std::string TGClass_GMesImportParameterLink::GetDataSourceFieldName(std::string_view Parameter) const {
  const TGClass_Record* record = FirstRecordWhere(ColShort, Parameter);
  return record != nullptr ? Value(*record, ColSource) : std::string();
}

std::string TGClass_GMesImportParameterLink::GetDatabaseFieldInfo(std::string_view Source,
                                                                  std::unique_ptr<TAffineConstant>& AConverter) const {
  const TGClass_Record* record = FirstRecordWhere(ColSource, Source);
  if (record == nullptr) return {};
  std::unique_ptr<TAffineConstant> unitConverter;
  if (ParameterUCSConvertable(*record, unitConverter)) {
    AConverter = unitConverter->HasTransformation() ? std::move(unitConverter) : nullptr;
  } else {
    AConverter.reset();
    const std::string factorText = Value(*record, ColFactor);
    bool ok = false;
    const double factor = TextToFloatNaNOk(factorText, ok);
    if (!factorText.empty() && ok && factor != 1.0) AConverter = std::make_unique<TAffineConstant>(0.0, factor);
  }
  return Value(*record, ColShort);
}

bool TGClass_GMesImportParameterLink::IsValidLink(const TGClass_Record& Record) const {
  if (FDataObjectTypeFields->FindFieldDef(Value(Record, ColShort)) == nullptr) return false;
  const std::string source = Value(Record, ColSource);
  return std::any_of(DataSourceItems.begin(), DataSourceItems.end(),
                     [&](const std::string& item) { return SameTextLocale(item, source); });
}

bool TGClass_GMesImportParameterLink::DeleteInvalid() {
  return DeleteRecordsWhere(LinkItems(), [&](const TGClass_Record& r) { return !IsValidLink(r); });
}

bool TGClass_GMesImportParameterLink::AutoLink() {
  bool added = false;
  for (std::int32_t f = 0; f < FDataObjectTypeFields->FieldCount(); ++f) {
    const TGClass_FieldDef& field = *FDataObjectTypeFields->FieldDef(f);
    if (HasDatabaseParameter(field.Field_Name())) continue;
    for (const std::string& source : DataSourceItems) {
      if (HasParameterDataSource(source)) continue;
      if (SameTextLocale(field.Field_Name(), source) || SameTextLocale(field.Field_Name(), "#" + source) ||
          SameTextLocale(field.Field_Long(), source)) {
        AddLink(field, source, "1");
        added = true;
        break;
      }
    }
  }
  return added;
}

// ---- Registration ----

void ProvideImportLinkClasses() {
  ProvideVarnikClass(kGMesImportDataSourceClassID, TGClass_GMesImportDataSource::StaticVarnikClass());
  ProvideVarnikClass(kGMesImportDataSourceLDMClassID, TGClass_GMesImportDataSourceLDM::StaticVarnikClass());
  ProvideVarnikClass(kGMesImportMesPointLinkClassID, TGClass_GMesImportMesPointLink::StaticVarnikClass(),
                     {.ImageIndex = 250});
  ProvideVarnikClass(kGMesImportParameterLinkClassID, TGClass_GMesImportParameterLink::StaticVarnikClass(),
                     {.ImageIndex = 132});
  RegisterVarnikAttributes(TGClass_GMesImportDataSourceLDM::StaticVarnikClass(),
                           {{1, "GroupFields", "TGClass_StringList"},
                            {2, "ParameterField", "TG_PropertyString"},
                            {3, "ValueField", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GMesImportDataSource::StaticVarnikClass(),
                           {{1, "TableName", "TG_PropertyString"},
                            {2, "FirstLineHeader", "TG_PropertyBoolean"},
                            {3, "DateFormat", "TG_PropertyString"},
                            {4, "ImportFormat", "TG_PropertyByte"},
                            {5, "OptionsLDM", "TGClass_GMesImportDataSourceLDM"}});
  RegisterVarnikAttributes(TGClass_GMesImportMesPointLink::StaticVarnikClass(),
                           {{1, "LinkField", "TG_PropertyString"},
                            {2, "LinkItems", "TGClass_Table"},
                            {3, "GenDataField", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GMesImportParameterLink::StaticVarnikClass(),
                           {{1, "DataObjectTypeDesc", "TG_PropertyString"}, {2, "LinkItems", "TGClass_Table"}});
}

}  // namespace varnik
