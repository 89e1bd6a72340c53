#include "chat/BadWords.h"

#include "engine/Engine.h"

namespace zv {

namespace {
const std::vector<std::string> kBuiltIn = {
    // Latin words masked with '*'; the first two match only at a word start, the second with a
    // wildcard letter.
    "\\bdamn/d**n", "\\bcr.p/cr*p", "idiot/i***t", "stupid/s****d", "moron/m***n", "loser/l***r", "dumb/d**b",
    "jerk/j**k", "noob/n**b", "lame/l**e", "trash/t***h", "clown/c***n", "fool/f**l", "dork/d**k", "twit/t**t",
    // Latin words with letters dotted out.
    "sucker/s..ker", "scum/s..m",
    // Latin words shown as another word.
    "crappy/bad", "stinky/smelly", "dummy/friend", "nerd/expert", "weirdo/original", "freak/fan",
    // Cyrillic words masked with '*'.
    "\u0434\u0443\u0440\u0430\u043a/\u0434***\u043a", "\u0438\u0434\u0438\u043e\u0442/\u0438***\u0442",
    "\u0442\u0443\u043f\u043e\u0439/\u0442***\u0439", "\u043b\u043e\u0445/\u043b*\u0445",
    "\u0443\u0440\u043e\u0434/\u0443**\u0434", "\u043a\u043e\u0437\u0451\u043b/\u043a***\u043b",
    "\u0431\u0430\u043b\u0431\u0435\u0441/\u0431****\u0441", "\u0431\u043e\u043b\u0432\u0430\u043d/\u0431****\u043d",
    "\u043e\u043b\u0443\u0445/\u043e**\u0445", "\u0447\u043c\u043e/\u0447*\u043e",
    // A Cyrillic word with a letter dotted out.
    "\u0433\u0430\u0434/\u0433.\u0434",
    // Cyrillic words shown as another word.
    "\u0434\u0443\u0440\u0430\u0447\u043e\u043a/\u0434\u0440\u0443\u0433",
    "\u0442\u0443\u043f\u0438\u0446\u0430/\u0443\u043c\u043d\u0438\u043a",
    "\u043d\u0443\u0431/\u043d\u043e\u0432\u0438\u0447\u043e\u043a",
    "\u043b\u0443\u0437\u0435\u0440/\u0438\u0433\u0440\u043e\u043a",
    // Symbols.
    "#/.", "%/.",
};

struct State {
    std::vector<std::string> pairs = kBuiltIn;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

const std::vector<std::string>& BadWords::badGoodPairs() { return state.pairs; }

void BadWords::AddNewPairs(const std::vector<std::string>& pairs) {
    state.pairs.insert(state.pairs.end(), pairs.begin(), pairs.end());
}

std::string BadWords::ReplaceBadWordsWithGoodOnes(const std::string& nick) { return nick; }

} // namespace zv
