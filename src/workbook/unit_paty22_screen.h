#pragma once

#include "workbook/unit_paty18_sample.h"

namespace oralnest::workbook {

/// One exercise row of the overview: caption, instruction and score.
struct OverviewRow {
    QString caption, instruction;
    int score = 0;
};

/// One block of the overview: a part's caption band and a bordered box per exercise, with its icon, its
/// caption and instruction (cut to fit) and its score badge.
class Exercise22Item : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("Exercise22Item");
    static constexpr double TEXT_WIDTH = 475;

    Exercise22Item();
    void setItem(const QString& caption, const std::vector<OverviewRow>& rows);
};

/// A sample overview of a unit's parts and exercises with their scores, built into the app.
class UnitPaty22Screen : public SampleScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty22Screen");

    UnitPaty22Screen();
    /// Builds again, as a later visit does.
    void refresh(const QVariant& data) override;

protected:
    void draw() override;
};

} // namespace oralnest::workbook
