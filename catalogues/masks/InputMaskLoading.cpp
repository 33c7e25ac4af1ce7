// Loading masks on demand from descriptor + ".VBM", choosing the mask a table is edited with, and
// the process-wide registration of the system folder with its "MSKREG.SYS".
#include <exception>
#include <memory>
#include <utility>

#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"

namespace varnik {

namespace {

// Function-local static, so the holder is built on first use and stays null until
// CreateSystemInputMaskRegistration fills it.
std::unique_ptr<TGClass_InputMaskRegistration>& SystemRegistration() {
  static std::unique_ptr<TGClass_InputMaskRegistration> registration;
  return registration;
}

// Undoes the line format of GetMaskNames: "Road [ROAD1]" gives "ROAD1".
std::string DescriptorOfLine(std::string_view line) { return GetLastBracketContent(line, U'[', U']'); }

}  // namespace

// File names are appended to this directly, so the folder must end with its path delimiter.
std::string TGClass_InputMaskRegistration::SystemFolder() const {
  return FSystemFolder.empty() ? SystemLibraryFolder() : FSystemFolder;
}

// ---- Loaded masks ----

TGClass_Mask* TGClass_InputMaskRegistration::FindLoadVarnikMask(std::string_view Descriptor) const {
  // Searches the masks in memory only and never reads a file. ASCII case is ignored, so "road1"
  // finds a mask held as "ROAD1".
  for (const std::unique_ptr<TGClass_Mask>& mask : FLoadedInputMasks)
    if (SameTextAscii(mask->Descriptor(), Descriptor)) return mask.get();
  return nullptr;
}

// Destroys the mask, so pointers handed out for it earlier must no longer be used. LastUsedMasks
// keeps the descriptor; LoadVarnikEditMask copes by checking that the mask is still loaded. An
// unknown descriptor changes nothing.
void TGClass_InputMaskRegistration::UnloadVarnikMask(std::string_view Descriptor) {
  for (auto mask = FLoadedInputMasks.begin(); mask != FLoadedInputMasks.end(); ++mask) {
    if (!SameTextAscii((*mask)->Descriptor(), Descriptor)) continue;
    FLoadedInputMasks.erase(mask);
    // The erase invalidates the iterator, so the loop must not go on.
    return;
  }
}

// Returns the one shared instance per descriptor: the first call reads the file, later calls get
// the same object until it is unloaded. The registration keeps ownership. A failed load throws, so
// the result is never null.
TGClass_Mask* TGClass_InputMaskRegistration::LoadVarnikMask(std::string_view Descriptor) {
  if (TGClass_Mask* loaded = FindLoadVarnikMask(Descriptor)) return loaded;
  const std::string fileName = SystemFolder() + std::string(Descriptor) + std::string(kInputMaskFileExtension);
  // A descriptor that would reach outside the folder is refused before any file is looked at.
  CheckPlainFileNamePart(Descriptor, fileName);
  // The registration is the mask's parent while it loads, so that it knows its language. It
  // joins the loaded masks only once read: a failed load leaves nothing behind.
  std::unique_ptr<TGClass_Mask> mask = TG_Varnik::CreateRuntime<TGClass_Mask>(this);
  mask->SetDescriptor(Descriptor);
  mask->LoadVarnikClassFromFile(fileName, true);
  // The requested descriptor wins over the stored one.
  mask->SetDescriptor(Descriptor);
  // The type comes from the registration item, as it is a run-time member of the mask. A mask
  // without an item keeps the default, gmaskt_GeneralData.
  if (const TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    mask->MaskType = item->MaskType();
  // The vector holds owning pointers, so mask addresses given to callers survive its growth.
  FLoadedInputMasks.push_back(std::move(mask));
  return FLoadedInputMasks.back().get();
}

TGClass_Mask* TGClass_InputMaskRegistration::TryLoadVarnikMask(TVarnikMaskType MaskType,
                                                               std::string_view Descriptor) {
  TGClass_Mask* mask = LoadVarnikMask(Descriptor);
  // Reached only when the load succeeded; an exception leaves the previous last used mask of this
  // type in place.
  LastUsedMasks[MaskType] = std::string(Descriptor);
  return mask;
}

// Only the first descriptor of the table's list is tried. Null means no list, an empty list or a
// failed load, and callers cannot tell these apart.
TGClass_Mask* TGClass_InputMaskRegistration::TryLoadGridMask(std::string_view GridTableDescriptor) {
  const TGClass_InputMaskList* list = FindMaskList(GridTableDescriptor);
  if (list == nullptr || list->MaskDescriptors()->Count() == 0) return nullptr;
  try {
    return TryLoadVarnikMask(gmaskt_GridData, list->MaskDescriptors()->GetString(0));
  } catch (const std::exception&) {
    // A grid without its mask is edited without one.
    return nullptr;
  }
}

// ---- Mask names and choices ----

void TGClass_InputMaskRegistration::GetMaskNames(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                                 std::string_view InputCategory, TStringList& List) {
  // Cleared first, so a table without a mask list yields an empty list rather than old content.
  List.Clear();
  const TGClass_InputMaskList* list = FindMaskList(SearchDesc);
  if (list == nullptr) return;
  const TGClass_StringList* descriptors = list->MaskDescriptors();
  for (std::int32_t index = 0; index < descriptors->Count(); ++index) {
    const std::string descriptor = descriptors->GetString(index);
    const TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    // Descriptors that have no registration item are left out, as their type and display name are
    // unknown.
    if (item == nullptr || item->MaskType() != MaskType) continue;
    // Categories are known only from the mask itself, so this filter loads each candidate of the
    // right type. It uses LoadVarnikMask, not TryLoadVarnikMask, so that listing masks does not
    // alter LastUsedMasks.
    if (!InputCategory.empty() && !LoadVarnikMask(descriptor)->HasInputCategory(InputCategory)) continue;
    List.Add(item->DisplayNameIPLocalized() + " [" + descriptor + "]");
  }
}

std::string TGClass_InputMaskRegistration::GetCurrentMaskDisplayName(TVarnikMaskType MaskType) const {
  // Does not load: the name is empty when the last used mask has been unloaded or none was used
  // yet.
  const TGClass_Mask* mask = FindLoadVarnikMask(LastUsedMasks[MaskType]);
  return mask != nullptr ? mask->Name() : std::string();
}

// Zero stands for several cases: no primary mask, no such input field, or a field not validated as
// a real number. Otherwise a field allowing up to 3 decimals gives 3.
std::int32_t TGClass_InputMaskRegistration::PrimaryMaskFieldDecimals(std::string_view SearchDesc,
                                                                     std::string_view FieldName) {
  const TGClass_Mask* mask = PrepareSpecificMask(SearchDesc, gmaskt_GeneralData, {}, TSpecificMaskOptions{smo_Primary});
  const TGClass_MaskItem_Edit* edit = mask != nullptr ? mask->FindItem_Edit(FieldName) : nullptr;
  if (edit == nullptr || edit->ValidationType() != VRealV) return 0;
  return edit->EditValidFloat()->MaxDecimals();
}

// Tries the table's masks in the order of its list and returns the first that meets every required
// option and loads. The winner also becomes the last used mask of MaskType.
TGClass_Mask* TGClass_InputMaskRegistration::PrepareSpecificMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                                                 std::string_view InputCategory,
                                                                 TSpecificMaskOptions ARequiredMaskOptions) {
  TStringList names;
  GetMaskNames(SearchDesc, MaskType, InputCategory, names);
  for (const std::string& line : names) {
    const std::string descriptor = DescriptorOfLine(line);
    const TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    if (item == nullptr) continue;
    if (ARequiredMaskOptions.Contains(smo_Primary) && !item->IsPrimaryMask()) continue;
    if (ARequiredMaskOptions.Contains(smo_MapsModule) && !item->IsMapsModuleMask()) continue;
    try {
      return TryLoadVarnikMask(MaskType, descriptor);
    } catch (const std::exception&) {
      // The next candidate is tried.
    }
  }
  return nullptr;
}

std::string TGClass_InputMaskRegistration::GetIniMask(std::string_view SearchDesc, TVarnikMaskType MaskType) const {
  // Sub-layer masks are remembered apart from the rest: for "ROAD" the key is "ROAD_", while all
  // other types share "ROAD". A remembered value may therefore belong to another type, which is
  // why LoadVarnikEditMask accepts it only if it is among the names for the wanted type.
  const std::string key = MaskType == gmaskt_SubLayerData ? std::string(SearchDesc) + "_" : std::string(SearchDesc);
  return FMaskInitRegistry.Values(key);
}

void TGClass_InputMaskRegistration::PutIniMask(std::string_view SearchDesc, std::string_view Value,
                                               TVarnikMaskType MaskType) {
  // Must build the key exactly as GetIniMask does, or a stored choice is not found again.
  const std::string key = MaskType == gmaskt_SubLayerData ? std::string(SearchDesc) + "_" : std::string(SearchDesc);
  FMaskInitRegistry.SetValue(key, Value);
}

void TGClass_InputMaskRegistration::RecordChoice(TGClass_Mask* AMask, std::string_view SearchDesc,
                                                 TVarnikMaskType MaskType, std::string_view APreviousDescriptor,
                                                 std::int32_t APreviousEditDimension, bool& MskChanged) {
  // Without a mask, the remembered choice and MskChanged stay as they were.
  if (AMask == nullptr) return;
  // A new edit dimension counts as a change even for the same mask, because it decides whether the
  // mask is scaled. With "ROAD1" before and "road1" now, only a different dimension gives true.
  MskChanged = !SameTextAscii(AMask->Descriptor(), APreviousDescriptor) || CoreEditDimension() != APreviousEditDimension;
  // Stores the LastUsedMasks entry, not AMask's descriptor, so whoever supplies the mask must have
  // set that entry, as TryLoadVarnikMask does.
  PutIniMask(SearchDesc, LastUsedMasks[MaskType], MaskType);
}

// Choices are tried in a fixed order: the primary mask if auto-selected, a forced dialog, the last
// used mask if still loaded, the mask remembered for the table, an allowed dialog, the primary
// mask, and finally the first name. Each mask found passes through record, which updates the
// remembered choice and MskChanged.
TGClass_Mask* TGClass_InputMaskRegistration::LoadVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                                                TMaskSelectionOptions MaskSelectionOptions,
                                                                bool& MskChanged) {
  // Copied before anything is loaded, since TryLoadVarnikMask overwrites the entry and the
  // comparison in RecordChoice needs the old value.
  const std::string previous = LastUsedMasks[MaskType];
  const std::int32_t previousEditDimension = CoreEditDimension();
  MskChanged = false;
  std::string category;
  std::string categoryName;
  // Without a handler the category stays empty, which switches the category filter off.
  if (OnGetInputCategory) OnGetInputCategory(*this, category, categoryName);
  const auto record = [&](TGClass_Mask* mask) {
    RecordChoice(mask, SearchDesc, MaskType, previous, previousEditDimension, MskChanged);
    return mask;
  };
  const auto selectByDialog = [&](const TStringList& names) -> TGClass_Mask* {
    // Null when no handler is set, and also when the handler returns no mask.
    return OnSelectInputMask ? OnSelectInputMask(*this, names, MaskType, categoryName) : nullptr;
  };

  if (MaskType == gmaskt_GeneralData && MaskSelectionOptions.Contains(mslop_AutoSelectPrimaryMask)) {
    if (TGClass_Mask* primary = PrepareSpecificMask(SearchDesc, MaskType, category, TSpecificMaskOptions{smo_Primary}))
      return record(primary);
  }
  TStringList names;
  names.SetSorted(true);
  GetMaskNames(SearchDesc, MaskType, category, names);

  if (MaskSelectionOptions.Contains(mslop_ShowDialog)) {
    TGClass_Mask* chosen = record(selectByDialog(names));
    // Must follow record, which would set the flag by comparison. After a forced dialog it is true
    // even if the same mask or none was chosen.
    MskChanged = true;
    return chosen;
  }
  // The mask last used for this type, when it is still loaded.
  for (const std::string& line : names) {
    if (!SameTextAscii(DescriptorOfLine(line), previous)) continue;
    if (TGClass_Mask* loaded = FindLoadVarnikMask(previous)) return record(loaded);
    // The mask is offered but no longer loaded, so the search moves on to the mask remembered for
    // the table.
    break;
  }
  // The mask last chosen for this table.
  if (const std::string remembered = GetIniMask(SearchDesc, MaskType); !remembered.empty()) {
    for (const std::string& line : names) {
      const std::string descriptor = DescriptorOfLine(line);
      if (SameTextAscii(descriptor, remembered)) return record(TryLoadVarnikMask(MaskType, descriptor));
    }
  }
  if (MaskSelectionOptions.Contains(mslop_AllowDialog)) return record(selectByDialog(names));
  if (names.Count() == 0) return nullptr;
  if (TGClass_Mask* primary = PrepareSpecificMask(SearchDesc, MaskType, category, TSpecificMaskOptions{smo_Primary}))
    return record(primary);
  // Last resort. Unlike in PrepareSpecificMask, a failed load here reaches the caller as an
  // exception.
  return record(TryLoadVarnikMask(MaskType, DescriptorOfLine(names[0])));
}

