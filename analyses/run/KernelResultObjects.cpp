// One kernel result file into new objects of the running object's project: the result analysis,
// and a ground-model and a foundation result when the file describes them. The objects of a file
// are saved together or deleted together: once the first is created, any error deletes every one
// made so far (result, ground model, foundation) before it passes on.
#include <cmath>
#include <memory>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/run/KernelResultObjects.h"
#include "analyses/run/KernelResults.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/model/NamedTree.h"
#include "core/text/DateText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// The class-data table of the dynamic measurement data, and the type of its XY tables.
constexpr std::int32_t kDynamicDataTableType = 37;
constexpr std::uint16_t kXYTableType = 38;
// The value table of the data sequences.
constexpr std::int32_t kDataSequenceValuesType = 11;

// After ReadNodeNames, Name and TreeName are empty only when the default name was empty too;
// Variation and FullName may be empty whenever the file gives none.
struct TNodeNames {
  std::string Name, Variation, FullName, TreeName;
};

// A null element, or one without attributes, yields the default as both Name and TreeName. An
// element with only name="Clay" yields "Clay" for both and leaves Variation and FullName empty.
TNodeNames ReadNodeNames(const TGClass_VarnikTreeNode* AElement, std::string_view ADefaultName) {
  TNodeNames names;
  if (AElement != nullptr && HasEntries(*AElement)) {
    names.Name = EntryValue(*AElement, "name");
    names.Variation = EntryValue(*AElement, "variation");
    names.FullName = EntryValue(*AElement, "full-name");
    names.TreeName = EntryValue(*AElement, "tree-name");
  }
  if (names.Name.empty()) names.Name = ADefaultName;
  // TreeName falls back on Name, so Name must have received its own default first; the other way
  // round, a nameless element would end up with an empty TreeName.
  if (names.TreeName.empty()) names.TreeName = names.Name;
  return names;
}

// Translates the unit's short name in the file into the GUID of the configured unit. The
// comparison is exact, upper and lower case included, and the first match wins. With no unit
// attribute, no configured units or no match, the value keeps the unit it already has.
void AssignKernelUnit(const TGClass_VarnikTreeNode& AElement, TGClass_InputPropertyValue& AValue) {
  const std::string unit = EntryValue(AElement, "unit");
  const TGClass_Korvel_Config* config = KorvelConfig();
  const TGClass_Korvel_UnitConfig* units = config != nullptr ? config->Korvel_UnitConfig() : nullptr;
  const TGClass_Korvel_Units* list = units != nullptr ? units->KorvelUnits() : nullptr;
  if (unit.empty() || list == nullptr) return;
  for (std::int32_t i = 0; i < list->Count(); ++i)
    if (const TGClass_Korvel_Unit* candidate = list->Unit(i); candidate != nullptr && candidate->ShortName() == unit) {
      AValue.SetKorvelUnitGUID(candidate->GUID());
      return;
    }
}

// The result tells callers whether the GUID is a configured input property. False means nothing
// was added to ATarget, so a caller may go on to try the same GUID as something else:
// ReadResultAction tries a foundation type, ReadResultAnalysis a model.
bool AddInputPropertyValueFromXML(TGClass_InputPropertiesValues& ATarget, std::string_view AGUID,
                                  const TGClass_VarnikTreeNode& AElement, std::string_view AUnitSystemGUID) {
  const TGClass_Korvel_Config* config = KorvelConfig();
  const TGClass_InputProperties* properties = config != nullptr ? config->Properties() : nullptr;
  const TGClass_InputProperty* property = properties != nullptr ? properties->FindProperty(AGUID) : nullptr;
  // The property is looked up before anything is added, so an unknown GUID leaves no half-filled
  // value behind in the collection.
  if (property == nullptr) return false;
  auto* value = static_cast<TGClass_InputPropertyValue*>(
      ATarget.AddClassToCollection(TGClass_InputPropertyValue::StaticVarnikClass()));
  value->SetPropertyGUID(AGUID);
  // The definitions go in first, then the content from the element, and the kernel's unit last, so
  // that a unit named in the file is set after anything the two earlier steps did.
  value->AssignInputPropertyDefinitions(*property, AUnitSystemGUID);
  value->ContentFromXMLValue(AElement);
  AssignKernelUnit(AElement, *value);
  return true;
}

