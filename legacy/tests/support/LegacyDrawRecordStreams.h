// Stream builders for the drawing, column and picture records: each writes a record from the
// record itself, field by field in the stored layout (reserved bytes as 0), so a test sets the
// fields it cares about and reads them back. Records gated by the graphic version take the minor
// the enclosing graphic declares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/tests/support/LegacyMeasurementStreams.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik::legacytest {

namespace draw_codes {
// Writes drawing, picture and column records into a writer supplied by the caller and mostly
// returns that same writer, so calls can be chained or nested. Small records such as signs, lines,
// fills and fonts are written by their own functions, which the column writers call in stored
// order. Reserved bytes belong to the record that ends with them, so a nested record brings its
// own into the middle of the outer one. Where a layout grew, the minor version passed in must be
// the one the enclosing graphic declares, or a reader will look for fields at the wrong places.
inline constexpr std::uint16_t kBitmap = 1559;
inline constexpr std::uint16_t kDSTransOpt = 2052;
inline constexpr std::uint16_t kLTableCol = 3072;
}  // namespace draw_codes

inline TLegacyStreamWriter& Reserved(TLegacyStreamWriter& w, int count) {
  // A count of 0 writes nothing. The writer is returned so that a record can end with this call.
  for (int i = 0; i < count; ++i) w.Byte(0);
  return w;
}

// ---- drawing parameter records ----

inline TLegacyStreamWriter& WriteSign(TLegacyStreamWriter& w, const T3SSign& sign) {
  // A sign is stored index first, then SQu, with no reserved bytes, so several can follow one
  // another directly.
  return w.Int16(sign.SIdx).Byte(sign.SQu);
}

inline TLegacyStreamWriter& WriteFillSign(TLegacyStreamWriter& w, const T3SDSign& sign) {
  w.Byte(sign.MainSignC);
  // The loop runs over all elements the record holds, whatever MainSignC says, which keeps the
  // number of stored signs independent of that value.
  for (const T3SSign& main : sign.MainSign) WriteSign(w, main);
  WriteSign(w, sign.NebenSign);
  return w.Word32(sign.BackColor).Word32(sign.SignColor).Boolean(sign.Transparent);
}

// The four reserved bytes are part of this record and appear wherever it is embedded, as in
// WriteSymbolParam or the column writers.
inline TLegacyStreamWriter& WriteRasterFill(TLegacyStreamWriter& w, const TGLBT_RasterFillParam& fill) {
  WriteFillSign(w, fill.FillSign).Int16(fill.PenInd).Word32(fill.PenColor).Int16(fill.PenWidth);
  return Reserved(w, 4);
}

inline TLegacyStreamWriter& WriteBaseFill(TLegacyStreamWriter& w, const TGLBT_BaseFillParam& fill) {
  w.Descriptor(fill.SignTab).Byte(fill.FillType);
  // SignPenW lies between the fill sign and the pen fields. WriteRasterFill has no such field, so
  // it cannot be reused for this part.
  WriteFillSign(w, fill.FillSign).Int16(fill.SignPenW).Int16(fill.PenInd).Word32(fill.PenColor).Int16(fill.PenWidth);
  return Reserved(w, 4);
}

inline TLegacyStreamWriter& WriteBaseLine(TLegacyStreamWriter& w, const TGLBT_BaseLineParam& line) {
  w.Int16(line.PenInd).Word32(line.PenColor).Int16(line.PenWidth);
  return Reserved(w, 4);
}

inline TLegacyStreamWriter& WriteSymbolParam(TLegacyStreamWriter& w, const TGLBT_SymbolParam& symbol) {
  w.Descriptor(symbol.SymbTab).Int16(symbol.SymbNr);
  // Two reserved blocks result: four bytes from the raster fill before BackMode, and four more
  // that close the symbol record.
  WriteRasterFill(w, symbol.SymbDraw).Byte(symbol.BackMode);
  return Reserved(w, 4);
}

// The face name as given: a test may store more than the 31 characters a reader keeps.
inline TLegacyStreamWriter& WriteFont(TLegacyStreamWriter& w, const TLegacyLogFont& font) {
  // Five 32-bit values and eight single bytes make 28 bytes in front of the face name, in the
  // member order of the Windows LOGFONT structure. The name is a string of varying length, so the
  // whole record has no fixed size and what follows cannot be found by a constant offset.
  w.Int32(font.lfHeight).Int32(font.lfWidth).Int32(font.lfEscapement).Int32(font.lfOrientation).Int32(font.lfWeight);
  w.Byte(font.lfItalic).Byte(font.lfUnderline).Byte(font.lfStrikeOut).Byte(font.lfCharSet);
  w.Byte(font.lfOutPrecision).Byte(font.lfClipPrecision).Byte(font.lfQuality).Byte(font.lfPitchAndFamily);
  return w.String(font.lfFaceName);
}

