// The scale and the tick-label settings of a time axis.
#include "charts/timeline/TimeAxisParts.h"

#include "charts/timeline/TimeLineChart.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {

// Labels stand at 315 degrees under the axis.
constexpr std::uint16_t kLabelFontAngle = 3150;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GDTimeAxisScale, TG_Varnik, "TGClass_GDTimeAxisScale")

void TGClass_GDTimeAxisScale::InitProperties() {
  // A default is written only when InitProperty answers true; otherwise the property keeps its
  // value. The two flags below get no explicit default here.
  if (InitProperty<TG_PropertyByte>(AnzahlHauptIdent)) SetAnzahlHaupt(10);
  if (InitProperty<TG_PropertyByte>(AnzahlTeilIdent)) SetAnzahlTeil(1);
  InitProperty<TG_PropertyByte>(LogScaleIdent);
  InitProperty<TG_PropertyByte>(SpiegelIdent);
}

std::string TGClass_GDTimeAxisScale::GetUserClassName() const { return GetResourceText(kMsgAxisRange); }

VARNIK_CLASS_DEFINE(TGClass_GDTimeAxisText, TG_Varnik, "TGClass_GDTimeAxisText")

void TGClass_GDTimeAxisText::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DoDrawIdent)) SetDoDraw(true);
  if (InitProperty<TG_PropertyByte>(TextModeIdent)) SetTextMode(tatm_absolute);
  if (InitProperty<TG_PropertyString>(DateTimeFormatIdent)) SetDateTimeFormat("DD.MM.YYYY");
  if (InitProperty<TG_PropertyByte>(DoDrawStartEndIdent)) SetDoDrawStartEnd(true);
  if (InitProperty<TG_PropertyByte>(RelativeModeIdent)) SetRelativeMode(tiaxrt_days);
  InitProperty<TG_PropertyByte>(DecimalsIdent);
  // GetFont is used unchecked because it runs only after InitVarnikClass has reported success for
  // the same ident. The angle is in tenths of a degree, hence 3150 for 315 degrees.
  if (InitVarnikClass<TGClass_Font>(FontIdent, 1)) GetFont()->SetFontAngle(kLabelFontAngle);
}

std::string TGClass_GDTimeAxisText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

// Looks the font up among the children at each call, so the result is borrowed and may be null;
// the drawing code checks for that before measuring.
TGClass_Font* TGClass_GDTimeAxisText::GetFont() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

bool TGClass_GDTimeAxisText::FinalDrawStartEnd() const { return GetTextMode() == tatm_absolute && DoDrawStartEnd(); }

// Climbs from this text part to its axis and down again to the sibling scale, as the flag is
// stored there and not here.
bool TGClass_GDTimeAxisText::IsLogScale() const {
  const auto* axis = GetParentClass<TGClass_GDTimeLineAxis>();
  const TGClass_GDTimeAxisScale* scale = axis != nullptr ? axis->GetAxisScale() : nullptr;
  return scale != nullptr && scale->LogScale();
}

}  // namespace varnik
