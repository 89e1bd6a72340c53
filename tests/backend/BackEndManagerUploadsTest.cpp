/*
 * Sends profile and settings uploads through a signed-in manager and checks the recorded forms
 * field by field. SetUp scripts an OK reply for the endpoints used here, stores the credentials
 * and creates the manager; a test then changes settings, calls an upload and fetches the request
 * with Only. Enciphered fields are read back with Plain under the same key that SetUp stored,
 * while the others are compared as sent. The later tests replace the OK reply with failures to
 * follow the retry bits.
 */
#include "backend/BackEndManager.h"

#include <functional>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "core/SystemUtils.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using platform::Preferences;
using Names = std::vector<std::string>;

// Serves both as the stored password and as the key in Plain; the two must agree or no field
// deciphers.
constexpr const char* kSecret = "s3cret-Pass";

// The profile and settings uploads against the fixture, signed in under a known account key.
class BackEndManagerUploadsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        for (const char* endpoint : {"UploadSetup.php", "UploadSetupBlaster.php", "TankStatistic.php", "TankUpgrades.php",
                                     "SaveTapPointer.php", "UploadUserAchievement.php", "UploadUserMedals.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        // Credentials go in before the manager exists, so that its first frame already runs with a
        // known account.
        DaoManagerEncrypted().WriteString("psw", kSecret);
        Preferences::SetString("pnkn", "Rex");
        Preferences::SetString("mail", "Pilot@Example.org");
        b = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
    }
    // Game time stands still here, so a failed upload keeps its retry bit while a test waits.
    bool Deliver(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // The one request of the endpoint, once the fixture has it.
    RecordedRequest Only(const std::string& endpoint) {
        // Waits for at least one request, so that a duplicate already recorded fails the size
        // check below instead of stalling the wait.
        EXPECT_TRUE(Deliver([&] { return backend.Count(endpoint) >= 1; }));
        auto seen = backend.Requests(endpoint);
        EXPECT_EQ(seen.size(), 1u) << endpoint;
        // On a timeout an empty record is returned, so the test reports failed expectations
        // instead of indexing an empty list.
        return seen.empty() ? RecordedRequest{} : seen[0];
    }
    static std::string Plain(const RecordedRequest& r, const std::string& field) {
        return BackendFixture::Decipher(kSecret, r.Field(field));
    }

    BackendFixture backend;
    BackEndManager* b = nullptr;
};

// Sets options to recognisable values and checks their text form: flags become True or False,
// enums become numbers. The fields from nickcr to did are enciphered; nick, ver, autoaim, semiaim
// and acty travel in plain form.
TEST_F(BackEndManagerUploadsTest, SettingsFormCarriesEveryOptionInOrderInItsWireForm) {
    PropertiesManager::CameraSwitchAxisY(true);
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    PropertiesManager::FireType(FireTypeEnum::Button);
    PropertiesManager::IsMusic(false);
    PropertiesManager::Language("Russian");
    PropertiesManager::IsVoiceMesagesEnabled(true);
    PropertiesManager::IsGameGraphicsLowQuality(true);
    // 0.1 has no exact float form, so this catches a conversion that would send extra digits
    // instead of "0.1".
    PropertiesManager::CameraRotationSpeed(0.1f);
    PropertiesManager::IsAutomaticGunSight(false);
    PropertiesManager::AutomaticGunSight(1);
    b->UploadSetup();
    const RecordedRequest r = Only("UploadSetup.php");
    EXPECT_EQ(r.FieldNames(), (Names{"nick", "nickcr", "mail", "iva", "jb", "fb", "mus", "vm", "vme", "gq", "as", "did",
                                     "ver", "autoaim", "semiaim", "acty"}));
    EXPECT_EQ(r.Field("nick"), "Rex");
    EXPECT_EQ(Plain(r, "nickcr"), "Rex");
    // The mail is lowercased before it is enciphered, unlike the account id, which keeps its
    // capitals.
    EXPECT_EQ(Plain(r, "mail"), "pilot@example.org");
    EXPECT_EQ(Plain(r, "iva"), "True");
    EXPECT_EQ(Plain(r, "jb"), "1");
    EXPECT_EQ(Plain(r, "fb"), "1");
    EXPECT_EQ(Plain(r, "mus"), "False");
    EXPECT_EQ(Plain(r, "vm"), "Russian");
    EXPECT_EQ(Plain(r, "vme"), "True");
    EXPECT_EQ(Plain(r, "gq"), "True");
    EXPECT_EQ(Plain(r, "as"), "0.1");
    // The device id differs between machines, so it is compared with the live value.
    EXPECT_EQ(Plain(r, "did"), SystemUtils::GetDeviceUniqueId());
    EXPECT_EQ(r.Field("ver"), "233");
    EXPECT_EQ(r.Field("autoaim"), "False");
    EXPECT_EQ(r.Field("semiaim"), "1");
    EXPECT_EQ(r.Field("acty"), "0");
}

// The second call falls away while isUploadSetup marks an upload in progress. Once the flag is
// down again a further call must send, which proves that the guard is released.
TEST_F(BackEndManagerUploadsTest, TwoSettingsUploadsInOneFrameSendOneRequest) {
    b->UploadSetup();
    b->UploadSetup();
    ASSERT_TRUE(Deliver([&] { return backend.Count("UploadSetup.php") >= 1 && !b->isUploadSetup; }));
    // Extra frames give a wrongly queued second request the chance to appear before the count is
    // checked.
    RunFrames(3);
    EXPECT_EQ(backend.Count("UploadSetup.php"), 1);
    b->UploadSetup();
    ASSERT_TRUE(Deliver([&] { return backend.Count("UploadSetup.php") == 2; }));
}

// Eight bindings plus nick, nickcr and ver make the eleven fields. Keys A to F, X and Y have the
// values 1 to 8.
TEST_F(BackEndManagerUploadsTest, ControllerMappingSendsElevenFieldsThatDecipherToTheBindings) {
    UserSettings::FireButton(BlasterKeyEnum::A);
    UserSettings::PlayButton(BlasterKeyEnum::B);
    UserSettings::MenuButton(BlasterKeyEnum::C);
    UserSettings::MoveForwardButton(BlasterKeyEnum::D);
    UserSettings::MoveBackwardButton(BlasterKeyEnum::E);
    UserSettings::MoveLeftButton(BlasterKeyEnum::F);
    UserSettings::MoveRightButton(BlasterKeyEnum::X);
    UserSettings::SniperButton(BlasterKeyEnum::Y);
    b->UploadSetupBlaster();
    const RecordedRequest r = Only("UploadSetupBlaster.php");
    EXPECT_EQ(r.FieldNames(), (Names{"nick", "nickcr", "blaster1", "blaster2", "blaster3", "blaster4", "blaster5",
                                     "blaster6", "blaster7", "blaster9", "ver"}));
    // The numbering skips blaster8: the sniper button, bound to Y, goes out as blaster9 with the
    // value 8. The two arrays are matched by index and must stay the same length.
    const char* fields[] = {"blaster1", "blaster2", "blaster3", "blaster4", "blaster5", "blaster6", "blaster7", "blaster9"};
    const char* values[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Plain(r, fields[i]), values[i]) << fields[i];
    EXPECT_EQ(r.Field("ver"), "233");
}

TEST_F(BackEndManagerUploadsTest, HelpHintsGoAsThePlainMaskAndTheReplyIsLoggedTrimmed) {
    // Replaces the OK from SetUp with a padded reply, so that the trimming is visible in the log.
    backend.Script("SaveTapPointer.php", FixtureReply::Ok("  saved \n"));
    PropertiesManager::HelpHand(1234);
    b->SaveTapPointer();
    const RecordedRequest r = Only("SaveTapPointer.php");
    EXPECT_EQ(r.FieldNames(), (Names{"nick", "nickcr", "ver", "heha"}));
    EXPECT_EQ(r.Field("heha"), "1234");
    EXPECT_TRUE(log->Contains("HelpHand: 1234"));
    EXPECT_TRUE(Deliver([&] { return log->Contains("saved"); }));
}

// IsUploadUpgradesToBackend set to true means that there is nothing new to send. Setting it to
// false allows one upload, which raises it again at once, so the second of the two calls sends
// nothing.
TEST_F(BackEndManagerUploadsTest, UpgradeLevelsGoOutOncePerChange) {
    TankUpgrades(2).ProtectionLevel(3);
    b->UploadTankUpgrades(2);
    RunFrames(3);
    EXPECT_EQ(backend.Count("TankUpgrades.php"), 0) << "nothing was bought since the setup";

    b->IsUploadUpgradesToBackend = false;
    b->UploadTankUpgrades(2);
    b->UploadTankUpgrades(2);
    EXPECT_TRUE(b->IsUploadUpgradesToBackend);
    const RecordedRequest r = Only("TankUpgrades.php");
    // This form has its own order, with nickcr at the end rather than after nick.
    EXPECT_EQ(r.FieldNames(), (Names{"acty", "nick", "coin", "mail", "fp", "pr", "cs", "mo", "vr", "tid", "ver", "nickcr"}));
    // Protection was set to 3 for tank 2, and fp stays 0 because that level was not touched.
    EXPECT_EQ(Plain(r, "pr"), "3");
    EXPECT_EQ(Plain(r, "fp"), "0");
    EXPECT_EQ(Plain(r, "tid"), "2");
}

// Without a stored nick every form still names the player, with an empty value.
TEST_F(BackEndManagerUploadsTest, EmptyNickIsStillSentAsAnEmptyNickField) {
    Preferences::DeleteKey("pnkn");
    // Without this the tank upgrade upload would be skipped and the loop would wait for it in
    // vain.
    b->IsUploadUpgradesToBackend = false;
    const std::pair<const char*, std::function<void()>> uploads[] = {
        {"UploadSetup.php", [&] { b->UploadSetup(); }},
        {"UploadSetupBlaster.php", [&] { b->UploadSetupBlaster(); }},
        {"TankStatistic.php", [&] { b->UploadTankStatistic(1); }},
        {"TankUpgrades.php", [&] { b->UploadTankUpgrades(1); }},
        {"SaveTapPointer.php", [&] { b->SaveTapPointer(); }},
        {"UploadUserAchievement.php", [&] { b->SaveAchievements(); }},
        {"UploadUserMedals.php", [&] { b->SaveMedals(); }},
    };
    for (const auto& [endpoint, send] : uploads) {
        send();
        const RecordedRequest r = Only(endpoint);
        // Presence is checked apart from the value, since a form that left the name out is a
        // different failure from one that sends it empty.
        EXPECT_TRUE(r.HasField("nick")) << endpoint;
        EXPECT_EQ(r.Field("nick"), "") << endpoint;
    }
}

// Each failing upload leaves its retry bit, or none; the settings upload then goes out once more.
TEST_F(BackEndManagerUploadsTest, FailuresLeaveTheirRetryBits) {
    struct Case {
        const char* endpoint;
        std::function<void(BackEndManager&)> send;
        // The expected transmissionError after the failure; 0 marks uploads that are not repeated.
        int bit;
    };
    const Case cases[] = {
        {"UploadSetup.php", [](BackEndManager& m) { m.UploadSetup(); }, BackEndManager::uploadSetupError},
        {"TankUpgrades.php",
         [](BackEndManager& m) {
             m.IsUploadUpgradesToBackend = false;
             m.UploadTankUpgrades(1);
         },
         BackEndManager::tankUpgradeError},
        {"TankStatistic.php", [](BackEndManager& m) { m.UploadTankStatistic(1); }, BackEndManager::tankStatisticError},
        {"UploadSetupBlaster.php", [](BackEndManager& m) { m.UploadSetupBlaster(); }, 0},
        {"UploadUserMedals.php", [](BackEndManager& m) { m.SaveMedals(); }, 0},
    };
    for (const Case& c : cases) {
        backend.Script(c.endpoint, FixtureReply::Status(500));
        // Clears what the previous case left, so that the comparison sees the bit of this upload
        // alone.
        b->transmissionError = 0;
        c.send(*b);
        // The endpoint is part of the awaited text, so an error line from an earlier case cannot
        // satisfy it.
        ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring(std::string(c.endpoint) + " error:"); })) << c.endpoint;
        EXPECT_EQ(b->transmissionError, c.bit) << c.endpoint;
        backend.Script(c.endpoint, FixtureReply::Ok("OK"));
    }
}

// Follows the retry to its end: the 500 sets the bit, six seconds of game time carry the loop past
// its five-second wait, and the repeat gets OK. Twelve more seconds must bring no third request.
TEST_F(BackEndManagerUploadsTest, FailedSettingsUploadIsRepeatedOnce) {
    backend.Script("UploadSetup.php", {FixtureReply::Status(500), FixtureReply::Ok("OK")});
    b->UploadSetup();
    ASSERT_TRUE(Deliver([&] { return b->transmissionError == BackEndManager::uploadSetupError; }));
    RunFor(6);
    // Waits for the flag as well as the count, so that the repeated upload has finished and not
    // merely arrived.
    ASSERT_TRUE(Deliver([&] { return backend.Count("UploadSetup.php") == 2 && !b->isUploadSetup; }));
    RunFor(12);
    EXPECT_EQ(backend.Count("UploadSetup.php"), 2);
    EXPECT_EQ(b->transmissionError, 0);
}

} // namespace
} // namespace zv::test
