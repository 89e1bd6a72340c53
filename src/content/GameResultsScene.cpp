/*
 * Builds the battle results scene and registers it with the template of a player's row. The scene
 * builder creates the results screen and medal show on one object and the visible parts under a
 * canvas, then stores references to those parts in the screen's fields. The screen, the medal show
 * and the rank panel are linked to one another, so the screen exists before the panel is made, and
 * the panel before the links back to it are set. Parts that depend on the outcome start inactive.
 * Buttons find the screen when tapped instead of holding on to it.
 */
#include "content/GameResultsScene.h"

#include <memory>
#include <string>

#include "content/InboxContent.h"
#include "content/ResultsPromotionContent.h"
#include "content/SceneBuilding.h"
#include "content/WindowTemplates.h"
#include "core/AppConstant.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Selectable.h"
#include "match/GameResultsManageruUI.h"
#include "match/MedalResultController.h"
#include "menu/LikeRateUsuUI.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/PanelUserRankinguUI.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Returns the text component, since most callers store that; the ones that need the object to hide
// or animate it go through GetGameObject.
Text& Label(SceneObject& parent, const std::string& name, Vector3 at, const std::string& text = "") {
    SceneObject& object = Child(parent, name, at);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    return label;
}

// With shown set to false the object itself is made inactive, so its children and other components
// are off too until it is activated.
SceneObject& Picture(SceneObject& parent, const std::string& name, Vector3 at, bool shown = true) {
    SceneObject& object = Child(parent, name, at);
    object.AddComponent<Image>();
    object.SetActive(shown);
    return object;
}

// A button that calls the screen when tapped; the screen is looked up then, so the handler never
// outlives it.
SceneObject& ScreenButton(SceneObject& parent, const std::string& name, Vector3 at, void (GameResultsManageruUI::*action)()) {
    SceneObject& object = Picture(parent, name, at);
    // The handler captures just the member function pointer, by value. If no screen exists at the
    // time of the tap, the lookup gives null and the tap does nothing.
    object.AddComponent<Button>().onClick.AddListener([action] {
        if (GameResultsManageruUI* screen = GameResultsManageruUI::Instance()) (screen->*action)();
    });
    return object;
}

// The block with the coins and experience of one account kind.
SceneObject& HeaderBlock(SceneObject& parent, const std::string& name, Vector3 at, Ref<Text>& coins, Ref<Text>& xp) {
    SceneObject& block = Child(parent, name, at);
    Picture(block, "Background", {0, 0, 0});
    Label(block, "CoinsTitle", {-120, 30, 0}, "COINS");
    // The amounts are written through the reference parameters, so one call fills two fields of
    // the caller. The titles are fixed text and are not handed back.
    coins = &Label(block, "Coins", {-120, 0, 0}, "0");
    Label(block, "XPTitle", {120, 30, 0}, "EXPERIENCE");
    xp = &Label(block, "XP", {120, 0, 0}, "0");
    return block;
}

constexpr const char* PlayerResultsRowPath = "DynaUI/GameResults/PlayerResultsRow";

// Lays out one row, with the text columns running from x -420 to 440. Pictures start hidden
// because they apply to some players only: the marker of the own row, flag icons, platinum and
// badges. The four badges are all placed at the row's centre, so showing two at once needs them
// moved apart first. The names identify the children in each copy, so renaming one also affects
// code that looks it up.
void BuildRow(SceneObject& row) {
    Picture(row, "StripMine", {0, 0, 0}, false);
    Label(row, "Name", {-420, 0, 0}, "Player");
    Label(row, "Tank", {-200, 0, 0}, "Vehicle");
    Label(row, "HP", {40, 0, 0}, "0");
    Label(row, "Kills", {140, 0, 0}, "0");
    Label(row, "XP", {240, 0, 0}, "0");
    Label(row, "Coins", {340, 0, 0}, "0");
    Label(row, "CtfBonus", {440, 0, 0}, "0");
    Picture(row, "CtfIcon", {500, 0, 0}, false);
    Picture(row, "CtfReturnFlagIcon", {540, 0, 0}, false);
    Picture(row, "Platinum", {-480, 0, 0}, false);
    for (const char* badge : {"Executioner", "AceGunner", "TankKiller", "Defender"}) Picture(row, badge, {0, 0, 0}, false);
}

