/*
 * Keeps two static stores: the exercise-type rows, filled from the start-up batch, and the
 * exercise last handed to each screen. The batch must be loaded before `init`; without its table
 * the list stays empty.
 */
#include "content/library_data.h"

#include "content/startup_assets.h"

namespace oralnest {

void LibraryData::init() {
    const ResData loaded = MainUI::instance().getRes(AssetsLib::library);
    const auto* table = std::get_if<XmlDocument>(&loaded);
    if (!table || !*table)
        return;
    for (const pugi::xpath_node& item : (*table)->document_element().select_nodes(".//item"))
        vos().push_back({QString::fromUtf8(item.node().attribute("type").value()),
                         QString::fromUtf8(item.node().attribute("name").value())});
}

std::optional<LibraryVO> LibraryData::getVO(const QString& type) {
    if (vos().empty())
        return std::nullopt;
    // Types are compared as text, so "07" does not match a row of type "7".
    const auto found = std::ranges::find(vos(), type, &LibraryVO::type);
    return found != vos().end() ? *found : vos().back();
}

void LibraryData::setLibrary(const QString& key, std::shared_ptr<const PatyVO> value) {
    // Replaces what was handed over under the same key; the map's share keeps the exercise alive
    // until then.
    librarys()[key] = std::move(value);
}

std::vector<LibraryVO>& LibraryData::vos() {
    static std::vector<LibraryVO> rows;
    return rows;
}

std::map<QString, std::shared_ptr<const PatyVO>>& LibraryData::librarys() {
    static std::map<QString, std::shared_ptr<const PatyVO>> slots;
    return slots;
}

} // namespace oralnest
