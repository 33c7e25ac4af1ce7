// The definitions folder: the holder of its four parts, LoadStructures and SaveStructures, and the
// plain-file reading of the catalogue files while the catalogues have not registered theirs.
#include "model/definitions/DefinitionsFolderFiles.h"

#include <array>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

// Reads and writes the catalogue files of a definitions folder and holds their contents as four
// children of one object. LoadStructures fills four new objects and swaps them in once all files
// are read; SaveStructures checks the object types and writes the current children back. The
// object type definitions are read and written directly, while the other three go through the
// registered IDefinitionsFolderCatalogues, whose base methods use plain class files. Callers reach
// the children through accessors that look them up by ident.
VARNIK_INTERFACE_SLOT(DefinitionsFolderCataloguesSlot, "RegisterDefinitionsFolderCatalogues",
                      "definitions folder catalogues (catalogues)", IDefinitionsFolderCatalogues);

constexpr std::string_view kInputMaskRegistrationFile = "MSKREG.SYS";
constexpr std::string_view kDictionaryRegistrationFile = "DICREG.SYS";
constexpr std::string_view kMeasurementDescriptionFile = "INVDEF.SYS";

// Folder and file name are joined as they are, so AFolder must end in a delimiter: "defs/" gives
// "defs/MSKREG.SYS", but "defs" would give "defsMSKREG.SYS". LoadStructures and SaveStructures add
// the delimiter before they call.
void LoadPlainFile(TG_Varnik& AObject, const std::string& AFolder, std::string_view AFile) {
  AObject.LoadVarnikClassFromFile(AFolder + std::string(AFile), true);
}

void SavePlainFile(TG_Varnik& AObject, const std::string& AFolder, std::string_view AFile) {
  AObject.SaveVarnikClassToFile(AFolder + std::string(AFile));
}

// The new child takes the old one's place in the item list, so the stored order stays.
void SwapInChild(TG_Varnik& AOwner, std::int32_t AIdent, std::unique_ptr<TG_Varnik> AChild) {
  // Set before the insertion because the accessors find a child by its ident. The cast keeps one
  // byte, so idents must lie between 0 and 255.
  AChild->SetIdent(static_cast<std::uint8_t>(AIdent));
  TG_Object* old = AOwner.GetObject(AIdent);
  // The index has to be taken while the old child is still in the list. With the old child at
  // index 1 of 4, freeing it leaves three and the new one goes in at 1, so the others keep their
  // places; with no old child, Count() appends at the end.
  const std::int32_t index = old != nullptr ? AOwner.IndexOf(old) : AOwner.Count();
  if (old != nullptr) AOwner.AtFree(index);
  AOwner.AtInsert(index, std::move(AChild));
}

}  // namespace

// ---- Unregistered: the plain class files ----

void IDefinitionsFolderCatalogues::LoadInputMaskRegistration(TG_Varnik& ARegistration, const std::string& AFolder) {
  // This body and the five below serve an implementation that does not override them, so a
  // catalogue may take over just some of the files.
  LoadPlainFile(ARegistration, AFolder, kInputMaskRegistrationFile);
}

void IDefinitionsFolderCatalogues::SaveInputMaskRegistration(TG_Varnik& ARegistration, const std::string& AFolder) {
  SavePlainFile(ARegistration, AFolder, kInputMaskRegistrationFile);
}

void IDefinitionsFolderCatalogues::LoadMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder) {
  LoadPlainFile(ADescription, AFolder, kMeasurementDescriptionFile);
}

void IDefinitionsFolderCatalogues::SaveMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder) {
  SavePlainFile(ADescription, AFolder, kMeasurementDescriptionFile);
}

void IDefinitionsFolderCatalogues::LoadDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder) {
  LoadPlainFile(ARegistration, AFolder, kDictionaryRegistrationFile);
}

void IDefinitionsFolderCatalogues::SaveDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder) {
  SavePlainFile(ARegistration, AFolder, kDictionaryRegistrationFile);
}

IDefinitionsFolderCatalogues& DefinitionsFolderCatalogues() { return DefinitionsFolderCataloguesSlot().Get(); }