// The objects of one result file.
struct TResultObjects {
  // The first three members are borrowed from the caller of ReadResultObjects and must outlive
  // this struct, which exists only for the duration of that call.
  TGClass_KorvelO_AnalyseExecute& Running;
  TGClass_Database& Database;
  const TGClass_VarnikTree& Tree;
  std::string FileName;
  // Owned here. A null GroundMass or Foundation means the file has no such element or the object
  // has not been created yet; DeleteResultObjects skips null ones for the same reason.
  std::unique_ptr<TGClass_VarnikObject> Result, GroundMass, Foundation;
  // SourceGroundMass is allocated before the lookup and so is non-null even when nothing was
  // found. This flag, not the pointer, says whether its content may be used.
  bool SourceGroundMassFound = false;
  std::unique_ptr<TGClass_KorvelO_GroundMass> SourceGroundMass;
};

// Gives null for a null object, for one without a class table, and for class data of another type.
// Callers can therefore pass the pointer of an object the file may not have and need to test only
// the result.
template <class T>
T* ClassDataOf(TGClass_VarnikObject* AObject) {
  TGClass_Table* table = AObject != nullptr ? AObject->GENDATA_GetVarnikClassTable() : nullptr;
  return table != nullptr ? dynamic_cast<T*>(table->TableClassData()) : nullptr;
}

// The object is first created in the project, which yields its id, and then loaded under that id
// into a fresh instance, which the caller owns.
std::unique_ptr<TGClass_VarnikObject> NewResultObject(TGClass_DBData_Object& AReader, TGClass_Database& ADatabase,
                                                      std::string_view ADescriptor, const std::string& AProjectID) {
  const std::uint32_t id = AReader.OBJECT_NewToProject(ADatabase, ADescriptor, AProjectID);
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  AReader.OBJECT_LoadData(ADatabase, *object, AProjectID, id);
  return object;
}

// Children of the element come in two kinds: one with attributes is a property value of the whole
// model, one without is a ground unit whose own children are its properties. AFile.GroundMass must
// not be null.
void ReadResultGroundModel(TResultObjects& AFile) {
  AFile.GroundMass->GENDATA_SetFieldContentInteger("OBJECTOPT", 2, true);
  auto* groundMass = ClassDataOf<TGClass_KorvelO_GroundMass>(AFile.GroundMass.get());
  if (groundMass == nullptr) return;
  TGClass_InputPropertiesValues* values = groundMass->GroundModelPropertiesValues();
  // Property values that came with the newly loaded object are dropped, since the ones from the
  // file are added and would otherwise stand beside them.
  values->FreeAll();
  // This name is also the default handed to ReadNodeNames below, so a model without a name in the
  // file keeps it.
  groundMass->SetName("Ground model");
  const TGClass_VarnikTreeNode* element = FindFirstAnywhere(AFile.Tree, "GroundmassModel");
  if (element == nullptr) return;
  const TNodeNames names = ReadNodeNames(element, groundMass->Name());
  groundMass->SetName(names.Name);
  groundMass->SetPVString(TGClass_KorvelO_GroundMass::VariationNameIdent, names.Variation);
  groundMass->SetPVString(TGClass_KorvelO_GroundMass::FullNameIdent, names.FullName);
  groundMass->SetPVString(TGClass_KorvelO_GroundMass::TreeNameIdent, names.TreeName);
  // The guid names a stored ground model, which is loaded for its coordinates: SaveResultObject
  // passes them on to each object it saves. Without a guid, or when the lookup fails, the objects
  // are saved without that step.
  if (const std::string source = EntryValue(*element, "guid"); !source.empty()) {
    AFile.SourceGroundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
    AFile.SourceGroundMassFound =
        AFile.Running.LoadGroundMassByGUID(&AFile.Database, source, *AFile.SourceGroundMass);
  }
  const std::string unitSystem = groundMass->UnitSystemGUID();
  const TGClass_Korvel_Config* config = KorvelConfig();
  const TGClass_Dictionary* behaviours = config != nullptr ? config->DictionaryGroundBehaviour() : nullptr;
  for (const TGClass_VarnikTreeNode* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    // Attributes decide the kind of child, not the element name. The return value is ignored, so a
    // property the configuration does not know is dropped without an error.
    if (HasEntries(*child)) {
      AddInputPropertyValueFromXML(*values, EntryValue(*child, "guid"), *child, unitSystem);
      continue;
    }
    auto* unit = static_cast<TGClass_KorvelO_GroundUnit*>(
        groundMass->KorvelO_GroundUnits()->AddClassToCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass()));
    // Recalculation is off while the unit is only partly filled and goes on again after its last
    // part. If an exception skips the second assignment, the whole object is discarded anyway.
    unit->FDoRecalc = false;
    for (const TGClass_VarnikTreeNode* part = child->GetFirstChild(); part != nullptr; part = part->GetNextSibling()) {
      if (!HasEntries(*part)) continue;
      const std::string name = EntryValue(*part, "name");
      const std::string value = EntryValue(*part, "value");
      if (SameTextAscii(name, "zBot")) {
        try {
          // The text is converted before either target is written, so a conversion that throws
          // changes neither. The bottom is then stored twice: in the unit's own field and, where
          // there is one, in the bottom variant, which also takes the unit of measure from the
          // file.
          const double bottom = TextToFloatNaN(value);
          unit->SetPVReal(TGClass_KorvelO_GroundUnit::BottomIdent, bottom);
          if (TGClass_InputPropertyValue* variant = unit->BottomVariant()) {
            variant->SetRealValue(bottom);
            AssignKernelUnit(*part, *variant);
          }
        } catch (const std::exception&) {
          // An unreadable bottom leaves the unit as it is; the rest of the file still counts.
        }
      } else if (SameTextAscii(name, "groundType")) {
        unit->SetGroundType(value);
      } else if (SameTextAscii(name, "groundBehaviour")) {
        // The file's text is looked up in the behaviour dictionary, and the code string found
        // there is stored instead of the text. Without a dictionary the behaviour is set to an
        // empty string.
        unit->SetGroundBehaviour(behaviours != nullptr ? behaviours->SEARCH_CodeStringByDefaultLong(value, true)
                                                       : std::string());
      } else {
        // Parts that are not one of the three special names go in as ordinary input properties,
        // found by guid and not by name.
        AddInputPropertyValueFromXML(*unit->InputPropertiesValues(), EntryValue(*part, "guid"), *part, unitSystem);
      }
    }
    unit->FDoRecalc = true;
  }
  groundMass->RefreshFieldContentOnSVObject();
}

