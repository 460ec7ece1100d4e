#include "content/track/Track.h"

#include <cmath>
#include <string>

#include "content/Props.h"
#include "content/boss/BossContent.h"
#include "content/bows/Bows.h"
#include "content/cannon/CannonFinale.h"
#include "content/hazards/Hazards.h"
#include "content/hud/HudScreens.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/sound/SoundSystem.h"
#include "run/bonus/BonusWheels.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/CrowdBounds.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/DestroyAfter.h"
#include "run/effects/TrackEffects.h"
#include "run/fight/Fight.h"
#include "run/finales/Stairs.h"
#include "run/gates/Gate.h"
#include "run/human/HumanCreator.h"
#include "run/level/Level.h"
#include "run/level/LevelGenerator.h"
#include "run/level/ObstaclePools.h"
#include "run/obstacles/Obstacles.h"

namespace content::track {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace swarmline;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);

R::MeshRenderer& Draw(GameObject& o, std::shared_ptr<R::Mesh> mesh,
                      std::shared_ptr<R::Material> material = LitMaterial(), bool shadow = false) {
    auto& r = o.Add<R::MeshRenderer>(std::move(mesh), std::move(material));
    r.castShadow = shadow;
    return r;
}

// The causeway's parts are white meshes; the colour is the theme's material of the part's key, and the
// canyon's when no theme manager is there (pictures and tests).
struct RoadPart {
    const char* key;
    const char* mesh;
    Color fallback;
    R::MeshData (*build)();
};

/// Ten units of causeway: a deck, a centre stripe that shows speed, kerbs striped in two colours and a
/// plinth under the kerbs that shows the causeway is raised.
R::MeshData DeckMesh() { return MK::RoundedBox({kTrackWidth, 0.8f, 10.02f}, 0.12f, Color{1, 1, 1, 1}, 1); }
R::MeshData StripeMesh() {
    R::MeshData m;
    for (float z : {1.6f, 6.6f})
        MK::Append(m, MK::Box({0.4f, 0.02f, 2.6f}, Color{1, 1, 1, 1}), MK::Place({0, 0.405f, z - 5}));
    return m;
}
/// Kerb blocks every 2.5 units along both edges, from first, every other one.
R::MeshData Kerbs(float first) {
    R::MeshData m;
    for (float side : {-1.f, 1.f})
        for (float z : {first, first + 5})
            MK::Append(m, MK::RoundedBox({0.42f, 0.34f, 2.4f}, 0.1f, Color{1, 1, 1, 1}, 1),
                       MK::Place({side * (kTrackWidth / 2 - 0.21f), 0.52f, z - 5}));
    return m;
}
R::MeshData KerbMesh() { return Kerbs(1.25f); }
R::MeshData KerbLightMesh() { return Kerbs(3.75f); }
R::MeshData PlinthMesh() {
    R::MeshData m;
    for (float side : {-1.f, 1.f})
        MK::Append(m, MK::Box({0.9f, 3.0f, 10.0f}, Color{1, 1, 1, 1}),
                   MK::Place({side * (kTrackWidth / 2 + 0.2f), -1.9f, 0}));
    return m;
}

constexpr RoadPart kRoadParts[] = {
    {"road", "road.deck", Color::Hex(0x8F9CB8), DeckMesh},
    {"road_stripe", "road.stripe", Color::Hex(0xFFF4DC), StripeMesh},
    {"kerb", "road.kerb", Color::Hex(0xC8553D), KerbMesh},
    {"road_stripe", "road.kerbLight", Color::Hex(0xFFF4DC), KerbLightMesh},
    {"rock", "road.plinth", Color::Hex(0xB5543A), PlinthMesh},
};
constexpr int kFirstEdgePart = 2;

std::shared_ptr<R::Material> RoadMaterial(int part) {
    static std::shared_ptr<R::Material> materials[std::size(kRoadParts)];
    auto& m = materials[part];
    if (!m) m = R::Material::Create(R::MaterialKind::Lit, kRoadParts[part].fallback);
    return m;
}

void Paint(GameObject& o, int part, std::shared_ptr<R::Mesh> mesh) {
    Draw(o, std::move(mesh), RoadMaterial(part));
    o.Add<palitra::Coloring>()._key = kRoadParts[part].key;
}

/// Ten units of the causeway's parts from `first` on, under an object centred on the tile's deck.
void AddDeck(GameObject& root, float z, int first = 0) {
    GameObject& deck = GameObject::Create("Deck", &root.transform());
    deck.transform().SetLocalPosition({0, -0.4f, z + 5});
    for (int i = first; i < static_cast<int>(std::size(kRoadParts)); ++i) {
        const RoadPart& part = kRoadParts[i];
        GameObject& o = i == first ? deck : GameObject::Create(part.key, &deck.transform());
        Paint(o, i, SharedMesh(part.mesh, part.build));
    }
}

