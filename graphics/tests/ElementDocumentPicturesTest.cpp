// An element's document pictures: which items stay as pictures, how they turn, and the cache of
// rendered picture-log pages.
#include "graphics/elements/ElementDocumentPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
namespace {

// A picture of the given kind and size that records how it was turned.
class TTestPicture final : public IDocumentPreparedContent {
 public:
  TTestPicture(TPreparedDocumentKind AKind, std::int32_t AWidth, std::int32_t AHeight)
      : FKind(AKind), FWidth(AWidth), FHeight(AHeight) {}
  TPreparedDocumentKind Kind() const override { return FKind; }
  bool DrawTo(IDocumentDrawTarget&, const TDocumentDrawRequest&) override { return true; }
  bool RasterSize(std::int32_t& Width, std::int32_t& Height) const override {
    Width = FWidth;
    Height = FHeight;
    return FKind == TPreparedDocumentKind::Raster;
  }
  void RotateImage(std::int32_t Degrees) override { Turns.push_back(Degrees); }
  std::vector<std::int32_t> Turns;

 private:
  TPreparedDocumentKind FKind;
  std::int32_t FWidth, FHeight;
};

class ElementDocumentPicturesTest : public ::testing::Test, private TGraphicClassesRegistered {
 protected:
  TGClass_DocumentItem* AddItem(std::string_view AName, std::string_view AType) {
    TGClass_DocumentItem* item = FADCs.ADCList->AddItem();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    return item;
  }
  TTestPicture* AddPicture(std::string_view AName, TPreparedDocumentKind AKind, std::int32_t AWidth,
                           std::int32_t AHeight) {
    auto picture = std::make_unique<TTestPicture>(AKind, AWidth, AHeight);
    TTestPicture* raw = picture.get();
    AddItem(AName, "jpg")->SetPrepared(std::move(picture));
    return raw;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < FADCs.ADCList->Count(); ++i) names.push_back(FADCs.ADCList->Item(i)->ADC_NAME());
    return names;
  }

  TADCGraphicADCs FADCs;
};

TEST_F(ElementDocumentPicturesTest, OnlyPictureTypesAreKept) {
  const struct {
    const char* Type;
    bool Kept;
  } cases[] = {{"png", true}, {"Tif", true}, {"JPEG", true}, {"jpg", true}, {"bmp", true}, {"TIFF", true},
               {"ico", true}, {"PCX", true}, {"pdf", false},  {"doc", false}, {"", false},    {"jpgx", false},
               {"gif", false}};
  std::vector<std::string> kept;
  for (const auto& c : cases) {
    AddItem(c.Type, c.Type);
    if (c.Kept) kept.push_back(c.Type);
  }
  FADCs.KeepImagesOnly();
  EXPECT_EQ(Names(), kept);
}

TEST_F(ElementDocumentPicturesTest, ItemsWithoutALoadedRasterOfSomeSizeAreRemoved) {
  AddItem("not loaded", "jpg");
  AddPicture("kept", TPreparedDocumentKind::Raster, 640, 480);
  AddPicture("no width", TPreparedDocumentKind::Raster, 0, 480);
  AddPicture("no height", TPreparedDocumentKind::Raster, 640, 0);
  AddPicture("a metafile", TPreparedDocumentKind::Metafile, 640, 480);
  AddPicture("also kept", TPreparedDocumentKind::Raster, 1, 1);
  FADCs.RemoveEmptyPictures();
  EXPECT_EQ(Names(), (std::vector<std::string>{"kept", "also kept"}));
}

TEST_F(ElementDocumentPicturesTest, PicturesTurnByTheirNonZeroAngle) {
  const struct {
    const char* Name;
    bool HasInfo;
    std::int32_t Angle;
    std::vector<std::int32_t> Turns;
  } cases[] = {{"turned", true, 90, {90}}, {"back", true, -45, {-45}}, {"angle 0", true, 0, {}}, {"no info", false, 0, {}}};
  std::vector<TTestPicture*> pictures;
  for (const auto& c : cases) {
    pictures.push_back(AddPicture(c.Name, TPreparedDocumentKind::Raster, 10, 10));
    if (!c.HasInfo) continue;
    auto info = std::make_unique<TADCPicLogInfo>();
    info->Angle = c.Angle;
    FADCs.ADCList->Item(FADCs.ADCList->Count() - 1)->SetADC_PicLogInfo(std::move(info));
  }
  FADCs.RotateImages();
  for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i]->Turns, cases[i].Turns) << cases[i].Name;
}

TEST_F(ElementDocumentPicturesTest, APageIsFoundOnlyByItsNumberAndExactDepths) {
  TADCPictureLogPages& pages = FADCs.PictureLogPages;
  TADCPictureLogPage* first = pages.AddPage(1, 0.0, 12.5);
  TADCPictureLogPage* second = pages.AddPage(2, 12.5, 25.0);
  EXPECT_EQ(first->PageImage, nullptr);
  const struct {
    std::int32_t Page;
    double Begin, End;
    TADCPictureLogPage* Found;
  } cases[] = {{1, 0.0, 12.5, first},
               {2, 12.5, 25.0, second},
               {2, 12.500000000000002, 25.0, nullptr},
               {2, 12.5, 24.999999999999996, nullptr},
               {1, 12.5, 25.0, nullptr},
               {3, 0.0, 12.5, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(pages.FindPage(c.Page, c.Begin, c.End), c.Found) << c.Page << " " << c.Begin;
  // A second page of the same numbers: the first stays the one found.
  pages.AddPage(1, 0.0, 12.5);
  EXPECT_EQ(pages.FindPage(1, 0.0, 12.5), first);
  EXPECT_EQ(pages.Count(), 3);
}

TEST_F(ElementDocumentPicturesTest, ClearKeepsTheHeaderClearingThePagesDoesNot) {
  FADCs.ActProblem = "cannot read";
  FADCs.ActProblemMsgID = 2916;
  FADCs.LastLoadedFile = "core.jpg";
  FADCs.ADCObjectsPRJID = "P1";
  FADCs.ADCObjectsINVID = "B1";
  FADCs.ForeignADCIDs.Add("17");
  AddItem("a", "jpg");
  FADCs.PictureLogPages.AddPage(1, 0, 1);
  FADCs.PictureLogPages.Header = std::make_unique<TADCPictureLogHeader>();

  FADCs.Clear();
  EXPECT_EQ(FADCs.ActProblem, "");
  EXPECT_EQ(FADCs.ActProblemMsgID, 0);
  EXPECT_EQ(FADCs.LastLoadedFile, "");
  EXPECT_EQ(FADCs.ADCObjectsPRJID + FADCs.ADCObjectsINVID, "");
  EXPECT_EQ(FADCs.ADCList->Count(), 0);
  EXPECT_EQ(FADCs.ForeignADCIDs.Count(), 0);
  EXPECT_EQ(FADCs.PictureLogPages.Count(), 0);
  EXPECT_NE(FADCs.PictureLogPages.Header, nullptr);

  FADCs.PictureLogPages.AddPage(1, 0, 1);
  FADCs.ClearPictureLogPages();
  EXPECT_EQ(FADCs.PictureLogPages.Count(), 0);
  EXPECT_EQ(FADCs.PictureLogPages.Header, nullptr);
}

}  // namespace
}  // namespace varnik
