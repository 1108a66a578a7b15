/*
 * Keeps one animation atlas for the whole program and serves frames from it. init() fills the
 * slot, and the lookups go through require(), so init() has to come first; ready() asks the slot
 * directly.
 */
#include "shell/animation_manager.h"

#include "platform/system/folders.h"
#include "shell/texture_manager.h"

namespace oralnest {

namespace {

AtlasSlot& slot() {
    static AtlasSlot atlas("the animation atlas is used before AnimationManager::init");
    return atlas;
}

const AtlasSlot::Loaded& require() {
    return slot().get();
}

} // namespace

std::vector<QString> AnimationManager::names() {
    // The loading frames come first at indexes 0 to 23, then the audit frames at 24 to 35.
    std::vector<QString> names;
    for (int index = 0; index < LOADING_FRAMES; ++index)
        names.push_back(loadingFrame(index));
    for (int index = 0; index < AUDIT_FRAMES; ++index)
        names.push_back(auditFrame(index));
    return names;
}

void AnimationManager::init() {
    init(Folders::application().filePath(QStringLiteral("atlas/animation.xml")));
}

void AnimationManager::init(const QString& xmlPath) {
    slot().load(xmlPath);
}

bool AnimationManager::ready() {
    return slot().ready();
}

bool AnimationManager::has(const QString& name) {
    return require().atlas.has(name);
}

const display::TextureAtlas& AnimationManager::atlas() {
    return require().atlas;
}

std::unique_ptr<display::Image> AnimationManager::getImage(const QString& name) {
    const AtlasSlot::Loaded& atlas = require();
    auto image = std::make_unique<display::Image>(atlas.atlas.texture(name));
    // Texture pixels are divided by the atlas scale: 96 pixels at scale 2 become 48 design units.
    image->setSize(image->texture().width() / atlas.scale, image->texture().height() / atlas.scale);
    return image;
}

} // namespace oralnest