// As in the ground model, a child with attributes is a single entry and one without is a group,
// here a section of its own in SubInputPropertyValues. AFile.Foundation must not be null.
void ReadResultAction(TResultObjects& AFile) {
  AFile.Foundation->GENDATA_SetFieldContentInteger("OBJECTOPT", 2, true);
  auto* foundation = ClassDataOf<TGClass_KorvelO_Foundation>(AFile.Foundation.get());
  if (foundation == nullptr) return;
  // Both collections are emptied because the loops below only add to them.
  foundation->InputPropertiesValues()->FreeAll();
  foundation->SubInputPropertyValues()->FreeAll();
  foundation->SetName("Foundation");
  const TGClass_VarnikTreeNode* element = FindFirstAnywhere(AFile.Tree, "Action");
  if (element == nullptr) return;
  const TNodeNames names = ReadNodeNames(element, foundation->Name());
  foundation->SetName(names.Name);
  foundation->SetPVString(TGClass_KorvelO_Foundation::VariationNameIdent, names.Variation);
  foundation->SetPVString(TGClass_KorvelO_Foundation::FullNameIdent, names.FullName);
  foundation->SetPVString(TGClass_KorvelO_Foundation::TreeNameIdent, names.TreeName);
  const std::string unitSystem = foundation->UnitSystemGUID();
  const TGClass_Korvel_Config* config = KorvelConfig();
  for (const TGClass_VarnikTreeNode* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    if (HasEntries(*child)) {
      const std::string guid = EntryValue(*child, "guid");
      // The order of the tests matters: the GUID is first tried as an input property, and only one
      // that is not is checked against the foundation classes. Should several children name a
      // foundation type, the last one stays.
      if (!AddInputPropertyValueFromXML(*foundation->InputPropertiesValues(), guid, *child, unitSystem) &&
          config != nullptr && config->Korvel_FoundationClasses()->FoundFoundationType(guid) != nullptr)
        foundation->SetFoundationTypeGUID(guid);
      continue;
    }
    // The section is created before its parts are looked at, so a group without a single known
    // property still gets an empty one and the sections keep the order of the groups in the file.
    auto* section = static_cast<TGClass_InputPropertiesValues*>(foundation->SubInputPropertyValues()->AddClassToCollection(
        TGClass_InputPropertiesValues::StaticVarnikClass()));
    for (const TGClass_VarnikTreeNode* part = child->GetFirstChild(); part != nullptr; part = part->GetNextSibling())
      if (HasEntries(*part)) AddInputPropertyValueFromXML(*section, EntryValue(*part, "guid"), *part, unitSystem);
  }
  foundation->RefreshFieldContentOnSVObject();
}

