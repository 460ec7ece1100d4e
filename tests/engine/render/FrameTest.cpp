// The frame as a player sees it: instancing, culling, projection and letterboxing, stacked cameras,
// transparency and blob shadows, checked on the drawn pixels.
#include <gtest/gtest.h>

#include "Drawing.h"
#include "Figure.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Stats.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::render;
using testdraw::Drawing;
using testdraw::Near;

namespace {

// With zero angles the camera looks along +z, so a box at z = 10 is straight ahead. Tests set
// depth, masks or projection afterwards through the returned reference.
Camera& AddCamera(Vec3 position, Vec3 euler, ClearFlags clear = ClearFlags::Color, Color background = {0, 0, 0}) {
    GameObject& o = GameObject::Create("Camera");
    o.transform().SetPosition(position);
    o.transform().SetEuler(euler);
    Camera& c = o.Add<Camera>();
    c.clearFlags = clear;
    c.backgroundColor = background;
    return c;
}

MeshRenderer& AddBox(Vec3 position, std::shared_ptr<Material> material, float size = 1,
                     std::shared_ptr<Mesh> mesh = nullptr) {
    // Made on the first call and kept for the whole process, so boxes without a mesh of their own
    // share one cube and differ only in transform and material.
    static std::shared_ptr<Mesh> unit = Mesh::Create(MeshKit::Box({1, 1, 1}));
    GameObject& o = GameObject::Create("Box");
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(Vec3{size});
    return o.Add<MeshRenderer>(mesh ? mesh : unit, std::move(material));
}

// Fog would pull distant colours towards its own and spoil the comparisons. Drawing::Open resets
// the settings before each test, so nothing has to restore it.
void NoFog() { RenderSettings::Current().fog = false; }

}  // namespace

TEST_F(Drawing, DrawCallsDoNotGrowWithTheNumberOfEqualFigures) {
    AddCamera({0, 12, -14}, {35, 0, 0}, ClearFlags::Sky);
    auto mesh = Mesh::Create(testfig::Figure(0));
    auto material = Material::Create(MaterialKind::Lit, Color::Hex(0x2ec4c6));
    // Adds figures from..to-1 to those already there, 20 to a row and 0.6 apart: figure 45 lands
    // in column 5 of row 2, at x = -3, z = 1.2.
    auto place = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            GameObject& o = GameObject::Create("Figure");
            o.transform().SetPosition({float(i % 20) * 0.6f - 6, 0, float(i / 20) * 0.6f});
            auto& r = o.Add<MeshRenderer>(mesh, material);
            r.SetColor(i % 2 ? Color::Hex(0x2ec4c6) : Color::Hex(0x34d0c0));  // own colours, one draw
        }
    };
    place(0, 10);
    Draw();
    const FrameStats few = Stats();
    place(10, 400);
    Draw();
    // All figures must be inside the view here, since a culled one would break the count: 390 more
    // figures have to give 780 more instances.
    const FrameStats many = Stats();
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_EQ(many.instances - few.instances, 2 * 390);  // each figure and its blob shadow
    EXPECT_LE(many.drawCalls, 4);                        // sky, figures, shadows
}

