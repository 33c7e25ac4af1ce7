// The two pick lists of an analysis execution: the foundations and the ground models of the
// project offered for choice, the chosen ones, and the inputs an editor shows for them.
#include <memory>
#include <string>

#include "analyses/config/InputProperty.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

// A foundation and a ground model both hold their GUID in item 2; they differ in their object
// type, the item of their tree name, the chosen GUIDs and the run-time members.
struct TGClass_KorvelO_AnalyseExecute::TPickList {
  // Object type under which the list's entries are read from the database.
  std::string_view Descriptor;
  // Property number within an entry, whereas the next two are property numbers within the
  // execution.
  std::int32_t TreeNameIdent;
  // Property holding the chosen GUIDs as one comma-separated text.
  std::int32_t GUIDsIdent;
  std::int32_t UseInAnalysisNameIdent;
  std::uint16_t Description;
  // Lets GUIDsValueChange refuse a selected object that is not of this list's class.
  const TVarnikClass& (*ItemClass)();
  // Entries read from the database; null until ReadDBObjects first runs, then reused.
  std::unique_ptr<TGClass_VarnikCollection> TGClass_KorvelO_AnalyseExecute::* Objects;
  // The last chosen list, kept apart from the property so that it outlives a switch to a single
  // value.
  std::string TGClass_KorvelO_AnalyseExecute::* SavedGUIDs;
  std::unique_ptr<TGClass_InputPropertyValue> TGClass_KorvelO_AnalyseExecute::* Input;
  // Gives the analyses of an entry. The functions stored here cast without a check, so they may be
  // called just with entries of their own list.
  TGClass_KorvelO_Analyses* (*Analyses)(const TG_Varnik&);
};

namespace {

// Property number of the name in both item classes; for a result, GetCurrentGUIDs puts the tree
// name there.
constexpr std::int32_t kItemNameIdent = 1;
constexpr std::int32_t kItemGUIDIdent = 2;

std::string ItemGUID(const TG_Varnik& AItem) { return AItem.GetPVString(kItemGUIDIdent); }

// Compares the GUID texts exactly, case included, and returns the first match. The pointer refers
// to the entry inside the collection, not to a copy.
const TG_Varnik* FindByGUID(const TGClass_VarnikCollection& AItems, std::string_view AGUID) {
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    const TG_Varnik* item = AItems.CollectionItemClass(i);
    if (item != nullptr && ItemGUID(*item) == AGUID) return item;
  }
  return nullptr;
}

// Builds the form in which the chosen GUIDs are stored: entries A and B give "A,B", an empty
// collection gives an empty text. Null entries leave no stray comma.
std::string JoinedGUIDs(const TGClass_VarnikCollection& AItems) {
  std::string text;
  for (std::int32_t i = 0; i < AItems.Count(); ++i)
    if (const TG_Varnik* item = AItems.CollectionItemClass(i)) text += (text.empty() ? "" : ",") + ItemGUID(*item);
  return text;
}

}  // namespace

// The shared methods below take one of the two descriptions and reach the matching members through
// it, so foundations and ground models follow the same code. The description is static because the
// callbacks of NewPickListInput keep its address.
const TGClass_KorvelO_AnalyseExecute::TPickList& TGClass_KorvelO_AnalyseExecute::ActionPickList() {
  static const TPickList list{"G1GRACTN",
                              TGClass_KorvelO_Foundation::TreeNameIdent,
                              ActionGUIDsIdent,
                              UseActionInAnalysisNameIdent,
                              kMsgFoundation,
                              &TGClass_KorvelO_Foundation::StaticVarnikClass,
                              &TGClass_KorvelO_AnalyseExecute::FDBActions,
                              &TGClass_KorvelO_AnalyseExecute::SaveActionGUIDSList,
                              &TGClass_KorvelO_AnalyseExecute::FInputActionGUIDS,
                              [](const TG_Varnik& AItem) {
                                return static_cast<const TGClass_KorvelO_Foundation&>(AItem).KorvelO_Analyses();
                              }};
  return list;
}