// The configured analysis named by the first type parameter whose "valueGUID" is known.
const TGClass_Korvel_Analyse* FindResultAnalysisType(TResultObjects& AFile, const TGClass_VarnikTreeNode& AElement,
                                                     TGClass_KorvelO_AnalyseExecute& AResult) {
  // The process type of the running analysis, not the content of the file, decides which parameter
  // name is looked for.
  const std::string_view key =
      AFile.Running.AnalysisProcessType() == ganltp_postprocessing ? "postProcessingType" : "analysisType";
  const TGClass_Korvel_Config* config = KorvelConfig();
  for (const TGClass_VarnikTreeNode* child = AElement.GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    if (!HasEntries(*child) || !SameTextAscii(EntryValue(*child, "name"), key)) continue;
    const TGClass_Korvel_Analyse* configured =
        config != nullptr ? config->Korvel_Analyses()->FindAnalysis(EntryValue(*child, "valueGUID")) : nullptr;
    // A parameter with the right name but an unknown valueGUID does not end the search. If the
    // first of two such parameters is unknown and the second configured, the second one is used.
    if (configured == nullptr) continue;
    AFile.Result->GENDATA_SetFieldContent("ANTYPEGUID", configured->GUID(), true, false);
    // A provisional name: ReadResultAnalysis passes it to ReadNodeNames as the default, so it
    // stays only if the element has no name of its own.
    AResult.SetName(EntryValue(*child, "value"));
    return configured;
  }
  // Reached when no parameter matched, and also when there is no configuration to look in. The
  // function therefore never returns null; the exception makes ReadResultObjects delete what it
  // has created.
  throw EVarnikError::CreateResFmt(kMsgResultFileWithoutAnalysisType, {AFile.FileName});
}

// Turns year-month-day into day.month.year and appends the time: "YYYY-MM-DD" with "12:30" becomes
// "DD.MM.YYYY 12:30". A date that does not split into exactly three parts is left out, and only
// the time goes on to the conversion.
double KernelRunOf(std::string_view ARunDate, std::string_view ARunTime) {
  TStringList parts;
  SplitAtChar(ARunDate, U'-', parts, false, true);
  const std::string dotted = parts.Count() == 3 ? parts[2] + "." + parts[1] + "." + parts[0] : std::string();
  // Trim removes the joining blank when either the date or the time is empty.
  return DottedTextToDateTime(Trim(dotted + " " + std::string(ARunTime)));
}

// Returns the configured analysis for use by ReadDataSequences, or null when the result has no
// class data or the file has no analysis element; that caller accepts null. A missing element is
// no error here, while an element without a known analysis type is.
const TGClass_Korvel_Analyse* ReadResultAnalysis(TResultObjects& AFile) {
  AFile.Result->GENDATA_SetFieldContent("PARENTGUID", AFile.Running.GUID(), true, false);
  AFile.Result->GENDATA_SetFieldContentInteger("OBJECTOPT", 2, true);
  auto* result = ClassDataOf<TGClass_KorvelO_AnalyseExecute>(AFile.Result.get());
  if (result == nullptr) return nullptr;
  result->InputPropertiesValues()->FreeAll();
  // The analyses are taken over from the running object, but their model norms are emptied: the
  // result is to hold only the models that the file itself names, which the loop further down
  // adds.
  result->KorvelO_Analyses()->AssignClass(AFile.Running.KorvelO_Analyses());
  for (std::int32_t i = 0; i < result->KorvelO_Analyses()->Count(); ++i)
    result->KorvelO_Analyses()->Analyse(i)->ModelNorms()->FreeAll();
  ReadExecuteMessage(AFile.Tree, *result);
  if (const TGClass_VarnikTreeNode* root = AFile.Tree.RootNode(); root != nullptr && HasEntries(*root)) {
    result->SetPVString(TGClass_KorvelO_AnalyseExecute::KernelNameIdent, EntryValue(*root, "kernel-name"));
    result->SetPVString(TGClass_KorvelO_AnalyseExecute::KernelVersionIdent, EntryValue(*root, "kernel-version"));
    // A run time without a run date is ignored, and the field then keeps its previous content.
    if (const std::string date = EntryValue(*root, "run-date"); !date.empty())
      result->SetPVReal(TGClass_KorvelO_AnalyseExecute::KernelRunIdent, KernelRunOf(date, EntryValue(*root, "run-time")));
  }
  const TGClass_Korvel_Analyse* configured = nullptr;
  const bool postProcessing = AFile.Running.AnalysisProcessType() == ganltp_postprocessing;
  if (const TGClass_VarnikTreeNode* element =
          FindFirstAnywhere(AFile.Tree, postProcessing ? "PostProcessingAnalysis" : "Analysis")) {
    // Must come before ReadNodeNames, because it sets the result's name that serves there as the
    // default.
    configured = FindResultAnalysisType(AFile, *element, *result);
    const TNodeNames names = ReadNodeNames(element, result->Name());
    result->SetName(names.Name);
    result->SetPVString(TGClass_KorvelO_AnalyseExecute::VariationNameIdent, names.Variation);
    result->SetPVString(TGClass_KorvelO_AnalyseExecute::FullNameIdent, names.FullName);
    result->SetPVString(TGClass_KorvelO_AnalyseExecute::TreeNameIdent, names.TreeName);
    for (const TGClass_VarnikTreeNode* child = element->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling()) {
      if (!HasEntries(*child)) continue;
      const std::string guid = EntryValue(*child, "guid");
      // A GUID that is an input property is finished here; one that is not is taken as a model and
      // looked up in the analyses below.
      if (AddInputPropertyValueFromXML(*result->InputPropertiesValues(), guid, *child, result->UnitSystemGUID())) continue;
      // The loop does not stop at the first hit: each analysis whose configuration knows the model
      // gets a norm of its own. With two such analyses, one child of the element produces two
      // norms.
      for (std::int32_t i = 0; i < result->KorvelO_Analyses()->Count(); ++i) {
        TGClass_KorvelO_Analyse* analysis = result->KorvelO_Analyses()->Analyse(i);
        const TGClass_Korvel_Analyse* analysisConfig = analysis->AnalyseConfig();
        if (analysisConfig == nullptr || analysisConfig->Models()->FindModel(guid) == nullptr) continue;
        auto* norm = static_cast<TGClass_KorvelO_ModelNorm*>(
            analysis->ModelNorms()->AddClassToCollection(TGClass_KorvelO_ModelNorm::StaticVarnikClass()));
        norm->SetModelGUID(guid);
        norm->SetFromXMLValue(EntryValue(*child, "value"));
      }
    }
  }
  result->RefreshFieldContentOnSVObject();
  return configured;
}

