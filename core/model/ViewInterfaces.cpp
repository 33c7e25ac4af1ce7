// The run that every list view handler shares: description lines into items.
#include "core/model/ViewInterfaces.h"

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"

namespace varnik {

void TVE_CustomListViewHandler::AddDescItems(const TStringList& list,
                                             const std::vector<TG_Varnik*>& objects) {
  WithinUpdate(*this, [&] {
    for (int i = 0; i < list.Count(); ++i) {
      const std::string& line = list[i];
      TG_Varnik* object = static_cast<std::size_t>(i) < objects.size() ? objects[i] : nullptr;
      AddDescItem(GetTextBeforeCharOrTab(line, U'[', false),
                  GetLastBracketContent(line, U'[', U']'), object);
    }
  });
}

}  // namespace varnik
