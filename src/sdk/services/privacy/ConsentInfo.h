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

class CmpFormInfo final : public AbstractConsentInfo {
public:
    ConsentFormType FormType() const override { return ConsentFormType::Cmp; }
    void Update() override;
    std::string TcfString;
    std::string AdditionalConsents;
};

class UsPrivacyFormInfo final : public AbstractConsentInfo {
public:
    ConsentFormType FormType() const override { return ConsentFormType::UsPrivacyOptions; }
    void Update() override;
    std::string GppString;
    std::string GppSegmentsIds;
    std::optional<bool> SaleOptOut;
    std::optional<bool> SharingOptOut;
    std::optional<std::string> ParseError;  ///< The decoder's message when the GPP string did not decode.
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
