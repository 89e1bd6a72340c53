/*
 * Connects one vehicle in a match to its network view. OnNetworkInstantiate hooks up the view's
 * stream, then Update retries the set-up from the spawn record until it succeeds or the record is
 * refused. After that the owner's state goes out through OnSerialize, while other clients store it
 * in OnDeserialize as targets that Smooth approaches frame by frame. Shots, hits and other events
 * travel as remote calls, which OnRemoteCall checks for sender and argument types before acting on
 * them. The view of this client's own vehicle is kept in file-level state shared by all instances.
 */
#include "netmatch/TankNetwork.h"

#include <cmath>

#include "bots/MenuAiManager.h"
#include "chat/BadWords.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/CtfManager.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/ChatBoardManager.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankInstantiation.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "vehicles/DriveParameters.h"
#include "vehicles/PlayerTracksController.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"
#include "vehicles/WalkParameters.h"
#include "weapons/EffectManager.h"

namespace zv {

using platform::RealtimeValue;
using Type = platform::RealtimeValue::Type;

namespace {
// The pointer is weak so that this state does not keep a view alive; once the view is gone,
// MyNetView gives none.
struct State {
    std::weak_ptr<platform::NetworkView> myNetView;
};
State state;
// The constant exists for its side effect: its initialiser registers the hook, and the comma
// expression then yields true. An engine reset therefore forgets the own view of the match before.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The engine's vector tolerance: a squared distance below 1e-10 is the zero vector.
bool IsZero(engine::Vector3 v) { return v == engine::Vector3::zero(); }

std::string Text(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Text(engine::Quaternion q) {
    return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " +
           std::to_string(q.w) + ")";
}

// The arguments of each match remote call, in order.
bool HasTypes(const std::vector<RealtimeValue>& args, std::initializer_list<Type> types) {
    // The count is compared first, which keeps the indexing below in range. Surplus arguments are
    // refused just like missing ones.
    if (args.size() != types.size()) return false;
    std::size_t i = 0;
    for (Type t : types)
        if (!args[i++].Is(t)) return false;
    return true;
}

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// ---- identity ----

VehicleController* TankNetwork::Vehicle() {
    // Looked up on first use, so this works before Awake has run, and a look-up that found nothing
    // is tried again on the next call.
    if (!tankController) tankController = GetComponent<VehicleController>();
    return tankController.Get();
}

// Zero stands for a vehicle without a view.
int TankNetwork::NetId() const { return view_ ? view_->Id() : 0; }

// This asks the vehicle's flag, not the view. The two differ for bots, whose views belong to the
// hosting client, and during a rejoin, when the vehicle is claimed before its view is handed over.
bool TankNetwork::IsMine() const { return tankController && tankController->isMine; }

bool TankNetwork::IsResponding() const {
    // Awake sets the time stamp too, so a new vehicle counts as responding before its first item
    // arrives.
    return engine::Time::TimeSinceStart() - lastReadMessageTime < validRespondTimeout;
}

// The returned pointer does not hold the view, so callers should use it at once rather than store
// it.
platform::NetworkView* TankNetwork::MyNetView() { return state.myNetView.lock().get(); }

bool TankNetwork::Online() const { return !GameNetwork::IsOfflineGame(); }

// ---- lifecycle ----

void TankNetwork::Awake() {
    transform = &GetTransform();
    // Without a network there is nothing to exchange, so the component switches itself off. The
    // transform is set before this return and is available offline as well.
    if (GameNetwork::IsOfflineGame()) {
        SetEnabled(false);
        return;
    }
    isReadyToGetNetMsgs = false;
    lastReadMessageTime = engine::Time::TimeSinceStart();
    tankController = GetComponent<VehicleController>();
    trackController = GetComponent<TrackController>();
    // The targets start at the spawn pose, so smoothing has nothing to correct until the first
    // item arrives.
    correctPlayerPos = transform->Position();
    correctPlayerRot = transform->Rotation();
}

void TankNetwork::OnDestroy() {
    if (!view_) return;
    // The view is shared and may outlive this component. Both callbacks capture this object, so
    // leaving them in place would let the view call into a destroyed one.
    view_->serialize = nullptr;
    view_->deserialize = nullptr;
}

void TankNetwork::OnNetworkInstantiate(std::shared_ptr<platform::NetworkView> view) {
    if (!view) return;
    view_ = std::move(view);
    view_->serialize = [this](std::vector<std::uint8_t>& out) { OnSerialize(out); };
    view_->deserialize = [this](const std::vector<std::uint8_t>& item, int) { OnDeserialize(item); };
    if (VehicleController* vehicle = Vehicle()) vehicle->StopCullingAndHideLod();
    // Set-up is left to Update, because it needs a ready game manager, which may not exist yet
    // when the view is reported.
    isSetupPending = true;
}

void TankNetwork::Update() {
    if (isSetupPending) {
        // The order matters: the record is touched only once the manager is ready and the old
        // connection is gone. A refused record ends the waiting too, while any other failure
        // leaves the flag set and the set-up runs again next frame.
        if (GameManager::IsReady() && !WaitsForOwnOldConnection() && (OnNetInstantiateReady() || recordRefused_))
            isSetupPending = false;
        return;
    }
    RequestOwnershipWhileRejoining();
    // A view owned here is moved by this client's own simulation; pulling it toward received poses
    // would fight that.
    if (view_ && !view_->IsMine() && isReadyToGetNetMsgs) Smooth();
}

// ---- set-up ----

bool TankNetwork::OnNetInstantiateReady() {
    if (!view_ || recordRefused_) return false;
    if (view_->synchronization != platform::NetworkView::Synchronization::Unreliable)
        engine::Log::Warning("Vehicle view " + std::to_string(NetId()) +
                             " does not send its state unreliably: synchronization Off");
    std::optional<TankNetDto> dto = TankNetDto::FromInstantiationData(view_->InstantiationData());
    if (!dto) {
        // The same bytes never decode later: the vehicle stays unset rather than retrying each frame.
        engine::Log::Error("Vehicle " + std::to_string(NetId()) + " left unset: its record does not decode");
        recordRefused_ = true;
        return false;
    }
    engine::Log::Info("TankNetwork PlayerId: " + std::to_string(dto->PlayerId()));
    // The player id decides whose name, health and statistics the vehicle is tied to, so a creator
    // may not use another member's. The answer is final, as with an undecodable record.
    if (!TankInstantiation::IsPlayerIdOfCreator(*view_, dto->PlayerId())) {
        engine::Log::Error("Vehicle " + std::to_string(NetId()) + " left unset: player id " +
                           std::to_string(dto->PlayerId()) + " does not belong to member " +
                           std::to_string(view_->CreatorNumber()));
        recordRefused_ = true;
        return false;
    }
    VehicleController* vehicle = Vehicle();
    // A missing controller is no refusal: returning false keeps the set-up pending for another
    // try.
    if (!vehicle) return false;
    record_ = dto;

    bool isMine = false;
    bool isAI = false;
    // With bots active, this client owns the views of its bots as well as its own, so ownership
    // cannot tell them apart and the player id has to. If the own id is 1, records 1 and 2 both
    // get isAI, but only record 1 gets isMine.
    const bool hostsThisBot = MenuAiManager::IsActiveAI() && view_->IsMine();
    if (hostsThisBot) {
        if (RoomPropsManager* props = RoomPropsManager::Instance()) props->SetRoomCustomPropertiesForMyTank(*dto);
        isAI = true;
        isMine = dto->PlayerId() == GameConfig::Player().ID;
    } else {
        isMine = view_->IsMine();
    }

    std::string nick = dto->NickName().value_or("");
    // Word filtering is for other players' names; the local player's own nick skips it.
    if (!isMine) nick = BadWords::ReplaceBadWordsWithGoodOnes(nick);
    vehicle->NickName(UserManager::MakeNickNameValid(nick));
    vehicle->PlayerId(dto->PlayerId());
    vehicle->isTeamA = dto->IsTeamA();
    vehicle->IsPlatinum(dto->IsPlatinum());

    // A rejoining client takes its old vehicle back by nick, but only once that vehicle's owner has
    // left the room; otherwise a member sharing the nick would hand over its vehicle.
    const bool rejoining = GameNetManager::IsReconnecting();
    if (rejoining && !view_->IsMine() &&
        StringUtils::RemoveClanTagFromNick(vehicle->NickName()) == PropertiesManager::PlayerName()) {
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        // Finding no member under the owner's number means that the old connection has left. The
        // vehicle is then treated as own at once, and wantsOwnership_ keeps asking for the view
        // until it follows.
        if (client && !client->FindMember(view_->OwnerNumber())) {
            isMine = true;
            wantsOwnership_ = true;
            GameManager* gm = GameManager::Instance();
            engine::Log::Info("Last position: " + Text(transform->Position()));
            engine::Log::Info("Last rotatin: " + Text(transform->Rotation()));
            // The manager holds the pose that OnSerialize saved with the last item sent, so the
            // vehicle resumes where this client left it instead of at the pose the view was made
            // with.
            if (gm) {
                engine::Log::Info("Last position: " + Text(gm->lastMyTankPosition));
                engine::Log::Info("Last rotatin: " + Text(gm->lastMyTankRotation));
                transform->SetPositionAndRotation(gm->lastMyTankPosition, gm->lastMyTankRotation);
            }
            engine::Log::Info("Last position: " + Text(transform->Position()));
            engine::Log::Info("Last rotatin: " + Text(transform->Rotation()));
        }
    }
    // From here on IsMine answers from this flag, even if the view still has its former owner.
    vehicle->isMine = isMine;

    Setup(isMine);
    vehicle->SetupSettings(dto->TankId(), isMine, dto->CurrentTankSettings(), isAI);

    GameManager* gm = GameManager::Instance();
    // Health stored in the room covers vehicles that were hit before this client joined. It is
    // applied after SetupSettings so that the settings cannot overwrite it: above zero it is set,
    // at exactly zero the vehicle is destroyed without a shooter, and a negative value changes
    // nothing.
    if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) {
        const int hp = props->GetHPTankFromRoomProp(dto->PlayerId());
        if (hp > 0) vehicle->CurrentHP(hp);
        else if (hp == 0 && gm) gm->DestroyTank(nullptr, vehicle, nullptr);
    }
    if (gm) gm->OnTankJoinedTheGame(vehicle);
    // Opens the gate for the stream. Items that came earlier only refreshed the time stamp,
    // because their values would have reached a vehicle without settings.
    isReadyToGetNetMsgs = true;
    // Everything below concerns the local player's vehicle: controls, flag mode, room properties
    // and the rejoin.
    if (!isMine) return true;

    if (rejoining) {
        if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny())
            GameStats::Instance().GetPlayerStats(dto->PlayerId()).Damage(props->GetDamageTankFromRoomProp(dto->PlayerId()));
    }
    if (gm) gm->SetupMyTank(vehicle);
    if (CtfManager* ctf = CtfManager::Instance()) ctf->Setup(this, vehicle, vehicle->isTeamA);
    // A hosting client published these properties near the top of this method, and on a rejoin the
    // room's stored values have just been read back, so neither writes them here.
    if (!rejoining && !hostsThisBot) {
        if (RoomPropsManager* props = RoomPropsManager::Instance()) props->SetRoomCustomPropertiesForMyTank(*dto);
    }
    if (rejoining) {
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade())
            engine::Log::Info("Local player: " + std::to_string(client->LocalNumber()));
        // The first request goes out right away; Update repeats it as long as the view is not
        // ours.
        RequestOwnershipWhileRejoining();
        GameGuiManager* gui = GameGuiManager::Instance();
        if (gui) gui->ActivateChat();
        // Clearing the flag ends the rejoin for every vehicle, so those set up later neither wait
        // for an old connection nor get claimed by nick. The tests in this method use the local
        // copy and are not affected.
        GameNetManager::IsReconnecting(false);
        // The vehicle may have been destroyed before the rejoin, as stored health of zero shows.
        // The player then gets the spectator view, and the controls and the chat opened just above
        // are taken away again.
        if (vehicle->IsDestroyed() && gm) {
            gm->DeactivateTankGui(vehicle);
            gm->DeactivateMyTankControll();
            if (gui) {
                gui->DeActivateChat();
                gui->ShowOnKillSPectate();
            }
        }
    }
    return true;
}