/// The deck and the side walls that keep figures on it.
void AddRoad(GameObject& root, float lenght = kTileLenght) {
    for (float z = 0; z < std::max(lenght, kTileLenght); z += kTileLenght) AddDeck(root, z);
    AddSideWalls(root, lenght);
}

/// A world-space label facing the camera from the track.
engine::ui::Text& WorldText(GameObject& parent, const char* name, Vec3 at, float scale, float fontSize, Color fill,
                            Color outline) {
    GameObject& label = GameObject::Create(name, &parent.transform());
    auto& canvas = label.Add<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::World;
    label.Add<engine::ui::RectTransform>().sizeDelta = {360, 160};
    label.transform().SetLocalPosition(at);
    label.transform().SetLocalScale(Vec3(scale));
    auto& text = label.Add<engine::ui::Text>();
    text.fontSize = fontSize;
    text.color = fill;
    text.outlineWidth = 6;
    text.outlineColor = outline;
    return text;
}

// ---- gates ----

constexpr Color kGood = Color::Hex(0x3FC8F5);  ///< Bright sky blue: gains.
constexpr Color kBad = Color::Hex(0x8E1F2C);   ///< Deep wine red, much darker: losses.

std::shared_ptr<R::Material> GatePanel(Color c) {
    Color tint = c;
    tint.a = 0.62f;
    return R::Material::Create(R::MaterialKind::Transparent, tint);
}

std::shared_ptr<R::Material> GoodPanel() {
    static auto m = GatePanel(kGood);
    return m;
}
std::shared_ptr<R::Material> BadPanel() {
    static auto m = GatePanel(kBad);
    return m;
}

/// The panel of one side of a row of `sides` sides.
R::MeshData GatePanelMesh(int sides) {
    return MK::RoundedBox({kTrackWidth / static_cast<float>(sides) - 0.25f, 2.6f, 0.16f}, 0.08f, Color{1, 1, 1, 1}, 1);
}

R::MeshData GateFrameMesh(int sides) {
    R::MeshData frame;
    const Color post = Color::Hex(0xFFFFFF), cap = Color::Hex(0xF2B84B);
    for (int i = 0; i <= sides; ++i) {
        const float x = -kTrackWidth / 2 + kTrackWidth * static_cast<float>(i) / static_cast<float>(sides);
        MK::Append(frame, MK::Capsule(0.16f, 3.0f, post), MK::Place({x, 1.5f, 0}));
        MK::Append(frame, MK::Sphere(0.24f, cap), MK::Place({x, 3.15f, 0}));
    }
    MK::Append(frame, MK::RoundedBox({kTrackWidth + 0.3f, 0.22f, 0.26f}, 0.08f, post, 1), MK::Place({0, 2.95f, 0}));
    return frame;
}

void AddGateSide(GameObject& row, int index, int sides) {
    const float width = kTrackWidth / static_cast<float>(sides);
    GameObject& side = GameObject::Create("Side" + std::to_string(index), &row.transform());
    side.transform().SetLocalPosition({-kTrackWidth / 2 + width * (static_cast<float>(index) + 0.5f), 0, 0});
    // The trigger spans the side's share of the track and reaches past the kerb: a row cannot be avoided.
    auto& trigger = side.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {width + 0.05f, 2, 0.8f}, .center = {0, 1, 0}, .isTrigger = true});
    GameObject& panel = GameObject::Create("Panel", &side.transform());
    panel.transform().SetLocalPosition({0, 1.45f, 0});
    auto& renderer = Draw(panel,
                          sides == 3 ? SharedMesh("gatePanel3", [] { return GatePanelMesh(3); })
                                     : SharedMesh("gatePanel", [] { return GatePanelMesh(2); }),
                          GoodPanel());
    auto& text = WorldText(side, "Label", {0, 1.55f, -0.12f}, sides == 3 ? 0.007f : 0.0085f, 120, Color{1, 1, 1, 1},
                           Color::Hex(0x0D4F6B));
    auto& s = side.Add<GateSide>();
    s._coll = &trigger;
    s._render = &renderer;
    s._materialBad = BadPanel();
    s._fontRenderer = &text;
    s._fontMaterialBad = Color::Hex(0xFFD9D9);
    s._prefTextPopup = &kGatePopup;
    // Under the crowd's count at every size (its curve less two), so that the popup's rise ends short of it.
    s._curve = engine::Curve{{0, 1.0f}, {30, 1.8f}, {400, 4.5f}};
    s._objectForDisableAfterTrigger = {&panel};
}

