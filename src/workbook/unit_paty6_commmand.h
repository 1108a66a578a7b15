#pragma once

#include "base/owner.h"
#include "workbook/unit_paty6_item.h"

#include <QStringList>

#include <vector>

namespace oralnest::workbook {

/// The drawing and grading of listen and match, one for the screen's life: the line being drawn, the
/// pictures joined, the pair texts drawn and the model ones; it grades the page when the pager leaves it
/// forward, restores the stored lines at every build and clears them all on "重做".
class UnitPaty6Commmand : public Owner {
public:
    UnitPaty6Commmand();

    /// The page of the current build, or null once it is torn down.
    void setPage(UnitPaty6Item* page);
    /// The page record of the current build.
    void setVo(const UnitPaty6VO& record) { vo_ = record; }
    /// The picture just tapped: starts, moves or ends a line.
    void unitPaty6ChildItem(UnitPaty6ChildItem& picture);

    /// A left picture's model pair, appended to the model pairs; "" for a right picture.
    QString getRAnswer(const UnitPaty6ChildItem& picture);
    /// The pair text of a joined left and right picture, in either order.
    static QString getTAnswer(const UnitPaty6ChildItem& one, const UnitPaty6ChildItem& other);
    /// Resets the drawing and draws the stored lines again.
    void initLine(const std::vector<UnitPaty6ChildItem*>& pictures);
    void redo();
    /// Writes a row for each drawn pair, all 100 when every model pair is drawn, else all 0.
    void grade();

    void clearModel() { model_.clear(); }
    const QStringList& drawnPairs() const { return drawn_; }
    const QStringList& modelPairs() const { return model_; }
    int step() const { return step_; }

private:
    void weldLine(UnitPaty6ChildItem& picture);
    void reset();
    QuestionPtr questionOf(const QString& id) const;

    UnitPaty6VO vo_;
    UnitPaty6Item* page_ = nullptr;
    int step_ = 0;
    UnitPaty6ChildItem* start_ = nullptr;
    std::vector<UnitPaty6ChildItem*> line_;
    std::vector<UnitPaty6ChildItem*> marked_;
    QStringList drawn_;
    QStringList model_;
};

} // namespace oralnest::workbook
