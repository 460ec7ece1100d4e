/*
 * Answers consent questions locally for one region fixed at construction. RequestConsentInfoUpdate
 * queues Decide, which turns the region and the stored TCF string into a status; until Decide has
 * run, and again after Reset, both answers are Unknown. ShowPrivacyOptionsForm fills _choices from
 * the preferences and builds the region's form, whose buttons go through SetChoice and end in
 * Save, which stores, decides again, closes the form and calls the kept callback. _choices and
 * _choiceButtons share one index, so rows must be added in order from 0. Queued answers hold
 * _alive weakly and check it before they touch the platform.
 */
#include "platform/desktop/consent/LocalConsentPlatform.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "platform/ConsentStrings.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"

namespace platform::desktop {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;
namespace kit = engine::ui::kit;

namespace {
/// The CMP id of this local stand-in; 1 to 4095 are the registered ones, so it takes the top of the range.
constexpr int kLocalCmpId = 4095;
}  // namespace

std::optional<ConsentRegion> ParseConsentRegion(std::string_view text) {
    std::string t(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "none") return ConsentRegion::None;
    if (t == "gdpr") return ConsentRegion::Gdpr;
    if (t == "us") return ConsentRegion::Us;
    return std::nullopt;
}

// The position is the meaning: entry i is purpose i + 1 in the stored string, so "Measure
// advertising performance" at index 6 is purpose 7. Reordering or inserting a name would
// reinterpret choices already stored, and the list's size also sets how many choices the GDPR form
// has.
const std::vector<std::string>& LocalConsentPlatform::PurposeNames() {
    static const std::vector<std::string> names = {
        "Store and/or access information on a device",
        "Use limited data to select advertising",
        "Create profiles for personalised advertising",
        "Use profiles to select personalised advertising",
        "Create profiles to personalise content",
        "Use profiles to select personalised content",
        "Measure advertising performance",
        "Measure content performance",
        "Understand audiences through statistics",
        "Develop and improve services",
        "Use limited data to select content",
    };
    return names;
}

// The form's root outlives scene loads (see Frame) and its buttons call back into this object, so
// an open form is destroyed along with it. The kept dismissal callback is not called in that case.
LocalConsentPlatform::~LocalConsentPlatform() {
    if (GameObject* f = _form.Get()) GameObject::Destroy(*f);
}

// Works only from the region and the stored TCF string, never from _choices, so Save must call
// Store first. In the US region no consent is needed up front, yet the privacy options must stay
// reachable, hence NotRequired with Required.
void LocalConsentPlatform::Decide() {
    switch (_region) {
        case ConsentRegion::None:
            _status = ConsentStatus::NotRequired;
            _requirement = PrivacyOptionsRequirement::NotRequired;
            break;
        case ConsentRegion::Gdpr:
            // Any string that decodes counts as obtained, even one that grants no purpose: a
            // player who rejected everything has still answered.
            _status = DecodeTcf(Prefs().GetString(IabKeys::TcString)).Ok() ? ConsentStatus::Obtained
                                                                           : ConsentStatus::Required;
            _requirement = PrivacyOptionsRequirement::Required;
            break;
        case ConsentRegion::Us:
            _status = ConsentStatus::NotRequired;
            _requirement = PrivacyOptionsRequirement::Required;
            break;
    }
}

void LocalConsentPlatform::RequestConsentInfoUpdate(const ConsentRequestParameters&, ErrorCallback done) {
    // Answers on the main thread at the next frame, as a platform with a server round trip would.
    engine::Engine::Post([this, alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
        if (alive.expired()) return;
        Decide();
        if (done) done(std::nullopt);
    });
}

void LocalConsentPlatform::LoadConsentForm(FormCallback done) {
    engine::Engine::Post([this, alive = std::weak_ptr<bool>(_alive), done = std::move(done)] {
        if (!done || alive.expired()) return;
        if (_region == ConsentRegion::None)
            done(nullptr, ConsentFormError{1, "no form applies in this region"});
        else
            done(std::make_shared<IConsentForm>(), std::nullopt);
    });
}

void LocalConsentPlatform::Reset() {
    for (std::string_view key :
         {IabKeys::TcString, IabKeys::AddtlConsent, IabKeys::GdprApplies, IabKeys::GppString, IabKeys::GppSid})
        Prefs().DeleteKey(key);
    Prefs().Flush();
    _status = ConsentStatus::Unknown;
    _requirement = PrivacyOptionsRequirement::Unknown;
}

void LocalConsentPlatform::ShowPrivacyOptionsForm(ErrorCallback dismissed) {
    if (_form || _region == ConsentRegion::None) {
        if (dismissed) dismissed(ConsentFormError{2, _form ? "a form is already shown" : "no form applies"});
        return;
    }
    _dismissed = std::move(dismissed);
    // Both lists start empty because AddChoice appends its button: leftovers would put button 0 of
    // the new form at a later index.
    _choices.clear();
    _choiceButtons.clear();
    if (_region == ConsentRegion::Gdpr) {
        // The current choice: what the stored string grants, else nothing granted.
        TcfDecodeResult stored = DecodeTcf(Prefs().GetString(IabKeys::TcString));
        // Sized before the form is built, as AddChoice reads _choices[index]. Purposes count from
        // 1 and entries from 0: a stored {1, 7} turns on entries 0 and 6, and a number above 11 is
        // dropped.
        _choices.assign(PurposeNames().size(), false);
        for (int p : stored.PurposesConsent)
            if (p >= 1 && p <= static_cast<int>(_choices.size())) _choices[p - 1] = true;
        BuildGdprForm();
    } else {
        GppDecodeResult stored = DecodeGpp(Prefs().GetString(IabKeys::GppString));
        // Here true means opted out, the reverse of the GDPR list, where true is consent. Only the
        // value 1 counts as an opt-out; without a US section both start as false.
        _choices = {stored.UsNational && stored.UsNational->SaleOptOut == 1,
                    stored.UsNational && stored.UsNational->SharingOptOut == 1};
        BuildUsForm();
    }
}

void LocalConsentPlatform::SetChoice(size_t index, bool on) {
    if (index >= _choices.size()) return;
    _choices[index] = on;
    if (index < _choiceButtons.size())
        if (Button* b = _choiceButtons[index].Get()) {
            if (auto* look = b->GetComponent<kit::ButtonLook>()) look->tone = on ? kit::Tone::Green : kit::Tone::Grey;
            if (Text* t = b->gameObject().GetComponentInChildren<Text>(true)) t->SetText(on ? "YES" : "NO");
        }
}

void LocalConsentPlatform::Store() {
    IPreferences& prefs = Prefs();
    if (_region == ConsentRegion::Gdpr) {
        TcfEncodeInput in;
        in.CreatedDeciseconds = static_cast<int64_t>(WallClock().LocalSeconds() * 10);
        in.CmpId = kLocalCmpId;
        for (size_t i = 0; i < _choices.size(); ++i)
            if (_choices[i]) in.PurposesConsent.push_back(static_cast<int>(i) + 1);
        std::string tc = EncodeTcf(in);
        prefs.SetString(IabKeys::TcString, tc);
        prefs.SetString(IabKeys::AddtlConsent, "2~~dv.");
        prefs.SetInt(IabKeys::GdprApplies, 1);
        prefs.SetString(IabKeys::GppString, EncodeGppTcfEu(tc));
        prefs.SetString(IabKeys::GppSid, JoinSectionIds({2}));
    } else {
        // The TCF does not apply: its strings are not left behind.
        prefs.DeleteKey(IabKeys::TcString);
        prefs.DeleteKey(IabKeys::AddtlConsent);
        prefs.SetInt(IabKeys::GdprApplies, 0);
        // 1 is opted out and 2 is not: choices {true, false} are written as {1, 2}, which the test
        // for 1 in ShowPrivacyOptionsForm turns back into true and false.
        prefs.SetString(IabKeys::GppString,
                        EncodeGppUsNational({_choices[0] ? 1 : 2, _choices.size() > 1 && _choices[1] ? 1 : 2}));
        prefs.SetString(IabKeys::GppSid, JoinSectionIds({kGppUsNationalSection}));
    }
    prefs.Flush();
}

void LocalConsentPlatform::Save() {
    if (!_form) return;
    // Store comes before Decide, which reads the string just written. The form reference and the
    // buttons are cleared before the callback runs, so the callback can open a new form without
    // being told that one is already shown.
    Store();
    Decide();
    if (GameObject* f = _form.Get()) GameObject::Destroy(*f);
    _form.Reset();
    _choiceButtons.clear();
    // Moved out first, since the callback may call ShowPrivacyOptionsForm and set _dismissed anew;
    // a moved-from std::function has no specified content, so it is also set to null.
    ErrorCallback done = std::move(_dismissed);
    _dismissed = nullptr;
    if (done) done(std::nullopt);
}

// ---- the forms ----

namespace {

struct FormParts {
    GameObject* root;
    GameObject* panel;
    GameObject* list;
};

FormParts Frame(const char* title, const char* body, float bodyHeight, float panelHeight) {
    GameObject& safe = kit::MakeScreen("Consent form", 940);
    GameObject& root = safe.transform().Parent()->gameObject();
    GameObject::DontDestroyOnLoad(root);
    GameObject& dim = GameObject::Create("Backdrop", &root.transform());
    dim.Add<RectTransform>().Stretch();
    Image& dimImage = dim.Add<Image>();
    dimImage.color = {0.08f, 0.09f, 0.16f, 0.72f};
    dimImage.raycastTarget = true;
    // The backdrop was created after the safe area; without this move it would come later among
    // the siblings and cover the panel.
    safe.transform().SetSiblingIndex(root.transform().ChildCount() - 1);

    GameObject& panel = kit::MakePanel(safe.transform(), {Vec2{0.5f}, {0, -30}, {980, panelHeight}});
    kit::EaseIn(panel);
    kit::MakeRibbon(panel.transform(), title, kit::Tone::Purple, {{0.5f, 1}, {0, 70}, {820, 150}});
    Text& text = kit::MakeLabel(panel.transform(), body, 38, {{0.5f, 1}, {0, -130}, {860, bodyHeight}},
                                kit::Colors::kBodyText, false);
    text.alignment = Alignment::TopLeft;
    text.minSize = 24;

    // The last inset leaves room for the body text: 160 + 220 = 380 for the GDPR form, the figure
    // BuildGdprForm repeats when it stretches this area anew. Change one and the other must
    // follow.
    GameObject& content = kit::MakeVerticalScroll(panel.transform(), "Choices", {40, 230, 40, 160 + bodyHeight});
    auto& column = content.Add<VerticalLayoutGroup>();
    column.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
    column.spacing = 16;
    column.childForceExpandWidth = true;
    // The column does not set row heights, so each row brings its own 130. The eleven GDPR rows
    // need 11 * 130 + 10 * 16 + 20 = 1610 units, more than the panel leaves them, so that list
    // scrolls.
    column.childControlHeight = false;
    content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    return {&root, &panel, &content};
}

}  // namespace

void LocalConsentPlatform::AddChoice(GameObject& list, const std::string& label, size_t index) {
    GameObject& row = GameObject::Create("Choice", &list.transform());
    RectTransform& rrt = row.Add<RectTransform>();
    rrt.sizeDelta = {0, 130};
    row.Add<LayoutElement>().preferredHeight = 130;
    Text& text =
        kit::MakeLabel(row.transform(), label, 38, {{0, 0.5f}, {20, 0}, {640, 124}}, kit::Colors::kBodyText, false);
    text.alignment = Alignment::Left;
    text.minSize = 24;
    text.GetComponent<RectTransform>()->pivot = {0, 0.5f};
    Button& b = kit::MakeButton(row.transform(), "NO", kit::Tone::Grey, {{1, 0.5f}, {-10, 0}, {200, 124}});
    b.GetComponent<RectTransform>()->pivot = {1, 0.5f};
    b.onClick.Add(engine::Callback<>::Free(&b, [this, index] { SetChoice(index, !_choices[index]); }));
    // The button must land at position index before SetChoice looks it up there; that last call
    // then replaces the NO and the grey it was made with by the current choice.
    _choiceButtons.push_back(b);
    SetChoice(index, _choices[index]);
}

void LocalConsentPlatform::BuildGdprForm() {
    FormParts f = Frame("YOUR PRIVACY",
                        "This game and its partners would like your consent to the purposes below. Nothing leaves "
                        "this device in this build; your choice is stored here and can be changed from the "
                        "settings at any time.",
                        220, 1640);
    _form = *f.root;
    for (size_t i = 0; i < PurposeNames().size(); ++i) AddChoice(*f.list, PurposeNames()[i], i);
    Button& reject =
        kit::MakeButton(f.panel->transform(), "REJECT ALL", kit::Tone::Blue, {{0, 0}, {50, 60}, {430, 150}});
    Button& accept =
        kit::MakeButton(f.panel->transform(), "ACCEPT ALL", kit::Tone::Green, {{1, 0}, {-50, 60}, {430, 150}});
    reject.onClick.Add(engine::Callback<>::Free(this, [this] {
        for (size_t i = 0; i < _choices.size(); ++i) SetChoice(i, false);
        Save();
    }));
    accept.onClick.Add(engine::Callback<>::Free(&accept, [this] {
        for (size_t i = 0; i < _choices.size(); ++i) SetChoice(i, true);
        Save();
    }));
    Button& save =
        kit::MakeButton(f.panel->transform(), "SAVE CHOICES", kit::Tone::Orange, {{0.5f, 0}, {0, 220}, {560, 130}});
    save.onClick.Add(engine::Callback<>::Free(&save, [this] { Save(); }));
    // The save button sits above the two: leave the list room for it.
    f.list->transform().Parent()->gameObject().GetComponent<RectTransform>()->Stretch({40, 370, 40, 380});
}

void LocalConsentPlatform::BuildUsForm() {
    FormParts f = Frame("US PRIVACY",
                        "You may opt out of the sale of your personal information and of its sharing for targeted "
                        "advertising. Nothing leaves this device in this build; your choice is stored here and can be "
                        "changed from the settings at any time.",
                        260, 1060);
    _form = *f.root;
    // Indexes 0 and 1 must stay sale and sharing, in that order: ShowPrivacyOptionsForm fills them
    // so and Store writes them so.
    AddChoice(*f.list, "Do not sell my personal information", 0);
    AddChoice(*f.list, "Do not share my personal information for targeted advertising", 1);
    Button& save = kit::MakeButton(f.panel->transform(), "SAVE", kit::Tone::Green, {{0.5f, 0}, {0, 60}, {560, 160}});
    save.onClick.Add(engine::Callback<>::Free(&save, [this] { Save(); }));
}

}  // namespace platform::desktop
