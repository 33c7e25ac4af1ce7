// The input masks' start-up registrations: the process-wide registration's parts of the core start
// and its link to the object-type definitions for the language of a mask.
#include "catalogues/masks/InputMaskServices.h"

#include <cstdint>
#include <string_view>

#include "catalogues/masks/InputMaskRegistration.h"
#include "core/app/CoreStart.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

std::int32_t DefinitionsMaskTranslationID(std::string_view AMaskDescriptor) {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr ? definitions->FindMaskTranslationID(AMaskDescriptor) : -1;
}

void LinkMaskTranslation() {
  if (TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration())
    registration->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = &DefinitionsMaskTranslationID;
}

void UnlinkMaskTranslation() {
  if (TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration())
    registration->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = nullptr;
}

}  // namespace

void RegisterInputMaskServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kInputMaskStepPart,
                             CreateSystemInputMaskRegistration, nullptr);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::InputMaskRegistration, kInputMaskStepPart,
                             LoadSystemInputMaskRegistration, FreeSystemInputMaskRegistration);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::RegistrationEvents, kInputMaskStepPart, LinkMaskTranslation,
                             UnlinkMaskTranslation);
}

}  // namespace varnik