void TankNetwork::Setup(bool isMine) {
    if (VehicleController* vehicle = Vehicle()) vehicle->Setup(isMine);
    if (isMine) {
        // Bots never get here with isMine set, so a host's shared view stays that of its own
        // vehicle.
        if (view_) state.myNetView = view_;
        GameGuiManager* gui = GameGuiManager::Instance();
        if (GameNguiController* panel = gui ? gui->gameNguiController.Get() : nullptr) {
            panel->SetFireButtonCtrl();
            FireButton::SetupFireButtons(panel->fireBtnCtr());
        }
    }
    // The view id makes object names distinct: Tank with view 1001 becomes Tank1001. Each call
    // appends it again, so Setup is meant to run once per object.
    if (view_) GetGameObject().SetName(GetGameObject().Name() + std::to_string(NetId()));
}

// A rejoin is faster than the server's timeout of the old connection. Set up while that connection
// still owns it, the own vehicle would stay a remote copy for good: its set-up waits until the
// server has let the old connection go.
bool TankNetwork::WaitsForOwnOldConnection() {
    if (!GameNetManager::IsReconnecting() || !view_ || view_->IsMine()) return false;
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    // Once the owner has left, this returns false, and the set-up goes ahead into its branch that
    // takes the vehicle back.
    if (!client || !client->FindMember(view_->OwnerNumber())) return false;
    // Update asks every frame while waiting, so the record is decoded once and the answer kept.
    if (!ownNickChecked_) {
        ownNickChecked_ = true;
        const std::optional<TankNetDto> dto = TankNetDto::FromInstantiationData(view_->InstantiationData());
        // The nick is cleaned with the same steps as in OnNetInstantiateReady. If the two
        // differed, a vehicle could be waited for here and then not be recognised there.
        const std::string nick = dto ? UserManager::MakeNickNameValid(
                                           BadWords::ReplaceBadWordsWithGoodOnes(dto->NickName().value_or("")))
                                     : std::string();
        // A record that does not decode is not waited for; the set-up then runs and refuses it.
        hasOwnNick_ = dto && StringUtils::RemoveClanTagFromNick(nick) == PropertiesManager::PlayerName();
        if (hasOwnNick_)
            engine::Log::Info("Vehicle " + std::to_string(NetId()) + " waits for member " +
                              std::to_string(view_->OwnerNumber()) + " to leave");
    }
    return hasOwnNick_;
}