// One visible box and three that lie outside the view in different ways. The counts are what prove
// the culling, because a box outside the view leaves no mark on the pixels either way.
TEST_F(Drawing, CullingDropsWhatIsBehindOrBesideTheCamera) {
    NoFog();
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto red = Material::Create(MaterialKind::Unlit, Color(1, 0, 0));
    auto green = Material::Create(MaterialKind::Unlit, Color(0, 1, 0));
    AddBox({0, 0, 10}, red, 2);
    AddBox({0, 0, -10}, green, 5);   // behind
    AddBox({60, 0, 10}, green, 2);   // far to the right
    AddBox({0, 0, 2000}, green, 2);  // past the far plane
    Draw();
    EXPECT_EQ(Stats().culled, 3);
    EXPECT_EQ(Stats().instances, 1 + 1);  // the red box and its shadow
    EXPECT_TRUE(Near(AtScreen({540, 960}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(AtScreen({100, 100}), Color(0, 0, 0)));
}

// A negative scale on one axis reverses the winding of the triangles. Unless the renderer allows
// for that, culling would remove the near faces and reveal the far ones from inside.
TEST_F(Drawing, AMirroredObjectShowsItsOutsideFaces) {
    NoFog();
    RenderSettings::Current().shadowStrength = 0;
    AddCamera({0, 0, 0}, {0, 0, 0});
    // Green where the box faces the camera, red elsewhere: an inside-out box would show red.
    MeshData box = MeshKit::Box({1, 1, 1});
    // The camera looks along +z, so the faces towards it have normals with z below 0. The mirror
    // flips x only, which leaves this colouring valid for both boxes.
    for (size_t i = 0; i < box.positions.size(); ++i)
        box.colors[i] = box.normals[i].z < 0 ? Color(0, 1, 0) : Color(1, 0, 0);
    auto mesh = Mesh::Create(std::move(box));
    auto unlit = Material::Create(MaterialKind::Unlit, Color(1, 1, 1));
    AddBox({-1.5f, 0, 10}, unlit, 1, mesh);
    AddBox({1.5f, 0, 10}, unlit, 1, mesh).transform().SetLocalScale({-1, 1, 1});
    Camera* camera = Camera::Main();
    Draw();
    // z = 9.5 is the middle of the near face: the box is centred at 10 and is 1 deep.
    for (float x : {-1.5f, 1.5f})
        EXPECT_TRUE(Near(AtScreen(Vec2(camera->WorldToScreenPoint({x, 0, 9.5f}))), Color(0, 1, 0))) << x;
}

TEST_F(Drawing, WorldAndScreenPointsRoundTripThroughTheLetterbox) {
    NoFog();
    RenderSettings::Current().shadowStrength = 0;
    auto red = Material::Create(MaterialKind::Unlit, Color(1, 0, 0));
    MeshRenderer& marker = AddBox({0, 0, 0}, red, 0.3f);
    // The window shapes give no bars, side bars, or bars above and below. The last case also
    // limits the camera to part of the screen, x from 0.5 to 1.
    struct Case {
        int width, height;
        bool orthographic;
        Rect rect;
    } cases[] = {
        {270, 480, false, {0, 0, 1, 1}},  // the virtual screen's own shape
        {400, 400, false, {0, 0, 1, 1}},  // bars left and right
        {600, 300, true, {0, 0, 1, 1}},
        {200, 600, false, {0, 0, 1, 1}},  // bars above and below
        {400, 400, false, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    Camera& camera = AddCamera({1, 4, -8}, {20, -10, 0});
    camera.orthographicSize = 6;
    const Vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-1.5f, -1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.orthographic ? " ortho" : ""));
        // Comes before any conversion, because the points are projected and mapped to the window
        // before the first Draw at the new size.
        window->Resize(c.width, c.height);
        camera.orthographic = c.orthographic;
        camera.rect = c.rect;
        for (Vec3 p : points) {
            // s.z carries the depth that ScreenToWorldPoint needs; a screen position alone would
            // only fix a ray.
            Vec3 s = camera.WorldToScreenPoint(p);
            Vec3 back = camera.ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
            Vec2 pixel = Screen::ToWindow(Vec2(s));
            Vec2 again = Screen::FromWindow(pixel);
            EXPECT_NEAR(glm::distance(again, Vec2(s)), 0, 1e-2f);
            Ray ray = camera.ScreenPointToRay(Vec2(s));
            // The point of the ray nearest to p, found by projecting p onto it. This needs a
            // direction of length 1; if p lies on the ray, the distance to it is 0.
            Vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
            EXPECT_NEAR(glm::distance(along, p), 0, 1e-3f);
            // And the renderer puts the point where the maths says.
            marker.transform().SetPosition(p);
            // Draw refreshes pixels, width and height, which At relies on, so it has to follow the
            // marker's move and come before the lookup.
            Draw();
            EXPECT_TRUE(Near(At(int(pixel.x), int(pixel.y)), Color(1, 0, 0))) << p.x << "," << p.y << "," << p.z;
        }
        // Outside the letterboxed screen only the bars show.
        Rect vp = Screen::Viewport();
        // The left column lies on a bar only if the viewport starts further in. A 400 x 400 window
        // fits a picture 225 wide, so each bar is 87.5 wide; 200 x 600 has its bars above and
        // below and skips the check.
        if (vp.x >= 2) { EXPECT_TRUE(Near(At(0, height / 2), Color(0, 0, 0))); }
    }
}

// The overlay camera is created first yet has the higher depth, so creation order would give the
// wrong picture. Three frames compare a cleared depth, no overlay and a kept depth.
TEST_F(Drawing, StackedCamerasDrawByDepthAndLayer) {
    NoFog();
    RenderSettings::Current().shadowStrength = 0;
    Layers::Define(5, "OVERLAY");
    auto red = Material::Create(MaterialKind::Unlit, Color(1, 0, 0));
    auto green = Material::Create(MaterialKind::Unlit, Color(0, 1, 0));
    AddBox({0, 0, 10}, red, 2);
    AddBox({0, 0, 30}, green, 2).gameObject().SetLayer(5);  // farther: hidden only by depth
    Camera& over = AddCamera({0, 0, 0}, {0, 0, 0}, ClearFlags::DepthOnly);
    over.depth = 1;
    // Bit n of the mask stands for layer n: 1 << 5 selects only the far green box, and the
    // complement gives the world camera everything else.
    over.cullingMask = 1u << 5;
    Camera& world = AddCamera({0, 0, 0}, {0, 0, 0}, ClearFlags::Color, Color(0, 0, 1));
    world.cullingMask = ~(1u << 5);
    Draw();
    EXPECT_TRUE(Near(AtScreen({540, 960}), Color(0, 1, 0))) << "the overlay camera draws last, over a cleared depth";
    EXPECT_TRUE(Near(AtScreen({100, 100}), Color(0, 0, 1)));
    over.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtScreen({540, 960}), Color(1, 0, 0)));
    over.SetEnabled(true);
    over.clearFlags = ClearFlags::Nothing;  // keeps the depth: the nearer red box stays in front
    Draw();
    EXPECT_TRUE(Near(AtScreen({540, 960}), Color(1, 0, 0)));
}

