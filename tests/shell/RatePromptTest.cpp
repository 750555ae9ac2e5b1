// The one-time rate prompt: when it comes, and what its buttons do.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct RatePromptTest : HubUiFixture {};

TEST_F(RatePromptTest, TheRatePromptWaitsForTwoHundredPointsAndTheAdCounterWindow) {
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    GameControl& hub = *GameControl::Instance;
    // The hub's counter runs 1..40 then wraps to 0: after point n it reads n mod 41.
    for (int i = 1; i <= 200; ++i) hub.ScorePoint();
    EXPECT_EQ(hub.adcount(), 36);
    EXPECT_FALSE(Shown(Rate().panelRate));
    EXPECT_EQ(Rate().getRateCounter(), 200);
    for (int i = 201; i <= 210; ++i) hub.ScorePoint();  // 37..40, then 0..5
    EXPECT_FALSE(Shown(Rate().panelRate));
    hub.ScorePoint();  // point 211, counter 6
    EXPECT_TRUE(Shown(Rate().panelRate));
    EXPECT_EQ(prefs().GetInt("Rated"), 1);
    EXPECT_EQ(Rate().getRateCounter(), 0);

    // Once rated the check still restarts its count, but never prompts again.
    Rate().RatePanelClose();
    int fired = 0;
    for (int i = 212; i <= 420; ++i) {
        hub.ScorePoint();
        if (Rate().getRateCounter() == 0) ++fired;
    }
    EXPECT_EQ(fired, 1);  // at point 416, counter 6
    EXPECT_FALSE(Shown(Rate().panelRate));
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), 420);
}

TEST_F(RatePromptTest, RateNowOpensTheStorePageOrLogsAndGoesOn) {
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        std::string asked;
        UrlOpener::replacement = [&](const std::string& url, std::string& error) {
            asked = url;
            if (!opens) error = "no browser";
            return opens;
        };
        Log::Clear();
        StartMain();
        Rate().RatePanelOpen();
        Rate().RateNow();
        EXPECT_EQ(asked, "market://details?id=org.squish.game");
        EXPECT_EQ(prefs().GetInt("Rated"), 1);
        EXPECT_FALSE(Shown(Rate().panelRate));
        EXPECT_EQ(
            Log::Contains("rate: cannot open market://details?id=org.squish.game: no browser"),
            !opens);
    }
}

}  // namespace
}  // namespace sq
