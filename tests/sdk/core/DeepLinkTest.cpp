/*
 * Checks how a URL is split into parts and typed query values, and how the service keeps launch
 * data apart from data received while running. A launch URL fills the startup data at Initialise;
 * each later delivery that is not blank replaces the foreground data and raises an event.
 */
#include "../SdkHarness.h"
#include "sdk/core/DeepLinks.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

using namespace velkora;

namespace {

class DeepLinks : public sdktest::SdkTest {};

TEST_F(DeepLinks, UrlPartsAndTypedQueryInCaseInsensitiveOrder) {
    AppDeepLinkData d(DeepLinkType::Startup);
    d.SetUrl("app://shop/item?price=1.5&id=42&Name=Red%20Box&promo=TRUE");
    EXPECT_TRUE(d.IsActivated());
    // Keys sort without regard to case, so "Name" lands between "link" and "path". Values are
    // typed and unescaped: 42 is an integer, TRUE a boolean and Red%20Box becomes "Red Box", while
    // "link" keeps the raw text.
    EXPECT_EQ(ToJson(d.Data()),
              R"({"host":"shop","id":42,"link":"app://shop/item?price=1.5&id=42&Name=Red%20Box&promo=TRUE",)"
              R"("Name":"Red Box","path":"/item","price":1.5,"promo":true,"scheme":"app"})");
    EXPECT_TRUE(d["id"].IsInt());
    const IAppDeepLinkData& link = d;
    ASSERT_TRUE(link.Uri());
    EXPECT_EQ(link.Uri()->AbsoluteUri, link.Link());
    EXPECT_EQ(link.Uri()->Query, "?price=1.5&id=42&Name=Red%20Box&promo=TRUE");
    EXPECT_EQ(link.Scheme() + "|" + link.Host() + "|" + link.Path(), "app|shop|/item");
    double price = 0;
    EXPECT_TRUE(d.TryGetTypedValue("price", price));
    EXPECT_EQ(price, 1.5);

    AppDeepLinkData q(DeepLinkType::Startup);
    q.SetUrl("app://x?a=1&&b=&=c&d=e=f");
    EXPECT_EQ(q.Data().Get("a").AsInt(), 1);
    // Dropped are a key without a value, a value without a key, and a pair with a second equals
    // sign.
    for (const char* k : {"b", "c", "d", ""}) EXPECT_FALSE(q.Data().Contains(k)) << k;
}

TEST_F(DeepLinks, MalformedUrlKeepsTheLinkAndActivatesNothing) {
    for (const char* url : {"not a url", "app:/no-host", "://x", "app://sh op/"}) {
        AppDeepLinkData d(DeepLinkType::Foreground);
        d.SetUrl(url);
        EXPECT_EQ(d.Link(), url);
        EXPECT_FALSE(d.HasUri()) << url;
        EXPECT_FALSE(static_cast<const IAppDeepLinkData&>(d).Uri()) << url;
        EXPECT_TRUE(d.Data().Empty());
        EXPECT_FALSE(d.IsActivated());
    }
    EXPECT_EQ(NewErrors(), 0) << "logged as warnings";
}

TEST_F(DeepLinks, RunningUrlsReplaceTheForegroundDataOnly) {
    DeepLinkSource::SetLaunchUrl("game://start?from=ad");
    DeepLinkConfiguration::Configure();
    auto service = Velkora::ServiceLocator().Resolve<IAppDeepLinkService>();
    ASSERT_TRUE(service);
    service->Initialise();
    int activations = 0;
    service->DeepLinkDataActivated().Add(Handler<AppDeepLinkData&>(this, [&](AppDeepLinkData& d) {
        EXPECT_EQ(d.Type(), DeepLinkType::Foreground);
        ++activations;
    }));
    EXPECT_EQ(service->StartupDeepLinkData().Data().Get("from").AsString(), "ad");
    DeepLinkSource::Deliver("game://shop?item=7");
    // A blank URL is ignored: the count stays at 1 and item stays 7.
    DeepLinkSource::Deliver("   ");
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(service->LastForegroundDeepLinkData().Data().Get("item").AsInt(), 7);
    EXPECT_EQ(service->StartupDeepLinkData().Data().Get("from").AsString(), "ad");
    // The service holds no data for this type, so it answers null and logs it.
    EXPECT_EQ(service->GetDeepLinkData(DeepLinkType::Install), nullptr);
    EXPECT_TRUE(Has("Unknown deep link type: Install"));
}

}  // namespace
