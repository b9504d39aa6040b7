#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;

// A two-state button picture: the image shows `on` while isOn, else `off`.
class TButton : public Component {
public:
    bool isOn = true;
    std::string on;  // sprite asset paths
    std::string off;
    Handle<Image> image;  // defaults to the image on the same object

    void SetOn(bool value);
    void UpdateSprite();
};

}  // namespace qb
