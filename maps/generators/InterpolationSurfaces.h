// The interpolation-surface monitoring (classes 1481-1496): the configuration of recurring
// gridding runs of the external gridding program, its point-list files and the named-argument
// fragments of the program's script calls. Nothing here runs a monitoring or the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/ValueLists.h"
#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// Class ID 1481.
class TGClass_InterpolSrfTheme : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    VisibleIdent = 1,
    NameIdent,
    LevelIdent,
    TypIdent,
    LVLIdent,
    GTLIdent,
    GTL2Ident,
    DatNameIdent,
    LabelTypIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string Name() const { return GetPVString(NameIdent); }
  double Level() const { return GetPVReal(LevelIdent); }
  std::string Typ() const { return GetPVString(TypIdent); }
};

// Class ID 1482: the output themes.
class TGClass_InterpolSrfThemes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
  // A new theme filled from AThemeProperties (Typ, Level, Name, LVL, GTL, Visible, GTL2,
  // DatName, LabelTyp). Fewer than six entries raise std::out_of_range after the append; a
  // non-numeric Level or Visible raises EConvertError.
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AThemeProperties);
};

// Class ID 1483: kriging search and anisotropy settings.
class TGClass_InterpolSrfKriging : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TypIdent = 1,
    NameIdent,
    SearchDataPerSectIdent,
    SearchMinDataIdent,
    SearchMaxEmptyIdent,
    SearchRad1Ident,
    SearchRad2Ident,
    SearchAngleIdent,
    AnisotropyRatioIdent,
    AnisotropyAngleIdent,
    VariogramNamesIdent
  };
  void InitProperties() override;

  std::string Typ() const { return GetPVString(TypIdent); }
  std::string Name() const { return GetPVString(NameIdent); }
  // Every pair starts with its comma, so the fragment follows other arguments directly.
  std::string GetOptions() const;
};

// Class ID 1484.
class TGClass_InterpolSrfInterpolations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  // Both compared by the locale case rule; null when none.
  TGClass_InterpolSrfKriging* FindInterpolation(std::string_view ATyp, std::string_view AName) const;
};

// Class ID 1485.
class TGClass_InterpolSrfVariogram : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    VarioTypeIdent = 1,
    NameIdent,
    Param1Ident,
    Param2Ident,
    PowerIdent,
    AnisotropyRatioIdent,
    AnisotropyAngleIdent
  };
  void InitProperties() override;

  std::string Name() const { return GetPVString(NameIdent); }
  // Param2 and Power are not part of the fragment.
  std::string GetVariogram() const;
};

// Class ID 1486.
class TGClass_InterpolSrfVariograms : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  TGClass_InterpolSrfVariogram* FindVariogram(std::string_view AVariogramName) const;
};

// Class ID 1487: contour labels.
class TGClass_InterpolSrfLabel : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    CurveToleranceIdent,
    LabelLabelDistIdent,
    LabelEdgeDistIdent,
    OrientLabelsUphillIdent,
    LabelFontFaceIdent,
    LabelFontSizeIdent,
    LabelFreqFirstIdent,
    LabelFreqSetIdent,
    LabelFreqSkipIdent,
    InterpolSrfVariogramIdent
  };
  void InitProperties() override;

  std::string Name() const { return GetPVString(NameIdent); }
  std::string GetFrequencies() const;
  bool HasFrequencies() const;
};

// Class ID 1488.
class TGClass_InterpolSrfLabels : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  TGClass_InterpolSrfLabel* FindLabel(std::string_view AName) const;
};

// Class ID 1491: a measuring point; the first 6 characters of its INVID are its project ID.
class TGClass_InterpolSrfMespoint : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, DescriptionIdent, InvidIdent };
  void InitProperties() override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view AValue) { SetPVString(NameIdent, AValue); }
  std::string Invid() const { return GetPVString(InvidIdent); }
  void SetInvid(std::string_view AValue) { SetPVString(InvidIdent, AValue); }
};

// Class ID 1492.
class TGClass_InterpolSrfMespointList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
};

