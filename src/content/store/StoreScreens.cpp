/*
 * Builds the store, prize, rate-us, boost offer and testers' screens in code. Each builder gets an
 * empty root object, adds rects, pictures, buttons and behaviour components to it, and joins the
 * buttons' clicks to component methods; the templates near the end wrap these builders and run
 * them on Instantiate. Pictures are painted by functions that give a colour for each point, and
 * several are kept in static sprites. Animation clips and lookups reach children by object name,
 * so the names given here must match the strings used elsewhere. PlaceLevelStore installs the
 * sprite lookups and makes the objects that outlive a level load.
 */
#include "content/store/StoreScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
#include "content/store/Skins.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/config/GameAssets.h"
#include "foundation/events/EventManager.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/panels/UI.h"
#include "foundation/remote/ABTestDict.h"
#include "foundation/sound/SoundDrivers.h"
#include "screens/boost/BoostOfferPanel.h"
#include "screens/debug/DebugActions.h"
#include "screens/economy/Counters.h"
#include "screens/gift/GiftPanelController.h"
#include "screens/hud/Hud.h"
#include "screens/iap/IAPShop.h"
#include "screens/iap/Reporters.h"
#include "screens/layout/LayoutHelpers.h"
#include "screens/prize/ScreenPrizeManager.h"
#include "screens/rateus/RateUsPanel.h"
#include "screens/store/Badges.h"
#include "screens/store/ColorWheel.h"
#include "screens/store/StoreButtons.h"
#include "screens/store/StoreController.h"
#include "screens/store/StorePreview.h"
#include "screens/store/StoreScrollSnap.h"
#include "screens/win/WinPanels.h"

namespace content::store {
namespace {

namespace kit = engine::ui::kit;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::Text;
using kit::Box;
using screens::Art;
using screens::ArtSprite;

using screens::BalanceCounter;
using screens::ButtonLabel;
using screens::ClickSounds;
using screens::kBannerClear;
using screens::Node;
using screens::Picture;
using screens::PopController;
using screens::Shade;
using screens::Term;
using screens::WithClickSounds;
const Color kInk = Color::Hex(0x2B3150);

// A child that fills its parent, for groups and covers that have no size of their own. Later
// siblings draw over it, so where a builder calls this decides what the child covers.
GameObject& Full(Transform& parent, const char* name) {
    GameObject& o = GameObject::Create(name, &parent);
    o.Add<RectTransform>().Stretch();
    return o;
}

Text& Caption(Button& b) { return ButtonLabel(b); }

// A term button that a player's finger (and the pilot) finds by its name too.
Button& TermButton(Transform& parent, const char* name, const char* term, kit::Tone tone, Box box) {
    // The term supplies the caption while the name is set afterwards on the object, so two buttons
    // with one term can still be told apart: the rate-us card has two "RATE" buttons named "Rate
    // low" and "Rate high".
    Button& b = screens::TermButton(parent, term, tone, box);
    b.gameObject().SetName(name);
    return b;
}

// A term button that opens one panel. The component that does it sits on the button's own object,
// so the click target lives and dies with the button and the caller has nothing to keep.
Button& OpenButton(Transform& parent, const char* name, const char* term, kit::Tone tone, Box box, int panel) {
    Button& b = TermButton(parent, name, term, tone, box);
    auto& open = b.gameObject().Add<swarmline::OpenPanelById>();
    open._id = panel;
    b.onClick.Add(&open, &swarmline::OpenPanelById::OnClick);
    return b;
}

// ---- pictures ----

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// A wooden chest, closed; its lid is a sprite of its own.
const Sprite& ChestBody() {
    // The static is painted on the first call and returned by reference after that, so all chests
    // share one picture. The tests in the painter run from back to front and a later match
    // overwrites an earlier one: ink, wood, seams, strap, then the lock. Changing their order
    // changes what covers what.
    static const Sprite s = content::screens::PaintedSprite(
        256, 200,
        [](Vec2 p) {
            Color out{0, 0, 0, 0};
            // A signed distance, negative inside the shape. Filling from 0 with ink and from -7
            // with wood leaves an ink rim 7 units wide along the edge; the same pair of limits
            // gives the lid and the boost card their rims.
            float d = kit::RoundedRectDistance(p, {128, 92}, {112, 80}, 22);
            if (d < 0) out = kInk;
            if (d < -7) out = Color::Hex(0xB86B34);
            // Seams between the planks: the remainder of y over 38 is under 4 for y from 38 to 42,
            // 76 to 80, 114 to 118 and so on. The strap is tested next, so it runs across the
            // seams unbroken.
            if (d < -7 && std::fmod(p.y, 38.f) < 4) out = Color::Hex(0x8E4E22);
            if (d < -7 && std::fabs(p.x - 128) < 18) out = Color::Hex(0xFFC928);
            if (Circle(p, {128, 120}, 18) < 0) out = kInk;
            if (Circle(p, {128, 120}, 11) < 0) out = Color::Hex(0xFFE27A);
            return out;
        },
        "chest body");
    return s;
}

// Painted apart from the body because the opening clip moves and turns the lid alone. The strap
// has the same centre, 128, and half width, 18, as on the body, so the two line up while the chest
// is shut.
const Sprite& ChestLid() {
    static const Sprite s = content::screens::PaintedSprite(
        256, 120,
        [](Vec2 p) {
            Color out{0, 0, 0, 0};
            float d = kit::RoundedRectDistance(p, {128, 50}, {118, 42}, 38);
            if (d < 0) out = kInk;
            if (d < -7) out = Color::Hex(0xD2813F);
            if (d < -7 && p.y > 62) out = Color::Hex(0xE59A55);
            if (d < -7 && std::fabs(p.x - 128) < 18) out = Color::Hex(0xFFC928);
            return out;
        },
        "chest lid");
    return s;
}

// Both looks share one two-slot cache, indexed by the flag. A slot with no texture has not been
// painted yet, so each look is painted on its first use and the returned reference stays valid
// afterwards.
const Sprite& StarSprite(bool lit) {
    static Sprite sprites[2];
    Sprite& s = sprites[lit ? 1 : 0];
    if (s.texture) return s;
    s = content::screens::PaintedSprite(
        128, 128,
        [lit](Vec2 p) {
            // A five-pointed star: the radius runs from 24 between the points to 58 at their tips.
            Vec2 q = p - Vec2{64, 58};
            // A fifth of a full turn, 72 degrees: one point of the star with half a valley on each
            // side.
            const float sector = 2 * 3.14159265f / 5;
            // With x before y the angle is measured clockwise from straight up, so one point of
            // the star faces upwards.
            float a = std::atan2(q.x, q.y);
            // Folds the angle to its distance from the nearest tip, 0 at a tip and 1 midway
            // between two. The 20 added sectors keep the argument of fmod positive, since fmod
            // keeps its sign. Straight up, the remainder is half a sector, which gives 0 and an
            // edge of 58; at 36 degrees it comes to 1 and an edge of 24.
            a = std::fabs(std::fmod(a + 20 * sector + sector / 2, sector) - sector / 2) / (sector / 2);
            const float edge = 58 - 34 * a;
            const float r = glm::length(q);
            Color out{0, 0, 0, 0};
            // The ink reaches 7 beyond the edge. With the centre at y 58, the top tip ends at 58 +
            // 58 + 7 = 123, still inside the 128 high picture; a larger star or rim would be cut
            // off.
            if (r < edge + 7) out = kInk;
            if (r < edge) out = lit ? Color::Hex(0xFFC928) : Color::Hex(0xD8D2C4);
            if (r < edge && lit && q.y > 6) out = Color::Hex(0xFFE27A);
            return out;
        },
        lit ? "star lit" : "star");
    return s;
}

// An ad sign struck through: the no-ads product.
const Sprite& NoAdsSprite() {
    // Layers from back to front: an ink disc, a white disc that leaves a 7 wide ring, the blue
    // sign, and last the red stroke over both.
    static const Sprite s = content::screens::PaintedSprite(
        128, 128,
        [](Vec2 p) {
            Color out{0, 0, 0, 0};
            if (Circle(p, {64, 64}, 54) < 0) out = kInk;
            if (Circle(p, {64, 64}, 47) < 0) out = Color::Hex(0xFFFFFF);
            if (kit::RoundedRectDistance(p, {64, 64}, {26, 18}, 5) < 0) out = Color::Hex(0x4FA8FF);
            // Distance from the diagonal x + y = 128 through the centre; 1.414 is the square root
            // of two, which turns the sum of the offsets into a true distance. At (68, 68) it is 8
            // / 1.414, about 5.7, so still red; at (69, 69) it is about 7.1, outside the stroke.
            // The disc test in the next line stops the stroke at the inner edge of the ring.
            const float line = std::fabs((p.x - 64) + (p.y - 64)) / 1.414f;
            if (line < 6 && Circle(p, {64, 64}, 47) < 0) out = Color::Hex(0xE8483B);
            return out;
        },
        "no ads");
    return s;
}

// The colour wheel: ten sectors in the colours of the first colour page, by price.
Sprite WheelSprite() {
    // Collects the colours first and paints second, because the colours decide whether the kept
    // picture can be used again. The number of sectors follows the number of colour items on the
    // first page.
    std::vector<Color> colours;
    // The first page is read by index below, so an empty page list has to be caught here.
    if (!swarmline::GameAssets::Balance().storePageSettingsColors.StorePages().empty()) {
        std::vector<const swarmline::StoreItemSettingColor*> items;
        for (const auto& item : swarmline::GameAssets::Balance().storePageSettingsColors.StorePages()[0]._items)
            if (auto* c = dynamic_cast<const swarmline::StoreItemSettingColor*>(item.get())) items.push_back(c);
        // The stable sort leaves items of equal price in page order, so the same balance gives the
        // same order of sectors. That order also decides whether the kept picture matches, as the
        // vectors are compared element by element.
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->Price() < b->Price(); });
        for (auto* c : items) colours.push_back(c->_color);
    }
    // At least one colour is needed: with none, the sector index below would be clamped to -1. A
    // single white entry paints a plain wheel instead.
    if (colours.empty()) colours.push_back(Color{1, 1, 1, 1});
    // Every start strip shows it: painted once for the colours it shows, not at every level's load.
    static std::vector<Color> paintedFor;
    static Sprite painted;
    // The kept picture is used only while the colour list is the one it was painted for, so a
    // balance with other colours or prices leads to a repaint.
    if (painted.texture && colours == paintedFor) return painted;
    paintedFor = colours;
    painted = content::screens::PaintedSprite(
        256, 256,
        [colours](Vec2 p) {
            Vec2 q = p - Vec2{128, 128};
            float r = glm::length(q);
            Color out{0, 0, 0, 0};
            if (r > 122) return out;
            out = kInk;
            if (r < 115) {
                // Sector i lies clockwise from the top; the wheel turns by whole sectors.
                float a = std::atan2(q.x, q.y);
                // atan2 gives -pi to pi; adding a full turn to the negative half makes the angle
                // run from 0 to 2 pi clockwise, which the sector index needs.
                if (a < 0) a += 2 * 3.14159265f;
                const int n = static_cast<int>(colours.size());
                // The share of the full turn times the number of sectors, rounded down. With ten
                // colours a point due right is a quarter turn: 0.25 * 10 = 2.5, so sector 2. The
                // min covers an angle that rounds up to the full turn, which would otherwise give
                // index 10.
                const int i = std::min(n - 1, static_cast<int>(a / (2 * 3.14159265f) * n));
                out = colours[i];
                // The fraction left over is how far into its sector a point lies. The first 4
                // percent becomes a dividing line, which is 1.44 degrees with ten sectors, so the
                // lines get wider towards the rim.
                if (std::fmod(a / (2 * 3.14159265f) * n, 1.f) < 0.04f) out = kInk;
            }
            // The hub comes last, so it hides the point where the sectors and their dividing lines
            // meet.
            if (r < 26) out = kInk;
            if (r < 19) out = Color::Hex(0xFFF6E5);
            return out;
        },
        "colour wheel");
    return painted;
}

