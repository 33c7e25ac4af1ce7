// A test's fake of one concern of the frame data source: the guard registers a source that
// answers that concern with the fake and every other one as the replaced source did, and puts
// the replaced source back when it goes. Guards nest.
#pragma once

#include <memory>
#include <utility>

#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PictureElementServices.h"

namespace varnik {

class TFakedFrameDataSource final : public IFrameDataSource {
 public:
  std::unique_ptr<IObjectFrameData> FObjectFrames;
  std::unique_ptr<IElementDataServices> FElementData;
  std::unique_ptr<IPictureElementServices> FPictureElements;
  // The replaced source; null while the neutral one was registered.
  IFrameDataSource* FReplaced = nullptr;

  IObjectFrameData& ObjectFrames() const override {
    return FObjectFrames != nullptr ? *FObjectFrames : Replaced().ObjectFrames();
  }
  IElementDataServices& ElementData() const override {
    return FElementData != nullptr ? *FElementData : Replaced().ElementData();
  }
  IPictureElementServices& PictureElements() const override {
    return FPictureElements != nullptr ? *FPictureElements : Replaced().PictureElements();
  }
  IGroupMeasurementData& GroupMeasurements() const override { return Replaced().GroupMeasurements(); }
  IPortalLinkRecordSource& PortalLinkRecords() const override { return Replaced().PortalLinkRecords(); }
  IFrameAssignmentData& FrameAssignment() const override { return Replaced().FrameAssignment(); }
  IGraphicFrameServices& FrameServices() const override { return Replaced().FrameServices(); }
  IPortalDatabases& PortalDatabases() const override { return Replaced().PortalDatabases(); }

 private:
  const IFrameDataSource& Replaced() const { return FReplaced != nullptr ? *FReplaced : FNeutral; }
  IFrameDataSource FNeutral;
};

class TFrameDataFake {
 public:
  explicit TFrameDataFake(std::unique_ptr<IObjectFrameData> AFake) { Install().FObjectFrames = std::move(AFake); }
  explicit TFrameDataFake(std::unique_ptr<IElementDataServices> AFake) { Install().FElementData = std::move(AFake); }
  explicit TFrameDataFake(std::unique_ptr<IPictureElementServices> AFake) {
    Install().FPictureElements = std::move(AFake);
  }
  ~TFrameDataFake() { RegisterFrameDataSource(std::move(FReplaced)); }
  TFrameDataFake(const TFrameDataFake&) = delete;
  TFrameDataFake& operator=(const TFrameDataFake&) = delete;

 private:
  TFakedFrameDataSource& Install() {
    auto source = std::make_unique<TFakedFrameDataSource>();
    TFakedFrameDataSource& installed = *source;
    FReplaced = RegisterFrameDataSource(std::move(source));
    installed.FReplaced = FReplaced.get();
    return installed;
  }

  std::unique_ptr<IFrameDataSource> FReplaced;
};

}  // namespace varnik