TEST_F(Drawing, TransparentSurfacesBlendBackToFront) {
    NoFog();
    RenderSettings::Current().shadowStrength = 0;
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto quad = Mesh::Create(MeshKit::Box({4, 4, 0.01f}));
    // The near one is made first, so creation order alone would draw it first.
    AddBox({0, 0, 5}, Material::Create(MaterialKind::Transparent, Color(1, 0, 0, 0.5f)), 1, quad);
    AddBox({0, 0, 8}, Material::Create(MaterialKind::Transparent, Color(0, 0, 1, 0.5f)), 1, quad);
    GameObject::Create("Sun").Add<Light>().intensity = 0;  // ambient only: the colours stay readable
    RenderSettings::Current().ambient = Color(1, 1, 1);
    RenderSettings::Current().rimStrength = 0;
    Draw();
    Color c = AtScreen({540, 960});
    // far first: 0.5 red over (0.5 blue over black) = (0.5, 0, 0.25); near first would give (0.25, 0, 0.5)
    EXPECT_GT(c.r, c.b) << c.r << " " << c.b;
}

TEST_F(Drawing, ABlobShadowDarkensTheGroundBelowACaster) {
    NoFog();
    AddCamera({0, 6, -6}, {45, 0, 0});
    auto ground = Material::Create(MaterialKind::Lit, Color(0.9f, 0.9f, 0.9f));
    GameObject& floor = AddBox({0, -0.5f, 0}, ground, 1).gameObject();
    // The floor's top face is at y = -0.5 + 0.5 = 0, the same height that groundHeight reports, so
    // the blob lies on the visible surface.
    floor.transform().SetLocalScale({20, 1, 20});
    floor.GetComponent<MeshRenderer>()->castShadow = false;
    RenderSettings::Current().groundHeight = [](Vec3) { return 0.f; };
    auto figure = Mesh::Create(testfig::Figure(0));
    GameObject& runner = GameObject::Create("Runner");
    runner.transform().SetPosition({0, 0, 0});
    runner.Add<MeshRenderer>(figure, Material::Create(MaterialKind::Lit, Color::Hex(0x2ec4c6)));
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The ground just in front of the feet, seen past them.
    Vec2 beforeFeet = Vec2(camera->WorldToScreenPoint({0, 0, -0.22f}));
    Draw();
    Color shaded = AtScreen(beforeFeet);
    runner.GetComponent<MeshRenderer>()->castShadow = false;
    Draw();
    Color bare = AtScreen(beforeFeet);
    // With a tolerance of 0.35 the red channel must exceed 0.55. The runner's turquoise has only
    // about 0.18 of red, so a sample that hit the figure would fail.
    EXPECT_TRUE(Near(bare, Color(0.9f, 0.9f, 0.9f), 0.35f)) << "the floor, not the figure";
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.9f * (bare.r + bare.g + bare.b));
    // A theme's shadow colour tints the blob.
    Shader::SetGlobalColor("_ShadowColor", Color(1, 0, 0));
    runner.GetComponent<MeshRenderer>()->castShadow = true;
    Draw();
    Color red = AtScreen(beforeFeet);
    EXPECT_GT(red.r, red.g + 0.05f);
    EXPECT_LT(red.g, bare.g - 0.05f);
}

