// Paper sizes: the named page formats graphics and layouts are laid out on, the built-in list,
// the user's own formats ("PAPERSIZES.SYS" in the system library) and those a graphic uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TTG_ValidInfo;

// One format (class ID 1051). Width and height are in the unit GUnit ("cm" for all built-in
// sizes).
class TGClass_PaperSize : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    WidthIdent,
    HeightIdent,
    GUnitIdent,
    IsUserDefinedIdent,
    IsInGraphicIdent
  };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  double Width() const { return GetPVReal(WidthIdent); }
  void SetWidth(double value) { SetPVReal(WidthIdent, value); }
  double Height() const { return GetPVReal(HeightIdent); }
  void SetHeight(double value) { SetPVReal(HeightIdent, value); }
  std::string GUnit() const { return GetPVString(GUnitIdent); }
  void SetGUnit(std::string_view value) { SetPVString(GUnitIdent, value); }
  bool IsUserDefined() const { return GetPVBoolean(IsUserDefinedIdent); }
  void SetIsUserDefined(bool value) { SetPVBoolean(IsUserDefinedIdent, value); }
  // Stored, but false again whenever an instance is created or loaded.
  bool IsInGraphic() const { return GetPVBoolean(IsInGraphicIdent); }
  void SetIsInGraphic(bool value) { SetPVBoolean(IsInGraphicIdent, value); }
  // Not stored: the entry is in a list only because a graphic uses it. Copies keep it.
  bool IsGraphicOnly() const { return FIsGraphicOnly; }
  void SetIsGraphicOnly(bool value) { FIsGraphicOnly = value; }

  // The same for both orientations: the smaller dimension × 1000, "+", the larger × 1000, each
  // rounded to an integer (ties to even). A4 gives "21000+29700".
  std::string Ident() const;
  bool IsLandscape() const { return Width() > Height(); }
  // Swaps width and height when the orientation differs from ALandscape; true when it did.
  bool SetPageAlign(bool ALandscape);
  // Width and height both above 0; otherwise ValidInfo gets message 8676.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& ValidInfo) override;

  // The upper-cased name.
  TVarValue GetSortValue() const override;
  // The name, or the text of 1046 when it is empty.
  std::string GetUserClassName() const override;
  std::int32_t GetHelpClassID() const override { return 8814; }

 private:
  bool FIsGraphicOnly = false;
};

// A list of formats (class ID 1052).
class TGClass_PaperSizes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Null outside 0 to Count - 1 or for an item that is no paper size.
  TGClass_PaperSize* PaperSize(std::int32_t index) const;

  // Appends the 22 built-in sizes.
  void AddSystemPaperSizes();
  // The first entry of exactly this width and height (no rotation, no tolerance), or null.
  TGClass_PaperSize* Find(double AWidth, double AHeight) const;
  // -1 for an identifier of 8 characters or fewer (it is never looked up), else the index of
  // the first entry with exactly this identifier, or -1.
  std::int32_t GetIndexByIdent(std::string_view AIdent) const;
  bool HasGraphicOnlyPaperSize() const;
  // Marks the entry with APaperSize's identifier as used in the graphic, or appends a copy of
  // APaperSize marked graphic-only and user-defined. APaperSize is updated as well. Nothing
  // for a null APaperSize or an identifier of 8 characters or fewer.
  void AddGraphicPaperSize(TGClass_PaperSize* APaperSize);
  // The list a quick-view editor offers: the built-in sizes, those of AGraphicList (may be
  // null) and AGraphicPaperSize (may be null), sorted by name.
  void PrepareForQVC(const TGClass_PaperSizes* AGraphicList, TGClass_PaperSize* AGraphicPaperSize);

  // Not stored: the list is edited for a quick-view configuration.
  bool IsQVC = false;

  std::string GetUserClassName() const override;  // 8673
  // 8754 inside page parameters (class ID 168, at any depth), else 8750.
  std::int32_t GetHelpClassID() const override;
};

// The user's paper-size document (class ID 1053), "PAPERSIZES.SYS" in the system library.
class TGClass_SystemPaperSizes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_PaperSizes* PaperSizes() const;

  // Appends copies of APaperSizes' graphic-only entries, then saves the document to
  // SystemPaperSizesFileName(); without an application configuration there is no folder and
  // nothing is written. File errors reach the caller as std::system_error.
  void AddGraphicToUser(const TGClass_PaperSizes* APaperSizes);
  // The name of the last built-in size of AXinMM × AYinMM millimetres in either orientation
  // (tolerant comparison), or the text of 2893. The user's own entries are not compared.
  static std::string FindNameBySize(double AXinMM, double AYinMM);
};

// SyslibFolder of the application configuration + "PAPERSIZES.SYS"; empty without one.
std::string SystemPaperSizesFileName();

// Offers the paper-size classes for their class IDs (ProvideVarnikClass). Called once at
// start-up before the class-ID table registers its lists.
void ProvidePaperSizeClasses();

}  // namespace varnik