TGClass_Mask* TGClass_InputMaskRegistration::LoadVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                                                TMaskSelectionOptions MaskSelectionOptions) {
  bool changed = false;
  return LoadVarnikEditMask(SearchDesc, MaskType, MaskSelectionOptions, changed);
}

bool TGClass_InputMaskRegistration::SelectNewVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                                            bool& MskChanged, bool ForceDialog) {
  // ForceDialog asks in any case; otherwise the dialog comes up only when neither the last used
  // nor the remembered mask fits.
  const TMaskSelectionOptions options{ForceDialog ? mslop_ShowDialog : mslop_AllowDialog};
  return LoadVarnikEditMask(SearchDesc, MaskType, options, MskChanged) != nullptr;
}

// ---- The process-wide registration ----

TGClass_InputMaskRegistration* SystemInputMaskRegistration() { return SystemRegistration().get(); }

void CreateSystemInputMaskRegistration() {
  // Replaces and destroys an existing registration together with its loaded masks, so pointers to
  // them end here.
  SystemRegistration() = TG_Varnik::CreateGlobal<TGClass_InputMaskRegistration>();
}

void FreeSystemInputMaskRegistration() { SystemRegistration().reset(); }

void LoadSystemInputMaskRegistration() {
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  // Does nothing before CreateSystemInputMaskRegistration or after
  // FreeSystemInputMaskRegistration.
  if (registration == nullptr) return;
  registration->LoadVarnikClassFromFile(registration->SystemFolder() + std::string(kInputMaskRegistrationFile), true);
}

bool CreateEmptyInputMaskRegistrationFile(std::string_view ASystemFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(ASystemFolder);
  // An existing file is never overwritten; false reports that nothing was written.
  if (FileExists(folder + std::string(kInputMaskRegistrationFile))) return false;
  // A temporary registration is saved, so the process-wide one is neither needed nor changed.
  const std::unique_ptr<TGClass_InputMaskRegistration> registration =
      TG_Varnik::CreateGlobal<TGClass_InputMaskRegistration>();
  registration->SaveInputMaskRegistration(folder);
  return true;
}

}  // namespace varnik
