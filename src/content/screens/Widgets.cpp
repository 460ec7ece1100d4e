#include "content/screens/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/sound/SoundDrivers.h"
#include "screens/economy/Counters.h"
#include "screens/layout/LayoutHelpers.h"

namespace content::screens {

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

Text& Term(Transform& parent, const char* term, float size, Box box, Color color, bool outline,
           std::vector<std::string> values) {
    Text& t = kit::MakeLabel(parent, term, size, box, color, outline);
    auto& f = t.gameObject().Add<swarmline::TranslateFormat>();
    f._textFormat = term;
    f._fillValues = std::move(values);
    f._textComponent = t;
    t.autoSize = true;
    t.maxSize = size;
    t.minSize = size * 0.5f;
    return t;
}

Text& ButtonLabel(Button& b) { return *b.gameObject().GetComponentInChildren<Text>(true); }

Button& TermButton(Transform& parent, const char* term, kit::Tone tone, Box box) {
    Button& b = kit::MakeButton(parent, term, tone, box);
    Text& t = ButtonLabel(b);
    auto& f = t.gameObject().Add<swarmline::TranslateFormat>();
    f._textFormat = term;
    f._textComponent = t;
    t.autoSize = true;
    t.maxSize = t.fontSize;
    t.minSize = t.fontSize * 0.5f;
    return b;
}

GameObject& BalanceCounter(Transform& parent, kit::Icon icon, Box box) {
    const bool coins = icon == kit::Icon::Coin;
    GameObject& amount = kit::MakeAmount(parent, icon, "0", box);
    amount.SetName(coins ? "Coins" : "Diamonds");
    swarmline::CountingPanel& counter = coins
                                            ? static_cast<swarmline::CountingPanel&>(amount.Add<swarmline::PanelCoin>())
                                            : amount.Add<swarmline::PanelHammer>();
    counter.text = amount.GetComponentInChildren<Text>(true);
    for (int i = 0; i < amount.transform().ChildCount(); ++i)
        if (amount.transform().Child(i).gameObject().Name() == "Icon")
            counter._coinPosition = &amount.transform().Child(i);
    return amount;
}

void ClickSounds(GameObject& root) {
    for (Button* b : root.GetComponentsInChildren<Button>(true)) {
        GameObject& o = b->gameObject();
        if (o.GetComponent<swarmline::NonDrawingGraphic>() || o.GetComponent<swarmline::sound::ButtonSound>()) continue;
        o.Add<swarmline::sound::ButtonSound>();
    }
}

engine::Template::Builder WithClickSounds(engine::Template::Builder build) {
    return [build = std::move(build)](GameObject& root) {
        build(root);
        ClickSounds(root);
    };
}

}  // namespace content::screens