inline TLegacyStreamWriter& WriteTextParam(TLegacyStreamWriter& w, const TGLBT_TextParam& text) {
  w.String(text.TheText);
  WriteFont(w, text.TheFont).Word32(text.TextCol).Word16(text.TheAlign).Byte(text.BackMode).Word32(text.BackColor);
  w.Byte(text.TrcNumb);
  // The border line brings its own four reserved bytes, so the three flags start after those and
  // not directly after PenWidth.
  WriteBaseLine(w, text.RandLine).Boolean(text.IgnDBBS).Boolean(text.ReplBS).Boolean(text.WordBreak);
  return Reserved(w, 1);
}

// TXFont is embedded in the middle, so MSFact and the ten reserved bytes move with the length of
// the face name.
inline TLegacyStreamWriter& WriteDepthScale(TLegacyStreamWriter& w, const TGLPG_EMSkalaDP& scale) {
  w.Byte(scale.MSTyp).Byte(scale.MSOrient).Word32(scale.MSColSk).Word32(scale.MSColAn).Boolean(scale.MSMess);
  w.Real6(scale.MSStep).Boolean(scale.MSUseO).Real6(scale.MSBeg).Real6(scale.MSEnd).Byte(scale.MSTeil);
  WriteFont(w, scale.TXFont).Word32(scale.TXFontC).Byte(scale.TXKomma).Real6(scale.MSFact);
  return Reserved(w, 10);
}

inline TLegacyStreamWriter& WriteScale(TLegacyStreamWriter& w, const TGLPG_ScaleP& scale) {
  return w.Word16(scale.BSVerScale).Word16(scale.BSOVerScale).Real6(scale.BSDrawVon).Real6(scale.BSDrawBis)
      .Boolean(scale.BSDrawAuto).Boolean(scale.BSAutoScale).Boolean(scale.BSPageScale);
}

// Each group has its own limit. Minor 9 writes nothing, minor 10 writes ScaleVon and VertAlign,
// and minor 11 adds UserBreak and UserBreakD.
inline TLegacyStreamWriter& WriteExtScale(TLegacyStreamWriter& w, const TGLPG_ExtScaleP& scale, std::uint8_t minor) {
  if (minor > 9) w.String(scale.ScaleVon).Boolean(scale.VertAlign);
  if (minor > 10) w.Boolean(scale.UserBreak).Real6(scale.UserBreakD);
  return w;
}

// ---- pictures ----

// A bitmap object (1559): the byte count, then the bytes.
inline TLegacyStreamWriter& WriteBitmapObject(TLegacyStreamWriter& w, std::string_view bmpBytes) {
  return w.Code(draw_codes::kBitmap).RawMemo(bmpBytes);
}

// A picture record: the kind, the body bytes as given (see the body builders), then the tail.
inline TLegacyStreamWriter& WritePicture(TLegacyStreamWriter& w, std::uint8_t kind, std::string_view body,
                                         bool transparent = false, std::uint32_t monoColor = 0, bool oriXYLen = false) {
  // The kind is not checked against the body, so the caller pairs them, for example kind 2 with
  // MetafilePictureBody. The flags and the mono colour come after the body and are found only if
  // the body has exactly the length its kind implies.
  w.Byte(kind).Bytes(body).Boolean(transparent).Word32(monoColor).Boolean(oriXYLen);
  return Reserved(w, 3);
}

// This body starts with the object code of the bitmap, while the metafile and JPEG bodies start
// with a plain 16-bit zero.
inline std::string BitmapPictureBody(std::string_view bmpBytes) {
  TLegacyStreamWriter w;
  return WriteBitmapObject(w, bmpBytes).Take();
}
// Kind 2: the skipped 16-bit value, then the count and the metafile bytes.
inline std::string MetafilePictureBody(std::string_view metafileBytes) {
  TLegacyStreamWriter w;
  return w.Word16(0).RawMemo(metafileBytes).Take();
}
// Kind 4: the skipped 16-bit value, the type byte when the graphic's minor is above 14, then the
// count and the bytes.
inline std::string JpegPictureBody(std::string_view imageBytes, std::uint8_t minor, std::uint8_t typeByte = 1) {
  TLegacyStreamWriter w;
  w.Word16(0);
  // Minor 14 goes from the 16-bit value straight to the count; minor 15 has one byte in between.
  // The minor must match the graphic's, or that byte would be read as part of the count.
  if (minor > 14) w.Byte(typeByte);
  return w.RawMemo(imageBytes).Take();
}
// Kinds 5 and 6.
inline std::string NamePictureBody(std::string_view fileName) {
  TLegacyStreamWriter w;
  return w.String(fileName).Take();
}

