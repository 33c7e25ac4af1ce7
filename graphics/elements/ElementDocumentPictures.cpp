// The element's document pictures: the clean-up steps a log element runs while it prepares
// them (picture types only, loaded pictures only, turned by their angle) and the page cache.
#include "graphics/elements/ElementDocumentPictures.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Filters and turns the document items in place and caches the rendered pages of a picture log.
// KeepImagesOnly looks at the document type alone, while RemoveEmptyPictures and RotateImages look
// at the prepared content, so that content must be loaded before those two run. The cached pages
// are found by number and exact depth range and are owned by their collection.
constexpr std::array<std::string_view, 8> kPictureTypes = {"JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};

bool IsPictureType(std::string_view type) {
  return std::any_of(kPictureTypes.begin(), kPictureTypes.end(),
                     [type](std::string_view picture) { return SameTextAscii(type, picture); });
}

// A raster picture of non-zero width and height.
bool HasPicture(const TGClass_DocumentItem& item) {
  IDocumentPreparedContent* picture = item.ADC_PRDATA();
  std::int32_t width = 0, height = 0;
  // Null and kind are tested before the size is asked, so RasterSize is called on raster content
  // only.
  return picture != nullptr && picture->Kind() == TPreparedDocumentKind::Raster && picture->RasterSize(width, height) &&
         width != 0 && height != 0;
}

template <class F>
void FreeItemsWhere(TGClass_DocumentItems& items, F&& drops) {
  // Runs backwards because freeing an entry moves the later ones down: after dropping 2 of 0 to 3,
  // the old 3 sits at 2 and has already been visited.
  for (std::int32_t i = items.Count() - 1; i >= 0; --i) {
    const TGClass_DocumentItem* item = items.Item(i);
    // Null entries are freed too, and testing them first keeps the predicate from getting a null
    // reference.
    if (item == nullptr || drops(*item)) items.AtFree(i);
  }
}

}  // namespace

// ---- Picture-log pages ----

TADCPictureLogPage::TADCPictureLogPage() = default;
// Defined here because the header only forward-declares the picture type, and unique_ptr needs the
// complete type to delete it.
TADCPictureLogPage::~TADCPictureLogPage() = default;
TADCPictureLogHeader::TADCPictureLogHeader() = default;
TADCPictureLogHeader::~TADCPictureLogHeader() = default;

TADCPictureLogPage* TADCPictureLogPages::FindPage(std::int32_t APage, double ABegin, double AEnd) const {
  for (TADCPictureLogPage* page : FPages) {
    if (page->Page == APage && page->BegPage == ABegin && page->EndPage == AEnd) return page;
  }
  return nullptr;
}

TADCPictureLogPage* TADCPictureLogPages::AddPage(std::int32_t APage, double ABegin, double AEnd) {
  auto page = std::make_unique<TADCPictureLogPage>();
  page->Page = APage;
  page->BegPage = ABegin;
  page->EndPage = AEnd;
  // The collection owns the page from here on; the returned pointer is valid only until the pages
  // are freed.
  return FPages.Insert(std::move(page));
}

void TADCPictureLogPages::Clear() {
  FPages.FreeAll();
  Header.reset();
}

// ---- The document list ----

TADCGraphicADCs::TADCGraphicADCs() : ADCList(TG_Varnik::CreateRoot<TGClass_DocumentItems>()) {}

TADCGraphicADCs::~TADCGraphicADCs() = default;

void TADCGraphicADCs::Clear() {
  ActProblem.clear();
  ActProblemMsgID = 0;
  LastLoadedFile.clear();
  // No documents are listed afterwards, so no object is theirs.
  ADCObjectsPRJID.clear();
  ADCObjectsINVID.clear();
  // Empties the list but keeps the list object, so ADCList stays usable without a null check.
  ADCList->FreeAll();
  ForeignADCIDs.Clear();
  // ClearPages and not Clear, which would free the header as well.
  PictureLogPages.ClearPages();
}

void TADCGraphicADCs::KeepImagesOnly() {
  FreeItemsWhere(*ADCList, [](const TGClass_DocumentItem& item) { return !IsPictureType(item.ADC_TYPE()); });
}

void TADCGraphicADCs::RemoveEmptyPictures() {
  FreeItemsWhere(*ADCList, [](const TGClass_DocumentItem& item) { return !HasPicture(item); });
}

void TADCGraphicADCs::RotateImages() {
  for (std::int32_t i = 0; i < ADCList->Count(); ++i) {
    const TGClass_DocumentItem* item = ADCList->Item(i);
    const TADCPicLogInfo* info = item != nullptr ? item->ADC_PicLogInfo() : nullptr;
    IDocumentPreparedContent* picture = item != nullptr ? item->ADC_PRDATA() : nullptr;
    if (info == nullptr || info->Angle == 0 || picture == nullptr || picture->Kind() != TPreparedDocumentKind::Raster)
      continue;
    // The angle stays in the item's information, so a second run would turn the picture again: 90
    // degrees would become 180.
    picture->RotateImage(info->Angle);
  }
}

}  // namespace varnik
