/*
 * Checks when AppPaused saves to or syncs with the backend as the app leaves and returns to the
 * foreground. A pause of a signed-in, synced account uploads its data and notes the time; a resume
 * compares the clock with that time and syncs after more than 300 seconds. The tests set the clock
 * by hand, so long absences cost no waiting.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "profile/UserAccount.h"
#include "startup/AppPaused.h"

namespace zv {
namespace {

class PauseResumeTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("UploadUserData.php", test::FixtureReply::Ok("OK"));
        backend.Script("IsBetterBackup.php", test::FixtureReply::Ok(""));
        // The object has to carry this name, and the check below makes sure that the instance
        // others look up is this client.
        client = &engine::SceneObject::Create(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        ASSERT_EQ(BackEndManager::Instance(), client);
        // The client's own set-up runs on its first frame.
        RunFrames(1);
        // Set after the first frame, so that the client's own set-up cannot overwrite the state
        // the tests start from.
        BackEndManager::IsReady(true);
        client->IsBestBackupUploaded = true;
        paused = &engine::SceneObject::Create("Manager").AddComponent<AppPaused>();
        UserAccount::Instance().IsLogin(true);
    }
    void JumpSeconds(long long seconds) {
        clock().SetUtcTicks(clock().UtcTicks() + seconds * engine::Clock::TicksPerSecond);
    }
    // Lets replies arrive; what was not asked for by then is not coming.
    void Settle() {
        // The condition is never met, so this runs for the full 0.3 s and its result does not
        // matter.
        RunUntil([&] { return false; }, 0.3);
    }

    test::BackendFixture backend;
    BackEndManager* client = nullptr;
    AppPaused* paused = nullptr;
};

TEST_F(PauseResumeTest, PauseBacksUpASyncedAccount) {
    paused->OnApplicationPause(true);
    EXPECT_TRUE(log->Contains("App paused Save backend"));
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }));
}

TEST_F(PauseResumeTest, PauseBeforeTheProfileHasSyncedNeverUploads) {
    client->IsBestBackupUploaded = false;
    // Losing focus is a second way into the same handling as a pause; this test covers it for a
    // profile that has not synced.
    paused->OnApplicationFocus(false);
    Settle();
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    // The sync still has to run: the flag is left to it.
    EXPECT_FALSE(client->IsBestBackupUploaded);
}

TEST_F(PauseResumeTest, ResumeResyncsOnlyAfterMoreThan300Seconds) {
    struct Case {
        long long absentSeconds;
        bool syncs;
        const char* diagnostic;
    };
    // One second on either side of the limit. The expected line is logged in both cases, and its
    // pomTime is the pause time plus five minutes.
    const Case cases[] = {
        {299, false, "TimeToPause 01/01/2026 00:00:00  ActualTime 01/01/2026 00:04:59  pomTime 01/01/2026 00:05:00"},
        {301, true, "TimeToPause 01/01/2026 00:00:00  ActualTime 01/01/2026 00:05:01  pomTime 01/01/2026 00:05:00"},
    };
    const long long start = clock().UtcTicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absentSeconds);
        // Both cases start from the same moment, as the expected texts hold full dates. Log and
        // requests are cleared too, or the first case could satisfy the checks of the second.
        clock().SetUtcTicks(start);
        log->Clear();
        backend.ClearRequests();
        client->IsBestBackupUploaded = true;
        client->IsReturnFromBackground = false;
        paused->OnApplicationPause(true);
        JumpSeconds(c.absentSeconds);
        paused->OnApplicationPause(false);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.diagnostic));
        EXPECT_EQ(log->Contains("App paused SyncWithBackend"), c.syncs);
        if (c.syncs) {
            EXPECT_TRUE(RunUntil([&] { return backend.Count("IsBetterBackup.php") == 1; }));
            Settle();
            // Coming back from the background with no backup on the backend uploads nothing.
            EXPECT_FALSE(client->IsReturnFromBackground);
        } else {
            Settle();
            EXPECT_EQ(backend.Count("IsBetterBackup.php"), 0);
        }
        // The one upload is from the pause itself; the sync adds none.
        EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
    }
}

TEST_F(PauseResumeTest, ResumeBeforeAnyPauseCountsAsALongAbsence) {
    paused->OnApplicationFocus(true);
    EXPECT_TRUE(log->Contains("App paused SyncWithBackend"));
    // With no pause noted, the stored time is the first day of year 1, so any current clock is far
    // past the limit.
    EXPECT_TRUE(log->ContainsSubstring("TimeToPause 01/01/0001 00:00:00"));
    EXPECT_TRUE(RunUntil([&] { return backend.Count("IsBetterBackup.php") == 1; }));
}

TEST_F(PauseResumeTest, SignedOutPlayerTriggersNothing) {
    UserAccount::Instance().IsLogin(false);
    paused->OnApplicationPause(true);
    // Far more than 300 s, so only the missing login can explain that nothing is sent.
    JumpSeconds(1000);
    paused->OnApplicationPause(false);
    Settle();
    EXPECT_FALSE(log->Contains("App paused Save backend"));
    EXPECT_FALSE(log->ContainsSubstring("TimeToPause"));
    EXPECT_TRUE(backend.Requests().empty());
}

} // namespace
} // namespace zv
