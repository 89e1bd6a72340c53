#pragma once

#include <string>

namespace zv {

// Reads the signed-in social network user's name.
class FBUtils {
public:
    std::string result;
    std::string fbname;

    void GetFbName();

private:
    void UserCallBack(const std::string& rawResult);
};

} // namespace zv