// The boost card: a crowd of figures under a big plus, warm for a lost level, purple before a boss.
Sprite BoostCard(bool boss) {
    // The flag picks the sky colour here and the sprite's name at the end; the shapes are the same
    // for both cards. The painter takes a copy of the colour, so it does not depend on this
    // function's locals.
    const Color sky = boss ? Color::Hex(0x8E5CD9) : Color::Hex(0xFF9F1C);
    return content::screens::PaintedSprite(
        256, 256,
        [sky](Vec2 p) {
            Color out{0, 0, 0, 0};
            float d = kit::RoundedRectDistance(p, {128, 128}, {116, 116}, 30);
            if (d < 0) out = kInk;
            if (d < -7) out = sky;
            // A white film of 18 percent mixed over the sky rather than a second colour, so the
            // lighter upper part suits either card.
            if (d < -7 && p.y > 150) out = kit::Over(Color{1, 1, 1, 0.18f}, out);
            // A plus.
            if (kit::RoundedRectDistance(p, {128, 150}, {16, 52}, 8) < 0 ||
                kit::RoundedRectDistance(p, {128, 150}, {52, 16}, 8) < 0)
                out = Color::Hex(0xFFFFFF);
            // Heads of a crowd along the bottom.
            for (int i = 0; i < 6; ++i) {
                // Head 0 is at (40, 52), head 1 at (75, 60) and head 5 at (215, 60); odd heads sit
                // 8 higher, which makes two rows. Neighbours are about 36 apart while two ink
                // radii make 34, so no head covers the next.
                const Vec2 c{40.f + 35.f * i, 52.f + 8.f * (i % 2)};
                if (Circle(p, c, 17) < 0) out = kInk;
                if (Circle(p, c, 12) < 0) out = Color::Hex(0xF2C9A0);
            }
            return out;
        },
        boss ? "boost boss" : "boost lose");
}

// A video mark that turns into a tick once no-ads is owned: the reward then comes at once.
void NoAdsLook(Image& mark) {
    // The component sits on the mark itself and holds both pictures, so one helper serves the
    // video marks of the store, the chests and the boost offer.
    auto& look = mark.gameObject().Add<swarmline::CheckPurchaseNoAdsButton>();
    look._iconTarget = mark;
    look._iconADS = ArtSprite(Art::Video);
    look._iconNoADS = ArtSprite(Art::Check);
}

// A video button that greys while no video is ready for its placement: its video mark gives way to a
// turning ring, and a tap blocks it for a second while the video is asked for.
swarmline::RewardedAdsAbilityControl& RewardedLook(Button& button, Image& videoMark, kit::Box ringBox) {
    // The mark must already be a child of this button, since the ring is made as its sibling. The
    // control is returned because callers store it in their own component: the chest's button and
    // the boost panel both do.
    Image& ring = Picture(button.transform(), "Waiting", ArtSprite(Art::Spinner), ringBox);
    screens::TurnAboutCentre(*ring.GetComponent<RectTransform>());
    // Placed directly after the mark, so the ring draws over it, but under whatever else already
    // follows the mark in the button.
    ring.transform().SetSiblingIndex(videoMark.transform().SiblingIndex() + 1);
    // Hidden at first; the control gets the ring as its indicator below and decides when it shows.
    ring.gameObject().SetActive(false);
    auto& control = button.gameObject().Add<swarmline::RewardedAdsAbilityControl>();
    control.button = button;
    control._adsIcon = videoMark;
    control._iconAds = ArtSprite(Art::Video);
    control._iconNoAds = ArtSprite(Art::Check);
    control._indicator = ring.gameObject();
    return control;
}

// ---- store cells and pages ----