// The slot takes ownership of the argument, and the former catalogues go to the caller. A
// reference taken earlier from DefinitionsFolderCatalogues() refers to that former object, so it
// must be kept alive while a load or save is still using it.
std::unique_ptr<IDefinitionsFolderCatalogues> RegisterDefinitionsFolderCatalogues(
    std::unique_ptr<IDefinitionsFolderCatalogues> ACatalogues) {
  return DefinitionsFolderCataloguesSlot().Replace(std::move(ACatalogues));
}

// ---- The holder ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeDefinitionsHolder, TG_Varnik, "TGClass_ObjectTypeDefinitionsHolder")

void TGClass_ObjectTypeDefinitionsHolder::InitProperties() {
  // The object type definitions are created by their C++ type, known in this layer; the other
  // three come by class ID. Each gets the ident under which its accessor and SwapInChild look for
  // it.
  InitVarnikClass<TGClass_ObjectTypeDefinitions>(ObjectTypeDefinitionsIdent);
  // The catalogue classes live above this layer: the registry hands out whatever is registered
  // for their IDs (the pass-through placeholder when the catalogues are not linked).
  InitVarnikClass(RegisteredClassOf(kMeasurementDescriptionClassID), MeasurementDescriptionIdent);
  InitVarnikClass(RegisteredClassOf(kInputMaskRegistrationClassID), InputMaskRegistrationIdent);
  InitVarnikClass(RegisteredClassOf(kDictionaryRegistrationClassID), DictionaryRegistrationIdent);
}

std::string TGClass_ObjectTypeDefinitionsHolder::GetUserClassName() const {
  return GetResourceText(kMsgObjectTypeDefinitions);
}

// Looks the child up on each call. LoadStructures frees the old children, so a pointer from before
// a load must not be used after it.
TGClass_ObjectTypeDefinitions* TGClass_ObjectTypeDefinitionsHolder::ObjectTypeDefinitions() const {
  return ChildAs<TGClass_ObjectTypeDefinitions>(*this, ObjectTypeDefinitionsIdent);
}

TG_Varnik* TGClass_ObjectTypeDefinitionsHolder::MeasurementDescription() const {
  return ChildOf(*this, MeasurementDescriptionIdent);
}

TG_Varnik* TGClass_ObjectTypeDefinitionsHolder::InputMaskRegistration() const {
  return ChildOf(*this, InputMaskRegistrationIdent);
}

TG_Varnik* TGClass_ObjectTypeDefinitionsHolder::DictionaryRegistration() const {
  return ChildOf(*this, DictionaryRegistrationIdent);
}

// Works on new objects until all four files are read. If any load or check throws, the new objects
// are dropped and the holder keeps its present children.
void TGClass_ObjectTypeDefinitionsHolder::LoadStructures(std::string_view AFolderName) {
  const std::string folder = IncludeTrailingPathDelimiter(AFolderName);
  IDefinitionsFolderCatalogues& catalogues = DefinitionsFolderCatalogues();

  auto definitions = TG_Varnik::CreateRuntime<TGClass_ObjectTypeDefinitions>(this);
  // The repairs run while the file loads: their warnings go where the present set's go.
  if (const TGClass_ObjectTypeDefinitions* present = ObjectTypeDefinitions()) definitions->OnLogMsg = present->OnLogMsg;
  // This file does not go through the catalogues, so registering other ones changes nothing about
  // how it is read.
  definitions->LoadVarnikClassFromFile(folder + std::string(kObjectTypeDefinitionsFile), true);
  // The checks and set-up run on the new set while it is still outside the holder, so the
  // accessors do not hand out a set that is only partly prepared.
  definitions->CheckObjectTypeStructures();
  definitions->InitalizeInputCategories();
  definitions->LoadDataSequenceTypes();

  // Created by class ID and handled as TG_Varnik, because the real classes are not known in this
  // layer. The same IDs are used in InitProperties, so a load puts in the same kinds of children
  // as a new holder has.
  std::unique_ptr<TG_Varnik> masks = CreateRuntimeClass(RegisteredClassOf(kInputMaskRegistrationClassID));
  catalogues.LoadInputMaskRegistration(*masks, folder);
  std::unique_ptr<TG_Varnik> description = CreateRuntimeClass(RegisteredClassOf(kMeasurementDescriptionClassID));
  catalogues.LoadMeasurementDescription(*description, folder);
  std::unique_ptr<TG_Varnik> dictionaries = CreateRuntimeClass(RegisteredClassOf(kDictionaryRegistrationClassID));
  catalogues.LoadDictionaryRegistration(*dictionaries, folder);

  // Every file loaded: only now is anything of the holder replaced.
  SwapInChild(*this, ObjectTypeDefinitionsIdent, std::move(definitions));
  // Each child is matched by its own ident, so the order of these calls does not affect the order
  // in the item list when the children are already there.
  SwapInChild(*this, InputMaskRegistrationIdent, std::move(masks));
  SwapInChild(*this, MeasurementDescriptionIdent, std::move(description));
  SwapInChild(*this, DictionaryRegistrationIdent, std::move(dictionaries));
}

