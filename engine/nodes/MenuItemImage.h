#pragma once

#include <string>

#include "engine/nodes/MenuItemSprite.h"

namespace engine {

// A menu item drawn from image files: normal, selected (pressed) and optionally disabled.
// A missing file is logged and leaves that image out.
class MenuItemImage : public MenuItemSprite {
public:
    // An item of two image files, or of three with a disabled look.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    bool init(const std::string& normalFile, const std::string& selectedFile,
              const std::string& disabledFile, Callback callback);
    using MenuItemSprite::init;
};

}  // namespace engine
