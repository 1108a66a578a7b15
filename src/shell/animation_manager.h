#pragma once

#include "platform/display/atlas.h"
#include "platform/display/image.h"
#include "shell/texture_names.h"

#include <QString>

#include <memory>
#include <vector>

namespace oralnest {

/// The atlas of the app's two frame animations: the loading overlays' turning picture (24 frames) and the
/// evaluating animation over a record button (12 frames). Frames are named by a prefix and an unpadded index.
class AnimationManager {
public:
    static inline const QString LOADING = QStringLiteral(ORALNEST_LOADING_PREFIX);
    static constexpr int LOADING_FRAMES = ORALNEST_LOADING_FRAMES;
    static inline const QString AUDIT = QStringLiteral(ORALNEST_AUDIT_PREFIX);
    static constexpr int AUDIT_FRAMES = ORALNEST_AUDIT_FRAMES;

    static QString loadingFrame(int index) { return LOADING + QString::number(index); }
    static QString auditFrame(int index) { return AUDIT + QString::number(index); }
    /// The 36 names that the app asks for.
    static std::vector<QString> names();

    /// Builds the atlas from "atlas/animation.xml" of the application folder; throws std::runtime_error when
    /// it is missing.
    static void init();
    static void init(const QString& xmlPath);
    static bool ready();
    static bool has(const QString& name);
    static const display::TextureAtlas& atlas();

    /// A new image of the frame, at its size in design units; an unknown name throws std::out_of_range.
    static std::unique_ptr<display::Image> getImage(const QString& name);

    AnimationManager() = delete;
};

} // namespace oralnest