// A child that fills its cell less the insets (left, bottom, right, top).
Image& Inset(Transform& parent, const char* name, const Sprite& sprite, engine::Vec4 insets, Color color) {
    // Negative insets push the edges out past the cell: the selection frame uses -4, the highlight
    // -8, while the face uses 10. The picture takes no raycasts, so a tap on any of these layers
    // still reaches the cell's button.
    GameObject& o = GameObject::Create(name, &parent);
    o.Add<RectTransform>().Stretch(insets);
    Image& img = o.Add<Image>();
    img.sprite = sprite;
    img.type = engine::ui::ImageType::Sliced;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

template <class Cell>
void BuildCell(GameObject& root) {
    // One layout for both kinds of cell; only the cell component differs. Children draw in the
    // order they are made, so the sequence selection, face, icon, lock, highlight, burst is also
    // the stacking order and cannot be rearranged freely.
    auto& rect = root.Add<RectTransform>();
    rect.sizeDelta = {250, 230};
    Image& face = root.Add<Image>();
    face.sprite = kit::PanelSprite();
    face.type = engine::ui::ImageType::Sliced;
    face.color = Color::Hex(0xF3E6CC);
    Button& button = root.Add<Button>();
    // The root's own image is the button's target and keeps its raycasts, while the layers above
    // turn theirs off; it is what receives the tap.
    button.targetGraphic = face;
    auto& cell = root.Add<Cell>();
    root.Add<swarmline::InitSelectItem>();
    // Drawn under the face made next. It reaches 4 outside the cell and the face starts 10 inside,
    // so what shows of it is a green band 14 wide around the cell.
    Image& select = Inset(root.transform(), "Selected", kit::PanelSprite(), engine::Vec4{-4}, Color::Hex(0x4CC35A));
    cell._itemSelect = select.gameObject();
    Inset(root.transform(), "Face", kit::PanelSprite(), engine::Vec4{10}, Color::Hex(0xFFF6E5));
    GameObject& icon = GameObject::Create("Icon", &root.transform());
    // 4 more than the face's inset of 10, so the icon keeps a small margin inside the face.
    icon.Add<RectTransform>().Stretch(engine::Vec4{14});
    Image& iconImage = icon.Add<Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    cell._itemImage = iconImage;
    Image& dim =
        Inset(root.transform(), "Locked", kit::PanelSprite(), engine::Vec4{10}, Color{0.17f, 0.19f, 0.31f, 0.5f});
    // The lock hangs from the dimming layer, so switching that one object hides or shows both.
    Picture(dim.transform(), "Lock", ArtSprite(Art::Lock), {{1, 1}, {-4, -4}, {56, 56}});
    cell._itemLocked = dim.gameObject();
    Picture(select.transform(), "Tick", ArtSprite(Art::Check), {{1, 0}, {-2, 2}, {64, 64}});
    // Over the lock, so that the buy button's sweep reads on locked cells.
    Image& highlight =
        Inset(root.transform(), "Highlight", kit::PanelSprite(), engine::Vec4{-8}, Color{1, 0.85f, 0.2f, 0.75f});
    // Without its centre the highlight is only a frame; a filled one at this alpha would wash out
    // the icon and the lock below it.
    highlight.fillCenter = false;
    cell._highLighted = highlight.gameObject();
    GameObject& burstRoot = GameObject::Create("Unlocked", &root.transform());
    burstRoot.Add<RectTransform>().Stretch(engine::Vec4{-10});
    Image& burst = burstRoot.Add<Image>();
    burst.sprite = ArtSprite(Art::Glow);
    burst.preserveAspect = true;
    burst.raycastTarget = false;
    burst.color = Color{1, 0.9f, 0.4f, 0.85f};
    // The burst grows from 0.3 of its size. The ease-in belongs to the burst's own object, so the
    // cell has a single object to switch for the whole effect.
    burstRoot.Add<kit::PanelEaseIn>().fromScale = 0.3f;
    cell._unlockEffect = burstRoot;
    // The burst and the highlight start hidden because they mark passing moments. The selection
    // and lock layers are left as made, since they show the state of the item the cell is given.
    burstRoot.SetActive(false);
    highlight.gameObject().SetActive(false);
    // The cast to the base class makes the pointer agree with the class named in the method
    // pointer; both cell types share this handler.
    button.onClick.Add(static_cast<swarmline::StoreItemCell*>(&cell), &swarmline::StoreItemCell::OnClickedInvoke);
    // A tap on a cell sounds the store's pick instead of the plain click; quick repeats sound once.
    auto& pick = root.Add<swarmline::sound::PlaySoundByTrigger>();
    pick._soundEvent = swarmline::sound::SoundEvents::SHOP_ITEM_SELECT;
    // Taps that follow each other within 0.12 seconds count as one sequence for this sound.
    pick._soundSequenceDelay = 0.12f;
    button.onClick.Add(&pick, &swarmline::sound::PlaySoundByTrigger::PlaySound);
}

// Lays out one page in a fixed number of columns. With 22 between cells, three columns of 250 take
// 3 * 250 + 2 * 22 = 794 and three rows of 230 take 734, which just fits the 900 by 740 window of
// the store; four columns of 200 take 866. Check these sums before changing a cell size or the
// spacing.
void BuildPage(GameObject& root, int columns, Vec2 cell) {
    root.Add<RectTransform>();
    auto& grid = root.Add<engine::ui::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {22, 22};
    grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::ui::Alignment::Center;
}

// The store controllers keep the addresses of the two cell templates, so all four live at
// namespace scope rather than inside a builder. The click sounds wrap only the cells, since a page
// grid has no button of its own.
const engine::Template kCellSkin{"StoreCellSkin", WithClickSounds(BuildCell<swarmline::StoreItemPlayerComponent>)};
const engine::Template kCellColor{"StoreCellColor", WithClickSounds(BuildCell<swarmline::StoreItemMaterialComponent>)};
const engine::Template kPageGrid{"StorePageGrid", [](GameObject& root) { BuildPage(root, 3, {250, 230}); }};
const engine::Template kPageColors{"StorePageColors", [](GameObject& root) { BuildPage(root, 4, {200, 200}); }};
// A page marker's dot: a round face in an ink ring.
Sprite PageDot(Color face, const char* name) {
    return content::screens::PaintedSprite(
        48, 48,
        [face](Vec2 p) {
            const float r = glm::length(p - Vec2{24, 24});
            // Clear beyond 22 and ink from 17 to 22, which leaves a ring 5 wide and a 2 unit
            // margin that keeps the round edge off the border of the picture.
            if (r > 22) return Color{0, 0, 0, 0};
            return r > 17 ? kit::Colors::kInk : face;
        },
        name);
}

const engine::Template kPageMarker{"StorePageMarker", [](GameObject& root) {
                                       root.Add<RectTransform>().sizeDelta = {44, 44};
                                       // The two dots are static inside the builder, so they are
                                       // painted when the first marker is made and shared by all
                                       // later ones.
                                       static const Sprite off = PageDot(Color::Hex(0xE9DFCB), "page dot");
                                       static const Sprite on = PageDot(Color::Hex(0xFFA62B), "page dot on");
                                       Image& face = root.Add<Image>();
                                       face.sprite = off;
                                       face.raycastTarget = false;
                                       // The current page's dot is bigger as well as brighter.
                                       Image& lit = Picture(root.transform(), "On", on, {Vec2{0.5f}, {0, 0}, {56, 56}});
                                       // The pointer gets the lit dot as an object of its own, so
                                       // marking a page means switching that child while the plain
                                       // dot stays underneath.
                                       auto& pointer = root.Add<swarmline::PagePointer>();
                                       pointer._on = lit.gameObject();
                                       lit.gameObject().SetActive(false);
                                   }};

// ---- the preview figure ----

// A soft dark ellipse for the figure to stand on.
Sprite GroundShadow() {
    static const Sprite s = content::screens::PaintedSprite(
        128, 40,
        [](Vec2 p) {
            // Distance measured in ellipse radii: 0 at the centre and 1 on the rim. The alpha
            // stays at 0.6 up to d = 0.6 and then falls off: at d = 0.8 the factor is 0.2 * 2.5 =
            // 0.5, so alpha 0.3. The clamp keeps points beyond the rim at zero.
            const float d = glm::length((p - Vec2{64, 20}) / Vec2{62, 18});
            return Color{0.09f, 0.1f, 0.2f, 0.6f * std::clamp((1 - d) * 2.5f, 0.0f, 1.0f)};
        },
        "preview shadow");
    return s;
}

// The figure's three idle loops, one drawn at random each time the store opens: a calm breath, a
// sway from foot to foot, and a little hop. "Body" is the picture, pivoted at its feet; its lift is
// its anchored height.
std::shared_ptr<engine::AnimatorController> PreviewIdles() {
    using engine::Curve;
    // Writes only y and leaves x alone. The value replaces the anchored height instead of adding
    // to it, which works because the body is placed at height 0; give the body another height and
    // the hop would pull it back down.
    auto lift = [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.y = v;
    };
    // The matching setter for x. The shadow is placed at x 0 and height 4, so its height survives
    // the sway.
    auto shift = [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.x = v;
    };
    // The first and last keys of each curve are equal, so the loop closes without a jump. The body
    // gets slightly narrower as it gets taller, 0.985 against 1.035, which reads as a breath
    // rather than a zoom; the pivot at the feet keeps it on the ground.
    auto breathe = std::make_shared<engine::AnimationClip>("Breathe", true);
    breathe->BindScale("Body", Curve{{0, 1}, {1, 0.985f}, {2, 1}}, Curve{{0, 1}, {1, 1.035f}, {2, 1}}, {});
    breathe->BindScale("Shadow", Curve{{0, 1}, {1, 1.03f}, {2, 1}}, {}, {});

    auto sway = std::make_shared<engine::AnimationClip>("Sway", true);
    // The lean, the stretch and the shadow's shift all have keys at 0.7, 1.4, 2.1 and 2.8 seconds.
    // A change of tempo has to move the keys in all three bindings, or the shadow drifts out of
    // step with the figure.
    sway->BindRotation("Body", {}, {}, Curve{{0, 0}, {0.7f, 4.5f}, {1.4f, 0}, {2.1f, -4.5f}, {2.8f, 0}});
    sway->BindScale("Body", {}, Curve{{0, 1}, {0.7f, 1.02f}, {1.4f, 1}, {2.1f, 1.02f}, {2.8f, 1}}, {});
    sway->BindFloat("Shadow", "Shift", Curve{{0, 0}, {0.7f, -6}, {1.4f, 0}, {2.1f, 6}, {2.8f, 0}}, shift);

    auto hop = std::make_shared<engine::AnimationClip>("Hop", true);
    // On the ground until 0.9 seconds, 46 up at 1.15 and down again at 1.4, then a rest until the
    // loop ends at 1.8.
    hop->BindFloat("Body", "Lift", Curve{{0, 0}, {0.9f, 0}, {1.15f, 46}, {1.4f, 0}, {1.8f, 0}}, lift);
    // Squash and stretch around the jump: wide and low at 0.8 before take-off, thin and tall at
    // 0.95, squashed again on landing at 1.4 and back to normal by 1.55. The landing key must stay
    // at the time the lift curve reaches 0.
    hop->BindScale("Body", Curve{{0, 1}, {0.8f, 1.06f}, {0.95f, 0.96f}, {1.4f, 1.06f}, {1.55f, 1}, {1.8f, 1}},
                   Curve{{0, 1}, {0.8f, 0.9f}, {0.95f, 1.06f}, {1.4f, 0.92f}, {1.55f, 1}, {1.8f, 1}}, {});
    // The shadow is smallest, 0.72, at 1.15 seconds, the same moment the body is highest.
    hop->BindScale("Shadow", Curve{{0, 1}, {0.9f, 1}, {1.15f, 0.72f}, {1.4f, 1}, {1.8f, 1}}, {}, {});

    auto controller = std::make_shared<engine::AnimatorController>("ShopCharacter");
    auto& layer = controller->AddLayer("Base");
    // States are named by plain numbers and no transition joins them, so a loop keeps running
    // until another state is asked for by name. Another idle would need the next number as its
    // name.
    layer.AddState("0", breathe);
    layer.AddState("1", sway);
    layer.AddState("2", hop);
    return controller;
}

// The clips above find their targets under this object by the names "Body" and "Shadow", so a
// rename here would leave them without a target. The shadow is made first and so lies under the
// body.
void BuildPreviewFigure(Transform& parent) {
    // Clear of the card's tabs below, with the hop's lift to spare.
    GameObject& figure = Node(parent, "Preview", {{0.5f, 1}, {0, -110}, {400, 400}});
    Picture(figure.transform(), "Shadow", GroundShadow(), {{0.5f, 0}, {0, 4}, {220, 56}});
    Image& body = Picture(figure.transform(), "Body", {}, {{0.5f, 0}, {0, 0}, {400, 400}});
    // A child of the body, so the white flash moves, leans and stretches with the figure and stays
    // on its outline. It begins with alpha 0 and is invisible until something raises it.
    Image& flash = Picture(body.transform(), "Flash", {}, {Vec2{0.5f}, {0, 0}, {400, 400}});
    flash.color = Color{1, 1, 1, 0};
    auto& animator = figure.Add<engine::Animator>();
    animator.SetController(PreviewIdles());
    auto& character = figure.Add<swarmline::ShopCharacter>();
    character.anim = animator;
    // The blink rises to full within the first quarter and fades over the remaining three: quick
    // on, slow off.
    character.curveBlink = engine::Curve{{0, 0}, {0.25f, 1}, {1, 0}};
    auto& live = figure.Add<swarmline::StorePreviewPortrait>();
    live._image = body;
    live._flash = flash;
}

// ---- the two stores ----

void BuildStore(GameObject& root, bool colours) {
    // Both stores share this builder. The flag picks the panel id, which tab is current, the page
    // settings, the cell template and how the page markers are hidden; everything else is the
    // same, so a change of layout reaches both.
    root.Add<RectTransform>().Stretch();
    root.Add<swarmline::Panel>()._panelID = colours ? swarmline::STORE_COLORS : swarmline::STORE;
    Shade(root.transform(), 0.35f);

    BalanceCounter(root.transform(), kit::Icon::Coin, {{0, 1}, {40, -60}, {300, 100}});
    // BACK hides the store at once, which ends a sweep before it buys, then opens the start screen.
    Button& close =
        TermButton(root.transform(), "Close store", "BACK", kit::Tone::Grey, {{1, 1}, {-40, -60}, {220, 130}});
    auto& hide = close.gameObject().Add<swarmline::CloseStoreButton>();
    // The component hides the object named here, so it gets the root of the whole store panel
    // rather than the card or the button.
    hide._store = root;
    close.onClick.Add(&hide, &swarmline::CloseStoreButton::OnClick);
    auto& start = close.gameObject().Add<swarmline::OpenPanelById>();
    start._id = swarmline::START;
    close.onClick.Add(&start, &swarmline::OpenPanelById::OnClick);
    screens::ClearOfNotch(close.gameObject());

    // The live preview: the skin the crowd wears now, in its colour, idling under a spotlight.
    Image& spot = Picture(root.transform(), "Spotlight", ArtSprite(Art::Glow), {{0.5f, 1}, {0, -130}, {400, 400}});
    spot.color = Color{1, 0.95f, 0.7f, 0.55f};
    BuildPreviewFigure(root.transform());

    // The card stands on the bottom edge, raised by the shared banner clearance less 20, so it
    // follows if that clearance changes.
    GameObject& card = kit::MakePanel(root.transform(), {{0.5f, 0}, {0, kBannerClear - 20}, {1020, 1150}});
    kit::EaseIn(card);
    // Tabs over the card's top edge: the current one green, the other one opens its store.
    if (colours) {
        OpenButton(card.transform(), "Skins tab", "SKINS", kit::Tone::Blue, {{0.5f, 1}, {-200, 40}, {340, 130}},
                   swarmline::STORE);
        kit::MakeRibbon(card.transform(), "", kit::Tone::Green, {{0.5f, 1}, {200, 40}, {340, 130}});
        Term(card.transform(), "COLORS", 56, {{0.5f, 1}, {200, 38}, {300, 90}});
    } else {
        // The current tab is a ribbon with a label and not a button, so a tap on it does nothing.
        // The two tabs mirror each other at -200 and 200 from the middle, in the same order in
        // both stores.
        kit::MakeRibbon(card.transform(), "", kit::Tone::Green, {{0.5f, 1}, {-200, 40}, {340, 130}});
        Term(card.transform(), "SKINS", 56, {{0.5f, 1}, {-200, 38}, {300, 90}});
        Button& tab = OpenButton(card.transform(), "Colours tab", "COLORS", kit::Tone::Blue,
                                 {{0.5f, 1}, {200, 40}, {340, 130}}, swarmline::STORE_COLORS);
        // Lit while a colour is affordable.
        Image& badge =
            Picture(tab.transform(), "Colours badge", ArtSprite(Art::LevelMarker), {{1, 1}, {6, 6}, {60, 60}});
        kit::MakeLabel(badge.transform(), "!", 42, {Vec2{0.5f}, {0, 4}, {60, 60}});
        auto& colourBadge = tab.gameObject().Add<swarmline::BadgeNotification>();
        colourBadge._badge = badge.gameObject();
        // A pointer into the loaded balance, not a copy, so the balance has to stay in place for
        // as long as this panel lives.
        colourBadge._storePageSettings = &swarmline::GameAssets::Balance().storePageSettingsColors;
    }

    GameObject& view = Node(card.transform(), "Pages", {{0.5f, 1}, {0, -120}, {900, 740}});
    // The window is exactly one page, 900 by 740, and the mask hides the neighbouring pages that
    // lie beside it in the same strip.
    view.Add<engine::ui::RectMask>();
    view.Add<swarmline::NonDrawingGraphic>().raycastTarget = true;  // a drag between the cells pages too
    auto& group = view.Add<engine::ui::CanvasGroup>();
    (void)group;
    auto& snap = view.Add<swarmline::StoreScrollSnap>();
    GameObject& content = GameObject::Create("Content", &view.transform());
    auto& contentRect = content.Add<RectTransform>();
    // Anchored and pivoted at the left edge and stretched in height, so the strip grows to the
    // right as pages are added and scrolling comes down to moving it along x.
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {0, 1};
    contentRect.pivot = {0, 0.5f};
    auto& grid = content.Add<engine::ui::GridLayoutGroup>();
    // Each page takes one cell as large as the window, so one page step equals one window width.
    // The window, this cell size and the page sums have to change together.
    grid.cellSize = {900, 740};
    grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    snap._content = contentRect;

    Button& left = kit::MakeButton(card.transform(), "", kit::Tone::Orange, {{0, 1}, {-30, -420}, {120, 160}});
    // The chevron hangs from the kit button's "Face" child. The result of the lookup is used at
    // once, so the button must have a child of that name.
    Picture(*left.transform().Find("Face"), "Chevron", ArtSprite(Art::Previous), {Vec2{0.5f}, {0, 0}, {80, 80}});
    left.gameObject().SetName("Previous page");
    left.onClick.Add(&snap, &swarmline::StoreScrollSnap::SnapToPrev);
    Button& right = kit::MakeButton(card.transform(), "", kit::Tone::Orange, {{1, 1}, {30, -420}, {120, 160}});
    Picture(*right.transform().Find("Face"), "Chevron", ArtSprite(Art::Next), {Vec2{0.5f}, {0, 0}, {80, 80}});
    right.gameObject().SetName("Next page");
    right.onClick.Add(&snap, &swarmline::StoreScrollSnap::SnapToNext);
    snap._leftNavigationButton = left.gameObject();
    snap._rightNavigationButton = right.gameObject();

    auto& controller = card.Add<swarmline::StoreController>();
    const auto& pages = swarmline::GameAssets::Balance();
    controller._pageSettings = colours ? &pages.storePageSettingsColors : nullptr;
    // Passed by address: the controller makes its cells from this template, and the template's
    // cell component has to suit the kind of items on the pages.
    controller._itemTemplate = colours ? &kCellColor : &kCellSkin;
    controller._content = contentRect;
    // The controller fills the same strip that the snap component scrolls, so both have to be
    // given the one content rect.
    controller._storeScrollSnap = snap;

    // Page markers under the pages.
    GameObject& bar = Node(card.transform(), "Page markers", {{0.5f, 1}, {0, -878}, {200, 60}});
    Image& barFace = bar.Add<Image>();
    barFace.sprite = kit::PanelSprite();
    barFace.type = engine::ui::ImageType::Sliced;
    barFace.color = Color::Hex(0xD9CCB2);
    GameObject& dots = Full(bar.transform(), "Dots");
    auto& row = dots.Add<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 14;
    row.childControlWidth = row.childControlHeight = false;
    row.childAlignment = engine::ui::Alignment::Center;
    auto& counter = bar.Add<swarmline::DynamicPagesCounter>();
    counter._storeScrollSnap = snap;
    counter._storeController = controller;
    counter._onePageBackgroundPanelSize = 70;
    counter._pagePointerTemplate = &kPageMarker;
    counter._background = bar.GetComponent<RectTransform>();
    counter._parent = dots;
    if (!colours) {
        // The disabler gets an object of its own next to the bar. On the bar itself it would be
        // switched off together with the thing it switches.
        GameObject& disabler = GameObject::Create("Paginator", &card.transform());
        disabler.Add<swarmline::DisablerPaginator>()._targetGO = bar;
    } else if (pages.storePageSettingsColors.StorePages().size() < 2) {
        bar.SetActive(false);  // one page of colours: a lone marker would read as a stray coin
    }

    // The buy button: a sweep over the affordable locked items of the page, ending on the cheapest.
    Button& buy = TermButton(card.transform(), "Unlock random", "UNLOCK_RANDOM", kit::Tone::Green,
                             {{0.5f, 0}, {-180, 50}, {560, 170}});
    Text& buyCaption = Caption(buy);
    // The caption moves up by 26 and the price sits 34 below the middle, so both lines share the
    // 170 high button.
    buyCaption.GetRect()->Place({0.5f, 0.5f}, {0, 26}, {500, 70});
    auto& open = buy.gameObject().Add<swarmline::CustomOpenStoreItemButton>();
    open._storeController = controller;
    open._button = buy;
    open._textOpen = buyCaption;
    GameObject& price = kit::MakeAmount(buy.transform(), kit::Icon::Coin, "0", {{0.5f, 0.5f}, {0, -34}, {240, 70}});
    // The amount must hold at least one text and one image, as both lookups are dereferenced at
    // once; the first of each found in the tree is the one the button controls.
    open._textStars = *price.GetComponentInChildren<Text>(true);
    open._starImage = *price.GetComponentInChildren<Image>(true);
    Image& glow = Picture(buy.transform(), "Glow", ArtSprite(Art::Glow), {Vec2{0.5f}, {0, 0}, {620, 240}});
    glow.color = Color{1, 1, 0.6f, 0.35f};
    // Lets the round glow stretch to 620 by 240, so it follows the wide button instead of staying
    // a circle in its middle.
    glow.preserveAspect = false;
    open._buttonFx = glow.gameObject();
    // The handler is the base class's method, so the pointer is cast to the base to match it.
    buy.onClick.Add(static_cast<swarmline::OpenStoreItemButton*>(&open), &swarmline::OpenStoreItemButton::OnClick);
    // Shown again on every page change, so that a page with something to buy brings it back.
    swarmline::StorePageViewElements always;
    for (const auto& page : (colours ? pages.storePageSettingsColors : pages.storePageSettings).StorePages()) {
        // One entry per page, each with that page's type and the same button. push_back copies the
        // entry, so one variable can be refilled on each pass.
        always._pageType = page.PageType();
        always._rootObjects = {buy.gameObject()};
        controller._storePageViewElements.push_back(always);
    }

    // Coins for a video.
    Button& more = kit::MakeButton(card.transform(), "", kit::Tone::Purple, {{0.5f, 0}, {300, 50}, {300, 170}});
    more.gameObject().SetName("Coins for a video");
    Image& videoMark = Picture(more.transform(), "Video", ArtSprite(Art::Video), {{0, 0.5f}, {20, 6}, {80, 80}});
    NoAdsLook(videoMark);
    Text& plus = Caption(more);
    // Shifted right by 30 to leave the left side to the video mark.
    plus.GetRect()->Place({0.5f, 0.5f}, {30, 6}, {170, 80});
    auto& add = more.gameObject().Add<swarmline::AddCurrencyButton>();
    add._softCurrencyAmount = 150;
    // The button's own caption is handed over, so the amount is written by the component that
    // grants it and is not repeated here.
    add._text = plus;
    add._fxCoin = &screens::RewardFlight(more.transform(), kit::Icon::Coin);
    more.onClick.Add(&add, &swarmline::AddCurrencyButton::OnClicked);
}

// ---- prize chests ----

template <class Chest>
Chest& BuildChestBase(GameObject& root, const char* labelSprite) {
    (void)labelSprite;
    root.Add<RectTransform>().sizeDelta = {300, 560};
    auto& chest = root.Add<Chest>();
    // Everything that belongs to the chest picture goes under this object, including the reward
    // the callers add later through _rootObject. The open button and the tick stay outside, so
    // animating the chest leaves them alone.
    GameObject& body = Node(root.transform(), "Chest", {{0.5f, 1}, {0, -110}, {280, 300}});
    chest._rootObject = body;
    auto& main = body.Add<engine::Animator>();
    main.SetController(PopController("ChestMain", {"begin", "Begin", "Play"}, "Pop", Vec3{1.15f}, 0.35f));
    chest._animatorMain = main;
    Button& tap = body.Add<Button>();
    Image& hit = body.Add<Image>();
    // Invisible but still a graphic, so the whole 280 by 300 area answers taps and not just the
    // painted parts.
    hit.color = Color{0, 0, 0, 0};
    tap.targetGraphic = hit;
    tap.onClick.Add(static_cast<swarmline::BasePrizeItem*>(&chest), &swarmline::BasePrizeItem::OnClick);
    Picture(body.transform(), "Body", ChestBody(), {{0.5f, 0}, {0, 10}, {260, 200}});
    // The opening clip moves and turns this pivot, with the lid as a picture inside it. The name
    // has to match the clip's bindings below.
    GameObject& lidRoot = Node(body.transform(), "LidPivot", {{0.5f, 0}, {0, 172}, {260, 110}});
    Picture(lidRoot.transform(), "Lid", ChestLid(), {Vec2{0.5f}, {0, 0}, {260, 120}});
    auto open = std::make_shared<engine::AnimationClip>("Open", false);
    open->BindPosition("LidPivot", engine::Curve::Constant(0), engine::Curve{{0, 0}, {0.25f, 60}, {0.5f, 90}},
                       engine::Curve::Constant(0));
    open->BindRotation("LidPivot", engine::Curve::Constant(0), engine::Curve::Constant(0),
                       engine::Curve::Linear(0, 0, 0.4f, 28));
    // The reward swells from nothing to 1.3 at 0.3 seconds and settles at full size at 0.5. No
    // child called "Reward" exists yet: the currency and skin builders add it under the chest
    // object after this function returns, and must use that exact name.
    open->BindScale("Reward", engine::Curve{{0, 0}, {0.3f, 1.3f}, {0.5f, 1}},
                    engine::Curve{{0, 0}, {0.3f, 1.3f}, {0.5f, 1}}, engine::Curve::Constant(1));
    // What a chest holds stays a surprise until its lid lifts.
    auto closed = std::make_shared<engine::AnimationClip>("Closed", true);
    closed->BindScale("Reward", engine::Curve::Constant(0), engine::Curve::Constant(0), engine::Curve::Constant(1));
    auto rootController = std::make_shared<engine::AnimatorController>("ChestRoot");
    rootController->AddParameter("Open", engine::AnimatorParameterType::Trigger);
    auto& layer = rootController->AddLayer("Base");
    layer.AddState("Closed", closed);
    layer.AddState("Open", open);
    // One way only: nothing leads back from "Open", so a chest stays open once its trigger has
    // fired. A new round needs a newly made chest.
    layer.AddTransition("Closed", "Open").When("Open");
    // A second animator on the same object. Its clips touch only the lid pivot and the reward, so
    // opening can play alongside the other animator's pop.
    auto& rootAnimator = body.Add<engine::Animator>();
    rootAnimator.SetController(rootController);
    chest._animatorRoot = rootAnimator;
    chest._audioSource = body.Add<engine::AudioSource>();

    // The open button under the chest: free first, then a video.
    GameObject& buttonRoot = Node(root.transform(), "Open button", {{0.5f, 0}, {0, 0}, {260, 130}});
    Button& b = kit::MakeButton(buttonRoot.transform(), "", kit::Tone::Green, {Vec2{0.5f}, {0, 0}, {260, 130}});
    // The pop clip below finds the button by this name under the button root.
    b.gameObject().SetName("Open chest");
    Image& videoMark = Picture(b.transform(), "Video", ArtSprite(Art::Video), {Vec2{0.5f}, {0, 6}, {90, 90}});
    NoAdsLook(videoMark);
    auto& suitcase = buttonRoot.Add<swarmline::SuitcaseRewardedButton>();
    // The chest and its button know each other: the button is given the chest here, and the chest
    // is given the button through ButtonRewarded further down. Both links are needed, as either of
    // them can be tapped.
    suitcase.suitcaseItem = chest;
    suitcase._rewardedAdsAbilityControl = RewardedLook(b, videoMark, {Vec2{0.5f}, {0, 6}, {80, 80}});
    // The button pops up with its chest; as it starts, its face goes into a back plate on its bottom edge.
    auto appear = std::make_shared<engine::AnimationClip>("Appear", false);
    // Starts at 0.85, overshoots to 1.08 at a quarter second and rests at 1 from 0.4 seconds. One
    // curve serves both width and height, so the button keeps its shape.
    const engine::Curve pop{{0, 0.85f}, {0.25f, 1.08f}, {0.4f, 1}};
    appear->BindScale("Open chest", pop, pop, engine::Curve::Constant(1));
    // Animation events are matched by name, so this string has to stay exactly as its receiver
    // spells it, odd as it looks. It fires at time 0, at the start of the pop.
    appear->AddEvent(0, "DoPotOutImageToInto");
    auto appearing = std::make_shared<engine::AnimatorController>("ChestButton");
    appearing->AddLayer("Base").AddState("Appear", appear);
    buttonRoot.Add<engine::Animator>().SetController(appearing);
    b.onClick.Add(&suitcase, &swarmline::SuitcaseRewardedButton::OnClick);
    chest.ButtonRewarded(suitcase);
    // The tick stands on the button's place and is shared: the button holds it as its checker and
    // the chest as what follows the opening. It is hidden until one of them shows it.
    Image& check = Picture(root.transform(), "Opened", ArtSprite(Art::Check), {{0.5f, 0}, {0, 0}, {110, 110}});
    suitcase._checker = check.gameObject();
    chest._buttonPostOpen = check.gameObject();
    check.gameObject().SetActive(false);
    // Before the first opening the button reads "free" over its video mark.
    GameObject& first = Node(b.transform(), "Free", {Vec2{0.5f}, {0, 6}, {220, 96}});
    // An opaque plate, 220 by 96, that hides the 90 wide video mark and the waiting ring. It is
    // made after them and therefore draws on top, and it takes no raycasts, so the tap still
    // reaches the button.
    Image& cover = first.Add<Image>();
    cover.color = Color::Hex(0x5BC94F);
    cover.raycastTarget = false;
    Term(first.transform(), "FREE", 54, {Vec2{0.5f}, {0, 0}, {220, 90}});
    chest._firstStateButton = first;
    // The chest templates are not wrapped in WithClickSounds as the panels are, so the sounds are
    // added here, once both of the chest's buttons exist.
    ClickSounds(root);
    return chest;
}

template <class Chest>
void BuildCurrencyChest(GameObject& root, kit::Icon icon, int cost) {
    // The base builds the chest and its button; this adds only what the chest holds. One cost
    // feeds both the granted amount and the label, so the two cannot differ.
    Chest& chest = BuildChestBase<Chest>(root, "");
    chest._cost = cost;
    // These are two of the icon names that StoreSprite answers to.
    chest._sprite = icon == kit::Icon::Coin ? "chest_coins" : "chest_diamonds";
    GameObject& reward =
        kit::MakeAmount(chest._rootObject->transform(), icon, std::to_string(cost), {{0.5f, 1}, {0, 70}, {240, 90}});
    // The opening clips scale the child of this name; under another name the amount would show
    // through the closed chest.
    reward.SetName("Reward");
    chest._text = *reward.GetComponentInChildren<Text>(true);
}

const engine::Template kChestCoins{"PrizeChestCoins", [](GameObject& root) {
                                       BuildCurrencyChest<swarmline::PrizeItemCoins>(root, kit::Icon::Coin, 250);
                                   }};
const engine::Template kChestDiamonds{"PrizeChestDiamonds", [](GameObject& root) {
                                          BuildCurrencyChest<swarmline::PrizeItemDiamonds>(root, kit::Icon::Diamond,
                                                                                           30);
                                          // Marks the diamonds as a best reward, as the skin
                                          // chests are marked too; the coin chest is left without
                                          // the mark.
                                          root.GetComponent<swarmline::PrizeItemDiamonds>()->_isBestReward = true;
                                      }};

// One skin chest per character skin of the store, made from the balance the game loaded; the process
// reset drops them with the balance they point into.
const std::vector<std::unique_ptr<engine::Template>>& SkinChests() {
    // Held through unique_ptr so that a template keeps its address while the vector grows: the
    // prize screen stores plain pointers to them. Those pointers are good only until the reset
    // below clears the list.
    static std::vector<std::unique_ptr<engine::Template>> chests;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { chests.clear(); });
    // Built on first use, when the balance has to be loaded already. If no skins are found the
    // list stays empty and the next call tries again.
    if (chests.empty()) {
        std::vector<std::unique_ptr<engine::Template>>& out = chests;
        for (const auto& page : swarmline::GameAssets::Balance().storePageSettings.StorePages())
            for (const auto& item : page._items) {
                const auto* skin = dynamic_cast<const swarmline::CharacterStoreItemSettings*>(item.get());
                // Pages can hold other kinds of store items; those give a null cast and get no
                // chest.
                if (!skin) continue;
                out.push_back(
                    std::make_unique<engine::Template>("PrizeChestSkin" + skin->Id(), [skin](GameObject& root) {
                        auto& chest = BuildChestBase<swarmline::PrizeItemSkin>(root, "");
                        // The settings pointer leads into the balance and was captured when the
                        // template was made, so every chest built from it refers to the loaded
                        // item itself.
                        chest._storeItemSettings = skin;
                        chest._isBestReward = true;
                        Image& preview =
                            Picture(chest._rootObject->transform(), "Reward", {}, {{0.5f, 1}, {0, 110}, {170, 170}});
                        // The picture starts without a sprite and the chest component receives it
                        // to fill in. It is called "Reward" like the currency amounts, so the same
                        // opening clip reveals it.
                        chest._preview = preview;
                    }));
            }
    }
    return chests;
}

