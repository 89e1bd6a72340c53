/*
 * Assembles the main menu scene in code and registers the assets it uses. The order matters: the
 * backend clients come before the start-up that talks to them, the menu controller before the
 * canvases, bars and panels that fill in its references, and the start-up after the services it
 * finds on the same object. The tap pointers are built last, when the other controls exist.
 * RegisterMainMenuAssets has to run before BuildMainMenuScene, because the build loads audio clips
 * by path.
 */
#include "content/MainMenuScene.h"
#include "content/TapPointerContent.h"
#include "content/PublicChatContent.h"

#include <utility>

#include "content/BoosterIcons.h"
#include "content/GarageContent.h"
#include "content/SceneBuilding.h"
#include "content/MainMenuBars.h"
#include "content/OptionsPanelContent.h"
#include "content/WindowTemplates.h"
#include "menu/BackendMessage.h"
#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "content/InboxContent.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserList.h"
#include "content/AccountPanelContent.h"
#include "content/AudioClips.h"
#include "content/MainMenuPanels.h"
#include "content/CommCenterContent.h"
#include "content/SearcherContent.h"
#include "content/PlatoonRequestContent.h"
#include "content/MainMenuWidgets.h"
#include "startup/AppPaused.h"
#include "core/AudioController.h"
#include "menu/PanelSelectVoiceLanguageuUI.h"
#include "startup/StartManager.h"
#include "core/TranslateManager.h"
#include "core/TranslationList.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "menu/AccountPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/TapPointerController.h"
#include "menu/WaitingController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// With playOnAwake off, a source made here stays silent until other code plays it; the loop flag
// only decides whether it repeats once started.
AudioSource& Source(SceneObject& owner, const std::string& clipPath, bool loop) {
    auto& source = owner.AddComponent<AudioSource>();
    source.clip = Resources::LoadAsset<AudioClip>(clipPath);
    source.loop = loop;
    source.playOnAwake = false;
    return source;
}

// The announcer's group fields in the order of the occasions' names.
using GroupField = Ref<AudioGroup> AudioList::*;
// The index ties this table to AnnouncerOccasions(): entry 0 is Welcome, entry 8 NewAchievement,
// entry 13 Start. BuildAnnouncer runs to the size of the occasions' list and indexes here without
// a check, so a new occasion needs its field at the same position, and this table must never be
// the shorter one.
const GroupField kGroupFields[] = {
    &AudioList::Welcome, &AudioList::AccountManagement, &AudioList::Options, &AudioList::SelectVehicle,
    &AudioList::CompareVehicle, &AudioList::ScreenshotTaken, &AudioList::UpgradeComplete, &AudioList::Statistics,
    &AudioList::NewAchievement, &AudioList::ThankYou, &AudioList::CommCenter, &AudioList::Congratulations,
    &AudioList::SystemMessage, &AudioList::Start, &AudioList::LetsGo, &AudioList::KilledEnemy,
    &AudioList::EnemySightedLoaded, &AudioList::VehicleScoreIs70Loaded, &AudioList::WeAreHitLoaded,
    &AudioList::hpLeft50, &AudioList::hpLeft30, &AudioList::EnemyFlagStolen, &AudioList::FriendlyFlagStolen,
    &AudioList::MoveFlagFromVehicleToVehicle, &AudioList::FlagReturned, &AudioList::EnemyFlagCaptured,
    &AudioList::FriendFlagCaptured, &AudioList::OurBaseStolenStart, &AudioList::EnemyBaseStolenStart,
    &AudioList::AsteroidsIncoming, &AudioList::MeteorStormIncoming, &AudioList::Victory,
    &AudioList::VictoryVoiceWithFlag, &AudioList::Defeat, &AudioList::DefeatVoiceWithFlag};

