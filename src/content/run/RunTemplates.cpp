#include "content/run/RunTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Props.h"
#include "content/bows/Bows.h"
#include "content/figures/Figures.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/CharacterMeshes.h"
#include "foundation/types/VibrationConfig.h"
#include "run/camera/CameraManager.h"
#include "run/control/Controller.h"
#include "run/crowd/CountLabel.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/CrowdBonusFx.h"
#include "run/crowd/CrowdBounds.h"
#include "run/crowd/PlayerAllDestroy.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/BlinkFX.h"
#include "run/effects/CoinGoal.h"
#include "run/effects/DestroyAfter.h"
#include "run/effects/TrackEffects.h"
#include "run/fight/Fight.h"
#include "run/human/HumanCreator.h"
#include "run/human/HumanMeshAnimator.h"
#include "run/human/KillFX.h"
#include "screens/economy/Counters.h"
#include "screens/hud/ClearOfHud.h"

namespace content::run {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace swarmline;

namespace {

std::shared_ptr<engine::render::Material> FigureMaterial() {
    static auto m = engine::render::Material::Create(engine::render::MaterialKind::Lit, Color{1, 1, 1, 1});
    return m;
}

/// The player's figures until they put on the selected colour's material: they take the crowd's flash.
std::shared_ptr<engine::render::Material> PlayerFigureMaterial() {
    static auto m = [] {
        auto material = engine::render::Material::Create(engine::render::MaterialKind::Lit, Color{1, 1, 1, 1});
        material->SetFloat("_Blink", 1);
        return material;
    }();
    return m;
}

/// The parts every figure shares, wired to the figure's own Human, which `add` puts on the root last.
Human& BuildFigureParts(GameObject& root, int layer, std::shared_ptr<const CharacterMeshes> meshes,
                        Human& (*add)(GameObject&)) {
    root.SetLayer(layer);
    auto& rb = root.Add<engine::Rigidbody>(engine::RigidbodySettings{
        .mass = 1,
        .drag = kFigureDrag,
        .useGravity = false,
        .constraints = engine::kFreezeRotation | engine::kFreezePositionY,
    });
    auto& sphere = root.Add<engine::SphereCollider>(
        engine::SphereShape{.radius = kFigureRadius, .center = {0, kFigureRadius, 0}, .material = {.friction = 0.1f}});
    GameObject& body = GameObject::Create("Body", &root.transform());
    body.SetLayer(layer);
    auto& renderer = body.Add<engine::render::MeshRenderer>(meshes->_meshesIdle.front(), FigureMaterial());
    renderer.shadowScale = 0.8f;
    auto& anim = root.Add<HumanMeshAnimator>();
    anim._filter = &renderer;
    anim._defaultAsset = std::move(meshes);
    anim._timeDelayChangeMesh = 0.05f;
    auto& fx = root.Add<KillFX>();
    fx._coloringFXFight = &kDeathPuff;
    fx._coloringFXFloor = &kDeathPuff;
    fx._coloringFXFightBoss = &kDeathPuff;
    fx._probabilityFXfromFight = 0.35f;  // not every death: a big fight would bury the track in puffs
    fx._prefFXPuffFight = &kDeathPuff;   // the dust where a figure runs into the boss
    Human& h = add(root);
    h._rb = &rb;
    h._coll = &sphere;
    h._sphere = &sphere;
    h._render = &renderer;
    h._killFX = &fx;
    return h;
}

template <class T>
void BuildFigure(GameObject& root, int layer, std::shared_ptr<const CharacterMeshes> meshes) {
    BuildFigureParts(root, layer, std::move(meshes), [](GameObject& o) -> Human& { return o.Add<T>(); });
}

/// The crowd's footsteps (two legs), its fight loop and the source its deaths play on.
void AddCrowdSounds(GameObject& root, Crowd& crowd) {
    auto source = [](GameObject& o) -> sound::AudioSourceComponent& {
        auto& s = o.Add<engine::AudioSource>();
        auto& c = o.Add<sound::AudioSourceComponent>();
        c._audioSource = &s;
        return c;
    };
    GameObject& run = GameObject::Create("SoundRun", &root.transform());
    source(GameObject::Create("LegRight", &run.transform()));
    source(GameObject::Create("LegLeft", &run.transform()));
    crowd._soundRun = &run.Add<sound::CrowdSoundRun>();
    GameObject& fight = GameObject::Create("SoundFight", &root.transform());
    source(fight);
    crowd._soundFight = &fight.Add<sound::CrowdSoundFight>();
    GameObject& deaths = GameObject::Create("SoundDeath", &root.transform());
    crowd._audioSource = &deaths.Add<engine::AudioSource>();
}

/// A world-space count label above the crowd, following its count. A crowd with a lead carries its
/// label at the anchor's height over the lead: high enough to float over the heads, not among them.
/// Without one it floats `altitude` (by figure count) over the anchor.
engine::ui::Text& AddCountLabel(GameObject& crowd, Color plate, float scale, float height = 0,
                                engine::Curve altitude = engine::Curve::Linear(1, 1.6f, 400, 4.5f)) {
    GameObject& anchor = GameObject::Create("LabelAnchor", &crowd.transform());
    anchor.transform().SetLocalPosition({0, height, 0});
    GameObject& label = GameObject::Create("CountLabel", &crowd.transform());
    auto& canvas = label.Add<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::World;
    auto& rect = label.Add<engine::ui::RectTransform>();
    rect.sizeDelta = {160, 80};
    label.transform().SetLocalScale(Vec3(scale));
    label.transform().SetLocalEuler({40, 0, 0});
    auto& text = label.Add<engine::ui::Text>();
    text.text = "";
    text.fontSize = 64;
    text.color = Color{1, 1, 1, 1};
    text.outlineWidth = 5;
    text.outlineColor = plate;
    label.Add<LabelText>()._text = &text;
    auto& mover = anchor.Add<TextMover>();
    mover._targetMove = &label.transform();
    mover._curveAltitude = std::move(altitude);
    return text;
}

void BuildHumanPlayer(GameObject& root) {
    BuildFigure<HumanPlayer>(root, RunLayers::kPlayer, figures::PlayerMeshes());
    // The player's figures wear the selected skin.
    auto* anim = root.GetComponent<HumanMeshAnimator>();
    anim->_useDefaultMeshes = false;
    anim->_defaultSkinId = "Default";
    engine::render::MeshRenderer* body = root.GetComponent<HumanPlayer>()->_render;
    body->material = PlayerFigureMaterial();
    root.Add<HumanSkinColor>()._render = body;
    // One light tick for a death or a figure loaded into the cannon; shared by every player figure, so a
    // rush of them gives one tick every tenth of a second.
    static const auto tick = [] {
        auto v = std::make_shared<VibrationConfig>();
        v->Init(HapticTypes::LightImpact, 0.1f);
        return v;
    }();
    root.GetComponent<HumanPlayer>()->_vibroKill = tick;
}

void BuildHumanEnemy(GameObject& root) {
    BuildFigure<HumanEnemy>(root, RunLayers::kEnemy, figures::EnemyMeshes());
    root.GetComponent<HumanEnemy>()->_oppositKill = true;  // fights are one for one
}

}  // namespace

Human& BuildEnemyFigure(GameObject& root, Human& (*add)(GameObject&)) {
    Human& human = BuildFigureParts(root, RunLayers::kEnemy, figures::EnemyMeshes(), add);
    human._oppositKill = true;  // fights are one for one
    return human;
}

namespace {
/// A controller that rests in `rest` and plays `clip` (a state of the clip's name) whenever `trigger` is set.
/// A repeated one restarts the clip on each trigger and goes back to rest at the clip's end.
std::shared_ptr<engine::AnimatorController> PlayOnTrigger(const char* name, const char* trigger, const char* rest,
                                                          std::shared_ptr<engine::AnimationClip> clip,
                                                          bool repeated = false) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    auto& layer = controller->AddLayer("Base");
    layer.AddState(rest, nullptr);
    const std::string state = clip->Name();
    layer.AddState(state, std::move(clip));
    layer.AddAnyStateTransition(state).When(trigger).ToSelf(repeated);
    if (repeated) layer.AddTransition(state, rest).ExitTime(1);
    return controller;
}

/// The "+N" that rises over the crowd when a boost's humans join it.
void BuildBonusPopup(GameObject& root) {
    GameObject& label = GameObject::Create("Text", &root.transform());
    auto& canvas = label.Add<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::World;
    // Set large and scaled down, so that the glyphs stay sharp up close.
    label.Add<engine::ui::RectTransform>().sizeDelta = {320, 130};
    label.transform().SetLocalScale(Vec3(0.009f));
    auto& text = label.Add<engine::ui::Text>();
    text.fontSize = 110;
    text.autoSize = true;  // the popup's own small size would leave only the outline
    text.minSize = 60;
    text.maxSize = 110;
    text.color = Color::Hex(0xFFC928);
    text.outlineWidth = 6;
    text.outlineColor = Color::Hex(0x2B3150);
    auto& popup = root.Add<DamagePopup>();
    popup.textMesh = &text;
    auto rise = std::make_shared<engine::AnimationClip>("Rise");
    rise->BindPosition("Text", engine::Curve::Constant(0), engine::Curve::Linear(0, 0, 1, 1.2f),
                       engine::Curve::Constant(0));
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(PlayOnTrigger("BonusPopup", "play", "Idle", rise));
    popup.animator = &animator;
}

void BuildCrowdPlayer(GameObject& root) {
    root.SetLayer(RunLayers::kPlayer);
    // The crowd's own collider, for the gates and triggers that look for the crowd itself.
    root.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
    root.Add<engine::SphereCollider>(engine::SphereShape{.radius = 0.5f, .center = {0, 0.5f, 0}, .isTrigger = true});
    auto& creator = root.Add<HumanCreator>();
    creator._prefHuman = &kHumanPlayer;
    creator._setTargetMoveOnStart = true;
    // A x3 gate on 500 figures adds 1000 within 0.36 s: 6 units at the top speed, done before the next gate.
    creator._countBatchInstantiate = 60;
    auto& crowd = root.Add<Crowd>();
    crowd._creator = &creator;
    crowd._fetchGateAction = true;
    crowd._targetCountOnStart = 1;
    crowd._blickPlayerFX = &kBlinkPlayer;
    AddCrowdSounds(root, crowd);
    root.Add<PlayerAllDestroy>();
    root.Add<BoundsControllerChecker>()._countBatchCheck = 40;
    auto& controller = root.Add<Controller>();
    controller._crowd = &crowd;
    controller._clampBounds = {3.1f, 0, 0};
    // Big crowds steer a little slower, so that they still feel like one body.
    controller._coeffSenseFromCountHumans = engine::Curve::Linear(1, 1.0f, 300, 0.75f);
    // The first figure leads: it keeps itself at the crowd's front, and the count floats over it.
    GameObject& first = kHumanPlayer.Instantiate(&root.transform());
    first.SetName("Human");
    Human& lead = *first.GetComponent<Human>();
    lead._leader = &first.Add<Leader>();
    crowd._lead = &lead;
    // A lone figure's count sits just over its head; a crowd's rises clear of its front rows.
    engine::ui::Text& count =
        AddCountLabel(root, Color::Hex(0x0E6A70), 0.009f, 2.0f, engine::Curve{{1, -0.3f}, {30, 1.8f}, {400, 4.5f}});
    // The count shows while the crowd runs: not before the start, nor in a finale or the boss fight.
    root.Add<LabelControllerShow>()._disableBeforeStar = {&count.gameObject()};
    crowd._bowsSystem = &bows::AddCrowdBows(root);
    // A taken boost's humans join with a show before the run.
    auto& bonus = root.Add<CrowdBonusFx>();
    bonus._humanCreator = &creator;
    bonus._crowd = &crowd;
    bonus._templateText = &kBonusPopup;
    GameObject& bonusSound = GameObject::Create("SoundBonus", &root.transform());
    bonus._audioSource = &bonusSound.Add<engine::AudioSource>();
}

void BuildCrowdEnemy(GameObject& root) {
    // The figures stand under a turned holder, so that they face the oncoming crowd while the crowd and its
    // label keep the track's axes.
    GameObject& figures = GameObject::Create("Figures", &root.transform());
    figures.transform().SetLocalEuler({0, 180, 0});
    auto& creator = figures.Add<HumanCreator>();
    creator._prefHuman = &kHumanEnemy;
    creator._setTargetMoveOnStart = false;
    auto& crowd = root.Add<Crowd>();
    crowd._creator = &creator;
    crowd._fetchGateAction = false;
    crowd._targetCountOnStart = 10;
    crowd._minCountGenerateFromChunk = 3;
    GameObject& deaths = GameObject::Create("SoundDeath", &root.transform());
    crowd._audioSource = &deaths.Add<engine::AudioSource>();
    root.Add<EnemyAllDestroy>();
    kHumanEnemy.Instantiate(&figures.transform()).SetName("Human");
    GameObject& zone = GameObject::Create("ColliderFight", &root.transform());
    zone.SetLayer(RunLayers::kEnemy);
    zone.Add<engine::CylinderCollider>(engine::CylinderShape{.radius = 1.6f, .height = 1.2f, .center = {0, 0.6f, 0}});
    zone.Add<ColliderFight>();
    // Read from afar, before the fight, but not while it still stands under the top bar.
    engine::ui::Text& count = AddCountLabel(root, Color::Hex(0x8C2A2A), 0.014f, 1.0f);  // clear of the heads
    count.gameObject().Add<ClearOfHud>()._group = &count.gameObject().Add<engine::ui::CanvasGroup>();
    root.Add<CreatorRedCircle>()._pref = &kRedCircle;
}

void BuildPointFight(GameObject& root) { root.Add<PointFight>(); }

/// A ring on the ground where an enemy crowd was wiped out; it pops open when its animator is switched on.
void BuildRedCircle(GameObject& root) {
    GameObject& ring = GameObject::Create("Ring", &root.transform());
    const engine::Vec2 profile[] = {{1.2f, 0}, {1.45f, 0.02f}, {1.5f, 0.05f}, {1.2f, 0.05f}, {1.15f, 0.02f}};
    auto mesh = engine::render::Mesh::Create(engine::render::MeshKit::Lathe(profile, Color::Hex(0xE8483B), 24));
    ring.Add<engine::render::MeshRenderer>(mesh, FigureMaterial()).castShadow = false;
    ring.transform().SetLocalPosition({0, 0.01f, 0});
    ring.transform().SetLocalScale(Vec3(0));
    auto clip = std::make_shared<engine::AnimationClip>("Pop");
    const engine::Curve pop{{0, 0}, {0.22f, 1.15f}, {0.35f, 1}};
    clip->BindScale("Ring", pop, engine::Curve::Constant(1), pop);
    auto controller = std::make_shared<engine::AnimatorController>("RedCircle");
    controller->AddLayer("Base").AddState("Pop", clip);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    animator.SetEnabled(false);
}

void BuildDeathPuff(GameObject& root) {
    auto& ps = root.Add<engine::ParticleSystem>();
    ps.main.duration = 0.4f;
    ps.main.looping = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.35f, 0.6f);
    ps.main.startSpeed = engine::MinMaxCurve::Between(1.5f, 3.0f);
    ps.main.startSize = engine::MinMaxCurve::Between(0.12f, 0.22f);
    ps.main.gravityModifier = 0.6f;
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = 12;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = 10}};
    ps.shape.type = engine::ShapeType::Hemisphere;
    ps.shape.radius = 0.15f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve::Linear(0, 1, 1, 0.2f));
    ShowParticles(ps, PuffMesh());
    root.transform().SetPosition({0, 0.25f, 0});
    root.Add<ColoringParticleSystem>();
    root.Add<DestroyAfter>()._seconds = 1.0f;
}

