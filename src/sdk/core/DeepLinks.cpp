/*
 * Turns the URLs that open the app into sorted, typed parameters and tells listeners about them.
 * The platform side leaves a launch URL or delivers later ones through DeepLinkSource, whose state
 * is shared by the process. The service reads the launch URL once, in its constructor, and takes
 * later URLs through the listener it installs. Both paths skip blank text, then parse, store the
 * data and raise the activation event. The launch URL must therefore be set before the service is
 * built.
 */
#include "sdk/core/DeepLinks.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

namespace velkora {

std::string_view DeepLinkTypeName(DeepLinkType type) {
    switch (type) {
        case DeepLinkType::Install:
            return "Install";
        case DeepLinkType::Startup:
            return "Startup";
        case DeepLinkType::Foreground:
            return "Foreground";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "Unknown";
}

void MutableDeepLinkData::InvokeActivated() {
    // Set before the event, so handlers already find the link marked as activated.
    _isActivated = true;
    _activated.Invoke();
}

// Orders entries by key without regard to case; keys that differ only in case keep their incoming
// order. The list holds pointers into data, so the caller must not pass MutableData itself, which
// is cleared before the entries are copied back.
void MutableDeepLinkData::SetAndSortData(const Dictionary& data) {
    std::vector<const Dictionary::Entry*> entries;
    for (const auto& e : data) entries.push_back(&e);
    auto lower = [](std::string s) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto* a, const auto* b) { return lower(a->first) < lower(b->first); });
    MutableData.Clear();
    for (const auto* e : entries) MutableData.Set(e->first, e->second);
}

std::string MutableDeepLinkData::ToString() const {
    return fmt::format("[DeepLinkData: Type: {}, IsActivated: {}, Data: {}]", DeepLinkTypeName(Type()),
                       IsActivated() ? "True" : "False", ToJson(MutableData));
}

