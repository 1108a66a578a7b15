#pragma once

#include "exercise_screens_fixture.h"

#include <QStringList>

namespace oralnest::test {

/// The five listening screens, real, with the other screens that the pager leads to standing in.
class ListenTest : public ExerciseScreensTest {
protected:
    Screens screens() const override;

    void SetUp() override;
    void TearDown() override;

    void storeRow(const QString& questionId, int score, int record, const QString& record1 = {});

    /// Every "T_SOUND" and "CHANGE_PATY_CHILD" since the test began, in order, as "T" and "C", and every
    /// "CHECK_PAPERS" as "P" followed by the question id.
    QStringList events;
    Owner listening;
};

} // namespace oralnest::test