void BuildAnnouncer() {
    SceneObject& manager = SceneObject::Create("AudioManager");
    auto& controller = manager.AddComponent<AudioController>();
    const auto& occasions = AnnouncerOccasions();
    // Each language gets one list object with a single AudioSource, and below it one child object
    // for each occasion.
    for (const std::string& language : VoiceLanguages()) {
        SceneObject& listObj = Child(manager, "AudioList_" + language);
        auto& source = listObj.AddComponent<AudioSource>();
        source.playOnAwake = false;
        auto& list = listObj.AddComponent<AudioList>();
        list.LanguageIndicator = language;
        list.MainSource = &source;
        // The jingle lines after this loop use Start and NewAchievement without a null check, so
        // the loop must have filled both. Start is at index 13, which takes at least 14 occasions.
        for (size_t i = 0; i < occasions.size(); ++i) {
            SceneObject& groupObj = Child(listObj, occasions[i]);
            auto& group = groupObj.AddComponent<AudioGroup>();
            // The path is made from the language and the occasion's name, so renaming an occasion
            // also changes the clip that is loaded.
            group.Samples.push_back(Resources::LoadAsset<AudioClip>(AnnouncerClipPath(language, occasions[i])));
            list.*kGroupFields[i] = &group;
        }
        (list.Start.Get())->Without_VOICE_OPTIONS.push_back(Resources::LoadAsset<AudioClip>("Audio/Jingles/BattleStart"));
        (list.NewAchievement.Get())->Without_VOICE_OPTIONS.push_back(Resources::LoadAsset<AudioClip>("Audio/Jingles/Achievement"));
        controller.AudioLists.emplace_back(&list);
    }
}

// Has to run before BuildMainMenuPanels, which finds the system message canvas by name and adds
// animators to panels that already stand.
void BuildCanvases(MenuManager& menu) {
    BuildEraCanvas(menu);

    // Hidden until the news window shows.
    SceneObject& news = SceneObject::Create("News_Canvas");
    news.AddComponent<Canvas>();
    news.SetActive(false);
    menu.NewsCanvas = &news;

    // The system message window is modal: above the bars and panels, below the ban's blocker.
    SceneObject& messages = SceneObject::Create(WindowManager::SystemMessageCanvas);
    // This is also above the layout editor's own canvas, which has order 400.
    messages.AddComponent<Canvas>().SortingOrder(500);

    BuildOptionsPanel();

    // The account panel waits off screen; the sign-in replies set its labels.
    SceneObject& account = SceneObject::Create(AccountPanelController::ObjectName);
    BuildAccountPanel(account);

    SceneObject& waiting = SceneObject::Create(WaitingController::ObjectName);
    auto& spinner = waiting.AddComponent<WaitingController>();
    SceneObject& sprite = Child(waiting, "WaitingSprite");
    sprite.AddComponent<Image>();
    // Only the child is hidden. The controller's object stays active and can show the sprite
    // through its reference.
    sprite.SetActive(false);
    spinner.waitingSprite = &sprite;

    SceneObject& notice = SceneObject::Create("BackendMessage");
    notice.AddComponent<BackendMessage>();

    // Left empty here; the menu's reference to it is set before BuildGarage is given the menu.
    SceneObject& stand = SceneObject::Create("Scene_3D");
    menu.Scene_3D = &stand;

    // Above everything else once the account is banned: every tap lands on it.
    SceneObject& ban = SceneObject::Create("BanCollider");
    // An active canvas at this order with a touch-taking image blocks the whole menu, so the
    // object must stay inactive for as long as the account isn't banned.
    ban.AddComponent<Canvas>().SortingOrder(1000);
    ban.AddComponent<Image>().raycastTarget = true;
    ban.SetActive(false);
    menu.BanCollider = &ban;
}
} // namespace

