// The described samples of a ground-description borehole: one small layer sequence per sample
// record of the object, measured from the sample's top, and the tables built from them for
// drawing (a borehole log of the sample layers and the samples' description texts).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "objects/grounddesc/GroundDescLayers.h"

namespace varnik {

// Class ID 540: one described sample; its layers count from the sample's top.
class TGClass_UGL_Sample : public TG_Varnik, public IUGLLayerSample {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { INVIDIdent = 1, LayerDataIdent };

  void InitProperties() override;
  void InitRuntime() override;
  // Type "-" name " (" top unit " - " length unit ")"; empty without an enclosing borehole.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TVarValue GetSortValue() const override;
  void TreeViewUI_CreateChildNodes() override;

  std::string INVID() const { return GetPVString(INVIDIdent); }
  void SetINVID(std::string_view value) { SetPVString(INVIDIdent, value); }
  TGClass_UGL_LayerData* LayerData() const;

  double LayerSampleTop() const override { return SampleTop; }
  double LayerSampleBottom() const override { return SampleBottom; }

  // Run time, from the object's sample record (UGL_PrepareSamples).
  std::string SampleType;
  std::string SampleName;
  double SampleTop = 0;
  double SampleBottom = 0;
};

// Class ID 613: the samples, sorted by their tops after each preparation.
class TGClass_UGL_Samples : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1069
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Sample* Sample(std::int32_t index) const;
  // Project ID, the location as 4 digits, then characters 11 to 16 of the old INVID.
  void ChangeINVID(std::string_view NewPRJID, std::int32_t NewLOCID);
  void BuildGUIDS(bool AClear);
};

// Class ID 614: item 3 of a borehole.
class TGClass_UGL_SampleData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UGL_SamplesIdent = 1 };

  void InitProperties() override;

  TGClass_UGL_Samples* UGL_Samples() const;
  // Over the samples of that INVID (ignoring case): with AtTopOnly the layer whose top is
  // ADepth exactly, else the one with top <= ADepth < bottom; null when none.
  TGClass_UGL_Layer* FindLayerByFromDepth(std::string_view INVID, double ADepth, bool AtTopOnly) const;
  void ResetWasAddedToReportFlag();
};

// The description-type macro a running export restricts sample descriptions to; empty at other
// times. The data exchange registers the source of its current export's macro.
using TExportDescriptionTypeMacroSource = std::function<std::string()>;
std::string ExportDescriptionTypeMacro();
// The replaced source is handed back; an empty one puts the neutral answer back.
TExportDescriptionTypeMacroSource RegisterExportDescriptionTypeMacro(TExportDescriptionTypeMacroSource ASource);

void ProvideGroundDescSampleClasses();

}  // namespace varnik
