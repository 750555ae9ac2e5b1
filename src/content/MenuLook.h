#pragma once
// The menus' look, shared by every screen of the game (the hub's menus and the boot screen):
// colours, button proportions and the builder that makes their UI trees.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/Art.h"
#include "content/Paint.h"
#include "content/Sprites.h"
#include "core/Engine.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"

namespace sq::menu {

inline constexpr Rgba kInk = Rgb(92, 52, 120);
inline constexpr Rgba kInkSoft = Rgb(92, 52, 120, 0.78f);
inline constexpr Rgba kWhite = Rgb(255, 255, 255);
inline constexpr Rgba kTextShadow = Rgb(60, 24, 80, 0.45f);
inline constexpr Rgba kVeil = Rgb(34, 18, 52, 0.62f);

// The candy buttons' face spans 560 of their 620-unit sprite width, the round one 164 of 210;
// the faces sit a little above the sprites' centres (a lip hangs below them).
inline constexpr float kButtonFace = 560;
inline constexpr float kRoundFace = 164;
inline constexpr float kFaceRaise = 6;

// The house banner, reference pixels; it fits inside the strip the skin's framing keeps free
// below it.
inline constexpr Vec2 kBannerSize{640, 72};

// A press that answers with the hub's tick before it acts (the act may leave the scene).
inline std::function<void()> Ticking(std::function<void()> onClick) {
    return [onClick = std::move(onClick)] {
        if (SoundManager* sound = GameControl::Sound()) sound->PlayTick();
        onClick();
    };
}

// Builds the tree the way an editor's hierarchy reads: every call makes one named child.
class Builder {
public:
    explicit Builder(Engine& e) : engine_(e) {}

    UiElement* Element(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                       Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        UiElement* e = engine_.CreateObject(name, parent)->AddComponent<UiElement>();
        e->anchorMin = e->anchorMax = anchor;
        e->pivot = pivot;
        e->anchoredPosition = pos;
        e->sizeDelta = size;
        return e;
    }

    UiElement* Stretched(const std::string& name, SceneObject* parent) {
        UiElement* e = engine_.CreateObject(name, parent)->AddComponent<UiElement>();
        e->Stretch();
        return e;
    }

    // A sprite at its own proportions, `scale` reference pixels per sprite unit.
    UiImage* Image(const std::string& name, SceneObject* parent, std::string_view art, Vec2 pos,
                   float scale, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        std::shared_ptr<Sprite> sprite = GetSprite(art);
        Vec2 size{sprite->worldWidth() * scale, sprite->worldHeight() * scale};
        UiImage* img =
            Element(name, parent, pos, size, anchor, pivot)->object->AddComponent<UiImage>();
        img->sprite = std::move(sprite);
        return img;
    }

    // A flat colour over the whole parent; it takes the presses meant for what lies beneath.
    // Where a card is centred and shrinks to fit: the whole parent but the banner's height at the
    // bottom, and as much at the top to keep it centred, so that on a short landscape window the
    // banner lies clear of the card.
    SceneObject* CardRoom(const std::string& name, SceneObject* parent) {
        UiElement* e = Stretched(name, parent);
        e->sizeDelta.y = -2 * kBannerSize.y;
        return e->object;
    }

    UiImage* Veil(const std::string& name, SceneObject* parent, Rgba color) {
        UiImage* img = Stretched(name, parent)->object->AddComponent<UiImage>();
        img->color = color;
        return img;
    }

    UiText* Text(const std::string& name, SceneObject* parent, const std::string& text, Vec2 pos,
                 Vec2 size, float fontSize, Rgba color, bool bold,
                 UiText::Align align = UiText::Align::Center) {
        UiText* t = Element(name, parent, pos, size)->object->AddComponent<UiText>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = color;
        t->bold = bold;
        t->alignment = align;
        t->raycastTarget = false;
        return t;
    }

    // White lettering with a soft drop below it, for text that sits on art; the drop is a
    // second text, so this is for texts that never change.
    void Lettering(const std::string& name, SceneObject* parent, const std::string& text, Vec2 pos,
                   Vec2 size, float fontSize, bool bold,
                   UiText::Align align = UiText::Align::Center) {
        float drop = fontSize * 0.06f;
        Text(name + "Shadow", parent, text, pos + Vec2(0, -drop), size, fontSize, kTextShadow, bold,
             align);
        Text(name, parent, text, pos, size, fontSize, kWhite, bold, align);
    }