// One column of the kernel's data. IndepName is the name of the series that supplies its depths;
// when it is empty, no data sequence is made from this series, though others may still refer to
// it.
struct TReadSerie {
  std::string Name, Unit, IndepName;
  std::vector<std::string> Values;
};

// Collects the usable series in file order. Elements with another name, without attributes or
// without any values are passed over, so a series can refer to one that is not in the returned
// list.
std::vector<TReadSerie> ReadParameterSeries(const TGClass_VarnikTreeNode& ADataSet) {
  std::vector<TReadSerie> series;
  for (const TGClass_VarnikTreeNode* child = ADataSet.GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    if (!SameTextAscii(child->Text(), "parameterSeries") || !HasEntries(*child)) continue;
    const std::string text = EntryValue(*child, "text");
    if (text.empty()) continue;
    const std::string separator = EntryValue(*child, "seperator");
    // Only the first character of the separator counts, and a missing or empty attribute means a
    // comma. "1;2;3" with ";" gives three values.
    const char32_t delimiter = separator.empty() ? U',' : FirstChar(separator);
    TStringList parts;
    AddSplitParts(parts, text, delimiter, false, true);
    if (parts.Count() == 0) continue;
    TReadSerie serie{EntryValue(*child, "name"), EntryValue(*child, "unit"),
                     EntryValue(*child, "independent-parameter-series"), {}};
    // The values stay text, so the digits are kept as the kernel wrote them and an entry that is
    // not a number causes no error here.
    for (std::int32_t i = 0; i < parts.Count(); ++i) serie.Values.push_back(parts[i]);
    series.push_back(std::move(serie));
  }
  return series;
}

// Lines "depth<TAB>value" (depth with three decimals and "."), CR LF each, for as many positions as
// both lists have; the rest of AValues stays as bare lines.
void StoreDepthLines(TGClass_VarnikObject& AObject, TGClass_Table& ATable, const std::vector<std::string>& ADepths,
                     const std::vector<std::string>& AValues) {
  std::string blob;
  // The values lead. Depths 0.5 and 1 with values 10, 20 and 30 give "0.500", tab, "10", then
  // "1.000", tab, "20", and a last line with just "30".
  for (std::size_t j = 0; j < AValues.size(); ++j) {
    if (j < ADepths.size()) blob += FormatNumberText(ADepths[j], 3, TFormatNumberOptions{}, 0, 1, U'.', 0) + "\t";
    blob += AValues[j] + "\r\n";
  }
  ATable.AddDataSequenceBlobString(AObject.CATTABS_GetTableVersion(ATable.TableDescriptor()), blob);
}

std::vector<std::string> ListValues(const TStringList& AList) {
  std::vector<std::string> values;
  for (std::int32_t i = 0; i < AList.Count(); ++i) values.push_back(AList[i]);
  return values;
}