// The prize screen fades in as it opens and, on no-thanks, fades out with its chests sinking back, within
// the 0.8 s the button waits before the win panel.
std::shared_ptr<engine::AnimatorController> PrizeInOut() {
    using engine::Curve;
    // The setter passes over an object without a canvas group. The clips bind it to the empty
    // path, the animated object itself, so the group has to be on the panel's root.
    auto alpha = [](GameObject& o, float v) {
        if (auto* group = o.GetComponent<engine::ui::CanvasGroup>()) group->alpha = v;
    };
    auto in = std::make_shared<engine::AnimationClip>("In", false);
    in->BindFloat("", "Alpha", Curve::Linear(0, 0, 0.25f, 1), alpha, 1);
    auto out = std::make_shared<engine::AnimationClip>("Out", false);
    // Holds for 0.2 seconds and reaches zero at 0.7, a tenth of a second before the button's 0.8
    // second wait is over. A longer fade would be cut short by the win panel.
    out->BindFloat("", "Alpha", Curve{{0, 1}, {0.2f, 1}, {0.7f, 0}}, alpha, 1);
    const Curve sink{{0, 1}, {0.7f, 0.85f}};
    out->BindScale("Chests", sink, sink, Curve::Constant(1));
    auto controller = std::make_shared<engine::AnimatorController>("Prize");
    auto& layer = controller->AddLayer("Base");
    // A resting state with no clip, so nothing is animated until a trigger arrives.
    layer.AddState("Idle", nullptr);
    layer.AddState("In", in);
    layer.AddState("Out", out);
    for (const char* state : {"In", "Out"}) {
        // One string names the state, its trigger and its transition. Entering from any state lets
        // "Out" start even while "In" is still playing.
        controller->AddParameter(state, engine::AnimatorParameterType::Trigger);
        layer.AddAnyStateTransition(state).When(state);
    }
    return controller;
}