void TankNetwork::RequestOwnershipWhileRejoining() {
    if (!wantsOwnership_ || !view_) return;
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    // The wish ends when the view has been handed over or the match has finished, since nothing is
    // left to drive then.
    if (view_->IsMine() || (gm && gm->IsGameOver())) {
        wantsOwnership_ = false;
        return;
    }
    const float now = engine::Time::TimeSinceStart();
    // Update calls this each frame, so the interval limits how often the service is asked. The
    // next time is fixed even when there is no client to send through.
    if (now < nextOwnershipRequestTime_) return;
    nextOwnershipRequestTime_ = now + OwnershipRequestIntervalSeconds;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->RequestOwnership(*view_);
}

// ---- state stream ----

void TankNetwork::OnSerialize(std::vector<std::uint8_t>& out) {
    VehicleController* vehicle = Vehicle();
    // Leaving out untouched means this vehicle adds no item. A position of zero counts as not
    // placed yet, and Smooth likewise ignores such a target.
    if (!vehicle || vehicle->IsTankDeadAndParalized() || IsZero(transform->Position())) return;
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    if (gm && gm->IsGameOver()) return;
    TankMessage msg(*transform);
    msg.TurretLocalRotation = vehicle->GetTurretLocalRotation();
    msg.GunLocalRotation = vehicle->GetGunLocalRotation();
    if (TrackController* model = trackController.Get()) {
        msg.AccelG = model->accelG();
        msg.SteerG = model->steerG();
        // Only these kinds of model give track values; for the rest both stay zero. A walker uses
        // the same two fields for its animation.
        if (dynamic_cast<PlayerTracksController*>(model) || dynamic_cast<DriveParameters*>(model) ||
            dynamic_cast<WalkParameters*>(model)) {
            msg.LeftTrackRpm = model->leftTrackRpm;
            msg.RightTrackRpm = model->rightTrackRpm;
        }
    }
    msg.CurrentSpeedSquare = vehicle->CurrentSpeedSquare();
    msg.IsDestroyed = vehicle->IsDestroyed();
    out = msg.Serialize(lastTankMsg);
    // Limited to the own vehicle: a host also serialises its bots, and their poses would replace
    // the one a rejoin needs.
    if (vehicle->isMine && gm) {
        gm->lastMyTankPosition = msg.Position;
        gm->lastMyTankRotation = msg.Rotation;
    }
    // Must follow Serialize, which needs the former message; stored earlier, it would be compared
    // with itself and changed joints or inputs would never be sent.
    lastTankMsg = msg;
}

