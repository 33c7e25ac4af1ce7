// What the graphic document asks of the parts the drawings build above it: its sections
// (items 8 and 13), its site plans (items 9 and 14), the layout list it lies in, and the
// geothermal preparation of a layout. The graphic holds them by the persistent base; a part whose
// class does not implement its interface yet (a placeholder) answers neutrally.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_DocumentLinksChangeInfo;
class TGClass_Graphic;
class TGClass_PolyPoints;
class TSectionFinishDialog;
class TStringList;

// How many of the 3D objects a section built from drawn elements are lines and polylines, and
// how many of each have attributes.
struct TSection3DObjectCounts {
  std::int32_t Lines = 0;
  std::int32_t AttributedLines = 0;
  std::int32_t PolyLines = 0;
  std::int32_t AttributedPolyLines = 0;
};

// A cross-section (class 223).
class IVarnikSection {
 public:
  // True when the section knows the scene; AName is then its name.
  virtual bool FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const = 0;
  virtual void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) = 0;

  // ---- What the graphic's operations on a whole section read and ask; a section answers
  // false, none or 0 until it implements them ----
  virtual std::vector<std::int32_t> SectionLayerNumbers() const { return {}; }
  virtual std::int32_t BoreholeCount() const { return 0; }
  virtual bool WorkStarted() const { return false; }
  virtual bool HasSectionPoints() const { return false; }
  virtual bool MustShowFinishSectionDialog() const { return false; }
  virtual bool FinishSection(TSectionFinishDialog* /*ASectionFinishDialog*/) { return false; }
  // Checks the objects for breaking off, frees the section objects, the project list and the
  // section points, and clears WorkStarted.
  virtual void BreakOffSection() {}
  // The legend's section scene broken off into ordinary elements.
  virtual void BreakOffSceneOf(TG_Varnik& /*ALegend*/) {}
  // SchnittLCMM, SchnittHCMM (tenths of a millimetre) and MaxElevation.
  virtual std::int32_t PaperLength() const { return 0; }
  virtual std::int32_t PaperHeight() const { return 0; }
  virtual double MaxElevation() const { return 0; }
  // Section parameters items 2, 10 and 11; item 1 of the scale parameters.
  virtual double HorizontalScale() const { return 0; }
  virtual bool KonfigurePage() const { return false; }
  virtual bool KonfigureProjection() const { return false; }
  virtual std::int32_t VerticalScale() const { return 0; }
  // The page's projection parameters (class 169) prepared for the section.
  virtual void PrepareProjectionParams(TG_Varnik& /*AProjectionParams*/, double /*AMaxElevation*/) {}
  // The paper X of a world point; CalculateOK false when it does not lie on the section.
  virtual std::int32_t CalculatePaperX(double /*WorldX*/, double /*WorldY*/, bool& CalculateOK) const {
    CalculateOK = false;
    return 0;
  }
  // The 3D world points of the value lines that lie on the section, as paper points appended to
  // APoints; false when none does.
  virtual bool LoadTin(const TG_Varnik& /*AProjectionParams*/, const TStringList& /*AWorldPointLines*/,
                       TGClass_PolyPoints& /*APoints*/) {
    return false;
  }

  // ---- The 3D ungenerate export of the page drawn on the section; neutral: nothing built or
  // written, the counts 0 ----
  // The 3D objects (the caller owns them) of the lines and polylines among AElements.
  virtual std::unique_ptr<TG_Varnik> Create3DObjects(const std::vector<TG_Varnik*>& /*AElements*/,
                                                     TSection3DObjectCounts& ACounts) const {
    ACounts = {};
    return nullptr;
  }
  // Per 3D object of AObjectType (25 lines, 26 polylines) its 1-based position in the whole
  // list, then its points "x y z" and "END"; with an attribute structure instead the values of
  // its record from the structure's third field on, and "END" (nothing but the position for an
  // empty record). The file's closing "END" is the caller's.
  virtual void AddObjects3DToUngenerate(const TG_Varnik& /*AObjects3D*/, std::uint8_t /*AObjectType*/,
                                        const TG_Varnik* /*AAttributeStructure*/, TStringList& /*ALines*/) const {}
  // The section line as a point file whose Z is the running distance in whole centimetres.
  virtual void SaveSectionLineAsUngenerateTin(const std::string& /*FileName*/) const {}

 protected:
  ~IVarnikSection() = default;
};

// A site plan (class 299).
class IVarnikSitePlan {
 public:
  // A site plan that takes its objects from the layout overview replaces them by those of the
  // query result (null: no objects); every site plan drops its quick-view scale and start.
  virtual void ObjectsFromLayoutOverview(TG_Varnik* AQueryResult) = 0;
  // The handler of a quick-view configuration class; null when the site plan handles none.
  virtual TG_Varnik* QView_IAmQVClassHandler(TG_Varnik& AConfig) = 0;
  virtual bool QView_PrepareConfigClass(TG_Varnik& AConfig) = 0;
  virtual void QView_DoPropChange(TG_Varnik& AConfig, std::int32_t TheAction) = 0;
  virtual void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) = 0;

  // ---- What the graphic's operations on a whole site plan read and ask; neutral until the
  // site plan implements them ----
  virtual std::vector<std::int32_t> SitePlanLayerNumbers() const { return {}; }
  virtual std::int32_t ObjectCount() const { return 0; }
  virtual bool WorkStarted() const { return false; }
  // Frees the site-plan objects and the project list, and clears WorkStarted.
  virtual void BreakOffSitePlan() {}
  // Item 5.
  virtual std::string SitePlanName() const { return {}; }
  // The map extent on paper (PlanLCMM, PlanHCMM).
  virtual std::int32_t PlanLength() const { return 0; }
  virtual std::int32_t PlanHeight() const { return 0; }
  // Site-plan parameters items 1, 10 to 13.
  virtual double MapScale() const { return 0; }
  virtual std::int32_t XPosition() const { return 0; }
  virtual std::int32_t YPosition() const { return 0; }
  virtual bool KonfigurePage() const { return false; }
  virtual bool KonfigureProjection() const { return false; }
  // Run-time values of the last fit.
  virtual double FinalMinR() const { return 0; }
  virtual double FinalMaxH() const { return 0; }
  virtual double FinalMinH() const { return 0; }
  virtual double FitStepWide() const { return 0; }

 protected:
  ~IVarnikSitePlan() = default;
};

// A layout list (class 202): its layouts by description and its pictures by name.
class IVarnikLayoutList {
 public:
  virtual bool HasLayoutInLayoutList(std::string_view ADescription) const = 0;
  // The picture (class 147) of the entry of that name; null without one.
  virtual TG_Varnik* LayoutListPictureByName(std::string_view APictureName) const = 0;

 protected:
  ~IVarnikLayoutList() = default;
};

// Each part's interface; null for a placeholder or no part.
IVarnikSection* SectionOf(TG_Varnik* APart);
IVarnikSitePlan* SitePlanOf(TG_Varnik* APart);
IVarnikLayoutList* LayoutListOf(TG_Varnik* APart);

// The preparation of a geothermal layout's first frame and site plan. Neutral: nothing.
class IGeothermalPreparation {
 public:
  virtual ~IGeothermalPreparation() = default;
  virtual void DADO_PrepareGeothermicGraphic(TGClass_Graphic& /*AGraphic*/) const {}
};

}  // namespace varnik
