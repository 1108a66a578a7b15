#pragma once

#include "platform/display/sprite.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace oralnest {

class Screen;

/// What a request can name as a screen's class: its `NAME`, and how to make one with no arguments.
/// Classes are compared by identity: each screen class has exactly one, from `screenClassOf`.
struct ScreenClass {
    QString NAME;
    std::function<std::unique_ptr<Screen>()> create;
};

template <class S>
const ScreenClass& screenClassOf() {
    static const ScreenClass screenClass{S::NAME, [] { return std::make_unique<S>(); }};
    return screenClass;
}

/// A screen of the app: a display tree that the navigator places on the stage and takes off it again.
class Screen : public display::Sprite {
public:
    /// Takes the data of a request that names the screen's class, before the screen is shown.
    virtual void refresh(const QVariant& data) { Q_UNUSED(data) }
    /// The number of an exercise or result screen, which the navigator records; 0 for other screens.
    virtual int number() const { return 0; }

protected:
    /// Runs when the screen is first placed on a stage, before that showing's transition completes.
    virtual void initialize() {}
    /// Runs each time the screen leaves the stage: screens made for one showing tear down here.
    virtual void leftStage() {}

    void onStageChanged(bool onStage) override;

private:
    bool initialized_ = false;
};

} // namespace oralnest
