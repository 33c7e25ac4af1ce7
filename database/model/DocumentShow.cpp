// Showing documents: preparation through the registered content preparer, the file of a
// document (the gate for linked files, an exclusive copy for stored ones), "/ShowDocument"
// and the portal maps.
#include "database/model/DocumentShow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/app/MethodList.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/ui/UIBridge.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/SafeFile.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {


// Turns document items into something that can be shown: prepared content in memory, a file on
// disk, an answer text or a portal map. TDocumentShow gets content from TDocumentStore when it is
// stored, and through OpenAdmittedLinkedFile when it is linked, apart from web links, whose name
// is passed on as it is. Drawing and map work goes to the objects held in the registration slots,
// which are shared by the whole process and must be filled before requests need them. Stored
// content becomes a temporary copy that has to be deleted after use, whereas a linked file is
// handed out under its own path.
VARNIK_VALUE_SLOT(ContentPreparerSlot, IDocumentContentPreparer*, "RegisterDocumentContentPreparer",
                  "documents (drawings)");
VARNIK_VALUE_SLOT(LinkRetargeterSlot, IDocumentLinkRetargeter*, "RegisterDocumentLinkRetargeter",
                  "document links of copied graphics and maps (drawings)");
VARNIK_VALUE_SLOT(PortalMapProducerSlot, IPortalMapProducer*, "RegisterPortalMapProducer", "maps (maps)");
VARNIK_VALUE_SLOT(MapProjectIDTranslatorSlot, IMapProjectIDTranslator*, "RegisterMapProjectIDTranslator",
                  "project IDs of maps (maps)");

// The picture types in the order of their picture kinds 1 to 8.
constexpr std::array<std::string_view, 8> kPictureTypes = {"JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};

// The kind is the position in kPictureTypes plus one, so "PNG" at index 3 gives 4 and "TIF" gives
// 8; 0 means no picture. Reordering the table would change the kinds passed to the content
// preparer.
std::int32_t PictureKind(std::string_view AType) {
  for (std::size_t i = 0; i < kPictureTypes.size(); ++i)
    if (SameTextAscii(AType, kPictureTypes[i])) return static_cast<std::int32_t>(i) + 1;
  return 0;
}

bool IsOneOf(std::string_view AType, std::initializer_list<std::string_view> ATypes) {
  for (std::string_view type : ATypes)
    if (SameTextAscii(AType, type)) return true;
  return false;
}

// Types refused here are never loaded for a preview. "VLL" and "RTF" pass, although
// DOCUMENTS_ADCPrepare gives them only an information text after loading their content.
bool CanPreview(std::string_view AType) {
  return PictureKind(AType) != 0 || IsOneOf(AType, {"WMF", "EMF", "VLO", "VGF", "VLL", "RTF", "VGM"});
}

// Each character is replaced by itself, so the length stays the same and a CR LF pair becomes two
// blanks.
std::string WithoutLineBreaks(std::string_view AValue) {
  std::string result(AValue);
  for (char& c : result)
    if (c == '\r' || c == '\n') c = ' ';
  return result;
}

// The information that stands in for a preview.
void SetPreviewInfo(TGClass_DocumentItem& AItem, std::uint16_t AMessageID) {
  // An empty document and a document link have their own texts; AMessageID is used only in the
  // last case, as part of the text, while ADC_MsgID is then kMsgCannotPreview.
  auto info = std::make_unique<TADCInfo>();
  if (AItem.IsNULL()) {
    info->ADC_Info = GetResourceText(kMsgWithoutDocument);
    info->ADC_MsgID = kMsgWithoutDocument;
  } else if (AItem.IsADCL()) {
    info->ADC_Info = GetResourceText(kMsgDocumentLink);
    info->ADC_MsgID = kMsgDocumentLink;
  } else {
    info->ADC_Info = GetResourceTextFmt(
        kMsgCannotPreview, {GetFileTypeDescription("." + AItem.ADC_TYPE()), GetResourceText(AMessageID)});
    info->ADC_MsgID = kMsgCannotPreview;
  }
  // The server has no shell icons: ADC_ICON stays as it was.
  AItem.SetPrepared(std::move(info));
}

// Accepts an ID column delivered as integer, real or text. Reals lose their fraction, and text is
// read up to the first character that is no digit: "12x" gives 12, "abc" leaves -1.
// ReadMapDocument takes -1 as a map that was not found.
std::int32_t IntegerOf(const TVDOValue& AValue) {
  if (const auto* number = std::get_if<std::int64_t>(&AValue)) return static_cast<std::int32_t>(*number);
  if (const auto* real = std::get_if<double>(&AValue)) return static_cast<std::int32_t>(*real);
  if (const auto* text = std::get_if<std::string>(&AValue)) {
    std::int32_t value = -1;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
  }
  return -1;
}

// The whole text must be a number in the 32-bit range: " 42 " gives 42, while "42a", "+5" and an
// empty text are refused. AValue may already be changed when the result is false ("42a" leaves 42
// in it), so use it only after true.
bool ParseInteger(std::string_view AText, std::int32_t& AValue) {
  const std::string text = Trim(AText);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), AValue);
  return error == std::errc() && end == text.data() + text.size();
}

