/*
 * Turns the vendor's raw callbacks into parsed, logged events and keeps the deep-link data built
 * from them. SetAppsFlyerListener hooks one listener to the event hub, whose handlers re-raise
 * what arrives through events held in one process-wide state. The conversion source and the
 * deep-link service both subscribe to the hub's conversion event: the source forwards changed
 * conversions without advertising ids, the service picks the install, startup or foreground data
 * to fill. Install data may come first from a deferred link and then be replaced by a conversion,
 * after which it is final. Preferences hold the install data and two hashes, so that later
 * launches restore it and do not report it again.
 */
#include "sdk/analytics/appsflyer/AppsFlyerDeepLinks.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/core/ProcessState.h"
#include "platform/AppsFlyerSdk.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Categories.h"
#include "sdk/analytics/TextHash.h"
#include "sdk/analytics/appsflyer/AppsFlyer.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

namespace velkora {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The unsigned char parameters matter too: std::tolower is undefined for negative values,
    // which a plain char may hold for non-ASCII bytes.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
bool IsBlank(std::string_view s) {
    // Empty text counts as blank, since all_of over nothing is true; callers rely on this instead
    // of testing for empty separately.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
bool IsAdvertisingId(std::string_view key) {
    return EqualsIgnoreCase(key, AppsFlyerConstants::IdfaKey) ||
           EqualsIgnoreCase(key, AppsFlyerConstants::AdvertisingIdKey);
}
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
/// The entries sorted by key, ignoring case (stable among equal keys).
Dictionary SortedIgnoringCase(const Dictionary& d) {
    // Sorted on a copy, as the input is const. Keys "b", "A", "a" come out as "A", "a", "b": the
    // two equal ones keep their order. Refilling through Set relies on the dictionary iterating in
    // insertion order.
    std::vector<Dictionary::Entry> entries(d.begin(), d.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    Dictionary out;
    for (auto& [k, v] : entries) out.Set(k, std::move(v));
    return out;
}
bool HasDeepLinkValue(const Dictionary& d) {
    // A value that is present but blank, or not text, counts as no deep link at all.
    const Value& v = d.Get(AppsFlyerConstants::DeepLinkValueKey);
    return v.IsString() && !IsBlank(v.AsString());
}

// The hub's whole state in one struct, so that assigning a fresh one drops every subscription, the
// listener and the service together. The listener pointer is not owned, and the service is held
// weakly so that the hub does not keep it alive.
struct EventsState {
    IAppsFlyerListener* listener = nullptr;
    engine::Event<> initCalled, startCalled;
    engine::Event<const Dictionary&> conversionSuccess;
    engine::Event<std::string_view> conversionFail;
    engine::Event<const platform::AppsFlyerDeepLink&> deepLinkReceived;
    engine::Event<AppsFlyerDeepLinkData&> activated, updated;
    engine::Event<std::string_view> inviteLink, inviteLinkFailure, crossPromoLink;
    std::weak_ptr<IAppsFlyerDeepLinkService> deepLinkService;
};
EventsState& S() {
    static EventsState s;
    // A function-local static, so the reset hook is registered once, on first use. It empties the
    // state in the stage after objects, so no subscription or listener pointer carries over a
    // process reset.
    [[maybe_unused]] static const bool reset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { s = {}; });
    return s;
}

}  // namespace

// ---- deep-link data ----

namespace {
std::optional<std::string> TextUnder(const Dictionary& data, std::string_view key) {
    const Value* v = data.Find(key);
    // Text only: a number or nested object under the key is treated as missing rather than
    // converted.
    if (!v || !v->IsString()) return std::nullopt;
    return v->AsString();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Percent-escapes decoded; a malformed escape stays as written.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // For "%41" hi is 4 and lo is 1, giving 65, the letter A. The index then skips the
                // two digits and the loop's own step the percent sign. Escapes such as "%zz" or a
                // trailing "%4" fall through and are copied character by character.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}  // namespace

// Splits an absolute link into lower-cased scheme, host and decoded path; query and fragment are
// dropped. It gives none for text without a valid scheme or with blanks or control characters
// after it. Without "//" the host stays empty, so "myapp:open" gives scheme "myapp" and path
// "open".
std::optional<AppsFlyerDeepLinkData::LinkUri> AppsFlyerDeepLinkData::ParseAbsoluteUri(std::string_view text) {
    const size_t colon = text.find(':');
    // The scheme needs at least one character and must begin with a letter, so a bare path or
    // "1a:b" is refused. The test for an empty scheme also keeps text[0] from being read on empty
    // text, where no colon is found.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    LinkUri uri;
    for (char c : text.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
        uri.Scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view rest = text.substr(colon + 1);
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;  // blanks and control characters
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // The authority ends at the first path, query or fragment mark. When there is none, substr
        // with npos takes everything, and the rest must be set to empty explicitly because
        // substr(npos) would throw.
        const size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        // User details go before the port is looked for: "user:pw@shop:80" becomes "shop:80" and
        // then "shop". An authority with a closing bracket is kept whole, because the colons
        // inside it belong to the address.
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        if (const size_t port = authority.rfind(':');
            port != std::string_view::npos && authority.find(']') == std::string_view::npos)
            authority = authority.substr(0, port);
        uri.Host = std::string(authority);
    }
    // The cut at "?" or "#" comes before decoding, so an escaped "%3F" stays in the path as a
    // question mark instead of ending it.
    uri.Path = Unescape(rest.substr(0, rest.find_first_of("?#")));
    return uri;
}

std::optional<std::string> AppsFlyerDeepLinkData::TryGetLink(const Dictionary& data) {
    return TextUnder(data, LINK_KEY);
}

std::optional<AppsFlyerDeepLinkData::LinkUri> AppsFlyerDeepLinkData::TryGetLinkUri(const Dictionary& data) {
    const std::optional<std::string> link = TryGetLink(data);
    return link ? ParseAbsoluteUri(*link) : std::nullopt;
}

namespace {
/// The text under `key`, else that part of the link.
std::optional<std::string> LinkPart(const Dictionary& data, std::string_view key,
                                    std::string AppsFlyerDeepLinkData::LinkUri::*part) {
    // An explicit entry wins even when it is empty text; the link is parsed only when the entry is
    // missing or not text. A link that parses but lacks the part gives empty text, not none.
    if (auto v = TextUnder(data, key)) return v;
    if (auto uri = AppsFlyerDeepLinkData::TryGetLinkUri(data)) return (*uri).*part;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> AppsFlyerDeepLinkData::TryGetScheme(const Dictionary& data) {
    return LinkPart(data, SCHEME_KEY, &LinkUri::Scheme);
}
std::optional<std::string> AppsFlyerDeepLinkData::TryGetHost(const Dictionary& data) {
    return LinkPart(data, HOST_KEY, &LinkUri::Host);
}
std::optional<std::string> AppsFlyerDeepLinkData::TryGetPath(const Dictionary& data) {
    return LinkPart(data, PATH_KEY, &LinkUri::Path);
}

std::string AppsFlyerDeepLinkData::ToJsonString() const {
    // This text is both the cached form and the input of the hashes that detect a change. Altering
    // its keys or layout makes stored hashes differ, so install data would be written and reported
    // once more.
    Dictionary d{{std::string(IS_CAN_BE_UPDATED_KEY), _isCanBeUpdated}, {std::string(DATA_KEY), Data()}};
    return ToJson(d);
}

bool AppsFlyerDeepLinkData::TrySetParametersFromJsonString(std::string_view json, AppsFlyerDeepLinkData* data) {
    ILogger& log = Velkora::Logger();
    if (!data) {
        log.LogError("Provided null instead of AppsFlyerDeepLinkData");
        return false;
    }
    if (IsBlank(json)) {
        log.LogError("Provided null instead of json for parsing AppsFlyerDeepLinkData");
        return false;
    }
    std::string error;
    std::optional<Value> parsed = ParseJson(json, &error);
    if (!parsed || !parsed->IsDictionary()) {
        // When the text parsed but is not an object the parser has no error to show, so a fixed
        // message is logged instead.
        log.LogError(parsed ? std::string("Failed to parse AppsFlyerDeepLinkData") : error);
        return false;
    }
    const Value* flag = parsed->AsDictionary().Find(IS_CAN_BE_UPDATED_KEY);
    const Value* values = parsed->AsDictionary().Find(DATA_KEY);
    // Both fields are checked before either is written, so a failed call leaves the data exactly
    // as it was.
    if (!flag || !flag->IsBool() || !values || !values->IsDictionary()) return false;
    data->SetIsCanBeUpdated(flag->AsBool());
    data->SetData(values->AsDictionary());
    return true;
}

// ---- event hub ----

engine::Event<>& AppsFlyerEvents::SdkInitCalled() { return S().initCalled; }
engine::Event<>& AppsFlyerEvents::SdkStartCalled() { return S().startCalled; }
engine::Event<const Dictionary&>& AppsFlyerEvents::ConversionDataSuccess() { return S().conversionSuccess; }
engine::Event<std::string_view>& AppsFlyerEvents::ConversionDataFail() { return S().conversionFail; }
engine::Event<const platform::AppsFlyerDeepLink&>& AppsFlyerEvents::DeepLinkReceived() { return S().deepLinkReceived; }
engine::Event<AppsFlyerDeepLinkData&>& AppsFlyerEvents::DeepLinkActivated() { return S().activated; }
engine::Event<AppsFlyerDeepLinkData&>& AppsFlyerEvents::DeepLinkUpdated() { return S().updated; }
engine::Event<std::string_view>& AppsFlyerEvents::InviteLinkGenerated() { return S().inviteLink; }
engine::Event<std::string_view>& AppsFlyerEvents::InviteLinkGeneratedFailure() { return S().inviteLinkFailure; }
engine::Event<std::string_view>& AppsFlyerEvents::CrossPromoLinkGenerated() { return S().crossPromoLink; }

// Afterwards a listener can be set again, and everyone who still wants events has to subscribe
// anew.
void AppsFlyerEvents::Reset() { S() = EventsState{}; }

void AppsFlyerEvents::SetDeepLinkService(std::shared_ptr<IAppsFlyerDeepLinkService> service) {
    S().deepLinkService = std::move(service);
}

AppsFlyerDeepLinkData* AppsFlyerEvents::GetDeepLinkData(DeepLinkType type) {
    // Locking keeps the service alive during the lookup. The result is null, with an error logged,
    // when no service is set, it has gone or it has no data of this type, so callers must check
    // it.
    std::shared_ptr<IAppsFlyerDeepLinkService> service = S().deepLinkService.lock();
    AppsFlyerDeepLinkData* data = service ? service->GetDeepLinkData(type) : nullptr;
    if (!data)
        Velkora::Logger().LogError(
            fmt::format("{}: Deep link data not found or not initialized yet: {}", LogTag, DeepLinkTypeName(type)));
    return data;
}

void AppsFlyerEvents::SetAppsFlyerListener(IAppsFlyerListener* listener) {
    ILogger& log = Velkora::Logger();
    if (!listener) {
        log.LogError("AppsFlyerEvents: AppsFlyerListener cannot be null");
        return;
    }
    // The first listener stays until the state is reset. A second one would deliver each vendor
    // callback to the hub twice.
    if (S().listener) {
        log.LogWarning("AppsFlyerEvents: AppsFlyerListener is already set. Setting ignored");
        return;
    }
    S().listener = listener;
    // Its address goes with every callback as their common owner mark; it is static so that the
    // address outlives this call.
    static const char tag = 0;
    listener->ConversionDataSuccess().Add(
        engine::Callback<std::string_view>::Free(&tag, [](std::string_view t) { OnConversionDataSuccess(t); }));
    listener->ConversionDataFail().Add(
        engine::Callback<std::string_view>::Free(&tag, [](std::string_view t) { OnConversionDataFail(t); }));
    listener->DeepLinkReceived().Add(engine::Callback<const platform::AppsFlyerDeepLink&>::Free(
        &tag, [](const platform::AppsFlyerDeepLink& l) { OnDeepLinkReceived(l); }));
    listener->InviteLinkGenerated().Add(
        engine::Callback<std::string_view>::Free(&tag, [](std::string_view l) { OnInviteLinkGenerated(l); }));
    listener->InviteLinkGeneratedFailure().Add(
        engine::Callback<std::string_view>::Free(&tag, [](std::string_view e) { OnInviteLinkGeneratedFailure(e); }));
    listener->CrossPromoLinkGenerated().Add(
        engine::Callback<std::string_view>::Free(&tag, [](std::string_view l) { OnCrossPromoLinkGenerated(l); }));
}

void AppsFlyerEvents::InvokeInitCalled() {
    // The list is moved out before it is raised, so each subscriber hears this once. One that
    // subscribes during the call lands in the new list and waits for the next call.
    engine::Event<> e = std::move(S().initCalled);
    S().initCalled = {};
    e.Invoke();
}

void AppsFlyerEvents::InvokeStartCalled() {
    // Raised once per subscriber in the same way as the init event.
    engine::Event<> e = std::move(S().startCalled);
    S().startCalled = {};
    e.Invoke();
}

void AppsFlyerEvents::OnConversionDataSuccess(std::string_view text) {
    // Without subscribers the text is not even parsed, and nothing is kept for later: whoever
    // needs the conversion must subscribe before it arrives.
    if (S().conversionSuccess.Empty() || IsBlank(text)) return;
    std::string error;
    std::optional<Value> parsed = ParseJson(text, &error);
    if (!parsed) {
        // The conversion text carries the device's advertising ids: only its size goes to the log.
        Velkora::Logger().LogError(std::string("AppsFlyerEvents: Error while parsing ConversionData! ") +
                                   fmt::format("ConversionData: ({} characters); Exception: {}", text.size(), error));
        return;
    }
    if (!parsed->IsDictionary() || parsed->AsDictionary().Empty()) return;
    Velkora::Logger().LogInfo("AppsFlyerEvents: ConversionDataSuccess");
    // Subscribers get a reference into the local parse result, valid only during the call; they
    // must copy what they keep.
    S().conversionSuccess.Invoke(parsed->AsDictionary());
}

void AppsFlyerEvents::OnConversionDataFail(std::string_view error) {
    Velkora::Logger().LogInfo(std::string("AppsFlyerEvents: Conversion data error: ") + std::string(error));
    S().conversionFail.Invoke(error);
}

namespace {
/// Logs a generated link of the kind ("Invite", "CrossPromo") and raises it; an empty one is only logged.
void RaiseGeneratedLink(std::string_view kind, std::string_view link, engine::Event<std::string_view>& event) {
    if (IsBlank(link)) {
        Velkora::Logger().LogWarning(fmt::format("AppsFlyerEvents: Empty {} link generated: {}", kind, link));
        return;
    }
    Velkora::Logger().LogInfo(fmt::format("AppsFlyerEvents: {} link generated: {}", kind, link));
    event.Invoke(link);
}
}  // namespace

void AppsFlyerEvents::OnInviteLinkGenerated(std::string_view link) {
    RaiseGeneratedLink("Invite", link, S().inviteLink);
}

void AppsFlyerEvents::OnInviteLinkGeneratedFailure(std::string_view error) {
    Velkora::Logger().LogInfo("AppsFlyerEvents: Invite link generation failed: " + std::string(error));
    // Unlike a generated link, a failure is raised even when its text is blank.
    S().inviteLinkFailure.Invoke(error);
}

void AppsFlyerEvents::OnCrossPromoLinkGenerated(std::string_view link) {
    RaiseGeneratedLink("CrossPromo", link, S().crossPromoLink);
}

void AppsFlyerEvents::OnDeepLinkReceived(const platform::AppsFlyerDeepLink& link) {
    ILogger& log = Velkora::Logger();
    // The status decides only what is logged. Every link is raised below, so subscribers have to
    // check the status themselves.
    switch (link.Status) {
        case platform::AppsFlyerDeepLinkStatus::Found:
            log.LogInfo("AppsFlyerEvents: Deep link received");
            break;
        case platform::AppsFlyerDeepLinkStatus::NotFound:
            log.LogInfo("AppsFlyerEvents: Deep link not found");
            break;
        case platform::AppsFlyerDeepLinkStatus::Error:
            // Only HTTP failures count as errors in the log; other link errors are logged as
            // information.
            log.Log(link.IsHttpError ? LogLevel::Error : LogLevel::Info,
                    fmt::format("{}: Deep link error: {}", LogTag, link.Error));
            break;
        default:
            log.LogError(fmt::format("{}: Unknown deep link status: {}", LogTag, static_cast<int>(link.Status)));
            break;
    }
    S().deepLinkReceived.Invoke(link);
}

// ---- conversion source ----

AppsFlyerConversionSource::AppsFlyerConversionSource() {
    AppsFlyerEvents::ConversionDataSuccess().Add(this, &AppsFlyerConversionSource::OnConversionData);
    _subscribed = true;
}
AppsFlyerConversionSource::~AppsFlyerConversionSource() { Dispose(); }
void AppsFlyerConversionSource::Dispose() {
    // The flag makes repeated calls harmless, so the destructor can call this after an explicit
    // Dispose. The subscription holds this object's address and must be gone before the object is.
    if (_subscribed)
        AppsFlyerEvents::ConversionDataSuccess().Remove(this, &AppsFlyerConversionSource::OnConversionData);
    _subscribed = false;
}

void AppsFlyerConversionSource::OnConversionData(const Dictionary& data) {
    Dictionary forwarded;
    for (const auto& [k, v] : data)
        if (!IsAdvertisingId(k)) forwarded.Set(k, v);
    // A conversion with nothing but advertising ids ends here, before any hash is stored.
    if (forwarded.Empty()) return;
    // The hash covers entries in the order received, as in "[a, 1][b, 2]". The first-launch entry
    // is left out because it can differ between launches while the conversion is the same; it is
    // still forwarded. Advertising ids do count, so a changed id makes the conversion new.
    std::string hashed;
    for (const auto& [k, v] : data)
        if (!EqualsIgnoreCase(k, AppsFlyerConstants::FirstLaunchKey)) hashed += "[" + k + ", " + v.ToText() + "]";
    const int32_t hash = StableTextHash(hashed);
    platform::IPreferences& prefs = platform::Prefs();
    // HasKey comes first so that a missing value is not mistaken for a stored hash. An equal hash
    // means this conversion was handled before, possibly in an earlier launch.
    if (prefs.HasKey(ConversionHashKey) && int32_t(prefs.GetInt(ConversionHashKey)) == hash) return;
    prefs.SetInt(ConversionHashKey, hash);
    prefs.Flush();
    if (!_received.Empty()) _received.Invoke(*this, SortedIgnoringCase(forwarded));
}

// ---- deep-link service ----

AppsFlyerDeepLinkService::~AppsFlyerDeepLinkService() { Dispose(); }

void AppsFlyerDeepLinkService::Initialise() {
    IAppsFlyerDeepLinkService::Initialise();
    // These are attached before the cache is read, so that restored install data passes through
    // the same handlers as a fresh link and reaches the hub's subscribers.
    _install.Activated().Add(engine::Callback<>::Owned(nullptr, this, [this] { OnDeepLinkDataActivated(_install); }));
    _install.Updated().Add(engine::Callback<>::Owned(nullptr, this, [this] { OnDeepLinkDataUpdated(_install); }));
    AppsFlyerEvents::DeepLinkReceived().Add(this, &AppsFlyerDeepLinkService::OnAppsFlyerDeepLinkReceived);
    AppsFlyerEvents::ConversionDataSuccess().Add(this, &AppsFlyerDeepLinkService::OnConversionDataSuccess);
    _subscribed = true;
    platform::IPreferences& prefs = platform::Prefs();
    if (!prefs.HasKey(CACHED_INSTALL_DATA_KEY)) {
        LogInfo("No cached install deep link data found.");
        return;
    }
    // The result can be ignored: on failure the install data is unchanged. The cache may also hold
    // only the final flag with no data, which is restored without raising anything.
    AppsFlyerDeepLinkData::TrySetParametersFromJsonString(prefs.GetString(CACHED_INSTALL_DATA_KEY), &_install);
    if (!_install.Data().Empty()) {
        LogInfo("Install deep link data loaded from cache.");
        _install.InvokeActivated();
    }
}

AppsFlyerDeepLinkData* AppsFlyerDeepLinkService::GetDeepLinkData(DeepLinkType type) {
    // Install data lives in this class; the other types are left to the base service.
    return type == DeepLinkType::Install ? &_install : IAppsFlyerDeepLinkService::GetDeepLinkData(type);
}

void AppsFlyerDeepLinkService::Dispose() {
    // Lets the destructor run this again after an explicit call, and skips it when Initialise
    // never ran.
    if (!_subscribed) return;
    AppsFlyerEvents::DeepLinkReceived().Remove(this, &AppsFlyerDeepLinkService::OnAppsFlyerDeepLinkReceived);
    AppsFlyerEvents::ConversionDataSuccess().Remove(this, &AppsFlyerDeepLinkService::OnConversionDataSuccess);
    _subscribed = false;
}

void AppsFlyerDeepLinkService::CacheInstallDeepLink() {
    platform::IPreferences& prefs = platform::Prefs();
    const std::string json = _install.ToJsonString();
    const std::string stored = prefs.GetString(CACHED_INSTALL_DATA_KEY);
    // Skips the write when the stored text has the same hash, as when data just loaded from the
    // cache is activated.
    if (!stored.empty() && StableTextHash(stored) == StableTextHash(json)) return;
    prefs.SetString(CACHED_INSTALL_DATA_KEY, json);
    LogInfo("Install deep link data cached: ", {json});
}

void AppsFlyerDeepLinkService::OnDeepLinkDataActivated(AppsFlyerDeepLinkData& data) {
    // Stored before anyone is told, so the cache is already current when handlers run. Startup and
    // foreground links are not cached.
    if (&data == &_install) CacheInstallDeepLink();
    IAppsFlyerDeepLinkService::OnDeepLinkDataActivated(data);
    AppsFlyerEvents::InvokeDeepLinkActivated(data);
}

void AppsFlyerDeepLinkService::OnDeepLinkDataUpdated(AppsFlyerDeepLinkData& data) {
    if (&data == &_install) {
        // An update is allowed once. The flag is cleared before caching so that the stored copy is
        // final too and later launches ignore further conversions.
        _install.SetIsCanBeUpdated(false);
        CacheInstallDeepLink();
    }
    IAppsFlyerDeepLinkService::OnDeepLinkDataUpdated(data);
    AppsFlyerEvents::InvokeDeepLinkUpdated(data);
}

// Tells whether the link is the one that opened the app, by comparing scheme, host and path
// without case; the query is not compared. Once the startup data is activated the answer is false,
// so later links go to the foreground data.
bool AppsFlyerDeepLinkService::IsStartupMatch(const Dictionary& parameters) const {
    if (_startup.IsActivated()) return false;
    auto app = Velkora::ServiceLocator().Resolve<IAppDeepLinkService>();
    if (!app) return false;
    const AppDeepLinkData& startup = app->StartupDeepLinkData();
    if (!startup.IsActivated() || !startup.HasUri()) return false;
    AppDeepLinkData link(DeepLinkType::Startup);
    link.SetUrl(parameters.Get("link").ToText());
    return link.HasUri() && EqualsIgnoreCase(link.Scheme(), startup.Scheme()) &&
           EqualsIgnoreCase(link.Host(), startup.Host()) && EqualsIgnoreCase(link.Path(), startup.Path());
}

void AppsFlyerDeepLinkService::OnAppsFlyerDeepLinkReceived(const platform::AppsFlyerDeepLink& link) {
    static constexpr const char* kStatus[] = {"FOUND", "NOT_FOUND", "ERROR"};
    LogInfo("OnDeepLinkReceived with status: ", {kStatus[int(link.Status)]});
    if (link.Status == platform::AppsFlyerDeepLinkStatus::NotFound) {
        LogInfo("Deferred deep link not found.");
        return;
    }
    if (link.Status == platform::AppsFlyerDeepLinkStatus::Error) {
        LogInfo("Error while receiving deep link data: ", {link.Error});
        return;
    }
    std::optional<Value> parsed = ParseJson(link.DeepLinkJson);
    // Text that does not parse, or is not an object, becomes an empty dictionary and leaves
    // through the missing-value check below.
    const Dictionary deepLink = parsed && parsed->IsDictionary() ? parsed->AsDictionary() : Dictionary{};
    if (!HasDeepLinkValue(deepLink)) {
        LogInfo("No deep link value found. Skipping callback.");
        return;
    }
    LogInfo("Is deep link deferred: ", {link.IsDeferred ? "True" : "False"});
    Dictionary parameters;
    const Value& click = deepLink.Get(AppsFlyerConstants::ClickEventKey);
    if (click.IsDictionary()) {
        // The click event is flattened into the parameters. Its entries are set last and win:
        // campaign "a" outside and campaign "b" inside give "b".
        for (const auto& [k, v] : deepLink)
            if (k != AppsFlyerConstants::ClickEventKey) parameters.Set(k, v);
        for (const auto& [k, v] : click.AsDictionary()) parameters.Set(k, v);
    } else {
        parameters = deepLink;
    }
    if (link.IsDeferred) {
        // An install link that is final (set from a conversion, or loaded as final) stays as it is.
        if (_install.IsActivated() && !_install.IsCanBeUpdated()) {
            LogInfo("Install deep link is final. Deferred deep link ignored.");
            return;
        }
        // No tracking-authorisation service on this platform: tracking counts as allowed, so the
        // conversion that follows may still replace the data and reports it then.
        const bool trackingAllowed = true;
        // The flag is set before activation because activating caches the data with it. The
        // analytics event is held back here and left to the conversion.
        _install.SetIsCanBeUpdated(trackingAllowed);
        ActivateDeepLink(_install, parameters, false, !trackingAllowed);
        return;
    }
    AppsFlyerDeepLinkData& target = IsStartupMatch(parameters) ? _startup : _foreground;
    ActivateDeepLink(target, parameters, false, true);
}

void AppsFlyerDeepLinkService::OnConversionDataSuccess(const Dictionary& data) {
    // Final install data takes no more conversions, including data restored as final from the
    // cache.
    if (!_install.IsCanBeUpdated()) return;
    if (!HasDeepLinkValue(data)) {
        // A conversion without a deep link also settles the matter. Caching the flag, even with no
        // data, makes later launches stop at the check above.
        _install.SetIsCanBeUpdated(false);
        CacheInstallDeepLink();
        return;
    }
    Dictionary parameters;
    for (const auto& [k, v] : data)
        if (!IsAdvertisingId(k) && !EqualsIgnoreCase(k, AppsFlyerConstants::FirstLaunchKey)) parameters.Set(k, v);
    // Only data already activated, by a deferred link or the cache, stays open, so that the call
    // below raises an update, whose handler then makes it final. Data not yet activated is closed
    // at once and raised as a first activation.
    _install.SetIsCanBeUpdated(_install.IsActivated());
    ActivateDeepLink(_install, SortedIgnoringCase(parameters), true, true);
}

void AppsFlyerDeepLinkService::ActivateDeepLink(AppsFlyerDeepLinkData& data, const Dictionary& parameters,
                                                bool updateIfActivated, bool sendAnalyticsEvent) {
    if (parameters.Empty()) return;
    // The data is filled before analytics and handlers run, since both read it from the object.
    // Empty parameters never get this far, so they cannot wipe earlier data.
    data.SetAndSortData(parameters);
    if (sendAnalyticsEvent) SendAnalyticsEvent(data);
    // An update needs all three conditions; anything else is raised as an activation, even for
    // data activated before, as with a second foreground link.
    if (updateIfActivated && data.IsActivated() && data.IsCanBeUpdated())
        data.InvokeUpdated();
    else
        data.InvokeActivated();
}

void AppsFlyerDeepLinkService::SendAnalyticsEvent(AppsFlyerDeepLinkData& data) {
    platform::IPreferences& prefs = platform::Prefs();
    const bool isInstall = &data == &_install;
    int32_t hash = 0;
    // Only install data is checked against the last one sent, because it can come back on later
    // launches. Startup and foreground links are reported each time.
    if (isInstall) {
        hash = StableTextHash(data.ToJsonString());
        if (prefs.HasKey(CACHED_SENT_INSTALL_DATA_HASH_KEY) &&
            int32_t(prefs.GetInt(CACHED_SENT_INSTALL_DATA_HASH_KEY)) == hash)
            return;
    }
    // Works on a copy, so the added type entry reaches analytics but not the link data or its
    // cache.
    Dictionary parameters = data.Data();
    parameters.Set(AppsFlyerConstants::DeepLinkTypeKey, std::string(DeepLinkTypeName(data.Type())));
    if (auto analytics = Velkora::ServiceLocator().Resolve<IDeepLinkAnalyticsService>())
        analytics->SendDeepLinkReceived(AppsFlyerConversionSource::kServiceName, SortedIgnoringCase(parameters));
    // Stores the hash taken before the handlers run, while the updatable flag it covers may still
    // be set.
    if (isInstall) prefs.SetInt(CACHED_SENT_INSTALL_DATA_HASH_KEY, hash);
}

}  // namespace velkora
