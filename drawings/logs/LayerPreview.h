// The layer preview: a small graphic showing how the layer being edited will be drawn, one
// layer column in a single-object frame fed with a run-time copy of the object holding only
// that layer. Functions over a plain graphic; the desktop's layer editor is their only caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_Graphic;
class TGClass_VarnikObject;

// The empty preview: page 200 x 202, a pale background rectangle, the frame and its column.
void LayerPreview_Prepare(TGClass_Graphic& AGraphic);
// Binds the preview to the object and the layer table; a column of "LAYERPREVIEW.VLO" in the
// system library folder whose element name is the table's descriptor (ignoring case) lends its
// settings. A template that does not load is left out.
void LayerPreview_Init(TGClass_Graphic& AGraphic, const TGClass_VarnikObject& AVarnikObject,
                       std::string_view ADrawTableDescriptor, std::int32_t ATranslationID);
// Redraws the preview for one record of the edited table; nothing on a preview not prepared.
void LayerPreview_Change(TGClass_Graphic& AGraphic, const TGClass_VarnikObject& AVarnikObject,
                         std::string_view ADataTableDescriptor, std::string_view ADrawTableDescriptor,
                         const TG_Varnik* AUGLLayers, std::int32_t ARecordIndex, std::int32_t ATranslationID);
// The text macro of the column; empty without frame or column.
std::string LayerPreview_GetMacro(TGClass_Graphic& AGraphic, std::int32_t ATranslationID);

}  // namespace varnik
