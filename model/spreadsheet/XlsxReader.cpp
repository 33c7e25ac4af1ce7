// Reads XLSX workbooks into the workbook model over libzip and pugixml: the sheets' values
// (shared and inline strings with their rich runs, numbers, cached formula results) and their
// number formats, nothing else. Workbooks are untrusted: parts are found through the
// workbook's relationships and must lie inside "xl/"; they are read into memory, never
// extracted, and all of them together at most 256 MiB uncompressed, refused by the sizes the
// archive declares before anything is allocated; XML with a document type is refused, so no
// entity is ever defined; cells beyond XFD1048576 raise.
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text/DateFormats.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "model/spreadsheet/Workbook.h"

namespace varnik {

namespace {

// A load opens the archive, hands it to an owner that discards it on every way out, and lets one
// reader fill a new workbook. The reader takes the workbook part first, then relationships, shared
// strings and styles, and the sheets last, because cells refer to strings and styles by index. All
// parts draw on one budget of bytes kept by the archive's owner. Content that is refused raises an
// error naming the file, and the partly filled workbook goes with it.
constexpr std::uint64_t kMaxUncompressedBytes = std::uint64_t{256} << 20;
// Days from the 1904 system's day zero (1.1.1904) back to ours.
constexpr double k1904Offset = 1462;

// Marked noreturn, so code after a failed check can rely on what the check ruled out without
// another branch.
[[noreturn]] void RaiseUnreadable(std::string_view AFileName, std::string_view ADetail) {
  throw EVarnikError::CreateResFmt(kMsgWorkbookUnreadable, EC_IOError, {AFileName, ADetail});
}

// Both x:sheet and sheet give sheet. The view points into the document's own text and is valid
// only as long as the document.
std::string_view LocalName(const pugi::xml_node& ANode) {
  const std::string_view name = ANode.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first child of that local name (prefixes vary between producers).
pugi::xml_node Child(const pugi::xml_node& ANode, std::string_view ALocalName) {
  for (pugi::xml_node child = ANode.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child) == ALocalName) return child;
  // A null node: pugixml answers calls on it with empty results, so lookups can be chained without
  // a test in between.
  return {};
}

// An attribute by local name: the relationship ID's prefix is the producer's choice.
pugi::xml_attribute Attribute(const pugi::xml_node& ANode, std::string_view ALocalName) {
  for (pugi::xml_attribute a = ANode.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name = a.name();
    const std::size_t colon = name.find(':');
    if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == ALocalName) return a;
  }
  return {};
}

// Visits direct children in document order. Shared strings and styles are addressed by position,
// so their indexes are right only because of this order. A null node visits nothing.
template <class F>
void ForEachChild(const pugi::xml_node& ANode, std::string_view ALocalName, F AVisit) {
  for (pugi::xml_node child = ANode.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child) == ALocalName) AVisit(child);
}

// The archive and the parts read from it, within the budget of uncompressed bytes.
class TWorkbookArchive {
 public:
  // Takes over the archive: the destructor releases it, so the caller must not close it as well.
  TWorkbookArchive(std::string_view AFileName, zip_t* AArchive) : FFileName(AFileName), FArchive(AArchive) {}
  // Discarding frees the archive without writing anything back.
  ~TWorkbookArchive() { zip_discard(FArchive); }
  // A copy would discard the same handle a second time.
  TWorkbookArchive(const TWorkbookArchive&) = delete;
  TWorkbookArchive& operator=(const TWorkbookArchive&) = delete;

  [[noreturn]] void Fail(std::string_view ADetail) const { RaiseUnreadable(FFileName, ADetail); }