// The profile inputs of the values as data sequences named APrefix + the profile's display name.
void ReadProfileDataSequences(TGClass_VarnikObject& AObject, const TGClass_InputPropertiesValues& AValues,
                              std::string_view APrefix) {
  // Without the value table there is nowhere to put the lines, so no sequence is created at all.
  if (AObject.TABLES_TableNeeded(kDataSequenceValuesType) == nullptr) return;
  for (std::int32_t i = 0; i < AValues.Count(); ++i) {
    const TGClass_InputPropertyValue* value = AValues.Value(i);
    const TGClass_InputProperty* definition = value != nullptr ? value->PropertyDefinitions() : nullptr;
    // Only a property defined as a profile input counts, and only if it has a profile value. A
    // non-null definition implies a non-null value, which is why value is used below without
    // another test.
    const TGClass_InputPropertyValue* profile =
        definition != nullptr && definition->ProfileInput() ? value->GetProfileValue() : nullptr;
    if (profile == nullptr) continue;
    TGClass_Table* table = AObject.DATASEQ_CreateNew(std::string(APrefix) + profile->GetDisplayName());
    if (table == nullptr) continue;
    TStringList depths;
    // The depths come from the property's own value and the numbers from its profile value; the
    // two lists may differ in length.
    value->GetProfileDepthValues(depths);
    TStringList numbers;
    profile->GetNumericValueList(numbers);
    // Here the depths lead: depths beyond the numbers stay bare.
    std::vector<std::string> lines = ListValues(depths);
    const std::vector<std::string> values = ListValues(numbers);
    std::string blob;
    // Depths 0, 2 and 5 with numbers 10 and 20 give "0.000", tab, "10", then "2.000", tab, "20",
    // and a last line "5.000". Numbers beyond the last depth are not written.
    for (std::size_t j = 0; j < lines.size(); ++j) {
      blob += FormatNumberText(lines[j], 3, TFormatNumberOptions{}, 0, 1, U'.', 0);
      if (j < values.size()) blob += "\t" + values[j];
      blob += "\r\n";
    }
    table->AddDataSequenceBlobString(AObject.CATTABS_GetTableVersion(table->TableDescriptor()), blob);
  }
}

// Runs after the ground model, the foundation and the analysis have been read, since it uses the
// property values of the first two and the configuration found by the third.
void ReadDataSequences(TResultObjects& AFile, const TGClass_Korvel_Analyse* AConfigured) {
  TGClass_VarnikObject& object = *AFile.Result;
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  reader->OBJECT_CheckLoadDataSeqData(AFile.Database, object);
  // The sequences the object already has are removed, so that it ends up with only those made from
  // this file.
  object.DATASEQ_RemoveAll();
  const TGClass_VarnikTreeNode* dataSet = FindFirstAnywhere(AFile.Tree, "DataSet");
  // A sequence needs two series, its values and its depths. With fewer than two children the
  // function ends here, before the profile sequences as well.
  if (dataSet == nullptr || dataSet->Items() == nullptr || dataSet->Items()->Count() < 2) return;
  std::vector<TReadSerie> series = ReadParameterSeries(*dataSet);
  for (TReadSerie& serie : series) {
    if (serie.IndepName.empty()) continue;
    const TReadSerie* independent = nullptr;
    // The first series of that name wins, whatever the case of its letters. The pointer stays
    // valid because the vector is not changed while the loop runs.
    for (const TReadSerie& candidate : series)
      if (SameTextAscii(candidate.Name, serie.IndepName)) {
        independent = &candidate;
        break;
      }
    if (independent == nullptr) continue;
    // The unit becomes part of the name, so "q" in kPa and "q" in MPa give the distinct names "q
    // [kPa]" and "q [MPa]".
    const std::string name = serie.Unit.empty() ? serie.Name : serie.Name + " [" + serie.Unit + "]";
    TGClass_Table* table = object.DATASEQ_CreateNew(name);
    if (table == nullptr) continue;
    StoreDepthLines(object, *table, independent->Values, serie.Values);
    // The kernel's own name for the depths is kept unless the analysis has a translation for it. A
    // display name "Depth" with unit "m" is stored as "KorvelDepthName:Depth [m]".
    std::string depthName = serie.IndepName;
    if (AConfigured != nullptr)
      if (const TGClass_Korvel_ParameterTranslation* translation =
              AConfigured->ParameterTranslations()->FindTranslation(serie.IndepName))
        depthName = translation->DisplayName();
    if (!independent->Unit.empty()) depthName += " [" + independent->Unit + "]";
    object.DATASEQ_SetUniplotParamDescription(table->TableDescriptor(), "KorvelDepthName:" + depthName);
  }
  // The prefixes keep a profile of the ground model and one of the foundation apart when both have
  // the same display name.
  if (auto* groundMass = ClassDataOf<TGClass_KorvelO_GroundMass>(AFile.GroundMass.get()))
    ReadProfileDataSequences(object, *groundMass->GroundModelPropertiesValues(), "GM ");
  if (auto* foundation = ClassDataOf<TGClass_KorvelO_Foundation>(AFile.Foundation.get()))
    ReadProfileDataSequences(object, *foundation->InputPropertiesValues(), "FD ");
  // The summary is updated once, after the last sequence has been added.
  object.TTABS_UpdateSummaryTable(CatT_DataSequence);
}