void BuildGateRow(GameObject& root, bool shortChunk) {
    AddRoad(root);
    AddGateRow(root, 2, shortChunk ? 4.0f : 5.0f).lenght = kTileLenght;
}

}  // namespace

Gate& AddGateRow(GameObject& root, int sides, float z) {
    auto& gate = root.Add<Gate>();
    GameObject& row = GameObject::Create("Row", &root.transform());
    row.transform().SetLocalPosition({0, 0, z});
    Draw(row,
         sides == 3 ? SharedMesh("gateFrame3", [] { return GateFrameMesh(3); })
                    : SharedMesh("gateFrame", [] { return GateFrameMesh(2); }),
         LitMaterial(), true);
    for (int i = 0; i < sides; ++i) AddGateSide(row, i, sides);
    gate._vibroEvent.emplace();
    return gate;
}

namespace {

// ---- bonus gate ----

std::shared_ptr<R::Material> BonusPanel() {
    static auto m = R::Material::Create(R::MaterialKind::Transparent, Color{1.0f, 0.78f, 0.22f, 0.7f});
    return m;
}

R::MeshData BonusPanelMesh() { return MK::RoundedBox({kTrackWidth - 0.3f, 2.6f, 0.16f}, 0.1f, Color{1, 1, 1, 1}, 1); }

R::MeshData BonusArchMesh() {
    R::MeshData arch;
    const Color post = Color::Hex(0xFFF4D6), cap = Color::Hex(0xFF5FA2);
    for (float x : {-kTrackWidth / 2, kTrackWidth / 2}) {
        MK::Append(arch, MK::Capsule(0.2f, 3.2f, post), MK::Place({x, 1.6f, 0}));
        MK::Append(arch, MK::Sphere(0.32f, cap), MK::Place({x, 3.35f, 0}));
    }
    MK::Append(arch, MK::RoundedBox({kTrackWidth + 0.4f, 0.3f, 0.3f}, 0.1f, post, 1), MK::Place({0, 3.1f, 0}));
    return arch;
}

/// A golden curtain across the track: whoever runs through it spins the bonus wheel. It is an obstacle
/// of its own kind for the generator, harmless, so it leaves the chunk's difficulty at 1.
void BuildBonusGate(GameObject& root) {
    AddRoad(root);
    auto& tile = root.Add<Obstacle>();
    tile.tag = "BonusGate";
    tile.lenght = kTileLenght;
    GameObject& gate = GameObject::Create("BonusGate", &root.transform());
    gate.transform().SetLocalPosition({0, 0, 5});
    Draw(gate, SharedMesh("bonusArch", BonusArchMesh), LitMaterial(), true);
    GameObject& panel = GameObject::Create("Curtain", &gate.transform());
    panel.transform().SetLocalPosition({0, 1.45f, 0});
    Draw(panel, SharedMesh("bonusPanel", BonusPanelMesh), BonusPanel());
    auto& text = WorldText(gate, "Label", {0, 1.6f, -0.12f}, 0.0085f, 110, Color{1, 1, 1, 1}, Color::Hex(0xB8541A));
    text.text = "+?";
    auto& trigger = gate.Add<TriggerBonusGate>();
    trigger._coll = &gate.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth + 1, 2, 0.6f}, .center = {0, 1, 0}, .isTrigger = true});
    trigger._forDisable = {&panel, &text.gameObject()};
}

// ---- enemies ----

}  // namespace

int EnemyCountWithinKerbs() { return HumanCreator::HexagonCountWithin(kTrackWidth / 2 - content::run::kFigureRadius); }