// Class ID 1493: one data source and its point-list file (Windows-1252, CR LF).
class TGClass_InterpolSrfDatasource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    ObjectTypeIdent,
    MespointTabIdent,
    MespointIdentFieldIdent,
    MespointTypIdent,
    DataTypeIdent,
    DataParameterIdent,
    MespointListIdent,
    FileNameIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string Name() const { return GetPVString(NameIdent); }
  std::string FileName() const { return GetPVString(FileNameIdent); }
  void SetFileName(std::string_view AValue) { SetPVString(FileNameIdent, AValue); }
  TGClass_InterpolSrfMespointList* MespointList() const;

  // Lines 1-7 set items 1-7, further lines append points. A missing file raises the file
  // reader's error, fewer than seven lines std::out_of_range; items set before stay.
  void ReadDatasource();
  // The seven lines, then "Name;Invid" per point.
  void GetListForTextFile(TStringList& AList) const;
  void WriteTextFile() const;
  bool NeedReadInvid() const;
  void SetMespointInvid(std::string_view AName, std::string_view AInvid);
  void GetPrjidList(TStringList& AList) const;
  void GetInvidListForPrjid(std::string_view APrjid, TStringList& AList) const;
};

// Class ID 1494.
class TGClass_InterpolSrfDatasourceList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
};

// Class ID 1496: a surface computed as the difference of two grids.
class TGClass_InterpolSrfSubProcDifference : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    ActiveIdent,
    TypIdent,
    SectionIdent,
    DatPraefixIdent,
    ControlGridIdent,
    SubtractGridIdent,
    BlankFileIdent,
    TimeStampFileIdent,
    TimeStampNameIdent,
    ThemesIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_InterpolSrfThemes* Themes() const;
  std::string GetDestFileBaseName() const;
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AThemeProperties);
};

// Item 20 of a computation. The collection has no class ID of its own, so it is stored as the
// general collection (883) that every reader loads, with difference computations as members.
class TGClass_InterpolSrfSubProcDifferences : public TGClass_VarnikCollection {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
  std::uint16_t GetVarnikClassRegGUID() const override;
};

// Class ID 1489: one computation.
class TGClass_InterpolSrfProcess : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    ActiveIdent,
    TypIdent,
    SectionIdent,
    DatPraefixIdent,
    DatasourcesIdent,
    XMinIdent,
    XMaxIdent,
    YMinIdent,
    YMaxIdent,
    RowsIdent,
    ColsIdent,
    AdditionalDataIdent,
    BlankFileIdent,
    InterpolationIdent,
    SmoothContoursIdent,
    ThemesIdent,
    TimeStampFileIdent,
    TimeStampNameIdent,
    SubProcDifferencesIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string Name() const { return GetPVString(NameIdent); }
  std::string Typ() const { return GetPVString(TypIdent); }
  TGClass_InterpolSrfDatasourceList* Datasources() const;
  TGClass_InterpolSrfThemes* Themes() const;
  // Null when a stored item 20 holds another class (it is kept as it was).
  TGClass_InterpolSrfSubProcDifferences* SubProcDifferences() const;

  // "XMin/YMin/XMax/YMax".
  std::string CornersAsString() const;
  // ",xMin:=…,xMax:=…,yMin:=…,yMax:=…".
  std::string GetArea() const;
  std::string MNrFile() const;
  std::string OfwFile() const;
  void ReadDatasources();
  std::string GetDestFileBaseName() const;
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AThemeProperties);

 private:
  void InitSubProcDifferences();
};

// Class ID 1490: the computations.
class TGClass_InterpolSrfProcesses : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
};

// Class ID 1495: the monitoring.
class TGClass_InterpolSrfMonitoring : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DatabaseIdent = 1, MonitoringPathIdent, DataPathIdent, DatPraefixIdent, ProcessesIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_InterpolSrfProcesses* Processes() const;
  // The Name of the first computation whose Typ is ATyp (case-sensitive); empty when none.
  std::string GetProcessName(std::string_view ATyp) const;
};

// A real in the fragments' form: "." and the shortest text that reads back to the value.
std::string InterpolSrfNumberText(double AValue);

// Offers the monitoring classes in place of their placeholders.
void RegisterInterpolationSurfaceClasses();

}  // namespace varnik