void TankNetwork::OnDeserialize(const std::vector<std::uint8_t>& item) {
    // Stamped before decoding, so even an item that is refused or not yet wanted shows that the
    // owner is still sending.
    lastReadMessageTime = engine::Time::TimeSinceStart();
    std::optional<TankMessage> msg = TankMessage::Deserialize(item);
    VehicleController* vehicle = Vehicle();
    if (!msg || !isReadyToGetNetMsgs || !vehicle || vehicle->IsTankDeadAndParalized()) return;
    // A field absent from the item did not change, so its earlier target stays. Pose and joints
    // are only stored here for Smooth to approach, whereas inputs and speed take effect at once.
    if (msg->IsPosition) correctPlayerPos = msg->Position;
    if (msg->IsRotation) correctPlayerRot = msg->Rotation;
    // A culled copy is not smoothed, so it stands where the owner is.
    if (vehicle->IsCulled()) transform->SetPositionAndRotation(correctPlayerPos, correctPlayerRot);
    if (msg->IsTurretLocalRotation) correctPlayerTurretLocalRot = msg->TurretLocalRotation;
    if (msg->IsGunLocalRotation) correctPlayerGunLocalRot = msg->GunLocalRotation;
    if (TrackController* model = trackController.Get()) {
        if (msg->IsAccelG) model->accelG(msg->AccelG);
        if (msg->IsSteerG) model->steerG(msg->SteerG);
    }
    if (msg->IsCurrentSpeedSquare) vehicle->CurrentSpeedSquare(msg->CurrentSpeedSquare);
    if (msg->IsLeftTrackRpm) leftTrackRpm = msg->LeftTrackRpm;
    if (msg->IsRightTrackRpm) rightTrackRpm = msg->RightTrackRpm;
    // The destroyed flag comes with every item sent after the destruction, so the second test lets
    // it act once. Credit goes to the last shooter named by a hit call on this vehicle's
    // component.
    if (msg->IsDestroyed && !vehicle->IsDestroyed()) {
        if (GameManager* gm = GameManager::Instance()) gm->DestroyTank(transform, vehicle, lastShooter.Get());
    }
}

