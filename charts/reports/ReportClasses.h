// The stored classes of a report and of its calculated result. Reports of other writers hold
// items we do not know, so every class keeps each stored item and child verbatim; the accessors
// read a numbered item only from a kind they can read (KeptItems.h) and find a child as the
// first of its class. Items without a number of their own are ours, from 200 up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/KeptItems.h"

namespace varnik {

class TGClass_Font;
class TGClass_GraphicCellDesign;
class TGClass_Line;
class TGClass_SignOutLine;
class TGClass_TextParams;

// A column's kind (242's ReportColumnType).
enum TReportColumnType : std::int32_t { rct_Text = 0, rct_Picture = 1, rct_BarCode = 2 };
// The report type of a basic report (249).
inline constexpr std::int32_t grfrp_basic = 0;

// Class 242: how a column is titled and laid out. Its alignment is the column font's.
class TGClass_ReportColParams : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UseRTFColumnTitleIdent = 11, DocumentNameIdent = 19, ColumnTitleIdent = 200, ColumnTitleRTFIdent,
    ReportColumnTypeIdent, PictureTypeIdent, ColumnWidthIdent, RemoveDuplicateEntrysIdent
  };

  bool UseRTFColumnTitle() const { return ReadBooleanItem(*this, UseRTFColumnTitleIdent); }
  void SetUseRTFColumnTitle(bool AValue) { WriteBooleanItem(*this, UseRTFColumnTitleIdent, AValue); }
  std::string DocumentName() const { return ReadTextItem(*this, DocumentNameIdent); }
  void SetDocumentName(std::string_view AValue) { WriteTextItem(*this, DocumentNameIdent, AValue); }
  std::string ColumnTitle() const { return ReadTextItem(*this, ColumnTitleIdent); }
  void SetColumnTitle(std::string_view AValue) { WriteTextItem(*this, ColumnTitleIdent, AValue); }
  std::string ColumnTitleRTF() const { return ReadTextItem(*this, ColumnTitleRTFIdent); }
  void SetColumnTitleRTF(std::string_view AValue) { WriteTextItem(*this, ColumnTitleRTFIdent, AValue); }
  // Outside the known kinds: text.
  TReportColumnType ReportColumnType() const;
  void SetReportColumnType(TReportColumnType AValue) { WriteIntegerItem(*this, ReportColumnTypeIdent, AValue); }
  std::int32_t PictureType() const { return ReadIntegerItem(*this, PictureTypeIdent); }
  void SetPictureType(std::int32_t AValue) { WriteIntegerItem(*this, PictureTypeIdent, AValue); }
  // 0.1 mm; 0 (or below): an equal share of what the sized columns leave.
  std::int32_t ColumnWidth() const { return ReadIntegerItem(*this, ColumnWidthIdent); }
  void SetColumnWidth(std::int32_t AValue) { WriteIntegerItem(*this, ColumnWidthIdent, AValue); }
  bool RemoveDuplicateEntrys() const { return ReadBooleanItem(*this, RemoveDuplicateEntrysIdent); }
  void SetRemoveDuplicateEntrys(bool AValue) { WriteBooleanItem(*this, RemoveDuplicateEntrysIdent, AValue); }

  // Run-time: the title as the column calculation translates it with the first record.
  std::string TranslatedTitle;
  bool TitleTranslated = false;
};

// Class 243: a column, its text macro in TextParams, its ColParams and its Font.
class TGClass_ReportCol : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_TextParams* TextParams() const;
  TGClass_ReportColParams* ColParams() const;
  TGClass_Font* Font() const;
  // Creates the text parameters, column parameters and font a column lacks.
  void CheckAfterInit();

  // The macro text; empty without text parameters.
  std::string Text() const;
  void SetText(std::string_view AValue);
  // The column font's alignment word: low byte across, high byte down (0 left or top, 1 centre,
  // 2 right or bottom); 0 without a font.
  std::uint8_t HorAlign() const;
  std::uint8_t VerAlign() const;
  void SetHorAlign(std::uint8_t AValue);
  void SetVerAlign(std::uint8_t AValue);
};

// Class 244: the columns in order.
class TGClass_ReportCols : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_ReportCol*> Columns() const;
  // A new checked column at the end.
  TGClass_ReportCol* AddColumn();
};