// ---- column and picture records ----

inline TLegacyStreamWriter& WriteVarPict(TLegacyStreamWriter& w, const TGLPG_VarPictParam& picture) {
  w.String(picture.TheVar).Byte(picture.TrcNumb).Byte(picture.TXWhat).Byte(picture.ImageSource);
  w.Byte(picture.ImageLayer).Boolean(picture.PrintIcon);
  return Reserved(w, 1);
}

inline TLegacyStreamWriter& WriteSpecialColumn(TLegacyStreamWriter& w, const TGLPG_ESonderDP& column) {
  w.Descriptor(column.ActTabDesc).Boolean(column.ActTabAuto).Int16(column.SpezCode).Word32(column.DrawColor);
  // The argument is evaluated before WriteFont runs, so DrawText is written ahead of the font.
  WriteFont(w.Boolean(column.DrawText), column.TXFont).Word32(column.TXFontC);
  return Reserved(w, 15);
}

inline TLegacyStreamWriter& WriteGroundWaterColumn(TLegacyStreamWriter& w, const TGLPG_EGrundwDP& column) {
  w.Descriptor(column.ActTabDesc).Boolean(column.ActTabAuto).Byte(column.GWTrc);
  WriteFont(w, column.TXFont).Word32(column.TXFontC);
  w.Boolean(column.GWTiefe).Boolean(column.GWNN).Boolean(column.GWText).Byte(column.TXKomma).Boolean(column.GWAnstriche);
  w.Word32(column.GWASColor).Word32(column.GWDRColor);
  w.Boolean(column.GWCorrBreite).Boolean(column.TXFontOpaque).Boolean(column.GWText2);
  return Reserved(w, 13);
}

// This record has no reserved bytes and no code; the layer column embeds it among its query
// fields.
inline TLegacyStreamWriter& WriteQuerySign(TLegacyStreamWriter& w, const TQuerySign& sign) {
  return w.Descriptor(sign.SignTab).Int16(sign.SignNr1).Int16(sign.SignNr2).Word32(sign.PenCol).Word32(sign.BackCol);
}

inline TLegacyStreamWriter& WriteLayerColumn(TLegacyStreamWriter& w, const TGLPG_EDinColDP& c, std::uint8_t minor) {
  w.Descriptor(c.ActTabDesc).Boolean(c.ActTabAuto).Descriptor(c.ActQBEDesc);
  w.Byte(c.ColDrawType).Byte(c.TrcDrvBS).Byte(c.TrcDrvBSArt).Int16(c.TrcDrvBSWide).Boolean(c.BSColDraw);
  w.Byte(c.TrcDrvTxArt).Byte(c.TrcDrvTxAlign).Byte(c.TXWhat).String(c.TXFormel);
  w.Boolean(c.TXReducEqual).Boolean(c.TXTeufe).Boolean(c.TXTeufeNN).Boolean(c.TXGeologie);
  WriteFont(w, c.TXFont).Word32(c.TXFontC).Boolean(c.TXFontOpaque);
  WriteBaseLine(w, c.LNRand);
  WriteBaseLine(w, c.LNGrenze);
  WriteBaseLine(w, c.LNAnstrich);
  // TabUmrType is written while the argument is evaluated and so comes before the fill that it
  // precedes in the layout.
  WriteRasterFill(w.Byte(c.TabUmrType), c.TabUmrFill).Boolean(c.KSDraw).Word32(c.KSColor);
  w.Boolean(c.BSDrawFilter).Byte(c.SignLineWide).Byte(c.WhatSignUse).Boolean(c.NoDrawCol).Boolean(c.DrawVertLine);
  w.Boolean(c.BSTransparent).Boolean(c.DepthRelSubs).Boolean(c.IgnDBBS);
  // The query fields exist from minor 15. They stand before the reserved bytes, so with minor 14
  // the nine zeros follow IgnDBBS directly.
  if (minor > 14) {
    w.Boolean(c.SignSVQuery).Byte(c.SVQueryType).String(c.SVQueryField).String(c.SVQueryDef);
    WriteQuerySign(w, c.SVQuerySign).String(c.SVQueryFile).Int16(c.SVQueryID);
  }
  return Reserved(w, 9);
}