// The slot's initial source, which gives DocumentSizeLimit() a function to call before the service
// registers its own.
std::int64_t DefaultDocumentSizeLimit() { return kDefaultDocumentSizeLimit; }

VARNIK_VALUE_SLOT(DocumentSizeLimitSlot, TDocumentSizeLimitSource, "RegisterDocumentSizeLimit",
                  "service limits (service)", &DefaultDocumentSizeLimit);

// A document of exactly the limit passes: with the default, 1073741824 bytes are accepted and
// 1073741825 are refused. The limit is fetched once so that the comparison and the message use the
// same number.
void CheckDocumentSize(std::int64_t ASize, const std::string& AName) {
  const std::int64_t limit = DocumentSizeLimit();
  if (ASize > limit) throw EVarnikError::CreateResFmt(kMsgDocumentOverSizeLimit, {AName, std::to_string(limit)});
}

// The linked file as the item's gate admits it, opened and handed to AUse with its size. The
// gate resolves links, so the resolved path is opened without following one and without
// blocking: a FIFO or a device would otherwise hold the request lock. Only a regular file,
// checked before and again on the descriptor, within the size limit, is admitted. Refused or
// missing it is answered with the stored name under AMessageID (3692 preparing, 1632
// providing), never the resolved path.
void OpenAdmittedLinkedFile(const TGClass_DocumentItem& AItem, const std::string& APhysicalName,
                            std::uint16_t AMessageID,
                            const std::function<void(const std::string&, int, std::int64_t)>& AUse) {
  std::string resolved;
  struct stat info {};
  // IsUAN is tested first, so a web link or an empty document never reaches the path resolution.
  // lstat does not follow links, so a link at the resolved path fails the regular file test below.
  if (AItem.IsUAN() || !AItem.ResolveLinkedFile(APhysicalName, resolved) || ::lstat(resolved.c_str(), &info) != 0)
    throw EVarnikError::CreateResFmt(AMessageID, {AItem.ADC_FILE()});
  if (!S_ISREG(info.st_mode)) throw EVarnikError::CreateResFmt(kMsgLinkedDocumentNotRegular, {AItem.ADC_FILE()});
  const TFileDescriptor file(::open(resolved.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) throw EVarnikError::CreateResFmt(AMessageID, {AItem.ADC_FILE()});
  // The name may stand for another file since lstat, so the test is repeated on the opened one.
  // This call also refills info, which makes the size checked and passed on below that of the open
  // file.
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    throw EVarnikError::CreateResFmt(kMsgLinkedDocumentNotRegular, {AItem.ADC_FILE()});
  CheckDocumentSize(info.st_size, AItem.ADC_FILE());
  // The descriptor belongs to this function; AUse must finish with it before it returns and must
  // not keep it.
  AUse(resolved, file.Get(), info.st_size);
}

// Runs all the checks but keeps only the resolved path, for callers that need a file name and not
// the content.
std::string AdmittedLinkedFile(const TGClass_DocumentItem& AItem, const std::string& APhysicalName,
                               std::uint16_t AMessageID) {
  std::string admitted;
  OpenAdmittedLinkedFile(AItem, APhysicalName, AMessageID,
                         [&](const std::string& AResolved, int, std::int64_t) { admitted = AResolved; });
  return admitted;
}

// The linked file's bytes, read from the descriptor that passed the checks (a file that grows
// meanwhile is read up to the size it had).
std::vector<std::uint8_t> ReadAdmittedLinkedFile(const TGClass_DocumentItem& AItem, const std::string& APhysicalName,
                                                 std::uint16_t AMessageID) {
  std::vector<std::uint8_t> data;
  OpenAdmittedLinkedFile(AItem, APhysicalName, AMessageID, [&](const std::string&, int AFile, std::int64_t ASize) {
    // The buffer gets the size that was checked, and the loop collects short reads: 10000 bytes
    // may arrive as 8192 and then 1808. An empty file skips the loop and gives an empty result.
    data.resize(static_cast<std::size_t>(ASize));
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::read(AFile, data.data() + done, data.size() - done);
      // An interrupted call has read nothing and is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EVarnikError::CreateResFmt(AMessageID, {AItem.ADC_FILE()});
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    // If the file shrank meanwhile, read returned 0 early; cutting the buffer to what arrived
    // keeps zero bytes from being taken for content.
    data.resize(done);
  });
  return data;
}

}  // namespace