void TankNetwork::Smooth() {
    VehicleController* vehicle = Vehicle();
    if (!vehicle || IsZero(correctPlayerPos)) return;
    // A vehicle claimed during a rejoin is already own while its view is not, and the owner's old
    // targets must not drag it back.
    if (vehicle->isMine || vehicle->IsTankDeadAndParalized()) return;
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    // When items stop coming or the match is over, the last track values would keep the wheels
    // turning, so they fall to zero.
    if ((leftTrackRpm != 0 || rightTrackRpm != 0) &&
        (vehicle->IsTankDeadAndParalized() ||
         engine::Time::TimeSinceStart() - lastReadMessageTime > StateTimeoutSeconds || (gm && gm->IsGameOver()))) {
        leftTrackRpm = 0;
        rightTrackRpm = 0;
    }
    const float dt = engine::Time::DeltaTime();
    // The share of the remaining way covered this frame. With a smoothing of 5, a frame of 0.1 s
    // covers half of it; the clamp makes a very long frame land on the target instead of
    // overshooting.
    const float t = engine::Mathf::Clamp01(dt * PoseSmoothing);
    // Offsets below the deviation are left alone, so a resting copy does not creep after tiny
    // differences.
    if (engine::Vector3::Distance(transform->Position(), correctPlayerPos) > samePosDeviation && !vehicle->IsStopCulling())
        transform->SetPosition(engine::Vector3::Lerp(transform->Position(), correctPlayerPos, t));
    if (engine::Quaternion::Angle(transform->Rotation(), correctPlayerRot) > sameAnglesDeviation)
        transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), correctPlayerRot, t));
    const engine::Quaternion turret = vehicle->GetTurretLocalRotation();
    if (engine::Quaternion::Angle(turret, correctPlayerTurretLocalRot) > sameAnglesDeviation)
        vehicle->SetTurretLocalRotation(engine::Quaternion::Lerp(turret, correctPlayerTurretLocalRot, t));
    const engine::Quaternion gun = vehicle->GetGunLocalRotation();
    if (engine::Quaternion::Angle(gun, correctPlayerGunLocalRot) > sameAnglesDeviation)
        vehicle->SetGunLocalRotation(engine::Quaternion::Lerp(gun, correctPlayerGunLocalRot, t));
    // The pose is kept current for a culled copy too; only the wheels and tracks are skipped.
    if (vehicle->IsCulled()) return;
    UpdateModelVisuals(dt);
}

