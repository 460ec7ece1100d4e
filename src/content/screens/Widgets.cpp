/*
 * Builds the UI pieces that screens are assembled from: objects created under a caller's parent,
 * given their components and wired, usually handed back by reference for further tuning. Node and
 * Stretch place rects, and Picture and Shade build on them. Term, TermButton and TermRibbon make a
 * kit widget and pass its text through Localise. RewardFlight and BalanceCounter meet only at run
 * time, when showing a burst asks the counter panel opened last to count up. WithClickSounds runs
 * ClickSounds after the wrapped builder, because only buttons that already exist can be found.
 */
#include "content/screens/Widgets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/sound/SoundDrivers.h"
#include "screens/economy/Counters.h"
#include "screens/layout/LayoutHelpers.h"

namespace content::screens {

namespace {

/// The scene's binding of a reward flight to its counter: as the flight is shown, right after the reward
/// is paid, the balance counter it flies into counts up from the amount it showed before.
class CountUpOnFlight : public engine::Component {
public:
    static constexpr const char* kTypeName = "CountUpOnFlight";
    bool diamonds = false;

private:
    // Runs once per showing of the burst, not per particle, so one flight starts one count.
    void OnEnabled() override {
        swarmline::CountingPanel* counter =
            diamonds ? static_cast<swarmline::CountingPanel*>(swarmline::PanelHammer::PanelHammerLastOpen())
                     : swarmline::PanelCoin::PanelCoinLastOpen();
        // With no such counter open there is nothing to count up, and the flight goes on without
        // it.
        if (counter) counter->PlayAnimationCounter();
    }
};

/// A light tap as each reward particle lands, at most one every 0.1 s per flight.
swarmline::VibrationConfig ArrivalHaptic() {
    swarmline::VibrationConfig haptic;
    haptic.Init(swarmline::HapticTypes::LightImpact, 0.1f);
    return haptic;
}

}  // namespace

namespace kit = engine::ui::kit;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using kit::Box;

RectTransform& Stretch(GameObject& o) {
    RectTransform& rt = o.Add<RectTransform>();
    rt.Stretch();
    return rt;
}

GameObject& Node(Transform& parent, const char* name, Box box) {
    GameObject& o = GameObject::Create(name, &parent);
    o.Add<RectTransform>().Place(box.anchor, box.position, box.size);
    return o;
}

Image& Picture(Transform& parent, const char* name, const engine::ui::Sprite& sprite, Box box) {
    GameObject& o = Node(parent, name, box);
    Image& img = o.Add<Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

Image& Shade(Transform& parent, float alpha) {
    GameObject& o = GameObject::Create("Shade", &parent);
    Stretch(o);
    Image& img = o.Add<Image>();
    img.color = Color{0.09f, 0.1f, 0.2f, alpha};
    img.raycastTarget = true;
    return img;
}

Text& Localise(Text& t, const char* term, std::vector<std::string> values) {
    auto& f = t.gameObject().Add<swarmline::TranslateFormat>();
    f._textFormat = term;
    // The values are moved away here, so the text set below is filled from the component's copy.
    f._fillValues = std::move(values);
    f._textComponent = t;
    // The present font size becomes the upper limit: a label made at 40 shrinks to 20 at the least
    // and never grows past 40.
    t.autoSize = true;
    t.maxSize = t.fontSize;
    t.minSize = t.fontSize * 0.5f;
    // A text built awake has had its enabling already, before the term was set: it reads the term now.
    t.SetText(swarmline::TranslateFormat::Translated(term, f._fillValues));
    return t;
}

Text& Term(Transform& parent, const char* term, float size, Box box, Color color, bool outline,
           std::vector<std::string> values) {
    // The raw term is only the label's first text; Localise replaces it before the label is
    // returned.
    return Localise(kit::MakeLabel(parent, term, size, box, color, outline), term, std::move(values));
}

// The button must have a Text beneath it, since the result is dereferenced unchecked.
Text& ButtonLabel(Button& b) { return *b.gameObject().GetComponentInChildren<Text>(true); }

Button& TermButton(Transform& parent, const char* term, kit::Tone tone, Box box) {
    Button& b = kit::MakeButton(parent, term, tone, box);
    Localise(ButtonLabel(b), term);
    return b;
}

GameObject& TermRibbon(Transform& parent, const char* term, kit::Tone tone, Box box) {
    GameObject& ribbon = kit::MakeRibbon(parent, term, tone, box);
    Text& title = *ribbon.GetComponentInChildren<Text>(true);
    Localise(title, term);
    // A title in a language of another script takes a typeface that has it; the game ships none yet,
    // so such a title keeps the game's own.
    title.gameObject().Add<swarmline::FontSwapper>();
    return ribbon;
}

GameObject& RewardFlight(Transform& button, kit::Icon icon, bool silent) {
    GameObject& burst = GameObject::Create(silent ? "FxCoinSilent" : "FxCoin", &button);
    burst.transform().SetLocalEuler({90, 0, 0});  // the emitting circle stands in the screen's plane
    auto& ps = burst.Add<engine::ParticleSystem>();
    ps.main.duration = 0.4f;
    ps.main.looping = false;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.9f, 1.3f);
    ps.main.startSpeed = engine::MinMaxCurve::Between(350, 750);
    ps.main.startSize = engine::MinMaxCurve::Between(46, 64);
    ps.main.startRotation = engine::MinMaxCurve::Between(-25, 25);
    // Particles already in the air keep their own course if the button moves.
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = 24;
    ps.emission.rateOverTime = 0;
    // 12 particles at once and 8 more after 0.15 s make 20, which stays under the cap of 24 and
    // within the 0.4 s duration.
    ps.emission.bursts = {{.time = 0, .count = 12}, {.time = 0.15f, .count = 8}};
    ps.shape.type = engine::ShapeType::Circle;
    ps.shape.radius = 40;
    // Silent is tested before the icon, so for a silent flight the icon decides only the picture
    // drawn and which counter counts.
    if (silent) {
        ps.main.playOnAwake = true;  // shown, not played
        burst.Add<swarmline::CompleteProjectCoverTemplate::ParticleSystemGoal_FX>();
    } else if (icon == kit::Icon::Coin) {
        burst.Add<swarmline::ParticleSystemGoal_FX>().vibration = ArrivalHaptic();
    } else {
        burst.Add<swarmline::ParticleSystemGoalName_FX>().vibration = ArrivalHaptic();
    }
    // The counter's count (0.7 s wait, 0.8 s count) runs while the particles fly in (0.9 to 1.3 s).
    burst.Add<CountUpOnFlight>().diamonds = icon != kit::Icon::Coin;
    // Left inactive, because activating the burst is what enables CountUpOnFlight and starts the
    // count.
    burst.SetActive(false);

    GameObject& overlay = GameObject::Create("FxCoin view", button.Parent());
    overlay.transform().SetSiblingIndex(button.SiblingIndex() + 1);
    Stretch(overlay);
    auto& view = overlay.Add<engine::ParticleGraphic>();
    view.sprite = kit::IconSprite(icon);
    // The graphic draws the burst's system although the two hang apart: the system under the
    // button, the graphic beside it.
    view.system = &ps;
    return burst;
}

std::shared_ptr<engine::AnimatorController> PopController(const char* name, std::vector<const char*> triggers,
                                                          const char* state, engine::Vec3 peak, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(state, false);
    // The curve peaks at 40% of the time: with a peak of 1.2 over 0.5 s the scale goes from 1 to
    // 1.2 at 0.2 s and is back at 1 at 0.5 s. These are absolute scales, so the animated object
    // should rest at scale 1.
    auto scale = [&](float v) { return engine::Curve{{0, 1}, {seconds * 0.4f, v}, {seconds, 1}}; };
    clip->BindScale("", scale(peak.x), scale(peak.y), scale(peak.z));
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle", nullptr);
    layer.AddState(state, clip);
    // Each trigger gets its own parameter and transition, so any one of them is enough. No
    // transition leads back to Idle; the clip ends at scale 1, so staying in its last frame looks
    // the same as resting.
    for (const char* t : triggers) {
        controller->AddParameter(t, engine::AnimatorParameterType::Trigger);
        layer.AddAnyStateTransition(state).When(t);
    }
    return controller;
}

void TurnAboutCentre(RectTransform& rect) {
    // The shift needs the old pivot, so it comes before the pivot is changed. A rect 80 high with
    // its pivot at the top (y = 1) moves by (0.5 - 1) * 80 = -40, which is where its centre
    // already was. sizeDelta is the real size only while the anchors coincide, so this does not
    // suit stretched rects.
    rect.anchoredPosition += (engine::Vec2{0.5f} - rect.pivot) * rect.sizeDelta;
    rect.pivot = engine::Vec2{0.5f};
}

void ClearOfNotch(GameObject& o) {
    auto& offset = o.Add<swarmline::SafeAreaOffset>();
    // The object must have its RectTransform by now, as one made by Node has.
    offset.rt = o.GetComponent<RectTransform>();
    offset.side = swarmline::ScreenSide::Top;
}

GameObject& BalanceCounter(Transform& parent, kit::Icon icon, Box box) {
    const bool coins = icon == kit::Icon::Coin;
    GameObject& amount = kit::MakeAmount(parent, icon, "0", box);
    amount.SetName(coins ? "Coins" : "Diamonds");
    swarmline::CountingPanel& counter = coins
                                            ? static_cast<swarmline::CountingPanel&>(amount.Add<swarmline::PanelCoin>())
                                            : amount.Add<swarmline::PanelHammer>();
    counter.text = amount.GetComponentInChildren<Text>(true);
    // Reward particles need a landing point, so the kit's child named "Icon" is looked up by name;
    // renaming it there would leave _coinPosition unset.
    for (int i = 0; i < amount.transform().ChildCount(); ++i)
        if (amount.transform().Child(i).gameObject().Name() == "Icon")
            counter._coinPosition = &amount.transform().Child(i);
    // An anchor of exactly 1 means the top edge; counters placed lower need no notch offset.
    if (box.anchor.y == 1) ClearOfNotch(amount);
    return amount;
}

void ClickSounds(GameObject& root) {
    for (Button* b : root.GetComponentsInChildren<Button>(true)) {
        GameObject& o = b->gameObject();
        // An existing ButtonSound also skips the button, so a second pass over the same root adds
        // nothing twice.
        if (o.GetComponent<swarmline::NonDrawingGraphic>() || o.GetComponent<swarmline::sound::ButtonSound>() ||
            o.GetComponent<swarmline::sound::PlaySoundByTrigger>())
            continue;
        o.Add<swarmline::sound::ButtonSound>();
    }
}

engine::Template::Builder WithClickSounds(engine::Template::Builder build) {
    // The lambda owns the wrapped builder, so it can be called long after this function has
    // returned.
    return [build = std::move(build)](GameObject& root) {
        build(root);
        ClickSounds(root);
    };
}

}  // namespace content::screens