/// Two quick flashes of the crowd, the second softer, over in 0.7 s.
std::shared_ptr<engine::AnimationClip> BlinkClip() {
    static auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("Play", false);
        c->BindFloat("", "blinkFX", engine::Curve{{0, 0}, {0.06f, 0.85f}, {0.2f, 0.1f}, {0.3f, 0.6f}, {0.7f, 0}},
                     [](GameObject& o, float v) {
                         if (auto* blink = o.GetComponent<BlinkFX>()) blink->blinkFX = v;
                     });
        return c;
    }();
    return clip;
}

void BuildBlinkPlayer(GameObject& root) {
    auto controller = std::make_shared<engine::AnimatorController>("Blink");
    controller->AddParameter(BlinkFX::PLAY, engine::AnimatorParameterType::Trigger);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle", nullptr);
    layer.AddState("Play", BlinkClip());
    layer.AddTransition("Idle", "Play").When(BlinkFX::PLAY);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    auto& blink = root.Add<BlinkFX>();
    blink.anim = &animator;
}

/// A coin seen face on: a gold disc with a darker rim and a bright star of a glint.
engine::render::MeshData FaceCoinMesh() {
    namespace MK = engine::render::MeshKit;
    engine::render::MeshData m;
    MK::Append(m, MK::Cylinder(0.5f, 0.1f, Color::Hex(0xE8A21E), 20), MK::Place({0, 0, 0.02f}, {90, 0, 0}));
    MK::Append(m, MK::Cylinder(0.38f, 0.12f, Color::Hex(0xFFD447), 20), MK::Place({0, 0, 0}, {90, 0, 0}));
    MK::Append(m, MK::Box({0.1f, 0.3f, 0.14f}, Color::Hex(0xFFF4C2)), MK::Place({-0.08f, 0.06f, -0.01f}));
    return m;
}