void TankNetwork::UpdateModelVisuals(float dt) {
    TrackController* model = trackController.Get();
    if (!model) return;
    // A driven, rolling or tracked copy only shows its wheels and tracks; the speed it shows follows the
    // owner's. A tracked copy drops the inputs it received in its own next physics step.
    if (dynamic_cast<PlayerTracksController*>(model) || dynamic_cast<DriveParameters*>(model)) {
        // Track speeds are blended at their own rate, starting from what the model shows now, so a
        // jump in the received value appears as a gradual change.
        const float t = engine::Mathf::Clamp01(dt * DriveReplaySmoothing);
        model->leftTrackRpm = engine::Mathf::Lerp(model->leftTrackRpm, leftTrackRpm, t);
        model->rightTrackRpm = engine::Mathf::Lerp(model->rightTrackRpm, rightTrackRpm, t);
        model->UpdateWheelsVisualOnly(dt, model->leftTrackRpm, model->rightTrackRpm);
        return;
    }
    // A walker replays its gait from the received values rather than driving from inputs.
    if (auto* walker = dynamic_cast<WalkParameters*>(model)) {
        // These are copied without blending because one of them is an animation state: gliding
        // from 1 to 3 would pass through state 2.
        walker->leftTrackRpm = leftTrackRpm;
        walker->rightTrackRpm = rightTrackRpm;
        walker->UpdateWheelsVisualOnlyNet(leftTrackRpm, engine::Mathf::TruncateToInt(rightTrackRpm));
        return;
    }
    // Any other model is run from the received inputs, which OnDeserialize put into it.
    model->UpdateWheels(model->accelG(), model->steerG());
}

// ---- remote calls: senders ----

void TankNetwork::Send(const std::string& name, std::vector<RealtimeValue> args) {
    // Calls made offline or before a view is bound are dropped silently, so the senders below need
    // no checks of their own. Those senders put NetId first, and OnRemoteCall compares it with the
    // receiving view.
    if (!Online() || !view_) return;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Rpc(*view_, name, args);
}

void TankNetwork::SendEventEnemyTankIsHit(int enemyNetId, int force) {
    Send("RPC_EnemyIsHit", {NetId(), enemyNetId, force});
}

void TankNetwork::SendEventCtf(int ctfEvent) { Send("RPC_CtfEvents", {NetId(), ctfEvent}); }

void TankNetwork::SendEventShellIsFired(engine::Vector3 toTarget) { Send("RPC_ShellIsFired", {NetId(), toTarget}); }

void TankNetwork::SendEventShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int barrelIndex, bool with_new_action) {
    Send("RPC_ShellIsFiredFromGunBarrel", {NetId(), toTarget, barrelIndex, with_new_action});
}

void TankNetwork::SendEventRocketShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int indexRoute,
                                                           VehicleController* targetVhc, int indexLaucher,
                                                           bool with_new_action) {
    GameManager* gm = GameManager::Instance();
    // With a networked target, its id is sent so that every client aims at its own copy of that
    // vehicle. Without one, the fixed point is sent instead.
    TankNetwork* target = targetVhc && gm ? gm->GetTankNetworkByTransform(&targetVhc->GetTransform()) : nullptr;
    if (target)
        Send("RPC_RocketShellIsFiredOnTankFromGunBarrel",
             {NetId(), target->NetId(), indexRoute, indexLaucher, with_new_action});
    else
        Send("RPC_RocketShellIsFiredFromGunBarrel", {NetId(), toTarget, indexRoute, indexLaucher, with_new_action});
}

void TankNetwork::SendEventShellReloading(int barrelIndex) {
    engine::Log::Info("SEND RELOADING");
    Send("RPC_ShellIsReloading", {NetId(), barrelIndex});
}

