// A data type's measurement programs (look-ups and the "[FIELDLISTS]" exchange file) and the
// "[COMPLIST]" file of one comparison list. Both files are plain Windows-1252 text with CR LF.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {

namespace {

constexpr std::string_view kProgramFileHeader = "[FIELDLISTS]";
constexpr std::string_view kComparisonListHeader = "[COMPLIST]";

TGClass_MesPrograms* ProgramsOf(const TGClass_MeasurementDataType& dataType) {
  return dynamic_cast<TGClass_MesPrograms*>(dataType.MesPrograms());
}

// Reads the program lines into programs; the first failure ends the walk.
void ReadProgramLines(const TStringList& lines, TGClass_MesPrograms& programs) {
  if (lines.Empty()) throw EVarnikError::CreateRes(kMsgNoProgramFile);
  if (lines[0] != kProgramFileHeader) return;
  TGClass_MesProgram* current = nullptr;
  for (int i = 1; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with('[')) {
      const std::string name = GetLastBracketContent(line, U'[', U']');
      // The new program is counted while it has no name yet.
      current = programs.AddProgram("");
      const std::int32_t sameStart = programs.CountMesProgram(name);
      current->SetName(sameStart > 0 ? name + " (" + std::to_string(sameStart + 1) + ")" : name);
    } else if (current == nullptr) {
      throw EVarnikError::CreateRes(kMsgNoProgramFile);
    } else {
      current->GetFieldList()->AddString(line);
    }
  }
}

// A "[COMPLIST]" field line: name "=" value ["[" unit "]"] ["=" ...].
struct TComparisonLine {
  std::string Name;
  std::string ValueText;
  std::string Unit;
};

TComparisonLine SplitComparisonLine(std::string_view line) {
  TComparisonLine result;
  const std::size_t equals = line.find('=');
  result.Name = std::string(line.substr(0, equals));
  if (equals == std::string_view::npos) return result;
  std::string_view valuePart = line.substr(equals + 1);
  valuePart = valuePart.substr(0, valuePart.find('='));
  const std::size_t bracket = valuePart.find('[');
  if (bracket == std::string_view::npos) {
    result.ValueText = std::string(valuePart);
  } else {
    result.Unit = GetLastBracketContent(valuePart, U'[', U']');
    result.ValueText = std::string(valuePart.substr(0, bracket));
  }
  return result;
}

}  // namespace

// ---- Measurement programs ----

TGClass_MesProgram* TGClass_MeasurementDataType::MESPROGRAM_Get(std::string_view AName) const {
  const TGClass_MesPrograms* programs = ProgramsOf(*this);
  if (programs == nullptr) return nullptr;
  return dynamic_cast<TGClass_MesProgram*>(
      programs->CollectionClassItemByValue(TGClass_MesProgram::NameIdent, TVarValue(AName)));
}

TGClass_MesProgram* TGClass_MeasurementDataType::MESPROGRAM_GetStandard() const {
  const TGClass_MesPrograms* programs = ProgramsOf(*this);
  if (programs == nullptr) return nullptr;
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (TGClass_MesProgram* program = programs->Program(i); program != nullptr && program->Standard())
      return program;
  return nullptr;
}

void TGClass_MeasurementDataType::MESPROGRAMS_GetList(TStringList& AMesProgNames) const {
  const TGClass_MesPrograms* programs = ProgramsOf(*this);
  if (programs == nullptr) return;
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (const TGClass_MesProgram* program = programs->Program(i)) AMesProgNames.Add(program->Name());
}

void TGClass_MeasurementDataType::MESPROGRAMS_GetFieldDefs(std::string_view AMesProgramName,
                                                            TGClass_FieldDefs& AFieldDefs) const {
  const TGClass_MesProgram* program = MESPROGRAM_Get(AMesProgramName);
  if (program == nullptr) return;
  TStringList fields;
  program->GetFields(fields);
  for (const std::string& name : fields)
    if (const TGClass_FieldDef* def = FIELDDEFS_DATTYPE_FindFieldDef(name))
      AFieldDefs.InsertFieldDefCopy(AFieldDefs.FieldCount(), *def);
}

