/*
 * Pins the exact text and severity HVDebug writes, and when ExceptionHandler attaches to the log
 * and builds a report. Both are observed through the captured log, which is cleared between steps
 * whose entries would otherwise mix. The runtime debug flag adds a second entry to a call, and the
 * platform decides whether the handler gets installed.
 */
#include "EngineTest.h"
#include "chat/ChatRoomScreen.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "engine/Application.h"
#include "startup/ExceptionHandler.h"

using namespace zv;
using engine::LogType;

using HVDebugTest = test::EngineTest;

TEST_F(HVDebugTest, ValueOverloadsQuoteTheValueAfterOneBlank) {
    // A blank that already ends the message is kept, so "RandomMapId " is followed by two. Vector
    // parts are rounded to one decimal, 2.26 to 2.3 and -0.25 to -0.3, and a call without a value
    // writes the bare message without quotes.
    struct Case {
        std::function<void()> write;
        LogType type;
        std::string text;
    } cases[] = {
        {[] { HVDebug::Log("a", true); }, LogType::Log, "a 'True'"},
        {[] { HVDebug::LogWarning("a", 7); }, LogType::Warning, "a '7'"},
        {[] { HVDebug::Log("p", engine::Vector3(1, 2.26f, -3)); }, LogType::Log, "p '(1.0, 2.3, -3.0)'"},
        {[] { HVDebug::Log("v", engine::Vector2(0.04f, -0.25f)); }, LogType::Log, "v '(0.0, -0.3)'"},
        {[] { HVDebug::Log("RandomMapId ", 5); }, LogType::Log, "RandomMapId  '5'"},
        {[] { HVDebug::Log("f", 0.1f); }, LogType::Log, "f '0.1'"},
        {[] { HVDebug::Log("s", "x y"); }, LogType::Log, "s 'x y'"},
        {[] { HVDebug::LogWarning("w", false); }, LogType::Warning, "w 'False'"},
        {[] { HVDebug::LogError("e", "bad"); }, LogType::Error, "e 'bad'"},
        {[] { HVDebug::LogError("plain"); }, LogType::Error, "plain"},
    };
    for (auto& c : cases) {
        log->Clear();
        c.write();
        ASSERT_EQ(log->Entries().size(), 1u) << c.text;
        EXPECT_EQ(log->Entries()[0].type, c.type) << c.text;
        EXPECT_EQ(log->Entries()[0].text, c.text);
    }
}

TEST_F(HVDebugTest, RuntimeChannelAlsoWritesTheMessageAtInformation) {
    auto& teamPlay = engine::SceneObject::Create("TeamPlay");
    teamPlay.AddComponent<ChatRoomScreen>();
    HVDebug::LogError("m", "v");
    // With the chat screen present but the flag off there is still a single entry, so it is the
    // flag that brings the second.
    EXPECT_EQ(log->Texts(), (std::vector<std::string>{"m 'v'"}));
    log->Clear();
    AppManager::IsDebugRuntime(true);
    HVDebug::LogError("m", "v");
    // The extra entry comes first and lacks the value. Its severity is Log even though the call
    // reports an error.
    EXPECT_EQ(log->Texts(), (std::vector<std::string>{"m", "m 'v'"}));
    EXPECT_EQ(log->Entries()[0].type, LogType::Log);
}

TEST_F(HVDebugTest, HookIsInstalledOnceAndOnlyInReleaseBuilds) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    ExceptionHandler::Setup();
    ExceptionHandler::Setup();
    // In the editor each call reports ready again, because nothing was installed that could stop
    // the second one.
    EXPECT_EQ(log->Count("ExceptionHandler is ready."), 2);
    EXPECT_FALSE(ExceptionHandler::IsInstalled());

    log->Clear();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    ExceptionHandler::Setup();
    ExceptionHandler::Setup();
    // Once installed, the handler makes a further Setup return without a message, hence one entry
    // for two calls.
    EXPECT_EQ(log->Count("ExceptionHandler is ready."), 1);
    EXPECT_TRUE(ExceptionHandler::IsInstalled());
}

TEST_F(HVDebugTest, HookGathersContextOnlyForErrors) {
    ExceptionHandler::Setup();
    engine::Log::Warning("just a warning");
    engine::Log::Info("just info");
    EXPECT_EQ(ExceptionHandler::LastReport(), "");
    engine::Log::Error("broken");
    // The comparison ends after 21 characters, inside the fourth field. The message is then looked
    // for as a whole field between bars, wherever it stands.
    EXPECT_EQ(ExceptionHandler::LastReport().substr(0, 21), "Error|3800|1000|Andro");
    EXPECT_NE(ExceptionHandler::LastReport().find("|broken|"), std::string::npos);
}
