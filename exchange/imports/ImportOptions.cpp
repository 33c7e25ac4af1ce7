// The options of a measurement import and their defaults.
#include "exchange/imports/ImportOptions.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"

namespace varnik {

// ---- TGClass_GMesImportOptionsValidation ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportOptionsValidation, TG_Varnik, "TGClass_GMesImportOptionsValidation")

void TGClass_GMesImportOptionsValidation::InitProperties() {
  // Items without an assignment here get no explicit default from this class.
  InitProperty<TG_PropertyByte>(CutTextIdent);
  InitProperty<TG_PropertyByte>(IgnorePlausibilityErrorsIdent);
  InitProperty<TG_PropertyByte>(UseAutoDateIdent);
  // The default is the local time at which the item is set up, not the time of a later import. It
  // is written only if InitProperty returns true, so a value already held is not replaced by the
  // current time.
  if (InitProperty<TG_PropertyDateTime>(AutoDateIdent)) SetAutoDate(LocalNowDateTime());
  InitProperty<TG_PropertyByte>(UseAutoNameIdent);
  InitProperty<TG_PropertyString>(AutoNameIdent);
  InitProperty<TG_PropertyByte>(DetailProtocolIdent);
  InitProperty<TG_PropertyByte>(CalcRecordChangesIdent);
}

// The names repeat those registered for this class in ProvideImportOptionClasses, so a new item
// has to be entered in both places. CalcRecordChangesEnabled is a plain member without an item and
// is therefore not listed.
void TGClass_GMesImportOptionsValidation::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name : {"CutText", "IgnorePlausibilityErrors", "UseAutoDate", "AutoDate", "UseAutoName",
                           "AutoName", "DetailProtocol", "CalcRecordChanges"})
    list.Add(name);
}

// ---- TGClass_GMesImportOptionsRecords ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportOptionsRecords, TG_Varnik, "TGClass_GMesImportOptionsRecords")

void TGClass_GMesImportOptionsRecords::InitProperties() {
  // Adding records is switched on by default. UpdateRecords gets no such default, so updating has
  // to be chosen explicitly.
  if (InitProperty<TG_PropertyByte>(AddRecordsIdent)) SetAddRecords(true);
  InitProperty<TG_PropertyByte>(UpdateRecordsIdent);
  InitProperty<TG_PropertyByte>(SearchByIdent);
  InitProperty<TG_PropertyByte>(UpdateTypeIdent);
}

// SearchBy and UpdateType are listed beside the two switches although they are numbers, not yes/no
// values.
void TGClass_GMesImportOptionsRecords::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name : {"AddRecords", "UpdateRecords", "SearchBy", "UpdateType"}) list.Add(name);
}

// ---- TGClass_GMesImportOptions ----

VARNIK_CLASS_DEFINE(TGClass_GMesImportOptions, TG_Varnik, "TGClass_GMesImportOptions")

TGClass_GMesImportOptionsValidation* TGClass_GMesImportOptions::Validation() const {
  // The result is null if the child is absent or of another class, because dynamic_cast returns
  // null in both cases.
  return dynamic_cast<TGClass_GMesImportOptionsValidation*>(GetObject(ValidationIdent));
}

TGClass_GMesImportOptionsRecords* TGClass_GMesImportOptions::Records() const {
  return dynamic_cast<TGClass_GMesImportOptionsRecords*>(GetObject(RecordsIdent));
}

// Sets up the two children that Validation() and Records() look up under the same numbers.
void TGClass_GMesImportOptions::InitProperties() {
  InitVarnikClass<TGClass_GMesImportOptionsValidation>(ValidationIdent);
  InitVarnikClass<TGClass_GMesImportOptionsRecords>(RecordsIdent);
}

std::string TGClass_GMesImportOptions::GetUserClassName() const { return GetResourceText(kMsgImport); }

void TGClass_GMesImportOptions::GetJSONExportPropertyNames(TStringList& list) const {
  for (const char* name : {"Validation", "Records"}) list.Add(name);
}

// ---- Registration ----

void ProvideImportOptionClasses() {
  // Only the outer class is given an image index; the two classes inside it are registered without
  // one.
  ProvideVarnikClass(kGMesImportOptionsClassID, TGClass_GMesImportOptions::StaticVarnikClass(), {.ImageIndex = 374});
  ProvideVarnikClass(kGMesImportOptionsValidationClassID, TGClass_GMesImportOptionsValidation::StaticVarnikClass());
  ProvideVarnikClass(kGMesImportOptionsRecordsClassID, TGClass_GMesImportOptionsRecords::StaticVarnikClass());
  // The numbers must agree with ValidationIdent and RecordsIdent, and the class names with the
  // types created in InitProperties.
  RegisterVarnikAttributes(TGClass_GMesImportOptions::StaticVarnikClass(),
                           {{1, "Validation", "TGClass_GMesImportOptionsValidation"},
                            {2, "Records", "TGClass_GMesImportOptionsRecords"}});
  // Numbering starts at 2, as CutTextIdent does. Starting at 1 would move each name to its
  // neighbour's value: "IgnorePlausibilityErrors" would then stand for item 2, which holds
  // CutText.
  RegisterVarnikAttributes(TGClass_GMesImportOptionsValidation::StaticVarnikClass(),
                           {{2, "CutText", "TG_PropertyBoolean"},
                            {3, "IgnorePlausibilityErrors", "TG_PropertyBoolean"},
                            {4, "UseAutoDate", "TG_PropertyBoolean"},
                            {5, "AutoDate", "TG_PropertyDateTime"},
                            {6, "UseAutoName", "TG_PropertyBoolean"},
                            {7, "AutoName", "TG_PropertyString"},
                            {8, "DetailProtocol", "TG_PropertyBoolean"},
                            {9, "CalcRecordChanges", "TG_PropertyBoolean"}});
  // The last two are registered as bytes because they hold enum numbers; as booleans they could
  // not tell the values 1 and 2 apart.
  RegisterVarnikAttributes(TGClass_GMesImportOptionsRecords::StaticVarnikClass(),
                           {{1, "AddRecords", "TG_PropertyBoolean"},
                            {2, "UpdateRecords", "TG_PropertyBoolean"},
                            {3, "SearchBy", "TG_PropertyByte"},
                            {4, "UpdateType", "TG_PropertyByte"}});
}

}  // namespace varnik
