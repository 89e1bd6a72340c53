/*
 * Turns ping readings into a dot colour and a running count of very bad ones. Start takes the
 * first reading and starts the clock that Update compares with PingDelayInSec. The third very bad
 * reading runs SetLabelBadPing, which connects to the bad-ping server if the mode, the stored
 * setting and the lobby allow it.
 */
#include "match_hud/PingController.h"

#include <string>

#include "backend/BackEndManager.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/Time.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LobbyManageruUI.h"
#include "netmatch/TeamPlay.h"
#include "profile/DaoManagerEncrypted.h"

namespace zv {

void PingController::Start() {
    if (textBadPing) GameObjectUtils::DeActivate(textBadPing.Get());
    time = engine::Time::TimeSinceStart();
    ReadPing();
}

void PingController::Update() {
    const float now = engine::Time::TimeSinceStart();
    if (now - time > static_cast<float>(PingDelayInSec)) {
        time = now;
        ReadPing();
    }
}

void PingController::ReadPing() {
    if (!GameNetwork::IsInRoom()) return;
    const int p = GameNetwork::PingMs();
    if (imageDot) {
        // With the default limits 150 is still good, 151 to 299 normal, and 300 or more bad.
        if (p <= goodPinkTo)
            imageDot->color = colorGoodPing;
        else if (p < badPingFrom)
            imageDot->color = colorNormalPing;
        else
            imageDot->color = colorBadPing;
    }
    // Better readings do not reset the count, so the three need not follow one another. With the
    // defaults 500 counts and 499 does not.
    if (p >= badPingFrom && p >= stopPing) {
        ++countBadPing;
        // Only the reading that makes it three: the switch happens at most once.
        if (countBadPing == 3) SetLabelBadPing();
    }
}

void PingController::SetLabelBadPing() {
    // Reported before the checks below, so the event goes out even where no switch follows.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->BackEndAnalytics("Bad Ping");
    if (TeamPlay::IsBrigadeWar() || TeamPlay::TeamPlayId() != 0) return;
    if (DaoManager::ReadInt(PingStopKey, PingStopDefault) != 1) return;
    LobbyManageruUI* lobby = LobbyManageruUI::Instance();
    if (!lobby) {
        // The offline match and a match scene run without the lobby: there is no server to move to.
        HVDebug::Log("Bad ping: no lobby to switch server");
        return;
    }
    if (lobby->IsBadPing()) return;
    lobby->ConnectToBadPingServer();
    if (textBadPing) GameObjectUtils::Activate(textBadPing.Get());
}

} // namespace zv