const TGClass_KorvelO_AnalyseExecute::TPickList& TGClass_KorvelO_AnalyseExecute::GroundMassPickList() {
  static const TPickList list{"G1GRGRM",
                              TGClass_KorvelO_GroundMass::TreeNameIdent,
                              GroundMassGUIDsIdent,
                              UseGroundMassInAnalysisNameIdent,
                              kMsgGroundModel,
                              &TGClass_KorvelO_GroundMass::StaticVarnikClass,
                              &TGClass_KorvelO_AnalyseExecute::FDBGroundMasses,
                              &TGClass_KorvelO_AnalyseExecute::SaveGroundMassGUIDSList,
                              &TGClass_KorvelO_AnalyseExecute::FInputGroundMassGUIDS,
                              [](const TG_Varnik& AItem) {
                                return static_cast<const TGClass_KorvelO_GroundMass&>(AItem).KorvelO_Analyses();
                              }};
  return list;
}

// Creates the editor input for one list and ties its four events to this execution. The callbacks
// hold a bare pointer to the execution, so the input must not be used after the execution is gone.
std::unique_ptr<TGClass_InputPropertyValue> TGClass_KorvelO_AnalyseExecute::NewPickListInput(const TPickList& AList) {
  auto input = TG_Varnik::CreateRuntime<TGClass_InputPropertyValue>(this);
  auto definition = TG_Varnik::CreateRoot<TGClass_InputProperty>();
  definition->PrepareStringEnumInput(true);
  input->AssignInputPropertyDefinitions(*definition, "");
  // The callbacks capture this pointer by value. It stays valid since both descriptions are
  // static; a TPickList built on the stack must not be passed in.
  const TPickList* list = &AList;
  input->OnGetPossiblePickupItems = [this, list](TGClass_VarnikCollection& Items, TInputPropertyVariationType) {
    GetPossibleGUIDs(*list, Items);
  };
  input->OnGetCurrentPickupItems = [this, list](TGClass_VarnikCollection& Items) { GetCurrentGUIDs(*list, Items); };
  input->OnSetCurrentPickupItems = [this, list](TGClass_VarnikCollection& Items) { SetCurrentGUIDs(*list, Items); };
  input->OnPropertyValueChange = [this, list](TG_Varnik* Sender, TG_Varnik* SelectedObject) {
    GUIDsValueChange(*list, Sender, SelectedObject);
  };
  return input;
}

// Reads the entries once; later calls return at once with the same collection.
void TGClass_KorvelO_AnalyseExecute::ReadDBObjects(const TPickList& AList) {
  std::unique_ptr<TGClass_VarnikCollection>& objects = this->*AList.Objects;
  if (objects != nullptr) return;
  // Created before the checks that may return early, because callers dereference the member right
  // after this call. Without a database they find an empty collection instead of null.
  objects = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  TGClass_Database* database = ParentDatabase();
  if (database == nullptr || FDBData_Object == nullptr) return;
  // A generator offers every definition of the project, a result only its own result object;
  // a result without one offers nothing (no GUID filter would read every result's).
  const bool generator = IsGenerator();
  // For a result, the stored GUID text serves as the filter of the read; for a generator the
  // filter stays empty.
  const std::string guid = generator ? std::string() : GetPVString(AList.GUIDsIdent);
  if (!generator && guid.empty()) return;
  FDBData_Object->KORVEL_ReadObjects(*database, ParentProjectID(), AList.Descriptor, *objects, generator ? 1 : 2, guid,
                                     false);
}

void TGClass_KorvelO_AnalyseExecute::GetPossibleGUIDs(const TPickList& AList, TGClass_VarnikCollection& Items) {
  // Starts from an empty list, unlike GetCurrentGUIDs, which appends to what it is given.
  Items.FreeAll();
  ReadDBObjects(AList);
  const bool generator = IsGenerator();
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  const TGClass_VarnikCollection& objects = *(this->*AList.Objects);
  for (std::int32_t i = 0; i < objects.Count(); ++i) {
    const TG_Varnik* entry = objects.CollectionItemClass(i);
    if (entry == nullptr) continue;
    if (generator) {
      const TGClass_KorvelO_Analyses* own = AList.Analyses(*entry);
      // A generator offers an entry only when HasNeededParams accepts the entry's analyses; an
      // entry without analyses, or an execution without any, offers nothing. A result skips this
      // test.
      if (analyses == nullptr || own == nullptr || !analyses->HasNeededParams(*own)) continue;
    }
    // The caller gets copies, so whatever is done to Items leaves the cached entries as they are.
    Items.AddClassCopyToCollection(entry);
  }
  // Without a database nothing was offered: the chosen GUIDs stay rather than all being dropped.
  if (generator && ParentDatabase() != nullptr) RemoveUselessGUIDs(AList, Items);
}