// The kernel's XY data as tables of type 38 in the result's dynamic measurement data.
void ReadDynamicXYData(TResultObjects& AFile) {
  TGClass_VarnikObject& object = *AFile.Result;
  TGClass_Table* holder = object.TABLES_TableNeeded("G1GRDYDA");
  if (holder == nullptr) return;
  // The table is reset to a single new record before the file is consulted, so nothing from before
  // remains even if the file has no XY data.
  holder->ClearRecords();
  holder->AppendObjectRecord(false);
  holder->GetTableData()->WasUpdateC = true;
  auto* dynamic = dynamic_cast<TGClass_DynamicMeasurementData*>(
      object.TABLES_FindTableClassData(kDynamicDataTableType, kDynamicMeasurementDataClassID));
  if (dynamic == nullptr) return;
  TGClass_Tables* tables = dynamic->GetDynTables();
  // Emptied before the containers are looked up; a file without any leaves the collection empty.
  tables->FreeAll();
  const TGClass_VarnikTreeNode* containers = FindFirstAnywhere(AFile.Tree, "DataPointContainers");
  if (containers == nullptr) return;
  for (const TGClass_VarnikTreeNode* container = containers->GetFirstChild(); container != nullptr;
       container = container->GetNextSibling()) {
    const TGClass_VarnikTreeNode* headers = FindDirectChild(*container, "DataPointHeaders");
    // Without headers there would be no fields to fill, so such a container gets no table. One
    // with headers but no points still gets a table, with no records.
    if (!SameTextAscii(container->Text(), "DataPointContainer") || headers == nullptr) continue;
    auto* table = static_cast<TGClass_Table*>(tables->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
    TGClass_TableDescription* description = table->TableStructure()->GetDescription();
    description->SetTab_Type(kXYTableType);
    const bool named = HasEntries(*container);
    // The two default names apply only to a container that has no attributes at all.
    description->SetTab_Desc(named ? EntryValue(*container, "name") : "KORVELXY");
    description->DisplayName_LocalizeStrings()->SetupNew(named ? EntryValue(*container, "full-name") : "XY Data");
    TGClass_FieldDefs* fields = table->TableStructure()->GetFieldDefs();
    for (const TGClass_VarnikTreeNode* header = headers->GetFirstChild(); header != nullptr;
         header = header->GetNextSibling()) {
      if (!SameTextAscii(header->Text(), "DataPointHeader") || !HasEntries(*header)) continue;
      // A column of type "float" becomes a numeric field of width 20 with 4 decimals; any other
      // type becomes a text field of width 254. The fields must all exist before the first record
      // is appended below.
      const bool number = SameTextAscii(EntryValue(*header, "type"), "float");
      TGClass_FieldDef* field = fields->AddField(EntryValue(*header, "name"), number ? "N" : "C",
                                                 number ? 20 : 254, number ? 4 : 0);
      if (!number) field->SetField_FmtText("30");
      field->SetField_LongPlain(EntryValue(*header, "full-name"));
      field->SetField_Unit(EntryValue(*header, "unit"));
    }
    const TGClass_VarnikTreeNode* points = FindDirectChild(*container, "DataPoints");
    for (const TGClass_VarnikTreeNode* point = points != nullptr ? points->GetFirstChild() : nullptr; point != nullptr;
         point = point->GetNextSibling()) {
      if (!SameTextAscii(point->Text(), "DataPoint")) continue;
      TGClass_Record* record = table->AppendRecord();
      for (const TGClass_VarnikTreeNode* value = point->GetFirstChild(); value != nullptr && record != nullptr;
           value = value->GetNextSibling()) {
        if (!HasEntries(*value)) continue;
        // Values find their column by name, so their order within a point does not matter. A name
        // that no header declared is skipped, and a column without a value is left as AppendRecord
        // made it.
        const std::int32_t index = table->FindFieldIndex(EntryValue(*value, "name"));
        if (index >= 0) record->SetValue(index, EntryValue(*value, "text"));
      }
    }
  }
}

// Used for each object of the file, so the result, the ground model and the foundation all receive
// the same coordinates when the source ground model has them.
void SaveResultObject(TResultObjects& AFile, TGClass_VarnikObject& AObject) {
  if (AFile.SourceGroundMassFound && AFile.SourceGroundMass->HasCoordinates &&
      AFile.SourceGroundMass->G1GROOPTTable() != nullptr)
    AObject.KORVEL_SetCoords(*AFile.SourceGroundMass->G1GROOPTTable());
  // Marks the class table as changed before the save, since the readers have altered the class
  // data held in it.
  AObject.GENDATA_SetVarnikClassTableUpdated();
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  reader->OBJECT_SaveData(AFile.Database, AObject, TPJO_SaveLOCOptions::FromUInt(3));
}

void DeleteResultObjects(TResultObjects& AFile) {
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const std::string projectID = AFile.Running.ParentProjectID();
  // The list holds pointers to the owners because a unique_ptr cannot be copied into it. The
  // instances themselves live on until the struct goes; only the stored objects are deleted here.
  for (const std::unique_ptr<TGClass_VarnikObject>* object : {&AFile.Result, &AFile.GroundMass, &AFile.Foundation}) {
    if (*object == nullptr) continue;
    try {
      reader->OBJECT_Delete(AFile.Database, projectID, (*object)->ObjectID(),
                            TPJ_DeleteObjectOptions{doopt_WithoutMeasurements});
    } catch (const std::exception&) {
      // The first error is the one to report; the others still get their chance.
    }
  }
}

}  // namespace

