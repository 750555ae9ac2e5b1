/*
 * Sizes and places the banner placeholder from the main camera's screen-to-world conversion, once,
 * with setO as the latch.
 */
#include "camera/BannerSim.h"

#include "ads/AdManager.h"
#include "camera/SkinView.h"
#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sq {

void BannerSim::Update(float) {
    // A stand-in only while no banner is up.
    if (AdManager::instance && AdManager::instance->BannerShowing()) {
        object->SetActive(false);
        return;
    }
    if (!setO) return;
    Camera* camera = Camera::main();
    cam = camera->object;
    float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    float a = camera->ScreenToWorldPoint({0, kBannerPixels, 0}).y - bottom;
    float h =
        camera->ScreenToWorldPoint({0, static_cast<float>(camera->pixelHeight()), 0}).y - bottom;
    // With a view 12.8 units high on 1920 pixels, a is 0.6 and y is -4.4 - 0.6 - 1.574, about
    // -6.57.
    float y = kSkinLineY - a - 0.123f * h;
    object->localScale = {8 * a, a, 1};
    object->SetPosition({0, y, 0});
    setO = false;
}

}  // namespace sq