void RegisterDocumentContentPreparer(IDocumentContentPreparer* APreparer) { ContentPreparerSlot().Replace(APreparer); }
void RegisterDocumentLinkRetargeter(IDocumentLinkRetargeter* ARetargeter) { LinkRetargeterSlot().Replace(ARetargeter); }
IDocumentLinkRetargeter* DocumentLinkRetargeter() { return LinkRetargeterSlot().Get(); }
void RegisterDocumentSizeLimit(TDocumentSizeLimitSource ASource) { DocumentSizeLimitSlot().Replace(ASource); }
// The registered function is called each time, so a changed setting takes effect without a new
// registration.
std::int64_t DocumentSizeLimit() { return DocumentSizeLimitSlot().Get()(); }
void RegisterPortalMapProducer(IPortalMapProducer* AProducer) { PortalMapProducerSlot().Replace(AProducer); }
void RegisterMapProjectIDTranslator(IMapProjectIDTranslator* ATranslator) {
  MapProjectIDTranslatorSlot().Replace(ATranslator);
}
IMapProjectIDTranslator* MapProjectIDTranslator() { return MapProjectIDTranslatorSlot().Get(); }

std::string ShowDocumentAnswerText(std::string_view AFileName, bool ADeleteTempFile, std::string_view ADocumentType,
                                   std::string_view AName) {
  // No line break follows the last value, so anything appended to the answer must bring its own.
  return "[DOCUMENT]\r\nFileName=" + WithoutLineBreaks(AFileName) +
         "\r\nDeleteTempFile=" + (ADeleteTempFile ? "1" : "0") + "\r\nDocumentType=" + RemoveControlChars(ADocumentType) +
         "\r\nName=" + WithoutLineBreaks(AName);
}