void BuildPrize(GameObject& root) {
    root.Add<RectTransform>().Stretch();
    root.Add<swarmline::Panel>()._panelID = swarmline::PRISE;
    root.Add<engine::ui::CanvasGroup>();
    Shade(root.transform(), 0.5f);
    auto& manager = root.Add<swarmline::ScreenPrizeManager>();
    manager._animator = root.Add<engine::Animator>();
    manager._animator->SetController(PrizeInOut());
    manager._chanceToOpenDiamond = 60;
    manager._itemCoins = {&kChestCoins};
    manager._itemDiamonds = {&kChestDiamonds};
    // The manager borrows these pointers; SkinChests keeps the templates.
    for (const auto& t : SkinChests()) manager._itemSkins.push_back(t.get());
    manager._delayShowChests = 0.25f;
    manager._delayNoThanks = 1.5f;
    GameObject& sounds = GameObject::Create("Sounds", &root.transform());
    manager._prizeOpen = sounds.Add<engine::AudioSource>();
    GameObject& rotate = GameObject::Create("Rotate", &root.transform());
    manager._prizeRotate = rotate.Add<engine::AudioSource>();

    GameObject& top = Node(root.transform(), "Title", {{0.5f, 1}, {0, -120}, {1000, 600}});
    kit::EaseIn(top);
    GameObject& ribbon = kit::MakeRibbon(top.transform(), "", kit::Tone::Orange, {{0.5f, 1}, {0, 0}, {900, 160}});
    (void)ribbon;
    Term(top.transform(), "PRIZE_TITLE", 70, {{0.5f, 1}, {0, -10}, {800, 120}});
    GameObject& best = kit::MakePanel(top.transform(), {{0.5f, 1}, {0, -200}, {420, 380}});
    // Slow sun rays turn behind the best prize, under its caption: one wedge, painted at the size it is
    // drawn, turned eight ways.
    GameObject& rays = Node(best.transform(), "Rays", {Vec2{0.5f}, {0, -30}, {330, 330}});
    const engine::ui::Sprite ray = screens::SectorSprite(Color::Hex(0xFFD24D, 0.45f), -10, 10, 330);
    // Wedge i is turned to 45 * i - 170 degrees: -170, -125 and so on up to 145, so eight wedges
    // go evenly round the circle. The angle is negated because it is counted clockwise, while a
    // positive turn runs the other way.
    for (int i = 0; i < 8; ++i) {
        const float middle = 45.f * static_cast<float>(i) - 170;  // clockwise from up
        Picture(rays.transform(), "Ray", ray, {Vec2{0.5f}, {0, 0}, {330, 330}})
            .transform()
            .SetLocalEuler({0, 0, -middle});
    }
    // Turning the parent carries all eight wedges, so their spacing never changes.
    rays.Add<swarmline::RotateRectTransform>()._speed = -24;
    Term(best.transform(), "BEST_PRIZE", 48, {{0.5f, 1}, {0, -20}, {380, 70}}, kit::Colors::kBodyText, false);
    Image& award = Picture(best.transform(), "Best prize", kit::DiamondSprite(), {Vec2{0.5f}, {0, -30}, {240, 240}});
    manager._bestAwardContent = award;
    // The award keeps its picture's shape whatever the prize: a skin's portrait or a diamond.
    award.gameObject().Add<engine::ui::AspectRatioFitter>().aspectMode =
        engine::ui::AspectRatioFitter::Mode::HeightControlsWidth;
    best.Add<swarmline::AspectRatioSize>()._bestAwardContent = award;

    // The "Out" clip shrinks the child called "Chests", and the manager puts the chests into it;
    // keep the name and the link together.
    GameObject& chests = Node(root.transform(), "Chests", {Vec2{0.5f}, {0, -170}, {1000, 480}});
    manager._content = chests;

    Button& no = TermButton(root.transform(), "No thanks", "NO_THANKS", kit::Tone::Grey,
                            {{0.5f, 0}, {0, kBannerClear + 60}, {440, 130}});
    auto& noThanks = no.gameObject().Add<swarmline::NoThanksPrizeButton>();
    no.onClick.Add(&noThanks, &swarmline::NoThanksPrizeButton::OnClick);
    manager._noThankYouButton = no.gameObject();
    Button& next = TermButton(root.transform(), "Continue", "CONTINUE", kit::Tone::Orange,
                              {{0.5f, 0}, {0, kBannerClear + 60}, {520, 150}});
    // The same component as on the no-thanks button, so both buttons leave the screen by the same
    // path.
    auto& leave = next.gameObject().Add<swarmline::NoThanksPrizeButton>();
    next.onClick.Add(&leave, &swarmline::NoThanksPrizeButton::OnClick);
    manager._nextButton = next.gameObject();
    // Both ways out share one place: no-thanks, shown late after the first opening, steps aside for next.
    no.gameObject().Add<swarmline::CheckActiveButton>()._watchedObject = next.gameObject();
}