void BuildRewardCoins(GameObject& root) {
    // The anchor stays where the template is made; the coins live in the interface's units.
    GameObject& coins = GameObject::Create("Coins", &root.transform());
    coins.SetLayer(kInterfaceLayer);
    auto& ps = coins.Add<engine::ParticleSystem>();
    ps.main.duration = 0.3f;
    ps.main.looping = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(1.1f, 1.5f);
    ps.main.startSpeed = engine::MinMaxCurve::Between(250, 520);
    ps.main.startSize = engine::MinMaxCurve::Between(52, 70);
    ps.main.startRotation = engine::MinMaxCurve::Between(-30, 30);
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = 12;
    ps.emission.rateOverTime = 0;
    // A frame late, so that the system stands at its anchor's place on the screen when it emits.
    ps.emission.bursts = {{.time = 0.05f, .count = 4}, {.time = 0.17f, .count = 3}};
    ps.shape.type = engine::ShapeType::Circle;
    ps.shape.radius = 30;
    coins.transform().SetLocalEuler({90, 0, 0});  // the circle stands in the screen's plane
    // The interface's units put the coins hundreds of units from its camera: they take no fog.
    static auto unfogged = [] {
        auto m = engine::render::Material::Create(engine::render::MaterialKind::Unlit, Color{1, 1, 1, 1});
        m->SetFloat("_Fog", 0);
        return m;
    }();
    ShowParticles(ps, SharedMesh("faceCoin", FaceCoinMesh)).material = unfogged;
    auto& goal = coins.Add<ParticleSystemGoal_FX2>();
    goal.particleSystem = &ps;
    goal.vibration = std::make_shared<VibrationConfig>();
}

