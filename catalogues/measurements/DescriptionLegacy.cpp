// The definitions folder's load: an older "INVDEF.SYS" converted from its plain content, then the
// two older files of the same folder merged into it ("DTOPTION.VDO", "COMPLIST.SYS").
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/CompListCollection.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/LegacyDescriptionFiles.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/LegacyStream.h"
#include "core/model/ShortCut.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {

namespace {

constexpr std::string_view kDataTypeOptionsFile = "DTOPTION.VDO";
// This identifier has to stay known to FindStreamIdentifier, because the folder load dereferences
// the lookup's result directly.
constexpr std::string_view kDataTypeOptionsStreamID = "Varnik20-DTOPTIONS";
constexpr std::string_view kComparisonListsFile = "COMPLIST.SYS";

// Adds one converted investigation type at a time. Its data types are stored as descriptor texts
// and not as pointers, which is why investigation types can be converted before any data type
// exists.
void AppendLegacyInvType(TGClass_MeasurementInvTypes& invTypes, const TLegacyInvType& legacy) {
  TGClass_MeasurementInvType* invType = invTypes.AddInvType(legacy.Descriptor);
  invType->GetDisplayName_LocalizeStrings()->SetupNew(legacy.Name);
  invType->SetOptions(legacy.Options);
  TGClass_StringList* dataTypes = invType->GetDataTypes();
  for (const std::string& descriptor : legacy.DataTypes) dataTypes->AddString(descriptor);
}

// The parameter ID and the properties belong to the older parameter itself, not to its Field part,
// so AssignLegacyFieldDef does not receive them and they are set separately afterwards.
void AppendLegacyParameter(TGClass_FieldDefs& fields, const TLegacyParameter& legacy) {
  TGClass_FieldDef* field = fields.AddField(legacy.Field.Name, legacy.Field.Type, legacy.Field.Length, legacy.Field.Decimals);
  AssignLegacyFieldDef(*field, legacy.Field);
  field->SetParam_ID(legacy.ParamID);
  // The older form keeps the properties as separate strings, while the field takes one text, so
  // they are gathered in a string list and handed over joined.
  TStringList properties;
  for (const std::string& property : legacy.Properties) properties.Add(property);
  field->SetField_Prp(properties.Text());
}

// Descriptor, name and options are set in any case. Parameter groups and the short cut are
// converted just where the new data type provides an object for them, and are otherwise left out
// without an error.
void AppendLegacyDataType(TGClass_MeasurementDataTypes& dataTypes, const TLegacyDataType& legacy) {
  TGClass_MeasurementDataType* dataType = dataTypes.AddDataType(legacy.Descriptor);
  dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, legacy.Name);
  dataType->SetOptions(legacy.Options);
  if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*dataType)) {
    for (const TLegacyParameterGroup& legacyGroup : legacy.Groups) {
      TGClass_MeasurementParameterGroup* group = groups->AddGroup(legacyGroup.Descriptor, legacyGroup.Name);
      group->SetPVWord32(TGClass_MeasurementParameterGroup::OptionsIdent, legacyGroup.Options);
      for (const TLegacyParameter& parameter : legacyGroup.Parameters) AppendLegacyParameter(*group->GetParamDefs(), parameter);
    }
  }
  if (TGClass_ShortCut* shortCut = dataType->ShortCut()) {
    shortCut->SetShift(legacy.ShortCut.Shift);
    shortCut->SetCtrl(legacy.ShortCut.Ctrl);
    shortCut->SetAlt(legacy.ShortCut.Alt);
    shortCut->SetLetter(legacy.ShortCut.Letter);
  }
}

// Adds formulas, plausibilities and measurement programs to a data type that already exists, and
// clears nothing first. It therefore expects a data type freshly built by AppendLegacyDataType;
// running it again on the same one would call the add methods a second time.
void AppendLegacyOptions(TGClass_MeasurementDataType& dataType, const TLegacyDataTypeOption& legacy) {
  if (TGClass_CalcFormulas* formulas = dataType.CalcFormulas()) {
    for (const TLegacyCalcFormula& legacyFormula : legacy.Formulas) {
      TGClass_CalcFormula* formula = formulas->AddFormula(legacyFormula.Name);
      formula->SetFormula(legacyFormula.Formula);
      formula->SetOptions(legacyFormula.Options);
    }
  }
  if (TGClass_Plausibilities* plausibilities = dataType.Plausibilities()) {
    for (const TLegacyPlausibility& legacyRule : legacy.Plausibilities) {
      TGClass_Plausibility* rule = plausibilities->AddPlausibility(legacyRule.Name);
      rule->SetFormula(legacyRule.Expression);
      rule->SetMessageMacro(legacyRule.Message);
      // The older flag knows two cases: true becomes pt_Error, false becomes pt_Message.
      rule->SetPlausiType(legacyRule.ErrorType ? pt_Error : pt_Message);
    }
  }
  // The cast gives null both when there is no program object and when it is of another class; the
  // field lists are skipped in either case.
  if (auto* programs = dynamic_cast<TGClass_MesPrograms*>(dataType.MesPrograms())) {
    for (const TLegacyFieldList& fieldList : legacy.FieldLists) {
      TGClass_MesProgram* program = programs->AddProgram(fieldList.Name);
      TGClass_StringList* fields = program->GetFieldList();
      for (const std::string& field : fieldList.Fields) fields->AddString(field);
      program->SetOptions(fieldList.Options);
      program->SetStandard(fieldList.Standard);
    }
  }
}

}  // namespace

