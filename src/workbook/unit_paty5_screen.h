#pragma once

#include "workbook/listen_screen.h"
#include "workbook/unit_paty5_item.h"

namespace oralnest::workbook {

/// Listen and number (type 9): every picture of the exercise on one page with the numbers 1 to 5; each tap
/// on a number grades and stores that picture at once, and "重做" clears them all. In answer mode the answer
/// bar lists the right numbers.
class UnitPaty5Screen : public ListenScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty5Screen");

    UnitPaty5Screen();
    UnitPary5Command& command() { return command_; }

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
    void buildPages(const PatyVO& exercise, double height) override;
    QStringList audioList() const override { return exerciseAudio(exercise().get()); }
    QString audioFor(int index) const override { return audioList().value(index); }

private:
    UnitPary5Command command_;
};

} // namespace oralnest::workbook