namespace {

void BuildEnemyTile(GameObject& root, float difficulty, int minCount, int requiredLevel) {
    AddRoad(root);
    GameObject& crowd = content::run::kCrowdEnemy.Instantiate(&root.transform());
    // Unturned: the crowd's own figures' holder already turns them to face the oncoming crowd, and its
    // label must keep the track's axes to read the right way round.
    crowd.transform().SetLocalPosition({0, 0, 5});
    auto* c = crowd.GetComponent<Crowd>();
    c->_difficulty = difficulty;
    c->_minCountGenerateFromChunk = minCount;
    c->_maxCountGenerateFromChunk = EnemyCountWithinKerbs();
    // The pack's heart: a player figure that has fought its way in swings at the enemies around it
    // and presses on to the fight's point. Narrower than the pack, so none is caught before the fight.
    GameObject& heart = GameObject::Create("FightZone", &crowd.transform());
    heart.SetLayer(RunLayers::kEnemy);
    heart.Add<engine::CylinderCollider>(
        engine::CylinderShape{.radius = 0.9f, .height = 1.2f, .center = {0, 0.6f, 0}, .isTrigger = true});
    heart.Add<TriggerFight>();
    auto& tile = crowd.Add<BaseTile>();
    tile.lenght = kTileLenght;
    tile.requiredMinimumLevel = requiredLevel;
}

// ---- stairs ----

R::MeshData StairMesh() { return MK::RoundedBox({kTrackWidth, kStairRise, kStairDepth}, 0.08f, Color{1, 1, 1, 1}, 1); }

/// Two warm tones, alternating, so that each step reads on its own.
std::shared_ptr<R::Material> StairLit(int i) {
    static auto a = R::Material::Create(R::MaterialKind::Lit, Color::Hex(0xFFD37A));
    static auto b = R::Material::Create(R::MaterialKind::Lit, Color::Hex(0xFFB36B));
    return i % 2 ? b : a;
}

std::shared_ptr<R::Material> StairReached() {
    static auto m = R::Material::Create(R::MaterialKind::Unlit, Color::Hex(0x7CFFB2));
    return m;
}

const engine::Template kStairLabel{
    "StairLabel", [](GameObject& root) {
        auto& text = WorldText(root, "Text", Vec3(0), 0.0075f, 110, Color{1, 1, 1, 1}, Color::Hex(0x7A3B12));
        // The theme gives the stairs' numbers their fill and outline.
        auto& coloring = text.gameObject().Add<palitra::ColoringTMP>();
        coloring._key = "level_text";
        coloring._tmp = text;
    }};

const engine::Template kConfetti{"Confetti", [](GameObject& root) {
                                     auto& ps = root.Add<engine::ParticleSystem>();
                                     ps.main.duration = 0.5f;
                                     ps.main.looping = false;
                                     ps.main.startLifetime = engine::MinMaxCurve::Between(0.9f, 1.6f);
                                     ps.main.startSpeed = engine::MinMaxCurve::Between(5.0f, 9.0f);
                                     ps.main.startSize = engine::MinMaxCurve::Between(0.12f, 0.22f);
                                     ps.main.gravityModifier = 0.8f;
                                     ps.main.simulationSpace = engine::SimulationSpace::World;
                                     ps.main.maxParticles = 60;
                                     ps.main.startColor =
                                         engine::MinMaxGradient::Between(Color::Hex(0xFF5FA2), Color::Hex(0x5FE3FF));
                                     ps.emission.rateOverTime = 0;
                                     ps.emission.bursts = {{.time = 0, .count = 50}};
                                     ps.shape.type = engine::ShapeType::Cone;
                                     ps.shape.angle = 25;
                                     ShowParticles(ps);
                                     // The level's coins leave the stair for the counter.
                                     content::run::kRewardCoins.Instantiate(&root.transform());
                                     root.transform().SetEuler({-90, 0, 0});
                                 }};

const engine::Template kStairsCamera{"StairsCameraTarget", [](GameObject& root) {
                                         auto& look = root.Add<PointLookCameraStairs>();
                                         look._beforeOffsetStartFriction = 3;
                                         look._sqrLenghtTrgetMoveForStop = 1e-5f;
                                     }};

/// The entry volume at the foot of the flight, across the track.
engine::Collider& AddVolume(GameObject& root, const char* name, Vec3 at, Vec3 size) {
    GameObject& o = GameObject::Create(name, &root.transform());
    o.transform().SetLocalPosition(at);
    auto& c =
        o.Add<engine::BoxCollider>(engine::BoxShape{.size = size, .center = {0, size.y / 2, 0}, .isTrigger = true});
    o.Add<StairsVolume>();
    return c;
}

/// The flight: `count` stairs from z = start, each one row higher; returns the top's z.
float BuildFlight(GameObject& root, int count, float start) {
    for (int i = 0; i < count; ++i) {
        // The stair's origin is the top of its front edge: the label sits there, kept figures stand behind it.
        GameObject& s = GameObject::Create("Stair" + std::to_string(i), &root.transform());
        const float top = kStairRise * static_cast<float>(i);
        s.transform().SetLocalPosition({0, top, start + kStairDepth * static_cast<float>(i)});
        GameObject& body = GameObject::Create("Step", &s.transform());
        body.transform().SetLocalPosition({0, -kStairRise / 2, kStairDepth / 2});
        auto& r = Draw(body, SharedMesh("stair", StairMesh), StairLit(i));
        // A solid step for the edges' rays, and the volume above it where a row stands.
        body.Add<engine::BoxCollider>(engine::BoxShape{.size = {kTrackWidth, kStairRise, kStairDepth}});
        s.Add<engine::BoxCollider>(engine::BoxShape{.size = {kTrackWidth, kStairRise * 0.9f, kStairDepth * 0.9f},
                                                    .center = {0, kStairRise / 2, kStairDepth / 2},
                                                    .isTrigger = true});
        auto& step = s.Add<StairStep>();
        step._renderer = &r;
        step._material = StairReached();
        step._offset = {0, 0, -kStairDepth * 0.55f};
    }
    return start + kStairDepth * static_cast<float>(count);
}

template <class Finale>
Finale& BuildStairsBase(GameObject& root, int count, float flightStart) {
    auto& finale = root.Add<Finale>();
    finale._prefCameraStairs = &kStairsCamera;
    finale._delayPrestart = 0.4f;
    finale._prefTextCoeff = &kStairLabel;
    finale._prefParticleConfetty = &kConfetti;
    finale._vibroStair.emplace();
    finale._deltaChangePitch = 0.04f;
    // Three voices: the pyramid and the win on the finale's own source, the stairs' rising steps and
    // the salute each on one of their own, so that none cuts another off.
    root.Add<sound::AudioSourceComponent>()._audioSource = &root.Add<engine::AudioSource>();
    finale._audioSource = &GameObject::Create("StairSounds", &root.transform()).Add<engine::AudioSource>();
    finale._audioSourceConfetty = &GameObject::Create("SaluteSound", &root.transform()).Add<engine::AudioSource>();
    AddRoad(root, flightStart);
    BuildFlight(root, count, flightStart);
    return finale;
}

// ---- chest ----

R::MeshData ChestBodyMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({2.4f, 1.3f, 1.6f}, 0.18f, Color::Hex(0xA8612E), 2), MK::Place({0, 0.65f, 0}));
    for (float x : {-0.9f, 0.9f})
        MK::Append(m, MK::Box({0.22f, 1.34f, 1.64f}, Color::Hex(0xF2C14E)), MK::Place({x, 0.65f, 0}));
    return m;
}

