/*
 * Builds a nick by gluing two random table fragments together, sometimes changing the case or
 * putting a number in front, and ending with a number. CreateNickName draws a pattern, takes its
 * fragments through the get methods and hands the finished text to UserManager to be made valid.
 * Nothing here remembers earlier nicks, so the same one can come up again.
 */
#include "profile/UserName.h"

#include "core/StringUtils.h"
#include "engine/Random.h"
#include "profile/UserManager.h"

namespace zv {

namespace {
// Uniform over a..b, both ends included.
int Uniform(int a, int b) { return engine::Random::Range(a, b + 1); }

// Works on its own copy and changes a to z only, so digits and the bytes of non-ASCII letters stay
// as they are whatever the locale.
std::string ToUpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The table must hold at least one entry, because an index is taken without a test. Range leaves
// out its upper end, so size() itself is never drawn. The result refers into the table, and the
// get methods copy it on return.
const std::string& Pick(const std::vector<std::string>& table) {
    return table[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
}
} // namespace

// Short entries have two or three letters, long ones three or four. An entry listed twice is drawn
// twice as often. With a single separator each draw gives the same text; more can be added without
// touching the patterns.
UserName::UserName()
    : shortNames{
        "din", "piv", "urr", "cq", "cup", "to", "wys", "ocy", "yvu", "sar", "bbo", "kte", "wo", "lul", "jag",
        "iri", "exe", "em", "pyw", "vuh", "hoz", "iha", "zwo", "ata", "ggu", "riw", "bos", "rif", "ebi", "zi",
        "iv", "cny", "xuj", "pgu", "lma", "ed", "jzi", "wvi", "zow", "gbe", "cxi", "vev", "rke", "ox", "sac",
        "dca", "fot", "aba", "sos", "kba", "iva", "pa", "mfe", "hba", "lyb", "obi", "vwe", "hca", "wda", "ce",
        "mag", "bok", "veg", "tnu", "jac", "vok", "bym", "mga", "oho", "iko", "me", "mol", "odo", "eco",
        "cfa", "hre", "gji", "bze", "uge", "pel", "wif", "jim", "ere", "ofy", "dla", "mja", "lew", "sij",
        "bge", "rum", "ad", "ini", "who", "coc", "gis", "wuv", "eje", "uky", "cym", "apo", "rux", "uri",
        "tam", "pop", "gug", "ete", "nji", "psa", "jvi", "ut", "ym", "dik", "vku", "iwe", "hit", "rex", "gab",
        "lib", "abe", "yby", "nil", "vfo", "da", "fwa", "lhi", "lci", "gge", "aju", "ljy", "re", "mcu", "wij",
        "ylu", "zni", "did", "ef", "pex", "hum", "jky", "jaz", "bob", "gra", "avy", "xar", "emu", "upe",
        "wwy", "flu", "vam", "kum", "zu", "ti", "nit", "ur", "wit", "mka", "yto", "hpe", "xy", "nev", "ahi",
        "azi", "aja", "ofa", "vji", "ro", "uma", "esa", "zzy", "pku", "ge", "wli", "cur", "zja", "luj", "xa",
        "omy", "oki", "aj", "dyp", "ne", "viz", "jhy", "yja", "adu", "gaw", "el", "dwa", "uv", "av", "ado",
        "my", "cu", "az", "is", "yx", "pol", "oji",
      },
      longNames{
        "ars", "akis", "mith", "xtab", "andr", "gaph", "call", "boja", "gob", "bihe", "ribt", "suz", "sydo",
        "wugc", "kebl", "pejl", "zom", "ubiw", "uxur", "nynv", "xusu", "hah", "ces", "poxm", "hypi", "myhv",
        "def", "totr", "doni", "beco", "wivw", "kykb", "koh", "nysu", "demg", "lyzx", "jim", "cyro", "cehi",
        "amyn", "unek", "ijad", "gyd", "mihi", "lyvk", "abal", "tojj", "van", "ebet", "esur", "ilyk", "zukn",
        "jyta", "soro", "ibis", "hyp", "tawi", "cyjo", "jilo", "six", "dipo", "rysu", "waf", "axiw", "jids",
        "fuse", "cof", "byjo", "hezo", "vuje", "edeh", "bejg", "edyw", "gewe", "wij", "lyz", "zitp", "ivak",
        "sur", "ruwe", "ywyh", "kocl", "fyvi", "gos", "ibem", "cib", "bakr", "oryr", "tubw", "byna", "wigi",
        "wotp", "enej", "ufim", "hokg", "dix", "wemg", "juvz", "com", "xeku", "fura", "dycw", "big", "abar",
        "ijyr", "watr", "upih", "fizc", "awid", "ygaj", "joc", "veg", "ulav", "xelp", "unyw", "bob", "ripo",
        "mon", "tagn", "zopu", "ozil", "tiwt", "nul", "xacl", "fogu", "poja", "ojuh", "vog", "belx", "varf",
        "por", "yfem", "apyk", "jat", "bigo", "cim", "tulp", "piv", "tis", "fac", "razb", "zelx", "kuvy",
        "ixif", "naw", "hit", "cig", "jykm", "bac", "azow", "gyzp", "fyha", "opur", "cox", "rotm", "ixon",
        "xad", "ruz", "nojw", "cumh", "gumy", "rise", "mul", "hub", "coz", "wur", "syd", "juvi", "mes",
        "uzix", "byf", "ufaf", "gif", "awas", "vol", "wuj", "ymuz", "cyc", "cocu", "zuds", "ibif", "unor",
        "asog", "tab", "ahym", "zema", "vev", "gaka", "gud",
      },
      separators{""} {}

std::string UserName::getRandomShort() const { return Pick(shortNames); }
std::string UserName::getRandomLong() const { return Pick(longNames); }
std::string UserName::getRandomSeparator() const { return Pick(separators); }

std::string UserName::CreateNickName() const {
    std::string nick;
    // Patterns 1 to 4 come up once in nine each; 5 to 9 share the last branch, which gets five in
    // nine.
    int pattern = Uniform(1, 9);
    if (pattern == 1) {
        nick = getRandomShort();
        // Appending in a separate statement fixes the order of the draws; within one + expression
        // the two calls could run in either order.
        nick += getRandomShort();
    } else if (pattern == 2) {
        nick = getRandomLong();
        nick += getRandomSeparator();
        nick += StringUtils::FirstCharToUpper(getRandomShort());
    } else if (pattern == 3) {
        nick = getRandomLong();
        nick += getRandomSeparator();
        nick += getRandomShort();
    } else if (pattern == 4) {
        nick = getRandomShort();
        nick += getRandomSeparator();
        nick += getRandomLong();
    } else {
        nick = getRandomShort();
        nick += getRandomLong();
    }
    // True for 29 of 99 values. The case changes come before the leading number, since a digit in
    // first place would leave no letter there to raise.
    if (Uniform(1, 99) <= 29) nick = StringUtils::FirstCharToUpper(nick);
    if (Uniform(1, 99) <= 6) nick = ToUpperAscii(nick);
    if (Uniform(1, 99) <= 49) nick = std::to_string(Uniform(1, 98)) + nick;
    // Example: "din" and "mith" give "dinmith", then "Dinmith", with 42 in front "42Dinmith", and
    // with 817 behind "42Dinmith817".
    nick += std::to_string(Uniform(1, 998));
    return UserManager::MakeNickNameValid(nick);
}

} // namespace zv
