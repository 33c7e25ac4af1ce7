// The foundation of a "G1GRACTN" object (an action in the kernel input): its type, its values and,
// for a type with sections, one value set per section; and the collection of pre-defined ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/config/KorvelClass.h"
#include "analyses/config/PreDefinedFoundation.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "core/util/Geometry.h"

namespace varnik {

class TDeviceContext;
class TGClass_InputPropertiesValues;
class TGClass_InputPropertiesValuesCollection;
class TGClass_Korvel_FoundationType;
class TGClass_KorvelO_Analyses;
class TGClass_VarnikObject;

// Old spudcan foundations gain this analysis; it is also the type's GUID.
inline constexpr std::string_view kSpudcanFoundationGUID = "{80E96BE2-3C89-42E6-9501-B970EE9F043D}";
// The preview's properties: section width and height, footprint shape and ratio.
inline constexpr std::string_view kPreviewWidthPropertyGUID = "{F3F3D393-E517-4367-BEBC-F3F18F9978DF}";
inline constexpr std::string_view kPreviewHeightPropertyGUID = "{80D273AE-2167-4ADA-A07A-A75FF1E32EF6}";
inline constexpr std::string_view kPreviewShapePropertyGUID = "{4C10E884-2922-4210-9DAC-C9F08CED4BE9}";
inline constexpr std::string_view kPreviewRatioPropertyGUID = "{F445865E-E052-42ED-942D-4EA1B95D4DF7}";

// Class ID 810.
class TGClass_KorvelO_Foundation : public TKorvelClass, public IAnalysisInputOwner, public IPreDefinedFoundation {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    NameIdent = 1, GUIDIdent, InputPropertiesValuesIdent, SubInputPropertyValuesIdent, FoundationTypeGUIDIdent,
    CommentIdent, TreeNameIdent, KorvelO_AnalysesIdent, UnitSystemGUIDIdent, IsConfigCustomIdent, VariationNameIdent,
    FullNameIdent, ConfigVersionIdent
  };
  // Bit 0 of the preview options: the footprint is shown.
  static constexpr std::uint32_t kPreviewFootprint = 1;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetFoundationTypeGUID(std::string_view value) { SetPVString(FoundationTypeGUIDIdent, value); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  std::string TreeName() const { return GetPVString(TreeNameIdent); }
  std::string UnitSystemGUID() const { return GetPVString(UnitSystemGUIDIdent); }
  void SetUnitSystemGUID(std::string_view value) { SetPVString(UnitSystemGUIDIdent, value); }
  bool IsConfigCustom() const { return GetPVBoolean(IsConfigCustomIdent); }
  std::string VariationName() const { return GetPVString(VariationNameIdent); }
  std::string FullName() const { return GetPVString(FullNameIdent); }
  std::string ConfigVersion() const { return GetPVString(ConfigVersionIdent); }
  TGClass_InputPropertiesValues* InputPropertiesValues() const;
  TGClass_InputPropertiesValuesCollection* SubInputPropertyValues() const;
  TGClass_KorvelO_Analyses* KorvelO_Analyses() const;

  // Run-time members: item 8 was made new rather than read; the image of a project template.
  bool AnalysesAdded = false;
  bool IsProjectTemplate = false;

  TGClass_VarnikObject* OwningObject() const;
  // In the configured foundation classes; null when the GUID names none.
  TGClass_Korvel_FoundationType* GetFoundationType() const;

  // ---- IAnalysisInputOwner ----
  void PrepareProperties() override;
  // Inside a configured foundation type, else "OBJECTOPT" 1 of the owning object.
  bool IsGenerator() const override;
  std::string FoundationTypeGUID() const override { return GetPVString(FoundationTypeGUIDIdent); }
  TKorvelAnalysisProcessType AnalysisProcessType() const override { return ganltp_basic; }

  // ---- IPreDefinedFoundation ----
  void PrepareAsPreDefined(const TGClass_Korvel_Analyses& AAnalyses) override;

  void PrepareOldSpudcans();
  std::int32_t VariationCount() const;
  void SetupUnitSystem();
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);
  void RefreshFieldContentOnSVObject();
  // A generator's Name (1042 when empty), a result's TreeName, else Name.
  std::string DisplayName() const;

  // Spudcans only: lines, a rectangle or a circle with the context's pen and brush.
  void DrawClassEditPreview(TDeviceContext& DrawDC, const TRect32& DestinationRectangle,
                            std::uint32_t ClassPreviewOptions) const;
  bool HasClassEditPreview() const override { return true; }
  std::string ClassBaseEditTitle() const override;

  // ---- Class-data hooks of the location object ----
  void GObjectClassData_AfterCreate(bool ACreateCopy) override;
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_SetName(std::string_view ANewName) override { SetName(ANewName); }
  void GObjectClassData_SetVersion() override;
  std::string GObjectClassData_GetVersion() const override { return ConfigVersion(); }

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // A new GUID; inside a configured type, that type and its values.
  void AfterAddCollectionItem() override;
  std::string GetUserClassName() const override { return DisplayName(); }
  std::int32_t GetImageIndex() const override { return IsProjectTemplate ? 97 : 341; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// Class ID 813: GUIDs unique.
class TGClass_KorvelO_Foundations : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_KorvelO_Foundation* Foundation(std::int32_t index) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// The shapes of the spudcan preview in world units, y growing downwards: what
// DrawClassEditPreview maps onto the device.
struct TFoundationPreview {
  enum TShapeKind : std::uint8_t { None, Circle, Rectangle };
  struct TLine {
    double X1, Y1, X2, Y2;
    bool operator==(const TLine&) const = default;
  };
  double WorldWidth = 0;
  double WorldHeight = 0;
  std::vector<TLine> Lines;
  TShapeKind Shape = None;
  // The rectangle's corners, or the circle's centre in X1/Y1 and its radius in X2.
  TLine ShapeBox{0, 0, 0, 0};
};
TFoundationPreview FoundationPreviewShapes(const TGClass_KorvelO_Foundation& AFoundation,
                                           std::uint32_t ClassPreviewOptions);

// Classes 810 and 813.
void ProvideFoundationClasses();

}  // namespace varnik