R::MeshData ChestLidMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({2.44f, 0.5f, 1.64f}, 0.2f, Color::Hex(0xB86D35), 2), MK::Place({0, 0.25f, 0.8f}));
    MK::Append(m, MK::RoundedBox({0.4f, 0.5f, 0.2f}, 0.06f, Color::Hex(0xF2C14E), 1), MK::Place({0, 0.05f, 1.65f}));
    return m;
}

R::MeshData CoinMesh() { return MK::Cylinder(0.28f, 0.08f, Color::Hex(0xFFC83D), 14); }

R::MeshData CoinShardMesh() {
    R::MeshData m;
    MK::Append(m, MK::Box({0.16f, 0.16f, 0.05f}, Color::Hex(0xFFC83D)), MK::Place(Vec3(0), {0, 0, 45}));
    return m;
}

/// The coin bursts: its shards fly apart and shrink to nothing as the burst grows from 1 to 3 times.
void AddCrackedCoin(GameObject& root) {
    GameObject& burst = GameObject::Create("Cracked", &root.transform());
    auto& cracked = burst.Add<CoinCracked>();
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.f * static_cast<float>(i) + 15);
        GameObject& shard = GameObject::Create("Shard", &burst.transform());
        shard.transform().SetLocalPosition({0.2f * std::cos(a), 0.2f * std::sin(a), 0});
        shard.transform().SetLocalEuler({0, 0, 60.f * static_cast<float>(i)});
        Draw(shard, SharedMesh("coinShard", CoinShardMesh));
        cracked.childs.emplace_back(&shard.transform());
    }
    auto grow = std::make_shared<engine::AnimationClip>("Crack", false);
    const engine::Curve scale{{0, 1}, {0.45f, 3}};
    grow->BindScale("", scale, scale, scale);
    auto controller = std::make_shared<engine::AnimatorController>("CoinCracked");
    controller->AddLayer("Base").AddState("Crack", grow);
    burst.Add<engine::Animator>().SetController(controller);
}