// Class 245: where the rows come from.
class TGClass_ReportDataSource : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    INVArtenIdent = 3, INVArtenExclIdent, RemoveEmptyLinesIdent, EmptyCheckColIdent,
    TableDescriptorIdent = 200, INVArtenFieldIdent
  };

  std::string INVArten() const { return ReadTextItem(*this, INVArtenIdent); }
  void SetINVArten(std::string_view AValue) { WriteTextItem(*this, INVArtenIdent, AValue); }
  bool INVArtenExcl() const { return ReadBooleanItem(*this, INVArtenExclIdent); }
  void SetINVArtenExcl(bool AValue) { WriteBooleanItem(*this, INVArtenExclIdent, AValue); }
  bool RemoveEmptyLines() const { return ReadBooleanItem(*this, RemoveEmptyLinesIdent); }
  void SetRemoveEmptyLines(bool AValue) { WriteBooleanItem(*this, RemoveEmptyLinesIdent, AValue); }
  // Counted from 1; below 1 reads 1.
  std::int32_t EmptyCheckCol() const;
  void SetEmptyCheckCol(std::int32_t AValue) { WriteIntegerItem(*this, EmptyCheckColIdent, AValue); }
  // The data table's descriptor; empty: the general data.
  std::string TableDescriptor() const { return ReadTextItem(*this, TableDescriptorIdent); }
  void SetTableDescriptor(std::string_view AValue) { WriteTextItem(*this, TableDescriptorIdent, AValue); }
  std::string INVArtenField() const { return ReadTextItem(*this, INVArtenFieldIdent); }
  void SetINVArtenField(std::string_view AValue) { WriteTextItem(*this, INVArtenFieldIdent, AValue); }
  // The pre-selection (341) and the table selection (338), the first of their class; null
  // without one.
  TG_Varnik* PreSelection() const;
  TG_Varnik* TableSelection() const;
};

// Class 246: margins (0.1 mm) and the lines drawn.
class TGClass_ReportLayout : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TopMarginIdent = 1, BottomMarginIdent, LeftMarginIdent, RightMarginIdent,
    BoundariesIdent = 200, HorLinesIdent, VerLinesIdent
  };

  std::int32_t TopMargin() const { return ReadIntegerItem(*this, TopMarginIdent); }
  void SetTopMargin(std::int32_t AValue) { WriteIntegerItem(*this, TopMarginIdent, AValue); }
  std::int32_t BottomMargin() const { return ReadIntegerItem(*this, BottomMarginIdent); }
  void SetBottomMargin(std::int32_t AValue) { WriteIntegerItem(*this, BottomMarginIdent, AValue); }
  std::int32_t LeftMargin() const { return ReadIntegerItem(*this, LeftMarginIdent); }
  void SetLeftMargin(std::int32_t AValue) { WriteIntegerItem(*this, LeftMarginIdent, AValue); }
  std::int32_t RightMargin() const { return ReadIntegerItem(*this, RightMarginIdent); }
  void SetRightMargin(std::int32_t AValue) { WriteIntegerItem(*this, RightMarginIdent, AValue); }
  // The lines under their items; null when missing (or a foreign child is there).
  TGClass_Line* Boundaries() const;
  TGClass_Line* HorLines() const;
  TGClass_Line* VerLines() const;
  // The line under that item, appended when missing; null when a foreign child holds the item.
  TGClass_Line* NeedLine(std::int32_t AIdent);
};

// Class 371: a cell design, its font and background used where its condition holds.
class TGClass_GReportCellDesign : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ConditionIdent = 200 };

  TGClass_Font* GetFont() const;
  TGClass_SignOutLine* GetBackGround() const;
  std::string Condition() const { return ReadTextItem(*this, ConditionIdent); }
  void SetCondition(std::string_view AValue) { WriteTextItem(*this, ConditionIdent, AValue); }
};

// Class 396: the cell designs in order.
class TGClass_GReportCellDesigns : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_GReportCellDesign*> Designs() const;
  TGClass_GReportCellDesign* AddDesign();
};

// Class 249: a basic report; its kind is its class.
class TGClass_Report : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ReportTypeIdent = 200 };

  std::int32_t ReportType() const { return ReadIntegerItem(*this, ReportTypeIdent, grfrp_basic); }
  void SetReportType(std::int32_t AValue) { WriteIntegerItem(*this, ReportTypeIdent, AValue); }
  // The first child of each class; the Need forms append a missing one.
  TGClass_ReportCols* ReportCols() const;
  TGClass_ReportLayout* ReportLayout() const;
  TGClass_ReportDataSource* ReportDataSource() const;
  TGClass_GReportCellDesigns* CellDesigns() const;
  TGClass_ReportCols& NeedReportCols();
  TGClass_ReportLayout& NeedReportLayout();
  TGClass_ReportDataSource& NeedReportDataSource();
  TGClass_GReportCellDesigns& NeedCellDesigns();
  // Whether the calculation builds rows: a laboratory report shows its captions only.
  virtual bool BuildsRows() const { return true; }
  // A statistic report (357, 431) reads layer tables record by record.
  virtual bool IsReportStatistic() const { return false; }
};

