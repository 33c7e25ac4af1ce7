// The report PDF of a layout collection: the entries resolved to their references once, then
// drawn in order, a multi-object layout's run repeated per object of its frame. Only what such a
// run may repeat is copied: a copy is a stream round trip of its layout, a tenth of a report.
#include "drawings/layouts/LayoutReport.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/text/StringList.h"
#include "core/util/AnswerBounds.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestLock.h"
#include "core/util/VarnikError.h"
#include "drawings/layouts/LayoutLists.h"
#include "graphics/device/PdfDocument.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalRequest.h"

namespace varnik {

namespace {

// One report entry: the reference's loaded layout and its working copy; both null when the entry
// names no reference or one without a loaded layout (such entries are skipped). Whether it is a
// multi-object layout is taken before any layout is filled.
struct TReportEntry {
  TGClass_Graphic* Loaded = nullptr;
  TGClass_Graphic* WorkingCopy = nullptr;
  bool MultiObject = false;
};

// Entries name references by ID: the reference with that ID, at its position in ID order,
// which is also the position of its working copy.
std::vector<TReportEntry> ResolveEntries(const TGClass_LayoutReferenceList& AList,
                                         const std::vector<std::uint32_t>& AEntries) {
  const TGClass_LayoutReferences* references = AList.GetLayoutReferences();
  const TGClass_LayoutCollection* copies = AList.RuntimeLayouts();
  std::vector<TReportEntry> entries(AEntries.size());
  for (std::size_t e = 0; e < AEntries.size(); ++e) {
    for (std::int32_t i = 0; references != nullptr && i < references->Count(); ++i) {
      const TGClass_LayoutReference* reference = references->ReferenceAt(i);
      if (reference == nullptr || reference->ID() != AEntries[e]) continue;
      TGClass_Graphic* copy = copies != nullptr ? copies->LayoutAt(i) : nullptr;
      if (TGClass_Graphic* loaded = reference->ReferencedLayout(); loaded != nullptr && copy != nullptr)
        entries[e] = {loaded, copy, loaded->HasMFrames()};
      break;
    }
  }
  return entries;
}

// The IDs of the entries a multi-object run may repeat: every entry after the first one whose ID
// names a multi-object layout. Only these need working copies; the rest are drawn as loaded.
std::vector<std::uint32_t> RepeatableIDs(const TGClass_LayoutReferenceList& AList,
                                         const std::vector<std::uint32_t>& AEntries) {
  const TGClass_LayoutReferences* references = AList.GetLayoutReferences();
  const auto namesMultiObjectLayout = [references](std::uint32_t AID) {
    for (std::int32_t i = 0; references != nullptr && i < references->Count(); ++i) {
      const TGClass_LayoutReference* reference = references->ReferenceAt(i);
      if (reference != nullptr && reference->ID() == AID && reference->ReferencedLayout() != nullptr &&
          reference->ReferencedLayout()->HasMFrames())
        return true;
    }
    return false;
  };
  const auto first = std::ranges::find_if(AEntries, namesMultiObjectLayout);
  return first == AEntries.end() ? std::vector<std::uint32_t>() : std::vector<std::uint32_t>(first + 1, AEntries.end());
}

class TReportDrawing {
 public:
  TReportDrawing(std::vector<TReportEntry> AEntries, TGO_PortalData& APortalData, TVarnikSynPDFDocument& APdf)
      : FEntries(std::move(AEntries)), FPortalData(APortalData), FPdf(APdf) {}

  std::int32_t Draw() {
    const std::size_t count = FEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
      TGClass_Graphic* layout = FEntries[i].Loaded;
      if (layout == nullptr) continue;
      CheckAnswerProgress();
      const bool hasObjects = Fill(*layout, FPortalData);
      Append(*layout);
      if (!hasObjects || i + 1 == count) continue;
      const std::size_t last = RunEnd(i);
      if (last == i) continue;
      RepeatRunPerObject(*layout, i + 1, last);
      i = last;
    }
    return FPage;
  }