const engine::Template kCoinPuff{"CoinPuff", [](GameObject& root) {
                                     auto& ps = root.Add<engine::ParticleSystem>();
                                     ps.main.duration = 0.3f;
                                     ps.main.looping = false;
                                     ps.main.startLifetime = engine::MinMaxCurve::Between(0.3f, 0.5f);
                                     ps.main.startSpeed = engine::MinMaxCurve::Between(1.0f, 2.5f);
                                     ps.main.startSize = engine::MinMaxCurve::Between(0.1f, 0.2f);
                                     ps.main.startColor = engine::MinMaxGradient(Color::Hex(0xFFF1A6));
                                     ps.main.simulationSpace = engine::SimulationSpace::World;
                                     ps.main.maxParticles = 12;
                                     ps.emission.rateOverTime = 0;
                                     ps.emission.bursts = {{.time = 0, .count = 10}};
                                     ps.shape.type = engine::ShapeType::Sphere;
                                     ps.shape.radius = 0.1f;
                                     ShowParticles(ps, PuffMesh());
                                     AddCrackedCoin(root);
                                     // Each coin of the chest sends a few to the counter; they fly for 1.5 s.
                                     content::run::kRewardCoins.Instantiate(&root.transform());
                                     root.Add<DestroyAfter>()._seconds = 2.0f;
                                 }};

void BuildChest(GameObject& root, EndPyramidEmprovement& finale, Vec3 at) {
    GameObject& chest = GameObject::Create("Chest", &root.transform());
    chest.transform().SetLocalPosition(at);
    chest.transform().SetLocalEuler({0, 180, 0});
    Draw(chest, SharedMesh("chestBody", ChestBodyMesh), LitMaterial(), true);
    GameObject& lid = GameObject::Create("Lid", &chest.transform());
    lid.transform().SetLocalPosition({0, 1.3f, -0.8f});
    Draw(lid, SharedMesh("chestLid", ChestLidMesh));
    auto open = std::make_shared<engine::AnimationClip>("Open", false);
    open->BindRotation("Lid", engine::Curve::Linear(0, 0, 0.5f, -110), engine::Curve::Constant(0),
                       engine::Curve::Constant(0));
    auto controller = std::make_shared<engine::AnimatorController>("Chest");
    controller->AddParameter(ChestStair::OPEN, engine::AnimatorParameterType::Trigger);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Closed", nullptr);
    layer.AddState("Open", open);
    layer.AddTransition("Closed", "Open").When(ChestStair::OPEN);
    auto& animator = chest.Add<engine::Animator>();
    animator.SetController(controller);
    auto& c = chest.Add<ChestStair>();
    c._animator = &animator;
    for (int i = 0; i < 8; ++i) {
        GameObject& coin = GameObject::Create("Coin" + std::to_string(i), &chest.transform());
        coin.transform().SetLocalPosition({-0.7f + 0.2f * static_cast<float>(i), 1.0f, 0});
        coin.transform().SetLocalEuler({90, 0, 0});
        Draw(coin, SharedMesh("coin", CoinMesh));
        auto& cs = coin.Add<CoinStair>();
        cs._targetOffsetMove = {0.3f * static_cast<float>(i - 4), 2.5f, 0};
        cs._speedMove = 0.3f;
        cs._prefCoinFX = &kCoinPuff;
    }
    finale._chest = &c;
}

// ---- levels ----

/// The introduction lists with one bonus gate in the fourth level, the first with obstacles in every
/// chunk, and in every third one after it up to the thirtieth. A list is read in a cycle across the
/// level's obstacles, so the bonus gate goes second in a list longer than any level of those has slots:
/// the wheel comes once, early, and the gates after it are planned from the grown crowd. More than one
/// wheel a level carried the crowd past what the gates and the fights are made for.
std::vector<std::vector<const engine::Template*>> WithBonusGateLevels(
    std::vector<std::vector<const engine::Template*>> lists) {
    constexpr size_t kSlotsAtMost = 48;
    for (size_t level = 3; level < lists.size(); level += 3) {
        const std::vector<const engine::Template*> kinds = lists[level];
        if (kinds.empty()) continue;
        std::vector<const engine::Template*>& list = lists[level];
        list = {kinds[0], &kTileBonusGate};
        for (size_t i = 1; list.size() < kSlotsAtMost; ++i) list.push_back(kinds[i % kinds.size()]);
    }
    return lists;
}

