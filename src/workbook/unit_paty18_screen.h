#pragma once

#include "workbook/unit_paty18_sample.h"

namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

/// One block of the score summary: an exercise's caption with the mean of its scores, and a coloured square
/// per score.
class Exercise18Item : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("Exercise18Item");

    Exercise18Item();
    void setItem(const QString& caption, const std::vector<int>& scores);
    /// The mean as shown ("--" for 0).
    QString meanText() const;

private:
    display::TextField* mean_ = nullptr;
};

/// A sample summary of scores by exercise, built into the app.
class UnitPaty18Screen : public SampleScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty18Screen");
    static inline const QString BAND = QStringLiteral("答题情况");

    UnitPaty18Screen();

protected:
    void draw() override;
};

} // namespace oralnest::workbook