// Class 504: a laboratory report; its lines are placeholders that name its rows.
class TGClass_ReportLabor : public TGClass_Report {
  VARNIK_CLASS_DECLARE()

 public:
  bool BuildsRows() const override { return false; }
  // The comparison list a column's "%LCVALUE:<group>#<list>" macro names, looked up in the
  // comparison lists of every data type of the system description; null when AMacro holds no
  // such macro or nothing is found.
  static TG_Varnik* FindComparisonList(std::string_view AMacro);
};

// Class 251: the report element's parameters, holding the report of its kind.
class TGClass_ReportParams : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  // The report when it is of a built kind; null for a kind still kept as its placeholder.
  TGClass_Report* GetReport() const;
  // The report child of any kind (249, 353, 357, 431, 504); null without one.
  TG_Varnik* GetReportObject() const;
  // Cells draw no signs: nothing to load.
  void LoadSgnSymTabs(std::string_view /*ChangeVARNDEF*/) {}
};

// ---- The calculated result ----

// Class 352: a cell's text, design (402) and document name.
class TGClass_GReportCell : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CellTextIdent = 2, CellDesignIdent = 3, CellDocumentNameIdent = 5, CellTypeIdent = 200 };

  std::string CellText() const { return ReadTextItem(*this, CellTextIdent); }
  void SetCellText(std::string_view AValue) { WriteTextItem(*this, CellTextIdent, AValue); }
  std::string CellDocumentName() const { return ReadTextItem(*this, CellDocumentNameIdent); }
  void SetCellDocumentName(std::string_view AValue) { WriteTextItem(*this, CellDocumentNameIdent, AValue); }
  TReportColumnType CellType() const;
  void SetCellType(TReportColumnType AValue) { WriteIntegerItem(*this, CellTypeIdent, AValue); }
  // The design under item 3; null without one. NeedCellDesign appends it.
  TGClass_GraphicCellDesign* CellDesign() const;
  TGClass_GraphicCellDesign* NeedCellDesign();
};

// Class 375: a column's cells, a row each.
class TGClass_GReportCells : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_GReportCell*> Cells() const;
  TGClass_GReportCell* AddCell(std::string_view ACellText);
};

// Class 372: a result column, its title and cells.
class TGClass_GReportColumn : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TitleIdent = 200 };

  std::string Title() const { return ReadTextItem(*this, TitleIdent); }
  void SetTitle(std::string_view AValue) { WriteTextItem(*this, TitleIdent, AValue); }
  TGClass_GReportCells& GetCells();
};

// Class 373: the result columns in order.
class TGClass_GReportColumns : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_GReportColumn*> Columns() const;
  TGClass_GReportColumn* AddColumn(std::string_view ATitle);
};

// Class 397: a result row's place: its height and page (paper units, 0.1 mm).
class TGClass_GReportLine : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { HeightIdent = 200, PageIdent };

  std::int32_t Height() const { return ReadIntegerItem(*this, HeightIdent); }
  void SetHeight(std::int32_t AValue) { WriteIntegerItem(*this, HeightIdent, AValue); }
  std::int32_t Page() const { return ReadIntegerItem(*this, PageIdent, 1); }
  void SetPage(std::int32_t AValue) { WriteIntegerItem(*this, PageIdent, AValue); }
};

// Class 398: the result rows in order.
class TGClass_GReportLines : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_GReportLine*> Lines() const;
  TGClass_GReportLine* AddLine();
};

// Class 374: the calculated report, its columns and rows.
class TGClass_GReport : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GReportColumns& GetColumns();
  TGClass_GReportLines& GetLines();
  std::int32_t RowCount();
  // Every column and row freed; items and foreign children stay.
  void ClearResult();
  // Every column given as many cells as the longest, the missing ones empty.
  void EvenRows();
  // Removes each row whose cells from column AFromColumn (counted from 1) on are all empty.
  void RemoveEmptyLines(std::int32_t AFromColumn);
  // A cell equal to the one above it in column AColumn (from 0) shows empty.
  void BlankDuplicates(std::int32_t AColumn);
};

// Class 399: the calculated report of an element, as the exports read it.
class TGClass_GraphicDrawReport : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GReport& GetReport();
  // A line per row, cells joined by ASeparator; with AWithCaptions the caption line first. A
  // cell holding the separator, a double quote or a line break is quoted with doubled quotes.
  std::string GetContentSeparated(std::string_view ASeparator, bool AWithCaptions);
  // A text column per report column: the title, then the cells.
  std::vector<std::vector<std::string>> GetContentTable();
};

// Registers the classes above under their IDs (the charts' start-up).
void ProvideReportClasses();

}  // namespace varnik