void TankNetwork::SendEventTeleport(engine::Vector3 teleport_position) {
    // The cached transform is set in Awake; before that the position is read directly.
    Send("RPC_Teleport", {NetId(), transform ? transform->Position() : GetTransform().Position(), teleport_position});
}

// ---- remote calls: receivers ----

void TankNetwork::Refuse(const platform::RemoteCall& call, const std::string& reason) {
    // The key joins sender and reason, such as "3|wrong arguments", so a repeated fault is logged
    // once for this vehicle. Another call from the same sender that fails for the same reason is
    // dropped without a new line.
    const std::string key = std::to_string(call.senderNumber) + "|" + reason;
    if (!refusedSenders_.insert(key).second) return;
    engine::Log::Warning("Dropped " + call.name + " from member " + std::to_string(call.senderNumber) +
                         " on vehicle " + std::to_string(NetId()) + ": " + reason);
}

void TankNetwork::OnRemoteCall(const platform::RemoteCall& call) {
    if (!view_ || call.viewId != NetId()) return;
    // The stamp is the server's; only the view's owner speaks for its vehicle.
    if (call.senderNumber != view_->OwnerNumber()) return Refuse(call, "the sender does not own the view");
    const auto& a = call.args;
    const std::string& n = call.name;
    // Stays null until the manager is ready, so the branches that test it ignore calls arriving
    // too early. Such calls are not logged as refused, since the sender did nothing wrong.
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    const bool netReady = GameNetManager::IsReady();
    // Reads the first argument without a check, so it may run only after HasTypes has confirmed an
    // Int there.
    auto sourceIsThis = [&] { return a[0].AsInt() == NetId(); };

    if (n == "RPC_SetGameStartTime") {
        if (!HasTypes(a, {Type::Double})) return Refuse(call, "wrong arguments");
        const double t = a[0].AsDouble();
        // NaN fails every comparison, so the sign test alone would let it through into the match
        // clock.
        if (!std::isfinite(t) || t < 0) return Refuse(call, "the start time is not a time");
        if (netReady) GameNetManager::Instance()->SetGameStartTime(t);
    } else if (n == "RPC_SendCTBInfo") {
        if (!HasTypes(a, {Type::String})) return Refuse(call, "wrong arguments");
        CtfManager* ctf = CtfManager::Instance();
        if (gm && ChatBoardManager::IsReady() && ctf) ctf->GetBaseInfo(a[0].AsString(), Vehicle());
    } else if (n == "RPC_SendChatCommand") {
        if (!HasTypes(a, {Type::Int})) return Refuse(call, "wrong arguments");
        if (gm && ChatBoardManager::IsReady())
            ChatBoardManager::Instance()->AddRemoteChatMessage(gm->ResolvePlayerIdByNetId(call.viewId), a[0].AsInt());
    } else if (n == "RPC_EnemyIsHit") {
        if (!HasTypes(a, {Type::Int, Type::Int, Type::Int})) return Refuse(call, "wrong arguments");
        if (gm && netReady && sourceIsThis()) ReceiveEnemyIsHit(call);
    } else if (n == "RPC_CtfEvents") {
        if (!HasTypes(a, {Type::Int, Type::Int})) return Refuse(call, "wrong arguments");
        CtfManager* ctf = CtfManager::Instance();
        // The event is applied to the vehicle of this view, which the sender is known to own.
        if (ctf && ctf->IsReady() && netReady && sourceIsThis()) ctf->ApplyTankCtfEvents(a[1].AsInt(), Vehicle());
    } else if (n == "RPC_Teleport") {
        if (!HasTypes(a, {Type::Int, Type::Vector3, Type::Vector3})) return Refuse(call, "wrong arguments");
        if (netReady && Vehicle() && sourceIsThis()) ReceiveTeleport(call);
    } else {
        VehicleController* vehicle = Vehicle();
        // The weapon calls below act on the vehicle itself, so they share one test for the
        // controller and the net manager.
        const bool ready = netReady && vehicle;
        if (n == "RPC_ShellIsFired") {
            if (!HasTypes(a, {Type::Int, Type::Vector3})) return Refuse(call, "wrong arguments");
            if (ready && sourceIsThis()) vehicle->Fire(a[1].AsVector3());
        } else if (n == "RPC_ShellIsFiredFromGunBarrel") {
            if (!HasTypes(a, {Type::Int, Type::Vector3, Type::Int, Type::Bool})) return Refuse(call, "wrong arguments");
            if (ready && sourceIsThis()) vehicle->Fire(a[1].AsVector3(), a[2].AsInt(), a[3].AsBool());
        } else if (n == "RPC_RocketShellIsFiredFromGunBarrel") {
            if (!HasTypes(a, {Type::Int, Type::Vector3, Type::Int, Type::Int, Type::Bool}))
                return Refuse(call, "wrong arguments");
            if (ready && sourceIsThis()) vehicle->FireRocket(a[1].AsVector3(), a[2].AsInt(), a[3].AsInt(), a[4].AsBool());
        } else if (n == "RPC_RocketShellIsFiredOnTankFromGunBarrel") {
            if (!HasTypes(a, {Type::Int, Type::Int, Type::Int, Type::Int, Type::Bool}))
                return Refuse(call, "wrong arguments");
            if (!ready || !sourceIsThis()) return;
            GameManager* manager = GameManager::Instance();
            // The id is resolved to this client's copy of the target. It may no longer exist, in
            // which case FireRocketToTank receives null.
            VehicleController* target = manager ? manager->GetTankControllerByNetId(a[1].AsInt()) : nullptr;
            vehicle->FireRocketToTank(target, a[2].AsInt(), a[3].AsInt(), a[4].AsBool());
        } else if (n == "RPC_ShellIsReloading") {
            if (!HasTypes(a, {Type::Int, Type::Int})) return Refuse(call, "wrong arguments");
            if (ready && sourceIsThis()) vehicle->WeaponReloading(a[1].AsInt());
        } else {
            // An unknown name is refused by the same route as wrong arguments and so is logged
            // once per sender.
            return Refuse(call, "no such call");
        }
    }
}

