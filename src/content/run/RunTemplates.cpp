#include "content/run/RunTemplates.h"

#include <memory>

#include "content/bows/Bows.h"
#include "content/figures/Figures.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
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
#include "run/effects/DestroyAfter.h"
#include "run/fight/Fight.h"
#include "run/human/HumanCreator.h"
#include "run/human/HumanMeshAnimator.h"
#include "run/human/KillFX.h"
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
    root.Add<HumanSkinColor>()._render = root.GetComponent<HumanPlayer>()->_render;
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
    label.Add<engine::ui::RectTransform>().sizeDelta = {200, 60};
    label.transform().SetLocalScale(Vec3(0.07f));
    auto& text = label.Add<engine::ui::Text>();
    text.color = Color::Hex(0xFFC928);
    text.outlineWidth = 2;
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

const engine::Template kBonusPopup{"BonusPopup", BuildBonusPopup};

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
    AddCountLabel(root, Color::Hex(0x0E6A70), 0.009f, 2.0f, engine::Curve{{1, -0.3f}, {30, 1.8f}, {400, 4.5f}});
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
    root.transform().SetPosition({0, 0.25f, 0});
    root.Add<ColoringParticleSystem>();
    root.Add<DestroyAfter>()._seconds = 1.0f;
}

void BuildBlinkPlayer(GameObject& root) {
    auto controller = std::make_shared<engine::AnimatorController>("Blink");
    controller->AddParameter(BlinkFX::PLAY, engine::AnimatorParameterType::Trigger);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle", nullptr);
    layer.AddState("Play", nullptr);
    layer.AddTransition("Idle", "Play").When(BlinkFX::PLAY);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    auto& blink = root.Add<BlinkFX>();
    blink.anim = &animator;
}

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

}  // namespace content::run