// ---- rate-us ----

void BuildRateUs(GameObject& root) {
    root.Add<RectTransform>().Stretch();
    auto& panel = root.Add<swarmline::RateUsPanel>();
    panel._panelID = swarmline::RATEUS;
    panel._googlePlayUrl = "https://play.google.com/store/apps/details?id=com.swarmline.game";
    // This takes the lit, golden star, whatever the field is called; the five pictures below start
    // with the unlit one.
    panel._whiteSprite = StarSprite(true);
    Shade(root.transform(), 0.55f);
    GameObject& card = kit::MakePanel(root.transform(), {Vec2{0.5f}, {0, 120}, {940, 900}});
    kit::EaseIn(card);
    kit::MakeRibbon(card.transform(), "", kit::Tone::Purple, {{0.5f, 1}, {0, 10}, {800, 150}});
    Term(card.transform(), "RATE_US_TITLE", 64, {{0.5f, 1}, {0, 0}, {740, 110}});
    Term(card.transform(), "RATE_US_TEXT", 52, {{0.5f, 1}, {0, -200}, {820, 110}}, kit::Colors::kBodyText, false);
    GameObject& rating = Node(card.transform(), "Rating", {{0.5f, 0}, {0, 170}, {600, 150}});
    auto& ratingGroup = rating.Add<engine::ui::CanvasGroup>();
    // Until stars are picked the rating button is invisible, and the two flags below also keep it
    // from being tapped. Raising the alpha alone would show a button that does not react.
    ratingGroup.alpha = 0;
    ratingGroup.interactable = false;
    ratingGroup.blocksRaycasts = false;
    panel._alphaBtn = ratingGroup;
    Button& low =
        TermButton(rating.transform(), "Rate low", "RATE", kit::Tone::Green, {Vec2{0.5f}, {0, 0}, {480, 150}});
    low.onClick.Add(&panel, &swarmline::RateUsPanel::OnClickLittleStars);
    // Same place, size and caption as the button before it, but another handler. Only one of the
    // two may be active, so this one starts hidden.
    Button& high =
        TermButton(rating.transform(), "Rate high", "RATE", kit::Tone::Green, {Vec2{0.5f}, {0, 0}, {480, 150}});
    high.onClick.Add(&panel, &swarmline::RateUsPanel::OnClickManyStars);
    high.gameObject().SetActive(false);
    for (int i = 0; i < 5; ++i) {
        Button& star = kit::MakeButton(card.transform(), "", kit::Tone::Blue,
                                       {{0.5f, 0.5f}, {-320.f + 160.f * i, 20}, {150, 150}});
        star.gameObject().SetName("Star " + std::to_string(i + 1));
        // The star itself is the button's face.
        for (Image* img : star.gameObject().GetComponentsInChildren<Image>(true)) img->color = Color{0, 0, 0, 0};
        // Added after the loop that makes the kit button's images clear; made before it, the star
        // would be cleared as well.
        Image& picture = Picture(star.transform(), "Star", StarSprite(false), {Vec2{0.5f}, {0, 0}, {140, 140}});
        panel._imagesStar.push_back(picture);
        auto& pick = star.gameObject().Add<swarmline::RateUsStarButton>();
        pick._panel = panel;
        // Counts from one: the star at index 3 is the fourth and belongs to the "Rate high" group.
        pick._count = i + 1;
        // Four or five stars lead to the store; fewer only close.
        pick._show = {i >= 3 ? high.gameObject() : low.gameObject()};
        // The two lists are exact opposites, so changing from five stars to two swaps the buttons
        // and never leaves both showing.
        pick._hide = {i >= 3 ? low.gameObject() : high.gameObject()};
        star.onClick.Add(&pick, &swarmline::RateUsStarButton::OnClick);
    }
    Button& later = TermButton(card.transform(), "Later", "LATER", kit::Tone::Grey, {{0.5f, 0}, {0, 30}, {360, 120}});
    later.onClick.Add(&panel, &swarmline::RateUsPanel::OnClickBack);
}

// ---- the boost offer ----

