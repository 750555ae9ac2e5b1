/*
 * Lays out every sprite that GameArt() returns as a grid of labelled cells, twelve to a row.
 * BuildGalleryScene first makes the camera, then a centred canvas root, and then for each sprite a
 * cell that holds its picture and its name. Cells are children of the root, and picture and label
 * are children of their cell.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/Art.h"
#include "content/Scenes.h"
#include "content/Sprites.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"

namespace sq {

namespace {
constexpr int kColumns = 12;
constexpr float kMargin = 12;  // canvas pixels around the grid
constexpr float kLabel = 22;   // height of a name under its sprite
constexpr float kCellPad = 6;  // room between a sprite and its neighbours
const Rgba kBackground{0.16f, 0.15f, 0.2f, 1};
const Rgba kCellColour{0.24f, 0.23f, 0.3f, 1};
}  // namespace

void BuildGalleryScene(Engine& engine) {
    SceneObject* cam = engine.CreateObject("Camera");
    cam->AddComponent<Camera>()->backgroundColor = kBackground;

    const std::vector<SpriteArt>& arts = GameArt();
    // Rounds up, so that a partly filled last row still counts: 24 sprites give 35 / 12 = 2 rows,
    // 25 give 36 / 12 = 3.
    int rows = (static_cast<int>(arts.size()) + kColumns - 1) / kColumns;
    // The reference canvas is at least 1080 x 1920; the grid fills that much.
    float cellW = (1080 - 2 * kMargin) / kColumns;
    float cellH = (1920 - 2 * kMargin) / rows;

    SceneObject* canvas = engine.CreateObject("Gallery");
    auto* root = canvas->AddComponent<UiElement>();
    root->anchorMin = root->anchorMax = root->pivot = {0.5f, 0.5f};
    root->sizeDelta = {1080, 1920};

    for (size_t i = 0; i < arts.size(); ++i) {
        const SpriteArt& art = arts[i];
        int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The y axis points up, so row 0 gets the highest cell. With 3 rows cellH is 632, which
        // puts row 0 at 1276 and row 2 at 12, the bottom margin.
        Vec2 cellMin{kMargin + col * cellW, 1920 - kMargin - (row + 1) * cellH};

        SceneObject* cell = engine.CreateObject("cell", canvas);
        auto* ce = cell->AddComponent<UiElement>();
        ce->anchorMin = ce->anchorMax = ce->pivot = {0, 0};
        ce->anchoredPosition = cellMin + Vec2{1, 1};
        ce->sizeDelta = {cellW - 2, cellH - 2};
        cell->AddComponent<UiImage>()->color = kCellColour;

        // The sprite, fitted into the cell above its label with its own proportions.
        float boxW = cellW - 2 * kCellPad, boxH = cellH - kLabel - 2 * kCellPad;
        // The tighter side decides. In a 76 x 598 box a 152 x 200 image gets min(0.5, 2.99) and
        // shows at 76 x 100.
        float fit = std::min(boxW / art.image.width, boxH / art.image.height);
        SceneObject* picture = engine.CreateObject(art.name, cell);
        auto* pe = picture->AddComponent<UiElement>();
        pe->anchorMin = pe->anchorMax = {0.5f, 1};
        pe->pivot = {0.5f, 0.5f};
        pe->anchoredPosition = {0, -kCellPad - boxH * 0.5f};
        pe->sizeDelta = {art.image.width * fit, art.image.height * fit};
        picture->AddComponent<UiImage>()->sprite = GetSprite(art.name);

        SceneObject* label = engine.CreateObject("label", cell);
        auto* le = label->AddComponent<UiElement>();
        le->anchorMin = {0, 0};
        le->anchorMax = {1, 0};
        le->pivot = {0.5f, 0};
        le->sizeDelta = {0, kLabel};
        auto* text = label->AddComponent<UiText>();
        text->text = art.name;
        text->fontSize = 13;
        text->alignment = UiText::Align::Center;
    }
}

}  // namespace sq