void BuildLevel(GameObject& root, TypeLevel type, const engine::Template& finish) {
    auto& level = root.Add<Level>();
    level.typeLevel = type;
    auto& g = root.Add<LevelGenerator>();
    g._prefTileEmptyRoad = &kTileRoad;
    g._prefTileGateOne = {&kTileGateShort};
    g._prefTileGateTwo = &kTileGateTwo;
    g._prefTileGateLocked = {&bows::kTileGateLockedTwo, &bows::kTileGateLockedThree};
    g._prefTileGateLockedDouble = {&bows::kTileGateLockedDouble[0], &bows::kTileGateLockedDouble[1]};
    // The plain pack, the archers behind a pack, and the tower that stands alone. The cannon wants the
    // crowd it brings, so its short levels meet plain crowds only: a few tough ones, or a wide horde.
    if (type == TypeLevel::CANNON)
        g._prefTileEnemy = {&kTileEnemy[0], &kTileEnemy[1], &kTileEnemy[2]};
    else
        g._prefTileEnemy = {&kTileEnemy[0], &bows::kTileArchers, &bows::kTileTower};
    g._playerCrowd = &content::run::kCrowdPlayer;
    g._lastTitle = &finish;
    g._prefEnvirovment = &themes::kEnvironment;
    g._minLenghtTitleForLong = 15;
    g._prefTileTriggerSelectNextDataGate = &kTileTrigger;
    g._obstacles = content::hazards::ObstacleSet();
    // How the obstacle kinds take turns once the introduction lists are done: a kind just drawn rests
    // at weight 0 and regains a quarter each time another kind is drawn, so it comes back after four.
    auto& weights = root.Add<ConfigObstacles>();
    weights._defaultWeightForObstacles = 1;
    weights._reduceWeightForObstaclesAfterGeneration = 1;
    weights._minWeightToGrow = 1;
    weights._deltaObstacleGrow = 0.25f;
    // Each kind of locked row is met first at a fixed place (the double one comes only from there), then
    // now and then at random. No fixed one falls on a cannon level (the tenth and every fifth after it):
    // its three chunks leave a crowd no room to recover from a double row.
    using enum LockedGateType;
    for (LevelGeneratorAbTestConfig* c : {&g._configOld, &g._configContainer}) {
        for (auto& list : WithBonusGateLevels(content::hazards::IntroLists()))
            c->_obstacles.push_back({std::move(list)});
        c->_containersPredefined = {{4, 1, Gate2},    {6, 1, Gate3},    {8, 1, Gate2_2},
                                    {11, 2, Gate2_2}, {14, 1, Gate2_2}, {21, 2, Gate2_2}};
        c->_lockedGatesChance = 0.2f;
        c->_lockedGatesMinimalPlacement = 1;  // chunk 0 never has three sides
        c->_lockedGatesMinimalLevel = 5;
    }
    content::run::kPointFight.Instantiate(&root.transform());
}

}  // namespace

void AddSideWalls(GameObject& root, float lenght) {
    for (float side : {-1.f, 1.f}) {
        GameObject& wall = GameObject::Create(side < 0 ? "WallLeft" : "WallRight", &root.transform());
        wall.SetLayer(RunLayers::kRoad);
        // Thick enough that a figure squeezed in a big fight is not pushed through it: a thin wall let it
        // out beside the road, where it ran on, out of reach of the fights.
        wall.transform().SetLocalPosition({side * (kTrackWidth / 2 + 0.6f), 0.5f, lenght / 2});
        wall.Add<engine::BoxCollider>(engine::BoxShape{.size = {1.2f, 1.0f, lenght}});
        wall.Add<ControllerBounds>()._isLeftBounds = side < 0;
    }
}

void AddRoadDeck(GameObject& root, float lenght) { AddRoad(root, lenght); }
void AddRoadEdges(GameObject& root) { AddDeck(root, 0, kFirstEdgePart); }
void PaintAsRoad(GameObject& o, std::shared_ptr<R::Mesh> mesh) { Paint(o, 0, std::move(mesh)); }
engine::ui::Text& WorldLabel(GameObject& parent, const char* name, Vec3 at, float scale, float fontSize, Color fill,
                             Color outline) {
    return WorldText(parent, name, at, scale, fontSize, fill, outline);
}

const engine::Template kTileRoad{"TileRoad", [](GameObject& root) {
                                     root.Add<Road>().lenght = kTileLenght;
                                     AddRoad(root);
                                 }};

const engine::Template kTileTrigger{
    "TileTriggerSelectNextDataGate", [](GameObject& root) {
        root.Add<BaseTile>();
        AddRoad(root);
        auto& t = root.Add<TriggerSelectNextDataGate>();
        t._coll = &root.Add<engine::BoxCollider>(
            engine::BoxShape{.size = {kTrackWidth + 1, 2, 0.6f}, .center = {0, 1, 5}, .isTrigger = true});
    }};

const engine::Template kTileBonusGate{"TileBonusGate", BuildBonusGate};

