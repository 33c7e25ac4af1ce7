// Measurement programs: items, the standard program, field-list replacement and validity.
#include "catalogues/measurements/MeasurementPrograms.h"

#include <algorithm>

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/model/VarnikSort.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// ---- Program ----

VARNIK_CLASS_DEFINE(TGClass_MesProgram, TG_Varnik, "TGClass_MesProgram")

void TGClass_MesProgram::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_StringList>(FieldListIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitProperty<TG_PropertyByte>(StandardIdent);
}

TGClass_StringList* TGClass_MesProgram::GetFieldList() const { return ChildAs<TGClass_StringList>(*this, FieldListIdent); }

void TGClass_MesProgram::GetFields(TStringList& list) const {
  list.Clear();
  GetFieldList()->GetItems(list, false);
}

std::string TGClass_MesProgram::GetUserClassName() const { return NameOrResourceText(Name(), kMsgMeasurementProgram); }

void TGClass_MesProgram::SetStandardProgram(bool standard) {
  auto* programs = dynamic_cast<TGClass_MesPrograms*>(ParentVarnik);
  if (programs == nullptr) return;
  if (!standard) {
    SetStandard(false);
    return;
  }
  for (std::int32_t i = 0; i < programs->ProgramCount(); ++i)
    if (TGClass_MesProgram* program = programs->Program(i)) program->SetStandard(program == this);
  programs->TreeViewUI_RefreshImage();
}

void TGClass_MesProgram::AddList(const TStringList& list) {
  TGClass_StringList* fields = GetFieldList();
  for (std::int32_t i = fields->Count() - 1; i >= 0; --i)
    if (list.IndexOf(fields->GetString(i)) < 0) fields->AtFree(i);
  fields->AddItems(list, true);
}

bool TGClass_MesProgram::FRAME_CanEdit() const {
  if (!SystemDefinitionsEditable()) return false;
  // The owning data type is the program's grandparent.
  const TG_Varnik* collection = ParentVarnik;
  const auto* dataType =
      collection != nullptr ? dynamic_cast<const IVarnikMeasurementDataType*>(collection->ParentVarnik) : nullptr;
  return dataType != nullptr && dataType->INFO_FrameCanEdit();
}

bool TGClass_MesProgram::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (Name().empty()) return MarkInvalid(validInfo, this, kMsgNameRequired);
  if (SiblingHasSameName(*this, [](const TGClass_MesProgram& program) { return program.Name(); }))
    return MarkInvalid(validInfo, this, kMsgProgramNameExists);
  if (Standard() && GetFieldList()->Count() == 0) return MarkInvalid(validInfo, this, kMsgStandardProgramEmpty);
  return true;
}

bool TGClass_MesProgram::CollectionCompareItemID(std::string& id) const {
  id = Name();
  return true;
}

bool TGClass_MesProgram::GetDisplayCompareFrame() const {
  const TG_VarnikCompare* info = Compare_CompareInfo();
  return info != nullptr && info->CompareState() == ccmpst_SameClassChildsDifferent;
}

// ---- Programs ----

VARNIK_CLASS_DEFINE(TGClass_MesPrograms, TG_Varnik, "TGClass_MesPrograms")

void TGClass_MesPrograms::InitProperties() { LoadClassCollection(TGClass_MesProgram::StaticVarnikClass()); }

std::string TGClass_MesPrograms::GetUserClassName() const { return GetResourceText(kMsgMeasurementPrograms); }

void TGClass_MesPrograms::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MesProgram::StaticVarnikClass();
  options.MinItemCount = 0;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(SystemDefinitionsEditable() ? 8 : 4);
}

TGClass_MesProgram* TGClass_MesPrograms::Program(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_MesProgram*>(At(index));
}

TGClass_MesProgram* TGClass_MesPrograms::AddProgram(std::string_view name) {
  auto* program = static_cast<TGClass_MesProgram*>(AddClassToCollection(TGClass_MesProgram::StaticVarnikClass()));
  program->SetName(name);
  return program;
}

std::int32_t TGClass_MesPrograms::CountMesProgram(std::string_view name) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < ProgramCount(); ++i)
    if (Program(i) != nullptr && Program(i)->Name().starts_with(name)) ++count;
  return count;
}

void TGClass_MesPrograms::GetNames(TStringList& list, std::vector<TGClass_MesProgram*>& programs) const {
  std::vector<TGClass_MesProgram*> sorted;
  for (std::int32_t i = 0; i < ProgramCount(); ++i)
    if (Program(i) != nullptr) sorted.push_back(Program(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](const TGClass_MesProgram* a, const TGClass_MesProgram* b) {
    return CompareTextLocale(a->Name(), b->Name()) < 0;
  });
  for (TGClass_MesProgram* program : sorted) {
    list.Add(program->Name());
    programs.push_back(program);
  }
}

bool TGClass_MesPrograms::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  for (std::int32_t i = 0; i < ProgramCount(); ++i) {
    const TGClass_MesProgram* program = Program(i);
    if (program == nullptr || !program->Standard()) continue;
    if (program->GetFieldList()->Count() == 0) return MarkInvalid(validInfo, this, kMsgStandardProgramEmpty);
    break;
  }
  return true;
}

}  // namespace varnik