/// A band along an arc about the z axis, double-sided, u running along the arc from `from` to `to`.
engine::render::MeshData ArcBand(float inner, float outer, float from, float to, Color tint) {
    engine::render::MeshData m;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps;
        const float a = glm::radians(from + (to - from) * u);
        const Vec3 dir{-std::cos(a), -std::sin(a), 0};  // the head hangs along -x at angle 0
        for (float r : {inner, outer}) {
            m.positions.push_back(dir * r);
            m.normals.push_back({0, 0, -1});
            m.colors.push_back(tint);
            m.uvs.push_back({u, r == inner ? 0.f : 1.f});
        }
    }
    for (uint32_t i = 0; i < kSteps; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        for (uint32_t v : {a, b, d, a, d, c, a, d, b, a, c, d}) m.indices.push_back(v);  // both windings
    }
    return m;
}

/// A swoosh: brightest at the head's end, clear in its last column, so an offset of 1 hides it all.
std::shared_ptr<engine::render::Texture> SwooshTexture() {
    static auto texture = [] {
        constexpr int w = 32, h = 4;
        std::vector<uint8_t> rgba(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                const float u = static_cast<float>(x) / (w - 1);
                const bool edge = y == 0 || y == h - 1;
                p[0] = 255;
                p[1] = static_cast<uint8_t>(235 + 20 * u);
                p[2] = static_cast<uint8_t>(190 + 60 * u);
                p[3] = x == w - 1 || (edge && u < 0.5f) ? 0 : 255;
            }
        return engine::render::Texture::Create(w, h, rgba.data());
    }();
    return texture;
}

