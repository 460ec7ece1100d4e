/*
 * Chooses the current theme from the number of completed levels and gives scene components their
 * look from it. SelectPalitra runs when the manager is created and on each TAP_TO_NEXT; it stores
 * the index and step, empties the caches and sends sky, fog and shadow colour to the renderer.
 * Components find the manager through Instance and ask it through AddColoring, which remembers
 * hits and misses by key until the next selection. CreatePalitraManager must supply the themes
 * before the object becomes active, because creation already selects.
 */
#include "foundation/palitra/PalitraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"

namespace swarmline::palitra {

namespace {
engine::Ref<PalitraManager> gInstance;
// Index and step belong to the process, not to a manager: they stay readable after one is
// destroyed, and so need the reset below.
int gSelectIndex = 0;
int gStep = 0;
[[maybe_unused]] static const bool reset23 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    gSelectIndex = 0;
    gStep = 0;
});
}  // namespace

PalitraManager* PalitraManager::Instance() { return gInstance.Get(); }
int PalitraManager::SelectIndexPalitra() { return gSelectIndex; }
int PalitraManager::StepBeforeChangePalitra() { return gStep; }

// Depends on its arguments alone. The index is how many full periods are done, wrapped round the
// list; the step is how far the current period has got. With 14 levels, a period of 3 and 4
// palettes, 14 / 3 gives 4, which wraps to index 0, and the step is 2. A period of zero keeps
// index 0 and leaves the step at its default.
PalitraSelection PalitraManager::Select(int levelsCompleted, int changeEachLevels, int paletteCount) {
    const long long l = levelsCompleted;
    const long long n = changeEachLevels;
    PalitraSelection out;
    if (paletteCount <= 0) return out;
    // In 64 bits, so that L / -1 cannot overflow.
    const long long q = n == 0 ? 0 : l / n;
    const float qf = static_cast<float>(q);
    const float cf = static_cast<float>(paletteCount);
    // Subtracting the floored multiple keeps a negative quotient inside the list, where % would
    // not: -1 with 4 palettes gives -1 + 4 = 3.
    const float index = qf - std::floor(qf / cf) * cf;
    // The floor modulo lies in [0, c) but single precision can round it to c: stay within the list.
    out.index = static_cast<int>(std::clamp(index, 0.0f, cf - 1));
    if (n != 0) {
        const float lf = static_cast<float>(l);
        const float nf = static_cast<float>(n);
        // The same floored remainder, on the levels themselves: 7 levels with a period of 3 give 7
        // - 2 * 3 = 1.
        float step = lf - std::floor(lf / nf) * nf;
        // Written as a negation because a NaN fails every comparison: a plain test for less than
        // zero would let it through to the integer conversion.
        if (!(step >= 0))
            step = 0;  // negative (or not a number)
        else if (step > nf)
            step = nf;
        out.step = static_cast<int>(step);
    }
    return out;
}

// The newest manager becomes the instance. Level sprites already assigned are kept; otherwise they
// are taken from the themes, with a blank one for a null theme so that positions in both lists
// still match.
void PalitraManager::OnCreated() {
    gInstance = this;
    if (_levelSprites.empty())
        for (const auto& p : _palitras) _levelSprites.push_back(p ? p->levelSprite : engine::ui::Sprite{});
    SelectPalitra();
}

void PalitraManager::OnDestroyed() {
    // A newer manager may have taken over by now, and its registration must survive the end of the
    // old one.
    if (gInstance == this) gInstance.Reset();
}

void PalitraManager::OnEnabled() { EventManager::StartListening("TAP_TO_NEXT", this, &PalitraManager::OnTapToNext); }
void PalitraManager::OnDisabled() { EventManager::StopListening("TAP_TO_NEXT", this, &PalitraManager::OnTapToNext); }
void PalitraManager::OnTapToNext(const Payload&) { SelectPalitra(); }

