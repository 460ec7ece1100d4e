#pragma once
// The result of a completed consent form: what kind of form, its number, how long it took, and what the
// platform stored (the TCF strings, or the GPP string with its US opt-outs).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

enum class ConsentFormType { None = 0, Cmp = 1, UsPrivacyOptions = 2 };
std::string_view ConsentFormTypeName(ConsentFormType type);

namespace privacy {

class IConsentFormInfo {
public:
    virtual ~IConsentFormInfo() = default;
    virtual ConsentFormType FormType() const = 0;
    virtual int Num() const = 0;
    virtual float Time() const = 0;  ///< Seconds from the form's showing to its result.
};

/// A TCF (GDPR) form's outcome.
class ICmpFormInfo {
public:
    virtual ~ICmpFormInfo() = default;
    virtual const std::string& TcfString() const = 0;
    virtual const std::string& AdditionalConsents() const = 0;
};

/// A US-privacy form's outcome.
class IUsPrivacyFormInfo {
public:
    virtual ~IUsPrivacyFormInfo() = default;
    virtual const std::string& GppString() const = 0;
    virtual const std::string& GppSegmentsIds() const = 0;
    virtual std::optional<bool> SaleOptOut() const = 0;
    virtual std::optional<bool> SharingOptOut() const = 0;
    /// The decoder's message when the GPP string did not decode.
    virtual const std::optional<std::string>& ParseError() const = 0;
};

class AbstractConsentInfo : public IConsentFormInfo {
public:
    AbstractConsentInfo();
    int Num() const override { return _num; }
    float Time() const override { return _time; }
    void SetNumber(int num) { _num = num; }
    /// Reads the platform's values once the form has closed.
    virtual void Update();

private:
    float _realtimeSinceStartup = 0;
    int _num = 0;
    float _time = 0;
};

class CmpFormInfo final : public AbstractConsentInfo, public ICmpFormInfo {
public:
    ConsentFormType FormType() const override { return ConsentFormType::Cmp; }
    void Update() override;
    const std::string& TcfString() const override { return _tcfString; }
    const std::string& AdditionalConsents() const override { return _additionalConsents; }

private:
    std::string _tcfString;
    std::string _additionalConsents;
};

class UsPrivacyFormInfo final : public AbstractConsentInfo, public IUsPrivacyFormInfo {
public:
    ConsentFormType FormType() const override { return ConsentFormType::UsPrivacyOptions; }
    void Update() override;
    const std::string& GppString() const override { return _gppString; }
    const std::string& GppSegmentsIds() const override { return _gppSegmentsIds; }
    std::optional<bool> SaleOptOut() const override { return _saleOptOut; }
    std::optional<bool> SharingOptOut() const override { return _sharingOptOut; }
    const std::optional<std::string>& ParseError() const override { return _parseError; }

private:
    std::string _gppString;
    std::string _gppSegmentsIds;
    std::optional<bool> _saleOptOut;
    std::optional<bool> _sharingOptOut;
    std::optional<std::string> _parseError;
};

class IConsentInfoFactory {
public:
    virtual ~IConsentInfoFactory() = default;
    virtual std::shared_ptr<AbstractConsentInfo> GetConsentInfo(ConsentFormType type, int formNumber) = 0;
};

class ConsentInfoFactory final : public IConsentInfoFactory {
public:
    static constexpr std::string_view kTypeName = "ConsentInfoFactory";
    /// A fresh result numbered `formNumber`; none for ConsentFormType::None.
    std::shared_ptr<AbstractConsentInfo> GetConsentInfo(ConsentFormType type, int formNumber) override;
};

}  // namespace privacy
}  // namespace velkora
