#pragma once

#include "workbook/listen_screen.h"
#include "workbook/unit_paty6_commmand.h"

namespace oralnest::workbook {

/// Listen and match (types 3 and 14): every pair of the exercise on one page, joined by tapping a left and a
/// right picture; graded all or nothing when the pager leaves the page. The lines of the last grading come
/// back on every visit, "重做" clears them, and answer mode adds the model pairs below the pictures.
class UnitPaty6Screen : public ListenScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty6Screen");

    UnitPaty6Screen();
    UnitPaty6Commmand& command() { return command_; }

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
    void buildPages(const PatyVO& exercise, double height) override;
    void built() override;
    QStringList audioList() const override { return exerciseAudio(exercise().get()); }
    QString audioFor(int index) const override { return audioList().value(index); }
    QString audioLabel(int index, int count) const override;

private:
    UnitPaty6Commmand command_;
};

} // namespace oralnest::workbook
