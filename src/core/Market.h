#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zv {

enum class MarketId { GooglePlay = 0, Mobiroo = 1, iOS = 2, Amazon = 3, Samsung = 4 };

// The app store this build is made for: its id for the backend, the prefix of account ids that
// come from its sign-in, and the links the update and rating prompts open.
class Market {
public:
    virtual ~Market() = default;

    // Made on first use by Create().
    static Market& Instance();
    static std::unique_ptr<Market> Create();

    MarketId Id = MarketId::GooglePlay;
    // Absent for a store whose account ids carry no prefix.
    std::optional<std::string> AccountIdPrefix;
    std::string UpdateAppUrl;
    std::string RateAppUrl;

    virtual bool IsSupportedUpdateCheck() const { return !UpdateAppUrl.empty(); }
    int IdToInt() const;
    bool IsUpdateAppUrl() const { return !UpdateAppUrl.empty(); }
    bool IsRateAppUrl() const { return !RateAppUrl.empty(); }
    // The account id of a user of the store's or the platform's sign-in. Outside the editor the
    // user id is scrambled, so the same user gives the same text on every device and run.
    std::string GetAccountId(const std::string& platformUserId) const;

protected:
    Market() = default;
};

class Market_GooglePlay : public Market {
public:
    Market_GooglePlay();
};

class Market_Amazon : public Market {
public:
    Market_Amazon();
};

class Market_iOS : public Market {
public:
    Market_iOS();
};

class Market_Samsung : public Market {
public:
    Market_Samsung();
};

class Market_Mobiroo : public Market {
public:
    Market_Mobiroo();
};

} // namespace zv