void BuildBoost(GameObject& root) {
    // The card sits in its own canvas group, while the claim, free and decline buttons hang from
    // the root. Fading the card therefore leaves the buttons as they are, and the panel has to
    // handle them separately.
    root.Add<RectTransform>().Stretch();
    auto& panel = root.Add<swarmline::BoostOfferPanel>();
    panel._boostAmountSettings = {._increaseAmount = 5, ._increaseEveryNAttempts = 3, ._maxAmount = 40};
    Shade(root.transform(), 0.6f);  // also keeps taps off the start strip while the card plays
    GameObject& top = Full(root.transform(), "Card group");
    auto& group = top.Add<engine::ui::CanvasGroup>();
    panel._topCanvasGroup = group;
    GameObject& card = kit::MakePanel(top.transform(), {Vec2{0.5f}, {0, 200}, {900, 1100}});
    kit::EaseIn(card);
    panel._cardAnimator = card.Add<engine::Animator>();
    panel._cardAnimator->SetController(PopController("BoostCard", {"Push"}, "Push", Vec3{1.12f}, 0.5f));
    GameObject& ribbon = kit::MakeRibbon(card.transform(), "", kit::Tone::Orange, {{0.5f, 1}, {0, 10}, {780, 160}});
    (void)ribbon;
    panel._headerText = kit::MakeLabel(card.transform(), "", 66, {{0.5f, 1}, {0, -2}, {700, 120}});
    // The header is filled in later, so its length is unknown here; it may shrink from 66 down to
    // 34 to fit its 700 wide box. The two lines at the bottom follow the same pattern with smaller
    // limits.
    panel._headerText->autoSize = true;
    panel._headerText->maxSize = 66;
    panel._headerText->minSize = 34;
    // The picture opens with the lost-level card. The panel gets the image and both sprites, so it
    // can change the card without painting.
    Image& picture = Picture(card.transform(), "Card", BoostCard(false), {{0.5f, 1}, {0, -200}, {420, 420}});
    panel._cardImage = picture;
    panel._cardLoseSprite = BoostCard(false);
    panel._cardBossSprite = BoostCard(true);
    panel._bonusAmountText =
        kit::MakeLabel(card.transform(), "+20", 120, {{0.5f, 1}, {0, -640}, {600, 150}}, Color::Hex(0xFFC928));
    panel._bottomText1 =
        kit::MakeLabel(card.transform(), "", 48, {{0.5f, 1}, {0, -760}, {800, 80}}, kit::Colors::kBodyText, false);
    panel._bottomText1->autoSize = true;
    panel._bottomText1->maxSize = 48;
    panel._bottomText1->minSize = 26;
    panel._bottomText2 =
        kit::MakeLabel(card.transform(), "", 40, {{0.5f, 1}, {0, -840}, {800, 70}}, kit::Colors::kBodyText, false);
    panel._bottomText2->autoSize = true;
    panel._bottomText2->maxSize = 40;
    panel._bottomText2->minSize = 22;
    panel._menTextColorBoss = panel._menTextColorLose = kit::Colors::kBodyText;
    panel._levelTextColorBoss = Color::Hex(0x8E5CD9);
    panel._levelTextColorLose = Color::Hex(0xD2813F);

    GameObject& free = Node(root.transform(), "Free block", {{0.5f, 0}, {0, kBannerClear + 230}, {620, 170}});
    panel._freeButton = TermButton(free.transform(), "Take boost free", "BOOST_FREE", kit::Tone::Green,
                                   {Vec2{0.5f}, {0, 0}, {620, 170}});
    panel._bottomFree = free;
    // Same rectangle as the free block, so only one of the two may be shown at a time. The panel
    // holds both and has to choose.
    GameObject& ads = Node(root.transform(), "Video block", {{0.5f, 0}, {0, kBannerClear + 230}, {620, 170}});
    Button& video = TermButton(ads.transform(), "Take boost for a video", "CLAIM", kit::Tone::Green,
                               {Vec2{0.5f}, {0, 0}, {620, 170}});
    Caption(video).GetRect()->Place({0.5f, 0.5f}, {50, 6}, {420, 110});
    Image& videoMark = Picture(video.transform(), "Video", ArtSprite(Art::Video), {{0, 0.5f}, {30, 6}, {100, 100}});
    NoAdsLook(videoMark);
    // The ring stands where the video mark is, slightly smaller than it, and the returned control
    // goes to the panel, which uses it as its availability checker.
    panel._rewardedAvailabilityChecker = RewardedLook(video, videoMark, {{0, 0.5f}, {30, 6}, {90, 90}});
    panel._rewardedButton = video;
    panel._bottomAds = ads;
    panel._closeButton = TermButton(root.transform(), "Decline boost", "NO_THANKS", kit::Tone::Grey,
                                    {{0.5f, 0}, {0, kBannerClear + 60}, {420, 120}});
    GameObject& sound = GameObject::Create("Push sound", &root.transform());
    panel._audioPush = sound.Add<engine::AudioSource>();

    // The cover that fades in before the start strip opens.
    GameObject& cover = Full(root.transform(), "Start cover");
    Image& veil = cover.Add<Image>();
    veil.color = Color{0.09f, 0.1f, 0.2f, 0.35f};
    auto& coverGroup = cover.Add<engine::ui::CanvasGroup>();
    panel._startPanelTransition = coverGroup;
    cover.SetActive(false);
}

// ---- testers' menu ----

// The index-th slot of the menu's three columns; seven rows fit the card under its ribbon.
Button& DebugSlot(Transform& parent, const char* caption, int index) {
    // Fills the rows from left to right. Index 7 gives column 1 and row 2, so x = -300 + 300 = 0
    // and y = -150 - 264 = -414. Indices 0 to 20 fill the seven rows; 21 would begin an eighth.
    const int col = index % 3, row = index / 3;
    Button& b = kit::MakeButton(parent, caption, kit::Tone::Blue,
                                {{0.5f, 1}, {-300.f + 300.f * col, -150.f - 132.f * row}, {284, 120}});
    b.gameObject().SetName(caption);
    // One line each: a long caption ("ForceRewarded: Off") shrinks rather than wraps.
    Caption(b).wordWrap = false;
    Caption(b).autoSize = true;
    Caption(b).maxSize = 40;
    Caption(b).minSize = 20;
    return b;
}

template <class C>
Button& DebugButton(Transform& parent, const char* caption, int index, void (C::*method)(), C*& out) {
    // Makes the button, adds a component of the method's class and joins the two. The new
    // component comes back through `out`, because the callers still have to set its fields; the
    // template type is deduced from the method and the pointer.
    Button& b = DebugSlot(parent, caption, index);
    out = &b.gameObject().Add<C>();
    b.onClick.Add(out, method);
    return b;
}

// A testers' card of the given height at `y` over the screen, with the testers' actions on it. The screen
// under the card is dimmed and out of reach; a tap on it (the "Shade") closes the menu.
GameObject& TestersCard(GameObject& root, float y, float height) {
    root.Add<RectTransform>().Place({0.5f, 0.5f}, {0, y}, {960, height});
    Image& shade = screens::Shade(root.transform(), 0.55f);
    // The menu's root is only as large as its card, so the shade is pushed out by 1200 on each
    // side: with a 960 wide card it covers 3360. That is what puts the rest of the screen out of
    // reach.
    shade.GetComponent<RectTransform>()->Stretch(engine::Vec4{-1200});
    // Left without a handler here; AddTestersButton finds this button and joins it to the menu's
    // toggle.
    shade.gameObject().Add<Button>();
    GameObject& card = kit::MakePanel(root.transform(), {Vec2{0.5f}, {0, 0}, {960, height}});
    kit::MakeRibbon(card.transform(), "TESTERS", kit::Tone::Red, {{0.5f, 1}, {0, 10}, {600, 130}});
    return card;
}

void BuildTestersMenu(GameObject& root) {
    // Clear of the town and store buttons along the bottom.
    GameObject& card = TestersCard(root, 210, 1130);
    // One component serves all the actions in the table below, so it sits on the card rather than
    // on each button.
    auto& debug = card.Add<swarmline::CustomDebug>();
    struct Action {
        const char* caption;
        void (swarmline::CustomDebug::*method)();
    };
    const Action actions[] = {{"Open all items", &swarmline::CustomDebug::OpenAllItemsInStore},
                              {"Prize panel", &swarmline::CustomDebug::OpenPrizePanel},
                              {"Rate us", &swarmline::CustomDebug::OpenRateUs},
                              {"Open town", &swarmline::CustomDebug::OpenBase},
                              {"Languages", &swarmline::CustomDebug::OpenLocalization},
                              {"Sound test", &swarmline::CustomDebug::OpenSoundTest},
                              {"Test freeze", &swarmline::CustomDebug::TriggerTestAnr}};
    // Counts the slots for the whole menu: each button takes the next one, so inserting a button
    // shifts those after it. 19 of the 21 slots are used.
    int i = 0;
    for (const Action& a : actions) DebugSlot(card.transform(), a.caption, i++).onClick.Add(&debug, a.method);
    // The remote test values, written to the log for a tester to read.
    swarmline::DoEmitEvent* state = nullptr;
    DebugButton(card.transform(), "A/B state", i++, &swarmline::DoEmitEvent::DoEmit, state);
    state->keyEvent = swarmline::ABTestDict::SHOW_STATE;
    swarmline::ForceRewardedAds* force = nullptr;
    Button& forceButton =
        DebugButton(card.transform(), "ForceRewarded", i++, &swarmline::ForceRewardedAds::OnClick, force);
    // The component gets the button's caption so that it can write its on or off state there.
    force->_text = Caption(forceButton);
    swarmline::SetLoseLvlIntDebug* lose = nullptr;
    DebugButton(card.transform(), "Lose ad before", i++, &swarmline::SetLoseLvlIntDebug::ClickHandler, lose);
    // Set before the next call, which makes a second component and points `lose` at that one
    // instead. The containers pair reuses its pointer in the same way.
    lose->_configValue = "int_before_lose";
    DebugButton(card.transform(), "Lose ad after", i++, &swarmline::SetLoseLvlIntDebug::ClickHandler, lose);
    lose->_configValue = "int_after_lose";
    swarmline::SetMechanicsDebug* mechanics = nullptr;
    DebugButton(card.transform(), "Containers on", i++, &swarmline::SetMechanicsDebug::ClickHandler, mechanics);
    mechanics->_configValue = "container_on";
    DebugButton(card.transform(), "Containers off", i++, &swarmline::SetMechanicsDebug::ClickHandler, mechanics);
    mechanics->_configValue = "container_off";
    swarmline::SetIconDebug* icon = nullptr;
    DebugButton(card.transform(), "Default icon", i++, &swarmline::SetIconDebug::SetDefaultIcon, icon);
    // Only the address is passed on, as a key beside the owner; being static, it stays valid after
    // this function returns. The alternate button has no icon component of its own and calls the
    // one on the "Default icon" button, so that button must be made first.
    static const char kAlternateIcon = 0;
    DebugSlot(card.transform(), "Alternate icon", i++)
        .onClick.Add(engine::Callback<>::Owned(icon, &kAlternateIcon, [icon] { icon->SetAlternateIcon("Night"); }));
    swarmline::ButtonTestPopup* popup = nullptr;
    DebugButton(card.transform(), "Popup success", i++, &swarmline::ButtonTestPopup::ShowSuccessPopupRestorePurchase,
                popup);
    DebugButton(card.transform(), "Popup failure", i++, &swarmline::ButtonTestPopup::ShowFailPopupRestorePurchase,
                popup);
    // The level out of turn: won at once, or skipped to the next.
    DebugSlot(card.transform(), "Win level", i++).gameObject().Add<swarmline::ButtonTapToWinLevel>();
    // No click is joined here for this button or the one before it: the added component is all
    // they get, so it has to see to the tap itself.
    DebugSlot(card.transform(), "Next level", i++).gameObject().Add<swarmline::ButtonTapToNextLevel>();

    // The sound test under the card: pick any sound event, play it, stop it; "Sound test" shows or hides it.
    GameObject& strip = kit::MakePanel(root.transform(), {{0.5f, 0}, {0, -170}, {960, 150}});
    strip.SetName("Sound test panel");
    GameObject& field = Node(strip.transform(), "Sound event", {{0, 0.5f}, {20, 0}, {540, 110}});
    Image& face = field.Add<Image>();
    face.sprite = kit::ButtonSprite(kit::Tone::Blue);
    face.type = engine::ui::ImageType::Sliced;
    auto& events = field.Add<engine::ui::Dropdown>();
    events.itemHeight = 27;  // every event on one screen
    events.captionText = kit::MakeLabel(field.transform(), "", 40, {Vec2{0.5f}, {0, 4}, {500, 90}});
    events.captionText->autoSize = true;
    events.captionText->maxSize = 40;
    events.captionText->minSize = 20;
    // The strip carries the test component and its audio source. The component receives the list
    // and both buttons, and no click is joined here.
    auto& test = strip.Add<swarmline::sound::ButtonTestSound>();
    test._audioSource = strip.Add<engine::AudioSource>();
    test._dropDown = events;
    Button& play = kit::MakeButton(strip.transform(), "PLAY", kit::Tone::Green, {{1, 0.5f}, {-200, 0}, {170, 110}});
    play.gameObject().SetName("Play sound");
    Button& stop = kit::MakeButton(strip.transform(), "STOP", kit::Tone::Red, {{1, 0.5f}, {-20, 0}, {170, 110}});
    stop.gameObject().SetName("Stop sound");
    test._buttonON = play;
    test._buttonOFF = stop;
}

