// The geometry editor's display options (classes 1536 to 1540): size, colour and visibility of
// the line, the knot points and the middle points. Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1536. Color holds red in its low byte.
class TGClass_GeoEditor_DisplaySet : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SizeIdent = 1, ColorIdent, VisibleIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 33; }

  std::uint8_t Size() const { return GetPVByte(SizeIdent); }
  void SetSize(std::uint8_t AValue) { SetPVByte(SizeIdent, AValue); }
  std::int32_t Color() const { return GetPVInt32(ColorIdent); }
  void SetColor(std::int32_t AValue) { SetPVInt32(ColorIdent, AValue); }
  bool Visible() const { return GetPVBoolean(VisibleIdent); }
  void SetVisible(bool AValue) { SetPVBoolean(VisibleIdent, AValue); }
  // True when Size did not come from the loaded data.
  bool SizeIsNew() const { return FSizeIsNew; }
  // The opaque ARGB colour of the same red, green and blue.
  std::uint32_t KitColor() const;

 private:
  bool FSizeIsNew = false;
};

// The parents of a display set: a new set takes the parent's defaults.
class TGClass_GeoEditor_Element : public TG_Varnik {
 public:
  enum : std::int32_t { GeoEditor_DisplaySetIdent = 1 };
  void InitProperties() override;
  TGClass_GeoEditor_DisplaySet* DisplaySet() const;

 protected:
  virtual void SetNewDefaults(TGClass_GeoEditor_DisplaySet&) {}
};

// Class ID 1537.
class TGClass_GeoEditor_Line : public TGClass_GeoEditor_Element {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 12; }
};

// Class ID 1538.
class TGClass_GeoEditor_Marker : public TGClass_GeoEditor_Element {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 97; }

 protected:
  void SetNewDefaults(TGClass_GeoEditor_DisplaySet& ASet) override;
};

// Class ID 1539.
class TGClass_GeoEditor_VirtualMarker : public TGClass_GeoEditor_Element {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 247; }

 protected:
  void SetNewDefaults(TGClass_GeoEditor_DisplaySet& ASet) override;
};

class IEditorProperties {
 public:
  virtual TGClass_GeoEditor_Line* GetGeoEditor_Line() const = 0;
  virtual TGClass_GeoEditor_Marker* GetGeoEditor_Marker() const = 0;
  virtual TGClass_GeoEditor_VirtualMarker* GetGeoEditor_VirtualMarker() const = 0;

 protected:
  ~IEditorProperties() = default;
};

// Class ID 1540; its owner frees it (the interface counts no references).
class TGClass_GeoEditor_Behavior : public TG_Varnik, public IEditorProperties {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GeoEditor_LineIdent = 1, GeoEditor_MarkerIdent, GeoEditor_VirtualMarkerIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 35; }
  TGClass_GeoEditor_Line* GetGeoEditor_Line() const override;
  TGClass_GeoEditor_Marker* GetGeoEditor_Marker() const override;
  TGClass_GeoEditor_VirtualMarker* GetGeoEditor_VirtualMarker() const override;
};

// The user settings key of the display options.
inline constexpr std::string_view kGeometryEditorSettingsKey = "ChildWindows\\GeometryEditor";
inline constexpr std::string_view kGeometryEditorSettingsValue = "UserSettings";

void RegisterGeometryEditorClasses();

}  // namespace varnik
