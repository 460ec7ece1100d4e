#pragma once
// The store's live preview: a picture of the selected skin in the selected colour, redrawn whenever
// either changes while the store is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace swarmline {

class StorePreviewPortrait : public engine::Component {
public:
    static constexpr const char* kTypeName = "StorePreviewPortrait";
    engine::Ref<engine::ui::Image> _image;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh(const std::string&);
};

}  // namespace swarmline
