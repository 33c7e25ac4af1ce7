// The edit object (class 1452): a location object in its editing role, answering what a data-entry
// editor asks while one object's records are edited. It stores exactly what its base stores.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/measurements/DataSequenceTypes.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

class TDictionaryQueryRestriction;
class TGClass_IDList;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TTG_ValidInfo;


class TGClass_VarnikEditObject : public TGClass_VarnikObject {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_VarnikEditObject();
  ~TGClass_VarnikEditObject() override;

  static std::unique_ptr<TGClass_VarnikEditObject> Database_Create(TGClass_Database* AParentDatabase);
  static std::unique_ptr<TGClass_VarnikEditObject> Empty_Create();

  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_Table* EditEmptyDataSequence() const { return FEditEmptyDataSequence.get(); }

  // ---- Field edit rights and dictionary restrictions (VarnikEditObject.cpp) ----
  bool Edit_CanEditField(TGClass_Record& EditRecord, std::int32_t FieldIndex);
  bool Edit_GetDictionaryRestriction(TGClass_Record* AEditRecord, std::int32_t AFieldIndex,
                                     std::string_view ADefaultClassName,
                                     TDictionaryQueryRestriction& ADictionaryQueryRestriction);
  bool Edit_PrepareLANU_DictionaryBPKART();
  bool GENDATA_SetMaskFromLocVars();
  // "KSYS" set and both coordinates different from 0; a missing coordinate (NaN) counts as set.
  bool Edit_HasCoordinates();

  // ---- Field changes, record post and new records (EditFieldChanges.cpp) ----
  // Positions written go to ACalculatedFields, fields whose code list must be refreshed to
  // ADictionaryRefreshFields, each once.
  void Edit_FieldContentChanged(TGClass_Table& AEditTable, TGClass_Record& AEditRecord, std::int32_t AFieldIndex,
                                TGClass_IDList& ACalculatedFields, TGClass_IDList& ADictionaryRefreshFields,
                                std::string& ACalculationMessage);
  void Edit_RecordPost(TGClass_Table& AEditTable, TGClass_Record& AEditRecord);
  void Edit_AfterInsertRecord(TGClass_Table& AEditTable, TGClass_Record& ANewRecord, bool DuplicatedRecord);
  bool Edit_NewCodeScanRecord(TGClass_Table& EditTable, TGClass_Record& EditRecord, std::string_view ACodeScan,
                              std::int32_t& SelectFieldIndex, bool& RecordComplete);

  // ---- Record validation and plausibilities (EditRecordValidation.cpp) ----
  void Edit_ValidateRecordContent(TGClass_Table& ValidateTable, TGClass_Record& ValidateRecord,
                                  const TGClass_IDList& Fields, TTG_ValidInfo& ValidInfo);
  void Edit_ValidateRecordPlausibilities(TGClass_Table& ValidateTable, TGClass_Record& AValidateRecord,
                                         TTG_ValidInfo& AValidInfo, TPlausiType PlausiType);

  // ---- Versions, data-sequence tables and the CSV export (EditVersions.cpp) ----
  TGClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, std::int32_t& AVersion,
                                     std::int32_t& AVersionRecordIndex);
  TGClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, std::int32_t& AVersion);
  std::int32_t EDIT_NavigateVersion(TCategorieTableType ACategorie, TEditorNavigation Navigation,
                                    std::int32_t& VersionRecordIndex);
  TGClass_Table* Edit_FindDataSequenceTable(TSVO_SndListType ASndListType, std::string_view ADataSeqDesc) const;
  // The sequence's table, or the empty one the edit object keeps, with its edit structure.
  TGClass_Table* Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType, std::string_view ADataSeqDesc);
  void Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, std::string_view ADesc,
                                    std::string_view ADataSeqName);
  // After the design profile changed its three derived sequences are rebuilt.
  void Edit_CheckDataSequenceUpdate(TGClass_Table& AEditTable, std::string_view ADataSeqDesc);
  bool Edit_CanEditDataSequenceRegisterRecord(TGClass_TableStructure*& RegisterStructure) const;
  bool Edit_CanEditDataSequenceRegisterRecord() const;
  // Writes AFolderName + long name "_" sequence name (unsafe characters as "_") + ".CSV"; errors
  // of writing propagate. Nothing is written when the sequence has no table.
  void DATASEQ_ExportCsv(TSVO_SndListType ASndListType, std::string_view ADataSeqDesc,
                         std::string_view ADataSeqName, std::string_view AFolderName);

 private:
  void Edit_BorePointMapCoordinatesChanged(const TGClass_TableStructure& AStructure, TGClass_Record& AEditRecord,
                                           TGClass_IDList& ACalculatedFields, std::string& ACalculationMessage);

  std::unique_ptr<TGClass_Table> FEditEmptyDataSequence;
};

// The file name of a data sequence's CSV export, without folder.
std::string DataSequenceCsvFileName(std::string_view ALongName, std::string_view ADataSeqName);

// Offers class 1452 to the class registry.
void ProvideEditObjectClasses();

}  // namespace varnik