/// The crack a strike leaves: dark rays from a dented centre.
engine::render::MeshData CrackMesh() {
    namespace MK = engine::render::MeshKit;
    engine::render::MeshData m = MK::Cylinder(0.55f, 0.01f, Color::Hex(0x6E6A73), 14);
    for (int i = 0; i < 7; ++i) {
        const float a = 51.4f * static_cast<float>(i) + 11 * static_cast<float>(i % 3);
        const float len = 0.9f + 0.35f * static_cast<float>(i % 3);
        MK::Append(
            m, MK::Box({0.09f, 0.012f, len}, Color::Hex(0x4A4650)),
            MK::Place(Vec3{std::sin(glm::radians(a)), 0, std::cos(glm::radians(a))} * (0.4f + len / 2), {0, a, 0}));
    }
    return m;
}

}  // namespace

void AddHammerEffects(GameObject& tile, Vec3 pivot, float reach, float from, float to, engine::Transform& strike) {
    auto trail = [&](const char* name, float a, float b, float depth) -> engine::render::MeshRenderer& {
        GameObject& o = GameObject::Create(name, &tile.transform());
        o.transform().SetLocalPosition(pivot + Vec3{0, 0, depth});
        auto material = engine::render::Material::Create(engine::render::MaterialKind::Textured, Color{1, 1, 1, 1});
        material->SetTexture("_MainTex", SwooshTexture());
        auto& r = o.Add<engine::render::MeshRenderer>(
            SharedMesh(std::string("swoosh") + name,
                       [=] {
                           return ArcBand(reach - 0.6f, reach + 0.6f, a, b, Color{1, 1, 1, 1});
                       }),
            material);
        r.castShadow = false;
        return r;
    };
    auto puff = [&](const char* name, int count, float speed) -> engine::ParticleSystem& {
        GameObject& o = GameObject::Create(name, &tile.transform());
        o.transform().SetLocalPosition(strike.LocalPosition() + Vec3{0, 0.2f, 0});
        auto& ps = Burst(o, Color::Hex(0xF1E6D2), Color::Hex(0xC9B89C), count, speed, 0.5f,
                         {.gravity = 0.2f, .duration = 0.2f, .radius = 0.6f, .endSize = 0.4f});
        ps.main.playOnAwake = false;
        ps.shape.type = engine::ShapeType::Hemisphere;
        return ps;
    };
    auto& trails = tile.Add<Trails_Anim>();
    trails.trail_L = &trail("TrailDown", from, to, -0.05f);
    trails.trail_R = &trail("TrailUp", to, from, 0.05f);
    trails.puff_L = &puff("DustDown", 16, 3.5f);
    trails.puff_R = &puff("DustUp", 6, 1.5f);

    GameObject& crack = GameObject::Create("Crack", &tile.transform());
    crack.transform().SetLocalPosition({0, 0.012f, 0});
    auto& mark = crack.Add<engine::render::MeshRenderer>(SharedMesh("hammerCrack", CrackMesh), LitMaterial());
    mark.castShadow = false;
    crack.Add<HammerFX>().sender = &strike;
}

