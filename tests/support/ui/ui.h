#pragma once

#include "base/clock.h"
#include "platform/display/stage.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace oralnest::test {

/// Drives the display as a pupil would: a window offscreen on virtual time, real input events sent to it, and
/// what it shows read back. Everything is found by its visible text or by its name.
class Ui {
public:
    /// Makes a window of its own.
    explicit Ui(QSize size = {display::Canvas::WIDTH, display::Canvas::HEIGHT});
    /// Drives a window that something else made, such as the whole app.
    explicit Ui(display::Stage& stage);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    display::Stage& stage() { return *stage_; }
    display::Sprite& gpu() { return stage_->gpuLayer(); }

    /// The first shown sprite (in drawing order, bottom first) whose own text is `text`, or null.
    display::Sprite* find(const QString& text) const;
    /// The first shown sprite whose own text contains `part`, or null.
    display::Sprite* findContaining(const QString& part) const;
    display::Sprite* findByName(const QString& name) const;
    /// Every shown text, in drawing order.
    QStringList texts() const;
    /// Every shown sprite that passes the test.
    std::vector<display::Sprite*> findAll(const std::function<bool(const display::Sprite&)>& test) const;
    /// Every shown sprite of a type, such as all text inputs.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> found;
        for (display::Sprite* each :
             findAll([](const display::Sprite& s) { return dynamic_cast<const T*>(&s); }))
            found.push_back(dynamic_cast<T*>(each));
        return found;
    }

    /// Taps the middle of the visible part of a shown sprite; throws when none of it shows.
    void tap(const display::Sprite& sprite);
    void tap(const QString& text);
    void tapAt(QPointF stagePoint);
    /// Drags from the middle of the sprite by `delta` stage pixels over `duration` of virtual time.
    void swipe(const display::Sprite& sprite, QPointF delta, Millis duration = 200ms);
    void drag(QPointF from, QPointF delta, Millis duration = 200ms);
    void press(QPointF stagePoint);
    void moveTo(QPointF stagePoint);
    void release(QPointF stagePoint);
    /// Turns the mouse wheel over a point, one frame after the input before; one notch is 120.
    void wheel(QPointF stagePoint, int angleDelta);
    /// Types into whatever has the focus: ASCII as key presses, anything else as an input method commits it.
    void type(const QString& text);
    void pressKey(int key);

    /// Lets virtual time pass, drawing frames as they fall due.
    void step(Millis span);
    /// Lets virtual time pass in steps of at most 50 ms, handling what is pending before each, so that work
    /// that reports back between frames (recording, scoring) keeps up.
    void pass(Millis span);
    /// Passes time in such steps until the condition holds, at most `limit`; false if it never did.
    [[nodiscard]] bool passUntil(const std::function<bool()>& condition, Millis limit);
    /// Handles everything pending without moving time.
    void settle();
    /// Saves what the window shows as `name`.png in the screenshot folder and returns the path.
    QString screenshot(const QString& name);
    /// ORALNEST_SCREENSHOTS when set, else "screenshots" in the test's scratch folder.
    static QString screenshotFolder();

    /// The middle of a sprite in stage pixels.
    static QPointF centreOf(const display::Sprite& sprite);
    /// The part of a sprite that the window and its clipping ancestors let show, in stage pixels.
    QRectF visibleArea(const display::Sprite& sprite) const;

private:
    void sendMouse(int type, QPointF point, int buttons);

    std::unique_ptr<display::Stage> owned_;
    display::Stage* stage_;
    QPointF last_;
};

} // namespace oralnest::test