const engine::Template kTileGateTwo{"TileGateTwo", [](GameObject& root) { BuildGateRow(root, false); }};
const engine::Template kTileGateShort{"TileGateShort", [](GameObject& root) { BuildGateRow(root, true); }};

const engine::Template kTileEnemy[3] = {
    {"TileEnemy", [](GameObject& root) { BuildEnemyTile(root, 1.0f, 3, 0); }},
    {"TileEnemyPack", [](GameObject& root) { BuildEnemyTile(root, 1.6f, 6, 3); }},
    {"TileEnemyHorde", [](GameObject& root) { BuildEnemyTile(root, 1.2f, 10, 6); }},
};

const engine::Template kGatePopup{"GatePopup", [](GameObject& root) {
                                      WorldText(root, "Text", Vec3(0), 0.011f, 120, Color::Hex(0xFFF3B0),
                                                Color::Hex(0x2B3150));
                                      root.Add<DestroyAfter>()._seconds = 0.9f;
                                  }};

const engine::Template kStairsFinale{
    "Stairs", [](GameObject& root) {
        auto& finale = BuildStairsBase<EndPyramid>(root, kStairsPlain, kFlightStartPlain);
        finale._coll = &AddVolume(root, "Entry", {0, 0, kEntryZ}, {kTrackWidth + 1, 3, 1});
        // The line over the top stair: a pyramid that outlasts the whole flight wins there.
        const float top = kFlightStartPlain + kStairDepth * kStairsPlain;
        auto& finish = root.Add<Finish>();
        finish.lenght = top + 10;
        GameObject& line = GameObject::Create("FinishLine", &root.transform());
        line.transform().SetLocalPosition({0, kStairRise * (kStairsPlain - 1), top - kStairDepth / 2});
        finish._coll = &line.Add<engine::BoxCollider>(
            engine::BoxShape{.size = {kTrackWidth + 1, 4, 0.6f}, .center = {0, 2, 0}, .isTrigger = true});
    }};

const engine::Template kStairsChestFinale{
    "StairsChest", [](GameObject& root) {
        auto& finale = BuildStairsBase<EndPyramidEmprovement>(root, kStairsChest, kFlightStartChest);
        finale._collToFormationPyramid = &AddVolume(root, "Entry", {0, 0, kEntryZ}, {kTrackWidth + 1, 3, 1});
        const float top = kFlightStartChest + kStairDepth * kStairsChest;
        const float y = kStairRise * (kStairsChest - 1);
        GameObject& landing = GameObject::Create("Landing", &root.transform());
        landing.transform().SetLocalPosition({0, y - kStairRise / 2, top + 5});
        Draw(landing, SharedMesh("landing", [] {
                 return MK::RoundedBox({kTrackWidth, kStairRise, 10}, 0.1f, Color::Hex(0xB66DF2), 1);
             }));
        finale._collStopCrowd = &AddVolume(root, "Stop", {0, y, top + 4}, {kTrackWidth + 1, 4, 1});
        BuildChest(root, finale, {0, y, top + 7});
        root.Add<BaseTile>().lenght = top + 12;
    }};

namespace {
// The level templates are registered when the app links the content, and the process reset drops them
// again, as a fresh process has none.
std::unique_ptr<engine::Template> gStair, gStairImprovement, gBoss, gCannon;
[[maybe_unused]] const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    for (auto* slot : {&gStair, &gStairImprovement, &gBoss, &gCannon}) slot->reset();
});

const engine::Template& Registered(std::unique_ptr<engine::Template>& slot, const char* name, TypeLevel type,
                                   const engine::Template& finale) {
    if (!slot)
        slot = std::make_unique<engine::Template>(
            name, [type, &finale](GameObject& root) { BuildLevel(root, type, finale); });
    return *slot;
}
}  // namespace

const engine::Template& LevelTemplate(bool chest) {
    return chest ? Registered(gStairImprovement, "LevelStairImprovement", TypeLevel::STAIR_IMPROVEMENT,
                              kStairsChestFinale)
                 : Registered(gStair, "LevelStair", TypeLevel::STAIR, kStairsFinale);
}

const engine::Template& BossLevelTemplate() {
    return Registered(gBoss, "LevelBoss", TypeLevel::BOSS, boss::kBossArena);
}

const engine::Template& CannonLevelTemplate() {
    return Registered(gCannon, "LevelCannon", TypeLevel::CANNON, content::cannon::kCannonFinale);
}

void Link() {
    LevelTemplate(false);
    LevelTemplate(true);
    BossLevelTemplate();
    CannonLevelTemplate();
    hud::PanelTemplates();
    cannon::PanelTemplates();
}

}  // namespace content::track