// Keeps the chosen GUIDs that are still offered, in their old order: "A,B,C" with A and C on offer
// becomes "A,C".
void TGClass_KorvelO_AnalyseExecute::RemoveUselessGUIDs(const TPickList& AList, const TGClass_VarnikCollection& Items) {
  TStringList guids;
  SplitAtChar(GetPVString(AList.GUIDsIdent), U',', guids, true, true);
  std::string kept;
  for (const std::string& guid : guids)
    if (FindByGUID(Items, guid) != nullptr) kept += (kept.empty() ? "" : ",") + guid;
  SetPVString(AList.GUIDsIdent, kept);
  // The saved list is cut down as well; otherwise switching back to several values would bring the
  // dropped GUIDs back.
  this->*AList.SavedGUIDs = kept;
}

// Appends copies of the chosen entries in the order of the stored GUIDs. A GUID without a matching
// entry is passed over but stays in the property.
void TGClass_KorvelO_AnalyseExecute::GetCurrentGUIDs(const TPickList& AList, TGClass_VarnikCollection& Items) {
  ReadDBObjects(AList);
  TStringList guids;
  SplitAtChar(GetPVString(AList.GUIDsIdent), U',', guids, true, true);
  const bool generator = IsGenerator();
  for (const std::string& guid : guids) {
    // The constness is cast away because the name of a result is overwritten in the cached entry
    // itself, before it is copied.
    auto* entry = const_cast<TG_Varnik*>(FindByGUID(*(this->*AList.Objects), guid));
    if (entry == nullptr) continue;
    // A result is shown by its tree name.
    if (!generator) entry->SetPVString(kItemNameIdent, entry->GetPVString(AList.TreeNameIdent));
    Items.AddClassCopyToCollection(entry);
  }
}

// Stores the new choice in the property and in the saved list together, so that a later change of
// the variation type can restore it.
void TGClass_KorvelO_AnalyseExecute::SetCurrentGUIDs(const TPickList& AList, const TGClass_VarnikCollection& Items) {
  const std::string guids = JoinedGUIDs(Items);
  SetPVString(AList.GUIDsIdent, guids);
  this->*AList.SavedGUIDs = guids;
}

void TGClass_KorvelO_AnalyseExecute::GUIDsValueChange(const TPickList& AList, TG_Varnik* Sender,
                                                      TG_Varnik* SelectedObject) {
  auto* input = dynamic_cast<TGClass_InputPropertyValue*>(Sender);
  if (input == nullptr) return;
  // Any type other than a constant restores the saved list; a constant stores the one selected
  // GUID and leaves the saved list alone. With "A,B" saved, selecting C as a constant stores "C",
  // and going back to a list stores "A,B" again.
  if (input->VariationType() != ipnt_constant) {
    SetPVString(AList.GUIDsIdent, this->*AList.SavedGUIDs);
  } else {
    // No selection, or an object of another class, empties the property.
    const bool fits = SelectedObject != nullptr && SelectedObject->VarnikClass().InheritsFrom(AList.ItemClass());
    SetPVString(AList.GUIDsIdent, fits ? ItemGUID(*SelectedObject) : std::string());
  }
  SetPVBoolean(AList.UseInAnalysisNameIdent, input->UseInAnalysisName());
}

// Joins the names with commas in the order of the chosen GUIDs. GUIDs without an entry add no
// name, so there can be fewer names than GUIDs.
std::string TGClass_KorvelO_AnalyseExecute::GetCurrentNames(const TPickList& AList) {
  auto items = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  GetCurrentGUIDs(AList, *items);
  std::string names;
  for (std::int32_t i = 0; i < items->Count(); ++i)
    if (const TG_Varnik* item = items->CollectionItemClass(i))
      names += (i == 0 ? "" : ",") + item->GetPVString(kItemNameIdent);
  return names;
}