// The screen copies its rows, so the template is a copy of a registered one.
SceneObject* RowTemplate(SceneObject& parent) {
    // Gives null when the row has not been registered, and the screen's template field then stays
    // empty. Otherwise the copy hangs under the given parent, 120 units above its origin.
    Ref<SceneObject> row = Resources::Load(PlayerResultsRowPath);
    SceneObject* copy = row ? Instantiate(*row, &parent.GetTransform()) : nullptr;
    if (copy) copy->GetTransform().SetLocalPosition({0, 120, 0});
    return copy;
}

// Creates one hidden medal for each listed type and adds it to the show's list in the same order
// as the array. The type is also stored on the item, so a medal can be recognised without relying
// on its name or position.
void MedalShow(SceneObject& owner, MedalResultController& show) {
    SceneObject& row = Child(owner, "Medals", {0, -40, 0});
    const MedalType types[] = {MedalType::Executioner, MedalType::AceGunner, MedalType::TankKiller, MedalType::Defender};
    for (MedalType type : types) {
        SceneObject& medal = Picture(row, std::string("Medal") + ToString(type), {0, 0, 0});
        auto& item = medal.AddComponent<MedalResultItem>();
        item._MedalType = type;
        item.Emitter = &Effect(medal, "Sparkle", {0, 0, 0});
        auto& sound = medal.AddComponent<AudioSource>();
        // Turned off so that activating the medal does not by itself start the sound; it has to be
        // played explicitly.
        sound.playOnAwake = false;
        sound.clip = std::make_shared<AudioClip>("MedalAward", 1.2f);
        medal.SetActive(false);
        show.AllMedals.emplace_back(&medal);
    }
}

// Builds the rank panel and returns it so that the caller can link it to the screen and the medal
// show. The screen is passed in because the panel keeps a reference back to it.
PanelUserRankinguUI& RankPanel(SceneObject& canvas, GameResultsManageruUI& screen) {
    SceneObject& object = Child(canvas, "PanelUserRanking", {0, 260, 0});
    auto& panel = object.AddComponent<PanelUserRankinguUI>();
    panel.blitzesNumber = &Label(object, "BlitzesNumber", {0, 40, 0}, "0");
    panel.levelNumber = &Label(object, "LevelNumber", {-560, 0, 0}, "1");
    panel.slider = Picture(object, "Slider", {0, 0, 0}).GetComponent<Image>();
    panel.thumbAlpha = Picture(object, "ThumbAlpha", {-530, 0, 0}).GetComponent<Image>();
    SceneObject& levelUp = Picture(object, "LevelUp", {0, 80, 0}, false);
    // The sound sits on the level-up picture itself, which starts hidden. With playOnAwake off,
    // showing the picture and playing the sound remain two separate steps.
    auto& levelUpSound = levelUp.AddComponent<AudioSource>();
    levelUpSound.playOnAwake = false;
    levelUpSound.clip = std::make_shared<AudioClip>("LevelUp", 1.0f);
    panel.levelUp = &levelUp;
    // The counting sound has its own object, so it can be switched on and off without touching the
    // panel. Its clip is half a second long and loops, which lets it cover a count of any
    // duration.
    SceneObject& counting = Child(object, "CountingSound");
    auto& countingSound = counting.AddComponent<AudioSource>();
    countingSound.loop = true;
    countingSound.clip = std::make_shared<AudioClip>("Counting", 0.5f);
    panel.countingSound = &counting;
    // What the rank panel shows once it has closed.
    SceneObject& next = Child(canvas, "PanelNext", {0, -300, 0});
    // It is a child of the canvas and not of the panel, so hiding the panel does not hide it as
    // well.
    next.SetActive(false);
    panel.next = &next;
    panel.resultManager = &screen;
    return panel;
}