namespace {

// A space, a double quote or a backslash is outside this set, and one such character makes
// ParseAbsolute refuse the whole URL.
bool IsUriChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

/// Decodes %XX escapes; a broken escape stays as written.
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text. So "a%20b" becomes "a b", while "%2" at the end
        // and "%zz" stay as they are. A plus sign is not turned into a space.
        if (s[i] == '%' && i + 2 < s.size() + 0 && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The order decides the type: "5" must be tried as an integer before it can match as a double, and
// "1" becomes the number 1, not true. Text that fits none of the three stays text.
Value Typed(const std::string& text) {
    int64_t i = 0;
    if (ValueUtility::TryParseValue(text, i)) return Value(i);
    double d = 0;
    if (ValueUtility::TryParseValue(text, d)) return Value(d);
    bool b = false;
    if (ValueUtility::TryParseValue(text, b)) return Value(b);
    return Value(text);
}

/// A well-formed absolute URI "scheme://host/path?query#fragment", or none.
std::optional<DeepLinkUri> ParseAbsolute(std::string_view url) {
    if (url.empty() || !std::all_of(url.begin(), url.end(), IsUriChar)) return std::nullopt;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    for (char c : url.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    // This turns away forms such as "mailto:name". A colon at the very end gives an empty piece
    // here, not an exception, since the start is then equal to the length.
    if (url.substr(colon + 1, 2) != "//") return std::nullopt;
    DeepLinkUri u;
    u.AbsoluteUri = std::string(url);
    u.Scheme = std::string(url.substr(0, colon));
    for (char& c : u.Scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = url.substr(colon + 3);
    // The fragment is cut before the query is looked for, so a "?" after "#" does not start a
    // query.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        // Kept escaped, with its "?", so that an encoded "&" or "=" inside a value is not mistaken
        // for a separator later.
        u.Query = std::string(rest.substr(q));
        rest = rest.substr(0, q);
    }
    size_t slash = rest.find('/');
    // Everything up to the first slash, so a port stays part of the host. With no slash the whole
    // rest is taken and the path becomes "/".
    u.Host = std::string(rest.substr(0, slash));
    if (u.Host.empty()) return std::nullopt;
    for (char& c : u.Host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    u.Path = slash == std::string_view::npos ? "/" : Unescape(rest.substr(slash));
    return u;
}

}  // namespace

void AppDeepLinkData::SetUrl(std::string_view url) {
    // Old data goes first. If the URL is then refused, the data stays empty and no event is
    // raised, but _link still holds the text as given.
    ClearData();
    Dictionary parameters;
    _link = std::string(url);
    _uri = ParseAbsolute(url);
    if (!_uri) {
        // The text stays out of the log: a link may carry a token.
        Velkora::Logger().LogWarning(
            fmt::format("[AppDeepLinkData] Not a well-formed absolute URL ({} characters)", url.size()));
    } else {
        parameters.Set("host", _uri->Host);
        parameters.Set("path", _uri->Path);
        parameters.Set("scheme", _uri->Scheme);
        parameters.Set("link", _link);
        std::string_view query = _uri->Query;
        if (!query.empty() && query.front() == '?') query.remove_prefix(1);
        // The query "a=1&&b=x%26y&c" gives a as the integer 1 and b as "x&y"; the empty piece is
        // skipped and c, having no value, is dropped.
        while (!query.empty()) {
            size_t amp = query.find('&');
            std::string_view piece = query.substr(0, amp);
            query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
            if (piece.empty()) continue;
            // Split on "=", skipping empty parts: exactly two parts make a pair.
            std::vector<std::string_view> parts;
            // "a==1" still makes a pair, while "a=" has one part and "a=b=c" has three, so neither
            // is stored. The <= lets a trailing "=" end in one last empty part.
            for (size_t start = 0; start <= piece.size();) {
                size_t eq = piece.find('=', start);
                std::string_view part = piece.substr(start, eq == std::string_view::npos ? eq : eq - start);
                if (!part.empty()) parts.push_back(part);
                if (eq == std::string_view::npos) break;
                start = eq + 1;
            }
            // Unescaped only after splitting, and before the type is chosen, so the type is judged
            // on the decoded text.
            if (parts.size() == 2) parameters.Set(Unescape(parts[0]), Typed(Unescape(parts[1])));
        }
    }
    SetAndSortData(parameters);
    // Raised last, so handlers see the complete new data. Parameters are empty only for a refused
    // URL, because a good one always sets the host.
    if (!parameters.Empty()) InvokeActivated();
}

// ---- the platform's URLs ----

namespace {
struct Source {
    std::string launchUrl;
    std::function<void(std::string_view)> listener;
};
Source& Src() {
    static Source s;
    // Registered once, on first use. A process reset drops both the launch URL and the listener.
    [[maybe_unused]] static const bool reset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { s = {}; });
    return s;
}
}  // namespace

void DeepLinkSource::SetLaunchUrl(std::string url) { Src().launchUrl = std::move(url); }
const std::string& DeepLinkSource::LaunchUrl() { return Src().launchUrl; }
// Without a listener the URL is dropped, not queued.
void DeepLinkSource::Deliver(std::string_view url) {
    if (Src().listener) Src().listener(url);
}
// There is one slot: a new listener replaces the old one, and nullptr empties it.
void DeepLinkSource::SetListener(std::function<void(std::string_view)> listener) {
    Src().listener = std::move(listener);
}

// ---- the service ----

AppDeepLinkService::AppDeepLinkService() {
    // The lambda holds a bare this, so the listener must be removed before the object is gone; the
    // destructor does that through Dispose.
    DeepLinkSource::SetListener([this](std::string_view url) { SetUrl(_foreground, url); });
    const std::string& launch = DeepLinkSource::LaunchUrl();
    // Activation for the launch link is raised inside the constructor, before outside code holds
    // the finished service.
    if (!ValueUtility::Trim(launch).empty()) SetUrl(_startup, launch);
}

AppDeepLinkService::~AppDeepLinkService() { Dispose(); }

void AppDeepLinkService::Dispose() {
    DeepLinkSource::SetListener(nullptr);
    IAppDeepLinkService::Dispose();
}

void AppDeepLinkService::SetUrl(AppDeepLinkData& data, std::string_view url) {
    // A blank URL leaves the data of the previous link untouched.
    if (ValueUtility::Trim(url).empty()) return;
    data.SetUrl(url);
}

// The text is built in a lambda given to the logger, which captures by reference, so the arguments
// must live until it has run. Nothing is put between message and first argument: "Links", "opened
// " and the arguments "a" and "b" give "Links: opened a, b".
void LogDeepLinkInfo(std::string_view service, std::string_view message, std::initializer_list<std::string_view> args) {
    Velkora::Logger().LogInfo([&] {
        std::string text = fmt::format("{}: {}", service, message);
        bool first = true;
        for (std::string_view a : args) {
            text.append(first ? "" : ", ").append(a);
            first = false;
        }
        return text;
    });
}

void LogUnknownType(DeepLinkType type) {
    Velkora::Logger().LogError(fmt::format("Unknown deep link type: {}", DeepLinkTypeName(type)));
    Velkora::Logger().LogError("Specified argument was out of the range of valid values. (Parameter 'type')");
}

// One object serves both interfaces; two would compete for the single listener slot. Building it
// reads the launch URL, so that must be set before this runs.
void DeepLinkConfiguration::Configure() {
    IServiceLocator& l = Velkora::ServiceLocator();
    auto service = std::make_shared<AppDeepLinkService>();
    l.Bind<IAppDeepLinkService>().FromInstance(service);
    l.Bind<IDeepLinkService>().AddInstance(service);
}

}  // namespace velkora