void TGClass_MeasurementDataType::MESPROGRAMS_Export(const std::string& AFileName) const {
  TStringList lines;
  lines.Add(std::string(kProgramFileHeader));
  if (const TGClass_MesPrograms* programs = ProgramsOf(*this)) {
    for (std::int32_t i = 0; i < programs->ProgramCount(); ++i) {
      const TGClass_MesProgram* program = programs->Program(i);
      if (program == nullptr) continue;
      lines.Add("[" + program->Name() + "]");
      TStringList fields;
      program->GetFields(fields);
      lines.AddStrings(fields);
    }
  }
  SaveTextToFile(AFileName, lines.Text());
}

void TGClass_MeasurementDataType::MESPROGRAMS_Import(const std::string& AFileName) {
  TGClass_MesPrograms* programs = ProgramsOf(*this);
  if (programs == nullptr) return;
  try {
    TStringList lines;
    LoadListDetectEncoding(AFileName, lines);
    ReadProgramLines(lines, *programs);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, kMsgFileNotOpened, {AFileName}, EC_DataStructureError);
  }
}

// ---- Comparison-list files ----

void TGClass_MeasurementDataType::COMPLIST_ExportToFile(const std::string& AFileName,
                                                        const TGClass_CompList& ACompList) const {
  const TG_Varnik* lists = ACompList.ParentVarnik;
  const auto* group = lists != nullptr ? dynamic_cast<const TGClass_CompListGroup*>(lists->ParentVarnik) : nullptr;
  if (group == nullptr) return;
  TStringList lines;
  lines.Add(std::string(kComparisonListHeader));
  lines.Add(group->GroupName());
  lines.Add(ACompList.ListName());
  lines.Add(ACompList.Stand());
  lines.Add(ACompList.Short());
  const TGClass_CompListFields* fields = ACompList.GetCompListFields();
  for (std::int32_t i = 0; fields != nullptr && i < fields->Count(); ++i) {
    const TGClass_CompListField* field = fields->Field(i);
    if (field == nullptr) continue;
    lines.Add(field->FieldName() + "=" + FloatToStrFixedPoint(field->Value(), field->Decimals()) + "[" +
              field->FieldUnitSymbol() + "]");
  }
  SaveTextToFile(AFileName, lines.Text());
}

std::string TGClass_MeasurementDataType::COMPLIST_ImportFromFile(const std::string& AFileName,
                                                                 TGClass_CompList& ADestinationCompList) const {
  TStringList lines;
  LoadListDetectEncoding(AFileName, lines);
  if (lines.Empty() || lines[0] != kComparisonListHeader) return GetResourceText(kMsgNoComparisonList);
  // Line 2, the group name, only tells a reader where the list came from.
  const std::string listName = lines[2];
  const std::string stand = lines[3];
  const std::string shortName = lines[4];
  auto imported = TG_Varnik::CreateRoot<TGClass_CompListFields>();
  for (int i = 5; i < lines.Count(); ++i) {
    TComparisonLine line = SplitComparisonLine(lines[i]);
    std::ranges::replace(line.ValueText, ',', '.');
    double value = 0;
    if (!TryTextToFloat(line.ValueText, value)) continue;
    const TGClass_FieldDef* parameter = MESPARAM_DATTYPE_FindFieldDef(line.Name);
    if (parameter == nullptr) continue;
    TGClass_CompListField* field =
        imported->AddField(line.Name, value, line.Unit.empty() ? parameter->Field_Unit() : line.Unit);
    field->SetDecimals(parameter->GetDatabaseUnitDisplayDecimals());
  }
  ADestinationCompList.SetListName(listName);
  ADestinationCompList.SetStand(stand);
  ADestinationCompList.SetShort(shortName);
  TGClass_CompListFields* destination = ADestinationCompList.GetCompListFields();
  destination->FreeAll();
  destination->AddCollectionClassItems(imported.get());
  return {};
}

}  // namespace varnik
