/*
 * Gives a canvas its rect and registration, places its space in the world and works out what the
 * groups over an object give it. The rect is added before registration because GetRect expects one
 * to exist. The group walk climbs from the object itself towards the root.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

void Canvas::OnCreated() {
    if (!GetComponent<RectTransform>()) gameObject().Add<RectTransform>();
    if (IsScreenSpace()) GetRect().sizeDelta = {Screen::kWidth, Screen::kHeight};
    RegisterCanvas(this);
}

void Canvas::OnDestroyed() { UnregisterCanvas(this); }

RectTransform& Canvas::GetRect() const { return *RectOf(gameObject()); }

Mat4 Canvas::CanvasToWorld() const {
    if (IsScreenSpace()) return Mat4{1};
    const RectTransform& rt = GetRect();
    // Canvas space starts at the rect's lower left corner, not its pivot: pivot (0.5, 0.5) with
    // size 200 x 100 shifts by (-100, -50).
    const Vec2 offset = -rt.pivot * rt.sizeDelta;
    return glm::translate(transform().LocalToWorld(), Vec3(offset, 0));
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        const RectTransform* rt = RectOf(o);
        const CanvasGroup* g = rt ? rt->Parts().group : ExactComponent<CanvasGroup>(o);
        if (g && g->Enabled()) {
            s.alpha *= g->alpha;
            s.interactable &= g->interactable;
            s.blocksRaycasts &= g->blocksRaycasts;
            // Checked after the group's own values are applied, so it shuts out only the groups
            // above.
            if (g->ignoreParentGroups) break;
        }
        if (!t->Parent() && (rt ? rt->Parts().canvas : ExactComponent<Canvas>(o))) break;
    }
    return s;
}

}  // namespace engine::ui
