/*
 * Turns a small marked-up text file into a column of text blocks under a toolbar, all in canvas
 * objects that the view owns. Build runs once in the constructor and leaves everything hidden;
 * Load replaces the page blocks and the toolbar's label and button; Show and Close only switch the
 * root on and off. SetToolbar stores texts and colours that the next Load reads, so it belongs
 * before Load. A link that names no local page gives a notice page and a failure callback instead
 * of an exception.
 */
#include "platform/desktop/webview/LocalWebView.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "platform/Files.h"

namespace platform::desktop {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;
namespace kit = engine::ui::kit;

namespace {
// Canvas units. The same number sets the bar's height and the top inset of the scroll area, so the
// page starts right below the bar.
constexpr float kToolbarHeight = 170;
engine::Color ToColor(WebColor c) { return {c.r, c.g, c.b, c.a}; }

// Appends one text block as the last child, so the order of calls is the reading order in the
// column. Blocks take no raycasts, which leaves drags to the scroll view behind them.
Text& Block(engine::Transform& parent, const std::string& text, float size, bool heading) {
    GameObject& o = GameObject::Create(heading ? "Heading" : "Paragraph", &parent);
    o.Add<RectTransform>();
    Text& t = o.Add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = Alignment::TopLeft;
    t.wordWrap = true;
    t.color = heading ? kit::Colors::kInk : kit::Colors::kBodyText;
    t.raycastTarget = false;
    t.lineSpacing = 1.1f;
    return t;
}
}  // namespace

// Checks the name only and doesn't look whether the file exists; Load finds that out when it opens
// it. "policy/terms.txt" gives terms.txt in the policy asset folder, while "policy/sub/terms.txt"
// gives none because of its second slash.
std::optional<std::filesystem::path> LocalWebView::LocalPage(const std::string& url) {
    // Only a plain relative name under policy/: no scheme, no parent steps, no other folder.
    static const std::string kPrefix = "policy/";
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    if (url.rfind(kPrefix, 0) != 0) return std::nullopt;
    std::string name = url.substr(kPrefix.size());
    if (name.empty()) return std::nullopt;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return std::nullopt;
    // Single dots have to pass for file extensions, so a double dot needs its own test. It also
    // refuses a name such as "a..b".
    if (name.find("..") != std::string::npos) return std::nullopt;
    return AssetFolder() / "policy" / name;
}

LocalWebView::LocalWebView() { Build(); }

LocalWebView::~LocalWebView() {
    // The root outlives scene loads, so nothing else here would remove it. Its close button also
    // holds a pointer to this object.
    if (GameObject* r = _root.Get()) GameObject::Destroy(*r);
}

void LocalWebView::Build() {
    GameObject& root = GameObject::Create("Web view");
    root.Add<Canvas>().sortOrder = 950;  // Over the SDK's own windows.
    root.Add<RectTransform>();
    GameObject::DontDestroyOnLoad(root);
    _root = root;

    GameObject& frame = GameObject::Create("Frame", &root.transform());
    frame.Add<RectTransform>().Stretch();
    Image& page = frame.Add<Image>();
    page.color = {1, 1, 1, 1};
    page.raycastTarget = true;
    _frame = frame;

    GameObject& toolbar = GameObject::Create("Toolbar", &frame.transform());
    RectTransform& trt = toolbar.Add<RectTransform>();
    // Spans the frame's full width and hangs down from its top edge.
    trt.anchorMin = {0, 1};
    trt.anchorMax = {1, 1};
    trt.pivot = {0.5f, 1};
    trt.sizeDelta = {0, kToolbarHeight};
    Image& bar = toolbar.Add<Image>();
    bar.color = ToColor(_toolbarColor);
    GameObject& rule = GameObject::Create("Rule", &toolbar.transform());
    RectTransform& rrt = rule.Add<RectTransform>();
    // The line is tied to the bar's bottom edge by its own top, so its 6 units lie just below the
    // bar.
    rrt.anchorMin = {0, 0};
    rrt.anchorMax = {1, 0};
    rrt.pivot = {0.5f, 1};
    rrt.sizeDelta = {0, 6};
    rule.Add<Image>().color = engine::Color::Hex(0xD8D2C8);
    _toolbar = toolbar;

    GameObject& content = kit::MakeVerticalScroll(frame.transform(), "Page", {0, 0, 0, kToolbarHeight});
    auto& column = content.Add<VerticalLayoutGroup>();
    column.padding = {.left = 70, .right = 70, .top = 50, .bottom = 120};
    column.spacing = 34;
    column.childForceExpandWidth = true;
    // The content grows with its text blocks, which gives the scroll view its length.
    content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    _content = content;
    root.SetActive(false);
}

// Only the visibility and the background change at once. The button text and the title colour wait
// for the next Load, which rebuilds those two. The navigation flag is ignored.
void LocalWebView::SetToolbar(bool show, bool, std::string doneButtonText, WebColor background, WebColor titleText) {
    _showToolbar = show;
    _doneText = std::move(doneButtonText);
    _toolbarColor = background;
    _titleColor = titleText;
    GameObject* toolbar = _toolbar.Get();
    if (!toolbar) return;
    toolbar->SetActive(show);
    toolbar->GetComponent<Image>()->color = ToColor(background);
}

void LocalWebView::SetFrame(int x, int y, int width, int height) {
    GameObject* frame = _frame.Get();
    if (!frame) return;
    // Screen pixels from the top left to canvas units of the letterboxed virtual screen.
    engine::Rect vp = engine::Screen::Viewport();
    // An empty viewport would make the divisions below divide by zero; the old frame stays.
    if (vp.width <= 0 || vp.height <= 0) return;
    // Canvas units per screen pixel: a viewport 540 pixels wide on a virtual screen of 1080 would
    // give 2.
    const float sx = engine::Screen::kWidth / vp.width, sy = engine::Screen::kHeight / vp.height;
    // The viewport's y counts from the window's bottom, while the caller's y counts from the top.
    // With a window 1000 high and a viewport at y 20 and 960 high, the viewport's top lies 20
    // pixels down.
    const float top = engine::Screen::WindowHeight() - (vp.y + vp.height);
    // All four values are insets from the matching edge, not coordinates, so a frame that covers
    // the viewport exactly gives four zeros.
    const float left = (x - vp.x) * sx, right = engine::Screen::kWidth - (x + width - vp.x) * sx;
    const float fromTop = (y - top) * sy, bottom = engine::Screen::kHeight - (y + height - top) * sy;
    // Negative insets become 0, so a frame that reaches past the viewport ends at its edge.
    frame->GetComponent<RectTransform>()->Stretch(
        {std::max(0.f, left), std::max(0.f, bottom), std::max(0.f, right), std::max(0.f, fromTop)});
}

// Rebuilds the page and the toolbar's contents but doesn't show the view; that takes Show.
void LocalWebView::Load(const std::string& url) {
    GameObject* content = _content.Get();
    if (!content) return;
    for (int i = 0; i < content->transform().ChildCount(); ++i)
        GameObject::Destroy(content->transform().Child(i).gameObject());

    std::optional<std::filesystem::path> file = LocalPage(url);
    std::ifstream in;
    if (file) in.open(*file);
    if (!file || !in.is_open()) {
        _title = "Page not available";
        Block(content->transform(), _title, 60, true);
        Block(content->transform(),
              "This build shows its policy pages from the app itself and opens nothing from the internet.", 42, false);
        // Code -1 means that the link is no local page, 404 that its file could not be opened. The
        // callback runs in the middle of Load, which goes on to rebuild the toolbar, so a handler
        // must not delete this view.
        if (OnPageLoadFailed)
            OnPageLoadFailed(file ? 404 : -1, file ? "no such local page" : "not a local page: " + url);
    } else {
        // The page: "# " a title, "## " a heading, blank lines between paragraphs.
        std::string line, paragraph;
        _title.clear();
        // Writes the lines gathered so far as one block. With nothing gathered it does nothing, so
        // several blank lines in a row add no empty blocks.
        auto flush = [&] {
            if (!paragraph.empty()) Block(content->transform(), paragraph, 42, false);
            paragraph.clear();
        };
        while (std::getline(in, line)) {
            // The space is part of the test, so a "## " line doesn't match here. Only the first
            // such line names the page; later ones are still drawn as large headings.
            if (line.rfind("# ", 0) == 0) {
                flush();
                if (_title.empty()) _title = line.substr(2);
                Block(content->transform(), line.substr(2), 64, true);
            } else if (line.rfind("## ", 0) == 0) {
                flush();
                Block(content->transform(), line.substr(3), 50, true);
            } else if (line.empty()) {
                flush();
            } else {
                // Lines that follow each other join with a space: "We keep" and "no data" become
                // "We keep no data".
                paragraph += (paragraph.empty() ? "" : " ") + line;
            }
        }
        // Without this, a last paragraph with no blank line after it would be lost.
        flush();
    }

    GameObject* toolbar = _toolbar.Get();
    if (!toolbar) return;
    // The title and the button are made anew on each load. The rule is made once in Build, so it
    // is spared by its name.
    for (int i = 0; i < toolbar->transform().ChildCount(); ++i)
        if (GameObject& child = toolbar->transform().Child(i).gameObject(); child.Name() != "Rule")
            GameObject::Destroy(child);
    Text& title =
        kit::MakeLabel(toolbar->transform(), _title, 52, {{0, 0.5f}, {60, 0}, {620, 120}}, ToColor(_titleColor), false);
    title.alignment = Alignment::Left;
    // With the pivot on its left edge, the title's box runs to the right from 60 units inside the
    // bar.
    title.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    Button& close =
        kit::MakeButton(toolbar->transform(), _doneText, kit::Tone::Blue, {{1, 0.5f}, {-30, 0}, {300, 130}});
    close.onClick.Add(engine::Callback<>::Free(this, [this] { Close(); }));
}

// Fade, edge and duration are ignored: the view appears at once with whatever the last Load built.
void LocalWebView::Show(bool, int, float) {
    if (GameObject* r = _root.Get()) r->SetActive(true);
}

engine::GameObject* LocalWebView::Root() const { return _root.Get(); }

bool LocalWebView::Shown() const {
    GameObject* r = _root.Get();
    return r && r->ActiveSelf();
}

// OnShouldClose can refuse by returning false; with no handler set the view closes. Closing only
// hides it, so the page stays built for another Show.
void LocalWebView::Close() {
    if (OnShouldClose && !OnShouldClose()) return;
    if (GameObject* r = _root.Get()) r->SetActive(false);
}

}  // namespace platform::desktop
