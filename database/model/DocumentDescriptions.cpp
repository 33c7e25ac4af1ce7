// Document descriptions, photos and file links: the description row of a document's
// description type, map display options, borehole-picture placements, photos, linked files.
#include "database/model/DocumentDescriptions.h"

#include <cmath>

#include "core/text/StringList.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Loads and writes the description row that belongs to a document's description type, and looks up
// linked files. DescriptionStructure finds the row's table layout, and
// DOCUMENTS_LoadDocumentDescription fills the item's record in the order of that layout; the map
// option and picture methods then address the record by field index. A type without a layout is no
// error: loading leaves the item as it was. The file look-ups are independent of this and work on
// the names held in the document rows.
constexpr std::int32_t kDescriptionTableType = 33;

// The first of the two column names the structure has, else -1.
std::int32_t EitherField(const TGClass_FieldDefs& AFields, std::string_view AFirst, std::string_view ASecond) {
  // The first name wins when both columns exist: with DEPTHTOP and DEPTHFROM present, DEPTHTOP is
  // read.
  const std::int32_t first = AFields.FindFieldIndex(AFirst);
  return first >= 0 ? first : AFields.FindFieldIndex(ASecond);
}

std::int32_t IntegerColumn(const TGClass_Record& ARecord, const TGClass_FieldDefs& AFields, std::string_view AName) {
  const std::int32_t index = AFields.FindFieldIndex(AName);
  if (index < 0) return 0;
  double value = 0;
  // A missing column, text that is no number and an infinite or NaN value give 0, the same as a
  // stored 0. Halves round away from zero: 12.5 becomes 13 and -2.5 becomes -3.
  if (!TryTextToFloat(ARecord.GetValue(index), value) || !std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::lround(value));
}

// Turns a database value into record text; a value that is neither text nor number, such as null,
// gives an empty string.
std::string TextOf(const TVDOValue& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&AValue)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&AValue)) return FloatToStrPoint(*real);
  return {};
}

}  // namespace

TGClass_TableStructure* TDocumentDescriptions::DescriptionStructure(std::string_view ADescriptor) const {
  if (ADescriptor.empty() || !FDatabase.ObjectTypeDefinitions) return nullptr;
  return FDatabase.ObjectTypeDefinitions->FindObjectTypeCoreStructure(ADescriptor, kDescriptionTableType);
}

void TDocumentDescriptions::DOCUMENTS_LoadDocumentDescription(TGClass_DocumentItem& AItem) {
  const TGClass_TableStructure* structure = DescriptionStructure(AItem.ADC_DESC());
  if (structure == nullptr) return;
  FDatabase.OBJECTTYPE_CheckObjectTypeADCTables(AItem.ADC_DESC());
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // Column names come from the checked structure; the ID is bound.
  std::string columns;
  // The columns are listed in field order, so value i of the row lands at field index i of the
  // record; callers rely on that when they use FindFieldIndex.
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
    if (!columns.empty()) columns += ",";
    columns += fields.GetFieldName(i);
  }
  const TVDOReadResult rows = FDatabase.VDODatabase->VDO_ReadSQL(
      "SELECT " + columns + " FROM " + FDatabase.SQL_GetTableName("ADC_" + structure->StructureDescriptor()) +
          " WHERE ADC_ID = :P1",
      {{"P1", static_cast<std::int64_t>(AItem.ADC_ID())}});
  if (AItem.ADC_DESCRecord() == nullptr) AItem.SetADC_DESCRecord(TG_Varnik::CreateRoot<TGClass_Record>());
  TGClass_Record& record = *AItem.ADC_DESCRecord();
  // The record may be left from an earlier load, so old values go first. A document without a row
  // gets a record with only its ID in field 0.
  record.Clear();
  if (rows.Rows.empty()) {
    record.SetValue(0, std::to_string(AItem.ADC_ID()));
    return;
  }
  for (std::size_t i = 0; i < rows.Rows[0].size(); ++i)
    record.SetValue(static_cast<std::int32_t>(i), TextOf(rows.Rows[0][i]));
}

std::string TDocumentDescriptions::DOCUMENTS_GetEGISDocInfo(TGClass_DocumentItem& AItem) {
  DOCUMENTS_LoadDocumentDescription(AItem);
  const TGClass_TableStructure* structure = DescriptionStructure(AItem.ADC_DESC());
  if (structure == nullptr || AItem.ADC_DESCRecord() == nullptr) return {};
  const std::int32_t index = structure->GetFieldDefs()->FindFieldIndex("EGISDISOPT");
  // An unset option and a type without this column both give an empty string.
  return index < 0 ? std::string() : AItem.ADC_DESCRecord()->GetValue(index);
}

void TDocumentDescriptions::DOCUMENTS_SetEGISDocInfo(TGClass_DocumentItem& AItem, std::string_view ADisplayOption) {
  // Loading first fills the record from the database, so the update below has the row's other
  // fields at hand; unsaved edits of the record are lost.
  DOCUMENTS_LoadDocumentDescription(AItem);
  const TGClass_TableStructure* structure = DescriptionStructure(AItem.ADC_DESC());
  if (structure == nullptr || AItem.ADC_DESCRecord() == nullptr) return;
  const std::int32_t index = structure->GetFieldDefs()->FindFieldIndex("EGISDISOPT");
  if (index < 0) return;
  AItem.ADC_DESCRecord()->SetValue(index, ADisplayOption);
  TDocumentStore(FDatabase).DOCUMENTS_HandleDescription(sql::tecmd_update, AItem);
}

