// Reading and writing one location object's records: the object condition, the change
// statements, the load and save procedures and the registry row.
#include "objects/DBDataObject.h"

#include "core/model/ClassIdTable.h"

namespace varnik {

// Gives the object-record service its class entry and funnels the shorter load calls into the full
// OBJECT_LoadData. The full load, the save and registry operations and the cache clean-up return
// without changing their arguments. Cache look-ups yield null, and the statement helpers yield
// empty text or an empty list.
VARNIK_CLASS_DEFINE(TGClass_DBData_Object, TG_Varnik, "TGClass_DBData_Object")

TGClass_DBData_Object::TGClass_DBData_Object() = default;
// Defined here and not in the header, because the header only forward-declares the cache class and
// unique_ptr needs the complete type to delete it.
TGClass_DBData_Object::~TGClass_DBData_Object() = default;

void TGClass_DBData_Object::InitRuntime() { TG_Varnik::InitRuntime(); }

// The definitions cache is not released here: its unique_ptr member keeps it until the object
// itself is destroyed.
void TGClass_DBData_Object::FreeRuntime() { TG_Varnik::FreeRuntime(); }

void TGClass_DBData_Object::RemoveUselessObjectTypeDefinitions() {}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::AddDifferentObjectTypeDefinitions(
    const TGClass_ObjectTypeDefinitions&, std::uint8_t, std::string&) {
  // AGUID stays as the caller passed it, so the null pointer is the only answer and has to be
  // tested before use.
  return nullptr;
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::FindObjectTypeDefinitions(std::string_view) { return nullptr; }

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database&, TGClass_VarnikObject&, std::string_view, std::uint32_t,
                                            TLTO_TabSet&, TLTO_TabSet&, TObjectLoadOptions, std::string_view) {}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            std::string_view AProjectID, std::uint32_t AObjectID,
                                            TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs) {
  // The two empty braces stand for no load options and an empty unit system; their number also
  // selects the eight-argument overload, so this call does not recurse. Both tab sets go on by
  // reference, as the caller's own objects.
  OBJECT_LoadData(ADatabase, AVarnikObject, AProjectID, AObjectID, ALoadTabs, ASkipTabs, {}, {});
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            std::string_view AProjectID, std::uint32_t AObjectID) {
  // The sets are named variables because the parameters are non-const references, which cannot
  // bind to temporaries. A four-argument call thus becomes six arguments here and eight in the
  // next overload; whatever a load writes into these sets is lost on return.
  TLTO_TabSet loadTabs;
  TLTO_TabSet skipTabs;
  OBJECT_LoadData(ADatabase, AVarnikObject, AProjectID, AObjectID, loadTabs, skipTabs);
}

void TGClass_DBData_Object::OBJECT_CheckLoadDataSeqData(TGClass_Database&, TGClass_VarnikObject&) {}
void TGClass_DBData_Object::OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database&, TGClass_VarnikObject&) {}
void TGClass_DBData_Object::OBJECT_SaveData(TGClass_Database&, TGClass_VarnikObject&, TPJO_SaveLOCOptions) {}
void TGClass_DBData_Object::OBJECT_LOCREGCmd(TGClass_Database&, TGClass_VarnikObject&, sql::TExeCmdAction) {}
void TGClass_DBData_Object::OBJECT_RecordAction(TGClass_Database&, TGClass_VarnikObject&, TGClass_Table&,
                                                TGClass_Record&, sql::TExeCmdAction, std::string_view) {}

std::string TGClass_DBData_Object::ObjectCondition(std::string_view, std::uint32_t) { return {}; }
std::string TGClass_DBData_Object::InsertStatement(std::string_view, const sql::TVDO_DF_TabDef&, std::string_view,
                                                   std::uint32_t, std::int32_t) {
  return {};
}
std::vector<std::string> TGClass_DBData_Object::UpdateStatements(std::string_view, const sql::TVDO_DF_TabDef&,
                                                                 std::string_view, std::uint32_t, std::int32_t, bool) {
  return {};
}
std::string TGClass_DBData_Object::DeleteStatement(std::string_view, std::string_view, std::uint32_t, std::int32_t) {
  return {};
}

void ProvideDBDataObjectClass() {
  ProvideVarnikClass(kDBDataObjectClassID, TGClass_DBData_Object::StaticVarnikClass());
}

}  // namespace varnik