// Expects all four children to be present, as InitProperties creates them, and writes each to its
// own file in the folder.
void TGClass_ObjectTypeDefinitionsHolder::SaveStructures(std::string_view AFolderName) {
  const std::string folder = IncludeTrailingPathDelimiter(AFolderName);
  IDefinitionsFolderCatalogues& catalogues = DefinitionsFolderCatalogues();
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  // Comes before the write so that the file holds the set as it is after the check.
  definitions->CheckObjectTypeStructures();
  // The store hooks take the run-time variables out for the file and put them back.
  definitions->SaveVarnikClassToFile(folder + std::string(kObjectTypeDefinitionsFile));
  // Must follow the save: the hooks put the variables back once the file is written, so removing
  // them earlier would not leave the set in memory without them.
  definitions->DeleteRuntimeObjectTypeVars();
  catalogues.SaveInputMaskRegistration(*InputMaskRegistration(), folder);
  catalogues.SaveDictionaryRegistration(*DictionaryRegistration(), folder);
  catalogues.SaveMeasurementDescription(*MeasurementDescription(), folder);
}

// Gives the descriptor of the first object type in list order. The result is empty when there are
// no definitions, no list or no object types.
std::string TGClass_ObjectTypeDefinitionsHolder::GetObjectTypeDescriptor() const {
  const TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  const TGClass_ObjectTypes* objectTypes = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
  if (objectTypes == nullptr || objectTypes->Count() == 0) return {};
  const TGClass_ObjectType* first = objectTypes->ObjectType(0);
  return first != nullptr ? first->Descriptor() : std::string();
}

// Takes the data type out of the system data type list of each object type. The change is made in
// memory only; it reaches the file with the next SaveStructures.
void TGClass_ObjectTypeDefinitionsHolder::RemoveSysDTFromObjectTypes(std::string_view ADataTypeDesc) {
  const TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  const TGClass_ObjectTypes* objectTypes = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
  if (objectTypes == nullptr) return;
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    // An object type may have no such list, and it is then skipped while the loop goes on with the
    // rest.
    TGClass_StringList* dataTypes = objectType != nullptr ? objectType->SystemDataTypes() : nullptr;
    if (dataTypes != nullptr) dataTypes->DeleteString(ADataTypeDesc, true);
  }
}

// Makes the holder known to the class registry under its class ID and names its four children as
// attributes. The catalogue classes are given as text, so this layer needs no declaration of them.
void ProvideDefinitionsHolderClass() {
  ProvideVarnikClass(kObjectTypeDefinitionsHolderClassID, TGClass_ObjectTypeDefinitionsHolder::StaticVarnikClass(),
                     {.ImageIndex = 462});
  RegisterVarnikAttributes(TGClass_ObjectTypeDefinitionsHolder::StaticVarnikClass(),
                           {{1, "ObjectTypeDefinitions", "TGClass_ObjectTypeDefinitions"},
                            {2, "MeasurementDescription", "TGClass_MeasurementDescription"},
                            {3, "InputMaskRegistration", "TGClass_InputMaskRegistration"},
                            {4, "DictionaryRegistration", "TGClass_DictionaryRegistration"}});
}

}  // namespace varnik