// What one folder load shares with the stream load it runs: the Cyrillic data-type list the
// older reader fills, and whether the file was of the older form. Lives until the load returns,
// whichever way it does.
class TGClass_MeasurementDescription::TFolderLoad {
 public:
  // Registers itself with the description, which is how StreamVersions and ConvertLegacyObject
  // reach it. Only one may be alive per description: a second would replace the pointer, and its
  // destructor would clear it while the first is still in use.
  explicit TFolderLoad(TGClass_MeasurementDescription& description) : FDescription(description) {
    // Sorted order together with dupIgnore makes the list behave like a set, so a data type
    // reported repeatedly is kept once.
    CyrillicDataTypes.SetSorted(true);
    CyrillicDataTypes.SetDuplicates(dupIgnore);
    FDescription.FFolderLoad = this;
  }
  // Without this reset the description would keep a pointer to a destroyed object, and the next
  // StreamVersions call would hand out the address of a dead list.
  ~TFolderLoad() { FDescription.FFolderLoad = nullptr; }
  // Copying is ruled out because the destructor of a copy would unregister the original while its
  // load is still running.
  TFolderLoad(const TFolderLoad&) = delete;
  TFolderLoad& operator=(const TFolderLoad&) = delete;

  TStringList CyrillicDataTypes;
  // Stays false when the file is read without ConvertLegacyObject, and the load then ends after
  // the main file.
  bool LegacyForm = false;

 private:
  TGClass_MeasurementDescription& FDescription;
};

// During a folder load the reader gets the address of that load's own list, so the returned value
// must not be used once the load has ended. Outside a folder load the base class's versions pass
// through unchanged.
TG_Varnik::TStreamVersions TGClass_MeasurementDescription::StreamVersions() const {
  TStreamVersions versions = TG_Varnik::StreamVersions();
  if (FFolderLoad != nullptr) versions.CyrillicDataTypes = &FFolderLoad->CyrillicDataTypes;
  return versions;
}

// An object without the older description interface is rejected before anything is freed, so the
// present content survives that error. The flag is set last, so a conversion that throws never
// marks the load as legacy.
void TGClass_MeasurementDescription::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyMeasurementDescription*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyDescription(*older);
  if (FFolderLoad != nullptr) FFolderLoad->LegacyForm = true;
}

// Replaces the whole content: both collections are emptied before they are refilled, so nothing
// from an earlier load is mixed in.
void TGClass_MeasurementDescription::ConvertLegacyDescription(const ILegacyMeasurementDescription& ALegacy) {
  TGClass_MeasurementInvTypes* invTypes = GetInvTypes();
  invTypes->FreeAll();
  for (const TLegacyInvType& invType : ALegacy.LegacyInvTypes()) AppendLegacyInvType(*invTypes, invType);
  TGClass_MeasurementDataTypes* dataTypes = GetDataTypes();
  dataTypes->FreeAll();
  for (const TLegacyDataType& dataType : ALegacy.LegacyDataTypes()) AppendLegacyDataType(*dataTypes, dataType);
}

void TGClass_MeasurementDescription::DESCRIPTION_LoadFromFolder(std::string_view AFolder,
                                                                std::string_view UseFileName) {
  // Names are joined by plain concatenation, so AFolder must already end with its separator:
  // "defs/" gives "defs/DTOPTION.VDO", whereas "defs" would give "defsDTOPTION.VDO".
  const std::string folder(AFolder);
  TFolderLoad load(*this);
  // The loader checks the file and its header before it replaces any item.
  LoadVarnikClassFromFile(folder + std::string(UseFileName.empty() ? kMeasurementDescriptionFile : UseFileName), true);
  // The two extra files are merged for the older form alone. With a main file of the current form
  // they are ignored, even if they lie in the same folder.
  if (!load.LegacyForm) return;

  const std::string optionsFile = folder + std::string(kDataTypeOptionsFile);
  // A missing file is not an error. This step has to follow the main load, since it attaches
  // options to data types created there and passes on the Cyrillic list filled there. An exception
  // from here on leaves the converted main content in place.
  if (FileExists(optionsFile)) {
    const std::unique_ptr<TSObject> object =
        LoadLegacyStreamObjectFromFile(*FindStreamIdentifier(kDataTypeOptionsStreamID), optionsFile, kMsgBadBlockReplaceFile,
                                       {.StringMode = 0, .CyrillicDataTypes = &load.CyrillicDataTypes});
    const auto* options = dynamic_cast<const ILegacyDataTypeOptions*>(object.get());
    if (options == nullptr) throw EVarnikError::CreateRes(kMsgBadBlockReplaceFile);
    // An entry whose descriptor matches no root data type is skipped, and the others are still
    // merged.
    const std::vector<TLegacyOptionSet> sets = options->LegacyOptionSets();
    // Only the first set was ever in use.
    if (!sets.empty())
      for (const TLegacyDataTypeOption& entry : sets.front().DataTypes)
        if (TGClass_MeasurementDataType* dataType = DATATYPE_ROOT_FindDataType(entry.Descriptor))
          AppendLegacyOptions(*dataType, entry);
  }

  const std::string listsFile = folder + std::string(kComparisonListsFile);
  if (FileExists(listsFile)) {
    // The lists are read into a separate collection first, because each entry must be matched by
    // descriptor to a data type of this description.
    auto lists = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
    lists->LoadVarnikClassFromFile(listsFile, true);
    for (std::int32_t i = 0; i < lists->Count(); ++i) {
      const TGClass_CompListDatTyp* entry = lists->DataType(i);
      // A null entry and an unknown descriptor both end up as a null dataType, so the single test
      // below covers them.
      TGClass_MeasurementDataType* dataType = entry != nullptr ? DATATYPE_ROOT_FindDataType(entry->DatTyp()) : nullptr;
      if (dataType != nullptr && dataType->CompareLists() != nullptr) dataType->CompareLists()->AssignClass(entry->Groups());
    }
  }
}

}  // namespace varnik
