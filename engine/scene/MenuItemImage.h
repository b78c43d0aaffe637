// MenuItemImage: a MenuItemSprite made from picture files.
//
//     auto* play = MenuItemImage::create("1_MainMenu/play-button.png", "1_MainMenu/play-button.png",
//                                        this, loom_menu_selector(MainMenuScene::playCallback));
#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace loom {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 std::function<void(Ref*)> callback);
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled);

    // Replace a picture by file.
    void setNormalImageFile(const std::string& path);
    void setSelectedImageFile(const std::string& path);
    void setDisabledImageFile(const std::string& path);

protected:
    MenuItemImage() = default;
};

}  // namespace loom
