#pragma once
// The terms and privacy window: a portrait and a landscape layout, chosen by the width of the safe area,
// each with the app icon, a header, a description, two links to the policy pages and an accept button.
#include <climits>
#include <memory>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace velkora {

class IPrivacyPolicyService;
class IConsentManager;
class IScreenOrientationService;
class PrivacyPolicyTexts;

/// One layout of the window.
class PrivacyWindowView final : public engine::Component {
public:
    static constexpr const char* kTypeName = "PrivacyWindowView";
    int _maxHeight = 0;  ///< Largest popup height, canvas units; 0 or less: no limit.
    engine::Ref<engine::ui::Button> _acceptButton, _privacyLinkButton, _termsLinkButton;
    engine::Ref<engine::ui::RectTransform> _popupRect;
    engine::Ref<engine::ui::Text> _headerText, _descriptionText, _privacyLinkText, _termsLinkText, _acceptButtonText;
    engine::Ref<engine::ui::Image> _iconSource;
    float _widthRelativeToScreen = 0.9f;   ///< Popup width as a share of the view's own width.
    float _heightRelativeToScreen = 0.8f;  ///< Popup height as a share of the view's own height.
    int _maxWidth = 0;                     ///< Largest popup width, canvas units; 0 or less: no limit.

    /// The click events of the three buttons.
    engine::Event<>& OnAcceptClicked();
    engine::Event<>& OnPrivacyLinkClicked();
    engine::Event<>& OnTermsLinkClicked();
    int MaxWidth() const { return _maxWidth <= 0 ? INT_MAX : _maxWidth; }
    int MaxHeight() const { return _maxHeight <= 0 ? INT_MAX : _maxHeight; }
    void HeaderText(std::string_view text);
    void DescriptionText(std::string_view text);
    void PrivacyPolicyLinkText(std::string_view text);
    void TermsLinkText(std::string_view text);
    void AcceptText(std::string_view text);
    void SetAppIcon(const engine::ui::Sprite& sprite);
    /// Sets the popup's size from the view's own rectangle (whole units).
    void UpdateViewSize();
};

/// On the window's root: picks the layout, sets the texts and the icon, and wires the buttons.
class PrivacyPolicyController final : public engine::Component {
public:
    static constexpr const char* kTypeName = "PrivacyPolicyController";
    /// Canvas units of our 1080-wide screen per density-independent unit of a phone (1080 / 2.75 = 393,
    /// a typical portrait phone), so that the width rule below reads as it does on a device.
    static constexpr float kUnitsPerDensityPoint = 2.75f;

    engine::Ref<engine::ui::RectTransform> _safeAreaRect;
    float _landscapeStartWidth = 481;  ///< Smallest safe-area width, density-independent, for landscape.
    engine::Ref<PrivacyWindowView> _portraitWindow, _landscapeWindow;
    engine::ui::Sprite _defaultIcon;

    /// Re-runs the layout: UpdateSafeArea, then UpdatePopupRect.
    void UpdateView();
    /// Whether a safe area this many canvas units wide takes the landscape layout.
    bool IsLandscapeWidth(float safeAreaWidthUnits) const;
    PrivacyWindowView* CurrentView() const { return _currentActiveWindow.Get(); }
    /// Whether the description shown is a TCF one (so that accepting also accepts the TCF terms).
    bool ShowsTcfText() const { return _showsTcfText; }

private:
    void OnCreated() override;
    void OnStart() override { UpdateView(); }
    void OnDestroyed() override;
    /// Measures the safe area, which its fitter keeps clear of the screen's unsafe bands.
    void UpdateSafeArea();
    /// Shows the layout that the safe area's width selects, moves the button handlers to it and sizes it.
    void UpdatePopupRect();
    void SetTexts(PrivacyWindowView& view);
    void Attach(PrivacyWindowView& view);
    void Detach(PrivacyWindowView& view);
    void AcceptPrivatePolicy();
    void OpenPrivatePolicyLink();
    void OnOpenTermsOfUseButton();

    std::shared_ptr<IScreenOrientationService> _screenOrientationService;
    /// The component behind the service, so that the window knows whether it still lives when it goes.
    engine::Ref<engine::Component> _screenOrientationComponent;
    std::shared_ptr<IPrivacyPolicyService> _privacyPolicyService;
    std::shared_ptr<IConsentManager> _consentManager;
    std::shared_ptr<PrivacyPolicyTexts> _privacyPolicyTexts;
    engine::Ref<PrivacyWindowView> _currentActiveWindow;
    float _safeAreaWidth = 0;
    bool _showsTcfText = false;
};

namespace privacy {
/// Instantiates the window from the named template, or from the built-in one when the name is empty, no
/// such template exists or it carries no controller; kept across scene loads.
engine::Ref<engine::GameObject> CreatePrivacyWindow(std::string_view templateName);
/// The app icon drawn by code: the game's turquoise runner on a rounded tile.
engine::ui::Sprite AppIconSprite();
}  // namespace privacy

}  // namespace velkora
