/*
 * Derives Firebase's four consent flags from the stored TCF string and checks what is sent to
 * Firebase at start-up and on later consent updates. FlagsFollowTheTcfPurposes asks
 * FirebaseUtility directly after changing prefs. The other tests prepare a consent manager, a
 * consent platform or neither before the SDK starts, then replay the firebase outbox. Consent
 * platform and stored strings must be in place before Start, because the start-up calls are what
 * these tests inspect.
 */
#include "../../ConsentManagerStandIn.h"
#include "../vendors/VendorsHarness.h"
#include "platform/ConsentPlatform.h"
#include "platform/ConsentStrings.h"
#include "sdk/analytics/firebase/Firebase.h"
#include "sdk/services/consent/ConsentManager.h"

using namespace velkora;
using namespace sdktest;

namespace {

// Only the status can be varied. The callbacks passed in are dropped without being called, so
// nothing that waits for a consent form result will move on under this stub.
class StubConsentPlatform final : public platform::IConsentPlatform {
public:
    platform::ConsentStatus status = platform::ConsentStatus::Unknown;
    void RequestConsentInfoUpdate(const platform::ConsentRequestParameters&, ErrorCallback) override {}
    platform::ConsentStatus GetConsentStatus() const override { return status; }
    platform::PrivacyOptionsRequirement GetPrivacyOptionsRequirement() const override { return {}; }
    bool IsConsentFormAvailable() const override { return false; }
    void LoadConsentForm(FormCallback) override {}
    void ShowPrivacyOptionsForm(ErrorCallback) override {}
    void Reset() override {}
};

class FirebaseConsent : public VendorsTest {
protected:
    std::shared_ptr<ConsentManagerStandIn> consent = std::make_shared<ConsentManagerStandIn>();
    StubConsentPlatform consentPlatform;

    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it has to be cleared
        // before the fixture is destroyed. Otherwise the next test would start with a dangling
        // platform.
        platform::SetConsentPlatform(nullptr);
        VendorsTest::TearDown();
    }
    void StoreTcf(std::vector<int> purposes) {
        prefs.SetInt(platform::IabKeys::GdprApplies, 1);
        prefs.SetString(platform::IabKeys::TcString, platform::EncodeTcf({.PurposesConsent = std::move(purposes)}));
    }
    void StartWithConsentManager() {
        // The binding is made in beforeInitialize, which runs after the start-up hooks and before
        // Initialize, so the SDK finds this manager when it starts.
        beforeInitialize = [this] { Velkora::ServiceLocator().Bind<IConsentManager>().FromInstance(consent); };
        Start();
    }
    /// The last consent Firebase was given, as "Granted"/"Denied" per type, and the collection switch.
    std::pair<std::vector<std::string>, std::optional<bool>> LastConsent() const {
        std::vector<std::string> consentNow;
        std::optional<bool> collection;
        for (const auto& c : Calls("firebase")) {
            if (c.Get("call").AsString() == "setConsent") {
                // Clearing first keeps only the latest setConsent call. If there was none the list
                // stays empty, which differs from four "Denied" entries, and the collection switch
                // stays nullopt in the same way.
                consentNow.clear();
                for (const auto& [type, status] : c.Get("consent").AsDictionary())
                    consentNow.push_back(status.AsString());
            }
            if (c.Get("call").AsString() == "setAnalyticsCollectionEnabled") collection = c.Get("enabled").AsBool();
        }
        return {consentNow, collection};
    }
    int Count(std::string_view call) const {
        int n = 0;
        for (const auto& c : Calls("firebase")) n += c.Get("call").AsString() == call;
        return n;
    }
};

// One entry for each of the four consent types, compared by status only because LastConsent drops
// the type names.
const std::vector<std::string> kAllGranted(4, "Granted");
const std::vector<std::string> kAllDenied(4, "Denied");

TEST_F(FirebaseConsent, FlagsFollowTheTcfPurposes) {
    Start();
    struct Case {
        std::optional<std::vector<int>> purposes;  // none: GDPR applies but no TC string
        FirebaseConsentFlags expected;
    };
    // Purposes 1 and 7 grant all but ad personalisation, and adding 3 and 4 grants that too. An
    // empty purpose list denies all four flags, whereas a missing string denies analytics storage
    // alone.
    for (const Case& c :
         {Case{std::vector<int>{1, 7}, {true, true, true, false}},
          Case{std::vector<int>{1, 3, 4, 7}, {true, true, true, true}},
          Case{std::vector<int>{}, {false, false, false, false}}, Case{std::nullopt, {false, true, true, true}}}) {
        if (c.purposes)
            StoreTcf(*c.purposes);
        else {
            // The earlier cases left a TC string in prefs, so it must be deleted for this case to
            // test its absence.
            prefs.SetInt(platform::IabKeys::GdprApplies, 1);
            prefs.DeleteKey(platform::IabKeys::TcString);
        }
        FirebaseConsentFlags f = FirebaseUtility::GetFirebaseConsentFlags();
        EXPECT_EQ(f.analyticsStorage, c.expected.analyticsStorage);
        EXPECT_EQ(f.adStorage, c.expected.adStorage);
        EXPECT_EQ(f.adUserData, c.expected.adUserData);
        EXPECT_EQ(f.adPersonalization, c.expected.adPersonalization);
    }
    // GdprApplies is still 1 from the last case, so a string that fails to parse gives the same
    // analytics storage result as no string.
    prefs.SetString(platform::IabKeys::TcString, "not a tc string");
    EXPECT_FALSE(FirebaseUtility::GetFirebaseConsentFlags().analyticsStorage) << "left as after the gdpr check";
    EXPECT_TRUE(Has("Failed to parse tcf string:"));
}

TEST_F(FirebaseConsent, WithoutTheConsentPlatformEverythingIsGranted) {
    Start();
    EXPECT_EQ(LastConsent(), std::make_pair(kAllGranted, std::optional<bool>(true)));
}

TEST_F(FirebaseConsent, UnderTheConsentPlatformNoConsentIsSetAndCollectionIsOn) {
    consent->mutableConsent = true;
    consentPlatform.status = platform::ConsentStatus::Obtained;
    platform::SetConsentPlatform(&consentPlatform);
    // With no purposes the derived flags would all be denied, so any use of them here would show
    // up as a setConsent call. The empty list below shows that none was made.
    StoreTcf({});
    StartWithConsentManager();
    EXPECT_EQ(LastConsent(), std::make_pair(std::vector<std::string>{}, std::optional<bool>(true)));
    EXPECT_TRUE(Has("[Firebase] User from CMP zone => flags automated"));
    consent->update.Invoke(ConsentFormType::Cmp);
    EXPECT_EQ(Count("setConsent"), 0) << "a later consent update sets nothing either";
}

TEST_F(FirebaseConsent, OutsideTheConsentPlatformAnUnknownStatusStillGrantsEverything) {
    consent->mutableConsent = false;
    consentPlatform.status = platform::ConsentStatus::Unknown;
    // A platform is registered here, but the status is unknown and the manager reports no mutable
    // consent. The result must equal the one without any platform.
    platform::SetConsentPlatform(&consentPlatform);
    StartWithConsentManager();
    EXPECT_EQ(LastConsent(), std::make_pair(kAllGranted, std::optional<bool>(true)));
    EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
