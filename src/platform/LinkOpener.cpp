#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace platform {

namespace {

// Only the text is lowered, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

ILinkOpener* g_opener = nullptr;
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { g_opener = nullptr; });

}  // namespace

bool IsWebLink(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    // The host runs up to the first '/', '?' or '#'; it must hold something besides a user part.
    const std::string_view tail = url.substr(rest);
    const std::string_view authority = tail.substr(0, tail.find_first_of("/?#"));
    // The last '@' ends the user part: "me@host:80" leaves "host:80" and passes, while "me@"
    // leaves nothing and "me@:80" leaves a bare port, so both are refused.
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool RecordingLinkOpener::Open(const std::string& url) {
    _opened.push_back(url);
    engine::Log::Info("link: {}", url);
    return true;
}

RecordingLinkOpener& RecordedLinks() {
    static RecordingLinkOpener standIn;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { standIn = RecordingLinkOpener(); });
    return standIn;
}

ILinkOpener& LinkOpener() { return g_opener ? *g_opener : RecordedLinks(); }

void SetLinkOpener(ILinkOpener* opener) { g_opener = opener; }

bool OpenLink(const std::string& url) {
    if (!IsWebLink(url)) {
        engine::Log::Warn("link refused (only http and https addresses open): {}", url);
        return false;
    }
    return LinkOpener().Open(url);
}

}  // namespace platform
