// Start-up of the object frames: the frame classes and the graphic's frame services.
#include "drawings/frames/FrameClasses.h"

#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/frames/VariableText.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementTexts.h"
#include "graphics/document/GraphicDocumentServices.h"

namespace varnik {

namespace {

// The graphic passes its frame questions on here, to the frame classes that answer them.
class TFrameServices final : public IGraphicFrameServices {
 public:
  // Answers false for a multi-object frame or another element, since the cast to
  // TGClass_SObjectFrame yields null and the question ends there.
  bool HasConnectedObject(TG_Varnik& AFrame, std::string_view APrjID, std::int16_t ALocID) const override {
    auto* single = dynamic_cast<TGClass_SObjectFrame*>(&AFrame);
    return single != nullptr && single->DATA_HasConnectedObject(APrjID, ALocID);
  }
  // A frame matching neither cast is left unchanged without an error, so the caller can pass on
  // elements of other kinds.
  void ChangeInternalDocumentLinks(TG_Varnik& AFrame, const TGClass_DocumentLinksChangeInfo& ChangeInfo) const override {
    if (auto* single = dynamic_cast<TGClass_SObjectFrame*>(&AFrame)) single->ChangeInternalDocumentLinks(ChangeInfo);
    if (auto* multi = dynamic_cast<TGClass_MObjectFrame*>(&AFrame)) multi->ChangeInternalDocumentLinks(ChangeInfo);
  }
  // True tells the caller that the group has already started its own recalculation. A group that
  // is no multi-object frame reports false.
  bool CheckFrameElevationChange(TG_Varnik& AGroup) const override {
    auto* multi = dynamic_cast<TGClass_MObjectFrame*>(&AGroup);
    return multi != nullptr && multi->CheckFrameElevationChange();
  }
};

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so the
// returned reference can be kept.
IGraphicFrameServices& ObjectFrameServices() {
  static TFrameServices services;
  return services;
}

// Offers the frame classes first, then hands over the macro function, which captures nothing and
// can therefore be called at any later time.
void ProvideFrameClasses() {
  ProvideSingleObjectFrameClasses();
  ProvideMultiObjectFrameClasses();
  ProvideVariableTextClasses();
  ProvideVariablePictureClasses();
  // The variable texts' measurement macros, over the frames' measurement lists.
  RegisterMeasurementTextMacros([](TG_Varnik& MesData, TGClass_VarnikObject* VarnikObject,
                                   const TGClass_Table* OptionalDataTable, std::string_view DatabaseName,
                                   std::string_view INVID, bool AsRTF, std::int32_t TranslateLanguage,
                                   std::string& AMacro) {
    // The list arrives as a plain TG_Varnik. If it is not a TGClass_MesdataInvidList, AMacro keeps
    // the text the caller passed in.
    if (auto* list = dynamic_cast<TGClass_MesdataInvidList*>(&MesData))
      MakeGrfText(*list, VarnikObject, OptionalDataTable, DatabaseName, INVID, AsRTF, TranslateLanguage, AMacro);
  });
}

}  // namespace varnik
