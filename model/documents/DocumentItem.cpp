// The document item: metadata items, shared content, storage form, linked-file gate and drawing.
#include "model/documents/DocumentItem.h"

#include "core/model/Property.h"
#include "core/util/ClassStream.h"
#include "model/tables/Record.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_DocumentItem, TG_Varnik, "TGClass_DocumentItem")

TGClass_DocumentItem::TGClass_DocumentItem() = default;
TGClass_DocumentItem::~TGClass_DocumentItem() { FreeRuntime(); }

void TGClass_DocumentItem::InitProperties() {
  InitProperty<TG_PropertyInt32>(ADC_IDIdent);
  InitProperty<TG_PropertyString>(ADC_NAMEIdent);
  InitProperty<TG_PropertyString>(ADC_TYPEIdent);
  InitProperty<TG_PropertyString>(ADC_DESCIdent);
  InitProperty<TG_PropertyInt32>(ADC_OPTIdent);
  InitProperty<TG_PropertyString>(ADC_FILEIdent);
  InitProperty<TG_PropertyDateTime>(ADC_DATETIMEIdent);
  InitProperty<TG_PropertyInt32>(ADC_SIZEIdent);
  InitProperty<TG_PropertyString>(ADC_GUIDIdent);
  InitProperty<TG_PropertyString>(ADCLink_DatabaseNameIdent);
  InitProperty<TG_PropertyString>(ADCLink_PRJIDIdent);
  InitProperty<TG_PropertyString>(ADCLink_INVIDIdent);
}

void TGClass_DocumentItem::InitRuntime() {}
void TGClass_DocumentItem::FreeRuntime() {}
void TGClass_DocumentItem::AssignRuntime(const TG_Varnik&) {}

bool TADCInfo::DrawTo(IDocumentDrawTarget&, const TDocumentDrawRequest&) { return false; }

}  // namespace varnik