// The town's testers' card: filling every building reaches only the buildings of the town's own scene.
void BuildTownTestersMenu(GameObject& root) {
    GameObject& card = TestersCard(root, 200, 420);
    auto& debug = card.Add<swarmline::CustomDebug>();
    // Index 1 is the middle column of the first row, which centres the card's only button.
    DebugSlot(card.transform(), "Fill the town", 1).onClick.Add(&debug, &swarmline::CustomDebug::FillingMeta);
}

// A "DEV" button that opens a testers' menu over the screen, in development builds only.
void AddTestersButton(GameObject& root, const engine::Template& menuTemplate, kit::Box box) {
    Button& dev = kit::MakeButton(root.transform(), "DEV", kit::Tone::Red, box);
    dev.gameObject().SetName("Testers");
    screens::ClearOfNotch(dev.gameObject());
    // Sits on the button alone. The menu is a separate child of the root and starts hidden, so
    // without the button there is nothing left to open it.
    dev.gameObject().Add<swarmline::DisablerNonDebug>();
    GameObject& menu = menuTemplate.Instantiate(&root.transform());
    auto& toggle = dev.gameObject().Add<swarmline::DebugMenuButton>();
    toggle._menu = menu;
    dev.onClick.Add(&toggle, &swarmline::DebugMenuButton::OnClick);
    // Relies on the menu having been built by TestersCard, which makes the shade and gives it a
    // button. A template without them cannot be used here, as the lookups are dereferenced at
    // once. The shade shares the toggle with the DEV button, so one component knows whether the
    // menu is open.
    menu.transform().Find("Shade")->gameObject().GetComponent<Button>()->onClick.Add(
        &toggle, &swarmline::DebugMenuButton::OnClick);
    menu.SetActive(false);
}

}  // namespace

// The two stores differ only in the flag passed to the builder. Like the panels below, they are
// wrapped so that their buttons get click sounds.
const engine::Template kPanelStore{"PanelStore", WithClickSounds([](GameObject& root) { BuildStore(root, false); })};
const engine::Template kPanelStoreColors{"PanelStoreColors",
                                         WithClickSounds([](GameObject& root) { BuildStore(root, true); })};
const engine::Template kPanelPrize{"PanelPrize", WithClickSounds(BuildPrize)};
const engine::Template kPanelRateUs{"PanelRateUs", WithClickSounds(BuildRateUs)};
const engine::Template kPanelBoostOffer{"PanelBoostOffer", WithClickSounds(BuildBoost)};
const engine::Template kTestersMenu{"TestersMenu", WithClickSounds(BuildTestersMenu)};
const engine::Template kTownTestersMenu{"TownTestersMenu", WithClickSounds(BuildTownTestersMenu)};

void AddStartButtons(GameObject& root) {
    // The store, bottom right, mirroring the town button; its badge lights while a skin is affordable.
    Button& store = OpenButton(root.transform(), "Store button", "STORE", kit::Tone::Purple,
                               {{1, 0}, {-40, 190}, {260, 150}}, swarmline::STORE);
    Image& badge = Picture(store.transform(), "Badge", ArtSprite(Art::LevelMarker), {{1, 1}, {10, 10}, {70, 70}});
    kit::MakeLabel(badge.transform(), "!", 48, {Vec2{0.5f}, {0, 4}, {70, 70}});
    auto& notify = store.gameObject().Add<swarmline::BadgeNotificationStartGame>();
    notify._badge = badge.gameObject();
    // The coins to spend there, just above it.
    GameObject& coins = kit::MakeAmount(root.transform(), kit::Icon::Coin, "0", {{1, 0}, {-40, 360}, {260, 90}});
    coins.SetName("Start coins");
    auto& counter = coins.Add<swarmline::CoinsCounter>();
    // Takes the first text found in the amount, which is its number.
    counter.text = coins.GetComponentInChildren<Text>(true);
    // Looks for the amount's icon by name and gives the counter its transform as the coin
    // position. If no child is called "Icon", the field keeps its default.
    for (int i = 0; i < coins.transform().ChildCount(); ++i)
        if (coins.transform().Child(i).gameObject().Name() == "Icon")
            counter._coinPosition = &coins.transform().Child(i);

    // The colour wheel, under the level strip on the left.
    Button& wheelButton = kit::MakeButton(root.transform(), "", kit::Tone::Grey, {{0, 1}, {40, -520}, {200, 200}});
    wheelButton.gameObject().SetName("Colour wheel");
    for (Image* img : wheelButton.gameObject().GetComponentsInChildren<Image>(true)) img->color = Color{0, 0, 0, 0};
    // Added after the kit button's own images were made clear, as with the rating stars, so the
    // wheel is the visible face while the button still takes the tap.
    Image& wheel = Picture(wheelButton.transform(), "Wheel", WheelSprite(), {Vec2{0.5f}, {0, 0}, {190, 190}});
    Picture(wheelButton.transform(), "Pointer", ArtSprite(Art::Arrow), {{0.5f, 1}, {0, 18}, {34, 70}})
        .transform()
        .SetLocalEuler({0, 0, 180});
    Image& video = Picture(wheelButton.transform(), "Video", ArtSprite(Art::Video), {{1, 0}, {10, -10}, {80, 80}});
    auto& spin = wheelButton.gameObject().Add<swarmline::ButtonRandomSkinColor>();
    spin.button = wheelButton;
    spin._colorWhell = wheel;
    spin._imageAds = video;
    wheelButton.gameObject().Add<engine::AudioSource>();
    // The mark is in place but hidden; the spin component holds it and decides when a video is
    // asked for.
    video.gameObject().SetActive(false);

    // No ads, under the settings button.
    Button& noAds = kit::MakeButton(root.transform(), "", kit::Tone::Red, {{1, 1}, {-40, -220}, {140, 140}});
    noAds.gameObject().SetName("Remove ads");
    Image& icon = Picture(noAds.transform(), "Icon", NoAdsSprite(), {Vec2{0.5f}, {0, 6}, {100, 100}});
    Image& spinner = Picture(noAds.transform(), "Wait", ArtSprite(Art::Ring), {Vec2{0.5f}, {0, 6}, {120, 120}});
    spinner.gameObject().SetActive(false);
    // Offered once the player has met the ads between a few levels, not on the very first screen.
    noAds.gameObject().Add<swarmline::ProgressLevelDisabler>()._numLevelEnable = 2;
    // Gets the button, the waiting ring and the icon together, so one component can show all the
    // stages of a purchase.
    auto& product = noAds.gameObject().Add<swarmline::ProductNoAds>();
    product.purchaseButton = noAds;
    product._circle = spinner;
    product._innerIconNoAds = icon;
    noAds.onClick.Add(&product, &swarmline::ProductNoAds::PurchaseButtonClick);
    noAds.gameObject().Add<swarmline::PurchaseNoADSDisabler>();

    // The testers' menu, in development builds only.
    AddTestersButton(root, kTestersMenu, {{0, 1}, {40, -60}, {140, 140}});
}

// The same button as on the start screen but 150 lower, with the town's own menu behind it.
void AddTownTestersButton(GameObject& hud) {
    AddTestersButton(hud, kTownTestersMenu, {{0, 1}, {40, -210}, {140, 140}});
}

// Safe to repeat for each new UI: the lookups are simply set again, while the boost panel and the
// shop are made only if they do not exist yet.
void PlaceLevelStore(swarmline::UI& ui) {
    swarmline::StoreSpriteLookup() = [](const std::string& name) { return StoreSprite(name); };
    // Store names come first and gift names second. An unknown store name gives a sprite without a
    // texture, and that is the sign to ask GiftSprite.
    swarmline::GiftPanelController::SpriteLookup() = [](const std::string& name) {
        Sprite s = StoreSprite(name);
        return s.texture ? s : screens::GiftSprite(name);
    };
    // The boost offer outlives the reload that a taken boost causes; one copy for the process.
    static engine::Ref<GameObject> boost;
    if (!boost) {
        GameObject& safe = kit::MakeScreen("Boost offer", 40);
        // MakeScreen returns the inner safe area, so the canvas is its parent. The canvas is what
        // must be kept over a load, because the panel lives inside it.
        GameObject& canvas = safe.transform().Parent()->gameObject();
        GameObject::DontDestroyOnLoad(canvas);
        GameObject& panel = kPanelBoostOffer.Instantiate(&safe.transform());
        // Hidden before the UI learns of it, so the offer does not appear until it is opened.
        panel.SetActive(false);
        boost = panel;
    }
    // Outside the block above on purpose: the panel is made once, but each UI passed in has its
    // own list and needs the entry.
    ui.canvasPanels.push_back(boost);

    // The shop is kept too, so purchases answered across a reload reach a live shop.
    if (!swarmline::IAPShop::Instance()) {
        GameObject& shop = GameObject::Create("IAPShop");
        shop.Add<swarmline::IAPShop>();
        // The two reporters share the shop's object, so they survive reloads with it and are not
        // added a second time.
        shop.Add<swarmline::IapEventsReporter>();
        shop.Add<swarmline::AfRewardEventsReporter>();
        GameObject::DontDestroyOnLoad(shop);
    }
}

}  // namespace content::store