// Brings the editor input in line with the stored choice. The order matters: unavailable GUIDs are
// removed first, and names, saved list and variation type are then taken from what is left.
// Without an input there is nothing to do.
void TGClass_KorvelO_AnalyseExecute::PrepareInput(const TPickList& AList) {
  TGClass_InputPropertyValue* input = (this->*AList.Input).get();
  if (input == nullptr) return;
  {
    // For a generator this drops the chosen GUIDs that are no longer offered.
    auto possible = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    // Called for its effect on the stored GUIDs; the list of possible entries itself is discarded.
    GetPossibleGUIDs(AList, *possible);
  }
  if (TGClass_InputProperty* definition = input->PropertyDefinitions())
    definition->SetDescription(GetResourceText(AList.Description));
  const std::string names = GetCurrentNames(AList);
  input->SetInputValue(names);
  input->SetInputValueList(names);
  const std::string guids = GetPVString(AList.GUIDsIdent);
  this->*AList.SavedGUIDs = guids;
  TStringList parts;
  SplitAtChar(guids, U',', parts, true, true);
  // Counts GUIDs, not names: "A,B" gives a list, while a single GUID or none gives a constant.
  input->SetVariationType(parts.Count() >= 2 ? ipnt_list : ipnt_constant);
  input->SetUseInAnalysisName(GetPVBoolean(AList.UseInAnalysisNameIdent));
  const bool generator = IsGenerator();
  input->ShowUseInAnalysisName = false;
  // Only a generator can be edited or varied; a result shows its choice read-only.
  input->ShowVariations = generator;
  input->AllowEdit = generator;
}

// From here on, each method passes one of the two descriptions to its shared counterpart; a change
// of behaviour belongs in the shared method, so that both lists keep working alike.
void TGClass_KorvelO_AnalyseExecute::ReadDBActions() { ReadDBObjects(ActionPickList()); }
void TGClass_KorvelO_AnalyseExecute::ReadDBGroundMasses() { ReadDBObjects(GroundMassPickList()); }
void TGClass_KorvelO_AnalyseExecute::GetPossibleFoundationGUIDs(TGClass_VarnikCollection& Items) {
  GetPossibleGUIDs(ActionPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::GetPossibleGroundMassGUIDs(TGClass_VarnikCollection& Items) {
  GetPossibleGUIDs(GroundMassPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::GetCurrentFoundationGUIDs(TGClass_VarnikCollection& Items) {
  GetCurrentGUIDs(ActionPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::GetCurrentGroundMassGUIDs(TGClass_VarnikCollection& Items) {
  GetCurrentGUIDs(GroundMassPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::SetCurrentFoundationGUIDs(const TGClass_VarnikCollection& Items) {
  SetCurrentGUIDs(ActionPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::SetCurrentGroundMassGUIDs(const TGClass_VarnikCollection& Items) {
  SetCurrentGUIDs(GroundMassPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::ActionGUIDsValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject) {
  GUIDsValueChange(ActionPickList(), Sender, SelectedObject);
}
void TGClass_KorvelO_AnalyseExecute::GroundMassGUIDsValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject) {
  GUIDsValueChange(GroundMassPickList(), Sender, SelectedObject);
}
void TGClass_KorvelO_AnalyseExecute::RemoveUselessActionGUIDs(const TGClass_VarnikCollection& Items) {
  RemoveUselessGUIDs(ActionPickList(), Items);
}
void TGClass_KorvelO_AnalyseExecute::RemoveUselessGMGUIDs(const TGClass_VarnikCollection& Items) {
  RemoveUselessGUIDs(GroundMassPickList(), Items);
}
std::string TGClass_KorvelO_AnalyseExecute::GetCurrentActionNames() { return GetCurrentNames(ActionPickList()); }
std::string TGClass_KorvelO_AnalyseExecute::GetCurrentGroundMassNames() {
  return GetCurrentNames(GroundMassPickList());
}
void TGClass_KorvelO_AnalyseExecute::PrepareInputAction() { PrepareInput(ActionPickList()); }
void TGClass_KorvelO_AnalyseExecute::PrepareInputGroundMass() { PrepareInput(GroundMassPickList()); }

}  // namespace varnik
