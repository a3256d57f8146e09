/*
 * Shows one still picture over a dimming layer built in init and reports on the next touch. The
 * picture exists from show to dismiss.
 */
#include "game/modules/GameEventModuleSimpleImage.h"

#include "engine/core/CreateWithInit.h"

namespace Qv {

GameEventModuleSimpleImage* GameEventModuleSimpleImage::create() {
    return engine::createWithInit<GameEventModuleSimpleImage>();
}

bool GameEventModuleSimpleImage::init() {
    if (!GameEventModuleAbstract::init()) return false;
    addDimmingLayer();
    return true;
}

void GameEventModuleSimpleImage::show(int group, int imageId) {
    const std::string file = imageFile(imageId);
    const std::string definedBy = "still image " + std::to_string(imageId) + " (group " + std::to_string(group) + ")";
    // Without a picture the module still resumes, so a touch can still let the script go on.
    if (engine::Sprite* image = createDefinedPicture(file, definedBy)) hangPicture(image, tagImage);
    resume();
}

void GameEventModuleSimpleImage::dismiss() {
    removeChildByTag(tagImage);
    suspend();
}

void GameEventModuleSimpleImage::respondOnTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    reportNextEventOrFinish();
}

}  // namespace Qv
