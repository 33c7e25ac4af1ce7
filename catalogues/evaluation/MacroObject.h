// What the macro parser asks of a location object: its identity, tables, general data, data
// sequences, its translation of text macros and message listeners. The objects lie above the catalogues, so the location object
// implements this and the parser's caller hands it over (FOnGetVarnikObject).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/FieldTypes.h"

namespace varnik {

class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TStringList;

class IMacroObject {
 public:
  virtual std::uint32_t MacroObject_GetObjectID() const = 0;
  virtual std::string MacroObject_GetProjectID() const = 0;
  // The object's data table with that descriptor, or null.
  virtual TGClass_Table* MacroObject_FindTable(std::string_view ATableDescriptor) const = 0;
  // The table type of the object's structure with that descriptor; 0 when there is none.
  virtual std::int32_t MacroObject_FindDataStructureType(std::string_view ATableDescriptor) const = 0;
  virtual std::string MacroObject_GetGeneralDataContent(std::string_view AFieldName) = 0;
  virtual double MacroObject_GetMaxTableDepth(std::string_view ATableDescriptor) const = 0;
  // Loads the object's data sequences when they are not loaded yet.
  virtual void MacroObject_CheckLoadDataSequences() = 0;
  // The design-profile table of the named data sequence, records ascending in depth; null when
  // the object has no such sequence. The object owns it.
  virtual TGClass_Table* MacroObject_PrepareDesignProfileTable(std::string_view ADataSequenceName) = 0;
  // The object's translation of a text macro in the current unit system, against its general
  // data or against ARecord of AStructure; AValueType receives the kind of value it gave.
  virtual std::string MacroObject_TranslateGeneralData(std::string_view AMacro, TVarnikFieldType& AValueType) = 0;
  virtual std::string MacroObject_TranslateRecordData(std::string_view AMacro, TGClass_Record& ARecord,
                                                      TGClass_TableStructure& AStructure,
                                                      TVarnikFieldType& AValueType) = 0;
  // A message for the user goes to the object's listeners, never to the parser's caller.
  virtual void MacroObject_FireParserMessage(std::string_view AText) = 0;
  // The configuration parameters of the object's database; false for an object without one.
  virtual bool MacroObject_GetDatabaseSettings(TStringList& ASettings) const {
    (void)ASettings;
    return false;
  }

 protected:
  ~IMacroObject() = default;
};

}  // namespace varnik
