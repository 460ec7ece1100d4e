/*
 * Turns stored consent strings into Facebook's advertiser id switch and checks the result. The
 * first test calls FacebookConsentUtility directly. The fixture tests start the whole SDK, write
 * the GDPR keys into prefs and read the calls back from the facebook outbox. That outbox grows
 * during a test, so expected lists also hold the call made at start-up.
 */
#include "../../ConsentManagerStandIn.h"
#include "../vendors/VendorsHarness.h"
#include "platform/ConsentStrings.h"
#include "sdk/analytics/facebook/Facebook.h"
#include "sdk/services/consent/ConsentManager.h"

using namespace velkora;
using namespace sdktest;

namespace {

TEST(FacebookConsentUtility, OnlyTheSectionAfterTheFirstSeparatorNamesProviders) {
    // In "2~1.35.41~dv.89" the 89 stands after the second separator and does not count. "2~089"
    // matches, so ids compare as numbers, while "89z" is not accepted as 89.
    const std::pair<std::string_view, bool> cases[] = {
        {"2~89.101", true}, {"2~1.35.41~dv.89", false}, {"2~1.89~dv.", true}, {"", false}, {"2", false}, {"2~", false},
        {"2~089", true},    {"2~x.89z", false},
    };
    for (auto [text, given] : cases)
        EXPECT_EQ(FacebookConsentUtility::IsAdditionalConsentGiven(text, 89), given) << text;
}

class Facebook : public VendorsTest {
protected:
    std::vector<bool> IdCollection() const {
        std::vector<bool> out;
        for (const auto& c : Calls("facebook"))
            if (c.Get("call").AsString() == "setAdvertiserIdCollectionEnabled")
                out.push_back(c.Get("enabled").AsBool());
        return out;
    }
};

TEST_F(Facebook, AdvertiserIdCollectionNeedsTheFivePurposesAndMetaInTheGdprZone) {
    Start();
    EXPECT_EQ(IdCollection(), std::vector<bool>{true}) << "outside the GDPR zone";
    struct Case {
        std::vector<int> purposes;
        std::string_view additional;
        bool allowed;
    };
    prefs.SetInt(platform::IabKeys::GdprApplies, 1);
    // The second case fails on the provider list alone. The third lists 89 but lacks purpose 9, so
    // one missing purpose is enough to refuse.
    for (const Case& c : {Case{{1, 3, 4, 7, 9}, "2~89.101", true}, Case{{1, 3, 4, 7, 9}, "2~1.35.41~dv.89", false},
                          Case{{1, 3, 4, 7}, "2~89", false}}) {
        prefs.SetString(platform::IabKeys::TcString, platform::EncodeTcf({.PurposesConsent = c.purposes}));
        prefs.SetString(platform::IabKeys::AddtlConsent, c.additional);
        EXPECT_EQ(FacebookConsentUtility::IsAdvertiserIdCollectionAllowed(), c.allowed) << c.additional;
    }
    // Text that cannot be parsed counts as no consent and leaves a log line.
    EXPECT_FALSE(FacebookConsentUtility::AreRequiredPurposesConsented("garbage"));
    EXPECT_TRUE(Has("[Facebook] Failed to parse tcf string:"));
}

TEST_F(Facebook, EachConsentUpdateReappliesTheSwitchesThroughOneSubscription) {
    auto consent = std::make_shared<ConsentManagerStandIn>();
    consent->mutableConsent = true;
    beforeInitialize = [&] { Velkora::ServiceLocator().Bind<IConsentManager>().FromInstance(consent); };
    Start();
    prefs.SetInt(platform::IabKeys::GdprApplies, 1);
    prefs.SetString(platform::IabKeys::TcString, platform::EncodeTcf({.PurposesConsent = {1, 3, 4, 7, 9}}));
    prefs.SetString(platform::IabKeys::AddtlConsent, "2~89");
    consent->update.Invoke(ConsentFormType::Cmp);
    prefs.SetString(platform::IabKeys::AddtlConsent, "2~1");
    consent->update.Invoke(ConsentFormType::Cmp);
    // The first true comes from Start, before GdprApplies was set. Each Invoke then adds one
    // entry: true with 89 listed, false with only 1. A second subscription would make the list
    // longer.
    EXPECT_EQ(IdCollection(), (std::vector<bool>{true, true, false}));

    // Limited Data Use for everyone, set once with the fixed switches.
    const auto calls = Calls("facebook");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(ToJson(calls[1]), R"({"call":"setDataProcessingOptions","options":["LDU"],"country":0,"state":0})");
    velkora::Velkora::ServiceLocator().Resolve<FacebookAnalyticsService>()->SendEvent("e", std::nullopt);
    EXPECT_TRUE(Has("Facebook Analytics event sending not supported"));
}

}  // namespace