namespace {

struct CameraPose {
    const char* state;
    Vec3 position;
    float pitch;
};

// The rig sits on the crowd; the pivot holds the camera's offset for each state.
constexpr CameraPose kPoses[] = {
    {CameraManager::DEFAULT_TRANSFORM, {0, 12.5f, -7.0f}, 44}, {CameraManager::PRE_STAIR, {0, 10.5f, -10.5f}, 36},
    {CameraManager::DELAY_STAIR, {4.5f, 11.0f, -12.0f}, 34},   {CameraManager::END_STAIR, {0, 15.0f, -15.0f}, 32},
    {CameraManager::START_BOSS_FIGHT, {0, 11.0f, -12.0f}, 38}, {CameraManager::LOOK_STAIR_CHEST, {0, 9.0f, -11.0f}, 28},
    {CameraManager::PRE_CANON, {0.9f, 8.0f, -13.0f}, 15},      {CameraManager::ZOOM, {0, 5.5f, -5.0f}, 44},
    {CameraManager::UNZOOM, {0, 13.0f, -12.0f}, 44},
};

std::shared_ptr<engine::AnimatorController> CameraStates() {
    auto c = std::make_shared<engine::AnimatorController>("CameraRig");
    auto& layer = c->AddLayer("Base");
    for (const CameraPose& p : kPoses) {
        c->AddParameter(p.state, engine::AnimatorParameterType::Trigger);
        auto clip = std::make_shared<engine::AnimationClip>(p.state, true);
        clip->BindPosition("Pivot", engine::Curve::Constant(p.position.x), engine::Curve::Constant(p.position.y),
                           engine::Curve::Constant(p.position.z));
        clip->BindRotation("Pivot", engine::Curve::Constant(p.pitch), engine::Curve::Constant(0),
                           engine::Curve::Constant(0));
        layer.AddState(p.state, clip);
    }
    for (const CameraPose& p : kPoses) layer.AddAnyStateTransition(p.state).When(p.state).CrossFade(0.8f);
    return c;
}

void BuildCameraRig(GameObject& root) {
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(CameraStates());
    GameObject& pivot = GameObject::Create("Pivot", &root.transform());
    pivot.transform().SetLocalPosition(kPoses[0].position);
    pivot.transform().SetLocalEuler({kPoses[0].pitch, 0, 0});
    GameObject& cam = GameObject::Create("Main Camera", &pivot.transform());
    cam.SetTag("MainCamera");  // the scene's main camera, whatever other cameras draw over it
    auto& camera = cam.Add<engine::render::Camera>();
    camera.cullingMask &= ~(1u << kInterfaceLayer);
    camera.fieldOfView = 55;
    camera.farClipPlane = 160;
    // A short, fading jolt of the camera itself, played when something big lands.
    auto shake = std::make_shared<engine::AnimationClip>("Shake");
    shake->BindPosition(
        "",
        engine::Curve{
            {0, 0}, {0.05f, 0.16f}, {0.1f, -0.13f}, {0.16f, 0.09f}, {0.23f, -0.05f}, {0.3f, 0.02f}, {0.36f, 0}},
        engine::Curve{
            {0, 0}, {0.04f, -0.12f}, {0.09f, 0.1f}, {0.15f, -0.07f}, {0.22f, 0.04f}, {0.3f, -0.01f}, {0.36f, 0}},
        engine::Curve::Constant(0));
    cam.Add<engine::Animator>().SetController(PlayOnTrigger("CameraShake", "Shake", "Still", shake, true));
    auto& manager = root.Add<CameraManager>();
    manager._anim = &animator;
    manager._offset = {0, 0, -2.5f};  // look ahead, so that the running crowd sits in the lower third
    manager.forceSpring = 0.4f;
    manager._lerpSpeed = 5;
}

}  // namespace