void PalitraManager::SelectPalitra() {
    const PalitraSelection s =
        Select(Saves::LevelCompleteSum().Value(), _changePalitraEachLevels, static_cast<int>(_palitras.size()));
    // Stored before the list is checked, so the static getters also follow a selection that finds
    // no palettes.
    gSelectIndex = s.index;
    gStep = s.step;
    // The caches hold answers of the previous theme, misses included; kept, they would hide the
    // entries of the new one.
    _cashMaterials.clear();
    _cashSprite.clear();
    _cashTMP.clear();
    _cashGO.clear();
    // Colours too: a manager that outlives a level load should not keep the last theme's text colours.
    _cashColor.clear();
    if (_palitras.empty()) {
        _selectPalitra.reset();
        engine::Log::Error("PalitraManager: no palettes");
        return;
    }
    _selectPalitra = _palitras[static_cast<size_t>(s.index)];
    // With a null entry the lookups fall back to their defaults, while the renderer keeps the sky
    // and shadow it had.
    if (!_selectPalitra) return;
    engine::render::RenderSettings& look = engine::render::RenderSettings::Current();
    look.skyTop = _selectPalitra->_skyBox.top;
    look.skyHorizon = _selectPalitra->_skyBox.horizon;
    look.skyBottom = _selectPalitra->_skyBox.bottom;
    look.fogColor = _selectPalitra->_skyBox.fog;
    engine::render::Shader::SetGlobalColor("_ShadowColor", _selectPalitra->colorShadow);
}

// The cached optional separates a key known to be absent from one not asked for yet, so a miss is
// searched for only once per selection. The caller gets a copy, and an empty array for a miss.
MaterialArray PalitraManager::Materials(const std::string& key) {
    auto it = _cashMaterials.find(key);
    if (it == _cashMaterials.end()) {
        std::optional<MaterialArray> found;
        if (_selectPalitra)
            if (const MaterialArray* m = _selectPalitra->GetMaterial(key)) found = *m;
        it = _cashMaterials.emplace(key, std::move(found)).first;
    }
    return it->second.value_or(MaterialArray{});
}

MaterialArray PalitraManager::AddColoring(Coloring& component) { return Materials(component.Key()); }

// Goes from the key to a template name in the theme, then from the name to the template. Null when
// either step fails; each failure has its own warning.
const engine::Template* PalitraManager::AddColoring(const std::string& key) {
    auto it = _cashGO.find(key);
    if (it == _cashGO.end()) {
        const engine::Template* t = nullptr;
        if (_selectPalitra) {
            // Told once per theme and key (the miss is cached too), so that designers see the gap.
            if (const std::string* name = _selectPalitra->GetEnvirovments(key)) {
                t = engine::Template::Find(*name);
                if (!t) engine::Log::Warn("theme {}: no template {} for key {}", _selectPalitra->name, *name, key);
            } else {
                engine::Log::Warn("theme {} has no decoration key {}", _selectPalitra->name, key);
            }
        }
        it = _cashGO.emplace(key, t).first;
    }
    return it->second;
}

const engine::Template* PalitraManager::AddColoring(ColoringEnv& component) { return AddColoring(component.Key()); }

engine::ui::Sprite PalitraManager::AddColoring(ColoringImg& component) {
    auto it = _cashSprite.find(component.Key());
    if (it == _cashSprite.end()) {
        std::optional<engine::ui::Sprite> found;
        if (_selectPalitra)
            if (const engine::ui::Sprite* s = _selectPalitra->GetSprite(component.Key())) found = *s;
        it = _cashSprite.emplace(component.Key(), std::move(found)).first;
    }
    return it->second.value_or(engine::ui::Sprite{});
}

// One key is looked up in two sections, the text styles and the materials, and may be present in
// just one of them. The material half goes through Materials and shares its cache.
std::pair<TextStyle, MaterialArray> PalitraManager::AddColoring(ColoringTMP& component) {
    auto it = _cashTMP.find(component.Key());
    if (it == _cashTMP.end()) {
        std::optional<TextStyle> found;
        if (_selectPalitra)
            if (const TextStyle* s = _selectPalitra->GetMaterialTMP(component.Key())) found = *s;
        it = _cashTMP.emplace(component.Key(), found).first;
    }
    return {it->second.value_or(TextStyle{}), Materials(component.Key())};
}

// No optional is needed in this cache, as GetColor already answers a miss with white.
engine::Color PalitraManager::AddColoring(ColoringTMPColorFont& component) {
    auto it = _cashColor.find(component.Key());
    if (it == _cashColor.end()) {
        const engine::Color c = _selectPalitra ? _selectPalitra->GetColor(component.Key()) : engine::Color{1, 1, 1, 1};
        it = _cashColor.emplace(component.Key(), c).first;
    }
    return it->second;
}