  // False when the archive has no such part.
  bool ReadPart(const std::string& APart, std::string& ABytes) {
    // Case is ignored, so a target of xl/sharedStrings.xml also finds an entry spelled
    // xl/SharedStrings.xml.
    const zip_int64_t index = zip_name_locate(FArchive, APart.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Without a declared size the budget could not be checked before allocating, so such a part is
    // refused.
    if (zip_stat_index(FArchive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
      Fail(APart);
    // FUsed never exceeds the limit, so the subtraction cannot wrap, while adding a huge declared
    // size to FUsed could. With 200 MiB used, a part of 60 MiB is refused because 56 are left.
    if (stat.size > kMaxUncompressedBytes - FUsed) Fail(APart + ": " + std::to_string(stat.size) + " bytes");
    // Charged before reading and never given back: a part that two sheets refer to counts twice.
    FUsed += stat.size;
    ABytes.assign(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(FArchive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) Fail(APart);
    std::size_t done = 0;
    char extra = 0;
    zip_int64_t got = 0;
    // One read may return less than asked for, so it repeats until the buffer is full, the data
    // ends (0) or an error comes (negative). For an empty part the loop does not run and got stays
    // 0.
    while (done < ABytes.size() && (got = zip_fread(file, ABytes.data() + done, ABytes.size() - done)) > 0)
      done += static_cast<std::size_t>(got);
    // A part that holds more or less than its directory entry declares is damaged.
    const bool exact = got >= 0 && done == ABytes.size() && zip_fread(file, &extra, 1) == 0;
    // Closed before the result is tested, because Fail throws and would skip it.
    zip_fclose(file);
    if (!exact) Fail(APart);
    return true;
  }

  // The part parsed in place into ADocument; ABytes must outlive it.
  bool ReadXml(const std::string& APart, std::string& ABytes, pugi::xml_document& ADocument) {
    // False means only that the part is missing, and the caller decides whether that matters; a
    // damaged part raises.
    if (!ReadPart(APart, ABytes)) return false;
    // By default pugixml drops a document type from the tree without a word; parse_doctype keeps
    // it as a node, which the loop below needs in order to find it.
    const pugi::xml_parse_result result =
        ADocument.load_buffer_inplace(ABytes.data(), ABytes.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) Fail(APart + ": " + result.description());
    for (pugi::xml_node node = ADocument.first_child(); node; node = node.next_sibling())
      if (node.type() == pugi::node_doctype) Fail(APart + ": DOCTYPE");
    return true;
  }

 private:
  std::string FFileName;
  zip_t* FArchive;
  // Bytes charged so far, at most kMaxUncompressedBytes.
  std::uint64_t FUsed = 0;
};

// A relationship's target as a part name: relative to "xl/" or absolute, always inside "xl/".
std::string ResolveTarget(TWorkbookArchive& AArchive, std::string_view ATarget) {
  // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml, and /xl/styles.xml becomes
  // xl/styles.xml.
  std::string path = ATarget.starts_with('/') ? std::string(ATarget.substr(1)) : "xl/" + std::string(ATarget);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    // A backslash separates as well, so steps upwards written with it are resolved like the
    // others.
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) AArchive.Fail(ATarget);
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  // Tested on the resolved path, since only there have the upward steps taken effect:
  // ../docProps/app.xml ends as docProps/app.xml and is refused. At least one name must follow xl.
  if (parts.size() < 2 || parts[0] != "xl") AArchive.Fail(ATarget);
  std::string result;
  for (const std::string& part : parts) result += (result.empty() ? "" : "/") + part;
  return result;
}

// What is kept of a cell style: its format's index in the workbook and the date kind, worked out
// once per style instead of once per cell. The default is General and no date.
struct TCellStyle {
  std::int32_t Format = 0;
  TDateFormatKind DateKind = TDateFormatKind::None;
};

// Good for one Read; it holds references, so the archive and the workbook must outlive it.
class TWorkbookReader {
 public:
  TWorkbookReader(TWorkbookArchive& AArchive, TWorkbook& AWorkbook) : FArchive(AArchive), FWorkbook(AWorkbook) {}

  void Read() {
    // Declared before the document, and so destroyed after it, because the document is parsed in
    // place inside these bytes. The other methods that parse a part keep the same order.
    std::string bytes;
    pugi::xml_document book;
    if (!FArchive.ReadXml("xl/workbook.xml", bytes, book)) FArchive.Fail("xl/workbook.xml");
    const pugi::xml_node root = book.document_element();
    const std::string_view date1904 = Attribute(Child(root, "workbookPr"), "date1904").as_string();
    F1904 = date1904 == "1" || date1904 == "true";
    // Fills the part names tested next. Without a strings or styles part the reading goes on with
    // that table empty.
    ReadRelationships();
    if (!FSharedStringsPart.empty()) ReadSharedStrings(FSharedStringsPart);
    if (!FStylesPart.empty()) ReadStyles(FStylesPart);
    ForEachChild(Child(root, "sheets"), "sheet", [&](const pugi::xml_node& sheet) {
      // Added before its part is looked up, so a sheet without a worksheet part, such as a chart
      // sheet, stays as an empty one and the positions match the workbook's list.
      TWorksheet& target = FWorkbook.AddSheet(sheet.attribute("name").as_string());
      const auto part = FWorksheetParts.find(Attribute(sheet, "id").as_string());
      if (part != FWorksheetParts.end()) ReadSheet(part->second, target);
    });
  }

 private:
  void ReadRelationships() {
    std::string bytes;
    pugi::xml_document rels;
    if (!FArchive.ReadXml("xl/_rels/workbook.xml.rels", bytes, rels)) return;
    ForEachChild(rels.document_element(), "Relationship", [&](const pugi::xml_node& rel) {
      const std::string_view type = rel.attribute("Type").as_string();
      const std::string_view target = rel.attribute("Target").as_string();
      // An external target lies outside the archive and is skipped before ResolveTarget could
      // refuse the whole workbook for it.
      if (std::string_view(rel.attribute("TargetMode").as_string()) == "External") return;
      // Only the end of the type is compared, because the transitional and strict forms of the
      // format use different namespaces before it.
      if (type.ends_with("/worksheet"))
        FWorksheetParts[rel.attribute("Id").as_string()] = ResolveTarget(FArchive, target);
      else if (type.ends_with("/sharedStrings"))
        FSharedStringsPart = ResolveTarget(FArchive, target);
      else if (type.ends_with("/styles"))
        FStylesPart = ResolveTarget(FArchive, target);
    });
  }

  // A string item's text: its own "t", or its rich runs' texts; phonetic runs are left out.
  static std::string StringItemText(const pugi::xml_node& AItem) {
    std::string text;
    for (pugi::xml_node child = AItem.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = LocalName(child);
      if (name == "t") text += child.text().get();
      // Runs are joined without a separator: two runs holding Ab and c give Abc.
      if (name == "r") text += Child(child, "t").text().get();
    }
    return text;
  }

  void ReadSharedStrings(const std::string& APart) {
    std::string bytes;
    pugi::xml_document doc;
    if (!FArchive.ReadXml(APart, bytes, doc)) return;
    // An empty item is added too; leaving it out would shift the index of every string after it.
    ForEachChild(doc.document_element(), "si", [&](const pugi::xml_node& item) { FSharedStrings.push_back(StringItemText(item)); });
  }

  static bool IsBuiltInDateFormat(std::int32_t AID) { return (AID >= 14 && AID <= 22) || (AID >= 45 && AID <= 47); }

  void ReadStyles(const std::string& APart) {
    std::string bytes;
    pugi::xml_document doc;
    if (!FArchive.ReadXml(APart, bytes, doc)) return;
    const pugi::xml_node root = doc.document_element();
    std::unordered_map<std::int32_t, std::string> custom;
    // Read before the cell styles, which look their codes up here. If an ID occurs twice, the
    // later code wins.
    ForEachChild(Child(root, "numFmts"), "numFmt", [&](const pugi::xml_node& format) {
      custom[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").as_string();
    });
    ForEachChild(Child(root, "cellXfs"), "xf", [&](const pugi::xml_node& xf) {
      const std::int32_t id = xf.attribute("numFmtId").as_int();
      const auto found = custom.find(id);
      // The workbook's own code goes before the built-in one of the same ID. An ID known to
      // neither gives an empty code, which becomes index 0, General.
      const std::string code = found != custom.end() ? found->second : std::string(BuiltInNumberFormat(id));
      TCellStyle style;
      style.Format = FWorkbook.NumberFormatIndex(code);
      style.DateKind = DateFormatKindOfCode(code);
      if (IsBuiltInDateFormat(id) && found == custom.end() && style.DateKind == TDateFormatKind::None)
        style.DateKind = TDateFormatKind::Date;
      FStyles.push_back(style);
    });
  }

  // "B12" as row 11, column 1; beyond XFD1048576 or malformed raises.
  void ParseReference(const std::string& APart, std::string_view ARef, std::int32_t& ARow, std::int32_t& ACol) const {
    std::size_t i = 0;
    // Letters count from A as 1: AB7 gives 1 * 26 + 2 = 28, so column 27, and row 6. A fourth
    // letter is still taken in, but the smallest such name, AAAA, is already 18279 and fails the
    // column limit.
    std::int64_t col = 0;
    while (i < ARef.size() && i < 4 && ARef[i] >= 'A' && ARef[i] <= 'Z') col = col * 26 + (ARef[i++] - 'A' + 1);
    std::int64_t row = 0;
    const auto [end, error] = std::from_chars(ARef.data() + i, ARef.data() + ARef.size(), row);
    // The number has to reach the end of the text and at least one capital letter has to come
    // first, so B12x, b12 and 12 all raise.
    if (i == 0 || error != std::errc() || end != ARef.data() + ARef.size() || row < 1 || row > kWorkbookMaxRows ||
        col > kWorkbookMaxColumns)
      FArchive.Fail(APart + ": " + std::string(ARef.substr(0, 32)));
    ARow = static_cast<std::int32_t>(row - 1);
    ACol = static_cast<std::int32_t>(col - 1);
  }

  // A value below 1 is a time of day in either system.
  double ToDate(double AValue) const {
    // Stored 1 is 2.1.1904 in that system and becomes 1463; 0.5 stays noon.
    if (F1904) return AValue >= 1 ? AValue + k1904Offset : AValue;
    // The 1900 system counts a 29.2.1900 that never was: only the days before it differ.
    return AValue >= 1 && AValue < 61 ? AValue + 1 : AValue;
  }

  double ParseNumber(const std::string& APart, std::int32_t ARow, std::int32_t ACol, std::string_view AText) const {
    double value = 0;
    // from_chars ignores the locale, so the decimal separator is a point on every machine.
    const auto [end, error] = std::from_chars(AText.data(), AText.data() + AText.size(), value);
    // The whole text must be used up. from_chars also accepts inf and nan, which isfinite turns
    // away.
    if (error != std::errc() || end != AText.data() + AText.size() || !std::isfinite(value))
      FArchive.Fail(APart + ": " + CellName(ARow, ACol));
    return value;
  }

  void ReadCell(const std::string& APart, const pugi::xml_node& ACell, std::int32_t ARow, std::int32_t ACol, TWorksheet& ASheet) {
    const std::string_view type = ACell.attribute("t").as_string();
    const std::int64_t styleIndex = ACell.attribute("s").as_llong();
    // A cell without a style attribute reads as 0 and takes the first style; an index outside the
    // list takes the default one instead of raising.
    const TCellStyle style = styleIndex > 0 && styleIndex < static_cast<std::int64_t>(FStyles.size())
                                 ? FStyles[static_cast<std::size_t>(styleIndex)]
                                 : (styleIndex == 0 && !FStyles.empty() ? FStyles[0] : TCellStyle{});
    // Handled before the value lookup below, because an inline string keeps its text in another
    // element.
    if (type == "inlineStr") return ASheet.SetText(ARow, ACol, StringItemText(Child(ACell, "is")), style.Format);
    const pugi::xml_node valueNode = Child(ACell, "v");
    if (!valueNode) return;  // a formula without a cached value, or a styled empty cell
    const std::string_view text = valueNode.text().get();
    if (type == "s") {
      // The value is a position in the shared strings; one past their end raises, as does each
      // such cell when no strings were read.
      std::uint64_t index = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
      if (error != std::errc() || end != text.data() + text.size() || index >= FSharedStrings.size())
        FArchive.Fail(APart + ": " + CellName(ARow, ACol) + " " + std::string(text.substr(0, 32)));
      return ASheet.SetText(ARow, ACol, FSharedStrings[static_cast<std::size_t>(index)], style.Format);
    }
    // Cached formula texts and error values such as #DIV/0! are both kept as plain text.
    if (type == "str" || type == "e") return ASheet.SetText(ARow, ACol, text, style.Format);
    if (type == "b") return ASheet.SetText(ARow, ACol, text == "1" ? "TRUE" : "FALSE");
    if (type == "d") {
      // The text names the calendar day itself, so the shift of ToDate does not apply.
      bool ok = false;
      const double date = TryISO8601ToDate(text, ok);
      if (!ok) FArchive.Fail(APart + ": " + CellName(ARow, ACol));
      return ASheet.SetDateTime(ARow, ACol, date, style.Format);
    }
    const double value = ParseNumber(APart, ARow, ACol, text);
    // Must come before the integer test: most dates without a time are whole numbers and would end
    // up as integers.
    if (style.DateKind != TDateFormatKind::None) return ASheet.SetDateTime(ARow, ACol, ToDate(value), style.Format);
    // Below 2^53 a double holds every whole number exactly. In General, 5 becomes an integer and
    // 5.5 a number; with the format 0.00 the 5 stays a number and keeps that format.
    if (style.Format == 0 && value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
      return ASheet.SetInteger(ARow, ACol, value);
    ASheet.SetNumber(ARow, ACol, value, style.Format);
  }

  void ReadColumns(const pugi::xml_node& ARoot, TWorksheet& ASheet) {
    ForEachChild(Child(ARoot, "cols"), "col", [&](const pugi::xml_node& col) {
      const std::int64_t first = col.attribute("min").as_llong();
      const std::int64_t last = col.attribute("max").as_llong();
      const double width = col.attribute("width").as_double();
      // A bad entry is passed over, as it costs only a width. The negated comparison also catches
      // NaN, and the limit on last bounds the loop.
      if (first < 1 || last < first || last > kWorkbookMaxColumns || !(width > 0)) return;
      // The range counts from 1 and includes both ends: 2 to 4 sets columns 1, 2 and 3.
      for (std::int64_t c = first; c <= last; ++c) ASheet.ColumnWidths[static_cast<std::int32_t>(c - 1)] = width;
    });
  }

  void ReadSheet(const std::string& APart, TWorksheet& ASheet) {
    std::string bytes;
    pugi::xml_document doc;
    // A relationship named this part, so its absence raises here, unlike that of strings or
    // styles.
    if (!FArchive.ReadXml(APart, bytes, doc)) FArchive.Fail(APart);
    const pugi::xml_node root = doc.document_element();
    ReadColumns(root, ASheet);
    // Starts at -1 so that a first row without a number becomes row 0.
    std::int32_t rowIndex = -1;
    ForEachChild(Child(root, "sheetData"), "row", [&](const pugi::xml_node& row) {
      // The number is optional, and a row without one follows the row before it: after row 5
      // (index 4) comes index 5.
      if (const pugi::xml_attribute r = row.attribute("r")) {
        const std::int64_t number = r.as_llong();
        if (number < 1 || number > kWorkbookMaxRows) FArchive.Fail(APart + ": row " + std::string(r.as_string()).substr(0, 32));
        rowIndex = static_cast<std::int32_t>(number - 1);
      } else if (++rowIndex >= kWorkbookMaxRows) {
        FArchive.Fail(APart + ": row");
      }
      std::int32_t colIndex = -1;
      ForEachChild(row, "c", [&](const pugi::xml_node& cell) {
        std::int32_t cellRow = rowIndex;
        if (const pugi::xml_attribute r = cell.attribute("r")) {
          // Sets the column for the cells after it too: C3 gives column 2, and a next cell without
          // a reference gets 3. The row of the reference applies to this cell alone.
          ParseReference(APart, r.as_string(), cellRow, colIndex);
        } else if (++colIndex >= kWorkbookMaxColumns) {
          FArchive.Fail(APart + ": " + ColumnName(colIndex) + std::to_string(rowIndex + 1));
        }
        ReadCell(APart, cell, cellRow, colIndex, ASheet);
      });
    });
  }

  TWorkbookArchive& FArchive;
  TWorkbook& FWorkbook;
  bool F1904 = false;
  std::unordered_map<std::string, std::string> FWorksheetParts;  // relationship ID -> part
  std::string FSharedStringsPart;
  std::string FStylesPart;
  std::vector<std::string> FSharedStrings;
  std::vector<TCellStyle> FStyles;
};

std::unique_ptr<TWorkbook> ReadWorkbook(TWorkbookArchive& AArchive) {
  auto workbook = std::make_unique<TWorkbook>();
  // If reading throws, the unique_ptr frees what had been filled in.
  TWorkbookReader(AArchive, *workbook).Read();
  return workbook;
}

}  // namespace

std::unique_ptr<TWorkbook> LoadWorkbookFromFile(const std::string& AFileName) {
  int error = 0;
  zip_t* archive = zip_open(AFileName.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, error);
    // Copied, because the message belongs to zipError, which is released on the next line.
    const std::string reason = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    RaiseUnreadable(AFileName, reason);
  }
  TWorkbookArchive owner(AFileName, archive);
  return ReadWorkbook(owner);
}

std::unique_ptr<TWorkbook> LoadWorkbookFromBytes(std::string_view ABytes, std::string_view AFileName) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 leaves the buffer with the caller and libzip reads from it directly, so ABytes must stay
  // valid until the archive is discarded at the end of this function.
  zip_source_t* source = zip_source_buffer_create(ABytes.data(), ABytes.size(), 0, &zipError);
  zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
  if (archive == nullptr) {
    // The archive takes over the source only when opening succeeds; after a failure it is still
    // ours to free.
    if (source != nullptr) zip_source_free(source);
    const std::string reason = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    RaiseUnreadable(AFileName, reason);
  }
  zip_error_fini(&zipError);
  TWorkbookArchive owner(AFileName, archive);
  return ReadWorkbook(owner);
}

}  // namespace varnik