// Works in four steps: create the objects, fill them, link them by GUID, save them. Nothing is
// saved until all of them have been read, so an error in the file shows up before the first save.
void ReadResultObjects(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database& ADatabase,
                       const TGClass_VarnikTree& ATree, const std::string& FileName) {
  TResultObjects file{AExecute, ADatabase, ATree, FileName, nullptr, nullptr, nullptr, false, nullptr};
  const std::string projectID = AExecute.ParentProjectID();
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const bool postProcessing = AExecute.AnalysisProcessType() == ganltp_postprocessing;
  try {
    // Creation already lies inside the try block, so that a failure while making the second or
    // third object also removes the earlier ones.
    file.Result = NewResultObject(*reader, ADatabase, postProcessing ? "G1GRPANL" : "G1GRANLY", projectID);
    if (FindFirstAnywhere(ATree, "GroundmassModel") != nullptr)
      file.GroundMass = NewResultObject(*reader, ADatabase, "G1GRGRM", projectID);
    if (FindFirstAnywhere(ATree, "Action") != nullptr)
      file.Foundation = NewResultObject(*reader, ADatabase, "G1GRACTN", projectID);
    // The order is needed: ReadDataSequences takes its profiles from the ground model and the
    // foundation, and its depth names from the analysis that ReadResultAnalysis returns.
    if (file.GroundMass != nullptr) ReadResultGroundModel(file);
    if (file.Foundation != nullptr) ReadResultAction(file);
    const TGClass_Korvel_Analyse* configured = ReadResultAnalysis(file);
    ReadDataSequences(file, configured);
    ReadDynamicXYData(file);
    auto* result = ClassDataOf<TGClass_KorvelO_AnalyseExecute>(file.Result.get());
    if (result != nullptr) {
      // The link goes both ways: the ground model gets the result as its parent, and the result
      // records the ground model's GUID. The foundation is treated alike. Both must be set before
      // the saves below to be stored with the objects.
      if (auto* groundMass = ClassDataOf<TGClass_KorvelO_GroundMass>(file.GroundMass.get())) {
        file.GroundMass->GENDATA_SetFieldContent("PARENTGUID", result->GUID(), true, false);
        result->SetGroundMassGUIDs(groundMass->GUID());
      }
      if (auto* foundation = ClassDataOf<TGClass_KorvelO_Foundation>(file.Foundation.get())) {
        file.Foundation->GENDATA_SetFieldContent("PARENTGUID", result->GUID(), true, false);
        result->SetActionGUIDs(foundation->GUID());
      }
    }
    if (file.GroundMass != nullptr) SaveResultObject(file, *file.GroundMass);
    if (file.Foundation != nullptr) SaveResultObject(file, *file.Foundation);
    // The result is saved last, after the objects whose GUIDs it holds.
    SaveResultObject(file, *file.Result);
  } catch (...) {
    DeleteResultObjects(file);
    // Rethrows the original exception with its type intact, after the cleanup.
    throw;
  }
}

}  // namespace varnik