void TankNetwork::ReceiveEnemyIsHit(const platform::RemoteCall& call) {
    // Needs no null test, because OnRemoteCall gets here only with a ready manager.
    GameManager* gm = GameManager::Instance();
    engine::Transform* shooter = gm->GetTankTransformByNetId(call.args[0].AsInt());
    engine::Transform* enemy = gm->GetTankTransformByNetId(call.args[1].AsInt());
    // Remembered even when the enemy is not found, and set to none when the shooter is unknown.
    // OnDeserialize passes it on if the stream later reports this vehicle destroyed.
    lastShooter = shooter;
    // Damage never heals.
    const int force = std::max(0, call.args[2].AsInt());
    if (shooter && enemy) gm->HitTankByHP(enemy, force, shooter);
}

void TankNetwork::ReceiveTeleport(const platform::RemoteCall& call) {
    const engine::Vector3 destination = call.args[1].AsVector3();
    const engine::Vector3 start = call.args[2].AsVector3();
    // Both points are tested before any effect is placed, since NaN or infinity is no position in
    // the scene. The vehicle is not moved here; its new position arrives with the state stream.
    if (!IsFinite(destination) || !IsFinite(start)) return Refuse(call, "the teleport is not a place");
    GameManager* gm = GameManager::Instance();
    VehicleController* vehicle = gm ? gm->GetTankControllerByNetId(call.args[0].AsInt()) : nullptr;
    if (!vehicle) return;
    vehicle->StopCullingAndHideLod();
    gm->HideOTMInTeleport(vehicle);
    EffectManager::CreateTransportCompleteEffect(start);
    EffectManager::CreateTransportCompleteEffect(destination);
}

// ---- ownership and leaving ----

void TankNetwork::OnOwnershipRequest(const platform::RealtimeMember& requester) {
    // The request is only logged; nothing is granted or denied here.
    engine::Log::Info("OnOwnershipRequest(): Player " + requester.name + " requests ownership of: " +
                      std::to_string(NetId()) + ".");
}

void TankNetwork::OnOwnershipTransferred(int /*previousOwner*/) {
    // Both tests are needed: a client that takes over a bot's view owns that view, but the vehicle
    // is not its player's and must not replace the shared own view.
    if (view_ && view_->IsMine() && IsMine()) state.myNetView = view_;
}

void TankNetwork::OnLeftRoom() { engine::Log::Info("Player " + GetGameObject().Name() + " left the game."); }

void TankNetwork::DestroySceneObject() {
    GetGameObject().SetActive(false);
    engine::Destroy(&GetGameObject());
}

} // namespace zv
