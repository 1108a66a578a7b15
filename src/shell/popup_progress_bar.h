#pragma once

#include "platform/display/sprite.h"

namespace oralnest {

/// The horizontal bar of the download progress popup: a rounded track that fills from the left. Its
/// pictures are made when it first reaches the display; until then setting the progress only stores it.
class ProgressBar : public display::Sprite {
public:
    static constexpr int DEFAULT_WIDTH = 374;
    static constexpr int DEFAULT_HEIGHT = 44;

    explicit ProgressBar(int progress = 0, int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);

    /// Percent, 0 to 100. Above 0 the fill shows, at exactly 100 the right cap closes it; 0 or less changes
    /// nothing, and a smaller value narrows the fill without hiding a cap.
    void setProgress(int progress);
    int progress() const { return progress_; }

    bool built() const { return background_ != nullptr; }
    double fillWidth() const;
    bool fillShown() const;
    /// The right cap's place, when it is on the display.
    std::optional<double> rightCapX() const;

protected:
    void onStageChanged(bool onStage) override;

private:
    void build();
    void apply();

    int progress_;
    int barWidth_;
    int barHeight_;
    display::Sprite* background_ = nullptr;
    display::Sprite* leftCap_ = nullptr;
    display::Sprite* fill_ = nullptr;
    std::unique_ptr<display::Sprite> rightCap_;
    display::Sprite* rightCapShown_ = nullptr;
};

} // namespace oralnest
