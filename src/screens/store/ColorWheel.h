#pragma once
// The colour wheel: a button with the crowd colours round a circle. A tap spins it one turn and one sector
// and makes the next colour the crowd's. Three spins are free; then a spin costs a rewarded video while one
// is available, and a spin paid with a video makes the next three free again.
#include <vector>

#include "engine/core/Object.h"
#include "foundation/misc/SmallComponents.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
}

namespace swarmline {

class IItemSettings;
struct StorePageSettings;

class ButtonRandomSkinColor : public BaseButton {
public:
    static constexpr const char* kTypeName = "ButtonRandomSkinColor";
    static constexpr int COUNT_RANDOM_SKIN_REWARDED = 3;
    static constexpr float TIME_BLOCK = 2.0f;
    static constexpr float TIME_SOUND_DELTA = 0.15f;
    static constexpr const char* kPlacement = "skin_color_changed";

    float _eulerDefaultZ = 36;  ///< Degrees of one sector, and the rest angle of colour 0.
    engine::Ref<engine::ui::Image> _colorWhell;
    engine::Ref<engine::ui::Image> _imageAds;
    const StorePageSettings* _setting = nullptr;
    std::vector<const IItemSettings*> _items;  ///< The wheel's colours, in wheel order.

    void OnClick();
    bool IsRotating() const { return _isRotate; }
    bool IsBlocked() const { return _corBloking; }
    /// The stored colour index, 0 when it lies outside the wheel.
    int StoredIndex() const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    engine::Routine Spin(bool paid);
    engine::Routine Block();
    void SetWheelAngle(float z);
    bool VideoAvailable() const;

    bool _isRotate = false;
    bool _corBloking = false;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace swarmline
