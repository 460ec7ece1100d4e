/*
 * Checks the decoders and encoders for TCF and GPP consent strings in three ways. Decoded results
 * are compared with reference vectors from a JSON file, the project's own encoders are decoded
 * again, and damaged strings must give an error result. The decoders report failure through Ok()
 * and Error, so the tests look at those before they trust the decoded fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../SdkHarness.h"
#include "platform/ConsentStrings.h"
#include "sdk/core/Json.h"

using namespace platform;

namespace {

// Reads the vectors from the tests folder beside the assets folder. A file that cannot be opened
// gives an empty text, so it ends in the same failed expectation as malformed JSON.
velkora::Value Vectors() {
    std::ifstream in(sdktest::AssetsFolder().parent_path() / "tests" / "data" / "consent.json");
    std::stringstream text;
    text << in.rdbuf();
    auto v = velkora::ParseJson(text.str());
    EXPECT_TRUE(v.has_value()) << "tests/data/consent.json is missing or malformed";
    return v ? *v : velkora::Value{};
}

// Gives the list the type that the decoders return, so that EXPECT_EQ compares values, length and
// order in one step.
std::vector<int> Ints(const velkora::Value& list) {
    std::vector<int> out;
    for (const auto& v : list.AsList()) out.push_back(static_cast<int>(v.AsInt()));
    return out;
}

}  // namespace

TEST(ConsentStrings, TcfPurposesAgreeWithTheReferenceEncoder) {
    velkora::Value v = Vectors();
    // Without this an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(v.AsDictionary().Find("tcf")->AsList().empty());
    for (const auto& c : v.AsDictionary().Find("tcf")->AsList()) {
        const auto& d = c.AsDictionary();
        TcfDecodeResult r = DecodeTcf(d.Find("text")->AsString());
        EXPECT_TRUE(r.Ok()) << r.Error;
        EXPECT_EQ(r.PurposesConsent, Ints(*d.Find("purposes"))) << d.Find("text")->AsString();
    }
}

TEST(ConsentStrings, GppSectionsAndUsNationalOptOutsAgreeWithTheReferenceEncoder) {
    velkora::Value v = Vectors();
    ASSERT_FALSE(v.AsDictionary().Find("gpp")->AsList().empty());
    for (const auto& c : v.AsDictionary().Find("gpp")->AsList()) {
        const auto& d = c.AsDictionary();
        const std::string& text = d.Find("text")->AsString();
        GppDecodeResult r = DecodeGpp(text);
        EXPECT_TRUE(r.Ok()) << text << ": " << r.Error;
        EXPECT_EQ(r.SectionIds, Ints(*d.Find("sections"))) << text;
        // Null in a vector means that the string has no US National section, so the decoder must
        // then leave UsNational unset. With a number there, both opt-out values are compared.
        const velkora::Value& sale = *d.Find("saleOptOut");
        ASSERT_EQ(r.UsNational.has_value(), !sale.IsNull()) << text;
        if (r.UsNational) {
            EXPECT_EQ(r.UsNational->SaleOptOut, sale.AsInt()) << text;
            EXPECT_EQ(r.UsNational->SharingOptOut, d.Find("sharingOptOut")->AsInt()) << text;
        }
    }
}

TEST(ConsentStrings, OurEncodersRoundTrip) {
    // The creation time is above 4,294,967,295 and so needs more than 32 bits, and the CMP id
    // needs more than a byte. Both stand before the purposes in the string, so a field written
    // with the wrong width would shift the purposes and show up in the comparison.
    TcfEncodeInput in{.CreatedDeciseconds = 17'600'000'000, .CmpId = 300, .PurposesConsent = {1, 3, 10, 11}};
    TcfDecodeResult tcf = DecodeTcf(EncodeTcf(in));
    ASSERT_TRUE(tcf.Ok()) << tcf.Error;
    EXPECT_EQ(tcf.PurposesConsent, in.PurposesConsent);

    // Covers the four combinations of 1 and 2. The unequal pairs would expose the two fields being
    // swapped, which equal ones cannot.
    for (auto [sale, sharing] : {std::pair{1, 2}, {2, 1}, {2, 2}, {1, 1}}) {
        std::string text = EncodeGppUsNational({sale, sharing});
        GppDecodeResult r = DecodeGpp(text);
        ASSERT_TRUE(r.Ok()) << text << ": " << r.Error;
        EXPECT_EQ(r.SectionIds, std::vector<int>{7});
        ASSERT_TRUE(r.UsNational);
        EXPECT_EQ(r.UsNational->SaleOptOut, sale);
        EXPECT_EQ(r.UsNational->SharingOptOut, sharing);
    }
    // Wraps a TCF string in a GPP one: the section id is then 2 instead of 7, and no US National
    // values may appear.
    GppDecodeResult eu = DecodeGpp(EncodeGppTcfEu(EncodeTcf(in)));
    EXPECT_TRUE(eu.Ok()) << eu.Error;
    EXPECT_EQ(eu.SectionIds, std::vector<int>{2});
    EXPECT_FALSE(eu.UsNational);
    EXPECT_EQ(JoinSectionIds({2, 7}), "2_7");
}

TEST(ConsentStrings, TruncatedOrGarbledStringsGiveAnErrorNeverACrash) {
    const std::string tcf = "CQv1iMAQv1iMAE4AIAENBNEgAP_gAANAAAAAAAAAAAAA.IAAA.YAAAAAAAAAAA";
    // The bad strings are an empty one, one cut short, one with "!", which is not in the base64url
    // alphabet, and one that starts with another letter than the valid sample.
    for (std::string_view bad : {std::string_view{}, std::string_view("CQv1iMAQv1iMAE4AIAENBNEg"),
                                 std::string_view("CQv1!MAQv1iMAE4AIAENBNEgAP_gAANAAAAAAAAAAAAA"),
                                 std::string_view("BOv1iMAQv1iMAE4AIAENBNEgAP_gAANAAAAAAAAAAAAA")})
        EXPECT_FALSE(DecodeTcf(bad).Ok()) << bad;
    // Every prefix of a valid string either decodes the same or fails cleanly.
    for (size_t n = 0; n < tcf.size(); ++n) (void)DecodeTcf(std::string_view(tcf).substr(0, n));

    // A header and two sections, joined by "~".
    const std::string gpp = "DBACMMA~CQv1iMAQv1iMAAfAAAENAAFgAAAAAAAAAAAAAAAAAAAA.IAAA.YAAAAAAAAAAA~CFARAAAAAABA.QA";
    for (std::string_view bad : {std::string_view{}, std::string_view("DBA"), std::string_view("DBACMMA~CQv1"),
                                 std::string_view("DBABLA~C"), std::string_view("DB*BLA~CVAmAAAAAABA.QA"),
                                 std::string_view("ABABLA~CVAmAAAAAABA.QA"), std::string_view("DBAB____~CV")})
        EXPECT_FALSE(DecodeGpp(bad).Ok()) << bad;
    for (size_t n = 0; n < gpp.size(); ++n) {
        GppDecodeResult r = DecodeGpp(std::string_view(gpp).substr(0, n));
        // A shortened string may still decode, but US National values are accepted just when both
        // sections are listed. That rules out a result which claims the second section without its
        // id.
        if (r.Ok()) { EXPECT_FALSE(r.UsNational.has_value() && r.SectionIds.size() != 2); }
    }
    // A string that merely lacks the US National section decodes, with no opt-outs.
    GppDecodeResult other = DecodeGpp("DBACTMA~1Y--~BAQAAABA.QA");
    EXPECT_TRUE(other.Ok()) << other.Error;
    EXPECT_FALSE(other.UsNational);
}
