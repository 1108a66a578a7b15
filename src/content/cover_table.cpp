/*
 * Parses the cover table out of the start-up batch into one static list and looks rows up in it.
 * The batch must be loaded before `init` runs, and `init` must run before a lookup or the loading
 * of the covers, since both read this list.
 */
#include "content/cover_table.h"

#include "base/log.h"
#include "content/startup_assets.h"

namespace oralnest {
namespace {

// A missing attribute or text that is not a whole number reads as 0.
int wholeNumber(const pugi::xml_node& item, const char* name) {
    return QString::fromUtf8(item.attribute(name).value()).toInt();
}

} // namespace

// Nothing clears the list, so a second call would append every row again.
void ImgData::init() {
    const ResData loaded = MainUI::instance().getRes(AssetsLib::IMG_XML);
    const auto* table = std::get_if<XmlDocument>(&loaded);
    if (!table || !*table)
        return;
    for (const pugi::xpath_node& found : (*table)->document_element().select_nodes(".//item")) {
        const pugi::xml_node item = found.node();
        ImgVO row{wholeNumber(item, "id"), wholeNumber(item, "type"), wholeNumber(item, "location"),
                  QString::fromUtf8(item.attribute("name").value())};
        debug(QString("cover %1 %2").arg(row.name).arg(row.id));
        vos().push_back(std::move(row));
    }
}

std::optional<ImgVO> ImgData::getVO(int id, int type, int location) {
    if (vos().empty())
        return std::nullopt;
    const auto found = std::ranges::find_if(vos(), [&](const ImgVO& row) {
        return row.id == id && row.type == type && row.location == location;
    });
    return found != vos().end() ? *found : vos().back();
}

std::vector<ImgVO>& ImgData::vos() {
    static std::vector<ImgVO> rows;
    return rows;
}

} // namespace oralnest
