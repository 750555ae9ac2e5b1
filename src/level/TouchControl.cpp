#include "level/TouchControl.h"

#include "base/Hub.h"
#include "base/Names.h"
#include "core/Camera.h"
#include "core/Collider2D.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Physics.h"
#include "core/PhysicsLayers.h"
#include "core/Prefs.h"
#include "level/ObjectPooler.h"
#include "level/StaticObject.h"
#include "pores/BlackheadControl.h"
#include "pores/HairControl.h"
#include "pores/PimpleControl.h"

namespace sq {

namespace {
constexpr float kTouchRadius = 0.5f;

// A cancelled touch (the system took it: a notification shade, a call) ends like a lifted one,
// or a two-finger side would stay pressed and block every later selection in the level.
bool Ended(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

const char* LiveTag(const std::string& staticTag) {
    if (staticTag == PoolTag::PimpleStatic) return PoolTag::Pimple;
    if (staticTag == PoolTag::BlackheadStatic) return PoolTag::Blackhead;
    if (staticTag == PoolTag::HairStatic) return PoolTag::Hair;
    return nullptr;
}
}  // namespace

TouchControl* TouchControl::OnHub() {
    return Hub::Instance ? Hub::Instance->HubObject()->GetComponent<TouchControl>() : nullptr;
}

void TouchControl::Awake() {
    layerMask = PhysicsLayers::GetMask({Layer::Pore});
    Prefs& prefs = engine().prefs();
    if (prefs.HasKey(PrefKey::OneFingerMode)) {
        oneFingerMode = prefs.GetInt(PrefKey::OneFingerMode) == 1;
    } else {
        prefs.SetInt(PrefKey::OneFingerMode, 0);
        oneFingerMode = false;
    }
    hits_.reserve(16);
}

Vec2 TouchControl::getTouchPosition(Vec2 touchPosition) const {
    Camera* cam = Camera::main();
    if (!cam) return touchPosition;
    return cam->ScreenToWorldPoint({touchPosition.x, touchPosition.y, 0}).xy();
}

void TouchControl::Update(float) {
    if (!canTouch) return;
    if (oneFingerMode)
        OneFingerStep();
    else
        TwoFingerStep();
}

void TouchControl::OneFingerStep() {
    Input& input = engine().input();
    if (input.touchCount() < 1) return;
    const Touch& t = input.GetTouch(0);
    if (t.phase == TouchPhase::Began && !touchStarted) {
        touchOrigin = getTouchPosition(t.position);
        CheckTouch();
    }
    if (touchStarted) {
        Vec2 p = getTouchPosition(t.position);
        // A held finger squeezes from both sides at full pressure: the pores scale a squeeze by
        // 5.75 and clamp it to 1, so 1 is full, and the right's -1 leaves ApplyForce as 1 too.
        leftOffset.x = 1;
        touchOffset = p - touchOrigin;
        rightOffset.x = -1;
        ApplyForce();
    }
    if (Ended(t.phase)) EndTouch();
}

void TouchControl::TwoFingerStep() {
    Input& input = engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        Vec2 p = getTouchPosition(t.position);
        if (t.phase == TouchPhase::Began) FingerDown(t.fingerId, p);
        TrackFinger(t.fingerId, p);
        if (touchStarted) ApplyForce();
        if (Ended(t.phase)) FingerUp(t.fingerId);
    }
}

void TouchControl::FingerDown(int fingerId, Vec2 p) {
    // A new pore is taken only while no side is down; a finger landing during the work joins it.
    if (!pressLeft && !pressRight) {
        touchOrigin = p;
        CheckTouch();
    }
    if (!touchStarted) return;
    touchCenter = fingerId;
    touchOrigin = p;
    // The side is the half of the pore it lands on; a second finger there takes the side over.
    if (p.x < touchMiddle) {
        touchLeft = fingerId;
        pressLeft = true;
        originLeft = p;
    } else {
        touchRight = fingerId;
        pressRight = true;
        originRight = p;
    }
}

void TouchControl::TrackFinger(int fingerId, Vec2 p) {
    if (pressLeft && fingerId == touchLeft) leftOffset = p - originLeft;
    if (pressRight && fingerId == touchRight) rightOffset = p - originRight;
    if (fingerId == touchCenter) touchOffset = p - touchOrigin;
}

void TouchControl::FingerUp(int fingerId) {
    if (pressLeft && fingerId == touchLeft) {
        pressLeft = false;
        leftOffset = {};
    }
    if (pressRight && fingerId == touchRight) {
        pressRight = false;
        rightOffset = {};
    }
    if (!pressLeft && !pressRight && touchStarted) EndTouch();
}

void TouchControl::SetFingerMode(bool fm) {
    oneFingerMode = fm;
    engine().prefs().SetInt(PrefKey::OneFingerMode, fm ? 1 : 0);
    Hub::Instance->ChangeTouchType();
}

void TouchControl::CheckTouch() {
    engine().physics().OverlapCircleAll(touchOrigin, kTouchRadius, layerMask, hits_);
    if (hits_.empty()) return;
    SceneObject& hit = ChooseHit();
    hitTag = hit.tag;
    const char* live = LiveTag(hitTag);
    if (!popStarted && live && !SwapForLive(hit, live)) return;
    if (popStarted && selectedObj.get() != &hit) return;
    StartTouch();
}

SceneObject& TouchControl::ChooseHit() const {
    float best = 1000;
    size_t chosen = 0;
    for (size_t i = 0; i < hits_.size(); ++i) {
        SceneObject& o = *hits_[i]->object;
        float d = std::fabs(o.position().y - touchOrigin.y);
        if (d < best) {
            best = d;
            chosen = i;
        }
        // A hair is a small patch of skin with a long strand, so a touch that reaches it at all
        // is meant for it, though a bigger pore beside it may be nearer. Not while a pore gives:
        // then only that pore can be taken, and a hair in reach would swallow the touch.
        if ((o.tag == PoolTag::Hair || o.tag == PoolTag::HairStatic) && !popStarted) return o;
    }
    return *hits_[chosen]->object;
}

bool TouchControl::SwapForLive(SceneObject& hit, const char* live) {
    PutBackStatic();
    staticObject = hit.ref();
    auto* so = hit.GetComponent<StaticObject>();
    SceneObject* spawned =
        ObjectPooler::Instance->SpawnFromPool(live, hit.position(), so->getLayerPosition(), 0, 0);
    if (!spawned) return false;
    selectedObj = spawned->ref();
    if (hitTag == PoolTag::HairStatic)
        spawned->GetComponent<HairControl>()->ResetHairEffect(so->getEffectObject(0));
    hitTag = live;
    hit.SetActive(false);
    return true;
}

void TouchControl::PutBackStatic() {
    // The pore touched before in this set goes back to its static look, as it was left.
    SceneObject* previous = staticObject.get();
    if (!previous) return;
    if (SceneObject* current = selectedObj.get()) current->SetActive(false);
    previous->SetActive(true);
    previous->GetComponent<StaticObject>()->ResetStaticObject(plucked);
}

void TouchControl::StartTouch() {
    touchStarted = true;
    SceneObject* selected = selectedObj.get();
    touchMiddle = selected->position().x;
    if (hitTag == Kind::Hair) selected->GetComponent<HairControl>()->StartHair();
    plucked = false;
    rightOffset = {};
    leftOffset = {};
}

void TouchControl::EndTouch() {
    touchStarted = false;
    rightOffset = {};
    leftOffset = {};
    SceneObject* selected = selectedObj.get();
    if (!selected) return;
    if (hitTag == Kind::Pimple) selected->GetComponent<PimpleControl>()->AddTouchForce(0, 0);
    if (hitTag == Kind::Blackhead) selected->GetComponent<BlackheadControl>()->AddTouchForce(0, 0);
    if (hitTag == Kind::Hair) selected->GetComponent<HairControl>()->EndHair();
}

void TouchControl::ApplyForce() {
    // Only sideways travel squeezes. The right finger squeezes by moving left, so its offset is
    // negated: both fingers moving inwards hand the pore positive values.
    SceneObject* selected = selectedObj.get();
    if (!selected) return;
    if (hitTag == Kind::Pimple)
        selected->GetComponent<PimpleControl>()->AddTouchForce(leftOffset.x, -rightOffset.x);
    if (hitTag == Kind::Blackhead)
        selected->GetComponent<BlackheadControl>()->AddTouchForce(leftOffset.x, -rightOffset.x);
    if (hitTag == Kind::Hair)
        selected->GetComponent<HairControl>()->AddForce({touchOffset.x, touchOffset.y, 0});
}

void TouchControl::TKZComplete() {
    plucked = true;
    EndTouch();
    Hub::Instance->ScorePoint();
    popStarted = false;
}

void TouchControl::SetCanTouch(bool tf) {
    canTouch = tf;
    EndTouch();
    ReleaseSides();
}

void TouchControl::StartLevel() {
    plucked = false;
    hitTag = "";
    touchStarted = false;
    rightOffset = {};
    leftOffset = {};
    staticObject = {};
    popStarted = false;
    canTouch = true;
    ReleaseSides();
}

void TouchControl::ReleaseSides() {
    // While touching is off no finger is read, not even one lifting, and a new set begins with no
    // finger on its pores: a side left pressed would keep every later tap from taking a pore.
    pressLeft = false;
    pressRight = false;
}

}  // namespace sq
