/*
 * Wraps OpenSSL for AES-256-CBC, converts bytes to and from Base64 and hands out random bytes.
 * Both cipher directions go through Run, which checks the sizes, takes a context from a per-thread
 * cache and then makes the update and final calls in the order OpenSSL needs. Failures come back
 * as an empty optional, with a reason if the caller passed a string for it, while RandomBytes
 * throws. Since each thread has its own contexts, no lock is needed.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace zv::platform {

namespace {
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A keyed cipher context costs far more to set up (the cipher lookup, the key schedule) than to
// run over a short value, and the profile store deciphers with one key all the time: the contexts
// of the few keys in use are kept, per thread, and only given a fresh IV for each value.
class KeyedContexts {
public:
    EVP_CIPHER_CTX* Get(bool encrypt, const Bytes& key, const Bytes& iv) {
        // The direction is part of the match because the key schedule differs between enciphering
        // and deciphering: one key used both ways takes two entries.
        for (auto& e : entries_)
            if (e.encrypt == encrypt && e.key == key) return Restart(e.ctx.get(), iv, encrypt);
        CtxPtr ctx(EVP_CIPHER_CTX_new());
        if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
            return nullptr;
        // The entry added first goes first, however recently it was used. The pointers handed out
        // refer to heap contexts, so shifting the entries does not disturb them.
        if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
        entries_.push_back({encrypt, key, std::move(ctx)});
        return entries_.back().ctx.get();
    }

private:
    static constexpr std::size_t kMaxEntries = 8;
    struct Entry {
        bool encrypt;
        Bytes key;
        CtxPtr ctx;
    };
    // Null cipher and key arguments keep the ones already set; the new IV clears whatever an
    // earlier run left behind, including one that failed halfway.
    static EVP_CIPHER_CTX* Restart(EVP_CIPHER_CTX* ctx, const Bytes& iv, bool encrypt) {
        return EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv.data(), encrypt ? 1 : 0) == 1 ? ctx : nullptr;
    }
    std::vector<Entry> entries_;
};

std::optional<Bytes> Run(bool encrypt, const Bytes& in, const Bytes& key, const Bytes& iv, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Bytes> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (key.size() != 32 || iv.size() != 16) return fail("key must be 32 bytes and IV 16 bytes");
    if (!encrypt && in.size() % 16 != 0) return fail("the input data is not a complete block");
    thread_local KeyedContexts contexts;
    EVP_CIPHER_CTX* ctx = contexts.Get(encrypt, key, iv);
    if (!ctx) return fail("cipher could not be initialised");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes in give 32 out, 20 give
    // 32 as well.
    Bytes out(in.size() + 16);
    int len = 0;
    int total = 0;
    // An empty vector may have no data pointer. Enciphering nothing still yields one block of
    // padding from the final call; deciphering nothing fails there.
    if (!in.empty()) {
        if (EVP_CipherUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size())) != 1)
            return fail("cipher update failed");
        total = len;
    }
    if (EVP_CipherFinal_ex(ctx, out.data() + total, &len) != 1) return fail("padding is invalid");
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::optional<Bytes> Crypto::Aes256CbcEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv) {
    return Run(true, plain, key, iv, nullptr);
}

std::optional<Bytes> Crypto::Aes256CbcDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv,
                                              std::string* error) {
    return Run(false, cipher, key, iv, error);
}

std::string Crypto::Base64Encode(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes become four sextets: 77, 97, 110 split into 19, 22, 5, 46, which is "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = data.size() - i;
    // The missing low bits are zero: the single byte 77 gives 19 and 16, so "TQ==".
    if (rest == 1) {
        std::uint32_t v = data[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Bytes> Crypto::Base64Decode(const std::string& text, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Bytes> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() % 4 != 0) return fail("The input is not a valid Base-64 string: its length is not a multiple of 4.");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        int s[4];
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted in the last two places of the last group; elsewhere "=" falls
            // through to Sextet and is refused.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return fail("The input is not a valid Base-64 string: padding in the middle.");
            s[k] = Sextet(c);
            if (s[k] < 0) return fail("The input is not a valid Base-64 string: it holds a non-base 64 character.");
        }
        std::uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Each "=" takes one byte off the group: "TWE=" gives two bytes, "TQ==" one.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

Bytes Crypto::RandomBytes(std::size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system random generator failed");
    return out;
}

} // namespace zv::platform
