// What the document services of a graphic ask of the libraries above graphics beyond the frames'
// connection and the parts' interfaces: the object frames' connected objects, document links and
// delete updates, and the databases' choose-and-rename state. Each is a slot with a neutral
// answer until its library registers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_DocumentLinksChangeInfo;

// The frame operations the graphic passes its calls on to, a concern of the frame data source.
// Neutral: no frame has an object connected, no object-manager element is known, nothing changes.
class IGraphicFrameServices {
 public:
  virtual ~IGraphicFrameServices() = default;
  // A single-object frame shows the object of that project and location.
  virtual bool HasConnectedObject(TG_Varnik& /*AFrame*/, std::string_view /*APrjID*/, std::int16_t /*ALocID*/) const {
    return false;
  }
  // The project and location of an object-manager element; false for any other object.
  virtual bool ObjectManagerElementIdentity(const TG_Varnik& /*AVOMObject*/, std::string& /*APrjID*/,
                                            std::int16_t& /*ALocID*/) const {
    return false;
  }
  // A single- or multi-object frame renames the document links it holds.
  virtual void ChangeInternalDocumentLinks(TG_Varnik& /*AFrame*/,
                                           const TGClass_DocumentLinksChangeInfo& /*ChangeInfo*/) const {}
  // A frame that handled the elevation change of a deleted child answers true.
  virtual bool CheckFrameElevationChange(TG_Varnik& /*AGroup*/) const { return false; }
  // The legend of a group after one of its children was deleted.
  virtual void LegendCalcAfterElementDelete(TG_Varnik& /*AGroup*/) const {}
};

// What the graphic asks of its chart elements. Neutral: there is no chart.
class IGraphicChartServices {
 public:
  virtual ~IGraphicChartServices() = default;
  // The design area of the record in the first chart element of the graphic's first group; none
  // without such a chart.
  virtual std::optional<std::string> AreaClassification(TG_Varnik& /*AGraphic*/, const TG_Varnik& /*ARecord*/) const {
    return std::nullopt;
  }
  // The data-sequence series of the charts of the first single-object frame, calculated for the
  // object; true when one was.
  virtual bool CalculateDataSequenceSeries(TG_Varnik& /*AGraphic*/, std::string_view /*ADatabaseName*/,
                                           TG_Varnik& /*AVarnikObject*/) const {
    return false;
  }
  // The chart type of the chart template holding a text draw option; none outside a chart.
  virtual std::optional<std::uint8_t> TextDrawOptionChartType(const TG_Varnik& /*AOption*/) const {
    return std::nullopt;
  }
};

IGraphicChartServices& GraphicChartServices();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IGraphicChartServices> RegisterGraphicChartServices(std::unique_ptr<IGraphicChartServices> impl);

// The configured databases' state of choosing and renaming databases, a concern of the frame data
// source (graphics/elements/FrameDataSource.h). Neutral: nothing to clear.
class IChooseRenameDatabases {
 public:
  virtual ~IChooseRenameDatabases() = default;
  // Clears the state; a graphic's first calculation ends with it.
  virtual void ResetChooseRenameDatabases() const {}
};

}  // namespace varnik
