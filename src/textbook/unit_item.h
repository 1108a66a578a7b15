#pragma once

#include "records/row.h"
#include "shell/item_base.h"

#include <QDir>

#include <optional>

namespace oralnest {

/// The folder of a downloaded textbook unit, named after the curriculum, book and unit ids.
QDir unitFolder(int curriculumId, int bookId, int unitId);

/// The card of one textbook unit: frame, cover, name strip, name and page badge, built once it is on the
/// display. It keeps its unit row.
class UnitItem : public ItemBase {
public:
    static constexpr double WIDTH = 580, HEIGHT = 240;

    explicit UnitItem(Row row);

    const Row& data() const { return data_; }
    void setData(Row row) { data_ = std::move(row); }
    int unitId() const { return int(data_.integer("id")); }
    /// Whether the unit's folder exists; the list is only passed on to the folder lookup.
    bool isDownload(const std::optional<Rows>& unitList = std::nullopt) const;
    /// Where the cover comes from: the unit's own when it is embedded or downloaded, else the shipped one.
    QString coverPath() const;
    /// Replaces whatever the cover area held.
    void addCover(std::unique_ptr<display::Sprite> picture);
    display::Sprite* cover() const;

protected:
    void onStageChanged(bool onStage) override;

private:
    void build();

    Row data_;
    display::Sprite* coverArea_ = nullptr;
};

} // namespace oralnest