    // The game's name and its line, readable on the pale sky in any light: white letters with a
    // thick ink outline and a deep drop for the name, ink letters with a white rim for the line.
    void Title(const std::string& name, SceneObject* parent, const std::string& title,
               const std::string& line, Vec2 pos) {
        constexpr float kTitleSize = 200, kLineSize = 56;
        Outlined(name, parent, title, pos, {1000, 240}, kTitleSize, kWhite, kInk, true);
        Outlined(name + "Line", parent, line, pos + Vec2(0, -145), {1000, 80}, kLineSize, kInk,
                 kWhite, true);
    }

    // A candy button whose face is `face` reference pixels wide, with a lettered label.
    UiButton* Button(const std::string& name, SceneObject* parent, std::string_view art, Vec2 pos,
                     float face, const std::string& label, float fontSize,
                     std::function<void()> onClick) {
        UiButton* b =
            Image(name, parent, art, pos, face / kButtonFace)->object->AddComponent<UiButton>();
        b->onClick = Ticking(std::move(onClick));
        if (!label.empty()) {
            float k = face / kButtonFace;
            Lettering(name + "Label", b->object, label, {0, kFaceRaise * k},
                      {face - 40 * k, 150 * k}, fontSize, true);
        }
        return b;
    }

    UiButton* RoundButton(const std::string& name, SceneObject* parent, std::string_view icon,
                          Vec2 pos, float face, std::function<void()> onClick) {
        float k = face / kRoundFace;
        UiButton* b =
            Image(name, parent, art::kUiButtonRound, pos, k)->object->AddComponent<UiButton>();
        b->onClick = Ticking(std::move(onClick));
        Image(name + "Icon", b->object, icon, {0, kFaceRaise * k}, k * 0.9f)->raycastTarget = false;
        return b;
    }

    // A wide button with an icon on its left and a title (and an optional line below it).
    UiButton* IconButton(const std::string& name, SceneObject* parent, std::string_view art,
                         std::string_view icon, Vec2 pos, float face, const std::string& title,
                         const std::string& line, std::function<void()> onClick) {
        UiButton* b = Button(name, parent, art, pos, face, "", 0, std::move(onClick));
        float k = face / kButtonFace;
        float iconX = -face / 2 + 100 * k;
        Image(name + "Icon", b->object, icon, {iconX, kFaceRaise * k}, k)->raycastTarget = false;
        float textX = iconX + 82 * k;
        float width = face / 2 - textX - 30 * k;
        Vec2 centre{textX + width / 2, kFaceRaise * k};
        if (line.empty()) {
            Lettering(name + "Label", b->object, title, centre, {width, 120 * k}, 64 * k, true,
                      UiText::Align::Left);
        } else {
            Lettering(name + "Label", b->object, title, centre + Vec2(0, 24 * k), {width, 80 * k},
                      46 * k, true, UiText::Align::Left);
            Lettering(name + "Line", b->object, line, centre + Vec2(0, -30 * k), {width, 60 * k},
                      31 * k, false, UiText::Align::Left);
        }
        return b;
    }

private:
    // Lettering over a rim of copies nudged all round, with a drop below in the rim's colour.
    void Outlined(const std::string& name, SceneObject* parent, const std::string& text, Vec2 pos,
                  Vec2 size, float fontSize, Rgba face, Rgba rim, bool bold) {
        const float r = fontSize * 0.045f;
        Text(name + "Drop", parent, text, pos + Vec2(0, -fontSize * 0.09f), size, fontSize,
             WithAlpha(rim, 0.55f), bold);
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            Text(name + "Rim" + std::to_string(i), parent, text,
                 pos + Vec2(std::cos(a), std::sin(a)) * r, size, fontSize, rim, bold);
        }
        Text(name, parent, text, pos, size, fontSize, face, bold);
    }

    Engine& engine_;
};

// The dimmed cover and centred card that every dialog shares; returns the card.
inline SceneObject* Dialog(Builder& b, SceneObject* panel, std::string_view cardArt,
                           const std::string& cardName) {
    b.Veil(panel->name + "Veil", panel, kVeil);
    UiImage* card = b.Image(cardName, b.CardRoom(cardName + "Room", panel), cardArt, {0, 0}, 1);
    card->GetComponent<UiElement>()->shrinkToFit = true;
    return card->object;
}

}  // namespace sq::menu