engine::ui::Sprite PalitraManager::GetCurrentSprite() const {
    const size_t i = static_cast<size_t>(gSelectIndex);
    // Checked against the sprite list itself, which may have been assigned separately and be
    // shorter than the list of themes.
    return i < _levelSprites.size() ? _levelSprites[i] : engine::ui::Sprite{};
}

engine::ui::Sprite PalitraManager::GetNextSprite() const {
    size_t next = static_cast<size_t>(gSelectIndex) + 1;
    // Wraps after the last theme: with 4 palettes, index 3 makes next 4, and 5 > 4 sends it back
    // to 0. With no palettes it is 0 as well.
    if (next + 1 > _palitras.size()) next = 0;
    return next < _levelSprites.size() ? _levelSprites[next] : engine::ui::Sprite{};
}

// ---- applying components ----

void Coloring::InitRenderer() { _render = gameObject().GetComponent<engine::render::MeshRenderer>(); }

// Sets the key from code. OnStart is where the material is asked for, so call this before then.
void Coloring::InitRenderer(std::string key) {
    _key = std::move(key);
    InitRenderer();
}

void Coloring::OnStart() {
    // Looks the renderer up only when none has been set. If the object has none, or there is no
    // manager, the component leaves things as they are.
    if (!_render) InitRenderer();
    PalitraManager* manager = PalitraManager::Instance();
    engine::render::MeshRenderer* renderer = _render.Get();
    if (!manager || !renderer) return;
    const MaterialArray materials = manager->AddColoring(*this);
    // Only the first material of the array is applied; with none, the renderer keeps its own.
    if (!materials.empty() && materials.front()) renderer->material = materials.front();
}

// Places the theme's decoration at this object's position. A key without a template gives null and
// nothing is created.
void ColoringEnv::OnStart() {
    PalitraManager* manager = PalitraManager::Instance();
    if (!manager) return;
    if (const engine::Template* t = manager->AddColoring(*this))
        t->Instantiate(transform().Position(), engine::Quat(1, 0, 0, 0), &transform());
}

void ColoringImg::OnStart() { Apply(); }
void ColoringImg::OnEnabled() { EventManager::StartListening("LEVEL_DID_LOAD", this, &ColoringImg::OnLevelDidLoad); }
void ColoringImg::OnDisabled() { EventManager::StopListening("LEVEL_DID_LOAD", this, &ColoringImg::OnLevelDidLoad); }

void ColoringImg::Apply() {
    PalitraManager* manager = PalitraManager::Instance();
    engine::ui::Image* image = _img.Get();
    // A key the theme lacks gives a blank sprite, which replaces the one the image had.
    if (manager && image) image->sprite = manager->AddColoring(*this);
}

void ColoringTMP::OnStart() {
    PalitraManager* manager = PalitraManager::Instance();
    engine::ui::Text* text = _tmp.Get();
    if (!manager || !text) return;
    auto [style, materials] = manager->AddColoring(*this);
    // The outline is written even on a miss, where the default style has width 0 and so removes
    // it. The face colour changes only if the key also has a material.
    text->outlineColor = style.outlineColor;
    text->outlineWidth = style.outlineWidth;
    if (!materials.empty() && materials.front()) text->color = materials.front()->GetColor();
}

void ColoringTMPColorFont::OnStart() {
    PalitraManager* manager = PalitraManager::Instance();
    engine::ui::Text* text = _tmp.Get();
    // Unlike the material-based colouring above, an absent key turns the text white here.
    if (manager && text) text->color = manager->AddColoring(*this);
}

// The manager copies the list of shared pointers, so the theme objects are shared with the shipped
// list. If the palettes were not loaded before, fetching them here can throw PaletteError. Without
// a GameConfig the manager's own default period stands.
PalitraManager& CreatePalitraManager() {
    auto& object = engine::GameObject::Create("PalitraManager");
    object.SetActive(false);  // selects when created, so the themes go in first
    auto& manager = object.Add<PalitraManager>();
    manager._palitras = ShippedPalettes();
    // The scenery changes with the balance's period; the colours change with it.
    if (GameConfig::Instance()) manager._changePalitraEachLevels = GameConfig::ChangePalitraEachLevels();
    object.SetActive(true);
    return manager;
}

}  // namespace swarmline::palitra