TEST_F(Drawing, MaterialKindsAndRendererColoursShadeAsTheySay) {
    NoFog();
    RenderSettings::Current().shadowStrength = 0;
    RenderSettings::Current().rimStrength = 0;
    RenderSettings::Current().ambient = Color(1, 1, 1);
    GameObject::Create("Sun").Add<Light>().intensity = 0;  // ambient only, so colours are predictable
    AddCamera({0, 0, 0}, {0, 0, 0});
    const uint8_t green[4] = {0, 255, 0, 255};
    auto texture = Texture::Create(1, 1, green);
    auto textured = Material::Create(MaterialKind::Textured, Color(1, 1, 1));
    textured->SetTexture("_MainTex", texture);
    auto glowing = Material::Create(MaterialKind::Lit, Color(0, 0, 0));
    glowing->SetColor("_Emission", Color(0, 0, 1));
    auto shared = Material::Create(MaterialKind::Unlit, Color(1, 1, 1));
    // An empty own leaves the material's colour. The last two cases use one material, so the white
    // box also proves that SetColor does not change the material for others.
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        std::optional<Color> own;
        Color expected;
    } cases[] = {
        {"unlit", Material::Create(MaterialKind::Unlit, Color(1, 0, 0)), {}, Color(1, 0, 0)},
        {"textured", textured, {}, Color(0, 0.8f, 0)},  // facing sideways: between sky and ground ambient
        {"emission", glowing, {}, Color(0, 0, 1)},
        {"shared", shared, {}, Color(1, 1, 1)},
        {"own colour", shared, Color(1, 0, 1), Color(1, 0, 1)},
    };
    // Five boxes of size 1, placed 1.2 apart from x = -2.4 to 2.4, leave gaps of 0.2, so each
    // sample hits only its own box.
    const float x0 = -2.4f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        MeshRenderer& r = AddBox({x0 + 1.2f * float(i), 0, 20}, cases[i].material, 1);
        if (cases[i].own) r.SetColor(*cases[i].own);
    }
    Camera* camera = Camera::Main();
    Draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        Color c = AtScreen(Vec2(camera->WorldToScreenPoint({x0 + 1.2f * float(i), 0, 19.5f})));
        EXPECT_TRUE(Near(c, cases[i].expected, 0.15f)) << cases[i].name << ": " << c.r << " " << c.g << " " << c.b;
    }
}
