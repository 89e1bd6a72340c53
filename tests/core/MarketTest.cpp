/*
 * Checks the store descriptors with their ids, links and prefixes, and how an account id is made
 * from a user id. The platform matters twice: it selects the form of the GooglePlay link and
 * decides whether account ids are scrambled or merely shortened. Tests that need the editor
 * therefore set the platform before they construct a descriptor.
 */
#include "core/Market.h"

#include "EngineTest.h"
#include "core/CryptUtils.h"
#include "engine/Application.h"

using namespace zv;

class MarketTest : public test::EngineTest {};

TEST_F(MarketTest, EachStoreHasItsIdPrefixAndLinks) {
    struct Case {
        // Held through the base class so that one loop can drive the different stores.
        std::unique_ptr<Market> market;
        MarketId id;
        int idInt;
        // An absent value means that the store adds no prefix, as with Mobiroo.
        std::optional<std::string> prefix;
        std::string link;
    };
    Case cases[] = {
        {std::make_unique<Market_GooglePlay>(), MarketId::GooglePlay, 0, "g+", "market://details?id=com.zelvantor.game"},
        {std::make_unique<Market_Amazon>(), MarketId::Amazon, 3, "a+",
         "https://www.amazon.com/gp/mas/dl/android?asin=B0ZELVANTOR"},
        {std::make_unique<Market_iOS>(), MarketId::iOS, 2, "i+", "https://itunes.apple.com/app/id1000000000"},
        {std::make_unique<Market_Samsung>(), MarketId::Samsung, 4, "s+",
         "https://apps.samsung.com/appquery/appDetail.as?appId=com.zelvantor.game.samsung"},
        {std::make_unique<Market_Mobiroo>(), MarketId::Mobiroo, 1, std::nullopt, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.idInt);
        EXPECT_EQ(c.market->Id, c.id);
        EXPECT_EQ(c.market->IdToInt(), c.idInt);
        EXPECT_EQ(c.market->AccountIdPrefix, c.prefix);
        EXPECT_EQ(c.market->UpdateAppUrl, c.link);
        EXPECT_EQ(c.market->RateAppUrl, c.link);
        // The three answers follow from whether a link is present, so Mobiroo with its empty link
        // says no to each.
        EXPECT_EQ(c.market->IsSupportedUpdateCheck(), !c.link.empty());
        EXPECT_EQ(c.market->IsUpdateAppUrl(), !c.link.empty());
        EXPECT_EQ(c.market->IsRateAppUrl(), !c.link.empty());
    }
}

TEST_F(MarketTest, TheBuildUsesOneGooglePlayDescriptor) {
    Market& m = Market::Instance();
    EXPECT_EQ(&m, &Market::Instance());
    EXPECT_EQ(m.Id, MarketId::GooglePlay);
    EXPECT_NE(dynamic_cast<Market_GooglePlay*>(&m), nullptr);
}

TEST_F(MarketTest, InTheEditorGooglePlayLinksToTheWebDetailsPage) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    Market_GooglePlay m;
    // The market scheme needs a store app to open it, so the editor gets an ordinary web page
    // instead.
    EXPECT_EQ(m.UpdateAppUrl, "https://play.google.com/store/apps/details?id=com.zelvantor.game");
    EXPECT_EQ(m.RateAppUrl, m.UpdateAppUrl);
}

TEST_F(MarketTest, AccountIdsPerStoreOnTheDeviceAndInTheEditor) {
    // Fifty characters, longer than the 40 an account id may have in the editor.
    const std::string id50 = "12345678901234567890123456789012345678901234567890";
    // "g1" XOR "Zr" = 0x3D 0x43 = "=C" -> Base64 "PUM=".
    EXPECT_EQ(CryptUtils::ScrambleKey(), "Zr9#pQw");
    EXPECT_EQ(Market_GooglePlay().GetAccountId("g1"), "g+PUM=");
    EXPECT_EQ(Market_Amazon().GetAccountId("g1"), "a+PUM=");
    EXPECT_EQ(Market_Mobiroo().GetAccountId("g1"), "PUM=");
    // The same user gives the same id on every call (and device: the key is a build constant).
    EXPECT_EQ(Market_Samsung().GetAccountId(id50), Market_Samsung().GetAccountId(id50));

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    // The limit of 40 includes the prefix: two characters of "g+" leave 38 for the user id, while
    // Mobiroo without a prefix keeps the full 40. A short id passes through whole and readable.
    EXPECT_EQ(Market_GooglePlay().GetAccountId(id50), "g+" + id50.substr(0, 38));
    EXPECT_EQ(Market_Mobiroo().GetAccountId(id50), id50.substr(0, 40));
    EXPECT_EQ(Market_iOS().GetAccountId("short"), "i+short");
}
