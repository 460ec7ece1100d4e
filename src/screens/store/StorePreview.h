#pragma once
// The store's live preview: a picture of the selected skin in the selected colour, redrawn whenever
// either changes while the store is shown, with a white copy over it that flashes as the global
// "Blink2FX" value rises (the store's preview figure drives it when something is unlocked).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}
namespace engine::render {
class MeshRenderer;
}

namespace swarmline {

class IStoreMaterial;

/// The figure a store picture is painted from: the painter dresses it in a material skin's preview
/// material, paints it, and disposes of it.
class StoreViewCharacterComponent : public engine::Component {
public:
    static constexpr const char* kTypeName = "StoreViewCharacterComponent";
    engine::Ref<engine::render::MeshRenderer> _renderer;

    virtual void SetMaterial(const IStoreMaterial& material);
    virtual void Destroy();
};

class StorePreviewPortrait : public engine::Component {
public:
    static constexpr const char* kTypeName = "StorePreviewPortrait";
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Image> _flash;  ///< The figure's shape in white; its alpha follows "Blink2FX".

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Refresh(const std::string&);
};

}  // namespace swarmline