const engine::Template kHumanPlayer{"HumanPlayer", BuildHumanPlayer};
const engine::Template kHumanEnemy{"HumanEnemy", BuildHumanEnemy};
const engine::Template kCrowdPlayer{"CrowdPlayer", BuildCrowdPlayer};
const engine::Template kCrowdEnemy{"CrowdEnemy", BuildCrowdEnemy};
const engine::Template kPointFight{"PointFight", BuildPointFight};
const engine::Template kRedCircle{"RedCircle", BuildRedCircle};
const engine::Template kCameraRig{"CameraRig", BuildCameraRig};
const engine::Template kDeathPuff{"DeathPuff", BuildDeathPuff};
const engine::Template kBlinkPlayer{"BlinkPlayer", BuildBlinkPlayer};
const engine::Template kRewardCoins{"RewardCoins", BuildRewardCoins};
const engine::Template kBonusPopup{"BonusPopup", BuildBonusPopup};

void PlaceInterfaceCamera() {
    engine::Layers::Define(kInterfaceLayer, "UI");
    // Orthographic over the virtual screen, centred where the screen canvases put their centre: its world
    // is the interface's, so the coins it draws land where the counter's icon shows. It draws over the
    // world and under the screens.
    GameObject& o = GameObject::Create("InterfaceCamera");
    o.transform().SetPosition({0, 0, -10});  // near, so that no fog reaches what it draws
    auto& camera = o.Add<engine::render::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = engine::Screen::kHeight / 2.0f;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 20;  // the coins' anchors out in the level lie far beyond it
    camera.clearFlags = engine::render::ClearFlags::DepthOnly;
    camera.cullingMask = 1u << kInterfaceLayer;
    camera.depth = 10;
    o.Add<CameraGUI>();
    ParticleSystemGoal_FX2::CoinIconFinder() = []() -> engine::Transform* {
        PanelCoin* counter = PanelCoin::PanelCoinLastOpen();
        return counter ? counter->CoinPosition() : nullptr;
    };
}

}  // namespace content::run
