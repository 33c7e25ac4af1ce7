// Fuzz target for the tag scanner and what reads its tags: the scan itself, the page templates'
// tag filling and the raw-data statement's expansion, the whole input being one text. Tags are
// whole pieces of the text; no request value reaches the SQL text, each one is bound.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/PageTags.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/RawDataStatement.h"
#include "service/HttpServerObject.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "service/http/WorkerPages.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ServiceFuzzSupport.h"
#include "service/tests/support/FakePagesWorker.h"

namespace varnik {
namespace {

// Names starting with "m" are missing from the request, with "c" answer "yes" (so that
// conditions take both branches); every other name has a value with the mark.
std::string RequestValue(std::string_view name, std::string_view mark) {
  if (name.starts_with('m')) return {};
  if (name.starts_with('c')) return "yes";
  return std::string(mark) + std::to_string(name.size());
}

void CheckScan(std::string_view text) {
  const TPreparedPageContent content(text);
  std::size_t from = 0;
  for (const TPreparedPageContent::TTag& tag : content.Tags()) {
    if (!tag.Text.starts_with("<#") || !tag.Text.ends_with(">") || tag.Text.find('\n') != std::string::npos)
      FuzzFail("a tag that is not one \"<#\" ... \">\" of one line");
    const std::size_t at = content.Text().find(tag.Text, from);
    if (at == std::string::npos) FuzzFail("a tag that is not a piece of the text after the one before");
    from = at + tag.Text.size();
  }
  // Each tag replaced by its own text leaves the text as it was.
  const std::string same = ReplacePageTags(content, [](const TPreparedPageContent::TTag& tag, std::string& replacement) {
    replacement = tag.Text;
  });
  if (same != text) FuzzFail("tags replaced by themselves changed the text");
}

// Expanded for two requests whose values differ, a statement gives the same SQL text: no value
// stands in it. Each bound value holds its request's value.
void CheckStatement(std::string_view statement) {
  TBoundRawStatement bound[2];
  const std::string_view marks[2] = {"\x1b" "A", "\x1b" "B"};
  try {
    for (int i = 0; i < 2; ++i)
      bound[i] = ExpandRawDataStatement(statement, [&](std::string_view name) { return RequestValue(name, marks[i]); });
  } catch (const EVarnikError&) {
    return;  // a missing or nameless parameter, or conditions nested too deep
  }
  if (bound[0].SQL != bound[1].SQL || bound[0].Params.size() != bound[1].Params.size())
    FuzzFail("a request value reached the SQL text");
  for (int run = 0; run < 2; ++run) {
    for (std::size_t i = 0; i < bound[run].Params.size(); ++i) {
      const std::string name = "P" + std::to_string(i + 1);
      if (bound[run].Params[i].Name != name || bound[run].SQL.find(":" + name) == std::string::npos)
        FuzzFail("a bound value without its place in the SQL text");
      const std::string* value = std::get_if<std::string>(&bound[run].Params[i].Value);
      if (value == nullptr || (value->find(marks[run]) == std::string::npos && value->find("yes") == std::string::npos))
        FuzzFail("a bound value that holds no request value");
    }
  }
}

TGClass_HTTP_ServerConfig& Config() {
  static const std::unique_ptr<TGClass_HTTP_ServerConfig> config = NewFuzzServerConfig();
  return *config;
}

void CheckTemplate(std::string_view text) {
  TFakePagesWorker worker(Config());
  worker.SetQuery({"MapName=<b>Karte</b>", "PageNumber=2"});
  worker.FRequest.Host = "geo.example";
  worker.PageCount = 3;
  try {
    FillTemplateTags(worker, text);
  } catch (const EVarnikError&) {
    // a tag whose evaluation needs what the request lacks (a site, a layout)
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckScan(text);
  CheckStatement(text);
  CheckTemplate(text);
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  Config();  // registers the classes first
  const std::vector<std::string> seeds = {
      "SELECT * FROM LOC_LOCREG WHERE PRJ_ID = '<#Param Name=PRJID>'",
      "SELECT * FROM T WHERE N LIKE '%<#Param ID=N>%' AND A = <#Quote><#Param Name=A><#Quote>",
      "SELECT 1 FROM T WHERE 1=1<#Condition Name=cMode ConditionValue=yes ConditionTrue=\" AND ID > 5 AND N = "
      "<#Param Name=N>\" ConditionFalse=\" AND ID < 0\">",
      "WHERE 1=1<#Condition Name=cA ConditionValue=yes ConditionTrue=\" AND <#Condition Name=B ConditionValue=x "
      "ConditionTrue=\"B > '<#Param Name=P>'\" ConditionFalse=\"C = 'it''s'\">\">",
      "SELECT A -- don't <#Param Name=missing>\nFROM T /* it's <#Param Name=X> */ WHERE \"it's\" = '<#Param Name=N>'",
      "SELECT \"<#Param Name=N>\", x::text, '12:30' FROM T WHERE B = <#Param Name=N> <#Unknown X=1>",
      "<html><title><#MainPageTitle></title><a href=\"<#Image>\"><#PageCount> <#MapName> "
      "<#Resource ID=8146 Language=2> <#QueryFields Exclude=\"A B\"></a></html>",
      "<#Condition Name=m ConditionTrue=\"<#Param Name=\"Q\">\"> <#T a=\"x>rest\n<#U b=\"y\n\">",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