void WriteExclusiveDocumentCopy(const std::string& AFileName, const std::vector<std::uint8_t>& AData) {
  // unlink removes a link itself, never its target; O_EXCL then refuses whatever appears in
  // between, so the copy is never written through someone else's file.
  ::unlink(AFileName.c_str());
  const int fd = ::open(AFileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw EVarnikError::CreateResFmt(kMsgUnableToOpenFile, EC_IOError, {AFileName});
  std::size_t written = 0;
  bool failed = false;
  // write may take only part of the data, so the loop continues from what was written. Empty data
  // skips it and leaves an empty file.
  while (written < AData.size()) {
    const ssize_t n = ::write(fd, AData.data() + written, AData.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 also counts as a failure, since repeating it could go on without end.
    if (n <= 0) {
      failed = true;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // close can report a write error that was held back until then, so its result decides too
  // whether the copy is complete.
  if (::close(fd) != 0) failed = true;
  // A partly written copy is removed, so after an exception the caller has no file to delete.
  if (failed) {
    ::unlink(AFileName.c_str());
    throw EVarnikError::CreateResFmt(kMsgUnableToOpenFile, EC_IOError, {AFileName});
  }
}

std::string DocumentCopyFileName(std::string_view ADocumentType) {
  // Only the folder and the base name of the temporary name are used. The reserved file itself is
  // removed because the copy gets a longer name; a failure to remove it does not matter here.
  const std::filesystem::path reserved(CreateTempFileName());
  std::error_code ignored;
  std::filesystem::remove(reserved, ignored);
  // A control character would make the answer text name another file than the copy.
  std::string extension = RemoveControlChars(ADocumentType);
  // A path delimiter in the type would move the copy to another folder; the type "a/b" therefore
  // ends the name as "a_b".
  for (char& c : extension)
    if (c == '/' || c == '\\') c = '_';
  return (reserved.parent_path() / reserved.stem()).string() + " (" + GetResourceText(kMsgVarnikSystem) + " " +
         GetResourceText(kMsgDocument) + ")." + extension;
}

// ---- Preparing ----

void TDocumentShow::DOCUMENTS_ADCPrepare(TGClass_DocumentItem& AItem, TADC_PrepareOptions AOptions) {
  // An item that is already prepared is left alone, even when this call brings other options.
  if (AItem.ADC_PRDATA() != nullptr) return;
  const std::string type = AItem.ADC_TYPE();
  if (!CanPreview(type)) {
    if (!AItem.ADC_CreateFromURL) SetPreviewInfo(AItem, kMsgShowDocument);
    return;
  }
  // Unloading first makes the content be read afresh below. With AdcPo_WithoutUnLoad, content
  // already in memory stays and the read is skipped.
  if ((AOptions & AdcPo_WithoutUnLoad) == 0) AItem.UnLoadData();
  const TGActionScope progress(kMsgLoadDocumentData, 2);
  try {
    if (AItem.ADC_DATA() == nullptr) {
      TDocumentStore store(FDatabase);
      // An empty physical name means that the content is stored in the database; any other name is
      // a linked file and must pass the gate.
      const std::string physical = store.DOCUMENTS_GetDocumentFileName(AItem.ADC_FILE());
      if (physical.empty()) {
        store.DOCUMENTS_ReadDocumentData(AItem, true);
      } else {
        AItem.SetADC_DATABytes(ReadAdmittedLinkedFile(AItem, physical, kMsgFileDoesNotExist));
      }
    }
    progress.Action().ActionResInc = kMsgPrepareDocument;
    progress.Action().IncProgressPosition();
    if (SameTextAscii(type, "VLL")) {
      SetPreviewInfo(AItem, kMsgEditGraphic);
    } else if (SameTextAscii(type, "RTF")) {
      // A "VGM" without AdcPo_GraphicDisplay matches none of these branches: its content is
      // loaded, but neither a prepared form nor an information text is set.
      SetPreviewInfo(AItem, kMsgShowDocument);
    } else if (!SameTextAscii(type, "VGM") || (AOptions & AdcPo_GraphicDisplay) != 0) {
      // Thrown inside the try block, so a missing preparer is recorded on the item like any other
      // failure instead of always reaching the caller.
      if (ContentPreparerSlot().Get() == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
      AItem.SetPrepared(ContentPreparerSlot().Get()->PrepareContent(FDatabase, AItem, type, PictureKind(type), AOptions));
    }
  } catch (const std::exception& e) {
    TStringList lines;
    ErrorListToStrings(e, lines);
    lines.Add(GetResourceTextFmt(kMsgDocumentNotLoaded, {AItem.ADC_NAME(), AItem.ADC_ID()}));
    auto info = std::make_unique<TADCInfo>();
    // The lines are joined backwards to put the general message first: the errors A and B followed
    // by "not loaded" read "not loaded", B, A. The list thrown below keeps its original order.
    for (std::int32_t i = lines.Count() - 1; i >= 0; --i) {
      if (!info->ADC_Info.empty()) info->ADC_Info += "\r\n";
      info->ADC_Info += lines[i];
    }
    AItem.SetPrepared(std::move(info));
    // The item gets its text before this, so it can show the reason even when the caller receives
    // the exception.
    if ((AOptions & AdcPo_RaiseException) != 0) throw EVarnikError::CreateList(lines);
  }
}

void TDocumentShow::DOCUMENTS_PrepareDocumentItemsData(TGClass_DocumentItems& AItems, TADC_PrepareOptions AOptions) {
  const TGActionScope progress(kMsgLoadDocumentData, AItems.Count() + 1);
  // Without AdcPo_RaiseException a failed item records its error and the loop goes on; with it,
  // the first failure ends the loop and the items after it stay unprepared.
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    progress.Action().ActionTxtInc = AItems.Item(i)->ADC_NAME();
    progress.Action().IncProgressPosition();
    DOCUMENTS_ADCPrepare(*AItems.Item(i), AOptions);
  }
}

// ---- Files ----

std::string TDocumentShow::DOCUMENTS_ADCPrepareOLE(TGClass_DocumentItem& AItem, bool /*ARememberTempFile*/) {
  // The server keeps no list of files to delete at its end: its callers delete the copy.
  try {
    TDocumentStore store(FDatabase);
    const std::string physical = store.DOCUMENTS_GetDocumentFileName(AItem.ADC_FILE());
    // A web link or an empty document returns here without any check of a file, so a caller that
    // needs a real file must rule out IsUAN itself, as DOCUMENTS_ShowDocument does.
    if (AItem.IsUAN()) return physical;
    // This is the linked file itself and not a copy. Callers test StoredInDB() before deleting the
    // result, otherwise they would remove the user's original.
    if (!physical.empty()) return AdmittedLinkedFile(AItem, physical, kMsgUnableToOpenFile);
    if (AItem.ADC_DATA() == nullptr) store.DOCUMENTS_ReadDocumentData(AItem, true);
    // The size is checked before the copy is written, so a document over the limit takes no space
    // in the temporary folder.
    CheckDocumentSize(AItem.ADC_DATA()->Size(), AItem.ADC_NAME());
    const std::string fileName = DocumentCopyFileName(AItem.ADC_TYPE());
    WriteExclusiveDocumentCopy(fileName, AItem.ADC_DATA()->Bytes());
    return fileName;
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 1, kMsgPreparingFailed, {}, EC_Unknown);
  }
}

void TDocumentShow::DOCUMENTS_DisplayDocument(TGClass_DocumentItem* AItem) {
  // Without a display hook nothing is prepared, so no temporary copy is made that nobody would
  // delete.
  if (AItem == nullptr || !VarnikUIBridge().UIOnDisplayDocument) return;
  const std::string fileName = DOCUMENTS_ADCPrepareOLE(*AItem, false);
  const bool keep = VarnikUIBridge().UIOnDisplayDocument(fileName, AItem);
  // Only the copy of a stored document may be removed, and only if the hook does not ask to keep
  // it; a linked file stays in any case.
  if (AItem->StoredInDB() && !keep) {
    std::error_code ignored;
    std::filesystem::remove(fileName, ignored);
  }
}

void TDocumentShow::DOCUMENTS_SaveAs(TGClass_DocumentItem& AItem, const std::string& AFileName) {
  // Web links and empty documents have no content to save; the call returns without an error and
  // without creating a file.
  if (AItem.IsURL() || AItem.IsNULL()) return;
  TDocumentStore store(FDatabase);
  if (AItem.StoredInDB()) {
    if (AItem.ADC_DATA() == nullptr) store.DOCUMENTS_ReadDocumentData(AItem, true);
    AItem.ADC_DATA()->SaveToFile(AFileName);
    // Set after the content is written, because writing would give the file the current time
    // again.
    SetFileDateTime(AFileName, AItem.ADC_DATETIME());
    return;
  }
  const std::string physical = store.DOCUMENTS_GetDocumentFileName(AItem.ADC_FILE());
  CopyFileOverwrite(AdmittedLinkedFile(AItem, physical, kMsgUnableToOpenFile), AFileName);
}

// ---- "/ShowDocument" ----

std::string TDocumentShow::DOCUMENTS_ShowDocument(std::string_view ALinkObjectID, std::string_view ADocumentName,
                                                  bool ABuildPortalParams) {
  TDocumentStore store(FDatabase);
  std::unique_ptr<TGClass_DocumentsOfObject> owner;
  std::unique_ptr<TGClass_DocumentItem> byID;
  TGClass_DocumentItem* found = nullptr;
  // Each call replaces owner and thereby frees the items of the previous search. A pointer from an
  // earlier call is then invalid, so whatever is still needed from it must be copied before the
  // next one.
  auto lookUp = [&](std::string_view APrjID, std::string_view AINVID, std::string_view AName) {
    owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
    owner->PRJID = std::string(APrjID);
    owner->INVID = std::string(AINVID);
    // The owner's items only: the folder structure plays no part in finding a name.
    TStringList ids;
    store.DOCUMENTS_ReadLinkedADCIDs("PRJ_ID = :P0 AND INVID = :P1", {owner->PRJID, owner->INVID}, ids);
    store.DOCUMENTS_ReadDocumentItems(ids, *owner->DocumentItems());
    return owner->FindFirstDokumentByName(AName);
  };

  std::int32_t id = 0;
  // A name that is a whole number is tried as a document ID first; a document actually named
  // "1234" is found by name only if ID 1234 yields nothing.
  if (ParseInteger(ADocumentName, id)) {
    try {
      byID = store.DOCUMENTS_ReadDocumentItem(id);
    } catch (const std::exception&) {
      byID.reset();  // an ID that cannot be read falls back to the name
    }
    found = byID.get();
  }
  const std::string linkID(ALinkObjectID);
  // The first six characters of the object ID are the project ID: "ABC123XY" gives "ABC123". A
  // shorter ID is taken whole, and an empty one gives an empty project ID.
  const std::string projectID = linkID.substr(0, 6);
  // Remembers how wide the search had to go: 3 for the object itself or a direct ID, 2 for the
  // project, 1 for the whole database. Resolving a document link below depends on it.
  int level = 3;
  if (found == nullptr) {
    if (linkID.empty()) {
      level = 1;
      found = lookUp(kDocumentDatabasePrjID, kDocumentDatabaseINVID, ADocumentName);
    } else {
      found = lookUp(projectID, linkID, ADocumentName);
      if (found == nullptr) {
        level = 2;
        found = lookUp(projectID, kDocumentProjectINVID, ADocumentName);
      }
      if (found == nullptr) {
        level = 1;
        found = lookUp(kDocumentDatabasePrjID, kDocumentDatabaseINVID, ADocumentName);
      }
    }
  }
  std::string missingName(ADocumentName);
  if (found != nullptr && found->IsADCL()) {
    // Copied out of the item because the searches below may free it. The target is the trimmed
    // part before the first '|', so "Plan A |2" looks for "Plan A"; without a '|' the whole text
    // counts.
    const std::string link = found->ADC_FILE();
    const std::string target = Trim(link.substr(0, link.find('|')));
    found = nullptr;
    // The target is searched only at levels wider than the link's own: from 3 in the project and
    // then the database, from 2 in the database only. A link found at level 1 has nowhere left to
    // go and ends as not found. This keeps a link from finding itself by name, and a target that
    // is a link again is not followed.
    if (level == 3) found = lookUp(projectID, kDocumentProjectINVID, target);
    if (found == nullptr && level >= 2) found = lookUp(kDocumentDatabasePrjID, kDocumentDatabaseINVID, target);
    // The item in memory takes the full link text as its name, including the part after '|', and
    // the answer text passes it on.
    if (found != nullptr) found->SetADC_NAME(link);
    missingName = target;
  }
  // A PDF is shown under the name that was asked for, which also replaces the link text set above.
  // One reached directly by its ID keeps its stored name, since ADocumentName is then just the
  // number.
  if (found != nullptr && found->IsPDF() && found != byID.get()) found->SetADC_NAME(ADocumentName);
  if (found == nullptr) throw EVarnikError::CreateResFmt(kMsgDocumentNotFound, {missingName});

  if (!ABuildPortalParams) {
    DOCUMENTS_DisplayDocument(found);
    return {};
  }
  // A web link or an empty document names no file of ours to send.
  if (found->IsUAN()) throw EVarnikError::CreateResFmt(kMsgUnableToOpenFile, {found->ADC_FILE()});
  const std::string fileName = DOCUMENTS_ADCPrepareOLE(*found, false);
  // The delete flag follows StoredInDB(): the receiver may delete a temporary copy, but not a
  // linked file.
  return ShowDocumentAnswerText(fileName, found->StoredInDB(), found->ADC_TYPE(), found->ADC_NAME());
}

// ---- Portal maps ----

std::int32_t TDocumentShow::DOCUMENTS_GetADCIDByMapName(std::string_view AMapName) {
  const TVDOReadResult rows = FDatabase.VDODatabase->VDO_ReadSQL(
      "SELECT ADC_ID FROM " + FDatabase.SQL_GetTableName("ADC_ADCDATA") + " WHERE ADC_TYPE = :P1 AND ADC_NAME = :P2",
      {{"P1", std::string("VGM")}, {"P2", std::string(AMapName)}});
  if (rows.Rows.empty()) throw EVarnikError::CreateResFmt(kMsgDocumentNotFound, {std::string(AMapName)});
  // Map names must be unique here: two rows of the same name raise an error stating the number
  // found, instead of one being picked by chance.
  if (rows.Rows.size() > 1)
    throw EVarnikError::CreateResFmt(kMsgMapsOfOneName,
                                     {std::to_string(rows.Rows.size()), std::string(AMapName)});
  return IntegerOf(rows.Rows[0][0]);
}

IPortalMapProducer& TDocumentShow::MapProducer() const {
  // The portal methods call this first, so a missing producer is reported before the database is
  // read.
  if (PortalMapProducerSlot().Get() == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable, EC_WebService_Config_Error);
  return *PortalMapProducerSlot().Get();
}

// The map's content in memory, stored or linked through the gate: no copy is left behind.
std::unique_ptr<TGClass_DocumentItem> TDocumentShow::ReadMapDocument(std::string_view AMapName) {
  const std::int32_t id = DOCUMENTS_GetADCIDByMapName(AMapName);
  if (id == -1) throw EVarnikError::CreateResFmt(kMsgMapNotFound, {std::string(AMapName)});
  TDocumentStore store(FDatabase);
  std::unique_ptr<TGClass_DocumentItem> item = store.DOCUMENTS_ReadDocumentItem(id);
  if (item == nullptr) throw EVarnikError::CreateResFmt(kMsgMapNotFound, {std::string(AMapName)});
  // The producer expects the content in memory, so both branches load it: stored data from the
  // database, a linked file through the gate with its size limit.
  if (item->StoredInDB()) {
    store.DOCUMENTS_ReadDocumentData(*item, true);
    return item;
  }
  const std::string physical = store.DOCUMENTS_GetDocumentFileName(item->ADC_FILE());
  item->SetADC_DATABytes(ReadAdmittedLinkedFile(*item, physical, kMsgUnableToOpenFile));
  return item;
}

std::string TDocumentShow::DOCUMENTS_ProducePortalMap(std::string_view AMapName, std::string_view AUserName,
                                                      std::string_view ALayer, const std::string& ATempFileName,
                                                      std::string_view AQueryParams, bool& ADoCaching,
                                                      TG_Varnik& AWebCacheConfig) {
  IPortalMapProducer& producer = MapProducer();
  std::unique_ptr<TGClass_DocumentItem> item = ReadMapDocument(AMapName);
  // The permission is asked with the loaded item, so the map is read even for a user who is then
  // refused. This test must stay before GetMap, which is not given the user name.
  if (!producer.GetMapAllowed(*item, AUserName))
    throw EVarnikError::CreateResFmt(kMsgMapNotFound, {std::string(AMapName)});
  return producer.GetMap(FDatabase, *item, ALayer, ATempFileName, AQueryParams, ADoCaching, AWebCacheConfig);
}

std::vector<std::uint8_t> TDocumentShow::DOCUMENTS_ProducePortalMapThumb(std::string_view AMapName,
                                                                         std::string_view AUserName) {
  IPortalMapProducer& producer = MapProducer();
  std::unique_ptr<TGClass_DocumentItem> item = ReadMapDocument(AMapName);
  // The same permission test as for the full map, since GetMapThumb does not receive the user
  // either.
  if (!producer.GetMapAllowed(*item, AUserName))
    throw EVarnikError::CreateResFmt(kMsgMapNotFound, {std::string(AMapName)});
  return producer.GetMapThumb(FDatabase, *item);
}

bool TDocumentShow::DOCUMENTS_ProducePortalMapAllowed(std::string_view AMapName, std::string_view AUserName) {
  IPortalMapProducer& producer = MapProducer();
  // False means only that the user is refused; a map that is missing, ambiguous or unreadable
  // still throws.
  std::unique_ptr<TGClass_DocumentItem> item = ReadMapDocument(AMapName);
  return producer.GetMapAllowed(*item, AUserName);
}

}  // namespace varnik