 private:
  // The last entry of the run after entry i: the entry before the next valid multi-object
  // layout, else the last valid entry; invalid entries move nothing.
  std::size_t RunEnd(std::size_t i) const {
    std::size_t last = i + 1;
    for (std::size_t j = i + 1; j < FEntries.size(); ++j) {
      if (FEntries[j].Loaded == nullptr) continue;
      if (FEntries[j].MultiObject) return j - 1;
      last = j;
    }
    return last;
  }

  void RepeatRunPerObject(TGClass_Graphic& AMultiObjectLayout, std::size_t AFirst, std::size_t ALast) {
    TStringList objectIDs;
    AMultiObjectLayout.PORTAL_GetMFrameObjectIDs(objectIDs);
    TGO_PortalData single;
    single.AssignPortalData(FPortalData);
    for (const std::string& objectID : objectIDs) {
      single.ObjectIDs.Clear();
      single.ObjectIDs.Add(objectID);
      for (std::size_t j = AFirst; j <= ALast; ++j) {
        TGClass_Graphic* copy = FEntries[j].WorkingCopy;
        if (copy == nullptr) continue;
        CheckAnswerProgress();
        Fill(*copy, single);
        Append(*copy);
      }
    }
  }

  // Filling a layout reads the databases and the shared caches: under the request lock, which
  // a report run by the service takes again for it.
  static bool Fill(TGClass_Graphic& ALayout, TGO_PortalData& APortalData) {
    const TRequestLockTaken taken;
    return ALayout.PORTAL_DataToLayout(APortalData);
  }

  // A filled layout's pages read only what it owns. They count on from the report's: the page
  // bound holds for the whole report, checked before each page is recorded.
  void Append(TGClass_Graphic& ALayout) { FPage = ALayout.AttachToPDFDocument(FPdf, FPage, false); }

  std::vector<TReportEntry> FEntries;
  TGO_PortalData& FPortalData;
  TVarnikSynPDFDocument& FPdf;
  std::int32_t FPage = 1;
};

}  // namespace

void PrepareReportWorkingCopies(TGClass_LayoutReferenceList& AList, const std::vector<std::uint32_t>& AEntries) {
  AList.PrepareRuntimeLayouts(RepeatableIDs(AList, AEntries));
}

std::int32_t DrawLayoutReport(TGClass_LayoutReferenceList& AList, const std::vector<std::uint32_t>& AEntries,
                              TGO_PortalData& APortalData, TVarnikSynPDFDocument& APdf) {
  return TReportDrawing(ResolveEntries(AList, AEntries), APortalData, APdf).Draw();
}

// The document is built in memory: no temporary file is named, emptied and opened again, so no
// other process can take its name in between.
std::string PORTAL_ProduceReport(TGClass_LayoutReferenceList& AList, const TPortalRequest& ARequest) {
  const std::string& reportName = ARequest.ReportName;
  const TGClass_LayoutReports* reports = AList.GetLayoutReports();
  const TGClass_LayoutReport* report = reports != nullptr ? reports->GetReportByName(reportName) : nullptr;
  PrepareReportWorkingCopies(AList, report != nullptr ? report->IDs() : std::vector<std::uint32_t>());
  if (AList.RuntimeLayouts() == nullptr || AList.RuntimeLayouts()->Count() == 0)
    throw EVarnikError::CreateResFmt(kMsgNoLayoutsInList, EC_LayoutEngine_Error, {AList.GetDisplayname()});
  if (report == nullptr) throw EVarnikError::CreateResFmt(kMsgNotInLayoutList, EC_LayoutEngine_Error, {reportName});
  TGO_PortalData portalData;
  portalData.InitFromRequest(ARequest);
  // The collection and its layouts are the request's own: other requests run while the pages
  // are recorded and the document is made.
  LetRequestLockGo();
  TVarnikSynPDFDocument pdf;
  pdf.BeginDoc();
  try {
    DrawLayoutReport(AList, report->IDs(), portalData, pdf);
  } catch (const std::exception&) {
    // The drawing's error is the one reported; the document is ended as far as it got.
    try {
      pdf.EndDoc();
    } catch (const std::exception&) {
    }
    throw;
  }
  pdf.EndDoc();
  return pdf.Bytes();
}

}  // namespace varnik