inline TLegacyStreamWriter& WriteSamplesColumn(TLegacyStreamWriter& w, const TGLPG_EProbenDP& c) {
  w.Byte(c.PrbDrawType).Byte(c.TrcDrvPB).Byte(c.TrcDrvPBArt).Int16(c.TrcDrvPBWide).Int16(c.TrcDrvPBHigh);
  w.Boolean(c.PBColDraw).Boolean(c.PBDrawInt).String(c.PBArten).Byte(c.TrcDrvTxArt).Byte(c.TrcDrvTxAlign);
  w.Byte(c.TXText).String(c.TXFormel).Boolean(c.TXTeufeNN).Boolean(c.TXAnstrich);
  WriteFont(w, c.TXFont).Word32(c.TXFontC);
  // The three lines share one layout and cannot be told apart in the stream. Swapping two calls
  // would still give a readable record, but with the lines exchanged.
  WriteBaseLine(w, c.LNGrenze);
  WriteBaseLine(w, c.LNAnstrich);
  WriteBaseLine(w, c.LNRand).Boolean(c.PBCorrBreite).Boolean(c.PBIgnoreLapp).Boolean(c.PBArtenAsExcl);
  return Reserved(w, 13);
}

inline TLegacyStreamWriter& WriteTransOpt(TLegacyStreamWriter& w, const TWBO_DSTransOpt& option) {
  // Unlike the plain records around it, this one is an object and starts with its code.
  return w.Code(draw_codes::kDSTransOpt).Byte(option.TabType).Boolean(option.UseText).String(option.TransKey)
      .Byte(option.TxAlign);
}

// transOpts: the TXTransOpt object's bytes (a null object when empty).
inline TLegacyStreamWriter& WriteWellColumn(TLegacyStreamWriter& w, const TGLPG_EAusbauDP& c, std::uint8_t minor,
                                            std::string_view transOpts = {}) {
  w.Word16(c.ASBHorScale).Byte(c.ASBHorScaleKorr).Boolean(c.ASBHorAutoScale).Byte(c.TrcDrvASB).Byte(c.TrcDrvASArt);
  w.Boolean(c.ASBColDraw).Boolean(c.ASBDrawWand).Word32(c.ASBWandColor).Int16(c.ASBLineWide);
  w.Byte(c.TrcDrvTxArt).Boolean(c.TXTeufe).Boolean(c.TXTeufeNN).Boolean(c.TXDummy);
  // The place of the object is always filled: without bytes from the caller a null object holds
  // it, so the font that follows stays where a reader expects it.
  if (transOpts.empty()) w.Null();
  else w.Bytes(transOpts);
  WriteFont(w, c.TXFont).Word32(c.TXFontC).Byte(c.ASBHorConst).Byte(c.SignLineWide);
  // ASBAutoDist and the distances come with minor 8. No count is written for them, so their number
  // is fixed by the size of ASBDistanzen, as it is for HideRT below.
  if (minor > 7) {
    w.Boolean(c.ASBAutoDist);
    for (std::int16_t distance : c.ASBDistanzen) w.Int16(distance);
  }
  w.Boolean(c.HideBohrl).Boolean(c.HideSEinb);
  for (bool hide : c.HideRT) w.Boolean(hide);
  return Reserved(w, 3);
}

// A selection collection of empty data selections of these names (none: an empty collection).
inline std::string SelectionsObject(std::initializer_list<std::string_view> names) {
  TLegacyStreamWriter w;
  w.Code(legacy_codes::kSelections).Header("Varnik30-Selection", 1, 0).Int32(static_cast<std::int32_t>(names.size()));
  // The calls run from the inside out: first the code of the selection, then its description with
  // the name, then a collection with count 0. All three append to the same writer.
  for (std::string_view name : names) Collection(GenericDes(w.Code(legacy_codes::kDatSelection), "", name, 0), 0);
  return w.Take();
}

