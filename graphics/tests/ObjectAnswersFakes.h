// A test's fake of the elements' data concern that also answers for the frames' objects: each
// question of an object's view is asked with the object itself. The test frames
// (TTestElementFrame) make their objects' reading views as the test executable installs (else
// views of the defaults) and pass them through the concern, as the frames of drawings/ do.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameObjectView.h"

namespace varnik {

class TTestObjectAnswers : public IElementDataServices {
 public:
  virtual double ObjectElevation(TG_Varnik&) const { return std::nan(""); }
  virtual std::string ObjectShortName(TG_Varnik&) const { return "???"; }
  virtual std::string ObjectDescriptor(TG_Varnik&) const { return {}; }
  virtual TG_Varnik* ObjectTypeDefinitions(TG_Varnik&) const { return nullptr; }
  virtual std::string LayerDescriptionTable(TG_Varnik&, std::string_view) const { return {}; }
  virtual std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view) const { return {}; }
  virtual std::string AutomaticLayerTable(TG_Varnik&) const { return {}; }
  virtual void LayerTableNames(TG_Varnik&, TStringList&, bool) const {}
  virtual bool HasAutomaticGroundwaterCalculation(TG_Varnik&) const { return false; }
  virtual void GroundwaterTableNames(TG_Varnik&, TStringList&) const {}
  virtual void WellVersionNames(TG_Varnik&, TStringList&) const {}
  virtual std::string SignLevelFieldNames(TG_Varnik&, std::string_view, std::uint8_t) const { return {}; }
  virtual void PrepareINVIDs(TG_Varnik&, std::int32_t, std::string_view, std::string_view, std::string_view, bool,
                             TStringList&) const {}
  virtual bool DrawObjectClassData(TG_Varnik&, std::string_view, IDocumentDrawTarget&, const TDocumentRect&) const {
    return false;
  }

  std::unique_ptr<IFrameObjectView> ObjectView(std::unique_ptr<IFrameObjectView> AObject) const override;
};

// A test frame object's view: every question goes to the answers with the object.
class TTestObjectView final : public IFrameObjectView {
 public:
  TTestObjectView(TG_Varnik& AObject, const TTestObjectAnswers& AAnswers) : FObject(AObject), FAnswers(AAnswers) {}

  TG_Varnik& Persistent() const override { return FObject; }
  double Elevation() const override { return FAnswers.ObjectElevation(FObject); }
  std::string ShortName() const override { return FAnswers.ObjectShortName(FObject); }
  std::string Descriptor() const override { return FAnswers.ObjectDescriptor(FObject); }
  TG_Varnik* ObjectTypeDefinitions() const override { return FAnswers.ObjectTypeDefinitions(FObject); }
  std::string LayerDescriptionTable(std::string_view AVersionName) const override {
    return FAnswers.LayerDescriptionTable(FObject, AVersionName);
  }
  std::string DataTableOfDisplayDataSource(std::string_view ADataSource) const override {
    return FAnswers.DataTableOfDisplayDataSource(FObject, ADataSource);
  }
  std::string AutomaticLayerTable() const override { return FAnswers.AutomaticLayerTable(FObject); }
  void LayerTableNames(TStringList& AList, bool AAddUGLDescriptionTypes) const override {
    FAnswers.LayerTableNames(FObject, AList, AAddUGLDescriptionTypes);
  }
  bool HasAutomaticGroundwaterCalculation() const override {
    return FAnswers.HasAutomaticGroundwaterCalculation(FObject);
  }
  void GroundwaterTableNames(TStringList& AList) const override { FAnswers.GroundwaterTableNames(FObject, AList); }
  void WellVersionNames(TStringList& AList) const override { FAnswers.WellVersionNames(FObject, AList); }
  std::string SignLevelFieldNames(std::string_view ADataSource, std::uint8_t ALevel) const override {
    return FAnswers.SignLevelFieldNames(FObject, ADataSource, ALevel);
  }
  void PrepareINVIDs(std::int32_t AINVIDType, std::string_view AMesPointINVID, std::string_view AINVArten,
                     std::string_view AINVArtenField, bool AINVArtenExcl, TStringList& AINVIDList) const override {
    FAnswers.PrepareINVIDs(FObject, AINVIDType, AMesPointINVID, AINVArten, AINVArtenField, AINVArtenExcl, AINVIDList);
  }
  bool DrawClassData(std::string_view ASource, IDocumentDrawTarget& DrawDC,
                     const TDocumentRect& DestinationRectangle) const override {
    return FAnswers.DrawObjectClassData(FObject, ASource, DrawDC, DestinationRectangle);
  }

 private:
  TG_Varnik& FObject;
  const TTestObjectAnswers& FAnswers;
};

inline std::unique_ptr<IFrameObjectView> TTestObjectAnswers::ObjectView(std::unique_ptr<IFrameObjectView> AObject) const {
  return AObject != nullptr ? std::make_unique<TTestObjectView>(AObject->Persistent(), *this) : nullptr;
}

// How a test frame reads its objects; null: the defaults only.
using TTestObjectViewMaker = std::unique_ptr<IFrameObjectView> (*)(TG_Varnik& AObject);
inline TTestObjectViewMaker& TestObjectReadingViews() {
  static TTestObjectViewMaker tMaker = nullptr;
  return tMaker;
}

// The view a test frame hands out: its reading view, passed through the elements' data concern.
inline std::unique_ptr<IFrameObjectView> TestObjectView(TG_Varnik* AObject) {
  if (AObject == nullptr) return nullptr;
  static const TTestObjectAnswers kDefaults;
  std::unique_ptr<IFrameObjectView> view;
  if (TestObjectReadingViews() != nullptr) view = TestObjectReadingViews()(*AObject);
  if (view == nullptr) view = std::make_unique<TTestObjectView>(*AObject, kDefaults);
  return FrameDataSource().ElementData().ObjectView(std::move(view));
}

}  // namespace varnik
