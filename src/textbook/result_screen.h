#pragma once

#include "shell/screen.h"
#include "textbook/unit_controller.h"

namespace oralnest {

/// The board of the result page: the current score, the best score, the stars and "继续OralNest".
class ResultScoreBoard : public display::Sprite {
public:
    static constexpr double WIDTH = 580, HEIGHT = 400;

    ResultScoreBoard(int currentScore, int bestScore);

    /// How many yellow stars show.
    int yellowStars() const { return yellowStars_; }

protected:
    void onStageChanged(bool onStage) override;

private:
    void build();

    int currentScore_, bestScore_;
    int yellowStars_ = 0;
    bool built_ = false;
};

/// The page that closes a lesson's practice: the two scores as numbers or level words, and the stars.
class ResultScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("resultScreen");

protected:
    void initialize() override;
    void leftStage() override { controller_.dispose(); }

private:
    ResultController controller_;
};

} // namespace oralnest
