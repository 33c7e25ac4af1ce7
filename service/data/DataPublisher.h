// The data publisher (the named SQL publications of "/RawData") and the HTML templates (the
// quick-settings form and the user snippets of portal pages): two configuration files of the
// HTTP server with their class streams and look-ups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_PublicationElementSQLExecute;

// ---- Data publisher ----

// The publications (class ID 1523): members of class 1193, the SQL publication elements of the
// data exchange.
class TGClass_HTTP_DataPublications : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 2135

  // The first publication whose name (its display name: 2287 for an empty one) equals
  // requestData exactly (letter case counts); null when none does.
  TGClass_PublicationElementSQLExecute* FindPublication(std::string_view requestData) const;
  TGClass_PublicationElementSQLExecute* PublicationAt(std::int32_t index) const;
};

// The root of the publisher file (class ID 1524), "Varnik-HTTP-SQLPublications".
class TGClass_HTTP_DataPublisher : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 10333

  TGClass_HTTP_DataPublications* GetHTTP_DataPublications() const;
};

// ---- HTML templates ----

// Where a user snippet is inserted; the ordinals are stored.
enum TEffectiveSection : std::uint8_t {
  es_All = 0,            // wherever it is named
  es_QuickSettings = 1,  // only into pages whose producer has "QVCSection" = "True"
};

// One user snippet (class ID 1346).
class TGClass_HTTP_UserSnippet : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IdIdent = 1, ContentIdent, EffectiveSectionIdent };

  void InitProperties() override;
  // Id, or the text of 1042 ("untitled") when it is empty.
  std::string GetUserClassName() const override;

  std::string Id() const { return GetPVString(IdIdent); }
  void SetId(std::string_view value) { SetPVString(IdIdent, value); }
  std::string Content() const { return GetPVString(ContentIdent); }
  void SetContent(std::string_view value) { SetPVString(ContentIdent, value); }
  TEffectiveSection GetEffectiveSection() const;
  void SetEffectiveSection(TEffectiveSection value);
  // The content a page gets for this snippet: empty for an es_QuickSettings snippet on a page
  // without quick-view selectors.
  std::string ContentForPage(bool pageHasQuickSettings) const;
};

// The user snippets (class ID 1347).
class TGClass_HTTP_UserSnippets : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 10114

  // The first snippet whose display name equals name exactly; null when none does.
  TGClass_HTTP_UserSnippet* FindUserSnippet(std::string_view name) const;
};

// The quick-settings templates (class ID 1348): items 1 to 6 the selector templates (classes of
// the layout subsystem, kept as stored), 7 BeforeQVC, 8 AfterQVC (a pattern with one "%s").
class TGClass_HTTP_QVCs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    QVC_ScaleParamsVerScaleIdent = 1,
    QVC_ScaleParamsHorScaleIdent,
    QVC_DataSeqRangeSelElementIdent,
    QVC_TimeLineStartRelativeIdent,
    QVC_TimeLineAxisRangeIdent,
    QVC_SelectionSelElementIdent,
    BeforeQVCIdent,
    AfterQVCIdent
  };

  void InitProperties() override;
  // A file holding the former default BeforeQVC gets the current one.
  void AfterTGLoad() override;
  std::string GetUserClassName() const override;  // 10118

  TG_Varnik* GetQVC_ScaleParamsVerScale() const { return Child(QVC_ScaleParamsVerScaleIdent); }
  TG_Varnik* GetQVC_ScaleParamsHorScale() const { return Child(QVC_ScaleParamsHorScaleIdent); }
  TG_Varnik* GetQVC_DataSeqRangeSelElement() const {
    return Child(QVC_DataSeqRangeSelElementIdent);
  }
  TG_Varnik* GetQVC_TimeLineStartRelative() const { return Child(QVC_TimeLineStartRelativeIdent); }
  TG_Varnik* GetQVC_TimeLineAxisRange() const { return Child(QVC_TimeLineAxisRangeIdent); }
  TG_Varnik* GetQVC_SelectionSelElement() const { return Child(QVC_SelectionSelElementIdent); }
  std::string BeforeQVC() const { return GetPVString(BeforeQVCIdent); }
  void SetBeforeQVC(std::string_view value) { SetPVString(BeforeQVCIdent, value); }
  std::string AfterQVC() const { return GetPVString(AfterQVCIdent); }
  void SetAfterQVC(std::string_view value) { SetPVString(AfterQVCIdent, value); }

 private:
  TG_Varnik* Child(std::int32_t ident) const;
};

// The root of the templates file (class ID 1349), "Varnik-HTML-Templates".
class TGClass_HTTP_Templates : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3489

  TGClass_HTTP_QVCs* GetHTTP_QVCs() const;
  TGClass_HTTP_UserSnippets* GetHTTP_UserSnippets() const;
};

// Offers the publisher and template classes for their class IDs (called by
// ProvideWebSiteClasses).
void ProvideDataPublisherClasses();

}  // namespace varnik