// selections, secondSelections: the stored selection objects, written when minor is above 13.
inline TLegacyStreamWriter& WriteDataSeqColumn(TLegacyStreamWriter& w, const TGLPG_ESondiDP& c, std::uint8_t minor,
                                               std::string_view selections = {}, std::string_view secondSelections = {},
                                               std::uint32_t replacedValue = 0) {
  w.String(c.SondiName).Boolean(c.ActTabAuto).Real6(c.SOVerStep);
  w.Byte(c.SOVerTeil).Boolean(c.SOVerText).Boolean(c.SOVerNN).Byte(c.SOVerKomma);
  WriteBaseLine(w, c.SOVerMainLine);
  WriteBaseLine(w, c.SOVerHelpLine).Real6(c.SOHorStep);
  w.Byte(c.SOHorTeil).Boolean(c.SOHorLogScale).Boolean(c.SOHorSpiegel).Boolean(c.SOHorUser);
  w.Real6(c.SOHorUserVon).Real6(c.SOHorUserBis).Int16(c.SOHorAbstand).Boolean(c.SOHorText).Byte(c.SOHorKomma);
  WriteBaseLine(w, c.SOHorMainLine);
  WriteBaseLine(w, c.SOHorHelpLine).Boolean(c.SOGittVorder);
  WriteFont(w, c.SOGittFont).Word32(c.SOGittFontC).Boolean(c.SOHeaderDraw);
  WriteFont(w, c.SOWertFont).Word32(c.SOWertFontC);
  w.Boolean(c.SOWertWHor).Boolean(c.SOWertOverX).Boolean(c.SOWertCenter).Boolean(c.SOWertDNull).Boolean(c.SOWertINull);
  // The value between the two point widths does not come from the record. The caller supplies it,
  // 0 by default, and can pass a distinct number to see how a reader treats that place.
  WriteBaseLine(w, c.SOWertLine).Byte(c.SOTypVerb).Int16(c.SOPointWideX).Word32(replacedValue).Int16(c.SOPointWideY);
  WriteRasterFill(w, c.SOFill).Boolean(c.SOLineToNull).Byte(c.SOGittEndLen);
  // From minor 11 the grid fill, the symbol and the caption group are stored here. The two
  // exclusion flags after the block are written for any minor, so they must stay outside it.
  if (minor > 10) {
    WriteRasterFill(w, c.GittFill);
    WriteSymbolParam(w, c.SymbParam);
    WriteFont(w, c.SOCaptFont).String(c.PBArten).String(c.SecSondiName).String(c.SecPBArten).Byte(c.SODiffKomma);
  }
  w.Boolean(c.PBArtenAsExcl).Boolean(c.SecPBArtenAsExcl);
  if (minor > 13) {
    // Missing selections are written as a collection object with no items, not as a null object as
    // in the well column. With minor 13 or lower the argument is ignored.
    if (selections.empty()) w.Bytes(SelectionsObject({}));
    else w.Bytes(selections);
    if (secondSelections.empty()) w.Bytes(SelectionsObject({}));
    else w.Bytes(secondSelections);
  }
  return Reserved(w, 13);
}

// extraByte: the byte before TrcNumb that readers drop.
inline TLegacyStreamWriter& WriteTableCol(TLegacyStreamWriter& w, const TGLPG_LTableCol& col, std::uint8_t extraByte = 0) {
  // The column starts with its object code, so it can stand as an item among other stored objects.
  // The extra byte is 0 unless a test sets it to show that its value has no effect on TrcNumb.
  w.Code(draw_codes::kLTableCol).String(col.TextMakro).Byte(extraByte).Byte(col.TrcNumb);
  WriteFont(w, col.TXFont).Word32(col.TXFontC).Byte(col.HorAlign).Byte(col.VerAlign).Int16(col.ColWide);
  w.Boolean(col.IgnDBBS).Boolean(col.RemoveDups).Boolean(col.ReplBS);
  return Reserved(w, 5);
}

// colDefs: the ColDefs object's bytes (a null object when empty); selections as for the
// data-sequence column, written when minor is above 13; ReportDefs is written as none.
inline TLegacyStreamWriter& WriteReportColumn(TLegacyStreamWriter& w, const TGLPG_LTableParam& c, std::uint8_t minor,
                                              std::string_view colDefs = {}, std::string_view selections = {}) {
  w.Descriptor(c.ActTabDesc).Boolean(c.ActTabAuto).Int16(c.TopMargin);
  // TopMargin is stored for any minor, the other three margins only from 13.
  if (minor > 12) w.Int16(c.BottomMargin).Int16(c.LeftMargin).Int16(c.RightMargin);
  WriteBaseLine(w, c.LNRand);
  WriteBaseLine(w, c.LNHorLines);
  WriteBaseLine(w, c.LNVerLines);
  if (colDefs.empty()) w.Null();
  else w.Bytes(colDefs);
  // The null object fills the place of ReportDefs, which exists from the same minor as PBArten.
  // Minor 12 has neither, minor 13 has both, and minor 14 adds the selections further down.
  if (minor > 12) w.String(c.PBArten).Null();
  w.Boolean(c.PBArtenAsExcl).Boolean(c.CheckEmptyLines).Boolean(c.CheckColBeg);
  if (minor > 13) {
    if (selections.empty()) w.Bytes(SelectionsObject({}));
    else w.Bytes(selections);
  }
  return Reserved(w, 13);
}

}  // namespace varnik::legacytest
