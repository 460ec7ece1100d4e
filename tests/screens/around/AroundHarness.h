#pragma once
// The screens around a level on a bare engine: a panel manager with the shipped panel templates, the
// advertising module over the desktop's placeholder ads (or none), and a log of the bus events that
// leave a panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ScreensHarness.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/panels/UI.h"
#include "foundation/types/Rewards.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingModule.h"

namespace screenstest {

class AroundTest : public ScreensTest {
protected:
    platform::PlaceholderAds ads{{.openSeconds = 0.1, .rewardedSeconds = 1.0, .interstitialSeconds = 0.5}};
    swarmline::UI* ui = nullptr;
    std::vector<std::string> left;                  ///< "TAP_TO_NEXT" / "TAP_TO_RESTART", in order.
    std::vector<swarmline::BoostOfferInfo> offers;  ///< Their BoostOfferInfo payloads, if any.
    int plainLeaves = 0;                            ///< Of them, those without a payload.

    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* name : {"TAP_TO_NEXT", "TAP_TO_RESTART"})
            swarmline::EventManager::StartListening(
                name, swarmline::EventManager::Handler::Free(this, [this, name](const swarmline::Payload& p) {
                    left.push_back(name);
                    if (auto* info = p.Get<swarmline::BoostOfferInfo>())
                        offers.push_back(*info);
                    else
                        ++plainLeaves;
                }));
    }

    /// The advertising module over the placeholder back end, started as the app starts it.
    void StartAds() {
        ads.AttachToEngine();
        velkora::AdvertisingModuleConfiguration::SetBackEnd(&ads);
        velkora::AdvertisingModuleConfiguration::Configure();
        velkora::Velkora::Initialize();
        for (int i = 0; i < 600 && !velkora::Velkora::IsInitialized(); ++i) Frame();
        ASSERT_TRUE(velkora::Velkora::IsInitialized());
    }

    /// A canvas with the panel manager and the given templates, found by name.
    void MakeUi(std::initializer_list<const char*> templates) {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        ui = &canvas.Add<swarmline::UI>();
        ui->initPanelId = swarmline::NONE;
        for (const char* name : templates) {
            const engine::Template* t = engine::Template::Find(name);
            ASSERT_NE(t, nullptr) << name;
            ui->templatePanels.push_back(t);
        }
        Frame();
    }

    void Open(int id, bool flag = true) {
        ui->Open(id, std::make_shared<swarmline::DataProvider>(swarmline::DataProvider{swarmline::Payload(flag)}));
        Frame();
    }

    /// The first object of that name under root, inactive ones included.
    static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (int i = 0; i < root.transform().ChildCount(); ++i)
            if (auto* found = Find(root.transform().Child(i).gameObject(), name)) return found;
        return nullptr;
    }
    engine::GameObject& Must(const std::string& name) {
        engine::GameObject* o = Find(ui->gameObject(), name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    /// A player's tap on a button: only one that is shown and can be pressed.
    bool Tap(const std::string& name) {
        engine::GameObject& o = Must(name);
        auto* b = o.GetComponent<engine::ui::Button>();
        if (!b || !o.ActiveInHierarchy() || !b->IsInteractable()) return false;
        b->onClick.Invoke();
        Frame();
        return true;
    }
    bool Shown(const std::string& name) { return Must(name).ActiveInHierarchy(); }
};

}  // namespace screenstest
