/*
 * Keeps the store's portrait in step with the saved skin and colour. While enabled it listens to
 * both saved values and looks its sprites up again on a change, while the flash overlay's alpha is
 * copied from a shader global every frame. A small separate component dresses a figure in a
 * preview material and destroys it on request.
 */
#include "screens/store/StorePreview.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"
#include "screens/store/StoreController.h"

namespace swarmline {

void StoreViewCharacterComponent::SetMaterial(const IStoreMaterial& material) {
    if (engine::render::MeshRenderer* r = _renderer.Get()) r->material = material.PreviewMaterial();
}

void StoreViewCharacterComponent::Destroy() { engine::GameObject::Destroy(gameObject()); }

void StorePreviewPortrait::OnEnabled() {
    Saves::SelectedStoreItem().OnChanged.Add(this, &StorePreviewPortrait::Refresh);
    Saves::SelectedStoreItemColor().OnChanged.Add(this, &StorePreviewPortrait::Refresh);
    // Draws the first picture, since no change event need come; Refresh ignores its argument and
    // reads the save.
    Refresh({});
}

void StorePreviewPortrait::OnDisabled() {
    Saves::SelectedStoreItem().OnChanged.Remove(this, &StorePreviewPortrait::Refresh);
    Saves::SelectedStoreItemColor().OnChanged.Remove(this, &StorePreviewPortrait::Refresh);
}

void StorePreviewPortrait::Refresh(const std::string&) {
    if (!_image || !StoreSpriteLookup()) return;
    std::string id = Saves::SelectedStoreItem().Value();
    // Sprite names are lower case: an id "Fox" gives "skin_fox" and "skin_fox_flash". The unsigned
    // char parameter matters, as tolower is undefined for negative values.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    _image->sprite = StoreSpriteLookup()("skin_" + id);
    if (_flash) _flash->sprite = StoreSpriteLookup()("skin_" + id + "_flash");
}

void StorePreviewPortrait::OnFrame() {
    if (_flash) _flash->color.a = std::clamp(engine::render::Shader::GetGlobalFloat("Blink2FX", 0), 0.0f, 1.0f);
}

}  // namespace swarmline