void BuildMainMenuScene(Scene&) {
    // The clients the start-up talks to come first, so that they are awake when it starts.
    EnsureBackEndManager();
    BuildCommCenter();
    BuildSearcherPanels();
    BuildAnnouncer();

    SceneObject& camera2d = SceneObject::Create("2DCamera");
    camera2d.AddComponent<Camera>();
    Source(camera2d, "", false);

    // Both tracks loop but neither starts by itself. The references are kept because StartManager,
    // added further down, receives both.
    SceneObject& musicObj = SceneObject::Create("Music");
    AudioSource& music = Source(musicObj, "Audio/Music/MainMenu", true);
    SceneObject& ambientObj = SceneObject::Create("MusicAmbient");
    AudioSource& ambient = Source(ambientObj, "Audio/Music/MainMenuAmbient", true);

    SceneObject& translations = SceneObject::Create("TranslationList");
    auto& list = translations.AddComponent<TranslationList>();
    // Entries go by position: the play button uses TranslationID 0 for PLAY. Insert or move an
    // entry at the same index in both lists, or a label would change its meaning with the
    // language.
    list.EN = {"PLAY", "GARAGE", "OPTIONS", "CHAT"};
    list.RU = {"\u0418\u0413\u0420\u0410\u0422\u042C", "\u0413\u0410\u0420\u0410\u0416",
               "\u041D\u0410\u0421\u0422\u0420\u041E\u0419\u041A\u0418", "\u0427\u0410\u0422"};

    SceneObject& manager = SceneObject::Create("Manager");
    // The menu controller wakes first: the start-up allows its welcome line.
    auto& menu = manager.AddComponent<MenuManager>();
    // Everything from here that takes the menu writes references into it, so the component must
    // exist first.
    BuildCanvases(menu);
    EnsureEventSystem();
    BuildCoinsPopUp();
    BuildMainMenuBars(menu);
    BuildMainMenuWidgets(menu);

    // The chat connects only in the game's own menu; the start-up finds it here.
    manager.AddComponent<BanManagerController>().IsGame = true;
    manager.AddComponent<ChatManager>();
    manager.AddComponent<StaticIdentifiers>();
    // The start-up resumes a platoon and puts the help pointers up again on a later entry.
    AddPlatoonController(manager);
    // The controller is added ahead of the start-up that uses it, but it gets its pointers only in
    // the last call, after the bars, panels and garage have been built.
    auto& tapPointers = manager.AddComponent<TapPointerController>();
    AddInbox(manager);
    auto& start = manager.AddComponent<StartManager>();
    // Both sources were made above, so the start-up has its music as soon as it is added.
    start.music = &music;
    start.musicAmbient = &ambient;
    manager.AddComponent<AppPaused>();
    AddBoosterSpritesList(manager);
    // Comes after BuildCanvases, so that the search for the system message canvas finds it and the
    // menu gets its transform.
    BuildMainMenuPanels(menu);
    AddPublicChatComponents();
    BuildGarage(menu);
    BuildTapPointers(tapPointers);
}

void RegisterMainMenuAssets() {
    RegisterAudioClips();
    RegisterMainMenuPanelAssets();
    RegisterGarageTemplates();
    // The function is only stored here. It runs on the root object of a window made from this
    // path, so it builds the whole window from that root and captures nothing.
    Resources::Register(StartManager::WindowVoiceOverLangSelectionPath, [](SceneObject& root) {
        // Shown by the start-up half a second after it is made.
        root.SetActive(false);
        auto& panel = root.AddComponent<PanelSelectVoiceLanguageuUI>();
        // Each row ties a button's name to the method its tap calls, and the order of rows is the
        // order on screen from left to right.
        const std::pair<const char*, void (PanelSelectVoiceLanguageuUI::*)()> buttons[] = {
            {"ButtonFemale", &PanelSelectVoiceLanguageuUI::OnClickSelectFemale},
            {"ButtonMale", &PanelSelectVoiceLanguageuUI::OnClickSelectMale},
            {"ButtonEnglish", &PanelSelectVoiceLanguageuUI::OnClickSelectEnglish},
            {"ButtonRussian", &PanelSelectVoiceLanguageuUI::OnClickSelectRussian},
            {"ButtonGermany", &PanelSelectVoiceLanguageuUI::OnClickSelectGermany}};
        // The tap handlers outlive this function, so they copy this Ref and check it at each tap
        // instead of holding the local reference.
        Ref<PanelSelectVoiceLanguageuUI> target(&panel);
        // Over the whole canvas like every window: its backdrop takes the taps that miss its buttons.
        auto& area = root.AddComponent<RectTransform>();
        // SizeDelta is added to the span between the anchors. With the anchors at opposite
        // corners, a size of 0 therefore means exactly the parent's size.
        area.AnchorMin({0, 0});
        area.AnchorMax({1, 1});
        area.SizeDelta({0, 0});
        root.AddComponent<Image>().raycastTarget = true;
        // Steps of 260 from -520 put the five buttons at -520, -260, 0, 260 and 520, centred, with
        // gaps of 20 between widths of 240. A sixth would need a start of -650 to keep the row
        // centred.
        float x = -520;
        for (auto& [name, action] : buttons) {
            // Tapped like every other control: a rectangle in a row with a raycast image.
            SceneObject& obj = Child(root, name);
            obj.AddComponent<Image>().raycastTarget = true;
            PlaceRect(obj, {0.5f, 0.5f}, {x, 0}, {240, 160});
            x += 260;
            auto& button = obj.AddComponent<Button>();
            // The init capture copies the member pointer, because before C++20 a lambda can't
            // capture a structured binding by its name alone.
            button.onClick.AddListener([target, action = action] {
                if (PanelSelectVoiceLanguageuUI* p = target.Get()) (p->*action)();
            });
        }
    });
    RegisterWindowTemplates();
    RegisterTapPointerTemplates();
}

} // namespace zv::content