void TDocumentDescriptions::DOCUMENTS_LoadBoreholeImageDescriptions(TGClass_DocumentItems& AItems,
                                                                    std::string_view AUnitSystem) {
  // The index moves on only for items that stay. After AtFree the next item takes position i, so
  // the reference must not be used again.
  for (std::int32_t i = 0; i < AItems.Count();) {
    TGClass_DocumentItem& item = *AItems.Item(i);
    const TGClass_TableStructure* structure = DescriptionStructure(item.ADC_DESC());
    const TGClass_FieldDefs* fields = structure != nullptr ? structure->GetFieldDefs() : nullptr;
    const std::int32_t top = fields != nullptr ? EitherField(*fields, "DEPTHTOP", "DEPTHFROM") : -1;
    const std::int32_t bottom = fields != nullptr ? EitherField(*fields, "DEPTHBOT", "DEPTHTO") : -1;
    if (top < 0 || bottom < 0) {
      AItems.AtFree(i);
      continue;
    }
    DOCUMENTS_LoadDocumentDescription(item);
    // The record exists here: both depth columns were found, so there is a structure, and the load
    // has created a record if needed.
    const TGClass_Record& record = *item.ADC_DESCRecord();
    auto depth = [&](std::int32_t index) {
      double value = TextToFloatNaN(record.GetValue(index));
      // Depths are converted from the basic unit only when a unit system is asked for; pixel
      // values and angle are never converted.
      if (!AUnitSystem.empty())
        value = fields->FieldDef(index)->UnitConvertFromBasic(value, TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem);
      return value;
    };
    auto info = std::make_unique<TADCPicLogInfo>();
    info->DepthTop = depth(top);
    info->DepthBottom = depth(bottom);
    info->PixHeaderTop = IntegerColumn(record, *fields, "PIXHEADTOP");
    info->PixHeaderBottom = IntegerColumn(record, *fields, "PIXHEADBOT");
    info->PixTop = IntegerColumn(record, *fields, "PIXTOP");
    info->PixBottom = IntegerColumn(record, *fields, "PIXBOTTOM");
    info->Angle = IntegerColumn(record, *fields, "ANGLE");
    info->PixLeft = IntegerColumn(record, *fields, "PIXLEFT");
    info->PixRight = IntegerColumn(record, *fields, "PIXRIGHT");
    // Compared before info is moved into the item. Depths 3 and 3 remove the item, 3 and 4.5 keep
    // it.
    const bool noRange = info->DepthTop == info->DepthBottom;
    item.SetADC_PicLogInfo(std::move(info));
    if (noRange) {
      AItems.AtFree(i);
      continue;
    }
    ++i;
  }
}

void TDocumentDescriptions::DOCUMENTS_CheckAlreadyInserted(const TGClass_DocumentsOfObject* AOwner,
                                                           const TStringList& AInputFiles, TStringList& AResult,
                                                           TStringList& AAlreadyIn) {
  // Both results are cleared first, so neither may be the input list. Files already linked come
  // back as document IDs, the others as names, in input order.
  AResult.Clear();
  AAlreadyIn.Clear();
  for (const std::string& name : AInputFiles) {
    const std::int32_t id = DOCUMENTS_CheckAlreadyInsertedFile(AOwner, name);
    if (id >= 0)
      AAlreadyIn.Add(std::to_string(id));
    else
      AResult.Add(name);
  }
}

std::int32_t TDocumentDescriptions::DOCUMENTS_CheckAlreadyInsertedFile(const TGClass_DocumentsOfObject* AOwner,
                                                                       std::string_view AFileName) {
  if (AOwner == nullptr) return -1;
  TDocumentStore store(FDatabase);
  const TGClass_DocumentItems& items = *AOwner->DocumentItems();
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    const TGClass_DocumentItem& item = *items.Item(i);
    // The stored name is resolved before the comparison, so AFileName has to be given in resolved
    // form. The first match wins, and -1 means none.
    if (SameTextLocale(store.DOCUMENTS_GetDocumentFileName(item.ADC_FILE()), AFileName)) return item.ADC_ID();
  }
  return -1;
}

// Adds to AList without clearing it, and a name already there is not added twice, so two documents
// that link the same file give one entry.
void TDocumentDescriptions::DOCUMENTS_GetLinkedDocumentFileNames(TStringList& AList, bool AShortPath) {
  TDocumentStore store(FDatabase);
  if (!store.DOCUMENTS_CanUse()) return;
  const TVDOReadResult rows = FDatabase.VDODatabase->VDO_ReadSQL(
      "SELECT ADC_TYPE,ADC_FILE FROM " + FDatabase.SQL_GetTableName("ADC_ADCDATA"));
  for (const auto& row : rows.Rows) {
    const std::string type = TextOf(row[0]);
    const std::string file = TextOf(row[1]);
    if (file.empty() || IsUANFileType(type)) continue;
    const std::string name = AShortPath ? file : store.DOCUMENTS_GetDocumentFileName(file);
    if (AList.IndexOf(name) < 0) AList.Add(name);
  }
}

}  // namespace varnik
