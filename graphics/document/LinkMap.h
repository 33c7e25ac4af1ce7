// The link map of a published page: clickable rectangles in image pixels leading to further
// portal requests or plain addresses, the HTML MAP element written from them, and the list of
// static pages a static export of a portal collects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"

namespace varnik {

class TGClass_LinkMapItems;
class TGClass_PolyPoints;

// The shape of a link; the ordinals are stored.
enum TLinkMapItemType : std::uint8_t { lmitype_rectangle };

// The kind of static page a link leads to; the ordinals are stored.
enum TLinkMapItemStaticCall : std::uint8_t { lmisc_unknown, lmisc_html, lmisc_image, lmisc_report };

// Class ID 885.
class TGClass_LinkMapItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ItemTypeIdent = 1, PolyPointsIdent, VarnikServiceActionIdent, URLParamsIdent, HintTextIdent, HREFMacroIdent,
    ClientJumpPageNumberIdent, DynamicREFIdent, StaticCallIdent, StaticREFIdent, StaticREFProducedIdent
  };

  void InitProperties() override;

  TLinkMapItemType ItemType() const { return static_cast<TLinkMapItemType>(GetPVByte(ItemTypeIdent)); }
  void SetItemType(TLinkMapItemType value) { SetPVByte(ItemTypeIdent, value); }
  TGClass_PolyPoints* PolyPoints() const;
  std::string VarnikServiceAction() const { return GetPVString(VarnikServiceActionIdent); }
  void SetVarnikServiceAction(std::string_view value) { SetPVString(VarnikServiceActionIdent, value); }
  std::string URLParams() const { return GetPVString(URLParamsIdent); }
  void SetURLParams(std::string_view value) { SetPVString(URLParamsIdent, value); }
  std::string HintText() const { return GetPVString(HintTextIdent); }
  void SetHintText(std::string_view value) { SetPVString(HintTextIdent, value); }
  std::string HREFMacro() const { return GetPVString(HREFMacroIdent); }
  void SetHREFMacro(std::string_view value) { SetPVString(HREFMacroIdent, value); }
  std::uint16_t ClientJumpPageNumber() const { return GetPVWord16(ClientJumpPageNumberIdent); }
  void SetClientJumpPageNumber(std::uint16_t value) { SetPVWord16(ClientJumpPageNumberIdent, value); }
  std::string DynamicREF() const { return GetPVString(DynamicREFIdent); }
  void SetDynamicREF(std::string_view value) { SetPVString(DynamicREFIdent, value); }
  TLinkMapItemStaticCall StaticCall() const { return static_cast<TLinkMapItemStaticCall>(GetPVByte(StaticCallIdent)); }
  void SetStaticCall(TLinkMapItemStaticCall value) { SetPVByte(StaticCallIdent, value); }
  std::string StaticREF() const { return GetPVString(StaticREFIdent); }
  void SetStaticREF(std::string_view value) { SetPVString(StaticREFIdent, value); }
  bool StaticREFProduced() const { return GetPVBoolean(StaticREFProducedIdent); }
  void SetStaticREFProduced(bool value) { SetPVBoolean(StaticREFProducedIdent, value); }

  // A rectangle of (left, top) and (right, bottom), image pixels.
  void SetRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // From points 0 and 1; empty while the item holds fewer.
  TRect32 GetRectangle() const;
  std::string FullURL() const { return VarnikServiceAction() + URLParams(); }
  // FullURL with a carriage return before every "&" and every "|" a blank.
  std::string HintURL() const;
  // The static file name with its extension; empty outside a link-map list.
  std::string GetStaticRefWithExtension() const;
};

// Class ID 886.
class TGClass_LinkMapItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_LinkMapItem* ItemAt(std::int32_t index) const;
  TGClass_LinkMapItem* AddItem();
  // The first rectangle holding the point, left and top edges in, right and bottom out; kept
  // in FoundedItem.
  TGClass_LinkMapItem* FindItem(const TPoint32& point);
  // The MAP element: empty for no items unless createNullMap; staticPages (may be null)
  // collects the static pages of an export and names them as targets.
  std::string GetHTML(TGClass_LinkMapItems* staticPages, bool createNullMap);
  // On a static-page list: the target a static export writes for the item.
  std::string CheckAddStaticRef(const TGClass_LinkMapItem& item);
  TGClass_LinkMapItem* GetNotExecuted() const;
  void CheckPageNumber(std::int32_t pageCount);

  // Not stored; set by the portal producer for each page.
  TGClass_LinkMapItem* FoundedItem = nullptr;
  std::int32_t PageNumber = 1;
  std::int32_t Resolution = 800;
  std::int32_t Portal = 0;
  std::string Service;
  std::string ServiceQuery;
  std::string ImageURL;
  std::string TmpImageFileName;
  std::uint8_t ImageType = 0;  // static images: 0 PNG, any other JPEG
  bool EncodeURL = true;
  bool CreateImageOnly = false;

 private:
  // Rebuilds the item's DynamicREF and answers it.
  std::string BuildDynamicREF(TGClass_LinkMapItem& item) const;
};

void ProvideLinkMapClasses();

}  // namespace varnik
