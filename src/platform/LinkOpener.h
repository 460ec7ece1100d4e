#pragma once
// Opening a web address in the device's browser or store app. Only http and https links are handed on;
// anything else (another scheme, a space or control character, no host) is refused, so a stored or
// remote address can never start a program or open a local file.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// True for an absolute http or https address with a host and no white space or control characters.
bool IsWebLink(std::string_view url);

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    /// Hands an address already checked by IsWebLink to the device; false when the device refused it.
    virtual bool Open(const std::string& url) = 0;
};

/// The stand-in where nothing may leave the machine (tests, the pilot): it keeps every link it was
/// given and logs it at info level, and opens nothing.
class RecordingLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return _opened; }
    void Clear() { _opened.clear(); }

private:
    std::vector<std::string> _opened;
};

/// The process's opener: a RecordingLinkOpener until SetLinkOpener is called (null restores it).
ILinkOpener& LinkOpener();
void SetLinkOpener(ILinkOpener* opener);
/// The stand-in itself, for tests and the pilot to read what was opened.
RecordingLinkOpener& RecordedLinks();

/// Checks the address and hands it to the process's opener. A refused address is logged as a warning and
/// opens nothing; the result tells whether it was handed on and accepted.
bool OpenLink(const std::string& url);

}  // namespace platform