void BuildGameResultsScene(Scene&) {
    EnsureBackEndManager();
    EnsureEventSystem();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();

    SceneObject& results = SceneObject::Create(GameResultsManageruUI::ObjectName);
    // The medal show and the screen share one object, so each can be reached from the other
    // through it. Both are created before any of the parts that refer to them.
    auto& show = results.AddComponent<MedalResultController>();
    auto& screen = results.AddComponent<GameResultsManageruUI>();
    MedalShow(results, show);

    screen.header = &Label(canvas, "Header", {0, 340, 0}, "BATTLE RESULTS").GetGameObject();
    screen.RoomName = &Label(canvas, "RoomName", {-560, 340, 0});
    // Each call returns the block for one field and fills two more through its last arguments: the
    // platinum amounts here, the normal ones in the next call.
    screen.platinumHeader = &HeaderBlock(canvas, "PlatinumHeader", {260, 180, 0}, screen.myCoinsPlatinum, screen.myXPPlatinum);
    screen.normalHeader = &HeaderBlock(canvas, "NormalHeader", {-260, 180, 0}, screen.myCoins, screen.myXP);
    screen.alphaRobotHeader = &Picture(canvas, "AlphaRobotHeader", {0, 180, 0}, false);
    screen.myTierBonus = &Label(canvas, "TierBonus", {0, 140, 0}, "Tier [tier] bonus: +[coins] coins, +[blitzes] points");

    SceneObject& rows = Child(canvas, "PlayerResults", {0, 0, 0});
    screen.playerResultsParent = &rows;
    // The template is a child of the same object that is set as the parent of the rows, so the
    // copies and the template share one coordinate space.
    screen.templatePlayerResultsRow = RowTemplate(rows);

    PanelUserRankinguUI& panel = RankPanel(canvas, screen);
    // The same panel is given to both the screen and the medal show, so they work with one rank
    // display.
    screen.panelUserRanking = &panel;
    show.panelUserRanking = &panel;

    SceneObject& buttonMenuRank = ScreenButton(canvas, "ButtonMenuRank", {-200, -320, 0}, &GameResultsManageruUI::OnClickMainMenuButton);
    // The button is made active by the helper and hidden here, as are the next battle and share
    // buttons below. The screen holds the references needed to bring them back.
    buttonMenuRank.SetActive(false);
    screen.buttonMenuRank = &buttonMenuRank;
    SceneObject& nextBattle = ScreenButton(canvas, "ButtonNextBattle", {200, -320, 0}, &GameResultsManageruUI::OnClickPlayButton);
    nextBattle.SetActive(false);
    screen.nextBattle = &nextBattle;

    // Must follow the lines that create the rows and set screen.header: both objects are passed
    // in, and an earlier call would hand over a null header.
    panel.LikeRateScript = &BuildResultsPromotions(canvas, screen, {&rows, screen.header.Get()});

    SceneObject& share = ScreenButton(canvas, "ButtonShareFB", {560, -320, 0}, &GameResultsManageruUI::OnClickShareButton);
    share.SetActive(false);
    screen.shareFBButton = &share;
    // The text object also carries the animator, so the notice is animated as a whole. The
    // controller gets its parameter, layer and state before it is assigned to the animator.
    SceneObject& shared = Label(canvas, "ShareFbInfo", {560, -260, 0}, "Shared!").GetGameObject();
    auto states = std::make_shared<AnimatorController>();
    states->AddParameter("State", AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Hidden");
    auto& notice = shared.AddComponent<Animator>();
    notice.Controller(states);
    screen.shareFbInfo = &notice;

    AddCountingInbox(canvas);
    // The pop-up has to be built before the search by name that follows. If the search finds
    // nothing, the screen's field is left unset.
    BuildCoinsPopUp();
    if (SceneObject* popUp = FindObject(PanelCoinsPurchasedDynauUI::ObjectName))
        screen.panelCoinsPurchased = popUp->GetComponent<PanelCoinsPurchasedDynauUI>();
}

} // namespace

// The row is registered along with the scene because the scene builder loads it by path.
// Registering the scene alone would leave the results without a row template.
void RegisterGameResultsScene() {
    Resources::Register(PlayerResultsRowPath, &BuildRow);
    SceneRegistry::Register(AppConstant::SceneGameResults(), &BuildGameResultsScene);
}

} // namespace zv::content
